// What the window's accessible object answers and which win events it
// raises, from descriptions the board makes of real games.
#include "win32/accessible_model.h"

#include <gtest/gtest.h>

#include "board/scene.h"
#include "game/layout.h"
#include "tests/support/faces.h"

namespace pilora {
namespace {

using testing::facesWith;
using Event = WinNotice::Event;

// Every description in these tests uses this one scale, so two of them differ in their boxes only
// where the game itself differs.
const BoardScale kScale = BoardScale::fitting(BoardScale::windowFor(1.0));

// The defaults describe a board without a cursor while the focus is elsewhere. The empty scene and
// the fixed language let the tests compare whole English texts.
AccessibleBoard describe(const GameState& s, std::optional<int> cursor = std::nullopt,
                         bool boardFocused = false) {
    return describeBoard(s, Scene{}, kScale, cursor, boardFocused, Language::English);
}

TEST(AccessibleModelTest, TheBoardAnswersWithItsTilesValueAndFocus) {
    // Only tile 0, the apex, gets face 4, and a dealt game's target is the apex's face. That is
    // why the value below names the panda.
    GameState s = testing::dealtWith(facesWith({{0, 4}}));
    const AccessibleBoard board = describe(s, 0, true);
    EXPECT_EQ(boardValue(board), "the target: panda\nscore: 0");

    // The children are the standing tiles and, at the end, one child for the words, hence
    // kTileCount + 1.
    const std::vector<long> children = boardChildren(board);
    ASSERT_EQ(children.size(), std::size_t{kTileCount} + 1);
    EXPECT_EQ(children.front(), tileChild(0));
    EXPECT_EQ(children.back(), kWordsChild);
    for (long child : children) {
        // The words child is no tile: tileOfChild answers null for it, as checked below, so it
        // would fail the assertion here.
        if (child == kWordsChild) continue;
        const AccessibleTile* tile = tileOfChild(board, child);
        ASSERT_NE(tile, nullptr) << child;
        EXPECT_EQ(tileChild(tile->tile), child);
        // Found again at its box's centre.
        const Point centre{tile->box.x + tile->box.width / 2, tile->box.y + tile->box.height / 2};
        EXPECT_EQ(childAt(board, centre), child);
    }
    // Three ids that name no tile: the board itself (0), the words, and the number just below the
    // first tile's.
    EXPECT_EQ(tileOfChild(board, 0), nullptr);
    EXPECT_EQ(tileOfChild(board, kWordsChild), nullptr);
    EXPECT_EQ(tileOfChild(board, kFirstTileChild - 1), nullptr);
    // A point outside every child gives no value at all, which is not the same as 0, the board.
    EXPECT_EQ(childAt(board, {0, 0}), std::nullopt);

    // Focus has three answers: a tile's id with a cursor, 0 when the board has the focus but no
    // cursor, and nothing when the focus is not on the board.
    EXPECT_EQ(focusedChild(board), tileChild(0));
    EXPECT_EQ(focusedChild(describe(s, std::nullopt, true)), 0);
    EXPECT_EQ(focusedChild(describe(s)), std::nullopt);  // a button has it

    // A tile taken leaves no child behind, and its id names nothing.
    s.tiles[0].visible = false;
    // One tile less and the words still there: kTileCount - 1 + 1 children.
    const AccessibleBoard taken = describe(s);
    EXPECT_EQ(boardChildren(taken).size(), std::size_t{kTileCount});
    EXPECT_EQ(tileOfChild(taken, tileChild(0)), nullptr);
}

// Each row compares the whole list of notices, so a missing, extra, repeated or misplaced event
// fails it.
TEST(AccessibleModelTest, EachChangeRaisesItsEventsOnceTheFocusLast) {
    const GameState dealt = testing::dealtWith(facesWith({{0, 4}}));
    // The apex is taken by hand: hidden and counted in the score. The score is part of the board's
    // value, so this row expects a ValueChange besides the child's Destroy.
    GameState taken = dealt;
    taken.tiles[0].visible = false;
    taken.score = 1;
    GameState falling = dealt;
    // Only the tile's top moves. Its name and place change, while the board's value and its list
    // of children do not, so no event is expected for child 0.
    falling.tiles[8].top += 100;
    const struct {
        const char* change;
        AccessibleBoard before;
        AccessibleBoard after;
        std::vector<WinNotice> notices;
    } cases[] = {
        {"nothing", describe(dealt), describe(dealt), {}},
        {"the cursor shows on the apex",
         describe(dealt),
         describe(dealt, 0, true),
         {{Event::Focus, tileChild(0)}}},
        {"the cursor moves",
         describe(dealt, 0, true),
         describe(dealt, 1, true),
         {{Event::Focus, tileChild(1)}}},
        // The window's own focus event tells of the board; the buttons' theirs.
        {"the board takes the focus without a cursor",
         describe(dealt),
         describe(dealt, std::nullopt, true),
         {}},
        {"the cursor goes, the board keeps the focus",
         describe(dealt, 0, true),
         describe(dealt, std::nullopt, true),
         {{Event::Focus, 0}}},
        {"a button takes the focus", describe(dealt, 0, true), describe(dealt), {}},
        {"the apex taken",
         describe(dealt),
         describe(taken),
         {{Event::ValueChange, 0},
          {Event::DescriptionChange, 0},
          {Event::Destroy, tileChild(0)},
          {Event::Reorder, 0}}},
        {"a tile falls a step",
         describe(dealt),
         describe(falling),
         {{Event::NameChange, tileChild(8)}, {Event::LocationChange, tileChild(8)}}},
        {"a new game",
         describe(taken),
         describe(dealt, 0, true),
         {{Event::ValueChange, 0},
          {Event::DescriptionChange, 0},
          {Event::Create, tileChild(0)},
          {Event::Reorder, 0},
          {Event::Focus, tileChild(0)}}},
    };
    for (const auto& c : cases) EXPECT_EQ(noticesFor(c.before, c.after), c.notices) << c.change;
}

TEST(AccessibleModelTest, TheWordsOfOneMomentAreOneAlertTheUrgentFirst) {
    // hold returns true just for the first text kept since the last take, so a caller can raise
    // one alert for the whole batch. An empty text is not kept and does not count as the first.
    HeldWords words;
    EXPECT_FALSE(words.hold("", Urgency::Polite));
    EXPECT_TRUE(words.hold("Took the cat.", Urgency::Polite));
    EXPECT_FALSE(words.hold("The dog is falling!", Urgency::Assertive));
    EXPECT_FALSE(words.hold("The target: dog", Urgency::Polite));
    // The assertive text moves to the front although it came second; the polite ones keep their
    // order behind it, one text a line.
    EXPECT_EQ(words.take(), "The dog is falling!\nTook the cat.\nThe target: dog");
    // Taking empties the store, so the next text held counts as a first one again.
    EXPECT_EQ(words.take(), "");
    EXPECT_TRUE(words.hold("New game", Urgency::Polite));
}

}  // namespace
}  // namespace pilora

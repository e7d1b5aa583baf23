// One loaded game as the front ends drive it: presses, releases, keys and ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "game/layout.h"
#include "tests/board/fixed_measure.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora::testing {
namespace {

constexpr int kFloor = kClientHeight;

class BoardTest : public ::testing::Test {
protected:
    Board& start(const std::vector<int>& faces = sameFace(0)) {
        random.queueDeal(faces);
        board = std::make_unique<Board>(sound, random, bannerPasses, typesetter);
        return *board;
    }
    Rect tileBox(int i) const {
        const Tile& t = board->state().tiles[i];
        return pixelBox(t.left, t.top, t.width, t.height);
    }
    Rect boxOf(Item item) const {
        for (const SceneItem& s : board->scene())
            if (s.item == item) return s.box;
        return {};
    }

    FixedMeasure measure;
    Typesetter typesetter{measure};
    RecordingSound sound;
    ScriptedRandom random;
    std::int32_t bannerPasses = 0;
    std::unique_ptr<Board> board;
};

TEST_F(BoardTest, ALoadSendsTheIntroThenDeals) {
    start(facesWith({{0, 3}}));
    EXPECT_EQ(sound.commands, std::vector<std::string>{"play \"111.mid\""});
    EXPECT_EQ(board->state().target.face, 3);
    EXPECT_FALSE(board->state().timers.fall);
}

TEST_F(BoardTest, ATileAnswersThePressAndTheReleaseNoLongerMatters) {
    start();
    const Update pressed = board->press(tileBox(0).centre());
    EXPECT_FALSE(board->state().tiles[0].visible);
    EXPECT_EQ(board->state().score, 1);
    EXPECT_TRUE(pressed.timers.fall);
    EXPECT_FALSE(pressed.changed.empty());
    const Update released = board->release(Point{2, 660});
    EXPECT_EQ(board->state().score, 1);
    EXPECT_EQ(released.action, Action::None);
}

TEST_F(BoardTest, APressNearTheTopOfAFallingTileCatchesItWhereverTheReleaseLands) {
    // Tile 8 (face 0, the target) loses 35 and 1 and falls; the press lands
    // near its top edge and the release, 100 ms later, above it.
    start(facesWith({{35, 0}, {1, 0}, {8, 0}, {0, 1}}));
    board->clickTile(0);
    for (int i : {35, 1}) board->clickTile(i);
    board->fallTick(kFloor);
    ASSERT_TRUE(board->state().tiles[8].clickable);
    const Point nearTop{tileBox(8).centre().x, tileBox(8).y + 1};
    board->press(nearTop);
    board->fallTick(kFloor);
    board->fallTick(kFloor);
    board->release(nearTop);
    EXPECT_FALSE(board->state().tiles[8].visible);
    EXPECT_EQ(board->state().score, 4);
}

TEST_F(BoardTest, TheLinkAnswersAPressAndAReleaseOnIt) {
    start();
    const Point link = boxOf(Item::ReadmeLink).centre();
    const Point elsewhere{2, 660};
    const struct {
        const char* name;
        Point press, release;
        Action action;
    } cases[] = {
        {"on the link", link, link, Action::OpenReadme},
        {"slid off the link", link, elsewhere, Action::None},
        {"slid onto the link", elsewhere, link, Action::None},
        {"from the instruction onto the link", boxOf(Item::Instruction).centre(), link,
         Action::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board->press(c.press).action, Action::None);
        EXPECT_EQ(board->release(c.release).action, c.action);
    }
    EXPECT_EQ(board->state().score, 0);
    EXPECT_TRUE(board->pointsAtLink(link));
    EXPECT_FALSE(board->pointsAtLink(elsewhere));
}

TEST_F(BoardTest, LabelsAndPicturesTakeThePressAndDoNothing) {
    start();
    for (Item item :
         {Item::Target, Item::Prompt, Item::ScoreTitle, Item::Score, Item::Instruction}) {
        SCOPED_TRACE(static_cast<int>(item));
        const Update u = board->press(boxOf(item).centre());
        EXPECT_TRUE(u.changed.empty());
        EXPECT_EQ(board->release(boxOf(item).centre()).action, Action::None);
    }
    EXPECT_EQ(board->state().score, 0);
    EXPECT_FALSE(board->state().timers.fall);
}

TEST_F(BoardTest, OnlyTheFallingTileAnswersAPress) {
    start(facesWith({{8, 1}}));
    board->clickTile(35);
    board->clickTile(1);
    board->fallTick(kFloor);
    ASSERT_FALSE(board->state().tiles[2].clickable);
    board->press(tileBox(2).centre());  // its face matches, but it no longer answers
    EXPECT_TRUE(board->state().tiles[2].visible);
    EXPECT_EQ(board->state().lastTile, 1);
    board->press(tileBox(8).centre());
    EXPECT_EQ(board->state().lastTile, 8);
}

TEST_F(BoardTest, ADroppedGameHearsNothingAndAsksForNoTimer) {
    start();
    board->clickTile(0);
    const GameState before = board->state();
    board->drop();
    for (const Update& u : {board->press(tileBox(35).centre()), board->fallTick(kFloor),
                            board->blinkTick(), board->scrollTick(kFloor), board->clickTile(35)}) {
        EXPECT_TRUE(u.changed.empty());
        EXPECT_FALSE(u.timers.fall || u.timers.blink || u.timers.scroll);
    }
    EXPECT_EQ(board->state().score, before.score);
    EXPECT_TRUE(board->state().tiles[35].visible);
}

TEST_F(BoardTest, TheWinStartsTheBannerTicksAndTheyCountPassesForTheWindow) {
    start();
    for (int guard = 0; guard < 200 && board->state().score < kTileCount; ++guard) {
        int pick = -1;
        for (int i = 0; i < kTileCount && pick < 0; ++i)
            if (board->state().tiles[i].visible &&
                board->state().tiles[i].face == board->state().target.face)
                pick = i;
        board->clickTile(pick);
    }
    const Update blink = board->blinkTick();
    EXPECT_TRUE(blink.timers.blink && blink.timers.scroll);
    EXPECT_EQ(board->state().banner.colour, kBannerCyan);
    for (int tick = 0; tick < 201; ++tick) board->scrollTick(kFloor);
    EXPECT_EQ(bannerPasses, 1);
}

TEST(Keys, SpaceReturnAndEnterPressTheFocusedButton) {
    const struct {
        Key key;
        bool presses;
    } cases[] = {{Key::Space, true}, {Key::Return, true},   {Key::Enter, true},
                 {Key::Tab, false},  {Key::BackTab, false}, {Key::Other, false}};
    for (const auto& c : cases) EXPECT_EQ(pressesFocusedButton(c.key), c.presses);
}

TEST(Keys, TabGoesFromResetToEndToHomepageAndRound) {
    EXPECT_EQ(buttonDesigns().front().button, Button::Reset);
    EXPECT_EQ(nextInFocusOrder(Button::Reset), Button::End);
    EXPECT_EQ(nextInFocusOrder(Button::End), Button::Homepage);
    EXPECT_EQ(nextInFocusOrder(Button::Homepage), Button::Reset);
    EXPECT_EQ(nextInFocusOrder(Button::Reset, true), Button::Homepage);
    EXPECT_EQ(nextInFocusOrder(Button::End, true), Button::Reset);
}

}  // namespace
}  // namespace pilora::testing

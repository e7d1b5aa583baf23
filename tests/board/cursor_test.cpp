// The whole game with the keyboard: the cursor over the tiles, a key that
// takes the tile under it, and a key that catches a falling tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/cursor.h"
#include "game/layout.h"
#include "tests/board/recording_canvas.h"
#include "tests/board/recording_host.h"
#include "tests/support/faces.h"

namespace pilora::testing {
namespace {

// A dealt game with the tiles `gone` taken away.
GameState without(std::initializer_list<int> gone) {
    GameState s = dealtWith(sameFace(0));
    for (int i : gone) s.tiles[i].visible = false;
    return s;
}

TEST(CursorMoves, ByRowsOverTheTilesThatAreGone) {
    // Rows, bottom first: 35 1 2 3 4 5 6 7 / 8..14 / 15..20 / 21..25 / 26..29 / 30 31 32 / 33 34 / 0.
    const struct {
        std::initializer_list<int> gone;
        int from;
        CursorMove move;
        int to;
    } cases[] = {
        {{}, 0, CursorMove::Down, 33},  // the apex stands over 33 and 34: the left one
        {{}, 33, CursorMove::Up, 0},
        {{}, 33, CursorMove::Right, 34},
        {{}, 34, CursorMove::Right, 34},  // the row's end: it stays
        {{}, 35, CursorMove::Left, 35},
        {{}, 35, CursorMove::Right, 1},
        {{}, 8, CursorMove::Down, 35},            // 8 stands over 35 and 1
        {{1, 2, 3}, 35, CursorMove::Right, 4},    // over the gap
        {{4, 5, 6, 7}, 3, CursorMove::Right, 3},  // nothing further that way
        {{33, 34}, 0, CursorMove::Down, 31},      // over an empty row, nearest in x
        {{30, 31, 32, 33, 34}, 26, CursorMove::Up, 0},
        {{0}, 34, CursorMove::Up, 34},  // nothing above
        {{8, 9, 10, 11, 12, 13, 14}, 17, CursorMove::Down, 3},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(movedCursor(without(c.gone), c.from, c.move), c.to);
    }
}

TEST(CursorMoves, FromATileThatIsGoneToTheNearestLeft) {
    EXPECT_EQ(nearestStanding(without({}), 12), 12);
    EXPECT_EQ(nearestStanding(without({0}), 0), 33);    // 33 and 34 as near: the first
    EXPECT_EQ(nearestStanding(without({33}), 33), 34);  // its neighbour, before the row below
    GameState none = dealtWith(sameFace(0));
    for (Tile& t : none.tiles) t.visible = false;
    EXPECT_EQ(nearestStanding(none, 5), std::nullopt);
}

class KeyboardTest : public SessionFixture {
protected:
    void press(Key key) {
        session.key(key, true, false);
        session.key(key, false, false);
    }
    std::optional<int> cursor() const { return session.board()->cursor(); }
};

TEST_F(KeyboardTest, NoCursorUntilAnArrowThenOnTheApexWithTheFocusOnTheBoard) {
    start();
    EXPECT_EQ(cursor(), std::nullopt);
    const Scene& scene = session.board()->scene();
    EXPECT_TRUE(std::none_of(scene.begin(), scene.end(),
                             [](const SceneItem& s) { return s.kind == Item::Cursor; }));

    press(Key::Down);  // the first arrow only shows it
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(session.focus(), std::nullopt);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"focus board"}));
    EXPECT_FALSE(host.repainted.empty());
    press(Key::Down);
    EXPECT_EQ(cursor(), 33);
    EXPECT_EQ(host.calls.size(), 1u);  // the board keeps the focus
}

TEST_F(KeyboardTest, TheCursorIsARingRoundItsTileDarkOutsideAndLightInside) {
    start(facesWith({{0, 3}}));
    press(Key::Right);
    NamedPixels pixels({kClientWidthPixels, kClientHeightPixels});
    session.paint(pixels, {0, 0, kClientWidthPixels, kClientHeightPixels});
    const Rect apex = tileBox(0);
    EXPECT_EQ(pixels.at({apex.centre().x, apex.top() - 2}), "rgb 0,0,0");
    EXPECT_EQ(pixels.at({apex.centre().x, apex.top() + 1}), "rgb 255,255,255");
    EXPECT_EQ(pixels.at({apex.right(), apex.centre().y}), "rgb 255,255,255");
    EXPECT_EQ(pixels.at({apex.right() + 2, apex.centre().y}), "rgb 0,0,0");
    EXPECT_EQ(pixels.at(apex.centre()), "face 3");  // the face still shows
    // A click that lands on the ring takes the tile beneath it.
    click({apex.centre().x, apex.top() + 1});
    EXPECT_EQ(state().score, 1);
}

TEST_F(KeyboardTest, AMouseClickHidesTheCursorAndTheNextArrowShowsItWhereItStood) {
    start();
    press(Key::Right);
    press(Key::Down);
    press(Key::Right);
    ASSERT_EQ(cursor(), 34);
    host.repainted.clear();
    click({5, 600});  // on the background
    EXPECT_EQ(cursor(), std::nullopt);
    ASSERT_FALSE(host.repainted.empty());
    EXPECT_TRUE(host.repainted.front().intersects(tileBox(34)));
    press(Key::Left);
    EXPECT_EQ(cursor(), 34);
}

TEST_F(KeyboardTest, AGameWonWithKeysAlone) {
    start();
    press(Key::Up);  // shows the cursor on the apex
    for (int guard = 0; guard < 100 && state().score < kTileCount; ++guard) press(Key::Space);
    EXPECT_EQ(state().score, kTileCount);
    EXPECT_TRUE(state().banner.visible);
    EXPECT_NE(std::find(sound.commands.begin(), sound.commands.end(), "play \"222.mid\""),
              sound.commands.end());
    EXPECT_EQ(cursor(), std::nullopt);  // no tile left to stand on
}

TEST_F(KeyboardTest, SpaceTakesTheTileUnderTheCursorByTheRulesOfAClick) {
    start(facesWith({{0, 2}, {33, 5}}));
    press(Key::Down);
    press(Key::Down);
    ASSERT_EQ(cursor(), 33);
    press(Key::Space);  // face 5 is not the target (2): nothing is taken
    EXPECT_TRUE(state().tiles[33].visible);
    EXPECT_EQ(state().score, 0);
    press(Key::Up);
    press(Key::Return);
    EXPECT_FALSE(state().tiles[0].visible);
    EXPECT_EQ(state().score, 1);
    EXPECT_EQ(cursor(), 33);  // its tile gone, the cursor is on the nearest left
}

TEST_F(KeyboardTest, TheCatchKeyTakesAFallingTileWhereverTheFocusIs) {
    start();
    clickTile(35);
    clickTile(1);
    tickWhileRunning(Tick::Fall, 3);
    ASSERT_GT(state().tiles[8].top, layoutPlace(8).top);
    ASSERT_EQ(session.focus(), Button::Reset);
    press(Key::Catch);
    EXPECT_FALSE(state().tiles[8].visible);
    EXPECT_EQ(state().score, 3);
    EXPECT_EQ(session.focus(), Button::Reset);  // the focus stays where it was
    EXPECT_EQ(cursor(), std::nullopt);
}

TEST_F(KeyboardTest, AFallingTileMissedByTheCatchKeyReachesTheFloor) {
    start(facesWith({{8, 4}}));  // the target stays face 0
    clickTile(35);
    clickTile(1);
    tickWhileRunning(Tick::Fall, 2);
    press(Key::Catch);  // a click on it: the wrong face, it falls on
    EXPECT_TRUE(state().tiles[8].visible);
    EXPECT_EQ(state().lastTile, 8);
    random.queueLament(0);
    tickWhileRunning(Tick::Fall, 100);
    EXPECT_TRUE(state().lament.visible);
    EXPECT_EQ(sound.commands.back(), "play \"lose3.mp3\"");
    const int lastTile = state().lastTile;
    press(Key::Catch);  // on the floor it is no longer falling
    EXPECT_EQ(state().lastTile, lastTile);
}

TEST_F(KeyboardTest, TheCursorGoesWithTheBoardsFocus) {
    start();
    for (int i = 0; i < 3; ++i) press(Key::Tab);  // the buttons' round, as without a cursor
    EXPECT_EQ(session.focus(), Button::Reset);
    EXPECT_EQ(cursor(), std::nullopt);
    press(Key::Left);
    EXPECT_EQ(session.focus(), std::nullopt);
    EXPECT_EQ(cursor(), 0);
    press(Key::BackTab);  // from the board to the last button; the cursor goes
    EXPECT_EQ(session.focus(), Button::Homepage);
    EXPECT_EQ(cursor(), std::nullopt);
    press(Key::Left);
    EXPECT_EQ(cursor(), 0);
    session.focusMoved(Button::End);  // a click on a button
    EXPECT_EQ(cursor(), std::nullopt);
    // Return on the board takes; on a button it presses.
    press(Key::Right);
    press(Key::Return);
    EXPECT_EQ(state().score, 1);
    session.focusMoved(Button::Reset);
    press(Key::Return);
    EXPECT_EQ(state().score, 0);  // a new game
}

}  // namespace
}  // namespace pilora::testing

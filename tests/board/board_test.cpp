// One loaded game as the front ends drive it: presses, releases, keys and ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/keys.h"
#include "game/layout.h"
#include "tests/board/board_fixture.h"
#include "tests/support/faces.h"
#include "tests/support/play.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora::testing {
namespace {

using BoardTest = BoardFixture;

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
    EXPECT_TRUE(board->state().timers.fall);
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
    board->tick(Tick::Fall);
    ASSERT_TRUE(board->state().tiles[8].clickable);
    const Point nearTop{tileBox(8).centre().x, tileBox(8).y + 1};
    board->press(nearTop);
    board->tick(Tick::Fall);
    board->tick(Tick::Fall);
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
    board->tick(Tick::Fall);
    ASSERT_FALSE(board->state().tiles[2].clickable);
    board->press(tileBox(2).centre());  // its face matches, but it no longer answers
    EXPECT_TRUE(board->state().tiles[2].visible);
    EXPECT_EQ(board->state().lastTile, 1);
    board->press(tileBox(8).centre());
    EXPECT_EQ(board->state().lastTile, 8);
}

TEST_F(BoardTest, TheWinStartsTheBannerTicksAndTheyCountPassesForTheWindow) {
    start();
    winByClicks(board->state(), [this](int tile) { board->clickTile(tile); });
    const Update blink = board->tick(Tick::Blink);
    EXPECT_TRUE(blink.timers.blink && blink.timers.scroll);
    EXPECT_EQ(board->state().banner.colour, kBannerCyan);
    for (int tick = 0; tick < 201; ++tick) board->tick(Tick::Scroll);
    EXPECT_EQ(bannerPasses, 1);
}

// The fall tick runs after every click, but a timer for it is asked for only
// while it has something to do: a tile to drop or one lying on the floor.
TEST_F(BoardTest, ATimerForTheFallTickOnlyWhileItHasSomethingToDo) {
    start(facesWith({{8, 1}}));
    EXPECT_FALSE(board->clickTile(0).timers.fall);  // the apex: nothing rests on it
    EXPECT_TRUE(board->state().timers.fall);
    EXPECT_FALSE(board->clickTile(35).timers.fall);
    EXPECT_TRUE(board->clickTile(1).timers.fall);  // tile 8 has lost both supports
    for (int tick = 0; tick < 12; ++tick) ASSERT_TRUE(board->tick(Tick::Fall).timers.fall);
    // It landed: the loss stops the fall tick; a click starts it again, and the
    // tile on the floor gives it something to do.
    EXPECT_FALSE(board->tick(Tick::Fall).timers.fall);
    EXPECT_TRUE(board->clickTile(8).timers.fall);
}

TEST_F(BoardTest, AfterAWinOnlyTheBannerTicksWakeTheWindow) {
    start();
    winByClicks(board->state(), [this](int tile) { board->clickTile(tile); });
    const Update u = board->tick(Tick::Scroll);
    EXPECT_TRUE(u.timers.scroll && u.timers.blink);
    EXPECT_FALSE(u.timers.fall);
    EXPECT_TRUE(board->state().timers.fall);  // the rules' own tick still runs
}

TEST_F(BoardTest, EachButtonAsksForItsAction) {
    start();
    const struct {
        Button button;
        Action action;
    } cases[] = {{Button::Reset, Action::Reset},
                 {Button::End, Action::End},
                 {Button::Homepage, Action::OpenHomepage}};
    for (const auto& c : cases) EXPECT_EQ(board->pressButton(c.button).action, c.action);
    EXPECT_EQ(sound.commands.size(), 1u);  // only the intro: the window does the rest
}

TEST_F(BoardTest, ATileLandsOnTheSameFloorInAWindowOfAnySize) {
    // Tile 8 rests on 35 and 1; it lands after 12 steps and the 13th tick loses.
    for (Size window : {Size{771, 676}, Size{400, 300}, Size{1800, 1400}}) {
        SCOPED_TRACE(window.width);
        start(facesWith({{8, 1}}));
        board->setScale(BoardScale::fitting(window));
        board->clickTile(35);
        board->clickTile(1);
        for (int tick = 0; tick < 12; ++tick) board->tick(Tick::Fall);
        EXPECT_FALSE(board->state().lament.visible);
        board->tick(Tick::Fall);
        EXPECT_TRUE(board->state().lament.visible);
        EXPECT_EQ(board->state().tiles[8].top, layoutPlace(8).top + 12 * kFallStep);
    }
}

TEST_F(BoardTest, AtAnyScaleAClickTakesTheTileDrawnUnderIt) {
    start();
    const BoardScale scale = BoardScale::fitting({1200, 700});
    board->setScale(scale);
    const Rect apex = scale.toWindow(pixelBox(5280, 480, kTileWidth, kTileHeight));
    const Update u = board->press({apex.left(), apex.bottom() - 1});
    EXPECT_FALSE(board->state().tiles[0].visible);
    // What changed is given in the window's units: the apex's place there.
    ASSERT_FALSE(u.changed.empty());
    EXPECT_EQ(u.changed.front().united(apex), u.changed.front());
    EXPECT_FALSE(board->pointsAtLink(apex.centre()));
    EXPECT_TRUE(board->pointsAtLink(scale.toWindow(boxOf(Item::ReadmeLink)).centre()));
}

TEST(Keys, WhatEachKeyDoesWhereverTheFocusIs) {
    using Does = KeyAnswer::Does;
    const Focus board;
    const struct {
        Key key;
        Focus focused;
        bool repeated;
        Does does;
        Focus focus;  // the button pressed, or where the focus goes
    } cases[] = {
        {Key::Space, Button::End, false, Does::Press, Button::End},
        {Key::Return, Button::Reset, false, Does::Press, Button::Reset},
        {Key::Enter, Button::Homepage, false, Does::Press, Button::Homepage},
        {Key::Space, board, false, Does::TakeAtCursor, board},
        {Key::Return, board, false, Does::TakeAtCursor, board},
        // A held key acts once.
        {Key::Space, Button::Reset, true, Does::Swallow, Button::Reset},
        {Key::Return, Button::Reset, true, Does::Swallow, Button::Reset},
        {Key::Return, board, true, Does::Swallow, board},
        {Key::Catch, board, true, Does::Swallow, board},
        // Tab goes Reset, End, Homepage and round; Shift+Tab the other way.
        // From the board, which the arrows give the focus, to the first or the last.
        {Key::Tab, Button::Reset, false, Does::MoveFocus, Button::End},
        {Key::Tab, Button::End, false, Does::MoveFocus, Button::Homepage},
        {Key::Tab, Button::Homepage, true, Does::MoveFocus, Button::Reset},
        {Key::BackTab, Button::Reset, false, Does::MoveFocus, Button::Homepage},
        {Key::BackTab, Button::End, false, Does::MoveFocus, Button::Reset},
        {Key::Tab, board, false, Does::MoveFocus, Button::Reset},
        {Key::BackTab, board, false, Does::MoveFocus, Button::Homepage},
        // The arrows and the catch key, wherever the focus is.
        {Key::Left, Button::End, false, Does::MoveCursor, Button::End},
        {Key::Down, board, true, Does::MoveCursor, board},
        {Key::Catch, Button::Reset, false, Does::Catch, Button::Reset},
        {Key::Other, Button::End, false, Does::Pass, Button::End},
        {Key::Other, board, false, Does::Pass, board},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        const KeyAnswer answer = answerKey(c.key, c.focused, c.repeated);
        EXPECT_EQ(answer.does, c.does);
        if (c.does == Does::Press || c.does == Does::MoveFocus) {
            EXPECT_EQ(answer.focus, c.focus);
        }
    }
    EXPECT_EQ(answerKey(Key::Up, board, false).move, CursorMove::Up);
    EXPECT_EQ(answerKey(Key::Right, board, false).move, CursorMove::Right);
    EXPECT_EQ(buttonDesigns().front().button, Button::Reset);  // the focus starts here
}

}  // namespace
}  // namespace pilora::testing

// Loads and unloads: the win, Reset, End, the close box, and the keyboard.
#include "window_fixture.h"

#include <QPointer>
#include <QSignalSpy>

#include "game/win_animation.h"

namespace pilora::testing {
namespace {

using Commands = std::vector<std::string>;
// Both tracks are closed in this order, whether or not the game was won.
const Commands kClosing{"close \"111.mid\"", "close \"222.mid\""};
const Commands kIntro{"play \"111.mid\""};

// Gives the last n commands, or all of them when there are fewer: without the min, the start would
// lie before the beginning. With three commands and n of 2, the copy starts at the second.
Commands lastCommands(const Commands& all, size_t n) {
    return Commands(all.end() - static_cast<long>(std::min(n, all.size())), all.end());
}

TEST_F(WindowTest, WinShowsTheBannerAndStartsItsTimers) {
    start();
    winByClicks();
    EXPECT_TRUE(findItem(Item::Banner).has_value());
    EXPECT_TRUE(findItem(Item::BannerFace).has_value());
    EXPECT_FALSE(findItem(Item::Instruction).has_value());
    EXPECT_FALSE(findItem(Item::Target).has_value());
    EXPECT_TRUE(view().timer(Tick::Blink).isActive());
    EXPECT_TRUE(view().timer(Tick::Scroll).isActive());
    EXPECT_EQ(findItem(Item::Score)->text, "36");
    EXPECT_NE(std::find(sound.commands.begin(), sound.commands.end(), "play \"222.mid\""),
              sound.commands.end());

    // The ticks are called by hand, so the test need not wait for the timers.
    view().tick(Tick::Blink);
    EXPECT_EQ(findItem(Item::Banner)->back, (Rgb{0, 255, 255}));
    const int top = boxOf(Item::Banner).top();
    view().tick(Tick::Scroll);
    EXPECT_GT(boxOf(Item::Banner).top(), top);
    scrollUntilWraps();
    // The first wrap counts one pass and brings the face of index 0; later passes go on from
    // there.
    EXPECT_EQ(window->bannerPasses(), 1);
    EXPECT_EQ(state().bannerFace.picture, facePicture(0));
}

TEST_F(WindowTest, ResetWhileATileFallsDealsAFreshGameAndDropsTheOldTimers) {
    start();
    // With tiles 35 and 1 taken, tile 8 loses its supports and is falling when the reset comes.
    clickTileAt(35);
    clickTileAt(1);
    view().tick(Tick::Fall);
    // A QPointer turns null when its object is destroyed, which lets the end of the test see the
    // old view go.
    QPointer<GameView> old = window->view();
    ASSERT_TRUE(old->timer(Tick::Fall).isActive());
    // A copy, to compare with after the late tick and click below.
    const GameState oldState = old->state();
    sound.commands.clear();
    // Queued before the reset, which deals at once; the target's face 2 below shows that this deal
    // was used.
    random.queueDeal(sameFace(2));

    window->reset();
    hold();
    // The old view is still alive here, so the new one cannot have been given its address.
    ASSERT_NE(window->view(), old.data());
    EXPECT_EQ(sound.commands, (Commands{kClosing[0], kClosing[1], kIntro[0]}));
    EXPECT_EQ(state().score, 0);
    EXPECT_EQ(findItem(Item::Score)->text, "0");
    EXPECT_EQ(state().target.face, 2);
    EXPECT_EQ(state().tiles[8].top, layoutPlace(8).top);
    EXPECT_FALSE(view().timer(Tick::Fall).isActive());

    // A tick of the old game that was already on its way changes nothing.
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->timer(Tick::Fall).isActive());
    old->tick(Tick::Fall);
    old->clickTile(2);
    EXPECT_EQ(old->state().tiles[8].top, oldState.tiles[8].top);
    EXPECT_EQ(old->state().score, oldState.score);
    EXPECT_EQ(state().tiles[8].top, layoutPlace(8).top);
    // Still the three commands of the reset: the late tick and click sent no sound.
    EXPECT_EQ(sound.commands.size(), 3u);
    // The reset leaves the old view to a deferred delete, which runs only here.
    flushDeletes();
    EXPECT_FALSE(old);
}

TEST_F(WindowTest, TheResetButtonDealsAgain) {
    start();
    clickTileAt(0);
    random.queueDeal(sameFace(5));
    clickAt(view().button(Button::Reset)->geometry().center());
    hold();
    EXPECT_EQ(state().score, 0);
    EXPECT_TRUE(state().tiles[0].visible);
    EXPECT_EQ(state().target.face, 5);
    // The old view must be gone before the count, or it could be found beside the new one.
    flushDeletes();
    EXPECT_EQ(window->findChildren<GameView*>().size(), 1);
    // The window's three buttons serve the new game: none is made anew.
    EXPECT_EQ(window->findChildren<QPushButton*>().size(), 3);
}

TEST_F(WindowTest, ResetAfterAWinContinuesTheBannerFaces) {
    start();
    winByClicks();
    scrollUntilWraps();
    scrollUntilWraps();
    // The window keeps this count, not the view, so it outlives the reset.
    ASSERT_EQ(window->bannerPasses(), 2);
    QPointer<GameView> old = window->view();

    window->reset();
    hold();
    EXPECT_FALSE(old->timer(Tick::Blink).isActive());
    EXPECT_FALSE(old->timer(Tick::Scroll).isActive());
    EXPECT_FALSE(findItem(Item::Banner).has_value());
    EXPECT_TRUE(findItem(Item::Instruction).has_value());
    // A new game starts with this face whatever the count; the count tells only at the next wrap.
    EXPECT_EQ(state().bannerFace.picture, PictureRef::Face6);

    winByClicks();
    scrollUntilWraps();
    // Two passes came before the reset, so this third one brings index 2. A count begun anew would
    // bring index 0.
    EXPECT_EQ(state().bannerFace.picture, facePicture(2));
    EXPECT_EQ(window->bannerPasses(), 3);
}

TEST_F(WindowTest, EndSendsTheClosingCueAndEndsTheProgram) {
    start();
    QSignalSpy ended(window.get(), &PiloraWindow::ended);
    clickAt(view().button(Button::End)->geometry().center());
    EXPECT_EQ(ended.count(), 1);
    // Only the last two are compared, since the intro and other cues may stand before them.
    EXPECT_EQ(lastCommands(sound.commands, 2), kClosing);
    EXPECT_EQ(window->view(), nullptr);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, TheCloseBoxIsEnd) {
    start();
    winByClicks();
    QSignalSpy ended(window.get(), &PiloraWindow::ended);
    // Cleared so that the whole list, not just its end, must equal the closing cue.
    sound.commands.clear();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(sound.commands, kClosing);
    EXPECT_EQ(window->view(), nullptr);
    // Destroys the window itself, unlike its own reset(), which deals a new game.
    window.reset();
    EXPECT_EQ(sound.commands, kClosing);  // no second closing cue
}

TEST_F(WindowTest, FocusStartsOnResetAndTabGoesRound) {
    start();
    QPushButton* reset = view().button(Button::Reset);
    QPushButton* end = view().button(Button::End);
    QPushButton* home = view().button(Button::Homepage);
    EXPECT_EQ(window->focusWidget(), reset);
    // Three steps from Reset lead through End and Homepage and back to Reset, so the ring is
    // closed.
    for (QPushButton* next : {end, home, reset}) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), next);
    }
    EXPECT_EQ(view().focusPolicy(), Qt::NoFocus);
    for (QPushButton* b : {reset, end, home}) {
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }
}

TEST_F(WindowTest, SpaceReturnAndEnterPressTheFocusedButton) {
    start();
    QSignalSpy ended(window.get(), &PiloraWindow::ended);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        clickTileAt(0);
        // The score must leave zero first, or the zero after the key would prove nothing.
        ASSERT_EQ(state().score, 1);
        QTest::keyClick(window->focusWidget(), key);
        hold();
        EXPECT_EQ(state().score, 0);
        // The focus must be on Reset again after the new deal, or the next key in the loop would
        // press something else.
        EXPECT_EQ(window->focusWidget(), view().button(Button::Reset));
    }
    EXPECT_EQ(ended.count(), 0);
    // One Tab moves from Reset to End, so the same Return now ends the program.
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(WindowTest, AHeldKeyPressesOnceAndShiftTabGoesBack) {
    start();
    clickTileAt(0);
    // The key's repeats while it is held: the board swallows them.
    QPushButton* reset = view().button(Button::Reset);
    // The last argument marks the event as an auto-repeat; a plain keyClick would send a first
    // press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(reset, &repeat);
    QKeyEvent spaceRepeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QCoreApplication::sendEvent(reset, &spaceRepeat);
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QCoreApplication::sendEvent(reset, &spaceUp);
    // A reset would have put the score back to 0.
    EXPECT_EQ(state().score, 1);

    // Going back comes in two forms, Backtab or Tab with Shift. Both must step backwards: Reset to
    // Homepage, then Homepage to End.
    QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), view().button(Button::Homepage));
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), view().button(Button::End));
}

TEST_F(WindowTest, ThousandResetsInEveryState) {
    start();
    std::int32_t banners = 0;
    // Each state gets 250 of the rounds; the default case resets a game nobody has touched.
    for (int round = 0; round < 1000; ++round) {
        switch (round % 4) {
            case 0:  // a tile falling
                view().clickTile(35);
                view().clickTile(1);
                view().tick(Tick::Fall);
                view().tick(Tick::Fall);
                break;
            case 1:  // a won game, banner running
                winByClicks();
                // True in rounds 1, 21, 41 and so on to 981: 50 of the 250 wins run the banner to
                // a wrap.
                if (round % 20 == 1) {
                    scrollUntilWraps();
                    ++banners;
                }
                view().tick(Tick::Blink);
                break;
            case 2:  // a lost game
                view().clickTile(35);
                view().clickTile(1);
                // Enough ticks for tile 8 to land, which loses the game.
                for (int tick = 0; tick < 13; ++tick) view().tick(Tick::Fall);
                break;
            default:
                break;
        }
        QPointer<GameView> old = window->view();
        random.queueDeal(sameFace(0));  // so the next round's first clicks take tiles
        window->reset();
        hold();
        ASSERT_EQ(state().score, 0) << round;
        ASSERT_EQ(findItem(Item::Score)->text, "0");
        ASSERT_FALSE(view().timer(Tick::Fall).isActive());
        // The old timers can be asked only before flushDeletes destroys their view.
        ASSERT_FALSE(old->timer(Tick::Fall).isActive() || old->timer(Tick::Blink).isActive() ||
                     old->timer(Tick::Scroll).isActive());
        flushDeletes();
        ASSERT_FALSE(old);
    }
    // Only the rounds that wrapped may count, so 50 passes survive a thousand resets.
    EXPECT_EQ(window->bannerPasses(), banners);
    winByClicks();
    scrollUntilWraps();
    // This wrap is one past the counted ones, and the first pass has index 0, so the earlier count
    // is its index; the remainder starts the faces over once all have been shown.
    EXPECT_EQ(state().bannerFace.picture, facePicture(banners % kFaceCount));
}

}  // namespace
}  // namespace pilora::testing

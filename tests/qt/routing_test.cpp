// Clicks at real points of the window reach the topmost visible thing there.
#include "window_fixture.h"

#include "game/rules.h"

namespace pilora::testing {
namespace {

using Commands = std::vector<std::string>;

TEST_F(WindowTest, LoadSendsTheIntroBeforeTheDealAndShowsAFreshPyramid) {
    start(facesWith({{0, 3}}));
    EXPECT_EQ(sound.commands, Commands{"play \"111.mid\""});
    EXPECT_EQ(state().target.face, 3);  // the deal ran: the target is the apex's face
    EXPECT_EQ(findItem(Item::Score)->text, "0");
    EXPECT_FALSE(view().timer(Tick::Fall).isActive());
}

TEST_F(WindowTest, ClickOnTheApexTakesItAndShowsOnePoint) {
    start(facesWith({{0, 4}}));
    const QPoint apex = tileRect(0).center();
    clickAt(apex);
    EXPECT_FALSE(state().tiles[0].visible);
    EXPECT_EQ(state().score, 1);
    EXPECT_EQ(findItem(Item::Score)->text, "1");
    // The game's fall tick runs; with nothing to drop, no timer wakes the window for it.
    EXPECT_TRUE(state().timers.fall);
    EXPECT_FALSE(view().timer(Tick::Fall).isActive());
    // Nothing is drawn there any more but the window's background.
    EXPECT_EQ(itemUnder(apex), nullptr);
}

TEST_F(WindowTest, ClickOnAHiddenTileDoesNothing) {
    start();
    clickTileAt(35);
    ASSERT_FALSE(state().tiles[35].visible);
    const GameState before = state();
    clickAt(tileRect(35).center());
    EXPECT_EQ(state().score, before.score);
    EXPECT_EQ(state().lastTile, before.lastTile);
}

TEST_F(WindowTest, APressOnATileTakesItEvenIfThePointerSlidesOffBeforeTheRelease) {
    start();
    const QPoint apex = tileRect(0).center();
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, apex);
    EXPECT_FALSE(state().tiles[0].visible);
    QTest::mouseMove(window->windowHandle(), apex - QPoint(0, 60));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, apex - QPoint(0, 60));
    EXPECT_EQ(state().score, 1);
    EXPECT_TRUE(state().timers.fall);
}

TEST_F(WindowTest, OnlyTheFallingTileAnswersClicks) {
    // Tile 8 rests on 35 and 1; its face differs, so a click on it misses.
    start(facesWith({{8, 1}}));
    clickTileAt(35);
    clickTileAt(1);
    EXPECT_TRUE(view().timer(Tick::Fall).isActive());  // tile 8 has lost its supports
    view().tick(Tick::Fall);
    ASSERT_TRUE(state().tiles[8].clickable);
    ASSERT_FALSE(state().tiles[2].clickable);
    ASSERT_EQ(state().target.face, 0);

    clickTileAt(2);  // disabled, although its face matches the target
    EXPECT_TRUE(state().tiles[2].visible);
    EXPECT_EQ(state().score, 2);
    EXPECT_EQ(state().lastTile, 1);  // the last click that reached the rules

    clickAt(tileRect(8).center());  // the falling tile, at its new place
    EXPECT_EQ(state().lastTile, 8);
    EXPECT_EQ(state().lastFace, 1);
}

// Tile 8 lands while the apex is still falling under the lament.
class LossTest : public WindowTest {
protected:
    void SetUp() override {
        start();
        for (int i : {33, 34, 35, 1}) clickTileAt(i);
        random.queueLament(3);
        for (int tick = 0; tick < 13; ++tick) view().tick(Tick::Fall);
    }
};

TEST_F(LossTest, ShowsTheLamentAndHidesThePromptAndTarget) {
    EXPECT_EQ(findItem(Item::Lament)->text, lamentText(3));
    EXPECT_FALSE(findItem(Item::Prompt).has_value());
    EXPECT_FALSE(findItem(Item::Target).has_value());  // tile 8 hides the target
    EXPECT_FALSE(findItem(Item::ApexHint).has_value());
    EXPECT_EQ(state().tiles[8].picture, PictureRef::Fallen);
    EXPECT_FALSE(view().timer(Tick::Fall).isActive());
    EXPECT_EQ((Commands{sound.commands.end() - 2, sound.commands.end()}),
              (Commands{"close \"111.mid\"", "play \"lose3.mp3\""}));
}

TEST_F(LossTest, TheLamentOverAnEnabledTileTakesItsClick) {
    const QPoint apex = tileRect(0).center();
    ASSERT_TRUE(state().tiles[0].clickable);
    ASSERT_EQ(itemUnder(apex)->kind, Item::Lament);
    const size_t sent = sound.commands.size();

    clickAt(apex);
    EXPECT_TRUE(state().tiles[0].visible);
    EXPECT_EQ(state().lastTile, 1);
    EXPECT_FALSE(view().timer(Tick::Fall).isActive());
    EXPECT_EQ(sound.commands.size(), sent);
}

TEST_F(WindowTest, ThePictureLabelsTakeClicksAndDoNothing) {
    start();
    for (Item item :
         {Item::Target, Item::Prompt, Item::ScoreTitle, Item::Score, Item::Instruction}) {
        SCOPED_TRACE(static_cast<int>(item));
        clickAt(boxOf(item).center());
    }
    EXPECT_EQ(state().score, 0);
    EXPECT_FALSE(view().timer(Tick::Fall).isActive());
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(WindowTest, TheWindowCarriesTheProgramIconInTheSizesDesktopsUse) {
    start();
    // Handed to the desktop once the first frame is out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->windowIcon().isNull(); }));
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (int size : {16, 24, 32, 48, 64, 128})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // Larger ones come from the icon theme, through the menu entry.
    EXPECT_FALSE(sizes.contains(QSize(256, 256)));
    EXPECT_FALSE(sizes.contains(QSize(512, 512)));
}

TEST_F(WindowTest, ThePointerOverTheLinkAndButtonsIsTheProgramsOwn) {
    start();
    const Qt::CursorShape own = programCursor().shape();
    ASSERT_EQ(own, Qt::BitmapCursor);  // the program carries its icon
    QTest::mouseMove(window->windowHandle(), boxOf(Item::ReadmeLink).center());
    EXPECT_EQ(view().cursor().shape(), own);
    QTest::mouseMove(window->windowHandle(), QPoint(5, 400));
    EXPECT_EQ(view().cursor().shape(), Qt::ArrowCursor);
    // The buttons take it with the first frame.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view().button(Button::End)->cursor().shape() == own; }));
    for (QPushButton* b : {view().button(Button::Homepage), view().button(Button::End),
                           view().button(Button::Reset)})
        EXPECT_EQ(b->cursor().shape(), own);
}

}  // namespace
}  // namespace pilora::testing

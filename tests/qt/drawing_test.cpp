// What the window draws: the drawing order, the see-through labels, and that a
// move repaints only the places it touched.
#include "window_fixture.h"

#include <QDir>
#include <QImage>

#include "qt/pictures.h"

namespace pilora::testing {
namespace {

// The picture of a face as a tile shows it.
QImage tileImage(int face) {
    PictureBook book;
    return book.picture(facePicture(face), QSize(65, 73), 1.0).toImage();
}

bool sameColour(QRgb a, QRgb b) {
    return qRed(a) == qRed(b) && qGreen(a) == qGreen(b) && qBlue(a) == qBlue(b);
}

TEST_F(WindowTest, AFallingTileIsDrawnOverTheTileOfLowerIndexItPasses) {
    // Taking 8 and 9 lets tile 15 fall straight down over tile 1.
    start(facesWith({{15, 1}, {1, 2}}));
    clickTileAt(8);
    clickTileAt(9);
    for (int tick = 0; tick < 15; ++tick) view().tick(Tick::Fall);
    const QRect falling = tileRect(15);
    const QRect below = tileRect(1);
    const QRect overlap = falling.intersected(below);
    ASSERT_FALSE(overlap.isEmpty());

    const QImage shot = view().grab().toImage();
    const QImage f1 = tileImage(1);
    const QImage f2 = tileImage(2);
    int telling = 0;
    for (int y = overlap.top(); y <= overlap.bottom(); y += 3) {
        for (int x = overlap.left(); x <= overlap.right(); x += 3) {
            const QPoint inFalling = QPoint(x, y) - falling.topLeft();
            const QPoint inBelow = QPoint(x, y) - below.topLeft();
            if (sameColour(f1.pixel(inFalling), f2.pixel(inBelow))) continue;
            ++telling;
            ASSERT_TRUE(sameColour(shot.pixel(x, y), f1.pixel(inFalling))) << x << "," << y;
        }
    }
    EXPECT_GT(telling, 0);
}

TEST_F(WindowTest, TheLamentShowsTheTilesBehindItsText) {
    start(facesWith({{31, 5}}));
    for (int i : {33, 34, 35, 1}) clickTileAt(i);
    for (int tick = 0; tick < 13; ++tick) view().tick(Tick::Fall);
    // Tile 31 (row 6) lies under the lament's box.
    const QRect tile = tileRect(31).intersected(boxOf(Item::Lament));
    ASSERT_FALSE(tile.isEmpty());

    const QImage shot = view().grab().toImage();
    const QImage face = tileImage(5);
    bool tileShows = false;
    bool textShows = false;
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        for (int x = tile.left(); x <= tile.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            tileShows =
                tileShows || sameColour(p, face.pixel(QPoint(x, y) - tileRect(31).topLeft()));
            textShows = textShows || sameColour(p, qRgb(255, 128, 128));
        }
    }
    EXPECT_TRUE(tileShows);
    EXPECT_TRUE(textShows);
}

// Pictures and the banner hide the background, so it is drawn only around
// them; where a tile or the moving banner was, it must show again.
TEST_F(WindowTest, WhereATileOrTheBannerWasTheBackgroundShows) {
    start();
    const QImage background =
        PictureBook::decodeBackground(toQSize(kBackgroundSize), toQSize(kBackgroundSize), 1.0);
    ASSERT_FALSE(background.isNull());
    const QRect apex = tileRect(0);
    clickTileAt(0);
    QImage shot = view().grab().toImage();
    EXPECT_TRUE(sameColour(shot.pixel(apex.center()), background.pixel(apex.center())));
    // A see-through label shows it between its letters.
    const QPoint corner = boxOf(Item::Prompt).bottomRight() - QPoint(2, 2);
    EXPECT_TRUE(sameColour(shot.pixel(corner), background.pixel(corner)));

    winByClicks();
    for (int tick = 0; tick < 20; ++tick) view().tick(Tick::Scroll);
    const QRect banner = boxOf(Item::Banner);
    const QRect picture = boxOf(Item::BannerFace);
    shot = view().grab().toImage();
    for (const QPoint p : {banner.topLeft() + QPoint(banner.width() / 2, -2),
                           picture.topLeft() + QPoint(picture.width() / 2, -2)}) {
        SCOPED_TRACE(p.y());
        EXPECT_TRUE(sameColour(shot.pixel(p), background.pixel(p)));
    }
    EXPECT_TRUE(sameColour(shot.pixel(banner.center() + QPoint(0, banner.height() / 2 - 2)),
                           toQColor(*findItem(Item::Banner)->back).rgb()));
}

TEST_F(WindowTest, StartedWindowLooksRight) {
    start();
    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(771, 676));
    QDir().mkpath(QStringLiteral(PILORA_ARTIFACTS_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(PILORA_ARTIFACTS_DIR "/window.png")));

    // Below the background picture a strip of the window's colour shows.
    EXPECT_TRUE(sameColour(shot.pixel(400, 675), qRgb(255, 255, 192)));
    // The apex shows its face; the target beside the pyramid shows the same face.
    const QRect apex = tileRect(0);
    const QImage face = tileImage(0);
    EXPECT_TRUE(sameColour(shot.pixel(apex.center()), face.pixel(apex.center() - apex.topLeft())));
    // The prompt is see-through: its box shows the background between its letters.
    const QRgb corner = shot.pixel(boxOf(Item::Prompt).bottomRight() - QPoint(2, 2));
    EXPECT_FALSE(sameColour(corner, qRgb(0, 0, 255)));
    // The homepage button has its magenta face.
    const QRect hp = view().button(Button::Homepage)->geometry();
    EXPECT_TRUE(sameColour(shot.pixel(hp.center().x(), hp.top() + 5), qRgb(255, 0, 255)));
}

TEST_F(WindowTest, WindowIsNamedAndTheBoardsSizeOnARoomyScreen) {
    start();
    EXPECT_EQ(window->windowTitle(), "pilora");
    EXPECT_EQ(window->size(), QSize(771, 676));
    // The player may resize and maximise it.
    EXPECT_LT(window->minimumSize().width(), 771);
    EXPECT_GT(window->maximumSize().width(), 2000);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Resized to half as large again, the board is drawn larger from pictures
// decoded at that size, and the apex at its new place answers a click.
TEST_F(WindowTest, AResizedWindowShowsTheBoardLargerAndPlaysThere) {
    start(facesWith({{0, 2}}));
    window->resize(1157, 1014);
    EXPECT_EQ(view().size(), QSize(1157, 1014));
    EXPECT_DOUBLE_EQ(view().scale().factor(), 1.5);
    const QRect apex = tileRect(0);
    EXPECT_EQ(apex, QRect(528, 48, 98, 110));

    const QImage shot = window->grab().toImage();
    QDir().mkpath(QStringLiteral(PILORA_ARTIFACTS_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(PILORA_ARTIFACTS_DIR "/window-150.png")));
    PictureBook book;
    const QImage face = book.picture(facePicture(2), apex.size(), 1.0).toImage();
    for (const QPoint p : {QPoint(10, 10), QPoint(49, 55), QPoint(90, 100)})
        EXPECT_TRUE(sameColour(shot.pixel(apex.topLeft() + p), face.pixel(p)))
            << p.x() << "," << p.y();

    // The buttons and their fonts grow with the board.
    QPushButton* end = view().button(Button::End);
    EXPECT_EQ(end->geometry(), toQRect(buttonBox(Button::End, view().scale())));
    EXPECT_EQ(end->font().pixelSize(), 23);  // 15 px at the design's size

    clickAt(apex.center());
    EXPECT_FALSE(state().tiles[0].visible);
}

TEST_F(WindowTest, AWideWindowCentresTheBoardInTheWindowsColour) {
    start();
    window->resize(1400, 676);
    const QImage shot = window->grab().toImage();
    const QRect board = toQRect(view().scale().boardArea());
    EXPECT_EQ(board, QRect(314, 0, 771, 676));
    for (const QPoint p : {QPoint(5, 300), QPoint(313, 10), QPoint(1390, 600)})
        EXPECT_TRUE(sameColour(shot.pixel(p), qRgb(255, 255, 192))) << p.x();
    // A new game keeps the window's size and the board's place.
    window->reset();
    hold();
    EXPECT_EQ(toQRect(view().scale().boardArea()), board);
    clickTileAt(0);
    EXPECT_FALSE(state().tiles[0].visible);
}

}  // namespace
}  // namespace pilora::testing

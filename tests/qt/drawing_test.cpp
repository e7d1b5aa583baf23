// What the window draws: the drawing order, the see-through labels, the
// coloured button, a move that repaints only the places it touched, the
// board at other sizes, the icon and the pointer.
#include "window_fixture.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

#include "game/rules.h"
#include "qt/artwork.h"
#include "qt/fonts.h"
#include "qt/kept_face_button.h"
#include "qt/painter_canvas.h"

namespace pilora::testing {
namespace {

// A picture as the window draws it at `size`.
QImage pictureAt(PictureRef picture, QSize size) {
    return PictureCache::decode(pictureFile(picture, fromQSize(size)), size, size, 1.0);
}

// The picture of a face as a tile shows it.
QImage tileImage(int face) { return pictureAt(facePicture(face), QSize(65, 73)); }

bool sameColour(QRgb a, QRgb b) {
    return qRed(a) == qRed(b) && qGreen(a) == qGreen(b) && qBlue(a) == qBlue(b);
}

TEST_F(WindowTest, AFallingTileIsDrawnOverTheTileOfLowerIndexItPasses) {
    // Taking 8 and 9 lets tile 15 fall straight down over tile 1.
    start(facesWith({{15, 1}, {1, 2}}));
    clickTileAt(8);
    clickTileAt(9);
    for (int tick = 0; tick < 15; ++tick) session().tick(Tick::Fall);
    const QRect falling = tileRect(15);
    const QRect below = tileRect(1);
    const QRect overlap = falling.intersected(below);
    ASSERT_FALSE(overlap.isEmpty());

    const QImage shot = window->grab().toImage();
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

// The banner's face slides down past the floor: cut at each step to what
// the window shows, it was decoded afresh at every step of the animation.
TEST(PainterCanvasTest, APictureSlidingPastTheFloorIsDecodedOnce) {
    const QSize window(771, 676);
    const QSize size(103, 121);
    const PictureFile file = pictureFile(facePicture(3), fromQSize(size));
    const QImage whole = PictureCache::decode(file, size, size, 1.0);
    ASSERT_FALSE(whole.isNull());
    PictureCache pictures;
    QtTextMeasure fonts;
    TextSprites sprites;
    QImage target(window, QImage::Format_RGB32);
    for (int top = 540; top < window.height(); top += 15) {
        SCOPED_TRACE(top);
        target.fill(Qt::black);
        {
            QPainter painter(&target);
            PainterCanvas canvas(painter, pictures, fonts, sprites, Qt::black, 1.0, window);
            const Rect box{300, top, size.width(), size.height()};
            ASSERT_TRUE(canvas.drawPicture(file, box, {&box, 1}));
        }
        const int shown = std::min(size.height(), window.height() - top);
        for (const int y : {0, shown / 2, shown - 1})
            EXPECT_EQ(target.pixel(300 + size.width() / 2, top + y),
                      whole.pixel(size.width() / 2, y));
    }
    EXPECT_EQ(pictures.size(), 1u);
}

TEST_F(WindowTest, TheLamentShowsTheTilesBehindItsText) {
    start(facesWith({{31, 5}}));
    for (int i : {33, 34, 35, 1}) clickTileAt(i);
    for (int tick = 0; tick < 13; ++tick) session().tick(Tick::Fall);
    // Tile 31 (row 6) lies under the lament's box.
    const QRect tile = tileRect(31).intersected(boxOf(Item::Lament));
    ASSERT_FALSE(tile.isEmpty());

    const QImage shot = window->grab().toImage();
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
    const QSize size = toQSize(kBackgroundSize);
    const QImage background =
        PictureCache::decode(backgroundFile(kBackgroundSize), size, size, 1.0);
    ASSERT_FALSE(background.isNull());
    const QRect apex = tileRect(0);
    clickTileAt(0);
    QImage shot = window->grab().toImage();
    EXPECT_TRUE(sameColour(shot.pixel(apex.center()), background.pixel(apex.center())));
    // A see-through label shows it between its letters.
    const QPoint corner = boxOf(Item::Prompt).bottomRight() - QPoint(2, 2);
    EXPECT_TRUE(sameColour(shot.pixel(corner), background.pixel(corner)));

    winByClicks();
    for (int tick = 0; tick < 20; ++tick) session().tick(Tick::Scroll);
    const QRect banner = boxOf(Item::Banner);
    const QRect picture = boxOf(Item::BannerFace);
    shot = window->grab().toImage();
    for (const QPoint p : {banner.topLeft() + QPoint(banner.width() / 2, -2),
                           picture.topLeft() + QPoint(picture.width() / 2, -2)}) {
        SCOPED_TRACE(p.y());
        EXPECT_TRUE(sameColour(shot.pixel(p), background.pixel(p)));
    }
    EXPECT_TRUE(sameColour(shot.pixel(banner.center() + QPoint(0, banner.height() / 2 - 2)),
                           toQColor(*findItem(Item::Banner)->back).rgb()));
}

// Counts the paints that reach a widget, and gathers what they painted.
class PaintCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    int count = 0;
    QRegion painted;
};

// A tick's change is on the screen when the tick returns: left to the event
// loop's next pass, every frame of a fall or of the banner would cost two.
TEST_F(WindowTest, ATickPaintsWhereItsTileWasAndIsBeforeItReturns) {
    start(facesWith({{8, 1}}));
    clickTileAt(35);
    clickTileAt(1);  // tile 8 has lost its supports
    QCoreApplication::processEvents();
    const QRect was = tileRect(8);
    PaintCount paints;
    window->installEventFilter(&paints);
    QTimer* fall = runningTimer(Tick::Fall);
    ASSERT_NE(fall, nullptr);
    QTimerEvent timeout(fall->timerId());
    fall->event(&timeout);
    ASSERT_NE(tileRect(8), was);
    EXPECT_EQ(paints.count, 1);
    // The tile's pixels moved down with it; only the strip it left is painted.
    EXPECT_TRUE((QRegion(was) - tileRect(8) - paints.painted).isEmpty());
    EXPECT_FALSE(paints.painted.intersects(tileRect(0)));  // the apex stood still
    EXPECT_EQ(shown(), painted());
}

// What moved is what a repaint would show, under the buttons too, where
// nothing is moved: the window as it shows now against the window painted
// afresh, through the banner's steps and blinks as their timers run them.
TEST_F(WindowTest, TheBannerMovedShowsWhatARepaintWould) {
    start();
    winByClicks();
    QCoreApplication::processEvents();
    const auto fire = [this](Tick tick) {
        QTimer* timer = runningTimer(tick);
        ASSERT_NE(timer, nullptr);
        QTimerEvent timeout(timer->timerId());
        timer->event(&timeout);
    };
    for (int step = 1; step <= 240; ++step) {
        if (step % 7 == 0) fire(Tick::Blink);
        fire(Tick::Scroll);
        if (step % 30 == 6 || step % 30 == 20) {
            QCoreApplication::processEvents();
            ASSERT_EQ(shown(), painted()) << "step " << step;
        }
    }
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
    const QRect hp = window->button(Button::Homepage)->geometry();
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
    EXPECT_DOUBLE_EQ(session().scale().factor(), 1.5);
    const QRect apex = tileRect(0);
    EXPECT_EQ(apex, QRect(528, 48, 98, 110));

    const QImage shot = window->grab().toImage();
    QDir().mkpath(QStringLiteral(PILORA_ARTIFACTS_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(PILORA_ARTIFACTS_DIR "/window-150.png")));
    const QImage face = pictureAt(facePicture(2), apex.size());
    for (const QPoint p : {QPoint(10, 10), QPoint(49, 55), QPoint(90, 100)})
        EXPECT_TRUE(sameColour(shot.pixel(apex.topLeft() + p), face.pixel(p)))
            << p.x() << "," << p.y();

    // The buttons and their fonts grow with the board.
    QPushButton* end = window->button(Button::End);
    EXPECT_EQ(end->geometry(), toQRect(buttonBox(Button::End, session().scale())));
    EXPECT_EQ(end->font().pixelSize(), 23);  // 15 px at the design's size

    clickAt(apex.center());
    EXPECT_FALSE(state().tiles[0].visible);
}

TEST_F(WindowTest, AWideWindowCentresTheBoardInTheWindowsColour) {
    start();
    window->resize(1400, 676);
    const QImage shot = window->grab().toImage();
    const QRect board = toQRect(session().scale().boardArea());
    EXPECT_EQ(board, QRect(314, 0, 771, 676));
    for (const QPoint p : {QPoint(5, 300), QPoint(313, 10), QPoint(1390, 600)})
        EXPECT_TRUE(sameColour(shot.pixel(p), qRgb(255, 255, 192))) << p.x();
    // A new game keeps the window's size and the board's place.
    session().reset();
    EXPECT_EQ(toQRect(session().scale().boardArea()), board);
    clickTileAt(0);
    EXPECT_FALSE(state().tiles[0].visible);
}

// The board paints the coloured button on its own painter: its edge takes
// the focus ring's colour while it has the focus, at any size.
TEST_F(WindowTest, TheColouredButtonShowsItsFocusRingAtAnySize) {
    start();
    const ButtonColours colours = *buttonDesign(Button::Homepage).colours;
    QPushButton* home = window->button(Button::Homepage);
    for (const QSize size : {QSize(771, 676), QSize(1542, 1352)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        home->clearFocus();
        QImage shot = home->grab().toImage();
        EXPECT_TRUE(sameColour(shot.pixel(0, 0), toQColor(colours.edge).rgb()));
        EXPECT_TRUE(sameColour(shot.pixel(shot.width() / 2, 6), toQColor(colours.face).rgb()));
        key(Qt::Key_Backtab, Qt::ShiftModifier);  // from Reset back round to the homepage
        ASSERT_EQ(session().focus(), Button::Homepage);
        shot = home->grab().toImage();
        EXPECT_TRUE(sameColour(shot.pixel(0, 0), toQColor(colours.focusRing).rgb()));
        // The edge grows with the board.
        const int edge = size.width() / 771 * 2;
        EXPECT_TRUE(sameColour(shot.pixel(edge - 1, edge - 1), toQColor(colours.focusRing).rgb()));
        EXPECT_FALSE(sameColour(shot.pixel(edge, edge), toQColor(colours.focusRing).rgb()));
        session().reset();  // the focus back on Reset
    }
}

// The plain buttons keep their face while the banner slides under them, and
// draw it again as soon as anything about their look changes.
TEST_F(WindowTest, APlainButtonKeepsItsFaceUntilItsLookChanges) {
    start();
    auto* end = dynamic_cast<KeptFaceButton*>(window->button(Button::End));
    ASSERT_NE(end, nullptr);
    end->clearFocus();
    const QImage plain = end->grab().toImage();
    const int drawn = end->facesDrawn();
    ASSERT_GT(drawn, 0);  // the desktop's own style, Fusion, keeps faces
    for (int i = 0; i < 3; ++i) end->grab();
    EXPECT_EQ(end->facesDrawn(), drawn);

    // The style shows the focus once keys have moved it.
    for (int i = 0; i < 4 && session().focus() != Button::End; ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(end->hasFocus());
    EXPECT_NE(end->grab().toImage(), plain);
    end->clearFocus();
    EXPECT_EQ(end->grab().toImage(), plain);

    const QString text = end->text();
    end->setText(QStringLiteral("おわり"));
    EXPECT_NE(end->grab().toImage(), plain);
    end->setText(text);
    EXPECT_EQ(end->grab().toImage(), plain);

    window->resize(1542, 1352);  // the button grows with the board
    EXPECT_EQ(end->grab().toImage().size(), end->size());
    EXPECT_NE(end->size(), plain.size());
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
    EXPECT_EQ(window->cursor().shape(), own);
    QTest::mouseMove(window->windowHandle(), QPoint(5, 400));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    // The buttons take it with the first frame.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->button(Button::End)->cursor().shape() == own; }));
    for (Button b : {Button::Homepage, Button::End, Button::Reset})
        EXPECT_EQ(window->button(b)->cursor().shape(), own);
}

}  // namespace
}  // namespace pilora::testing

namespace pilora::testing {
namespace {

TEST(LinuxFaces, EveryKindEndsInTheDesktopsOwnSans) {
    for (FontKind kind : {FontKind::Gothic, FontKind::Pop, FontKind::BlackGothic}) {
        const QStringList families = familiesFor(kind);
        ASSERT_GE(families.size(), 2);
        EXPECT_EQ(families.back(), QStringLiteral("sans-serif"));
    }
}

// In the faces this desktop draws with, each language's wrapped labels keep
// to their boxes' width and rows, at the start, in the endgame, after a loss
// and after a win, as the Japanese always have.
class LanguageFitTest : public WindowTest, public ::testing::WithParamInterface<Language> {};

TEST_P(LanguageFitTest, WrappedTextsKeepToTheirBoxesInTheDesktopsFonts) {
    language = GetParam();
    start(sameFace(0));
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const SceneItem& item : session().board()->scene()) {
            const LabelDesign& design = labelDesign(item.kind);
            if (!item.placed || !design.wraps || item.kind == Item::Score) continue;
            const QFontMetricsF metrics(qtFont(design.font));
            const int lineHeight =
                static_cast<int>(std::lround(design.font.pixelSize() * kLineSpacing));
            EXPECT_LE(static_cast<int>(item.placed->lines.size()),
                      std::max(1, design.box.height / lineHeight + 1))
                << item.text;
            for (const TextLine& line : item.placed->lines)
                EXPECT_LE(line.x + metrics.horizontalAdvance(QString::fromStdString(line.text)),
                          design.box.width + 0.5)
                    << line.text;
        }
    };
    check("start");
    // Each lament, one line centred over the board, stays inside the window.
    const LabelDesign& lament = labelDesign(Item::Lament);
    const QFontMetricsF lamentMetrics(qtFont(lament.font));
    const double middle = lament.box.x + lament.box.width / 2.0;
    const double lean = lament.font.pixelSize() / 3.0;
    for (const std::string& text : textsOf(Item::Lament, GetParam())) {
        const double half =
            lamentMetrics.boundingRect(QString::fromStdString(text)).width() / 2.0 + lean;
        EXPECT_GE(middle - half, 0.0) << text;
        EXPECT_LE(middle + half, kClientWidthPixels) << text;
    }
    while (state().score < kEndgameScore) clickTileAt(nextTake(state()));
    check("endgame");
    session().reset();
    winByClicks();
    check("won");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFitTest, ::testing::ValuesIn(kLanguages));

}  // namespace
}  // namespace pilora::testing

// Each event Qt gives the window reaches the session: a pointer's press,
// release, move and leave at points the window hit-tests, the keys of the
// whole window, the buttons' focus and clicks, a new size or density, the
// close box and the timers. Each is seen by what it does to the session.
// Then a game played with the keys alone.
#include "window_fixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTimerEvent>

#include <functional>

#include "qt/artwork.h"

namespace pilora::testing {
namespace {

// Counts the key releases that reach a widget.
class ReleaseCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) ++count;
        return false;
    }
    int count = 0;
};

TEST_F(WindowTest, EachQtEventReachesTheSession) {
    ReleaseCount releases;
    std::optional<QSignalSpy> ended;
    const struct {
        const char* event;
        std::function<void()> before;  // brings the window where the event tells
        std::function<void()> send;
        std::function<void()> check;
    } cases[] = {
        {"a press on a tile", [] {},
         [&] {
             QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, tileRect(0).center());
         },
         // A tile answers the press, before any release.
         [&] { EXPECT_FALSE(state().tiles[0].visible); }},
        {"a finger's tap in the gap beside a tile", [] {},
         [&] {
             // Two pixels right of the bottom row's first tile: a mouse there takes nothing.
             const QPoint gap(tileRect(35).right() + 2, tileRect(35).center().y());
             static QPointingDevice* const finger = QTest::createTouchDevice();
             QTest::touchEvent(window->windowHandle(), finger).press(0, gap);
             QTest::touchEvent(window->windowHandle(), finger).release(0, gap);
         },
         [&] { EXPECT_FALSE(state().tiles[35].visible); }},
        {"a release on the read-me link",
         [&] {
             QTest::mousePress(window->windowHandle(), Qt::LeftButton, {},
                               boxOf(Item::ReadmeLink).center());
         },
         [&] {
             QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                                 boxOf(Item::ReadmeLink).center());
         },
         [&] { EXPECT_EQ(shell.opened.size(), 1u); }},
        {"a move over the link", [&] { QTest::mouseMove(window->windowHandle(), QPoint(5, 400)); },
         [&] { QTest::mouseMove(window->windowHandle(), boxOf(Item::ReadmeLink).center()); },
         [&] { EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor); }},
        {"the pointer leaving the window",
         [&] {
             QTest::mouseMove(window->windowHandle(), QPoint(5, 400));
             QTest::mouseMove(window->windowHandle(), boxOf(Item::ReadmeLink).center());
             ASSERT_EQ(window->cursor().shape(), Qt::BitmapCursor);
         },
         [&] {
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(window.get(), &leave);
         },
         [&] { EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor); }},
        // Qt's button ignores Return; the session presses the focused Reset.
        {"a key pressed on a button", [&] { clickTileAt(0); }, [&] { key(Qt::Key_Return); },
         [&] { EXPECT_TRUE(state().tiles[0].visible); }},
        {"an arrow key", [] {}, [&] { key(Qt::Key_Down); },
         [&] {
             // The board takes the focus and shows its cursor on the apex.
             EXPECT_EQ(session().focus(), std::nullopt);
             EXPECT_EQ(session().board()->cursor(), 0);
             EXPECT_EQ(window->focusWidget(), window.get());
         }},
        {"the catch key on a button",
         [&] {
             clickTileAt(35);
             clickTileAt(1);
             session().tick(Tick::Fall);  // tile 8 falls
         },
         [&] { key(Qt::Key_Z); }, [&] { EXPECT_FALSE(state().tiles[8].visible); }},
        {"a key released on a button",
         [&] { window->button(Button::Reset)->installEventFilter(&releases); },
         [&] { QTest::keyRelease(window->windowHandle(), Qt::Key_Space); },
         // The session's key is the session's alone, so Qt's button never presses itself.
         [&] { EXPECT_EQ(releases.count, 0); }},
        {"a button focused by Qt itself", [] {},
         [&] { window->button(Button::Homepage)->setFocus(Qt::MouseFocusReason); },
         [&] { EXPECT_EQ(session().focus(), Button::Homepage); }},
        {"a click on a button", [&] { clickTileAt(0); },
         [&] { clickAt(window->button(Button::Reset)->geometry().center()); },
         [&] { EXPECT_TRUE(state().tiles[0].visible); }},
        {"a new size", [] {}, [&] { window->resize(1542, 1352); },
         [&] { EXPECT_DOUBLE_EQ(session().scale().factor(), 2.0); }},
        {"a screen of another density",
         // As if the window had been drawn on a denser screen until now.
         [&] { session().resize(fromQSize(window->size()), 1.0, 2.0); },
         [&] {
             QEvent moved(QEvent::ScreenChangeInternal);
             QCoreApplication::sendEvent(window.get(), &moved);
         },
         [&] { EXPECT_EQ(session().pixelRatio(), window->devicePixelRatioF()); }},
        {"the close box", [&] { ended.emplace(window.get(), &PiloraWindow::ended); },
         [&] { window->close(); },
         [&] {
             EXPECT_EQ(session().board(), nullptr);
             EXPECT_FALSE(window->isVisible());
             EXPECT_EQ(ended->count(), 1);  // the program ends
         }},
        {"a timer's timeout",
         [&] {
             clickTileAt(35);
             clickTileAt(1);  // tile 8 has lost its supports
         },
         [&] {
             QTimer* fall = runningTimer(Tick::Fall);
             ASSERT_NE(fall, nullptr);
             QTimerEvent timeout(fall->timerId());
             fall->event(&timeout);  // past the hold, as if its time had come
         },
         [&] { EXPECT_GT(state().tiles[8].top, layoutPlace(8).top); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        start();
        c.before();
        c.send();
        c.check();
    }
}

TEST_F(WindowTest, AGameByTheKeysAloneTakesTheApexAndATileBelow) {
    start();
    key(Qt::Key_Down);  // the cursor shows on the apex; the board has the focus
    key(Qt::Key_Space);
    EXPECT_FALSE(state().tiles[0].visible);
    key(Qt::Key_Down);
    const std::optional<int> below = session().board()->cursor();
    ASSERT_TRUE(below.has_value());
    key(Qt::Key_Return);
    EXPECT_FALSE(state().tiles[*below].visible);
    EXPECT_EQ(state().score, 2);
    QDir().mkpath(QStringLiteral(PILORA_ARTIFACTS_DIR));
    key(Qt::Key_Right);
    EXPECT_TRUE(window->grab().save(QStringLiteral(PILORA_ARTIFACTS_DIR "/keyboard-cursor.png")));
    // Tab goes from the board to the first button, and the cursor goes.
    key(Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), window->button(Button::Reset));
    EXPECT_EQ(session().board()->cursor(), std::nullopt);
}

}  // namespace
}  // namespace pilora::testing

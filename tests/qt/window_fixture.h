// A window with recorded sound and shell and scripted randomness, its first
// game loaded and shown. Its timers never fire on their own: ticks are the
// test's calls.
#pragma once

#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "fakes.h"
#include "game/layout.h"
#include "qt/conversions.h"
#include "qt/pilora_window.h"
#include "tests/support/play.h"

namespace pilora::testing {

// Swallows the timer events of the window's timers, which still start and stop.
class TimerHold : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

class WindowTest : public ::testing::Test {
protected:
    void start(const std::vector<int>& faces = sameFace(0)) {
        random.queueDeal(faces);
        window = std::make_unique<PiloraWindow>(sound, random, shell, [this] {
            ++folderLookups;
            return folder;
        });
        for (QTimer* t : window->findChildren<QTimer*>()) t->installEventFilter(&timerHold);
        if (language) window->setLanguage(*language);
        session().load();
        window->show();
        // The desktop activates it, as it does a new window: keys and focus go there.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    Session& session() { return window->session(); }
    // The window as it shows now, kept from step to step; and painted afresh.
    QImage shown() const {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage painted() const {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    const GameState& state() { return session().board()->state(); }
    // The window's timer that runs the tick, or null while none does.
    QTimer* runningTimer(Tick tick) {
        for (QTimer* t : window->findChildren<QTimer*>())
            if (t->isActive() && t->interval() == periodOf(tick)) return t;
        return nullptr;
    }

    // A real click at a point of the client area, hit-tested like a user's.
    void clickAt(QPoint p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p); }
    // A key of the keyboard, through the window as the desktop sends it.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window->windowHandle(), k, modifiers);
    }
    // Where a tile is drawn in the window, through the board's own scale.
    QRect tileRect(int i) {
        const Tile& t = state().tiles[i];
        return toQRect(session().scale().toWindow(pixelBox(t.left, t.top, t.width, t.height)));
    }
    void clickTileAt(int i) { clickAt(tileRect(i).center()); }

    std::optional<SceneItem> findItem(Item item) {
        for (const SceneItem& s : session().board()->scene())
            if (s.kind == item) return s;
        return std::nullopt;
    }
    // Where a shown item stands in the window, in Qt's terms.
    QRect boxOf(Item item) { return toQRect(session().scale().toWindow(findItem(item)->box)); }

    void winByClicks() {
        testing::winByClicks(state(), [this](int tile) { clickTileAt(tile); });
    }

    RecordingSound sound;
    ScriptedRandom random;
    RecordingShell shell;
    QString folder = QStringLiteral("/opt/pilora");
    int folderLookups = 0;
    std::optional<Language> language;  // the window's, before its first game; else Japanese
    TimerHold timerHold;
    std::unique_ptr<PiloraWindow> window;
};

}  // namespace pilora::testing

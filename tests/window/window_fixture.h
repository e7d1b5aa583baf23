// A started window with recorded sound and shell and scripted randomness.
// Its timers never fire on their own: ticks are the test's calls.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fakes.h"
#include "game/layout.h"
#include "window/game_view.h"
#include "window/pilora_window.h"

namespace pilora::testing {

// Swallows the timer events of the game's timers, which still start and stop.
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
        window->load();
        window->showGame();
        hold();
    }

    void TearDown() override {
        window.reset();
        flushDeletes();
    }

    // Call after every new load: the new game's timers are held too.
    void hold() {
        if (!window->view()) return;
        for (QTimer* t : window->view()->findChildren<QTimer*>()) t->installEventFilter(&timerHold);
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    GameView& view() { return *window->view(); }
    const GameState& state() { return view().state(); }

    // A real click at a point of the client area, hit-tested like a user's.
    void clickAt(QPoint p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p); }
    QRect tileRect(int i) {
        const Tile& t = state().Mark[i];
        return QRect(t.Left / kTwipsPerPixel, t.Top / kTwipsPerPixel, t.Width / kTwipsPerPixel,
                     t.Height / kTwipsPerPixel);
    }
    void clickTileAt(int i) { clickAt(tileRect(i).center()); }

    std::optional<SceneItem> findItem(Item item) {
        for (const SceneItem& s : view().scene())
            if (s.item == item) return s;
        return std::nullopt;
    }

    // Takes every tile without letting time pass, topmost rows first.
    void winByClicks() {
        for (int guard = 0; guard < 200 && state().Poi < kTileCount; ++guard) {
            const int target = state().Image1.Tag;
            int pick = -1;
            for (int i = 0; i < kTileCount && pick < 0; ++i)
                if (state().Mark[i].Visible && state().Mark[i].Tag == target) pick = i;
            for (int i = 0; i < kTileCount && pick < 0; ++i)
                if (state().Mark[i].Visible) pick = i;
            view().clickTile(pick);
        }
    }

    void scrollUntilWraps() {
        const std::int32_t before = window->nBanner();
        for (int guard = 0; guard < 400 && window->nBanner() == before; ++guard) view().scrollTick();
    }

    RecordingSound sound;
    ScriptedRandom random;
    RecordingShell shell;
    QString folder = QStringLiteral("/opt/pilora");
    int folderLookups = 0;
    TimerHold timerHold;
    std::unique_ptr<PiloraWindow> window;
};

}  // namespace pilora::testing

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
#include "qt/fonts.h"
#include "qt/game_view.h"
#include "qt/pilora_window.h"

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

    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    GameView& view() { return *window->view(); }
    const GameState& state() { return view().state(); }

    // A real click at a point of the client area, hit-tested like a user's.
    void clickAt(QPoint p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p); }
    QRect tileRect(int i) {
        const Tile& t = state().tiles[i];
        return toQRect(pixelBox(t.left, t.top, t.width, t.height));
    }
    void clickTileAt(int i) { clickAt(tileRect(i).center()); }

    std::optional<SceneItem> findItem(Item item) {
        for (const SceneItem& s : view().scene())
            if (s.item == item) return s;
        return std::nullopt;
    }
    // Where a shown item stands, in Qt's terms.
    QRect boxOf(Item item) { return toQRect(findItem(item)->box); }

    // Takes every tile without letting time pass, topmost rows first.
    void winByClicks() {
        for (int guard = 0; guard < 200 && state().score < kTileCount; ++guard) {
            const int target = state().target.face;
            int pick = -1;
            for (int i = 0; i < kTileCount && pick < 0; ++i)
                if (state().tiles[i].visible && state().tiles[i].face == target) pick = i;
            for (int i = 0; i < kTileCount && pick < 0; ++i)
                if (state().tiles[i].visible) pick = i;
            view().clickTile(pick);
        }
    }

    void scrollUntilWraps() {
        const std::int32_t before = window->bannerPasses();
        for (int guard = 0; guard < 400 && window->bannerPasses() == before; ++guard)
            view().scrollTick();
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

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
#include "tests/support/play.h"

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
    // Where a tile is drawn in the window, through the board's own scale.
    QRect tileRect(int i) {
        const Tile& t = state().tiles[i];
        return toQRect(view().scale().toWindow(pixelBox(t.left, t.top, t.width, t.height)));
    }
    void clickTileAt(int i) { clickAt(tileRect(i).center()); }

    std::optional<SceneItem> findItem(Item item) {
        for (const SceneItem& s : view().scene())
            if (s.kind == item) return s;
        return std::nullopt;
    }
    // Where a shown item stands in the window, in Qt's terms.
    QRect boxOf(Item item) { return toQRect(view().scale().toWindow(findItem(item)->box)); }
    // The topmost item under a point of the window.
    const SceneItem* itemUnder(QPoint p) {
        return itemAt(view().scene(), view().scale().toDesign(fromQPoint(p)));
    }

    void winByClicks() {
        testing::winByClicks(state(), [this](int tile) { view().clickTile(tile); });
    }

    void scrollUntilWraps() {
        const std::int32_t before = window->bannerPasses();
        for (int guard = 0; guard < 400 && window->bannerPasses() == before; ++guard)
            view().tick(Tick::Scroll);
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

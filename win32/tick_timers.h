// The game's three ticks on Windows. The window timer follows the system's
// 15.6 ms tick, which would stretch 50 ms to 62 and 30 to 31; a multimedia
// timer at 1 ms resolution keeps the periods, and the system's 1 ms tick is
// held only while one of them runs (FineClock). A timer's callback runs on a
// thread of its own, so it only posts a message: every tick runs on the
// window's thread, and a tick already waiting in the queue is not posted
// again, so a busy window never finds a pile of them.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>

#include "win32/fine_clock.h"

namespace pilora {

class TickTimers {
public:
    // The message a tick arrives by; take() says whether to run it.
    static constexpr UINT kTickMessage = WM_APP + 1;

    explicit TickTimers(HWND window);
    ~TickTimers();
    TickTimers(const TickTimers&) = delete;
    TickTimers& operator=(const TickTimers&) = delete;

    // Starts timer `which` (0..2) with the period, or stops it. A running
    // timer keeps its rhythm: starting it again does not put its next tick off.
    void keepRunning(int which, int periodMs, bool running);
    void stopAll();

    // For a kTickMessage: the timer it is from, or -1 when that timer has
    // stopped (or restarted) since the message was posted.
    int take(WPARAM wParam, LPARAM lParam);

private:
    struct Slot {
        TickTimers* owner = nullptr;
        int index = 0;
        UINT id = 0;                       // 0: not running
        LPARAM started = 0;                // which start the posted ticks belong to
        std::atomic<bool> waiting{false};  // a tick is in the queue
    };
    static void CALLBACK fire(UINT id, UINT, DWORD_PTR slot, DWORD_PTR, DWORD_PTR);
    void stop(Slot& slot);

    HWND window_;
    FineClock fineClock_;
    LPARAM starts_ = 0;
    std::array<Slot, 3> slots_;
};

}  // namespace pilora

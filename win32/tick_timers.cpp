#include "win32/tick_timers.h"

// Needs windows.h before it.
#include <mmsystem.h>

namespace pilora {

TickTimers::TickTimers(HWND window) : window_(window) {
    // The system clock's 1 ms tick, for as long as the game runs.
    fineClock_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        slots_[i].owner = this;
        slots_[i].index = i;
    }
}

TickTimers::~TickTimers() {
    stopAll();
    if (fineClock_) timeEndPeriod(1);
}

void CALLBACK TickTimers::fire(UINT, UINT, DWORD_PTR slotAddress, DWORD_PTR, DWORD_PTR) {
    auto* slot = reinterpret_cast<Slot*>(slotAddress);
    if (slot->waiting.exchange(true)) return;
    if (!PostMessageW(slot->owner->window_, kTickMessage, static_cast<WPARAM>(slot->index),
                      slot->started))
        slot->waiting = false;
}

void TickTimers::keepRunning(int which, int periodMs, bool run) {
    if (which < 0 || which >= static_cast<int>(slots_.size())) return;
    Slot& slot = slots_[which];
    if (!run) {
        stop(slot);
        return;
    }
    if (slot.id != 0) return;
    slot.started = ++starts_;
    slot.waiting = false;
    slot.id = timeSetEvent(static_cast<UINT>(periodMs), 1, fire, reinterpret_cast<DWORD_PTR>(&slot),
                           TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
}

void TickTimers::stop(Slot& slot) {
    if (slot.id == 0) return;
    // Synchronous: once it returns, the callback runs no more.
    timeKillEvent(slot.id);
    slot.id = 0;
    slot.waiting = false;
}

void TickTimers::stopAll() {
    for (Slot& slot : slots_) stop(slot);
}

int TickTimers::take(WPARAM wParam, LPARAM lParam) {
    if (wParam >= slots_.size()) return -1;
    Slot& slot = slots_[wParam];
    if (slot.id == 0 || slot.started != lParam) return -1;
    slot.waiting = false;
    return static_cast<int>(wParam);
}

}  // namespace pilora

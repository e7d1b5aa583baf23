/*
 * Runs periodic multimedia timers and turns their callbacks into window messages. keepRunning()
 * arms a slot, fire() posts its index and start number from the timer's thread, and take() accepts
 * or refuses the message on the window's thread. Both threads write the slot's atomic waiting
 * flag.
 */
#include "win32/tick_timers.h"

// Needs windows.h before it.
#include <mmsystem.h>

namespace pilora {

TickTimers::TickTimers(HWND window)
    : window_(window),
      fineClock_([] { return timeBeginPeriod(1) == TIMERR_NOERROR; }, [] { timeEndPeriod(1); }) {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        slots_[i].owner = this;
        slots_[i].index = i;
    }
}

TickTimers::~TickTimers() { stopAll(); }

void CALLBACK TickTimers::fire(UINT, UINT, DWORD_PTR slotAddress, DWORD_PTR, DWORD_PTR) {
    auto* slot = reinterpret_cast<Slot*>(slotAddress);
    // One atomic step tests and sets the flag; a tick that finds it set is dropped.
    if (slot->waiting.exchange(true)) return;
    // After a failed post no message will come for take() to clear the flag, and the timer would
    // stay silent.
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
    // Set before the timer exists, since its thread reads it. A tick posted under start 4 is
    // refused once the slot runs as start 5.
    slot.started = ++starts_;
    slot.waiting = false;
    // The fine tick first, so the timer keeps its period from its first tick.
    fineClock_.timerRuns(which, true);
    slot.id = timeSetEvent(static_cast<UINT>(periodMs), 1, fire, reinterpret_cast<DWORD_PTR>(&slot),
                           TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    if (slot.id == 0) fineClock_.timerRuns(which, false);
}

void TickTimers::stop(Slot& slot) {
    if (slot.id == 0) return;
    // Synchronous: once it returns, the callback runs no more.
    timeKillEvent(slot.id);
    slot.id = 0;
    slot.waiting = false;
    fineClock_.timerRuns(slot.index, false);
}

void TickTimers::stopAll() {
    for (Slot& slot : slots_) stop(slot);
}

int TickTimers::take(WPARAM wParam, LPARAM lParam) {
    if (wParam >= slots_.size()) return -1;
    Slot& slot = slots_[wParam];
    // A stale message leaves the flag alone, as it may now stand for a tick of the newer start.
    if (slot.id == 0 || slot.started != lParam) return -1;
    slot.waiting = false;
    return static_cast<int>(wParam);
}

}  // namespace pilora

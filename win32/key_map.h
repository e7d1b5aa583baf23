// Which of the board's keys a Windows key message carries. Plain C++, so the
// mapping is tested without Windows: the virtual-key codes are Windows' own.
#pragma once

#include "board/keys.h"

namespace pilora {

// The key of a WM_KEYDOWN or WM_KEYUP: its virtual-key code, whether Shift
// was held, and whether the message says it is an extended key (the
// keypad's Enter is Return with that bit).
Key keyOf(unsigned virtualKey, bool shift, bool extended);

// Whether a WM_KEYDOWN is a held key repeating: bit 30 of its lParam says
// the key was already down. A release never repeats.
constexpr bool repeats(bool down, long long lParam) { return down && (lParam & (1LL << 30)) != 0; }

// Bit 24 of a key message's lParam: an extended key.
constexpr bool isExtended(long long lParam) { return (lParam & (1LL << 24)) != 0; }

}  // namespace pilora

// Which of the board's keys a Windows key message carries, and which pointer
// a mouse message came from. Plain C++, so the mapping is tested without
// Windows: the virtual-key codes and the marks are Windows' own.
#pragma once

#include <cstdint>

#include "board/board.h"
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

// The pointer behind a mouse message, from its extra information
// (GetMessageExtraInfo): Windows marks the messages it makes of a pen or a
// finger with 0xFF5157 in the upper three bytes, and a finger's with bit 7
// too. A pen points as exactly as a mouse.
constexpr PointerKind pointerOf(unsigned long long extraInfo) {
    const auto low = static_cast<std::uint32_t>(extraInfo);
    const bool penOrFinger = (low & 0xFFFFFF00u) == 0xFF515700u;
    return penOrFinger && (low & 0x80u) != 0 ? PointerKind::Touch : PointerKind::Mouse;
}

}  // namespace pilora

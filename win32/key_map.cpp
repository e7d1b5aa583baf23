/*
 * Maps a virtual-key code to one of the board's keys in a single switch; Shift matters to Tab
 * alone and the extended bit to Return alone.
 */
#include "win32/key_map.h"

namespace pilora {
namespace {

// Windows' virtual-key codes (winuser.h).
constexpr unsigned kTab = 0x09;
constexpr unsigned kReturn = 0x0D;
constexpr unsigned kSpace = 0x20;
constexpr unsigned kLeft = 0x25;
constexpr unsigned kUp = 0x26;
constexpr unsigned kRight = 0x27;
constexpr unsigned kDown = 0x28;
constexpr unsigned kZ = 'Z';  // letters are their capitals

}  // namespace

Key keyOf(unsigned virtualKey, bool shift, bool extended) {
    switch (virtualKey) {
        case kTab:
            return shift ? Key::BackTab : Key::Tab;
        case kSpace:
            return Key::Space;
        case kReturn:
            return extended ? Key::Enter : Key::Return;
        case kLeft:
            return Key::Left;
        case kRight:
            return Key::Right;
        case kUp:
            return Key::Up;
        case kDown:
            return Key::Down;
        // The code stands for the key, not the character typed, so Shift and Caps Lock make no
        // difference.
        case kZ:
            return Key::Catch;
        default:
            return Key::Other;
    }
}

}  // namespace pilora

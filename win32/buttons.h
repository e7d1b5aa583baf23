// The window's three buttons: native button windows in the board's focus
// order, so Windows keeps their focus, their clicks and what a screen reader
// says of them. A button that wears colours of its own is drawn by its
// owner (WM_DRAWITEM), with the board's painting; the others are Windows' own.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "board/board.h"
#include "board/language.h"
#include "board/scale.h"
#include "win32/gdi_text.h"

namespace pilora {

class Buttons {
public:
    // Children of `parent`, with the command ids from `firstId` on, their
    // texts in `language`; they go with it.
    Buttons(HWND parent, HINSTANCE instance, int firstId, Language language);

    // Each at its box for `scale`; with `newFont`, its font grown by the scale.
    void place(const BoardScale& scale, GdiFonts& fonts, bool newFont);

    HWND handle(Button button) const;
    // The button of a window or of a command id, if it is one of them.
    std::optional<Button> of(HWND control) const;
    std::optional<Button> ofCommand(int id) const;

private:
    std::array<HWND, 3> windows_{};  // in the board's focus order
    int firstId_;
};

}  // namespace pilora

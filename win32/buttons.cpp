/*
 * Creates the native buttons in the order of buttonDesigns(), and that one index ties together a
 * button's window, its command id and its design. The windows start with no size, so place() must
 * run before they can be seen.
 */
#include "win32/buttons.h"

#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace pilora {

Buttons::Buttons(HWND parent, HINSTANCE instance, int firstId, Language language)
    : firstId_(firstId) {
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        // BS_NOTIFY: the window hears when a button takes the focus itself.
        const DWORD look = designs[i].colours ? BS_OWNERDRAW : BS_PUSHBUTTON;
        // For a child window the menu argument carries the command id. With firstId 100, the
        // button at index 2 gets 102, which ofCommand() turns back into 2.
        windows_[i] = CreateWindowExW(
            0, L"BUTTON", wide(utf8ToUtf16(buttonText(designs[i].button, language))).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | look, 0, 0, 0, 0, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstId + static_cast<int>(i))), instance,
            nullptr);
    }
}

void Buttons::place(const BoardScale& scale, GdiFonts& fonts, bool newFont) {
    // The layout's buttons: a tall window's are larger, for a finger.
    const auto& designs = buttonDesigns(scale.layout());
    // Relies on each layout listing its buttons in the order used at creation, since windows_ is
    // indexed alike.
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const Rect box = buttonBox(designs[i].button, scale);
        MoveWindow(windows_[i], box.x, box.y, box.width, box.height, TRUE);
        if (newFont)
            SendMessageW(windows_[i], WM_SETFONT,
                         reinterpret_cast<WPARAM>(fonts.font(designs[i].font, scale.factor())),
                         TRUE);
    }
}

HWND Buttons::handle(Button button) const { return windows_[buttonIndex(button)]; }

std::optional<Button> Buttons::of(HWND control) const {
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (control && windows_[i] == control) return buttonDesigns()[i].button;
    return std::nullopt;
}

std::optional<Button> Buttons::ofCommand(int id) const {
    const int index = id - firstId_;
    // Both ends are tested before the cast, which would make a negative index huge.
    if (index < 0 || index >= static_cast<int>(windows_.size())) return std::nullopt;
    return buttonDesigns()[static_cast<std::size_t>(index)].button;
}

}  // namespace pilora

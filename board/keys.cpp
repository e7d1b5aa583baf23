#include "board/keys.h"

namespace pilora {
namespace {

// Tab goes round the buttons in their focus order, and from the board
// (which the arrows give the focus) to the first of them; Shift+Tab the
// other way.
Focus nextFocus(Focus from, bool backwards) {
    const auto& buttons = buttonDesigns();
    const int count = static_cast<int>(buttons.size());
    if (!from) return buttons[backwards ? buttons.size() - 1 : 0].button;
    int at = 0;
    while (at < count && buttons[static_cast<std::size_t>(at)].button != *from) ++at;
    const int next = backwards ? (at + count - 1) % count : (at + 1) % count;
    return buttons[static_cast<std::size_t>(next)].button;
}

}  // namespace

KeyAnswer answerKey(Key key, Focus focused, bool repeated) {
    using Does = KeyAnswer::Does;
    switch (key) {
        case Key::Left:
            return {Does::MoveCursor, focused, CursorMove::Left};
        case Key::Right:
            return {Does::MoveCursor, focused, CursorMove::Right};
        case Key::Up:
            return {Does::MoveCursor, focused, CursorMove::Up};
        case Key::Down:
            return {Does::MoveCursor, focused, CursorMove::Down};
        case Key::Catch:
            return {repeated ? Does::Swallow : Does::Catch, focused};
        case Key::Space:
        case Key::Return:
        case Key::Enter:
            // A held key acts once: a repeated Reset would deal game after game.
            if (repeated) return {Does::Swallow, focused};
            return {focused ? Does::Press : Does::TakeAtCursor, focused};
        case Key::Tab:
        case Key::BackTab:
            return {Does::MoveFocus, nextFocus(focused, key == Key::BackTab)};
        case Key::Other:
            break;
    }
    return {Does::Pass, focused};
}

}  // namespace pilora

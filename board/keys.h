// The keys a front end hands to its session, where the keyboard's focus
// stands, and what each key does there. The session (board/session.h) asks
// answerKey and carries the answer out.
#pragma once

#include <optional>

#include "board/cursor.h"
#include "board/design.h"

namespace pilora {

// The keys a front end hands over, whatever has the focus in its window.
enum class Key {
    Space,
    Return,
    Enter,  // the keypad's
    Tab,
    BackTab,  // Shift+Tab
    Left,
    Right,
    Up,
    Down,
    Catch,  // Z: takes the falling tile, as a click on it would
    Other,
};

// Where the keyboard's focus is: on a button, or on the board (no button).
using Focus = std::optional<Button>;

struct KeyAnswer {
    enum class Does {
        Pass,          // not the session's key: the toolkit may have it
        Swallow,       // the session's key, doing nothing now: the toolkit must not have it either
        Press,         // press the button `focus`
        MoveFocus,     // give `focus` the focus
        MoveCursor,    // the board takes the focus and its cursor moves by `move`
        TakeAtCursor,  // what a click on the tile under the cursor does
        Catch,         // what a click on the falling tile does
    };
    Does does = Does::Pass;
    Focus focus;
    CursorMove move = CursorMove::Left;
};

// What a key does while `focused` has the focus. The arrows drive the
// cursor and Z catches, wherever the focus is: the buttons use neither.
// Space, Return and Enter press the focused button, or take the tile under
// the cursor on the board, once however long the key is held. Tab and
// Shift+Tab go round the buttons in their focus order, and from the board
// to the first or the last of them.
KeyAnswer answerKey(Key key, Focus focused, bool repeated);

}  // namespace pilora

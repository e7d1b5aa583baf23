// The window's client object for screen readers (MSAA): the board, its
// tiles and its words, as win32/accessible_model.h decides, with Windows'
// standard client object answering for the rest (the parent, the buttons,
// the window's own role and state). Handed out on WM_GETOBJECT; a reader
// may hold it after the window has gone, when it answers that it is gone.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <string>

#include "board/session.h"

namespace pilora {

// Makes the client object of `window`, whose session describes the board
// and whose latest words are `words`; both outlive it until disconnect().
// Null where Windows' standard object cannot be had. One reference, the caller's.
IAccessible* makeBoardAccessible(HWND window, const Session& session, const std::u16string& words);
// The window is going: every later call answers CO_E_OBJNOTCONNECTED. Releases
// the caller's reference.
void disconnectBoardAccessible(IAccessible* accessible);

}  // namespace pilora

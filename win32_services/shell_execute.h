// The program's folder, and opening documents and addresses with the user's
// associated programs, through the shell's wide-character call.
#pragma once

#include <windows.h>

#include <string>

namespace pilora {

// The folder that holds the running program, ending in exactly one
// backslash; empty when Windows cannot say.
std::u16string lookUpProgramFolder();

// Opens the file with its associated program, from the Windows folder (or
// none when "windir" is unset), owned by no window; true on success.
bool openLocalFile(const std::u16string& path);

// Opens the address in the user's browser, owned by `owner`.
void openAddress(HWND owner, const wchar_t* address);

}  // namespace pilora

// Opening documents and addresses with the user's associated programs.
#pragma once

#include <windows.h>

#include <string>

namespace pilora {

// Opens the file with its associated program, from the Windows folder; true on success.
bool openLocalFile(const std::string& fileNameUtf8);

// Opens the address in the user's browser, owned by `owner`.
void openHomepage(HWND owner, const std::string& urlUtf8);

}  // namespace pilora

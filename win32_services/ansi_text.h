// The Windows "A" functions take text in the system's ANSI code page (Shift-JIS on a
// Japanese system); the game holds its texts in UTF-8.
#pragma once

#include <string>

namespace pilora {

// `utf8` in the ANSI code page; characters it lacks become the code page's default character.
std::string utf8ToAnsi(const std::string& utf8);

}  // namespace pilora

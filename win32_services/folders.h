// The program's folder and the paths made from it, as Windows writes them.
// Plain C++ on UTF-16 texts, so the rules are tested without Windows.
#pragma once

#include <string>

namespace pilora {

// The folder of a program file's full path (as GetModuleFileNameW gives it),
// ending in exactly one backslash: "C:\Games\pilora.exe" gives "C:\Games\",
// "C:\pilora.exe" gives "C:\". Empty when the path names no folder.
std::u16string folderOfProgram(const std::u16string& programPath);

// The folder with one backslash at its end; a drive root such as "C:\"
// already has it and gets no second one.
std::u16string withBackslash(const std::u16string& folder);

// A file name in a folder: the folder with its one backslash, then the name.
std::u16string pathIn(const std::u16string& folder, const std::u16string& name);

}  // namespace pilora

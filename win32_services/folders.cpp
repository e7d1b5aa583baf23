/*
 * Cuts a program's path down to its folder and joins names to folders, with withBackslash()
 * settling the closing separator for both.
 */
#include "win32_services/folders.h"

namespace pilora {
namespace {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

std::u16string folderOfProgram(const std::u16string& programPath) {
    std::size_t end = programPath.size();
    while (end > 0 && !isSeparator(programPath[end - 1])) --end;
    if (end == 0) return {};
    // Up to and with the last separator, written as Windows writes it.
    std::u16string folder = programPath.substr(0, end - 1);
    return withBackslash(folder);
}

std::u16string withBackslash(const std::u16string& folder) {
    // Staying empty lets pathIn() give the bare name instead of a path from the drive's root.
    if (folder.empty()) return {};
    if (isSeparator(folder.back())) {
        std::u16string out = folder;
        // Just the last separator changes: "C:/Games/" becomes "C:/Games\".
        out.back() = u'\\';
        return out;
    }
    return folder + u'\\';
}

std::u16string pathIn(const std::u16string& folder, const std::u16string& name) {
    return withBackslash(folder) + name;
}

}  // namespace pilora

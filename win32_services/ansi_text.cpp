/*
 * Converts UTF-8 to the ANSI code page by way of UTF-16, calling each Windows function twice,
 * first for the length and then for the text.
 */
#include "win32_services/ansi_text.h"

#include <windows.h>

#include <climits>

namespace pilora {

std::string utf8ToAnsi(const std::string& utf8) {
    // Windows takes the length as an int and treats zero as an error.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int utf8Length = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, nullptr, 0);
    if (wideLength <= 0) return {};
    // With explicit lengths no closing zero is counted.
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, wide.data(), wideLength);
    const int ansiLength =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (ansiLength <= 0) return {};
    std::string ansi(static_cast<std::size_t>(ansiLength), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, ansi.data(), ansiLength, nullptr,
                        nullptr);
    return ansi;
}

}  // namespace pilora

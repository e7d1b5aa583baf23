// Windows' wide characters are UTF-16 units: the plain code's texts pass as they are.
#pragma once

#include <string>

namespace pilora {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t is a UTF-16 unit");

inline std::wstring wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

inline std::u16string fromWide(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace pilora

// The game keeps its texts in UTF-8; Windows' wide-character calls take
// UTF-16. Plain C++, so the conversion is tested without Windows.
#pragma once

#include <string>
#include <string_view>

namespace pilora {

// `utf8` in UTF-16. A byte that starts no valid sequence, a sequence cut
// short, an overlong form, a surrogate or a value past U+10FFFF each become
// U+FFFD: a damaged text still reaches Windows, and nothing after it is lost.
std::u16string utf8ToUtf16(std::string_view utf8);

// `utf16` in UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace pilora

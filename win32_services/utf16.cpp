/*
 * Converts between UTF-8 and UTF-16 one code point at a time: each direction decodes and checks a
 * character, then hands it to the appender for the other form. The appenders check nothing, so the
 * decoding loops must replace surrogates and values out of range first.
 */
#include "win32_services/utf16.h"

namespace pilora {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
    // 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and a four-byte form yields two.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;  // below this the form is overlong
        // The gaps in the lead ranges are deliberate: 0xC0 and 0xC1 could only begin overlong
        // forms, and 0xF5 upwards only values past U+10FFFF.
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The longest valid start stands for one replacement; the byte that
        // broke it starts the next character.
        std::size_t taken = 1;
        while (taken < static_cast<std::size_t>(length) && i + taken < utf8.size() &&
               isContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        // `taken` is at least 1, so the loop moves on even after a broken sequence. E2 82 41 takes
        // two bytes for one replacement, then reads 41 as "A".
        i += taken;
        // The bit pattern alone is not enough: E0 80 80 is complete but gives 0, below its least
        // value of 0x800.
        if (taken != static_cast<std::size_t>(length) || c < least || c > 0x10FFFF ||
            (c >= 0xD800 && c < 0xE000)) {
            out.push_back(kReplacement);
            continue;
        }
        appendUtf16(out, c);
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a starting size; a single unit can need three bytes, and the string then grows.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] < 0xE000) {
            // Undoes the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600. The extra step of `i` keeps the low half from being read again as unpaired.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace pilora

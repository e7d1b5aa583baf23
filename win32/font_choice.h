// Which installed face draws each of the board's fonts on Windows. The board
// was designed with Japanese Windows fonts; a Windows without them has
// others of its own, and a player may have the Linux game's faces. A face
// that lists itself for Japanese may still lack the digits or the arrows (a
// fallback face, say): it would show the score as an empty box, so a face is
// taken only where it can write every text of the board. Plain C++, so the
// order is tested without Windows; the system answers which glyphs a face has.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/design.h"

namespace pilora {

// A family the system lists for the Japanese character set.
struct InstalledFont {
    std::u16string name;
    bool proportional = true;
};

// A face that may draw a kind of the design's fonts on Windows, as Windows names it.
struct FontFamily {
    std::string_view name;  // UTF-8
    bool designed = false;  // the face the board was designed with
};
// The kind's faces, best first: the designed face by its Japanese and its
// English name, then the gothics of every Japanese-capable Windows, then the
// Linux game's faces where a player installed them.
std::span<const FontFamily> windowsFaces(FontKind kind);

struct FontFace {
    std::u16string name;
    bool designed = false;  // the face the board was designed with
};

// Whether the face of this name has a glyph for every one of `characters`.
using WritesAll = std::function<bool(const std::u16string& face, const std::u16string& characters)>;

// The characters a face must have to write `text` (UTF-8): each once, in
// UTF-16, without the line breaks and other controls no face draws.
std::u16string charactersOf(std::string_view text);

// The first face that is listed and can write `characters`, looking in this
// order: the kind's faces for Windows (windowsFaces), then any proportional
// face listed. Faces made for vertical writing ("@...") never count. Where
// no listed face can write them all, the first the same order finds at all;
// with nothing listed, the kind's designed name: the system then picks.
FontFace chooseFontFace(FontKind kind, const std::vector<InstalledFont>& installed,
                        const std::u16string& characters, const WritesAll& writes);

// The weight to ask for (400 normal, 700 bold, 900 black). The designed heavy
// gothic is heavy by itself; a stand-in face must be asked for its heaviest.
int fontWeight(const FontStyle& style, const FontFace& face);

}  // namespace pilora

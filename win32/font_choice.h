// Which installed face draws each of the board's fonts on Windows. The board
// was designed with Japanese Windows fonts; a Windows without them still has
// Meiryo or Yu Gothic, and failing those any face that can write Japanese.
// Plain C++, so the order is tested without Windows.
#pragma once

#include <string>
#include <vector>

#include "board/design.h"

namespace pilora {

// A family the system lists for the Japanese character set.
struct InstalledFont {
    std::u16string name;
    bool proportional = true;
};

struct FontFace {
    std::u16string name;
    bool designed = false;  // the face the board was designed with
};

// The first of: the kind's own face (by its Japanese or its English name),
// Meiryo, Yu Gothic, then the first proportional Japanese face listed, then
// the first listed at all. Faces made for vertical writing ("@...") never
// count. With nothing listed, the kind's own name: the system then picks.
FontFace chooseFontFace(FontKind kind, const std::vector<InstalledFont>& installed);

// The weight to ask for (400 normal, 700 bold, 900 black). The designed heavy
// gothic is heavy by itself; a stand-in face must be asked for its heaviest.
int fontWeight(const FontStyle& style, const FontFace& face);

}  // namespace pilora

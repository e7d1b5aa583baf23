// The faces the browser draws each kind of the design's fonts in, best first:
// the Linux game's faces, served with the page and cut to the game's glyphs
// (web/cut_fonts.py), then whatever the device has. Their Latin letters
// serve English as well. Plain C++: the font cut (tools/game_glyphs) reads it.
#pragma once

#include <array>
#include <string_view>

#include "board/design.h"

namespace pilora::web {

inline constexpr std::array<std::string_view, 2> kGothicFaces = {"IPAPGothic", "sans-serif"};
inline constexpr std::array<std::string_view, 2> kPopFaces = {"Reggae One", "sans-serif"};

// The heavy gothic is the plain one at its heaviest, as on the desktop.
inline constexpr const std::array<std::string_view, 2>& webFaces(FontKind kind) {
    return kind == FontKind::Pop ? kPopFaces : kGothicFaces;
}

}  // namespace pilora::web

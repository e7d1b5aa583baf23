// Where the tiles stand and which tiles hold which up. All in twips.
#pragma once

#include <array>

#include "game/game_state.h"
#include "game/geometry.h"

namespace pilora {

inline constexpr int kFallStep = 120;  // how far a falling tile drops at each tick
inline constexpr int kRowCount = 8;

struct Place {
    int left = 0;
    int top = 0;
};

struct Supports {
    int left = -1;
    int right = -1;
};

// Row 1 is the bottom row (8 tiles, 35 then 1..7), row 8 the apex (tile 0).
int rowOf(int index);
// The place of tile `index` before anything falls.
Place layoutPlace(int index);
// The two tiles that tile `index` rests on; {-1, -1} for the bottom row and
// for indexes outside 0..35.
Supports supportsOf(int index);
// The order in which the fall tick visits the tiles that can fall: 8..34, then 0.
const std::array<int, 28>& fallOrder();

}  // namespace pilora

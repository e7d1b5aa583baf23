// Where the keyboard's cursor goes over the pyramid. It stands on a tile and
// moves by the pyramid's rows, as the tiles were laid out, passing over the
// tiles that are gone; a falling tile keeps its place in its row.
#pragma once

#include <optional>

#include "game/game_state.h"

namespace pilora {

enum class CursorMove { Left, Right, Up, Down };

// The tile the cursor reaches from tile `from` by one move: Left and Right
// along its row to the next standing tile that way, Up and Down to the
// nearest row that way with a standing tile, onto the tile nearest in x.
// `from` where there is none that way.
int movedCursor(const GameState& s, int from, CursorMove move);

// The standing tile nearest to where tile `from` was laid out (`from`
// itself while it stands), or none when every tile is gone.
std::optional<int> nearestStanding(const GameState& s, int from);

// The falling tile a click could take now: one that has lost both its
// supports, has not reached the floor, and answers clicks; none otherwise.
std::optional<int> fallingTile(const GameState& s, int floor);

}  // namespace pilora

// Playing a game to its end from a test, without letting time pass.
#pragma once

#include "game/game_state.h"

namespace pilora::testing {

// The tile a player takes next: a standing tile of the target's face, or
// else any standing tile (from 34 points on, a miss makes it the target).
inline int nextTake(const GameState& s) {
    for (int i = 0; i < kTileCount; ++i)
        if (s.tiles[i].visible && s.tiles[i].face == s.target.face) return i;
    for (int i = 0; i < kTileCount; ++i)
        if (s.tiles[i].visible) return i;
    return -1;
}

// Clicks until every tile is taken. `state` is the live state that `click`
// changes; with no tile falling, the pile never loses a tile on its own.
template <class Click>
void winByClicks(const GameState& state, Click&& click) {
    for (int guard = 0; guard < 200 && state.score < kTileCount; ++guard) click(nextTake(state));
}

}  // namespace pilora::testing

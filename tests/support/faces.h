// Boards with the faces a test wants.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/rules.h"
#include "tests/support/scripted_random.h"

namespace pilora::testing {

inline std::vector<int> sameFace(int face) { return std::vector<int>(kTileCount, face); }

// Tile i shows faces[i]; every other tile face 0.
inline std::vector<int> facesWith(std::initializer_list<std::pair<int, int>> changes) {
    std::vector<int> faces = sameFace(0);
    for (auto [tile, face] : changes) faces[tile] = face;
    return faces;
}

// A dealt game whose tile i shows faces[i], and face 0 past the end of
// `faces`; the target is the apex's face.
inline GameState dealtWith(const std::vector<int>& faces) {
    GameState s = newGameState();
    ScriptedRandom r({}, ScriptedRandom::slot(0));
    r.queueDeal(faces);
    deal(s, r);
    return s;
}

}  // namespace pilora::testing

// The two ticks of the win banner: it blinks and slides down the window,
// again and again, with the next face on every pass.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "game/geometry.h"

namespace pilora {

inline constexpr int kScrollStep = 50;  // twips the banner slides at each tick

void blinkTick(GameState&);
// `bannerPasses` counts the banner's passes over a whole run, across games: it
// picks the face of the next pass. After 2147483647 it goes on at 0.
void scrollTick(GameState&, int floor, std::int32_t& bannerPasses);

}  // namespace pilora

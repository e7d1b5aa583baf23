// The two ticks of the win banner: it blinks and slides down the window,
// again and again, with the next face on every pass.
#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace pilora {

inline constexpr int kScrollStep = 50;
inline constexpr int kBannerHeight = 1815;

void blinkTick(GameState&);
// After 2147483647 nBanner goes on at 0 instead of overflowing.
void scrollTick(GameState&, int floor, std::int32_t& nBanner);

}  // namespace pilora

#include "game/win_animation.h"

#include <limits>

namespace pilora {

void blinkTick(GameState& s) {
    s.banner.colour = (s.banner.colour == kBannerPink) ? kBannerCyan : kBannerPink;
}

void scrollTick(GameState& s, int floor, std::int32_t& bannerPasses) {
    if (s.banner.top < floor) {
        s.banner.top += kScrollStep;
        s.bannerFace.top += kScrollStep;
        return;
    }
    // Wrap both just above the top edge; the banner's height is used for both.
    s.banner.top = 0 - kBannerHeight;
    s.bannerFace.top = 0 - kBannerHeight;
    s.bannerFace.picture = facePicture(((bannerPasses % kFaceCount) + kFaceCount) % kFaceCount);
    bannerPasses =
        (bannerPasses == std::numeric_limits<std::int32_t>::max()) ? 0 : bannerPasses + 1;
}

}  // namespace pilora

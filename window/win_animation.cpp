#include "window/win_animation.h"

#include <limits>

namespace pilora {

void blinkTick(GameState& s) {
    s.Label5.BackColor = (s.Label5.BackColor == kBannerPink) ? kBannerCyan : kBannerPink;
}

void scrollTick(GameState& s, int floor, std::int32_t& nBanner) {
    if (s.Label5.Top < floor) {
        s.Label5.Top += kScrollStep;
        s.Image2.Top += kScrollStep;
        return;
    }
    // Wrap both just above the top edge; the banner's height is used for both.
    s.Label5.Top = 0 - kBannerHeight;
    s.Image2.Top = 0 - kBannerHeight;
    s.Image2.Picture = facePicture(((nBanner % kFaceCount) + kFaceCount) % kFaceCount);
    nBanner = (nBanner == std::numeric_limits<std::int32_t>::max()) ? 0 : nBanner + 1;
}

}  // namespace pilora

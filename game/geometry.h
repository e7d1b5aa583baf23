// The board's one geometry table. Every place and size of the board is kept in
// twips, 1/1440 inch; the screen works in pixels of 15 twips (96 dpi).
#pragma once

namespace pilora {

inline constexpr int kTwipsPerPixel = 15;

// The window's client area; its height is also the floor tiles land on.
inline constexpr int kClientWidth = 11565;
inline constexpr int kClientHeight = 10140;

inline constexpr int kTileWidth = 975;
inline constexpr int kTileHeight = 1095;

// The win banner keeps this height whatever its text.
inline constexpr int kBannerHeight = 1815;

// Twips to pixels, rounding half away from zero, so that a banner above the top
// edge maps like one below it.
constexpr int toPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline constexpr int kClientWidthPixels = toPixels(kClientWidth);
inline constexpr int kClientHeightPixels = toPixels(kClientHeight);

}  // namespace pilora

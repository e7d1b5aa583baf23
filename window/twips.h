// Every place of the board is kept in twips; the screen works in pixels.
#pragma once

#include <QRect>

#include "game/layout.h"

namespace pilora {

constexpr int toPixels(int twips) {
    // Round half away from zero, so a banner above the top edge maps like one below.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline QRect toPixels(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

}  // namespace pilora

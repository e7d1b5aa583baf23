// The board's boxes in twips, as Qt's rectangles in pixels.
#pragma once

#include <QRect>

#include "game/geometry.h"

namespace pilora {

inline QRect toPixels(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

}  // namespace pilora

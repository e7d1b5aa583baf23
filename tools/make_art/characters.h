#pragma once

#include <QColor>

#include "paint_kit.h"

namespace art {

// Each character is drawn in a design space of 320 x 410 units, the card's
// own size; the sketch's map takes care of the on-screen stretch.
inline constexpr qreal kDesignWidth = 320;
inline constexpr qreal kDesignHeight = 410;

// The card colour behind face `face`.
QColor cardColour(int face);
// Draws face `face`'s character.
void drawCharacter(int face, Sketch& s);

}  // namespace art

#pragma once

#include <QImage>
#include <QSize>

// The game's pictures, each drawn from vector shapes at the size asked for.
namespace art {

inline constexpr int kFaceCount = 7;

// Pale patterned backdrop of the window.
QImage drawBackground(QSize size);
// Face `face` (0 to 6) on its coloured card.
QImage drawFace(int face, QSize size);
// A tile that has crashed on the floor.
QImage drawFallen(QSize size);

// How the icon is coloured: full colour, or the sixteen standard colours only
// (for the 4-bit images, where anything else would be dithered into mush).
enum class IconStyle { Full, SixteenColours };
// The program icon: three tiles stacked as a pyramid, a face on the top one.
QImage drawIcon(int pixels, IconStyle style = IconStyle::Full);

}  // namespace art

#pragma once

#include <QRgb>
#include <vector>

// Colour tables for the icon's 4-bit and 8-bit images.
namespace ico {

using Palette = std::vector<QRgb>;

// The sixteen standard colours every display has had since VGA.
const Palette& standardSixteen();

// Up to `maxColours` colours that represent `pixels` well (median cut:
// the busiest box of colours is split at its median until there are enough).
// Deterministic: the order of `pixels` does not matter.
Palette medianCut(const std::vector<QRgb>& pixels, int maxColours);

// Index of the entry of `palette` that looks closest to `colour`.
int nearest(const Palette& palette, QRgb colour);

}  // namespace ico

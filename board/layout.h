// The board's two layouts: the design's, for a window wider than tall, and
// one for a window taller than wide (a phone held upright), where the
// pyramid spans the whole width and the other items stand above and below
// it. Each lays the board out on a canvas of its own, in pixels of the
// design; BoardScale fits that canvas to the window. The rules never see a
// layout: they keep the design's twips, and the tall layout moves the
// pyramid's whole region (tiles, falls, lament, banner) as one.
#pragma once

#include <array>

#include "board/design.h"
#include "board/rect.h"

namespace pilora {

enum class Layout {
    Wide,  // the design's own
    Tall,  // a window taller than wide
};

// The layout for a window of `size`: the tall one only where it is taller than wide.
constexpr Layout layoutFor(Size size) {
    return size.height > size.width ? Layout::Tall : Layout::Wide;
}

// The layout's canvas, in pixels of the design.
Size canvasSize(Layout layout);

// How far the pyramid's region, as the game's twips place it, moves on the
// layout's canvas (in pixels of the design): nothing in the design's own.
Point pyramidOffset(Layout layout);
// A box of the pyramid's region (a tile, the banner, the face with it) on the layout's canvas.
constexpr Rect onCanvas(const Rect& designBox, Point offset) {
    return designBox.translated(offset.x, offset.y);
}

// Each item's box on the layout's canvas; every other part of its look is the design's.
const LabelDesign& labelDesign(Item item, Layout layout);
const std::array<ButtonDesign, 3>& buttonDesigns(Layout layout);
const ButtonDesign& buttonDesign(Button button, Layout layout);
Rect targetBox(Layout layout);
Rect bannerFaceBox(int top, Layout layout);
Rect backgroundBox(Layout layout);

}  // namespace pilora

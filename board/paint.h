// The board's one painting routine, for every front end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/canvas.h"
#include "board/rect.h"
#include "board/scale.h"
#include "board/scene.h"
#include "board/text.h"

namespace pilora {

// Paints the part `dirty` of a window (in its units) that shows `scene` at
// `scale`: the margin around the board and the background wherever nothing
// opaque lies over it, then every item in the scene's order, the last on top.
// `pixelRatio`: the screen's pixels to a unit of the window, which decides
// the file each picture is drawn from.
void paintBoard(Canvas& canvas, const Scene& scene, const BoardScale& scale, const Rect& dirty,
                double pixelRatio = 1.0);

// An opaque item that only slid, by whole pixels of the window, between two
// scenes, with nothing drawn over it in either: what a front end may move
// instead of painting it again. The pixels inside `area` (in the window's
// units) move by `by` and stay inside it; the strip they leave is painted
// again. The same pixels as a repaint of `area` would give.
struct Shift {
    Rect area;
    Point by;
    friend constexpr bool operator==(const Shift&, const Shift&) = default;
};
struct SlidItem {
    std::size_t before = 0;  // its place in each scene
    std::size_t after = 0;
    Shift shift;
};
std::vector<SlidItem> slidItems(const Scene& before, const Scene& after, const BoardScale& scale);

// The same areas as few: two become the box round both where that box is no
// more than a quarter larger than the two together (a box and where it moved
// to; the banner and its face beside it, a little higher). A toolkit pays
// for each area it repaints more than for a few more pixels.
std::vector<Rect> mergeAreas(std::vector<Rect> areas);

// How a button looks at the moment it is painted.
struct ButtonLook {
    bool focused = false;  // Return presses it
    bool pressed = false;  // held down under the pointer or a key
    friend constexpr bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// Paints a button that wears colours of its own over `box` (in the window's
// units) at `scale`: its face, a raised edge (sunk while pressed) in the
// focus ring's colour while it has the focus, and its text centred, one unit
// down and right while pressed. The same on every platform.
// `text`: the button's text (UTF-8), and `line` as its font measures it, at
// the design's size.
void paintColouredButton(Canvas& canvas, const std::string& text, const LineMetrics& line,
                         const ButtonDesign& design, const Rect& box, double scale,
                         ButtonLook look);
// A colour darkened as a raised edge's shadow side is.
Rgb shadowOf(Rgb colour);

// `from` without `hole`, as rectangles that do not overlap.
std::vector<Rect> subtract(const std::vector<Rect>& from, const Rect& hole);

}  // namespace pilora

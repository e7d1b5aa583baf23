// The board's one painting routine, for every front end.
#pragma once

#include <vector>

#include "board/canvas.h"
#include "board/rect.h"
#include "board/scale.h"
#include "board/scene.h"

namespace pilora {

// Paints the part `dirty` of a window (in its units) that shows `scene` at
// `scale`: the margin around the board and the background wherever nothing
// opaque lies over it, then every item in the scene's order, the last on top.
void paintBoard(Canvas& canvas, const Scene& scene, const BoardScale& scale, const Rect& dirty);

// `from` without `hole`, as rectangles that do not overlap.
std::vector<Rect> subtract(const std::vector<Rect>& from, const Rect& hole);

}  // namespace pilora

// The board as a list of things to draw, in drawing order, made from the
// game's state. Painting, hit-testing and repainting only what changed all
// read this one list, so they cannot disagree.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/design.h"
#include "board/rect.h"
#include "board/scale.h"
#include "board/text.h"
#include "game/game_state.h"

namespace pilora {

struct SceneItem {
    Item kind = Item::Tile;
    int tile = -1;   // the tile's index, for tiles
    Rect box;        // what a click hits, in pixels of the layout's canvas
    Rect paintArea;  // what drawing it may touch
    PictureRef picture = PictureRef::None;
    std::string text;         // UTF-8, for labels
    std::optional<Rgb> back;  // only the opaque banner has one
    // The label's lines, kept by the typesetter; the same for the same text.
    const PlacedText* placed = nullptr;

    bool showsPicture() const {
        return kind == Item::Tile || kind == Item::Target || kind == Item::BannerFace;
    }
    bool sameThing(const SceneItem& other) const {
        return kind == other.kind && tile == other.tile;
    }
    // Looks the same: the typesetter's lines follow from the text.
    friend bool operator==(const SceneItem& a, const SceneItem& b) {
        return a.kind == b.kind && a.tile == b.tile && a.box == b.box &&
               a.paintArea == b.paintArea && a.picture == b.picture && a.text == b.text &&
               a.back == b.back;
    }
};

// Only what is visible, the first item drawn first (so the last is on top).
using Scene = std::vector<SceneItem>;

// `cursor`: the tile the keyboard's cursor shows on, if it shows. Every box
// is on the canvas of `layout`; the texts are in the typesetter's language.
Scene buildScene(const GameState& s, Typesetter& typesetter, std::optional<int> cursor = {},
                 Layout layout = Layout::Wide);

// The topmost item whose box holds the point, if any. The cursor takes no
// click: the tile under it does.
const SceneItem* itemAt(const Scene& scene, Point point);

// The tile nearest to a point that lies on it or in the gap beside it, no
// further from it than half a gap across and half a gap down, among the tiles
// `wanted` accepts (by index); the topmost of two as near. A fingertip's
// target: the tile's whole cell of the pyramid.
const SceneItem* tileNear(const Scene& scene, Point point,
                          const std::function<bool(int tile)>& wanted);

// Where `after` looks different from `before`: the areas to paint again.
std::vector<Rect> changedAreas(const Scene& before, const Scene& after);

// A picture file drawn over a box of `size` units of the window.
struct PictureDrawn {
    PictureFile file;
    Size size;
};
// The pictures a new game's first frame shows, the background first, at the
// sizes it shows them in a window that shows the board at `scale`, on a
// screen of `pixelRatio` pixels to a unit.
std::vector<PictureDrawn> firstFramePictures(const BoardScale& scale, double pixelRatio = 1.0);

}  // namespace pilora

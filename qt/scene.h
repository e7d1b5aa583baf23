// The board as a list of things to draw, in drawing order, made from the
// game's state. Painting, hit-testing and repainting only what changed all
// read this one list, so they cannot disagree.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>
#include <vector>

#include "game/game_state.h"
#include "qt/look.h"
#include "qt/pictures.h"

namespace pilora {

struct SceneItem {
    Item item = Item::Tile;
    int tile = -1;    // the tile's index, for tiles
    QRect box;        // the control's box: what a click hits
    QRect paintArea;  // what drawing it may touch
    PictureRef picture = PictureRef::None;
    QString text;
    QColor back;  // valid only for the opaque banner

    friend bool operator==(const SceneItem&, const SceneItem&) = default;
};

// Only what is visible, the first item drawn first (so the last is on top).
using Scene = std::vector<SceneItem>;

Scene buildScene(const GameState& s, const Look& look);

// The pictures a new game's first frame shows, at the sizes it shows them.
std::vector<PictureSize> firstFramePictures();

// The topmost item whose box holds the point, if any.
std::optional<SceneItem> itemAt(const Scene& scene, QPoint point);

// Where `after` looks different from `before`.
QRegion changedRegion(const Scene& before, const Scene& after);

}  // namespace pilora

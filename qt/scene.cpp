/*
 * Turns the game's state into the ordered list of what is visible, and answers questions about
 * that list. buildScene() adds items from the bottom up, itemAt() searches them from the top down,
 * and changedRegion() compares two lists to find what must be repainted. An invisible item is left
 * out altogether, so it can neither be drawn nor be hit.
 */
#include "qt/scene.h"

#include "qt/twips.h"

namespace pilora {
namespace {

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The target's box.
const QRect kImage1Box = toPixels(1080, 2160, 1395, 1545);

void addTile(Scene& scene, const Tile& t) {
    if (!t.visible) return;
    const QRect box = toPixels(t.left, t.top, t.width, t.height);
    scene.push_back(SceneItem{Item::Tile, t.index, box, box, t.picture, {}, {}});
}

void addPicture(Scene& scene, Item item, bool visible, QRect box, PictureRef picture) {
    if (!visible) return;
    scene.push_back(SceneItem{item, -1, box, box, picture, {}, {}});
}

void addLabel(Scene& scene, const Look& look, Item item, bool visible, const QString& text,
              std::optional<int> top = {}, QColor back = {}) {
    if (!visible) return;
    Look::Placed placed = look.place(look.label(item), text);
    QRect& box = placed.box;
    QRect& area = placed.paintArea;
    // The paint area moves by the same distance as the box, so it has to go first, while the box
    // still has its old top: from 100 to 130, both move down 30.
    if (top) {
        area.translate(0, *top - box.top());
        box.moveTop(*top);
    }
    // The opaque banner paints its box and nothing past it.
    if (back.isValid()) area = box;
    scene.push_back(SceneItem{item, -1, box, area, PictureRef::None, text, back});
}

}  // namespace

Scene buildScene(const GameState& s, const Look& look) {
    Scene scene;
    // One place for each tile and for each of the ten other items, so the list never has to grow.
    scene.reserve(kTileCount + 10);
    // Bottom of the pile first: tile 1 lies under 2, ..., 34 under 35, so a
    // falling tile passes over the tiles of lower index.
    for (int i = 1; i < kTileCount; ++i) addTile(scene, s.tiles[i]);
    addLabel(scene, look, Item::Instruction, s.instruction.visible, instructionText());
    addLabel(scene, look, Item::Prompt, s.prompt.visible, QString::fromStdString(s.prompt.text));
    addLabel(scene, look, Item::ScoreTitle, true, scoreTitleText());
    addLabel(scene, look, Item::Banner, s.banner.visible, bannerText(), toPixels(s.banner.top),
             toQColor(s.banner.colour));
    addPicture(scene, Item::Target, s.target.visible, kImage1Box, s.target.picture);
    // Tile 0 is added after the target, so it is drawn over it and wins a click where the two
    // overlap.
    addTile(scene, s.tiles[0]);
    addLabel(scene, look, Item::ApexHint, s.apexHint.visible, apexHintText());
    // The lament lies over the whole pyramid.
    addLabel(scene, look, Item::Lament, s.lament.visible, QString::fromStdString(s.lament.text));
    addPicture(scene, Item::BannerFace, s.bannerFace.visible,
               toPixels(1275, s.bannerFace.top, 1545, 1815), s.bannerFace.picture);
    addLabel(scene, look, Item::Score, true, QString::number(s.score));
    addLabel(scene, look, Item::ReadmeLink, true, readmeLinkText());
    return scene;
}

// Each face is listed twice, once at a tile's size and once at the target's.
std::vector<PictureSize> firstFramePictures() {
    // Any face may be dealt to any tile, and any may be the first target.
    const QSize tile(toPixels(kTileWidth), toPixels(kTileHeight));
    std::vector<PictureSize> pictures;
    for (int face = 0; face < kFaceCount; ++face) pictures.emplace_back(facePicture(face), tile);
    for (int face = 0; face < kFaceCount; ++face)
        pictures.emplace_back(facePicture(face), kImage1Box.size());
    return pictures;
}

std::optional<SceneItem> itemAt(const Scene& scene, QPoint point) {
    for (auto it = scene.rbegin(); it != scene.rend(); ++it)
        if (it->box.contains(point)) return *it;
    return std::nullopt;
}

QRegion changedRegion(const Scene& before, const Scene& after) {
    // All tiles share one Item value, so the index tells them apart; other items have -1 on both
    // sides.
    const auto sameThing = [](const SceneItem& a, const SceneItem& b) {
        return a.item == b.item && a.tile == b.tile;
    };
    QRegion region;
    for (const SceneItem& old : before) {
        const SceneItem* now = nullptr;
        for (const SceneItem& n : after)
            if (sameThing(old, n)) now = &n;
        if (!now) {
            region += old.paintArea;
        } else if (!(*now == old)) {
            // A tile that moved needs both places: the old one to uncover what lay beneath, the
            // new one to show it.
            region += old.paintArea;
            region += now->paintArea;
        }
    }
    for (const SceneItem& n : after) {
        bool existed = false;
        for (const SceneItem& old : before) existed = existed || sameThing(old, n);
        if (!existed) region += n.paintArea;
    }
    return region;
}

}  // namespace pilora

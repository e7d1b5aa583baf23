#include "board/scene.h"

#include "board/messages.h"
#include "game/layout.h"

namespace pilora {
namespace {

// A tile's box on the canvas: where the game's twips put it, moved with the pyramid.
Rect tileBox(const Tile& t, Point offset) {
    return onCanvas(pixelBox(t.left, t.top, t.width, t.height), offset);
}

void addTile(Scene& scene, const Tile& t, Point offset) {
    if (!t.visible) return;
    const Rect box = tileBox(t, offset);
    scene.push_back(SceneItem{Item::Tile, t.index, box, box, t.picture, {}, {}, nullptr});
}

void addPicture(Scene& scene, Item item, bool visible, Rect box, PictureRef picture) {
    if (!visible) return;
    scene.push_back(SceneItem{item, -1, box, box, picture, {}, {}, nullptr});
}

void addLabel(Scene& scene, Typesetter& typesetter, Layout layout, Item item, bool visible,
              std::string text, std::optional<int> top = {}, std::optional<Rgb> back = {}) {
    if (!visible) return;
    const PlacedText& placed = typesetter.place(item, text, layout);
    Rect box = placed.box;
    Rect area = placed.paintArea;
    if (top) {
        area = area.translated(0, *top - box.y);
        box.y = *top;
    }
    // The opaque banner paints its box and nothing past it.
    if (back) area = box;
    scene.push_back(
        SceneItem{item, -1, box, area, PictureRef::None, std::move(text), back, &placed});
}

}  // namespace

void addCursor(Scene& scene, const GameState& s, std::optional<int> cursor, Point offset) {
    if (!cursor || *cursor < 0 || *cursor >= kTileCount) return;
    const Tile& t = s.tiles[*cursor];
    if (!t.visible) return;
    const Rect box = tileBox(t, offset);
    const int reach = kCursorBands.front().outer;
    scene.push_back(SceneItem{Item::Cursor,
                              t.index,
                              box,
                              box.grown(reach, reach, reach, reach),
                              PictureRef::None,
                              {},
                              {},
                              nullptr});
}

Scene buildScene(const GameState& s, Typesetter& typesetter, std::optional<int> cursor,
                 Layout layout) {
    const Point offset = pyramidOffset(layout);
    // The board's texts in the typesetter's language; the rules' own are Japanese.
    const Language language = typesetter.language();
    const auto fixed = [language](Item label) { return std::string(fixedTextOf(label, language)); };
    const auto shown = [language](const std::string& rules) {
        return std::string(translated(language, rules));
    };
    Scene scene;
    scene.reserve(kTileCount + 10);
    // Bottom of the pile first: tile 1 lies under 2, ..., 34 under 35, so a
    // falling tile passes over the tiles of lower index.
    for (int i = 1; i < kTileCount; ++i) addTile(scene, s.tiles[i], offset);
    addLabel(scene, typesetter, layout, Item::Instruction, s.instruction.visible,
             fixed(Item::Instruction));
    addLabel(scene, typesetter, layout, Item::Prompt, s.prompt.visible, shown(s.prompt.text));
    addLabel(scene, typesetter, layout, Item::ScoreTitle, true, fixed(Item::ScoreTitle));
    // The banner slides down the pyramid's region, wherever the layout puts it.
    addLabel(scene, typesetter, layout, Item::Banner, s.banner.visible, fixed(Item::Banner),
             toPixels(s.banner.top) + offset.y, s.banner.colour);
    addPicture(scene, Item::Target, s.target.visible, targetBox(layout), s.target.picture);
    addTile(scene, s.tiles[0], offset);
    addLabel(scene, typesetter, layout, Item::ApexHint, s.apexHint.visible, fixed(Item::ApexHint));
    // The lament lies over the whole pyramid.
    addLabel(scene, typesetter, layout, Item::Lament, s.lament.visible, shown(s.lament.text));
    addPicture(scene, Item::BannerFace, s.bannerFace.visible,
               bannerFaceBox(s.bannerFace.top, layout), s.bannerFace.picture);
    addLabel(scene, typesetter, layout, Item::Score, true, std::to_string(s.score));
    addLabel(scene, typesetter, layout, Item::ReadmeLink, true, fixed(Item::ReadmeLink));
    // Over everything: it says where a key acts.
    addCursor(scene, s, cursor, offset);
    return scene;
}

const SceneItem* itemAt(const Scene& scene, Point point) {
    for (auto it = scene.rbegin(); it != scene.rend(); ++it)
        if (it->kind != Item::Cursor && it->box.contains(point)) return &*it;
    return nullptr;
}

namespace {

// The gaps between the pyramid's tiles, as the game lays them out: across
// between neighbours in a row, down between rows; in pixels of the design.
struct Gaps {
    double across = 0;
    double down = 0;
};
Gaps tileGaps() {
    // The bottom row runs 35, 1, 2, ...; tile 8 stands on 35 and 1.
    const Place first = layoutPlace(35);
    const Place next = layoutPlace(1);
    const Place above = layoutPlace(8);
    return {static_cast<double>(next.left - first.left - kTileWidth) / kTwipsPerPixel,
            static_cast<double>(first.top - above.top - kTileHeight) / kTwipsPerPixel};
}

// How far outside a box's edges the middle of a pixel lies, along one axis.
double beyond(int at, int start, int end) {
    const double middle = at + 0.5;
    if (middle < start) return start - middle;
    if (middle > end) return middle - end;
    return 0;
}

}  // namespace

const SceneItem* tileNear(const Scene& scene, Point point,
                          const std::function<bool(int tile)>& wanted) {
    static const Gaps gaps = tileGaps();
    const SceneItem* nearest = nullptr;
    double best = 0;
    // Topmost first, so that of two as near the one drawn over the other wins.
    for (auto it = scene.rbegin(); it != scene.rend(); ++it) {
        if (it->kind != Item::Tile || !wanted(it->tile)) continue;
        const double across = beyond(point.x, it->box.left(), it->box.right());
        const double down = beyond(point.y, it->box.top(), it->box.bottom());
        if (across > gaps.across / 2 || down > gaps.down / 2) continue;
        const double distance = across * across + down * down;
        if (!nearest || distance < best) {
            nearest = &*it;
            best = distance;
        }
    }
    return nearest;
}

namespace {

// The item of `scene` that is `item`, looked for first where it stood: from
// one step to the next most items keep their places in the list.
const SceneItem* sameIn(const Scene& scene, const SceneItem& item, std::size_t near) {
    if (near < scene.size() && scene[near].sameThing(item)) return &scene[near];
    for (const SceneItem& n : scene)
        if (n.sameThing(item)) return &n;
    return nullptr;
}

}  // namespace

std::vector<Rect> changedAreas(const Scene& before, const Scene& after) {
    std::vector<Rect> areas;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const SceneItem& old = before[i];
        const SceneItem* now = sameIn(after, old, i);
        if (!now) {
            areas.push_back(old.paintArea);
        } else if (!(*now == old)) {
            areas.push_back(old.paintArea);
            areas.push_back(now->paintArea);
        }
    }
    for (std::size_t i = 0; i < after.size(); ++i)
        if (!sameIn(before, after[i], i)) areas.push_back(after[i].paintArea);
    return areas;
}

std::vector<PictureDrawn> firstFramePictures(const BoardScale& scale, double pixelRatio) {
    const Size background = scale.toWindow(backgroundBox(scale.layout())).size();
    std::vector<PictureDrawn> pictures{
        {backgroundFile(devicePixels(background, pixelRatio)), background}};
    // Any face may be dealt to any tile. The target shows one face, whichever
    // the deal gives the apex: that one is decoded when drawn, not all seven.
    const Size tile = scale.toWindowSized(pixelBox(0, 0, kTileWidth, kTileHeight)).size();
    for (int face = 0; face < kFaceCount; ++face)
        pictures.push_back({pictureFile(facePicture(face), devicePixels(tile, pixelRatio)), tile});
    return pictures;
}

}  // namespace pilora

#include "board/paint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pilora {
namespace {

// Where a picture is drawn: one size for every picture of a box's size.
Rect pictureBox(const SceneItem& item, const BoardScale& scale) {
    return scale.toWindowSized(item.box);
}

// What the item covers whole, hiding the background; empty for see-through labels.
Rect coveredBy(const SceneItem& item, const BoardScale& scale) {
    if (item.showsPicture()) return pictureBox(item, scale);
    if (item.back) return scale.toWindow(item.box);  // the opaque banner
    return {};
}

void paintCursor(Canvas& canvas, const SceneItem& item, const BoardScale& scale) {
    for (const CursorBand& band : kCursorBands) {
        const int out = band.outer;
        const int in = band.inner;
        const Rect outer = scale.toWindow(item.box.grown(out, out, out, out));
        const Rect inner = scale.toWindow(item.box.grown(in, in, in, in));
        for (const Rect& piece : subtract({outer}, inner)) canvas.fill(piece, band.colour);
    }
}

// `shown`: the parts of the item's reach that nothing opaque above it hides.
void paintItem(Canvas& canvas, const SceneItem& item, const BoardScale& scale, double pixelRatio,
               const std::vector<Rect>& shown) {
    if (item.kind == Item::Cursor) {
        paintCursor(canvas, item, scale);
        return;
    }
    if (item.showsPicture()) {
        const Rect box = pictureBox(item, scale);
        const PictureFile file = pictureFile(item.picture, devicePixels(box.size(), pixelRatio));
        std::vector<Rect> parts;
        for (const Rect& part : shown)
            if (const Rect inside = part.intersected(box); !inside.isEmpty())
                parts.push_back(inside);
        if (parts.empty()) return;
        // Without its picture a tile still shows where it is, and which face it has.
        if (!canvas.drawPicture(file, box, parts))
            for (const Rect& part : parts) canvas.fill(part, standInColour(item.picture));
        return;
    }
    const Rect box = scale.toWindow(item.box);
    const LabelDesign& design = labelDesign(item.kind, scale.layout());
    LabelPaint label;
    label.label = item.kind;
    label.text = &item.text;
    label.placed = item.placed;
    label.font = &design.font;
    label.colour = design.colour;
    label.back = item.back;
    label.box = box;
    // An opaque label keeps its text inside its box; a see-through one may
    // reach past it, into its paint area.
    label.area = item.back ? box : scale.covering(item.paintArea);
    // A see-through label paints only what shows of it: under the moving
    // banner, a strip. The banner keeps its whole box: its text is one picture.
    if (!item.back) {
        Rect reach;
        for (const Rect& part : shown) reach = reach.united(part.intersected(label.area));
        if (reach.isEmpty()) return;
        label.area = reach;
    }
    label.scale = scale.factor();
    canvas.drawLabel(label);
}

}  // namespace

std::vector<Rect> subtract(const std::vector<Rect>& from, const Rect& hole) {
    std::vector<Rect> out;
    for (const Rect& r : from) {
        const Rect cut = r.intersected(hole);
        if (cut.isEmpty()) {
            out.push_back(r);
            continue;
        }
        // Full-width bands above and below the hole, and the pieces beside it.
        const Rect pieces[] = {{r.x, r.y, r.width, cut.y - r.y},
                               {r.x, cut.bottom(), r.width, r.bottom() - cut.bottom()},
                               {r.x, cut.y, cut.x - r.x, cut.height},
                               {cut.right(), cut.y, r.right() - cut.right(), cut.height}};
        for (const Rect& piece : pieces)
            if (!piece.isEmpty()) out.push_back(piece);
    }
    return out;
}

void paintBoard(Canvas& canvas, const Scene& scene, const BoardScale& scale, const Rect& dirty,
                double pixelRatio) {
    if (dirty.isEmpty()) return;
    const Rect board = scale.boardArea();
    for (const Rect& margin : subtract({dirty}, board)) canvas.fill(margin, kWindowColour);

    // What each item hides, worked out once: the background and every item
    // below it ask.
    std::vector<Rect> covers(scene.size());
    for (std::size_t i = 0; i < scene.size(); ++i)
        if (const Rect c = coveredBy(scene[i], scale); c.intersects(dirty)) covers[i] = c;
    // The background shows only where no picture or opaque banner lies over
    // it: in the win animation that is a thin strip of each moving box.
    std::vector<Rect> bare{dirty.intersected(board)};
    for (const Rect& cover : covers)
        if (!cover.isEmpty()) bare = subtract(bare, cover);
    // The background keeps its proportions from the board's corner; past its
    // lower edge lies the window's colour.
    const Rect background = scale.toWindow(backgroundBox(scale.layout()));
    std::vector<Rect> pictured;
    std::vector<Rect> past;
    for (const Rect& part : bare) {
        const Rect inside = part.intersected(background);
        if (!inside.isEmpty()) pictured.push_back(inside);
        for (const Rect& rest : subtract({part}, background)) past.push_back(rest);
    }
    // Without its picture the board shows the window's colour there too.
    if (!pictured.empty() &&
        !canvas.drawPicture(backgroundFile(devicePixels(background.size(), pixelRatio)), background,
                            pictured))
        past.insert(past.end(), pictured.begin(), pictured.end());
    for (const Rect& rest : past) canvas.fill(rest, kWindowColour);

    // An item wholly under an opaque one drawn after it is not drawn: the
    // banner sliding over a label, a tile falling over another.
    for (std::size_t i = 0; i < scene.size(); ++i) {
        const Rect reach = scale.covering(scene[i].paintArea).intersected(dirty);
        if (reach.isEmpty()) continue;
        std::vector<Rect> shown{reach};
        for (std::size_t above = i + 1; above < scene.size() && !shown.empty(); ++above)
            if (covers[above].intersects(reach)) shown = subtract(shown, covers[above]);
        if (!shown.empty()) paintItem(canvas, scene[i], scale, pixelRatio, shown);
    }
}

std::vector<SlidItem> slidItems(const Scene& before, const Scene& after, const BoardScale& scale) {
    // What the item paints, if it covers all of it; else nothing.
    const auto opaqueArea = [&scale](const SceneItem& item) {
        const Rect covered = coveredBy(item, scale);
        return covered == scale.covering(item.paintArea) ? covered : Rect{};
    };
    const auto drawnOver = [&scale](const Scene& scene, std::size_t from, const Rect& area) {
        for (std::size_t i = from + 1; i < scene.size(); ++i)
            if (scale.covering(scene[i].paintArea).intersects(area)) return true;
        return false;
    };
    std::vector<SlidItem> slid;
    for (std::size_t a = 0; a < after.size(); ++a) {
        const SceneItem& now = after[a];
        std::size_t b = 0;
        while (b < before.size() && !before[b].sameThing(now)) ++b;
        if (b == before.size()) continue;
        const SceneItem& was = before[b];
        // Only where it stands differs: the same look, moved as a whole.
        const Point moved{now.box.x - was.box.x, now.box.y - was.box.y};
        if (moved == Point{} || now.box != was.box.translated(moved.x, moved.y) ||
            now.paintArea != was.paintArea.translated(moved.x, moved.y) ||
            now.picture != was.picture || now.back != was.back || now.placed != was.placed ||
            now.text != was.text)
            continue;
        const Rect from = opaqueArea(was);
        const Rect to = opaqueArea(now);
        // A jump (the banner back at the top) leaves nothing to move.
        if (from.isEmpty() || from.width != to.width || from.height != to.height ||
            !from.intersects(to))
            continue;
        const Rect area = from.united(to);
        if (drawnOver(before, b, area) || drawnOver(after, a, area)) continue;
        slid.push_back({b, a, {area, {to.x - from.x, to.y - from.y}}});
    }
    return slid;
}

std::vector<Rect> mergeAreas(std::vector<Rect> areas) {
    const auto size = [](const Rect& r) { return static_cast<long long>(r.width) * r.height; };
    std::erase_if(areas, [](const Rect& r) { return r.isEmpty(); });
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
                const Rect both = areas[i].united(areas[j]);
                if (4 * size(both) > 5 * (size(areas[i]) + size(areas[j]))) continue;
                areas[i] = both;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    return areas;
}

Rgb shadowOf(Rgb colour) {
    // Each channel at five eighths: the same hue, darker by 160 %.
    const auto dark = [](int c) { return static_cast<int>(std::lround(c * 100.0 / 160.0)); };
    return {dark(colour.r), dark(colour.g), dark(colour.b)};
}

void paintColouredButton(Canvas& canvas, const std::string& text, const LineMetrics& line,
                         const ButtonDesign& design, const Rect& box, double scale,
                         ButtonLook look) {
    if (!design.colours || box.isEmpty()) return;
    const ButtonColours& colours = *design.colours;
    canvas.fill(box, colours.face);
    // Raised: light above and on the left, dark below and on the right; sunk
    // while pressed. The focus colours the whole edge, so it shows on any face.
    const Rgb edge = look.focused ? colours.focusRing : colours.edge;
    const Rgb light = look.pressed ? shadowOf(edge) : edge;
    const Rgb dark = look.pressed ? edge : shadowOf(edge);
    const int width = std::max(1, static_cast<int>(std::lround(2 * scale)));
    for (int i = 0; i < width && 2 * i < std::min(box.width, box.height); ++i) {
        const Rect ring = box.grown(-i, -i, -i, -i);
        canvas.fill({ring.x, ring.y, ring.width, 1}, light);
        canvas.fill({ring.x, ring.y, 1, ring.height}, light);
        canvas.fill({ring.x, ring.bottom() - 1, ring.width, 1}, dark);
        canvas.fill({ring.right() - 1, ring.y, 1, ring.height}, dark);
    }

    // The text on one line, centred in the box as the font measures it.
    PlacedText placed;
    placed.lines.push_back({text, (box.width / scale - line.advance) / 2,
                            (box.height / scale - (line.ascent + line.descent)) / 2 + line.ascent});
    LabelPaint label;
    label.text = &text;
    label.placed = &placed;
    label.font = &design.font;
    label.colour = colours.text;
    label.box = look.pressed ? box.translated(1, 1) : box;
    label.area = box.grown(-width, -width, -width, -width);
    label.scale = scale;
    canvas.drawLabel(label);
}

}  // namespace pilora

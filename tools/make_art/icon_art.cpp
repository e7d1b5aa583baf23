/*
 * Draws the program icon at a given pixel size: two tiles side by side at the bottom and a third
 * overlapping them from above, with a face on it. drawIcon takes its colours from the style, snaps
 * the three rectangles to whole pixels and paints the top tile last so that it covers the others.
 * The face is then either the simple cat, for small or sixteen-colour icons, or the real character
 * scaled into the tile.
 */
#include <QLinearGradient>
#include <cmath>

#include "art.h"
#include "characters.h"
#include "paint_kit.h"

namespace art {
namespace {

// Face shown on the top tile, and the colours of the two tiles below it.
constexpr int kTopFace = 0;

struct Colours {
    QColor ink;
    QColor top, left, right;  // tile faces
    QColor head, eyes;        // the small cat drawn on tiny icons
};

Colours coloursFor(IconStyle style) {
    if (style == IconStyle::SixteenColours)
        return {Qt::black,           QColor(0, 0, 255),   QColor(255, 0, 0),
                QColor(0, 128, 128), QColor(255, 255, 0), Qt::black};
    return {kInk, cardColour(kTopFace), cardColour(5), cardColour(4), QColor(247, 168, 70), kInk};
}

// Tile rectangles in pixels, snapped so small icons stay crisp.
QRectF snapped(qreal px, qreal x0, qreal y0, qreal x1, qreal y1) {
    // Edges are rounded, not sizes, so nearly equal edges meet: at 16 px the left tile ends at
    // 7.68 and the right one starts at 8.32, and both become 8. At 48 px they become 23 and 25,
    // which leaves a gap.
    return QRectF(QPointF(std::round(x0 * px), std::round(y0 * px)),
                  QPointF(std::round(x1 * px), std::round(y1 * px)));
}

// The outline is not stroked: the whole tile is filled with ink and a smaller shape laid over it,
// which leaves a border as wide as line.
void drawTile(QPainter& p, const QRectF& r, const QColor& face, const Colours& c, IconStyle style,
              qreal line) {
    const qreal radius = std::max(1.0, r.width() * 0.16);
    QPainterPath outer;
    outer.addRoundedRect(r, radius, radius);
    p.fillPath(outer, c.ink);
    const QRectF inner = r.adjusted(line, line, -line, -line);
    QPainterPath in;
    // Taking line off the radius keeps the border about equally wide round the corners; the floor
    // of 0.5 keeps the radius positive on tiny tiles.
    in.addRoundedRect(inner, std::max(0.5, radius - line), std::max(0.5, radius - line));
    if (style == IconStyle::SixteenColours) {
        p.fillPath(in, face);
        return;
    }
    QLinearGradient g(inner.topLeft(), inner.bottomRight());
    g.setColorAt(0, mix(face, Qt::white, 0.3));
    g.setColorAt(1, face.darker(115));
    p.fillPath(in, g);
    if (inner.width() < 20) return;
    // Larger tiles get the cards' dot pattern and a light inner rim.
    p.save();
    // The eight dots of a row span more than the six steps that fit the tile, so the clip cuts off
    // the rest.
    p.setClipPath(in);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    const qreal step = inner.width() / 6;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            p.drawEllipse(QPointF(inner.left() + (col + (row % 2) * 0.5) * step,
                                  inner.top() + row * step * 0.9),
                          step * 0.15, step * 0.15);
    p.restore();
    const qreal inset = line * 0.8;
    QPainterPath rim;
    rim.addRoundedRect(inner.adjusted(inset, inset, -inset, -inset), radius * 0.6, radius * 0.6);
    p.strokePath(rim, QPen(QColor(255, 255, 255, 110), std::max(1.0, line * 0.35)));
}

// Tiny icons cannot hold the real drawing: a round head, two ears, two eyes.
void drawTinyCat(QPainter& p, const QRectF& tile, const Colours& c, qreal line) {
    const QRectF area = tile.adjusted(line, line, -line, -line);
    const qreal w = area.width(), h = area.height();
    const QPointF centre(area.center().x(), area.top() + h * 0.6);
    QPainterPath head;
    head.addEllipse(centre, w * 0.36, h * 0.3);
    QPainterPath ears = polygon({{centre.x() - w * 0.36, centre.y() - h * 0.05},
                                 {centre.x() - w * 0.3, area.top() + h * 0.1},
                                 {centre.x() - w * 0.05, centre.y() - h * 0.26}});
    // Only the left ear is laid out; the right one is its mirror image about the head's centre.
    ears = ears.united(mirrored(ears, centre.x()));
    const QPainterPath shape = head.united(ears);
    // Below 12 px an outline would take too much of the head. A 16 px icon has a top tile 10 px
    // wide, so 8 px inside its border, and goes without.
    const bool crisp = w < 12;
    // Stroked before the fill, which then covers the inner half of the line.
    if (!crisp) p.strokePath(shape, QPen(c.ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(shape, c.head);
    const qreal dot = std::max(1.0, w * 0.11);
    for (qreal dx : {-0.16, 0.16}) {
        const QPointF e(centre.x() + dx * w, centre.y() - h * 0.02);
        // The corner is rounded to a whole pixel and the eye is at least one pixel wide, so it
        // does not fade at small sizes.
        p.fillRect(QRectF(std::round(e.x() - dot / 2), std::round(e.y() - dot / 2), dot,
                          std::max(dot, h * 0.12)),
                   c.eyes);
    }
}

}  // namespace

QImage drawIcon(int px, IconStyle style) {
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Smoothing would blend edge pixels into colours outside the small set, so only the full style
    // uses it.
    p.setRenderHint(QPainter::Antialiasing, style == IconStyle::Full);
    const Colours c = coloursFor(style);
    // Outline width grows with the icon but never drops below a pixel: 1 at 16 px, 2 at 48, 11 at
    // 256.
    const qreal line = std::max(1.0, std::round(px / 24.0));

    const qreal s = px;
    const QRectF left = snapped(s, 0.0, 0.53, 0.48, 1.0);
    const QRectF right = snapped(s, 0.52, 0.53, 1.0, 1.0);
    const QRectF top = snapped(s, 0.2, 0.0, 0.8, 0.6);
    drawTile(p, left, c.left, c, style, line);
    drawTile(p, right, c.right, c, style, line);
    drawTile(p, top, c.top, c, style, line);

    if (px < 48 || style == IconStyle::SixteenColours) {
        drawTinyCat(p, top, c, line);
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    // Big icons get the real character, drawn at the tile's scale.
    const QRectF inner = top.adjusted(line, line, -line, -line);
    // Only the head is shown, so its part of the design space fills the tile.
    const qreal shownTop = 36, shownHeight = 348;
    // Design rows 36 to 384 fill the tile's inner height. At 256 px that height is 154 - 22 = 132,
    // so k is about 0.38.
    const qreal k = inner.height() / shownHeight;
    QTransform map;
    // Puts the middle of the design on the tile's centre line and design row 36 at its inner top
    // edge.
    map.translate(inner.center().x() - kDesignWidth / 2 * k, inner.top() - shownTop * k);
    map.scale(k, k);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(inner, inner.width() * 0.12, inner.width() * 0.12);
    // Set while the painter still works in icon pixels; after the next line the same numbers would
    // be read as design units.
    p.setClipPath(clip);
    p.setTransform(map);
    // The painter already carries the scaling, so the sketch adds none of its own.
    Sketch sketch(p, QTransform());
    drawCharacter(kTopFace, sketch);
    p.restore();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace art

/*
 * Maps shapes from design coordinates onto a QPainter, and builds the paths and blended colours
 * such shapes need. The Sketch methods send geometry through map_ before painting but hand pen
 * widths over unmapped. The free functions work on plain values and touch no painter, so their
 * paths can go to Sketch afterwards.
 */
#include "paint_kit.h"

#include <QPen>

namespace art {

void Sketch::fill(const QPainterPath& path, const QBrush& brush) {
    QBrush b(brush);
    // Gradient points are in design space like the path, so without the same mapping the shading
    // would no longer line up with the shape. The brush's own transform applies first, then map_.
    if (b.gradient()) b.setTransform(b.transform() * map_);
    p_.fillPath(map_.map(path), b);
}

void Sketch::fillInked(const QPainterPath& path, const QBrush& brush, qreal width,
                       const QColor& ink) {
    fill(path, brush);
    // The line is centred on the edge, so filling after it would cover its inner half.
    stroke(path, width, ink);
}

void Sketch::stroke(const QPainterPath& path, qreal width, const QColor& colour) {
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p_.strokePath(map_.map(path), pen);
}

void Sketch::silhouette(const QPainterPath& outline, qreal width, const QColor& ink) {
    const QPainterPath m = map_.map(outline.simplified());
    p_.fillPath(m, ink);
    // Half the pen falls outside the edge, so a width of 6 leaves 3 units of ink showing around
    // parts drawn on top.
    p_.strokePath(m, QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath circle(QPointF centre, qreal r) { return ellipse(centre, r, r); }

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        // A lineTo on an empty path would start from (0, 0) and add a stray corner there.
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

QPainterPath rotated(const QPainterPath& path, QPointF centre, qreal degrees) {
    QTransform t;
    // Qt applies the last call to the points first: centre to origin, turn, then back.
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

QPainterPath mirrored(const QPainterPath& path, qreal axis) {
    // Gives x' = 2 * axis - x, so with axis 50 a point at 30 lands on 70.
    QTransform t(-1, 0, 0, 1, 2 * axis, 0);
    return t.map(path);
}

QPainterPath roundedRect(const QRectF& rect, qreal rx, qreal ry) {
    QPainterPath path;
    path.addRoundedRect(rect, rx, ry, Qt::AbsoluteSize);
    return path;
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Keep t within 0 to 1, or a channel can leave 0 to 255 and make the QColor invalid.
    const auto lerp = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

}  // namespace art

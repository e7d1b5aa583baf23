#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <initializer_list>

// Shared drawing helpers for the cartoon pictures.
namespace art {

// The window colour; everything pale in the pictures leans towards it.
inline const QColor kCream{255, 255, 192};
// The one dark line colour (a warm near-black reads softer than pure black).
inline const QColor kInk{43, 32, 38};

// Draws shapes given in a design space onto a painter. The design space is
// mapped by `map` (for example a squeeze that undoes the stretch a picture gets
// on screen), so pens keep their width while the shapes change their proportions.
class Sketch {
public:
    Sketch(QPainter& painter, const QTransform& map) : p_(painter), map_(map) {}

    QPainter& painter() { return p_; }
    const QTransform& map() const { return map_; }
    QPainterPath mapped(const QPainterPath& path) const { return map_.map(path); }

    void fill(const QPainterPath& path, const QBrush& brush);
    void fill(const QPainterPath& path, const QColor& colour) { fill(path, QBrush(colour)); }
    // Fill, then a line of `width` (in painter units) along the edge.
    void fillInked(const QPainterPath& path, const QBrush& brush, qreal width,
                   const QColor& ink = kInk);
    void fillInked(const QPainterPath& path, const QColor& colour, qreal width,
                   const QColor& ink = kInk) {
        fillInked(path, QBrush(colour), width, ink);
    }
    void stroke(const QPainterPath& path, qreal width, const QColor& colour = kInk);
    // The heavy outline around a whole character: drawn first, under the parts.
    void silhouette(const QPainterPath& outline, qreal width, const QColor& ink = kInk);

private:
    QPainter& p_;
    QTransform map_;
};

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry);
QPainterPath circle(QPointF centre, qreal r);
QPainterPath polygon(std::initializer_list<QPointF> points);
// A path turned by `degrees` about `centre`.
QPainterPath rotated(const QPainterPath& path, QPointF centre, qreal degrees);
// A mirror image of `path` about the vertical line x = `axis`.
QPainterPath mirrored(const QPainterPath& path, qreal axis);
// A rounded rectangle whose corners are ellipses of rx by ry.
QPainterPath roundedRect(const QRectF& rect, qreal rx, qreal ry);

// Mixes two colours; t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, qreal t);

}  // namespace art

/*
 * Paints the window's backdrop from vector shapes in a fixed design space, which the painter
 * stretches to the size asked for. The layers go on from back to front: sky, dots, clouds, then
 * hills, so a later layer covers an earlier one and their order matters. Nothing is random, so the
 * same size gives the same picture.
 */
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "art.h"
#include "paint_kit.h"

namespace art {
namespace {

// The design space. Being floating point, these also keep the scale's divisions from truncating:
// 1908 / 954 gives 2.0.
constexpr qreal kWidth = 954;
constexpr qreal kHeight = 674;

// A cloud: a flat bottom with three round puffs on top.
QPainterPath cloud(QPointF base, qreal size) {
    // `base` is the middle of the flat bottom edge and `size` half its length; the corner radius
    // is half the slab's height, so its ends are round.
    QPainterPath c = roundedRect({base.x() - size, base.y() - size * 0.42, size * 2, size * 0.42},
                                 size * 0.21, size * 0.21);
    c = c.united(circle(base + QPointF(-size * 0.5, -size * 0.42), size * 0.36));
    c = c.united(circle(base + QPointF(0, -size * 0.58), size * 0.5));
    c = c.united(circle(base + QPointF(size * 0.55, -size * 0.4), size * 0.32));
    return c;
}

}  // namespace

QImage drawBackground(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kWidth, size.height() / kHeight);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(255, 255, 218));
    sky.setColorAt(0.6, kCream);
    sky.setColorAt(1.0, QColor(255, 250, 182));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), sky);

    // Polka dots on a staggered grid, barely darker than the ground.
    p.setPen(Qt::NoPen);
    const qreal step = 46;
    // Rows lie 46 * 0.866, about 39.8, apart and odd rows shift by half a step, so neighbouring
    // dots form nearly equilateral triangles.
    for (int row = 0; row * step * 0.866 < kHeight + step; ++row) {
        for (int col = 0; col * step < kWidth + step; ++col) {
            const QPointF c(col * step + (row % 2) * step / 2, row * step * 0.866);
            const bool ring = (row + col) % 3 == 0;
            p.setBrush(ring ? QColor(255, 238, 160, 120) : QColor(250, 240, 168, 150));
            p.drawEllipse(c, ring ? 7.0 : 4.5, ring ? 7.0 : 4.5);
        }
    }

    // A few soft clouds drift across; they stay pale so texts sit on them well.
    struct Puff {
        QPointF base;
        qreal size;
    };
    const Puff puffs[] = {{{150, 150}, 62}, {{560, 96}, 48}, {{830, 230}, 70},
                          {{380, 430}, 40}, {{90, 560}, 54}, {{700, 560}, 58}};
    for (const Puff& f : puffs) {
        const QPainterPath c = cloud(f.base, f.size);
        // The shadow goes first, or it would tint the cloud.
        p.fillPath(c.translated(4, 5), QColor(240, 228, 150, 70));
        p.fillPath(c, QColor(255, 255, 246, 190));
    }

    // Gentle hills along the bottom.
    QPainterPath hills;
    hills.moveTo(0, kHeight);
    hills.lineTo(0, 600);
    for (qreal x = 0; x <= kWidth; x += 6)
        hills.lineTo(x, 610 - 22 * std::sin(x / 95.0) - 10 * std::sin(x / 37.0 + 1.3));
    hills.lineTo(kWidth, kHeight);
    hills.closeSubpath();
    QLinearGradient grass(0, 580, 0, kHeight);
    grass.setColorAt(0, QColor(242, 246, 176));
    grass.setColorAt(1, QColor(232, 240, 164));
    p.fillPath(hills, grass);
    return image;
}

}  // namespace art

#include <QLinearGradient>
#include <cmath>

#include "art.h"
#include "paint_kit.h"

namespace art {
namespace {

// The picture is 256 x 192 but the game shows it on a 65 x 73 tile, half as
// tall again; it is drawn in a space of that shape and pressed flat to fit.
constexpr qreal kWidth = 256;
constexpr qreal kHeight = 192;
constexpr qreal kDesignHeight = 288;

const QColor kDust(214, 206, 186);

QPainterPath dustCloud(QPointF centre, qreal size) {
    QPainterPath c = ellipse(centre, size, size * 0.55);
    c = c.united(circle(centre + QPointF(-size * 0.55, -size * 0.2), size * 0.5));
    c = c.united(circle(centre + QPointF(size * 0.1, -size * 0.45), size * 0.6));
    c = c.united(circle(centre + QPointF(size * 0.7, -size * 0.15), size * 0.45));
    return c;
}

QPainterPath star(QPointF c, qreal r) {
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal rr = i % 2 ? r * 0.45 : r;
        const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * rr;
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

}  // namespace

QImage drawFallen(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kWidth, size.height() / kHeight);
    // A landed tile lies on the floor, over the grass at the foot of the
    // background; its own ground has the same colour so it blends in there.
    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, QColor(240, 245, 174));
    ground.setColorAt(1, QColor(232, 240, 164));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), ground);
    // The scene is drawn a little larger than laid out, to fill the tile.
    QTransform zoom;
    zoom.translate(128, 170);
    zoom.scale(1.1, 1.1);
    zoom.translate(-128, -170);
    Sketch s(p, zoom * QTransform::fromScale(1, kHeight / kDesignHeight));

    const qreal line = 6;
    s.fill(ellipse({128, 262}, 118, 16), QColor(150, 140, 100, 90));

    // Dust behind the tile.
    s.fillInked(dustCloud({58, 236}, 40), kDust, 4, QColor(120, 112, 100));
    s.fillInked(dustCloud({196, 230}, 44), kDust, 4, QColor(120, 112, 100));

    // The tile, tipped over, split by a crack, one corner broken off.
    const QPointF pivot(128, 170);
    const qreal tilt = -16;
    const QRectF card(58, 84, 140, 166);
    const QPainterPath whole = roundedRect(card, 18, 18);
    QPainterPath crackCut;
    crackCut.moveTo(150, 70);
    crackCut.lineTo(136, 118);
    crackCut.lineTo(156, 140);
    crackCut.lineTo(130, 186);
    crackCut.lineTo(148, 212);
    crackCut.lineTo(126, 262);
    const QPainterPath chip = polygon({{140, 60},
                                       {240, 60},
                                       {240, 150},
                                       {198, 146},
                                       {188, 128},
                                       {172, 124},
                                       {164, 100},
                                       {150, 92}});
    const QPainterPath body = whole.subtracted(chip);
    const QPainterPath broken = whole.intersected(chip);

    QLinearGradient grey(0, card.top(), 0, card.bottom());
    grey.setColorAt(0, QColor(196, 194, 190));
    grey.setColorAt(1, QColor(150, 148, 146));
    s.fillInked(rotated(body, pivot, tilt), QBrush(grey), line);
    s.stroke(
        rotated(roundedRect(card.adjusted(10, 10, -10, -10), 12, 12).subtracted(chip), pivot, tilt),
        3, QColor(236, 236, 232));

    // A dizzy face on the tile: crossed eyes, wobbly mouth.
    QPainterPath face;
    for (qreal cx : {104.0, 152.0}) {
        face.moveTo(cx - 12, 146);
        face.lineTo(cx + 12, 170);
        face.moveTo(cx + 12, 146);
        face.lineTo(cx - 12, 170);
    }
    face.moveTo(100, 212);
    face.cubicTo(112, 198, 120, 226, 128, 212);
    face.cubicTo(136, 198, 144, 226, 156, 212);
    s.stroke(rotated(face, pivot, tilt), 7, QColor(90, 88, 88));
    p.save();
    p.setClipPath(s.mapped(rotated(body, pivot, tilt)));
    s.stroke(rotated(crackCut, pivot, tilt), 5);
    p.restore();

    // Dust in front, stars circling where it hit.
    s.fillInked(dustCloud({96, 262}, 34), kDust.lighter(104), 4, QColor(120, 112, 100));
    s.fillInked(dustCloud({168, 266}, 30), kDust.lighter(104), 4, QColor(120, 112, 100));
    // The broken corner lies in front of it.
    QTransform drop;
    drop.translate(200, 252);
    drop.rotate(-20);
    drop.translate(-176, -112);
    s.fillInked(drop.map(broken), QColor(176, 174, 170), line);
    for (const QPointF& c :
         {QPointF(34, 150), QPointF(230, 160), QPointF(62, 78), QPointF(198, 56)})
        s.fillInked(star(c, 13), QColor(236, 234, 226), 3.5, QColor(110, 104, 96));
    return image;
}

}  // namespace art

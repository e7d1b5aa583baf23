#include <QLinearGradient>
#include <QRadialGradient>

#include "art.h"
#include "characters.h"

namespace art {
namespace {

// The game shows a face 65 x 73 px on a tile, wider than the picture's own
// 320 x 410; drawing it narrower by this much keeps round heads round there.
constexpr qreal kSqueeze = 0.88;

QPainterPath cardShape(qreal inset) {
    const qreal ry = 34 - inset * 0.6;
    const QRectF r(inset, inset, kDesignWidth - 2 * inset, kDesignHeight - 2 * inset);
    return roundedRect(r, ry * kSqueeze, ry);
}

void drawCard(QPainter& p, const QColor& base) {
    p.fillRect(QRectF(0, 0, kDesignWidth, kDesignHeight), kCream);

    // A darker rim gives the tile its edge against the pale background.
    p.fillPath(cardShape(2), base.darker(165));

    QLinearGradient body(0, 8, 0, kDesignHeight - 8);
    body.setColorAt(0.0, mix(base, Qt::white, 0.28));
    body.setColorAt(0.55, base);
    body.setColorAt(1.0, base.darker(112));
    p.fillPath(cardShape(9), body);

    // A soft glow behind the character and a pattern of faint dots.
    QRadialGradient glow(QPointF(kDesignWidth / 2, 220), 190);
    glow.setColorAt(0.0, QColor(255, 255, 255, 80));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(cardShape(9), glow);

    p.save();
    p.setClipPath(cardShape(9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 34));
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 12; ++col) {
            const qreal x = 14 + col * 28 + (row % 2) * 14;
            const qreal y = 14 + row * 27;
            p.drawEllipse(QPointF(x, y), 4.5, 4.5);
        }
    p.restore();

    QPen shine(QColor(255, 255, 255, 110), 3);
    p.strokePath(cardShape(13), shine);
}

}  // namespace

QImage drawFace(int face, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kDesignWidth, size.height() / kDesignHeight);
    drawCard(p, cardColour(face));

    const qreal mid = kDesignWidth / 2;
    Sketch sketch(p, QTransform(kSqueeze, 0, 0, 1, mid * (1 - kSqueeze), 0));
    // Whiskers and bamboo may reach the edge; the card's rim stays clean.
    p.setClipPath(cardShape(9));
    drawCharacter(face, sketch);
    return image;
}

}  // namespace art

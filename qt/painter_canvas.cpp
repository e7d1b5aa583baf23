#include "qt/painter_canvas.h"

#include <algorithm>

#include "qt/conversions.h"

namespace pilora {

size_t qHash(const SpriteKey& key, size_t seed) {
    return qHashMulti(seed, key.label, QByteArrayView(key.text.data(), qsizetype(key.text.size())),
                      key.colour, key.back, key.boxWidth, key.boxHeight, key.areaWidth,
                      key.areaHeight, key.offsetX, key.offsetY, key.dpr, key.scale);
}

const QPixmap& TextSprites::sprite(const LabelPaint& label, const QColor& colour,
                                   QtTextMeasure& fonts, qreal dpr) {
    const QRect box = toQRect(label.box);
    const QRect area = toQRect(label.area);
    const QColor back = label.back ? toQColor(*label.back) : QColor(Qt::transparent);
    const QPoint offset = box.topLeft() - area.topLeft();
    const SpriteKey key{static_cast<int>(label.label), *label.text, colour.rgba(), back.rgba(),
                        box.width(), box.height(), area.width(), area.height(),
                        offset.x(), offset.y(), dpr, label.scale};
    auto found = sprites_.constFind(key);
    if (found != sprites_.constEnd()) return *found;

    QPixmap sprite((QSizeF(area.size()) * dpr).toSize());
    sprite.setDevicePixelRatio(dpr);
    sprite.fill(back);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(fonts.font(*label.font));
    p.setPen(colour);
    if (label.placed) drawLines(p, *label.placed, offset, label.scale);
    p.end();
    return *sprites_.insert(key, sprite);
}

PainterCanvas::PainterCanvas(QPainter& painter, PictureCache& pictures, QtTextMeasure& fonts,
                             TextSprites& sprites, QColor buttonText, qreal dpr, QSize window)
    : painter_(painter),
      pictures_(pictures),
      fonts_(fonts),
      sprites_(sprites),
      buttonText_(buttonText),
      dpr_(dpr),
      window_(window) {}

void PainterCanvas::fill(const Rect& area, Rgb colour) {
    painter_.fillRect(toQRect(area), toQColor(colour));
}

void PainterCanvas::copy(const QPixmap& pixmap, QPoint to, QRect from) {
    if (dpr_ != 1.0) {
        // On a denser screen a band's edge could fall between two pixels.
        painter_.save();
        painter_.setClipRect(QRect(to, from.size()), Qt::IntersectClip);
        painter_.drawPixmap(to - from.topLeft(), pixmap);
        painter_.restore();
        return;
    }
    // Qt's raster engine hands a copy of more than about a hundred rows to
    // its thread pool, whose waking costs more than the copy: copied in bands.
    constexpr int kBand = 48;
    for (int y = 0; y < from.height(); y += kBand) {
        const int rows = std::min(kBand, from.height() - y);
        painter_.drawPixmap(QPoint(to.x(), to.y() + y), pixmap,
                            QRect(from.x(), from.y() + y, from.width(), rows));
    }
}

bool PainterCanvas::drawPicture(const PictureFile& file, const Rect& box,
                                std::span<const Rect> parts) {
    // The background reaches past the window's right edge, where it is never
    // seen: only what lies inside is kept. A picture smaller than the window
    // is kept whole: it may be moving (the banner's face slides past the
    // floor), and trimmed at each step it would be decoded at each step.
    const QRect where = toQRect(box);
    QSize kept = where.size();
    const bool largerThanWindow =
        where.width() > window_.width() || where.height() > window_.height();
    if (largerThanWindow && where.x() >= 0 && where.y() >= 0)
        kept = kept.boundedTo(window_ - QSize(where.x(), where.y())).expandedTo(QSize(1, 1));
    const QPixmap& pixmap = pictures_.picture(file, where.size(), kept, dpr_);
    if (pixmap.isNull()) return false;
    for (const Rect& part : parts)
        copy(pixmap, toQPoint(part.topLeft()), toQRect(part).translated(-box.x, -box.y));
    return true;
}

void PainterCanvas::drawLabel(const LabelPaint& label) {
    const QColor colour = label.colour ? toQColor(*label.colour) : buttonText_;
    if (label.back) {
        // The banner moves and blinks: drawn once per colour, then only copied.
        copy(sprites_.sprite(label, colour, fonts_, dpr_), toQPoint(label.area.topLeft()),
             QRect(QPoint(0, 0), toQSize(label.area.size())));
        return;
    }
    // A label that stands still is drawn straight from the glyph cache, which
    // keeps no picture of it; its lines are shaped once.
    if (!label.placed) return;
    painter_.save();
    painter_.setClipRect(toQRect(label.area), Qt::IntersectClip);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setPen(colour);
    if (label.scale == 1.0) {
        drawLines(painter_, fonts_, *label.font, *label.placed, toQPoint(label.box.topLeft()));
    } else {
        painter_.setFont(fonts_.font(*label.font));
        drawLines(painter_, *label.placed, toQPoint(label.box.topLeft()), label.scale);
    }
    painter_.restore();
}

}  // namespace pilora

// The board's canvas on a QPainter: pictures from one cache, text in the
// board's fonts; the opaque banner's text is drawn once into a picture of its
// own, so that the moving, blinking banner only copies pixels.
#pragma once

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <span>
#include <string>

#include "board/canvas.h"
#include "qt/fonts.h"
#include "qt/picture_cache.h"

namespace pilora {

// What makes one sprite differ from another, compared field by field: the
// banner asks for its sprite at every step.
struct SpriteKey {
    int label = 0;
    std::string text;
    QRgb colour = 0;
    QRgb back = 0;
    int boxWidth = 0, boxHeight = 0, areaWidth = 0, areaHeight = 0, offsetX = 0, offsetY = 0;
    qreal dpr = 1;
    double scale = 1;
    bool operator==(const SpriteKey&) const = default;
};
size_t qHash(const SpriteKey& key, size_t seed = 0);

// Opaque labels drawn once and kept for the whole run, by text, colour, size and scale.
class TextSprites {
public:
    const QPixmap& sprite(const LabelPaint& label, const QColor& colour, QtTextMeasure& fonts,
                          qreal dpr);
    // Forgets every text: a window of a new size draws them at a new scale.
    void clear() { sprites_.clear(); }

private:
    QHash<SpriteKey, QPixmap> sprites_;
};

class PainterCanvas final : public Canvas {
public:
    // `buttonText`: the desktop's button-text colour, for the labels that take
    // it; `window`: the size of what the painter paints.
    PainterCanvas(QPainter& painter, PictureCache& pictures, QtTextMeasure& fonts,
                  TextSprites& sprites, QColor buttonText, qreal dpr, QSize window);

    void fill(const Rect& area, Rgb colour) override;
    bool drawPicture(const PictureFile& file, const Rect& box,
                     std::span<const Rect> parts) override;
    void drawLabel(const LabelPaint& label) override;

private:
    // Copies the part `from` of a picture (in the window's units) to `to`.
    void copy(const QPixmap& pixmap, QPoint to, QRect from);

    QPainter& painter_;
    PictureCache& pictures_;
    QtTextMeasure& fonts_;
    TextSprites& sprites_;
    QColor buttonText_;
    qreal dpr_;
    QSize window_;
};

}  // namespace pilora

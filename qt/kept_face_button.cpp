#include "qt/kept_face_button.h"

#include <QPainter>
#include <QStyle>

#include <cmath>

namespace pilora {

KeptFaceButton::KeptFaceButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void KeptFaceButton::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    // Where the button starts between two of the screen's pixels, the style
    // places its text relative to the window's pixels, which a kept face
    // cannot follow; a style other than Fusion may fade its hover over a few
    // frames that the button's state does not tell apart. The style draws
    // each frame there.
    const QPointF at = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
    if (at.x() != std::floor(at.x()) || at.y() != std::floor(at.y()) ||
        style()->name() != QLatin1String("fusion")) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    Look look{option.state,
              option.features,
              option.text,
              option.rect.size(),
              palette().cacheKey(),
              font(),
              ratio,
              layoutDirection(),
              style()};
    if (face_.isNull() || !(look == look_)) {
        face_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        face_.setDevicePixelRatio(ratio);
        face_.fill(Qt::transparent);
        QPainter painter(&face_);
        // What a painter on the widget itself starts with, so the style draws
        // the same face here as it would on the window.
        painter.setFont(font());
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setBackground(palette().brush(backgroundRole()));
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        look_ = std::move(look);
        ++facesDrawn_;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), face_);
}

}  // namespace pilora

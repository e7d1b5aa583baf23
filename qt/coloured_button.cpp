#include "qt/coloured_button.h"

#include <QPainter>

#include <algorithm>

#include "qt/fonts.h"

namespace pilora {

ColouredButton::ColouredButton(const QString& text, const ButtonColours& colours, QWidget* parent)
    : QPushButton(text, parent), colours_(colours) {}

void ColouredButton::setEdgeWidth(int width) {
    edge_ = std::max(1, width);
    update();
}

void ColouredButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, toQColor(colours_.face));
    // Raised: light above and on the left, dark below and on the right; sunk
    // while pressed. The focus colours the whole edge.
    const QColor edge = toQColor(hasFocus() ? colours_.focusRing : colours_.edge);
    const QColor light = isDown() ? edge.darker(160) : edge;
    const QColor dark = isDown() ? edge : edge.darker(160);
    for (int i = 0; i < edge_; ++i) {
        const QRect ring = r.adjusted(i, i, -i, -i);
        p.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), light);
        p.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), light);
        p.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), dark);
        p.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), dark);
    }
    p.setFont(font());
    p.setPen(toQColor(colours_.text));
    const QRect label = isDown() ? r.translated(1, 1) : r;
    p.drawText(label, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

}  // namespace pilora

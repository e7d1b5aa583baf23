/*
 * Hands all drawing to the function given at construction, with the focus and pressed state read
 * afresh at each repaint.
 */
#include "qt/coloured_button.h"

#include <QPainter>

namespace pilora {

ColouredButton::ColouredButton(const QString& text, Paint paint, QWidget* parent)
    : QPushButton(text, parent), paint_(std::move(paint)) {}

void ColouredButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_(painter, rect(), ButtonLook{.focused = hasFocus(), .pressed = isDown()});
}

}  // namespace pilora

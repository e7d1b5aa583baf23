// A push button that wears colours of its own, painted by the board so it
// looks the same on every platform; Qt keeps its focus, keys and clicks.
#pragma once

#include <QPushButton>

#include <functional>

#include "board/paint.h"

namespace pilora {

class ColouredButton final : public QPushButton {
public:
    // `paint` draws the button over the box with the painter, as it looks now.
    using Paint = std::function<void(QPainter& painter, const QRect& box, ButtonLook look)>;
    ColouredButton(const QString& text, Paint paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint paint_;
};

}  // namespace pilora

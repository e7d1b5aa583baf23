// A push button that wears colours of its own, drawn the same in every
// style: a face, a raised edge that sinks while pressed, a ring of another
// colour while it has the focus. Cheaper than a style sheet, which brings a
// style of its own into the process.
#pragma once

#include <QPushButton>

#include "board/design.h"

namespace pilora {

class ColouredButton final : public QPushButton {
public:
    ColouredButton(const QString& text, const ButtonColours& colours, QWidget* parent = nullptr);

    // The edge's width in pixels, grown with the board.
    void setEdgeWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonColours colours_;
    int edge_ = 2;
};

}  // namespace pilora

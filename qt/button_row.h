// The window's three buttons, in the board's focus order. They belong to the
// window and are lent to each game in turn: a new game makes no new widgets,
// and the style's cache of drawn buttons does not fill with dead ones.
#pragma once

#include <QCursor>
#include <QPushButton>

#include <array>

#include "board/design.h"
#include "board/scale.h"
#include "qt/fonts.h"

namespace pilora {

class ButtonRow {
public:
    ButtonRow(QWidget* window, QtTextMeasure& fonts);

    const std::array<QPushButton*, 3>& buttons() const { return buttons_; }
    QPushButton* button(Button which) const;
    // The design's index of a button of this row, or -1.
    int indexOf(const QObject* button) const;

    // Places and sizes them, and their fonts, for a board shown at `scale`.
    void place(const BoardScale& scale);
    // Above whatever the window put on top of them since.
    void raise();
    void setPointer(const QCursor& pointer);

private:
    QtTextMeasure& fonts_;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace pilora

/*
 * Creates the buttons in the order of buttonDesigns() and keeps them in an array where index i
 * matches design i; button(), indexOf() and place() rely on that match. The widgets are children
 * of the window, which deletes them. Geometry and fonts come from place(), so it has to run again
 * when the scale changes.
 */
#include "qt/button_row.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "qt/coloured_button.h"

namespace pilora {
namespace {

const char* buttonName(Button button) {
    switch (button) {
        case Button::Homepage:
            return "homepageButton";
        case Button::End:
            return "endButton";
        case Button::Reset:
            break;
    }
    return "resetButton";
}

}  // namespace

ButtonRow::ButtonRow(QWidget* window, QtTextMeasure& fonts) : fonts_(fonts) {
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const QString text = QString::fromUtf8(designs[i].text);
        QPushButton* button = designs[i].colours
                                  ? new ColouredButton(text, *designs[i].colours, window)
                                  : new QPushButton(text, window);
        button->setObjectName(QLatin1String(buttonName(designs[i].button)));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons_[i] = button;
    }
    // Pairs 0 with 1, 1 with 2 and, through the modulo, 2 with 0, so the last button leads back to
    // the first.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        QWidget::setTabOrder(buttons_[i], buttons_[(i + 1) % buttons_.size()]);
}

QPushButton* ButtonRow::button(Button which) const {
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (designs[i].button == which) return buttons_[i];
    return nullptr;
}

int ButtonRow::indexOf(const QObject* button) const {
    // Compares addresses only, so null or a foreign object gives -1.
    const auto at = std::find(buttons_.begin(), buttons_.end(), button);
    return at == buttons_.end() ? -1 : static_cast<int>(at - buttons_.begin());
}

void ButtonRow::place(const BoardScale& scale) {
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        QPushButton* button = buttons_[i];
        button->setGeometry(toQRect(buttonBox(designs[i].button, scale)));
        // A copy: scaling the cached font itself would compound at the next call.
        QFont font = fonts_.font(designs[i].font);
        // Qt draws the button's text in a font of its own, grown with the board.
        const double factor = scale.factor();
        // At factor 1.25 a 14 px font gives 17.5 and rounds to 18; the floor of 1 is there because
        // setPixelSize refuses zero or less.
        if (factor != 1.0)
            font.setPixelSize(
                std::max(1, static_cast<int>(std::lround(designs[i].font.pixelSize() * factor))));
        button->setFont(font);
        if (auto* coloured = dynamic_cast<ColouredButton*>(button))
            coloured->setEdgeWidth(static_cast<int>(std::lround(2 * factor)));
    }
}

void ButtonRow::raise() {
    for (QPushButton* button : buttons_) button->raise();
}

void ButtonRow::setPointer(const QCursor& pointer) {
    for (QPushButton* button : buttons_) button->setCursor(pointer);
}

}  // namespace pilora

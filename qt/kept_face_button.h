// A plain push button that keeps its face between repaints. The win banner
// slides under the buttons' edge thirty times a second, and each pass would
// have the style lay the button's Japanese text out again; the face is drawn
// once for each look (focus, hover, press, text, size, palette) and copied.
#pragma once

#include <QImage>
#include <QPushButton>
#include <QStyleOptionButton>

namespace pilora {

class KeptFaceButton final : public QPushButton {
public:
    explicit KeptFaceButton(const QString& text, QWidget* parent = nullptr);

    // How many times the face has been drawn by the style (for tests).
    int facesDrawn() const { return facesDrawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QStyle::State state;
        QStyleOptionButton::ButtonFeatures features;
        QString text;
        QSize size;
        qint64 palette = 0;
        QFont font;
        qreal ratio = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        const QStyle* style = nullptr;
        bool operator==(const Look&) const = default;
    };

    QImage face_;  // transparent where the window shows through the corners
    Look look_;
    int facesDrawn_ = 0;
};

}  // namespace pilora

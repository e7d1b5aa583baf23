// The board's fonts as Qt draws them, and the text measuring the board asks of
// its front end.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/design.h"
#include "board/rect.h"
#include "board/text.h"

class QPainter;

namespace pilora {

// A font of that character, with fallbacks, sized in pixels at 96 dpi.
QFont qtFont(const FontStyle& style);

// Measures with Qt's own text engine, one QFont per style.
class QtTextMeasure final : public TextMeasure {
public:
    LineMetrics measureLine(const FontStyle& font, std::string_view text) override;
    int fontHeight(const FontStyle& font) override;
    std::vector<double> penPositions(const FontStyle& font, std::string_view text) override;
    const QFont& font(const FontStyle& style);

private:
    std::map<std::tuple<int, double, bool, bool, bool>, QFont> fonts_;
};

// Draws placed lines of text with the painter's font and pen, the box's top
// left corner at `origin`, the board shown at `scale`: the glyphs are drawn
// at that size, not stretched.
void drawLines(QPainter& painter, const PlacedText& placed, QPoint origin, double scale);

inline QRect toQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }
inline QPoint toQPoint(Point p) { return QPoint(p.x, p.y); }
inline Point fromQPoint(QPoint p) { return Point{p.x(), p.y()}; }
inline Rect fromQRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }
inline QSize toQSize(Size s) { return QSize(s.width, s.height); }
inline Size fromQSize(QSize s) { return Size{s.width(), s.height()}; }
inline QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace pilora

// The board's fonts as Qt draws them, and the text measuring the board asks of
// its front end.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QStringList>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/design.h"
#include "board/text.h"

class QPainter;

namespace pilora {

// The faces that draw a kind of the design's fonts on Linux, best first.
QStringList familiesFor(FontKind kind);
// A font of that character in those faces, sized in pixels at 96 dpi.
QFont qtFont(const FontStyle& style);

// Measures with Qt's own text engine, one QFont per style.
class QtTextMeasure final : public TextMeasure {
public:
    LineMetrics measureLine(const FontStyle& font, std::string_view text) override;
    int fontHeight(const FontStyle& font) override;
    std::vector<double> penPositions(const FontStyle& font, std::string_view text) override;
    const QFont& font(const FontStyle& style);
    // One line laid out in the font, its glyphs placed from the pen's start
    // on the baseline: kept, for a label drawn again at each step of an
    // animation passing over it would be shaped again at each step.
    const QList<QGlyphRun>& glyphRuns(const FontStyle& style, const std::string& line);

private:
    using FontKey = std::tuple<int, double, bool, bool, bool>;
    std::map<FontKey, QFont> fonts_;
    std::map<std::pair<FontKey, std::string>, QList<QGlyphRun>> runs_;
};

// Draws placed lines of text with the painter's font and pen, the box's top
// left corner at `origin`, the board shown at `scale`: the glyphs are drawn
// at that size, not stretched.
void drawLines(QPainter& painter, const PlacedText& placed, QPoint origin, double scale);
// The same at the design's size, from the lines' glyphs as `fonts` keeps
// them: the painter's font is not used. Grown, Qt lays glyphs out at the
// grown size as it draws them, and these would stand a little apart.
void drawLines(QPainter& painter, QtTextMeasure& fonts, const FontStyle& style,
               const PlacedText& placed, QPoint origin);

}  // namespace pilora

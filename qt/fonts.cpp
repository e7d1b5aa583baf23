#include "qt/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include "log/log.h"

namespace pilora {
namespace {

// The closest faces a free desktop has, best first, for English too: each
// has Latin letters as good as its kana. The heavy gothic of the prompt and
// the apex hint is the other labels' gothic at its heaviest, so the first
// frame reads one font file (a black face of its own would be a second
// file, and M PLUS 1 Black has no arrows).
constexpr const char* kGothic[] = {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "sans-serif"};
constexpr const char* kPop[] = {"Reggae One", "M PLUS 1", "Noto Sans CJK JP", "sans-serif"};
constexpr const char* kBlackGothic[] = {"IPAPGothic", "IPA Pゴシック", "M PLUS 1",
                                        "Noto Sans CJK JP", "sans-serif"};

}  // namespace

QStringList familiesFor(FontKind kind) {
    QStringList families;
    const auto add = [&](const auto& names) {
        for (const char* name : names) families.push_back(QString::fromUtf8(name));
    };
    switch (kind) {
        case FontKind::Pop:
            add(kPop);
            break;
        case FontKind::BlackGothic:
            add(kBlackGothic);
            break;
        case FontKind::Gothic:
            add(kGothic);
            break;
    }
    return families;
}

QFont qtFont(const FontStyle& style) {
    QFont f;
    f.setFamilies(familiesFor(style.kind));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(style.pixelSize());
    if (style.kind == FontKind::BlackGothic)
        f.setWeight(QFont::Black);  // faces with fewer weights take their heaviest
    else
        f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    PILORA_DEBUG(LogCategory::Art, "a font of %d px asked as %s is drawn with \"%s\"",
                 f.pixelSize(), qUtf8Printable(f.families().join(QStringLiteral(", "))),
                 qUtf8Printable(QFontInfo(f).family()));
    return f;
}

namespace {

std::tuple<int, double, bool, bool, bool> fontKey(const FontStyle& style) {
    return {static_cast<int>(style.kind), style.points, style.bold, style.italic, style.underline};
}

}  // namespace

const QFont& QtTextMeasure::font(const FontStyle& style) {
    const FontKey key = fontKey(style);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) found = fonts_.emplace(key, qtFont(style)).first;
    return found->second;
}

namespace {

// One unbroken line laid out as Qt lays out a label's line, so the fallback
// fonts a line needs count in its height.
void layOutLine(QTextLayout& layout, QTextLine& line) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    line = layout.createLine();
    if (line.isValid()) line.setLineWidth(0);
    layout.endLayout();
}

}  // namespace

LineMetrics QtTextMeasure::measureLine(const FontStyle& style, std::string_view text) {
    QTextLayout layout(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                       font(style));
    QTextLine line;
    layOutLine(layout, line);
    if (!line.isValid()) return {};
    // The line's natural width takes in an italic overhang; its advance does not.
    return LineMetrics{line.horizontalAdvance(), line.naturalTextWidth(), line.ascent(),
                       line.descent()};
}

std::vector<double> QtTextMeasure::penPositions(const FontStyle& style, std::string_view text) {
    QTextLayout layout(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                       font(style));
    QTextLine line;
    layOutLine(layout, line);
    if (!line.isValid()) return {};
    std::vector<double> positions{line.cursorToX(0)};
    int at = 0;  // in UTF-16 code units, as Qt counts
    for (const Character& c : characters(text)) {
        at += c.code > 0xFFFF ? 2 : 1;
        positions.push_back(line.cursorToX(at));
    }
    return positions;
}

const QList<QGlyphRun>& QtTextMeasure::glyphRuns(const FontStyle& style, const std::string& text) {
    auto key = std::make_pair(fontKey(style), text);
    auto found = runs_.find(key);
    if (found != runs_.end()) return found->second;
    QTextLayout layout(QString::fromStdString(text), font(style));
    QTextLine line;
    layOutLine(layout, line);
    QList<QGlyphRun> runs;
    if (line.isValid()) {
        runs = layout.glyphRuns();
        // Laid out from the line's top: moved so that they stand on the baseline.
        for (QGlyphRun& run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& at : positions) at.ry() -= line.ascent();
            run.setPositions(positions);
        }
    }
    return runs_.emplace(std::move(key), std::move(runs)).first->second;
}

int QtTextMeasure::fontHeight(const FontStyle& style) { return QFontMetrics(font(style)).height(); }

void drawLines(QPainter& painter, const PlacedText& placed, QPoint origin, double scale) {
    const bool scaled = scale != 1.0;
    if (scaled) {
        painter.save();
        painter.translate(origin);
        painter.scale(scale, scale);
        origin = QPoint(0, 0);
    }
    for (const TextLine& line : placed.lines)
        painter.drawText(QPointF(origin.x() + line.x, origin.y() + line.baseline),
                         QString::fromStdString(line.text));
    if (scaled) painter.restore();
}

void drawLines(QPainter& painter, QtTextMeasure& fonts, const FontStyle& style,
               const PlacedText& placed, QPoint origin) {
    for (const TextLine& line : placed.lines)
        for (const QGlyphRun& run : fonts.glyphRuns(style, line.text))
            painter.drawGlyphRun(QPointF(origin.x() + line.x, origin.y() + line.baseline), run);
}

}  // namespace pilora

#include "board/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pilora {
namespace {

bool isIn(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Closing marks, small kana, the long-vowel and iteration marks: a line never
// starts with one of these.
bool noBreakBefore(char32_t c) {
    return isIn(c,
                U"、。，．・：；？！）］｝」』】〕〉》〙〗〟’”ー々〻ゝゞヽヾ゠〜～‐"
                U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
                U",.:;?!)]}%");
}

// Opening brackets: a line never ends with one of these.
bool noBreakAfter(char32_t c) { return isIn(c, U"（［｛「『【〔〈《〘〖〝‘“([{"); }

bool isSpace(char32_t c) { return c == U' '; }

// Letters, digits, marks and arrows of the alphabets that set words apart
// with spaces: below the first block of CJK characters.
bool isSpacedScript(char32_t c) { return !isSpace(c) && c < 0x2E80; }

// Line positions are kept in 64ths of a pixel, as the toolkits' text engines
// keep them, so every front end puts a glyph on the same pixel.
double alignedStart(Align align, int width, double advance) {
    const long spare = static_cast<long>(width) * 64 - std::lround(advance * 64);
    switch (align) {
        case Align::Right:
            return static_cast<double>(spare) / 64;
        case Align::Centre:
            return static_cast<double>(spare / 2) / 64;
        case Align::Left:
            break;
    }
    return 0;
}

}  // namespace

std::vector<Character> characters(std::string_view text) {
    std::vector<Character> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 1;
        if (i + length > text.size()) length = 1;
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) {
                length = 1;
                code = lead;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back({code, i, i + length});
        i += length;
    }
    return out;
}

std::vector<double> TextMeasure::penPositions(const FontStyle& font, std::string_view text) {
    std::vector<double> positions{0.0};
    for (const Character& c : characters(text))
        positions.push_back(measureLine(font, text.substr(0, c.end)).advance);
    return positions;
}

bool mayBreakBetween(char32_t previous, char32_t next) {
    // A line ends after the spaces between two words, never before them.
    if (isSpace(next)) return false;
    if (noBreakBefore(next) || noBreakAfter(previous)) return false;
    // Within a word of a spaced script, or a number, no line ends.
    if (isSpacedScript(previous) && isSpacedScript(next)) return false;
    return true;
}

Typesetter::Typesetter(TextMeasure& measure, Language language)
    : measure_(measure), language_(language) {}

const PlacedText& Typesetter::place(Item label, const std::string& text, Layout layout) {
    auto [last, fresh] = last_.try_emplace({layout, label});
    if (!fresh && std::get<2>(last->second->first) == text) return last->second->second;
    auto key = std::make_tuple(layout, label, text);
    auto found = placed_.find(key);
    if (found == placed_.end())
        found = placed_.emplace(std::move(key), measure(labelDesign(label, layout), layout, text))
                    .first;
    last->second = found;
    return found->second;
}

std::vector<std::string> Typesetter::breakLines(const FontStyle& font, const std::string& text,
                                                const std::function<double(int row)>& widthOf) {
    const std::vector<Character> chars = characters(text);
    // The text laid out once: a run's width is where the pen stands after it
    // less where it stood before it.
    std::vector<double> pen = measure_.penPositions(font, text);
    if (pen.size() != chars.size() + 1) pen = measure_.TextMeasure::penPositions(font, text);
    std::vector<std::string> lines;
    double width = 0;
    // The spaces a line ends with take no room: nothing is drawn of them.
    const auto lastDrawn = [&](std::size_t from, std::size_t to) {
        while (to > from + 1 && isSpace(chars[to - 1].code)) --to;
        return to;
    };
    const auto fits = [&](std::size_t from, std::size_t to) {
        return pen[lastDrawn(from, to)] - pen[from] <= width;
    };
    std::size_t start = 0;
    while (start < chars.size()) {
        width = widthOf(static_cast<int>(lines.size()));
        // The longest run that fits and ends where a line may end.
        std::size_t end = 0;
        for (std::size_t to = start + 1; to <= chars.size(); ++to) {
            if (to < chars.size() && !mayBreakBetween(chars[to - 1].code, chars[to].code)) continue;
            if (!fits(start, to)) break;
            end = to;
        }
        // A run too long for a whole line is broken wherever it must.
        if (end == 0) {
            end = start + 1;
            while (end < chars.size() && fits(start, end + 1)) ++end;
        }
        const std::size_t drawn = lastDrawn(start, end);
        lines.push_back(text.substr(chars[start].begin, chars[drawn - 1].end - chars[start].begin));
        start = end;
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

double Typesetter::rowWidth(const LabelDesign& design, Layout layout, int row, int lineTop,
                            int lineHeight) {
    const double full = design.box.width;
    if (!design.keepsClearOf) return full;
    const Item other = *design.keepsClearOf;
    const PlacedText& clear = place(other, fixedTextOf(other, language_), layout);
    const int top = design.box.y + lineTop + row * lineHeight;
    const Rect band{design.box.x, top, design.box.width, lineHeight};
    if (!band.intersects(clear.box) || clear.box.x <= design.box.x) return full;
    // A quarter of an em between the two, so that no stroke of one touches the other.
    const double gap = design.font.pixelSize() / 4.0;
    return std::min(full, clear.box.x - design.box.x - gap);
}

PlacedText Typesetter::measure(const LabelDesign& design, Layout layout, const std::string& text) {
    const FontStyle& font = design.font;
    const int fontHeight = measure_.fontHeight(font);
    // The board's fonts set their lines about one em apart; free fonts leave
    // more room, which would push the last line of a box out of it.
    const int lineHeight = static_cast<int>(std::lround(font.pixelSize() * kLineSpacing));
    const double lift = (fontHeight - lineHeight) / 2.0;
    const int lineTop = static_cast<int>(std::floor(-lift));

    PlacedText placed;
    placed.box = design.box;
    std::vector<std::string> lines;
    if (design.sizedToText) {
        const int width = static_cast<int>(std::lround(measure_.measureLine(font, text).advance));
        placed.box =
            Rect{design.box.x + (design.box.width - width) / 2, design.box.y, width, lineHeight};
        lines.push_back(text);
    } else if (design.wraps) {
        lines = breakLines(font, text, [&](int row) {
            return rowWidth(design, layout, row, lineTop, lineHeight);
        });
    } else {
        lines.push_back(text);
    }

    // Lines may run below the box, glyphs reach above and below their line,
    // and italic strokes lean out past the advance: leave them room.
    double right = placed.box.width;
    double top = 0;
    double bottom = 0;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const LineMetrics m = measure_.measureLine(font, lines[row]);
        const double y = static_cast<double>(row) * lineHeight - lift;
        if (row == 0) top = y;
        // A line's box ends on a whole pixel below its baseline's line.
        bottom = std::max(bottom, y + std::ceil(m.ascent + m.descent));
        right = std::max(right, m.extent);
        placed.lines.push_back({std::move(lines[row]),
                                alignedStart(design.align, placed.box.width, m.advance),
                                y + m.ascent});
    }
    const int linesTop = static_cast<int>(std::floor(top));
    const Rect linesBox{placed.box.x, placed.box.y + linesTop, static_cast<int>(std::ceil(right)),
                        static_cast<int>(std::ceil(bottom)) - linesTop};
    const int lean = font.italic ? font.pixelSize() / 3 : 0;
    const int reach = std::max(0, (fontHeight - placed.box.height) / 2);
    placed.paintArea = placed.box.united(linesBox).grown(lean + 2, reach + 2, lean + 2, reach + 2);
    return placed;
}

}  // namespace pilora

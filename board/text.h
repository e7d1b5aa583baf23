// Where a label's text stands: its lines, broken as Japanese text breaks, and
// the box a click hits and the area its drawing may touch. Widths come from
// the front end, which knows its fonts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "board/design.h"
#include "board/language.h"
#include "board/layout.h"
#include "board/rect.h"

namespace pilora {

// One line of text as the front end's fonts draw it, in pixels.
struct LineMetrics {
    double advance = 0;  // how far the pen moves over the whole line
    double extent = 0;   // how far the line reaches: a slanted last glyph may overhang its advance
    double ascent = 0;   // of the tallest font the line is drawn with
    double descent = 0;
};

// What a front end measures for the board.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // One line of UTF-8 text in the font, unbroken.
    virtual LineMetrics measureLine(const FontStyle& font, std::string_view text) = 0;
    // The font's own height (ascent and descent) in whole pixels.
    virtual int fontHeight(const FontStyle& font) = 0;
    // Where the pen stands on one line of UTF-8 text before each of its
    // characters and after the last, from the line's start: one more than
    // there are characters. A toolkit that lays the line out once gives them
    // all at once; this one measures every start of the text on its own.
    virtual std::vector<double> penPositions(const FontStyle& font, std::string_view text);
};

// The characters of UTF-8 text, as where each starts and ends in its bytes;
// a byte that is not UTF-8 stands for itself, so nothing is lost and nothing loops.
struct Character {
    char32_t code = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::vector<Character> characters(std::string_view text);

struct TextLine {
    std::string text;     // UTF-8
    double x = 0;         // where the line starts, from the box's left edge
    double baseline = 0;  // from the box's top edge
};

struct PlacedText {
    Rect box;        // a click here hits the label
    Rect paintArea;  // drawing the text may touch this
    std::vector<TextLine> lines;
};

// Where a line may end before the character `next` that follows `previous`:
// not before closing marks, small kana or the long-vowel mark, not after
// opening brackets; between Latin letters, digits and their marks only
// after a space, so an English line ends between words.
bool mayBreakBetween(char32_t previous, char32_t next);

// Places label texts, each (label, text) pair measured once in each layout:
// text layout is the dearest part of a tick, and each label has only a few
// texts. It sets the board in one language at a time: the scene's texts are
// in it, and a label keeps clear of the other label's text in it.
class Typesetter {
public:
    explicit Typesetter(TextMeasure& measure, Language language = Language::Japanese);

    Language language() const { return language_; }
    void setLanguage(Language language) { language_ = language; }

    // In the label's box in the layout, or, for a label sized to its text, in
    // a box fitted to its one line that keeps that box's centre. Italics and
    // tall lines may paint a little past the box.
    const PlacedText& place(Item label, const std::string& text, Layout layout = Layout::Wide);

private:
    PlacedText measure(const LabelDesign& design, Layout layout, const std::string& text);
    // Each line as long as `widthOf(row)` allows.
    std::vector<std::string> breakLines(const FontStyle& font, const std::string& text,
                                        const std::function<double(int row)>& widthOf);
    // How wide row `row` of a wrapped label may run: to its box's right edge,
    // or to just before the text of the label it keeps clear of.
    double rowWidth(const LabelDesign& design, Layout layout, int row, int lineTop, int lineHeight);

    TextMeasure& measure_;
    Language language_;
    using Placed = std::map<std::tuple<Layout, Item, std::string>, PlacedText>;
    Placed placed_;
    // The text each label was last placed with, by layout and label: a label
    // keeps its text from one step of an animation to the next.
    std::map<std::pair<Layout, Item>, Placed::const_iterator> last_;
};

}  // namespace pilora

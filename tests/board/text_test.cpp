// Where a label's text stands: its lines, its box and what its drawing may touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/text.h"
#include "tests/board/fixed_measure.h"

namespace pilora::testing {
namespace {

std::vector<std::string> linesOf(const PlacedText& placed) {
    std::vector<std::string> lines;
    for (const TextLine& l : placed.lines) lines.push_back(l.text);
    return lines;
}

TEST(LineBreaks, WhereALineMayEnd) {
    const struct {
        char32_t previous, next;
        bool may;
    } cases[] = {
        {U'あ', U'か', true},
        {U'ね', U'、', false},
        {U'、', U'取', true},
        {U'リ', U'ッ', false},
        {U'ッ', U'ク', true},
        {U'ホ', U'ー', false},
        {U'す', U'。', false},
        {U'「', U'あ', false},
        {U'3', U'6', false},
        {U'い', U'↓', true},
        {U'←', U'必', true},
        // English ends a line only after the space between two words.
        {U'e', U' ', false},
        {U' ', U'T', true},
        {U'n', U'\'', false},
        {U'\'', U't', false},
        {U'!', U' ', false},
        {U'←', U' ', false},
        {U' ', U'!', false},
        {U'a', U'b', false},
        {U' ', U'↓', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " " + std::to_string(c.next));
        EXPECT_EQ(mayBreakBetween(c.previous, c.next), c.may);
    }
}

// The prompt's box holds nine characters of its font in a line.
TEST(Typesetter, BreaksAtTheLastPlaceALineMayEndThatFits) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"いよいよですね、取りたい画像をクリックすれば変わるよ",
         {"いよいよですね、取", "りたい画像をクリッ", "クすれば変わるよ"}},
        {"あいうえおかきくけ、こ", {"あいうえおかきく", "け、こ"}},
        {"あいうえおかきくけっこ", {"あいうえおかきく", "けっこ"}},
        {"あいうえおかきくホーム", {"あいうえおかきく", "ホーム"}},
        {"あいう", {"あいう"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FixedMeasure measure;
        Typesetter typesetter(measure);
        EXPECT_EQ(linesOf(typesetter.place(Item::Prompt, c.text)), c.lines);
    }
}

// The instruction's box reaches under the read-me link: its first line ends
// before the link's text, at the comma, and the second runs the box's width.
TEST(Typesetter, TheInstructionWrapsBeforeTheReadmeLink) {
    for (double em : {1.0, 0.9, 1.1}) {
        SCOPED_TRACE(em);
        FixedMeasure measure(em);
        Typesetter typesetter(measure);
        const PlacedText& link = typesetter.place(Item::ReadmeLink, fixedTextOf(Item::ReadmeLink));
        const PlacedText& instruction =
            typesetter.place(Item::Instruction, fixedTextOf(Item::Instruction));
        ASSERT_GE(instruction.lines.size(), 2u);
        const FontStyle& font = labelDesign(Item::Instruction).font;
        for (const TextLine& line : instruction.lines) {
            const double advance = measure.measureLine(font, line.text).advance;
            const Rect text{instruction.box.x + static_cast<int>(line.x),
                            instruction.box.y + static_cast<int>(line.baseline) - font.pixelSize(),
                            static_cast<int>(std::ceil(advance)), font.pixelSize()};
            EXPECT_FALSE(text.intersects(link.box)) << line.text;
        }
    }
    FixedMeasure measure;
    Typesetter typesetter(measure);
    EXPECT_EQ(linesOf(typesetter.place(Item::Instruction, fixedTextOf(Item::Instruction))),
              (std::vector<std::string>{"積み重なった画像を獲得してポイントを増やそう、",
                                        "ただし落とさないように"}));
}

// English wraps between words: no line starts or ends with the space
// between two of them, and a space takes no room at a line's end.
TEST(Typesetter, EnglishWrapsBetweenWords) {
    FixedMeasure measure;
    Typesetter typesetter(measure, Language::English);
    // 10.5 px a character in the prompt's 207 px: 19 to a line, the 20th a space.
    EXPECT_EQ(
        linesOf(typesetter.place(Item::Prompt, "Nearly there! Click the picture you want next")),
        (std::vector<std::string>{"Nearly there! Click", "the picture you", "want next"}));
    EXPECT_EQ(linesOf(typesetter.place(Item::Prompt, "Don't let it fall, or you lose the game")),
              (std::vector<std::string>{"Don't let it fall,", "or you lose the", "game"}));
}

TEST(Typesetter, ARunWiderThanTheBoxIsBrokenWhereItMust) {
    FixedMeasure measure;
    Typesetter typesetter(measure);
    // 36 ASCII letters, 10.5 px each, in a box of 207 px: 19 to a line.
    const std::string run(36, 'x');
    EXPECT_EQ(linesOf(typesetter.place(Item::Prompt, run)),
              (std::vector<std::string>{run.substr(0, 19), run.substr(19)}));
}

TEST(Typesetter, BytesThatAreNotUtf8AreKeptAndNothingHangs) {
    FixedMeasure measure;
    Typesetter typesetter(measure);
    const std::string text = "\xff\xfe\xe3\x81あいうえおかきくけこさしすせそ\xe3";
    std::string joined;
    for (const std::string& line : linesOf(typesetter.place(Item::Prompt, text))) joined += line;
    EXPECT_EQ(joined, text);
}

TEST(Typesetter, ALabelSizedToItsTextKeepsItsCentreAndItsItalicsRoom) {
    FixedMeasure measure;
    Typesetter typesetter(measure);
    const LabelDesign& design = labelDesign(Item::Lament);
    const PlacedText& placed = typesetter.place(Item::Lament, "あーあ");
    const int px = design.font.pixelSize();
    EXPECT_EQ(placed.box.width, 3 * px);
    EXPECT_EQ(placed.box.y, design.box.y);
    EXPECT_LE(std::abs(2 * placed.box.x + placed.box.width - (2 * design.box.x + design.box.width)),
              1);
    // The strokes of a slanted font lean out past the advance on both sides.
    EXPECT_LE(placed.paintArea.x, placed.box.x - px / 3);
    EXPECT_GE(placed.paintArea.right(), placed.box.right() + px / 3);
    EXPECT_EQ(placed.lines.at(0).x, 0.0);
}

TEST(Typesetter, CentredTextKeepsItsHalfPixel) {
    FixedMeasure measure;
    Typesetter typesetter(measure);
    // A 12 px digit in the score's 41 px box.
    const PlacedText& placed = typesetter.place(Item::Score, "7");
    ASSERT_EQ(placed.box.width, 41);
    EXPECT_EQ(placed.lines.at(0).x, 14.5);
}

TEST(Typesetter, LinesBelowTheBoxAreInsideThePaintArea) {
    FixedMeasure measure;
    Typesetter typesetter(measure);
    const PlacedText& placed = typesetter.place(Item::Banner, fixedTextOf(Item::Banner));
    ASSERT_GT(placed.lines.size(), 1u);
    const TextLine& last = placed.lines.back();
    EXPECT_GE(placed.paintArea.bottom(), placed.box.y + last.baseline);
    for (std::size_t i = 1; i < placed.lines.size(); ++i)
        EXPECT_GT(placed.lines[i].baseline, placed.lines[i - 1].baseline);
}

TEST(Typesetter, EachTextIsMeasuredOnce) {
    FixedMeasure measure;
    Typesetter typesetter(measure);
    const PlacedText& first = typesetter.place(Item::Instruction, fixedTextOf(Item::Instruction));
    const int measured = measure.lines;
    const PlacedText& again = typesetter.place(Item::Instruction, fixedTextOf(Item::Instruction));
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(measure.lines, measured);
    typesetter.place(Item::Prompt, fixedTextOf(Item::Instruction));  // another label: its own box
    EXPECT_GT(measure.lines, measured);
}

}  // namespace
}  // namespace pilora::testing

namespace pilora::testing {
namespace {

// A font that lacks one of these shows an empty box where the player reads
// the score, an arrow or a word: a front end checks its fonts against them.
TEST(GameText, HoldsEveryCharacterTheBoardDraws) {
    const std::string text = gameText();
    for (const char* needed : {"0", "9", "←", "↓", "獲得ポイント", "リセット", "エンド",
                               "ホームページ", "お読みください", "いよいよですね", "あーあ",
                               "Score", "Homepage", "Quit", "Read me", "Nearly there!", "Oops"}) {
        EXPECT_NE(text.find(needed), std::string::npos) << needed;
    }
}

}  // namespace
}  // namespace pilora::testing

// Which installed face draws each of the board's fonts on Windows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "win32/font_choice.h"
#include "win32_services/utf16.h"

namespace pilora::testing {
namespace {

// Each entry is a face as the system lists it: its name, and whether it is proportional.
const InstalledFont kMsGothic{u"ＭＳ ゴシック", false};
const InstalledFont kMsPGothic{u"ＭＳ Ｐゴシック", true};
const InstalledFont kPop{u"HG創英角ﾎﾟｯﾌﾟ体", true};
const InstalledFont kBlack{u"HG創英角ｺﾞｼｯｸUB", true};
const InstalledFont kMeiryo{u"Meiryo", true};
const InstalledFont kYuGothic{u"Yu Gothic", true};
// Windows marks a face turned for vertical writing with a leading @. No row below expects one to
// be chosen, even where nothing else is installed.
const InstalledFont kVertical{u"@IPAPGothic", true};
const InstalledFont kIpa{u"IPAPGothic", true};
// With MS Gothic one of the two fixed-width faces here; it shows when a fixed face is good enough.
const InstalledFont kIpaFixed{u"IPAGothic", false};
const InstalledFont kMplus{u"M PLUS 1", true};
// A fallback face that lists itself for Japanese but has no Latin digits
// and no arrows: the score would show as an empty box.
const InstalledFont kDroid{u"Droid Sans Fallback", true};
// Stands for a face that the table of known faces does not list.
const InstalledFont kOther{u"Some Gothic", true};

TEST(WindowsFaces, EveryKindNamesItsDesignedFaceFirstByBothItsNames) {
    for (FontKind kind : {FontKind::Gothic, FontKind::Pop, FontKind::BlackGothic}) {
        // FontKind has no printed form of its own, so a failure names the kind by its number.
        SCOPED_TRACE(static_cast<int>(kind));
        const auto faces = windowsFaces(kind);
        // The lines below read the first three entries, so a shorter list must end the test here.
        ASSERT_GE(faces.size(), 3u);
        EXPECT_TRUE(faces[0].designed);
        EXPECT_TRUE(faces[1].designed);
        EXPECT_FALSE(faces[2].designed);
    }
}

// One system: the faces it lists, in its order, and the face that must be chosen for a kind of
// font.
struct ChoiceCase {
    const char* name;
    FontKind kind;
    std::vector<InstalledFont> installed;
    const char* chosen;  // UTF-8
    bool designed;
    std::set<std::u16string> lacking{};  // faces that cannot write the game's text
};

class FontChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FontChoiceTest, TakesTheFirstListedFaceThatWritesTheGame) {
    const ChoiceCase& c = GetParam();
    // The text itself decides nothing here: the check below answers from `lacking` and only makes
    // sure that these characters are handed on to it unchanged.
    const std::u16string characters = u"0123";
    const FontFace face =
        chooseFontFace(c.kind, c.installed, characters,
                       [&](const std::u16string& name, const std::u16string& asked) {
                           EXPECT_EQ(asked, characters);
                           // A face writes the game unless its row says otherwise, so most rows
                           // need no `lacking` set.
                           return c.lacking.count(name) == 0;
                       });
    EXPECT_EQ(utf16ToUtf8(face.name), c.chosen);
    EXPECT_EQ(face.designed, c.designed);
}

// Together the rows fix the order of choice: faces of the table that can write the text, in the
// table's order and not the system's; then unlisted proportional faces that can; then fixed ones
// that can. If none can, a table face is still taken. For example, with Droid Sans Fallback and
// Meiryo both lacking characters the answer is Meiryo, though it is listed second. With no usable
// face at all, the designed name is returned although it is not installed.
INSTANTIATE_TEST_SUITE_P(
    Systems, FontChoiceTest,
    ::testing::Values(
        ChoiceCase{"JapaneseWindows",
                   FontKind::Gothic,
                   {kMeiryo, kMsGothic, kMsPGothic, kPop},
                   "ＭＳ Ｐゴシック",
                   true},
        ChoiceCase{
            "PopFace", FontKind::Pop, {kMeiryo, kMsPGothic, kPop, kBlack}, "HG創英角ﾎﾟｯﾌﾟ体", true},
        ChoiceCase{
            "HeavyFace", FontKind::BlackGothic, {kMeiryo, kPop, kBlack}, "HG創英角ｺﾞｼｯｸUB", true},
        // An English Windows lists the same faces by their English names.
        ChoiceCase{
            "EnglishName", FontKind::Gothic, {kMeiryo, {u"ms pgothic", true}}, "ms pgothic", true},
        ChoiceCase{"EnglishPopName",
                   FontKind::Pop,
                   {kMeiryo, {u"HGSoeiKakupoptai", true}},
                   "HGSoeiKakupoptai",
                   true},
        ChoiceCase{"NoHgFaces", FontKind::Pop, {kYuGothic, kMsPGothic, kMeiryo}, "Meiryo", false},
        ChoiceCase{
            "MeiryoBeforeYuGothic", FontKind::BlackGothic, {kYuGothic, kMeiryo}, "Meiryo", false},
        ChoiceCase{
            "JapaneseMeiryoName", FontKind::Gothic, {kIpa, {u"メイリオ", true}}, "メイリオ", false},
        ChoiceCase{"YuGothic", FontKind::Gothic, {kIpa, kYuGothic}, "Yu Gothic", false},
        // Without Windows' own faces, the Linux game's: its gothic for the
        // gothics, M PLUS 1 first for the pop face.
        ChoiceCase{"LinuxGothic", FontKind::Gothic, {kOther, kMplus, kIpa}, "IPAPGothic", false},
        ChoiceCase{"LinuxPop", FontKind::Pop, {kOther, kIpa, kMplus}, "M PLUS 1", false},
        ChoiceCase{
            "LinuxHeavy", FontKind::BlackGothic, {kOther, kMplus, kIpa}, "IPAPGothic", false},
        // Wine on a free desktop: the fallback face is listed first and lacks
        // the digits; a face of the table comes before it anyway...
        ChoiceCase{"FallbackListedFirst",
                   FontKind::Gothic,
                   {kDroid, kVertical, kIpa},
                   "IPAPGothic",
                   false,
                   {u"Droid Sans Fallback"}},
        // ...and a face the table does not know is taken only where it writes the game.
        ChoiceCase{"FallbackLacksTheDigits",
                   FontKind::Gothic,
                   {kDroid, kVertical, kOther},
                   "Some Gothic",
                   false,
                   {u"Droid Sans Fallback"}},
        ChoiceCase{"ATableFaceThatCannotWrite",
                   FontKind::Pop,
                   {kMeiryo, kOther},
                   "Some Gothic",
                   false,
                   {u"Meiryo"}},
        ChoiceCase{"TheDesignedFaceThatCannotWrite",
                   FontKind::Gothic,
                   {kMsPGothic, kMeiryo},
                   "Meiryo",
                   false,
                   {u"ＭＳ Ｐゴシック"}},
        ChoiceCase{"ProportionalBeforeFixed",
                   FontKind::Gothic,
                   {kVertical, kIpaFixed, kOther},
                   "Some Gothic",
                   false},
        ChoiceCase{"FixedWhenAlone", FontKind::Pop, {kVertical, kIpaFixed}, "IPAGothic", false},
        ChoiceCase{"FixedThatWritesBeforeProportionalThatCannot",
                   FontKind::Pop,
                   {kDroid, kIpaFixed},
                   "IPAGothic",
                   false,
                   {u"Droid Sans Fallback"}},
        // Where no face writes it all, the best listed one still draws.
        ChoiceCase{"NoneWrites",
                   FontKind::Gothic,
                   {kDroid, kMeiryo},
                   "Meiryo",
                   false,
                   {u"Droid Sans Fallback", u"Meiryo"}},
        ChoiceCase{"OnlyVertical", FontKind::Gothic, {kVertical}, "ＭＳ Ｐゴシック", true},
        ChoiceCase{"NothingListed", FontKind::BlackGothic, {}, "HG創英角ｺﾞｼｯｸUB", true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(FontChoice, AFaceIsAskedOnceEvenWhereItIsListedTwice) {
    std::vector<std::u16string> asked;
    // The answer is thrown away; what counts is which faces were asked. Refusing every one drives
    // the search through all its candidates.
    chooseFontFace(FontKind::Gothic, {kDroid, kIpa, kDroid, kIpa}, u"0",
                   [&](const std::u16string& name, const std::u16string&) {
                       asked.push_back(name);
                       return false;
                   });
    // Four entries lead to two questions. IPAPGothic comes first because the table knows it,
    // although the fallback face is listed before it.
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"IPAPGothic", u"Droid Sans Fallback"}));
}

TEST(FontChoice, TheCharactersOfATextComeOnceWithoutControls) {
    // The result is in order of character code, not of appearance: 0, a, b, then the arrow. The
    // line break and the tab are dropped, since no face need have a glyph for them.
    EXPECT_EQ(charactersOf("a\nba\t0←0"), u"0ab←");
    // The game's own text must ask for the digits, the arrow and these Japanese words; otherwise a
    // face without them could pass as able to write the game.
    const std::u16string game = charactersOf(gameText());
    for (char16_t c : std::u16string(u"0123456789←お読みください獲得ポイント"))
        EXPECT_NE(game.find(c), std::u16string::npos) << static_cast<int>(c);
    EXPECT_EQ(game.find(u'\n'), std::u16string::npos);
}

TEST(FontWeight, AStandInForTheHeavyGothicIsAskedForItsHeaviest) {
    const FontStyle heavy{FontKind::BlackGothic, 15.75};
    EXPECT_EQ(fontWeight(heavy, {u"HG創英角ｺﾞｼｯｸUB", true}), 400);
    EXPECT_EQ(fontWeight(heavy, {u"Meiryo", false}), 900);
    const FontStyle bold{FontKind::Gothic, 18, true};
    EXPECT_EQ(fontWeight(bold, {u"Meiryo", false}), 700);
    EXPECT_EQ(fontWeight(FontStyle{FontKind::Pop, 27.75}, {u"Meiryo", false}), 400);
}

}  // namespace
}  // namespace pilora::testing

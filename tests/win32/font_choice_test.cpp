// Which installed face draws each of the board's fonts on Windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/font_choice.h"
#include "win32_services/utf16.h"

namespace pilora::testing {
namespace {

struct ChoiceCase {
    const char* name;
    FontKind kind;
    std::vector<InstalledFont> installed;
    const char* chosen;  // UTF-8
    bool designed;
};

class FontChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FontChoiceTest, PicksInOrder) {
    const FontFace face = chooseFontFace(GetParam().kind, GetParam().installed);
    EXPECT_EQ(utf16ToUtf8(face.name), GetParam().chosen);
    EXPECT_EQ(face.designed, GetParam().designed);
}

const InstalledFont kMsGothic{u"ＭＳ ゴシック", false};
const InstalledFont kMsPGothic{u"ＭＳ Ｐゴシック", true};
const InstalledFont kPop{u"HG創英角ﾎﾟｯﾌﾟ体", true};
const InstalledFont kBlack{u"HG創英角ｺﾞｼｯｸUB", true};
const InstalledFont kMeiryo{u"Meiryo", true};
const InstalledFont kYuGothic{u"Yu Gothic", true};
const InstalledFont kVertical{u"@IPAPGothic", true};
const InstalledFont kIpa{u"IPAPGothic", true};
const InstalledFont kIpaFixed{u"IPAGothic", false};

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
        // Wine on a free desktop: only what enumeration finds.
        ChoiceCase{"ProportionalFirst",
                   FontKind::Gothic,
                   {kVertical, kIpaFixed, kIpa},
                   "IPAPGothic",
                   false},
        ChoiceCase{"FixedWhenAlone", FontKind::Pop, {kVertical, kIpaFixed}, "IPAGothic", false},
        ChoiceCase{"OnlyVertical", FontKind::Gothic, {kVertical}, "ＭＳ Ｐゴシック", true},
        ChoiceCase{"NothingListed", FontKind::BlackGothic, {}, "HG創英角ｺﾞｼｯｸUB", true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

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

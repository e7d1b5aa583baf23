/*
 * Checks which soundfont path chooseSoundFont returns for a variable's value and a file check.
 * Each table row supplies both, and the check is answered from the row's own set, so the fonts
 * installed on the machine have no influence.
 */
#include <gtest/gtest.h>

#include <set>

#include "sound/sound_font.h"

namespace pilora {
namespace {

const std::string kSmall = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const std::string kDefault = "/usr/share/sounds/sf2/default-GM.sf2";
const std::string kLarge = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct FontCase {
    const char* name;
    // Null stands for a variable that is not set; the rows expect an empty one to behave the same.
    const char* env;
    // The only paths the file check reports as existing.
    std::set<std::string> present;
    std::string expected;
    friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
};

class SoundFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(SoundFontTest, PicksOneExistingFile) {
    const auto& c = GetParam();
    const auto exists = [&](const std::string& path) { return c.present.count(path) > 0; };
    EXPECT_EQ(chooseSoundFont(c.env, exists), c.expected);
}

// Entries of the variable are tried from left to right. Once it holds any text, the fixed paths
// are out of play: "/gone.sf2" and ";;" both give an empty result although kSmall is present.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFontTest,
    ::testing::Values(FontCase{"SmallFirst", nullptr, {kSmall, kDefault, kLarge}, kSmall},
                      FontCase{"DefaultBeforeLarge", nullptr, {kDefault, kLarge}, kDefault},
                      FontCase{"LargeLast", nullptr, {kLarge}, kLarge},
                      FontCase{"NoneInstalled", nullptr, {}, ""},
                      FontCase{"EmptyVariableIsUnset", "", {kLarge}, kLarge},
                      FontCase{
                          "VariableWins", "/my/font.sf2", {"/my/font.sf2", kSmall}, "/my/font.sf2"},
                      FontCase{"VariableFirstExistingEntry",
                               "/gone.sf2;/b.sf2;/c.sf2",
                               {"/b.sf2", "/c.sf2"},
                               "/b.sf2"},
                      FontCase{"VariablePointingAtNothingIsSilent", "/gone.sf2", {kSmall}, ""},
                      FontCase{"VariableOfSeparatorsOnly", ";;", {kSmall}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilora

// The rules that switch the trace, read as Qt reads QT_LOGGING_RULES.
#include <gtest/gtest.h>

#include <string>

#include "log/log_rules.h"

namespace pilora {
namespace {

struct RulesCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold no blanks or
    // punctuation.
    const char* name;
    const char* rules;
    // Which lines are on: sound, shell, art, each debug then warning, as "dw" or "-".
    const char* on;
};

// Asks the switches about every category and level in a fixed order, so the result compares
// directly with a case's expected string: "dw -w dw" means that only the shell's debug lines are
// off.
std::string switchesOf(const LogSwitches& s) {
    std::string out;
    for (LogCategory c : {LogCategory::Sound, LogCategory::Shell, LogCategory::Art}) {
        if (!out.empty()) out += ' ';
        out += s.enabled(c, LogLevel::Debug) ? 'd' : '-';
        out += s.enabled(c, LogLevel::Warning) ? 'w' : '-';
    }
    return out;
}

class RulesTest : public ::testing::TestWithParam<RulesCase> {};

// Comparing all six switches at once also catches a rule that reaches a category it does not name.
TEST_P(RulesTest, SwitchesTheLinesAsQtWould) {
    EXPECT_EQ(switchesOf(LogSwitches::fromRules(GetParam().rules)), GetParam().on)
        << GetParam().rules;
}

// With no rules, warnings are on and debug lines off, so a rule that turns things on shows only by
// the "d" it adds. Rules end at a semicolon or a newline, and the last match wins, which is why
// swapping the shell rule and the general one changes the answer. In the malformed list only the
// final rule counts: had "pilora.*.debug=1" been taken as true, shell and art would read "dw" too.
INSTANTIATE_TEST_SUITE_P(
    Rules, RulesTest,
    ::testing::Values(
        RulesCase{"None", "", "-w -w -w"}, RulesCase{"Everything", "pilora.*=true", "dw dw dw"},
        RulesCase{"OneCategorysDebug", "pilora.sound.debug=true", "dw -w -w"},
        RulesCase{"StarAlone", "*=true", "dw dw dw"},
        RulesCase{"StarDebug", "*.debug=true", "dw dw dw"},
        RulesCase{"EndsWith", "*.art=true", "-w -w dw"},
        RulesCase{"Contains", "*sh*=true", "-w dw -w"},
        RulesCase{"Exactly", "pilora.shell=true", "-w dw -w"},
        RulesCase{"OtherProgramsCategories", "qt.*=true;pilora=true;pilora.sounds=true",
                  "-w -w -w"},
        RulesCase{"WarningsOff", "pilora.*.warning=false", "-- -- --"},
        RulesCase{"LaterRulesWin", "pilora.*=true;pilora.shell.debug=false", "dw -w dw"},
        RulesCase{"EarlierRulesLose", "pilora.shell.debug=false\npilora.*=true", "dw dw dw"},
        RulesCase{"BlanksAndLineEnds", "  pilora.art.debug = true \r\n\n ; ", "-w -w dw"},
        RulesCase{"InfoAndCriticalAreNotTheGames", "pilora.*.info=true;pilora.*.critical=false",
                  "-w -w -w"},
        RulesCase{
            "MalformedRulesAreSkipped",
            "pilora.*;pilora.*=yes;=true;pilora.*.debug=1;pi*ra.*=true;pilora.sound.debug=true",
            "dw -w -w"},
        RulesCase{"ValuesAreCaseSensitive", "pilora.*=TRUE", "-w -w -w"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilora

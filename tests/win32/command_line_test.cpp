// The Windows game's command line: --help, --language, and nothing else.
#include <gtest/gtest.h>

#include "win32/command_line.h"

namespace pilora::testing {
namespace {

using Kind = StartAnswer::Kind;

// Arguments are read to the end before the answer is settled. Of two languages the last one
// counts, help drops a language given with it, and a bad argument is refused whether it stands
// before or after --help.
TEST(StartArguments, EachListGetsItsAnswer) {
    const struct {
        std::vector<std::string> arguments;
        Kind kind;
        // Empty where no language was given, and also for help and refusals.
        std::optional<Language> language;
        const char* named = nullptr;  // a refusal names what it refused
    } cases[] = {
        {{}, Kind::Play, std::nullopt},
        {{"--language", "en"}, Kind::Play, Language::English},
        {{"--language=ja"}, Kind::Play, Language::Japanese},
        {{"--language", "ja", "--language", "en"}, Kind::Play, Language::English},
        {{"--help"}, Kind::Help, std::nullopt},
        {{"/?"}, Kind::Help, std::nullopt},
        {{"-h", "--language", "en"}, Kind::Help, std::nullopt},
        {{"--language", "fr"}, Kind::Refused, std::nullopt, "'fr'"},
        {{"--language=EN"}, Kind::Refused, std::nullopt, "'EN'"},
        {{"--language"}, Kind::Refused, std::nullopt, "'--language'"},
        {{"--help", "--language", "xx"}, Kind::Refused, std::nullopt, "'xx'"},
        {{"save.txt"}, Kind::Refused, std::nullopt, "'save.txt'"},
        {{"--bogus", "--help"}, Kind::Refused, std::nullopt, "'--bogus'"},
    };
    for (const auto& c : cases) {
        std::string list;
        // The joined arguments name the failing row in the test's output, since the rows have no
        // names of their own.
        for (const std::string& a : c.arguments) list += a + " ";
        SCOPED_TRACE(list);
        const StartAnswer answer = readStartArguments(c.arguments);
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(answer.language, c.language);
        // The other rows leave `named` null, and searching a string for a null pointer is
        // undefined, so these checks must stay inside the condition.
        if (c.kind == Kind::Refused) {
            EXPECT_EQ(answer.text.find('\n'), std::string::npos) << answer.text;
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(answer.text.rfind("pilora: ", 0), 0u) << answer.text;
            EXPECT_NE(answer.text.find(c.named), std::string::npos) << answer.text;
            EXPECT_NE(answer.text.find("pilora --help"), std::string::npos) << answer.text;
        }
    }
}

TEST(StartArguments, HelpNamesTheLanguageOption) {
    // Only fragments are looked for, so the help's wording may change as long as the usage line,
    // the option and both language codes stay.
    const std::string help = readStartArguments({"--help"}).text;
    for (const char* part : {"Usage: pilora", "--language <language>", "ja", "en", "--help"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace pilora::testing

/*
 * Checks the text form of sound commands from both sides. A table of texts is parsed and compared
 * with the expected command or with nothing, and the commands built for the game's cues are parsed
 * back to show that builder and parser agree.
 */
#include <gtest/gtest.h>

#include "game/sound_cues.h"
#include "sound_commands/sound_command.h"

namespace pilora {
namespace {

using Verb = SoundCommand::Verb;

struct ParseCase {
    const char* text;
    // Empty means the text must be refused as a whole.
    std::optional<SoundCommand> expected;
    // Shown in test names: quotes and unusual bytes would upset the test runner.
    friend void PrintTo(const ParseCase& c, std::ostream* os) {
        *os << '[';
        for (const char* p = c.text; *p; ++p) {
            const auto b = static_cast<unsigned char>(*p);
            *os << (*p == '"' ? '\'' : (b < 0x20 || b >= 0x7F) ? '?' : *p);
        }
        *os << ']';
    }
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheCommandOrNothing) {
    EXPECT_EQ(parseSoundCommand(GetParam().text), GetParam().expected) << GetParam().text;
}

// The verb may be in capitals and blanks may surround the parts, but the name comes back byte for
// byte, inner blanks included. The refused texts differ from a good one in small ways, so a parser
// grown more lenient fails here.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    ::testing::Values(
        ParseCase{R"(play "111.mid")", SoundCommand{Verb::Play, "111.mid"}},
        ParseCase{R"(close "222.mid")", SoundCommand{Verb::Close, "222.mid"}},
        ParseCase{R"(PLAY "lose3.mp3")", SoundCommand{Verb::Play, "lose3.mp3"}},
        ParseCase{"  close\t \"a b.mid\"  ", SoundCommand{Verb::Close, "a b.mid"}},
        ParseCase{R"(play "sounds/111.mid")", SoundCommand{Verb::Play, "sounds/111.mid"}},
        ParseCase{"play \"\xE9\x9F\xB3.mid\"", SoundCommand{Verb::Play, "\xE9\x9F\xB3.mid"}},
        ParseCase{"", std::nullopt}, ParseCase{"play", std::nullopt},
        ParseCase{"play 111.mid", std::nullopt},                 // no quotes
        ParseCase{R"(play "111.mid)", std::nullopt},             // no closing quote
        ParseCase{R"(play 111.mid")", std::nullopt},             // no opening quote
        ParseCase{R"(play "")", std::nullopt},                   // empty name
        ParseCase{R"(play "   ")", std::nullopt},                // blank name
        ParseCase{R"(play "111.mid" repeat)", std::nullopt},     // extra text
        ParseCase{R"(play "111.mid" "222.mid")", std::nullopt},  // two names
        ParseCase{R"(play"111.mid")", std::nullopt},             // no blank after the verb
        ParseCase{R"(stop "111.mid")", std::nullopt},            // unknown verb
        ParseCase{R"(playx "111.mid")", std::nullopt},
        ParseCase{"play \"a\nb\"", std::nullopt}));  // control character

// A change to the quoting in playCommand or closeCommand that the parser does not follow would
// make cues silent; this catches it.
TEST(ParseTest, ReadsEveryCommandTheCuesSend) {
    for (const char* file : {kIntroMusic, kWinMusic, kLossSound}) {
        EXPECT_EQ(parseSoundCommand(playCommand(file)), (SoundCommand{Verb::Play, file}));
        EXPECT_EQ(parseSoundCommand(closeCommand(file)), (SoundCommand{Verb::Close, file}));
    }
}

}  // namespace
}  // namespace pilora

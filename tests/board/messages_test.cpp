// The game's words in each language, and which language a player gets.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/language.h"
#include "board/messages.h"
#include "board/text.h"
#include "game/game_state.h"
#include "game/rules.h"

namespace pilora::testing {
namespace {

TEST(Messages, EveryMessageHasATextInEveryLanguage) {
    for (Language language : kLanguages)
        for (std::size_t at = 0; at < kMessageCount; ++at) {
            SCOPED_TRACE(std::string(languageCode(language)) + " " + std::to_string(at));
            EXPECT_NE(std::string(text(language, static_cast<Message>(at))), "");
        }
}

// A character only a Japanese font writes: kana, kanji, full-width forms.
bool isJapanese(char32_t c) { return c >= 0x3000; }

// Every word a screen reader hears and the page says, in every language,
// where the game puts it in a sentence by itself or fills it in: only the
// space after a sentence's own mark may be nothing (Japanese runs on).
TEST(Messages, EverySpokenAndPageWordIsThereInEveryLanguage) {
    using Spoken = std::string_view SpokenWords::*;
    const std::pair<const char*, Spoken> spoken[] = {
        {"game", &SpokenWords::game},
        {"fallenTile", &SpokenWords::fallenTile},
        {"target", &SpokenWords::target},
        {"score", &SpokenWords::score},
        {"tile", &SpokenWords::tile},
        {"takeable", &SpokenWords::takeable},
        {"notTakeable", &SpokenWords::notTakeable},
        {"falling", &SpokenWords::falling},
        {"separator", &SpokenWords::separator},
        {"sentenceEnd", &SpokenWords::sentenceEnd},
        {"taken", &SpokenWords::taken},
        {"fall", &SpokenWords::fall},
        {"lost", &SpokenWords::lost},
        {"won", &SpokenWords::won},
        {"newGame", &SpokenWords::newGame},
    };
    using Page = const char* PageWords::*;
    const std::pair<const char*, Page> page[] = {{"ended", &PageWords::ended},
                                                 {"playAgain", &PageWords::playAgain},
                                                 {"description", &PageWords::description}};
    for (Language language : kLanguages) {
        const std::string code(languageCode(language));
        const SpokenWords& words = spokenWords(language);
        for (const auto& [name, word] : spoken)
            EXPECT_FALSE((words.*word).empty()) << code << " " << name;
        for (std::string_view mark : words.marks) EXPECT_FALSE(mark.empty()) << code << " a mark";
        for (const auto& [name, word] : page) {
            const char* said = pageWords(language).*word;
            EXPECT_TRUE(said != nullptr && *said != '\0') << code << " " << name;
        }
    }
}

// Each pattern has as many holes as the board fills, in every language.
TEST(Messages, EachSpokenPatternHasItsHoles) {
    using Spoken = std::string_view SpokenWords::*;
    const std::pair<Spoken, int> patterns[] = {
        {&SpokenWords::target, 1}, {&SpokenWords::score, 1}, {&SpokenWords::tile, 3},
        {&SpokenWords::taken, 2},  {&SpokenWords::fall, 1},  {&SpokenWords::lost, 1},
        {&SpokenWords::won, 1},    {&SpokenWords::game, 0},  {&SpokenWords::newGame, 0},
    };
    for (Language language : kLanguages)
        for (const auto& [pattern, holes] : patterns) {
            const std::string_view text = spokenWords(language).*pattern;
            int found = 0;
            for (std::size_t at = text.find("{}"); at != std::string_view::npos;
                 at = text.find("{}", at + 2))
                ++found;
            EXPECT_EQ(found, holes) << languageCode(language) << " " << text;
        }
}

TEST(Messages, EnglishSpeechAndPageHaveNoJapaneseCharacter) {
    const SpokenWords& words = spokenWords(Language::English);
    const PageWords& page = pageWords(Language::English);
    for (std::string_view said :
         {words.game, words.fallenTile, words.target, words.score, words.tile, words.takeable,
          words.notTakeable, words.falling, words.separator, words.sentenceEnd, words.taken,
          words.fall, words.lost, words.won, words.newGame, std::string_view(page.ended),
          std::string_view(page.playAgain), std::string_view(page.description)})
        for (const Character& c : characters(std::string(said)))
            EXPECT_FALSE(isJapanese(c.code)) << said;
}

TEST(Messages, EnglishHasNoJapaneseCharacter) {
    for (std::size_t at = 0; at < kMessageCount; ++at) {
        const std::string english = text(Language::English, static_cast<Message>(at));
        for (const Character& c : characters(english)) EXPECT_FALSE(isJapanese(c.code)) << english;
    }
}

// The rules' texts are Japanese and stay so: the Japanese table is them.
TEST(Messages, TheRulesTextsAreTheJapaneseMessagesAndTranslate) {
    const GameState start = newGameState();
    struct Case {
        std::string rules;
        Message message;
    };
    std::vector<Case> cases{{start.prompt.text, Message::Prompt},
                            {kEndgamePrompt, Message::EndgamePrompt},
                            {start.lament.text, Message::Lament1}};
    for (int i = 0; i < kLamentCount; ++i) cases.push_back({lamentText(i), lamentMessage(i)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        EXPECT_EQ(messageOf(c.rules), c.message);
        EXPECT_EQ(translated(Language::Japanese, c.rules), c.rules);
        EXPECT_EQ(translated(Language::English, c.rules), text(Language::English, c.message));
    }
    EXPECT_EQ(translated(Language::English, "12"), "12");
    EXPECT_EQ(messageOf("12"), std::nullopt);
}

TEST(Messages, EachFaceIsItsAnimal) {
    const char* english[] = {"cat", "dog", "rabbit", "frog", "panda", "chick", "lion"};
    for (int face = 0; face < kFaceCount; ++face)
        EXPECT_STREQ(faceName(Language::English, face), english[face]);
    EXPECT_STREQ(faceName(Language::Japanese, 4), "パンダ");
    EXPECT_STREQ(faceName(Language::English, 7), "");
    EXPECT_STREQ(faceName(Language::English, -1), "");
}

TEST(Messages, EachLanguageHasItsOwnReadme) {
    EXPECT_STREQ(readmeFileName(Language::Japanese), "お読みください.txt");
    EXPECT_STREQ(readmeFileName(Language::English), "README-en.txt");
}

TEST(Language, ThePlayersChoiceIsOneOfTheGamesCodes) {
    EXPECT_EQ(languageNamed("ja"), Language::Japanese);
    EXPECT_EQ(languageNamed("en"), Language::English);
    for (const char* other : {"", "fr", "EN", "en-US", "english", "ja ", "de"})
        EXPECT_EQ(languageNamed(other), std::nullopt) << other;
    for (Language language : kLanguages) EXPECT_EQ(languageNamed(languageCode(language)), language);
}

TEST(Language, TheFirstOfThePlayersLanguagesTheGameHasElseEnglish) {
    struct Case {
        std::vector<std::string> tags;
        Language chosen;
    };
    const Case cases[] = {
        {{"en-US", "en"}, Language::English},
        {{"ja-JP", "ja"}, Language::Japanese},
        {{"ja"}, Language::Japanese},
        {{"en_GB.UTF-8"}, Language::English},
        {{"ja_JP.UTF-8"}, Language::Japanese},
        {{"EN-us"}, Language::English},
        {{"fr-FR", "ja-JP", "en-US"}, Language::Japanese},
        {{"de-DE", "en-GB"}, Language::English},
        {{"fr-FR", "de"}, Language::English},
        {{"zh-Hans-CN"}, Language::English},
        {{"sr@latin"}, Language::English},
        // A platform that names no language: the game's own.
        {{}, Language::Japanese},
        {{"C"}, Language::Japanese},
        {{"C.UTF-8"}, Language::Japanese},
        {{"POSIX"}, Language::Japanese},
        {{""}, Language::Japanese},
        {{"C", "en-US"}, Language::English},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& tag : c.tags) list += tag + " ";
        EXPECT_EQ(chooseLanguage(c.tags), c.chosen) << list;
    }
}

// The browser's ?lang= and the like: a choice the game has wins; any other
// word is as if not given.
TEST(Language, ThePlayersChoiceWinsOverThePlatformsWhereTheGameHasIt) {
    const std::vector<std::string> english{"en-US"};
    const std::vector<std::string> none{};
    EXPECT_EQ(playersLanguage("ja", english), Language::Japanese);
    EXPECT_EQ(playersLanguage("en", none), Language::English);
    EXPECT_EQ(playersLanguage("", english), Language::English);
    EXPECT_EQ(playersLanguage("fr", english), Language::English);
    EXPECT_EQ(playersLanguage("fr", none), Language::Japanese);
    EXPECT_EQ(playersLanguage("<script>", none), Language::Japanese);
}

}  // namespace
}  // namespace pilora::testing

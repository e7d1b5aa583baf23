// The languages the game speaks. Japanese is the game's own: it is what a
// platform that names no language gets.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pilora {

enum class Language { Japanese, English };

inline constexpr std::array<Language, 2> kLanguages = {Language::Japanese, Language::English};

// The language's code, as the player writes it to choose it: "ja", "en".
std::string_view languageCode(Language language);
// The language a player's choice names ("ja", "en"), or none for any other word.
std::optional<Language> languageNamed(std::string_view code);

// The language to speak to a player whose platform lists `tags`, best first
// (BCP 47 as browsers and Qt write them, "en-GB", or POSIX locales,
// "en_GB.UTF-8"): the first the game has; English where the player reads
// only languages the game lacks, as most such players read it; Japanese
// where the platform names no language at all (empty, "C", "C.UTF-8", "POSIX").
Language chooseLanguage(std::span<const std::string> tags);
// The language the player chose (`choice`, a code as languageNamed reads it)
// where it is one the game has; else the platform's, as chooseLanguage.
Language playersLanguage(std::string_view choice, std::span<const std::string> tags);

}  // namespace pilora

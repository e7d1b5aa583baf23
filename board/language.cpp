#include "board/language.h"

namespace pilora {
namespace {

// The tag's language alone, lower case: "en" of "en-GB", "en_GB.UTF-8" or "EN".
std::string primaryOf(std::string_view tag) {
    std::string primary;
    for (char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        primary += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return primary;
}

}  // namespace

std::string_view languageCode(Language language) {
    switch (language) {
        case Language::English:
            return "en";
        case Language::Japanese:
            break;
    }
    return "ja";
}

std::optional<Language> languageNamed(std::string_view code) {
    for (Language language : kLanguages)
        if (code == languageCode(language)) return language;
    return std::nullopt;
}

Language chooseLanguage(std::span<const std::string> tags) {
    bool named = false;
    for (const std::string& tag : tags) {
        const std::string primary = primaryOf(tag);
        // The locales that name no language: a bare system, a script's fixed locale.
        if (primary.empty() || primary == "c" || primary == "posix") continue;
        named = true;
        if (const std::optional<Language> language = languageNamed(primary)) return *language;
    }
    return named ? Language::English : Language::Japanese;
}

Language playersLanguage(std::string_view choice, std::span<const std::string> tags) {
    if (const std::optional<Language> chosen = languageNamed(choice)) return *chosen;
    return chooseLanguage(tags);
}

}  // namespace pilora

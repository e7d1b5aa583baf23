/*
 * Reads the arguments from left to right into one answer. The first word that cannot be accepted
 * ends the reading with a refusal, while a request for help is only noted and answered after the
 * last word, so a mistake wins over help wherever it stands.
 */
#include "win32/command_line.h"

#include <string_view>

namespace pilora {
namespace {

StartAnswer refuse(const std::string& why) {
    StartAnswer refused;
    refused.kind = StartAnswer::Kind::Refused;
    refused.text = "pilora: " + why + " Try 'pilora --help'.";
    return refused;
}

constexpr const char* kHelp =
    "Usage: pilora [options]\n"
    "A picture-matching game: take a pyramid of thirty-six picture tiles apart,\n"
    "catching every falling tile before it reaches the floor.\n"
    "\n"
    "Options:\n"
    "  -h, --help             Show this help and exit.\n"
    "  --language <language>  Play in <language>: ja (Japanese) or en (English).\n"
    "                         Without it, the game speaks the user's Windows\n"
    "                         language, or English where it has not that one.\n";

}  // namespace

StartAnswer readStartArguments(const std::vector<std::string>& arguments) {
    StartAnswer answer;
    bool help = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        if (word == "--help" || word == "-h" || word == "/?") {
            help = true;
            continue;
        }
        std::optional<std::string> code;
        if (word == "--language") {
            if (i + 1 == arguments.size()) return refuse("Missing value after '--language'.");
            // Steps over the value, so the loop does not read it as an option; even "--help" is
            // taken as a language name here.
            code = arguments[++i];
        } else if (word.starts_with("--language=")) {
            code = std::string(word.substr(std::string_view("--language=").size()));
        } else {
            // The game opens no files: any other word is a mistake.
            return refuse("Unknown option '" + std::string(word) + "'.");
        }
        // A later choice replaces an earlier one: "--language ja --language=en" gives English.
        answer.language = languageNamed(*code);
        if (!answer.language) return refuse("Unknown language '" + *code + "': choose ja or en.");
    }
    if (help) {
        answer.kind = StartAnswer::Kind::Help;
        answer.text = kHelp;
        // A language belongs only to an answer that starts the game.
        answer.language.reset();
    }
    return answer;
}

}  // namespace pilora

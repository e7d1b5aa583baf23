/*
 * Turns a command text into a verb and a device name, or into nothing. The text is trimmed and cut
 * at its first blank; the front part must be a known verb and the remainder one quoted name. The
 * views point into the caller's text, and only the accepted name is copied.
 */
#include "sound_commands/sound_command.h"

#include <algorithm>
#include <cctype>

namespace pilora {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<SoundCommand> parseSoundCommand(std::string_view text) {
    text = trimmed(text);
    // By length, not by iterators: the browser's standard library (Emscripten
    // 3.1.6) has no string_view made from two iterators.
    const auto verbLength = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), isBlank) -
                                                     text.begin());
    const std::string_view verb = text.substr(0, verbLength);
    SoundCommand command;
    if (sameWord(verb, "play")) {
        command.verb = SoundCommand::Verb::Play;
    } else if (sameWord(verb, "close")) {
        command.verb = SoundCommand::Verb::Close;
    } else {
        return std::nullopt;
    }
    std::string_view rest = text.substr(verbLength);
    // A verb alone, such as "close", leaves nothing here and is refused.
    if (rest.empty() || !isBlank(rest.front())) return std::nullopt;
    rest = trimmed(rest);
    // The name is everything between the first quote and a closing quote that ends the text.
    if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"') return std::nullopt;
    // For play "111.mid" the quoted part has 9 characters, and the 7 between the quotes remain.
    const std::string_view name = rest.substr(1, rest.size() - 2);
    // An inner quote means more than one quoted name, as in play "a" "b". Blanks around a name
    // inside its quotes are kept.
    if (trimmed(name).empty() || name.find('"') != std::string_view::npos) return std::nullopt;
    // Without the cast, bytes from 0x80 up could count as negative and non-ASCII names would be
    // refused.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        return std::nullopt;
    }
    command.device = std::string(name);
    return command;
}

}  // namespace pilora

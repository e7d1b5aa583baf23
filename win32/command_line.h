// The Windows game's command line, read before its window opens: --help
// answers, --language chooses the game's language, and anything else is
// refused, as the desktop game on Linux does. Plain C++: tested natively.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/language.h"

namespace pilora {

// The exit status of a command line that was refused.
inline constexpr int kRefusedStart = 2;

struct StartAnswer {
    enum class Kind { Play, Help, Refused };
    Kind kind = Kind::Play;
    // Help: the text to show. Refused: the one line saying why, without its newline.
    std::string text;
    // Play: the language --language chose, if given.
    std::optional<Language> language;
};

// `arguments` after the program's own name, UTF-8.
StartAnswer readStartArguments(const std::vector<std::string>& arguments);

}  // namespace pilora

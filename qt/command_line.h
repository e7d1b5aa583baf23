// The program's command line, read before anything else: --help and --version
// are answered on standard output without a window and without a display,
// --language chooses the game's language, and anything else given is
// refused, so a mistyped option never starts a game.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "board/language.h"

namespace pilora {

// The exit status of a command line that was refused.
inline constexpr int kRefusedCommandLine = 2;

struct CommandLineAnswer {
    enum class Kind { Play, Help, Version, Refused };
    Kind kind = Kind::Play;
    // Help and Version: the text for standard output.
    // Refused: the one line for standard error, without its newline.
    QString text;
    // Play: the platform Qt's own -platform option names, if given.
    QString platform;
    // Play: the language --language chose, if given.
    std::optional<Language> language;
};

// `arguments` as the program got them, its own name first. Qt's own options
// (-platform, -style, -session, ...) are let through for QApplication: a
// desktop's session manager restarts a Qt program with -session.
CommandLineAnswer readCommandLine(const QStringList& arguments);

// main's hook: prints the answer and gives the exit status (0 for help and
// the version, kRefusedCommandLine for a refusal), or nothing when the game
// is to start; then `platform` holds what -platform named, if anything, and
// `language` what --language chose.
std::optional<int> answerCommandLine(int argc, char** argv, QString& platform,
                                     std::optional<Language>& language);

// The language of the desktop's player: the system locale's UI languages,
// as the board chooses among them.
Language systemLanguage();

}  // namespace pilora

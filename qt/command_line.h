// The program's command line, read before anything else: --help and --version
// are answered on standard output without a window and without a display, and
// anything else given is refused, so a mistyped option never starts a game.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pilora {

// The exit status of a command line that was refused.
inline constexpr int kRefusedCommandLine = 2;

struct CommandLineAnswer {
    enum class Kind { Play, Help, Version, Refused };
    Kind kind = Kind::Play;
    // Help and Version: the text for standard output.
    // Refused: the one line for standard error, without its newline.
    QString text;
};

// `arguments` as the program got them, its own name first. Qt's own options
// (-platform, -style, ...) are refused too: the environment (QT_QPA_PLATFORM,
// QT_STYLE_OVERRIDE, ...) sets the same and is looked at before Qt starts.
CommandLineAnswer readCommandLine(const QStringList& arguments);

// main's hook: prints the answer and gives the exit status (0 for help and
// the version, kRefusedCommandLine for a refusal), or nothing when the game
// is to start.
std::optional<int> answerCommandLine(int argc, char** argv);

}  // namespace pilora

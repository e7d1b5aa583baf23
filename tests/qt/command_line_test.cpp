// The command line is read before any application object exists, so these
// tests make none.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "qt/command_line.h"
#include "version.h"

namespace pilora {
namespace {

using Kind = CommandLineAnswer::Kind;

struct Case {
    QStringList arguments;
    Kind kind;
    const char* named = nullptr;  // a refusal's line names what was refused
};

const Case kCases[] = {
    {{}, Kind::Play},
    {{"pilora"}, Kind::Play},
    {{"/usr/games/pilora", "--"}, Kind::Play},
    {{"pilora", "--help"}, Kind::Help},
    {{"pilora", "-h"}, Kind::Help},
    {{"pilora", "-help"}, Kind::Help},
    {{"pilora", "--version"}, Kind::Version},
    {{"/usr/games/pilora", "-v"}, Kind::Version},
    // Help wins over the version, in either order.
    {{"pilora", "--version", "--help"}, Kind::Help},
    {{"pilora", "-h", "-v"}, Kind::Help},
    // An unknown option is refused even beside one that is known; a single
    // dash starts a whole word, as in Qt's own options, never packed letters.
    {{"pilora", "--bogus"}, Kind::Refused, "'bogus'"},
    {{"pilora", "--help", "--bogus"}, Kind::Refused, "'bogus'"},
    {{"pilora", "-x"}, Kind::Refused, "'x'"},
    {{"pilora", "-hv"}, Kind::Refused, "'hv'"},
    {{"pilora", "--help=yes"}, Kind::Refused, "'--help'"},
    // The game opens no files: a word, or anything after "--", is refused.
    {{"pilora", "save.txt"}, Kind::Refused, "'save.txt'"},
    {{"pilora", "--", "--help"}, Kind::Refused, "'--help'"},
    {{"pilora", "-"}, Kind::Refused, "'-'"},
    // Qt's own options go on to QApplication: a session manager restarts a
    // Qt program with -session.
    {{"pilora", "-session", "1234abcd_5678"}, Kind::Play},
    {{"pilora", "-platform", "offscreen", "-style=fusion", "-reverse"}, Kind::Play},
    {{"pilora", "-session"}, Kind::Refused, "'-session'"},
    {{"pilora", "-platform", "offscreen", "--bogus"}, Kind::Refused, "'bogus'"},
    // The game's language: one of its own, or refused by the value given.
    {{"pilora", "--language", "en"}, Kind::Play},
    {{"pilora", "--language=ja"}, Kind::Play},
    {{"pilora", "-language", "en", "-platform", "offscreen"}, Kind::Play},
    {{"pilora", "--language", "fr"}, Kind::Refused, "'fr'"},
    {{"pilora", "--language", "EN"}, Kind::Refused, "'EN'"},
    {{"pilora", "--language="}, Kind::Refused, "''"},
    {{"pilora", "--language"}, Kind::Refused, "'--language'"},
    {{"pilora", "--help", "--language", "xx"}, Kind::Refused, "'xx'"},
};

TEST(CommandLine, EachArgumentListGetsItsAnswer) {
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(qPrintable(QStringLiteral("case %1: %2").arg(i).arg(c.arguments.join(' '))));
        const CommandLineAnswer answer = readCommandLine(c.arguments);
        EXPECT_EQ(answer.kind, c.kind);
        if (c.kind == Kind::Play) {
            EXPECT_TRUE(answer.text.isEmpty());
        }
        if (c.kind != Kind::Refused) continue;
        // One line on standard error, in the program's name, pointing at the help.
        EXPECT_FALSE(answer.text.contains(QLatin1Char('\n'))) << qPrintable(answer.text);
        EXPECT_TRUE(answer.text.startsWith(QStringLiteral("pilora: "))) << qPrintable(answer.text);
        EXPECT_TRUE(answer.text.contains(QStringLiteral("pilora --help")))
            << qPrintable(answer.text);
        if (c.named) {
            EXPECT_TRUE(answer.text.contains(QString::fromUtf8(c.named)))
                << qPrintable(answer.text);
        }
    }
}

TEST(CommandLine, ThePlatformNamedOnTheCommandLineIsKnownBeforeQtStarts) {
    EXPECT_EQ(readCommandLine({"pilora", "-platform", "offscreen"}).platform, "offscreen");
    EXPECT_EQ(readCommandLine({"pilora", "-platform", "xcb:dpi=96"}).platform, "xcb");
    EXPECT_EQ(readCommandLine({"pilora", "-session", "x"}).platform, "");
}

TEST(CommandLine, TheLanguageChosenIsKnownBeforeQtStarts) {
    EXPECT_EQ(readCommandLine({"pilora", "--language", "en"}).language, Language::English);
    EXPECT_EQ(readCommandLine({"pilora", "--language", "ja"}).language, Language::Japanese);
    EXPECT_EQ(readCommandLine({"pilora"}).language, std::nullopt);
    EXPECT_EQ(readCommandLine({"pilora", "-platform", "offscreen"}).language, std::nullopt);
    // A refusal says which languages there are.
    const QString refused = readCommandLine({"pilora", "--language", "de"}).text;
    EXPECT_TRUE(refused.contains(QStringLiteral("ja")) && refused.contains(QStringLiteral("en")))
        << qPrintable(refused);
}

TEST(CommandLine, VersionIsTheProjectsNumberOnOneLine) {
    // The header is made from project(pilora VERSION ...), never left unfilled.
    EXPECT_TRUE(
        QString::fromLatin1(PILORA_VERSION).contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")))
        << PILORA_VERSION;
    EXPECT_EQ(readCommandLine({"pilora", "--version"}).text,
              QStringLiteral("pilora " PILORA_VERSION "\n"));
}

TEST(CommandLine, HelpNamesTheGameAndEveryOptionAndTheTrace) {
    const QString help = readCommandLine({"/some/where/else/pilora", "--help"}).text;
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: pilora [options]\n"))) << qPrintable(help);
    for (const char* part : {"-h, --help", "-v, --version", "--language <language>", "ja", "en",
                             "man 6 pilora", "QT_LOGGING_RULES"})
        EXPECT_TRUE(help.contains(QLatin1String(part))) << part;
    // No placeholder of Qt's and no option the game does not take.
    EXPECT_FALSE(help.contains(QStringLiteral("executable_name")));
    EXPECT_FALSE(help.contains(QStringLiteral("--help-all")));
    EXPECT_TRUE(help.endsWith(QLatin1Char('\n')));
}

}  // namespace
}  // namespace pilora

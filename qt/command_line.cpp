#include "qt/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>

#include <cstdio>
#include <string>
#include <vector>

#include "version.h"

namespace pilora {
namespace {

CommandLineAnswer refuse(const QString& why) {
    // Qt's reasons end in a full stop; the pointer to the help follows them.
    CommandLineAnswer refused;
    refused.kind = CommandLineAnswer::Kind::Refused;
    refused.text = QStringLiteral("pilora: %1 Try 'pilora --help'.").arg(why);
    return refused;
}

// Qt's help begins with a usage line that names the program by its first
// argument, or by a placeholder when no application object exists yet; the
// game's own line is the same wherever it was started from.
QString helpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: pilora [options]\n") + text +
           QStringLiteral(
               "\n"
               "Started without options, the game opens its window. How to play, and where\n"
               "the game looks for its files: man 6 pilora. To see every decision behind a\n"
               "silent game or a link that does nothing, turn on the trace:\n"
               "  QT_LOGGING_RULES=\"pilora.*=true\" pilora\n");
}

}  // namespace

CommandLineAnswer readCommandLine(const QStringList& arguments) {
    // Nothing beyond the program's own name, or not even that.
    if (arguments.size() <= 1) return {};

    QCommandLineParser parser;
    // "-help" is "--help", as Qt's own options are written with one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "A picture-matching game: take a pyramid of thirty-six picture tiles apart,\n"
        "catching every falling tile before it reaches the floor."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Play in <language>: ja (Japanese) or en (English). Without it, the "
                       "game speaks the desktop's language, or English where it has not that one."),
        QStringLiteral("language"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(language);
    // Qt's own options, which QApplication reads and takes away later.
    const QCommandLineOption platform(QStringLiteral("platform"), QString(),
                                      QStringLiteral("name"));
    QList<QCommandLineOption> qtOptions{platform};
    for (const char* name : {"platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "style", "stylesheet",
                             "display", "geometry", "name", "title", "qmljsdebugger"})
        qtOptions.append(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        qtOptions.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption& option : qtOptions) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) return refuse(parser.errorText());
    // The game opens no files, so any other word is a mistake.
    if (const QStringList words = parser.positionalArguments(); !words.isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(words.constFirst()));
    CommandLineAnswer answer;
    // A language the game lacks is a mistake even beside --help.
    if (parser.isSet(language)) {
        const QString code = parser.value(language);
        answer.language = languageNamed(code.toStdString());
        if (!answer.language)
            return refuse(QStringLiteral("Unknown language '%1': choose ja or en.").arg(code));
    }
    if (parser.isSet(help)) {
        answer.kind = CommandLineAnswer::Kind::Help;
        answer.text = helpText(parser);
        return answer;
    }
    if (parser.isSet(version)) {
        answer.kind = CommandLineAnswer::Kind::Version;
        answer.text = QStringLiteral("pilora " PILORA_VERSION "\n");
        return answer;
    }
    // "xcb:option=..." names the platform before its colon.
    if (parser.isSet(platform))
        answer.platform = parser.value(platform).section(QLatin1Char(':'), 0, 0);
    return answer;
}

std::optional<int> answerCommandLine(int argc, char** argv, QString& platform,
                                     std::optional<Language>& language) {
    // The everyday start, from the menu, has nothing to read.
    if (argc <= 1) return std::nullopt;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    const CommandLineAnswer answer = readCommandLine(arguments);
    switch (answer.kind) {
        case CommandLineAnswer::Kind::Play:
            platform = answer.platform;
            language = answer.language;
            return std::nullopt;
        case CommandLineAnswer::Kind::Refused:
            std::fprintf(stderr, "%s\n", answer.text.toLocal8Bit().constData());
            return kRefusedCommandLine;
        case CommandLineAnswer::Kind::Help:
        case CommandLineAnswer::Kind::Version:
            break;
    }
    const QByteArray text = answer.text.toLocal8Bit();
    // A help that could not be written, say to a full disk, is a failure.
    const bool written =
        std::fwrite(text.constData(), 1, text.size(), stdout) == static_cast<size_t>(text.size()) &&
        std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

Language systemLanguage() {
    std::vector<std::string> tags;
    for (const QString& tag : QLocale::system().uiLanguages()) tags.push_back(tag.toStdString());
    return chooseLanguage(tags);
}

}  // namespace pilora

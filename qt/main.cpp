// pilora: the program starts here, makes the window object and runs it.
#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/random.h"
#include "game/sound_cues.h"
#include "qt/command_line.h"
#include "qt/program.h"
#include "qt/qt_log_sink.h"

#ifdef PILORA_HAVE_SOUND_PLAYER
#include "sound/sound_player.h"
#endif

namespace {

class SilentSound final : public pilora::SoundService {
public:
    void send(const std::string&) override {}
};

std::unique_ptr<pilora::SoundService> makeSound() {
#ifdef PILORA_HAVE_SOUND_PLAYER
    if (auto player = pilora::makeSoundPlayer(QCoreApplication::applicationDirPath().toStdString()))
        return player;
#endif
    return std::make_unique<SilentSound>();
}

[[noreturn]] void exitWithoutDisplay() {
    std::fputs(
        "pilora: cannot open a display; the game needs a graphical desktop "
        "(check DISPLAY or WAYLAND_DISPLAY)\n",
        stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// Known before Qt starts: no display server to talk to. The platform named on
// the command line comes before the one in the environment, as in Qt.
bool displayMissing(const QString& platformArgument) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    const QByteArray platform =
        platformArgument.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : platformArgument.toUtf8();
    const bool wantsX = platform.startsWith("xcb");
    const bool wantsWayland = platform.startsWith("wayland");
    // Other platforms (offscreen, vnc, a framebuffer) draw without a display server.
    if (!platform.isEmpty() && !wantsX && !wantsWayland) return false;
    const bool noX = qEnvironmentVariableIsEmpty("DISPLAY");
    const bool noWayland = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (wantsX) return noX;
    if (wantsWayland) return noWayland;
    return noX && noWayland;
#else
    (void)platformArgument;
    return false;
#endif
}

QtMessageHandler qtHandler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// While Qt starts, a display that cannot be opened ends the program with one
// clear line instead of Qt's warnings and abort; the warnings of a start that
// works are passed on afterwards.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) exitWithoutDisplay();
    heldMessages.push_back({type, QByteArray(context.category), message});
}

void passOnHeldMessages() {
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        if (qtHandler)
            qtHandler(m.type, context, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, context, m.text)));
    }
    heldMessages.clear();
}

}  // namespace

int main(int argc, char** argv) {
    pilora::shareMallocHeaps();
    // Help, the version and a mistyped option need no display: answered first.
    QString platform;
    std::optional<pilora::Language> language;
    if (const std::optional<int> status = pilora::answerCommandLine(argc, argv, platform, language))
        return *status;
    if (displayMissing(platform)) exitWithoutDisplay();
    pilora::installQtLogSink();
    qtHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    passOnHeldMessages();

    pilora::ClockRandom random;  // seeded once, from the clock
    pilora::Program program(random, makeSound(), language.value_or(pilora::systemLanguage()));
    QObject::connect(&program.window(), &pilora::PiloraWindow::ended, &app,
                     [] { QCoreApplication::exit(0); });
    return app.exec();
}

/*
 * Hands files and addresses to the desktop and finds the folder the read-me lies in. Both
 * openReadme() and openHomepage() end in Shell::open(), whose answer they drop; DesktopShell
 * leaves a warning in the trace when it fails.
 */
#include "shell/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

#include "log/log.h"

namespace pilora {

bool DesktopShell::open(const QUrl& url) {
    const QString shown = url.toDisplayString(QUrl::PreferLocalFile);
    PILORA_DEBUG(LogCategory::Shell, "asking the desktop to open \"%s\"", qUtf8Printable(shown));
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        PILORA_WARNING(LogCategory::Shell, "the desktop has no program to open \"%s\"",
                       qUtf8Printable(shown));
    return opened;
}

ProgramFolder::ProgramFolder(Lookup lookup) : lookup_(std::move(lookup)) {}

const QString& ProgramFolder::path() {
    // An empty path means not looked up yet. Even an empty answer from the lookup becomes "/", so
    // the lookup runs only once.
    if (path_.isEmpty()) {
        path_ = QDir::fromNativeSeparators(lookup_ ? lookup_()
                                                   : QCoreApplication::applicationDirPath());
        // A root folder already ends in a separator and must not get a second one.
        if (!path_.endsWith(QLatin1Char('/'))) path_ += QLatin1Char('/');
        PILORA_DEBUG(LogCategory::Shell, "the program's folder is \"%s\"", qUtf8Printable(path_));
    }
    return path_;
}

bool openLocalFile(Shell& shell, const QString& file) {
    // Built from a path, not parsed as an address, so a # in a file name stays part of the name.
    return shell.open(QUrl::fromLocalFile(file));
}

void openReadme(Shell& shell, ProgramFolder& folder, const QString& name) {
    (void)openLocalFile(shell, folder.path() + name);
}

void openHomepage(Shell& shell, const QString& address) { (void)shell.open(QUrl(address)); }

}  // namespace pilora

#include "shell/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

#include "shell/shell_log.h"

namespace pilora {

bool DesktopShell::open(const QUrl& url) {
    const QString shown = url.toDisplayString(QUrl::PreferLocalFile);
    qCDebug(shellLog) << "asking the desktop to open" << shown;
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened) qCWarning(shellLog) << "the desktop has no program to open" << shown;
    return opened;
}

ProgramFolder::ProgramFolder(Lookup lookup) : lookup_(std::move(lookup)) {}

const QString& ProgramFolder::path() {
    if (path_.isEmpty()) {
        path_ = QDir::fromNativeSeparators(lookup_ ? lookup_()
                                                   : QCoreApplication::applicationDirPath());
        // A root folder already ends in a separator and must not get a second one.
        if (!path_.endsWith(QLatin1Char('/'))) path_ += QLatin1Char('/');
        qCDebug(shellLog) << "the program's folder is" << path_;
    }
    return path_;
}

bool openLocalFile(Shell& shell, const QString& file) {
    return shell.open(QUrl::fromLocalFile(file));
}

void openReadme(Shell& shell, ProgramFolder& folder, const QString& name) {
    (void)openLocalFile(shell, folder.path() + name);
}

void openHomepage(Shell& shell, const QString& address) { (void)shell.open(QUrl(address)); }

}  // namespace pilora

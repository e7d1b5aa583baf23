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

QString openReadme(Shell& shell, ProgramFolder& folder) {
    const QString readme = folder.path() + QString::fromUtf8(kReadmeName);
    (void)openLocalFile(shell, readme);
    return readme;
}

void openHomepage(Shell& shell) { (void)shell.open(QUrl(QString::fromUtf8(kHomepage))); }

}  // namespace pilora

/*
 * Hands local files and web addresses to the desktop, and works out the folder the program runs
 * from. Callers pass in the Shell and the ProgramFolder, so either can be replaced.
 */
#include "media/shell/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>

namespace pilora {

bool DesktopShell::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

ProgramFolder::ProgramFolder(Lookup lookup) : lookup_(std::move(lookup)) {}

const QString& ProgramFolder::fMyPath() {
    // Looked up on the first call and then kept; later calls return the same string.
    if (sMyPath.isEmpty()) {
        sMyPath = QDir::fromNativeSeparators(lookup_ ? lookup_()
                                                     : QCoreApplication::applicationDirPath());
        // A root folder already ends in a separator and must not get a second one.
        if (!sMyPath.endsWith(QLatin1Char('/'))) sMyPath += QLatin1Char('/');
    }
    return sMyPath;
}

bool ShellEx(Shell& shell, const QString& FileName) {
    return shell.open(QUrl::fromLocalFile(FileName));
}

QString openReadme(Shell& shell, ProgramFolder& folder) {
    // Joined without a separator, since fMyPath() ends in one.
    const QString Text4 = folder.fMyPath() + QString::fromUtf8(kReadmeName);
    (void)ShellEx(shell, Text4);
    // Returned whether or not the file could be opened.
    return Text4;
}

void openHomepage(Shell& shell) { (void)shell.open(QUrl(QString::fromUtf8(kHomepage))); }

}  // namespace pilora

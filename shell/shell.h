// The game's doors to the desktop: the program's own folder, opening a file
// with the user's default program, the read-me link and the homepage button.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace pilora {

// Opens documents and addresses with whatever the user's desktop associates
// with them. Tests put a recorder in its place.
class Shell {
public:
    virtual ~Shell() = default;
    // True when the desktop accepted the request.
    virtual bool open(const QUrl& url) = 0;
};

// The real desktop, through QDesktopServices (never a shell command line).
class DesktopShell final : public Shell {
public:
    bool open(const QUrl& url) override;
};

// The folder that holds the program file, looked up on first use and then
// kept: it lives as long as the window object, across every new game.
class ProgramFolder {
public:
    using Lookup = std::function<QString()>;
    // Without a lookup the application's own folder is used.
    explicit ProgramFolder(Lookup lookup = {});

    // The folder, always ending in "/".
    const QString& path();

private:
    Lookup lookup_;
    QString path_;
};

// Opens a local file with its default program; false when that failed.
bool openLocalFile(Shell& shell, const QString& file);

// The read-me link: opens the file `name` beside the program; failure is not reported.
void openReadme(Shell& shell, ProgramFolder& folder, const QString& name);

// The homepage button: opens the authors' web page; failure is not reported.
void openHomepage(Shell& shell, const QString& address);

}  // namespace pilora

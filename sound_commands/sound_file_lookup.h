// Where the game's sound files are: a bare name ("111.mid") is looked for in
// the current folder first, then in the program's folder, so the game has its
// sound also when a launcher starts it from elsewhere. Paths are UTF-8.
#pragma once

#include <functional>
#include <string>

namespace pilora {

class SoundFileLookup {
public:
    // Whether a path names a file (not a folder); a bare name is in the
    // current folder.
    using IsFile = std::function<bool(const std::string& path)>;
    // Which characters put a name in a folder: '/' on Linux and in a
    // browser; '\\', '/' and a drive's ':' on Windows, which also joins
    // folder and name with '\\'.
    enum class Paths { Posix, Windows };
    enum class Where { CurrentFolder, ProgramFolder, Nowhere, AsNamed };
    struct Found {
        std::string path;  // what to open
        Where where;
    };

    // `currentFolder` empty: the process's own, and a name found there stays
    // bare. `programFolder` empty: never looked in. Without `isFile`, the
    // file system is asked.
    explicit SoundFileLookup(std::string programFolder = {}, IsFile isFile = {},
                             Paths paths = Paths::Posix, std::string currentFolder = {});

    // A name with a folder in it means exactly that file (AsNamed). A bare
    // name found in neither folder is given as in the current folder, where
    // the game looks first.
    Found find(const std::string& name) const;

private:
    std::string in(const std::string& folder, const std::string& name) const;

    std::string programFolder_;
    IsFile isFile_;
    Paths paths_;
    std::string currentFolder_;
};

}  // namespace pilora

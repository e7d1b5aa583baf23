// Where the media control interface finds a sound file. The game names its
// files bare ("111.mid"), and the interface takes a bare name from the
// current folder only; the game also plays them from the program's folder,
// as it does on Linux, when a launcher starts it from elsewhere. Plain C++,
// so the choice is tested without Windows.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace pilora {

class MciCommandPaths {
public:
    // Whether a file exists; a bare name is looked for in the current folder.
    using FileExists = std::function<bool(const std::u16string& path)>;

    // `programFolder` as folderOfProgram gives it; empty: never looked in.
    MciCommandPaths(std::u16string programFolder, FileExists exists);

    // The command as the interface should get it. `play "NAME"` keeps its
    // exact text when NAME is in the current folder (or nowhere: the
    // interface then says what is wrong); when NAME is only in the program's
    // folder, its full path stands in place of the bare name. Every later
    // command on NAME (close above all) names the file as that play did, and
    // a close forgets it. Other texts pass unchanged.
    std::u16string rewrite(const std::u16string& command);

private:
    std::u16string programFolder_;
    FileExists exists_;
    std::map<std::u16string, std::u16string> played_;  // bare name -> the name it was played by
};

}  // namespace pilora

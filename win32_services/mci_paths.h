// What the media control interface is sent for each of the game's command
// texts. The game names its files bare ("111.mid"), and the interface takes a
// bare name from the current folder only; the game also plays them from the
// program's folder, as it does on Linux, when a launcher starts it from
// elsewhere. And a device that a play opened stays open at the end of its
// sound, where a later play of it would start and so sound nothing; the game
// never closes the loss sound, so every play of a device still open closes it
// first. Plain C++, so the choices are tested without Windows.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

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
    // a close forgets it. A name with a folder in it is sent as it is. Other
    // texts pass unchanged.
    std::u16string rewrite(const std::u16string& command);

    // The commands to send for one of the game's texts, in order: its
    // rewrite, after a close of the device when it is a play of a name played
    // before and not closed since. A close, rather than a seek to the start,
    // because it needs nothing of the device (its state, its time format, or
    // whether the system has already closed it: a close of a device not open
    // fails and changes nothing) and leaves the play to open the file afresh,
    // from its beginning, as the first play did. It also stops the sound if
    // it still plays, so a quick second loss starts it again.
    std::vector<std::u16string> commandsFor(const std::u16string& command);

private:
    std::u16string programFolder_;
    FileExists exists_;
    // Each name the game played and has not closed -> the name it was played by.
    std::map<std::u16string, std::u16string> played_;
};

}  // namespace pilora

// What the media control interface is sent for each of the game's command
// texts, through the device table every player shares. The game names its
// files bare ("111.mid"), and the interface takes a bare name from the
// current folder only; the game also plays them from the program's folder,
// as it does on Linux, when a launcher starts it from elsewhere. And a device
// that a play opened stays open at the end of its sound, where a later play
// of it would start and so sound nothing; the game never closes the loss
// sound, so every play of a device still open closes it first. Plain C++,
// so the texts are tested without Windows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/sound_cues.h"
#include "sound_commands/device_table.h"

namespace pilora {

// The interface itself: a command text in, its complaint out.
class Mci {
public:
    virtual ~Mci() = default;
    // Empty when the interface carried the command out, else its words for
    // what went wrong, in UTF-8.
    virtual std::string send(const std::u16string& command) = 0;
};

class MciCommands final : public SoundService {
public:
    // Whether a file exists; a bare name is looked for in the current folder.
    using FileExists = std::function<bool(const std::u16string& path)>;

    // `programFolder` as folderOfProgram gives it; empty: never looked in.
    MciCommands(Mci& mci, std::u16string programFolder, FileExists exists);
    ~MciCommands() override;

    // `play "NAME"` is sent as it is when NAME is in the current folder, and
    // also when it is nowhere (after a warning, once per name: the interface
    // then fails on it); when NAME is only in the program's folder, its full
    // path stands in place of the bare name. Every later command on NAME
    // names the file as that play did. A play of a name played before and
    // not closed since first sends a close of it, by its old name, then looks
    // for the file again: a close rather than a seek to the start, because it
    // needs nothing of the device (its state, its time format, or whether the
    // system has already closed it) and leaves the play to open the file
    // afresh, as the first play did; it also stops the sound if it still
    // plays, so a quick second loss starts it again. A close of a name not
    // open, a name with a folder in it, and any text that is not one of the
    // game's two commands go to the interface as they are. A play the
    // interface refuses is warned about, once per name.
    void send(const std::string& command) override;

private:
    class Backend;

    std::unique_ptr<Backend> backend_;
    DeviceTable table_;  // after the backend, whose devices it closes when it goes
};

}  // namespace pilora

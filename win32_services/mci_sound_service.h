// The game's sound on Windows: each command text goes to the media control
// interface through its wide-character call, so a folder or file name in any
// script reaches it whatever the system's code page.
#pragma once

#include <string>

#include "game/sound_cues.h"
#include "win32_services/mci_paths.h"

namespace pilora {

class MciSoundService final : public SoundService {
public:
    // `programFolder`, ending in a backslash, is where a sound file missing
    // from the current folder is looked for.
    explicit MciSoundService(std::u16string programFolder);

    // Sent and forgotten: the interface's answer is not looked at. A play
    // of a device still open closes it first, so its sound starts from the
    // beginning (MciCommandPaths::commandsFor).
    void send(const std::string& command) override;

private:
    MciCommandPaths paths_;
};

}  // namespace pilora

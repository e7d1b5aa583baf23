// The game's sound on Windows: each command text goes to the media control
// interface through its wide-character call, so a folder or file name in any
// script reaches it whatever the system's code page.
#pragma once

#include <string>

#include "game/sound_cues.h"
#include "win32_services/mci_commands.h"

namespace pilora {

class MciSoundService final : public SoundService {
public:
    // `programFolder`, ending in a backslash, is where a sound file missing
    // from the current folder is looked for.
    explicit MciSoundService(std::u16string programFolder);

    // Never waits for a sound: a play returns once the interface has started
    // it. What is sent for each text: MciCommands::send.
    void send(const std::string& command) override;

private:
    class Interface final : public Mci {
    public:
        std::string send(const std::u16string& command) override;
    };

    Interface mci_;
    MciCommands commands_;
};

}  // namespace pilora

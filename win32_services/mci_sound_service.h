// The game's sound on Windows: each command text goes to the media control interface.
#pragma once

#include <string>

#include "game/sound_cues.h"

namespace pilora {

class MciSoundService : public SoundService {
public:
    // Sent and forgotten: the interface's answer is not looked at.
    void send(const std::string& command) override;
};

}  // namespace pilora

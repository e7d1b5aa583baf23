// The game's sound.
#pragma once

#include <memory>
#include <string>

#include "game/sound_cues.h"

namespace pilora {

// The game's sound: plays and closes devices named by the command texts.
// Sound files are looked for in the current directory, then in programDir.
// send() never waits; whatever cannot be played stays silent.
std::unique_ptr<SoundService> makeSoundPlayer(const std::string& programDir);

}  // namespace pilora

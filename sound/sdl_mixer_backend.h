// Sound through SDL2_mixer: MIDI as the one music stream (FluidSynth), other files as
// chunks, each open device on its own channel so that several can sound at once.
#pragma once

#include <memory>

#include "sound/sound_backend.h"

namespace pilora {

// Opens the audio device; nullptr when there is none. Call on the thread that will use it.
std::unique_ptr<SoundBackend> makeSdlMixerBackend();

}  // namespace pilora

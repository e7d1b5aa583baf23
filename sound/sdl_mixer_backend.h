// Sound through SDL2_mixer: other files as chunks, each open device on its own channel so
// that several can sound at once, and MIDI synthesised by FluidSynth into the mixer's one
// music stream (music_stream.h), on the same device.
#pragma once

#include <memory>
#include <string>

#include "sound/fluidsynth_library.h"
#include "sound_commands/sound_backend.h"
#include "sound_commands/sound_file_lookup.h"

namespace pilora {

// Opens the audio device; nullptr when there is none. Call on the thread that will use it.
// The game's names are looked for as `lookup` says. Without the FluidSynth library of that
// name the music is silent, with one warning.
std::unique_ptr<SoundBackend> makeSdlMixerBackend(
    SoundFileLookup lookup, const std::string& fluidSynthLibrary = kFluidSynthLibrary);

}  // namespace pilora

#include "media/sound/sound_player.h"

#include "media/sound/queued_sound_player.h"
#include "media/sound/sdl_library.h"
#include "media/sound/sdl_mixer_backend.h"

namespace pilora {

std::unique_ptr<SoundService> makeSoundPlayer(const std::string& programDir) {
    // Here, before the worker exists: the environment is not safe to change under other threads.
    calmSynthThreads();
    return std::make_unique<QueuedSoundPlayer>(&makeSdlMixerBackend,
                                               SoundFileLookup{{}, std::filesystem::path(programDir)});
}

}  // namespace pilora

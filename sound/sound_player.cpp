#include "sound/sound_player.h"

#include "sound/queued_sound_player.h"
#include "sound/sdl_library.h"
#include "sound/sdl_mixer_backend.h"
#include "sound/sound_log.h"

namespace pilora {

std::unique_ptr<SoundService> makeSoundPlayer(const std::string& programDir) {
    // Here, before the worker exists: the environment is not safe to change under other threads.
    calmSynthThreads();
    qCDebug(soundLog, "sound files are looked for in the current folder, then in %s",
            programDir.c_str());
    return std::make_unique<QueuedSoundPlayer>(
        &makeSdlMixerBackend, SoundFileLookup{{}, std::filesystem::path(programDir)});
}

}  // namespace pilora

/*
 * Joins the queued player to the SDL mixer backend.
 */
#include "sound/sound_player.h"

#include "log/log.h"
#include "sound/sdl_mixer_backend.h"
#include "sound_commands/queued_sound_player.h"

namespace pilora {

std::unique_ptr<SoundService> makeSoundPlayer(const std::string& programDir) {
    PILORA_DEBUG(LogCategory::Sound, "sound files are looked for in the current folder, then in %s",
                 programDir.c_str());
    // The lambda keeps its own copy of programDir, since it runs later on the worker thread.
    return std::make_unique<QueuedSoundPlayer>(
        [programDir] { return makeSdlMixerBackend(SoundFileLookup(programDir)); });
}

}  // namespace pilora

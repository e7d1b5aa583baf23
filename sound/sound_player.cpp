#include "sound/sound_player.h"

#include "sound/queued_sound_player.h"
#include "sound/sdl_mixer_backend.h"
#include "sound/sound_log.h"

namespace pilora {

std::unique_ptr<SoundService> makeSoundPlayer(const std::string& programDir) {
    qCDebug(soundLog, "sound files are looked for in the current folder, then in %s",
            programDir.c_str());
    return std::make_unique<QueuedSoundPlayer>(
        [] { return makeSdlMixerBackend(); },
        SoundFileLookup{{}, std::filesystem::path(programDir)});
}

}  // namespace pilora

/*
 * Fills a table of SDL2 and SDL2_mixer function pointers from libraries opened at run time.
 * sdlAudio and sdlMixer share the one table in systemLibraries: the first fills in SDL2's
 * functions, and the second calls it before adding the mixer's. Their outcome, failure included,
 * is settled on the first call, while openSdlMixer fills a table of the caller's own. quietAlsa
 * stands apart from these and has ALSA's messages sent to the trace.
 */
#include "sound/sdl_library.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "log/log.h"
#include "sound/dynamic_library.h"

namespace pilora {
namespace {

// ALSA's error handler, as <alsa/asoundlib.h> declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);

// The level is checked first, so that a message nobody will see is not formatted. One longer than
// 511 characters is cut to fit.
void traceAlsa(const char* file, int line, const char*, int, const char* format, ...) {
    if (!logEnabled(LogCategory::Sound, LogLevel::Debug)) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    PILORA_DEBUG(LogCategory::Sound, "ALSA %s:%d: %s", file ? file : "?", line, text);
}

}  // namespace

bool openSdl(const char* sdlLibrary, SdlMixerApi& api, std::string* why) {
    return openLibrary(
        sdlLibrary, api,
        [](void* handle, SdlMixerApi& found) {
            bool complete = true;
// resolve stands left of && so that it runs for every name: the other way round, the first failure
// would skip the rest.
#define PILORA_SDL_RESOLVE(name) complete = resolve(handle, #name, found.name) && complete;
            PILORA_SDL_FUNCTIONS(PILORA_SDL_RESOLVE)
#undef PILORA_SDL_RESOLVE
            return complete;
        },
        why);
}

bool openMixer(const char* mixerLibrary, SdlMixerApi& api, std::string* why) {
    return openLibrary(
        mixerLibrary, api,
        [](void* handle, SdlMixerApi& found) {
            bool complete = true;
#define PILORA_MIXER_RESOLVE(name) complete = resolve(handle, #name, found.name) && complete;
            PILORA_MIXER_FUNCTIONS(PILORA_MIXER_RESOLVE)
#undef PILORA_MIXER_RESOLVE
            return complete;
        },
        why);
}

bool openSdlMixer(const char* sdlLibrary, const char* mixerLibrary, SdlMixerApi& api,
                  std::string* why) {
    SdlMixerApi found{};
    // Both fill a local table, so the caller's stays as it was if either fails.
    if (!openSdl(sdlLibrary, found, why) || !openMixer(mixerLibrary, found, why)) return false;
    api = found;
    return true;
}

namespace {

SdlMixerApi& systemLibraries() {
    static SdlMixerApi loaded;
    return loaded;
}

}  // namespace

SdlMixerApi* sdlAudio() {
    // A static's initialiser runs once, even with several threads calling: after a failure, later
    // calls return nullptr without another try or warning.
    static SdlMixerApi* const api = []() -> SdlMixerApi* {
        std::string why;
        if (!openSdl("libSDL2-2.0.so.0", systemLibraries(), &why)) {
            PILORA_WARNING(LogCategory::Sound,
                           "SDL2 cannot be loaded (%s); the game plays without sound", why.c_str());
            return nullptr;
        }
        PILORA_DEBUG(LogCategory::Sound, "loaded libSDL2-2.0.so.0");
        return &systemLibraries();
    }();
    return api;
}

const SdlMixerApi* sdlMixer() {
    static const SdlMixerApi* const api = []() -> const SdlMixerApi* {
        // No message here: sdlAudio has already given its warning.
        if (!sdlAudio()) return nullptr;
        std::string why;
        if (!openMixer("libSDL2_mixer-2.0.so.0", systemLibraries(), &why)) {
            PILORA_WARNING(LogCategory::Sound,
                           "SDL2_mixer cannot be loaded (%s); the game plays without sound",
                           why.c_str());
            return nullptr;
        }
        PILORA_DEBUG(LogCategory::Sound, "loaded libSDL2_mixer-2.0.so.0");
        return &systemLibraries();
    }();
    return api;
}

void quietAlsa() {
    static const bool done = [] {
        // The handle is never closed. When SDL opens the same library later it gets this loaded
        // copy, with the handler already set.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!alsa) return false;
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto setHandler =
                reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(&traceAlsa);
        return true;
    }();
    (void)done;
}

}  // namespace pilora

#include "sound/fluidsynth_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "log/log.h"
#include "sound/dynamic_library.h"

namespace pilora {
namespace {

void traceFluidSynth(int level, const char* message, void*) {
    // Even its errors are only the trace's business: a song that cannot be synthesised
    // is reported once, by the player, in the game's own words.
    PILORA_DEBUG(LogCategory::Sound, "FluidSynth (%d): %s", level, message ? message : "");
}

}  // namespace

bool openFluidSynth(const char* library, FluidSynthApi& api, std::string* why) {
    // SDL2_mixer links the same library, and a synthesiser may still sound.
    FluidSynthApi opened{};
    const bool complete = openLibrary(
        library, opened,
        [](void* handle, FluidSynthApi& found) {
            bool all = true;
#define PILORA_FLUIDSYNTH_RESOLVE(name) all = resolve(handle, #name, found.name) && all;
            PILORA_FLUIDSYNTH_FUNCTIONS(PILORA_FLUIDSYNTH_RESOLVE)
#undef PILORA_FLUIDSYNTH_RESOLVE
            return all;
        },
        why);
    if (!complete) return false;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
        opened.fluid_set_log_function(level, &traceFluidSynth, nullptr);
    // Its running commentary (every preset selected, every tempo change) would drown the trace.
    for (int level : {FLUID_INFO, FLUID_DBG})
        opened.fluid_set_log_function(level, nullptr, nullptr);
    api = opened;
    return true;
}

const FluidSynthApi* fluidSynth(const std::string& library, std::string* why) {
    struct Opened {
        FluidSynthApi api;
        bool ok = false;
        std::string why;
    };
    static std::mutex mutex;
    static std::map<std::string, Opened> opened;  // by name: the node, and so the api, stays put
    std::lock_guard lock(mutex);
    auto [it, isNew] = opened.try_emplace(library);
    if (isNew) it->second.ok = openFluidSynth(library.c_str(), it->second.api, &it->second.why);
    if (!it->second.ok && why) *why = it->second.why;
    return it->second.ok ? &it->second.api : nullptr;
}

}  // namespace pilora

// FluidSynth, opened at run time like SDL2_mixer: the game synthesises its MIDI music with it
// under settings of its own (midi_synth.h). Without it the music is silent; the rest sounds.
#pragma once

#include <fluidsynth.h>

#include <string>

namespace pilora {

inline constexpr const char* kFluidSynthLibrary = "libfluidsynth.so.3";

// Every FluidSynth function the game calls, resolved from the library.
// clang-format off
#define PILORA_FLUIDSYNTH_FUNCTIONS(X) \
    X(fluid_version_str) \
    X(fluid_set_log_function) \
    X(new_fluid_settings) \
    X(delete_fluid_settings) \
    X(fluid_settings_setint) \
    X(fluid_settings_setnum) \
    X(new_fluid_synth) \
    X(delete_fluid_synth) \
    X(new_fluid_defsfloader) \
    X(fluid_sfloader_set_callbacks) \
    X(fluid_synth_add_sfloader) \
    X(fluid_synth_sfload) \
    X(fluid_synth_pin_preset) \
    X(fluid_synth_write_s16) \
    X(fluid_synth_get_active_voice_count) \
    X(new_fluid_player) \
    X(delete_fluid_player) \
    X(fluid_player_add_mem) \
    X(fluid_player_play) \
    X(fluid_player_get_status)
// clang-format on

struct FluidSynthApi {
#define PILORA_FLUIDSYNTH_POINTER(name) decltype(&::name) name = nullptr;
    PILORA_FLUIDSYNTH_FUNCTIONS(PILORA_FLUIDSYNTH_POINTER)
#undef PILORA_FLUIDSYNTH_POINTER
};

// Opens the library by file name and resolves every function; false (and nothing
// kept open) when the library or a function is missing, with the reason in `why`.
// FluidSynth's own messages go to the game's trace from then on, not to the terminal.
bool openFluidSynth(const char* library, FluidSynthApi& api, std::string* why = nullptr);

// The library of that name, opened on the first call and kept for the rest of the run;
// nullptr, with the reason in `why`, when it cannot be opened.
const FluidSynthApi* fluidSynth(const std::string& library, std::string* why = nullptr);

}  // namespace pilora

// SDL2 and SDL2_mixer, opened when the first sound is wanted rather than when the
// program starts: the audio stack is some forty libraries the window does not need
// to show its first frame, and SDL2_mixer's thirty of them are not opened at all
// where SDL finds no audio.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace pilora {

// Every function the mixer backend calls, resolved from the libraries.
// clang-format off
#define PILORA_SDL_FUNCTIONS(X) \
    X(SDL_SetMainReady) \
    X(SDL_SetHint) \
    X(SDL_InitSubSystem) \
    X(SDL_QuitSubSystem) \
    X(SDL_WasInit) \
    X(SDL_Quit) \
    X(SDL_RWFromFile) \
    X(SDL_GetError) \
    X(SDL_GetCurrentAudioDriver)
#define PILORA_MIXER_FUNCTIONS(X) \
    X(Mix_Init) \
    X(Mix_Quit) \
    X(Mix_OpenAudio) \
    X(Mix_CloseAudio) \
    X(Mix_QuerySpec) \
    X(Mix_AllocateChannels) \
    X(Mix_HookMusic) \
    X(Mix_LoadWAV_RW) \
    X(Mix_FreeChunk) \
    X(Mix_PlayChannelTimed) \
    X(Mix_HaltChannel)
// clang-format on

struct SdlMixerApi {
#define PILORA_SDL_POINTER(name) decltype(&::name) name = nullptr;
    PILORA_SDL_FUNCTIONS(PILORA_SDL_POINTER)
    PILORA_MIXER_FUNCTIONS(PILORA_SDL_POINTER)
#undef PILORA_SDL_POINTER
};

// Opens the two libraries by file name and resolves every function; false (and
// nothing kept open) when a library or a function is missing, with the reason
// in `why` when it is given.
bool openSdlMixer(const char* sdlLibrary, const char* mixerLibrary, SdlMixerApi& api,
                  std::string* why = nullptr);

// Each library alone, into `api`: SDL2's functions, then the mixer's beside them.
bool openSdl(const char* sdlLibrary, SdlMixerApi& api, std::string* why = nullptr);
bool openMixer(const char* mixerLibrary, SdlMixerApi& api, std::string* why = nullptr);

// The system's SDL2, opened on the first call and kept for the rest of the
// run, with only its own functions resolved; nullptr when it cannot be opened.
// SDL2_mixer and the thirty libraries it needs wait until SDL has an audio device.
SdlMixerApi* sdlAudio();
// The same with SDL2_mixer opened beside it; nullptr when either cannot be
// opened, and then the game is silent.
const SdlMixerApi* sdlMixer();

// ALSA writes its complaints (no sound card, say) straight to the terminal;
// from here on they go to the game's trace instead. Does nothing without ALSA.
void quietAlsa();

}  // namespace pilora

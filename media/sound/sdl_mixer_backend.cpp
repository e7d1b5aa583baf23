#include "media/sound/sdl_mixer_backend.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "media/sound/sdl_library.h"
#include "media/sound/sound_font.h"

namespace pilora {

namespace fs = std::filesystem;

namespace {

void quitAudio(const SdlMixerApi& sdl) {
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Nothing else in the program uses SDL: let it free its global state (hints and all).
    if (sdl.SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl.SDL_Quit();
}

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;   // about 23 ms: a cue sounds as soon as it is sent

bool isMidiName(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".mid" || ext == ".midi" || ext == ".rmi";
}

// A standard MIDI file (its six-byte header followed by a track) or a RIFF-wrapped one.
// Anything else is kept from the synthesizer, which would complain about it on the terminal.
bool looksLikeMidi(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 18> head{};
    if (!in.read(head.data(), head.size())) return false;
    const std::string_view h(head.data(), head.size());
    using namespace std::string_view_literals;
    const bool standard = h.substr(0, 8) == "MThd\0\0\0\6"sv && h.substr(14, 4) == "MTrk"sv;
    const bool riff = h.substr(0, 4) == "RIFF"sv && h.substr(8, 4) == "RMID"sv;
    return standard || riff;
}

bool isNonEmptyFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && fs::file_size(file, ec) > 0 && !ec;
}

class MusicDevice : public SoundDevice {
public:
    MusicDevice(const SdlMixerApi& sdl, Mix_Music* music) : sdl_(sdl), music_(music) {}
    // Stops the music stream only if this device is what it plays.
    ~MusicDevice() override { sdl_.Mix_FreeMusic(music_); }
    void start() override { sdl_.Mix_PlayMusic(music_, 0); }

private:
    const SdlMixerApi& sdl_;
    Mix_Music* music_;
};

class ChunkDevice : public SoundDevice {
public:
    ChunkDevice(const SdlMixerApi& sdl, Mix_Chunk* chunk, int channel, std::vector<bool>& channelsInUse)
        : sdl_(sdl), chunk_(chunk), channel_(channel), channelsInUse_(channelsInUse) {}
    ~ChunkDevice() override {
        sdl_.Mix_HaltChannel(channel_);
        sdl_.Mix_FreeChunk(chunk_);
        channelsInUse_[static_cast<std::size_t>(channel_)] = false;
    }
    void start() override { sdl_.Mix_PlayChannelTimed(channel_, chunk_, 0, -1); }

private:
    const SdlMixerApi& sdl_;
    Mix_Chunk* chunk_;
    int channel_;
    std::vector<bool>& channelsInUse_;
};

class SdlMixerBackend : public SoundBackend {
public:
    SdlMixerBackend(const SdlMixerApi& sdl, bool midi)
        : sdl_(sdl), midi_(midi), channelsInUse_(MIX_CHANNELS, false) {
        sdl_.Mix_AllocateChannels(MIX_CHANNELS);
    }
    ~SdlMixerBackend() override {
        sdl_.Mix_HaltMusic();
        sdl_.Mix_CloseAudio();
        sdl_.Mix_Quit();
        quitAudio(sdl_);
    }

    std::unique_ptr<SoundDevice> open(const fs::path& file) override {
        if (!isNonEmptyFile(file)) return nullptr;
        if (isMidiName(file)) {
            if (!midi_ || !looksLikeMidi(file)) return nullptr;
            Mix_Music* music = sdl_.Mix_LoadMUS(file.c_str());
            // Reading the sound font leaves megabytes freed but kept on this
            // thread's heap: hand them back.
            malloc_trim(0);
            if (!music) return nullptr;
            return std::make_unique<MusicDevice>(sdl_, music);
        }
        SDL_RWops* stream = sdl_.SDL_RWFromFile(file.c_str(), "rb");
        if (!stream) return nullptr;
        Mix_Chunk* chunk = sdl_.Mix_LoadWAV_RW(stream, 1);   // closes the stream
        if (!chunk) return nullptr;
        return std::make_unique<ChunkDevice>(sdl_, chunk, freeChannel(), channelsInUse_);
    }

private:
    int freeChannel() {
        auto it = std::find(channelsInUse_.begin(), channelsInUse_.end(), false);
        if (it == channelsInUse_.end()) {
            channelsInUse_.push_back(false);
            sdl_.Mix_AllocateChannels(static_cast<int>(channelsInUse_.size()));
            it = channelsInUse_.end() - 1;
        }
        *it = true;
        return static_cast<int>(it - channelsInUse_.begin());
    }

    const SdlMixerApi& sdl_;
    bool midi_;
    std::vector<bool> channelsInUse_;
};

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::unique_ptr<SoundBackend> makeSdlMixerBackend() {
    // Without the libraries the game is silent, as without an audio device.
    const SdlMixerApi* api = sdlMixer();
    if (!api) return nullptr;
    keepSynthOnThisThread();
    const SdlMixerApi& sdl = *api;
    sdl.SDL_SetMainReady();
    // Signals belong to the window toolkit; the sound server lists us under the game's name.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "pilora");
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quitAudio(sdl);
        return nullptr;
    }

    const std::string soundFont = chooseSoundFont(std::getenv("SDL_SOUNDFONTS"), fileExists);
    if (!soundFont.empty()) sdl.Mix_SetSoundFonts(soundFont.c_str());
    const int decoders = sdl.Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
    if (sdl.Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        sdl.Mix_Quit();
        quitAudio(sdl);
        return nullptr;
    }
    const bool midi =
        !soundFont.empty() && (decoders & MIX_INIT_MID) && sdl.Mix_HasMusicDecoder("MIDI");
    return std::make_unique<SdlMixerBackend>(sdl, midi);
}

}  // namespace pilora

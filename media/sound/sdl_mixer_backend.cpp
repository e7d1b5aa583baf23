#include "media/sound/sdl_mixer_backend.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "media/sound/sound_font.h"

namespace pilora {

namespace fs = std::filesystem;

namespace {

void quitAudio() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Nothing else in the program uses SDL: let it free its global state (hints and all).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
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
    explicit MusicDevice(Mix_Music* music) : music_(music) {}
    // Stops the music stream only if this device is what it plays.
    ~MusicDevice() override { Mix_FreeMusic(music_); }
    void start() override { Mix_PlayMusic(music_, 0); }

private:
    Mix_Music* music_;
};

class ChunkDevice : public SoundDevice {
public:
    ChunkDevice(Mix_Chunk* chunk, int channel, std::vector<bool>& channelsInUse)
        : chunk_(chunk), channel_(channel), channelsInUse_(channelsInUse) {}
    ~ChunkDevice() override {
        Mix_HaltChannel(channel_);
        Mix_FreeChunk(chunk_);
        channelsInUse_[static_cast<std::size_t>(channel_)] = false;
    }
    void start() override { Mix_PlayChannel(channel_, chunk_, 0); }

private:
    Mix_Chunk* chunk_;
    int channel_;
    std::vector<bool>& channelsInUse_;
};

class SdlMixerBackend : public SoundBackend {
public:
    explicit SdlMixerBackend(bool midi) : midi_(midi), channelsInUse_(MIX_CHANNELS, false) {
        Mix_AllocateChannels(MIX_CHANNELS);
    }
    ~SdlMixerBackend() override {
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        quitAudio();
    }

    std::unique_ptr<SoundDevice> open(const fs::path& file) override {
        if (!isNonEmptyFile(file)) return nullptr;
        if (isMidiName(file)) {
            if (!midi_ || !looksLikeMidi(file)) return nullptr;
            Mix_Music* music = Mix_LoadMUS(file.c_str());
            if (!music) return nullptr;
            return std::make_unique<MusicDevice>(music);
        }
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return nullptr;
        return std::make_unique<ChunkDevice>(chunk, freeChannel(), channelsInUse_);
    }

private:
    int freeChannel() {
        auto it = std::find(channelsInUse_.begin(), channelsInUse_.end(), false);
        if (it == channelsInUse_.end()) {
            channelsInUse_.push_back(false);
            Mix_AllocateChannels(static_cast<int>(channelsInUse_.size()));
            it = channelsInUse_.end() - 1;
        }
        *it = true;
        return static_cast<int>(it - channelsInUse_.begin());
    }

    bool midi_;
    std::vector<bool> channelsInUse_;
};

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::unique_ptr<SoundBackend> makeSdlMixerBackend() {
    SDL_SetMainReady();
    // Signals belong to the window toolkit; the sound server lists us under the game's name.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "pilora");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quitAudio();
        return nullptr;
    }

    const std::string soundFont = chooseSoundFont(std::getenv("SDL_SOUNDFONTS"), fileExists);
    if (!soundFont.empty()) Mix_SetSoundFonts(soundFont.c_str());
    const int decoders = Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        Mix_Quit();
        quitAudio();
        return nullptr;
    }
    const bool midi = !soundFont.empty() && (decoders & MIX_INIT_MID) && Mix_HasMusicDecoder("MIDI");
    return std::make_unique<SdlMixerBackend>(midi);
}

}  // namespace pilora

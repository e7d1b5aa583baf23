#include "sound/sdl_mixer_backend.h"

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

#include "sound/sdl_library.h"
#include "sound/sound_font.h"
#include "sound/sound_log.h"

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
constexpr int kBufferFrames = 1024;  // about 23 ms: a cue sounds as soon as it is sent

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
    ChunkDevice(const SdlMixerApi& sdl, Mix_Chunk* chunk, int channel,
                std::vector<bool>& channelsInUse)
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
        if (!isNonEmptyFile(file)) {
            qCDebug(soundLog, "%s: missing, empty or not a file", file.c_str());
            return nullptr;
        }
        if (isMidiName(file)) {
            if (!midi_) {
                qCDebug(soundLog, "%s: MIDI is not played without a soundfont", file.c_str());
                return nullptr;
            }
            if (!looksLikeMidi(file)) {
                qCDebug(soundLog, "%s: refused, it has no MIDI header", file.c_str());
                return nullptr;
            }
            Mix_Music* music = sdl_.Mix_LoadMUS(file.c_str());
            // Reading the sound font leaves megabytes freed but kept on this
            // thread's heap: hand them back.
            malloc_trim(0);
            if (!music) {
                qCDebug(soundLog, "%s: the MIDI decoder refused it: %s", file.c_str(),
                        sdl_.SDL_GetError());
                return nullptr;
            }
            return std::make_unique<MusicDevice>(sdl_, music);
        }
        SDL_RWops* stream = sdl_.SDL_RWFromFile(file.c_str(), "rb");
        if (!stream) {
            qCDebug(soundLog, "%s: cannot be read: %s", file.c_str(), sdl_.SDL_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = sdl_.Mix_LoadWAV_RW(stream, 1);  // closes the stream
        if (!chunk) {
            qCDebug(soundLog, "%s: the decoder refused it: %s", file.c_str(), sdl_.SDL_GetError());
            return nullptr;
        }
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
    quietAlsa();
    const SdlMixerApi& sdl = *api;
    sdl.SDL_SetMainReady();
    // Signals belong to the window toolkit; the sound server lists us under the game's name.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "pilora");
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        qCWarning(soundLog, "no audio device (%s); the game plays without sound",
                  sdl.SDL_GetError());
        quitAudio(sdl);
        return nullptr;
    }
    const char* driver = sdl.SDL_GetCurrentAudioDriver();
    qCDebug(soundLog, "audio driver: %s", driver ? driver : "none");

    const char* soundFontsFromUser = std::getenv("SDL_SOUNDFONTS");
    const std::string soundFont = chooseSoundFont(soundFontsFromUser, fileExists);
    if (!soundFont.empty()) {
        qCDebug(soundLog, "soundfont: %s", soundFont.c_str());
        sdl.Mix_SetSoundFonts(soundFont.c_str());
    } else if (soundFontsFromUser && *soundFontsFromUser) {
        qCWarning(soundLog, "no soundfont of SDL_SOUNDFONTS (%s) exists; the music is silent",
                  soundFontsFromUser);
    } else {
        qCWarning(soundLog,
                  "no General MIDI soundfont in /usr/share/sounds/sf2 (the package "
                  "timgm6mb-soundfont has one); the music is silent");
    }
    const int decoders = sdl.Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
    if (!(decoders & MIX_INIT_MP3)) qCDebug(soundLog, "no MP3 decoder: %s", sdl.SDL_GetError());
    if (sdl.Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        qCWarning(soundLog, "the audio device cannot be opened (%s); the game plays without sound",
                  sdl.SDL_GetError());
        sdl.Mix_Quit();
        quitAudio(sdl);
        return nullptr;
    }
    const bool midi =
        !soundFont.empty() && (decoders & MIX_INIT_MID) && sdl.Mix_HasMusicDecoder("MIDI");
    if (!soundFont.empty() && !midi) qCDebug(soundLog, "no MIDI decoder: the music is silent");
    return std::make_unique<SdlMixerBackend>(sdl, midi);
}

}  // namespace pilora

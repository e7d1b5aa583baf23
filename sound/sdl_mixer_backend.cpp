#include "sound/sdl_mixer_backend.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "log/log.h"
#include "sound/midi_song.h"
#include "sound/midi_synth.h"
#include "sound/music_stream.h"
#include "sound/sdl_library.h"
#include "sound/sound_font.h"
#include "sound/sound_font_cut.h"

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
// Far beyond any song's size; a bigger file is not read into memory.
constexpr std::uintmax_t kLargestMidiFile = 16 * 1024 * 1024;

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

// A song: its own synthesiser, heard through the music stream while it is the one playing.
class MidiDevice : public SoundDevice {
public:
    MidiDevice(MusicStream& stream, std::unique_ptr<MidiSynth> synth)
        : stream_(stream), synth_(std::move(synth)) {}
    // The audio thread lets go of the synthesiser before it goes.
    ~MidiDevice() override { stream_.stop(synth_.get()); }
    void start() override { stream_.play(synth_.get()); }

private:
    MusicStream& stream_;
    std::unique_ptr<MidiSynth> synth_;
};

// A song while there is no synthesiser: that was said once, when the audio device opened.
class SilentDevice : public SoundDevice {
public:
    void start() override {}
};

std::optional<std::string> readFile(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size > kLargestMidiFile) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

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

// What songs need: the synthesiser's library, a soundfont, and the device's rate and channels.
struct MusicSetup {
    const FluidSynthApi* fluidSynth = nullptr;  // none: every song is silent
    std::string soundFont;                      // none: no song can be played
    int sampleRate = kRate;
    int channels = kChannels;
};

void SDLCALL feedMusic(void* stream, Uint8* out, int bytes) {
    static_cast<MusicStream*>(stream)->fill(out, bytes);
}

class SdlMixerBackend : public SoundBackend {
public:
    SdlMixerBackend(const SdlMixerApi& sdl, SoundFileLookup lookup, MusicSetup music)
        : sdl_(sdl),
          lookup_(std::move(lookup)),
          music_(std::move(music)),
          stream_(music_.channels),
          channelsInUse_(MIX_CHANNELS, false) {
        sdl_.Mix_AllocateChannels(MIX_CHANNELS);
        sdl_.Mix_HookMusic(&feedMusic, &stream_);
    }
    ~SdlMixerBackend() override {
        sdl_.Mix_HookMusic(nullptr, nullptr);
        sdl_.Mix_CloseAudio();
        sdl_.Mix_Quit();
        quitAudio(sdl_);
    }

    std::unique_ptr<SoundDevice> open(const std::string& name) override {
        return openFile(lookup_.find(name).path);
    }

    // A song's synthesiser and samples are large: what their closing frees
    // goes back to the system, or every new game would leave some behind.
    void closed() override { malloc_trim(0); }

private:
    std::unique_ptr<SoundDevice> openFile(const fs::path& file) {
        if (isMidiName(file) && !music_.fluidSynth) {
            PILORA_DEBUG(LogCategory::Sound, "%s: silent, there is no synthesiser", file.c_str());
            return std::make_unique<SilentDevice>();
        }
        if (!isNonEmptyFile(file)) {
            PILORA_DEBUG(LogCategory::Sound, "%s: missing, empty or not a file", file.c_str());
            return nullptr;
        }
        if (isMidiName(file)) return openSong(file);
        SDL_RWops* stream = sdl_.SDL_RWFromFile(file.c_str(), "rb");
        if (!stream) {
            PILORA_DEBUG(LogCategory::Sound, "%s: cannot be read: %s", file.c_str(),
                         sdl_.SDL_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = sdl_.Mix_LoadWAV_RW(stream, 1);  // closes the stream
        if (!chunk) {
            PILORA_DEBUG(LogCategory::Sound, "%s: the decoder refused it: %s", file.c_str(),
                         sdl_.SDL_GetError());
            return nullptr;
        }
        return std::make_unique<ChunkDevice>(sdl_, chunk, freeChannel(), channelsInUse_);
    }

    std::unique_ptr<SoundDevice> openSong(const fs::path& file) {
        if (music_.soundFont.empty()) {
            PILORA_DEBUG(LogCategory::Sound, "%s: MIDI is not played without a soundfont",
                         file.c_str());
            return nullptr;
        }
        if (!looksLikeMidi(file)) {
            PILORA_DEBUG(LogCategory::Sound, "%s: refused, it has no MIDI header", file.c_str());
            return nullptr;
        }
        std::optional<MidiSong> song;
        if (auto bytes = readFile(file)) song = readMidiSong(std::move(*bytes));
        if (!song) {
            PILORA_DEBUG(LogCategory::Sound, "%s: refused, it is not a whole MIDI file",
                         file.c_str());
            return nullptr;
        }
        std::string why;
        auto cut = cutSoundFontForSong(music_.soundFont, *song, &why);
        if (!cut) {
            PILORA_DEBUG(LogCategory::Sound, "%s: the soundfont %s cannot be used: %s",
                         file.c_str(), music_.soundFont.c_str(), why.c_str());
            return nullptr;
        }
        const SynthSettings settings = settingsFor(*song, *cut, music_.sampleRate);
        auto synth = MidiSynth::create(*music_.fluidSynth, std::move(*song), std::move(*cut),
                                       settings, &why);
        // Reading the soundfont leaves memory freed but kept on this thread's heap: hand it back.
        malloc_trim(0);
        if (!synth) {
            PILORA_DEBUG(LogCategory::Sound, "%s: FluidSynth refused it: %s", file.c_str(),
                         why.c_str());
            return nullptr;
        }
        PILORA_DEBUG(
            LogCategory::Sound,
            "%s: synthesised by FluidSynth %s: %s, the samples of %zu of the %d presets of %s",
            file.c_str(), music_.fluidSynth->fluid_version_str(), describe(settings).c_str(),
            synth->soundFont().presets.size(), synth->soundFont().presetsInFile,
            music_.soundFont.c_str());
        return std::make_unique<MidiDevice>(stream_, std::move(synth));
    }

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
    SoundFileLookup lookup_;
    MusicSetup music_;
    MusicStream stream_;  // before the devices that feed it, which the device table owns
    std::vector<bool> channelsInUse_;
};

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::unique_ptr<SoundBackend> makeSdlMixerBackend(SoundFileLookup lookup,
                                                  const std::string& fluidSynthLibrary) {
    // Without the libraries the game is silent, as without an audio device.
    const SdlMixerApi* audio = sdlAudio();
    if (!audio) return nullptr;
    quietAlsa();
    audio->SDL_SetMainReady();
    // Signals belong to the window toolkit; the sound server lists us under the game's name.
    audio->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    audio->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "pilora");
    if (audio->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PILORA_WARNING(LogCategory::Sound, "no audio device (%s); the game plays without sound",
                       audio->SDL_GetError());
        quitAudio(*audio);
        return nullptr;
    }
    const char* driver = audio->SDL_GetCurrentAudioDriver();
    PILORA_DEBUG(LogCategory::Sound, "audio driver: %s", driver ? driver : "none");
    const SdlMixerApi* api = sdlMixer();
    if (!api) {
        quitAudio(*audio);
        return nullptr;
    }
    const SdlMixerApi& sdl = *api;

    // Songs are synthesised here, not by SDL2_mixer: only its MP3 decoder is wanted.
    const int decoders = sdl.Mix_Init(MIX_INIT_MP3);
    if (!(decoders & MIX_INIT_MP3))
        PILORA_DEBUG(LogCategory::Sound, "no MP3 decoder: %s", sdl.SDL_GetError());
    if (sdl.Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        PILORA_WARNING(LogCategory::Sound,
                       "the audio device cannot be opened (%s); the game plays without sound",
                       sdl.SDL_GetError());
        sdl.Mix_Quit();
        quitAudio(sdl);
        return nullptr;
    }
    // The device may have another rate or other channels; the samples are always the asked
    // 16-bit ones, which SDL converts.
    MusicSetup music;
    Uint16 format = 0;
    if (sdl.Mix_QuerySpec(&music.sampleRate, &format, &music.channels) == 0) {
        music.sampleRate = kRate;
        music.channels = kChannels;
    }
    PILORA_DEBUG(LogCategory::Sound, "audio device: %d Hz, %d channels", music.sampleRate,
                 music.channels);

    std::string why;
    music.fluidSynth = fluidSynth(fluidSynthLibrary, &why);
    if (!music.fluidSynth) {
        PILORA_WARNING(LogCategory::Sound,
                       "FluidSynth (%s) cannot be loaded (%s); the music is silent",
                       fluidSynthLibrary.c_str(), why.c_str());
        return std::make_unique<SdlMixerBackend>(sdl, std::move(lookup), std::move(music));
    }
    const char* soundFontsFromUser = std::getenv("SDL_SOUNDFONTS");
    music.soundFont = chooseSoundFont(soundFontsFromUser, fileExists);
    if (!music.soundFont.empty()) {
        PILORA_DEBUG(LogCategory::Sound, "soundfont: %s", music.soundFont.c_str());
    } else if (soundFontsFromUser && *soundFontsFromUser) {
        PILORA_WARNING(LogCategory::Sound,
                       "no soundfont of SDL_SOUNDFONTS (%s) exists; the music is silent",
                       soundFontsFromUser);
    } else {
        PILORA_WARNING(LogCategory::Sound,
                       "no General MIDI soundfont in /usr/share/sounds/sf2 (the package "
                       "timgm6mb-soundfont has one); the music is silent");
    }
    return std::make_unique<SdlMixerBackend>(sdl, std::move(lookup), std::move(music));
}

}  // namespace pilora

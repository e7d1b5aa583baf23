// One song synthesised by FluidSynth under the game's own settings, rather than those
// SDL2_mixer would give it (every sample of the soundfont, reverb, chorus and 256 voices
// for any song): the soundfont cut to the zones the song's notes sound, their samples
// loaded once when the song is opened, the effects only where the song sends to them, and
// as many voices as the game's songs ever sound at once.
#pragma once

#include <memory>
#include <string>

#include "sound/fluidsynth_library.h"
#include "sound/midi_song.h"
#include "sound/music_stream.h"
#include "sound/sound_font_cut.h"

namespace pilora {

// Room for the most voices the game's two songs sound at once, release tails and all, as
// measured with TimGM6mb (tests/sound/midi_synth_test.cpp measures them again): the intro
// 126, the win music 89. With fewer, FluidSynth cuts tails short: at 64 voices the intro's
// difference from SDL2_mixer's 256 rises to 24 dB below the music, at 128 there is none.
inline constexpr int kPolyphony = 128;
// SDL2_mixer gives FluidSynth this gain at its full music volume; the songs are made for it.
inline constexpr double kMusicGain = 1.2;
// FluidSynth's range for synth.sample-rate.
inline constexpr int kLowestRate = 8000;
inline constexpr int kHighestRate = 96000;

struct SynthSettings {
    double sampleRate = 44100;
    int polyphony = kPolyphony;
    bool reverb = false;
    bool chorus = false;
    double gain = kMusicGain;

    bool operator==(const SynthSettings&) const = default;
};

// The settings for a song on a device of `sampleRate`: an effect is on when a note is sent
// to it, by the song's controllers or by the presets themselves.
SynthSettings settingsFor(const MidiSong& song, const SoundFontCut& cut, double sampleRate);

// For the trace: "44100 Hz, 128 voices, reverb on, chorus off, gain 1.2".
std::string describe(const SynthSettings& settings);

class MidiSynth : public MusicSource {
public:
    // nullptr, with the reason in `why`, when FluidSynth will not make it.
    static std::unique_ptr<MidiSynth> create(const FluidSynthApi& api, MidiSong song,
                                             SoundFontCut cut, const SynthSettings& settings,
                                             std::string* why = nullptr);
    ~MidiSynth() override;
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Silent until restarted. Restarting a song that has sounded makes its synthesiser
    // anew: FluidSynth 2.3's reset leaves the notes that sound sounding.
    void restart() override;
    bool render(std::int16_t* out, int frames) override;

    const SynthSettings& settings() const { return settings_; }
    const SoundFontCut& soundFont() const { return cut_; }
    int activeVoices() const;

private:
    MidiSynth(const FluidSynthApi& api, MidiSong song, SoundFontCut cut,
              const SynthSettings& settings);
    bool build(std::string* why);  // the synthesiser with the cut soundfont and its samples
    void tearDown();

    const FluidSynthApi& api_;
    MidiSong song_;
    SoundFontCut cut_;
    SynthSettings settings_;
    std::string name_;  // what FluidSynth knows the cut soundfont by
    fluid_settings_t* fluidSettings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    bool started_ = false;
};

}  // namespace pilora

// The songs synthesised under the game's settings, rendered here without an audio device.
#include "sound/midi_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "midi_fixture.h"
#include "sound/sound_font.h"

namespace pilora {
namespace {

namespace fs = std::filesystem;

const std::string kSoundFont = kSoundFontCandidates[0];  // TimGM6mb: the one the game prefers
// Taken from the source tree through a macro the build must define, so the tests do not depend on
// the working directory.
const fs::path kSongs = fs::path(PILORA_SOURCE_DIR) / "assets/sounds";
constexpr int kBlock = 1024;  // frames a callback asks for, as the game's audio device does
// Two minutes at 44100 Hz, in frames; a stereo buffer holds twice as many samples. It stops a song
// that never ends from looping forever.
constexpr std::size_t kLongest = 120 * 44100;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MidiSynthTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing FluidSynth fails the test, while a missing soundfont only skips it. Either way
        // the test body does not run, so the tests can use api_ unchecked.
        api_ = fluidSynth(kFluidSynthLibrary);
        ASSERT_NE(api_, nullptr);
        if (!fs::exists(kSoundFont)) GTEST_SKIP() << kSoundFont << " is not installed";
    }

    // The game's synthesiser for the song, with the settings changed as asked.
    std::unique_ptr<MidiSynth> open(const std::string& bytes, double rate = 44100,
                                    int polyphony = kPolyphony) {
        // EXPECT and an early return are used here because GoogleTest's ASSERT macros need a
        // function returning void. Callers must therefore check the result for null.
        auto song = readMidiSong(bytes);
        EXPECT_TRUE(song);
        if (!song) return nullptr;
        auto cut = cutSoundFontForSong(kSoundFont, *song);
        EXPECT_TRUE(cut);
        if (!cut) return nullptr;
        // Worked out before the song and the cut are moved into the synthesiser below, since it
        // reads both.
        SynthSettings settings = settingsFor(*song, *cut, rate);
        settings.polyphony = polyphony;
        std::string why;
        auto synth = MidiSynth::create(*api_, std::move(*song), std::move(*cut), settings, &why);
        EXPECT_TRUE(synth) << why;
        return synth;
    }

    // The song from its beginning to its end, as the device would pull it; the most voices
    // that sounded at once in `peak`.
    static std::vector<std::int16_t> renderAll(MusicSource& source, int* peak = nullptr,
                                               const MidiSynth* voices = nullptr) {
        std::vector<std::int16_t> out;
        // Every rendering starts from the beginning, so callers need no restart of their own.
        source.restart();
        bool more = true;
        while (more && out.size() < 2 * kLongest) {
            const std::size_t at = out.size();
            out.resize(at + 2 * kBlock);
            // The pointer is taken after the resize, which may have moved the buffer. The last
            // block is kept whole, so the length is a multiple of 2048 samples even when the song
            // ends partway through one.
            more = source.render(out.data() + at, kBlock);
            // Read once after each block, about every 23 ms at 44100 Hz. The caller sets `peak` to
            // its starting value.
            if (peak && voices) *peak = std::max(*peak, voices->activeVoices());
        }
        return out;
    }

    const FluidSynthApi* api_ = nullptr;
};

// The whole soundfont in FluidSynth with the same settings, as a yardstick for the cut.
class WholeSoundFont : public MusicSource {
public:
    WholeSoundFont(const FluidSynthApi& api, const std::string& song, const SynthSettings& s)
        : api_(api), song_(song) {
        // The settings are filled in before the synthesiser is created from them, as it takes
        // values such as the sample rate at creation.
        settings_ = api.new_fluid_settings();
        api.fluid_settings_setnum(settings_, "synth.sample-rate", s.sampleRate);
        api.fluid_settings_setint(settings_, "synth.polyphony", s.polyphony);
        api.fluid_settings_setint(settings_, "synth.reverb.active", s.reverb);
        api.fluid_settings_setint(settings_, "synth.chorus.active", s.chorus);
        api.fluid_settings_setnum(settings_, "synth.gain", s.gain);
        // Loads the samples of a preset when it is selected instead of the whole font's at once.
        api.fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        synth_ = api.new_fluid_synth(settings_);
        api.fluid_synth_sfload(synth_, kSoundFont.c_str(), 1);
    }
    ~WholeSoundFont() override {
        // The player refers to the synthesiser and that to the settings, so they go in the reverse
        // order of their making.
        if (player_) api_.delete_fluid_player(player_);
        api_.delete_fluid_synth(synth_);
        api_.delete_fluid_settings(settings_);
    }
    void restart() override {
        player_ = api_.new_fluid_player(synth_);
        api_.fluid_player_add_mem(player_, song_.data(), song_.size());
        api_.fluid_player_play(player_);
    }
    bool render(std::int16_t* out, int frames) override {
        // Both channels go to the same buffer, from offsets 0 and 1 in steps of 2: frame f has its
        // left sample at out[2f] and its right at out[2f + 1].
        api_.fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
        return api_.fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
    }

private:
    const FluidSynthApi& api_;
    std::string song_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
};

// The first four flags are what the song and the font ask for, the last two what must come out: an
// effect is on if either asks for it.
struct SettingsCase {
    const char* name;
    bool songReverb, songChorus, fontReverb, fontChorus;
    bool reverb, chorus;
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class SynthSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SynthSettingsTest, EffectsOnlyWhereTheSongSendsToThem) {
    const auto& c = GetParam();
    MidiSong song;
    song.reverb = c.songReverb;
    song.chorus = c.songChorus;
    SoundFontCut cut;
    cut.reverb = c.fontReverb;
    cut.chorus = c.fontChorus;
    const SynthSettings settings = settingsFor(song, cut, 48000);
    // Compares the whole struct, so the rate, the voice limit and the gain are pinned as well as
    // the effects.
    EXPECT_EQ(settings, (SynthSettings{48000, kPolyphony, c.reverb, c.chorus, kMusicGain}));
}

INSTANTIATE_TEST_SUITE_P(
    Songs, SynthSettingsTest,
    ::testing::Values(SettingsCase{"Dry", false, false, false, false, false, false},
                      SettingsCase{"SongSendsToBoth", true, true, false, false, true, true},
                      SettingsCase{"PresetsSendToReverb", false, false, true, false, true, false},
                      SettingsCase{"PresetsSendToChorus", false, false, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthSettingsTest, DescribedForTheTrace) {
    EXPECT_EQ(describe({44100, 128, true, false, 1.2}),
              "44100 Hz, 128 voices, reverb on, chorus off, gain 1.2");
}

// The game's two songs: the voices they need, and the same sound from the cut soundfont as
// from the whole one.
class ShippedSong : public MidiSynthTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedSong, NeverSoundsMoreVoicesThanTheGameGivesIt) {
    // The limit is raised to 1024 voices so that the song's real need shows; under the game's own
    // limit the check below could not tell a song that fits from one that is held back.
    auto synth = open(readBytes(kSongs / GetParam()), 44100, 1024);
    ASSERT_TRUE(synth);
    int peak = 0;
    renderAll(*synth, &peak, synth.get());
    RecordProperty("peak_voices", peak);
    // A song that sounded nothing would otherwise pass the limit below.
    EXPECT_GT(peak, 0);
    EXPECT_LE(peak, kPolyphony);
}

TEST_P(ShippedSong, SoundsAsWithTheWholeSoundFont) {
    const std::string bytes = readBytes(kSongs / GetParam());
    auto synth = open(bytes);
    ASSERT_TRUE(synth);
    // Takes the settings from the synthesiser under test, so the soundfont is the only intended
    // difference.
    WholeSoundFont whole(*api_, bytes, synth->settings());
    const auto cut = renderAll(*synth);
    const auto yardstick = renderAll(whole);
    ASSERT_EQ(cut.size(), yardstick.size());
    EXPECT_TRUE(cut == yardstick);
    // Shows that the font really was cut; with every preset kept, equal sound would prove little.
    EXPECT_LT(synth->soundFont().presets.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Songs, ShippedSong, ::testing::Values("111.mid", "222.mid"),
                         [](const auto& info) {
                             // Any file but 111.mid is named WinMusic, so a third song needs a
                             // name of its own here: GoogleTest does not accept duplicates.
                             return std::string(info.param).substr(0, 3) == "111" ? "Intro"
                                                                                  : "WinMusic";
                         });

TEST_F(MidiSynthTest, SilentUntilStarted) {
    auto synth = open(testing::organNoteMidi(1));
    ASSERT_TRUE(synth);
    // Filled with 99 so that the zeros expected below prove render wrote silence and did not just
    // leave the buffer alone.
    std::vector<std::int16_t> out(2 * kBlock, 99);
    EXPECT_FALSE(synth->render(out.data(), kBlock));
    EXPECT_EQ(out, std::vector<std::int16_t>(2 * kBlock, 0));
}

// A song that is silent for its first half second, then holds a note.
std::string lateNote() {
    // At 96 ticks a beat and 120 beats a minute, the note begins after 0.5 s and is held for 1920
    // ticks, or 10 s.
    return testing::midiFile(
        {testing::midiTrack({{0, {0xC0, 19}}, {96, {0x90, 60, 110}}, {96 * 20, {0x80, 60, 0}}})});
}

int loudest(const std::vector<std::int16_t>& samples) {
    int most = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (auto s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
    return most;
}

TEST_F(MidiSynthTest, RestartGoesBackToTheBeginning) {
    auto synth = open(lateNote());
    ASSERT_TRUE(synth);
    // 8 blocks are 8192 frames, 0.19 s, well before the note; 40 more reach 1.11 s, past its start
    // and long before its end.
    std::vector<std::int16_t> start(2 * 8 * kBlock), later(2 * 40 * kBlock);
    synth->restart();
    ASSERT_TRUE(synth->render(start.data(), 8 * kBlock));
    ASSERT_TRUE(synth->render(later.data(), 40 * kBlock));
    EXPECT_LT(loudest(start), 64);  // the song's first 0.19 s are silent
    EXPECT_GT(loudest(later), 1000);
    // Restarted while the note sounds: the silent beginning again, not the note going on.
    synth->restart();
    ASSERT_TRUE(synth->render(start.data(), 8 * kBlock));
    EXPECT_LT(loudest(start), 64);
    ASSERT_TRUE(synth->render(later.data(), 40 * kBlock));
    EXPECT_GT(loudest(later), 1000);
}

TEST_F(MidiSynthTest, PlaysAgainAfterItsEnd) {
    auto synth = open(testing::organNoteMidi(0.3));
    ASSERT_TRUE(synth);
    const auto first = renderAll(*synth);
    const auto again = renderAll(*synth);
    EXPECT_EQ(again.size(), first.size());
    // Equal lengths alone would also pass if the second playing were silent.
    EXPECT_GT(loudest(again), 1000);
}

// The song ends once its last note has died away, at the rate the device runs at.
TEST_F(MidiSynthTest, EndsAfterItsLastNoteAtTheDevicesRate) {
    std::vector<std::size_t> lengths;
    for (double rate : {22050.0, 44100.0, 48000.0}) {
        auto synth = open(testing::organNoteMidi(2), rate);
        ASSERT_TRUE(synth);
        const auto song = renderAll(*synth);
        // Reaching the limit means renderAll gave up rather than that the song ended.
        ASSERT_LT(song.size(), 2 * kLongest) << "never ended at " << rate;
        lengths.push_back(song.size() / 2);
    }
    // Whole blocks of 1024 frames apart: the same time at each rate.
    EXPECT_NEAR(lengths[1], 2.0 * lengths[0], 2 * kBlock);
    // Lengths are in frames, so they grow with the rate: 100000 frames at 44100 Hz should be about
    // 108844 at 48000.
    EXPECT_NEAR(lengths[2], lengths[1] * 48000.0 / 44100, 2 * kBlock);
}

TEST_F(MidiSynthTest, RefusesARateFluidSynthCannotRunAt) {
    auto song = readMidiSong(testing::organNoteMidi(1));
    auto cut = cutSoundFont(kSoundFont, song->presets());
    ASSERT_TRUE(cut);
    std::string why;
    // 192000 Hz is beyond FluidSynth's range for the sample rate. Creation must fail with a reason
    // rather than go on at some other rate, which would play the song at the wrong speed.
    EXPECT_FALSE(MidiSynth::create(*api_, *song, *cut, settingsFor(*song, *cut, 192000), &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace pilora

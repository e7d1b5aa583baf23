// Cutting a soundfont down to a song's presets: what is kept, how requests fall back as in
// FluidSynth, which effects the kept zones send to, and the cut read back as one file.
#include "sound/sound_font_cut.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "sound_font_fixture.h"

namespace pilora {
namespace {

namespace fs = std::filesystem;
using testing::FontInstrument;
using testing::FontPreset;
using testing::FontZone;
using Kept = std::map<std::string, std::vector<std::string>>;

constexpr std::uint16_t kChorusSend = 15;
constexpr std::uint16_t kReverbSend = 16;

FontZone playsInstrument(int i) { return {{{testing::kInstrumentGenerator, std::int16_t(i)}}, {}}; }
FontZone playsSample(int s, std::vector<std::pair<std::uint16_t, std::int16_t>> more = {},
                     std::vector<std::array<std::uint16_t, 5>> mods = {}) {
    more.push_back({testing::kSampleGenerator, std::int16_t(s)});
    return {more, mods};
}

// Five instruments, each on a sample of its own; the flute sends to the reverb and the organ,
// through a modulator of its own, to the chorus.
std::vector<FontInstrument> instruments() {
    return {{"piano", {playsSample(0)}},
            {"organ", {playsSample(1, {}, {{{0x0002, kChorusSend, 200, 0, 0}}})}},
            {"flute", {playsSample(2, {{kReverbSend, 300}})}},
            {"kit", {playsSample(3), playsSample(4)}},
            {"strings", {playsSample(0, {}, {{{0x80 | 93, kChorusSend, 200, 0, 0}}})}}};
}

std::vector<FontPreset> presets() {
    return {{"Piano", 0, 0, {{{{kReverbSend, 0}}, {}}, playsInstrument(0)}},  // a global zone
            {"Organ", 0, 19, {playsInstrument(1)}},
            {"Flute", 0, 73, {playsInstrument(2)}},
            {"Organ 2", 8, 19, {playsInstrument(1), playsInstrument(0)}},
            {"Strings", 0, 48, {playsInstrument(4)}},
            {"Standard", 128, 0, {playsInstrument(3)}},
            {"Room", 128, 8, {playsInstrument(3)}}};
}

class SoundFontCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pilora-cut-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        write("font.sf2", testing::soundFontFile(presets(), instruments(), 5));
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::optional<SoundFontCut> cut(const std::set<PresetRequest>& wanted) {
        return cutSoundFont(dir_ / "font.sf2", wanted);
    }

    fs::path dir_;
};

struct CutCase {
    const char* name;
    std::set<PresetRequest> wanted;
    Kept kept;
    bool reverb = false;
    bool chorus = false;
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class SoundFontCutCases : public SoundFontCutTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SoundFontCutCases, KeepsWhatFluidSynthWouldPick) {
    const auto result = cut(GetParam().wanted);
    ASSERT_TRUE(result);
    EXPECT_EQ(testing::presetsAndInstruments(result->presetData), GetParam().kept);
    EXPECT_EQ(result->reverb, GetParam().reverb);
    EXPECT_EQ(result->chorus, GetParam().chorus);
    EXPECT_EQ(result->presetsInFile, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SoundFontCutCases,
    ::testing::Values(
        CutCase{"Nothing", {}, {}}, CutCase{"OnePreset", {{0, 0, false}}, {{"Piano", {"piano"}}}},
        CutCase{"InstrumentsSharedByPresets",
                {{0, 19, false}, {8, 19, false}},
                {{"Organ", {"organ"}}, {"Organ 2", {"organ", "piano"}}},
                false,
                true},
        // The flute, third in the file, is the first instrument of the cut.
        CutCase{"ReverbSentByAZone", {{0, 73, false}}, {{"Flute", {"flute"}}}, true},
        // The strings send to the chorus only as far as controller 93 says: the song's business.
        CutCase{"ChorusSentByTheController", {{0, 48, false}}, {{"Strings", {"strings"}}}},
        CutCase{"MissingBankFallsBackToBankZero", {{5, 73, false}}, {{"Flute", {"flute"}}}, true},
        CutCase{"MissingProgramFallsBackToThePiano", {{0, 100, false}}, {{"Piano", {"piano"}}}},
        CutCase{"DrumKit", {{128, 8, true}}, {{"Room", {"kit"}}}},
        CutCase{"MissingKitFallsBackToTheStandardKit", {{128, 25, true}}, {{"Standard", {"kit"}}}},
        CutCase{"KitsAreNotLookedForInBankZero", {{128, 19, true}}, {{"Standard", {"kit"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A soundfont whose zones split the keyboard and the velocities, as a real one's do: the
// "keys" instrument plays sample 0 below middle C, sample 1 from it up, and sample 2 there
// too when struck hard; the "Split" preset, after a global zone, plays it over the whole
// keyboard and the "bell" instrument (sample 3) from key 100 up.
constexpr std::uint16_t kKeyRange = 43;
constexpr std::uint16_t kVelocityRange = 44;
constexpr std::int16_t range(int low, int high) { return std::int16_t(low | high << 8); }

std::vector<FontInstrument> splitInstruments() {
    return {{"keys",
             {{{{kReverbSend, 0}}, {}},  // a global zone
              playsSample(0, {{kKeyRange, range(0, 59)}}),
              playsSample(1, {{kKeyRange, range(60, 127)}}),
              playsSample(2, {{kKeyRange, range(60, 127)}, {kVelocityRange, range(100, 127)}})}},
            {"bell", {playsSample(3)}}};
}

std::vector<FontPreset> splitPresets() {
    return {{"Split",
             0,
             0,
             {{{{kReverbSend, 0}}, {}},
              playsInstrument(0),
              {{{kKeyRange, range(100, 127)}, {testing::kInstrumentGenerator, 1}}, {}}}}};
}

struct ZoneCase {
    const char* name;
    std::vector<Note> notes;
    Kept presets;
    std::map<std::string, std::vector<int>> samples;
    bool notesPickZones = true;
    std::vector<FontInstrument> instruments = splitInstruments();
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }
};

class SoundFontZoneCases : public SoundFontCutTest, public ::testing::WithParamInterface<ZoneCase> {
protected:
    void SetUp() override {
        SoundFontCutTest::SetUp();
        write("font.sf2", testing::soundFontFile(splitPresets(), GetParam().instruments, 4));
    }
};

TEST_P(SoundFontZoneCases, KeepsTheZonesTheSongsNotesFallIn) {
    MidiSong song;
    // Program 5 of bank 3, which falls back to the piano's place (bank 0, program 0).
    const PresetRequest piano{3, 5, false};
    song.notes[piano] = {GetParam().notes.begin(), GetParam().notes.end()};
    song.notesPickZones = GetParam().notesPickZones;
    const auto result = cutSoundFontForSong(dir_ / "font.sf2", song);
    ASSERT_TRUE(result);
    EXPECT_EQ(testing::presetsAndInstruments(result->presetData), GetParam().presets);
    EXPECT_EQ(testing::instrumentSamples(result->presetData), GetParam().samples);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, SoundFontZoneCases,
    ::testing::Values(
        ZoneCase{"LowKey", {{40, 90}}, {{"Split", {"keys"}}}, {{"keys", {0}}}},
        ZoneCase{"HighKeySoftly", {{72, 90}}, {{"Split", {"keys"}}}, {{"keys", {1}}}},
        ZoneCase{"HighKeyHard", {{72, 110}}, {{"Split", {"keys"}}}, {{"keys", {1, 2}}}},
        ZoneCase{"ZoneEdges", {{59, 99}, {60, 100}}, {{"Split", {"keys"}}}, {{"keys", {0, 1, 2}}}},
        ZoneCase{"TwoInstruments",
                 {{110, 50}},
                 {{"Split", {"keys", "bell"}}},
                 {{"keys", {1}}, {"bell", {3}}}},
        // No note: the preset keeps its global zone and plays no instrument.
        ZoneCase{"NoNotes", {}, {{"Split", {}}}, {}},
        // FluidSynth drops a range that is not where the standard puts it (a key range
        // first, a velocity range first or next): the zone spans every key and velocity.
        ZoneCase{
            "RangesOutOfPlaceCountForNothing",
            {{30, 10}},
            {{"Split", {"keys"}}},
            {{"keys", {0, 3, 1}}},
            true,
            {{"keys",
              {playsSample(0, {{kKeyRange, range(0, 59)}}),
               playsSample(3, {{kVelocityRange, range(0, 20)}, {kKeyRange, range(60, 127)}}),
               playsSample(1, {{kReverbSend, 0}, {kVelocityRange, range(100, 127)}}),
               playsSample(2, {{kKeyRange, range(60, 127)}, {kVelocityRange, range(100, 127)}})}},
             {"bell", {playsSample(3)}}}},
        ZoneCase{"MonoOrLegatoKeepsEveryZone",
                 {{40, 90}},
                 {{"Split", {"keys", "bell"}}},
                 {{"keys", {0, 1, 2}}, {"bell", {3}}},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundFontCutTest, ReadsAsTheFileWithItsPresetDataReplaced) {
    const auto result = cut({{0, 19, false}});
    ASSERT_TRUE(result);
    const std::string file = read("font.sf2");
    const auto pdta = file.find("LIST", file.find("sdta"));
    ASSERT_EQ(result->headSize, pdta);

    SoundFontCutReader reader(*result);
    ASSERT_TRUE(reader.isOpen());
    ASSERT_TRUE(reader.seek(0, SEEK_END));
    ASSERT_EQ(reader.tell(), result->size());
    ASSERT_TRUE(reader.seek(0, SEEK_SET));
    std::string whole(result->size(), '\0');
    ASSERT_TRUE(reader.read(whole.data(), whole.size()));
    EXPECT_EQ(testing::getLe(whole, 4, 4), result->size() - 8);      // the RIFF size fits the cut
    EXPECT_EQ(whole.substr(8, pdta - 8), file.substr(8, pdta - 8));  // samples as they are
    EXPECT_EQ(whole.substr(pdta), result->presetData);
    // The sample headers are kept whole, so the instruments' sample numbers still hold.
    EXPECT_EQ(testing::fontTables(result->presetData)["shdr"],
              testing::fontTables(file.substr(pdta))["shdr"]);

    // Reads across the seam between the file and the new preset data, and past the end.
    std::string across(8, '\0');
    ASSERT_TRUE(reader.seek(static_cast<std::int64_t>(pdta) - 4, SEEK_SET));
    ASSERT_TRUE(reader.read(across.data(), across.size()));
    EXPECT_EQ(across, whole.substr(pdta - 4, 8));
    EXPECT_EQ(reader.tell(), pdta + 4);
    ASSERT_TRUE(reader.seek(-2, SEEK_END));
    EXPECT_FALSE(reader.read(across.data(), 4));
    EXPECT_FALSE(reader.seek(1, SEEK_END));
    EXPECT_FALSE(reader.seek(-1, SEEK_SET));
}

TEST_F(SoundFontCutTest, LeavesOutWhatFollowsThePresetData) {
    std::string file = read("font.sf2");
    file += testing::riffChunk("LIST", "junk");
    file.replace(4, 4, std::string(4, '\0'));
    std::string size;
    testing::putLe(size, static_cast<std::uint32_t>(file.size() - 8), 4);
    file.replace(4, 4, size);
    write("font.sf2", file);
    const auto result = cut({{0, 0, false}});
    ASSERT_TRUE(result);
    EXPECT_EQ(testing::presetsAndInstruments(result->presetData), (Kept{{"Piano", {"piano"}}}));
}

struct Unusable {
    const char* name;
    std::function<std::string(std::string)> spoil;
    friend void PrintTo(const Unusable& c, std::ostream* os) { *os << c.name; }
};

class UnusableSoundFont : public SoundFontCutTest,
                          public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableSoundFont, IsRefusedWithAReason) {
    write("font.sf2", GetParam().spoil(read("font.sf2")));
    std::string why;
    EXPECT_FALSE(cutSoundFont(dir_ / "font.sf2", {{0, 19, false}}, &why));
    EXPECT_FALSE(why.empty());
}

// The byte offset of a table's size field.
std::size_t tableSize(const std::string& file, const char* id) { return file.find(id) + 4; }

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSoundFont,
    ::testing::Values(
        Unusable{"Empty", [](std::string) { return std::string(); }},
        Unusable{"NotASoundFont", [](std::string f) { return f.replace(8, 4, "WAVE"); }},
        Unusable{"NoPresetData",
                 [](std::string f) { return f.replace(f.find("pdta"), 4, "xdta"); }},
        Unusable{"CutShort", [](std::string f) { return f.substr(0, f.size() - 30); }},
        Unusable{"TablesOutOfOrder",
                 [](std::string f) { return f.replace(f.find("pbag"), 4, "pmod"); }},
        Unusable{"TableOfAWrongSize",
                 [](std::string f) {
                     f[tableSize(f, "phdr")] = static_cast<char>(f[tableSize(f, "phdr")] - 2);
                     return f;
                 }},
        Unusable{"InstrumentNotThere",
                 [](std::string f) {
                     // The organ preset's one generator names instrument 200.
                     const auto pgen = f.find("pgen") + 8;
                     const auto organGen = pgen + 4 * 2;  // after the piano's two generators
                     f[organGen + 2] = static_cast<char>(200);
                     return f;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFontCut, MissingFileIsRefused) {
    std::string why;
    EXPECT_FALSE(cutSoundFont("/nonexistent/pilora.sf2", {{0, 0, false}}, &why));
    EXPECT_EQ(why, "cannot be read");
}

}  // namespace
}  // namespace pilora

// Reading a song before it is synthesised: what it is refused for, and which presets and
// effects its notes use.
#include "sound/midi_song.h"

#include <gtest/gtest.h>

#include "midi_fixture.h"

namespace pilora {
namespace {

using testing::midiFile;
using testing::midiTrack;
using Events = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;

std::string oneTrack(const Events& events) { return midiFile({midiTrack(events)}); }

// One song and what reading it must find. `name` becomes part of the test's name, so it must be
// unique in its list and hold no spaces or dashes.
struct SongCase {
    const char* name;
    std::string file;
    std::set<PresetRequest> presets;
    bool reverb = false;
    bool chorus = false;
    // GoogleTest finds this by argument-dependent lookup and prints the name for a failing case,
    // where it would otherwise dump the members' raw bytes.
    friend void PrintTo(const SongCase& c, std::ostream* os) { *os << c.name; }
};

class MidiSongTest : public ::testing::TestWithParam<SongCase> {};

TEST_P(MidiSongTest, FindsThePresetsAndEffectsItsNotesUse) {
    const auto song = readMidiSong(GetParam().file);
    // Has to be fatal: the lines below dereference the song.
    ASSERT_TRUE(song);
    EXPECT_EQ(song->presets(), GetParam().presets);
    EXPECT_EQ(song->reverb, GetParam().reverb);
    EXPECT_EQ(song->chorus, GetParam().chorus);
    // An unwrapped file must come back byte for byte.
    EXPECT_EQ(song->bytes, GetParam().file);
}

// Presets are written as bank, program and whether it is a drum kit. The low four bits of a status
// byte are the channel counted from 0, so 0x99 is a note on channel ten; there the bank select of
// 5 is ignored and bank 128 is expected. An effect counts only if its channel sounds a note after
// the send: 0xB0 91 turns on reverb and 0xB1 93 chorus because channels 0 and 1 both play later.
// In the running-status case {62, 100} has no status byte and reuses 0x93.
INSTANTIATE_TEST_SUITE_P(
    Songs, MidiSongTest,
    ::testing::Values(
        SongCase{"OrganNote", testing::organNoteMidi(1), {{0, 19, false}}},
        SongCase{"NoProgramIsThePiano", oneTrack({{0, {0x91, 60, 90}}}), {{0, 0, false}}},
        SongCase{"DrumsOnChannelTen",
                 // The drum channel takes no bank select, as under GS.
                 oneTrack({{0, {0xB9, 0, 5}}, {0, {0xC9, 16}}, {0, {0x99, 36, 100}}}),
                 {{128, 16, true}}},
        SongCase{"BankSelect",
                 oneTrack({{0, {0xB2, 0, 8}}, {0, {0xC2, 5}}, {0, {0x92, 60, 100}}}),
                 {{8, 5, false}}},
        SongCase{"EveryProgramThatSounds",
                 oneTrack({{0, {0xC0, 5}},
                           {0, {0x90, 60, 100}},
                           {10, {0xC0, 6}},
                           {0, {0x90, 62, 100}},
                           {10, {0xC0, 7}}}),  // never sounds
                 {{0, 5, false}, {0, 6, false}}},
        SongCase{"VelocityZeroIsANoteOff", oneTrack({{0, {0xC0, 5}}, {0, {0x90, 60, 0}}}), {}},
        SongCase{"RunningStatus",
                 oneTrack({{0, {0xC3, 40}}, {0, {0x93, 60, 100}}, {10, {62, 100}}}),
                 {{0, 40, false}}},
        SongCase{"ProgramFromAnotherTrack",
                 midiFile({midiTrack({{0, {0xC0, 33}}}), midiTrack({{5, {0x90, 40, 100}}})}),
                 {{0, 33, false}}},
        // At the same tick the player sends the first track's events first.
        SongCase{"SameTickGoesTrackByTrack",
                 midiFile({midiTrack({{5, {0x90, 40, 100}}}), midiTrack({{5, {0xC0, 33}}})}),
                 {{0, 0, false}}},
        SongCase{"ReverbAndChorusSends",
                 oneTrack({{0, {0xB0, 91, 40}},
                           {0, {0xB1, 93, 1}},
                           {0, {0x90, 60, 100}},
                           {0, {0x91, 60, 100}}}),
                 {{0, 0, false}},
                 true,
                 true},
        SongCase{"SendsAfterTheLastNoteDoNotCount",
                 oneTrack({{0, {0x90, 60, 100}},
                           {0, {0xB1, 91, 40}},
                           {0, {0xB0, 93, 40}},
                           {10, {0x80, 60, 0}}}),
                 {{0, 0, false}}},
        SongCase{"SendsOnAnotherChannelDoNotCount",
                 oneTrack({{0, {0xB5, 91, 40}}, {0, {0x90, 60, 100}}}),
                 {{0, 0, false}}},
        SongCase{"MetaAndSysExAreSkipped",
                 oneTrack({{0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}},
                           {0, {0xF0, 3, 0x7E, 0x7F, 0xF7}},
                           {0, {0x90, 60, 100}}}),
                 {{0, 0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes further than the presets: which pairs of key and velocity each preset is asked to sound.
struct NotesCase {
    const char* name;
    std::string file;
    NotesByPreset notes;
    // False once the song uses mono mode (controller 126) or the legato pedal (68). The notes are
    // still listed, but can no longer be relied on to tell which zones sound.
    bool notesPickZones = true;
    friend void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.name; }
};

class SongNotesTest : public ::testing::TestWithParam<NotesCase> {};

TEST_P(SongNotesTest, FindsTheNotesEachPresetSounds) {
    const auto song = readMidiSong(GetParam().file);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->notes, GetParam().notes);
    EXPECT_EQ(song->notesPickZones, GetParam().notesPickZones);
}

// In the first case key 60 at velocity 100 is struck twice but expected once, and the velocity-0
// event adds no pair. The legato case sets its pedal on channel 3 while the note is on channel 0,
// which pins the flag as one for the whole song rather than for a channel.
INSTANTIATE_TEST_SUITE_P(
    Songs, SongNotesTest,
    ::testing::Values(NotesCase{"KeysAndVelocities",
                                oneTrack({{0, {0x90, 60, 100}},
                                          {0, {0x90, 64, 30}},
                                          {10, {0x80, 60, 0}},
                                          {0, {0x90, 60, 0}},  // a note-off too
                                          {0, {0x90, 60, 100}}}),
                                {{{0, 0, false}, {{60, 100}, {64, 30}}}}},
                      NotesCase{"EachUnderItsProgram",
                                oneTrack({{0, {0xC0, 5}},
                                          {0, {0x90, 60, 100}},
                                          {10, {0xC0, 6}},
                                          {0, {0x90, 62, 90}},
                                          {0, {0x99, 36, 127}}}),
                                {{{0, 5, false}, {{60, 100}}},
                                 {{0, 6, false}, {{62, 90}}},
                                 {{128, 0, true}, {{36, 127}}}}},
                      NotesCase{"MonoModeLetsNotesDecideNothing",
                                oneTrack({{0, {0xB0, 126, 1}}, {0, {0x90, 60, 100}}}),
                                {{{0, 0, false}, {{60, 100}}}},
                                false},
                      NotesCase{"LegatoPedalLetsNotesDecideNothing",
                                oneTrack({{0, {0xB3, 68, 127}}, {0, {0x90, 60, 100}}}),
                                {{{0, 0, false}, {{60, 100}}}},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidiSongTest, TakesTheSongOutOfItsRiffWrapper) {
    const std::string song = testing::organNoteMidi(1);
    // The four underscores fill the place of the RIFF size, so the song has to be found without a
    // true value there.
    std::string riff = "RIFF____RMIDdata";
    // RIFF sizes run from the low byte up, the reverse of the MTrk lengths in the fixture. The
    // 38-byte organ song gives 26 00 00 00 in hex.
    for (int shift = 0; shift < 32; shift += 8)
        riff.push_back(static_cast<char>((song.size() >> shift) & 0xFF));
    riff += song;
    const auto read = readMidiSong(riff);
    ASSERT_TRUE(read);
    // The wrapper must be gone from the bytes kept, not just skipped while reading.
    EXPECT_EQ(read->bytes, song);
    EXPECT_EQ(read->presets(), (std::set<PresetRequest>{{0, 19, false}}));
}

struct Broken {
    const char* name;
    std::string file;
    friend void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }
};

class BrokenSongTest : public ::testing::TestWithParam<Broken> {};

// Refusal is an empty result; a crash or a read past the end of the string would show up here too,
// under a sanitizer at least.
TEST_P(BrokenSongTest, IsRefused) { EXPECT_FALSE(readMidiSong(GetParam().file)); }

// `n` must not exceed the string's size: the subtraction is unsigned and would wrap, leaving the
// string whole.
std::string withoutLast(std::string s, std::size_t n) { return s.substr(0, s.size() - n); }

// Each file breaks one rule. Cutting 3 bytes off the organ song leaves a track that declares 16
// bytes but holds 13. The five-byte delta sits in a chunk of the right length, 8, so only the
// delta is at fault; MIDI allows four bytes. The long meta event claims 100 bytes and has one
// before the end-of-track event. Strings with zero bytes inside are given their length, 12, since
// a plain literal would stop at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSongTest,
    ::testing::Values(
        Broken{"Empty", ""}, Broken{"HeaderOnly", "MThd"}, Broken{"NoTracks", midiFile({})},
        Broken{"TrackCutShort", withoutLast(testing::organNoteMidi(1), 3)},
        Broken{"NoEndOfTrack", midiFile({midiTrack({{0, {0x90, 60, 100}}}, false)})},
        Broken{"RunningStatusWithNoStatus", midiFile({midiTrack({{0, {60, 100}}})})},
        Broken{"DataByteWithItsTopBitSet", midiFile({midiTrack({{0, {0x90, 60, 0x80}}})})},
        Broken{"SystemMessageInATrack", midiFile({midiTrack({{0, {0xF1, 1}}})})},
        Broken{"DeltaTimeOfFiveBytes",
               midiFile({"MTrk" + std::string("\0\0\0\x08\x81\x81\x81\x81\x01\xFF\x2F\0", 12)})},
        Broken{"MetaLongerThanItsTrack", midiFile({midiTrack({{0, {0xFF, 0x01, 100, 'a'}}})})},
        Broken{"RiffWithoutData", std::string("RIFF\x04\0\0\0RMID", 12)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilora

// What the media control interface is sent for the game's command texts: the
// bare name it finds in the current folder, or the full path in the program's
// folder; a close before each play of a device still open; and a warning for
// a sound that is missing or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/sound_cues.h"
#include "tests/support/recording_log.h"
#include "win32_services/mci_commands.h"
#include "win32_services/utf16.h"

namespace pilora::testing {
namespace {

const std::u16string kFolder = u"C:\\マイ ゲーム\\ピローラ\\";

// The interface, writing down each text it is sent; it refuses those it is told to.
struct RecordingMci : Mci {
    std::vector<std::u16string> sent;
    std::map<std::u16string, std::string> refused;  // text -> the interface's words
    std::string send(const std::u16string& text) override {
        sent.push_back(text);
        const auto found = refused.find(text);
        return found == refused.end() ? std::string() : found->second;
    }
};

// The files that exist (bare names in the current folder, full paths
// elsewhere), and the game's sound on them.
struct Disk {
    std::set<std::u16string> files;
    RecordingMci mci;
    std::unique_ptr<MciCommands> commands;

    explicit Disk(std::set<std::u16string> present, std::u16string folder = kFolder)
        : files(std::move(present)),
          commands(std::make_unique<MciCommands>(
              mci, std::move(folder),
              [this](const std::u16string& p) { return files.count(p) > 0; })) {}

    // What the interface got for these texts.
    std::vector<std::u16string> sentFor(const std::vector<std::u16string>& texts) {
        mci.sent.clear();
        for (const std::u16string& text : texts) commands->send(utf16ToUtf8(text));
        return mci.sent;
    }
};

struct PlayCase {
    const char* name;
    bool here;
    bool there;
    const char16_t* file;  // as the interface is sent it
};

class PlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayTest, NamesTheFileAsTheInterfaceFindsItAndClosesItByThatName) {
    std::set<std::u16string> files;
    if (GetParam().here) files.insert(u"111.mid");
    if (GetParam().there) files.insert(kFolder + u"111.mid");
    Disk disk(files);
    const std::u16string file = u"\"" + std::u16string(GetParam().file) + u"\"";
    EXPECT_EQ(disk.sentFor({u"play \"111.mid\"", u"close \"111.mid\""}),
              (std::vector<std::u16string>{u"play " + file, u"close " + file}));
}

INSTANTIATE_TEST_SUITE_P(WhereTheFileIs, PlayTest,
                         ::testing::Values(PlayCase{"CurrentFolder", true, false, u"111.mid"},
                                           PlayCase{"Both", true, true, u"111.mid"},
                                           PlayCase{"Neither", false, false, u"111.mid"},
                                           PlayCase{"ProgramFolderOnly", false, true,
                                                    u"C:\\マイ ゲーム\\ピローラ\\111.mid"}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             return std::string(info.param.name);
                         });

// The game's cues, sent as the game sends them.
struct CueSender : SoundService {
    explicit CueSender(Disk& d) : disk(d) { disk.mci.sent.clear(); }
    Disk& disk;
    void send(const std::string& c) override { disk.commands->send(c); }
};

TEST(MciCommands, TheGameCuesNameEachFileByWhereItWasPlayedFrom) {
    Disk disk({kFolder + u"111.mid", kFolder + u"222.mid", u"lose3.mp3"});
    CueSender sound(disk);
    sendIntroCue(sound);
    sendWinCue(sound);
    sendClosingCue(sound);
    sendIntroCue(sound);
    sendLossCue(sound);
    const std::u16string intro = kFolder + u"111.mid";
    const std::u16string win = kFolder + u"222.mid";
    EXPECT_EQ(disk.mci.sent,
              (std::vector<std::u16string>{u"play \"" + intro + u"\"", u"close \"" + intro + u"\"",
                                           u"play \"" + win + u"\"", u"close \"111.mid\"",
                                           u"close \"" + win + u"\"", u"play \"" + intro + u"\"",
                                           u"close \"" + intro + u"\"", u"play \"lose3.mp3\""}));
}

// The game never closes the loss sound, and a device left open at the end of
// its sound would play the next time from there: nothing. Every loss after
// the first, whether after Reset or by a click on the landed tile, closes it
// first, by the name it was played by.
TEST(MciCommands, EveryLossStartsTheLossSoundAfresh) {
    for (const bool inProgramFolder : {false, true}) {
        SCOPED_TRACE(inProgramFolder ? "program folder" : "current folder");
        Disk disk({u"111.mid", inProgramFolder ? kFolder + u"lose3.mp3" : u"lose3.mp3"});
        CueSender sound(disk);
        const std::u16string loss = inProgramFolder ? kFolder + u"lose3.mp3" : u"lose3.mp3";
        sendIntroCue(sound);
        sendLossCue(sound);
        sendLossCue(sound);     // the landed tile clicked: the loss steps run again
        sendClosingCue(sound);  // Reset
        sendIntroCue(sound);
        sendLossCue(sound);
        EXPECT_EQ(
            disk.mci.sent,
            (std::vector<std::u16string>{
                u"play \"111.mid\"", u"close \"111.mid\"", u"play \"" + loss + u"\"",
                u"close \"111.mid\"", u"close \"" + loss + u"\"", u"play \"" + loss + u"\"",
                u"close \"111.mid\"", u"close \"222.mid\"", u"play \"111.mid\"",
                u"close \"111.mid\"", u"close \"" + loss + u"\"", u"play \"" + loss + u"\""}));
    }
}

struct SequenceCase {
    const char* name;
    std::vector<std::u16string> texts;  // sent by the game, in order
    std::vector<std::u16string> sent;   // what the interface gets
};

class SequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceTest, OnlyAPlayOfADeviceStillOpenClosesItFirst) {
    Disk disk({u"a.mid", u"b.mid", kFolder + u"c.mid", kFolder + u"111.mid"});
    EXPECT_EQ(disk.sentFor(GetParam().texts), GetParam().sent);
}

const std::u16string kC = u"\"" + kFolder + u"c.mid\"";

INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceTest,
    ::testing::Values(
        SequenceCase{"FirstPlay", {u"play \"a.mid\""}, {u"play \"a.mid\""}},
        SequenceCase{"ClosedBetween",
                     {u"play \"a.mid\"", u"close \"a.mid\"", u"play \"a.mid\""},
                     {u"play \"a.mid\"", u"close \"a.mid\"", u"play \"a.mid\""}},
        SequenceCase{"OtherDevicesStayOpen",
                     {u"play \"a.mid\"", u"play \"b.mid\"", u"play \"b.mid\""},
                     {u"play \"a.mid\"", u"play \"b.mid\"", u"close \"b.mid\"", u"play \"b.mid\""}},
        SequenceCase{"ThreeTimes",
                     {u"play \"a.mid\"", u"play \"a.mid\"", u"play \"a.mid\""},
                     {u"play \"a.mid\"", u"close \"a.mid\"", u"play \"a.mid\"", u"close \"a.mid\"",
                      u"play \"a.mid\""}},
        SequenceCase{"ByItsFullPath",
                     {u"play \"c.mid\"", u"play \"c.mid\""},
                     {u"play " + kC, u"close " + kC, u"play " + kC}},
        SequenceCase{"NamedWithAFolder",
                     {u"play \"D:\\x.mid\"", u"play \"D:\\x.mid\""},
                     {u"play \"D:\\x.mid\"", u"close \"D:\\x.mid\"", u"play \"D:\\x.mid\""}},
        // A close of what was never played is sent as it is, and names no full path.
        SequenceCase{"CloseOfWhatWasNeverPlayed",
                     {u"close \"111.mid\"", u"close \"c.mid\""},
                     {u"close \"111.mid\"", u"close \"c.mid\""}},
        SequenceCase{"OtherTexts",
                     {u"close \"a.mid\"", u"status cdaudio mode", u"play \"\"", u"play \"\""},
                     {u"close \"a.mid\"", u"status cdaudio mode", u"play \"\"", u"play \"\""}},
        SequenceCase{"OtherTextsAsTheyAre",
                     {u"play \"D:\\x.mid\"", u"play \"sub\\111.mid\"", u"status cdaudio mode",
                      u"play \"\"", u"close \"111.mid\"", u"play \"111.mid"},
                     {u"play \"D:\\x.mid\"", u"play \"sub\\111.mid\"", u"status cdaudio mode",
                      u"play \"\"", u"close \"111.mid\"", u"play \"111.mid"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) {
        return std::string(info.param.name);
    });

// The device is closed by the name it was played by, and the play that
// follows looks for the file again.
TEST(MciCommands, ASoundMovedBetweenLossesIsClosedByItsOldName) {
    Disk disk({kFolder + u"lose3.mp3"});
    disk.sentFor({u"play \"lose3.mp3\""});
    disk.files.insert(u"lose3.mp3");
    EXPECT_EQ(disk.sentFor({u"play \"lose3.mp3\""}),
              (std::vector<std::u16string>{u"close \"" + kFolder + u"lose3.mp3\"",
                                           u"play \"lose3.mp3\""}));
}

TEST(MciCommands, AFileMovedBetweenGamesIsLookedForAgain) {
    Disk disk({kFolder + u"111.mid"});
    disk.sentFor({u"play \"111.mid\"", u"close \"111.mid\""});
    disk.files.insert(u"111.mid");
    EXPECT_EQ(disk.sentFor({u"play \"111.mid\""}),
              (std::vector<std::u16string>{u"play \"111.mid\""}));
}

TEST(MciCommands, WithoutAProgramFolderOnlyTheCurrentFolderCounts) {
    Disk disk({u"\\111.mid"}, u"");
    EXPECT_EQ(disk.sentFor({u"play \"111.mid\""}),
              (std::vector<std::u16string>{u"play \"111.mid\""}));
}

// A silent game on Windows says why, once a name: a new game plays the same
// files again. The texts sent stay as they were.
TEST(MciCommands, AMissingOrRefusedSoundIsWarnedAboutOncePerName) {
    RecordingLog trace;
    Disk disk({kFolder + u"222.mid", u"lose3.mp3"});
    disk.mci.refused = {
        {u"play \"lose3.mp3\"", "The driver cannot recognize the specified command parameter."},
        {u"play \"111.mid\"", "The specified file cannot be found."},
        {u"close \"111.mid\"", "The specified device is not open."},
        {u"close \"lose3.mp3\"", "The specified device is not open."}};
    CueSender sound(disk);
    for (int game = 0; game < 3; ++game) {
        sendIntroCue(sound);
        sendLossCue(sound);
        sendWinCue(sound);
        sendClosingCue(sound);
    }
    EXPECT_EQ(trace.warnings(),
              (std::vector<std::string>{
                  "pilora.sound: 111.mid is in neither the current folder nor the program's "
                  "folder (C:\\マイ ゲーム\\ピローラ\\); the game goes on without it",
                  "pilora.sound: lose3.mp3 cannot be played (The driver cannot recognize the "
                  "specified command parameter.); the game goes on without it"}));
    EXPECT_EQ(std::count(disk.mci.sent.begin(), disk.mci.sent.end(), u"play \"111.mid\""), 3);
    EXPECT_EQ(std::count(disk.mci.sent.begin(), disk.mci.sent.end(), u"play \"lose3.mp3\""), 3);
}

// The trace tells each text sent and the interface's answer.
TEST(MciCommands, TheTraceTellsWhatTheInterfaceWasSentAndAnswered) {
    RecordingLog trace(true);
    Disk disk({kFolder + u"111.mid"});
    disk.mci.refused = {{u"close \"222.mid\"", "The specified device is not open."}};
    CueSender sound(disk);
    sendIntroCue(sound);
    sendWinCue(sound);
    const std::string intro = utf16ToUtf8(kFolder) + "111.mid";
    const std::vector<std::string> lines = trace.debugLines();
    for (const std::string& line :
         {"pilora.sound: 111.mid: found in the program's folder, " + intro,
          "pilora.sound: sent play \"" + intro + "\": done",
          "pilora.sound: sent close \"" + intro + "\": done"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// What is still open when the program ends is closed, by the name it was played by.
TEST(MciCommands, WhatIsStillOpenIsClosedWhenTheSoundGoes) {
    Disk disk({kFolder + u"lose3.mp3"});
    CueSender sound(disk);
    sendLossCue(sound);
    disk.commands.reset();
    EXPECT_EQ(disk.mci.sent, (std::vector<std::u16string>{u"close \"111.mid\"",
                                                          u"play \"" + kFolder + u"lose3.mp3\"",
                                                          u"close \"" + kFolder + u"lose3.mp3\""}));
}

}  // namespace
}  // namespace pilora::testing

// Which name of a sound file the media control interface is sent: the bare
// name it finds in the current folder, or the full path in the program's folder.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/sound_cues.h"
#include "win32_services/mci_paths.h"
#include "win32_services/utf16.h"

namespace pilora::testing {
namespace {

const std::u16string kFolder = u"C:\\マイ ゲーム\\ピローラ\\";

// The files that exist: bare names in the current folder, full paths elsewhere.
struct Disk {
    std::set<std::u16string> files;
    MciCommandPaths paths(std::u16string folder = kFolder) {
        return MciCommandPaths(std::move(folder),
                               [this](const std::u16string& p) { return files.count(p) > 0; });
    }
};

struct PlayCase {
    const char* name;
    bool here;
    bool there;
    const char16_t* sent;
};

class PlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayTest, NamesTheFileAsTheInterfaceFindsIt) {
    Disk disk;
    if (GetParam().here) disk.files.insert(u"111.mid");
    if (GetParam().there) disk.files.insert(kFolder + u"111.mid");
    MciCommandPaths paths = disk.paths();
    EXPECT_EQ(paths.rewrite(u"play \"111.mid\""), GetParam().sent);
    // Closed by the same name it was played by.
    const std::u16string closed = u"close" + std::u16string(GetParam().sent).substr(4);
    EXPECT_EQ(paths.rewrite(u"close \"111.mid\""), closed);
}

INSTANTIATE_TEST_SUITE_P(
    WhereTheFileIs, PlayTest,
    ::testing::Values(PlayCase{"CurrentFolder", true, false, u"play \"111.mid\""},
                      PlayCase{"Both", true, true, u"play \"111.mid\""},
                      PlayCase{"Neither", false, false, u"play \"111.mid\""},
                      PlayCase{"ProgramFolderOnly", false, true,
                               u"play \"C:\\マイ ゲーム\\ピローラ\\111.mid\""}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

// What the interface is sent for the game's cues, in order.
struct Recorder : SoundService {
    explicit Recorder(MciCommandPaths& p) : paths(p) {}
    MciCommandPaths& paths;
    std::vector<std::u16string> sent;
    void send(const std::string& c) override {
        for (std::u16string& each : paths.commandsFor(utf8ToUtf16(c))) sent.push_back(each);
    }
};

TEST(MciCommandPaths, TheGameCuesNameEachFileByWhereItWasPlayedFrom) {
    Disk disk;
    disk.files = {kFolder + u"111.mid", kFolder + u"222.mid", u"lose3.mp3"};
    MciCommandPaths paths = disk.paths();
    Recorder sound(paths);
    sendIntroCue(sound);
    sendWinCue(sound);
    sendClosingCue(sound);
    sendIntroCue(sound);
    sendLossCue(sound);
    const std::u16string intro = kFolder + u"111.mid";
    const std::u16string win = kFolder + u"222.mid";
    EXPECT_EQ(sound.sent,
              (std::vector<std::u16string>{u"play \"" + intro + u"\"", u"close \"" + intro + u"\"",
                                           u"play \"" + win + u"\"", u"close \"111.mid\"",
                                           u"close \"" + win + u"\"", u"play \"" + intro + u"\"",
                                           u"close \"" + intro + u"\"", u"play \"lose3.mp3\""}));
}

// The game never closes the loss sound, and a device left open at the end of
// its sound would play the next time from there: nothing. Every loss after
// the first, whether after Reset or by a click on the landed tile, closes it
// first, by the name it was played by.
TEST(MciCommandPaths, EveryLossStartsTheLossSoundAfresh) {
    for (const bool inProgramFolder : {false, true}) {
        SCOPED_TRACE(inProgramFolder ? "program folder" : "current folder");
        Disk disk;
        disk.files = {u"111.mid", inProgramFolder ? kFolder + u"lose3.mp3" : u"lose3.mp3"};
        MciCommandPaths paths = disk.paths();
        Recorder sound(paths);
        const std::u16string loss = inProgramFolder ? kFolder + u"lose3.mp3" : u"lose3.mp3";
        sendIntroCue(sound);
        sendLossCue(sound);
        sendLossCue(sound);     // the landed tile clicked: the loss steps run again
        sendClosingCue(sound);  // Reset
        sendIntroCue(sound);
        sendLossCue(sound);
        EXPECT_EQ(
            sound.sent,
            (std::vector<std::u16string>{
                u"play \"111.mid\"", u"close \"111.mid\"", u"play \"" + loss + u"\"",
                u"close \"111.mid\"", u"close \"" + loss + u"\"", u"play \"" + loss + u"\"",
                u"close \"111.mid\"", u"close \"222.mid\"", u"play \"111.mid\"",
                u"close \"111.mid\"", u"close \"" + loss + u"\"", u"play \"" + loss + u"\""}));
    }
}

struct RestartCase {
    const char* name;
    std::vector<std::u16string> texts;  // sent by the game, in order
    std::vector<std::u16string> sent;   // what the interface gets
};

class RestartTest : public ::testing::TestWithParam<RestartCase> {};

TEST_P(RestartTest, OnlyAPlayOfADeviceStillOpenClosesItFirst) {
    Disk disk;
    disk.files = {u"a.mid", u"b.mid", kFolder + u"c.mid"};
    MciCommandPaths paths = disk.paths();
    std::vector<std::u16string> sent;
    for (const std::u16string& text : GetParam().texts)
        for (std::u16string& each : paths.commandsFor(text)) sent.push_back(each);
    EXPECT_EQ(sent, GetParam().sent);
}

const std::u16string kC = u"\"" + kFolder + u"c.mid\"";

INSTANTIATE_TEST_SUITE_P(
    Sequences, RestartTest,
    ::testing::Values(
        RestartCase{"FirstPlay", {u"play \"a.mid\""}, {u"play \"a.mid\""}},
        RestartCase{"ClosedBetween",
                    {u"play \"a.mid\"", u"close \"a.mid\"", u"play \"a.mid\""},
                    {u"play \"a.mid\"", u"close \"a.mid\"", u"play \"a.mid\""}},
        RestartCase{"OtherDevicesStayOpen",
                    {u"play \"a.mid\"", u"play \"b.mid\"", u"play \"b.mid\""},
                    {u"play \"a.mid\"", u"play \"b.mid\"", u"close \"b.mid\"", u"play \"b.mid\""}},
        RestartCase{"ThreeTimes",
                    {u"play \"a.mid\"", u"play \"a.mid\"", u"play \"a.mid\""},
                    {u"play \"a.mid\"", u"close \"a.mid\"", u"play \"a.mid\"", u"close \"a.mid\"",
                     u"play \"a.mid\""}},
        RestartCase{"ByItsFullPath",
                    {u"play \"c.mid\"", u"play \"c.mid\""},
                    {u"play " + kC, u"close " + kC, u"play " + kC}},
        RestartCase{"NamedWithAFolder",
                    {u"play \"D:\\x.mid\"", u"play \"D:\\x.mid\""},
                    {u"play \"D:\\x.mid\"", u"close \"D:\\x.mid\"", u"play \"D:\\x.mid\""}},
        RestartCase{"OtherTexts",
                    {u"close \"a.mid\"", u"status cdaudio mode", u"play \"\"", u"play \"\""},
                    {u"close \"a.mid\"", u"status cdaudio mode", u"play \"\"", u"play \"\""}}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

// The device is closed by the name it was played by, and the play that
// follows looks for the file again.
TEST(MciCommandPaths, ASoundMovedBetweenLossesIsClosedByItsOldName) {
    Disk disk;
    disk.files = {kFolder + u"lose3.mp3"};
    MciCommandPaths paths = disk.paths();
    paths.commandsFor(u"play \"lose3.mp3\"");
    disk.files.insert(u"lose3.mp3");
    EXPECT_EQ(paths.commandsFor(u"play \"lose3.mp3\""),
              (std::vector<std::u16string>{u"close \"" + kFolder + u"lose3.mp3\"",
                                           u"play \"lose3.mp3\""}));
}

TEST(MciCommandPaths, AFileMovedBetweenGamesIsLookedForAgain) {
    Disk disk;
    disk.files = {kFolder + u"111.mid"};
    MciCommandPaths paths = disk.paths();
    paths.rewrite(u"play \"111.mid\"");
    paths.rewrite(u"close \"111.mid\"");
    disk.files.insert(u"111.mid");
    EXPECT_EQ(paths.rewrite(u"play \"111.mid\""), u"play \"111.mid\"");
}

TEST(MciCommandPaths, LeavesOtherTextsAlone) {
    Disk disk;
    disk.files = {kFolder + u"111.mid", kFolder + u"D:\\x.mid"};
    MciCommandPaths paths = disk.paths();
    for (const std::u16string text :
         {u"play \"D:\\x.mid\"", u"play \"sub\\111.mid\"", u"status cdaudio mode", u"play \"\"",
          u"close \"111.mid\"", u"play \"111.mid"})
        EXPECT_EQ(paths.rewrite(text), text);
}

TEST(MciCommandPaths, WithoutAProgramFolderOnlyTheCurrentFolderCounts) {
    Disk disk;
    disk.files = {u"\\111.mid"};
    MciCommandPaths paths = disk.paths(u"");
    EXPECT_EQ(paths.rewrite(u"play \"111.mid\""), u"play \"111.mid\"");
}

}  // namespace
}  // namespace pilora::testing

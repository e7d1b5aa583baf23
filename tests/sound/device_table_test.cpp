/*
 * Feeds sound commands as text through the parser into a DeviceTable and checks what reaches a
 * fake backend, which writes each call to a shared log. The parameterized cases compare the whole
 * log and the devices left open, and the cue tests send the game's own cues or end the table's
 * life. The last group sets up two real folders and checks which path the lookup picks and that
 * the table hands this path to the backend. In each test the log and backend are declared before
 * the table, because the table still stops open devices through them when it is destroyed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "fake_backend.h"
#include "game/sound_cues.h"
#include "sound/device_table.h"

namespace pilora {
namespace {

using testing::BackendLog;
using testing::FakeBackend;
namespace fs = std::filesystem;

// Text that does not parse is skipped silently, so a misspelt command in a test shows only as
// events that are missing from the log.
void runAll(DeviceTable& table, const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        if (auto command = parseSoundCommand(text)) table.run(*command);
    }
}

struct TableCase {
    const char* name;
    std::vector<std::string> commands;
    std::vector<std::string> events;
    std::vector<std::string> open;  // devices open at the end
    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

class DeviceTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(DeviceTableTest, OpensStartsAndClosesDevices) {
    const auto& c = GetParam();
    BackendLog log;
    // The backend refuses "bad.mid" and logs "refuse" where a playable file would give "open" and
    // "start".
    FakeBackend backend(log, {"bad.mid"});
    // With both lookup folders empty the names reach the backend unchanged, which is why the
    // expected events hold bare file names.
    DeviceTable table(&backend, {});
    runAll(table, c.commands);
    EXPECT_EQ(log.events, c.events);
    // Only these four names are checked, so a case that uses another file must add it here or its
    // open state goes untested.
    for (const char* device : {"111.mid", "222.mid", "lose3.mp3", "bad.mid"}) {
        const bool expectOpen = std::find(c.open.begin(), c.open.end(), device) != c.open.end();
        EXPECT_EQ(table.isOpen(device), expectOpen) << device;
    }
}

// A play logs "open" only when the device is not open yet, so playing "lose3.mp3" twice gives
// open, start, start. A refused file never becomes a device: the close between the two plays of
// "bad.mid" logs nothing, and the second play asks the backend again. The malformed texts lack
// quotes, use another verb, name no file, carry an extra word or miss the closing quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceTableTest,
    ::testing::Values(
        TableCase{"Play", {R"(play "111.mid")"}, {"open 111.mid", "start 111.mid"}, {"111.mid"}},
        TableCase{"PlayThenClose",
                  {R"(play "111.mid")", R"(close "111.mid")"},
                  {"open 111.mid", "start 111.mid", "stop 111.mid"},
                  {}},
        TableCase{"PlayAgainWhileOpenRestartsWithoutReopening",
                  {R"(play "lose3.mp3")", R"(play "lose3.mp3")"},
                  {"open lose3.mp3", "start lose3.mp3", "start lose3.mp3"},
                  {"lose3.mp3"}},
        TableCase{
            "PlayAfterCloseOpensAnew",
            {R"(play "111.mid")", R"(close "111.mid")", R"(play "111.mid")"},
            {"open 111.mid", "start 111.mid", "stop 111.mid", "open 111.mid", "start 111.mid"},
            {"111.mid"}},
        TableCase{"CloseOfWhatIsNotOpenDoesNothing",
                  {R"(close "111.mid")", R"(play "222.mid")", R"(close "111.mid")"},
                  {"open 222.mid", "start 222.mid"},
                  {"222.mid"}},
        TableCase{
            "TwoDevicesAtOnceCloseOneOnly",
            {R"(play "222.mid")", R"(play "lose3.mp3")", R"(close "222.mid")"},
            {"open 222.mid", "start 222.mid", "open lose3.mp3", "start lose3.mp3", "stop 222.mid"},
            {"lose3.mp3"}},
        TableCase{"UnplayableFileLeavesNothingOpenAndIsTriedAgain",
                  {R"(play "bad.mid")", R"(close "bad.mid")", R"(play "bad.mid")"},
                  {"refuse bad.mid", "refuse bad.mid"},
                  {}},
        TableCase{"MalformedCommandsAreIgnored",
                  {"play 111.mid", R"(stop "111.mid")", R"(play "")", R"(play "111.mid" wait)",
                   R"(close "111.mid)"},
                  {},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceTableCues, WinThenClosingLeavesNothingOpen) {
    BackendLog log;
    FakeBackend backend(log);
    DeviceTable table(&backend, {});
    // Stands in for the game's sound service and passes each cue's text straight to the table, so
    // the log shows the effect of the real command strings.
    struct Recorder : SoundService {
        DeviceTable& t;
        explicit Recorder(DeviceTable& table) : t(table) {}
        void send(const std::string& text) override { runAll(t, {text}); }
    } sound(table);
    sendIntroCue(sound);
    sendWinCue(sound);
    sendClosingCue(sound);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"open 111.mid", "start 111.mid", "stop 111.mid",
                                        "open 222.mid", "start 222.mid", "stop 222.mid"}));
    // A new game after Reset starts the intro from its beginning.
    sendLossCue(sound);
    sendIntroCue(sound);
    EXPECT_EQ(log.events.back(), "start 111.mid");
    // The intro cue does not close the loss sound, so both devices are open at this point.
    EXPECT_TRUE(table.isOpen(kLossSound));
}

TEST(DeviceTableCues, DestroyingTheTableStopsWhatIsOpen) {
    BackendLog log;
    FakeBackend backend(log);
    {
        // The inner block ends the table's life before the log is read; clearing the log first
        // leaves only what the destructor does.
        DeviceTable table(&backend, {});
        runAll(table, {R"(play "111.mid")", R"(play "lose3.mp3")"});
        log.events.clear();
    }
    // Sorted because the order in which the table stops its devices is not part of what is tested.
    std::sort(log.events.begin(), log.events.end());
    EXPECT_EQ(log.events, (std::vector<std::string>{"stop 111.mid", "stop lose3.mp3"}));
}

// With a null backend a play must neither crash nor mark its device as open.
TEST(DeviceTableCues, WithoutBackendEverythingIsIgnored) {
    DeviceTable table(nullptr, {});
    runAll(table, {R"(play "111.mid")", R"(close "111.mid")", R"(play "lose3.mp3")"});
    EXPECT_FALSE(table.isOpen("111.mid"));
    EXPECT_FALSE(table.isOpen("lose3.mp3"));
}

// Two folders, each with some of the sound files.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() writes the final name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/pilora-lookup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        cwd_ = root_ / "cwd";
        program_ = root_ / "program";
        fs::create_directories(cwd_);
        fs::create_directories(program_);
        // "111.mid" is in both folders and shows which one wins; "222.mid" is only in the program
        // folder and shows the fallback.
        touch(cwd_ / "111.mid");
        touch(program_ / "111.mid");
        touch(program_ / "222.mid");
        fs::create_directories(cwd_ / "lose3.mp3");  // a folder is not a sound file
        touch(program_ / "lose3.mp3");
    }
    void TearDown() override { fs::remove_all(root_); }
    // The content does not matter, only that a regular file exists; the temporary stream closes it
    // at the end of the statement.
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path root_, cwd_, program_;
};

TEST_F(LookupTest, CurrentDirectoryFirstThenProgramFolder) {
    const SoundFileLookup lookup{cwd_, program_};
    EXPECT_EQ(lookup.find("111.mid"), cwd_ / "111.mid");
    EXPECT_EQ(lookup.find("222.mid"), program_ / "222.mid");
    EXPECT_EQ(lookup.find("lose3.mp3"), program_ / "lose3.mp3");
    EXPECT_EQ(lookup.find("gone.mid"), cwd_ / "gone.mid");  // fails where the game looks first
    // A name with a directory part, absolute or relative, comes back unchanged and is joined to
    // neither folder.
    EXPECT_EQ(lookup.find("/abs/111.mid"), fs::path("/abs/111.mid"));
    EXPECT_EQ(lookup.find("sub/222.mid"), fs::path("sub/222.mid"));
}

// "222.mid" lies only in the program folder, so without that folder the answer is the path in the
// current directory, where no such file exists.
TEST_F(LookupTest, WithoutProgramFolderOnlyTheCurrentDirectory) {
    EXPECT_EQ((SoundFileLookup{cwd_, {}}.find("222.mid")), cwd_ / "222.mid");
}

TEST_F(LookupTest, EmptyCurrentDirectoryMeansTheProcesssOwn) {
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process. Both lookups run while it is changed,
    // and it is put back before the checks, so later tests and the removal of the folders do not
    // run from inside it.
    fs::current_path(cwd_);
    const SoundFileLookup lookup{{}, program_};
    const fs::path intro = lookup.find("111.mid");
    const fs::path win = lookup.find("222.mid");
    fs::current_path(before);
    // The result stays relative, with no folder put in front, and so holds only while the process
    // remains in that directory.
    EXPECT_EQ(intro, fs::path("111.mid"));
    EXPECT_EQ(win, program_ / "222.mid");
}

TEST_F(LookupTest, TableOpensTheFileFoundByTheLookup) {
    BackendLog log;
    FakeBackend backend(log);
    DeviceTable table(&backend, {cwd_, program_});
    runAll(table, {R"(play "222.mid")", R"(close "222.mid")", R"(play "111.mid")"});
    EXPECT_EQ(log.events, (std::vector<std::string>{"open " + (program_ / "222.mid").string(),
                                                    "start " + (program_ / "222.mid").string(),
                                                    "stop " + (program_ / "222.mid").string(),
                                                    "open " + (cwd_ / "111.mid").string(),
                                                    "start " + (cwd_ / "111.mid").string()}));
    EXPECT_TRUE(table.isOpen("111.mid"));  // the device keeps the name from the command
}

}  // namespace
}  // namespace pilora

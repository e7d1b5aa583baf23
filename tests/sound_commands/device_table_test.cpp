/*
 * Runs command texts through a DeviceTable on a fake backend and compares the log of opens, starts
 * and stops with what is expected. The fake devices write to the log when started and when
 * destroyed, so the log also shows how long the table keeps each one. Further tests cover the
 * game's cues, restarting, a missing backend, the notice after a close and the warnings. A log and
 * backend are declared before their table, so they outlive the devices it holds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_backend.h"
#include "game/sound_cues.h"
#include "sound_commands/device_table.h"
#include "tests/support/recording_log.h"

namespace pilora {
namespace {

using testing::BackendLog;
using testing::FakeBackend;

// Text that does not parse never reaches the table, which is why the malformed commands are
// expected to leave no events at all.
void runAll(DeviceTable& table, const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        if (auto command = parseSoundCommand(text)) table.run(*command);
    }
}

struct TableCase {
    const char* name;
    std::vector<std::string> commands;
    // The complete log in order; an extra event fails the case just as a missing one does.
    std::vector<std::string> events;
    std::vector<std::string> open;  // devices open at the end
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

class DeviceTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(DeviceTableTest, OpensStartsAndClosesDevices) {
    const auto& c = GetParam();
    BackendLog log;
    // Only "bad.mid" is refused: the backend logs "refuse" and returns no device. Close notices
    // are not recorded here, so the rows list device events alone.
    FakeBackend backend(log, {"bad.mid"});
    DeviceTable table(&backend);
    runAll(table, c.commands);
    // Compared while the table is still alive, so the stops caused by its destruction do not
    // appear in the rows.
    EXPECT_EQ(log.events, c.events);
    // All four names are asked about in every case, so a device left open by mistake shows up even
    // where the row does not mention it.
    for (const char* device : {"111.mid", "222.mid", "lose3.mp3", "bad.mid"}) {
        const bool expectOpen = std::find(c.open.begin(), c.open.end(), device) != c.open.end();
        EXPECT_EQ(table.isOpen(device), expectOpen) << device;
    }
}

// A second play of an open device gives only another "start", while a play after a close opens it
// anew. A refused file leaves nothing to stop, so the close between two tries of "bad.mid" logs
// nothing.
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
    DeviceTable table(&backend);
    // Hands each cue's text to the table at once, in the calling thread, so the log is complete
    // when the cue function returns.
    struct Recorder : SoundService {
        DeviceTable& t;
        explicit Recorder(DeviceTable& table) : t(table) {}
        void send(const std::string& text) override { runAll(t, {text}); }
    } sound(table);
    sendIntroCue(sound);
    sendWinCue(sound);
    sendClosingCue(sound);
    // The intro is stopped before the win music opens, and each device started has exactly one
    // stop.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"open 111.mid", "start 111.mid", "stop 111.mid",
                                        "open 222.mid", "start 222.mid", "stop 222.mid"}));
    // A new game after Reset starts the intro from its beginning.
    sendLossCue(sound);
    // The intro cue leaves the loss sound alone, so both are open at the end.
    sendIntroCue(sound);
    EXPECT_EQ(log.events.back(), "start 111.mid");
    EXPECT_TRUE(table.isOpen(kLossSound));
}

TEST(DeviceTableCues, DestroyingTheTableStopsWhatIsOpen) {
    BackendLog log;
    FakeBackend backend(log);
    {
        // The inner scope ends the table's life while the log is still there to be written to and
        // read.
        DeviceTable table(&backend);
        runAll(table, {R"(play "111.mid")", R"(play "lose3.mp3")"});
        // Drops the opens and starts, so that only what the destruction causes is left to compare.
        log.events.clear();
    }
    // Sorted because the test does not fix the order in which the table lets its devices go.
    std::sort(log.events.begin(), log.events.end());
    EXPECT_EQ(log.events, (std::vector<std::string>{"stop 111.mid", "stop lose3.mp3"}));
}

TEST(DeviceTableCues, WithoutBackendEverythingIsIgnored) {
    // A table without a backend must accept plays and closes and keep nothing open.
    DeviceTable table(nullptr);
    runAll(table, {R"(play "111.mid")", R"(close "111.mid")", R"(play "lose3.mp3")"});
    EXPECT_FALSE(table.isOpen("111.mid"));
    EXPECT_FALSE(table.isOpen("lose3.mp3"));
}

struct RestartCase {
    const char* name;
    // What the backend answers to restartsInPlace. When true, a second play is one more "start" on
    // the same device; when false, the device has to be closed and opened again.
    bool inPlace;
    std::vector<std::string> events;
};

class RestartTest : public ::testing::TestWithParam<RestartCase> {};

// The second loss of a run plays the loss sound while it is still open.
TEST_P(RestartTest, APlayOfADeviceStillOpenStartsItAfresh) {
    BackendLog log;
    FakeBackend backend(log, {}, GetParam().inPlace);
    // Makes the close notice visible, so the log can show it coming between the old device's stop
    // and the new one's open.
    backend.recordClosed = true;
    DeviceTable table(&backend);
    runAll(table, {R"(play "lose3.mp3")", R"(play "lose3.mp3")"});
    EXPECT_EQ(log.events, GetParam().events);
    EXPECT_TRUE(table.isOpen("lose3.mp3"));
}

// Reopening must follow the order stop, closed, open: the old device is gone and the backend told
// before a new one is asked for.
INSTANTIATE_TEST_SUITE_P(
    Backends, RestartTest,
    ::testing::Values(
        RestartCase{"InPlace", true, {"open lose3.mp3", "start lose3.mp3", "start lose3.mp3"}},
        RestartCase{"ByReopening",
                    false,
                    {"open lose3.mp3", "start lose3.mp3", "stop lose3.mp3", "closed",
                     "open lose3.mp3", "start lose3.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The backend hears of every close of a device, and only of those.
TEST(DeviceTableCues, TheBackendIsToldAfterEachClose) {
    BackendLog log;
    FakeBackend backend(log);
    backend.recordClosed = true;
    DeviceTable table(&backend);
    // Of the three closes only the middle one finds an open device, so a single "closed" is
    // expected. It follows "stop", which means the device is already destroyed when the backend
    // hears of it.
    runAll(table,
           {R"(close "111.mid")", R"(play "111.mid")", R"(close "111.mid")", R"(close "111.mid")"});
    EXPECT_EQ(log.events, (std::vector<std::string>{"open 111.mid", "start 111.mid", "stop 111.mid",
                                                    "closed"}));
}

// A new game plays the same files again: one warning a name is enough.
TEST(DeviceTableCues, AnUnplayableSoundIsWarnedAboutOncePerName) {
    testing::RecordingLog trace;
    BackendLog log;
    FakeBackend backend(log, {"bad.mid", "lose3.mp3"});
    DeviceTable table(&backend);
    // Each refused file is tried three times, yet one warning for each is expected, in the order
    // of the first failures. The close of "bad.mid" in between must not make the table forget that
    // it has warned.
    for (int game = 0; game < 3; ++game)
        runAll(table, {R"(play "bad.mid")", R"(close "bad.mid")", R"(play "lose3.mp3")",
                       R"(play "111.mid")", R"(close "111.mid")"});
    EXPECT_EQ(trace.warnings(),
              (std::vector<std::string>{
                  "pilora.sound: bad.mid cannot be played; the game goes on without it",
                  "pilora.sound: lose3.mp3 cannot be played; the game goes on without it"}));
}

}  // namespace
}  // namespace pilora

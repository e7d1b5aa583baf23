// The real player, each case in a sound_probe process of its own with SDL's disk audio driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <random>
#include <sstream>

#include "disk_audio.h"
#include "midi_fixture.h"
#include "probe_process.h"
#include "sound/midi_synth.h"

namespace pilora::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBufferSlack = 4 * 1024;  // frames mixed before a command, written after it
const fs::path kLossSoundAsset = fs::path(PILORA_SOURCE_DIR) / "assets/sounds/lose3.mp3";

// The lines a process printed on stderr, less the disk driver's own notice that it is in use.
std::vector<std::string> complaints(const std::string& errorOutput) {
    std::istringstream lines(errorOutput);
    std::vector<std::string> kept;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("SDL disk i/o audio driver") != std::string::npos ||
            line.find("Writing to file [") != std::string::npos) {
            continue;
        }
        kept.push_back(line);
    }
    return kept;
}

const std::string kUnplayable = " cannot be played; the game goes on without it";

class SdlPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pilora-sound-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        output_ = dir_ / "out.raw";
        // A few times faster than real time: sounds pass quickly, order stays the same.
        setup_.workDir = dir_;
        setup_.env = {{"SDL_AUDIODRIVER", "disk"},
                      {"SDL_DISKAUDIOFILE", output_.string()},
                      {"SDL_DISKAUDIODELAY", "5"},
                      {"SDL_SOUNDFONTS", std::nullopt}};
    }
    void TearDown() override {
        probe_.reset();
        fs::remove_all(dir_);
    }

    ProbeProcess& start() {
        probe_ = std::make_unique<ProbeProcess>(setup_);
        EXPECT_TRUE(probe_->started());
        return *probe_;
    }
    // Waits until the player has carried out everything sent; the output's length then.
    std::size_t sync() {
        EXPECT_EQ(probe_->ask("sync", 10s), "idle");
        return audio().frames();
    }
    DiskAudio audio() const { return DiskAudio(output_); }
    // The probe ends promptly, by itself. It printed the player's own warnings,
    // each once, as lines that begin as given, and nothing from the audio libraries.
    void expectCleanEnd(const std::vector<std::string>& warnings = {}) {
        EXPECT_EQ(probe_->finish(3s), 0);
        const std::vector<std::string> printed = complaints(probe_->errorOutput());
        ASSERT_EQ(printed.size(), warnings.size()) << probe_->errorOutput();
        for (std::size_t i = 0; i < printed.size(); ++i)
            EXPECT_EQ(printed[i].rfind("pilora.sound: " + warnings[i], 0), 0u) << printed[i];
    }
    // All quiet from the start until at least `seconds` of output have been written.
    void expectSilenceFor(double seconds) {
        const auto length = static_cast<std::size_t>(seconds * kFramesPerSecond);
        const auto written = pollFor(5s, [&]() -> std::optional<std::size_t> {
            const auto n = audio().frames();
            return n >= length ? std::optional(n) : std::nullopt;
        });
        ASSERT_TRUE(written) << "no audio output";
        EXPECT_EQ(audio().firstLoud(0), std::nullopt);
    }

    fs::path dir_, output_;
    ProbeSetup setup_;
    std::unique_ptr<ProbeProcess> probe_;
};

// As in the game: the player is made and the intro sent at once, so the time includes
// opening the audio device and loading the soundfont (but not starting the process).
// The time is recorded; how soon it must sound is the benchmarks' business, so a
// busy machine does not fail this.
TEST_F(SdlPlayerTest, IntroCueSounds) {
    writeFile(dir_ / "111.mid", organNoteMidi(30));
    auto& probe = start();
    ASSERT_EQ(probe.ask("ping", 10s), "pong");
    const auto sent = Clock::now();
    probe.send(R"(play "111.mid")");
    const auto loud = pollFor(10s, [&] { return audio().firstLoud(0); });
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    ASSERT_TRUE(loud) << "still silent after " << elapsed.count() << " ms";
    RecordProperty("play_to_sound_ms", static_cast<int>(elapsed.count()));
    expectCleanEnd();
}

TEST_F(SdlPlayerTest, MusicPlaysOnceWithoutRepeat) {
    writeFile(dir_ / "111.mid", organNoteMidi(0.3));
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    const auto loud = pollFor(3s, [&] { return audio().firstLoud(0); });
    ASSERT_TRUE(loud);
    // A repeat would sound again within a second of the note's end.
    const auto quiet = pollFor(5s, [&] { return audio().quietRun(*loud, 2 * kFramesPerSecond); });
    ASSERT_TRUE(quiet);
    EXPECT_EQ(audio().firstLoud(*quiet), std::nullopt);
    expectCleanEnd();
}

TEST_F(SdlPlayerTest, CloseStopsTheMusicAtOnce) {
    writeFile(dir_ / "111.mid", organNoteMidi(30));
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    ASSERT_TRUE(pollFor(3s, [&] { return audio().firstLoud(0); }));
    probe.send(R"(close "111.mid")");
    const std::size_t closed = sync();
    const auto quietFrom = closed + kBufferSlack;
    ASSERT_TRUE(pollFor(5s, [&]() -> std::optional<bool> {
        return audio().frames() > quietFrom + kFramesPerSecond / 2 ? std::optional(true)
                                                                   : std::nullopt;
    }));
    EXPECT_EQ(audio().firstLoud(quietFrom), std::nullopt);
    // A close of what is no longer open is harmless.
    probe.send(R"(close "111.mid")");
    sync();
    expectCleanEnd();
}

TEST_F(SdlPlayerTest, MusicFoundInTheProgramFolderWhenNotInTheCurrentOne) {
    fs::create_directories(dir_ / "program");
    writeFile(dir_ / "program" / "111.mid", organNoteMidi(30));
    setup_.programDir = (dir_ / "program").string();
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    EXPECT_TRUE(pollFor(3s, [&] { return audio().firstLoud(0); }));
    expectCleanEnd();
}

TEST_F(SdlPlayerTest, ClosingOneMusicLeavesTheNewerOnePlaying) {
    writeFile(dir_ / "111.mid", organNoteMidi(30));
    writeFile(dir_ / "222.mid", organNoteMidi(30));
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    probe.send(R"(play "222.mid")");
    probe.send(R"(close "111.mid")");
    const std::size_t closed = sync();
    EXPECT_TRUE(pollFor(3s, [&] { return audio().firstLoud(closed + kBufferSlack); }));
    expectCleanEnd();
}

// The win cue: the intro closes and the win music takes the one music stream; the closing
// cue then silences it.
TEST_F(SdlPlayerTest, WinCueHandsTheMusicToTheWinMusic) {
    writeFile(dir_ / "111.mid", organNoteMidi(30));
    writeFile(dir_ / "222.mid", organNoteMidi(30));
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    ASSERT_TRUE(pollFor(3s, [&] { return audio().firstLoud(0); }));
    probe.send(R"(close "111.mid")");
    probe.send(R"(play "222.mid")");
    const std::size_t won = sync() + kBufferSlack;
    ASSERT_TRUE(pollFor(3s, [&] { return audio().firstLoud(won); }));
    probe.send(R"(close "111.mid")");
    probe.send(R"(close "222.mid")");
    const std::size_t closed = sync() + kBufferSlack;
    ASSERT_TRUE(pollFor(5s, [&]() -> std::optional<bool> {
        return audio().frames() > closed + kFramesPerSecond / 2 ? std::optional(true)
                                                                : std::nullopt;
    }));
    EXPECT_EQ(audio().firstLoud(closed), std::nullopt);
    expectCleanEnd();
}

TEST_F(SdlPlayerTest, PlayAgainStartsTheSongFromItsBeginning) {
    writeFile(dir_ / "111.mid", organNoteMidi(0.5));
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    const auto loud = pollFor(3s, [&] { return audio().firstLoud(0); });
    ASSERT_TRUE(loud);
    // Over, and quiet for a second: then played again, it sounds again.
    ASSERT_TRUE(pollFor(5s, [&] { return audio().quietRun(*loud, kFramesPerSecond); }));
    probe.send(R"(play "111.mid")");
    const std::size_t again = sync() + kBufferSlack;
    EXPECT_TRUE(pollFor(3s, [&] { return audio().firstLoud(again); }));
    expectCleanEnd();
}

// The trace says how the songs are synthesised.
TEST_F(SdlPlayerTest, TraceNamesTheSynthesisersSettings) {
    writeFile(dir_ / "111.mid", organNoteMidi(30));
    setup_.env["QT_LOGGING_RULES"] = "pilora.sound.debug=true";
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    ASSERT_TRUE(pollFor(3s, [&] { return audio().firstLoud(0); }));
    EXPECT_EQ(probe.finish(3s), 0);
    const std::string trace = probe.errorOutput();
    const auto line = trace.find("pilora.sound: 111.mid: synthesised by FluidSynth ");
    ASSERT_NE(line, std::string::npos) << trace;
    const std::string text = trace.substr(line, trace.find('\n', line) - line);
    // Whether the effects are on is the organ preset's business (TimGM6mb's sends to the reverb).
    for (const std::string& part :
         {std::string("44100 Hz, ") + std::to_string(kPolyphony) + " voices, reverb o",
          std::string(", chorus o"), std::string(", gain 1.2")})
        EXPECT_NE(text.find(part), std::string::npos) << part << " not in " << text;
}

class SdlPlayerWithLossSound : public SdlPlayerTest {
protected:
    void SetUp() override {
        if (!fs::exists(kLossSoundAsset)) GTEST_SKIP() << kLossSoundAsset << " not there yet";
        SdlPlayerTest::SetUp();
        fs::copy_file(kLossSoundAsset, dir_ / "lose3.mp3");
        writeFile(dir_ / "111.mid", organNoteMidi(60));
    }
};

TEST_F(SdlPlayerWithLossSound, LossCueStopsTheMusicAndSoundsTheLossSound) {
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    ASSERT_TRUE(pollFor(3s, [&] { return audio().firstLoud(0); }));
    probe.send(R"(close "111.mid")");
    probe.send(R"(play "lose3.mp3")");
    const std::size_t cue = sync() + kBufferSlack;
    const auto loud = pollFor(3s, [&] { return audio().firstLoud(cue); });
    ASSERT_TRUE(loud) << "the loss sound is silent";
    // Once the loss sound is over, nothing sounds: the endless organ note is gone.
    EXPECT_TRUE(pollFor(20s, [&] { return audio().quietRun(*loud, kFramesPerSecond); }));
    expectCleanEnd();
}

TEST_F(SdlPlayerWithLossSound, ClosingTheLossSoundLeavesTheMusicPlaying) {
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    probe.send(R"(play "lose3.mp3")");
    probe.send(R"(play "lose3.mp3")");
    probe.send(R"(close "lose3.mp3")");
    const std::size_t closed = sync();
    const auto from = closed + kBufferSlack;
    ASSERT_TRUE(pollFor(5s, [&]() -> std::optional<bool> {
        return audio().frames() > from + kFramesPerSecond ? std::optional(true) : std::nullopt;
    }));
    EXPECT_EQ(audio().quietRun(from, kFramesPerSecond / 10), std::nullopt);
    expectCleanEnd();
}

// Without FluidSynth the songs are silent, said once; the loss sound still plays.
TEST_F(SdlPlayerWithLossSound, WithoutFluidSynthOnlyTheSongsAreSilent) {
    setup_.fluidSynthLibrary = "libno-such-fluidsynth.so.3";
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    probe.send(R"(play "222.mid")");
    probe.send(R"(close "111.mid")");
    probe.send(R"(play "111.mid")");
    sync();
    expectSilenceFor(0.5);
    probe.send(R"(play "lose3.mp3")");
    const std::size_t cue = sync();
    EXPECT_TRUE(pollFor(3s, [&] { return audio().firstLoud(cue); }));
    expectCleanEnd({"FluidSynth (libno-such-fluidsynth.so.3) cannot be loaded"});
}

// Every way a sound can be unplayable: the player stays silent, alive and quiet on the terminal.
struct Unplayable {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;
    std::optional<std::string> soundFonts;  // SDL_SOUNDFONTS, if set
    std::vector<std::string> warnings;      // what the player says, in order
    friend void PrintTo(const Unplayable& u, std::ostream* os) { *os << u.name; }
};

std::string randomBytes(std::size_t n, const std::string& head = {}) {
    std::mt19937 random(12345);
    std::string bytes = head;
    while (bytes.size() < n) bytes.push_back(static_cast<char>(random() & 0xFF));
    return bytes;
}

class SdlPlayerUnplayable : public SdlPlayerTest,
                            public ::testing::WithParamInterface<Unplayable> {};

TEST_P(SdlPlayerUnplayable, StaysSilentAndAlive) {
    GetParam().prepare(dir_);
    if (GetParam().soundFonts) setup_.env["SDL_SOUNDFONTS"] = *GetParam().soundFonts;
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    probe.send(R"(play "lose3.mp3")");
    probe.send(R"(play "111.mid")");
    sync();
    expectSilenceFor(0.5);
    expectCleanEnd(GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlPlayerUnplayable,
    ::testing::Values(
        Unplayable{"MissingFiles",
                   [](const fs::path&) {},
                   std::nullopt,
                   {"111.mid" + kUnplayable, "lose3.mp3" + kUnplayable}},
        Unplayable{"EmptyFiles",
                   [](const fs::path& d) {
                       writeFile(d / "111.mid", "");
                       writeFile(d / "lose3.mp3", "");
                   },
                   std::nullopt,
                   {"111.mid" + kUnplayable, "lose3.mp3" + kUnplayable}},
        Unplayable{"RandomBytes",
                   [](const fs::path& d) {
                       writeFile(d / "111.mid", randomBytes(20000));
                       writeFile(d / "lose3.mp3", randomBytes(20000));
                   },
                   std::nullopt,
                   {"111.mid" + kUnplayable, "lose3.mp3" + kUnplayable}},
        Unplayable{"MidiMagicThenGarbage",
                   [](const fs::path& d) { writeFile(d / "111.mid", randomBytes(20000, "MThd")); },
                   std::nullopt,
                   {"111.mid" + kUnplayable, "lose3.mp3" + kUnplayable}},
        Unplayable{"MissingSoundFont",
                   [](const fs::path& d) { writeFile(d / "111.mid", organNoteMidi(30)); },
                   std::string("/nonexistent/pilora.sf2"),
                   {"no soundfont of SDL_SOUNDFONTS", "111.mid" + kUnplayable,
                    "lose3.mp3" + kUnplayable}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlPlayerTest, WithoutAudioDeviceEveryCommandIsIgnored) {
    writeFile(dir_ / "111.mid", organNoteMidi(30));
    setup_.env["SDL_AUDIODRIVER"] = "nosuchdriver";
    auto& probe = start();
    for (const char* text : {R"(play "111.mid")", R"(close "111.mid")", R"(play "lose3.mp3")",
                             R"(play "222.mid")", "garbage", R"(close "222.mid")"}) {
        probe.send(text);
    }
    sync();
    EXPECT_FALSE(fs::exists(output_));
    // SDL2_mixer and the codecs and synthesiser it brings are never loaded.
    EXPECT_EQ(probe.ask("loaded libSDL2_mixer", 3s), "no");
    EXPECT_EQ(probe.ask("loaded libSDL2-2.0", 3s), "yes");
    expectCleanEnd({"no audio device"});
}

TEST_F(SdlPlayerTest, QuitsPromptlyWhilePlaying) {
    writeFile(dir_ / "111.mid", organNoteMidi(30));
    writeFile(dir_ / "222.mid", organNoteMidi(30));
    auto& probe = start();
    probe.send(R"(play "111.mid")");
    probe.send(R"(close "111.mid")");
    probe.send(R"(play "222.mid")");
    ASSERT_TRUE(pollFor(3s, [&] { return audio().firstLoud(0); }));
    const auto asked = Clock::now();
    EXPECT_EQ(probe.finish(3s), 0);
    EXPECT_LT(Clock::now() - asked, 1500ms);
}

}  // namespace
}  // namespace pilora::testing

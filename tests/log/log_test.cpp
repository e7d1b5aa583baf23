// The log call: where its lines go, and what a line that is off costs.
#include <gtest/gtest.h>

#include <string>

#include "log/log.h"
#include "tests/support/recording_log.h"

namespace pilora {
namespace {

using testing::RecordingLog;

TEST(Log, TheCategoriesHaveTheNamesPlayersSwitchThemBy) {
    EXPECT_STREQ(logCategoryName(LogCategory::Sound), "pilora.sound");
    EXPECT_STREQ(logCategoryName(LogCategory::Shell), "pilora.shell");
    EXPECT_STREQ(logCategoryName(LogCategory::Art), "pilora.art");
    EXPECT_EQ(logLine(LogCategory::Art, "x: y"), "pilora.art: x: y");
}

// A program that installs nothing prints its warnings as Qt would, and no trace.
TEST(Log, WithoutASinkWarningsGoToStandardErrorAndDebugLinesNowhere) {
    ::testing::internal::CaptureStderr();
    PILORA_DEBUG(LogCategory::Sound, "%s: found in the current folder", "111.mid");
    PILORA_WARNING(LogCategory::Sound, "%s cannot be played; the game goes on without it",
                   "lose3.mp3");
    PILORA_WARNING(LogCategory::Shell, "the desktop has no program to open \"%s\"", "a b.txt");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pilora.sound: lose3.mp3 cannot be played; the game goes on without it\n"
              "pilora.shell: the desktop has no program to open \"a b.txt\"\n");
}

int evaluated = 0;
const char* counted(const char* text) {
    ++evaluated;
    return text;
}

TEST(Log, TheArgumentsOfALineThatIsOffAreNotEvaluated) {
    RecordingLog trace;  // warnings only
    evaluated = 0;
    PILORA_DEBUG(LogCategory::Sound, "%s", counted("dear to make"));
    EXPECT_EQ(evaluated, 0);
    PILORA_WARNING(LogCategory::Sound, "%s", counted("said"));
    EXPECT_EQ(evaluated, 1);
    EXPECT_EQ(trace.warnings(), (std::vector<std::string>{"pilora.sound: said"}));
    EXPECT_TRUE(trace.debugLines().empty());
}

TEST(Log, AnInstalledSinkGetsEachLineWithItsCategoryAndLevel) {
    {
        RecordingLog trace(true);
        PILORA_DEBUG(LogCategory::Art, "a font of %d px", 12);
        PILORA_WARNING(LogCategory::Shell, "%zu %s", std::size_t{3}, "ピローラ");
        logText(LogCategory::Sound, LogLevel::Debug, "as it is: %s");
        EXPECT_EQ(trace.debugLines(), (std::vector<std::string>{"pilora.art: a font of 12 px",
                                                                "pilora.sound: as it is: %s"}));
        EXPECT_EQ(trace.warnings(), (std::vector<std::string>{"pilora.shell: 3 ピローラ"}));
    }
    // Gone with it: the default is back.
    EXPECT_FALSE(logEnabled(LogCategory::Sound, LogLevel::Debug));
    EXPECT_TRUE(logEnabled(LogCategory::Sound, LogLevel::Warning));
}

// A full path or FluidSynth's words may make a long line; none is cut.
TEST(Log, ALongLineIsWrittenWhole) {
    RecordingLog trace;
    const std::string path(3000, 'x');
    PILORA_WARNING(LogCategory::Sound, "%s: %s.", path.c_str(), path.c_str());
    ASSERT_EQ(trace.warnings().size(), 1u);
    EXPECT_EQ(trace.warnings()[0], "pilora.sound: " + path + ": " + path + ".");
}

}  // namespace
}  // namespace pilora

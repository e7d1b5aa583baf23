/*
 * Sends each sound cue to a recording service and compares the command texts; the loss and win
 * cues must close the intro tune before starting their own.
 */
#include <gtest/gtest.h>

#include "game/sound_cues.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora {
namespace {

TEST(Cues, EachCueSendsItsExactCommandTextsInOrder) {
    const struct {
        const char* name;
        void (*send)(SoundService&);
        std::vector<std::string> commands;
    } cases[] = {
        {"intro", sendIntroCue, {"play \"111.mid\""}},
        {"loss", sendLossCue, {"close \"111.mid\"", "play \"lose3.mp3\""}},
        {"win", sendWinCue, {"close \"111.mid\"", "play \"222.mid\""}},
        {"closing", sendClosingCue, {"close \"111.mid\"", "close \"222.mid\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder per cue keeps one cue's commands out of the next comparison.
        testing::RecordingSound sound;
        c.send(sound);
        EXPECT_EQ(sound.commands, c.commands);
    }
}

}  // namespace
}  // namespace pilora

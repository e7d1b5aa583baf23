#include <gtest/gtest.h>

#include <memory>

#include "sound_commands/held_sound.h"
#include "tests/support/recording_sound.h"

namespace pilora {
namespace {

TEST(HeldSound, KeepsCuesUntilReleasedThenPassesThemOnInOrder) {
    auto recording = std::make_unique<testing::RecordingSound>();
    testing::RecordingSound& target = *recording;
    HeldSound sound(std::move(recording));

    sendIntroCue(sound);
    sendLossCue(sound);
    EXPECT_TRUE(target.commands.empty());

    sound.release();
    EXPECT_FALSE(sound.held());
    EXPECT_EQ(target.commands, (std::vector<std::string>{"play \"111.mid\"", "close \"111.mid\"",
                                                         "play \"lose3.mp3\""}));

    sendClosingCue(sound);  // straight through now
    EXPECT_EQ(target.commands.size(), 5u);
    sound.release();  // a second release sends nothing twice
    EXPECT_EQ(target.commands.size(), 5u);
    EXPECT_EQ(sound.dropped(), 0u);
}

TEST(HeldSound, AWindowNeverDrawnDoesNotMakeItHoldWithoutEnd) {
    auto recording = std::make_unique<testing::RecordingSound>();
    testing::RecordingSound& target = *recording;
    HeldSound sound(std::move(recording));
    for (int i = 0; i < 100000; ++i) sendIntroCue(sound);
    sound.release();
    EXPECT_LE(target.commands.size(), 64u);
    EXPECT_FALSE(target.commands.empty());
    // Every cue is either passed on or counted as dropped, none lost unseen.
    EXPECT_EQ(target.commands.size() + sound.dropped(), 100000u);
}

TEST(HeldSound, WithoutATargetEverythingIsDropped) {
    HeldSound sound(nullptr);
    sendIntroCue(sound);  // one command, while held
    EXPECT_EQ(sound.dropped(), 1u);
    sound.release();
    EXPECT_FALSE(sound.held());
    EXPECT_EQ(sound.dropped(), 1u);  // nothing was kept to pass on
    sendWinCue(sound);               // two more, after the release
    EXPECT_EQ(sound.dropped(), 3u);
}

}  // namespace
}  // namespace pilora

#include <gtest/gtest.h>

#include "game/geometry.h"
#include "game/rules.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora {
namespace {

using testing::dealtWith;
using testing::RecordingSound;
using testing::ScriptedRandom;

// All tiles show face 2 except tile 10; everything but tile 10 is taken by hand.
GameState oneTileLeft(int score) {
    std::vector<int> faces(kTileCount, 2);
    faces[10] = 5;
    GameState s = dealtWith(faces);
    for (int i = 0; i < kTileCount; ++i)
        if (i != 10) s.tiles[i].visible = false;
    s.score = score;
    s.target.face = 5;
    return s;
}

TEST(Win, TheLastTakeShowsTheBannerStartsTheAnimationAndPlaysTheWinTune) {
    GameState s = oneTileLeft(35);
    ScriptedRandom r;
    RecordingSound sound;
    clickTile(s, 10, r, sound);
    EXPECT_EQ(s.score, 36);
    EXPECT_FALSE(s.prompt.visible);
    EXPECT_FALSE(s.apexHint.visible);
    EXPECT_FALSE(s.target.visible);
    EXPECT_FALSE(s.instruction.visible);
    EXPECT_TRUE(s.banner.visible);
    EXPECT_TRUE(s.bannerFace.visible);
    EXPECT_TRUE(s.timers.blink);
    EXPECT_TRUE(s.timers.scroll);
    // The click's own last steps still run and do not undo the win.
    EXPECT_TRUE(s.timers.fall);
    EXPECT_EQ(s.prompt.text, kEndgamePrompt);
    EXPECT_EQ(s.target.face, 5);
    EXPECT_EQ(sound.commands, (std::vector<std::string>{"close \"111.mid\"", "play \"222.mid\""}));
    EXPECT_EQ(r.calls, 0);
}

TEST(Win, ScoresBelowThirtySixChangeNothingButTheNumber) {
    // 32 ends just short of the endgame, 33 at its first score, 34 one short of the win.
    for (int score : {0, 1, 32, 33, 34}) {
        SCOPED_TRACE(score);
        GameState s = oneTileLeft(score);
        ScriptedRandom r({0.0, 0.99});
        RecordingSound sound;
        clickTile(s, 10, r, sound);
        EXPECT_EQ(s.score, score + 1);
        EXPECT_TRUE(s.prompt.visible && s.apexHint.visible && s.target.visible &&
                    s.instruction.visible);
        EXPECT_FALSE(s.banner.visible || s.bannerFace.visible || s.timers.blink || s.timers.scroll);
        EXPECT_TRUE(sound.commands.empty());
    }
}

TEST(Win, AFullGameFromADealWinsAfterThirtySixTakes) {
    // One face everywhere: every visible tile matches, and the endgame hands
    // the clicked face back as the target.
    GameState s = dealtWith(std::vector<int>(kTileCount, 6));
    ClockRandom r(42);  // the target draws must vary, or the search for a standing tile never ends
    RecordingSound sound;
    // Top rows first, so nothing ever falls.
    const int order[] = {0,  33, 34, 30, 31, 32, 26, 27, 28, 29, 21, 22, 23, 24, 25, 15, 16, 17,
                         18, 19, 20, 8,  9,  10, 11, 12, 13, 14, 35, 1,  2,  3,  4,  5,  6,  7};
    for (int i : order) {
        clickTile(s, i, r, sound);
        fallTick(s, kClientHeight, r, sound);
    }
    EXPECT_EQ(s.score, 36);
    EXPECT_TRUE(s.banner.visible);
    EXPECT_FALSE(s.lament.visible);
}

}  // namespace
}  // namespace pilora

#include <gtest/gtest.h>

#include "game/rules.h"
#include "tests/core/fakes.h"

namespace pilora {
namespace {

using testing::dealtWith;
using testing::RecordingSound;
using testing::ScriptedRandom;

// All tiles show face 2 except tile 10; everything but tile 10 is taken by hand.
GameState oneTileLeft(int poi) {
    std::vector<int> faces(kTileCount, 2);
    faces[10] = 5;
    GameState s = dealtWith(faces);
    for (int i = 0; i < kTileCount; ++i)
        if (i != 10) s.Mark[i].Visible = false;
    s.Poi = poi;
    s.Image1.Tag = 5;
    return s;
}

TEST(Win, TheLastTakeShowsTheBannerStartsTheAnimationAndPlaysTheWinTune) {
    GameState s = oneTileLeft(35);
    ScriptedRandom r;
    RecordingSound sound;
    clickTile(s, 10, r, sound);
    EXPECT_EQ(s.Poi, 36);
    EXPECT_FALSE(s.Label2.Visible);
    EXPECT_FALSE(s.Label6.Visible);
    EXPECT_FALSE(s.Image1.Visible);
    EXPECT_FALSE(s.Label1.Visible);
    EXPECT_TRUE(s.Label5.Visible);
    EXPECT_TRUE(s.Image2.Visible);
    EXPECT_TRUE(s.Timer2.Enabled);
    EXPECT_TRUE(s.Timer3.Enabled);
    // The click's own last steps still run and do not undo the win.
    EXPECT_TRUE(s.Timer1.Enabled);
    EXPECT_EQ(s.Label2.Caption, kEndgamePrompt);
    EXPECT_EQ(s.Image1.Tag, 5);
    EXPECT_EQ(sound.commands, (std::vector<std::string>{"close \"111.mid\"", "play \"222.mid\""}));
    EXPECT_EQ(r.calls, 0);
}

TEST(Win, ScoresBelowThirtySixChangeNothingButTheNumber) {
    for (int poi : {0, 1, 33, 34, 35 - 1}) {
        SCOPED_TRACE(poi);
        GameState s = oneTileLeft(poi);
        ScriptedRandom r({0.0, 0.99});
        RecordingSound sound;
        clickTile(s, 10, r, sound);
        EXPECT_EQ(s.Poi, poi + 1);
        EXPECT_TRUE(s.Label2.Visible && s.Label6.Visible && s.Image1.Visible && s.Label1.Visible);
        EXPECT_FALSE(s.Label5.Visible || s.Image2.Visible || s.Timer2.Enabled || s.Timer3.Enabled);
        EXPECT_TRUE(sound.commands.empty());
    }
}

TEST(Win, AFullGameFromADealWinsAfterThirtySixTakes) {
    // One face everywhere: every visible tile matches, and the endgame hands
    // the clicked face back as the target.
    GameState s = dealtWith(std::vector<int>(kTileCount, 6));
    ClockRandom r(42);   // the target draws must vary, or the search for a standing tile never ends
    RecordingSound sound;
    // Top rows first, so nothing ever falls.
    const int order[] = {0,  33, 34, 30, 31, 32, 26, 27, 28, 29, 21, 22, 23, 24, 25, 15, 16, 17,
                         18, 19, 20, 8,  9,  10, 11, 12, 13, 14, 35, 1,  2,  3,  4,  5,  6,  7};
    for (int i : order) {
        clickTile(s, i, r, sound);
        fallTick(s, 10140, r, sound);
    }
    EXPECT_EQ(s.Poi, 36);
    EXPECT_TRUE(s.Label5.Visible);
    EXPECT_FALSE(s.Label4.Visible);
}

}  // namespace
}  // namespace pilora

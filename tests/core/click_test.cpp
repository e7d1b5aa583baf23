/*
 * Checks what a click does to a dealt game: it takes a tile, misses, or is ignored. Each test
 * deals known faces, hides tiles by hand where a later stage is needed, and may overwrite the
 * target in Image1.Tag. It then calls clickTile with scripted random values and compares the
 * changed state, with r.calls telling how many draws the new target cost.
 */
#include <gtest/gtest.h>

#include "game/rules.h"
#include "tests/core/fakes.h"

namespace pilora {
namespace {

using testing::dealtWith;
using testing::RecordingSound;
using testing::ScriptedRandom;

// Faces: apex 2, tiles 1..6 cycle 0..5, the rest 4.
GameState board() {
    std::vector<int> faces(kTileCount, 4);
    faces[0] = 2;
    for (int i = 1; i <= 6; ++i) faces[i] = i - 1;
    // Each face becomes one scripted draw, so the deal is fixed and the target starts as the
    // apex's face, 2, which tile 3 shares.
    return dealtWith(faces);
}

// Takes tiles by hand, as earlier clicks would have: hidden, and counted.
void takeByHand(GameState& s, std::initializer_list<int> tiles) {
    // Each index must name a different standing tile, since a repeat would raise Poi twice for one
    // hidden tile. The target is left alone, so a test that needs another sets Image1.Tag.
    for (int i : tiles) {
        s.Mark[i].Visible = false;
        ++s.Poi;
    }
}

// Leaves out Text1, Text3 and Timer1, which even a miss changes, so the miss test can use it too.
void expectSameBoard(const GameState& a, const GameState& b) {
    for (int i = 0; i < kTileCount; ++i) {
        EXPECT_EQ(a.Mark[i].Visible, b.Mark[i].Visible) << i;
        EXPECT_EQ(a.Mark[i].Enabled, b.Mark[i].Enabled) << i;
        EXPECT_EQ(a.Mark[i].Top, b.Mark[i].Top) << i;
        EXPECT_EQ(a.Mark[i].Picture, b.Mark[i].Picture) << i;
    }
    EXPECT_EQ(a.Poi, b.Poi);
    EXPECT_EQ(a.Image1.Tag, b.Image1.Tag);
    EXPECT_EQ(a.Image1.Picture, b.Image1.Picture);
    EXPECT_EQ(a.Image1.Visible, b.Image1.Visible);
    EXPECT_EQ(a.Label2.Caption, b.Label2.Caption);
    EXPECT_EQ(a.Label5.Visible, b.Label5.Visible);
}

TEST(Click, FirstClickOnTheApexTakesItAndDrawsARandomVisibleTarget) {
    GameState s = board();
    ScriptedRandom r({ScriptedRandom::slot(3)});
    RecordingSound sound;
    clickTile(s, 0, r, sound);
    EXPECT_FALSE(s.Mark[0].Visible);
    EXPECT_EQ(s.Poi, 1);
    EXPECT_EQ(s.Text1, 2);
    EXPECT_EQ(s.Text3, 0);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(s.Image1.Tag, 2);   // tile 3's face
    EXPECT_EQ(s.Image1.Picture, facePicture(2));
    EXPECT_TRUE(s.Timer1.Enabled);
    EXPECT_TRUE(sound.commands.empty());
}

TEST(Click, CandidateDrawsAgainUntilItHitsAVisibleTile) {
    GameState s = board();
    takeByHand(s, {5, 6});
    s.Image1.Tag = 2;
    // Slots 5 and 6 were hidden beforehand and 0 goes with this click, so the taken tile must be
    // hidden before the draw starts. The fourth draw finds tile 2, whose face is 1.
    ScriptedRandom r({ScriptedRandom::slot(5), ScriptedRandom::slot(6), ScriptedRandom::slot(0),
                      ScriptedRandom::slot(2)});
    RecordingSound sound;
    clickTile(s, 0, r, sound);   // takes the apex (face 2); 5, 6 and 0 are gone, 2 stands
    EXPECT_EQ(r.calls, 4);
    EXPECT_EQ(s.Image1.Tag, 1);
    EXPECT_EQ(s.Poi, 3);
}

TEST(Click, MissBelowTheEndgameChangesOnlyTheLastClickAndStartsTheFallTick) {
    GameState s = board();
    const GameState before = s;
    ScriptedRandom r;
    RecordingSound sound;
    clickTile(s, 1, r, sound);   // face 0, target 2
    expectSameBoard(s, before);
    // Text1 takes the clicked face and Text3 the tile's index, even on a miss: tile 1 shows face
    // 0.
    EXPECT_EQ(s.Text1, 0);
    EXPECT_EQ(s.Text3, 1);
    EXPECT_TRUE(s.Timer1.Enabled);
    EXPECT_EQ(r.calls, 0);
}

TEST(Click, TakeWhileTheApexStandsMakesTheApexTheTarget) {
    GameState s = board();
    s.Image1.Tag = 3;   // as if the target were tile 4's face
    ScriptedRandom r;
    RecordingSound sound;
    clickTile(s, 4, r, sound);
    EXPECT_FALSE(s.Mark[4].Visible);
    EXPECT_EQ(s.Poi, 1);
    EXPECT_EQ(s.Image1.Tag, 2);
    EXPECT_EQ(r.calls, 0);
}

TEST(Click, IgnoredClicksChangeNothingAtAll) {
    struct Case {
        const char* name;
        int index;
        void (*prepare)(GameState&);
    };
    const Case cases[] = {
        {"below the board", -1, [](GameState&) {}},
        {"past the board", 36, [](GameState&) {}},
        {"far past the board", 1 << 30, [](GameState&) {}},
        {"taken tile", 0, [](GameState& s) { s.Mark[0].Visible = false; }},
        {"disabled tile", 0, [](GameState& s) { s.Mark[0].Enabled = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameState s = board();
        c.prepare(s);
        // 77 is neither a face nor a tile index, so a write by an ignored click would show.
        s.Text1 = 77;
        s.Text3 = 77;
        const GameState before = s;
        ScriptedRandom r;
        RecordingSound sound;
        clickTile(s, c.index, r, sound);
        expectSameBoard(s, before);
        EXPECT_EQ(s.Text1, 77);
        EXPECT_EQ(s.Text3, 77);
        EXPECT_FALSE(s.Timer1.Enabled);
        EXPECT_EQ(r.calls, 0);
        EXPECT_TRUE(sound.commands.empty());
    }
}

TEST(Click, TheThirtyFourthTakeKeepsTheTakenFaceAndShowsTheEndgamePrompt) {
    GameState s = board();
    // Tiles 32, 33 and 34 still stand. Taking 32 leaves two, and although the apex is gone no new
    // target is drawn: it stays at the taken face, 4.
    takeByHand(s, {0, 35, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                   20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31});   // 33 taken
    s.Image1.Tag = 4;
    ScriptedRandom r;
    RecordingSound sound;
    clickTile(s, 32, r, sound);
    EXPECT_EQ(s.Poi, 34);
    EXPECT_FALSE(s.Mark[32].Visible);
    EXPECT_EQ(s.Image1.Tag, 4);
    EXPECT_EQ(s.Image1.Picture, facePicture(4));
    EXPECT_EQ(s.Label2.Caption, kEndgamePrompt);
    EXPECT_EQ(r.calls, 0);
    EXPECT_FALSE(s.Label5.Visible);
}

TEST(Click, InTheEndgameAMissMakesTheClickedFaceTheTargetSoTheNextClickTakesIt) {
    std::vector<int> faces(kTileCount, 4);
    faces[33] = 1;
    GameState s = dealtWith(faces);
    takeByHand(s, {0, 35, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                   20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});   // 34 taken
    s.Image1.Tag = 4;
    ScriptedRandom r;
    RecordingSound sound;
    // Only 33 and 34 are left. Below the endgame a miss keeps the target, but here it moves from 4
    // to 1, so the same tile matches on the second click.
    clickTile(s, 33, r, sound);   // face 1: a miss
    EXPECT_TRUE(s.Mark[33].Visible);
    EXPECT_EQ(s.Poi, 34);
    EXPECT_EQ(s.Image1.Tag, 1);
    clickTile(s, 33, r, sound);
    EXPECT_FALSE(s.Mark[33].Visible);
    EXPECT_EQ(s.Poi, 35);
}

}  // namespace
}  // namespace pilora

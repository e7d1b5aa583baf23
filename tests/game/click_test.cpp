/*
 * Checks what a click on a tile does to the game state. The tests build a board from known faces,
 * script the random draws, pass a tile index to clickTile, and read back the tiles, score and
 * target. Together they fix where the target comes from: the apex's face while the apex stands, a
 * drawn visible tile's face once it is gone, and the clicked face from the thirty-fourth take on.
 * The draw count shows which of these paths ran.
 */
#include <gtest/gtest.h>

#include "game/rules.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora {
namespace {

using testing::dealtWith;
using testing::RecordingSound;
using testing::ScriptedRandom;

// Faces: apex 2, tiles 1..6 cycle 0..5, the rest 4.
GameState board() {
    // The mixed faces make hits and misses predictable: dealing makes the apex's face 2 the
    // target, so tile 3 (face 2) matches while tile 1 (face 0) misses.
    std::vector<int> faces(kTileCount, 4);
    faces[0] = 2;
    for (int i = 1; i <= 6; ++i) faces[i] = i - 1;
    return dealtWith(faces);
}

// Takes tiles by hand, as earlier clicks would have: hidden, and counted.
void takeByHand(GameState& s, std::initializer_list<int> tiles) {
    // Hiding and counting go together so that the score equals the number of hidden tiles; a tile
    // listed twice would be counted twice.
    for (int i : tiles) {
        s.tiles[i].visible = false;
        ++s.score;
    }
}

// Leaves out lastFace, lastTile and the fall timer, because even a miss changes them; tests that
// care check those themselves.
void expectSameBoard(const GameState& a, const GameState& b) {
    for (int i = 0; i < kTileCount; ++i) {
        EXPECT_EQ(a.tiles[i].visible, b.tiles[i].visible) << i;
        EXPECT_EQ(a.tiles[i].clickable, b.tiles[i].clickable) << i;
        EXPECT_EQ(a.tiles[i].top, b.tiles[i].top) << i;
        EXPECT_EQ(a.tiles[i].picture, b.tiles[i].picture) << i;
    }
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.target.face, b.target.face);
    EXPECT_EQ(a.target.picture, b.target.picture);
    EXPECT_EQ(a.target.visible, b.target.visible);
    EXPECT_EQ(a.prompt.text, b.prompt.text);
    EXPECT_EQ(a.banner.visible, b.banner.visible);
}

TEST(Click, FirstClickOnTheApexTakesItAndDrawsARandomVisibleTarget) {
    GameState s = board();
    // The draw picks a tile index, not a face: 3 selects tile 3, whose face is 2.
    ScriptedRandom r({ScriptedRandom::slot(3)});
    RecordingSound sound;
    clickTile(s, 0, r, sound);
    EXPECT_FALSE(s.tiles[0].visible);
    EXPECT_EQ(s.score, 1);
    EXPECT_EQ(s.lastFace, 2);
    EXPECT_EQ(s.lastTile, 0);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(s.target.face, 2);  // tile 3's face
    EXPECT_EQ(s.target.picture, facePicture(2));
    EXPECT_TRUE(s.timers.fall);
    EXPECT_TRUE(sound.commands.empty());
}

TEST(Click, CandidateDrawsAgainUntilItHitsAVisibleTile) {
    GameState s = board();
    takeByHand(s, {5, 6});
    s.target.face = 2;
    // Tiles 5 and 6 were hidden beforehand, but the apex goes with this very click, so the take
    // must hide it before the search starts. The fourth draw, tile 2, has face 1.
    ScriptedRandom r({ScriptedRandom::slot(5), ScriptedRandom::slot(6), ScriptedRandom::slot(0),
                      ScriptedRandom::slot(2)});
    RecordingSound sound;
    clickTile(s, 0, r, sound);  // takes the apex (face 2); 5, 6 and 0 are gone, 2 stands
    EXPECT_EQ(r.calls, 4);
    EXPECT_EQ(s.target.face, 1);
    EXPECT_EQ(s.score, 3);
}

TEST(Click, MissBelowTheEndgameChangesOnlyTheLastClickAndStartsTheFallTick) {
    GameState s = board();
    const GameState before = s;
    ScriptedRandom r;
    RecordingSound sound;
    clickTile(s, 1, r, sound);  // face 0, target 2
    expectSameBoard(s, before);
    EXPECT_EQ(s.lastFace, 0);
    EXPECT_EQ(s.lastTile, 1);
    EXPECT_TRUE(s.timers.fall);
    EXPECT_EQ(r.calls, 0);
}

TEST(Click, TakeWhileTheApexStandsMakesTheApexTheTarget) {
    GameState s = board();
    s.target.face = 3;  // as if the target were tile 4's face
    ScriptedRandom r;
    RecordingSound sound;
    clickTile(s, 4, r, sound);
    EXPECT_FALSE(s.tiles[4].visible);
    EXPECT_EQ(s.score, 1);
    EXPECT_EQ(s.target.face, 2);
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
        {"taken tile", 0, [](GameState& s) { s.tiles[0].visible = false; }},
        {"disabled tile", 0, [](GameState& s) { s.tiles[0].clickable = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameState s = board();
        c.prepare(s);
        // No tile has face or index 77, so a click that recorded itself before being rejected
        // would overwrite these marks.
        s.lastFace = 77;
        s.lastTile = 77;
        const GameState before = s;
        ScriptedRandom r;
        RecordingSound sound;
        clickTile(s, c.index, r, sound);
        expectSameBoard(s, before);
        EXPECT_EQ(s.lastFace, 77);
        EXPECT_EQ(s.lastTile, 77);
        EXPECT_FALSE(s.timers.fall);
        EXPECT_EQ(r.calls, 0);
        EXPECT_TRUE(sound.commands.empty());
    }
}

TEST(Click, TheThirtyFourthTakeKeepsTheTakenFaceAndShowsTheEndgamePrompt) {
    GameState s = board();
    takeByHand(s, {0,  35, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                   16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31});  // 33 taken
    s.target.face = 4;
    ScriptedRandom r;
    RecordingSound sound;
    // This take makes 34 and leaves tiles 33 and 34. The target stays at the taken face 4 without
    // a draw.
    clickTile(s, 32, r, sound);
    EXPECT_EQ(s.score, 34);
    EXPECT_FALSE(s.tiles[32].visible);
    EXPECT_EQ(s.target.face, 4);
    EXPECT_EQ(s.target.picture, facePicture(4));
    EXPECT_EQ(s.prompt.text, kEndgamePrompt);
    EXPECT_EQ(r.calls, 0);
    EXPECT_FALSE(s.banner.visible);
}

TEST(Click, InTheEndgameAMissMakesTheClickedFaceTheTargetSoTheNextClickTakesIt) {
    std::vector<int> faces(kTileCount, 4);
    faces[33] = 1;
    GameState s = dealtWith(faces);
    takeByHand(s, {0,  35, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});  // 34 taken
    s.target.face = 4;
    ScriptedRandom r;
    RecordingSound sound;
    // The score is already 34, so the miss sets the target to the clicked face 1 but leaves the
    // tile; the second click then matches and brings the score to 35.
    clickTile(s, 33, r, sound);  // face 1: a miss
    EXPECT_TRUE(s.tiles[33].visible);
    EXPECT_EQ(s.score, 34);
    EXPECT_EQ(s.target.face, 1);
    clickTile(s, 33, r, sound);
    EXPECT_FALSE(s.tiles[33].visible);
    EXPECT_EQ(s.score, 35);
}

}  // namespace
}  // namespace pilora

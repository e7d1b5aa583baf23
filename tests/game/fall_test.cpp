/*
 * Checks how unsupported tiles drop, when a landing loses the game, and which tiles answer clicks
 * meanwhile. The tests hide supports directly, then call fallTick as a timer would, some with
 * clicks in between. A tile whose two supports are hidden moves down 120 units a tick until its
 * bottom reaches or passes the floor, and the tick after that reports the loss. Dropping also
 * narrows clicking to one tile, so the order in which fallTick visits the tiles matters.
 */
#include <gtest/gtest.h>

#include "game/geometry.h"
#include "game/layout.h"
#include "game/rules.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora {
namespace {

using testing::dealtWith;
using testing::RecordingSound;
using testing::ScriptedRandom;

// The target comes from the apex, so it has face 3 too, and a click on a visible, clickable tile
// is a hit unless a test changes a face.
GameState uniformBoard() { return dealtWith(std::vector<int>(kTileCount, 3)); }

// Unlike a real take, this leaves the score alone, so the score here counts only takes made
// through clickTile.
void hide(GameState& s, std::initializer_list<int> tiles) {
    for (int i : tiles) s.tiles[i].visible = false;
}

// Hidden tiles count too, so a result of 1 may be a tile that was already taken.
int enabledCount(const GameState& s) {
    int n = 0;
    for (const Tile& t : s.tiles) n += t.clickable ? 1 : 0;
    return n;
}

TEST(Fall, WhichTilesAreFalling) {
    GameState s = uniformBoard();
    hide(s, {35, 1});  // 8 has lost both supports; 9 still rests on 2
    EXPECT_TRUE(isFalling(s, 8, kClientHeight));
    EXPECT_FALSE(isFalling(s, 9, kClientHeight));
    EXPECT_FALSE(isFalling(s, 1, kClientHeight));  // taken, and of the bottom row
    EXPECT_FALSE(isFalling(s, 35, kClientHeight));
    // With a floor at 10140 and a height of 1095 the resting top is 9045. A bottom exactly on the
    // floor no longer falls; one unit higher still does.
    s.tiles[8].top = kClientHeight - s.tiles[8].height;  // on the floor
    EXPECT_FALSE(isFalling(s, 8, kClientHeight));
    s.tiles[8].top -= 1;
    EXPECT_TRUE(isFalling(s, 8, kClientHeight));
}

TEST(Fall, ATileWithBothSupportsGoneStepsDownAndIsTheOnlyClickableTile) {
    GameState s = uniformBoard();
    hide(s, {35, 1});
    ScriptedRandom r;
    RecordingSound sound;
    fallTick(s, kClientHeight, r, sound);
    EXPECT_EQ(s.tiles[8].top, 7680 + 120);
    EXPECT_TRUE(s.tiles[8].clickable);
    EXPECT_EQ(enabledCount(s), 1);
    EXPECT_EQ(s.tiles[9].top, 7680);  // tile 9 still rests on tile 2
}

struct LandingCase {
    int tile;
    std::vector<int> takenBelow;
    // The tick that reports the loss, one after the step that crosses the floor. From row 2 it is
    // 13, and each higher row adds ten, since rows are 1200 apart and a step is 120.
    int landingTick;
    // Tiles 23 and 24, neighbours in one row, lie on either side of the change: a loss by 23 hides
    // the target, one by 24 does not.
    bool hidesTarget;
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

TEST_P(Landing, TileLandsOnItsTickAndTheGameIsLost) {
    const LandingCase& c = GetParam();
    GameState s = uniformBoard();
    for (int i : c.takenBelow) s.tiles[i].visible = false;
    s.timers.fall = true;
    ScriptedRandom r({0.5});  // lament 2
    RecordingSound sound;
    // For tile 8, eleven steps bring the bottom to 10095, still above the floor at 10140, so a
    // twelfth follows and takes it to 10215, which is 75 past. Tick 13 then finds it landed.
    for (int tick = 1; tick < c.landingTick; ++tick) {
        fallTick(s, kClientHeight, r, sound);
        ASSERT_FALSE(s.lament.visible) << "lost early at tick " << tick;
    }
    // The last step passes the floor.
    EXPECT_EQ(s.tiles[c.tile].top + kTileHeight, kClientHeight + 75);
    fallTick(s, kClientHeight, r, sound);
    EXPECT_TRUE(s.lament.visible);
    EXPECT_EQ(s.lament.text, "ざんねん");
    EXPECT_FALSE(s.prompt.visible);
    EXPECT_FALSE(s.apexHint.visible);
    EXPECT_FALSE(s.timers.fall);
    EXPECT_EQ(s.tiles[c.tile].picture, PictureRef::Fallen);
    EXPECT_TRUE(s.tiles[c.tile].visible);
    EXPECT_TRUE(s.tiles[c.tile].clickable);
    EXPECT_EQ(s.target.visible, !c.hidesTarget);
    EXPECT_EQ(sound.commands,
              (std::vector<std::string>{"close \"111.mid\"", "play \"lose3.mp3\""}));
    EXPECT_EQ(r.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Landing,
    ::testing::Values(LandingCase{8, {35, 1}, 13, true}, LandingCase{20, {13, 14}, 23, true},
                      LandingCase{23, {17, 18}, 33, true}, LandingCase{24, {18, 19}, 33, false},
                      LandingCase{34, {31, 32}, 63, false}, LandingCase{0, {33, 34}, 73, false}));

TEST(Fall, TakingTheFallingTileStopsItWithoutALossAndLeavesTheRestUnclickable) {
    GameState s = uniformBoard();
    hide(s, {35, 1});
    s.target.face = 3;
    ScriptedRandom r;
    RecordingSound sound;
    for (int k = 0; k < 5; ++k) fallTick(s, kClientHeight, r, sound);
    clickTile(s, 8, r, sound);
    EXPECT_FALSE(s.tiles[8].visible);
    const int top = s.tiles[8].top;
    for (int k = 0; k < 100; ++k) fallTick(s, kClientHeight, r, sound);
    EXPECT_EQ(s.tiles[8].top, top);
    EXPECT_FALSE(s.lament.visible);
    EXPECT_TRUE(sound.commands.empty());
    EXPECT_EQ(enabledCount(s), 1);  // only the taken tile 8, which is hidden
}

TEST(Fall, AFallingTileThatDoesNotMatchCannotBeSaved) {
    GameState s = uniformBoard();
    s.tiles[8].face = 5;
    hide(s, {35, 1});
    ScriptedRandom r;
    RecordingSound sound;
    for (int tick = 1; tick <= 13; ++tick) {
        // Tile 8 shows 5 and the target is 3. With the score below the endgame a miss does not
        // change the target, so clicking again cannot help.
        clickTile(s, 8, r, sound);  // a miss every time
        fallTick(s, kClientHeight, r, sound);
    }
    EXPECT_TRUE(s.lament.visible);
    EXPECT_EQ(s.score, 0);
}

TEST(Fall, WithTwoFallingTilesOnlyTheLaterVisitedAnswersUntilItIsTaken) {
    GameState s = uniformBoard();
    hide(s, {35, 1, 6, 7});  // tiles 8 and 14 fall together
    ScriptedRandom r;
    RecordingSound sound;
    fallTick(s, kClientHeight, r, sound);
    EXPECT_EQ(s.tiles[8].top, 7800);
    EXPECT_EQ(s.tiles[14].top, 7800);
    // Tile 8 is visited before 14, and the falling tile visited last keeps the clicks for itself.
    // Tile 8 gets its turn only on the tick after 14 is taken.
    EXPECT_FALSE(s.tiles[8].clickable);
    EXPECT_TRUE(s.tiles[14].clickable);
    s.target.face = 3;
    clickTile(s, 8, r, sound);  // not clickable: ignored
    EXPECT_TRUE(s.tiles[8].visible);
    clickTile(s, 14, r, sound);
    EXPECT_FALSE(s.tiles[14].visible);
    fallTick(s, kClientHeight, r, sound);
    EXPECT_TRUE(s.tiles[8].clickable);
    EXPECT_EQ(enabledCount(s), 1);
}

TEST(Fall, TakenTilesAndTheBottomRowNeverMove) {
    GameState s = uniformBoard();
    hide(s, {35, 2, 8, 9, 15});  // 15 lost both supports but was taken; 1 lost both neighbours
    ScriptedRandom r;
    RecordingSound sound;
    for (int k = 0; k < 200; ++k) fallTick(s, kClientHeight, r, sound);
    for (int i : {1, 3, 15, 16, 21}) EXPECT_EQ(s.tiles[i].top, newGameState().tiles[i].top) << i;
    EXPECT_FALSE(s.lament.visible);
    // Nothing fell, so no tile lost its clickable flag, the hidden ones included.
    EXPECT_EQ(enabledCount(s), kTileCount);
}

TEST(Fall, ALossDoesNotEndTheTickAndRepeatsAfterTheNextClick) {
    GameState s = uniformBoard();
    hide(s, {35, 1, 6, 7});
    s.tiles[8].face = 5;
    s.tiles[14].face = 5;
    ScriptedRandom r({0.0, 0.9, 0.3});
    RecordingSound sound;
    for (int k = 0; k < 13; ++k) fallTick(s, kClientHeight, r, sound);
    // Both landed in the same tick: the loss ran twice, the last lament stays.
    EXPECT_EQ(sound.commands.size(), 4u);
    EXPECT_EQ(s.lament.text, "しまった");
    EXPECT_FALSE(s.timers.fall);
    clickTile(s, 14, r, sound);  // still clickable on the floor; a miss
    EXPECT_TRUE(s.timers.fall);
    // The miss switched the fall timer back on and both tiles still lie on the floor, so this tick
    // runs the loss twice more, and four commands become eight.
    fallTick(s, kClientHeight, r, sound);
    EXPECT_EQ(sound.commands.size(), 8u);
    EXPECT_FALSE(s.timers.fall);
}

TEST(Fall, TheFloorIsReadAtEveryTick) {
    GameState s = uniformBoard();
    hide(s, {35, 1});
    ScriptedRandom r;
    RecordingSound sound;
    fallTick(s, 8775, r, sound);  // tile 8's bottom already touches this floor
    EXPECT_EQ(s.tiles[8].top, 7680);
    EXPECT_TRUE(s.lament.visible);
}

// Whether a fall tick would change anything, which the window asks before
// it keeps a timer running for it.
TEST(Fall, ATickActsOnlyWhileATileCanDropOrLiesOnTheFloor) {
    const struct {
        const char* name;
        std::vector<int> taken;
        int landed;  // a tile lying on the floor, or -1
        bool acts;
    } cases[] = {
        {"a fresh pyramid", {}, -1, false},
        {"the apex taken", {0}, -1, false},
        {"one support of tile 8 taken", {35}, -1, false},
        {"both supports of tile 8 taken", {35, 1}, -1, true},
        {"tile 8 taken after its supports", {35, 1, 8}, -1, false},
        {"a tile on the floor", {}, 20, true},
        {"a tile on the floor, taken since", {20}, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameState s = uniformBoard();
        for (int i : c.taken) s.tiles[i].visible = false;
        // Only the top is set, and tile 20's supports still stand: lying on the floor is enough
        // for a tick to act, even when the tile is hidden.
        if (c.landed >= 0) s.tiles[c.landed].top = kClientHeight - kTileHeight;
        EXPECT_EQ(fallTickWouldAct(s, kClientHeight), c.acts);
        // It says what a tick does.
        GameState ticked = s;
        RecordingSound sound;
        ScriptedRandom random({}, 0.0);
        fallTick(ticked, kClientHeight, random, sound);
        // Tile 8 is the only tile these cases let drop, so its top stands for movement, and a sent
        // command stands for a loss.
        const bool changed = !sound.commands.empty() || ticked.tiles[8].top != s.tiles[8].top;
        EXPECT_EQ(changed, c.acts);
    }
}

}  // namespace
}  // namespace pilora

/*
 * Checks how a deal turns random numbers into faces, and how the random source and drawBelow
 * behave underneath it. A number from 0 up to but not including 1 picks one of 35 slots, and the
 * slot's remainder by 7 is the face. Scripted draws pin the exact mapping, while ClockRandom draws
 * test spread and range.
 */
#include <gtest/gtest.h>

#include "game/rules.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora {
namespace {

using testing::ScriptedRandom;

TEST(Deal, EachTileTakesTheFaceOfItsDrawnSlotInIndexOrder) {
    // Slot m holds face m mod 7; draws are made for tiles 0, 1, ..., 35.
    const double draws[] = {0.0, 0.999999, 6.5 / 35, 7.5 / 35, 13.5 / 35, 34.5 / 35};
    // The halves in the draws keep clear of slot boundaries, where rounding could pick the
    // neighbour: 13.5 / 35 lands in slot 13, face 6, and 7.5 / 35 in slot 7, face 0.
    const int faces[] = {0, 34 % 7, 6, 0, 6, 34 % 7};
    std::deque<double> script(std::begin(draws), std::end(draws));
    ScriptedRandom r(script, 20.5 / 35);  // the rest: slot 20, face 6
    GameState s = newGameState();
    deal(s, r);
    EXPECT_EQ(r.calls, 36);
    for (int i = 0; i < kTileCount; ++i) {
        SCOPED_TRACE(i);
        const int face = i < 6 ? faces[i] : 6;
        EXPECT_EQ(s.tiles[i].face, face);
        EXPECT_EQ(s.tiles[i].picture, facePicture(face));
        EXPECT_TRUE(s.tiles[i].visible && s.tiles[i].clickable);
        EXPECT_EQ(s.tiles[i].top, newGameState().tiles[i].top);
    }
}

TEST(Deal, TargetIsTheApex) {
    GameState s = testing::dealtWith({3, 1, 1, 1});
    EXPECT_EQ(s.target.face, 3);
    EXPECT_EQ(s.target.picture, facePicture(3));
    EXPECT_EQ(s.score, 0);
    EXPECT_FALSE(s.timers.fall);
}

TEST(Deal, FacesAreSpreadEvenlyOverManyClockDeals) {
    ClockRandom r(12345);
    int counts[kFaceCount] = {};
    const int games = 2000;
    for (int g = 0; g < games; ++g) {
        GameState s = newGameState();
        deal(s, r);
        for (const Tile& t : s.tiles) ++counts[t.face];
    }
    // 2000 games of 36 tiles give 72000 faces, about 10286 for each of the seven, so the 5% band
    // allows roughly 514 either way.
    const double expected = games * kTileCount / 7.0;
    for (int c : counts) EXPECT_NEAR(c, expected, expected * 0.05);
}

TEST(Deal, TwoDealsFromOneSourceDiffer) {
    ClockRandom r;
    GameState a = newGameState(), b = newGameState();
    deal(a, r);
    deal(b, r);
    bool differ = false;
    for (int i = 0; i < kTileCount; ++i) differ = differ || a.tiles[i].face != b.tiles[i].face;
    EXPECT_TRUE(differ);
}

TEST(ClockRandomSource, StaysInTheHalfOpenUnitInterval) {
    ClockRandom r(7);
    double lo = 1, hi = 0;
    for (int k = 0; k < 200000; ++k) {
        const double v = r.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The range checks alone would pass for a constant source, so the extremes must also come
    // close to both ends.
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

TEST(DrawBelow, KeepsMisbehavingSourcesInsideTheTable) {
    const struct {
        double r;
        int n, expected;
    } cases[] = {{0.0, 35, 0}, {0.99999, 35, 34},    {1.0, 35, 34}, {7.0, 5, 4},
                 {-0.5, 5, 0}, {std::nan(""), 5, 0}, {0.2, 5, 1},   {0.5, 35, 17}};
    // Results are held to 0..n-1: 1.0 with 35 would give 35 and becomes 34, 7.0 with 5 becomes 4,
    // and -0.5 and NaN become 0.
    for (const auto& c : cases) {
        ScriptedRandom r({c.r});
        EXPECT_EQ(drawBelow(r, c.n), c.expected) << c.r;
    }
}

}  // namespace
}  // namespace pilora

/*
 * Drives the win banner's two tick functions by hand on a fresh game state. blinkTick swaps the
 * banner's colour, while scrollTick lowers banner and face and, at a wrap, chooses one of seven
 * faces. The pass count is passed in by reference, so the caller must keep one variable from tick
 * to tick.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/game_state.h"
#include "game/geometry.h"
#include "game/win_animation.h"

namespace pilora {
namespace {

// The first tick gives cyan only because a new state's banner is pink; every other colour tried
// here turns to pink.
TEST(Blink, AlternatesPinkAndCyanStartingWithCyan) {
    GameState s = newGameState();
    const Rgb expected[] = {kBannerCyan, kBannerPink, kBannerCyan, kBannerPink};
    for (const Rgb& c : expected) {
        blinkTick(s);
        EXPECT_EQ(s.banner.colour, c);
    }
    s.banner.colour = Rgb{1, 2, 3};  // any other colour goes back to pink
    blinkTick(s);
    EXPECT_EQ(s.banner.colour, kBannerPink);
}

TEST(Scroll, FirstPassKeepsThePictureThirtyTwipsAboveThenWrapsBothTogether) {
    GameState s = newGameState();
    std::int32_t bannerPasses = 0;
    for (int k = 0; k < 200; ++k) scrollTick(s, kClientHeight, bannerPasses);
    EXPECT_EQ(s.banner.top, 10150);
    EXPECT_EQ(s.bannerFace.top, 10120);
    EXPECT_EQ(s.bannerFace.picture, facePicture(6));
    EXPECT_EQ(bannerPasses, 0);
    scrollTick(s, kClientHeight, bannerPasses);  // the wrap tick
    EXPECT_EQ(s.banner.top, -1815);
    EXPECT_EQ(s.bannerFace.top, -1815);
    EXPECT_EQ(s.bannerFace.picture, facePicture(0));
    EXPECT_EQ(bannerPasses, 1);
    // Every later pass: 240 steps down to 10185, then a wrap with the next face.
    for (int pass = 1; pass <= 8; ++pass) {
        // 240 ticks of 50 twips lead from -1815 to 10185; the tick after that wraps instead of
        // moving.
        for (int k = 0; k < 240; ++k) scrollTick(s, kClientHeight, bannerPasses);
        EXPECT_EQ(s.banner.top, 10185);
        EXPECT_EQ(s.bannerFace.top, 10185);
        scrollTick(s, kClientHeight, bannerPasses);
        EXPECT_EQ(s.bannerFace.picture, facePicture(pass % 7));
        EXPECT_EQ(bannerPasses, pass + 1);
    }
}

TEST(Scroll, CounterCarriedInPicksUpTheFaceSequence) {
    // The count before the wrap picks the face: 13 % 7 is 6. The largest count gives face 1 and
    // restarts at 0 instead of overflowing; -3 leaves remainder -3, and adding 7 makes face 4.
    const struct {
        std::int32_t before, after;
        int face;
    } cases[] = {{5, 6, 5},
                 {13, 14, 6},
                 {std::numeric_limits<std::int32_t>::max(), 0, 2147483647 % 7},
                 {-3, -2, 4}};  // a negative count still names a face
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        GameState s = newGameState();
        // A top exactly at the client height already wraps, so one tick is enough.
        s.banner.top = kClientHeight;
        std::int32_t n = c.before;
        scrollTick(s, kClientHeight, n);
        EXPECT_EQ(n, c.after);
        EXPECT_EQ(s.bannerFace.picture, facePicture(c.face));
    }
}

}  // namespace
}  // namespace pilora

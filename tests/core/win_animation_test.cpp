/*
 * Checks the banner's two tick functions: one swaps its colour, the other moves it down together
 * with a picture and wraps both to the top. The scroll also needs a pass counter that the caller
 * keeps between ticks, since it chooses the next face.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/game_state.h"
#include "window/win_animation.h"

namespace pilora {
namespace {

constexpr int kFloor = 10140;

TEST(Blink, AlternatesPinkAndCyanStartingWithCyan) {
    GameState s = newGameState();
    const Rgb expected[] = {kBannerCyan, kBannerPink, kBannerCyan, kBannerPink};
    for (const Rgb& c : expected) {
        blinkTick(s);
        EXPECT_EQ(s.Label5.BackColor, c);
    }
    s.Label5.BackColor = Rgb{1, 2, 3};   // any other colour goes back to pink
    blinkTick(s);
    EXPECT_EQ(s.Label5.BackColor, kBannerPink);
}

TEST(Scroll, FirstPassKeepsThePictureThirtyTwipsAboveThenWrapsBothTogether) {
    GameState s = newGameState();
    std::int32_t nBanner = 0;
    for (int k = 0; k < 200; ++k) scrollTick(s, kFloor, nBanner);
    EXPECT_EQ(s.Label5.Top, 10150);
    EXPECT_EQ(s.Image2.Top, 10120);
    EXPECT_EQ(s.Image2.Picture, facePicture(6));
    EXPECT_EQ(nBanner, 0);
    scrollTick(s, kFloor, nBanner);   // the wrap tick
    EXPECT_EQ(s.Label5.Top, -1815);
    EXPECT_EQ(s.Image2.Top, -1815);
    EXPECT_EQ(s.Image2.Picture, facePicture(0));
    EXPECT_EQ(nBanner, 1);
    // Every later pass: 240 steps down to 10185, then a wrap with the next face.
    for (int pass = 1; pass <= 8; ++pass) {
        // From -1815 to 10185 is 12000, or 50 a tick: the 239th ends at 10135, short of the floor.
        // The face comes from the count before it is raised, so pass 7 shows face 0 again.
        for (int k = 0; k < 240; ++k) scrollTick(s, kFloor, nBanner);
        EXPECT_EQ(s.Label5.Top, 10185);
        EXPECT_EQ(s.Image2.Top, 10185);
        scrollTick(s, kFloor, nBanner);
        EXPECT_EQ(s.Image2.Picture, facePicture(pass % 7));
        EXPECT_EQ(nBanner, pass + 1);
    }
}

TEST(Scroll, CounterCarriedInPicksUpTheFaceSequence) {
    const struct {
        std::int32_t before, after;
        int face;
    } cases[] = {{5, 6, 5},
                 {13, 14, 6},
                 {std::numeric_limits<std::int32_t>::max(), 0, 2147483647 % 7},
                 {-3, -2, 4}};   // a negative count still names a face
    // In C++ -3 % 7 is -3, and adding 7 gives face 4. The largest count leaves remainder 1 and
    // restarts at 0 instead of overflowing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        GameState s = newGameState();
        // A Top equal to the floor already wraps, so one tick is enough.
        s.Label5.Top = kFloor;
        std::int32_t n = c.before;
        scrollTick(s, kFloor, n);
        EXPECT_EQ(n, c.after);
        EXPECT_EQ(s.Image2.Picture, facePicture(c.face));
    }
}

}  // namespace
}  // namespace pilora

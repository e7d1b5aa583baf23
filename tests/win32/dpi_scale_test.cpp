// The board's 96-dpi layout on denser screens: boxes, repaints and the pointer.
#include <gtest/gtest.h>

#include "board/design.h"
#include "game/geometry.h"
#include "win32/dpi_scale.h"

namespace pilora::testing {
namespace {

// The parameter is the screen's density in dpi; each TEST_P below runs once for every value in the
// Screens list.
class DpiScaleTest : public ::testing::TestWithParam<int> {};

TEST_P(DpiScaleTest, TouchingBoxesStayTouchingAndRepaintsCoverThem) {
    const DpiScale scale(GetParam());
    // Two tiles side by side and a label with an odd offset.
    const Rect a{352, 32, 65, 73};
    // Box b starts where a ends: 352 + 65 = 417. At 120 dpi that edge falls on 521.25, so both
    // boxes must round it to the same pixel or a gap or overlap would show between the tiles.
    const Rect b{417, 32, 65, 73};
    EXPECT_EQ(scale.toDevice(a).right(), scale.toDevice(b).left());
    for (const Rect& r : {a, b, Rect{7, 3, 11, 5}}) {
        const Rect drawn = scale.toDevice(r);
        // The area to repaint must hold the whole drawn box; if it were a pixel short, an old edge
        // would stay on the screen.
        const Rect repainted = scale.covering(r);
        EXPECT_LE(repainted.left(), drawn.left());
        EXPECT_LE(repainted.top(), drawn.top());
        EXPECT_GE(repainted.right(), drawn.right());
        EXPECT_GE(repainted.bottom(), drawn.bottom());
    }
}

TEST_P(DpiScaleTest, EveryScreenPixelOfABoxPointsIntoIt) {
    const DpiScale scale(GetParam());
    const Rect box{714, 8, 99, 16};  // the read-me link's neighbourhood
    const Rect drawn = scale.toDevice(box);
    // The right and bottom edges are outside the box, hence the strict comparisons. ASSERT ends
    // the test at the first wrong pixel instead of reporting thousands.
    for (int x = drawn.left(); x < drawn.right(); ++x)
        for (int y = drawn.top(); y < drawn.bottom(); ++y)
            ASSERT_TRUE(box.contains(scale.toLayout(x, y))) << x << "," << y;
}

TEST_P(DpiScaleTest, ALayoutBoxFromTheScreenHoldsWhatWasAskedToPaint) {
    const DpiScale scale(GetParam());
    const Rect screen{5, 9, 33, 21};
    const Rect layout = scale.toLayoutCovering(screen);
    // From screen to layout and back the box may grow through rounding outwards, but it must not
    // lose a pixel that was asked for.
    const Rect back = scale.covering(layout);
    EXPECT_LE(back.left(), screen.left());
    EXPECT_LE(back.top(), screen.top());
    EXPECT_GE(back.right(), screen.right());
    EXPECT_GE(back.bottom(), screen.bottom());
}

// 96 is the unscaled layout; 120, 144 and 168 are 1.25, 1.5 and 1.75 times it, where edges can
// fall between pixels, and 192 and 288 are whole multiples.
INSTANTIATE_TEST_SUITE_P(Screens, DpiScaleTest, ::testing::Values(96, 120, 144, 168, 192, 288));

TEST(DpiScale, TheClientAreaAtCommonScales) {
    const Size client{kClientWidthPixels, kClientHeightPixels};
    EXPECT_EQ(DpiScale(96).toDevice(client), (Size{771, 676}));
    // The width is 771 * 1.5 = 1156.5, which rounds up to 1157; the height, 676 * 1.5 = 1014, is
    // exact.
    EXPECT_EQ(DpiScale(144).toDevice(client), (Size{1157, 1014}));
    EXPECT_EQ(DpiScale(192).toDevice(client), (Size{1542, 1352}));
}

TEST(DpiScale, DensePicturesAboveOneHundredPercent) {
    EXPECT_FALSE(DpiScale(96).densePictures());
    EXPECT_TRUE(DpiScale(120).densePictures());
    EXPECT_TRUE(DpiScale(192).densePictures());
    EXPECT_FALSE(DpiScale(0).densePictures());  // an unknown density is taken as 96
}

}  // namespace
}  // namespace pilora::testing

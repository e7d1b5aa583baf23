// The board in windows of every size and density: boxes, repaints, clicks and fitting.
#include <gtest/gtest.h>

#include "board/design.h"
#include "board/scale.h"
#include "game/geometry.h"

namespace pilora::testing {
namespace {

// Denser screens (96 dpi times 1 to 3) and windows the player has resized,
// with the board centred in a margin.
const BoardScale kScales[] = {
    BoardScale(1.0, {0, 0}),          BoardScale(1.25, {0, 0}),        BoardScale(1.5, {0, 0}),
    BoardScale(1.75, {0, 0}),         BoardScale(2.0, {0, 0}),         BoardScale(3.0, {0, 0}),
    BoardScale::fitting({1200, 700}), BoardScale::fitting({500, 900}),
};

class ScaleTest : public ::testing::TestWithParam<BoardScale> {};

TEST_P(ScaleTest, TouchingBoxesStayTouchingAndRepaintsCoverThem) {
    const BoardScale scale = GetParam();
    // Two tiles side by side and a label with an odd offset.
    const Rect a{352, 32, 65, 73};
    const Rect b{417, 32, 65, 73};
    EXPECT_EQ(scale.toWindow(a).right(), scale.toWindow(b).left());
    for (const Rect& r : {a, b, Rect{7, 3, 11, 5}}) {
        const Rect drawn = scale.toWindow(r);
        const Rect repainted = scale.covering(r);
        EXPECT_EQ(repainted.united(drawn), repainted);
    }
}

TEST_P(ScaleTest, EveryWindowPixelOfABoxPointsIntoIt) {
    const BoardScale scale = GetParam();
    for (const Rect& box : {Rect{714, 8, 99, 16}, Rect{352, 32, 65, 73}}) {
        const Rect drawn = scale.toWindow(box);
        for (int x = drawn.left(); x < drawn.right(); ++x)
            for (int y = drawn.top(); y < drawn.bottom(); ++y)
                ASSERT_TRUE(box.contains(scale.toDesign({x, y}))) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScaleTest, ::testing::ValuesIn(kScales));

TEST(BoardScale, TheWindowAtCommonDensities) {
    const struct {
        double factor;
        Size window;
    } cases[] = {{1.0, {771, 676}}, {1.5, {1157, 1014}}, {2.0, {1542, 1352}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(BoardScale::windowFor(c.factor), c.window);
        // That window fits the board at exactly that factor, with no margin.
        const BoardScale fitted = BoardScale::fitting(c.window);
        EXPECT_DOUBLE_EQ(fitted.factor(), c.factor);
        EXPECT_EQ(fitted.origin(), (Point{0, 0}));
        EXPECT_EQ(fitted.boardArea(), (Rect{0, 0, c.window.width, c.window.height}));
    }
}

TEST(BoardScale, AWiderOrTallerWindowCentresTheBoardInAMargin) {
    const BoardScale wide = BoardScale::fitting({2000, 676});
    EXPECT_DOUBLE_EQ(wide.factor(), 1.0);
    EXPECT_EQ(wide.boardArea(), (Rect{614, 0, 771, 676}));
    const BoardScale taller = BoardScale::fitting({771, 760});
    EXPECT_EQ(taller.layout(), Layout::Wide);
    EXPECT_EQ(taller.boardArea(), (Rect{0, 42, 771, 676}));
    // Half size: everything half as large, clicks mapped back.
    const BoardScale half = BoardScale::fitting({386, 338});
    EXPECT_EQ(half.toWindow(Rect{352, 32, 65, 73}), (Rect{176, 16, 33, 37}));
    EXPECT_EQ(half.toDesign({190, 30}), (Point{380, 60}));
}

TEST(BoardScale, AWindowTallerThanWideLaysTheBoardOutTallAcrossItsWholeWidth) {
    // A phone held upright, and the same phone's screen at three pixels to a unit.
    for (const double ratio : {1.0, 3.0}) {
        const Size window = devicePixels({360, 640}, ratio);
        const BoardScale tall = BoardScale::fitting(window, ratio);
        EXPECT_EQ(tall.layout(), Layout::Tall);
        const Rect board = tall.boardArea();
        EXPECT_EQ(board.x, 0);
        EXPECT_EQ(board.width, window.width);
        EXPECT_GE(board.y, 0);
        EXPECT_LE(board.bottom(), window.height);
        // The narrowest tile is a fingertip wide.
        const Rect tile = tall.toWindowSized(
            onCanvas(pixelBox(1080, 8880, kTileWidth, kTileHeight), pyramidOffset(Layout::Tall)));
        EXPECT_GE(tile.width / ratio, 35.0);
        EXPECT_GE(tile.x, 0);
    }
    // A square window keeps the design's layout; turned a pixel upright, it is tall.
    EXPECT_EQ(BoardScale::fitting({700, 700}).layout(), Layout::Wide);
    EXPECT_EQ(BoardScale::fitting({700, 701}).layout(), Layout::Tall);
    EXPECT_NE(BoardScale::fitting({700, 700}), BoardScale::fitting({700, 701}));
}

TEST(BoardScale, AWindowWithNoSizeKeepsAUsableScale) {
    const BoardScale none = BoardScale::fitting({0, 0});
    EXPECT_GT(none.factor(), 0.0);
    EXPECT_EQ(none.toWindow(none.toDesign({0, 0})), (Point{0, 0}));
}

}  // namespace
}  // namespace pilora::testing

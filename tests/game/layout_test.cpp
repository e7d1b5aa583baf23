/*
 * Checks the fixed geometry of the pyramid, which two tiles hold up each tile, the order in which
 * falling tiles are visited, and the state a new game starts in. Rows count from 1 at the bottom
 * to 8 at the apex. Indexes run 35, 1..7 along the bottom, then 8..34 upwards, with 0 at the top,
 * so neither the lowest nor the highest index sits where plain counting would put it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/layout.h"

namespace pilora {
namespace {

struct PlaceCase {
    int index, row, left, top;
};

TEST(Layout, PlacesAndRowsOfLandmarkTiles) {
    // Each row starts 600 further right and 1200 higher than the one below, and neighbours stand
    // 1200 apart: tile 21, first in row 4, is at left 1080 + 3 * 600 = 2880 and top 8880 - 3 *
    // 1200 = 5280.
    const PlaceCase cases[] = {
        {35, 1, 1080, 8880}, {1, 1, 2280, 8880},  {7, 1, 9480, 8880},  // bottom row starts with 35
        {8, 2, 1680, 7680},  {14, 2, 8880, 7680}, {15, 3, 2280, 6480}, {21, 4, 2880, 5280},
        {26, 5, 3480, 4080}, {29, 5, 7080, 4080}, {30, 6, 4080, 2880}, {33, 7, 4680, 1680},
        {34, 7, 5880, 1680}, {0, 8, 5280, 480},  // apex
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(rowOf(c.index), c.row);
        EXPECT_EQ(layoutPlace(c.index).left, c.left);
        EXPECT_EQ(layoutPlace(c.index).top, c.top);
    }
}

TEST(Layout, EveryTileRestsOnTheTwoTilesBelowIt) {
    for (int i = 0; i < kTileCount; ++i) {
        SCOPED_TRACE(i);
        const Supports s = supportsOf(i);
        // The bottom row rests on no tile, which -1 marks on both sides; the checks further down
        // need real indexes, so these tiles skip them.
        if (rowOf(i) == 1) {
            EXPECT_EQ(s.left, -1);
            EXPECT_EQ(s.right, -1);
            continue;
        }
        EXPECT_EQ(rowOf(s.left), rowOf(i) - 1);
        EXPECT_EQ(rowOf(s.right), rowOf(i) - 1);
        EXPECT_EQ(layoutPlace(i).left, layoutPlace(s.left).left + 600);
        EXPECT_EQ(layoutPlace(s.right).left, layoutPlace(s.left).left + 1200);
    }
}

TEST(Layout, SupportTableSpotChecks) {
    const int cases[][3] = {{8, 35, 1},   {14, 6, 7},   {15, 8, 9},   {21, 15, 16}, {26, 21, 22},
                            {30, 26, 27}, {33, 30, 31}, {34, 31, 32}, {0, 33, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(supportsOf(c[0]).left, c[1]);
        EXPECT_EQ(supportsOf(c[0]).right, c[2]);
    }
}

TEST(Layout, FallOrderVisitsEveryUpperTileOnceWithTheApexLast) {
    const auto& order = fallOrder();
    EXPECT_EQ(order.front(), 8);
    EXPECT_EQ(order.back(), 0);
    for (std::size_t k = 0; k + 1 < order.size(); ++k) EXPECT_EQ(order[k], static_cast<int>(k) + 8);
    std::set<int> seen(order.begin(), order.end());
    // Eight of the 36 tiles form the bottom row and never fall, which leaves 28: tiles 8 to 34,
    // then 0.
    EXPECT_EQ(seen.size(), 28u);
    for (int i : order) EXPECT_GT(rowOf(i), 1);
}

TEST(Layout, GapsBetweenNeighboursAndRows) {
    // Neighbours are 1200 apart and a tile is 975 wide, leaving 225; rows are also 1200 apart and
    // a tile is 1095 high, leaving 105.
    EXPECT_EQ(layoutPlace(1).left - (layoutPlace(35).left + kTileWidth), 225);
    EXPECT_EQ(layoutPlace(35).top - (layoutPlace(8).top + kTileHeight), 105);
}

TEST(Layout, IndexesOutsideTheBoardHaveNoRowAndNoSupports) {
    for (int i : {-1, 36, 1000}) {
        EXPECT_EQ(rowOf(i), 0);
        EXPECT_EQ(supportsOf(i).left, -1);
    }
}

TEST(GameStateStart, EveryItemAtItsStartingValue) {
    // No deal has happened yet, so the tiles have no picture, while the hidden lament and banner
    // face already hold their text and picture.
    const GameState s = newGameState();
    for (int i = 0; i < kTileCount; ++i) {
        const Tile& t = s.tiles[i];
        EXPECT_EQ(t.index, i);
        EXPECT_EQ(t.left, layoutPlace(i).left);
        EXPECT_EQ(t.top, layoutPlace(i).top);
        EXPECT_EQ(t.width, 975);
        EXPECT_EQ(t.height, 1095);
        EXPECT_TRUE(t.visible);
        EXPECT_TRUE(t.clickable);
        EXPECT_EQ(t.picture, PictureRef::None);
    }
    EXPECT_EQ(s.score, 0);
    EXPECT_TRUE(s.target.visible);
    EXPECT_FALSE(s.timers.fall || s.timers.blink || s.timers.scroll);
    EXPECT_TRUE(s.instruction.visible);
    EXPECT_EQ(s.prompt.text, "この画像をクリックしてください↓");
    EXPECT_TRUE(s.prompt.visible);
    EXPECT_EQ(s.lament.text, "あーあ");
    EXPECT_FALSE(s.lament.visible);
    EXPECT_FALSE(s.banner.visible);
    EXPECT_EQ(s.banner.colour, (Rgb{255, 128, 255}));
    EXPECT_EQ(s.banner.top, 150);
    EXPECT_TRUE(s.apexHint.visible);
    EXPECT_FALSE(s.bannerFace.visible);
    EXPECT_EQ(s.bannerFace.picture, facePicture(6));
    EXPECT_EQ(s.bannerFace.top, 120);
}

}  // namespace
}  // namespace pilora

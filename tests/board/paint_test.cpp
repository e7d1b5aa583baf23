// What the board paints, through the primitives every front end implements.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/paint.h"
#include "game/layout.h"
#include "tests/board/board_fixture.h"
#include "tests/board/recording_canvas.h"
#include "tests/support/faces.h"
#include "tests/support/play.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora::testing {
namespace {

const std::string kWindow = NamedPixels::colourName(kWindowColour);

class PaintTest : public BoardFixture {
protected:
    Board& start(const std::vector<int>& faces = sameFace(0), Size window = {771, 676}) {
        BoardFixture::start(faces);
        board->setScale(BoardScale::fitting(window));
        pixels = std::make_unique<NamedPixels>(window);
        size = window;
        return *board;
    }
    void paintAll() { board->paint(*pixels, {0, 0, size.width, size.height}); }
    // Taking 8 and 9 lets tile 15 (face 1) fall straight down over tile 1
    // (face 2): where the two overlap after 15 steps.
    Rect fallFifteenOverOne() {
        start(facesWith({{15, 1}, {1, 2}}));
        board->clickTile(8);
        board->clickTile(9);
        for (int tick = 0; tick < 15; ++tick) board->tick(Tick::Fall);
        return tileBox(15).intersected(tileBox(1));
    }
    const LabelPaint* label(Item kind) const {
        for (const LabelPaint& l : pixels->labels)
            if (l.label == kind) return &l;
        return nullptr;
    }

    std::unique_ptr<NamedPixels> pixels;
    Size size;
};

TEST_F(PaintTest, EveryPixelOfTheWindowIsPainted) {
    for (Size window : {Size{771, 676}, Size{1157, 1014}, Size{1000, 600}}) {
        SCOPED_TRACE(window.width);
        start(sameFace(0), window);
        paintAll();
        EXPECT_EQ(pixels->pointsNotShowing({0, 0, window.width, window.height}, ""),
                  window.width * window.height);
    }
}

TEST_F(PaintTest, TilesShowTheirFacesAndTheBackgroundShowsBetweenThem) {
    start(facesWith({{0, 3}, {35, 5}}));
    paintAll();
    EXPECT_EQ(pixels->pointsNotShowing(tileBox(0), "face 3"), 0);
    EXPECT_EQ(pixels->pointsNotShowing(tileBox(35), "face 5"), 0);
    // The gap between tiles 35 and 1, and a place with nothing on it.
    EXPECT_EQ(pixels->at({tileBox(35).right() + 2, tileBox(35).centre().y}), "background");
    EXPECT_EQ(pixels->at({20, 400}), "background");
    // The background picture ends two pixels above the window's bottom edge.
    EXPECT_EQ(pixels->at({400, 675}), kWindow);
    EXPECT_EQ(pixels->at({400, 673}), "background");
}

TEST_F(PaintTest, TheBackgroundIsNeverDrawnUnderAPicture) {
    start();
    paintAll();
    for (const Rect& part : pixels->backgroundParts)
        for (const Rect& picture : pixels->pictures) ASSERT_FALSE(part.intersects(picture));
}

TEST_F(PaintTest, AFallingTileIsDrawnOverTheTilesOfLowerIndexItPasses) {
    const Rect overlap = fallFifteenOverOne();
    ASSERT_FALSE(overlap.isEmpty());
    paintAll();
    EXPECT_EQ(pixels->pointsNotShowing(overlap, "face 1"), 0);
}

TEST_F(PaintTest, WhatAnOpaqueItemAboveHidesIsNotDrawn) {
    // Where the falling tile 15 lies over tile 1 only 15 is drawn.
    const Rect overlap = fallFifteenOverOne();
    pixels->clipTo(overlap);
    board->paint(*pixels, overlap);
    EXPECT_EQ(pixels->pictures, std::vector<Rect>{tileBox(15)});
    EXPECT_EQ(pixels->pointsNotShowing(overlap, "face 1"), 0);

    // The banner's passes: a label it slides over is drawn only where it shows.
    start();
    winByClicks(board->state(), [this](int tile) { board->clickTile(tile); });
    int passedOver = 0;
    for (int tick = 0; tick < 60; ++tick) {
        const Update step = board->tick(Tick::Scroll);
        NamedPixels after(size);
        for (const Rect& area : step.changed) {
            after.clipTo(area);
            board->paint(after, area);
        }
        Rect banner;
        for (const LabelPaint& l : after.labels)
            if (l.label == Item::Banner) banner = l.box;
        // The labels drawn before the banner lie under it; the score and the link lie over it.
        std::vector<Item> under;
        for (const SceneItem& item : board->scene()) {
            if (item.kind == Item::Banner) break;
            if (item.showsPicture()) continue;
            under.push_back(item.kind);
            passedOver += board->scale().covering(item.paintArea).intersects(banner);
        }
        for (const LabelPaint& l : after.labels) {
            if (std::find(under.begin(), under.end(), l.label) != under.end()) {
                EXPECT_FALSE(l.area.intersects(banner)) << tick;
            }
        }
    }
    EXPECT_GT(passedOver, 0);
}

TEST_F(PaintTest, AMissingPictureShowsItsFacesColourOnEveryFrontEnd) {
    start(facesWith({{0, 2}, {35, 4}}));
    pixels->missing = {NamedPixels::pictureName(facePicture(2)),
                       NamedPixels::pictureName(facePicture(4))};
    pixels->hasBackground = false;
    paintAll();
    EXPECT_EQ(pixels->pointsNotShowing(tileBox(0),
                                       NamedPixels::colourName(standInColour(facePicture(2)))),
              0);
    EXPECT_EQ(pixels->at(tileBox(35).centre()),
              NamedPixels::colourName(standInColour(facePicture(4))));
    EXPECT_NE(standInColour(facePicture(2)), standInColour(facePicture(4)));
    // Without its background picture the board shows the window's colour.
    EXPECT_EQ(pixels->at({20, 400}), kWindow);
}

TEST_F(PaintTest, TheBannerCoversItsBoxAndItsTextStaysInside) {
    start();
    winByClicks(board->state(), [this](int tile) { board->clickTile(tile); });
    for (int tick = 0; tick < 20; ++tick) board->tick(Tick::Scroll);
    paintAll();
    const LabelPaint* banner = label(Item::Banner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->area, banner->box);
    EXPECT_EQ(
        pixels->pointsNotShowing(banner->box, "label " + NamedPixels::colourName(kBannerPink)), 0);
    // Just above it, where it was a tick ago, the background shows again.
    EXPECT_EQ(pixels->at({banner->box.centre().x, banner->box.top() - 2}), "background");
}

TEST_F(PaintTest, OnlyTheAskedAreaIsPainted) {
    start();
    paintAll();
    const Update taken = board->clickTile(0);
    NamedPixels after({771, 676});
    for (const Rect& area : taken.changed) {
        after.clipTo(area);
        board->paint(after, area);
    }
    // The apex's place shows the background again, and nothing else was touched.
    EXPECT_EQ(after.at(tileBox(0).centre()), "background");
    EXPECT_EQ(after.at(tileBox(35).centre()), "");
    EXPECT_EQ(after.at({20, 400}), "");
}

TEST_F(PaintTest, ALargerWindowShowsTheBoardLargerAndCentredInTheWindowsColour) {
    start(facesWith({{0, 3}}), {1700, 1014});  // 150 %, and wider than the board
    paintAll();
    const BoardScale& scale = board->scale();
    EXPECT_DOUBLE_EQ(scale.factor(), 1.5);
    EXPECT_EQ(scale.boardArea(), (Rect{271, 0, 1157, 1014}));
    EXPECT_EQ(tileBox(0), (Rect{271 + 528, 48, 98, 110}));
    EXPECT_EQ(pixels->pointsNotShowing(tileBox(0), "face 3"), 0);
    EXPECT_EQ(pixels->pointsNotShowing({0, 0, 271, 1014}, kWindow), 0);
    EXPECT_EQ(pixels->pointsNotShowing({271 + 1157, 0, 1700 - 271 - 1157, 1014}, kWindow), 0);
    // Text grows with the board, from the same lines.
    const LabelPaint* instruction = label(Item::Instruction);
    ASSERT_NE(instruction, nullptr);
    EXPECT_DOUBLE_EQ(instruction->scale, 1.5);
    EXPECT_EQ(instruction->box, scale.toWindow(labelDesign(Item::Instruction).box));
}

TEST_F(PaintTest, EachPictureComesFromThePlainFileOrTheDenseOneByItsSizeOnTheScreen) {
    // Tiles are 65 x 73 at the design's size: far below the plain file, even
    // on a screen of three pixels a unit; the background only at its own size.
    const struct {
        Size window;
        double pixelRatio;
        const char* tile;
        const char* background;
    } cases[] = {
        {{771, 676}, 1.0, "face3.jpg", "background.jpg"},
        {{771, 676}, 2.0, "face3.jpg", "background@2x.jpg"},
        {{3084, 2704}, 1.0, "face3.jpg", "background@2x.jpg"},
        {{2313, 2028}, 2.0, "face3@2x.jpg", "background@2x.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width);
        SCOPED_TRACE(c.pixelRatio);
        start(facesWith({{0, 3}}), c.window);
        board->paint(*pixels, {0, 0, size.width, size.height}, c.pixelRatio);
        EXPECT_EQ(pixels->files.front(), c.background);
        EXPECT_NE(std::find(pixels->files.begin(), pixels->files.end(), c.tile),
                  pixels->files.end());
    }
}

TEST(PictureFiles, EveryPictureHasAPlainAndADenseFileOfTwiceItsSize) {
    // Each picture's files: the plain one where drawn at its own size, the
    // dense one where drawn a pixel larger.
    std::vector<std::pair<PictureFile, PictureFile>> files;
    const auto both = [&](auto fileFor, Size plainSize) {
        const PictureFile plain = fileFor(plainSize);
        files.emplace_back(plain, fileFor(Size{plain.size.width + 1, plain.size.height}));
    };
    for (int face = 0; face < kFaceCount; ++face)
        both([face](Size s) { return pictureFile(facePicture(face), s); }, {320, 410});
    both([](Size s) { return pictureFile(PictureRef::Fallen, s); }, {256, 192});
    both([](Size s) { return backgroundFile(s); }, kBackgroundSize);
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kFaceCount + 2));
    for (const auto& [plain, dense] : files) {
        SCOPED_TRACE(plain.name);
        EXPECT_EQ(std::string(dense.name),
                  std::string(plain.name).insert(plain.name.find('.'), "@2x"));
        EXPECT_EQ(dense.size.width, 2 * plain.size.width);
        EXPECT_EQ(dense.size.height, 2 * plain.size.height);
    }
    EXPECT_EQ(pictureFile(PictureRef::None, {10, 10}).name, "");
    EXPECT_EQ(pictureFile(PictureRef::Fallen, {256, 192}).name, "fallen.jpg");
    EXPECT_EQ(pictureFile(PictureRef::Fallen, {257, 192}).name, "fallen@2x.jpg");
}

TEST(MergeAreas, JoinsAreasWhereTheBoxRoundThemIsLittleLarger) {
    const struct {
        const char* what;
        std::vector<Rect> areas;
        std::vector<Rect> merged;
    } cases[] = {
        {"a box and where it moved", {{10, 10, 50, 40}, {10, 13, 50, 40}}, {{10, 10, 50, 43}}},
        {"side by side, as tall", {{0, 0, 10, 20}, {10, 0, 30, 20}}, {{0, 0, 40, 20}}},
        {"side by side, a little higher", {{0, 2, 10, 20}, {10, 0, 30, 20}}, {{0, 0, 40, 22}}},
        {"a gap as wide as both", {{0, 0, 10, 10}, {20, 0, 10, 10}},
         {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"far apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"touching at a corner only", {{0, 0, 10, 10}, {10, 10, 10, 10}},
         {{0, 0, 10, 10}, {10, 10, 10, 10}}},
        {"one inside another, and empty ones", {{0, 0, 20, 20}, {5, 5, 2, 2}, {3, 3, 0, 5}},
         {{0, 0, 20, 20}}},
        {"a chain", {{0, 0, 10, 10}, {0, 100, 10, 10}, {0, 10, 10, 90}}, {{0, 0, 10, 110}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mergeAreas(c.areas), c.merged);
    }
}

TEST(Subtract, LeavesWhatIsOutsideTheHoleInPiecesThatDoNotOverlap) {
    const Rect whole{0, 0, 10, 10};
    const struct {
        Rect hole;
        int area;
    } cases[] = {
        {{3, 3, 4, 4}, 84}, {{-5, -5, 30, 30}, 0}, {{20, 20, 5, 5}, 100}, {{0, 0, 10, 4}, 60}};
    for (const auto& c : cases) {
        const std::vector<Rect> pieces = subtract({whole}, c.hole);
        int area = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            area += pieces[i].width * pieces[i].height;
            EXPECT_FALSE(pieces[i].intersects(c.hole));
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(pieces[i].intersects(pieces[j]));
        }
        EXPECT_EQ(area, c.area);
    }
}

}  // namespace
}  // namespace pilora::testing

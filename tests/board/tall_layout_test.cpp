// The board in a window taller than wide (a phone held upright): every item
// inside the window and none over another, whatever text a label shows;
// clicks that map back to what is drawn; a turn in the middle of a fall;
// and a fingertip's tap in the gap beside a tile.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "board/layout.h"
#include "board/messages.h"
#include "board/session.h"
#include "game/layout.h"
#include "game/rules.h"
#include "tests/board/board_fixture.h"
#include "tests/board/fixed_measure.h"
#include "tests/board/recording_canvas.h"
#include "tests/board/recording_host.h"

namespace pilora::testing {
namespace {

// Phones and tablets held upright, at one and at three pixels to a unit,
// and a desktop window just taller than wide.
const Size kUpright[] = {{360, 640}, {1080, 1920}, {412, 823}, {320, 568}, {768, 1024}, {600, 601}};

// The labels that always keep their place; the lament and the banner lie
// over the pyramid by design.
const Item kPlacedLabels[] = {Item::Instruction, Item::Prompt,     Item::ScoreTitle,
                              Item::ApexHint,    Item::ReadmeLink, Item::Score};

// Where a label's lines are inked, as the measure draws them.
Rect inkOf(const PlacedText& placed, const FontStyle& font, TextMeasure& measure) {
    Rect ink;
    for (const TextLine& line : placed.lines) {
        const LineMetrics m = measure.measureLine(font, line.text);
        const double left = placed.box.x + line.x;
        const double top = placed.box.y + line.baseline - m.ascent;
        const int x = static_cast<int>(std::floor(left));
        const int y = static_cast<int>(std::floor(top));
        ink = ink.united({x, y, static_cast<int>(std::ceil(left + m.extent)) - x,
                          static_cast<int>(std::ceil(top + m.ascent + m.descent)) - y});
    }
    return ink;
}

// Where the floor stops a falling tile of the design.
int landedTop(int top) {
    while (top + kTileHeight < kClientHeight) top += kFallStep;
    return top;
}

struct Thing {
    std::string name;
    Rect box;  // on the tall canvas
};

// Everything the tall board shows that must stand clear of the rest: each
// label with the box and the ink of every text it can show, the target,
// each tile with the path it falls to the floor, and the buttons.
std::vector<Thing> tallThings(Typesetter& typesetter, TextMeasure& measure) {
    const Language language = typesetter.language();
    std::vector<Thing> things;
    for (const Item label : kPlacedLabels) {
        Rect all;
        const FontStyle& font = labelDesign(label, Layout::Tall).font;
        for (const std::string& text : textsOf(label, language)) {
            const PlacedText& placed = typesetter.place(label, text, Layout::Tall);
            all = all.united(placed.box).united(inkOf(placed, font, measure));
        }
        things.push_back({"label " + std::to_string(static_cast<int>(label)), all});
    }
    things.push_back({"target", targetBox(Layout::Tall)});
    const Point offset = pyramidOffset(Layout::Tall);
    for (int i = 0; i < kTileCount; ++i) {
        const Place p = layoutPlace(i);
        Rect box = pixelBox(p.left, p.top, kTileWidth, kTileHeight);
        if (supportsOf(i).left >= 0)
            box = box.united(pixelBox(p.left, landedTop(p.top), kTileWidth, kTileHeight));
        things.push_back({"tile " + std::to_string(i), onCanvas(box, offset)});
    }
    for (const ButtonDesign& b : buttonDesigns(Layout::Tall))
        things.push_back({"button " + std::string(buttonText(b.button, language)), b.box});
    return things;
}

bool isTile(const Thing& t) { return t.name.rfind("tile ", 0) == 0; }

// Japanese as the game writes it, and text a tenth wider (another
// language's, or a wider font's): the tall boxes leave room for it.
class TallFit : public ::testing::TestWithParam<double> {};

TEST_P(TallFit, EveryItemStandsInsideTheCanvasAndNoneOverAnother) {
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
        FixedMeasure measure(GetParam());
        Typesetter typesetter(measure, language);
        const std::vector<Thing> things = tallThings(typesetter, measure);
        const Size canvasArea = canvasSize(Layout::Tall);
        const Rect canvas{0, 0, canvasArea.width, canvasArea.height};
        for (std::size_t i = 0; i < things.size(); ++i) {
            EXPECT_EQ(things[i].box.intersected(canvas), things[i].box) << things[i].name;
            for (std::size_t j = i + 1; j < things.size(); ++j) {
                // Tiles fall past one another; that is the game.
                if (isTile(things[i]) && isTile(things[j])) continue;
                EXPECT_FALSE(things[i].box.intersects(things[j].box))
                    << things[i].name << " and " << things[j].name;
            }
        }
    }
}

TEST_P(TallFit, TheLamentsAndTheBannerReadInFull) {
    FixedMeasure measure(GetParam());
    Typesetter typesetter(measure);
    const int width = canvasSize(Layout::Tall).width;
    for (const std::string& text : textsOf(Item::Lament)) {
        const PlacedText& placed = typesetter.place(Item::Lament, text, Layout::Tall);
        const Rect ink = inkOf(placed, labelDesign(Item::Lament, Layout::Tall).font, measure);
        EXPECT_GE(ink.left(), 0) << text;
        EXPECT_LE(ink.right(), width) << text;
    }
    // The banner's lines break as in the design's layout, inside the canvas.
    const std::string bannerText = text(Language::Japanese, Message::Banner);
    const PlacedText& banner = typesetter.place(Item::Banner, bannerText, Layout::Tall);
    const PlacedText& design = typesetter.place(Item::Banner, bannerText, Layout::Wide);
    ASSERT_EQ(banner.lines.size(), design.lines.size());
    for (std::size_t i = 0; i < banner.lines.size(); ++i) {
        EXPECT_EQ(banner.lines[i].text, design.lines[i].text);
        EXPECT_EQ(banner.lines[i].x, design.lines[i].x);
    }
    EXPECT_EQ(banner.box.size(), design.box.size());
    EXPECT_GE(banner.box.left(), 0);
    EXPECT_LE(banner.box.right(), width);
}

INSTANTIATE_TEST_SUITE_P(Widths, TallFit, ::testing::Values(1.0, 1.1));

class TallSession : public SessionFixture {
protected:
    void turn(Size size) {
        session.resize(size);
        ASSERT_EQ(session.scale().layout(), layoutFor(size));
    }
    const SceneItem* hit(Point window) const {
        return itemAt(session.board()->scene(), session.scale().toDesign(window));
    }
};

TEST_F(TallSession, AtEveryUprightSizeTheBoardFillsTheWidthAndEveryItemIsInTheWindow) {
    start();
    for (const Size size : kUpright) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        turn(size);
        const BoardScale& scale = session.scale();
        const Rect window{0, 0, size.width, size.height};
        ASSERT_FALSE(host.placedAt.empty());
        EXPECT_EQ(host.placedAt.back(), scale);
        // The board spans the width, or the height where the window is nearly square.
        const Rect board = scale.boardArea();
        EXPECT_EQ(board.intersected(window), board);
        EXPECT_TRUE(board.width >= size.width - 1 || board.height >= size.height - 1);
        std::vector<Rect> shown;
        for (const SceneItem& item : session.board()->scene())
            shown.push_back(scale.toWindow(item.box));
        for (const ButtonDesign& b : buttonDesigns()) shown.push_back(buttonBox(b.button, scale));
        for (const Rect& box : shown) EXPECT_EQ(box.intersected(window), box);
        // The buttons are large enough for a finger, and their text to read,
        // at a phone's 360 units across.
        if (size.width == 360) {
            for (const ButtonDesign& b : buttonDesigns(Layout::Tall)) {
                const Rect box = buttonBox(b.button, scale);
                EXPECT_GE(box.height, 44);
                EXPECT_GE(box.width, 44);
                EXPECT_GE(b.font.pixelSize() * scale.factor(), 12.0);
            }
        }
    }
}

TEST_F(TallSession, EveryPixelOfATileHitsItAndTheNextPixelOutDoesNot) {
    start();
    for (const Size size : {Size{360, 640}, Size{1080, 1920}, Size{771, 676}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        turn(size);
        for (int i = 0; i < kTileCount; ++i) {
            const Rect box = tileBox(i);
            for (const Point inside : {box.topLeft(), Point{box.right() - 1, box.bottom() - 1},
                                       Point{box.right() - 1, box.top()}, box.centre()}) {
                const SceneItem* under = hit(inside);
                ASSERT_NE(under, nullptr) << "tile " << i;
                EXPECT_EQ(under->tile, i);
            }
            for (const Point outside :
                 {Point{box.left() - 1, box.centre().y}, Point{box.right(), box.centre().y}}) {
                const SceneItem* under = hit(outside);
                EXPECT_TRUE(!under || under->tile != i) << "tile " << i;
            }
        }
        // And a click there takes it.
        const int before = state().score;
        clickTile(0);
        EXPECT_EQ(state().score, before + 1);
        EXPECT_FALSE(state().tiles[0].visible);
        session.reset();
    }
}

TEST_F(TallSession, ATurnInTheMiddleOfAFallKeepsTheTileFallingAndCatchable) {
    start();
    // Taking 35 and 1 leaves tile 8 without its supports.
    clickTile(35);
    clickTile(1);
    tickWhileRunning(Tick::Fall, 3);
    const int top = state().tiles[8].top;
    ASSERT_GT(top, layoutPlace(8).top);
    ASSERT_TRUE(host.runs(Tick::Fall));
    host.repainted.clear();

    turn({360, 640});
    // Nothing of the game changed; everything is drawn again where it now stands.
    EXPECT_EQ(state().tiles[8].top, top);
    EXPECT_TRUE(host.runs(Tick::Fall));
    EXPECT_EQ(host.repainted, (std::vector<Rect>{{0, 0, 360, 640}}));
    // It goes on falling, drawn where the tall board's pyramid stands, and
    // what is painted again is where it was and where it now is.
    const Rect was = tileBox(8);
    host.repainted.clear();
    tickWhileRunning(Tick::Fall, 1);
    EXPECT_EQ(state().tiles[8].top, top + kFallStep);
    const auto repainted = [&](const Rect& box) {
        for (const Rect& area : host.repainted)
            if (area.intersected(box) == box) return true;
        return false;
    };
    EXPECT_TRUE(repainted(was));
    EXPECT_TRUE(repainted(tileBox(8)));
    tickWhileRunning(Tick::Fall, 1);
    EXPECT_EQ(state().tiles[8].top, top + 2 * kFallStep);
    Rect falling;
    for (const SceneItem& item : session.board()->scene())
        if (item.kind == Item::Tile && item.tile == 8) falling = session.scale().toWindow(item.box);
    EXPECT_EQ(falling, tileBox(8));
    // Turned back and forth, a click where it is drawn catches it.
    turn({771, 676});
    turn({360, 640});
    const int score = state().score;
    click(tileBox(8).centre());
    EXPECT_EQ(state().score, score + 1);
    EXPECT_FALSE(state().tiles[8].visible);
}

TEST_F(TallSession, ATileLeftToFallLandsOnTheTallBoardsFloorAboveTheButtons) {
    start();
    turn({360, 640});
    clickTile(35);
    clickTile(1);
    tickWhileRunning(Tick::Fall, 100);
    ASSERT_TRUE(state().lament.visible);
    ASSERT_EQ(state().tiles[8].picture, PictureRef::Fallen);
    const Rect landed = tileBox(8);
    const Rect board = session.scale().boardArea();
    EXPECT_EQ(landed.intersected(board), landed);
    for (const ButtonDesign& b : buttonDesigns())
        EXPECT_FALSE(landed.intersects(buttonBox(b.button, session.scale())));
    // It lies level with the bottom row, on the same floor.
    EXPECT_GE(landed.bottom(), tileBox(2).bottom());
}

// A canvas that keeps each picture drawn, at the size drawn.
class PictureSizes : public Canvas {
public:
    void fill(const Rect&, Rgb) override {}
    bool drawPicture(const PictureFile& file, const Rect& box, std::span<const Rect>) override {
        drawn.push_back({file, box.size()});
        return true;
    }
    void drawLabel(const LabelPaint&) override {}
    std::vector<PictureDrawn> drawn;
};

TEST_F(TallSession, TheFirstFramesPicturesAreTheFilesAndSizesTheTallBoardDraws) {
    for (const double ratio : {1.0, 3.0}) {
        const Size size = devicePixels({360, 640}, ratio);
        session.resize(size, ratio, 1.0);
        random.queueDeal(sameFace(2));
        session.load();
        PictureSizes canvas;
        session.paint(canvas, {0, 0, size.width, size.height});
        const std::vector<PictureDrawn> first = firstFramePictures(session.scale(), 1.0);
        // The target is decoded when drawn: it shows whichever face the deal gives.
        const Size target = session.scale().toWindowSized(targetBox(Layout::Tall)).size();
        ASSERT_FALSE(canvas.drawn.empty());
        for (const PictureDrawn& d : canvas.drawn) {
            if (d.size == target) continue;
            bool listed = false;
            for (const PictureDrawn& f : first)
                listed = listed || (f.file == d.file && f.size == d.size);
            EXPECT_TRUE(listed) << d.file.name << " " << d.size.width << " x " << d.size.height;
        }
        session.unload();
    }
}

// A tap at the design's size, where a pixel is a pixel of the design: the
// bottom row's tiles 35 (x 72 to 136) and 1 (x 152 to 216), from y 592 to
// 664; tile 8 above them, from x 112 to 176 and y 512 to 584.
struct Tap {
    const char* where;
    Point at;
    PointerKind pointer;
    int takes;  // the tile taken, or -1 for none
};

const Tap kTaps[] = {
    {"on the tile, by mouse", {100, 600}, PointerKind::Mouse, 35},
    {"on the tile, by finger", {100, 600}, PointerKind::Touch, 35},
    {"just right of it, by mouse", {137, 600}, PointerKind::Mouse, -1},
    {"just right of it, by finger", {137, 600}, PointerKind::Touch, 35},
    {"nearer the left tile", {143, 600}, PointerKind::Touch, 35},
    {"nearer the right tile", {145, 600}, PointerKind::Touch, 1},
    {"half a gap out on the pyramid's edge", {65, 600}, PointerKind::Touch, 35},
    {"past half a gap", {63, 600}, PointerKind::Touch, -1},
    {"between the rows, nearer the row above", {120, 587}, PointerKind::Touch, 8},
    {"between the rows, nearer the row below", {120, 589}, PointerKind::Touch, 35},
    {"below the bottom row, within half a gap", {100, 667}, PointerKind::Touch, 35},
    {"below the bottom row, past half a gap", {100, 669}, PointerKind::Touch, -1},
    {"in a corner between three tiles", {144, 588}, PointerKind::Touch, 8},
};

class TapTest : public BoardFixture, public ::testing::WithParamInterface<Tap> {};

TEST_P(TapTest, AFingerTakesTheTileItLandsBesideAndAMouseOnlyTheOneUnderIt) {
    const Tap& tap = GetParam();
    start();
    ASSERT_EQ(tileBox(35), (Rect{72, 592, 65, 73}));
    board->press(tap.at, tap.pointer);
    for (int i = 0; i < kTileCount; ++i)
        EXPECT_EQ(board->state().tiles[i].visible, i != tap.takes) << "tile " << i;
}

INSTANTIATE_TEST_SUITE_P(Taps, TapTest, ::testing::ValuesIn(kTaps),
                         [](const ::testing::TestParamInfo<Tap>& info) {
                             std::string name = info.param.where;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(BoardFixture, AFingerBesideAFallingTileCatchesItWhereTheTileBesideItWouldNotAnswer) {
    start();
    board->clickTile(35);
    board->clickTile(1);
    board->tick(Tick::Fall);
    // Tile 8 falls, the only tile that answers; tile 9 stands 15 pixels to its right.
    const Rect falling = tileBox(8);
    ASSERT_EQ(tileBox(9).left(), falling.right() + 15);
    // Nearer the standing tile than the falling one: nothing answers.
    board->press({falling.right() + 8, falling.centre().y}, PointerKind::Touch);
    EXPECT_TRUE(board->state().tiles[8].visible);
    board->press({falling.right() + 6, falling.centre().y}, PointerKind::Touch);
    EXPECT_FALSE(board->state().tiles[8].visible);
}

TEST_F(TallSession, OnTheUprightPhoneAFingerInTheGapBesideATileTakesIt) {
    start();
    turn({360, 640});
    // The gap right of the bottom row's first tile, a window pixel past its edge.
    const Rect box = tileBox(35);
    const Point gap{box.right(), box.centre().y};
    ASSERT_EQ(hit(gap), nullptr);
    session.press(gap);
    session.release(gap);
    EXPECT_TRUE(state().tiles[35].visible);
    session.press(gap, PointerKind::Touch);
    session.release(gap);
    EXPECT_FALSE(state().tiles[35].visible);
}

}  // namespace
}  // namespace pilora::testing

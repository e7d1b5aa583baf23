// The scene: what is drawn, in which order, and what a change repaints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/scene.h"
#include "game/geometry.h"
#include "game/layout.h"
#include "game/rules.h"
#include "tests/board/fixed_measure.h"

namespace pilora::testing {
namespace {

// Every test starts from its own fresh game state, changes fields of it by hand and looks at the
// scene built from it, so no session, clicks or ticks are involved.
class SceneTest : public ::testing::Test {
protected:
    FixedMeasure measure;
    // Must stay below measure: members are initialised in declaration order, and this one is
    // constructed from it.
    Typesetter typesetter{measure};
    GameState s = newGameState();
};

// Looks for a rectangle equal to r; a larger area that merely contains r does not count.
bool covers(const std::vector<Rect>& areas, const Rect& r) {
    return std::find(areas.begin(), areas.end(), r) != areas.end();
}

TEST_F(SceneTest, AFallStepRepaintsOnlyTheTileItMoved) {
    // Built before the state is touched, because changedAreas needs the old picture to compare
    // with the new one.
    const Scene before = buildScene(s, typesetter);
    const Rect from = pixelBox(s.tiles[15].left, s.tiles[15].top, kTileWidth, kTileHeight);
    s.tiles[15].top += kFallStep;
    // The flag changes along with the position, so the exact result below also shows that it adds
    // no area of its own.
    s.tiles[15].clickable = false;
    const Rect to = pixelBox(s.tiles[15].left, s.tiles[15].top, kTileWidth, kTileHeight);
    // Comparing whole vectors fixes the number and the order of the areas: first where the tile
    // was, then where it is.
    EXPECT_EQ(changedAreas(before, buildScene(s, typesetter)), (std::vector<Rect>{from, to}));
}

TEST_F(SceneTest, TheScoreRepaintsOnlyItself) {
    const Scene before = buildScene(s, typesetter);
    s.score = 12;
    const Scene after = buildScene(s, typesetter);
    const std::vector<Rect> changed = changedAreas(before, after);
    const SceneItem score = *std::find_if(after.begin(), after.end(),
                                          [](const SceneItem& i) { return i.kind == Item::Score; });
    // Without this, a comparison that found no change at all would pass, as the loop below would
    // have nothing to check.
    ASSERT_FALSE(changed.empty());
    // A union that equals paintArea means r sticks out on no side. The test allows several smaller
    // areas as long as they all lie inside the score's own.
    for (const Rect& r : changed) EXPECT_EQ(score.paintArea.united(r), score.paintArea);
}

TEST_F(SceneTest, NothingChangedRepaintsNothing) {
    // The two scenes are separate objects built from one state, so they have to compare equal by
    // content.
    EXPECT_TRUE(changedAreas(buildScene(s, typesetter), buildScene(s, typesetter)).empty());
}

TEST_F(SceneTest, WhatAppearsAndWhatGoesAreRepainted) {
    const Scene before = buildScene(s, typesetter);
    // One item goes and another comes: the first must be repainted where only the old scene has
    // it, the second where only the new one does.
    s.tiles[0].visible = false;
    s.lament.visible = true;
    const Scene after = buildScene(s, typesetter);
    const std::vector<Rect> changed = changedAreas(before, after);
    EXPECT_TRUE(covers(changed, pixelBox(5280, 480, kTileWidth, kTileHeight)));
    const auto lament = std::find_if(after.begin(), after.end(),
                                     [](const SceneItem& i) { return i.kind == Item::Lament; });
    // Stops the test here when the lament is absent, since the next line dereferences the
    // iterator.
    ASSERT_NE(lament, after.end());
    EXPECT_TRUE(covers(changed, lament->paintArea));
}

TEST_F(SceneTest, TheLamentLiesOverTheApexAndTheApexOverTheOtherTiles) {
    s.lament.visible = true;
    const Scene scene = buildScene(s, typesetter);
    // Gives an item's index in the scene, where a higher index lies further on top. Items that are
    // not tiles are looked up with tile -1; one that is not found gets the scene's size.
    const auto at = [&](Item item, int tile = -1) {
        return std::find_if(scene.begin(), scene.end(),
                            [&](const SceneItem& i) { return i.kind == item && i.tile == tile; }) -
               scene.begin();
    };
    EXPECT_LT(at(Item::Tile, 1), at(Item::Tile, 2));
    EXPECT_LT(at(Item::Tile, 34), at(Item::Tile, 35));
    EXPECT_LT(at(Item::Tile, 35), at(Item::Instruction));
    EXPECT_LT(at(Item::Target), at(Item::Tile, 0));
    EXPECT_LT(at(Item::Tile, 0), at(Item::ApexHint));
    EXPECT_LT(at(Item::ApexHint), at(Item::Lament));
    EXPECT_LT(at(Item::Lament), at(Item::Score));
    EXPECT_EQ(scene.back().kind, Item::ReadmeLink);
}

TEST_F(SceneTest, TheTopmostItemAtAPointTakesIt) {
    s.lament.visible = true;
    s.tiles[0].top = 2040;  // the apex, fallen under the lament
    const Scene scene = buildScene(s, typesetter);
    const Rect apex = pixelBox(5280, 2040, kTileWidth, kTileHeight);
    // right() is one past the box's last column, so the point taken from it below is already
    // outside this tile.
    const Rect tile35 = pixelBox(1080, 8880, kTileWidth, kTileHeight);
    // This point lies in both the apex and the lament, and the item later in the scene wins.
    EXPECT_EQ(itemAt(scene, apex.centre())->kind, Item::Lament);
    EXPECT_EQ(itemAt(scene, tile35.centre())->tile, 35);
    // The gap between two tiles, and the bare background.
    EXPECT_EQ(itemAt(scene, Point{tile35.right(), tile35.centre().y}), nullptr);
    EXPECT_EQ(itemAt(scene, Point{2, 660}), nullptr);
}

// The boxes a label's lines cover.
std::vector<Rect> lineBoxes(const SceneItem& label, FixedMeasure& measure) {
    // Needs a label with placed text, so the caller skips items without it. The measure passed in
    // must be the one the label was typeset with, or the boxes would not match its lines.
    std::vector<Rect> boxes;
    const FontStyle& font = labelDesign(label.kind).font;
    for (const TextLine& line : label.placed->lines) {
        const LineMetrics m = measure.measureLine(font, line.text);
        // A line's x and baseline count from the label's box, and its top is the baseline less the
        // ascent. Positions round down and sizes round up to whole pixels: an x of 2.6 with an
        // extent of 10.2 starts at 2 and is 11 wide.
        boxes.push_back({label.box.x + static_cast<int>(std::floor(line.x)),
                         label.box.y + static_cast<int>(std::floor(line.baseline - m.ascent)),
                         static_cast<int>(std::ceil(m.extent)),
                         static_cast<int>(std::ceil(m.ascent + m.descent))});
    }
    return boxes;
}

// The states in which the labels stand still: the start, the endgame, a
// loss and a win.
std::vector<GameState> stillStates(const GameState& s) {
    // Works on copies, so the caller's state stays as it was. Only scores and labels are set; the
    // tiles keep their starting places, because the tests using these states look just at items
    // with placed text.
    GameState endgame = s;
    endgame.score = 34;
    endgame.prompt.text = kEndgamePrompt;
    GameState lost = s;
    lost.apexHint.visible = false;
    lost.prompt.visible = false;
    lost.lament.visible = true;
    GameState won = s;
    won.score = 36;
    won.instruction.visible = won.prompt.visible = won.apexHint.visible = false;
    // The overlap test skips the banner, as it does the lament above, but the box test checks
    // both.
    won.banner.visible = true;
    return {s, endgame, lost, won};
}

// The widths of a font's em to set a language's texts in: Japanese
// characters are a full em in every face; Latin faces differ more, so
// English is tried wider.
std::vector<double> emsFor(Language language) {
    if (language == Language::Japanese) return {0.9, 1.0};
    // Any language but Japanese gets this list, including one added to kLanguages later.
    return {0.9, 1.0, 1.1};
}

// The labels that stand still never write over each other, in any state the
// game reaches and in every language, whatever the font's width; the lament
// and the banner lie over the board on purpose.
TEST_F(SceneTest, NoLabelWritesOverAnother) {
    for (Language language : kLanguages)
        for (double em : emsFor(language)) {
            SCOPED_TRACE(std::string(languageCode(language)) + " " + std::to_string(em));
            // These two hide the fixture's members of the same names, which are fixed to one width
            // and to Japanese.
            FixedMeasure measure(em);
            Typesetter typesetter(measure, language);
            for (const GameState& state : stillStates(s)) {
                const Scene scene = buildScene(state, typesetter);
                std::vector<std::pair<Item, Rect>> lines;
                for (const SceneItem& item : scene) {
                    if (!item.placed || item.kind == Item::Lament || item.kind == Item::Banner)
                        continue;
                    for (const Rect& r : lineBoxes(item, measure)) lines.emplace_back(item.kind, r);
                }
                // Each pair is compared once, as j starts after i: four lines make six pairs.
                // Lines of the same label are left out, since the rule is about different labels.
                for (std::size_t i = 0; i < lines.size(); ++i)
                    for (std::size_t j = i + 1; j < lines.size(); ++j)
                        if (lines[i].first != lines[j].first) {
                            EXPECT_FALSE(lines[i].second.intersects(lines[j].second))
                                << static_cast<int>(lines[i].first) << " and "
                                << static_cast<int>(lines[j].first);
                        }
            }
        }
}

// Each language's texts keep the rules the Japanese keep: a wrapped label's
// lines run no wider than its box and take no more rows than its box holds;
// a label sized to its text stays on the board.
TEST_F(SceneTest, EveryLanguagesTextsKeepToTheirBoxes) {
    for (Language language : kLanguages)
        for (double em : emsFor(language)) {
            SCOPED_TRACE(std::string(languageCode(language)) + " " + std::to_string(em));
            FixedMeasure measure(em);
            Typesetter typesetter(measure, language);
            for (const GameState& state : stillStates(s))
                for (const SceneItem& item : buildScene(state, typesetter)) {
                    if (!item.placed) continue;
                    SCOPED_TRACE(item.text);
                    const LabelDesign& design = labelDesign(item.kind);
                    if (design.sizedToText) {
                        const Rect board{0, 0, kClientWidthPixels, toPixels(kClientHeight)};
                        // The union stays equal to the board only if the label reaches past none
                        // of its edges.
                        EXPECT_EQ(board.united(item.box), board);
                        // The design's box sets no limit for a label sized to its text, so the row
                        // and width checks are skipped.
                        continue;
                    }
                    const FontStyle& font = design.font;
                    // Rounded to whole pixels, so the division below counts full rows and one is
                    // added for a row that begins in what remains: a box 40 high with lines of 16
                    // allows 40 / 16 + 1 = 3.
                    const int lineHeight =
                        static_cast<int>(std::lround(font.pixelSize() * kLineSpacing));
                    const auto rows = static_cast<int>(item.placed->lines.size());
                    EXPECT_LE(rows, std::max(1, design.box.height / lineHeight + 1));
                    // x counts from the box's left edge, so an indented line has that much less
                    // room.
                    for (const TextLine& line : item.placed->lines)
                        EXPECT_LE(line.x + measure.measureLine(font, line.text).advance,
                                  design.box.width)
                            << line.text;
                }
        }
}

// The board speaks the typesetter's language; the rules' texts stay Japanese.
TEST_F(SceneTest, TheScenesTextsAreInTheTypesettersLanguage) {
    FixedMeasure english;
    Typesetter typesetter(english, Language::English);
    // The state holds the Japanese text, and the English scene must show its translation without
    // writing it back: s.lament.text is checked again below.
    s.lament.text = lamentText(3);
    s.lament.visible = true;
    const Scene scene = buildScene(s, typesetter);
    const auto textIn = [](const Scene& in, Item item) {
        // A missing item yields an empty string, so the comparison fails with a readable message
        // instead of dereferencing the end.
        const auto found =
            std::find_if(in.begin(), in.end(), [&](const SceneItem& i) { return i.kind == item; });
        return found == in.end() ? std::string() : found->text;
    };
    const auto textOf = [&](Item item) { return textIn(scene, item); };
    EXPECT_EQ(textOf(Item::Instruction), text(Language::English, Message::Instruction));
    EXPECT_EQ(textOf(Item::Prompt), text(Language::English, Message::Prompt));
    EXPECT_EQ(textOf(Item::ScoreTitle), "Score");
    EXPECT_EQ(textOf(Item::ApexHint), text(Language::English, Message::ApexHint));
    EXPECT_EQ(textOf(Item::Lament), "Again?!");
    EXPECT_EQ(textOf(Item::ReadmeLink), "Read me");
    EXPECT_EQ(textOf(Item::Score), "0");
    EXPECT_EQ(s.lament.text, "またか");
    // The Japanese board is as it always was.
    const Scene japanese = buildScene(s, this->typesetter);
    EXPECT_EQ(textIn(japanese, Item::Instruction),
              "積み重なった画像を獲得してポイントを増やそう、ただし落とさないように");
    EXPECT_EQ(textIn(japanese, Item::Lament), "またか");
}

TEST_F(SceneTest, TheBannerIsOpaqueAndPaintsOnlyItsBox) {
    s.banner.visible = true;
    s.banner.top = 3000;
    const Scene scene = buildScene(s, typesetter);
    const auto banner = std::find_if(scene.begin(), scene.end(),
                                     [](const SceneItem& i) { return i.kind == Item::Banner; });
    ASSERT_NE(banner, scene.end());
    // The state's top is in the game's units, 15 to a pixel here: 3000 / 15 = 200.
    EXPECT_EQ(banner->box.y, 200);
    // Nothing of the banner may be painted outside its box, so repainting that box is enough when
    // it moves.
    EXPECT_EQ(banner->paintArea, banner->box);
    EXPECT_EQ(banner->back, kBannerPink);
}

}  // namespace
}  // namespace pilora::testing

// A window's games from load to end, as every front end hosts them: the
// session's calls to its host, its sound cues, its ticks and its focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/paint.h"
#include "board/session.h"
#include "game/layout.h"
#include "tests/board/placed_pixels.h"
#include "tests/board/recording_canvas.h"
#include "tests/board/recording_host.h"

namespace pilora::testing {
namespace {

using Commands = std::vector<std::string>;
using Calls = std::vector<std::string>;
const Commands kClosing{"close \"111.mid\"", "close \"222.mid\""};
const Commands kIntro{"play \"111.mid\""};

using SessionTest = SessionFixture;

TEST_F(SessionTest, ALoadSendsTheIntroDealsPaintsTheWindowAndFocusesTheFirstButton) {
    session.resize({800, 700});
    random.queueDeal(facesWith({{0, 3}}));
    host.calls.clear();
    host.repainted.clear();
    session.load();
    EXPECT_EQ(sound.commands, kIntro);
    EXPECT_EQ(state().target.face, 3);
    EXPECT_EQ(host.calls, Calls{"focus reset"});
    EXPECT_EQ(session.focus(), Button::Reset);
    ASSERT_EQ(host.repainted.size(), 1u);
    EXPECT_EQ(host.repainted[0], (Rect{0, 0, 800, 700}));
    // A second load while one is loaded changes nothing.
    session.load();
    EXPECT_EQ(sound.commands, kIntro);
}

TEST_F(SessionTest, TheHostRunsTheTicksTheGameWantsAndStopsThemAtALoss) {
    start();
    clickTile(35);
    EXPECT_FALSE(host.runs(Tick::Fall));  // nothing can drop yet
    clickTile(1);                         // tile 8 has lost both supports
    ASSERT_TRUE(host.runs(Tick::Fall));
    EXPECT_EQ(host.periods[Tick::Fall], 50);
    EXPECT_FALSE(host.repainted.empty());

    random.queueLament(2);
    tickWhileRunning(Tick::Fall, 100);
    EXPECT_TRUE(state().lament.visible);
    EXPECT_FALSE(host.runs(Tick::Fall));
    EXPECT_EQ(Commands(sound.commands.end() - 2, sound.commands.end()),
              (Commands{"close \"111.mid\"", "play \"lose3.mp3\""}));
}

TEST_F(SessionTest, ATickTheSessionDidNotAskForChangesNothing) {
    start();
    clickTile(0);
    host.repainted.clear();
    const GameState before = state();
    for (Tick tick : {Tick::Fall, Tick::Blink, Tick::Scroll}) session.tick(tick);
    EXPECT_EQ(state().score, before.score);
    EXPECT_EQ(state().banner.colour, before.banner.colour);
    EXPECT_TRUE(host.repainted.empty());
}

TEST_F(SessionTest, ResetWhileATileFallsDealsAFreshGameAndDropsTheOldTicks) {
    start();
    clickTile(35);
    clickTile(1);
    session.tick(Tick::Fall);
    ASSERT_TRUE(host.runs(Tick::Fall));
    session.focusMoved(Button::Homepage);  // the player clicked another button before
    sound.commands.clear();
    host.calls.clear();
    random.queueDeal(sameFace(2));

    session.clickButton(Button::Reset);
    EXPECT_EQ(sound.commands, (Commands{kClosing[0], kClosing[1], kIntro[0]}));
    EXPECT_EQ(host.calls, (Calls{"stop fall", "focus reset"}));
    EXPECT_FALSE(host.runs(Tick::Fall));
    EXPECT_EQ(state().score, 0);
    EXPECT_EQ(state().target.face, 2);
    EXPECT_EQ(state().tiles[8].top, layoutPlace(8).top);
    EXPECT_EQ(session.focus(), Button::Reset);
    // A fall tick that was already on its way reaches nothing.
    session.tick(Tick::Fall);
    EXPECT_EQ(state().tiles[8].top, layoutPlace(8).top);
    EXPECT_EQ(sound.commands.size(), 3u);
}

TEST_F(SessionTest, ResetDuringTheBannerStopsItsTicksAndTheNextBannerGoesOnWithTheFaces) {
    start();
    winByClicks();
    ASSERT_TRUE(host.runs(Tick::Blink));
    ASSERT_TRUE(host.runs(Tick::Scroll));
    EXPECT_EQ(host.periods[Tick::Blink], 200);
    EXPECT_EQ(host.periods[Tick::Scroll], 30);
    scrollUntilWraps();
    scrollUntilWraps();
    ASSERT_EQ(session.bannerPasses(), 2);

    session.reset();
    EXPECT_FALSE(host.runs(Tick::Blink));
    EXPECT_FALSE(host.runs(Tick::Scroll));
    EXPECT_FALSE(state().banner.visible);
    EXPECT_EQ(state().bannerFace.picture, PictureRef::Face6);

    winByClicks();
    scrollUntilWraps();
    EXPECT_EQ(session.bannerPasses(), 3);
    EXPECT_EQ(state().bannerFace.picture, facePicture(2));
}

TEST_F(SessionTest, TheBannersBlinkShowsWithItsNextStepInOneRepaint) {
    start();
    winByClicks();
    session.tick(Tick::Scroll);
    host.repainted.clear();
    const Rgb before = state().banner.colour;
    session.tick(Tick::Blink);
    EXPECT_NE(state().banner.colour, before);  // changed on time
    EXPECT_TRUE(host.repainted.empty());       // painted with the step
    session.tick(Tick::Scroll);
    // The banner where it was and where it is, and its face beside it: one area.
    ASSERT_EQ(host.repainted.size(), 1u);
    for (const SceneItem& item : session.board()->scene()) {
        if (item.kind == Item::Banner || item.kind == Item::BannerFace) {
            EXPECT_EQ(host.repainted[0].united(session.scale().covering(item.paintArea)),
                      host.repainted[0]);
        }
    }
}

TEST_F(SessionTest, ResetInEveryStateLeavesNoTickRunningAndDealsAfresh) {
    start();
    const struct {
        const char* state;
        std::function<void()> play;
    } cases[] = {
        {"fresh", [] {}},
        {"a tile falling",
         [&] {
             clickTile(35);
             clickTile(1);
             session.tick(Tick::Fall);
         }},
        {"the banner running",
         [&] {
             winByClicks();
             session.tick(Tick::Blink);
             session.tick(Tick::Scroll);
         }},
        {"lost",
         [&] {
             for (int i : {33, 34, 35, 1}) clickTile(i);
             tickWhileRunning(Tick::Fall, 100);
         }},
    };
    // Round and round, as a player who keeps pressing Reset.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.state);
            c.play();
            random.queueDeal(sameFace(0));
            session.reset();
            EXPECT_TRUE(host.periods.empty());
            EXPECT_EQ(state().score, 0);
            EXPECT_FALSE(state().lament.visible);
            EXPECT_FALSE(state().banner.visible);
            EXPECT_EQ(session.focus(), Button::Reset);
        }
    }
}

TEST_F(SessionTest, EndDuringTheLossSoundSendsTheClosingCueOnceAndQuits) {
    start();
    for (int i : {33, 34, 35, 1}) clickTile(i);
    tickWhileRunning(Tick::Fall, 100);
    ASSERT_TRUE(state().lament.visible);
    const Point apex = tileBox(0).centre();
    sound.commands.clear();
    host.calls.clear();

    session.clickButton(Button::End);
    EXPECT_EQ(sound.commands, kClosing);  // the loss sound is never closed by the game
    EXPECT_EQ(host.calls, Calls{"quit"});
    EXPECT_EQ(session.board(), nullptr);

    // Nothing reaches a game that has gone, and it is never closed twice.
    click(apex);
    session.clickButton(Button::Reset);
    session.end();
    session.unload();
    EXPECT_EQ(sound.commands, kClosing);
    EXPECT_EQ(host.calls, (Calls{"quit", "quit"}));
}

TEST_F(SessionTest, TheWindowGoingSendsTheClosingCueOfAGameStillLoaded) {
    {
        RecordingHost quiet;
        Session window(quiet, sound, random, measure);
        window.load();
        quiet.calls.clear();
        sound.commands.clear();
    }
    EXPECT_EQ(sound.commands, kClosing);
    // After End the game has gone already: no second closing cue.
    {
        RecordingHost quiet;
        Session window(quiet, sound, random, measure);
        window.load();
        window.end();
        sound.commands.clear();
    }
    EXPECT_TRUE(sound.commands.empty());
}

TEST_F(SessionTest, KeysOnTheFocusedButton) {
    start();
    const struct {
        Key key;
        bool down;
        bool repeated;
        bool taken;
        Calls calls;
        Focus focus;
    } cases[] = {
        {Key::Tab, true, false, true, {"focus end"}, Button::End},
        {Key::Tab, false, false, true, {}, Button::End},  // its release is the session's too
        {Key::Tab, true, false, true, {"focus homepage"}, Button::Homepage},
        {Key::Space, true, false, true, {"homepage"}, Button::Homepage},
        {Key::Space, true, true, true, {}, Button::Homepage},  // held: pressed once
        {Key::Return, true, true, true, {}, Button::Homepage},
        {Key::Enter, true, false, true, {"homepage"}, Button::Homepage},
        {Key::Space, false, false, true, {}, Button::Homepage},
        {Key::Tab, true, false, true, {"focus reset"}, Button::Reset},  // round to the first
        {Key::BackTab, true, false, true, {"focus homepage"}, Button::Homepage},
        {Key::BackTab, true, false, true, {"focus end"}, Button::End},
        {Key::Other, true, false, false, {}, Button::End},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(row++);
        host.calls.clear();
        EXPECT_EQ(session.key(c.key, c.down, c.repeated), c.taken);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(session.focus(), c.focus);
    }
}

TEST_F(SessionTest, ReturnOnResetDealsAgainAndReturnOnEndQuits) {
    start();
    clickTile(0);
    ASSERT_EQ(state().score, 1);
    EXPECT_TRUE(session.key(Key::Return, true, false));
    EXPECT_EQ(state().score, 0);
    EXPECT_EQ(session.focus(), Button::Reset);
    session.key(Key::Tab, true, false);
    host.calls.clear();
    session.key(Key::Return, true, false);
    EXPECT_EQ(host.calls, Calls{"quit"});
}

TEST_F(SessionTest, ThePointerOverTheLinkAndAClickOnIt) {
    start();
    const Point link = boxOf(Item::ReadmeLink).centre();
    session.pointerMoved(link);
    session.pointerMoved(link);
    EXPECT_EQ(host.calls, Calls{"link pointer"});
    session.pointerMoved({5, 400});
    session.pointerLeft();
    EXPECT_EQ(host.calls, (Calls{"link pointer", "arrow"}));
    session.pointerMoved(link);
    session.pointerLeft();
    EXPECT_EQ(host.calls.back(), "arrow");

    host.calls.clear();
    click(link);
    session.clickButton(Button::Homepage);
    EXPECT_EQ(host.calls, (Calls{"readme", "homepage"}));
}

TEST_F(SessionTest, AResizedWindowPlacesTheButtonsAndPaintsEverythingAgain) {
    // The first size places the buttons even where it is the design's own.
    session.resize({kClientWidthPixels, kClientHeightPixels});
    EXPECT_EQ(host.calls, Calls{"place"});
    random.queueDeal(sameFace(0));
    session.load();
    host.calls.clear();
    host.repainted.clear();

    session.resize({kClientWidthPixels, kClientHeightPixels});
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.repainted.empty());

    session.resize({1542, 1400});
    EXPECT_EQ(host.calls, Calls{"place"});
    EXPECT_DOUBLE_EQ(host.placedAt.back().factor(), 2.0);
    EXPECT_EQ(host.repainted, (std::vector<Rect>{{0, 0, 1542, 1400}}));
    // The board follows: the apex answers at its new place.
    clickTile(0);
    EXPECT_EQ(state().score, 1);

    // A denser screen at the same size is a new scale; a minimised window is none.
    session.resize({1542, 1400}, 1.0, 2.0);
    EXPECT_EQ(session.pixelRatio(), 2.0);
    EXPECT_EQ(host.calls.size(), 2u);
    session.resize({0, 0});
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST(SessionSize, TheFirstSizeIsTheDesignsWhereItFitsAndNeverBelowTheSmallest) {
    const struct {
        Size room;
        double density;
        Size first;
    } cases[] = {
        {{1920, 1040}, 1.0, {771, 676}},    // it fits
        {{1920, 1040}, 1.5, {1157, 1014}},  // it fits at the screen's density
        {{1280, 680}, 1.5, {776, 680}},     // only smaller: the largest that fits
        {{200, 150}, 1.0, {308, 270}},      // a tiny screen: the smallest playable board
        {{200, 150}, 2.0, {617, 541}},
        {{600, 1000}, 1.0, {600, 526}},  // a screen turned upright: the desktop window opens wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room.width);
        SCOPED_TRACE(c.density);
        const Size first = Session::firstSize(c.room, c.density);
        EXPECT_NEAR(first.width, c.first.width, 1);
        EXPECT_NEAR(first.height, c.first.height, 1);
        const Size smallest = Session::smallestSize(c.density);
        EXPECT_GE(first.width, smallest.width);
        EXPECT_GE(first.height, smallest.height);
    }
}

TEST_F(SessionTest, BetweenAnUnloadAndTheNextLoadTheWindowShowsTheBareBoard) {
    start();
    session.unload();
    EXPECT_EQ(host.repainted.back(), (Rect{0, 0, kClientWidthPixels, kClientHeightPixels}));
    NamedPixels pixels({kClientWidthPixels, kClientHeightPixels});
    session.paint(pixels, {0, 0, kClientWidthPixels, kClientHeightPixels});
    EXPECT_TRUE(pixels.pictures.empty());
    EXPECT_TRUE(pixels.labels.empty());
    EXPECT_EQ(pixels.at({300, 300}), "background");
}

TEST_F(SessionTest, TheColouredButtonIsPaintedByTheBoardAndThePlainOnesAreNot) {
    start();
    const Rect box{10, 20, 101, 31};
    const ButtonColours colours = *buttonDesign(Button::Homepage).colours;
    const std::string face = NamedPixels::colourName(colours.face);
    const struct {
        ButtonLook look;
        Rgb topLeft, bottomRight;
        Point textAt;
    } cases[] = {
        {{}, colours.edge, shadowOf(colours.edge), {10, 20}},
        {{.focused = true}, colours.focusRing, shadowOf(colours.focusRing), {10, 20}},
        {{.pressed = true}, shadowOf(colours.edge), colours.edge, {11, 21}},  // sunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look.focused);
        SCOPED_TRACE(c.look.pressed);
        NamedPixels pixels({200, 100});
        EXPECT_TRUE(session.paintButton(pixels, Button::Homepage, box, c.look));
        EXPECT_EQ(pixels.at({10, 20}), NamedPixels::colourName(c.topLeft));
        EXPECT_EQ(pixels.at({110, 50}), NamedPixels::colourName(c.bottomRight));
        EXPECT_EQ(pixels.at({60, 35}), face);
        EXPECT_EQ(pixels.at({9, 19}), "");  // nothing outside its box
        ASSERT_EQ(pixels.labels.size(), 1u);
        const LabelPaint& text = pixels.labels[0];
        const NamedPixels::DrawnText& drawn = pixels.texts.at(0);
        EXPECT_EQ(drawn.text, "ホームページ");
        EXPECT_EQ(text.colour, colours.text);
        EXPECT_EQ(text.box.topLeft(), c.textAt);
        // Centred: the line's middle at the box's middle.
        const TextLine& line = drawn.placed.lines.at(0);
        const double width = measure.measureLine(*text.font, drawn.text).advance;
        EXPECT_NEAR(line.x + width / 2, box.width / 2.0, 0.5);
    }
    NamedPixels pixels({200, 100});
    for (Button plain : {Button::Reset, Button::End})
        EXPECT_FALSE(session.paintButton(pixels, plain, box, {}));
    EXPECT_EQ(pixels.at({60, 35}), "");
}

// The player's language: the board's texts and the coloured button's, and a
// game in play shows them anew; the rules' own texts stay Japanese.
TEST_F(SessionTest, TheLanguageIsTheBoardsAndTheButtonsAndAGameInPlayShowsItAnew) {
    EXPECT_EQ(session.language(), Language::Japanese);
    start();
    const Rect box{10, 20, 101, 31};
    NamedPixels japanese({200, 100});
    session.paintButton(japanese, Button::Homepage, box, {});
    EXPECT_EQ(japanese.texts.at(0).text, "ホームページ");

    session.setLanguage(Language::English);
    EXPECT_EQ(session.language(), Language::English);
    EXPECT_FALSE(host.repainted.empty());
    const auto shown = [&](Item item) {
        for (const SceneItem& i : session.board()->scene())
            if (i.kind == item) return i.text;
        return std::string();
    };
    EXPECT_EQ(shown(Item::Instruction), text(Language::English, Message::Instruction));
    EXPECT_EQ(shown(Item::Prompt), text(Language::English, Message::Prompt));
    EXPECT_EQ(state().prompt.text, "この画像をクリックしてください↓");
    NamedPixels english({200, 100});
    session.paintButton(english, Button::Homepage, box, {});
    EXPECT_EQ(english.texts.at(0).text, "Homepage");

    // The next game is English from its first frame; the same language again changes nothing.
    session.reset();
    EXPECT_EQ(shown(Item::ScoreTitle), "Score");
    host.repainted.clear();
    session.setLanguage(Language::English);
    EXPECT_TRUE(host.repainted.empty());
}

// A host that keeps its window's pixels and moves those the session says
// slid, as a toolkit's scroll does; what it is asked to paint is painted
// when the test shows the window.
class MovingHost : public RecordingHost {
public:
    explicit MovingHost(PlacedPixels& screen) : screen_(screen) {}
    bool shift(const Rect& area, Point by) override {
        screen_.move(area, by);
        // The strip left behind is painted again.
        for (const Rect& strip : subtract({area}, area.translated(by.x, by.y)))
            repainted.push_back(strip);
        ++shifts;
        return true;
    }
    int shifts = 0;

private:
    PlacedPixels& screen_;
};

class MovedPixelsTest : public ::testing::TestWithParam<Size> {
protected:
    void start(const std::vector<int>& faces) {
        session.resize(GetParam());
        random.queueDeal(faces);
        session.load();
        show();
    }
    const GameState& state() const { return session.board()->state(); }
    void clickTile(int i) {
        const Tile& t = state().tiles[i];
        const BoardScale& scale = session.scale();
        const Point p = scale
                            .toWindow(onCanvas(pixelBox(t.left, t.top, t.width, t.height),
                                               pyramidOffset(scale.layout())))
                            .centre();
        session.press(p);
        session.release(p);
        show();
    }
    void show() {
        for (const Rect& area : std::exchange(host.repainted, {})) {
            screen.clipTo(area);
            session.paint(screen, area);
        }
        screen.clipTo(whole());
    }
    Rect whole() const { return {0, 0, GetParam().width, GetParam().height}; }
    // The pixels that differ from the whole window painted afresh.
    int stale() const {
        PlacedPixels fresh(GetParam());
        session.paint(fresh, whole());
        return screen.pointsDifferingFrom(fresh);
    }

    PlacedPixels screen{GetParam()};
    FixedMeasure measure;
    RecordingSound sound;
    ScriptedRandom random;
    MovingHost host{screen};
    Session session{host, sound, random, measure};
};

TEST_P(MovedPixelsTest, TheBannerMovedShowsWhatARepaintWould) {
    start(sameFace(0));
    winByClicks(state(), [this](int tile) { clickTile(tile); });
    // Its blinks fall between steps, as their timers have them.
    for (int step = 1; step <= 120; ++step) {
        if (step % 10 == 5 && host.runs(Tick::Blink)) session.tick(Tick::Blink);
        session.tick(Tick::Scroll);
        show();
        // Checked at the step a blink waited for, and just before the next
        // blink, whose repaint would hide what the steps between left.
        if (step % 10 == 4 || step % 20 == 5) {
            ASSERT_EQ(stale(), 0) << "step " << step;
        }
    }
    if (GetParam().width == kClientWidthPixels) {
        EXPECT_GT(host.shifts, 100);
    }
}

TEST_P(MovedPixelsTest, AFallingTileMovedShowsWhatARepaintWould) {
    // Taking 8 and 9 drops 15 past tile 1, to the floor.
    start(facesWith({{15, 1}, {1, 2}}));
    clickTile(8);
    clickTile(9);
    for (int step = 1; host.runs(Tick::Fall) && step < 200; ++step) {
        session.tick(Tick::Fall);
        show();
        if (step % 10 == 0) {
            ASSERT_EQ(stale(), 0) << "step " << step;
        }
    }
    EXPECT_EQ(stale(), 0);
    if (GetParam().width == kClientWidthPixels) {
        EXPECT_GT(host.shifts, 10);
    }
}

// The design's size, half as large again in a wider window, and twice.
INSTANTIATE_TEST_SUITE_P(Sizes, MovedPixelsTest,
                         ::testing::Values(Size{kClientWidthPixels, kClientHeightPixels},
                                           Size{1700, 1014}, Size{1542, 1352}));

}  // namespace
}  // namespace pilora::testing

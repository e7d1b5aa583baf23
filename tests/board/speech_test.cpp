// What a player who cannot see the board hears of it, through the session
// and its host: the words each event says, once, and the board's accessible
// description as the cursor, the game and the focus change it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/session.h"
#include "board/speech.h"
#include "game/layout.h"
#include "game/rules.h"
#include "tests/board/recording_host.h"

namespace pilora::testing {
namespace {

using Said = RecordingHost::Said;
using Saids = std::vector<Said>;
constexpr Urgency kPolite = Urgency::Polite;
constexpr Urgency kAssertive = Urgency::Assertive;

// The apex a panda, tile 1 a lion, tile 8 a chick, every other tile a cat:
// taking the apex makes tile 1's face the target, taking tile 1 tile 2's
// (the scripted draws walk from tile 0), and with 35 and 1 gone tile 8 falls.
const std::vector<int> kFaces = facesWith({{0, 4}, {1, 6}, {8, 5}});

class SpeechTest : public SessionFixture {
protected:
    // A new game in `language`, the random draws afresh.
    void startIn(Language language, const std::vector<int>& faces = kFaces) {
        session.unload();
        random = ScriptedRandom{};
        session.setLanguage(language);
        start(faces);
    }
    void press(Key key) {
        session.key(key, true, false);
        session.key(key, false, false);
    }
    // Tile 8 starts to fall: the two tiles under it taken, one tick. The
    // target is then a cat.
    void setTileEightFalling() {
        clickTile(0);   // the panda; the lion is the target now
        clickTile(1);   // the lion; then a cat
        clickTile(35);  // a cat
        host.said.clear();
        session.tick(Tick::Fall);
    }
    const AccessibleBoard& described() const { return session.accessible(); }
    const AccessibleTile* tileItem(int index) const {
        for (const AccessibleTile& t : described().tiles)
            if (t.tile == index) return &t;
        return nullptr;
    }
};

struct EventCase {
    const char* event;
    std::function<void()> act;  // after a game has started, nothing said yet
    Saids japanese;
    Saids english;
};

const std::string kBanner = text(Language::English, Message::Banner);

TEST_F(SpeechTest, EachEventIsSaidOnceInTheSessionsLanguage) {
    const EventCase cases[] = {
        {"a take: the face, the score and the new target",
         [this] { clickTile(0); },
         {{"パンダを取りました。獲得ポイント：1。目標：ライオン", kPolite}},
         {{"Took the panda. Score: 1. The target: lion", kPolite}}},
        {"a miss says nothing", [this] { clickTile(1); }, {}, {}},
        {"a tile starting to fall, at once, with the key that catches it",
         [this] {
             setTileEightFalling();
             for (int i = 0; i < 5; ++i) session.tick(Tick::Fall);  // it falls on: said once
         },
         {{"ひよこが落ちています！Zキーで取って！", kAssertive}},
         {{"The chick is falling! Press Z to catch it!", kAssertive}}},
        {"the loss, with the lament as shown",
         [this] {
             setTileEightFalling();
             host.said.clear();
             random.queueLament(2);
             tickWhileRunning(Tick::Fall, 100);
         },
         {{std::string("落としてしまいました。") + lamentText(2), kPolite}},
         {{std::string("A tile hit the floor. ") + text(Language::English, lamentMessage(2)), kPolite}}},
        {"a catch of the wrong face says nothing",
         [this] {
             setTileEightFalling();
             host.said.clear();
             press(Key::Catch);  // the target is a cat: the chick cannot be caught
         },
         {},
         {}},
        {"Reset: a new game with its target",
         [this] {
             random.queueDeal(facesWith({{0, 3}}));
             session.clickButton(Button::Reset);
         },
         {{"新しいゲーム。目標：かえる", kPolite}},
         {{"New game. The target: frog", kPolite}}},
        {"the cursor's moves are the focus's name, never an announcement",
         [this] {
             for (Key key : {Key::Up, Key::Down, Key::Down, Key::Right, Key::Left, Key::Up})
                 press(key);
         },
         {},
         {}},
    };
    for (Language language : {Language::Japanese, Language::English}) {
        for (const EventCase& c : cases) {
            SCOPED_TRACE(c.event);
            SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
            startIn(language);
            c.act();
            EXPECT_EQ(host.said, language == Language::English ? c.english : c.japanese);
        }
    }
}

TEST_F(SpeechTest, ALoadSaysANewGameWithItsTargetOnce) {
    session.resize({kClientWidthPixels, kClientHeightPixels});
    random.queueDeal(kFaces);
    session.load();
    EXPECT_EQ(host.said, (Saids{{"新しいゲーム。目標：パンダ", kPolite}}));
    EXPECT_EQ(sound.commands, std::vector<std::string>{"play \"111.mid\""});
    // The closing of a game says nothing: the next game speaks for itself.
    host.said.clear();
    session.unload();
    EXPECT_TRUE(host.said.empty());
}

TEST_F(SpeechTest, TheWinSaysItsBannerOnceWithTheLastTake) {
    startIn(Language::English, sameFace(2));
    winByClicks();
    ASSERT_TRUE(state().banner.visible);
    int wins = 0;
    for (const Said& s : host.said) wins += s.text.find(kBanner) != std::string::npos;
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(host.said.back(),
              (Said{"Took the rabbit. Score: 36. You took them all! " + kBanner, kPolite}));
    // The 34th take changes the prompt: it is said with it.
    EXPECT_NE(host.said[33].text.find(text(Language::English, Message::EndgamePrompt)),
              std::string::npos);
    EXPECT_EQ(host.said.size(), 36u);  // one announcement a take
    host.said.clear();
    scrollUntilWraps();
    EXPECT_TRUE(host.said.empty());  // the banner's animation says nothing more
}

TEST_F(SpeechTest, TheBoardIsOneItemWithTheTargetTheScoreAndHowToPlay) {
    startIn(Language::Japanese);
    const AccessibleBoard& board = described();
    EXPECT_EQ(board.name, "pilora");
    EXPECT_EQ(board.target, "目標：パンダ");
    EXPECT_EQ(board.score, "獲得ポイント：0");
    EXPECT_EQ(board.instruction, text(Language::Japanese, Message::Instruction));
    EXPECT_EQ(board.prompt, state().prompt.text);
    EXPECT_EQ(board.outcome, "");
    EXPECT_EQ(board.box, session.scale().boardArea());
    EXPECT_EQ(board.tiles.size(), static_cast<std::size_t>(kTileCount));
    EXPECT_FALSE(board.boardFocused);  // the first button has the focus
    EXPECT_EQ(board.focused(), nullptr);
    const std::string summary = board.summary();
    EXPECT_EQ(summary.find("目標：パンダ"), 0u);
    EXPECT_NE(summary.find("獲得ポイント：0"), std::string::npos);

    session.setLanguage(Language::English);
    EXPECT_EQ(described().target, "the target: panda");
    EXPECT_EQ(described().score, "score: 0");
    ASSERT_FALSE(host.accessibleChanges.empty());
    EXPECT_TRUE(host.accessibleChanges.back().texts);
}

TEST_F(SpeechTest, EachTileIsNamedByItsFaceItsRowAndPlaceAndWhetherItCanBeTaken) {
    startIn(Language::English);
    const struct {
        int tile;
        const char* name;
        bool takeable;
    } cases[] = {
        {0, "panda, row 1, place 1, can be taken", true},
        {33, "cat, row 2, place 1, cannot be taken now", false},
        {34, "cat, row 2, place 2, cannot be taken now", false},
        {8, "chick, row 7, place 1, cannot be taken now", false},
        {14, "cat, row 7, place 7, cannot be taken now", false},
        {35, "cat, row 8, place 1, cannot be taken now", false},
        {1, "lion, row 8, place 2, cannot be taken now", false},
        {7, "cat, row 8, place 8, cannot be taken now", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        const AccessibleTile* item = tileItem(c.tile);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->takeable, c.takeable);
        EXPECT_EQ(item->box, tileBox(c.tile));
    }
    session.setLanguage(Language::Japanese);
    EXPECT_EQ(tileItem(0)->name, "パンダ、上から1段目、左から1番目、取れます");
    EXPECT_EQ(tileItem(8)->name, "ひよこ、上から7段目、左から1番目、今は取れません");
}

TEST_F(SpeechTest, AFallingTileIsTheOnlyOneThatAnswersAndSaysItFalls) {
    startIn(Language::English);
    setTileEightFalling();
    EXPECT_EQ(tileItem(8)->name, "chick, row 7, place 1, falling, cannot be taken now");
    EXPECT_EQ(tileItem(8)->box, tileBox(8));  // where it stands now
    for (const AccessibleTile& t : described().tiles) EXPECT_FALSE(t.takeable) << t.tile;
    // Each step moves its box and nothing else.
    host.accessibleChanges.clear();
    session.tick(Tick::Fall);
    ASSERT_EQ(host.accessibleChanges.size(), 1u);
    EXPECT_EQ(host.accessibleChanges[0], (AccessibleChange{false, true, false}));
}

TEST_F(SpeechTest, WithoutAReaderTheDescriptionIsMadeWhenAskedAndCatchesUpWhenOneListens) {
    startIn(Language::English);
    host.readerListening = false;
    setTileEightFalling();
    host.accessibleChanges.clear();
    session.tick(Tick::Fall);
    session.tick(Tick::Fall);
    EXPECT_TRUE(host.accessibleChanges.empty());
    // Asked, it is as the board stands now.
    EXPECT_EQ(tileItem(8)->box, tileBox(8));
    EXPECT_EQ(tileItem(8)->name, "chick, row 7, place 1, falling, cannot be taken now");

    session.tick(Tick::Fall);  // unread again: out of date
    host.readerListening = true;
    session.tick(Tick::Fall);
    ASSERT_EQ(host.accessibleChanges.size(), 1u);
    EXPECT_TRUE(host.accessibleChanges[0].boxes);
    EXPECT_EQ(tileItem(8)->box, tileBox(8));
}

TEST_F(SpeechTest, TheCursorsTileIsTheFocusedItemWhileTheBoardHasTheFocus) {
    startIn(Language::English);
    press(Key::Up);  // shows the cursor on the apex
    ASSERT_TRUE(described().boardFocused);
    ASSERT_NE(described().focused(), nullptr);
    EXPECT_EQ(described().focused()->tile, 0);
    EXPECT_EQ(described().focused()->name, "panda, row 1, place 1, can be taken");
    ASSERT_FALSE(host.accessibleChanges.empty());
    EXPECT_TRUE(host.accessibleChanges.back().focus);

    host.accessibleChanges.clear();
    press(Key::Down);
    press(Key::Right);
    ASSERT_EQ(described().focused()->tile, 34);
    EXPECT_EQ(host.accessibleChanges.size(), 2u);  // one focus change a move
    for (const AccessibleChange& c : host.accessibleChanges) EXPECT_TRUE(c.focus);
    press(Key::Right);  // nowhere further that way: nothing changes
    EXPECT_EQ(host.accessibleChanges.size(), 2u);

    press(Key::Tab);  // to the buttons: the cursor goes, the board loses the focus
    EXPECT_FALSE(described().boardFocused);
    EXPECT_EQ(described().focused(), nullptr);
    EXPECT_TRUE(host.said.empty());
}

TEST_F(SpeechTest, TheOutcomeIsTheLamentAfterALossAndTheBannerAfterAWin) {
    startIn(Language::Japanese);
    setTileEightFalling();
    random.queueLament(4);
    tickWhileRunning(Tick::Fall, 100);
    EXPECT_EQ(described().outcome, lamentText(4));
    EXPECT_EQ(described().target, "");  // a tile of the middle rows hides the target

    startIn(Language::Japanese, sameFace(3));
    winByClicks();
    EXPECT_EQ(described().outcome, text(Language::Japanese, Message::Banner));
    EXPECT_TRUE(described().tiles.empty());
    EXPECT_EQ(described().score, "獲得ポイント：36");

    session.unload();
    EXPECT_EQ(described().name, "pilora");
    EXPECT_TRUE(described().tiles.empty());
    EXPECT_EQ(described().target, "");
}

TEST_F(SpeechTest, EveryFaceIsNamedForItsAnimalInEachLanguage) {
    const char* english[] = {"cat", "dog", "rabbit", "frog", "panda", "chick", "lion"};
    const char* japanese[] = {"ねこ", "いぬ", "うさぎ", "かえる", "パンダ", "ひよこ", "ライオン"};
    std::vector<int> faces;
    for (int i = 0; i < kTileCount; ++i) faces.push_back(i % kFaceCount);
    startIn(Language::English, faces);
    for (int face = 0; face < kFaceCount; ++face) {
        SCOPED_TRACE(face);
        EXPECT_EQ(tileItem(face)->name.find(std::string(english[face]) + ", "), 0u);
        session.setLanguage(Language::Japanese);
        EXPECT_EQ(tileItem(face)->name.find(std::string(japanese[face]) + "、"), 0u);
        session.setLanguage(Language::English);
    }
}

}  // namespace
}  // namespace pilora::testing

/*
 * Keeps the board's words in one constant table per language and hands them out by language and
 * message. A Message's number is its position in the table's list of shown texts, so one number
 * finds the same text in each language. The Japanese list also serves as the key for translation:
 * a text from the rules is looked up there, and its position is then read in the player's table.
 * The tables are constants built from literals, so the pointers and references taken from them
 * stay valid for the whole run.
 */
#include "board/messages.h"

#include <array>

#include "game/game_state.h"
#include "game/rules.h"

namespace pilora {
namespace {

// One language's words.
struct Table {
    // Filled by position, in the order of Message: "cat" stands at 15 because Message::Cat is 15.
    // Swapped entries still compile and show the wrong text, and a list that is too short ends in
    // null pointers.
    std::array<const char*, kMessageCount> shown;
    // Filled by member name, so a member left out keeps its default: the Japanese table omits
    // `capitals`, which stays false.
    SpokenWords spoken;
    PageWords page;
};

// Japanese, the game's own: the texts as the game has always shown them.
constexpr Table kJapanese = {
    .shown =
        {
            "積み重なった画像を獲得してポイントを増やそう、ただし落とさないように",
            "この画像をクリックしてください↓",
            "いよいよですね、取りたい画像をクリックすれば変わるよ",
            "←必ず最初はこれを",
            "獲得ポイント",
            "おめでとうございます。これからも仲良くしてね。ホームページもよろしく",
            "お読みください",
            "リセット",
            "エンド",
            "ホームページ",
            "あーあ",
            "やーだ",
            "ざんねん",
            "またか",
            "しまった",
            "ねこ",
            "いぬ",
            "うさぎ",
            "かえる",
            "パンダ",
            "ひよこ",
            "ライオン",
        },
    .spoken =
        {
            .game = "pilora",
            .fallenTile = "落ちた画像",
            .target = "目標：{}",
            .score = "獲得ポイント：{}",
            .tile = "{}、上から{}段目、左から{}番目",
            .takeable = "取れます",
            .notTakeable = "今は取れません",
            .falling = "落ちています",
            .separator = "、",
            .sentenceEnd = "。",
            .afterMark = "",
            .marks = {"。", "！", "？"},
            .taken = "{}を取りました。獲得ポイント：{}",
            .fall = "{}が落ちています！Zキーで取って！",
            .lost = "落としてしまいました。{}",
            .won = "全部取りました！{}",
            .newGame = "新しいゲーム",
        },
    .page =
        {
            .ended = "ゲームを終了しました。",
            .playAgain = "もう一度遊ぶ",
            .description = "pilora: 積み重なった画像を獲得するゲーム",
        },
};

// English, as an English game says it; as short as the Japanese, so each
// text keeps to its box.
constexpr Table kEnglish = {
    .shown =
        {
            "Take the stacked pictures to score points, but don't let any fall!",
            "Click a tile with this picture ↓",
            "Nearly there! Click the picture you want next",
            "← Start here",
            "Score",
            "Congratulations! Stay friends with us, and do visit our homepage!",
            "Read me",
            "Reset",
            "Quit",
            "Homepage",
            "Oh no",
            "No way",
            "Too bad",
            "Again?!",
            "Oops",
            "cat",
            "dog",
            "rabbit",
            "frog",
            "panda",
            "chick",
            "lion",
        },
    .spoken =
        {
            .game = "pilora",
            .fallenTile = "fallen tile",
            .target = "the target: {}",
            .score = "score: {}",
            .tile = "{}, row {}, place {}",
            .takeable = "can be taken",
            .notTakeable = "cannot be taken now",
            .falling = "falling",
            .separator = ", ",
            .sentenceEnd = ". ",
            .afterMark = " ",
            .marks = {".", "!", "?"},
            .capitals = true,
            .taken = "Took the {}. Score: {}",
            .fall = "The {} is falling! Press Z to catch it!",
            .lost = "A tile hit the floor. {}",
            .won = "You took them all! {}",
            .newGame = "New game",
        },
    .page =
        {
            .ended = "The game has ended.",
            .playAgain = "Play again",
            .description = "pilora: take the stacked pictures, but don't let any fall",
        },
};

// A language without a case of its own gets the Japanese table.
const Table& tableOf(Language language) {
    switch (language) {
        case Language::English:
            return kEnglish;
        case Language::Japanese:
            break;
    }
    return kJapanese;
}

}  // namespace

const char* text(Language language, Message message) {
    const auto at = static_cast<std::size_t>(message);
    // The range test keeps the result from being null; a negative value, cast to an unsigned type,
    // becomes huge and fails it too.
    return at < kMessageCount ? tableOf(language).shown[at] : "";
}

const SpokenWords& spokenWords(Language language) { return tableOf(language).spoken; }

const PageWords& pageWords(Language language) { return tableOf(language).page; }

// Adds `i` to Lament1, so the laments must stay consecutive in Message: 2 gives Lament3. An index
// out of range gives the first lament.
Message lamentMessage(int i) {
    if (i < 0 || i >= kLamentCount) i = 0;
    return static_cast<Message>(static_cast<int>(Message::Lament1) + i);
}

// Relies on the faces being consecutive from Cat; a face out of range becomes Cat.
Message faceMessage(int face) {
    if (face < 0 || face >= kFaceCount) face = 0;
    return static_cast<Message>(static_cast<int>(Message::Cat) + face);
}

const char* faceName(Language language, int face) {
    // Tested before faceMessage, which would turn a bad face into the cat.
    if (face < 0 || face >= kFaceCount) return "";
    return text(language, faceMessage(face));
}

// Compares whole texts byte for byte, so a rules text whose wording differs at all from the
// Japanese table is not found.
std::optional<Message> messageOf(std::string_view rulesText) {
    for (std::size_t at = 0; at < kMessageCount; ++at)
        if (rulesText == kJapanese.shown[at]) return static_cast<Message>(at);
    return std::nullopt;
}

// "しまった" is found at 14, where the English table has "Oops". An unmatched text comes back as the
// caller's own view, valid only as long as the caller's text.
std::string_view translated(Language language, std::string_view rulesText) {
    const std::optional<Message> message = messageOf(rulesText);
    return message ? std::string_view(text(language, *message)) : rulesText;
}

// The names stand outside the tables, so a new language needs a case here as well as in tableOf.
const char* readmeFileName(Language language) {
    switch (language) {
        case Language::English:
            return "README-en.txt";
        case Language::Japanese:
            break;
    }
    return "お読みください.txt";
}

}  // namespace pilora

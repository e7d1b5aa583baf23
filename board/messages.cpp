#include "board/messages.h"

#include <array>

#include "game/game_state.h"
#include "game/rules.h"

namespace pilora {
namespace {

using Table = std::array<const char*, kMessageCount>;

// Japanese, the game's own: the texts as the game has always shown them.
constexpr Table kJapanese = {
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
};

// English, as an English game says it; as short as the Japanese, so each
// text keeps to its box.
constexpr Table kEnglish = {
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
};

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
    return at < kMessageCount ? tableOf(language)[at] : "";
}

Message lamentMessage(int i) {
    if (i < 0 || i >= kLamentCount) i = 0;
    return static_cast<Message>(static_cast<int>(Message::Lament1) + i);
}

Message faceMessage(int face) {
    if (face < 0 || face >= kFaceCount) face = 0;
    return static_cast<Message>(static_cast<int>(Message::Cat) + face);
}

const char* faceName(Language language, int face) {
    if (face < 0 || face >= kFaceCount) return "";
    return text(language, faceMessage(face));
}

std::optional<Message> messageOf(std::string_view rulesText) {
    for (std::size_t at = 0; at < kMessageCount; ++at)
        if (rulesText == kJapanese[at]) return static_cast<Message>(at);
    return std::nullopt;
}

std::string_view translated(Language language, std::string_view rulesText) {
    const std::optional<Message> message = messageOf(rulesText);
    return message ? std::string_view(text(language, *message)) : rulesText;
}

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

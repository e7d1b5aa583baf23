// The few words the browser's page says itself, beyond the board's, in each
// language: when the player has ended the game, and the way back into a new
// one. UTF-8. The font cut (tools/game_glyphs) reads them here, so the page's
// web font has them.
#pragma once

#include "board/language.h"

namespace pilora::web {

struct PageTexts {
    const char* ended;
    const char* playAgain;
};

inline constexpr PageTexts kJapanesePage{"ゲームを終了しました。", "もう一度遊ぶ"};
inline constexpr PageTexts kEnglishPage{"The game has ended.", "Play again"};

inline constexpr const PageTexts& pageTexts(Language language) {
    return language == Language::English ? kEnglishPage : kJapanesePage;
}

}  // namespace pilora::web

// The few words the browser's page says itself, beyond the board's: when the
// player has ended the game, and the way back into a new one. UTF-8. The font
// cut (tools/game_glyphs) reads them here, so the page's web font has them.
#pragma once

namespace pilora::web {

inline constexpr const char* kEndedText = "ゲームを終了しました。";
inline constexpr const char* kPlayAgainText = "もう一度遊ぶ";

}  // namespace pilora::web

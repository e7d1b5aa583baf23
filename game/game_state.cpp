/*
 * Builds the record a game starts from, its tiles placed but not yet dealt.
 */
#include "game/game_state.h"

#include "game/layout.h"

namespace pilora {

GameState newGameState() {
    GameState s;
    for (int i = 0; i < kTileCount; ++i) {
        Tile& t = s.tiles[i];
        // Tile 0 stands in row 8, column 0: left 5280, top 480.
        const Place p = layoutPlace(i);
        t.index = i;
        t.left = p.left;
        t.top = p.top;
        t.width = kTileWidth;
        t.height = kTileHeight;
    }
    s.prompt.text = "この画像をクリックしてください↓";
    s.lament.text = "あーあ";
    s.lament.visible = false;
    return s;
}

}  // namespace pilora

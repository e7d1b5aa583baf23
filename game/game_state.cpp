#include "game/game_state.h"

#include "game/layout.h"

namespace pilora {

GameState newGameState() {
    GameState s;
    for (int i = 0; i < kTileCount; ++i) {
        Tile& t = s.Mark[i];
        const Place p = layoutPlace(i);
        t.index = i;
        t.Left = p.left;
        t.Top = p.top;
        t.Width = kTileWidth;
        t.Height = kTileHeight;
    }
    s.Label2.Caption = "この画像をクリックしてください↓";
    s.Label4.Caption = "あーあ";
    s.Label4.Visible = false;
    return s;
}

}  // namespace pilora

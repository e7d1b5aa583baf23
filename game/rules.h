// The moves of the game over a GameState: the deal, a tile click (with the
// score watch that turns the 36th point into the win) and the fall tick.
#pragma once

#include "game/game_state.h"
#include "game/random.h"
#include "game/sound_cues.h"

namespace pilora {

inline const char* const kEndgamePrompt = "いよいよですね、取りたい画像をクリックすれば変わるよ";
// From this score on, the clicked tile's face becomes the target.
inline constexpr int kEndgameScore = 34;

void deal(GameState&, Random&);
// Does nothing for an index outside 0..35 or a tile that is not both visible
// and clickable, so no caller can take a tile or count a point twice.
void clickTile(GameState&, int index, Random&, SoundService&);  // includes the score watch
void fallTick(GameState&, int floor, Random&, SoundService&);   // floor: client height in twips
// Whether a fall tick now would change anything: a tile would drop or one
// lies on the floor. Only a click can make it so again, so until the next
// click a timer for the fall tick has nothing to do.
bool fallTickWouldAct(const GameState&, int floor);
// Whether tile `index` drops at the next fall tick: it stands, both its
// supports are gone and it has not reached the floor. Never a tile of the
// bottom row.
bool isFalling(const GameState&, int index, int floor);

// The laments, in the order a draw picks them; empty outside 0..4.
const char* lamentText(int i);
inline constexpr int kLamentCount = 5;

}  // namespace pilora

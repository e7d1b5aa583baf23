#include "game/rules.h"

#include <cstdint>

#include "game/layout.h"

namespace pilora {
namespace {

constexpr const char* kLaments[kLamentCount] = {"あーあ", "やーだ", "ざんねん", "またか",
                                                "しまった"};
constexpr int kWinScore = kTileCount;

// The bottom edge of a tile, as the single-precision sum the floor is compared with.
float bottomOf(const Tile& t) {
    return static_cast<float>(static_cast<std::int64_t>(t.top) + t.height);
}

// The score watch: runs each time the click sets the score.
void scoreChanged(GameState& s, SoundService& sound) {
    if (s.score < kWinScore) return;
    s.prompt.visible = false;
    s.apexHint.visible = false;
    s.target.visible = false;
    s.banner.visible = true;
    sendWinCue(sound);
    s.instruction.visible = false;
    s.bannerFace.visible = true;
    s.timers.scroll = true;
    s.timers.blink = true;
}

void showLoss(GameState& s, Random& random, SoundService& sound) {
    s.lament.text = kLaments[drawBelow(random, kLamentCount)];
    s.timers.fall = false;
    sendLossCue(sound);
    s.apexHint.visible = false;
}

// Next target below the endgame: the apex while it stands, else a random
// visible tile among 0..34.
int nextCandidate(const GameState& s, Random& random) {
    bool anyDrawable = false;
    for (int i = 0; i < kTileCount - 1; ++i) anyDrawable = anyDrawable || s.tiles[i].visible;
    // The score is below 34 here, so at least two of tiles 0..34 stand and the
    // loop below ends; the guard only keeps a hand-built state from hanging it.
    if (!anyDrawable) return 0;
    int candidate = 0;
    while (!s.tiles[candidate].visible) candidate = drawBelow(random, kTileCount - 1);
    return candidate;
}

}  // namespace

const char* lamentText(int i) { return (i >= 0 && i < kLamentCount) ? kLaments[i] : ""; }

void deal(GameState& s, Random& random) {
    // Slot k of the pool holds face k mod 7; slot 35 is never drawn, so each
    // face comes up with probability 5/35.
    for (Tile& t : s.tiles) {
        const int slot = drawBelow(random, kTileCount - 1);
        t.face = slot % kFaceCount;
        t.picture = facePicture(t.face);
    }
    s.target.picture = s.tiles[0].picture;
    s.target.face = s.tiles[0].face;
}

void clickTile(GameState& s, int index, Random& random, SoundService& sound) {
    if (index < 0 || index >= kTileCount) return;
    Tile& clicked = s.tiles[index];
    if (!clicked.visible || !clicked.clickable) return;

    s.lastFace = clicked.face;
    s.lastTile = index;
    if (s.target.face == s.lastFace) {
        clicked.visible = false;
        ++s.score;
        scoreChanged(s, sound);
    }

    const bool endgame = s.score >= kEndgameScore;
    const int candidate = endgame ? index : nextCandidate(s, random);
    if (endgame || !clicked.visible) {
        s.target.picture = s.tiles[candidate].picture;
        s.target.face = s.tiles[candidate].face;
    }
    if (endgame) s.prompt.text = kEndgamePrompt;
    s.timers.fall = true;
}

namespace {

bool falls(const GameState& s, int index, float floorLine) {
    const Tile& t = s.tiles[index];
    const Supports supports = supportsOf(index);
    return !s.tiles[supports.left].visible && !s.tiles[supports.right].visible && t.visible &&
           floorLine > bottomOf(t);
}

// A tile lying on the floor counts as landed at every tick, taken or not.
bool liesOnFloor(const Tile& t, float floorLine) { return bottomOf(t) >= floorLine; }

}  // namespace

bool isFalling(const GameState& s, int index, int floor) {
    if (supportsOf(index).left < 0) return false;
    return falls(s, index, static_cast<float>(floor));
}

bool fallTickWouldAct(const GameState& s, int floor) {
    const float floorLine = static_cast<float>(floor);
    for (int index : fallOrder())
        if (falls(s, index, floorLine) || liesOnFloor(s.tiles[index], floorLine)) return true;
    return false;
}

void fallTick(GameState& s, int floor, Random& random, SoundService& sound) {
    // Compared in single precision, as the tile's bottom edge is.
    const float floorLine = static_cast<float>(floor);
    for (int index : fallOrder()) {
        Tile& t = s.tiles[index];
        if (falls(s, index, floorLine)) {
            t.top += kFallStep;
            for (Tile& other : s.tiles) other.clickable = false;
            t.clickable = true;
        } else if (liesOnFloor(t, floorLine)) {
            showLoss(s, random, sound);
            t.picture = PictureRef::Fallen;
            s.lament.visible = true;
            s.prompt.visible = false;
            // Tiles 8 to 23 (rows 2 and 3, and the first three of row 4) hide
            // the target when they land; the rest leave it. The game inherited
            // this rule by index: it does not follow where the tile lies.
            if (index >= 8 && index <= 23) s.target.visible = false;
        }
    }
}

}  // namespace pilora

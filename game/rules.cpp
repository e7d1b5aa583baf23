#include "game/rules.h"

#include <cstdint>

#include "game/layout.h"

namespace pilora {
namespace {

constexpr const char* kLaments[kLamentCount] = {"あーあ", "やーだ", "ざんねん", "またか", "しまった"};
constexpr int kWinScore = kTileCount;

// The bottom edge of a tile, as the single-precision sum the floor is compared with.
float bottomOf(const Tile& t) {
    return static_cast<float>(static_cast<std::int64_t>(t.Top) + t.Height);
}

// The score watch: runs each time the click sets Poi.
void scoreChanged(GameState& s, SoundService& sound) {
    if (s.Poi < kWinScore) return;
    s.Label2.Visible = false;
    s.Label6.Visible = false;
    s.Image1.Visible = false;
    s.Label5.Visible = true;
    sendWinCue(sound);
    s.Label1.Visible = false;
    s.Image2.Visible = true;
    s.Timer3.Enabled = true;
    s.Timer2.Enabled = true;
}

void showLoss(GameState& s, Random& random, SoundService& sound) {
    s.Label4.Caption = kLaments[drawBelow(random, kLamentCount)];
    s.Timer1.Enabled = false;
    sendLossCue(sound);
    s.Label6.Visible = false;
}

// Next target below the endgame: the apex while it stands, else a random
// visible tile among 0..34.
int nextCandidate(const GameState& s, Random& random) {
    bool anyDrawable = false;
    for (int i = 0; i < kTileCount - 1; ++i) anyDrawable = anyDrawable || s.Mark[i].Visible;
    // The score is below 34 here, so at least two of tiles 0..34 stand and the
    // loop below ends; the guard only keeps a hand-built state from hanging it.
    if (!anyDrawable) return 0;
    int candidate = 0;
    while (!s.Mark[candidate].Visible) candidate = drawBelow(random, kTileCount - 1);
    return candidate;
}

}  // namespace

const char* lament(int i) { return (i >= 0 && i < kLamentCount) ? kLaments[i] : ""; }

void deal(GameState& s, Random& random) {
    // Slot k of the pool holds face k mod 7; slot 35 is never drawn, so each
    // face comes up with probability 5/35.
    for (Tile& t : s.Mark) {
        const int slot = drawBelow(random, kTileCount - 1);
        t.Tag = slot % kFaceCount;
        t.Picture = facePicture(t.Tag);
    }
    s.Image1.Picture = s.Mark[0].Picture;
    s.Image1.Tag = s.Mark[0].Tag;
}

void clickTile(GameState& s, int index, Random& random, SoundService& sound) {
    if (index < 0 || index >= kTileCount) return;
    Tile& clicked = s.Mark[index];
    if (!clicked.Visible || !clicked.Enabled) return;

    s.Text1 = clicked.Tag;
    s.Text3 = index;
    if (s.Image1.Tag == s.Text1) {
        clicked.Visible = false;
        ++s.Poi;
        scoreChanged(s, sound);
    }

    const bool endgame = s.Poi >= kEndgameScore;
    const int candidate = endgame ? index : nextCandidate(s, random);
    if (endgame || !clicked.Visible) {
        s.Image1.Picture = s.Mark[candidate].Picture;
        s.Image1.Tag = s.Mark[candidate].Tag;
    }
    if (endgame) s.Label2.Caption = kEndgamePrompt;
    s.Timer1.Enabled = true;
}

void fallTick(GameState& s, int floor, Random& random, SoundService& sound) {
    const float floorF = static_cast<float>(floor);
    for (int ti : fallOrder()) {
        Tile& t = s.Mark[ti];
        const Supports sup = supportsOf(ti);
        if (!s.Mark[sup.left].Visible && !s.Mark[sup.right].Visible && t.Visible &&
            floorF > bottomOf(t)) {
            t.Top += kFallStep;
            for (Tile& other : s.Mark) other.Enabled = false;
            t.Enabled = true;
        } else if (bottomOf(t) >= floorF) {
            // A tile lying on the floor counts as landed at every tick, taken or not.
            showLoss(s, random, sound);
            t.Picture = PictureRef::Fallen;
            s.Label4.Visible = true;
            s.Label2.Visible = false;
            if (ti >= 8 && ti <= 23) s.Image1.Visible = false;
        }
    }
}

}  // namespace pilora

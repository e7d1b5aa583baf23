// The record of one game: the 36 tiles and every other thing on the board that
// the rules read or change. The window draws it; the rules in rules.h change it.
#pragma once

#include <array>
#include <string>

namespace pilora {

inline constexpr int kTileCount = 36;
inline constexpr int kFaceCount = 7;

// What a picture on the board shows. The front ends map these to their images.
enum class PictureRef { None, Fallen, Face0, Face1, Face2, Face3, Face4, Face5, Face6 };

// The picture of face 0..6; None for anything else.
constexpr PictureRef facePicture(int face) {
    if (face < 0 || face >= kFaceCount) return PictureRef::None;
    return static_cast<PictureRef>(static_cast<int>(PictureRef::Face0) + face);
}

// The face a picture shows, or -1 for None and Fallen.
constexpr int faceOf(PictureRef p) {
    const int k = static_cast<int>(p) - static_cast<int>(PictureRef::Face0);
    return (k >= 0 && k < kFaceCount) ? k : -1;
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The win banner's two colours: it starts pink and blinks to cyan.
inline constexpr Rgb kBannerPink{255, 128, 255};
inline constexpr Rgb kBannerCyan{0, 255, 255};

struct Tile {
    int index = 0;
    int face = 0;                           // set by the deal
    PictureRef picture = PictureRef::None;  // its face, or the fallen tile once it landed
    int left = 0;                           // twips
    int top = 0;                            // twips, grows while the tile falls
    int width = 0;
    int height = 0;
    bool visible = true;    // false once taken
    bool clickable = true;  // answers clicks; from the first fall on, only a falling tile does
};

// The picture beside the pyramid that shows which face to take next.
struct Target {
    PictureRef picture = PictureRef::None;
    int face = 0;
    bool visible = true;
};

// Which of the three ticks are running; their periods are the window's.
struct Timers {
    bool fall = false;    // a tile may fall
    bool blink = false;   // the win banner blinks
    bool scroll = false;  // the win banner slides
};

// A label whose text never changes: only whether it is shown.
struct FixedLabel {
    bool visible = true;
};

struct TextLabel {
    std::string text;  // UTF-8
    bool visible = true;
};

// The congratulation that blinks and slides down the window after a win.
struct Banner {
    bool visible = false;
    Rgb colour = kBannerPink;
    int top = 150;  // twips
};

// The face that slides down with the banner.
struct BannerFace {
    bool visible = false;
    PictureRef picture = PictureRef::Face6;
    int top = 120;  // twips
};

struct GameState {
    std::array<Tile, kTileCount> tiles{};
    Target target;
    int score = 0;     // tiles taken
    int lastFace = 0;  // face of the last clicked tile
    int lastTile = 0;  // index of the last clicked tile
    Timers timers;
    FixedLabel instruction;  // how to play, across the top
    TextLabel prompt;        // above the target: what to click
    TextLabel lament;        // shown over the pyramid when the game is lost
    Banner banner;
    FixedLabel apexHint;  // the arrow that points at the apex
    BannerFace bannerFace;
};

// A game with every item at its starting value, before the deal.
GameState newGameState();

}  // namespace pilora

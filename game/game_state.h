// The record of one game: the 36 tiles and every item of the window that the
// rules read or change. The window draws it; the rules in rules.h change it.
#pragma once

#include <array>
#include <string>

namespace pilora {

inline constexpr int kTileCount = 36;
inline constexpr int kFaceCount = 7;

// What a picture control shows. The window maps these to its images.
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

inline constexpr Rgb kBannerPink{255, 128, 255};
inline constexpr Rgb kBannerCyan{0, 255, 255};

struct Tile {
    int index = 0;
    int Tag = 0;                          // face number, set by the deal
    PictureRef Picture = PictureRef::None;
    int Left = 0;                         // twips
    int Top = 0;                          // twips, grows while the tile falls
    int Width = 0;
    int Height = 0;
    bool Visible = true;                  // false once taken
    bool Enabled = true;                  // answers clicks
};

struct TargetPicture {
    PictureRef Picture = PictureRef::None;
    int Tag = 0;
    bool Visible = true;
};

struct Timer {
    bool Enabled = false;
};

struct PlainLabel {
    bool Visible = true;
};

struct CaptionLabel {
    std::string Caption;
    bool Visible = true;
};

struct Banner {
    bool Visible = false;
    Rgb BackColor = kBannerPink;
    int Top = 150;
};

struct TravellingPicture {
    bool Visible = false;
    PictureRef Picture = PictureRef::Face6;
    int Top = 120;
};

struct GameState {
    std::array<Tile, kTileCount> Mark{};
    TargetPicture Image1;
    int Poi = 0;       // score: tiles taken
    int Text1 = 0;     // face of the last clicked tile
    int Text3 = 0;     // index of the last clicked tile
    Timer Timer1;      // fall tick, 50 ms
    Timer Timer2;      // blink tick, 200 ms
    Timer Timer3;      // scroll tick, 30 ms
    PlainLabel Label1;       // instruction banner
    CaptionLabel Label2;     // prompt above the target
    CaptionLabel Label4;     // lament
    Banner Label5;           // win banner
    PlainLabel Label6;       // arrow hint at the apex
    TravellingPicture Image2;
};

// A game with every item at its starting value, before the deal.
GameState newGameState();

}  // namespace pilora

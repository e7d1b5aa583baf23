// How the board is laid out and looks, for every front end: each label's box,
// colour, font, alignment and wrapping, the fixed texts, the three buttons and
// their focus order, the timers' periods. Boxes are in pixels of the layout.
#pragma once

#include <array>
#include <optional>

#include "board/rect.h"
#include "game/game_state.h"

namespace pilora {

// The things drawn on the board, other than the background and the buttons.
enum class Item {
    Tile,
    Instruction,  // how to play, across the top
    Prompt,       // above the target: what to click
    ScoreTitle,   // the words above the score
    Lament,       // over the pyramid when the game is lost
    Banner,       // the win banner
    ApexHint,     // the arrow at the apex
    ReadmeLink,
    Score,
    Target,      // the picture of the face to take next
    BannerFace,  // the face that slides with the banner
};

// The fonts the board was designed with, by their character; each front end
// picks the closest faces it has.
enum class FontKind {
    Gothic,       // a plain proportional gothic
    Pop,          // a round, playful display face
    BlackGothic,  // a very heavy gothic
};

struct FontStyle {
    FontKind kind = FontKind::Gothic;
    double points = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The size in pixels of the layout (96 dpi).
    int pixelSize() const;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

enum class Align { Left, Centre, Right };

struct LabelDesign {
    Item item = Item::Instruction;
    Rect box;
    // None for the score, which takes the desktop's button-text colour.
    std::optional<Rgb> colour;
    Align align = Align::Left;
    bool wraps = false;        // keeps its box and wraps its text inside it
    bool sizedToText = false;  // fits its box to its one-line text, keeping the centre
    FontStyle font;
};

// The design of a label (an item with a text); the instruction's for any other item.
const LabelDesign& labelDesign(Item item);

enum class Button { Reset, End, Homepage };

struct ButtonDesign {
    Button button = Button::Reset;
    const char* text = "";  // UTF-8
    Rect box;
    FontStyle font;
    std::optional<Rgb> face;  // None: the desktop's own button face
};

// The three buttons in their focus order: Tab goes from each to the next and
// from the last back to the first; the first has the focus when a game starts.
const std::array<ButtonDesign, 3>& buttonDesigns();
const ButtonDesign& buttonDesign(Button button);

// The window's colour, seen where the background picture ends.
inline constexpr Rgb kWindowColour{255, 255, 192};

// The target's box, and the box of the face that slides with the banner at `top` twips.
Rect targetBox();
Rect bannerFaceBox(int top);

// Labels' lines stand this many ems apart.
inline constexpr double kLineSpacing = 1.1;

// The periods of the three ticks, in ms.
inline constexpr int kFallInterval = 50;
inline constexpr int kBlinkInterval = 200;
inline constexpr int kScrollInterval = 30;

// The board's fixed texts, UTF-8.
extern const char* const kInstructionText;
extern const char* const kScoreTitleText;
extern const char* const kBannerText;
extern const char* const kApexHintText;
extern const char* const kReadmeLinkText;

}  // namespace pilora

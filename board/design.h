// How the board is laid out and looks, for every front end: each label's box,
// colour, font, alignment and wrapping, the fixed texts, the three buttons
// with their colours and focus order, the ticks and their periods, and the
// game's other facts (its homepage, its read-me). Boxes are in pixels of the
// design (96 dpi); BoardScale maps them to a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/language.h"
#include "board/messages.h"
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
    Cursor,      // the keyboard's cursor: a ring round its tile
};

// The fonts the board was designed with, by their character; each front end
// keeps its own list of the faces that draw them, best first (qt/fonts.cpp,
// win32/font_choice.cpp, web/web_fonts.h), and where none is installed looks
// for any face that can write every character of gameText().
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

    // The size in pixels of the design (96 dpi).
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
    // A label always on the board whose box reaches into this one's: this
    // label's lines end before that label's text.
    std::optional<Item> keepsClearOf;
};

// The design of a label (an item with a text); the instruction's for any other item.
const LabelDesign& labelDesign(Item item);

enum class Button { Reset, End, Homepage };

// A button that wears colours of its own, drawn the same in every style.
struct ButtonColours {
    Rgb face;
    Rgb edge;       // the raised border
    Rgb focusRing;  // says which button Return presses
    Rgb text;
};

struct ButtonDesign {
    Button button = Button::Reset;
    Message text = Message::ResetButton;  // in the player's language: buttonText()
    Rect box;
    FontStyle font;
    std::optional<ButtonColours> colours;  // None: the desktop's own button
};

// The three buttons in their focus order: Tab goes from each to the next and
// from the last back to the first; the first has the focus when a game starts.
const std::array<ButtonDesign, 3>& buttonDesigns();
const ButtonDesign& buttonDesign(Button button);
// The button's text in the language, UTF-8.
const char* buttonText(Button button, Language language);
// A button's place in the focus order: where a front end keeps its widget.
std::size_t buttonIndex(Button button);

// The game's three ticks. A front end runs one timer per tick, at its period,
// while the game's state says so, and hands each timeout to Board::tick.
enum class Tick { Fall, Blink, Scroll };

struct TickDesign {
    Tick tick = Tick::Fall;
    int periodMs = 0;
};

inline constexpr std::array<TickDesign, 3> kTicks = {{
    {.tick = Tick::Fall, .periodMs = 50},    // a falling tile drops a step
    {.tick = Tick::Blink, .periodMs = 200},  // the win banner changes colour
    {.tick = Tick::Scroll, .periodMs = 30},  // the win banner slides a step
}};

// A tick's place in kTicks: where a front end keeps its timer.
constexpr std::size_t tickIndex(Tick tick) {
    for (std::size_t i = 0; i < kTicks.size(); ++i)
        if (kTicks[i].tick == tick) return i;
    return 0;
}

constexpr int periodOf(Tick tick) {
    for (const TickDesign& t : kTicks)
        if (t.tick == tick) return t.periodMs;
    return 0;
}

// Whether the game's state has the tick running.
constexpr bool isRunning(const Timers& timers, Tick tick) {
    switch (tick) {
        case Tick::Fall:
            return timers.fall;
        case Tick::Blink:
            return timers.blink;
        case Tick::Scroll:
            return timers.scroll;
    }
    return false;
}

// The keyboard's cursor: two bands round its tile, dark outside and light
// inside, so it shows on every face and on the background. Each band runs
// from `outer` to `inner` pixels of the design outside the tile's edge
// (negative: inside it).
struct CursorBand {
    int outer = 0;
    int inner = 0;
    Rgb colour;
};
inline constexpr std::array<CursorBand, 2> kCursorBands = {{
    {.outer = 4, .inner = 1, .colour = {0, 0, 0}},
    {.outer = 1, .inner = -2, .colour = {255, 255, 255}},
}};

// The window's colour, seen where the background picture ends and in the
// margin of a window larger than the board.
inline constexpr Rgb kWindowColour{255, 255, 192};
// The background picture is drawn at this size from the board's top left
// corner; its right part lies outside the board.
inline constexpr Size kBackgroundSize{954, 674};

// The target's box, and the box of the face that slides with the banner at `top` twips.
Rect targetBox();
// The background picture's box: at its own size from the board's corner.
constexpr Rect backgroundBox() { return {0, 0, kBackgroundSize.width, kBackgroundSize.height}; }
Rect bannerFaceBox(int top);

// A file the board's pictures are drawn from, named as every front end
// stores it: each picture has a plain file and one of twice its size, named
// with "@2x". The window's background is a picture like the others.
struct PictureFile {
    std::string_view name;  // "face0.jpg", "face0@2x.jpg", "background.jpg", ...
    Size size;              // its pixels
    friend constexpr bool operator==(const PictureFile&, const PictureFile&) = default;
};

// The file to draw a picture from at `drawn` pixels of the screen: the @2x
// file only where the picture is drawn larger than its plain file, which
// decodes faster; no name for a picture that has no file.
PictureFile pictureFile(PictureRef picture, Size drawn);
PictureFile backgroundFile(Size drawn);

// What stands for a picture a front end cannot show: each face keeps a
// colour of its own, so the game stays playable.
Rgb standInColour(PictureRef picture);

// Every text the board draws in every language, one after another (UTF-8):
// what a font must be able to write, and what a font cut to the game's
// glyphs keeps.
std::string gameText();

// Labels' lines stand this many ems apart.
inline constexpr double kLineSpacing = 1.1;

// The board's fixed texts, UTF-8, in the language.
// The fixed text of a label, or "" for a label whose text changes.
const char* fixedTextOf(Item label, Language language = Language::Japanese);
// Every text a label can show in the language: its fixed text, or each it may be given.
std::vector<std::string> textsOf(Item label, Language language = Language::Japanese);

// The authors' web page, which the homepage button opens.
inline constexpr const char* kHomepageAddress = "https://github.com/pilora-game/pilora";
// The read-me the link opens, looked for beside the program, is the
// player's language's: readmeFileName() (board/messages.h).

}  // namespace pilora

// Every word the board shows or says, one table per language: what it shows
// (the messages), what a screen reader hears and what the browser's page says
// itself. A language is added as a table here and a read-me beside the
// program. The rules keep their own Japanese texts in the game's state; the
// board shows them in the player's language through translated().
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "board/language.h"

namespace pilora {

enum class Message {
    Instruction,    // how to play, across the top
    Prompt,         // above the target: what to click
    EndgamePrompt,  // the prompt from the endgame on, when the player picks the target
    ApexHint,       // the arrow at the apex: take it first
    ScoreTitle,     // above the score
    Banner,         // the win banner
    ReadmeLink,     // the link to the read-me
    ResetButton,
    EndButton,
    HomepageButton,
    // The laments, in the order the rules draw them.
    Lament1,
    Lament2,
    Lament3,
    Lament4,
    Lament5,
    // The faces' names, their animals', in the order of the faces.
    Cat,
    Dog,
    Rabbit,
    Frog,
    Panda,
    Chick,
    Lion,
};
inline constexpr std::size_t kMessageCount = static_cast<std::size_t>(Message::Lion) + 1;

// The message in the language, UTF-8; never null.
const char* text(Language language, Message message);

// What a screen reader hears, beside what is shown. "{}" stands for what is
// filled in, in order.
struct SpokenWords {
    std::string_view game;        // the board's name
    std::string_view fallenTile;  // a tile that lies on the floor
    std::string_view target;      // "{}": the face
    std::string_view score;       // "{}": the score
    std::string_view tile;        // "{}" the face, row, place
    std::string_view takeable;
    std::string_view notTakeable;
    std::string_view falling;
    std::string_view separator;             // between the parts of a tile's name
    std::string_view sentenceEnd;           // after a sentence that ends in no mark of its own
    std::string_view afterMark;             // after one that does; may be nothing
    std::array<std::string_view, 3> marks;  // the marks a sentence may end in
    bool capitals = false;                  // a sentence starts with a capital
    std::string_view taken;                 // "{}" the face, "{}" the score
    std::string_view fall;                  // "{}" the face
    std::string_view lost;                  // "{}" the lament as shown
    std::string_view won;                   // "{}" the banner as shown
    std::string_view newGame;
};
const SpokenWords& spokenWords(Language language);

// The few words the browser's page says itself, beyond the board's: when the
// player has ended the game, the way back into a new one (both drawn in the
// page's web font), and the page's description for the browser.
struct PageWords {
    const char* ended;
    const char* playAgain;
    const char* description;
};
const PageWords& pageWords(Language language);

// The lament the rules draw as `i` (0..4), and the name of face `face` (0..6).
Message lamentMessage(int i);
Message faceMessage(int face);
// The face's animal in the language: "cat", "ねこ"; "" outside 0..6.
const char* faceName(Language language, int face);

// A text of the rules (a prompt or a lament in the game's state, which are
// Japanese) as the message it is, if it is one.
std::optional<Message> messageOf(std::string_view rulesText);
// A text of the rules in the language; a text that is no message stays as it is.
std::string_view translated(Language language, std::string_view rulesText);

// The read-me in the language, looked for beside the program (UTF-8).
const char* readmeFileName(Language language);

}  // namespace pilora

// What the board says to a player who cannot see it, decided once for every
// front end. Two things leave the board for a screen reader:
//
// - The accessible description (AccessibleBoard, from Session::accessible()):
//   what a screen reader reads at any time. The board is one item named for
//   the game, with the target, the score and how to play; inside it one item
//   per standing tile, each with its name (its face, where it stands, whether
//   it can be taken now) and its box in the window. While the board has the
//   keyboard's focus and shows its cursor, the cursor's tile is the focused
//   item: moving the cursor changes the focus, and a screen reader reads the
//   new item's name, so a player who moves fast hears only where they stop.
//   The session calls Host::accessibleChanged when any of it changes.
//
// - Announcements (Told, in each Update; Host::announce): what happened,
//   said once for each event. A tile taken with the new score and the new
//   target, the prompt when it changes, the loss with its lament and the
//   win with its banner are polite: said after whatever is being read. A
//   tile starting to fall is assertive: said at once, with the key that
//   catches it. A new game says so, with its target.
//
// The game's sound cues leave by the same door, as Told of their own kind,
// in the order the rules sent them.
//
// A host maps the description onto its platform's interface: the board's
// item is its window's (or its page's) accessible object, named `name`,
// described by summary(); each of `tiles` a child of it at its box; focused()
// the child that has the focus while `boardFocused`. On accessibleChanged it
// reads Session::accessible() again and raises the platform's events (name
// and value changes for `texts`, places for `boxes`, the focus for `focus`).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/language.h"
#include "board/rect.h"
#include "board/scale.h"
#include "board/scene.h"
#include "game/game_state.h"

namespace pilora {

// How urgently words are to be said.
enum class Urgency {
    Polite,     // after what the screen reader is saying
    Assertive,  // at once, over it
};

// One thing the game tells the player beyond what the window shows.
struct Told {
    enum class Kind {
        Sound,   // a command text for the sound service, as the rules sent it
        Speech,  // words for the screen reader
    };
    Kind kind = Kind::Sound;
    std::string text;  // UTF-8
    Urgency urgency = Urgency::Polite;

    friend bool operator==(const Told&, const Told&) = default;
};

// A standing tile, as a screen reader knows it.
struct AccessibleTile {
    int tile = 0;      // its index in the game
    std::string name;  // e.g. "panda, row 3, place 2, can be taken"
    Rect box;          // in the window's units, where it stands now
    bool takeable = false;  // a click on it takes it now
    bool falling = false;

    friend bool operator==(const AccessibleTile&, const AccessibleTile&) = default;
};

// The board as a screen reader knows it; every text UTF-8, "" where the board
// shows nothing of the kind.
struct AccessibleBoard {
    std::string name;         // the game's: "pilora"
    std::string target;       // e.g. "the target: panda"; "" while no target shows
    std::string score;        // e.g. "score: 3"
    std::string prompt;       // what to click, as shown above the target
    std::string instruction;  // how to play, as shown across the top (or would be)
    std::string outcome;      // the lament after a loss, the banner after a win
    Rect box;                 // the board in the window's units
    // The standing tiles, in the order of their indexes.
    std::vector<AccessibleTile> tiles;
    // The item of `tiles` that has the focus: the cursor's tile, while the
    // board has the keyboard's focus and shows its cursor. None: the board
    // itself has the focus, or a button has it (`boardFocused` tells).
    std::optional<std::size_t> focusedTile;
    bool boardFocused = false;

    // The target, the score, the outcome, the prompt and how to play, in that
    // order, as one text: the board item's description.
    std::string summary() const;
    // The focused tile's item, or null.
    const AccessibleTile* focused() const {
        return focusedTile ? &tiles[*focusedTile] : nullptr;
    }

    friend bool operator==(const AccessibleBoard&, const AccessibleBoard&) = default;
};

// What changed in the accessible description since the host last heard.
struct AccessibleChange {
    bool texts = false;  // a name, the target, the score, a tile taken or come...
    bool boxes = false;  // only where things stand (a tile falls a step, a resize)
    bool focus = false;  // another item has the focus (the cursor moved, say)

    bool any() const { return texts || boxes || focus; }
    friend bool operator==(const AccessibleChange&, const AccessibleChange&) = default;
};

// The board's description. `scene` is what the window shows (the lament's
// and the banner's texts are read from it, as drawn); `cursor` is the tile
// under the keyboard's cursor while it shows; `boardFocused` whether the
// board, not a button, has the keyboard's focus.
AccessibleBoard describeBoard(const GameState& state, const Scene& scene,
                              const BoardScale& scale, std::optional<int> cursor,
                              bool boardFocused, Language language);
// With nothing loaded: the board's name alone.
AccessibleBoard describeEmptyBoard(const BoardScale& scale, Language language);

// What changed from `before` to `after`.
AccessibleChange compareDescriptions(const AccessibleBoard& before, const AccessibleBoard& after);

// The words a change of the game says, from the state `before` to the state
// `after` with the scene `scene` showing it. Each event once: the polite
// words of one change as one announcement, the falls each their own.
std::vector<Told> announceChange(const GameState& before, const GameState& after,
                                 const Scene& scene, Language language);
// The words of a new game, with its target.
Told announceNewGame(const GameState& state, Language language);

}  // namespace pilora

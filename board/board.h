// One loaded game, as every front end shows it: the game's state with its
// scene, and what a press, a release, a key or a tick does to it. A front end
// forwards its input here, then repaints what changed and starts or stops its
// timers as the game's state says.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/design.h"
#include "board/rect.h"
#include "board/scene.h"
#include "board/text.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/sound_cues.h"

namespace pilora {

// What the front end does beyond painting after an event.
enum class Action {
    None,
    OpenReadme,  // the read-me link was clicked
};

struct Update {
    std::vector<Rect> changed;  // paint these again
    Timers timers;              // which ticks run from now on
    Action action = Action::None;
};

class Board {
public:
    // Loads a game: every item at its starting value, the intro cue, then the deal.
    // The sound, the random source, the count of banner passes (which outlives
    // the game) and the typesetter belong to the window and must outlive the board.
    Board(SoundService& sound, Random& random, std::int32_t& bannerPasses, Typesetter& typesetter);

    const GameState& state() const { return state_; }
    const Scene& scene() const { return scene_; }

    // The left button went down at a point of the client area. A tile answers
    // at once: a falling tile moves away from under a pointer that waits for
    // the release, and catching it is the heart of the game.
    Update press(Point point);
    // The left button came up. A label answers a press and release on it, as a
    // button does; a tile has already answered its press.
    Update release(Point point);
    // The press ended elsewhere (the window lost the pointer, say).
    void cancelPress() { pressed_.reset(); }
    // The read-me link is the topmost thing at the point: it shows the hand pointer.
    bool pointsAtLink(Point point) const;

    Update clickTile(int index);
    Update fallTick(int floor);  // floor: the client height in twips, read at each tick
    Update blinkTick();
    Update scrollTick(int floor);

    // Ends this game for good: no click or tick reaches its state any more.
    void drop();

private:
    // Runs one change of the rules, then builds the new scene and says what changed.
    template <class Change>
    Update apply(Change&& change);
    Update unchanged() const;

    SoundService& sound_;
    Random& random_;
    std::int32_t& bannerPasses_;
    Typesetter& typesetter_;
    GameState state_;
    Scene scene_;
    std::optional<SceneItem> pressed_;  // a label under a press, until its release
    bool dropped_ = false;
};

// The keys a front end asks about while a button has the focus.
enum class Key { Space, Return, Enter, Tab, BackTab, Other };

// Space, Return and Enter each press the button that has the focus.
bool pressesFocusedButton(Key key);
// Where Tab (or Shift+Tab, with `backwards`) moves the focus from `from`.
Button nextInFocusOrder(Button from, bool backwards = false);

}  // namespace pilora

// One loaded game, as every front end shows it: the game's state with its
// scene, where it stands in the window, how it is painted, and what a press,
// a release, a button, a key or a tick does to it. The window's session
// (board/session.h) forwards the input here, then repaints what changed,
// runs the ticks the answer says and carries out its action.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/canvas.h"
#include "board/cursor.h"
#include "board/design.h"
#include "board/rect.h"
#include "board/scale.h"
#include "board/scene.h"
#include "board/text.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/sound_cues.h"

namespace pilora {

// What pressed: a mouse (or a pen) points at one pixel; a finger covers
// several, so a tap in the gap beside a tile counts for it.
enum class PointerKind { Mouse, Touch };

// What the front end does beyond painting after an event.
enum class Action {
    None,
    OpenReadme,    // the read-me beside the program, with the desktop's program for it
    OpenHomepage,  // the authors' web page, in the browser
    Reset,         // this game goes and a new one is loaded
    End,           // this game goes and the program ends
};

struct Update {
    std::vector<Rect> changed;  // in the window's units: paint these again
    // Which ticks a timer runs from now on: the game's, less a fall tick
    // that has nothing to do until the next click.
    Timers timers;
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

    // Where the board stands in the window; the design's own size until told.
    // A new layout moves every item at once; the game goes on as it was.
    const BoardScale& scale() const { return scale_; }
    void setScale(const BoardScale& scale);

    // Paints the part `dirty` of the window (in its units), on a screen of
    // `pixelRatio` pixels to a unit.
    void paint(Canvas& canvas, const Rect& dirty, double pixelRatio = 1.0) const;

    // The left button went down at a point of the window. A tile answers at
    // once: a falling tile moves away from under a pointer that waits for the
    // release, and catching it is the heart of the game. A mouse takes the
    // tile under it; a finger also the one it lands beside (tileNear) when
    // it lands on none that answers.
    Update press(Point point, PointerKind pointer = PointerKind::Mouse);
    // The left button came up. A label answers a press and release on it, as a
    // button does; a tile has already answered its press.
    Update release(Point point);
    // The press ended elsewhere (the window lost the pointer, say).
    void cancelPress() { pressed_.reset(); }
    // The read-me link is the topmost thing at the point: it shows the program's pointer.
    bool pointsAtLink(Point point) const;
    // One of the three buttons was clicked.
    Update pressButton(Button button) const;

    Update clickTile(int index);
    Update tick(Tick tick);

    // The keyboard's cursor over the tiles, hidden until a key shows it: on
    // the apex in a new game, then where it last stood, or on the nearest
    // tile left where that one has gone. A press of the mouse hides it.
    Update showCursor();
    Update hideCursor();
    // Shows the cursor where it is hidden; moves it where it shows.
    Update moveCursor(CursorMove move);
    // What a click on the tile under the cursor does; shows it where hidden.
    Update takeAtCursor();
    // What a click on the falling tile does, wherever the cursor is.
    Update catchFalling();
    // The tile under the cursor while it shows.
    std::optional<int> cursor() const;

    // Ends this game for good: no click or tick reaches its state any more,
    // and it asks for no timer.
    void unload();
    bool unloaded() const { return unloaded_; }

private:
    // Runs one change of the rules, then builds the new scene and says what changed.
    template <class Change>
    Update apply(Change&& change);
    // Builds the scene anew and says what changed.
    Update rebuilt();
    Update unchanged() const;
    Timers timersToRun() const;

    SoundService& sound_;
    Random& random_;
    std::int32_t& bannerPasses_;
    Typesetter& typesetter_;
    GameState state_;
    Scene scene_;
    BoardScale scale_;
    std::optional<SceneItem> pressed_;  // a label under a press, until its release
    int cursor_ = 0;                    // where the cursor stands, shown or not
    bool cursorShown_ = false;
    bool unloaded_ = false;
};

// Where a button stands in a window that shows the board at `scale`.
Rect buttonBox(Button button, const BoardScale& scale);

// The keys a front end hands over, whatever has the focus in its window.
enum class Key {
    Space,
    Return,
    Enter,  // the keypad's
    Tab,
    BackTab,  // Shift+Tab
    Left,
    Right,
    Up,
    Down,
    Catch,  // Z: takes the falling tile, as a click on it would
    Other,
};

// Where the keyboard's focus is: on a button, or on the board (no button).
using Focus = std::optional<Button>;

struct KeyAnswer {
    enum class Does {
        Pass,          // not the session's key: the toolkit may have it
        Swallow,       // the session's key, doing nothing now: the toolkit must not have it either
        Press,         // press the button `focus`
        MoveFocus,     // give `focus` the focus
        MoveCursor,    // the board takes the focus and its cursor moves by `move`
        TakeAtCursor,  // what a click on the tile under the cursor does
        Catch,         // what a click on the falling tile does
    };
    Does does = Does::Pass;
    Focus focus;
    CursorMove move = CursorMove::Left;
};

// What a key does while `focused` has the focus. The arrows drive the
// cursor and Z catches, wherever the focus is: the buttons use neither.
// Space, Return and Enter press the focused button, or take the tile under
// the cursor on the board, once however long the key is held. Tab and
// Shift+Tab go round the buttons in their focus order, and from the board
// to the first or the last of them.
KeyAnswer answerKey(Key key, Focus focused, bool repeated);

}  // namespace pilora

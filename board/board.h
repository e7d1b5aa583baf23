// One loaded game, as every front end shows it: the game's state with its
// scene, where it stands in the window, how it is painted, and what a press,
// a release, a button, a key or a tick does to it. The window's session
// (board/session.h) forwards the input here, then repaints what changed,
// runs the ticks the answer says, hands on what the game tells the player
// (its sound cues and its words) and carries out its action.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/canvas.h"
#include "board/cursor.h"
#include "board/design.h"
#include "board/language.h"
#include "board/paint.h"
#include "board/rect.h"
#include "board/scale.h"
#include "board/scene.h"
#include "board/speech.h"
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
    // Items that only slid (the banner, a falling tile): their pixels may be
    // moved rather than painted again. Moved before `changed` is painted.
    std::vector<Shift> shifted;
    // Which ticks a timer runs from now on: the game's, less a fall tick
    // that has nothing to do until the next click.
    Timers timers;
    Action action = Action::None;
    // What the game tells the player beyond the picture, in order: the rules'
    // sound commands as they sent them, then the words that say what changed.
    std::vector<Told> told;
};

class Board {
public:
    // Loads a game: every item at its starting value, the intro cue, then the deal.
    // The random source, the count of banner passes (which outlives the game)
    // and the typesetter belong to the window and must outlive the board. The
    // board shows and says its words in the typesetter's language.
    Board(Random& random, std::int32_t& bannerPasses, Typesetter& typesetter);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // What the load told: the intro cue and the new game's words. Once: a
    // second call tells nothing.
    Update loaded();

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
    // The typesetter's language changed: the texts are shown anew in it.
    Update relabel();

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

private:
    // The rules' sound commands, kept until the update that reports them.
    class Collected final : public SoundService {
    public:
        void send(const std::string& command) override {
            told.push_back({Told::Kind::Sound, command, Urgency::Polite});
        }
        std::vector<Told> told;
    };

    // Runs one change of the rules, then builds the new scene and says what changed.
    template <class Change>
    Update apply(Change&& change);
    // Builds the scene anew and says what changed.
    Update rebuilt();
    Update unchanged() const;
    Timers timersToRun() const;

    Collected sound_;
    Random& random_;
    std::int32_t& bannerPasses_;
    Typesetter& typesetter_;
    GameState state_;
    Scene scene_;
    BoardScale scale_;
    std::optional<SceneItem> pressed_;  // a label under a press, until its release
    int cursor_ = 0;                    // where the cursor stands, shown or not
    bool cursorShown_ = false;
};

// Where a button stands in a window that shows the board at `scale`.
Rect buttonBox(Button button, const BoardScale& scale);

}  // namespace pilora

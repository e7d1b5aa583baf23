// The games of one window, from its first load to its end: the one object a
// front end keeps for as long as its window lives. It loads a game, follows
// every change of it (what to repaint, which ticks run, what the game tells
// the player: its sound cues to the sound service, its words to the host's
// screen reader; what it asks beyond itself), unloads it with the closing
// cue, resets and ends; it answers the mouse, the keys and the ticks, keeps
// the keyboard's focus, fits the board to the window and keeps the board's
// accessible description. The window itself is the front end's: the
// session speaks to it through a Host and paints through a Canvas.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "board/board.h"
#include "board/canvas.h"
#include "board/host.h"
#include "board/keys.h"
#include "board/language.h"
#include "board/paint.h"
#include "board/scale.h"
#include "board/speech.h"
#include "board/text.h"
#include "game/random.h"
#include "game/sound_cues.h"

namespace pilora {

class Session {
public:
    // The host, the sound, the random source and the measure belong to the
    // front end and must outlive the session. Nothing is loaded yet.
    Session(Host& host, SoundService& sound, Random& random, TextMeasure& measure);
    // A game still loaded is unloaded, with its closing cue.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A new game with every item at its starting value: the intro cue, then
    // the deal. The whole window is painted again and the first button of
    // the focus order takes the focus. Nothing happens while one is loaded.
    void load();
    // The closing cue; the game goes, and its ticks with it. The window shows
    // the bare board until the next load.
    void unload();
    // The old game goes (closing cue) and a new one comes (intro cue).
    void reset();
    // The game goes (closing cue) and the host quits. The close box is End.
    void end();

    // The window's client area is `client` units on a screen of `density`
    // (1 at 96 dpi, where a toolkit leaves the density to the session);
    // `pixelRatio` is how many of the screen's pixels make one unit (where a
    // toolkit scales for the density itself). The board fits the window, in
    // the tall layout where the window is taller than wide: a turn switches
    // layouts mid-game, a falling tile and all.
    void resize(Size client, double density = 1.0, double pixelRatio = 1.0);
    const BoardScale& scale() const { return scale_; }
    double pixelRatio() const { return pixelRatio_; }

    // The window's first client size where `room` is what the screen has for
    // it (its work area less the window's frame): the board's own size at
    // the density where that fits, else the largest that does, never below
    // the smallest.
    static Size firstSize(Size room, double density = 1.0);
    // The smallest client size at which the board is still playable.
    static Size smallestSize(double density = 1.0);

    // Paints the part `dirty` of the window (the bare board when nothing is loaded).
    void paint(Canvas& canvas, const Rect& dirty) const;
    // Paints a button that wears colours of its own over `box`, at the
    // board's scale; false for a button the toolkit draws itself.
    bool paintButton(Canvas& canvas, Button button, const Rect& box, ButtonLook look) const;

    // The left button went down, came up, or the press ended elsewhere;
    // `pointer`: a mouse or pen, or a finger.
    void press(Point point, PointerKind pointer = PointerKind::Mouse);
    void release(Point point);
    void cancelPress();
    // The pointer moved over the window, or left it: the link's pointer follows.
    void pointerMoved(Point point);
    void pointerLeft();
    // A button was clicked, by the pointer or by the toolkit's own keys.
    void clickButton(Button button);
    // A key went down (`down`) or came up while the window had the focus,
    // whichever of its parts had it; `repeated`: the key is held and
    // repeats. True when the key is the session's: the toolkit must not act
    // on it as well.
    bool key(Key key, bool down, bool repeated);
    // The toolkit gave a button the focus itself (a click on it, say).
    void focusMoved(Button button);
    // The button with the keyboard's focus, or none where the board has it.
    Focus focus() const { return focus_; }
    // A tick the host runs. A tick the session has not asked for, or has
    // stopped since, does nothing: it belongs to an earlier moment.
    void tick(Tick tick);

    // The language the window shows and says its texts in: Japanese, the
    // game's own, until told. A front end tells it before it labels its
    // buttons (buttonText()) and loads the first game; a game in play shows
    // its texts anew.
    void setLanguage(Language language);
    Language language() const { return typesetter_.language(); }

    // The board as a screen reader knows it (board/speech.h), as it stands
    // now; Host::accessibleChanged says when it changes.
    const AccessibleBoard& accessible() const;

    // The game in play, or null between an unload and the next load.
    const Board* board() const { return board_.get(); }
    std::int32_t bannerPasses() const { return bannerPasses_; }
    bool ticking(Tick tick) const { return ticking_[tickIndex(tick)]; }

private:
    // Repaints what changed, runs the ticks the game wants and carries out
    // what it asks beyond itself.
    void follow(const Update& update);
    // Describes the board afresh and tells the host what changed; while the
    // host reads no description, only notes that it is out of date.
    void describe();
    AccessibleBoard describedNow() const;
    void runTicks(const Timers& timers);
    // The focus goes to a button, or to the board (none).
    void moveFocus(Focus to);
    void repaintAll();

    Host& host_;
    SoundService& sound_;
    Random& random_;
    TextMeasure& measure_;
    // Placed texts are the same for every game, so they outlive each one.
    Typesetter typesetter_;
    // Each button's text as measured, the first time it is painted, in each layout.
    mutable std::array<std::array<std::optional<LineMetrics>, 3>, 2> buttonText_;
    std::unique_ptr<Board> board_;
    // Counts the banner's passes across games: a win after a Reset goes on
    // with the faces where the last banner stopped.
    std::int32_t bannerPasses_ = 0;
    BoardScale scale_;
    double pixelRatio_ = 1.0;
    Size client_;
    bool fitted_ = false;  // the host has placed its buttons once
    std::array<bool, kTicks.size()> ticking_{};
    Focus focus_ = buttonDesigns().front().button;
    bool overLink_ = false;
    // Areas a tick changed, painted with the next step of a quicker tick.
    std::vector<Rect> held_;
    mutable AccessibleBoard accessible_;
    mutable bool describedLate_ = false;  // accessible_ is out of date
};

}  // namespace pilora

// What a session asks of the window it runs in. Each front end implements
// these few calls with its toolkit and nothing more: the session decides
// when and why.
#pragma once

#include "board/design.h"
#include "board/rect.h"
#include "board/scale.h"
#include "board/speech.h"

namespace pilora {

class Host {
public:
    virtual ~Host() = default;

    // Paint this part of the window again (in its units), through
    // Session::paint, as soon as the toolkit repaints.
    virtual void repaint(const Rect& area) = 0;
    // Move the pixels inside `area` (in the window's units) by `by`, keeping
    // them inside it, and paint again the strip they leave, as repaint(area)
    // would show it: what an item that only slid asks (Shift, board/paint.h).
    // A toolkit that cannot move them answers false, and the session asks
    // for repaint(area) instead.
    virtual bool shift(const Rect& area, Point by) {
        (void)area;
        (void)by;
        return false;
    }
    // Call Session::tick(tick) every `periodMs` from now on, until stopped.
    // Never asked twice without a stop between.
    virtual void startTick(Tick tick, int periodMs) = 0;
    virtual void stopTick(Tick tick) = 0;
    // Give the button the keyboard's focus.
    virtual void focusButton(Button button) = 0;
    // Give the board the keyboard's focus, away from the buttons: the board
    // shows where it stands with a cursor of its own. Keys keep coming to
    // Session::key.
    virtual void focusBoard() = 0;
    // The board now stands at `scale`: each button goes to buttonBox(button,
    // scale) with its font grown by scale.factor(). Whatever was drawn for
    // another scale is never drawn again.
    virtual void placeButtons(const BoardScale& scale) = 0;
    // The pointer over the board: the program's own over the read-me link,
    // the usual arrow elsewhere.
    virtual void showLinkPointer(bool overLink) = 0;
    // The read-me, with the desktop's program for it.
    virtual void openReadme() = 0;
    // The authors' web page, kHomepageAddress, in the browser.
    virtual void openHomepage() = 0;
    // The game has ended (End or the close box): the window goes, and with
    // it the program where the platform allows.
    virtual void quit() = 0;

    // A screen reader's part (board/speech.h). A host without one says
    // nothing: these two do nothing unless it has.
    // Words to say now, in the session's language (UTF-8): polite ones after
    // what the screen reader is saying, assertive ones over it. Each is said
    // once; never repeat one.
    virtual void announce(const std::string& text, Urgency urgency) {
        (void)text;
        (void)urgency;
    }
    // Session::accessible() has changed as `change` says: tell the platform's
    // accessibility interface (names and values, places, the focus).
    virtual void accessibleChanged(const AccessibleChange& change) { (void)change; }
    // Whether anything reads the description now. While nothing does, the
    // session describes the board only when Session::accessible() is asked,
    // not at every step of a fall, and accessibleChanged is not called.
    virtual bool describing() const { return true; }
};

}  // namespace pilora

// The window as a screen reader knows it on Linux: Qt's accessible
// interface for the board the session describes (board/speech.h), which Qt
// hands to AT-SPI. The window is the board's item, named for the game, its
// description the target, the score, the outcome and how to play; its
// children are the three buttons, one item per standing tile (its name, its
// box on the screen, focusable, focused under the keyboard's cursor,
// unavailable where a click would not take it) and a notification that says
// the game's words.
//
// Orca speaks a notification when it starts showing, and nothing else a Qt
// of this age lets an application send (an alert event never reaches
// AT-SPI; a name change is spoken only on the item with the focus, which is
// a tile whose name must stay its own). Orca says each notification at once,
// over what it was saying, so the words of one moment go out as one
// notification, after the focus and name changes of the same moment: the
// tile the cursor lands on never cuts off what a take or a fall says.
#pragma once

#include <string>

#include "board/speech.h"

class QAccessibleEvent;

namespace pilora {

class PiloraWindow;

// Qt asks this program's factory for the window's interface from now on.
// Once is enough; more calls do nothing.
void installBoardAccessibility();

// Qt's events for what changed in the window's description, while a screen
// reader listens (PiloraWindow's Host::accessibleChanged).
void tellAccessibleChange(PiloraWindow& window, const AccessibleChange& change);
// Words to say, while a screen reader listens: they go out once the events
// of this moment have (PiloraWindow's Host::announce).
void tellAnnouncement(PiloraWindow& window, const std::string& text, Urgency urgency);

// Whether a screen reader listens and where the events go: Qt's own
// (QAccessible::isActive, QAccessible::updateAccessibility) unless a test
// records them. Qt drops every event while no platform bridge listens, as
// on the offscreen platform the tests draw on.
struct AccessibleOutlet {
    bool (*listening)();
    void (*tell)(QAccessibleEvent* event);
};
// Null: Qt's own again.
void useAccessibleOutlet(const AccessibleOutlet* outlet);

}  // namespace pilora

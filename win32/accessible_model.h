// What the window's accessible object (MSAA) answers and which win events it
// raises, read from the board's description (board/speech.h). Plain C++, so
// it is tested without Windows; win32/board_accessible.* answers with it.
//
// The window's client object is the board: its name the game's, its value
// the target and the score, its description everything the board says at
// any time. Beside the buttons (the system's children of the window) it has
// one simple child per standing tile, whose id stays the same while the tile
// stands, and one alert whose name is the game's latest words: screen
// readers speak an alert when the window raises EVENT_SYSTEM_ALERT on it,
// which is what MSAA has for words that are not the focus's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/rect.h"
#include "board/speech.h"

namespace pilora {

// A tile's child id is this plus its index in the game.
inline constexpr long kFirstTileChild = 1000;
// The alert that says the words.
inline constexpr long kWordsChild = 2000;

constexpr long tileChild(int tile) { return kFirstTileChild + tile; }

// The standing tile a child id names, or null.
const AccessibleTile* tileOfChild(const AccessibleBoard& board, long child);

// The board's own children after the buttons: the tiles, then the alert.
std::vector<long> boardChildren(const AccessibleBoard& board);

// The client object's value: the target and the score, a line each.
std::string boardValue(const AccessibleBoard& board);

// The child with the keyboard's focus: the cursor's tile, or 0 (the board
// itself) while the board has the focus without a cursor; none while a
// button has it.
std::optional<long> focusedChild(const AccessibleBoard& board);

// The tile under a point of the client area, the topmost where a falling
// tile passes in front of another.
std::optional<long> childAt(const AccessibleBoard& board, Point point);

// A win event the window raises, on its client object (0) or a child.
struct WinNotice {
    enum class Event {
        Focus,
        NameChange,
        ValueChange,
        DescriptionChange,
        StateChange,
        LocationChange,
        Create,
        Destroy,
        Reorder,
    };
    Event event;
    long child = 0;

    friend bool operator==(const WinNotice&, const WinNotice&) = default;
};

// The win events that tell what changed from `before` to `after`, each once,
// the focus last: a screen reader reads the new focus with its new name.
std::vector<WinNotice> noticesFor(const AccessibleBoard& before, const AccessibleBoard& after);

// The words of one moment, said together once it is over: a screen reader
// speaks each alert over the last, so one moment's words are one alert, the
// urgent first.
class HeldWords {
public:
    // True when these are the moment's first words: the window asks to be
    // called back once the moment is over.
    bool hold(const std::string& text, Urgency urgency);
    // The held words, a line each, the urgent first; none held afterwards.
    std::string take();

private:
    std::vector<std::string> assertive_;
    std::vector<std::string> polite_;
};

}  // namespace pilora

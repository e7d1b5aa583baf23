/*
 * Answers an accessibility client's questions from a description of the board, and compares two
 * descriptions to find which events to raise. It keeps no state except the words waiting to be
 * spoken, which gather through hold() until take() empties them.
 */
#include "win32/accessible_model.h"

namespace pilora {
namespace {

const AccessibleTile* findTile(const AccessibleBoard& board, int tile) {
    for (const AccessibleTile& t : board.tiles)
        if (t.tile == tile) return &t;
    return nullptr;
}

// Empty lines are skipped and the break goes before a line, so the text never starts or ends with
// a stray newline.
void addLine(std::string& text, const std::string& line) {
    if (line.empty()) return;
    if (!text.empty()) text += '\n';
    text += line;
}

}  // namespace

const AccessibleTile* tileOfChild(const AccessibleBoard& board, long child) {
    const long tile = child - kFirstTileChild;
    // Ids 1000 to 1999 can be tiles: 1005 is tile 5, while 2000, the alert's id, would be tile
    // 1000 and is refused.
    if (tile < 0 || tile >= kFirstTileChild) return nullptr;
    return findTile(board, static_cast<int>(tile));
}

std::vector<long> boardChildren(const AccessibleBoard& board) {
    std::vector<long> children;
    children.reserve(board.tiles.size() + 1);
    for (const AccessibleTile& t : board.tiles) children.push_back(tileChild(t.tile));
    children.push_back(kWordsChild);
    return children;
}

std::string boardValue(const AccessibleBoard& board) {
    std::string value;
    addLine(value, board.target);
    addLine(value, board.score);
    return value;
}

std::optional<long> focusedChild(const AccessibleBoard& board) {
    if (const AccessibleTile* tile = board.focused()) return tileChild(tile->tile);
    if (board.boardFocused) return 0;
    return std::nullopt;
}

std::optional<long> childAt(const AccessibleBoard& board, Point point) {
    // Searched from the back, since a later tile lies over an earlier one.
    for (auto t = board.tiles.rbegin(); t != board.tiles.rend(); ++t)
        if (t->box.contains(point)) return tileChild(t->tile);
    return std::nullopt;
}

std::vector<WinNotice> noticesFor(const AccessibleBoard& before, const AccessibleBoard& after) {
    using Event = WinNotice::Event;
    std::vector<WinNotice> notices;
    if (before.name != after.name) notices.push_back({Event::NameChange, 0});
    if (boardValue(before) != boardValue(after)) notices.push_back({Event::ValueChange, 0});
    if (before.summary() != after.summary()) notices.push_back({Event::DescriptionChange, 0});
    // Tiles coming or going set this, so that a single Reorder follows however many there were.
    bool reordered = false;
    for (const AccessibleTile& was : before.tiles) {
        const AccessibleTile* is = findTile(after, was.tile);
        const long child = tileChild(was.tile);
        if (!is) {
            notices.push_back({Event::Destroy, child});
            reordered = true;
            // A tile that is gone has nothing to compare, and is is null here.
            continue;
        }
        if (is->name != was.name) notices.push_back({Event::NameChange, child});
        if (is->takeable != was.takeable) notices.push_back({Event::StateChange, child});
        if (is->box != was.box) notices.push_back({Event::LocationChange, child});
    }
    for (const AccessibleTile& is : after.tiles) {
        if (findTile(before, is.tile)) continue;
        notices.push_back({Event::Create, tileChild(is.tile)});
        reordered = true;
    }
    if (reordered) notices.push_back({Event::Reorder, 0});
    const std::optional<long> was = focusedChild(before);
    const std::optional<long> is = focusedChild(after);
    // The board's own focus (0) comes with the window's, which Windows tells.
    if (is && is != was && *is != 0) notices.push_back({Event::Focus, *is});
    // From a tile back to the board, the window's focus has not moved, so the event must be raised
    // here. Arriving from a button raises none.
    if (is == 0 && was && *was != 0) notices.push_back({Event::Focus, 0});
    return notices;
}

bool HeldWords::hold(const std::string& text, Urgency urgency) {
    if (text.empty()) return false;
    // Must be worked out before the text is added, or it would always be false. Empty text returns
    // earlier and does not use up the moment's first call.
    const bool first = assertive_.empty() && polite_.empty();
    (urgency == Urgency::Assertive ? assertive_ : polite_).push_back(text);
    return first;
}

std::string HeldWords::take() {
    std::string words;
    for (const std::string& line : assertive_) addLine(words, line);
    for (const std::string& line : polite_) addLine(words, line);
    // Emptying both lists makes the next hold() report first words again.
    assertive_.clear();
    polite_.clear();
    return words;
}

}  // namespace pilora

/*
 * Turns the game's state and the scene drawn from it into words and boxes for a screen reader. The
 * functions here keep no game of their own: a caller describes the board, compares that
 * description with its previous one to learn what to raise, and separately passes the states
 * before and after a change to get the announcements. Both paths take their phrases from the
 * language's SpokenWords and share the helpers for faces and targets, so a tile has the same name
 * in the description and in what is said. Empty text means there is nothing to say, and the
 * joining code skips it.
 */
#include "board/speech.h"

#include <array>
#include <string_view>

#include "board/design.h"
#include "board/messages.h"
#include "game/geometry.h"
#include "game/layout.h"

namespace pilora {
namespace {

// `pattern` with each "{}" replaced by the next of `parts`.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    // Only the pattern is searched for "{}", so braces inside a part stay as they are.
    // Placeholders beyond the last part become nothing, and surplus parts are dropped. With "{},
    // row {}" and the parts "panda" and "3" the result is "panda, row 3".
    std::string out;
    auto part = parts.begin();
    std::size_t from = 0;
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos;
         at = pattern.find("{}", from)) {
        out += pattern.substr(from, at - from);
        if (part != parts.end()) out += *part++;
        from = at + 2;
    }
    out += pattern.substr(from);
    return out;
}

// Sentences run together as the language writes them.
void addSentence(std::string& text, std::string_view sentence, const SpokenWords& words) {
    // Must come first: an empty sentence would leave a stray separator, and text[start] below
    // relies on at least one character having been added.
    if (sentence.empty()) return;
    if (!text.empty()) {
        bool marked = false;
        for (std::string_view mark : words.marks) marked = marked || text.ends_with(mark);
        text += marked ? words.afterMark : words.sentenceEnd;
    }
    const std::size_t start = text.size();
    text += sentence;
    // Raises ASCII letters only; the first byte of a multi-byte UTF-8 character lies outside a to
    // z and is left untouched.
    if (words.capitals && text[start] >= 'a' && text[start] <= 'z')
        text[start] = static_cast<char>(text[start] - 'a' + 'A');
}

std::string sceneText(const Scene& scene, Item item) {
    for (const SceneItem& s : scene)
        if (s.kind == item) return s.text;
    return {};
}

std::string targetWords(const GameState& s, Language language) {
    // The range check keeps an unset face from reaching the name lookup.
    if (!s.target.visible || s.target.face < 0 || s.target.face >= kFaceCount) return {};
    return fill(spokenWords(language).target, {pilora::faceName(language, s.target.face)});
}

std::string_view faceWords(const Tile& t, Language language) {
    // Tested before the face, so a fallen tile is named by its picture whatever its face index
    // holds.
    if (t.picture == PictureRef::Fallen) return spokenWords(language).fallenTile;
    if (t.face < 0 || t.face >= kFaceCount) return {};
    return pilora::faceName(language, t.face);
}

// The row counted from the apex down, and the place in it from the left, as
// the tile was laid out: a falling tile keeps both.
struct RowPlace {
    int row = 1;
    int place = 1;
};
const std::array<RowPlace, kTileCount>& rowPlaces() {
    static const std::array<RowPlace, kTileCount> table = [] {
        std::array<RowPlace, kTileCount> places{};
        for (int i = 0; i < kTileCount; ++i) {
            // One more than the number of tiles of the same row that lie further left: with two to
            // its left, a tile has place 3.
            int place = 1;
            for (int j = 0; j < kTileCount; ++j)
                if (rowOf(j) == rowOf(i) && layoutPlace(j).left < layoutPlace(i).left) ++place;
            // rowOf counts the other way, so the row numbered kRowCount becomes 1 and row 1
            // becomes kRowCount.
            places[static_cast<std::size_t>(i)] = {kRowCount + 1 - rowOf(i), place};
        }
        return places;
    }();
    return table;
}

// Tops grow downwards, so a greater top than the laid-out one means the tile has left its place.
bool falling(const Tile& t, int index) { return t.visible && t.top > layoutPlace(index).top; }

// A click takes a tile that answers clicks and shows the target's face.
bool takeable(const GameState& s, const Tile& t) {
    return t.visible && t.clickable && t.face == s.target.face;
}

}  // namespace

std::string AccessibleBoard::summary() const {
    std::string text;
    for (const std::string* part : {&target, &score, &outcome, &prompt, &instruction}) {
        if (part->empty()) continue;
        if (!text.empty()) text += "\n";
        text += *part;
    }
    return text;
}

AccessibleBoard describeEmptyBoard(const BoardScale& scale, Language language) {
    AccessibleBoard board;
    board.name = std::string(spokenWords(language).game);
    board.box = scale.boardArea();
    return board;
}

AccessibleBoard describeBoard(const GameState& s, const Scene& scene, const BoardScale& scale,
                              std::optional<int> cursor, bool boardFocused, Language language) {
    const SpokenWords& words = spokenWords(language);
    AccessibleBoard board = describeEmptyBoard(scale, language);
    board.target = targetWords(s, language);
    board.score = fill(words.score, {std::to_string(s.score)});
    board.prompt = sceneText(scene, Item::Prompt);
    board.instruction = sceneText(scene, Item::Instruction);
    if (board.instruction.empty()) board.instruction = fixedTextOf(Item::Instruction);
    board.outcome = sceneText(scene, Item::Banner);
    if (board.outcome.empty()) board.outcome = sceneText(scene, Item::Lament);
    board.boardFocused = boardFocused;
    board.tiles.reserve(kTileCount);
    for (int i = 0; i < kTileCount; ++i) {
        const Tile& t = s.tiles[i];
        if (!t.visible) continue;
        AccessibleTile tile;
        tile.tile = i;
        tile.takeable = takeable(s, t);
        tile.falling = falling(t, i);
        const RowPlace at = rowPlaces()[static_cast<std::size_t>(i)];
        // The temporary strings live until the end of this statement, which is long enough because
        // fill copies the views into its result.
        tile.name = fill(
            words.tile, {faceWords(t, language), std::to_string(at.row), std::to_string(at.place)});
        if (tile.falling) (tile.name += words.separator) += words.falling;
        (tile.name += words.separator) += tile.takeable ? words.takeable : words.notTakeable;
        tile.box = scale.toWindow(pixelBox(t.left, t.top, t.width, t.height));
        // Holds a position in board.tiles, not a tile index, so it must be read before the push
        // below. If tiles 0 and 1 are gone and the cursor is on tile 4, with 2 and 3 standing, it
        // becomes 2. A cursor on a tile that is gone leaves it unset.
        if (boardFocused && cursor == i) board.focusedTile = board.tiles.size();
        board.tiles.push_back(std::move(tile));
    }
    return board;
}

AccessibleChange compareDescriptions(const AccessibleBoard& before, const AccessibleBoard& after) {
    AccessibleChange change;
    change.texts = before.name != after.name || before.target != after.target ||
                   before.score != after.score || before.prompt != after.prompt ||
                   before.instruction != after.instruction || before.outcome != after.outcome ||
                   before.tiles.size() != after.tiles.size();
    change.boxes = before.box != after.box;
    // Covers the common length only; a differing count has already set texts.
    for (std::size_t i = 0; i < before.tiles.size() && i < after.tiles.size(); ++i) {
        const AccessibleTile& a = before.tiles[i];
        const AccessibleTile& b = after.tiles[i];
        if (a.tile != b.tile || a.name != b.name || a.takeable != b.takeable) change.texts = true;
        if (a.box != b.box) change.boxes = true;
    }
    const AccessibleTile* was = before.focused();
    const AccessibleTile* is = after.focused();
    // Compares tile indexes rather than list positions, which shift when an earlier tile goes: if
    // tile 2 is taken, tile 5 moves from position 5 to 4 but keeps the focus.
    change.focus = before.boardFocused != after.boardFocused ||
                   (was == nullptr) != (is == nullptr) || (was && is && was->tile != is->tile);
    return change;
}

std::vector<Told> announceChange(const GameState& before, const GameState& after,
                                 const Scene& scene, Language language) {
    const SpokenWords& words = spokenWords(language);
    std::vector<Told> told;
    // A tile that has just left its place falls: said at once, each its own.
    for (int i = 0; i < kTileCount; ++i) {
        const Tile& was = before.tiles[i];
        const Tile& is = after.tiles[i];
        // Holds only for the step that leaves the laid-out top; on later steps the earlier top is
        // already lower, so the fall isn't said again.
        if (is.visible && was.top == layoutPlace(i).top && is.top > was.top)
            told.push_back({Told::Kind::Speech, fill(words.fall, {faceWords(is, language)}),
                            Urgency::Assertive});
    }
    std::string said;
    const bool took = after.score > before.score;
    if (took && after.lastFace >= 0 && after.lastFace < kFaceCount)
        addSentence(said,
                    fill(words.taken,
                         {pilora::faceName(language, after.lastFace), std::to_string(after.score)}),
                    words);
    // A take names the target even when the next one has the same face, since the player could not
    // otherwise tell that it was drawn anew.
    const bool newTarget = took || after.target.face != before.target.face ||
                           after.target.picture != before.target.picture;
    if (newTarget) addSentence(said, targetWords(after, language), words);
    if (after.prompt.visible && after.prompt.text != before.prompt.text)
        addSentence(said, sceneText(scene, Item::Prompt), words);
    // Only a loss stops the fall tick.
    if (before.timers.fall && !after.timers.fall && after.lament.visible)
        addSentence(said, fill(words.lost, {sceneText(scene, Item::Lament)}), words);
    if (!before.banner.visible && after.banner.visible)
        addSentence(said, fill(words.won, {sceneText(scene, Item::Banner)}), words);
    // Pushed after the falls, so the assertive words come first in the list.
    if (!said.empty()) told.push_back({Told::Kind::Speech, std::move(said), Urgency::Polite});
    return told;
}

Told announceNewGame(const GameState& s, Language language) {
    const SpokenWords& words = spokenWords(language);
    std::string said;
    addSentence(said, words.newGame, words);
    addSentence(said, targetWords(s, language), words);
    return {Told::Kind::Speech, std::move(said), Urgency::Polite};
}

}  // namespace pilora

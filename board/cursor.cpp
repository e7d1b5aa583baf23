/*
 * Picks the tile the keyboard's cursor moves to, and the falling tile that can be taken, by
 * searching the game's state. Distances run between the tiles' places in the layout, not their
 * places in mid-fall. Nothing here remembers the cursor: the caller keeps the returned index and
 * passes it back as `from`.
 */
#include "board/cursor.h"

#include <cstdlib>
#include <limits>

#include "game/layout.h"
#include "game/rules.h"

namespace pilora {
namespace {

// The range test comes first, so an index outside the pyramid counts as gone and never reads past
// the tiles.
bool stands(const GameState& s, int i) { return i >= 0 && i < kTileCount && s.tiles[i].visible; }

// The centre of a tile's place in the layout, in twips.
int centreX(int i) { return layoutPlace(i).left + kTileWidth / 2; }
int centreY(int i) { return layoutPlace(i).top + kTileHeight / 2; }

// The standing tile of `row` nearest in x to `x`; the left one of two as near.
std::optional<int> nearestInRow(const GameState& s, int row, int x) {
    std::optional<int> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < kTileCount; ++i) {
        if (rowOf(i) != row || !stands(s, i)) continue;
        const int distance = std::abs(centreX(i) - x);
        // `best` is read only on a tie, and no real distance ties with the starting maximum, so it
        // is set by then.
        if (distance < bestDistance || (distance == bestDistance && centreX(i) < centreX(*best))) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

int movedCursor(const GameState& s, int from, CursorMove move) {
    const int row = rowOf(from);
    const int x = centreX(from);
    switch (move) {
        case CursorMove::Left:
        case CursorMove::Right: {
            const bool right = move == CursorMove::Right;
            int best = from;
            for (int i = 0; i < kTileCount; ++i) {
                if (rowOf(i) != row || !stands(s, i)) continue;
                const int ahead = right ? centreX(i) - x : x - centreX(i);
                const int bestAhead = right ? centreX(best) - x : x - centreX(best);
                // `from` stands for none found yet. Its own lead is 0, which no tile ahead could
                // beat, so the first one found replaces it outright; after that, leads of 1800 and
                // 900 end on 900 in either order.
                if (ahead > 0 && (best == from || ahead < bestAhead)) best = i;
            }
            return best;
        }
        case CursorMove::Up:
        case CursorMove::Down: {
            // Row 1 is the bottom row, the apex's the top.
            const int step = move == CursorMove::Up ? 1 : -1;
            // x is that of the tile being left, so Up and then Down need not return to it.
            for (int r = row + step; r >= 1 && r <= kRowCount; r += step)
                if (const std::optional<int> found = nearestInRow(s, r, x)) return *found;
            return from;
        }
    }
    return from;
}

std::optional<int> nearestStanding(const GameState& s, int from) {
    if (stands(s, from)) return from;
    std::optional<int> best;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < kTileCount; ++i) {
        if (!stands(s, i)) continue;
        const long dx = centreX(i) - centreX(from);
        const long dy = centreY(i) - centreY(from);
        // Squared distances rank the tiles as true ones would; on a tie the lower index stays.
        const long distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<int> fallingTile(const GameState& s, int floor) {
    for (int i : fallOrder())
        if (s.tiles[i].clickable && isFalling(s, i, floor)) return i;
    return std::nullopt;
}

}  // namespace pilora

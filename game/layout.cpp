#include "game/layout.h"

namespace pilora {
namespace {

// Tile indexes row by row, bottom row first, each row left to right.
// The bottom row starts with 35: index 0 is kept for the apex.
constexpr std::array<int, kTileCount> kRowsLeftToRight = {
    35, 1,  2,  3,  4,  5,  6,  7,  // row 1
    8,  9,  10, 11, 12, 13, 14,     // row 2
    15, 16, 17, 18, 19, 20,         // row 3
    21, 22, 23, 24, 25,             // row 4
    26, 27, 28, 29,                 // row 5
    30, 31, 32,                     // row 6
    33, 34,                         // row 7
    0,                              // row 8
};

struct Slot {
    int row = 0;     // 1..8
    int column = 0;  // 0-based from the left
};

constexpr std::array<Slot, kTileCount> makeSlots() {
    std::array<Slot, kTileCount> slots{};
    int k = 0;
    for (int row = 1; row <= kRowCount; ++row)
        for (int column = 0; column < 9 - row; ++column)
            slots[kRowsLeftToRight[k++]] = Slot{row, column};
    return slots;
}

constexpr std::array<Slot, kTileCount> kSlots = makeSlots();

constexpr int tileAt(int row, int column) {
    int k = 0;
    for (int r = 1; r < row; ++r) k += 9 - r;
    return kRowsLeftToRight[k + column];
}

constexpr std::array<int, 28> kFallOrder = {
    8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 0,
};

bool inRange(int index) { return index >= 0 && index < kTileCount; }

}  // namespace

int rowOf(int index) { return inRange(index) ? kSlots[index].row : 0; }

Place layoutPlace(int index) {
    if (!inRange(index)) return {};
    const Slot s = kSlots[index];
    return Place{1080 + 600 * (s.row - 1) + 1200 * s.column, 8880 - 1200 * (s.row - 1)};
}

Supports supportsOf(int index) {
    if (!inRange(index) || kSlots[index].row == 1) return {};
    const Slot s = kSlots[index];
    return Supports{tileAt(s.row - 1, s.column), tileAt(s.row - 1, s.column + 1)};
}

const std::array<int, 28>& fallOrder() { return kFallOrder; }

}  // namespace pilora

// Which of the board's keys each Windows key message carries.
#include <gtest/gtest.h>

#include "win32/key_map.h"

namespace pilora::testing {
namespace {

struct KeyCase {
    unsigned virtualKey;
    bool shift;
    bool extended;
    Key key;
};

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, CarriesTheBoardsKey) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(keyOf(c.virtualKey, c.shift, c.extended), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(KeyCase{0x09, false, false, Key::Tab},
                      KeyCase{0x09, true, false, Key::BackTab},  // Shift+Tab goes back
                      KeyCase{0x20, false, false, Key::Space},
                      KeyCase{0x20, true, false, Key::Space},
                      KeyCase{0x0D, false, false, Key::Return},
                      KeyCase{0x0D, false, true, Key::Enter},  // the keypad's Enter
                      KeyCase{0x25, false, true, Key::Left},   // the arrow keys' block
                      KeyCase{0x25, false, false, Key::Left},  // the keypad's, NumLock off
                      KeyCase{0x27, false, true, Key::Right}, KeyCase{0x26, false, true, Key::Up},
                      KeyCase{0x28, false, true, Key::Down}, KeyCase{'Z', false, false, Key::Catch},
                      KeyCase{'Z', true, false, Key::Catch}, KeyCase{'A', false, false, Key::Other},
                      KeyCase{0x1B, false, false, Key::Other},  // Escape
                      KeyCase{0x0D + 0x100, false, false, Key::Other}));

TEST(KeyMessage, OnlyAHeldKeyGoingDownRepeats) {
    const long long wasDown = 1LL << 30;
    EXPECT_FALSE(repeats(true, 1));
    EXPECT_TRUE(repeats(true, wasDown | 1));
    // A release always has the bit set: it is never a repeat.
    EXPECT_FALSE(repeats(false, wasDown | (1LL << 31) | 1));
    EXPECT_TRUE(isExtended(1LL << 24));
    EXPECT_FALSE(isExtended(wasDown));
}

// A finger's tap may take the tile beside it; a mouse's or a pen's only the one under it.
TEST(PointerOf, AFingersMessageIsATouchAndEveryOtherAMouse) {
    const struct {
        unsigned long long extraInfo;
        PointerKind pointer;
    } cases[] = {
        {0, PointerKind::Mouse},                                    // the mouse
        {0xFF515700u, PointerKind::Mouse},                          // a pen
        {0xFF515780u, PointerKind::Touch},                          // a finger
        {0xFF5157FFu, PointerKind::Touch},                          // a finger, with its count
        {0xFFFFFFFF00000000ull | 0xFF515780u, PointerKind::Touch},  // sign-extended on 64-bit
        {0x00000080u, PointerKind::Mouse},                          // bit 7 without the mark
        {0xFF525780u, PointerKind::Mouse},                          // another mark
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointerOf(c.extraInfo), c.pointer) << std::hex << c.extraInfo;
}

}  // namespace
}  // namespace pilora::testing

// Plays many seeded games with random clicks and ticks and checks, after every
// step, what must hold whatever the player does.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/geometry.h"
#include "game/layout.h"
#include "game/rules.h"
#include "game/win_animation.h"
#include "tests/support/faces.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora {
namespace {

struct Outcomes {
    long steps = 0;
    int games = 0;
    int wins = 0;
    int losses = 0;
};

// The player: mostly aims at a clickable tile with the target's face, sometimes
// clicks anywhere (also outside 0..35), sometimes just lets time pass. A quick
// player hardly lets time pass, so that some games reach the win.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    void newGame() { quick_ = std::uniform_int_distribution<int>(0, 2)(rng_) == 0; }

    int pickClick(const GameState& s) {
        std::uniform_int_distribution<int> pct(0, 99);
        const int roll = quick_ ? 0 : pct(rng_);
        if (roll < 70) {
            std::array<int, kTileCount> matches{};
            int n = 0;
            for (const Tile& t : s.tiles)
                if (t.visible && t.clickable && t.face == s.target.face) matches[n++] = t.index;
            if (n > 0) return matches[std::uniform_int_distribution<int>(0, n - 1)(rng_)];
        }
        if (roll < 95) return std::uniform_int_distribution<int>(0, kTileCount - 1)(rng_);
        return std::uniform_int_distribution<int>(-3, kTileCount + 3)(rng_);
    }
    bool wantsClick() {
        return std::uniform_int_distribution<int>(0, 99)(rng_) < (quick_ ? 97 : 40);
    }
    bool wantsReset() { return std::uniform_int_distribution<int>(0, 999)(rng_) == 0; }

private:
    std::mt19937_64 rng_;
    bool quick_ = false;
};

// Checks one step against the state before it; returns a description of the
// first broken invariant, or an empty string.
std::string brokenInvariant(const GameState& before, const GameState& after, bool& fallen) {
    int taken = 0;
    int clickable = 0;
    for (int i = 0; i < kTileCount; ++i) {
        const Tile& b = before.tiles[i];
        const Tile& a = after.tiles[i];
        if (!a.visible) ++taken;
        if (a.visible && a.clickable) ++clickable;
        if (a.top < b.top) return "Top shrank on tile " + std::to_string(i);
        if (a.visible && !b.visible) return "tile " + std::to_string(i) + " came back";
        if (a.left != b.left || a.face != b.face)
            return "tile " + std::to_string(i) + " changed place or face";
        if (a.top != layoutPlace(i).top) fallen = true;
    }
    if (after.score != taken)
        return "score " + std::to_string(after.score) + " but " + std::to_string(taken) + " taken";
    if (after.score < before.score || after.score > before.score + 1) return "score jumped";
    if (fallen && clickable > 1) return std::to_string(clickable) + " tiles clickable after a fall";
    if (after.banner.visible != (after.score == kTileCount))
        return "banner out of step with the score";
    if (after.target.face < 0 || after.target.face >= kFaceCount) return "target face out of range";
    return {};
}

Outcomes play(std::uint64_t seed, long steps) {
    Outcomes out;
    ClockRandom random(seed);
    RandomPlayer player(seed * 7919 + 1);
    testing::RecordingSound sound;
    std::int32_t bannerPasses = 0;

    auto newGame = [&] {
        GameState s = newGameState();
        deal(s, random);
        player.newGame();
        ++out.games;
        return s;
    };
    GameState s = newGame();
    bool fallen = false;
    bool lostThisGame = false;

    for (long step = 0; step < steps; ++step) {
        const GameState before = s;
        if (player.wantsReset() || (s.score == kTileCount && s.bannerFace.top > 3000)) {
            s = newGame();
            fallen = false;
            lostThisGame = false;
            continue;
        }
        if (player.wantsClick()) {
            clickTile(s, player.pickClick(s), random, sound);
        } else {
            if (s.timers.fall) fallTick(s, kClientHeight, random, sound);
            if (s.timers.blink) blinkTick(s);
            if (s.timers.scroll) scrollTick(s, kClientHeight, bannerPasses);
        }
        const std::string broken = brokenInvariant(before, s, fallen);
        if (!broken.empty()) {
            ADD_FAILURE() << "seed " << seed << ", step " << step << ": " << broken;
            return out;
        }
        if (s.lament.visible && !lostThisGame) {
            lostThisGame = true;
            ++out.losses;
        }
        if (s.score == kTileCount && before.score != kTileCount) ++out.wins;
        sound.commands.clear();
        ++out.steps;
    }
    return out;
}

TEST(RandomPlay, InvariantsHoldOverManySeededGames) {
    Outcomes total;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Outcomes o = play(seed, 10000);
        total.games += o.games;
        total.wins += o.wins;
        total.losses += o.losses;
        if (::testing::Test::HasFailure()) return;
    }
    // The player must have reached both ends of a game, or the run proves little.
    EXPECT_GT(total.wins, 0);
    EXPECT_GT(total.losses, 0);
    EXPECT_GT(total.games, 100);
}

TEST(RandomPlay, MillionStepSoak) {
    Outcomes total;
    for (std::uint64_t seed = 100; total.steps < 1000000; ++seed) {
        const Outcomes o = play(seed, 50000);
        total.steps += o.steps;
        total.wins += o.wins;
        total.losses += o.losses;
        if (::testing::Test::HasFailure()) return;
    }
    // The soak must reach the win animation and the loss, or its million
    // steps never put them to the test.
    EXPECT_GT(total.wins, 0);
    EXPECT_GT(total.losses, 0);
}

}  // namespace
}  // namespace pilora

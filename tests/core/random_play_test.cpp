// Plays many seeded games with random clicks and ticks and checks, after every
// step, what must hold whatever the player does.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/layout.h"
#include "game/rules.h"
#include "tests/core/fakes.h"
#include "window/win_animation.h"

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
            for (const Tile& t : s.Mark)
                if (t.Visible && t.Enabled && t.Tag == s.Image1.Tag) matches[n++] = t.index;
            if (n > 0) return matches[std::uniform_int_distribution<int>(0, n - 1)(rng_)];
        }
        if (roll < 95) return std::uniform_int_distribution<int>(0, kTileCount - 1)(rng_);
        return std::uniform_int_distribution<int>(-3, kTileCount + 3)(rng_);
    }
    bool wantsClick() { return std::uniform_int_distribution<int>(0, 99)(rng_) < (quick_ ? 97 : 40); }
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
        const Tile& b = before.Mark[i];
        const Tile& a = after.Mark[i];
        if (!a.Visible) ++taken;
        if (a.Visible && a.Enabled) ++clickable;
        if (a.Top < b.Top) return "Top shrank on tile " + std::to_string(i);
        if (a.Visible && !b.Visible) return "tile " + std::to_string(i) + " came back";
        if (a.Left != b.Left || a.Tag != b.Tag) return "tile " + std::to_string(i) + " changed place or face";
        if (a.Top != layoutPlace(i).top) fallen = true;
    }
    if (after.Poi != taken)
        return "score " + std::to_string(after.Poi) + " but " + std::to_string(taken) + " taken";
    if (after.Poi < before.Poi || after.Poi > before.Poi + 1) return "score jumped";
    if (fallen && clickable > 1) return std::to_string(clickable) + " tiles clickable after a fall";
    if (after.Label5.Visible != (after.Poi == kTileCount)) return "banner out of step with the score";
    if (after.Image1.Tag < 0 || after.Image1.Tag >= kFaceCount) return "target face out of range";
    return {};
}

Outcomes play(std::uint64_t seed, long steps) {
    Outcomes out;
    ClockRandom random(seed);
    RandomPlayer player(seed * 7919 + 1);
    testing::RecordingSound sound;
    std::int32_t nBanner = 0;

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
        if (player.wantsReset() || (s.Poi == kTileCount && s.Image2.Top > 3000)) {
            s = newGame();
            fallen = false;
            lostThisGame = false;
            continue;
        }
        if (player.wantsClick()) {
            clickTile(s, player.pickClick(s), random, sound);
        } else {
            if (s.Timer1.Enabled) fallTick(s, kClientHeight, random, sound);
            if (s.Timer2.Enabled) blinkTick(s);
            if (s.Timer3.Enabled) scrollTick(s, kClientHeight, nBanner);
        }
        const std::string broken = brokenInvariant(before, s, fallen);
        if (!broken.empty()) {
            ADD_FAILURE() << "seed " << seed << ", step " << step << ": " << broken;
            return out;
        }
        if (s.Label4.Visible && !lostThisGame) {
            lostThisGame = true;
            ++out.losses;
        }
        if (s.Poi == kTileCount && before.Poi != kTileCount) ++out.wins;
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
    long steps = 0;
    for (std::uint64_t seed = 100; steps < 1000000 && !::testing::Test::HasFailure(); ++seed)
        steps += play(seed, 50000).steps;
    EXPECT_GE(steps, 1000000);
}

}  // namespace
}  // namespace pilora

// The cost of the two rules that run most: one fall tick and one tile click.
#include <benchmark/benchmark.h>

#include "game/layout.h"
#include "game/rules.h"

namespace {

class SeededRandom final : public pilora::Random {
public:
    double next() override { return source_.next(); }

private:
    pilora::ClockRandom source_{12345};
};

class SilentSound final : public pilora::SoundService {
public:
    void send(const std::string&) override {}
};

// A tick over a full pyramid: every tile is visited, nothing moves.
void BM_FallTickFullPyramid(benchmark::State& state) {
    SeededRandom random;
    SilentSound sound;
    pilora::GameState s = pilora::newGameState();
    pilora::deal(s, random);
    s.timers.fall = true;
    for (auto _ : state) {
        pilora::fallTick(s, pilora::kClientHeight, random, sound);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FallTickFullPyramid);

// A tick that moves the apex: its supports are gone; reset before it lands.
void BM_FallTickWithAFallingTile(benchmark::State& state) {
    SeededRandom random;
    SilentSound sound;
    pilora::GameState start = pilora::newGameState();
    pilora::deal(start, random);
    start.tiles[33].visible = false;
    start.tiles[34].visible = false;
    pilora::GameState s = start;
    for (auto _ : state) {
        if (s.tiles[0].top > 8000) s = start;
        pilora::fallTick(s, pilora::kClientHeight, random, sound);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FallTickWithAFallingTile);

// A click that takes the apex and picks the next target.
void BM_ClickTakingTheApex(benchmark::State& state) {
    SeededRandom random;
    SilentSound sound;
    pilora::GameState start = pilora::newGameState();
    pilora::deal(start, random);
    for (auto _ : state) {
        pilora::GameState s = start;
        pilora::clickTile(s, 0, random, sound);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_ClickTakingTheApex);

}  // namespace

BENCHMARK_MAIN();

// The random source the rules draw from; injected so tests can script it.
#pragma once

#include <cstdint>
#include <random>

namespace pilora {

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;  // uniform in [0, 1)
};

// The integer part of n * r for one draw r, kept within 0..n-1 so that a
// source that misbehaves can never index past a table.
int drawBelow(Random& random, int n);

// The game's own source: seeded once from the clock, so every run differs.
class ClockRandom final : public Random {
public:
    ClockRandom();
    explicit ClockRandom(std::uint64_t seed);
    double next() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace pilora

#include "game/random.h"

#include <chrono>
#include <cmath>

namespace pilora {

int drawBelow(Random& random, int n) {
    const double r = random.next();
    if (!(r >= 0.0)) return 0;  // also catches NaN
    const double v = std::floor(static_cast<double>(n) * r);
    if (v >= n) return n - 1;
    return static_cast<int>(v);
}

ClockRandom::ClockRandom()
    : ClockRandom(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

ClockRandom::ClockRandom(std::uint64_t seed) : engine_(seed) {}

double ClockRandom::next() {
    // 53 random bits scaled by 2^-53: always strictly below 1.0, unlike
    // std::generate_canonical, which may round up to 1.0.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace pilora

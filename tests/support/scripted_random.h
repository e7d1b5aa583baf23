// A random source whose draws the test decides.
#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "game/random.h"

namespace pilora::testing {

// Hands out the queued values in order. Once they are used up it gives the
// fallback if one was set, and otherwise walks through every slot below 35
// over and over, so that a search for a standing tile always ends.
class ScriptedRandom : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::deque<double> values, std::optional<double> fallback = {})
        : queue_(std::move(values)), fallback_(fallback) {}

    double next() override {
        ++calls;
        if (!queue_.empty()) {
            const double v = queue_.front();
            queue_.pop_front();
            return v;
        }
        if (fallback_) return *fallback_;
        return slot(walk_++ % 35);
    }

    void push(double v) { queue_.push_back(v); }
    // The next deal gives tile i the face faces[i].
    void queueDeal(const std::vector<int>& faces) {
        for (int f : faces) push(slot(f));
    }
    // The next lament draw picks lament i.
    void queueLament(int i) { push((i + 0.5) / 5.0); }

    // The value whose draw below 35 gives slot m.
    static double slot(int m) { return (m + 0.5) / 35.0; }

    int calls = 0;

private:
    std::deque<double> queue_;
    std::optional<double> fallback_;
    int walk_ = 0;
};

}  // namespace pilora::testing

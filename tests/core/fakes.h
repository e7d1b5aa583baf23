// Scripted randomness and a recording sound service for the rules' tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/random.h"
#include "game/rules.h"
#include "media/sound_cues.h"
#include "tests/recording_sound.h"

namespace pilora::testing {

// Hands out the scripted values in order, then `fallback` forever.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::deque<double> values = {}, double fallback = 0.0)
        : values_(std::move(values)), fallback_(fallback) {}
    double next() override {
        ++calls;
        if (values_.empty()) return fallback_;
        const double v = values_.front();
        values_.pop_front();
        return v;
    }
    // The value whose draw below 35 gives slot m.
    static double slot(int m) { return (m + 0.5) / 35.0; }
    int calls = 0;

private:
    std::deque<double> values_;
    double fallback_;
};

// A dealt game whose tile i shows faces[i]; the target is the apex's face.
inline GameState dealtWith(const std::vector<int>& faces) {
    GameState s = newGameState();
    std::deque<double> draws;
    for (int f : faces) draws.push_back(ScriptedRandom::slot(f));
    ScriptedRandom r(draws);
    deal(s, r);
    return s;
}

}  // namespace pilora::testing

// The system clock's 1 ms tick keeps the game's ticks on time, but it makes
// the whole system wake more often and costs a laptop's battery, so the game
// holds it only while at least one of its timers runs. Plain C++, so the
// counting is tested without Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace pilora {

class FineClock {
public:
    // `ask` asks for the fine tick and says whether it was granted;
    // `giveBack` gives a granted one back.
    FineClock(std::function<bool()> ask, std::function<void()> giveBack)
        : ask_(std::move(ask)), giveBack_(std::move(giveBack)) {}
    ~FineClock() { release(); }
    FineClock(const FineClock&) = delete;
    FineClock& operator=(const FineClock&) = delete;

    // Timer `which` (0..31) runs, or not, from now on; saying it twice changes
    // nothing. Asked for when the first timer starts, given back when the
    // last one stops. Call it before a timer starts and after it stopped.
    void timerRuns(int which, bool running) {
        if (which < 0 || which >= 32) return;
        const std::uint32_t bit = std::uint32_t{1} << which;
        const std::uint32_t before = running_;
        running_ = running ? running_ | bit : running_ & ~bit;
        if (before == 0 && running_ != 0) held_ = ask_();
        if (running_ == 0) release();
    }

    bool held() const { return held_; }

private:
    void release() {
        if (held_) giveBack_();
        held_ = false;
    }

    std::function<bool()> ask_;
    std::function<void()> giveBack_;
    std::uint32_t running_ = 0;
    bool held_ = false;
};

}  // namespace pilora

// The 1 ms system tick: held while a timer runs, given back when none does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/fine_clock.h"

namespace pilora::testing {
namespace {

// Records what the clock asked of the system, as "ask" and "give back".
struct System {
    bool grants = true;
    std::vector<std::string> calls;
    FineClock clock() {
        return FineClock(
            [this] {
                calls.push_back("ask");
                return grants;
            },
            [this] { calls.push_back("give back"); });
    }
};

using Calls = std::vector<std::string>;

TEST(FineClock, HeldFromTheFirstTimerStartedToTheLastStopped) {
    System system;
    FineClock clock = system.clock();
    EXPECT_FALSE(clock.held());
    EXPECT_EQ(system.calls, Calls{});

    clock.timerRuns(0, true);  // the fall tick, at the first click
    EXPECT_TRUE(clock.held());
    clock.timerRuns(0, true);  // every later click says so again
    clock.timerRuns(1, true);  // a win: blink and scroll
    clock.timerRuns(2, true);
    clock.timerRuns(0, false);
    clock.timerRuns(1, false);
    EXPECT_EQ(system.calls, Calls{"ask"});
    EXPECT_TRUE(clock.held());

    clock.timerRuns(2, false);
    EXPECT_FALSE(clock.held());
    clock.timerRuns(2, false);  // stopping a stopped timer
    clock.timerRuns(0, true);   // a click after a loss
    clock.timerRuns(0, false);
    EXPECT_EQ(system.calls, (Calls{"ask", "give back", "ask", "give back"}));
}

TEST(FineClock, NothingRunningNeverAsks) {
    System system;
    {
        FineClock clock = system.clock();
        clock.timerRuns(1, false);
        clock.timerRuns(-1, true);
        clock.timerRuns(32, true);
    }
    EXPECT_EQ(system.calls, Calls{});
}

TEST(FineClock, GivenBackWhenItGoesWhileTimersRun) {
    System system;
    {
        FineClock clock = system.clock();
        clock.timerRuns(0, true);
        clock.timerRuns(2, true);
    }
    EXPECT_EQ(system.calls, (Calls{"ask", "give back"}));
}

// A tick that the system refused is not given back, and is asked for again
// the next time a timer starts from none.
TEST(FineClock, ARefusalIsNotGivenBack) {
    System system;
    system.grants = false;
    {
        FineClock clock = system.clock();
        clock.timerRuns(0, true);
        EXPECT_FALSE(clock.held());
        clock.timerRuns(0, false);
        system.grants = true;
        clock.timerRuns(1, true);
        EXPECT_TRUE(clock.held());
    }
    EXPECT_EQ(system.calls, (Calls{"ask", "ask", "give back"}));
}

}  // namespace
}  // namespace pilora::testing

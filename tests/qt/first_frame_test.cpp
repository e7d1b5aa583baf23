// The first frame comes before the sound: cues wait for it, then go out in order.
#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "fakes.h"
#include "qt/first_frame.h"
#include "qt/program.h"

namespace pilora::testing {
namespace {

using namespace std::chrono_literals;

// One call to processEvents may leave behind work that handling those events has just posted, so
// the loop goes round five times.
void processEventsFewTimes() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(FirstFrame, TheProgramHoldsItsIntroUntilTheWindowIsDrawn) {
    ScriptedRandom random;
    auto recording = std::make_unique<RecordingSound>();
    // Taken before the move: the recorder itself stays where it is when its pointer changes hands,
    // so this reference holds as long as the program keeps it.
    RecordingSound& sound = *recording;
    Program program(random, std::move(recording));
    EXPECT_TRUE(program.window().isVisible());
    EXPECT_TRUE(program.sound().held());
    // No event has been processed yet, so the window is visible but not drawn, and the intro is
    // held.
    EXPECT_TRUE(sound.commands.empty());

    processEventsFewTimes();
    EXPECT_FALSE(program.sound().held());
    EXPECT_EQ(sound.commands, (std::vector<std::string>{"play \"111.mid\""}));

    program.window().session().reset();  // later cues go straight out
    EXPECT_EQ(sound.commands, (std::vector<std::string>{"play \"111.mid\"", "close \"111.mid\"",
                                                        "close \"222.mid\"", "play \"111.mid\""}));
}

// Counts the frames it draws.
class CountingWindow : public QWidget {
public:
    int frames = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++frames; }
};

TEST(FirstFrame, CallsOnceRightAfterTheFirstFrameOrAtTheDeadlineForAWindowNeverDrawn) {
    const struct {
        const char* name;
        bool shown;
        std::chrono::milliseconds deadline;
    } cases[] = {
        // A deadline the test never reaches: only the frame can call.
        {"drawn", true, std::chrono::hours(1)},
        {"never drawn", false, 0ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWindow window;
        window.resize(100, 100);
        if (c.shown) window.show();
        int calls = 0;
        // Minus one means the callback never ran; zero is a real answer, expected of the window
        // never drawn.
        int framesBefore = -1;
        afterFirstFrame(
            window,
            [&] {
                ++calls;
                framesBefore = window.frames;
            },
            c.deadline);
        // Even a deadline of 0 ms must not call from inside afterFirstFrame; the call comes with
        // the events.
        EXPECT_EQ(calls, 0);
        processEventsFewTimes();
        EXPECT_EQ(calls, 1);
        // The drawn window has counted its frame when the call comes, so the call follows the
        // painting.
        EXPECT_EQ(framesBefore, c.shown ? 1 : 0);
        // Showing the window again must not bring a second call.
        window.hide();
        window.show();
        processEventsFewTimes();
        EXPECT_EQ(calls, 1);
    }
}

TEST(FirstFrame, NothingIsCalledForAWindowThatIsGone) {
    int calls = 0;
    {
        // The window dies at the end of this block with its deadline still pending, while the
        // counter outside lives on for a late call to reach.
        QWidget window;
        window.show();
        afterFirstFrame(
            window, [&] { ++calls; }, 0ms);
    }
    processEventsFewTimes();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace pilora::testing

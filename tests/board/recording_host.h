// A host that writes down every call its session makes, and a session on it
// with a fixed-width measure, recorded sound and scripted randomness.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "board/session.h"
#include "tests/board/fixed_measure.h"
#include "tests/support/faces.h"
#include "tests/support/play.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace pilora::testing {

class RecordingHost : public Host {
public:
    void repaint(const Rect& area) override { repainted.push_back(area); }
    void startTick(Tick tick, int periodMs) override {
        // A tick is never started twice without a stop between.
        EXPECT_EQ(periods.count(tick), 0u) << "started twice: " << static_cast<int>(tick);
        periods[tick] = periodMs;
        calls.push_back("start " + name(tick));
    }
    void stopTick(Tick tick) override {
        EXPECT_EQ(periods.erase(tick), 1u)
            << "stopped while not running: " << static_cast<int>(tick);
        calls.push_back("stop " + name(tick));
    }
    void focusButton(Button button) override {
        focused = button;
        calls.push_back("focus " + name(button));
    }
    void focusBoard() override {
        boardFocused = true;
        calls.push_back("focus board");
    }
    void placeButtons(const BoardScale& scale) override {
        placedAt.push_back(scale);
        calls.push_back("place");
    }
    void showLinkPointer(bool overLink) override {
        linkPointer = overLink;
        calls.push_back(overLink ? "link pointer" : "arrow");
    }
    void openReadme() override { calls.push_back("readme"); }
    void openHomepage() override { calls.push_back("homepage"); }
    void quit() override { calls.push_back("quit"); }
    // Kept apart from `calls`: every change says something.
    void announce(const std::string& text, Urgency urgency) override {
        said.push_back({text, urgency});
    }
    void accessibleChanged(const AccessibleChange& change) override {
        accessibleChanges.push_back(change);
    }
    bool describing() const override { return readerListening; }

    bool runs(Tick tick) const { return periods.count(tick) > 0; }

    static std::string name(Tick tick) {
        switch (tick) {
            case Tick::Fall:
                return "fall";
            case Tick::Blink:
                return "blink";
            case Tick::Scroll:
                break;
        }
        return "scroll";
    }
    static std::string name(Button button) {
        switch (button) {
            case Button::Reset:
                return "reset";
            case Button::End:
                return "end";
            case Button::Homepage:
                break;
        }
        return "homepage";
    }

    struct Said {
        std::string text;
        Urgency urgency = Urgency::Polite;
        friend bool operator==(const Said&, const Said&) = default;
        friend void PrintTo(const Said& said, std::ostream* out) {
            *out << (said.urgency == Urgency::Assertive ? "assertive \"" : "polite \"") << said.text
                 << "\"";
        }
    };
    std::vector<std::string> calls;  // every call but repaint and the screen reader's, in order
    std::vector<Said> said;
    std::vector<AccessibleChange> accessibleChanges;
    std::vector<Rect> repainted;
    std::map<Tick, int> periods;  // the ticks running, with their periods
    std::vector<BoardScale> placedAt;
    Button focused = Button::End;  // not the first: a load must move it
    bool linkPointer = false;
    bool readerListening = true;  // a screen reader reads the description
    bool boardFocused = false;
};

class SessionFixture : public ::testing::Test {
protected:
    // A window of the design's size with a game loaded in it.
    Session& start(const std::vector<int>& faces = sameFace(0)) {
        session.resize({kClientWidthPixels, kClientHeightPixels});
        random.queueDeal(faces);
        session.load();
        host.calls.clear();
        host.repainted.clear();
        host.said.clear();
        host.accessibleChanges.clear();
        return session;
    }

    const GameState& state() const { return session.board()->state(); }
    Rect tileBox(int i) const {
        const Tile& t = state().tiles[i];
        const BoardScale& scale = session.scale();
        return scale.toWindow(
            onCanvas(pixelBox(t.left, t.top, t.width, t.height), pyramidOffset(scale.layout())));
    }
    Rect boxOf(Item item) const {
        for (const SceneItem& s : session.board()->scene())
            if (s.kind == item) return session.scale().toWindow(s.box);
        return {};
    }
    void click(Point p) {
        session.press(p);
        session.release(p);
    }
    void clickTile(int i) { click(tileBox(i).centre()); }
    // Ticks only while the host runs the tick, as a real timer would.
    void tickWhileRunning(Tick tick, int times) {
        for (int i = 0; i < times && host.runs(tick); ++i) session.tick(tick);
    }
    void winByClicks() {
        testing::winByClicks(state(), [this](int tile) { clickTile(tile); });
    }
    void scrollUntilWraps() {
        const std::int32_t before = session.bannerPasses();
        for (int guard = 0; guard < 400 && session.bannerPasses() == before; ++guard)
            session.tick(Tick::Scroll);
    }

    FixedMeasure measure;
    RecordingSound sound;
    ScriptedRandom random;
    RecordingHost host;
    Session session{host, sound, random, measure};
};

}  // namespace pilora::testing

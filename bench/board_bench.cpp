// What the board does at each step of the two animations, without a window:
// the session's work for one fall step and one step of the win animation,
// and painting what that step changed through a canvas that draws nothing.
// The window's own cost (Qt and X) is window_bench's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "board/session.h"
#include "game/layout.h"
#include "game/random.h"

namespace {

using namespace pilora;

class SilentHost final : public Host {
public:
    void repaint(const Rect& area) override { dirty.push_back(area); }
    void startTick(Tick, int) override {}
    void stopTick(Tick) override {}
    void focusButton(Button) override {}
    void focusBoard() override {}
    void placeButtons(const BoardScale&) override {}
    void showLinkPointer(bool) override {}
    void openReadme() override {}
    void openHomepage() override {}
    void quit() override {}
    // As on a desktop with no screen reader running.
    bool describing() const override { return false; }
    std::vector<Rect> dirty;
};

class SilentSound final : public SoundService {
public:
    void send(const std::string&) override {}
};

// Deals one face everywhere, so every click takes its tile; real draws after.
class SameFace final : public Random {
public:
    double next() override { return fixed_-- > 0 ? 0.0 : real_.next(); }

private:
    int fixed_ = kTileCount;
    ClockRandom real_{2026};
};

// Every character as wide as the font is high: the board's texts need no toolkit here.
class EvenMeasure final : public TextMeasure {
public:
    LineMetrics measureLine(const FontStyle& font, std::string_view text) override {
        double advance = 0;
        for (unsigned char c : text)
            if (c < 0x80 || c >= 0xC0) advance += font.pixelSize();
        return {advance, advance, 0.8 * font.pixelSize(), 0.2 * font.pixelSize()};
    }
    int fontHeight(const FontStyle& font) override { return font.pixelSize(); }
};

class NullCanvas final : public Canvas {
public:
    void fill(const Rect&, Rgb) override {}
    bool drawPicture(const PictureFile&, const Rect&, std::span<const Rect>) override {
        return true;
    }
    void drawLabel(const LabelPaint&) override {}
};

struct Window {
    Window() {
        session.resize({kClientWidthPixels, kClientHeightPixels});
        session.load();
    }
    void clickTile(int i) {
        const Place p = layoutPlace(i);
        const Point middle =
            session.scale().toWindow(pixelBox(p.left, p.top, kTileWidth, kTileHeight)).centre();
        session.press(middle);
        session.release(middle);
    }
    void paintDirty() {
        for (const Rect& area : host.dirty) session.paint(canvas, area);
        host.dirty.clear();
    }
    SilentHost host;
    SilentSound sound;
    SameFace random;
    EvenMeasure measure;
    NullCanvas canvas;
    Session session{host, sound, random, measure};
};

// Between two steps a desktop runs other programs, which take the caches:
// each step here starts with them filled with other data.
void evictCaches(benchmark::State& state) {
    static std::vector<char> other(16 << 20);
    state.PauseTiming();
    for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
    state.ResumeTiming();
}

// The apex falls, its supports taken; a new game when it lands.
void BM_SessionFallStep(benchmark::State& state) {
    auto window = std::make_unique<Window>();
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % 60 == 0) {
            state.PauseTiming();
            window = std::make_unique<Window>();
            window->clickTile(33);
            window->clickTile(34);
            window->host.dirty.clear();
            state.ResumeTiming();
        }
        if (state.range(0)) evictCaches(state);
        window->session.tick(Tick::Fall);
        window->paintDirty();
    }
}
BENCHMARK(BM_SessionFallStep)->ArgName("cold")->Arg(0)->Arg(1);

// The banner slides a step; every seventh step it blinks too, as the timers run.
void BM_SessionWinStep(benchmark::State& state) {
    Window window;
    for (int row = 8; row >= 1; --row)
        for (int i = 0; i < kTileCount; ++i)
            if (rowOf(i) == row) window.clickTile(i);
    window.host.dirty.clear();
    int steps = 0;
    for (auto _ : state) {
        if (state.range(0)) evictCaches(state);
        if (++steps % 7 == 0) window.session.tick(Tick::Blink);
        window.session.tick(Tick::Scroll);
        window.paintDirty();
    }
}
BENCHMARK(BM_SessionWinStep)->ArgName("cold")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

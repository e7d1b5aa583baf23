// Measurements of the real window for run_bench.py, one mode per process, so
// that each figure starts from a fresh process:
//   window_bench first-frame pilora <t0-ns>   ms from <t0> (CLOCK_REALTIME) to the first frame
//   window_bench memory pilora <resets>       kB: peak and resident after start, resident after
//                                             100 Resets, peak and resident after all
//   window_bench cpu idle|play|win <seconds>  share of one core, in percent; win once the
//                                             banner moves, win-start from the last click
//   window_bench timing fall|scroll <ticks>        mean period and 99th percentile lateness, ms
//   window_bench frames win <n>               CPU of one frame of the win animation, us: n
//                                             frames painted back to back
//   window_bench intro <file> 0               ms from the first frame to the intro's first
//                                             sound, which SDL's disk driver writes to <file>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "game/layout.h"
#include "game/random.h"
#include "qt/program.h"
#include "sound/sound_player.h"

namespace {

using bench::cpuSeconds;
using bench::runFor;
using bench::statusKb;

// Deals one face everywhere, so every click takes its tile; real draws after.
class BenchRandom final : public pilora::Random {
public:
    double next() override { return fixed_-- > 0 ? 0.0 : real_.next(); }

private:
    int fixed_ = pilora::kTileCount;
    pilora::ClockRandom real_{2026};
};

// The program as main.cpp builds it, with a scripted deal where a mode asks.
struct Game {
    explicit Game(bool scripted)
        : random(scripted ? std::unique_ptr<pilora::Random>(new BenchRandom)
                          : std::unique_ptr<pilora::Random>(new pilora::ClockRandom)),
          program(*random,
                  pilora::makeSoundPlayer(QCoreApplication::applicationDirPath().toStdString())),
          window(program.window()) {}
    pilora::Session& session() { return window.session(); }
    // A click on the tile's middle, as a player's.
    void clickTile(int i) {
        const pilora::Place p = pilora::layoutPlace(i);
        const pilora::Point middle =
            session()
                .scale()
                .toWindow(pilora::pixelBox(p.left, p.top, pilora::kTileWidth, pilora::kTileHeight))
                .centre();
        session().press(middle);
        session().release(middle);
    }
    void takeAllFromTheTop() {
        for (int row = 8; row >= 1; --row)
            for (int i = 0; i < pilora::kTileCount; ++i)
                if (pilora::rowOf(i) == row) clickTile(i);
    }
    QTimer* timer(int interval) {
        for (QTimer* t : window.findChildren<QTimer*>())
            if (t->interval() == interval) return t;
        return nullptr;
    }

    std::unique_ptr<pilora::Random> random;
    pilora::Program program;
    pilora::PiloraWindow& window;
};

int firstFrame(long long t0) {
    bench::FirstFrame probe(bench::printSinceAndQuit(t0));
    qApp->installEventFilter(&probe);
    Game game(false);
    return QCoreApplication::exec();
}

int memory(int resets) {
    Game game(true);
    runFor(1500);  // the intro music is loaded and playing
    const long hwmStart = statusKb("VmHWM:");
    const long rssStart = statusKb("VmRSS:");
    // The first hundred Resets warm Qt's caches; growth after them would be a leak.
    long rssWarm = rssStart;
    for (int i = 0; i < resets; ++i) {
        if (i % 3 == 1) game.clickTile(0);         // a game in play
        if (i % 3 == 2) game.takeAllFromTheTop();  // a won game
        game.session().reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i == 99) {
            // As at the end: the new game's intro has played for a while.
            runFor(1500);
            rssWarm = statusKb("VmRSS:");
        }
    }
    runFor(1500);
    std::printf("%ld %ld %ld %ld %ld\n", hwmStart, rssStart, rssWarm, statusKb("VmHWM:"),
                statusKb("VmRSS:"));
    return 0;
}

int cpu(const std::string& what, double seconds) {
    if (what != "idle" && what != "play" && what != "win" && what != "win-start") {
        std::fprintf(stderr, "window_bench: no cpu figure called %s\n", what.c_str());
        return 2;
    }
    auto game = std::make_unique<Game>(true);
    runFor(1000);  // settle: first frames drawn
    if (what == "play") {
        // The apex loses both supports and falls for about 3.6 s.
        game->clickTile(33);
        game->clickTile(34);
    } else if (what == "win" || what == "win-start") {
        game->takeAllFromTheTop();
        // The bare slide is measured once it moves; so is the banner. Its
        // start (the emptied board, the banner's first picture) is win-start.
        if (what == "win") runFor(1000);
    }
    const double c0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(static_cast<int>(seconds * 1000));
    std::printf("%.3f\n", 100.0 * (cpuSeconds() - c0) / (wall.nsecsElapsed() / 1e9));
    return 0;
}

int frames(int n) {
    // Back to back, so that the figure is the frame's own work, not the
    // machine's cost of waking up for it.
    auto game = std::make_unique<Game>(true);
    runFor(1000);
    game->takeAllFromTheTop();
    runFor(300);
    const double c0 = cpuSeconds();
    for (int i = 0; i < n; ++i) {
        game->session().tick(i % 7 == 0 ? pilora::Tick::Blink : pilora::Tick::Scroll);
        QCoreApplication::processEvents();
    }
    std::printf("%.1f\n", 1e6 * (cpuSeconds() - c0) / n);
    return 0;
}

int intro(const std::string& file) {
    QElapsedTimer sinceFrame;
    bench::FirstFrame frame([&sinceFrame] { sinceFrame.start(); });
    qApp->installEventFilter(&frame);
    Game game(false);
    QElapsedTimer deadline;
    deadline.start();
    while (deadline.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (!sinceFrame.isValid()) continue;
        // 16-bit samples: the first that is not near silence.
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (sample > 64 || sample < -64) {
                std::printf("%.1f\n", sinceFrame.nsecsElapsed() / 1e6);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "window_bench: no intro within 5 s of the first frame\n");
    return 1;
}

int timing(const std::string& which, int ticks) {
    Game game(true);
    runFor(500);
    QTimer* timer = nullptr;
    double period = 0;
    if (which == "fall") {
        // The apex loses both supports: its fall takes 72 ticks; the window
        // runs no timer for a fall tick with nothing to drop.
        game.clickTile(33);
        game.clickTile(34);
        timer = game.timer(50);
        period = 50;
    } else {
        game.takeAllFromTheTop();
        timer = game.timer(30);
        period = 30;
    }
    if (!timer || !timer->isActive()) {
        std::fprintf(stderr, "window_bench: the %s timer is not running\n", which.c_str());
        return 1;
    }
    std::vector<qint64> at;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        at.push_back(clock.nsecsElapsed());
        if (static_cast<int>(at.size()) > ticks) loop.quit();
    });
    loop.exec();
    std::vector<double> late;
    for (std::size_t i = 1; i < at.size(); ++i)
        late.push_back(std::max(0.0, (at[i] - at[i - 1]) / 1e6 - period));
    std::sort(late.begin(), late.end());
    const double mean = (at.back() - at.front()) / 1e6 / (at.size() - 1);
    const double p99 = late[static_cast<std::size_t>(0.99 * (late.size() - 1))];
    std::printf("%.3f %.3f\n", mean, p99);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pilora::shareMallocHeaps();  // as main.cpp does
    QApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "first-frame") return firstFrame(std::stoll(args[2]));
    if (args.size() == 3 && args[0] == "memory") return memory(std::stoi(args[2]));
    if (args.size() == 3 && args[0] == "cpu") return cpu(args[1], std::stod(args[2]));
    if (args.size() == 3 && args[0] == "frames") return frames(std::stoi(args[2]));
    if (args.size() == 3 && args[0] == "intro") return intro(args[1]);
    if (args.size() == 3 && args[0] == "timing") return timing(args[1], std::stoi(args[2]));
    std::fprintf(
        stderr, "usage: window_bench first-frame|memory|cpu|frames|intro|timing <what> <number>\n");
    return 2;
}

// What both bench programs measure with: memory and CPU of this process, a
// wait that keeps events flowing, and the moment of the first frame.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

namespace bench {

inline long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
    return -1;
}

inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A local loop: QCoreApplication::quit would also close the game's window.
inline void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Calls `then` once the first frame is out: the first expose of a window,
// once its handling (and so the flush of the first paint) is over.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void()> then) : then_(std::move(then)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!done_ && e->type() == QEvent::Expose && qobject_cast<QWindow*>(o) &&
            static_cast<QWindow*>(o)->isExposed()) {
            done_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
    bool done_ = false;
};

// Prints the ms from t0 (CLOCK_REALTIME, ns) to now, then ends the program.
inline std::function<void()> printSinceAndQuit(long long t0) {
    return [t0] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("%.2f\n", (now.tv_sec * 1000000000LL + now.tv_nsec - t0) / 1e6);
        QCoreApplication::exit(0);
    };
}

}  // namespace bench

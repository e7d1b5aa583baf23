// The baseline: a bare Qt window of the game's size, linking nothing but Qt.
// Modes as window_bench's: first-frame bare <t0-ns>, memory bare 0, cpu bare <seconds>.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
    return -1;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class FirstFrame : public QObject {
public:
    explicit FirstFrame(long long t0) : t0_(t0) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!done_ && e->type() == QEvent::Expose && qobject_cast<QWindow*>(o) &&
            static_cast<QWindow*>(o)->isExposed()) {
            done_ = true;
            QTimer::singleShot(0, qApp, [this] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("%.2f\n", (now.tv_sec * 1000000000LL + now.tv_nsec - t0_) / 1e6);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    long long t0_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) return 2;
    const std::string mode = argv[1];
    std::unique_ptr<FirstFrame> probe;
    if (mode == "first-frame") {
        probe = std::make_unique<FirstFrame>(std::stoll(argv[3]));
        app.installEventFilter(probe.get());
    }
    QWidget w;
    w.setFixedSize(771, 676);
    w.show();
    if (mode == "first-frame") return QCoreApplication::exec();
    runFor(1000);
    if (mode == "memory") {
        std::printf("%ld %ld %ld %ld\n", statusKb("VmHWM:"), statusKb("VmRSS:"), statusKb("VmHWM:"),
                    statusKb("VmRSS:"));
        return 0;
    }
    const double c0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(static_cast<int>(std::stod(argv[3]) * 1000));
    std::printf("%.3f\n", 100.0 * (cpuSeconds() - c0) / (wall.nsecsElapsed() / 1e9));
    return 0;
}

// The baseline: a bare Qt window of the game's size, linking nothing but Qt.
// Modes as window_bench's: first-frame bare <t0-ns>, memory bare 0, cpu bare <seconds>.
// With "text" in place of "bare" the window shows one line of the board's
// Japanese text in its gothic, for the record: what a first text costs in Qt.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/measure.h"
#include "game/geometry.h"

using bench::cpuSeconds;
using bench::runFor;
using bench::statusKb;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) return 2;
    const std::string mode = argv[1];
    std::unique_ptr<bench::FirstFrame> probe;
    if (mode == "first-frame") {
        probe = std::make_unique<bench::FirstFrame>(std::stoll(argv[3]));
        app.installEventFilter(probe.get());
    }
    QWidget w;
    w.setFixedSize(pilora::kClientWidthPixels, pilora::kClientHeightPixels);
    if (std::string(argv[2]) == "text") {
        auto* label =
            new QLabel(QString::fromUtf8("積み重なった画像を獲得してポイントを増やそう"), &w);
        QFont font;
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                          QStringLiteral("sans-serif")});
        font.setPixelSize(24);
        font.setBold(true);
        label->setFont(font);
        label->move(82, 0);
    }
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

// The baseline: a bare Qt window of the game's size, linking nothing but Qt.
// Modes as window_bench's: first-frame bare <t0-ns>, memory bare 0, cpu bare <seconds>;
// show bare 0 shows the window until the program is ended, as start_watch wants.
// With "text" in place of "bare" the window shows one line of the board's
// Japanese text in its gothic, for the record: what a first text costs in Qt.
// With "slide" the window slides a strip of the banner's size down at the
// banner's pace, painted as one fill: what any Qt window pays on this machine
// to animate at that rate, the floor under the win animation's CPU. With
// "tile" a box of a tile's size drops at a falling tile's pace: the same
// floor under a fall's.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/measure.h"
#include "board/design.h"
#include "game/geometry.h"
#include "game/layout.h"
#include "game/win_animation.h"

using bench::cpuSeconds;
using bench::runFor;
using bench::statusKb;

namespace {

// A box (in twips) moving down by `step` twips every `periodMs`, from above
// the window to its floor and round again; only the rows it leaves and enters
// are painted.
class Mover : public QWidget {
public:
    Mover(QRect box, int step, int periodMs) : box_(box), step_(step) {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const QRect before = shown();
            box_.moveTop(box_.top() < pilora::kClientHeight ? box_.top() + step_ : -box_.height());
            update(before.united(shown()));
        });
        timer_.start(periodMs);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xd6, 0xe8, 0xf5));
        p.fillRect(shown(), QColor(0xff, 0x80, 0xc0));
    }

private:
    QRect shown() const {
        return {pilora::toPixels(box_.x()), pilora::toPixels(box_.y()),
                pilora::toPixels(box_.width()), pilora::toPixels(box_.height())};
    }
    QTimer timer_;
    QRect box_;
    int step_;
};

std::unique_ptr<QWidget> makeWindow(const std::string& what) {
    if (what == "slide")
        return std::make_unique<Mover>(
            QRect(0, -pilora::kBannerHeight, pilora::kClientWidth, pilora::kBannerHeight),
            pilora::kScrollStep, pilora::periodOf(pilora::Tick::Scroll));
    if (what == "tile")
        return std::make_unique<Mover>(
            QRect((pilora::kClientWidth - pilora::kTileWidth) / 2, -pilora::kTileHeight,
                  pilora::kTileWidth, pilora::kTileHeight),
            pilora::kFallStep, pilora::periodOf(pilora::Tick::Fall));
    return std::make_unique<QWidget>();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) return 2;
    const std::string mode = argv[1];
    std::unique_ptr<bench::FirstFrame> probe;
    if (mode == "first-frame") {
        probe = std::make_unique<bench::FirstFrame>(bench::printSinceAndQuit(std::stoll(argv[3])));
        app.installEventFilter(probe.get());
    }
    std::unique_ptr<QWidget> window = makeWindow(argv[2]);
    QWidget& w = *window;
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
    if (mode == "first-frame" || mode == "show") return QCoreApplication::exec();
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

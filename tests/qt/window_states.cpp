// Draws the window in sixteen states of play and saves each as a PNG, so two
// builds can be compared pixel by pixel (ImageMagick's compare -metric AE):
// the start, a tile falling, each lament, the endgame prompt, the banner at
// three places and after a blink, the focus on End and on the homepage
// button, a taken apex, and a new deal after Reset; then the start in a
// window half as large again.
// Usage: window_states OUT_DIR [ja|en]   (on Qt's offscreen platform; the
// game's own Japanese unless told)
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/geometry.h"
#include "game/layout.h"
#include "game/rules.h"
#include "qt/conversions.h"
#include "qt/pilora_window.h"
#include "tests/qt/fakes.h"
#include "tests/support/play.h"

namespace pilora::testing {
namespace {

// The window's timers start and stop but never fire: every tick is the script's.
class TimerHold : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

// Faces of every kind, the apex's first: a deal that shows each picture.
std::vector<int> mixedFaces() {
    std::vector<int> faces;
    for (int i = 0; i < kTileCount; ++i) faces.push_back(i % kFaceCount);
    return faces;
}

class Play {
public:
    Play(const std::vector<int>& faces, Language language) {
        random.queueDeal(faces);
        window = std::make_unique<PiloraWindow>(sound, random, shell);
        window->setLanguage(language);
        for (QTimer* t : window->findChildren<QTimer*>()) t->installEventFilter(&hold);
        window->session().load();
        window->show();
        if (!QTest::qWaitForWindowActive(window.get())) std::fputs("not active\n", stderr);
    }

    const GameState& state() { return window->session().board()->state(); }
    void tick(Tick tick, int times = 1) {
        for (int i = 0; i < times; ++i) window->session().tick(tick);
    }
    void clickAt(QPoint p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, p); }
    void clickTile(int i) {
        const Tile& t = state().tiles[i];
        clickAt(
            toQRect(window->session().scale().toWindow(pixelBox(t.left, t.top, t.width, t.height)))
                .center());
    }
    void takeTiles(int count) {
        for (int n = 0; n < count; ++n) clickTile(nextTake(state()));
    }
    void clickButton(Button b) { clickAt(window->button(b)->geometry().center()); }
    void key(Qt::Key k) { QTest::keyClick(window->windowHandle(), k); }

    bool save(const QString& path) { return window->grab().toImage().save(path); }

    RecordingSound sound;
    ScriptedRandom random;
    RecordingShell shell;
    TimerHold hold;
    std::unique_ptr<PiloraWindow> window;
};

struct State {
    const char* name;
    std::vector<int> faces;
    std::function<void(Play&)> play;
};

std::vector<State> states() {
    std::vector<State> all = {
        {"start", mixedFaces(), [](Play&) {}},
        {"falling", sameFace(2),
         [](Play& p) {
             p.clickTile(35);
             p.clickTile(1);  // tile 8 has lost its supports
             p.tick(Tick::Fall, 6);
         }},
    };
    for (int lament = 0; lament < kLamentCount; ++lament)
        all.push_back({"lament", sameFace(lament), [lament](Play& p) {
                           for (int i : {33, 34, 35, 1}) p.clickTile(i);
                           p.random.queueLament(lament);
                           p.tick(Tick::Fall, 13);  // tile 8 lands
                       }});
    const auto won = [](int scrolls, bool blink) {
        return [scrolls, blink](Play& p) {
            p.takeTiles(kTileCount);
            p.tick(Tick::Scroll, scrolls);
            if (blink) p.tick(Tick::Blink);
        };
    };
    all.insert(all.end(),
               {
                   {"endgame", sameFace(4), [](Play& p) { p.takeTiles(kEndgameScore); }},
                   {"banner-top", sameFace(5), won(0, false)},
                   {"banner-middle", sameFace(5), won(40, false)},
                   {"banner-low", sameFace(5), won(120, false)},
                   {"banner-blink", sameFace(5), won(120, true)},
                   {"focus-end", mixedFaces(), [](Play& p) { p.key(Qt::Key_Tab); }},
                   {"focus-homepage", mixedFaces(),
                    [](Play& p) {
                        p.key(Qt::Key_Tab);
                        p.key(Qt::Key_Tab);
                    }},
                   {"apex-taken", mixedFaces(), [](Play& p) { p.clickTile(0); }},
                   {"after-reset", sameFace(6),
                    [](Play& p) {
                        p.takeTiles(3);
                        p.random.queueDeal(mixedFaces());
                        p.clickButton(Button::Reset);
                    }},
                   {"larger", mixedFaces(), [](Play& p) { p.window->resize(1157, 1014); }},
               });
    return all;
}

}  // namespace
}  // namespace pilora::testing

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const std::optional<pilora::Language> language =
        argc == 3 ? pilora::languageNamed(argv[2]) : pilora::Language::Japanese;
    if ((argc != 2 && argc != 3) || !language) {
        std::fputs("usage: window_states OUT_DIR [ja|en]\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    int n = 0;
    for (const auto& state : pilora::testing::states()) {
        pilora::testing::Play play(state.faces, *language);
        state.play(play);
        const QString name = QStringLiteral("%1-%2.png")
                                 .arg(++n, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(state.name));
        if (!play.save(out.filePath(name))) {
            std::fprintf(stderr, "window_states: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}

// The program's one window, alive for the whole run: the host of the
// session that runs its games. It paints the board, carries the three
// buttons and the ticks' timers, and hands the session every event of the
// window; the session decides what each means.
#pragma once

#include <QRegion>
#include <QWidget>

#include <array>

#include "board/host.h"
#include "board/session.h"
#include "game/random.h"
#include "game/sound_cues.h"
#include "qt/artwork.h"
#include "qt/fonts.h"
#include "qt/painter_canvas.h"
#include "shell/shell.h"

class QPushButton;
class QTimer;

namespace pilora {

class PiloraWindow final : public QWidget, private Host {
    Q_OBJECT

public:
    // Nothing is loaded yet: session().load() deals the first game.
    PiloraWindow(SoundService& sound, Random& random, Shell& shell,
                 ProgramFolder::Lookup folderLookup = {}, QWidget* parent = nullptr);

    Session& session() { return session_; }
    QPushButton* button(Button which) const;
    // The board's texts and the buttons' in the language.
    void setLanguage(Language language);

signals:
    // The game has ended (End or the close box) and the window is hidden:
    // the program ends.
    void ended();

protected:
    bool event(QEvent* event) override;
    // The keys of the whole window, whichever part has the focus, and the
    // buttons' focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void repaint(const Rect& area) override;
    bool shift(const Rect& area, Point by) override;
    void startTick(Tick tick, int periodMs) override;
    void stopTick(Tick tick) override;
    void focusButton(Button button) override;
    void focusBoard() override;
    void placeButtons(const BoardScale& scale) override;
    void showLinkPointer(bool overLink) override;
    void openReadme() override;
    void openHomepage() override;
    void quit() override;
    // What a screen reader is told (qt/accessible_board.cpp).
    void announce(const std::string& text, Urgency urgency) override;
    void accessibleChanged(const AccessibleChange& change) override;
    bool describing() const override;

    void fitToSize();
    // Once the window manager has framed the window: smaller if the frame
    // would reach past the work area, and centred with its frame.
    void fitFrameToScreen();
    QTimer& timer(Tick tick) const;
    void runTick(Tick tick);

    Shell& shell_;
    ProgramFolder folder_;
    QSize firstSize_;  // the board's own size, or smaller where the screen's work area is
    Artwork artwork_;
    // Fonts, placed texts and their pictures: the same for every game, so made once.
    QtTextMeasure measure_;
    TextSprites sprites_;
    std::array<QPushButton*, 3> buttons_{};        // in the design's focus order
    std::array<QTimer*, kTicks.size()> timers_{};  // in the order of kTicks
    // What the cached pictures and texts were drawn for.
    BoardScale cachedScale_;
    qreal cachedRatio_ = 0;
    bool keying_ = false;  // a key is being handled: the focus it moves is the keyboard's
    bool shown_ = false;
    bool ticking_ = false;  // a tick is being run: what it changes is painted at its end
    QRegion tickChanges_;
    Session session_;
};

}  // namespace pilora

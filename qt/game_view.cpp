/*
 * Turns Qt's mouse, key, button and timer events into calls on the board and carries out its
 * answers. An input that acts returns an Update, which follow() turns into repaint requests,
 * running or stopped timers and the action signal. Painting comes later: paintEvent() has the
 * board draw through a PainterCanvas. The caches and buttons are borrowed, so a new scale empties
 * the caches, and unload() lets go of the buttons before another game takes them.
 */
#include "qt/game_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "game/geometry.h"

namespace pilora {
namespace {

const char* timerName(Tick tick) {
    switch (tick) {
        case Tick::Fall:
            return "fallTimer";
        case Tick::Blink:
            return "blinkTimer";
        case Tick::Scroll:
            break;
    }
    return "scrollTimer";
}

void keepRunning(QTimer& timer, bool running) {
    // Restarting a running timer would put its next tick off; leave it be.
    if (running && !timer.isActive()) timer.start();
    if (!running && timer.isActive()) timer.stop();
}

Key boardKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Return:
            return Key::Return;
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Tab:
            // Shift+Tab can arrive as Key_Tab with Shift held or as Key_Backtab; both become
            // BackTab.
            return (event.modifiers() & Qt::ShiftModifier) ? Key::BackTab : Key::Tab;
        case Qt::Key_Backtab:
            return Key::BackTab;
        default:
            return Key::Other;
    }
}

}  // namespace

GameView::GameView(SoundService& sound, Random& random, std::int32_t& bannerPasses,
                   Artwork& artwork, QtTextMeasure& measure, Typesetter& typesetter,
                   TextSprites& sprites, ButtonRow& buttons, QWidget* parent)
    : QWidget(parent),
      artwork_(artwork),
      measure_(measure),
      sprites_(sprites),
      buttons_(buttons),
      board_(sound, random, bannerPasses, typesetter) {
    // The window's size, whatever it is; the board fits itself into it.
    if (parent) setGeometry(parent->rect());
    board_.setScale(BoardScale::fitting(fromQSize(size())));
    // eventFilter() reads keys from the buttons; a view that took the focus on a click would draw
    // the keys away from them.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);  // for the link's pointer
    // The board paints every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The timers are made stopped; follow() starts those an Update reports as running. timers_[i]
    // belongs to kTicks[i], a pairing follow() and timer() rely on.
    for (std::size_t i = 0; i < kTicks.size(); ++i) {
        const Tick tick = kTicks[i].tick;
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(timerName(tick)));
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(kTicks[i].periodMs);
        connect(timer, &QTimer::timeout, this, [this, tick] { this->tick(tick); });
        timers_[i] = timer;
    }

    // The window's buttons answer this game while it lasts.
    const auto& designs = buttonDesigns();
    // One index serves the designs, the buttons and clicks_, so all must keep one order, and
    // clicks_ has room for three.
    for (std::size_t i = 0; i < designs.size(); ++i) {
        QPushButton* button = buttons_.buttons()[i];
        button->installEventFilter(this);
        const Button which = designs[i].button;
        clicks_[i] = connect(button, &QPushButton::clicked, this,
                             [this, which] { follow(board_.pressButton(which)); });
    }
    buttons_.place(board_.scale());
    buttons_.raise();
}

GameView::~GameView() { unload(); }

QPushButton* GameView::button(Button which) const { return buttons_.button(which); }

void GameView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const BoardScale scale = BoardScale::fitting(fromQSize(size()));
    // With an equal scale the kept sprites and pictures still fit, and emptying them would only
    // cost drawing them again.
    if (scale == board_.scale()) return;
    board_.setScale(scale);
    // Pictures and texts of the old size are never drawn again.
    sprites_.clear();
    artwork_.pictures().clear();
    buttons_.place(scale);
    update();
}

const QTimer& GameView::timer(Tick tick) const {
    for (std::size_t i = 0; i < kTicks.size(); ++i)
        if (kTicks[i].tick == tick) return *timers_[i];
    return *timers_.front();
}

void GameView::unload() {
    // Once only: the window's buttons, lent to this game, may be gone by the
    // time it is deleted.
    if (board_.unloaded()) return;
    board_.unload();
    // The buttons go on to the next game.
    for (std::size_t i = 0; i < clicks_.size(); ++i) {
        // Left connected, the button would go on sending its clicks to this board during the next
        // game.
        disconnect(clicks_[i]);
        buttons_.buttons()[i]->removeEventFilter(this);
    }
    for (QTimer* timer : timers_) timer->stop();
}

void GameView::follow(const Update& change) {
    if (!change.changed.empty()) {
        QRegion changed;
        for (const Rect& r : change.changed) changed += toQRect(r);
        // The region keeps the rectangles apart, but paintEvent() passes on their bounding box: 10
        // by 10 squares at (0, 0) and (90, 90) ask the board for 100 by 100.
        update(changed);
    }
    // An Update must report every timer that should run, not just the changes: one it leaves out
    // is stopped here.
    for (std::size_t i = 0; i < kTicks.size(); ++i)
        keepRunning(*timers_[i], change.runs(kTicks[i].tick));
    // Sent last, since a receiver may unload this game, and no timer may be started after that.
    if (change.action != Action::None) emit actionAsked(change.action);
}

void GameView::clickTile(int index) { follow(board_.clickTile(index)); }

void GameView::tick(Tick tick) { follow(board_.tick(tick)); }

void GameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The button-text colour serves labels without a colour of their own; the size lets the canvas
    // trim larger pictures.
    PainterCanvas canvas(painter, artwork_.pictures(), measure_, sprites_,
                         palette().color(QPalette::ButtonText), devicePixelRatioF(), size());
    board_.paint(canvas, fromQRect(event->rect()));
}

void GameView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    follow(board_.press(fromQPoint(event->position().toPoint())));
}

void GameView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    follow(board_.release(fromQPoint(event->position().toPoint())));
}

void GameView::mouseMoveEvent(QMouseEvent* event) {
    showLinkPointer(board_.pointsAtLink(fromQPoint(event->position().toPoint())));
}

// No move event follows once the mouse has left, so the link's pointer is taken back here.
void GameView::leaveEvent(QEvent*) { showLinkPointer(false); }

bool GameView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const int index = buttons_.indexOf(watched);
    if (index < 0) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const Button focused = buttonDesigns()[static_cast<std::size_t>(index)].button;
    const KeyAnswer answer = answerKey(boardKey(key), focused, key.isAutoRepeat());
    if (answer.does == KeyAnswer::Does::Pass) return false;
    // The board's keys act as they go down; their release is the board's too.
    if (event->type() == QEvent::KeyPress) {
        if (answer.does == KeyAnswer::Does::Press)
            follow(board_.pressButton(answer.button));
        else if (answer.does == KeyAnswer::Does::MoveFocus)
            button(answer.button)->setFocus(Qt::TabFocusReason);
    }
    // True keeps the event from the button: QPushButton clicks by itself when Space is released,
    // which would act a second time.
    return true;
}

void GameView::showLinkPointer(bool overLink) {
    if (overLink == overLink_) return;
    overLink_ = overLink;
    if (overLink)
        setCursor(artwork_.pointer());
    else
        unsetCursor();
}

}  // namespace pilora

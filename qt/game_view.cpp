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
#include "qt/coloured_button.h"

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

const char* buttonName(Button button) {
    switch (button) {
        case Button::Homepage:
            return "homepageButton";
        case Button::End:
            return "endButton";
        case Button::Reset:
            break;
    }
    return "resetButton";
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
                   TextSprites& sprites, QWidget* parent)
    : QWidget(parent),
      artwork_(artwork),
      measure_(measure),
      sprites_(sprites),
      board_(sound, random, bannerPasses, typesetter) {
    // The window's size, whatever it is; the board fits itself into it.
    if (parent) setGeometry(parent->rect());
    board_.setScale(BoardScale::fitting(fromQSize(size())));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);  // for the link's pointer
    // The board paints every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);

    for (std::size_t i = 0; i < kTicks.size(); ++i) {
        const Tick tick = kTicks[i].tick;
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(timerName(tick)));
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(kTicks[i].periodMs);
        connect(timer, &QTimer::timeout, this, [this, tick] { this->tick(tick); });
        timers_[i] = timer;
    }

    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) buttons_[i] = makeButton(designs[i]);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        setTabOrder(buttons_[i], buttons_[(i + 1) % buttons_.size()]);
    buttons_.front()->setFocus();
}

GameView::~GameView() { unload(); }

QPushButton* GameView::makeButton(const ButtonDesign& design) {
    const QString text = QString::fromUtf8(design.text);
    QPushButton* button = design.colours ? new ColouredButton(text, *design.colours, this)
                                         : new QPushButton(text, this);
    button->setObjectName(QLatin1String(buttonName(design.button)));
    placeButton(button, design);
    button->setCursor(artwork_.pointer());
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->installEventFilter(this);
    const Button which = design.button;
    connect(button, &QPushButton::clicked, this,
            [this, which] { follow(board_.pressButton(which)); });
    return button;
}

QPushButton* GameView::button(Button which) const {
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (designs[i].button == which) return buttons_[i];
    return nullptr;
}

void GameView::placeButton(QPushButton* button, const ButtonDesign& design) {
    button->setGeometry(toQRect(buttonBox(design.button, board_.scale())));
    QFont font = measure_.font(design.font);
    // Qt draws the button's text in a font of its own, grown with the board.
    const double factor = board_.scale().factor();
    if (factor != 1.0)
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(design.font.pixelSize() * factor))));
    button->setFont(font);
    if (auto* coloured = dynamic_cast<ColouredButton*>(button))
        coloured->setEdgeWidth(static_cast<int>(std::lround(2 * factor)));
}

void GameView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const BoardScale scale = BoardScale::fitting(fromQSize(size()));
    if (scale == board_.scale()) return;
    board_.setScale(scale);
    // Pictures and texts of the old size are never drawn again.
    sprites_.clear();
    artwork_.pictures().clear();
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) placeButton(buttons_[i], designs[i]);
    update();
}

const QTimer& GameView::timer(Tick tick) const {
    for (std::size_t i = 0; i < kTicks.size(); ++i)
        if (kTicks[i].tick == tick) return *timers_[i];
    return *timers_.front();
}

void GameView::unload() {
    board_.unload();
    for (QTimer* timer : timers_) timer->stop();
}

void GameView::follow(const Update& change) {
    if (!change.changed.empty()) {
        QRegion changed;
        for (const Rect& r : change.changed) changed += toQRect(r);
        update(changed);
    }
    for (std::size_t i = 0; i < kTicks.size(); ++i)
        keepRunning(*timers_[i], change.runs(kTicks[i].tick));
    if (change.action != Action::None) emit actionAsked(change.action);
}

void GameView::clickTile(int index) { follow(board_.clickTile(index)); }

void GameView::tick(Tick tick) { follow(board_.tick(tick)); }

void GameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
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

void GameView::leaveEvent(QEvent*) { showLinkPointer(false); }

bool GameView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
    if (at == buttons_.end()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const Button focused = buttonDesigns()[static_cast<std::size_t>(at - buttons_.begin())].button;
    const KeyAnswer answer = answerKey(boardKey(key), focused, key.isAutoRepeat());
    if (answer.does == KeyAnswer::Does::Pass) return false;
    // The board's keys act as they go down; their release is the board's too.
    if (event->type() == QEvent::KeyPress) {
        if (answer.does == KeyAnswer::Does::Press)
            follow(board_.pressButton(answer.button));
        else if (answer.does == KeyAnswer::Does::MoveFocus)
            button(answer.button)->setFocus(Qt::TabFocusReason);
    }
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

#include "qt/game_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

#include "game/geometry.h"

namespace pilora {
namespace {

QTimer* makeTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    return timer;
}

void keepRunning(QTimer& timer, bool running) {
    // Restarting a running timer would put its next tick off; leave it be.
    if (running && !timer.isActive()) timer.start();
    if (!running && timer.isActive()) timer.stop();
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

Key boardKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Return:
            return Key::Return;
        case Qt::Key_Enter:
            return Key::Enter;
        default:
            return Key::Other;
    }
}

}  // namespace

GameView::GameView(SoundService& sound, Random& random, std::int32_t& bannerPasses,
                   Artwork& artwork, QtTextMeasure& measure, Typesetter& typesetter,
                   QWidget* parent)
    : QWidget(parent),
      artwork_(artwork),
      measure_(measure),
      board_(sound, random, bannerPasses, typesetter) {
    setFixedSize(kClientWidthPixels, kClientHeightPixels);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);  // for the link's pointer
    // Everything is painted by paintEvent over an opaque background.
    setAttribute(Qt::WA_OpaquePaintEvent);

    fallTimer_ = makeTimer(this, "fallTimer", kFallInterval);
    blinkTimer_ = makeTimer(this, "blinkTimer", kBlinkInterval);
    scrollTimer_ = makeTimer(this, "scrollTimer", kScrollInterval);
    connect(fallTimer_, &QTimer::timeout, this, &GameView::fallTick);
    connect(blinkTimer_, &QTimer::timeout, this, &GameView::blinkTick);
    connect(scrollTimer_, &QTimer::timeout, this, &GameView::scrollTick);

    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) buttons_[i] = makeButton(designs[i]);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        setTabOrder(buttons_[i], buttons_[(i + 1) % buttons_.size()]);
    connect(homepageButton(), &QPushButton::clicked, this, &GameView::homepageClicked);
    connect(endButton(), &QPushButton::clicked, this, &GameView::endClicked);
    connect(resetButton(), &QPushButton::clicked, this, &GameView::resetClicked);
    buttons_.front()->setFocus();
}

GameView::~GameView() { drop(); }

QPushButton* GameView::makeButton(const ButtonDesign& design) {
    auto* button = new QPushButton(QString::fromUtf8(design.text), this);
    button->setObjectName(QLatin1String(buttonName(design.button)));
    button->setGeometry(toQRect(design.box));
    button->setFont(measure_.font(design.font));
    button->setCursor(artwork_.pointer());
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    if (design.face) {
        // A button with a face of its own keeps it in every style.
        const Rgb c = *design.face;
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(%1,%2,%3);"
                                             " border: 2px outset rgb(255,128,255); color: black; }"
                                             "QPushButton:pressed { border-style: inset; }"
                                             "QPushButton:focus { border-color: rgb(96,0,96); }")
                                  .arg(c.r)
                                  .arg(c.g)
                                  .arg(c.b));
    }
    return button;
}

QPushButton* GameView::button(Button which) const {
    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (designs[i].button == which) return buttons_[i];
    return nullptr;
}

void GameView::drop() {
    board_.drop();
    fallTimer_->stop();
    blinkTimer_->stop();
    scrollTimer_->stop();
}

int GameView::floorTwips() const { return height() * kTwipsPerPixel; }

void GameView::follow(const Update& change) {
    if (!change.changed.empty()) {
        QRegion changed;
        for (const Rect& r : change.changed) changed += toQRect(r);
        update(changed);
    }
    keepRunning(*fallTimer_, change.timers.fall);
    keepRunning(*blinkTimer_, change.timers.blink);
    keepRunning(*scrollTimer_, change.timers.scroll);
    if (change.action == Action::OpenReadme) emit readmeClicked();
}

void GameView::clickTile(int index) { follow(board_.clickTile(index)); }

void GameView::fallTick() { follow(board_.fallTick(floorTwips())); }

void GameView::blinkTick() { follow(board_.blinkTick()); }

void GameView::scrollTick() { follow(board_.scrollTick(floorTwips())); }

void GameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    const qreal dpr = devicePixelRatioF();
    const Scene& scene = board_.scene();
    // The background shows only where no picture or opaque banner lies over
    // it: in the win animation that is a thin strip of each moving box.
    QRegion bare = event->region();
    for (const SceneItem& item : scene)
        if (item.isOpaque() && toQRect(item.box).intersects(dirty)) bare -= toQRect(item.box);
    if (!bare.isEmpty()) {
        painter.setClipRegion(bare);
        // The background keeps its own size; its right part lies outside the window.
        const QPixmap& background = artwork_.pictures().background(dpr);
        const QRect covered(QPoint(0, 0), background.deviceIndependentSize().toSize());
        if (!covered.contains(bare.boundingRect()))
            painter.fillRect(dirty, toQColor(kWindowColour));
        if (!background.isNull()) painter.drawPixmap(QPoint(0, 0), background);
        painter.setClipRegion(event->region());
    }
    for (const SceneItem& item : scene)
        if (toQRect(item.paintArea).intersects(dirty)) paintItem(painter, item, dpr);
}

void GameView::paintItem(QPainter& painter, const SceneItem& item, qreal dpr) {
    const QRect box = toQRect(item.box);
    if (item.showsPicture()) {
        painter.drawPixmap(box.topLeft(),
                           artwork_.pictures().picture(item.picture, box.size(), dpr));
        return;
    }
    const std::optional<Rgb> own = labelDesign(item.item).colour;
    const QColor colour = own ? toQColor(*own) : palette().color(QPalette::ButtonText);
    const QPixmap& sprite = textSprite(item, colour, dpr);
    // The opaque banner's sprite is its whole box, background included.
    painter.drawPixmap(item.back ? box.topLeft() : toQRect(item.paintArea).topLeft(), sprite);
}

const QPixmap& GameView::textSprite(const SceneItem& item, const QColor& colour, qreal dpr) {
    // An opaque label keeps its text inside its box; a transparent one may
    // reach past it, into its paint area.
    const QRect box = toQRect(item.box);
    const QRect area = item.back ? box : toQRect(item.paintArea);
    const QColor back = item.back ? toQColor(*item.back) : QColor(Qt::transparent);
    const QPoint offset = box.topLeft() - area.topLeft();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5x%6|%7x%8|%9,%10|%11")
                            .arg(static_cast<int>(item.item))
                            .arg(QString::fromStdString(item.text))
                            .arg(colour.rgba())
                            .arg(back.rgba())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(area.width())
                            .arg(area.height())
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(dpr);
    auto found = sprites_.constFind(key);
    if (found != sprites_.constEnd()) return *found;

    QPixmap sprite((QSizeF(area.size()) * dpr).toSize());
    sprite.setDevicePixelRatio(dpr);
    sprite.fill(back);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(measure_.font(labelDesign(item.item).font));
    p.setPen(colour);
    if (item.placed) drawLines(p, *item.placed, offset);
    p.end();
    return *sprites_.insert(key, sprite);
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

void GameView::keyPressEvent(QKeyEvent* event) {
    // The buttons take Space themselves; Return and Enter, which a button that
    // is no default button passes on, come here.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    const bool ours = std::find(buttons_.begin(), buttons_.end(), focused) != buttons_.end();
    if (ours && !event->isAutoRepeat() && pressesFocusedButton(boardKey(event->key()))) {
        event->accept();
        focused->click();
        return;
    }
    QWidget::keyPressEvent(event);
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

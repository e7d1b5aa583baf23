#include "qt/game_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

#include "game/layout.h"
#include "game/rules.h"
#include "game/win_animation.h"
#include "qt/twips.h"

namespace pilora {
namespace {

constexpr int kFallInterval = 50;
constexpr int kBlinkInterval = 200;
constexpr int kScrollInterval = 30;

QTimer* makeTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    return timer;
}

void follow(QTimer& timer, bool enabled) {
    // Restarting a running timer would put its next tick off; leave it be.
    if (enabled && !timer.isActive()) timer.start();
    if (!enabled && timer.isActive()) timer.stop();
}

}  // namespace

GameView::GameView(SoundService& sound, Random& random, std::int32_t& bannerPasses,
                   Artwork& artwork, const Look& look, QWidget* parent)
    : QWidget(parent),
      sound_(sound),
      random_(random),
      bannerPasses_(bannerPasses),
      artwork_(artwork),
      state_(newGameState()),
      look_(look) {
    setFixedSize(toPixels(kClientWidth), toPixels(kClientHeight));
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

    homepageButton_ = makeButton(look_.homepageButton());
    homepageButton_->setObjectName(QStringLiteral("homepageButton"));
    // The homepage button keeps its bright face in every style.
    homepageButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgb(255,0,255); border: 2px outset rgb(255,128,255);"
        " color: black; }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { border-color: rgb(96,0,96); }"));
    resetButton_ = makeButton(look_.resetButton());
    resetButton_->setObjectName(QStringLiteral("resetButton"));
    endButton_ = makeButton(look_.endButton());
    endButton_->setObjectName(QStringLiteral("endButton"));
    setTabOrder(resetButton_, endButton_);
    setTabOrder(endButton_, homepageButton_);
    setTabOrder(homepageButton_, resetButton_);
    connect(homepageButton_, &QPushButton::clicked, this, &GameView::homepageClicked);
    connect(endButton_, &QPushButton::clicked, this, &GameView::endClicked);
    connect(resetButton_, &QPushButton::clicked, this, &GameView::resetClicked);

    sendIntroCue(sound_);
    deal(state_, random_);
    scene_ = buildScene(state_, look_);
    resetButton_->setFocus();
}

GameView::~GameView() { drop(); }

QPushButton* GameView::makeButton(const ButtonLook& look) {
    auto* button = new QPushButton(look.text, this);
    button->setGeometry(look.box);
    button->setFont(look.font);
    button->setCursor(artwork_.pointer());
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void GameView::drop() {
    dropped_ = true;
    fallTimer_->stop();
    blinkTimer_->stop();
    scrollTimer_->stop();
    pressed_.reset();
}

int GameView::floorTwips() const { return height() * kTwipsPerPixel; }

template <class Change>
void GameView::apply(Change&& change) {
    if (dropped_) return;
    change();
    Scene after = buildScene(state_, look_);
    const QRegion changed = changedRegion(scene_, after);
    scene_ = std::move(after);
    if (!changed.isEmpty()) update(changed);
    followTimers();
}

void GameView::followTimers() {
    follow(*fallTimer_, state_.timers.fall);
    follow(*blinkTimer_, state_.timers.blink);
    follow(*scrollTimer_, state_.timers.scroll);
}

void GameView::clickTile(int index) {
    apply([&] { pilora::clickTile(state_, index, random_, sound_); });
}

void GameView::fallTick() {
    apply([&] { pilora::fallTick(state_, floorTwips(), random_, sound_); });
}

void GameView::blinkTick() {
    apply([&] { pilora::blinkTick(state_); });
}

void GameView::scrollTick() {
    apply([&] { pilora::scrollTick(state_, floorTwips(), bannerPasses_); });
}

void GameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    const qreal dpr = devicePixelRatioF();
    // The background shows only where no picture or opaque banner lies over
    // it: in the win animation that is a thin strip of each moving box.
    QRegion bare = event->region();
    for (const SceneItem& item : scene_)
        if (isOpaque(item) && item.box.intersects(dirty)) bare -= item.box;
    if (!bare.isEmpty()) {
        painter.setClipRegion(bare);
        // The background keeps its own size; its right part lies outside the window.
        const QPixmap& background = artwork_.pictures().background(dpr);
        const QRect covered(QPoint(0, 0), background.deviceIndependentSize().toSize());
        if (!covered.contains(bare.boundingRect())) painter.fillRect(dirty, kWindowColour);
        if (!background.isNull()) painter.drawPixmap(QPoint(0, 0), background);
        painter.setClipRegion(event->region());
    }
    for (const SceneItem& item : scene_)
        if (item.paintArea.intersects(dirty)) paintItem(painter, item, dpr);
}

bool GameView::showsPicture(const SceneItem& item) {
    return item.item == Item::Tile || item.item == Item::Target || item.item == Item::BannerFace;
}

bool GameView::isOpaque(const SceneItem& item) { return showsPicture(item) || item.back.isValid(); }

void GameView::paintItem(QPainter& painter, const SceneItem& item, qreal dpr) {
    if (showsPicture(item)) {
        painter.drawPixmap(item.box.topLeft(),
                           artwork_.pictures().picture(item.picture, item.box.size(), dpr));
        return;
    }
    const LabelLook& l = look_.label(item.item);
    const QColor colour =
        item.item == Item::Score ? palette().color(QPalette::ButtonText) : l.colour;
    const QPixmap& sprite = textSprite(item, l, colour, dpr);
    // The opaque banner's sprite is its whole box, background included.
    painter.drawPixmap(item.back.isValid() ? item.box.topLeft() : item.paintArea.topLeft(), sprite);
}

const QPixmap& GameView::textSprite(const SceneItem& item, const LabelLook& look,
                                    const QColor& colour, qreal dpr) {
    // An opaque label keeps its text inside its box; a transparent one may
    // reach past it, into its paint area.
    const bool opaque = item.back.isValid();
    const QRect area = opaque ? item.box : item.paintArea;
    const QPoint offset = item.box.topLeft() - area.topLeft();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5x%6|%7x%8|%9,%10|%11")
                            .arg(static_cast<int>(item.item))
                            .arg(item.text)
                            .arg(colour.rgba())
                            .arg(opaque ? item.back.rgba() : 0u)
                            .arg(item.box.width())
                            .arg(item.box.height())
                            .arg(area.width())
                            .arg(area.height())
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(dpr);
    auto found = sprites_.constFind(key);
    if (found != sprites_.constEnd()) return *found;

    QPixmap sprite((QSizeF(area.size()) * dpr).toSize());
    sprite.setDevicePixelRatio(dpr);
    sprite.fill(opaque ? item.back : QColor(Qt::transparent));
    QPainter p(&sprite);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(look.font);
    p.setPen(colour);
    look_.drawText(p, look, QRect(offset, item.box.size()), item.text);
    p.end();
    return *sprites_.insert(key, sprite);
}

void GameView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = itemAt(scene_, event->position().toPoint());
}

void GameView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    const std::optional<SceneItem> pressed = std::exchange(pressed_, std::nullopt);
    // A click is a press and a release on the same thing, even if it moved between.
    const std::optional<SceneItem> released = itemAt(scene_, event->position().toPoint());
    if (released && released->item == pressed->item && released->tile == pressed->tile)
        routeClick(*released);
}

void GameView::routeClick(const SceneItem& item) {
    if (dropped_) return;
    switch (item.item) {
        case Item::Tile:
            if (state_.tiles[item.tile].clickable) clickTile(item.tile);
            break;
        case Item::ReadmeLink:
            emit readmeClicked();
            break;
        default:
            break;  // the other labels and pictures take clicks and do nothing
    }
}

void GameView::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<SceneItem> under = itemAt(scene_, event->position().toPoint());
    showLinkPointer(under && under->item == Item::ReadmeLink);
}

void GameView::leaveEvent(QEvent*) { showLinkPointer(false); }

void GameView::showLinkPointer(bool overLink) {
    if (overLink == overLink_) return;
    overLink_ = overLink;
    if (overLink)
        setCursor(artwork_.pointer());
    else
        unsetCursor();
}

}  // namespace pilora

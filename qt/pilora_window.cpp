#include "qt/pilora_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

#include "board/scene.h"
#include "game/geometry.h"
#include "qt/first_frame.h"
#include "qt/fonts.h"
#include "qt/pictures.h"

namespace pilora {
namespace {

// Room a desktop's title bar and borders take, until the window manager
// says: the first size must leave it, or the floor would lie off screen.
constexpr QMargins kLikelyFrame(8, 40, 8, 8);
// A smaller board is no longer playable.
constexpr double kSmallestScale = 0.4;

// The design's size where it fits the screen's work area with a frame around
// it, or the largest size that does.
QSize firstSize(const QScreen* screen) {
    const Size design{kClientWidthPixels, kClientHeightPixels};
    if (!screen) return toQSize(design);
    const QSize room = screen->availableGeometry().size().shrunkBy(kLikelyFrame);
    const BoardScale fitted = BoardScale::fitting({room.width(), room.height()});
    if (fitted.factor() >= 1.0) return toQSize(design);
    return toQSize(BoardScale::windowFor(std::max(fitted.factor(), kSmallestScale)));
}

// The background's size in the first window, where it is drawn from the corner.
Size firstBackground(QSize window) {
    return BoardScale::fitting(fromQSize(window))
        .toWindow(Rect{0, 0, kBackgroundSize.width, kBackgroundSize.height})
        .size();
}

}  // namespace

PiloraWindow::PiloraWindow(SoundService& sound, Random& random, Shell& shell,
                           ProgramFolder::Lookup folderLookup, QWidget* parent)
    : QWidget(parent, Qt::Window),
      sound_(sound),
      random_(random),
      shell_(shell),
      folder_(std::move(folderLookup)),
      firstSize_(firstSize(QGuiApplication::primaryScreen())),
      artwork_(devicePixelRatioF(), firstFramePictures(BoardScale::fitting(fromQSize(firstSize_))),
               firstBackground(firstSize_), fromQSize(firstSize_)) {
    setWindowTitle(QStringLiteral("pilora"));
    resize(firstSize_);
    setMinimumSize(toQSize(BoardScale::windowFor(kSmallestScale)));
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(kWindowColour));
    setPalette(p);
    setAutoFillBackground(true);
}

PiloraWindow::~PiloraWindow() {
    if (view_) unload();
}

void PiloraWindow::load() {
    if (view_) return;
    view_ = new GameView(sound_, random_, bannerPasses_, artwork_, measure_, typesetter_, sprites_,
                         buttons_, this);
    view_->setGeometry(rect());
    connect(view_, &GameView::actionAsked, this, &PiloraWindow::perform);
}

void PiloraWindow::unload() {
    if (!view_) return;
    GameView* old = view_;
    view_ = nullptr;
    sendClosingCue(sound_);
    // The old game may be unloaded from inside one of its own buttons' click,
    // so it is deleted once that click is over; until then it hears nothing.
    old->unload();
    old->disconnect(this);
    old->hide();
    old->deleteLater();
}

void PiloraWindow::showGame() {
    const bool first = !centred_;
    if (first) {
        centred_ = true;
        if (const QScreen* s = screen())
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                     s->availableGeometry())
                     .topLeft());
    }
    if (view_) {
        view_->show();
        view_->button(buttonDesigns().front().button)->setFocus();
    }
    show();
    // The desktop's icon can wait for the first frame; only a shown window knows its frame.
    if (first)
        afterFirstFrame(*this, [this] {
            setWindowIcon(artwork_.icon());
            buttons_.setPointer(artwork_.pointer());
            fitFrameToScreen();
        });
}

void PiloraWindow::fitFrameToScreen() {
    const QScreen* s = screen();
    if (!s || !windowHandle() || isMaximized() || isFullScreen()) return;
    const QRect work = s->availableGeometry();
    if (work.contains(frameGeometry())) return;
    const QMargins frame = windowHandle()->frameMargins();
    const QSize room = work.size().shrunkBy(frame);
    if (width() > room.width() || height() > room.height()) {
        const double factor = BoardScale::fitting(fromQSize(room)).factor();
        resize(toQSize(BoardScale::windowFor(std::max(factor, kSmallestScale))));
    }
    // move() places the frame's corner.
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size().grownBy(frame), work)
             .topLeft());
}

void PiloraWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_) view_->setGeometry(rect());
}

void PiloraWindow::end() {
    unload();
    hide();
    emit ended();
}

void PiloraWindow::reset() {
    unload();
    load();
    showGame();
}

void PiloraWindow::openReadme() {
    pilora::openReadme(shell_, folder_, QString::fromUtf8(kReadmeFileName));
}

void PiloraWindow::openHomepage() {
    pilora::openHomepage(shell_, QString::fromUtf8(kHomepageAddress));
}

void PiloraWindow::closeEvent(QCloseEvent* event) {
    // The close box is End.
    unload();
    event->accept();
    emit ended();
}

}  // namespace pilora

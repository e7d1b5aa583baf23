#include "qt/pilora_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QStyle>

#include "board/scene.h"
#include "game/geometry.h"
#include "qt/fonts.h"
#include "qt/pictures.h"

namespace pilora {

PiloraWindow::PiloraWindow(SoundService& sound, Random& random, Shell& shell,
                           ProgramFolder::Lookup folderLookup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      sound_(sound),
      random_(random),
      shell_(shell),
      folder_(std::move(folderLookup)),
      artwork_(devicePixelRatioF(), firstFramePictures()) {
    // The style caches its drawn buttons by palette, and every load makes new
    // buttons: a small cache keeps Resets from filling it with dead entries.
    QPixmapCache::setCacheLimit(1024);
    setWindowTitle(QStringLiteral("pilora"));
    setFixedSize(kClientWidthPixels, kClientHeightPixels);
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
                         this);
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
    if (!centred_) {
        centred_ = true;
        setWindowIcon(artwork_.icon());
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

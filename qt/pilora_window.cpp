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
    view_ = new GameView(sound_, random_, bannerPasses_, artwork_, measure_, typesetter_, this);
    connect(view_, &GameView::endClicked, this, &PiloraWindow::end);
    connect(view_, &GameView::resetClicked, this, &PiloraWindow::reset);
    connect(view_, &GameView::homepageClicked, this, &PiloraWindow::openHomepage);
    connect(view_, &GameView::readmeClicked, this, &PiloraWindow::openReadme);
}

void PiloraWindow::unload() {
    if (!view_) return;
    GameView* old = view_;
    view_ = nullptr;
    sendClosingCue(sound_);
    // The old game may be unloaded from inside one of its own buttons' click,
    // so it is deleted once that click is over; until then it hears nothing.
    old->drop();
    old->disconnect(this);
    old->hide();
    old->deleteLater();
}

void PiloraWindow::showGame() {
    if (!placed_) {
        placed_ = true;
        setWindowIcon(artwork_.icon());
        if (const QScreen* s = screen())
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                     s->availableGeometry())
                     .topLeft());
    }
    if (view_) {
        view_->show();
        view_->resetButton()->setFocus();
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
    if (!view_) return;
    view_->setReadmePath(pilora::openReadme(shell_, folder_));
}

void PiloraWindow::openHomepage() { pilora::openHomepage(shell_); }

void PiloraWindow::closeEvent(QCloseEvent* event) {
    // The close box is End.
    unload();
    event->accept();
    emit ended();
}

}  // namespace pilora

#include "qt/pilora_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/scene.h"
#include "qt/accessible_board.h"
#include "qt/coloured_button.h"
#include "qt/conversions.h"
#include "qt/first_frame.h"
#include "qt/kept_face_button.h"

namespace pilora {
namespace {

// Room a desktop's title bar and borders take, until the window manager
// says: the first size must leave it, or the floor would lie off screen.
constexpr QMargins kLikelyFrame(8, 40, 8, 8);

QSize firstSize(const QScreen* screen) {
    if (!screen) return toQSize(BoardScale::windowFor(1.0));
    const QSize room = screen->availableGeometry().size().shrunkBy(kLikelyFrame);
    return toQSize(Session::firstSize(fromQSize(room)));
}

Key keyOf(const QKeyEvent& event) {
    constexpr std::pair<int, Key> kKeys[] = {
        {Qt::Key_Space, Key::Space}, {Qt::Key_Return, Key::Return},   {Qt::Key_Enter, Key::Enter},
        {Qt::Key_Tab, Key::Tab},     {Qt::Key_Backtab, Key::BackTab}, {Qt::Key_Left, Key::Left},
        {Qt::Key_Right, Key::Right}, {Qt::Key_Up, Key::Up},           {Qt::Key_Down, Key::Down},
        {Qt::Key_Z, Key::Catch},
    };
    for (const auto& [qt, key] : kKeys) {
        if (event.key() != qt) continue;
        return key == Key::Tab && (event.modifiers() & Qt::ShiftModifier) ? Key::BackTab : key;
    }
    return Key::Other;
}

}  // namespace

PiloraWindow::PiloraWindow(SoundService& sound, Random& random, Shell& shell,
                           ProgramFolder::Lookup folderLookup, QWidget* parent)
    : QWidget(parent, Qt::Window),
      shell_(shell),
      folder_(std::move(folderLookup)),
      firstSize_(firstSize(QGuiApplication::primaryScreen())),
      artwork_(firstFramePictures(BoardScale::fitting(fromQSize(firstSize_)), devicePixelRatioF()),
               firstSize_, devicePixelRatioF()),
      cachedScale_(BoardScale::fitting(fromQSize(firstSize_))),
      cachedRatio_(devicePixelRatioF()),
      session_(*this, sound, random, measure_) {
    setWindowTitle(QStringLiteral("pilora"));
    installBoardAccessibility();
    setMinimumSize(toQSize(Session::smallestSize()));
    // The plain buttons' edges take their shade from the window's colour.
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(kWindowColour));
    setPalette(p);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the board paints every pixel
    setMouseTracking(true);                 // for the link's pointer

    const auto& designs = buttonDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const Button which = designs[i].button;
        const QString text = QString::fromUtf8(buttonText(which, session_.language()));
        QPushButton* button =
            designs[i].colours
                ? static_cast<QPushButton*>(new ColouredButton(
                      text,
                      [this, which](QPainter& painter, const QRect& box, ButtonLook look) {
                          PainterCanvas canvas(painter, artwork_.pictures(), measure_, sprites_,
                                               palette().color(QPalette::ButtonText),
                                               devicePixelRatioF(), box.size());
                          session_.paintButton(canvas, which, fromQRect(box), look);
                      },
                      this))
                : new KeptFaceButton(text, this);
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this,
                [this, which] { session_.clickButton(which); });
        buttons_[i] = button;
    }
    for (std::size_t i = 0; i < kTicks.size(); ++i) {
        const Tick tick = kTicks[i].tick;
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, tick] { runTick(tick); });
        timers_[i] = timer;
    }

    resize(firstSize_);
    fitToSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());
}

QPushButton* PiloraWindow::button(Button which) const { return buttons_[buttonIndex(which)]; }

void PiloraWindow::setLanguage(Language language) {
    session_.setLanguage(language);
    for (const ButtonDesign& design : buttonDesigns())
        button(design.button)->setText(QString::fromUtf8(buttonText(design.button, language)));
}

QTimer& PiloraWindow::timer(Tick tick) const { return *timers_[tickIndex(tick)]; }

void PiloraWindow::fitToSize() { session_.resize(fromQSize(size()), 1.0, devicePixelRatioF()); }

bool PiloraWindow::event(QEvent* event) {
    // On a screen of another density the pictures' files may change.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        fitToSize();
    return QWidget::event(event);
}

bool PiloraWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Every key of the window passes its window handle first.
            if (watched != windowHandle()) return false;
            const auto& key = static_cast<const QKeyEvent&>(*event);
            const QScopedValueRollback keying(keying_, true);
            return session_.key(keyOf(key), event->type() == QEvent::KeyPress, key.isAutoRepeat());
        }
        case QEvent::FocusIn: {
            const auto found = std::find(buttons_.begin(), buttons_.end(), watched);
            if (found != buttons_.end())
                session_.focusMoved(buttonDesigns()[found - buttons_.begin()].button);
            return false;
        }
        default:
            return false;
    }
}

void PiloraWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
    // The desktop's icon and the pointer can wait for the first frame; only a
    // shown window knows its frame.
    afterFirstFrame(*this, [this] {
        setWindowIcon(artwork_.icon());
        for (QPushButton* button : buttons_) button->setCursor(artwork_.pointer());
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
    if (width() > room.width() || height() > room.height())
        resize(toQSize(Session::firstSize(fromQSize(room))));
    // move() places the frame's corner.
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size().grownBy(frame), work)
             .topLeft());
}

void PiloraWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PainterCanvas canvas(painter, artwork_.pictures(), measure_, sprites_,
                         palette().color(QPalette::ButtonText), devicePixelRatioF(), size());
    // Only the areas the board named: the banner and its face, apart, are
    // two small areas, not the whole box around both.
    for (const QRect& area : event->region()) session_.paint(canvas, fromQRect(area));
}

void PiloraWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Qt makes a finger's press a mouse press; its pointer still says it was a finger.
    const bool finger = event->pointerType() == QPointingDevice::PointerType::Finger;
    session_.press(fromQPoint(event->position().toPoint()),
                   finger ? PointerKind::Touch : PointerKind::Mouse);
}

void PiloraWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        session_.release(fromQPoint(event->position().toPoint()));
}

void PiloraWindow::mouseMoveEvent(QMouseEvent* event) {
    session_.pointerMoved(fromQPoint(event->position().toPoint()));
}

void PiloraWindow::leaveEvent(QEvent*) { session_.pointerLeft(); }

void PiloraWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitToSize();
}

void PiloraWindow::closeEvent(QCloseEvent* event) {
    // The close box is End.
    session_.end();
    event->accept();
}

void PiloraWindow::runTick(Tick tick) {
    // A tick's change is painted before the tick returns, as Qt advises for
    // animation: left to update(), every frame of a fall or of the banner
    // would cost the event loop a second pass.
    ticking_ = true;
    session_.tick(tick);
    ticking_ = false;
    if (!tickChanges_.isEmpty()) QWidget::repaint(std::exchange(tickChanges_, QRegion()));
}

void PiloraWindow::repaint(const Rect& area) {
    if (ticking_)
        tickChanges_ += toQRect(area);
    else
        update(toQRect(area));
}

bool PiloraWindow::shift(const Rect& area, Point by) {
    // Qt moves the pixels where they are kept, inside the X server where it
    // can: the banner's copy and its trip to the server are saved at every
    // step. Only by whole pixels of the screen, and never a button's, which
    // lie over the board and would move with it.
    const QRect moved = toQRect(area) & rect();
    const qreal ratio = devicePixelRatioF();
    if (moved.isEmpty() || !isVisible() || ratio != std::floor(ratio)) return false;
    for (const QObject* child : children())
        if (const auto* widget = qobject_cast<const QWidget*>(child);
            widget && widget->isVisible() && widget->geometry().intersects(moved))
            return false;
    scroll(by.x, by.y, moved);
    // Qt paints the strip left behind with the next update; within a tick, now.
    if (ticking_) tickChanges_ += QRegion(moved) - moved.translated(by.x, by.y);
    return true;
}

void PiloraWindow::startTick(Tick tick, int periodMs) { timer(tick).start(periodMs); }

void PiloraWindow::stopTick(Tick tick) { timer(tick).stop(); }

void PiloraWindow::focusButton(Button which) {
    // Moved by a key, the focus shows as the keyboard's.
    button(which)->setFocus(keying_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void PiloraWindow::focusBoard() { setFocus(keying_ ? Qt::TabFocusReason : Qt::OtherFocusReason); }

void PiloraWindow::placeButtons(const BoardScale& scale) {
    // Pictures and texts of another size are never drawn again.
    if (!(scale == cachedScale_) || session_.pixelRatio() != cachedRatio_) {
        artwork_.pictures().clear();
        sprites_.clear();
        cachedScale_ = scale;
        cachedRatio_ = session_.pixelRatio();
    }
    // The layout's buttons: a tall window's are larger, for a finger.
    const auto& designs = buttonDesigns(scale.layout());
    for (std::size_t i = 0; i < designs.size(); ++i) {
        buttons_[i]->setGeometry(toQRect(buttonBox(designs[i].button, scale)));
        // Qt draws a plain button's text in a font of its own, grown with the board.
        QFont font = measure_.font(designs[i].font);
        if (scale.factor() != 1.0)
            font.setPixelSize(std::max(
                1, static_cast<int>(std::lround(designs[i].font.pixelSize() * scale.factor()))));
        buttons_[i]->setFont(font);
    }
}

void PiloraWindow::showLinkPointer(bool overLink) {
    if (overLink)
        setCursor(artwork_.pointer());
    else
        unsetCursor();
}

void PiloraWindow::openReadme() {
    pilora::openReadme(shell_, folder_, QString::fromUtf8(readmeFileName(session_.language())));
}

void PiloraWindow::openHomepage() {
    pilora::openHomepage(shell_, QString::fromUtf8(kHomepageAddress));
}

void PiloraWindow::quit() {
    hide();
    emit ended();
}

}  // namespace pilora

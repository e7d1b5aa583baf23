/*
 * Runs a callback once, from whichever timer ends first: one posted at the window's first expose,
 * or the one set for the latest moment. Both lead to fire(), after which the watch deletes itself.
 */
#include "qt/first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace pilora {
namespace {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> then, std::chrono::milliseconds latest)
        : QObject(&window), then_(std::move(then)) {
        // A widget without a native window yet has no handle; then only the timer below fires.
        if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { fire(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window paints and flushes while it handles its expose; what is
        // posted now runs once the frame is out.
        if (!queued_ && event->type() == QEvent::Expose &&
            static_cast<QWindow*>(watched)->isExposed()) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] { fire(); });
        }
        return false;
    }

private:
    void fire() {
        if (!then_) return;
        // Emptied before the call, so the other timer, or an event loop run inside the callback,
        // finds nothing left to run.
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        deleteLater();
        then();
    }

    std::function<void()> then_;
    bool queued_ = false;
};

}  // namespace

void afterFirstFrame(QWidget& window, std::function<void()> then,
                     std::chrono::milliseconds latest) {
    new FirstFrameWatch(window, std::move(then), latest);
}

}  // namespace pilora

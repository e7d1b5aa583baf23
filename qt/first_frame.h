// Work that should wait until the window's first frame is on screen.
#pragma once

#include <QWidget>

#include <chrono>
#include <functional>

namespace pilora {

// Calls `then` once: right after the shown window has drawn its first frame,
// or after `latest` for a window that never is (hidden, minimised, or not
// yet shown when this was called). Nothing is called if the window goes first.
void afterFirstFrame(QWidget& window, std::function<void()> then,
                     std::chrono::milliseconds latest = std::chrono::milliseconds(1000));

}  // namespace pilora

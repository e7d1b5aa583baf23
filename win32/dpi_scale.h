// The board is laid out in pixels of 96 dpi; a window on a denser screen
// draws it larger. Plain C++, so the rounding is tested without Windows.
#pragma once

#include "board/rect.h"

namespace pilora {

class DpiScale {
public:
    explicit constexpr DpiScale(int dpi = 96) : dpi_(dpi > 0 ? dpi : 96) {}

    constexpr int dpi() const { return dpi_; }
    // The sharper @2x pictures are drawn whenever the screen is denser than 96 dpi.
    constexpr bool densePictures() const { return dpi_ > 96; }

    // A length or coordinate of the layout on the screen, rounded to the nearest pixel.
    constexpr int toDevice(int layout) const { return divideRounded(layout * dpi_, 96); }
    constexpr Size toDevice(Size s) const { return {toDevice(s.width), toDevice(s.height)}; }
    // A box on the screen: its edges are rounded, so boxes that touch in the
    // layout touch on the screen too.
    constexpr Rect toDevice(const Rect& r) const {
        const int left = toDevice(r.x);
        const int top = toDevice(r.y);
        return {left, top, toDevice(r.right()) - left, toDevice(r.bottom()) - top};
    }
    // The screen pixels a box of the layout touches, even in part: what to paint again.
    constexpr Rect covering(const Rect& r) const {
        if (r.isEmpty()) return {};
        const int left = divideDown(r.x * dpi_, 96);
        const int top = divideDown(r.y * dpi_, 96);
        return {left, top, divideUp(r.right() * dpi_, 96) - left,
                divideUp(r.bottom() * dpi_, 96) - top};
    }
    // The layout's point under a screen pixel.
    constexpr Point toLayout(int x, int y) const {
        return {divideDown(x * 96, dpi_), divideDown(y * 96, dpi_)};
    }
    // The layout's box that holds a box of the screen.
    constexpr Rect toLayoutCovering(const Rect& r) const {
        if (r.isEmpty()) return {};
        const int left = divideDown(r.x * 96, dpi_);
        const int top = divideDown(r.y * 96, dpi_);
        return {left, top, divideUp(r.right() * 96, dpi_) - left,
                divideUp(r.bottom() * 96, dpi_) - top};
    }

private:
    static constexpr int divideDown(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
    static constexpr int divideUp(int a, int b) { return -divideDown(-a, b); }
    static constexpr int divideRounded(int a, int b) { return divideDown(2 * a + b, 2 * b); }

    int dpi_;
};

}  // namespace pilora

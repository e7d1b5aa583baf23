// The picture of the client area every paint is drawn in before it is
// copied to the screen in one go, so a repaint never shows half a frame.
#pragma once

#include <windows.h>

#include "board/rect.h"

namespace pilora {

class BackBuffer {
public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // The size of the window's client area; what was drawn is dropped when it changes.
    void fit(HWND window, Size client);
    // Null until fitted.
    HDC dc() const { return dc_; }
    // Clips the buffer to `area` while a paint draws there, then copies it to `target`.
    template <class Draw>
    void paint(HDC target, const Rect& area, Draw draw) {
        if (!dc_ || area.isEmpty()) return;
        HRGN clip = CreateRectRgn(area.left(), area.top(), area.right(), area.bottom());
        SelectClipRgn(dc_, clip);
        draw(dc_);
        SelectClipRgn(dc_, nullptr);
        DeleteObject(clip);
        BitBlt(target, area.x, area.y, area.width, area.height, dc_, area.x, area.y, SRCCOPY);
    }

private:
    void release();

    Size size_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace pilora

/*
 * Keeps a memory bitmap as large as the client area, replacing it when that size changes.
 */
#include "win32/back_buffer.h"

namespace pilora {

BackBuffer::~BackBuffer() { release(); }

void BackBuffer::release() {
    if (!dc_) return;
    // The bitmap must leave the context first: GDI does not delete one still selected.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
}

void BackBuffer::fit(HWND window, Size client) {
    if (client.width <= 0 || client.height <= 0 || (dc_ && client == size_)) return;
    release();
    size_ = client;
    HDC screen = GetDC(window);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, client.width, client.height);
    old_ = SelectObject(dc_, bitmap_);
    ReleaseDC(window, screen);
}

}  // namespace pilora

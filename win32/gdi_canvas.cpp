/*
 * Paints fills, pictures and labels straight onto a borrowed device context. Pictures come
 * ready-scaled from the shared store and labels take their fonts from the shared cache, so neither
 * handle is deleted here.
 */
#include "win32/gdi_canvas.h"

namespace pilora {

COLORREF toColour(Rgb c) { return RGB(c.r, c.g, c.b); }

GdiCanvas::GdiCanvas(HDC dc, HDC pictureDc, Pictures& pictures, GdiFonts& fonts)
    : dc_(dc), pictureDc_(pictureDc), pictures_(pictures), fonts_(fonts) {}

void GdiCanvas::fill(const Rect& area, Rgb colour) {
    const RECT r{area.left(), area.top(), area.right(), area.bottom()};
    SetDCBrushColor(dc_, toColour(colour));
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Parts are in the target's coordinates, so the box's corner is subtracted to find the source:
// with the box at x 100, a part at x 130 copies from column 30. False means nothing was drawn.
bool GdiCanvas::drawPicture(const PictureFile& file, const Rect& box, std::span<const Rect> parts) {
    HBITMAP picture = pictures_.picture(file, box.size());
    if (!picture) return false;
    // Let go of the picture afterwards: a window of a new size deletes it.
    HGDIOBJ before = SelectObject(pictureDc_, picture);
    for (const Rect& part : parts)
        BitBlt(dc_, part.x, part.y, part.width, part.height, pictureDc_, part.x - box.x,
               part.y - box.y, SRCCOPY);
    SelectObject(pictureDc_, before);
    return true;
}

void GdiCanvas::drawLabel(const LabelPaint& label) {
    // Restoring this state undoes the clip, colour and text modes, and deselects the cached font
    // so that the cache can delete it later.
    const int saved = SaveDC(dc_);
    IntersectClipRect(dc_, label.area.left(), label.area.top(), label.area.right(),
                      label.area.bottom());
    if (label.back) fill(label.box, *label.back);
    SelectObject(dc_, fonts_.font(*label.font, label.scale));
    // The score takes the desktop's button-text colour.
    SetTextColor(dc_, label.colour ? toColour(*label.colour) : GetSysColor(COLOR_BTNTEXT));
    if (label.placed) drawLines(dc_, *label.placed, label.box.topLeft(), label.scale);
    RestoreDC(dc_, saved);
}

}  // namespace pilora

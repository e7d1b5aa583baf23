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

void GdiCanvas::copy(HBITMAP picture, const Rect& to, Point from) {
    // Let go of the picture afterwards: a window of a new size deletes it.
    HGDIOBJ before = SelectObject(pictureDc_, picture);
    BitBlt(dc_, to.x, to.y, to.width, to.height, pictureDc_, from.x, from.y, SRCCOPY);
    SelectObject(pictureDc_, before);
}

bool GdiCanvas::drawBackground(const Rect& box, const std::vector<Rect>& parts) {
    HBITMAP background =
        pictures_.background(box.size(), drawnFromDenseFile(kBackgroundSize, box.size()));
    if (!background) return false;
    for (const Rect& part : parts) copy(background, part, {part.x - box.x, part.y - box.y});
    return true;
}

bool GdiCanvas::drawPicture(PictureRef picture, const Rect& box) {
    HBITMAP bitmap = pictures_.picture(picture, box.size(),
                                       drawnFromDenseFile(pictureFileSize(picture), box.size()));
    if (!bitmap) return false;
    copy(bitmap, box, {0, 0});
    return true;
}

void GdiCanvas::drawLabel(const LabelPaint& label) {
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

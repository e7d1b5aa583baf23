// The board's canvas on a GDI device context (the window's back buffer, or a
// button's own): pictures from the program's resources, text in the chosen
// Japanese faces.
#pragma once

#include <windows.h>

#include "board/canvas.h"
#include "win32/gdi_text.h"
#include "win32/pictures.h"

namespace pilora {

class GdiCanvas final : public Canvas {
public:
    // `pictureDc`: a memory context the pictures are selected into to be copied.
    GdiCanvas(HDC dc, HDC pictureDc, Pictures& pictures, GdiFonts& fonts);

    void fill(const Rect& area, Rgb colour) override;
    bool drawPicture(const PictureFile& file, const Rect& box,
                     std::span<const Rect> parts) override;
    void drawLabel(const LabelPaint& label) override;

private:
    HDC dc_;
    HDC pictureDc_;
    Pictures& pictures_;
    GdiFonts& fonts_;
};

COLORREF toColour(Rgb c);

}  // namespace pilora

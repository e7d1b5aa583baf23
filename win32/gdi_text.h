// The board's fonts as GDI draws them, and the text measuring the board asks
// of its front end.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <string_view>
#include <tuple>

#include "board/text.h"
#include "win32/dpi_scale.h"
#include "win32/font_choice.h"

namespace pilora {

// One face per kind of font, chosen once from what the system lists for
// Japanese; the fonts made from them are kept for the whole run.
class GdiFonts {
public:
    GdiFonts();
    ~GdiFonts();
    GdiFonts(const GdiFonts&) = delete;
    GdiFonts& operator=(const GdiFonts&) = delete;

    // The style at its size on a screen of the given density.
    HFONT font(const FontStyle& style, int dpi);
    const FontFace& face(FontKind kind) const { return faces_[static_cast<int>(kind)]; }

private:
    std::array<FontFace, 3> faces_;
    std::map<std::tuple<int, double, bool, bool, bool, int>, HFONT> fonts_;
};

// Measures in pixels of the layout, with the fonts at 96 dpi.
class GdiTextMeasure final : public TextMeasure {
public:
    explicit GdiTextMeasure(GdiFonts& fonts);
    ~GdiTextMeasure() override;
    GdiTextMeasure(const GdiTextMeasure&) = delete;
    GdiTextMeasure& operator=(const GdiTextMeasure&) = delete;

    LineMetrics measureLine(const FontStyle& font, std::string_view text) override;
    int fontHeight(const FontStyle& font) override;

private:
    GdiFonts& fonts_;
    HDC dc_;
};

// Draws placed lines with the font and colour selected in `dc`, the box's
// top left corner (in pixels of the layout) at `box`, each line on its baseline.
void drawLines(HDC dc, const PlacedText& placed, Point box, DpiScale scale);

}  // namespace pilora

// The board's fonts as GDI draws them, and the text measuring the board asks
// of its front end.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/text.h"
#include "win32/font_choice.h"

namespace pilora {

// One face per kind of font, chosen once from what the system lists for
// Japanese, among the faces that can write every text of the board; the
// fonts made from them are kept for the whole run.
class GdiFonts {
public:
    GdiFonts();
    ~GdiFonts();
    GdiFonts(const GdiFonts&) = delete;
    GdiFonts& operator=(const GdiFonts&) = delete;

    // The style at its design size times `scale`.
    HFONT font(const FontStyle& style, double scale);
    // Deletes the fonts of every scale but this one and the design's own.
    // None of them may be selected anywhere.
    void keepOnly(double scale);
    const FontFace& face(FontKind kind) const { return faces_[static_cast<int>(kind)]; }

private:
    std::array<FontFace, 3> faces_;
    // By style and scale (in ten-thousandths).
    std::map<std::tuple<int, double, bool, bool, bool, long>, HFONT> fonts_;
};

// Measures in pixels of the design, with the fonts at their design size.
class GdiTextMeasure final : public TextMeasure {
public:
    explicit GdiTextMeasure(GdiFonts& fonts);
    ~GdiTextMeasure() override;
    GdiTextMeasure(const GdiTextMeasure&) = delete;
    GdiTextMeasure& operator=(const GdiTextMeasure&) = delete;

    LineMetrics measureLine(const FontStyle& font, std::string_view text) override;
    int fontHeight(const FontStyle& font) override;
    std::vector<double> penPositions(const FontStyle& font, std::string_view text) override;

private:
    GdiFonts& fonts_;
    HDC dc_;
};

// Draws placed lines with the font and colour selected in `dc`, the box's
// top left corner at `box`, each line on its baseline, the lines' places
// grown by `scale`.
void drawLines(HDC dc, const PlacedText& placed, Point box, double scale);

}  // namespace pilora

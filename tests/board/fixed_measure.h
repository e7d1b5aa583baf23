// Text measured without a toolkit: every character of a font is the same
// width, so a test can say where lines must break.
#pragma once

#include <cmath>
#include <string_view>

#include "board/text.h"

namespace pilora::testing {

class FixedMeasure : public TextMeasure {
public:
    // `em`: how wide a character is, in ems of the font; ASCII is half that.
    explicit FixedMeasure(double em = 1.0) : em_(em) {}

    LineMetrics measureLine(const FontStyle& font, std::string_view text) override {
        ++lines;
        double advance = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80)
                advance += em_ * font.pixelSize() / 2;
            else if (byte >= 0xC0)
                advance += em_ * font.pixelSize();
        }
        // A slanted font's last glyph overhangs its advance a little.
        const double extent = advance + (font.italic ? font.pixelSize() / 8.0 : 0.0);
        return LineMetrics{advance, extent, 0.75 * font.pixelSize(), 0.25 * font.pixelSize()};
    }
    int fontHeight(const FontStyle& font) override {
        return static_cast<int>(std::lround(1.2 * font.pixelSize()));
    }

    int lines = 0;  // how many lines were measured

private:
    double em_;
};

}  // namespace pilora::testing

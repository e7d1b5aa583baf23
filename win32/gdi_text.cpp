/*
 * Picks a face for each kind of font, keeps the GDI fonts made from them, and measures and draws
 * text with them. Measuring is done at scale 1.0, while drawing multiplies the placed positions by
 * the board's scale and expects a font of that scale to be selected already. Both go through one
 * cache, keyed by style and scale, which owns the handles it gives out.
 */
#include "win32/gdi_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "log/log.h"
#include "win32_services/utf16.h"
#include "win32_services/wide.h"

namespace pilora {
namespace {

int CALLBACK listFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    auto& fonts = *reinterpret_cast<std::vector<InstalledFont>*>(list);
    const std::u16string name = fromWide(font->lfFaceName);
    // A family may be reported more than once; the first report decides its pitch. Returning 1
    // keeps the enumeration going.
    for (const InstalledFont& f : fonts)
        if (f.name == name) return 1;
    // The low two bits hold the pitch; anything not marked fixed, the default pitch included,
    // counts as proportional.
    fonts.push_back({name, (font->lfPitchAndFamily & 3) != FIXED_PITCH});
    return 1;
}

// Every family that can write Japanese, in the order the system lists them.
std::vector<InstalledFont> japaneseFamilies() {
    std::vector<InstalledFont> fonts;
    HDC dc = GetDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    EnumFontFamiliesExW(dc, &wanted, listFamily, reinterpret_cast<LPARAM>(&fonts), 0);
    ReleaseDC(nullptr, dc);
    return fonts;
}

const char* kindName(FontKind kind) {
    switch (kind) {
        case FontKind::Pop:
            return "pop";
        case FontKind::BlackGothic:
            return "black gothic";
        case FontKind::Gothic:
            break;
    }
    return "gothic";
}

// A whole number makes scales safe to compare as keys: 1.25 becomes 12500, and differences too
// small to change the rounded value share a font.
long scaleKey(double scale) { return std::lround(scale * 10000); }

}  // namespace

GdiFonts::GdiFonts() {
    const std::vector<InstalledFont> installed = japaneseFamilies();
    for (FontKind kind : {FontKind::Gothic, FontKind::Pop, FontKind::BlackGothic}) {
        const FontFace& face = faces_[static_cast<int>(kind)] = chooseFontFace(kind, installed);
        PILORA_DEBUG(LogCategory::Art, "the board's %s font is drawn with \"%s\"%s", kindName(kind),
                     utf16ToUtf8(face.name).c_str(),
                     face.designed ? ", as designed" : ", standing in for the designed face");
    }
}

GdiFonts::~GdiFonts() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

// The handle stays the cache's own: callers must not delete it, nor use it after keepOnly has
// dropped its scale. A pixel size of 17 at scale 1.25 gives 21.25, so a height of -21.
HFONT GdiFonts::font(const FontStyle& style, double scale) {
    // Negative: the em height, as the board's pixel sizes mean it.
    const int height = -static_cast<int>(std::floor(style.pixelSize() * scale + 0.5));
    // keepOnly reads the scale by its position, 5, so the order here must match.
    const auto key = std::make_tuple(static_cast<int>(style.kind), style.points, style.bold,
                                     style.italic, style.underline, scaleKey(scale));
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    const FontFace& chosen = face(style.kind);
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = fontWeight(style, chosen);
    lf.lfItalic = style.italic;
    lf.lfUnderline = style.underline;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    const std::wstring name = wide(chosen.name);
    // The zeroed structure supplies the terminator after at most LF_FACESIZE - 1 characters.
    name.copy(lf.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    // The stock font is cached like a made one, so a failed creation is not tried again; deleting
    // a stock object later does no harm.
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return fonts_.emplace(key, font).first->second;
}

void GdiFonts::keepOnly(double scale) {
    const long kept = scaleKey(scale);
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        const long of = std::get<5>(it->first);
        // Fonts of scale 1.0 stay whatever the board's scale: all measuring uses them, and the
        // last one is still selected in the measuring context.
        if (of == kept || of == scaleKey(1.0)) {
            ++it;
            continue;
        }
        DeleteObject(it->second);
        it = fonts_.erase(it);
    }
}

GdiTextMeasure::GdiTextMeasure(GdiFonts& fonts) : fonts_(fonts), dc_(CreateCompatibleDC(nullptr)) {}

GdiTextMeasure::~GdiTextMeasure() { DeleteDC(dc_); }

// An empty line has no width but still gets the font's ascent and descent. With an advance of 100
// and a right side bearing of -3, the extent becomes 103.
LineMetrics GdiTextMeasure::measureLine(const FontStyle& style, std::string_view text) {
    const std::wstring line = wide(utf8ToUtf16(text));
    SelectObject(dc_, fonts_.font(style, 1.0));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    SIZE size{};
    GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &size);
    LineMetrics out{static_cast<double>(size.cx), static_cast<double>(size.cx),
                    static_cast<double>(metrics.tmAscent), static_cast<double>(metrics.tmDescent)};
    // A slanted last glyph reaches past its advance by its negative right side bearing.
    if (!line.empty()) {
        const wchar_t last = line.back();
        ABC abc{};
        // Half of a surrogate pair is no character by itself, so its bearing is not asked for.
        if (last < 0xD800 || last >= 0xE000) {
            if (GetCharABCWidthsW(dc_, last, last, &abc)) {
                if (abc.abcC < 0) out.extent -= abc.abcC;
            } else {
                // The ABC widths exist only for TrueType faces; for others the font's general
                // overhang stands in.
                out.extent += metrics.tmOverhang;
            }
        }
    }
    return out;
}

// Gives 0 and then the pen's place after each character, or nothing if GDI fails. A character
// above 0xFFFF takes two UTF-16 units: for one between two letters, the units passed are 1, 3 and
// 4, so extents 0, 2 and 3 are read.
std::vector<double> GdiTextMeasure::penPositions(const FontStyle& style, std::string_view text) {
    const std::wstring line = wide(utf8ToUtf16(text));
    SelectObject(dc_, fonts_.font(style, 1.0));
    // One call gives the extent of every start of the line, in UTF-16 units.
    std::vector<INT> extents(line.size() + 1, 0);
    SIZE size{};
    if (!line.empty() && !GetTextExtentExPointW(dc_, line.c_str(), static_cast<int>(line.size()), 0,
                                                nullptr, extents.data(), &size))
        return {};
    std::vector<double> positions{0.0};
    std::size_t at = 0;
    for (const Character& c : characters(text)) {
        at += c.code > 0xFFFF ? 2 : 1;
        positions.push_back(extents[std::min(at, line.size()) - 1]);
    }
    return positions;
}

int GdiTextMeasure::fontHeight(const FontStyle& style) {
    SelectObject(dc_, fonts_.font(style, 1.0));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics.tmHeight;
}

// Each position is rounded from its unscaled value, so errors do not add up from line to line: x
// 10 at scale 1.25 is 12.5, drawn 13 pixels right of the box. The alignment and background mode
// stay changed on the context; the caller restores them.
void drawLines(HDC dc, const PlacedText& placed, Point box, double scale) {
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    SetBkMode(dc, TRANSPARENT);
    for (const TextLine& line : placed.lines) {
        const std::wstring text = wide(utf8ToUtf16(line.text));
        ExtTextOutW(dc, box.x + static_cast<int>(std::lround(line.x * scale)),
                    box.y + static_cast<int>(std::lround(line.baseline * scale)), 0, nullptr,
                    text.c_str(), static_cast<UINT>(text.size()), nullptr);
    }
}

}  // namespace pilora

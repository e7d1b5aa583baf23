/*
 * Picks the installed font face for a kind of text. Candidates are gathered in order of
 * preference, from the kind's own list to anything installed, and the first that can write all the
 * needed characters is taken. The `designed` mark travels with the chosen face, and fontWeight()
 * uses it to set the weight.
 */
#include "win32/font_choice.h"

#include <algorithm>
#include <array>

#include "win32_services/utf16.h"

namespace pilora {
namespace {

// Windows matches face names without regard to the case of Latin letters.
char16_t folded(char16_t c) {
    // Only A to Z change; full-width letters and kana must match exactly.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameName(const std::u16string& a, const std::u16string& b) {
    // Given both ends, the comparison also fails on different lengths, so "Meiryo" does not match
    // "Meiryo UI".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return folded(x) == folded(y); });
}

// Windows lists the faces for vertical writing under a leading @.
bool isVertical(const InstalledFont& f) { return !f.name.empty() && f.name.front() == u'@'; }

// The designed face by both its names, then the common gothics, then the
// Linux game's faces. Their Latin letters serve English as well.
template <std::size_t N>
constexpr std::array<FontFamily, 6 + N> faces(const char* local, const char* english,
                                              const std::array<FontFamily, N>& linux) {
    std::array<FontFamily, 6 + N> all = {
        {{local, true}, {english, true}, {"メイリオ"}, {"Meiryo"}, {"游ゴシック"}, {"Yu Gothic"}}};
    for (std::size_t i = 0; i < N; ++i) all[6 + i] = linux[i];
    return all;
}
constexpr std::array<FontFamily, 3> kLinuxGothics = {
    {{"IPAPGothic"}, {"IPA Pゴシック"}, {"M PLUS 1"}}};
constexpr auto kGothic = faces("ＭＳ Ｐゴシック", "MS PGothic", kLinuxGothics);
constexpr auto kPop =
    faces("HG創英角ﾎﾟｯﾌﾟ体", "HGSoeiKakupoptai",
          std::array<FontFamily, 3>{{{"M PLUS 1"}, {"IPAPGothic"}, {"IPA Pゴシック"}}});
constexpr auto kBlackGothic = faces("HG創英角ｺﾞｼｯｸUB", "HGSoeiKakugothicUB", kLinuxGothics);

}  // namespace

std::span<const FontFamily> windowsFaces(FontKind kind) {
    switch (kind) {
        case FontKind::Pop:
            return kPop;
        case FontKind::BlackGothic:
            return kBlackGothic;
        case FontKind::Gothic:
            break;
    }
    // Outside the switch, so a value without a case also gets a list.
    return kGothic;
}

std::u16string charactersOf(std::string_view text) {
    std::u16string all = utf8ToUtf16(text);
    // Line breaks and other control characters are not drawn, so no face should fail for lacking
    // them. "BANANA" with a newline ends as "ABN".
    std::erase_if(all, [](char16_t c) { return c < u' ' || c == 0x7F; });
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

FontFace chooseFontFace(FontKind kind, const std::vector<InstalledFont>& installed,
                        const std::u16string& characters, const WritesAll& writes) {
    const auto families = windowsFaces(kind);
    // Every listed face in the order of preference, each once.
    std::vector<FontFace> candidates;
    const auto add = [&](const InstalledFont& f, bool designed) {
        if (isVertical(f)) return;
        // The first entry wins, so a face added as designed keeps that mark when a later pass
        // meets it again.
        for (const FontFace& c : candidates)
            if (c.name == f.name) return;
        candidates.push_back({f.name, designed});
    };
    for (const FontFamily& family : families) {
        const std::u16string name = utf8ToUtf16(family.name);
        for (const InstalledFont& f : installed)
            if (sameName(f.name, name)) add(f, family.designed);
    }
    for (const InstalledFont& f : installed)
        if (f.proportional) add(f, false);
    for (const InstalledFont& f : installed) add(f, false);

    for (const FontFace& c : candidates)
        if (writes(c.name, characters)) return c;
    // No face writes everything, so the most preferred one is used.
    if (!candidates.empty()) return candidates.front();
    // Nothing usable is installed: the designed name is returned anyway.
    for (const FontFamily& family : families)
        if (family.designed) return {utf8ToUtf16(family.name), true};
    return {utf8ToUtf16(families.front().name), false};
}

int fontWeight(const FontStyle& style, const FontFace& face) {
    // A substitute for the black face is asked for at 900 even when the style is not bold.
    if (style.kind == FontKind::BlackGothic && !face.designed) return 900;
    return style.bold ? 700 : 400;
}

}  // namespace pilora

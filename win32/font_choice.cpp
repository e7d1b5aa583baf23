#include "win32/font_choice.h"

#include <initializer_list>

namespace pilora {
namespace {

struct Names {
    const char16_t* local;
    const char16_t* english;  // what an English Windows lists it by
};

Names designedFace(FontKind kind) {
    switch (kind) {
        case FontKind::Pop:
            return {u"HG創英角ﾎﾟｯﾌﾟ体", u"HGSoeiKakupoptai"};
        case FontKind::BlackGothic:
            return {u"HG創英角ｺﾞｼｯｸUB", u"HGSoeiKakugothicUB"};
        case FontKind::Gothic:
            break;
    }
    return {u"ＭＳ Ｐゴシック", u"MS PGothic"};
}

// Windows matches face names without regard to the case of Latin letters.
bool sameName(const std::u16string& a, const char16_t* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        char16_t x = a[i];
        char16_t y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
        if (x != y) return false;
    }
    return i == a.size() && b[i] == 0;
}

const InstalledFont* findListed(const std::vector<InstalledFont>& installed, const Names& names) {
    for (const InstalledFont& f : installed)
        if (sameName(f.name, names.local) || sameName(f.name, names.english)) return &f;
    return nullptr;
}

bool isVertical(const InstalledFont& f) { return !f.name.empty() && f.name.front() == u'@'; }

}  // namespace

FontFace chooseFontFace(FontKind kind, const std::vector<InstalledFont>& installed) {
    const Names own = designedFace(kind);
    if (const InstalledFont* f = findListed(installed, own)) return {f->name, true};
    for (const Names& common : {Names{u"メイリオ", u"Meiryo"}, Names{u"游ゴシック", u"Yu Gothic"}})
        if (const InstalledFont* f = findListed(installed, common)) return {f->name, false};
    for (const InstalledFont& f : installed)
        if (f.proportional && !isVertical(f)) return {f.name, false};
    for (const InstalledFont& f : installed)
        if (!isVertical(f)) return {f.name, false};
    return {own.local, true};
}

int fontWeight(const FontStyle& style, const FontFace& face) {
    if (style.kind == FontKind::BlackGothic && !face.designed) return 900;
    return style.bold ? 700 : 400;
}

}  // namespace pilora

// Prints the characters of every text the game draws in every language, one line for each face
// the browser is given: the face's family as the board names it for the
// browser (the first of web::webFaces), a tab, then the characters of every
// kind of font drawn in that face, in code order, UTF-8.
// The texts are read from the board and the rules themselves: the labels'
// fixed texts, the prompts, the laments, every score, the buttons, and the
// words the browser's page says; a text added to the code is cut into the
// fonts at the next build.
// Then a line "@first-frame", a tab and a family for each face a new game's
// first frame measures or draws text in, in any language and layout: the
// page waits for those before its first frame, and fetches the others after.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/design.h"
#include "board/messages.h"
#include "board/scale.h"
#include "board/text.h"
#include "game/random.h"
#include "web/web_fonts.h"

namespace {

using pilora::FontKind;
using pilora::Item;

// The face the browser draws a kind of font in.
std::string familyOf(FontKind kind) { return std::string(pilora::web::webFaces(kind).front()); }

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Notes each face the board asks to measure text in; any size will do.
class FacesMeasured : public pilora::TextMeasure {
public:
    std::set<std::string> families;

    pilora::LineMetrics measureLine(const pilora::FontStyle& font, std::string_view text) override {
        families.insert(familyOf(font.kind));
        const double width = 10.0 * static_cast<double>(text.size());
        return {.advance = width, .extent = width, .ascent = 8, .descent = 2};
    }
    int fontHeight(const pilora::FontStyle& font) override {
        families.insert(familyOf(font.kind));
        return 10;
    }
};

class FirstDraw : public pilora::Random {
public:
    double next() override { return 0.5; }
};

// The faces a new game's first frame sets its texts in: the board's own
// scene of a new game, in every language and both layouts, and the buttons.
std::set<std::string> firstFrameFaces() {
    FacesMeasured measure;
    for (pilora::Language language : pilora::kLanguages) {
        for (pilora::Size window : {pilora::Size{1600, 900}, pilora::Size{900, 1600}}) {
            pilora::Typesetter typesetter(measure, language);
            FirstDraw random;
            std::int32_t bannerPasses = 0;
            pilora::Board board(random, bannerPasses, typesetter);
            board.setScale(pilora::BoardScale::fitting(window));
        }
    }
    for (const pilora::ButtonDesign& button : pilora::buttonDesigns())
        measure.families.insert(familyOf(button.font.kind));
    return measure.families;
}

}  // namespace

int main() {
    std::map<std::string, std::set<char32_t>> glyphs;
    auto add = [&glyphs](FontKind kind, const std::string& text) {
        for (const pilora::Character& c : pilora::characters(text))
            glyphs[familyOf(kind)].insert(c.code);
    };
    constexpr Item kLabels[] = {Item::Instruction, Item::Prompt,   Item::ScoreTitle, Item::Lament,
                                Item::Banner,      Item::ApexHint, Item::ReadmeLink, Item::Score};
    for (pilora::Language language : pilora::kLanguages) {
        for (Item label : kLabels)
            for (const std::string& text : pilora::textsOf(label, language))
                add(pilora::labelDesign(label).font.kind, text);
        for (const pilora::ButtonDesign& button : pilora::buttonDesigns())
            add(button.font.kind, pilora::buttonText(button.button, language));
        // The page's own words stand in the buttons' gothic; its description
        // is the browser's to show, in no font of the game's.
        const pilora::PageWords& page = pilora::pageWords(language);
        add(FontKind::Gothic, page.ended);
        add(FontKind::Gothic, page.playAgain);
    }

    // Every text the board itself lists must be in the cut, whatever the
    // tables above miss: a face without one of them would draw a gap.
    std::set<char32_t> cut;
    for (const auto& [family, codes] : glyphs) cut.insert(codes.begin(), codes.end());
    for (const pilora::Character& c : pilora::characters(pilora::gameText())) {
        if (!cut.count(c.code)) {
            std::fprintf(stderr, "game_glyphs: U+%04X of the board's texts is drawn in no face\n",
                         static_cast<unsigned>(c.code));
            return 1;
        }
    }

    for (const auto& [family, codes] : glyphs) {
        std::string line = family;
        line += '\t';
        for (char32_t c : codes) encode(c, line);
        std::puts(line.c_str());
    }
    for (const std::string& family : firstFrameFaces()) std::printf("@first-frame\t%s\n", family.c_str());
    return 0;
}

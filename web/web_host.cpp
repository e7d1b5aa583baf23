#include "web/web_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/scale.h"
#include "web/page_calls.h"
#include "web/page_texts.h"
#include "web/web_fonts.h"

namespace pilora::web {

std::string cssFont(const FontStyle& font, double pixels) {
    std::string css = font.italic ? "italic " : "";
    // The heavy gothic is the plain one at its heaviest, as on the desktop.
    css += font.kind == FontKind::BlackGothic ? "900 " : font.bold ? "bold " : "normal ";
    char size[32];
    std::snprintf(size, sizeof size, "%.2fpx ", pixels);
    css += size;
    bool first = true;
    for (const std::string_view name : webFaces(font.kind)) {
        if (!first) css += ", ";
        first = false;
        // Generic families stand bare; the others are quoted.
        if (name == "sans-serif" || name == "serif" || name == "monospace")
            css += name;
        else
            css += "\"" + std::string(name) + "\"";
    }
    return css;
}

void PageCanvas::fill(const Rect& area, Rgb colour) {
    page_fill(area.x, area.y, area.width, area.height, colour.r, colour.g, colour.b);
}

bool PageCanvas::drawPicture(const PictureFile& file, const Rect& box,
                             std::span<const Rect> parts) {
    if (file.name.empty()) return false;
    std::vector<int> flat;
    flat.reserve(parts.size() * 4);
    for (const Rect& p : parts) flat.insert(flat.end(), {p.x, p.y, p.width, p.height});
    const std::string name(file.name);
    return page_picture(name.c_str(), box.x, box.y, box.width, box.height, flat.data(),
                        static_cast<int>(parts.size()));
}

void PageCanvas::drawLabel(const LabelPaint& label) {
    if (!label.placed || !label.font) return;
    std::vector<double> places;
    std::string texts;
    for (const TextLine& line : label.placed->lines) {
        places.push_back(line.x);
        places.push_back(line.baseline);
        texts += line.text;
        texts += '\0';
    }
    const std::string font = cssFont(*label.font, label.font->pixelSize());
    const Rgb colour = label.colour.value_or(Rgb{-1, -1, -1});
    const Rgb back = label.back.value_or(Rgb{-1, -1, -1});
    page_label(font.c_str(), label.font->underline, label.scale, colour.r, colour.g, colour.b,
               back.r, back.g, back.b, label.box.x, label.box.y, label.box.width, label.box.height,
               label.area.x, label.area.y, label.area.width, label.area.height, places.data(),
               texts.data(), static_cast<int>(label.placed->lines.size()));
}

LineMetrics PageMeasure::measureLine(const FontStyle& font, std::string_view text) {
    const std::string css = cssFont(font, font.pixelSize());
    const std::string line(text);
    double out[4] = {0, 0, 0, 0};
    page_measure(css.c_str(), line.c_str(), out);
    return LineMetrics{out[0], out[1], out[2], out[3]};
}

std::vector<double> PageMeasure::penPositions(const FontStyle& font, std::string_view text) {
    const std::string css = cssFont(font, font.pixelSize());
    const std::string line(text);
    const int count = static_cast<int>(characters(text).size());
    std::vector<double> pens(static_cast<std::size_t>(count) + 1, 0.0);
    page_pen_positions(css.c_str(), line.c_str(), pens.data(), count);
    return pens;
}

int PageMeasure::fontHeight(const FontStyle& font) {
    // The font's own ascent and descent, whatever the text.
    const LineMetrics m = measureLine(font, "");
    return static_cast<int>(std::ceil(m.ascent + m.descent));
}

void PageHost::repaint(const Rect& area) {
    if (!area.isEmpty()) page_repaint(area.x, area.y, area.width, area.height);
}

void PageHost::startTick(Tick tick, int periodMs) { page_start_tick(tickNumber(tick), periodMs); }

void PageHost::stopTick(Tick tick) { page_stop_tick(tickNumber(tick)); }

void PageHost::focusButton(Button button) { page_focus_button(indexOf(button)); }

void PageHost::focusBoard() { page_focus_board(); }

void PageHost::placeButtons(const BoardScale& scale) {
    for (const ButtonDesign& design : buttonDesigns()) {
        const Rect box = buttonBox(design.button, scale);
        const std::string font = cssFont(design.font, design.font.pixelSize() * scale.factor());
        page_place_button(indexOf(design.button), box.x, box.y, box.width, box.height,
                          font.c_str());
    }
}

void PageHost::showLinkPointer(bool overLink) { page_link_pointer(overLink); }

const char* readmePage(Language language) {
    return language == Language::English ? "readme-en.html" : "readme.html";
}

Language pageLanguage() {
    std::string lines(1024, '\0');
    page_languages(lines.data(), static_cast<int>(lines.size()));
    lines.resize(lines.find('\0'));
    // The address's choice first, then the browser's languages.
    std::vector<std::string> tags;
    std::size_t from = 0;
    while (from <= lines.size()) {
        const std::size_t end = std::min(lines.find('\n', from), lines.size());
        tags.push_back(lines.substr(from, end - from));
        from = end + 1;
    }
    const std::string choice = tags.front();
    tags.erase(tags.begin());
    return playersLanguage(choice, tags);
}

// The read-me as the page the site serves it as, in UTF-8.
void PageHost::openReadme() { page_open(readmePage(language)); }

void PageHost::openHomepage() { page_open(kHomepageAddress); }

// A page cannot close its own tab: it says the game has ended, with a way back.
void PageHost::quit() {
    const PageTexts& texts = pageTexts(language);
    page_ended(texts.ended, texts.playAgain);
}

bool ConsoleLog::enabled(LogCategory, LogLevel level) const { return level == LogLevel::Warning; }

void ConsoleLog::write(LogCategory category, LogLevel level, std::string_view text) {
    page_log(level == LogLevel::Warning, logLine(category, text).c_str());
}

double PageRandom::next() {
    const double scripted = page_random();
    if (scripted >= 0.0 && scripted < 1.0) return scripted;
    return clock_.next();
}

Button buttonAt(int index) {
    const auto& designs = buttonDesigns();
    if (index < 0 || index >= static_cast<int>(designs.size())) return designs.front().button;
    return designs[static_cast<std::size_t>(index)].button;
}

int indexOf(Button button) { return static_cast<int>(buttonIndex(button)); }

int tickNumber(Tick tick) { return static_cast<int>(tickIndex(tick)); }

}  // namespace pilora::web

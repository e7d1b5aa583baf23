/*
 * Turns what the session asks for into page calls, and the page's answers back into the game's
 * types. Measuring, labels and buttons take their fonts from one CSS function, so text is laid out
 * by the metrics of the font it is drawn in. Text built here lives only as long as the call that
 * passes it. Buttons and ticks cross as names from two tables, which also translate the names
 * coming back. The host needs its session set before it can describe the board to a screen reader.
 */
#include "web/web_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "board/board.h"
#include "board/messages.h"
#include "board/scale.h"
#include "web/page_calls.h"
#include "web/web_fonts.h"

namespace pilora::web {

std::string cssFont(const FontStyle& font, double pixels) {
    // CSS wants style and weight before the size, and the families last. An italic, bold Pop font
    // at 24 pixels becomes: italic bold 24.00px "Reggae One", sans-serif.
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
    // A picture without a name counts as not drawn, and the page is not asked.
    if (file.name.empty()) return false;
    // The parts cross as one run of numbers, four to a part: two parts make eight numbers with a
    // count of 2.
    std::vector<int> flat;
    flat.reserve(parts.size() * 4);
    for (const Rect& p : parts) flat.insert(flat.end(), {p.x, p.y, p.width, p.height});
    const std::string name(file.name);
    return page_picture(name.c_str(), box.x, box.y, box.width, box.height, flat.data(),
                        static_cast<int>(parts.size()));
}

void PageCanvas::drawLabel(const LabelPaint& label) {
    if (!label.placed || !label.font) return;
    // Two lines "A" and "BC" become four numbers in places and the bytes A, 0, B, C, 0 in texts.
    std::vector<double> places;
    std::string texts;
    for (const TextLine& line : label.placed->lines) {
        places.push_back(line.x);
        places.push_back(line.baseline);
        texts += line.text;
        texts += '\0';
    }
    const std::string font = cssFont(*label.font, label.font->pixelSize());
    // -1 stands for a colour not given: the page then takes its button text colour, or leaves the
    // box unfilled.
    const Rgb colour = label.colour.value_or(Rgb{-1, -1, -1});
    const Rgb back = label.back.value_or(Rgb{-1, -1, -1});
    // The struct only points into font, texts and places, so they must stay unchanged until the
    // call returns. The font keeps its design size, because the page enlarges the text by scale.
    const PageLabel call{
        .scale = label.scale,
        .font = font.c_str(),
        .texts = texts.data(),
        .lines = places.data(),
        .count = static_cast<int>(label.placed->lines.size()),
        .underline = label.font->underline ? 1 : 0,
        .colour = {colour.r, colour.g, colour.b},
        .back = {back.r, back.g, back.b},
        .box = {label.box.x, label.box.y, label.box.width, label.box.height},
        .area = {label.area.x, label.area.y, label.area.width, label.area.height},
    };
    page_label(&call);
}

LineMetrics PageMeasure::measureLine(const FontStyle& font, std::string_view text) {
    const std::string css = cssFont(font, font.pixelSize());
    const std::string line(text);
    // In the order the page writes them: advance, extent, ascent, descent.
    double out[4] = {0, 0, 0, 0};
    page_measure(css.c_str(), line.c_str(), out);
    return LineMetrics{out[0], out[1], out[2], out[3]};
}

std::vector<double> PageMeasure::penPositions(const FontStyle& font, std::string_view text) {
    const std::string css = cssFont(font, font.pixelSize());
    const std::string line(text);
    const int count = static_cast<int>(characters(text).size());
    // The page writes count + 1 numbers, the last for the pen after the final character, so a
    // buffer of only count would be overrun.
    std::vector<double> pens(static_cast<std::size_t>(count) + 1, 0.0);
    page_pen_positions(css.c_str(), line.c_str(), pens.data(), count);
    return pens;
}

int PageMeasure::fontHeight(const FontStyle& font) {
    // The font's own ascent and descent, whatever the text.
    const LineMetrics m = measureLine(font, "");
    // Rounded up, so the height is never less than the font needs: 15.2 + 3.9 = 19.1 gives 20.
    return static_cast<int>(std::ceil(m.ascent + m.descent));
}

void PageHost::repaint(const Rect& area) {
    if (!area.isEmpty()) page_repaint(area.x, area.y, area.width, area.height);
}

void PageHost::startTick(Tick tick, int periodMs) { page_start_tick(tickName(tick), periodMs); }

void PageHost::stopTick(Tick tick) { page_stop_tick(tickName(tick)); }

void PageHost::focusButton(Button button) { page_focus_button(buttonName(button)); }

void PageHost::focusBoard() { page_focus_board(); }

void PageHost::placeButtons(const BoardScale& scale) {
    // The layout's buttons: a tall window's are larger, for a finger.
    for (const ButtonDesign& design : buttonDesigns(scale.layout())) {
        const Rect box = buttonBox(design.button, scale);
        // A button crosses without a scale, unlike a label, so the factor goes into the font's
        // size: 20 pixels at 1.5 give 30.00px.
        const std::string font = cssFont(design.font, design.font.pixelSize() * scale.factor());
        page_place_button(buttonName(design.button), box.x, box.y, box.width, box.height,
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
    // The loop's bound includes the size itself, so even an empty text yields one tag, which
    // front() below relies on. A text starting with a newline has an empty choice: "\nja\nen"
    // splits into "", "ja" and "en".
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
    const PageWords& words = pageWords(language);
    page_ended(words.ended, words.playAgain);
}

void PageHost::announce(const std::string& text, Urgency urgency) {
    page_announce(text.c_str(), urgency == Urgency::Assertive);
}

// The change passed in is not looked at: the whole description is built anew from the session.
// Before describe() is called, nothing is sent.
void PageHost::accessibleChanged(const AccessibleChange&) {
    // The page keeps its elements and changes only what differs.
    if (session_) page_accessible(accessibleJson(session_->accessible(), session_->language()).c_str());
}

namespace {

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendBox(std::string& out, const Rect& r) {
    out += "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
           "," + std::to_string(r.height) + "]";
}

}  // namespace

std::string accessibleJson(const AccessibleBoard& board, Language language) {
    std::string json = "{\"lang\":";
    appendQuoted(json, language == Language::English ? "en" : "ja");
    json += ",\"name\":";
    appendQuoted(json, board.name);
    json += ",\"summary\":";
    appendQuoted(json, board.summary());
    json += ",\"box\":";
    appendBox(json, board.box);
    json += ",\"focused\":";
    // The tile's own number, not its place in the list below; -1 when no tile is focused.
    json += board.focused() ? std::to_string(board.focused()->tile) : "-1";
    json += ",\"tiles\":[";
    for (std::size_t i = 0; i < board.tiles.size(); ++i) {
        const AccessibleTile& tile = board.tiles[i];
        if (i) json += ",";
        json += "{\"tile\":" + std::to_string(tile.tile) + ",\"name\":";
        appendQuoted(json, tile.name);
        json += ",\"box\":";
        appendBox(json, tile.box);
        json += "}";
    }
    return json += "]}";
}

bool ConsoleLog::enabled(LogCategory, LogLevel level) const { return level == LogLevel::Warning; }

void ConsoleLog::write(LogCategory category, LogLevel level, std::string_view text) {
    page_log(level == LogLevel::Warning, logLine(category, text).c_str());
}

double PageRandom::next() {
    const double scripted = page_random();
    // Only a number from 0 up to, but not including, 1 is taken from the page: 0.25 is returned,
    // while -1, 1.0 or NaN leaves the choice to clock_.
    if (scripted >= 0.0 && scripted < 1.0) return scripted;
    return clock_.next();
}

namespace {

template <typename T>
struct Named {
    T value;
    const char* name;
};

// These tables are searched both ways, so a name must be unique within its table as well as the
// one the page uses.
constexpr Named<Button> kButtonNames[] = {
    {Button::Reset, "reset"}, {Button::End, "end"}, {Button::Homepage, "homepage"}};
constexpr Named<Tick> kTickNames[] = {{Tick::Fall, "fall"}, {Tick::Blink, "blink"}, {Tick::Scroll, "scroll"}};

// Every button and every tick the board has, named.
constexpr bool allNamed() {
    for (const TickDesign& design : kTicks) {
        bool found = false;
        for (const auto& named : kTickNames) found = found || named.value == design.tick;
        if (!found) return false;
    }
    // Only the type of buttonDesigns() is used, for its length; the function is not called. If the
    // lengths differ, the build stops.
    return std::size(kButtonNames) == std::tuple_size_v<std::remove_cvref_t<decltype(buttonDesigns())>>;
}
static_assert(allNamed(), "a button or a tick the page has no name for");

template <typename T, std::size_t N>
const char* nameOf(const Named<T> (&table)[N], T value) {
    for (const auto& named : table)
        if (named.value == value) return named.name;
    return "";
}

template <typename T, std::size_t N>
std::optional<T> named(const Named<T> (&table)[N], std::string_view name) {
    for (const auto& entry : table)
        if (name == entry.name) return entry.value;
    // An unknown name gives no value rather than a default, so the caller has to deal with it.
    return std::nullopt;
}

}  // namespace

const char* buttonName(Button button) { return nameOf(kButtonNames, button); }
std::optional<Button> buttonNamed(std::string_view name) { return named(kButtonNames, name); }
const char* tickName(Tick tick) { return nameOf(kTickNames, tick); }
std::optional<Tick> tickNamed(std::string_view name) { return named(kTickNames, name); }

std::optional<Key> keyFromPage(std::string_view key, int location, bool shift, bool modified) {
    // Tested before the keys, so that Ctrl+Z stays with the browser and does not become Catch.
    if (modified) return std::nullopt;
    // KeyboardEvent.DOM_KEY_LOCATION_NUMPAD: the keypad's Enter.
    constexpr int kNumpad = 3;
    if (key == " " || key == "Spacebar") return Key::Space;
    if (key == "Enter") return location == kNumpad ? Key::Enter : Key::Return;
    if (key == "Tab") return shift ? Key::BackTab : Key::Tab;
    if (key == "ArrowLeft") return Key::Left;
    if (key == "ArrowRight") return Key::Right;
    if (key == "ArrowUp") return Key::Up;
    if (key == "ArrowDown") return Key::Down;
    // Shift or Caps Lock turns the letter into a capital, and it must still catch.
    if (key == "z" || key == "Z") return Key::Catch;
    return std::nullopt;
}

PointerKind pointerKindNamed(std::string_view name) {
    return name == "touch" ? PointerKind::Touch : PointerKind::Mouse;
}

}  // namespace pilora::web

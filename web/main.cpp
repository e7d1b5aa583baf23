// The browser's program: one session in the page's canvas. The page calls in
// here for everything that happens to it (its size, a paint, the pointer,
// a key, a button, a tick), and the session answers through the page's
// calls (web_host.h). main() only fetches the first frame's pictures; the
// game starts when the page has its fonts, so no text is laid out in a
// stand-in's measures.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "board/board.h"
#include "board/messages.h"
#include "board/scene.h"
#include "board/session.h"
#include "game/layout.h"
#include "web/page_calls.h"
#include "web/web_host.h"
#include "web/web_sound.h"

namespace {

using namespace pilora;

struct Program {
    web::ConsoleLog log;
    web::PageHost host;
    web::PageSound sound;
    web::PageRandom random;
    web::PageMeasure measure;
    web::PageCanvas canvas;
    Session session{host, sound, random, measure};

    Program() { host.describe(session); }
};

std::unique_ptr<Program> program;

void fit() {
    const double ratio = page_pixel_ratio();
    // The canvas is the screen's pixels: the board is drawn on them one to one.
    program->session.resize({page_width(), page_height()}, ratio > 0 ? ratio : 1.0, 1.0);
}

void appendRect(std::string& out, const Rect& r) {
    out += "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
           "," + std::to_string(r.height) + "]";
}

// An item's name for the page's checks.
const char* itemName(Item item) {
    switch (item) {
        case Item::Instruction:
            return "instruction";
        case Item::Prompt:
            return "prompt";
        case Item::ScoreTitle:
            return "scoreTitle";
        case Item::Lament:
            return "lament";
        case Item::Banner:
            return "banner";
        case Item::ApexHint:
            return "apexHint";
        case Item::ReadmeLink:
            return "readmeLink";
        case Item::Score:
            return "score";
        case Item::Target:
            return "target";
        default:
            break;
    }
    return "other";
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A name the page hands in (a button's, a tick's, a key's, a pointer's), in
// UTF-8; the longest is a key's name, a word or two.
char pageText[64];

// The page's calls into the program, Module.game, each turning the page's
// names and events into the calls below: the only place the page's side of
// them is written.
EM_JS(void, page_receive_game_calls, (), {
    const text = (value) => {
        const at = Module._pilora_page_text();
        stringToUTF8(String(value), at, 64);
        return at;
    };
    Module.game = {
        start() { Module._pilora_start(); },
        load() { Module._pilora_load(); },
        resized() { Module._pilora_resized(); },
        paint(x, y, w, h) { Module._pilora_paint(x, y, w, h); },
        paintButton(button, w, h, focused, pressed) {
            return Module._pilora_paint_button(text(button), w, h, focused, pressed) !== 0;
        },
        // pointer: the event's pointerType ("mouse", "touch", "pen").
        press(x, y, pointer) { Module._pilora_press(x, y, text(pointer)); },
        release(x, y, pointer) { Module._pilora_release(x, y, text(pointer)); },
        cancelPress() { Module._pilora_cancel_press(); },
        pointerMoved(x, y) { Module._pilora_pointer_moved(x, y); },
        pointerLeft() { Module._pilora_pointer_left(); },
        // A KeyboardEvent, down or up; true when the game took it.
        key(event, down) {
            const modified = event.altKey || event.ctrlKey || event.metaKey;
            return Module._pilora_key(text(event.key), event.location | 0, !!event.shiftKey, !!modified, down,
                                      down && !!event.repeat) !== 0;
        },
        button(button) { Module._pilora_button(text(button)); },
        buttonFocused(button) { Module._pilora_button_focused(text(button)); },
        tick(tick) { Module._pilora_tick(text(tick)); },
        soundMayStart() { Module._pilora_sound_may_start(); },
        playAgain() { Module._pilora_play_again(); },
        state() { return JSON.parse(UTF8ToString(Module._pilora_state())); },
    };
});

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* pilora_page_text() { return pageText; }

// The page has its fonts (or has given up on them): the window is made and
// fitted, and the game loads in a task of its own (pilora_load), so neither
// holds the page long.
EMSCRIPTEN_KEEPALIVE void pilora_start() {
    if (program) return;
    program = std::make_unique<Program>();
    installLogSink(&program->log);
    const Language language = web::pageLanguage();
    program->host.language = language;
    program->session.setLanguage(language);
    page_language(std::string(languageCode(language)).c_str(), pageWords(language).description);
    for (const ButtonDesign& design : buttonDesigns())
        page_make_button(web::buttonName(design.button), buttonText(design.button, language),
                         design.colours.has_value());
    fit();
}

EMSCRIPTEN_KEEPALIVE void pilora_load() {
    if (program) program->session.load();
}

EMSCRIPTEN_KEEPALIVE void pilora_resized() {
    if (program) fit();
}

EMSCRIPTEN_KEEPALIVE void pilora_paint(int x, int y, int w, int h) {
    if (!program) return;
    const Rect dirty{x, y, w, h};
    page_clip(x, y, w, h);
    program->session.paint(program->canvas, dirty);
    page_unclip();
}

// The coloured button's face, on the button's own canvas of w x h.
EMSCRIPTEN_KEEPALIVE bool pilora_paint_button(const char* button, int w, int h, bool focused,
                                               bool pressed) {
    const auto which = web::buttonNamed(button);
    if (!program || !which) return false;
    return program->session.paintButton(program->canvas, *which, Rect{0, 0, w, h},
                                        ButtonLook{.focused = focused, .pressed = pressed});
}

// A press answers at once whatever pressed; a finger covers more than a
// pixel, so the board lets it take a tile it lands beside.
EMSCRIPTEN_KEEPALIVE void pilora_press(int x, int y, const char* pointer) {
    if (program) program->session.press({x, y}, web::pointerKindNamed(pointer));
}

EMSCRIPTEN_KEEPALIVE void pilora_release(int x, int y, const char* /*pointer*/) {
    if (program) program->session.release({x, y});
}

EMSCRIPTEN_KEEPALIVE void pilora_cancel_press() {
    if (program) program->session.cancelPress();
}

EMSCRIPTEN_KEEPALIVE void pilora_pointer_moved(int x, int y) {
    if (program) program->session.pointerMoved({x, y});
}

EMSCRIPTEN_KEEPALIVE void pilora_pointer_left() {
    if (program) program->session.pointerLeft();
}

EMSCRIPTEN_KEEPALIVE bool pilora_key(const char* key, int location, bool shift, bool modified,
                                     bool down, bool repeated) {
    const auto which = web::keyFromPage(key, location, shift, modified);
    return program && which && program->session.key(*which, down, repeated);
}

EMSCRIPTEN_KEEPALIVE void pilora_button(const char* button) {
    if (const auto which = web::buttonNamed(button); program && which)
        program->session.clickButton(*which);
}

EMSCRIPTEN_KEEPALIVE void pilora_button_focused(const char* button) {
    if (const auto which = web::buttonNamed(button); program && which)
        program->session.focusMoved(*which);
}

EMSCRIPTEN_KEEPALIVE void pilora_tick(const char* tick) {
    if (const auto which = web::tickNamed(tick); program && which) program->session.tick(*which);
}

// The browser lets the page sound (the player's first gesture): the held cues go.
EMSCRIPTEN_KEEPALIVE void pilora_sound_may_start() {
    if (program) program->sound.mayStart();
}

// The player asks for a game again after ending one.
EMSCRIPTEN_KEEPALIVE void pilora_play_again() {
    if (program) program->session.load();
}

// What the page's checks read: the game's state and where its tiles stand
// in the canvas, as JSON.
EMSCRIPTEN_KEEPALIVE const char* pilora_state() {
    static std::string json;
    json = "{";
    const Board* board = program ? program->session.board() : nullptr;
    if (!board) return (json += "\"loaded\":false}").c_str();
    const GameState& s = board->state();
    const BoardScale& scale = program->session.scale();
    const Layout layout = scale.layout();
    const Point offset = pyramidOffset(layout);
    json += "\"loaded\":true,\"tall\":";
    json += layout == Layout::Tall ? "true" : "false";
    json += ",\"score\":" + std::to_string(s.score);
    json += ",\"target\":{\"face\":" + std::to_string(s.target.face) +
            ",\"visible\":" + (s.target.visible ? "true" : "false") + ",\"box\":";
    appendRect(json, scale.toWindow(targetBox(layout)));
    json += "}";
    json += ",\"lament\":{\"visible\":" + std::string(s.lament.visible ? "true" : "false") +
            ",\"text\":" + quoted(s.lament.text) + ",\"shown\":" +
            quoted(std::string(translated(program->session.language(), s.lament.text))) +
            ",\"box\":";
    appendRect(json, scale.toWindow(labelDesign(Item::Lament, layout).box));
    json += "},\"banner\":{\"visible\":" + std::string(s.banner.visible ? "true" : "false") +
            ",\"colour\":[" + std::to_string(s.banner.colour.r) + "," +
            std::to_string(s.banner.colour.g) + "," + std::to_string(s.banner.colour.b) +
            "],\"top\":" + std::to_string(s.banner.top) + ",\"box\":";
    Rect banner = labelDesign(Item::Banner, layout).box;
    banner.y = toPixels(s.banner.top) + offset.y;
    appendRect(json, scale.toWindow(banner));
    json += "},\"board\":";
    appendRect(json, scale.boardArea());
    json += ",\"tiles\":[";
    for (int i = 0; i < kTileCount; ++i) {
        const Tile& t = s.tiles[static_cast<std::size_t>(i)];
        if (i) json += ",";
        json += "{\"face\":" + std::to_string(t.face) + ",\"visible\":" + (t.visible ? "true" : "false") +
                ",\"clickable\":" + (t.clickable ? "true" : "false") +
                ",\"fallen\":" + (t.picture == PictureRef::Fallen ? "true" : "false") + ",\"box\":";
        const Rect box = onCanvas(pixelBox(t.left, t.top, t.width, t.height), offset);
        appendRect(json, scale.toWindow(box));
        json += "}";
    }
    // Every label shown, with the box a click hits in the canvas.
    json += "],\"labels\":[";
    bool first = true;
    for (const SceneItem& item : board->scene()) {
        if (item.text.empty() && item.kind != Item::Target) continue;
        if (!first) json += ",";
        first = false;
        json += "{\"kind\":\"" + std::string(itemName(item.kind)) + "\",\"box\":";
        appendRect(json, scale.toWindow(item.box));
        json += "}";
    }
    json += "],\"ticking\":{";
    for (std::size_t i = 0; i < kTicks.size(); ++i) {
        if (i) json += ",";
        json += quoted(web::tickName(kTicks[i].tick)) + ":" +
                (program->session.ticking(kTicks[i].tick) ? "true" : "false");
    }
    json += "}}";
    return json.c_str();
}

}  // extern "C"

int main() {
    page_receive_game_calls();
    // The first frame's pictures come while the fonts and the program do.
    const double ratio = page_pixel_ratio();
    const BoardScale scale = BoardScale::fitting({page_width(), page_height()}, ratio > 0 ? ratio : 1.0);
    for (const PictureDrawn& picture : firstFramePictures(scale, 1.0)) {
        const std::string name(picture.file.name);
        if (!name.empty()) page_want_picture(name.c_str(), picture.size.width, picture.size.height);
    }
    return 0;
}

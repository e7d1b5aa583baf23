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
};

std::unique_ptr<Program> program;

// The page's numbers for the session's keys.
Key keyFrom(int code) {
    constexpr Key kKeys[] = {Key::Space, Key::Return, Key::Enter, Key::Tab,   Key::BackTab, Key::Left,
                             Key::Right, Key::Up,     Key::Down,  Key::Catch, Key::Other};
    return code >= 0 && code < static_cast<int>(std::size(kKeys)) ? kKeys[code] : Key::Other;
}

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

}  // namespace

extern "C" {

// The page has its fonts (or has given up on them): the game loads.
EMSCRIPTEN_KEEPALIVE void pilora_start() {
    if (program) return;
    program = std::make_unique<Program>();
    installLogSink(&program->log);
    for (const ButtonDesign& design : buttonDesigns())
        page_make_button(web::indexOf(design.button), design.text, design.colours.has_value());
    fit();
    program->session.load();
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
EMSCRIPTEN_KEEPALIVE bool pilora_paint_button(int index, int w, int h, bool focused, bool pressed) {
    if (!program) return false;
    return program->session.paintButton(program->canvas, web::buttonAt(index), Rect{0, 0, w, h},
                                        ButtonLook{.focused = focused, .pressed = pressed});
}

// kind: 0 press, 1 release, 2 cancel, 3 move, 4 left; touch: a finger, not
// a mouse or a pen.
EMSCRIPTEN_KEEPALIVE void pilora_pointer(int kind, int x, int y, bool touch) {
    if (!program) return;
    Session& s = program->session;
    switch (kind) {
        case 0:
            s.press({x, y}, touch ? PointerKind::Touch : PointerKind::Mouse);
            break;
        case 1:
            s.release({x, y});
            break;
        case 2:
            s.cancelPress();
            break;
        case 3:
            s.pointerMoved({x, y});
            break;
        default:
            s.pointerLeft();
            break;
    }
}

EMSCRIPTEN_KEEPALIVE bool pilora_key(int code, bool down, bool repeated) {
    return program && program->session.key(keyFrom(code), down, repeated);
}

EMSCRIPTEN_KEEPALIVE void pilora_button(int index) {
    if (program) program->session.clickButton(web::buttonAt(index));
}

EMSCRIPTEN_KEEPALIVE void pilora_button_focused(int index) {
    if (program) program->session.focusMoved(web::buttonAt(index));
}

EMSCRIPTEN_KEEPALIVE void pilora_tick(int tick) {
    if (program && tick >= 0 && tick < static_cast<int>(kTicks.size()))
        program->session.tick(kTicks[static_cast<std::size_t>(tick)].tick);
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
            ",\"text\":" + quoted(s.lament.text) + ",\"box\":";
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
    json += "],\"ticking\":[";
    for (std::size_t i = 0; i < kTicks.size(); ++i) {
        if (i) json += ",";
        json += program->session.ticking(kTicks[i].tick) ? "true" : "false";
    }
    json += "]}";
    return json.c_str();
}

}  // extern "C"

int main() {
    // The first frame's pictures come while the fonts and the program do.
    const double ratio = page_pixel_ratio();
    const BoardScale scale = BoardScale::fitting({page_width(), page_height()}, ratio > 0 ? ratio : 1.0);
    for (const PictureDrawn& picture : firstFramePictures(scale, 1.0)) {
        const std::string name(picture.file.name);
        if (!name.empty()) page_want_picture(name.c_str());
    }
    return 0;
}

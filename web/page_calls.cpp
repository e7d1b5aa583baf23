// The page's calls as Emscripten binds them: each hands its arguments to
// Module.page (web/page/page.js), turning the program's memory into the
// page's numbers, strings and named fields.
#include "web/page_calls.h"

#include <emscripten/emscripten.h>

#include <cstddef>

// The bindings look up Module.page when called, so the page must install it before main() runs,
// which asks for the ratio and size straight away.
EM_JS(int, page_width, (), { return Module.page.width(); });
EM_JS(int, page_height, (), { return Module.page.height(); });
EM_JS(double, page_pixel_ratio, (), { return Module.page.pixelRatio(); });

// pilora_paint calls this before the session draws and page_unclip after it; the two belong in
// pairs.
EM_JS(void, page_clip, (int x, int y, int w, int h), { Module.page.clip(x, y, w, h); });
EM_JS(void, page_unclip, (), { Module.page.unclip(); });
EM_JS(void, page_fill, (int x, int y, int w, int h, int r, int g, int b),
      { Module.page.fill(x, y, w, h, r, g, b); });

EM_JS(bool, page_picture,
      (const char* file, int x, int y, int w, int h, const int* parts, int count), {
          const boxes = [];
          for (let i = 0; i < count; i++) {
              // parts is a byte address while HEAP32 counts 4-byte ints, and a box takes four of
              // them: with parts at 1000, box 1 starts at index 250 + 4 = 254. A count of 0 gives
              // the page an empty list.
              const at = (parts >> 2) + 4 * i;
              boxes.push([ HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3] ]);
          }
          return Module.page.picture(UTF8ToString(file), x, y, w, h, boxes);
      });

// The label's fields where the JavaScript below reads them, in bytes: a
// field moved in the struct stops the build here rather than drawing garbage.
static_assert(offsetof(PageLabel, scale) == 0);
static_assert(offsetof(PageLabel, font) == 8);
static_assert(offsetof(PageLabel, texts) == 12);
static_assert(offsetof(PageLabel, lines) == 16);
static_assert(offsetof(PageLabel, count) == 20);
static_assert(offsetof(PageLabel, underline) == 24);
static_assert(offsetof(PageLabel, colour) == 28);
// colour fills three ints, bytes 28 to 39, so back starts at 40; box likewise fills 52 to 67,
// ahead of area.
static_assert(offsetof(PageLabel, back) == 40);
static_assert(offsetof(PageLabel, box) == 52);
static_assert(offsetof(PageLabel, area) == 68);
// The offsets above and the shifts below hold only for 32-bit pointers, so a 64-bit memory build
// stops here.
static_assert(sizeof(int) == 4 && sizeof(void*) == 4 && sizeof(double) == 8);

// i is the label's address in 4-byte words, so a field at byte offset n is HEAP32[i + n / 4]:
// count, at 20, is i + 5, and ints(28, 3) reads i + 7 to i + 9. Doubles go through HEAPF64, with
// addresses shifted by 3, and so must be 8-byte aligned. A negative first component in colour or
// back reaches the page as null.
EM_JS(void, page_label, (const PageLabel* label), {
    const i = label >> 2;
    const ints = (at, n) => Array.from(HEAP32.subarray(i + at / 4, i + at / 4 + n));
    const count = HEAP32[i + 5];
    const lines = HEAP32[i + 4] >> 3;
    const placed = [];
    let at = HEAP32[i + 3];
    for (let k = 0; k < count; k++) {
        const text = UTF8ToString(at);
        // The texts lie end to end, each closed by a zero byte. The step counts UTF-8 bytes rather
        // than JavaScript characters: a lone "é" takes 2 bytes plus the zero, so 3.
        at += lengthBytesUTF8(text) + 1;
        // lines holds two doubles for each text, x and then baseline, in the same order as the
        // texts.
        placed.push({x : HEAPF64[lines + 2 * k], baseline : HEAPF64[lines + 2 * k + 1], text});
    }
    const colour = ints(28, 3);
    const back = ints(40, 3);
    Module.page.label({
        font : UTF8ToString(HEAP32[i + 2]),
        underline : HEAP32[i + 6] !== 0,
        scale : HEAPF64[label >> 3],
        colour : colour[0] < 0 ? null : colour,
        back : back[0] < 0 ? null : back,
        box : ints(52, 4),
        area : ints(68, 4),
        lines : placed,
    });
});

// out needs room for four doubles, which are written in the order the page returns them.
EM_JS(void, page_measure, (const char* font, const char* text, double* out), {
    const m = Module.page.measure(UTF8ToString(font), UTF8ToString(text));
    const at = out >> 3;
    HEAPF64[at] = m[0];
    HEAPF64[at + 1] = m[1];
    HEAPF64[at + 2] = m[2];
    HEAPF64[at + 3] = m[3];
});

// Writes count + 1 values, so out must have room for one more than count. If the page returns
// fewer, the last repeats: count 4 with 0, 5, 9 writes 0, 5, 9, 9, 9. The page must return at
// least one position.
EM_JS(void, page_pen_positions, (const char* font, const char* text, double* out, int count), {
    const pens = Module.page.penPositions(UTF8ToString(font), UTF8ToString(text));
    const at = out >> 3;
    for (let i = 0; i <= count; i++) HEAPF64[at + i] = i < pens.length ? pens[i] : pens[pens.length - 1];
});

// size includes the closing zero; a longer list is cut to fit.
EM_JS(void, page_languages, (char* out, int size),
      { stringToUTF8(Module.page.languages(), out, size); });
// UTF8ToString copies the text, so the pointers need to last only for the call; pilora_start
// passes the c_str() of a temporary.
EM_JS(void, page_language, (const char* code, const char* description),
      { Module.page.language(UTF8ToString(code), UTF8ToString(description)); });
EM_JS(void, page_repaint, (int x, int y, int w, int h), { Module.page.repaint(x, y, w, h); });
EM_JS(void, page_start_tick, (const char* tick, int period_ms),
      { Module.page.startTick(UTF8ToString(tick), period_ms); });
EM_JS(void, page_stop_tick, (const char* tick), { Module.page.stopTick(UTF8ToString(tick)); });
// A C++ bool arrives in JavaScript as 0 or 1, so the page should test coloured for truth rather
// than compare it with true. The same goes for over_link, assertive and warning.
EM_JS(void, page_make_button, (const char* button, const char* text, bool coloured),
      { Module.page.makeButton(UTF8ToString(button), UTF8ToString(text), coloured); });
EM_JS(void, page_place_button, (const char* button, int x, int y, int w, int h, const char* font),
      { Module.page.placeButton(UTF8ToString(button), x, y, w, h, UTF8ToString(font)); });
EM_JS(void, page_focus_button, (const char* button), { Module.page.focusButton(UTF8ToString(button)); });
EM_JS(void, page_focus_board, (), { Module.page.focusBoard(); });
EM_JS(void, page_link_pointer, (bool over_link), { Module.page.linkPointer(over_link); });
EM_JS(void, page_open, (const char* address), { Module.page.open(UTF8ToString(address)); });
EM_JS(void, page_ended, (const char* said, const char* again),
      { Module.page.ended(UTF8ToString(said), UTF8ToString(again)); });
EM_JS(void, page_sound_sent, (const char* command), { Module.page.soundSent(UTF8ToString(command)); });
EM_JS(bool, page_sound_open, (const char* name), { return Module.page.soundOpen(UTF8ToString(name)); });
EM_JS(void, page_sound_start, (const char* name), { Module.page.soundStart(UTF8ToString(name)); });
EM_JS(void, page_sound_stop, (const char* name), { Module.page.soundStop(UTF8ToString(name)); });
// description must be valid JSON, since JSON.parse throws on anything else; the page receives the
// parsed value, not the text.
EM_JS(void, page_accessible, (const char* description),
      { Module.page.accessible(JSON.parse(UTF8ToString(description))); });
EM_JS(void, page_announce, (const char* text, bool assertive),
      { Module.page.announce(UTF8ToString(text), assertive); });
EM_JS(void, page_log, (bool warning, const char* line), { Module.page.log(warning, UTF8ToString(line)); });
EM_JS(double, page_random, (), { return Module.page.random(); });
// main() calls this before any Program exists, so the page must be able to take it before it calls
// start().
EM_JS(void, page_want_picture, (const char* file, int w, int h),
      { Module.page.wantPicture(UTF8ToString(file), w, h); });

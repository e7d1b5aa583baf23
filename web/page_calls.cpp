// The page's calls as Emscripten binds them: each hands its arguments to
// Module.page (web/page/page.js), turning the program's memory into the
// page's numbers and strings.
#include "web/page_calls.h"

#include <emscripten/emscripten.h>

EM_JS(int, page_width, (), { return Module.page.width(); });
EM_JS(int, page_height, (), { return Module.page.height(); });
EM_JS(double, page_pixel_ratio, (), { return Module.page.pixelRatio(); });

EM_JS(void, page_clip, (int x, int y, int w, int h), { Module.page.clip(x, y, w, h); });
EM_JS(void, page_unclip, (), { Module.page.unclip(); });
EM_JS(void, page_fill, (int x, int y, int w, int h, int r, int g, int b),
      { Module.page.fill(x, y, w, h, r, g, b); });

EM_JS(bool, page_picture,
      (const char* file, int x, int y, int w, int h, const int* parts, int count), {
          const boxes = [];
          for (let i = 0; i < count; i++) {
              const at = (parts >> 2) + 4 * i;
              boxes.push([ HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3] ]);
          }
          return Module.page.picture(UTF8ToString(file), x, y, w, h, boxes);
      });

EM_JS(void, page_label,
      (const char* font, bool underline, double scale, int r, int g, int b, int back_r,
       int back_g, int back_b, int box_x, int box_y, int box_w, int box_h, int area_x,
       int area_y, int area_w, int area_h, const double* lines, const char* texts, int count),
      {
          const placed = [];
          let at = texts;
          for (let i = 0; i < count; i++) {
              const text = UTF8ToString(at);
              at += lengthBytesUTF8(text) + 1;
              placed.push({x : HEAPF64[(lines >> 3) + 2 * i], baseline : HEAPF64[(lines >> 3) + 2 * i + 1], text});
          }
          Module.page.label({
              font : UTF8ToString(font),
              underline,
              scale,
              colour : r < 0 ? null : [ r, g, b ],
              back : back_r < 0 ? null : [ back_r, back_g, back_b ],
              box : [ box_x, box_y, box_w, box_h ],
              area : [ area_x, area_y, area_w, area_h ],
              lines : placed,
          });
      });

EM_JS(void, page_measure, (const char* font, const char* text, double* out), {
    const m = Module.page.measure(UTF8ToString(font), UTF8ToString(text));
    const at = out >> 3;
    HEAPF64[at] = m[0];
    HEAPF64[at + 1] = m[1];
    HEAPF64[at + 2] = m[2];
    HEAPF64[at + 3] = m[3];
});

EM_JS(void, page_pen_positions, (const char* font, const char* text, double* out, int count), {
    const pens = Module.page.penPositions(UTF8ToString(font), UTF8ToString(text));
    const at = out >> 3;
    for (let i = 0; i <= count; i++) HEAPF64[at + i] = i < pens.length ? pens[i] : pens[pens.length - 1];
});

EM_JS(void, page_languages, (char* out, int size),
      { stringToUTF8(Module.page.languages(), out, size); });
EM_JS(void, page_language, (const char* code), { Module.page.language(UTF8ToString(code)); });
EM_JS(void, page_repaint, (int x, int y, int w, int h), { Module.page.repaint(x, y, w, h); });
EM_JS(void, page_start_tick, (int tick, int period_ms), { Module.page.startTick(tick, period_ms); });
EM_JS(void, page_stop_tick, (int tick), { Module.page.stopTick(tick); });
EM_JS(void, page_make_button, (int index, const char* text, bool coloured),
      { Module.page.makeButton(index, UTF8ToString(text), coloured); });
EM_JS(void, page_place_button, (int index, int x, int y, int w, int h, const char* font),
      { Module.page.placeButton(index, x, y, w, h, UTF8ToString(font)); });
EM_JS(void, page_focus_button, (int index), { Module.page.focusButton(index); });
EM_JS(void, page_focus_board, (), { Module.page.focusBoard(); });
EM_JS(void, page_link_pointer, (bool over_link), { Module.page.linkPointer(over_link); });
EM_JS(void, page_open, (const char* address), { Module.page.open(UTF8ToString(address)); });
EM_JS(void, page_ended, (const char* said, const char* again),
      { Module.page.ended(UTF8ToString(said), UTF8ToString(again)); });
EM_JS(void, page_sound_sent, (const char* command), { Module.page.soundSent(UTF8ToString(command)); });
EM_JS(bool, page_sound_open, (const char* name), { return Module.page.soundOpen(UTF8ToString(name)); });
EM_JS(void, page_sound_start, (const char* name), { Module.page.soundStart(UTF8ToString(name)); });
EM_JS(void, page_sound_stop, (const char* name), { Module.page.soundStop(UTF8ToString(name)); });
EM_JS(void, page_log, (bool warning, const char* line), { Module.page.log(warning, UTF8ToString(line)); });
EM_JS(double, page_random, (), { return Module.page.random(); });
EM_JS(void, page_want_picture, (const char* file), { Module.page.wantPicture(UTF8ToString(file)); });

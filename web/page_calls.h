// The calls between the program and its page (web/page/page.js), each
// written once: its C++ declaration here, its JavaScript in page_calls.cpp
// beside its definition. The program calls the page through Module.page;
// the page calls the program through Module.game, which the program hands
// it at its start. Every place and size is in the canvas's pixels, which are
// the screen's; texts are UTF-8. Nothing crosses as a number in an order the
// two sides must both remember: ticks, buttons, keys and pointer kinds cross
// by name, and a call with many fields takes a struct whose fields the
// JavaScript reads at offsets the compiler checks. The build checks that
// every call one side makes is one the other has, with its arguments
// (web/check_page_calls.py).
#pragma once

#include <cstdint>

extern "C" {

// The canvas's size; the device's pixels to a CSS pixel.
int page_width();
int page_height();
double page_pixel_ratio();

// Drawing, on the canvas the page has chosen (the board's, or a button's).
void page_clip(int x, int y, int w, int h);
void page_unclip();
void page_fill(int x, int y, int w, int h, int r, int g, int b);
// The picture file stretched over the box, within `parts` (x, y, w, h
// each); false while the file is not there, or failed.
bool page_picture(const char* file, int x, int y, int w, int h, const int* parts, int count);

// One label to draw: its box filled with `back` first where back[0] >= 0,
// its `count` lines (`lines`: x, baseline in the design, from the box's
// corner; `texts` one after another, each ending in a zero) drawn grown by
// `scale` from the box's corner in `font` (a CSS font) and `colour`
// (colour[0] < 0: the page's button text colour), clipped to `area`.
struct PageLabel {
    double scale = 1.0;
    const char* font = nullptr;
    const char* texts = nullptr;
    const double* lines = nullptr;
    int count = 0;
    int underline = 0;
    int colour[3] = {-1, -1, -1};
    int back[3] = {-1, -1, -1};
    int box[4] = {0, 0, 0, 0};   // x, y, w, h
    int area[4] = {0, 0, 0, 0};  // x, y, w, h
};
void page_label(const PageLabel* label);

// Text measuring in a CSS font: advance, extent, ascent, descent, in `out`.
void page_measure(const char* font, const char* text, double* out);
// Where the pen stands before each of the text's `count` characters and
// after the last, in `out` (count + 1 of them).
void page_pen_positions(const char* font, const char* text, double* out, int count);

// The player's languages: the one the address chose (?lang=), then the
// browser's, best first, one a line, written into `out` (`size` bytes,
// zero-ended). The language the game speaks, with the page's description
// in it: the page follows it.
void page_languages(char* out, int size);
void page_language(const char* code, const char* description);

// The host's calls. A tick and a button are named ("fall", "reset", ...:
// web_host.h), and the page hands the same name back.
void page_repaint(int x, int y, int w, int h);
void page_start_tick(const char* tick, int period_ms);
void page_stop_tick(const char* tick);
// The buttons are made in their focus order.
void page_make_button(const char* button, const char* text, bool coloured);
void page_place_button(const char* button, int x, int y, int w, int h, const char* font);
void page_focus_button(const char* button);
void page_focus_board();
void page_link_pointer(bool over_link);
void page_open(const char* address);
void page_ended(const char* said, const char* again);
// The game's sound: `sent` shows the page each command (for its checks); a
// device opens (false: the page has no sound of that name), starts from the
// beginning, and stops.
void page_sound_sent(const char* command);
bool page_sound_open(const char* name);
void page_sound_start(const char* name);
void page_sound_stop(const char* name);
// A screen reader's part. What the board describes, as JSON (web_host.cpp
// writes it: its language, name, summary, the tiles with their names and
// boxes, the focused tile), whenever it changes; and words to say now,
// politely after what is being read or assertively over it.
void page_accessible(const char* description);
void page_announce(const char* text, bool assertive);
// A line of the game's trace, to the console.
void page_log(bool warning, const char* line);
double page_random();
// A picture a first frame shows, and its size there: fetched now, drawn later.
void page_want_picture(const char* file, int w, int h);
}

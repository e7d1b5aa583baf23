// The page's calls (web/page/page.js, Module.page), as the program makes
// them. Every place and size is in the canvas's pixels, which are the
// screen's; texts are UTF-8.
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
// One label: its box filled with `back` first where back_r >= 0, its lines
// (`lines`: x, baseline in the design, from the box's corner; `texts` one
// after another, each ending in a zero) drawn grown by `scale` from the box's
// corner in `font` (a CSS font) and the colour (r < 0: the page's button
// text colour), clipped to the area.
void page_label(const char* font, bool underline, double scale, int r, int g, int b, int back_r,
                int back_g, int back_b, int box_x, int box_y, int box_w, int box_h, int area_x,
                int area_y, int area_w, int area_h, const double* lines, const char* texts,
                int count);

// Text measuring in a CSS font: advance, extent, ascent, descent, in `out`.
void page_measure(const char* font, const char* text, double* out);
// Where the pen stands before each of the text's `count` characters and
// after the last, in `out` (count + 1 of them).
void page_pen_positions(const char* font, const char* text, double* out, int count);

// The player's languages: the one the address chose (?lang=), then the
// browser's, best first, one a line, written into `out` (`size` bytes,
// zero-ended); the page's words follow the language told.
void page_languages(char* out, int size);
void page_language(const char* code);

// The host's calls.
void page_repaint(int x, int y, int w, int h);
void page_start_tick(int tick, int period_ms);
void page_stop_tick(int tick);
void page_make_button(int index, const char* text, bool coloured);
void page_place_button(int index, int x, int y, int w, int h, const char* font);
void page_focus_button(int index);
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
// A line of the game's trace, to the console.
void page_log(bool warning, const char* line);
double page_random();
// The pictures a first frame shows: fetched now, drawn later.
void page_want_picture(const char* file);
}

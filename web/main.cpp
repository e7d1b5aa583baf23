// The page's program until the board's session can be hosted: it fits the
// board's area into the canvas by the board's own scale, paints the window's
// colour, the background and one line of the board's text through the page's
// canvas calls, and slides a strip on a browser timer at the scroll tick's
// period, so the toolchain, the calls into the page and the timers are proven
// in a real browser.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "board/design.h"
#include "board/scale.h"

namespace {

// The page's calls (web/page/page.js); every place is in canvas pixels.
EM_JS(int, page_width, (), { return Module.page.width(); });
EM_JS(int, page_height, (), { return Module.page.height(); });
EM_JS(void, page_fill, (int x, int y, int w, int h, int r, int g, int b),
      { Module.page.fill(x, y, w, h, r, g, b); });
// The background picture, its plain file or the one of twice the size; false
// while it is not there (still loading, or failed), when a stand-in is drawn.
EM_JS(bool, page_background, (int x, int y, int w, int h, bool dense),
      { return Module.page.background(x, y, w, h, dense); });
EM_JS(void, page_text, (const char* text, int x, int y, int pixels, int r, int g, int b),
      { Module.page.text(UTF8ToString(text), x, y, pixels, r, g, b); });
EM_JS(void, page_painted, (), { Module.page.painted(); });
EM_JS(void, page_ticked, (int ticks), { Module.page.ticked(ticks); });

int ticks = 0;

void paint() {
    const pilora::BoardScale scale =
        pilora::BoardScale::fitting({page_width(), page_height()});
    const pilora::Rect board = scale.boardArea();
    const pilora::Rgb window = pilora::kWindowColour;
    page_fill(0, 0, page_width(), page_height(), window.r, window.g, window.b);
    const pilora::Rect background =
        scale.toWindow(pilora::Rect{0, 0, pilora::kBackgroundSize.width,
                                    pilora::kBackgroundSize.height});
    const bool dense = pilora::drawnFromDenseFile(pilora::kBackgroundSize, background.size());
    if (!page_background(background.x, background.y, background.width, background.height, dense))
        page_fill(board.x, board.y, board.width, board.height, 255, 255, 224);
    const pilora::LabelDesign& hint = pilora::labelDesign(pilora::Item::ApexHint);
    const pilora::Rect box = scale.toWindow(hint.box);
    const pilora::Rgb red = hint.colour.value_or(pilora::Rgb{255, 0, 0});
    page_text(pilora::kApexHintText, box.x, box.bottom(),
              scale.toWindow(hint.font.pixelSize()), red.r, red.g, red.b);
    // The strip steps as the win banner does, down the board and round again.
    const int step = scale.toWindow(8);
    const int y = board.y + (ticks * step) % std::max(1, board.height);
    page_fill(board.x, y, board.width, std::max(1, step), 255, 128, 255);
    page_painted();
}

void tick(void*) {
    ++ticks;
    paint();
    page_ticked(ticks);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pilora_resized() { paint(); }

int main() {
    paint();
    emscripten_set_interval(tick, pilora::periodOf(pilora::Tick::Scroll), nullptr);
    return 0;
}

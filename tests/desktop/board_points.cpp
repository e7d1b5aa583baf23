// Where the board's things stand in a window, for the checks that click on
// the real program: they ask the board's own design and scale instead of
// writing pixels down. Prints shell assignments.
// Usage: board_points WIDTH HEIGHT [FACTOR]   (the client area's size; the
// factor the window was made for, such as a screen's density)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/board.h"
#include "board/scale.h"
#include "game/layout.h"

namespace {

void print(const std::string& name, const pilora::Rect& r) {
    const pilora::Point c = r.centre();
    std::printf("%s_x=%d %s_y=%d %s_w=%d %s_h=%d %s_cx=%d %s_cy=%d\n", name.c_str(), r.x,
                name.c_str(), r.y, name.c_str(), r.width, name.c_str(), r.height, name.c_str(), c.x,
                name.c_str(), c.y);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pilora;
    if (argc < 3) {
        std::fputs("usage: board_points WIDTH HEIGHT [FACTOR]\n", stderr);
        return 2;
    }
    const Size window{std::atoi(argv[1]), std::atoi(argv[2])};
    const double preferred = argc > 3 ? std::atof(argv[3]) : 1.0;
    const BoardScale scale = BoardScale::fitting(window, preferred);
    std::printf("factor=%g\n", scale.factor());
    print("board", scale.boardArea());
    // A window taller than wide lays the board out tall: the pyramid moves as one.
    const Layout layout = scale.layout();
    const auto tile = [&](int i) {
        const Place p = layoutPlace(i);
        return scale.toWindow(
            onCanvas(pixelBox(p.left, p.top, kTileWidth, kTileHeight), pyramidOffset(layout)));
    };
    for (int i = 0; i < kTileCount; ++i) print("tile" + std::to_string(i), tile(i));
    print("apex", tile(0));
    // The link fits its box to its text around the same centre.
    print("link", scale.toWindow(labelDesign(Item::ReadmeLink, layout).box));
    print("score", scale.toWindow(labelDesign(Item::Score, layout).box));
    print("target", scale.toWindow(targetBox(layout)));
    print("reset", buttonBox(Button::Reset, scale));
    print("end", buttonBox(Button::End, scale));
    print("homepage", buttonBox(Button::Homepage, scale));
    return 0;
}

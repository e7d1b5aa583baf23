// Prints the pictures a new game's first frame shows in a browser window of
// each size named on the command line, "412x823@1.75": its CSS pixels and
// the screen's pixels to a CSS pixel. A line for each window: the size as
// named, then for each picture a tab, its file's name, a space and the width
// it is drawn at in the screen's pixels; the board's own choice, made as the
// page's program makes it at its start (web/main.cpp). web/make_site.py has
// the page ask for them from its HTML, so on a phone of such a size they come
// beside the program, not in a round of their own once it runs.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/scale.h"
#include "board/scene.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string named = argv[i];
        int width = 0, height = 0;
        double ratio = 0;
        if (std::sscanf(named.c_str(), "%dx%d@%lf", &width, &height, &ratio) != 3 || width <= 0 ||
            height <= 0 || ratio <= 0) {
            std::fprintf(stderr, "first_pictures: %s is not WIDTHxHEIGHT@RATIO\n", named.c_str());
            return 2;
        }
        // The canvas's pixels, and the ratio, as the page measures them.
        const pilora::Size canvas{static_cast<int>(std::lround(width * ratio)),
                                  static_cast<int>(std::lround(height * ratio))};
        const double measured = static_cast<double>(canvas.width) / width;
        const pilora::BoardScale scale = pilora::BoardScale::fitting(canvas, measured);
        std::printf("%s", named.c_str());
        for (const pilora::PictureDrawn& picture : pilora::firstFramePictures(scale, 1.0)) {
            const std::string name(picture.file.name);
            if (!name.empty()) std::printf("\t%s %d", name.c_str(), picture.size.width);
        }
        std::printf("\n");
    }
    return 0;
}

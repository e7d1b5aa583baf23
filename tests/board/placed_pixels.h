// A canvas whose pixels say what was painted there and where in it they lie
// ("face 1" at 3,4 of its box): pixels moved to the wrong place, or left
// where a repaint would have changed them, show against a fresh paint.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "board/canvas.h"
#include "tests/board/recording_canvas.h"

namespace pilora::testing {

class PlacedPixels : public Canvas {
public:
    explicit PlacedPixels(Size size) : size_(size), pixels_(size.width * size.height) {}

    // Painting goes only here, as a front end clips to what it repaints.
    void clipTo(const Rect& area) { clip_ = area; }

    void fill(const Rect& area, Rgb colour) override {
        paint(area, NamedPixels::colourName(colour), {});
    }
    bool drawPicture(const PictureFile& file, const Rect& box,
                     std::span<const Rect> parts) override {
        for (const Rect& part : parts)
            paint(part.intersected(box), NamedPixels::fileName(file), box);
        return true;
    }
    void drawLabel(const LabelPaint& label) override {
        // An opaque label covers its box; a see-through one marks all it may
        // draw on as its text, so that its text moved shows.
        if (label.back)
            paint(label.box, "label " + NamedPixels::colourName(*label.back), label.box);
        else
            paint(label.area, "text " + std::to_string(static_cast<int>(label.label)), label.box);
    }

    // The pixels inside `area` moved by `by`, kept inside it, as a toolkit's
    // scroll moves them; the rest of `area` keeps what it showed.
    void move(const Rect& area, Point by) {
        const Rect r = area.intersected({0, 0, size_.width, size_.height});
        std::vector<Pixel> before;
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x) before.push_back(pixels_[index({x, y})]);
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                if (r.contains({x - by.x, y - by.y}))
                    pixels_[index({x, y})] = before[static_cast<std::size_t>(
                        (y - by.y - r.y) * r.width + (x - by.x - r.x))];
    }

    // The points that show something else, or the same thing from another place.
    int pointsDifferingFrom(const PlacedPixels& other) const {
        int count = 0;
        for (std::size_t i = 0; i < pixels_.size(); ++i) count += !(pixels_[i] == other.pixels_[i]);
        return count;
    }

private:
    struct Pixel {
        int name = -1;  // nothing painted
        int x = 0;      // where in the drawn box; 0, 0 for a fill
        int y = 0;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };

    // One number for a name, the same on every canvas.
    static int idOf(const std::string& name) {
        static std::map<std::string, int> ids;
        return ids.try_emplace(name, static_cast<int>(ids.size())).first->second;
    }
    std::size_t index(Point p) const { return static_cast<std::size_t>(p.y * size_.width + p.x); }
    void paint(const Rect& area, const std::string& name, const Rect& box) {
        const int id = idOf(name);
        const Rect r = area.intersected(clip_).intersected({0, 0, size_.width, size_.height});
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                pixels_[index({x, y})] =
                    box.isEmpty() ? Pixel{id, 0, 0} : Pixel{id, x - box.x, y - box.y};
    }

    Size size_;
    Rect clip_{0, 0, 1 << 20, 1 << 20};
    std::vector<Pixel> pixels_;
};

}  // namespace pilora::testing

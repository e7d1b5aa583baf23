// A canvas that paints names instead of colours: each pixel says what was
// painted there last, so a test can ask what a player would see at a point.
#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "board/canvas.h"

namespace pilora::testing {

class NamedPixels : public Canvas {
public:
    explicit NamedPixels(Size size) : size_(size), pixels_(size.width * size.height) {}

    // Painting goes only here, as a front end clips to what it repaints.
    void clipTo(const Rect& area) { clip_ = area; }

    void fill(const Rect& area, Rgb colour) override { paint(area, colourName(colour)); }
    bool drawPicture(const PictureFile& file, const Rect& box,
                     std::span<const Rect> parts) override {
        files.emplace_back(file.name);
        const std::string name = fileName(file);
        if (name == "background") {
            backgroundParts.insert(backgroundParts.end(), parts.begin(), parts.end());
            if (!hasBackground) return false;
        } else {
            pictures.push_back(box);
            if (missing.count(name)) return false;
        }
        for (const Rect& part : parts) paint(part.intersected(box), name);
        return true;
    }
    void drawLabel(const LabelPaint& label) override {
        labels.push_back(label);
        // The text and lines may live only as long as the call.
        texts.push_back(
            {label.text ? *label.text : "", label.placed ? *label.placed : PlacedText{}});
        // Only an opaque label covers its box; a see-through one shows its text alone.
        if (label.back) paint(label.box, "label " + colourName(*label.back));
    }

    // What shows at a point: "rgb r,g,b", "background", "face N", "fallen",
    // "label rgb r,g,b", or "" where nothing was painted.
    std::string at(Point p) const {
        if (p.x < 0 || p.y < 0 || p.x >= size_.width || p.y >= size_.height) return "outside";
        return pixels_[static_cast<std::size_t>(p.y * size_.width + p.x)];
    }
    // The points of `area` that show something other than `name`.
    int pointsNotShowing(const Rect& area, const std::string& name) const {
        int count = 0;
        for (int y = area.top(); y < area.bottom(); ++y)
            for (int x = area.left(); x < area.right(); ++x) count += at({x, y}) != name;
        return count;
    }

    static std::string colourName(Rgb c) {
        return "rgb " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    // "face N", "fallen" or "background" for the file, plain or @2x.
    static std::string fileName(const PictureFile& file) {
        std::string name(file.name.substr(0, file.name.find_first_of("@.")));
        if (name.rfind("face", 0) == 0) name.insert(4, " ");
        return name;
    }
    static std::string pictureName(PictureRef p) {
        if (p == PictureRef::Fallen) return "fallen";
        if (p == PictureRef::None) return "none";
        return "face " + std::to_string(faceOf(p));
    }

    std::set<std::string> missing;  // pictures this front end cannot show, by pictureName
    bool hasBackground = true;
    std::vector<Rect> backgroundParts;
    std::vector<Rect> pictures;      // every box a picture but the background was drawn over
    std::vector<std::string> files;  // every file drawn from, in order
    std::vector<LabelPaint> labels;
    struct DrawnText {
        std::string text;
        PlacedText placed;
    };
    std::vector<DrawnText> texts;  // each label's text and lines, kept

private:
    void paint(const Rect& area, const std::string& name) {
        const Rect r = area.intersected(clip_).intersected({0, 0, size_.width, size_.height});
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                pixels_[static_cast<std::size_t>(y * size_.width + x)] = name;
    }

    Size size_;
    Rect clip_{0, 0, 1 << 20, 1 << 20};
    std::vector<std::string> pixels_;
};

}  // namespace pilora::testing

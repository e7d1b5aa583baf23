#include "board/scale.h"

#include <algorithm>
#include <cmath>

#include "game/geometry.h"

namespace pilora {
namespace {

// Half a unit goes up, as the design's own twips-to-pixels rule does for
// every place on the board.
int rounded(double v) { return static_cast<int>(std::floor(v + 0.5)); }
int down(double v) { return static_cast<int>(std::floor(v)); }
int up(double v) { return static_cast<int>(std::ceil(v)); }

// A minimized window has no size; the board keeps a usable factor all the same.
constexpr double kSmallestFactor = 1.0 / 64;

}  // namespace

BoardScale::BoardScale(double factor, Point origin, Layout layout)
    : factor_(std::max(factor, kSmallestFactor)), origin_(origin), layout_(layout) {}

BoardScale BoardScale::fitting(Size size, double preferred) {
    const Layout layout = layoutFor(size);
    if (preferred > 0 && windowFor(preferred, layout) == size)
        return BoardScale(preferred, {}, layout);
    const Size canvas = canvasSize(layout);
    const double factor = std::min(static_cast<double>(size.width) / canvas.width,
                                   static_cast<double>(size.height) / canvas.height);
    const BoardScale sized(factor, {}, layout);
    const Size board = windowFor(sized.factor(), layout);
    return BoardScale(sized.factor(),
                      {std::max(0, (size.width - board.width) / 2),
                       std::max(0, (size.height - board.height) / 2)},
                      layout);
}

Size BoardScale::windowFor(double factor, Layout layout) {
    const BoardScale scale(factor, {}, layout);
    const Size canvas = canvasSize(layout);
    return {scale.toWindow(canvas.width), scale.toWindow(canvas.height)};
}

int BoardScale::toWindow(int length) const { return rounded(length * factor_); }

Point BoardScale::toWindow(Point p) const {
    return {origin_.x + toWindow(p.x), origin_.y + toWindow(p.y)};
}

Rect BoardScale::toWindow(const Rect& r) const {
    const Point topLeft = toWindow(r.topLeft());
    const Point bottomRight = toWindow(Point{r.right(), r.bottom()});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

Rect BoardScale::toWindowSized(const Rect& r) const {
    const Point topLeft = toWindow(r.topLeft());
    return {topLeft.x, topLeft.y, toWindow(r.width), toWindow(r.height)};
}

Rect BoardScale::covering(const Rect& r) const {
    if (r.isEmpty()) return {};
    const int left = down(r.x * factor_);
    const int top = down(r.y * factor_);
    const Rect touched{origin_.x + left, origin_.y + top, up(r.right() * factor_) - left,
                       up(r.bottom() * factor_) - top};
    return touched.united(toWindowSized(r));
}

Rect BoardScale::boardArea() const {
    const Size canvas = canvasSize(layout_);
    return toWindow(Rect{0, 0, canvas.width, canvas.height});
}

int BoardScale::toDesign(int length) const {
    // The design's unit whose rounded place is the last at or before `length`:
    // exactly the inverse of toWindow, so a click on any pixel of a box hits it.
    int unit = down(length / factor_);
    while (toWindow(unit + 1) <= length) ++unit;
    while (toWindow(unit) > length) --unit;
    return unit;
}

Point BoardScale::toDesign(Point p) const {
    return {toDesign(p.x - origin_.x), toDesign(p.y - origin_.y)};
}

Size devicePixels(Size size, double pixelRatio) {
    if (pixelRatio == 1.0) return size;
    return {static_cast<int>(std::lround(size.width * pixelRatio)),
            static_cast<int>(std::lround(size.height * pixelRatio))};
}

}  // namespace pilora

// Places on the board, in pixels of the design (96 dpi) or, once scaled, of
// a window, with the same meaning as the toolkits' own rectangles, so that
// every front end hits and repaints alike.
#pragma once

#include <algorithm>

#include "game/geometry.h"

namespace pilora {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int left() const { return x; }
    constexpr int top() const { return y; }
    // One past the last column and row.
    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr Point centre() const { return {x + (width - 1) / 2, y + (height - 1) / 2}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }

    constexpr bool contains(Point p) const {
        return !isEmpty() && p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
    }
    constexpr bool intersects(const Rect& r) const {
        return !isEmpty() && !r.isEmpty() && x < r.right() && r.x < right() && y < r.bottom() &&
               r.y < bottom();
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr Rect united(const Rect& r) const {
        if (isEmpty()) return r;
        if (r.isEmpty()) return *this;
        const int l = std::min(x, r.x);
        const int t = std::min(y, r.y);
        return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
    }
    // Where both overlap; empty when they do not.
    constexpr Rect intersected(const Rect& r) const {
        const int l = std::max(x, r.x);
        const int t = std::max(y, r.y);
        const int w = std::min(right(), r.right()) - l;
        const int h = std::min(bottom(), r.bottom()) - t;
        if (w <= 0 || h <= 0) return {};
        return {l, t, w, h};
    }
    constexpr Rect translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    // Moves each edge outwards by its own amount (negative moves it in).
    constexpr Rect grown(int leftBy, int topBy, int rightBy, int bottomBy) const {
        return {x - leftBy, y - topBy, width + leftBy + rightBy, height + topBy + bottomBy};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A box given in twips, in pixels by the board's one rule.
constexpr Rect pixelBox(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

}  // namespace pilora

// Where the board stands in a window: its layout's canvas, laid out in
// pixels of 96 dpi, times one factor, centred. Every front end paints,
// hit-tests and places its buttons through this one mapping, so a larger
// window or a denser screen changes nothing but the factor, and a window
// turned upright nothing but the layout. The rules never see it: they keep
// the design's twips at every size.
#pragma once

#include "board/layout.h"
#include "board/rect.h"

namespace pilora {

// A smaller board is no longer playable: the window never shrinks it below this.
inline constexpr double kSmallestScale = 0.4;

// The size in the screen's pixels of `size` units of a window on a screen of
// `pixelRatio` pixels to a unit (where the toolkit scales for the density).
Size devicePixels(Size size, double pixelRatio);

class BoardScale {
public:
    // The design at its own size, from the window's top left corner.
    constexpr BoardScale() = default;
    // `factor` window units to a pixel of the design; `origin`: where the
    // board's top left corner stands in the window; `layout`: the canvas
    // whose pixels the board is laid out in.
    BoardScale(double factor, Point origin, Layout layout = Layout::Wide);

    // The largest scale at which the whole board fits a window of `size`,
    // centred in it, in the layout for that window; exactly `preferred` when
    // the window is the board's size at that factor (a screen's density,
    // say), whatever the rounding.
    static BoardScale fitting(Size size, double preferred = 1.0);
    // The window's size that shows the board at `factor` with no margin.
    static Size windowFor(double factor, Layout layout = Layout::Wide);

    double factor() const { return factor_; }
    Point origin() const { return origin_; }
    Layout layout() const { return layout_; }

    // A length of the design in the window, rounded to the nearest unit.
    int toWindow(int length) const;
    Point toWindow(Point p) const;
    // A box of the design: its edges are rounded, so boxes that touch in the
    // design touch in the window too.
    Rect toWindow(const Rect& r) const;
    // A picture's box: its corner and its size each rounded, so that every
    // tile, at any scale, is drawn at one size from one decoded picture.
    Rect toWindowSized(const Rect& r) const;
    // The window units a box of the design touches, even in part, drawn
    // either way: what to paint again.
    Rect covering(const Rect& r) const;
    // The whole board in the window; past it lies the margin.
    Rect boardArea() const;

    // The design's point under a point of the window.
    Point toDesign(Point p) const;
    // The design's length whose place in the window holds `length`.
    int toDesign(int length) const;

    friend bool operator==(const BoardScale&, const BoardScale&) = default;

private:
    double factor_ = 1.0;
    Point origin_{};
    Layout layout_ = Layout::Wide;
};

}  // namespace pilora

// The few drawing primitives a front end gives the board. The board decides
// what is drawn, where, in which order and at which scale; a canvas only
// knows how its toolkit fills, copies pictures and draws text. Every place
// here is in the window's units, already scaled, and the front end has
// clipped the canvas to the area being repainted.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/design.h"
#include "board/rect.h"
#include "board/text.h"
#include "game/game_state.h"

namespace pilora {

// A label's lines as the canvas draws them.
struct LabelPaint {
    Item label = Item::Instruction;      // which label, where the text is one (a button's is not)
    const std::string* text = nullptr;   // UTF-8, the whole text: what a cache may key on
    const PlacedText* placed = nullptr;  // lines placed in the design, from the box's corner
    const FontStyle* font = nullptr;     // at the design's size
    std::optional<Rgb> colour;           // None: the desktop's button-text colour
    std::optional<Rgb> back;             // opaque: the box is filled first
    Rect box;                            // the label's box in the window
    Rect area;                           // the text may paint here and nowhere else
    double scale = 1.0;                  // the font and the lines' places grow by this
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void fill(const Rect& area, Rgb colour) = 0;
    // The picture in `file` stretched over `box`, drawn only within `parts`
    // (which lie in the box and do not overlap); false when the front end
    // cannot show it. One cache of decoded pictures, by file and size, serves
    // every picture, the background too.
    virtual bool drawPicture(const PictureFile& file, const Rect& box,
                             std::span<const Rect> parts) = 0;
    virtual void drawLabel(const LabelPaint& label) = 0;
};

}  // namespace pilora

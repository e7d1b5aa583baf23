#include "board/layout.h"

#include "game/geometry.h"

namespace pilora {
namespace {

// The tall canvas: as wide as the pyramid and half a gap on each side, so at
// 360 units across a tile is still a fingertip wide (37 units); tall enough
// for the instruction above the pyramid and the buttons and the link below it.
constexpr Size kTallCanvas{640, 880};
// The pyramid's region moves left until its tiles stand half a gap from the
// canvas's left edge, and down below the instruction.
constexpr Point kTallPyramidOffset{-65, 64};

// Where the tall canvas puts each item; the pyramid stands from y 96 (the
// apex) to 745 (a tile landed on the floor), its tiles from x 7 to 632.
// The empty corners beside its top rows hold the target with its prompt on
// the left and the score with its caption on the right, as in the design.
// Every box leaves room for a longer text than the game's own (a line more,
// or more width) so that another language still fits.
constexpr Rect kTallInstruction{8, 4, 624, 84};     // three lines
constexpr Rect kTallPrompt{8, 96, 224, 92};         // four lines, left of the top two rows
constexpr Rect kTallTarget{74, 192, 93, 103};       // under the prompt, left of rows 2 and 3
constexpr Rect kTallApexHint{360, 112, 272, 60};    // right of the apex, two lines
constexpr Rect kTallScoreTitle{400, 180, 232, 26};  // right of the second row
constexpr Rect kTallScore{476, 214, 80, 32};        // under its caption, centred on it
constexpr Rect kTallReadmeLink{220, 852, 200, 24};  // under the buttons, centred

// The buttons in a row under the pyramid, in their focus order from left to
// right: 88 units high, 44 of a screen's CSS pixels at 320 across, the
// least a finger needs; their text 24 units, 12 CSS pixels there.
constexpr int kTallButtonTop = 754;
constexpr Size kTallButton{200, 88};
constexpr double kTallButtonPoints = 18;

Rect tallButtonBox(std::size_t place) {
    constexpr int gap = (kTallCanvas.width - 3 * kTallButton.width) / 4;
    const int x = gap + static_cast<int>(place) * (kTallButton.width + gap);
    return {x, kTallButtonTop, kTallButton.width, kTallButton.height};
}

LabelDesign tallLabel(Item item) {
    LabelDesign design = labelDesign(item);
    switch (item) {
        case Item::Instruction:
            design.box = kTallInstruction;
            // The link stands under the buttons here, far from the instruction.
            design.keepsClearOf.reset();
            break;
        case Item::Prompt:
            design.box = kTallPrompt;
            break;
        case Item::ApexHint:
            design.box = kTallApexHint;
            break;
        case Item::ScoreTitle:
            design.box = kTallScoreTitle;
            break;
        case Item::Score:
            design.box = kTallScore;
            break;
        case Item::ReadmeLink:
            design.box = kTallReadmeLink;
            break;
        case Item::Lament:
        case Item::Banner:
            // They lie over the pyramid, and move with it.
            design.box = onCanvas(design.box, kTallPyramidOffset);
            break;
        default:
            break;
    }
    return design;
}

struct TallLabels {
    std::array<LabelDesign, static_cast<std::size_t>(Item::Cursor) + 1> designs;
    TallLabels() {
        for (std::size_t i = 0; i < designs.size(); ++i)
            designs[i] = tallLabel(static_cast<Item>(i));
    }
};

std::array<ButtonDesign, 3> tallButtons() {
    std::array<ButtonDesign, 3> buttons = buttonDesigns();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].box = tallButtonBox(i);
        buttons[i].font.points = kTallButtonPoints;
    }
    return buttons;
}

}  // namespace

Size canvasSize(Layout layout) {
    if (layout == Layout::Tall) return kTallCanvas;
    return {kClientWidthPixels, kClientHeightPixels};
}

Point pyramidOffset(Layout layout) { return layout == Layout::Tall ? kTallPyramidOffset : Point{}; }

const LabelDesign& labelDesign(Item item, Layout layout) {
    if (layout == Layout::Wide) return labelDesign(item);
    static const TallLabels tall;
    const auto at = static_cast<std::size_t>(item);
    return at < tall.designs.size() ? tall.designs[at] : labelDesign(item);
}

const std::array<ButtonDesign, 3>& buttonDesigns(Layout layout) {
    if (layout == Layout::Wide) return buttonDesigns();
    static const std::array<ButtonDesign, 3> tall = tallButtons();
    return tall;
}

const ButtonDesign& buttonDesign(Button button, Layout layout) {
    return buttonDesigns(layout)[buttonIndex(button)];
}

Rect targetBox(Layout layout) { return layout == Layout::Tall ? kTallTarget : targetBox(); }

Rect bannerFaceBox(int top, Layout layout) {
    return onCanvas(bannerFaceBox(top), pyramidOffset(layout));
}

Rect backgroundBox(Layout layout) {
    // Behind the pyramid as in the design; above and below it lies the window's colour.
    return onCanvas(backgroundBox(), pyramidOffset(layout));
}

}  // namespace pilora

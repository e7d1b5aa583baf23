#include "board/design.h"

#include <cmath>

namespace pilora {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 192, 0};

const std::array<LabelDesign, 8> kLabels = {{
    {.item = Item::Instruction,
     .box = pixelBox(1237, 0, 9090, 720),
     .colour = kBlue,
     .wraps = true,
     .font = {.kind = FontKind::Gothic, .points = 18, .bold = true},
     // The read-me link stands in the box's top right corner.
     .keepsClearOf = Item::ReadmeLink},
    {.item = Item::Prompt,
     .box = pixelBox(510, 1080, 3105, 975),
     .colour = kBlue,
     .wraps = true,
     .font = {.kind = FontKind::BlackGothic, .points = 15.75}},
    {.item = Item::ScoreTitle,
     .box = pixelBox(9270, 3540, 2010, 360),
     .colour = kGreen,
     .align = Align::Right,
     .sizedToText = true,
     .font = {.kind = FontKind::Gothic, .points = 18, .bold = true}},
    {.item = Item::Lament,
     .box = pixelBox(2760, 1800, 6045, 1995),
     .colour = Rgb{255, 128, 128},
     .align = Align::Centre,
     .sizedToText = true,
     .font = {.kind = FontKind::Pop, .points = 99.75, .italic = true}},
    {.item = Item::Banner,
     .box = pixelBox(2835, 150, 7455, kBannerHeight),
     .colour = Rgb{255, 255, 0},
     .wraps = true,
     .font = {.kind = FontKind::Pop, .points = 27.75}},
    {.item = Item::ApexHint,
     .box = pixelBox(6360, 720, 3015, 315),
     .colour = Rgb{255, 0, 0},
     .wraps = true,
     .font = {.kind = FontKind::BlackGothic, .points = 15.75}},
    {.item = Item::ReadmeLink,
     .box = pixelBox(9975, 120, 1485, 240),
     .colour = kGreen,
     .align = Align::Centre,
     .sizedToText = true,
     .font = {.kind = FontKind::Gothic, .points = 12, .italic = true, .underline = true}},
    {.item = Item::Score,
     .box = pixelBox(9870, 4080, 615, 405),
     .colour = std::nullopt,
     .align = Align::Centre,
     .wraps = true,
     .font = {.kind = FontKind::Gothic, .points = 18, .bold = true}},
}};

const std::array<ButtonDesign, 3> kButtons = {{
    {.button = Button::Reset,
     .text = "リセット",
     .box = pixelBox(9990, 1080, 1515, 465),
     .font = {.kind = FontKind::Gothic, .points = 9.75, .bold = true}},
    {.button = Button::End,
     .text = "エンド",
     .box = pixelBox(9990, 1680, 1515, 465),
     .font = {.kind = FontKind::Gothic, .points = 11.25, .bold = true}},
    {.button = Button::Homepage,
     .text = "ホームページ",
     .box = pixelBox(9990, 480, 1515, 465),
     .font = {.kind = FontKind::Gothic, .points = 11.25, .bold = true, .italic = true},
     .colours = ButtonColours{.face = {255, 0, 255},
                              .edge = {255, 128, 255},
                              .focusRing = {96, 0, 96},
                              .text = {0, 0, 0}}},
}};

// Okabe and Ito's colours, which colour-blind players tell apart too, in the
// order of the faces; the fallen tile is grey.
constexpr std::array<Rgb, kFaceCount> kFaceStandIns = {{{0xE6, 0x9F, 0x00},
                                                        {0x56, 0xB4, 0xE9},
                                                        {0x00, 0x9E, 0x73},
                                                        {0xF0, 0xE4, 0x42},
                                                        {0x00, 0x72, 0xB2},
                                                        {0xD5, 0x5E, 0x00},
                                                        {0xCC, 0x79, 0xA7}}};
constexpr Rgb kFallenStandIn{128, 128, 128};

}  // namespace

const char* const kInstructionText =
    "積み重なった画像を獲得してポイントを増やそう、ただし落とさないように";
const char* const kScoreTitleText = "獲得ポイント";
const char* const kBannerText =
    "おめでとうございます。これからも仲良くしてね。ホームページもよろしく";
const char* const kApexHintText = "←必ず最初はこれを";
const char* const kReadmeLinkText = "お読みください";

const char* fixedTextOf(Item label) {
    switch (label) {
        case Item::Instruction:
            return kInstructionText;
        case Item::ScoreTitle:
            return kScoreTitleText;
        case Item::Banner:
            return kBannerText;
        case Item::ApexHint:
            return kApexHintText;
        case Item::ReadmeLink:
            return kReadmeLinkText;
        default:
            return "";
    }
}

int FontStyle::pixelSize() const { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

const LabelDesign& labelDesign(Item item) {
    for (const LabelDesign& l : kLabels)
        if (l.item == item) return l;
    return kLabels.front();
}

const std::array<ButtonDesign, 3>& buttonDesigns() { return kButtons; }

const ButtonDesign& buttonDesign(Button button) {
    for (const ButtonDesign& b : kButtons)
        if (b.button == button) return b;
    return kButtons.front();
}

Rect targetBox() { return pixelBox(1080, 2160, 1395, 1545); }

Rect bannerFaceBox(int top) { return pixelBox(1275, top, 1545, 1815); }

Size pictureFileSize(PictureRef picture) {
    if (picture == PictureRef::Fallen) return {256, 192};
    if (faceOf(picture) >= 0) return {320, 410};
    return {};
}

Rgb standInColour(PictureRef picture) {
    const int face = faceOf(picture);
    return face >= 0 ? kFaceStandIns[static_cast<std::size_t>(face)] : kFallenStandIn;
}

}  // namespace pilora

#include "board/design.h"

#include <cmath>

namespace pilora {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 192, 0};

const std::array<LabelDesign, 8> kLabels = {{
    {Item::Instruction,
     pixelBox(1237, 0, 9090, 720),
     kBlue,
     Align::Left,
     true,
     false,
     {FontKind::Gothic, 18, true}},
    {Item::Prompt,
     pixelBox(510, 1080, 3105, 975),
     kBlue,
     Align::Left,
     true,
     false,
     {FontKind::BlackGothic, 15.75}},
    {Item::ScoreTitle,
     pixelBox(9270, 3540, 2010, 360),
     kGreen,
     Align::Right,
     false,
     true,
     {FontKind::Gothic, 18, true}},
    {Item::Lament,
     pixelBox(2760, 1800, 6045, 1995),
     Rgb{255, 128, 128},
     Align::Centre,
     false,
     true,
     {FontKind::Pop, 99.75, false, true}},
    {Item::Banner,
     pixelBox(2835, 150, 7455, kBannerHeight),
     Rgb{255, 255, 0},
     Align::Left,
     true,
     false,
     {FontKind::Pop, 27.75}},
    {Item::ApexHint,
     pixelBox(6360, 720, 3015, 315),
     Rgb{255, 0, 0},
     Align::Left,
     true,
     false,
     {FontKind::BlackGothic, 15.75}},
    {Item::ReadmeLink,
     pixelBox(9975, 120, 1485, 240),
     kGreen,
     Align::Centre,
     false,
     true,
     {FontKind::Gothic, 12, false, true, true}},
    {Item::Score,
     pixelBox(9870, 4080, 615, 405),
     std::nullopt,
     Align::Centre,
     true,
     false,
     {FontKind::Gothic, 18, true}},
}};

const std::array<ButtonDesign, 3> kButtons = {{
    {Button::Reset,
     "リセット",
     pixelBox(9990, 1080, 1515, 465),
     {FontKind::Gothic, 9.75, true},
     std::nullopt},
    {Button::End,
     "エンド",
     pixelBox(9990, 1680, 1515, 465),
     {FontKind::Gothic, 11.25, true},
     std::nullopt},
    {Button::Homepage,
     "ホームページ",
     pixelBox(9990, 480, 1515, 465),
     {FontKind::Gothic, 11.25, true, true},
     Rgb{255, 0, 255}},
}};

}  // namespace

const char* const kInstructionText =
    "積み重なった画像を獲得してポイントを増やそう、ただし落とさないように";
const char* const kScoreTitleText = "獲得ポイント";
const char* const kBannerText =
    "おめでとうございます。これからも仲良くしてね。ホームページもよろしく";
const char* const kApexHintText = "←必ず最初はこれを";
const char* const kReadmeLinkText = "お読みください";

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

}  // namespace pilora

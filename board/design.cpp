/*
 * Keeps the board's look in constant tables and answers questions about a label, a button or a
 * picture by looking up its row. Words are fetched in the language asked for, and a picture's file
 * is chosen by the size it is drawn at. gameText walks the same label and button tables, so a new
 * row there also reaches the text that fonts are checked against, provided textsOf knows its
 * words.
 */
#include "board/design.h"

#include <cmath>

#include "game/rules.h"

namespace pilora {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 192, 0};

// Rows are found by their item, but the instruction must stay first, since labelDesign falls back
// on the first row. Its box ends at 1237 + 9090 = 10327, past the read-me link's left edge at
// 9975, which is why it has to keep clear of that label.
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

// The order here is the focus order and also what buttonIndex returns, so moving a row changes
// both. It is not the order on the board: from top to bottom the boxes stand at 480 (Homepage),
// 1080 (Reset) and 1680 (End), so Tab goes down from Reset to End and then up to Homepage.
const std::array<ButtonDesign, 3> kButtons = {{
    {.button = Button::Reset,
     .text = Message::ResetButton,
     .box = pixelBox(9990, 1080, 1515, 465),
     .font = {.kind = FontKind::Gothic, .points = 9.75, .bold = true}},
    {.button = Button::End,
     .text = Message::EndButton,
     .box = pixelBox(9990, 1680, 1515, 465),
     .font = {.kind = FontKind::Gothic, .points = 11.25, .bold = true}},
    {.button = Button::Homepage,
     .text = Message::HomepageButton,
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

const char* fixedTextOf(Item label, Language language) {
    switch (label) {
        case Item::Instruction:
            return text(language, Message::Instruction);
        case Item::ScoreTitle:
            return text(language, Message::ScoreTitle);
        case Item::Banner:
            return text(language, Message::Banner);
        case Item::ApexHint:
            return text(language, Message::ApexHint);
        case Item::ReadmeLink:
            return text(language, Message::ReadmeLink);
        // A new label with a fixed text needs a case above. Without one it comes out empty here,
        // and textsOf, which falls back on this function, adds none of its characters to gameText.
        default:
            return "";
    }
}

// A point is 1/72 inch and the design has 96 pixels to the inch, so 15.75 points give 21 pixels
// and 99.75 give 133. The sizes in the tables all come out whole; another, such as 11 points
// (14.67), is rounded to 15, not cut to 14.
int FontStyle::pixelSize() const { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

const LabelDesign& labelDesign(Item item) {
    for (const LabelDesign& l : kLabels)
        if (l.item == item) return l;
    return kLabels.front();
}

const std::array<ButtonDesign, 3>& buttonDesigns() { return kButtons; }

std::size_t buttonIndex(Button button) {
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i].button == button) return i;
    // A button without a row would share place 0 with Reset, so each Button needs one in kButtons.
    return 0;
}

const ButtonDesign& buttonDesign(Button button) {
    for (const ButtonDesign& b : kButtons)
        if (b.button == button) return b;
    return kButtons.front();
}

const char* buttonText(Button button, Language language) {
    return text(language, buttonDesign(button).text);
}

Rect targetBox() { return pixelBox(1080, 2160, 1395, 1545); }

// Only the top varies. The right edge, 1275 + 1545 = 2820, lies 15 short of the left edge of the
// banner's box in kLabels, so the face stands just beside the words.
Rect bannerFaceBox(int top) { return pixelBox(1275, top, 1545, 1815); }

namespace {

struct PictureFiles {
    PictureFile plain;
    PictureFile dense;
};

// The pictures' real pixel sizes: forDrawing compares against them and PictureFile hands them on,
// so they must change together with the files.
constexpr Size kFaceFileSize{320, 410};
constexpr Size kFallenFileSize{256, 192};

constexpr Size twice(Size s) { return {2 * s.width, 2 * s.height}; }

// Indexed by the number faceOf gives, as kFaceStandIns is. A std::array fills absent rows
// silently, so a larger kFaceCount without new rows here would yield files with no name.
constexpr std::array<PictureFiles, kFaceCount> kFaceFiles = {{
    {{"face0.jpg", kFaceFileSize}, {"face0@2x.jpg", twice(kFaceFileSize)}},
    {{"face1.jpg", kFaceFileSize}, {"face1@2x.jpg", twice(kFaceFileSize)}},
    {{"face2.jpg", kFaceFileSize}, {"face2@2x.jpg", twice(kFaceFileSize)}},
    {{"face3.jpg", kFaceFileSize}, {"face3@2x.jpg", twice(kFaceFileSize)}},
    {{"face4.jpg", kFaceFileSize}, {"face4@2x.jpg", twice(kFaceFileSize)}},
    {{"face5.jpg", kFaceFileSize}, {"face5@2x.jpg", twice(kFaceFileSize)}},
    {{"face6.jpg", kFaceFileSize}, {"face6@2x.jpg", twice(kFaceFileSize)}},
}};
constexpr PictureFiles kFallenFiles{{"fallen.jpg", kFallenFileSize},
                                    {"fallen@2x.jpg", twice(kFallenFileSize)}};
constexpr PictureFiles kBackgroundFiles{{"background.jpg", kBackgroundSize},
                                        {"background@2x.jpg", twice(kBackgroundSize)}};

PictureFile forDrawing(const PictureFiles& files, Size drawn) {
    const Size plain = files.plain.size;
    // One side too large is enough: a face drawn at 320 by 410 uses the plain file, at 321 by 400
    // the dense one. Beyond twice the plain size the dense file is still the answer, and is
    // stretched.
    return drawn.width > plain.width || drawn.height > plain.height ? files.dense : files.plain;
}

}  // namespace

PictureFile pictureFile(PictureRef picture, Size drawn) {
    if (picture == PictureRef::Fallen) return forDrawing(kFallenFiles, drawn);
    const int face = faceOf(picture);
    // This must come before the cast below: a negative face turned into std::size_t would index
    // far outside the table.
    if (face < 0) return {};
    return forDrawing(kFaceFiles[static_cast<std::size_t>(face)], drawn);
}

PictureFile backgroundFile(Size drawn) { return forDrawing(kBackgroundFiles, drawn); }

std::vector<std::string> textsOf(Item label, Language language) {
    // A fresh state supplies the prompt and the lament a game starts with, so those words are not
    // written out a second time here.
    const GameState start = newGameState();
    std::vector<std::string> texts;
    switch (label) {
        case Item::Prompt:
            // The prompts are listed by hand: one that the rules gain later must be added here, or
            // a font chosen or cut by gameText may lack its characters.
            for (const std::string& rules : {start.prompt.text, std::string(kEndgamePrompt)})
                texts.emplace_back(translated(language, rules));
            return texts;
        case Item::Lament:
            texts.emplace_back(translated(language, start.lament.text));
            for (int i = 0; i < kLamentCount; ++i)
                texts.emplace_back(translated(language, lamentText(i)));
            return texts;
        case Item::Score:
            // Both ends count, 0 and kTileCount itself, so there is one more text than there are
            // tiles.
            for (int score = 0; score <= kTileCount; ++score)
                texts.push_back(std::to_string(score));
            return texts;
        default:
            return {fixedTextOf(label, language)};
    }
}

// Texts are joined with nothing between them and repeats are kept, so the result serves as a
// supply of characters, not as a list to split again.
std::string gameText() {
    std::string text;
    for (Language language : kLanguages) {
        for (const LabelDesign& label : kLabels)
            for (const std::string& each : textsOf(label.item, language)) text += each;
        for (const ButtonDesign& b : kButtons) text += buttonText(b.button, language);
    }
    return text;
}

Rgb standInColour(PictureRef picture) {
    const int face = faceOf(picture);
    // Whatever has no face gets the grey, the fallen tile included, so unlike pictureFile this
    // needs no separate test for it.
    return face >= 0 ? kFaceStandIns[static_cast<std::size_t>(face)] : kFallenStandIn;
}

}  // namespace pilora

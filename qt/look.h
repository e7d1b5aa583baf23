// How the board's labels, buttons and texts look: fonts, colours, boxes.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QTextLayout;

#include <array>
#include <map>
#include <utility>

namespace pilora {

// The window's background colour, seen where the background picture ends.
inline const QColor kWindowColour(255, 255, 192);

// The things drawn on the board, other than the background.
enum class Item {
    Tile,
    Instruction,  // how to play, across the top
    Prompt,       // above the target: what to click
    ScoreTitle,   // the words above the score
    Lament,       // over the pyramid when the game is lost
    Banner,       // the win banner
    ApexHint,     // the arrow at the apex
    ReadmeLink,
    Score,
    Target,      // the picture of the face to take next
    BannerFace,  // the face that slides with the banner
};

// The fonts the board was designed with, by their character.
enum class FontKind {
    Gothic,       // a plain proportional gothic
    Pop,          // a round, playful display face
    BlackGothic,  // a very heavy gothic
};

struct FontStyle {
    FontKind kind = FontKind::Gothic;
    double points = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A font of that character, with fallbacks, sized in pixels at 96 dpi.
QFont makeFont(const FontStyle& style);

struct LabelLook {
    Item item = Item::Instruction;
    QRect designBox;  // pixels
    QColor colour;
    Qt::Alignment align = Qt::AlignLeft;
    bool wraps = false;        // keeps its box and wraps inside it
    bool sizedToText = false;  // fits its box to its one-line text
    QFont font;
};

struct ButtonLook {
    QString text;
    QRect box;  // pixels
    QFont font;
};

class Look {
public:
    Look();

    // Item must be one of the labels (the items with a text).
    const LabelLook& label(Item item) const;
    // Draws the label's text in its box, lines as close as the board was designed with.
    void drawText(QPainter& painter, const LabelLook& look, const QRect& box,
                  const QString& text) const;
    struct Placed {
        QRect box;        // a click here hits the label
        QRect paintArea;  // drawing the text may touch this
    };
    // Where the label stands with this text: in its design box, or for a label
    // sized to its text in a box fitted to the text that keeps the design
    // box's centre. Italics and tall lines may paint a little past the box.
    Placed place(const LabelLook& look, const QString& text) const;

    const ButtonLook& homepageButton() const { return homepageButton_; }
    const ButtonLook& endButton() const { return endButton_; }
    const ButtonLook& resetButton() const { return resetButton_; }

private:
    Placed measure(const LabelLook& look, const QString& text) const;
    // Breaks the text into lines of the box's width; returns the height of one line.
    int layOut(QTextLayout& layout, const LabelLook& look, int width) const;

    std::array<LabelLook, 8> labels_;
    // Text layout is the dearest part of a tick; each label's few texts are measured once.
    mutable std::map<std::pair<Item, QString>, Placed> measured_;
    ButtonLook homepageButton_;
    ButtonLook endButton_;
    ButtonLook resetButton_;
};

// The fixed texts of the board.
QString instructionText();
QString scoreTitleText();
QString bannerText();
QString apexHintText();
QString readmeLinkText();

}  // namespace pilora

#include "qt/look.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "qt/log.h"
#include "qt/twips.h"

namespace pilora {
namespace {

constexpr double kLineSpacing = 1.1;  // in ems

// The board was laid out with Japanese Windows fonts; these are the closest
// faces a free desktop has, in order of preference.
QStringList familiesFor(FontKind kind) {
    switch (kind) {
        case FontKind::Pop:
            return {QStringLiteral("Reggae One"), QStringLiteral("M PLUS 1"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")};
        case FontKind::BlackGothic:
            // M PLUS 1 has no arrows; the gothic already loaded for the other
            // labels draws them, rather than a second large CJK font.
            return {QStringLiteral("M PLUS 1"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")};
        case FontKind::Gothic:
            break;
    }
    return {QStringLiteral("IPAPGothic"), QString::fromUtf8("IPA Pゴシック"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")};
}

LabelLook makeLabel(Item item, QRect box, QColor colour, Qt::Alignment align, bool wraps,
                    bool sizedToText, const FontStyle& font) {
    return LabelLook{item, box, colour, align, wraps, sizedToText, makeFont(font)};
}

}  // namespace

QFont makeFont(const FontStyle& style) {
    QFont f;
    f.setFamilies(familiesFor(style.kind));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(static_cast<int>(std::lround(style.points * 96.0 / 72.0)));
    if (style.kind == FontKind::BlackGothic)
        f.setWeight(QFont::Black);  // faces with fewer weights take their heaviest
    else
        f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    qCDebug(artLog) << "a font of" << f.pixelSize() << "px asked as" << f.families()
                    << "is drawn with" << QFontInfo(f).family();
    return f;
}

// Each tick rebuilds the scene from these: converted from UTF-8 once, then shared.
QString instructionText() {
    static const QString text =
        QString::fromUtf8("積み重なった画像を獲得してポイントを増やそう、ただし落とさないように");
    return text;
}
QString scoreTitleText() {
    static const QString text = QString::fromUtf8("獲得ポイント");
    return text;
}
QString bannerText() {
    static const QString text =
        QString::fromUtf8("おめでとうございます。これからも仲良くしてね。ホームページもよろしく");
    return text;
}
QString apexHintText() {
    static const QString text = QString::fromUtf8("←必ず最初はこれを");
    return text;
}
QString readmeLinkText() {
    static const QString text = QString::fromUtf8("お読みください");
    return text;
}

Look::Look()
    : labels_{
          makeLabel(Item::Instruction, toPixels(1237, 0, 9090, 720), QColor(0, 0, 255), Qt::AlignLeft,
                    true, false, {FontKind::Gothic, 18, true}),
          makeLabel(Item::Prompt, toPixels(510, 1080, 3105, 975), QColor(0, 0, 255), Qt::AlignLeft,
                    true, false, {FontKind::BlackGothic, 15.75}),
          makeLabel(Item::ScoreTitle, toPixels(9270, 3540, 2010, 360), QColor(0, 192, 0),
                    Qt::AlignRight, false, true, {FontKind::Gothic, 18, true}),
          makeLabel(Item::Lament, toPixels(2760, 1800, 6045, 1995), QColor(255, 128, 128),
                    Qt::AlignHCenter, false, true, {FontKind::Pop, 99.75, false, true}),
          makeLabel(Item::Banner, toPixels(2835, 150, 7455, kBannerHeight), QColor(255, 255, 0),
                    Qt::AlignLeft, true, false, {FontKind::Pop, 27.75}),
          makeLabel(Item::ApexHint, toPixels(6360, 720, 3015, 315), QColor(255, 0, 0), Qt::AlignLeft,
                    true, false, {FontKind::BlackGothic, 15.75}),
          makeLabel(Item::ReadmeLink, toPixels(9975, 120, 1485, 240), QColor(0, 192, 0),
                    Qt::AlignHCenter, false, true, {FontKind::Gothic, 12, false, true, true}),
          // The score takes the desktop's button-text colour when drawn.
          makeLabel(Item::Score, toPixels(9870, 4080, 615, 405), QColor(), Qt::AlignHCenter, true,
                    false, {FontKind::Gothic, 18, true}),
      },
      homepageButton_{QString::fromUtf8("ホームページ"), toPixels(9990, 480, 1515, 465),
                makeFont({FontKind::Gothic, 11.25, true, true})},
      endButton_{QString::fromUtf8("エンド"), toPixels(9990, 1680, 1515, 465),
                makeFont({FontKind::Gothic, 11.25, true})},
      resetButton_{QString::fromUtf8("リセット"), toPixels(9990, 1080, 1515, 465),
            makeFont({FontKind::Gothic, 9.75, true})} {}

const LabelLook& Look::label(Item item) const {
    for (const LabelLook& l : labels_)
        if (l.item == item) return l;
    return labels_.front();
}

int Look::layOut(QTextLayout& layout, const LabelLook& look, int width) const {
    // The board's fonts set their lines about one em apart; free fonts leave
    // more room, which would push the last line of a box out of it.
    const QFontMetrics fm(look.font);
    const int lineHeight = static_cast<int>(std::lround(look.font.pixelSize() * kLineSpacing));
    const qreal lift = (fm.height() - lineHeight) / 2.0;
    QTextOption option(look.align);
    option.setWrapMode(look.wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                  : QTextOption::NoWrap);
    layout.setFont(look.font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, row * lineHeight - lift));
    }
    layout.endLayout();
    return lineHeight;
}

void Look::drawText(QPainter& painter, const LabelLook& look, const QRect& box,
                    const QString& text) const {
    QTextLayout layout(text);
    layOut(layout, look, box.width());
    layout.draw(&painter, box.topLeft());
}

Look::Placed Look::place(const LabelLook& look, const QString& text) const {
    const auto key = std::make_pair(look.item, text);
    auto found = measured_.find(key);
    if (found == measured_.end()) found = measured_.emplace(key, measure(look, text)).first;
    return found->second;
}

Look::Placed Look::measure(const LabelLook& look, const QString& text) const {
    const QFontMetrics fm(look.font);
    QRect box = look.designBox;
    QTextLayout layout(text);
    if (look.sizedToText) {
        const int width = fm.horizontalAdvance(text);
        const int lineHeight = layOut(layout, look, width);
        box = QRect(box.x() + (box.width() - width) / 2, box.y(), width, lineHeight);
    } else {
        layOut(layout, look, box.width());
    }
    // Lines may run below the box, glyphs reach above and below their line,
    // and italic strokes lean out past the advance: leave them room.
    const QRect lines = layout.boundingRect().toAlignedRect().translated(box.topLeft());
    const int lean = look.font.italic() ? look.font.pixelSize() / 3 : 0;
    const int reach = std::max(0, (fm.height() - box.height()) / 2);
    return Placed{box, box.united(lines).adjusted(-lean - 2, -reach - 2, lean + 2, reach + 2)};
}

}  // namespace pilora

/*
 * Draws the seven faces as vector shapes in one shared design space and pairs each with its card
 * colour. The two public functions look a face up in a single table, so its drawing and its card
 * cannot drift apart. A drawing function lays down the silhouette of its main shapes first, then
 * paints the parts from back to front, since later parts cover earlier ones. Small helpers for
 * fur, eyes, cheeks and mouth keep the animals alike; no state is kept between calls.
 */
#include "characters.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace art {
namespace {

// Stroke widths in design units. The outer outline is stroked centred on the
// silhouette, so half of it shows: about 2 px once a tile is 65 px wide.
constexpr qreal kOutline = 26;
constexpr qreal kLine = 5.5;
// The mirror axis of the faces: a point at x has its twin at 2 * kMid - x, so 72 pairs with 248.
constexpr qreal kMid = kDesignWidth / 2;

const QColor kWhite{255, 255, 255};
const QColor kBlush{255, 105, 140, 120};
const QColor kPink{247, 156, 184};

// A fur brush: lit from the upper left so the heads look round.
QBrush fur(const QColor& base, QPointF centre, qreal radius) {
    // With radius 100 the light's centre sits 30 left of and 35 above `centre`; the plain colour
    // is reached 87.5 from there and the darkest from 125 on. The lower right rim is about 146
    // away, so it gets the full darkening.
    QRadialGradient g(centre + QPointF(-radius * 0.3, -radius * 0.35), radius * 1.25);
    g.setColorAt(0.0, base.lighter(112));
    g.setColorAt(0.7, base);
    g.setColorAt(1.0, base.darker(112));
    return QBrush(g);
}

// Shiny cartoon eye: a dark oval with two glints.
void eye(Sketch& s, QPointF c, qreal rx, qreal ry) {
    // The glints are placed and sized as fractions of the radii, so an eye of any size keeps its
    // look. They must follow the dark oval, which would otherwise cover them.
    s.fill(ellipse(c, rx, ry), kInk);
    s.fill(ellipse(c + QPointF(-rx * 0.28, -ry * 0.36), rx * 0.42, ry * 0.32), kWhite);
    s.fill(circle(c + QPointF(rx * 0.35, ry * 0.4), rx * 0.16), QColor(255, 255, 255, 200));
}

// The two eyes are copies, not mirror images: both have their large glint at the upper left, in
// agreement with the light on the fur.
void eyes(Sketch& s, qreal dx, qreal y, qreal rx, qreal ry) {
    eye(s, {kMid - dx, y}, rx, ry);
    eye(s, {kMid + dx, y}, rx, ry);
}

// `dx` is the distance of each cheek from the middle. The default blush is translucent and takes
// on the colour below it, so the head must be painted before it.
void cheeks(Sketch& s, qreal dx, qreal y, qreal rx = 22, qreal ry = 13,
            const QColor& blush = kBlush) {
    s.fill(ellipse({kMid - dx, y}, rx, ry), blush);
    s.fill(ellipse({kMid + dx, y}, rx, ry), blush);
}

// The little "w" mouth under a nose.
void catMouth(Sketch& s, qreal top, qreal halfWidth, qreal depth) {
    // A short line drops from the nose to `top`, then two curves hang from it side by side. With
    // both control points at `depth`, a curve sinks to three quarters of it: the cat's mouth, at
    // 314 with depth 16, reaches 326.
    QPainterPath m;
    m.moveTo(kMid, top - depth * 0.6);
    m.lineTo(kMid, top);
    m.moveTo(kMid - halfWidth, top);
    m.cubicTo(kMid - halfWidth, top + depth, kMid, top + depth, kMid, top);
    m.cubicTo(kMid, top + depth, kMid + halfWidth, top + depth, kMid + halfWidth, top);
    s.stroke(m, kLine);
}

// Joins a left part with its mirror image into one path. Halves that cross the middle merge
// without a seam: the cat's muzzle is built from an ellipse that reaches 6 units past it.
QPainterPath both(const QPainterPath& left) { return left.united(mirrored(left, kMid)); }

// --- the seven characters -------------------------------------------------

// Cat: pointed ears and whiskers.
void drawCat(Sketch& s) {
    const QColor coat(247, 168, 70);
    const QColor stripe(214, 112, 36);
    const QPainterPath head = ellipse({kMid, 258}, 130, 110);
    // The two lower corners lie inside the head's ellipse, so the union has no gap between ear and
    // head.
    const QPainterPath earL = polygon({{40, 222}, {52, 48}, {150, 152}});
    const QPainterPath ears = both(earL);
    s.silhouette(head.united(ears), kOutline);

    // Whiskers reach past the head: part of the cat's outline even when tiny.
    QPainterPath whiskers;
    // The roots are 17 apart, at 296, 313 and 330, but the tips lie at 272, 311 and 350, so the
    // whiskers fan out. The tips are 14 units beyond the sides of the design space.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 296 + i * 17;
        whiskers.moveTo(72, y);
        whiskers.lineTo(-14, y - 24 + i * 22);
        whiskers.moveTo(2 * kMid - 72, y);
        whiskers.lineTo(2 * kMid + 14, y - 24 + i * 22);
    }
    s.stroke(whiskers, 6);

    // The ears and their pink insides come before the head, which then hides their lower ends and
    // the roots of the whiskers.
    s.fillInked(ears, fur(coat, {kMid, 120}, 140), kLine);
    s.fill(both(polygon({{66, 184}, {70, 92}, {128, 150}})), kPink);
    s.fillInked(head, fur(coat, {kMid, 258}, 130), kLine);

    QPainterPath stripes;
    stripes.moveTo(kMid, 152);
    stripes.lineTo(kMid, 190);
    stripes.moveTo(kMid - 32, 156);
    stripes.lineTo(kMid - 26, 184);
    stripes.moveTo(kMid + 32, 156);
    stripes.lineTo(kMid + 26, 184);
    stripes.moveTo(34, 250);
    stripes.lineTo(62, 256);
    stripes.moveTo(2 * kMid - 34, 250);
    stripes.lineTo(2 * kMid - 62, 256);
    s.stroke(stripes, 10, stripe);

    s.fill(both(ellipse({kMid - 27, 316}, 33, 26)), QColor(255, 246, 230));
    eyes(s, 55, 258, 17, 25);
    cheeks(s, 88, 300);
    s.fillInked(polygon({{kMid - 15, 290}, {kMid + 15, 290}, {kMid, 304}}), kPink, 4);
    catMouth(s, 314, 22, 16);
}

// Dog: long floppy ears hanging by the cheeks, big nose, tongue out.
void drawDog(Sketch& s) {
    const QColor coat(255, 252, 244);
    const QColor ear(122, 74, 42);
    // The second ellipse widens the lower face into jowls: at y 300 the first is about 97 units to
    // a side, the second 104.
    const QPainterPath head = ellipse({kMid, 238}, 114, 118).united(ellipse({kMid, 300}, 104, 74));
    const QPainterPath earL = rotated(ellipse({42, 250}, 40, 98), {42, 250}, 20);
    const QPainterPath ears = both(earL);
    // The tongue ends at 378, a little below the head's edge there, so it has to be part of the
    // silhouette to get the outer outline.
    const QPainterPath tongue = ellipse({kMid + 12, 350}, 20, 28);
    s.silhouette(head.united(ears).united(tongue), kOutline);

    s.fillInked(head, fur(coat, {kMid, 240}, 120), kLine);
    s.fill(ellipse({kMid + 44, 212}, 38, 42), QColor(222, 168, 106));
    s.fill(ellipse({kMid, 304}, 74, 52), QColor(246, 232, 210));
    s.fillInked(tongue, QColor(240, 98, 120), kLine);
    QPainterPath tongueLine;
    tongueLine.moveTo(kMid + 12, 334);
    tongueLine.lineTo(kMid + 12, 356);
    s.stroke(tongueLine, 3.5, QColor(180, 50, 70));
    // Painted after the head, unlike the cat's ears, so that they hang over the cheeks.
    s.fillInked(ears, fur(ear, {42, 200}, 110), kLine);
    eyes(s, 48, 222, 17, 23);
    s.fillInked(ellipse({kMid, 272}, 27, 19), kInk, kLine);
    s.fill(ellipse({kMid - 8, 266}, 9, 5), QColor(255, 255, 255, 170));
    catMouth(s, 316, 30, 18);
}

// Rabbit: two tall upright ears.
void drawRabbit(Sketch& s) {
    const QColor coat(252, 247, 250);
    const QPainterPath head = ellipse({kMid, 292}, 120, 98);
    // The pivot (114, 232) is the ellipse's lowest point and lies inside the head, so the tilt
    // swings the tip while the foot stays put. The pink inside below must use the same pivot and
    // angle to stay centred in the ear.
    const QPainterPath earL = rotated(ellipse({114, 132}, 37, 100), {114, 232}, -9);
    const QPainterPath ears = both(earL);
    s.silhouette(head.united(ears), kOutline);

    s.fillInked(ears, fur(coat, {kMid, 110}, 140), kLine);
    s.fill(both(rotated(ellipse({114, 140}, 17, 76), {114, 232}, -9)), kPink);
    s.fillInked(head, fur(coat, {kMid, 292}, 122), kLine);
    eyes(s, 50, 286, 16, 22);
    cheeks(s, 84, 322);
    // The teeth start at 330, and the mouth's curves sink to 335; the mouth is therefore drawn
    // last, over the top of the teeth.
    const QPainterPath teeth = roundedRect({kMid - 17, 330, 34, 28}, 5, 5);
    s.fillInked(teeth, kWhite, 4.5);
    QPainterPath gap;
    gap.moveTo(kMid, 332);
    gap.lineTo(kMid, 356);
    s.stroke(gap, 3.5);
    s.fillInked(ellipse({kMid, 312}, 13, 9), kPink, 4);
    catMouth(s, 326, 20, 12);
}

// Frog: a wide flat head with two eyes bulging on top, and a wide grin.
void drawFrog(Sketch& s) {
    const QColor skin(112, 196, 86);
    const QPainterPath head = ellipse({kMid, 292}, 154, 94);
    const QPainterPath bumps = both(circle({80, 190}, 58));
    s.silhouette(head.united(bumps), kOutline);

    s.fillInked(bumps, fur(skin, {80, 180}, 70), kLine);
    s.fillInked(head, fur(skin, {kMid, 292}, 150), kLine);
    s.fill(ellipse({kMid, 344}, 112, 36), QColor(196, 234, 150));
    // The whites reach down to 230, past the head's upper edge, so they have to follow the head.
    // Each pupil moves 4 units towards the middle, to 84 and 236, or the frog would seem to stare
    // past the player.
    for (qreal dx : {-80.0, 80.0}) {
        const QPointF c(kMid + dx, 190);
        s.fillInked(circle(c, 40), kWhite, 4.5);
        eye(s, c + QPointF(dx > 0 ? -4 : 4, 6), 19, 23);
    }
    s.fill(both(circle({kMid - 16, 262}, 5)), kInk);
    // Thin pink over green turns brown, so the frog's blush is stronger.
    cheeks(s, 112, 318, 24, 14, QColor(255, 150, 170, 190));
    QPainterPath grin;
    grin.moveTo(kMid - 92, 300);
    grin.cubicTo(kMid - 60, 350, kMid + 60, 350, kMid + 92, 300);
    s.stroke(grin, 7);
}

// Panda: round black ears, black eye patches and a bamboo shoot.
void drawPanda(Sketch& s) {
    const QPainterPath head = ellipse({kMid, 250}, 128, 112);
    const QPainterPath ears = both(circle({56, 152}, 46));
    // The bamboo leans out of the bottom right corner.
    QPainterPath stalk = rotated(roundedRect({270, 230, 30, 190}, 10, 10), {285, 325}, 28);
    QPainterPath leaf = rotated(ellipse({318, 218}, 14, 44), {318, 250}, 40);
    QPainterPath leaf2 = rotated(ellipse({340, 262}, 12, 38), {330, 290}, 80);
    const QPainterPath bamboo = stalk.united(leaf).united(leaf2);
    s.silhouette(head.united(ears).united(bamboo), kOutline);

    s.fillInked(ears, fur(QColor(60, 52, 58), {56, 140}, 50), kLine);
    s.fillInked(head, fur(kWhite, {kMid, 250}, 130), kLine);
    // The patch turns about its own centre, so the angle can change without moving it off the eye.
    const QPainterPath patchL = rotated(ellipse({104, 250}, 34, 47), {104, 250}, 38);
    s.fill(both(patchL), QColor(56, 48, 54));
    // The pupils move 2 units towards the middle, but the glint is 3 units left of the pupil in
    // both eyes: -5 against -2 on the right, -1 against 2 on the left. That keeps the light on one
    // side.
    for (qreal dx : {-54.0, 54.0}) {
        const QPointF c(kMid + dx, 242);
        s.fill(circle(c, 15), kWhite);
        s.fill(circle(c + QPointF(dx > 0 ? -2 : 2, 2), 9), kInk);
        s.fill(circle(c + QPointF(dx > 0 ? -5 : -1, -2), 3.5), kWhite);
    }
    s.fill(ellipse({kMid, 314}, 52, 36), QColor(246, 244, 240));
    s.fillInked(ellipse({kMid, 296}, 21, 14), kInk, 3);
    catMouth(s, 318, 20, 14);
    cheeks(s, 90, 310, 18, 11);

    const QColor green(140, 204, 70);
    // The bamboo comes after the face, so it stands in front; the stalk comes after its leaves and
    // covers where they join it.
    s.fillInked(leaf, green.darker(110), kLine);
    s.fillInked(leaf2, green.darker(110), kLine);
    s.fillInked(stalk, QBrush(green), kLine);
    QPainterPath nodes;
    for (qreal t : {0.33, 0.66}) {
        const qreal y = 230 + 190 * t;
        nodes.moveTo(270, y);
        nodes.lineTo(300, y);
    }
    // The nodes are laid out on the upright stalk, then turned about the same pivot and by the
    // same angle as the stalk; change one and the other must follow.
    s.stroke(rotated(nodes, {285, 325}, 28), 4.5);
}

// Chick: a round ball hatching out of its egg, with a tuft and a beak.
void drawChick(Sketch& s) {
    const QColor down(255, 222, 70);
    const QPainterPath body = circle({kMid, 224}, 112);
    QPainterPath tuft = ellipse({kMid, 104}, 13, 30);
    tuft = tuft.united(rotated(ellipse({kMid, 108}, 11, 26), {kMid, 132}, -32));
    tuft = tuft.united(rotated(ellipse({kMid, 108}, 11, 26), {kMid, 132}, 32));
    const QPainterPath wings = both(rotated(ellipse({44, 250}, 24, 40), {44, 250}, 35));

    // Lower half of the egg with a zigzag break along its top.
    QPainterPath shell;
    const int teeth = 8;
    const qreal left = 30, right = 290, rim = 282;
    shell.moveTo(left, rim);
    // Each tooth is 260 / 8 = 32.5 wide: the first rises from (30, 282) to its peak at (46.25,
    // 256). The loop ends on the last peak, and the line to `right` after it closes that tooth.
    for (int i = 0; i < teeth; ++i) {
        const qreal x0 = left + (right - left) * i / teeth;
        const qreal x1 = left + (right - left) * (i + 0.5) / teeth;
        shell.lineTo(x0, rim);
        shell.lineTo(x1, rim - 26);
    }
    shell.lineTo(right, rim);
    shell.cubicTo(right + 6, 350, 230, 398, kMid, 398);
    shell.cubicTo(90, 398, left - 6, 350, left, rim);
    shell.closeSubpath();

    s.silhouette(body.united(tuft).united(wings).united(shell), kOutline);
    s.fillInked(tuft, down.darker(104), kLine);
    s.fillInked(wings, down.darker(108), kLine);
    s.fillInked(body, fur(down, {kMid, 224}, 116), kLine);

    QLinearGradient shellShade(0, rim - 30, 0, 398);
    shellShade.setColorAt(0, QColor(255, 252, 242));
    shellShade.setColorAt(1, QColor(226, 218, 200));
    // Painted over the body and the wings, so the chick sits inside the egg.
    s.fillInked(shell, QBrush(shellShade), kLine);
    s.fill(ellipse({100, 330}, 14, 10), QColor(214, 200, 176));
    s.fill(ellipse({212, 350}, 10, 7), QColor(214, 200, 176));
    s.fill(ellipse({240, 312}, 8, 6), QColor(214, 200, 176));

    eyes(s, 50, 196, 16, 22);
    cheeks(s, 80, 232, 20, 12);
    const QColor beak(255, 140, 26);
    // The beak is two triangles, 2 units apart; their inked edges meet in a line that reads as the
    // mouth.
    s.fillInked(polygon({{kMid - 26, 222}, {kMid, 204}, {kMid + 26, 222}}), beak, 4.5);
    s.fillInked(polygon({{kMid - 22, 224}, {kMid + 22, 224}, {kMid, 244}}), beak.darker(112), 4.5);
}

// Lion: a big scalloped mane around a small round face.
void drawLion(Sketch& s) {
    const QColor maneColour(190, 92, 30);
    const QColor face(250, 204, 96);
    const QPointF c(kMid, 236);
    QPainterPath mane = circle(c, 128);
    const int lobes = 14;
    // The lobes lie about 25.7 degrees apart. The half step puts one straight up and one straight
    // down, which keeps the mane symmetrical. Neighbouring centres are about 54 units apart and
    // the radius is 36, so the lobes overlap without gaps.
    for (int i = 0; i < lobes; ++i) {
        const qreal a = 2 * M_PI * (i + 0.5) / lobes;
        mane = mane.united(circle(c + QPointF(std::cos(a), std::sin(a)) * 122, 36));
    }
    s.silhouette(mane, kOutline);

    // The lobes reach 122 + 36 = 158 from the centre, so a radius of 165 takes in the whole mane.
    QRadialGradient maneShade(c, 165);
    maneShade.setColorAt(0.5, maneColour.lighter(115));
    maneShade.setColorAt(1.0, maneColour.darker(115));
    s.fillInked(mane, QBrush(maneShade), kLine);
    // Tufts in the mane.
    QPainterPath streaks;
    // The same angles as the lobes, so a tuft runs along the middle of each one, ending 20 units
    // short of its rim.
    for (int i = 0; i < lobes; ++i) {
        const qreal a = 2 * M_PI * (i + 0.5) / lobes;
        const QPointF dir(std::cos(a), std::sin(a));
        streaks.moveTo(c + dir * 112);
        streaks.lineTo(c + dir * 138);
    }
    s.stroke(streaks, 5, maneColour.darker(150));

    const QPainterPath ears = both(circle({kMid - 66, 160}, 26));
    s.fillInked(ears, face, kLine);
    s.fill(both(circle({kMid - 66, 162}, 13)), face.darker(125));
    const QPainterPath head = ellipse({kMid, 252}, 96, 92);
    s.fillInked(head, fur(face, {kMid, 252}, 100), kLine);
    eyes(s, 40, 238, 14, 20);
    s.fill(both(ellipse({kMid - 22, 292}, 26, 20)), QColor(255, 243, 214));
    s.fillInked(roundedRect({kMid - 18, 264, 36, 20}, 9, 9), QColor(120, 62, 40), 4);
    catMouth(s, 296, 20, 14);
    cheeks(s, 66, 284, 16, 10);
}

// One row of the table below; a face's number is its row's place there, so reordering the rows
// renumbers the faces.
struct Character {
    QColor card;
    void (*draw)(Sketch&);
};

// Card colours are the Okabe-Ito set: told apart by colour-blind players too.
const std::array<Character, 7> kCharacters{{
    {QColor(0x00, 0x72, 0xB2), drawCat},
    {QColor(0xE6, 0x9F, 0x00), drawDog},
    {QColor(0xCC, 0x79, 0xA7), drawRabbit},
    {QColor(0xF0, 0xE4, 0x42), drawFrog},
    {QColor(0x00, 0x9E, 0x73), drawPanda},
    {QColor(0xD5, 0x5E, 0x00), drawChick},
    {QColor(0x56, 0xB4, 0xE9), drawLion},
}};

}  // namespace

// `at` throws std::out_of_range for a face outside 0 to 6; a negative number becomes a huge index
// in the cast and throws as well.
QColor cardColour(int face) { return kCharacters.at(static_cast<std::size_t>(face)).card; }

void drawCharacter(int face, Sketch& s) { kCharacters.at(static_cast<std::size_t>(face)).draw(s); }

}  // namespace art

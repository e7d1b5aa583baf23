/*
 * Reduces a set of pixels to a small colour table, and matches single colours to the entries of a
 * table. medianCut counts equal colours, starts with all of them in one Box and splits boxes along
 * their widest channel until there are enough or none can be split; each Box then yields its mean.
 * Alpha plays no part: the tables are opaque and matching reads only red, green and blue.
 */
#include "palette.h"

#include <algorithm>
#include <array>
#include <map>

namespace ico {
namespace {

struct Weighted {
    QRgb rgb;
    long count;
};

int channel(QRgb c, int which) { return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c); }

struct Box {
    std::vector<Weighted> colours;

    long weight() const {
        long sum = 0;
        for (const Weighted& w : colours) sum += w.count;
        return sum;
    }
    // The channel with the widest spread, and that spread.
    std::pair<int, int> widest() const {
        int best = 0, spread = -1;
        for (int ch = 0; ch < 3; ++ch) {
            const auto [lo, hi] = std::minmax_element(
                colours.begin(), colours.end(), [ch](const Weighted& a, const Weighted& b) {
                    return channel(a.rgb, ch) < channel(b.rgb, ch);
                });
            const int s = channel(hi->rgb, ch) - channel(lo->rgb, ch);
            // Ties keep the earlier channel, red before green before blue. The box must not be
            // empty, since lo and hi are dereferenced; a lone colour gives {0, 0}.
            if (s > spread) {
                spread = s;
                best = ch;
            }
        }
        return {best, spread};
    }
    // Averages by pixel count: three pixels with red 10 and one with red 50 give 80 / 4 = 20. The
    // box needs at least one colour, or total would be zero.
    QRgb mean() const {
        std::array<double, 3> sum{};
        const double total = static_cast<double>(weight());
        for (const Weighted& w : colours)
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += channel(w.rgb, ch) * static_cast<double>(w.count);
        return qRgb(qRound(sum[0] / total), qRound(sum[1] / total), qRound(sum[2] / total));
    }
};

}  // namespace

const Palette& standardSixteen() {
    static const Palette colours{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return colours;
}

Palette medianCut(const std::vector<QRgb>& pixels, int maxColours) {
    std::map<QRgb, long> counts;
    // Forcing alpha to opaque makes pixels that differ only in alpha count as one colour. The
    // map's sorted keys are what make the result independent of pixel order.
    for (QRgb p : pixels) ++counts[p | 0xff000000u];
    if (counts.empty() || maxColours < 1) return {};

    std::vector<Box> boxes(1);
    for (const auto& [rgb, n] : counts) boxes[0].colours.push_back({rgb, n});

    while (static_cast<int>(boxes.size()) < maxColours) {
        // Split the box whose spread, weighted by its pixels, is largest.
        int pick = -1;
        double bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2) continue;
            // A spread of 9 over 100 pixels scores 1000 and beats a spread of 99 over 5 pixels,
            // which scores 500.
            const double score =
                static_cast<double>(boxes[i].widest().second + 1) * boxes[i].weight();
            if (score > bestScore) {
                bestScore = score;
                pick = static_cast<int>(i);
            }
        }
        // Each box is down to one colour, so the palette ends up shorter than maxColours and holds
        // the input colours exactly.
        if (pick < 0) break;
        Box& box = boxes[static_cast<std::size_t>(pick)];
        const int ch = box.widest().first;
        std::stable_sort(box.colours.begin(), box.colours.end(),
                         [ch](const Weighted& a, const Weighted& b) {
                             return channel(a.rgb, ch) < channel(b.rgb, ch);
                         });
        const long half = box.weight() / 2;
        long run = 0;
        std::size_t cut = 1;
        // Stopping before the last colour, with cut at least 1, keeps both halves non-empty.
        // Counts 1, 1, 8 have half = 5; run only reaches 2, so cut is 2 and the colour with 8
        // pixels goes to upper alone.
        for (std::size_t i = 0; i + 1 < box.colours.size(); ++i) {
            run += box.colours[i].count;
            cut = i + 1;
            if (run >= half) break;
        }
        Box upper;
        upper.colours.assign(box.colours.begin() + static_cast<long>(cut), box.colours.end());
        box.colours.resize(cut);
        // This has to come last, because box refers into boxes and growing the vector can
        // invalidate it.
        boxes.push_back(std::move(upper));
    }

    Palette palette;
    for (const Box& b : boxes) palette.push_back(b.mean());
    return palette;
}

int nearest(const Palette& palette, QRgb colour) {
    // An empty palette also returns 0, so check for entries before using the result as an index.
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Weights follow the eye: green differences show most, blue least.
        const long dr = qRed(colour) - qRed(palette[i]);
        const long dg = qGreen(colour) - qGreen(palette[i]);
        const long db = qBlue(colour) - qBlue(palette[i]);
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The negative start lets the first entry in; after that a tie keeps the lower index.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace ico

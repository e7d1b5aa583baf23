/*
 * Builds the bytes of an icon file in memory. encode turns each entry into a finished blob first,
 * PNG or bitmap, because the directory in front must give the size and offset of the data behind
 * it. A bitmap blob is a 40-byte header, a colour table at 4 and 8 bits, the colour rows and then
 * a one-bit mask. The colour rows below 32 bits and the mask share one alpha threshold, so they
 * agree on which pixels show.
 */
#include "ico_writer.h"

#include <QBuffer>
#include <QtEndian>

#include "palette.h"

namespace ico {
namespace {

// Keeps only the low 16 bits of the value, low byte first whatever the machine's own byte order.
void put16(QByteArray& out, int v) {
    char b[2];
    qToLittleEndian<quint16>(static_cast<quint16>(v), b);
    out.append(b, 2);
}

void put32(QByteArray& out, qint64 v) {
    char b[4];
    qToLittleEndian<quint32>(static_cast<quint32>(v), b);
    out.append(b, 4);
}

// Rounds a row up to whole 32-bit words: 48 px at 1 bit gives (48 + 31) / 32 = 2 words, so 8 bytes
// rather than 6.
int rowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

bool opaque(QRgb c) { return qAlpha(c) >= 128; }

// Palette of an 8-bit image. Entry 0 is black: transparent pixels point at it,
// as the mask needs black under the transparent part.
Palette eightBitPalette(const QImage& img) {
    std::vector<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (opaque(img.pixel(x, y))) seen.push_back(img.pixel(x, y));
    Palette palette{qRgb(0, 0, 0)};
    // At most 255 colours are asked for, as entry 0 is already taken.
    for (QRgb c : medianCut(seen, 255)) palette.push_back(c);
    palette.resize(256, qRgb(0, 0, 0));
    return palette;
}

QByteArray encodePng(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    img.setDotsPerMeterX(3780);  // 96 dpi, so the bytes never depend on the machine
    img.setDotsPerMeterY(3780);
    img.save(&buffer, "PNG");
    return data;
}

}  // namespace

QByteArray encodeBitmap(const QImage& image, int bits) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // Stays empty at 24 and 32 bits, so the header then counts 0 colours and no table follows.
    Palette palette;
    if (bits == 4)
        palette = standardSixteen();
    else if (bits == 8)
        palette = eightBitPalette(img);

    const int xorStride = rowBytes(w, bits);
    const int andStride = rowBytes(w, 1);
    QByteArray out;
    put32(out, 40);
    put32(out, w);
    put32(out, 2 * h);  // colour rows and mask rows together
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    // Size of both row blocks without header or palette: 16 x 16 at 32 bits gives (64 + 4) * 16 =
    // 1088.
    put32(out, static_cast<qint64>(xorStride + andStride) * h);
    put32(out, 0);
    put32(out, 0);
    put32(out, static_cast<qint64>(palette.size()));
    put32(out, 0);
    for (QRgb c : palette) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }

    // Rows are stored bottom-up.
    for (int y = h - 1; y >= 0; --y) {
        // Starting from zeros leaves the padding, and the pixels skipped below, at zero.
        QByteArray row(xorStride, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            const bool shown = opaque(c);
            switch (bits) {
                case 4: {
                    const int index = shown ? nearest(palette, c) : 0;
                    // Two pixels share a byte, the left one in the high half: x = 5 goes into the
                    // low half of byte 2.
                    row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
                    break;
                }
                case 8:
                    row[x] = static_cast<char>(shown ? nearest(palette, c) : 0);
                    break;
                case 24:
                    if (shown) {
                        row[3 * x] = static_cast<char>(qBlue(c));
                        row[3 * x + 1] = static_cast<char>(qGreen(c));
                        row[3 * x + 2] = static_cast<char>(qRed(c));
                    }
                    break;
                default:
                    // Faint pixels keep their colour and alpha here, even those the mask marks as
                    // transparent.
                    if (qAlpha(c) > 0) {
                        row[4 * x] = static_cast<char>(qBlue(c));
                        row[4 * x + 1] = static_cast<char>(qGreen(c));
                        row[4 * x + 2] = static_cast<char>(qRed(c));
                        row[4 * x + 3] = static_cast<char>(qAlpha(c));
                    }
                    break;
            }
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        // A set bit means transparent, leftmost pixel in the highest bit: x = 10 sets 0x20 in byte
        // 1.
        QByteArray row(andStride, '\0');
        for (int x = 0; x < w; ++x)
            if (!opaque(img.pixel(x, y)))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray encode(const std::vector<Entry>& entries) {
    std::vector<QByteArray> blobs;
    for (const Entry& e : entries)
        blobs.push_back(e.png ? encodePng(e.image) : encodeBitmap(e.image, e.bitsPerPixel));

    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // 1 = icon (2 would be a cursor)
    put16(out, static_cast<int>(entries.size()));
    // Data begins after the 6-byte header and 16 bytes per entry, so at 246 for fifteen images.
    qint64 offset = 6 + 16 * static_cast<qint64>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int side = e.image.width();
        out.append(static_cast<char>(side >= 256 ? 0 : side));  // 0 means 256
        out.append(static_cast<char>(e.image.height() >= 256 ? 0 : e.image.height()));
        // The count has one byte, so the 256 colours of an 8-bit image cannot be stated and are
        // written as 0.
        out.append(static_cast<char>(e.bitsPerPixel == 4 ? 16 : 0));
        out.append('\0');
        put16(out, 1);
        put16(out, e.bitsPerPixel);
        put32(out, blobs[i].size());
        put32(out, offset);
        offset += blobs[i].size();
    }
    // Must follow the order of the directory, since the offsets were summed in that order.
    for (const QByteArray& b : blobs) out.append(b);
    return out;
}

}  // namespace ico

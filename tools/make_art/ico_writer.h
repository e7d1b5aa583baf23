#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// Writes Windows .ico files: several square images of one icon in one file.
namespace ico {

struct Entry {
    QImage image;           // square, at most 256 px; alpha below half counts as transparent
    int bitsPerPixel = 32;  // 4, 8, 24 or 32
    bool png = false;       // store as PNG instead of a bitmap (32 bits only)
};

// The whole file. Bitmap entries carry the AND mask that older Windows
// versions use for transparency; 4-bit entries use the sixteen standard
// colours, 8-bit ones a median-cut palette of the image's own colours.
QByteArray encode(const std::vector<Entry>& entries);

// Exposed for tests: one bitmap entry as it is stored inside the file.
QByteArray encodeBitmap(const QImage& image, int bitsPerPixel);

}  // namespace ico

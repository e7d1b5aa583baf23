// Checks the icon writer against Qt's own .ico reader, and the committed
// pictures in assets/images against the sizes and formats the game expects.
// Run: check_assets   (PILORA_IMAGES_DIR overrides the folder it checks)
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "ico_writer.h"
#include "palette.h"

namespace {

// An empty variable counts as unset. The unquoted PILORA_IMAGES_DIR is a macro, which the build
// must define as a string literal.
QString imagesDir() {
    const QByteArray env = qgetenv("PILORA_IMAGES_DIR");
    return env.isEmpty() ? QStringLiteral(PILORA_IMAGES_DIR) : QString::fromLocal8Bit(env);
}

QString imagePath(const QString& name) { return QDir(imagesDir()).filePath(name); }

// One image of an .ico file: its side and depth as the directory gives them, and its bytes, either
// a PNG or a bitmap without a file header.
struct IconEntry {
    int side;
    int bits;
    QByteArray data;
};

// Walks the directory: 6 bytes of header with the count at byte 4, then 16 bytes an entry, so the
// second entry starts at byte 22. A directory cut short gives fewer entries than it announces, and
// a file under 6 bytes gives none.
std::vector<IconEntry> iconEntries(const QByteArray& file) {
    std::vector<IconEntry> out;
    if (file.size() < 6) return out;
    const auto* d = reinterpret_cast<const uchar*>(file.constData());
    const int count = qFromLittleEndian<quint16>(d + 4);
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const uchar* e = d + 6 + 16 * i;
        const quint32 size = qFromLittleEndian<quint32>(e + 8);
        const quint32 offset = qFromLittleEndian<quint32>(e + 12);
        // The side is a single byte, which cannot hold 256, so the format writes 0 for it.
        out.push_back({e[0] == 0 ? 256 : e[0], qFromLittleEndian<quint16>(e + 6),
                       file.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(size))});
    }
    return out;
}

// A plain reading of one bitmap entry, mask included. (Qt's own reader skips
// the mask of 24-bit entries, so it cannot judge them.)
QImage decodeEntry(const IconEntry& e) {
    // A PNG entry is known by its signature. It is converted to ARGB32, the format of the decoded
    // bitmaps, so that images can be compared pixel by pixel.
    if (e.data.startsWith("\x89PNG"))
        return QImage::fromData(e.data, "PNG").convertToFormat(QImage::Format_ARGB32);
    const auto* h = reinterpret_cast<const uchar*>(e.data.constData());
    const int w = qFromLittleEndian<qint32>(h + 4);
    // The header's height counts the rows of colours and the rows of the mask together: an icon 13
    // high is stored as 26.
    const int rows = qFromLittleEndian<qint32>(h + 8) / 2;
    const int bits = qFromLittleEndian<quint16>(h + 14);
    // Only depths up to 8 bits have a palette: 16 colours for 4 bits, 256 for 8, at 4 bytes each.
    // Deeper images have their pixels right after the 40-byte header.
    const int colours = bits <= 8 ? 1 << bits : 0;
    const uchar* palette = h + 40;
    const uchar* pixels = palette + 4 * colours;
    // Rows are padded to whole groups of 4 bytes. At width 13, 4 bits a pixel make 52 bits, so 8
    // bytes; 24 bits make 312, so 40 bytes; and the mask's 13 bits take 4 bytes.
    const int xorRow = (w * bits + 31) / 32 * 4;
    const uchar* mask = pixels + xorRow * rows;
    const int andRow = (w + 31) / 32 * 4;
    QImage img(w, rows, QImage::Format_ARGB32);
    for (int y = 0; y < rows; ++y) {
        // Both the colours and the mask are stored with the bottom row first.
        const uchar* row = pixels + xorRow * (rows - 1 - y);
        const uchar* m = mask + andRow * (rows - 1 - y);
        for (int x = 0; x < w; ++x) {
            QRgb c;
            if (bits <= 8) {
                // At 4 bits a byte holds two pixels, the left one in the high half: pixel 5 is the
                // low half of byte 2. The palette's colours, like the pixels below, are stored
                // blue, green, red.
                const int i = bits == 8 ? row[x] : (x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4);
                c = qRgb(palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]);
            } else if (bits == 24) {
                c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                c = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
            }
            // A set bit in the mask hides the pixel, and the leftmost pixel is the highest bit:
            // pixel 10 is bit 0x20 of byte 1. At 32 bits the pixel's own alpha decides instead,
            // and the mask is ignored.
            const bool hidden = m[x / 8] & (0x80 >> (x % 8));
            img.setPixel(x, y, bits == 32 ? c : hidden ? qRgba(0, 0, 0, 0) : c);
        }
    }
    return img;
}

// Keeps the directory's order, so image i belongs to entry i; ImagesMatchTheHicolorPngs relies on
// that.
std::vector<QImage> readIco(const QByteArray& file) {
    std::vector<QImage> images;
    for (const IconEntry& e : iconEntries(file)) images.push_back(decodeEntry(e));
    return images;
}

// Images that Qt fails to decode are left out, so the length of the result counts the images that
// can really be read, not those the directory announces.
std::vector<QImage> readWithQt(const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage img = reader.read();
        if (!img.isNull()) images.push_back(img.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

int qtReaderImageCount(const QByteArray& file) { return static_cast<int>(readWithQt(file).size()); }

// --- the icon writer ------------------------------------------------------

// An odd size, so every row of colours and of the mask needs padding, with
// colours from the standard sixteen (so even 4 bits can hold them exactly),
// a transparent diagonal and, for 32 bits, one half-transparent pixel.
QImage sample(int side) {
    const auto& colours = ico::standardSixteen();
    QImage img(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            img.setPixel(x, y,
                         x == y ? qRgba(0, 0, 0, 0)
                                : colours[static_cast<std::size_t>((x * 3 + y * 5) % 16)]);
    // The corner's alpha, 100, is below the 128 from which a pixel counts as solid: 32 bits must
    // keep it exactly, while the lower depths must make it fully clear.
    img.setPixel(side - 1, 0, qRgba(200, 40, 90, 100));
    return img;
}

class IcoRoundTrip : public ::testing::TestWithParam<int> {};

// Writes the sample as a one-image icon and reads it back with both readers. The sizes are
// asserted before the loop, because the loop indexes all the images by the source's coordinates.
TEST_P(IcoRoundTrip, ReadsBackThePixelsWritten) {
    const int bits = GetParam();
    const QImage source = sample(13);
    const QByteArray file = ico::encode({{source, bits, false}});
    const std::vector<QImage> back = readIco(file);
    ASSERT_EQ(back.size(), 1u);
    // A second opinion from Qt's reader on the colours of the solid pixels.
    const std::vector<QImage> qt = readWithQt(file);
    ASSERT_EQ(qt.size(), 1u);
    ASSERT_EQ(qt[0].size(), source.size());
    ASSERT_EQ(back[0].size(), source.size());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb want = source.pixel(x, y);
            const QRgb got = back[0].pixel(x, y);
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // At 32 bits a visible pixel must return whole, alpha included. At the other depths a
            // pixel is either solid, with its exact colour in both readers, or clear. A fully
            // clear pixel must stay clear at every depth, whatever colour lies under it.
            if (bits == 32 && qAlpha(want) > 0) {
                EXPECT_EQ(got, want);
            } else if (qAlpha(want) >= 128) {
                EXPECT_EQ(qAlpha(got), 255);
                EXPECT_EQ(got & 0xffffffu, want & 0xffffffu);
                EXPECT_EQ(qt[0].pixel(x, y) & 0xffffffu, want & 0xffffffu);
            } else {
                EXPECT_EQ(qAlpha(got), 0);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(AllDepths, IcoRoundTrip, ::testing::Values(4, 8, 24, 32));

// Reads the directory's raw bytes rather than going through iconEntries, so that a mistake shared
// by writer and reader would still show.
TEST(IcoWriter, DirectoryDescribesEveryEntry) {
    const QImage big = sample(256);
    const QByteArray file =
        ico::encode({{big, 32, true}, {sample(16), 4, false}, {sample(48), 8, false}});
    // Asserted, since the raw reads below go into the three directory entries.
    ASSERT_GE(file.size(), 6 + 3 * 16);
    const auto* d = reinterpret_cast<const uchar*>(file.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 2), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 4), 3);
    // 256 is stored as 0; only the 4-bit entry names its colour count.
    EXPECT_EQ(d[6], 0);
    EXPECT_EQ(d[6 + 16], 16);
    EXPECT_EQ(d[6 + 16 + 2], 16);
    EXPECT_EQ(d[6 + 32 + 2], 0);
    // Byte 12 of the first entry holds the offset of its data; the first image was asked for as a
    // PNG, so the signature must be there.
    const quint32 pngOffset = qFromLittleEndian<quint32>(d + 6 + 12);
    EXPECT_TRUE(file.mid(static_cast<int>(pngOffset), 8).startsWith("\x89PNG"));
    const std::vector<QImage> back = readIco(file);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], big.convertToFormat(QImage::Format_ARGB32));
    // Other programs read it too.
    EXPECT_EQ(qtReaderImageCount(file), 3);
}

// Two colours for two places: the one red pixel must survive unchanged beside a thousand pale
// ones, neither dropped nor averaged into them.
TEST(Palette, MedianCutKeepsARareColourWhenThereIsRoom) {
    std::vector<QRgb> pixels(1000, qRgb(250, 250, 250));
    pixels.push_back(qRgb(200, 0, 0));
    const ico::Palette palette = ico::medianCut(pixels, 2);
    ASSERT_EQ(palette.size(), 2u);
    // `nearest` gives an index into the palette, not a colour, hence the lookup.
    EXPECT_EQ(palette[static_cast<std::size_t>(ico::nearest(palette, qRgb(200, 0, 0)))],
              qRgb(200, 0, 0));
    EXPECT_EQ(palette[static_cast<std::size_t>(ico::nearest(palette, qRgb(250, 250, 250)))],
              qRgb(250, 250, 250));
}

TEST(Palette, MedianCutIgnoresPixelOrderAndStaysWithinTheLimit) {
    std::vector<QRgb> pixels;
    // All three channels repeat after 256 steps, so the 4000 pixels hold just 256 different
    // colours, one more than the limit of 255 used below. The cut therefore has to give up a
    // single place.
    for (int i = 0; i < 4000; ++i) pixels.push_back(qRgb(i % 256, (i * 7) % 256, (i * 13) % 256));
    std::vector<QRgb> shuffled = pixels;
    // A fixed seed, so a failure can be repeated.
    std::mt19937 rng(7);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    const ico::Palette a = ico::medianCut(pixels, 255);
    EXPECT_EQ(a.size(), 255u);
    EXPECT_EQ(a, ico::medianCut(shuffled, 255));
}

// --- the committed pictures ----------------------------------------------

struct Picture {
    std::string name;
    int width;
    int height;
    std::string format;
};

// The list of pictures the game expects: 4 for the scene, 14 for the faces and 10 icons, 28 in
// all. A new picture needs a row here to have its size and format checked.
std::vector<Picture> pictures() {
    std::vector<Picture> all{{"background.jpg", 954, 674, "jpeg"},
                             {"background@2x.jpg", 1908, 1348, "jpeg"},
                             {"fallen.jpg", 256, 192, "jpeg"},
                             {"fallen@2x.jpg", 512, 384, "jpeg"}};
    // Each @2x copy is exactly twice the plain picture in both directions.
    for (int k = 0; k < 7; ++k) {
        all.push_back({"face" + std::to_string(k) + ".jpg", 320, 410, "jpeg"});
        all.push_back({"face" + std::to_string(k) + "@2x.jpg", 640, 820, "jpeg"});
    }
    for (int px : {16, 22, 24, 32, 48, 64, 128, 144, 192, 256})
        all.push_back({"icon-" + std::to_string(px) + ".png", px, px, "png"});
    return all;
}

class CommittedPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(CommittedPicture, HasItsSizeAndFormat) {
    const Picture& want = GetParam();
    // No format is named here, so the reader finds it out itself and the test can compare it with
    // the one expected.
    QImageReader reader(imagePath(QString::fromStdString(want.name)));
    EXPECT_EQ(reader.format().toStdString(), want.format);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), want.width);
    EXPECT_EQ(image.height(), want.height);
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedPicture, ::testing::ValuesIn(pictures()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace_if(
                                 n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return n;
                         });

// A file that cannot be opened gives an empty array, which HoldsTheFifteenImages then reports as a
// failure.
QByteArray programIcon() {
    QFile f(imagePath(QStringLiteral("pilora.ico")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ProgramIcon, HoldsTheFifteenImages) {
    const QByteArray file = programIcon();
    ASSERT_GE(file.size(), 6);
    // A multiset, so that an image stored twice does not pass for one.
    std::multiset<std::pair<int, int>> got;
    for (const IconEntry& e : iconEntries(file)) got.insert({e.side, e.bits});
    EXPECT_EQ(qtReaderImageCount(file), 15);
    // Three single images, then three depths at four sides: 3 + 12 = 15.
    std::multiset<std::pair<int, int>> want{{256, 32}, {16, 4}, {32, 4}};
    for (int bits : {8, 24, 32})
        for (int side : {16, 24, 32, 48}) want.insert({side, bits});
    EXPECT_EQ(got, want);
}

// The directory and an image's own header both state its size and depth, and programs may go by
// either, so the two must agree.
TEST(ProgramIcon, BitmapHeadersAgreeWithTheDirectory) {
    for (const IconEntry& e : iconEntries(programIcon())) {
        SCOPED_TRACE(testing::Message() << e.side << " px, " << e.bits << " bits");
        // A PNG entry has no bitmap header, so only its size is compared.
        if (e.data.startsWith("\x89PNG")) {
            EXPECT_EQ(QImage::fromData(e.data, "PNG").size(), QSize(e.side, e.side));
            continue;
        }
        ASSERT_GE(e.data.size(), 40);
        const auto* h = reinterpret_cast<const uchar*>(e.data.constData());
        EXPECT_EQ(qFromLittleEndian<quint32>(h), 40u);
        EXPECT_EQ(qFromLittleEndian<qint32>(h + 4), e.side);
        EXPECT_EQ(qFromLittleEndian<qint32>(h + 8), 2 * e.side);
        EXPECT_EQ(qFromLittleEndian<quint16>(h + 14), e.bits);
        const int colours = e.bits <= 8 ? 1 << e.bits : 0;
        const int xorRow = (e.side * e.bits + 31) / 32 * 4;
        const int andRow = (e.side + 31) / 32 * 4;
        // The data must end exactly with the mask. For 16 px at 4 bits that is 40 + 4 * 16 + (8 +
        // 4) * 16 = 296 bytes.
        EXPECT_EQ(e.data.size(), 40 + 4 * colours + (xorRow + andRow) * e.side);
    }
}

// Every bitmap in the .ico must show the same picture as the hicolor PNG of
// its size: exactly for 24 and 32 bits, closely for the 8-bit palette.
TEST(ProgramIcon, ImagesMatchTheHicolorPngs) {
    const QByteArray file = programIcon();
    const std::vector<IconEntry> entries = iconEntries(file);
    const std::vector<QImage> images = readIco(file);
    // Entries and images are walked by one index below, so their numbers must match first.
    ASSERT_EQ(images.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IconEntry& e = entries[i];
        SCOPED_TRACE(testing::Message() << e.side << " px, " << e.bits << " bits");
        const QImage png = QImage(imagePath(QStringLiteral("icon-%1.png").arg(e.side)))
                               .convertToFormat(QImage::Format_ARGB32);
        // A PNG that is missing loads as an empty image and stops the test here, before any pixel
        // is read.
        ASSERT_EQ(images[i].size(), png.size());
        int worst = 0;
        for (int y = 0; y < e.side; ++y)
            for (int x = 0; x < e.side; ++x) {
                const QRgb want = png.pixel(x, y), got = images[i].pixel(x, y);
                if (e.bits == 4) {
                    // Its own crisp drawing: only the tiles' outside must be clear.
                    if (qAlpha(want) == 0) {
                        EXPECT_EQ(qAlpha(got), 0) << x << "," << y;
                    }
                    continue;
                }
                // Pixels that are clear in the PNG are skipped, as their colour cannot be seen.
                if (e.bits == 32) {
                    if (qAlpha(want) > 0) {
                        EXPECT_EQ(got, want) << x << "," << y;
                    }
                    continue;
                }
                // At 8 and 24 bits a pixel is shown or hidden, with nothing between: alpha 127 in
                // the PNG must come back clear, 128 solid.
                ASSERT_EQ(qAlpha(got) == 255, qAlpha(want) >= 128) << x << "," << y;
                if (qAlpha(want) >= 128)
                    worst = std::max({worst, std::abs(qRed(got) - qRed(want)),
                                      std::abs(qGreen(got) - qGreen(want)),
                                      std::abs(qBlue(got) - qBlue(want))});
            }
        // `worst` is the largest difference in any one channel of the solid pixels. The first 24
        // is the depth, the last is the tolerance for the 8-bit palette. For 4 and 32 bits it
        // stays 0, as those pixels were dealt with above.
        EXPECT_LE(worst, e.bits == 24 ? 0 : 24);
    }
}

// The pictures at the design's size and the larger copies are listed apart,
// so each list is a block of its own in the program.
TEST(ResourceList, NamesEveryPictureUnderImagesTheLargerCopiesApart) {
    std::map<QString, std::set<QString>> listed;
    for (const QString& list : {QStringLiteral("images.qrc"), QStringLiteral("images2x.qrc")}) {
        QFile qrc(imagePath(list));
        ASSERT_TRUE(qrc.open(QIODevice::ReadOnly)) << list.toStdString();
        QXmlStreamReader xml(&qrc);
        // Gathers the text of each file element under the list it came from, and checks each
        // prefix on the way, since the prefix is part of the path a resource is loaded by.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("qresource"))
                EXPECT_EQ(xml.attributes().value(QLatin1String("prefix")),
                          QLatin1String("/images"));
            else if (xml.name() == QLatin1String("file"))
                listed[list].insert(xml.readElementText());
        }
        // A malformed list also ends the loop, so without this check the names read up to the
        // error would pass for the whole list.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    const std::set<QString>& designSize = listed[QStringLiteral("images.qrc")];
    const std::set<QString>& larger = listed[QStringLiteral("images2x.qrc")];
    std::set<QString> all = designSize;
    all.insert(larger.begin(), larger.end());
    const QStringList files =
        QDir(imagesDir())
            .entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.ico")});
    // Equality works both ways: a picture in the folder that no list names fails, and so does a
    // listed name with no file.
    EXPECT_EQ(all, std::set<QString>(files.begin(), files.end()));
    EXPECT_EQ(all.size(), designSize.size() + larger.size());  // none in both
    for (const QString& name : larger)
        EXPECT_TRUE(name.contains(QStringLiteral("@2x"))) << name.toStdString();
    // Samples from both lists, so that empty or swapped lists cannot pass.
    EXPECT_EQ(designSize.count(QStringLiteral("face3.jpg")), 1u);
    EXPECT_EQ(larger.count(QStringLiteral("face3@2x.jpg")), 1u);
    EXPECT_EQ(designSize.count(QStringLiteral("pilora.ico")), 1u);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // lets the image readers find their plugins
    ::testing::InitGoogleTest(&argc, argv);
    // The result must be returned: it is nonzero when a test fails, and the exit code is how a
    // build learns of it.
    return RUN_ALL_TESTS();
}

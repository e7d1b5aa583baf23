// make_art: draws all the game's pictures into one folder, with the Qt
// resource list that names them.
//   make_art <folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <cstdio>

#include "art.h"
#include "ico_writer.h"

namespace {

constexpr int kJpegQuality = 90;
constexpr int kDotsPerMeter = 3780;  // 96 dpi, the size the game's layout assumes

// Same resolution field in every file, whatever Qt would guess for this machine.
QImage at96dpi(QImage image) {
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

class Output {
public:
    explicit Output(const QDir& dir) : dir_(dir) {}

    void jpeg(const QString& name, const QImage& image) {
        check(name, at96dpi(image.convertToFormat(QImage::Format_RGB888))
                        .save(dir_.filePath(name), "JPG", kJpegQuality));
    }
    // name.jpg at `size` and name@2x.jpg at twice that.
    template <typename Draw>
    void jpegPair(const QString& name, QSize size, Draw draw) {
        jpeg(name + QStringLiteral(".jpg"), draw(size));
        jpeg(name + QStringLiteral("@2x.jpg"), draw(size * 2));
    }
    void png(const QString& name, const QImage& image) {
        check(name, at96dpi(image).save(dir_.filePath(name), "PNG"));
    }
    void raw(const QString& name, const QByteArray& data) {
        QFile f(dir_.filePath(name));
        check(name, f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
    }

    bool ok() const { return ok_; }
    const QStringList& written() const { return written_; }

private:
    void check(const QString& name, bool done) {
        if (!done) {
            std::fprintf(stderr, "make_art: could not write %s\n", qPrintable(dir_.filePath(name)));
            ok_ = false;
        }
        written_ << name;
    }

    QDir dir_;
    QStringList written_;
    bool ok_ = true;
};

// The fifteen images of the program icon: 16 to 48 px at 8, 24 and 32 bits,
// 16 and 32 px at 4 bits, and a 256 px one stored as PNG.
std::vector<ico::Entry> programIconImages() {
    std::vector<ico::Entry> entries{{art::drawIcon(256), 32, true}};
    for (int bits : {32, 24, 8})
        for (int px : {48, 32, 24, 16}) entries.push_back({art::drawIcon(px), bits, false});
    for (int px : {32, 16})
        entries.push_back({art::drawIcon(px, art::IconStyle::SixteenColours), 4, false});
    return entries;
}

// The larger copies get a list of their own, so each becomes a block of its
// own in the program: a window at the design's size then never reads, nor
// keeps resident, the pages of pictures it does not draw.
bool isLarger(const QString& name) { return name.contains(QStringLiteral("@2x")); }

QByteArray resourceList(QStringList names) {
    names.sort();
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/images\">\n";
    for (const QString& n : names) qrc += "    <file>" + n.toUtf8() + "</file>\n";
    qrc += "  </qresource>\n</RCC>\n";
    return qrc;
}

}  // namespace

int main(int argc, char** argv) {
    // Painting into images needs no display and no window system.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art <output folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_art: cannot create %s\n", argv[1]);
        return 1;
    }

    Output out(dir);
    out.jpegPair(QStringLiteral("background"), {954, 674}, art::drawBackground);
    for (int face = 0; face < art::kFaceCount; ++face)
        out.jpegPair(QStringLiteral("face%1").arg(face), {320, 410},
                     [face](QSize size) { return art::drawFace(face, size); });
    out.jpegPair(QStringLiteral("fallen"), {256, 192}, art::drawFallen);
    // 144 and 192 are what browsers fetch for a web app's icon: given only
    // larger ones, they decode and shrink a 256 px one on the page's thread.
    for (int px : {16, 22, 24, 32, 48, 64, 128, 144, 192, 256, 512})
        out.png(QStringLiteral("icon-%1.png").arg(px), art::drawIcon(px));
    out.raw(QStringLiteral("pilora.ico"), ico::encode(programIconImages()));
    QStringList designSize;
    QStringList larger;
    for (const QString& name : out.written())
        (isLarger(name) ? larger : designSize).push_back(name);
    out.raw(QStringLiteral("images.qrc"), resourceList(designSize));
    out.raw(QStringLiteral("images2x.qrc"), resourceList(larger));
    return out.ok() ? 0 : 1;
}

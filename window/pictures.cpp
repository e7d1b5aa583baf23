#include "window/pictures.h"

#include <QFile>
#include <QImageReader>

#ifdef PILORA_HAVE_IMAGES
// Resources of a static library must be pulled in by name, outside any namespace.
static void initImageResources() { Q_INIT_RESOURCE(images); }
#else
static void initImageResources() {}
#endif

namespace pilora {
namespace {

void ensureResources() {
    static const bool done = [] {
        initImageResources();
        return true;
    }();
    (void)done;
}

QString resourceName(PictureRef ref) {
    if (ref == PictureRef::Fallen) return QStringLiteral(":/images/fallen");
    const int face = faceOf(ref);
    if (face < 0) return {};
    return QStringLiteral(":/images/face%1").arg(face);
}

// The sharper @2x file on dense screens, the plain one otherwise.
QString jpegFor(const QString& base, qreal dpr) {
    if (dpr > 1.0) {
        const QString dense = base + QStringLiteral("@2x.jpg");
        if (QFile::exists(dense)) return dense;
    }
    return base + QStringLiteral(".jpg");
}

QPixmap loadJpeg(const QString& base, qreal dpr) {
    if (base.isEmpty()) return {};
    ensureResources();
    const QString file = jpegFor(base, dpr);
    QPixmap p(file);
    if (!p.isNull() && file.endsWith(QStringLiteral("@2x.jpg"))) p.setDevicePixelRatio(2.0);
    return p;
}

// Decoded straight at the size it is drawn: the decoder skips the detail a
// small tile cannot show, and smooths the last step itself.
QImage decodeAt(const QString& base, QSize device, qreal dpr) {
    if (base.isEmpty()) return {};
    ensureResources();
    QImageReader reader(jpegFor(base, dpr));
    reader.setScaledSize(device);
    return reader.read();
}

// Without the drawn pictures each face still keeps its own colour, so the
// game stays playable.
QColor standInColour(PictureRef ref) {
    static const QColor faces[kFaceCount] = {
        QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9), QColor(0x00, 0x9E, 0x73),
        QColor(0xF0, 0xE4, 0x42), QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
        QColor(0xCC, 0x79, 0xA7)};
    const int face = faceOf(ref);
    return face >= 0 ? faces[face] : QColor(128, 128, 128);
}

}  // namespace

const QPixmap& PictureBook::picture(PictureRef ref, QSize size, qreal dpr) {
    const int dprKey = static_cast<int>(dpr * 100);
    const auto key = std::make_tuple(static_cast<int>(ref), size.width(), size.height(), dprKey);
    auto found = scaled_.find(key);
    if (found != scaled_.end()) return found->second;

    const QSize device = (QSizeF(size) * dpr).toSize();
    QPixmap result;
    const QImage decoded = decodeAt(resourceName(ref), device, dpr);
    if (!decoded.isNull()) {
        result = QPixmap::fromImage(decoded);
    } else {
        result = QPixmap(device);
        result.fill(standInColour(ref));
    }
    result.setDevicePixelRatio(dpr);
    return scaled_.emplace(key, std::move(result)).first->second;
}

const QPixmap& PictureBook::background(qreal dpr) {
    if (backgroundDpr_ != dpr) {
        background_ = loadJpeg(QStringLiteral(":/images/background"), dpr);
        backgroundDpr_ = dpr;
    }
    return background_;
}

QIcon programIcon() {
    ensureResources();
    // Each PNG named with its size is read only when that size is drawn. The
    // desktop is handed every size the icon has, so the largest stays out: no
    // taskbar shows 512 pixels, and the .ico would be read whole at once.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString png = QStringLiteral(":/images/icon-%1.png").arg(size);
        if (QFile::exists(png)) icon.addFile(png, QSize(size, size));
    }
    if (icon.isNull() && QFile::exists(QStringLiteral(":/images/pilora.ico")))
        icon.addFile(QStringLiteral(":/images/pilora.ico"));
    return icon;
}

QCursor programCursor(const QIcon& icon) {
    if (icon.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(icon.pixmap(32, 32));
}

}  // namespace pilora

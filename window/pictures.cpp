#include "window/pictures.h"

#include <QFile>
#include <QPainter>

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
QPixmap loadJpeg(const QString& base, qreal dpr) {
    if (base.isEmpty()) return {};
    ensureResources();
    if (dpr > 1.0) {
        const QString dense = base + QStringLiteral("@2x.jpg");
        if (QFile::exists(dense)) {
            QPixmap p(dense);
            if (!p.isNull()) {
                p.setDevicePixelRatio(2.0);
                return p;
            }
        }
    }
    return QPixmap(base + QStringLiteral(".jpg"));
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

QPixmap PictureBook::load(PictureRef ref, qreal dpr) const {
    return loadJpeg(resourceName(ref), dpr);
}

const QPixmap& PictureBook::picture(PictureRef ref, QSize size, qreal dpr) {
    const int dprKey = static_cast<int>(dpr * 100);
    const auto key = std::make_tuple(static_cast<int>(ref), size.width(), size.height(), dprKey);
    auto found = scaled_.find(key);
    if (found != scaled_.end()) return found->second;

    const QSize device = (QSizeF(size) * dpr).toSize();
    QPixmap result;
    const QPixmap source = load(ref, dpr);
    if (!source.isNull()) {
        // Scaling once with area averaging keeps the small tiles crisp.
        result = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    QIcon icon;
    if (QFile::exists(QStringLiteral(":/images/pilora.ico")))
        icon.addFile(QStringLiteral(":/images/pilora.ico"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString png = QStringLiteral(":/images/icon-%1.png").arg(size);
        if (QFile::exists(png)) icon.addFile(png, QSize(size, size));
    }
    return icon;
}

QCursor programCursor(const QIcon& icon) {
    if (icon.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(icon.pixmap(32, 32));
}

}  // namespace pilora

#include "qt/picture_cache.h"

#include <QImageReader>
#include <QRect>

#include "log/log.h"

// Resources of a static library must be pulled in by name, outside any namespace.
// The larger copies are a block of their own (see tools/make_art).
static void initImageResources() {
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(images2x);
}

namespace pilora {
namespace {

QSize deviceSize(QSize size, qreal dpr) { return (QSizeF(size) * dpr).toSize(); }

}  // namespace

void ensureImageResources() {
    static const bool done = [] {
        initImageResources();
        return true;
    }();
    (void)done;
}

PictureCache::Key PictureCache::keyOf(const PictureFile& file, QSize size, QSize kept, qreal dpr) {
    // The names are the design's own constants, alive for the whole run.
    return {file.name,    size.width(),  size.height(),
            kept.width(), kept.height(), static_cast<int>(dpr * 100)};
}

QImage PictureCache::decode(const PictureFile& file, QSize size, QSize kept, qreal dpr) {
    if (file.name.empty()) return {};
    ensureImageResources();
    QImageReader reader(
        QStringLiteral(":/images/") +
        QString::fromUtf8(file.name.data(), static_cast<qsizetype>(file.name.size())));
    // Decoded straight at the size it is drawn: the decoder skips the detail
    // a small tile cannot show, and smooths the last step itself. At its own
    // size it is copied as it is.
    const QSize device = deviceSize(size, dpr);
    if (reader.size() != device) reader.setScaledSize(device);
    const QSize shown = deviceSize(kept.boundedTo(size), dpr);
    if (shown != device) reader.setScaledClipRect(QRect(QPoint(0, 0), shown));
    QImage image = reader.read();
    // The pictures are built in: a refusal means the build or Qt's JPEG plugin is broken.
    if (image.isNull())
        PILORA_WARNING(LogCategory::Art, "cannot decode \"%s\" : \"%s\" - a flat colour stands in",
                       qUtf8Printable(reader.fileName()), qUtf8Printable(reader.errorString()));
    return image;
}

void PictureCache::adopt(const PictureFile& file, QSize size, QSize kept, qreal dpr, QImage image) {
    if (image.isNull()) return;
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(dpr);
    pictures_.insert_or_assign(keyOf(file, size, kept, dpr), std::move(pixmap));
}

const QPixmap& PictureCache::picture(const PictureFile& file, QSize size, QSize kept, qreal dpr) {
    const Key key = keyOf(file, size, kept, dpr);
    auto found = pictures_.find(key);
    if (found != pictures_.end()) return found->second;
    // A picture that cannot be decoded is kept as a null one, not tried again at each paint.
    QPixmap pixmap;
    if (QImage image = decode(file, size, kept, dpr); !image.isNull()) {
        pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(dpr);
    }
    return pictures_.emplace(key, std::move(pixmap)).first->second;
}

}  // namespace pilora

#include "qt/pictures.h"

#include <QFile>
#include <QImageReader>

#include <system_error>

#include "log/log.h"

// Resources of a static library must be pulled in by name, outside any namespace.
static void initImageResources() { Q_INIT_RESOURCE(images); }

namespace pilora {
namespace {

// Before any thread reads them.
void ensureResources() {
    static const bool done = [] {
        initImageResources();
        return true;
    }();
    (void)done;
}

// The sizes the window hands the desktop. Its larger pictures come from the
// icon theme, through the menu entry: the window's own icon is copied three
// times on its way to the X server, and 256 pixels alone would cost 1 MiB.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

QString resourceName(PictureRef ref) {
    if (ref == PictureRef::Fallen) return QStringLiteral(":/images/fallen");
    const int face = faceOf(ref);
    if (face < 0) return {};
    return QStringLiteral(":/images/face%1").arg(face);
}

QString iconName(int size) { return QStringLiteral(":/images/icon-%1.png").arg(size); }

// The sharper @2x file where the picture is drawn larger than its plain
// file, the plain one otherwise: it decodes faster.
QString jpegFor(const QString& base, bool dense) {
    if (dense) {
        const QString dense = base + QStringLiteral("@2x.jpg");
        if (QFile::exists(dense)) return dense;
    }
    return base + QStringLiteral(".jpg");
}

// Decoded straight at the size it is drawn: the decoder skips the detail a
// small tile cannot show, and smooths the last step itself.
QImage decodeAt(const QString& base, QSize device, bool dense) {
    if (base.isEmpty()) return {};
    ensureResources();
    QImageReader reader(jpegFor(base, dense));
    reader.setScaledSize(device);
    QImage image = reader.read();
    // The pictures are built in: a refusal means the build or Qt's JPEG plugin is broken.
    if (image.isNull())
        PILORA_WARNING(LogCategory::Art, "cannot decode \"%s\" : \"%s\" - a flat colour stands in",
                       qUtf8Printable(reader.fileName()), qUtf8Printable(reader.errorString()));
    return image;
}

std::tuple<int, int, int, int> keyOf(PictureRef ref, QSize size, qreal dpr) {
    return std::make_tuple(static_cast<int>(ref), size.width(), size.height(),
                           static_cast<int>(dpr * 100));
}

QSize deviceSize(QSize size, qreal dpr) { return (QSizeF(size) * dpr).toSize(); }

std::vector<QImage> decodeIcons() {
    ensureResources();
    std::vector<QImage> images;
    for (int size : kIconSizes) {
        QImage image(iconName(size));
        if (!image.isNull()) images.push_back(std::move(image));
    }
    return images;
}

// Takes the images over, so that no copy of them is made on the way.
QIcon iconOf(std::vector<QImage> images) {
    QIcon icon;
    for (QImage& image : images) icon.addPixmap(QPixmap::fromImage(std::move(image)));
    if (icon.isNull() && QFile::exists(QStringLiteral(":/images/pilora.ico")))
        icon.addFile(QStringLiteral(":/images/pilora.ico"));
    return icon;
}

}  // namespace

QImage PictureBook::decodePicture(PictureRef ref, QSize size, qreal dpr) {
    const QSize device = deviceSize(size, dpr);
    return decodeAt(resourceName(ref), device,
                    drawnFromDenseFile(pictureFileSize(ref), {device.width(), device.height()}));
}

QImage PictureBook::decodeBackground(QSize size, QSize shown, qreal dpr) {
    ensureResources();
    const QSize device = deviceSize(size, dpr);
    QImageReader reader(
        jpegFor(QStringLiteral(":/images/background"),
                drawnFromDenseFile(kBackgroundSize, {device.width(), device.height()})));
    // At its own size it is copied as it is; only another size is scaled.
    if (reader.size() != device) reader.setScaledSize(device);
    const QSize kept = deviceSize(shown.boundedTo(size), dpr);
    if (kept != device) reader.setScaledClipRect(QRect(QPoint(0, 0), kept));
    QImage image = reader.read();
    if (!image.isNull()) image.setDevicePixelRatio(dpr);
    return image;
}

void PictureBook::adopt(PictureRef ref, QSize size, qreal dpr, QImage image) {
    if (image.isNull()) return;
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(dpr);
    scaled_.insert_or_assign(keyOf(ref, size, dpr), std::move(pixmap));
}

namespace {

std::tuple<int, int, int, int, int> backgroundKeyOf(QSize size, QSize shown, qreal dpr) {
    return std::make_tuple(size.width(), size.height(), shown.width(), shown.height(),
                           static_cast<int>(dpr * 100));
}

}  // namespace

void PictureBook::adoptBackground(QSize size, QSize shown, qreal dpr, QImage image) {
    if (image.isNull()) return;
    background_ = QPixmap::fromImage(std::move(image));
    backgroundKey_ = backgroundKeyOf(size, shown, dpr);
}

const QPixmap& PictureBook::picture(PictureRef ref, QSize size, qreal dpr) {
    const auto key = keyOf(ref, size, dpr);
    auto found = scaled_.find(key);
    if (found != scaled_.end()) return found->second;

    // A picture that cannot be decoded is kept as a null one, not tried again at each paint.
    QPixmap result;
    const QImage decoded = decodePicture(ref, size, dpr);
    if (!decoded.isNull()) {
        result = QPixmap::fromImage(decoded);
        result.setDevicePixelRatio(dpr);
    }
    return scaled_.emplace(key, std::move(result)).first->second;
}

void PictureBook::clear() {
    scaled_.clear();
    background_ = QPixmap();
    backgroundKey_ = {};
}

const QPixmap& PictureBook::background(QSize size, QSize shown, qreal dpr) {
    const auto key = backgroundKeyOf(size, shown, dpr);
    if (backgroundKey_ != key) {
        background_ = QPixmap::fromImage(decodeBackground(size, shown, dpr));
        backgroundKey_ = key;
    }
    return background_;
}

QIcon programIcon() { return iconOf(decodeIcons()); }

namespace {

// The pointer over the buttons and the link: the program's icon at 32 pixels.
QImage pointerImage() { return QImage(iconName(32)); }

QCursor cursorOf(const QImage& image) {
    if (image.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(QPixmap::fromImage(image));
}

}  // namespace

QCursor programCursor() {
    ensureResources();
    return cursorOf(pointerImage());
}

Artwork::Artwork(qreal dpr, const std::vector<std::pair<PictureRef, Size>>& firstFrame,
                 Size background, Size window)
    : dpr_(dpr),
      background_(background.width, background.height),
      // Drawn from the window's corner: what lies past its edges is never shown.
      shownBackground_(background_.boundedTo(QSize(window.width, window.height))) {
    for (const auto& [ref, size] : firstFrame)
        firstFrame_.emplace_back(ref, QSize(size.width, size.height));
    ensureResources();
    // Reading the first picture also finds Qt's image plugins: the worker's
    // job, not the window's.
    std::promise<QImage> pointerDone;
    std::promise<FirstFrame> firstFrameDone;
    std::promise<std::vector<QImage>> iconDone;
    auto pointerWork = pointerDone.get_future();
    auto firstFrameWork = firstFrameDone.get_future();
    auto iconWork = iconDone.get_future();
    try {
        worker_ = std::thread([dpr, wanted = firstFrame_, size = background_,
                               shown = shownBackground_, pointerDone = std::move(pointerDone),
                               firstFrameDone = std::move(firstFrameDone),
                               iconDone = std::move(iconDone)]() mutable {
            try {
                pointerDone.set_value(pointerImage());
                FirstFrame d;
                d.background = PictureBook::decodeBackground(size, shown, dpr);
                for (const auto& [ref, pictureSize] : wanted)
                    d.pictures.push_back(PictureBook::decodePicture(ref, pictureSize, dpr));
                firstFrameDone.set_value(std::move(d));
                // The icon goes to the desktop once the first frame is out.
                iconDone.set_value(decodeIcons());
            } catch (...) {
                // Out of memory: what is missing is decoded when first drawn.
                // A promise already kept refuses the exception; that one is done.
                const auto fail = [error = std::current_exception()](auto& promise) {
                    try {
                        promise.set_exception(error);
                    } catch (const std::future_error&) {
                    }
                };
                fail(pointerDone);
                fail(firstFrameDone);
                fail(iconDone);
            }
        });
        pointerWork_ = std::move(pointerWork);
        firstFrameWork_ = std::move(firstFrameWork);
        iconWork_ = std::move(iconWork);
    } catch (const std::system_error&) {
        // No thread: everything is decoded when first drawn.
    }
}

Artwork::~Artwork() {
    if (worker_.joinable()) worker_.join();
}

PictureBook& Artwork::pictures() {
    // Taken from the worker once; without a worker everything is decoded when first drawn.
    if (!firstFrameWork_.valid()) return pictures_;
    FirstFrame d;
    try {
        d = firstFrameWork_.get();
    } catch (...) {
        // Out of memory on the worker: what is missing is decoded when first drawn.
    }
    pictures_.adoptBackground(background_, shownBackground_, dpr_, std::move(d.background));
    for (std::size_t i = 0; i < d.pictures.size() && i < firstFrame_.size(); ++i)
        pictures_.adopt(firstFrame_[i].first, firstFrame_[i].second, dpr_,
                        std::move(d.pictures[i]));
    return pictures_;
}

const QCursor& Artwork::pointer() {
    if (pointer_) return *pointer_;
    if (!pointerWork_.valid()) {
        pointer_ = programCursor();
        return *pointer_;
    }
    QImage image;
    try {
        image = pointerWork_.get();
    } catch (...) {
    }
    pointer_ = cursorOf(image);
    return *pointer_;
}

const QIcon& Artwork::icon() {
    if (icon_) return *icon_;
    std::vector<QImage> images;
    if (iconWork_.valid()) {
        try {
            images = iconWork_.get();
        } catch (...) {
    }
    }
    icon_ = images.empty() ? programIcon() : iconOf(std::move(images));
    return *icon_;
}

}  // namespace pilora

#include "qt/artwork.h"

#include <QFile>
#include <QPixmap>

#include <system_error>

namespace pilora {
namespace {

// The sizes the window hands the desktop. Its larger pictures come from the
// icon theme, through the menu entry: each size the window carries is copied
// on its way to the X server, and the large ones weigh.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

QString iconName(int size) { return QStringLiteral(":/images/icon-%1.png").arg(size); }

std::vector<QImage> decodeIcons() {
    ensureImageResources();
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

// The pointer over the buttons and the link: the program's icon at 32 pixels.
QImage pointerImage() {
    ensureImageResources();
    return QImage(iconName(32));
}

QCursor cursorOf(const QImage& image) {
    if (image.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(QPixmap::fromImage(image));
}

// What a worker's future holds, or an empty value where the worker failed
// (out of memory): what is missing is decoded when first drawn.
template <class T>
T take(std::future<T>& work) {
    if (!work.valid()) return {};
    try {
        return work.get();
    } catch (...) {
        return {};
    }
}

}  // namespace

QIcon programIcon() { return iconOf(decodeIcons()); }

QCursor programCursor() { return cursorOf(pointerImage()); }

Artwork::Artwork(const std::vector<PictureDrawn>& firstFrame, QSize window, qreal dpr) : dpr_(dpr) {
    for (const PictureDrawn& p : firstFrame) {
        const QSize size(p.size.width, p.size.height);
        firstFrame_.push_back({p.file, size, size.boundedTo(window)});
    }
    ensureImageResources();
    // Reading the first picture also finds Qt's image plugins: the worker's
    // job, not the window's.
    std::promise<QImage> pointerDone;
    std::promise<std::vector<QImage>> firstFrameDone;
    std::promise<std::vector<QImage>> iconDone;
    auto pointerWork = pointerDone.get_future();
    auto firstFrameWork = firstFrameDone.get_future();
    auto iconWork = iconDone.get_future();
    try {
        worker_ = std::thread([dpr, wanted = firstFrame_, pointerDone = std::move(pointerDone),
                               firstFrameDone = std::move(firstFrameDone),
                               iconDone = std::move(iconDone)]() mutable {
            try {
                std::vector<QImage> pictures;
                for (const Wanted& w : wanted)
                    pictures.push_back(PictureCache::decode(w.file, w.size, w.kept, dpr));
                firstFrameDone.set_value(std::move(pictures));
                // The pointer and the icon go out once the first frame is.
                pointerDone.set_value(pointerImage());
                iconDone.set_value(decodeIcons());
            } catch (...) {
                // A promise already kept refuses the exception; that one is done.
                const auto fail = [error = std::current_exception()](auto& promise) {
                    try {
                        promise.set_exception(error);
                    } catch (const std::future_error&) {}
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

PictureCache& Artwork::pictures() {
    // Taken from the worker once.
    if (!firstFrameWork_.valid()) return pictures_;
    std::vector<QImage> decoded = take(firstFrameWork_);
    for (std::size_t i = 0; i < decoded.size() && i < firstFrame_.size(); ++i) {
        const Wanted& w = firstFrame_[i];
        pictures_.adopt(w.file, w.size, w.kept, dpr_, std::move(decoded[i]));
    }
    return pictures_;
}

const QCursor& Artwork::pointer() {
    if (!pointer_) pointer_ = pointerWork_.valid() ? cursorOf(take(pointerWork_)) : programCursor();
    return *pointer_;
}

const QIcon& Artwork::icon() {
    if (!icon_) {
        std::vector<QImage> images = take(iconWork_);
        icon_ = images.empty() ? programIcon() : iconOf(std::move(images));
    }
    return *icon_;
}

}  // namespace pilora

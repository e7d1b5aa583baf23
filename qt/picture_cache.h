// The board's pictures, the background among them, decoded from the
// program's resources once per file and size they are drawn at, so each
// paint only copies pixels.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <map>
#include <string_view>
#include <tuple>

#include "board/design.h"

namespace pilora {

// Makes the pictures built into the program readable, once, before any
// thread reads them.
void ensureImageResources();

class PictureCache {
public:
    // The picture in `file` drawn over `size` units of the window, on a
    // screen of `dpr` pixels to a unit, of which only the part `kept` from
    // its top left corner is ever shown; a null pixmap where it cannot be decoded.
    const QPixmap& picture(const PictureFile& file, QSize size, QSize kept, qreal dpr);

    // Decoding, which may run on any thread; a null image where the program
    // carries no such file or it cannot be decoded.
    static QImage decode(const PictureFile& file, QSize size, QSize kept, qreal dpr);
    // Takes a picture decoded elsewhere, so that asking for it later costs nothing.
    void adopt(const PictureFile& file, QSize size, QSize kept, qreal dpr, QImage image);

    // Forgets every picture: a window of a new size draws them at new sizes.
    void clear() { pictures_.clear(); }
    // How many pictures are kept, each file at each size once.
    std::size_t size() const { return pictures_.size(); }

private:
    using Key = std::tuple<std::string_view, int, int, int, int, int>;
    static Key keyOf(const PictureFile& file, QSize size, QSize kept, qreal dpr);

    std::map<Key, QPixmap> pictures_;
};

}  // namespace pilora

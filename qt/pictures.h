// The pictures the board shows, decoded from the program's resources once per
// size they are drawn at, so each paint only copies pixels.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <future>
#include <map>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "board/design.h"
#include "board/rect.h"
#include "game/game_state.h"

namespace pilora {

// A picture and the size, in pixels of the layout, that it is drawn at.
using PictureSize = std::pair<PictureRef, QSize>;

class PictureBook {
public:
    // The picture scaled smoothly to `size` (in the window's units) for a
    // screen of the given density; a null pixmap when the program carries no
    // picture for it.
    const QPixmap& picture(PictureRef ref, QSize size, qreal dpr);
    // The window's background at `size`, or a null pixmap; only its part
    // `shown` from the top left corner is kept, the rest lying outside the window.
    const QPixmap& background(QSize size, QSize shown, qreal dpr);

    // Forgets every picture: a window of a new size draws them at new sizes.
    void clear();

    // Decoding, which may run on any thread; null when the program carries no such picture.
    static QImage decodePicture(PictureRef ref, QSize size, qreal dpr);
    static QImage decodeBackground(QSize size, QSize shown, qreal dpr);
    // Takes pictures decoded elsewhere, so that asking for them later costs nothing.
    void adopt(PictureRef ref, QSize size, qreal dpr, QImage image);
    void adoptBackground(QSize size, QSize shown, qreal dpr, QImage image);

private:
    std::map<std::tuple<int, int, int, int>, QPixmap> scaled_;
    QPixmap background_;
    std::tuple<int, int, int, int, int> backgroundKey_{};
};

// The program icon in every size it is drawn in, or a null icon when the
// program carries none.
QIcon programIcon();
// The mouse pointer over the buttons and the read-me link, drawn like the icon.
QCursor programCursor();

// Everything drawn from files, read once per run and shared by every game.
// The pictures of the first frame, then the icon, are decoded on a worker
// thread from the start, while the window builds its first game; the first
// frame waits for its pictures only.
class Artwork {
public:
    // `firstFrame`: the board's pictures and the sizes its first frame draws
    // them at; `background`: the background's size in the first window, `window`.
    explicit Artwork(qreal dpr = 1.0,
                     const std::vector<std::pair<PictureRef, Size>>& firstFrame = {},
                     Size background = kBackgroundSize, Size window = kBackgroundSize);

    ~Artwork();
    Artwork(const Artwork&) = delete;
    Artwork& operator=(const Artwork&) = delete;

    // Each waits for its part of the worker's work the first time.
    PictureBook& pictures();
    const QIcon& icon();
    const QCursor& pointer();

private:
    struct FirstFrame {
        QImage background;
        std::vector<QImage> pictures;  // in the order of firstFrame_
    };

    qreal dpr_;
    std::vector<PictureSize> firstFrame_;
    QSize background_;
    QSize shownBackground_;
    std::future<QImage> pointerWork_;
    std::future<FirstFrame> firstFrameWork_;
    std::future<std::vector<QImage>> iconWork_;
    std::thread worker_;
    PictureBook pictures_;
    std::optional<QIcon> icon_;
    std::optional<QCursor> pointer_;
};

}  // namespace pilora

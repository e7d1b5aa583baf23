// Everything the program draws from files, read once per run and shared by
// every game: the board's pictures, the icon and the pointer. The first
// frame's pictures, then the pointer and the icon, are decoded on a worker thread from the
// start, while the window builds its first game; the first frame waits for
// its pictures only.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "board/scene.h"
#include "qt/picture_cache.h"

namespace pilora {

// The program icon in every size it is drawn in, or a null icon when the
// program carries none.
QIcon programIcon();
// The mouse pointer over the buttons and the read-me link, drawn like the icon.
QCursor programCursor();

class Artwork {
public:
    // `firstFrame`: the pictures the first frame draws and their sizes, in a
    // window of `window` units on a screen of `dpr` pixels to a unit.
    Artwork(const std::vector<PictureDrawn>& firstFrame, QSize window, qreal dpr);
    ~Artwork();
    Artwork(const Artwork&) = delete;
    Artwork& operator=(const Artwork&) = delete;

    // Each waits for its part of the worker's work the first time.
    PictureCache& pictures();
    const QIcon& icon();
    const QCursor& pointer();

private:
    struct Wanted {
        PictureFile file;
        QSize size;
        QSize kept;  // a picture drawn from the window's corner shows only what lies inside it
    };
    std::vector<Wanted> firstFrame_;
    qreal dpr_;
    std::future<QImage> pointerWork_;
    std::future<std::vector<QImage>> firstFrameWork_;  // in the order of firstFrame_
    std::future<std::vector<QImage>> iconWork_;
    std::thread worker_;
    PictureCache pictures_;
    std::optional<QIcon> icon_;
    std::optional<QCursor> pointer_;
};

}  // namespace pilora

// The pictures the board shows, decoded from the program's resources once per
// size they are drawn at, so each paint only copies pixels.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <map>
#include <tuple>

#include "game/game_state.h"

namespace pilora {

class PictureBook {
public:
    // The picture scaled smoothly to `size` (in pixels of the layout) for a
    // screen of the given density. A stand-in of flat colour when the
    // program carries no picture for it.
    const QPixmap& picture(PictureRef ref, QSize size, qreal dpr);
    // The window's background at its own size, or a null pixmap.
    const QPixmap& background(qreal dpr);

private:
    std::map<std::tuple<int, int, int, int>, QPixmap> scaled_;
    QPixmap background_;
    qreal backgroundDpr_ = 0;
};

// The program icon, or a null icon when the program carries none.
QIcon programIcon();
// The mouse pointer over the buttons and the read-me link, made from the icon.
QCursor programCursor(const QIcon& icon);

// Everything drawn from files, read once per run and shared by every game.
struct Artwork {
    PictureBook pictures;
    QIcon icon = programIcon();
    QCursor pointer = programCursor(icon);
};

}  // namespace pilora

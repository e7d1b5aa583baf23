// The board's plain shapes and colours as Qt's, and back.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "board/rect.h"
#include "game/game_state.h"

namespace pilora {

inline QRect toQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }
inline QPoint toQPoint(Point p) { return QPoint(p.x, p.y); }
inline Point fromQPoint(QPoint p) { return Point{p.x(), p.y()}; }
// Built from width() and height(), as QRect's right() is x + width - 1: {10, 20, 30, 40} has
// right() 39, yet comes back unchanged.
inline Rect fromQRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }
inline QSize toQSize(Size s) { return QSize(s.width, s.height); }
inline Size fromQSize(QSize s) { return Size{s.width(), s.height()}; }
// Alpha is left at QColor's default of 255, so the result is opaque.
inline QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace pilora

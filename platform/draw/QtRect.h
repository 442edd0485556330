#pragma once
// Inside the drawing and window layers only: rectangles between the
// program's RECT (right and bottom outside) and Qt's QRect.

#include "platform/core/Geometry.h"

#include <QRect>

inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

inline RECT FromQRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

#pragma once
// CScreenDC: a DC of the screen that only measures, as a window's DC outside
// its paint message does: the screen's size, its resolution, the default
// mapping and font, no pixels. Text laid out with it takes the size it takes
// on any window of the screen, so the model measures without a window.

#include "platform/draw/DC.h"

class CScreenDC : public CDC {
public:
    CScreenDC();
};

// The primary screen's size in pixels, (0, 0, 0, 0) without a screen.
CRect GetScreenRect();

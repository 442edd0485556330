#pragma once
// Comparison of a window's or a drawing's picture with a reviewed reference
// PNG in tests/data (../draw/PictureMatch.h), and what the screen holds of a
// window as an image.

#include "../draw/PictureMatch.h"
#include "platform/ui/TestDriver.h"

#include <QImage>

// What the screen holds of the window (the test driver's screen picture), as an image.
inline QImage ShownOnScreen(CWnd& window)
{
    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(window);
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const COLORREF c = picture.Pixel(x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return image;
}

#pragma once
// Comparison of a window's or a drawing's picture with a reviewed reference
// PNG in tests/data, and what the screen holds of a window as an image.

#include "platform/ui/PictureCompare.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

// Per pixel, each channel within `tolerance`; at most `allowed` pixels beyond it.
inline ::testing::AssertionResult PictureMatches(const QImage& actual, const QString& path, int tolerance, int allowed)
{
    std::string why;
    if (!PictureMatchesFile(actual, path, tolerance, allowed, why))
        return ::testing::AssertionFailure() << why;
    return ::testing::AssertionSuccess();
}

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

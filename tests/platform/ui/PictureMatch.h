#pragma once
// Comparison of a window's or a drawing's picture with a reviewed reference
// PNG in tests/data.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>

// Per pixel, each channel within `tolerance`; at most `allowed` pixels beyond it.
inline ::testing::AssertionResult PictureMatches(const QImage& actual, const QString& path, int tolerance, int allowed)
{
    const QImage expected(path);
    if (expected.isNull())
        return ::testing::AssertionFailure() << "no reference picture " << path.toStdString();
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "size differs from " << path.toStdString();
    const QImage e = expected.convertToFormat(QImage::Format_RGB32), a = actual.convertToFormat(QImage::Format_RGB32);
    int off = 0;
    for (int y = 0; y < e.height(); ++y)
        for (int x = 0; x < e.width(); ++x) {
            const QRgb p = e.pixel(x, y), q = a.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++off;
        }
    if (off > allowed)
        return ::testing::AssertionFailure() << off << " pixels differ from " << path.toStdString();
    return ::testing::AssertionSuccess();
}

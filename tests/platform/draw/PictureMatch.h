#pragma once
// Comparison of a drawing's picture with a reviewed reference PNG in tests/data.

#include "platform/draw/PictureCompare.h"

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

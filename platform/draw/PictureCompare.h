#pragma once
// Inside the platform layers and their own tests only (names Qt classes):
// the one comparison of a picture with a reviewed reference PNG, used by the
// window test driver and by the drawing tests.

#include <QImage>
#include <QString>

#include <string>

// True when `actual` has the reference's size and at most `allowed` of its
// pixels differ from it by more than `tolerance` in a channel; `why` says
// what failed otherwise.
bool PictureMatchesFile(const QImage& actual, const QString& path, int tolerance, int allowed, std::string& why);

/*
 * Checks a drawn picture against a reference file, stopping at a missing reference or a size
 * mismatch before counting the pixels that are too far off.
 */
#include "platform/draw/PictureCompare.h"

#include <cstdlib>

bool PictureMatchesFile(const QImage& actual, const QString& path, int tolerance, int allowed, std::string& why)
{
    const QImage expected(path);
    if (expected.isNull()) {
        why = "no reference picture " + path.toStdString();
        return false;
    }
    if (expected.size() != actual.size()) {
        why = "size differs from " + path.toStdString();
        return false;
    }
    // One shared format lets the loop compare colour channels whatever format each picture came
    // in.
    const QImage e = expected.convertToFormat(QImage::Format_RGB32), a = actual.convertToFormat(QImage::Format_RGB32);
    int off = 0;
    for (int y = 0; y < e.height(); ++y)
        for (int x = 0; x < e.width(); ++x) {
            const QRgb p = e.pixel(x, y), q = a.pixel(x, y);
            // A pixel counts once, however many channels are off; with tolerance 2, 100 against
            // 102 passes and 103 counts.
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++off;
        }
    if (off > allowed) {
        why = std::to_string(off) + " pixels differ from " + path.toStdString();
        return false;
    }
    return true;
}

#pragma once
// A memory DC on a white 32-bit bitmap, for tests that read back what was
// drawn pixel by pixel.

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GuiApplication.h"

#include <vector>

namespace vtest {

struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int width, int height)
    {
        EnsureGuiApplication();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    ~Canvas() { dc.SelectObject(old); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // Every pixel, row by row.
    std::vector<COLORREF> Copy() const
    {
        std::vector<COLORREF> pixels;
        const CSize size = bitmap.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
    bool AllWhite() const
    {
        for (COLORREF pixel : Copy())
            if (pixel != RGB(255, 255, 255))
                return false;
        return true;
    }
};

} // namespace vtest

#pragma once
// What the drawing benchmarks paint on: a memory DC on a bitmap of a size.

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

namespace vbench {

struct Surface {
    Surface(int width, int height) : width(width), height(height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        previous = dc.SelectObject(&bitmap);
    }
    ~Surface() { dc.SelectObject(previous); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    void Clear() { dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255)); }
    int width;
    int height;
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;
};

} // namespace vbench

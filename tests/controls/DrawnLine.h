#pragma once
// What an owner-drawn list box draws for one line, as a picture.

#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"

// The line drawn whole in a `width` × 16 item on white.
inline CUiTestDriver::Picture DrawnLine(CListBox& box, const void* data, UINT state = 0, int width = 200)
{
    return CUiTestDriver::Drawn(CSize(width, 16), RGB(255, 255, 255), [&](CDC& dc) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTBOX;
        draw.itemID = 0;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = CRect(0, 0, width, 16);
        draw.itemData = reinterpret_cast<UINT_PTR>(data);
        box.DrawItem(&draw);
    });
}

// Whether any pixel of the columns [left, right) differs from `background`.
inline bool DrawnBetween(const CUiTestDriver::Picture& picture, int left, int right, COLORREF background)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = left; x < right; ++x)
            if (picture.Pixel(x, y) != background)
                return true;
    return false;
}

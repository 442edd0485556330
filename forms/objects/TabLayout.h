#pragma once
// Where the tabs of a tab control stand, computed without any window: each
// item is its caption's width + 12 by the font's height + 8 (turned a
// quarter for tabs on the left or right), in rows that start 2 in from the
// object's corner and break, when several rows are allowed, before an item
// that would pass the far side less 4. Buttons stand 3 apart (items and
// rows), tabs touch. The row of the current tab lies against the page; the
// other rows keep their cyclic order behind it.
//
// Rectangles are relative to the object's top-left corner. The corner rows
// start from is the top-left one, but the bottom-left for tabs below and the
// top-right for tabs on the right: rows grow away from the page side.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CTabLayout {
public:
    // Where the tabs stand (the tab control's Layout).
    static constexpr int kTop = 0;
    static constexpr int kBottom = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;

    static constexpr int kCaptionPadding = 12; // added to the caption's width
    static constexpr int kFontPadding = 8;     // added to the font's height
    static constexpr int kButtonGap = 3;
    static constexpr int kStartInset = 2;
    static constexpr int kFarInset = 4;

    // Lays `captions` out in an object of `size` with the font `font` (its
    // height in form units); `current` is the position of the current tab
    // (-1: none, the first row lies against the page).
    void Layout(const std::vector<CString>& captions, const LOGFONT& font, int layout, BOOL buttons,
                BOOL multiLine, CSize size, int current);
    // The same from already measured item sizes along and across the row.
    void LayoutSizes(const std::vector<int>& lengths, int thickness, int layout, BOOL buttons, BOOL multiLine,
                     CSize size, int current);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // FALSE for a position without an item.
    BOOL GetItemRect(int index, RECT* out) const;
    // The row of an item counted from the page outward; -1 without one.
    int GetItemRow(int index) const;
    int GetRowCount() const { return m_nRows; }
    // The union of the item rectangles; empty without items.
    CRect GetItemsRect() const;
    // The item under the point (relative to the object), -1 for none.
    int HitTest(POINT point) const;

    // The width of a caption in `font` with the platform's text measurer.
    static int MeasureCaption(const CString& caption, const LOGFONT& font);
    // The height of a line of `font`.
    static int FontHeight(const LOGFONT& font);

private:
    struct Item {
        CRect rect;
        int row = 0;
    };
    std::vector<Item> m_items;
    int m_nRows = 0;
};

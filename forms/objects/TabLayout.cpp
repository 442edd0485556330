/*
 * Turns caption widths and the font height into one rectangle and row number for each tab, then
 * answers lookups from the stored result. Layout measures the captions and passes the sizes to
 * LayoutSizes, which first breaks the tabs into rows along the side and then places the rows
 * across it. The lookups read m_items as the last layout left it, so a change of captions, font or
 * size shows only after another layout.
 */
#include "forms/objects/TabLayout.h"

#include "platform/draw/TextMeasurer.h"

#include <algorithm>

int CTabLayout::MeasureCaption(const CString& caption, const LOGFONT& font)
{
    const int length = caption.GetLength();
    if (length <= 0)
        return 0;
    std::vector<int> advances(static_cast<size_t>(length));
    GetTextMeasurer().GetAdvances(font, caption.GetString(), length, advances.data());
    long long width = 0;
    for (int advance : advances)
        width += advance;
    // Summing in 64 bits and cutting at 0x7FFF keeps a huge caption from overflowing the int or
    // the padding that Layout adds.
    return static_cast<int>(std::clamp<long long>(width, 0, 0x7FFF));
}

int CTabLayout::FontHeight(const LOGFONT& font)
{
    TEXTMETRIC tm;
    GetTextMeasurer().GetMetrics(font, tm);
    return static_cast<int>(std::clamp<LONG>(tm.tmHeight, 0, 0x7FFF));
}

void CTabLayout::Layout(const std::vector<CString>& captions, const LOGFONT& font, int layout, BOOL buttons,
                        BOOL multiLine, CSize size, int current)
{
    std::vector<int> lengths;
    lengths.reserve(captions.size());
    for (const CString& caption : captions)
        lengths.push_back(MeasureCaption(caption, font) + kCaptionPadding);
    LayoutSizes(lengths, FontHeight(font) + kFontPadding, layout, buttons, multiLine, size, current);
}

void CTabLayout::LayoutSizes(const std::vector<int>& lengths, int thickness, int layout, BOOL buttons,
                             BOOL multiLine, CSize size, int current)
{
    m_items.assign(lengths.size(), Item());
    m_nRows = 0;
    if (lengths.empty())
        return;
    const BOOL vertical = layout == kLeft || layout == kRight;
    const long long extent = vertical ? size.cy : size.cx;
    const int gap = buttons ? kButtonGap : 0;

    // Rows along the side, in tab order.
    std::vector<long long> along(lengths.size());
    long long pos = kStartInset;
    int row = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const long long length = std::max(lengths[i], 0);
        // The pos > kStartInset test leaves an overlong tab at the start of its row instead of
        // opening another row for it. With extent 100, no gap and three lengths of 40, the tabs
        // start at 2 and 42; the third would end at 122, past 96, and starts row 1 at 2.
        if (multiLine && pos > kStartInset && pos + length > extent - kFarInset) {
            ++row;
            pos = kStartInset;
        }
        along[i] = pos;
        m_items[i].row = row;
        pos += length + gap;
    }
    m_nRows = row + 1;

    // The current tab's row goes against the page, the others follow in turn.
    const int currentRow = current >= 0 && current < GetItemCount() ? m_items[static_cast<size_t>(current)].row : 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        // Adding m_nRows keeps the remainder from going negative. With three rows and the current
        // tab in row 1, rows 0, 1, 2 become 2, 0, 1.
        item.row = (item.row - currentRow + m_nRows) % m_nRows;
        // Rows are counted from the page out; the outermost one starts at the inset.
        const long long across = kStartInset + static_cast<long long>(m_nRows - 1 - item.row) * (thickness + gap);
        const long long length = std::max(lengths[i], 0);
        auto clampSide = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, -0x7FFFFFFF, 0x7FFFFFFF)); };
        long long l = 0, t = 0, r = 0, b = 0;
        // A height of 100, thickness 20 and a single row give kBottom a tab from 78 to 98. An
        // unknown layout value is placed as kTop.
        switch (layout) {
        case kBottom:
            l = along[i], r = along[i] + length;
            b = size.cy - across, t = b - thickness;
            break;
        case kLeft:
            t = along[i], b = along[i] + length;
            l = across, r = across + thickness;
            break;
        case kRight:
            t = along[i], b = along[i] + length;
            r = size.cx - across, l = r - thickness;
            break;
        default:
            l = along[i], r = along[i] + length;
            t = across, b = across + thickness;
            break;
        }
        item.rect.SetRect(clampSide(l), clampSide(t), clampSide(r), clampSide(b));
    }
}

BOOL CTabLayout::GetItemRect(int index, RECT* out) const
{
    if (index < 0 || index >= GetItemCount() || !out)
        return FALSE;
    *out = m_items[static_cast<size_t>(index)].rect;
    return TRUE;
}

int CTabLayout::GetItemRow(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].row : -1;
}

CRect CTabLayout::GetItemsRect() const
{
    CRect all(0, 0, 0, 0);
    for (const Item& item : m_items) {
        if (all.IsRectEmpty())
            all = item.rect;
        else
            all.UnionRect(all, item.rect);
    }
    return all;
}

int CTabLayout::HitTest(POINT point) const
{
    // PtInRect leaves out the right and bottom edges, so a point on the border of two touching
    // tabs belongs to the later one.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].rect.PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

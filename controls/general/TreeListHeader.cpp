/*
 * Keeps a sort picture number per column and paints the headings that have been given one. Setting
 * a picture turns on owner drawing for that column, and from then on the header calls DrawItem for
 * it, which reads the number back and lays out text and picture together.
 */
#include "controls/general/TreeListHeader.h"

#include "platform/draw/DC.h"
#include "platform/ui/ImageList.h"

void CTreeListHeader::SetSortImage(int column, int image)
{
    m_sortImages[column] = image;
    HDITEM item;
    item.mask = HDI_FORMAT;
    // The owner-draw flag is set once and stays: after -1 the heading still comes to DrawItem,
    // which then writes the text alone.
    if (GetItem(column, &item) && !(item.fmt & HDF_OWNERDRAW)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(column, &item);
    }
    Invalidate();
}

int CTreeListHeader::GetSortImage(int column) const
{
    // A column that was never set reads as -1, the same as one whose picture was taken away, and
    // looking it up adds no entry.
    const auto it = m_sortImages.find(column);
    return it == m_sortImages.end() ? -1 : it->second;
}

void CTreeListHeader::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const int column = static_cast<int>(drawItem->itemID);
    char buffer[260] = {};
    HDITEM item;
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    if (!GetItem(column, &item))
        return;
    const CString text = CString::FromAnsi(buffer);
    // The heading writes in the header's font, as the plain headings do.
    CFont* previousFont = GetFont() ? dc->SelectObject(GetFont()) : nullptr;

    // The margin either side is twice the width of a space.
    const int margin = 2 * dc->GetTextExtent(" ").cx;
    CRect r(drawItem->rcItem);
    if (drawItem->itemState & ODS_SELECTED)
        r.OffsetRect(1, 2);
    r.DeflateRect(margin, 0);

    UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE | DT_VCENTER;
    const int justify = item.fmt & HDF_JUSTIFYMASK;
    if (justify == HDF_CENTER)
        format |= DT_CENTER;
    else if (justify == HDF_RIGHT)
        format |= DT_RIGHT;

    const int image = GetSortImage(column);
    const bool showImage = m_pImageList && image >= 0;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    if (showImage && justify == HDF_RIGHT) {
        // A right-aligned heading keeps its picture on the left.
        IMAGEINFO info;
        m_pImageList->GetImageInfo(image, &info);
        const int imageWidth = info.rcImage.right - info.rcImage.left;
        m_pImageList->Draw(dc, image, CPoint(r.left, drawItem->rcItem.top + margin / 3), ILD_TRANSPARENT);
        // The text starts after the picture: with a space 4 wide the margin is 8, so a picture 16
        // wide moves the left edge by 4 + 16 = 20.
        r.left += margin / 2 + imageWidth;
        dc->DrawText(text, &r, format);
    } else {
        dc->DrawText(text, &r, format);
        if (showImage) {
            const int first = text.IsEmpty() ? 0 : dc->GetTextExtent(text.Left(1)).cx;
            m_pImageList->Draw(dc, image, CPoint(drawItem->rcItem.right - 2 * first, drawItem->rcItem.top + margin / 3),
                               ILD_TRANSPARENT);
        }
    }
    if (previousFont)
        dc->SelectObject(previousFont);
}

#include "controls/libraries/IconListBox.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowSupport.h"

BEGIN_MESSAGE_MAP(CIconListBox, CListBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CIconListBox::OnCreate(CREATESTRUCT* cs)
{
    if (CListBox::OnCreate(cs) == -1)
        return -1;
    SetColumnWidth(GetSystemMetrics(SM_CXICON) + 2 * kIconMargin);
    return 0;
}

void CIconListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    measureItem->itemWidth = static_cast<UINT>(GetSystemMetrics(SM_CXICON) + 2 * kIconMargin);
    measureItem->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYICON) + 2 * kIconMargin);
}

void CIconListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect rect(drawItem->rcItem);
    // An empty box with the focus shows where the focus is.
    if (static_cast<int>(drawItem->itemID) == -1) {
        dc->DrawFocusRect(&rect);
        return;
    }
    // The system's colours, read at each drawing: the box keeps none of its own.
    CBrush frame(GetSysColor((drawItem->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->FrameRect(&rect, &frame);
    if (drawItem->itemAction & ODA_DRAWENTIRE)
        if (const auto icon = reinterpret_cast<HICON>(drawItem->itemData))
            dc->DrawIcon(rect.left + kIconMargin, rect.top + kIconMargin, icon);
}

/*
 * Draws code items in two fixed columns, the name from 10 to 100 and the label from there to the
 * right edge, and orders them by name.
 */
#include "controls/relational/TriggerItemListBox.h"

#include "foundation/CodeItem.h"

void CTriggerItemListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* item = reinterpret_cast<const CCodeItem*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawColumnText(dc, rect, 10, 100, item->GetName());
        DrawColumnText(dc, rect, 100, rect.right, item->GetLabel());
    });
}

int CTriggerItemListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CCodeItem*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CCodeItem*>(compareItem->itemData2);
    // A missing item counts as equal, so the names are read only when both exist.
    if (!a || !b)
        return 0;
    const int order = a->GetName().Compare(b->GetName());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

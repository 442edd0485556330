/*
 * Draws each line from the code item its item data points to, the name ending where the label's
 * column starts.
 */
#include "controls/relational/CodeItemListBox.h"

#include "foundation/CodeItem.h"

void CListBoxCodeItems::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* item = reinterpret_cast<const CCodeItem*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawColumnText(dc, rect, kNameLeft, kLabelLeft, item->GetName());
        DrawColumnText(dc, rect, kLabelLeft, rect.right, item->GetLabel());
    });
}

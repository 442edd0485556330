/*
 * Paints each line from the record its item data points to, read again at every paint, so a record
 * has to outlive its line. Both boxes hand the shared line drawer a callback that writes two
 * columns.
 */
#include "controls/libraries/SettingListBoxes.h"

#include "document/BlocDriverSGBD.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Outil.h"

void CToolListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* tool = reinterpret_cast<const COutil*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawColumnText(dc, rect, kLabelLeft, kLabelRight, tool->GetLabel());
        DrawColumnText(dc, rect, kCommandLeft, kCommandRight, tool->GetCommandLine());
    });
}

void CListBoxAssociationTypes::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* association = reinterpret_cast<const CBlocDriverSGBD*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        // The second column's start is also the first one's right bound.
        DrawColumnText(dc, rect, m_nFirstX, m_nSecondX, association->GetText());
        DrawColumnText(dc, rect, m_nSecondX, rect.right, GetDLLText(association->GetLabelId()));
    });
}

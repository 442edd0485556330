/*
 * Draws the lines of a list that mixes foreign-key links with other model objects, telling them
 * apart by type code. A link fills three columns, and any other object puts its short name in a
 * column of its own that runs to the right edge.
 */
#include "controls/relational/ForeignKeyListBox.h"

#include "foundation/LinksList.h"
#include "objects/relational/PatteCle.h"
#include "platform/vrdll/StringTable.h"

CForeignKeyListBox::CForeignKeyListBox()
{
    m_annotation.LoadBitmap("ANNOTLIST");
}

void CForeignKeyListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // The item data must have been stored as a CMessageObject pointer, since this cast adjusts
    // nothing; the type code test below is what makes the further cast to CMessageLink valid.
    const auto* object = reinterpret_cast<const CMessageObject*>(drawItem->itemData);
    // The annotation column is never highlighted: the line starts at the link name.
    DRAWITEMSTRUCT line = *drawItem;
    line.rcItem.left = m_nLinkNameX;
    DrawOwnerDrawnLine(line, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        if (!object->GetAnnotation().IsEmpty())
            DrawListBitmap(dc, m_nAnnotationX, rect.top, m_annotation);
        if (object->GetTypeCode() == CPatteCle::kTypeCode) {
            const auto* link = static_cast<const CMessageLink*>(object);
            DrawColumnText(dc, rect, m_nLinkNameX, m_nReferenceX - 21, link->GetName());
            DrawColumnText(dc, rect, m_nReferenceX, m_nTargetX - 21, AfxLoadString(5134));
            const CMessageObject* target = link->GetSecondEnd();
            DrawColumnText(dc, rect, m_nTargetX, rect.right, target ? target->GetName() : CString());
        } else {
            DrawColumnText(dc, rect, m_nItemNameX, rect.right, object->GetShortName());
        }
    });
}

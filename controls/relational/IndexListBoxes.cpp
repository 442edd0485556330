/*
 * Draws and manages three lists that show indexes from different records. The index page's box
 * owns a small CIndexLine per line, which points to an index and perhaps one of its columns, so it
 * must be emptied through DeleteAllLines. The two dialog boxes point straight at model objects and
 * free nothing. Column positions are plain fields that have to be set before the first paint.
 */
#include "controls/relational/IndexListBoxes.h"

#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"

CIndexListBox::CIndexListBox()
{
    m_annotation.LoadBitmap("ANNOTLIST");
}

// The attribute comes first, so a column's line stands for its attribute even when the record also
// names the index; selection, tip text and annotation marker all follow this choice.
CMessageObject* CIndexListBox::ObjectOf(const CIndexLine& line)
{
    return line.attribute ? static_cast<CMessageObject*>(line.attribute) : static_cast<CMessageObject*>(line.index);
}

CMessageObject* CIndexListBox::GetSelectedObject() const
{
    const auto* line = static_cast<const CIndexLine*>(GetFirstSelectedObject(*this));
    return line ? ObjectOf(*line) : nullptr;
}

void CIndexListBox::SelectObject(const CMessageObject* object)
{
    for (int i = 0; i < GetCount(); ++i) {
        const auto* line = static_cast<const CIndexLine*>(GetItemDataPtr(i));
        if (line && (line->attribute == object || line->index == object)) {
            // SetSel needs a multiple-selection box and leaves the lines already selected as they
            // are.
            SetSel(i, TRUE);
            return;
        }
    }
}

void CIndexListBox::DeleteAllLines()
{
    // ResetContent drops the lines but not the records behind them, so these are deleted first.
    // Each pointer is cleared at once because GetTipText and SelectObject test for null and would
    // otherwise follow a freed record.
    for (int i = 0; i < GetCount(); ++i) {
        delete static_cast<CIndexLine*>(GetItemDataPtr(i));
        SetItemDataPtr(i, nullptr);
    }
    ResetContent();
}

void CIndexListBox::GetTipText(CString& text, int index)
{
    const auto* line = static_cast<const CIndexLine*>(GetItemDataPtr(index));
    const CMessageObject* object = line ? ObjectOf(*line) : nullptr;
    text = object ? object->GetLibelle() : CString();
}

void CIndexListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CIndexLine*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        const CMessageObject* object = ObjectOf(*line);
        if (object && !object->GetAnnotation().IsEmpty())
            DrawListBitmap(dc, 0, rect.top, m_annotation);
        if (line->attribute) {
            DrawColumnText(dc, rect, m_nColumnX, m_nAscendingX - 21, line->attribute->GetShortName());
            // A column's line gets one order mark, under ascending or descending; an index's own
            // line gets a mark only when the index is unique.
            DrawListMark(dc, rect, line->ascending ? m_nAscendingX : m_nDescendingX);
        } else if (line->index) {
            DrawColumnText(dc, rect, m_nIndexX, m_nAscendingX - 21, line->index->GetShortName());
            if (line->index->IsUnique())
                DrawListMark(dc, rect, m_nUniqueX);
        }
    });
}

void CIndexColumnListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* column = reinterpret_cast<const CItemIndex*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        const CAttribut* attribute = column->GetAttribute();
        DrawColumnText(dc, rect, rect.left, m_nAscendingX - 21, attribute ? attribute->GetShortName() : CString());
        DrawListMark(dc, rect, column->GetOrder() ? m_nAscendingX : m_nDescendingX);
    });
}

BOOL CIndexAttributeListBox::IsColumn(const CAttribut* attribute) const
{
    return m_pIndex && attribute && m_pIndex->FindColumn(attribute) != nullptr;
}

// The colour is worked out at each paint from the index's current columns, so the box must be
// repainted after a column is added or removed. With no index set, nothing is greyed.
void CIndexAttributeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* attribute = reinterpret_cast<const CAttribut*>(drawItem->itemData);
    const COLORREF colour = attribute && IsColumn(attribute) ? kListSilver : m_colours.textColour;
    DrawOwnerDrawnLine(*drawItem, m_colours, colour, [&](CDC& dc, const CRect& rect) {
        // The name moves right 10 pixels per level, so level 2 starts 20 pixels in, while the
        // right limit stays at 179.
        DrawColumnText(dc, rect, rect.left + 10 * attribute->GetLevel(), 179, attribute->GetShortName());
    });
}

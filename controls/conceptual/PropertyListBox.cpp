/*
 * Fills an owner-drawn list with the data items of one entity or relationship, or of the whole
 * document, and paints them in columns. The lines hold bare CDataItem pointers: a refill reads the
 * model afresh, adds the top-level items and lets each bring in its components behind it.
 * Painting, searching and tips go through those pointers, so the box must be refilled before an
 * item it shows is destroyed. Line moves travel the other way, from the lines back into the
 * owner's property order.
 */
#include "controls/conceptual/PropertyListBox.h"

#include "diagram/viewers/DataObjectFigures.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "platform/core/DataTypes.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <vector>

namespace {
constexpr DWORD kFreeType = kDataTypeOther;

CDataItem* ItemAt(const CListBox& box, int index) { return static_cast<CDataItem*>(box.GetItemDataPtr(index)); }
} // namespace

CPropertyListBox::CPropertyListBox()
{
    m_annotation.LoadBitmap("ANNOTLIST");
}

// Adds the item, then each component with its own components, so a subtree stays on consecutive
// lines: A with components B and C, where B has D, gives A, B, D, C. GetNextComponent advances the
// position, and a negative one ends the loop.
void CPropertyListBox::AddWithComponents(CDataItem* item)
{
    AddString(reinterpret_cast<LPCTSTR>(item));
    for (int position = item->GetFirstComponentPos(); position >= 0;)
        if (CDataItem* component = item->GetNextComponent(position))
            AddWithComponents(component);
}

void CPropertyListBox::Refresh()
{
    CWaitCursor wait;
    SendMessage(WM_SETREDRAW, 0, 0);
    ResetContent();
    std::vector<CDataItem*> items;
    if (m_pOwner) {
        for (int position = m_pOwner->GetFirstPropertyPos(); position >= 0;)
            if (auto* item = dynamic_cast<CDataItem*>(m_pOwner->GetNextProperty(position)))
                items.push_back(item);
    } else if (m_pDocument) {
        // The informations in the user's order, which the list's moves change.
        for (int position = m_pDocument->GetFirstInformationPosition(); position >= 0;)
            if (auto* item = dynamic_cast<CDataItem*>(m_pDocument->GetNextInformation(position)))
                items.push_back(item);
    }
    std::vector<CDataItem*> top;
    for (CDataItem* item : items) {
        // A component reaches the list through the item it composes; adding it here too would show
        // it twice.
        if (item->GetItemClass() != 0)
            continue;
        auto place = top.end();
        if (m_bSorted) {
            // Before the first greater name: equal names keep the owner's order.
            const CString name = item->ShortName();
            place = top.begin();
            // With A, C, D in place, another C passes A and C and stops at D, so it lands at index
            // 2.
            while (place != top.end() && (*place)->ShortName().Compare(name) <= 0)
                ++place;
        }
        top.insert(place, item);
    }
    for (CDataItem* item : top)
        AddWithComponents(item);
    // Has to follow the filling: without an owner it works on the lines themselves.
    UpdateItems();
    SharedResumeRedraw(*this);
}

void CPropertyListBox::UpdateItems()
{
    if (m_pOwner) {
        m_pOwner->SyncItemCount();
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
        if (CDataItem* item = ItemAt(*this, i); item && item->GetItemClass() == 0)
            item->ComputeLength();
}

int CPropertyListBox::RefreshAndFind(const CMessageObject* object)
{
    Refresh();
    return FindLine(object);
}

int CPropertyListBox::FindLine(const CMessageObject* object) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemDataPtr(i) == object)
            return i;
    return -1;
}

int CPropertyListBox::FindSelectedLine(const CMessageObject* object) const
{
    // -1, not 0, for "not selected": line 0 is a line like any other.
    for (int i = 0; i < GetCount(); ++i)
        if (GetSel(i) > 0 && GetItemDataPtr(i) == object)
            return i;
    return -1;
}

int CPropertyListBox::DropSelectedComponents()
{
    // The shared routine learns the nesting of a line from this callback; a line with no item
    // counts as top level.
    return ::DropSelectedComponents(*this, [this](int line) {
        const CDataItem* item = ItemAt(*this, line);
        return item ? static_cast<int>(item->GetItemClass()) : 0;
    });
}

void CPropertyListBox::ApplyLineOrder()
{
    if (!m_pOwner)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        CDataItem* item = ItemAt(*this, i);
        if (!item || m_pOwner->GetPropertyAt(i) == item)
            continue;
        m_pOwner->RemoveProperty(item);
        m_pOwner->InsertProperty(i, item);
        item->UpdateLevel();
    }
    UpdateItems();
}

void CPropertyListBox::GetTipText(CString& text, int index)
{
    const CDataItem* item = index >= 0 && index < GetCount() ? ItemAt(*this, index) : nullptr;
    text = item ? item->GetLibelle() : CString();
}

CString CPropertyListBox::TypeText(const CDataItem& item)
{
    CString text = item.GetDataType() == kFreeType ? item.GetOtherTypeName()
                                                    : AfxLoadString(kIdsFirstShortType + item.GetDataType());
    if (item.IsRepeated()) {
        CString count;
        // Three occurrences turn a type text X into X[3].
        count.Format("[%d]", static_cast<int>(item.GetOccurrences()));
        text += count;
    }
    return text;
}

void CPropertyListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* item = reinterpret_cast<const CDataItem*>(drawItem->itemData);
    // The annotation area left of the name column is never highlighted.
    DRAWITEMSTRUCT line = *drawItem;
    line.rcItem.left = m_nNameX;
    const COLORREF nameColour = item && item->IsIdentifier() ? kListBlue : m_colours.textColour;
    DrawOwnerDrawnLine(line, m_colours, nameColour, [&](CDC& dc, const CRect& rect) {
        if (!item->GetAnnotation().IsEmpty())
            DrawListBitmap(dc, drawItem->rcItem.left, rect.top, m_annotation);
        // Each level of nesting moves the name 10 pixels right: class 2 with m_nNameX at 20 starts
        // at 40.
        DrawColumnText(dc, rect, m_nNameX + 10 * static_cast<int>(item->GetItemClass()), m_nAliasX - 21,
            item->ShortName());
        // The identifier colour is for the name alone; a selected line keeps its current colour in
        // the other columns.
        if ((drawItem->itemState & ODS_SELECTED) == 0)
            dc.SetTextColor(m_colours.textColour);
        DrawColumnText(dc, rect, m_nAliasX, m_nTypeX - 11, item->GetAlias());
        DrawColumnText(dc, rect, m_nTypeX, m_nLengthX, TypeText(*item));
        // With m_nMandatoryX at 200 and ",00" 15 wide, both texts meet at 184: length 10 with 2
        // decimals prints 10 ending there and ,2 starting there, so the units line up whether or
        // not decimals follow. A zero length leaves the column empty, decimals included.
        if (item->GetLength() != 0) {
            // Right-aligned before the room of ",00"; the decimals just after.
            const int edge = m_nMandatoryX - 1 - dc.GetTextExtent(",00").cx;
            const CRect column(m_nLengthX, rect.top, m_nMandatoryX - 1, rect.bottom);
            const UINT align = dc.SetTextAlign(TA_RIGHT);
            CString length;
            length.Format("%u", static_cast<unsigned>(item->GetLength()));
            dc.ExtTextOut(edge, rect.top, ETO_CLIPPED, &column, length);
            dc.SetTextAlign(TA_LEFT);
            if (item->GetDecimals() != 0) {
                CString decimals;
                decimals.Format(",%u", static_cast<unsigned>(item->GetDecimals()));
                dc.ExtTextOut(edge, rect.top, ETO_CLIPPED, &column, decimals);
            }
            dc.SetTextAlign(align);
        }
        if (item->IsMandatory())
            DrawListMark(dc, rect, m_nMandatoryX);
        // With an owner figure, "A" for an item it shows: filled when its row is always shown.
        if (auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, m_pOwnerFigure); box && !box->IsItemHidden(item)) {
            // An item that is not hidden but has no row figure gives a null row, and so an
            // unfilled mark.
            const auto* row = DYNAMIC_DOWNCAST(CViewerMessageObject, box->FindItemFigure(item));
            DrawListMark(dc, rect, m_nFigureX, row && row->GetAlwaysShown());
        }
        if (!item->GetText().IsEmpty())
            DrawListMark(dc, rect, m_nTextX);
        if (!item->GetAssociatedFile().IsEmpty())
            DrawListMark(dc, rect, m_nFileX);
    });
}

/*
 * Lists a table's data items, each composite followed by its components, and paints them as rows
 * of text columns and round marks. Refresh rebuilds all lines from the given items or, without
 * any, from the owner table, so line numbers and selection do not survive it. At paint time
 * DescribeLine gathers what a row shows and DrawItem places it at the offsets that
 * PlaceColumnsUnderHeadings measured from the dialog, which therefore has to run before the rows
 * can line up.
 */
#include "controls/relational/DataItemListBox.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/viewers/TableFigure.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kComponentIndent = 10;
constexpr int kMarkSize = 5;

// The item and, recursively, its components, each right after its composite.
// A component met again (a corrupt composition that loops) is not listed twice.
void AppendWithComponents(CListBox& box, CDataItem* item, std::set<const CDataItem*>& listed)
{
    // The insertion fails for an item already listed, which also stops the recursion in a loop.
    if (!listed.insert(item).second)
        return;
    const int line = box.AddString("");
    if (line < 0)
        return;
    box.SetItemDataPtr(line, item);
    // GetNextComponent moves the position on; a negative position ends the walk.
    for (int position = item->GetFirstComponentPos(); position >= 0;)
        if (CDataItem* component = item->GetNextComponent(position))
            AppendWithComponents(box, component, listed);
}

} // namespace

CDataItemListBox::CDataItemListBox() { m_annotation.LoadBitmap("ANNOTLIST"); }

void CDataItemListBox::Refresh()
{
    CWaitCursor wait;
    SetRedraw(FALSE);
    ResetContent();
    std::vector<CDataItem*> topLevel;
    if (!m_items.empty()) {
        // Only items of class 0 start a branch; components are reached through their composite and
        // would otherwise be listed out of place.
        for (CDataItem* item : m_items)
            if (item && item->GetItemClass() == 0)
                topLevel.push_back(item);
    } else if (m_pOwner) {
        for (int position = m_pOwner->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = m_pOwner->GetNextAttribute(position); attribute && attribute->GetItemClass() == 0)
                topLevel.push_back(attribute);
    }
    // Only the top level is sorted; components keep the order of their composite. The short names
    // are taken once here rather than in every comparison.
    if (m_bSorted) {
        // Equal names keep the table's order.
        std::vector<std::pair<CString, CDataItem*>> named;
        named.reserve(topLevel.size());
        for (CDataItem* item : topLevel)
            named.emplace_back(item->ShortName(), item);
        std::stable_sort(named.begin(), named.end(),
            [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
        for (size_t i = 0; i < named.size(); ++i)
            topLevel[i] = named[i].second;
    }
    // One set serves the whole refresh, so an item already listed under one composite does not
    // appear again under another.
    std::set<const CDataItem*> listed;
    for (CDataItem* item : topLevel)
        AppendWithComponents(*this, item, listed);
    if (m_pOwner)
        m_pOwner->SyncItemCount();
    SharedResumeRedraw(*this);
}

// Line numbers from before the refresh are void, so the object is searched again; -1 means it is
// no longer listed.
int CDataItemListBox::RefreshAndFind(const CDataItem* object)
{
    Refresh();
    return FindLine(object);
}

int CDataItemListBox::FindLine(const CDataItem* object) const
{
    const int count = GetCount();
    // Matches by address, so another item with the same name is not taken for the object.
    for (int i = 0; i < count; ++i)
        if (ItemAt(i) == object)
            return i;
    return -1;
}

BOOL CDataItemListBox::IsObjectSelected(const CDataItem* object) const
{
    // A single-selection box answers LB_ERR, which is negative, so the result there is FALSE.
    if (GetSelCount() <= 0)
        return FALSE;
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (GetSel(i) > 0 && ItemAt(i) == object)
            return TRUE;
    return FALSE;
}

int CDataItemListBox::DropSelectedComponents()
{
    // The leading :: selects the shared function instead of this method calling itself. It learns
    // each line's item class from the callback, with 0 for a line without an item.
    return ::DropSelectedComponents(*this, [this](int line) {
        const CDataItem* item = ItemAt(line);
        return item ? static_cast<int>(item->GetItemClass()) : 0;
    });
}

CDataItemLine::MarkState CDataItemListBox::AMark(const CDataItem& source) const
{
    const auto* box = DYNAMIC_DOWNCAST(CViewerTable, m_pOwnerFigure);
    // Without a table figure, or with the item hidden in it, there is no mark. A visible item gets
    // a filled mark if its row is always shown, and a hollow one otherwise, also when no row is
    // found.
    if (!box || box->IsItemHidden(&source))
        return CDataItemLine::kNoMark;
    const auto* row = DYNAMIC_DOWNCAST(CViewerMessageObject, box->FindAttributFigure(&source));
    return row && row->GetAlwaysShown() ? CDataItemLine::kFilledMark : CDataItemLine::kHollowMark;
}

void CDataItemListBox::PlaceColumnsUnderHeadings(const CWnd& dialog)
{
    // The headings must stand in the order of the mark constants, since the index serves both; the
    // assertion checks only their number.
    constexpr UINT kMarkHeadings[] = {8133, 8132, 18213, 8130, 8131, 8161, 8162};
    static_assert(std::size(kMarkHeadings) == static_cast<size_t>(CDataItemLine::kMarkCount));
    const auto column = [&](UINT heading) { return HeadingOffset(dialog, *this, heading); };
    m_nNameColumn = column(445);
    m_nAliasColumn = column(8159);
    m_nTypeColumn = column(457);
    m_nLengthColumn = column(8160);
    for (int mark = 0; mark < CDataItemLine::kMarkCount; ++mark)
        m_nMarkColumns[static_cast<size_t>(mark)] = column(kMarkHeadings[mark]);
}

CDataItemLine CDataItemListBox::DescribeLine(const CDataItem& item) const
{
    const auto* attribute = DYNAMIC_DOWNCAST(CAttribut, const_cast<CDataItem*>(&item));
    const CAttribut* origin = attribute ? attribute->GetOriginAttribute() : nullptr;
    // An attribute with an origin shows its own name, but its type, length, class and marks come
    // from the origin, whose name fills the alias column. An attribute "NumClient" with origin
    // "Num" thus reads "NumClient", alias "Num".
    const CDataItem& source = origin ? *origin : item;
    const auto* sourceAttribute = origin ? origin : attribute;

    CDataItemLine line;
    line.name = item.ShortName();
    line.alias = origin ? origin->GetName() : source.GetAlias();
    line.type = source.GetTypeText();
    line.length = source.GetLength();
    line.decimals = source.GetDecimals();
    line.level = static_cast<int>(source.GetItemClass());
    line.identifier = source.IsIdentifier();
    line.annotated = !source.GetAnnotation().IsEmpty();
    auto mark = [&line](CDataItemLine::Mark which, bool shown) {
        line.marks[which] = shown ? CDataItemLine::kFilledMark : CDataItemLine::kNoMark;
    };
    // The attribute keeps no link to its conceptual property: the code the
    // conceptual-to-logical passage leaves on what it builds stands for it.
    mark(CDataItemLine::P, sourceAttribute && sourceAttribute->GetTransformCode() != 0);
    // Counts the foreign keys of the displayed table that use the source attribute; without an
    // owner table the mark stays empty.
    mark(CDataItemLine::E,
         sourceAttribute && m_pOwner && m_pOwner->CountForeignKeysWith(const_cast<CAttribut*>(sourceAttribute)) > 0);
    mark(CDataItemLine::I, sourceAttribute && sourceAttribute->GetDependentCount() > 0);
    mark(CDataItemLine::O, source.IsMandatory());
    line.marks[CDataItemLine::A] = AMark(source);
    mark(CDataItemLine::T, !source.GetText().IsEmpty());
    mark(CDataItemLine::W, !source.GetAssociatedFile().IsEmpty());
    return line;
}

void CDataItemListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* item = reinterpret_cast<const CDataItem*>(drawItem->itemData);
    // Windows sends item -1 when an empty list box has to show its focus.
    if (static_cast<int>(drawItem->itemID) < 0 || !item)
        return;
    const CDataItemLine line = DescribeLine(*item);
    const CRect whole(drawItem->rcItem);
    // The annotation mark's area, left of the name column, is never highlighted.
    DRAWITEMSTRUCT highlighted = *drawItem;
    // Only the copy is narrowed; the drawing below still uses the whole line.
    highlighted.rcItem.left = whole.left + m_nNameColumn;
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const COLORREF textColour = selected ? m_colours.selectedTextColour : m_colours.textColour;
    // The identifier's blue is meant for the name alone, so the callback changes the text colour
    // once the name is written.
    DrawOwnerDrawnLine(highlighted, m_colours, line.identifier ? kListBlue : m_colours.textColour,
        [&](CDC& dc, const CRect&) {
            const int left = whole.left;
            if (line.annotated) {
                BITMAP info{};
                // A bitmap that did not load is simply left out; otherwise its real size is used.
                if (m_annotation.GetSafeHandle() && m_annotation.GetBitmap(&info)) {
                    CDC memory;
                    memory.CreateCompatibleDC(&dc);
                    CBitmap* old = memory.SelectObject(&m_annotation);
                    dc.BitBlt(left, whole.top, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
                    // The bitmap must be released from the memory context so that the next line
                    // can select it again.
                    memory.SelectObject(old);
                }
            }
            // A long name runs on over an empty alias, to where the alias would end.
            const int nameEnd = line.alias.IsEmpty() ? left + m_nTypeColumn - 11 : left + m_nAliasColumn - 21;
            // With the alias column at 200 and the type column at 300, the name ends at 289 over
            // an empty alias and at 179 otherwise. A level 2 component starts 20 further right.
            DrawColumnText(dc, whole, left + m_nNameColumn + kComponentIndent * line.level, nameEnd, line.name);
            dc.SetTextColor(textColour);
            DrawColumnText(dc, whole, left + m_nAliasColumn, left + m_nTypeColumn - 11, line.alias);
            DrawColumnText(dc, whole, left + m_nTypeColumn, left + m_nLengthColumn - 10, line.type);
            if (line.length != 0) {
                const CRect column(left + m_nLengthColumn, whole.top, left + m_nMarkColumns[CDataItemLine::P] - 1,
                    whole.bottom);
                // Keeps room for ",00" at the right. The length ends at this edge and the decimals
                // start from it, so the commas of all rows line up: for 10 and 2, "10" stands left
                // of the edge and ",2" right of it.
                const int edge = column.right - dc.GetTextExtent(",00").cx;
                CString text;
                text.Format("%u", static_cast<unsigned>(line.length));
                const UINT oldAlign = dc.SetTextAlign(TA_RIGHT);
                dc.ExtTextOut(edge, column.top, ETO_CLIPPED, &column, text);
                dc.SetTextAlign(TA_LEFT);
                if (line.decimals != 0) {
                    text.Format(",%u", static_cast<unsigned>(line.decimals));
                    dc.ExtTextOut(edge, column.top, ETO_CLIPPED, &column, text);
                }
                // The context is the caller's, so its alignment is put back.
                dc.SetTextAlign(oldAlign);
            }
            CPen pen(PS_SOLID, 1, textColour);
            CBrush brush(textColour);
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&brush);
            const int top = whole.top + (whole.bottom - whole.top) / 2 - 1;
            for (int mark = 0; mark < CDataItemLine::kMarkCount; ++mark) {
                if (line.marks[mark] == CDataItemLine::kNoMark)
                    continue;
                // The brush is chosen anew for each mark, because a hollow one before it leaves
                // the null brush selected.
                if (line.marks[mark] == CDataItemLine::kHollowMark)
                    dc.SelectStockObject(NULL_BRUSH);
                else
                    dc.SelectObject(&brush);
                const int x = left + m_nMarkColumns[mark];
                dc.Ellipse(x, top, x + kMarkSize, top + kMarkSize);
            }
            // The pen and brush are destroyed when the callback ends, and GDI objects must not be
            // selected then.
            dc.SelectObject(oldBrush);
            dc.SelectObject(oldPen);
        });
}

void CDataItemListBox::GetTipText(CString& text, int index)
{
    // An index outside the list, such as -1, gives an empty tip.
    const CDataItem* item = index >= 0 && index < GetCount() ? ItemAt(index) : nullptr;
    text = item ? item->GetLibelle() : CString();
}

#include "controls/conceptual/FilterTreeListBox.h"

#include "document/ModelAccess.h"
#include "foundation/DataItem.h"

BEGIN_MESSAGE_MAP(CFilterTreeListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CFilterTreeListBox::CFilterTreeListBox()
{
    m_open.LoadBitmap("OPENSUBITEM");
    m_close.LoadBitmap("CLOSESUBITEM");
    m_void.LoadBitmap("VOIDITEM");
}

CFilterTreeListBox::~CFilterTreeListBox()
{
    if (GetSafeHwnd())
        DeleteTreeLines(*this);
}

BOOL CFilterTreeListBox::HasItems(const CString& name) const
{
    const auto items = m_itemsByName.find(name);
    return items != m_itemsByName.end() && !items->second.empty();
}

int CFilterTreeListBox::AddNameLine(const CString& name)
{
    auto* line = new CFilterTreeLine;
    line->text = name;
    return AddTreeLine(*this, line);
}

void CFilterTreeListBox::Expand(int index)
{
    auto* node = static_cast<CFilterTreeLine*>(TreeRecordAt(*this, index));
    if (!node || node->level != 1)
        return;
    const auto items = m_itemsByName.find(node->text);
    if (items != m_itemsByName.end()) {
        int position = 0;
        for (const CString& item : items->second) {
            auto* line = new CFilterTreeLine;
            line->level = 2;
            line->text = item;
            if (!m_bAlphabetical)
                line->orderKey.Format("%05d", position);
            ++position;
            AddTreeLine(*this, line);
        }
    }
    node->expanded = TRUE;
}

void CFilterTreeListBox::Collapse(int index)
{
    CollapseLines(*this, index);
}

void CFilterTreeListBox::OnLButtonDown(UINT, CPoint point)
{
    const bool flat = IsFlat();
    const auto canToggle = [flat](int, const CTreeLineRecord& line) { return !flat && line.level == 1; };
    if (!m_toggle.Press(*this, point, canToggle))
        Default();
}

void CFilterTreeListBox::OnLButtonUp(UINT, CPoint point)
{
    m_toggle.ReleaseAndToggle(
        *this, point, [this](int line) { Expand(line); }, [this](int line) { Collapse(line); });
    Default();
}

CString CFilterTreeListBox::GetLineText(const CFilterTreeLine& line) const
{
    CString text = line.text;
    CString itemName = line.text;
    if (line.level == 2) {
        const int point = line.text.Find('.');
        if (point >= 0) {
            itemName = line.text.Mid(point + 1);
            if (itemName.Left(1) != "*")
                text = itemName;
        }
    }
    // The mark goes on the items: the second level, or the names of the flat list.
    const bool itemLine = IsFlat() ? line.level == 1 : line.level == 2;
    if (itemLine && m_bMarkComputed && m_pDocument) {
        const auto* item = dynamic_cast<const CDataItem*>(modeldoc::FindObject(m_pDocument, m_wItemType, itemName));
        if (item && item->IsComputed())
            text += " (C)";
    }
    return text;
}

void CFilterTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* line = reinterpret_cast<const CFilterTreeLine*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawTreeLines(dc, rect, *line);
        CBitmap* bitmap = &m_void;
        if (line->level == 1 && HasItems(line->text))
            bitmap = line->expanded ? &m_close : &m_open;
        DrawNodeBitmap(dc, rect, line->level, *bitmap);
        DrawColumnText(dc, rect, TreeTextX(rect.left, line->level), rect.right, GetLineText(*line));
    });
}

int CFilterTreeListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CFilterTreeLine*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CFilterTreeLine*>(compareItem->itemData2);
    if (!a || !b)
        return 0;
    return CompareFilterTreeLines(MakeFilterTreeKeys(a->level, a->text, a->orderKey, m_bAlphabetical),
        MakeFilterTreeKeys(b->level, b->text, b->orderKey, m_bAlphabetical));
}

/*
 * Keeps a two-level tree in a flat list box by hanging an entry object on each line's item data.
 * Inserting links the new entry to its neighbours on the same level, and removing closes that
 * chain again. A mouse message is turned into a line, the line into a toggle or a choice, and the
 * owner is then called; m_bExpanded is read here but not changed. The entries are reachable only
 * through the window's lines, so they have to be freed while the window still exists.
 */
#include "workspace/views/ExpandListBox.h"

IMPLEMENT_DYNAMIC(CEntreeListeModeles, CObject)

CEntreeListeModeles::CEntreeListeModeles(const CString& text, const CString& parentText, LONG tag)
    : m_nLevel(parentText.IsEmpty() ? 1 : 2), m_strText(text), m_strParentText(parentText), m_nTag(tag)
{
}

BEGIN_MESSAGE_MAP(CExpandListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CExpandListBox::~CExpandListBox() { DeleteEntries(); }

CEntreeListeModeles* CExpandListBox::GetEntry(int line) const
{
    if (!GetSafeHwnd() || line < 0 || line >= GetCount())
        return nullptr;
    return static_cast<CEntreeListeModeles*>(GetItemDataPtr(line));
}

int CExpandListBox::InsertEntry(int line, CEntreeListeModeles* entry)
{
    const int at = InsertString(line, entry->m_strText);
    if (at < 0) {
        delete entry;
        return at;
    }
    SetItemDataPtr(at, entry);
    // The parent of an item is the model above it; the neighbours are the
    // nearest entries of the same level with the same parent.
    for (int i = at - 1; i >= 0 && entry->m_nLevel == 2; --i)
        if (CEntreeListeModeles* above = GetEntry(i); above->m_nLevel == 1) {
            entry->m_pParent = above;
            break;
        }
    for (int i = at - 1; i >= 0; --i) {
        CEntreeListeModeles* above = GetEntry(i);
        if (above->m_nLevel < entry->m_nLevel)
            break;
        if (above->m_nLevel == entry->m_nLevel) {
            entry->m_pPrevious = above;
            break;
        }
    }
    for (int i = at + 1; i < GetCount(); ++i) {
        CEntreeListeModeles* below = GetEntry(i);
        if (below->m_nLevel < entry->m_nLevel)
            break;
        if (below->m_nLevel == entry->m_nLevel) {
            entry->m_pNext = below;
            break;
        }
    }
    if (entry->m_pPrevious)
        entry->m_pPrevious->m_pNext = entry;
    if (entry->m_pNext)
        entry->m_pNext->m_pPrevious = entry;
    return at;
}

void CExpandListBox::RemoveLine(int line)
{
    CEntreeListeModeles* entry = GetEntry(line);
    if (!entry)
        return;
    if (entry->m_pPrevious)
        entry->m_pPrevious->m_pNext = entry->m_pNext;
    if (entry->m_pNext)
        entry->m_pNext->m_pPrevious = entry->m_pPrevious;
    DeleteString(line);
    delete entry;
}

void CExpandListBox::ClickLine(int line, int x)
{
    const CEntreeListeModeles* entry = GetEntry(line);
    // The glyph is a 12-pixel band that moves with the level: x from 3 to 15 for a model, 18 to 30
    // for an item.
    if (entry && x >= entry->m_nLevel * 15 - 12 && x <= entry->m_nLevel * 15)
        Toggle(line);
}

void CExpandListBox::DoubleClickLine(int line)
{
    const CEntreeListeModeles* entry = GetEntry(line);
    if (!entry || !m_pOwner)
        return;
    if (entry->m_nLevel == 1)
        Toggle(line);
    else
        m_pOwner->ValidateChoice();
}

void CExpandListBox::Toggle(int line)
{
    if (!m_pOwner)
        return;
    if (GetEntry(line)->m_bExpanded)
        m_pOwner->CollapseItem(line);
    else
        m_pOwner->ExpandItem(line);
}

void CExpandListBox::OnLButtonDown(UINT flags, CPoint point)
{
    // The list box handles the click first, so the line is looked up in the state that this
    // leaves.
    Default();
    const int line = LineAt(point);
    if (line >= 0)
        ClickLine(line, point.x);
    (void)flags;
}

void CExpandListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    Default();
    const int line = LineAt(point);
    if (line >= 0)
        DoubleClickLine(line);
    (void)flags;
}

int CExpandListBox::LineAt(CPoint point) const
{
    for (int i = GetTopIndex(); i >= 0 && i < GetCount(); ++i) {
        CRect rect;
        if (GetItemRect(i, &rect) < 0 || rect.top > point.y)
            break;
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CExpandListBox::OnDestroy()
{
    // The item data goes with the window, so this must come before the base class call.
    DeleteEntries();
    CListBox::OnDestroy();
}

void CExpandListBox::DeleteEntries()
{
    if (!GetSafeHwnd())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        delete GetEntry(i);
        // Clearing the pointer makes a second pass delete null, which does nothing.
        SetItemDataPtr(i, nullptr);
    }
}

/*
 * Holds the paths in a vector whose length is set at construction, newest at the front and free
 * places at the back. Add and Remove shift entries within it, and UpdateMenu turns them into menu
 * items with consecutive command ids. UpdateMenu saves the item's own text before replacing it, so
 * that an emptied list can put it back.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/ui/Menu.h"

#include <algorithm>

CRecentFileList::CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size, int maxDisplayLength)
    : m_arrNames(static_cast<size_t>(std::max(size, 0))), m_strSectionName(section ? section : ""),
      m_strEntryFormat(entryFormat ? entryFormat : ""), m_nStart(start), m_nMaxDisplayLength(maxDisplayLength)
{
}

void CRecentFileList::SetEntry(int index, const CString& path)
{
    if (index >= 0 && index < GetSize())
        m_arrNames[static_cast<size_t>(index)] = path;
}

void CRecentFileList::Add(LPCTSTR path)
{
    if (m_arrNames.empty() || !path || !*path)
        return;
    const CString name(path);
    auto found = std::find(m_arrNames.begin(), m_arrNames.end(), name);
    if (found == m_arrNames.end())
        found = m_arrNames.end() - 1; // the last entry falls off
    // With a, b, c, adding c gives c, a, b. Adding d also brings the last place forward, and the
    // next line overwrites that c, leaving d, a, b.
    std::rotate(m_arrNames.begin(), found, found + 1);
    m_arrNames.front() = name;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + index);
    m_arrNames.emplace_back();
}

CString CRecentFileList::GetEntryName(int index) const
{
    CString name;
    name.Format(m_strEntryFormat, index + 1);
    return name;
}

CString CRecentFileList::GetDisplayName(int index) const
{
    const CString& path = m_arrNames[static_cast<size_t>(index)];
    if (m_nMaxDisplayLength <= 0 || path.GetLength() <= m_nMaxDisplayLength)
        return path;
    // The file name stays whole; the folders before it give way first.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const CString name = slash >= 0 ? path.Mid(slash + 1) : path;
    // The 4 is the length of ".../": with a limit of 30 and a 10-character name, 16 leading
    // characters stay and the result is exactly 30 long. With no room left, the name is returned
    // alone, even if it exceeds the limit.
    const int kept = m_nMaxDisplayLength - 4 - name.GetLength();
    if (kept <= 0 || slash < 0)
        return name;
    return path.Left(kept) + ".../" + name;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const auto* item = dynamic_cast<const CWindowCmdUI*>(cmdUI); // a menu item's update has the menu
    CMenu* menu = item ? item->m_pMenu : nullptr;
    if (m_strOriginal.IsEmpty() && menu)
        menu->GetMenuString(cmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_arrNames.empty() || m_arrNames[0].IsEmpty()) {
        // The place goes back to its one item, disabled under its own text.
        if (menu) {
            for (int i = 1; i < GetSize(); ++i)
                menu->DeleteMenu(cmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
            if (!m_strOriginal.IsEmpty())
                menu->ModifyMenu(cmdUI->m_nID, MF_BYCOMMAND | MF_STRING, cmdUI->m_nID, m_strOriginal);
            cmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
        }
        cmdUI->Enable(FALSE);
        return;
    }
    if (!menu)
        return;
    for (int i = 0; i < GetSize(); ++i)
        menu->DeleteMenu(cmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    UINT position = cmdUI->m_nIndex;
    // The first empty place ends the items, so entries behind a gap are not shown.
    for (int i = 0; i < GetSize() && !m_arrNames[static_cast<size_t>(i)].IsEmpty(); ++i) {
        CString text;
        text.Format("&%d %s", i + 1, static_cast<LPCTSTR>(GetDisplayName(i)));
        menu->InsertMenu(position++, MF_STRING | MF_BYPOSITION, cmdUI->m_nID + static_cast<UINT>(i), text);
    }
    // Leaves the index on the last item inserted: three entries starting at 5 fill 5 to 7, and
    // position 8 becomes 7.
    cmdUI->m_nIndex = position - 1;
    cmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    cmdUI->m_bEnableChanged = TRUE;
}

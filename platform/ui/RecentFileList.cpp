#include "platform/ui/RecentFileList.h"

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

#pragma once
// A list of recently used files, most recent first, with a fixed number of
// places: the application keeps one for its documents and may keep others.
// The list knows where its entries live in the profile (a section and an
// entry-name format numbered from 1) and the first command of its menu items;
// reading and writing the entries is the owner's.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    // `size` places, all empty. A menu shows at most `maxDisplayLength`
    // characters of a path.
    CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size, int maxDisplayLength);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    // The entry at `index` (0 first); empty when the place is free.
    const CString& operator[](int index) const { return m_arrNames[static_cast<size_t>(index)]; }
    // Sets the place as it was read from the profile.
    void SetEntry(int index, const CString& path);
    // Puts the path at the head: an entry already holding it moves there, the
    // others slide down and the last one falls off. Paths compare exactly (the
    // file system tells case apart).
    virtual void Add(LPCTSTR path);
    // Removes the entry; those after it move up and the last place becomes empty.
    virtual void Remove(int index);

    // The menu update of the list's first command: the item is replaced by
    // one item per entry ("&1 path", paths shortened to the display length),
    // or, with an empty list, disabled under its original text.
    virtual void UpdateMenu(CCmdUI* cmdUI);
    // The entry as a menu shows it: the path, or "...\" and its end when longer
    // than the display length.
    CString GetDisplayName(int index) const;

    // The profile name of place `index` ("File%d" gives "File1" for place 0).
    CString GetEntryName(int index) const;
    const CString& GetSectionName() const { return m_strSectionName; }
    UINT GetStartId() const { return m_nStart; }
    int GetMaxDisplayLength() const { return m_nMaxDisplayLength; }

protected:
    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the menu item's text before the list filled it
};

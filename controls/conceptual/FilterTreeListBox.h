#pragma once
// CFilterTreeListBox: object names, each with the qualified names of its
// items below it (shown after the point), as a sorted two-level tree whose
// children keep the order of the dialog's list unless the dialog asks for
// alphabetical order. With the information type code the box is a flat list
// of names. Computed items may be marked " (C)".

#include "controls/general/OwnerDrawListBoxes.h"

#include <map>
#include <vector>

class CMessageDoc;

struct CFilterTreeLine : CTreeLineRecord {
    CString text;
    // The child's place in the dialog's list ("%05d"); empty in alphabetical mode.
    CString orderKey;
};

class CFilterTreeListBox : public CListBox {
public:
    CFilterTreeListBox();
    ~CFilterTreeListBox() override;

    // Adds a first-level line; its index.
    int AddNameLine(const CString& name);
    void Expand(int index);
    void Collapse(int index);
    void DeleteLines() { DeleteTreeLines(*this); }
    // The text a line shows, its " (C)" mark included.
    CString GetLineText(const CFilterTreeLine& line) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    // 4 properties; 12 (informations) gives a flat list.
    WORD m_wItemType = 4;
    std::map<CString, std::vector<CString>> m_itemsByName;
    BOOL m_bAlphabetical = FALSE;
    // Where the items are found for the " (C)" mark, and whether to mark.
    CMessageDoc* m_pDocument = nullptr;
    BOOL m_bMarkComputed = FALSE;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsFlat() const { return m_wItemType == 12; }
    BOOL HasItems(const CString& name) const;

    CListBoxColours m_colours;
    CBitmap m_open;
    CBitmap m_close;
    CBitmap m_void;
    CTreeToggle m_toggle;
};

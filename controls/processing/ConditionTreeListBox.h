#pragma once
// CConditionTreeListBox: the choices of a condition as a sorted three-level
// tree: names, below each the qualified items the dialog lists for it (shown
// after their first point), below each item the model files that hold it.
// Lines below the first level are blue when the dialog finds them available,
// light grey otherwise.

#include "controls/general/OwnerDrawListBoxes.h"

#include <functional>
#include <map>
#include <vector>

struct CConditionTreeLine : CTreeLineRecord {
    CString name;
    // Owner, point, item.
    CString itemName;
    CString path;
    // The dialog's answer when the line was made.
    BOOL available = FALSE;
};

class CConditionTreeListBox : public CListBox {
public:
    CConditionTreeListBox();
    ~CConditionTreeListBox() override;

    // Adds a first-level line; its index.
    int AddNameLine(const CString& name);
    void Expand(int index);
    void Collapse(int index);
    // Collapses an expanded line, expands another; model lines stay as they are.
    void Toggle(int index);
    void DeleteLines() { DeleteTreeLines(*this); }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    // Model files of each item name (children of a second-level line).
    std::map<CString, std::vector<CString>> m_pathsByItem;
    // Item names of each name (children of a first-level line).
    std::map<CString, std::vector<CString>> m_itemsByName;
    // The dialog's availability test for a new line; none leaves lines unavailable.
    std::function<BOOL(const CConditionTreeLine&)> m_isAvailable;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int AddLine(CConditionTreeLine* line);

    CListBoxColours m_colours;
    CBitmap m_open;
    CBitmap m_close;
    CBitmap m_document;
    CTreeToggle m_toggle;
};

#pragma once
// CModelTreeListBox: names, each with the model files the dialog lists for
// it, as a sorted two-level tree. A line is blue when its model is open (a
// name when the first known model of its list is open), light grey
// otherwise; the bubble of a model line is the model's display name.

#include "controls/general/BubbleListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"

#include <map>
#include <vector>

struct CModelTreeLine : CTreeLineRecord {
    CString name;
    CString path;
    // 34 or 35, as the dialog's setting chooses.
    int typeCode = 35;
    BOOL available = FALSE;
};

class CModelTreeListBox : public CBubbleListBox {
public:
    CModelTreeListBox();
    ~CModelTreeListBox() override;

    // Adds a first-level line for a name of the map; its index.
    int AddNameLine(const CString& name);
    // Index of the first line from `start` whose name (and, when `path` is
    // not empty, model path) match; -1 when none.
    int FindLine(const CString& name, const CString& path, int start = 0) const;
    void Expand(int index);
    void Collapse(int index);
    // The line's record; null for no line.
    CModelTreeLine* LineAt(int index) const;
    CModelTreeLine* SelectedLine() const { return LineAt(GetCurSel()); }
    // A double click: the selected name line opens or closes.
    void ToggleSelectedName();
    // The name's line opened; the index of the path's model line below it,
    // -1 when either is not listed. `nameLine` receives the name's line.
    int ExpandToModel(const CString& name, const CString& path, int* nameLine = nullptr);
    // Deletes every line with its record.
    void DeleteLines() { DeleteTreeLines(*this); }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;
    void GetTipText(CString& text, int index) override;

    // The model files of each name, filled by the dialog.
    std::map<CString, std::vector<CString>> m_pathsByName;
    // Chooses the type code of new lines: 34 when set, 35 when not.
    BOOL m_bTypeCode34 = FALSE;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    static BOOL IsModelOpen(const CString& path);
    static BOOL ModelKnown(const CString& path);
    BOOL NameAvailable(const CString& name) const;

    CListBoxColours m_colours;
    CBitmap m_open;
    CBitmap m_close;
    CBitmap m_document;
    CTreeToggle m_toggle;
};

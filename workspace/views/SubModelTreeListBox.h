#pragma once
// CSubModelTreeListBox: the sorted tree of the sub-model choice. A model line
// expands into its sub-models outside any group and its groups, a group line
// into its sub-models; the candidates come from the dialog's four parallel
// arrays, grouped by model path. The bubble of a line is its model path.

#include "controls/general/BubbleListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"
#include "platform/core/Collections.h"

struct CSubModelLine : CTreeLineRecord {
    // The level follows from the texts: 1 a model (no group, no code), 3 a
    // sub-model inside a group (both), 2 a group or a sub-model outside any.
    CSubModelLine(const CString& path, const CString& code, const CString& group, WORD value = 0);
    bool IsModel() const { return code.IsEmpty() && group.IsEmpty(); }
    bool IsGroup() const { return code.IsEmpty() && !group.IsEmpty(); }
    bool IsSubModel() const { return !code.IsEmpty(); }

    CString path;
    CString code;
    CString group;
    // Shown for a model whose display name is only its path; set by the dialog.
    CString file;
    WORD value;
};

class CSubModelTreeListBox : public CBubbleListBox {
public:
    CSubModelTreeListBox();
    ~CSubModelTreeListBox() override;

    // The dialog's candidates: model paths, values, sub-model codes and
    // groups, entry by entry, the entries of one model together. Not owned.
    void SetCandidates(const CStringArray* paths, const CWordArray* values, const CStringArray* codes,
                       const CStringArray* groups);
    // Adds a line (placed by the sort); the box owns the record. Its index.
    int AddLine(CSubModelLine* record);
    void ExpandNode(CSubModelLine* record);
    // Removes what the node shows, from `firstBelow`.
    void CollapseNode(CSubModelLine* record, int firstBelow);
    void DeleteLines() { DeleteTreeLines(*this); }

    // What a line shows.
    CString LabelOf(const CSubModelLine& line);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;
    void GetTipText(CString& text, int index) override;

    static constexpr COLORREF kModelColour = RGB(0, 128, 128);

protected:
    // The model's display name with its type prefix; the path itself when the project has none.
    virtual CString ModelDisplayName(const CString& path);
    virtual CString SubModelDisplayName(const CString& path, const CString& code);

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CSubModelLine* LineAt(int index) const { return static_cast<CSubModelLine*>(TreeRecordAt(*this, index)); }

    CListBoxColours m_colours;
    CBitmap m_openDoc;
    CBitmap m_closeDoc;
    CBitmap m_view;
    CBitmap m_open;
    CBitmap m_close;
    CTreeToggle m_toggle;
    bool m_bPressedOnIcon = false;
    const CStringArray* m_pPaths = nullptr;
    const CWordArray* m_pValues = nullptr;
    const CStringArray* m_pCodes = nullptr;
    const CStringArray* m_pGroups = nullptr;
};

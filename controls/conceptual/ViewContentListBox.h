#pragma once
// CViewContentListBox: the entries of an external view as a tree: a group
// (shown blue) opens onto its own entries, recursively. Each entry shows its
// object's name, " (C)" for a computed data item, and its repetition text in
// brackets when it says more than "0,1"; the bubble shows the same text.

#include "controls/general/BubbleListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"

class CItemRepeat;

struct CViewContentLine : CTreeLineRecord {
    // The object's name as the project formats it for its type.
    CString text;
    WORD typeCode = 0;
    CItemRepeat* entry = nullptr;
};

class CViewContentListBox : public CBubbleListBox {
public:
    CViewContentListBox();
    ~CViewContentListBox() override;

    // Inserts a line for the entry at `at` (-1: the end), one level below
    // `parent` (level 1 without), linked to its siblings; its index.
    int InsertEntryLine(CItemRepeat* entry, int at, CViewContentLine* parent = nullptr);
    // Shows a group's entries from `at` on (each group's own below it when
    // `recursive`); the index of the last line inserted, `at` - 1 when none.
    int Expand(int index, int at, BOOL recursive);
    void Collapse(int index);
    void DeleteLines() { DeleteTreeLines(*this); }
    // What a line shows.
    static CString GetLineText(const CViewContentLine& line);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void GetTipText(CString& text, int index) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The group behind a line; null for another kind or a lost object.
    static const class CGroupe* GroupOf(const CViewContentLine& line);

    CListBoxColours m_colours;
    CBitmap m_open;
    CBitmap m_close;
    CBitmap m_void;
    CBitmap m_information;
    CBitmap m_property;
    CBitmap m_attribute;
    CTreeToggle m_toggle;
};

#pragma once
// CExpandListBox: the list of workspace models of the file dialogs that offer
// one, in which a model (first level) can be expanded to show its items
// (second level). Each line's data is a CEntreeListeModeles the list owns;
// the owning dialog expands and collapses the entries.

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/ListBox.h"

class CEntreeListeModeles : public CObject {
    DECLARE_DYNAMIC(CEntreeListeModeles)
public:
    // With a parent text the entry is an item of that model (level 2).
    CEntreeListeModeles(const CString& text, const CString& parentText, LONG tag);

    BOOL m_bExpanded = FALSE;
    int m_nLevel;
    CString m_strText;
    CString m_strParentText;
    LONG m_nTag;
    // Kept by the list while the entry is one of its lines.
    CEntreeListeModeles* m_pParent = nullptr;
    CEntreeListeModeles* m_pNext = nullptr;
    CEntreeListeModeles* m_pPrevious = nullptr;
};

// What the list asks of the dialog that owns it.
class CExpandListOwner {
public:
    virtual ~CExpandListOwner() = default;
    virtual void ExpandItem(int line) = 0;
    virtual void CollapseItem(int line) = 0;
    // A double-click on an item of a model chooses it.
    virtual void ValidateChoice() = 0;
};

class CExpandListBox : public CListBox {
public:
    CExpandListBox() = default;
    ~CExpandListBox() override;

    void SetOwner(CExpandListOwner* owner) { m_pOwner = owner; }
    // Takes the entry over as the line at `line` (-1: last), linked to the
    // entries of its level around it; answers the line.
    int InsertEntry(int line, CEntreeListeModeles* entry);
    // Unlinks and deletes the line's entry, then removes the line.
    void RemoveLine(int line);
    CEntreeListeModeles* GetEntry(int line) const;

    // A click at `x` on the line: on the expand glyph, collapses an expanded
    // entry or has the owner expand it. A double-click expands or collapses a
    // model and validates on an item.
    void ClickLine(int line, int x);
    void DoubleClickLine(int line);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Toggle(int line);
    int LineAt(CPoint point) const;
    void DeleteEntries();

    CExpandListOwner* m_pOwner = nullptr;
};

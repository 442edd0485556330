#pragma once
// "INDEX : Caractéristiques": the Progress options of a table's indexes, one
// at a time, with the members shown and their direction.

#include "plugins/framework/TypeMaps.h"

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace progress {

// One member of the index as the list shows it.
class CChampIndex : public CObject {
public:
    CString m_strCode;
    BOOL m_bAscending = TRUE;
    int m_type = 0;
};

class CListBoxChampsIndex : public CListBox {
public:
    CListBoxChampsIndex();
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // Empties the list and forgets its items.
    void Clear();
    void Add(std::unique_ptr<CChampIndex> item);

    int m_typeColumn = 0;
    int m_directionColumn = 0;
    BOOL m_bWordIndex = FALSE; // a word index shows every member ascending

private:
    CBrush m_windowBrush;
    CBrush m_highlightBrush;
    COLORREF m_textColour;
    COLORREF m_highlightTextColour;
    std::vector<std::unique_ptr<CChampIndex>> m_items;
};

class CDialogCaracteristiquesIndex : public CDialog {
public:
    CDialogCaracteristiquesIndex(int table, int index, CWnd* parent);

    // IDOK after "OK", or closed after a save; IDCANCEL otherwise.
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadIndex();
    void SaveIndex();
    BOOL IsIndexModified();
    void FillMembers();
    void ApplyWordRule();
    void SetStatusText(const CString& text, BOOL clear = TRUE);
    void Move(int step);
    void RememberShown();

    CString m_strStatus;
    CString m_strName;
    CString m_strDescription;
    int m_primary = 0;
    int m_active = 1;
    int m_unique = 0;
    int m_wordIndex = 0;
    int m_abbreviated = 0;
    int m_table;
    int m_index;
    BOOL m_bSaved = FALSE;
    CListBoxChampsIndex m_members;
    CVRToProgressType m_typeMap;

    // What the controls showed after the last load or save.
    CString m_shownDescription;
    int m_shown[5] = {};
};

} // namespace progress

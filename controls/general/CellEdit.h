#pragma once
// CCellEdit: the single-line editor that CEditableListCtrl lays over a cell.
// It lives from EditSubItem until it loses the focus, then tells the list's
// parent the new text (LVN_ENDLABELEDIT, subitem = the column; a non-zero
// answer puts the old text back) and deletes itself: always made with new,
// owned by nobody.

#include "platform/ui/Edit.h"

class CEditableListCtrl;

class CCellEdit : public CEdit {
public:
    CCellEdit(int row, int column, const CString& initialText);

    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Reports the edit to the list's parent when the text changed.
    void EndEdit();

    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnKillFocus(CWnd* newWnd);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CEditableListCtrl;
    bool Navigates() const { return m_pList && m_bNavigation; }
    // Opens the editor on another cell; the focus moving there ends this one.
    void MoveTo(int row, int column);

    int m_nRow;
    int m_nColumn;
    CString m_strInitialText;
    BOOL m_bCancelled = FALSE;
    CEditableListCtrl* m_pList = nullptr;
    BOOL m_bNavigation = FALSE;
    // Set once the window exists: from then on the editor deletes itself with it.
    BOOL m_bCreated = FALSE;
};

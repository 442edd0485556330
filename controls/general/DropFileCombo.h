#pragma once
// CDropFileCombo: a combo box for file and folder paths. Its list is a
// history (most recent first, bounded), what the user types is completed from
// the list, and a file or folder dropped on it from the desktop is put into
// its edit field.

#include "platform/ui/WindowSupport.h"
#include "platform/ui/ComboBox.h"

class CDropFileCombo : public CComboBox {
public:
    CDropFileCombo() = default;

    // Puts `text` at the top of the list; in history mode the other entries
    // follow, else the list holds only the text. At most m_nMaxHistory entries.
    void AddToHistory(LPCTSTR text);

    int m_nMaxHistory = 10; // entries kept; 0 or less: no bound when adding, an empty list after AddToHistory
    BOOL m_bHistory = TRUE; // history mode: no entry added that begins an entry present
    BOOL m_bAcceptFiles = TRUE;
    BOOL m_bAcceptFolders = TRUE;

protected:
    BOOL m_bCompletionArmed = TRUE; // cleared by Delete and Backspace, so that they are not undone

    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCT* cs);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnDropFiles(HDROP drop);
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnReflectedCommand(WPARAM wParam, LPARAM lParam);
    void OnEditUpdate();
    DECLARE_MESSAGE_MAP()

private:
    void AcceptDrops();
    LRESULT AddEntry(UINT message, WPARAM wParam, LPARAM lParam);
    void FitDroppedWidth();
};

#pragma once
// Find and replace of the code editors: the search state and the two
// histories that every editor of the process shares (so that F3 in one editor
// goes on with what was looked for in another), the "Chercher" dialog, which
// closes after each action, and the "Remplacer" dialog, which stays open and
// drives its editor through a registered message until it is cancelled.

#include "platform/ui/Dialog.h"

#include <vector>

class CSyntaxEditCtrl;

// What is searched for. Lives as long as the process; never saved.
struct CEditFindState {
    CString findText;
    CString replaceText;
    BOOL matchCase = FALSE;
    BOOL wholeWord = FALSE;
    BOOL down = TRUE;              // kept for the dialog; the search runs forward
    BOOL regularExpression = FALSE; // kept; its box is hidden
};

CEditFindState& EditFindState();
// Most recent first, unbounded, shared by both dialogs.
std::vector<CString>& EditFindHistory();
std::vector<CString>& EditReplaceHistory();
// Puts `text` first, removing an equal entry (compared byte by byte).
void RecordEditHistory(std::vector<CString>& history, const CString& text);

// Control ids of dialogs 28170 and 28171.
enum : UINT {
    IDC_EDITFIND_TEXT = 28198,
    IDC_EDITFIND_WHOLE_WORD = 28199,
    IDC_EDITFIND_MATCH_CASE = 28200,
    IDC_EDITFIND_REGEXP = 28201,
    IDC_EDITFIND_UP = 28202,
    IDC_EDITFIND_DOWN = 28203,
    IDC_EDITFIND_REPLACE_TEXT = 28204,
    IDC_EDITFIND_IN_SELECTION = 28205,
    IDC_EDITFIND_IN_FILE = 28206,
    IDC_EDITFIND_NEXT = 28207,
    IDC_EDITFIND_MARK_ALL = 28208,
    IDC_EDITFIND_REPLACE = 28209,
    IDC_EDITFIND_REPLACE_ALL = 28210,
    IDC_EDITFIND_DIRECTION = 28212,
};

// "Chercher": ends with IDC_EDITFIND_NEXT or IDC_EDITFIND_MARK_ALL, or
// IDCANCEL (also when the text to find is empty).
class CEditFindDlg : public CDialog {
public:
    enum { IDD = 28170 };
    explicit CEditFindDlg(CWnd* parent = nullptr);

    CString m_strFind;
    int m_bMatchCase = FALSE;
    int m_bWholeWord = FALSE;
    int m_bRegularExpression = FALSE;
    int m_nDirection = 1; // 0 up, 1 down

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnNext() { Finish(IDC_EDITFIND_NEXT); }
    void OnMarkAll() { Finish(IDC_EDITFIND_MARK_ALL); }
    void Finish(UINT button);
    DECLARE_MESSAGE_MAP()
};

// "Remplacer": modal; each action button sends EditorFindReplaceMessage() (wParam the
// button, lParam the dialog) to the editor.
class CEditReplaceDlg : public CDialog {
public:
    enum { IDD = 28171 };
    explicit CEditReplaceDlg(CSyntaxEditCtrl* editor);

    CSyntaxEditCtrl* GetEditor() const { return m_pEditor; }
    // Copies the dialog's values into the shared state.
    void StoreInto(CEditFindState& state) const;
    // The default button after an action (or IDC_EDITFIND_NEXT), the others restyled.
    void SetButtons(UINT defaultId);

    CString m_strFind;
    CString m_strReplace;
    int m_bMatchCase = FALSE;
    int m_bWholeWord = FALSE;
    int m_bRegularExpression = FALSE;
    int m_nReplaceIn = 0; // 0 the whole text, 1 the selection
    BOOL m_bSelectionAvailable = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnNext() { Act(IDC_EDITFIND_NEXT); }
    void OnReplace() { Act(IDC_EDITFIND_REPLACE); }
    void OnReplaceAll() { Act(IDC_EDITFIND_REPLACE_ALL); }
    void OnFindTextEdited() { SetButtons(IDC_EDITFIND_NEXT); }
    void OnReplaceInClicked() { SetButtons(IDC_EDITFIND_NEXT); }
    void Act(UINT button);
    DECLARE_MESSAGE_MAP()

private:
    CSyntaxEditCtrl* m_pEditor;
};

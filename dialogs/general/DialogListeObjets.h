#pragma once
// Small modal dialogs that let the user pick model objects for other dialogs.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CMessageObject;

// The generic object list (9555): model objects shown by display name under a
// caller's caption and title, to choose one, several, or to answer a yes/no
// question about them (OK is yes, Cancel no).
class CDialogListeObjets : public CDialog {
public:
    enum { IDD = 9555 };
    enum : UINT { IDC_TITLE = 8750, IDC_SINGLE = 8650, IDC_MULTIPLE = 8651 };

    explicit CDialogListeObjets(CWnd* parent = nullptr);

    // Set by the caller before DoModal.
    CString m_strCaption;
    CString m_strTitle;
    CObList m_objects{10}; // not owned
    BOOL m_bSingleSelection = TRUE;
    BOOL m_bQuestion = FALSE;
    BOOL m_bWithKind = FALSE;
    // Preselection, and the choice after IDOK.
    CMessageObject* m_pChosen = nullptr;
    CObList* m_pChosenList = nullptr; // the caller's, multiple selection

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChange();
    DECLARE_MESSAGE_MAP()

    CListBox& ActiveList() { return m_bSingleSelection ? m_single : m_multiple; }

    CListBox m_single;
    CListBox m_multiple;
};

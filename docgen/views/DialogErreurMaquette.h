#pragma once
// The report of a fault found while a documentation template is compiled
// (5055): which template, which block, the faulty placeholder, the last one
// read well and the likely cause; "Voir" opens the template.

#include "platform/ui/Dialog.h"

class CDialogErreurMaquette : public CDialog {
public:
    enum { IDD = 5055 };
    enum : UINT {
        IDC_TEMPLATE = 1001,
        IDC_LAST = 1002,
        IDC_PLACEHOLDER = 1003,
        IDC_BLOCK = 1004,
        IDC_CAUSE = 1005,
        IDC_VIEW = 1017
    };

    explicit CDialogErreurMaquette(CWnd* parent = nullptr);

    // Set by the caller before DoModal.
    CString m_strTemplate;
    CString m_strBlock;
    CString m_strPlaceholder;
    CString m_strLast;
    CString m_strCause;

protected:
    BOOL OnInitDialog() override;
    void OnView();
    DECLARE_MESSAGE_MAP()
};

// Shows the dialog with those texts; the cause is the text of `messageId`.
void ShowTemplateError(const CString& templatePath, const CString& blockName, const CString& placeholder,
                       const CString& last, UINT messageId);

#include "docgen/views/DialogErreurMaquette.h"

#include "foundation/ExternalPrograms.h"
#include "platform/core/EventPump.h"
#include "platform/vrdll/StringTable.h"

BEGIN_MESSAGE_MAP(CDialogErreurMaquette, CDialog)
ON_BN_CLICKED(IDC_VIEW, OnView)
END_MESSAGE_MAP()

CDialogErreurMaquette::CDialogErreurMaquette(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogErreurMaquette::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TEMPLATE, m_strTemplate);
    SetDlgItemText(IDC_BLOCK, m_strBlock);
    SetDlgItemText(IDC_PLACEHOLDER, m_strPlaceholder);
    SetDlgItemText(IDC_LAST, m_strLast);
    SetDlgItemText(IDC_CAUSE, m_strCause);
    // The texts are there to be read: the focus starts on "Sortir".
    GotoDlgCtrl(GetDlgItem(IDOK));
    return FALSE;
}

void CDialogErreurMaquette::OnView()
{
    if (m_strTemplate.IsEmpty())
        return;
    // A path is its own short form here, so the short-names option changes nothing.
    CWaitCursor wait;
    OpenInWordProcessor(m_strTemplate);
}

void ShowTemplateError(const CString& templatePath, const CString& blockName, const CString& placeholder,
                       const CString& last, UINT messageId)
{
    CDialogErreurMaquette dialog;
    dialog.m_strTemplate = templatePath;
    dialog.m_strBlock = blockName;
    dialog.m_strPlaceholder = placeholder;
    dialog.m_strLast = last;
    dialog.m_strCause = AfxLoadString(messageId);
    dialog.DoModal();
}

/*
 * Puts the caller's texts and initial choice into the controls on opening, and reads the checked
 * button back on OK. Cancelling leaves m_nChoice at its opening value.
 */
#include "docgen/views/DialogEnregistrerDossier.h"

#include "platform/ui/WindowSupport.h"

CDialogEnregistrerDossier::CDialogEnregistrerDossier(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogEnregistrerDossier::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    SetDlgItemText(IDC_ACTION, m_strAction);
    SetDlgItemText(IDC_NEW_NAME, m_strNewName);
    SetDlgItemText(IDC_OLD_NAME, m_strOldName);
    if (m_nChoice == static_cast<int>(IDC_CREATE) || m_nChoice == static_cast<int>(IDC_RENAME))
        CheckRadioButton(IDC_CREATE, IDC_RENAME, m_nChoice);
    return TRUE;
}

void CDialogEnregistrerDossier::OnOK()
{
    // Read before the base call, which ends the dialog.
    m_nChoice = GetCheckedRadioButton(IDC_CREATE, IDC_RENAME);
    CDialog::OnOK();
}

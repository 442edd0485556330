/*
 * Shows the caller's message on opening; closing is left to the base class.
 */
#include "docgen/views/DialogFinGenerationDossier.h"

CDialogFinGenerationDossier::CDialogFinGenerationDossier(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogFinGenerationDossier::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MESSAGE, m_strMessage);
    return TRUE;
}

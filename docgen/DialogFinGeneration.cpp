/*
 * Shows m_strMessage, which must be set before the dialog opens, when OnInitDialog copies it.
 */
#include "docgen/DialogFinGeneration.h"

CDialogFinGeneration::CDialogFinGeneration(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogFinGeneration::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MESSAGE, m_strMessage);
    return TRUE;
}

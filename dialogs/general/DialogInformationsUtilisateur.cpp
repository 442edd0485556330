#include "dialogs/general/DialogInformationsUtilisateur.h"

#include "platform/ui/Edit.h"

CDialogInformationsUtilisateur::CDialogInformationsUtilisateur(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogInformationsUtilisateur::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    for (UINT id : {IDC_USER_NAME, IDC_ORGANISATION})
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(id)))
            edit->LimitText(kMaxLength);
    return TRUE;
}

void CDialogInformationsUtilisateur::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_USER_NAME, m_strUserName);
    DDX_Text(dx, IDC_ORGANISATION, m_strOrganisation);
}

#include "dialogs/general/DialogAssocierFichier.h"

#include "controls/general/WindowPlacement.h"
#include "foundation/WindowUtilities.h"

BEGIN_MESSAGE_MAP(CDialogAssocierFichier, CFileDialog)
    ON_COMMAND(IDC_VIEW, OnView)
    ON_COMMAND(IDC_DETACH, OnDetach)
END_MESSAGE_MAP()

CDialogAssocierFichier::CDialogAssocierFichier(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName,
                                               DWORD flags, LPCTSTR filter, CWnd* parent)
    : CFileDialog(openFileDialog, defaultExt, fileName, flags, filter, parent)
{
    // The program's template is laid out for the old-style dialog.
    m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
    m_nIDHelp = IDD;
}

BOOL CDialogAssocierFichier::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    CenterOnScreen(this);
    if (m_bShowImage)
        CheckDlgButton(IDC_IMAGE, m_bImage ? BST_CHECKED : BST_UNCHECKED);
    else if (CWnd* image = GetDlgItem(IDC_IMAGE))
        image->ShowWindow(SW_HIDE);
    return TRUE;
}

void CDialogAssocierFichier::OnView()
{
    m_bView = TRUE;
    m_bActionPending = TRUE;
    m_bDetach = FALSE;
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
}

void CDialogAssocierFichier::OnDetach()
{
    m_bDetach = TRUE;
    m_bActionPending = TRUE;
    m_bView = FALSE;
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
}

void CDialogAssocierFichier::OnOK()
{
    if (m_bShowImage)
        m_bImage = IsDlgButtonChecked(IDC_IMAGE) == BST_CHECKED;
    CFileDialog::OnOK();
    // A plain "Attac&her" must not carry a view or detach left from an earlier run.
    if (!m_bActionPending) {
        m_bView = FALSE;
        m_bDetach = FALSE;
    }
    m_bActionPending = FALSE;
}

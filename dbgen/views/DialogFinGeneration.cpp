/*
 * Shows two texts that the caller sets before DoModal: the base OnInitDialog moves them into the
 * controls, then the window is centred.
 */
#include "dbgen/views/DialogFinGeneration.h"

#include "controls/general/WindowPlacement.h"

CDialogFinGeneration::CDialogFinGeneration(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogFinGeneration::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_MESSAGE, m_strMessage);
    DDX_Text(dx, IDC_INSTRUCTIONS, m_strInstructions);
}

BOOL CDialogFinGeneration::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    return TRUE;
}

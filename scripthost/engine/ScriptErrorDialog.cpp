/*
 * Each button handler ends the modal run with its own control id, so the caller learns the choice
 * from the dialog's result. The two flags are stored first and then pushed to the buttons, so a
 * setter works the same before and during the run.
 */
#include "scripthost/engine/ScriptErrorDialog.h"

BEGIN_MESSAGE_MAP(CHHScriptErrorDialog, CDialog)
    ON_BN_CLICKED(IDC_CONTINUE, OnContinue)
    ON_BN_CLICKED(IDC_END, OnEnd)
    ON_BN_CLICKED(IDC_DEBUG, OnDebug)
END_MESSAGE_MAP()

CHHScriptErrorDialog::CHHScriptErrorDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void CHHScriptErrorDialog::SetNoContinue(BOOL noContinue)
{
    m_bNoContinue = noContinue;
    ApplyFlags();
}

void CHHScriptErrorDialog::SetNoDebug(BOOL noDebug)
{
    m_bNoDebug = noDebug;
    ApplyFlags();
}

void CHHScriptErrorDialog::ApplyFlags()
{
    // Without a window the flag is only kept; once the dialog is up, a setter takes effect at
    // once.
    if (!GetSafeHwnd())
        return;
    if (CWnd* button = GetDlgItem(IDC_CONTINUE))
        button->EnableWindow(!m_bNoContinue);
    if (CWnd* button = GetDlgItem(IDC_DEBUG))
        button->EnableWindow(!m_bNoDebug);
}

void CHHScriptErrorDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    ApplyFlags();
    DDX_Text(dx, IDC_MESSAGE, m_strMessage);
}

void CHHScriptErrorDialog::OnContinue()
{
    EndDialog(IDC_CONTINUE);
}

void CHHScriptErrorDialog::OnEnd()
{
    EndDialog(IDC_END);
}

void CHHScriptErrorDialog::OnDebug()
{
    EndDialog(IDC_DEBUG);
}

/*
 * Fills the prompt and the caption once, when the dialog opens, while the edited text travels both
 * ways through the data exchange.
 */
#include "scripthost/engine/ScriptInputBox.h"

#include "platform/ui/WinApp.h"

CScriptInputBox::CScriptInputBox(const CString& prompt, const CString& title, const CString& defaultText, CWnd* parent)
    : CDialog(IDD, parent), m_strPrompt(prompt), m_strTitle(title), m_strText(defaultText)
{
}

BOOL CScriptInputBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PROMPT, m_strPrompt);
    // The fallback goes into a local copy, so m_strTitle keeps what the script passed.
    CString caption = m_strTitle;
    if (caption.IsEmpty() && AfxGetApp())
        caption = AfxGetApp()->m_pszAppName;
    SetWindowText(caption);
    return TRUE;
}

void CScriptInputBox::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strText);
}

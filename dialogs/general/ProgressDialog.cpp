#include "dialogs/general/ProgressDialog.h"

#include "foundation/SharedUtilities.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

namespace {

CString Loaded(UINT id) { return id ? AfxLoadString(id) : CString(); }

} // namespace

ProgressDialog::ProgressDialog(CWnd* parent, UINT line1, UINT caption, UINT line2, UINT line3, UINT line4)
    : CDialog(IDD, parent)
{
    SetCancelRequested(FALSE);
    m_strLines = {Loaded(line1), Loaded(line2), Loaded(line3), Loaded(line4)};
    m_strCaption = caption ? AfxLoadString(caption) : (AfxGetApp() ? AfxGetApp()->m_pszAppName : CString());
    Create(IDD, parent);
}

ProgressDialog::~ProgressDialog()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

namespace {

class CProgressWindow : public CModelProgress {
public:
    CProgressWindow(CWnd* parent, UINT line1, UINT caption, UINT line2, UINT line3, UINT line4)
        : m_dialog(parent, line1, caption, line2, line3, line4)
    {
    }
    void SetLine(int line, const CString& text) override
    {
        if (line < 0 || line >= 4)
            return;
        m_dialog.m_strLines[static_cast<size_t>(line)] = text;
        if (m_dialog.GetSafeHwnd())
            m_dialog.SetDlgItemText(static_cast<int>(ProgressDialog::IDC_LINE1) + line, text);
    }

private:
    ProgressDialog m_dialog;
};

} // namespace

CModelProgress* OpenProgressDialog(CWnd* parent, UINT line1, UINT caption, UINT line2, UINT line3, UINT line4)
{
    return new CProgressWindow(parent, line1, caption, line2, line3, line4);
}

void ProgressDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (int n = 0; n < 4; ++n)
        DDX_Text(dx, static_cast<int>(IDC_LINE1) + n, m_strLines[static_cast<size_t>(n)]);
}

BOOL ProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(m_strCaption);
    return TRUE;
}

void ProgressDialog::OnCancel()
{
    SetCancelRequested(TRUE);
    ShowWindow(SW_HIDE);
}

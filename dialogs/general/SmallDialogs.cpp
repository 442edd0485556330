#include "dialogs/general/SmallDialogs.h"

#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"

namespace {


} // namespace

// ---------------------------------------------------------------------------
// CDialogSaisieNom

BEGIN_MESSAGE_MAP(CDialogSaisieNom, CDialog)
    ON_EN_CHANGE(IDC_NAME, OnChangeName)
END_MESSAGE_MAP()

CDialogSaisieNom::CDialogSaisieNom(CListBox* takenNames, UINT captionId, UINT promptId, CWnd* parent)
    : CDialog(IDD, parent), m_pTakenNames(takenNames)
{
    if (captionId != 0)
        m_strCaption = AfxLoadString(captionId);
    if (promptId != 0)
        m_strPrompt = AfxLoadString(promptId);
}

void CDialogSaisieNom::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
}

BOOL CDialogSaisieNom::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    if (!m_strPrompt.IsEmpty())
        SetDlgItemText(IDC_PROMPT, m_strPrompt);
    OnChangeName();
    return TRUE;
}

void CDialogSaisieNom::OnChangeName()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!GetDlgItemText(IDC_NAME).IsEmpty());
}

void CDialogSaisieNom::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // OK is disabled while the name is empty; Enter must not get round that.
    if (m_strName.IsEmpty())
        return;
    if (m_pTakenNames && m_pTakenNames->FindStringExact(-1, m_strName) != LB_ERR) {
        AfxMessageBox(AfxLoadString(kIdsNameInUse), MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CDialogSaisieValeur

CDialogSaisieValeur::CDialogSaisieValeur(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogSaisieValeur::Setup(const CString& caption, const CString& label, const CString& value)
{
    m_strCaption = caption;
    m_strLabel = label;
    m_strValue = value;
}

void CDialogSaisieValeur::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_VALUE, m_strValue);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
    SetWindowText(m_strCaption);
}

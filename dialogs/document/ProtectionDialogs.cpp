/*
 * Asks for passwords and protection choices and hands the answers back through public members and
 * the dialog result. Where a password is checked or confirmed, it goes from the edit to a
 * comparison, and only a match reaches EndDialog(IDOK); a mismatch goes through RefusePassword,
 * which keeps the dialog open. The database dialog checks nothing and merely passes the text on.
 * Callers read the members after DoModal returns.
 */
#include "dialogs/document/ProtectionDialogs.h"

#include "diagram/CurrentModelHost.h"
#include "document/MessageDoc.h"
#include "objects/mockup/MockupState.h"
#include "document/Protection.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

namespace {

enum : int {
    kDllWrongPassword = 9025,
    kDllUnprotectModel = 9026,
    kDllProtectModel = 9027,
    kDllAdministratorRights = 9033,
};

constexpr int kMaxPassword = 32;

// Needs the controls to exist, so it is called after the base OnInitDialog. A missing control, or
// one that is not a CEdit, simply gets no limit.
void Limit(CDialog& dialog, UINT id)
{
    if (auto* edit = dynamic_cast<CEdit*>(dialog.GetDlgItem(static_cast<int>(id))))
        edit->LimitText(kMaxPassword);
}

// A refused password: the message, the edit emptied and focused.
void RefusePassword(CDialog& dialog, UINT id, CString& field)
{
    AfxMessageBox(GetDLLText(kDllWrongPassword), MB_OK);
    // The member and the edit are emptied together, so the refused text stays in neither while the
    // user types again.
    field.Empty();
    dialog.SetDlgItemText(static_cast<int>(id), "");
    if (CWnd* edit = dialog.GetDlgItem(static_cast<int>(id)))
        dialog.GotoDlgCtrl(edit);
}

CString Formatted(int id, const CString& name)
{
    CString text;
    // The DLL text is itself the format string, with the name as its sole argument. Format is
    // variadic, hence the casts to plain character pointers.
    text.Format(static_cast<LPCTSTR>(GetDLLText(id)), static_cast<LPCTSTR>(name));
    return text;
}

} // namespace

CString ModelNameOf(const CString& path)
{
    // The later of the two separators wins: "C:\work/a.mcd" has them at 2 and 7, so the name
    // starts at 8. Without a separator, -1 + 1 gives 0 and the whole text is returned; a path
    // ending in a separator gives an empty name.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

// --- Protect -----------------------------------------------------------------------------------

CDialogProtegerModele::CDialogProtegerModele(const CString& modelName, CWnd* parent)
    : CDialog(IDD, parent), m_strModelName(modelName)
{
}

void CDialogProtegerModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PASSWORD, m_strPassword);
    DDX_Text(dx, IDC_CONFIRMATION, m_strConfirmation);
}

BOOL CDialogProtegerModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(Formatted(kDllProtectModel, m_strModelName));
    Limit(*this, IDC_PASSWORD);
    Limit(*this, IDC_CONFIRMATION);
    return TRUE;
}

void CDialogProtegerModele::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // An empty confirmation only moves the focus there, without a message. As the confirmation
    // must be filled and equal to the password, an empty password cannot be accepted either.
    if (m_strConfirmation.IsEmpty()) {
        GotoDlgCtrl(GetDlgItem(IDC_CONFIRMATION));
        return;
    }
    // "Abc" and "ABC" count as equal. After a mismatch only the first field is emptied; the
    // confirmation keeps its text.
    if (CompareTextNoCase(m_strPassword, m_strConfirmation) != 0) {
        RefusePassword(*this, IDC_PASSWORD, m_strPassword);
        return;
    }
    EndDialog(IDOK);
}

// --- Kind of unprotection ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogTypeDeprotection, CDialog)
    ON_BN_CLICKED(IDC_SESSION, OnSession)
    ON_BN_CLICKED(IDC_FOR_GOOD, OnForGood)
END_MESSAGE_MAP()

CDialogTypeDeprotection::CDialogTypeDeprotection(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogTypeDeprotection::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // The members decide which button starts checked. Clicking either button closes the dialog at
    // once, so there is no separate step to confirm.
    CheckDlgButton(IDC_SESSION, m_nSession ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FOR_GOOD, m_nForGood ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDialogTypeDeprotection::OnSession()
{
    // Both members are written so that exactly one is 1 after a click, whatever the caller had set
    // before.
    m_nSession = 1;
    m_nForGood = 0;
    EndDialog(IDOK);
}

void CDialogTypeDeprotection::OnForGood()
{
    m_nSession = 0;
    m_nForGood = 1;
    EndDialog(IDOK);
}

// --- Password ----------------------------------------------------------------------------------

CDialogDeprotegerModele::CDialogDeprotegerModele(int mode, CMessageDoc* document, CWnd* parent, Check administratorCheck)
    : CDialog(IDD, parent), m_nMode(mode), m_pDocument(document), m_administratorCheck(std::move(administratorCheck))
{
}

void CDialogDeprotegerModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PASSWORD, m_strPassword);
}

BOOL CDialogDeprotegerModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_nMode == kAdministrator)
        SetWindowText(GetDLLText(kDllAdministratorRights));
    else
        SetWindowText(Formatted(kDllUnprotectModel, m_pDocument ? ModelNameOf(m_pDocument->GetPathName()) : CString()));
    Limit(*this, IDC_PASSWORD);
    return TRUE;
}

void CDialogDeprotegerModele::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Starts as refused, so an absent check, or a mock-up without a state, ends in a refusal
    // instead of a pass.
    BOOL matches = FALSE;
    // The check is tested before the call because calling an empty std::function throws.
    if (m_nMode == kAdministrator)
        matches = m_administratorCheck && m_administratorCheck(m_strPassword);
    else if (m_pDocument)
        matches = protection::CheckPassword(m_pDocument->GetPassword(), m_strPassword);
    else {
        CCurrentModelHost* frame = GetCurrentModelHost();
        // A mock-up set by the caller comes before the main window's current one; the frame is
        // asked only when none was set.
        CDocument* mockup = m_pMockup ? m_pMockup : frame ? frame->GetCurrentMockup() : nullptr;
        if (const CMockupState* state = MockupStateOf(mockup))
            matches = protection::CheckPassword(state->GetPassword(), m_strPassword);
    }
    if (!matches) {
        RefusePassword(*this, IDC_PASSWORD, m_strPassword);
        return;
    }
    EndDialog(IDOK);
}

// --- A protected file at its opening ------------------------------------------------------------

CDialogDeprotection::CDialogDeprotection(CWnd* parent) : CDialog(IDD, parent) {}

// Only the path is exchanged. Adding the password here would copy the typed text into a member,
// which OnOK avoids by reading the edit directly.
void CDialogDeprotection::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATH, m_strPath);
}

BOOL CDialogDeprotection::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_path.SubclassDlgItem(IDC_PATH, this);
    // Run again after the subclassing, so that the path is set on the control once m_path handles
    // its drawing.
    UpdateData(FALSE);
    return TRUE;
}

void CDialogDeprotection::OnOK()
{
    CString typed = GetDlgItemText(IDC_PASSWORD);
    // An empty stored password matches nothing, not even an empty entry. The result is kept so
    // that the typed text can be dropped before either outcome is handled.
    const BOOL matches = !m_strProtectionPassword.IsEmpty() && protection::CheckPassword(m_strProtectionPassword, typed);
    typed.Empty();
    SetDlgItemText(IDC_PASSWORD, "");
    if (!matches) {
        // RefusePassword needs a string to empty, and this dialog has no member for the typed
        // text.
        CString none;
        RefusePassword(*this, IDC_PASSWORD, none);
        return;
    }
    EndDialog(IDOK);
}

void CDialogDeprotection::OnCancel()
{
    // What was typed is not left in the window either.
    SetDlgItemText(IDC_PASSWORD, "");
    CDialog::OnCancel();
}

// --- Administrator notice ----------------------------------------------------------------------

CDialogProtectionAdministrateur::CDialogProtectionAdministrateur(const CString& message, CWnd* parent)
    : CDialog(IDD, parent), m_strMessage(message)
{
}

BOOL CDialogProtectionAdministrateur::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CheckDlgButton(IDC_DONT_SHOW, BST_UNCHECKED);
    SetDlgItemText(IDC_MESSAGE, m_strMessage);
    return TRUE;
}

void CDialogProtectionAdministrateur::OnOK()
{
    // The box asks the opposite of what the member says: checked gives 0, unchecked gives 1. It is
    // read before the base OnOK ends the dialog; after Cancel the member keeps its earlier value.
    m_nAllowNotices = IsDlgButtonChecked(IDC_DONT_SHOW) == BST_CHECKED ? 0 : 1;
    CDialog::OnOK();
}

// --- Database password -------------------------------------------------------------------------

CDialogMotDePasseBase::CDialogMotDePasseBase(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogMotDePasseBase::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PASSWORD, m_strPassword);
}

void CDialogMotDePasseBase::OnOK()
{
    // The order matters: the text is taken into the member before the edit is cleared. The base
    // OnOK would run UpdateData again and overwrite the password with the emptied edit, so
    // EndDialog is called directly.
    if (!UpdateData(TRUE))
        return;
    // Once taken, the text is not left in the window either.
    SetDlgItemText(IDC_PASSWORD, "");
    EndDialog(IDOK);
}

void CDialogMotDePasseBase::OnCancel()
{
    // The typed text was not transferred on this path, so this clears whatever the member held
    // before.
    m_strPassword.Wipe();
    SetDlgItemText(IDC_PASSWORD, "");
    CDialog::OnCancel();
}

#include "editor/text/TextEditorDialogs.h"

#include "editor/text/EditorSettings.h"
#include "foundation/UserHost.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// The footer variant's caption (a base-library text).
constexpr int kFooterCaption = 15057;

} // namespace

// --- Page setup -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogConfigurationPage, CDialog)
    ON_BN_CLICKED(IDC_INSERT_HEADER, OnInsertHeader)
    ON_BN_CLICKED(IDC_INSERT_FOOTER, OnInsertFooter)
END_MESSAGE_MAP()

CDialogConfigurationPage::CDialogConfigurationPage(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogConfigurationPage::OnInitDialog()
{
    CenterWindow();
    m_strHeaderAtOpening = m_strHeader;
    m_strFooterAtOpening = m_strFooter;
    return CDialog::OnInitDialog();
}

void CDialogConfigurationPage::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_HEADER, m_strHeader);
    DDX_Text(dx, IDC_FOOTER, m_strFooter);
}

void CDialogConfigurationPage::OnInsertHeader() { InsertField(TRUE, IDC_HEADER); }
void CDialogConfigurationPage::OnInsertFooter() { InsertField(FALSE, IDC_FOOTER); }

void CDialogConfigurationPage::InsertField(BOOL forHeader, UINT editId)
{
    CDialogInsererEntete dialog(forHeader, this);
    if (dialog.DoModal() != IDOK)
        return;
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(editId)))
        edit->ReplaceSel(dialog.m_strCode, TRUE);
}

void CDialogConfigurationPage::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Only what changed is written: another window may have changed the rest.
    if (m_strHeader != m_strHeaderAtOpening)
        EditorSettings::SaveHeader(m_strHeader);
    if (m_strFooter != m_strFooterAtOpening)
        EditorSettings::SaveFooter(m_strFooter);
    EndDialog(IDOK);
}

// --- Field codes ----------------------------------------------------------------------------------

CDialogInsererEntete::CDialogInsererEntete(BOOL forHeader, CWnd* parent) : CDialog(IDD, parent), m_bForHeader(forHeader)
{
}

BOOL CDialogInsererEntete::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (!m_bForHeader)
        SetWindowText(GetDLLText(kFooterCaption));
    CheckRadioButton(IDC_PAGE, IDC_ORGANISATION, IDC_PAGE);
    const CUserHost* app = GetUserHost();
    if (CWnd* author = GetDlgItem(IDC_AUTHOR))
        author->EnableWindow(app && !app->GetUserName().IsEmpty());
    if (CWnd* organisation = GetDlgItem(IDC_ORGANISATION))
        organisation->EnableWindow(app && !app->GetOrganisation().IsEmpty());
    return TRUE;
}

void CDialogInsererEntete::OnOK()
{
    static const struct {
        UINT id;
        const char* code;
    } fields[] = {
        {IDC_PAGE, "&p"}, {IDC_FILE, "&f"}, {IDC_DATE, "%d/%m/%Y"}, {IDC_TIME, "%H-%M-%S"},
        {IDC_AUTHOR, "&n"}, {IDC_ORGANISATION, "&o"},
    };
    m_strCode.Empty();
    for (const auto& field : fields)
        if (IsDlgButtonChecked(static_cast<int>(field.id)) == BST_CHECKED) {
            m_strCode = field.code;
            break;
        }
    EndDialog(IDOK);
}

// --- Tab width ------------------------------------------------------------------------------------

CDialogTabulation::CDialogTabulation(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogTabulation::OnInitDialog()
{
    CenterWindow();
    m_nWidthAtOpening = m_nTabWidth;
    return CDialog::OnInitDialog();
}

void CDialogTabulation::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_WIDTH, m_nTabWidth);
    DDV_MinMaxUInt(dx, m_nTabWidth, 1, kWidest);
}

void CDialogTabulation::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nTabWidth != m_nWidthAtOpening)
        EditorSettings::SaveTabWidth(static_cast<int>(m_nTabWidth));
    EndDialog(IDOK);
}

// --- Insertion options ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogOptionsInsertion, CDialog)
    ON_BN_CLICKED(IDC_FONT, OnFont)
END_MESSAGE_MAP()

CDialogOptionsInsertion::CDialogOptionsInsertion(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogOptionsInsertion::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDialogOptionsInsertion::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    int before = m_bSpaceBefore ? 1 : 0;
    int after = m_bSpaceAfter ? 1 : 0;
    DDX_Check(dx, IDC_SPACE_BEFORE, before);
    DDX_Check(dx, IDC_SPACE_AFTER, after);
    m_bSpaceBefore = before != 0;
    m_bSpaceAfter = after != 0;
}

void CDialogOptionsInsertion::OnFont()
{
    if (!m_pFont)
        return;
    CFontDialog dialog(m_pFont, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT, this);
    dialog.DoModal(); // on OK the dialog writes the choice into the caller's font
}

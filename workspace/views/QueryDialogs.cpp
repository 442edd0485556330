/*
 * Collects and checks what the user types for a stored query, for one query parameter and for an
 * export. The description dialog sends both of its closing buttons through EndWith, which reads
 * the controls, refuses a blank name or text and returns a result that tells the caller which
 * button was pressed. The parameter dialog strips quotes as it closes, while the export dialog
 * relies on its data exchange alone.
 */
#include "workspace/views/QueryDialogs.h"

#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

namespace {
constexpr UINT kIdsQueryNameMissing = 501; // "Vous devez saisir un nom de requête !"
constexpr UINT kIdsQueryTextMissing = 503; // "Vous devez saisir la requête !"
constexpr UINT kIdsParameterTitle = 505;   // "Paramètre [%s]"
} // namespace

// --- CDialogDescriptionRequete ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDescriptionRequete, CDialog)
    ON_BN_CLICKED(CDialogDescriptionRequete::IDC_RUN, OnRun)
END_MESSAGE_MAP()

void CDialogDescriptionRequete::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(dx, IDC_TEXT, m_strText);
}

void CDialogDescriptionRequete::OnOK() { EndWith(IDOK); }

void CDialogDescriptionRequete::OnRun() { EndWith(IDC_RUN); }

void CDialogDescriptionRequete::EndWith(int result)
{
    // A failed exchange leaves the dialog open with nothing checked.
    if (!UpdateData(TRUE))
        return;
    // Trimming comes before the empty tests, so a name of spaces only is refused. The description
    // is kept as typed.
    m_strName.TrimLeft();
    m_strName.TrimRight();
    m_strText.TrimLeft();
    m_strText.TrimRight();
    const auto refuse = [this](UINT message, UINT control) {
        AfxMessageBox(AfxLoadString(message), MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* edit = GetDlgItem(control))
            GotoDlgCtrl(edit);
    };
    if (m_strName.IsEmpty())
        return refuse(kIdsQueryNameMissing, IDC_NAME);
    if (m_strText.IsEmpty())
        return refuse(kIdsQueryTextMissing, IDC_TEXT);
    EndDialog(result);
}

// --- CDialogParametreRequete -----------------------------------------------------------------------

CString CDialogParametreRequete::Unquote(const CString& typed)
{
    CString value = typed;
    // 'abc' gives abc, and abc' stays as it is. A lone quote is both first and last character: the
    // first cut empties it, hence the second test before Mid.
    if (!value.IsEmpty() && value[0] == '\'' && value[value.GetLength() - 1] == '\'') {
        value = value.Left(value.GetLength() - 1);
        if (!value.IsEmpty())
            value = value.Mid(1);
    }
    return value;
}

BOOL CDialogParametreRequete::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString title;
    title.Format(AfxLoadString(kIdsParameterTitle).GetString(), m_strName.GetString());
    SetWindowText(title);
    if (CWnd* edit = GetDlgItem(IDC_VALUE))
        GotoDlgCtrl(edit);
    // FALSE keeps the focus set here; TRUE would let the dialog manager move it to its default
    // control.
    return FALSE;
}

void CDialogParametreRequete::OnOK()
{
    m_strValue = Unquote(GetDlgItemText(IDC_VALUE));
    EndDialog(IDOK);
}

// --- CDialogExportRequete --------------------------------------------------------------------------

void CDialogExportRequete::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DELIMITER, m_strDelimiter);
    DDV_MaxChars(dx, m_strDelimiter, 1);
    DDX_Text(dx, IDC_SEPARATOR, m_strSeparator);
    DDV_MaxChars(dx, m_strSeparator, 1);
    DDX_Text(dx, IDC_ESCAPE, m_strEscape);
    DDV_MaxChars(dx, m_strEscape, 1);
    // The value is the button's index in its group, counted from IDC_ALL.
    DDX_Radio(dx, IDC_ALL, m_nRows);
}

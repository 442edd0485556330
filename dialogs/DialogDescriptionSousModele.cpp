#include "dialogs/DialogDescriptionSousModele.h"

#include "controls/SmallDialogs.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Resources.h"

namespace {

enum : UINT {
    kIdsNameTaken = 25071,
};

} // namespace

// --- The dialog -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDescriptionSousModele, CDialog)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_NOTES, OnNotes)
    ON_BN_CLICKED(IDC_DOCUMENT, OnDocument)
END_MESSAGE_MAP()

CDialogDescriptionSousModele::CDialogDescriptionSousModele(CMessageDoc* document, CVuePartielle* subModel, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_pSubModel(subModel)
{
}

CString CDialogDescriptionSousModele::FormatDate(const CTime& time)
{
    CString text;
    text.Format("%d/%d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

void CDialogDescriptionSousModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATH, m_strPath);
    DDX_Text(dx, IDC_MODIFIED, m_strModified);
    DDX_Text(dx, IDC_CREATED, m_strCreated);
    DDX_Text(dx, IDC_VERSION, m_strVersion);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
    DDX_Text(dx, IDC_AUTHOR, m_strAuthor);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_PROJECT, m_strProject);
    DDX_Text(dx, IDC_MODEL_TYPE, m_strModelType);
}

void CDialogDescriptionSousModele::OnOK()
{
    CString name = GetDlgItemText(IDC_NAME);
    name.TrimLeft();
    name.TrimRight();
    if (m_pSubModel && m_pDocument && CompareTextNoCase(name, m_strFormerName) != 0) {
        for (POSITION pos = m_pDocument->GetFirstSubModelPosition(); pos;) {
            auto* other = static_cast<CVuePartielle*>(m_pDocument->GetNext(pos));
            if (other != m_pSubModel && CompareTextNoCase(other->GetName(), name) == 0) {
                AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
                if (CWnd* edit = GetDlgItem(IDC_NAME))
                    edit->SetFocus();
                return;
            }
        }
    }
    SetDlgItemText(IDC_NAME, name);
    CDialog::OnOK();
}

void CDialogDescriptionSousModele::EditText(UINT captionButton, CString& text)
{
    CDialogSaisieValeur editor(this);
    const CString caption = GetDlgItemText(captionButton);
    editor.Setup(GetDlgItemText(IDC_NAME), caption, text);
    if (editor.DoModal() == IDOK)
        text = editor.m_strValue;
}

void CDialogDescriptionSousModele::OnAnnotation()
{
    EditText(IDC_ANNOTATION, m_strAnnotation);
}

void CDialogDescriptionSousModele::OnNotes()
{
    EditText(IDC_NOTES, m_strNotes);
}

void CDialogDescriptionSousModele::OnDocument()
{
    EditText(IDC_DOCUMENT, m_strDocument);
}

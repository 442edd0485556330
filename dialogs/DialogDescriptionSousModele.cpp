/*
 * Edits the descriptive fields of a model or, when a sub-model is given, of that sub-model, and
 * refuses a new sub-model name that another one in the document already bears. DoDataExchange
 * carries the fields between members and controls, OnNameChanged keeps OK disabled while the name
 * is blank, and OnOK trims and tests the name before the base class reads the fields back. The
 * annotation, notes and document texts take another path: a second dialog edits them and the
 * result goes straight to their members.
 */
#include "dialogs/DialogDescriptionSousModele.h"

#include "controls/SmallDialogs.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Exception.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/StringTable.h"

namespace {

enum : UINT {
    kIdsSubModelExists = 1116,
    kIdsSubModelChange = 1115,
    kIdsSubModelDescription = 1119,
    kIdsNewSubModel = 20148,
};

struct Limit {
    UINT id;
    int chars;
};
constexpr Limit kLimits[] = {{8142, 32}, {223, 100}, {8147, 32}, {215, 5}};

} // namespace

// --- The dialog -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDescriptionSousModele, CDialog)
    ON_EN_CHANGE(IDC_NAME, OnNameChanged)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_NOTES, OnNotes)
    ON_BN_CLICKED(IDC_DOCUMENT, OnDocument)
END_MESSAGE_MAP()

CDialogDescriptionSousModele::CDialogDescriptionSousModele(CMessageDoc* document, CVuePartielle* subModel, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_pSubModel(subModel)
{
    // The third name is the focused state, which reuses the normal picture. If one bitmap fails to
    // load, construction ends with a resource exception, before any window exists.
    if (!m_annotationButton.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") ||
        !m_notesButton.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS") ||
        !m_documentButton.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS"))
        AfxThrowResourceException();
}

BOOL CDialogDescriptionSousModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_notesButton, IDC_NOTES},
                              std::pair{&m_documentButton, IDC_DOCUMENT}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    for (const Limit& limit : kLimits)
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(limit.id))))
            edit->LimitText(limit.chars);
    if (m_pSubModel) {
        // A sub-model's own description: the model's caption stays for the model.
        SetWindowText(AfxLoadString(m_bNew ? kIdsNewSubModel : kIdsSubModelDescription));
    }
    // Long paths are shortened in their middle.
    m_path.SubclassDlgItem(IDC_PATH, this);
    // The base OnInitDialog has already filled this control, but before it was subclassed; setting
    // the text again sends it through m_path.
    SetDlgItemText(IDC_PATH, m_strPath);
    // Gives OK its first state from the name just loaded, so a blank name opens with OK disabled.
    OnNameChanged();
    return TRUE;
}

void CDialogDescriptionSousModele::OnNameChanged()
{
    CString name = GetDlgItemText(IDC_NAME);
    name.TrimLeft();
    name.TrimRight();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!name.IsEmpty());
}

// Day first and without leading zeros: 5 March 2024 gives 5/3/2024.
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
    // The trimmed name goes back into the control because CDialog::OnOK reads m_strName from
    // there; otherwise the outer spaces would be stored.
    SetDlgItemText(IDC_NAME, name);
    CString former = m_strFormerName;
    former.TrimLeft();
    former.TrimRight();
    // The uppercase copies serve only the comparison. From "Ventes" to "VENTES" they are equal, so
    // the search for duplicates is skipped, yet the new spelling is still read back into
    // m_strName.
    CString upper = name;
    upper.MakeUpper();
    former.MakeUpper();
    // A change of case alone is no new name.
    if (m_pSubModel && m_pDocument && upper != former) {
        for (POSITION pos = m_pDocument->GetFirstSubModelPosition(); pos;) {
            auto* other = static_cast<CVuePartielle*>(m_pDocument->GetNext(pos));
            if (other != m_pSubModel && CompareTextNoCase(other->GetName(), name) == 0) {
                MessageBoxWithCaption(AfxLoadString(kIdsSubModelExists), AfxLoadString(kIdsSubModelChange),
                    MB_OK | MB_ICONEXCLAMATION);
                if (CWnd* edit = GetDlgItem(IDC_NAME))
                    edit->SetFocus();
                return;
            }
        }
        m_pDocument->SetModifiedFlag();
    }
    CDialog::OnOK();
}

// The button's own text serves as the editor's caption. `text` is a member of this dialog and
// changes as soon as the editor is confirmed, without waiting for this dialog's OK; leaving the
// editor any other way keeps it as it was.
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

#include "dialogs/general/SmallEntryDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

enum : UINT {
    kIdsReplacingAuthor = 3669,
    kIdsSearchingAuthors = 3670,
};
constexpr WORD kUndoChangeAuthor = 3668;
// The longest new name of a list's entry.
constexpr int kMaxEntryName = 32;

enum : int {
    kDllFileInUse = 13321,
};

CString Trimmed(const CString& text)
{
    CString copy = text;
    TrimString(copy);
    return copy;
}

// Authors belong to the objects themselves: links carry none of their own.
BOOL HasAuthor(const CVRObject* object)
{
    return object && !object->IsKindOf(RUNTIME_CLASS(CMessageLink)) && object->IsKindOf(RUNTIME_CLASS(CMessageObject));
}

} // namespace

// --- Author replacement ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogChangementAuteur, CDialog)
    ON_CBN_EDITCHANGE(IDC_OLD_AUTHOR, OnTextChanged)
    ON_CBN_EDITCHANGE(IDC_NEW_AUTHOR, OnTextChanged)
    ON_CBN_SELCHANGE(IDC_OLD_AUTHOR, OnOldChosen)
    ON_CBN_SELCHANGE(IDC_NEW_AUTHOR, OnNewChosen)
    ON_BN_CLICKED(IDC_EXTRACT, OnExtract)
END_MESSAGE_MAP()

CDialogChangementAuteur::CDialogChangementAuteur(CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document)
{
}

void CDialogChangementAuteur::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_OLD_AUTHOR, m_strOldAuthor);
    DDX_Text(dx, IDC_NEW_AUTHOR, m_strNewAuthor);
}

BOOL CDialogChangementAuteur::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    m_oldCombo.SubclassDlgItem(IDC_OLD_AUTHOR, this);
    m_newCombo.SubclassDlgItem(IDC_NEW_AUTHOR, this);
    m_oldCombo.LimitText(kMaxAuthor);
    m_newCombo.LimitText(kMaxAuthor);
    UpdateReplace();
    return TRUE;
}

void CDialogChangementAuteur::UpdateReplace()
{
    const CString oldAuthor = Trimmed(GetDlgItemText(IDC_OLD_AUTHOR));
    const CString newAuthor = Trimmed(GetDlgItemText(IDC_NEW_AUTHOR));
    if (CWnd* replace = GetDlgItem(IDOK))
        replace->EnableWindow(!oldAuthor.IsEmpty() && !newAuthor.IsEmpty() && oldAuthor != newAuthor);
}

void CDialogChangementAuteur::OnTextChanged() { UpdateReplace(); }

void CDialogChangementAuteur::TakeChosen(CComboBox& combo)
{
    // The selection is reported before the field shows it: the entry is read from the list.
    const int chosen = combo.GetCurSel();
    if (chosen >= 0) {
        CString text;
        combo.GetLBText(chosen, text);
        combo.SetWindowText(Trimmed(text));
    }
    UpdateReplace();
}

void CDialogChangementAuteur::OnOldChosen() { TakeChosen(m_oldCombo); }
void CDialogChangementAuteur::OnNewChosen() { TakeChosen(m_newCombo); }

void CDialogChangementAuteur::OnExtract()
{
    if (!m_pDocument)
        return;
    CWaitCursor wait;
    StatusProgressBegin(AfxLoadString(kIdsSearchingAuthors), 0);
    const CString oldText = GetDlgItemText(IDC_OLD_AUTHOR);
    const CString newText = GetDlgItemText(IDC_NEW_AUTHOR);
    m_oldCombo.ResetContent();
    m_newCombo.ResetContent();
    for (CVRObject* object : modeldoc::GetObjects(m_pDocument)) {
        if (!HasAuthor(object))
            continue;
        const CString author = static_cast<CMessageObject*>(object)->GetAuteur();
        if (m_oldCombo.FindStringExact(-1, author) >= 0)
            continue;
        m_oldCombo.AddString(author);
        m_newCombo.AddString(author);
    }
    // Emptying the lists leaves what was typed in the fields.
    m_oldCombo.SetWindowText(oldText);
    m_newCombo.SetWindowText(newText);
    StatusProgressEnd();
    UpdateReplace();
}

void CDialogChangementAuteur::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    TrimString(m_strOldAuthor);
    TrimString(m_strNewAuthor);
    if (m_pDocument) {
        const std::vector<CVRObject*> objects = modeldoc::GetObjects(m_pDocument);
        modeldoc::BeginUndo(m_pDocument, kUndoChangeAuthor);
        StatusProgressBegin(AfxLoadString(kIdsReplacingAuthor), static_cast<int>(objects.size()));
        for (CVRObject* object : objects) {
            if (HasAuthor(object))
                if (auto* administered = DYNAMIC_DOWNCAST(CMethodObject, object);
                    administered && administered->GetAuteur() == m_strOldAuthor)
                    administered->SetAuteur(m_strNewAuthor);
            StatusProgressStep();
        }
        StatusProgressEnd();
        modeldoc::EndUndo(m_pDocument, kUndoChangeAuthor);
    }
    EndDialog(IDOK);
}

// --- Alias of a source table -------------------------------------------------------------------

CDialogChangerAlias::CDialogChangerAlias(CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document)
{
}

void CDialogChangerAlias::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ALIAS, m_strAlias);
}

BOOL CDialogChangerAlias::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    return TRUE;
}

void CDialogChangerAlias::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pDocument && !modeldoc::CheckObjectName(m_pDocument, modeldoc::kLogical, this, &m_strAlias, TRUE)) {
        // The user sees what the rules made of the text before trying again.
        SetDlgItemText(IDC_ALIAS, m_strAlias);
        GotoDlgCtrl(GetDlgItem(IDC_ALIAS));
        return;
    }
    EndDialog(IDOK);
}

// --- New driver --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogNouveauDriver, CDialog)
    ON_EN_CHANGE(IDC_FILE_NAME, OnTextChanged)
    ON_EN_CHANGE(IDC_DRIVER_NAME, OnTextChanged)
END_MESSAGE_MAP()

CDialogNouveauDriver::CDialogNouveauDriver(CListDriverSGBD* drivers, CWnd* parent)
    : CDialog(IDD, parent), m_pDrivers(drivers)
{
}

BOOL CDialogNouveauDriver::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    if (auto* name = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_DRIVER_NAME)))
        name->LimitText(kMaxDriverName);
    if (auto* file = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_FILE_NAME)))
        file->LimitText(kMaxFileName);
    OnTextChanged();
    return TRUE;
}

void CDialogNouveauDriver::ReadTexts()
{
    m_strDriverName = Trimmed(GetDlgItemText(IDC_DRIVER_NAME));
    m_strFileName = Trimmed(GetDlgItemText(IDC_FILE_NAME));
}

void CDialogNouveauDriver::OnTextChanged()
{
    ReadTexts();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_strDriverName.IsEmpty() && !m_strFileName.IsEmpty());
}

void CDialogNouveauDriver::Refuse(int messageId, UINT focusId)
{
    AfxMessageBox(GetDLLText(messageId), MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(GetDlgItem(static_cast<int>(focusId)));
}

void CDialogNouveauDriver::OnOK()
{
    ReadTexts();
    if (m_pDrivers) {
        if (m_pDrivers->FindDriver(m_strDriverName)) {
            Refuse(static_cast<int>(kDllDriverNameTaken), IDC_DRIVER_NAME);
            return;
        }
        // Driver files are stored under upper-case names.
        CString file = m_strFileName + ".VRD";
        file.MakeUpper();
        if (m_pDrivers->FindByFileName(file)) {
            Refuse(kDllFileInUse, IDC_FILE_NAME);
            return;
        }
    }
    EndDialog(IDOK);
}

// --- Validation rule text ----------------------------------------------------------------------

CDialogRegleValidation::CDialogRegleValidation(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogRegleValidation::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strText);
}

// --- Rename -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogRenommer, CDialog)
    ON_EN_CHANGE(IDC_NEW_NAME, OnNameChanged)
END_MESSAGE_MAP()

CDialogRenommer::CDialogRenommer(CListBox* list, const CString& caption, const CString& oldName, CWnd* parent)
    : CDialog(IDD, parent), m_strOldName(oldName), m_pList(list), m_strCaption(caption)
{
}

BOOL CDialogRenommer::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_OLD_NAME, m_strOldName);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_NEW_NAME))) {
        edit->LimitText(kMaxEntryName);
        GotoDlgCtrl(edit);
    }
    return FALSE;
}

void CDialogRenommer::OnNameChanged()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!GetDlgItemText(IDC_NEW_NAME).IsEmpty());
}

void CDialogRenommer::OnOK()
{
    const CString name = GetDlgItemText(IDC_NEW_NAME);
    if (name == m_strOldName || (m_pList && m_pList->FindStringExact(-1, name) != LB_ERR)) {
        AfxMessageBox(AfxLoadString(kIdsNameInUse), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_strNewName = name;
    CDialog::OnOK();
}

/*
 * Lets the user add, edit, remove and choose a default among the domains of a library held in
 * m_working. The management dialog opens one dialog to name a new domain and another to edit an
 * existing one. Its list lines carry CDomaine pointers as item data, so the library and the list
 * must gain and lose a domain together. Additions, edits and removals reach m_working at once.
 * Renames are also queued in m_renames, and reach the models through the libraries host when the
 * management dialog closes with OK.
 */
#include "dialogs/libraries/DomainDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "controls/libraries/ModelListFillers.h"
#include "document/LibrariesHost.h"
#include "dialogs/document/DialogDescriptionSousModele.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/Domains.h"
#include "foundation/MessageObject.h"
#include "foundation/ObjectDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"

#include <algorithm>
#include <vector>

namespace {

enum : UINT {
    kIdsDomainsRemoveQuestion = 1088,
    kIdsDomainExists = 1087,
    kIdsDomainUsed = 1205,
};

// Both limits count characters and are set on the edit controls when a dialog opens; LimitText
// restricts what is typed, not text set by code.
constexpr int kNameLength = 32;
constexpr int kLabelLength = 100;

// Does nothing when the control is missing or is not a CEdit.
void LimitDialogEdit(CDialog& dialog, UINT id, int chars)
{
    if (auto* edit = dynamic_cast<CEdit*>(dialog.GetDlgItem(static_cast<int>(id))))
        edit->LimitText(chars);
}

void Enable(CDialog& dialog, UINT id, BOOL enable)
{
    if (CWnd* control = dialog.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

// Another domain of the library than `self` with that name, case aside.
BOOL IsNameTaken(const CListDomaines* library, const CString& name, const CDomaine* self)
{
    // With no library there is nothing to clash with, so every name is free.
    if (!library)
        return FALSE;
    for (POSITION pos = library->GetList().GetHeadPosition(); pos;) {
        auto* domain = static_cast<const CDomaine*>(library->GetList().GetNext(pos));
        // The edited domain is skipped by pointer, so changing "Client" to "CLIENT" on the same
        // domain is accepted, while a second domain named "client" makes the name taken.
        if (domain != self && CompareTextNoCase(domain->m_strName, name) == 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

// --- New domain --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogNouveauDomaine, CDialog)
    ON_EN_UPDATE(IDC_NAME, OnNameUpdate)
END_MESSAGE_MAP()

void CDialogNouveauDomaine::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
}

BOOL CDialogNouveauDomaine::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    LimitDialogEdit(*this, IDC_NAME, kNameLength);
    // Sets the state of OK at opening: it stays disabled until the name field holds text.
    OnNameUpdate();
    return TRUE;
}

void CDialogNouveauDomaine::OnNameUpdate()
{
    m_strName = GetDlgItemText(IDC_NAME);
    Enable(*this, IDOK, !m_strName.IsEmpty());
}

void CDialogNouveauDomaine::OnOK()
{
    m_strName = GetDlgItemText(IDC_NAME);
    // A name already in the library leaves the dialog open, because the base OnOK that closes it
    // is not reached. Without a library the test is skipped.
    if (m_pLibrary && m_pLibrary->FindDomaine(m_strName)) {
        AfxMessageBox(AfxLoadString(kIdsDomainExists), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDialog::OnOK();
}

// --- Domain entry ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogSaisieDomaine, CDialog)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_NOTES, OnNotes)
    ON_BN_CLICKED(IDC_FILE, OnFile)
END_MESSAGE_MAP()

CDialogSaisieDomaine::CDialogSaisieDomaine(CWnd* parent) : CDialog(IDD, parent)
{
    // The first image also serves as the third of the four states. A failed load throws from the
    // constructor, so the dialog must be built inside a try block, as OnModify does.
    if (!m_annotationButton.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") ||
        !m_notesButton.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS") ||
        !m_fileButton.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS"))
        AfxThrowResourceException();
}

// Call before DoModal: the name and label are copied into members that the data exchange moves to
// the fields. The domain is not owned, and its name and label stay unchanged until OnOK.
void CDialogSaisieDomaine::SetDomaine(CDomaine* domain)
{
    m_pDomaine = domain;
    if (domain) {
        m_strName = domain->m_strName;
        m_strLabel = domain->m_strLabel;
    }
}

void CDialogSaisieDomaine::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
}

BOOL CDialogSaisieDomaine::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // A button is resized to its bitmap only once it is attached to its control in the dialog.
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_notesButton, IDC_NOTES},
                              std::pair{&m_fileButton, IDC_FILE}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    LimitDialogEdit(*this, IDC_NAME, kNameLength);
    LimitDialogEdit(*this, IDC_LABEL, kLabelLength);
    if (m_pDomaine) {
        SetDlgItemText(IDC_CREATED, CDialogDescriptionSousModele::FormatDate(m_pDomaine->m_timeCreation));
        SetDlgItemText(IDC_MODIFIED, CDialogDescriptionSousModele::FormatDate(m_pDomaine->m_timeModification));
    }
    return TRUE;
}

// The text is a field of m_pDomaine passed by reference, so it changes as soon as the editor
// closes with OK, without waiting for this dialog's own OK. Cancelling the editor leaves both the
// text and the modification time alone.
void CDialogSaisieDomaine::EditText(CString& text)
{
    if (!m_pDomaine)
        return;
    CDialogAnnotation editor(this);
    editor.SetTitle(m_pDomaine->m_strName);
    editor.SetText(text);
    if (editor.DoModal() != IDOK)
        return;
    editor.GetText(text);
    m_pDomaine->m_timeModification = CTime::GetCurrentTime();
}

void CDialogSaisieDomaine::OnAnnotation()
{
    if (m_pDomaine)
        EditText(m_pDomaine->m_strAnnotation);
}

void CDialogSaisieDomaine::OnNotes()
{
    if (m_pDomaine)
        EditText(m_pDomaine->m_strNotes);
}

void CDialogSaisieDomaine::OnFile()
{
    if (!m_pDomaine)
        return;
    CObjectDialogHost* host = GetObjectDialogHost();
    if (!host)
        return;
    CString folder;
    // Either separator may come last, and ReverseFind gives -1 for one that is absent. For
    // "C:\docs/a.txt" the positions are 2 and 7, so the folder is the first 7 characters,
    // "C:\docs".
    const int slash = std::max(m_pDomaine->m_strAttachedFile.ReverseFind('\\'),
                               m_pDomaine->m_strAttachedFile.ReverseFind('/'));
    if (slash > 0)
        folder = m_pDomaine->m_strAttachedFile.Left(slash);
    const AssociatedFileChoice choice =
        host->ChooseAssociatedFile(this, AfxLoadString(kIdsAssociateTitle), AfxLoadString(kIdsAllFilesFilter),
                                   m_pDomaine->m_strAttachedFile, folder, FALSE);
    // Cancel returns here, before the modification time is touched; attaching and detaching both
    // go on to update it.
    switch (choice.action) {
    case AssociatedFileChoice::kCancel: return;
    case AssociatedFileChoice::kDetach: m_pDomaine->m_strAttachedFile.Empty(); break;
    case AssociatedFileChoice::kAttach: m_pDomaine->m_strAttachedFile = choice.path; break;
    }
    m_pDomaine->m_timeModification = CTime::GetCurrentTime();
    if (choice.action == AssociatedFileChoice::kAttach && choice.view)
        CMessageObject::ViewAssociatedFile(choice.path);
}

void CDialogSaisieDomaine::OnOK()
{
    // When the exchange fails the dialog stays open and the domain is untouched.
    if (!UpdateData(TRUE))
        return;
    if (IsNameTaken(m_pLibrary, m_strName, m_pDomaine)) {
        AfxMessageBox(AfxLoadString(kIdsDomainExists), MB_OK | MB_ICONINFORMATION);
        if (CWnd* edit = GetDlgItem(IDC_NAME))
            edit->SetFocus();
        return;
    }
    if (m_pDomaine) {
        // The old name must be saved before it is overwritten below; OnModify reads it to record
        // the rename.
        m_strFormerName = m_pDomaine->m_strName;
        // A change of case alone is a rename too: the models hold the name exactly.
        if (m_strName != m_pDomaine->m_strName)
            m_bNameChanged = TRUE;
        m_pDomaine->m_strName = m_strName;
        m_pDomaine->m_strLabel = m_strLabel;
        m_pDomaine->m_timeModification = CTime::GetCurrentTime();
    }
    // The fields have already been read by UpdateData above, so the dialog is closed directly.
    EndDialog(IDOK);
}

// --- Domain library ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogGestionDomaines, CDialog)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelChange)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_MAKE_DEFAULT, OnMakeDefault)
END_MESSAGE_MAP()

CDialogGestionDomaines::CDialogGestionDomaines(CListDomaines& working, CWnd* parent)
    : CDialog(IDD, parent), m_working(working)
{
}

// Null when the control is missing or of another class, so callers test the result.
CListBox* CDialogGestionDomaines::List() { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_LIST)); }

BOOL CDialogGestionDomaines::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (CListBox* list = List()) {
        FillDomainList(m_working, list);
        // Index -1 addresses all lines of a multiple-selection list, so this clears the selection.
        list->SetSel(-1, FALSE);
        int line = -1;
        if (CDomaine* current = m_working.GetCurrentDomaine()) {
            for (int i = 0; i < list->GetCount() && line < 0; ++i)
                if (list->GetItemDataPtr(i) == current)
                    line = i;
        }
        // With no default domain, or one that is not in the list, the first line is selected; an
        // empty list keeps -1.
        if (line < 0 && list->GetCount() > 0)
            line = 0;
        if (line >= 0)
            list->SetSel(line, TRUE);
    }
    ShowDefault();
    // Selecting a line from code sends no LBN_SELCHANGE, so the buttons have to be updated
    // explicitly.
    UpdateButtons();
    return TRUE;
}

// Removal accepts several lines, while editing and choosing the default need exactly one.
void CDialogGestionDomaines::UpdateButtons()
{
    CListBox* list = List();
    const int selected = list ? list->GetSelCount() : 0;
    Enable(*this, IDC_REMOVE, selected > 0);
    Enable(*this, IDC_MODIFY, selected == 1);
    Enable(*this, IDC_MAKE_DEFAULT, selected == 1);
}

void CDialogGestionDomaines::ShowDefault()
{
    const CDomaine* current = m_working.GetCurrentDomaine();
    SetDlgItemText(IDC_DEFAULT_NAME, current ? current->m_strName : CString());
}

void CDialogGestionDomaines::SelectOnly(int line)
{
    if (CListBox* list = List()) {
        list->SetSel(-1, FALSE);
        // A negative line, such as a failed AddString returns, must not reach SetSel, where -1
        // with TRUE would select every line.
        if (line >= 0)
            list->SetSel(line, TRUE);
    }
}

void CDialogGestionDomaines::OnSelChange() { UpdateButtons(); }

void CDialogGestionDomaines::OnAdd()
{
    CDialogNouveauDomaine dialog(this);
    dialog.m_pLibrary = &m_working;
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    auto* domain = new CDomaine(dialog.m_strName);
    m_working.AddOnce(domain);
    if (CListBox* list = List()) {
        // The returned index is used because a sorted list may insert the line anywhere, not just
        // at the end.
        const int line = list->AddString(domain->m_strName);
        if (line >= 0)
            list->SetItemDataPtr(line, domain);
        SelectOnly(line);
    }
    UpdateButtons();
    if (!m_working.GetCurrentDomaine())
        m_working.SetCurrentDomaine(nullptr);
    ShowDefault();
}

void CDialogGestionDomaines::OnRemove()
{
    CListBox* list = List();
    // GetSelCount can also return a negative error value, which the test below treats as no
    // selection.
    const int count = list ? list->GetSelCount() : 0;
    if (count <= 0)
        return;
    if (AfxMessageBox(AfxLoadString(kIdsDomainsRemoveQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    std::vector<int> lines(static_cast<size_t>(count));
    list->GetSelItems(count, lines.data());
    std::vector<CDomaine*> chosen;
    for (const int line : lines)
        chosen.push_back(static_cast<CDomaine*>(list->GetItemDataPtr(line)));
    CLibrariesHost* frame = GetLibrariesHost();
    for (CDomaine* domain : chosen) {
        if (!domain)
            continue;
        // A domain reported as used is kept with a message, and the loop goes on with the other
        // chosen ones.
        if (frame && frame->IsDomainUsed(domain->m_strName)) {
            CString text;
            text.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsDomainUsed)), static_cast<LPCTSTR>(domain->m_strName));
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // The library and the list both drop the pointer before the delete below, so neither is
        // left holding a freed domain.
        m_working.Remove(domain);
        for (int line = 0; line < list->GetCount(); ++line)
            if (list->GetItemDataPtr(line) == domain) {
                list->DeleteString(static_cast<UINT>(line));
                break;
            }
        delete domain;
    }
    if (!m_working.GetCurrentDomaine())
        m_working.SetCurrentDomaine(nullptr);
    ShowDefault();
    UpdateButtons();
}

void CDialogGestionDomaines::OnModify()
{
    CListBox* list = List();
    if (!list || list->GetSelCount() != 1)
        return;
    int line = -1;
    list->GetSelItems(1, &line);
    auto* domain = static_cast<CDomaine*>(list->GetItemDataPtr(line));
    if (!domain)
        return;
    // The constructor of the entry dialog throws when its button bitmaps cannot be loaded; the
    // error is reported and the list stays as it was.
    try {
        CDialogSaisieDomaine dialog(this);
        dialog.SetDomaine(domain);
        dialog.SetLibrary(&m_working);
        if (dialog.DoModal() != IDOK)
            return;
        if (dialog.m_bNameChanged) {
            // Names are stored flat, the old one at an even index and the new one right after it.
            // Renaming A to B and later B to C gives A, B, B, C.
            m_renames.Add(dialog.m_strFormerName);
            m_renames.Add(domain->m_strName);
        }
    } catch (const CException& error) {
        error.ReportError();
        return;
    }
    // The line is deleted and added again because the list keeps its own copy of the name; a
    // sorted list then also places it anew. The item data must be set again on the new line.
    list->DeleteString(static_cast<UINT>(line));
    line = list->AddString(domain->m_strName);
    if (line >= 0)
        list->SetItemDataPtr(line, domain);
    SelectOnly(line);
    UpdateButtons();
    ShowDefault();
}

void CDialogGestionDomaines::OnMakeDefault()
{
    CListBox* list = List();
    if (!list || list->GetSelCount() != 1)
        return;
    int line = -1;
    list->GetSelItems(1, &line);
    if (auto* domain = static_cast<CDomaine*>(list->GetItemDataPtr(line)))
        m_working.SetCurrentDomaine(domain);
    ShowDefault();
}

// Replays the pairs in the order they were made, so A, B, B, C first turns A into B and then B
// into C. Reordering them would leave models at B.
void CDialogGestionDomaines::OnOK()
{
    // Only now, when the edited library is kept, do its renames reach the models.
    if (CLibrariesHost* frame = GetLibrariesHost())
        for (INT_PTR i = 0; i + 1 < m_renames.GetSize(); i += 2)
            frame->ReplaceDomainInModels(m_renames[i], m_renames[i + 1]);
    // The queue is emptied even when there is no host to receive the renames.
    m_renames.RemoveAll();
    CDialog::OnOK();
}

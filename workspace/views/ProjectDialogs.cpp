/*
 * Two dialogs built on the common file dialog, each with its own template. The first edits a
 * project's name, file path and startup setting, and keeps the startup project's path in the
 * registry. The second edits the list of model files in a project: it owns a CProject from its
 * constructor until TakeProject hands it over, and each line of its project list carries a pointer
 * to the project's entry. Changes are made directly on that CProject; whether it survives the
 * dialog depends on OK, Cancel and m_bChanged.
 */
#include "workspace/views/ProjectDialogs.h"

#include "document/DocumentHeader.h"
#include "document/TypeRegistryHost.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Document.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDialogDefinitionProjet, CFileDialog)
IMPLEMENT_DYNAMIC(CDialogCompositionProjet, CFileDialog)

namespace {

// Base-library texts of the two dialogs.
constexpr int kDllStartupProjectValue = 12012; // "Projet au démarrage"
constexpr int kDllBadProjectFileName = 12014;
constexpr int kDllFileAlreadyInProject = 12016;
constexpr int kDllModelNameTaken = 12017;
constexpr int kDllCompositionTitle = 12024;
constexpr int kDllOldModelFile = 10065;
// The program's texts of the composition.
constexpr UINT kIdsConfirmRemoval = 19682;
constexpr UINT kIdsNoModelSelected = 19684;

constexpr int kProjectNameLimit = 32;
// Room for a project name of 32 characters plus the 4 of ".PRJ" that OnNameUpdate appends.
constexpr int kNewFileNameLimit = 36;
// Without OFN_ENABLETEMPLATE the file dialog would ignore the template name the constructors set.
constexpr DWORD kProjectDialogFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE;

// A file's base name: after the last separator or ":", before the last ".".
CString TypedBaseName(const CString& fileName)
{
    CString name = fileName;
    const int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    // "C:\VENTES\stock.v2.prj" gives "stock.v2", as only the last extension goes. Without a
    // separator, cut stays -1 and Mid(0) keeps the whole name.
    int cut = -1;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] == '\\' || name[i] == '/' || name[i] == ':')
            cut = i;
    return name.Mid(cut + 1);
}

// "C:/" and "A.PRJ" give "C:/A.PRJ"; "C:\VENTES" gives "C:\VENTES/A.PRJ", because the separator
// added is a forward slash whatever the folder uses.
CString InFolder(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    const char last = folder[folder.GetLength() - 1];
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

} // namespace

// --- Project definition ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDefinitionProjet, CFileDialog)
    ON_EN_UPDATE(IDC_PROJECT_NAME, OnNameUpdate)
    ON_EN_KILLFOCUS(IDC_PROJECT_NAME, OnNameKillFocus)
END_MESSAGE_MAP()

CDialogDefinitionProjet::CDialogDefinitionProjet(const CString& name, const CString& path, CWnd* parent)
    : CFileDialog(FALSE, "PRJ", path, kProjectDialogFlags, nullptr, parent), m_strName(name), m_strPath(path)
{
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
}

// The form for a new project: the file name follows the project name as it is typed, and the file
// dialog asks before an existing file is overwritten.
CDialogDefinitionProjet::CDialogDefinitionProjet(CWnd* parent)
    : CFileDialog(FALSE, "PRJ", nullptr, kProjectDialogFlags | OFN_OVERWRITEPROMPT, nullptr, parent),
      m_bNewProject(TRUE), m_bAutoFill(TRUE)
{
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
}

CString CDialogDefinitionProjet::StartupProject()
{
    return GetRegString(AfxLoadString(kIdsWorkspaceSection), GetDLLText(kDllStartupProjectValue), "");
}

BOOL CDialogDefinitionProjet::OnInitDialog()
{
    const BOOL result = CFileDialog::OnInitDialog();
    CenterWindow();
    auto* fileName = dynamic_cast<CEdit*>(GetDlgItem(IDC_FILE_NAME));
    if (m_bNewProject) {
        SetDlgItemText(IDC_FILE_NAME, "");
        if (fileName)
            fileName->LimitText(kNewFileNameLimit);
    } else {
        // The file of an existing project cannot be changed here, only its name and startup
        // setting, so the controls that choose a file are disabled.
        for (const UINT id : {static_cast<UINT>(IDC_FILE_NAME), static_cast<UINT>(IDC_FOLDER_LIST),
                              static_cast<UINT>(IDC_DRIVES)})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(FALSE);
        const CString startup = StartupProject();
        CheckDlgButton(IDC_OPEN_AT_STARTUP, !startup.IsEmpty() && startup == m_strPath ? BST_CHECKED : BST_UNCHECKED);
    }
    if (auto* name = dynamic_cast<CEdit*>(GetDlgItem(IDC_PROJECT_NAME))) {
        name->LimitText(kProjectNameLimit);
        // Setting the text raises EN_UPDATE, which would make OnNameUpdate rewrite the file name;
        // the flag holds it off.
        m_bFilling = TRUE;
        name->SetWindowText(m_strName);
        m_bFilling = FALSE;
    }
    return result;
}

// Typing "Ventes" as the project name puts "VENTES.PRJ" in the file name; clearing the name clears
// the file name too.
void CDialogDefinitionProjet::OnNameUpdate()
{
    if (!m_bAutoFill || m_bFilling)
        return;
    m_bFilling = TRUE;
    CString fileName = GetDlgItemText(IDC_PROJECT_NAME);
    if (!fileName.IsEmpty()) {
        fileName += ".PRJ";
        fileName.MakeUpper();
    }
    SetDlgItemText(IDC_FILE_NAME, fileName);
    m_bFilling = FALSE;
}

// Once the user has left the name field, the file name is theirs: coming back to change the
// project name no longer overwrites it.
void CDialogDefinitionProjet::OnNameKillFocus() { m_bAutoFill = FALSE; }

// The typed file name is checked before the base class runs, so an empty base name keeps the
// dialog open with a message. The members read from the controls are simply read again at the next
// OK.
void CDialogDefinitionProjet::OnOK()
{
    m_strName = GetDlgItemText(IDC_PROJECT_NAME);
    m_bOpenAtStartup = IsDlgButtonChecked(IDC_OPEN_AT_STARTUP) == BST_CHECKED;
    CString base;
    if (m_bNewProject) {
        CString typed = GetDlgItemText(IDC_FILE_NAME);
        typed.TrimLeft();
        typed.TrimRight();
        base = TypedBaseName(typed);
        if (base.IsEmpty()) {
            AfxMessageBox(GetDLLText(kDllBadProjectFileName), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    CFileDialog::OnOK();
    if (!GetStartPosition())
        return; // the file dialog stays open (a folder opened, a question said no)
    if (m_bNewProject) {
        // Has to come before the capitals: typing " stock.prj " without a project name in the
        // folder "C:\Ventes" gives the name "stock" and the path "C:\Ventes/STOCK.PRJ".
        if (m_strName.IsEmpty())
            m_strName = base;
        // The new file's name is the base name in capitals; the folder keeps its case.
        base.MakeUpper();
        m_strPath = InFolder(GetFolder(), base + ".PRJ");
    } else {
        m_strPath = GetPathName();
    }
    const CString section = AfxLoadString(kIdsWorkspaceSection);
    const CString startup = StartupProject();
    // The registry holds a single startup project. It is replaced when the box is checked for
    // another path, and cleared only when it named this project and the box is now unchecked;
    // leaving the box unchecked never erases another project's setting. The paths are compared as
    // plain text.
    if (startup != m_strPath && m_bOpenAtStartup)
        WriteRegString(section, GetDLLText(kDllStartupProjectValue), m_strPath);
    else if (!startup.IsEmpty() && startup == m_strPath && !m_bOpenAtStartup)
        WriteRegString(section, GetDLLText(kDllStartupProjectValue), "");
}

// --- Project composition ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogCompositionProjet, CFileDialog)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_LBN_DBLCLK(IDC_FILE_LIST, OnAdd)
    ON_LBN_SELCHANGE(IDC_FILE_LIST, OnFilesSelected)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_LBN_SELCHANGE(IDC_PROJECT_LIST, OnProjectSelected)
    ON_EN_KILLFOCUS(IDC_MODEL_NAME, OnNameKillFocus)
END_MESSAGE_MAP()

CDialogCompositionProjet::CDialogCompositionProjet(const CString& path, LPCTSTR filter, CWnd* parent)
    : CFileDialog(TRUE, "MCD", nullptr, kProjectDialogFlags, filter, parent), m_pProject(new CProject)
{
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
    m_pProject->SetPath(path);
    m_pProject->SetAskKeepFile(FALSE);
}

// Deletes the project only if it was not taken: TakeProject leaves null behind, and deleting null
// does nothing.
CDialogCompositionProjet::~CDialogCompositionProjet() { delete m_pProject; }

// The caller becomes the owner and must delete the project. Null when it was already taken or the
// dialog dropped it.
CProject* CDialogCompositionProjet::TakeProject()
{
    CProject* project = m_pProject;
    m_pProject = nullptr;
    return project;
}

BOOL CDialogCompositionProjet::OnInitDialog()
{
    const BOOL result = CFileDialog::OnInitDialog();
    // The file is locked before it is read. Any result but 0 ends the dialog as cancelled, with
    // the project deleted, so TakeProject then gives null.
    if (m_pProject->LockFile(FALSE) != 0) {
        delete TakeProject();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_pProject->Load(TRUE);
    CenterWindow();
    SetWindowText(GetDLLText(kDllCompositionTitle) + m_pProject->GetName());
    FillProjectList();
    UpdateButtons();
    return result;
}

void CDialogCompositionProjet::FillProjectList()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PROJECT_LIST));
    if (!list)
        return;
    list->ResetContent();
    for (POSITION pos = m_pProject->GetStartPosition(); pos;)
        AddProjectLine(m_pProject->GetNextDocument(pos));
}

// The line shows the path shortened to the width of the list, so the path cannot be read back from
// it; the item data links the line to its entry.
void CDialogCompositionProjet::AddProjectLine(CProjectDocument* entry)
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PROJECT_LIST));
    if (!list || !entry)
        return;
    CString shown = entry->GetPathName();
    CRect area;
    list->GetClientRect(&area);
    {
        CClientDC dc(list);
        CFont* previous = dc.SelectObject(list->GetFont());
        CompactPathForWidth(&dc, area.Width(), shown);
        dc.SelectObject(previous);
    }
    // AddString returns where the line really went, which in a sorted list need not be the end, so
    // the entry is attached by that index.
    const int line = list->AddString(shown);
    list->SetItemDataPtr(line, entry);
}

void CDialogCompositionProjet::OnAdd()
{
    auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILE_LIST));
    if (!files)
        return;
    std::vector<int> selected(static_cast<size_t>(files->GetCount()));
    // GetSelItems is skipped for an empty list, as there would be no buffer to fill.
    const int count = selected.empty() ? 0 : files->GetSelItems(files->GetCount(), selected.data());
    CTypeRegistryHost* app = GetTypeRegistryHost();
    // Each selected file is judged on its own: one that is already in the project, refused or
    // impossible to open is skipped and the others are still added.
    for (int i = count - 1; i >= 0; --i) {
        CString name;
        files->GetText(selected[static_cast<size_t>(i)], name);
        const CString path = InFolder(GetFolder(), name);
        if (m_pProject->FindDocument(path)) {
            AfxMessageBox(FormatDllText(kDllFileAlreadyInProject, path), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        if (CProject::IsModelFileTooOld(path)) {
            if (AfxMessageBox(FormatDllText(kDllOldModelFile, path), MB_OKCANCEL) != IDOK)
                continue;
            // The file is opened through the program and closed again at once; only its path goes
            // into the project. `converted` must not be used after OnCloseDocument, which normally
            // deletes the document.
            CDocument* converted = app ? app->OpenFile(path, TRUE) : nullptr;
            if (!converted)
                continue;
            converted->OnCloseDocument();
        }
        auto* entry = new CProjectDocument;
        entry->SetPathName(path);
        entry->SetKind(CProject::KindOfExtension(path));
        // A refused entry still belongs to this method, which deletes it; an accepted one belongs
        // to the project.
        if (!m_pProject->AddDocument(entry)) {
            delete entry;
            continue;
        }
        m_pProject->MakeUniqueDocumentName(entry, path);
        AddProjectLine(entry);
        m_bChanged = TRUE;
    }
    // An index of -1 deselects all lines. The list sends no LBN_SELCHANGE for a change made by
    // code, so the buttons are updated by hand.
    files->SetSel(-1, FALSE);
    UpdateButtons();
}

void CDialogCompositionProjet::OnRemove()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PROJECT_LIST));
    if (!list)
        return;
    const int count = list->GetSelCount();
    if (count <= 0) {
        AfxMessageBox(AfxLoadString(kIdsNoModelSelected), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(AfxLoadString(kIdsConfirmRemoval), MB_YESNO) != IDYES)
        return;
    std::vector<int> selected(static_cast<size_t>(count));
    list->GetSelItems(count, selected.data());
    for (int i = count - 1; i >= 0; --i) {
        const int line = selected[static_cast<size_t>(i)];
        auto* entry = static_cast<CProjectDocument*>(list->GetItemDataPtr(line));
        m_pProject->RemoveDocument(entry);
        delete entry;
        list->DeleteString(static_cast<UINT>(line));
    }
    m_bChanged = TRUE;
    UpdateButtons();
}

// The name is filled in here only for a single selected line; UpdateButtons leaves it alone in
// that case and sets the field itself for none or several.
void CDialogCompositionProjet::OnProjectSelected()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PROJECT_LIST));
    if (list && list->GetSelCount() == 1) {
        int line = -1;
        list->GetSelItems(1, &line);
        if (const auto* entry = static_cast<CProjectDocument*>(list->GetItemDataPtr(line)))
            SetDlgItemText(IDC_MODEL_NAME, entry->GetName());
    }
    UpdateButtons();
}

void CDialogCompositionProjet::OnFilesSelected()
{
    auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILE_LIST));
    if (files && files->GetSelCount() == 1) {
        int line = -1;
        files->GetSelItems(1, &line);
        CString name;
        files->GetText(line, name);
        SetDlgItemText(IDC_FILE_SHOWN, name);
        // The file dialog's own name field follows the single selection too.
        SetDlgItemText(IDC_FILE_NAME, name);
    }
    UpdateButtons();
}

void CDialogCompositionProjet::OnNameKillFocus() { ApplyName(); }

// Applies the edited name only with exactly one line selected. With several, the field holds the
// multiple-selection text, which must not become a model's name. An empty or unchanged name does
// nothing, so m_bChanged stays as it was; a name already taken gives a message and the entry keeps
// its old one.
void CDialogCompositionProjet::ApplyName()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PROJECT_LIST));
    const CString name = GetDlgItemText(IDC_MODEL_NAME);
    if (!list || name.IsEmpty() || list->GetSelCount() != 1)
        return;
    int line = -1;
    list->GetSelItems(1, &line);
    auto* entry = static_cast<CProjectDocument*>(list->GetItemDataPtr(line));
    if (!entry || name == entry->GetName())
        return;
    if (m_pProject->FindDocumentByName(name, entry)) {
        AfxMessageBox(FormatDllText(kDllModelNameTaken, name), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    entry->SetName(name);
    m_bChanged = TRUE;
}

// Brings the controls in line with both selections and has to be called after every change of
// either, by the user or by code. The model name can be edited for exactly one line, while removal
// works for one or more. A count below 0, the list's error value, is treated as no selection.
void CDialogCompositionProjet::UpdateButtons()
{
    auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILE_LIST));
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PROJECT_LIST));
    const int filesSelected = files ? files->GetSelCount() : 0;
    if (filesSelected > 1)
        SetDlgItemText(IDC_FILE_SHOWN, AfxLoadString(kIdsMultipleSelection));
    if (CWnd* add = GetDlgItem(IDC_ADD))
        add->EnableWindow(filesSelected > 0);
    const int lines = list ? list->GetSelCount() : 0;
    CWnd* name = GetDlgItem(IDC_MODEL_NAME);
    CWnd* remove = GetDlgItem(IDC_REMOVE);
    if (lines <= 0)
        SetDlgItemText(IDC_MODEL_NAME, "");
    else if (lines > 1)
        SetDlgItemText(IDC_MODEL_NAME, AfxLoadString(kIdsMultipleSelection));
    if (name)
        name->EnableWindow(lines == 1);
    if (remove)
        remove->EnableWindow(lines > 0);
}

void CDialogCompositionProjet::OnOK()
{
    // The OK button can be triggered by Enter while the name field still has the focus, so the
    // name is applied here, before m_bChanged is tested.
    ApplyName();
    // After OK, TakeProject gives the project only if something changed, else null.
    if (!m_bChanged)
        delete TakeProject();
    // Ends the dialog directly instead of through CFileDialog::OnOK, which would treat the name
    // field as a file to open.
    EndDialog(IDOK);
}

// All edits were made on the dialog's own CProject, so dropping it discards them together.
void CDialogCompositionProjet::OnCancel()
{
    delete TakeProject();
    CFileDialog::OnCancel();
}

/*
 * Turns a choice among five sources of models into one list of paths without duplicates.
 * OnInitDialog fills the controls from the members, the click handlers keep the boxes consistent
 * and enable what depends on them, and OnRun reads the controls back and gathers the paths. All
 * sources go through AddPath, which drops repeats. The subfolder option is the one member that a
 * click changes at once; the scope, the list lines and the directory wait for OnRun.
 */
#include "workspace/views/DialogChampRequete.h"

#include "controls/general/FolderBrowser.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/Project.h"

#include <sys/stat.h>
#include <vector>

namespace {
constexpr UINT kIdsScopeTitle = 259;      // "Champ d'application de la requête"

// Whether the entry is a folder itself, not a link to one.
bool IsRealFolder(const CString& path)
{
    // lstat describes the link itself where stat would follow it, so a link to a folder fails the
    // test. Following links could lead the search back to a parent folder. A path that cannot be
    // examined also gives false.
    struct stat st {};
    return ::lstat(ToNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsModelFile(const CString& name)
{
    // The last dot decides: "a.b.MCD" gives "MCD" and is accepted, "a.mcd.bak" gives "bak" and is
    // refused. A name without a dot is no model.
    const int dot = name.ReverseFind('.');
    if (dot < 0)
        return false;
    const CString extension = name.Mid(dot + 1);
    return extension.CompareNoCase("mcd") == 0 || extension.CompareNoCase("mlr") == 0 ||
           extension.CompareNoCase("mga") == 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogChampRequete, CDialog)
    ON_BN_CLICKED(CDialogChampRequete::IDC_RUN, OnRun)
    ON_BN_CLICKED(CDialogChampRequete::IDC_ACTIVE, OnActive)
    ON_BN_CLICKED(CDialogChampRequete::IDC_OPEN, OnOpen)
    ON_BN_CLICKED(CDialogChampRequete::IDC_WORKSPACE, OnWorkspace)
    ON_BN_CLICKED(CDialogChampRequete::IDC_LIST, OnList)
    ON_BN_CLICKED(CDialogChampRequete::IDC_DIRECTORY, OnDirectory)
    ON_BN_CLICKED(CDialogChampRequete::IDC_SUBDIRECTORIES, OnSubDirectories)
    ON_BN_CLICKED(CDialogChampRequete::IDC_ADD, OnAdd)
    ON_BN_CLICKED(CDialogChampRequete::IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(CDialogChampRequete::IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDialogChampRequete::CDialogChampRequete(CWnd* parent) : CDialog(IDD, parent) {}

// Null when the control is absent or is not a list box, so callers test the result.
CListBox* CDialogChampRequete::Files() const { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_FILES)); }

BOOL CDialogChampRequete::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_folder.SubclassDlgItem(IDC_FOLDER, this);
    const std::pair<UINT, DWORD> boxes[] = {
        {IDC_ACTIVE, kActive}, {IDC_OPEN, kOpen}, {IDC_WORKSPACE, kWorkspace}, {IDC_LIST, kList},
        {IDC_DIRECTORY, kDirectory}};
    // Each box follows its own bit: a scope of 9 (1 + 8) checks the active model and the list.
    for (const auto& [id, flag] : boxes)
        CheckDlgButton(static_cast<int>(id), (m_dwScope & flag) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SUBDIRECTORIES, m_bSubDirectories ? BST_CHECKED : BST_UNCHECKED);
    // Checking a box from code does not run its click handler, so the dependent controls are set
    // here, once the boxes have their state.
    EnableListControls(IsChecked(IDC_LIST));
    EnableDirectoryControls(IsChecked(IDC_DIRECTORY));
    if (CListBox* files = Files())
        for (POSITION pos = m_rememberedLines.GetHeadPosition(); pos;)
            files->AddString(m_rememberedLines.GetNext(pos));
    m_folder.SetWindowText(m_strDirectory);
    return TRUE;
}

BOOL CDialogChampRequete::AnyOtherChecked(UINT except) const
{
    // The subfolder box is left out: it refines the directory and is no source by itself.
    for (UINT id : {IDC_ACTIVE, IDC_OPEN, IDC_WORKSPACE, IDC_LIST, IDC_DIRECTORY})
        if (id != except && IsChecked(id))
            return TRUE;
    return FALSE;
}

void CDialogChampRequete::EnableListControls(BOOL enable)
{
    // Disabling keeps the lines in the list box, so they are there again when the box is checked.
    for (UINT id : {IDC_ADD, IDC_REMOVE, IDC_FILES})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(enable);
}

void CDialogChampRequete::EnableDirectoryControls(BOOL enable)
{
    for (UINT id : {IDC_SUBDIRECTORIES, IDC_BROWSE, IDC_FOLDER})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(enable);
}

// The active and the open models exclude each other; every box keeps at
// least one of the five checked.
void CDialogChampRequete::OnActive()
{
    // The test sees the state after the click. Clearing the last checked box is undone by checking
    // it again.
    if (IsChecked(IDC_ACTIVE))
        CheckDlgButton(IDC_OPEN, BST_UNCHECKED);
    else if (!AnyOtherChecked(IDC_ACTIVE))
        CheckDlgButton(IDC_ACTIVE, BST_CHECKED);
}

void CDialogChampRequete::OnOpen()
{
    if (IsChecked(IDC_OPEN))
        CheckDlgButton(IDC_ACTIVE, BST_UNCHECKED);
    else if (!AnyOtherChecked(IDC_OPEN))
        CheckDlgButton(IDC_OPEN, BST_CHECKED);
}

void CDialogChampRequete::OnWorkspace()
{
    // This box excludes no other and has no dependent controls, so only the rule of one remaining
    // source applies.
    if (!IsChecked(IDC_WORKSPACE) && !AnyOtherChecked(IDC_WORKSPACE))
        CheckDlgButton(IDC_WORKSPACE, BST_CHECKED);
}

void CDialogChampRequete::OnList()
{
    // When the box is checked again because it was the last one, its controls need no change: they
    // are still enabled.
    if (IsChecked(IDC_LIST))
        EnableListControls(TRUE);
    else if (AnyOtherChecked(IDC_LIST))
        EnableListControls(FALSE);
    else
        CheckDlgButton(IDC_LIST, BST_CHECKED);
}

void CDialogChampRequete::OnDirectory()
{
    if (IsChecked(IDC_DIRECTORY))
        EnableDirectoryControls(TRUE);
    else if (AnyOtherChecked(IDC_DIRECTORY))
        EnableDirectoryControls(FALSE);
    else
        CheckDlgButton(IDC_DIRECTORY, BST_CHECKED);
}

void CDialogChampRequete::OnSubDirectories() { m_bSubDirectories = IsChecked(IDC_SUBDIRECTORIES); }

void CDialogChampRequete::OnAdd()
{
    // m_ofn keeps bare pointers to the title and the directory, so both strings must live in
    // locals until DoModal returns.
    const CString title = AfxLoadString(kIdsScopeTitle);
    const CString directory = GetDefaultDirectory();
    CFileDialog dialog(TRUE, "MCD", nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       AfxLoadString(kIdsModelFilter), this);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = directory;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CListBox* files = Files();
    if (!files)
        return;
    // An entry that begins with the path (letters' case aside) holds it already.
    for (int i = 0; i < files->GetCount(); ++i) {
        CString line;
        files->GetText(i, line);
        if (line.Left(path.GetLength()).CompareNoCase(path) == 0)
            return;
    }
    files->AddString(path);
}

void CDialogChampRequete::OnRemove()
{
    CListBox* files = Files();
    if (!files)
        return;
    // Goes from the end because a deletion shifts the lines after it: with 1 and 2 selected,
    // removing 2 first leaves 1 in place. The test for more than 0 also rejects the negative error
    // value.
    for (int i = files->GetCount() - 1; i >= 0; --i)
        if (files->GetSel(i) > 0)
            files->DeleteString(static_cast<UINT>(i));
}

void CDialogChampRequete::OnBrowse()
{
    CFolderBrowser browser;
    browser.m_strPrompt = AfxLoadString(kIdsBrowseTitle);
    browser.m_strInitialFolder = m_folder.GetWindowText();
    if (!browser.Browse(this))
        return;
    m_folder.SetWindowText(browser.m_strPath);
    // Selects the whole text, so that typing replaces it.
    m_folder.SetEditSel(0, -1);
}

void CDialogChampRequete::AddPath(CStringList& paths, const CString& path)
{
    // A document without a file has an empty path and adds nothing.
    if (path.IsEmpty())
        return;
    // The first spelling and the order of arrival stay: "/M/A.mcd" after "/m/a.mcd" changes
    // nothing.
    for (POSITION pos = paths.GetHeadPosition(); pos;)
        if (paths.GetNext(pos).CompareNoCase(path) == 0)
            return;
    paths.AddTail(path);
}

void CDialogChampRequete::CollectDirectoryModels(const CString& directory, BOOL subDirectories, CStringList& paths)
{
    // Folders still to search, so that a deep tree does not deepen the stack.
    std::vector<CString> pending{directory};
    while (!pending.empty()) {
        // A copy, since pop_back destroys the element that back() refers to.
        CString folder = pending.back();
        pending.pop_back();
        if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/' && folder[folder.GetLength() - 1] != '\\')
            folder += '/';
        CFileFind find;
        for (BOOL more = find.FindFile(folder + "*"); more;) {
            // FindNextFile must run before the entry can be read, and it tells whether another
            // follows. The last entry is thus still handled before the loop ends.
            more = find.FindNextFile();
            // The entries "." and ".." would lead back to this folder and its parent.
            if (find.IsDots())
                continue;
            const CString path = find.GetFilePath();
            // Tested before the extension, so a folder named "x.mcd" is not taken for a model.
            if (find.IsDirectory()) {
                if (subDirectories && IsRealFolder(path))
                    pending.push_back(path);
            } else if (IsModelFile(find.GetFileName())) {
                AddPath(paths, path);
            }
        }
    }
}

void CDialogChampRequete::OnRun()
{
    // Starts from nothing, so that a second run does not add to the paths of the first.
    m_paths.RemoveAll();
    m_dwScope = 0;
    m_bSubDirectories = IsChecked(IDC_SUBDIRECTORIES);
    // Read whether or not the directory box is checked, so the text is kept for the next opening.
    m_strDirectory = m_folder.GetWindowText();
    // Checked before any source is gathered. On failure the dialog stays open with the focus in
    // the folder field.
    if (IsChecked(IDC_DIRECTORY) && !EnsureDirectory(m_strDirectory, FALSE)) {
        AfxMessageBox(AfxLoadString(kIdsNotADirectory), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(&m_folder);
        return;
    }
    CCurrentModelHost* current = GetCurrentModelHost();
    CModelViewsHost* views = GetModelViewsHost();
    if (IsChecked(IDC_ACTIVE)) {
        if (CMessageDoc* model = current ? current->GetCurrentModelDocument() : nullptr)
            AddPath(m_paths, model->GetPathName());
        // The flag records the box, not the result: without a current model it is set though no
        // path was added.
        m_dwScope |= kActive;
    }
    if (IsChecked(IDC_OPEN)) {
        for (POSITION pos = views ? views->GetFirstModelViewPosition() : nullptr; pos;)
            if (CDocument* model = views->GetNextModelViewDocument(pos))
                AddPath(m_paths, model->GetPathName());
        m_dwScope |= kOpen;
    }
    if (IsChecked(IDC_WORKSPACE)) {
        const CProject& project = GetWorkspaceProject();
        for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
            if (CDocumentHeader* header = project.GetNextModelHeader(pos))
                AddPath(m_paths, header->GetPathName());
        m_dwScope |= kWorkspace;
    }
    if (IsChecked(IDC_LIST)) {
        // Replaced only when the box is checked; otherwise the lines remembered earlier stay.
        m_rememberedLines.RemoveAll();
        if (CListBox* files = Files())
            for (int i = 0; i < files->GetCount(); ++i) {
                CString line;
                files->GetText(i, line);
                // Every line is remembered as it stands, while m_paths takes only those it does
                // not hold yet.
                m_rememberedLines.AddTail(line);
                AddPath(m_paths, line);
            }
        m_dwScope |= kList;
    }
    if (IsChecked(IDC_DIRECTORY)) {
        CollectDirectoryModels(m_strDirectory, m_bSubDirectories, m_paths);
        m_dwScope |= kDirectory;
    }
    EndDialog(IDOK);
}

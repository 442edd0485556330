/*
 * Searches a directory for model files that hold a given object and returns the one the user
 * picks; a second, small dialog asks where a reference is to be kept. OnSearch reads the controls,
 * empties the previous results and walks the folders through SearchFolder. Each hit is owned by
 * m_found, while its list line carries only a plain pointer to it. The list must therefore be
 * emptied before m_found, and the chosen hit copied before either is cleared.
 */
#include "checks/views/DialogRechercheObjet.h"

#include "checks/SubscriptionTexts.h"
#include "controls/general/FolderBrowser.h"
#include "document/TypeRegistryHost.h"
#include "foundation/PathUtilities.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/DocTemplate.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr UINT kIdsNoDirectory = 33;
constexpr int kDirectoryHistory = 10;

// Describes the link itself, not the target it points to. The error code overload is used so that
// an unreadable path does not throw.
std::filesystem::file_status LinkStatus(const CString& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(ToNativePath(path), ec);
}

} // namespace

// --- CDialogRechercheObjet ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogRechercheObjet, CDialog)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_SEARCH, OnSearch)
END_MESSAGE_MAP()

CDialogRechercheObjet::CDialogRechercheObjet(WORD typeCode, const CString& objectName, WORD modelKind, CWnd* parent)
    : CDialog(IDD, parent), m_wModelKind(modelKind), m_wTypeCode(typeCode), m_strObjectName(objectName)
{
}

BOOL CDialogRechercheObjet::OnInitDialog()
{
    // An extension set by the caller wins over the one of the document template. If neither gives
    // one, OnSearch ends without looking at any file.
    if (m_strExtension.IsEmpty()) {
        const CTypeRegistryHost* app = GetTypeRegistryHost();
        if (CDocTemplate* docTemplate = app ? app->GetDocTemplate(m_wModelKind) : nullptr)
            docTemplate->GetDocString(m_strExtension, CDocTemplate::filterExt);
    }
    m_strExtension.TrimLeft('.');
    // The controls are attached before the base call because that call runs DoDataExchange, which
    // fills the directory combo.
    m_directory.SubclassDlgItem(IDC_DIRECTORY, this);
    m_directory.m_nMaxHistory = kDirectoryHistory;
    m_list.SubclassDlgItem(IDC_MODELS, this);
    return CDialog::OnInitDialog();
}

void CDialogRechercheObjet::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_CBString(dx, IDC_DIRECTORY, m_strDirectory);
    DDX_Check(dx, IDC_RECURSE, m_bRecurse);
    DDX_Check(dx, IDC_REFERENTS_ONLY, m_bReferentsOnly);
}

void CDialogRechercheObjet::OnBrowse()
{
    CFolderBrowser browser;
    browser.m_strCaption = AfxLoadString(kIdsBrowseTitle);
    browser.m_strInitialFolder = m_directory.GetWindowText();
    if (!browser.Browse(this))
        return;
    m_directory.SetWindowText(browser.m_strPath);
    m_directory.SetEditSel(0, -1);
}

void CDialogRechercheObjet::OnSearch()
{
    // Brings m_bRecurse and m_bReferentsOnly up to date, since the folder walk reads the members
    // and not the check boxes.
    UpdateData(TRUE);
    CString directory = m_directory.GetWindowText();
    directory.TrimLeft();
    directory.TrimRight();
    // Done before the checks below, so a refused search also leaves the list empty and not with
    // the hits of an earlier one.
    ClearFound();
    if (m_strExtension.IsEmpty() || m_strObjectName.IsEmpty())
        return;
    if (directory.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNoDirectory), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::error_code ec;
    const std::string native = ToNativePath(directory);
    if (std::filesystem::exists(native, ec))
        m_directory.AddToHistory(directory);
    {
        CWaitCursor wait;
        if (!std::filesystem::is_directory(native, ec))
            AfxMessageBox(AfxLoadString(kIdsNotADirectory), MB_OK | MB_ICONEXCLAMATION);
        else
            SearchFolder(directory);
    }
    m_directory.SetWindowText(directory);
    // Replaces the untrimmed text that UpdateData stored above.
    m_strDirectory = directory;
}

void CDialogRechercheObjet::SearchFolder(const CString& folder)
{
    // m_looked spans one whole search, sub-folders included, so it is cleared here and not in the
    // recursive SearchFolderOnce. A new search reads the files again.
    m_looked.clear();
    SearchFolderOnce(folder);
    m_looked.clear();
}

void CDialogRechercheObjet::SearchFolderOnce(const CString& folder)
{
    const CString pattern = folder + (!folder.IsEmpty() && IsPathSeparator(folder[folder.GetLength() - 1]) ? "*" : "/*");
    CFileFind find;
    BOOL more = find.FindFile(pattern);
    while (more) {
        // CFileFind makes an entry readable only after FindNextFile. Its result says whether
        // another entry follows, so the last one is still handled in this pass although more is
        // then FALSE.
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        const CString path = find.GetFilePath();
        if (find.IsDirectory()) {
            // A link to a folder may lead back up the tree: only real folders are entered.
            if (m_bRecurse && !std::filesystem::is_symlink(LinkStatus(path)))
                SearchFolderOnce(path);
            continue;
        }
        if (GetFileExtension(find.GetFileName()).CompareNoCase(m_strExtension) != 0)
            continue;
        // The same file may be reached under two names through links to files.
        std::error_code ec;
        std::string identity = std::filesystem::weakly_canonical(ToNativePath(path), ec).string();
        if (ec)
            identity = ToNativePath(path);
        if (std::find(m_looked.begin(), m_looked.end(), identity) != m_looked.end())
            continue;
        // Noted before the model is read, so a file without the object is not opened a second time
        // either.
        m_looked.push_back(identity);

        auto found = std::make_unique<CFoundObjectModel>();
        // Set before the call below, which receives the location together with this flag.
        found->location.bReferent = m_bReferentsOnly ? TRUE : FALSE;
        found->strPath = path;
        if (!GetWorkspaceProject().LocateObjectInModel(path, m_wTypeCode, m_strObjectName, found->location))
            continue;
        // SearchFolder does not empty the list itself, so a path may already be there from an
        // earlier call.
        if (m_list.FindStringExact(-1, path) >= 0)
            continue;
        const int line = m_list.AddString(path);
        // The pointer stays valid after the move below: only the unique_ptr moves, not the object
        // it owns.
        m_list.SetItemDataPtr(line, found.get());
        m_found.push_back(std::move(found));
    }
}

void CDialogRechercheObjet::OnOK()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(AfxLoadString(kIdsSelectModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const auto* chosen = static_cast<const CFoundObjectModel*>(m_list.GetItemDataPtr(selected));
    // A copy is needed because ClearFound destroys the hit that the list line points to.
    if (chosen)
        m_pResult = std::make_unique<CFoundObjectModel>(*chosen);
    // EndDialog is called directly here, so the control values have to be fetched explicitly.
    UpdateData(TRUE);
    ClearFound();
    EndDialog(IDOK);
}

void CDialogRechercheObjet::OnCancel()
{
    ClearFound();
    CDialog::OnCancel();
}

void CDialogRechercheObjet::ClearFound()
{
    // The lines go first because they point into m_found.
    if (m_list.GetSafeHwnd())
        m_list.ResetContent();
    m_found.clear();
}

// --- CDialogDefinitionReference ---------------------------------------------------------------

CDialogDefinitionReference::CDialogDefinitionReference(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogDefinitionReference::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_OBJECT, m_strObject);
    DDX_Text(dx, IDC_CURRENT_MODEL, m_strCurrentModel);
    DDX_Text(dx, IDC_DEFAULT_MODEL, m_strDefaultModel);
    // DDX_Radio stores the zero-based position of the checked button in the group that starts at
    // IDC_KEEP.
    DDX_Radio(dx, IDC_KEEP, m_nChoice);
    DDX_Check(dx, IDC_APPLY_TO_ALL, m_bApplyToAll);
}

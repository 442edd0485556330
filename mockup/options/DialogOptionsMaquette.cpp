/*
 * Runs the options sheet of the mock-up editor: one page for the working folder and norm refresh
 * policy, one that edits codification norms, each a file of the norms directory. The general page
 * exchanges its values with the registry. The norm page reads a file into a CNormeMaq, spreads it
 * over fields and a tree whose row order is the naming order, and gathers a new CNormeMaq from
 * them to save. m_strPath and the lock m_pLock must name the same file, because SaveNorme writes
 * to the first and refuses to write without the second.
 */
#include "mockup/options/DialogOptionsMaquette.h"

#include "controls/general/FolderBrowser.h"
#include "diagram/FrameNotifier.h"
#include "dialogs/general/SmallDialogs.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "objects/mockup/NormeMaq.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/IconIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/core/WinDefs.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Opening a norm's file is tried this many times while someone holds it.
constexpr int kOpenAttempts = 100;
// The browse button's hover colour.
constexpr COLORREF kHoverText = RGB(0, 0, 200);
// Rows of the tree whose code is not a free text.
constexpr COLORREF kCodedRow = RGB(0, 0, 255);
// The in-place edit of a "Type" cell starts this far from the row's left edge.
constexpr int kTypeCellIndent = 54;
// Child rows sit one level deeper, so their edit starts 20 further right than a top-level row's
// (74 against 54).
constexpr int kChildTypeCellIndent = 74;

CString OptionsSection() { return GetDLLText(kDllMockupSection); }

BOOL HasChar(const CString& set, char ch) { return set.Bytes().find(ch) != std::string::npos; }

// Takes off one backslash at most: "D:\work\" becomes "D:\work", and an empty path stays empty.
CString WithoutTrailingBackslash(CString path)
{
    if (!path.IsEmpty() && path[path.GetLength() - 1] == '\\')
        path = path.Left(path.GetLength() - 1);
    return path;
}

// A norm name that stays a file of the norms directory.
BOOL IsSafeNormName(const CString& name)
{
    // ".." is refused wherever it stands, so "A..B" is turned down as well as "..\B". The colon is
    // refused because it would bring in a drive.
    return name.Find('/') < 0 && name.Find('\\') < 0 && name.Find(':') < 0 && name.Find("..") < 0;
}

} // namespace

// Reads the same registry value as the general page and returns it as stored, without the range
// check LoadSettings makes; a missing value counts as kAskNorm.
int mockupoptions::GetRefreshPolicy()
{
    return GetRegInt(OptionsSection(), GetDLLText(kDllNormRefreshPolicy), kAskNorm);
}

// Only result 2, a file held by someone else, leads to the question, and the user may retry
// without limit. Any other result goes straight back to the caller: 0 means the lock is held
// through `holder`, 2 that the user gave up.
short LockFileWithRetry(CFile*& holder, const CString& path)
{
    for (;;) {
        const int result = AcquireFileLock(path, holder);
        if (result != 2)
            return static_cast<short>(result);
        if (AfxMessageBox(CString("Fichier Locké !"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return 2;
    }
}

// --- "Options générales" -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletGeneralMaquette, CPropertyPage)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

COngletGeneralMaquette::COngletGeneralMaquette() : CPropertyPage(IDD) {}

// Must run before the base OnInitDialog, whose data exchange copies these members into the
// controls. m_bPathStored and m_strLoadedPath remember where the path came from, so that
// SaveSettings can tell a proposed folder from one the user chose.
void COngletGeneralMaquette::LoadSettings()
{
    // Without a folder of the user's, the declarations folder the program uses.
    CString proposed = GetDefaultDirectory();
    if (proposed.IsEmpty())
        proposed = GetOwnDeclarationsDirectory();
    m_bPathStored = !GetRegString(OptionsSection(), GetDLLText(kDllWorkingPath), "").IsEmpty();
    m_strPath = GetRegString(OptionsSection(), GetDLLText(kDllWorkingPath), proposed);
    m_strLoadedPath = m_strPath;
    m_bUseWorkspace = GetRegInt(OptionsSection(), GetDLLText(kDllMockupUseWorkspace), 0);
    const int policy = GetRegInt(OptionsSection(), GetDLLText(kDllNormRefreshPolicy), mockupoptions::kAskNorm);
    // A stored value outside the known policies falls back to asking, so that the radio group
    // always has a button to select.
    m_nPolicy = policy == mockupoptions::kApplyNorm || policy == mockupoptions::kDoNotApplyNorm
                    ? policy
                    : mockupoptions::kAskNorm;
}

void COngletGeneralMaquette::SaveSettings()
{
    m_strPath = WithoutTrailingBackslash(m_strPath);
    // The folder proposed and left as it was stays the program's: written,
    // it would become the working folder of every file dialog.
    if (m_bPathStored || m_strPath != m_strLoadedPath)
        WriteRegString(OptionsSection(), GetDLLText(kDllWorkingPath), m_strPath);
    // Stored as exactly 0 or 1, whatever non-zero value the flag holds.
    WriteRegInt(OptionsSection(), GetDLLText(kDllMockupUseWorkspace), m_bUseWorkspace ? 1 : 0);
    WriteRegInt(OptionsSection(), GetDLLText(kDllNormRefreshPolicy), m_nPolicy);
}

// Brings the controls into the members and refuses an empty path. On refusal the focus goes back
// to the path field, and the FALSE makes OnKillActive and OnApply stop before anything is saved.
BOOL COngletGeneralMaquette::ValidatePath()
{
    if (!UpdateData(TRUE))
        return FALSE;
    m_strPath = WithoutTrailingBackslash(m_strPath);
    if (!m_strPath.IsEmpty())
        return TRUE;
    AfxMessageBox(AfxLoadString(kIdsNotADirectory), MB_OK);
    if (CWnd* combo = GetDlgItem(IDC_PATH))
        GotoDlgCtrl(combo);
    return FALSE;
}

void COngletGeneralMaquette::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATH, m_strPath);
    DDX_Check(dx, IDC_USE_WORKSPACE, m_bUseWorkspace);
    // DDX_Radio stores the zero-based position in the group that starts at IDC_APPLY_NORM, so the
    // policy constants and the order of the buttons in the dialog must agree.
    DDX_Radio(dx, IDC_APPLY_NORM, m_nPolicy);
}

BOOL COngletGeneralMaquette::OnInitDialog()
{
    LoadSettings();
    m_path.SubclassDlgItem(IDC_PATH, this);
    // The base call runs DoDataExchange towards the controls, which is why the settings are loaded
    // above it.
    CPropertyPage::OnInitDialog();
    if (m_browse.SubclassDlgItem(IDC_BROWSE, this)) {
        m_browse.SetIcon(kIconBrowse, kIconBrowse, 32, 32);
        m_browse.SetHoverTextColor(kHoverText, FALSE);
        if (m_toolTip.Create(this)) {
            m_toolTip.AddTool(&m_browse, AfxLoadString(kIdsBrowse));
            m_toolTip.Activate(TRUE);
        }
    }
    return TRUE;
}

void COngletGeneralMaquette::OnBrowse()
{
    // Picks up what was typed, so the chooser starts there; it also keeps an unsaved tick or
    // policy from being overwritten by the UpdateData(FALSE) below. If the chooser is cancelled,
    // m_strPath is unchanged and the same text is shown again.
    UpdateData(TRUE);
    CFolderBrowser browser;
    browser.m_strPrompt = GetDLLText(300); // the folder chooser's title
    browser.m_strInitialFolder = m_strPath;
    if (browser.Browse(this)) {
        CString chosen = browser.m_strPath;
        // The chooser ends a folder with its separator: one goes.
        if (!chosen.IsEmpty() && (chosen[chosen.GetLength() - 1] == '\\' || chosen[chosen.GetLength() - 1] == '/'))
            chosen = chosen.Left(chosen.GetLength() - 1);
        m_strPath = chosen;
    }
    UpdateData(FALSE);
    m_path.SetEditSel(0, -1);
}

// Called when another page is chosen as well as on OK, so the settings reach the registry on a
// mere change of tab, and a later Cancel does not take them back.
BOOL COngletGeneralMaquette::OnKillActive()
{
    if (!ValidatePath())
        return FALSE;
    SaveSettings();
    return TRUE;
}

BOOL COngletGeneralMaquette::OnApply()
{
    if (!ValidatePath())
        return FALSE;
    SaveSettings();
    // The frame is told only after the registry holds the new path, and only here: leaving the
    // page through OnKillActive saves without this notice.
    if (CFrameNotifier* frame = GetFrameNotifier())
        frame->UpdateWorkingDirectory();
    return TRUE;
}

// --- "Norme de codification" -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletNormalisation, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_NAMES, OnSelectName)
    ON_BN_CLICKED(IDC_SAVE_AS, OnSaveAs)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_DEFAULT, OnDefault)
    ON_BN_CLICKED(IDC_UPPER, OnCase)
    ON_BN_CLICKED(IDC_LOWER, OnCase)
    ON_BN_CLICKED(IDC_AS_IS, OnCase)
    ON_EN_CHANGE(IDC_FORBIDDEN, OnFieldChange)
    ON_EN_CHANGE(IDC_REPLACEMENT, OnFieldChange)
    ON_EN_CHANGE(IDC_MAX_LENGTH, OnFieldChange)
    ON_EN_CHANGE(IDC_CELL_EDIT, OnFieldChange)
    ON_EN_CHANGE(IDC_DESCRIPTION, OnFieldChange)
    ON_EN_CHANGE(IDC_DUPLICATE, OnFieldChange)
    ON_EN_KILLFOCUS(IDC_FORBIDDEN, OnFieldKillFocus)
    ON_EN_KILLFOCUS(IDC_REPLACEMENT, OnFieldKillFocus)
    ON_EN_KILLFOCUS(IDC_MAX_LENGTH, OnFieldKillFocus)
    ON_EN_KILLFOCUS(IDC_DUPLICATE, OnFieldKillFocus)
    ON_EN_KILLFOCUS(IDC_CELL_EDIT, OnCellKillFocus)
    ON_MESSAGE(WM_LBUTTONDOWN, OnTreeClick)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnTreeDoubleClick)
END_MESSAGE_MAP()

COngletNormalisation::COngletNormalisation() : CPropertyPage(IDD) {}

// Covers the ways out that do not pass through OnApply, such as Cancel, where a lock on the shown
// norm may still be held.
COngletNormalisation::~COngletNormalisation()
{
    ReleaseFileLock(m_pLock);
}

// The order matters: the tree needs its columns before rows are added, and the name list must be
// filled before LoadNorme, which looks the default norm up in that list.
BOOL COngletNormalisation::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_names.SubclassDlgItem(IDC_NAMES, this);
    m_cellEdit.SubclassDlgItem(IDC_CELL_EDIT, this);
    m_cellEdit.ShowWindow(SW_HIDE);
    if (m_treeList.SubclassControl(IDC_TREE, this)) {
        CTreeListCtrl& tree = GetTree();
        if (m_images.Create(static_cast<UINT>(25841), 16, 1, RGB(255, 255, 255)))
            tree.SetImageList(&m_images, TVSIL_NORMAL);
        tree.m_nContextMenu = kContextMenu;
        tree.m_bDblClickInColumns = TRUE;
        tree.m_bDragEnabled = TRUE;
        // Only top-level rows move, onto top-level rows: just after them.
        tree.m_acceptDrop = [](CTreeListCtrl& t, HTREEITEM dragged, HTREEITEM& target, HTREEITEM& insertAfter,
                               BOOL) -> BOOL {
            if (!dragged || !target || target == TVI_ROOT || t.GetParentItem(dragged) || t.GetParentItem(target))
                return FALSE;
            // The target is saved as the insertion point before it is overwritten with the root.
            // Dropping row A on row C therefore gives B, C, A: a sibling after C, not its child.
            insertAfter = target;
            target = TVI_ROOT;
            return TRUE;
        };
        // Sorting by a header click would reorder the rows, and with them the parts of every name
        // the norm builds.
        m_treeList.m_bSortOnHeaderClick = FALSE;
        tree.InsertColumn(kTypeColumn, AfxLoadString(kIdsNormTypeColumn), 0, 200);
        tree.InsertColumn(kCodeColumn, AfxLoadString(kIdsNormCodeColumn), 0, 150);
        m_treeList.UpdateScrollBar();
    }
    if (m_toolTip.Create(this)) {
        const CString information = AfxLoadString(kIdsInformation);
        m_toolTip.AddTool(&m_treeList, information);
        for (UINT id : {UINT{IDC_DUPLICATE}, UINT{IDC_DESCRIPTION}})
            if (CWnd* field = GetDlgItem(static_cast<int>(id)))
                m_toolTip.AddTool(field, information);
        m_toolTip.Activate(TRUE);
    }
    FillNormeList();
    LoadNorme(CNormeRegistry::GetDefaultNormeName());
    return TRUE;
}

// Lists the norm files by name without extension. With no norms directory configured the list is
// left empty, and LoadNorme then falls back to the built-in norm.
void COngletNormalisation::FillNormeList()
{
    m_names.ResetContent();
    CString directory;
    if (!GetConfiguredDirectory(kDirNorms, directory))
        return;
    CFileFind finder;
    BOOL more = finder.FindFile(directory + "*");
    while (more) {
        // FindNextFile makes the current file readable and tells whether another follows, so the
        // last file is still handled in the pass where it returns FALSE.
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        const CString name = finder.GetFileName();
        // The length test drops a file whose whole name is the extension; it would give an empty
        // entry.
        if (name.GetLength() > 4 && name.Right(4).CompareNoCase(CNormeMaq::kFileExtension) == 0)
            m_names.AddString(name.Left(name.GetLength() - 4));
    }
}

CString COngletNormalisation::SelectedName() const
{
    CString name;
    const int selection = m_names.GetCurSel();
    if (selection >= 0)
        m_names.GetLBText(selection, name);
    return name;
}

// Shows the named norm, or the built-in defaults when the name is empty, not listed or its file
// cannot be read. The return value tells which: TRUE only for a norm read from its file. Either
// way the tree, the fields and the preview are rebuilt, and edits not yet saved are lost.
BOOL COngletNormalisation::LoadNorme(const CString& name)
{
    CNormeMaq norm;
    BOOL read = FALSE;
    int found = -1;
    if (m_names.GetCount() > 0 && !name.IsEmpty())
        for (int i = 0; i < m_names.GetCount() && found < 0; ++i) {
            CString entry;
            m_names.GetLBText(i, entry);
            if (entry.CompareNoCase(name) == 0)
                found = i;
        }
    CString directory;
    if (found >= 0 && GetConfiguredDirectory(kDirNorms, directory)) {
        m_names.SetCurSel(found);
        CString entry;
        m_names.GetLBText(found, entry);
        // The path is built from the list's own spelling, since the search above ignores case and
        // `name` may differ from the file's name.
        read = ReadNorme(norm, directory + entry + CNormeMaq::kFileExtension);
    }
    if (!read) {
        ReleaseFileLock(m_pLock);
        // A read that failed midway may have left parts in the norm, so they are cleared before
        // the defaults go in.
        norm.RemoveAllParts();
        norm.SetDefaults();
        m_names.SetCurSel(-1);
    }
    FillFromNorme(norm);
    UpdatePreview();
    // Kept for AskSaveChanges, which puts this selection back when the user cancels a change of
    // norm.
    m_nLastSelection = m_names.GetCurSel();
    return read;
}

// Drops the lock on the previous norm before turning to the new file, as m_pLock holds a single
// lock. The result speaks of the reading alone: when the file is read but its lock is refused, the
// norm is still shown and TRUE returned, and SaveNorme will then decline to write.
BOOL COngletNormalisation::ReadNorme(CNormeMaq& norm, const CString& path)
{
    ReleaseFileLock(m_pLock);
    m_strPath = path;
    std::unique_ptr<CFile> file(
        OpenFileRetrying(path, CFile::modeRead | CFile::shareDenyWrite, TRUE, kOpenAttempts));
    if (!file)
        return FALSE;
    try {
        norm.ReadFrom(*file);
    } catch (const CException& error) {
        // A damaged norm is reported; the page shows the built-in one.
        file->Abort();
        error.ReportError();
        return FALSE;
    }
    // Abort closes the file without throwing. The reading handle is gone before the lock is asked
    // for, so the page does not compete with itself for the file.
    file->Abort();
    if (LockFileWithRetry(m_pLock, path) != 0)
        ReleaseFileLock(m_pLock);
    return TRUE;
}

// Writes to m_strPath, and only if the page holds the lock. The lock is given up here whatever the
// outcome and is not taken again, so a caller that goes on showing the norm has to call LoadNorme.
BOOL COngletNormalisation::SaveNorme(CNormeMaq& norm)
{
    if (!m_pLock)
        return FALSE;
    // The page's own hold must end before the file is opened for exclusive writing.
    ReleaseFileLock(m_pLock);
    // Written beside the file and put in its place: a failed write leaves
    // the norm as it was, with the file's mode and owner. Norms are shared:
    // the name is replaced, a link there is refused.
    CAtomicFile file;
    CFileException error;
    if (!file.OpenSettings(m_strPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        error.ReportError();
        return FALSE;
    }
    try {
        norm.WriteTo(file);
        file.Commit();
    } catch (const CException& failure) {
        file.Abort();
        failure.ReportError();
        return FALSE;
    }
    // Reached only once the commit has succeeded; after a failure the page still counts as
    // modified.
    m_bModified = FALSE;
    return TRUE;
}

// Adds one row of a part or of a child. Returns null when the tree refuses the item, and
// FillFromNorme then skips that part together with its children.
HTREEITEM COngletNormalisation::InsertRow(const CString& label, const CString& prefix, LONG code, BOOL ticked,
                                          HTREEITEM parent, HTREEITEM after)
{
    CTreeListCtrl& tree = GetTree();
    const int image = parent ? 2 : 0;
    HTREEITEM item = tree.InsertItemWithImage(label, image, image, parent, after);
    if (!item)
        return nullptr;
    tree.SetItemText(item, kCodeColumn, prefix);
    SetRowCode(item, code);
    tree.SetCheck(item, ticked);
    if (code != CItemNormeMaq::kFreeText)
        tree.SetItemColor(item, kCodedRow, FALSE);
    return item;
}

// The code itself is kept in the item's pointer slot, so there is nothing to allocate or free.
// Going through intptr_t lets GetRowCode recover the same LONG, negative values included, where
// pointers are wider than a LONG.
void COngletNormalisation::SetRowCode(HTREEITEM item, LONG code)
{
    GetTree().SetItemObject(item, reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
}

LONG COngletNormalisation::GetRowCode(HTREEITEM item)
{
    return static_cast<LONG>(reinterpret_cast<std::intptr_t>(GetTree().GetItemObject(item)));
}

// Expects the name list to be set to this norm already, as the default box is worked out from the
// selection. It finishes by clearing m_bModified.
void COngletNormalisation::FillFromNorme(const CNormeMaq& norm)
{
    // Setting the fields fires their change notifications; while this flag is up MarkModified
    // ignores them.
    m_bFilling = TRUE;
    CTreeListCtrl& tree = GetTree();
    for (UINT id : {UINT{IDC_FORBIDDEN}, UINT{IDC_REPLACEMENT}, UINT{IDC_DESCRIPTION}, UINT{IDC_DUPLICATE},
                    UINT{IDC_MAX_LENGTH}})
        SetDlgItemText(static_cast<int>(id), CString());
    CheckRadioButton(IDC_UPPER, IDC_AS_IS, IDC_AS_IS);
    tree.DeleteAllItems();

    SetDlgItemText(IDC_FORBIDDEN, norm.GetForbiddenChars());
    SetDlgItemText(IDC_REPLACEMENT, norm.GetReplacement());
    SetDlgItemText(IDC_DESCRIPTION, norm.GetDescription());
    SetDlgItemText(IDC_DUPLICATE, norm.GetDuplicateStart());
    // No limit is shown as an empty field rather than 0, and FillNorme turns the empty field back
    // into 0.
    if (norm.m_nMaxLength > 0) {
        CString length;
        length.Format("%ld", static_cast<long>(norm.m_nMaxLength));
        SetDlgItemText(IDC_MAX_LENGTH, length);
    }
    if (norm.m_nCase == CNormeMaq::kCaseUpper)
        CheckRadioButton(IDC_UPPER, IDC_AS_IS, IDC_UPPER);
    else if (norm.m_nCase == CNormeMaq::kCaseLower)
        CheckRadioButton(IDC_UPPER, IDC_AS_IS, IDC_LOWER);

    // Each part read goes first: the tree shows the naming order.
    const CObList& parts = norm.GetParts();
    // Inserting at the top reverses the list: parts A, B, C appear as C, B, A. FillNorme walks the
    // tree downwards and adds each part at the head, which restores A, B, C, so both must keep
    // this direction or each save would flip the order. Children follow the same scheme.
    for (POSITION pos = parts.GetHeadPosition(); pos;) {
        const auto* part = static_cast<const CItemNormeMaq*>(parts.GetNext(pos));
        HTREEITEM row = InsertRow(part->m_strLabel, part->m_strPrefix, part->m_nCode, part->m_bActive != 0, TVI_ROOT,
                                  TVI_FIRST);
        if (!row)
            continue;
        if (part->HasChildren())
            tree.SetItemBold(row, TRUE, FALSE);
        const CObList& children = part->GetChildren();
        for (POSITION child = children.GetHeadPosition(); child;) {
            const auto* item = static_cast<const CItemNormeMaq*>(children.GetNext(child));
            // A child shows its group's tick: its own is not kept.
            InsertRow(item->m_strLabel, item->m_strPrefix, item->m_nCode, part->m_bActive != 0, row, TVI_FIRST);
        }
    }
    const CString selected = SelectedName();
    const BOOL isDefault = !selected.IsEmpty() && selected == CNormeRegistry::GetDefaultNormeName();
    CheckDlgButton(IDC_DEFAULT, isDefault ? BST_CHECKED : BST_UNCHECKED);
    m_bFilling = FALSE;
    m_bModified = FALSE;
}

// The reverse of FillFromNorme: rebuilds the norm from the controls alone, so whatever is not
// shown in them is not carried over. The parts created here are handed to the norm, and the
// children to their part.
void COngletNormalisation::FillNorme(CNormeMaq& norm)
{
    norm.RemoveAllParts();
    norm.SetDescription(GetDlgItemText(IDC_DESCRIPTION));
    norm.SetForbiddenChars(GetDlgItemText(IDC_FORBIDDEN));
    norm.SetReplacement(GetDlgItemText(IDC_REPLACEMENT));
    norm.SetDuplicateStart(GetDlgItemText(IDC_DUPLICATE));
    const CString length = GetDlgItemText(IDC_MAX_LENGTH);
    norm.m_nMaxLength = length.IsEmpty() ? 0 : static_cast<LONG>(std::strtol(length, nullptr, 10));
    if (IsDlgButtonChecked(IDC_UPPER) == BST_CHECKED)
        norm.m_nCase = CNormeMaq::kCaseUpper;
    else if (IsDlgButtonChecked(IDC_LOWER) == BST_CHECKED)
        norm.m_nCase = CNormeMaq::kCaseLower;
    else
        norm.m_nCase = CNormeMaq::kCaseAsIs;

    CTreeListCtrl& tree = GetTree();
    for (HTREEITEM row = tree.GetRootItem(); row; row = tree.GetNextSiblingItem(row)) {
        // For a free text row the label is the user's own; for other rows the code tells what the
        // part stands for, so label, prefix, tick and code are all taken back.
        auto* part = new CItemNormeMaq(tree.GetCheck(row) ? 1 : 0, tree.GetItemText(row, kTypeColumn),
                                       tree.GetItemText(row, kCodeColumn), GetRowCode(row));
        for (HTREEITEM child = tree.GetChildItem(row); child; child = tree.GetNextSiblingItem(child))
            part->AddChildHead(new CItemNormeMaq(tree.GetCheck(child) ? 1 : 0, tree.GetItemText(child, kTypeColumn),
                                                 tree.GetItemText(child, kCodeColumn), GetRowCode(child)));
        norm.AddPartHead(part);
    }
}

// Brings the fields into a valid state, forbidden characters first, because the replacement is
// checked against that list. Then the preview is redone.
void COngletNormalisation::ValidateFields()
{
    // The message boxes below take the focus from the field being left, which can bring
    // OnFieldKillFocus back here while the first pass is still running.
    if (m_bValidating)
        return;
    m_bValidating = TRUE;
    UpdateData(TRUE);

    // "\", "/", ":" and "." are always forbidden; then the list stops before
    // its first "_" or digit, which names need.
    CString forbidden = GetDlgItemText(IDC_FORBIDDEN);
    BOOL appended = FALSE;
    for (char ch : {'\\', '/', ':', '.'})
        if (!HasChar(forbidden, ch)) {
            forbidden += ch;
            appended = TRUE;
        }
    if (appended) {
        CString warning;
        warning.Format(GetDLLText(10020), static_cast<LPCTSTR>(forbidden));
        AfxMessageBox(warning, MB_OK | MB_ICONEXCLAMATION);
    }
    const int cut = forbidden.FindOneOf("_0123456789");
    if (cut >= 0)
        forbidden = forbidden.Left(cut);
    SetDlgItemText(IDC_FORBIDDEN, forbidden);

    // The replacement holds no forbidden character and is never empty.
    CString replacement = GetDlgItemText(IDC_REPLACEMENT);
    // Cut at the first forbidden character: with "." forbidden, "-.x" becomes "-", and ".x"
    // becomes empty and then "_". That fallback is never forbidden itself, since the list was cut
    // before its first "_".
    for (int i = 0; i < replacement.GetLength(); ++i)
        if (HasChar(forbidden, replacement[i])) {
            replacement = replacement.Left(i);
            AfxMessageBox(GetDLLText(40035), MB_OK);
            break;
        }
    if (replacement.IsEmpty())
        replacement = "_";
    SetDlgItemText(IDC_REPLACEMENT, replacement);

    const CString length = GetDlgItemText(IDC_MAX_LENGTH);
    // Text without a leading number reads as 0, so "abc", "0" and "-5" all clear the field, which
    // means no limit.
    if (!length.IsEmpty() && std::strtol(length, nullptr, 10) <= 0)
        SetDlgItemText(IDC_MAX_LENGTH, CString());

    UpdatePreview();
    m_bValidating = FALSE;
}

// Builds the sample from the ticked top-level rows, in tree order. The steps must keep their
// order: trim, case, replacement, cut, duplicate mark. With upper case, "." replaced by "_", a
// maximum of 4 and the mark "1", "ab.cd" becomes "AB.CD", "AB_CD", "AB_C" and finally "AB_C1".
void COngletNormalisation::UpdatePreview()
{
    CTreeListCtrl& tree = GetTree();
    CString name;
    for (HTREEITEM row = tree.GetRootItem(); row; row = tree.GetNextSiblingItem(row)) {
        if (!tree.GetCheck(row))
            continue;
        CString code = tree.GetItemText(row, kCodeColumn);
        // A group has no code of its own, so its first child stands in for whichever one a real
        // control would use.
        if (code.IsEmpty())
            if (HTREEITEM child = tree.GetChildItem(row))
                code = tree.GetItemText(child, kCodeColumn);
        name += code;
    }
    TrimString(name);
    if (IsDlgButtonChecked(IDC_UPPER) == BST_CHECKED)
        name.MakeUpper();
    else if (IsDlgButtonChecked(IDC_LOWER) == BST_CHECKED)
        name.MakeLower();
    const CString forbidden = GetDlgItemText(IDC_FORBIDDEN);
    const CString replacement = GetDlgItemText(IDC_REPLACEMENT);
    // One pass, as the norm names: a replacement is never searched again.
    CString cleaned;
    for (int i = 0; i < name.GetLength(); ++i) {
        if (!HasChar(forbidden, name[i])) {
            cleaned += name[i];
            continue;
        }
        // With nothing to put in its place, the first forbidden character ends the name: "AB.CD"
        // gives "AB".
        if (replacement.IsEmpty())
            break;
        cleaned += replacement;
    }
    name = cleaned;
    // An empty field reads as 0, which leaves the length alone.
    const long length = std::strtol(GetDlgItemText(IDC_MAX_LENGTH), nullptr, 10);
    if (length > 0 && name.GetLength() > length)
        name = name.Left(static_cast<int>(length));
    // Added after the cut, so the sample can be longer than the maximum by the length of the mark.
    name += GetDlgItemText(IDC_DUPLICATE);
    SetDlgItemText(IDC_EXAMPLE, name);
}

// Runs after the list has already moved to the new name. Saving still reaches the norm being left,
// because SaveNorme uses m_strPath, which changes only when the next norm is read. Cancel puts the
// former selection back and returns FALSE; No drops the edits by loading the chosen norm over
// them.
BOOL COngletNormalisation::AskSaveChanges()
{
    ValidateFields();
    if (m_bModified) {
        const int answer =
            AfxMessageBox(AfxLoadString(kIdsNormSaveChanges), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDCANCEL) {
            // SetCurSel sends no selection notice, so this does not ask the question a second
            // time.
            m_names.SetCurSel(m_nLastSelection);
            return FALSE;
        }
        if (answer == IDYES) {
            CNormeMaq norm;
            FillNorme(norm);
            SaveNorme(norm);
        }
    }
    LoadNorme(SelectedName());
    return TRUE;
}

void COngletNormalisation::OnSelectName()
{
    AskSaveChanges();
}

// Takes the norm from the controls before m_strPath moves to the new file, then reloads it from
// disk under its new name. The list is refilled first, since LoadNorme finds only listed names.
void COngletNormalisation::OnSaveAs()
{
    CDialogSaisieNom ask(nullptr, kIdsSaveAs, 20330, this); // "Enregistrer la norme de codification sous :"
    if (ask.DoModal() != IDOK || ask.m_strName.IsEmpty())
        return;
    const CString name = ask.m_strName;
    // A name with a separator or ".." would be a file out of the norms directory.
    if (!IsSafeNormName(name)) {
        AfxMessageBox(AfxLoadString(kIdsNormNameRefused), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ValidateFields();
    CNormeMaq norm;
    FillNorme(norm);
    CString path;
    if (!CNormeRegistry::GetNormePath(name, path))
        return;
    ReleaseFileLock(m_pLock);
    m_strPath = path;
    // The file is made (an existing one is overwritten) and held, then written.
    if (AcquireFileLock(path, m_pLock) != 0)
        ReleaseFileLock(m_pLock);
    SaveNorme(norm);
    ReleaseFileLock(m_pLock);
    FillNormeList();
    LoadNorme(name);
    CheckDlgButton(IDC_DEFAULT, BST_UNCHECKED);
    m_bModified = FALSE;
}

void COngletNormalisation::OnDelete()
{
    const CString name = SelectedName();
    if (name.IsEmpty())
        return;
    if (AfxMessageBox(AfxLoadString(kIdsNormDelete), MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return;
    // The page's own lock goes first, so that it is not what keeps the file from being removed.
    ReleaseFileLock(m_pLock);
    CString path;
    if (CNormeRegistry::GetNormePath(name, path)) {
        try {
            CFile::Remove(path);
        } catch (const CFileException&) {
            // A file that cannot be removed stays listed; nothing more happens.
        }
    }
    FillNormeList();
    // If the deleted norm was the default one, its name is no longer listed and the built-in norm
    // is shown.
    LoadNorme(CNormeRegistry::GetDefaultNormeName());
}

void COngletNormalisation::OnDefault()
{
    const CString name = SelectedName();
    if (name.IsEmpty()) {
        CheckDlgButton(IDC_DEFAULT, BST_UNCHECKED);
    } else {
        // Written at once: it holds even if the sheet is cancelled.
        CNormeRegistry::SetDefaultNormeName(IsDlgButtonChecked(IDC_DEFAULT) == BST_CHECKED ? name : CString());
    }
    m_bModified = TRUE;
}

// Shared by the three case buttons; ValidateFields ends with the preview, which reads them afresh.
void COngletNormalisation::OnCase()
{
    ValidateFields();
    m_bModified = TRUE;
}

void COngletNormalisation::MarkModified()
{
    if (!m_bFilling)
        m_bModified = TRUE;
}

void COngletNormalisation::OnFieldChange()
{
    MarkModified();
}

void COngletNormalisation::OnFieldKillFocus()
{
    ValidateFields();
}

// The page also gets this message for clicks on its own surface, where wParam holds key flags; the
// tree's control number tells the two apart. A click in the tree may have changed a tick, so it
// counts as an edit and the preview is redone.
LRESULT COngletNormalisation::OnTreeClick(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (wParam != CTreeListCtrl::kTreeId)
        return Default();
    MarkModified();
    UpdatePreview();
    return 0;
}

LRESULT COngletNormalisation::OnTreeDoubleClick(WPARAM wParam, LPARAM lParam)
{
    if (wParam != CTreeListCtrl::kTreeId)
        return Default();
    EditCellAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    return 0;
}

// Picks the column from x alone; the row is the selected one. With the initial widths of 200 and
// 150, x = 120 edits the type, x = 260 the code, and x = 360 nothing.
void COngletNormalisation::EditCellAt(CPoint point)
{
    CTreeListCtrl& tree = GetTree();
    HTREEITEM item = tree.GetSelectedItem();
    if (!item)
        return;
    const int typeEnd = tree.GetColumnWidth(kTypeColumn);
    if (point.x < typeEnd)
        EditCell(item, kTypeColumn);
    else if (point.x < typeEnd + tree.GetColumnWidth(kCodeColumn))
        EditCell(item, kCodeColumn);
}

// Lays the page's single edit field over a cell. The code of any row can be edited, the label only
// on free text rows. m_hEditItem and m_editColumn record where EndCellEdit has to write the text.
void COngletNormalisation::EditCell(HTREEITEM item, Column column)
{
    CTreeListCtrl& tree = GetTree();
    if (!item || !m_cellEdit.GetSafeHwnd())
        return;
    // Parts that stand for something keep their label.
    if (column == kTypeColumn && GetRowCode(item) != CItemNormeMaq::kFreeText)
        return;
    CRect row;
    if (!tree.GetItemRect(item, &row, FALSE))
        return;
    const int typeEnd = tree.GetColumnWidth(kTypeColumn);
    CRect cell = row;
    if (column == kTypeColumn) {
        cell.left = row.left + (tree.GetParentItem(item) ? kChildTypeCellIndent : kTypeCellIndent);
        cell.right = typeEnd;
    } else {
        cell.left = typeEnd;
        cell.right = typeEnd + tree.GetColumnWidth(kCodeColumn);
    }
    // The rectangle is in the tree's coordinates while the edit field belongs to the page, hence
    // the way through screen coordinates.
    tree.ClientToScreen(&cell);
    ScreenToClient(&cell);
    m_hEditItem = item;
    m_editColumn = column;
    m_bFilling = TRUE; // showing the cell's text is no change
    m_cellEdit.SetWindowText(tree.GetItemText(item, column));
    m_bFilling = FALSE;
    m_cellEdit.MoveWindow(cell.left, cell.top, cell.Width(), cell.Height());
    m_cellEdit.ShowWindow(SW_SHOW);
    m_cellEdit.SetFocus();
}

// Writes the edit field back into its cell when the focus leaves it. Without a pending cell it
// does nothing, so it may be called again at no cost.
void COngletNormalisation::EndCellEdit()
{
    if (!m_hEditItem)
        return;
    const CString text = m_cellEdit.GetWindowText();
    if (text.IsEmpty())
        return;
    GetTree().SetItemText(m_hEditItem, m_editColumn, text);
    // Cleared before the field is hidden, so that a loss of focus caused by the hiding finds no
    // cell to write to.
    m_hEditItem = nullptr;
    m_cellEdit.ShowWindow(SW_HIDE);
    UpdatePreview();
}

void COngletNormalisation::OnCellKillFocus()
{
    EndCellEdit();
}

void COngletNormalisation::OnCollapse()
{
    CTreeListCtrl& tree = GetTree();
    for (HTREEITEM row = tree.GetRootItem(); row; row = tree.GetNextSiblingItem(row))
        if (tree.GetChildItem(row))
            tree.Expand(row, TVE_COLLAPSE);
    UpdatePreview();
}

// The new row goes to the top and starts ticked with the code "_", so its code comes first in
// every name until the row is moved.
void COngletNormalisation::OnAddRow()
{
    OnCollapse();
    InsertRow(CString("Champ Libre"), CString("_"), CItemNormeMaq::kFreeText, TRUE, TVI_ROOT, TVI_FIRST);
    MarkModified();
    UpdatePreview();
}

void COngletNormalisation::OnInsertRow()
{
    CTreeListCtrl& tree = GetTree();
    HTREEITEM selected = tree.GetSelectedItem();
    if (!selected)
        return;
    // Free texts live at the top level, so a selected child stands for its group and the new row
    // lands just above that group.
    if (HTREEITEM group = tree.GetParentItem(selected))
        selected = group;
    // The tree can only insert after a row, so "above" means after the previous sibling, or first
    // when there is none.
    HTREEITEM previous = tree.GetPrevSiblingItem(selected);
    InsertRow(CString("Champ Libre"), CString("_"), CItemNormeMaq::kFreeText, TRUE, TVI_ROOT,
              previous ? previous : TVI_FIRST);
    MarkModified();
    UpdatePreview();
}

void COngletNormalisation::OnRemoveRow()
{
    CTreeListCtrl& tree = GetTree();
    HTREEITEM selected = tree.GetSelectedItem();
    // Free texts only: kinds and types stay in their groups.
    if (!selected || GetRowCode(selected) != CItemNormeMaq::kFreeText)
        return;
    // An edit open on the row is dropped before the row goes; otherwise EndCellEdit would later
    // write through a handle to a deleted item.
    if (m_hEditItem == selected) {
        m_hEditItem = nullptr;
        m_cellEdit.ShowWindow(SW_HIDE);
    }
    tree.DeleteItem(selected);
    MarkModified();
    UpdatePreview();
}

// The row commands are answered here; everything else, including the notifications in the message
// map, must go on to the base class.
BOOL COngletNormalisation::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDM_ADD: OnAddRow(); return TRUE;
    case IDM_INSERT: OnInsertRow(); return TRUE;
    case IDM_REMOVE: OnRemoveRow(); return TRUE;
    case IDM_COLLAPSE: OnCollapse(); return TRUE;
    default: return CPropertyPage::OnCommand(wParam, lParam);
    }
}

// Reached through OK, as the sheet has no Apply button. Answering No closes the page without
// writing the edits, and the lock is released in both cases.
BOOL COngletNormalisation::OnApply()
{
    ValidateFields();
    if (m_bModified &&
        AfxMessageBox(AfxLoadString(kIdsNormSaveChanges), MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        CNormeMaq norm;
        FillNorme(norm);
        SaveNorme(norm);
    }
    ReleaseFileLock(m_pLock);
    return TRUE;
}

// --- The sheet -------------------------------------------------------------------------------------

CDialogOptionsMaquette::CDialogOptionsMaquette(CWnd* parent) : CPropertySheet(static_cast<UINT>(0), parent)
{
    // The flag is read when the sheet is created, so it has to be set before DoModal. The pages
    // are members and live as long as the sheet.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_general);
    AddPage(&m_norms);
}

BOOL CDialogOptionsMaquette::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    // Centred after the base call, when the sheet has its final size around its pages.
    CenterWindow(GetOwner());
    return result;
}

BOOL RunMockupOptions(CWnd* parent)
{
    CDialogOptionsMaquette sheet(parent);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    // The registry of norms rereads them only after OK; a cancelled sheet returns before this.
    if (CNormeRegistry* norms = GetNormeRegistry())
        norms->RefreshNormes();
    return TRUE;
}

/*
 * Runs the five modal dialogs that gather the export's options, mock-ups, project settings and
 * objects. The option and project dialogs load their members from stored settings before the base
 * OnInitDialog copies them to the controls. OnOK reads the controls back, stays open with the
 * focus on the first bad field, and stores the settings only once its checks have passed. Results
 * stay in public members for the caller to read after DoModal returns IDOK. Some settings are
 * shared, so a value accepted in one dialog becomes the default of another; the object selection
 * stores nothing.
 */
#include "mockup/export/ExportDialogs.h"

#include "controls/general/EditableListCtrl.h"
#include "controls/general/FolderBrowser.h"
#include "controls/general/HoverButton.h"
#include "controls/general/TreeListWnd.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/ProjectMembership.h"
#include "document/TypeRegistryHost.h"
#include "foundation/DataItem.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/mockup/MaquetteHeader.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KxMockup.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/vrdll/StringIds.h"
#include "platform/core/IconIds.h"
#include "forms/script/IdentifierRules.h"
#include "workspace/views/ExplorerView.h"

namespace {

constexpr int kConfiguredTemplates = 11;

// Section and key names are themselves DLL strings looked up by id, so two dialogs that use the
// same id share one stored value. The Visual Basic and Java dialogs share the generate flag, the
// project name and the startup object this way.
CString Section() { return GetDLLText(kDllExportSection); }
CString Key(UINT id) { return GetDLLText(id); }
int ReadProfileInt(UINT id, int fallback) { return GetRegInt(Section(), Key(id), fallback); }
CString ReadProfileText(UINT id) { return GetRegString(Section(), Key(id), ""); }
void WriteProfileInt(UINT id, int value) { WriteRegInt(Section(), Key(id), value); }
void WriteProfileText(UINT id, const CString& value) { WriteRegString(Section(), Key(id), value); }

void ShowDLLMessage(UINT id) { AfxMessageBox(GetDLLText(id), MB_OK | MB_ICONEXCLAMATION); }

// Null when the control is missing or is not a combo box; callers test for it.
CComboBox* Combo(CWnd* dialog, UINT id) { return DYNAMIC_DOWNCAST(CComboBox, dialog->GetDlgItem(id)); }

void Enable(CWnd* dialog, std::initializer_list<UINT> ids, BOOL on)
{
    for (const UINT id : ids)
        if (CWnd* control = dialog->GetDlgItem(id))
            control->EnableWindow(on);
}

// Asks the control and not the exchanged member, so a click handler sees the new state although no
// UpdateData has run. A missing control counts as unchecked.
BOOL IsChecked(CWnd* dialog, UINT id)
{
    CWnd* control = dialog->GetDlgItem(id);
    return control && control->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void FocusOn(CDialog* dialog, UINT id)
{
    if (CWnd* control = dialog->GetDlgItem(id))
        dialog->GotoDlgCtrl(control);
}

// The text of an edit turned into a script identifier, written back.
void MakeIdentifierOf(CWnd* dialog, UINT id)
{
    CWnd* edit = dialog->GetDlgItem(id);
    if (!edit)
        return;
    CString text;
    edit->GetWindowText(text);
    CString folded;
    MakeScriptIdentifier(&folded, text);
    edit->SetWindowText(text);
}

// The first entry that begins with `prefix` (without regard to case), else the first entry.
void SelectPrefixOrFirst(CComboBox* combo, const CString& prefix)
{
    if (!combo || combo->GetCount() == 0)
        return;
    // The match is by prefix, so a stored "Form1" also selects "Form10" if that entry is found
    // first.
    if (prefix.IsEmpty() || combo->SelectString(-1, prefix) < 0)
        combo->SetCurSel(0);
}

// Every mock-up code the current KX project lists, with `first` before them.
void FillStartupObjects(CComboBox* combo, const CString& first)
{
    if (!combo)
        return;
    combo->ResetContent();
    // The codes are ANSI strings in an array that ends with a null pointer; a null array just
    // leaves the list with `first`.
    if (const char* const* codes = VRKXGetListeCodeMaq())
        for (; *codes; ++codes)
            combo->AddString(CString::FromAnsi(*codes));
    // Added last and by InsertString, which does not sort, so it stands at index 0 whatever the
    // codes are. The applet and Windows handlers below rely on that position.
    combo->InsertString(0, first);
}

// An extension already present is kept: with "vbp", "Sales" becomes "Sales.vbp" but "Sales.txt"
// stays.
CString EnsureExtension(const CString& name, const CString& extension)
{
    return GetFileExtension(name).IsEmpty() ? name + "." + extension : name;
}

// Extensions have consecutive string ids in target order, as do the target names and export
// directories, so a new target needs its string at the same offset in each series.
CString TargetExtension(int target) { return GetDLLText(kDllFirstExportExtension + target); }

} // namespace

// Both slashes and the colon are in the set, so a name that carries a folder or drive is refused:
// "out/Menu" fails, "Menu" passes. An empty name passes too, which is why callers test for
// emptiness themselves.
BOOL HasForbiddenFileCharacter(const CString& name) { return name.FindOneOf("\\/:*?\"<>|") >= 0; }

// --- 25812 ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogExportMaquette, CDialog)
    ON_CBN_SELCHANGE(CDialogExportMaquette::IDC_TARGET, OnTargetChanged)
    ON_EN_KILLFOCUS(CDialogExportMaquette::IDC_DATA_SOURCE, OnDataSourceKillFocus)
END_MESSAGE_MAP()

CDialogExportMaquette::CDialogExportMaquette(CWnd* parent) : CDialog(IDD, parent)
{
    GetConfiguredDirectory(kConfiguredTemplates, m_strExportDir);
}

void CDialogExportMaquette::DoDataExchange(CDataExchange* dx)
{
    // The target is not exchanged here: it lives in the item data of the combo box and is read by
    // OnTargetChanged.
    DDX_Text(dx, IDC_DATA_SOURCE, m_strDataSource);
    DDX_Check(dx, IDC_EVENTS, m_bExportEvents);
    DDX_Check(dx, IDC_RULES, m_bExportRules);
}

BOOL CDialogExportMaquette::OnInitDialog()
{
    // Loaded before the base call, which moves the members into the controls through
    // DoDataExchange; loaded later, they would not show.
    m_nTarget = ReadProfileInt(kDllExportTarget, 0);
    m_strDataSource = ReadProfileText(kDllDataSource);
    m_bExportEvents = ReadProfileInt(kDllExportEvents, 1);
    m_bExportRules = ReadProfileInt(kDllExportRules, 1);
    CDialog::OnInitDialog();
    if (CComboBox* combo = Combo(this, IDC_TARGET)) {
        for (int target = 0; target < 4; ++target) {
            // The target number travels as item data, because the position in a sorted list says
            // nothing about the target.
            const int index = combo->AddString(GetDLLText(kDllFirstExportTarget + target));
            if (index >= 0)
                combo->SetItemData(index, static_cast<DWORD_PTR>(target));
        }
        // The list is sorted: the stored target is found by its name.
        combo->SelectString(-1, GetDLLText(kDllFirstExportTarget + m_nTarget));
    }
    return TRUE;
}

void CDialogExportMaquette::OnTargetChanged()
{
    CComboBox* combo = Combo(this, IDC_TARGET);
    // With nothing selected the previous target stands, so the stored one survives if the combo
    // box is missing or empty.
    if (combo && combo->GetCurSel() >= 0)
        m_nTarget = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
}

void CDialogExportMaquette::OnDataSourceKillFocus() { MakeIdentifierOf(this, IDC_DATA_SOURCE); }

void CDialogExportMaquette::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Takes the selection once more, so what is stored is what the list shows even if no change
    // was notified.
    OnTargetChanged();
    WriteProfileInt(kDllExportTarget, m_nTarget);
    WriteProfileText(kDllDataSource, m_strDataSource);
    WriteProfileInt(kDllExportEvents, m_bExportEvents ? 1 : 0);
    WriteProfileInt(kDllExportRules, m_bExportRules ? 1 : 0);
    // The directory gets its target part only here, just before closing, so changing the target
    // several times adds nothing extra. The stored settings do not include this directory.
    m_strExportDir += GetDLLText(kDllFirstExportDirectory + m_nTarget);
    EndDialog(IDOK);
}

// --- 25837 ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogSelectionMaquettes, CDialog)
    ON_BN_CLICKED(CDialogSelectionMaquettes::IDC_BROWSE, OnBrowse)
    ON_NOTIFY(LVN_ENDLABELEDIT, CDialogSelectionMaquettes::IDC_LIST, OnEndLabelEdit)
    ON_NOTIFY(LVN_ITEMCHANGED, CDialogSelectionMaquettes::IDC_LIST, OnItemChanged)
END_MESSAGE_MAP()

CDialogSelectionMaquettes::CDialogSelectionMaquettes(int target, CWnd* parent) : CDialog(IDD, parent), m_nTarget(target)
{
}

CDialogSelectionMaquettes::~CDialogSelectionMaquettes() = default;

// Target 0 keeps the base name of the mock-up's file; other targets prefer the explorer's name.
// For a file "Menu" listed as "Main menu", target 0 proposes "Menu" and target 1 "Main menu", each
// with its target's extension. An empty entry name falls back to the file.
CString CDialogSelectionMaquettes::ProposedFileName(int target, const CString& path, const CString& entryName)
{
    CString name = GetFileBaseName(path);
    if (target != 0 && !entryName.IsEmpty())
        name = entryName;
    return name + "." + TargetExtension(target);
}

void CDialogSelectionMaquettes::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_DIRECTORY, m_strExportDir); }

BOOL CDialogSelectionMaquettes::OnInitDialog()
{
    m_strExportDir = ReadProfileText(kDllExportDirectory);
    CDialog::OnInitDialog();
    // The button, tool tip and list objects are members because they must live as long as the
    // controls they are attached to.
    m_browse = std::make_unique<CHoverButton>();
    // Only the look depends on this: if the attachment fails, the plain button still sends its
    // click to OnBrowse.
    if (m_browse->SubclassDlgItem(IDC_BROWSE, this)) {
        m_browse->SetIcon(kIconBrowse, kIconBrowse, 32, 32);
        m_browse->SetHoverTextColor(RGB(0, 0, 0xC8), FALSE);
        m_toolTip = std::make_unique<CToolTipCtrl>();
        if (m_toolTip->Create(this)) {
            m_toolTip->AddTool(m_browse.get(), AfxLoadString(kIdsBrowse));
            m_toolTip->Activate(TRUE);
        }
    }
    m_list = std::make_unique<CEditableListCtrl>();
    if (m_list->SubclassDlgItem(IDC_LIST, this)) {
        m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        m_list->InsertColumn(0, GetDLLText(kDllColumnMockup), LVCFMT_LEFT, 200);
        m_list->InsertColumn(1, GetDLLText(kDllColumnGeneratedFile), LVCFMT_LEFT, 170);
        // The mock-up column is the identity of a row and cannot be edited; only the generated
        // file name can.
        m_list->AddReadOnlyColumn(0);
        m_list->m_bNotifyParent = TRUE;
        for (POSITION pos = m_mockups.GetStartPosition(); pos;) {
            CString path;
            CObject* object = nullptr;
            m_mockups.GetNextAssoc(pos, path, object);
            if (!path.IsEmpty())
                AddRow(path);
        }
    }
    // Sets the count once by hand, so the field is filled even when no row was added and no item
    // notification arrived.
    UpdateCount();
    return TRUE;
}

// Works without an explorer or a matching entry: the row then shows the path itself. OnOK depends
// on this, as it takes the path back from the first column of such a row.
void CDialogSelectionMaquettes::AddRow(const CString& path)
{
    CExplorerView* explorer = CExplorerView::GetInstance();
    CMaquetteHeader* entry = explorer ? explorer->FindEntryByPath(path) : nullptr;
    const CString name = entry && !entry->m_strName.IsEmpty() ? entry->m_strName : path;
    // The record is added only once the row exists, so a failed insertion leaves no orphan and the
    // last record is the one for this row.
    const int row = m_list->InsertItem(0, name);
    if (row < 0)
        return;
    // Rows go in at the top: the item data indexes the row record, which stays put.
    m_rows.push_back({path, entry, ProposedFileName(m_nTarget, path, entry ? entry->m_strName : CString())});
    // After paths A, B and C the rows read C, B, A from the top and carry 2, 1 and 0, so a row
    // number must never be used to index m_rows directly.
    m_list->SetItemData(row, static_cast<DWORD_PTR>(m_rows.size() - 1));
    m_list->SetCheck(row, TRUE);
    m_list->SetItemText(row, 1, m_rows.back().fileName);
}

// Recounts from the list on each call and keeps no running total, so it can be called at any time;
// without a list it shows 0.
void CDialogSelectionMaquettes::UpdateCount()
{
    CString count;
    count.Format("%lu", static_cast<unsigned long>(m_list ? m_list->CountChecked() : 0));
    if (CWnd* edit = GetDlgItem(IDC_COUNT))
        edit->SetWindowText(count);
}

// Comes for any change of an item, not just its check box, which is harmless as the count is taken
// afresh.
void CDialogSelectionMaquettes::OnItemChanged(NMHDR* hdr, LRESULT* result)
{
    (void)hdr;
    *result = 0;
    UpdateCount();
}

// Takes the new file name of a row. The record in m_rows always holds the last accepted name, so a
// refused edit can be put back from it.
void CDialogSelectionMaquettes::OnEndLabelEdit(NMHDR* hdr, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(hdr);
    *result = 0;
    // A null text means that the edit was cancelled.
    if (!info->item.pszText || info->item.iSubItem != 1)
        return;
    const int row = info->item.iItem;
    const size_t index = static_cast<size_t>(m_list->GetItemData(row));
    if (index >= m_rows.size())
        return;
    const CString text = info->item.pszText;
    if (text.IsEmpty() || HasForbiddenFileCharacter(text)) {
        ShowDLLMessage(kDllForbiddenFileCharacter);
        // The name stays what it was, and the user goes on editing it.
        m_list->SetItemText(row, 1, m_rows[index].fileName);
        m_list->EditSubItem(row, 1);
        return;
    }
    // The extension is completed before the name goes into both record and row, which keeps the
    // two equal: OnOK reads the row, a later refusal restores from the record.
    m_rows[index].fileName = EnsureExtension(text, TargetExtension(m_nTarget));
    m_list->SetItemText(row, 1, m_rows[index].fileName);
    *result = 1;
}

void CDialogSelectionMaquettes::OnBrowse()
{
    // Takes over what was typed, so browsing starts from the folder on screen and not from the
    // last exchanged one.
    UpdateData(TRUE);
    CFolderBrowser browser;
    browser.m_strPrompt = GetDLLText(kDllExportFolderPrompt);
    browser.m_strInitialFolder = m_strExportDir;
    if (!browser.Browse(this))
        return;
    m_strExportDir = browser.m_strPath;
    UpdateData(FALSE);
    // Puts the caret at the end of the new path so that the user can go on typing a subfolder.
    if (CComboBox* combo = Combo(this, IDC_DIRECTORY))
        combo->SetEditSel(m_strExportDir.GetLength(), m_strExportDir.GetLength());
}

// Accepts the folder first, then the checked rows; each failure shows a message and leaves the
// dialog open. The result and the stored folder are settled only at the end.
void CDialogSelectionMaquettes::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Trimmed before the test, so a folder made of blanks counts as missing.
    m_strExportDir.TrimLeft();
    m_strExportDir.TrimRight();
    if (m_strExportDir.IsEmpty()) {
        ShowDLLMessage(kDllExportDirectoryMissing);
        FocusOn(this, IDC_DIRECTORY);
        return;
    }
    // Indexing the last character needs the non-empty text checked above. The path leaves here
    // with a separator at its end: "C:\out" becomes "C:\out/", while "C:\out\" stays.
    const char last = m_strExportDir[m_strExportDir.GetLength() - 1];
    if (last != '/' && last != '\\') {
        m_strExportDir += "/";
        UpdateData(FALSE);
    }
    // A folder that cannot be had gives the same message as an empty field, before any row is
    // looked at.
    if (!EnsureDirectory(m_strExportDir, TRUE)) {
        ShowDLLMessage(kDllExportDirectoryMissing);
        FocusOn(this, IDC_DIRECTORY);
        return;
    }
    m_result.clear();
    // Rows are read from top to bottom, so the result follows the order on screen.
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row))
            continue;
        const size_t index = static_cast<size_t>(m_list->GetItemData(row));
        // The pair's first half is a path in both cases: a row with an explorer entry takes it
        // from its record, since its first column may show a name, and a row without one shows the
        // path there.
        const CString key = index < m_rows.size() && m_rows[index].entry ? m_rows[index].path : m_list->GetItemText(row, 0);
        m_result.emplace_back(key, m_list->GetItemText(row, 1));
    }
    if (m_result.empty()) {
        ShowDLLMessage(kDllNoMockupChecked);
        FocusOn(this, IDC_LIST);
        return;
    }
    WriteProfileText(kDllExportDirectory, m_strExportDir);
    EndDialog(IDOK);
}

// --- 25838 ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogExportVB, CDialog)
    ON_BN_CLICKED(CDialogExportVB::IDC_GENERATE_PROJECT, EnableProject)
    ON_BN_CLICKED(CDialogExportVB::IDC_GENERATE_DATA_ENV, EnableDataEnv)
    ON_EN_KILLFOCUS(CDialogExportVB::IDC_PROJECT_NAME, OnProjectNameKillFocus)
    ON_EN_KILLFOCUS(CDialogExportVB::IDC_DATA_ENV_NAME, OnDataEnvNameKillFocus)
END_MESSAGE_MAP()

CDialogExportVB::CDialogExportVB(CMessageDoc* owner, CWnd* parent) : CDialog(IDD, parent), m_pOwner(owner) {}

// The startup object is left out: OnOK reads it from the combo box selection.
void CDialogExportVB::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_GENERATE_PROJECT, m_bGenerateProject);
    DDX_Text(dx, IDC_PROJECT_NAME, m_strProjectName);
    DDX_Text(dx, IDC_DESCRIPTION, m_strDescription);
    DDX_Text(dx, IDC_PROJECT_FILE, m_strProjectFile);
    DDX_Check(dx, IDC_GENERATE_DATA_ENV, m_bGenerateDataEnv);
    DDX_Text(dx, IDC_DATA_ENV_NAME, m_strDataEnvName);
    DDX_Text(dx, IDC_DATA_ENV_FILE, m_strDataEnvFile);
}

// Loads the settings, lets the base class show them, then fills the gaps from the owner. The
// second step needs its own UpdateData(FALSE), since the base transfer is over by then.
BOOL CDialogExportVB::OnInitDialog()
{
    m_bGenerateProject = ReadProfileInt(kDllGenerateProject, 1);
    m_strProjectName = ReadProfileText(kDllProjectName);
    m_strDescription = ReadProfileText(kDllProjectDescription);
    m_strProjectFile = ReadProfileText(kDllProjectFile);
    m_strStartupObject = ReadProfileText(kDllStartupObject);
    m_bGenerateDataEnv = ReadProfileInt(kDllGenerateDataEnv, 1);
    // A name the caller preset (the data source of 25812) wins over the stored one.
    if (m_strDataEnvName.IsEmpty())
        m_strDataEnvName = ReadProfileText(kDllDataSource);
    m_strDataEnvFile = ReadProfileText(kDllDataEnvFile);
    CDialog::OnInitDialog();
    // Locked means that only the data environment may be chosen. The project controls are disabled
    // and get no defaults, but keep the stored values.
    if (m_bLocked) {
        Enable(this, {IDC_GENERATE_PROJECT, IDC_PROJECT_NAME, IDC_DESCRIPTION, IDC_PROJECT_FILE, IDC_STARTUP}, FALSE);
    } else {
        // Defaults only fill empty fields; a stored project name or file wins over the owner's.
        if (m_strProjectName.IsEmpty() && m_pOwner)
            m_strProjectName = m_pOwner->GetPathOrTitle();
        // For an owner saved as "Sales" with some extension this gives "Sales.vbp". With no owner
        // the name stays empty, without a bare ".vbp", and OnOK will ask for it.
        if (m_strProjectFile.IsEmpty()) {
            // The model's file name, or its title (not the window's) while it has no file.
            m_strProjectFile = m_pOwner && !m_pOwner->GetPathName().IsEmpty() ? GetFileBaseName(m_pOwner->GetPathName())
                               : m_pOwner                                    ? m_pOwner->GetPathOrTitle()
                                                                             : CString();
            if (!m_strProjectFile.IsEmpty())
                m_strProjectFile += ".vbp";
        } else
            m_strProjectFile = EnsureExtension(m_strProjectFile, "vbp");
        UpdateData(FALSE);
        CComboBox* startup = Combo(this, IDC_STARTUP);
        // The list must be filled before the stored startup object can be looked up in it.
        FillStartupObjects(startup, "Sub Main");
        SelectPrefixOrFirst(startup, m_strStartupObject);
        EnableProject();
    }
    // Runs in both branches, as the lock does not touch the data environment part.
    EnableDataEnv();
    return TRUE;
}

// Serves both the opening and the click on the check box. The check box itself is not in the list,
// or it could not be ticked again once cleared.
void CDialogExportVB::EnableProject()
{
    if (!m_bLocked)
        Enable(this, {IDC_PROJECT_NAME, IDC_DESCRIPTION, IDC_PROJECT_FILE, IDC_STARTUP},
               IsChecked(this, IDC_GENERATE_PROJECT));
}

void CDialogExportVB::EnableDataEnv()
{
    Enable(this, {IDC_DATA_ENV_NAME, IDC_DATA_ENV_FILE}, IsChecked(this, IDC_GENERATE_DATA_ENV));
}

void CDialogExportVB::OnProjectNameKillFocus() { MakeIdentifierOf(this, IDC_PROJECT_NAME); }
void CDialogExportVB::OnDataEnvNameKillFocus() { MakeIdentifierOf(this, IDC_DATA_ENV_NAME); }

// Validates the project part, then the data environment part, each only if its box is ticked, and
// writes settings after both. The first bad field gets the message and the focus, and nothing is
// stored.
void CDialogExportVB::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A locked project part is not the user's to mend: it is not checked.
    if (m_bGenerateProject && !m_bLocked) {
        if (m_strProjectName.IsEmpty()) {
            ShowDLLMessage(kDllProjectNameEmpty);
            FocusOn(this, IDC_PROJECT_NAME);
            return;
        }
        if (m_strProjectFile.IsEmpty()) {
            ShowDLLMessage(kDllProjectFileEmpty);
            FocusOn(this, IDC_PROJECT_FILE);
            return;
        }
        // The field takes a file name only; a folder in front of it is refused because of its
        // separators.
        if (HasForbiddenFileCharacter(m_strProjectFile)) {
            ShowDLLMessage(kDllForbiddenFileCharacter);
            FocusOn(this, IDC_PROJECT_FILE);
            return;
        }
        // Shown at once, because a failure in the data environment part may keep the dialog open
        // and the field must then match the member.
        if (GetFileExtension(m_strProjectFile).IsEmpty()) {
            m_strProjectFile += ".vbp";
            UpdateData(FALSE);
        }
        CComboBox* startup = Combo(this, IDC_STARTUP);
        // Without a selection the stored startup object is kept.
        if (startup && startup->GetCurSel() >= 0)
            startup->GetLBText(startup->GetCurSel(), m_strStartupObject);
    }
    // Checked even when the project part is locked, since this is the part the user can still
    // change.
    if (m_bGenerateDataEnv) {
        if (m_strDataEnvName.IsEmpty()) {
            ShowDLLMessage(kDllDataEnvNameEmpty);
            FocusOn(this, IDC_DATA_ENV_NAME);
            return;
        }
        if (m_strDataEnvFile.IsEmpty()) {
            ShowDLLMessage(kDllDataEnvFileEmpty);
            FocusOn(this, IDC_DATA_ENV_FILE);
            return;
        }
        if (HasForbiddenFileCharacter(m_strDataEnvFile)) {
            ShowDLLMessage(kDllForbiddenFileCharacter);
            FocusOn(this, IDC_DATA_ENV_FILE);
            return;
        }
        // As for the project file: "Data" becomes "Data.dsr", and a name with its own extension is
        // left alone.
        if (GetFileExtension(m_strDataEnvFile).IsEmpty()) {
            m_strDataEnvFile += ".dsr";
            UpdateData(FALSE);
        }
    }
    // Also written when the project part is locked. Its members then still hold what was loaded on
    // opening, so the stored project settings come through unchanged.
    WriteProfileInt(kDllGenerateProject, m_bGenerateProject ? 1 : 0);
    WriteProfileText(kDllProjectName, m_strProjectName);
    WriteProfileText(kDllProjectDescription, m_strDescription);
    WriteProfileText(kDllProjectFile, m_strProjectFile);
    WriteProfileText(kDllStartupObject, m_strStartupObject);
    WriteProfileInt(kDllGenerateDataEnv, m_bGenerateDataEnv ? 1 : 0);
    // Stored under the same key as the data source of 25812, so the name accepted here is the one
    // proposed there next time.
    WriteProfileText(kDllDataSource, m_strDataEnvName);
    WriteProfileText(kDllDataEnvFile, m_strDataEnvFile);
    EndDialog(IDOK);
}

// --- 25842 ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogExportJPP, CDialog)
    ON_BN_CLICKED(CDialogExportJPP::IDC_GENERATE_PROJECT, EnableProject)
    ON_BN_CLICKED(CDialogExportJPP::IDC_APPLET, OnApplet)
    ON_BN_CLICKED(CDialogExportJPP::IDC_WINDOWS_APP, OnWindowsApp)
    ON_EN_KILLFOCUS(CDialogExportJPP::IDC_PROJECT_NAME, OnNameKillFocus)
END_MESSAGE_MAP()

CDialogExportJPP::CDialogExportJPP(CMessageDoc* owner, BOOL eventsExported, CWnd* parent)
    : CDialog(IDD, parent), m_pOwner(owner), m_bEventsExported(eventsExported)
{
}

// Only two fields are exchanged. The applet choice is kept by the radio button handlers, and the
// startup object is read in OnOK.
void CDialogExportJPP::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_GENERATE_PROJECT, m_bGenerateProject);
    DDX_Text(dx, IDC_PROJECT_NAME, m_strProjectName);
}

BOOL CDialogExportJPP::OnInitDialog()
{
    // The flag, the name and the startup object share their keys with the Visual Basic dialog, so
    // each dialog opens with what the other last accepted.
    m_bGenerateProject = ReadProfileInt(kDllGenerateProject, 1);
    m_strProjectName = ReadProfileText(kDllProjectName);
    m_bApplet = ReadProfileInt(kDllProjectApplet, 1);
    m_strStartupObject = ReadProfileText(kDllStartupObject);
    CDialog::OnInitDialog();
    // Returns before the list and radio buttons are set up; a locked dialog shows just the stored
    // values.
    if (m_bLocked) {
        Enable(this, {IDC_GENERATE_PROJECT, IDC_PROJECT_NAME, IDC_STARTUP}, FALSE);
        return TRUE;
    }
    if (m_strProjectName.IsEmpty() && m_pOwner) {
        m_strProjectName = m_pOwner->GetPathOrTitle();
        UpdateData(FALSE);
    }
    CComboBox* startup = Combo(this, IDC_STARTUP);
    // The list needs its placeholder at index 0 before OnApplet or OnWindowsApp runs: both delete
    // that entry and put their own in its place. Without it they would remove a mock-up code.
    FillStartupObjects(startup, "Form1");
    SelectPrefixOrFirst(startup, m_strStartupObject);
    EnableProject();
    // Event procedures do not run in an applet.
    if (m_bEventsExported)
        m_bApplet = FALSE;
    // As exported events have already forced the Windows choice, OnApplet is not called on opening
    // with events, and its warning appears only when the user picks the applet.
    const UINT choice = m_bApplet ? IDC_APPLET : IDC_WINDOWS_APP;
    if (choice == IDC_APPLET)
        OnApplet();
    else
        OnWindowsApp();
    // CheckRadioButton sets the marks without sending a click, which is why the matching handler
    // was called by hand above.
    CheckRadioButton(IDC_APPLET, IDC_WINDOWS_APP, choice);
    return TRUE;
}

void CDialogExportJPP::EnableProject()
{
    if (!m_bLocked)
        Enable(this, {IDC_PROJECT_NAME, IDC_STARTUP}, IsChecked(this, IDC_GENERATE_PROJECT));
}

// An applet always starts from its page, so the first entry becomes "Page1.htm", is selected, and
// the list is disabled. The warning about events does not undo the choice.
void CDialogExportJPP::OnApplet()
{
    m_bApplet = TRUE;
    if (CComboBox* startup = Combo(this, IDC_STARTUP)) {
        if (startup->GetCount() > 0)
            startup->DeleteString(0);
        startup->InsertString(0, "Page1.htm");
        startup->SetCurSel(0);
        startup->EnableWindow(FALSE);
    }
    if (m_bEventsExported)
        AfxMessageBox(AfxLoadString(kIdsAppletWithEvents), MB_OK | MB_ICONEXCLAMATION);
}

// The reverse of OnApplet: "Page1.htm" gives way to "Form1" at index 0. The mock-up codes behind
// it are not touched, so switching back and forth leaves the list the same length.
void CDialogExportJPP::OnWindowsApp()
{
    m_bApplet = FALSE;
    if (CComboBox* startup = Combo(this, IDC_STARTUP)) {
        if (startup->GetCount() > 0)
            startup->DeleteString(0);
        startup->InsertString(0, "Form1");
        startup->SetCurSel(0);
        // The list opens up again only if a project is to be generated at all.
        startup->EnableWindow(IsChecked(this, IDC_GENERATE_PROJECT));
    }
}

void CDialogExportJPP::OnNameKillFocus() { MakeIdentifierOf(this, IDC_PROJECT_NAME); }

// Checks apply only when a project is generated; otherwise the members are stored as they are.
void CDialogExportJPP::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_bGenerateProject) {
        if (m_strProjectName.IsEmpty()) {
            ShowDLLMessage(kDllProjectNameEmpty);
            FocusOn(this, IDC_PROJECT_NAME);
            return;
        }
        // The project name is tested as a file name because the project file is built from it
        // below.
        if (HasForbiddenFileCharacter(m_strProjectName)) {
            ShowDLLMessage(kDllForbiddenFileCharacter);
            FocusOn(this, IDC_PROJECT_NAME);
            return;
        }
        // The dialog exchanges no field for the project file, so it is derived: the name "Sales"
        // gives "Sales.vjp". A file name set beforehand is kept and only completed.
        if (m_strProjectFile.IsEmpty())
            m_strProjectFile = GetFileBaseName(m_strProjectName) + ".vjp";
        else
            m_strProjectFile = EnsureExtension(m_strProjectFile, "vjp");
        CComboBox* startup = Combo(this, IDC_STARTUP);
        // With the applet chosen this reads "Page1.htm", the entry that OnApplet selected.
        if (startup && startup->GetCurSel() >= 0)
            startup->GetLBText(startup->GetCurSel(), m_strStartupObject);
    }
    WriteProfileInt(kDllGenerateProject, m_bGenerateProject ? 1 : 0);
    WriteProfileText(kDllProjectName, m_strProjectName);
    WriteProfileInt(kDllProjectApplet, m_bApplet ? 1 : 0);
    WriteProfileText(kDllStartupObject, m_strStartupObject);
    EndDialog(IDOK);
}

// --- 25844 ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogSelectionObjets, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDialogSelectionObjets::CDialogSelectionObjets(CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document)
{
}

CDialogSelectionObjets::~CDialogSelectionObjets() = default;

// Sets what OnInitDialog will list, so it must be called before the dialog opens. Mode -1 lists
// without using the kinds, mode 0 admits codes 5, 36 and 20 only. Any other mode is stored with an
// empty list and reported as FALSE.
BOOL CDialogSelectionObjets::SetKindFilter(int mode)
{
    m_kinds.RemoveAll();
    m_nKindMode = mode;
    if (mode == -1)
        return TRUE;
    if (mode == 0) {
        for (const WORD code : {WORD(5), WORD(36), WORD(20)})
            m_kinds.Add(code);
        return TRUE;
    }
    return FALSE;
}

// Refuses a duplicate with FALSE. The added kind counts only in mode 0, the one mode that consults
// the list, and SetKindFilter clears it, so it has to be added afterwards.
BOOL CDialogSelectionObjets::AddKind(WORD code)
{
    if (FindKind(code) >= 0)
        return FALSE;
    m_kinds.Add(code);
    return TRUE;
}

int CDialogSelectionObjets::FindKind(WORD code) const
{
    for (int i = 0; i < m_kinds.GetSize(); ++i)
        if (m_kinds[i] == code)
            return i;
    return -1;
}

namespace {

// Whether the header registers the object as used by a mock-up.
BOOL IsUsed(const CDocumentHeader* header, WORD code, const CString& name)
{
    // A registration without mock-up files counts as unused, the same as no registration or no
    // header.
    const CProjectObject* registration = header ? header->FindRegistrationByName(code, name) : nullptr;
    return registration && !registration->GetMockupFiles().IsEmpty();
}

} // namespace

BOOL CDialogSelectionObjets::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Together with m_tree this tells OnSize that there is something to arrange; size messages
    // that come earlier are ignored.
    m_bLaidOut = TRUE;
    m_tree = std::make_unique<CTreeListWnd>();
    if (!m_tree->SubclassControl(IDC_TREE, this))
        return TRUE;
    CTreeListCtrl& tree = m_tree->GetTree();
    m_images = std::make_unique<CImageList>();
    if (m_images->Create(IDB_KINDS, 16, 10, RGB(255, 255, 255)))
        tree.SetImageList(m_images.get(), TVSIL_NORMAL);
    tree.m_bMultipleSelection = TRUE;
    tree.InsertColumn(0, GetDLLText(kDllColumnObject), 0, 320);
    // The second column always exists, but has a title only for model kind 3.
    const BOOL logical = m_pDocument && m_pDocument->GetModelKind() == 3;
    tree.InsertColumn(1, logical ? GetDLLText(kDllColumnLogicalName) : CString(), 0, 100);
    m_tree->UpdateScrollBar();
    if (!m_pDocument)
        return TRUE;

    const CTypeRegistryHost* app = GetTypeRegistryHost();
    CDocumentHeader* header = m_pDocument->GetHeader();
    // Maps a type code to its group in the tree. A group is made when the first object of its type
    // passes the filters, so no group is left without entries.
    CMap<WORD, WORD, HTREEITEM, HTREEITEM> groups;
    for (POSITION pos = m_pDocument->GetFirstObjectPosition(); pos;) {
        // The document may list other things than figures; the cast gives null for them and they
        // are skipped.
        auto* object = dynamic_cast<CFigure*>(m_pDocument->GetNext(pos));
        if (!object)
            continue;
        const WORD code = object->GetTypeCode();
        // Without a filter, code 73 is listed only for model kind 4.
        if (m_nKindMode == -1 && code == 73 && m_pDocument->GetModelKind() != 4)
            continue;
        if (m_nKindMode == 0 && FindKind(code) < 0)
            continue;
        HTREEITEM group = nullptr;
        if (!groups.Lookup(code, group)) {
            const CObjetType* type = app ? app->GetObjetType(code) : nullptr;
            // A type that is not registered has no label for a group, so its objects do not appear
            // in the tree.
            if (!type)
                continue;
            group = tree.InsertItemWithImage(AfxLoadString(type->m_wLabelId), 1, 1);
            tree.SetItemColor(group, RGB(0, 0, 255), FALSE);
            groups.SetAt(code, group);
        }
        // For these four codes the tree shows the short name of a data item. The lookup of its use
        // further down still goes by GetName, so the shown name must not be used for it.
        CString name = object->GetName();
        if (code == 4 || code == 6 || code == 10 || code == 12)
            if (const auto* item = dynamic_cast<const CDataItem*>(object))
                name = item->ShortName();
        HTREEITEM entry = tree.InsertItem(name, group);
        // Only entries are given an object; groups get none, and OnOK tells the two apart by that.
        tree.SetItemObject(entry, object);
        if (!m_bPreCheck)
            continue;
        BOOL used = IsUsed(header, code, object->GetName());
        // A table that is not registered itself still counts as used if one of its attributes is.
        // The walk stops at the first hit: with three attributes and the second one used, the
        // third is never looked up.
        if (!used && code == 5)
            if (const auto* table = dynamic_cast<const CTable*>(object)) {
                int position = table->GetFirstAttributePos();
                while (!used)
                    if (const CAttribut* attribute = table->GetNextAttribute(position))
                        used = IsUsed(header, 6, attribute->GetName());
                    else
                        break;
            }
        if (used) {
            tree.SetCheck(entry, TRUE);
            tree.SetCheck(group, TRUE);
        }
    }
    // Sorted once after all insertions; the handles kept in the map stay usable while the tree is
    // being filled.
    m_tree->SortChildrenAll(0, TRUE, tree.GetRootItem());
    return TRUE;
}

// Collects the checked objects from scratch on each attempt. The list holds the document's own
// pointers and takes no ownership.
void CDialogSelectionObjets::OnOK()
{
    m_selection.RemoveAll();
    if (m_tree) {
        CTreeListCtrl& tree = m_tree->GetTree();
        // A checked group yields a null object and is passed over, and an object met twice is
        // added once.
        for (HTREEITEM item = tree.GetFirstChecked(); item; item = tree.GetNextChecked(item))
            if (auto* object = static_cast<CObject*>(tree.GetItemObject(item)))
                if (!m_selection.Find(object))
                    m_selection.AddTail(object);
    }
    // Ticked groups alone do not count as a choice: the dialog stays open until at least one
    // object is checked.
    if (m_selection.IsEmpty()) {
        ShowDLLMessage(kDllNoObjectChecked);
        return;
    }
    EndDialog(IDOK);
}

// Keeps the tree's top left corner and stretches it with the window. For a client area of 400 by
// 300 the tree becomes 379 by 230, and the buttons move to y 265, with OK at x 100 and Cancel at x
// 230.
void CDialogSelectionObjets::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (!m_bLaidOut || !m_tree)
        return;
    CRect rect;
    m_tree->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while MoveWindow expects those of the dialog's
    // client area.
    ScreenToClient(&rect);
    m_tree->MoveWindow(rect.left, rect.top, cx - 21, cy - 70);
    // Moves a button without changing its size; a button that does not exist is skipped.
    const auto place = [&](UINT id, int x) {
        if (CWnd* button = GetDlgItem(id)) {
            CRect r;
            button->GetWindowRect(&r);
            button->MoveWindow(x, cy - 35, r.Width(), r.Height());
        }
    };
    place(IDOK, cx / 2 - 100);
    place(IDCANCEL, cx / 2 + 30);
}

/*
 * Collects and checks the settings of an update generation: driver, path, archive, database code,
 * letter case and check profile. EditUpdateGenerationInDialog copies a request into the dialog and
 * copies results back only after IDOK, so cancelling leaves the request as it was. In between,
 * handlers that change a path pull the controls into the members, alter them, and push them back.
 * m_strProposedPath holds the last path the program proposed; comparing it with m_strPath tells
 * whether the user has since changed the path.
 */
#include "dbgen/views/DialogGenerationMiseAJour.h"

#include "controls/general/DialogItems.h"
#include "controls/libraries/ModelListFillers.h"
#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "checks/views/CheckProfileChoice.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/ModelAccess.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

constexpr UINT kIdsScriptLabel = 823;
constexpr UINT kIdsDaoLabel = 824;
constexpr UINT kDllNoArchive = 38097;

} // namespace

BEGIN_MESSAGE_MAP(CDialogGenerationMiseAJour, CDialog)
    ON_CBN_SELCHANGE(CDialogGenerationMiseAJour::IDC_DRIVER, OnDriverChanged)
    ON_BN_CLICKED(CDialogGenerationMiseAJour::IDC_UPPER_CASE, OnCaseChanged)
    ON_BN_CLICKED(CDialogGenerationMiseAJour::IDC_LOWER_CASE, OnCaseChanged)
    ON_LBN_SELCHANGE(CDialogGenerationMiseAJour::IDC_PROFILES, OnProfileChanged)
    ON_LBN_DBLCLK(CDialogGenerationMiseAJour::IDC_PROFILES, OnViewProfile)
    ON_BN_CLICKED(CDialogGenerationMiseAJour::IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(CDialogGenerationMiseAJour::IDC_BROWSE_ARCHIVE, OnBrowseArchive)
    ON_BN_CLICKED(CDialogGenerationMiseAJour::IDC_VIEW_PROFILE, OnViewProfile)
END_MESSAGE_MAP()

CDialogGenerationMiseAJour::CDialogGenerationMiseAJour(CListDriverSGBD* drivers, CWnd* parent)
    : CDialog(IDD, parent), m_pDrivers(drivers)
{
}

// Compares the text after the last dot with the driver's extension, ignoring case. For "sql",
// "a.SQL" is kept, "a.txt" becomes "a.txt.sql", and "dir.v2/a" becomes "dir.v2/a.sql" because a
// dot before the last slash belongs to a folder. A null driver or an empty extension returns the
// path unchanged.
CString CDialogGenerationMiseAJour::WithDriverExtension(const CString& path, const CDriverSGBD* driver)
{
    if (!driver || driver->m_strScriptExtension.IsEmpty())
        return path;
    const int dot = path.ReverseFind('.');
    const CString extension = dot >= 0 && dot > path.ReverseFind('/') ? path.Mid(dot + 1) : CString();
    if (extension.CompareNoCase(driver->m_strScriptExtension) == 0)
        return path;
    return path + "." + driver->m_strScriptExtension;
}

void CDialogGenerationMiseAJour::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_UPPER_CASE, m_bUpperCase);
    DDX_Check(dx, IDC_LOWER_CASE, m_bLowerCase);
    DDX_Check(dx, IDC_ANSI, m_bAnsi);
    DDX_Text(dx, IDC_PATH, m_strPath);
    DDX_Text(dx, IDC_ARCHIVE, m_strArchivePath);
    DDX_Text(dx, IDC_DATABASE_CODE, m_strDatabaseCode);
}

BOOL CDialogGenerationMiseAJour::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* path = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_PATH)))
        path->LimitText(kMaxPath);

    m_pDriver = m_pDrivers && !m_strDriverName.IsEmpty() ? m_pDrivers->FindDriver(m_strDriverName) : nullptr;
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVER));
    if (m_pDrivers && combo)
        FillDriverCombo(*m_pDrivers, combo, m_pDriver, FALSE, TRUE, FALSE, FALSE);
    else
        m_pDriver = nullptr;
    // The remembered name is only a starting choice; what m_pDriver holds once the combo is filled
    // decides whether the dialog can run. EndDialog here makes DoModal return IDCANCEL.
    if (!m_pDriver) {
        AfxMessageBox(AfxLoadString(kIdpNoDriver), MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_strDriverName = m_pDriver->GetName();
    // Saved before DeriveDatabasePath can overwrite m_strPath, so that ProposePath can return to
    // the script path when the user leaves a DAO driver.
    m_strScriptProposal = m_bDerivedPath ? m_strPath : CString();
    if (m_pDriver->m_bAcceptsDAO)
        DeriveDatabasePath();
    if (m_bDerivedPath) {
        m_strPath = WithDriverExtension(m_strPath, m_pDriver);
        m_strProposedPath = m_strPath;
    }
    // The base OnInitDialog already filled the controls, but with the path as it was before
    // derivation; this second transfer shows the final one.
    UpdateData(FALSE);

    auto* profiles = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES));
    ReloadCheckProfileList(profiles, m_strCheckProfileName, modeldoc::kLogical);
    if (!profiles || profiles->GetCount() == 0) {
        AfxMessageBox(AfxLoadString(kIdpNoCheckProfile), MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    UpdateStates();
    return TRUE;
}

// Leaves the driver's extension to the callers, which add it afterwards. With neither archive nor
// model path, both the path and its derived flag stay as they are.
void CDialogGenerationMiseAJour::DeriveDatabasePath()
{
    // Without an archive an empty name would stand for a hidden file in the working folder.
    const CString path =
        m_strArchivePath.IsEmpty() ? m_strModelPath : CTransformationMLDMPD::WithoutShortExtension(m_strArchivePath);
    if (path.IsEmpty())
        return;
    m_strPath = path;
    m_bDerivedPath = 1;
}

// The driver must not be null. If the dialog opened with a path that was not derived,
// m_strScriptProposal is empty and a script driver keeps the current path, adding at most its
// extension.
void CDialogGenerationMiseAJour::ProposePath(const CDriverSGBD* driver)
{
    if (driver->m_bAcceptsDAO)
        DeriveDatabasePath();
    else if (!m_strScriptProposal.IsEmpty())
        m_strPath = m_strScriptProposal;
    m_strPath = WithDriverExtension(m_strPath, driver);
    m_strProposedPath = m_strPath;
}

CControle* CDialogGenerationMiseAJour::SelectedProfile() const
{
    return SelectedCheckProfile(DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES)));
}

// Reads the check boxes from the controls, not the members, so it needs no UpdateData first.
// Ticking one case box greys the other: to switch, the user clears the ticked one, and leaving
// both clear is allowed.
void CDialogGenerationMiseAJour::UpdateStates()
{
    const BOOL chosen = m_pDriver != nullptr;
    const BOOL profile = SelectedProfile() != nullptr;
    const BOOL upper = IsDlgButtonChecked(IDC_UPPER_CASE) == BST_CHECKED;
    const BOOL lower = IsDlgButtonChecked(IDC_LOWER_CASE) == BST_CHECKED;
    EnableDlgItem(this, IDOK, chosen && profile);
    EnableDlgItem(this, IDC_BROWSE, chosen);
    EnableDlgItem(this, IDC_VIEW_PROFILE, profile);
    EnableDlgItem(this, IDC_UPPER_CASE, chosen && !lower);
    EnableDlgItem(this, IDC_LOWER_CASE, chosen && !upper);
    EnableDlgItem(this, IDC_ANSI, chosen);
    SetDlgItemText(IDC_PATH_LABEL, AfxLoadString(chosen && m_pDriver->m_bAcceptsDAO ? kIdsDaoLabel : kIdsScriptLabel));
}

void CDialogGenerationMiseAJour::OnDriverChanged()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVER));
    if (!combo)
        return;
    // SetCurSel sends no selection-change notification, so choosing the first line here does not
    // call this handler again.
    if (combo->GetCurSel() < 0 && combo->GetCount() > 0)
        combo->SetCurSel(0);
    const int line = combo->GetCurSel();
    if (line < 0) {
        m_pDriver = nullptr;
        UpdateStates();
        return;
    }
    auto* driver = static_cast<CDriverSGBD*>(combo->GetItemDataPtr(line));
    if (driver == m_pDriver)
        return;
    // Fetches what the user typed before the path is compared with the proposal; otherwise an edit
    // would go unnoticed and be overwritten.
    UpdateData(TRUE);
    const CDriverSGBD* former = m_pDriver;
    m_pDriver = driver;
    m_strDriverName = driver->GetName();
    const BOOL proposed = m_bDerivedPath && !m_strProposedPath.IsEmpty() && m_strPath == m_strProposedPath;
    // The negations reduce both flags to 0 or 1, so two different nonzero values still count as
    // the same kind of driver.
    if (proposed && former && !former->m_bAcceptsDAO != !driver->m_bAcceptsDAO) {
        // An update script and a database to update are two files: the program's proposal follows.
        ProposePath(driver);
        UpdateData(FALSE);
    } else if (m_bDerivedPath && !driver->m_strScriptExtension.IsEmpty()) {
        // Only an extension of up to three characters is the former driver's.
        const CString base = CTransformationMLDMPD::WithoutShortExtension(m_strPath);
        // Going from "sql" to "ddl" turns "m/base.sql" into "m/base.ddl". A path with no short
        // extension comes back unchanged and is left alone.
        if (base != m_strPath) {
            m_strPath = base + "." + driver->m_strScriptExtension;
            // Only an untouched proposal moves along; recording an edited path would make the next
            // driver change treat it as the program's own.
            if (proposed)
                m_strProposedPath = m_strPath;
            UpdateData(FALSE);
        }
    }
    UpdateStates();
}

void CDialogGenerationMiseAJour::OnCaseChanged()
{
    UpdateData(TRUE);
    UpdateStates();
}

void CDialogGenerationMiseAJour::OnProfileChanged() { UpdateStates(); }

void CDialogGenerationMiseAJour::OnBrowse()
{
    UpdateData(TRUE);
    if (!m_pDriver)
        return;
    const CString& extension = m_pDriver->m_strScriptExtension;
    CString filter = AfxLoadString(kIdsAllFilesFilter);
    CString defaultExtension = "*.*";
    if (!extension.IsEmpty()) {
        // For extension "sql" the filter reads "name (*.sql)|*.sql||": label, pattern, then the
        // double bar that ends the list.
        filter = m_pDriver->GetName() + " (*." + extension + ")|*." + extension + "||";
        defaultExtension = "*." + extension;
        defaultExtension.MakeUpper();
    }
    // Only the folder must exist, so a new file name can be entered; the archive dialog requires
    // an existing file.
    CFileDialog dialog(TRUE, defaultExtension, m_strPath, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, this);
    const CString title = AfxLoadString(kIdsChooseScript);
    // lpstrTitle keeps just the pointer, so the title string has to live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK) {
        m_strPath = dialog.GetPathName();
        UpdateData(FALSE);
    }
    FocusDlgItem(this, IDOK);
}

void CDialogGenerationMiseAJour::OnBrowseArchive()
{
    UpdateData(TRUE);
    if (!m_pDriver)
        return;
    CFileDialog dialog(TRUE, "MLR", m_strArchivePath, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       GetDLLText(kDllArchiveFilter), this);
    const CString title = AfxLoadString(kIdsChooseScript);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK) {
        m_strArchivePath = dialog.GetPathName();
        // Has to be evaluated before DeriveDatabasePath, which replaces m_strPath and would make
        // the comparison meaningless.
        const BOOL proposed = !m_strProposedPath.IsEmpty() && m_strPath == m_strProposedPath;
        if (m_pDriver->m_bAcceptsDAO)
            DeriveDatabasePath();
        if (m_bDerivedPath) {
            m_strPath = WithDriverExtension(m_strPath, m_pDriver);
            // With a DAO driver the path follows the newly chosen archive, so it counts as the
            // proposal whatever stood there before. With a script driver, a path the user changed
            // stays theirs.
            if (proposed || m_pDriver->m_bAcceptsDAO)
                m_strProposedPath = m_strPath;
        }
        UpdateData(FALSE);
    }
    FocusDlgItem(this, IDOK);
}

void CDialogGenerationMiseAJour::OnViewProfile()
{
    if (CControle* profile = SelectedProfile())
        ViewCheckProfile(profile, modeldoc::kLogical);
    UpdateStates();
    FocusDlgItem(this, IDOK);
}

// Each failed check returns without EndDialog, so the dialog stays open with its entries. The
// archive may be empty on opening but is required here, and m_pCheckProfile is set only once all
// checks have passed.
void CDialogGenerationMiseAJour::OnOK()
{
    if (!m_pDriver || !UpdateData(TRUE))
        return;
    if (m_strPath.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdpNoScriptPath), MB_OK);
        FocusDlgItem(this, IDC_PATH);
        return;
    }
    if (m_strArchivePath.IsEmpty()) {
        AfxMessageBox(GetDLLText(kDllNoArchive), MB_OK);
        FocusDlgItem(this, IDC_ARCHIVE);
        return;
    }
    CControle* profile = SelectedProfile();
    if (!profile) {
        AfxMessageBox(AfxLoadString(kIdpNoCheckProfileSelected), MB_OK);
        return;
    }
    m_pCheckProfile = profile;
    EndDialog(IDOK);
}

BOOL EditUpdateGenerationInDialog(CWnd* parent, CUpdateGenerationRequest& request)
{
    CDialogGenerationMiseAJour dialog(request.drivers, parent);
    dialog.m_strDriverName = request.driverName;
    dialog.m_bUpperCase = request.upperCase;
    dialog.m_bLowerCase = request.lowerCase;
    dialog.m_bAnsi = request.ansi;
    dialog.m_strPath = request.path;
    dialog.m_bDerivedPath = request.derivedPath;
    // Without a document the model path stays empty, and a database path can then be derived only
    // from an archive.
    if (request.document)
        dialog.m_strModelPath = CTransformationMLDMPD::ProposedScriptPath(*request.document);
    dialog.m_strCheckProfileName = request.checkProfileName;
    dialog.m_strArchivePath = request.archivePath;
    dialog.m_strDatabaseCode = request.databaseCode;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The driver and the check profile go back as pointers, not copies, so the request may use
    // them only while those objects exist. checkProfileName is not updated; the choice is in
    // checkProfile.
    request.driver = dialog.m_pDriver;
    request.driverName = dialog.m_strDriverName;
    request.upperCase = dialog.m_bUpperCase;
    request.lowerCase = dialog.m_bLowerCase;
    request.ansi = dialog.m_bAnsi;
    request.path = dialog.m_strPath;
    request.derivedPath = dialog.m_bDerivedPath;
    request.archivePath = dialog.m_strArchivePath;
    request.databaseCode = dialog.m_strDatabaseCode;
    request.checkProfile = dialog.m_pCheckProfile;
    return TRUE;
}

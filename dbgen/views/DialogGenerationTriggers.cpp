/*
 * Settles a trigger generation in one modal dialog and hands the answers back to the caller.
 * EditTriggerGenerationInDialog copies a request into the dialog's members, shows it and copies
 * them back only when it ends with IDOK. Inside, the chosen driver governs: FillDrivers picks it,
 * TakeDriverCapabilities resets the boxes from it and UpdateStates enables the controls from it.
 * Members and controls meet only through UpdateData or a direct set, so a handler that resets
 * members reads the controls first and writes them back afterwards.
 */
#include "dbgen/views/DialogGenerationTriggers.h"

#include "controls/general/DialogItems.h"
#include "controls/libraries/ModelListFillers.h"
#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "dbgen/views/DialogSelectionTables.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

namespace {

// A null driver accepts nothing, so callers can ask before one is chosen; each box asked about
// here is then cleared or greyed.
BOOL Accepts(const CDriverSGBD* driver, DriverCapability capability)
{
    return driver != nullptr && driver->GetCapability(capability);
}

// Dropping counts too: a driver that accepts TriggerDrop but none of the three trigger kinds still
// enables OK and the preview.
BOOL AcceptsAnyTrigger(const CDriverSGBD* driver)
{
    return Accepts(driver, DriverCapability::InsertTriggers) || Accepts(driver, DriverCapability::UpdateTriggers) ||
           Accepts(driver, DriverCapability::DeleteTriggers) || Accepts(driver, DriverCapability::TriggerDrop);
}

} // namespace

// OnOK has no entry here: it overrides the base dialog's virtual handler for IDOK. The two case
// boxes share one handler because each decides whether the other is enabled.
BEGIN_MESSAGE_MAP(CDialogGenerationTriggers, CDialog)
    ON_CBN_SELCHANGE(CDialogGenerationTriggers::IDC_DRIVER, OnDriverChanged)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_UPPER_CASE, OnCaseChanged)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_LOWER_CASE, OnCaseChanged)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_OPTIONS, OnOptions)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_ALL_TABLES, OnAllTables)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_CHOSEN_TABLES, OnChosenTables)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_CHOOSE_TABLES, OnChooseTables)
    ON_BN_CLICKED(CDialogGenerationTriggers::IDC_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CDialogGenerationTriggers::CDialogGenerationTriggers(CListDriverSGBD* drivers, CMessageDoc* document,
                                                     CObList* tables, CWnd* parent)
    : CDialog(IDD, parent), m_pDrivers(drivers), m_pDocument(document), m_pTables(tables)
{
}

// The driver combo and the table radios are not exchanged: their own handlers keep m_pDriver and
// m_nTableScope, so UpdateData neither reads nor resets those two.
void CDialogGenerationTriggers::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_ANSI, m_bAnsi);
    DDX_Check(dx, IDC_CLOSING, m_bClosing);
    DDX_Check(dx, IDC_LOWER_CASE, m_bLowerCase);
    DDX_Check(dx, IDC_OPENING, m_bOpening);
    DDX_Check(dx, IDC_UPPER_CASE, m_bUpperCase);
    DDX_Text(dx, IDC_PATH, m_strOutputPath);
    DDX_Check(dx, IDC_DROPS, m_bDrops);
    DDX_Check(dx, IDC_DELETE_TRIGGERS, m_bDeleteTriggers);
    DDX_Check(dx, IDC_INSERT_TRIGGERS, m_bInsertTriggers);
    DDX_Check(dx, IDC_UPDATE_TRIGGERS, m_bUpdateTriggers);
    DDX_Check(dx, IDC_USER_TRIGGERS, m_bUserTriggers);
}

BOOL CDialogGenerationTriggers::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    UpdateData(FALSE);
    if (auto* path = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_PATH)))
        path->LimitText(kMaxPath);

    // Has to come before the capabilities and the path extension, which are both taken from the
    // driver it settles.
    FillDrivers();
    // With no driver to offer, the dialog ends as a Cancel, and EditTriggerGenerationInDialog then
    // leaves the request's values as they were.
    if (m_pDriver == nullptr) {
        AfxMessageBox(AfxLoadString(kIdpNoDriver), MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Overwrites the drop, delete, insert, update, opening and closing values the caller gave. The
    // user trigger, ANSI and case boxes keep the caller's.
    TakeDriverCapabilities();
    const CString& extension = m_pDriver->m_strTriggerScriptExtension;
    // A proposed path "base" with the extension "trg" becomes "base.trg". A path that is not a
    // proposal is taken as complete and left alone.
    if (m_bPathProposed && !extension.IsEmpty())
        m_strOutputPath += "." + extension;
    // The exchange above showed the caller's values; this one shows the boxes and path just
    // changed. It must precede UpdateStates, which reads the case boxes from the controls.
    UpdateData(FALSE);
    SelectScope();
    UpdateStates();
    return TRUE;
}

void CDialogGenerationTriggers::FillDrivers()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVER));
    // Looks the driver up by name instead of keeping the old pointer, because the options sheet
    // can empty the list and load it again, after which the old pointer must not be used.
    m_pDriver = m_pDrivers && !m_strDriverName.IsEmpty() ? m_pDrivers->FindDriver(m_strDriverName) : nullptr;
    if (m_pDrivers && combo)
        FillDriverCombo(*m_pDrivers, combo, m_pDriver, FALSE, FALSE, TRUE, FALSE);
    else
        m_pDriver = nullptr;
    // Keeps the name in step with the driver retained, so that the next lookup by name finds the
    // same one.
    if (m_pDriver)
        m_strDriverName = m_pDriver->GetName();
}

// Changes the members only: the caller must follow with UpdateData(FALSE), and must have called
// UpdateData(TRUE) before if the user may have typed something, or the other boxes and the path
// would go back to old values.
void CDialogGenerationTriggers::TakeDriverCapabilities()
{
    m_bDrops = Accepts(m_pDriver, DriverCapability::TriggerDrop);
    m_bDeleteTriggers = Accepts(m_pDriver, DriverCapability::DeleteTriggers);
    m_bInsertTriggers = Accepts(m_pDriver, DriverCapability::InsertTriggers);
    m_bUpdateTriggers = Accepts(m_pDriver, DriverCapability::UpdateTriggers);
    m_bClosing = Accepts(m_pDriver, DriverCapability::DatabaseClosing);
    m_bOpening = Accepts(m_pDriver, DriverCapability::DatabaseOpening);
}

void CDialogGenerationTriggers::UpdateStates()
{
    const BOOL chosen = m_pDriver != nullptr;
    // Read from the controls, not from the members. Upper and lower case exclude each other: while
    // one is checked the other is greyed, and unchecking it frees both.
    const BOOL upper = IsDlgButtonChecked(IDC_UPPER_CASE) == BST_CHECKED;
    const BOOL lower = IsDlgButtonChecked(IDC_LOWER_CASE) == BST_CHECKED;
    EnableDlgItem(this, IDOK, AcceptsAnyTrigger(m_pDriver));
    EnableDlgItem(this, IDC_PREVIEW, AcceptsAnyTrigger(m_pDriver));
    EnableDlgItem(this, IDC_BROWSE, chosen);
    EnableDlgItem(this, IDC_CLOSING, Accepts(m_pDriver, DriverCapability::DatabaseClosing));
    EnableDlgItem(this, IDC_OPENING, Accepts(m_pDriver, DriverCapability::DatabaseOpening));
    EnableDlgItem(this, IDC_ANSI, chosen);
    EnableDlgItem(this, IDC_LOWER_CASE, chosen && !upper);
    EnableDlgItem(this, IDC_UPPER_CASE, chosen && !lower);
    EnableDlgItem(this, IDC_DROPS, Accepts(m_pDriver, DriverCapability::TriggerDrop));
    EnableDlgItem(this, IDC_DELETE_TRIGGERS, Accepts(m_pDriver, DriverCapability::DeleteTriggers));
    EnableDlgItem(this, IDC_INSERT_TRIGGERS, Accepts(m_pDriver, DriverCapability::InsertTriggers));
    EnableDlgItem(this, IDC_UPDATE_TRIGGERS, Accepts(m_pDriver, DriverCapability::UpdateTriggers));
    EnableDlgItem(this, IDC_USER_TRIGGERS, chosen);
}

// Shows m_nTableScope, which must be set first; a value other than 0 shows as the chosen tables.
// The two radio ids have to stay consecutive, as CheckRadioButton clears the whole range.
void CDialogGenerationTriggers::SelectScope()
{
    CheckRadioButton(IDC_ALL_TABLES, IDC_CHOSEN_TABLES, m_nTableScope == 0 ? IDC_ALL_TABLES : IDC_CHOSEN_TABLES);
}

void CDialogGenerationTriggers::OnDriverChanged()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVER));
    if (!combo)
        return;
    // A combo that has lines but no selection falls back to its first line; only an empty one
    // leaves the dialog without a driver.
    if (combo->GetCurSel() < 0 && combo->GetCount() > 0)
        combo->SetCurSel(0);
    const int line = combo->GetCurSel();
    if (line < 0) {
        m_pDriver = nullptr;
        UpdateStates();
        return;
    }
    auto* driver = static_cast<CDriverSGBD*>(combo->GetItemDataPtr(line));
    // Picking the same driver again must not go further, or the trigger boxes the user cleared
    // would be checked again from the capabilities.
    if (driver == m_pDriver)
        return;
    // What the user changed in the other boxes and the path stays.
    UpdateData(TRUE);
    m_pDriver = driver;
    m_strDriverName = driver->GetName();
    TakeDriverCapabilities();
    const CString& extension = driver->m_strTriggerScriptExtension;
    if (m_bPathProposed && !extension.IsEmpty()) {
        // An extension of up to three characters is the previous driver's.
        const CString base = CTransformationMLDMPD::WithoutShortExtension(m_strOutputPath);
        // With "trg" as the new extension, "base.sql" is cut to "base" and becomes "base.trg".
        // When nothing was cut, the path has no short extension to replace and stays as it is.
        if (base != m_strOutputPath)
            m_strOutputPath = base + "." + extension;
    }
    UpdateData(FALSE);
    UpdateStates();
}

void CDialogGenerationTriggers::OnCaseChanged()
{
    UpdateData(TRUE);
    UpdateStates();
}

void CDialogGenerationTriggers::OnOptions()
{
    // Serves only for the comparison below. It is not dereferenced after the sheet, which may have
    // destroyed the driver it points to.
    CDriverSGBD* const previous = m_pDriver;
    {
        // The inner block ends the sheet's life before the combo is filled again: its destructor
        // still uses the driver list to purge the drivers deleted in it.
        CDialogParametrageDrivers sheet(m_pDrivers, m_pDriver, this);
        // A driver renamed in the sheet keeps being chosen; after Cancel (the
        // list read again from the files) it is looked up again by name, below.
        if (sheet.DoModal() == IDOK && m_pDriver && m_pDrivers && m_pDrivers->GetList().Find(m_pDriver))
            m_strDriverName = m_pDriver->GetName();
    }
    FillDrivers();
    // A different pointer means another driver, or the same one loaded again; the boxes then
    // restart from its capabilities. With the same pointer the user's choices stay.
    if (m_pDriver != previous) {
        UpdateData(TRUE);
        TakeDriverCapabilities();
        UpdateData(FALSE);
    }
    UpdateStates();
    FocusDlgItem(this, IDOK);
}

void CDialogGenerationTriggers::OnBrowse()
{
    // Brings in a path typed but not yet read, so that the file dialog opens on it.
    UpdateData(TRUE);
    if (!m_pDriver)
        return;
    const CString& extension = m_pDriver->m_strTriggerScriptExtension;
    CString filter;
    CString defaultExtension;
    if (!extension.IsEmpty()) {
        // For a driver named "Demo" with the extension "sql" this gives "Demo (*.sql)|*.sql||":
        // the text shown, the pattern, then the double bar that ends the list.
        filter = m_pDriver->GetName() + " (*." + extension + ")|*." + extension + "||";
        defaultExtension = extension;
        defaultExtension.MakeUpper();
    } else {
        filter = AfxLoadString(kIdsAllFilesFilter);
    }
    // An open dialog, but only the folder must exist (OFN_PATHMUSTEXIST without
    // OFN_FILEMUSTEXIST), so the name of a script still to be created is accepted.
    CFileDialog dialog(TRUE, defaultExtension.IsEmpty() ? nullptr : static_cast<LPCTSTR>(defaultExtension),
                       m_strOutputPath, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, this);
    const CString title = AfxLoadString(kIdsChooseScript);
    // The structure keeps only the pointer, so the title has to be a local that lives until
    // DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK) {
        m_strOutputPath = dialog.GetPathName();
        SetDlgItemText(IDC_PATH, m_strOutputPath);
    }
    FocusDlgItem(this, IDOK);
}

void CDialogGenerationTriggers::OnAllTables() { m_nTableScope = 0; }

void CDialogGenerationTriggers::OnChosenTables() { m_nTableScope = 1; }

void CDialogGenerationTriggers::OnChooseTables()
{
    // Pressing the choice button implies the chosen tables, so the radio follows even if the user
    // had left it on every table.
    if (m_nTableScope == 0) {
        m_nTableScope = 1;
        SelectScope();
    }
    if (m_pTables) {
        CDialogSelectionTables dialog(m_pDocument, m_pTables, this);
        dialog.DoModal();
    }
    // A choice that ends empty goes back to every table, so the dialog does not stay on a scope
    // with nothing in it.
    if (!m_pTables || m_pTables->IsEmpty()) {
        m_nTableScope = 0;
        SelectScope();
    }
}

void CDialogGenerationTriggers::OnPreview()
{
    // Set before OnOK, which accepts an empty path only for a preview.
    m_bPreview = 1;
    OnOK();
}

void CDialogGenerationTriggers::OnOK()
{
    UpdateData(TRUE);
    if (!m_pDriver)
        return;
    if (m_bPreview || !m_strOutputPath.IsEmpty()) {
        // For every table the list is filled only now, from the document. For the chosen ones it
        // already holds what the selection dialog left in it.
        if (m_nTableScope == 0 && m_pTables && m_pDocument)
            m_pDocument->CollectObjectsOfType(CTable::kTypeCode, m_pTables);
        EndDialog(IDOK);
        return;
    }
    // Without a path and without a preview the dialog stays open, with the focus on the field to
    // fill.
    AfxMessageBox(AfxLoadString(kIdpNoScriptPath), MB_OK | MB_ICONINFORMATION);
    FocusDlgItem(this, IDC_PATH);
}

BOOL EditTriggerGenerationInDialog(CWnd* parent, CTriggerGenerationRequest& request)
{
    // The table list is passed by pointer, so its contents are not among the values copied back
    // below.
    CDialogGenerationTriggers dialog(request.drivers, request.document, request.tables, parent);
    dialog.m_strDriverName = request.driverName;
    dialog.m_strOutputPath = request.outputPath;
    dialog.m_bPathProposed = request.pathProposed;
    dialog.m_bAnsi = request.ansi;
    dialog.m_bClosing = request.closing;
    dialog.m_bLowerCase = request.lowerCase;
    dialog.m_bOpening = request.opening;
    dialog.m_bUpperCase = request.upperCase;
    dialog.m_bDrops = request.drops;
    dialog.m_bDeleteTriggers = request.deleteTriggers;
    dialog.m_bInsertTriggers = request.insertTriggers;
    dialog.m_bUpdateTriggers = request.updateTriggers;
    dialog.m_bUserTriggers = request.userTriggers;
    dialog.m_nTableScope = request.tableScope;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The driver only comes out: on the way in, the dialog finds it from driverName.
    request.driver = dialog.m_pDriver;
    request.driverName = dialog.m_strDriverName;
    request.outputPath = dialog.m_strOutputPath;
    request.ansi = dialog.m_bAnsi;
    request.closing = dialog.m_bClosing;
    request.lowerCase = dialog.m_bLowerCase;
    request.opening = dialog.m_bOpening;
    request.upperCase = dialog.m_bUpperCase;
    request.drops = dialog.m_bDrops;
    request.deleteTriggers = dialog.m_bDeleteTriggers;
    request.insertTriggers = dialog.m_bInsertTriggers;
    request.updateTriggers = dialog.m_bUpdateTriggers;
    request.userTriggers = dialog.m_bUserTriggers;
    request.tableScope = dialog.m_nTableScope;
    // Both OK and the preview button end with IDOK; this flag is what tells them apart.
    request.preview = dialog.m_bPreview;
    return TRUE;
}

void ShowGeneratedTextInDialog(CWnd* parent, const CString& caption, const CString& text)
{
    // The title and text are set before DoModal, which returns only once the window is closed; its
    // result is ignored.
    CDialogAnnotation dialog(parent);
    dialog.SetTitle(caption);
    dialog.SetText(text);
    dialog.DoModal();
}

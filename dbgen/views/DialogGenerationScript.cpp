/*
 * Runs a two-page property sheet that gathers what a script generation needs: the general page
 * takes the driver, script path, tables and check profile, and the options page takes the content
 * of the script. The chosen driver is held by the sheet and both pages reach it through Sheet(),
 * so a driver changed on the general page takes effect on the options page when that page next
 * becomes active. DoModal settles on a driver before the window opens and gives up without one.
 * Static tables tie check boxes to option members and driver capabilities, and the options page
 * loops over them. On OK the general page validates the input, reads the other page's options
 * through the sheet and completes the caller's table list.
 */
#include "dbgen/views/DialogGenerationScript.h"

#include "controls/libraries/ModelListFillers.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "checks/views/CheckProfileChoice.h"
#include "dbgen/views/DialogSelectionTables.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"

#include <algorithm>

namespace {

constexpr UINT kIdsDaoDatabaseLabel = 822;
constexpr UINT kIdsTablesScriptLabel = 821;
constexpr UINT kIdsRulesSuffix = 13401;
constexpr UINT kIdpNoRulesScript = 13402;
constexpr UINT kIdpSameScriptNames = 13406;

// Rules scripts keep to the 8.3 names of the tables script's folder.
constexpr int kMaxRulesBase = 8;

// A control missing from the window is skipped silently, so callers can pass any identifier
// without checking it first.
void Enable(CWnd* window, UINT id, BOOL enable)
{
    if (CWnd* control = window->GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

// The limit holds for what the user types or pastes; text the program puts into the field is not
// cut by it. A missing control, or one that is not an edit field, is left alone.
void LimitEdit(CWnd* window, UINT id, int maxChars)
{
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, window->GetDlgItem(static_cast<int>(id))))
        edit->LimitText(maxChars);
}

// The file name after the last separator, the whole text without one.
CString FileNamePart(const CString& path) { return path.Mid(path.ReverseFind('/') + 1); }

// The driver the combo box of generating drivers would select: `current`
// when it is offered, else the first in the box's (case-insensitive) order.
CDriverSGBD* DefaultDriver(const CListDriverSGBD& drivers, CDriverSGBD* current)
{
    // The list only borrows the drivers: the pointers belong to the driver list, and the one
    // returned stays valid only as long as its entry there does.
    CObList offered;
    drivers.ListDrivers(offered, FALSE, FALSE, FALSE, TRUE);
    CDriverSGBD* first = nullptr;
    for (POSITION pos = offered.GetHeadPosition(); pos;) {
        auto* driver = static_cast<CDriverSGBD*>(offered.GetNext(pos));
        if (driver == current)
            return current;
        // The strict comparison keeps the earlier of two drivers whose names differ only in case.
        // With nothing offered, the result stays null.
        if (!first || driver->GetName().CompareNoCase(first->GetName()) < 0)
            first = driver;
    }
    return first;
}

using Option = DWORD CScriptGenerationOptions::*;

// The boxes whose option follows one capability of the driver: the page takes
// the capability each time it comes to the front.
struct DriverBox {
    UINT id;
    // A pointer to member, so that one loop can read or write a different field of
    // CScriptGenerationOptions for each box.
    Option option;
    DriverCapability capability;
};
using O = COngletGenerationOptions;
using S = CScriptGenerationOptions;
using Cap = DriverCapability;
// ApplyEnablingRules uses these rows to disable boxes and clear their options, ResetFromDriver to
// set the options to 1 or 0, and OnSetActive to enable the boxes. Table and attribute comments
// share one capability, so the driver allows or forbids both together.
const DriverBox kDriverBoxes[] = {
    {O::IDC_CREATE_DATABASE, &S::CreateDatabase, Cap::DatabaseCreation},
    {O::IDC_DROP_DATABASE, &S::DropDatabase, Cap::DatabaseDrop},
    {O::IDC_OPEN_DATABASE, &S::OpenDatabase, Cap::DatabaseOpening},
    {O::IDC_CLOSE_DATABASE, &S::CloseDatabase, Cap::DatabaseClosing},
    {O::IDC_DROP_TABLES, &S::DropTables, Cap::TableDrop},
    {O::IDC_TABLE_COMMENTS, &S::TableComments, Cap::Comments},
    {O::IDC_ATTRIBUTE_COMMENTS, &S::AttributeComments, Cap::Comments},
    {O::IDC_PRIMARY_KEYS, &S::PrimaryKeys, Cap::PrimaryKeys},
    {O::IDC_ALTERNATE_KEYS, &S::AlternateKeys, Cap::AlternateKeys},
    {O::IDC_FOREIGN_KEYS, &S::ForeignKeys, Cap::ForeignKeys},
    {O::IDC_PRIMARY_KEY_INDEXES, &S::PrimaryKeyIndexes, Cap::PrimaryKeyIndexes},
    {O::IDC_ALTERNATE_KEY_INDEXES, &S::AlternateKeyIndexes, Cap::AlternateKeyIndexes},
    {O::IDC_FOREIGN_KEY_INDEXES, &S::ForeignKeyIndexes, Cap::ForeignKeyIndexes},
    {O::IDC_OTHER_INDEXES, &S::OtherIndexes, Cap::OtherIndexes},
};
// Enabled by a capability, their option kept as the user left it.
const DriverBox kEnabledBoxes[] = {
    {O::IDC_CREATE_VIEWS, &S::CreateViews, Cap::ViewCreation},
    {O::IDC_DROP_VIEWS, &S::DropViews, Cap::ViewDrop},
    {O::IDC_CREATE_SEQUENCES, &S::CreateSequences, Cap::CounterUserTypesAsSequences},
};
// The driver can only take these options away: ResetFromDriver clears them when the capability is
// missing and otherwise keeps their value. ApplyEnablingRules does not walk this table, so the
// enabled state of these boxes is set in OnSetActive.
const DriverBox kUserTypeBoxes[] = {
    {O::IDC_CREATE_USER_TYPES, &S::CreateUserTypes, Cap::UserTypeCreation},
    {O::IDC_DROP_USER_TYPES, &S::DropUserTypes, Cap::UserTypeDrop},
};

// Every box with its option.
const std::pair<UINT, Option> kBoxes[] = {
    {O::IDC_CREATE_DATABASE, &S::CreateDatabase},
    {O::IDC_DROP_DATABASE, &S::DropDatabase},
    {O::IDC_OPEN_DATABASE, &S::OpenDatabase},
    {O::IDC_CLOSE_DATABASE, &S::CloseDatabase},
    {O::IDC_CREATE_TABLES, &S::CreateTables},
    {O::IDC_DROP_TABLES, &S::DropTables},
    {O::IDC_TABLE_COMMENTS, &S::TableComments},
    {O::IDC_ATTRIBUTE_COMMENTS, &S::AttributeComments},
    {O::IDC_CREATE_VIEWS, &S::CreateViews},
    {O::IDC_DROP_VIEWS, &S::DropViews},
    {O::IDC_PRIMARY_KEYS, &S::PrimaryKeys},
    {O::IDC_ALTERNATE_KEYS, &S::AlternateKeys},
    {O::IDC_FOREIGN_KEYS, &S::ForeignKeys},
    {O::IDC_VALUE_CONSTRAINTS, &S::ValueConstraints},
    {O::IDC_DECLARATIVE, &S::DeclarativeConstraints},
    {O::IDC_PRIMARY_KEY_INDEXES, &S::PrimaryKeyIndexes},
    {O::IDC_ALTERNATE_KEY_INDEXES, &S::AlternateKeyIndexes},
    {O::IDC_FOREIGN_KEY_INDEXES, &S::ForeignKeyIndexes},
    {O::IDC_OTHER_INDEXES, &S::OtherIndexes},
    {O::IDC_DROP_INDEXES, &S::DropIndexes},
    {O::IDC_CREATE_PROCEDURES, &S::CreateProcedures},
    {O::IDC_DROP_PROCEDURES, &S::DropProcedures},
    {O::IDC_UPPER_CASE, &S::UpperCase},
    {O::IDC_LOWER_CASE, &S::LowerCase},
    {O::IDC_ANSI, &S::Ansi},
    {O::IDC_SEVERAL_FILES, &S::SeveralFiles},
    {O::IDC_CREATE_RULES, &S::CreateRules},
    {O::IDC_CREATE_TABLESPACES, &S::CreateTablespaces},
    {O::IDC_DROP_TABLESPACES, &S::DropTablespaces},
    {O::IDC_CREATE_STORAGES, &S::CreateStorages},
    {O::IDC_DROP_STORAGES, &S::DropStorages},
    {O::IDC_CREATE_USER_TYPES, &S::CreateUserTypes},
    {O::IDC_DROP_USER_TYPES, &S::DropUserTypes},
    {O::IDC_CREATE_SEQUENCES, &S::CreateSequences},
};

// What a driver without a choice leaves nothing to decide about.
const UINT kDriverDependentBoxes[] = {
    O::IDC_CREATE_DATABASE, O::IDC_DROP_DATABASE, O::IDC_OPEN_DATABASE, O::IDC_CLOSE_DATABASE,
    O::IDC_CREATE_TABLES, O::IDC_DROP_TABLES, O::IDC_TABLE_COMMENTS, O::IDC_ATTRIBUTE_COMMENTS,
    O::IDC_CREATE_VIEWS, O::IDC_DROP_VIEWS, O::IDC_PRIMARY_KEYS, O::IDC_ALTERNATE_KEYS,
    O::IDC_FOREIGN_KEYS, O::IDC_VALUE_CONSTRAINTS, O::IDC_DECLARATIVE, O::IDC_PRIMARY_KEY_INDEXES,
    O::IDC_ALTERNATE_KEY_INDEXES, O::IDC_FOREIGN_KEY_INDEXES, O::IDC_OTHER_INDEXES, O::IDC_DROP_INDEXES,
    O::IDC_UPPER_CASE, O::IDC_LOWER_CASE, O::IDC_ANSI, O::IDC_CREATE_SEQUENCES,
};

// Decides whether dropping indexes makes sense for the driver. It serves both the option's value
// and the state of its box, which keeps the two in step.
BOOL AnyIndex(const CDriverSGBD& driver)
{
    return driver.GetCapability(Cap::PrimaryKeyIndexes) || driver.GetCapability(Cap::ForeignKeyIndexes) ||
           driver.GetCapability(Cap::OtherIndexes);
}

} // namespace

// --- COngletGenerationGeneral ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletGenerationGeneral, CPropertyPage)
    ON_CBN_SELCHANGE(COngletGenerationGeneral::IDC_DRIVER, OnDriverChanged)
    ON_BN_CLICKED(COngletGenerationGeneral::IDC_DRIVER_OPTIONS, OnDriverOptions)
    ON_BN_CLICKED(COngletGenerationGeneral::IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(COngletGenerationGeneral::IDC_ALL_TABLES, OnAllTables)
    ON_BN_CLICKED(COngletGenerationGeneral::IDC_SELECTED_TABLES, OnSelectedTables)
    ON_BN_CLICKED(COngletGenerationGeneral::IDC_CHOOSE_TABLES, OnChooseTables)
    ON_BN_CLICKED(COngletGenerationGeneral::IDC_VIEW_PROFILE, OnViewProfile)
    ON_LBN_SELCHANGE(COngletGenerationGeneral::IDC_PROFILES, OnProfileChanged)
    ON_LBN_DBLCLK(COngletGenerationGeneral::IDC_PROFILES, OnViewProfile)
END_MESSAGE_MAP()

COngletGenerationGeneral::COngletGenerationGeneral() : CPropertyPage(IDD) {}

// Builds the name from the file name alone, so the result carries no folder. The extension of the
// tables script is kept whole; only the part before the last dot is shortened.
CString COngletGenerationGeneral::RulesScriptName(const CString& tablesScriptPath)
{
    const CString name = FileNamePart(tablesScriptPath);
    const int dot = name.ReverseFind('.');
    const CString extension = name.Mid(dot + 1);
    CString base = dot >= 0 ? name.Left(dot) : CString();
    const CString suffix = AfxLoadString(kIdsRulesSuffix);
    // The suffix always survives whole and the base gives way. With a two-character suffix,
    // "customers.sql" has 9 + 2 > 8, so the base is cut to the 6 letters "custom"; "orders.sql"
    // has 6 + 2 = 8 and stays as it is. The max keeps the count from going negative when the
    // suffix alone exceeds 8 characters.
    if (base.GetLength() + suffix.GetLength() > kMaxRulesBase)
        base = base.Left(std::max(0, kMaxRulesBase - suffix.GetLength()));
    return base + suffix + "." + extension;
}

// The cast is unchecked: this page works only inside a CDialogGenerationScript, whose constructor
// adds it.
CDialogGenerationScript* COngletGenerationGeneral::Sheet() const
{
    return static_cast<CDialogGenerationScript*>(GetSheet());
}

// Only the three text fields travel through here. The table scope is kept by the button handlers,
// and the driver and profile are read from their lists when needed.
void COngletGenerationGeneral::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_SCRIPT_PATH, m_strTablesScriptPath);
    DDX_Text(dx, IDC_RULES_SCRIPT, m_strRulesScriptName);
    DDX_Text(dx, IDC_DATABASE_CODE, m_strDatabaseCode);
}

// The order matters: FillDrivers settles the driver, the driver gives the path its extension, and
// the path gives the rules script its name. Only then are the fields refreshed.
BOOL COngletGenerationGeneral::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LimitEdit(this, IDC_SCRIPT_PATH, kMaxScriptPath);
    LimitEdit(this, IDC_RULES_SCRIPT, kMaxRulesScriptName);
    const BOOL rules = Sheet()->IsRulesAllowed();
    Enable(this, IDC_RULES_SCRIPT, rules);

    FillDrivers();
    const CDriverSGBD* driver = Sheet()->GetDriver();
    // A derived path arrives without its extension, so the extension is appended rather than
    // replaced: "shop" becomes "shop.sql" for a driver whose extension is "sql". A path that was
    // not derived is shown as given.
    if (m_bDerivedPath && driver && !driver->m_strScriptExtension.IsEmpty())
        m_strTablesScriptPath += "." + driver->m_strScriptExtension;
    if (rules)
        m_strRulesScriptName = RulesScriptName(m_strTablesScriptPath);
    // The base class has already filled the fields once, before the path and the rules name were
    // completed, so they have to be written again.
    UpdateData(FALSE);

    auto* profiles = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES));
    // An empty profile list does not close the dialog. After the message the page stays open, but
    // with no profile to select UpdateControls keeps OK disabled.
    ReloadCheckProfileList(profiles, m_strCheckProfileName, modeldoc::kLogical);
    if (!profiles || profiles->GetCount() == 0)
        AfxMessageBox(AfxLoadString(kIdpNoCheckProfile), MB_OK);

    // The radio buttons are not part of the data exchange, so the scope is shown here by hand; any
    // nonzero scope means selected tables.
    CheckRadioButton(IDC_ALL_TABLES, IDC_SELECTED_TABLES, m_nTableScope ? IDC_SELECTED_TABLES : IDC_ALL_TABLES);
    UpdateControls();
    return TRUE;
}

void COngletGenerationGeneral::FillDrivers()
{
    CDriverSGBD* driver = Sheet()->GetDriver();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVER));
    if (combo && Sheet()->GetDriverList())
        FillDriverCombo(*Sheet()->GetDriverList(), combo, driver, FALSE, FALSE, FALSE, TRUE);
    // Without a combo box or a selection in it the sheet's driver becomes null, and the
    // UpdateControls call that follows in the callers disables OK and Browse.
    Sheet()->SetDriver(combo && combo->GetCurSel() >= 0 ? driver : nullptr);
}

// Derives the state of the controls from the sheet's driver and the selected profile, so it must
// run after either changes. OK belongs to the sheet, not to this page, and needs both of them.
void COngletGenerationGeneral::UpdateControls()
{
    const CDriverSGBD* driver = Sheet()->GetDriver();
    const BOOL profile =
        SelectedCheckProfile(DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES))) != nullptr ? TRUE : FALSE;
    Enable(Sheet(), IDOK, driver && profile);
    Enable(this, IDC_BROWSE, driver != nullptr);
    Enable(this, IDC_VIEW_PROFILE, profile);
    // A driver that accepts DAO changes the meaning of the path field: its label then names a
    // database instead of a tables script, and the rules script field is disabled even where rules
    // are allowed.
    const BOOL dao = driver && driver->m_bAcceptsDAO;
    SetDlgItemText(IDC_SCRIPT_LABEL, AfxLoadString(dao ? kIdsDaoDatabaseLabel : kIdsTablesScriptLabel));
    Enable(this, IDC_RULES_SCRIPT, Sheet()->IsRulesAllowed() && driver && !dao);
}

void COngletGenerationGeneral::FocusOk()
{
    if (CWnd* ok = Sheet()->GetDlgItem(IDOK))
        Sheet()->GotoDlgCtrl(ok);
}

void COngletGenerationGeneral::OnDriverChanged()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVER));
    if (!combo)
        return;
    // An empty box clears the driver. A box with entries but no selection falls back to its first
    // entry; selecting it from code sends no change notification, so the method simply carries on
    // with that entry.
    if (combo->GetCurSel() < 0) {
        if (combo->GetCount() == 0) {
            Sheet()->SetDriver(nullptr);
            UpdateControls();
            return;
        }
        combo->SetCurSel(0);
    }
    auto* driver = static_cast<CDriverSGBD*>(combo->GetItemDataPtr(combo->GetCurSel()));
    // Choosing the same driver again must not touch the path or the rules script name, which the
    // user may have edited.
    if (driver == Sheet()->GetDriver())
        return;
    Sheet()->SetDriver(driver);
    // The name is stored beside the pointer because OnDriverOptions finds the driver again by name
    // once the settings dialog has closed.
    Sheet()->SetDriverName(driver->GetName());
    if (m_bDerivedPath && !driver->m_strScriptExtension.IsEmpty()) {
        // Takes in what the user has typed since the last exchange; otherwise the
        // UpdateData(FALSE) below would overwrite it with the old text.
        UpdateData(TRUE);
        // Only an extension of up to three letters is the proposal's own.
        const CString base = CTransformationMLDMPD::WithoutShortExtension(m_strTablesScriptPath);
        // An unchanged base means there was no short extension to replace, and the path is left
        // alone. Going from "sql" to "ddl" turns "shop.sql" into "shop.ddl", while "shop" stays
        // "shop". The rules script name follows only when the path has changed, replacing whatever
        // was in its field.
        if (base != m_strTablesScriptPath) {
            m_strTablesScriptPath = base + "." + driver->m_strScriptExtension;
            if (Sheet()->IsRulesAllowed())
                m_strRulesScriptName = RulesScriptName(m_strTablesScriptPath);
        }
        UpdateData(FALSE);
    }
    UpdateControls();
}

void COngletGenerationGeneral::OnDriverOptions()
{
    CDialogGenerationScript* sheet = Sheet();
    CListDriverSGBD* drivers = sheet->GetDriverList();
    {
        CDialogParametrageDrivers settings(drivers, sheet->GetDriver(), this);
        // Remembered for the search after the dialog. The driver may no longer exist by then, so
        // its address is looked up in the list before its name is read.
        CDriverSGBD* driver = sheet->GetDriver();
        // After OK a driver renamed there keeps being chosen; after Cancel the
        // list holds drivers read again from the files, found again by name.
        if (settings.DoModal() == IDOK && driver && drivers && drivers->GetList().Find(driver))
            sheet->SetDriverName(driver->GetName());
    }
    // The pointer held by the sheet may be stale after the settings dialog, so it is replaced by a
    // lookup on the name. FillDrivers then rebuilds the combo box, since drivers may have been
    // added, renamed or removed.
    sheet->SetDriver(drivers ? drivers->FindDriver(sheet->GetDriverName()) : nullptr);
    FillDrivers();
    UpdateControls();
    FocusOk();
}

void COngletGenerationGeneral::OnBrowse()
{
    // Brings the typed path into the member, so that the file dialog opens on what the field
    // shows.
    UpdateData(TRUE);
    const CDriverSGBD* driver = Sheet()->GetDriver();
    if (!driver)
        return;
    const CString& extension = driver->m_strScriptExtension;
    // The filter for all files serves only a driver without an extension. For a driver named "X"
    // with extension "sql" the filter becomes "X (*.sql)|*.sql||", and the extension is also added
    // to names typed without one.
    CString filter = AfxLoadString(kIdsAllFilesFilter);
    CString defaultExtension;
    if (!extension.IsEmpty()) {
        filter = driver->GetName() + " (*." + extension + ")|*." + extension + "||";
        defaultExtension = extension;
        defaultExtension.MakeUpper();
    }
    // This is an open dialog, but the flags do not require the file to exist, so the name of a
    // script still to be created can be entered.
    CFileDialog dialog(TRUE, defaultExtension.IsEmpty() ? nullptr : static_cast<LPCTSTR>(defaultExtension),
                       m_strTablesScriptPath, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, this);
    // The dialog structure keeps only a pointer to the title, so the string needs a named variable
    // that lives until DoModal has returned.
    const CString title = AfxLoadString(kIdsChooseScript);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK) {
        m_strTablesScriptPath = dialog.GetPathName();
        if (Sheet()->IsRulesAllowed())
            m_strRulesScriptName = RulesScriptName(m_strTablesScriptPath);
        UpdateData(FALSE);
    }
    FocusOk();
}

void COngletGenerationGeneral::OnAllTables() { m_nTableScope = 0; }

void COngletGenerationGeneral::OnSelectedTables() { m_nTableScope = 1; }

void COngletGenerationGeneral::OnChooseTables()
{
    // Asking to choose tables implies the selected scope, so the radio button is moved before the
    // dialog opens.
    if (m_nTableScope == 0) {
        m_nTableScope = 1;
        CheckRadioButton(IDC_ALL_TABLES, IDC_SELECTED_TABLES, IDC_SELECTED_TABLES);
    }
    if (m_pTables) {
        // Without its pictures the dialog is not shown: the choice stays.
        try {
            CDialogSelectionTables dialog(m_pDocument, m_pTables, this);
            dialog.DoModal();
        } catch (const CResourceException&) {
        }
    }
    // The outcome is judged by the list and not by how the dialog was closed. An empty selection
    // would generate nothing, so the scope returns to all tables.
    if (!m_pTables || m_pTables->IsEmpty()) {
        m_nTableScope = 0;
        CheckRadioButton(IDC_ALL_TABLES, IDC_SELECTED_TABLES, IDC_ALL_TABLES);
    }
}

void COngletGenerationGeneral::OnProfileChanged() { UpdateControls(); }

void COngletGenerationGeneral::OnViewProfile()
{
    CControle* profile = SelectedCheckProfile(DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES)));
    // A double click in the list also arrives here, possibly with no profile selected.
    if (!profile)
        return;
    ViewCheckProfile(profile, modeldoc::kLogical);
    UpdateControls();
    FocusOk();
}

// OK can be pressed while the options page is in front. This page is therefore activated first,
// because a control on a hidden page could not take the focus.
void COngletGenerationGeneral::Refuse(UINT messageId, UINT focusId)
{
    AfxMessageBox(AfxLoadString(messageId), MB_OK);
    Sheet()->SetActivePage(this);
    if (CWnd* control = GetDlgItem(static_cast<int>(focusId)))
        GotoDlgCtrl(control);
}

// Returning FALSE keeps the sheet open. The checks run from the path to the rules script to the
// profile and stop at the first failure, so the user sees one message at a time.
BOOL COngletGenerationGeneral::OnApply()
{
    if (!UpdateData(TRUE) || !Sheet()->GetDriver())
        return FALSE;
    if (m_strTablesScriptPath.IsEmpty()) {
        Refuse(kIdpNoScriptPath, IDC_SCRIPT_PATH);
        return FALSE;
    }
    // The option as it stands, whether or not its page was shown.
    if (Sheet()->IsRulesAllowed() && Sheet()->m_optionsPage.GetOptions().CreateRules) {
        if (m_strRulesScriptName.IsEmpty()) {
            Refuse(kIdpNoRulesScript, IDC_RULES_SCRIPT);
            return FALSE;
        }
        // The rules script is proposed as a bare name, so it is compared with the file name of the
        // tables script and not with its whole path.
        if (m_strRulesScriptName == FileNamePart(m_strTablesScriptPath)) {
            Refuse(kIdpSameScriptNames, IDC_RULES_SCRIPT);
            return FALSE;
        }
    }
    CControle* profile = SelectedCheckProfile(DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES)));
    if (!profile) {
        AfxMessageBox(AfxLoadString(kIdpNoCheckProfileSelected), MB_OK);
        return FALSE;
    }
    // The outputs are filled only once all the checks above have passed, so a refused OK leaves
    // the profile and the caller's table list as they were.
    m_pCheckProfile = profile;
    // With all tables in scope the list is filled from the document here, so the caller finds the
    // tables in the same list for both scopes.
    if (m_nTableScope == 0 && m_pTables && m_pDocument)
        m_pDocument->CollectObjectsOfType(CTable::kTypeCode, m_pTables);
    return CPropertyPage::OnApply();
}

// --- COngletGenerationOptions ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletGenerationOptions, CPropertyPage)
    ON_BN_CLICKED(COngletGenerationOptions::IDC_UPPER_CASE, OnCaseOrForeignKeys)
    ON_BN_CLICKED(COngletGenerationOptions::IDC_LOWER_CASE, OnCaseOrForeignKeys)
    ON_BN_CLICKED(COngletGenerationOptions::IDC_FOREIGN_KEYS, OnCaseOrForeignKeys)
END_MESSAGE_MAP()

COngletGenerationOptions::COngletGenerationOptions() : CPropertyPage(IDD) {}

CDialogGenerationScript* COngletGenerationOptions::Sheet() const
{
    return static_cast<CDialogGenerationScript*>(GetSheet());
}

// Rules and procedure options are cleared when rules are not allowed, because their boxes are then
// disabled and the user could not untick them. Declarative constraints need foreign keys: with
// ForeignKeys 0 and DeclarativeConstraints 1 the latter is stored as 0.
void COngletGenerationOptions::SetOptions(const CScriptGenerationOptions& options, BOOL rulesAllowed)
{
    m_options = options;
    if (!rulesAllowed) {
        m_options.CreateRules = 0;
        m_options.CreateProcedures = 0;
        m_options.DropProcedures = 0;
    }
    m_options.DeclarativeConstraints = options.ForeignKeys && options.DeclarativeConstraints ? 1 : 0;
}

void COngletGenerationOptions::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    for (const auto& [id, option] : kBoxes) {
        // The option passes through a local int because the exchange needs an int while the option
        // is a DWORD. The same loop serves both directions, and each option ends up as exactly 0
        // or 1.
        int value = m_options.*option ? 1 : 0;
        DDX_Check(dx, static_cast<int>(id), value);
        m_options.*option = value ? 1 : 0;
    }
}

BOOL COngletGenerationOptions::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const BOOL rules = Sheet()->IsRulesAllowed();
    // These three depend on the sheet's rules setting, which no driver change affects, so setting
    // them once is enough and ApplyEnablingRules leaves them out.
    for (UINT id : {IDC_CREATE_RULES, IDC_CREATE_PROCEDURES, IDC_DROP_PROCEDURES})
        Enable(this, id, rules);
    ApplyEnablingRules();
    return TRUE;
}

// Works from m_options, so a caller reacting to a click must fetch the boxes with UpdateData(TRUE)
// first. Without a driver the boxes are only disabled and their options keep their values.
void COngletGenerationOptions::ApplyEnablingRules()
{
    const CDriverSGBD* driver = Sheet()->GetDriver();
    if (!driver) {
        for (UINT id : kDriverDependentBoxes)
            Enable(this, id, FALSE);
        return;
    }
    // A forbidden option is cleared in both places: if the box kept its tick, the next
    // UpdateData(TRUE) would read the option back as 1. An allowed option keeps its value.
    auto allow = [&](UINT id, Option option, BOOL allowed) {
        Enable(this, id, allowed);
        if (!allowed) {
            m_options.*option = 0;
            CheckDlgButton(static_cast<int>(id), BST_UNCHECKED);
        }
    };
    for (const DriverBox& box : kDriverBoxes)
        allow(box.id, box.option, driver->GetCapability(box.capability));
    for (const DriverBox& box : kEnabledBoxes)
        allow(box.id, box.option, driver->GetCapability(box.capability));
    allow(IDC_DROP_INDEXES, &S::DropIndexes, AnyIndex(*driver));
    // Must come after the loop over kDriverBoxes, which clears ForeignKeys for a driver without
    // foreign keys; this test then sees the 0 and clears the declarative option as well.
    allow(IDC_DECLARATIVE, &S::DeclarativeConstraints,
          driver->GetCapability(Cap::DeclarativeConstraints) && m_options.ForeignKeys);
    for (UINT id : {IDC_CREATE_TABLES, IDC_VALUE_CONSTRAINTS, IDC_ANSI})
        Enable(this, id, TRUE);
    // Upper and lower case exclude each other: ticking one disables the other, and unticking it
    // makes both available again.
    Enable(this, IDC_UPPER_CASE, !m_options.LowerCase);
    Enable(this, IDC_LOWER_CASE, !m_options.UpperCase);
}

// Changes m_options only; the caller has to show the result with UpdateData(FALSE). Unlike
// ApplyEnablingRules it also switches options on, not just off.
void COngletGenerationOptions::ResetFromDriver()
{
    const CDriverSGBD* driver = Sheet()->GetDriver();
    if (!driver)
        return;
    for (const DriverBox& box : kDriverBoxes)
        m_options.*box.option = driver->GetCapability(box.capability) ? 1 : 0;
    m_options.DropIndexes = AnyIndex(*driver) ? 1 : 0;
    m_options.DeclarativeConstraints = driver->GetCapability(Cap::ForeignKeys) ? 1 : 0;
    // User types and sequences are cleared when the driver cannot do them, but never switched on
    // here, so the user's own choice survives for a driver that can.
    for (const DriverBox& box : kUserTypeBoxes)
        if (!driver->GetCapability(box.capability))
            m_options.*box.option = 0;
    if (!driver->GetCapability(Cap::CounterUserTypesAsSequences))
        m_options.CreateSequences = 0;
}

BOOL COngletGenerationOptions::OnSetActive()
{
    CPropertyPage::OnSetActive();
    const CDriverSGBD* driver = Sheet()->GetDriver();
    if (!driver) {
        ApplyEnablingRules();
        return TRUE;
    }
    // The reset precedes UpdateData(FALSE) so that the boxes show the driver's values. It also
    // undoes earlier choices in the driver boxes: with a driver that can drop tables, an unticked
    // box for dropping them is ticked again when the page returns to the front.
    ResetFromDriver();
    UpdateData(FALSE);
    for (const DriverBox& box : kDriverBoxes)
        Enable(this, box.id, driver->GetCapability(box.capability));
    for (const DriverBox& box : kEnabledBoxes)
        Enable(this, box.id, driver->GetCapability(box.capability));
    for (const DriverBox& box : kUserTypeBoxes)
        Enable(this, box.id, driver->GetCapability(box.capability));
    Enable(this, IDC_DROP_INDEXES, AnyIndex(*driver));
    Enable(this, IDC_DECLARATIVE, driver->GetCapability(Cap::DeclarativeConstraints));
    for (UINT id : {IDC_CREATE_TABLES, IDC_VALUE_CONSTRAINTS, IDC_ANSI})
        Enable(this, id, TRUE);
    return TRUE;
}

// Unticking foreign keys clears and disables the declarative box. Ticking them again enables that
// box if the driver allows it, but does not restore its tick.
void COngletGenerationOptions::OnCaseOrForeignKeys()
{
    UpdateData(TRUE);
    ApplyEnablingRules();
}

// --- CDialogGenerationScript ----------------------------------------------------------------------

CDialogGenerationScript::CDialogGenerationScript(CListDriverSGBD* drivers, CMessageDoc* document, CObList* tables,
                                                 BOOL rulesAllowed, CWnd* parent)
    : CPropertySheet(kCaption, parent), m_pDrivers(drivers), m_bRulesAllowed(rulesAllowed)
{
    // Removes the Apply button, so the pages' OnApply runs on OK. The flag has to be set before
    // the sheet is created.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_general.m_pDocument = document;
    m_general.m_pTables = tables;
    // The pages are members of the sheet, which keeps only their addresses. The general page comes
    // first and is the one shown at the opening.
    AddPage(&m_general);
    AddPage(&m_optionsPage);
}

INT_PTR CDialogGenerationScript::DoModal()
{
    // A stored name takes precedence over a driver set earlier. If it matches nothing the driver
    // becomes null, and DefaultDriver then picks the first one offered.
    if (!m_strDriverName.IsEmpty())
        m_pDriver = m_pDrivers ? m_pDrivers->FindDriver(m_strDriverName) : nullptr;
    m_pDriver = m_pDrivers ? DefaultDriver(*m_pDrivers, m_pDriver) : nullptr;
    // Stops before any window is created, and the caller sees the same result as after Cancel.
    if (!m_pDriver) {
        AfxMessageBox(AfxLoadString(kIdpNoDriver), MB_OK);
        return IDCANCEL;
    }
    return CPropertySheet::DoModal();
}

BOOL CDialogGenerationScript::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    CenterWindow();
    return TRUE;
}

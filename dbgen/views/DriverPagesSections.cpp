/*
 * Edits the current driver from seven settings pages, each tied to one of the driver's section
 * lists. LoadFromDriver copies driver fields into the page's members, DoDataExchange moves those
 * members to and from the controls, and the notification handlers send a changed value to the
 * driver through WriteCapability for check boxes and WriteBack for edits. No page here keeps a
 * driver pointer: each step asks GetCurrentDriver again and must cope with null. Overrides that
 * extend a step of the base page run the base first. Langage has nothing beyond its section list,
 * and Storage also opens a dialog that edits option definitions.
 */
#include "dbgen/views/DriverPagesSections.h"

#include "dialogs/relational/DialogOptionsStorage.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "document/DriverSGBD.h"
#include "platform/core/Exception.h"
#include "platform/ui/Edit.h"

namespace {

// The section lists the pages edit.
constexpr int kRulesList = 7;
// These numbers go unchanged to GetSectionList, so they must agree with the driver's own numbering
// of its lists. A wrong value still compiles and makes the page edit another page's sections; 4
// and 14, for instance, are the lists of the Types page.
constexpr int kTriggersList = 8;
constexpr int kLanguageList = 9;
constexpr int kViewsList = 10;
constexpr int kProceduresList = 11;
constexpr int kStorageList = 12;
constexpr int kUserTypesList = 13;

// Comment wrapping shown without a driver: the width a new driver starts with.
constexpr UINT kDefaultCommentWrap = 80;

// Without a driver the result is null rather than an empty list, so whoever receives a
// SectionListOf result has to test it.
const CObList* ListOf(CDriverSGBD* driver, int list) { return driver ? driver->GetSectionList(list) : nullptr; }

// A missing control, or one that is not a CEdit object, makes the downcast null and is skipped
// silently, leaving that edit without a limit. LimitText restricts only what the user types: a
// longer value already stored in the driver is still shown whole.
void LimitEdit(CWnd* page, UINT id, int maxChars)
{
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, page->GetDlgItem(static_cast<int>(id))))
        edit->LimitText(maxChars);
}

using Cap = DriverCapability;

} // namespace

// --- Règles ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDriverRegles, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverRegles::IDC_ACCEPTS, OnAccepts)
    ON_EN_UPDATE(COngletDriverRegles::IDC_COMMENT_WRAP, OnChangeCommentWrap)
    ON_EN_UPDATE(COngletDriverRegles::IDC_MAX_NAME, OnChangeMaxName)
END_MESSAGE_MAP()

COngletDriverRegles::COngletDriverRegles() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverRegles::SectionListOf(CDriverSGBD* driver) const { return ListOf(driver, kRulesList); }

// Runs in both directions: toward the controls when the dialog is filled, and back into the
// members when they are read. A control left out here would neither show the driver's value nor
// deliver the user's.
void COngletDriverRegles::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    DDX_Check(dx, IDC_ACCEPTS, m_bAccepts);
    DDX_Text(dx, IDC_COMMENT_WRAP, m_nCommentWrap);
    DDX_Text(dx, IDC_MAX_NAME, m_nMaxName);
}

BOOL COngletDriverRegles::OnInitDialog()
{
    // The base result is dropped; returning TRUE at the end leaves Windows to set the initial
    // focus.
    COngletDriverSGBD::OnInitDialog();
    // Two characters cap the typed width at 99, enough for the default of 80; the three of the
    // name length allow up to 999.
    LimitEdit(this, IDC_COMMENT_WRAP, 2);
    LimitEdit(this, IDC_MAX_NAME, 3);
    return TRUE;
}

// Fills members only. The controls show the new values after the next data exchange toward the
// dialog, which therefore has to come after this method, not within the base call at its start.
void COngletDriverRegles::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    // Comparing with 0 reduces any nonzero flag to 1. DDX_Check would take a raw 2 for the third,
    // indeterminate state of a check box.
    m_bAccepts = driver ? driver->m_bRules != 0 : FALSE;
    // The cast keeps the low 16 bits as an unsigned number before widening to UINT: a stored -1
    // would show as 65535, not as 4294967295. Without a driver the fallback equals the member's
    // initial value in the class, so the two should change together.
    m_nCommentWrap = driver ? static_cast<WORD>(driver->m_nCommentWrapLength) : kDefaultCommentWrap;
    m_nMaxName = driver ? static_cast<WORD>(driver->m_nMaxRuleName) : 0;
}

void COngletDriverRegles::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    const CDriverSGBD* driver = GetCurrentDriver();
    // The driver is dereferenced with no null test of its own, so CanEdit() has to be FALSE when
    // there is no current driver, and it has to stay on the left of the &&. The two lengths are
    // editable only while the driver accepts rules; the check box itself depends on CanEdit()
    // alone, otherwise a cleared box could never be set again.
    const BOOL lengths = CanEdit() && driver->m_bRules;
    EnableItem(IDC_ACCEPTS, CanEdit());
    EnableItem(IDC_COMMENT_WRAP, lengths);
    EnableItem(IDC_MAX_NAME, lengths);
}

// Goes through the capability setter instead of writing m_bRules directly, because a capability
// also switches sections; a plain assignment would leave the sections behind. No driver is passed,
// so the base page finds it.
void COngletDriverRegles::OnAccepts() { WriteCapability(Cap::Rules, m_bAccepts); }

// EN_UPDATE arrives on every edit of the text, so the driver follows the typing and does not wait
// for OK.
void COngletDriverRegles::OnChangeCommentWrap()
{
    // The test is needed because the argument names a field of the driver: with a null pointer
    // there is no field to pass.
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_nCommentWrapLength, m_nCommentWrap);
}

void COngletDriverRegles::OnChangeMaxName()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_nMaxRuleName, m_nMaxName);
}

// --- Vues SQL -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDriverVuesSQL, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverVuesSQL::IDC_CREATION, OnCreation)
    ON_BN_CLICKED(COngletDriverVuesSQL::IDC_DROP, OnDrop)
    ON_EN_UPDATE(COngletDriverVuesSQL::IDC_MAX_NAME, OnChangeMaxName)
END_MESSAGE_MAP()

COngletDriverVuesSQL::COngletDriverVuesSQL() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverVuesSQL::SectionListOf(CDriverSGBD* driver) const { return ListOf(driver, kViewsList); }

void COngletDriverVuesSQL::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    DDX_Check(dx, IDC_CREATION, m_bCreation);
    DDX_Check(dx, IDC_DROP, m_bDrop);
    DDX_Text(dx, IDC_MAX_NAME, m_nMaxName);
}

BOOL COngletDriverVuesSQL::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    LimitEdit(this, IDC_MAX_NAME, 3);
    return TRUE;
}

void COngletDriverVuesSQL::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    // Creation and drop are independent flags: either may be set without the other, and each has
    // its own capability.
    m_bCreation = driver ? driver->m_bViewCreation != 0 : FALSE;
    m_bDrop = driver ? driver->m_bViewDrop != 0 : FALSE;
    m_nMaxName = driver ? static_cast<WORD>(driver->m_nMaxViewName) : 0;
}

void COngletDriverVuesSQL::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    // Unlike the rules page, the name length stays editable even when creation is unchecked, since
    // only CanEdit() counts here.
    for (UINT id : {IDC_CREATION, IDC_DROP, IDC_MAX_NAME})
        EnableItem(id, CanEdit());
}

void COngletDriverVuesSQL::OnCreation() { WriteCapability(Cap::ViewCreation, m_bCreation); }
void COngletDriverVuesSQL::OnDrop() { WriteCapability(Cap::ViewDrop, m_bDrop); }

void COngletDriverVuesSQL::OnChangeMaxName()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_nMaxViewName, m_nMaxName);
}

// --- Procédures -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDriverProcedures, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverProcedures::IDC_CREATION, OnCreation)
    ON_BN_CLICKED(COngletDriverProcedures::IDC_DROP, OnDrop)
    ON_EN_UPDATE(COngletDriverProcedures::IDC_MAX_NAME, OnChangeMaxName)
    ON_EN_UPDATE(COngletDriverProcedures::IDC_PARAMETER_SEPARATOR, OnChangeParameterSeparator)
END_MESSAGE_MAP()

COngletDriverProcedures::COngletDriverProcedures() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverProcedures::SectionListOf(CDriverSGBD* driver) const
{
    return ListOf(driver, kProceduresList);
}

void COngletDriverProcedures::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    DDX_Check(dx, IDC_CREATION, m_bCreation);
    DDX_Check(dx, IDC_DROP, m_bDrop);
    DDX_Text(dx, IDC_MAX_NAME, m_nMaxName);
    DDX_Text(dx, IDC_PARAMETER_SEPARATOR, m_strParameterSeparator);
}

BOOL COngletDriverProcedures::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    LimitEdit(this, IDC_MAX_NAME, 32);
    // Three typed characters are the most a parameter separator can have; a comma followed by a
    // space uses two of them.
    LimitEdit(this, IDC_PARAMETER_SEPARATOR, 3);
    return TRUE;
}

void COngletDriverProcedures::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    m_bCreation = driver ? driver->m_bProcedureCreation != 0 : FALSE;
    m_bDrop = driver ? driver->m_bProcedureDrop != 0 : FALSE;
    m_nMaxName = driver ? static_cast<WORD>(driver->m_nMaxProcedureName) : 0;
    // Without a driver the text becomes empty, so the separator of the previously shown driver
    // does not linger on the page.
    m_strParameterSeparator = driver ? driver->m_strParameterSeparator : CString();
}

void COngletDriverProcedures::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    for (UINT id : {IDC_CREATION, IDC_DROP, IDC_MAX_NAME, IDC_PARAMETER_SEPARATOR})
        EnableItem(id, CanEdit());
}

void COngletDriverProcedures::OnCreation() { WriteCapability(Cap::ProcedureCreation, m_bCreation); }
void COngletDriverProcedures::OnDrop() { WriteCapability(Cap::ProcedureDrop, m_bDrop); }

void COngletDriverProcedures::OnChangeMaxName()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_nMaxProcedureName, m_nMaxName);
}

void COngletDriverProcedures::OnChangeParameterSeparator()
{
    // The same call serves text and numbers: the driver's field comes first, the page's member
    // second.
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_strParameterSeparator, m_strParameterSeparator);
}

// --- Storage --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDriverStorage, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverStorage::IDC_TABLESPACE_CREATION, OnTablespaceCreation)
    ON_BN_CLICKED(COngletDriverStorage::IDC_TABLESPACE_DROP, OnTablespaceDrop)
    ON_BN_CLICKED(COngletDriverStorage::IDC_STORAGE_CREATION, OnStorageCreation)
    ON_BN_CLICKED(COngletDriverStorage::IDC_STORAGE_DROP, OnStorageDrop)
    ON_EN_UPDATE(COngletDriverStorage::IDC_OPTION_SEPARATOR, OnChangeOptionSeparator)
    ON_BN_CLICKED(COngletDriverStorage::IDC_STORAGE_OPTIONS, OnStorageOptions)
    ON_BN_CLICKED(COngletDriverStorage::IDC_TABLESPACE_OPTIONS, OnTablespaceOptions)
END_MESSAGE_MAP()

COngletDriverStorage::COngletDriverStorage() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverStorage::SectionListOf(CDriverSGBD* driver) const { return ListOf(driver, kStorageList); }

// The two option buttons have no entry here because they hold no value; they only open a dialog.
void COngletDriverStorage::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    DDX_Check(dx, IDC_TABLESPACE_CREATION, m_bTablespaceCreation);
    DDX_Check(dx, IDC_TABLESPACE_DROP, m_bTablespaceDrop);
    DDX_Check(dx, IDC_STORAGE_CREATION, m_bStorageCreation);
    DDX_Check(dx, IDC_STORAGE_DROP, m_bStorageDrop);
    DDX_Text(dx, IDC_OPTION_SEPARATOR, m_strOptionSeparator);
}

BOOL COngletDriverStorage::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    LimitEdit(this, IDC_OPTION_SEPARATOR, 3);
    return TRUE;
}

void COngletDriverStorage::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    m_bTablespaceCreation = driver ? driver->m_bTablespaceCreation != 0 : FALSE;
    m_bTablespaceDrop = driver ? driver->m_bTablespaceDrop != 0 : FALSE;
    m_bStorageCreation = driver ? driver->m_bStorageCreation != 0 : FALSE;
    m_bStorageDrop = driver ? driver->m_bStorageDrop != 0 : FALSE;
    m_strOptionSeparator = driver ? driver->m_strOptionSeparator : CString();
}

void COngletDriverStorage::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    // A new control on this page must be added to this list as well, or it stays enabled while the
    // driver cannot be edited.
    for (UINT id : {IDC_TABLESPACE_CREATION, IDC_TABLESPACE_DROP, IDC_STORAGE_CREATION, IDC_STORAGE_DROP,
             IDC_OPTION_SEPARATOR, IDC_STORAGE_OPTIONS, IDC_TABLESPACE_OPTIONS})
        EnableItem(id, CanEdit());
}

// Each of the four boxes pairs one capability with one member. Crossing a pair would compile
// without complaint, since the members are all BOOL, and would change the wrong driver setting.
void COngletDriverStorage::OnTablespaceCreation() { WriteCapability(Cap::TablespaceCreation, m_bTablespaceCreation); }
void COngletDriverStorage::OnTablespaceDrop() { WriteCapability(Cap::TablespaceDrop, m_bTablespaceDrop); }
void COngletDriverStorage::OnStorageCreation() { WriteCapability(Cap::StorageCreation, m_bStorageCreation); }
void COngletDriverStorage::OnStorageDrop() { WriteCapability(Cap::StorageDrop, m_bStorageDrop); }

void COngletDriverStorage::OnChangeOptionSeparator()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_strOptionSeparator, m_strOptionSeparator);
}

// Both buttons share one routine; the number alone decides which definitions the dialog edits.
void COngletDriverStorage::OnStorageOptions() { EditOptions(1); }
void COngletDriverStorage::OnTablespaceOptions() { EditOptions(2); }

void COngletDriverStorage::EditOptions(int kind)
{
    // Repeats the condition that enables the buttons, so a command that arrives in another way
    // cannot open the dialog on a driver that may not be edited.
    if (!CanEdit())
        return;
    // The try block covers construction as well as the modal run, because the constructor can
    // already fail on a missing picture. Only CResourceException is absorbed; any other exception
    // leaves this method.
    try {
        // The dialog writes the definitions into the driver itself, and only at OK.
        CDialogOptionsStorage dialog(kind, this);
        // Mode and driver are set before DoModal, which returns only once the dialog has closed;
        // set afterwards, they would come too late for its controls.
        dialog.SetDefinitionMode(TRUE);
        dialog.SetDriver(GetCurrentDriver());
        // Only OK marks the settings as modified. After Cancel the driver is as it was, so there
        // is nothing to save.
        if (dialog.DoModal() == IDOK)
            SetModified();
    } catch (const CResourceException&) {
        // Without its pictures the dialog is not shown: nothing changes.
    }
}

// --- Langage --------------------------------------------------------------------------------------

COngletDriverLangage::COngletDriverLangage() : COngletDriverSGBD(IDD) {}

// The page's single override: loading, enabling and section editing are the base page's, and with
// no controls of its own it needs neither a message map nor a data exchange.
const CObList* COngletDriverLangage::SectionListOf(CDriverSGBD* driver) const { return ListOf(driver, kLanguageList); }

// --- Triggers -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDriverTriggers, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverTriggers::IDC_DROP, OnDrop)
    ON_BN_CLICKED(COngletDriverTriggers::IDC_INSERT, OnInsert)
    ON_BN_CLICKED(COngletDriverTriggers::IDC_UPDATE, OnUpdate)
    ON_BN_CLICKED(COngletDriverTriggers::IDC_DELETE, OnDelete)
    ON_EN_UPDATE(COngletDriverTriggers::IDC_EXTENSION, OnChangeExtension)
END_MESSAGE_MAP()

COngletDriverTriggers::COngletDriverTriggers() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverTriggers::SectionListOf(CDriverSGBD* driver) const { return ListOf(driver, kTriggersList); }

void COngletDriverTriggers::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    DDX_Check(dx, IDC_DROP, m_bDrop);
    DDX_Check(dx, IDC_INSERT, m_bInsert);
    DDX_Check(dx, IDC_UPDATE, m_bUpdate);
    DDX_Check(dx, IDC_DELETE, m_bDelete);
    DDX_Text(dx, IDC_EXTENSION, m_strExtension);
}

BOOL COngletDriverTriggers::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    // The limit counts typed characters: "sql" fits, a fourth character is refused.
    LimitEdit(this, IDC_EXTENSION, 3);
    return TRUE;
}

void COngletDriverTriggers::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    m_bDrop = driver ? driver->m_bTriggerDrop != 0 : FALSE;
    // The three trigger events are separate flags, so a driver may support, say, insert and delete
    // triggers but not update triggers.
    m_bInsert = driver ? driver->m_bInsertTriggers != 0 : FALSE;
    m_bUpdate = driver ? driver->m_bUpdateTriggers != 0 : FALSE;
    m_bDelete = driver ? driver->m_bDeleteTriggers != 0 : FALSE;
    m_strExtension = driver ? driver->m_strTriggerScriptExtension : CString();
}

void COngletDriverTriggers::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    for (UINT id : {IDC_DROP, IDC_INSERT, IDC_UPDATE, IDC_DELETE, IDC_EXTENSION})
        EnableItem(id, CanEdit());
}

void COngletDriverTriggers::OnDrop() { WriteCapability(Cap::TriggerDrop, m_bDrop); }
void COngletDriverTriggers::OnInsert() { WriteCapability(Cap::InsertTriggers, m_bInsert); }
void COngletDriverTriggers::OnUpdate() { WriteCapability(Cap::UpdateTriggers, m_bUpdate); }
void COngletDriverTriggers::OnDelete() { WriteCapability(Cap::DeleteTriggers, m_bDelete); }

// Writes the extension as it is being typed, so the driver briefly holds partial texts such as "s"
// and "sq" on the way to "sql".
void COngletDriverTriggers::OnChangeExtension()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_strTriggerScriptExtension, m_strExtension);
}

// --- Typ. Utilisat. -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDriverTypesUtilisateur, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverTypesUtilisateur::IDC_CREATION, OnCreation)
    ON_BN_CLICKED(COngletDriverTypesUtilisateur::IDC_DROP, OnDrop)
    ON_BN_CLICKED(COngletDriverTypesUtilisateur::IDC_SEQUENCES, OnSequences)
    ON_EN_UPDATE(COngletDriverTypesUtilisateur::IDC_MAX_NAME, OnChangeMaxName)
    ON_EN_UPDATE(COngletDriverTypesUtilisateur::IDC_VALUE_SEPARATOR, OnChangeValueSeparator)
END_MESSAGE_MAP()

COngletDriverTypesUtilisateur::COngletDriverTypesUtilisateur() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverTypesUtilisateur::SectionListOf(CDriverSGBD* driver) const
{
    return ListOf(driver, kUserTypesList);
}

void COngletDriverTypesUtilisateur::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    DDX_Check(dx, IDC_CREATION, m_bCreation);
    DDX_Check(dx, IDC_DROP, m_bDrop);
    // This control's id, 8950, is also that of the creation box on the Vues SQL page. They do not
    // clash, because ids are looked up within one page's window and each page class has its own
    // message map.
    DDX_Check(dx, IDC_SEQUENCES, m_bSequences);
    DDX_Text(dx, IDC_MAX_NAME, m_nMaxName);
    DDX_Text(dx, IDC_VALUE_SEPARATOR, m_strValueSeparator);
}

BOOL COngletDriverTypesUtilisateur::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    LimitEdit(this, IDC_MAX_NAME, 3);
    // Leaves far more room than the three characters given to the separators of the Procédures and
    // Storage pages.
    LimitEdit(this, IDC_VALUE_SEPARATOR, 32);
    return TRUE;
}

void COngletDriverTypesUtilisateur::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    m_bCreation = driver ? driver->m_bUserTypeCreation != 0 : FALSE;
    m_bDrop = driver ? driver->m_bUserTypeDrop != 0 : FALSE;
    m_bSequences = driver ? driver->m_bCounterUserTypesAsSequences != 0 : FALSE;
    // A length of 0 stands in when there is no driver; the edit is then disabled, so it cannot be
    // typed over and written back.
    m_nMaxName = driver ? static_cast<WORD>(driver->m_nMaxUserTypeName) : 0;
    m_strValueSeparator = driver ? driver->m_strUserTypeValuesSeparator : CString();
}

void COngletDriverTypesUtilisateur::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    for (UINT id : {IDC_CREATION, IDC_DROP, IDC_SEQUENCES, IDC_MAX_NAME, IDC_VALUE_SEPARATOR})
        EnableItem(id, CanEdit());
}

void COngletDriverTypesUtilisateur::OnCreation() { WriteCapability(Cap::UserTypeCreation, m_bCreation); }
void COngletDriverTypesUtilisateur::OnDrop() { WriteCapability(Cap::UserTypeDrop, m_bDrop); }
// Follows the same path as creation and drop although it selects how counter types are treated,
// since it too is a driver capability.
void COngletDriverTypesUtilisateur::OnSequences() { WriteCapability(Cap::CounterUserTypesAsSequences, m_bSequences); }

void COngletDriverTypesUtilisateur::OnChangeMaxName()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_nMaxUserTypeName, m_nMaxName);
}

void COngletDriverTypesUtilisateur::OnChangeValueSeparator()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_strUserTypeValuesSeparator, m_strValueSeparator);
}

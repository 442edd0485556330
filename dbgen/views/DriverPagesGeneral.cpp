/*
 * Edits the description of a database driver through dialog pages, each working on the driver that
 * GetCurrentDriver returns. The plain pages only hand COngletDriverFields a table of DriverField
 * records, and that class walks the table to load, exchange, limit, enable and write back the
 * controls. LoadFromDriver copies the driver into page values and DoDataExchange moves those to
 * and from the controls. A control's notification then leads through WriteField back to the
 * driver. COngletDriver chooses, creates, renames, deletes and exports drivers; after a change of
 * driver it calls SetCurrentDriver first and Refresh second, because loading reads the current
 * driver.
 */
#include "dbgen/views/DriverPagesGeneral.h"

#include "controls/libraries/ModelListFillers.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/general/SmallEntryDialogs.h"
#include "document/DriverListing.h"
#include "document/DriverSGBD.h"
#include "document/TypeRegistryHost.h"
#include "document/ListDriverSGBD.h"
#include "foundation/MessageObject.h"
#include "foundation/ObjectDialogHost.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <utility>

namespace {

using D = CDriverSGBD;
using Cap = DriverCapability;

// With resync set, WriteField also calls UpdateSectionList once the new flag value has been
// written.
DriverField Flag(UINT id, DWORD D::*flag, BOOL resync = FALSE)
{
    DriverField f;
    f.id = id;
    f.kind = DriverField::kFlag;
    f.flag = flag;
    f.resync = resync;
    return f;
}

// A capability has no member pointer: it is read through GetCapability and written through
// WriteCapability, with the enum value as its key.
DriverField Capability(UINT id, Cap capability)
{
    DriverField f;
    f.id = id;
    f.kind = DriverField::kCapability;
    f.capability = capability;
    return f;
}

// The limit counts characters and is applied to the edit control by OnInitDialog; a limit of 3,
// for instance, stops typing after the third.
DriverField Text(UINT id, CString D::*text, int limit)
{
    DriverField f;
    f.id = id;
    f.kind = DriverField::kText;
    f.text = text;
    f.limit = limit;
    return f;
}

// The driver holds a single byte, but the page edits it as a text of at most one character,
// converted for display by DriverCharacterText.
DriverField Character(UINT id, BYTE D::*character)
{
    DriverField f;
    f.id = id;
    f.kind = DriverField::kCharacter;
    f.character = character;
    f.limit = 1;
    return f;
}

// Numbers take three digits.
DriverField Number(UINT id, SHORT D::*number)
{
    DriverField f;
    f.id = id;
    f.kind = DriverField::kNumber;
    f.number = number;
    // Three characters keep a typed number at 999 or below, which fits the driver's SHORT.
    f.limit = 3;
    return f;
}

// Two radio buttons share one number: 0 stands for the first and 1 for the second. Only the first
// id is given to DDX_Radio, so that button has to open the radio group in the dialog template.
DriverField Position(UINT first, UINT second, SHORT D::*number)
{
    DriverField f;
    f.id = first;
    f.secondId = second;
    f.kind = DriverField::kPosition;
    f.number = number;
    return f;
}


} // namespace

// --- COngletDriverFields --------------------------------------------------------------------------

COngletDriverFields::COngletDriverFields(UINT templateId, int sectionList, std::vector<DriverField> fields)
    : COngletDriverSGBD(templateId), m_nSectionList(sectionList), m_fields(std::move(fields)),
      m_texts(m_fields.size()), m_numbers(m_fields.size()), m_choices(m_fields.size())
{
}

// The number given to the page's constructor picks which of the driver's section lists it works
// on; without a driver there is none.
const CObList* COngletDriverFields::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(m_nSectionList) : nullptr;
}

// Either button of a position leads to the same field. The result points into m_fields, and
// callers subtract the start of the vector to get an index, so it must never be a copy of the
// field.
const DriverField* COngletDriverFields::FindField(UINT id) const
{
    for (const DriverField& field : m_fields)
        if (field.id == id || (field.kind == DriverField::kPosition && field.secondId == id))
            return &field;
    return nullptr;
}

// Returns the page's stored value, not the state of the control, so it is only as fresh as the
// last load or exchange. An unknown id gives 0.
UINT COngletDriverFields::GetValue(UINT id) const
{
    const DriverField* field = FindField(id);
    if (!field)
        return 0;
    // The field's place in m_fields is also its slot in m_texts, m_numbers and m_choices. The
    // constructor sizes all of them alike, and they must stay parallel.
    const size_t i = static_cast<size_t>(field - m_fields.data());
    return field->kind == DriverField::kNumber ? m_numbers[i] : static_cast<UINT>(m_choices[i]);
}

// Like GetValue, this reads the stored value; call ReadControls first when the text on screen
// matters. An unknown id gives an empty string.
CString COngletDriverFields::GetText(UINT id) const
{
    const DriverField* field = FindField(id);
    return field ? m_texts[static_cast<size_t>(field - m_fields.data())] : CString();
}

// Chooses the radio button shown when there is no driver: 0 is the first one. A page that wants
// the other overrides this.
UINT COngletDriverFields::PositionWithoutDriver(const DriverField&) const { return 0; }

// Runs in both directions, as dx decides. Each kind uses just one of the parallel vectors, so the
// slots at the same index in the other two play no part.
void COngletDriverFields::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const DriverField& field = m_fields[i];
        const int id = static_cast<int>(field.id);
        switch (field.kind) {
        case DriverField::kFlag:
        case DriverField::kCapability: DDX_Check(dx, id, m_choices[i]); break;
        case DriverField::kText:
        case DriverField::kCharacter: DDX_Text(dx, id, m_texts[i]); break;
        case DriverField::kNumber: DDX_Text(dx, id, m_numbers[i]); break;
        // When reading with neither button checked, DDX_Radio stores -1; WriteField allows for
        // that.
        case DriverField::kPosition: DDX_Radio(dx, id, m_choices[i]); break;
        }
    }
}

BOOL COngletDriverFields::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    // The edits exist only after the base call, so the limits are set here. Check boxes and radio
    // buttons carry no limit and are passed over.
    for (const DriverField& field : m_fields)
        if (field.limit > 0)
            if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(static_cast<int>(field.id))))
                edit->LimitText(field.limit);
    return TRUE;
}

// Fills the page values only; the controls change when DoDataExchange next runs. Without a driver,
// flags and numbers become 0 and texts become empty.
void COngletDriverFields::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const DriverField& field = m_fields[i];
        switch (field.kind) {
        // The conditional covers the whole of the && expression, so a null driver gives 0. A
        // stored flag such as 4 becomes 1, since a check box expects a check state and not an
        // arbitrary DWORD.
        case DriverField::kFlag: m_choices[i] = driver && driver->*field.flag ? 1 : 0; break;
        case DriverField::kCapability: m_choices[i] = driver && driver->GetCapability(field.capability) ? 1 : 0; break;
        case DriverField::kText: m_texts[i] = driver ? driver->*field.text : CString(); break;
        case DriverField::kCharacter: m_texts[i] = driver ? DriverCharacterText(driver->*field.character) : CString(); break;
        // The cast to WORD stops sign extension: a stored -1 shows as 65535 and not as 4294967295.
        case DriverField::kNumber: m_numbers[i] = driver ? static_cast<WORD>(driver->*field.number) : 0u; break;
        case DriverField::kPosition:
            // Anything other than 0 selects the second button, so a stored 5 displays just like a
            // stored 1.
            m_choices[i] = driver ? static_cast<int>(driver->*field.number != 0) : static_cast<int>(PositionWithoutDriver(field));
            break;
        }
    }
}

void COngletDriverFields::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    const BOOL editable = CanEdit();
    for (const DriverField& field : m_fields) {
        EnableItem(field.id, editable);
        // The loop enables by field.id, which names only the first button of a pair; the second
        // needs its own call.
        if (field.kind == DriverField::kPosition)
            EnableItem(field.secondId, editable);
    }
}

// Writes a change to the driver as soon as it is made, without waiting for the sheet to close.
// Notifications that do not mean an edit, such as a focus change, still go to the base class.
BOOL COngletDriverFields::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (const DriverField* field = FindField(id)) {
        const BOOL edit = field->kind == DriverField::kText || field->kind == DriverField::kCharacter ||
                          field->kind == DriverField::kNumber;
        // Edit controls report each change with EN_UPDATE, buttons with BN_CLICKED. Windows also
        // sends EN_UPDATE when code sets the text, which is one reason WriteField tests
        // m_bRefreshing.
        if ((edit && code == EN_UPDATE) || (!edit && code == BN_CLICKED)) {
            WriteField(*field);
            return TRUE;
        }
    }
    return COngletDriverSGBD::OnCommand(wParam, lParam);
}

void COngletDriverFields::WriteField(const DriverField& field)
{
    CDriverSGBD* driver = GetCurrentDriver();
    // This test must precede ReadControls: during a refresh the controls may still show old
    // contents, and reading them would overwrite the values just loaded.
    if (m_bRefreshing || !driver || !CanEdit())
        return;
    // Reads the page's controls into its values, although only the one field that changed is
    // written to the driver below.
    ReadControls();
    const size_t i = static_cast<size_t>(&field - m_fields.data());
    switch (field.kind) {
    case DriverField::kFlag: {
        const UINT value = m_choices[i] ? 1u : 0u;
        // The section list is brought up to date only if WriteBack returns true and the field asks
        // for it.
        if (WriteBack(driver->*field.flag, value) && field.resync)
            UpdateSectionList();
        break;
    }
    case DriverField::kCapability: WriteCapability(field.capability, m_choices[i]); break;
    case DriverField::kText: WriteBack(driver->*field.text, m_texts[i]); break;
    case DriverField::kCharacter: WriteBack(driver->*field.character, m_texts[i]); break;
    case DriverField::kNumber: WriteBack(driver->*field.number, m_numbers[i]); break;
    case DriverField::kPosition: {
        // Folds -1 (no button checked) and 0 into 0, and leaves 1 as 1, so the driver receives
        // only 0 or 1 from here.
        const UINT value = m_choices[i] > 0 ? 1u : 0u;
        WriteBack(driver->*field.number, value);
        break;
    }
    }
}

// --- The pages of fields --------------------------------------------------------------------------

COngletDriverGeneral::COngletDriverGeneral()
    : COngletDriverFields(IDD, 0,
                          {Capability(IDC_COMMENTS, Cap::Comments), Text(IDC_SCRIPT_EXTENSION, &D::m_strScriptExtension, 3),
                           Text(IDC_STRING_DELIMITER, &D::m_strStringDelimiter, 1),
                           Text(IDC_FORBIDDEN, &D::m_strForbiddenChars, 255), Character(IDC_REPLACEMENT, &D::m_cReplacement),
                           Text(IDC_CONTINUATION, &D::m_strContinuation, 1), Character(IDC_ESCAPE, &D::m_cEscape)})
{
}

void COngletDriverGeneral::EnableControls()
{
    // Has to run first, because it sets every field of the page by CanEdit, the escape field
    // included, and would undo the exception made below. WriteField still drops typing when
    // CanEdit is false.
    COngletDriverFields::EnableControls();
    // Typing in it without a current driver simply has no effect.
    EnableItem(IDC_ESCAPE, TRUE);
}

// Asks for confirmation when forbidden characters are listed but no character is given to replace
// them. Returning FALSE keeps the sheet open.
BOOL COngletDriverGeneral::CanCloseSheet()
{
    // A page whose window was never created has no controls to read, so it does not hold up
    // closing.
    if (!GetSafeHwnd())
        return TRUE;
    ReadControls();
    // With "/" forbidden and an empty replacement the question follows; with nothing forbidden, or
    // with "_" as replacement, the sheet closes at once.
    if (GetText(IDC_FORBIDDEN).IsEmpty() || !GetText(IDC_REPLACEMENT).IsEmpty())
        return TRUE;
    if (AfxMessageBox(AfxLoadString(kIdpNoReplacementCharacter), MB_YESNO | MB_ICONQUESTION) == IDYES)
        return TRUE;
    // The page may be hidden behind another one, so it is brought to the front before the focus
    // moves to its empty field.
    if (GetSheet())
        GetSheet()->SetActivePage(this);
    if (CWnd* edit = GetDlgItem(IDC_REPLACEMENT))
        GotoDlgCtrl(edit);
    return FALSE;
}

COngletDriverBase::COngletDriverBase()
    : COngletDriverFields(IDD, 1,
                          {Capability(IDC_CREATION, Cap::DatabaseCreation), Capability(IDC_DROP, Cap::DatabaseDrop),
                           Capability(IDC_OPENING, Cap::DatabaseOpening), Capability(IDC_CLOSING, Cap::DatabaseClosing),
                           Number(IDC_MAX_NAME, &D::m_nMaxDatabaseName)})
{
}

COngletDriverTable::COngletDriverTable()
    : COngletDriverFields(IDD, 2,
                          {Capability(IDC_DROP, Cap::TableDrop), Capability(IDC_MODIFICATION, Cap::TableModification),
                           Number(IDC_MAX_NAME, &D::m_nMaxTableName)})
{
}

// In both position pairs the inside button comes first, so inside is stored as 0 and outside as 1.
COngletDriverAttribut::COngletDriverAttribut()
    : COngletDriverFields(IDD, 3,
                          {Position(IDC_DEFAULT_INSIDE, IDC_DEFAULT_OUTSIDE, &D::m_nDefaultValuePosition),
                           Position(IDC_CHECK_INSIDE, IDC_CHECK_OUTSIDE, &D::m_nValueCheckPosition),
                           Text(IDC_SEPARATOR, &D::m_strAttributeSeparator, 32),
                           Text(IDC_VALUES_SEPARATOR, &D::m_strValuesSeparator, 32),
                           Number(IDC_NAME_LENGTH, &D::m_nAttributeNameLength),
                           Text(IDC_LINE_END, &D::m_strAttributeLineEnd, 32),
                           Flag(IDC_FORCE_DEFAULT, &D::m_bForceDefaultValue),
                           Flag(IDC_NO_QUOTES, &D::m_bNoQuotesInAlphaChecks)})
{
}

COngletDriverContraintes::COngletDriverContraintes()
    : COngletDriverFields(IDD, 5,
                          {Capability(IDC_PRIMARY_KEYS, Cap::PrimaryKeys), Capability(IDC_ALTERNATE_KEYS, Cap::AlternateKeys),
                           Capability(IDC_FOREIGN_KEYS, Cap::ForeignKeys),
                           Capability(IDC_DECLARATIVE, Cap::DeclarativeConstraints),
                           Position(IDC_KEYS_INSIDE, IDC_KEYS_OUTSIDE, &D::m_nPrimaryKeyPosition),
                           Flag(IDC_UNIQUE_PRIMARY_NAME, &D::m_bUniquePrimaryKeyName),
                           Flag(IDC_UNIQUE_FOREIGN_NAME, &D::m_bUniqueForeignKeyName),
                           Number(IDC_MAX_KEY_NAME, &D::m_nMaxKeyName),
                           Text(IDC_SEPARATOR, &D::m_strConstraintAttributeSeparator, 32)})
{
}

// The last flag is the one field here with resync set: changing whether indexes come before
// constraints also calls UpdateSectionList.
COngletDriverIndex::COngletDriverIndex()
    : COngletDriverFields(IDD, 6,
                          {Capability(IDC_PRIMARY_KEY, Cap::PrimaryKeyIndexes),
                           Capability(IDC_ALTERNATE_KEYS, Cap::AlternateKeyIndexes),
                           Capability(IDC_FOREIGN_KEYS, Cap::ForeignKeyIndexes), Capability(IDC_OTHERS, Cap::OtherIndexes),
                           Flag(IDC_UNIQUE_NAME, &D::m_bUniqueIndexName), Flag(IDC_SORT_ORDER, &D::m_bSortOrderEachAttribute),
                           Capability(IDC_DROP, Cap::IndexDrop), Number(IDC_MAX_NAME, &D::m_nMaxIndexName),
                           Text(IDC_SEPARATOR, &D::m_strIndexAttributeSeparator, 32),
                           Position(IDC_INSIDE, IDC_OUTSIDE, &D::m_nIndexPosition),
                           Flag(IDC_BEFORE_CONSTRAINTS, &D::m_bIndexesBeforeConstraints, TRUE)})
{
}

// Without a driver this page shows IDC_OUTSIDE, the second button, instead of the first.
UINT COngletDriverIndex::PositionWithoutDriver(const DriverField&) const { return 1; }

void COngletDriverIndex::EnableControls()
{
    // The base call enables the name length by CanEdit alone; the stricter condition at the end
    // must come after it to prevail.
    COngletDriverFields::EnableControls();
    // The length names indexes the driver writes; alternate-key indexes alone write none.
    const CDriverSGBD* driver = GetCurrentDriver();
    // One of the three capabilities is enough. A driver with only AlternateKeyIndexes gives FALSE,
    // and the length stays disabled even when the driver can be edited.
    const BOOL indexes = driver && (driver->GetCapability(Cap::OtherIndexes) ||
                                    driver->GetCapability(Cap::ForeignKeyIndexes) ||
                                    driver->GetCapability(Cap::PrimaryKeyIndexes));
    EnableItem(IDC_MAX_NAME, CanEdit() && indexes);
}

// --- CDialogRenommerDriver ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogRenommerDriver, CDialog)
    ON_EN_CHANGE(CDialogRenommerDriver::IDC_NEW_NAME, OnNameChanged)
END_MESSAGE_MAP()

CDialogRenommerDriver::CDialogRenommerDriver(CListDriverSGBD* drivers, const CString& currentName, CWnd* parent)
    : CDialog(IDD, parent), m_strCurrentName(currentName), m_pDrivers(drivers)
{
}

void CDialogRenommerDriver::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CURRENT_NAME, m_strCurrentName);
    DDX_Text(dx, IDC_NEW_NAME, m_strNewName);
}

BOOL CDialogRenommerDriver::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_NEW_NAME)))
        edit->LimitText(kMaxName);
    // Gives OK its first state: it starts disabled as long as the new name is empty.
    OnNameChanged();
    return TRUE;
}

// Looks at the control directly and leaves m_strNewName alone until OnOK. Blanks do not count, so
// a name of three spaces keeps OK disabled.
void CDialogRenommerDriver::OnNameChanged()
{
    CString name = GetDlgItemText(IDC_NEW_NAME);
    name.TrimLeft();
    name.TrimRight();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!name.IsEmpty());
}

void CDialogRenommerDriver::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // UpdateData brings in the text as typed, so it is trimmed again here; the search below and
    // the caller then both use the trimmed name.
    m_strNewName.TrimLeft();
    m_strNewName.TrimRight();
    if (m_strNewName.IsEmpty())
        return;
    // The search does not exclude the driver being renamed, so its present name counts as taken
    // while it is in the list. The dialog stays open for another try.
    if (m_pDrivers && m_pDrivers->FindDriver(m_strNewName)) {
        AfxMessageBox(GetDLLText(kDllDriverNameTaken), MB_OK | MB_ICONINFORMATION);
        if (CWnd* edit = GetDlgItem(IDC_NEW_NAME))
            GotoDlgCtrl(edit);
        return;
    }
    // Ends the dialog directly: CDialog::OnOK would call UpdateData again and replace the trimmed
    // name with the raw text.
    EndDialog(IDOK);
}

// --- COngletDriver --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDriver, COngletDriverSGBD)
    ON_CBN_SELCHANGE(COngletDriver::IDC_DRIVERS, OnDriverChanged)
    ON_CBN_SELCHANGE(COngletDriver::IDC_KIND, OnKindChanged)
    ON_EN_UPDATE(COngletDriver::IDC_LABEL, OnLabelChanged)
    ON_BN_CLICKED(COngletDriver::IDC_NOT_FOR_GENERATION, OnNotForGeneration)
    ON_BN_CLICKED(COngletDriver::IDC_ACCEPTS_DAO, OnAcceptsDao)
    ON_BN_CLICKED(COngletDriver::IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(COngletDriver::IDC_NOTES, OnNotes)
    ON_BN_CLICKED(COngletDriver::IDC_ASSOCIATED_FILE, OnAssociatedFile)
    ON_BN_CLICKED(COngletDriver::IDC_NEW, OnNew)
    ON_BN_CLICKED(COngletDriver::IDC_RENAME, OnRename)
    ON_BN_CLICKED(COngletDriver::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(COngletDriver::IDC_EXPORT, OnExport)
END_MESSAGE_MAP()

COngletDriver::COngletDriver() : COngletDriverSGBD(IDD), m_path(DT_NOPREFIX | DT_VCENTER, FALSE)
{
    // The pictures must be loaded before OnInitDialog attaches the buttons, because SizeToContent
    // takes each button's size from them.
    m_annotationButton.LoadBitmapsOrThrow("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS");
    m_notesButton.LoadBitmapsOrThrow("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS");
    m_fileButton.LoadBitmapsOrThrow("WWU", "WWD", "WWU", "WWDIS");
}

// The kind is not exchanged here: SelectKind shows m_nKind in its combo box, and OnKindChanged
// reads the selection back.
void COngletDriver::DoDataExchange(CDataExchange* dx)
{
    COngletDriverSGBD::DoDataExchange(dx);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
    DDX_Text(dx, IDC_PATH, m_strPath);
    DDX_Text(dx, IDC_CREATED, m_strCreated);
    DDX_Text(dx, IDC_MODIFIED, m_strModified);
    DDX_Check(dx, IDC_NOT_FOR_GENERATION, m_bNotForGeneration);
    DDX_Check(dx, IDC_ACCEPTS_DAO, m_bAcceptsDao);
}

void COngletDriver::ReadControls() { UpdateData(TRUE); }

BOOL COngletDriver::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    // The page has no sections: their controls stay hidden.
    for (UINT id : {IDC_SECTIONS_GROUP, IDC_SECTIONS_LABEL, IDC_SECTIONS, IDC_SECTION_TEXT_LABEL, IDC_SECTION_TEXT,
                    IDC_ZOOM, IDC_INSERT_VARIABLE})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(SW_HIDE);
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_notesButton, IDC_NOTES},
                              std::pair{&m_fileButton, IDC_ASSOCIATED_FILE}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_LABEL)))
        edit->LimitText(kMaxLabel);
    if (auto* kinds = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_KIND)))
        for (const DbmsKind& kind : DbmsKinds()) {
            const int line = kinds->AddString(kind.dll ? GetDLLText(static_cast<int>(kind.textId))
                                                       : AfxLoadString(kind.textId));
            // The line returned by AddString is used because a sorted combo box may insert
            // anywhere. The code is stored as a WORD, the same form as m_nKind, so a code of -1 is
            // 65535 on both sides and SelectKind can match it.
            kinds->SetItemData(line, static_cast<DWORD_PTR>(static_cast<WORD>(kind.code)));
        }
    CDriverSGBD* current = GetCurrentDriver();
    auto* drivers = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    if (drivers && GetDrivers()) {
        FillDriverCombo(*GetDrivers(), drivers, current, FALSE, FALSE, FALSE, FALSE);
        // If the fill selected nothing, the first entry is taken, so a list with entries always
        // gives the page a driver.
        if (drivers->GetCurSel() < 0 && drivers->GetCount() > 0)
            drivers->SetCurSel(0);
        // The combo box has the last word: the driver attached to the selected line becomes the
        // current one, or null if the list is empty.
        current = drivers->GetCurSel() >= 0 ? static_cast<CDriverSGBD*>(drivers->GetItemDataPtr(drivers->GetCurSel()))
                                           : nullptr;
    } else {
        current = nullptr;
    }
    // Must precede Refresh, which would otherwise show the previous driver's data.
    SetCurrentDriver(current);
    Refresh();
    m_path.SubclassDlgItem(IDC_PATH, this);
    return TRUE;
}

// A code missing from the list leaves the selection as it was. SetCurSel sends no CBN_SELCHANGE,
// so OnKindChanged does not run from here.
void COngletDriver::SelectKind()
{
    auto* kinds = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_KIND));
    if (!kinds)
        return;
    for (int i = 0; i < kinds->GetCount(); ++i)
        if (static_cast<int>(kinds->GetItemData(i)) == m_nKind) {
            kinds->SetCurSel(i);
            return;
        }
}

void COngletDriver::LoadFromDriver()
{
    COngletDriverSGBD::LoadFromDriver();
    const CDriverSGBD* driver = GetCurrentDriver();
    m_strLabel = driver ? driver->m_strLabel : CString();
    m_strPath = driver ? driver->GetFilePath() : CString();
    // Taken through WORD to agree with the item data of the kinds; a plain conversion of a
    // negative SHORT would match no entry.
    m_nKind = driver ? static_cast<WORD>(driver->GetType()) : 0;
    m_strCreated = driver ? DriverDateText(driver->m_created) : CString();
    m_strModified = driver ? DriverDateText(driver->m_modified) : CString();
    m_bNotForGeneration = driver && driver->m_bNotForGeneration ? 1 : 0;
    m_bAcceptsDao = driver && driver->m_bAcceptsDAO ? 1 : 0;
    SelectKind();
}

void COngletDriver::EnableControls()
{
    COngletDriverSGBD::EnableControls();
    const BOOL editable = CanEdit();
    for (UINT id : {IDC_ACCEPTS_DAO, IDC_NOT_FOR_GENERATION, IDC_LABEL, IDC_ANNOTATION, IDC_NOTES,
                    IDC_ASSOCIATED_FILE, IDC_RENAME, IDC_DELETE})
        EnableItem(id, editable);
    // A protected driver may still be read as a listing.
    EnableItem(IDC_EXPORT, GetCurrentDriver() != nullptr);
    // Creating a driver needs no current one, so this depends on the read-only state alone and the
    // first driver can be added to an empty list.
    EnableItem(IDC_NEW, !IsReadOnly());
    // The section controls belong to other pages.
    for (UINT id : {IDC_SECTIONS, IDC_SECTION_TEXT, IDC_ZOOM, IDC_INSERT_VARIABLE})
        EnableItem(id, FALSE);
}

void COngletDriver::OnDriverChanged()
{
    auto* drivers = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    if (!drivers)
        return;
    // With no selection, an empty list clears the current driver, while a filled one falls back to
    // its first entry.
    if (drivers->GetCurSel() < 0) {
        if (drivers->GetCount() == 0) {
            SetCurrentDriver(nullptr);
            Refresh();
            return;
        }
        drivers->SetCurSel(0);
    }
    auto* driver = static_cast<CDriverSGBD*>(drivers->GetItemDataPtr(drivers->GetCurSel()));
    // Choosing the same driver again changes nothing, so the reload is skipped.
    if (driver == GetCurrentDriver())
        return;
    SetCurrentDriver(driver);
    Refresh();
}

void COngletDriver::OnKindChanged()
{
    CDriverSGBD* driver = GetCurrentDriver();
    auto* kinds = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_KIND));
    if (m_bRefreshing || !driver || !kinds || !CanEdit())
        return;
    WORD code = 0;
    if (kinds->GetCurSel() >= 0) {
        code = static_cast<WORD>(kinds->GetItemData(kinds->GetCurSel()));
    } else {
        // Without a selection the code stays 0, and SelectKind shows the entry with that code if
        // there is one.
        m_nKind = 0;
        SelectKind();
    }
    // Both sides are compared as WORD, so an unchanged negative type is recognised and the driver
    // is not marked as modified.
    if (static_cast<WORD>(driver->GetType()) == code)
        return;
    m_nKind = code;
    SetModified();
    // The cast restores the sign: 65535 in the list becomes -1 in the driver again.
    driver->SetType(static_cast<SHORT>(code));
}

void COngletDriver::OnLabelChanged()
{
    if (CDriverSGBD* driver = GetCurrentDriver())
        WriteBack(driver->m_strLabel, m_strLabel);
}

void COngletDriver::OnNotForGeneration()
{
    CDriverSGBD* driver = GetCurrentDriver();
    if (m_bRefreshing || !driver || !CanEdit())
        return;
    ReadControls();
    if (WriteBack(driver->m_bNotForGeneration, static_cast<UINT>(m_bNotForGeneration)))
        UpdateSectionList();
}

void COngletDriver::OnAcceptsDao()
{
    CDriverSGBD* driver = GetCurrentDriver();
    if (m_bRefreshing || !driver || !CanEdit())
        return;
    ReadControls();
    if (WriteBack(driver->m_bAcceptsDAO, static_cast<UINT>(m_bAcceptsDao)))
        UpdateSectionList();
}

// Serves both free texts of the driver; the argument selects the annotation (TRUE) or the notes
// (FALSE) for reading as well as for storing.
void COngletDriver::EditText(BOOL annotation)
{
    CDriverSGBD* driver = GetCurrentDriver();
    if (!driver || !CanEdit())
        return;
    try {
        CDialogAnnotation dialog(this);
        // Kept as a separate string so that the result can be compared with it after the dialog
        // closes.
        const CString former = annotation ? driver->m_strAnnotation : driver->m_strNotes;
        dialog.SetText(former);
        if (!annotation)
            dialog.SetTitle(AfxLoadString(kIdsFreeText));
        if (dialog.DoModal() != IDOK)
            return;
        CString text;
        dialog.GetText(text);
        // Pressing OK on an unchanged text must not mark anything as modified.
        if (text == former)
            return;
        SetModified();
        if (annotation)
            driver->SetAnnotation(text);
        else
            driver->SetNotes(text);
        Refresh();
    } catch (const CResourceException&) {
        // Without its pictures the dialog is not shown: the text stays.
    }
}

void COngletDriver::OnAnnotation() { EditText(TRUE); }

void COngletDriver::OnNotes() { EditText(FALSE); }

void COngletDriver::OnAssociatedFile()
{
    CDriverSGBD* driver = GetCurrentDriver();
    CObjectDialogHost* host = GetObjectDialogHost();
    if (!driver || !host || !CanEdit())
        return;
    const CString former = driver->GetAssociatedFile();
    const AssociatedFileChoice choice = host->ChooseAssociatedFile(
        this, AfxLoadString(kIdsAssociateTitle), AfxLoadString(kIdsAllFilesFilter), former, CString(), FALSE);
    if (choice.action == AssociatedFileChoice::kCancel)
        return;
    if (choice.action == AssociatedFileChoice::kDetach) {
        // Detaching counts as a change only if a file was attached before.
        if (!former.IsEmpty()) {
            SetModified();
            driver->SetAssociatedFile(CString());
            Refresh();
        }
        return;
    }
    if (choice.path != former) {
        SetModified();
        driver->SetAssociatedFile(choice.path);
        Refresh();
    }
    // Tested apart from the change of path, so viewing also works when the same file is confirmed.
    // A detach has already returned by now.
    if (choice.view)
        CMessageObject::ViewAssociatedFile(choice.path);
}

// The dialog supplies both names; nothing is created until it is confirmed.
void COngletDriver::OnNew()
{
    CListDriverSGBD* drivers = GetDrivers();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    if (!drivers || !combo || IsReadOnly())
        return;
    CDialogNouveauDriver dialog(drivers, this);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    auto* driver = new CDriverSGBD;
    driver->SetName(dialog.m_strDriverName);
    // The extension is added here: a file name of SAMPLE becomes SAMPLE.VRD.
    driver->SetFileName(dialog.m_strFileName + ".VRD");
    driver->CreateDefaultSections();
    drivers->AddOnce(driver);
    // Selecting a line from code sends no CBN_SELCHANGE, so OnDriverChanged will not do this; the
    // current driver has to be set by hand.
    SetCurrentDriver(driver);
    const int line = combo->AddString(driver->GetName());
    combo->SetItemDataPtr(line, driver);
    combo->SetCurSel(line);
    SetModified();
    Refresh();
}

void COngletDriver::OnRename()
{
    CDriverSGBD* driver = GetCurrentDriver();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    if (!driver || !combo || !CanEdit())
        return;
    CDialogRenommerDriver dialog(GetDrivers(), driver->GetName(), this);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    SetModified();
    driver->SetName(dialog.m_strNewName);
    // A combo box cannot change the text of an entry in place, so the old line is removed and a
    // new one added. This relies on the selected line being that of the current driver.
    if (combo->GetCurSel() >= 0)
        combo->DeleteString(static_cast<UINT>(combo->GetCurSel()));
    const int line = combo->AddString(driver->GetName());
    // The driver pointer went with the deleted line and must be attached to the new one, or
    // choosing it later would yield no driver.
    combo->SetItemDataPtr(line, driver);
    combo->SetCurSel(line);
    Refresh();
}

// Takes the driver out of the list without destroying the object, which is then handed to the list
// of deleted drivers.
void COngletDriver::OnDelete()
{
    CDriverSGBD* driver = GetCurrentDriver();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    if (!driver || !combo || !CanEdit())
        return;
    if (AfxMessageBox(AfxLoadString(kIdpDeleteDriver), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    SetModified();
    if (CListDriverSGBD* drivers = GetDrivers())
        drivers->Remove(driver);
    if (combo->GetCurSel() >= 0)
        combo->DeleteString(static_cast<UINT>(combo->GetCurSel()));
    // The Find keeps a driver from being entered twice among the deleted ones.
    if (CObList* deleted = GetDeletedDrivers(); deleted && !deleted->Find(driver))
        deleted->AddTail(driver);
    // Cleared first so that, when the last driver goes, the page is not left pointing at the
    // removed one. Otherwise the first remaining entry takes over.
    SetCurrentDriver(nullptr);
    if (combo->GetCount() > 0) {
        combo->SetCurSel(0);
        SetCurrentDriver(static_cast<CDriverSGBD*>(combo->GetItemDataPtr(0)));
    }
    Refresh();
}

// Only reads the driver, so it asks for a current one but not for CanEdit.
void COngletDriver::OnExport()
{
    CDriverSGBD* driver = GetCurrentDriver();
    if (!driver)
        return;
    const CString filter = AfxLoadString(kIdsTextFilter);
    CFileDialog dialog(FALSE, "TXT", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter, this);
    // Held in a named variable because m_ofn keeps only a raw pointer to the characters, which
    // must stay valid until DoModal returns.
    const CString title = AfxLoadString(kIdsExportDriverTitle) + driver->GetName();
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    {
        // The inner block ends the wait cursor before the question below appears. If the listing
        // could not be written, the method stops here without offering to open it.
        CWaitCursor wait;
        if (!WriteDriverListing(*driver, path))
            return;
    }
    if (AfxMessageBox(GetDLLText(kDllDriverExported), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CTypeRegistryHost* application = GetTypeRegistryHost();
    // Without an application host or an editor template the file is still written, but a Yes opens
    // nothing.
    if (CDocTemplate* editor = application ? application->GetEditorTemplate() : nullptr)
        editor->OpenDocumentFile(path, TRUE);
}

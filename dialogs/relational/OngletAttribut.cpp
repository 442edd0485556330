/*
 * Edits the attributes of a table: their names, types, order, grouping into composites, and
 * conversion into informations of the conceptual model. The selection in the list drives the page:
 * ShowSelection loads one attribute, merges several into shared values, or leaves the fields ready
 * for a new one. Type changes made through menus, dialogs or the user type combo collect in the
 * members and reach the attribute only when Create or Modify runs. Members and controls therefore
 * have to be kept in step, and changes made to the list by code must be followed by ShowSelection.
 * Most actions end in ClearFields, which drops the selection and prepares the next entry.
 */
#include "dialogs/relational/OngletAttribut.h"

#include "diagram/ExchangeHost.h"
#include "diagram/viewers/TableFigure.h"
#include "diagram/view/MessageView.h"
#include "dialogs/dataitems/AttachDialogs.h"
#include "dialogs/dataitems/DataItemEditing.h"
#include "dialogs/dataitems/DialogControlesValeurs.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/dataitems/NoeudDataItem.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "controls/general/ListBoxSelection.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Table.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kFirstType = kDataTypeCharacter;
// Also the upper bound of the table lookups below: a type beyond it has no stored default and gets
// 0.
constexpr int kLastDefaultType = kDataTypeSound; // the options hold defaults up to "Son"
constexpr int kOtherType = kDataTypeOther;
constexpr int kInteger = kDataTypeInteger;         // "NS": what a counter becomes
constexpr UINT kShortTypeNames = kIdsFirstShortType; // plus the type: "A", "AV"...
constexpr UINT kIdsNameTaken = 5002;     // "Ce nom attribut existe déjà."
constexpr UINT kIdsDeleteQuestion = 5048;
constexpr UINT kTemplate = COngletAttribut::IDD;
constexpr UINT kCaption = kIdsAttributesCaption;
constexpr SHORT kModelDeletion = 99;
constexpr LPARAM kInsertKey = 0x2D; // what the list forwards for the Insert key
constexpr int kTopMargin = 7; // lines below the top before the list scrolls to the selection

// Zero becomes an empty text, not "0". ModifySeveral relies on this: an empty length or precision
// field there means that the value is left alone.
CString NumberText(int value)
{
    CString text;
    if (value != 0)
        text.Format("%d", value);
    return text;
}

// A null document gives a null result, which both default lookups turn into 0.
const CTypeSizes* TypeSizesOf(const CMessageDoc* document)
{
    return document ? document->GetOptionsMLDR() : nullptr;
}

// The options' default length and precision of a type; 0 when none.
int DefaultLength(const CMessageDoc* document, int type)
{
    const CTypeSizes* sizes = TypeSizesOf(document);
    if (!sizes || type < kFirstType || type > kLastDefaultType)
        return 0;
    // The stored table counts from zero while the types start at kFirstType, so the first type
    // reads entry 0.
    return sizes->GetTypeLength(type - kFirstType);
}

int DefaultPrecision(const CMessageDoc* document, int type)
{
    const CTypeSizes* sizes = TypeSizesOf(document);
    if (!sizes || type < kFirstType || type > kLastDefaultType)
        return 0;
    return sizes->GetTypeDecimals(type - kFirstType);
}

} // namespace

// The last three map entries go through ON_MESSAGE because their handlers read wParam as the
// identifier of the control that reports, not as the mouse flags or key code that Windows normally
// puts there.
IMPLEMENT_DYNCREATE(COngletAttribut, CBaseOngletTable)

BEGIN_MESSAGE_MAP(COngletAttribut, CBaseOngletTable)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelectionChange)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_COMMAND_RANGE(kFirstTypeCommand, kLastTypeCommand, OnTypeCommand)
    ON_COMMAND(kMoreTypesCommand, OnMoreTypes)
    ON_CBN_SELCHANGE(IDC_USER_TYPE, OnUserTypeChange)
    ON_CBN_SELCHANGE(IDC_DISPLAY, OnDisplayChange)
    ON_BN_CLICKED(IDC_ADMINISTRATION, OnAdministration)
    ON_BN_CLICKED(IDC_VALUES, OnValues)
    ON_BN_CLICKED(IDC_L4G, OnL4G)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_BN_CLICKED(IDC_RIGHT, OnRight)
    ON_BN_CLICKED(IDC_LEFT, OnLeft)
    ON_BN_CLICKED(IDC_SORTED, OnSorted)
    ON_BN_CLICKED(IDC_ATTACH, OnAttach)
    ON_BN_CLICKED(IDC_DETACH, OnDetach)
    ON_COMMAND(kInsertCommand, OnInsert)
    ON_COMMAND(kCopyCommand, OnCopy)
    ON_MESSAGE(WM_RBUTTONDOWN, OnListRightButton)
    ON_MESSAGE(WM_KEYDOWN, OnListKey)
    ON_MESSAGE(WM_LBUTTONUP, OnRepeat)
END_MESSAGE_MAP()

COngletAttribut::COngletAttribut() = default;

COngletAttribut::COngletAttribut(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure,
                                 CMessageView* view)
    : CBaseOngletTable(sheet, table, tableFigure, view, CMainDialogAttribut::kAttributeTab, kTemplate, kCaption)
{
    LoadButtonPictures(m_upButton, "UPARROW");
    LoadButtonPictures(m_downButton, "DWARROW");
    LoadButtonPictures(m_leftButton, "LFARROW");
    LoadButtonPictures(m_rightButton, "RTARROW");
}

COngletAttribut::~COngletAttribut() = default;

// --- Helpers -------------------------------------------------------------------------------------

CAttribut* COngletAttribut::AttributeAt(int line) const
{
    // Out-of-range lines give null, so callers may pass -1 for "no line", as the right-click
    // handler does when no row is hit.
    if (!m_list.GetSafeHwnd() || line < 0 || line >= m_list.GetCount())
        return nullptr;
    return DYNAMIC_DOWNCAST(CAttribut, static_cast<CObject*>(m_list.GetItemDataPtr(line)));
}

std::vector<int> COngletAttribut::SelectedLines() const { return SelectedLinesOf(m_list); }

// Lines without an attribute are skipped, so the result can be shorter than the number of selected
// lines.
std::vector<CMessageObject*> COngletAttribut::SelectedAttributes() const
{
    std::vector<CMessageObject*> attributes;
    for (int line : SelectedLines())
        if (CAttribut* attribute = AttributeAt(line))
            attributes.push_back(attribute);
    return attributes;
}

CAttribut* COngletAttribut::FirstSelected() const
{
    const std::vector<int> lines = SelectedLines();
    return lines.empty() ? nullptr : AttributeAt(lines.front());
}

// Reads the leading digits of the field: "12abc" gives 12, while an empty, negative or non-numeric
// text gives 0. "70000" gives 65535; a plain cast would have made it 4464.
WORD COngletAttribut::ReadNumber(UINT id) const
{
    const long value = std::strtol(GetDlgItemText(static_cast<int>(id)).GetString(), nullptr, 10);
    // A length holds 16 bits: a larger number is kept at the largest, not wrapped.
    if (value <= 0)
        return 0;
    return static_cast<WORD>(value > 0xFFFF ? 0xFFFF : value);
}

// --- Opening -------------------------------------------------------------------------------------

BOOL COngletAttribut::OnInitDialog()
{
    m_pDisplayCombo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DISPLAY));
    CBaseOngletTable::OnInitDialog();
    CaptionTargetButton(IDC_L4G);
    // The list must be attached to its control before the columns are placed or any row is filled.
    m_list.SubclassDlgItem(IDC_LIST, this);
    AttachPictureButton(m_upButton, IDC_UP);
    AttachPictureButton(m_downButton, IDC_DOWN);
    AttachPictureButton(m_leftButton, IDC_LEFT);
    AttachPictureButton(m_rightButton, IDC_RIGHT);
    // Held down, up and down report to the page again and again: one move each.
    m_upButton.m_bAutoRepeat = TRUE;
    m_downButton.m_bAutoRepeat = TRUE;
    if (m_typeButton.SubclassDlgItem(IDC_TYPE_MENU, this))
        m_typeButton.m_nIDMenu = 20300;

    // The columns start where their headings do.
    m_list.PlaceColumnsUnderHeadings(*this);
    // The owner is handed over before FillList makes its first Refresh.
    m_list.m_pOwner = m_pTable;
    m_list.m_pOwnerFigure = m_pTableFigure;

    SetEditLimits(IDC_NAME, IDC_ALIAS, IDC_LABEL);
    FillUserTypes();
    FillList();
    ShowSelection();
    ClearFields();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
    // The focus has been put on the name, and FALSE keeps the dialog manager from moving it.
    return FALSE;
}

// Other tabs can change the attributes while this page is hidden, so the rows are rebuilt on each
// return. SelectNames comes last because it needs the fresh rows and would lose its selection to
// ClearFields.
BOOL COngletAttribut::OnSetActive()
{
    if (m_list.GetSafeHwnd()) {
        ClearFields();
        FillList();
        ShowSelection();
    }
    const BOOL result = CBaseOngletTable::OnSetActive();
    SelectNames();
    return result;
}

void COngletAttribut::FillUserTypes()
{
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE)))
        FillUserTypeCombo(*combo, GetDocument());
}

// The sort flag is copied to the list before Refresh, so that the rows come out in the order the
// page asks for. The table's calculated size is brought up to date at the same time, since callers
// arrive here after adding or removing attributes.
void COngletAttribut::FillList()
{
    m_list.m_bSorted = m_bSorted;
    m_list.Refresh();
    if (m_pTable)
        m_pTable->UpdateCalculatedSize();
}

// Goes through the table and not the rows, comparing full names; an attribute that has no row is
// passed over. Selecting by code sends no selection notification, hence the explicit ShowSelection
// at the end.
void COngletAttribut::SelectNames()
{
    if (m_namesToSelect.IsEmpty() || !m_list.GetSafeHwnd())
        return;
    m_list.SetFocus();
    for (int position = m_pTable ? m_pTable->GetFirstAttributePos() : -1; position >= 0;)
        if (CAttribut* attribute = m_pTable->GetNextAttribute(position))
            if (m_namesToSelect.Find(attribute->GetName()))
                if (const int line = m_list.FindLine(attribute); line >= 0)
                    m_list.SetSel(line, TRUE);
    ShowSelection();
}

// --- Showing the selection -----------------------------------------------------------------------

void COngletAttribut::ShowSelection()
{
    // A composite shown earlier hid the length and precision fields, so they are restored before
    // the new selection is looked at.
    Show(IDC_COMPUTED_LENGTH, FALSE);
    for (UINT id : {UINT{IDC_PRECISION_LABEL}, UINT{IDC_LENGTH}, UINT{IDC_PRECISION}})
        Show(id, TRUE);
    const std::vector<int> lines = SelectedLines();
    auto* mandatory = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_MANDATORY));
    const BOOL none = lines.empty();
    const BOOL one = lines.size() == 1;
    m_bSeveralSelected = lines.size() > 1 ? 1 : 0;
    // Names belong to a single attribute, so they are locked while several are selected.
    for (UINT id : {UINT{IDC_NAME}, UINT{IDC_ALIAS}, UINT{IDC_LABEL}})
        Enable(id, !m_bSeveralSelected);
    for (UINT id : {UINT{IDC_ANNOTATION}, UINT{IDC_TEXT}, UINT{IDC_DOCUMENT}, UINT{IDC_VALUES}})
        Enable(id, one);
    Enable(IDC_LEFT, !none);
    Enable(IDC_RIGHT, !none);
    // Moving a row makes sense only when the list shows the model's own order, so sorting disables
    // both buttons.
    Enable(IDC_UP, !none && !m_bSorted);
    Enable(IDC_DOWN, !none && !m_bSorted);
    // With several lines the box needs a third state to show that the attributes differ;
    // MergeSelection then sets it to 2.
    if (mandatory)
        mandatory->SetButtonStyle(m_bSeveralSelected ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
    Enable(IDC_CREATE, none);
    Enable(IDC_MODIFY, !none);
    SetDefID(none ? IDC_CREATE : IDC_MODIFY);
    Enable(IDC_DELETE, !none);
    Enable(IDC_ADMINISTRATION, !none);
    // Off by default; LoadAttribute turns it on again for a single attribute without components.
    Enable(IDC_L4G, FALSE);
    Enable(IDC_ATTACH, none);
    Enable(IDC_DETACH, !none);
    if (none) {
        m_bSeveralSelected = 0;
        // An earlier selection may have left some of these disabled, for example the mandatory box
        // on a key attribute.
        for (UINT id : {UINT{IDC_LENGTH}, UINT{IDC_PRECISION}, UINT{IDC_TYPE_MENU}, UINT{IDC_MANDATORY}})
            Enable(id, TRUE);
        return;
    }
    if (one) {
        LoadAttribute(AttributeAt(lines.front()));
        return;
    }
    for (UINT id : {UINT{IDC_NAME}, UINT{IDC_ALIAS}, UINT{IDC_LABEL}})
        SetDlgItemText(static_cast<int>(id), CString());
    m_strName.Empty();
    m_strAlias.Empty();
    m_strLabel.Empty();
    MergeSelection(lines);
}

// Copies one attribute into the members, then shows the members. The controls are written from the
// members alone, so a field added here also needs its place in ShowFields.
void COngletAttribut::LoadAttribute(CAttribut* attribute)
{
    if (!attribute)
        return;
    m_strName = attribute->ShortName();
    m_strLabel = attribute->GetLibelle();
    m_strAlias = attribute->GetAlias();
    m_wLength = attribute->GetLength();
    m_wPrecision = attribute->GetDecimals();
    // A primary key column counts as mandatory even if its own flag is off, and the box is locked
    // for key attributes just below.
    m_nMandatory = attribute->IsMandatory() || attribute->GetPrimaryKey() ? 1 : 0;
    Enable(IDC_L4G, attribute->GetComponentCount() == 0);
    Enable(IDC_MANDATORY, !attribute->IsKeyAttribute());
    ComputeDisplayMode({attribute});
    m_nDataType = static_cast<int>(attribute->GetDataType());
    m_strOtherTypeName = attribute->GetOtherTypeName();
    m_nOccurrences = static_cast<int>(attribute->GetOccurrences());
    m_nRepeated = attribute->IsRepeated() ? 1 : 0;
    m_wUserType = attribute->GetUserType();
    m_bCounter = attribute->IsCounter() ? 1 : 0;
    m_nInitialValue = attribute->GetCounterInitialValue();
    m_nIncrement = attribute->GetCounterIncrement();
    ShowFields();
    SelectDisplayOption();
    if (attribute->GetDepth() >= 2) {
        // A composite's length is its components'.
        for (UINT id : {UINT{IDC_LENGTH}, UINT{IDC_PRECISION}, UINT{IDC_PRECISION_LABEL}})
            Show(id, FALSE);
        Show(IDC_COMPUTED_LENGTH, TRUE);
    }
}

// Finds the values that all the selected attributes share and marks the others as mixed: 2 for the
// mandatory and repeated flags, 0 for type and occurrences, an empty field for length and
// precision. ModifySeveral reads these marks to know what it must not write.
void COngletAttribut::MergeSelection(const std::vector<int>& lines)
{
    int mandatory = -1;
    BOOL keyAttribute = FALSE;
    BOOL first = TRUE;
    BOOL lengthMixed = FALSE, precisionMixed = FALSE, userTypeMixed = FALSE;
    WORD userType = 0;
    // The lowest selected line is read first and supplies the values that the others are compared
    // with.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        CAttribut* attribute = AttributeAt(*it);
        if (!attribute)
            continue;
        const int flag = attribute->IsMandatory() ? 1 : 0;
        // Starts at -1, meaning nothing seen. Flags 1, 1, 0 give 1, 1, then 2, and once it is 2 no
        // flag can equal it, so it stays mixed.
        if (mandatory < 0)
            mandatory = flag;
        else if (mandatory != flag)
            mandatory = 2;
        keyAttribute = keyAttribute || attribute->IsKeyAttribute();
        const int type = static_cast<int>(attribute->GetDataType());
        const int repeated = attribute->IsRepeated() ? 1 : 0;
        const int count = static_cast<int>(attribute->GetOccurrences());
        if (first) {
            m_nDataType = type;
            m_strOtherTypeName = attribute->GetOtherTypeName();
            m_nRepeated = repeated;
            m_nOccurrences = count;
            m_wLength = attribute->GetLength();
            m_wPrecision = attribute->GetDecimals();
            userType = attribute->GetUserType();
            first = FALSE;
            continue;
        }
        // Zero matches no later type that is set, so one difference is enough to keep the result
        // mixed.
        if (m_nDataType != type)
            m_nDataType = 0;
        if (m_nRepeated != repeated)
            m_nRepeated = 2;
        if (m_nOccurrences != count)
            m_nOccurrences = 0;
        // Length and precision are cleared only after the loop. Clearing them at once would make
        // the next attribute compare with 0 instead of with the first attribute's value.
        lengthMixed = lengthMixed || m_wLength != attribute->GetLength();
        precisionMixed = precisionMixed || m_wPrecision != attribute->GetDecimals();
        userTypeMixed = userTypeMixed || userType != attribute->GetUserType();
    }
    if (lengthMixed)
        m_wLength = 0;
    if (precisionMixed)
        m_wPrecision = 0;
    // The value is still -1 if no selected line held an attribute, and SetCheck needs a proper
    // state.
    m_nMandatory = mandatory < 0 ? 0 : mandatory;
    ComputeDisplayMode(SelectedAttributes());
    SelectDisplayOption();
    Enable(IDC_MANDATORY, !keyAttribute);
    for (UINT id : {UINT{IDC_LENGTH}, UINT{IDC_PRECISION}, UINT{IDC_TYPE_MENU}})
        Enable(id, TRUE);
    if (auto* box = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_MANDATORY)))
        box->SetCheck(m_nMandatory);
    ShowTypeLabel();
    ShowNumber(IDC_LENGTH, m_wLength);
    ShowNumber(IDC_PRECISION, m_wPrecision);
    if (userTypeMixed) {
        // Mixed types: no entry, and the stored one stays as it was.
        if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE)))
            combo->SetCurSel(-1);
    } else {
        m_wUserType = userType;
        SelectUserType();
    }
}

void COngletAttribut::ShowNumber(UINT id, int value) { SetDlgItemText(static_cast<int>(id), NumberText(value)); }

// Pushes the members into the controls without reading anything back. Text typed but not yet read
// is overwritten, so callers set the members first.
void COngletAttribut::ShowFields()
{
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_ALIAS, m_strAlias);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    if (auto* box = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_MANDATORY)))
        box->SetCheck(m_nMandatory);
    // The count is left blank when the table is missing or has no attributes.
    CString count;
    if (const int attributes = m_pTable ? m_pTable->GetAttributeCount() : 0; attributes != 0)
        count.Format("%ld", static_cast<long>(attributes));
    SetDlgItemText(IDC_COUNT, count);
    ShowNumber(IDC_LENGTH, m_wLength);
    ShowNumber(IDC_PRECISION, m_wPrecision);
    ShowTypeLabel();
    SelectUserType();
}

// Builds the text in three layers: the type's short name, then the repetition, then the counter
// wording around both. With "A" as the type, a repeated attribute with 3 occurrences reads "A[3]",
// and with 0 occurrences "A[]". A mixed type, stored as 0, contributes no text.
CString COngletAttribut::TypeLabel() const
{
    CString text;
    if (m_nDataType == kOtherType)
        text = m_strOtherTypeName;
    else if (m_nDataType != 0)
        text = AfxLoadString(static_cast<UINT>(m_nDataType) + kShortTypeNames);
    // Only 1 means repeated; 2 marks a mixed selection and must not add brackets.
    if (m_nRepeated == 1) {
        CString count = "[]";
        if (m_nOccurrences != 0)
            count.Format("[%d]", m_nOccurrences);
        text += count;
    }
    if (m_bCounter) {
        CString counter;
        // The loaded string serves as the format, and the text built so far is inserted into it.
        counter.Format(AfxLoadString(kIdsCounter), text.GetString());
        text = counter;
    }
    return text;
}

void COngletAttribut::ShowTypeLabel() { SetDlgItemText(IDC_TYPE_LABEL, TypeLabel()); }

// A code that has no entry in the combo is dropped to 0, which the modify methods read as no user
// type to apply.
void COngletAttribut::SelectUserType()
{
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE)); combo && !SelectUserTypeEntry(*combo, m_wUserType))
        m_wUserType = 0;
}

// --- Clearing ------------------------------------------------------------------------------------

void COngletAttribut::ClearFields()
{
    m_strName.Empty();
    m_strAlias.Empty();
    m_strLabel.Empty();
    if (m_list.GetSafeHwnd())
        for (int line = 0; line < m_list.GetCount(); ++line)
            m_list.SetSel(line, FALSE);
    m_nDataType = m_nPreviousDataType = kFirstType;
    m_strOtherTypeName.Empty();
    m_strPreviousOtherTypeName.Empty();
    m_nOccurrences = 0;
    m_nRepeated = 0;
    m_nMandatory = 0;
    m_wLength = 0;
    m_wPrecision = 0;
    m_wUserType = 0;
    m_bCounter = 0;
    m_nInitialValue = 1;
    m_nIncrement = 1;
    // The default precision is looked up only when the type also has a default length. With a
    // length of 10 and a precision of 2 both are taken; with a length of 0 both fields stay blank.
    if (const int length = DefaultLength(GetDocument(), kFirstType); length > 0) {
        m_wLength = static_cast<WORD>(length);
        if (const int precision = DefaultPrecision(GetDocument(), kFirstType); precision > 0)
            m_wPrecision = static_cast<WORD>(precision);
    }
    // A new attribute shows as the figure's options say, as a new index or
    // key does: the list offers that, and the next create draws its row.
    m_nDisplayMode = m_pTableFigure ? kDisplayByOptions : kDisplayMixed;
    ShowFields();
    SelectDisplayOption();
    ShowSelection();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
}

void COngletAttribut::OnClear() { ClearFields(); }

void COngletAttribut::OnSelectionChange() { ShowSelection(); }

// --- Data type -----------------------------------------------------------------------------------

void COngletAttribut::AfterTypeChange()
{
    ShowTypeLabel();
    CDataTypeFields fields = TypeFields();
    ShowTypeChange(*this, fields, DefaultLength(GetDocument(), m_nDataType), DefaultPrecision(GetDocument(), m_nDataType));
    SetTypeFields(fields);
}

void COngletAttribut::OnTypeCommand(UINT id)
{
    CDataTypeFields fields = TypeFields();
    // Menu commands are numbered in a row, so subtracting the first gives the chosen entry counted
    // from zero.
    ChooseMenuType(fields, id - kFirstTypeCommand);
    SetTypeFields(fields);
    AfterTypeChange();
}

// Packs the type members into the record that the shared type routines work on. SetTypeFields is
// its mirror: a member handled in one and not in the other would lose its change on the way back.
CDataTypeFields COngletAttribut::TypeFields() const
{
    CDataTypeFields fields;
    fields.m_dwDataType = static_cast<DWORD>(m_nDataType);
    fields.m_dwPreviousDataType = static_cast<DWORD>(m_nPreviousDataType);
    fields.m_strOtherTypeName = m_strOtherTypeName;
    fields.m_strPreviousOtherTypeName = m_strPreviousOtherTypeName;
    fields.m_wLength = m_wLength;
    fields.m_wPrecision = m_wPrecision;
    fields.m_dwOccurrences = static_cast<DWORD>(m_nOccurrences);
    fields.m_nRepeated = m_nRepeated;
    fields.m_bCounter = m_bCounter;
    fields.m_lInitialValue = m_nInitialValue;
    fields.m_lIncrement = m_nIncrement;
    fields.m_wUserType = m_wUserType;
    return fields;
}

void COngletAttribut::SetTypeFields(const CDataTypeFields& fields)
{
    m_nDataType = static_cast<int>(fields.m_dwDataType);
    m_nPreviousDataType = static_cast<int>(fields.m_dwPreviousDataType);
    m_strOtherTypeName = fields.m_strOtherTypeName;
    m_strPreviousOtherTypeName = fields.m_strPreviousOtherTypeName;
    m_wLength = fields.m_wLength;
    m_wPrecision = fields.m_wPrecision;
    m_nOccurrences = static_cast<int>(fields.m_dwOccurrences);
    m_nRepeated = fields.m_nRepeated;
    // The flag is brought to 0 or 1 here.
    m_bCounter = fields.m_bCounter ? 1 : 0;
    m_nInitialValue = static_cast<int>(fields.m_lInitialValue);
    m_nIncrement = static_cast<int>(fields.m_lIncrement);
    m_wUserType = fields.m_wUserType;
}

// The dialog works on a copy of the fields, so cancelling leaves the page's members untouched.
void COngletAttribut::OnMoreTypes()
{
    CDataTypeFields fields = TypeFields();
    if (!AskMoreTypes(this, fields, m_bSeveralSelected, TRUE))
        return;
    SetTypeFields(fields);
    AfterTypeChange();
    // The forced integer keeps its length 2 and no decimals whatever the
    // options' defaults for it.
    if (m_bCounter && m_nDataType != kOtherType) {
        if (m_wLength == 2)
            ShowNumber(IDC_LENGTH, m_wLength);
        SetDlgItemText(IDC_PRECISION, CString());
    }
}

// Choosing a user type fills type, length and precision from its definition. Choosing none only
// clears the code and keeps the other fields. The attribute itself is not written until Modify or
// Create.
void COngletAttribut::OnUserTypeChange()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE));
    const CUserType* type = combo ? ChosenUserType(*combo, GetDocument()) : nullptr;
    if (!type) {
        m_wUserType = 0;
        return;
    }
    CDataTypeFields fields = TypeFields();
    TakeUserType(*type, fields);
    SetTypeFields(fields);
    ShowNumber(IDC_LENGTH, m_wLength);
    ShowNumber(IDC_PRECISION, m_wPrecision);
    ShowTypeLabel();
}

void COngletAttribut::OnDisplayChange()
{
    if (ReadDisplayOption())
        SetModified();
}

// --- Documentation and details -------------------------------------------------------------------

CMessageObject* COngletAttribut::GetDocumentedObject() const { return FirstSelected(); }

// The documentation change is shown in the rows, so a repaint is enough; the order and the
// selection do not move.
void COngletAttribut::OnDocumentedObjectChanged() { m_list.Invalidate(); }

// Acts on the first selected attribute. The document is marked changed only when the dialog ends
// with OK.
void COngletAttribut::OnValues()
{
    CAttribut* attribute = FirstSelected();
    if (!attribute)
        return;
    CDialogControlesValeurs dialog(m_pView, 1, this);
    dialog.LoadFromDataItem(attribute);
    if (dialog.DoModal() != IDOK)
        return;
    SetModified();
    m_list.Invalidate();
}

void COngletAttribut::OnL4G()
{
    CAttribut* attribute = FirstSelected();
    // A composite attribute has no 4GL properties of its own.
    if (!attribute || attribute->GetComponentCount() != 0 || !m_pTable || !m_pView)
        return;
    RunCommandReportingFailure([&] {
        CExchangeHost* exchange = GetExchangeHost();
        if (!exchange || !m_pView->LoadGeneratorPlugin(FALSE))
            return;
        // The fields show the attribute as the plug-in left it.
        if (exchange->AttributeL4G(m_pView, this, m_pTable, attribute) == 1)
            OnSelectionChange();
    });
}

// --- Create, modify, delete ----------------------------------------------------------------------

void COngletAttribut::ReadFields()
{
    ReadNames(IDC_NAME, IDC_ALIAS, IDC_LABEL);
    if (const auto* box = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_MANDATORY)))
        m_nMandatory = box->GetCheck();
    m_wLength = ReadNumber(IDC_LENGTH);
    m_wPrecision = ReadNumber(IDC_PRECISION);
}

// Refuses an empty name, an invalid one and one already in use, in that order, and leaves the
// fields as typed so that they can be corrected. After a success the page is cleared for the next
// attribute.
void COngletAttribut::OnCreate()
{
    if (!m_pTable || !GetDocument())
        return;
    ReadFields();
    if (m_strName.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNameMandatory), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return;
    }
    if (!CheckNames(IDC_NAME, IDC_ALIAS))
        return;
    // The qualified name is the one looked up, because attributes are stored under it and not
    // under the short name in the field.
    if (GetDocument()->FindObject(CAttribut::kTypeCode, m_pTable->QualifyItemName(m_strName))) {
        AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return;
    }
    CreateAttribute(-1);
    ClearFields();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
}

// Builds an attribute from the page's fields and inserts it at the given position, where -1 stands
// for the end. It makes no name check of its own: OnCreate tests first, while OnInsert and OnCopy
// put a free name in the field beforehand. Returns null if the table, the document or the
// registration fails.
CAttribut* COngletAttribut::CreateAttribute(int position)
{
    CMessageDoc* document = GetDocument();
    if (!m_pTable || !document)
        return nullptr;
    // A negative key state means that the key is down. Creating with Ctrl held also adds the
    // attribute to the primary key, if the table has one.
    const BOOL control = GetKeyState(VK_CONTROL) < 0;
    ReadFields();
    SetModified();
    auto* attribute = new CAttribut;
    attribute->SetName(m_pTable->QualifyItemName(m_strName));
    attribute->SetAlias(m_strAlias);
    attribute->SetLibelle(m_strLabel);
    attribute->SetLength(m_wLength);
    attribute->SetDecimals(m_wPrecision);
    // Only a ticked box counts; the undetermined state 2 gives an optional attribute.
    attribute->SetMandatory(m_nMandatory == 1);
    attribute->SetDataType(static_cast<DWORD>(m_nDataType));
    attribute->SetOtherTypeName(m_strOtherTypeName);
    attribute->SetOccurrences(static_cast<DWORD>(m_nOccurrences));
    attribute->SetRepeated(m_nRepeated == 1);
    attribute->SetUserType(m_wUserType);
    attribute->SetCounter(m_bCounter);
    attribute->SetCounterInitialValue(m_nInitialValue);
    attribute->SetCounterIncrement(m_nIncrement);
    // The document takes the attribute over only when AddObject succeeds. Until then it belongs to
    // this method, which has to delete it on failure.
    if (!document->AddObject(attribute)) {
        delete attribute;
        return nullptr;
    }
    attribute->SetTable(m_pTable);
    m_pTable->InsertAttribute(position, attribute);
    ApplyDisplayMode(attribute);
    if (CClePrimaire* key = control ? m_pTable->GetPrimaryKey() : nullptr) {
        key->InsertAttribute(-1, attribute);
        attribute->SetPrimaryKey(key);
        key->RebuildIndexes();
        // A key column cannot stay optional, whatever the box said, so the flag is set again after
        // the attribute has joined the key.
        attribute->SetMandatory(TRUE);
        attribute->ResetViewerStyles();
    }
    if (m_pCreated)
        m_pCreated->AddTail(attribute);
    // The list is rebuilt before the new line is looked up, because the attribute has no row until
    // then.
    FillList();
    if (const int line = m_list.FindLine(attribute); line >= 0)
        m_list.SetTopIndex(line);
    return attribute;
}

// Turns the document's option into the mode that PropagateChange takes: 0 for none, 1 to ask, 2 to
// apply without asking. With no document or no options it asks.
int COngletAttribut::PropagationMode() const
{
    const CMessageDoc* document = GetDocument();
    const COptionsMLDR* options = document ? document->GetOptionsMLDR() : nullptr;
    const int setting = options ? options->GetAttributeChange() : COptionsMLDR::kAskFirst;
    if (setting == COptionsMLDR::kLeaveAlone)
        return 0;
    return setting == COptionsMLDR::kApplyAutomatically ? 2 : 1;
}

// Several selected lines take a separate path, because there a blank or mixed field means "leave
// as it is" instead of a value to write.
void COngletAttribut::OnModify()
{
    const std::vector<int> lines = SelectedLines();
    if (lines.size() > 1) {
        ModifySeveral(lines);
        return;
    }
    if (lines.empty() || m_strName.IsEmpty())
        return;
    if (CAttribut* attribute = AttributeAt(lines.front()))
        ModifyOne(attribute);
}

// Writes only what differs and reports whether anything did, so that an unchanged attribute causes
// no propagation.
BOOL COngletAttribut::WriteDataType(CAttribut* attribute) const
{
    BOOL changed = FALSE;
    if (static_cast<DWORD>(m_nDataType) != attribute->GetDataType()) {
        attribute->SetDataType(static_cast<DWORD>(m_nDataType));
        changed = TRUE;
    }
    if (m_strOtherTypeName != attribute->GetOtherTypeName()) {
        attribute->SetOtherTypeName(m_strOtherTypeName);
        changed = TRUE;
    }
    return changed;
}

// Applies the page to a single attribute. The order matters: names first, then length and type
// once accepted, then the counter rule, which may override the values just written, and last the
// user type. Propagation runs only if something changed.
void COngletAttribut::ModifyOne(CAttribut* attribute)
{
    CMessageDoc* document = GetDocument();
    if (!document || !m_pTable)
        return;
    ReadFields();
    if (!CheckNames(IDC_NAME, IDC_ALIAS))
        return;
    const CString newName = m_pTable->QualifyItemName(m_strName);
    // A name that differs only in case would find the attribute itself, so changing "Code" to
    // "CODE" must not count as a clash.
    if (newName.CompareNoCase(attribute->GetName()) != 0 && document->FindObject(CAttribut::kTypeCode, newName)) {
        AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return;
    }
    BOOL changed = WriteItemNames(*document, *attribute, newName, m_strAlias, m_strLabel);
    // Composites skip this part: their length comes from their components and not from the page.
    if (attribute->GetComponentCount() == 0) {
        const BOOL typeChange = m_wLength != attribute->GetLength() ||
                                static_cast<DWORD>(m_nDataType) != attribute->GetDataType();
        if (typeChange && !AcceptTypeChange(document, TRUE, *attribute, m_wLength, m_nDataType)) {
            // The type stays as it was; the other fields are still written.
            m_wLength = attribute->GetLength();
            // All four members return to the stored values, so the comparisons below and
            // WriteDataType find no difference for them.
            m_wPrecision = attribute->GetDecimals();
            m_nDataType = static_cast<int>(attribute->GetDataType());
            m_strOtherTypeName = attribute->GetOtherTypeName();
        }
        if (m_wLength != attribute->GetLength()) {
            attribute->SetLength(m_wLength);
            changed = TRUE;
        }
        if (m_wPrecision != attribute->GetDecimals()) {
            attribute->SetDecimals(m_wPrecision);
            changed = TRUE;
        }
    }
    // The primary key wins over the box: an attribute in the key stays mandatory even if the box
    // is not ticked.
    const BOOL mandatory = m_nMandatory == 1 || attribute->GetPrimaryKey() != nullptr;
    if (mandatory != attribute->IsMandatory()) {
        attribute->SetMandatory(mandatory);
        changed = TRUE;
    }
    if (WriteDataType(attribute))
        changed = TRUE;
    if (static_cast<DWORD>(m_nOccurrences) != attribute->GetOccurrences()) {
        attribute->SetOccurrences(static_cast<DWORD>(m_nOccurrences));
        changed = TRUE;
    }
    if ((m_nRepeated == 1) != (attribute->IsRepeated() != 0)) {
        attribute->SetRepeated(m_nRepeated == 1);
        changed = TRUE;
    }
    if ((m_bCounter != 0) != (attribute->IsCounter() != 0) || m_nInitialValue != attribute->GetCounterInitialValue() ||
        m_nIncrement != attribute->GetCounterIncrement())
        changed = TRUE;
    attribute->SetCounter(m_bCounter);
    attribute->SetCounterInitialValue(m_nInitialValue);
    attribute->SetCounterIncrement(m_nIncrement);
    if (m_bCounter) {
        const int before = m_nDataType;
        DWORD type = static_cast<DWORD>(m_nDataType);
        // The rule may change the type, length and precision through its arguments. The type is
        // copied into a DWORD because the member is an int, and is then taken back.
        ApplyCounterRule(type, m_wLength, m_wPrecision);
        m_nDataType = static_cast<int>(type);
        if (m_nDataType != before || m_wPrecision != attribute->GetDecimals() || m_wLength != attribute->GetLength())
            changed = TRUE;
        attribute->SetDataType(static_cast<DWORD>(m_nDataType));
        attribute->SetDecimals(m_wPrecision);
        // The length is written only when the rule has just turned another type into the integer;
        // an attribute that already had this type keeps its length.
        if (m_nDataType == kInteger && before != kInteger)
            attribute->SetLength(m_wLength);
    }
    if (m_wUserType != 0 && m_wUserType != attribute->GetUserType()) {
        const CUserTypesMap* types = document->GetUserTypes();
        // A code that the document does not know is ignored, so the definition and the code are
        // written together or not at all.
        if (const CUserType* type = types ? types->FindByCode(m_wUserType) : nullptr) {
            ApplyUserTypeDefinition(*type, *attribute, TRUE);
            attribute->SetUserType(type->m_wCode);
            changed = TRUE;
        }
    }
    ApplyDisplayMode(attribute);
    if (changed) {
        SetModified();
        if (int mode = PropagationMode(); mode != 0)
            attribute->PropagateChange(this, &mode, FALSE);
    }
    m_list.Invalidate();
    ClearFields();
}

// Writes to each selected attribute only the values that the user could see as common or has
// entered. Change is tracked per attribute, for propagation, and over the whole selection, for the
// sheet.
void COngletAttribut::ModifySeveral(const std::vector<int>& lines)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    int mandatory = 0;
    if (const auto* box = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_MANDATORY)))
        mandatory = box->GetCheck();
    // The raw texts are kept beside the numbers because an empty field and "0" both read as 0.
    // Empty leaves each attribute's own length, while a typed "0" sets it to 0.
    const CString lengthText = GetDlgItemText(IDC_LENGTH);
    const CString precisionText = GetDlgItemText(IDC_PRECISION);
    const WORD length = ReadNumber(IDC_LENGTH);
    const WORD precision = ReadNumber(IDC_PRECISION);
    const int propagation = PropagationMode();
    const auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE));
    // MergeSelection leaves the combo without an entry when the user types differ, so a current
    // entry means a common type or a fresh choice.
    const BOOL userTypeChosen = combo && combo->GetCurSel() >= 0;
    const CUserTypesMap* types = document->GetUserTypes();
    const CUserType* userType = m_wUserType != 0 && types ? types->FindByCode(m_wUserType) : nullptr;
    BOOL anyChanged = FALSE;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        CAttribut* attribute = AttributeAt(*it);
        if (!attribute)
            continue;
        BOOL changed = FALSE;
        // State 2 leaves each attribute's own flag, and columns of the primary key are passed over
        // because they must stay mandatory.
        if (mandatory != 2 && !attribute->GetPrimaryKey() && (mandatory == 1) != (attribute->IsMandatory() != 0)) {
            attribute->SetMandatory(mandatory == 1);
            changed = TRUE;
        }
        ApplyDisplayMode(attribute);
        if (attribute->GetComponentCount() == 0) {
            if (!lengthText.IsEmpty() && length != attribute->GetLength()) {
                attribute->SetLength(length);
                changed = TRUE;
            }
            if (!precisionText.IsEmpty() && precision != attribute->GetDecimals()) {
                attribute->SetDecimals(precision);
                changed = TRUE;
            }
        }
        // Type 0 marks a mixed selection and is not a type to store.
        if (m_nDataType != 0 && WriteDataType(attribute))
            changed = TRUE;
        if ((m_bCounter != 0) != (attribute->IsCounter() != 0)) {
            attribute->SetCounter(m_bCounter);
            changed = TRUE;
        }
        if (m_nInitialValue != attribute->GetCounterInitialValue()) {
            attribute->SetCounterInitialValue(m_nInitialValue);
            changed = TRUE;
        }
        if (m_nIncrement != attribute->GetCounterIncrement()) {
            attribute->SetCounterIncrement(m_nIncrement);
            changed = TRUE;
        }
        // A mixed selection leaves 0 here, so only counts above 1 are written.
        if (m_nOccurrences > 1 && static_cast<DWORD>(m_nOccurrences) != attribute->GetOccurrences()) {
            attribute->SetOccurrences(static_cast<DWORD>(m_nOccurrences));
            changed = TRUE;
        }
        if (m_nRepeated != 2 && (m_nRepeated == 1) != (attribute->IsRepeated() != 0)) {
            attribute->SetRepeated(m_nRepeated == 1);
            changed = TRUE;
        }
        // An attribute that is not repeated carries no occurrence count, so a count left from
        // before is reset.
        if (!attribute->IsRepeated() && attribute->GetOccurrences() != 0)
            attribute->SetOccurrences(0);
        if (userTypeChosen && userType && userType->m_wCode != attribute->GetUserType()) {
            ApplyUserTypeDefinition(*userType, *attribute, FALSE);
            attribute->SetUserType(userType->m_wCode);
            changed = TRUE;
        }
        if (changed && propagation != 0) {
            // Each attribute gets a fresh copy of the mode, because PropagateChange takes its
            // address and could alter it for the next one.
            int mode = propagation;
            attribute->PropagateChange(this, &mode, FALSE);
        }
        anyChanged = anyChanged || changed;
    }
    // The modified rows follow the rules again; the other rows stay.
    if (m_pTableFigure)
        for (int line : lines)
            m_pTableFigure->SyncItemFigure(AttributeAt(line));
    m_list.Invalidate();
    if (anyChanged)
        SetModified();
    ClearFields();
}

// Has to run before an attribute is deleted; otherwise the list of created objects would keep a
// pointer to it. The list is optional, and an object that is not in it is ignored.
void COngletAttribut::ForgetCreated(CMessageObject* object)
{
    if (!m_pCreated)
        return;
    if (POSITION pos = m_pCreated->Find(object))
        m_pCreated->RemoveAt(pos);
}

void COngletAttribut::OnDelete()
{
    const std::vector<int> lines = SelectedLines();
    CMessageDoc* document = GetDocument();
    if (lines.empty() || !document)
        return;
    if (!ConfirmDeletion(kIdsDeleteQuestion))
        return;
    SetModified();
    // Pointers are gathered before anything is deleted, because the line numbers shift as rows go.
    // Each row is then found again through its attribute.
    std::vector<CAttribut*> attributes;
    for (int line : lines)
        if (CAttribut* attribute = AttributeAt(line))
            attributes.push_back(attribute);
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        CAttribut* attribute = *it;
        // The components stay, one level up.
        attribute->MoveComponents(attribute->GetParent(), TRUE);
        ForgetCreated(attribute);
        if (const int line = m_list.FindLine(attribute); line >= 0)
            m_list.DeleteString(static_cast<UINT>(line));
        document->DeleteObject(attribute, kModelDeletion);
    }
    ClearFields();
    FillList();
}

// --- Closing -------------------------------------------------------------------------------------

void COngletAttribut::OnOK()
{
    m_bApplyResult = 1;
    if (!SelectedLines().empty()) {
        OnModify();
    } else {
        CString name = GetDlgItemText(IDC_NAME);
        // A name made only of blanks counts as no name, so it does not hold the sheet open.
        name.TrimLeft();
        name.TrimRight();
        if (name.IsEmpty()) {
            CBaseOngletTable::OnCancel();
            return;
        }
        OnCreate();
    }
    // OK with an edit under way applies it and keeps the sheet open.
    m_bApplyResult = 0;
}

// --- Order and composition -----------------------------------------------------------------------

namespace {

// Copies the components below a node, level by level, with their selected state. The node must
// carry a data item, so the bare root is not passed in, only its children.
void AddWithComponents(CNoeudDataItem* node, const CDataItemListBox& list)
{
    CDataItem* item = node->m_pDataItem;
    for (int position = item->GetFirstComponentPos(); position >= 0;)
        if (CDataItem* component = item->GetNextComponent(position))
            AddWithComponents(node->AddChild(component, list.IsObjectSelected(component)), list);
}

} // namespace

// Mirrors the list as a tree, so that moves can treat a composite and its components as one. Only
// attributes of item class 0 are hung from the root; components arrive through AddWithComponents.
// The caller owns the returned root.
CNoeudDataItem* COngletAttribut::BuildTree() const
{
    auto* root = new CNoeudDataItem;
    for (int line = 0; line < m_list.GetCount(); ++line)
        if (CAttribut* attribute = AttributeAt(line); attribute && attribute->GetItemClass() == 0)
            AddWithComponents(root->AddChild(attribute, m_list.GetSel(line) > 0), m_list);
    return root;
}

// Carries the rearranged tree into the table: levels first, then the order, then the rows. The
// selection is saved as objects and not line numbers, so it can be restored after the rows have
// moved. The table must not be null; RearrangeSelection checks that.
void COngletAttribut::WriteTreeBack(CNoeudDataItem* root)
{
    CArray<CDataItem*, CDataItem*> items;
    root->CollectItems(items);
    for (int i = 0; i < items.GetSize(); ++i)
        items[i]->UpdateLevel();
    CObList selection;
    int top = 0;
    SaveListBoxSelection(&m_list, selection, top);
    // Inserting each item at the front while going backwards gives the tree's order. For A, B, C
    // the table's start becomes C, then B C, then A B C.
    for (int i = static_cast<int>(items.GetSize()) - 1; i >= 0; --i)
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, items[i])) {
            m_pTable->RemoveAttribute(attribute);
            m_pTable->InsertAttribute(0, attribute);
        }
    m_list.Refresh();
    RestoreListBoxSelection(&m_list, selection, top);
}

// The frame shared by all four moves: build the tree, let the given function change it, write it
// back. Returns FALSE without touching anything when there is no table, fewer than two rows or no
// selection.
BOOL COngletAttribut::RearrangeSelection(const std::function<void(CNoeudDataItem&)>& move)
{
    if (!m_pTable || m_list.GetCount() <= 1 || SelectedLines().empty())
        return FALSE;
    CWaitCursor wait;
    SetModified();
    const std::unique_ptr<CNoeudDataItem> root(BuildTree());
    move(*root);
    WriteTreeBack(root.get());
    return TRUE;
}

// A positive direction moves up, towards the start of the list.
void COngletAttribut::MoveVertically(int direction)
{
    const BOOL moved = RearrangeSelection([direction](CNoeudDataItem& root) {
        if (direction > 0)
            root.MoveSelectedUp();
        else
            root.MoveSelectedDown();
    });
    if (!moved)
        return;
    // The selection stays in sight.
    const int first = SelectedLines().empty() ? 0 : SelectedLines().front();
    const int top = m_list.GetTopIndex();
    // With the top at 10, a first selected line of 14 needs no scrolling. At 18 it lies more than
    // 7 below and at 10 it touches the top edge; the list then scrolls to 17 or 9, which leaves
    // one row visible above it.
    if (first > top + kTopMargin || first <= top)
        m_list.SetTopIndex(first > 0 ? first - 1 : 0);
}

// A positive direction puts the selection into the group above it; a negative one takes it out of
// its group.
void COngletAttribut::MoveLevel(int direction)
{
    RearrangeSelection([direction](CNoeudDataItem& root) {
        if (direction > 0)
            root.MoveSelectedIntoGroupAbove();
        else
            root.MoveSelectedOutOfGroup();
    });
}

void COngletAttribut::OnUp() { MoveVertically(+1); }

void COngletAttribut::OnDown() { MoveVertically(-1); }

void COngletAttribut::OnRight() { MoveLevel(+1); }

void COngletAttribut::OnLeft() { MoveLevel(-1); }

// Receives the repeated reports of a button held down, with the button's identifier in wParam, and
// makes one move for each.
LRESULT COngletAttribut::OnRepeat(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_UP)
        OnUp();
    else if (wParam == IDC_DOWN)
        OnDown();
    return 0;
}

// Sorting affects only the rows shown, not the order stored in the table. Up and Down are
// therefore disabled while it is on, and the selection is saved as objects because the lines
// change places.
void COngletAttribut::OnSorted()
{
    CObList selection;
    int top = 0;
    SaveListBoxSelection(&m_list, selection, top);
    const auto* box = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_SORTED));
    m_bSorted = box && box->GetCheck() == BST_CHECKED ? 1 : 0;
    Enable(IDC_UP, !m_bSorted && !SelectedLines().empty());
    Enable(IDC_DOWN, !m_bSorted && !SelectedLines().empty());
    m_list.m_bSorted = m_bSorted;
    m_list.Refresh();
    RestoreListBoxSelection(&m_list, selection, top);
}

// --- Context menu, insertion and copy ------------------------------------------------------------

LRESULT COngletAttribut::OnListRightButton(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_LIST || m_list.GetCount() == 0)
        return 0;
    // The two halves are read as signed numbers, since a position left of or above the list is
    // negative: 0xFFFF means -1 and not 65535.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    int hit = -1;
    for (int line = 0; line < m_list.GetCount(); ++line) {
        CRect rect;
        m_list.GetItemRect(line, &rect);
        const BOOL inside = rect.PtInRect(point);
        // The clicked row replaces the whole selection, as the menu commands act on it. A click
        // below the last row clears the selection.
        m_list.SetSel(line, inside);
        if (inside)
            hit = line;
    }
    ShowSelection();
    // With no row hit the index is still -1 and AttributeAt returns null, so no menu opens.
    CAttribut* attribute = AttributeAt(hit);
    if (!attribute || attribute->GetItemClass() != 0)
        return 0;
    CMenu menu;
    if (!menu.LoadMenu(kContextMenu))
        return 0;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        CPoint screen = point;
        m_list.ClientToScreen(&screen);
        // The page is the menu's owner, so the chosen command comes back through its message map.
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    return 0;
}

LRESULT COngletAttribut::OnListKey(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_LIST || lParam != kInsertKey)
        return 0;
    const CAttribut* attribute = FirstSelected();
    if (!attribute || attribute->GetItemClass() != 0)
        return 0;
    OnInsert();
    // OnInsert clears the fields, which moves the focus to the name; it is given back so that the
    // key can be pressed again.
    m_list.SetFocus();
    return 0;
}

// Names are tested in their qualified form, because that is how the document stores them. The
// table must not be null, which both callers check. Without a document each name counts as free.
CString COngletAttribut::FirstFreeName(const CString& base) const
{
    const CMessageDoc* document = GetDocument();
    return ::FirstFreeName(base, [&](const CString& name) {
        return document && document->FindObject(CAttribut::kTypeCode, m_pTable->QualifyItemName(name)) != nullptr;
    });
}

// Inserts a new attribute with a generated name before the first selected line, or at the end when
// nothing is selected. The line and the scroll position are read first, since ClearFields drops
// the selection and CreateAttribute scrolls the list.
void COngletAttribut::OnInsert()
{
    if (!m_pTable)
        return;
    const int top = m_list.GetTopIndex();
    const std::vector<int> lines = SelectedLines();
    const int at = lines.empty() ? -1 : lines.front();
    ClearFields();
    CString base = AfxLoadString(kIdsAttribute);
    base.MakeUpper();
    // The name goes into the control and not the member, because CreateAttribute reads the fields
    // again.
    SetDlgItemText(IDC_NAME, FirstFreeName(base));
    CreateAttribute(at);
    ClearFields();
    if (at >= 0)
        m_list.SetSel(at, TRUE);
    ShowSelection();
    m_list.SetTopIndex(top);
}

// CreateAttribute builds the copy from the page's fields, which already show the selected
// attribute. Only what the page does not hold, the value controls and the constraint name, is
// taken from the source itself.
void COngletAttribut::OnCopy()
{
    if (!m_pTable)
        return;
    const CString name = FirstFreeName(GetDlgItemText(IDC_NAME));
    SetDlgItemText(IDC_NAME, name);
    const int top = m_list.GetTopIndex();
    const std::vector<int> lines = SelectedLines();
    if (lines.empty())
        return;
    const int at = lines.front();
    // The source is fetched before the creation, which rebuilds the list and can put another
    // attribute on this line.
    CAttribut* source = AttributeAt(at);
    CAttribut* copy = CreateAttribute(at);
    if (source && copy) {
        CopyValueControls(*source, *copy);
        copy->SetConstraintName(source->GetConstraintName());
    }
    ClearFields();
    m_list.SetSel(at, TRUE);
    ShowSelection();
    m_list.SetTopIndex(top);
}

// --- Attach and detach ---------------------------------------------------------------------------

void COngletAttribut::OnAttach()
{
    if (!m_pTable || !m_pTableFigure || !GetDocument())
        return;
    CDialogAttacherAttributs dialog(GetDocument(), m_pTable, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog may have given the table new attributes, so the rows are rebuilt.
    SetModified();
    FillList();
}

// Returns the information that stands for the attribute, or null if a new one cannot be added.
// With replace off, an information of the same short name is reused as it is; otherwise it is
// deleted and rebuilt from the attribute. The last argument reports which case applied, and the
// document must not be null.
CInformation* COngletAttribut::ConvertToInformation(CAttribut* attribute, BOOL compositions, BOOL replace,
                                                    BOOL& madeNew)
{
    madeNew = FALSE;
    CMessageDoc* document = GetDocument();
    const CString name = attribute->ShortName();
    auto* existing = DYNAMIC_DOWNCAST(CInformation, document->FindObject(CInformation::kTypeCode, name));
    CInformation* information = nullptr;
    if (existing && !replace) {
        information = existing;
    } else {
        if (existing)
            document->DeleteObject(existing, kModelDeletion);
        information = new CInformation;
        attribute->CopyDefinitionTo(information);
        information->SetName(name);
        information->SetStable(attribute->IsStable());
        // The document owns the information only once it has been added, so a refused one is
        // deleted here.
        if (!document->AddObject(information)) {
            delete information;
            return nullptr;
        }
        madeNew = TRUE;
    }
    // Components are converted by recursion, each under its own name. They are attached only when
    // both sides are new: if the whole is new but a component was found and reused, that component
    // keeps its existing place.
    if (compositions)
        for (int position = attribute->GetFirstComponentPos(); position >= 0;)
            if (auto* component = DYNAMIC_DOWNCAST(CAttribut, attribute->GetNextComponent(position))) {
                BOOL componentNew = FALSE;
                CInformation* part = ConvertToInformation(component, compositions, replace, componentNew);
                // The new informations keep the composition of the attributes.
                if (part && madeNew && componentNew) {
                    information->InsertComponent(-1, part);
                    part->SetParent(information, TRUE);
                }
            }
    return information;
}

// Removes components before their parent, then the attribute's row, its entry among the created
// objects and the attribute itself. The caller must have a document.
void COngletAttribut::RemoveWithComponents(CAttribut* attribute, BOOL compositions)
{
    if (compositions) {
        // The components are collected first, because deleting one would disturb the walk over its
        // parent's components.
        std::vector<CAttribut*> components;
        for (int position = attribute->GetFirstComponentPos(); position >= 0;)
            if (auto* component = DYNAMIC_DOWNCAST(CAttribut, attribute->GetNextComponent(position)))
                components.push_back(component);
        for (CAttribut* component : components)
            RemoveWithComponents(component, compositions);
    }
    ForgetCreated(attribute);
    if (const int line = m_list.FindLine(attribute); line >= 0)
        m_list.DeleteString(static_cast<UINT>(line));
    GetDocument()->DeleteObject(attribute, kModelDeletion);
}

// Turns the selected attributes into informations and, unless the originals are kept, removes them
// from the table. The conversion comes first because it reads the attribute.
void COngletAttribut::OnDetach()
{
    CMessageDoc* document = GetDocument();
    if (!document || !m_pTable || SelectedLines().empty())
        return;
    CDialogTransformerProprietes options(CMessageDoc::kLogical, FALSE, FALSE, FALSE, this);
    options.m_bIncludeCompositions = TRUE;
    options.m_bKeepOriginals = FALSE;
    options.m_bReplaceExisting = TRUE;
    if (options.DoModal() != IDOK)
        return;
    // A composite goes with its components: they are not handled twice.
    m_list.DropSelectedComponents();
    // Each removal shifts the rows, so the pass stops there and the selection is read again. With
    // originals kept nothing shifts, and a single pass handles all the lines.
    for (BOOL again = TRUE; again;) {
        again = FALSE;
        for (int line : SelectedLines()) {
            CAttribut* attribute = AttributeAt(line);
            if (!attribute)
                continue;
            // Deselecting the line marks it as handled; the loop ends when no selected attribute
            // is left to remove.
            m_list.SetSel(line, FALSE);
            BOOL madeNew = FALSE;
            CInformation* information =
                ConvertToInformation(attribute, options.m_bIncludeCompositions, options.m_bReplaceExisting, madeNew);
            if (options.m_bKeepOriginals)
                continue;
            // The information, new or kept under that name, takes over what
            // used the attribute before the attribute goes.
            if (information) {
                attribute->CopyViewsAndGroups(information);
                attribute->CopyRuleLegs(information);
            }
            RemoveWithComponents(attribute, options.m_bIncludeCompositions);
            again = TRUE;
            break;
        }
    }
    m_pTable->Invalidate();
    SetModified();
    FillList();
    ClearFields();
}

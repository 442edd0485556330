/*
 * Lets the user edit the name, type, length and flags of a data item, with one pane for an
 * attribute, one for a property and one for an information. LoadTypeFields copies the item's type
 * settings into members of the pane, and the type menu and the type dialog change only those
 * members and the edits. Commit compares them with the item and writes the differences, noting
 * them in a TypeChanges that decides on size updates, propagation and repainting. Before that,
 * ValidateName deals with stored values that no longer fit the type, and EndCommit must close the
 * undo block that the base commit opened.
 */
#include "dialogs/panes/DataItemPanes.h"

#include "diagram/ViewerFigures.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <array>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDataItemPane, NamedObjectPane)
IMPLEMENT_DYNAMIC(CPaneAttribut, CDataItemPane)
IMPLEMENT_DYNAMIC(CPanePropriete, CDataItemPane)
IMPLEMENT_DYNAMIC(CPaneInformation, CDataItemPane)

BEGIN_MESSAGE_MAP(CDataItemPane, NamedObjectPane)
    ON_COMMAND_RANGE(kFirstTypeCommand, kLastTypeCommand, OnTypeCommand)
    ON_COMMAND(kMoreTypesCommand, OnMoreTypes)
    ON_EN_UPDATE(kLengthEdit, OnLengthUpdate)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPanePropriete, CDataItemPane)
    ON_BN_CLICKED(kIdentifier, OnIdentifierClicked)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kFirstType = CDataItem::kFirstDataType;
constexpr DWORD kOtherType = CDataItem::kOtherDataType;
constexpr DWORD kInteger = kDataTypeInteger;                               // "NS", "Entier"
constexpr DWORD kFirstNumeric = kDataTypeShortInteger, kLastNumeric = kDataTypeDoubleReal;      // "Entier court" to "Réel double précision"
constexpr int kLengthDigits = 5;
constexpr int kDecimalsDigits = 2;
constexpr UINT kShortTypeNameBase = kIdsFirstShortType;       // plus the code: "A" ... "AUT"
constexpr UINT kTableGroupText = 5143;                        // "Lié à la table "
constexpr UINT kEntityGroupText = 1043, kRelationshipGroupText = 1044;
constexpr int kTableNameLabel = kDllPhysicalNameLabel, kViewNameLabel = 41005, kViewColumnText = 15066, kSourceColumnText = 15067;
// Display options of a figure that show the type, its length and repetition.
constexpr int kShowsRepeat = 3, kShowsType = 4, kShowsLength = 5;

// Zero shows as an empty edit; ReadNumber turns an empty edit back into 0, so the two agree.
CString NumberText(long value)
{
    CString text;
    if (value != 0)
        text.Format("%ld", value);
    return text;
}

// Default lengths come from the relational options for model kind 3 and from the conceptual
// options otherwise. The result is null without a document, so callers have to test it.
const CTypeSizes* TypeSizesOf(const CMessageDoc* document)
{
    if (!document)
        return nullptr;
    if (modeldoc::GetModelKind(document) == 3)
        return modeldoc::GetOptionsMLDR(document);
    return modeldoc::GetOptionsMCD(document);
}

// Gives the panes one common factory signature for the table below. The object is not needed to
// build them, and the new pane is handed to the caller without being kept here.
template <class Pane>
PropertyPane* Make(CMessageObject*)
{
    return new Pane;
}

constexpr std::array kEntries{
    PaneEntry{CPaneAttribut::IDD, &Make<CPaneAttribut>},
    PaneEntry{CPanePropriete::IDD, &Make<CPanePropriete>},
    PaneEntry{CPaneInformation::IDD, &Make<CPaneInformation>},
};

} // namespace

// The span points into a constant of static duration, so it stays valid for the whole run.
std::span<const PaneEntry> DataItemPaneEntries() { return kEntries; }

// --- The shared data item pane ------------------------------------------------------------

CDataItemPane::CDataItemPane(UINT templateId, UINT typeButtonId, UINT typeLabelId, BOOL withCounter)
    : NamedObjectPane(templateId), m_nTypeButton(typeButtonId), m_nTypeLabel(typeLabelId), m_bWithCounter(withCounter)
{
}

BOOL CDataItemPane::OnInitDialog()
{
    const BOOL result = NamedObjectPane::OnInitDialog();
    // The button drops the data type menu beside itself; its commands come here.
    if (m_typeButton.SubclassDlgItem(m_nTypeButton, this))
        m_typeButton.m_nIDMenu = kTypeMenu;
    return result;
}

CDataItem* CDataItemPane::GetItem() const { return DYNAMIC_DOWNCAST(CDataItem, m_pObject); }

// The edit shows the short name, without its owner; FindNamesake in the derived panes puts the
// owner's name back in front for its search.
void CDataItemPane::GetObjectName(CString& name) { GetShortName(name); }

void CDataItemPane::RenameObject(const CString& newName) { RenameDataItem(newName); }

void CDataItemPane::SetLimits()
{
    NamedObjectPane::SetLimits();
    if (auto* length = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(kLengthEdit)))
        length->LimitText(kLengthDigits);
    if (auto* decimals = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(kDecimalsEdit)))
        decimals->LimitText(kDecimalsDigits);
}

// Fills the pane's copy of the type settings. The previous type is set equal to the current one,
// so that ApplyType sees a change only after a later choice. The members have to be set before
// UpdateTypeLabel, which builds its text from them.
void CDataItemPane::LoadTypeFields(const CDataItem& item)
{
    m_dwType = item.GetDataType();
    m_dwPreviousType = m_dwType;
    m_strOtherTypeName = item.GetOtherTypeName();
    m_strPreviousOtherTypeName = m_strOtherTypeName;
    m_bMultiValued = item.IsRepeated();
    m_dwValueCount = item.GetOccurrences();
    m_bCounter = item.IsCounter();
    m_lCounterStart = item.GetCounterInitialValue();
    m_lCounterStep = item.GetCounterIncrement();
    UpdateTypeLabel();
    SetDlgItemText(kLengthEdit, NumberText(item.GetLength()));
    SetDlgItemText(kDecimalsEdit, NumberText(item.GetDecimals()));
    // A composite's length is its components'.
    const BOOL own = item.GetComponentCount() == 0;
    for (UINT id : {kLengthEdit, kDecimalsEdit})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(own);
}

// Builds the label in layers. A type whose short name is "A", repeated 3 times, gives "A[3]", and
// for a counter the counter format is then put around that whole text. Only the free type takes
// its name from the pane; the others take theirs from the string table by code.
CString CDataItemPane::GetTypeLabelText() const
{
    CString text = m_dwType == kOtherType ? m_strOtherTypeName : AfxLoadString(kShortTypeNameBase + m_dwType);
    if (m_bMultiValued) {
        CString count;
        count.Format("[%d]", static_cast<int>(m_dwValueCount));
        text += count;
    }
    if (m_bWithCounter && m_bCounter) {
        CString counter;
        counter.Format(AfxLoadString(kCounterFormat), text.GetString());
        text = counter;
    }
    return text;
}

void CDataItemPane::UpdateTypeLabel() { SetDlgItemText(m_nTypeLabel, GetTypeLabelText()); }

// Carries a new type choice over to the label and the edits. The caller must have saved the old
// type and the old free name in the previous-value members first, since they alone tell whether
// anything changed. Nothing is written to the item here.
void CDataItemPane::ApplyType()
{
    UpdateTypeLabel();
    BOOL changed = FALSE;
    if (m_dwType != kOtherType) {
        // A standard type has no free name, so the one held by the pane is dropped.
        m_strOtherTypeName.Empty();
        if (m_dwType != m_dwPreviousType) {
            const CTypeSizes* sizes = TypeSizesOf(m_pObject ? m_pObject->GetDocument() : nullptr);
            // Position in the model's table of default sizes, counted from the first type:
            // kFirstType is entry 0. It is used only once the type is known not to lie below that.
            const int index = static_cast<int>(m_dwType - kFirstType);
            if (sizes && m_dwType >= kFirstType) {
                const int length = sizes->GetTypeLength(index);
                // Where the model has no default length for the type, both edits keep what they
                // hold. Where it has one, the decimals are replaced too, and emptied if their
                // default is 0.
                if (length > 0) {
                    SetDlgItemText(kLengthEdit, NumberText(length));
                    const int decimals = sizes->GetTypeDecimals(index);
                    SetDlgItemText(kDecimalsEdit, decimals > 0 ? NumberText(decimals) : CString());
                }
            }
            changed = TRUE;
        }
    } else if (m_dwPreviousType != kOtherType || m_strOtherTypeName != m_strPreviousOtherTypeName) {
        // The model has no default sizes for a free type, so the old length and decimals are
        // cleared rather than carried over to a type they were not meant for.
        SetDlgItemText(kLengthEdit, CString());
        SetDlgItemText(kDecimalsEdit, CString());
        changed = TRUE;
    }
    UpdateTypeLabel();
    // A new type can change whether the stored values still fit, so it is reported the same way as
    // typing in the name.
    if (changed)
        OnNameEditUpdate();
}

// Fits the edits to a counter. A type in the numeric range keeps its length and only gets 0
// decimals, and a free type is left alone. Any other type gets length 2 and 0 decimals, and turns
// into the integer type if changeType is set; the commits pass FALSE, so that storing does not
// alter the chosen type.
void CDataItemPane::ApplyCounterRule(BOOL changeType)
{
    if (!m_bCounter)
        return;
    if (m_dwType >= kFirstNumeric && m_dwType <= kLastNumeric) {
        SetDlgItemText(kDecimalsEdit, "0");
        return;
    }
    if (m_dwType == kOtherType)
        return;
    if (changeType)
        m_dwType = kInteger;
    SetDlgItemText(kLengthEdit, "2");
    SetDlgItemText(kDecimalsEdit, "0");
}

// Blank, negative or non-numeric text gives 0. The edit takes five digits, so 70000 can be typed
// and comes back as 65535.
WORD CDataItemPane::ReadNumber(UINT id) const
{
    const CString text = GetDlgItemText(id);
    const long value = std::strtol(text.GetString(), nullptr, 10);
    // A length holds 16 bits: a larger number typed is kept at the largest, not wrapped.
    if (value <= 0)
        return 0;
    return static_cast<WORD>(value > 0xFFFF ? 0xFFFF : value);
}

void CDataItemPane::OnTypeCommand(UINT id)
{
    // The current values are saved before the new type overwrites them, because ApplyType compares
    // the two.
    m_strPreviousOtherTypeName = m_strOtherTypeName;
    m_dwPreviousType = m_dwType;
    // Menu commands and type codes run in step: the command two after kFirstTypeCommand selects
    // kFirstType + 2. A reordered menu has to keep that match.
    m_dwType = kFirstType + (id - kFirstTypeCommand);
    ApplyType();
}

// Passes the pane's settings through the type dialog and back. On cancel the pane is left as it
// was, previous values included.
void CDataItemPane::OnMoreTypes()
{
    CDialogTypeDonnee dialog(this);
    dialog.m_nRepeated = m_bMultiValued ? 1 : 0;
    dialog.m_nValueCount = static_cast<int>(m_dwValueCount);
    dialog.m_strOtherTypeName = m_strOtherTypeName;
    dialog.m_bOtherType = m_dwType == kOtherType;
    dialog.m_bCounter = m_bCounter;
    dialog.m_nInitialValue = m_lCounterStart;
    dialog.m_nIncrement = m_lCounterStep;
    if (RunModal(dialog) != IDOK)
        return;
    m_dwPreviousType = m_dwType;
    m_strPreviousOtherTypeName = m_strOtherTypeName;
    m_bMultiValued = dialog.m_nRepeated != 0;
    m_dwValueCount = static_cast<DWORD>(dialog.m_nValueCount);
    m_strOtherTypeName = dialog.m_strOtherTypeName;
    m_bCounter = dialog.m_bCounter;
    m_lCounterStart = dialog.m_nInitialValue;
    m_lCounterStep = dialog.m_nIncrement;
    if (dialog.m_bOtherType)
        m_dwType = kOtherType;
    // The counter rule goes first because it may change the type, and ApplyType then has to show
    // that type and compare it with the previous one. When the type does change, a default length
    // from the model replaces the 2 that the rule has just put in.
    ApplyCounterRule(TRUE);
    ApplyType();
}

// The length takes part in the check made by IsNameValid, so an edit of it is reported like an
// edit of the name.
void CDataItemPane::OnLengthUpdate() { OnNameEditUpdate(); }

// Without a document or its options the check counts as off.
BOOL CDataItemPane::ChecksValues() const
{
    const CMessageDoc* document = m_pObject ? m_pObject->GetDocument() : nullptr;
    const COptionsMCD* options = document ? modeldoc::GetOptionsMCD(document) : nullptr;
    return options && options->GetCheckDomains();
}

// Compares just what the fit of a value depends on: length, type and free type name. Decimals,
// repetition and counter settings may differ and the answer is still TRUE.
BOOL CDataItemPane::TypeMatchesItem() const
{
    const CDataItem* item = GetItem();
    return item && ReadNumber(kLengthEdit) == item->GetLength() && m_dwType == item->GetDataType() &&
           m_strOtherTypeName == item->GetOtherTypeName();
}

// Tests the item's stored minimum, maximum, default and coded values against the length and type
// now in the pane, which may not be committed yet. With the check turned off, everything fits.
BOOL CDataItemPane::StoredValuesFit() const
{
    const CDataItem* item = GetItem();
    if (!item || !ChecksValues())
        return TRUE;
    const int length = ReadNumber(kLengthEdit);
    const int type = static_cast<int>(m_dwType);
    for (const CString& value : {item->GetMinValue(), item->GetMaxValue(), item->GetDefaultValue()})
        if (!IsValueValidForType(value, length, type))
            return FALSE;
    const CObList& coded = item->GetCodedValueList();
    for (POSITION pos = coded.GetHeadPosition(); pos;)
        if (const auto* value = DYNAMIC_DOWNCAST(CValeurCodee, coded.GetNext(pos)))
            if (!IsValueValidForType(value->GetValue(), length, type))
                return FALSE;
    return TRUE;
}

// Clears the limits and the default that do not fit the new type and takes the unfit entries out
// of the coded values. It writes straight to the item, so ValidateName opens the undo block before
// calling it.
void CDataItemPane::DropUnfitValues()
{
    CDataItem* item = GetItem();
    if (!item)
        return;
    const int length = ReadNumber(kLengthEdit);
    const int type = static_cast<int>(m_dwType);
    const auto fits = [&](const CString& value) { return IsValueValidForType(value, length, type); };
    if (!fits(item->GetMinValue()))
        item->SetMinValue(CString());
    if (!fits(item->GetMaxValue()))
        item->SetMaxValue(CString());
    if (!fits(item->GetDefaultValue()))
        item->SetDefaultValue(CString());
    // The coded values are gone through twice. The list can only be emptied as a whole here, so
    // the first pass finds out whether any value is unfit at all; if none is, the item's list is
    // not touched.
    CObArray values;
    item->GetCodedValues(values);
    BOOL anyUnfit = FALSE;
    for (int i = 0; i < values.GetSize(); ++i)
        if (const auto* value = DYNAMIC_DOWNCAST(CValeurCodee, values[i]))
            anyUnfit = anyUnfit || !fits(value->GetValue());
    if (anyUnfit) {
        item->PrepareModify();
        item->DeleteCodedValues();
    }
    // Each object in the array ends up either handed to the item or deleted, so none of them may
    // be used after this loop. With three values of which one is unfit, two are added back and one
    // is deleted; with none unfit, the list was kept and all three array entries are deleted.
    for (int i = 0; i < values.GetSize(); ++i) {
        auto* value = DYNAMIC_DOWNCAST(CValeurCodee, values[i]);
        if (anyUnfit && value && fits(value->GetValue()))
            item->AddCodedValue(value);
        else
            delete values[i];
    }
}

// The quiet form of the check: it gives the verdict without asking anything. The stored values are
// tested only if the type, length or free name differs from the item's.
int CDataItemPane::IsNameValid()
{
    if (!NamedObjectPane::IsNameValid())
        return 0;
    if (!HasValueCheck() || TypeMatchesItem())
        return 1;
    return StoredValuesFit() ? 1 : 0;
}

// Like IsNameValid, but it lets the user settle values that do not fit. Interactively, both
// answers lead to a commit and a result of 1; the answer only decides whether the unfit values are
// dropped.
int CDataItemPane::ValidateName(int interactive)
{
    if (!NamedObjectPane::ValidateName(interactive))
        return 0;
    // Getting past this line means that StoredValuesFit has found an item, so m_pObject is not
    // null in the rest of the method.
    if (!m_bValidationOn || !HasValueCheck() || TypeMatchesItem() || StoredValuesFit())
        return 1;
    // A question cannot be asked here, so the change is refused and the focus goes to the name
    // edit.
    if (!interactive) {
        if (CWnd* name = GetDlgItem(kNameEdit))
            name->SetFocus();
        return 0;
    }
    BeginModal();
    const int answer = MessageBoxWithCaption(CString(GetDLLString(kValuesQuestion, 1)),
                                             CString(GetDLLString(kValuesQuestionTitle, 1)), MB_YESNO | MB_ICONQUESTION);
    EndModal();
    // The values dropped belong to the same undo step as the commit that follows.
    CMessageDoc* document = m_pObject->GetDocument();
    // This outer block takes in both the dropped values and the commit, which has a block of its
    // own under the same label. It must be closed under the same condition, hence the two tests of
    // document.
    if (document)
        modeldoc::BeginUndo(document, kCommitUndoLabel);
    if (answer == IDYES)
        DropUnfitValues();
    // While the flag is off, a validation started by this commit returns before the question, so
    // the user is not asked twice. It has to be turned on again straight after, or later changes
    // would go unchecked.
    m_bValidationOn = FALSE;
    Commit(interactive);
    m_bValidationOn = TRUE;
    if (document)
        modeldoc::EndUndo(document, kCommitUndoLabel);
    ReleaseCapture();
    return 1;
}

// Like the other Write methods, calls a setter only for a value that differs and notes it in
// changes. Committing an untouched pane therefore leaves the item alone and sets off no
// propagation or repaint.
void CDataItemPane::WriteLengths(CDataItem& item, WORD length, WORD decimals, TypeChanges& changes)
{
    if (length != item.GetLength()) {
        item.SetLength(length);
        changes.length = TRUE;
    }
    if (decimals != item.GetDecimals()) {
        item.SetDecimals(decimals);
        changes.decimals = TRUE;
    }
}

// The three counter settings share one flag, since the commits treat a change to any of them
// alike.
void CDataItemPane::WriteCounter(CDataItem& item, TypeChanges& changes)
{
    if (m_bCounter != item.IsCounter()) {
        item.SetCounter(m_bCounter);
        changes.counter = TRUE;
    }
    if (m_lCounterStart != item.GetCounterInitialValue()) {
        item.SetCounterInitialValue(m_lCounterStart);
        changes.counter = TRUE;
    }
    if (m_lCounterStep != item.GetCounterIncrement()) {
        item.SetCounterIncrement(m_lCounterStep);
        changes.counter = TRUE;
    }
}

void CDataItemPane::WriteType(CDataItem& item, TypeChanges& changes)
{
    if (m_dwType != item.GetDataType()) {
        item.SetDataType(m_dwType);
        changes.type = TRUE;
    }
    // The free name is stored only along with the free type; for a standard type the item's name
    // is not written.
    if (m_dwType == kOtherType && m_strOtherTypeName != item.GetOtherTypeName()) {
        item.SetOtherTypeName(m_strOtherTypeName);
        changes.type = TRUE;
    }
    if (m_bMultiValued != item.IsRepeated()) {
        item.SetRepeated(m_bMultiValued);
        changes.repeated = TRUE;
    }
    if (m_dwValueCount != item.GetOccurrences()) {
        item.SetOccurrences(m_dwValueCount);
        changes.count = TRUE;
    }
}

// Every return after a successful base commit has to pass through here. When the base commit
// itself fails, the callers return 0 without it.
void CDataItemPane::EndCommit()
{
    if (CMessageDoc* document = m_pObject ? m_pObject->GetDocument() : nullptr)
        modeldoc::EndUndo(document, kCommitUndoLabel);
}

// --- Attribute ------------------------------------------------------------------------------

CPaneAttribut::CPaneAttribut() : CDataItemPane(IDD, kTypeButton, kTypeLabel, TRUE) {}

CAttribut* CPaneAttribut::GetAttribute() const { return DYNAMIC_DOWNCAST(CAttribut, m_pObject); }

BOOL CPaneAttribut::IsViewColumn() const
{
    const CAttribut* attribute = GetAttribute();
    const CTable* table = attribute ? attribute->GetTable() : nullptr;
    return table && table->GetTypeCode() == CVueSQL::kTypeCode;
}

// Such a column names a source table but no source attribute. A TRUE result also means that the
// attribute and its table exist, and callers use both without testing them again.
BOOL CPaneAttribut::IsAllColumns() const
{
    const CAttribut* attribute = GetAttribute();
    return IsViewColumn() && attribute->GetOriginAttributeId() == 0 && attribute->GetSourceTableId() != 0;
}

void CPaneAttribut::ShowControls(std::initializer_list<UINT> ids, BOOL show)
{
    for (UINT id : ids)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPaneAttribut::GetObjectName(CString& name)
{
    // A column for all the columns of a table shows, and keeps, its "TABLE.*".
    if (IsAllColumns())
        name = GetAttribute()->GetDisplayName(CString(), FALSE);
    else
        CDataItemPane::GetObjectName(name);
}

// Shows one of two layouts: the full set of type controls for a table column, or a reduced one for
// a view column. The view controls are all hidden first, so nothing is left over from the object
// shown before.
void CPaneAttribut::Refresh()
{
    CAttribut* attribute = GetAttribute();
    if (!attribute)
        return;
    CDataItemPane::Refresh();
    CTable* table = attribute->GetTable();
    const BOOL view = IsViewColumn();
    ShowControls({kAliasLabel, kAliasEdit, kDescriptionLabel, kDescriptionEdit, kMandatory, kTypeButton, kTypeLabel,
                  kLengthLabel, kLengthEdit, kCommaLabel, kDecimalsEdit, kOwnerGroup},
                 !view);
    ShowControls({kViewLabel, kSourceLabel, kSourceColumn, kExpressionLabel, kExpression}, FALSE);
    if (CWnd* name = GetDlgItem(kNameEdit))
        name->EnableWindow(!IsAllColumns());
    if (!view) {
        SetDlgItemText(kNameLabel, CString(GetDLLString(kTableNameLabel, 1)));
        if (auto* mandatory = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kMandatory))) {
            mandatory->SetCheck(attribute->IsMandatory() ? BST_CHECKED : BST_UNCHECKED);
            // A derived attribute shows its mandatory flag but does not let it be changed.
            mandatory->EnableWindow(!attribute->IsDerived());
        }
        LoadTypeFields(*attribute);
        SetDlgItemText(kOwnerGroup, AfxLoadString(kTableGroupText) + (table ? table->GetName() : CString()));
        return;
    }
    // The table needs no test here, because IsViewColumn is TRUE only when there is one.
    SetDlgItemText(kViewLabel, CString(GetDLLString(kViewColumnText, 1)) + table->GetName());
    ShowControls({kViewLabel}, TRUE);
    SetDlgItemText(kNameLabel, CString(GetDLLString(kViewNameLabel, 1)));
    // A view column has three forms. With an origin attribute it shows that attribute's name,
    // without one it shows its expression, and a column for all columns shows neither.
    if (CAttribut* origin = attribute->GetOriginAttribute()) {
        SetDlgItemText(kSourceLabel, CString(GetDLLString(kSourceColumnText, 1)));
        SetDlgItemText(kSourceColumn, origin->GetName());
        ShowControls({kSourceLabel, kSourceColumn}, TRUE);
    } else if (!IsAllColumns()) {
        SetDlgItemText(kExpression, attribute->GetExpression());
        ShowControls({kExpressionLabel, kExpression}, TRUE);
    }
}

// Names are looked up in qualified form: "NOM" typed in table CLIENT is searched as "CLIENT.NOM".
// Without a table there is nothing to clash with.
CMessageObject* CPaneAttribut::FindNamesake(const CString& name)
{
    const CAttribut* attribute = GetAttribute();
    const CTable* table = attribute ? attribute->GetTable() : nullptr;
    return table ? table->FindAttribute(table->GetName() + "." + name, FALSE) : nullptr;
}

// Takes the setting from the relational options, where the shared pane reads the conceptual ones.
BOOL CPaneAttribut::ChecksValues() const
{
    const CMessageDoc* document = m_pObject ? m_pObject->GetDocument() : nullptr;
    const COptionsMLDR* options = document ? modeldoc::GetOptionsMLDR(document) : nullptr;
    return options && options->GetCheckDomains();
}

// The name of an all-columns entry is fixed and its edit disabled, so neither this check nor
// ValidateName has anything to test.
int CPaneAttribut::IsNameValid() { return IsAllColumns() ? 1 : CDataItemPane::IsNameValid(); }

int CPaneAttribut::ValidateName(int interactive)
{
    return IsAllColumns() ? 1 : CDataItemPane::ValidateName(interactive);
}

int CPaneAttribut::Commit(int interactive)
{
    CAttribut* attribute = GetAttribute();
    if (!attribute)
        return 0;
    // Goes to PropertyPane directly and so passes over the name handling of NamedObjectPane.
    if (IsAllColumns()) {
        // Nothing of such a column is edited here.
        if (!PropertyPane::Commit(interactive))
            return 0;
        EndCommit();
        return 1;
    }
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    // For a view column just the name and the expression can change, and the expression only
    // without an origin attribute. The type controls are hidden, so their contents are not read.
    if (IsViewColumn()) {
        if (!attribute->GetOriginAttribute()) {
            const CString expression = GetDlgItemText(kExpression);
            if (expression != attribute->GetExpression())
                attribute->SetExpression(expression);
        }
        EndCommit();
        return 1;
    }

    TypeChanges changes;
    WriteCounter(*attribute, changes);
    // Runs before the lengths are read, because the rule writes into the same edits. A numeric
    // counter typed with 2 decimals is therefore stored with 0.
    ApplyCounterRule(FALSE);
    WriteLengths(*attribute, ReadNumber(kLengthEdit), ReadNumber(kDecimalsEdit), changes);
    BOOL mandatoryChanged = FALSE;
    if (const auto* mandatory = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kMandatory))) {
        const BOOL checked = mandatory->GetCheck() == BST_CHECKED;
        if (checked != attribute->IsMandatory()) {
            attribute->SetMandatory(checked);
            mandatoryChanged = TRUE;
        }
    }
    WriteType(*attribute, changes);
    // Comes after WriteType, so that the table's size is worked out with the new number of values.
    if (changes.count)
        if (CTable* table = attribute->GetTable())
            table->UpdateCalculatedSize();
    if (changes.Any() || mandatoryChanged) {
        const CMessageDoc* document = attribute->GetDocument();
        const COptionsMLDR* options = document ? modeldoc::GetOptionsMLDR(document) : nullptr;
        // Without options the user is asked, which is mode 1; automatic propagation is mode 2, and
        // kLeaveAlone skips the call. It runs after all the writes, so the attribute already holds
        // its final values.
        const int propagation = options ? options->GetAttributeChange() : COptionsMLDR::kAskFirst;
        if (propagation != COptionsMLDR::kLeaveAlone) {
            int mode = propagation == COptionsMLDR::kApplyAutomatically ? 2 : 1;
            attribute->PropagateChange(this, &mode, FALSE);
        }
    }
    // A change of mandatory flag or value count always repaints. Length, type and repetition do so
    // only if the pane's figure displays them, and without a figure they count as not displayed.
    const auto shows = [&](int option) { return m_pFigure && m_pFigure->GetDisplayOption(option, FALSE); };
    if (mandatoryChanged || changes.count || ((changes.length || changes.decimals) && shows(kShowsLength)) ||
        (changes.type && shows(kShowsType)) || (changes.repeated && shows(kShowsRepeat)))
        RepaintObjectFigures();
    EndCommit();
    return 1;
}

// --- Property -------------------------------------------------------------------------------

CPanePropriete::CPanePropriete() : CDataItemPane(IDD, kTypeButton, kTypeLabel, TRUE) {}

CPropriete* CPanePropriete::GetProperty() const { return DYNAMIC_DOWNCAST(CPropriete, m_pObject); }

// An identifier must be mandatory, so checking the first box checks and locks the second.
// Unchecking it unlocks the mandatory box but leaves it checked. Only a property of item class 0
// whose owner has type code 1, an entity, may be an identifier; for others that box is disabled
// and the mandatory box is left as it is.
void CPanePropriete::ApplyIdentifierRule()
{
    const CPropriete* property = GetProperty();
    auto* identifier = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kIdentifier));
    auto* mandatory = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kMandatory));
    if (!property || !identifier || !mandatory)
        return;
    const CMessageObject* owner = property->GetOwner();
    const BOOL ofEntity = owner && owner->GetTypeCode() == 1 && property->GetItemClass() == 0;
    identifier->EnableWindow(ofEntity);
    if (!ofEntity)
        return;
    if (identifier->GetCheck() == BST_CHECKED) {
        mandatory->SetCheck(BST_CHECKED);
        mandatory->EnableWindow(FALSE);
    } else {
        mandatory->EnableWindow(TRUE);
    }
}

void CPanePropriete::OnIdentifierClicked() { ApplyIdentifierRule(); }

void CPanePropriete::Refresh()
{
    CPropriete* property = GetProperty();
    if (!property)
        return;
    CDataItemPane::Refresh();
    if (auto* identifier = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kIdentifier)))
        identifier->SetCheck(property->IsIdentifier() ? BST_CHECKED : BST_UNCHECKED);
    if (auto* mandatory = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kMandatory)))
        mandatory->SetCheck(property->IsMandatory() ? BST_CHECKED : BST_UNCHECKED);
    // Needs both boxes to be set already, since it reads the identifier box and may overrule the
    // mandatory one.
    ApplyIdentifierRule();
    LoadTypeFields(*property);

    CMessageObject* owner = property->GetOwner();
    const BOOL ofRelationship = owner && owner->GetTypeCode() == 2;
    SetDlgItemText(kOwnerGroup, AfxLoadString(ofRelationship ? kRelationshipGroupText : kEntityGroupText) +
                                    (owner ? owner->GetName() : CString()));
    const auto* entity = DYNAMIC_DOWNCAST(CConceptualData, owner);
    // The mark appears only for a class 0 property of an entity that is identified relative to
    // another.
    const BOOL relative = !ofRelationship && property->GetItemClass() == 0 && entity && entity->IsRelativelyIdentified();
    if (CWnd* mark = GetDlgItem(kRelativeMark))
        mark->ShowWindow(relative ? SW_SHOW : SW_HIDE);
    // Joined with the present state so that this step can only disable the box. Passing the second
    // test alone would enable it again for a property that ApplyIdentifierRule has just excluded.
    if (CWnd* identifier = GetDlgItem(kIdentifier))
        identifier->EnableWindow(identifier->IsWindowEnabled() && property->CanBeIdentifier(TRUE, TRUE));
}

// Searches the owner, entity or relationship, by qualified name, as the attribute pane does with
// its table.
CMessageObject* CPanePropriete::FindNamesake(const CString& name)
{
    const CPropriete* property = GetProperty();
    const auto* owner = DYNAMIC_DOWNCAST(CConceptualData, property ? property->GetOwner() : nullptr);
    return owner ? owner->FindPropertyByName(owner->GetName() + "." + name) : nullptr;
}

int CPanePropriete::Commit(int interactive)
{
    CPropriete* property = GetProperty();
    if (!property)
        return 0;
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    TypeChanges changes;
    // The lengths typed are read before the counter rule shows its own.
    WriteLengths(*property, ReadNumber(kLengthEdit), ReadNumber(kDecimalsEdit), changes);
    ApplyCounterRule(FALSE);
    BOOL flagsChanged = FALSE;
    // The flags are taken from the boxes, which ApplyIdentifierRule keeps in agreement, so an
    // identifier of an entity is stored as mandatory too.
    if (const auto* identifier = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kIdentifier))) {
        const BOOL checked = identifier->GetCheck() == BST_CHECKED;
        if (checked != property->IsIdentifier()) {
            property->SetIdentifier(checked);
            flagsChanged = TRUE;
        }
    }
    if (const auto* mandatory = DYNAMIC_DOWNCAST(CButton, GetDlgItem(kMandatory))) {
        const BOOL checked = mandatory->GetCheck() == BST_CHECKED;
        if (checked != property->IsMandatory()) {
            property->SetMandatory(checked);
            flagsChanged = TRUE;
        }
    }
    WriteCounter(*property, changes);
    WriteType(*property, changes);
    // The owner's size is worked out again once lengths, repetition and count have all been
    // written. A change of type alone does not lead here.
    if (changes.count || changes.length || changes.decimals || changes.repeated)
        if (auto* owner = DYNAMIC_DOWNCAST(CConceptualData, property->GetOwner()))
            owner->UpdateCalculatedSize();
    if (changes.Any() || flagsChanged)
        RepaintObjectFigures();
    EndCommit();
    return 1;
}

// --- Information ----------------------------------------------------------------------------

CPaneInformation::CPaneInformation() : CDataItemPane(IDD, kTypeButton, kTypeLabel, FALSE) {}

// An information belongs to no entity, relationship or table here, so the title of the owner group
// is blanked.
void CPaneInformation::Refresh()
{
    CDataItem* item = GetItem();
    if (!item)
        return;
    CDataItemPane::Refresh();
    LoadTypeFields(*item);
    SetDlgItemText(kOwnerGroup, CString());
}

// The shortest of the three commits: this pane is built without counter support, so counter
// settings are not written, and there is no owner whose size would need updating.
int CPaneInformation::Commit(int interactive)
{
    CDataItem* item = GetItem();
    if (!item)
        return 0;
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    TypeChanges changes;
    WriteLengths(*item, ReadNumber(kLengthEdit), ReadNumber(kDecimalsEdit), changes);
    WriteType(*item, changes);
    if (changes.Any())
        RepaintObjectFigures();
    EndCommit();
    return 1;
}

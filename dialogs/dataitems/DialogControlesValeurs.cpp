/*
 * Runs the dialog that edits the value controls of either a data item or a user type: bounds,
 * default, format, flags and the list of coded values. One of the two load methods must be called
 * before the dialog is shown; it copies the settings into members, and the coded values into a
 * working array. The handlers change that array and the list box together, keeping line i of the
 * box equal to entry i of the array. OnAccept checks the bounds and default, writes back what
 * differs and hands the coded values over to the target. The first functions hold no dialog state
 * and serve other value editors as well.
 */
#include "dialogs/dataitems/DialogControlesValeurs.h"

#include "diagram/view/MessageView.h"
#include "dialogs/rules/RulesDialog.h"
#include "document/ModelAccess.h"
#include "document/UserTypes.h"
#include "foundation/DataObject.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "objects/conceptual/Information.h"

#include <cstdlib>

namespace {

enum : UINT {
    kIdsUndefinedLength = 1028,
};
// These numbers are passed to GetDLLText, whereas kIdsUndefinedLength goes to AfxLoadString. The
// two text sources are not interchangeable.
enum : int { kTextKeepValuesCaption = kDllIncompatibleValues, kTextKeepValues = 10138, kTextUserTypeCaption = 38090 };
enum : WORD { kOtherType = kDataTypeOther };
// Applied to the constraint name edit as a typing limit when the dialog opens.
constexpr int kConstraintNameLimit = 32;

// The flag boxes in the order of the working flags.
constexpr UINT kFlagBoxes[] = {CDialogControlesValeurs::IDC_STABLE, CDialogControlesValeurs::IDC_CASE_SENSITIVE,
                               CDialogControlesValeurs::IDC_UPPER_CASE, CDialogControlesValeurs::IDC_LOWER_CASE,
                               CDialogControlesValeurs::IDC_COMPUTED};
// Each name is an index both into m_flags and into kFlagBoxes, so the two orders must stay equal.
// kUpperCase is 2, and the box at position 2 is the upper case one. The loops over the flags run
// to 5 and have to follow any addition.
enum { kStable, kCaseSensitive, kUpperCase, kLowerCase, kComputed };

} // namespace

// --- Shared with the values tabs ----------------------------------------------------------

CString CDialogControlesValeurs::TypeLabel(DWORD type, BOOL repeated, DWORD count, const CString& otherName)
{
    // Type 0 stands for no single type and has no string of its own, so it is answered before the
    // string number is computed.
    if (type == 0)
        return CString();
    // A free type shows its own name, and falls back on the string table when that name is empty.
    // A repeated type with count 3 gets "[3]" appended.
    CString label = type == kOtherType && !otherName.IsEmpty() ? otherName : AfxLoadString(kIdsFirstShortType + type);
    if (repeated) {
        CString occurrences;
        occurrences.Format("[%d]", static_cast<int>(count));
        label += occurrences;
    }
    return label;
}

CString CDialogControlesValeurs::LengthLabel(int length, int decimals)
{
    // Length 10 with 2 decimals gives "10,2", and with 0 decimals just "10". Length 0 shows the
    // undefined text whatever the decimals are.
    if (length == 0)
        return AfxLoadString(kIdsUndefinedLength);
    CString label;
    if (decimals != 0)
        label.Format("%d,%d", length, decimals);
    else
        label.Format("%d", length);
    return label;
}

CString CDialogControlesValeurs::CodedValueLine(const CValeurCodee& value)
{
    // The one place that builds a list line, so filling, adding and modifying all show an entry
    // the same way.
    return value.GetValue() + " : " + value.GetMeaning();
}

int CDialogControlesValeurs::FindCodedValue(const CObArray& values, const CString& value, int except)
{
    // Values differing only in case count as the same, so "abc" clashes with "ABC". The entry at
    // `except` is skipped, which lets OnModify change the meaning or the case of a line without it
    // clashing with itself.
    for (int i = 0; i < values.GetSize(); ++i)
        if (i != except && CompareTextNoCase(static_cast<CValeurCodee*>(values[i])->GetValue(), value) == 0)
            return i;
    return -1;
}

BOOL CDialogControlesValeurs::SameCodedValues(const CObArray& working, const CObList& stored)
{
    // Equal counts are checked first, which also keeps working[i] within range in the loop below.
    // The comparison is by position and case, so the same values in another order count as
    // changed.
    if (working.GetSize() != stored.GetCount())
        return FALSE;
    int i = 0;
    for (POSITION pos = stored.GetHeadPosition(); pos; ++i) {
        auto* kept = static_cast<CValeurCodee*>(stored.GetNext(pos));
        auto* edited = static_cast<CValeurCodee*>(working[i]);
        if (kept->GetValue() != edited->GetValue() || kept->GetMeaning() != edited->GetMeaning())
            return FALSE;
    }
    return TRUE;
}

void CDialogControlesValeurs::DeleteCodedValues(CObArray& values)
{
    // The array owns the objects it points to. Emptying it afterwards leaves no dangling pointers,
    // so a later call, such as the one in the destructor, has nothing to delete twice.
    for (int i = 0; i < values.GetSize(); ++i)
        delete values[i];
    values.RemoveAll();
}

BOOL CDialogControlesValeurs::CheckValueDomains(const CMessageDoc* document, BOOL logicalOptions)
{
    // Without a document there are no options to consult, and values are then accepted unchecked.
    if (!document)
        return FALSE;
    if (logicalOptions)
        return modeldoc::GetOptionsMLDR(document) && modeldoc::GetOptionsMLDR(document)->GetCheckDomains();
    return modeldoc::GetOptionsMCD(document) && modeldoc::GetOptionsMCD(document)->GetCheckDomains();
}

BOOL CDialogControlesValeurs::AskKeepValues()
{
    // TRUE means the values are kept despite not fitting the type. Any answer but Yes gives FALSE,
    // and the callers then abandon their operation.
    return MessageBoxWithCaption(GetDLLText(kTextKeepValues), GetDLLText(kTextKeepValuesCaption),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// --- The dialog ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogControlesValeurs, CDialog)
    ON_BN_CLICKED(IDC_ACCEPT, OnAccept)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_UPPER_CASE, OnCaseClicked)
    ON_BN_CLICKED(IDC_LOWER_CASE, OnCaseClicked)
    ON_BN_CLICKED(IDC_RULES, OnRules)
    ON_BN_CLICKED(IDC_STATES, OnStates)
    ON_LBN_SELCHANGE(IDC_CODED_LIST, OnSelectLine)
END_MESSAGE_MAP()

CDialogControlesValeurs::CDialogControlesValeurs(CMessageView* view, int editable, CWnd* parent)
    : CDialog(IDD, parent), m_pView(view), m_nEditable(editable)
{
}

// Frees the working values still held when the dialog ends without OnAccept, as after a cancel.
CDialogControlesValeurs::~CDialogControlesValeurs() { DeleteCodedValues(m_codedValues); }

void CDialogControlesValeurs::LoadFromDataItem(CDataItem* item)
{
    // Item and user type exclude each other: each load method clears the other pointer, and
    // OnAccept uses whichever is set to choose where it writes.
    m_pItem = item;
    m_pUserType = nullptr;
    if (!item)
        return;
    m_dwType = item->GetDataType();
    m_strTypeLabel = TypeLabel(m_dwType, item->IsRepeated(), item->GetOccurrences());
    m_nLength = item->GetLength();
    m_strLengthLabel = LengthLabel(m_nLength, item->GetDecimals());
    m_strConstraintName = item->GetConstraintName();
    m_strFormat = item->GetFormat();
    // Entries left from an earlier load are freed before the array is filled again.
    DeleteCodedValues(m_codedValues);
    item->GetCodedValues(m_codedValues);
    // A value domain is a list or a range: a listed item's range is not offered.
    m_strMinimum = m_codedValues.GetSize() == 0 ? item->GetMinValue() : CString();
    m_strMaximum = m_codedValues.GetSize() == 0 ? item->GetMaxValue() : CString();
    m_strDefault = item->GetDefaultValue();
    // Item flags are reduced to 0 or 1, as an item has no undetermined state.
    m_flags[kComputed] = item->IsComputed() ? 1 : 0;
    m_flags[kStable] = item->IsStable() ? 1 : 0;
    m_flags[kCaseSensitive] = item->IsCaseSensitive() ? 1 : 0;
    m_flags[kUpperCase] = item->IsUpperCase() ? 1 : 0;
    m_flags[kLowerCase] = item->IsLowerCase() ? 1 : 0;
    // Kept so that UpdateEnabling can disable the stable box for an identifier.
    m_bIdentifier = item->IsIdentifier();
    m_strCaption = item->GetDisplayName(CString(), TRUE);
    // A value other than 0 is the string that OnInitDialog puts on the computed box in place of
    // its usual text.
    m_nComputedLabel = item->GetTypeCode() == 6 ? 1171 : 0;
}

void CDialogControlesValeurs::LoadFromUserType(CUserType* type)
{
    m_pUserType = type;
    m_pItem = nullptr;
    if (!type)
        return;
    m_dwType = type->m_wDataType;
    // The comparison with 1 matters: a repetition that is not set must not be shown as repeated.
    m_strTypeLabel = TypeLabel(m_dwType, type->m_wMultiValued == 1, type->m_wValueCount, type->m_strOtherTypeName);
    if (type->m_strLength.IsEmpty()) {
        m_strLengthLabel = AfxLoadString(kIdsUndefinedLength);
        m_nLength = 0;
    } else {
        // A user type keeps its length as text, so the label is joined from the texts: "10" and
        // "2" give "10,2". The number read from it serves TestValue.
        m_strLengthLabel = type->m_strLength;
        if (!type->m_strDecimals.IsEmpty())
            m_strLengthLabel += "," + type->m_strDecimals;
        m_nLength = std::atoi(static_cast<LPCTSTR>(type->m_strLength));
    }
    m_strFormat = type->m_strFormat;
    m_strMinimum = type->m_strMinimum;
    m_strMaximum = type->m_strMaximum;
    m_strDefault = type->m_strDefault;
    // Taken as stored, not reduced to 0 or 1, so that an undetermined setting reaches the boxes
    // and can be written back by OnAccept.
    m_flags[kStable] = type->m_wStable;
    m_flags[kCaseSensitive] = type->m_wCaseSensitive;
    m_flags[kUpperCase] = type->m_wUpperCase;
    m_flags[kLowerCase] = type->m_wLowerCase;
    m_flags[kComputed] = type->m_wComputed;
    DeleteCodedValues(m_codedValues);
    for (POSITION pos = type->m_codedValues.GetHeadPosition(); pos;) {
        auto* value = static_cast<CValeurCodee*>(type->m_codedValues.GetNext(pos));
        // Copies are needed because OnModify changes entries in place and this class deletes them.
        // The user type's own list stays untouched until OnAccept.
        m_codedValues.Add(new CValeurCodee(value->GetValue(), value->GetMeaning()));
    }
    m_bIdentifier = FALSE;
    m_strCaption = GetDLLText(kTextUserTypeCaption) + type->m_strName;
}

BOOL CDialogControlesValeurs::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const CMessageDoc* document = GetModelDocument();
    // The constraint name and its label are shown for a logical model alone, and stay hidden when
    // no document is found.
    const BOOL logical = document && modeldoc::GetModelKind(document) == modeldoc::kLogical;
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_CONSTRAINT_NAME)))
        edit->LimitText(kConstraintNameLimit);
    for (const UINT id : {IDC_CONSTRAINT_NAME, IDC_CONSTRAINT_LABEL})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(logical ? SW_SHOW : SW_HIDE);
    FillList();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    if (m_pUserType)
        // An undetermined setting leaves the items' own alone: the boxes get a third state.
        for (const UINT id : kFlagBoxes)
            if (auto* box = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(id))))
                box->SetButtonStyle(BS_AUTO3STATE, FALSE);
    if (m_nComputedLabel)
        SetDlgItemText(IDC_COMPUTED, AfxLoadString(m_nComputedLabel));
    if (CWnd* rules = GetDlgItem(IDC_RULES))
        rules->ShowWindow(m_pItem && !m_bHideRules ? SW_SHOW : SW_HIDE);
    // The controls must be loaded before UpdateEnabling runs, because it reads the check boxes to
    // decide which case box to disable.
    LoadControls();
    UpdateEnabling();
    return TRUE;
}

void CDialogControlesValeurs::FillList()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CODED_LIST));
    if (!list)
        return;
    // The list box must hold as many lines as the array has entries, since the handlers use the
    // selected line as an index into the array.
    list->ResetContent();
    // Repeated values stored by other means are shown too, so line i stays entry i.
    for (int i = 0; i < m_codedValues.GetSize(); ++i)
        list->AddString(CodedValueLine(*static_cast<CValeurCodee*>(m_codedValues[i])));
}

void CDialogControlesValeurs::LoadControls()
{
    SetDlgItemText(IDC_TYPE, m_strTypeLabel);
    SetDlgItemText(IDC_LENGTH, m_strLengthLabel);
    SetDlgItemText(IDC_CONSTRAINT_NAME, m_strConstraintName);
    SetDlgItemText(IDC_FORMAT, m_strFormat);
    SetDlgItemText(IDC_MINIMUM, m_strMinimum);
    SetDlgItemText(IDC_MAXIMUM, m_strMaximum);
    SetDlgItemText(IDC_DEFAULT, m_strDefault);
    // The flag values are used directly as button states: 0 is unchecked, 1 checked and 2
    // undetermined.
    for (int i = 0; i < 5; ++i)
        CheckDlgButton(static_cast<int>(kFlagBoxes[i]), m_flags[i]);
}

void CDialogControlesValeurs::ReadFlags()
{
    // Brings the button states back into m_flags in the same order, including 2 for an
    // undetermined box.
    for (int i = 0; i < 5; ++i)
        m_flags[i] = static_cast<int>(IsDlgButtonChecked(static_cast<int>(kFlagBoxes[i])));
}

void CDialogControlesValeurs::UpdateEnabling()
{
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    // An identifier's stable flag cannot be edited here, while a user type is not tied to any one
    // item and keeps the box enabled.
    enable(IDC_STABLE, m_pUserType || !m_bIdentifier);
    const int upper = static_cast<int>(IsDlgButtonChecked(IDC_UPPER_CASE));
    const int lower = static_cast<int>(IsDlgButtonChecked(IDC_LOWER_CASE));
    // The two cases exclude each other; an undetermined one excludes nothing.
    enable(IDC_UPPER_CASE, lower != BST_CHECKED);
    enable(IDC_LOWER_CASE, upper != BST_CHECKED);
    // A dialog opened without editing rights disables these buttons. The handlers test m_nEditable
    // again because Enter can reach OnOK without any of them.
    for (const UINT id : {IDC_CREATE, IDC_RULES, IDC_MODIFY, IDC_DELETE, IDC_ACCEPT})
        enable(id, m_nEditable != 0);
    // Needs an item, as a user type has none to derive states for, and an item that is a
    // CInformation is excluded as well.
    enable(IDC_STATES, m_pItem && m_pItem->GetTypeCode() != CInformation::kTypeCode && m_nEditable);
    // The range can be typed only while there are no coded values, even right after opening.
    EnableRange(m_codedValues.GetSize() == 0);
}

void CDialogControlesValeurs::EnableRange(BOOL enable)
{
    for (const UINT id : {IDC_MINIMUM, IDC_MAXIMUM})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(enable);
}

CMessageDoc* CDialogControlesValeurs::GetModelDocument() const
{
    // The item's own document takes precedence. The view's serves for a user type or for an item
    // without a document.
    if (m_pItem && m_pItem->GetDocument())
        return m_pItem->GetDocument();
    return m_pView ? m_pView->GetDocument() : nullptr;
}

BOOL CDialogControlesValeurs::ChecksValues() const
{
    const CMessageDoc* document = GetModelDocument();
    // The kind of model decides which options count: the logical ones for a logical model, the
    // conceptual ones otherwise.
    return CheckValueDomains(document, document && modeldoc::GetModelKind(document) == modeldoc::kLogical);
}

BOOL CDialogControlesValeurs::TestValue(const CString& value) const
{
    // Tests against the length and type taken at loading, which the dialog does not change.
    return IsValueValidForType(value, m_nLength, static_cast<int>(m_dwType));
}

void CDialogControlesValeurs::OnCaseClicked()
{
    // Clicking one case box has to enable or disable the other at once.
    ReadFlags();
    UpdateEnabling();
}

void CDialogControlesValeurs::OnSelectLine()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CODED_LIST));
    // Without a list box the line is -1, which ShowCodedValue ignores.
    ShowCodedValue(*this, m_codedValues, list ? list->GetCurSel() : -1, IDC_VALUE, IDC_MEANING);
}

void CDialogControlesValeurs::ShowCodedValue(CWnd& owner, const CObArray& values, int line, UINT valueEdit,
                                             UINT meaningEdit)
{
    // GetCurSel gives -1 when nothing is selected; the edits then keep their text.
    if (line < 0 || line >= values.GetSize())
        return;
    const auto* value = static_cast<const CValeurCodee*>(values[line]);
    owner.SetDlgItemText(valueEdit, value->GetValue());
    owner.SetDlgItemText(meaningEdit, value->GetMeaning());
}

void CDialogControlesValeurs::OnOK()
{
    if (!m_nEditable)
        return;
    const CString value = GetDlgItemText(IDC_VALUE);
    // OnOK adds the typed value to the list instead of closing. With the value edit empty there is
    // nothing to add, and the same command accepts the whole dialog.
    if (value.IsEmpty()) {
        OnAccept();
        return;
    }
    const CString meaning = GetDlgItemText(IDC_MEANING);
    const BOOL checking = ChecksValues();
    // Declining leaves the typed value in its edit, so that it can be corrected.
    if (checking && !TestValue(value) && !AskKeepValues())
        return;
    if (FindCodedValue(m_codedValues, value) >= 0) {
        AfxMessageBox(AfxLoadString(kIdsValueExists));
    } else {
        if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CODED_LIST))) {
            auto* added = new CValeurCodee(value, meaning);
            // AddString returns where the line landed, and the object is inserted at that same
            // index. If a sorted box puts the line at 1, the entry goes to 1 too, and line and
            // entry still match.
            const int line = list->AddString(CodedValueLine(*added));
            m_codedValues.InsertAt(line, added);
        }
        // A list of values replaces the range.
        m_strMinimum.Empty();
        m_strMaximum.Empty();
        SetDlgItemText(IDC_MINIMUM, CString());
        SetDlgItemText(IDC_MAXIMUM, CString());
        EnableRange(FALSE);
    }
    // The edits are cleared after a refused duplicate as well as after an addition, and the focus
    // returns to the value edit for the next entry.
    SetDlgItemText(IDC_VALUE, CString());
    SetDlgItemText(IDC_MEANING, CString());
    if (CWnd* edit = GetDlgItem(IDC_VALUE))
        GotoDlgCtrl(edit);
}

void CDialogControlesValeurs::OnModify()
{
    if (!m_nEditable)
        return;
    const CString value = GetDlgItemText(IDC_VALUE);
    if (value.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsValueRequired));
        return;
    }
    const BOOL checking = ChecksValues();
    if (checking && !TestValue(value) && !AskKeepValues())
        return;
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CODED_LIST));
    const int line = list ? list->GetCurSel() : -1;
    // The selected line is checked against the array before use, since -1 or a line beyond the end
    // has no entry.
    if (line < 0 || line >= m_codedValues.GetSize()) {
        AfxMessageBox(AfxLoadString(kIdsSelectValue));
        return;
    }
    // Changing a line into another line's value would give the list the same value twice.
    if (FindCodedValue(m_codedValues, value, line) >= 0) {
        AfxMessageBox(AfxLoadString(kIdsValueExists));
        return;
    }
    // The entry is changed in place, so its position and owner stay the same. An empty meaning is
    // accepted.
    auto* entry = static_cast<CValeurCodee*>(m_codedValues[line]);
    entry->SetValue(value);
    entry->SetMeaning(GetDlgItemText(IDC_MEANING));
    // The line is replaced at its own index. AddString could move it in a sorted box, and the
    // lines would no longer match the entries. The list pointer is not null here, as a line of 0
    // or more was read from it.
    list->DeleteString(static_cast<UINT>(line));
    list->InsertString(line, CodedValueLine(*entry));
    SetDlgItemText(IDC_VALUE, CString());
    SetDlgItemText(IDC_MEANING, CString());
}

void CDialogControlesValeurs::OnDelete()
{
    if (!m_nEditable)
        return;
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_CODED_LIST));
    const int line = list ? list->GetCurSel() : -1;
    if (line < 0 || line >= m_codedValues.GetSize()) {
        AfxMessageBox(AfxLoadString(kIdsSelectValue));
        return;
    }
    list->DeleteString(static_cast<UINT>(line));
    // The object is deleted before RemoveAt, which drops only the pointer. Line and entry go
    // together, so those after them move up by one in both places.
    delete m_codedValues[line];
    m_codedValues.RemoveAt(line);
    SetDlgItemText(IDC_VALUE, CString());
    SetDlgItemText(IDC_MEANING, CString());
    // With the last value gone there is no list any more, and a range may be entered again.
    if (m_codedValues.GetSize() == 0)
        EnableRange(TRUE);
}

void CDialogControlesValeurs::OnRules()
{
    if (!m_pItem || !m_nEditable)
        return;
    CMessageDoc* document = m_pItem->GetDocument();
    // Changes made in the rules dialog are grouped in one undo block, opened only when there is a
    // document.
    if (document)
        modeldoc::BeginUndo(document, CDialogRegles::kUndoBlock);
    CDialogRegles rules(m_pView, document, this);
    rules.m_nFilter = CRuleListBox::kUsing;
    rules.m_pFilterObject = m_pItem;
    rules.m_wObjectType = m_pItem->GetTypeCode();
    const INT_PTR answer = rules.DoModal();
    // Closed before the answer is looked at, so that a cancelled dialog does not leave the block
    // open.
    if (document)
        modeldoc::EndUndo(document, CDialogRegles::kUndoBlock);
    if (answer != IDOK)
        return;
    // The rules may have changed whether the item is computed, so the flag is read again. The box
    // must follow, because OnAccept takes the flags from the boxes.
    m_flags[kComputed] = m_pItem->IsComputedByRule() ? 1 : 0;
    CheckDlgButton(IDC_COMPUTED, m_flags[kComputed] ? BST_CHECKED : BST_UNCHECKED);
}

void CDialogControlesValeurs::OnStates()
{
    if (!m_pItem || !m_nEditable)
        return;
    auto* owner = dynamic_cast<CDataObject*>(m_pItem->GetOwner());
    // Passes the working values, including edits not yet accepted. The owner is null when it is
    // not a CDataObject.
    m_pItem->UpdateStateTypeFromCodedValues(this, owner, m_codedValues);
}

void CDialogControlesValeurs::OnAccept()
{
    if (!m_nEditable)
        return;
    m_strConstraintName = GetDlgItemText(IDC_CONSTRAINT_NAME);
    m_strFormat = GetDlgItemText(IDC_FORMAT);
    // Bounds and default stay in local variables until they pass the check, so declining the
    // question leaves the members as they were.
    const CString minimum = GetDlgItemText(IDC_MINIMUM);
    const CString maximum = GetDlgItemText(IDC_MAXIMUM);
    const CString fallback = GetDlgItemText(IDC_DEFAULT);
    ReadFlags();

    const BOOL checking = ChecksValues();
    // The stored values are fetched to find out whether the user changed any of the three.
    CString storedMin, storedMax, storedDefault;
    if (m_pItem) {
        storedMin = m_pItem->GetMinValue();
        storedMax = m_pItem->GetMaxValue();
        storedDefault = m_pItem->GetDefaultValue();
    } else if (m_pUserType) {
        storedMin = m_pUserType->m_strMinimum;
        storedMax = m_pUserType->m_strMaximum;
        storedDefault = m_pUserType->m_strDefault;
    }
    const BOOL unchanged = minimum == storedMin && maximum == storedMax && fallback == storedDefault;
    // Values left untouched are not questioned again, even if they do not fit. A length or type of
    // 0 gives nothing to test against. Otherwise one misfit among the three is enough to ask, and
    // coded values are not tested here because OnOK and OnModify test them on entry.
    const BOOL valid = !checking || m_nLength == 0 || m_dwType == 0 || unchanged ||
                       (TestValue(minimum) && TestValue(maximum) && TestValue(fallback));
    if (!valid && !AskKeepValues())
        return;
    m_strMinimum = minimum;
    m_strMaximum = maximum;
    m_strDefault = fallback;

    if (m_pItem) {
        CDataItem* item = m_pItem;
        // The dialog runs in the caller's undo block, if any: what changes is
        // marked modified also without one.
        auto setText = [item](const CString& stored, const CString& value, void (CDataItem::*set)(const CString&)) {
            // Comparing first means that accepting without edits neither marks the item modified
            // nor calls its setters.
            if (stored != value) {
                item->SetModified(TRUE);
                (item->*set)(value);
            }
        };
        // Compares the stored flag with the box reduced to on or off, so any state other than 0
        // counts as on.
        auto setFlag = [item](BOOL stored, int value, void (CDataItem::*set)(BOOL)) {
            if (stored != (value != 0)) {
                item->SetModified(TRUE);
                (item->*set)(value != 0);
            }
        };
        setText(item->GetMinValue(), m_strMinimum, &CDataItem::SetMinValue);
        setText(item->GetMaxValue(), m_strMaximum, &CDataItem::SetMaxValue);
        setText(item->GetDefaultValue(), m_strDefault, &CDataItem::SetDefaultValue);
        setText(item->GetFormat(), m_strFormat, &CDataItem::SetFormat);
        setText(item->GetConstraintName(), m_strConstraintName, &CDataItem::SetConstraintName);
        setFlag(item->IsStable(), m_flags[kStable], &CDataItem::SetStable);
        setFlag(item->IsComputed(), m_flags[kComputed], &CDataItem::SetComputed);
        setFlag(item->IsCaseSensitive(), m_flags[kCaseSensitive], &CDataItem::SetCaseSensitive);
        setFlag(item->IsUpperCase(), m_flags[kUpperCase], &CDataItem::SetUpperCase);
        setFlag(item->IsLowerCase(), m_flags[kLowerCase], &CDataItem::SetLowerCase);
        // Rewritten only when edited, so an unchanged list marks nothing modified.
        if (!SameCodedValues(m_codedValues, item->GetCodedValueList())) {
            item->SetModified(TRUE);
            // As in CopyCodedValues, the undo record has to be taken before the old values are
            // deleted.
            item->PrepareModify();
            item->DeleteCodedValues();
            // The item receives the working objects themselves, not copies. The array must then be
            // emptied without deleting them, or the cleanup at the end would free values the item
            // now holds.
            for (int i = 0; i < m_codedValues.GetSize(); ++i)
                item->AddCodedValue(static_cast<CValeurCodee*>(m_codedValues[i]));
            m_codedValues.RemoveAll();
        }
    } else if (m_pUserType) {
        CUserType* type = m_pUserType;
        // Serves both texts and numeric flags, and marks the user type modified only for a real
        // difference.
        auto assign = [type](auto& field, const auto& value) {
            if (field != value) {
                field = value;
                type->m_bModified = 1;
            }
        };
        assign(type->m_strMinimum, m_strMinimum);
        assign(type->m_strMaximum, m_strMaximum);
        assign(type->m_strDefault, m_strDefault);
        assign(type->m_strFormat, m_strFormat);
        // The flags are written back as full numbers and not as on or off, which preserves an
        // undetermined setting.
        assign(type->m_wStable, static_cast<WORD>(m_flags[kStable]));
        assign(type->m_wCaseSensitive, static_cast<WORD>(m_flags[kCaseSensitive]));
        assign(type->m_wUpperCase, static_cast<WORD>(m_flags[kUpperCase]));
        assign(type->m_wLowerCase, static_cast<WORD>(m_flags[kLowerCase]));
        assign(type->m_wComputed, static_cast<WORD>(m_flags[kComputed]));
        if (!SameCodedValues(m_codedValues, type->m_codedValues)) {
            type->DeleteCodedValues();
            // Ownership passes to the user type's list in the same way, and the array is again
            // emptied without deleting.
            for (int i = 0; i < m_codedValues.GetSize(); ++i)
                type->m_codedValues.AddTail(m_codedValues[i]);
            m_codedValues.RemoveAll();
            type->m_bModified = 1;
        }
    }
    // Frees the working copies when the list was unchanged and therefore not handed over. After a
    // handover the array is already empty.
    DeleteCodedValues(m_codedValues);
    // Ends the dialog directly, because OnOK in this class stands for adding a value.
    EndDialog(IDOK);
}

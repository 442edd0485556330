// The attribute definition dialog.

#include "plugins/progress/AttributeDlg.h"

#include "plugins/progress/ExamplesDlg.h"
#include "plugins/progress/ProgressGenerator.h"
#include "plugins/progress/ProgressRules.h"
#include "plugins/progress/TableDlg.h"
#include "plugins/progress/ViewAsDlg.h"

#include "plugins/framework/PluginApp.h"

#include "platform/kx/KX.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

namespace progress {

namespace {

// Shows one attribute of a table in a modal dialog and writes the edited properties back through
// the KX calls. LoadAttribute fills the members from the stored values and the derived defaults,
// UpdateData moves them to and from the controls, and SaveAttribute stores them. A load and a save
// both end with RememberShown, whose snapshot IsAttributeModified compares with the controls when
// the user moves to another attribute. What is edited in the sub-dialogs has no control here, so
// change flags record it, as one does for the type list.
constexpr UINT kAttributeDialogId = 101;
enum : int {
    kFormat = 1002, kLabel = 1003, kColumnLabel = 1004, kInitial = 1005, kOrder = 1016, kDecimals = 1047,
    kDescription = 1034, kHelp = 1023, kExtent = 1035, kMandatory = 1006, kCaseSensitive = 1007, kArray = 1008,
    kName = 1048, kIndexes = 1049, kStatus = 1050, kTypes = 1038, kExamples = 1024, kTriggers = 1041,
    kValidation = 1010, kViewAs = 1011, kStringAttributes = 1012, kSave = 1013, kPrevious = 1014, kNext = 1031,
    kHelpButton = 1020,
};
enum : UINT { idsAttributeModified = 27048, idsAttributeSaved = 27049, idsInIndexes = 27050,
    idsNoIndex = 27051, idsAttributeCaption = 27057,
};

// The stored form of a check box. LoadAttribute tests for exactly "T", so an empty or other stored
// value loads as unchecked.
const char* Flag(int value) { return value ? "T" : "F"; }

// EM_LIMITTEXT bounds what the user types, not what the program sets, so a longer stored value
// still shows whole. A control missing from the template is skipped.
void Limit(CWnd& dialog, int id, int characters)
{
    if (CWnd* edit = dialog.GetDlgItem(id))
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(characters));
}

void Enable(CWnd& dialog, int id, BOOL enable)
{
    if (CWnd* control = dialog.GetDlgItem(id))
        control->EnableWindow(enable);
}

} // namespace

CDialogDefinitionAttribut::CDialogDefinitionAttribut(int table, int attribute, CWnd* parent)
    : CDialog(kAttributeDialogId, parent), m_table(table), m_attribute(attribute)
{
}

// The type list is not exchanged here: its selection is read through SelectedType, and
// m_strTypeText holds its name.
void CDialogDefinitionAttribut::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kFormat, m_strFormat);
    DDX_Text(dx, kLabel, m_strLabel);
    DDX_Text(dx, kColumnLabel, m_strColumnLabel);
    DDX_Text(dx, kInitial, m_strInitial);
    DDX_Text(dx, kOrder, m_strOrder);
    DDX_Text(dx, kDecimals, m_strDecimals);
    DDX_Text(dx, kDescription, m_strDescription);
    DDX_Text(dx, kHelp, m_strHelp);
    DDX_Text(dx, kExtent, m_extent);
    DDX_Check(dx, kMandatory, m_mandatory);
    DDX_Check(dx, kCaseSensitive, m_caseSensitive);
    DDX_Check(dx, kArray, m_array);
    DDX_Text(dx, kName, m_strName);
    DDX_Text(dx, kIndexes, m_strIndexes);
    DDX_Text(dx, kStatus, m_strStatus);
}

BOOL CDialogDefinitionAttribut::OnInitDialog()
{
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    CDialog::OnInitDialog();
    m_types.SubclassDlgItem(kTypes, this);
    // The type codes from ptCharacter to ptRecid serve as string ids of the type names too, so
    // they must stay consecutive and in step with the string table. The code goes into the item
    // data, so a row's position in the list does not matter.
    for (int type = ptCharacter; type <= ptRecid; ++type) {
        const int at = m_types.AddString(AfxLoadString(static_cast<UINT>(type)));
        if (at >= 0)
            m_types.SetItemData(at, static_cast<DWORD_PTR>(type));
    }
    // A hidden button can still answer its mnemonic, so it is disabled as well as hidden.
    if (CWnd* triggers = GetDlgItem(kTriggers)) {
        triggers->EnableWindow(FALSE);
        triggers->ShowWindow(SW_HIDE);
    }
    Limit(*this, kFormat, 32);
    Limit(*this, kLabel, 48);
    Limit(*this, kColumnLabel, 48);
    Limit(*this, kInitial, 32);
    Limit(*this, kOrder, 4);
    Limit(*this, kDecimals, 4);
    Limit(*this, kHelp, 63);
    Limit(*this, kExtent, 4);
    SetWindowText(AfxLoadString(idsAttributeCaption) + KxText(VRKXGetTableExtAttValue(m_table, keyCode, 0)));
    // Runs after the type list is filled, because it selects the attribute's type there by name.
    LoadAttribute();
    return TRUE;
}

// Counts indexes, not occurrences: the inner loop stops at the first member with this code. An
// attribute found in two of a table's three indexes gives 2. The codes are compared byte by byte,
// so case matters.
int CDialogDefinitionAttribut::IndexesHolding() const
{
    const CString code = AttributeValue(m_table, m_attribute, keyCode);
    int count = 0;
    for (int i = 0, n = VRKXGetTableIndexesCount(m_table); i < n; ++i)
        for (int m = 0, members = VRKXGetIndexAttributesCount(m_table, i); m < members; ++m)
            if (KxText(VRKXGetAttributeIndexCode(m_table, i, m)).Bytes() == code.Bytes()) {
                ++count;
                break;
            }
    return count;
}

// Without a selection the type counts as ptCharacter, so callers get a usable type code in that
// case too.
int CDialogDefinitionAttribut::SelectedType() const
{
    const int selected = m_types.GetCurSel();
    return selected >= 0 ? static_cast<int>(m_types.GetItemData(selected)) : ptCharacter;
}

// The order of the reads matters: type, length, decimals, minimum, maximum and coded values come
// before the validation texts and the format, which are derived from them when nothing is stored.
void CDialogDefinitionAttribut::LoadAttribute()
{
    const int t = m_table, a = m_attribute;
    m_strName = ValidateCode(AttributeValue(t, a, keyCode));
    m_strLabel = AttributeValue(t, a, keyLabel);
    m_strDescription = AttributeValue(t, a, keyDescription);
    m_strHelp = AttributeValue(t, a, keyHelp);
    m_strInitial = AttributeValue(t, a, keyInitial);
    m_mandatory = AttributeValue(t, a, keyMandatory) == "T";
    m_caseSensitive = AttributeValue(t, a, keyCaseSensitive) == "T";
    const int indexes = IndexesHolding();
    CString count;
    if (indexes == 0)
        count = AfxLoadString(idsNoIndex);
    else
        count.Format("%d", indexes);
    // The idsInIndexes text is itself the format string and receives the count as text, so that
    // the idsNoIndex wording can stand in for a zero. It must keep a single string placeholder.
    m_strIndexes.Format(AfxLoadString(idsInIndexes).Bytes().c_str(), count.GetString());
    m_extent = ToNumber(AttributeValue(t, a, keyExtent));
    m_array = m_extent != 0;
    m_length = ToNumber(AttributeValue(t, a, keyLength));
    m_strDecimals = AttributeValue(t, a, keyDecimals);
    const CString logical = AttributeValue(t, a, keyLogicalType);
    // An attribute without a logical type takes 365, the value the member starts with and the one
    // SaveAttribute falls back to.
    m_logicalType = logical.IsEmpty() ? 365 : static_cast<unsigned short>(ToNumber(logical));
    const int type = m_typeMap.GetTargetCodeByLogicalCode(m_logicalType);
    m_strTypeText = AfxLoadString(static_cast<UINT>(type));
    // A name missing from the list gives -1, which clears the selection; SelectedType then answers
    // ptCharacter.
    if (m_types.GetSafeHwnd())
        m_types.SetCurSel(m_types.FindStringExact(-1, m_strTypeText));
    m_strOrder = EffectiveOrder(t, a);
    m_strColumnLabel = AttributeValue(t, a, keyColumnLabel);
    m_strMinimum = AttributeValue(t, a, keyMinimum);
    m_strMaximum = AttributeValue(t, a, keyMaximum);
    const CodedValues coded = ReadCodedValues(t, a);
    m_strList = coded.joined;
    m_strFirstValue = coded.first;
    m_strSecondValue = coded.second;
    m_strValExp = AttributeValue(t, a, keyValExp);
    // A stored expression wins over the derived one. SaveAttribute stores an empty text while the
    // expression still equals the derived one, so this branch builds it again on the next load.
    // The message below follows the same rule.
    if (m_strValExp.IsEmpty())
        BuildValExp(m_strName, type, m_strMinimum, m_strMaximum, m_strList, m_strValExp);
    m_strValMsg = AttributeValue(t, a, keyValMsg);
    if (m_strValMsg.IsEmpty())
        BuildValMsg(m_strName, type, m_strMinimum, m_strMaximum, m_strList, m_strValMsg);
    m_strValMsgSa = AttributeValue(t, a, keyValMsgSa);
    m_strLabelSa = AttributeValue(t, a, keyLabelSa);
    m_strColumnLabelSa = AttributeValue(t, a, keyColumnLabelSa);
    m_strFormatSa = AttributeValue(t, a, keyFormatSa);
    m_strInitialSa = AttributeValue(t, a, keyInitialSa);
    m_strHelpSa = AttributeValue(t, a, keyHelpSa);
    m_strViewAs = AttributeValue(t, a, keyViewAs);
    m_strFormat = AttributeValue(t, a, keyFormat);
    // The default is only for an empty stored format. Unlike the validation texts, a derived
    // format is stored as it stands by the next save, and is then no longer derived.
    if (m_strFormat.IsEmpty())
        DefaultProgressFormat(m_strFormat, type, m_length, ToNumber(m_strDecimals), m_strFirstValue,
                              m_strSecondValue);
    // The controls are filled first because UpdateTypeControls reads the array box from the
    // dialog. The snapshot comes last, so that its corrections, such as decimals forced to "0" for
    // a type other than ptDecimal, do not count as changes by the user.
    UpdateData(FALSE);
    UpdateTypeControls();
    RememberShown();
}

// The two arrays must list the same members in the same order as those in IsAttributeModified; a
// control added to one has to be added to the other, and the array sizes raised.
void CDialogDefinitionAttribut::RememberShown()
{
    UpdateData(TRUE);
    const CString texts[8] = {m_strFormat, m_strLabel, m_strColumnLabel, m_strInitial,
                              m_strOrder,  m_strDecimals, m_strDescription, m_strHelp};
    for (int i = 0; i < 8; ++i)
        m_shownTexts[i] = texts[i];
    const int values[4] = {m_extent, m_mandatory, m_caseSensitive, m_array};
    for (int i = 0; i < 4; ++i)
        m_shownValues[i] = values[i];
}

// Reads the controls into the members as a side effect, then compares them with the snapshot. A
// value typed and then put back counts as unchanged, while a change flag stays set until
// ResetChangeFlags.
BOOL CDialogDefinitionAttribut::IsAttributeModified()
{
    UpdateData(TRUE);
    const CString texts[8] = {m_strFormat, m_strLabel, m_strColumnLabel, m_strInitial,
                              m_strOrder,  m_strDecimals, m_strDescription, m_strHelp};
    for (int i = 0; i < 8; ++i)
        if (!(texts[i].Bytes() == m_shownTexts[i].Bytes()))
            return TRUE;
    const int values[4] = {m_extent, m_mandatory, m_caseSensitive, m_array};
    for (int i = 0; i < 4; ++i)
        if (values[i] != m_shownValues[i])
            return TRUE;
    return m_bValidationChanged || m_bTypeChanged || m_bViewAsChanged || m_bStringAttributesChanged;
}

// Leaves the snapshot alone; that is renewed by RememberShown at the end of a load or a save.
void CDialogDefinitionAttribut::ResetChangeFlags()
{
    m_bValidationChanged = FALSE;
    m_bTypeChanged = FALSE;
    m_bStringAttributesChanged = FALSE;
    m_bViewAsChanged = FALSE;
}

// Brings the controls in line with the type and the indexes. Each forced value goes to both the
// member and the control, since no data exchange runs here and the next one would bring back the
// stale side.
void CDialogDefinitionAttribut::UpdateTypeControls()
{
    const int type = SelectedType();
    const int indexes = IndexesHolding();
    Enable(*this, kDecimals, type == ptDecimal);
    if (type != ptDecimal) {
        m_strDecimals = "0";
        SetDlgItemText(kDecimals, "0");
    }
    Enable(*this, kCaseSensitive, type == ptCharacter);
    if (type != ptCharacter) {
        m_caseSensitive = 0;
        CheckDlgButton(kCaseSensitive, BST_UNCHECKED);
    }
    // An attribute held by an index cannot be an array: with one index, an extent of 5 becomes 0
    // and both controls are disabled.
    if (indexes != 0) {
        CheckDlgButton(kArray, BST_UNCHECKED);
        SetDlgItemText(kExtent, "0");
        m_extent = 0;
        m_array = 0;
    }
    Enable(*this, kArray, indexes == 0);
    // Asks the check box and not m_array, because a click on kArray leads here before any
    // UpdateData has refreshed the member.
    Enable(*this, kExtent, indexes == 0 && IsDlgButtonChecked(kArray) == BST_CHECKED);
}

void CDialogDefinitionAttribut::OnTypeChanged()
{
    const int selected = m_types.GetCurSel();
    if (selected < 0)
        return;
    CString chosen;
    m_types.GetLBText(selected, chosen);
    // Picking the same type again must not replace a format the user typed.
    if (chosen.Bytes() == m_strTypeText.Bytes())
        return;
    m_bTypeChanged = TRUE;
    m_strTypeText = chosen;
    // Fetches the decimals typed so far, which the default format needs, and keeps the other
    // edits. Only the format is then written back to its control.
    UpdateData(TRUE);
    DefaultProgressFormat(m_strFormat, SelectedType(), m_length, ToNumber(m_strDecimals), m_strFirstValue,
                          m_strSecondValue);
    SetDlgItemText(kFormat, m_strFormat);
    UpdateTypeControls();
}

// Stores every property whether it changed or not, then marks the table and the attribute as
// modified. The values go to the attribute m_attribute names at the time of the call.
void CDialogDefinitionAttribut::SaveAttribute()
{
    UpdateData(TRUE);
    const int t = m_table, a = m_attribute;
    // The two helpers differ only in the last argument, 1 here and 0 in extended, so a new key
    // must go through the one that fits its kind.
    auto standard = [&](short key, const CString& value) {
        VRKXSetAttributeExtAttValue(t, a, key, value.GetString(), 1);
    };
    auto extended = [&](short key, const CString& value) {
        VRKXSetAttributeExtAttValue(t, a, key, value.GetString(), 0);
    };
    standard(keyLabel, m_strLabel);
    standard(keyDescription, m_strDescription);
    standard(keyHelp, m_strHelp);
    standard(keyInitial, m_strInitial);
    standard(keyFormat, m_strFormat);
    standard(keyMandatory, Flag(m_mandatory));
    standard(keyCaseSensitive, Flag(m_caseSensitive));
    CString extent;
    // Only a real array keeps its extent: a checked box with 10 stores "10", while 1, or an
    // unchecked box, stores an empty text.
    if (m_array && m_extent > 1)
        extent.Format("%d", m_extent);
    standard(keyExtent, extent);
    CString length;
    length.Format("%d", m_length);
    standard(keyLength, length);
    standard(keyDecimals, m_strDecimals);
    const int current = m_typeMap.GetTargetCodeByLogicalCode(m_logicalType);
    // While the Progress type is unchanged the logical code is kept, even if other logical codes
    // lead to the same type. After a change, the first row with the chosen name, ignoring case,
    // gives the code, and 365 stays if none matches.
    if (!(AfxLoadString(static_cast<UINT>(current)).Bytes() == m_strTypeText.Bytes())) {
        m_logicalType = 365;
        for (const TypeCorrespondence& row : m_typeMap.m_targetToLogical)
            if (row.targetName.CompareNoCase(m_strTypeText) == 0) {
                m_logicalType = static_cast<unsigned short>(row.logicalCode);
                break;
            }
    }
    CString logical;
    logical.Format("%u", static_cast<unsigned>(m_logicalType));
    standard(keyLogicalType, logical);
    extended(keyChosenType, m_strTypeText);
    extended(keyOrder, m_strOrder);
    extended(keyColumnLabel, m_strColumnLabel);
    // Worked out again because the logical type may just have changed, and the generated texts
    // depend on it.
    const int type = m_typeMap.GetTargetCodeByLogicalCode(m_logicalType);
    CString generated;
    BuildValExp(m_strName, type, m_strMinimum, m_strMaximum, m_strList, generated);
    // A text equal to the generated one is stored empty, so it keeps following the minimum,
    // maximum and list; only a text of the user's own is stored.
    extended(keyValExp, m_strValExp.Bytes() == generated.Bytes() ? CString() : m_strValExp);
    // Emptied so that the expression is not taken for the message should BuildValMsg add nothing.
    generated.Empty();
    BuildValMsg(m_strName, type, m_strMinimum, m_strMaximum, m_strList, generated);
    extended(keyValMsg, m_strValMsg.Bytes() == generated.Bytes() ? CString() : m_strValMsg);
    extended(keyValMsgSa, m_strValMsgSa);
    extended(keyLabelSa, m_strLabelSa);
    extended(keyColumnLabelSa, m_strColumnLabelSa);
    extended(keyFormatSa, m_strFormatSa);
    extended(keyInitialSa, m_strInitialSa);
    extended(keyHelpSa, m_strHelpSa);
    extended(keyViewAs, m_strViewAs);
    VRKXSetTableModified(t, 1);
    VRKXSetAttributeModified(t, a, 1);
    RememberShown();
}

// Sets the member too: the status takes part in the data exchange, and a later UpdateData(FALSE)
// would otherwise put the former text back.
void CDialogDefinitionAttribut::SetStatusText(const CString& text)
{
    m_strStatus = text;
    SetDlgItemText(kStatus, m_strStatus);
}

// At either end of the list only the status text is cleared. Otherwise the save must come before
// m_attribute changes: from attribute 3 with step -1, the edits go to 3 and then 2 is loaded. The
// flags are cleared even when nothing was saved, since LoadAttribute replaces all they refer to.
void CDialogDefinitionAttribut::Move(int step)
{
    SetStatusText("");
    if (!CanMoveInList(m_attribute, VRKXGetTableAttributesCount(m_table), step))
        return;
    if (KeepChangesBeforeMove(IsAttributeModified(), idsAttributeModified))
        SaveAttribute();
    ResetChangeFlags();
    m_attribute += step;
    LoadAttribute();
}

BOOL CDialogDefinitionAttribut::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Must be tested before the filter below, which passes every notification other than
    // BN_CLICKED to the base class.
    if (id == kTypes && code == CBN_SELCHANGE) {
        OnTypeChanged();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kPrevious:
        Move(-1);
        return TRUE;
    case kNext:
        Move(1);
        return TRUE;
    case kArray:
        UpdateTypeControls();
        return TRUE;
    case kSave:
        SetStatusText("");
        SaveAttribute();
        // What is saved can no longer be cancelled, so the button changes its text, and m_bSaved
        // makes OnCancel answer IDOK.
        SetDlgItemText(IDCANCEL, AfxLoadString(idsClose));
        m_bSaved = TRUE;
        SetStatusText(AfxLoadString(idsAttributeSaved));
        ResetChangeFlags();
        return TRUE;
    case kExamples: {
        SetStatusText("");
        // Brings in a format typed but not yet read, so that the dialog can select the matching
        // example. Without a choice the dialog gives back an empty format, and the current one is
        // kept.
        UpdateData(TRUE);
        CDialogExemplesFormats dialog(SelectedType(), this);
        dialog.m_strFormat = m_strFormat;
        if (dialog.DoModal() == IDOK && !dialog.m_strFormat.IsEmpty()) {
            m_strFormat = dialog.m_strFormat;
            SetDlgItemText(kFormat, m_strFormat);
        }
        return TRUE;
    }
    case kViewAs: {
        SetStatusText("");
        CDialogVoirComme dialog(SelectedType(), this);
        dialog.m_strPhrase = m_strViewAs;
        if (dialog.DoModal() == IDOK) {
            m_strViewAs = dialog.m_strPhrase;
            // OK alone counts as a change here, even with the same phrase, unlike the two dialogs
            // below, which compare first.
            m_bViewAsChanged = TRUE;
        }
        return TRUE;
    }
    case kValidation: {
        SetStatusText("");
        CDialogValidation dialog(0, this);
        dialog.m_strExpression = m_strValExp;
        dialog.m_strMessage = m_strValMsg;
        if (dialog.DoModal() == IDOK) {
            if (!(dialog.m_strExpression == m_strValExp) || !(dialog.m_strMessage == m_strValMsg))
                m_bValidationChanged = TRUE;
            m_strValExp = dialog.m_strExpression;
            m_strValMsg = dialog.m_strMessage;
        }
        return TRUE;
    }
    case kStringAttributes: {
        SetStatusText("");
        CDialogAttributsChaine dialog(2, this);
        // The two arrays pair the members by position, so both must keep the same order.
        CString* mine[6] = {&m_strLabelSa, &m_strValMsgSa, &m_strColumnLabelSa, &m_strFormatSa, &m_strInitialSa,
                            &m_strHelpSa};
        CString* theirs[6] = {&dialog.m_strLabel,  &dialog.m_strValMsg,  &dialog.m_strColumnLabel,
                              &dialog.m_strFormat, &dialog.m_strInitial, &dialog.m_strHelp};
        for (int i = 0; i < 6; ++i)
            *theirs[i] = *mine[i];
        if (dialog.DoModal() == IDOK)
            for (int i = 0; i < 6; ++i) {
                // Compared before the copy, which would make the two sides equal.
                if (!(*theirs[i] == *mine[i]))
                    m_bStringAttributesChanged = TRUE;
                *mine[i] = *theirs[i];
            }
        return TRUE;
    }
    case kHelpButton:
        SetStatusText("");
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CDialogDefinitionAttribut::OnOK()
{
    SetStatusText("");
    SaveAttribute();
    EndDialog(IDOK);
}

// After a save with the kSave button the answer is IDOK although the user cancelled, so the caller
// learns that the model changed.
void CDialogDefinitionAttribut::OnCancel()
{
    SetStatusText("");
    UpdateData(TRUE);
    EndDialog(m_bSaved ? IDOK : IDCANCEL);
}

} // namespace progress

/*
 * Edits a data item's range, format, flags and coded values in a tab and writes back at Commit
 * what differs. Refresh loads the edits and a working list of coded values; the create, modify and
 * delete buttons change that list and the combo lines together, so both stay in the same order.
 * Typing in a range edit runs the range check, and a failure takes the mouse capture, so that the
 * next click reaches the pane and raises the question. The rules and state buttons act on the item
 * at once instead of waiting for Commit. The information variant changes the limits and the
 * condition for checking.
 */
#include "dialogs/panes/ValuePanes.h"

#include "diagram/ViewerFigures.h"
#include "diagram/view/MessageView.h"
#include "dialogs/dataitems/DialogControlesValeurs.h"
#include "dialogs/panes/InheritancePanes.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/PaneDescriptionRegle.h"
#include "dialogs/rules/RulesDialog.h"
#include "document/ModelAccess.h"
#include "foundation/DataItem.h"
#include "foundation/DataObject.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "objects/relational/Attribut.h"

IMPLEMENT_DYNAMIC(CPaneValeurs, PropertyPane)
IMPLEMENT_DYNAMIC(CPaneValeursInformation, CPaneValeurs)

namespace {

// Label of the computed box while a table attribute is shown; other items get the template's own
// text back.
enum : UINT { kIdsComputedMasculine = 1171 };
// In characters. It also caps the limits that LimitToLength derives from the item's length.
constexpr int kTextLimit = 32;

using Controls = CDialogControlesValeurs;

// The object is ignored: a pane is built empty and gets its content at Refresh.
template <class Pane>
PropertyPane* Make(CMessageObject*)
{
    return new Pane;
}

// Pairs a template id with the function that builds its pane. A new tab of this group needs a line
// here to be offered by ValuePaneEntries.
constexpr PaneEntry kEntries[] = {
    {CPaneValeurs::IDD, &Make<CPaneValeurs>},
    {CPaneValeursInformation::IDD, &Make<CPaneValeursInformation>},
    {CPaneDescriptionRegle::IDD, &Make<CPaneDescriptionRegle>},
    {CPaneCritereSpecialisation::IDD, &Make<CPaneCritereSpecialisation>},
    {CPaneTransfoHeritage::IDD, &Make<CPaneTransfoHeritage>},
};

} // namespace

// The span points into a constant array of static duration, so callers may keep it.
std::span<const PaneEntry> ValuePaneEntries() { return kEntries; }

// --- Values of a property or an attribute -------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneValeurs, PropertyPane)
    ON_BN_CLICKED(IDC_CREATE, OnCreateValue)
    ON_BN_CLICKED(IDC_MODIFY, OnModifyValue)
    ON_BN_CLICKED(IDC_DELETE, OnDeleteValue)
    ON_CBN_SELCHANGE(IDC_CODED_LIST, OnSelectValue)
    ON_BN_CLICKED(IDC_RULES, OnRules)
    ON_BN_CLICKED(IDC_UPDATE_STATES, OnUpdateStates)
    ON_EN_UPDATE(IDC_MINIMUM, OnRangeUpdate)
    ON_EN_UPDATE(IDC_MAXIMUM, OnRangeUpdate)
    ON_EN_UPDATE(IDC_DEFAULT, OnRangeUpdate)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CPaneValeurs::CPaneValeurs() : CPaneValeurs(IDD) {}

CPaneValeurs::CPaneValeurs(UINT templateId) : PropertyPane(templateId) {}

// Frees the entries still in the working list. Those handed to the item at Commit were taken out
// of the array first, so nothing is deleted twice.
CPaneValeurs::~CPaneValeurs() { Controls::DeleteCodedValues(m_codedValues); }

BOOL CPaneValeurs::OnInitDialog()
{
    const BOOL result = PropertyPane::OnInitDialog();
    // Read before the first Refresh, which may replace the label with the attribute's one.
    m_strComputedText = GetDlgItemText(IDC_COMPUTED);
    return result;
}

CDataItem* CPaneValeurs::GetItem() const { return dynamic_cast<CDataItem*>(m_pObject); }

void CPaneValeurs::LimitEdit(UINT id, int chars)
{
    // An id without an edit in the template is skipped, so both templates can share the callers.
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(id))))
        edit->LimitText(chars);
}

void CPaneValeurs::SetLimits()
{
    LimitEdit(IDC_MEANING, kTextLimit);
    LimitEdit(IDC_FORMAT, kTextLimit);
}

BOOL CPaneValeurs::ChecksValues() const
{
    const CDataItem* item = GetItem();
    // The second argument tells a table attribute from a property. Without an item nothing is
    // checked.
    return item && Controls::CheckValueDomains(item->GetDocument(), item->GetTypeCode() == CAttribut::kTypeCode);
}

void CPaneValeurs::Refresh()
{
    CDataItem* item = GetItem();
    if (!item)
        return;
    PropertyPane::Refresh();
    // The edits pass through mixed old and new texts while they load: no check meanwhile.
    m_bLoading = TRUE;
    SetDlgItemText(IDC_TYPE, Controls::TypeLabel(item->GetDataType(), item->IsRepeated(), item->GetOccurrences()));
    SetDlgItemText(IDC_LENGTH, Controls::LengthLabel(item->GetLength(), item->GetDecimals()));
    // The limit holds for typing; a longer stored text set below is still shown whole.
    LimitToLength();
    SetDlgItemText(IDC_FORMAT, item->GetFormat());
    SetDlgItemText(IDC_MINIMUM, item->GetMinValue());
    SetDlgItemText(IDC_MAXIMUM, item->GetMaxValue());
    SetDlgItemText(IDC_DEFAULT, item->GetDefaultValue());
    // Emptied first because LoadCodedValues fills these two edits when there is a coded value to
    // select; with none they must not keep the previous item's texts.
    SetDlgItemText(IDC_VALUE, CString());
    SetDlgItemText(IDC_MEANING, CString());
    CheckDlgButton(IDC_STABLE, item->IsStable() ? BST_CHECKED : BST_UNCHECKED);
    // An identifier's box shows its state but can't be changed.
    if (CWnd* stable = GetDlgItem(IDC_STABLE))
        stable->EnableWindow(!item->IsIdentifier());
    CheckDlgButton(IDC_COMPUTED, item->IsComputed() ? BST_CHECKED : BST_UNCHECKED);
    // The pane is reused from one kind of item to the next.
    SetDlgItemText(IDC_COMPUTED,
                   item->GetTypeCode() == CAttribut::kTypeCode ? AfxLoadString(kIdsComputedMasculine) : m_strComputedText);
    LoadCodedValues();
    m_bLoading = FALSE;
    // Run once now that the three texts belong to the same item: they equal the stored ones, so a
    // capture left by the previous item is released.
    OnRangeUpdate();
}

// Commit calls this too, after giving its entries away, to get a fresh working list from the item.
void CPaneValeurs::LoadCodedValues()
{
    // Frees the former entries, so no pointer into the old list may be kept across this call.
    Controls::DeleteCodedValues(m_codedValues);
    CDataItem* item = GetItem();
    if (item)
        item->GetCodedValues(m_codedValues);
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CODED_LIST));
    if (!list)
        return;
    list->ResetContent();
    // Repeated values stored by other means are shown too, so line i stays entry i.
    for (int i = 0; i < m_codedValues.GetSize(); ++i)
        list->AddString(Controls::CodedValueLine(*static_cast<CValeurCodee*>(m_codedValues[i])));
    if (m_codedValues.GetSize() > 0) {
        list->SetCurSel(0);
        // Setting the selection from code sends no selection message, so the handler is called
        // directly to fill the value and meaning edits.
        OnSelectValue();
    }
}

BOOL CPaneValeurs::RangeIsValid() const
{
    const CDataItem* item = GetItem();
    if (!item || !ChecksValues())
        return TRUE;
    const CString minimum = GetDlgItemText(IDC_MINIMUM);
    const CString maximum = GetDlgItemText(IDC_MAXIMUM);
    const CString fallback = GetDlgItemText(IDC_DEFAULT);
    // Texts equal to the stored ones pass even if they don't fit the type, so a value the user
    // chose to keep raises no new question. The three are compared together: once one edit
    // differs, all three are checked against the type.
    if (minimum == item->GetMinValue() && maximum == item->GetMaxValue() && fallback == item->GetDefaultValue())
        return TRUE;
    const int length = item->GetLength();
    const int type = static_cast<int>(item->GetDataType());
    return IsValueValidForType(minimum, length, type) && IsValueValidForType(maximum, length, type) &&
           IsValueValidForType(fallback, length, type);
}

int CPaneValeurs::IsNameValid() { return RangeIsValid() ? 1 : 0; }

// Answers 1 to go on and 0 to stay on the tab. Without interaction a failure moves the focus to
// the minimum, whichever edit failed; otherwise the user chooses between keeping the texts and
// getting the stored ones back.
int CPaneValeurs::ValidateName(int interactive)
{
    if (!m_bValidationOn || RangeIsValid())
        return 1;
    CWnd* minimum = GetDlgItem(IDC_MINIMUM);
    if (!interactive) {
        if (minimum)
            minimum->SetFocus();
        return 0;
    }
    BeginModal();
    const BOOL keep = Controls::AskKeepValues();
    EndModal();
    if (keep) {
        // The values are written as typed, in a commit of their own.
        m_bValidationOn = FALSE;
        // With validation off, ValidateName answers 1 at once, so this nested commit can't ask the
        // question again. The flag must be set back afterwards or later values would go unchecked.
        Commit(0);
        m_bValidationOn = TRUE;
        if (GetCapture() == this)
            ReleaseCapture();
        return 1;
    }
    CDataItem* item = GetItem();
    const int length = item ? item->GetLength() : 0;
    const int type = item ? static_cast<int>(item->GetDataType()) : 0;
    const struct {
        UINT id;
        CString stored;
    } edits[] = {{IDC_MINIMUM, item ? item->GetMinValue() : CString()},
                 {IDC_MAXIMUM, item ? item->GetMaxValue() : CString()},
                 {IDC_DEFAULT, item ? item->GetDefaultValue() : CString()}};
    // Edits that fail get their stored text back; one that fits keeps what was typed. With a
    // numeric type, "abc" in the maximum is replaced while a new minimum of "5" stays.
    for (const auto& edit : edits)
        if (!IsValueValidForType(GetDlgItemText(edit.id), length, type))
            SetDlgItemText(edit.id, edit.stored);
    // Setting a text can run OnRangeUpdate, which may take the capture again while another edit
    // still fails, so the release comes after the loop.
    if (GetCapture() == this)
        ReleaseCapture();
    if (minimum)
        minimum->SetFocus();
    return 0;
}

int CPaneValeurs::Commit(int interactive)
{
    // A refusal by the base ends here, before anything is written to the item.
    if (!PropertyPane::Commit(interactive))
        return 0;
    CDataItem* item = GetItem();
    if (item) {
        const CString minimum = GetDlgItemText(IDC_MINIMUM);
        const CString maximum = GetDlgItemText(IDC_MAXIMUM);
        const CString fallback = GetDlgItemText(IDC_DEFAULT);
        const CString format = GetDlgItemText(IDC_FORMAT);
        if (minimum != item->GetMinValue())
            item->SetMinValue(minimum);
        if (maximum != item->GetMaxValue())
            item->SetMaxValue(maximum);
        if (fallback != item->GetDefaultValue())
            item->SetDefaultValue(fallback);
        if (format != item->GetFormat())
            item->SetFormat(format);
        // Set by the two flags alone: changes of range, format or coded values don't redraw the
        // figures.
        BOOL repaint = FALSE;
        const BOOL stable = IsDlgButtonChecked(IDC_STABLE) == BST_CHECKED;
        if (stable != item->IsStable()) {
            item->SetStable(stable);
            repaint = TRUE;
        }
        const BOOL computed = IsDlgButtonChecked(IDC_COMPUTED) == BST_CHECKED;
        if (computed != item->IsComputed()) {
            item->SetComputed(computed);
            repaint = TRUE;
        }
        // Rewritten only when edited: an unchanged tab leaves no undo step.
        if (!Controls::SameCodedValues(m_codedValues, item->GetCodedValueList())) {
            // Called while the item still has its old list.
            item->PrepareModify();
            item->DeleteCodedValues();
            for (int i = 0; i < m_codedValues.GetSize(); ++i)
                item->AddCodedValue(static_cast<CValeurCodee*>(m_codedValues[i]));
            // The item now holds these entries. The array is emptied without deleting them,
            // because LoadCodedValues starts by freeing whatever the array contains.
            m_codedValues.RemoveAll();
            LoadCodedValues();
        }
        if (repaint)
            RepaintFigures();
    }
    // Closes the undo block opened by the base commit, also when there was no item or nothing
    // differed.
    if (CMessageDoc* document = m_pObject->GetDocument())
        modeldoc::EndUndo(document, kCommitUndoLabel);
    return 1;
}

void CPaneValeurs::RepaintFigures()
{
    // Without a figure there is no view to redraw, and the change is stored all the same.
    CMessageView* view = m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr;
    if (view)
        view->RefreshObjectFigures(m_pObject);
}

void CPaneValeurs::OnRangeUpdate()
{
    if (m_bLoading)
        return;
    if (IsNameValid()) {
        if (GetCapture() == this)
            ReleaseCapture();
    } else {
        // While captured, a click outside the edits comes to OnLButtonDown instead of the window
        // under the mouse.
        SetCapture();
    }
}

void CPaneValeurs::OnLButtonDown(UINT flags, CPoint point)
{
    if (GetCapture() == this) {
        // ValidateName may already have released the capture, hence the second test. The click is
        // used up by the question either way and never reaches the base handler.
        if (ValidateName(1) && GetCapture() == this)
            ReleaseCapture();
        return;
    }
    PropertyPane::OnLButtonDown(flags, point);
}

// Answers TRUE without asking when the value fits or there is no item. ChecksValues isn't
// consulted, so coded values are compared with the type whatever the model options say.
BOOL CPaneValeurs::KeepsValue(const CString& value)
{
    const CDataItem* item = GetItem();
    if (!item || IsValueValidForType(value, item->GetLength(), static_cast<int>(item->GetDataType())))
        return TRUE;
    BeginModal();
    const BOOL keep = Controls::AskKeepValues();
    EndModal();
    return keep;
}

void CPaneValeurs::OnCreateValue()
{
    const CString value = GetDlgItemText(IDC_VALUE);
    const CString meaning = GetDlgItemText(IDC_MEANING);
    if (value.IsEmpty()) {
        ShowMessage(kIdsValueRequired);
        return;
    }
    if (KeepsValue(value)) {
        if (Controls::FindCodedValue(m_codedValues, value) >= 0) {
            ShowMessage(kIdsValueExists);
        } else if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CODED_LIST))) {
            auto* added = new CValeurCodee(value, meaning);
            // The entry goes in at the index the combo chose. If AddString answers 2, the old
            // entry 2 moves to 3 in the array as its line did in the list.
            m_codedValues.InsertAt(list->AddString(Controls::CodedValueLine(*added)), added);
        }
    }
    // Reached after a refusal or a duplicate as well, so the user starts again from empty edits.
    SetDlgItemText(IDC_VALUE, CString());
    SetDlgItemText(IDC_MEANING, CString());
    if (CWnd* edit = GetDlgItem(IDC_VALUE))
        edit->SetFocus();
}

void CPaneValeurs::OnModifyValue()
{
    const CString value = GetDlgItemText(IDC_VALUE);
    if (value.IsEmpty()) {
        ShowMessage(kIdsValueRequired);
        return;
    }
    if (!KeepsValue(value))
        return;
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CODED_LIST));
    // -1 stands for a missing list as well as for no selection; both end in the request to select
    // a value.
    const int line = list ? list->GetCurSel() : -1;
    if (line < 0 || line >= m_codedValues.GetSize()) {
        ShowMessage(kIdsSelectValue);
        return;
    }
    // Changing a line into another line's value would give the list the same value twice.
    if (Controls::FindCodedValue(m_codedValues, value, line) >= 0) {
        ShowMessage(kIdsValueExists);
        return;
    }
    auto* entry = static_cast<CValeurCodee*>(m_codedValues[line]);
    entry->SetValue(value);
    entry->SetMeaning(GetDlgItemText(IDC_MEANING));
    // A combo line can't be renamed in place. InsertString puts the new text at the given index
    // without sorting, where AddString could move it away from its entry; the selection is then
    // set again on that line.
    list->DeleteString(static_cast<UINT>(line));
    list->InsertString(line, Controls::CodedValueLine(*entry));
    list->SetCurSel(line);
    SetDlgItemText(IDC_VALUE, CString());
    SetDlgItemText(IDC_MEANING, CString());
}

void CPaneValeurs::OnDeleteValue()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CODED_LIST));
    const int line = list ? list->GetCurSel() : -1;
    if (line < 0 || line >= m_codedValues.GetSize()) {
        ShowMessage(kIdsSelectValue);
        return;
    }
    list->DeleteString(static_cast<UINT>(line));
    // RemoveAt drops the pointer without freeing the entry, so it is deleted first.
    delete m_codedValues[line];
    m_codedValues.RemoveAt(line);
    SetDlgItemText(IDC_VALUE, CString());
    SetDlgItemText(IDC_MEANING, CString());
}

void CPaneValeurs::OnSelectValue()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CODED_LIST));
    CDialogControlesValeurs::ShowCodedValue(*this, m_codedValues, list ? list->GetCurSel() : -1, IDC_VALUE,
                                            IDC_MEANING);
}

void CPaneValeurs::OnRules()
{
    if (!GetItem())
        return;
    CDataItem* item = GetItem();
    CMessageDoc* document = item->GetDocument();
    // One block around the whole dialog, so the rule changes made in it are undone together. It is
    // closed before the answer is tested, so a cancelled dialog doesn't leave it open.
    if (document)
        modeldoc::BeginUndo(document, CDialogRegles::kUndoBlock);
    CDialogRegles rules(m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr, document, this);
    rules.m_nFilter = CRuleListBox::kUsing;
    rules.m_pFilterObject = item;
    rules.m_wObjectType = item->GetTypeCode();
    const INT_PTR answer = RunModal(rules);
    if (document)
        modeldoc::EndUndo(document, CDialogRegles::kUndoBlock);
    if (answer != IDOK)
        return;
    // The rules decide the flag after OK. The box is set to match, so that the next Commit finds
    // no difference and doesn't overwrite it.
    item->SetComputed(item->IsComputedByRule());
    CheckDlgButton(IDC_COMPUTED, item->IsComputed() ? BST_CHECKED : BST_UNCHECKED);
}

void CPaneValeurs::OnUpdateStates()
{
    CDataItem* item = GetItem();
    if (!item)
        return;
    CMessageView* view = m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr;
    // Passes the working list, so coded values not yet committed count too. The owner is null when
    // it isn't a data object.
    item->UpdateStateTypeFromCodedValues(view, dynamic_cast<CDataObject*>(item->GetOwner()), m_codedValues);
}

// --- Values of an information -----------------------------------------------------------------

CPaneValeursInformation::CPaneValeursInformation() : CPaneValeurs(IDD) {}

BOOL CPaneValeursInformation::OnInitDialog()
{
    const BOOL result = CPaneValeurs::OnInitDialog();
    // This button is the one control of the base pane that an information doesn't offer.
    if (CWnd* states = GetDlgItem(IDC_UPDATE_STATES))
        states->ShowWindow(SW_HIDE);
    return result;
}

void CPaneValeursInformation::SetLimits()
{
    for (const UINT id : {IDC_MINIMUM, IDC_MAXIMUM, IDC_DEFAULT, IDC_VALUE, IDC_MEANING, IDC_FORMAT})
        LimitEdit(id, kTextLimit);
}

BOOL CPaneValeursInformation::ChecksValues() const
{
    const CDataItem* item = GetItem();
    const CMessageDoc* document = item ? item->GetDocument() : nullptr;
    // Here the second argument follows the kind of model instead of the kind of item: it is true
    // for anything but a conceptual model.
    return document && Controls::CheckValueDomains(document, modeldoc::GetModelKind(document) != modeldoc::kConceptual);
}

void CPaneValeursInformation::LimitToLength()
{
    const CDataItem* item = GetItem();
    const int length = item ? item->GetLength() : 0;
    // A length of 0 gives no limit to derive.
    if (length == 0)
        return;
    // The smaller of the item's length and 32: a length of 10 allows 10 characters, a length of 50
    // allows 32. Meaning and format aren't tied to the length and keep the limit from SetLimits.
    for (const UINT id : {IDC_MINIMUM, IDC_MAXIMUM, IDC_DEFAULT, IDC_VALUE})
        LimitEdit(id, length < kTextLimit ? length : kTextLimit);
}

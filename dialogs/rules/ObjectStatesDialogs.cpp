/*
 * Runs three dialogs about the states of a data object: a multiple choice among entries set by the
 * caller, a list of the project's processing models, and an in-place editor of state types and
 * states. The two choices copy their selected lines into m_result on OK. The editor works directly
 * on the object: each edit calls MarkChange before touching it, then refills the lists, whose
 * lines carry pointers to the types and states. Stored copies of the names and texts tell which
 * fields still hold an unwritten edit. An object without state types receives a provisional one,
 * dropped on closing unless a change has adopted it.
 */
#include "dialogs/rules/ObjectStatesDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/view/MessageView.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "foundation/DataItem.h"
#include "foundation/DataObject.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

namespace {

enum : UINT {
    kIdsDeleteTypeQuestion = 19505,
    kIdsNameRequired = 19506,
    kIdsDeleteStateQuestion = 19507,
    kIdsStatesCaption = 19509,
    kIdsTypeExists = 19521,
    kIdsPropertyShort = 19522,
    kIdsStateExists = 19523,
    kIdsUpdateCaption = 19524,
    kIdsCreationCaption = 19525,
    kIdsAttributeShort = 19526,
    kIdsTransferQuestion = 19530,
    kIdsTheProperty = 19531,
    kIdsTheAttribute = 19532,
};
// Texts of the base library.
enum : int {
    kDllByNameCaption = 9029,
    kDllCodedValuesPrompt = 9031,
    kDllByNamePrompt = 9032,
    kDllStateTypeCaption = 9038,
    kDllStateTypePrompt = 9039,
};
// The three lengths are handed to LimitText when the editor opens, so they bound what the user can
// type, not what SetDlgItemText or SetWindowText puts in a field. The name length serves both the
// state name and the type name.
constexpr int kTypeLabelLength = 100;
constexpr int kStateNameLength = 32;
constexpr int kStateDescriptionLength = 32000;

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// The focus moves after the message box has closed, because closing the box gives the focus back
// to the control that had it before. An id without a control leaves the focus where it is.
void Warn(CWnd& dialog, UINT textId, UINT focusId)
{
    AfxMessageBox(AfxLoadString(textId), MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* field = dialog.GetDlgItem(static_cast<int>(focusId)))
        field->SetFocus();
}

void EnableItem(CWnd& dialog, UINT id, BOOL enable)
{
    if (CWnd* control = dialog.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

// The default look goes to `primary` (the buttons of one group).
void ShowDefault(CWnd& dialog, UINT primary, UINT other)
{
    // Both styles are set together, since a dialog that swaps its default button by style alone
    // would otherwise show two buttons with the default frame.
    if (auto* button = DYNAMIC_DOWNCAST(CButton, dialog.GetDlgItem(static_cast<int>(primary))))
        button->SetButtonStyle(BS_DEFPUSHBUTTON);
    if (auto* button = DYNAMIC_DOWNCAST(CButton, dialog.GetDlgItem(static_cast<int>(other))))
        button->SetButtonStyle(BS_PUSHBUTTON);
}

CEdit* EditOf(CWnd& dialog, UINT id) { return DYNAMIC_DOWNCAST(CEdit, dialog.GetDlgItem(static_cast<int>(id))); }

// Texts set by the dialog are not the user's edits.
void SetField(CWnd& dialog, UINT id, const CString& text)
{
    // The modify flag is reset after the text is set; OnOK reads that flag on the description and
    // the label to decide whether the user has typed something still to be written.
    dialog.SetDlgItemText(static_cast<int>(id), text);
    if (CEdit* edit = EditOf(dialog, id))
        edit->SetModify(FALSE);
}

// The selected lines' item data, from the last line up; with `onlyOne` the last selected line alone.
void CollectSelected(CListBox* list, CObList& result, BOOL onlyOne)
{
    for (int i = list ? list->GetCount() - 1 : -1; i >= 0; --i) {
        // GetSel answers LB_ERR, a negative value, for a failure, so unselected and failed lines
        // are both skipped.
        if (list->GetSel(i) <= 0)
            continue;
        result.AddTail(static_cast<CObject*>(list->GetItemDataPtr(i)));
        if (onlyOne)
            return;
    }
}

} // namespace

// --- CDialogCreationEtats ------------------------------------------------------------------------

CDialogCreationEtats::CDialogCreationEtats(int mode, CWnd* parent) : CDialog(IDD, parent), m_nMode(mode) {}

CListBox* CDialogCreationEtats::List() { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_ENTRIES)); }

// Shows the texts of the mode, then one line per entry the mode accepts. Each line keeps the
// pointer of its entry, from which OnOK builds the result; the entries must therefore outlive the
// dialog.
BOOL CDialogCreationEtats::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    switch (m_nMode) {
    case kFromCodedValues:
        SetWindowText(AfxLoadString(kIdsCreationCaption) + (m_pObject ? m_pObject->GetName() : CString()));
        SetDlgItemText(IDC_PROMPT, GetDLLText(kDllCodedValuesPrompt));
        break;
    case kByName:
        SetWindowText(GetDLLText(kDllByNameCaption));
        SetDlgItemText(IDC_PROMPT, GetDLLText(kDllByNamePrompt));
        break;
    default:
        SetWindowText(GetDLLText(kDllStateTypeCaption));
        SetDlgItemText(IDC_PROMPT, GetDLLText(kDllStateTypePrompt));
        break;
    }
    CListBox* list = List();
    if (!list)
        return TRUE;
    CWaitCursor wait;
    // Painting is held back during the filling and switched on again after the loop, so no early
    // return may be added between the two messages.
    list->SendMessage(WM_SETREDRAW, 0, 0);
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        CObject* entry = m_entries.GetNext(pos);
        CString text;
        // In this mode an entry that is not a data item, or has no coded values, gets no line. The
        // other two modes share the branches below, which take state types and other objects by
        // name and skip anything else.
        if (m_nMode == kFromCodedValues) {
            const auto* item = DYNAMIC_DOWNCAST(CDataItem, entry);
            if (!item || item->GetCodedValueList().IsEmpty())
                continue;
            text = item->ShortName();
        } else if (const auto* stateType = DYNAMIC_DOWNCAST(CTypeEtat, entry)) {
            text = stateType->GetName();
        } else if (const auto* object = DYNAMIC_DOWNCAST(CMessageObject, entry)) {
            text = object->GetName();
        } else {
            continue;
        }
        // AddString returns the line where the text landed, which in a sorted list need not be the
        // last one. The pointer is attached at once, before another insertion can shift the line.
        const int line = list->AddString(text);
        if (line >= 0)
            list->SetItemDataPtr(line, entry);
    }
    list->SendMessage(WM_SETREDRAW, 1, 0);
    if (m_nMode == kOneStateType) {
        // No line of the item's name: -1 selects every line, for the user to narrow down.
        const auto* item = DYNAMIC_DOWNCAST(CDataItem, m_pObject);
        // FindString matches the beginning of a line without regard to case, so an item named
        // "Order" also preselects a line "Order status" when that one comes first.
        const int line = item ? list->FindString(-1, item->ShortName()) : LB_ERR;
        list->SetSel(line >= 0 ? line : -1, TRUE);
    }
    return TRUE;
}

// Results of a former run are emptied first, so the list holds the current selection alone. OK
// with nothing selected still ends with IDOK and leaves the result empty; callers must allow for
// that.
void CDialogCreationEtats::OnOK()
{
    m_result.RemoveAll();
    CollectSelected(List(), m_result, m_nMode == kOneStateType);
    EndDialog(IDOK);
}

// --- CDialogMiseAJourEtats -----------------------------------------------------------------------

CDialogMiseAJourEtats::CDialogMiseAJourEtats(CMessageObject* object, CWnd* parent)
    : CDialog(IDD, parent), m_pObject(object)
{
}

BOOL CDialogMiseAJourEtats::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(AfxLoadString(kIdsUpdateCaption) + (m_pObject ? m_pObject->GetName() : CString()));
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_MODELS));
    if (!list)
        return TRUE;
    CWaitCursor wait;
    const CProject& project = GetWorkspaceProject();
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;) {
        // The header pointer belongs to the project and is stored on the line as it is. Models of
        // another kind than processing are passed over, so line numbers do not correspond to
        // positions in the project.
        CDocumentHeader* header = project.GetNextModelHeader(pos);
        if (!header || header->GetModelKind() != modeldoc::kProcessing)
            continue;
        // The project's name for the model when it has one, else its path.
        const int line = list->AddString(project.GetModelDisplayName(header->GetPathName(), FALSE));
        if (line >= 0)
            list->SetItemDataPtr(line, header);
    }
    return TRUE;
}

void CDialogMiseAJourEtats::OnOK()
{
    m_result.RemoveAll();
    CollectSelected(DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_MODELS)), m_result, FALSE);
    EndDialog(IDOK);
}

// --- CDialogEtatsObjet ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogEtatsObjet, CDialog)
    ON_CBN_SELCHANGE(IDC_TYPE_NAME, OnTypeSelected)
    ON_LBN_SELCHANGE(IDC_STATES, OnStateSelected)
    ON_BN_CLICKED(IDC_STATE_CREATE, OnStateCreate)
    ON_BN_CLICKED(IDC_STATE_MODIFY, OnStateModify)
    ON_BN_CLICKED(IDC_STATE_DELETE, OnStateDelete)
    ON_BN_CLICKED(IDC_STATE_CLEAR, OnStateClear)
    ON_BN_CLICKED(IDC_TYPE_CREATE, OnTypeCreate)
    ON_BN_CLICKED(IDC_TYPE_MODIFY, OnTypeModify)
    ON_BN_CLICKED(IDC_TYPE_DELETE, OnTypeDelete)
    ON_BN_CLICKED(IDC_TYPE_CLEAR, OnTypeClear)
    ON_BN_CLICKED(IDC_ITEMS_TO_STATES, OnItemsToStates)
    ON_BN_CLICKED(IDC_STATES_TO_ITEM, OnStatesToItem)
END_MESSAGE_MAP()

CDialogEtatsObjet::CDialogEtatsObjet(CMessageView* view, CDataObject* object, CWnd* parent)
    : CDialog(IDD, parent), m_pView(view),
      m_pDocument(view && view->GetDocument() ? view->GetDocument() : object ? object->GetDocument() : nullptr),
      m_pObject(object)
{
}

CComboBox* CDialogEtatsObjet::Types() { return DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TYPE_NAME)); }
CListBox* CDialogEtatsObjet::States() { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_STATES)); }

// Sets up the captions, then the content, and last the length limits. m_items must have been
// filled by the caller before DoModal, as the button that turns items into states is enabled here
// according to whether that list is empty.
BOOL CDialogEtatsObjet::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(AfxLoadString(kIdsStatesCaption) + (m_pObject ? m_pObject->GetName() : CString()));
    // The word on the two transfer buttons follows the kind of model: property in a conceptual
    // one, attribute in a logical one. Any other kind, or no document, leaves that side of the
    // arrow blank.
    const WORD kind = m_pDocument ? modeldoc::GetModelKind(m_pDocument) : 0;
    const CString items = kind == modeldoc::kConceptual ? AfxLoadString(kIdsPropertyShort)
                          : kind == modeldoc::kLogical  ? AfxLoadString(kIdsAttributeShort)
                                                           : CString();
    const CString state = AfxLoadString(kIdsState);
    SetDlgItemText(IDC_ITEMS_TO_STATES, items + "->" + state);
    SetDlgItemText(IDC_STATES_TO_ITEM, state + "->" + items);
    EnableItem(*this, IDC_ITEMS_TO_STATES, !m_items.IsEmpty());

    ClearStateFields();
    // With no current type FillTypes selects the first line. The fields are emptied before that
    // call because the selection it makes fills them again.
    m_pCurrentType = nullptr;
    FillTypes();
    if (CComboBox* types = Types())
        types->LimitText(kStateNameLength);
    if (CEdit* edit = EditOf(*this, IDC_TYPE_LABEL))
        edit->LimitText(kTypeLabelLength);
    if (CEdit* edit = EditOf(*this, IDC_STATE_NAME))
        edit->LimitText(kStateNameLength);
    if (CEdit* edit = EditOf(*this, IDC_STATE_DESCRIPTION))
        edit->LimitText(kStateDescriptionLength);
    if (CWnd* name = GetDlgItem(IDC_STATE_NAME))
        name->SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; with TRUE it would move the
    // focus to the first control in tab order.
    return FALSE;
}

// Must be called before the object or one of its types is altered, since PrepareModify has to see
// the old content. The first call does the recording; later calls merely adopt a provisional type.
// Without an object nothing is marked.
void CDialogEtatsObjet::MarkChange()
{
    if (!m_pObject)
        return;
    if (m_bChanged) {
        // A type made provisional after the first change (the last one was deleted) is kept by this one.
        m_pProvisionalType = nullptr;
        return;
    }
    m_bChanged = TRUE;
    SetDlgItemText(IDCANCEL, AfxLoadString(kIdsClose));
    if (m_pDocument)
        modeldoc::MarkModified(m_pDocument, TRUE);
    // The undo block records the object as it was before the dialog opened:
    // without the provisional type, which from now on stays.
    if (m_pProvisionalType)
        m_pObject->RemoveStateType(m_pProvisionalType);
    m_pObject->PrepareModify();
    if (m_pProvisionalType)
        m_pObject->AddStateType(m_pProvisionalType, -1);
    m_pProvisionalType = nullptr;
}

// Rebuilds the combo box from the object's types and reselects the current one. Callers that
// create, rename or delete a type set m_pCurrentType first: a type to select, or null to take the
// first line.
void CDialogEtatsObjet::FillTypes()
{
    CComboBox* types = Types();
    if (!types || !m_pObject)
        return;
    types->ResetContent();
    CObList& list = m_pObject->GetStateTypes();
    if (list.IsEmpty()) {
        // The object really holds the provisional type while the dialog is open, so it can be
        // selected and edited like the others. m_pProvisionalType remembers that it still has to
        // be adopted by MarkChange or removed on closing.
        auto* provisional = new CTypeEtat;
        CString name;
        name.Format(GetDLLText(kDllStatesOf), static_cast<LPCTSTR>(m_pObject->GetName()));
        provisional->SetName(name);
        provisional->SetDescription(GetDlgItemText(IDC_TYPE_LABEL));
        m_pObject->AddStateType(provisional, -1);
        m_pProvisionalType = provisional;
    }
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        auto* type = static_cast<CTypeEtat*>(list.GetNext(pos));
        const int line = types->AddString(type->GetName());
        if (line >= 0)
            types->SetItemDataPtr(line, type);
    }
    int line = -1;
    // The current type is found again by name, which is why ModifyType sets the new name before
    // refilling. If no line matches, the selection becomes -1 and OnTypeSelected just switches the
    // buttons to creation.
    if (m_pCurrentType)
        line = types->FindStringExact(-1, m_pCurrentType->GetName());
    else if (types->GetCount() > 0)
        line = 0;
    types->SetCurSel(line);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to bring the fields, the
    // states and the buttons into line with the new selection.
    OnTypeSelected();
}

// Create is offered without a selection, Modify and Delete with one, and the default button
// follows. Enter does not depend on that button: OnOK works out for itself what has to be written.
void CDialogEtatsObjet::ShowTypeButtons(BOOL typeSelected)
{
    EnableItem(*this, IDC_TYPE_CREATE, !typeSelected);
    EnableItem(*this, IDC_TYPE_MODIFY, typeSelected);
    EnableItem(*this, IDC_TYPE_DELETE, typeSelected);
    if (typeSelected)
        ShowDefault(*this, IDC_TYPE_MODIFY, IDC_TYPE_CREATE);
    else
        ShowDefault(*this, IDC_TYPE_CREATE, IDC_TYPE_MODIFY);
    EnableItem(*this, IDC_TYPE_LABEL, TRUE);
}

void CDialogEtatsObjet::ShowStateButtons(BOOL stateSelected)
{
    EnableItem(*this, IDC_STATE_NAME, TRUE);
    EnableItem(*this, IDC_STATE_DESCRIPTION, TRUE);
    EnableItem(*this, IDC_STATE_CREATE, !stateSelected);
    EnableItem(*this, IDC_STATE_MODIFY, stateSelected);
    EnableItem(*this, IDC_STATE_DELETE, stateSelected);
    if (stateSelected)
        ShowDefault(*this, IDC_STATE_MODIFY, IDC_STATE_CREATE);
    else
        ShowDefault(*this, IDC_STATE_CREATE, IDC_STATE_MODIFY);
}

void CDialogEtatsObjet::OnTypeSelected()
{
    CComboBox* types = Types();
    const int line = types ? types->GetCurSel() : -1;
    if (line < 0) {
        ShowTypeButtons(FALSE);
        return;
    }
    // The pointer comes from the line's item data, so the combo box must be refilled whenever a
    // type is deleted, as OnTypeDelete does.
    m_pCurrentType = static_cast<CTypeEtat*>(types->GetItemDataPtr(line));
    ShowTypeButtons(TRUE);
    // The name and the label are stored as the baseline for ModifyType: as long as the fields
    // equal these copies it answers FALSE and writes nothing.
    m_strTypeName = m_strStoredTypeName = m_pCurrentType->GetName();
    m_strTypeLabel = m_strStoredTypeLabel = m_pCurrentType->GetDescription();
    // During CBN_SELCHANGE the edit part may still hold the former text. Writing the name here
    // makes the field equal to the stored name for the comparisons in ModifyType and OnOK.
    types->SetWindowText(m_strTypeName);
    SetField(*this, IDC_TYPE_LABEL, m_strTypeLabel);
    ClearStateFields();
    FillStates();
}

// Each line carries the pointer of its state, read back by SelectedState. The refill leaves no
// line selected, hence the switch to the creation buttons; the text fields are not touched, so
// callers clear them separately.
void CDialogEtatsObjet::FillStates()
{
    CListBox* states = States();
    if (!states)
        return;
    states->ResetContent();
    if (m_pCurrentType) {
        const CObList& list = m_pCurrentType->GetStates();
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            auto* state = static_cast<CEtatItem*>(list.GetNext(pos));
            const int line = states->AddString(state->GetName());
            if (line >= 0)
                states->SetItemDataPtr(line, state);
        }
    }
    ShowStateButtons(FALSE);
}

// Empties the stored copies along with the fields. Were the copies kept, the blank name would
// differ from the stored one and ModifyState would take it for an edit.
void CDialogEtatsObjet::ClearStateFields()
{
    if (CListBox* states = States())
        states->SetCurSel(-1);
    m_strStateName.Empty();
    m_strStoredStateName.Empty();
    m_strStateDescription.Empty();
    m_strStoredStateDescription.Empty();
    SetField(*this, IDC_STATE_NAME, CString());
    SetField(*this, IDC_STATE_DESCRIPTION, CString());
    ShowStateButtons(FALSE);
}

CEtatItem* CDialogEtatsObjet::SelectedState()
{
    CListBox* states = States();
    const int line = states ? states->GetCurSel() : -1;
    return line >= 0 ? static_cast<CEtatItem*>(states->GetItemDataPtr(line)) : nullptr;
}

// Loads the chosen state into the fields and the baseline. The whole name is selected, so typing
// replaces it at once.
void CDialogEtatsObjet::OnStateSelected()
{
    CEtatItem* state = SelectedState();
    ShowStateButtons(state != nullptr);
    if (!state)
        return;
    m_strStateName = m_strStoredStateName = state->GetName();
    m_strStateDescription = m_strStoredStateDescription = state->GetDescription();
    SetField(*this, IDC_STATE_NAME, m_strStateName);
    SetField(*this, IDC_STATE_DESCRIPTION, m_strStateDescription);
    if (CEdit* name = EditOf(*this, IDC_STATE_NAME)) {
        name->SetFocus();
        name->SetSel(0, -1);
    }
}

// The name goes by pointer to the model's own naming check, and callers go on with the string as
// it stands after the call. Without a document there are no rules to apply and the name passes.
BOOL CDialogEtatsObjet::CheckName(CString& name)
{
    if (!m_pDocument)
        return TRUE;
    return modeldoc::CheckObjectName(m_pDocument, static_cast<short>(modeldoc::GetModelKind(m_pDocument)), this, &name,
                                     TRUE);
}

void CDialogEtatsObjet::OnStateCreate()
{
    if (!m_pCurrentType)
        return;
    const CString name = Trimmed(GetDlgItemText(IDC_STATE_NAME));
    const CString description = GetDlgItemText(IDC_STATE_DESCRIPTION);
    // A null first argument leaves no state out of the comparison; ModifyState passes the edited
    // state instead, so that keeping its own name is no clash.
    if (m_pCurrentType->HasOtherStateNamed(nullptr, name)) {
        Warn(*this, kIdsStateExists, IDC_STATE_NAME);
        return;
    }
    if (name.IsEmpty()) {
        Warn(*this, kIdsNameRequired, IDC_STATE_NAME);
        return;
    }
    MarkChange();
    m_pCurrentType->AddState(new CEtatItem(name, description), -1);
    FillStates();
    ClearStateFields();
    if (CWnd* field = GetDlgItem(IDC_STATE_NAME))
        field->SetFocus();
}

// Writes the two fields into the selected state. TRUE means the fields differed from the baseline,
// even if the name was then refused; OnOK relies on this to keep the dialog open after a warning.
BOOL CDialogEtatsObjet::ModifyState()
{
    CString name = Trimmed(GetDlgItemText(IDC_STATE_NAME));
    const CString description = GetDlgItemText(IDC_STATE_DESCRIPTION);
    if (name == m_strStoredStateName && description == m_strStoredStateDescription)
        return FALSE;
    m_bStatePending = TRUE;
    MarkChange();
    CEtatItem* state = SelectedState();
    if (!state || !m_pCurrentType) {
        ClearStateFields();
        return TRUE;
    }
    if (!CheckName(name)) {
        // After a refusal the field shows the string as the check left it, and the state stays
        // selected so that the user can correct it.
        SetField(*this, IDC_STATE_NAME, name);
        if (CWnd* field = GetDlgItem(IDC_STATE_NAME))
            field->SetFocus();
        return TRUE;
    }
    // Taking another state's name is let through when its description changes in the same step.
    if (m_pCurrentType->HasOtherStateNamed(state, name) && description == m_strStoredStateDescription) {
        Warn(*this, kIdsStateExists, IDC_STATE_NAME);
        return TRUE;
    }
    if (name.IsEmpty()) {
        Warn(*this, kIdsNameRequired, IDC_STATE_NAME);
        return TRUE;
    }
    state->SetName(name);
    state->SetDescription(description);
    // Refilling drops the selection and clearing empties the baseline. A second ModifyState
    // straight after a success therefore finds blank fields equal to blank copies and answers
    // FALSE.
    FillStates();
    ClearStateFields();
    return TRUE;
}

void CDialogEtatsObjet::OnStateModify() { ModifyState(); }

void CDialogEtatsObjet::OnStateDelete()
{
    CEtatItem* state = SelectedState();
    if (!state || !m_pCurrentType)
        return;
    MarkChange();
    if (AfxMessageBox(AfxLoadString(kIdsDeleteStateQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The state is detached before it is deleted, so the type never lists a freed object. The list
    // box still holds the old pointer until FillStates; ClearStateFields in between just deselects
    // and does not follow it.
    m_pCurrentType->RemoveState(state);
    delete state;
    ClearStateFields();
    FillStates();
}

void CDialogEtatsObjet::OnStateClear()
{
    ClearStateFields();
    if (CWnd* field = GetDlgItem(IDC_STATE_NAME))
        field->SetFocus();
}

// Prepares the fields for a new type without altering the object. With m_pCurrentType null, states
// can be neither created nor modified until a type is selected or created.
void CDialogEtatsObjet::OnTypeClear()
{
    if (CComboBox* types = Types()) {
        types->SetCurSel(-1);
        types->SetWindowText(CString());
    }
    m_pCurrentType = nullptr;
    m_strTypeName.Empty();
    m_strStoredTypeName.Empty();
    m_strTypeLabel.Empty();
    m_strStoredTypeLabel.Empty();
    SetField(*this, IDC_TYPE_LABEL, CString());
    if (CListBox* states = States())
        states->ResetContent();
    ClearStateFields();
    ShowTypeButtons(FALSE);
    if (CWnd* field = GetDlgItem(IDC_TYPE_NAME))
        field->SetFocus();
}

void CDialogEtatsObjet::OnTypeCreate()
{
    if (!m_pObject)
        return;
    CString name = Trimmed(GetDlgItemText(IDC_TYPE_NAME));
    const CString label = GetDlgItemText(IDC_TYPE_LABEL);
    if (name.IsEmpty()) {
        Warn(*this, kIdsNameRequired, IDC_TYPE_NAME);
        return;
    }
    if (!CheckName(name))
        return;
    // An existing name is refused before MarkChange, so a rejected creation neither marks the
    // document nor changes the Cancel button.
    if (m_pObject->FindStateType(name)) {
        Warn(*this, kIdsTypeExists, IDC_TYPE_NAME);
        return;
    }
    MarkChange();
    auto* type = new CTypeEtat;
    type->SetName(name);
    type->SetDescription(label);
    m_pObject->AddStateType(type, -1);
    // Making the new type current before the refill is what selects its line; the focus then goes
    // to the state name, ready for its first state.
    m_pCurrentType = type;
    FillTypes();
    if (CWnd* field = GetDlgItem(IDC_STATE_NAME))
        field->SetFocus();
}

// Works like ModifyState for the selected type, with the same meaning of the result, but
// MarkChange comes after all the checks: a refused name leaves the object unmarked.
BOOL CDialogEtatsObjet::ModifyType()
{
    CString name = Trimmed(GetDlgItemText(IDC_TYPE_NAME));
    const CString label = GetDlgItemText(IDC_TYPE_LABEL);
    if (name == m_strStoredTypeName && label == m_strStoredTypeLabel)
        return FALSE;
    m_bTypePending = TRUE;
    if (!CheckName(name)) {
        if (CComboBox* types = Types()) {
            types->SetWindowText(name);
            types->SetFocus();
            types->SetEditSel(0, -1);
        }
        return TRUE;
    }
    if (name.IsEmpty()) {
        Warn(*this, kIdsNameRequired, IDC_TYPE_NAME);
        return TRUE;
    }
    const CTypeEtat* namesake = m_pObject ? m_pObject->FindStateType(name) : nullptr;
    // A namesake stops the change when the label is as stored. If "A" is renamed to the existing
    // "B" with the label untouched, the warning appears; with a new label in the same step the
    // change goes on.
    if (namesake && namesake != m_pCurrentType && label == m_strStoredTypeLabel) {
        Warn(*this, kIdsTypeExists, IDC_TYPE_NAME);
        return TRUE;
    }
    if (!m_pCurrentType)
        return TRUE;
    MarkChange();
    // The dependent state objects are renamed while the type still carries its old name; SetName
    // follows. A change of the label alone skips this step.
    if (name != m_pCurrentType->GetName()) {
        CWaitCursor wait;
        m_pCurrentType->RenameInStateObjects(m_pObject, name);
    }
    m_pCurrentType->SetName(name);
    m_pCurrentType->SetDescription(label);
    FillTypes();
    return TRUE;
}

void CDialogEtatsObjet::OnTypeModify() { ModifyType(); }

void CDialogEtatsObjet::OnTypeDelete()
{
    if (!m_pCurrentType || !m_pObject)
        return;
    if (AfxMessageBox(AfxLoadString(kIdsDeleteTypeQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // MarkChange must precede the removal: on a first change it takes the provisional type out and
    // puts it back, which may be the very type about to be deleted. It also clears
    // m_pProvisionalType, so no pointer to the deleted type remains there.
    MarkChange();
    CTypeEtat* type = m_pCurrentType;
    m_pObject->RemoveStateType(type);
    delete type;
    m_pCurrentType = nullptr;
    if (CComboBox* types = Types())
        types->SetCurSel(-1);
    // With other types left, the first line becomes current. If the last type was deleted, the
    // refill makes a new provisional one.
    FillTypes();
}

void CDialogEtatsObjet::OnItemsToStates()
{
    if (!m_pObject)
        return;
    m_pCurrentType = nullptr;
    MarkChange();
    CDialogCreationEtats choice(CDialogCreationEtats::kFromCodedValues, this);
    choice.m_pObject = m_pObject;
    // The elements of m_items are appended to the choice's entries; the items themselves stay the
    // caller's.
    choice.m_entries.AddTail(&m_items);
    if (choice.DoModal() != IDOK)
        return;
    CString lastName;
    for (POSITION pos = choice.m_result.GetHeadPosition(); pos;)
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, choice.m_result.GetNext(pos))) {
            // Each chosen item gives its coded values to a state type looked up below by the
            // item's short name. The result runs from the last line up, so with lines A, B and C
            // chosen the last one handled is A, and A's type becomes current.
            item->MakeStateTypeFromCodedValues(m_pObject);
            lastName = item->ShortName();
        }
    m_pCurrentType = lastName.IsEmpty() ? nullptr : m_pObject->FindStateType(lastName);
    FillTypes();
}

void CDialogEtatsObjet::OnStatesToItem()
{
    if (!m_pCurrentType || !m_pObject)
        return;
    const WORD kind = m_pDocument ? modeldoc::GetModelKind(m_pDocument) : 0;
    const CString item = kind == modeldoc::kConceptual ? AfxLoadString(kIdsTheProperty)
                         : kind == modeldoc::kLogical  ? AfxLoadString(kIdsTheAttribute)
                                                          : CString();
    CString question;
    question.Format(AfxLoadString(kIdsTransferQuestion), static_cast<LPCTSTR>(m_pCurrentType->GetName()),
                    static_cast<LPCTSTR>(item));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    MarkChange();
    m_pCurrentType->CreateItemWithStates(m_pObject);
    // The new item may alter what the diagram shows of the object; without a view there are no
    // figures to refresh from here.
    if (m_pView)
        m_pView->RefreshObjectFigures(m_pObject);
}

// Serves Enter and the closing button, so it first writes pending edits and then decides whether
// to stay open. It ends when nothing differs from the stored values; a new state name, a refused
// edit or a changed type name keeps the dialog open.
void CDialogEtatsObjet::OnOK()
{
    CEdit* description = EditOf(*this, IDC_STATE_DESCRIPTION);
    CEdit* label = EditOf(*this, IDC_TYPE_LABEL);
    // A description typed with a new state's name belongs to that state, and a
    // label typed for a new type to that type: only those of the stored ones
    // are written here.
    const BOOL descriptionEdited = description && description->GetModify() && SelectedState();
    const BOOL labelEdited = label && label->GetModify() && m_pCurrentType;
    if (descriptionEdited || labelEdited) {
        // The state goes first because ModifyType refills the types, which selects one again,
        // empties the state fields and would lose the typed description.
        if (descriptionEdited)
            ModifyState();
        if (labelEdited)
            ModifyType();
        if (description)
            description->SetModify(FALSE);
        if (label)
            label->SetModify(FALSE);
    }
    // Read again after the writes above: a successful ModifyState has cleared the selection, while
    // a refused one has kept it and is tried once more below.
    const BOOL stateSelected = SelectedState() != nullptr;
    if (stateSelected && m_pCurrentType) {
        m_bStatePending = FALSE;
        m_bTypePending = FALSE;
        // Both calls are made before either result is tested, so an edited type is handled even if
        // the state was edited too. Any TRUE keeps the dialog open for this round; the next Enter
        // finds nothing pending and closes.
        const BOOL statePending = ModifyState();
        const BOOL typePending = ModifyType();
        if (statePending || typePending) {
            m_bStatePending = FALSE;
            m_bTypePending = FALSE;
            return;
        }
        EndWithOk();
        return;
    }
    if (!stateSelected) {
        const CString name = Trimmed(GetDlgItemText(IDC_STATE_NAME));
        // A new state name typed and Enter: the state is created, the dialog stays.
        if (!name.IsEmpty() && name != m_strStoredStateName) {
            OnStateCreate();
            return;
        }
        // Without a selected state the dialog closes if the type name is the stored one. A type
        // name typed but not yet applied keeps it open.
        if (Trimmed(GetDlgItemText(IDC_TYPE_NAME)) == m_strStoredTypeName)
            EndWithOk();
        return;
    }
    if (!Trimmed(GetDlgItemText(IDC_TYPE_NAME)).IsEmpty())
        OnTypeCreate();
    else
        EndWithOk();
}

// Takes the type out of the object before deleting it. Once MarkChange has adopted the type the
// pointer is null and nothing is removed, so the call can be repeated.
void CDialogEtatsObjet::DropProvisionalType()
{
    if (m_pProvisionalType && m_pObject) {
        m_pObject->RemoveStateType(m_pProvisionalType);
        delete m_pProvisionalType;
    }
    m_pProvisionalType = nullptr;
}

void CDialogEtatsObjet::EndWithOk()
{
    // A provisional type no change has touched is only a proposal: it never stays.
    DropProvisionalType();
    EndDialog(IDOK);
}

void CDialogEtatsObjet::OnCancel()
{
    // After a change the edits are already in the object, so closing goes through OnOK, which also
    // writes what is still in the fields. Before any change, dropping the provisional type
    // restores the object as it was.
    if (m_bChanged) {
        OnOK();
        return;
    }
    DropProvisionalType();
    EndDialog(IDCANCEL);
}

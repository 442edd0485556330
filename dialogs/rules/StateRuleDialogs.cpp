/*
 * Runs two modal dialogs: one picks or types a state as an object, a state type and a state, the
 * other shows a rule's conceptual or logical text for editing. The first builds a flat list of
 * candidates it owns, and its three list boxes point into that list. A selection in one box
 * filters the candidates to fill the next, so the handlers have to run in the order object, state
 * type, state. OK reads the edit fields back, not the lists, and leaves the outcome in m_choice.
 * The second dialog loads its text from the rule and keeps the edited text in m_strText, without
 * writing it to the rule.
 */
#include "dialogs/rules/StateRuleDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "foundation/DataObject.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/Regle.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <vector>

namespace {

// These are loaded with AfxLoadString and the ones below with GetDLLText, so Refuse has to be told
// which kind of id it gets.
enum : UINT { kIdsRuleDescription = 1063, kIdsNoObject = 19512, kIdsNoStateType = 19513, kIdsNoState = 19514 };
// Texts of the base library.
enum : int {
    kDllStateExists = 12001,
    kDllEntityLabel = 12002,
    kDllRelationLabel = 12003,
    kDllTableLabel = 12004,
    kDllFreeObjectLabel = 12006,
};
// The limit applies to typing only: a longer text set by the program is still shown whole.
constexpr int kNameLength = 32;
constexpr int kDescriptionLength = 32000;

} // namespace

// The radio buttons are handled as one id range, so their ids must stay contiguous, with entities
// first and free objects last. CheckRadioButton relies on the same order.
BEGIN_MESSAGE_MAP(CDialogChoixEtat, CDialog)
    ON_LBN_SELCHANGE(IDC_OBJECTS, OnObjectSelected)
    ON_LBN_SELCHANGE(IDC_STATE_TYPES, OnStateTypeSelected)
    ON_LBN_SELCHANGE(IDC_STATES, OnStateSelected)
    ON_CONTROL_RANGE(BN_CLICKED, CDialogChoixEtat::IDC_ENTITIES, CDialogChoixEtat::IDC_FREE_OBJECTS, OnKind)
END_MESSAGE_MAP()

CDialogChoixEtat::CDialogChoixEtat(CMessageView* view, const Choice& choice, CWnd* parent)
    : CDialog(IDD, parent), m_choice(choice), m_pModel(view ? view->GetDocument() : nullptr), m_pView(view)
{
    // A result, not an input: it stays null unless OnOK finds an existing state that the caller
    // accepts.
    m_choice.found = nullptr;
}

CDialogChoixEtat::~CDialogChoixEtat() { DeleteCandidates(); }

// The list holds bare pointers and frees nothing itself. List box lines point at the same
// candidates, so they become invalid here and must be reset before a selection is read again.
void CDialogChoixEtat::DeleteCandidates()
{
    while (!m_candidates.IsEmpty())
        delete m_candidates.RemoveHead();
}

// Null when the control is missing or is not a list box, which callers test for.
CListBox* CDialogChoixEtat::List(UINT id) { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(static_cast<int>(id))); }

// Fills the lists for the caller's kind, then replays the caller's choice level by level as if the
// user had clicked it.
BOOL CDialogChoixEtat::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    UINT radio = IDC_ENTITIES;
    switch (m_choice.objectKind) {
    case kFreeObject: radio = IDC_FREE_OBJECTS; break;
    case kRelation: radio = IDC_RELATIONS; break;
    case kTable: radio = IDC_TABLES; break;
    default: break;
    }
    CheckRadioButton(IDC_ENTITIES, IDC_FREE_OBJECTS, static_cast<int>(radio));
    for (const UINT id : {IDC_OBJECT, IDC_STATE_TYPE, IDC_STATE})
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(id))))
            edit->LimitText(kNameLength);
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_DESCRIPTION)))
        edit->LimitText(kDescriptionLength);
    FillCandidates();
    // SetCurSel sends no selection notice, so the handler is called by hand. It fills the state
    // type list, which must happen before a state type can be selected, and likewise for the
    // states below.
    if (!m_choice.object.IsEmpty() && SelectText(IDC_OBJECTS, m_choice.object))
        OnObjectSelected();
    if (!m_choice.stateType.IsEmpty() && SelectText(IDC_STATE_TYPES, m_choice.stateType))
        OnStateTypeSelected();
    // The state handler is not needed: it would only write texts that are overwritten next.
    if (!m_choice.state.IsEmpty())
        SelectText(IDC_STATES, m_choice.state);
    // The caller's texts win over what the selections wrote.
    PushTexts();
    CheckDlgButton(IDC_SHOW_DESCRIPTION, m_choice.showDescription ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* edit = GetDlgItem(IDC_OBJECT))
        edit->SetFocus();
    // FALSE tells the framework that the focus has already been set and must not be moved to the
    // first control.
    return FALSE;
}

void CDialogChoixEtat::PushTexts()
{
    SetDlgItemText(IDC_OBJECT, m_choice.object);
    SetDlgItemText(IDC_STATE_TYPE, m_choice.stateType);
    SetDlgItemText(IDC_STATE, m_choice.state);
    SetDlgItemText(IDC_DESCRIPTION, m_choice.description);
}

// The search ignores case but wants the whole text. Without a match it returns -1, which SetCurSel
// takes as "clear the selection".
BOOL CDialogChoixEtat::SelectText(UINT listId, const CString& text)
{
    CListBox* list = List(listId);
    if (!list)
        return FALSE;
    const int line = list->FindStringExact(-1, text);
    list->SetCurSel(line);
    return line >= 0;
}

// A line carries the first candidate that had its text, so only the levels down to that list are
// meaningful. With Order/Status/Open and Order/Status/Closed, the single line "Order" carries the
// first one, whose state says nothing about the selection.
CItemChoixEtat* CDialogChoixEtat::SelectedCandidate(UINT listId)
{
    CListBox* list = List(listId);
    const int line = list ? list->GetCurSel() : -1;
    return line >= 0 ? static_cast<CItemChoixEtat*>(list->GetItemDataPtr(line)) : nullptr;
}

// Adds at the tail, which FillCandidates relies on to fetch the candidate just created.
void CDialogChoixEtat::AddCandidate(const CString& object, const CString& stateType, const CString& state,
                                    const CString& description)
{
    m_candidates.AddTail(new CItemChoixEtat(object, stateType, state, description));
}

// Rebuilds the candidates and the object list for the current kind. Free objects come only from
// the states already in the model; the other kinds also come from the objects of the open models.
void CDialogChoixEtat::FillCandidates()
{
    CWaitCursor wait;
    // Until the lists are reset just below, their lines still point at deleted candidates, so
    // nothing may read a selection in between.
    DeleteCandidates();
    for (const UINT id : {IDC_OBJECTS, IDC_STATE_TYPES, IDC_STATES})
        if (CListBox* list = List(id))
            list->ResetContent();
    for (const UINT id : {IDC_OBJECT, IDC_STATE_TYPE, IDC_STATE})
        SetDlgItemText(id, "");
    int label = kDllEntityLabel;
    switch (m_choice.objectKind) {
    case kFreeObject: label = kDllFreeObjectLabel; break;
    case kRelation: label = kDllRelationLabel; break;
    case kTable: label = kDllTableLabel; break;
    default: break;
    }
    SetDlgItemText(IDC_OBJECT_LABEL, GetDLLText(label));
    // Only a free object is typed; the others come from the list.
    if (CWnd* edit = GetDlgItem(IDC_OBJECT))
        edit->EnableWindow(m_choice.objectKind == kFreeObject);

    // The model's own states, each of the kind of its own object.
    std::vector<CItemChoixEtat*> existing;
    // These candidates are also remembered apart, so that they can be compared later with what the
    // objects define.
    if (m_pModel)
        for (CVRObject* object : m_pModel->GetObjects())
            if (auto* state = DYNAMIC_DOWNCAST(CEtatObject, object); state && state->GetObjectType() == m_choice.objectKind) {
                AddCandidate(state->GetObjectName(), state->GetStateTypeName(), state->GetStateName(),
                             state->GetDescription());
                existing.push_back(static_cast<CItemChoixEtat*>(m_candidates.GetTail()));
            }

    // A free object has no defining object to search for, so its candidates end with the states
    // above.
    if (m_choice.objectKind != kFreeObject) {
        std::vector<CMessageDoc*> models = CMessageDoc::GetOpenModels();
        // The dialog's own model is searched even if it is not among the open ones.
        if (m_pModel && std::find(models.begin(), models.end(), m_pModel) == models.end())
            models.insert(models.begin(), m_pModel);
        std::vector<CItemChoixEtat*> defined;
        for (CMessageDoc* model : models)
            for (CVRObject* object : model->GetObjects()) {
                auto* owner = DYNAMIC_DOWNCAST(CDataObject, object);
                // The kind is compared directly with the type code, so the values of the two must
                // stay equal.
                if (!owner || owner->GetTypeCode() != static_cast<WORD>(m_choice.objectKind))
                    continue;
                CObList& types = owner->GetStateTypes();
                // An object without state types still gets a candidate, with empty type and state,
                // so that it can be chosen in the first list. In the same way a type without
                // states gives (object, type, empty). The handlers skip the empty parts when they
                // fill the next lists.
                if (types.IsEmpty()) {
                    AddCandidate(owner->GetName(), CString(), CString(), CString());
                    defined.push_back(static_cast<CItemChoixEtat*>(m_candidates.GetTail()));
                }
                for (POSITION tpos = types.GetHeadPosition(); tpos;) {
                    const auto* type = static_cast<const CTypeEtat*>(types.GetNext(tpos));
                    if (type->GetStates().IsEmpty()) {
                        AddCandidate(owner->GetName(), type->GetName(), CString(), CString());
                        defined.push_back(static_cast<CItemChoixEtat*>(m_candidates.GetTail()));
                    }
                    for (POSITION spos = type->GetStates().GetHeadPosition(); spos;) {
                        const auto* state = static_cast<const CEtatItem*>(type->GetStates().GetNext(spos));
                        AddCandidate(owner->GetName(), type->GetName(), state->GetName(), state->GetDescription());
                        defined.push_back(static_cast<CItemChoixEtat*>(m_candidates.GetTail()));
                    }
                }
            }
        // A state of the model that an object defines is listed once, as the object's.
        for (CItemChoixEtat* state : existing) {
            // This comparison is case-sensitive, unlike the list searches, and leaves out the
            // description: when the two descriptions differ, the object's is kept.
            const BOOL duplicate = std::any_of(defined.begin(), defined.end(), [&](const CItemChoixEtat* d) {
                return d->m_strObject == state->m_strObject && d->m_strStateType == state->m_strStateType &&
                       d->m_strState == state->m_strState;
            });
            if (duplicate) {
                // The entry leaves the list before it is deleted, or DeleteCandidates would free
                // it a second time.
                m_candidates.RemoveAt(m_candidates.Find(state));
                delete state;
            }
        }
    }

    CListBox* objects = List(IDC_OBJECTS);
    if (!objects)
        return;
    for (POSITION pos = m_candidates.GetHeadPosition(); pos;) {
        auto* candidate = static_cast<CItemChoixEtat*>(m_candidates.GetNext(pos));
        // One line per object name, ignoring case. Names that differ only in case share a line,
        // which is why the handlers also compare without case.
        if (objects->FindStringExact(-1, candidate->m_strObject) >= 0)
            continue;
        // AddString returns the index where the line landed, which in a sorted list need not be
        // the last, and a negative value on failure.
        const int line = objects->AddString(candidate->m_strObject);
        if (line >= 0)
            objects->SetItemDataPtr(line, candidate);
    }
}

// Fills the state types of the chosen object from all candidates with its name, whichever model
// they came from. The states are emptied first, even without a selection, as they belong to the
// former type.
void CDialogChoixEtat::OnObjectSelected()
{
    CListBox* types = List(IDC_STATE_TYPES);
    if (CListBox* states = List(IDC_STATES))
        states->ResetContent();
    const CItemChoixEtat* chosen = SelectedCandidate(IDC_OBJECTS);
    if (!chosen || !types)
        return;
    SetDlgItemText(IDC_OBJECT, chosen->m_strObject);
    for (const UINT id : {IDC_STATE_TYPE, IDC_STATE, IDC_DESCRIPTION})
        SetDlgItemText(id, "");
    CWaitCursor wait;
    types->ResetContent();
    for (POSITION pos = m_candidates.GetHeadPosition(); pos;) {
        auto* candidate = static_cast<CItemChoixEtat*>(m_candidates.GetNext(pos));
        if (candidate->m_strStateType.IsEmpty() || CompareTextNoCase(candidate->m_strObject, chosen->m_strObject) != 0 ||
            types->FindStringExact(-1, candidate->m_strStateType) >= 0)
            continue;
        const int line = types->AddString(candidate->m_strStateType);
        if (line >= 0)
            types->SetItemDataPtr(line, candidate);
    }
    // A single state type leaves nothing to choose, so it is selected at once and its states are
    // listed, again by a direct call.
    if (types->GetCount() == 1) {
        types->SetCurSel(0);
        OnStateTypeSelected();
    }
}

// The object name is taken from the candidate behind the type line, so the selection in the object
// list is not consulted.
void CDialogChoixEtat::OnStateTypeSelected()
{
    const CItemChoixEtat* chosen = SelectedCandidate(IDC_STATE_TYPES);
    CListBox* states = List(IDC_STATES);
    if (!chosen || !states)
        return;
    SetDlgItemText(IDC_STATE_TYPE, chosen->m_strStateType);
    SetDlgItemText(IDC_STATE, "");
    SetDlgItemText(IDC_DESCRIPTION, "");
    states->ResetContent();
    for (POSITION pos = m_candidates.GetHeadPosition(); pos;) {
        auto* candidate = static_cast<CItemChoixEtat*>(m_candidates.GetNext(pos));
        // A state is listed when both object and type match; candidates without a state only
        // served the earlier lists.
        if (candidate->m_strState.IsEmpty() || CompareTextNoCase(candidate->m_strObject, chosen->m_strObject) != 0 ||
            CompareTextNoCase(candidate->m_strStateType, chosen->m_strStateType) != 0 ||
            states->FindStringExact(-1, candidate->m_strState) >= 0)
            continue;
        const int line = states->AddString(candidate->m_strState);
        if (line >= 0)
            states->SetItemDataPtr(line, candidate);
    }
}

// The description shown is that of the first candidate with this object, type and state, as later
// duplicates got no line.
void CDialogChoixEtat::OnStateSelected()
{
    if (const CItemChoixEtat* chosen = SelectedCandidate(IDC_STATES)) {
        SetDlgItemText(IDC_STATE, chosen->m_strState);
        SetDlgItemText(IDC_DESCRIPTION, chosen->m_strDescription);
    }
}

// Changing the kind empties the stored choice as well as the fields, so OnOK then compares with
// empty names and no longer with the caller's.
void CDialogChoixEtat::OnKind(UINT id)
{
    m_choice.object.Empty();
    m_choice.stateType.Empty();
    m_choice.state.Empty();
    m_choice.description.Empty();
    PushTexts();
    switch (id) {
    case IDC_RELATIONS: m_choice.objectKind = kRelation; break;
    case IDC_TABLES: m_choice.objectKind = kTable; break;
    case IDC_FREE_OBJECTS: m_choice.objectKind = kFreeObject; break;
    default: m_choice.objectKind = kEntity; break;
    }
    FillCandidates();
}

void CDialogChoixEtat::Refuse(UINT messageId, UINT focusId, BOOL dllText)
{
    AfxMessageBox(dllText ? GetDLLText(static_cast<int>(messageId)) : AfxLoadString(messageId),
                  MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(static_cast<int>(focusId)))
        edit->SetFocus();
}

// Closes with IDCANCEL when nothing changed and with IDOK for an accepted choice; a refusal shows
// a message and keeps the dialog open.
void CDialogChoixEtat::OnOK()
{
    // The former values are kept to detect a change and to put the names back when the new one is
    // refused.
    const CString object = m_choice.object, stateType = m_choice.stateType, state = m_choice.state;
    const CString description = m_choice.description;
    const int showDescription = m_choice.showDescription;
    m_choice.showDescription = IsDlgButtonChecked(IDC_SHOW_DESCRIPTION) == BST_CHECKED;
    m_choice.object = GetDlgItemText(IDC_OBJECT);
    m_choice.stateType = GetDlgItemText(IDC_STATE_TYPE);
    m_choice.state = GetDlgItemText(IDC_STATE);
    m_choice.description = GetDlgItemText(IDC_DESCRIPTION);

    const BOOL sameName = m_choice.object == object && m_choice.stateType == stateType && m_choice.state == state;
    if (sameName && m_choice.description == description && m_choice.showDescription == showDescription) {
        EndDialog(IDCANCEL);
        return;
    }
    // Only the description or its display changed. The name is not looked up, because an unchanged
    // name could be found as its own duplicate and be refused.
    if (sameName && !m_choice.object.IsEmpty() && !m_choice.stateType.IsEmpty() && !m_choice.state.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    if (m_choice.object.IsEmpty()) {
        Refuse(kIdsNoObject, IDC_OBJECT, FALSE);
        return;
    }
    if (m_choice.stateType.IsEmpty()) {
        Refuse(kIdsNoStateType, IDC_STATE_TYPE, FALSE);
        return;
    }
    if (m_choice.state.IsEmpty()) {
        Refuse(kIdsNoState, IDC_STATE, FALSE);
        return;
    }
    // States are looked up by their three parts joined with dots, for example "Order.Status.Open".
    const CString name = m_choice.object + "." + m_choice.stateType + "." + m_choice.state;
    m_choice.found = m_pModel ? DYNAMIC_DOWNCAST(CEtatObject, m_pModel->FindObject(CEtatObject::kTypeCode, name)) : nullptr;
    if (m_choice.found) {
        // The existing state is handed back through found, for callers that accept one.
        if (m_choice.allowExisting) {
            EndDialog(IDOK);
            return;
        }
        // Found is cleared and the former names return to both m_choice and the fields, so the
        // next attempt is again compared with them.
        m_choice.found = nullptr;
        m_choice.object = object;
        m_choice.stateType = stateType;
        m_choice.state = state;
        SetDlgItemText(IDC_OBJECT, object);
        SetDlgItemText(IDC_STATE_TYPE, stateType);
        SetDlgItemText(IDC_STATE, state);
        Refuse(kDllStateExists, IDC_OBJECT, TRUE);
        return;
    }
    // Reached only when no existing state was found; the two other IDOK exits leave showType as it
    // came in.
    CString statesOf;
    statesOf.Format(static_cast<LPCTSTR>(GetDLLText(kDllStatesOf)), static_cast<LPCTSTR>(m_choice.object));
    // The figure leaves out the state type line when it only repeats the default one.
    m_choice.showType = m_choice.stateType != statesOf;
    EndDialog(IDOK);
}

// --- Rule description --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDescriptionRegle, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, CDialogDescriptionRegle::IDC_CONCEPTUAL, CDialogDescriptionRegle::IDC_LOGICAL,
                     OnDescription)
END_MESSAGE_MAP()

CDialogDescriptionRegle::CDialogDescriptionRegle(CRegle* rule, CWnd* parent) : CDialog(IDD, parent), m_pRule(rule)
{
    // A null rule is accepted: the dialog then opens on the logical description with an empty
    // text.
    const CMessageDoc* model = rule ? rule->GetDocument() : nullptr;
    m_nDescription = model && model->GetModelKind() == CMessageDoc::kConceptual ? IDC_CONCEPTUAL : IDC_LOGICAL;
    m_strText = StoredText(m_nDescription);
}

// Uses no control, so the constructor can call it before the window exists.
CString CDialogDescriptionRegle::StoredText(UINT description) const
{
    CString text;
    if (m_pRule) {
        // As stored: the object references stay unexpanded.
        if (description == IDC_CONCEPTUAL)
            m_pRule->GetConceptualText(text, FALSE, nullptr);
        else
            m_pRule->GetLogicalText(text, FALSE, nullptr);
    }
    return text;
}

BOOL CDialogDescriptionRegle::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(IDC_TEXT, m_strText);
    CString title;
    // The temporary strings live until the end of the statement, so the pointers passed to Format
    // stay valid during the call.
    title.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsRuleDescription)),
                 static_cast<LPCTSTR>(m_pRule ? m_pRule->GetName() : CString()));
    SetWindowText(title);
    CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, static_cast<int>(m_nDescription));
    return TRUE;
}

// Replaces m_strText with the stored text, so anything typed and not yet read back is dropped.
// Without a window only the members change, and OnInitDialog shows them later.
void CDialogDescriptionRegle::ShowDescription(UINT description)
{
    m_nDescription = description;
    m_strText = StoredText(description);
    if (GetSafeHwnd()) {
        SetDlgItemText(IDC_TEXT, m_strText);
        CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, static_cast<int>(description));
    }
}

void CDialogDescriptionRegle::OnDescription(UINT id)
{
    // A click on the button already set is ignored, as reloading would discard what was typed.
    if (id != m_nDescription)
        ShowDescription(id);
}

void CDialogDescriptionRegle::OnOK()
{
    // Read while the edit control still exists. The text belongs to the description named by
    // m_nDescription, which may differ from the one the dialog opened on.
    m_strText = GetDlgItemText(IDC_TEXT);
    CDialog::OnOK();
}

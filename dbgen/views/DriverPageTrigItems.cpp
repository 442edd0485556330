/*
 * Edits the trigger items of the sheet's current driver, one kind at a time, through a buffer kept
 * apart from the items. Selecting a single line copies that item into the buffer, the controls'
 * notifications update the buffer and set m_bPending, and Create or Modify writes it back to the
 * driver. Each path that would overwrite unfinished edits by changing the kind, the selection or
 * closing the sheet first goes through ConfirmDropPending. List box lines hold pointers to the
 * driver's own items, so the screen and the driver's list must be changed together.
 */
#include "controls/general/VRBitmapButton.h"
#include "controls/relational/CodeItemListBox.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "dbgen/views/DriverPagesSections.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/DriverSGBD.h"
#include "editor/text/DialogInsertionVariable.h"
#include "foundation/CodeItem.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/StringIds.h"

#include <utility>
#include <vector>

namespace {

using P = COngletDriverTrigItems;

// The section controls are on the template but this page edits no section.
constexpr UINT kSectionControls[] = {P::IDC_SECTIONS_LABEL, P::IDC_SECTIONS, P::IDC_SECTION_TEXT_LABEL,
    P::IDC_SECTION_TEXT, P::IDC_ZOOM, P::IDC_INSERT_VARIABLE, P::IDC_SECTIONS_GROUP};
// The buffer's fields with the two buttons that edit the description.
constexpr UINT kBufferControls[] = {P::IDC_NAME, P::IDC_LABEL, P::IDC_SCOPE, P::IDC_CONDITION, P::IDC_DESCRIPTION,
    P::IDC_ZOOM_CODE, P::IDC_VARIABLES};
constexpr UINT kSelectionButtons[] = {P::IDC_DELETE, P::IDC_UP, P::IDC_DOWN};

// A scope is both the value stored in an item and, less one, the offset of its text from
// kIdsFirstItemScope.
constexpr WORD kScopes[] = {1, 2, 3};

// The conditions offered by trigger kind, in their order on screen.
std::vector<WORD> ConditionsOf(int kind)
{
    // The numbers are the stored values, not positions: for kind 0 the fourth entry is 8. Each
    // list starts with 0, so the default condition set by ClearBuffer can be selected whatever the
    // kind.
    switch (kind) {
    case 0:
        return {0, 10, 11, 8, 9};
    case 1:
        return {0, 1, 2, 6, 7, 12, 9};
    default:
        return {0, 3, 4, 5};
    }
}

CComboBox* Combo(CWnd* page, UINT id) { return DYNAMIC_DOWNCAST(CComboBox, page->GetDlgItem(static_cast<int>(id))); }

// The entry whose item data is `value`, none when no entry has it.
void SelectValue(CComboBox* combo, WORD value)
{
    if (!combo)
        return;
    // Stays -1 when no entry matches, and SetCurSel(-1) then leaves the box without a selection.
    // Condition 3 under kind 0 would show as blank, for example.
    int found = -1;
    for (int i = 0; i < combo->GetCount() && found < 0; ++i)
        if (combo->GetItemData(i) == value)
            found = i;
    combo->SetCurSel(found);
}

// Line numbers come out in ascending order, which OnDelete relies on when it walks them backwards.
// The test for more than 0 also leaves out the negative error value of GetSel.
std::vector<int> SelectedLines(const CListBox& box)
{
    std::vector<int> lines;
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetSel(i) > 0)
            lines.push_back(i);
    return lines;
}

// The list box keeps the pointer given to AddString or InsertString as the line's data instead of
// a text, so it can be cast back here. The line must exist.
CCodeItem* ItemAt(const CListBox& box, int line) { return reinterpret_cast<CCodeItem*>(box.GetItemData(line)); }

} // namespace

BEGIN_MESSAGE_MAP(COngletDriverTrigItems, COngletDriverSGBD)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_INSERTION, OnInsertion)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_MODIFICATION, OnModification)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_DELETION, OnDeletion)
    ON_LBN_SELCHANGE(COngletDriverTrigItems::IDC_ITEMS, OnSelchangeItems)
    ON_EN_UPDATE(COngletDriverTrigItems::IDC_NAME, OnChangeName)
    ON_EN_UPDATE(COngletDriverTrigItems::IDC_LABEL, OnChangeLabel)
    ON_EN_UPDATE(COngletDriverTrigItems::IDC_DESCRIPTION, OnChangeDescription)
    ON_CBN_SELCHANGE(COngletDriverTrigItems::IDC_SCOPE, OnSelchangeScope)
    ON_CBN_SELCHANGE(COngletDriverTrigItems::IDC_CONDITION, OnSelchangeCondition)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_CREATE, OnCreate)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_MODIFY, OnModify)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_UP, OnUp)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_DOWN, OnDown)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_ZOOM_CODE, OnZoomCode)
    ON_BN_CLICKED(COngletDriverTrigItems::IDC_VARIABLES, OnVariables)
END_MESSAGE_MAP()

COngletDriverTrigItems::COngletDriverTrigItems()
    : COngletDriverSGBD(IDD), m_pItems(std::make_unique<CListBoxCodeItems>()),
      m_pUp(std::make_unique<CVRBitmapButton>()), m_pDown(std::make_unique<CVRBitmapButton>())
{
    m_pUp->LoadBitmapsOrThrow("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS");
    m_pDown->LoadBitmapsOrThrow("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS");
}

// Defaulted here because unique_ptr needs the complete types of the list box and the buttons to
// destroy them.
COngletDriverTrigItems::~COngletDriverTrigItems() = default;

const CObList* COngletDriverTrigItems::SectionListOf(CDriverSGBD* driver) const
{
    (void)driver;
    // Null whatever the driver, so the shared section code gets no list from this page.
    return nullptr;
}

BOOL COngletDriverTrigItems::OnInitDialog()
{
    COngletDriverSGBD::OnInitDialog();
    // Recorded now so that the first OnSetActive sees no change of driver and does not repeat the
    // filling done below.
    m_pLastDriver = GetCurrentDriver();
    for (UINT id : kSectionControls)
        if (CWnd* control = GetDlgItem(static_cast<int>(id))) {
            control->ShowWindow(SW_HIDE);
            // Hiding is not enough: a hidden control that is still enabled can be reached by its
            // mnemonic key.
            control->EnableWindow(FALSE);
        }
    // The list box and the two buttons must be attached to their windows before anything below
    // fills, sizes or queries them.
    m_pItems->SubclassDlgItem(IDC_ITEMS, this);
    m_pDown->SubclassDlgItem(IDC_DOWN, this);
    m_pDown->SizeToContent();
    m_pUp->SubclassDlgItem(IDC_UP, this);
    m_pUp->SizeToContent();
    // The limits stop typing and pasting by the user. They do not shorten text that the program
    // puts into the control, so a longer name already in an item is still shown whole.
    for (const auto& [id, limit] : {std::pair{IDC_NAME, 32}, {IDC_LABEL, 100}, {IDC_DESCRIPTION, 32000}})
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(static_cast<int>(id))))
            edit->LimitText(limit);
    CheckKindButton();
    FillItems();
    if (CComboBox* scopes = Combo(this, IDC_SCOPE))
        for (WORD scope : kScopes) {
            // Scope 1 takes the first string and scope 3 the one two further on. The value goes
            // into the item data at the index AddString returns, so later reads do not depend on
            // the entry's position.
            const int entry = scopes->AddString(AfxLoadString(kIdsFirstItemScope + scope - 1));
            scopes->SetItemData(entry, scope);
        }
    // Both combo boxes must be filled before ShowBuffer, which selects their entries by item data.
    FillConditions();
    ShowBuffer();
    UpdateButtons();
    return TRUE;
}

BOOL COngletDriverTrigItems::OnSetActive()
{
    CDriverSGBD* driver = GetCurrentDriver();
    // Coming back to the page with the same driver keeps the buffer and its unfinished edit. With
    // another one, m_pEditedItem would point to an item that is not in the list shown, so it is
    // dropped along with the pending flag.
    if (driver != m_pLastDriver) {
        // Another driver: its items, and a buffer that belongs to none of them.
        FillItems();
        m_strName.Empty();
        m_strLabel.Empty();
        m_strDescription.Empty();
        m_bPending = FALSE;
        m_pEditedItem = nullptr;
        m_pItems->SetSel(-1, FALSE);
        ShowBuffer();
        UpdateButtons();
        m_pLastDriver = driver;
    }
    const BOOL active = COngletDriverSGBD::OnSetActive();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
    return active;
}

void COngletDriverTrigItems::EnableControls()
{
    // The base class sets the state of the section controls, so they have to be disabled after
    // this call, not before.
    COngletDriverSGBD::EnableControls();
    for (UINT id : kSectionControls)
        EnableItem(id, FALSE);
    // Looking at the items of each kind needs a driver only.
    const BOOL driver = GetCurrentDriver() != nullptr;
    for (UINT id : {IDC_INSERTION, IDC_MODIFICATION, IDC_DELETION, IDC_ITEMS})
        EnableItem(id, driver);
    UpdateButtons();
}

void COngletDriverTrigItems::UpdateButtons()
{
    // What is enabled follows the number of selected lines. None: Create and the fields. One:
    // Modify, Delete, Up, Down and the fields. Three: just Delete, Up and Down, as the buffer can
    // stand for one item at most.
    const BOOL editable = CanEdit();
    // Counts as no selection while the list box has no window, because EnableControls can lead
    // here before OnInitDialog has attached it.
    const int selected = m_pItems && m_pItems->GetSafeHwnd() ? m_pItems->GetSelCount() : 0;
    EnableItem(IDC_CREATE, editable && selected == 0);
    EnableItem(IDC_MODIFY, editable && selected == 1);
    for (UINT id : kSelectionButtons)
        EnableItem(id, editable && selected >= 1);
    for (UINT id : kBufferControls)
        EnableItem(id, editable && selected <= 1);
}

void COngletDriverTrigItems::CheckKindButton()
{
    // Relies on the three radio buttons having consecutive ids in the order of the kinds: kind 2
    // gives IDC_INSERTION + 2, which must be IDC_DELETION.
    CheckRadioButton(IDC_INSERTION, IDC_DELETION, static_cast<int>(IDC_INSERTION) + m_nKind);
}

void COngletDriverTrigItems::FillItems()
{
    // Emptied before the driver is looked up, so that without a driver the list is left blank
    // instead of showing earlier items.
    m_pItems->ResetContent();
    CDriverSGBD* driver = GetCurrentDriver();
    if (!driver)
        return;
    const CObList& items = driver->GetCodeItemList(m_nKind);
    for (POSITION pos = items.GetHeadPosition(); pos;)
        m_pItems->AddString(reinterpret_cast<LPCTSTR>(items.GetNext(pos)));
}

void COngletDriverTrigItems::FillConditions()
{
    CComboBox* conditions = Combo(this, IDC_CONDITION);
    if (!conditions)
        return;
    // The entries depend on m_nKind, so this must run again after each change of kind, and before
    // ShowBuffer selects a condition.
    conditions->ResetContent();
    for (WORD condition : ConditionsOf(m_nKind)) {
        const int entry = conditions->AddString(AfxLoadString(kIdsFirstItemCondition + condition));
        conditions->SetItemData(entry, condition);
    }
}

void COngletDriverTrigItems::ShowBuffer()
{
    // Setting an edit's text sends its update notification at once, and the flag makes the change
    // handlers ignore it. The former value is restored rather than FALSE, so that a call made
    // inside a wider refresh does not end that refresh early.
    const BOOL refreshing = m_bRefreshing;
    m_bRefreshing = TRUE;
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    SetDlgItemText(IDC_DESCRIPTION, m_strDescription);
    SelectValue(Combo(this, IDC_SCOPE), m_wScope);
    SelectValue(Combo(this, IDC_CONDITION), m_wCondition);
    m_bRefreshing = refreshing;
}

void COngletDriverTrigItems::ClearBuffer()
{
    m_strName.Empty();
    m_strLabel.Empty();
    m_strDescription.Empty();
    // Scope 1 and condition 0 are the starting values of a new item; both exist in the combo boxes
    // for every kind.
    m_wScope = 1;
    m_wCondition = 0;
    m_bPending = FALSE;
    m_pEditedItem = nullptr;
    // Line -1 stands for all the lines of a multiple-selection list box.
    m_pItems->SetSel(-1, FALSE);
    ShowBuffer();
    UpdateButtons();
}

BOOL COngletDriverTrigItems::ConfirmDropPending()
{
    // Asks only when something is pending, and TRUE means the caller may go on. The flag is not
    // reset here: each caller does that once it really drops the edits.
    return !m_bPending || AfxMessageBox(AfxLoadString(kIdpChangesLost), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void COngletDriverTrigItems::ReselectEditedItem()
{
    // Undoes a selection the user has already changed on screen, without touching the buffer. When
    // the buffer holds a new item, m_pEditedItem is null, the loop does not run and no line stays
    // selected.
    m_pItems->SetSel(-1, FALSE);
    for (int line = 0; m_pEditedItem && line < m_pItems->GetCount(); ++line)
        if (ItemAt(*m_pItems, line) == m_pEditedItem)
            m_pItems->SetSel(line, TRUE);
    UpdateButtons();
}

BOOL COngletDriverTrigItems::CanCloseSheet()
{
    if (ConfirmDropPending()) {
        // The user has agreed to lose the edits, so a later call must not ask about them again if
        // the sheet stays open.
        m_bPending = FALSE;
        return TRUE;
    }
    // On refusal the edited item is selected again and this page is brought to the front, so the
    // user sees what is still unsaved.
    ReselectEditedItem();
    if (GetSheet())
        GetSheet()->SetActivePage(this);
    return FALSE;
}

// --- The kind and the selection -------------------------------------------------------------------

void COngletDriverTrigItems::OnInsertion() { OnKind(0); }
void COngletDriverTrigItems::OnModification() { OnKind(1); }
void COngletDriverTrigItems::OnDeletion() { OnKind(2); }

void COngletDriverTrigItems::OnKind(int kind)
{
    // Clicking the button that is already checked must not clear the buffer.
    if (kind == m_nKind)
        return;
    if (!ConfirmDropPending()) {
        // The clicked radio button is already checked when the notification arrives, so the mark
        // has to be moved back to the kind still in force.
        CheckKindButton();
        return;
    }
    // Set first, because the calls below read it. ClearBuffer comes last so that it selects in the
    // new list of conditions and forgets an item of the former kind.
    m_nKind = kind;
    CheckKindButton();
    FillItems();
    FillConditions();
    ClearBuffer();
}

void COngletDriverTrigItems::OnSelchangeItems()
{
    // The list box has already changed its selection at this point, so a refusal has to restore
    // it.
    if (!ConfirmDropPending()) {
        ReselectEditedItem();
        return;
    }
    m_strName.Empty();
    m_strLabel.Empty();
    m_strDescription.Empty();
    m_wScope = 1;
    m_wCondition = 0;
    m_pEditedItem = nullptr;
    const std::vector<int> lines = SelectedLines(*m_pItems);
    // With no line or several lines selected, the buffer keeps the defaults set above and no item
    // is being edited. With one, the item's values are copied, and the item itself stays unchanged
    // until OnModify.
    if (lines.size() == 1) {
        m_pEditedItem = ItemAt(*m_pItems, lines.front());
        m_strName = m_pEditedItem->GetName();
        m_strLabel = m_pEditedItem->GetLabel();
        m_strDescription = m_pEditedItem->GetCode();
        m_wScope = m_pEditedItem->GetScope();
        m_wCondition = m_pEditedItem->GetCondition();
    }
    m_bPending = FALSE;
    ShowBuffer();
    UpdateButtons();
}

// --- The buffer -----------------------------------------------------------------------------------

namespace {

// A buffer field takes the control's value; answers whether it changed.
template <typename T> BOOL Take(T& field, const T& value)
{
    // Compares with the buffer, not with the edited item. Typing a letter and deleting it again is
    // two changes, so the edit still counts as pending.
    if (field == value)
        return FALSE;
    field = value;
    return TRUE;
}

} // namespace

void COngletDriverTrigItems::OnChangeName()
{
    if (!m_bRefreshing && Take(m_strName, GetDlgItemText(IDC_NAME)))
        m_bPending = TRUE;
}

void COngletDriverTrigItems::OnChangeLabel()
{
    if (!m_bRefreshing && Take(m_strLabel, GetDlgItemText(IDC_LABEL)))
        m_bPending = TRUE;
}

void COngletDriverTrigItems::OnChangeDescription()
{
    if (!m_bRefreshing && Take(m_strDescription, GetDlgItemText(IDC_DESCRIPTION)))
        m_bPending = TRUE;
}

void COngletDriverTrigItems::OnSelchangeScope()
{
    CComboBox* scopes = Combo(this, IDC_SCOPE);
    // The selection is tested first because without one there is no entry whose data could be
    // read.
    if (!m_bRefreshing && scopes && scopes->GetCurSel() >= 0 &&
        Take(m_wScope, static_cast<WORD>(scopes->GetItemData(scopes->GetCurSel()))))
        m_bPending = TRUE;
}

void COngletDriverTrigItems::OnSelchangeCondition()
{
    CComboBox* conditions = Combo(this, IDC_CONDITION);
    if (!m_bRefreshing && conditions && conditions->GetCurSel() >= 0 &&
        Take(m_wCondition, static_cast<WORD>(conditions->GetItemData(conditions->GetCurSel()))))
        m_bPending = TRUE;
}

BOOL COngletDriverTrigItems::CheckName(const CCodeItem* self)
{
    // `self` is the item being modified, or null for a new one. Finding `self` under the name is
    // no clash, so an item can be saved with its name unchanged. Callers must have checked CanEdit
    // first, as the current driver is used without a test.
    UINT message = 0;
    if (m_strName.IsEmpty())
        message = kIdpItemNameMandatory;
    else if (const CCodeItem* other = GetCurrentDriver()->FindCodeItem(m_strName); other && other != self)
        message = kIdpItemNameExists;
    if (message == 0)
        return TRUE;
    AfxMessageBox(AfxLoadString(message), MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
    return FALSE;
}

// --- Creating, changing, deleting and moving items ------------------------------------------------

void COngletDriverTrigItems::OnCreate()
{
    if (!CanEdit() || !CheckName(nullptr))
        return;
    auto* item = new CCodeItem;
    item->SetName(m_strName);
    item->SetLabel(m_strLabel);
    item->SetCode(m_strDescription);
    item->SetScope(m_wScope);
    item->SetCondition(m_wCondition);
    // From here the driver's list holds the item; OnDelete is where this page takes it out and
    // frees it.
    GetCurrentDriver()->GetCodeItemList(m_nKind).AddTail(item);
    SetModified();
    // Added at the end on both sides, without refilling the list box.
    m_pItems->AddString(reinterpret_cast<LPCTSTR>(item));
    ClearBuffer();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
}

void COngletDriverTrigItems::OnModify()
{
    // The order of the tests matters: CheckName needs a current driver and shows a message, so it
    // comes last.
    if (!CanEdit() || !m_pEditedItem || !CheckName(m_pEditedItem))
        return;
    m_pEditedItem->SetName(m_strName);
    m_pEditedItem->SetLabel(m_strLabel);
    m_pEditedItem->SetCode(m_strDescription);
    m_pEditedItem->SetScope(m_wScope);
    m_pEditedItem->SetCondition(m_wCondition);
    SetModified();
    ClearBuffer();
    // The lines hold pointers, not texts, so a repaint is enough to show the new values.
    m_pItems->Invalidate();
}

void COngletDriverTrigItems::OnDelete()
{
    const std::vector<int> lines = SelectedLines(*m_pItems);
    if (!CanEdit() || lines.empty())
        return;
    if (AfxMessageBox(AfxLoadString(kIdpDeleteItems), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // From the last line up, so that the lines still to go keep their places.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        CCodeItem* item = ItemAt(*m_pItems, *line);
        // The line goes first, then the driver's entry, and the object is freed last, so neither
        // list is left with a pointer to a deleted item.
        m_pItems->DeleteString(static_cast<UINT>(*line));
        GetCurrentDriver()->RemoveCodeItem(item);
        delete item;
    }
    SetModified();
    // Also resets m_pEditedItem, which may point to an item just deleted.
    ClearBuffer();
}

void COngletDriverTrigItems::OnUp()
{
    if (!CanEdit())
        return;
    BOOL moved = FALSE;
    // Walks down, moving each selected line that has an unselected one above it. With B and C
    // selected in A B C D, B passes A, then C finds A above it and passes it too, giving B C A D.
    // A selected block already at the top stays where it is.
    for (int line = 1; line < m_pItems->GetCount(); ++line) {
        if (m_pItems->GetSel(line) <= 0 || m_pItems->GetSel(line - 1) > 0)
            continue;
        CCodeItem* item = ItemAt(*m_pItems, line);
        // The driver's list is moved first, and the screen follows only if that succeeded, so both
        // keep the same order.
        if (!GetCurrentDriver()->MoveCodeItemUp(m_nKind, item))
            continue;
        m_pItems->DeleteString(static_cast<UINT>(line));
        m_pItems->InsertString(line - 1, reinterpret_cast<LPCTSTR>(item));
        // The inserted line is a new one and starts unselected. Selecting it keeps the block
        // together and lets the user press the button again.
        m_pItems->SetSel(line - 1, TRUE);
        moved = TRUE;
    }
    if (moved)
        SetModified();
    UpdateButtons();
}

void COngletDriverTrigItems::OnDown()
{
    if (!CanEdit())
        return;
    BOOL moved = FALSE;
    // Walks up, the mirror of OnUp: with B and C selected in A B C D, C passes D, then B passes D,
    // giving A D B C. Walking down instead would meet a moved line again and carry it further.
    // With fewer than two lines the loop does not run.
    for (int line = m_pItems->GetCount() - 2; line >= 0; --line) {
        if (m_pItems->GetSel(line) <= 0 || m_pItems->GetSel(line + 1) > 0)
            continue;
        CCodeItem* item = ItemAt(*m_pItems, line);
        if (!GetCurrentDriver()->MoveCodeItemDown(m_nKind, item))
            continue;
        m_pItems->DeleteString(static_cast<UINT>(line));
        m_pItems->InsertString(line + 1, reinterpret_cast<LPCTSTR>(item));
        m_pItems->SetSel(line + 1, TRUE);
        moved = TRUE;
    }
    if (moved)
        SetModified();
    UpdateButtons();
}

// --- The description ------------------------------------------------------------------------------

void COngletDriverTrigItems::OnZoomCode()
{
    if (!CanEdit())
        return;
    try {
        CDialogAnnotation dialog(this);
        dialog.SetText(m_strDescription);
        dialog.SetTitle(AfxLoadString(kIdsCodeItemEntryTitle) + m_strName);
        dialog.EnableVariables(TRUE);
        dialog.SetVariableCategory(GetLastVariableCategory());
        if (dialog.DoModal() != IDOK)
            return;
        SetLastVariableCategory(dialog.GetVariableCategory());
        CString text;
        dialog.GetText(text);
        // OK without a change must not make the buffer pending.
        if (text == m_strDescription)
            return;
        m_strDescription = text;
        // Set by hand, since ShowBuffer silences the edit's change handler. The item itself
        // changes at OnModify or OnCreate only.
        m_bPending = TRUE;
        ShowBuffer();
    } catch (const CResourceException&) {
        // Without its pictures the dialog is not shown: the description stays.
    }
}

void COngletDriverTrigItems::OnVariables()
{
    auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_DESCRIPTION));
    if (!CanEdit() || !edit)
        return;
    CDialogInsertionVariable dialog(GetVariables(), this);
    dialog.m_wCategory = GetLastVariableCategory();
    if (dialog.DoModal() == IDOK) {
        // The edit's change notification takes the text into the buffer.
        edit->ReplaceSel(dialog.m_strResult);
        // If the notification has already updated the buffer, Take finds no difference and this
        // call has no effect.
        OnChangeDescription();
        SetLastVariableCategory(dialog.m_wCategory);
    }
    GotoDlgCtrl(edit);
}

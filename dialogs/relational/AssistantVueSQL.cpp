/*
 * Runs the dialog that edits an SQL view's table instances, joins, result columns and selection
 * conditions. CAssistantVueSQL takes its data and editing operations from CSqlViewDraft and shows
 * them in a tree of instances with their entries and in three lists whose rows are record
 * pointers. A typical handler reads the selected records, asks the user, calls the draft, then
 * refills or repaints the lists. The hooks keep the tree in step with the instances. OnInitDialog
 * attaches the controls before it calls Load and RefillLists, and OnOK calls Apply before the
 * dialog closes.
 */
#include "dialogs/general/SmallEntryDialogs.h"
#include "dialogs/relational/AssistantVueSQL.h"
#include "dialogs/relational/IndexDialogs.h"

#include "diagram/viewers/TableFigure.h"

#include "controls/general/CheckTreeListBox.h"
#include "diagram/Figure.h"
#include "dialogs/relational/SqlViewWizardDialogs.h"
#include "document/ModelAccess.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

namespace {

// String resources for the captions of the two top-level tree nodes.
constexpr UINT kTableGroup = kIdsTable;
constexpr UINT kViewGroup = kIdsSqlView;
// Tree levels: the two groups, the instances, their column entries.
constexpr int kInstanceLevel = 2;
// The level also tells what a node's data pointer is: CSqlTable at level 2, CSqlAttribut at level
// 3. The casts in the handlers rely on this.
constexpr int kEntryLevel = 3;

// Controls that ShowPage shows for page 0 and hides otherwise. A control belonging to one page has
// to be listed here or in kSelectionPage, or it stays visible on both.
const UINT kResultPage[] = {CAssistantVueSQL::IDC_RESULTS,        CAssistantVueSQL::IDC_ADD_COLUMN,
                            CAssistantVueSQL::IDC_REMOVE_COLUMNS, CAssistantVueSQL::IDC_EDIT_COLUMN,
                            CAssistantVueSQL::IDC_COLUMN_UP,      CAssistantVueSQL::IDC_COLUMN_DOWN,
                            CAssistantVueSQL::IDC_DISPLAY_LABEL,  CAssistantVueSQL::IDC_DISPLAY};
const UINT kSelectionPage[] = {CAssistantVueSQL::IDC_SELECTIONS,       CAssistantVueSQL::IDC_ADD_SELECTION,
                               CAssistantVueSQL::IDC_REMOVE_SELECTIONS, CAssistantVueSQL::IDC_EDIT_SELECTION,
                               CAssistantVueSQL::IDC_SELECTION_UP,      CAssistantVueSQL::IDC_SELECTION_DOWN,
                               CAssistantVueSQL::IDC_AND,               CAssistantVueSQL::IDC_OR,
                               CAssistantVueSQL::IDC_OPEN,              CAssistantVueSQL::IDC_CLOSE};

// Bitmap resource names for one picture button, in the argument order of LoadBitmaps.
struct PictureNames {
    UINT id;
    LPCTSTR normal, pressed, focused, disabled;
};
const PictureNames kPictures[] = {
    {CAssistantVueSQL::IDC_ADD_TABLES, "PLUSU", "PLUSD", "PLUSU", "PLUSG"},
    {CAssistantVueSQL::IDC_ADD_JOIN, "PLUSU", "PLUSD", "PLUSU", "PLUSG"},
    {CAssistantVueSQL::IDC_ADD_COLUMN, "PLUSU", "PLUSD", "PLUSU", "PLUSG"},
    {CAssistantVueSQL::IDC_ADD_SELECTION, "PLUSU", "PLUSD", "PLUSU", "PLUSG"},
    {CAssistantVueSQL::IDC_REMOVE_TABLES, "MOINSU", "MOINSD", "MOINSU", "MOINSG"},
    {CAssistantVueSQL::IDC_REMOVE_JOINS, "MOINSU", "MOINSD", "MOINSU", "MOINSG"},
    {CAssistantVueSQL::IDC_REMOVE_COLUMNS, "MOINSU", "MOINSD", "MOINSU", "MOINSG"},
    {CAssistantVueSQL::IDC_REMOVE_SELECTIONS, "MOINSU", "MOINSD", "MOINSU", "MOINSG"},
    {CAssistantVueSQL::IDC_JOIN_UP, "UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS"},
    {CAssistantVueSQL::IDC_COLUMN_UP, "UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS"},
    {CAssistantVueSQL::IDC_SELECTION_UP, "UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS"},
    {CAssistantVueSQL::IDC_JOIN_DOWN, "DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS"},
    {CAssistantVueSQL::IDC_COLUMN_DOWN, "DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS"},
    {CAssistantVueSQL::IDC_SELECTION_DOWN, "DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS"},
    {CAssistantVueSQL::IDC_ADD_ENTRIES, "ADDDWU", "ADDDWD", "ADDDWU", "ADDDWDIS"},
};

} // namespace

// The tree and the three lists share one selection handler, since any change of selection can
// alter which buttons apply. A double click in the tree or the result list runs the same handler
// as the matching button, so those handlers check the selection themselves.
BEGIN_MESSAGE_MAP(CAssistantVueSQL, CDialog)
    ON_BN_CLICKED(IDC_ADD_TABLES, OnAddTables)
    ON_BN_CLICKED(IDC_REMOVE_TABLES, OnRemoveTables)
    ON_BN_CLICKED(IDC_ALIAS, OnAlias)
    ON_BN_CLICKED(IDC_ADD_JOIN, OnAddJoin)
    ON_BN_CLICKED(IDC_REMOVE_JOINS, OnRemoveJoins)
    ON_BN_CLICKED(IDC_EDIT_JOIN, OnEditJoin)
    ON_BN_CLICKED(IDC_JOIN_UP, OnJoinUp)
    ON_BN_CLICKED(IDC_JOIN_DOWN, OnJoinDown)
    ON_LBN_SELCHANGE(IDC_TREE, OnSelectionChange)
    ON_LBN_SELCHANGE(IDC_JOINS, OnSelectionChange)
    ON_LBN_SELCHANGE(IDC_RESULTS, OnSelectionChange)
    ON_LBN_SELCHANGE(IDC_SELECTIONS, OnSelectionChange)
    ON_LBN_DBLCLK(IDC_TREE, OnAddEntries)
    ON_BN_CLICKED(IDC_ADD_ENTRIES, OnAddEntries)
    ON_LBN_DBLCLK(IDC_RESULTS, OnEditColumn)
    ON_BN_CLICKED(IDC_EDIT_COLUMN, OnEditColumn)
    ON_BN_CLICKED(IDC_ADD_COLUMN, OnAddColumn)
    ON_BN_CLICKED(IDC_REMOVE_COLUMNS, OnRemoveColumns)
    ON_BN_CLICKED(IDC_COLUMN_UP, OnColumnUp)
    ON_BN_CLICKED(IDC_COLUMN_DOWN, OnColumnDown)
    ON_BN_CLICKED(IDC_PREVIEW, GetPreviewSql)
    ON_BN_CLICKED(IDC_PAGE_RESULTS, OnPageResults)
    ON_BN_CLICKED(IDC_PAGE_SELECTIONS, OnPageSelections)
    ON_BN_CLICKED(IDC_ADD_SELECTION, OnAddSelection)
    ON_BN_CLICKED(IDC_REMOVE_SELECTIONS, OnRemoveSelections)
    ON_BN_CLICKED(IDC_EDIT_SELECTION, OnEditSelection)
    ON_BN_CLICKED(IDC_SELECTION_UP, OnSelectionUp)
    ON_BN_CLICKED(IDC_SELECTION_DOWN, OnSelectionDown)
    ON_BN_CLICKED(IDC_AND, OnAnd)
    ON_BN_CLICKED(IDC_OR, OnOr)
    ON_BN_CLICKED(IDC_OPEN, OnOpen)
    ON_BN_CLICKED(IDC_CLOSE, OnClose)
    ON_CBN_SELCHANGE(IDC_DISPLAY, OnDisplayState)
END_MESSAGE_MAP()

CAssistantVueSQL::CAssistantVueSQL(CMessageDoc* document, CVueSQL* view, CFigure* viewFigure,
                                   CMessageView* diagramView, CWnd* parent)
    : CDialog(IDD, parent), CSqlViewDraft(document, view), m_pViewFigure(viewFigure), m_pDiagramView(diagramView)
{
    // The array is sized once and its buttons stay in place, because they are later attached to
    // dialog controls by address.
    m_nPictures = static_cast<int>(std::size(kPictures));
    m_pictures = std::make_unique<Picture[]>(static_cast<size_t>(m_nPictures));
    for (int i = 0; i < m_nPictures; ++i) {
        const PictureNames& names = kPictures[i];
        m_pictures[i].id = names.id;
        // A failed load stops the construction with an exception, so the dialog does not open with
        // missing pictures.
        if (!m_pictures[i].button.LoadBitmaps(names.normal, names.pressed, names.focused, names.disabled))
            AfxThrowResourceException();
    }
}

// Defined here, where the full declaration of CCheckTreeListBox is included, as destroying the
// tree held by m_pTree needs the complete type.
CAssistantVueSQL::~CAssistantVueSQL() = default;

// Attaches the control objects to the dialog's windows, then loads the draft and fills the lists.
// The order matters: the tree hooks and Refill do nothing while their control has no window.
BOOL CAssistantVueSQL::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (GetView() && GetView()->IsUserSql())
        MessageBoxWithCaption(GetDLLText(kUserSqlNotice), GetDLLText(kMessageTitle), MB_OK | MB_ICONINFORMATION);

    // The bitmaps are already loaded, so each button can take the size of its picture. An id that
    // cannot be attached is passed over.
    for (int i = 0; i < m_nPictures; ++i)
        if (m_pictures[i].button.SubclassDlgItem(m_pictures[i].id, this))
            m_pictures[i].button.SizeToContent();
    m_pTree = std::make_unique<CCheckTreeListBox>(this);
    m_pTree->SubclassDlgItem(IDC_TREE, this);
    // Nodes keep the order in which they are added.
    m_pTree->SetSorted(FALSE);
    m_joinList.SubclassDlgItem(IDC_JOINS, this);
    m_resultList.SubclassDlgItem(IDC_RESULTS, this);
    m_selectionList.SubclassDlgItem(IDC_SELECTIONS, this);
    // The lists get their link back to the wizard before their columns are laid out and before
    // they receive any row.
    m_joinList.m_pWizard = m_resultList.m_pWizard = m_selectionList.m_pWizard = this;
    m_joinList.LayoutColumns();
    m_resultList.LayoutColumns();
    m_selectionList.LayoutColumns();
    CheckRadioButton(IDC_PAGE_RESULTS, IDC_PAGE_SELECTIONS, IDC_PAGE_RESULTS);
    m_display.SubclassDlgItem(IDC_DISPLAY, this);
    // The position in the combo box is the display state itself: 0 default, 1 always shown, 2
    // hidden. OnDisplayState stores GetCurSel directly, so the texts must stay in this order.
    for (UINT state = 0; state < 3; ++state)
        m_display.AddString(GetDLLText(static_cast<int>(kDisplayTexts + state)));

    Load();
    RefillLists();
    ShowPage(0);
    UpdateButtons();
    return TRUE;
}

// --- Hooks of the copy -----------------------------------------------------------------------

void CAssistantVueSQL::OnTableAdded(CSqlTable& instance)
{
    // An instance reported before the tree has its window gets no node.
    if (!m_pTree || !m_pTree->GetSafeHwnd())
        return;
    const CMessageObject* object = ObjectOf(&instance);
    const BOOL isTable = object && object->GetTypeCode() == CTable::kTypeCode;
    // A reference to the member pointer, so that the group created below is stored in
    // m_pTableGroup or m_pViewGroup and reused for later instances. An instance whose object is
    // null or not a table goes under the views.
    CCheckTreeListItem*& group = isTable ? m_pTableGroup : m_pViewGroup;
    if (!group)
        group = m_pTree->AddItem(nullptr, AfxLoadString(isTable ? kTableGroup : kViewGroup), nullptr, TRUE, FALSE);
    m_pTree->AddItem(group, instance.m_strAlias, &instance, TRUE, FALSE);
}

// Places the entry under its instance's node, found by the instance pointer. The instance must
// therefore have been added first; without its node the entry is not displayed.
void CAssistantVueSQL::OnEntryAdded(CSqlTable& instance, CSqlAttribut& entry)
{
    if (!m_pTree || !m_pTree->GetSafeHwnd())
        return;
    if (CCheckTreeListItem* node = m_pTree->FindNode(&instance, kInstanceLevel))
        m_pTree->AddItem(node, entry.m_strName, &entry, FALSE, FALSE);
}

// Finds the node by comparing the pointer kept when the instance was added, so the same CSqlTable
// address has to be passed here.
void CAssistantVueSQL::OnTableRemoved(CSqlTable& instance)
{
    if (!m_pTree || !m_pTree->GetSafeHwnd())
        return;
    if (CCheckTreeListItem* node = m_pTree->FindNode(&instance, kInstanceLevel))
        m_pTree->DeleteNode(node);
}

void CAssistantVueSQL::Warn(UINT textId)
{
    MessageBoxWithCaption(GetDLLText(static_cast<int>(textId)), GetDLLText(kMessageTitle), MB_OK | MB_ICONEXCLAMATION);
}

// Only an explicit Yes counts as agreement; any other result of the message box gives FALSE.
BOOL CAssistantVueSQL::AskYesNo(UINT textId)
{
    return MessageBoxWithCaption(GetDLLText(static_cast<int>(textId)), GetDLLText(kMessageTitle),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CAssistantVueSQL::Confirm(UINT textId) { return AskYesNo(textId); }

// Reads a column's state from the view's figure, using the same 0, 1 and 2 as the combo box. The
// always-shown mark is tested first and so wins over the hidden list. Without a table figure or a
// column the answer is the default, 0.
LONG CAssistantVueSQL::GetDisplayState(CAttribut* column)
{
    const auto* figure = DYNAMIC_DOWNCAST(CViewerTable, m_pViewFigure);
    if (!figure || !column)
        return 0;
    const auto* row = DYNAMIC_DOWNCAST(CViewerMessageObject, figure->FindAttributFigure(column));
    if (row && row->GetAlwaysShown())
        return 1;
    return figure->IsItemHidden(column) ? 2 : 0;
}

// Counterpart of GetDisplayState: changes the figure so that reading it back gives the requested
// state. It does nothing when the figure is null or not a CViewerTable.
void CAssistantVueSQL::ApplyDisplayState(CAttribut* column, LONG state)
{
    auto* figure = DYNAMIC_DOWNCAST(CViewerTable, m_pViewFigure);
    if (!figure || !column)
        return;
    auto* row = DYNAMIC_DOWNCAST(CViewerMessageObject, figure->FindAttributFigure(column));
    if (state == 2) {
        // The existing row figure is deleted through the document before the column is put on the
        // hidden list; with no row, only the hiding remains.
        if (row && GetDocument())
            modeldoc::DeleteObject(GetDocument(), row, 99);
        figure->HideItem(column);
    } else {
        // A column shown or back to the default is no longer hidden, or the rows' update would drop it again.
        figure->UnhideItem(column);
        // State 1 needs a row to carry the mark, so a missing one is created. State 0 creates none
        // and merely clears the mark on a row that exists.
        if (state == 1 && !row)
            row = DYNAMIC_DOWNCAST(CViewerMessageObject, figure->AddAttributFigure(column));
        if (row)
            row->SetAlwaysShown(state == 1 ? 1 : 0);
    }
    // Runs after the hidden list and the marks are both settled, since the rows are updated from
    // them.
    figure->SyncItemFigures();
}

void CAssistantVueSQL::RedrawViewFigure()
{
    if (m_pViewFigure)
        m_pViewFigure->Invalidate();
}

// --- Lists -----------------------------------------------------------------------------------

std::vector<CSqlAttribut*> CAssistantVueSQL::ResultColumns()
{
    // The draft keeps the order as column numbers, while the list needs records. Each number is
    // looked up in turn, and one that finds no column is left out.
    std::vector<CSqlAttribut*> columns;
    for (DWORD number : GetResultOrder())
        if (CSqlAttribut* column = FindAttribut(number))
            columns.push_back(column);
    return columns;
}

// Rebuilds a list from the draft's records while keeping the selection and scroll position.
// Selection is restored by record address, so a moved record stays selected on its new line and a
// removed one simply drops out. The old pointers are only compared, never dereferenced, because
// their records may have been deleted by then.
template <class Box, class T> void CAssistantVueSQL::Refill(Box& box, const std::vector<T*>& records)
{
    if (!box.GetSafeHwnd())
        return;
    // Selection and top line are read first, as ResetContent discards both.
    const std::vector<T*> selected = SelectedRecords<T>(box);
    const int top = box.GetTopIndex();
    box.SetRedraw(FALSE);
    box.ResetContent();
    for (T* record : records) {
        // The record pointer is passed in place of a text. In an owner-drawn list without strings
        // it becomes the item's data, which SelectedRecords reads back; a list that stores strings
        // would treat the address as characters.
        const int line = box.AddString(reinterpret_cast<LPCTSTR>(record));
        if (std::find(selected.begin(), selected.end(), record) != selected.end())
            box.SetSel(line, TRUE);
    }
    // The old top line may no longer exist. With top 7 and 5 rows left, min(7, 4) gives 4; an
    // empty list gives 0.
    box.SetTopIndex(std::min(top, std::max(0, box.GetCount() - 1)));
    SharedResumeRedraw(box);
}

// Returns the selected records in list order. T is not checked against the list, so the caller
// must name the type that RefillLists puts into that box.
template <class T> std::vector<T*> CAssistantVueSQL::SelectedRecords(const CListBox& box) const
{
    std::vector<T*> records;
    if (!box.GetSafeHwnd())
        return records;
    for (int line = 0; line < box.GetCount(); ++line)
        if (box.GetSel(line) > 0)
            records.push_back(static_cast<T*>(box.GetItemDataPtr(line)));
    return records;
}

// One flag per line, selected or not, in the form MoveSelected takes together with the draft's own
// sequence.
std::vector<bool> CAssistantVueSQL::SelectionFlags(const CListBox& box) const
{
    std::vector<bool> flags;
    for (int line = 0; box.GetSafeHwnd() && line < box.GetCount(); ++line)
        flags.push_back(box.GetSel(line) > 0);
    return flags;
}

void* CAssistantVueSQL::InsertionPoint(const CListBox& box) const
{
    int last = -1;
    for (int line = 0; box.GetSafeHwnd() && line < box.GetCount(); ++line)
        if (box.GetSel(line) > 0)
            last = line;
    if (last < 0 || last == box.GetCount() - 1)
        return nullptr;
    return box.GetItemDataPtr(last);
}

void CAssistantVueSQL::RefillLists()
{
    Refill(m_joinList, GetJoins());
    Refill(m_resultList, ResultColumns());
    Refill(m_selectionList, GetSelections());
}

// Switches between the result columns (0) and the selections (1). Only visibility changes: both
// lists keep their rows and selection while hidden.
void CAssistantVueSQL::ShowPage(int page)
{
    m_nPage = page;
    for (UINT id : kResultPage)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(page == 0 ? SW_SHOW : SW_HIDE);
    for (UINT id : kSelectionPage)
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(page == 1 ? SW_SHOW : SW_HIDE);
    CheckRadioButton(IDC_PAGE_RESULTS, IDC_PAGE_SELECTIONS, page == 0 ? IDC_PAGE_RESULTS : IDC_PAGE_SELECTIONS);
    UpdateButtons();
}

// Derives every button's state from the draft and the current selections, so it can be called
// after any change without knowing what changed. Moving rows needs no call, as it alters neither
// the counts nor the selection.
void CAssistantVueSQL::UpdateButtons()
{
    // Leaves early until the window and the tree exist, because the counts below are read from
    // them.
    if (!GetSafeHwnd() || !m_pTree)
        return;
    auto enable = [&](UINT id, BOOL on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    };
    const BOOL instances = !GetTables().empty();
    const BOOL results = !GetResultOrder().empty();
    const int instancesSelected = m_pTree->GetSelectedCount(kInstanceLevel);
    const int joins = m_joinList.GetSelCount();
    const int columns = m_resultList.GetSelCount();
    const int selections = m_selectionList.GetSelCount();
    // Same rule as in OnOK: a view needs at least one result column.
    enable(IDOK, results);
    enable(IDC_ADD_TABLES, TRUE);
    enable(IDC_REMOVE_TABLES, instancesSelected > 0);
    enable(IDC_ALIAS, instancesSelected > 0);
    enable(IDC_ADD_JOIN, instances);
    enable(IDC_ADD_COLUMN, instances);
    enable(IDC_ADD_SELECTION, instances);
    enable(IDC_REMOVE_JOINS, joins > 0);
    enable(IDC_REMOVE_COLUMNS, columns > 0);
    enable(IDC_REMOVE_SELECTIONS, selections > 0);
    // Editing works on a single record, while removing and moving accept several.
    enable(IDC_EDIT_JOIN, joins == 1);
    enable(IDC_EDIT_COLUMN, columns == 1);
    enable(IDC_EDIT_SELECTION, selections == 1);
    enable(IDC_JOIN_UP, joins > 0);
    enable(IDC_JOIN_DOWN, joins > 0);
    enable(IDC_COLUMN_UP, columns > 0);
    enable(IDC_COLUMN_DOWN, columns > 0);
    for (UINT id : {IDC_SELECTION_UP, IDC_SELECTION_DOWN, IDC_AND, IDC_OR, IDC_OPEN, IDC_CLOSE})
        enable(id, selections > 0);
    enable(IDC_ADD_ENTRIES, m_pTree->GetSelectedCount(kEntryLevel) > 0);
    enable(IDC_PREVIEW, instances && results);
}

void CAssistantVueSQL::OnSelectionChange()
{
    ShowDisplayState();
    UpdateButtons();
}

// Shows the state shared by the selected result columns, or no choice when they differ or none is
// selected. For states 1, 1, 2 the third one turns state into -1, and it stays there for the rest
// since no stored state is -1.
void CAssistantVueSQL::ShowDisplayState()
{
    if (!m_display.GetSafeHwnd())
        return;
    const std::vector<CSqlAttribut*> selected = SelectedRecords<CSqlAttribut>(m_resultList);
    int state = selected.empty() ? -1 : static_cast<int>(selected.front()->m_nDisplay);
    for (const CSqlAttribut* column : selected)
        if (column->m_nDisplay != state)
            state = -1;
    m_display.SetCurSel(state);
}

// --- Instances -------------------------------------------------------------------------------

void CAssistantVueSQL::OnAddTables()
{
    CObList chosen;
    CDialogSelectionTablesVues dialog(GetView(), GetDocument(), chosen, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The chosen objects are added only after OK; the tree follows through OnTableAdded, so only
    // the lists are refilled here.
    for (POSITION pos = chosen.GetHeadPosition(); pos;)
        AddTable(static_cast<CMessageObject*>(chosen.GetNext(pos)), TRUE, CString());
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::OnRemoveTables()
{
    CObList selected;
    // The selected instances are copied into a separate list before the first removal, so deleting
    // tree nodes does not disturb the loop. The question is not asked when nothing is selected.
    if (m_pTree->GetSelectedObjects(selected, kInstanceLevel) == 0 || !Confirm(kAskRemoveInstances))
        return;
    for (POSITION pos = selected.GetHeadPosition(); pos;)
        RemoveTable(static_cast<CSqlTable*>(selected.GetNext(pos)));
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::OnAlias()
{
    CObList selected;
    if (m_pTree->GetSelectedObjects(selected, kInstanceLevel) == 0)
        return;
    // Several instances may be selected, but only the first one is renamed.
    auto* instance = static_cast<CSqlTable*>(selected.GetHead());
    CString alias = instance->m_strAlias;
    // Asks again until the alias is accepted or the user cancels. If "A" is changed to a "B"
    // already in use, the warning appears and the dialog reopens with "A". Any other result ends
    // the loop, and only a real rename touches the tree and the lists.
    while (AskAlias(alias)) {
        const RenameResult result = RenameInstance(instance, alias);
        if (result == RenameResult::kInUse) {
            Warn(kAliasInUse);
            alias = instance->m_strAlias;
            continue;
        }
        if (result == RenameResult::kRenamed) {
            if (CCheckTreeListItem* node = m_pTree->FindNode(instance, kInstanceLevel))
                node->SetText(alias);
            RefillLists();
        }
        break;
    }
}

// Changes the caller's text only on OK, so a cancelled dialog leaves it as it was.
BOOL CAssistantVueSQL::AskAlias(CString& alias)
{
    CDialogChangerAlias dialog(GetDocument(), this);
    dialog.m_strAlias = alias;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    alias = dialog.m_strAlias;
    return TRUE;
}

// --- Joins -----------------------------------------------------------------------------------

void CAssistantVueSQL::OnAddJoin()
{
    CDialogJointure dialog(GetDocument(), this, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The insertion point is read from the list before RefillLists rebuilds its rows.
    AddJoin(dialog.m_nParentColumn, static_cast<WORD>(dialog.m_nOperator), dialog.m_nChildColumn,
            static_cast<CSqlJointure*>(InsertionPoint(m_joinList)));
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::OnEditJoin()
{
    const std::vector<CSqlJointure*> selected = SelectedRecords<CSqlJointure>(m_joinList);
    if (selected.size() != 1)
        return;
    CSqlJointure* join = selected.front();
    CDialogJointure dialog(GetDocument(), this, this);
    // Presets the dialog with the join's present values, so that OK without a change writes back
    // the same ones.
    dialog.m_nParentColumn = static_cast<DWORD>(join->m_lFirstColumn);
    dialog.m_nChildColumn = static_cast<DWORD>(join->m_lSecondColumn);
    dialog.m_nOperator = join->m_wOperator;
    if (dialog.DoModal() != IDOK)
        return;
    ChangeJoin(join, dialog.m_nParentColumn, static_cast<WORD>(dialog.m_nOperator), dialog.m_nChildColumn);
    // The row still holds the same record pointer, so repainting is enough.
    m_joinList.Invalidate();
}

void CAssistantVueSQL::OnRemoveJoins()
{
    const std::vector<CSqlJointure*> selected = SelectedRecords<CSqlJointure>(m_joinList);
    if (selected.empty() || !Confirm(kAskRemoveJoins))
        return;
    for (CSqlJointure* join : selected)
        RemoveJoin(join);
    RefillLists();
    UpdateButtons();
}

// The flags match the joins by position, which holds because the list was filled from GetJoins in
// that order. Refilling then selects the moved joins again, so repeated clicks carry them further.
void CAssistantVueSQL::MoveJoins(bool up)
{
    std::vector<bool> flags = SelectionFlags(m_joinList);
    MoveSelected(GetJoins(), flags, up);
    RefillLists();
}

// --- Result columns --------------------------------------------------------------------------

void CAssistantVueSQL::OnAddEntries()
{
    CObList selected;
    if (m_pTree->GetSelectedObjects(selected, kEntryLevel) == 0)
        return;
    std::vector<DWORD> entries;
    // Entries are passed on by number, in the order the tree returns them.
    for (POSITION pos = selected.GetHeadPosition(); pos;)
        entries.push_back(static_cast<CSqlAttribut*>(selected.GetNext(pos))->m_nNumber);
    const auto* before = static_cast<CSqlAttribut*>(InsertionPoint(m_resultList));
    // A result column's position is given by number, with 0 when there is no insertion point.
    AddEntriesAsResultColumns(entries, before ? before->m_nNumber : 0);
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::OnAddColumn()
{
    CDialogColonneRequete dialog(GetDocument(), this, this);
    if (dialog.DoModal() != IDOK)
        return;
    const auto* before = static_cast<CSqlAttribut*>(InsertionPoint(m_resultList));
    // Mode 1 defines the column by an expression and passes origin 0; otherwise it is taken from
    // an entry and the expression is emptied. Just one of the two definitions is thus handed over,
    // even if both fields were filled in.
    if (dialog.m_nMode == 1)
        AddResultColumn(dialog.m_strAlias, dialog.m_strExpression, 0, before ? before->m_nNumber : 0);
    else
        AddResultColumn(dialog.m_strAlias, CString(), dialog.m_nOrigin, before ? before->m_nNumber : 0);
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::OnEditColumn()
{
    const std::vector<CSqlAttribut*> selected = SelectedRecords<CSqlAttribut>(m_resultList);
    if (selected.size() != 1)
        return;
    CSqlAttribut* column = selected.front();
    CDialogColonneRequete dialog(GetDocument(), this, this);
    dialog.m_strAlias = column->m_strName;
    dialog.m_strExpression = column->m_strExpression;
    dialog.m_nOrigin = column->m_nSource;
    // The mode is not stored but deduced from the source: a column with m_nSource 0 opens as an
    // expression, one with m_nSource 12 opens as a column taken from entry 12.
    dialog.m_nMode = column->m_nSource == 0 ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_nMode == 1)
        ChangeResultColumn(column, dialog.m_strAlias, dialog.m_strExpression, 0);
    else
        ChangeResultColumn(column, dialog.m_strAlias, CString(), dialog.m_nOrigin);
    m_resultList.Invalidate();
}

void CAssistantVueSQL::OnRemoveColumns()
{
    const std::vector<CSqlAttribut*> selected = SelectedRecords<CSqlAttribut>(m_resultList);
    if (selected.empty() || !Confirm(kAskRemoveColumns))
        return;
    // The records were gathered before the loop, so it does not depend on list rows that
    // RefillLists has yet to rebuild.
    for (CSqlAttribut* column : selected)
        RemoveResultColumn(column);
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::MoveColumns(bool up)
{
    std::vector<bool> flags = SelectionFlags(m_resultList);
    // Here the moved sequence is the list of numbers, not records. Flags are counted by list line,
    // so they fit only while each number in the order has its line.
    MoveSelected(GetResultOrder(), flags, up);
    RefillLists();
}

void CAssistantVueSQL::OnDisplayState()
{
    const int state = m_display.GetCurSel();
    // No choice in the combo box, as after a mixed selection, must not be written into the columns
    // as -1.
    if (state < 0)
        return;
    // The state is only noted in the draft's records here; the figure itself is changed by
    // ApplyDisplayState.
    for (CSqlAttribut* column : SelectedRecords<CSqlAttribut>(m_resultList))
        column->m_nDisplay = state;
    m_resultList.Invalidate();
}

// --- Selections ------------------------------------------------------------------------------

void CAssistantVueSQL::OnAddSelection()
{
    CDialogJointure dialog(GetDocument(), this, this);
    // The join dialog also serves for conditions. Mode 1 is set before it opens, and the first
    // column, the operator and the condition text are then used instead of a second column.
    dialog.m_nConditionMode = 1;
    if (dialog.DoModal() != IDOK)
        return;
    AddSelection(dialog.m_nParentColumn, static_cast<WORD>(dialog.m_nOperator), dialog.m_strCondition,
                 static_cast<CSqlSelection*>(InsertionPoint(m_selectionList)));
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::OnEditSelection()
{
    const std::vector<CSqlSelection*> selected = SelectedRecords<CSqlSelection>(m_selectionList);
    if (selected.size() != 1)
        return;
    CSqlSelection* selection = selected.front();
    CDialogJointure dialog(GetDocument(), this, this);
    dialog.m_nConditionMode = 1;
    dialog.m_nParentColumn = static_cast<DWORD>(selection->m_lColumn);
    dialog.m_nOperator = selection->m_wOperator;
    dialog.m_strCondition = selection->m_strValue;
    if (dialog.DoModal() != IDOK)
        return;
    // Written straight into the record, unlike a join, which goes through ChangeJoin. The
    // connector and the parentheses are not part of the dialog and keep their values.
    selection->m_lColumn = static_cast<LONG>(dialog.m_nParentColumn);
    selection->m_wOperator = static_cast<WORD>(dialog.m_nOperator);
    selection->m_strValue = dialog.m_strCondition;
    m_selectionList.Invalidate();
}

void CAssistantVueSQL::OnRemoveSelections()
{
    const std::vector<CSqlSelection*> selected = SelectedRecords<CSqlSelection>(m_selectionList);
    if (selected.empty() || !Confirm(kAskRemoveSelections))
        return;
    for (CSqlSelection* selection : selected)
        RemoveSelection(selection);
    RefillLists();
    UpdateButtons();
}

void CAssistantVueSQL::MoveSelections(bool up)
{
    std::vector<bool> flags = SelectionFlags(m_selectionList);
    // The selections list shows GetSelections in order, so line and position agree.
    MoveSelected(GetSelections(), flags, up);
    RefillLists();
}

// Gives all selected conditions the same connector, replacing what each had.
void CAssistantVueSQL::SetConnector(const CString& connector)
{
    for (CSqlSelection* selection : SelectedRecords<CSqlSelection>(m_selectionList))
        selection->m_strConnector = connector;
    m_selectionList.Invalidate();
}

void CAssistantVueSQL::ToggleParenthesis(bool open)
{
    for (CSqlSelection* selection : SelectedRecords<CSqlSelection>(m_selectionList)) {
        // The reference picks the field to change, so one line below serves both sides. Each
        // condition flips on its own: flags 1 and 0 become 0 and 1, not a common value.
        WORD& flag = open ? selection->m_wOpenParenthesis : selection->m_wCloseParenthesis;
        flag = flag ? 0 : 1;
    }
    m_selectionList.Invalidate();
}

// --- Preview and OK --------------------------------------------------------------------------

void CAssistantVueSQL::GetPreviewSql()
{
    // The text comes from the draft as it stands, without calling Apply, so looking at the preview
    // does not commit anything.
    const CString text = BuildPreviewSql();
    const CString caption = GetView() ? GetView()->GetDisplayName(CString(), FALSE) : CString();
    CDialogVisualisationSQL dialog(this);
    dialog.m_strText = text;
    dialog.m_strTitle = caption;
    dialog.DoModal();
}

// Replaces the standard OK handling. With no result column it returns without closing; otherwise
// Apply runs while the dialog and its controls still exist, and the window is hidden before the
// modal loop ends with IDOK.
void CAssistantVueSQL::OnOK()
{
    if (GetResultOrder().empty())
        return;
    Apply();
    ShowWindow(SW_HIDE);
    EndDialog(IDOK);
}

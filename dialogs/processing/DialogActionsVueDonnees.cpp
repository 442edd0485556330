/*
 * Lets the user set, for the objects of a data view, whether a link creates, updates, reads or
 * deletes them. The constructor copies the link's actions into m_items, and the list box shows
 * pointers to those copies, filtered by kind and by having an action. The four boxes sum up the
 * selected lines, and OnModify writes them to the copies. OnOK moves the copies into the link and
 * sets its arrowheads; OnCancel deletes them. The list box owns nothing, so it is emptied before
 * the copies leave m_items.
 */
#include "dialogs/processing/DialogActionsVueDonnees.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/view/MessageView.h"
#include "document/ModelAccess.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// The caption's prefix, followed by the data view's name.
constexpr int kTextCaption = 10002;
// "Table", the single kind a logical model's data view offers.
constexpr UINT kStringTable = kIdsTable;
// "Les modifications que vous avez effectué seront perdues.\nVoulez-vous continuer ?"
constexpr UINT kStringLoseChanges = kIdpChangesLost;
// Model kinds of a data view.
constexpr short kConceptualModel = 1;
// Its data view offers tables alone, so one radio button is enough.
constexpr short kLogicalModel = 3;
// Object types of the items.
// The current item's colour.
constexpr COLORREF kCurrentColour = RGB(0, 0, 255);

// The list holds no strings: the value given to AddString is the item's address and comes back as
// item data.
CActionItem* ItemOf(DWORD_PTR data) { return reinterpret_cast<CActionItem*>(data); }

// Any column other than create, update and read counts as delete. SetFlagOf must keep the same
// mapping, or a box would show one flag and write another.
BOOL FlagOf(const CActionItem& item, int column)
{
    switch (column) {
    case CListBoxActionsVueDonnees::kCreate: return item.IsCreated();
    case CListBoxActionsVueDonnees::kUpdate: return item.IsUpdated();
    case CListBoxActionsVueDonnees::kRead: return item.IsRead();
    default: return item.IsDeleted();
    }
}

void SetFlagOf(CActionItem& item, int column, BOOL flag)
{
    switch (column) {
    case CListBoxActionsVueDonnees::kCreate: item.SetCreated(flag); return;
    case CListBoxActionsVueDonnees::kUpdate: item.SetUpdated(flag); return;
    case CListBoxActionsVueDonnees::kRead: item.SetRead(flag); return;
    default: item.SetDeleted(flag); return;
    }
}

// The box of each column: create, update, read, delete.
constexpr UINT kBoxes[] = {CDialogActionsVueDonnees::IDC_CREATE, CDialogActionsVueDonnees::IDC_UPDATE,
                           CDialogActionsVueDonnees::IDC_READ, CDialogActionsVueDonnees::IDC_DELETE};

// Indices of the selected lines. GetSelCount answers -1 on error, which becomes an empty result
// instead of a huge size.
std::vector<int> SelectedLines(const CListBox& list)
{
    std::vector<int> lines(static_cast<size_t>(std::max(list.GetSelCount(), 0)));
    if (!lines.empty())
        lines.resize(static_cast<size_t>(list.GetSelItems(static_cast<int>(lines.size()), lines.data())));
    return lines;
}

} // namespace

// --- CListBoxActionsVueDonnees ------------------------------------------------------------------

void CListBoxActionsVueDonnees::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const CActionItem* item = ItemOf(drawItem->itemData);
    if (!item)
        return;
    // The link's current object stands out by its colour; the others use the list's text colour.
    const COLORREF colour = item->IsCurrent() ? kCurrentColour : m_colours.textColour;
    DrawOwnerDrawnLine(*drawItem, m_colours, colour, [&](CDC& dc, const CRect& rect) {
        // The name gets the space up to the create column. The offsets come from the headings
        // measured in OnInitDialog and are relative to the line's left edge.
        DrawColumnText(dc, rect, rect.left, rect.left + m_columns[kCreate], item->GetObjectName());
        for (int column = kCreate; column <= kDelete; ++column)
            if (FlagOf(*item, column))
                DrawListMark(dc, rect, rect.left + m_columns[column]);
    });
}

int CListBoxActionsVueDonnees::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const CActionItem* first = ItemOf(compareItem->itemData1);
    const CActionItem* second = ItemOf(compareItem->itemData2);
    if (!first || !second)
        return 0;
    // Entities come before other types whatever their names: an entity "Stock" precedes a
    // relationship "Achat". Two items of one type, or two types without an entity, fall through to
    // the order of names.
    if (first->GetObjectType() != second->GetObjectType()) {
        if (first->GetObjectType() == CEntite::kTypeCode)
            return -1;
        if (second->GetObjectType() == CEntite::kTypeCode)
            return 1;
    }
    const int order = first->GetObjectName().Compare(second->GetObjectName());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// --- CDialogActionsVueDonnees -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogActionsVueDonnees, CDialog)
    ON_LBN_SELCHANGE(IDC_ITEMS, OnSelchange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CREATE, IDC_DELETE, OnActionBox)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_ENTITIES, OnEntities)
    ON_BN_CLICKED(IDC_RELATIONSHIPS, OnRelationships)
    ON_BN_CLICKED(IDC_HIDE, OnHide)
END_MESSAGE_MAP()

CDialogActionsVueDonnees::CDialogActionsVueDonnees(CPatteSousSchema* link, CWnd* parent)
    : CDialog(IDD, parent), m_pLink(link)
{
    // Without a link the dialog stays empty, and OnOK just closes it.
    if (!m_pLink)
        return;
    if (const CMessageObject* view = m_pLink->GetSecondEnd())
        m_strViewName = view->GetLinkedModelName();
    // Brings the link's actions up to date before they are copied. On failure nothing is copied
    // and m_bSynchronised keeps the result.
    m_bSynchronised = m_pLink->RefreshActions();
    if (!m_bSynchronised)
        return;
    // Copies, so that changes made in the dialog don't touch the link before OK.
    for (POSITION pos = m_pLink->GetActions().GetHeadPosition(); pos;)
        if (const auto* item = DYNAMIC_DOWNCAST(CActionItem, m_pLink->GetActions().GetNext(pos)))
            m_items.AddTail(item->CopyTo(nullptr));
}

// After OK or Cancel the list is already empty; this covers a dialog destroyed without either.
CDialogActionsVueDonnees::~CDialogActionsVueDonnees() { DeleteItems(); }

void CDialogActionsVueDonnees::DeleteItems()
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        delete m_items.GetNext(pos);
    m_items.RemoveAll();
}

BOOL CDialogActionsVueDonnees::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    // Must precede FillList, since the lines are drawn and compared by this class.
    m_list.SubclassDlgItem(IDC_ITEMS, this);
    // The dots sit under their headings, measured from the list's left edge.
    CRect list, heading;
    m_list.GetWindowRect(&list);
    // The heading ids follow the column order from IDC_FIRST_HEADING. A missing heading leaves its
    // column's offset as it was.
    for (int column = CListBoxActionsVueDonnees::kCreate; column <= CListBoxActionsVueDonnees::kDelete; ++column)
        if (CWnd* head = GetDlgItem(static_cast<int>(IDC_FIRST_HEADING) + column)) {
            head->GetWindowRect(&heading);
            // Both rectangles are in screen coordinates, so the difference is an offset in the
            // list: a heading at 320 over a list starting at 20 gives 300.
            m_list.m_columns[column] = heading.left - list.left;
        }
    SetWindowText(GetDLLText(kTextCaption) + m_strViewName);

    const auto* view = m_pLink ? DYNAMIC_DOWNCAST(CSousSchema, m_pLink->GetSecondEnd()) : nullptr;
    // -1 when the second end isn't a data view, which hides both radio buttons below.
    const short kind = view ? view->GetModelType() : short(-1);
    CWnd* entities = GetDlgItem(IDC_ENTITIES);
    CWnd* relationships = GetDlgItem(IDC_RELATIONSHIPS);
    if (kind == kConceptualModel) {
        // The kind shown serves as an offset from IDC_ENTITIES, so the kind values and the radio
        // ids must keep the same order.
        CheckRadioButton(IDC_ENTITIES, IDC_RELATIONSHIPS, IDC_ENTITIES + m_nShownKind);
    } else if (kind == kLogicalModel) {
        m_nShownKind = kEntities;
        if (entities)
            entities->SetWindowText(AfxLoadString(kStringTable));
        CheckRadioButton(IDC_ENTITIES, IDC_RELATIONSHIPS, IDC_ENTITIES);
        if (relationships)
            relationships->ShowWindow(SW_HIDE);
    } else {
        if (entities)
            entities->ShowWindow(SW_HIDE);
        if (relationships)
            relationships->ShowWindow(SW_HIDE);
    }
    CheckDlgButton(IDC_HIDE, m_bHideWithoutAction ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because it depends on the kind shown and the hiding flag settled above.
    FillList();
    return TRUE;
}

BOOL CDialogActionsVueDonnees::IsShown(const CActionItem& item) const
{
    // Tested before the type, so it hides tables without an action too.
    if (m_bHideWithoutAction && !item.HasAnyAction())
        return FALSE;
    if (item.GetObjectType() == CRelation::kTypeCode)
        return m_nShownKind == kRelationships;
    if (item.GetObjectType() == CEntite::kTypeCode)
        return m_nShownKind == kEntities;
    // Tables, whatever the radio says.
    return TRUE;
}

void CDialogActionsVueDonnees::FillList()
{
    // Redrawing is off while the lines are added; turning it on again doesn't repaint by itself,
    // hence the Invalidate.
    m_list.SetRedraw(FALSE);
    m_list.ResetContent();
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CActionItem*>(m_items.GetNext(pos));
        if (IsShown(*item))
            m_list.AddString(reinterpret_cast<LPCTSTR>(item));
    }
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    // Refilling drops the selection, so the boxes are reset. They come before UpdateControls,
    // which reads their states.
    RefreshBoxes();
    UpdateControls();
}

void CDialogActionsVueDonnees::RefreshBoxes()
{
    const std::vector<int> lines = SelectedLines(m_list);
    int states[4] = {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED};
    for (int column = 0; column < 4 && !lines.empty(); ++column) {
        const CActionItem* first = ItemOf(m_list.GetItemData(lines.front()));
        // Starts from the first selected line and becomes undetermined at the first line that
        // differs. With two lines both created but one of them read, create is checked and read
        // undetermined.
        states[column] = first && FlagOf(*first, column) ? BST_CHECKED : BST_UNCHECKED;
        for (int line : lines) {
            const CActionItem* item = ItemOf(m_list.GetItemData(line));
            if (item && (FlagOf(*item, column) ? BST_CHECKED : BST_UNCHECKED) != states[column]) {
                states[column] = BST_INDETERMINATE;
                break;
            }
        }
    }
    for (int column = 0; column < 4; ++column)
        if (auto* box = static_cast<CButton*>(GetDlgItem(kBoxes[column]))) {
            // The three-state style comes first, as a two-state box can't show the undetermined
            // state. It is given to mixed boxes alone, so a click can't make a uniform one
            // undetermined.
            box->SetButtonStyle(states[column] == BST_INDETERMINATE ? BS_AUTO3STATE : BS_AUTOCHECKBOX, FALSE);
            box->SetCheck(states[column]);
        }
}

void CDialogActionsVueDonnees::UpdateControls()
{
    const BOOL selected = m_list.GetSelCount() > 0;
    BOOL allUndetermined = TRUE;
    for (UINT id : kBoxes) {
        if (CWnd* box = GetDlgItem(id))
            box->EnableWindow(selected);
        allUndetermined = allUndetermined && IsDlgButtonChecked(id) == BST_INDETERMINATE;
    }
    // With four undetermined boxes OnModify would change nothing, so the button is disabled.
    if (CWnd* modify = GetDlgItem(IDC_MODIFY))
        modify->EnableWindow(selected && !allUndetermined);
}

void CDialogActionsVueDonnees::OnSelchange()
{
    RefreshBoxes();
    UpdateControls();
}

// A click changes no item yet; it may just make the modify button available or not.
void CDialogActionsVueDonnees::OnActionBox(UINT) { UpdateControls(); }

void CDialogActionsVueDonnees::OnModify()
{
    const std::vector<int> lines = SelectedLines(m_list);
    if (lines.empty())
        return;
    UINT states[4];
    // An undetermined box leaves that flag of the selected items as it is. With create checked,
    // read undetermined and the others unchecked, the items get create, lose update and delete,
    // and keep their own read.
    for (int column = 0; column < 4; ++column)
        states[column] = IsDlgButtonChecked(kBoxes[column]);
    for (int line : lines) {
        CActionItem* item = ItemOf(m_list.GetItemData(line));
        if (!item)
            continue;
        for (int column = 0; column < 4; ++column)
            if (states[column] != BST_INDETERMINATE)
                SetFlagOf(*item, column, states[column] == BST_CHECKED);
    }
    // Repainted without refilling, so the selection stays for a further change.
    m_list.Invalidate();
    m_bModified = TRUE;
}

void CDialogActionsVueDonnees::OnEntities()
{
    m_nShownKind = kEntities;
    FillList();
}

void CDialogActionsVueDonnees::OnRelationships()
{
    m_nShownKind = kRelationships;
    FillList();
}

void CDialogActionsVueDonnees::OnHide()
{
    // Flipped instead of read from the box; the two agree because OnInitDialog set the box from
    // this flag.
    m_bHideWithoutAction = !m_bHideWithoutAction;
    FillList();
}

void CDialogActionsVueDonnees::OnOK()
{
    if (!m_pLink) {
        CDialog::OnOK();
        return;
    }
    m_pLink->SetModified(TRUE);
    m_pLink->PrepareModify();
    // Read before RemoveAllActions, since the former actions are gone afterwards.
    const BOOL hadCurrent = m_pLink->GetCurrentAction() != nullptr;
    m_list.ResetContent();
    m_pLink->RemoveAllActions();
    // The items pass to the link one by one, leaving m_items empty, so the destructor has nothing
    // of theirs to delete.
    while (!m_items.IsEmpty())
        m_pLink->AddAction(static_cast<CActionItem*>(m_items.RemoveHead()));
    m_pLink->UpdateArrowFlags();
    // Without a current object the arrowheads say what the activity does with the whole
    // view: towards the activity when an item is read or created, towards the view when
    // one is updated or created.
    if (!hadCurrent) {
        BOOL towardsProcessing = FALSE;
        BOOL towardsView = FALSE;
        for (POSITION pos = m_pLink->GetActions().GetHeadPosition(); pos;) {
            const auto* item = static_cast<const CActionItem*>(m_pLink->GetActions().GetNext(pos));
            // The two directions add up over the items: one read and another updated give both
            // arrowheads, and so does a single created item.
            towardsProcessing = towardsProcessing || item->IsRead() || item->IsCreated();
            towardsView = towardsView || item->IsUpdated() || item->IsCreated();
        }
        m_pLink->SetArrowFlags(towardsProcessing, towardsView);
    }
    // Comes after the arrow flags are final, so that the link is redrawn with them.
    if (CMessageView* view = GetFirstDiagramView(modeldoc::AsDocument(m_pLink->GetDocument())))
        view->RefreshObjectFigures(m_pLink);
    CDialog::OnOK();
}

void CDialogActionsVueDonnees::OnCancel()
{
    // Asked once OnModify has run; boxes clicked but not applied don't count. Declining keeps the
    // dialog open with its items.
    if (m_bModified && AfxMessageBox(AfxLoadString(kStringLoseChanges), MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
        return;
    // Emptied first, so that no line is drawn from an item already deleted.
    m_list.ResetContent();
    DeleteItems();
    CDialog::OnCancel();
}

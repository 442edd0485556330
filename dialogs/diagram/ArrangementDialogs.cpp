/*
 * Lets the user revise proposed sub-models, and which tables go into them, before the caller acts
 * on the result; a smaller dialog beside it sets one shown-or-hidden choice. The proposals are
 * edited in place in the caller's list, so changes to their tables outlast a cancel. The tree
 * shows proposals on level 1 and their table records on level 2, and its lines, like those of the
 * table list, carry raw pointers to these objects. List and tree must therefore change together.
 * Selection in the tree is the user's choice: it directs the buttons, and at the end it decides
 * which proposals stay marked for annealing or lose their sub-model.
 */
#include "dialogs/diagram/ArrangementDialogs.h"

#include "controls/general/CheckTreeListBox.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/tools/Recuit.h"
#include "diagram/view/MessageView.h"
#include "dialogs/diagram/StyleDialogs.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/Exception.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <vector>

namespace {

// Base-library texts.
constexpr int kTextIsolatedReason = 38111;
constexpr int kTextMainReason = 38112;
constexpr int kTextHubReason = 38113;
constexpr int kTextExistingReason = 38114;
constexpr UINT kTextCannotDeleteAll = 38116;
constexpr UINT kTextDeleteSelected = 38117;
constexpr int kTextNewArrangementCaption = 51044;
constexpr int kTextNewArrangementIntroduction = 51045;
// Program strings.
constexpr UINT kIdpDeleteUnselected = 61216;

// The elements are cast unchecked, so the list must hold CRecuitObject entries and nothing else.
template <class F> void ForEachRecord(const CObList& list, F f)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        f(static_cast<CRecuitObject*>(list.GetNext(pos)));
}

// A proposal's table entries in the order the wizard shows them: the added
// ones, then the ones it holds.
template <class F> void ForEachEntry(const CRecuitGroupe* proposal, F f)
{
    for (const CObList* list : {&proposal->m_added, &proposal->m_members, &proposal->m_singles})
        ForEachRecord(*list, f);
}

} // namespace

// ======================================================================================
// CDialogConditionsSortie

CDialogConditionsSortie::CDialogConditionsSortie(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogConditionsSortie::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // A value other than 1 opens on the hidden choice, and OnOK brings the member back to 0 or 1.
    CheckRadioButton(IDC_SHOWN, IDC_HIDDEN, static_cast<int>(m_nShown == 1 ? IDC_SHOWN : IDC_HIDDEN));
    return TRUE;
}

void CDialogConditionsSortie::OnOK()
{
    m_nShown = IsDlgButtonChecked(IDC_SHOWN) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

// ======================================================================================
// CDialogArrangementSousModeles

BEGIN_MESSAGE_MAP(CDialogArrangementSousModeles, CDialog)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_ADD_ALL, OnAddAll)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_REMOVE_ALL, OnRemoveAll)
    ON_BN_CLICKED(IDC_NEW_SUBMODEL, OnNewSubModel)
    ON_BN_CLICKED(IDC_DELETE_SUBMODEL, OnDeleteSubModel)
    ON_BN_CLICKED(IDC_OPTIONS, OnOptions)
    ON_LBN_SELCHANGE(IDC_PROPOSALS, OnTreeSelChange)
    ON_LBN_SELCHANGE(IDC_TABLES, OnTablesSelChange)
    ON_LBN_DBLCLK(IDC_TABLES, OnAdd)
END_MESSAGE_MAP()

CDialogArrangementSousModeles::CDialogArrangementSousModeles(int mode, CObList& proposals, CMessageView* view,
                                                             CWnd* parent)
    : CDialog(IDD, parent), m_nMode(mode), m_proposals(proposals), m_pView(view)
{
    struct Pictures {
        CVRBitmapButton& button;
        LPCTSTR up, down, disabled;
    };
    const Pictures pictures[] = {
        {m_add, "RTARROWU", "RTARROWD", "RTARROWDIS"},
        {m_remove, "LFARROWU", "LFARROWD", "LFARROWDIS"},
        {m_addAll, "ADDALLU", "ADDALLD", "ADDALLDIS"},
        {m_removeAll, "REMOVEALLU", "REMOVEALLD", "REMOVEALLDIS"},
    };
    // A picture that cannot be loaded ends the construction with an exception, so the dialog never
    // opens with a blank arrow button.
    for (const Pictures& p : pictures)
        if (!p.button.LoadBitmaps(p.up, p.down, nullptr, p.disabled))
            AfxThrowResourceException();
}

// Defined here, where CCheckTreeListBox is a complete type, because the smart pointer m_pTree has
// to be able to delete it.
CDialogArrangementSousModeles::~CDialogArrangementSousModeles() = default;

// Null when the control is missing or is not a list box, which the callers test.
CListBox* CDialogArrangementSousModeles::Tables() const
{
    return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(static_cast<int>(IDC_TABLES)));
}

BOOL CDialogArrangementSousModeles::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_add.SubclassDlgItem(IDC_ADD, this);
    m_addAll.SubclassDlgItem(IDC_ADD_ALL, this);
    m_removeAll.SubclassDlgItem(IDC_REMOVE_ALL, this);
    m_remove.SubclassDlgItem(IDC_REMOVE, this);
    m_pTree = std::make_unique<CCheckTreeListBox>(this);
    // The tree has to be attached to its control before FillTree and the update methods below use
    // it.
    m_pTree->SubclassDlgItem(IDC_PROPOSALS, this);
    // Without sorting, the lines keep the order of m_proposals and, below each proposal, that of
    // ForEachEntry.
    m_pTree->SetSorted(FALSE);

    if (m_nMode != 0) {
        SetWindowText(GetDLLText(kTextNewArrangementCaption));
        SetDlgItemText(IDC_INTRODUCTION, GetDLLText(kTextNewArrangementIntroduction));
    }
    FillTables();
    FillTree();
    UpdateButtons();
    UpdateStatus();
    return TRUE;
}

void CDialogArrangementSousModeles::FillTables()
{
    CListBox* tables = Tables();
    if (!tables)
        return;
    tables->ResetContent();
    std::vector<CMessageObject*> shown;
    for (POSITION pos = m_proposals.GetHeadPosition(); pos;)
        ForEachEntry(static_cast<CRecuitGroupe*>(m_proposals.GetNext(pos)), [&](CRecuitObject* record) {
            // A table can occur in several proposals but gets one line. The comparison is on the
            // object, not the record, so the first record met stands for the table and is the one
            // AddTables later hands out.
            if (std::find(shown.begin(), shown.end(), record->m_pObject) != shown.end())
                return;
            shown.push_back(record->m_pObject);
            // AddString returns the line where the name landed, which in a sorted list need not be
            // the last, so the record is attached to that index. A negative result means that
            // nothing was added.
            const int line = tables->AddString(record->m_pObject->GetName());
            if (line >= 0)
                tables->SetItemDataPtr(line, record);
        });
    if (tables->GetCount() > 0)
        tables->SetSel(0, TRUE);
}

CCheckTreeListItem* CDialogArrangementSousModeles::AddProposalNode(CRecuitGroupe* proposal)
{
    // The proposal and record pointers stored as line data are the keys by which FindNode,
    // FindLineByData and OnRemove get back from a line to its object.
    CCheckTreeListItem* node = m_pTree->AddItem(nullptr, proposal->m_strName, proposal);
    ForEachEntry(proposal, [&](CRecuitObject* record) { m_pTree->AddItem(node, record->m_pObject->GetName(), record); });
    return node;
}

void CDialogArrangementSousModeles::FillTree()
{
    m_pTree->RemoveAll();
    for (POSITION pos = m_proposals.GetHeadPosition(); pos;)
        AddProposalNode(static_cast<CRecuitGroupe*>(m_proposals.GetNext(pos)));
}

void CDialogArrangementSousModeles::UpdateButtons()
{
    // The argument is the tree level: 1 counts selected proposals, 2 counts selected table
    // entries.
    const BOOL proposals = m_pTree->GetSelectedCount(1) > 0;
    const BOOL entries = m_pTree->GetSelectedCount(2) > 0;
    const CListBox* tables = Tables();
    const BOOL tablesChosen = tables && tables->GetSelCount() > 0;
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    enable(IDOK, proposals);
    enable(IDC_DELETE_SUBMODEL, proposals);
    enable(IDC_REMOVE_ALL, proposals);
    enable(IDC_REMOVE, entries);
    // Adding needs a source and a target, so a chosen table without a selected proposal leaves
    // both buttons disabled.
    enable(IDC_ADD, tablesChosen && proposals);
    enable(IDC_ADD_ALL, tablesChosen && proposals);
}

void CDialogArrangementSousModeles::UpdateStatus()
{
    m_strStatus.Empty();
    CObList selected;
    // A reason is given for a single selected line; with none or several the status is cleared.
    if (m_pTree->GetSelectedObjects(selected) == 1) {
        auto* node = m_pTree->GetItem(m_pTree->FindLineByData(selected.GetHead()));
        // The level is checked before the cast, since the data of a level 2 line is a
        // CRecuitObject and not a proposal.
        if (node && node->m_nLevel == 1) {
            const auto* proposal = static_cast<const CRecuitGroupe*>(selected.GetHead());
            // The first matching reason wins: a proposal flagged both isolated and main shows the
            // isolated text, and one with neither flag nor hub counts as existing.
            if (proposal->m_bIsolated) {
                m_strStatus = GetDLLText(kTextIsolatedReason);
            } else if (proposal->m_bMain) {
                m_strStatus = GetDLLText(kTextMainReason);
            } else if (proposal->m_pHub) {
                // The table's name goes in as text, never as a format.
                CString text = GetDLLText(kTextHubReason);
                const int at = text.Find("%s");
                // With the marker at position 7, the result is the first 7 characters, the name,
                // then the text from position 9 on. A text without the marker is shown unchanged.
                m_strStatus = at < 0 ? text : text.Left(at) + proposal->m_pHub->m_pObject->GetName() + text.Mid(at + 2);
            } else {
                m_strStatus = GetDLLText(kTextExistingReason);
            }
        }
    }
    SetDlgItemText(IDC_STATUS, m_strStatus);
}

void CDialogArrangementSousModeles::OnTreeSelChange()
{
    UpdateButtons();
    UpdateStatus();
}

void CDialogArrangementSousModeles::OnTablesSelChange() { UpdateButtons(); }

BOOL CDialogArrangementSousModeles::IsProposalSelected(const CRecuitGroupe* proposal) const
{
    const int line = m_pTree->FindLineByData(proposal);
    // A proposal that has no line in the tree counts as not selected.
    return line >= 0 && m_pTree->GetSel(line) > 0;
}

void CDialogArrangementSousModeles::AddTables(BOOL all)
{
    CListBox* tables = Tables();
    if (!tables)
        return;
    CObList chosen;
    // Restricted to level 1, so that selected table entries are not mistaken for proposals in the
    // cast below.
    m_pTree->GetSelectedObjects(chosen, 1);
    for (POSITION pos = chosen.GetHeadPosition(); pos;) {
        auto* proposal = static_cast<CRecuitGroupe*>(chosen.GetNext(pos));
        CCheckTreeListItem* node = m_pTree->FindNode(proposal, 1);
        for (int line = 0; line < tables->GetCount(); ++line) {
            if (!all && tables->GetSel(line) <= 0)
                continue;
            auto* record = static_cast<CRecuitObject*>(tables->GetItemDataPtr(line));
            // A proposal that already holds the table is left as it is, which keeps "add all" from
            // doubling its entries.
            if (!record || proposal->Holds(record->m_pObject))
                continue;
            // The record itself is added, not a copy, so one record can sit in several proposals.
            // The tree line that follows keeps the display equal to the list.
            proposal->m_added.AddTail(record);
            m_pTree->AddItem(node, record->m_pObject->GetName(), record);
        }
        if (node)
            m_pTree->ExpandAll(node);
    }
    m_pTree->Invalidate();
    UpdateButtons();
}

void CDialogArrangementSousModeles::OnAdd() { AddTables(FALSE); }
void CDialogArrangementSousModeles::OnAddAll() { AddTables(TRUE); }

void CDialogArrangementSousModeles::OnRemove()
{
    CRecuitGroupe* proposal = nullptr;
    // The walk relies on a proposal's line standing before its entries: the last level 1 line
    // passed is the owner of the level 2 lines after it.
    for (int line = 0; line < m_pTree->GetCount();) {
        CCheckTreeListItem* node = m_pTree->GetItem(line);
        if (node && node->m_nLevel == 1)
            proposal = static_cast<CRecuitGroupe*>(node->m_pData);
        if (node && node->m_nLevel == 2 && m_pTree->GetSel(line) > 0) {
            // The record is taken out of the proposal first, because the node that points to it
            // goes with the line.
            if (proposal)
                proposal->RemoveRecord(static_cast<CRecuitObject*>(node->m_pData));
            m_pTree->DeleteItem(line);
            continue;
        }
        ++line;
    }
    UpdateButtons();
}

void CDialogArrangementSousModeles::OnRemoveAll()
{
    for (POSITION pos = m_proposals.GetHeadPosition(); pos;) {
        auto* proposal = static_cast<CRecuitGroupe*>(m_proposals.GetNext(pos));
        // Emptying a CObList drops the pointers without deleting the objects, so the records
        // behind the table list remain and can be added again. All proposals are emptied, whatever
        // the selection, but they stay in the list themselves.
        proposal->m_added.RemoveAll();
        proposal->m_members.RemoveAll();
        proposal->m_singles.RemoveAll();
    }
    FillTree();
    UpdateButtons();
    UpdateStatus();
}

void CDialogArrangementSousModeles::OnNewSubModel()
{
    CMessageDoc* document = m_pView ? m_pView->GetDocument() : nullptr;
    if (!document)
        return;
    CString name;
    // The number follows the document's present count: with three sub-models, the new one is named
    // with 4.
    name.Format(AfxLoadString(kIdsDefaultSubModelName), document->GetSubModelCount() + 1);
    // The document keeps it from now on, whatever the wizard's end.
    auto* subModel = new CVuePartielle(name);
    document->AddSubModel(subModel);
    // The proposal starts without tables. It is linked to the sub-model so that DeleteProposal can
    // later remove both.
    auto* proposal = new CRecuitGroupe;
    proposal->m_strName = subModel->GetName();
    proposal->m_pSubModel = subModel;
    m_proposals.AddTail(proposal);
    AddProposalNode(proposal);
    UpdateButtons();
}

void CDialogArrangementSousModeles::DeleteProposal(CRecuitGroupe* proposal)
{
    // Removal runs from the outside in: the sub-model, the tree node, the list entry, then the
    // proposal. The pointer is the search key for the node and the list position, so the object
    // has to live until both are gone.
    if (CVuePartielle* subModel = proposal->m_pSubModel) {
        // The records forget the figures that go with the sub-model.
        ForEachEntry(proposal, [&](CRecuitObject* record) {
            // Figures of the same tables in other sub-models are kept; the code tells them apart,
            // and it must be read while the sub-model still exists.
            if (record->m_pFigure && record->m_pFigure->GetSubModelId() == subModel->GetCode())
                record->m_pFigure = nullptr;
        });
        if (CMessageDoc* document = m_pView ? m_pView->GetDocument() : nullptr)
            document->DeleteObject(subModel, 99);
        proposal->m_pSubModel = nullptr;
    }
    if (CCheckTreeListItem* node = m_pTree->FindNode(proposal, 1))
        m_pTree->DeleteNode(node);
    if (POSITION pos = m_proposals.Find(proposal))
        m_proposals.RemoveAt(pos);
    delete proposal;
}

void CDialogArrangementSousModeles::ShowFirstProposal()
{
    // The callers may just have deleted the sub-model on display, so the selection and the view
    // move to the first proposal that remains.
    if (m_pTree->GetCount() > 0)
        m_pTree->SetSel(0, TRUE);
    if (m_proposals.IsEmpty() || !m_pView)
        return;
    if (CVuePartielle* subModel = static_cast<CRecuitGroupe*>(m_proposals.GetHead())->m_pSubModel)
        m_pView->ActivateSubModel(subModel);
}

void CDialogArrangementSousModeles::OnDeleteSubModel()
{
    CObList chosen;
    if (m_pTree->GetSelectedObjects(chosen, 1) == 0)
        return;
    // At least one proposal has to remain: choosing three of three is refused, two of three leads
    // to the question below.
    if (chosen.GetCount() == m_proposals.GetCount()) {
        MessageBoxById(kTextCannotDeleteAll, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (MessageBoxById(kTextDeleteSelected, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The loop walks its own list of pointers, so DeleteProposal can change m_proposals and the
    // tree meanwhile.
    for (POSITION pos = chosen.GetHeadPosition(); pos;)
        DeleteProposal(static_cast<CRecuitGroupe*>(chosen.GetNext(pos)));
    ShowFirstProposal();
    UpdateButtons();
    UpdateStatus();
}

void CDialogArrangementSousModeles::OnOptions()
{
    CDialogArrangementAuto options(this);
    options.DoModal();
}

void CDialogArrangementSousModeles::OnOK()
{
    // Collected before anything is deleted, because DeleteProposal changes both the list walked
    // here and the tree that holds the selection.
    std::vector<CRecuitGroupe*> unselected;
    for (POSITION pos = m_proposals.GetHeadPosition(); pos;)
        if (auto* proposal = static_cast<CRecuitGroupe*>(m_proposals.GetNext(pos)); !IsProposalSelected(proposal))
            unselected.push_back(proposal);
    BOOL remove = FALSE;
    // Deletion is offered in a non-zero mode alone, when fewer lines are selected than the tree
    // has. In mode 0, or after "No", unselected proposals stay in the list.
    if (m_nMode != 0 && m_pTree->GetSelCount() < m_pTree->GetCount())
        remove = AfxMessageBox(AfxLoadString(kIdpDeleteUnselected), MB_YESNO | MB_ICONQUESTION) == IDYES;
    for (CRecuitGroupe* proposal : unselected) {
        // Cleared even for a proposal that is kept, so the caller can tell it from the selected
        // ones.
        proposal->m_bAnneal = FALSE;
        if (remove)
            DeleteProposal(proposal);
    }
    ShowFirstProposal();
    EndDialog(IDOK);
}

void CDialogArrangementSousModeles::OnCancel()
{
    // Sub-models the layout made for proposals left unselected go again.
    CMessageDoc* document = m_pView ? m_pView->GetDocument() : nullptr;
    for (POSITION pos = m_proposals.GetHeadPosition(); pos;) {
        auto* proposal = static_cast<CRecuitGroupe*>(m_proposals.GetNext(pos));
        // A sub-model survives the cancel if it was not created for the proposal or if the
        // proposal is selected.
        if (!proposal->m_bCreated || !proposal->m_pSubModel || IsProposalSelected(proposal))
            continue;
        // The document lets go of the sub-model before it is deleted, so that it keeps no pointer
        // to a freed object.
        if (document)
            document->RemoveSubModel(proposal->m_pSubModel);
        delete proposal->m_pSubModel;
        // The proposal itself stays in the caller's list and must not point to the deleted
        // sub-model.
        proposal->m_pSubModel = nullptr;
    }
    EndDialog(IDCANCEL);
}

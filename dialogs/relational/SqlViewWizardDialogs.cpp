/*
 * Provides three dialogs for building an SQL view: picking source tables and views, defining a
 * join or a condition, and defining a result column. The last two read table instances and their
 * columns from the shared draft and show them as trees, where column lines carry their entry and
 * table lines carry nothing. Selections are turned back into entry numbers, which the dialogs keep
 * in their members for the caller together with texts and the operator. In each dialog the trees
 * must be attached to their controls and filled before the routines that enable controls give a
 * final state.
 */
#include "dialogs/relational/SqlViewWizardDialogs.h"

#include "controls/general/CheckTreeListBox.h"
#include "document/ModelAccess.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/SqlViewDraft.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// The group labels are loaded with AfxLoadString, whereas the warning title goes through
// GetDLLText.
constexpr UINT kTableGroup = kIdsTable;
constexpr UINT kViewGroup = kIdsSqlView;
constexpr UINT kWizardTitle = CSqlViewDraft::kMessageTitle;

void WarnBox(UINT textId)
{
    MessageBoxWithCaption(GetDLLText(static_cast<int>(textId)), GetDLLText(static_cast<int>(kWizardTitle)),
                          MB_OK | MB_ICONEXCLAMATION);
}

// The entries of the selected lines of a tree whose entry lines carry them
// and whose other lines carry nothing.
std::vector<CSqlAttribut*> SelectedEntries(const CCheckTreeListBox* tree)
{
    // A tree that is null or has no window yet gives an empty result, so callers may ask before
    // the dialog is fully set up.
    std::vector<CSqlAttribut*> entries;
    if (!tree || !tree->GetSafeHwnd())
        return entries;
    CObList objects;
    tree->GetSelectedObjects(objects);
    // The cast is unchecked: a tree passed here must carry CSqlAttribut entries and no other kind
    // of object.
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        entries.push_back(static_cast<CSqlAttribut*>(objects.GetNext(pos)));
    return entries;
}

void EnableItem(CWnd& dialog, UINT id, BOOL enable)
{
    if (CWnd* item = dialog.GetDlgItem(id))
        item->EnableWindow(enable);
}

void ShowItem(CWnd& dialog, UINT id, BOOL show)
{
    if (CWnd* item = dialog.GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

// --- Tables and views ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogSelectionTablesVues, CDialog)
    ON_LBN_SELCHANGE(IDC_OBJECTS, OnSelectionChange)
END_MESSAGE_MAP()

CDialogSelectionTablesVues::CDialogSelectionTablesVues(CVueSQL* editedView, CMessageDoc* owner, CObList& result,
                                                       CWnd* parent)
    : CDialog(IDD, parent), m_pEditedView(editedView), m_pDocument(owner), m_result(result)
{
}

// Destroying m_pTree needs the complete CCheckTreeListBox type, which is included here.
CDialogSelectionTablesVues::~CDialogSelectionTablesVues() = default;

BOOL CDialogSelectionTablesVues::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pTree = std::make_unique<CCheckTreeListBox>(this);
    m_pTree->SubclassDlgItem(IDC_OBJECTS, this);
    m_pTree->SetSorted(FALSE);
    // Adds the objects of one type under a group line. Without a document it adds nothing, and OK
    // then stays disabled.
    auto fill = [&](WORD typeCode, UINT groupLabel) {
        if (!m_pDocument)
            return;
        CObList objects;
        modeldoc::CollectObjectsOfType(m_pDocument, typeCode, &objects);
        CCheckTreeListItem* group = nullptr;
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            auto* object = static_cast<CMessageObject*>(objects.GetNext(pos));
            // The edited view is left out, so it cannot be chosen as a source of itself. If it is
            // the only view in the model, the group of views does not appear.
            if (object == m_pEditedView)
                continue;
            // A group shows only with an object in it, open from the start.
            if (!group)
                group = m_pTree->AddItem(nullptr, AfxLoadString(groupLabel), nullptr, TRUE, FALSE);
            m_pTree->AddItem(group, object->GetName(), object, FALSE, FALSE);
        }
    };
    // The tree is unsorted, so this order puts the tables above the views.
    fill(CTable::kTypeCode, kTableGroup);
    fill(CVueSQL::kTypeCode, kViewGroup);
    OnSelectionChange();
    return TRUE;
}

void CDialogSelectionTablesVues::OnSelectionChange()
{
    EnableItem(*this, IDOK, m_pTree && m_pTree->GetSelectedCount(2) > 0);
}

// Replaces the caller's list with the selected objects. An empty selection returns before the list
// is cleared, so the caller's earlier content survives both that and a cancel. The count and the
// collection use the same argument, to judge the same lines.
void CDialogSelectionTablesVues::OnOK()
{
    if (!m_pTree || m_pTree->GetSelectedCount(2) == 0)
        return;
    m_result.RemoveAll();
    m_pTree->GetSelectedObjects(m_result, 2);
    CDialog::OnOK();
}

// --- Join and condition ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogJointure, CDialog)
    ON_LBN_SELCHANGE(IDC_PARENT, UpdateControls)
    ON_LBN_SELCHANGE(IDC_CHILD, UpdateControls)
    ON_EN_CHANGE(IDC_VALUE, UpdateControls)
    ON_CBN_SELCHANGE(IDC_CODES, OnCodeChosen)
    ON_BN_CLICKED(IDC_ADD, OnAddCode)
END_MESSAGE_MAP()

CDialogJointure::CDialogJointure(CMessageDoc* model, CSqlViewDraft* wizard, CWnd* parent)
    : CDialog(IDD, parent), m_pModel(model), m_pWizard(wizard)
{
    // A missing picture makes construction itself fail, before any window exists.
    if (!m_add.LoadBitmaps("ADDDWU", "ADDDWD", nullptr, "ADDDWDIS"))
        AfxThrowResourceException();
}

CDialogJointure::~CDialogJointure() = default;

// Adds one branch per table instance, titled with its alias, and below it the columns that the
// draft finds by number. The column whose number equals current starts selected. Numbers the draft
// cannot resolve are skipped.
void CDialogJointure::FillTree(CCheckTreeListBox& tree, DWORD current)
{
    tree.SetSorted(FALSE);
    if (!m_pWizard)
        return;
    for (const auto& [number, instance] : m_pWizard->GetTables()) {
        CCheckTreeListItem* node = tree.AddItem(nullptr, instance->m_strAlias, nullptr, TRUE, FALSE);
        for (int i = 0; i < instance->m_columns.GetSize(); ++i) {
            CSqlAttribut* entry = m_pWizard->FindAttribut(instance->m_columns[i]);
            if (!entry || entry->m_lAttribute == 0)
                continue; // "*" is no column to compare
            tree.AddItem(node, entry->m_strName, entry, FALSE, FALSE, TRUE, entry->m_nNumber == current);
        }
    }
}

BOOL CDialogJointure::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pParentTree = std::make_unique<CCheckTreeListBox>(this);
    m_pParentTree->SubclassDlgItem(IDC_PARENT, this);
    m_pChildTree = std::make_unique<CCheckTreeListBox>(this);
    m_pChildTree->SubclassDlgItem(IDC_CHILD, this);
    if (m_add.SubclassDlgItem(IDC_ADD, this))
        m_add.SizeToContent();
    m_operators.SubclassDlgItem(IDC_OPERATOR, this);
    m_codes.SubclassDlgItem(IDC_CODES, this);
    m_value.SubclassDlgItem(IDC_VALUE, this);

    // All controls are attached by now because setting the condition text can raise a change
    // message. UpdateControls would then run at once and use the parent tree, the code list and
    // the add button.
    if (m_nConditionMode) {
        ShowItem(*this, IDC_CHILD, FALSE);
        m_value.SetWindowText(m_strCondition);
        ShowItem(*this, IDC_VALUE, TRUE);
        ShowItem(*this, IDC_CODES, TRUE);
        ShowItem(*this, IDC_ADD, TRUE);
        if (CWnd* label = GetDlgItem(IDC_CHILD_LABEL))
            label->SetWindowText(GetDLLText(kConditionLabel));
        SetWindowText(GetDLLText(kConditionTitle));
    } else {
        ShowItem(*this, IDC_VALUE, FALSE);
        ShowItem(*this, IDC_CODES, FALSE);
        ShowItem(*this, IDC_ADD, FALSE);
    }
    // The position in this array is the operator's stored value: 0 is "=", 3 is "<". OnOK relies
    // on 0, 4 and 5 being the operators that include equality, so a reordering must change both
    // places.
    static const char* const kOperators[] = {"=", "<>", ">", "<", "=>", "<="};
    for (int i = 0; i < 6; ++i)
        m_operators.SetItemData(m_operators.AddString(kOperators[i]), static_cast<DWORD_PTR>(i));
    // A stored operator outside 0 to 5 falls back to the first entry.
    m_operators.SetCurSel(m_nOperator >= 0 && m_nOperator < 6 ? m_nOperator : 0);

    FillTree(*m_pParentTree, m_nParentColumn);
    if (!m_nConditionMode)
        FillTree(*m_pChildTree, m_nChildColumn);
    UpdateControls();
    return TRUE;
}

// Returns the column only when exactly one is selected; no column and several columns both give
// null.
CSqlAttribut* CDialogJointure::SelectedColumn(CCheckTreeListBox* tree) const
{
    const std::vector<CSqlAttribut*> entries = SelectedEntries(tree);
    return entries.size() == 1 ? entries.front() : nullptr;
}

// Recomputes which controls are usable. A join needs one column in each tree, a condition one
// column and a non-empty text. In condition mode it also refills the code list from the selected
// column's coded values.
void CDialogJointure::UpdateControls()
{
    CSqlAttribut* parent = SelectedColumn(m_pParentTree.get());
    if (!m_nConditionMode) {
        EnableItem(*this, IDOK, parent && SelectedColumn(m_pChildTree.get()));
        return;
    }
    m_strCondition = m_value.GetWindowText();
    EnableItem(*this, IDOK, parent && !m_strCondition.IsEmpty());
    m_codes.EnableWindow(parent != nullptr);
    // Refilling the list drops the picked code, so adding is disabled until a code is picked
    // again. This happens after each edit of the condition text too, since typing also leads here.
    m_add.EnableWindow(FALSE);
    if (!parent)
        return;
    m_codes.ResetContent();
    // The column's attribute id is looked up in the model. If there is no model, or the id does
    // not lead to a data item, the code list stays empty.
    auto* item = m_pModel ? DYNAMIC_DOWNCAST(CDataItem, modeldoc::FindById(m_pModel, parent->m_lAttribute)) : nullptr;
    if (!item)
        return;
    const CObList& values = item->GetCodedValueList();
    for (POSITION pos = values.GetHeadPosition(); pos;)
        if (const auto* value = static_cast<const CValeurCodee*>(values.GetNext(pos)))
            m_codes.AddString(value->GetValue());
}

void CDialogJointure::OnCodeChosen() { m_add.EnableWindow(m_codes.GetCurSel() >= 0); }

void CDialogJointure::OnAddCode()
{
    const int chosen = m_codes.GetCurSel();
    if (chosen < 0)
        return;
    // The code is copied out before the text changes, because the change can run UpdateControls,
    // which empties the list.
    CString code;
    m_codes.GetLBText(chosen, code);
    // The quoted code replaces the selected text or goes in at the caret: picking A1 inserts "A1"
    // with its quotes. TRUE lets the user undo the insertion in the field.
    m_value.ReplaceSel("\"" + code + "\"", TRUE);
    UpdateControls();
}

void CDialogJointure::OnOK()
{
    const int op = m_operators.GetCurSel();
    CSqlAttribut* parent = SelectedColumn(m_pParentTree.get());
    if (op < 0 || !parent)
        return;
    // The operator comes from the item's data and not from its position in the list.
    m_nOperator = static_cast<int>(m_operators.GetItemData(op));
    m_nParentColumn = parent->m_nNumber;
    if (m_nConditionMode) {
        m_strCondition = m_value.GetWindowText();
        CDialog::OnOK();
        return;
    }
    CSqlAttribut* child = SelectedColumn(m_pChildTree.get());
    if (!child)
        return;
    // Each entry belongs to one table instance, so equal pointers mean the same column of the same
    // instance. Such a join is refused with either operator kind; only the message differs, so
    // "<=" gets the equality text and "<>" the other.
    if (child == parent) {
        const BOOL equality = m_nOperator == 0 || m_nOperator == 4 || m_nOperator == 5;
        WarnBox(equality ? kSameColumnEqual : kSameColumn);
        return;
    }
    m_nChildColumn = child->m_nNumber;
    CDialog::OnOK();
}

// --- Result column ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogColonneRequete, CDialog)
    ON_LBN_SELCHANGE(IDC_TREE, ApplyTreeSelection)
    ON_BN_CLICKED(IDC_ATTRIBUTE, ApplyMode)
    ON_BN_CLICKED(IDC_EXPRESSION_MODE, ApplyMode)
END_MESSAGE_MAP()

CDialogColonneRequete::CDialogColonneRequete(CMessageDoc* document, CSqlViewDraft* wizard, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_pWizard(wizard)
{
}

CDialogColonneRequete::~CDialogColonneRequete() = default;

void CDialogColonneRequete::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ALIAS, m_strAlias);
    DDX_Text(dx, IDC_EXPRESSION, m_strExpression);
    // The radio group starts at IDC_ATTRIBUTE, so mode 0 is a column picked in the tree and mode 1
    // a typed expression.
    DDX_Radio(dx, IDC_ATTRIBUTE, m_nMode);
}

BOOL CDialogColonneRequete::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pTree = std::make_unique<CCheckTreeListBox>(this);
    m_pTree->SubclassDlgItem(IDC_TREE, this);
    if (m_pWizard) {
        const CSqlAttribut* origin = m_pWizard->FindAttribut(m_nOrigin);
        // Origin 0 means that no column has been chosen yet. Otherwise the number of the origin's
        // table decides which branch starts open.
        const DWORD current = m_nOrigin && origin ? origin->m_nTable : 0;
        for (const auto& [number, instance] : m_pWizard->GetTables()) {
            // Tables sort by name; their columns keep the table's order.
            CCheckTreeListItem* node = m_pTree->AddItem(nullptr, instance->m_strAlias, nullptr,
                                                        instance->m_nNumber == current, FALSE, TRUE, FALSE, FALSE);
            for (int i = 0; i < instance->m_columns.GetSize(); ++i)
                if (CSqlAttribut* entry = m_pWizard->FindAttribut(instance->m_columns[i]))
                    m_pTree->AddItem(node, entry->m_strName, entry, FALSE, FALSE, TRUE,
                                     m_nOrigin != 0 && entry->m_nNumber == m_nOrigin, FALSE);
        }
    }
    // The base class has already sent the members to the controls, so the read inside
    // ApplyTreeSelection gets the caller's values back before the alias is set from the selected
    // column.
    if (m_nOrigin)
        ApplyTreeSelection();
    // ApplyMode begins by reading the controls, so they must show the members first.
    UpdateData(FALSE);
    ApplyMode();
    return TRUE;
}

CSqlAttribut* CDialogColonneRequete::SelectedAttribute() const
{
    const std::vector<CSqlAttribut*> entries = SelectedEntries(m_pTree.get());
    return entries.size() == 1 ? entries.front() : nullptr;
}

void CDialogColonneRequete::ApplyMode()
{
    UpdateData(TRUE);
    // An expression has no origin column, so the tree loses its selection. The alias is enabled
    // again because a selected "*" may have disabled it.
    if (m_nMode == 1) {
        if (m_pTree)
            m_pTree->SetCurSel(-1); // a single-selection list
        EnableItem(*this, IDC_ALIAS, TRUE);
    }
    EnableItem(*this, IDC_TREE, m_nMode == 0);
    EnableItem(*this, IDC_EXPRESSION, m_nMode == 1);
}

void CDialogColonneRequete::ApplyTreeSelection()
{
    CSqlAttribut* entry = SelectedAttribute();
    if (!entry) {
        ApplyMode();
        return;
    }
    // The controls are read first so that a typed expression and the chosen mode survive the write
    // back at the end.
    UpdateData(TRUE);
    if (entry->m_lAttribute == 0) {
        m_strAlias.Empty();
        EnableItem(*this, IDC_ALIAS, FALSE);
    } else {
        // If the result already has a column made from this entry, its name is proposed. A column
        // NAME already used as CUSTOMER gives CUSTOMER, an unused one gives NAME.
        const CSqlAttribut* built = m_pWizard ? m_pWizard->FindResultColumn(CString(), entry->m_nNumber) : nullptr;
        m_strAlias = built ? built->m_strName : entry->m_strName;
        EnableItem(*this, IDC_ALIAS, TRUE);
    }
    UpdateData(FALSE);
}

void CDialogColonneRequete::Warn(UINT textId) { WarnBox(textId); }

// Checks the fields and closes only when they are complete; each refusal leaves the dialog open.
// On success either the expression or the origin is set and the other is cleared, so the caller
// can tell the two kinds apart.
void CDialogColonneRequete::OnOK()
{
    UpdateData(TRUE);
    if (m_nMode == 0) {
        m_strExpression.Empty();
    } else if (m_strExpression.IsEmpty()) {
        Warn(kEmptyExpression);
        return;
    }
    if (m_nMode == 1) {
        m_nOrigin = 0;
    } else {
        CSqlAttribut* entry = SelectedAttribute();
        if (!entry) {
            Warn(kOneAttribute);
            return;
        }
        m_nOrigin = entry->m_nNumber;
        // "*" takes no alias, so it is accepted here, ahead of the alias and name checks below.
        if (entry->m_lAttribute == 0) {
            m_strAlias.Empty();
            EndDialog(IDOK);
            return;
        }
    }
    if (m_strAlias.IsEmpty()) {
        Warn(kEmptyAlias);
        return;
    }
    // The check receives the alias by address and may alter it, so after a refusal the fields are
    // refreshed from the members.
    if (m_pDocument && !modeldoc::CheckObjectName(m_pDocument, modeldoc::kLogical, this, &m_strAlias, TRUE)) {
        UpdateData(FALSE);
        return;
    }
    // CDialog::OnOK would read the controls once more and overwrite an alias that the check had
    // changed.
    EndDialog(IDOK);
}

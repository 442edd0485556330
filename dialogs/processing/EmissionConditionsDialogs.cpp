/*
 * Edits the emission conditions of an activity on working copies, and offers a second dialog that
 * supplies texts for new conditions. The copies form one flat list in which a sub-condition
 * belongs to the nearest top-level condition before it, so order and flag together make up the
 * hierarchy. Commands change that list and then call FillList, which rebuilds the tree lines and
 * restores the selection. OnOK first applies what is in the entry fields, then hands the copies to
 * the activity inside an undo block. The second dialog returns names and percentages in matching
 * order, which OnMore passes to Create one by one.
 */
#include "dialogs/processing/EmissionConditionsDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/view/MessageView.h"
#include "document/ModelAccess.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "document/ProjectObjectsHost.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/Activite.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

#include <algorithm>
#include <set>

namespace {

// "Ce nom de condition d'émission existe déjà !"
constexpr UINT kStringNameTaken = 20152;
// Base-library texts: a percentage that is not a number, the sums above 100.
constexpr int kTextNotANumber = 12051;
constexpr int kTextConditionsOver = 12052;
constexpr int kTextSubConditionsOver = 12053;
// The choice dialog: the profile section and keys of its three texts, their
// defaults, the question before opening a model, the three scopes.
constexpr int kTextSection = 10076;
constexpr int kTextAlwaysKey = 10077;
constexpr int kTextTrueKey = 10078;
constexpr int kTextFalseKey = 10079;
constexpr int kTextAlwaysDefault = 10080;
constexpr int kTextFalseDefault = 10081;
constexpr int kTextTrueDefault = 10082;
constexpr int kTextOpenModel = kDllOpenModelQuestion;
// The scope texts have consecutive numbers from here: 10085, 10086 and 10087.
constexpr int kTextFirstScope = 10085;
constexpr int kScopeCount = 3;

// The label stops this far before the percentage column.
constexpr int kLabelGap = 11;
// Lines of conditions shown from another model.
constexpr COLORREF kForeignColour = RGB(192, 192, 192);

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Zero gives an empty text, so a condition without a percentage shows none. An empty field is read
// back as 0, which keeps the two directions consistent.
CString PercentText(WORD percentage)
{
    CString text;
    if (percentage)
        text.Format("%u", static_cast<unsigned>(percentage));
    return text;
}

WORD PercentOf(const CRegleEmission* condition) { return static_cast<WORD>(condition->GetPercentage()); }

// An empty text passes, which allows a condition without a percentage. A sign or a decimal point
// does not: "-5" and "12.5" are refused.
BOOL AllDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return FALSE;
    return TRUE;
}

void Warn(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION); }

} // namespace

// --- CConditionLine, CListBoxConditionsEmission -----------------------------------------------

CConditionLine::~CConditionLine()
{
    // A condition shown from another model belongs to its line.
    if (!m_bOwn)
        delete m_pCondition;
}

// Paints a line in two passes: the tree draws node and label within a clipped area, then the
// percentage is drawn in its own column. Lines without a percentage end after the first pass.
void CListBoxConditionsEmission::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* node = reinterpret_cast<const CCheckTreeListItem*>(drawItem->itemData);
    // An item number of -1 is how Windows asks for the focus of an empty list to be drawn; there
    // is no node then.
    if (static_cast<int>(drawItem->itemID) < 0 || !node)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect line(drawItem->rcItem);
    const int percentX = line.left + m_nPercentX;
    // The tree draws the node, its label cut short of the percentage column.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(line.left, line.top, percentX - kLabelGap, line.bottom);
    CCheckTreeListBox::DrawItem(drawItem);
    // The clip area has to be lifted again, or the percentage drawn below would fall outside it.
    dc->RestoreDC(saved);

    const auto* record = dynamic_cast<const CConditionLine*>(node->m_pData);
    const CString percent = record ? PercentText(PercentOf(record->m_pCondition)) : CString();
    if (percent.IsEmpty())
        return;
    // The highlight runs on from the label to the end of the percentage.
    const int labelEnd =
        std::min(TreeTextX(line.left, node->m_nLevel) + dc->GetTextExtent(node->m_strText).cx + 1, percentX - kLabelGap);
    // Only the copy gets the narrower rectangle, from the end of the label to one pixel past the
    // percentage; the caller's structure stays as it was.
    DRAWITEMSTRUCT tail = *drawItem;
    tail.rcItem = CRect(labelEnd, line.top, percentX + dc->GetTextExtent(percent).cx + 1, line.bottom);
    DrawOwnerDrawnLine(tail, m_colours, node->m_crText, [&](CDC& target, const CRect& rect) {
        target.ExtTextOut(percentX, rect.top, ETO_CLIPPED, &rect, percent);
    });
}

// --- CDialogConditionsEmission ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogConditionsEmission, CDialog)
    ON_EN_UPDATE(IDC_NAME, OnNameUpdate)
    ON_LBN_SELCHANGE(IDC_CONDITIONS, OnSelchange)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_BN_CLICKED(IDC_RIGHT, OnRight)
    ON_BN_CLICKED(IDC_LEFT, OnLeft)
    ON_BN_CLICKED(IDC_MORE, OnMore)
END_MESSAGE_MAP()

CDialogConditionsEmission::CDialogConditionsEmission(CActivite* activity, const CString& name, CMessageView* view,
                                                     CWnd* parent)
    : CDialog(IDD, parent), m_strName(name), m_pActivity(activity), m_pView(view), m_list(this)
{
    // The activity's own conditions are not touched before OnOK, which is why cancelling has
    // nothing to restore.
    if (m_pActivity) {
        for (POSITION pos = m_pActivity->GetConditions().GetHeadPosition(); pos;) {
            CRegleEmission* copy = nullptr;
            static_cast<CRegleEmission*>(m_pActivity->GetConditions().GetNext(pos))->CopyTo(&copy);
            m_conditions.AddTail(copy);
        }
        m_strPrefix = m_pActivity->GetPrefix();
        m_strShortName = m_pActivity->GetShortName();
    }
    if (!m_up.LoadBitmaps("UPARROWU", "UPARROWD", nullptr, "UPARROWDIS") ||
        !m_down.LoadBitmaps("DWARROWU", "DWARROWD", nullptr, "DWARROWDIS") ||
        !m_right.LoadBitmaps("RTARROWU", "RTARROWD", nullptr, "RTARROWDIS") ||
        !m_left.LoadBitmaps("LFARROWU", "LFARROWD", nullptr, "LFARROWDIS")) {
        // The destructor does not run for an object whose constructor throws, so the copies have
        // to be deleted here.
        DeleteWorking();
        AfxThrowResourceException();
    }
}

CDialogConditionsEmission::~CDialogConditionsEmission()
{
    // The tree refers to the line records, so it is emptied before they are deleted. The lines
    // delete the conditions copied from another model; the working copies go in DeleteWorking.
    m_list.RemoveAll();
    for (CConditionLine* line : m_lines)
        delete line;
    DeleteWorking();
}

void CDialogConditionsEmission::DeleteWorking()
{
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;)
        delete m_conditions.GetNext(pos);
    // Emptying the list makes a second call harmless: OnOK and OnCancel call this first, and the
    // destructor calls it again.
    m_conditions.RemoveAll();
}

BOOL CDialogConditionsEmission::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    // The order of the lines carries meaning, as a sub-condition belongs to the condition above
    // it, so the list must not sort them.
    m_list.SetSorted(FALSE);
    m_list.SubclassDlgItem(IDC_CONDITIONS, this);
    for (auto [button, id] : {std::pair{&m_up, IDC_UP}, {&m_down, IDC_DOWN}, {&m_right, IDC_RIGHT}, {&m_left, IDC_LEFT}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    CRect list, heading;
    m_list.GetWindowRect(&list);
    if (CWnd* column = GetDlgItem(IDC_PERCENT_HEADING)) {
        column->GetWindowRect(&heading);
        // The column position is taken from the heading in the dialog template: a heading at x 400
        // and a list starting at x 150 give 250.
        m_list.m_nPercentX = heading.left - list.left;
    }
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SendMessage(EM_LIMITTEXT, kNameLimit);
    if (CWnd* percent = GetDlgItem(IDC_PERCENT))
        percent->SendMessage(EM_LIMITTEXT, kPercentLimit);
    // The first fill selects the line of the name given to the constructor, if a working condition
    // has that name.
    FillList();
    UpdateControls();
    return TRUE;
}

void CDialogConditionsEmission::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_SHORT_NAME, m_strShortName);
    DDX_Text(dx, IDC_PREFIX, m_strPrefix);
    DDX_Text(dx, IDC_PERCENT, m_strPercent);
}

CActivite* CDialogConditionsEmission::CorrespondingActivity() const
{
    // The first activity of another model tied to this one: its conditions show greyed.
    for (CMessageObject* object : GetDetailSubModelHost().CollectParentUnits(m_pActivity, CActivite::kTypeCode))
        if (auto* activity = DYNAMIC_DOWNCAST(CActivite, object); activity && activity != m_pActivity)
            return activity;
    return nullptr;
}

// Rebuilds the counts from the order of the list: A, a1, a2, B, with a1 and a2 as sub-conditions,
// gives A a count of 2 and B a count of 0. It also changes the data: a sub-condition at the head
// of the list becomes a top-level condition.
void CDialogConditionsEmission::CountSubConditions()
{
    CRegleEmission* parent = nullptr;
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;) {
        auto* condition = static_cast<CRegleEmission*>(m_conditions.GetNext(pos));
        // A sub-condition needs a condition before it.
        if (condition->IsSubCondition() && !parent)
            condition->SetSubCondition(FALSE);
        if (condition->IsSubCondition()) {
            // The parent cannot be null here, because a sub-condition without one has just been
            // raised to the top level.
            parent->SetSubConditionCount(static_cast<short>(parent->GetSubConditionCount() + 1));
        } else {
            parent = condition;
            // Starting again from zero keeps repeated calls from adding to the former count.
            parent->SetSubConditionCount(0);
        }
    }
}

// Rebuilds the tree from the working conditions, followed by those of the corresponding activity.
// The given conditions are selected afterwards; with none given, the condition named by m_strName
// is. It ends in SelectionChanged, so the entry fields are overwritten from the new selection.
void CDialogConditionsEmission::FillList(const std::vector<CRegleEmission*>& select)
{
    CountSubConditions();
    // Parents stay open across the refill.
    std::set<const CRegleEmission*> expanded;
    // Open parents are remembered by condition, since the line records are about to be deleted.
    // Lines from another model are left out because their conditions are deleted with them.
    for (const CConditionLine* line : m_lines)
        if (const CCheckTreeListItem* node = m_list.FindNode(line))
            if (node->m_bExpanded && line->m_bOwn)
                expanded.insert(line->m_pCondition);
    m_list.SetRedraw(FALSE);
    // The tree has to let go of the line records before they are deleted.
    m_list.RemoveAll();
    for (CConditionLine* line : m_lines)
        delete line;
    m_lines.clear();

    auto addLines = [&](const CObList& conditions, BOOL own) {
        CCheckTreeListItem* parent = nullptr;
        for (POSITION pos = conditions.GetHeadPosition(); pos;) {
            auto* condition = static_cast<CRegleEmission*>(conditions.GetNext(pos));
            CRegleEmission* shown = condition;
            if (!own) {
                // A condition of the other model is hidden when a working condition already has
                // its name.
                if (FindWorking(condition->GetName()))
                    continue;
                shown = nullptr;
                // The line gets its own copy, which its destructor deletes, so the other model's
                // condition is never held by this dialog.
                condition->CopyTo(&shown);
            }
            auto* line = new CConditionLine(shown, own);
            m_lines.push_back(line);
            // A sub-condition with no parent line so far is shown at the top level. This can
            // happen for the other model, whose parent condition may have been skipped just above.
            const BOOL sub = shown->IsSubCondition() && parent;
            CCheckTreeListItem* node = m_list.AddItem(sub ? parent : nullptr, shown->GetName(), line, FALSE, FALSE);
            if (!own)
                node->m_crText = kForeignColour;
            if (!sub)
                parent = node;
        }
    };
    addLines(m_conditions, TRUE);
    if (CActivite* other = CorrespondingActivity())
        addLines(other->GetConditions(), FALSE);

    for (const CConditionLine* line : m_lines)
        if (expanded.count(line->m_pCondition))
            if (CCheckTreeListItem* node = m_list.FindNode(line); node && node->HasChildren())
                m_list.Expand(m_list.FindItemIndex(node));
    std::vector<CRegleEmission*> wanted = select;
    if (wanted.empty() && !m_strName.IsEmpty())
        if (CRegleEmission* named = FindWorking(m_strName))
            wanted.push_back(named);
    for (CRegleEmission* condition : wanted) {
        // Lines are found by the address of the condition, so a selection survives a refill even
        // after a rename or a move.
        const auto found = std::find_if(m_lines.begin(), m_lines.end(),
                                        [&](const CConditionLine* line) { return line->m_pCondition == condition; });
        CCheckTreeListItem* node = found != m_lines.end() ? m_list.FindNode(*found) : nullptr;
        if (!node)
            continue;
        // A closed parent is opened first, so that its sub-condition has a line that can be
        // selected.
        if (node->m_pParent && node->m_pParent != m_list.GetRoot() && !node->m_pParent->m_bExpanded)
            m_list.Expand(m_list.FindItemIndex(node->m_pParent));
        const int index = m_list.FindItemIndex(node);
        if (index >= 0)
            m_list.SetSel(index, TRUE);
    }
    m_list.EndUpdate();
    SelectionChanged();
}

std::vector<CConditionLine*> CDialogConditionsEmission::SelectedLines() const
{
    CObList objects;
    m_list.GetSelectedObjects(objects);
    std::vector<CConditionLine*> lines;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        lines.push_back(static_cast<CConditionLine*>(objects.GetNext(pos)));
    return lines;
}

// Commands that change conditions go through this filter, which keeps the greyed lines of the
// other model out of them.
std::vector<CRegleEmission*> CDialogConditionsEmission::SelectedOwnConditions() const
{
    std::vector<CRegleEmission*> conditions;
    for (const CConditionLine* line : SelectedLines())
        if (line->m_bOwn)
            conditions.push_back(line->m_pCondition);
    return conditions;
}

// The entry fields follow the first selected line, or become empty without a selection. Text typed
// but not yet applied is lost here.
void CDialogConditionsEmission::SelectionChanged()
{
    const std::vector<CConditionLine*> lines = SelectedLines();
    if (lines.empty()) {
        m_strName.Empty();
        m_strPercent.Empty();
    } else {
        m_strName = lines.front()->m_pCondition->GetName();
        m_strPercent = PercentText(PercentOf(lines.front()->m_pCondition));
    }
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_PERCENT, m_strPercent);
    UpdateControls();
}

void CDialogConditionsEmission::UpdateControls()
{
    if (!m_list.GetSafeHwnd())
        return;
    const std::vector<CConditionLine*> lines = SelectedLines();
    const size_t count = lines.size();
    // With no selection the fields stay open, as they then describe a condition to be created.
    // With several lines selected, the first one decides.
    const BOOL own = lines.empty() || lines.front()->m_bOwn;
    const BOOL named = !Trimmed(GetDlgItemText(IDC_NAME)).IsEmpty();
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    };
    // Creating needs an empty selection and modifying exactly one own line, so the two buttons are
    // never enabled together.
    enable(IDC_CREATE, named && count == 0);
    enable(IDC_MODIFY, named && count == 1 && own);
    enable(IDC_DELETE, count == 1 && own);
    // Moving works on several lines at once, unlike modifying and deleting.
    for (UINT id : {IDC_UP, IDC_DOWN, IDC_RIGHT, IDC_LEFT})
        enable(id, count >= 1 && own);
    enable(IDC_NAME, count <= 1 && own);
    enable(IDC_PERCENT, count <= 1 && own);
}

void CDialogConditionsEmission::OnNameUpdate()
{
    // Filling the fields in CDialog::OnInitDialog can already raise this notification, before the
    // list has been attached to its window.
    if (!m_list.GetSafeHwnd())
        return;
    m_strName = Trimmed(GetDlgItemText(IDC_NAME));
    UpdateControls();
}

void CDialogConditionsEmission::OnSelchange() { SelectionChanged(); }

// The comparison takes case into account. Create and Modify both rely on this search to keep a
// name from being used twice.
CRegleEmission* CDialogConditionsEmission::FindWorking(const CString& name) const
{
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;) {
        auto* condition = static_cast<CRegleEmission*>(m_conditions.GetNext(pos));
        if (condition->GetName() == name)
            return condition;
    }
    return nullptr;
}

// Remembers the last top-level condition while walking towards the given one: in A, a1, B, b1 the
// parent of b1 is B. The result is null for a top-level condition and for one that is not in the
// list.
CRegleEmission* CDialogConditionsEmission::ParentOf(const CRegleEmission* condition) const
{
    CRegleEmission* parent = nullptr;
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;) {
        auto* current = static_cast<CRegleEmission*>(m_conditions.GetNext(pos));
        if (current == condition)
            return current->IsSubCondition() ? parent : nullptr;
        if (!current->IsSubCondition())
            parent = current;
    }
    return nullptr;
}

// Returns FALSE only for a text that is not made of digits. A sum above 100 brings up a warning,
// but the value is still accepted. Null stands for a new condition, which is counted at the top
// level.
BOOL CDialogConditionsEmission::CheckPercentage(const CRegleEmission* condition)
{
    const CString text = Trimmed(GetDlgItemText(IDC_PERCENT));
    if (!AllDigits(text)) {
        CString message;
        message.Format(GetDLLText(kTextNotANumber), static_cast<LPCTSTR>(text));
        Warn(message);
        SetDlgItemText(IDC_PERCENT, "");
        m_strPercent.Empty();
        if (CWnd* percent = GetDlgItem(IDC_PERCENT))
            percent->SetFocus();
        return FALSE;
    }
    const CRegleEmission* parent = condition ? ParentOf(condition) : nullptr;
    // The percentages of the condition's level: its parent's sub-conditions, or the top level.
    unsigned sum = 0;
    BOOL inParent = FALSE;
    for (POSITION pos = m_conditions.GetHeadPosition(); pos;) {
        const auto* current = static_cast<const CRegleEmission*>(m_conditions.GetNext(pos));
        if (!current->IsSubCondition())
            inParent = current == parent;
        // Only one level is added up. With A 60, a1 30, a2 50 and B 40, the sum is 80 for a
        // sub-condition of A and 100 for the top level.
        if (parent ? current->IsSubCondition() && inParent : !current->IsSubCondition())
            sum += PercentOf(current);
    }
    const std::vector<CConditionLine*> lines = SelectedLines();
    // The new value replaces the old one of the selected condition, so the old one is taken out
    // first: raising a1 from 30 to 60 compares 50 + 60 with 100. The minimum keeps the unsigned
    // sum from wrapping below zero.
    if (!lines.empty())
        sum -= std::min<unsigned>(sum, PercentOf(lines.front()->m_pCondition));
    if (sum + static_cast<unsigned>(atoi(text)) > 100) {
        CString message;
        if (parent)
            message.Format(GetDLLText(kTextSubConditionsOver), static_cast<LPCTSTR>(parent->GetName()));
        else
            message.Format(GetDLLText(kTextConditionsOver), static_cast<LPCTSTR>(m_strShortName));
        Warn(message);
    }
    return TRUE;
}

// Adds a top-level condition. An empty name or one already in use changes nothing and gives no
// message, so OnMore can pass on texts that are present already.
CDialogConditionsEmission::Outcome CDialogConditionsEmission::Create(const CString& name, WORD percentage)
{
    if (name.IsEmpty() || FindWorking(name))
        return Outcome::kUnchanged;
    auto* condition = new CRegleEmission(name);
    // A percentage of 0 means that the value comes from the entry field.
    const WORD value = percentage ? percentage : static_cast<WORD>(atoi(Trimmed(GetDlgItemText(IDC_PERCENT))));
    condition->SetPercentage(static_cast<short>(value));
    // After the own conditions; the greyed lines of the other model follow them.
    m_conditions.AddTail(condition);
    m_bModified = TRUE;
    return Outcome::kChanged;
}

void CDialogConditionsEmission::ClearFields()
{
    // Emptied first: the refill selects the line of the name field.
    m_strName.Empty();
    m_strPercent.Empty();
    // Index -1 clears the selection of the whole list.
    m_list.SetSel(-1, FALSE);
    FillList();
    SetDlgItemText(IDC_NAME, "");
    SetDlgItemText(IDC_PERCENT, "");
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
    UpdateControls();
}

void CDialogConditionsEmission::OnCreate()
{
    // Null makes the check use the top level, which is where Create puts the condition.
    if (!CheckPercentage(nullptr))
        return;
    Create(Trimmed(GetDlgItemText(IDC_NAME)), 0);
    ClearFields();
}

// Applies the entry fields to one condition. Both checks come before the first change, so a
// refused entry leaves the condition as it was.
CDialogConditionsEmission::Outcome CDialogConditionsEmission::Modify(CRegleEmission* condition)
{
    if (!condition || !CheckPercentage(condition))
        return Outcome::kRefused;
    const CString name = Trimmed(GetDlgItemText(IDC_NAME));
    const WORD percentage = static_cast<WORD>(atoi(Trimmed(GetDlgItemText(IDC_PERCENT))));
    Outcome outcome = Outcome::kUnchanged;
    if (!name.IsEmpty() && name != condition->GetName()) {
        const CRegleEmission* other = FindWorking(name);
        if (other && other != condition) {
            Warn(AfxLoadString(kStringNameTaken));
            if (CWnd* edit = GetDlgItem(IDC_NAME))
                edit->SetFocus();
            return Outcome::kRefused;
        }
        // The two lists are filled in step, one pair for each rename in the order they happen: A
        // to B and then B to C leaves the pairs A/B and B/C. OnOK needs them to update the flows.
        m_oldNames.AddTail(condition->GetName());
        m_newNames.AddTail(name);
        condition->SetName(name);
        outcome = Outcome::kChanged;
    }
    if (percentage != PercentOf(condition)) {
        condition->SetPercentage(static_cast<short>(percentage));
        outcome = Outcome::kChanged;
    }
    if (outcome == Outcome::kChanged)
        m_bModified = TRUE;
    return outcome;
}

void CDialogConditionsEmission::OnModify()
{
    const std::vector<CRegleEmission*> selected = SelectedOwnConditions();
    if (selected.size() != 1)
        return;
    // After a refusal the fields keep their contents, so the user can correct the entry.
    if (Modify(selected.front()) == Outcome::kChanged)
        ClearFields();
}

// Deleting A from A, a1, a2, B leaves B, a1, a2, with a1 and a2 now at the top level.
void CDialogConditionsEmission::OnDelete()
{
    const std::vector<CRegleEmission*> selected = SelectedOwnConditions();
    if (selected.size() != 1)
        return;
    CRegleEmission* condition = selected.front();
    POSITION at = m_conditions.Find(condition);
    if (!at)
        return;
    // Its sub-conditions go to the end of the list, at the top level.
    std::vector<CRegleEmission*> children;
    // The sub-conditions directly follow their parent, so the walk starts after the condition and
    // stops at the next top-level one.
    if (!condition->IsSubCondition()) {
        POSITION pos = at;
        m_conditions.GetNext(pos);
        while (pos) {
            // GetNext moves on before the element is removed, so its position has to be kept. The
            // position in "at" stays valid while other elements are removed.
            const POSITION here = pos;
            auto* next = static_cast<CRegleEmission*>(m_conditions.GetNext(pos));
            if (!next->IsSubCondition())
                break;
            m_conditions.RemoveAt(here);
            next->SetSubCondition(FALSE);
            children.push_back(next);
        }
    }
    m_conditions.RemoveAt(at);
    for (CRegleEmission* child : children)
        m_conditions.AddTail(child);
    m_bModified = TRUE;
    // The old lines still point at it until the refill.
    ClearFields();
    delete condition;
}

namespace {

// The list's entries as a vector, to move groups around in.
std::vector<CRegleEmission*> Entries(const CObList& list)
{
    std::vector<CRegleEmission*> entries;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        entries.push_back(static_cast<CRegleEmission*>(list.GetNext(pos)));
    return entries;
}

void Assign(CObList& list, const std::vector<CRegleEmission*>& entries)
{
    // RemoveAll drops only the pointers, not the conditions, so the entries can be added again in
    // their new order.
    list.RemoveAll();
    for (CRegleEmission* entry : entries)
        list.AddTail(entry);
}

// The span of a condition and, for a top-level one, its sub-conditions.
std::pair<size_t, size_t> GroupAt(const std::vector<CRegleEmission*>& entries, size_t index)
{
    // The end is exclusive. In A, a1, a2, B the group at 0 is {0, 3} and the group at 1 is {1, 2}.
    size_t end = index + 1;
    if (!entries[index]->IsSubCondition())
        while (end < entries.size() && entries[end]->IsSubCondition())
            ++end;
    return {index, end};
}

// The sibling before (or after) the condition at `index`: the previous
// condition of the same level within the same parent.
long SiblingOf(const std::vector<CRegleEmission*>& entries, size_t index, bool before)
{
    // In A, a1, a2, B the sibling before B is A at 0, as sub-conditions are passed over. Nothing
    // comes before a1 or after a2, because the search for a sub-condition stops at the first
    // top-level one. The result is -1 when there is no sibling.
    const BOOL sub = entries[index]->IsSubCondition();
    if (before) {
        for (long i = static_cast<long>(index) - 1; i >= 0; --i) {
            if (entries[i]->IsSubCondition() == sub)
                return i;
            if (sub)
                return -1; // reached the parent
        }
        return -1;
    }
    for (size_t i = GroupAt(entries, index).second; i < entries.size(); ++i) {
        if (entries[i]->IsSubCondition() == sub)
            return static_cast<long>(i);
        if (sub)
            return -1; // reached the next parent
    }
    return -1;
}

// Swaps the group at `first` with the group that follows it directly.
void SwapGroups(std::vector<CRegleEmission*>& entries, size_t first, size_t second)
{
    const auto [a, aEnd] = GroupAt(entries, first);
    const auto [b, bEnd] = GroupAt(entries, second);
    (void)aEnd;
    // Rotating the whole range moves the second group in front of the first and keeps the order
    // within both: A, a1, B, b1 becomes B, b1, A, a1. This works only if nothing lies between the
    // two groups.
    std::rotate(entries.begin() + static_cast<long>(a), entries.begin() + static_cast<long>(b),
                entries.begin() + static_cast<long>(bEnd));
}

} // namespace

void CDialogConditionsEmission::OnUp() { MoveVertically(TRUE); }

void CDialogConditionsEmission::OnDown() { MoveVertically(FALSE); }

// Moves each selected condition past its neighbour of the same level, a top-level one together
// with its sub-conditions. The work is done on a vector, and the list is rewritten only if
// something moved.
void CDialogConditionsEmission::MoveVertically(BOOL up)
{
    const std::vector<CRegleEmission*> selected = SelectedOwnConditions();
    std::vector<CRegleEmission*> entries = Entries(m_conditions);
    BOOL moved = FALSE;
    // Up walks the selection from the top, down from the bottom.
    std::vector<CRegleEmission*> order = selected;
    if (!up)
        std::reverse(order.begin(), order.end());
    for (CRegleEmission* condition : order) {
        const auto at = static_cast<size_t>(std::find(entries.begin(), entries.end(), condition) - entries.begin());
        if (at >= entries.size())
            continue;
        const long sibling = SiblingOf(entries, at, up != FALSE);
        // A condition does not pass a selected neighbour, so a block at the edge keeps its order:
        // with A and B selected in A, B, C, moving up changes nothing. Moving down takes B first
        // and then A, giving C, A, B.
        if (sibling < 0 || std::find(selected.begin(), selected.end(), entries[sibling]) != selected.end())
            continue;
        // SwapGroups expects the upper group first, hence the exchanged arguments.
        if (up)
            SwapGroups(entries, static_cast<size_t>(sibling), at);
        else
            SwapGroups(entries, at, static_cast<size_t>(sibling));
        moved = TRUE;
    }
    if (!moved)
        return;
    Assign(m_conditions, entries);
    m_bModified = TRUE;
    FillList(selected);
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
}

void CDialogConditionsEmission::OnRight()
{
    const std::vector<CRegleEmission*> selected = SelectedOwnConditions();
    const std::vector<CRegleEmission*> entries = Entries(m_conditions);
    // The first entry has no condition before it to join, so there is nothing to do when it alone
    // is selected.
    if (entries.empty() || (selected.size() == 1 && selected.front() == entries.front()))
        return;
    // Selected top-level conditions without sub-conditions join the condition before them;
    // the first condition never does.
    BOOL moved = FALSE;
    // Going from top to bottom lets neighbouring conditions join the same parent: with B and C
    // selected in A, B, C, B becomes a sub-condition of A and then C does too.
    for (size_t i = 1; i < entries.size(); ++i) {
        CRegleEmission* condition = entries[i];
        if (condition->IsSubCondition() || std::find(selected.begin(), selected.end(), condition) == selected.end())
            continue;
        // There are only two levels, so a condition that has sub-conditions cannot become one
        // itself.
        if (i + 1 < entries.size() && entries[i + 1]->IsSubCondition())
            continue;
        condition->SetSubCondition(TRUE);
        moved = TRUE;
    }
    if (!moved)
        return;
    m_bModified = TRUE;
    FillList(selected);
}

// Raises sub-conditions to the top level and puts them at the end of the list. Left in place, a
// raised condition would take over the sub-conditions after it: raising a1 in A, a1, a2 gives A,
// a2, a1, and a2 still belongs to A.
void CDialogConditionsEmission::OnLeft()
{
    const std::vector<CRegleEmission*> selected = SelectedOwnConditions();
    BOOL moved = FALSE;
    for (CRegleEmission* condition : selected) {
        if (!condition->IsSubCondition())
            continue;
        if (POSITION at = m_conditions.Find(condition))
            m_conditions.RemoveAt(at);
        condition->SetSubCondition(FALSE);
        m_conditions.AddTail(condition);
        moved = TRUE;
    }
    if (!moved)
        return;
    m_bModified = TRUE;
    FillList(selected);
}

void CDialogConditionsEmission::OnMore()
{
    CDialogChoixConditions choice(m_pActivity, this);
    if (choice.DoModal() != IDOK)
        return;
    int index = 0;
    for (POSITION pos = choice.m_results.GetHeadPosition(); pos; ++index) {
        const CString text = Trimmed(choice.m_results.GetNext(pos));
        // Percentages come only with conditions picked from another activity. For the fixed texts
        // the array is empty and 0 is passed, which makes Create read the entry field.
        const WORD percentage = index < choice.m_percentages.GetSize() ? choice.m_percentages[index] : 0;
        Create(text, percentage);
    }
    FillList();
    UpdateControls();
}

// Applies the entry fields like the create or modify button, then writes the working conditions
// back if something changed. A refused entry keeps the dialog open.
void CDialogConditionsEmission::OnOK()
{
    const std::vector<CConditionLine*> lines = SelectedLines();
    // A greyed line counts as no selection.
    CRegleEmission* selected = !lines.empty() && lines.front()->m_bOwn ? lines.front()->m_pCondition : nullptr;
    const CString name = Trimmed(GetDlgItemText(IDC_NAME));
    if (!name.IsEmpty()) {
        const BOOL kept = m_bModified;
        // The flag is cleared for the time of this entry and joined with its former value
        // afterwards, so earlier changes are still written.
        m_bModified = FALSE;
        Outcome outcome;
        if (selected) {
            outcome = Modify(selected);
        } else {
            outcome = CheckPercentage(nullptr) ? Create(name, 0) : Outcome::kRefused;
        }
        if (outcome == Outcome::kRefused) {
            m_bModified = m_bModified || kept;
            return;
        }
        // In this mode an OK that changed something only empties the fields for the next entry.
        // The next OK, with the name field still empty, goes on to write the conditions and close.
        if (m_bStayOpen && outcome == Outcome::kChanged) {
            m_bModified = TRUE;
            ClearFields();
            return;
        }
        m_bModified = m_bModified || kept;
    }
    m_strName = name;

    if (m_bModified && m_pActivity) {
        CMessageDoc* document = m_pView ? static_cast<CMessageDoc*>(m_pView->GetDocument()) : m_pActivity->GetDocument();
        if (document)
            modeldoc::BeginUndo(document, 20097);
        // The calls up to EndUndo form one undo step: the activity is prepared before its old
        // conditions are deleted and the working ones added.
        m_pActivity->PrepareModify();
        m_pActivity->DeleteConditions();
        // Each condition leaves the working list as the activity receives it, so DeleteWorking
        // below finds nothing of it to delete.
        while (!m_conditions.IsEmpty())
            m_pActivity->AddCondition(static_cast<CRegleEmission*>(m_conditions.RemoveHead()));
        m_pActivity->UpdateFlowConditions(m_oldNames, m_newNames);
        if (m_pView)
            m_pView->RefreshObjectFigures(m_pActivity);
        if (document)
            modeldoc::EndUndo(document, 20097);
    }
    // Frees the copies when nothing was modified; after a write the list is already empty.
    DeleteWorking();
    EndDialog(IDOK);
}

void CDialogConditionsEmission::OnCancel()
{
    DeleteWorking();
    CDialog::OnCancel();
}

// --- CDialogChoixConditions -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogChoixConditions, CDialog)
    ON_EN_SETFOCUS(IDC_ALWAYS_TEXT, OnChooseAlways)
    ON_EN_SETFOCUS(IDC_TRUE_TEXT, OnChooseBoolean)
    ON_EN_SETFOCUS(IDC_FALSE_TEXT, OnChooseBoolean)
    ON_BN_CLICKED(IDC_ALWAYS, OnChooseAlways)
    ON_BN_CLICKED(IDC_BOOLEAN, OnChooseBoolean)
    ON_BN_CLICKED(IDC_OTHER, OnChooseOther)
    ON_LBN_SELCHANGE(IDC_SOURCES, OnSourceSelchange)
    ON_LBN_DBLCLK(IDC_SOURCES, OnSourceDblclk)
    ON_LBN_SELCHANGE(IDC_SOURCE_CONDITIONS, OnChooseOther)
    ON_CBN_SELCHANGE(IDC_SCOPE, OnScopeSelchange)
    ON_CONTROL(CBN_SETFOCUS, IDC_SCOPE, OnChooseOther)
END_MESSAGE_MAP()

CDialogChoixConditions::CDialogChoixConditions(CActivite* activity, CWnd* parent)
    : CDialog(IDD, parent), m_pActivity(activity)
{
}

namespace {

// Ties an edit field to the base-library text that names its stored value and to the text used
// when nothing is stored.
struct ProfileText {
    UINT edit;
    int key;
    int fallback;
};
// OnOK picks these by position: 0 is the single text, 1 and 2 are the pair for the boolean choice.
// Their order must stay the same.
constexpr ProfileText kProfileTexts[] = {
    {CDialogChoixConditions::IDC_ALWAYS_TEXT, kTextAlwaysKey, kTextAlwaysDefault},
    {CDialogChoixConditions::IDC_TRUE_TEXT, kTextTrueKey, kTextTrueDefault},
    {CDialogChoixConditions::IDC_FALSE_TEXT, kTextFalseKey, kTextFalseDefault},
};

CString StoredText(const ProfileText& text)
{
    // An empty stored value counts as missing and gives way to the default text.
    CString value = GetRegString(GetDLLText(kTextSection), GetDLLText(text.key), "");
    return value.IsEmpty() ? GetDLLText(text.fallback) : value;
}

} // namespace

BOOL CDialogChoixConditions::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_sources.SubclassDlgItem(IDC_SOURCES, this);
    // A source line is available when its model is open.
    m_sources.m_isAvailable = [](const CConditionTreeLine& line) {
        return !line.path.IsEmpty() && GetWorkspaceProject().IsModelOpen(line.path);
    };
    SetChoice(kOther);
    if (auto* scope = static_cast<CComboBox*>(GetDlgItem(IDC_SCOPE))) {
        for (int i = 0; i < kScopeCount; ++i)
            scope->AddString(GetDLLText(kTextFirstScope + i));
        scope->SetCurSel(0);
    }
    // Scopes count from 1 while combo lines count from 0, so the first line, selected above, is
    // scope 1.
    m_nScope = 1;
    FillSources();
    for (const ProfileText& text : kProfileTexts) {
        if (CWnd* edit = GetDlgItem(text.edit))
            edit->SendMessage(EM_LIMITTEXT, kTextLimit);
        SetDlgItemText(text.edit, StoredText(text));
    }
    return TRUE;
}

void CDialogChoixConditions::SetChoice(int choice)
{
    m_nChoice = choice;
    // The button is found by adding the choice to the first id, so the three ids must be
    // consecutive and in the order of the choice values.
    CheckRadioButton(IDC_ALWAYS, IDC_OTHER, IDC_ALWAYS + choice);
}

// Clicking the button and moving the focus into a text field both lead to these handlers, so
// entering a field also selects its option.
void CDialogChoixConditions::OnChooseAlways() { SetChoice(kAlwaysTrue); }
void CDialogChoixConditions::OnChooseBoolean() { SetChoice(kBoolean); }
void CDialogChoixConditions::OnChooseOther() { SetChoice(kOther); }

void CDialogChoixConditions::CollectSources(int scope, std::map<CString, std::vector<CString>>& activitiesByGroup,
                                            std::map<CString, std::vector<CString>>& pathsByActivity)
{
    GetProjectObjectsHost().CollectActivitiesForConditions(scope, m_pActivity ? m_pActivity->GetName() : CString(),
                                                      activitiesByGroup, pathsByActivity);
}

// Only the group lines are added; the collected maps stay with the list for its deeper lines. The
// conditions on show are cleared, as the source they came from is no longer selected.
void CDialogChoixConditions::FillSources()
{
    m_sources.DeleteLines();
    m_sources.m_itemsByName.clear();
    m_sources.m_pathsByItem.clear();
    CollectSources(m_nScope, m_sources.m_itemsByName, m_sources.m_pathsByItem);
    for (const auto& group : m_sources.m_itemsByName)
        m_sources.AddNameLine(group.first);
    if (auto* conditions = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_CONDITIONS)))
        conditions->ResetContent();
}

void CDialogChoixConditions::OnScopeSelchange()
{
    SetChoice(kOther);
    if (auto* scope = static_cast<CComboBox*>(GetDlgItem(IDC_SCOPE)))
        m_nScope = scope->GetCurSel() + 1;
    FillSources();
}

void CDialogChoixConditions::OnSourceDblclk()
{
    const int index = m_sources.GetCurSel();
    if (index >= 0)
        m_sources.Toggle(index);
}

void CDialogChoixConditions::OnSourceSelchange()
{
    SetChoice(kOther);
    auto* conditions = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_CONDITIONS));
    if (conditions)
        conditions->ResetContent();
    const int index = m_sources.GetCurSel();
    const auto* line = index >= 0 ? static_cast<const CConditionTreeLine*>(TreeRecordAt(m_sources, index)) : nullptr;
    if (!line)
        return;
    // A line with a path names one model, so its conditions can be shown directly.
    if (!line->path.IsEmpty()) {
        ShowConditions(line->itemName, line->path);
        return;
    }
    if (line->itemName.IsEmpty())
        return;
    const auto paths = m_sources.m_pathsByItem.find(line->itemName);
    // An activity found in a single model needs no further choice. With several paths nothing is
    // shown until the user selects a line that names the model.
    if (paths != m_sources.m_pathsByItem.end() && paths->second.size() == 1)
        ShowConditions(line->itemName, paths->second.front());
}

// Lists the conditions of the named activity from the model at that path. An open model is used as
// it is; otherwise the user is asked before it is opened, and declining leaves the list empty.
void CDialogChoixConditions::ShowConditions(const CString& name, const CString& path)
{
    auto* conditions = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_CONDITIONS));
    if (!conditions)
        return;
    CCurrentModelHost* current = GetCurrentModelHost();
    CModelViewsHost* views = GetModelViewsHost();
    CMessageDoc* document = nullptr;
    if (views)
        for (POSITION pos = views->GetFirstModelViewPosition(); pos && !document;)
            if (CView* view = views->GetNextModelView(pos))
                if (auto* open = modeldoc::AsModelDocument(view->GetDocument());
                    open && CompareTextNoCase(modeldoc::AsDocument(open)->GetPathName(), path) == 0)
                    document = open;
    if (!document) {
        CString question;
        question.Format(GetDLLText(kTextOpenModel), static_cast<LPCTSTR>(ModelDisplayName(path)));
        if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
        // Read before opening, because the opened model becomes the one in front.
        CView* previous = current ? current->GetCurrentModelView() : nullptr;
        document = modeldoc::AsModelDocument(GetProjectHost().OpenModelInWorkspace(path, 0, ""));
        // The model opened in front: the view that was current comes back.
        if (previous) {
            if (CFrameWnd* child = previous->GetParentFrame())
                child->ActivateFrame();
            current->SetCurrentModelView(previous, FALSE);
        }
        if (!document)
            return;
    }
    auto* activity = DYNAMIC_DOWNCAST(CActivite, modeldoc::FindObject(document, CActivite::kTypeCode, name));
    if (!activity)
        return;
    for (POSITION pos = activity->GetConditions().GetHeadPosition(); pos;) {
        const auto* condition = static_cast<const CRegleEmission*>(activity->GetConditions().GetNext(pos));
        const int index = conditions->AddString(condition->GetName());
        // The line shows only the name; its item data carries the percentage to OnOK.
        if (index >= 0)
            conditions->SetItemData(index, PercentOf(condition));
    }
}

void CDialogChoixConditions::OnOK()
{
    m_results.RemoveAll();
    m_percentages.RemoveAll();
    CString texts[3];
    const CString section = GetDLLText(kTextSection);
    // The texts are stored whichever option is chosen. An empty field overwrites nothing and is
    // replaced by the stored or default text.
    for (int i = 0; i < 3; ++i) {
        const ProfileText& text = kProfileTexts[i];
        texts[i] = GetDlgItemText(text.edit);
        if (!texts[i].IsEmpty())
            WriteRegString(section, GetDLLText(text.key), texts[i]);
        else
            texts[i] = StoredText(text);
    }
    switch (m_nChoice) {
    case kAlwaysTrue: m_results.AddTail(texts[0]); break;
    case kBoolean:
        m_results.AddTail(texts[1]);
        m_results.AddTail(texts[2]);
        break;
    // Name and percentage are added together, so both have the same index when OnMore reads them.
    // The two fixed choices above add no percentages.
    default:
        if (auto* conditions = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_CONDITIONS)))
            for (int i = 0; i < conditions->GetCount(); ++i)
                if (conditions->GetSel(i) > 0) {
                    CString text;
                    conditions->GetText(i, text);
                    m_results.AddTail(text);
                    m_percentages.Add(static_cast<WORD>(conditions->GetItemData(i)));
                }
        break;
    }
    CDialog::OnOK();
}

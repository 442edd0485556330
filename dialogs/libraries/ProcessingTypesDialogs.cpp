/*
 * Edits the lists of processing types, the standard one and the one of the open model, and lets
 * the user pick a type for a new model. The settings dialog changes the list in use at once, not a
 * copy, and records separately whether the standard or the model's list changed. Its fields are
 * mirrored in members that are checked before a type is created or modified. Renaming a type in
 * the model's list is carried into the sub-models and activities that refer to it by name. The
 * selection dialog can open the settings dialog on the standard list, under a file reservation,
 * and saves the result itself.
 */
#include "dialogs/libraries/ProcessingTypesDialogs.h"

#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "foundation/FileUtilities.h"
#include "objects/conceptual/Activite.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <vector>

namespace {

enum : UINT {
    kIdsNameRequired = 20142,
    kIdsActivityRequired = 20143,
    kIdsNameTaken = 20144,
    kIdsActivityTaken = 20145,
    kIdsConfirmDelete = 20146,
    kIdsOneTypeRequired = 20147,
    kIdsAliasTaken = 20171,
};
enum : int { kTextUsedBySubModel = 10016, kTextUsedByActivity = 10017 };
// Longest text the name and activity fields accept; the alias field has its own limit below.
constexpr int kNameLimit = 32;
constexpr int kAliasLimit = 5;

// The name part before the first ".", the whole name without one.
CString PrefixOf(const CString& name)
{
    // "Saisie.12" gives "Saisie": the dot is at 6, so six characters are kept. A name that starts
    // with a dot gives an empty prefix.
    const int dot = name.Find('.');
    return dot < 0 ? name : name.Left(dot);
}

// Outer blanks are dropped, so a field holding only spaces counts as empty when the entries are
// checked.
CString TrimmedText(const CWnd& dialog, UINT id)
{
    CString text = dialog.GetDlgItemText(static_cast<int>(id));
    text.TrimLeft();
    text.TrimRight();
    return text;
}

} // namespace

// --- CListBoxModelesTraitement ---------------------------------------------------------------

void CListBoxModelesTraitement::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // Each line's item data is the type itself, so drawing shows its present values and not the
    // text given when the line was added.
    const auto* type = reinterpret_cast<const CModeleTraitement*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        DrawColumnText(dc, rect, m_nNameX, m_nAliasX, type->GetName());
        DrawColumnText(dc, rect, m_nAliasX, m_nActivityX - 1, type->GetAlias());
        DrawColumnText(dc, rect, m_nActivityX, m_nLevelX[0] - 1, type->GetActivityName());
        // The level serves as index into the mark columns: level 1 marks the column under
        // IDC_HEAD_O. A level above kTemplateLogical has no column and gets no mark.
        const WORD level = type->GetLevel();
        if (level <= kTemplateLogical)
            DrawListMark(dc, rect, m_nLevelX[level]);
    });
}

// --- CDialogParametrageModelesTraitement -----------------------------------------------------

const WORD CDialogParametrageModelesTraitement::kKindCommands[kKindCount] = {
    kCmdToolActor, kCmdToolMessage, kCmdToolActivity, kCmdToolDomain, kCmdToolRule, kCmdToolConnection,
    kCmdToolObjectLink, kCmdToolDataView, kCmdToolWorkStation, kCmdToolState,
};

BEGIN_MESSAGE_MAP(CDialogParametrageModelesTraitement, CDialog)
    ON_BN_CLICKED(IDC_STANDARD, OnChoice)
    ON_BN_CLICKED(IDC_CURRENT, OnChoice)
    ON_BN_CLICKED(IDC_CONCEPTUAL, OnLevel)
    ON_BN_CLICKED(IDC_ORGANISATIONAL, OnLevel)
    ON_BN_CLICKED(IDC_LOGICAL, OnLevel)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_EN_UPDATE(IDC_NAME, OnNameUpdate)
    ON_EN_UPDATE(IDC_ALIAS, OnAliasUpdate)
    ON_EN_UPDATE(IDC_ACTIVITY, OnActivityUpdate)
    ON_LBN_SELCHANGE(IDC_TYPES, OnSelChange)
END_MESSAGE_MAP()

CDialogParametrageModelesTraitement::CDialogParametrageModelesTraitement(CListModelesTraitement& standard,
                                                                         CMessageDoc* current,
                                                                         BOOL standardEditable, CFile* lockHolder,
                                                                         CWnd* parent)
    : CDialog(IDD, parent), m_standard(standard), m_pCurrent(current), m_bStandardEditable(standardEditable),
      m_pLockHolder(lockHolder)
{
    if (!m_up.LoadBitmaps("UPARROWU", "UPARROWD", nullptr, "UPARROWDIS") ||
        !m_down.LoadBitmaps("DWARROWU", "DWARROWD", nullptr, "DWARROWDIS"))
        AfxThrowResourceException();
}

CDialogParametrageModelesTraitement::~CDialogParametrageModelesTraitement() = default;

// Null without an open model; callers compare with it or test it before offering the model's list.
CListModelesTraitement* CDialogParametrageModelesTraitement::Current() const
{
    return m_pCurrent ? m_pCurrent->GetProcessingTemplates() : nullptr;
}

CModeleTraitement* CDialogParametrageModelesTraitement::TypeAt(int line) const
{
    return static_cast<CModeleTraitement*>(m_list.GetItemDataPtr(line));
}

void CDialogParametrageModelesTraitement::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // Attaches m_list to its control. This happens inside CDialog::OnInitDialog, so the list must
    // not be used before that call.
    DDX_Control(dx, IDC_TYPES, m_list);
}

BOOL CDialogParametrageModelesTraitement::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_up.SubclassDlgItem(IDC_UP, this);
    m_down.SubclassDlgItem(IDC_DOWN, this);
    m_up.SizeToContent();
    m_down.SizeToContent();

    // Columns start where their headings do, from the list's left edge.
    CRect listRect;
    m_list.GetWindowRect(&listRect);
    // Both rectangles are in screen coordinates, so their difference is the offset inside the
    // list: a heading at 340 over a list at 300 gives 40.
    const auto headX = [&](UINT id) {
        CRect rect;
        GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        return rect.left - listRect.left;
    };
    m_list.m_nNameX = headX(IDC_HEAD_NAME);
    m_list.m_nAliasX = headX(IDC_HEAD_ALIAS);
    m_list.m_nActivityX = headX(IDC_HEAD_ACTIVITY);
    m_list.m_nLevelX[0] = headX(IDC_HEAD_C);
    m_list.m_nLevelX[1] = headX(IDC_HEAD_O);
    m_list.m_nLevelX[2] = headX(IDC_HEAD_L);

    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(kNameLimit);
    static_cast<CEdit*>(GetDlgItem(IDC_ALIAS))->LimitText(kAliasLimit);
    static_cast<CEdit*>(GetDlgItem(IDC_ACTIVITY))->LimitText(kNameLimit);

    // The model's list is taken when the standard one may not be edited or when the caller asked
    // for it. If there is no such list, the next test falls back to the standard one, so m_pInUse
    // and m_nChoice agree from here on.
    if (!m_bStandardEditable || (m_nChoice == 1 && Current())) {
        m_pInUse = Current();
        m_nChoice = 1;
    }
    if (!m_pInUse) {
        m_pInUse = &m_standard;
        m_nChoice = 0;
    }
    CheckRadioButton(IDC_STANDARD, IDC_CURRENT, m_nChoice == 0 ? IDC_STANDARD : IDC_CURRENT);
    GetDlgItem(IDC_STANDARD)->EnableWindow(m_bStandardEditable);
    GetDlgItem(IDC_CURRENT)->EnableWindow(Current() != nullptr);
    Fill();
    ClearFields();
    return TRUE;
}

// Lists the types from head to tail and ties each line to its object. Move later writes the order
// of the box back to the list, so the two orders must match.
void CDialogParametrageModelesTraitement::Fill()
{
    m_list.ResetContent();
    if (!m_pInUse)
        return;
    for (POSITION pos = m_pInUse->GetList().GetHeadPosition(); pos;) {
        auto* type = static_cast<CModeleTraitement*>(m_pInUse->GetList().GetNext(pos));
        const int line = m_list.AddString(type->GetName());
        m_list.SetItemDataPtr(line, type);
    }
}

// Prepares the fields for a new type: conceptual level, no texts, every kind allowed, no line
// selected.
void CDialogParametrageModelesTraitement::ClearFields()
{
    m_nLevel = kTemplateConceptual;
    // Setting the texts sends their updates, which store them.
    SetDlgItemText(IDC_NAME, CString());
    SetDlgItemText(IDC_ALIAS, CString());
    SetDlgItemText(IDC_ACTIVITY, CString());
    // The members are emptied directly as well, so they match the fields without depending on
    // those updates.
    m_strName.Empty();
    m_strAlias.Empty();
    m_strActivity.Empty();
    CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, IDC_CONCEPTUAL);
    for (UINT id = IDC_FIRST_KIND; id <= IDC_LAST_KIND; ++id)
        CheckDlgButton(static_cast<int>(id), BST_CHECKED);
    // In a multiple-selection box, -1 addresses every line. This sends no notification, and the
    // updates above ran with the old selection, so Enable has to follow.
    m_list.SetSel(-1, FALSE);
    Enable();
}

// The number of selected lines decides what is possible. None allows creating, one allows
// modifying and deleting, several allow deleting only. The kind boxes open once a line is
// selected, while the texts and levels close when there are several.
void CDialogParametrageModelesTraitement::Enable()
{
    const int selected = m_list.GetSelCount();
    GetDlgItem(IDC_CREATE)->EnableWindow(selected == 0);
    GetDlgItem(IDC_MODIFY)->EnableWindow(selected == 1);
    GetDlgItem(IDC_DELETE)->EnableWindow(selected >= 1);
    for (const UINT id : {IDC_NAME, IDC_ALIAS, IDC_ACTIVITY, IDC_CONCEPTUAL, IDC_ORGANISATIONAL, IDC_LOGICAL})
        GetDlgItem(static_cast<int>(id))->EnableWindow(selected <= 1);
    for (UINT id = IDC_FIRST_KIND; id <= IDC_LAST_KIND; ++id)
        GetDlgItem(static_cast<int>(id))->EnableWindow(selected >= 1);
}

void CDialogParametrageModelesTraitement::OnSelChange()
{
    // With several lines selected, the fields show the first of them.
    const int line = GetFirstSelectedIndex(m_list);
    if (line < 0)
        return;
    const CModeleTraitement* type = TypeAt(line);
    SetDlgItemText(IDC_NAME, type->GetName());
    SetDlgItemText(IDC_ALIAS, type->GetAlias());
    SetDlgItemText(IDC_ACTIVITY, type->GetActivityName());
    // Stored again after the updates, which trimmed the texts, so that OnModify finds an untouched
    // field exactly equal to the type's own value.
    m_strName = type->GetName();
    m_strAlias = type->GetAlias();
    m_strActivity = type->GetActivityName();
    // An unknown level is shown as conceptual, which keeps the button number computed below within
    // the group of three.
    m_nLevel = type->GetLevel() <= kTemplateLogical ? type->GetLevel() : kTemplateConceptual;
    // Check box IDC_FIRST_KIND + i stands for kKindCommands[i], so the table and the control
    // numbers must keep the same order: i = 2 is kCmdToolActivity. The type stores exclusions,
    // hence a checked box means not excluded.
    for (int i = 0; i < kKindCount; ++i)
        CheckDlgButton(static_cast<int>(IDC_FIRST_KIND) + i,
                       type->IsCommandExcluded(kKindCommands[i]) ? BST_UNCHECKED : BST_CHECKED);
    CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, IDC_CONCEPTUAL + static_cast<UINT>(m_nLevel));
    Enable();
}

// Runs at each edit, and also when code sets the text, so the member follows the field without
// UpdateData. The alias and activity handlers work the same way.
void CDialogParametrageModelesTraitement::OnNameUpdate()
{
    m_strName = TrimmedText(*this, IDC_NAME);
    Enable();
}

void CDialogParametrageModelesTraitement::OnAliasUpdate()
{
    m_strAlias = TrimmedText(*this, IDC_ALIAS);
    Enable();
}

void CDialogParametrageModelesTraitement::OnActivityUpdate()
{
    m_strActivity = TrimmedText(*this, IDC_ACTIVITY);
    Enable();
}

void CDialogParametrageModelesTraitement::OnLevel()
{
    // The level is the button's distance from IDC_CONCEPTUAL, so the three control numbers must
    // follow each other in the order of the levels.
    for (UINT id = IDC_CONCEPTUAL; id <= IDC_LOGICAL; ++id)
        if (IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED)
            m_nLevel = static_cast<int>(id - IDC_CONCEPTUAL);
}

void CDialogParametrageModelesTraitement::OnClear()
{
    ClearFields();
    GetDlgItem(IDC_NAME)->SetFocus();
}

void CDialogParametrageModelesTraitement::OnChoice()
{
    const int choice = IsDlgButtonChecked(IDC_CURRENT) == BST_CHECKED ? 1 : 0;
    // A click on the button already chosen changes nothing, so entries being typed are not
    // cleared.
    if (choice == m_nChoice)
        return;
    // Changes made so far are already in the other list; switching has nothing to store and only
    // discards what is in the fields.
    CListModelesTraitement* list = choice == 1 ? Current() : &m_standard;
    if (!list)
        return;
    m_nChoice = choice;
    m_pInUse = list;
    Fill();
    ClearFields();
}

// Gives the excluded commands in table order. Store writes them in this order and OnModify
// compares them position by position.
std::vector<WORD> CDialogParametrageModelesTraitement::UncheckedCommands() const
{
    std::vector<WORD> commands;
    for (int i = 0; i < kKindCount; ++i)
        if (IsDlgButtonChecked(static_cast<int>(IDC_FIRST_KIND) + i) != BST_CHECKED)
            commands.push_back(kKindCommands[i]);
    return commands;
}

void CDialogParametrageModelesTraitement::Refuse(UINT stringId, UINT field)
{
    AfxMessageBox(AfxLoadString(stringId), MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(static_cast<int>(field))->SetFocus();
}

// Reports the first entry that fails and puts the focus on its field. `self` is the type being
// modified, which may keep its own name, alias and activity; with null, as for a new type, any
// match is a clash.
BOOL CDialogParametrageModelesTraitement::FieldsAccepted(const CModeleTraitement* self)
{
    if (m_strName.IsEmpty()) {
        Refuse(kIdsNameRequired, IDC_NAME);
        return FALSE;
    }
    if (m_strActivity.IsEmpty()) {
        Refuse(kIdsActivityRequired, IDC_ACTIVITY);
        return FALSE;
    }
    const auto other = [&](CModeleTraitement* found) { return found && found != self; };
    if (other(m_pInUse->FindByName(m_strName))) {
        Refuse(kIdsNameTaken, IDC_NAME);
        return FALSE;
    }
    // The alias is optional: an empty one is not looked up, so several types may have none.
    if (!m_strAlias.IsEmpty() && other(m_pInUse->FindByAlias(m_strAlias))) {
        Refuse(kIdsAliasTaken, IDC_ALIAS);
        return FALSE;
    }
    if (other(m_pInUse->FindByActivity(m_strActivity))) {
        Refuse(kIdsActivityTaken, IDC_ACTIVITY);
        return FALSE;
    }
    return TRUE;
}

// Overwrites the type, former names included. Whoever needs the old names, as OnModify does for
// the model, must use them before this call.
void CDialogParametrageModelesTraitement::Store(CModeleTraitement& type) const
{
    type.SetName(m_strName);
    type.SetAlias(m_strAlias);
    type.SetActivityName(m_strActivity);
    type.SetLevel(static_cast<WORD>(m_nLevel));
    CWordArray& excluded = type.GetExcludedCommands();
    excluded.RemoveAll();
    for (const WORD command : UncheckedCommands())
        excluded.Add(command);
}

void CDialogParametrageModelesTraitement::Changed()
{
    // Compared by address: one dialog may have edited both lists, and each has its own flag for
    // the caller to read.
    if (m_pInUse == &m_standard)
        m_bStandardChanged = TRUE;
    else
        m_bCurrentChanged = TRUE;
}

void CDialogParametrageModelesTraitement::OnCreate()
{
    if (!FieldsAccepted(nullptr))
        return;
    auto* type = new CModeleTraitement;
    Store(*type);
    // The list holds the type from here on; the new line only points to it.
    m_pInUse->AddOnce(type);
    const int line = m_list.AddString(type->GetName());
    m_list.SetItemDataPtr(line, type);
    Changed();
    ClearFields();
}

void CDialogParametrageModelesTraitement::OnModify()
{
    // OnOK also comes here with several lines selected; nothing happens then and the dialog stays
    // open.
    if (m_list.GetSelCount() != 1)
        return;
    const int line = GetFirstSelectedIndex(m_list);
    CModeleTraitement* type = TypeAt(line);
    if (!FieldsAccepted(type))
        return;

    const std::vector<WORD> commands = UncheckedCommands();
    // The sizes are compared first, so the loop cannot read past the stored list. The same
    // commands stored in another order count as a change.
    BOOL sameCommands = static_cast<int>(commands.size()) == type->GetExcludedCommands().GetSize();
    for (int i = 0; sameCommands && i < static_cast<int>(commands.size()); ++i)
        sameCommands = commands[static_cast<size_t>(i)] == type->GetExcludedCommands().GetAt(i);
    if (sameCommands && m_strName == type->GetName() && m_strActivity == type->GetActivityName() &&
        m_strAlias == type->GetAlias() && m_nLevel == type->GetLevel()) {
        // With nothing left to store, the request closes the dialog. The selection stays after a
        // modification, so a first OK stores the entries and a second one ends the dialog.
        EndDialog(IDOK);
        return;
    }

    // Only a change in the model's own list reaches its objects. This must come before Store,
    // because the type's old names are what the sub-models and activities are found by.
    if (m_pInUse == Current()) {
        CWaitCursor wait;
        // The model's sub-models and activities follow the type's new names.
        if (m_strName != type->GetName()) {
            for (POSITION pos = m_pCurrent->GetFirstSubModelPosition(); pos;) {
                auto* subModel = static_cast<CVuePartielle*>(m_pCurrent->GetSubModels().GetNext(pos));
                if (subModel->GetModelType() == type->GetName())
                    subModel->SetModelType(m_strName);
            }
        }
        if (m_strActivity != type->GetActivityName()) {
            // The activities are collected first, so the walk over the model's objects is over
            // before any of them is renamed.
            std::vector<CActivite*> renamed;
            for (POSITION pos = m_pCurrent->GetFirstObjectPosition(); pos;) {
                auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pCurrent->GetObjectList().GetNext(pos));
                // The type code leaves out classes derived from CActivite, which the cast would
                // accept. For the activity name "Saisie", "Saisie.3" qualifies and "Saisie
                // rapide.1" does not.
                if (activity && activity->GetTypeCode() == CActivite::kTypeCode &&
                    PrefixOf(activity->GetName()) == type->GetActivityName())
                    renamed.push_back(activity);
            }
            for (CActivite* activity : renamed) {
                // The old name is kept aside, since RenameObject needs it after the activity has
                // already changed.
                const CString oldName = activity->GetName();
                activity->SetNamePrefix(m_strActivity);
                m_pCurrent->RenameObject(activity, oldName);
            }
        }
    }
    Store(*type);
    Changed();
    CRect rect;
    // The line draws itself from the type, so repainting it is enough; it keeps its place, its
    // pointer and its selection.
    m_list.GetItemRect(line, &rect);
    m_list.InvalidateRect(&rect);
}

void CDialogParametrageModelesTraitement::OnDelete()
{
    const int count = m_list.GetSelCount();
    if (count <= 0)
        return;
    if (AfxMessageBox(AfxLoadString(kIdsConfirmDelete), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<int> lines(static_cast<size_t>(count));
    m_list.GetSelItems(count, lines.data());
    std::vector<CModeleTraitement*> types;
    for (const int line : lines)
        types.push_back(TypeAt(line));
    const BOOL current = m_pInUse == Current();
    // Each type is judged on its own: one that is refused is reported and skipped, and the others
    // are still deleted. Types of the standard list are not checked for use.
    for (CModeleTraitement* type : types) {
        if (current) {
            // A type still in use by the model stays.
            BOOL used = FALSE;
            for (POSITION pos = m_pCurrent->GetFirstSubModelPosition(); pos && !used;) {
                const auto* subModel = static_cast<CVuePartielle*>(m_pCurrent->GetSubModels().GetNext(pos));
                used = subModel->GetModelType() == type->GetName();
            }
            if (used) {
                AfxMessageBox(type->GetName() + GetDLLText(kTextUsedBySubModel), MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
            for (POSITION pos = m_pCurrent->GetFirstObjectPosition(); pos && !used;) {
                const auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pCurrent->GetObjectList().GetNext(pos));
                used = activity && PrefixOf(activity->GetName()) == type->GetActivityName();
            }
            if (used) {
                AfxMessageBox(type->GetActivityName() + GetDLLText(kTextUsedByActivity), MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
        }
        // The line is looked up by its pointer, since earlier deletions may have moved it.
        for (int line = 0; line < m_list.GetCount(); ++line) {
            if (TypeAt(line) == type) {
                m_list.DeleteString(static_cast<UINT>(line));
                break;
            }
        }
        m_pInUse->Remove(type);
        // Its line has been removed and it has left the list, so neither refers to the type any
        // more.
        delete type;
        Changed();
    }
    ClearFields();
}

void CDialogParametrageModelesTraitement::Move(int direction)
{
    const int count = m_list.GetCount();
    if (m_list.GetSelCount() < 1 || count < 2)
        return;
    // Each selected line whose neighbour on that side is not selected swaps
    // with it: upward from the second line, downward from the second-last.
    const auto swapWith = [&](int line, int neighbour) {
        CModeleTraitement* moved = TypeAt(neighbour);
        m_list.DeleteString(static_cast<UINT>(neighbour));
        const int at = m_list.InsertString(line, moved->GetName());
        m_list.SetItemDataPtr(at, moved);
    };
    if (direction < 0) {
        // Going down the list lets a selected block rise together: with B and C selected in A, B,
        // C, A first passes B, then C, giving B, C, A. A block already at the top has no
        // unselected neighbour above it and stays.
        for (int line = 1; line < count; ++line)
            if (m_list.GetSel(line) > 0 && m_list.GetSel(line - 1) <= 0)
                swapWith(line, line - 1);
    } else {
        // The mirror image, from the bottom up, so that a block moving down also keeps its inner
        // order.
        for (int line = count - 2; line >= 0; --line)
            if (m_list.GetSel(line) > 0 && m_list.GetSel(line + 1) <= 0)
                swapWith(line, line + 1);
    }
    // The list in use follows the box's order.
    std::vector<CModeleTraitement*> order;
    for (int line = 0; line < count; ++line)
        order.push_back(TypeAt(line));
    // All types leave before the first returns, so adding them one after the other gives the order
    // of the box. The objects themselves are kept.
    for (CModeleTraitement* type : order)
        m_pInUse->Remove(type);
    for (CModeleTraitement* type : order)
        m_pInUse->AddOnce(type);
    Changed();
}

void CDialogParametrageModelesTraitement::OnUp() { Move(-1); }

void CDialogParametrageModelesTraitement::OnDown() { Move(1); }

// Does what the fields suggest before it closes anything: a selection is modified, a typed name or
// activity becomes a new type. Only with no selection and both fields empty does it end the
// dialog, provided the list shows at least one type.
void CDialogParametrageModelesTraitement::OnOK()
{
    if (m_list.GetSelCount() > 0) {
        OnModify();
        return;
    }
    if (!m_strName.IsEmpty() || !m_strActivity.IsEmpty()) {
        OnCreate();
        return;
    }
    if (m_list.GetCount() > 0)
        EndDialog(IDOK);
    else
        AfxMessageBox(AfxLoadString(kIdsOneTypeRequired), MB_OK | MB_ICONEXCLAMATION);
}

// --- CDialogNouveauModeleTraitement ----------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogNouveauModeleTraitement, CDialog)
    ON_BN_CLICKED(IDC_STANDARD, OnChoice)
    ON_BN_CLICKED(IDC_CURRENT, OnChoice)
    ON_LBN_SELCHANGE(IDC_TYPES, OnSelChange)
    ON_BN_CLICKED(IDC_DEFINE, OnDefine)
END_MESSAGE_MAP()

CDialogNouveauModeleTraitement::CDialogNouveauModeleTraitement(CListModelesTraitement& standard,
                                                               CMessageDoc* current,
                                                               const CString& currentModelType, CWnd* parent)
    : CDialog(IDD, parent), m_standard(standard), m_pCurrent(current)
{
    // The type in question is looked up in the model's own list. If the name is not found, Fill
    // selects the first line.
    if (Current()) {
        m_nChoice = 1;
        m_pPreselected = Current()->FindByName(currentModelType);
    }
}

CListModelesTraitement* CDialogNouveauModeleTraitement::Current() const
{
    return m_pCurrent ? m_pCurrent->GetProcessingTemplates() : nullptr;
}

BOOL CDialogNouveauModeleTraitement::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Falls back to the standard list when the model has none, so that m_pShown always points to a
    // list before Fill reads it.
    if (m_nChoice == 1 && Current()) {
        m_pShown = Current();
    } else {
        m_pShown = &m_standard;
        m_nChoice = 0;
    }
    CheckRadioButton(IDC_STANDARD, IDC_CURRENT, m_nChoice == 0 ? IDC_STANDARD : IDC_CURRENT);
    GetDlgItem(IDC_CURRENT)->EnableWindow(Current() != nullptr);
    Fill();
    Enable();
    return TRUE;
}

// Shows the list and selects the preselected type, otherwise the first. On an empty list the
// selection is -1 and m_pChosen null, which makes Enable close OK.
void CDialogNouveauModeleTraitement::Fill()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    list->ResetContent();
    int selected = -1;
    for (POSITION pos = m_pShown->GetList().GetHeadPosition(); pos;) {
        auto* type = static_cast<CModeleTraitement*>(m_pShown->GetList().GetNext(pos));
        const int line = list->AddString(type->GetName());
        list->SetItemDataPtr(line, type);
        if (type == m_pPreselected)
            selected = line;
    }
    if (selected < 0 && list->GetCount() > 0)
        selected = 0;
    list->SetCurSel(selected);
    // Selecting from code sends no notification, so the chosen type is set here as well as in
    // OnSelChange.
    m_pChosen = selected >= 0 ? static_cast<CModeleTraitement*>(list->GetItemDataPtr(selected)) : nullptr;
}

void CDialogNouveauModeleTraitement::Enable()
{
    GetDlgItem(IDOK)->EnableWindow(m_pChosen != nullptr);
    // OnDefine edits the standard list only, so its button is closed while the model's types are
    // shown.
    GetDlgItem(IDC_DEFINE)->EnableWindow(m_pShown == &m_standard);
}

void CDialogNouveauModeleTraitement::OnSelChange()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    const int line = list->GetCurSel();
    m_pChosen = line >= 0 ? static_cast<CModeleTraitement*>(list->GetItemDataPtr(line)) : nullptr;
    Enable();
}

void CDialogNouveauModeleTraitement::OnChoice()
{
    const int choice = IsDlgButtonChecked(IDC_CURRENT) == BST_CHECKED ? 1 : 0;
    CListModelesTraitement* list = choice == 1 ? Current() : &m_standard;
    if (!list)
        return;
    m_nChoice = choice;
    m_pShown = list;
    // The preselected type belongs to the list shown before; the new list starts with its first
    // line.
    m_pPreselected = nullptr;
    Fill();
    Enable();
}

void CDialogNouveauModeleTraitement::OnOK()
{
    // The selection is read once more, so that m_pChosen matches the box when the caller takes it.
    // Without a choice the dialog stays open.
    OnSelChange();
    if (m_pChosen)
        EndDialog(IDOK);
}

void CDialogNouveauModeleTraitement::OnDefine()
{
    if (m_pShown != &m_standard)
        return;
    // Reserve shows why the file cannot be edited.
    CFile* lockHolder = nullptr;
    if (!CListModelesTraitement::Reserve(lockHolder))
        return;
    // The name is kept rather than the pointer, because the settings dialog may delete the type.
    const CString chosenName = m_pChosen ? m_pChosen->GetName() : CString();
    BOOL changed = FALSE;
    {
        CDialogParametrageModelesTraitement dialog(m_standard, nullptr, TRUE, lockHolder, this);
        // The result is not looked at: the dialog edits the standard list directly, so only its
        // changed flag tells whether there is something to save, even after Cancel.
        dialog.DoModal();
        // Both values must be read before the block ends and the dialog is destroyed.
        lockHolder = dialog.GetLockHolder();
        changed = dialog.IsStandardChanged();
    }
    // Written under this program's own reservation, before it is released.
    if (changed && lockHolder)
        m_standard.Save(lockHolder);
    // Released whether or not anything was saved, so that the file does not stay reserved.
    ReleaseFileLock(lockHolder);
    // A type renamed or deleted meanwhile is not found under its former name, and Fill then
    // selects the first line. Fill is needed even without changes in number, as it replaces the
    // old pointers in the box and in m_pChosen.
    m_pPreselected = m_standard.FindByName(chosenName);
    Fill();
    Enable();
}

// The index characteristics dialog.

#include "plugins/progress/IndexDlg.h"

#include "plugins/progress/ProgressGenerator.h"
#include "plugins/progress/ProgressRules.h"

#include "plugins/framework/PluginApp.h"

#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/kx/KX.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

namespace progress {

namespace {

// Edits the Progress options of one index at a time and lists its members with their type and
// direction. LoadIndex copies the values from KX into the dialog's fields, fills the owner-drawn
// list, pushes the fields to the controls and takes a snapshot. Move compares the controls with
// that snapshot, may save, and loads the neighbouring index into the same window. SaveIndex goes
// the other way, from the controls to KX, and renews the snapshot. The list rows hold bare
// pointers to items the list class owns, so rows and items have to be dropped together.
constexpr UINT kIndexDialogId = 107;
enum : int {
    kName = 1048, kDescription = 1002, kPrimary = 1006, kActive = 1007, kUnique = 1008, kWord = 1030,
    kAbbreviated = 1037, kMembers = 1036, kTypeHeader = 1050, kDirectionHeader = 1051, kStatus = 1052,
    kSave = 1024, kPrevious = 1041, kNext = 1010, kHelp = 1011,
};
enum : UINT { idsIndexCaption = 27130,
    idsIndexModified = 27131, idsIndexSaved = 27132, idsAscending = 27133, idsDescending = 27134,
};

const char* Flag(int value) { return value ? "T" : "F"; }

} // namespace

// --- The member list -----------------------------------------------------------------------

CListBoxChampsIndex::CListBoxChampsIndex()
    : m_windowBrush(GetSysColor(COLOR_WINDOW)), m_highlightBrush(GetSysColor(COLOR_HIGHLIGHT)),
      m_textColour(GetSysColor(COLOR_WINDOWTEXT)), m_highlightTextColour(GetSysColor(COLOR_HIGHLIGHTTEXT))
{
}

void CListBoxChampsIndex::Clear()
{
    // The rows go first: their item data points at the objects in m_items, and freeing those while
    // rows remain would leave DrawItem with dangling pointers. Without a window there are no rows
    // to remove.
    if (GetSafeHwnd())
        ResetContent();
    m_items.clear();
}

void CListBoxChampsIndex::Add(std::unique_ptr<CChampIndex> item)
{
    // The row gets the raw pointer and m_items the ownership. Neither moving the unique_ptr nor a
    // later growth of the vector moves the CChampIndex itself, so the row's pointer stays good
    // until Clear. If no row could be added, the item is kept all the same.
    const int at = AddString("");
    if (at >= 0)
        SetItemDataPtr(at, item.get());
    m_items.push_back(std::move(item));
}

void CListBoxChampsIndex::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // An empty list can ask for drawing with itemID -1, and a row whose pointer is not set yet has
    // item data 0; neither has a member to show.
    if (static_cast<int>(drawItem->itemID) < 0 || drawItem->itemData == 0)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const auto* member = reinterpret_cast<const CChampIndex*>(drawItem->itemData);
    const RECT& item = drawItem->rcItem;
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const BOOL entire = (drawItem->itemAction & ODA_DRAWENTIRE) != 0;
    const BOOL selection = (drawItem->itemAction & ODA_SELECT) != 0;
    if (entire)
        dc->FillRect(&item, &m_windowBrush);
    // ODA_SELECT can arrive alone when just the selection changes, so the background is repainted
    // then as well: highlight on gaining it, window colour on losing it.
    if (selected && (entire || selection))
        dc->FillRect(&item, &m_highlightBrush);
    else if (!selected && selection)
        dc->FillRect(&item, &m_windowBrush);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc->SetTextColor(selected ? m_highlightTextColour : m_textColour);
    // The columns are offsets from the row's left edge. With m_typeColumn 80 and m_directionColumn
    // 160 the code takes 0 to 80, the type 80 to 160 and the direction the rest; ETO_CLIPPED keeps
    // a long code out of the next column.
    const RECT code = {item.left, item.top, item.left + m_typeColumn, item.bottom};
    const RECT type = {item.left + m_typeColumn, item.top, item.left + m_directionColumn, item.bottom};
    const RECT direction = {item.left + m_directionColumn, item.top, item.right, item.bottom};
    dc->ExtTextOut(code.left, code.top, ETO_CLIPPED, &code, member->m_strCode);
    dc->ExtTextOut(type.left, type.top, ETO_CLIPPED, &type, AfxLoadString(static_cast<UINT>(member->m_type)));
    dc->ExtTextOut(direction.left, direction.top, ETO_CLIPPED, &direction,
                   AfxLoadString(!member->m_bAscending && !m_bWordIndex ? idsDescending : idsAscending));
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
}

// --- The dialog ----------------------------------------------------------------------------

CDialogCaracteristiquesIndex::CDialogCaracteristiquesIndex(int table, int index, CWnd* parent)
    : CDialog(kIndexDialogId, parent), m_table(table), m_index(index)
{
}

INT_PTR CDialogCaracteristiquesIndex::DoModal()
{
    const INT_PTR result = CDialog::DoModal();
    m_members.Clear();
    return result;
}

void CDialogCaracteristiquesIndex::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kStatus, m_strStatus);
    DDX_Text(dx, kName, m_strName);
    DDX_Text(dx, kDescription, m_strDescription);
    DDX_Check(dx, kPrimary, m_primary);
    DDX_Check(dx, kActive, m_active);
    DDX_Check(dx, kUnique, m_unique);
    DDX_Check(dx, kWord, m_wordIndex);
    DDX_Check(dx, kAbbreviated, m_abbreviated);
}

BOOL CDialogCaracteristiquesIndex::OnInitDialog()
{
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    CDialog::OnInitDialog();
    // The list has to be attached before LoadIndex, since FillMembers adds its rows through
    // m_members.
    m_members.SubclassDlgItem(kMembers, this);
    CRect list, type, direction;
    if (CWnd* w = GetDlgItem(kMembers))
        w->GetWindowRect(&list);
    if (CWnd* w = GetDlgItem(kTypeHeader))
        w->GetWindowRect(&type);
    if (CWnd* w = GetDlgItem(kDirectionHeader))
        w->GetWindowRect(&direction);
    // Screen coordinates will do because just the differences are used: a list at x 100 and a type
    // header at x 180 give a column offset of 80.
    m_members.m_typeColumn = type.left - list.left;
    m_members.m_directionColumn = direction.left - list.left;
    SetWindowText(AfxLoadString(idsIndexCaption) + KxText(VRKXGetTableExtAttValue(m_table, keyCode, 0)));
    LoadIndex();
    if (CWnd* w = GetDlgItem(kPrimary))
        w->EnableWindow(FALSE);
    if (CWnd* w = GetDlgItem(kUnique))
        w->EnableWindow(FALSE);
    return TRUE;
}

void CDialogCaracteristiquesIndex::LoadIndex()
{
    m_strName = IndexValue(m_table, m_index, keyCode);
    m_strDescription = IndexValue(m_table, m_index, keyDescription);
    m_primary = IndexValue(m_table, m_index, keyPrimary) == "T";
    m_unique = IndexValue(m_table, m_index, keyUnique) == "T";
    // KX holds the inverse of the check box: only "T" in keyInactive clears it, so an empty value
    // shows as active. SaveIndex turns it round again.
    m_active = !(IndexValue(m_table, m_index, keyInactive) == "T");
    m_wordIndex = IndexValue(m_table, m_index, keyWordIndex) == "T";
    m_abbreviated = IndexValue(m_table, m_index, keyAbbreviated) == "T";
    m_members.m_bWordIndex = m_wordIndex;
    FillMembers();
    UpdateData(FALSE);
    // The order matters. UpdateData(FALSE) shows the stored values, ApplyWordRule may then uncheck
    // the word box, and the snapshot comes last so that this adjustment does not count as a change
    // by the user.
    ApplyWordRule();
    RememberShown();
}

void CDialogCaracteristiquesIndex::FillMembers()
{
    m_members.SetRedraw(FALSE);
    m_members.Clear();
    const int count = VRKXGetIndexAttributesCount(m_table, m_index);
    for (int m = 0; m < count; ++m) {
        auto item = std::make_unique<CChampIndex>();
        item->m_strCode = KxText(VRKXGetAttributeIndexCode(m_table, m_index, m));
        item->m_bAscending = VRKXIsAttributeIndexAscending(m_table, m_index, m) != 0;
        const int attribute = VRKXFindIndexAttribute(m_table, item->m_strCode.GetString());
        const CString logical = attribute >= 0 ? AttributeValue(m_table, attribute, keyLogicalType) : CString();
        // The same mapping as ProgressTypeOf in the generator, so the list shows the type the
        // script would write. A member with no matching attribute, or with no logical type, gets
        // the map's first logical code.
        item->m_type = m_typeMap.GetTargetCodeByLogicalCode(
            logical.IsEmpty() ? CVRTypeMap::kFirstLogicalCode : static_cast<unsigned short>(ToNumber(logical)));
        m_members.Add(std::move(item));
    }
    m_members.SetRedraw(TRUE);
    m_members.Invalidate();
}

void CDialogCaracteristiquesIndex::ApplyWordRule()
{
    CWnd* word = GetDlgItem(kWord);
    if (m_primary || m_unique) {
        CheckDlgButton(kWord, BST_UNCHECKED);
        m_wordIndex = 0;
        if (word)
            word->EnableWindow(FALSE);
    } else if (word)
        word->EnableWindow(TRUE);
    const BOOL checked = IsDlgButtonChecked(kWord) == BST_CHECKED;
    // DrawItem shows each direction as ascending for a word index, so the list is redrawn when
    // that state flips.
    if (checked != m_members.m_bWordIndex) {
        m_members.m_bWordIndex = checked;
        m_members.Invalidate();
    }
}

void CDialogCaracteristiquesIndex::RememberShown()
{
    UpdateData(TRUE);
    m_shownDescription = m_strDescription;
    // IsIndexModified builds the same five values in the same order and compares by position, so a
    // further option has to be added to both arrays and to the size of m_shown.
    const int values[5] = {m_primary, m_active, m_unique, m_wordIndex, m_abbreviated};
    std::copy(values, values + 5, m_shown);
}

BOOL CDialogCaracteristiquesIndex::IsIndexModified()
{
    UpdateData(TRUE);
    const int values[5] = {m_primary, m_active, m_unique, m_wordIndex, m_abbreviated};
    return !(m_strDescription.Bytes() == m_shownDescription.Bytes()) || !std::equal(values, values + 5, m_shown);
}

void CDialogCaracteristiquesIndex::SaveIndex()
{
    UpdateData(TRUE);
    VRKXSetIndexExtAttValue(m_table, m_index, keyDescription, m_strDescription.GetString(), 1);
    VRKXSetIndexExtAttValue(m_table, m_index, keyPrimary, Flag(m_primary), 1);
    VRKXSetIndexExtAttValue(m_table, m_index, keyUnique, Flag(m_unique), 1);
    VRKXSetIndexExtAttValue(m_table, m_index, keyInactive, m_active ? "F" : "T", 0);
    VRKXSetIndexExtAttValue(m_table, m_index, keyWordIndex, Flag(m_wordIndex), 0);
    VRKXSetIndexExtAttValue(m_table, m_index, keyAbbreviated, Flag(m_abbreviated), 0);
    VRKXSetTableModified(m_table, 1);
    VRKXSetIndexModified(m_table, m_index, 1);
    // The saved state becomes the new baseline; otherwise the next Move would see the same changes
    // as unsaved.
    RememberShown();
}

void CDialogCaracteristiquesIndex::SetStatusText(const CString& text, BOOL clear)
{
    if (clear)
        m_strStatus.Empty();
    m_strStatus = text;
    SetDlgItemText(kStatus, m_strStatus);
}

void CDialogCaracteristiquesIndex::Move(int step)
{
    SetStatusText("");
    if (!CanMoveInList(m_index, VRKXGetTableIndexesCount(m_table), step))
        return;
    // The save must come before m_index changes, because SaveIndex writes the controls to whatever
    // index m_index names at that moment.
    if (KeepChangesBeforeMove(IsIndexModified(), idsIndexModified))
        SaveIndex();
    m_index += step;
    LoadIndex();
}

BOOL CDialogCaracteristiquesIndex::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kPrevious:
            Move(-1);
            return TRUE;
        case kNext:
            Move(1);
            return TRUE;
        case kSave:
            SetStatusText("");
            SaveIndex();
            SetDlgItemText(IDCANCEL, AfxLoadString(idsClose));
            m_bSaved = TRUE;
            SetStatusText(AfxLoadString(idsIndexSaved));
            return TRUE;
        case kHelp:
            SetStatusText("");
            return TRUE;
        case kWord:
            if (IsDlgButtonChecked(kWord) == BST_CHECKED) {
                CheckDlgButton(kAbbreviated, BST_UNCHECKED);
                m_abbreviated = 0;
            }
            m_wordIndex = IsDlgButtonChecked(kWord) == BST_CHECKED;
            ApplyWordRule();
            return TRUE;
        case kAbbreviated:
            if (IsDlgButtonChecked(kAbbreviated) == BST_CHECKED) {
                CheckDlgButton(kWord, BST_UNCHECKED);
                m_wordIndex = 0;
            }
            // The word box may just have been cleared, and ApplyWordRule then makes the list show
            // the members' real directions again.
            ApplyWordRule();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogCaracteristiquesIndex::OnOK()
{
    SetStatusText("");
    SaveIndex();
    EndDialog(IDOK);
}

void CDialogCaracteristiquesIndex::OnCancel()
{
    SetStatusText("");
    // Once the Save button has been used, closing reports IDOK, because the model has changed even
    // if later edits are dropped.
    EndDialog(m_bSaved ? IDOK : IDCANCEL);
}

} // namespace progress

/*
 * Edits one check profile in a property sheet with three pages: its description, the object types
 * it controls, and the level of each criterion. The pages write straight into the profile as the
 * user works, and report each change to the sheet through SetModified. They share the sheet's two
 * sorted arrays of type codes, controlled and excluded. Moving a type between them raises
 * m_bTypesChanged, which makes the criteria page rebuild its lists when it is next activated. A
 * profile that is not editable can be browsed, but the handlers that would write to it return
 * early.
 */
#include "checks/views/DialogDefinitionControle.h"

#include "checks/views/DialogSelectionControle.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"

#include <algorithm>

namespace {

enum : UINT {
    kIdsProfileSheetCaption = 1198,
};

// The display name of a type of the model kind; empty for another type.
CString TypeName(WORD modelKind, WORD code)
{
    // Codes travel as WORD in the arrays and as line data, but the table keeps them as short,
    // hence the cast before comparing.
    for (const CheckProfileObjectType& type : CheckProfileObjectTypes(modelKind))
        if (type.code == static_cast<short>(code))
            return type.name;
    return CString();
}

// Each type of the array as a line, its code as the line's data.
void FillTypeList(CListBox& list, WORD modelKind, const CWordArray& codes)
{
    list.ResetContent();
    for (int i = 0; i < codes.GetSize(); ++i) {
        // The line number comes from AddString rather than from `i`, since a sorted list box
        // chooses the place itself. A negative result means that no line was added, so there is
        // nothing to attach the code to.
        const int line = list.AddString(TypeName(modelKind, codes[i]));
        if (line >= 0)
            list.SetItemData(line, codes[i]);
    }
}

// GetSelCount gives -1 for a list box without multiple selection, which is clamped to 0 and yields
// an empty result. The lines come back in ascending order, which MoveSelected relies on when it
// deletes from the end.
std::vector<int> SelectedLines(const CListBox& list)
{
    std::vector<int> lines(static_cast<size_t>(std::max(list.GetSelCount(), 0)));
    if (!lines.empty())
        lines.resize(static_cast<size_t>(list.GetSelItems(static_cast<int>(lines.size()), lines.data())));
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

// --- Description --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageControleDescription, CPropertyPage)
    ON_EN_KILLFOCUS(CPageControleDescription::IDC_TEXT, OnTextKillFocus)
END_MESSAGE_MAP()

CPageControleDescription::CPageControleDescription(CDialogDefinitionControle* sheet)
    : CPropertyPage(IDD), m_pSheet(sheet)
{
}

BOOL CPageControleDescription::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_TEXT, m_pSheet->GetProfile()->GetDescription());
    if (CWnd* edit = GetDlgItem(IDC_TEXT))
        edit->EnableWindow(m_pSheet->IsEditable());
    return TRUE;
}

void CPageControleDescription::OnTextKillFocus()
{
    if (!m_pSheet->IsEditable() || !GetSafeHwnd())
        return;
    const CString text = GetDlgItemText(IDC_TEXT);
    // The comparison makes repeated calls harmless. OnKillActive and the focus message may both
    // arrive for one edit; the second finds the text already stored and does not mark the sheet
    // again.
    if (text != m_pSheet->GetProfile()->GetDescription()) {
        m_pSheet->GetProfile()->SetDescription(text);
        m_pSheet->SetModified();
    }
}

BOOL CPageControleDescription::OnKillActive()
{
    // OK or another tab may come before the edit hears that it lost the focus.
    OnTextKillFocus();
    return CPropertyPage::OnKillActive();
}

// --- Object types -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageControleObjetsTypes, CPropertyPage)
    ON_BN_CLICKED(CPageControleObjetsTypes::IDC_ADD, OnAdd)
    ON_BN_CLICKED(CPageControleObjetsTypes::IDC_REMOVE, OnRemove)
    ON_LBN_SELCHANGE(CPageControleObjetsTypes::IDC_EXCLUDED, OnSelChange)
    ON_LBN_SELCHANGE(CPageControleObjetsTypes::IDC_CONTROLLED, OnSelChange)
END_MESSAGE_MAP()

CPageControleObjetsTypes::CPageControleObjetsTypes(CDialogDefinitionControle* sheet)
    : CPropertyPage(IDD), m_pSheet(sheet)
{
    // The names stand for the up, down, focused and disabled pictures; the focused one reuses the
    // up picture.
    m_addButton.LoadBitmapsOrThrow("RTARROWU", "RTARROWD", "RTARROWU", "RTARROWDIS");
    m_removeButton.LoadBitmapsOrThrow("LFARROWU", "LFARROWD", "LFARROWU", "LFARROWDIS");
}

BOOL CPageControleObjetsTypes::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_excluded.SubclassDlgItem(IDC_EXCLUDED, this);
    m_controlled.SubclassDlgItem(IDC_CONTROLLED, this);
    // A button is resized to its picture only once it is attached to its control, as before that
    // it has no window to resize.
    for (auto [button, id] : {std::pair{&m_addButton, IDC_ADD}, std::pair{&m_removeButton, IDC_REMOVE}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    FillTypeList(m_controlled, m_pSheet->GetModelKind(), m_pSheet->m_controlled);
    FillTypeList(m_excluded, m_pSheet->GetModelKind(), m_pSheet->m_excluded);
    m_pSheet->m_bTypesChanged = TRUE;
    UpdateButtons();
    return TRUE;
}

void CPageControleObjetsTypes::UpdateButtons()
{
    const BOOL editable = m_pSheet->IsEditable();
    m_addButton.EnableWindow(editable && m_excluded.GetSelCount() > 0);
    m_removeButton.EnableWindow(editable && m_controlled.GetSelCount() > 0);
}

// Moves the selected types to the other list. Each type is recorded in three places that must stay
// in step: the list boxes, the sheet's code arrays and the profile itself.
void CPageControleObjetsTypes::MoveSelected(BOOL toControlled)
{
    if (!m_pSheet->IsEditable())
        return;
    CListBox& from = toControlled ? m_excluded : m_controlled;
    CListBox& to = toControlled ? m_controlled : m_excluded;
    CWordArray& fromCodes = toControlled ? m_pSheet->m_excluded : m_pSheet->m_controlled;
    CWordArray& toCodes = toControlled ? m_pSheet->m_controlled : m_pSheet->m_excluded;
    const std::vector<int> lines = SelectedLines(from);
    if (lines.empty())
        return;
    // The codes are collected before any line is deleted, because a line's data disappears with
    // it.
    std::vector<WORD> moved;
    for (int line : lines)
        moved.push_back(static_cast<WORD>(from.GetItemData(line)));
    // From the last line up, so that the other lines keep their places.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        from.DeleteString(static_cast<UINT>(*line));
    for (WORD code : moved) {
        // The array is searched by code, not by line number, so it does not matter that the lines
        // have already been deleted.
        for (int i = 0; i < fromCodes.GetSize(); ++i)
            if (fromCodes[i] == code) {
                fromCodes.RemoveAt(i);
                break;
            }
        // The position found in the array is used for the list line too, so both must be in the
        // same order. With codes 4, 7 and 10, moving 6 gives position 1 in both. InsertString,
        // unlike AddString, puts the line exactly there.
        const int at = CDialogDefinitionControle::InsertSorted(toCodes, code);
        const int line = to.InsertString(at, TypeName(m_pSheet->GetModelKind(), code));
        if (line >= 0)
            to.SetItemData(line, code);
        m_pSheet->GetProfile()->SetKindControlled(static_cast<short>(code), toControlled);
    }
    m_pSheet->SetModified();
    m_pSheet->m_bTypesChanged = TRUE;
    UpdateButtons();
}

// --- Criteria -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageControleCriteres, CPropertyPage)
    ON_CBN_SELCHANGE(CPageControleCriteres::IDC_TYPES, OnTypeChange)
    ON_LBN_SELCHANGE(CPageControleCriteres::IDC_CRITERIA, OnCriteriaChange)
    ON_CONTROL_RANGE(BN_CLICKED, CPageControleCriteres::IDC_ERROR, CPageControleCriteres::IDC_IGNORED, OnLevel)
    ON_CONTROL_RANGE(BN_CLICKED, CPageControleCriteres::IDC_CONCEPTUAL, CPageControleCriteres::IDC_LOGICAL, OnFlag)
END_MESSAGE_MAP()

CPageControleCriteres::CPageControleCriteres(CDialogDefinitionControle* sheet) : CPropertyPage(IDD), m_pSheet(sheet) {}

CPageControleCriteres::~CPageControleCriteres() = default;

BOOL CPageControleCriteres::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_types.SubclassDlgItem(IDC_TYPES, this);
    m_criteria.SubclassDlgItem(IDC_CRITERIA, this);
    if (!m_pSheet->IsEditable())
        for (UINT id : {IDC_ERROR, IDC_ALERT, IDC_INFORMATION, IDC_IGNORED, IDC_CONCEPTUAL, IDC_ORGANISATIONAL,
                        IDC_LOGICAL})
            if (CWnd* control = GetDlgItem(static_cast<int>(id)))
                control->EnableWindow(FALSE);
    FillTypes();
    return TRUE;
}

BOOL CPageControleCriteres::OnSetActive()
{
    const BOOL result = CPropertyPage::OnSetActive();
    // The rebuild is skipped when no type has moved, so the criteria selected earlier are still
    // selected when the user comes back to this page.
    if (m_pSheet->m_bTypesChanged)
        FillTypes();
    return result;
}

// Rebuilds the list of types from the controlled codes. m_nChosenType outlives the rebuild, so the
// type shown before is found again if it is still controlled.
void CPageControleCriteres::FillTypes()
{
    m_types.ResetContent();
    int chosen = -1;
    const CWordArray& codes = m_pSheet->m_controlled;
    for (int i = 0; i < codes.GetSize(); ++i) {
        const int line = m_types.AddString(TypeName(m_pSheet->GetModelKind(), codes[i]));
        if (line < 0)
            continue;
        m_types.SetItemData(line, codes[i]);
        if (static_cast<short>(codes[i]) == m_nChosenType)
            chosen = line;
    }
    // If the former type has gone, -1 clears the selection and FillCriteria falls back to the
    // first line.
    m_types.SetCurSel(chosen);
    FillCriteria();
    m_pSheet->m_bTypesChanged = FALSE;
}

// Copies the criterion's figures into the line. The copy does not follow the item, so it must be
// renewed after each change of level, as Apply does.
void CPageControleCriteres::SetLine(Line& line) const
{
    line.number = static_cast<WORD>(line.item->GetCode());
    line.textId = static_cast<WORD>(line.item->GetMessageId());
    line.level = static_cast<WORD>(line.item->GetLevel());
    line.forced = line.item->IsMandatory();
}

// The list receives a pointer, not a text. It is converted to the base class first because that is
// the type LineAt reads back; going straight from Line to the raw pointer could give another
// address.
void CPageControleCriteres::AddLine(Line* line)
{
    m_criteria.AddString(reinterpret_cast<LPCTSTR>(static_cast<CCheckCriterion*>(line)));
}

// Undoes the conversions of AddLine in reverse order. The index must be that of an existing line.
CPageControleCriteres::Line* CPageControleCriteres::LineAt(int index) const
{
    return static_cast<Line*>(static_cast<CCheckCriterion*>(m_criteria.GetItemDataPtr(index)));
}

// Shows the criteria of the chosen type. With no types at all the chosen type becomes 0, the list
// stays empty and the states are still refreshed.
void CPageControleCriteres::FillCriteria()
{
    if (m_types.GetCurSel() < 0 && m_types.GetCount() > 0)
        m_types.SetCurSel(0);
    const int selected = m_types.GetCurSel();
    m_nChosenType = selected >= 0 ? static_cast<short>(m_types.GetItemData(selected)) : 0;
    // The list is emptied before the lines are freed, as it holds plain pointers to objects that
    // m_lines owns.
    m_criteria.ResetContent();
    m_lines.clear();
    const CControle& profile = *m_pSheet->GetProfile();
    if (selected >= 0 && profile.IsKindControlled(m_nChosenType)) {
        const CObList& items = profile.GetItems();
        for (POSITION pos = items.GetHeadPosition(); pos;) {
            auto* item = static_cast<CControleItem*>(items.GetNext(pos));
            if (item->GetTypeCode() != m_nChosenType)
                continue;
            auto line = std::make_unique<Line>();
            line->item = item;
            SetLine(*line);
            AddLine(line.get());
            // Moving the unique_ptr into the vector does not move the Line, so the pointer just
            // given to the list remains valid, even when the vector grows.
            m_lines.push_back(std::move(line));
        }
    }
    const BOOL activity = m_nChosenType == kActivityType;
    for (UINT id : {IDC_LEVELS, IDC_CONCEPTUAL, IDC_ORGANISATIONAL, IDC_LOGICAL})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(activity ? SW_SHOW : SW_HIDE);
    ComputeStates();
    ShowStates();
}

// Reduces the selection to one level and three flags for the controls to show. kNone means that
// there is nothing to show, kMixed that the selected criteria disagree. Selected levels 1, 1 and 2
// give 1, then 1, then kMixed.
void CPageControleCriteres::ComputeStates()
{
    m_nLevel = kNone;
    std::fill(std::begin(m_nFlags), std::end(m_nFlags), kNone);
    const BOOL activity = m_nChosenType == kActivityType;
    BOOL first = TRUE;
    for (int i = 0; i < m_criteria.GetCount(); ++i) {
        if (m_criteria.GetSel(i) <= 0)
            continue;
        const CControleItem& item = *LineAt(i)->item;
        if (m_nLevel == kNone) {
            // A mandatory criterion does not supply the level. A selection of mandatory criteria
            // alone therefore ends at kNone, and ShowStates disables the level buttons.
            if (!item.IsMandatory())
                m_nLevel = item.GetLevel();
        } else if (m_nLevel >= 0 && item.GetEffectiveLevel() != m_nLevel) {
            m_nLevel = kMixed;
        }
        if (activity) {
            for (short level = 0; level < 3; ++level) {
                const int flag = item.GetLevelFlag(level) ? 1 : 0;
                // The first selected criterion sets the flags and the later ones can only confirm
                // them or make them mixed. Once mixed, a flag stays so, because neither 0 nor 1
                // equals kMixed.
                if (first)
                    m_nFlags[level] = flag;
                else if (m_nFlags[level] != flag)
                    m_nFlags[level] = kMixed;
            }
            first = FALSE;
        } else if (m_nLevel == kMixed) {
            // Once the levels disagree, the remaining lines cannot alter the result. An activity
            // has to go on, as its flags still depend on them.
            break;
        }
    }
}

void CPageControleCriteres::ShowStates()
{
    const BOOL editable = m_pSheet->IsEditable();
    // The position in this array is the level: 0 ignored, 1 error, 2 alert, 3 information. OnLevel
    // makes the opposite conversion and must agree with it.
    const UINT radios[] = {IDC_IGNORED, IDC_ERROR, IDC_ALERT, IDC_INFORMATION}; // by level
    for (UINT id : radios) {
        if (CWnd* radio = GetDlgItem(static_cast<int>(id)))
            radio->EnableWindow(editable && m_nLevel != kNone);
        CheckDlgButton(static_cast<int>(id), BST_UNCHECKED);
    }
    // With mixed levels no button is checked, yet they stay enabled, so that one click can give
    // the whole selection the same level.
    if (m_nLevel >= 0 && m_nLevel <= 3)
        CheckDlgButton(static_cast<int>(radios[m_nLevel]), BST_CHECKED);
    if (m_nChosenType != kActivityType)
        return;
    const UINT boxes[] = {IDC_CONCEPTUAL, IDC_ORGANISATIONAL, IDC_LOGICAL};
    for (int level = 0; level < 3; ++level) {
        const int state = m_nFlags[level];
        // Only a state of 0 or 1 enables the box. This is the same condition under which OnFlag
        // accepts a click.
        if (CWnd* box = GetDlgItem(static_cast<int>(boxes[level])))
            box->EnableWindow(editable && state >= 0);
        CheckDlgButton(static_cast<int>(boxes[level]), state == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CPageControleCriteres::OnTypeChange() { FillCriteria(); }

void CPageControleCriteres::OnCriteriaChange()
{
    ComputeStates();
    ShowStates();
}

void CPageControleCriteres::OnLevel(UINT id)
{
    // The ids from IDC_ERROR on must be consecutive and in level order: IDC_ERROR gives 0 + 1 = 1
    // and the next id gives 2. Ignored comes last among the ids but is level 0, so it is handled
    // apart.
    m_nLevel = id == IDC_IGNORED ? 0 : static_cast<int>(id - IDC_ERROR) + 1;
    Apply();
}

void CPageControleCriteres::OnFlag(UINT id)
{
    // The three box ids must be consecutive, as their distance from the first is the index of the
    // flag.
    const int level = static_cast<int>(id - IDC_CONCEPTUAL);
    if (m_nFlags[level] < 0)
        return;
    m_nFlags[level] = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
    Apply();
}

// Writes the shown level and flags into each selected criterion, then places the changed lines
// anew and reads the states back from the items.
void CPageControleCriteres::Apply()
{
    if (!m_pSheet->IsEditable())
        return;
    const BOOL activity = m_nChosenType == kActivityType;
    // The selected lines first: a line re-inserted moves within the list.
    std::vector<Line*> selected;
    for (int i = 0; i < m_criteria.GetCount(); ++i)
        if (m_criteria.GetSel(i) > 0)
            selected.push_back(LineAt(i));
    for (Line* line : selected) {
        CControleItem& item = *line->item;
        if (activity) {
            m_pSheet->SetModified();
            // A flag that is neither 0 nor 1 is skipped, so criteria that differ on it keep their
            // own values while another flag or the level is changed.
            for (short level = 0; level < 3; ++level)
                if (m_nFlags[level] == 0 || m_nFlags[level] == 1)
                    item.SetLevelFlag(level, m_nFlags[level]);
        }
        // A line already at that level is left in place. The effective level is compared, the same
        // figure that ComputeStates uses to detect a mixed selection.
        if (m_nLevel >= 0 && m_nLevel != item.GetEffectiveLevel()) {
            m_pSheet->SetModified();
            item.SetLevel(static_cast<short>(m_nLevel));
            // The line's index is looked up each time, since earlier turns of the loop may have
            // moved it. Deleting the entry does not free the Line, which m_lines still owns, so it
            // can be added again below.
            for (int i = 0; i < m_criteria.GetCount(); ++i)
                if (LineAt(i) == line) {
                    m_criteria.DeleteString(static_cast<UINT>(i));
                    break;
                }
            // The figures are renewed before the line is added, so that the list places it by its
            // new level and not by the old one.
            SetLine(*line);
            AddLine(line);
        }
    }
    // The moved lines keep their selection.
    for (int i = 0; i < m_criteria.GetCount(); ++i)
        m_criteria.SetSel(i, std::find(selected.begin(), selected.end(), LineAt(i)) != selected.end());
    m_criteria.Invalidate();
    ComputeStates();
    ShowStates();
}

// --- The sheet ----------------------------------------------------------------------------------

CDialogDefinitionControle::CDialogDefinitionControle(WORD modelKind, CControle* profile, BOOL editable,
                                                     CWnd* parent)
    : CPropertySheet("", parent), m_wModelKind(modelKind), m_pProfile(profile), m_bEditable(editable)
{
    // There is no Apply button, because the pages store their changes immediately.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Each type of the model kind goes into exactly one of the two arrays. This is done before the
    // pages exist, as they fill their lists from these arrays.
    for (const CheckProfileObjectType& type : CheckProfileObjectTypes(modelKind))
        InsertSorted(profile->IsKindControlled(type.code) ? m_controlled : m_excluded, static_cast<WORD>(type.code));
    m_pDescription = std::make_unique<CPageControleDescription>(this);
    m_pTypes = std::make_unique<CPageControleObjetsTypes>(this);
    m_pCriteria = std::make_unique<CPageControleCriteres>(this);
    AddPage(m_pDescription.get());
    AddPage(m_pTypes.get());
    AddPage(m_pCriteria.get());
}

CDialogDefinitionControle::~CDialogDefinitionControle() = default;

// Inserts the code after those that are smaller or equal and returns its place, so a repeated code
// lands behind its equal. The array must already be in ascending order.
int CDialogDefinitionControle::InsertSorted(CWordArray& codes, WORD code)
{
    int at = 0;
    while (at < codes.GetSize() && codes[at] <= code)
        ++at;
    codes.InsertAt(at, code);
    return at;
}

BOOL CDialogDefinitionControle::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CenterWindow();
    // The title is set once the base class has run, when the sheet's window exists to receive it.
    SetTitle(AfxLoadString(kIdsProfileSheetCaption) + m_pProfile->GetName());
    return result;
}

// Asks for confirmation only if something was changed; any answer but OK keeps the sheet open with
// its modified mark. The mark is cleared before closing, so that a cancelled sheet does not report
// a change.
void CDialogDefinitionControle::OnCancel()
{
    if (m_bModified && AfxMessageBox(AfxLoadString(kIdpChangesLost), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    m_bModified = FALSE;
    CPropertySheet::OnCancel();
}

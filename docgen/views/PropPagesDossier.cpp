// The base of the sheet's pages and the pages of the dossier and its graphics.

#include "diagram/VuePartielle.h"
#include "docgen/Dossier.h"
#include "docgen/views/PropPages.h"
#include "document/MessageDoc.h"
#include "platform/core/FrameworkTextIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "controls/general/OwnerDrawListBoxes.h"
#include "workspace/VrItem.h"

#include <algorithm>
#include <vector>

namespace {

// The sort characteristics: base-library text, characteristic code.
struct SortCharacteristic {
    int textId;
    WORD code;
};
// The codes are neither contiguous nor in order (10 comes after 13), so a line's index cannot
// stand for its code. FillSortCombo therefore attaches the code to each line as item data.
constexpr SortCharacteristic kSortCharacteristics[] = {
    {46000, 1}, {46002, 6}, {46010, 11}, {46011, 12}, {46012, 13}, {46009, 10}, {46013, 14}, {46014, 15}, {46015, 16},
};

// The comparison yields exactly TRUE or FALSE, which OnInclusion and OnBlackAndWhite need when
// they compare the result with a stored flag.
BOOL Checked(const CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// An id without a control in the page's template is passed over.
void Enable(CWnd& page, UINT id, BOOL on)
{
    if (CWnd* control = page.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(on);
}

} // namespace

// --- CDossierPage ------------------------------------------------------------------------------

void CDossierPage::Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                        CNiveauEdition* level, CMessageDoc* document)
{
    CDossierPropertyPage::Bind(element, dialog, currentDossier, edition, level, document);
    // The built-in host must follow the dialog of the latest binding. A host given through SetHost
    // still comes first in Host().
    m_dialogHost.SetDialog(dialog);
}

BOOL CDossierPage::OnSetActive()
{
    const BOOL result = CDossierPropertyPage::OnSetActive();
    // The page may have been bound to another element since it was last shown, so its controls are
    // reloaded at each activation. Without a window there is nothing to load.
    if (GetSafeHwnd())
        Refresh();
    return result;
}

void CDossierPage::FillSortCombo(CComboBox& combo)
{
    // Emptying first lets the combo be filled again without doubling its lines.
    combo.ResetContent();
    for (const SortCharacteristic& entry : kSortCharacteristics) {
        // The code goes to the index AddString returns, because a sorted combo may insert the line
        // elsewhere than at the end.
        const int index = combo.AddString(GetDLLText(entry.textId));
        combo.SetItemData(index, entry.code);
    }
}

void CDossierPage::SelectSortCode(CComboBox& combo, WORD code)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == code) {
            combo.SetCurSel(i);
            return;
        }
}

void CDossierPage::RefreshElementState()
{
    // A null element gives FALSE for the content and is passed on as null; the dialog's host then
    // only marks the dossier modified.
    Host().ApplyElementState(m_pElement, m_pElement && m_pElement->HasContent());
}

// --- CPropPage01 -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropPage01, CDossierPage)
    ON_BN_CLICKED(IDC_ENTRY_ORDER, OnEntryOrder)
    ON_BN_CLICKED(IDC_BY_CHARACTERISTIC, OnByCharacteristic)
    ON_BN_CLICKED(IDC_ASCENDING, OnAscending)
    ON_BN_CLICKED(IDC_DESCENDING, OnDescending)
    ON_CBN_SELCHANGE(IDC_CHARACTERISTIC, OnCharacteristic)
    ON_BN_CLICKED(IDC_FREE_TEXT, OnInclusion)
    ON_BN_CLICKED(IDC_ANNOTATION, OnInclusion)
    ON_BN_CLICKED(IDC_ASSOCIATED_FILE, OnInclusion)
END_MESSAGE_MAP()

CPropPage01::CPropPage01() : CDossierPage(IDD) {}

BOOL CPropPage01::OnInitDialog()
{
    CDossierPage::OnInitDialog();
    // The order matters: the combo must be attached before it is filled, and filled before Refresh
    // can select the line carrying the stored code.
    m_characteristics.SubclassDlgItem(IDC_CHARACTERISTIC, this);
    FillSortCombo(m_characteristics);
    Refresh();
    return TRUE;
}

// Goes from the dossier to the controls only. Checking buttons and selecting a line from code
// sends no BN_CLICKED or CBN_SELCHANGE, so a refresh does not run the handlers below and does not
// mark the dossier modified.
void CPropPage01::Refresh()
{
    CDossier* dossier = GetDossier();
    if (!dossier || !GetSafeHwnd())
        return;
    const CClassement& sort = dossier->GetStandardSort();
    const BOOL byCharacteristic = sort.m_bByCharacteristic;
    CheckRadioButton(IDC_ENTRY_ORDER, IDC_BY_CHARACTERISTIC, byCharacteristic ? IDC_BY_CHARACTERISTIC : IDC_ENTRY_ORDER);
    if (byCharacteristic) {
        CheckDlgButton(IDC_ASCENDING, sort.m_bAscending ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_DESCENDING, sort.m_bAscending ? BST_UNCHECKED : BST_CHECKED);
        SelectSortCode(m_characteristics, sort.m_wCode);
    } else {
        // In entry order both direction buttons are cleared and no characteristic is selected; the
        // sort's own direction and code are left untouched.
        CheckDlgButton(IDC_ASCENDING, BST_UNCHECKED);
        CheckDlgButton(IDC_DESCENDING, BST_UNCHECKED);
        m_characteristics.SetCurSel(-1);
    }
    for (UINT id : {IDC_ASCENDING, IDC_DESCENDING, IDC_CHARACTERISTIC})
        Enable(*this, id, byCharacteristic);
    CheckDlgButton(IDC_FREE_TEXT, dossier->m_bFreeText ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ANNOTATION, dossier->m_bAnnotation ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ASSOCIATED_FILE, dossier->m_bAssociatedFile ? BST_CHECKED : BST_UNCHECKED);
}

void CPropPage01::OnEntryOrder()
{
    CDossier* dossier = GetDossier();
    // A click on the button already in force stops here, so it does not mark the dossier modified.
    if (!dossier || !dossier->GetStandardSort().m_bByCharacteristic)
        return;
    dossier->GetStandardSort().m_bByCharacteristic = FALSE;
    Refresh();
    MarkModified();
}

void CPropPage01::OnByCharacteristic()
{
    CDossier* dossier = GetDossier();
    if (!dossier || dossier->GetStandardSort().m_bByCharacteristic)
        return;
    // The code and direction kept in the sort are used again.
    dossier->GetStandardSort().m_bByCharacteristic = TRUE;
    Refresh();
    MarkModified();
}

void CPropPage01::OnAscending()
{
    CDossier* dossier = GetDossier();
    if (!dossier)
        return;
    if (!dossier->GetStandardSort().m_bAscending) {
        dossier->GetStandardSort().m_bAscending = TRUE;
        CheckRadioButton(IDC_ASCENDING, IDC_DESCENDING, IDC_ASCENDING);
    }
    MarkModified();
}

void CPropPage01::OnDescending()
{
    CDossier* dossier = GetDossier();
    if (!dossier)
        return;
    if (dossier->GetStandardSort().m_bAscending) {
        dossier->GetStandardSort().m_bAscending = FALSE;
        CheckRadioButton(IDC_ASCENDING, IDC_DESCENDING, IDC_DESCENDING);
    }
    MarkModified();
}

void CPropPage01::OnCharacteristic()
{
    CDossier* dossier = GetDossier();
    const int index = m_characteristics.GetCurSel();
    // GetCurSel gives -1 when no line is selected, and there is then no code to read.
    if (!dossier || index < 0)
        return;
    dossier->GetStandardSort().m_wCode = static_cast<WORD>(m_characteristics.GetItemData(index));
    MarkModified();
}

void CPropPage01::OnInclusion()
{
    CDossier* dossier = GetDossier();
    if (!dossier)
        return;
    BOOL changed = FALSE;
    for (auto [id, flag] : {std::pair<UINT, BOOL*>{IDC_FREE_TEXT, &dossier->m_bFreeText},
                            std::pair<UINT, BOOL*>{IDC_ANNOTATION, &dossier->m_bAnnotation},
                            std::pair<UINT, BOOL*>{IDC_ASSOCIATED_FILE, &dossier->m_bAssociatedFile}}) {
        const BOOL checked = Checked(*this, id);
        // The stored flag is brought to 0 or 1 before the comparison: a stored 5 with a checked
        // box counts as unchanged. One click runs through all three boxes, but only a real
        // difference is written and marks the dossier.
        if (checked != (*flag != FALSE)) {
            *flag = checked;
            changed = TRUE;
        }
    }
    if (changed)
        MarkModified();
}

// --- CPropPage02 -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropPage02, CDossierPage)
    ON_LBN_SELCHANGE(IDC_SUBMODELS, OnSelectionChange)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
    ON_BN_CLICKED(IDC_DESELECT_ALL, OnDeselectAll)
    ON_BN_CLICKED(IDC_BY_SUBMODEL, OnBySubModel)
    ON_BN_CLICKED(IDC_FOLLOWED, OnFormat)
    ON_BN_CLICKED(IDC_ALL_OBJECTS, OnFormat)
    ON_BN_CLICKED(IDC_GRAPHICS_AFTER, OnFormat)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPropPage02::CPropPage02() : CDossierPage(IDD) {}

void CPropPage02::Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                       CNiveauEdition* level, CMessageDoc* document)
{
    CDossierPage::Bind(element, dialog, currentDossier, edition, level, document);
    // Refresh only updates the enabling of controls on this page, so an existing window must take
    // the new dossier's format here. Before the window exists, OnInitDialog does it.
    if (GetSafeHwnd())
        LoadFormat();
}

BOOL CPropPage02::OnInitDialog()
{
    CDossierPage::OnInitDialog();
    m_up.SubclassDlgItem(IDC_UP, this);
    m_up.LoadBitmapsOrThrow("UPARROWU", "UPARROWD", nullptr, "UPARROWDIS");
    m_up.SizeToContent();
    m_down.SubclassDlgItem(IDC_DOWN, this);
    m_down.LoadBitmapsOrThrow("DWARROWU", "DWARROWD", nullptr, "DWARROWDIS");
    m_down.SizeToContent();
    m_bySubModel.LoadBitmap("VLVLVL");
    m_followed.LoadBitmap("VVVLLL");
    for (auto [id, frame] : {std::pair<UINT, CRect*>{IDC_PICTURE_BY_SUBMODEL, &m_bySubModelFrame},
                             std::pair<UINT, CRect*>{IDC_PICTURE_FOLLOWED, &m_followedFrame}})
        if (CWnd* control = GetDlgItem(static_cast<int>(id))) {
            // The rectangle comes in screen coordinates, while OnPaint draws in the page's client
            // coordinates.
            control->GetWindowRect(frame);
            ScreenToClient(frame);
        }
    m_list.SubclassDlgItem(IDC_SUBMODELS, this);
    LoadFormat();
    FillList();
    return TRUE;
}

// m_nFormat is 0 for by sub-model, 1 for followed and 2 for followed with all objects. A stored 2
// thus checks both IDC_FOLLOWED and IDC_ALL_OBJECTS. StoreFormat makes the reverse conversion, and
// the two must stay in step.
void CPropPage02::LoadFormat()
{
    CDossier* dossier = GetDossier();
    if (!dossier || !GetSafeHwnd())
        return;
    CheckRadioButton(IDC_BY_SUBMODEL, IDC_FOLLOWED, dossier->m_nFormat == 0 ? IDC_BY_SUBMODEL : IDC_FOLLOWED);
    CheckDlgButton(IDC_ALL_OBJECTS, dossier->m_nFormat == 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GRAPHICS_AFTER, dossier->m_bGraphicsAfterSheet ? BST_CHECKED : BST_UNCHECKED);
    UpdateControls();
}

// Adds the lines in two passes: first the sub-models named in the document's text list, in that
// order, then those it does not name. With sub-models A, B, C and the names C, X, A, the lines are
// added as C, A, B, and X is removed from the names.
void CPropPage02::FillList()
{
    if (!m_pDocument || !m_list.GetSafeHwnd())
        return;
    m_list.SetSel(-1, FALSE);
    m_list.ResetContent();
    std::vector<CVuePartielle*> subModels;
    const CObList& all = m_pDocument->GetSubModels();
    for (POSITION pos = all.GetHeadPosition(); pos;)
        if (auto* subModel = DYNAMIC_DOWNCAST(CVuePartielle, all.GetNext(pos)))
            subModels.push_back(subModel);
    // Compares addresses, not names, so a sub-model that shares its name with a listed one still
    // gets a line of its own.
    const auto listed = [this](const CVuePartielle* subModel) {
        for (int i = 0; i < m_list.GetCount(); ++i)
            if (m_list.GetItemDataPtr(i) == subModel)
                return true;
        return false;
    };
    CStringList& names = m_pDocument->GetTextList();
    CObList& selection = m_pDocument->GetScopeSubModels();
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        // GetNext moves `pos` on to the next node. Keeping the current one in `at` lets RemoveAt
        // delete it without disturbing the walk.
        const POSITION at = pos;
        const CString name = names.GetNext(pos);
        const auto found = std::find_if(subModels.begin(), subModels.end(),
                                        [&](const CVuePartielle* s) { return s->GetName() == name; });
        if (found == subModels.end()) {
            // A sub-model deleted since: its name leaves the order.
            names.RemoveAt(at);
            continue;
        }
        // A name stored twice finds the same sub-model again, which must not get a second line.
        if (listed(*found))
            continue;
        const int index = m_list.AddString((*found)->GetName());
        m_list.SetItemDataPtr(index, *found);
        if (selection.Find(*found))
            m_list.SetSel(index, TRUE);
    }
    // Sub-models the names do not mention come last and unselected. Their names enter the stored
    // order with the next StoreList.
    for (CVuePartielle* subModel : subModels)
        if (!listed(subModel)) {
            const int index = m_list.AddString(subModel->GetName());
            m_list.SetItemDataPtr(index, subModel);
        }
    UpdateControls();
}

// Rewrites two lists of the document from the lines: the scope takes the selected sub-models, the
// names take selected and unselected lines alike, so that a sub-model left out keeps its place.
// Lines C, A, B with C and B selected give the scope C, B and the names C, A, B. Emptying the
// scope removes pointers and does not delete the sub-models.
void CPropPage02::StoreList()
{
    if (!m_pDocument)
        return;
    CObList& selection = m_pDocument->GetScopeSubModels();
    CStringList& names = m_pDocument->GetTextList();
    selection.RemoveAll();
    names.RemoveAll();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        auto* subModel = static_cast<CVuePartielle*>(m_list.GetItemDataPtr(i));
        // GetSel returns -1 on error, which a plain truth test would take as selected.
        if (m_list.GetSel(i) > 0)
            selection.AddTail(subModel);
        // Sub-models of the same name share one entry, at the place of the first.
        if (!names.Find(subModel->GetName()))
            names.AddTail(subModel->GetName());
    }
}

void CPropPage02::UpdateControls()
{
    if (!GetSafeHwnd())
        return;
    // The list may not be attached yet, so its window is tested before its selection is counted.
    const BOOL selected = m_list.GetSafeHwnd() && m_list.GetSelCount() > 0;
    Enable(*this, IDC_UP, selected);
    Enable(*this, IDC_DOWN, selected);
    Enable(*this, IDC_ALL_OBJECTS, Checked(*this, IDC_FOLLOWED));
}

// Moves the selected lines one place and keeps their relative order; a selected block already at
// the edge stays put. Moving up with B and C selected in A, B, C, D: B passes A, giving B, A, C,
// D, then C passes A, giving B, C, A, D.
void CPropPage02::Move(BOOL up)
{
    const int count = m_list.GetCount();
    if (count < 2)
        return;
    const auto swap = [this](int a, int b) {
        // Line a goes to b's place; b is not selected, a is.
        CString text;
        m_list.GetText(a, text);
        void* data = m_list.GetItemDataPtr(a);
        // Deleting the line loses its text, data and selection, so the first two are read
        // beforehand and all three are set again on the inserted line. When moving down, the
        // deletion shifts the neighbour up to `a`, so inserting at `b` lands just after it.
        m_list.DeleteString(static_cast<UINT>(a));
        const int index = m_list.InsertString(b, text);
        m_list.SetItemDataPtr(index, data);
        m_list.SetSel(index, TRUE);
    };
    if (up) {
        for (int i = 1; i < count; ++i)
            if (m_list.GetSel(i) > 0 && m_list.GetSel(i - 1) <= 0)
                swap(i, i - 1);
    } else {
        // Runs from the bottom, the mirror of moving up. Run from the top, the loop would meet the
        // line it had just moved and carry it on down the list.
        for (int i = count - 2; i >= 0; --i)
            if (m_list.GetSel(i) > 0 && m_list.GetSel(i + 1) <= 0)
                swap(i, i + 1);
    }
    StoreList();
    UpdateControls();
}

void CPropPage02::OnSelectionChange()
{
    StoreList();
    UpdateControls();
}

void CPropPage02::OnSelectAll()
{
    // An index of -1 addresses all the lines. Selecting from code sends no LBN_SELCHANGE, so the
    // handler is called directly to store the result.
    m_list.SetSel(-1, TRUE);
    OnSelectionChange();
}

void CPropPage02::OnDeselectAll()
{
    m_list.SetSel(-1, FALSE);
    OnSelectionChange();
}

void CPropPage02::StoreFormat()
{
    CDossier* dossier = GetDossier();
    if (!dossier)
        return;
    int format = 0;
    // The all-objects box counts only under the followed format; by sub-model gives 0 whatever the
    // box holds.
    if (Checked(*this, IDC_FOLLOWED))
        format = Checked(*this, IDC_ALL_OBJECTS) ? 2 : 1;
    dossier->m_nFormat = format;
    dossier->m_bGraphicsAfterSheet = Checked(*this, IDC_GRAPHICS_AFTER);
    UpdateControls();
    MarkModified();
}

void CPropPage02::OnFormat() { StoreFormat(); }

void CPropPage02::OnBySubModel()
{
    // Clears the box before storing, so that a later return to the followed format starts at 1 and
    // not at 2.
    CheckDlgButton(IDC_ALL_OBJECTS, BST_UNCHECKED);
    StoreFormat();
}

void CPropPage02::OnPaint()
{
    // Must be constructed even when no picture was loaded: it validates the update region, without
    // which WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_bySubModel.GetSafeHandle())
        DrawListBitmap(dc, m_bySubModelFrame.left + 2, m_bySubModelFrame.top + 2, m_bySubModel);
    if (m_followed.GetSafeHandle())
        DrawListBitmap(dc, m_followedFrame.left + 2, m_followedFrame.top + 2, m_followed);
}

// --- CPropPage03 -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropPage03, CDossierPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PORTRAIT, IDC_LANDSCAPE, OnLayout)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NO_FRAME, IDC_THIN_FRAME, OnLayout)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LEFT_ALIGNED, IDC_RIGHT_ALIGNED, OnLayout)
    ON_BN_CLICKED(IDC_SHADOW, OnShadow)
    ON_BN_CLICKED(IDC_BLACK_AND_WHITE, OnBlackAndWhite)
    ON_EN_KILLFOCUS(IDC_LEFT, OnMarginLeft)
    ON_EN_KILLFOCUS(IDC_RIGHT, OnMarginLeft)
    ON_EN_KILLFOCUS(IDC_TOP, OnMarginLeft)
    ON_EN_KILLFOCUS(IDC_BOTTOM, OnMarginLeft)
END_MESSAGE_MAP()

CPropPage03::CPropPage03() : CDossierPage(IDD) {}

void CPropPage03::Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                       CNiveauEdition* level, CMessageDoc* document)
{
    CDossierPage::Bind(element, dialog, currentDossier, edition, level, document);
    // m_margins is the page's own copy, from which Refresh fills the four fields. It is taken at
    // binding, and StoreMargins then updates it together with the dossier's.
    if (CDossier* dossier = GetDossier())
        m_margins = dossier->m_margins;
}

BOOL CPropPage03::OnInitDialog()
{
    CDossierPage::OnInitDialog();
    Refresh();
    return TRUE;
}

void CPropPage03::Refresh()
{
    CDossier* dossier = GetDossier();
    if (!GetSafeHwnd() || !dossier)
        return;
    if (m_pDocument) {
        // Slot 0 of the layout holds the shadow as 0 or 1. Slots 1, 2 and 3 hold the control id of
        // the chosen frame, alignment and orientation button, so renumbering those ids would
        // change what a stored layout means.
        CheckDlgButton(IDC_SHADOW, m_pDocument->GetPageLayout(0) ? BST_CHECKED : BST_UNCHECKED);
        CheckRadioButton(IDC_NO_FRAME, IDC_THIN_FRAME, m_pDocument->GetPageLayout(1));
        CheckRadioButton(IDC_LEFT_ALIGNED, IDC_RIGHT_ALIGNED, m_pDocument->GetPageLayout(2));
        CheckRadioButton(IDC_PORTRAIT, IDC_LANDSCAPE, m_pDocument->GetPageLayout(3));
    }
    CheckDlgButton(IDC_BLACK_AND_WHITE, dossier->m_bBlackAndWhite ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(IDC_LEFT, static_cast<UINT>(m_margins.left));
    SetDlgItemInt(IDC_RIGHT, static_cast<UINT>(m_margins.right));
    SetDlgItemInt(IDC_TOP, static_cast<UINT>(m_margins.top));
    SetDlgItemInt(IDC_BOTTOM, static_cast<UINT>(m_margins.bottom));
}

void CPropPage03::OnLayout(UINT id)
{
    if (!m_pDocument || !GetDossier())
        return;
    // Finds the slot from the id's range, and relies on the alignment ids being lowest and the
    // frame ids highest: 312 gives slot 2, 8162 gives slot 3 and 8237 gives slot 1.
    const int index = id <= IDC_RIGHT_ALIGNED ? 2 : (id <= IDC_LANDSCAPE ? 3 : 1);
    m_pDocument->SetPageLayout(index, static_cast<WORD>(id));
    // The layout lives in the document and not in the dossier, so both are marked modified.
    m_pDocument->SetModifiedFlag(TRUE);
    MarkModified();
}

void CPropPage03::OnShadow()
{
    if (!m_pDocument || !GetDossier())
        return;
    m_pDocument->SetPageLayout(0, Checked(*this, IDC_SHADOW) ? 1 : 0);
    m_pDocument->SetModifiedFlag(TRUE);
    MarkModified();
}

void CPropPage03::OnBlackAndWhite()
{
    CDossier* dossier = GetDossier();
    const BOOL checked = Checked(*this, IDC_BLACK_AND_WHITE);
    // The stored flag is reduced to 0 or 1 before the comparison, and a click that changes nothing
    // leaves the dossier unmarked.
    if (!dossier || checked == (dossier->m_bBlackAndWhite != FALSE))
        return;
    dossier->m_bBlackAndWhite = checked;
    Refresh();
    MarkModified();
}

BOOL CPropPage03::StoreMargins()
{
    CDossier* dossier = GetDossier();
    if (!dossier)
        return FALSE;
    struct Field {
        UINT id;
        int maximum;
        LONG RECT::*side;
    };
    // Both limits are accepted values: 0 to 100 for left and right, 0 to 150 for top and bottom.
    static constexpr Field kFields[] = {
        {IDC_LEFT, 100, &RECT::left}, {IDC_RIGHT, 100, &RECT::right},
        {IDC_TOP, 150, &RECT::top},   {IDC_BOTTOM, 150, &RECT::bottom},
    };
    // Values gather in a copy, so the margins are stored all together or not at all. With 30 typed
    // on the left and 151 at the top, the top field fails and the 30 is not stored either.
    CRect typed = m_margins;
    for (const Field& field : kFields) {
        BOOL translated = FALSE;
        // Read as signed, so that -5 is translated and gets the range message. An empty field or
        // letters fail the translation and get the integer message.
        const int value = static_cast<int>(GetDlgItemInt(static_cast<int>(field.id), &translated, TRUE));
        CString text;
        if (!translated) {
            text = AfxLoadString(AFX_IDP_PARSE_INT);
        } else if (value < 0 || value > field.maximum) {
            text.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_INT_RANGE)), 0, field.maximum);
        } else {
            typed.*field.side = value;
            continue;
        }
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* control = GetDlgItem(static_cast<int>(field.id)))
            control->SetFocus();
        return FALSE;
    }
    // Leaving a field without changing its value must not mark the dossier. Both copies are
    // compared, so a dossier that differs from the page's copy is still brought up to date.
    if (typed == m_margins && typed == dossier->m_margins)
        return TRUE;
    m_margins = typed;
    dossier->m_margins = typed;
    MarkModified();
    return TRUE;
}

/*
 * Runs the dialog that lists the properties of one object or of a multiple selection and edits the
 * current value in place. FillPropertyList puts the descriptors of the current page into the list;
 * a change of row loads the property, and ShowEditor lays the fitting control over its value cell.
 * When that control loses the focus, CommitEditor takes the value over and ApplyAndUpdate passes
 * it on. Code that must finish an edit therefore sets the focus to the list; m_nCurrentEditor
 * still set afterwards means the value was refused. Parameters named item are 1-based, those named
 * index 0-based.
 */
#include "forms/views/PropertyBox.h"

#include "forms/kit/HyperLogFont.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropertyIds.h"
#include "forms/views/HyperRunView.h"

#include "forms/script/HyperSettings.h"

#include "platform/draw/DC.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

// Shared by all boxes, so a new one opens on the page last clicked; OnInitDialog checks it against
// its own page count, which may be smaller.
int CPropertyBox::s_nLastPage = 0;

namespace {

constexpr int kButtonWidth = 16;

// A glyph: an offset from the button's corner, then lines (x1, y1, x2, y2);
// (-1, colour) switches the pen, (-1, -1) ends.
constexpr int kDotsGlyph[] = {3, 8, 0, 0, 2, 0, 0, 1, 1, 1, 3, 0, 5, 0, 3, 1, 4, 1, 6, 0, 8, 0, 6, 1, 7, 1, -1, -1};
// A small list with its drop-down mark.
constexpr int kListGlyph[] = {3, 3, 0, 0, 9, 0, 0, 0, 0, 8, 0, 8, 9, 8, 9, 0, 9, 9, 2, 3, 7, 3, 3, 4, 6, 4, 4, 5, 5, 5, -1, -1};
// Four short text lines and a highlight-coloured mark: values that differ.
constexpr int kMixedGlyph[] = {2, 3, 0, 0, 6, 0, 0, 2, 7, 2, 0, 4, 5, 4, 0, 6, 7, 6,
                               -1, static_cast<int>(COLOR_HIGHLIGHT), 8, 0, 8, 7, 9, 0, 9, 7, -1, -1};

// With the button's corner at (100, 50), the offset (3, 8) of kDotsGlyph makes the origin (103,
// 58), and its first line runs from there to (105, 58). LineTo leaves out the end point, so that
// line is two pixels long.
void DrawGlyph(CDC* dc, const int* glyph, const RECT& button)
{
    const int ox = button.left + glyph[0];
    const int oy = button.top + glyph[1];
    CPen text(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen other;
    CPen* old = dc->SelectObject(&text);
    // A line takes four numbers and a pen switch two; since -1 in first place marks a switch, no
    // line may begin at x -1.
    for (const int* p = glyph + 2; p[0] != -1 || p[1] != -1;) {
        if (p[0] == -1) {
            other.DeleteObject();
            other.CreatePen(PS_SOLID, 1, GetSysColor(p[1]));
            dc->SelectObject(&other);
            p += 2;
            continue;
        }
        dc->MoveTo(ox + p[0], oy + p[1]);
        dc->LineTo(ox + p[2], oy + p[3]);
        p += 4;
    }
    dc->SelectObject(old);
}

BOOL IsComboEditor(int id) { return id == kPropEditorChoice || id == kPropEditorColourList; }

// A colour edited with the colour list or a "Color..." button.
BOOL IsColourEditor(const CPropOb* prop)
{
    return prop->m_nEditorCtrl == kPropEditorColourList || prop->m_nButtonCaption == static_cast<int>(kIdsColourButton);
}

} // namespace

// --- CPinButton ------------------------------------------------------------------------------------

void CPinButton::SetPinned(BOOL pinned)
{
    // May be called before the button has a window; the state is kept and shows at the first
    // painting.
    m_bPinned = pinned;
    if (GetSafeHwnd())
        Invalidate();
}

void CPinButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    CBitmap bitmap;
    const RECT& r = drawItem->rcItem;
    if (!bitmap.LoadBitmap(m_bPinned ? "PIND" : "PINU")) {
        dc->DrawFrameControl(const_cast<RECT*>(&r), DFC_BUTTON, DFCS_BUTTONPUSH | (m_bPinned ? static_cast<UINT>(DFCS_PUSHED) : 0u));
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}



// --- CPropertyBox ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertyBox, CPropertyBoxBase)
    ON_WM_SIZE()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    VR_MSG_ENTRY(WM_MOVE, 0, 0, 0, VR_MSG_TARGET->OnMove(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)); return 0;)
    ON_MESSAGE(kMsgBoxApplyValue, OnApplyValue)
END_MESSAGE_MAP()

CPropertyBox::CPropertyBox(void* context, CWnd* parent, UINT templateId)
    : CPropertyBoxBase(templateId, parent)
    , m_pParent(parent)
    , m_pContext(context)
{
    SetControlAnchor(IDC_OBJECTS, CHorzFlexConstraint::Expand, CVertFlexConstraint::Fixed);
    SetControlAnchor(IDC_ONE_BY_ONE, CHorzFlexConstraint::Shift, CVertFlexConstraint::Fixed);
    SetControlAnchor(IDC_TABS, CHorzFlexConstraint::Expand, CVertFlexConstraint::Fixed);
    SetControlAnchor(IDC_LIST, CHorzFlexConstraint::Expand, CVertFlexConstraint::Expand);
    SetControlAnchor(IDC_BUTTON, CHorzFlexConstraint::Shift, CVertFlexConstraint::Fixed);
}

CPropertyBox::~CPropertyBox() = default;

// Posted, so the parent acts after the box's present handler has returned; without a parent window
// the message is dropped.
void CPropertyBox::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->PostMessage(message, wParam, lParam);
}

CListBox* CPropertyBox::GetPropertyList() { return m_list.GetSafeHwnd() ? &m_list : nullptr; }

CComboBox* CPropertyBox::GetChoiceList() { return static_cast<CComboBox*>(GetDlgItem(IDC_CHOICES)); }

CComboBox* CPropertyBox::GetColourList() { return m_colourList.GetSafeHwnd() ? &m_colourList : nullptr; }

// Item data 5 gives property 4. A row outside the list gives -1.
int CPropertyBox::ListIndexToProperty(int line)
{
    if (line < 0 || line >= m_list.GetCount())
        return -1;
    return static_cast<int>(m_list.GetItemData(line)) - 1;
}

CWnd* CPropertyBox::GetEditorWindow()
{
    return m_nCurrentEditor ? GetDlgItem(static_cast<int>(m_nCurrentEditor)) : nullptr;
}

int CPropertyBox::IndexOf(CPropOb* prop) const
{
    for (int i = 0; i < GetPropCount(); ++i)
        if (GetProp(i) == prop)
            return i;
    return -1;
}

// Row and property index differ as soon as pages or sorting are in use, hence the search. Index -1
// looks for data 0, which FillPropertyList never gives out, so the answer is -1 again.
int CPropertyBox::RowOfProperty(int index)
{
    for (int row = 0; row < m_list.GetCount(); ++row)
        if (static_cast<int>(m_list.GetItemData(row)) == index + 1)
            return row;
    return -1;
}

// --- initialisation --------------------------------------------------------------------------------

BOOL CPropertyBox::OnInitDialog()
{
    CPropertyBoxBase::OnInitDialog();
    // The editors show over the current row only.
    for (int id : {IDC_EDIT, IDC_EDIT2, IDC_CHOICES, IDC_COLOURS, IDC_BUTTON, IDC_GROUP})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    if (CFont* font = GetFont()) {
        LOGFONT lf{};
        font->GetLogFont(&lf);
        lf.lfWeight = 700;
        m_boldFont.DeleteObject();
        m_boldFont.CreateFontIndirect(&lf);
    }
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_list.m_pOwner = this;
    m_list.m_nEditedItem = -1;
    // The list was measured before it was ours: measure it again.
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = IDC_LIST;
    m_list.MeasureItem(&measure);
    m_list.SetItemHeight(0, measure.itemHeight);
    if (GetDlgItem(IDC_PIN)) {
        m_pin.SubclassDlgItem(IDC_PIN, this);
        m_pin.SetPinned(FALSE);
    }
    if (GetDlgItem(IDC_TABS) && m_nPageCount > 0) {
        std::vector<CString> captions;
        // The captions are consecutive string resources: the third page reads m_nFirstPageString +
        // 2.
        for (int i = 0; i < m_nPageCount; ++i)
            captions.push_back(AfxLoadString(m_nFirstPageString + static_cast<UINT>(i)));
        m_tabs.SetCaptions(captions);
        m_tabs.SubclassDlgItem(IDC_TABS, this);
        m_tabs.Reset(FALSE);
        if (s_nLastPage >= 0 && s_nLastPage < m_nPageCount)
            m_tabs.SetCurrent(s_nLastPage);
    }
    if (GetDlgItem(IDC_COLOURS)) {
        m_colourList.SubclassDlgItem(IDC_COLOURS, this);
        CHyperLogFont font;
        font.SetFromStringId(kIdsDefaultObjectFont);
        m_colourList.Fill(TRUE, font.GetLogFont(), static_cast<int>(measure.itemHeight) - 3);
    }
    FillPropertyList();
    m_list.SetFocus();
    // FALSE keeps the focus set just above; TRUE would let the dialog manager put it on a control
    // of its own choice.
    return FALSE;
}

void CPropertyBox::DoDataExchange(CDataExchange* dx)
{
    CPropertyBoxBase::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate && m_nSelectedLine >= 0 && m_pSelectedProp)
        m_pSelectedProp->GetValueText(m_strValueText);
}

// --- filling ---------------------------------------------------------------------------------------

void CPropertyBox::FillPropertyList()
{
    if (!m_list.GetSafeHwnd())
        return;
    // Hiding drops an edit that is not yet committed; callers that want to keep it set the focus
    // to the list first.
    HideEditor();
    m_list.ShowWindow(SW_HIDE);
    m_list.ResetContent();
    m_nSelectedLine = -1;
    m_pSelectedProp = nullptr;
    if (!m_pList)
        return;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_OBJECTS));
    if (m_bModal && combo) {
        combo->ResetContent();
        combo->SetCurSel(combo->AddString(m_strCaption));
    }
    if (combo && m_boldFont.GetSafeHandle())
        combo->SetFont(&m_boldFont);
    const BOOL paged = m_tabs.GetSafeHwnd() != nullptr;
    const int page = paged ? m_tabs.GetCurrent() : 0;
    int highest = 0;
    for (int i = 0; i < m_pList->GetSize(); ++i) {
        CPropOb* prop = m_pList->GetProp(i);
        if (!prop)
            continue;
        // The highest page is taken over all descriptors, not just those of this page, because it
        // decides how many tabs show: a highest page of 2 shows 3 tabs, up to m_nPageCount.
        const int p = prop->GetPage();
        highest = std::max(highest, p);
        if (!paged || p == page) {
            prop->m_pBox = this;
            // The pointer carries a number, not text: it becomes the row's item data, by which the
            // list sorts and draws.
            m_list.AddString(reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(i + 1)));
        }
    }
    if (paged && highest + 1 != m_tabs.GetShown()) {
        m_tabs.SetShown(std::min(highest + 1, m_nPageCount));
        m_tabs.Invalidate();
    }
    if (m_list.GetCount() > 0 || page <= 0) {
        m_list.ShowWindow(SW_SHOW);
        if (m_list.GetCount() > 0) {
            m_list.SetCurSel(0);
            // SetCurSel sends no LBN_SELCHANGE, so the property of the first row is loaded by
            // hand.
            ExchangeCurrent(FALSE);
        }
    } else {
        // An empty page beyond the first: back to the first.
        m_tabs.SetCurrent(0);
        s_nLastPage = 0;
        // This does not go on repeating: on page 0 the branch above is taken even when the list is
        // empty.
        FillPropertyList();
    }
}

// The index is a position in objects, -1 for the form, or the string id kIdsMultiSelection for a
// multiple selection. Positions and the -1 are also kept as item data, so an entry can be told
// whatever place sorting gives it. With index -1 and no form, nothing is selected.
void CPropertyBox::FillObjectCombo(CObArray* objects, CHyperVBPSOb* form, int index, BOOL autoDrill)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_OBJECTS));
    if (!combo)
        return;
    m_bUpdatingCombo = TRUE;
    combo->ResetContent();
    const BOOL multi = index == static_cast<int>(kIdsMultiSelection);
    if (multi) {
        combo->SetCurSel(combo->AddString(AfxLoadString(kIdsMultiSelection)));
        combo->EnableWindow(FALSE);
    } else {
        CString selectedCode;
        for (int i = 0; objects && i < objects->GetSize(); ++i) {
            auto* object = static_cast<CHyperVBPSOb*>(objects->GetAt(i));
            if (!object)
                continue;
            const int at = combo->AddString(object->GetObjectCode());
            combo->SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        if (form) {
            CString code = form->GetObjectCode();
            if (code.IsEmpty())
                code = m_strDefaultCaption;
            const int at = combo->AddString(code);
            combo->SetItemData(at, static_cast<DWORD_PTR>(-1));
        }
        // The entry carrying the index (the list is sorted: look it up by data).
        for (int i = 0; i < combo->GetCount(); ++i)
            if (static_cast<int>(combo->GetItemData(i)) == index && (index >= 0 || form))
                combo->SetCurSel(i);
        combo->EnableWindow(TRUE);
    }
    m_bUpdatingCombo = FALSE;
    // m_bDrilling is set while RunMenuCommand changes the mode; without this test, a refill during
    // the switching off would turn drilling on again at once.
    if (!m_bDrilling && multi && autoDrill) {
        m_bDrill = TRUE;
        PostToParent(kMsgBoxObjectChosen, 0, static_cast<LPARAM>(-1));
    }
    if (CWnd* check = GetDlgItem(IDC_ONE_BY_ONE)) {
        check->EnableWindow(multi || m_bDrill);
        CheckDlgButton(IDC_ONE_BY_ONE, m_bDrill ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CPropertyBox::SetDrillMulti(BOOL drill)
{
    if (m_bDrill == drill)
        return;
    m_bDrill = drill;
    if (GetDlgItem(IDC_ONE_BY_ONE))
        CheckDlgButton(IDC_ONE_BY_ONE, drill ? BST_CHECKED : BST_UNCHECKED);
}

void CPropertyBox::RefreshChangedProperties()
{
    if (!m_pList)
        return;
    // Marks the properties that have a row here; the loop at the end reloads the others without
    // drawing, so another page is up to date when it is opened.
    std::vector<bool> shown(static_cast<size_t>(m_pList->GetSize()), false);
    for (int row = 0; row < m_list.GetCount(); ++row) {
        const int index = static_cast<int>(m_list.GetItemData(row)) - 1;
        CPropOb* prop = GetProp(index);
        if (!prop)
            continue;
        shown[static_cast<size_t>(index)] = true;
        BOOL changed = prop->Reload();
        // Each further list that has this index reloads its property even when a change is already
        // known, so that none keeps an old value.
        for (int l = 1; m_pListSet && l < m_pListSet->GetSize(); ++l) {
            CPropObArray* list = m_pListSet->GetList(l);
            if (list && index < list->GetSize() && list->GetProp(index) && list->GetProp(index)->Reload())
                changed = TRUE;
        }
        if (changed)
            RedrawProperty(prop);
    }
    for (int i = 0; i < m_pList->GetSize(); ++i)
        if (!shown[static_cast<size_t>(i)] && GetProp(i))
            GetProp(i)->Reload();
}

// A null prop means the current row. A property on another page has no row, and nothing happens.
// Only the value side is invalidated, from the divider line on and one pixel up to take in the
// line above.
void CPropertyBox::RedrawProperty(CPropOb* prop)
{
    if (!m_list.GetSafeHwnd())
        return;
    const int row = prop ? RowOfProperty(IndexOf(prop)) : m_list.GetCurSel();
    RECT r{};
    if (row < 0 || m_list.GetItemRect(row, &r) == LB_ERR)
        return;
    r.left = m_list.GetDivider() - 1;
    r.top -= 1;
    m_list.InvalidateRect(&r, TRUE);
}

// --- what a row shows ------------------------------------------------------------------------------

BOOL CPropertyBox::IsPropertyEditable(int item)
{
    CPropOb* prop = GetProp(item - 1);
    return prop && prop->m_bEditable;
}

CString* CPropertyBox::GetPropertyName(CString* out, int item)
{
    CPropOb* prop = GetProp(item - 1);
    *out = prop ? prop->GetLabel() : CString();
    return out;
}

// Takes the 0-based index. Values can differ only between two or more lists; there an entry of 0
// in m_pChanged marks the property as mixed, and GetValueText then gives an empty text.
BOOL CPropertyBox::IsValueMixed(int index)
{
    if (!m_pListSet || m_pListSet->GetSize() < 2 || !m_pChanged || index < 0 || index >= GetPropCount())
        return FALSE;
    return m_pChanged[index] == 0;
}

CString* CPropertyBox::GetValueText(CString* out, int item)
{
    out->Empty();
    CPropOb* prop = GetProp(item - 1);
    if (prop && !IsValueMixed(item - 1))
        prop->GetValueText(*out);
    return out;
}

BOOL CPropertyBox::IsNameHighlighted(int item)
{
    if (IsValueMixed(item - 1))
        return FALSE;
    auto* basic = DYNAMIC_DOWNCAST(CPropBasic, GetProp(item - 1));
    if (!basic)
        return FALSE;
    // A binding that is not plain: a script that says something, or a command.
    const CBoundValue& value = basic->m_value;
    return (value.IsScript() && !value.IsEmpty()) || value.IsCommand();
}

// Answers how much width is taken from the text. A colour property answers the whole client width
// even when no swatch is drawn, as for a mixed value or one being edited.
int CPropertyBox::DrawColourSwatch(CDC* dc, int item, RECT cell, BOOL edited)
{
    auto* prop = GetProp(item - 1);
    if (!prop || !IsColourEditor(prop))
        return 0;
    CRect client;
    GetClientRect(&client);
    CRect swatch(cell.left, cell.top, client.Width() - 4, cell.bottom);
    swatch.DeflateRect(2, 2);
    auto* colour = DYNAMIC_DOWNCAST(CPropColor, prop);
    if (!edited && !IsValueMixed(item - 1) && colour && swatch.Width() > 0) {
        if (colour->m_crValue == static_cast<COLORREF>(-1)) {
            CBrush hatch(HS_DIAGCROSS, GetSysColor(COLOR_BTNTEXT));
            dc->FillRect(&swatch, &hatch);
        } else {
            dc->FillSolidRect(&swatch, colour->m_crValue);
        }
        CBrush frame(GetSysColor(COLOR_BTNTEXT));
        dc->FrameRect(&swatch, &frame);
    }
    return client.Width();
}

void CPropertyBox::DrawValueText(CDC* dc, int item, RECT cell, BOOL edited)
{
    CPropOb* prop = GetProp(item - 1);
    if (!prop || (edited && !IsColourEditor(prop)))
        return;
    CString text;
    GetValueText(&text, item);
    dc->DrawText(text, &cell, DT_NOPREFIX);
}

RECT* CPropertyBox::DrawEditorButton(RECT* out, CDC* dc, RECT cell)
{
    CRect r(cell);
    // The cell comes without its margins; growing it back puts the button at the cell's edge. With
    // a right side of 298 and a margin of 1 the button spans 283 to 299, and the caller gets 284
    // to 298 for the glyph.
    r.InflateRect(m_list.GetCellMargin(), m_list.GetCellMargin());
    r.left = r.right - kButtonWidth;
    dc->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH);
    CPen face(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    CPen* old = dc->SelectObject(&face);
    dc->MoveTo(r.left - 1, r.top);
    dc->LineTo(r.left - 1, r.bottom);
    dc->SelectObject(old);
    r.DeflateRect(1, 1);
    *out = r;
    return out;
}

void CPropertyBox::DrawEditorGlyph(CDC* dc, int item, RECT cell, BOOL edited)
{
    CPropOb* prop = GetProp(item - 1);
    if (!prop || !prop->m_bEditable)
        return;
    // Mixed goes before the editor kind: a text property has no button of its own but gets one
    // with the mixed glyph, and a mixed choice shows that glyph instead of its list.
    const BOOL mixed = IsValueMixed(item - 1);
    if (prop->m_nEditorCtrl == kPropEditorText && !mixed)
        return;
    if (edited && !IsColourEditor(prop))
        return;
    RECT button{};
    DrawEditorButton(&button, dc, cell);
    if (mixed)
        DrawGlyph(dc, kMixedGlyph, button);
    else if (IsComboEditor(prop->m_nEditorCtrl))
        DrawGlyph(dc, kListGlyph, button);
    else if (prop->m_nEditorCtrl == kPropEditorButton)
        DrawGlyph(dc, kDotsGlyph, button);
}

void CPropertyBox::RefreshEditor()
{
    if (CWnd* editor = GetEditorWindow())
        editor->Invalidate();
}

// --- editors ---------------------------------------------------------------------------------------

CRect CPropertyBox::ValueCellOfRow(int row)
{
    CRect list;
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    CRect client;
    m_list.GetClientRect(&client);
    const int height = m_list.GetItemHeight();
    const int margin = m_list.GetCellMargin();
    // In the box's coordinates, as the editors are its children and not the list's. With the list
    // at 50, rows of 16 and a margin of 1, row 5 under top row 2 starts at 50 + 3 * 16 + 2 = 100
    // and ends at 115. A row above the top row would land outside the list, so ShowEditor refuses
    // it.
    const int top = list.top + (row - m_list.GetTopIndex()) * height + margin + 1;
    return CRect(list.left + m_list.GetDivider() + 2, top, list.left + client.Width() + 2, top + height - 2 * margin + 1);
}

// For a cell from 100 to 115 the text field takes 101 to 114, the colour list 99 to 116 and other
// editors 98 to 117. The colour list also keeps its own width instead of the cell's.
void CPropertyBox::PlaceEditor(CWnd* editor, CRect cell, UINT id)
{
    if (id == IDC_EDIT) {
        cell.left += 4;
        cell.top += 1;
        cell.bottom -= 1;
    } else {
        const int grow = id == IDC_COLOURS ? 1 : 2;
        cell.top -= grow;
        cell.bottom += grow;
        if (id == IDC_COLOURS) {
            CRect own;
            editor->GetWindowRect(&own);
            cell.right = cell.left + own.Width();
        }
    }
    editor->MoveWindow(cell);
    editor->ShowWindow(SW_SHOW);
}

// Opens the editor the current property asks for and gives it the focus, so m_pSelectedProp must
// already match the selected row. With dropDown a combo opens its list at once. Nothing happens
// for a read-only property or a row scrolled off the top.
void CPropertyBox::ShowEditor(BOOL dropDown)
{
    CPropOb* prop = m_pSelectedProp;
    const int row = m_list.GetSafeHwnd() ? m_list.GetCurSel() : -1;
    if (!prop || !prop->m_bEditable || row < 0 || row < m_list.GetTopIndex())
        return;
    CRect cell = ValueCellOfRow(row);
    const int index = IndexOf(prop);
    if (IsValueMixed(index)) {
        RedrawProperty(prop);
        MarkChanged();
    }
    UINT shown = 0;
    // A custom editor has the first say. It counts as shown only if m_nCurrentEditor then names an
    // existing control.
    if (!ShowCustomEditor(&cell, &m_strValueText, dropDown)) {
        switch (prop->m_nEditorCtrl) {
        case kPropEditorText: {
            auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_EDIT));
            if (!edit)
                break;
            m_nCurrentEditor = IDC_EDIT;
            // The text of the value as it stands now (a rename may have changed it).
            if (!IsValueMixed(index))
                prop->GetValueText(m_strValueText);
            // No limit of its own: the descriptor checks the length.
            edit->LimitText(0);
            PlaceEditor(edit, cell, IDC_EDIT);
            // Filling the field sends EN_CHANGE; the flag keeps OnEditChange from taking that for
            // typing.
            m_bSettingText = TRUE;
            edit->SetWindowText(m_strValueText);
            edit->SetSel(0, -1);
            edit->SendMessage(EM_SCROLLCARET);
            m_bSettingText = FALSE;
            edit->SetFocus();
            shown = IDC_EDIT;
            break;
        }
        case kPropEditorButton:
            // No control stays over the cell in this case: Browse does the whole edit, and shown
            // remains 0, so no row is marked as edited.
            m_rcButton = cell;
            Browse();
            if (!prop->IsCustomColor()) {
                RedrawProperty(prop);
                ApplyAndUpdate();
            }
            break;
        case kPropEditorChoice:
        case kPropEditorColourList: {
            const UINT id = prop->m_nEditorCtrl == kPropEditorChoice ? IDC_CHOICES : IDC_COLOURS;
            auto* combo = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
            if (!combo)
                break;
            m_nCurrentEditor = id;
            PlaceEditor(combo, cell, id);
            LoadCurrent(prop);
            if (dropDown)
                combo->ShowDropDown(TRUE);
            combo->SetFocus();
            shown = id;
            break;
        }
        default:
            break;
        }
    } else if (CWnd* custom = GetEditorWindow()) {
        shown = m_nCurrentEditor;
        (void)custom;
    }
    // Item data, not the row number, because DrawItem compares it with item data.
    if (shown)
        m_list.m_nEditedItem = static_cast<int>(m_list.GetItemData(row));
}

void CPropertyBox::HideEditor()
{
    const UINT id = m_nCurrentEditor;
    // No editor counts as shown while it hides: its focus loss commits nothing.
    m_nCurrentEditor = 0;
    if (m_list.GetSafeHwnd())
        m_list.m_nEditedItem = -1;
    if (id)
        if (CWnd* editor = GetDlgItem(static_cast<int>(id)))
            editor->ShowWindow(SW_HIDE);
}

void CPropertyBox::OnListChar(UINT ch)
{
    const int row = m_list.GetCurSel();
    CWnd* editor = GetEditorWindow();
    if (row >= 0 && row >= m_list.GetTopIndex() && editor)
        editor->PostMessage(WM_CHAR, ch, 1);
}

// Runs when the editor with this id loses the focus. The id must still be the current one, so an
// editor being hidden commits nothing. m_bCommitting stops the further calls that the focus
// changes below would cause; both ways out clear it, or no later edit would be committed.
void CPropertyBox::CommitEditor(UINT id)
{
    if (m_nCurrentEditor != id || m_bCommitting)
        return;
    m_bCommitting = TRUE;
    CWnd* editor = GetDlgItem(static_cast<int>(id));
    if (!ExchangeCurrent(TRUE)) {
        // Refused: the editor stays, with the last good text.
        if (id == IDC_EDIT && editor) {
            m_bSettingText = TRUE;
            editor->SetWindowText(m_strValueText);
            m_bSettingText = FALSE;
            editor->SetFocus();
            static_cast<CEdit*>(editor)->SetSel(0, -1);
        } else if (editor) {
            editor->SetFocus();
        }
        m_bCommitting = FALSE;
        return;
    }
    ApplyAndUpdate();
    m_nCurrentEditor = 0;
    if (editor)
        editor->ShowWindow(SW_HIDE);
    m_list.m_nEditedItem = -1;
    m_list.SetFocus();
    // Tells the list's OnKeyUp not to open the editor again when the key that left it is released.
    m_bJustCommitted = TRUE;
    m_bCommitting = FALSE;
}

// With m_bApplyOnChange each change of the text that is accepted is applied at once; other
// properties wait until the focus leaves the field.
void CPropertyBox::OnEditChange()
{
    if (m_bSettingText || !m_pSelectedProp || !m_pSelectedProp->m_bApplyOnChange)
        return;
    if (ExchangeCurrent(TRUE))
        ApplyAndUpdate();
}

void CPropertyBox::OnChoiceChange()
{
    if (!m_pSelectedProp || !m_pSelectedProp->m_bApplyOnChange)
        return;
    if (ExchangeCurrent(TRUE))
        ApplyAndUpdate();
}

void CPropertyBox::OnColourChange()
{
    OnChoiceChange();
    RedrawProperty(nullptr);
}

// Loading comes first, since ShowEditor works on m_pSelectedProp. m_bNoEditor, set by a navigation
// key or a press in the name column, lets the row change without an editor and holds for this one
// change.
void CPropertyBox::OnListSelChange()
{
    ExchangeCurrent(FALSE);
    if (!m_bNoEditor) {
        ShowEditor(TRUE);
        OnPropertySelected();
    }
    m_bNoEditor = FALSE;
}

// Without an editor, a double click opens one but leaves its list closed. With a combo open it
// steps to the next entry and wraps around: of 3 entries, 2 leads to (2 + 1) % 3 = 0, and no
// selection (-1) leads to 0 too.
void CPropertyBox::OnListDblClk()
{
    if (!m_nCurrentEditor) {
        ShowEditor(FALSE);
        return;
    }
    if (IsComboEditor(static_cast<int>(m_nCurrentEditor == IDC_CHOICES ? kPropEditorChoice : kPropEditorColourList)) &&
        (m_nCurrentEditor == IDC_CHOICES || m_nCurrentEditor == IDC_COLOURS)) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(m_nCurrentEditor)));
        if (combo && combo->GetCount() > 0) {
            combo->SetCurSel((combo->GetCurSel() + 1) % combo->GetCount());
            // SetCurSel sends no notification, so the new choice is taken over by the commit that
            // this focus change causes.
            m_list.SetFocus();
        }
    }
}

void CPropertyBox::OnObjectChosen()
{
    if (m_bUpdatingCombo)
        return;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_OBJECTS));
    const int sel = combo ? combo->GetCurSel() : -1;
    // A wParam of 1 marks a choice from the combo, where -1 means the form; drilling posts -1 with
    // a wParam of 0.
    if (sel >= 0)
        PostToParent(kMsgBoxObjectChosen, 1, static_cast<LPARAM>(static_cast<int>(combo->GetItemData(sel))));
}

LRESULT CPropertyBox::OnApplyValue(WPARAM, LPARAM)
{
    if (ExchangeCurrent(TRUE))
        ApplyAndUpdate();
    return 0;
}

// A modal box leaves the work to the base class. A modeless one first sends kMsgBoxBeforeApply,
// which the parent has finished handling before anything is applied, and at the end rereads the
// properties, since one change may alter others.
void CPropertyBox::ApplyAndUpdate()
{
    if (m_bModal) {
        CPropertyBoxBase::ApplyAndUpdate();
        return;
    }
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return;
    m_pParent->SendMessage(kMsgBoxBeforeApply, 0, 0);
    CPropOb* prop = m_pSelectedProp;
    BOOL renamed = FALSE;
    CString code;
    auto* text = DYNAMIC_DOWNCAST(CPropStr, prop);
    if (text && (prop->m_nPropId == kIdsPropObjectCode || prop->m_nPropId == CHyperViewOb::kIdsFormCode)) {
        code = text->m_strValue;
        // Reload puts the object's present code into the descriptor and so shows whether the typed
        // one is new; the typed one then has to be put back. With A in the object and B typed, B
        // is restored and renamed is set.
        if (text->Reload()) {
            text->m_strValue = code;
            renamed = TRUE;
        }
    }
    CPropertyBoxBase::ApplyAndUpdate();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_OBJECTS));
    if (renamed && combo) {
        const int sel = combo->GetCurSel();
        if (sel >= 0) {
            const DWORD_PTR data = combo->GetItemData(sel);
            CString shown = code;
            if (shown.IsEmpty() && prop->m_nPropId == CHyperViewOb::kIdsFormCode)
                shown = m_strDefaultCaption;
            m_bUpdatingCombo = TRUE;
            // The entry is replaced at its own position and keeps its item data. InsertString does
            // not sort, so the order stays as it was even if the new name belongs elsewhere.
            combo->DeleteString(static_cast<UINT>(sel));
            const int at = combo->InsertString(sel, shown);
            combo->SetItemData(at, data);
            combo->SetCurSel(at);
            m_bUpdatingCombo = FALSE;
        }
    }
    RefreshChangedProperties();
}

// --- commands and messages -------------------------------------------------------------------------

BOOL CPropertyBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (lParam != 0) {
        switch (id) {
        case IDC_EDIT:
            if (code == EN_KILLFOCUS) {
                CommitEditor(IDC_EDIT);
                return TRUE;
            }
            if (code == EN_CHANGE) {
                OnEditChange();
                return TRUE;
            }
            break;
        case IDC_CHOICES:
        case IDC_COLOURS:
            if (code == CBN_KILLFOCUS) {
                CommitEditor(id);
                return TRUE;
            }
            if (code == CBN_SELCHANGE) {
                if (id == IDC_CHOICES)
                    OnChoiceChange();
                else
                    OnColourChange();
                return TRUE;
            }
            break;
        case IDC_LIST:
            if (code == LBN_SELCHANGE) {
                OnListSelChange();
                return TRUE;
            }
            if (code == LBN_DBLCLK) {
                OnListDblClk();
                return TRUE;
            }
            break;
        case IDC_OBJECTS:
            if (code == CBN_SELCHANGE) {
                OnObjectChosen();
                return TRUE;
            }
            break;
        case IDC_BUTTON:
            if (code == BN_CLICKED) {
                OnButtonClicked();
                return TRUE;
            }
            break;
        case IDC_PIN:
            if (code == BN_CLICKED) {
                m_pin.SetPinned(!m_pin.IsPinned());
                return TRUE;
            }
            break;
        case IDC_ONE_BY_ONE:
            if (code == BN_CLICKED) {
                RunMenuCommand(ID_DRILL_MULTI);
                return TRUE;
            }
            break;
        default:
            break;
        }
    } else if (id == ID_DRILL_MULTI || id == ID_SAVE_DEFAULT || id == ID_CLEAR_DEFAULT || id == ID_DELETE ||
               id == ID_SORT) {
        // The menu's Drill Multi turns the check box over first.
        if (id == ID_DRILL_MULTI && GetDlgItem(IDC_ONE_BY_ONE))
            CheckDlgButton(IDC_ONE_BY_ONE, IsDlgButtonChecked(IDC_ONE_BY_ONE) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        RunMenuCommand(id);
        return TRUE;
    }
    return CPropertyBoxBase::OnCommand(wParam, lParam);
}

void CPropertyBox::RunMenuCommand(UINT id)
{
    switch (id) {
    case ID_DRILL_MULTI: {
        const BOOL drill = IsDlgButtonChecked(IDC_ONE_BY_ONE) == BST_CHECKED;
        SetDrillMulti(drill);
        m_bDrilling = TRUE;
        if (drill) {
            PostToParent(kMsgBoxObjectChosen, 0, static_cast<LPARAM>(-1));
        } else if (auto* view = DYNAMIC_DOWNCAST(CHyperRunView, m_pParent)) {
            // The view refreshes the box, which stays meanwhile.
            const BOOL pinned = IsPinned();
            SetPinned(TRUE);
            view->UpdatePropertyBox(FALSE);
            SetPinned(pinned);
        }
        m_bDrilling = FALSE;
        break;
    }
    case ID_SAVE_DEFAULT:
        if (ExchangeCurrent(TRUE))
            ApplyAndSaveDefault();
        break;
    case ID_CLEAR_DEFAULT:
        if (m_pObject && !m_pListSet)
            m_pObject->SerializeDefaults(-1);
        break;
    case ID_DELETE:
        if (m_bModal) {
            // The changes are undone, and the caller learns of the command from the dialog's
            // result; a modeless box passes the deletion to its parent instead.
            RevertObject();
            EndDialog(ID_DELETE);
        } else {
            PostToParent(WM_COMMAND, ID_EDIT_CLEAR, 0);
        }
        break;
    case ID_SORT:
        CPropListBox::SetSorted(!CPropListBox::IsSorted());
        // Rows get their place when they are added, so a new order needs a new filling, which also
        // selects the first row again.
        FillPropertyList();
        break;
    default:
        break;
    }
}

void CPropertyBox::ShowPropertiesMenu(CPoint point, BOOL fromButton)
{
    // On a right click the focus goes to the list first, which commits an open editor before the
    // states below are worked out.
    if (!fromButton)
        m_list.SetFocus();
    CMenu menu;
    if (!menu.LoadMenu(kPropertiesMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    const BOOL single = m_pObject && !m_pListSet;
    const BOOL mixed = m_pSelectedProp && IsValueMixed(IndexOf(m_pSelectedProp)) && m_pSelectedProp->m_bEditable;
    const auto enable = [&](UINT id, BOOL on) { popup->EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    enable(ID_DRILL_MULTI, mixed);
    enable(ID_SAVE_DEFAULT, single);
    // The test for a single object comes first and also guards m_pObject against null. The answer
    // to -2 decides about graying; the command itself calls with -1.
    enable(ID_CLEAR_DEFAULT, single && m_pObject->SerializeDefaults(-2));
    enable(ID_DELETE, single || m_pListSet != nullptr);
    popup->CheckMenuItem(ID_SORT, MF_BYCOMMAND | (CPropListBox::IsSorted() ? MF_CHECKED : MF_UNCHECKED));
    ClientToScreen(&point);
    // The chosen command comes back to this window as WM_COMMAND with an lParam of 0, and
    // OnCommand hands it to RunMenuCommand.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CPropertyBox::OnButtonClicked()
{
    CWnd* button = GetDlgItem(IDC_BUTTON);
    if (!button)
        return;
    CRect r;
    button->GetWindowRect(&r);
    ScreenToClient(&r);
    ShowPropertiesMenu(CPoint(r.left, r.bottom), TRUE);
}

void CPropertyBox::OnRButtonDown(UINT, CPoint point)
{
    ShowPropertiesMenu(point, FALSE);
}

void CPropertyBox::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (m_tabs.GetSafeHwnd()) {
        // The commit caused by the focus change has to come before the page switch, as
        // FillPropertyList would drop the open edit. The strip gets x from its own left edge: a
        // click at 75 with the strip at 15 is passed as 60.
        m_list.SetFocus();
        CRect tabs;
        m_tabs.GetWindowRect(&tabs);
        ScreenToClient(&tabs);
        if (tabs.PtInRect(point)) {
            m_tabs.Click(point.x - tabs.left);
            s_nLastPage = m_tabs.GetCurrent();
            FillPropertyList();
        }
    }
    Default();
}

void CPropertyBox::OnSize(UINT type, int cx, int cy)
{
    // The editor stands at a place worked out for the old size, so it is committed first; that
    // sets m_bJustCommitted, which is therefore cleared after it.
    if (m_list.GetSafeHwnd())
        m_list.SetFocus();
    m_bJustCommitted = FALSE;
    CPropertyBoxBase::OnSize(type, cx, cy);
    if (m_list.GetSafeHwnd() && cx > 0) {
        // Comes after the base class's own handling of the size, because -1 reads the list's
        // present width. A box width of 0, as when minimised, leaves the divider alone.
        m_list.UpdateDivider(-1);
        m_list.Invalidate();
    }
}

void CPropertyBox::OnMove(int x, int y)
{
    (void)y;
    Default();
    // What is remembered is the window's corner in screen coordinates, not the client position
    // that the message carries; with x at 0 or below, the last one stays.
    if (GetSafeHwnd() && x > 0) {
        CRect r;
        GetWindowRect(&r);
        if (CHyperSettings* settings = HyperSettings())
            settings->m_ptPropertyBox = r.TopLeft();
    }
}

void CPropertyBox::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
    m_bJustCommitted = FALSE;
}

void CPropertyBox::OnClose()
{
    // A pinned box would stay open in OnOK, so closing unpins it first; a refused value can still
    // keep it open.
    SetPinned(FALSE);
    OnOK();
}

BOOL CPropertyBox::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter is the box's OK wherever the focus is in it, as in any dialog.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        // With an lParam of 0 and an id that OnCommand does not handle itself, this goes on to the
        // base class, where IDOK leads to OnOK.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    return CPropertyBoxBase::PreTranslateMessage(message, wParam, lParam);
}

void CPropertyBox::OnOK()
{
    // The value being edited goes first; a refused one keeps the box.
    if (m_nCurrentEditor) {
        m_list.SetFocus();
        if (m_nCurrentEditor)
            return;
    }
    // For a pinned box the work is done once the open edit is committed: Enter applies the value
    // and the box stays.
    if (IsPinned()) {
        m_list.SetFocus();
        return;
    }
    ApplyAll();
    PostToParent(kMsgClosePropertyBox, 0, 0);
    if (!UpdateData(TRUE))
        return;
    if (m_bModal)
        EndDialog(IDOK);
    else
        ShowWindow(SW_HIDE);
}

void CPropertyBox::OnCancel()
{
    // While an editor is open, cancelling ends only the edit, and keeps its value if accepted; it
    // takes a second cancel to close the box.
    if (m_nCurrentEditor) {
        m_list.SetFocus(); // commits the editor
        return;
    }
    m_list.SetFocus();
    // A modal box takes its changes back; a modeless one has passed them on as they were made, so
    // it applies here just as OnOK does.
    if (m_bModal)
        RevertAll();
    else
        ApplyAll();
    PostToParent(kMsgClosePropertyBox, 0, 0);
    if (m_bModal)
        EndDialog(IDCANCEL);
    else
        ShowWindow(SW_HIDE);
}

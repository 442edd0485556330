/*
 * Runs a list of records in which one row at a time is edited in fields. The list box entries own
 * the records while the dialog is open, and m_nCurrent names the row whose values the fields show,
 * which can lag behind the box's own selection. The handlers therefore save the current record,
 * change the list or the selection, then call Transfer(FALSE) to make the selected row current.
 * Closing deletes the remaining records, so a derived OK has to call TakeRecordsInto before the
 * base OnOK.
 */
#include "forms/dialogs/HyperListDlg.h"

#include "forms/kit/HyperListFmt.h"

#include "platform/draw/DC.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>

// --- CHyperListBox -----------------------------------------------------------------------------

void CHyperListBox::MakeFonts(CFont* dialogFont)
{
    LOGFONT log{};
    if (dialogFont)
        dialogFont->GetLogFont(&log);
    // The old fonts go first, since a CFont that still holds a handle cannot take a new one; this
    // lets MakeFonts be called again.
    m_firstFont.DeleteObject();
    m_secondFont.DeleteObject();
    if (dialogFont) {
        m_firstFont.CreateFontIndirect(&log);
        m_secondFont.CreateFontIndirect(&log);
    } else {
        // The size is in tenths of a point: 80 is 8 points.
        m_firstFont.CreatePointFont(80, "MS Sans Serif");
        m_secondFont.CreatePointFont(80, "MS Sans Serif");
    }
    // Windows asked for the row height when it created the control, before the subclassing in
    // OnInitDialog, so MeasureItem had no say and the height is set here.
    if (GetSafeHwnd())
        SetItemHeight(0, static_cast<UINT>(ComputeItemHeight()));
}

int CHyperListBox::ComputeItemHeight()
{
    int height = 16;
    if (GetSafeHwnd() && m_firstFont.GetSafeHandle()) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_firstFont);
        TEXTMETRIC metrics{};
        if (dc.GetTextMetrics(&metrics))
            height = metrics.tmHeight + 2;
        dc.SelectObject(old);
    }
    AdjustItemHeight(height);
    return height;
}

void CHyperListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    if (m_firstFont.GetSafeHandle())
        measureItem->itemHeight = static_cast<UINT>(ComputeItemHeight());
}

void CHyperListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const CRect rect(drawItem->rcItem);
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const BOOL whole = (drawItem->itemAction & ODA_DRAWENTIRE) != 0;
    const BOOL selectionChanged = (drawItem->itemAction & ODA_SELECT) != 0;
    BOOL drawWhole = whole;
    if (!selected && selectionChanged && !whole) {
        // The focus frame goes; the row is then drawn again in full.
        CBrush window(GetSysColor(COLOR_WINDOW));
        dc->FrameRect(&rect, &window);
        drawWhole = TRUE;
    }
    const BOOL valid = static_cast<int>(drawItem->itemID) >= 0 && drawItem->itemID < static_cast<UINT>(GetCount());
    if (drawWhole) {
        dc->FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
        if (valid) {
            CFont* old = dc->SelectObject(&m_firstFont);
            const COLORREF oldText = dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            const int oldMode = dc->SetBkMode(TRANSPARENT);
            CRect inner = rect;
            inner.DeflateRect(1, 1);
            DrawEntry(dc, inner, reinterpret_cast<CObject*>(drawItem->itemData));
            dc->SetBkMode(oldMode);
            dc->SetTextColor(oldText);
            dc->SelectObject(old);
        }
    }
    // DrawFocusRect inverts pixels, so a second call would erase the frame. It runs after a full
    // repaint or on gaining the selection; a pure focus change draws nothing.
    if (selected && valid && (whole || selectionChanged))
        dc->DrawFocusRect(&rect);
}

// --- CHyperListDlg -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CHyperListDlg, CFlexSizeDialog)
    ON_BN_CLICKED(CHyperListDlg::IDC_ADD, OnAdd)
    ON_BN_CLICKED(CHyperListDlg::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(CHyperListDlg::IDC_UP, OnUp)
    ON_BN_CLICKED(CHyperListDlg::IDC_DOWN, OnDown)
    ON_LBN_SELCHANGE(CHyperListDlg::IDC_LIST, OnSelChange)
    ON_LBN_DBLCLK(CHyperListDlg::IDC_LIST, OnDblClk)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHyperListDlg::CHyperListDlg(UINT templateId, CWnd* parent) : CFlexSizeDialog(templateId, parent) {}

CHyperListBox* CHyperListDlg::GetListBox() { return nullptr; }

BOOL CHyperListDlg::InitControls() { return TRUE; }

CObject* CHyperListDlg::NewItem() { return nullptr; }

CObject* CHyperListDlg::ItemAt(int index)
{
    CHyperListBox* box = GetListBox();
    if (!box || !box->GetSafeHwnd() || index < 0 || index >= box->GetCount())
        return nullptr;
    return box->GetItemObject(index);
}

CObject* CHyperListDlg::GetCurrentItem() { return ItemAt(m_nCurrent); }

BOOL CHyperListDlg::OnInitDialog()
{
    CFlexSizeDialog::OnInitDialog();
    CenterWindow(m_pParentWnd);
    const BOOL result = InitControls();
    // Subclassing comes before MakeFonts, which sets the row height only on a live window, and
    // both come before FillList.
    if (CHyperListBox* box = GetListBox()) {
        box->SubclassDlgItem(IDC_LIST, this);
        box->MakeFonts(GetFont());
    }
    FillList();
    return result;
}

void CHyperListDlg::EmptyList()
{
    CHyperListBox* box = GetListBox();
    if (!box || !box->GetSafeHwnd())
        return;
    // The entries are cleared as their records go, so none is left pointing at freed memory. A
    // second call, as when OnDestroy follows OnOK, finds an empty box and deletes nothing.
    for (int i = 0; i < box->GetCount(); ++i) {
        delete box->GetItemObject(i);
        box->SetItemDataPtr(i, nullptr);
    }
    box->ResetContent();
    m_nCurrent = -1;
}

void CHyperListDlg::FillList()
{
    if (CHyperListBox* box = GetListBox())
        box->SetCurSel(m_nCurrent);
    Transfer(FALSE);
}

void CHyperListDlg::MoveItem(int index, int step)
{
    CHyperListBox* box = GetListBox();
    if (!box)
        return;
    if (step == 0) {
        box->SetCurSel(index);
        return;
    }
    const int other = index + step;
    CObject* moved = ItemAt(index);
    CObject* displaced = ItemAt(other);
    if (!moved || !displaced)
        return;
    // Both hooks run before the box changes and get the index each record is about to have.
    OnItemMoved(moved, other);
    OnItemMoved(displaced, index);
    const int low = std::min(index, other);
    const int high = std::max(index, other);
    CObject* lowItem = ItemAt(low);
    CObject* highItem = ItemAt(high);
    // The higher row is deleted first so that the lower index stays valid, and inserted last so
    // that its position exists. With rows A B C D and D moved up (index 3, step -1), A B remains,
    // then D goes in at 2 and C at 3. Meanwhile the two locals alone hold the records.
    box->DeleteString(static_cast<UINT>(high));
    box->DeleteString(static_cast<UINT>(low));
    box->InsertString(low, reinterpret_cast<LPCTSTR>(highItem));
    box->InsertString(high, reinterpret_cast<LPCTSTR>(lowItem));
    box->SetCurSel(other);
}

BOOL CHyperListDlg::Transfer(BOOL save)
{
    CHyperListBox* box = GetListBox();
    if (save) {
        // The target is m_nCurrent and not the box's selection, which has already moved on when
        // OnSelChange saves.
        if (m_nCurrent < 0 || !ItemAt(m_nCurrent))
            return FALSE;
        return UpdateData(TRUE);
    }
    m_nCurrent = box && box->GetSafeHwnd() ? box->GetCurSel() : -1;
    const int count = box && box->GetSafeHwnd() ? box->GetCount() : 0;
    if (CWnd* button = GetDlgItem(IDC_DELETE))
        button->EnableWindow(m_nCurrent >= 0);
    if (CWnd* button = GetDlgItem(IDC_UP))
        button->EnableWindow(m_nCurrent > 0);
    if (CWnd* button = GetDlgItem(IDC_DOWN))
        button->EnableWindow(m_nCurrent >= 0 && m_nCurrent < count - 1);
    return TRUE;
}

BOOL CHyperListDlg::SaveCurrent()
{
    // Transfer(TRUE) answers FALSE without a record; here that must not block the user, so the
    // case is settled first.
    if (m_nCurrent < 0 || !ItemAt(m_nCurrent))
        return TRUE;
    return Transfer(TRUE);
}

void CHyperListDlg::RefreshCurrent()
{
    Transfer(TRUE);
    Transfer(FALSE);
}

void CHyperListDlg::OnAdd()
{
    CHyperListBox* box = GetListBox();
    if (!box || !SaveCurrent())
        return;
    CObject* item = NewItem();
    if (!item)
        return;
    const int index = box->AddString(reinterpret_cast<LPCTSTR>(item));
    // A failed AddString leaves no entry to own the record.
    if (index < 0) {
        delete item;
        return;
    }
    // SetCurSel sends no LBN_SELCHANGE, so Transfer(FALSE) has to be called explicitly.
    box->SetCurSel(index);
    Transfer(FALSE);
}

void CHyperListDlg::OnDelete()
{
    CHyperListBox* box = GetListBox();
    if (!box)
        return;
    // A refused field does not keep its row: it goes with it.
    Transfer(TRUE);
    const int selection = box->GetCurSel();
    if (selection < 0)
        return;
    // The hook runs while the record is still in the list; the record is freed last, once its
    // entry is gone.
    OnItemDeleting(selection);
    CObject* item = ItemAt(selection);
    box->SetItemDataPtr(selection, nullptr);
    box->DeleteString(static_cast<UINT>(selection));
    delete item;
    const int count = box->GetCount();
    // The row that moved into the gap is selected, or else the last one: deleting row 2 of three
    // leaves two and selects 1. In an emptied list this is -1, no selection.
    box->SetCurSel(selection >= count - 1 ? count - 1 : selection);
    Transfer(FALSE);
}

void CHyperListDlg::OnUp()
{
    CHyperListBox* box = GetListBox();
    if (!box || !SaveCurrent())
        return;
    const int selection = box->GetCurSel();
    if (selection > 0) {
        MoveItem(selection, -1);
        Transfer(FALSE);
    }
}

void CHyperListDlg::OnDown()
{
    CHyperListBox* box = GetListBox();
    if (!box || !SaveCurrent())
        return;
    const int selection = box->GetCurSel();
    if (selection >= 0 && selection < box->GetCount() - 1) {
        MoveItem(selection, 1);
        Transfer(FALSE);
    }
}

void CHyperListDlg::OnSelChange()
{
    CHyperListBox* box = GetListBox();
    if (!box)
        return;
    // The box already shows the new row while m_nCurrent is still the one being left, so the
    // fields go back into the right record.
    if (!SaveCurrent()) {
        // The refused record stays the one shown.
        box->SetCurSel(m_nCurrent);
        return;
    }
    Transfer(FALSE);
}

void CHyperListDlg::OnDblClk()
{
    CHyperListBox* box = GetListBox();
    if (box && box->GetCount() == 0)
        OnAdd();
}

void CHyperListDlg::AddListLayout(std::initializer_list<UINT> alsoRight)
{
    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDC_ADD),
                    static_cast<UINT>(IDC_DELETE), static_cast<UINT>(IDC_UP), static_cast<UINT>(IDC_DOWN)})
        AddControl(id, H::Shift, V::Fixed);
    for (UINT id : alsoRight)
        AddControl(id, H::Shift, V::Fixed);
    AddControl(IDC_LIST, H::Expand, V::Expand);
}

BOOL CHyperListDlg::TakeRecordsInto(CHyperListFmt* list)
{
    if (!SaveCurrent())
        return FALSE;
    if (list)
        list->TakeItemsFromListBox(GetListBox());
    return TRUE;
}

void CHyperListDlg::GiveBack(CHyperListFmt* list, const CHyperListFmt& original)
{
    if (list)
        list->CopyFrom(&original);
}

void CHyperListDlg::OnOK()
{
    EmptyList();
    EndDialog(IDOK);
}

void CHyperListDlg::OnCancel()
{
    EmptyList();
    CFlexSizeDialog::OnCancel();
}

void CHyperListDlg::OnDestroy()
{
    // Covers a window destroyed without OK or Cancel. At WM_DESTROY the child list box still
    // exists, so its records can be reached.
    EmptyList();
    CFlexSizeDialog::OnDestroy();
}

/*
 * Runs a modal box that lists the objects of a form view and edits them in place: picking a row
 * makes its object the view's current one, while renaming, moving and deleting act on the view's
 * own array. Rows and array indices differ, so ObjectAtRow and MoveItem go through RowToIndex,
 * which depends on m_nControlCount matching the array. Transfer(FALSE) carries the list's
 * selection to the view and the edit; Transfer(TRUE) carries the typed code to the object.
 * RunObjectSheet takes an undo state first, then records it on OK or restores the form from it.
 */
#include "forms/dialogs/ObjectSheetDlg.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/PropOb.h"
#include "forms/views/HyperView.h"
#include "forms/views/PropertyBox.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>
#include <memory>

namespace {

// "Tab Order": the undo step of the objects box.
constexpr UINT kIdsTabOrderStep = 26673;
// The split is redrawn only when it moves this far.
constexpr int kSplitSlack = 6;

} // namespace

// --- CObjectSheetListBox -----------------------------------------------------------------------

int CObjectSheetListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    // The item data are the object pointers that FillList adds. The result is never -1, so it can
    // tell whether a row holds an object but gives no sort order.
    return compareItem->itemData1 == compareItem->itemData2 ? 0 : 1;
}

// The number box is sized from the height of a digit in the row font, so it grows with the font. A
// digit 14 high gives an indent of 4 + 14 + 8 = 26, and DrawObjectItem then draws the box from 4
// to 22. Without a DC the height of 14 is assumed.
void CObjectSheetListBox::SetupMetrics(CDC* dc)
{
    m_nNumberLeft = 4;
    int digitHeight = 14;
    if (dc) {
        CFont* old = m_firstFont.GetSafeHandle() ? dc->SelectObject(&m_firstFont) : nullptr;
        digitHeight = dc->GetTextExtent("2").cy;
        // Null when m_firstFont has no handle: the DC's own font was measured then and there is
        // nothing to put back.
        if (old)
            dc->SelectObject(old);
    }
    m_nIndent = 4 + digitHeight + 8;
    UpdateSplit(-1);
}

BOOL CObjectSheetListBox::UpdateSplit(int width)
{
    if (width < 0) {
        CRect client(0, 0, 0, 0);
        if (GetSafeHwnd())
            GetClientRect(&client);
        width = client.Width() - 4;
    }
    // Halfway between the indent and the right end: indent 26 and width 200 give 26 + 174 / 2 =
    // 113.
    const int split = m_nIndent + (width - m_nIndent) / 2;
    // The comparison is with the last accepted split, so a slow drag in steps of a few pixels
    // still adds up to a redraw.
    if (std::abs(split - m_nSplit) < kSplitSlack)
        return FALSE;
    m_nSplit = split;
    return TRUE;
}

void CObjectSheetListBox::DrawEntry(CDC* dc, const CRect& rect, CObject* item)
{
    DrawObjectItem(dc, rect, dynamic_cast<CHyperBaseOb*>(item));
}

void CObjectSheetListBox::DrawObjectItem(CDC* dc, const CRect& rect, CHyperBaseOb* object)
{
    if (!dc || !object)
        return;
    auto* positioned = dynamic_cast<CHyperOb*>(object);
    const BOOL control = positioned && positioned->m_nClassFlag != 0;
    // Blue is also what remains when no case below applies: a drawn object that is neither a
    // control nor a tab container.
    COLORREF colour = RGB(0, 0, 255);
    if (object->IsFormObject() == 1)
        colour = RGB(0, 0, 255);
    else if (control)
        colour = GetSysColor(COLOR_WINDOWTEXT);
    else if (positioned && positioned->IsTabContainer())
        colour = RGB(0, 128, 0);
    const COLORREF oldColour = dc->SetTextColor(colour);
    CRect text = rect;
    text.left = rect.left + m_nIndent;
    dc->DrawText(object->GetObjectCode(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    if (object->IsFormObject() != 1) {
        // The bold font is made from the list's font for this row. It must be deselected before
        // the block ends, because its destructor deletes it there.
        LOGFONT log{};
        m_firstFont.GetLogFont(&log);
        log.lfWeight = 700;
        CFont bold;
        bold.CreateFontIndirect(&log);
        CFont* old = dc->SelectObject(&bold);
        CString type;
        object->GetTypeName(type);
        CRect right = rect;
        right.right -= 6;
        dc->DrawText(type, &right, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SelectObject(old);
    }
    dc->SetTextColor(oldColour);

    if (control) {
        const int number = m_owner.TabNumberOf(object);
        CRect box(rect.left + m_nNumberLeft, rect.top, rect.left + m_nIndent - 4, rect.bottom);
        // The box is filled with the window colour first, so the number is readable whatever
        // background the row has.
        dc->FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
        CBrush frame(colour);
        dc->FrameRect(&box, &frame);
        CString digits;
        digits.Format("%d", number);
        dc->SetTextColor(colour);
        dc->DrawText(digits, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SetTextColor(oldColour);
    }
}

// --- CObjectSheetDlg ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CObjectSheetDlg, CHyperListDlg)
    ON_EN_CHANGE(CObjectSheetDlg::IDC_CODE, OnCodeChanged)
    ON_BN_CLICKED(CObjectSheetDlg::IDC_PROPERTIES, OnProperties)
    ON_BN_CLICKED(CObjectSheetDlg::IDC_FORM, OnForm)
    ON_LBN_DBLCLK(CHyperListDlg::IDC_LIST, OnRowDblClk)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CObjectSheetDlg::CObjectSheetDlg(CHyperRunView* view, CWnd* parent)
    : CHyperListDlg(IDD, parent), m_pView(view), m_list(*this)
{
    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    // The casts give all the ids one type; a braced list mixing IDOK with enumerators could not be
    // deduced for the loop.
    for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDC_CODE_HEADER),
                    static_cast<UINT>(IDC_TYPE_HEADER), static_cast<UINT>(IDC_UP), static_cast<UINT>(IDC_DOWN),
                    static_cast<UINT>(IDC_PROPERTIES), static_cast<UINT>(IDC_DELETE), static_cast<UINT>(IDC_FORM)})
        AddControl(id, H::Shift, V::Fixed);
    AddControl(IDC_LIST, H::Expand, V::Expand);
    AddControl(IDC_CODE_LABEL, H::Fixed, V::Shift);
    AddControl(IDC_CODE, H::Expand, V::Shift);

    // Counted before a current object is chosen, as the choice needs the size of the control band.
    // With 3 controls among 5 objects index 3 becomes current; with 3 controls and nothing else,
    // index 2.
    m_nControlCount = CountControls();
    if (m_pView && m_pView->GetCurrentIndex() < 0) {
        const int count = m_pView->GetObjectCount();
        // The front-most drawn object; when every object is a control, the
        // last one (the first row).
        if (count > 0)
            MakeCurrent(m_nControlCount < count ? RowToIndex(m_nControlCount, m_nControlCount, count) : count - 1);
    }
}

// Reverses the control band and leaves the other objects in place. With 3 controls among 5
// objects, rows 0, 1, 2, 3, 4 give indices 2, 1, 0, 3, 4. A row outside the list gives -1, which
// ObjectAtRow turns into null.
int CObjectSheetDlg::RowToIndex(int row, int controlCount, int objectCount)
{
    if (row < 0 || row >= objectCount)
        return -1;
    return row < controlCount ? controlCount - row - 1 : row;
}

int CObjectSheetDlg::IndexToRow(int index, int controlCount, int objectCount)
{
    // The mapping is its own inverse.
    return RowToIndex(index, controlCount, objectCount);
}

const CObArray& CObjectSheetDlg::GetListObjects() const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const CObArray none;
    return m_pView ? static_cast<const CObArray&>(m_pView->GetObjects()) : none;
}

BOOL CObjectSheetDlg::IsControl(CHyperOb* object) const { return object && object->m_nClassFlag != 0; }

// Stops at the first object that is not a control, so the count is right only while the controls
// stand together at the start of the array. MoveItem keeps them there by refusing a swap across
// the band's edge.
int CObjectSheetDlg::CountControls() const
{
    if (!m_pView)
        return 0;
    int n = 0;
    while (n < m_pView->GetObjectCount() && IsControl(m_pView->GetObjectAt(n)))
        ++n;
    return n;
}

int CObjectSheetDlg::TabNumberOf(CHyperBaseOb* object) const
{
    // The number of controls from this one to the end of the band: the
    // first row shows 1.
    const int index = object ? FindObjectIndex(&GetListObjects(), object) : -1;
    // With 3 controls, index 2 gives 1 and index 0 gives 3.
    return index >= 0 && index < m_nControlCount ? m_nControlCount - index : 0;
}

CHyperOb* CObjectSheetDlg::ObjectAtRow(int row) const
{
    if (!m_pView)
        return nullptr;
    const int index = RowToIndex(row, m_nControlCount, m_pView->GetObjectCount());
    return index < 0 ? nullptr : m_pView->GetObjectAt(index);
}

// An index without an object leaves the selection as it was. Otherwise the old selection is
// cleared before the new index is set, and the refresh comes last so that it sees the finished
// state.
void CObjectSheetDlg::MakeCurrent(int index)
{
    CHyperOb* object = m_pView ? m_pView->GetObjectAt(index) : nullptr;
    if (!object)
        return;
    // The only selected object: the primary one, not a multiple selection
    // (which would keep Delete disabled).
    m_pView->ClearSelection(FALSE);
    m_pView->SetCurrentIndex(index);
    object->Select(TRUE);
    m_pView->RefreshSelection(TRUE);
}

BOOL CObjectSheetDlg::InitControls()
{
    m_codeEdit.SubclassDlgItem(IDC_CODE, this);
    m_codeEdit.SetFilter(kCodeCharacters, kMaxCodeLength);
    // The Form button needs the form and frame objects and a property between them.
    BOOL form = FALSE;
    if (m_pView && m_pView->GetFormBase() && m_pView->GetFrameBase()) {
        // The list is built just to see whether there is anything to show. A plain CObArray does
        // not delete its elements, so the descriptors are deleted one by one below.
        CObArray properties;
        m_pView->GetFormBase()->GetProperties(properties, 1);
        m_pView->GetFrameBase()->GetProperties(properties, 1);
        form = properties.GetSize() > 0;
        for (INT_PTR i = 0; i < properties.GetSize(); ++i)
            delete properties.GetAt(i);
    }
    if (CWnd* button = GetDlgItem(IDC_FORM))
        button->EnableWindow(form);
    return TRUE;
}

void CObjectSheetDlg::DoDataExchange(CDataExchange* dx)
{
    CHyperListDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_CODE, m_strCode);
    // Checks the length again when the code is read back, besides the limit given to the edit's
    // filter.
    DDV_MaxChars(dx, m_strCode, kMaxCodeLength);
}

void CObjectSheetDlg::EmptyList()
{
    // The rows show the view's objects, which stay the view's.
    if (m_list.GetSafeHwnd())
        m_list.ResetContent();
    m_nCurrent = -1;
}

void CObjectSheetDlg::FillList()
{
    if (m_list.GetSafeHwnd()) {
        CClientDC dc(&m_list);
        m_list.SetupMetrics(&dc);
        m_list.ResetContent();
        const int count = m_pView ? m_pView->GetObjectCount() : 0;
        // Each row stores the object's pointer in place of a string, and DrawEntry gets it back as
        // the item to draw.
        for (int row = 0; row < count; ++row)
            m_list.AddString(reinterpret_cast<LPCTSTR>(ObjectAtRow(row)));
        // The current row is taken from the view, so the object that is current there stays
        // current after a refill. An index of -1 gives row -1.
        const int current = m_pView ? m_pView->GetCurrentIndex() : -1;
        m_nCurrent = IndexToRow(current, m_nControlCount, count);
    }
    CHyperListDlg::FillList();
}

// Saving writes the edit's text to the current row's object and fails when there is no object or
// the text is refused. Loading starts from the list's selection, makes the view follow it, then
// sets the edit, the buttons and the tab-order marks.
BOOL CObjectSheetDlg::Transfer(BOOL save)
{
    const int count = m_pView ? m_pView->GetObjectCount() : 0;
    if (save) {
        CHyperOb* object = ObjectAtRow(m_nCurrent);
        if (!object || !UpdateData(TRUE))
            return FALSE;
        object->MakeObjectCode(m_strCode, -1);
        return TRUE;
    }
    m_nCurrent = m_list.GetSafeHwnd() ? m_list.GetCurSel() : -1;
    CHyperOb* object = ObjectAtRow(m_nCurrent);
    const int index = RowToIndex(m_nCurrent, m_nControlCount, count);
    if (object && m_pView->GetCurrentIndex() != index)
        MakeCurrent(index);
    m_strCode = object ? object->GetObjectCode() : CString();
    // Setting the edit's text sends EN_CHANGE, and OnCodeChanged would then save the code that was
    // just loaded. The flag stops that.
    m_bFilling = TRUE;
    UpdateData(FALSE);
    m_bFilling = FALSE;

    if (!m_bBusy) {
        if (CWnd* edit = GetDlgItem(IDC_CODE))
            edit->EnableWindow(object != nullptr);
        if (CWnd* button = GetDlgItem(IDC_PROPERTIES))
            button->EnableWindow(object != nullptr);
        CHyperOb* next = ObjectAtRow(m_nCurrent + 1);
        CHyperOb* previous = ObjectAtRow(m_nCurrent - 1);
        // The order to keep is controls, then tab containers, then the rest, and a button is off
        // where its move would break it. The last control cannot go down to a drawn object, nor
        // the last container below a plain object; the first plain object cannot go up past
        // either.
        BOOL down = object && next;
        if (object && next && IsControl(object) && !IsControl(next))
            down = FALSE;
        if (object && next && object->IsTabContainer() && !next->IsTabContainer())
            down = FALSE;
        BOOL up = object && previous;
        if (object && previous && object->IsTabContainer() && !previous->IsTabContainer())
            up = FALSE;
        if (object && previous && !IsControl(object) && !object->IsTabContainer() &&
            (IsControl(previous) || previous->IsTabContainer()))
            up = FALSE;
        if (CWnd* button = GetDlgItem(IDC_DOWN))
            button->EnableWindow(down);
        if (CWnd* button = GetDlgItem(IDC_UP))
            button->EnableWindow(up);
        if (CWnd* button = GetDlgItem(IDC_DELETE))
            button->EnableWindow(object && !m_pView->HasSelection());
        ShowTabOrder();
    }
    return TRUE;
}

// Moves the row through the base class and swaps the two objects in the array to match. With 3
// controls, row 0 and step 1 swap indices 2 and 1, so that control's tab number goes from 1 to 2.
// Both objects are in the same band, so m_nControlCount stays right.
void CObjectSheetDlg::MoveItem(int index, int step)
{
    if (step == 0 || !m_pView) {
        CHyperListDlg::MoveItem(index, step);
        return;
    }
    const int count = m_pView->GetObjectCount();
    const int from = RowToIndex(index, m_nControlCount, count);
    const int to = RowToIndex(index + step, m_nControlCount, count);
    CHyperOb* moved = m_pView->GetObjectAt(from);
    CHyperOb* displaced = m_pView->GetObjectAt(to);
    // Nothing crosses the control band: a control never moves among the
    // drawn objects, nor a drawn object among the controls.
    if (!moved || !displaced || IsControl(moved) != IsControl(displaced))
        return;
    CHyperListDlg::MoveItem(index, step);
    CObArray& objects = m_pView->GetObjects();
    objects.SetAt(from, displaced);
    objects.SetAt(to, moved);
    // The current index follows the moved object; otherwise the displaced one would become
    // current.
    if (m_pView->GetCurrentIndex() == from)
        m_pView->SetCurrentIndex(to);
    m_pView->RefreshSelection(TRUE);
    if (m_pView->GetSafeHwnd())
        m_pView->Invalidate();
}

// Takes the object out of the selection and the array while it still exists, so that neither is
// left pointing to it after the deletion.
void CObjectSheetDlg::OnItemDeleting(int index)
{
    CHyperOb* object = ObjectAtRow(index);
    if (!object || !m_pView)
        return;
    object->OnUpdate(FALSE, 0);
    // The selection lets go of it before it goes; the box's undo step keeps a copy.
    m_pView->ClearSelection(FALSE);
    CObArray& objects = m_pView->GetObjects();
    const int position = FindObjectIndex(&objects, object);
    if (position >= 0)
        objects.RemoveAt(position);
    m_pView->SetCurrentIndex(-1);
    m_pView->RefreshSelection(TRUE);
    // The row mapping depends on this count. If one of 3 controls has gone, the old count would
    // map row 0 to index 2, which is no longer a control.
    m_nControlCount = CountControls();
    // The row's object is deleted by the list base once its row is gone.
}

void CObjectSheetDlg::ShowTabOrder()
{
    if (!m_pView)
        return;
    const int index = m_pView->GetCurrentIndex();
    if (IsControl(m_pView->GetObjectAt(index))) {
        // Both marks count from 0 in row order: with 3 controls and index 1 current they are 1 and
        // 2.
        m_pView->SetTabOrderMarks(m_nControlCount - index - 1, m_nControlCount - 1);
        if (m_pView->GetSafeHwnd())
            m_pView->Invalidate();
    } else {
        HideTabOrder();
    }
}

void CObjectSheetDlg::HideTabOrder()
{
    if (!m_pView)
        return;
    LONG first = -1, last = -1;
    m_pView->GetTabOrderMarks(&first, &last);
    // A first mark of -1 means the marks are hidden already, so no repaint is needed.
    if (first == -1)
        return;
    m_pView->SetTabOrderMarks(-1, last);
    if (m_pView->GetSafeHwnd())
        m_pView->Invalidate();
}

void CObjectSheetDlg::OnCodeChanged()
{
    if (m_bFilling || m_nCurrent < 0)
        return;
    // Typed codes apply at once; the row shows the new code.
    if (Transfer(TRUE)) {
        CRect row;
        if (m_list.GetItemRect(m_nCurrent, &row) != LB_ERR)
            m_list.InvalidateRect(&row);
    }
}

INT_PTR CObjectSheetDlg::RunPropertyDialog(CPropObArray* list, CHyperVBPSOb* object, CHyperVBPSOb* form,
                                           CHyperVBPSOb* frame, const CString& caption)
{
    // Owning the list from here on means that each early return frees it. release() below hands it
    // to the box at the moment the box takes it over.
    std::unique_ptr<CPropObArray> owned(list);
    auto* view = dynamic_cast<CHyperView*>(m_pView);
    if (!view || m_bPropertiesRunning || !list || list->GetSize() == 0)
        return IDCANCEL;
    std::unique_ptr<CPropertyBox> box(view->CreatePropertyBox(this));
    if (!box)
        return IDCANCEL;
    box->m_bModal = TRUE;
    if (object)
        box->InitForObject(owned.release(), object, caption);
    else
        box->InitForForm(owned.release(), form, frame, caption);
    // While this is set, OnProperties and OnForm return at once, so a second property dialog
    // cannot open over the first.
    m_bPropertiesRunning = TRUE;
    const INT_PTR result = box->DoModal();
    m_bPropertiesRunning = FALSE;
    return result;
}

void CObjectSheetDlg::OnProperties()
{
    CWnd* button = GetDlgItem(IDC_PROPERTIES);
    CHyperOb* object = ObjectAtRow(m_nCurrent);
    // A double click gets here without the button, so the button's visibility is tested as well.
    if (!button || !button->IsWindowVisible() || !object || m_bPropertiesRunning)
        return;
    auto* list = new CPropObArray;
    object->GetProperties(*list, 1);
    CString type;
    m_pView->GetObjectTypeName(&type, object);
    const INT_PTR result = RunPropertyDialog(list, object, nullptr, nullptr, type);
    if (result == IDOK) {
        object->OnUpdate(TRUE, 0);
        // The code may be among the edited properties, so the edit and the buttons are loaded
        // again.
        Transfer(FALSE);
        m_list.Invalidate();
    } else if (result == IDC_DELETE) {
        // The dialog's Delete: the row goes as with the box's own button.
        OnDelete();
    }
}

void CObjectSheetDlg::OnForm()
{
    CHyperBaseOb* form = m_pView ? m_pView->GetFormBase() : nullptr;
    CHyperBaseOb* frame = m_pView ? m_pView->GetFrameBase() : nullptr;
    if (!form || !frame || m_bPropertiesRunning)
        return;
    auto* list = new CPropObArray;
    form->GetProperties(*list, 1);
    frame->GetProperties(*list, 1);
    const CString caption = form->GetObjectCode() + AfxLoadString(kIdsCodeSeparator) + frame->GetObjectCode();
    if (RunPropertyDialog(list, nullptr, form, frame, caption) == IDOK) {
        form->OnUpdate(TRUE, 0);
        frame->OnUpdate(TRUE, 0);
    }
}

void CObjectSheetDlg::OnRowDblClk() { OnProperties(); }

void CObjectSheetDlg::OnOK()
{
    // Without a current row there is no code to check. A refused code keeps the box open.
    if (m_nCurrent >= 0 && !Transfer(TRUE))
        return;
    HideTabOrder();
    CHyperListDlg::OnOK();
}

void CObjectSheetDlg::OnCancel()
{
    HideTabOrder();
    CHyperListDlg::OnCancel();
}

void CObjectSheetDlg::OnSize(UINT type, int cx, int cy)
{
    // The layout comes first, since the split is measured from the list's new width. The handle is
    // tested because WM_SIZE can arrive before the list is attached.
    CFlexSizeDialog::OnSize(type, cx, cy);
    if (m_list.GetSafeHwnd() && m_list.UpdateSplit(-1))
        m_list.Invalidate();
}

int RunObjectSheet(CHyperRunView* view, CWnd* parent)
{
    if (!view)
        return IDCANCEL;
    // Taken before the dialog is constructed, because the constructor may already change the
    // view's current object and selection.
    auto* state = new CHyperUndoState(view, static_cast<int>(kIdsTabOrderStep));
    CObjectSheetDlg dialog(view, parent);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        view->PushUndo(state, FALSE);
        if (view->GetSafeHwnd())
            view->Invalidate();
        return IDOK;
    }
    // Every change the box made is undone.
    view->RestoreUndoState(state, 0);
    return IDCANCEL;
}

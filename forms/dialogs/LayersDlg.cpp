/*
 * Edits a form's layers on a working copy, while the objects they carry stay in the view and are
 * matched by layer id, not by row. The constructor clones the list, FillList hands the clone's
 * records to the list box, and Transfer moves values between the current record and the fields.
 * Flag changes go through ApplyFlags, which saves, redisplays and then updates the view's objects
 * on that layer. Row 0 is the default layer, which is why the handlers compare m_nCurrent with 0
 * or 2. OnOK passes the records, the id counter and the insertion row to the edited list.
 */
#include "forms/dialogs/LayersDlg.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/CommandIds.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Static.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

// --- List box ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLayerListBox, CHyperListBox)
    ON_WM_CHAR()
END_MESSAGE_MAP()

CLayerListBox::CLayerListBox()
{
    m_visible.LoadBitmap(CLayersDlg::kVisibleBitmap);
    m_lock.LoadBitmap(CLayersDlg::kLockBitmap);
}

CSize CLayerListBox::BitmapSize(const CBitmap& bitmap) const
{
    BITMAP info;
    // A bitmap without a handle measures 0 by 0, so DrawBitmap skips it and its column shrinks to
    // the margins.
    if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

// The shown mark is drawn 4 pixels in, so 8 leaves 4 on each side of it. With both marks 16 wide,
// the lock column starts at 24 and the name column at 24 + 16 + 4 = 44. DrawEntry and OnListDblClk
// share these values, which keeps clicks in step with the drawing.
int CLayerListBox::LockColumn() const { return BitmapSize(m_visible).cx + 8; }

int CLayerListBox::NameColumn() const { return LockColumn() + BitmapSize(m_lock).cx + 4; }

void CLayerListBox::DrawBitmap(CDC* dc, CBitmap& bitmap, int x, const CRect& rect)
{
    const CSize size = BitmapSize(bitmap);
    if (size.cx == 0)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    // The mark is centred in the row: 16 high in a row of 20, it starts 2 pixels below the top.
    dc->BitBlt(x, rect.top + (rect.Height() - size.cy) / 2, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory context here, as GDI lets a bitmap be selected into one
    // context at a time and the next row draws it again.
    memory.SelectObject(old);
}

void CLayerListBox::DrawEntry(CDC* dc, const CRect& rect, CObject* item)
{
    const auto* record = static_cast<const CLayerRecord*>(item);
    if (!record)
        return;
    // A mark that is left out still keeps its column, so the names stay aligned.
    if (record->m_bVisible)
        DrawBitmap(dc, m_visible, rect.left + 4, rect);
    if (record->m_bLocked)
        DrawBitmap(dc, m_lock, rect.left + LockColumn(), rect);
    const COLORREF old = dc->SetTextColor(RGB(0, 0, 255));
    const CSize text = dc->GetTextExtent(record->m_strName);
    dc->TextOut(rect.left + NameColumn(), rect.top + (rect.Height() - text.cy) / 2, record->m_strName);
    dc->SetTextColor(old);
}

void CLayerListBox::OnChar(UINT ch, UINT, UINT)
{
    CWnd* parent = GetParent();
    CWnd* name = parent ? parent->GetDlgItem(CLayersDlg::IDC_NAME) : nullptr;
    // The focus moves before the character is sent, so typing continues in the name field.
    // Transfer disables that field on the default layer; the character is then dropped, because
    // the base class is not called.
    if (name && name->IsWindowEnabled()) {
        name->SetFocus();
        name->SendMessage(WM_CHAR, ch, 0);
    }
}

// --- The dialog's marks ------------------------------------------------------------------------

namespace {

// A double click on one of the dialog's two marks sets every row alike.
class CLayerMark : public CStatic {
public:
    void OnLButtonDblClk(UINT, CPoint)
    {
        // The parent gets the WM_COMMAND that a button would send for a double click, so the
        // ON_BN_DOUBLECLICKED entries of the dialog's map catch it.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_DOUBLECLICKED),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLayerMark, CStatic)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

} // namespace

// --- Dialog ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLayersDlg, CHyperListDlg)
    ON_BN_CLICKED(CHyperListDlg::IDC_DELETE, OnLayerDelete)
    ON_BN_CLICKED(CHyperListDlg::IDC_UP, OnLayerUp)
    ON_BN_CLICKED(CHyperListDlg::IDC_DOWN, OnLayerDown)
    ON_LBN_DBLCLK(CHyperListDlg::IDC_LIST, OnListDblClk)
    ON_BN_CLICKED(CLayersDlg::IDC_VISIBLE, OnVisibleClicked)
    ON_BN_CLICKED(CLayersDlg::IDC_LOCKED, OnLockedClicked)
    ON_BN_DOUBLECLICKED(CLayersDlg::IDC_VISIBLE_BITMAP, OnVisibleBitmapDblClk)
    ON_BN_DOUBLECLICKED(CLayersDlg::IDC_LOCK_BITMAP, OnLockBitmapDblClk)
    ON_BN_CLICKED(CLayersDlg::IDC_SELECT, OnSelectLayer)
END_MESSAGE_MAP()

CLayersDlg::CLayersDlg(CLayerFmt* list, CHyperRunView* view, CWnd* parent)
    : CHyperListDlg(IDD, parent), m_pList(list), m_pView(view)
{
    // The working copy is of the list's own class, as a derived list may add fields.
    CObject* made = list ? list->GetRuntimeClass()->CreateObject() : nullptr;
    // When the created object is not a CLayerFmt the cast gives null; the object is then deleted
    // and a plain CLayerFmt used, so m_pWorking is set from here on.
    m_pWorking.reset(dynamic_cast<CLayerFmt*>(made));
    if (!m_pWorking) {
        delete made;
        m_pWorking = std::make_unique<CLayerFmt>();
    }
    if (list)
        m_pWorking->CopyFrom(list);

    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    AddListLayout({IDC_SEPARATOR1, IDC_SEPARATOR2, IDC_SELECT});
    AddControl(IDC_INSERTION_NAME, H::Expand, V::Fixed);
    AddControl(IDC_NAME, H::Expand, V::Fixed);
    for (UINT id : {static_cast<UINT>(IDC_NAME_LABEL), static_cast<UINT>(IDC_VISIBLE_BITMAP),
                    static_cast<UINT>(IDC_VISIBLE)})
        AddControl(id, H::Fixed, V::Shift);
    AddControl(IDC_LOCK_BITMAP, H::Shift, V::Shift);
    AddControl(IDC_LOCKED, H::Shift, V::Shift);
}

void CLayersDlg::DoDataExchange(CDataExchange* dx)
{
    CHyperListDlg::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDV_MaxChars(dx, m_strName, CLayerFmt::kMaxNameLength);
    DDX_Check(dx, IDC_VISIBLE, m_nVisible);
    DDX_Check(dx, IDC_LOCKED, m_nLocked);
}

BOOL CLayersDlg::InitControls()
{
    // The marks of the dialog answer double clicks.
    for (UINT id : {static_cast<UINT>(IDC_VISIBLE_BITMAP), static_cast<UINT>(IDC_LOCK_BITMAP)})
        if (GetDlgItem(static_cast<int>(id))) {
            // The C++ object has to live as long as messages reach the subclassed window, so
            // m_marks keeps it; one that could not attach is deleted at once.
            auto* mark = new CLayerMark;
            if (mark->SubclassDlgItem(id, this))
                m_marks.push_back(std::unique_ptr<CWnd>(mark));
            else
                delete mark;
        }
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SendMessage(EM_LIMITTEXT, CLayerFmt::kMaxNameLength);
    return TRUE;
}

void CLayersDlg::FillList()
{
    // The rows carry the record pointers themselves, passed in place of strings. Emptying the
    // working array afterwards keeps a record from having two owners.
    for (int i = 0; i < m_pWorking->GetCount(); ++i)
        if (CObject* record = m_pWorking->GetItem(i))
            m_list.AddString(reinterpret_cast<LPCTSTR>(record));
    m_pWorking->GetItems().RemoveAll(); // the list box holds them now
    const int count = m_list.GetCount();
    // The stored insertion row is clamped to the rows there are: with 3 rows, 5 becomes 2 and -1
    // becomes 0. An empty list gives -1, no current row.
    m_nCurrent = count > 0 ? std::min(std::max(m_pWorking->GetInsertionLayer(), 0), count - 1) : -1;
    CHyperListDlg::FillList();
}

// Saving writes the fields to the current record and stops with FALSE, the record unchanged, when
// the base class refuses. Loading fills the fields from the record, or blanks and disables them
// without one, and sets which buttons apply.
BOOL CLayersDlg::Transfer(BOOL save)
{
    if (save) {
        if (!CHyperListDlg::Transfer(TRUE))
            return FALSE;
        CLayerRecord* record = CurrentRecord();
        if (m_nCurrent > 0) // the default layer keeps its name
            record->m_strName = m_strName;
        record->m_bVisible = m_nVisible != 0;
        record->m_bLocked = m_nLocked != 0;
        m_list.Invalidate();
        return TRUE;
    }
    CHyperListDlg::Transfer(FALSE);
    const CLayerRecord* record = CurrentRecord();
    m_strName = record ? record->m_strName : CString();
    m_nVisible = record && record->m_bVisible ? 1 : 0;
    m_nLocked = record && record->m_bLocked ? 1 : 0;
    UpdateData(FALSE);
    // The current row doubles as the insertion layer, as OnOK stores the selected row, so its name
    // is shown there too.
    SetDlgItemText(IDC_INSERTION_NAME, m_strName);
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    enable(IDC_NAME, m_nCurrent > 0);
    enable(IDC_VISIBLE, record != nullptr);
    enable(IDC_LOCKED, record != nullptr);
    enable(IDC_DELETE, m_nCurrent > 0);
    // Row 1 may not go up, since it would take row 0 from the default layer.
    enable(IDC_UP, m_nCurrent >= 2);
    enable(IDC_DOWN, m_nCurrent > 0);
    enable(IDC_SELECT, record && record->m_bVisible && !record->m_bLocked);
    return TRUE;
}

CObject* CLayersDlg::NewItem()
{
    // The id comes from the working copy's counter, so Cancel leaves the edited list's counter
    // alone. With the text "Layer", id 3 gives "Layer3".
    const int id = m_pWorking->TakeNextId();
    CString name;
    name.Format("%s%d", AfxLoadString(kIdsLayerName).GetString(), id);
    return new CLayerRecord(id, name, TRUE, FALSE);
}

template <class Fn>
void CLayersDlg::ForObjectsOnLayer(int id, Fn fn)
{
    // Without a view no object is visited, so HasObjectsOnLayer gives FALSE and a layer is deleted
    // without a question.
    if (!m_pView)
        return;
    for (int i = 0; i < m_pView->GetObjectCount(); ++i)
        if (CHyperOb* object = m_pView->GetObjectAt(i))
            if (object->m_nLayerId == id)
                fn(object);
}

BOOL CLayersDlg::HasObjectsOnLayer(int id)
{
    BOOL found = FALSE;
    ForObjectsOnLayer(id, [&found](CHyperOb*) { found = TRUE; });
    return found;
}

void CLayersDlg::ApplyFlags()
{
    if (!Transfer(TRUE))
        return;
    // Loading straight after saving refreshes the controls that depend on the flags, such as the
    // select button, which needs a shown and unlocked layer.
    Transfer(FALSE);
    const CLayerRecord* record = CurrentRecord();
    if (!record)
        return;
    BOOL selected = FALSE;
    ForObjectsOnLayer(record->m_nId, [&selected](CHyperOb* object) {
        object->OnUpdate(FALSE, FALSE);
        selected = selected || object->IsSelected();
    });
    // One selected object on the changed layer is enough to clear the view's whole selection.
    if (selected && m_pView)
        m_pView->ClearSelection(FALSE);
}

void CLayersDlg::OnVisibleClicked() { ApplyFlags(); }

void CLayersDlg::OnLockedClicked() { ApplyFlags(); }

void CLayersDlg::OnListDblClk()
{
    if (m_list.GetCount() == 0) {
        OnAdd();
        return;
    }
    if (!CurrentRecord())
        return;
    CPoint point;
    GetCursorPos(&point);
    m_list.ScreenToClient(&point);
    // With marks 16 wide, x = 10 flips the shown flag, 30 the lock, and 50 goes to the name.
    // CheckDlgButton sends no click notification, so ApplyFlags has to be called below to store
    // the change.
    if (point.x < m_list.LockColumn())
        CheckDlgButton(IDC_VISIBLE, IsDlgButtonChecked(IDC_VISIBLE) ? BST_UNCHECKED : BST_CHECKED);
    else if (point.x < m_list.NameColumn())
        CheckDlgButton(IDC_LOCKED, IsDlgButtonChecked(IDC_LOCKED) ? BST_UNCHECKED : BST_CHECKED);
    else if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
    ApplyFlags();
}

// Flips the current layer's flag, then gives the other rows the same value. If the current layer
// is shown, all layers end up hidden, whatever mix they had before.
void CLayersDlg::ToggleAll(BOOL visible)
{
    if (!CurrentRecord())
        return;
    const UINT id = visible ? IDC_VISIBLE : IDC_LOCKED;
    CheckDlgButton(id, IsDlgButtonChecked(id) ? BST_UNCHECKED : BST_CHECKED);
    ApplyFlags();
    const CLayerRecord* current = CurrentRecord();
    if (!current)
        return;
    // The value is read from the record after ApplyFlags, so the other rows copy what was stored,
    // not what the check box shows.
    const BOOL value = visible ? current->m_bVisible : current->m_bLocked;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        auto* record = static_cast<CLayerRecord*>(m_list.GetItemObject(i));
        if (record && record != current) {
            if (visible)
                record->m_bVisible = value;
            else
                record->m_bLocked = value;
        }
    }
    if (m_pView) {
        // ApplyFlags updated the objects of the current layer alone; the other layers changed too,
        // so the whole view is redrawn.
        if (visible)
            m_pView->Invalidate();
        m_pView->ClearSelection(FALSE);
    }
    m_list.Invalidate();
}

void CLayersDlg::OnVisibleBitmapDblClk() { ToggleAll(TRUE); }

void CLayersDlg::OnLockBitmapDblClk() { ToggleAll(FALSE); }

void CLayersDlg::OnLayerDelete()
{
    if (m_nCurrent <= 0) // the default layer stays
        return;
    Transfer(TRUE);
    const CLayerRecord* record = CurrentRecord();
    const auto* above = static_cast<const CLayerRecord*>(ItemAt(m_nCurrent - 1));
    if (!record || !above)
        return;
    // Both ids are copied before OnDelete, because the record may not be used once its row is
    // gone.
    const int deletedId = record->m_nId;
    const int aboveId = above->m_nId;
    // The question is asked only when objects would move to the layer above; an empty layer goes
    // at once.
    if (HasObjectsOnLayer(deletedId)) {
        CString question;
        question.Format(AfxLoadString(kIdpDeleteLayer).GetString(), record->m_strName.GetString(),
                        above->m_strName.GetString());
        if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
    }
    OnDelete();
    ForObjectsOnLayer(deletedId, [aboveId](CHyperOb* object) {
        object->m_nLayerId = aboveId;
        object->OnUpdate(TRUE, FALSE);
    });
}

void CLayersDlg::OnLayerUp()
{
    // Nothing goes above the default layer.
    if (m_nCurrent >= 2)
        OnUp();
}

void CLayersDlg::OnLayerDown()
{
    if (m_nCurrent > 0)
        OnDown();
}

void CLayersDlg::OnSelectLayer()
{
    if (!SaveCurrent() || !m_pView)
        return;
    const CLayerRecord* record = CurrentRecord();
    // An open, loose properties box would follow every change: it holds still meanwhile.
    const BOOL pinned = m_pView->IsPropertyBoxPinned();
    if (!pinned)
        m_pView->SetPropertyBoxPinned(TRUE);
    // The selection is rebuilt between BeginSelectionChange and EndSelectionChange, so no path may
    // return in between. A hidden or locked layer leaves it empty.
    m_pView->BeginSelectionChange(TRUE);
    m_pView->ClearSelection(FALSE);
    if (record && record->m_bVisible && !record->m_bLocked) {
        CObArray* selection = m_pView->GetMultiSelection();
        for (int i = m_pView->GetObjectCount() - 1; i >= 0; --i) {
            CHyperOb* object = m_pView->GetObjectAt(i);
            if (!object || object->m_nLayerId != record->m_nId)
                continue;
            // The walk runs from the last object to the first, and the first match becomes the
            // primary one while no current index is set. With matches at 1, 3 and 4, object 4 is
            // primary, and 3 and 1 join it.
            const BOOL primary = m_pView->GetCurrentIndex() < 0;
            object->Select(primary);
            if (selection) {
                selection->Add(object);
                if (primary)
                    m_pView->SetCurrentIndex(static_cast<int>(selection->GetSize()) - 1);
            }
        }
    }
    m_pView->EndSelectionChange();
    if (!pinned)
        m_pView->SetPropertyBoxPinned(FALSE);
}

void CLayersDlg::OnOK()
{
    // The selected row is read before TakeRecordsInto takes the records over from the dialog.
    const int insertion = m_list.GetCurSel();
    if (!TakeRecordsInto(m_pList))
        return;
    if (m_pList) {
        // The counter goes back with the records, so ids handed out by NewItem are not given again
        // to later layers.
        m_pList->SetNextId(m_pWorking->GetNextId());
        m_pList->SetInsertionLayer(insertion >= 0 ? insertion : 0);
    }
    if (m_pView) {
        m_pView->ClearSelection(FALSE);
        m_pView->Invalidate();
        // When the view no longer accepts new objects, the frame is switched to the selection
        // tool, so that no insertion tool stays active.
        if (!m_pView->CanInsertObjects())
            if (CFrameWnd* frame = m_pView->GetHyperFrame())
                frame->SendMessage(WM_COMMAND, kCmdToolSelect);
    }
    CHyperListDlg::OnOK();
}

void CLayersDlg::OnCancel() { CHyperListDlg::OnCancel(); }

BOOL EditLayers(CLayerFmt& layers, CHyperRunView* view)
{
    // A view without a window can't be a parent, so the dialog then opens without one.
    CLayersDlg dialog(&layers, view, view && view->GetSafeHwnd() ? view : nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (view && view->HasScrollBars() && view->GetFormOb()) {
        const CSize size = view->GetFormOb()->GetFormSize();
        view->SetFormExtent(size.cx, size.cy);
    }
    return TRUE;
}

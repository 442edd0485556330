/*
 * Wraps the list view messages in typed methods: almost every call packs its arguments into one
 * LVM_ message and sends it to the control's own window, so the state lives in the widget and not
 * in this class. Messages that reach DefWindowProc are offered to ctl::ListViewProc first and go
 * on to CWnd when it leaves them unhandled. The convenience overloads fill an LVITEM or LVCOLUMN
 * on the stack and pass it to the overload or message that takes a pointer; the structure and the
 * converted text it points to must therefore outlive the send. GetColumnCount is the exception
 * that reads the widget directly.
 */
#include "platform/ui/ListCtrl.h"

#include "platform/ui/Edit.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListViewInternal.h"

IMPLEMENT_DYNCREATE(CListCtrl, CWnd)

// ---------------------------------------------------------------------------
// CListCtrl

namespace {
// Initialising this constant is what registers the class name with its factory, before the program
// creates windows by name. The comma expression yields true whatever the registration returns.
[[maybe_unused]] const bool registered =
    (RegisterWindowClass("SysListView32", [] { return static_cast<CWnd*>(new CListCtrl); }), true);

// A template so that pointers, function pointers, colours and plain numbers share one cast to
// LPARAM. The const_cast lets the const getters send, because SendMessage is called on a non-const
// window.
template <class T>
LRESULT Send(const CListCtrl* list, UINT message, WPARAM wParam, T lParam)
{
    return const_cast<CListCtrl*>(list)->SendMessage(message, wParam, (LPARAM)(lParam));
}
// Keeps negative numbers intact: -1 becomes a WPARAM with all bits set, and ListViewProc narrows
// it back to -1, which several messages read as "before the first row" or "all rows".
WPARAM Index(int i) { return static_cast<WPARAM>(static_cast<INT_PTR>(i)); }
} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is added whatever the caller passes, so the control is created as a child of
    // `parent`.
    return CWnd::CreateEx(0, "SysListView32", "", style | WS_CHILD, rect, parent, id);
}

BOOL CListCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(exStyle, "SysListView32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CListCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent) { return ctl::CreateListViewWidget(cs, parent); }

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ctl::NoteDefault(message);
    // ListViewProc leaves this false for messages it does not know and for WM_DESTROY, so CWnd
    // still gets those and the 0 it returned is dropped.
    bool handled = false;
    const LRESULT result = ctl::ListViewProc(this, message, wParam, lParam, handled);
    return handled ? result : CWnd::DefWindowProc(message, wParam, lParam);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) { return static_cast<int>(Send(this, LVM_INSERTCOLUMN, Index(column), info)); }

// Builds the mask from the arguments actually given: width 80 with subItem -1 sends LVCF_TEXT,
// LVCF_FMT and LVCF_WIDTH, and iSubItem stays out of the request.
int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem)
{
    // Named rather than temporary, because pszText points into its buffer until the message has
    // been answered.
    const CString text = ctl::TextArg(heading);
    LVCOLUMN info;
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.pszText = const_cast<LPTSTR>(text.GetString());
    info.fmt = format;
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return InsertColumn(column, &info);
}

BOOL CListCtrl::DeleteColumn(int column) { return static_cast<BOOL>(Send(this, LVM_DELETECOLUMN, Index(column), 0)); }
BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const { return static_cast<BOOL>(Send(this, LVM_GETCOLUMN, Index(column), info)); }
BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info) { return static_cast<BOOL>(Send(this, LVM_SETCOLUMN, Index(column), info)); }
int CListCtrl::GetColumnWidth(int column) const { return static_cast<int>(Send(this, LVM_GETCOLUMNWIDTH, Index(column), 0)); }

// The width travels in the low word only and is read back as a signed 16-bit number. That keeps
// the negative LVSCW_ codes working and limits real widths to 32767.
BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    return static_cast<BOOL>(Send(this, LVM_SETCOLUMNWIDTH, Index(column), MAKELPARAM(static_cast<WORD>(width), 0)));
}

// A negative count asks for all columns, so `order` then needs room for GetColumnCount() entries.
// The handler never writes more entries than there are columns.
BOOL CListCtrl::GetColumnOrderArray(int* order, int count) const
{
    if (count < 0)
        count = GetColumnCount();
    return static_cast<BOOL>(Send(this, LVM_GETCOLUMNORDERARRAY, Index(count), order));
}

BOOL CListCtrl::SetColumnOrderArray(int count, const int* order)
{
    return static_cast<BOOL>(Send(this, LVM_SETCOLUMNORDERARRAY, Index(count), order));
}

// Asks the widget itself instead of sending a message. With no list widget behind the window the
// count is 0.
int CListCtrl::GetColumnCount() const
{
    listview::ListWidget* list = listview::ListWidget::Of(const_cast<CListCtrl*>(this));
    return list ? static_cast<int>(list->columns.size()) : 0;
}

// The row comes from item->iItem, not from wParam. The result is the new item's index, or -1 for a
// null `item`, since 0 is a valid row.
int CListCtrl::InsertItem(const LVITEM* item) { return static_cast<int>(Send(this, LVM_INSERTITEM, 0, item)); }
// The zeros are placeholders: the mask names the text alone.
int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int index, LPCTSTR text, int image) { return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0); }

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param)
{
    const CString bytes = ctl::TextArg(text);
    LVITEM lv;
    lv.mask = mask;
    lv.iItem = index;
    // LPSTR_TEXTCALLBACK is a marker recognised by its pointer value, so the caller's pointer is
    // compared and the marker is passed on as it is. The address of the converted copy would no
    // longer be recognised.
    lv.pszText = text == LPSTR_TEXTCALLBACK ? LPSTR_TEXTCALLBACK : const_cast<LPTSTR>(bytes.GetString());
    lv.state = state;
    lv.stateMask = stateMask;
    lv.iImage = image;
    lv.lParam = param;
    return InsertItem(&lv);
}

BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(Send(this, LVM_DELETEITEM, Index(index), 0)); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(this, LVM_DELETEALLITEMS, 0, 0)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(Send(this, LVM_GETITEMCOUNT, 0, 0)); }
BOOL CListCtrl::SetItemCount(int count) { return static_cast<BOOL>(Send(this, LVM_SETITEMCOUNT, Index(count), 0)); }
BOOL CListCtrl::GetItem(LVITEM* item) const { return static_cast<BOOL>(Send(this, LVM_GETITEM, 0, item)); }
BOOL CListCtrl::SetItem(const LVITEM* item) { return static_cast<BOOL>(Send(this, LVM_SETITEM, 0, item)); }

// Only the fields named in `mask` count, so a caller can pass null or 0 for the rest, as
// SetItemData does.
BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM param)
{
    const CString bytes = ctl::TextArg(text);
    LVITEM lv;
    lv.mask = mask;
    lv.iItem = index;
    lv.iSubItem = subItem;
    lv.pszText = text == LPSTR_TEXTCALLBACK ? LPSTR_TEXTCALLBACK : const_cast<LPTSTR>(bytes.GetString());
    lv.iImage = image;
    lv.state = state;
    lv.stateMask = stateMask;
    lv.lParam = param;
    return SetItem(&lv);
}

// Reads the text with a buffer that grows until the answer surely fits. A missing row gives an
// empty string, because the handler then reports length 0.
CString CListCtrl::GetItemText(int index, int subItem) const
{
    CString text;
    int size = 256;
    for (;;) {
        LVITEM lv;
        lv.iSubItem = subItem;
        lv.pszText = text.GetBuffer(size);
        lv.cchTextMax = size;
        const int n = static_cast<int>(Send(this, LVM_GETITEMTEXT, Index(index), &lv));
        // Fixes the string's length to what was copied, before it is returned or its buffer is
        // enlarged.
        text.ReleaseBuffer(n);
        // The handler returns at most size - 1, so a full buffer may hold a cut text. With 300
        // characters the first round returns 255 and the second, with size 1024, returns 300. A
        // text of exactly 255 also takes the second round.
        if (n < size - 1)
            return text;
        size *= 4;
    }
}

// Returns the characters copied without the terminator, at most size - 1. A longer text is cut,
// and only the CString overload retries.
int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int size) const
{
    LVITEM lv;
    lv.iSubItem = subItem;
    lv.pszText = buffer;
    lv.cchTextMax = size;
    return static_cast<int>(Send(this, LVM_GETITEMTEXT, Index(index), &lv));
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text)
{
    const CString bytes = ctl::TextArg(text);
    LVITEM lv;
    lv.iSubItem = subItem;
    lv.pszText = text == LPSTR_TEXTCALLBACK ? LPSTR_TEXTCALLBACK : const_cast<LPTSTR>(bytes.GetString());
    return static_cast<BOOL>(Send(this, LVM_SETITEMTEXT, Index(index), &lv));
}

// Returns 0 for a missing row as well, which can't be told apart from an item whose data is 0.
DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEM lv;
    lv.mask = LVIF_PARAM;
    lv.iItem = index;
    return GetItem(&lv) ? static_cast<DWORD_PTR>(lv.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) { return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data)); }

UINT CListCtrl::GetItemState(int index, UINT mask) const { return static_cast<UINT>(Send(this, LVM_GETITEMSTATE, Index(index), mask)); }

// The mask field of `lv` is left alone because this message looks at state and stateMask only.
// Index -1 applies the change to all rows.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEM lv;
    lv.state = state;
    lv.stateMask = mask;
    return SetItemState(index, &lv);
}

BOOL CListCtrl::SetItemState(int index, LVITEM* item) { return static_cast<BOOL>(Send(this, LVM_SETITEMSTATE, Index(index), item)); }

BOOL CListCtrl::GetCheck(int index) const
{
    // The state image number sits from bit 12 upwards: 0x2000 gives 2 and so 1 (checked), 0x1000
    // gives 1 and so 0. With no state image, or no such row, the result is -1.
    return static_cast<BOOL>(STATEIMAGEMASKTOINDEX(GetItemState(index, LVIS_STATEIMAGEMASK))) - 1;
}

BOOL CListCtrl::SetCheck(int index, BOOL check)
{
    // The mask confines the change to the state image bits, so selection and focus stay as they
    // are.
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// The search begins after `start`, so -1 includes row 0. The flags travel in the low word.
int CListCtrl::GetNextItem(int start, int flags) const
{
    return static_cast<int>(Send(this, LVM_GETNEXTITEM, Index(start), MAKELPARAM(static_cast<WORD>(flags), 0)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // A POSITION holds the row plus one, so that row 0 becomes 1 and the "not found" -1 becomes a
    // null position, which ends the caller's loop.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(-1, LVNI_SELECTED)));
}

// Returns the row `position` stands for and moves it to the next selected one. With rows 2 and 5
// selected, the position 3 returns 2 and becomes 6, then returns 5 and becomes null. Call it with
// a non-null position only: null would return -1 and start again from the top. Deleting rows
// inside the loop shifts the numbers a position refers to.
int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    const int index = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
    position = reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(index, LVNI_SELECTED)));
    return index;
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(Send(this, LVM_GETSELECTEDCOUNT, 0, 0)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(Send(this, LVM_GETSELECTIONMARK, 0, 0)); }
int CListCtrl::SetSelectionMark(int index) { return static_cast<int>(Send(this, LVM_SETSELECTIONMARK, 0, index)); }
int CListCtrl::FindItem(LVFINDINFO* find, int start) const { return static_cast<int>(Send(this, LVM_FINDITEM, Index(start), find)); }

BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT code) const
{
    if (!rect)
        return FALSE;
    // The rectangle is input as well as output: the handler reads the code from `left` before
    // filling it in.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(Send(this, LVM_GETITEMRECT, Index(index), rect));
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, RECT* rect) const
{
    if (!rect)
        return FALSE;
    // Here `top` carries the column and `left` the code, both overwritten by the result.
    rect->top = subItem;
    rect->left = code;
    return static_cast<BOOL>(Send(this, LVM_GETSUBITEMRECT, Index(index), rect));
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const { return static_cast<int>(Send(this, LVM_HITTEST, 0, info)); }

int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO info;
    info.pt = point;
    const int index = HitTest(&info);
    // The handler sets the flags on a miss too, so they are valid even when the index is -1.
    if (flags)
        *flags = info.flags;
    return index;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(Send(this, LVM_SUBITEMHITTEST, 0, info)); }
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK) { return static_cast<BOOL>(Send(this, LVM_ENSUREVISIBLE, Index(index), partialOK)); }

// Both distances are relative and may be negative. In the report view the handler turns the
// vertical one from pixels into rows.
BOOL CListCtrl::Scroll(CSize size)
{
    return static_cast<BOOL>(Send(this, LVM_SCROLL, Index(size.cx), size.cy));
}

BOOL CListCtrl::RedrawItems(int first, int last) { return static_cast<BOOL>(Send(this, LVM_REDRAWITEMS, Index(first), last)); }
BOOL CListCtrl::Update(int index) { return static_cast<BOOL>(Send(this, LVM_UPDATE, Index(index), 0)); }
BOOL CListCtrl::Arrange(UINT code) { return static_cast<BOOL>(Send(this, LVM_ARRANGE, code, 0)); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(Send(this, LVM_GETTOPINDEX, 0, 0)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(Send(this, LVM_GETCOUNTPERPAGE, 0, 0)); }

int CListCtrl::GetStringWidth(LPCTSTR text) const
{
    const CString bytes = ctl::TextArg(text);
    return static_cast<int>(Send(this, LVM_GETSTRINGWIDTH, 0, bytes.GetString()));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Send(this, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)); }
// The 0 in wParam means "no mask", so the whole style is replaced. To add one bit, combine it with
// GetExtendedStyle() first. The previous style is returned.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) { return static_cast<DWORD>(Send(this, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle)); }
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(Send(this, LVM_GETBKCOLOR, 0, 0)); }
BOOL CListCtrl::SetBkColor(COLORREF color) { return static_cast<BOOL>(Send(this, LVM_SETBKCOLOR, 0, color)); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(Send(this, LVM_GETTEXTCOLOR, 0, 0)); }
BOOL CListCtrl::SetTextColor(COLORREF color) { return static_cast<BOOL>(Send(this, LVM_SETTEXTCOLOR, 0, color)); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(Send(this, LVM_GETTEXTBKCOLOR, 0, 0)); }
BOOL CListCtrl::SetTextBkColor(COLORREF color) { return static_cast<BOOL>(Send(this, LVM_SETTEXTBKCOLOR, 0, color)); }

CImageList* CListCtrl::GetImageList(int which) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, LVM_GETIMAGELIST, static_cast<WPARAM>(which), 0)));
}

// Returns the list that was set before for `which`; a null `imageList` sends a null handle.
CImageList* CListCtrl::SetImageList(CImageList* imageList, int which)
{
    const HIMAGELIST handle = imageList ? imageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, LVM_SETIMAGELIST, static_cast<WPARAM>(which), handle)));
}

BOOL CListCtrl::GetItemPosition(int index, POINT* point) const
{
    return static_cast<BOOL>(Send(this, LVM_GETITEMPOSITION, Index(index), point));
}

BOOL CListCtrl::SetItemPosition(int index, POINT point)
{
    // This message takes a pointer to full coordinates, where LVM_SETITEMPOSITION packs them into
    // 16 bits each. The address of the parameter is good for the length of the send.
    return static_cast<BOOL>(Send(this, LVM_SETITEMPOSITION32, Index(index), &point));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
{
    // `data` takes the wParam slot and reaches `compare` unchanged as its third argument.
    return static_cast<BOOL>(Send(this, LVM_SORTITEMS, static_cast<WPARAM>(data), compare));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data)
{
    return static_cast<BOOL>(Send(this, LVM_SORTITEMSEX, static_cast<WPARAM>(data), compare));
}

CEdit* CListCtrl::EditLabel(int index)
{
    // static_cast makes no run-time check, so this relies on the label editor's window object
    // being a CEdit.
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, LVM_EDITLABEL, Index(index), 0))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, LVM_GETEDITCONTROL, 0, 0))));
}

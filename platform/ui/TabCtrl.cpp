/*
 * Implements the tab control as a plain Qt widget that holds a QTabBar and keeps its own list of
 * tab records beside it. The public methods pack their arguments into TCM_ messages, and
 * DefWindowProc answers those by changing the records, the bar and the selected index together.
 * User input takes another path: a click reaches the widget through the bar's signal and an arrow
 * key through its key handler, and both ask the parent before the selection moves. The records and
 * the bar must keep the same tabs in the same order, since one index addresses both. Changes made
 * by the code itself are wrapped in a quiet counter, so that the bar's signals are not taken for
 * the user's.
 */
#include "platform/ui/TabCtrl.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/QtBridge.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CTabCtrl, CWnd)

namespace {

QString ToQt(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }

// Pixels the page frame takes on each side. Adjust leaves this much out of the page area, and
// paintEvent adds it back to find the frame's outer edge.
constexpr int kBorder = 2;

// What the program stored for one tab. An image of -1 means none, and state holds the TCIS_ bits;
// neither reaches the bar, which is given the text alone.
struct Tab {
    CString text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

class TabWidget;

// The tabs themselves; the wheel does not change tabs, as it does not in Windows.
class TabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Ignoring the event also lets Qt offer it to the parent widget, so a scrolling parent can
    // still use the wheel.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

// The widget behind the window: it takes the focus and the keys, draws the page frame and owns the
// selection, while the child bar draws the tabs and finds the one under the mouse.
class TabWidget : public QWidget {
public:
    explicit TabWidget(QWidget* parent) : QWidget(parent), bar(new TabBar(this))
    {
        bar->setDrawBase(false);
        bar->setExpanding(false);
        // The bar must not take the focus: its own arrow key handling would then replace
        // keyPressEvent below, which sends TCN_KEYDOWN first.
        bar->setFocusPolicy(Qt::NoFocus);
        setFocusPolicy(Qt::TabFocus);
        QObject::connect(bar, &QTabBar::currentChanged, this, [this](int index) { OnCurrentChanged(index); });
    }

    // The widget's address serves as the window handle, and FromHandle leads from it back to the
    // window object. The const_cast only lets const methods ask for it.
    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<TabWidget*>(this)); }
    // The window's style; before the window object is attached, the style it is created with.
    DWORD Style() const
    {
        const CWnd* wnd = CWnd::FromHandle(Handle());
        return wnd ? wnd->GetStyle() : (appliedStyle == 0xFFFFFFFF ? 0 : appliedStyle);
    }
    CWnd* Wnd() const { return CWnd::FromHandle(Handle()); }
    LRESULT Notify(UINT code)
    {
        NMHDR hdr;
        return ctl::SendNotify(Handle(), &hdr, code);
    }
    int Count() const { return static_cast<int>(tabs.size()); }
    bool Vertical() const { return (Style() & TCS_VERTICAL) != 0; }

    // Picks up a style changed on the window since it was last applied. It runs at each paint and
    // before each message is handled, so no separate style-change notice is needed. Without a
    // window object there is nothing newer to compare with.
    void SyncStyle()
    {
        if (Wnd() && Style() != appliedStyle)
            ApplyStyle(Style());
    }

    void ApplyStyle(DWORD style)
    {
        // Recorded before anything else because Layout reads Style(), which falls back on this
        // value while no window object is attached, as during CreateWidget.
        appliedStyle = style;
        QTabBar::Shape shape = QTabBar::RoundedNorth;
        // Vertical is tested first because in Windows TCS_RIGHT and TCS_BOTTOM are the same bit:
        // it means the right side for vertical tabs and the bottom for horizontal ones.
        if (style & TCS_VERTICAL)
            shape = (style & TCS_RIGHT) ? QTabBar::RoundedEast : QTabBar::RoundedWest;
        else if (style & TCS_BOTTOM)
            shape = QTabBar::RoundedSouth;
        bar->setShape(shape);
        // Buttons (TCS_BUTTONS) show as tabs without a page frame; Qt's bar has one row only,
        // so TCS_MULTILINE scrolls instead of wrapping (GetRowCount still tells the rows Windows would use).
        bar->setDocumentMode((style & TCS_BUTTONS) != 0);
        bar->setUsesScrollButtons(!(style & TCS_MULTILINE));
        bar->setExpanding((style & TCS_FIXEDWIDTH) != 0);
        Layout();
        update();
    }

    // The bar along its side of the control.
    void Layout()
    {
        // The bar gets its preferred thickness, but no more than the control has, and the full
        // length of its side.
        const QSize hint = bar->sizeHint();
        const QRect area = rect();
        const DWORD style = Style();
        QRect r;
        if (style & TCS_VERTICAL) {
            const int w = std::min(hint.width(), area.width());
            // QRect::right() is the last pixel inside, hence the + 1: in a control 200 wide, a bar
            // 60 wide starts at 199 - 60 + 1 = 140 and ends at 199.
            r = (style & TCS_RIGHT) ? QRect(area.right() - w + 1, 0, w, area.height()) : QRect(0, 0, w, area.height());
        } else {
            const int h = std::min(hint.height(), area.height());
            r = (style & TCS_BOTTOM) ? QRect(0, area.bottom() - h + 1, area.width(), h) : QRect(0, 0, area.width(), h);
        }
        bar->setGeometry(r);
    }

    // The page area of a window rectangle (or back).
    RECT Adjust(RECT r, bool larger) const
    {
        const DWORD style = Style();
        const QSize hint = bar->sizeHint();
        const int extent = (style & TCS_VERTICAL) ? hint.width() : hint.height();
        // The sign turns the same sums round, so that the two directions undo each other. With a
        // bar 25 high on top, (0, 0, 200, 100) becomes the page (2, 27, 198, 98), and with larger
        // set that page gives (0, 0, 200, 100) again.
        const int sign = larger ? -1 : 1;
        r.left += sign * kBorder;
        r.top += sign * kBorder;
        r.right -= sign * kBorder;
        r.bottom -= sign * kBorder;
        if (style & TCS_VERTICAL) {
            if (style & TCS_RIGHT)
                r.right -= sign * extent;
            else
                r.left += sign * extent;
        } else if (style & TCS_BOTTOM) {
            r.bottom -= sign * extent;
        } else {
            r.top += sign * extent;
        }
        return r;
    }

    // Counts the rows the tabs would fill if they wrapped, by laying their lengths end to end. In
    // a room of 100, lengths 60, 50 and 30 give two rows: 60, then 50 + 30. Without TCS_MULTILINE
    // the answer is 1, or 0 when there are no tabs.
    int Rows() const
    {
        if (!(Style() & TCS_MULTILINE) || tabs.empty())
            return tabs.empty() ? 0 : 1;
        const bool vertical = Vertical();
        const int room = std::max(1, vertical ? height() : width());
        int rows = 1, used = 0;
        for (int i = 0; i < Count(); ++i) {
            const QSize s = bar->tabRect(i).size();
            const int length = vertical ? s.height() : s.width();
            // The test on used keeps a tab longer than the whole room in the row it starts,
            // instead of leaving an empty row before it.
            if (used > 0 && used + length > room) {
                ++rows;
                used = 0;
            }
            used += length;
        }
        return rows;
    }

    // Moves the selection without telling the parent. setCurrentIndex emits currentChanged before
    // it returns, and the raised counter makes OnCurrentChanged drop it. An index outside the tabs
    // leaves cur at -1.
    void Select(int index)
    {
        ++quiet;
        bar->setCurrentIndex(index);
        --quiet;
        cur = index >= 0 && index < Count() ? index : -1;
        update();
    }

    // Runs when the bar has already moved to the new tab. As cur still holds the old one, a
    // differing index outside a quiet section is a change by the user.
    void OnCurrentChanged(int index)
    {
        if (quiet || index == cur)
            return;
        ChangeFromUser(index);
    }

    // A change the user (or TCM_SETCURFOCUS) asks for: the parent may refuse it.
    void ChangeFromUser(int index)
    {
        // A non-zero answer refuses the change. Select(cur) then puts the bar back, which matters
        // after a click because the bar has already moved. While the parent is being asked,
        // TCM_GETCURSEL still answers the old tab.
        if (Notify(TCN_SELCHANGING)) {
            Select(cur);
            return;
        }
        Select(index);
        // Sent after Select, so that a parent asking for the selection in its handler gets the new
        // tab, whose page it has to show.
        Notify(TCN_SELCHANGE);
    }

    // Brings the bar's caption in line with the record after TCM_SETITEM. The index must be valid,
    // as it is not checked here.
    void Refresh(int index)
    {
        const Tab& tab = tabs[static_cast<size_t>(index)];
        // Tabs show their text only; the image index is kept for the program.
        bar->setTabText(index, ToQt(tab.text));
    }

    TabBar* bar;
    // One record for each tab of the bar, at the same index. Whoever inserts or removes here must
    // do the same on the bar.
    std::vector<Tab> tabs;
    // The selection as the program sees it, -1 for none. It can differ from the bar's current tab
    // for a moment, while a change is being asked for or tabs are being inserted or removed.
    int cur = -1;
    // Above zero while the code itself changes the bar. A counter rather than a flag, so that
    // nested sections end correctly.
    int quiet = 0;
    int extraBytes = sizeof(LPARAM);
    int minTabWidth = -1;
    // Invalid until the first TCM_SETITEMSIZE, because a default QSize is -1 by -1; that tells
    // "not set" apart from a size of 0 by 0.
    QSize itemSize;
    QSize padding{6, 3};
    HIMAGELIST images = nullptr;
    // All bits set means that no style has been applied yet; Style() then answers 0.
    DWORD appliedStyle = 0xFFFFFFFF;

protected:
    void resizeEvent(QResizeEvent*) override { Layout(); }

    void paintEvent(QPaintEvent*) override
    {
        SyncStyle();
        if (Style() & (TCS_BUTTONS | TCS_FLATBUTTONS))
            return;
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // The page area grown by the border on all sides is the whole control without the strip of
        // tabs: for a control of 200 by 100 with a bar 25 high on top, the frame covers 200 by 75
        // from y = 25.
        const RECT page = Adjust(RECT{0, 0, width(), height()}, false);
        frame.rect = QRect(page.left - kBorder, page.top - kBorder, page.right - page.left + 2 * kBorder,
                           page.bottom - page.top + 2 * kBorder);
        frame.shape = bar->shape();
        frame.tabBarSize = bar->sizeHint();
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // The parent hears of the key before it has any effect here. Keys without a virtual key
        // code are not announced.
        NMTCKEYDOWN key;
        key.wVKey = static_cast<WORD>(CWndBridge::VirtualKey(e->key()));
        if (key.wVKey)
            ctl::SendNotify(Handle(), &key.hdr, TCN_KEYDOWN);
        const bool vertical = Vertical();
        int step = 0;
        if (e->key() == (vertical ? Qt::Key_Up : Qt::Key_Left))
            step = -1;
        else if (e->key() == (vertical ? Qt::Key_Down : Qt::Key_Right))
            step = 1;
        // The count is checked first because std::clamp needs a lower bound no greater than the
        // upper one, and without tabs the range would be 0 to -1.
        if (step && Count() > 0) {
            // The row does not wrap: with the first of three tabs selected, Left gives clamp(-1,
            // 0, 2) = 0, so nothing is sent. The key still counts as used and does not go on to
            // the base class.
            const int target = std::clamp(cur + step, 0, Count() - 1);
            if (target != cur)
                ChangeFromUser(target);
            return;
        }
        QWidget::keyPressEvent(e);
    }
};

// Null when the window has no widget yet or the widget is of another kind; DefWindowProc then
// leaves the message to the base class.
TabWidget* TabOf(const CWnd* wnd) { return wnd ? dynamic_cast<TabWidget*>(wnd->GetWidget()) : nullptr; }

// Registers the class name while static objects are initialised, with a factory for the window
// object. The comma expression only gives the call a value to initialise the constant with.
[[maybe_unused]] const bool registered =
    (RegisterWindowClass("SysTabControl32", [] { return static_cast<CWnd*>(new CTabCtrl); }), true);

} // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "SysTabControl32", "", style | WS_CHILD, rect, parent, id);
}

// Builds the widget before the window object is attached to it, so the style has to come from cs.
QWidget* CTabCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* tab = new TabWidget(parent);
    tab->ApplyStyle(cs.style);
    // The bar covers the tabs and gets the mouse there instead of the control, so its button
    // releases are turned into NM_CLICK and NM_RCLICK here. Without a window object there is no
    // one to notify for.
    ctl::ForwardMouse(tab->bar, tab, [tab](UINT message, POINT) {
        if (!tab->Wnd())
            return;
        if (message == WM_LBUTTONUP)
            tab->Notify(NM_CLICK);
        else if (message == WM_RBUTTONUP)
            tab->Notify(NM_RCLICK);
    });
    return tab;
}

// Holds the control's whole behaviour; the public methods only send messages here. Going through
// INT_PTR keeps a wParam of -1 negative, so it fails the range check. Cases where wParam is a flag
// and not an index read it directly.
LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ctl::NoteDefault(message);
    TabWidget* tab = TabOf(this);
    if (!tab)
        return CWnd::DefWindowProc(message, wParam, lParam);
    tab->SyncStyle();
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool valid = index >= 0 && index < tab->Count();
    switch (message) {
    case TCM_GETITEMCOUNT:
        return tab->Count();
    case TCM_INSERTITEM: {
        auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || index < 0)
            return -1;
        // An index past the end appends, and the answer is the place really used: inserting at 99
        // among 3 tabs returns 3.
        const int at = std::min(index, tab->Count());
        Tab t;
        if (item->mask & TCIF_TEXT)
            t.text = ctl::TextFromBuffer(item->pszText);
        if (item->mask & TCIF_IMAGE)
            t.image = item->iImage;
        if (item->mask & TCIF_PARAM)
            t.param = item->lParam;
        if (item->mask & TCIF_STATE)
            t.state = item->dwState & item->dwStateMask;
        tab->tabs.insert(tab->tabs.begin() + at, t);
        // Qt's bar selects the first tab it is given by itself and signals it; quiet keeps that
        // from reaching the parent as a user's change.
        ++tab->quiet;
        tab->bar->insertTab(at, ToQt(t.text));
        --tab->quiet;
        // The first tab becomes the selected one. After that the selection stays with its tab:
        // with tab 2 selected, an insertion at 1 moves the selection to 3, and one at 3 leaves it
        // at 2.
        if (tab->cur < 0)
            tab->Select(0);
        else
            tab->Select(tab->cur >= at ? tab->cur + 1 : tab->cur);
        tab->Layout();
        return at;
    }
    case TCM_DELETEITEM: {
        if (!valid)
            return FALSE;
        // Deleting a tab before the selected one shifts the index down so that the same tab stays
        // selected. Deleting the selected one selects its left neighbour, or the tab that moves
        // into place 0. With tab 2 of four selected, deleting 0 or 2 gives 1, and deleting 3
        // leaves 2.
        int next = tab->cur;
        if (index == tab->cur && index > 0)
            next = index - 1;
        else if (index < tab->cur)
            next = tab->cur - 1;
        tab->tabs.erase(tab->tabs.begin() + index);
        ++tab->quiet;
        tab->bar->removeTab(index);
        --tab->quiet;
        // The bar chose a new current tab by its own rule when the old one went; Select overrides
        // that choice. No selection notification is sent for a deletion.
        tab->Select(tab->tabs.empty() ? -1 : std::min(next, tab->Count() - 1));
        tab->Layout();
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        tab->tabs.clear();
        // Each removal may make the bar select another tab, so the whole loop is quiet.
        ++tab->quiet;
        while (tab->bar->count() > 0)
            tab->bar->removeTab(0);
        --tab->quiet;
        tab->Select(-1);
        tab->Layout();
        return TRUE;
    case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        if (!item || !valid)
            return FALSE;
        const Tab& t = tab->tabs[static_cast<size_t>(index)];
        // The mask says which members the caller wants; the others are left as they were.
        if (item->mask & TCIF_TEXT)
            ctl::CopyToBuffer(t.text, item->pszText, item->cchTextMax);
        if (item->mask & TCIF_IMAGE)
            item->iImage = t.image;
        if (item->mask & TCIF_PARAM)
            item->lParam = t.param;
        if (item->mask & TCIF_STATE)
            item->dwState = t.state & item->dwStateMask;
        return TRUE;
    }
    case TCM_SETITEM: {
        auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || !valid)
            return FALSE;
        Tab& t = tab->tabs[static_cast<size_t>(index)];
        if (item->mask & TCIF_TEXT)
            t.text = ctl::TextFromBuffer(item->pszText);
        if (item->mask & TCIF_IMAGE)
            t.image = item->iImage;
        if (item->mask & TCIF_PARAM)
            t.param = item->lParam;
        // Only the bits named in dwStateMask change. With state 1, a mask of 2 and a new value of
        // 3, the result is (1 & ~2) | (3 & 2) = 3.
        if (item->mask & TCIF_STATE)
            t.state = (t.state & ~item->dwStateMask) | (item->dwState & item->dwStateMask);
        tab->Refresh(index);
        tab->Layout();
        return TRUE;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
        return tab->cur;
    case TCM_SETCURSEL: {
        // A wrong index, -1 included, keeps the present selection, so this message cannot clear
        // it.
        if (!valid)
            return -1;
        const int previous = tab->cur;
        tab->Select(index);
        return previous;
    }
    case TCM_SETCURFOCUS:
        if (valid && index != tab->cur)
            tab->ChangeFromUser(index);
        return 0;
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !valid)
            return FALSE;
        tab->Layout();
        // tabRect is in the bar's coordinates, and adding the bar's position makes it the
        // control's. Right and bottom are built from width and height because a RECT ends one
        // pixel past the last, unlike QRect::right().
        const QRect r = tab->bar->tabRect(index).translated(tab->bar->pos());
        *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        tab->Layout();
        // The point arrives in the control's coordinates and the bar wants its own, so the bar's
        // position is taken off. Qt answers -1 where there is no tab, which is also this message's
        // answer.
        const int hit = tab->bar->tabAt(QPoint(info->pt.x, info->pt.y) - tab->bar->pos());
        info->flags = hit >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return hit;
    }
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect)
            *rect = tab->Adjust(*rect, wParam != 0);
        return 0;
    }
    case TCM_SETITEMSIZE: {
        // Before any size was set, the first tab's real size stands in for the previous one;
        // without tabs that is an empty rectangle, which gives 0 by 0.
        const QSize previous = tab->itemSize.isValid() ? tab->itemSize : tab->bar->tabRect(0).size();
        tab->itemSize = QSize(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        // The size is kept and answered; the bar sizes its tabs by their text.
        return MAKELPARAM(static_cast<WORD>(previous.width()), static_cast<WORD>(previous.height()));
    }
    case TCM_SETPADDING:
        tab->padding = QSize(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        return 0;
    case TCM_SETMINTABWIDTH: {
        const int previous = tab->minTabWidth;
        tab->minTabWidth = static_cast<int>(lParam);
        return previous;
    }
    case TCM_GETROWCOUNT:
        return tab->Rows();
    case TCM_DESELECTALL:
        // With wParam set, the selected tab keeps its pressed state; otherwise all tabs lose it.
        for (size_t i = 0; i < tab->tabs.size(); ++i)
            if (!wParam || static_cast<int>(i) != tab->cur)
                tab->tabs[i].state &= ~TCIS_BUTTONPRESSED;
        return 0;
    case TCM_HIGHLIGHTITEM: {
        if (!valid)
            return FALSE;
        DWORD& state = tab->tabs[static_cast<size_t>(index)].state;
        state = LOWORD(static_cast<DWORD>(lParam)) ? (state | TCIS_HIGHLIGHTED) : (state & ~TCIS_HIGHLIGHTED);
        return TRUE;
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(tab->images);
    case TCM_SETIMAGELIST: {
        HIMAGELIST previous = tab->images;
        tab->images = reinterpret_cast<HIMAGELIST>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TCM_REMOVEIMAGE:
        // Here index is an image's place in the list, not a tab's. Later images move down one:
        // after removing image 2, a tab with 2 has none (-1) and a tab with 5 has 4.
        for (Tab& t : tab->tabs) {
            if (t.image == index)
                t.image = -1;
            else if (t.image > index)
                --t.image;
        }
        return 0;
    case TCM_SETITEMEXTRA:
        // The size may change only while the control has no tabs.
        if (tab->Count() > 0 || lParam < 0)
            return FALSE;
        tab->extraBytes = static_cast<int>(lParam);
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

namespace {
// Lets the const getters use SendMessage, which is not const. The C-style cast is there because
// lParam may be a pointer or a number, and no single named cast takes both.
template <class T>
LRESULT Send(const CTabCtrl* tab, UINT message, WPARAM wParam, T lParam)
{
    return const_cast<CTabCtrl*>(tab)->SendMessage(message, wParam, (LPARAM)(lParam));
}
// Widens through the signed type, so that -1 arrives in DefWindowProc as -1 again.
WPARAM Index(int i) { return static_cast<WPARAM>(static_cast<INT_PTR>(i)); }
} // namespace

int CTabCtrl::GetItemCount() const { return static_cast<int>(Send(this, TCM_GETITEMCOUNT, 0, 0)); }
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const { return static_cast<BOOL>(Send(this, TCM_GETITEM, Index(index), item)); }
BOOL CTabCtrl::SetItem(int index, TCITEM* item) { return static_cast<BOOL>(Send(this, TCM_SETITEM, Index(index), item)); }
LONG CTabCtrl::InsertItem(int index, TCITEM* item) { return static_cast<LONG>(Send(this, TCM_INSERTITEM, Index(index), item)); }
LONG CTabCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(TCIF_TEXT, index, text, 0, 0); }
LONG CTabCtrl::InsertItem(int index, LPCTSTR text, int image) { return InsertItem(TCIF_TEXT | TCIF_IMAGE, index, text, image, 0); }

LONG CTabCtrl::InsertItem(UINT mask, int index, LPCTSTR text, int image, LPARAM param)
{
    // This string must live until InsertItem returns, because pszText points into it.
    const CString bytes = ctl::TextArg(text);
    TCITEM item;
    item.mask = mask;
    item.pszText = const_cast<LPTSTR>(bytes.GetString());
    item.iImage = image;
    item.lParam = param;
    return InsertItem(index, &item);
}

BOOL CTabCtrl::DeleteItem(int index) { return static_cast<BOOL>(Send(this, TCM_DELETEITEM, Index(index), 0)); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(this, TCM_DELETEALLITEMS, 0, 0)); }

DWORD CTabCtrl::GetItemState(int index, DWORD mask) const
{
    TCITEM item;
    item.mask = TCIF_STATE;
    item.dwStateMask = mask;
    // A bad index also gives 0, the same answer as a tab with none of the asked bits set.
    return GetItem(index, &item) ? item.dwState : 0;
}

BOOL CTabCtrl::SetItemState(int index, DWORD mask, DWORD state)
{
    TCITEM item;
    item.mask = TCIF_STATE;
    item.dwStateMask = mask;
    item.dwState = state;
    return SetItem(index, &item);
}

BOOL CTabCtrl::SetItemExtra(int bytes) { return static_cast<BOOL>(Send(this, TCM_SETITEMEXTRA, 0, bytes)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(Send(this, TCM_GETCURSEL, 0, 0)); }
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(Send(this, TCM_SETCURSEL, Index(index), 0)); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(Send(this, TCM_GETCURFOCUS, 0, 0)); }
void CTabCtrl::SetCurFocus(int index) { Send(this, TCM_SETCURFOCUS, Index(index), 0); }
void CTabCtrl::DeselectAll(BOOL excludeFocus) { Send(this, TCM_DESELECTALL, static_cast<WPARAM>(excludeFocus), 0); }

BOOL CTabCtrl::HighlightItem(int index, BOOL highlight)
{
    return static_cast<BOOL>(Send(this, TCM_HIGHLIGHTITEM, Index(index), MAKELPARAM(static_cast<WORD>(highlight), 0)));
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const { return static_cast<BOOL>(Send(this, TCM_GETITEMRECT, Index(index), rect)); }
int CTabCtrl::HitTest(TCHITTESTINFO* info) const { return static_cast<int>(Send(this, TCM_HITTEST, 0, info)); }
void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) { Send(this, TCM_ADJUSTRECT, static_cast<WPARAM>(larger), rect); }

// Width and height travel in one value of 16 bits each, both ways: 80 by 20 goes as low word 80
// and high word 20. Larger numbers lose their upper bits.
CSize CTabCtrl::SetItemSize(CSize size)
{
    const auto previous = static_cast<DWORD>(Send(this, TCM_SETITEMSIZE, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy))));
    return CSize(LOWORD(previous), HIWORD(previous));
}

void CTabCtrl::SetPadding(CSize size) { Send(this, TCM_SETPADDING, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy))); }
int CTabCtrl::SetMinTabWidth(int width) { return static_cast<int>(Send(this, TCM_SETMINTABWIDTH, 0, width)); }
int CTabCtrl::GetRowCount() const { return static_cast<int>(Send(this, TCM_GETROWCOUNT, 0, 0)); }
CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TCM_GETIMAGELIST, 0, 0)));
}

CImageList* CTabCtrl::SetImageList(CImageList* imageList)
{
    // A null argument takes the list away from the control; the answer is still the one set
    // before.
    HIMAGELIST list = imageList ? imageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TCM_SETIMAGELIST, 0, list)));
}

void CTabCtrl::RemoveImage(int image) { Send(this, TCM_REMOVEIMAGE, Index(image), 0); }

#pragma once
// Inside the user-interface layer only: what the tree and the report list
// have in common. Both are a QTreeWidget that speaks for a window, tell its
// parent through WM_NOTIFY and let the program take part in the drawing of
// the control and of each row (NM_CUSTOMDRAW).

#include "platform/ui/CommCtrl.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WindowDC.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QTreeWidget>

#include <typeinfo>

namespace ctl {

inline QString ToQt(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }
inline COLORREF ToColorRef(const QColor& c)
{
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The widget of an item view. `Record` is the control's NM_CUSTOMDRAW record;
// `Derived` gives, publicly:
//   ApplyStyle(style)            applies the window's style bits;
//   FromIndex(index) const       the item of a model index (null for none), an item with `param`;
//   DescribeRow(item, cd) const  the item's dwItemSpec, its CDIS_SELECTED and CDIS_FOCUS
//                                states and the record's own fields, before a row is drawn;
//   kColorsOnSelection           whether the program's row colours apply to selected rows too;
//   FocusGained()                (optional) what to do before NM_SETFOCUS is sent;
//   PaintItems(event)            (optional) draws the items when they are not the tree's rows.
template <class Derived, class Record>
class ItemViewWidget : public QTreeWidget {
public:
    explicit ItemViewWidget(QWidget* parent) : QTreeWidget(parent) {}
    ~ItemViewWidget() override { DetachLabelEditing(this); }

    // A new view for a window being created: its style, and a sunken frame with a border.
    static Derived* Create(const CREATESTRUCT& cs, QWidget* parent)
    {
        auto* view = new Derived(parent);
        view->ApplyStyle(cs.style);
        if (cs.dwExStyle & WS_EX_CLIENTEDGE || cs.style & WS_BORDER)
            view->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        else
            view->setFrameStyle(QFrame::NoFrame);
        return view;
    }

    // The view of a window; null when the window shows none.
    // The views are of their class exactly: comparing the type spares a search
    // of the class tree at each message.
    static Derived* Of(CWnd* wnd)
    {
        QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
        return widget && typeid(*widget) == typeid(Derived) ? static_cast<Derived*>(widget) : nullptr;
    }
    // The view that takes a message of `wnd`, its style brought up to date;
    // null, with `handled` false, when the window shows none.
    static Derived* ForMessage(CWnd* wnd, bool& handled)
    {
        Derived* view = Of(wnd);
        handled = view != nullptr;
        if (view)
            view->SyncStyle(wnd); // the window the message came to, whose view it is
        return view;
    }

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<Derived*>(&Self())); }
    // The window's style; before the window object is attached, the style it is created with.
    DWORD Style() const
    {
        const CWnd* wnd = CWnd::FromHandle(Handle());
        return wnd ? wnd->GetStyle() : (appliedStyle == 0xFFFFFFFF ? 0 : appliedStyle);
    }
    CWnd* Wnd() const { return CWnd::FromHandle(Handle()); }

    LRESULT Notify(NMHDR& hdr, UINT code) { return SendNotify(Handle(), &hdr, code); }
    void NotifyPlain(UINT code)
    {
        NMHDR hdr;
        Notify(hdr, code);
    }

    // Applies the style bits that the window may have changed since.
    void SyncStyle() { SyncStyle(Wnd()); }
    void SyncStyle(const CWnd* wnd)
    {
        if (wnd) {
            const DWORD style = wnd->GetStyle();
            if (style != appliedStyle)
                Self().ApplyStyle(style);
        }
    }
    // The style while a message is handled, once ForMessage brought it up to date.
    DWORD SyncedStyle() const { return appliedStyle == 0xFFFFFFFF ? 0 : appliedStyle; }

    void FocusGained() {}
    // Draws the items (a view laid out otherwise replaces it).
    void PaintItems(QPaintEvent* e) { QTreeWidget::paintEvent(e); }

    QPoint ClientOffset() const { return viewport()->geometry().topLeft() - contentsRect().topLeft(); }

    int RowHeight() const
    {
        if (topLevelItemCount() > 0) {
            const QRect r = visualItemRect(topLevelItem(0));
            if (r.height() > 0)
                return r.height();
        }
        return fontMetrics().height() + 4;
    }

    // The image lists by their slot (TVSIL_NORMAL, LVSIL_SMALL...): the message's answer, the previous list for a set.
    LRESULT ImageList(WPARAM which) const { return which < 3 ? reinterpret_cast<LRESULT>(images[which]) : 0; }
    LRESULT SetImageList(WPARAM which, LPARAM list)
    {
        if (which >= 3)
            return 0;
        HIMAGELIST previous = images[which];
        images[which] = reinterpret_cast<HIMAGELIST>(list);
        return reinterpret_cast<LRESULT>(previous);
    }

    DWORD appliedStyle = 0xFFFFFFFF;
    LRESULT customDraw = CDRF_DODEFAULT;
    HIMAGELIST images[3] = {};
    // The press a drag begins from (TVN_BEGINDRAG, LVN_BEGINRDRAG...), once the mouse has moved far enough.
    QPoint pressPos;
    Qt::MouseButton pressButton = Qt::NoButton;
    bool dragStarted = false;

protected:
    void NotePress(const QMouseEvent* e)
    {
        pressPos = e->position().toPoint();
        pressButton = e->button();
        dragStarted = false;
    }
    bool DragDistanceReached(const QMouseEvent* e) const
    {
        return (e->buttons() & (Qt::LeftButton | Qt::RightButton)) &&
               (e->position().toPoint() - pressPos).manhattanLength() >= QApplication::startDragDistance();
    }
    // Where the drag began, in client coordinates.
    POINT DragPoint() const
    {
        const QPoint client = pressPos + ClientOffset();
        return POINT{client.x(), client.y()};
    }

    // The control's key notification (`Key` record, `code`), then NM_RETURN for Enter.
    // The text the program gives for an item shown with LPSTR_TEXTCALLBACK
    // (`Info` record, `code`); `name` fills in which item and part it is for.
    template <class Info, class Name>
    CString CallbackText(UINT code, Name name) const
    {
        constexpr int kTextBuffer = 260;
        Info info;
        char buffer[kTextBuffer] = {};
        name(info);
        info.item.pszText = buffer;
        info.item.cchTextMax = kTextBuffer;
        const_cast<ItemViewWidget*>(this)->Notify(info.hdr, code);
        if (info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACK)
            return TextFromBuffer(info.item.pszText);
        return CString();
    }

    template <class Key>
    void NotifyKey(const QKeyEvent* e, UINT code)
    {
        Key key;
        key.wVKey = static_cast<WORD>(CWndBridge::VirtualKey(e->key()));
        if (key.wVKey)
            Notify(key.hdr, code);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            NotifyPlain(NM_RETURN);
    }

    // Asks the program for an info tip (`Tip` record, `code`; `name` fills in
    // the item it is for) and shows it, or hides the tip shown when it is empty.
    template <class Tip, class Name>
    void ShowInfoTip(const QHelpEvent* help, UINT code, Name name)
    {
        char buffer[INFOTIPSIZE] = {};
        Tip tip;
        tip.pszText = buffer;
        tip.cchTextMax = INFOTIPSIZE;
        name(tip);
        Notify(tip.hdr, code);
        buffer[INFOTIPSIZE - 1] = '\0';
        const CString text = TextFromBuffer(buffer);
        if (!text.IsEmpty())
            QToolTip::showText(help->globalPos(), ToQt(text), viewport());
        else
            QToolTip::hideText();
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QTreeWidget::focusInEvent(e);
        Self().FocusGained();
        if (Wnd())
            NotifyPlain(NM_SETFOCUS);
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        QTreeWidget::focusOutEvent(e);
        if (Wnd())
            NotifyPlain(NM_KILLFOCUS);
    }

    void paintEvent(QPaintEvent* e) override
    {
        SyncStyle();
        customDraw = CDRF_DODEFAULT;
        if (Wnd()) {
            Record cd;
            cd.nmcd.dwDrawStage = CDDS_PREPAINT;
            const QRect r = viewport()->rect();
            cd.nmcd.rc = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            customDraw = Notify(cd.nmcd.hdr, NM_CUSTOMDRAW);
        }
        Self().PaintItems(e);
        if ((customDraw & CDRF_NOTIFYPOSTPAINT) && Wnd()) {
            // The program may draw over the items: its DC paints the viewport, clipped to what is repainted.
            QPainter painter(viewport());
            painter.setClipRegion(e->region());
            const QRect r = viewport()->rect();
            CDC dc;
            dc.AttachPainter(&painter, RECT{0, 0, r.width(), r.height()});
            Record cd;
            cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
            cd.nmcd.hdc = dc.GetSafeHdc();
            cd.nmcd.rc = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            Notify(cd.nmcd.hdr, NM_CUSTOMDRAW);
            dc.DetachPainter();
        }
    }

    // Asks the program about one item before it is drawn, offering the colours
    // `text` and `back`; answers its reply, `cd` holding the colours it chose.
    template <class Item>
    LRESULT NotifyItemPrePaint(const Item* item, const QRect& rect, const QColor& text, const QColor& back, Record& cd) const
    {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        cd.nmcd.lItemlParam = item->param;
        Self().DescribeRow(item, cd);
        cd.nmcd.rc = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        cd.clrText = ToColorRef(text);
        cd.clrTextBk = ToColorRef(back);
        return const_cast<ItemViewWidget*>(this)->Notify(cd.nmcd.hdr, NM_CUSTOMDRAW);
    }
    bool ItemDrawNotified() const { return (customDraw & CDRF_NOTIFYITEMDRAW) && Wnd(); }

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* item = Self().FromIndex(index);
        if (!item || !ItemDrawNotified())
            return QTreeWidget::drawRow(painter, option, index);
        Record cd;
        Self().DescribeRow(item, cd);
        const bool selected = (cd.nmcd.uItemState & CDIS_SELECTED) != 0;
        // Where the program's colours stop at the selection, it is offered the unselected ones.
        const bool highlighted = selected && Derived::kColorsOnSelection;
        const QColor text = option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text);
        const QColor back = option.palette.color(highlighted ? QPalette::Highlight : QPalette::Base);
        cd = Record();
        const LRESULT answer = NotifyItemPrePaint(item, option.rect, text, back, cd);
        if (answer & CDRF_SKIPDEFAULT)
            return;
        QStyleOptionViewItem opt = option;
        if (cd.clrText != ToColorRef(text)) {
            opt.palette.setColor(QPalette::Text, ToQColor(cd.clrText));
            if (Derived::kColorsOnSelection)
                opt.palette.setColor(QPalette::HighlightedText, ToQColor(cd.clrText));
        }
        if (cd.clrTextBk != ToColorRef(back) && cd.clrTextBk != CLR_DEFAULT && (Derived::kColorsOnSelection || !selected))
            painter->fillRect(option.rect, ToQColor(cd.clrTextBk));
        // The program's custom draw only chooses colours here: the row keeps the
        // control's font (CDRF_NEWFONT) and its subitems are not offered one by one.
        QTreeWidget::drawRow(painter, opt, index);
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

} // namespace ctl

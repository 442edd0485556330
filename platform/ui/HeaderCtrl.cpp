/*
 * Draws and runs a row of resizable column headings, split between a control object that answers
 * HDM_ messages and a Qt widget that holds the items. The public methods mostly pack their
 * arguments into a message, DefWindowProc finds the widget behind the control and reads or alters
 * its item list, and the widget paints from that list. Mouse input goes the other way: the widget
 * hit-tests the press, tracks a drag or a pushed item, and reports through HDN_ notifications,
 * some of which can refuse the action. Width changes from a drag and from HDM_SETITEM share one
 * path, so the same notifications surround both.
 */
#include "platform/ui/HeaderCtrl.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/ItemViewSupport.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

// Needs the default constructor, since the framework creates the object by its runtime class.
IMPLEMENT_DYNCREATE(CHeaderCtrl, CWnd)

namespace {

// Pixels either side of a divider where a press starts resizing instead of clicking.
constexpr int kDividerGrip = 3;

// The defaults stand for whatever an insertion leaves out of its mask: an item inserted with text
// alone has width 0 and stays unpainted until it is widened.
struct HeaderItem {
    CString text;
    int width = 0;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM param = 0;
    // Index into the image list; it matters only when the format has HDF_IMAGE and a list is set.
    int image = 0;
};

// The items live here rather than in the control object, so they last exactly as long as the
// widget. Positions are not stored: they are summed from the widths on demand, and a width change
// needs no other bookkeeping than a repaint.
class HeaderWidget : public QWidget {
public:
    // With this attribute Qt does not clear the background, so paintEvent must fill the whole
    // rectangle itself before it draws items.
    explicit HeaderWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<HeaderWidget*>(this)); }
    CWnd* Wnd() const { return CWnd::FromHandle(Handle()); }
    // Falls back to the style given at creation while no window object is found for the handle.
    DWORD Style() const { return Wnd() ? Wnd()->GetStyle() : createStyle; }

    // Sums the widths before the item, so widths 50, 0, 80 give lefts 0, 50, 50. An index past the
    // end yields the total width.
    int Left(int index) const
    {
        int x = 0;
        for (int i = 0; i < index && i < static_cast<int>(items.size()); ++i)
            x += items[static_cast<size_t>(i)].width;
        return x;
    }
    // The index must be valid; unlike Left, it is used on the list unchecked.
    QRect ItemRect(int index) const { return QRect(Left(index), 0, items[static_cast<size_t>(index)].width, height()); }

    // The item under x and whether x is on the divider at its right edge.
    int HitTest(QPoint p, UINT& flags) const
    {
        flags = HHT_NOWHERE;
        if (p.y() < 0 || p.y() >= height())
            return -1;
        int x = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const int right = x + items[i].width;
            // The divider is tested before the body, and its grip reaches into the next item. With
            // widths 100 and 80, x from 97 to 103 is the divider of item 0, 104 to 176 the body of
            // item 1, and 177 to 183 its divider.
            if (p.x() >= right - kDividerGrip && p.x() <= right + kDividerGrip) {
                // The last divider a point reaches wins, so a zero-width column can be widened again.
                size_t last = i;
                // With widths 50, 0, 80, a press at x = 50 first meets item 0, then moves on to
                // item 1, the hidden one.
                while (last + 1 < items.size() && items[last + 1].width == 0)
                    ++last;
                flags = HHT_ONDIVIDER;
                return static_cast<int>(last);
            }
            if (p.x() >= x && p.x() < right) {
                flags = HHT_ONHEADER;
                return static_cast<int>(i);
            }
            x = right;
        }
        return -1;
    }

    // The item is passed by pointer, so a handler can write to it; callers take a nonzero answer
    // as a refusal where they check it.
    LRESULT Notify(UINT code, int index, HDITEM* item = nullptr)
    {
        NMHEADER nm;
        nm.iItem = index;
        nm.pitem = item;
        return ctl::SendNotify(Handle(), &nm.hdr, code);
    }

    // Sets the fields of `in` on item `index`, asking the parent first; FALSE when it refused.
    bool Change(int index, const HDITEM& in)
    {
        // The handlers see a copy: fields they overwrite there are not stored, because the
        // assignments below read the original request.
        HDITEM copy = in;
        if (Notify(HDN_ITEMCHANGING, index, &copy))
            return false;
        HeaderItem& item = items[static_cast<size_t>(index)];
        if (in.mask & HDI_WIDTH)
            item.width = std::max(0, in.cxy);
        if (in.mask & HDI_TEXT)
            item.text = ctl::TextFromBuffer(in.pszText);
        if (in.mask & HDI_FORMAT)
            item.format = in.fmt;
        if (in.mask & HDI_LPARAM)
            item.param = in.lParam;
        if (in.mask & HDI_IMAGE)
            item.image = in.iImage;
        update();
        Notify(HDN_ITEMCHANGED, index, &copy);
        return true;
    }

    std::vector<HeaderItem> items;
    // Only the handle is kept; nothing here destroys the list.
    HIMAGELIST images = nullptr;
    DWORD createStyle = 0;
    int pressed = -1;  // the item pushed down by the mouse
    int tracking = -1; // the item whose divider is being dragged
    // Distance from the mouse to the dragged divider at the press, kept so the edge does not jump
    // to the pointer.
    int trackOffset = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& pal = palette();
        painter.fillRect(rect(), pal.color(QPalette::Button));
        for (size_t i = 0; i < items.size(); ++i) {
            const HeaderItem& item = items[i];
            const QRect r = ItemRect(static_cast<int>(i));
            if (r.width() <= 0)
                continue;
            const bool down = pressed == static_cast<int>(i);
            qDrawShadePanel(&painter, r, pal, down, 1);
            if (item.format & HDF_OWNERDRAW) {
                painter.save();
                painter.setClipRect(r);
                // The clip set above keeps the owner's drawing inside its item, and the save and
                // restore pair stops its painter changes from reaching the next one.
                ctl::DrawOwnerItem(Wnd(), painter, RECT{0, 0, width(), height()}, ODT_HEADER, static_cast<UINT>(i),
                                   ODA_DRAWENTIRE, down ? static_cast<UINT>(ODS_SELECTED) : 0U,
                                   RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                                   static_cast<UINT_PTR>(item.param));
                painter.restore();
                continue;
            }
            QRect text = r.adjusted(6, 0, -6, 0);
            if (down)
                text.translate(1, 1);
            if ((item.format & HDF_IMAGE) && images) {
                const QImage picture = ImageList_Picture(images, item.image);
                if (!picture.isNull()) {
                    const int y = r.top() + (r.height() - picture.height()) / 2;
                    if (item.format & HDF_BITMAP_ON_RIGHT) {
                        // QRect::right() is the last pixel inside, hence the + 1. In an item from
                        // 0 to 99 the text area ends at 93, so a 16-pixel picture covers 78 to 93
                        // and the text then ends at 73, four pixels clear of it.
                        painter.drawImage(text.right() - picture.width() + 1, y, picture);
                        text.setRight(text.right() - picture.width() - 4);
                    } else {
                        painter.drawImage(text.left(), y, picture);
                        text.setLeft(text.left() + picture.width() + 4);
                    }
                }
            }
            Qt::Alignment align = Qt::AlignVCenter;
            switch (item.format & HDF_JUSTIFYMASK) {
            case HDF_RIGHT: align |= Qt::AlignRight; break;
            case HDF_CENTER: align |= Qt::AlignHCenter; break;
            default: align |= Qt::AlignLeft; break;
            }
            painter.setPen(pal.color(QPalette::ButtonText));
            painter.drawText(text, static_cast<int>(align),
                             fontMetrics().elidedText(ctl::ToQt(item.text), Qt::ElideRight, std::max(0, text.width())));
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        UINT flags = 0;
        const int index = HitTest(e->position().toPoint(), flags);
        if (index < 0)
            return;
        if (flags & HHT_ONDIVIDER) {
            HDITEM item;
            item.mask = HDI_WIDTH;
            item.cxy = items[static_cast<size_t>(index)].width;
            if (Notify(HDN_BEGINTRACK, index, &item))
                return;
            tracking = index;
            // For an item at 100 with width 80, a press at 178 gives an offset of 2; moving to 198
            // then makes the width 198 + 2 - 100 = 100.
            trackOffset = Left(index) + item.cxy - e->position().toPoint().x();
            return;
        }
        // Without HDS_BUTTONS no item is ever pushed, so the release sends no click either.
        if (Style() & HDS_BUTTONS) {
            pressed = index;
            update();
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (tracking < 0 || tracking >= static_cast<int>(items.size()))
            return;
        HDITEM item;
        item.mask = HDI_WIDTH;
        // Dragging left of the item's own start gives width 0, not a negative one.
        item.cxy = std::max(0, e->position().toPoint().x() + trackOffset - Left(tracking));
        if (Notify(HDN_TRACK, tracking, &item))
            return;
        // Passes on the same item the HDN_TRACK handler received, so a width the handler adjusted
        // is the one requested.
        Change(tracking, item);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (tracking >= 0) {
            const int index = tracking;
            // Cleared before the notification, so the drag is already over when the handler runs.
            tracking = -1;
            if (index < static_cast<int>(items.size())) {
                HDITEM item;
                item.mask = HDI_WIDTH;
                item.cxy = items[static_cast<size_t>(index)].width;
                Notify(HDN_ENDTRACK, index, &item);
            }
            return;
        }
        const int index = pressed;
        pressed = -1;
        update();
        UINT flags = 0;
        // A click needs the release on the body of the item that was pressed; letting go on
        // another item, on a divider or outside the header cancels it.
        if (index >= 0 && HitTest(e->position().toPoint(), flags) == index && (flags & HHT_ONHEADER))
            Notify(HDN_ITEMCLICK, index);
    }
};

// Null when there is no window, no widget yet, or a widget of another kind.
HeaderWidget* HeaderOf(const CWnd* wnd) { return wnd ? dynamic_cast<HeaderWidget*>(wnd->GetWidget()) : nullptr; }

// Registers the class name during static initialization; the comma expression only supplies a
// value for the constant.
[[maybe_unused]] const bool registered =
    (RegisterWindowClass("SysHeader32", [] { return static_cast<CWnd*>(new CHeaderCtrl); }), true);

} // namespace

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, "SysHeader32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CHeaderCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* header = new HeaderWidget(parent);
    // Kept for Style(), which may be asked before the window object can be found from the widget.
    header->createStyle = cs.style;
    return header;
}

LRESULT CHeaderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled ahead of the widget lookup, as drawing a reflected item needs only the structure in
    // lParam.
    if (message == OCM_DRAWITEM) {
        ctl::ReflectedFlag() = true;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    HeaderWidget* header = HeaderOf(this);
    if (!header)
        return CWnd::DefWindowProc(message, wParam, lParam);
    const int count = static_cast<int>(header->items.size());
    const int index = ctl::IndexOf(wParam);
    switch (message) {
    case HDM_GETITEMCOUNT:
        return count;
    case HDM_INSERTITEM: {
        const auto* in = reinterpret_cast<const HDITEM*>(lParam);
        if (!in)
            return -1;
        HeaderItem item;
        if (in->mask & HDI_WIDTH)
            item.width = std::max(0, in->cxy);
        if (in->mask & HDI_TEXT)
            item.text = ctl::TextFromBuffer(in->pszText);
        if (in->mask & HDI_FORMAT)
            item.format = in->fmt;
        if (in->mask & HDI_LPARAM)
            item.param = in->lParam;
        if (in->mask & HDI_IMAGE)
            item.image = in->iImage;
        // Out-of-range positions are clamped, not refused: with 3 items, 10 appends at 3 and a
        // negative index inserts at 0. The position actually used is returned.
        const int at = std::clamp(index, 0, count);
        header->items.insert(header->items.begin() + at, item);
        header->update();
        return at;
    }
    case HDM_DELETEITEM:
        if (index < 0 || index >= count)
            return FALSE;
        header->items.erase(header->items.begin() + index);
        // Later items shift down by one, so a remembered index could name another item or none;
        // any push or drag in progress is dropped.
        header->pressed = header->tracking = -1;
        header->update();
        return TRUE;
    // Fills only the fields named in the caller's mask; text also needs a buffer, whose size is in
    // cchTextMax.
    case HDM_GETITEM: {
        auto* out = reinterpret_cast<HDITEM*>(lParam);
        if (!out || index < 0 || index >= count)
            return FALSE;
        const HeaderItem& item = header->items[static_cast<size_t>(index)];
        if (out->mask & HDI_WIDTH)
            out->cxy = item.width;
        if ((out->mask & HDI_TEXT) && out->pszText)
            ctl::CopyToBuffer(item.text, out->pszText, out->cchTextMax);
        if (out->mask & HDI_FORMAT)
            out->fmt = item.format;
        if (out->mask & HDI_LPARAM)
            out->lParam = item.param;
        if (out->mask & HDI_IMAGE)
            out->iImage = item.image;
        if (out->mask & HDI_ORDER)
            out->iOrder = index;
        // Items are shown in list order, so the order reported above is the index itself.
        return TRUE;
    }
    case HDM_SETITEM: {
        const auto* in = reinterpret_cast<const HDITEM*>(lParam);
        if (!in || index < 0 || index >= count)
            return FALSE;
        // FALSE means a bad index or a change refused by the HDN_ITEMCHANGING handler.
        return header->Change(index, *in) ? TRUE : FALSE;
    }
    case HDM_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out || index < 0 || index >= count)
            return FALSE;
        // RECT edges are exclusive on the right and bottom, so they are built from left plus width
        // rather than from QRect::right().
        const QRect r = header->ItemRect(index);
        *out = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        // Points outside the items give -1 with HHT_NOWHERE.
        info->iItem = header->HitTest(QPoint(info->pt.x, info->pt.y), info->flags);
        return info->iItem;
    }
    case HDM_SETIMAGELIST: {
        HIMAGELIST previous = header->images;
        header->images = reinterpret_cast<HIMAGELIST>(lParam);
        header->update();
        // Hands back the earlier list, so the caller can restore or release it.
        return reinterpret_cast<LRESULT>(previous);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(header->images);
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

int CHeaderCtrl::GetItemCount() const { return ctl::Query(this, HDM_GETITEMCOUNT); }
int CHeaderCtrl::InsertItem(int index, HDITEM* item)
{
    return static_cast<int>(SendMessage(HDM_INSERTITEM, ctl::IndexParam(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, ctl::IndexParam(index))); }
BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const
{
    return ctl::Query(this, HDM_GETITEM, ctl::IndexParam(index), reinterpret_cast<LPARAM>(item));
}
BOOL CHeaderCtrl::SetItem(int index, HDITEM* item)
{
    return static_cast<BOOL>(SendMessage(HDM_SETITEM, ctl::IndexParam(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CHeaderCtrl::GetItemRect(int index, RECT* rect) const
{
    return ctl::Query(this, HDM_GETITEMRECT, ctl::IndexParam(index), reinterpret_cast<LPARAM>(rect));
}
int CHeaderCtrl::HitTest(HDHITTESTINFO* info) const { return ctl::Query(this, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info)); }
CImageList* CHeaderCtrl::SetImageList(CImageList* imageList)
{
    // A null list removes the images; items then draw their text alone.
    const auto list = imageList ? static_cast<HIMAGELIST>(*imageList) : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list))));
}
CImageList* CHeaderCtrl::GetImageList() const
{
    // SendMessage is not const, though this request changes nothing in the header.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(const_cast<CHeaderCtrl*>(this)->SendMessage(HDM_GETIMAGELIST)));
}

#include "platform/ui/ListCtrl.h"

#include "platform/ui/Edit.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ItemViewSupport.h"
#include "platform/ui/QtBridge.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

IMPLEMENT_DYNCREATE(CListCtrl, CWnd)

namespace {

using ctl::ToQColor;
using ctl::ToQt;

// The states the list keeps itself; selection and focus come from the view.
constexpr UINT kKeptStates = LVIS_CUT | LVIS_DROPHILITED | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;
constexpr UINT kViewStates = LVIS_SELECTED | LVIS_FOCUSED;
constexpr int kDefaultColumnWidth = 60;
// The views other than the report: room around a label, between a small icon
// and its label, between the small-icon view's slots, and the icon view's slot width.
constexpr int kLabelPad = 2;
constexpr int kIconGap = 2;
constexpr int kSlotGap = 8;
constexpr int kIconSlotWidth = 75;

struct Column {
    int fmt = LVCFMT_LEFT;
    int width = kDefaultColumnWidth;
    CString text;
    int subItem = 0;
    int image = -1;
};

class ListWidget;

class ListItem : public QTreeWidgetItem {
public:
    ListItem() : QTreeWidgetItem(QTreeWidgetItem::UserType + 2) {}
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;
    void Changed() { emitDataChanged(); }
    ListWidget* List() const;

    CString& Text(int sub)
    {
        if (sub >= static_cast<int>(texts.size())) {
            texts.resize(static_cast<size_t>(sub) + 1);
            callbacks.resize(static_cast<size_t>(sub) + 1, false);
        }
        return texts[static_cast<size_t>(sub)];
    }
    bool IsCallback(int sub) const { return sub < static_cast<int>(callbacks.size()) && callbacks[static_cast<size_t>(sub)]; }
    void SetCallback(int sub, bool on)
    {
        Text(sub);
        callbacks[static_cast<size_t>(sub)] = on;
    }

    std::vector<CString> texts;
    std::vector<bool> callbacks;
    int image = 0;
    int indent = 0;
    UINT state = 0;
    UINT notified = 0; // the view states last reported with LVN_ITEMCHANGED
    LPARAM param = 0;
    int sortIndex = 0;
    // In the icon views, where the item stands (content coordinates), once the list has placed it.
    bool placed = false;
    QPoint position;
};

thread_local const std::function<int(const ListItem&, const ListItem&)>* g_compare = nullptr;

class ListWidget : public ctl::ItemViewWidget<ListWidget, NMLVCUSTOMDRAW> {
public:
    explicit ListWidget(QWidget* parent) : ItemViewWidget(parent)
    {
        ApplyColumns();
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setUniformRowHeights(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setAllColumnsShowFocus(true);
        setDragEnabled(false);
        header()->setStretchLastSection(false);
        header()->setMinimumSectionSize(0);
        header()->setSortIndicatorShown(false);
        header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    int Count() const { return topLevelItemCount(); }
    ListItem* At(int index) const
    {
        return index >= 0 && index < Count() ? static_cast<ListItem*>(topLevelItem(index)) : nullptr;
    }
    int IndexOf(const QTreeWidgetItem* item) const { return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)); }
    ListItem* FromIndex(const QModelIndex& index) const { return static_cast<ListItem*>(itemFromIndex(index)); }

    void ApplyStyle(DWORD style)
    {
        appliedStyle = style;
        setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
        setEditTriggers((style & LVS_EDITLABELS) ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers);
        header()->setVisible(!(style & LVS_NOCOLUMNHEADER));
        header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
        const Qt::ScrollBarPolicy bars = (style & LVS_NOSCROLL) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        setHorizontalScrollBarPolicy(bars);
        setVerticalScrollBarPolicy(bars);
        const DWORD before = view;
        view = style & LVS_TYPEMASK;
        // Only the report shows its columns.
        header()->setVisible(view == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER));
        if (before != view) {
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
            updateGeometries();
        }
        viewport()->update();
    }

    UINT FullState(const ListItem* item) const
    {
        UINT state = item->state;
        if (item->isSelected())
            state |= LVIS_SELECTED;
        if (currentItem() == item)
            state |= LVIS_FOCUSED;
        return state;
    }

    CString TextOf(const ListItem* item, int sub) const
    {
        if (!item->IsCallback(sub))
            return sub < static_cast<int>(item->texts.size()) ? item->texts[static_cast<size_t>(sub)] : CString();
        return CallbackText<NMLVDISPINFO>(LVN_GETDISPINFO, [&](NMLVDISPINFO& info) {
            info.item.mask = LVIF_TEXT;
            info.item.iItem = IndexOf(item);
            info.item.iSubItem = sub;
            info.item.lParam = item->param;
        });
    }

    // --- State notifications ------------------------------------------------------
    // Reports every item whose selection or focus differs from what was last
    // reported: first the items that lost a state, then those that gained one.
    void SyncStates()
    {
        if (quiet || userAction)
            return;
        std::vector<std::pair<ListItem*, UINT>> lost, gained;
        for (int i = 0; i < Count(); ++i) {
            ListItem* item = At(i);
            const UINT now = FullState(item) & kViewStates;
            if (now == item->notified)
                continue;
            ((now & ~item->notified) ? gained : lost).emplace_back(item, item->notified);
            item->notified = now;
        }
        for (auto* list : {&lost, &gained})
            for (const auto& [item, old] : *list)
                if (IndexOf(item) >= 0)
                    NotifyChanged(item, (item->state & ~kViewStates) | old, FullState(item), LVIF_STATE);
    }

    LRESULT NotifyChange(UINT code, ListItem* item, UINT oldState, UINT newState, UINT changed)
    {
        NMLISTVIEW nm;
        nm.iItem = IndexOf(item);
        nm.iSubItem = 0;
        nm.uOldState = oldState;
        nm.uNewState = newState;
        nm.uChanged = changed;
        nm.lParam = item->param;
        return Notify(nm.hdr, code);
    }
    void NotifyChanged(ListItem* item, UINT oldState, UINT newState, UINT changed)
    {
        NotifyChange(LVN_ITEMCHANGED, item, oldState, newState, changed);
    }

    // LVM_SETITEMSTATE for one item: LVN_ITEMCHANGING first, which may refuse.
    bool SetState(ListItem* item, UINT state, UINT mask)
    {
        const UINT before = FullState(item);
        const UINT after = (before & ~mask) | (state & mask);
        if (after == before)
            return true;
        if (NotifyChange(LVN_ITEMCHANGING, item, before, after, LVIF_STATE))
            return false;
        const UINT kept = mask & kKeptStates;
        item->state = (item->state & ~kept) | (state & kept);
        ++quiet;
        const QModelIndex index = indexFromItem(item);
        if (mask & LVIS_SELECTED) {
            const bool single = selectionMode() == QAbstractItemView::SingleSelection;
            if (state & LVIS_SELECTED)
                selectionModel()->select(index, (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                                                    QItemSelectionModel::Rows);
            else
                selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        if (mask & LVIS_FOCUSED) {
            if (state & LVIS_FOCUSED)
                selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            else if (currentItem() == item)
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        --quiet;
        if (kept) {
            item->Changed();
            if ((before & kKeptStates) != (after & kKeptStates)) {
                // The view states are reported by SyncStates; these here.
                const UINT viewBits = FullState(item) & kViewStates;
                if (viewBits == item->notified)
                    NotifyChanged(item, before, FullState(item), LVIF_STATE);
            }
        }
        SyncStates();
        return true;
    }

    // --- Items -------------------------------------------------------------------
    void ApplyItem(ListItem* item, const LVITEM& lv)
    {
        const int sub = lv.iSubItem;
        if (lv.mask & LVIF_TEXT) {
            if (lv.pszText == LPSTR_TEXTCALLBACK) {
                item->SetCallback(sub, true);
                item->Text(sub) = CString();
            } else {
                item->SetCallback(sub, false);
                item->Text(sub) = ctl::TextFromBuffer(lv.pszText);
            }
        }
        if (sub == 0) {
            if (lv.mask & LVIF_IMAGE)
                item->image = lv.iImage;
            if (lv.mask & LVIF_PARAM)
                item->param = lv.lParam;
            if (lv.mask & LVIF_INDENT)
                item->indent = lv.iIndent;
        }
        item->Changed();
    }

    int Insert(const LVITEM& lv)
    {
        if (lv.iSubItem != 0)
            return -1;
        auto* item = new ListItem;
        ApplyItem(item, lv);
        if (lv.mask & LVIF_STATE)
            item->state = lv.state & lv.stateMask & kKeptStates;
        if ((exStyle & LVS_EX_CHECKBOXES) && !(item->state & LVIS_STATEIMAGEMASK))
            item->state |= INDEXTOSTATEIMAGEMASK(1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        int index = std::clamp(lv.iItem, 0, Count());
        const DWORD style = Style();
        if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
            const CString text = TextOf(item, 0);
            const bool descending = (style & LVS_SORTDESCENDING) != 0;
            index = ctl::SortedInsertIndex(Count(), [&](int i) {
                int c = text.CompareNoCase(TextOf(At(i), 0));
                if (descending)
                    c = -c;
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            });
        }
        ++quiet;
        insertTopLevelItem(index, item);
        --quiet;
        if ((lv.mask & LVIF_STATE) && (lv.stateMask & kViewStates & lv.state))
            SetState(item, lv.state, lv.stateMask & kViewStates);
        // The row is where it went unless the notification moved it: a
        // search of a long list for every row added would make filling it quadratic.
        const auto rowOf = [&] { return At(index) == item ? index : IndexOf(item); };
        NMLISTVIEW nm;
        nm.iItem = rowOf();
        nm.lParam = item->param;
        Notify(nm.hdr, LVN_INSERTITEM);
        return rowOf();
    }

    BOOL Delete(int index)
    {
        ListItem* item = At(index);
        if (!item)
            return FALSE;
        ctl::EndLabelEdit(this, true);
        NMLISTVIEW nm;
        nm.iItem = index;
        nm.lParam = item->param;
        Notify(nm.hdr, LVN_DELETEITEM);
        item = At(index);
        if (!item)
            return FALSE;
        const bool wasCurrent = currentItem() == item;
        ++quiet;
        // Out of the view before it goes: the view repaints the selection it
        // loses, which must not reach an item half destroyed.
        takeTopLevelItem(IndexOf(item));
        delete item;
        if (wasCurrent)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        --quiet;
        for (int i = 0; i < Count(); ++i)
            At(i)->notified = FullState(At(i)) & kViewStates;
        if (selectionMark == index)
            selectionMark = -1;
        else if (selectionMark > index)
            --selectionMark;
        return TRUE;
    }

    BOOL DeleteAll()
    {
        ctl::EndLabelEdit(this, true);
        NMLISTVIEW all;
        all.iItem = -1;
        const bool each = Notify(all.hdr, LVN_DELETEALLITEMS) == 0;
        if (each)
            for (int i = 0; i < Count(); ++i) {
                NMLISTVIEW nm;
                nm.iItem = i;
                nm.lParam = At(i)->param;
                Notify(nm.hdr, LVN_DELETEITEM);
            }
        ++quiet;
        clear();
        --quiet;
        selectionMark = -1;
        return TRUE;
    }

    // --- Columns -------------------------------------------------------------------
    void ApplyColumns()
    {
        ++quiet;
        // The items need a column to be selectable in the views without columns:
        // a list without any keeps one of no width.
        setColumnCount(std::max(1, static_cast<int>(columns.size())));
        QTreeWidgetItem* head = headerItem();
        if (columns.empty()) {
            head->setText(0, QString());
            header()->resizeSection(0, 0);
        }
        for (size_t c = 0; c < columns.size(); ++c) {
            head->setText(static_cast<int>(c), ToQt(columns[c].text));
            const int justify = c == 0 ? LVCFMT_LEFT : (columns[c].fmt & LVCFMT_JUSTIFYMASK);
            head->setTextAlignment(static_cast<int>(c), (justify == LVCFMT_RIGHT    ? Qt::AlignRight
                                                         : justify == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                                    : Qt::AlignLeft) |
                                                            Qt::AlignVCenter);
            header()->resizeSection(static_cast<int>(c), columns[c].width);
        }
        --quiet;
        viewport()->update();
    }

    int InsertColumn(int index, const LVCOLUMN& info)
    {
        index = std::clamp(index, 0, static_cast<int>(columns.size()));
        Column column;
        if (info.mask & LVCF_FMT)
            column.fmt = info.fmt;
        if (info.mask & LVCF_WIDTH)
            column.width = std::max(0, info.cx);
        if (info.mask & LVCF_TEXT)
            column.text = ctl::TextFromBuffer(info.pszText);
        column.subItem = (info.mask & LVCF_SUBITEM) ? info.iSubItem : index;
        if (info.mask & LVCF_IMAGE)
            column.image = info.iImage;
        columns.insert(columns.begin() + index, column);
        for (int i = 0; i < Count(); ++i) {
            ListItem* item = At(i);
            if (index < static_cast<int>(item->texts.size())) {
                item->texts.insert(item->texts.begin() + index, CString());
                item->callbacks.insert(item->callbacks.begin() + index, false);
            }
        }
        ApplyColumns();
        return index;
    }

    BOOL DeleteColumn(int index)
    {
        if (index < 0 || index >= static_cast<int>(columns.size()))
            return FALSE;
        columns.erase(columns.begin() + index);
        for (int i = 0; i < Count(); ++i) {
            ListItem* item = At(i);
            if (index < static_cast<int>(item->texts.size())) {
                item->texts.erase(item->texts.begin() + index);
                item->callbacks.erase(item->callbacks.begin() + index);
            }
        }
        ApplyColumns();
        return TRUE;
    }

    int AutoWidth(int column, bool withHeader) const
    {
        const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
        int width = 0;
        for (int i = 0; i < Count(); ++i) {
            QFont f = font();
            width = std::max(width, QFontMetrics(f).horizontalAdvance(ToQt(TextOf(At(i), column))));
        }
        if (column == 0 && (exStyle & LVS_EX_CHECKBOXES))
            width += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 4;
        if (withHeader)
            width = std::max(width, QFontMetrics(header()->font()).horizontalAdvance(ToQt(columns[static_cast<size_t>(column)].text)) + 8);
        return width + margin;
    }

    // --- Geometry --------------------------------------------------------------------
    QRect RowRect(const ListItem* item) const
    {
        const QRect first = visualItemRect(item);
        if (!first.isValid())
            return {};
        int total = 0;
        for (int c = 0; c < columnCount(); ++c)
            total += header()->sectionSize(c);
        return QRect(-horizontalOffset(), first.top(), total, first.height());
    }

    QRect CellRect(const ListItem* item, int column) const
    {
        const QRect row = RowRect(item);
        if (!row.isValid() || column < 0 || column >= columnCount())
            return {};
        return QRect(header()->sectionViewportPosition(column), row.top(), header()->sectionSize(column), row.height());
    }

    // The label part of column 0 (after the check box and the icon); `check`
    // gets the box, `icon` the image (empty without a small image list).
    QRect LabelRect(const ListItem* item, QRect* check = nullptr, QRect* icon = nullptr) const
    {
        const QRect cell = CellRect(item, 0);
        if (!cell.isValid())
            return {};
        QStyleOptionViewItem opt;
        initViewItemOption(&opt);
        opt.rect = cell;
        opt.index = indexFromItem(const_cast<ListItem*>(item));
        opt.features |= QStyleOptionViewItem::HasDisplay;
        const bool boxes = (exStyle & LVS_EX_CHECKBOXES) != 0;
        if (boxes)
            opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QSize images = ImageSize(Images(LVSIL_SMALL));
        if (!images.isEmpty()) {
            opt.features |= QStyleOptionViewItem::HasDecoration;
            opt.decorationSize = images;
        }
        QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
        if (check)
            *check = boxes ? style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this) : QRect();
        if (icon)
            *icon = images.isEmpty() ? QRect(text.left(), text.top(), 0, text.height())
                                     : style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, this);
        text.setRight(cell.right());
        return text;
    }

    int Hit(QPoint p, UINT& flags, int* column) const
    {
        const QRect area = viewport()->rect();
        flags = 0;
        if (column)
            *column = 0;
        if (p.y() < area.top()) flags |= LVHT_ABOVE;
        if (p.y() > area.bottom()) flags |= LVHT_BELOW;
        if (p.x() < area.left()) flags |= LVHT_TOLEFT;
        if (p.x() > area.right()) flags |= LVHT_TORIGHT;
        if (flags)
            return -1;
        if (view != LVS_REPORT)
            return HitIcons(p, flags);
        auto* item = static_cast<ListItem*>(itemAt(p));
        if (!item) {
            flags = LVHT_NOWHERE;
            return -1;
        }
        const int col = header()->logicalIndexAt(p.x());
        if (col < 0) {
            flags = LVHT_NOWHERE;
            return -1;
        }
        if (column)
            *column = col;
        QRect check;
        const QRect label = LabelRect(item, &check);
        if (col == 0 && check.isValid() && p.x() < label.left())
            flags = LVHT_ONITEMSTATEICON;
        else if (col == 0 && p.x() < label.left())
            flags = LVHT_ONITEMICON;
        else
            flags = LVHT_ONITEMLABEL;
        return IndexOf(item);
    }

    int TopIndex() const
    {
        if (view == LVS_LIST) {
            const Layout m = Measure();
            return std::min(std::max(0, Count() - 1), horizontalScrollBar()->value() / std::max(1, m.cell.width()) * m.perLine);
        }
        if (view != LVS_REPORT)
            return 0;
        auto* item = itemAt(QPoint(1, 1));
        return item ? IndexOf(item) : 0;
    }

    int CountPerPage() const
    {
        if (view == LVS_REPORT)
            return std::max(0, viewport()->height() / std::max(1, RowHeight()));
        if (view == LVS_LIST) {
            const Layout m = Measure();
            return m.perLine * std::max(1, viewport()->width() / std::max(1, m.cell.width()));
        }
        return Count(); // the icon views count every item as visible
    }

    // --- Images ------------------------------------------------------------------------
    // The list in a slot, null when none is set or it was destroyed since.
    HIMAGELIST Images(int which) const
    {
        const HIMAGELIST list = images[which];
        return list && ImageList_IsValid(list) ? list : nullptr;
    }
    static QSize ImageSize(HIMAGELIST list)
    {
        int cx = 0, cy = 0;
        return list && ImageList_GetIconSize(list, &cx, &cy) ? QSize(cx, cy) : QSize();
    }
    // The report shows the small images in its first column; an item whose image
    // the list does not have keeps an empty place, so that the labels stay aligned.
    QVariant Decoration(const ListItem* item) const
    {
        const HIMAGELIST list = Images(LVSIL_SMALL);
        if (view != LVS_REPORT || !list)
            return {};
        const QImage normal = ImageList_Picture(list, item->image, ILD_TRANSPARENT);
        if (normal.isNull()) {
            QPixmap blank(ImageSize(list));
            blank.fill(Qt::transparent);
            return QIcon(blank);
        }
        // A selected item's image is blended with the highlight only while the list has the focus.
        QIcon icon(QPixmap::fromImage(normal));
        icon.addPixmap(QPixmap::fromImage(hasFocus() ? ImageList_Picture(list, item->image, ILD_SELECTED) : normal), QIcon::Selected);
        return icon;
    }
    void ImagesChanged()
    {
        const QSize small = ImageSize(Images(LVSIL_SMALL));
        setIconSize(small.isEmpty() ? QSize(1, 1) : small);
        for (int i = 0; i < Count(); ++i)
            At(i)->Changed();
        updateGeometries();
        viewport()->update();
    }

    // --- The icon, small-icon and list views ----------------------------------------------
    // Items are laid out by the list itself: in the list view they run down
    // columns as wide as the widest item; in the icon views each item stands
    // where the list placed it — the first free slot of a grid, row by row — or
    // where the program moved it, and keeps that place until the list is arranged.
    struct Layout {
        QSize icon;      // the view's images; empty without an image list
        int line = 0;    // a label's height
        QSize cell;      // a slot of the grid (icon views), a place in a column (list)
        int perLine = 1; // slots per row (icon views), items per column (list)
    };
    struct Parts {
        QRect bounds, icon, label;
        QRect Hot() const { return icon.united(label); }
    };

    HIMAGELIST ViewImages() const { return Images(view == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL); }
    bool IconView() const { return view == LVS_ICON || view == LVS_SMALLICON; }
    // The room the items are laid out in: inside the frame, less the scroll bar
    // the view may need (the list scrolls sideways, the icon views down), so
    // that the layout does not change when the bar comes or goes.
    QSize Area() const
    {
        QSize area = contentsRect().size();
        const int bar = (Style() & LVS_NOSCROLL) ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (view == LVS_LIST)
            area.rheight() -= bar;
        else
            area.rwidth() -= bar;
        return area;
    }
    int TextWidth(const ListItem* item) const { return fontMetrics().horizontalAdvance(ToQt(TextOf(item, 0))); }
    // Icon and label side by side, as the small-icon and list views show them.
    int RowWidth(const ListItem* item, const Layout& m) const
    {
        return m.icon.width() + (m.icon.isEmpty() ? 0 : kIconGap) + TextWidth(item) + 2 * kLabelPad;
    }

    Layout Measure() const
    {
        Layout m;
        m.icon = ImageSize(ViewImages());
        if (m.icon.isEmpty())
            m.icon = QSize(0, 0);
        m.line = fontMetrics().height() + 2;
        const QSize area = Area();
        if (view == LVS_ICON) {
            m.cell = QSize(std::max(kIconSlotWidth, m.icon.width() + 2 * kSlotGap), 2 + m.icon.height() + 2 + m.line + kSlotGap);
        } else {
            int widest = 0;
            for (int i = 0; i < Count(); ++i)
                widest = std::max(widest, RowWidth(At(i), m));
            m.cell = QSize(std::max(1, widest + (view == LVS_SMALLICON ? kSlotGap : 0)), std::max(m.icon.height(), m.line) + 1);
        }
        m.perLine = view == LVS_LIST ? area.height() / m.cell.height() : area.width() / m.cell.width();
        m.perLine = std::max(1, m.perLine);
        return m;
    }

    // Gives every item of an icon view that has no place yet the first slot no
    // item stands in: row by row, or column by column with LVS_ALIGNLEFT.
    void Place(const Layout& m)
    {
        const bool columns = (Style() & LVS_ALIGNLEFT) != 0;
        const int perColumn = std::max(1, Area().height() / m.cell.height());
        for (int i = 0; i < Count(); ++i) {
            ListItem* item = At(i);
            if (item->placed)
                continue;
            for (int slot = 0;; ++slot) {
                const QPoint at = columns ? QPoint(slot / perColumn * m.cell.width(), slot % perColumn * m.cell.height())
                                          : QPoint(slot % m.perLine * m.cell.width(), slot / m.perLine * m.cell.height());
                const QRect cell(at, m.cell);
                bool taken = false;
                for (int j = 0; j < Count() && !taken; ++j)
                    taken = At(j)->placed && cell.contains(At(j)->position);
                if (!taken) {
                    item->position = cell.topLeft();
                    item->placed = true;
                    break;
                }
            }
        }
    }
    // The layout, with every item of an icon view placed.
    Layout Laid() const
    {
        const Layout m = Measure();
        if (IconView())
            const_cast<ListWidget*>(this)->Place(m);
        return m;
    }
    void Unplace()
    {
        for (int i = 0; i < Count(); ++i)
            At(i)->placed = false;
    }

    QPoint Scrolled() const { return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()); }

    // An item's parts in viewport coordinates (`index` is its row).
    Parts Geometry(const ListItem* item, int index, const Layout& m) const
    {
        QPoint origin;
        if (view == LVS_LIST)
            origin = QPoint(index / m.perLine * m.cell.width(), index % m.perLine * m.cell.height());
        else
            origin = item->position;
        origin -= Scrolled();
        Parts parts;
        if (view == LVS_ICON) {
            const int label = std::min(TextWidth(item) + 2 * kLabelPad, m.cell.width());
            parts.icon = QRect(origin.x() + (m.cell.width() - m.icon.width()) / 2, origin.y() + 2, m.icon.width(), m.icon.height());
            parts.label = QRect(origin.x() + (m.cell.width() - label) / 2, origin.y() + 2 + m.icon.height() + 2, label, m.line);
            parts.bounds = QRect(origin.x(), origin.y(), m.cell.width(), parts.label.bottom() + 1 - origin.y());
            return parts;
        }
        const int height = m.cell.height();
        parts.icon = QRect(origin.x(), origin.y() + (height - m.icon.height()) / 2, m.icon.width(), m.icon.height());
        const int left = origin.x() + m.icon.width() + (m.icon.isEmpty() ? 0 : kIconGap);
        int right = left + TextWidth(item) + 2 * kLabelPad;
        if (view == LVS_LIST)
            right = std::min(right, origin.x() + m.cell.width());
        parts.label = QRect(left, origin.y(), std::max(0, right - left), height);
        parts.bounds = QRect(origin.x(), origin.y(), right - origin.x(), height);
        return parts;
    }
    Parts Geometry(int index) const { return Geometry(At(index), index, Laid()); }

    int HitIcons(QPoint p, UINT& flags) const
    {
        const Layout m = Laid();
        // The last item is drawn over the others.
        for (int i = Count() - 1; i >= 0; --i) {
            const Parts parts = Geometry(At(i), i, m);
            if (parts.icon.contains(p) || parts.label.contains(p)) {
                flags = parts.icon.contains(p) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
                return i;
            }
        }
        flags = LVHT_NOWHERE;
        return -1;
    }

    // Moves an item of an icon view to `where` (viewport coordinates).
    bool MoveItem(ListItem* item, QPoint where)
    {
        if (!IconView())
            return false;
        Laid();
        item->position = where + Scrolled();
        item->placed = true;
        updateGeometries();
        viewport()->update();
        return true;
    }

    void Arrange()
    {
        if (!IconView())
            return;
        Unplace();
        Laid();
        updateGeometries();
        viewport()->update();
    }

    void SetExStyle(DWORD mask, DWORD value)
    {
        const DWORD before = exStyle;
        exStyle = (exStyle & ~mask) | (value & mask);
        if ((before ^ exStyle) & LVS_EX_CHECKBOXES) {
            for (int i = 0; i < Count(); ++i) {
                ListItem* item = At(i);
                if ((exStyle & LVS_EX_CHECKBOXES) && !(item->state & LVIS_STATEIMAGEMASK))
                    item->state |= INDEXTOSTATEIMAGEMASK(1);
                else if (!(exStyle & LVS_EX_CHECKBOXES))
                    item->state &= ~LVIS_STATEIMAGEMASK;
                item->Changed();
            }
        }
        header()->setSectionsMovable((exStyle & LVS_EX_HEADERDRAGDROP) != 0);
        // Grid lines and hot tracking are not drawn: rows are separated by their colours only.
        viewport()->update();
    }

    // --- Sorting -------------------------------------------------------------------------
    void Sort(const std::function<int(const ListItem&, const ListItem&)>& compare)
    {
        for (int i = 0; i < Count(); ++i)
            At(i)->sortIndex = i;
        const auto* previous = g_compare;
        g_compare = &compare;
        ++quiet;
        invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
        --quiet;
        g_compare = previous;
    }

    HWND EditLabel(int index)
    {
        ctl::EndLabelEdit(this, false);
        ListItem* item = At(index);
        if (!item || (columns.empty() && view == LVS_REPORT))
            return nullptr;
        setFocus();
        labelEditAsked = true;
        editItem(item, 0);
        labelEditAsked = false;
        return ctl::LabelEditorOf(this);
    }

    // --- Custom draw and focus ----------------------------------------------------------
    // Selected rows keep the highlight whatever colours the program chooses.
    static constexpr bool kColorsOnSelection = false;
    void DescribeRow(const ListItem* item, NMLVCUSTOMDRAW& cd) const
    {
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(IndexOf(item));
        const UINT state = FullState(item);
        if (state & LVIS_SELECTED)
            cd.nmcd.uItemState |= CDIS_SELECTED;
        if ((state & LVIS_FOCUSED) && hasFocus())
            cd.nmcd.uItemState |= CDIS_FOCUS;
    }
    void FocusGained() { SyncStates(); }

    void PaintItems(QPaintEvent* e)
    {
        if (view == LVS_REPORT)
            return QTreeWidget::paintEvent(e);
        QPainter painter(viewport());
        const Layout m = Laid();
        for (int i = 0; i < Count(); ++i) {
            const Parts parts = Geometry(At(i), i, m);
            if (parts.bounds.intersects(e->rect()))
                DrawIcon(painter, At(i), parts);
        }
    }

    // One item of the icon, small-icon or list view: its image, then its label,
    // highlighted when selected (greyed when the list has not the focus and
    // keeps its selection visible), with the focus frame.
    void DrawIcon(QPainter& painter, const ListItem* item, const Parts& parts) const
    {
        const UINT state = FullState(item);
        const bool focus = hasFocus();
        const bool selected = (state & LVIS_SELECTED) && (focus || (Style() & LVS_SHOWSELALWAYS));
        QColor text = textColor != static_cast<COLORREF>(-1) ? ToQColor(textColor) : palette().color(QPalette::Text);
        QColor back;
        if (textBkColor != static_cast<COLORREF>(-1) && textBkColor != CLR_NONE)
            back = ToQColor(textBkColor);
        if (ItemDrawNotified()) {
            NMLVCUSTOMDRAW cd;
            const QColor offered = back.isValid() ? back : palette().color(QPalette::Base);
            if (NotifyItemPrePaint(item, parts.bounds, text, offered, cd) & CDRF_SKIPDEFAULT)
                return;
            text = ToQColor(cd.clrText);
            if (cd.clrTextBk != ctl::ToColorRef(offered) && cd.clrTextBk != CLR_DEFAULT && cd.clrTextBk != CLR_NONE)
                back = ToQColor(cd.clrTextBk);
        }
        if (const HIMAGELIST list = ViewImages()) {
            const QImage picture = ImageList_Picture(list, item->image, selected && focus ? ILD_SELECTED : ILD_TRANSPARENT);
            if (!picture.isNull())
                painter.drawImage(parts.icon.topLeft(), picture);
        }
        if (state & LVIS_DROPHILITED || selected) {
            const bool strong = focus || (state & LVIS_DROPHILITED);
            painter.fillRect(parts.label, palette().color(strong ? QPalette::Highlight : QPalette::Button));
            text = palette().color(strong ? QPalette::HighlightedText : QPalette::ButtonText);
        } else if (back.isValid()) {
            painter.fillRect(parts.label, back);
        }
        const QRect area = parts.label.adjusted(kLabelPad, 0, -kLabelPad, 0);
        // Only a label longer than its place (a list column, an icon slot) is cut short.
        QString label = ToQt(TextOf(item, 0));
        if (fontMetrics().horizontalAdvance(label) > area.width())
            label = fontMetrics().elidedText(label, Qt::ElideRight, std::max(0, area.width()));
        painter.setPen(text);
        painter.setFont(font());
        painter.drawText(area, Qt::TextSingleLine | Qt::AlignVCenter | (view == LVS_ICON ? Qt::AlignHCenter : Qt::AlignLeft), label);
        if ((state & LVIS_FOCUSED) && focus) {
            QStyleOptionFocusRect frame;
            frame.initFrom(this);
            frame.rect = parts.label;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
        }
    }

    // The item view's geometry in the views the list lays out itself.
    QRect visualRect(const QModelIndex& index) const override
    {
        if (view == LVS_REPORT)
            return QTreeWidget::visualRect(index);
        const ListItem* item = FromIndex(index);
        if (!item || index.column() != 0 || index.parent().isValid())
            return {};
        return Geometry(item, index.row(), Laid()).Hot();
    }

    QModelIndex indexAt(const QPoint& p) const override
    {
        if (view == LVS_REPORT)
            return QTreeWidget::indexAt(p);
        UINT flags = 0;
        const int index = HitIcons(p, flags);
        return index >= 0 ? indexFromItem(At(index)) : QModelIndex();
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        if (view == LVS_REPORT)
            return QTreeWidget::scrollTo(index, hint);
        updateGeometries(); // the items may have changed since the scroll ranges were set
        const QRect r = visualRect(index);
        if (!r.isValid())
            return;
        const QRect area = viewport()->rect();
        auto follow = [](QScrollBar* bar, int low, int high, int areaLow, int areaHigh) {
            if (low < areaLow)
                bar->setValue(bar->value() + low - areaLow);
            else if (high > areaHigh)
                bar->setValue(bar->value() + std::min(low - areaLow, high - areaHigh));
        };
        follow(horizontalScrollBar(), r.left(), r.right(), area.left(), area.right());
        follow(verticalScrollBar(), r.top(), r.bottom(), area.top(), area.bottom());
    }

    // A label that grows or shrinks moves nothing but may leave pixels behind.
    void dataChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles = QList<int>()) override
    {
        QTreeWidget::dataChanged(first, last, roles);
        if (view != LVS_REPORT)
            viewport()->update();
    }

protected:
    // The tree finds the double-clicked row by its own rows; the other views are not rows.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (ToggleCheckAt(e)) {
            checkPressed = true;
            return;
        }
        if (view == LVS_REPORT)
            return QTreeWidget::mouseDoubleClickEvent(e);
        QAbstractItemView::mouseDoubleClickEvent(e);
    }

    int horizontalOffset() const override { return view == LVS_REPORT ? QTreeWidget::horizontalOffset() : horizontalScrollBar()->value(); }
    int verticalOffset() const override { return view == LVS_REPORT ? QTreeWidget::verticalOffset() : verticalScrollBar()->value(); }

    void scrollContentsBy(int dx, int dy) override
    {
        if (view == LVS_REPORT)
            return QTreeWidget::scrollContentsBy(dx, dy);
        viewport()->update();
    }

    void updateGeometries() override
    {
        QTreeWidget::updateGeometries();
        if (view == LVS_REPORT)
            return;
        const Layout m = Laid();
        const QPoint scrolled = Scrolled();
        QRect extent;
        for (int i = 0; i < Count(); ++i)
            extent |= Geometry(At(i), i, m).bounds.translated(scrolled);
        const QSize area = viewport()->size();
        QScrollBar* h = horizontalScrollBar();
        QScrollBar* v = verticalScrollBar();
        h->setRange(0, std::max(0, extent.right() + 1 - area.width()));
        h->setPageStep(std::max(1, area.width()));
        h->setSingleStep(view == LVS_LIST ? m.cell.width() : m.cell.height());
        // The list view scrolls sideways only.
        v->setRange(0, view == LVS_LIST ? 0 : std::max(0, extent.bottom() + 1 - area.height()));
        v->setPageStep(std::max(1, area.height()));
        v->setSingleStep(m.cell.height());
    }

    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override
    {
        if (view == LVS_REPORT)
            return QTreeWidget::setSelection(rect, command);
        const QRect area = rect.normalized();
        const Layout m = Laid();
        QItemSelection selection;
        for (int i = 0; i < Count(); ++i)
            if (Geometry(At(i), i, m).Hot().intersects(area))
                selection.select(model()->index(i, 0), model()->index(i, std::max(0, model()->columnCount() - 1)));
        selectionModel()->select(selection, command);
    }

    QRegion visualRegionForSelection(const QItemSelection& selection) const override
    {
        if (view == LVS_REPORT)
            return QTreeWidget::visualRegionForSelection(selection);
        QRegion region;
        for (const QModelIndex& index : selection.indexes())
            if (index.column() == 0)
                region += visualRect(index);
        return region;
    }

    // The arrows follow the order of the items: down the columns of the list,
    // along the rows of the icon views.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (view == LVS_REPORT)
            return QTreeWidget::moveCursor(action, modifiers);
        if (Count() == 0)
            return {};
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return model()->index(0, 0);
        const Layout m = Laid();
        const int across = view == LVS_LIST ? m.perLine : 1;
        const int down = view == LVS_LIST ? 1 : m.perLine;
        const int page = CountPerPage();
        int next = current.row();
        switch (action) {
        case MoveLeft: next -= across; break;
        case MoveRight: next += across; break;
        case MoveUp: case MovePrevious: next -= down; break;
        case MoveDown: case MoveNext: next += down; break;
        case MovePageUp: next -= page; break;
        case MovePageDown: next += page; break;
        case MoveHome: next = 0; break;
        case MoveEnd: next = Count() - 1; break;
        }
        return model()->index(std::clamp(next, 0, Count() - 1), 0);
    }

public:
    std::vector<Column> columns;
    DWORD view = LVS_ICON;
    DWORD exStyle = 0;
    int quiet = 0;
    int userAction = 0;
    // Set while EditLabel opens the label editor.
    bool labelEditAsked = false;
    // Whether the view had the focus before the last press came.
    ctl::PressFocus pressFocus;
    // The button went down on a check box: its release does nothing more.
    bool checkPressed = false;
    int selectionMark = -1;
    COLORREF bkColor = static_cast<COLORREF>(-1);
    COLORREF textColor = static_cast<COLORREF>(-1);
    COLORREF textBkColor = static_cast<COLORREF>(-1);
    int pressIndex = -1;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        pressFocus.FocusIn(e->reason() == Qt::MouseFocusReason);
        QTreeWidget::focusInEvent(e);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (ToggleCheckAt(e)) {
            checkPressed = true;
            return;
        }
        NotePress(e);
        pressFocus.Press(hasFocus());
        auto* item = itemAt(pressPos);
        pressIndex = item ? IndexOf(item) : -1;
        ++userAction;
        QTreeWidget::mousePressEvent(e);
        --userAction;
        if (pressIndex >= 0 && (e->modifiers() & Qt::ShiftModifier) == 0)
            selectionMark = pressIndex;
        SyncStates();
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (dragStarted)
            return;
        if (pressIndex >= 0 && DragDistanceReached(e)) {
            dragStarted = true;
            NMLISTVIEW nm;
            nm.iItem = pressIndex;
            nm.ptAction = DragPoint();
            if (ListItem* item = At(pressIndex))
                nm.lParam = item->param;
            Notify(nm.hdr, pressButton == Qt::RightButton ? LVN_BEGINRDRAG : LVN_BEGINDRAG);
            return;
        }
        ++userAction;
        QTreeWidget::mouseMoveEvent(e);
        --userAction;
        SyncStates();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (checkPressed) {
            checkPressed = false;
            return;
        }
        ++userAction;
        QTreeWidget::mouseReleaseEvent(e);
        --userAction;
        pressIndex = -1;
        SyncStates();
    }

    // A press on an item's check box toggles it and leaves the selection as it
    // is, so that an owner can give the change to every selected item.
    bool ToggleCheckAt(QMouseEvent* e)
    {
        if (e->button() != Qt::LeftButton || !(exStyle & LVS_EX_CHECKBOXES))
            return false;
        UINT flags = 0;
        const int index = Hit(e->position().toPoint(), flags, nullptr);
        ListItem* item = At(index);
        if (!item || flags != LVHT_ONITEMSTATEICON)
            return false;
        const bool checked = STATEIMAGEMASKTOINDEX(item->state) == 2;
        item->setData(0, Qt::CheckStateRole, checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }

    // A click on the selected item edits its label a moment later.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        if (trigger == QAbstractItemView::AllEditTriggers && !event && !ctl::MayOpenDelayedLabelEdit(this, labelEditAsked, pressFocus))
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        NotifyKey<NMLVKEYDOWN>(e, LVN_KEYDOWN);
        ++userAction;
        QTreeWidget::keyPressEvent(e);
        --userAction;
        SyncStates();
    }

    bool viewportEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip && (exStyle & LVS_EX_INFOTIP) && Wnd()) {
            auto* help = static_cast<QHelpEvent*>(e);
            UINT flags = 0;
            int column = 0;
            const int index = Hit(help->pos(), flags, &column);
            if (index >= 0)
                ShowInfoTip<NMLVGETINFOTIP>(help, LVN_GETINFOTIP, [&](NMLVGETINFOTIP& tip) {
                    tip.iItem = index;
                    tip.iSubItem = column;
                    tip.lParam = At(index)->param;
                });
            return true;
        }
        return QTreeWidget::viewportEvent(e);
    }
};

ListWidget* ListItem::List() const { return static_cast<ListWidget*>(treeWidget()); }

QVariant ListItem::data(int column, int role) const
{
    ListWidget* list = List();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (list)
            return ToQt(list->TextOf(this, column));
        return column < static_cast<int>(texts.size()) ? ToQt(texts[static_cast<size_t>(column)]) : QString();
    case Qt::CheckStateRole:
        if (column == 0 && list && (list->exStyle & LVS_EX_CHECKBOXES))
            return STATEIMAGEMASKTOINDEX(state) == 2 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole: {
        if (!list || column <= 0 || column >= static_cast<int>(list->columns.size()))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        const int justify = list->columns[static_cast<size_t>(column)].fmt & LVCFMT_JUSTIFYMASK;
        return int((justify == LVCFMT_RIGHT ? Qt::AlignRight : justify == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        if (list && (state & LVIS_DROPHILITED))
            return list->palette().brush(QPalette::Highlight);
        if (list && list->textBkColor != static_cast<COLORREF>(-1) && list->textBkColor != CLR_NONE)
            return QBrush(ToQColor(list->textBkColor));
        return {};
    case Qt::ForegroundRole:
        if (list && (state & LVIS_DROPHILITED))
            return list->palette().brush(QPalette::HighlightedText);
        if (list && list->textColor != static_cast<COLORREF>(-1))
            return QBrush(ToQColor(list->textColor));
        return {};
    case Qt::DecorationRole:
        // State images are not drawn: the list's check boxes are its only state pictures.
        return column == 0 && list ? list->Decoration(this) : QVariant();
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void ListItem::setData(int column, int role, const QVariant& value)
{
    ListWidget* list = List();
    if (role == Qt::CheckStateRole && column == 0) {
        const UINT newState = (state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(value.toInt() == Qt::Checked ? 2 : 1);
        if (!list) {
            state = newState;
            return;
        }
        const UINT before = list->FullState(this);
        const UINT after = (before & ~LVIS_STATEIMAGEMASK) | (newState & LVIS_STATEIMAGEMASK);
        if (list->NotifyChange(LVN_ITEMCHANGING, this, before, after, LVIF_STATE))
            return;
        state = newState;
        Changed();
        list->NotifyChanged(this, before, list->FullState(this), LVIF_STATE);
        return;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        Text(column) = CString::FromUtf8(value.toString().toUtf8().toStdString());
        SetCallback(column, false);
        Changed();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

bool ListItem::operator<(const QTreeWidgetItem& other) const
{
    const auto& b = static_cast<const ListItem&>(other);
    if (g_compare)
        return (*g_compare)(*this, b) < 0;
    return sortIndex < b.sortIndex;
}

void Connect(ListWidget* list)
{
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, [list] { list->SyncStates(); });
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list, [list] { list->SyncStates(); });
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list, [list](int column) {
        NMLISTVIEW nm;
        nm.iItem = -1;
        nm.iSubItem = column;
        list->Notify(nm.hdr, LVN_COLUMNCLICK);
    });
    QObject::connect(list->header(), &QHeaderView::sectionResized, list, [list](int column, int, int size) {
        if (!list->quiet && column >= 0 && column < static_cast<int>(list->columns.size()))
            list->columns[static_cast<size_t>(column)].width = size;
    });
    // The user's moves of the list's own scroll bars reach the window as
    // WM_HSCROLL and WM_VSCROLL before the list scrolls; the list scrolls itself.
    for (const bool vertical : {false, true}) {
        QScrollBar* bar = vertical ? list->verticalScrollBar() : list->horizontalScrollBar();
        QObject::connect(bar, &QAbstractSlider::actionTriggered, list, [list, bar, vertical](int action) {
            UINT code = SB_THUMBTRACK;
            if (action != QAbstractSlider::SliderMove && !ScrollStepCode(action, code))
                return;
            if (CWnd* wnd = list->Wnd())
                AfxCallFromEventLoop([&] {
                    wnd->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL,
                                     MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(bar->sliderPosition())), 0);
                });
        });
    }
    ctl::ForwardMouse(list->viewport(), list, [list](UINT message, POINT point) {
        if (!list->Wnd())
            return;
        UINT code = 0;
        switch (message) {
        case WM_LBUTTONUP: code = NM_CLICK; break;
        case WM_RBUTTONUP: code = NM_RCLICK; break;
        case WM_LBUTTONDBLCLK: code = NM_DBLCLK; break;
        case WM_RBUTTONDBLCLK: code = NM_RDBLCLK; break;
        default: return;
        }
        NMITEMACTIVATE nm;
        UINT flags = 0;
        int column = 0;
        nm.iItem = list->Hit(QPoint(point.x, point.y) - list->ClientOffset(), flags, &column);
        nm.iSubItem = column;
        nm.ptAction = point;
        if (ListItem* item = list->At(nm.iItem))
            nm.lParam = item->param;
        list->Notify(nm.hdr, code);
        if (code == NM_DBLCLK && nm.iItem >= 0) {
            NMITEMACTIVATE activate = nm;
            list->Notify(activate.hdr, LVN_ITEMACTIVATE);
        }
    });
    ctl::LabelEditHooks hooks;
    hooks.begin = [list](const QModelIndex& index) {
        ListItem* item = list->FromIndex(index);
        if (!item || index.column() != 0)
            return false;
        NMLVDISPINFO info;
        std::string buffer = list->TextOf(item, 0).Bytes();
        info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        info.item.iItem = list->IndexOf(item);
        info.item.state = list->FullState(item);
        info.item.lParam = item->param;
        info.item.pszText = buffer.data();
        info.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
        return list->Notify(info.hdr, LVN_BEGINLABELEDIT) == 0;
    };
    hooks.end = [list](const QModelIndex& index, const CString* text) {
        ListItem* item = list->FromIndex(index);
        if (!item)
            return;
        NMLVDISPINFO info;
        std::string buffer = text ? text->Bytes() : std::string();
        info.item.mask = LVIF_TEXT | LVIF_PARAM;
        info.item.iItem = list->IndexOf(item);
        info.item.lParam = item->param;
        info.item.pszText = text ? buffer.data() : nullptr;
        info.item.cchTextMax = text ? static_cast<int>(buffer.size()) + 1 : 0;
        const LRESULT keep = list->Notify(info.hdr, LVN_ENDLABELEDIT);
        item = list->At(info.item.iItem);
        if (text && keep && item && !item->IsCallback(0)) {
            item->Text(0) = *text;
            item->Changed();
        }
    };
    hooks.text = [list](const QModelIndex& index) {
        ListItem* item = list->FromIndex(index);
        return item ? list->TextOf(item, 0) : CString();
    };
    hooks.place = [list](const QModelIndex& index, const QRect& cell) {
        ListItem* item = list->FromIndex(index);
        if (!item)
            return cell;
        return list->view == LVS_REPORT ? list->LabelRect(item) : list->Geometry(index.row()).label;
    };
    ctl::InstallLabelEditing(list, std::move(hooks));
}

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("SysListView32", [] { return static_cast<CWnd*>(new CListCtrl); }), true);

RECT ToRect(QRect r, QPoint offset)
{
    r.translate(offset);
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

// ---------------------------------------------------------------------------
// The window class

QWidget* ctl::CreateListViewWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    ListWidget* list = ListWidget::Create(cs, parent);
    Connect(list);
    return list;
}

LRESULT ctl::ListViewProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    ListWidget* list = ListWidget::ForMessage(wnd, handled);
    if (!list)
        return 0;
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LVM_GETITEMCOUNT:
        return list->Count();
    case LVM_INSERTITEM:
        return lParam ? list->Insert(*reinterpret_cast<const LVITEM*>(lParam)) : -1;
    case LVM_DELETEITEM:
        return list->Delete(index);
    case LVM_DELETEALLITEMS:
        return list->DeleteAll();
    case LVM_SETITEMCOUNT:
        // The list always holds its items itself (no LVS_OWNERDATA): the count only reserves room.
        return TRUE;
    case LVM_GETITEM: {
        auto* lv = reinterpret_cast<LVITEM*>(lParam);
        ListItem* item = lv ? list->At(lv->iItem) : nullptr;
        if (!item)
            return FALSE;
        if (lv->mask & LVIF_TEXT)
            ctl::CopyToBuffer(list->TextOf(item, lv->iSubItem), lv->pszText, lv->cchTextMax);
        if (lv->mask & LVIF_IMAGE)
            lv->iImage = item->image;
        if (lv->mask & LVIF_PARAM)
            lv->lParam = item->param;
        if (lv->mask & LVIF_STATE)
            lv->state = list->FullState(item) & lv->stateMask;
        if (lv->mask & LVIF_INDENT)
            lv->iIndent = item->indent;
        return TRUE;
    }
    case LVM_SETITEM: {
        auto* lv = reinterpret_cast<const LVITEM*>(lParam);
        ListItem* item = lv ? list->At(lv->iItem) : nullptr;
        if (!item || lv->iSubItem < 0)
            return FALSE;
        list->ApplyItem(item, *lv);
        if ((lv->mask & LVIF_STATE) && lv->iSubItem == 0)
            list->SetState(item, lv->state, lv->stateMask);
        return TRUE;
    }
    case LVM_GETITEMTEXT: {
        auto* lv = reinterpret_cast<LVITEM*>(lParam);
        ListItem* item = lv ? list->At(index) : nullptr;
        if (!item) {
            if (lv && lv->pszText && lv->cchTextMax > 0)
                lv->pszText[0] = '\0';
            return 0;
        }
        const CString text = list->TextOf(item, lv->iSubItem);
        ctl::CopyToBuffer(text, lv->pszText, lv->cchTextMax);
        return std::min(text.GetLength(), std::max(0, lv->cchTextMax - 1));
    }
    case LVM_SETITEMTEXT: {
        auto* lv = reinterpret_cast<const LVITEM*>(lParam);
        ListItem* item = lv ? list->At(index) : nullptr;
        if (!item || lv->iSubItem < 0)
            return FALSE;
        LVITEM text;
        text.mask = LVIF_TEXT;
        text.iSubItem = lv->iSubItem;
        text.pszText = lv->pszText;
        list->ApplyItem(item, text);
        return TRUE;
    }
    case LVM_GETITEMSTATE: {
        ListItem* item = list->At(index);
        return item ? static_cast<LRESULT>(list->FullState(item) & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_SETITEMSTATE: {
        auto* lv = reinterpret_cast<const LVITEM*>(lParam);
        if (!lv)
            return FALSE;
        if (index == -1) {
            bool ok = true;
            for (int i = 0; i < list->Count(); ++i)
                ok = list->SetState(list->At(i), lv->state, lv->stateMask) && ok;
            return ok;
        }
        ListItem* item = list->At(index);
        return item ? list->SetState(item, lv->state, lv->stateMask) : FALSE;
    }
    case LVM_GETNEXTITEM: {
        const UINT flags = static_cast<UINT>(LOWORD(static_cast<DWORD>(lParam)));
        const int count = list->Count();
        if (flags & (LVNI_ABOVE | LVNI_BELOW)) {
            const int next = index + ((flags & LVNI_ABOVE) ? -1 : 1);
            return next >= 0 && next < count ? next : -1;
        }
        UINT want = 0;
        if (flags & LVNI_SELECTED) want |= LVIS_SELECTED;
        if (flags & LVNI_FOCUSED) want |= LVIS_FOCUSED;
        if (flags & LVNI_CUT) want |= LVIS_CUT;
        if (flags & LVNI_DROPHILITED) want |= LVIS_DROPHILITED;
        for (int i = std::max(index + 1, 0); i < count; ++i)
            if ((list->FullState(list->At(i)) & want) == want)
                return i;
        return -1;
    }
    case LVM_GETSELECTEDCOUNT: {
        int n = 0;
        for (int i = 0; i < list->Count(); ++i)
            n += list->At(i)->isSelected() ? 1 : 0;
        return n;
    }
    case LVM_GETSELECTIONMARK:
        return list->selectionMark;
    case LVM_SETSELECTIONMARK: {
        const int previous = list->selectionMark;
        list->selectionMark = static_cast<int>(lParam);
        return previous;
    }
    case LVM_FINDITEM: {
        auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
        if (!find)
            return -1;
        const int count = list->Count();
        const CString wanted = (find->flags & (LVFI_STRING | LVFI_PARTIAL)) ? ctl::TextFromBuffer(find->psz) : CString();
        auto match = [&](int i) {
            ListItem* item = list->At(i);
            if (find->flags & LVFI_PARAM)
                return item->param == find->lParam;
            const CString text = list->TextOf(item, 0);
            if (find->flags & LVFI_PARTIAL)
                return ctl::StartsWithNoCase(text, wanted);
            return text.CompareNoCase(wanted) == 0;
        };
        const int first = index < 0 ? 0 : index + 1;
        for (int i = first; i < count; ++i)
            if (match(i))
                return i;
        if (find->flags & LVFI_WRAP)
            for (int i = 0; i < std::min(first, count); ++i)
                if (match(i))
                    return i;
        return -1;
    }
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        ListItem* item = list->At(index);
        if (!rect || !item)
            return FALSE;
        const int code = rect->left;
        const int sub = message == LVM_GETSUBITEMRECT ? rect->top : 0;
        QRect r;
        if (list->view != LVS_REPORT) {
            if (sub > 0)
                return FALSE;
            const auto parts = list->Geometry(index);
            r = code == LVIR_ICON ? parts.icon : code == LVIR_LABEL ? parts.label : code == LVIR_SELECTBOUNDS ? parts.Hot() : parts.bounds;
        } else if (message == LVM_GETSUBITEMRECT && sub > 0) {
            r = list->CellRect(item, sub);
            if (code == LVIR_ICON)
                r.setWidth(0);
        } else if (code == LVIR_LABEL) {
            r = list->LabelRect(item);
        } else if (code == LVIR_ICON) {
            list->LabelRect(item, nullptr, &r);
        } else {
            r = list->RowRect(item);
        }
        if (!r.isValid() && r.width() != 0)
            return FALSE;
        *rect = ToRect(r, list->ClientOffset());
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        UINT flags = 0;
        int column = 0;
        info->iItem = list->Hit(QPoint(info->pt.x, info->pt.y) - list->ClientOffset(), flags, &column);
        info->flags = flags;
        info->iSubItem = message == LVM_SUBITEMHITTEST ? column : 0;
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE: {
        ListItem* item = list->At(index);
        if (!item)
            return FALSE;
        list->scrollTo(list->indexFromItem(item)); // the view's own scrolling (the tree's skips it)
        return TRUE;
    }
    case LVM_SCROLL: {
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->value() + static_cast<int>(static_cast<INT_PTR>(wParam)));
        const int dy = static_cast<int>(lParam);
        if (list->view != LVS_REPORT) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + dy);
        } else if (dy != 0) {
            const int rows = dy / std::max(1, list->RowHeight());
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + (rows != 0 ? rows : (dy > 0 ? 1 : -1)));
        }
        return TRUE;
    }
    case LVM_ARRANGE:
        list->Arrange();
        return TRUE;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
        list->viewport()->update();
        return TRUE;
    case LVM_GETITEMPOSITION: {
        auto* point = reinterpret_cast<POINT*>(lParam);
        ListItem* item = list->At(index);
        if (!point || !item)
            return FALSE;
        const QRect r = list->view == LVS_REPORT ? list->RowRect(item) : list->Geometry(index).bounds;
        const QPoint p = r.topLeft() + list->ClientOffset();
        *point = POINT{p.x(), p.y()};
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
        ListItem* item = list->At(index);
        POINT p;
        if (message == LVM_SETITEMPOSITION32) {
            if (!lParam)
                return FALSE;
            p = *reinterpret_cast<const POINT*>(lParam);
        } else {
            p = POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))), static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)))};
        }
        return item && list->MoveItem(item, QPoint(p.x, p.y) - list->ClientOffset());
    }
    case LVM_GETTOPINDEX:
        return list->TopIndex();
    case LVM_GETCOUNTPERPAGE:
        return list->CountPerPage();
    case LVM_GETSTRINGWIDTH:
        return list->fontMetrics().horizontalAdvance(ToQt(ctl::TextFromBuffer(reinterpret_cast<LPCTSTR>(lParam))));
    case LVM_EDITLABEL:
        return reinterpret_cast<LRESULT>(list->EditLabel(index));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(ctl::LabelEditorOf(list));
    case LVM_INSERTCOLUMN:
        return lParam ? list->InsertColumn(index, *reinterpret_cast<const LVCOLUMN*>(lParam)) : -1;
    case LVM_DELETECOLUMN:
        return list->DeleteColumn(index);
    case LVM_GETCOLUMN: {
        auto* info = reinterpret_cast<LVCOLUMN*>(lParam);
        if (!info || index < 0 || index >= static_cast<int>(list->columns.size()))
            return FALSE;
        const Column& c = list->columns[static_cast<size_t>(index)];
        if (info->mask & LVCF_FMT)
            info->fmt = c.fmt;
        if (info->mask & LVCF_WIDTH)
            info->cx = list->header()->sectionSize(index);
        if (info->mask & LVCF_TEXT)
            ctl::CopyToBuffer(c.text, info->pszText, info->cchTextMax);
        if (info->mask & LVCF_SUBITEM)
            info->iSubItem = c.subItem;
        if (info->mask & LVCF_IMAGE)
            info->iImage = c.image;
        if (info->mask & LVCF_ORDER)
            info->iOrder = list->header()->visualIndex(index);
        return TRUE;
    }
    case LVM_SETCOLUMN: {
        auto* info = reinterpret_cast<const LVCOLUMN*>(lParam);
        if (!info || index < 0 || index >= static_cast<int>(list->columns.size()))
            return FALSE;
        Column& c = list->columns[static_cast<size_t>(index)];
        if (info->mask & LVCF_FMT)
            c.fmt = info->fmt;
        if (info->mask & LVCF_WIDTH)
            c.width = std::max(0, info->cx);
        if (info->mask & LVCF_TEXT)
            c.text = ctl::TextFromBuffer(info->pszText);
        if (info->mask & LVCF_SUBITEM)
            c.subItem = info->iSubItem;
        if (info->mask & LVCF_IMAGE)
            c.image = info->iImage;
        list->ApplyColumns();
        if (info->mask & LVCF_ORDER)
            list->header()->moveSection(list->header()->visualIndex(index), info->iOrder);
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < static_cast<int>(list->columns.size()) ? list->header()->sectionSize(index) : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (index < 0 || index >= static_cast<int>(list->columns.size()))
            return FALSE;
        int width = static_cast<int>(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))));
        if (width == LVSCW_AUTOSIZE) {
            width = list->AutoWidth(index, false);
        } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
            width = list->AutoWidth(index, true);
            if (index == static_cast<int>(list->columns.size()) - 1) {
                int others = 0;
                for (int c = 0; c < index; ++c)
                    others += list->header()->sectionSize(c);
                width = std::max(width, list->viewport()->width() - others);
            }
        }
        list->columns[static_cast<size_t>(index)].width = std::max(0, width);
        list->ApplyColumns();
        return TRUE;
    }
    case LVM_GETCOLUMNORDERARRAY:
    case LVM_SETCOLUMNORDERARRAY: {
        auto* order = reinterpret_cast<int*>(lParam);
        const int count = std::min(index, static_cast<int>(list->columns.size()));
        if (!order)
            return FALSE;
        if (message == LVM_GETCOLUMNORDERARRAY) {
            for (int v = 0; v < count; ++v)
                order[v] = list->header()->logicalIndex(v);
        } else {
            for (int v = 0; v < count; ++v)
                list->header()->moveSection(list->header()->visualIndex(order[v]), v);
        }
        return TRUE;
    }
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(list->header());
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(list->exStyle);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD previous = list->exStyle;
        list->SetExStyle(wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF, static_cast<DWORD>(lParam));
        return static_cast<LRESULT>(previous);
    }
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: {
        auto fn = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!fn)
            return FALSE;
        const LPARAM data = static_cast<LPARAM>(wParam);
        ctl::EndLabelEdit(list, false);
        if (message == LVM_SORTITEMS)
            list->Sort([fn, data](const ListItem& a, const ListItem& b) { return fn(a.param, b.param, data); });
        else
            list->Sort([fn, data](const ListItem& a, const ListItem& b) { return fn(a.sortIndex, b.sortIndex, data); });
        return TRUE;
    }
    case LVM_GETIMAGELIST:
        return list->ImageList(wParam);
    case LVM_SETIMAGELIST: {
        const LRESULT previous = list->SetImageList(wParam, lParam);
        list->ImagesChanged();
        return previous;
    }
    case LVM_GETBKCOLOR:
        return static_cast<LRESULT>(list->bkColor);
    case LVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(list->textColor);
    case LVM_GETTEXTBKCOLOR:
        return static_cast<LRESULT>(list->textBkColor);
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR: {
        const auto color = static_cast<COLORREF>(lParam);
        if (message == LVM_SETBKCOLOR) {
            list->bkColor = color;
            QPalette palette = list->palette();
            palette.setColor(QPalette::Base, color == CLR_NONE ? list->style()->standardPalette().color(QPalette::Base) : ToQColor(color));
            list->setPalette(palette);
        } else if (message == LVM_SETTEXTCOLOR) {
            list->textColor = color;
        } else {
            list->textBkColor = color;
        }
        list->viewport()->update();
        return TRUE;
    }
    case WM_DESTROY:
        list->DeleteAll();
        handled = false;
        return 0;
    default:
        handled = false;
        return 0;
    }
}

// ---------------------------------------------------------------------------
// CListCtrl

namespace {
template <class T>
LRESULT Send(const CListCtrl* list, UINT message, WPARAM wParam, T lParam)
{
    return const_cast<CListCtrl*>(list)->SendMessage(message, wParam, (LPARAM)(lParam));
}
WPARAM Index(int i) { return static_cast<WPARAM>(static_cast<INT_PTR>(i)); }
} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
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
    bool handled = false;
    const LRESULT result = ctl::ListViewProc(this, message, wParam, lParam, handled);
    return handled ? result : CWnd::DefWindowProc(message, wParam, lParam);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) { return static_cast<int>(Send(this, LVM_INSERTCOLUMN, Index(column), info)); }

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem)
{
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

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    return static_cast<BOOL>(Send(this, LVM_SETCOLUMNWIDTH, Index(column), MAKELPARAM(static_cast<WORD>(width), 0)));
}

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

int CListCtrl::GetColumnCount() const
{
    ListWidget* list = ListWidget::Of(const_cast<CListCtrl*>(this));
    return list ? static_cast<int>(list->columns.size()) : 0;
}

int CListCtrl::InsertItem(const LVITEM* item) { return static_cast<int>(Send(this, LVM_INSERTITEM, 0, item)); }
int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int index, LPCTSTR text, int image) { return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0); }

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param)
{
    const CString bytes = ctl::TextArg(text);
    LVITEM lv;
    lv.mask = mask;
    lv.iItem = index;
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
        text.ReleaseBuffer(n);
        if (n < size - 1)
            return text;
        size *= 4;
    }
}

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

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEM lv;
    lv.mask = LVIF_PARAM;
    lv.iItem = index;
    return GetItem(&lv) ? static_cast<DWORD_PTR>(lv.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) { return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data)); }

UINT CListCtrl::GetItemState(int index, UINT mask) const { return static_cast<UINT>(Send(this, LVM_GETITEMSTATE, Index(index), mask)); }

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
    return static_cast<BOOL>(STATEIMAGEMASKTOINDEX(GetItemState(index, LVIS_STATEIMAGEMASK))) - 1;
}

BOOL CListCtrl::SetCheck(int index, BOOL check)
{
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    return static_cast<int>(Send(this, LVM_GETNEXTITEM, Index(start), MAKELPARAM(static_cast<WORD>(flags), 0)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(-1, LVNI_SELECTED)));
}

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
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(Send(this, LVM_GETITEMRECT, Index(index), rect));
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, RECT* rect) const
{
    if (!rect)
        return FALSE;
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
    if (flags)
        *flags = info.flags;
    return index;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(Send(this, LVM_SUBITEMHITTEST, 0, info)); }
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK) { return static_cast<BOOL>(Send(this, LVM_ENSUREVISIBLE, Index(index), partialOK)); }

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
    return static_cast<BOOL>(Send(this, LVM_SETITEMPOSITION32, Index(index), &point));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data)
{
    return static_cast<BOOL>(Send(this, LVM_SORTITEMS, static_cast<WPARAM>(data), compare));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data)
{
    return static_cast<BOOL>(Send(this, LVM_SORTITEMSEX, static_cast<WPARAM>(data), compare));
}

CEdit* CListCtrl::EditLabel(int index)
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, LVM_EDITLABEL, Index(index), 0))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, LVM_GETEDITCONTROL, 0, 0))));
}

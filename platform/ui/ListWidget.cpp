// The widget that stands for a list view control: its items, columns and
// views, their geometry and painting, and the notifications the user's
// actions send.
#include "platform/ui/ListViewInternal.h"

#include "platform/ui/ImageList.h"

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

namespace listview {

// Set by Sort for the length of one sorting run and put back afterwards. It holds the address of
// the caller's function without owning it, so it must not stay set once Sort returns. While it is
// null, ListItem::operator< goes by sortIndex.
thread_local const std::function<int(const ListItem&, const ListItem&)>* g_compare = nullptr;

ListWidget::ListWidget(QWidget* parent) : ItemViewWidget(parent)
{
    // The column list is still empty here, so this gives the tree its one column of zero width;
    // items can then be added and selected before the program inserts a column.
    ApplyColumns();
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the tree take one row's height for all of them instead of asking every item, which
    // matters in long lists.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setDragEnabled(false);
    header()->setStretchLastSection(false);
    // Column widths may go down to 0 (InsertColumn accepts that), so the header must not hold the
    // user's dragging to a larger minimum.
    header()->setMinimumSectionSize(0);
    header()->setSortIndicatorShown(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Gives null for an index out of range, -1 included, so callers can pass a hit-test result or an
// index kept across a notification and test the pointer. The cast relies on the top-level items
// being ListItem objects, as Insert creates them.
ListItem* ListWidget::At(int index) const
{
    return index >= 0 && index < Count() ? static_cast<ListItem*>(topLevelItem(index)) : nullptr;
}

void ListWidget::ApplyStyle(DWORD style)
{
    appliedStyle = style;
    setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    // With LVS_EDITLABELS a click on an item already selected opens the editor after Qt's delay;
    // the overridden edit() decides whether that delayed request goes through.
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
    // A scroll position kept from one view means nothing in another: the views laid out here read
    // the bars as pixel offsets into their own layout. Both bars therefore go back to 0 before the
    // ranges are worked out for the new view.
    if (before != view) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        updateGeometries();
    }
    viewport()->update();
}

// Joins the two halves of an item's state: the kept bits come from item->state, while selection
// and focus are read from Qt at the moment of the call. Compare and report states through this,
// since item->state alone does not tell whether the item is selected.
UINT ListWidget::FullState(const ListItem* item) const
{
    UINT state = item->state;
    if (item->isSelected())
        state |= LVIS_SELECTED;
    if (currentItem() == item)
        state |= LVIS_FOCUSED;
    return state;
}

// Nothing is stored for a callback text: each call sends LVN_GETDISPINFO to the owner, so
// painting, measuring and sorting run the owner's code. A column past the item's stored texts
// gives an empty string.
CString ListWidget::TextOf(const ListItem* item, int sub) const
{
    if (!item->IsCallback(sub))
        return sub < static_cast<int>(item->texts.size()) ? item->texts[static_cast<size_t>(sub)] : CString();
    return CallbackText<NMLVDISPINFO>(LVN_GETDISPINFO, [&](NMLVDISPINFO& info) {
        info.item.mask = LVIF_TEXT;
        // Insert asks for the text before the item is in the tree; iItem is then -1 and the owner
        // can tell the item only by lParam.
        info.item.iItem = IndexOf(item);
        info.item.iSubItem = sub;
        info.item.lParam = item->param;
    });
}

void ListWidget::SyncStates()
{
    // Held off while the list changes the selection itself (quiet) or Qt is in the middle of a
    // user's action (userAction). Code that raises userAction must call this again after lowering
    // it, or the change stays unreported until the next call.
    if (quiet || userAction)
        return;
    // Each entry pairs the item with the view states reported before, which become the old state
    // in the notification. An item that gains one state while losing another goes into `gained`.
    std::vector<std::pair<ListItem*, UINT>> lost, gained;
    for (int i = 0; i < Count(); ++i) {
        ListItem* item = At(i);
        const UINT now = FullState(item) & kViewStates;
        if (now == item->notified)
            continue;
        ((now & ~item->notified) ? gained : lost).emplace_back(item, item->notified);
        // Written down before any notification leaves, so that a handler which changes the
        // selection, and so comes back into this method, does not report the same change twice.
        item->notified = now;
    }
    // When the selection moves from row 2 to row 5, row 2 is reported first and row 5 second. A
    // handler may delete items meanwhile, so each pointer is looked up in the tree again before it
    // is used.
    for (auto* list : {&lost, &gained})
        for (const auto& [item, old] : *list)
            if (IndexOf(item) >= 0)
                NotifyChanged(item, (item->state & ~kViewStates) | old, FullState(item), LVIF_STATE);
}

// Returns the owner's answer: for LVN_ITEMCHANGING a nonzero result refuses the change. The item's
// row is found by searching the list, so a call costs more the longer the list is.
LRESULT ListWidget::NotifyChange(UINT code, ListItem* item, UINT oldState, UINT newState, UINT changed)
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

void ListWidget::NotifyChanged(ListItem* item, UINT oldState, UINT newState, UINT changed)
{
    NotifyChange(LVN_ITEMCHANGED, item, oldState, newState, changed);
}

// Returns false only when the owner refuses; a call that would change nothing succeeds without any
// notification. Kept bits go into item->state, selection and focus into Qt's selection model, and
// the reports follow once both are in place.
bool ListWidget::SetState(ListItem* item, UINT state, UINT mask)
{
    const UINT before = FullState(item);
    // Only bits in the mask move: with LVIS_FOCUSED (1) and LVIS_SELECTED (2) set, a state of 0
    // under a mask of 2 turns 3 into 1, so the focus stays.
    const UINT after = (before & ~mask) | (state & mask);
    if (after == before)
        return true;
    if (NotifyChange(LVN_ITEMCHANGING, item, before, after, LVIF_STATE))
        return false;
    const UINT kept = mask & kKeptStates;
    item->state = (item->state & ~kept) | (state & kept);
    // The selection model signals at every step below, and Connect leads those signals to
    // SyncStates. Holding them back lets the call at the end report selection and focus together.
    ++quiet;
    const QModelIndex index = indexFromItem(item);
    if (mask & LVIS_SELECTED) {
        // In a single-selection list the old selection has to be cleared along with the new one
        // being set, since code that calls the selection model directly is not held to the view's
        // selection mode.
        const bool single = selectionMode() == QAbstractItemView::SingleSelection;
        if (state & LVIS_SELECTED)
            selectionModel()->select(index, (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                                                QItemSelectionModel::Rows);
        else
            selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_FOCUSED) {
        // NoUpdate moves the focus and leaves the selection as it is; the two bits are set
        // independently. Taking the focus from an item that does not have it must not touch the
        // one that does.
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
            // When the view bits differ from those last reported, the SyncStates call below sends
            // a notification for this item anyway, and one from here would be a second.
            if (viewBits == item->notified)
                NotifyChanged(item, before, FullState(item), LVIF_STATE);
        }
    }
    SyncStates();
    return true;
}

// Stores the parts of the item that the mask names. The state is left out on purpose of LVIF_STATE
// being handled elsewhere: Insert and SetState deal with it, because it may need the owner's
// consent.
void ListWidget::ApplyItem(ListItem* item, const LVITEM& lv)
{
    const int sub = lv.iSubItem;
    if (lv.mask & LVIF_TEXT) {
        // LPSTR_TEXTCALLBACK is a marker value and not the address of a string, so it must be
        // compared before anything reads through the pointer.
        if (lv.pszText == LPSTR_TEXTCALLBACK) {
            item->SetCallback(sub, true);
            item->Text(sub) = CString();
        } else {
            item->SetCallback(sub, false);
            item->Text(sub) = ctl::TextFromBuffer(lv.pszText);
        }
    }
    // Image, parameter and indent belong to the whole item, so they are ignored when the call is
    // about another column.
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

// Returns the row the item ends up in, or -1 when a sub-item is asked for. The order is: fill the
// item, find its row, put it into the tree, apply selection and focus, then send LVN_INSERTITEM.
// The tree owns the item from insertTopLevelItem on.
int ListWidget::Insert(const LVITEM& lv)
{
    if (lv.iSubItem != 0)
        return -1;
    auto* item = new ListItem;
    ApplyItem(item, lv);
    // Selection and focus are left out here because they live in the view, which does not know the
    // item yet; SetState applies them after the insertion.
    if (lv.mask & LVIF_STATE)
        item->state = lv.state & lv.stateMask & kKeptStates;
    // State image 1 is the empty check box and 2 the ticked one, so an item that brings no state
    // image starts unchecked.
    if ((exStyle & LVS_EX_CHECKBOXES) && !(item->state & LVIS_STATEIMAGEMASK))
        item->state |= INDEXTOSTATEIMAGEMASK(1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    // A row past the end appends: 10 in a list of 3 items becomes 3. With a sorting style the
    // requested row is replaced below.
    int index = std::clamp(lv.iItem, 0, Count());
    const DWORD style = Style();
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const CString text = TextOf(item, 0);
        const bool descending = (style & LVS_SORTDESCENDING) != 0;
        // The function tells the search whether the new text goes before (-1), level with (0) or
        // after (1) row i. Descending order only turns the sign round. The search relies on the
        // rows already standing in that order.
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
    // Runs with the item in place and quiet lowered, so the owner hears of the selection or focus
    // as usual and may refuse it; this comes before LVN_INSERTITEM.
    if ((lv.mask & LVIF_STATE) && (lv.stateMask & kViewStates & lv.state))
        SetState(item, lv.state, lv.stateMask & kViewStates);
    // The row is where it went unless the notification moved it: a
    // search of a long list for every row added would make filling it quadratic.
    const auto rowOf = [&] { return At(index) == item ? index : IndexOf(item); };
    NMLISTVIEW nm;
    nm.iItem = rowOf();
    nm.lParam = item->param;
    Notify(nm.hdr, LVN_INSERTITEM);
    // Asked afresh, because the handler of LVN_INSERTITEM may have moved the item or deleted it,
    // which gives -1. The pointer is only compared and not followed.
    return rowOf();
}

// Asks nobody for leave: the owner is told with LVN_DELETEITEM while the item still exists, and
// then the item goes.
BOOL ListWidget::Delete(int index)
{
    ListItem* item = At(index);
    if (!item)
        return FALSE;
    ctl::EndLabelEdit(this, true);
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.lParam = item->param;
    Notify(nm.hdr, LVN_DELETEITEM);
    // The notification ran the owner's code, which may have changed the list, so the pointer from
    // before is dropped and the row looked up again.
    item = At(index);
    if (!item)
        return FALSE;
    // Noted now because Qt passes the current position on to a neighbour when the current row is
    // removed. With the note, the focus can be cleared below and no other item takes it unasked.
    const bool wasCurrent = currentItem() == item;
    ++quiet;
    // Out of the view before it goes: the view repaints the selection it
    // loses, which must not reach an item half destroyed.
    takeTopLevelItem(IndexOf(item));
    delete item;
    if (wasCurrent)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    --quiet;
    // Takes the states as they now stand for reported, so that the removal itself does not make a
    // later SyncStates announce changes.
    for (int i = 0; i < Count(); ++i)
        At(i)->notified = FullState(At(i)) & kViewStates;
    // The mark is a row number and has to follow the shift: a mark of 5 becomes 4 when row 2 goes,
    // and -1 when row 5 itself goes.
    if (selectionMark == index)
        selectionMark = -1;
    else if (selectionMark > index)
        --selectionMark;
    return TRUE;
}

BOOL ListWidget::DeleteAll()
{
    ctl::EndLabelEdit(this, true);
    NMLISTVIEW all;
    all.iItem = -1;
    // A nonzero answer spares the owner one LVN_DELETEITEM for every item; zero asks for them.
    // They are sent while all the items still exist.
    const bool each = Notify(all.hdr, LVN_DELETEALLITEMS) == 0;
    if (each)
        for (int i = 0; i < Count(); ++i) {
            NMLISTVIEW nm;
            nm.iItem = i;
            nm.lParam = At(i)->param;
            Notify(nm.hdr, LVN_DELETEITEM);
        }
    // Emptying the tree drops the selection too; with quiet raised the owner gets no state changes
    // for items that are going away.
    ++quiet;
    clear();
    --quiet;
    selectionMark = -1;
    return TRUE;
}

// Brings the header into line with `columns`, which is the master copy: texts, alignments and
// widths are pushed from there. Call it after each change to the vector.
void ListWidget::ApplyColumns()
{
    // Resizing a section raises sectionResized, whose handler in Connect writes the size back into
    // `columns`. With quiet raised that handler does nothing, so the stored widths stay as they
    // were given while the header is rebuilt.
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
        // The first column is left-aligned whatever its format says; ListItem::data does the same
        // for the cells, so header and text agree.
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

int ListWidget::InsertColumn(int index, const LVCOLUMN& info)
{
    index = std::clamp(index, 0, static_cast<int>(columns.size()));
    Column column;
    if (info.mask & LVCF_FMT)
        column.fmt = info.fmt;
    if (info.mask & LVCF_WIDTH)
        column.width = std::max(0, info.cx);
    if (info.mask & LVCF_TEXT)
        column.text = ctl::TextFromBuffer(info.pszText);
    // Without LVCF_SUBITEM the column takes its position after clamping as its sub-item number.
    column.subItem = (info.mask & LVCF_SUBITEM) ? info.iSubItem : index;
    if (info.mask & LVCF_IMAGE)
        column.image = info.iImage;
    columns.insert(columns.begin() + index, column);
    for (int i = 0; i < Count(); ++i) {
        ListItem* item = At(i);
        // Texts are stored by column position, so those from the new column on move one to the
        // right: {A, B} with a column inserted at 1 becomes {A, empty, B}. An item with fewer
        // texts needs nothing, since TextOf reads a missing one as empty. Texts and callback flags
        // must shift together.
        if (index < static_cast<int>(item->texts.size())) {
            item->texts.insert(item->texts.begin() + index, CString());
            item->callbacks.insert(item->callbacks.begin() + index, false);
        }
    }
    ApplyColumns();
    return index;
}

BOOL ListWidget::DeleteColumn(int index)
{
    if (index < 0 || index >= static_cast<int>(columns.size()))
        return FALSE;
    columns.erase(columns.begin() + index);
    for (int i = 0; i < Count(); ++i) {
        ListItem* item = At(i);
        // The reverse of InsertColumn: later texts move one to the left, each with its callback
        // flag. Items whose texts end before this column have nothing to remove.
        if (index < static_cast<int>(item->texts.size())) {
            item->texts.erase(item->texts.begin() + index);
            item->callbacks.erase(item->callbacks.begin() + index);
        }
    }
    ApplyColumns();
    return TRUE;
}

// The widest text, plus the check box in column 0, then at least the header's text with 8 pixels,
// then the margin. With a widest item of 80, a header text of 90 and a margin of 12 the result is
// max(80, 98) + 12 = 110. `column` must be an existing column when the header counts.
int ListWidget::AutoWidth(int column, bool withHeader) const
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

// The row across every column, starting at the left edge of the contents: with columns of 100 and
// 60 scrolled by 30 it runs from -30 and is 160 wide. Empty when the tree has no rectangle for the
// item.
QRect ListWidget::RowRect(const ListItem* item) const
{
    const QRect first = visualItemRect(item);
    if (!first.isValid())
        return {};
    int total = 0;
    for (int c = 0; c < columnCount(); ++c)
        total += header()->sectionSize(c);
    return QRect(-horizontalOffset(), first.top(), total, first.height());
}

QRect ListWidget::CellRect(const ListItem* item, int column) const
{
    const QRect row = RowRect(item);
    if (!row.isValid() || column < 0 || column >= columnCount())
        return {};
    // The header is asked for the position by column number, so the cell is right even after the
    // user has dragged the columns into another order.
    return QRect(header()->sectionViewportPosition(column), row.top(), header()->sectionSize(column), row.height());
}

QRect ListWidget::LabelRect(const ListItem* item, QRect* check, QRect* icon) const
{
    const QRect cell = CellRect(item, 0);
    if (!cell.isValid())
        return {};
    // The option is filled in with the same features the row shows (text, check box, image), and
    // the style is asked where each part goes. Hit-testing and the label editor thus follow the
    // style's own arrangement and no fixed offsets.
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
    // The style may end the text area short of the cell; stretching it to the cell's edge gives
    // the label editor all the room there is.
    text.setRight(cell.right());
    return text;
}

// Returns the row or -1 and puts the reason into `flags`. Outside the viewport the directions add
// up, so a point above and to the left gets LVHT_ABOVE and LVHT_TOLEFT. `column` may be null, and
// is set to 0 unless a report column is hit.
int ListWidget::Hit(QPoint p, UINT& flags, int* column) const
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

int ListWidget::TopIndex() const
{
    if (view == LVS_LIST) {
        const Layout m = Measure();
        // Whole columns scrolled past, times the items in each: at 250 pixels with cells 100 wide
        // and 10 items to a column the answer is 250 / 100 * 10 = 20. The cap keeps it at the last
        // item, and at 0 for an empty list.
        return std::min(std::max(0, Count() - 1), horizontalScrollBar()->value() / std::max(1, m.cell.width()) * m.perLine);
    }
    if (view != LVS_REPORT)
        return 0;
    auto* item = itemAt(QPoint(1, 1));
    return item ? IndexOf(item) : 0;
}

int ListWidget::CountPerPage() const
{
    // Only rows that fit completely count: a viewport 205 high with rows of 20 gives 10. An empty
    // list may have no row height, hence the divisor of at least 1.
    if (view == LVS_REPORT)
        return std::max(0, viewport()->height() / std::max(1, RowHeight()));
    if (view == LVS_LIST) {
        const Layout m = Measure();
        return m.perLine * std::max(1, viewport()->width() / std::max(1, m.cell.width()));
    }
    return Count(); // the icon views count every item as visible
}

HIMAGELIST ListWidget::Images(int which) const
{
    const HIMAGELIST list = images[which];
    return list && ImageList_IsValid(list) ? list : nullptr;
}

QSize ListWidget::ImageSize(HIMAGELIST list)
{
    int cx = 0, cy = 0;
    return list && ImageList_GetIconSize(list, &cx, &cy) ? QSize(cx, cy) : QSize();
}

QVariant ListWidget::Decoration(const ListItem* item) const
{
    const HIMAGELIST list = Images(LVSIL_SMALL);
    // The other views get no decoration through Qt, because DrawIcon paints their images.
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

void ListWidget::ImagesChanged()
{
    const QSize small = ImageSize(Images(LVSIL_SMALL));
    // An unset icon size would make Qt reserve the style's own icon space; one pixel keeps the
    // labels at the edge when there are no images.
    setIconSize(small.isEmpty() ? QSize(1, 1) : small);
    for (int i = 0; i < Count(); ++i)
        At(i)->Changed();
    updateGeometries();
    viewport()->update();
}

// Starts from the widget's frame and not from the viewport, whose size depends on the bars
// showing. With 300 by 200 inside the frame and a bar of 16, the list view gets 300 by 184 and the
// icon views 284 by 200.
QSize ListWidget::Area() const
{
    QSize area = contentsRect().size();
    const int bar = (Style() & LVS_NOSCROLL) ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (view == LVS_LIST)
        area.rheight() -= bar;
    else
        area.rwidth() -= bar;
    return area;
}

// An image 16 wide and a text of 50 give 16 + 2 + 50 + 4 = 72; without images the gap goes too and
// 54 remains.
int ListWidget::RowWidth(const ListItem* item, const Layout& m) const
{
    return m.icon.width() + (m.icon.isEmpty() ? 0 : kIconGap) + TextWidth(item) + 2 * kLabelPad;
}

// Works the layout out afresh on every call. Outside the icon view it measures each item's text,
// which for callback texts means asking the owner, so callers that loop over the items take the
// layout once and pass it on.
ListWidget::Layout ListWidget::Measure() const
{
    Layout m;
    m.icon = ImageSize(ViewImages());
    // A missing image list gives an invalid size with sides of -1, which would throw the sums
    // below off by a pixel.
    if (m.icon.isEmpty())
        m.icon = QSize(0, 0);
    m.line = fontMetrics().height() + 2;
    const QSize area = Area();
    if (view == LVS_ICON) {
        // With images of 32 by 32 and a line of 16 the slot is max(75, 48) = 75 wide and 2 + 32 +
        // 2 + 16 + 8 = 60 high.
        m.cell = QSize(std::max(kIconSlotWidth, m.icon.width() + 2 * kSlotGap), 2 + m.icon.height() + 2 + m.line + kSlotGap);
    } else {
        int widest = 0;
        for (int i = 0; i < Count(); ++i)
            widest = std::max(widest, RowWidth(At(i), m));
        // The width is kept at 1 or more because an empty list measures 0 and the cell is divided
        // by here and in TopIndex.
        m.cell = QSize(std::max(1, widest + (view == LVS_SMALLICON ? kSlotGap : 0)), std::max(m.icon.height(), m.line) + 1);
    }
    m.perLine = view == LVS_LIST ? area.height() / m.cell.height() : area.width() / m.cell.width();
    // An area smaller than one cell still holds one, as Place and Geometry divide by this number.
    m.perLine = std::max(1, m.perLine);
    return m;
}

// Items already placed are passed over, so a later call does not disturb where the user sees them;
// a new item fills the first gap. The search compares slots with items and grows costly in a long
// list with many unplaced items.
void ListWidget::Place(const Layout& m)
{
    const bool columns = (Style() & LVS_ALIGNLEFT) != 0;
    const int perColumn = std::max(1, Area().height() / m.cell.height());
    for (int i = 0; i < Count(); ++i) {
        ListItem* item = At(i);
        if (item->placed)
            continue;
        // The search ends without a limit: the slots do not overlap, so each placed item can block
        // one at most. Row by row with 3 slots of 75 by 60 to a line, slot 4 is column 1, row 1,
        // at (75, 60).
        for (int slot = 0;; ++slot) {
            const QPoint at = columns ? QPoint(slot / perColumn * m.cell.width(), slot % perColumn * m.cell.height())
                                      : QPoint(slot % m.perLine * m.cell.width(), slot / m.perLine * m.cell.height());
            const QRect cell(at, m.cell);
            bool taken = false;
            // An item takes the slot its top left corner lies in; one that the program moved
            // halfway into the next slot does not block that one.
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

// Placing is put off until somebody needs the geometry, so this const method may still write the
// items' positions. Get the layout from here, not from Measure, before reading item->position.
ListWidget::Layout ListWidget::Laid() const
{
    const Layout m = Measure();
    if (IconView())
        const_cast<ListWidget*>(this)->Place(m);
    return m;
}

void ListWidget::Unplace()
{
    for (int i = 0; i < Count(); ++i)
        At(i)->placed = false;
}

ListWidget::Parts ListWidget::Geometry(const ListItem* item, int index, const Layout& m) const
{
    QPoint origin;
    // The list view computes the place from the row alone: row 23 with 10 items to a column and
    // cells of 100 by 17 stands at (200, 51). The icon views use the stored position, which Laid
    // must have set beforehand.
    if (view == LVS_LIST)
        origin = QPoint(index / m.perLine * m.cell.width(), index % m.perLine * m.cell.height());
    else
        origin = item->position;
    origin -= Scrolled();
    Parts parts;
    if (view == LVS_ICON) {
        // In a slot 75 wide a text of 40 gives a label of 44 set 15 pixels in; a longer text stops
        // at the slot's width, and DrawIcon then shortens it.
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
    // In the list view a label may not run into the next column; in the small-icon view it keeps
    // its full width.
    if (view == LVS_LIST)
        right = std::min(right, origin.x() + m.cell.width());
    parts.label = QRect(left, origin.y(), std::max(0, right - left), height);
    parts.bounds = QRect(origin.x(), origin.y(), right - origin.x(), height);
    return parts;
}

// Only the icon and the label count: the blank parts of a slot give LVHT_NOWHERE and -1, so a
// click there lands on the background.
int ListWidget::HitIcons(QPoint p, UINT& flags) const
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

bool ListWidget::MoveItem(ListItem* item, QPoint where)
{
    if (!IconView())
        return false;
    // Gives every item without a place its slot first, so the neighbours are settled before this
    // one moves away.
    Laid();
    // Stored positions are in content coordinates: (10, 20) in a view scrolled down by 100 is kept
    // as (10, 120).
    item->position = where + Scrolled();
    item->placed = true;
    updateGeometries();
    viewport()->update();
    return true;
}

void ListWidget::Arrange()
{
    if (!IconView())
        return;
    // Forgetting every place makes the layout start again from slot 0 and fill the grid in item
    // order, positions chosen by the program included.
    Unplace();
    Laid();
    updateGeometries();
    viewport()->update();
}

void ListWidget::SetExStyle(DWORD mask, DWORD value)
{
    const DWORD before = exStyle;
    exStyle = (exStyle & ~mask) | (value & mask);
    // Items are touched only when the check-box style really changes. Switching it on gives items
    // without a state image the unchecked one; switching it off clears the image, so a tick does
    // not survive being switched off and on. None of this is notified.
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

void ListWidget::Sort(const std::function<int(const ListItem&, const ListItem&)>& compare)
{
    // The rows as they stood before the sort; they stay fixed while the items change places.
    for (int i = 0; i < Count(); ++i)
        At(i)->sortIndex = i;
    // A comparison may itself start a sort on this thread; the outer one then gets its own
    // function back.
    const auto* previous = g_compare;
    g_compare = &compare;
    ++quiet;
    invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
    --quiet;
    g_compare = previous;
}

HWND ListWidget::EditLabel(int index)
{
    ctl::EndLabelEdit(this, false);
    ListItem* item = At(index);
    // A report without columns has only the column of zero width, so there is no room for an
    // editor.
    if (!item || (columns.empty() && view == LVS_REPORT))
        return nullptr;
    setFocus();
    // editItem reaches edit() in the same form as Qt's delayed click, without an event. The flag
    // marks this request as the program's own.
    labelEditAsked = true;
    editItem(item, 0);
    labelEditAsked = false;
    return ctl::LabelEditorOf(this);
}

void ListWidget::DescribeRow(const ListItem* item, NMLVCUSTOMDRAW& cd) const
{
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(IndexOf(item));
    const UINT state = FullState(item);
    if (state & LVIS_SELECTED)
        cd.nmcd.uItemState |= CDIS_SELECTED;
    // The focus is told to the owner only while the widget has the keyboard, although the item
    // stays the focused one in the list's state.
    if ((state & LVIS_FOCUSED) && hasFocus())
        cd.nmcd.uItemState |= CDIS_FOCUS;
}

void ListWidget::PaintItems(QPaintEvent* e)
{
    if (view == LVS_REPORT)
        return QTreeWidget::paintEvent(e);
    QPainter painter(viewport());
    const Layout m = Laid();
    // Painted in item order, so a later item covers an earlier one; HitIcons searches from the end
    // to match. Changing one order means changing the other.
    for (int i = 0; i < Count(); ++i) {
        const Parts parts = Geometry(At(i), i, m);
        if (parts.bounds.intersects(e->rect()))
            DrawIcon(painter, At(i), parts);
    }
}

void ListWidget::DrawIcon(QPainter& painter, const ListItem* item, const Parts& parts) const
{
    const UINT state = FullState(item);
    const bool focus = hasFocus();
    // Without the keyboard focus a selection is shown only when the LVS_SHOWSELALWAYS style is
    // set.
    const bool selected = (state & LVIS_SELECTED) && (focus || (Style() & LVS_SHOWSELALWAYS));
    QColor text = textColor != static_cast<COLORREF>(-1) ? ToQColor(textColor) : palette().color(QPalette::Text);
    QColor back;
    if (textBkColor != static_cast<COLORREF>(-1) && textBkColor != CLR_NONE)
        back = ToQColor(textBkColor);
    if (ItemDrawNotified()) {
        NMLVCUSTOMDRAW cd;
        // The owner is offered the base colour when no text background is set. Below, a background
        // counts as chosen only if it comes back different from this one; otherwise the label is
        // drawn with nothing filled behind it.
        const QColor offered = back.isValid() ? back : palette().color(QPalette::Base);
        // CDRF_SKIPDEFAULT means the owner has dealt with the item, so neither image, label nor
        // focus frame is drawn.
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
    // The highlight comes after the owner's colours and replaces them. A drop target gets the
    // strong highlight even when the list has no focus, as is usual during a drag from elsewhere.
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

QRect ListWidget::visualRect(const QModelIndex& index) const
{
    if (view == LVS_REPORT)
        return QTreeWidget::visualRect(index);
    const ListItem* item = FromIndex(index);
    // These views show only the first column, so the cells of the others have no rectangle.
    if (!item || index.column() != 0 || index.parent().isValid())
        return {};
    return Geometry(item, index.row(), Laid()).Hot();
}

QModelIndex ListWidget::indexAt(const QPoint& p) const
{
    if (view == LVS_REPORT)
        return QTreeWidget::indexAt(p);
    UINT flags = 0;
    const int index = HitIcons(p, flags);
    return index >= 0 ? indexFromItem(At(index)) : QModelIndex();
}

void ListWidget::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (view == LVS_REPORT)
        return QTreeWidget::scrollTo(index, hint);
    updateGeometries(); // the items may have changed since the scroll ranges were set
    const QRect r = visualRect(index);
    if (!r.isValid())
        return;
    const QRect area = viewport()->rect();
    // Scrolls no further than needed. For an item from 180 to 260 in an area from 0 to 199 the
    // move is min(180, 61) = 61, which brings its end into view. For one from 150 to 400 it is
    // min(150, 201) = 150, so an item too wide for the area shows its start.
    auto follow = [](QScrollBar* bar, int low, int high, int areaLow, int areaHigh) {
        if (low < areaLow)
            bar->setValue(bar->value() + low - areaLow);
        else if (high > areaHigh)
            bar->setValue(bar->value() + std::min(low - areaLow, high - areaHigh));
    };
    follow(horizontalScrollBar(), r.left(), r.right(), area.left(), area.right());
    follow(verticalScrollBar(), r.top(), r.bottom(), area.top(), area.bottom());
}

void ListWidget::dataChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles)
{
    QTreeWidget::dataChanged(first, last, roles);
    if (view != LVS_REPORT)
        viewport()->update();
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a quick pair arrives as a double click; handled here, it toggles the box
    // again and is not lost. The flag makes the following release do nothing.
    if (ToggleCheckAt(e)) {
        checkPressed = true;
        return;
    }
    if (view == LVS_REPORT)
        return QTreeWidget::mouseDoubleClickEvent(e);
    QAbstractItemView::mouseDoubleClickEvent(e);
}

void ListWidget::scrollContentsBy(int dx, int dy)
{
    if (view == LVS_REPORT)
        return QTreeWidget::scrollContentsBy(dx, dy);
    // Positions are computed from the bar values at each painting, so a full repaint is all that
    // scrolling takes.
    viewport()->update();
}

void ListWidget::updateGeometries()
{
    QTreeWidget::updateGeometries();
    if (view == LVS_REPORT)
        return;
    const Layout m = Laid();
    const QPoint scrolled = Scrolled();
    QRect extent;
    // Geometry gives viewport coordinates; adding the scroll offset back measures the contents
    // themselves, so the ranges do not depend on the present position.
    for (int i = 0; i < Count(); ++i)
        extent |= Geometry(At(i), i, m).bounds.translated(scrolled);
    const QSize area = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Contents 500 wide in a viewport of 300 give a range of 0 to 200. An empty list leaves the
    // extent null and the range at 0.
    h->setRange(0, std::max(0, extent.right() + 1 - area.width()));
    h->setPageStep(std::max(1, area.width()));
    h->setSingleStep(view == LVS_LIST ? m.cell.width() : m.cell.height());
    // The list view scrolls sideways only.
    v->setRange(0, view == LVS_LIST ? 0 : std::max(0, extent.bottom() + 1 - area.height()));
    v->setPageStep(std::max(1, area.height()));
    v->setSingleStep(m.cell.height());
}

void ListWidget::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (view == LVS_REPORT)
        return QTreeWidget::setSelection(rect, command);
    const QRect area = rect.normalized();
    const Layout m = Laid();
    QItemSelection selection;
    // The rubber band takes an item when it touches its icon or label; the blank part of a slot
    // does not count. Whole rows are selected, as in the report, and handed over in one call so
    // that one change is signalled.
    for (int i = 0; i < Count(); ++i)
        if (Geometry(At(i), i, m).Hot().intersects(area))
            selection.select(model()->index(i, 0), model()->index(i, std::max(0, model()->columnCount() - 1)));
    selectionModel()->select(selection, command);
}

QRegion ListWidget::visualRegionForSelection(const QItemSelection& selection) const
{
    if (view == LVS_REPORT)
        return QTreeWidget::visualRegionForSelection(selection);
    QRegion region;
    for (const QModelIndex& index : selection.indexes())
        if (index.column() == 0)
            region += visualRect(index);
    return region;
}

QModelIndex ListWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (view == LVS_REPORT)
        return QTreeWidget::moveCursor(action, modifiers);
    if (Count() == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0);
    const Layout m = Laid();
    // With 10 items to a column, Right goes from row 23 to 33 and Down to 24. In the icon views
    // the roles swap: Right goes to the next item and Down one line of slots further.
    const int across = view == LVS_LIST ? m.perLine : 1;
    const int down = view == LVS_LIST ? 1 : m.perLine;
    // In the icon views a page is the whole count, so Page Up and Page Down end at the first and
    // last item through the clamp below.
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

void ListWidget::focusInEvent(QFocusEvent* e)
{
    // Focus from a click arrives before the press itself, when hasFocus() already answers yes; the
    // reason is noted here so that pressFocus can tell the click that brought the focus from a
    // later one.
    pressFocus.FocusIn(e->reason() == Qt::MouseFocusReason);
    QTreeWidget::focusInEvent(e);
}

void ListWidget::mousePressEvent(QMouseEvent* e)
{
    // Must come before everything else: once Qt sees the press it changes the selection.
    if (ToggleCheckAt(e)) {
        checkPressed = true;
        return;
    }
    NotePress(e);
    pressFocus.Press(hasFocus());
    auto* item = itemAt(pressPos);
    pressIndex = item ? IndexOf(item) : -1;
    // Qt changes the current item and the selection in separate steps, each with its signal.
    // Raising the counter holds the reports until the press has been handled, and SyncStates below
    // sends the outcome.
    ++userAction;
    QTreeWidget::mousePressEvent(e);
    --userAction;
    // The mark is where a Shift range starts, so a press with Shift held leaves it alone.
    if (pressIndex >= 0 && (e->modifiers() & Qt::ShiftModifier) == 0)
        selectionMark = pressIndex;
    SyncStates();
}

void ListWidget::mouseMoveEvent(QMouseEvent* e)
{
    // Once the owner has been told of a drag the tree gets no more moves, so it neither extends a
    // selection nor draws a rubber band under the drag.
    if (dragStarted)
        return;
    if (pressIndex >= 0 && DragDistanceReached(e)) {
        dragStarted = true;
        NMLISTVIEW nm;
        nm.iItem = pressIndex;
        nm.ptAction = DragPoint();
        // The list may have changed since the press, so the row noted then may be gone; the
        // parameter is filled in only if it is still there.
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

void ListWidget::mouseReleaseEvent(QMouseEvent* e)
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

// Returns true when the press was on a check box, even if the owner refused the change; the caller
// then swallows the event. In views other than the report no hit gives LVHT_ONITEMSTATEICON, so it
// returns false there.
bool ListWidget::ToggleCheckAt(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !(exStyle & LVS_EX_CHECKBOXES))
        return false;
    UINT flags = 0;
    const int index = Hit(e->position().toPoint(), flags, nullptr);
    ListItem* item = At(index);
    if (!item || flags != LVHT_ONITEMSTATEICON)
        return false;
    const bool checked = STATEIMAGEMASKTOINDEX(item->state) == 2;
    // Goes through ListItem::setData, which asks the owner with LVN_ITEMCHANGING and reports the
    // result.
    item->setData(0, Qt::CheckStateRole, checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

bool ListWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // All triggers with no event is how both Qt's delayed click and EditLabel's editItem arrive.
    // The helper gets labelEditAsked and the focus history to decide; other requests go straight
    // to Qt.
    if (trigger == QAbstractItemView::AllEditTriggers && !event && !ctl::MayOpenDelayedLabelEdit(this, labelEditAsked, pressFocus))
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void ListWidget::keyPressEvent(QKeyEvent* e)
{
    // Sent before the tree acts on the key, so the handler still finds the old selection and
    // focus.
    NotifyKey<NMLVKEYDOWN>(e, LVN_KEYDOWN);
    ++userAction;
    QTreeWidget::keyPressEvent(e);
    --userAction;
    SyncStates();
}

bool ListWidget::viewportEvent(QEvent* e)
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
        // Taken as handled even where no item is hit, so Qt does not show a tip of its own.
        return true;
    }
    return QTreeWidget::viewportEvent(e);
}

// ---------------------------------------------------------------------------
// The items

ListWidget* ListItem::List() const { return static_cast<ListWidget*>(treeWidget()); }

QVariant ListItem::data(int column, int role) const
{
    ListWidget* list = List();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Goes through TextOf so that callback texts reach Qt's painting as well. An item not yet
        // in a tree has no owner to ask and falls back on its stored text.
        if (list)
            return ToQt(list->TextOf(this, column));
        return column < static_cast<int>(texts.size()) ? ToQt(texts[static_cast<size_t>(column)]) : QString();
    case Qt::CheckStateRole:
        if (column == 0 && list && (list->exStyle & LVS_EX_CHECKBOXES))
            return STATEIMAGEMASKTOINDEX(state) == 2 ? Qt::Checked : Qt::Unchecked;
        // An empty value, unlike Qt::Unchecked, makes Qt draw no box at all.
        return {};
    case Qt::TextAlignmentRole: {
        if (!list || column <= 0 || column >= static_cast<int>(list->columns.size()))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        const int justify = list->columns[static_cast<size_t>(column)].fmt & LVCFMT_JUSTIFYMASK;
        return int((justify == LVCFMT_RIGHT ? Qt::AlignRight : justify == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // The drop highlight is tested before the program's colours and so wins over them, here
        // and for the text colour below.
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

// The way in for changes that come through Qt's model, check boxes and texts. Both are kept in the
// list's own fields; other roles go to the base class.
void ListItem::setData(int column, int role, const QVariant& value)
{
    ListWidget* list = List();
    if (role == Qt::CheckStateRole && column == 0) {
        // Swaps the state image and keeps the other bits: index 2 for a tick, 1 for anything else.
        const UINT newState = (state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(value.toInt() == Qt::Checked ? 2 : 1);
        if (!list) {
            state = newState;
            return;
        }
        const UINT before = list->FullState(this);
        const UINT after = (before & ~LVIS_STATEIMAGEMASK) | (newState & LVIS_STATEIMAGEMASK);
        // Asked before the state is written, so a refusal leaves the item as it was.
        if (list->NotifyChange(LVN_ITEMCHANGING, this, before, after, LVIF_STATE))
            return;
        state = newState;
        Changed();
        list->NotifyChanged(this, before, list->FullState(this), LVIF_STATE);
        return;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        Text(column) = CString::FromUtf8(value.toString().toUtf8().toStdString());
        // A text written this way is the item's own from now on, so later reads no longer ask the
        // owner.
        SetCallback(column, false);
        Changed();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

// Called by sortChildren inside ListWidget::Sort. Items the comparison finds equal are not less in
// either direction, as a sort requires. Both sides must be ListItem objects.
bool ListItem::operator<(const QTreeWidgetItem& other) const
{
    const auto& b = static_cast<const ListItem&>(other);
    if (g_compare)
        return (*g_compare)(*this, b) < 0;
    return sortIndex < b.sortIndex;
}

// ---------------------------------------------------------------------------
// The widget's signals

void Connect(ListWidget* list)
{
    // These serve changes made outside a press or key, such as by Qt itself; during the list's own
    // work SyncStates returns at once. They are tied to the present selection model and would not
    // follow a replacement.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, [list] { list->SyncStates(); });
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list, [list] { list->SyncStates(); });
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list, [list](int column) {
        NMLISTVIEW nm;
        nm.iItem = -1;
        nm.iSubItem = column;
        list->Notify(nm.hdr, LVN_COLUMNCLICK);
    });
    QObject::connect(list->header(), &QHeaderView::sectionResized, list, [list](int column, int, int size) {
        // Keeps a width the user has dragged, so that the next ApplyColumns does not undo it. The
        // range test passes over the zero-width column of a list that has no columns.
        if (!list->quiet && column >= 0 && column < static_cast<int>(list->columns.size()))
            list->columns[static_cast<size_t>(column)].width = size;
    });
    // The user's moves of the list's own scroll bars reach the window as
    // WM_HSCROLL and WM_VSCROLL before the list scrolls; the list scrolls itself.
    for (const bool vertical : {false, true}) {
        QScrollBar* bar = vertical ? list->verticalScrollBar() : list->horizontalScrollBar();
        QObject::connect(bar, &QAbstractSlider::actionTriggered, list, [list, bar, vertical](int action) {
            UINT code = SB_THUMBTRACK;
            // A drag of the slider is sent as SB_THUMBTRACK; other actions are translated to their
            // scroll code, and those without one send nothing.
            if (action != QAbstractSlider::SliderMove && !ScrollStepCode(action, code))
                return;
            if (CWnd* wnd = list->Wnd())
                AfxCallFromEventLoop([&] {
                    // At this signal the slider position is already the new one while the bar's
                    // value is still the old one. The message has 16 bits for the position.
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
        // The point is in the window's client coordinates, and Hit wants the viewport's. A click
        // on the background is still reported, with iItem -1 and no parameter.
        nm.iItem = list->Hit(QPoint(point.x, point.y) - list->ClientOffset(), flags, &column);
        nm.iSubItem = column;
        nm.ptAction = point;
        if (ListItem* item = list->At(nm.iItem))
            nm.lParam = item->param;
        list->Notify(nm.hdr, code);
        // A double click on an item also activates it, after NM_DBLCLK has been handled.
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
        // The owner gets a pointer into this local copy, so it must live until Notify returns. The
        // size passed counts the closing null: 4 for a text of three bytes.
        std::string buffer = list->TextOf(item, 0).Bytes();
        info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        info.item.iItem = list->IndexOf(item);
        info.item.state = list->FullState(item);
        info.item.lParam = item->param;
        info.item.pszText = buffer.data();
        info.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
        // A nonzero answer refuses the edit, and the hook then returns false.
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
        // A null text means the edit was given up; the owner still hears of its end, with a null
        // pointer and length 0.
        info.item.pszText = text ? buffer.data() : nullptr;
        info.item.cchTextMax = text ? static_cast<int>(buffer.size()) + 1 : 0;
        const LRESULT keep = list->Notify(info.hdr, LVN_ENDLABELEDIT);
        // The handler may have changed the list, so the item is looked up again by its row before
        // it is written to.
        item = list->At(info.item.iItem);
        // The new text is stored only if the owner accepts it with a nonzero answer. A callback
        // text stays with the owner, who is expected to keep the new one.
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
        // In the report the editor covers the label part of the first cell; in the other views it
        // takes the label's rectangle as drawn, which can be as narrow as the text.
        return list->view == LVS_REPORT ? list->LabelRect(item) : list->Geometry(index.row()).label;
    };
    // The hooks hold the widget by plain pointer, so they must not be called after it is
    // destroyed.
    ctl::InstallLabelEditing(list, std::move(hooks));
}
} // namespace listview

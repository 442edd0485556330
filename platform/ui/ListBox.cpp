#include "platform/ui/ListBox.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/ControlDefs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CListBox, CWnd)

namespace {

constexpr int kTextRole = Qt::UserRole + 1; // the item's text as given (QByteArray)
constexpr int kDataRole = Qt::UserRole + 2; // the item data (qulonglong)
constexpr int kDefaultTabStop = 32;         // dialog units

HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

// The list and what the box keeps beside its items.
class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

    int quiet = 0;      // the program is changing the selection: no notification
    int itemHeight = 0; // 0: the font's height
    int columnWidth = 0; // multi-column boxes; 0: fifteen average characters
    std::vector<int> tabStops;

    // Lines just inserted or removed are placed only at the next layout.
    void Settle() { executeDelayedItemsLayout(); }
    int DefaultItemHeight() const
    {
        if (itemHeight > 0)
            return itemHeight;
        // Owner-drawn lines are measured in the font their DC draws with.
        auto* self = const_cast<ListWidget*>(this);
        if (ctl::StyleOf(HandleOf(self)) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
            if (const int height = ctl::ItemFontHeight(CWnd::FromHandle(HandleOf(self))); height > 0)
                return height;
        return fontMetrics().height();
    }
    int ColumnWidth() const { return columnWidth > 0 ? columnWidth : 15 * fontMetrics().averageCharWidth(); }
    CString Text(int row) const { return CString::FromAnsi(item(row)->data(kTextRole).toByteArray().toStdString()); }
    UINT_PTR Data(int row) const { return static_cast<UINT_PTR>(item(row)->data(kDataRole).toULongLong()); }
    // Columns as high as the box, scrolled sideways only. The view wraps a
    // column when an item reaches its last pixel row, so a viewport one
    // pixel taller lets the last whole item fit, as many as the height holds.
    void FlowInColumns()
    {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setViewportMargins(0, 0, 0, -1);
    }
    bool Valid(WPARAM index) const { return ctl::IndexOf(index) >= 0 && ctl::IndexOf(index) < count(); }

    bool coloured = false; // the parent's colours are applied

protected:
    // The parent may choose the colours (WM_CTLCOLORLISTBOX) before every paint.
    void paintEvent(QPaintEvent* e) override
    {
        // The viewport was filled before this paint: in the old colour when they changed.
        if (ctl::ApplyParentColours(this, WM_CTLCOLORLISTBOX, QPalette::Base, QPalette::Text, coloured))
            QPainter(viewport()).fillRect(e->rect(), palette().color(QPalette::Base));
        QListWidget::paintEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QListWidget::focusInEvent(e);
        if (e->reason() != Qt::PopupFocusReason)
            ctl::Notify(HandleOf(this), LBN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QListWidget::focusOutEvent(e);
        if (e->reason() != Qt::PopupFocusReason)
            ctl::Notify(HandleOf(this), LBN_KILLFOCUS);
    }
};

// Item heights, and the text at its tab stops for LBS_USETABSTOPS.
class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(ListWidget* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!index.data(Qt::SizeHintRole).isValid())
            size.setHeight(m_list->DefaultItemHeight());
        if (ctl::StyleOf(HandleOf(m_list)) & LBS_MULTICOLUMN)
            size.setWidth(m_list->ColumnWidth());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const DWORD style = ctl::StyleOf(HandleOf(m_list));
        if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
            UINT state = 0;
            if (option.state & QStyle::State_Selected)
                state |= ODS_SELECTED;
            if (option.state & QStyle::State_HasFocus)
                state |= ODS_FOCUS;
            if (!(option.state & QStyle::State_Enabled))
                state |= ODS_DISABLED;
            const QRect r = option.rect;
            const QWidget* viewport = m_list->viewport();
            ctl::DrawOwnerItem(CWnd::FromHandle(HandleOf(m_list)), *painter,
                               RECT{0, 0, viewport->width(), viewport->height()}, ODT_LISTBOX,
                               static_cast<UINT>(index.row()), ODA_DRAWENTIRE, state,
                               RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                               static_cast<UINT_PTR>(index.data(kDataRole).toULongLong()));
            return;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!(style & LBS_USETABSTOPS) || !text.contains(QChar('\t')))
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style_ = widget ? widget->style() : QApplication::style();
        style_->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect area = style_->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const int unit = std::max(1, opt.fontMetrics.averageCharWidth());
        const auto stopAfter = [&](int x) {
            const std::vector<int>& stops = m_list->tabStops;
            for (size_t i = 0; i < stops.size() && stops.size() > 1; ++i)
                if (stops[i] * unit / 4 > x)
                    return stops[i] * unit / 4;
            const int every = std::max(1, (stops.size() == 1 ? stops[0] : kDefaultTabStop) * unit / 4);
            return (x / every + 1) * every;
        };
        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        int x = 0;
        const QStringList parts = text.split(QChar('\t'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                x = stopAfter(x);
            painter->drawText(area.adjusted(x, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
            x += opt.fontMetrics.horizontalAdvance(parts[i]);
        }
        painter->restore();
    }

private:
    ListWidget* m_list;
};

ListWidget* ListOf(QWidget* widget) { return dynamic_cast<ListWidget*>(widget); }

bool IsMultiple(DWORD style) { return style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

std::vector<int> SelectedRows(const ListWidget* list)
{
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("LISTBOX", [] { return static_cast<CWnd*>(new CListBox); }), true);

} // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, "LISTBOX", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CListBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* list = new ListWidget(parent);
    list->setItemDelegate(new ListDelegate(list));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setSelectionMode((cs.style & LBS_NOSEL)             ? QAbstractItemView::NoSelection
                           : (cs.style & LBS_EXTENDEDSEL)     ? QAbstractItemView::ExtendedSelection
                           : (cs.style & LBS_MULTIPLESEL)     ? QAbstractItemView::MultiSelection
                                                              : QAbstractItemView::SingleSelection);
    const Qt::ScrollBarPolicy shown = (cs.style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    list->setVerticalScrollBarPolicy((cs.style & WS_VSCROLL) ? shown : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((cs.style & WS_HSCROLL) ? shown : Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(!(cs.style & LBS_OWNERDRAWVARIABLE));
    if (cs.style & LBS_MULTICOLUMN)
        list->FlowInColumns();
    if (!(cs.style & WS_BORDER) && !(cs.dwExStyle & WS_EX_CLIENTEDGE))
        list->setFrameStyle(QFrame::NoFrame);
    return list;
}

void CListBox::ConnectWidget()
{
    ListWidget* list = ListOf(m_pWidget);
    if (!list)
        return;
    const HWND hWnd = m_hWnd;
    // The mouse over the lines (moves too, for boxes that follow it) reaches the box's messages.
    list->viewport()->setMouseTracking(true);
    ctl::ForwardMouse(list->viewport(), list);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list, hWnd] {
        if (!list->quiet && (ctl::StyleOf(hWnd) & LBS_NOTIFY))
            ctl::Notify(hWnd, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [hWnd] {
        if (ctl::StyleOf(hWnd) & LBS_NOTIFY)
            ctl::Notify(hWnd, LBN_DBLCLK);
    });
    // A fixed owner-drawn box asks its owner for the height of its items once.
    if (GetStyle() & LBS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = m_nID;
        measure.itemWidth = static_cast<UINT>(list->width());
        measure.itemHeight = static_cast<UINT>(list->DefaultItemHeight());
        ctl::SendOwnerItemMessage(this, WM_MEASUREITEM, &measure);
        list->itemHeight = static_cast<int>(measure.itemHeight);
    }
}

BOOL CListBox::HasStrings() const
{
    const DWORD style = GetStyle();
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

int CListBox::InsertAt(int index, LPARAM item)
{
    ListWidget* list = ListOf(m_pWidget);
    auto* entry = new QListWidgetItem;
    if (HasStrings()) {
        const CString text = CString::FromAnsi(item ? reinterpret_cast<const char*>(item) : "");
        entry->setData(kTextRole, QByteArray::fromStdString(text.Bytes()));
        entry->setText(QString::fromUtf8(text.ToUtf8()));
        entry->setData(kDataRole, 0ULL);
    } else {
        entry->setData(kDataRole, static_cast<qulonglong>(item));
    }
    ++list->quiet;
    list->insertItem(index, entry);
    --list->quiet;
    if (GetStyle() & LBS_OWNERDRAWVARIABLE) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = m_nID;
        measure.itemID = static_cast<UINT>(index);
        measure.itemWidth = static_cast<UINT>(list->viewport()->width());
        measure.itemHeight = static_cast<UINT>(list->DefaultItemHeight());
        measure.itemData = static_cast<UINT_PTR>(item);
        ctl::SendOwnerItemMessage(this, WM_MEASUREITEM, &measure);
        entry->setSizeHint(QSize(static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight)));
    }
    return index;
}

// WM_DELETEITEM goes to the owner for every removed item that carries data.
void CListBox::SendDeleteItem(int index)
{
    const UINT_PTR data = ListOf(m_pWidget)->Data(index);
    if (!data)
        return;
    DELETEITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = m_nID;
    item.itemID = static_cast<UINT>(index);
    item.hwndItem = m_hWnd;
    item.itemData = data;
    ctl::SendOwnerItemMessage(this, WM_DELETEITEM, &item);
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ctl::NoteDefault(message);
    ListWidget* list = ListOf(m_pWidget);
    if (!list)
        return CWnd::DefWindowProc(message, wParam, lParam);
    const DWORD style = GetStyle();
    const int count = list->count();
    const auto index = ctl::IndexOf(wParam);
    // The item of lParam (added or searched for) against item i, through the owner.
    const auto compareWith = [&](int i) {
        COMPAREITEMSTRUCT compare;
        compare.CtlType = ODT_LISTBOX;
        compare.CtlID = m_nID;
        compare.hwndItem = m_hWnd;
        compare.itemID1 = static_cast<UINT>(-1);
        compare.itemData1 = static_cast<UINT_PTR>(lParam);
        compare.itemID2 = static_cast<UINT>(i);
        compare.itemData2 = list->Data(i);
        return static_cast<int>(ctl::SendOwnerItemMessage(this, WM_COMPAREITEM, &compare));
    };
    const auto textParam = [&] { return CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : ""); };
    // The find rules: prefix or whole text without case; items without
    // strings compare through CompareItem when sorted, by their data otherwise.
    const auto find = [&](bool exact) {
        const CString wanted = HasStrings() ? textParam() : CString();
        return ctl::FindFrom(count, wParam, [&](int i) {
            if (HasStrings())
                return exact ? list->Text(i).CompareNoCase(wanted) == 0 : ctl::StartsWithNoCase(list->Text(i), wanted);
            if (!(style & LBS_SORT))
                return list->Data(i) == static_cast<UINT_PTR>(lParam);
            return compareWith(i) == 0;
        });
    };
    const auto quietly = [list](auto change) {
        ++list->quiet;
        change();
        --list->quiet;
    };
    switch (message) {
    case LB_ADDSTRING: {
        if (!(style & LBS_SORT))
            return InsertAt(count, lParam);
        const CString text = HasStrings() ? textParam() : CString();
        return InsertAt(ctl::SortedInsertIndex(count, [&](int i) {
                            return HasStrings() ? text.CompareNoCase(list->Text(i)) : compareWith(i);
                        }),
                        lParam);
    }
    case LB_INSERTSTRING:
        if (index < -1 || index > count)
            return LB_ERR;
        return InsertAt(index == -1 ? count : index, lParam);
    case LB_DELETESTRING:
        if (!list->Valid(wParam))
            return LB_ERR;
        SendDeleteItem(index);
        quietly([&] { delete list->takeItem(index); });
        return list->count();
    case LB_RESETCONTENT:
        for (int i = 0; i < count; ++i)
            SendDeleteItem(i);
        quietly([&] { list->clear(); });
        return 0;
    case LB_GETCOUNT:
        return count;
    case LB_GETTEXT: {
        if (!list->Valid(wParam) || !lParam)
            return LB_ERR;
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!HasStrings()) {
            const UINT_PTR data = list->Data(index);
            std::memcpy(buffer, &data, sizeof data);
            return sizeof data;
        }
        const CString text = list->Text(index);
        std::memcpy(buffer, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
        return text.GetLength();
    }
    case LB_GETTEXTLEN:
        if (!list->Valid(wParam))
            return LB_ERR;
        return HasStrings() ? list->Text(index).GetLength() : static_cast<int>(sizeof(UINT_PTR));
    case LB_GETITEMDATA:
        return list->Valid(wParam) ? static_cast<LRESULT>(list->Data(index)) : LRESULT{LB_ERR};
    case LB_SETITEMDATA:
        if (index == -1) {
            for (int i = 0; i < count; ++i)
                list->item(i)->setData(kDataRole, static_cast<qulonglong>(lParam));
            return TRUE;
        }
        if (!list->Valid(wParam))
            return LB_ERR;
        list->item(index)->setData(kDataRole, static_cast<qulonglong>(lParam));
        return TRUE;
    case LB_SETCURSEL:
        if (IsMultiple(style))
            return LB_ERR;
        if (index == -1) {
            quietly([&] { list->clearSelection(); });
            return LB_ERR;
        }
        if (!list->Valid(wParam))
            return LB_ERR;
        quietly([&] { list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect); });
        list->scrollToItem(list->item(index));
        return index;
    case LB_GETCURSEL: {
        const std::vector<int> rows = SelectedRows(list);
        if (IsMultiple(style))
            return rows.empty() ? 0 : std::max(list->currentRow(), 0);
        return rows.empty() ? LB_ERR : rows.front();
    }
    case LB_SETSEL: {
        if (!IsMultiple(style))
            return LB_ERR;
        const auto target = static_cast<int>(lParam);
        if (target != -1 && (target < 0 || target >= count))
            return LB_ERR;
        quietly([&] {
            for (int i = target == -1 ? 0 : target; i < (target == -1 ? count : target + 1); ++i)
                list->item(i)->setSelected(wParam != 0);
        });
        return 0;
    }
    case LB_GETSEL:
        return list->Valid(wParam) ? (list->item(index)->isSelected() ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return IsMultiple(style) ? static_cast<LRESULT>(SelectedRows(list).size()) : LRESULT{LB_ERR};
    case LB_GETSELITEMS: {
        if (!IsMultiple(style))
            return LB_ERR;
        const std::vector<int> rows = SelectedRows(list);
        const size_t n = std::min(rows.size(), static_cast<size_t>(wParam));
        if (lParam)
            std::copy_n(rows.begin(), n, reinterpret_cast<int*>(lParam));
        return static_cast<LRESULT>(n);
    }
    case LB_FINDSTRING:
        return find(false);
    case LB_FINDSTRINGEXACT:
        return find(true);
    case LB_SELECTSTRING: {
        const int found = find(false);
        if (found < 0)
            return LB_ERR;
        quietly([&] {
            if (IsMultiple(style))
                list->item(found)->setSelected(true);
            else
                list->setCurrentRow(found, QItemSelectionModel::ClearAndSelect);
        });
        list->scrollToItem(list->item(found));
        return found;
    }
    case LB_GETTOPINDEX: {
        list->Settle();
        const QModelIndex top = list->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
        if (!list->Valid(wParam))
            return count == 0 && index == 0 ? 0 : LB_ERR;
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETITEMRECT: {
        if (!list->Valid(wParam) || !lParam)
            return LB_ERR;
        list->Settle();
        const QRect r = list->visualItemRect(list->item(index));
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return 0;
    }
    case LB_SETTABSTOPS: {
        const auto* stops = reinterpret_cast<const int*>(lParam);
        list->tabStops.assign(stops, stops ? stops + wParam : stops);
        list->viewport()->update();
        return TRUE;
    }
    case LB_SETCOLUMNWIDTH:
        list->columnWidth = static_cast<int>(wParam);
        list->doItemsLayout();
        return 0;
    case LB_SETHORIZONTALEXTENT:
        // The list scrolls as wide as its items need.
        return 0;
    case LB_SETITEMHEIGHT:
        if (lParam <= 0 || lParam > 255)
            return LB_ERR;
        if (style & LBS_OWNERDRAWVARIABLE) {
            if (!list->Valid(wParam))
                return LB_ERR;
            list->item(index)->setSizeHint(QSize(list->item(index)->sizeHint().width(), static_cast<int>(lParam)));
        } else {
            list->itemHeight = static_cast<int>(lParam);
            list->doItemsLayout();
        }
        return 0;
    case LB_GETITEMHEIGHT:
        if ((style & LBS_OWNERDRAWVARIABLE) && list->Valid(wParam) && list->item(index)->sizeHint().isValid())
            return list->item(index)->sizeHint().height();
        return list->DefaultItemHeight();
    case WM_DESTROY:
        for (int i = 0; i < count; ++i)
            SendDeleteItem(i);
        return CWnd::DefWindowProc(message, wParam, lParam);
    case OCM_DRAWITEM:
        ctl::ReflectedFlag() = true;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case OCM_MEASUREITEM:
        ctl::ReflectedFlag() = true;
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case OCM_COMPAREITEM:
        ctl::ReflectedFlag() = true;
        return CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
    case OCM_DELETEITEM:
        ctl::ReflectedFlag() = true;
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Member functions send the messages, so that a derived class's map sees them.

LPARAM CListBox::ItemParam(LPCTSTR item, CString& bytes) const
{
    if (!HasStrings())
        return reinterpret_cast<LPARAM>(item);
    bytes = CString(item);
    return reinterpret_cast<LPARAM>(bytes.GetString());
}

using ctl::IndexParam;
using ctl::Query;

int CListBox::GetCount() const { return Query(this, LB_GETCOUNT); }
int CListBox::GetCurSel() const { return Query(this, LB_GETCURSEL); }
int CListBox::SetCurSel(int select) { return Query(this, LB_SETCURSEL, IndexParam(select)); }
int CListBox::GetSel(int index) const { return Query(this, LB_GETSEL, IndexParam(index)); }
int CListBox::SetSel(int index, BOOL select) { return Query(this, LB_SETSEL, static_cast<WPARAM>(select), index); }
int CListBox::GetSelCount() const { return Query(this, LB_GETSELCOUNT); }

int CListBox::GetSelItems(int maxItems, int* items) const
{
    return Query(this, LB_GETSELITEMS, IndexParam(maxItems), reinterpret_cast<LPARAM>(items));
}

int CListBox::GetText(int index, LPTSTR buffer) const
{
    return Query(this, LB_GETTEXT, IndexParam(index), reinterpret_cast<LPARAM>(buffer));
}

void CListBox::GetText(int index, CString& text) const
{
    const int length = GetTextLen(index);
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    GetText(index, text.GetBuffer(length + 1));
    text.ReleaseBuffer(length);
}

int CListBox::GetTextLen(int index) const { return Query(this, LB_GETTEXTLEN, IndexParam(index)); }

DWORD_PTR CListBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(const_cast<CListBox*>(this)->SendMessage(LB_GETITEMDATA, IndexParam(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return Query(this, LB_SETITEMDATA, IndexParam(index), static_cast<LPARAM>(data));
}

void* CListBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

int CListBox::AddString(LPCTSTR item)
{
    CString bytes;
    return Query(this, LB_ADDSTRING, 0, ItemParam(item, bytes));
}

int CListBox::InsertString(int index, LPCTSTR item)
{
    CString bytes;
    return Query(this, LB_INSERTSTRING, IndexParam(index), ItemParam(item, bytes));
}

int CListBox::DeleteString(UINT index) { return Query(this, LB_DELETESTRING, index); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::FindString(int startAfter, LPCTSTR item) const
{
    CString bytes;
    return Query(this, LB_FINDSTRING, IndexParam(startAfter), ItemParam(item, bytes));
}

int CListBox::FindStringExact(int startAfter, LPCTSTR item) const
{
    CString bytes;
    return Query(this, LB_FINDSTRINGEXACT, IndexParam(startAfter), ItemParam(item, bytes));
}

int CListBox::SelectString(int startAfter, LPCTSTR item)
{
    CString bytes;
    return Query(this, LB_SELECTSTRING, IndexParam(startAfter), ItemParam(item, bytes));
}

int CListBox::GetTopIndex() const { return Query(this, LB_GETTOPINDEX); }
int CListBox::SetTopIndex(int index) { return Query(this, LB_SETTOPINDEX, IndexParam(index)); }
int CListBox::GetItemRect(int index, RECT* rect) const
{
    return Query(this, LB_GETITEMRECT, IndexParam(index), reinterpret_cast<LPARAM>(rect));
}
BOOL CListBox::SetTabStops() { return Query(this, LB_SETTABSTOPS); }
BOOL CListBox::SetTabStops(const int& eachStop) { return SetTabStops(1, &eachStop); }

BOOL CListBox::SetTabStops(int count, const int* stops)
{
    return Query(this, LB_SETTABSTOPS, IndexParam(count), reinterpret_cast<LPARAM>(stops));
}

void CListBox::SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, IndexParam(extent)); }
void CListBox::SetColumnWidth(int width) { SendMessage(LB_SETCOLUMNWIDTH, IndexParam(width)); }
int CListBox::GetItemHeight(int index) const { return Query(this, LB_GETITEMHEIGHT, IndexParam(index)); }

int CListBox::SetItemHeight(int index, UINT height)
{
    return Query(this, LB_SETITEMHEIGHT, IndexParam(index), MAKELPARAM(static_cast<WORD>(height), 0));
}

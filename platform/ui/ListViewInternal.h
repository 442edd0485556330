#pragma once
// What the files of the list view control share: its items and columns, and
// the widget that stands for the control. Not for callers outside platform/ui.

#include "platform/ui/ItemViewSupport.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/QtBridge.h"

#include <QScrollBar>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace listview {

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

// The comparison of a sort going on, on this thread.
extern thread_local const std::function<int(const ListItem&, const ListItem&)>* g_compare;

class ListWidget : public ctl::ItemViewWidget<ListWidget, NMLVCUSTOMDRAW> {
public:
    explicit ListWidget(QWidget* parent);

    int Count() const { return topLevelItemCount(); }
    ListItem* At(int index) const;
    int IndexOf(const QTreeWidgetItem* item) const { return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)); }
    ListItem* FromIndex(const QModelIndex& index) const { return static_cast<ListItem*>(itemFromIndex(index)); }

    void ApplyStyle(DWORD style);
    UINT FullState(const ListItem* item) const;
    CString TextOf(const ListItem* item, int sub) const;

    // --- State notifications ------------------------------------------------------
    // Reports every item whose selection or focus differs from what was last
    // reported: first the items that lost a state, then those that gained one.
    void SyncStates();
    LRESULT NotifyChange(UINT code, ListItem* item, UINT oldState, UINT newState, UINT changed);
    void NotifyChanged(ListItem* item, UINT oldState, UINT newState, UINT changed);

    // LVM_SETITEMSTATE for one item: LVN_ITEMCHANGING first, which may refuse.
    bool SetState(ListItem* item, UINT state, UINT mask);

    // --- Items -------------------------------------------------------------------
    void ApplyItem(ListItem* item, const LVITEM& lv);
    int Insert(const LVITEM& lv);
    BOOL Delete(int index);
    BOOL DeleteAll();

    // --- Columns -------------------------------------------------------------------
    void ApplyColumns();
    int InsertColumn(int index, const LVCOLUMN& info);
    BOOL DeleteColumn(int index);
    int AutoWidth(int column, bool withHeader) const;

    // --- Geometry --------------------------------------------------------------------
    QRect RowRect(const ListItem* item) const;
    QRect CellRect(const ListItem* item, int column) const;

    // The label part of column 0 (after the check box and the icon); `check`
    // gets the box, `icon` the image (empty without a small image list).
    QRect LabelRect(const ListItem* item, QRect* check = nullptr, QRect* icon = nullptr) const;
    int Hit(QPoint p, UINT& flags, int* column) const;
    int TopIndex() const;
    int CountPerPage() const;

    // --- Images ------------------------------------------------------------------------
    // The list in a slot, null when none is set or it was destroyed since.
    HIMAGELIST Images(int which) const;
    static QSize ImageSize(HIMAGELIST list);
    // The report shows the small images in its first column; an item whose image
    // the list does not have keeps an empty place, so that the labels stay aligned.
    QVariant Decoration(const ListItem* item) const;
    void ImagesChanged();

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
    QSize Area() const;
    int TextWidth(const ListItem* item) const { return fontMetrics().horizontalAdvance(ToQt(TextOf(item, 0))); }
    // Icon and label side by side, as the small-icon and list views show them.
    int RowWidth(const ListItem* item, const Layout& m) const;
    Layout Measure() const;

    // Gives every item of an icon view that has no place yet the first slot no
    // item stands in: row by row, or column by column with LVS_ALIGNLEFT.
    void Place(const Layout& m);
    // The layout, with every item of an icon view placed.
    Layout Laid() const;
    void Unplace();
    QPoint Scrolled() const { return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()); }

    // An item's parts in viewport coordinates (`index` is its row).
    Parts Geometry(const ListItem* item, int index, const Layout& m) const;
    Parts Geometry(int index) const { return Geometry(At(index), index, Laid()); }

    int HitIcons(QPoint p, UINT& flags) const;

    // Moves an item of an icon view to `where` (viewport coordinates).
    bool MoveItem(ListItem* item, QPoint where);
    void Arrange();
    void SetExStyle(DWORD mask, DWORD value);

    // --- Sorting -------------------------------------------------------------------------
    void Sort(const std::function<int(const ListItem&, const ListItem&)>& compare);
    HWND EditLabel(int index);

    // --- Custom draw and focus ----------------------------------------------------------
    // Selected rows keep the highlight whatever colours the program chooses.
    static constexpr bool kColorsOnSelection = false;
    void DescribeRow(const ListItem* item, NMLVCUSTOMDRAW& cd) const;
    void FocusGained() { SyncStates(); }

    void PaintItems(QPaintEvent* e);

    // One item of the icon, small-icon or list view: its image, then its label,
    // highlighted when selected (greyed when the list has not the focus and
    // keeps its selection visible), with the focus frame.
    void DrawIcon(QPainter& painter, const ListItem* item, const Parts& parts) const;

    // The item view's geometry in the views the list lays out itself.
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& p) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // A label that grows or shrinks moves nothing but may leave pixels behind.
    void dataChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles = QList<int>()) override;

protected:
    // The tree finds the double-clicked row by its own rows; the other views are not rows.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    int horizontalOffset() const override { return view == LVS_REPORT ? QTreeWidget::horizontalOffset() : horizontalScrollBar()->value(); }
    int verticalOffset() const override { return view == LVS_REPORT ? QTreeWidget::verticalOffset() : verticalScrollBar()->value(); }

    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    // The arrows follow the order of the items: down the columns of the list,
    // along the rows of the icon views.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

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
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    // A press on an item's check box toggles it and leaves the selection as it
    // is, so that an owner can give the change to every selected item.
    bool ToggleCheckAt(QMouseEvent* e);

    // A click on the selected item edits its label a moment later.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;
};

// Wires the widget's signals to the list's notifications and label editing.
void Connect(ListWidget* list);

} // namespace listview

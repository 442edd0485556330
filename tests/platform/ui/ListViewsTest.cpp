// The list control's views and images: where each view puts an item's image
// and label, what it draws there, and the places the program gives items in
// the icon views.
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"

#include "PictureMatch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <QTreeWidget>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

enum : UINT { kList = 21 };
const QColor kMagenta(255, 0, 255);

// The parent: answers custom draw as told and records selection changes.
class CListParent : public CWnd {
public:
    bool customDraw = false;
    bool skipItems = false;
    COLORREF itemText = CLR_DEFAULT;
    std::vector<int> drawn;
    std::vector<int> selected;
    std::vector<int> doubleClicked;

    BOOL Make() { return CreateEx(0, "", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }

    void OnCustomDraw(NMHDR* hdr, LRESULT* result)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        *result = CDRF_DODEFAULT;
        if (!customDraw)
            return;
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
        } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            drawn.push_back(static_cast<int>(cd->nmcd.dwItemSpec));
            if (itemText != CLR_DEFAULT)
                cd->clrText = itemText;
            *result = skipItems ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
        }
    }
    void OnDblClk(NMHDR* hdr, LRESULT*) { doubleClicked.push_back(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem); }
    void OnItemChanged(NMHDR* hdr, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if ((nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED))
            selected.push_back(nm->iItem);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListParent, CWnd)
    ON_NOTIFY(NM_CUSTOMDRAW, kList, OnCustomDraw)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, kList, OnDblClk)
END_MESSAGE_MAP()

// An image list of `size` × `size` images of the given colours, each with a
// transparent (magenta) square in its top-left corner.
bool MakeImages(CImageList& images, int size, std::initializer_list<QColor> colours)
{
    QImage strip(size * static_cast<int>(colours.size()), size, QImage::Format_RGB32);
    int x = 0;
    for (const QColor& colour : colours) {
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px)
                strip.setPixelColor(x + px, py, px < 4 && py < 4 ? kMagenta : colour);
        x += size;
    }
    CBitmap bitmap;
    return images.Create(size, size, ILC_MASK | ILC_COLOR24, 4, 4) && bitmap.CreateFromImage(strip) &&
           images.Add(&bitmap, RGB(255, 0, 255)) == 0;
}

QImage Shown(CListCtrl& list) { return ShownOnScreen(list); }

// Whether the opaque pixels of `picture` show with its top-left corner at `at`.
bool ShowsPicture(const QImage& shown, const QImage& picture, QPoint at)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255 && shown.pixel(at.x() + x, at.y() + y) != picture.pixel(x, y))
                return false;
    return true;
}

// Whether a pixel of `r` has about that colour (glyph edges are smoothed).
bool HasColour(const QImage& shown, const CRect& r, QColor colour)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}

CRect ItemRect(const CListCtrl& list, int index, UINT code)
{
    CRect r;
    EXPECT_TRUE(list.GetItemRect(index, &r, code));
    return r;
}

CPoint Position(const CListCtrl& list, int index)
{
    POINT p{-1, -1};
    EXPECT_TRUE(list.GetItemPosition(index, &p));
    return CPoint(p.x, p.y);
}

void Click(QWidget* w, QPoint p)
{
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void DoubleClick(QWidget* w, QPoint p)
{
    Click(w, p);
    QMouseEvent twice(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void Key(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(ListViews, EveryViewDrawsTheItemImageInItsIconRect)
{
    CListParent parent;
    ASSERT_TRUE(parent.Make());
    CImageList small, normal;
    ASSERT_TRUE(MakeImages(small, 16, {QColor(200, 0, 0), QColor(0, 0, 200)}));
    ASSERT_TRUE(MakeImages(normal, 32, {QColor(0, 160, 0), QColor(220, 200, 0)}));
    // The focus stays in another control of the window.
    CEdit elsewhere;
    ASSERT_TRUE(elsewhere.Create(WS_CHILD | WS_VISIBLE, CRect(0, 250, 60, 270), &parent, 1));

    for (const DWORD view : {LVS_REPORT, LVS_SMALLICON, LVS_LIST, LVS_ICON}) {
        SCOPED_TRACE(view);
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | view, CRect(0, 0, 300, 200), &parent, kList));
        EXPECT_EQ(list.SetImageList(&small, LVSIL_SMALL), nullptr);
        EXPECT_EQ(list.SetImageList(&normal, LVSIL_NORMAL), nullptr);
        EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &small);
        EXPECT_EQ(list.GetImageList(LVSIL_STATE), nullptr);
        list.InsertColumn(0, "Nom", LVCFMT_LEFT, 150);
        list.InsertItem(0, "Alpha", 0);
        list.InsertItem(1, "Beta", 1);
        list.InsertItem(2, "Gamma", 7); // an image the list does not have

        CImageList& images = view == LVS_ICON ? normal : small;
        const int size = view == LVS_ICON ? 32 : 16;
        // Without the focus a selected item shows its image unchanged.
        elsewhere.SetFocus();
        list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        const QImage shown = Shown(list);
        for (int item : {0, 1}) {
            const CRect icon = ItemRect(list, item, LVIR_ICON);
            const CRect label = ItemRect(list, item, LVIR_LABEL);
            EXPECT_EQ(icon.Width(), size);
            EXPECT_EQ(icon.Height(), size);
            EXPECT_TRUE(ShowsPicture(shown, ImageList_Picture(images, item), QPoint(icon.left, icon.top)));
            EXPECT_NE(shown.pixelColor(icon.left, icon.top), kMagenta); // the mask is honoured
            if (view == LVS_ICON) {
                EXPECT_GE(label.top, icon.bottom);
            } else {
                EXPECT_GE(label.left, icon.right);
            }
        }
        // An item whose image is missing keeps its label in line with the others.
        if (view == LVS_REPORT || view == LVS_LIST) {
            EXPECT_EQ(ItemRect(list, 2, LVIR_LABEL).left, ItemRect(list, 0, LVIR_LABEL).left);
        }
        list.DestroyWindow();
    }
}

TEST(ListViews, ImageListDestroyedWhileShownIsNoLongerDrawn)
{
    CListParent parent;
    ASSERT_TRUE(parent.Make());
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_SMALLICON, CRect(0, 0, 200, 100), &parent, kList));
    auto* images = new CImageList;
    ASSERT_TRUE(MakeImages(*images, 16, {QColor(200, 0, 0)}));
    list.SetImageList(images, LVSIL_SMALL);
    list.InsertItem(0, "Alpha", 0);
    const CRect icon = ItemRect(list, 0, LVIR_ICON);
    EXPECT_TRUE(HasColour(Shown(list), icon, QColor(200, 0, 0)));
    delete images;
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), nullptr);
    list.Invalidate(); // its next paint
    EXPECT_FALSE(HasColour(Shown(list), icon, QColor(200, 0, 0)));
}

// The program places the entries of a small-icon list itself: it asks where
// the list put a new item and moves it a little to the right.
TEST(ListViews, SmallIconItemsKeepThePlaceTheProgramGivesThem)
{
    CListParent parent;
    ASSERT_TRUE(parent.Make());
    CImageList small;
    ASSERT_TRUE(MakeImages(small, 16, {QColor(200, 0, 0), QColor(0, 0, 200)}));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_SMALLICON | LVS_SHOWSELALWAYS, CRect(0, 0, 140, 200), &parent, kList));
    list.SetImageList(&small, LVSIL_SMALL);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, i == 0 ? "Dossier" : "Partie", i == 0 ? 0 : 1);
    const CPoint p0 = Position(list, 0), p1 = Position(list, 1), p2 = Position(list, 2);
    EXPECT_EQ(p0, CPoint(0, 0));
    EXPECT_EQ(p1.x, 0); // a narrow list holds one item per row
    EXPECT_GT(p1.y, p0.y);
    EXPECT_GT(p2.y, p1.y);

    EXPECT_TRUE(list.SetItemPosition(1, CPoint(p1.x + 16, p1.y)));
    EXPECT_EQ(Position(list, 1), CPoint(p1.x + 16, p1.y));
    const CRect icon = ItemRect(list, 1, LVIR_ICON);
    EXPECT_EQ(icon.left, 16);
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(icon.CenterPoint(), &flags), 1);
    EXPECT_EQ(flags, LVHT_ONITEMICON);
    EXPECT_EQ(list.HitTest(CPoint(2, icon.CenterPoint().y), &flags), -1); // where it stood before
    EXPECT_TRUE(HasColour(Shown(list), icon, QColor(0, 0, 200)));

    // A new item takes the next free place; the moved one is not pushed aside.
    list.InsertItem(3, "Index", 1);
    EXPECT_EQ(Position(list, 3), CPoint(0, p2.y + (p2.y - p1.y)));
    EXPECT_EQ(Position(list, 1), CPoint(p1.x + 16, p1.y));

    // A click on the moved item's label selects it.
    const CRect label = ItemRect(list, 1, LVIR_LABEL);
    Click(static_cast<QTreeWidget*>(list.GetWidget())->viewport(), QPoint(label.CenterPoint().x, label.CenterPoint().y));
    EXPECT_EQ(parent.selected, std::vector<int>{1});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);

    // The label editor lies over the label, not over the picture.
    ASSERT_TRUE(list.ModifyStyle(0, LVS_EDITLABELS));
    CEdit* edit = list.EditLabel(1);
    ASSERT_NE(edit, nullptr);
    CRect placed;
    edit->GetWindowRect(&placed);
    list.ScreenToClient(&placed);
    EXPECT_EQ(placed.left, label.left);
    EXPECT_EQ(edit->GetWindowText(), CString("Partie"));

    // Arranging puts every item back into the grid.
    EXPECT_TRUE(list.Arrange(0));
    EXPECT_EQ(Position(list, 1), p1);
    // Only the icon views move items.
    list.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
    EXPECT_FALSE(list.SetItemPosition(1, CPoint(50, 50)));
}

TEST(ListViews, ListViewRunsItemsDownColumnsAndScrollsSideways)
{
    CListParent parent;
    ASSERT_TRUE(parent.Make());
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_LIST, CRect(0, 0, 120, 80), &parent, kList));
    for (int i = 0; i < 12; ++i) {
        CString text;
        text.Format("Edition %d", i);
        list.InsertItem(i, text);
    }
    const CRect first = ItemRect(list, 0, LVIR_BOUNDS);
    EXPECT_EQ(ItemRect(list, 1, LVIR_BOUNDS).left, first.left);
    EXPECT_EQ(ItemRect(list, 1, LVIR_BOUNDS).top, first.bottom);
    int rows = 1;
    while (rows < 12 && ItemRect(list, rows, LVIR_BOUNDS).left == first.left)
        ++rows;
    ASSERT_LT(rows, 12);
    EXPECT_EQ(ItemRect(list, rows, LVIR_BOUNDS).top, first.top);
    EXPECT_GE(ItemRect(list, rows, LVIR_BOUNDS).left, first.right);

    // The arrows follow the columns.
    QWidget* view = list.GetWidget();
    view->setFocus();
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Key(view, Qt::Key_Right);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), rows);
    Key(view, Qt::Key_Down);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), rows + 1);

    // The last item lies beyond the right edge until it is made visible.
    CRect client;
    list.GetClientRect(&client);
    EXPECT_GE(ItemRect(list, 11, LVIR_BOUNDS).left, client.right);
    EXPECT_TRUE(list.EnsureVisible(11, FALSE));
    const CRect last = ItemRect(list, 11, LVIR_BOUNDS);
    EXPECT_GE(last.left, 0);
    EXPECT_LE(last.right, client.right);
    EXPECT_EQ(list.HitTest(last.CenterPoint()), 11);
    DoubleClick(static_cast<QTreeWidget*>(view)->viewport(), QPoint(last.CenterPoint().x, last.CenterPoint().y));
    EXPECT_EQ(parent.doubleClicked, std::vector<int>{11});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 11);
}

TEST(ListViews, CustomDrawChoosesColoursOrSkipsItemsOfTheIconViews)
{
    CListParent parent;
    ASSERT_TRUE(parent.Make());
    CImageList small;
    ASSERT_TRUE(MakeImages(small, 16, {QColor(0, 0, 200)}));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_SMALLICON, CRect(0, 0, 200, 100), &parent, kList));
    list.SetImageList(&small, LVSIL_SMALL);
    list.InsertItem(0, "MMMM", 0);
    list.InsertItem(1, "WWWW", 0);
    const CRect label = ItemRect(list, 1, LVIR_LABEL);

    // The parent's answers change: the list is painted again.
    parent.customDraw = true;
    parent.itemText = RGB(255, 0, 0);
    list.Invalidate();
    EXPECT_TRUE(HasColour(Shown(list), label, QColor(255, 0, 0)));
    EXPECT_EQ(parent.drawn, (std::vector<int>{0, 1}));

    parent.skipItems = true;
    list.Invalidate();
    const QImage skipped = Shown(list);
    EXPECT_FALSE(HasColour(skipped, label, QColor(255, 0, 0)));
    EXPECT_FALSE(HasColour(skipped, ItemRect(list, 1, LVIR_ICON), QColor(0, 0, 200)));
}

// A selected row deleted from a view that places its items itself: the view
// repaints the selection it loses without reaching the row being deleted.
TEST(ListViews, DeletingASelectedItemOfEachViewKeepsTheOthers)
{
    CListParent parent;
    ASSERT_TRUE(parent.Make());
    for (const DWORD view : {LVS_REPORT, LVS_SMALLICON, LVS_LIST, LVS_ICON}) {
        SCOPED_TRACE(view);
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_SHOWSELALWAYS | view, CRect(0, 0, 300, 200), &parent, kList));
        list.InsertColumn(0, "Nom", LVCFMT_LEFT, 150);
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            list.InsertItem(list.GetItemCount(), name);
        list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        Shown(list);
        EXPECT_TRUE(list.DeleteItem(1));
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(1, 0), "Gamma");
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        list.DestroyWindow();
    }
}

// Aligned left, the icon views place their items down a column, then in the next.
TEST(ListViews, AlignedLeftItemsRunDownAColumn)
{
    CListParent parent;
    ASSERT_TRUE(parent.Make());
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_SMALLICON | LVS_ALIGNLEFT, CRect(0, 0, 300, 200), &parent, kList));
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        list.InsertItem(list.GetItemCount(), name);
    POINT first{}, second{}, third{};
    ASSERT_TRUE(list.GetItemPosition(0, &first));
    ASSERT_TRUE(list.GetItemPosition(1, &second));
    ASSERT_TRUE(list.GetItemPosition(2, &third));
    EXPECT_EQ(second.x, first.x);
    EXPECT_EQ(third.x, first.x);
    EXPECT_GT(second.y, first.y);
    EXPECT_GT(third.y, second.y);
}

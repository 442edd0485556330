// Image lists: cutting strips into cells, masks, the drawing styles, handle
// ownership, and the pictures a tree shows from its list.
#include "platform/draw/DC.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/TreeCtrl.h"

#include "PictureMatch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

COLORREF PixelOf(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

QRgb Q(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A strip of 4 × 4 cells of the given colours, each with its top-left pixel magenta.
void MakeStrip(CBitmap& bitmap, const std::vector<COLORREF>& colours)
{
    QImage image(4 * static_cast<int>(colours.size()), 4, QImage::Format_RGB32);
    for (size_t i = 0; i < colours.size(); ++i) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image.setPixel(static_cast<int>(i) * 4 + x, y, Q(colours[i]));
        image.setPixel(static_cast<int>(i) * 4, 0, Q(kMagenta));
    }
    ASSERT_TRUE(bitmap.CreateFromImage(image));
}

// A memory DC on a white bitmap.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int width, int height)
    {
        EnsureQtApplication();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) const { return PixelOf(*bitmap.Image(), x, y); }
};

} // namespace

TEST(ImageList, ProgramStripsCutIntoTheirCells)
{
    EnsureQtApplication();
    struct Case {
        UINT id;
        int cx;
        COLORREF mask;
        int count;
        int cy;
    };
    const Case cases[] = {
        {25076, 16, kMagenta, 47, 16}, {25810, 16, kMagenta, 2, 16}, {25839, 16, RGB(0, 0, 0), 2, 16},
        {25841, 16, kWhite, 4, 16},    {25845, 16, kWhite, 4, 16},   {27941, 16, RGB(0, 255, 0), 8, 16},
        {28167, 17, kMagenta, 3, 13},  {28168, 16, RGB(255, 0, 0), 6, 13}, {167, 16, RGB(192, 192, 192), 64, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CImageList list;
        ASSERT_TRUE(list.Create(c.id, c.cx, 1, c.mask));
        EXPECT_EQ(list.GetImageCount(), c.count);
        int cx = 0, cy = 0;
        EXPECT_TRUE(list.GetIconSize(&cx, &cy));
        EXPECT_EQ(cx, c.cx);
        EXPECT_EQ(cy, c.cy);
        // The corner of the first cell is background: transparent once cut.
        const QImage first = ImageList_Picture(list, 0);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    }
    // The program's icons go into 16 × 16 lists, scaled down.
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 18, 1));
    for (UINT id : {135u, 136u, 137u, 138u, 139u, 140u, 141u, 142u, 143u, 144u, 20319u, 20320u, 20321u, 20322u,
                    20323u, 20324u}) {
        SCOPED_TRACE(id);
        HICON icon = LoadIcon(nullptr, id);
        ASSERT_NE(icon, nullptr);
        EXPECT_GE(icons.Add(icon), 0);
        DestroyIcon(icon);
    }
    EXPECT_EQ(icons.GetImageCount(), 16);

    CImageList missing;
    EXPECT_FALSE(missing.Create(UINT(4242), 16, 1, kMagenta));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    CImageList zeroWidth;
    EXPECT_FALSE(zeroWidth.Create(UINT(25076), 0, 1, kMagenta));
}

TEST(ImageList, DrawStylesHonourMaskAndBackground)
{
    CBitmap strip;
    MakeStrip(strip, {kRed, kGreen});
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 1));
    EXPECT_EQ(list.GetBkColor(), CLR_NONE);
    EXPECT_EQ(list.Add(&strip, kMagenta), 0);
    EXPECT_EQ(list.GetImageCount(), 2);

    struct Case {
        UINT style;
        COLORREF background;
        COLORREF corner; // the masked pixel
        COLORREF body;
    };
    const Case cases[] = {
        {ILD_NORMAL, CLR_NONE, kWhite, kGreen},   // no background colour: transparent
        {ILD_NORMAL, kBlue, kBlue, kGreen},       // masked pixels take the background
        {ILD_TRANSPARENT, kBlue, kWhite, kGreen}, // transparent whatever the background
        {ILD_MASK, kBlue, kWhite, RGB(0, 0, 0)},  // the mask itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        list.SetBkColor(c.background);
        Canvas canvas(10, 10);
        ASSERT_TRUE(list.Draw(&canvas.dc, 1, CPoint(3, 2), c.style));
        EXPECT_EQ(canvas.At(3, 2), c.corner);
        EXPECT_EQ(canvas.At(5, 4), c.body);
        EXPECT_EQ(canvas.At(7, 2), kWhite); // nothing beyond the cell
    }
    // Selected and focused images are tinted by the highlight, the selection more.
    list.SetBkColor(CLR_NONE);
    Canvas selected(4, 4), focused(4, 4);
    list.Draw(&selected.dc, 0, CPoint(0, 0), ILD_SELECTED);
    list.Draw(&focused.dc, 0, CPoint(0, 0), ILD_FOCUS);
    const int distanceSelected = 200 - GetRValue(selected.At(2, 2));
    const int distanceFocused = 200 - GetRValue(focused.At(2, 2));
    EXPECT_GT(distanceFocused, 0);
    EXPECT_GT(distanceSelected, distanceFocused);
    EXPECT_EQ(selected.At(0, 0), kWhite);

    Canvas none(4, 4);
    EXPECT_FALSE(list.Draw(&none.dc, 2, CPoint(0, 0), ILD_NORMAL));
    EXPECT_FALSE(list.Draw(&none.dc, -1, CPoint(0, 0), ILD_NORMAL));
}

TEST(ImageList, EditingKeepsCellsAndStripsInStep)
{
    CBitmap strip;
    MakeStrip(strip, {kRed, kGreen, kBlue});
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_MASK, 0, 4));
    EXPECT_EQ(list.Add(&strip, kMagenta), 0);

    // A strip narrower than one cell adds nothing.
    CBitmap narrow;
    narrow.CreateBitmap(3, 4, 1, 32, nullptr);
    EXPECT_EQ(list.Add(&narrow, kMagenta), -1);

    // An explicit mask bitmap: its white pixels are transparent.
    CBitmap picture, mask;
    MakeStrip(picture, {kBlue});
    QImage maskImage(4, 4, QImage::Format_RGB32);
    maskImage.fill(Qt::black);
    maskImage.setPixel(3, 3, qRgb(255, 255, 255));
    mask.CreateFromImage(maskImage);
    EXPECT_EQ(list.Add(&picture, &mask), 3);
    QImage added = ImageList_Picture(list, 3);
    EXPECT_EQ(qAlpha(added.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(added.pixel(0, 0)), 255); // magenta is only a colour here

    // An icon is scaled to the cell; its clear pixels become the mask.
    QImage iconImage(8, 8, QImage::Format_ARGB32);
    iconImage.fill(qRgba(0, 0, 0, 0));
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            iconImage.setPixel(x, y, qRgba(0, 200, 0, 255));
    HICON icon = CreateIconFromImage(iconImage);
    EXPECT_EQ(list.Add(icon), 4);
    QImage fromIcon = ImageList_Picture(list, 4);
    EXPECT_EQ(qAlpha(fromIcon.pixel(0, 0)), 0);
    EXPECT_EQ(PixelOf(fromIcon, 3, 3), kGreen);
    EXPECT_EQ(list.Replace(0, icon), 0);
    EXPECT_EQ(list.Replace(9, icon), -1);
    DestroyIcon(icon);

    EXPECT_TRUE(list.Replace(1, &picture, nullptr));
    EXPECT_EQ(PixelOf(ImageList_Picture(list, 1), 2, 2), kBlue);

    // Removing moves the later images down; -1 empties the list.
    ASSERT_EQ(list.GetImageCount(), 5);
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(PixelOf(ImageList_Picture(list, 1), 2, 2), kBlue); // was image 2
    EXPECT_FALSE(list.Remove(7));

    // The strips answer the cell of each image.
    IMAGEINFO info;
    ASSERT_TRUE(list.GetImageInfo(1, &info));
    EXPECT_EQ(CRect(info.rcImage), CRect(4, 0, 8, 4));
    ASSERT_NE(info.hbmImage, nullptr);
    ASSERT_NE(info.hbmMask, nullptr);
    const QImage* strips = CBitmap::FromHandle(info.hbmImage)->Image();
    EXPECT_EQ(strips->width(), 16);
    EXPECT_EQ(PixelOf(*strips, 6, 2), kBlue);
    EXPECT_EQ(PixelOf(*CBitmap::FromHandle(info.hbmMask)->Image(), 4, 0), kWhite); // the magenta corner
    EXPECT_FALSE(list.GetImageInfo(4, &info));

    EXPECT_TRUE(list.SetImageCount(6));
    EXPECT_EQ(PixelOf(ImageList_Picture(list, 5), 1, 1), RGB(0, 0, 0));
    EXPECT_TRUE(list.SetImageCount(1));
    EXPECT_EQ(list.GetImageCount(), 1);
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);

    HICON none = list.ExtractIcon(0);
    EXPECT_EQ(none, nullptr);
}

TEST(ImageList, HandlesHaveOneOwner)
{
    EnsureQtApplication();
    HIMAGELIST handle = nullptr;
    {
        CImageList owner;
        ASSERT_TRUE(owner.Create(16, 16, ILC_MASK, 1, 1));
        handle = owner;
        EXPECT_EQ(CImageList::FromHandle(handle), &owner);
        EXPECT_EQ(CImageList::FromHandlePermanent(handle), &owner);
        CImageList other;
        EXPECT_FALSE(other.Attach(handle)); // already owned

        // Detached, the handle lives on; a temporary object speaks for it but never destroys it.
        EXPECT_EQ(owner.Detach(), handle);
        EXPECT_EQ(CImageList::FromHandlePermanent(handle), nullptr);
        CImageList* temporary = CImageList::FromHandle(handle);
        ASSERT_NE(temporary, nullptr);
        EXPECT_EQ(CImageList::FromHandle(handle), temporary);
        EXPECT_TRUE(ImageList_IsValid(handle));
        EXPECT_TRUE(other.Attach(handle));
        EXPECT_EQ(CImageList::FromHandle(handle), &other);
    } // `other` owns it now and destroys it
    EXPECT_FALSE(ImageList_IsValid(handle));
    EXPECT_EQ(CImageList::FromHandle(handle), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(handle), 0);

    // Deleting through a temporary object ends the list too.
    HIMAGELIST loose = ImageList_Create(8, 8, ILC_COLOR, 0, 1);
    ASSERT_TRUE(ImageList_IsValid(loose));
    EXPECT_TRUE(CImageList::FromHandle(loose)->DeleteImageList());
    EXPECT_FALSE(ImageList_IsValid(loose));
    EXPECT_EQ(ImageList_Create(0, 8, ILC_COLOR, 0, 1), nullptr);
}

namespace {

enum : UINT { kTree = 20 };

// The parent of the tree: gives the images of items shown with I_IMAGECALLBACK.
class CTreeParent : public CWnd {
public:
    int asked = 0;
    BOOL Make() { return CreateEx(0, "", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0); }
    void OnGetDispInfo(NMHDR* hdr, LRESULT*)
    {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(hdr);
        ++asked;
        if (info->item.mask & TVIF_IMAGE)
            info->item.iImage = 2;
        if (info->item.mask & TVIF_SELECTEDIMAGE)
            info->item.iSelectedImage = 2;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeParent, CWnd)
    ON_NOTIFY(TVN_GETDISPINFO, kTree, OnGetDispInfo)
END_MESSAGE_MAP()

// Whether the row of `item` shows `colour` left of its label.
bool RowShows(CTreeCtrl& tree, HTREEITEM item, COLORREF colour)
{
    CRect label;
    if (!tree.GetItemRect(item, &label, TRUE))
        return false;
    const QImage shown = ShownOnScreen(tree);
    const int y = label.CenterPoint().y;
    for (int x = 0; x < label.left; ++x)
        if (PixelOf(shown, x, y) == colour)
            return true;
    return false;
}

} // namespace

TEST(ImageList, TreeShowsItemAndSelectedImages)
{
    CTreeParent parent;
    ASSERT_TRUE(parent.Make());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(DWORD(WS_VISIBLE) | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS,
                            CRect(0, 0, 200, 200), &parent, kTree));
    CBitmap strip;
    MakeStrip(strip, {kGreen, kBlue, kRed});
    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_MASK, 3, 1));
    images.Add(&strip, kMagenta);
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);

    HTREEITEM plain = tree.InsertItem("plain", 0, 1);
    HTREEITEM asked = tree.InsertItem("asked", I_IMAGECALLBACK, I_IMAGECALLBACK);
    // The caret on the other item: a tree that takes the focus would give it to the first.
    tree.SelectItem(asked);
    EXPECT_TRUE(RowShows(tree, plain, kGreen));
    EXPECT_FALSE(RowShows(tree, plain, kBlue));
    EXPECT_TRUE(RowShows(tree, asked, kRed));
    EXPECT_GT(parent.asked, 0);

    // The caret shows its selected image.
    tree.SelectItem(plain);
    EXPECT_TRUE(RowShows(tree, plain, kBlue));
    EXPECT_FALSE(RowShows(tree, plain, kGreen));

    // A hit on the picture is on the item's icon.
    CRect label;
    tree.GetItemRect(plain, &label, TRUE);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(label.left - 3, label.CenterPoint().y), &flags), plain);
    EXPECT_EQ(flags, TVHT_ONITEMICON);

    // A list deleted while the tree holds it is no longer drawn.
    images.DeleteImageList();
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), nullptr);
    EXPECT_FALSE(RowShows(tree, plain, kBlue));
}

TEST(ImageList, TreeDrawsLinesAndButtonsByStyle)
{
    CTreeParent parent;
    ASSERT_TRUE(parent.Make());
    auto branchInk = [&](DWORD style) {
        CTreeCtrl tree;
        EXPECT_TRUE(tree.Create(DWORD(WS_VISIBLE) | TVS_LINESATROOT | style, CRect(0, 0, 200, 200), &parent, kTree));
        HTREEITEM root = tree.InsertItem("racine");
        tree.InsertItem("feuille", root);
        tree.InsertItem("suite");
        CRect label;
        tree.GetItemRect(root, &label, TRUE);
        const QImage shown = ShownOnScreen(tree);
        int grey = 0, black = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = 0; x < label.left - 2; ++x) {
                const COLORREF c = PixelOf(shown, x, y);
                grey += c == RGB(128, 128, 128);
                black += c == RGB(0, 0, 0);
            }
        tree.DestroyWindow();
        return std::pair<int, int>(grey, black);
    };
    const auto bare = branchInk(0);
    EXPECT_EQ(bare.first, 0);
    EXPECT_EQ(bare.second, 0);
    const auto lines = branchInk(TVS_HASLINES);
    EXPECT_GT(lines.first, 0);
    EXPECT_EQ(lines.second, 0);
    const auto buttons = branchInk(TVS_HASBUTTONS);
    EXPECT_GT(buttons.first, 0); // the box
    EXPECT_GT(buttons.second, 0); // the plus
}

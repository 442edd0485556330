// The header control: its items, the click and resize notifications it
// sends its parent, owner-drawn headings, and the tree's post-paint DC that
// lets a program draw over the items.
#include "platform/draw/DC.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TreeCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
// kHeader is also the id that CHeaderParent::OnNotify filters on, so a header created with another
// id would go unrecorded.
enum : UINT { kHeader = 31, kTree = 32 };

// Stands in as the header's owner: it logs notifications in arrival order and paints owner-drawn
// items, so a test can drive the control and then inspect what its parent was told.
class CHeaderParent : public CWnd {
public:
    struct Heard {
        UINT code;
        int item;
    };
    std::vector<Heard> heard;
    std::vector<UINT> drawn; // owner-drawn items, by id
    // Handed back as the answer to HDN_ITEMCHANGING, where nonzero vetoes the change.
    BOOL refuseChange = FALSE;

    BOOL Make() { return CreateEx(0, "", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0); }

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* nm = reinterpret_cast<const NMHEADER*>(lParam);
        *result = 0;
        // The cast above is only a view of the memory; iItem is read once the sender is known to
        // be the header.
        if (nm->hdr.idFrom != kHeader)
            return FALSE;
        heard.push_back({nm->hdr.code, nm->iItem});
        if (nm->hdr.code == HDN_ITEMCHANGING)
            *result = refuseChange;
        return TRUE;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT draw)
    {
        if (draw->CtlType == ODT_HEADER)
            drawn.push_back(draw->itemID);
        // Magenta is the colour the owner-draw test looks for on screen.
        CDC::FromHandle(draw->hDC)->FillSolidRect(&draw->rcItem, RGB(255, 0, 255));
    }
    int Count(UINT code) const
    {
        int n = 0;
        for (const Heard& h : heard)
            n += h.code == code;
        return n;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHeaderParent, CWnd)
    VR_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0, VR_MSG_TARGET->OnDrawItem(static_cast<int>(wParam_), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam_)); return TRUE;)
END_MESSAGE_MAP()

int Insert(CHeaderCtrl& header, int index, const char* text, int width, int format = HDF_LEFT | HDF_STRING)
{
    // pszText is a non-const pointer, so the text goes through a writable copy, which lives until
    // InsertItem has returned.
    std::string buffer = text;
    HDITEM item;
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = buffer.data();
    item.cxy = width;
    item.fmt = format;
    return header.InsertItem(index, &item);
}

TEST(HeaderCtrlTest, ItemsKeepTheirTextWidthAndFormat)
{
    CHeaderParent parent;
    ASSERT_TRUE(parent.Make());
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), &parent, kHeader));
    EXPECT_EQ(Insert(header, 0, "Code", 80, HDF_RIGHT | HDF_STRING), 0);
    // Inserting at 0 again pushes "Code" to index 1, which the checks below rely on.
    EXPECT_EQ(Insert(header, 0, "Type", 100), 0);
    // An index past the end appends: with two items present, 99 becomes 2.
    EXPECT_EQ(Insert(header, 99, "Libellé", 50), 2);
    ASSERT_EQ(header.GetItemCount(), 3);

    // Room for three characters and the terminating null.
    char buffer[4] = {};
    HDITEM item;
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    ASSERT_TRUE(header.GetItem(1, &item));
    EXPECT_STREQ(buffer, "Cod"); // cut to the buffer
    EXPECT_EQ(item.cxy, 80);
    EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);

    CRect r;
    ASSERT_TRUE(header.GetItemRect(1, &r));
    // Item 1 starts where the 100 wide "Type" ends and is 80 wide, hence 100 to 180.
    EXPECT_EQ(r, CRect(100, 0, 180, 20));
    EXPECT_FALSE(header.GetItemRect(3, &r));
    HDHITTESTINFO hit;
    hit.pt = CPoint(150, 10);
    EXPECT_EQ(header.HitTest(&hit), 1);
    EXPECT_EQ(hit.flags, HHT_ONHEADER);
    // 179 is the last pixel inside item 1; the divider there belongs to the item on its left.
    hit.pt = CPoint(179, 10);
    EXPECT_EQ(header.HitTest(&hit), 1);
    EXPECT_EQ(hit.flags, HHT_ONDIVIDER);

    EXPECT_TRUE(header.DeleteItem(0));
    EXPECT_EQ(header.GetItemCount(), 2);
    EXPECT_FALSE(header.DeleteItem(5));
}

TEST(HeaderCtrlTest, AClickReportsTheItemAndADividerDragResizesIt)
{
    CHeaderParent parent;
    ASSERT_TRUE(parent.Make());
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), &parent, kHeader));
    Insert(header, 0, "Type", 100);
    Insert(header, 1, "Code", 80);

    // x = 140 is in the middle of item 1 (100 to 180), clear of both dividers.
    CUiTestDriver::SendMouse(header, Mouse::LeftDown, CPoint(140, 10));
    CUiTestDriver::SendMouse(header, Mouse::LeftUp, CPoint(140, 10));
    ASSERT_EQ(parent.Count(HDN_ITEMCLICK), 1);
    EXPECT_EQ(parent.heard.back().item, 1);

    // A release away from the pressed heading is no click.
    CUiTestDriver::SendMouse(header, Mouse::LeftDown, CPoint(140, 10));
    // x = 40 is over item 0, so the count stays at the 1 left by the first click.
    CUiTestDriver::SendMouse(header, Mouse::LeftUp, CPoint(40, 10));
    EXPECT_EQ(parent.Count(HDN_ITEMCLICK), 1);

    // Start afresh, so that the counts below cover the drag alone.
    parent.heard.clear();
    // x = 100 is the edge between the items, and pressing it grabs item 0's divider. Moving 30 to
    // the right makes the width 100 + 30 = 130.
    CUiTestDriver::SendMouse(header, Mouse::LeftDown, CPoint(100, 10));
    CUiTestDriver::SendMouse(header, Mouse::Move, CPoint(130, 10));
    CUiTestDriver::SendMouse(header, Mouse::LeftUp, CPoint(130, 10));
    HDITEM item;
    item.mask = HDI_WIDTH;
    ASSERT_TRUE(header.GetItem(0, &item));
    EXPECT_EQ(item.cxy, 130);
    EXPECT_EQ(parent.Count(HDN_BEGINTRACK), 1);
    EXPECT_EQ(parent.Count(HDN_ITEMCHANGED), 1);
    EXPECT_EQ(parent.Count(HDN_ENDTRACK), 1);
    EXPECT_EQ(parent.Count(HDN_ITEMCLICK), 0);

    // A parent that refuses the change keeps the width.
    parent.refuseChange = TRUE;
    // The mask is still HDI_WIDTH, so only the width is offered. GetItem then overwrites this 10
    // with the width the control really holds.
    item.cxy = 10;
    EXPECT_FALSE(header.SetItem(0, &item));
    ASSERT_TRUE(header.GetItem(0, &item));
    EXPECT_EQ(item.cxy, 130);
}

TEST(HeaderCtrlTest, OwnerDrawnItemsAreDrawnByTheOwner)
{
    CHeaderParent parent;
    ASSERT_TRUE(parent.Make());
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), &parent, kHeader));
    Insert(header, 0, "Type", 100);
    Insert(header, 1, "Code", 80, HDF_OWNERDRAW);
    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(header);
    // Exactly one entry, item 1: item 0 must not reach the owner, and a second paint of item 1
    // would fail here too.
    EXPECT_EQ(parent.drawn, std::vector<UINT>{1});
    EXPECT_EQ(picture.Pixel(140, 10), RGB(255, 0, 255));
    EXPECT_NE(picture.Pixel(50, 10), RGB(255, 0, 255));
}

// Draws a bar over the tree's items once they are painted.
class CTreeOwner : public CWnd {
public:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        // Other notifications carry a different structure, so the code is checked before any
        // custom-draw field is read.
        if (cd->hdr.code != NM_CUSTOMDRAW)
            return FALSE;
        *result = CDRF_DODEFAULT;
        // The post-paint stage is sent only if the pre-paint answer asks for it; without this the
        // bar would never be drawn.
        if (cd->dwDrawStage == CDDS_PREPAINT)
            *result = CDRF_NOTIFYPOSTPAINT;
        else if (cd->dwDrawStage == CDDS_POSTPAINT && cd->hdc)
            CDC::FromHandle(cd->hdc)->FillSolidRect(100, 0, 20, 20, RGB(0, 128, 0));
        return TRUE;
    }
};

TEST(HeaderCtrlTest, TheTreeGivesItsPostPaintADrawingOverTheItems)
{
    CTreeOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "", "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 200, 100), &owner, kTree));
    tree.InsertItem("item");
    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(tree);
    // The bar covers 100 to 120 across and 0 to 20 down, so (110, 10) is its centre.
    EXPECT_EQ(picture.Pixel(110, 10), RGB(0, 128, 0));
}

} // namespace

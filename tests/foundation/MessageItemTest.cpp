// The embedded item without compound-document support: its data and extent
// survive a model round-trip untouched, its figure follows the extent, and it
// draws a framed placeholder.

#include "diagram/Figure.h"
#include "document/MessageDoc.h"
#include "foundation/MessageItem.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> StoreItem(const CMessageItem& item)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&item);
        ar << WORD(0xBEEF); // what follows the item in the model
    }
    return file.Detach();
}

} // namespace

TEST(MessageItem, DataAndExtentRoundTripUnchanged)
{
    CMessageItem item;
    std::vector<BYTE> data = {0xD0, 0xCF, 0x11, 0xE0, 0x00, 0xFF, 0x0D, 0x0A, 0x1A};
    item.SetObject(data, CSize(5000, -3000));
    const std::vector<BYTE> bytes = StoreItem(item);

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CMessageItem)));
    WORD after = 0;
    ar >> after;
    EXPECT_EQ(after, 0xBEEF);
    auto* copy = static_cast<CMessageItem*>(read.get());
    EXPECT_EQ(copy->GetData(), data);
    CSize extent;
    ASSERT_TRUE(copy->GetExtent(&extent));
    EXPECT_EQ(extent, CSize(5000, -3000));
    EXPECT_EQ(StoreItem(*copy), bytes);
}

TEST(MessageItem, DataLongerThanTheFileIsRefused)
{
    CMessageItem item;
    item.SetObject({1, 2, 3, 4}, CSize(100, 100));
    std::vector<BYTE> bytes = StoreItem(item);
    bytes.resize(bytes.size() - 4); // the marker and the last bytes of the data
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(delete ar.ReadObject(RUNTIME_CLASS(CMessageItem)), CArchiveException);
}

TEST(MessageItem, FigureFollowsTheExtent)
{
    CFigure figure;
    figure.SetRect(10, 20, 10, 20);
    CMessageItem item(nullptr, &figure);
    item.SetObject({1}, CSize(5000, -3000)); // 50 x 30 mm

    // The first position query sizes an empty figure: A4 page pixels per mm.
    CRect position;
    item.OnGetItemPosition(position);
    EXPECT_EQ(position, CRect(10, 20, 10 + 189, 20 + 113));
    // The same extent again changes nothing.
    EXPECT_FALSE(item.UpdateExtent());

    // A new extent scales the rectangle from its top-left corner (113 x 1/2
    // rounds half away from zero)...
    item.SetObject({1}, CSize(10000, -1500));
    EXPECT_TRUE(item.UpdateExtent());
    EXPECT_EQ(figure.GetRect(), CRect(10, 20, 10 + 378, 20 + 57));
    // ...but not while the object is active in place.
    item.SetItemState(CMessageItem::activeUIState);
    item.SetObject({1}, CSize(20000, -3000));
    EXPECT_TRUE(item.UpdateExtent());
    EXPECT_EQ(figure.GetRect(), CRect(10, 20, 10 + 378, 20 + 57));
    EXPECT_EQ(item.GetKnownExtent(), CSize(20000, -3000));
}

TEST(MessageItem, MovingInPlaceMarksTheModel)
{
    CMessageDoc doc;
    CFigure figure;
    figure.SetRect(0, 0, 50, 40);
    CMessageItem item(&doc, &figure);
    item.SetObject({1}, CSize(1000, 1000));
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(item.OnChangeItemPosition(CRect(0, 0, 50, 40)));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(item.OnChangeItemPosition(CRect(5, 5, 60, 45)));
    EXPECT_EQ(figure.GetRect(), CRect(5, 5, 60, 45));
    EXPECT_EQ(item.GetKnownExtent(), CSize(1000, 1000));
    EXPECT_TRUE(doc.IsModified());
}

TEST(MessageItem, DrawsAFramedPlaceholder)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(120, 60, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 120, 60, WHITENESS);

    CMessageItem item;
    item.SetObject({1}, CSize(5000, 3000));
    item.Draw(&dc, CRect(10, 10, 110, 50));
    // The frame lies inside the rectangle; outside and just within stay white.
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(109, 49), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(60, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(9, 9), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(110, 50), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(11, 11), RGB(255, 255, 255));
    // The size is written inside.
    int dark = 0;
    for (int y = 12; y < 48; ++y)
        for (int x = 12; x < 108; ++x)
            dark += dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(dark, 0);
    dc.SelectObject(old);
}

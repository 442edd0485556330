// The help button's hot spot: drawn at its place, the hit test with its
// edges, firing the owner's run-time command.

#include "forms/kit/HotSpot.h"

#include "forms/kit/HyperOb.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vtest::CCommandOb;
using vtest::PlaceOb;

} // namespace

TEST(HotSpot, HelpButtonHitsWithItsEdgesAndFiresTheOwner)
{
    CCommandOb owner;
    PlaceOb(owner, {100, 50, 300, 90});
    CHotSpotOb spot(CHotSpotOb::kHelpBitmapId, CHotSpotOb::kMiddleRight, 0, 0, 513, &owner);
    ASSERT_TRUE(spot.HasBitmap());
    EXPECT_EQ(spot.GetWidth(), 20);
    EXPECT_EQ(spot.GetHeight(), 20);
    spot.Invalidate();
    RECT r{};
    spot.GetRect(&r);
    EXPECT_EQ(CRect(r), CRect(280, 60, 300, 80));

    // Drawn at its place: the raised button's light top-left edge.
    const CUiTestDriver::Picture picture = CUiTestDriver::Drawn(CSize(320, 100), RGB(0, 128, 0),
                                                               [&](CDC& dc) { spot.Draw(&dc); });
    EXPECT_EQ(picture.Pixel(280, 60), RGB(255, 255, 255));
    EXPECT_EQ(picture.Pixel(279, 60), RGB(0, 128, 0));
    EXPECT_EQ(picture.Pixel(299, 79), RGB(0, 0, 0));

    // The right and bottom edges count as inside.
    EXPECT_TRUE(spot.HitTest(300, 80, 513, FALSE));
    EXPECT_TRUE(spot.HitTest(280, 60, 513, FALSE));
    EXPECT_FALSE(spot.HitTest(301, 70, 513, FALSE));
    EXPECT_TRUE(owner.m_calls.empty());
    // Fired: the owner's answer, with the message that arrived.
    EXPECT_EQ(spot.HitTest(290, 70, 516, TRUE), 42);
    ASSERT_EQ(owner.m_calls.size(), 1u);
    EXPECT_EQ(owner.m_calls[0].id, 27932);
    EXPECT_EQ(owner.m_calls[0].message, 516);
    EXPECT_EQ(spot.HitTest(10, 10, 513, TRUE), 0);
    EXPECT_EQ(owner.m_calls.size(), 1u);

    // It follows the object when placed again.
    const RECT moved{0, 0, 100, 40};
    owner.SetPosition(&moved);
    spot.Invalidate();
    spot.GetRect(&r);
    EXPECT_EQ(CRect(r), CRect(80, 10, 100, 30));
}

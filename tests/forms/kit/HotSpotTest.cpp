// Hot spots: where a bitmap button sits on its object, whole-object hot spots
// and the list's first answer.

#include "forms/kit/HotSpot.h"

#include "forms/kit/HyperOb.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vtest::CCommandOb;
using vtest::PlaceOb;

} // namespace

// The owner is 200 by 40 and the bitmap 20 by 20. Centring gives x = 100 + (200 - 20) / 2 = 190
// and y = 50 + (40 - 20) / 2 = 60. Offsets count inwards from the edge they belong to: top right
// with dx 5 gives 300 - 20 - 5 = 275, and bottom left with dy 2 gives 90 - 20 - 2 = 68.
TEST(HotSpot, PlacesOnTheOwnersRectangle)
{
    const RECT r{100, 50, 300, 90};
    struct Case {
        int position, dx, dy;
        POINT expected;
    } cases[] = {
        {CHotSpotOb::kMiddleRight, 0, 0, {280, 60}}, // the help button of a data-bound control
        {CHotSpotOb::kTopLeft, 3, 4, {103, 54}},
        {CHotSpotOb::kTopCentre, 2, 1, {192, 51}},
        {CHotSpotOb::kTopRight, 5, 0, {275, 50}},
        {CHotSpotOb::kBottomLeft, 0, 2, {100, 68}},
        {CHotSpotOb::kBottomCentre, 0, 0, {190, 70}},
        {CHotSpotOb::kBottomRight, 1, 1, {279, 69}},
        {CHotSpotOb::kMiddleLeft, 0, 0, {100, 60}},
        {CHotSpotOb::kCentre, 0, 0, {190, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(CHotSpotOb::PlaceOn(r, c.position, c.dx, c.dy, 20, 20), c.expected);
    }
}

TEST(HotSpot, WholeObjectKeepsItsSizeUntilRebuilt)
{
    CCommandOb owner;
    PlaceOb(owner, {10, 20, 130, 60});
    // Made from an owner alone, the spot takes its size, 120 by 40, at this moment.
    CHotSpotOb spot(513, &owner);
    EXPECT_FALSE(spot.HasBitmap());
    EXPECT_EQ(spot.GetId(), CHotSpotOb::kWholeObjectId);
    EXPECT_EQ(spot.GetPosition(), CHotSpotOb::kCentre);
    const RECT bigger{40, 50, 400, 300};
    owner.SetPosition(&bigger);
    spot.Invalidate();
    RECT r{};
    // The corner follows the owner to (40, 50) but the size stays as built, so the right side is
    // 40 + 120 = 160 and the bottom 50 + 40 = 90.
    spot.GetRect(&r);
    EXPECT_EQ(CRect(r), CRect(40, 50, 160, 90));
}

TEST(HotSpot, ListAnswersTheFirstNonZeroHit)
{
    CCommandOb first;
    CCommandOb second;
    PlaceOb(first, {0, 0, 50, 50});
    PlaceOb(second, {0, 0, 50, 50});
    first.m_nAnswer = 0; // takes nothing
    second.m_nAnswer = 7;
    CCommandOb third;
    PlaceOb(third, {0, 0, 50, 50});
    // Declared after the three owners, so the list is destroyed before the objects its spots point
    // to.
    CHotSpotList list;
    list.Add(new CHotSpotOb(513, &first));
    list.Add(new CHotSpotOb(513, &second));
    list.Add(new CHotSpotOb(513, &third));
    EXPECT_EQ(list.InvalidateAll(), 3);
    EXPECT_EQ(list.HitTestAll(10, 10, 513, TRUE), 7);
    EXPECT_EQ(first.m_calls.size(), 1u);
    EXPECT_EQ(second.m_calls.size(), 1u);
    EXPECT_TRUE(third.m_calls.empty()) << "later hot spots are not asked";
    // (99, 99) lies outside all three 50 by 50 owners, so the answer is 0 whatever they would have
    // said.
    EXPECT_EQ(list.HitTestAll(99, 99, 513, TRUE), 0);
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
}

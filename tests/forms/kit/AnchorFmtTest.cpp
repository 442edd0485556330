// Snap points: the record's archive, where a point lies on its object, the
// holder's default sets, counts, removal and margins.

#include "forms/kit/AnchorFmt.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "tests/support/formmodel/TestLine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vtest::AppendSnap;
using vtest::Load;
using vtest::SetSnap;
using vtest::Store;

} // namespace

// Checks snap points at three levels: the single record, the format that lists records with a next
// id and a limit, and the holder that applies them to an owner object. Archive tests compare exact
// bytes, because stored forms depend on that layout, and also read older or damaged input.
// Geometry tests go from a rectangle, an offset and an angle to a point, first through the format
// directly and then through a holder that takes these from its owner. Record ids and list
// positions are different keys, and several tests depend on keeping them apart.
TEST(AnchorSnap, FreshRecordAndEqualityIgnoringTheId)
{
    CAnchorSnap a;
    EXPECT_EQ(a.m_nId, -1);
    EXPECT_EQ(a.m_nType, 0);
    EXPECT_TRUE(a.m_bByPixel);
    EXPECT_EQ(a.m_nMaxSnappedIn, 99);
    EXPECT_EQ(a.m_nMaxSnappedOut, 99);
    EXPECT_EQ(a.m_clrColor, static_cast<COLORREF>(-1));
    EXPECT_FALSE(a.m_bUseColor);

    CAnchorSnap b;
    b.CopyFrom(a);
    // Only the id differs at this point, and the records must still compare equal. Code that cares
    // about the id has to compare it separately.
    b.m_nId = 7;
    EXPECT_TRUE(a.IsEqual(b));
    b.m_strTip = "tip";
    EXPECT_FALSE(a.IsEqual(b));
    a.m_strTip = "Tip";
    EXPECT_FALSE(a.IsEqual(b)) << "tips compare exactly";
}

TEST(AnchorSnap, ArchiveVersion2FieldsAndRoundTrip)
{
    CAnchorSnap s;
    SetSnap(s, 3, 5, -7, 12, FALSE);
    s.m_nSnappedIn = 1;
    s.m_nMaxSnappedIn = -1;
    s.m_nSnappedOut = 2;
    s.m_nMaxSnappedOut = 4;
    s.m_nGridOffset = 9;
    s.m_clrColor = 0x00102030;
    s.m_bUseColor = TRUE;
    s.m_strTip = "Entrée";
    const std::vector<BYTE> bytes = Store(s);
    // Integers are little-endian, so dX -7 is F9 FF FF FF and the 16-bit maximum -1 is FF FF. The
    // version is the low byte of the tag. The tip is a marker 1, a length of 6 and one byte per
    // character, with the accented letter as E9.
    const std::vector<BYTE> expected = {
        0x02, 0xCD, 0xCD, 0xBA,             // tag, version 2
        0x05, 0x00,                         // type
        0xF9, 0xFF, 0xFF, 0xFF,             // dX
        0x0C, 0x00, 0x00, 0x00,             // dY
        0x00, 0x00, 0x00, 0x00,             // by pixel
        0x03, 0x00,                         // id
        0x01, 0x00, 0xFF, 0xFF,             // snapped in, max in
        0x02, 0x00, 0x04, 0x00,             // snapped out, max out
        0x09, 0x00,                         // grid offset
        0x30, 0x20, 0x10, 0x00,             // colour
        0x01, 0x00, 0x00, 0x00,             // use colour
        0x01, 0x06, 'E', 'n', 't', 'r', 0xE9, 'e', // tip
    };
    EXPECT_EQ(bytes, expected);

    CAnchorSnap back;
    Load(back, bytes);
    EXPECT_TRUE(back.IsEqual(s));
    // Checked apart from IsEqual, which ignores the id; storing the copy again also covers every
    // written field.
    EXPECT_EQ(back.m_nId, 3);
    EXPECT_EQ(Store(back), bytes);

    // No tip: the marker byte 0 alone.
    s.m_strTip.Empty();
    const std::vector<BYTE> plain = Store(s);
    // The fixed fields take 38 bytes with the tag, and the marker makes 39; a tip of six
    // characters would take 46.
    ASSERT_EQ(plain.size(), 39u);
    EXPECT_EQ(plain.back(), 0x00);
}

TEST(AnchorSnap, OlderLayoutsReadWhatTheyHold)
{
    // Version 0: no colour, no tip; without a tag not even the counts.
    std::vector<BYTE> v0 = {0x00, 0xCD, 0xCD, 0xBA, 0x02, 0x00, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 1, 0, 0, 0,
                            0x04, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x03, 0x00};
    CAnchorSnap a;
    // These values are set beforehand to show that reading version 0 leaves alone the fields its
    // layout lacks, instead of resetting them.
    a.m_clrColor = 0x123;
    a.m_strTip = "keep";
    Load(a, v0);
    EXPECT_EQ(a.m_nType, 2);
    EXPECT_EQ(a.m_nId, 4);
    EXPECT_EQ(a.m_nSnappedIn, 1);
    EXPECT_EQ(a.m_nMaxSnappedOut, 6);
    EXPECT_EQ(a.m_nGridOffset, 3);
    EXPECT_EQ(a.m_clrColor, 0x123u);
    EXPECT_EQ(a.m_strTip, "keep");

    // Dropping the 4 tag bytes and stopping at byte 20 leaves 16 bytes: type, dX, dY, by pixel and
    // id. The reader has to recognise the missing tag from the data itself, and the counts keep
    // their fresh values, such as 99.
    std::vector<BYTE> untagged(v0.begin() + 4, v0.begin() + 20);
    CAnchorSnap b;
    Load(b, untagged);
    EXPECT_EQ(b.m_nType, 2);
    EXPECT_EQ(b.m_dX, 10);
    EXPECT_TRUE(b.m_bByPixel);
    EXPECT_EQ(b.m_nId, 4);
    EXPECT_EQ(b.m_nMaxSnappedIn, 99);
}

TEST(AnchorFmt, ArchiveRoundTripAndDamagedCount)
{
    CAnchorFmt fmt;
    fmt.m_nNextId = 6;
    fmt.m_nLimit = 2;
    AppendSnap(fmt, 0, 4, 0, 0, TRUE);
    AppendSnap(fmt, 5, 8, 10, -10, FALSE);
    const std::vector<BYTE> bytes = Store(fmt);
    ASSERT_GE(bytes.size(), 10u);
    // The header is the tag, then next id 6, limit 2 and record count 2, each in 16 bits. The
    // records follow it.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 10),
              (std::vector<BYTE>{0x00, 0xCD, 0xCD, 0xBA, 0x06, 0x00, 0x02, 0x00, 0x02, 0x00}));

    CAnchorFmt back;
    AppendSnap(back, 9, 1, 0, 0, TRUE); // replaced by the read
    Load(back, bytes);
    EXPECT_TRUE(back.IsEqual(&fmt));
    EXPECT_EQ(back.m_nNextId, 6);
    EXPECT_EQ(back.m_nLimit, 2);
    EXPECT_EQ(back.GetSnap(1)->m_nId, 5);

    // A count the rest of the input cannot hold is refused before anything is made.
    std::vector<BYTE> damaged = {0x00, 0xCD, 0xCD, 0xBA, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F};
    // The last two bytes give a count of 0x7FFF, or 32767 records, with nothing after them.
    CAnchorFmt bad;
    EXPECT_THROW(Load(bad, damaged), CArchiveException);
    EXPECT_EQ(bad.GetCount(), 0);
}

TEST(AnchorFmt, CopyTakesRecordsNextIdAndLimit)
{
    CAnchorFmt fmt;
    fmt.m_nNextId = 3;
    fmt.m_nLimit = 1;
    AppendSnap(fmt, 2, 6, 1, 2, TRUE);
    CAnchorFmt copy;
    copy.CopyFrom(&fmt);
    EXPECT_TRUE(copy.IsEqual(&fmt));
    EXPECT_EQ(copy.m_nNextId, 3);
    EXPECT_EQ(copy.m_nLimit, 1);
    // The record keeps its id 2 in the copy; it is not numbered afresh, so references by id still
    // match.
    EXPECT_EQ(copy.GetSnap(0)->m_nId, 2);
}

TEST(AnchorFmt, ComputePointByPercentPixelAndRotation)
{
    CAnchorFmt fmt;
    // Corner (200, 100) plus 10 percent of each side, 20 and 10, gives (220, 110). The next record
    // adds 10 pixels on both axes and gives (210, 110).
    AppendSnap(fmt, 0, kSnapBottomRight, 10, 10, FALSE);
    AppendSnap(fmt, 1, kSnapBottomRight, 10, 10, TRUE);
    // Minus 50 percent of a width of 100 is exactly -50, yet -49 is expected below, so a change to
    // the rounding shows up here.
    AppendSnap(fmt, 2, kSnapTopLeft, -50, 0, FALSE);
    AppendSnap(fmt, 3, kSnapRight, 0, 0, TRUE);
    AppendSnap(fmt, 4, 12, 3, 4, TRUE); // unknown type: from (0, 0)
    const RECT r{0, 0, 200, 100};
    struct Case {
        int id;
        RECT rect;
        POINT expected;
    } cases[] = {
        {0, r, {220, 110}},
        {1, r, {210, 110}},
        {2, {0, 0, 100, 50}, {-49, 0}}, // truncated toward zero
        {3, r, {200, 50}},
        {4, r, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        POINT p{-1, -1};
        ASSERT_TRUE(fmt.ComputePoint(c.rect, 0, 0, 0.0, &p, nullptr, c.id));
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
    // Turned by 90 degrees about the centre: right of it goes below it.
    POINT p{0, 0};
    // The point (200, 50) lies 100 right of the centre (100, 50). With y growing downward, the
    // turn puts it 100 below, at (100, 150).
    ASSERT_TRUE(fmt.ComputePoint(r, 100, 50, 90.0, &p, nullptr, 3));
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 150);

    POINT untouched{7, 7};
    int colour = 5;
    // An unknown id returns FALSE and writes neither output, so the caller's earlier values
    // survive.
    EXPECT_FALSE(fmt.ComputePoint(r, 0, 0, 0.0, &untouched, &colour, 99));
    EXPECT_EQ(untouched.x, 7);
    EXPECT_EQ(colour, 5);

    fmt.GetSnap(1)->m_clrColor = 0x0000FF;
    ASSERT_TRUE(fmt.ComputePoint(r, 0, 0, 0.0, &p, &colour, 1));
    // On success the colour output is written even without the flag: the earlier 5 becomes -1.
    EXPECT_EQ(colour, -1) << "the colour counts only with its flag";
    fmt.GetSnap(1)->m_bUseColor = TRUE;
    ASSERT_TRUE(fmt.ComputePoint(r, 0, 0, 0.0, &p, &colour, 1));
    EXPECT_EQ(colour, 0x0000FF);
}

TEST(AnchorHolder, DefaultSetsNumberFromTheNextId)
{
    CAnchorHolder holder;
    holder.SetDefaultSnaps(kSnapMaskEllipse);
    ASSERT_EQ(holder.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(holder.GetFormat()->GetSnap(i)->m_nId, i);
        EXPECT_EQ(holder.GetFormat()->GetSnap(i)->m_nType, 4 + i);
        EXPECT_EQ(holder.GetFormat()->GetSnap(i)->m_nMaxSnappedIn, 99);
    }
    holder.SetDefaultSnaps(kSnapMaskSides);
    ASSERT_EQ(holder.GetCount(), 4);
    // Replacing the set does not restart the numbering. The ellipse used ids 0-4, so the sides get
    // 5-8 and the next id is 9; an old id cannot come to mean a new point.
    EXPECT_EQ(holder.GetFormat()->GetSnap(0)->m_nId, 5);
    EXPECT_EQ(holder.GetFormat()->m_nNextId, 9);
    holder.SetDefaultSnaps(0);
    EXPECT_EQ(holder.GetCount(), 0);
}

TEST(AnchorHolder, LimitCapsWhatCounts)
{
    CAnchorHolder holder;
    holder.SetDefaultSnaps(0x1F); // five points, ids 0-4
    // The cap works by position in the list: only the first two records count. The others still
    // exist, and the format's GetSnap reaches them by index, as the lines below do with index 3.
    holder.GetFormat()->m_nLimit = 2;
    EXPECT_EQ(holder.GetCount(), 2);
    EXPECT_NE(holder.FindSnap(1), nullptr);
    EXPECT_EQ(holder.FindSnap(2), nullptr);
    holder.GetFormat()->GetSnap(3)->m_nSnappedIn = 1;
    EXPECT_FALSE(holder.HasConnections()) << "an uncounted point is not tested";
    holder.GetFormat()->GetSnap(1)->m_nSnappedOut = 1;
    EXPECT_TRUE(holder.HasConnections());
    // Zero and negative limits both mean no cap, so all five records count again.
    for (int limit : {0, -1}) {
        holder.GetFormat()->m_nLimit = limit;
        EXPECT_EQ(holder.GetCount(), 5);
    }
}

TEST(AnchorHolder, RemoveSnapRefusesAnAttachedPoint)
{
    CAnchorHolder holder;
    holder.SetDefaultSnaps(kSnapMaskSides); // ids 0-3
    // One outgoing connection is enough to block removal. Index and id agree here only because the
    // set is freshly numbered.
    holder.GetFormat()->GetSnap(1)->m_nSnappedOut = 1;
    EXPECT_FALSE(holder.RemoveSnap(1));
    EXPECT_NE(holder.FindSnap(1), nullptr);
    EXPECT_FALSE(holder.RemoveSnap(42));
    EXPECT_TRUE(holder.RemoveSnap(2));
    EXPECT_EQ(holder.FindSnap(2), nullptr);
    EXPECT_EQ(holder.GetCount(), 3);
}

TEST(AnchorHolder, SnapMarginFromOutwardOffsets)
{
    CAnchorHolder holder;
    CAnchorFmt* fmt = holder.GetFormat();
    SIZE m{0, 0};
    // With no records the margin is the base of 10 on both axes.
    holder.GetSnapMargin(&m);
    EXPECT_EQ(m.cx, 10);
    EXPECT_EQ(m.cy, 10);
    AppendSnap(*fmt, 0, kSnapLeft, -7, 0, TRUE);
    AppendSnap(*fmt, 1, kSnapRight, 12, 0, TRUE);
    AppendSnap(*fmt, 2, kSnapTop, 0, -3, TRUE);
    AppendSnap(*fmt, 3, kSnapBottom, 0, 25, FALSE); // percent, taken as it is
    AppendSnap(*fmt, 4, kSnapLeft, 30, 0, TRUE);    // inward: no margin
    AppendSnap(*fmt, 5, kSnapTopLeft, -90, -90, TRUE); // corners other than 2 do not count
    // Each axis takes its largest outward offset plus 10. Across, right 12 beats left 7 and gives
    // 22; down, bottom 25 beats top 3 and gives 35.
    holder.GetSnapMargin(&m);
    EXPECT_EQ(m.cx, 22);
    EXPECT_EQ(m.cy, 35);
}

TEST(AnchorHolder, SnapMarginStaysInRangeForExtremeOffsets)
{
    // Offsets as a damaged file may store them: the margin is capped, never wrapped.
    CAnchorHolder holder;
    CAnchorFmt* fmt = holder.GetFormat();
    // The smallest int has no positive counterpart, so simply negating it for the outward distance
    // would overflow.
    AppendSnap(*fmt, 0, kSnapLeft, std::numeric_limits<int>::min(), 0, TRUE);
    AppendSnap(*fmt, 1, kSnapBottom, 0, std::numeric_limits<int>::max(), TRUE);
    SIZE m{0, 0};
    holder.GetSnapMargin(&m);
    // The offset is capped at 32767 before the base of 10 is added, giving 32777.
    EXPECT_EQ(m.cx, 0x7FFF + 10);
    EXPECT_EQ(m.cy, 0x7FFF + 10);
}

TEST(AnchorHolder, SnapPointFollowsTheOwner)
{
    CTestShapeOb shape;
    shape.EnsureGeometry();
    const RECT r{0, 0, 200, 100};
    shape.SetPosition(&r);
    shape.SetBoundsRect(&r);
    CAnchorHolder* holder = shape.GetAnchorHolder(0);
    ASSERT_EQ(holder, &shape.m_anchors);
    AppendSnap(*holder->GetFormat(), 7, kSnapBottomRight, 10, 10, FALSE);

    POINT p{0, 0};
    int ref = 7;
    // FALSE means ref holds a record id, here 7. The return value tells whether the point changed,
    // so p starts away from the answer.
    EXPECT_TRUE(holder->GetSnapPoint(&p, &ref, nullptr, FALSE));
    EXPECT_EQ(p.x, 220);
    EXPECT_EQ(p.y, 110);
    EXPECT_FALSE(holder->GetSnapPoint(&p, &ref, nullptr, FALSE)) << "unchanged";
    ref = 0; // by index: the first record
    // Without this reset the lookup by index would find the same point again and return FALSE.
    p = {0, 0};
    EXPECT_TRUE(holder->GetSnapPoint(&p, &ref, nullptr, TRUE));
    EXPECT_EQ(p.x, 220);
    ref = 3;
    EXPECT_FALSE(holder->GetSnapPoint(&p, &ref, nullptr, FALSE));
    // A failed lookup by id also sets ref to -1, so it must be assigned again before the next
    // call.
    EXPECT_EQ(ref, -1);

    // A rotated owner: the point turns with it about its reference centre.
    AppendSnap(*holder->GetFormat(), 8, kSnapRight, 0, 0, TRUE);
    // The turn needs this reference rectangle as well as the angle: its centre (100, 50) carries
    // the right-hand point from (200, 50) to (100, 150).
    shape.GetGeometry()->m_rectReference = CRect(0, 0, 200, 100);
    shape.GetGeometry()->m_dAngle = 90.0;
    ref = 8;
    ASSERT_TRUE(holder->GetSnapPoint(&p, &ref, nullptr, FALSE));
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 150);
}

TEST(AnchorHolder, GroupPointsLieOnTheGroupsRectangle)
{
    CTestShapeOb shape;
    shape.EnsureGeometry();
    const RECT own{10, 10, 50, 30};
    shape.SetPosition(&own);
    // The shape's own set differs from the group's, so the result shows which holder and rectangle
    // were used.
    shape.m_anchors.SetDefaultSnaps(1u << kSnapMiddle);
    shape.m_nGroupId = 0;
    shape.m_pGroupInfo = new CGroupInfo;
    shape.m_pGroupInfo->m_rect = CRect(0, 0, 400, 200);
    shape.m_pGroupInfo->m_anchors.SetDefaultSnaps(1u << kSnapBottomRight);
    shape.GetGeometry()->m_dAngle = 30.0; // the group's points never turn

    CAnchorHolder* holder = shape.GetAnchorHolder(0);
    ASSERT_EQ(holder, &shape.m_pGroupInfo->m_anchors);
    EXPECT_EQ(holder->GetOwner(), &shape);
    POINT p{0, 0};
    int ref = 0;
    ASSERT_TRUE(holder->GetSnapPoint(&p, &ref, nullptr, TRUE));
    // The group's bottom right corner with no offset. The shape's own rectangle would have given
    // (50, 30), and a turn by 30 degrees would have moved the point.
    EXPECT_EQ(p, (POINT{400, 200}));
    // Argument 1 reaches the shape's own holder even while it belongs to a group; argument 0 gives
    // the group's.
    EXPECT_EQ(shape.GetAnchorHolder(1), &shape.m_anchors);
}

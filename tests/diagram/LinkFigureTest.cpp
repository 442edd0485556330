/*
 * Checks the figures of links between boxes: archive layout, routing, handles, labels, arrowheads,
 * and the texts of relationship legs and referential links. The fixture holds a document with one
 * sub-model; Show puts a box figure in it and Join runs a link figure between two boxes through
 * given points. A test then changes an object, an option or a box, calls Invalidate so that the
 * link works out its route and text rectangles again, and compares points, rectangles, drawn
 * pixels or metafile bytes. The fake measurer makes text sizes depend on the character count,
 * which is why the expected rectangles can be computed by hand.
 */
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/SymbolStyles.h"
#include "diagram/viewers/ViewerPatte.h"
#include "diagram/viewers/ViewerPatteCle.h"
#include "document/MessageDoc.h"
#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/MetaFile.h"
#include "platform/draw/TextMeasurer.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/RelationalDialogDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using vtest::Hex;
using vtest::Load;
using vtest::Store;

// Copies the route into a vector, so that one comparison covers the number of points as well as
// their coordinates.
std::vector<POINT> PointsOf(const CViewerMessageLink* link)
{
    return std::vector<POINT>(link->GetPoints(), link->GetPoints() + link->GetPointCount());
}

// An end figure that keeps the link figures it is given, as box figures do,
// and answers a chosen loop rank.
class CEndFigure : public CViewerMethodObject {
public:
    // Notes the link's id with the end that joins this figure; end 1 is the link's first end.
    int AddLinkFigure(CFigure* link, int end) override
    {
        links.emplace_back(link->GetId(), end);
        return 0;
    }
    int RemoveLinkFigure(CFigure* link, int end) override
    {
        // Matches id and end together, so a link that meets this figure at both ends loses just
        // the one named.
        std::erase(links, std::pair<LONG, int>(link->GetId(), end));
        return 0;
    }
    // Gives the same answer whatever is asked. ResetRoute uses it to decide how far a link from
    // the figure to itself stands off.
    int ReservedQuery(LONG) override { return loopRank; }
    std::vector<std::pair<LONG, int>> links;
    int loopRank = 0;
};

// Show casts what AddFigure returns to CEndFigure, and that holds because CreateViewer makes one
// here. An object type newly passed to Show must do the same.
class CBox : public CMethodObject {
public:
    CFigure* CreateViewer() override { return new CEndFigure; }
};

// A real table, as referential links need, whose figure is still the recording kind that Show
// expects.
class CBoxTable : public CTable {
public:
    CFigure* CreateViewer() override { return new CEndFigure; }
};

// A link with the base link figure, so the routing tests are free of the extra texts of legs and
// referential links.
class CLine : public CMessageLink {
public:
    CFigure* CreateViewer() override { return new CViewerMessageLink; }
};

// A frame whose option "Conserver l'aspect des liens" the test sets.
class AspectFrame : public vtest::BubbleFrame {
public:
    BOOL GetKeepLinkAspect() const override { return keepAspect; }
    // TRUE at the start, so in a test that leaves it alone the point next to a moved end may
    // follow that end.
    BOOL keepAspect = TRUE;
};

// A white bitmap with a memory DC drawing into it.
struct Canvas {
    // Declared before the DC and so destroyed after it: the bitmap is still selected in the DC
    // when the canvas goes.
    CBitmap bitmap;
    CDC dc;
    Canvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    // Pixels that are neither white (the paper) nor the window colour behind texts.
    int InkIn(const CRect& rect)
    {
        int count = 0;
        // Top and left are clamped to the canvas, while right and bottom are excluded but not
        // clamped, so callers keep the rectangle within the bitmap on those sides.
        for (int y = std::max<LONG>(0, rect.top); y < rect.bottom; ++y)
            for (int x = std::max<LONG>(0, rect.left); x < rect.right; ++x)
                count += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return count;
    }
};

// What a figure draws, as the bytes of a metafile: its texts stand in it as written.
std::string Drawn(CFigure* figure)
{
    CMetaFileDC dc;
    dc.Create();
    figure->Draw(&dc, FALSE);
    // Close ends the recording and hands over the metafile, which then has to be deleted here.
    HMETAFILE metafile = dc.Close();
    // The call without a buffer returns the size needed; the second call fills the string.
    std::string bits(GetMetaFileBitsEx(metafile, 0, nullptr), '\0');
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    DeleteMetaFile(metafile);
    return bits;
}

CRect At(CPoint topLeft, CSize size) { return CRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy); }

// A std::string search runs on past the zero bytes of a metafile, where a C string search would
// stop at the first. It also finds a text inside a longer one, so the tests look for texts that do
// not contain each other.
bool Has(const std::string& bytes, const char* text) { return bytes.find(text) != std::string::npos; }

class LinkFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        // The link styles write with a 12-pixel font: 6 pixels a character under the fake measurer.
        LOGFONT font{};
        font.lfHeight = -kCell;
        std::strcpy(font.lfFaceName, "Arial");
        const SHORT index = tables.AddFont(font, TRUE);
        // Legs use style 17 and referential links style 18. The shared styles are changed in
        // place, so a figure that refers to one by its index writes with this font.
        for (SHORT style : {17, 18, 20})
            tables.GetSymbolStyles()->GetStyle(style)->m_nFont = index;
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
    }
    // A figure without shadow or relief, so that its body is its rectangle.
    template <class T = CBox> CEndFigure* Show(CRect rect, T* object = nullptr)
    {
        // A given object is taken to be in the document already and is not added again. That lets
        // two figures show one object.
        if (!object) {
            object = new T;
            doc.AddObject(object);
        }
        auto* figure = static_cast<CEndFigure*>(sub->AddFigure(object, FALSE));
        auto* style = new CStyleSymbole;
        style->m_bShadow = FALSE;
        style->m_nRelief = 0;
        figure->SetStyle(style);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    // A figure of a new link (or the given one) through the points, anchored at the middles.
    template <class L = CLine>
    CViewerMessageLink* Join(CEndFigure* first, CEndFigure* second, std::vector<POINT> points, L* link = nullptr)
    {
        // As in Show, a link passed in must already be in the document; only one made here is
        // added.
        if (!link) {
            link = new L;
            doc.AddObject(link);
        }
        link->SetFirstEnd(first->GetModelObject());
        link->SetSecondEnd(second->GetModelObject());
        CViewerMessageLink* figure = CreateLinkViewer(link, first, second);
        EXPECT_TRUE(figure);
        // The ASSERT macros need a function without a result, so the failure is reported by the
        // EXPECT and null goes back to the caller.
        if (!figure)
            return nullptr;
        figure->ApplyDefaultStyle();
        // AddPoints appends, so any route the new figure already has must go first or the test's
        // points would follow it.
        figure->ClearPoints();
        figure->AddPoints(points.data(), static_cast<int>(points.size()), FALSE);
        // Routes the link at once, so the points may differ from those passed in: a middle point
        // 10 off the level of its neighbour comes back levelled. Tests that rely on their points
        // check them or their count first.
        figure->Invalidate();
        return figure;
    }
    // A text of that many characters, measured as the link figures measure it (10 wider).
    static CSize Text(int characters) { return CSize(characters * kCell / 2 + 10, kCell); }

    static constexpr int kCell = 12;
    // Members are destroyed from the last to the first. The document and its figures therefore go
    // while styles, frame and measurer still exist, and the scope ends before the measurer it
    // points to.
    vtest::InstalledStyleTables tables;
    AspectFrame frame;
    CFakeTextMeasurer measurer;
    CTextMeasurerScope measurerScope{&measurer};
    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
};

} // namespace

// --- Archive ----------------------------------------------------------------------------------

TEST_F(LinkFigures, ArchiveLayoutAndRoundTripAtVersion142)
{
    doc.SetFileVersion(142);
    CFigure first;
    first.SetId(7);
    CFigure second;
    second.SetId(9);
    CViewerMessageLink link;
    link.SetFirstEndFigure(&first);
    link.SetSecondEndFigure(&second);
    // Coordinates are stored as signed 16-bit words, low byte first: -5 becomes FB FF and 300
    // becomes 2C 01.
    const POINT points[] = {{10, 20}, {-5, 300}, {40, 60}};
    link.AddPoints(points, 3, TRUE); // stored last first
    link.SetFirstAnchor(25, 100);
    link.SetSecondAnchor(0, 75);
    link.SetLabelRect(CRect(1, 2, 3, 4));
    const POINT firstHead[3] = {{1, 1}, {2, 2}, {3, 3}};
    const POINT secondHead[3] = {{4, 4}, {5, 5}, {6, 6}};
    link.SetArrowHeads(firstHead, secondHead);

    const auto bytes = Store(doc, [&](CArchive& ar) { link.Serialize(ar); });
    // After the 36 bytes of the object figure: end ids, label, anchors, the word 1,
    // count 3, capacity 10, the points, then the second end's arrowhead before the first's.
    ASSERT_GT(bytes.size(), 36u);
    // The offsets patched in the next two tests follow from this layout: 8 bytes of ids, 8 of
    // label, 8 of anchors and the 2 of the word 1 put the count at 36 + 26 and the capacity at 36
    // + 28.
    EXPECT_EQ(Hex(std::vector<unsigned char>(bytes.begin() + 36, bytes.end())),
              "07 00 00 00 09 00 00 00 01 00 02 00 03 00 04 00 19 00 64 00 00 00 4B 00 01 00 03 00 0A 00 "
              "28 00 3C 00 FB FF 2C 01 0A 00 14 00 04 00 04 00 05 00 05 00 06 00 06 00 "
              "01 00 01 00 02 00 02 00 03 00 03 00");

    CViewerMessageLink again;
    Load(doc, bytes, [&](CArchive& ar) { again.Serialize(ar); });
    EXPECT_EQ(PointsOf(&again), (std::vector<POINT>{{40, 60}, {-5, 300}, {10, 20}}));
    // The two end figures were never added to the document, so the test looks at the stored id
    // instead of a figure.
    EXPECT_EQ(again.GetFirstEndFigureId(), 7u);
    EXPECT_EQ(again.GetSecondAnchor(), CPoint(0, 75));
    EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { again.Serialize(ar); })), Hex(bytes));

    // The leg and the referential link round-trip the same way.
    CViewerPatte leg;
    leg.AddPoints(points, 3, FALSE);
    // The three rectangles differ, so a swap in the archive would show; the second one is the
    // relative mark's.
    leg.SetTextRects(CRect(1, 2, 3, 4), CRect(-5, -6, 7, 8), CRect(9, 10, 11, 12));
    const auto legBytes = Store(doc, [&](CArchive& ar) { leg.Serialize(ar); });
    CViewerPatte legAgain;
    Load(doc, legBytes, [&](CArchive& ar) { legAgain.Serialize(ar); });
    EXPECT_EQ(legAgain.GetRelativeMarkRect(), CRect(-5, -6, 7, 8));
    EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { legAgain.Serialize(ar); })), Hex(legBytes));
    CViewerPatteCle reference;
    reference.SetLineHeight(13);
    reference.AddPoints(points, 2, FALSE);
    const auto referenceBytes = Store(doc, [&](CArchive& ar) { reference.Serialize(ar); });
    CViewerPatteCle referenceAgain;
    Load(doc, referenceBytes, [&](CArchive& ar) { referenceAgain.Serialize(ar); });
    EXPECT_EQ(referenceAgain.GetLineHeight(), 13);
    EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { referenceAgain.Serialize(ar); })), Hex(referenceBytes));
}

TEST_F(LinkFigures, ReadingTakesEveryPointWhateverTheCapacityAndRefusesMissingOnes)
{
    doc.SetFileVersion(142);
    CViewerMessageLink link;
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}};
    link.AddPoints(points, 3, FALSE);
    auto bytes = Store(doc, [&](CArchive& ar) { link.Serialize(ar); });
    // Capacity word (after 36 + 28 bytes) says 1: the three points still fit, and more can follow.
    bytes[36 + 28] = 1;
    bytes[36 + 29] = 0;
    CViewerMessageLink small;
    Load(doc, bytes, [&](CArchive& ar) { small.Serialize(ar); });
    ASSERT_EQ(small.GetPointCount(), 3);
    const POINT more[] = {{7, 8}, {9, 10}};
    // Appending after the load shows that the small capacity word does not limit the link later
    // either.
    small.AddPoints(more, 2, FALSE);
    EXPECT_EQ(small.GetPointCount(), 5);

    // A count beyond what is left of the input is refused.
    bytes[36 + 26] = 0xFF;
    // The two bytes make 0x7FFF, so the reader is asked for 32767 points of 4 bytes each, 131068
    // bytes that the input does not hold.
    bytes[36 + 27] = 0x7F;
    CViewerMessageLink refused;
    EXPECT_THROW(Load(doc, bytes, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);
}

TEST_F(LinkFigures, TheCapacityWordIsANumberWrittenBackNotWhatIsAllocated)
{
    doc.SetFileVersion(142);
    CViewerMessageLink link;
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}};
    link.AddPoints(points, 3, FALSE);
    auto one = Store(doc, [&](CArchive& ar) { link.Serialize(ar); });
    // The capacity word becomes 0xFFFF. Room for 65535 points of 8 bytes would take about half a
    // megabyte a link, or some 2 GB for the 4000 copies.
    one[36 + 28] = 0xFF;
    one[36 + 29] = 0xFF;
    constexpr int kCount = 4000;
    size_t held = 0;
    const auto read = vtest::ReadCopies<CViewerMessageLink>(doc, one, kCount, held);
    // The limit is 8 MiB, about 2000 bytes a link: ample for three points, far too little for an
    // allocation that follows the capacity word.
    EXPECT_LT(held, size_t(8) << 20) << "bytes held by " << kCount << " links of 3 points";
    ASSERT_EQ(read.size(), size_t(kCount));
    EXPECT_EQ(PointsOf(read.back().get()), (std::vector<POINT>{{1, 2}, {3, 4}, {5, 6}}));
    // The word must still come back as FF FF, so the link keeps the number it read apart from the
    // room it has.
    EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { read.back()->Serialize(ar); })), Hex(one));
}

// --- Routing and editing ---------------------------------------------------------------------

TEST_F(LinkFigures, LinkToItselfLoopsOnTheLeftSide)
{
    CEndFigure* box = Show(CRect(100, 100, 160, 120)); // centre (130, 110)
    CViewerMessageLink* loop = Join(box, box, {{130, 110}, {10, 10}});
    // Has to be set before ResetRoute, which asks the box for the rank while it builds the loop.
    box->loopRank = 2;
    loop->ResetRoute();
    EXPECT_EQ(PointsOf(loop), (std::vector<POINT>{{130, 120}, {64, 120}, {64, 100}, {130, 100}}));
    // Anchors are percentages of the box: 50 of its width 60 gives x = 130, and 100 of its height
    // 20 gives y = 120, where the loop starts. The second anchor's 0 gives y = 100, where it ends.
    EXPECT_EQ(loop->GetFirstAnchor(), CPoint(50, 100));
    EXPECT_EQ(loop->GetSecondAnchor(), CPoint(50, 0));
    loop->Invalidate(); // the anchors hold the loop where it is
    EXPECT_EQ(PointsOf(loop), (std::vector<POINT>{{130, 120}, {64, 120}, {64, 100}, {130, 100}}));

    // Rank 0: along the middle line, the repeated corner dropped.
    box->loopRank = 0;
    loop->ResetRoute();
    // Both level lines fall on y = 110 and the far side on the box's left edge, x = 100. The two
    // corners there coincide, so three points are left of four.
    EXPECT_EQ(PointsOf(loop), (std::vector<POINT>{{130, 110}, {100, 110}, {130, 110}}));

    // Two figures: their centres, anchored at the middles.
    CEndFigure* other = Show(CRect(300, 0, 320, 40));
    CViewerMessageLink* line = Join(box, other, {{130, 110}, {200, 50}, {310, 20}});
    // Moved off the middle so that the (50, 50) below can be put down to ResetRoute.
    line->SetFirstAnchor(0, 0);
    line->ResetRoute();
    EXPECT_EQ(PointsOf(line), (std::vector<POINT>{{130, 110}, {310, 20}}));
    EXPECT_EQ(line->GetFirstAnchor(), CPoint(50, 50));
}

TEST_F(LinkFigures, SingleSegmentKeepsTheEndsAndCentresTheAnchors)
{
    CEndFigure* a = Show(CRect(0, 0, 20, 20));
    CEndFigure* b = Show(CRect(400, 0, 420, 20));
    CViewerMessageLink* link = Join(a, b, {{10, 10}, {100, 200}, {200, 50}, {300, 250}, {410, 10}});
    // Makes sure that routing has dropped none of the five points, or the reduction to two would
    // prove less.
    ASSERT_EQ(link->GetPointCount(), 5);
    link->SetFirstAnchor(0, 0);
    link->MakeSingleSegment();
    EXPECT_EQ(PointsOf(link), (std::vector<POINT>{{10, 10}, {410, 10}}));
    EXPECT_EQ(link->GetFirstAnchor(), CPoint(50, 50));
    EXPECT_EQ(link->GetSecondAnchor(), CPoint(50, 50));

    // MakeSingleSegment has just centred this anchor, so it is moved away again to give
    // AdjustToCentres something to do.
    link->SetSecondAnchor(100, 100);
    link->AdjustToCentres();
    EXPECT_EQ(link->GetSecondAnchor(), CPoint(50, 50));
}

TEST_F(LinkFigures, NearlyLevelSegmentsAreStraightenedWithinATenth)
{
    CEndFigure* a = Show(CRect(0, 0, 20, 20));       // centre (10, 10)
    CEndFigure* b = Show(CRect(200, 90, 220, 110)); // centre (210, 100)
    // The first segment is 100 wide, so a tenth is 10. A middle point 10 above or below is
    // levelled to y = 10, while one 11 below stays at y = 21.
    for (auto [dy, straightened] : {std::pair{10, true}, std::pair{11, false}, std::pair{-10, true}}) {
        CViewerMessageLink* link = Join(a, b, {{10, 10}, {110, 10 + dy}, {210, 100}});
        EXPECT_EQ(link->GetPoints()[1].y, straightened ? 10 : 10 + dy) << dy;
    }
}

TEST_F(LinkFigures, ADraggedPointOnTheLineOfItsNeighboursGoes)
{
    CEndFigure* a = Show(CRect(0, 0, 20, 20));
    CEndFigure* b = Show(CRect(200, 90, 220, 110));
    CViewerMessageLink* link = Join(a, b, {{10, 10}, {110, 40}, {210, 100}});
    ASSERT_EQ(link->GetPointCount(), 3);
    // Handle 2 onto (110, 55), the middle of the line from (10, 10) to (210, 100).
    link->MoveHandleTo(2, 110, 40, 0, 15, nullptr);
    // The move was given as handle, position and displacement: (110, 40) moved by (0, 15) lands on
    // (110, 55). Halfway from (10, 10) to (210, 100) the line is at 55 too, so the point bends
    // nothing and is removed.
    EXPECT_EQ(PointsOf(link), (std::vector<POINT>{{10, 10}, {210, 100}}));

    // The middle handle of the segment pulls out a new point.
    link->MoveHandleTo(2 * 2, 110, 55, 0, 100, nullptr);
    // With two points left, handles 1 and 2 are the points, 3 is the segment and 4 its middle. The
    // new point is the middle (110, 55) moved down by 100.
    EXPECT_EQ(PointsOf(link), (std::vector<POINT>{{10, 10}, {110, 155}, {210, 100}}));
}

TEST_F(LinkFigures, KeptAspectMovesTheNeighbourOfAMovedEnd)
{
    for (BOOL keep : {TRUE, FALSE}) {
        frame.keepAspect = keep;
        CEndFigure* a = Show(CRect(0, 0, 40, 40));       // centre (20, 20)
        CEndFigure* b = Show(CRect(200, 200, 240, 240)); // centre (220, 220)
        CViewerMessageLink* link = Join(a, b, {{20, 20}, {20, 220}, {220, 220}});
        // The centre goes from (20, 20) to (120, 20). With the aspect kept, the next point shifts
        // by the same 100 and the first segment stays upright; otherwise that point stays at x =
        // 20 and the segment slants.
        a->SetRect(100, 0, 140, 40);
        link->Invalidate();
        EXPECT_EQ(PointsOf(link), (std::vector<POINT>{{120, 20}, {keep ? 120 : 20, 220}, {220, 220}})) << keep;
    }
}

TEST_F(LinkFigures, ADraggedEndMovesToAnotherFigureOfItsObject)
{
    auto* shown = new CBox;
    doc.AddObject(shown);
    // Two figures of one object: the link can change figures while the object at its end stays the
    // same.
    CEndFigure* upper = Show(CRect(0, 0, 40, 40), shown);
    CEndFigure* lower = Show(CRect(0, 300, 40, 340), shown);
    CEndFigure* other = Show(CRect(200, 0, 240, 40));
    CViewerMessageLink* link = Join(upper, other, {{20, 20}, {220, 20}});
    const std::pair<LONG, int> asFirstEnd{link->GetId(), 1};
    ASSERT_EQ(upper->links, (std::vector{asFirstEnd}));

    // Drags the first end 290 down from (20, 20) to (20, 310), which lies inside the lower figure.
    link->MoveHandleTo(1, 20, 20, 0, 290, nullptr);
    EXPECT_EQ(link->GetFirstEndFigure(), lower);
    EXPECT_TRUE(upper->links.empty());
    EXPECT_EQ(lower->links, (std::vector{asFirstEnd}));
    EXPECT_EQ(link->GetPoints()[0], (POINT{20, 310}));
    // The end keeps the spot where it was dropped: y = 310 is 10 below the top of a figure 40
    // high, hence 25 percent.
    EXPECT_EQ(link->GetFirstAnchor(), CPoint(50, 25));
    // Still under both of its ends in the drawing order.
    const auto& order = sub->GetDrawingOrder();
    // Position in the drawing order, where a lower index is drawn earlier and so lies beneath.
    const auto at = [&](CFigure* f) {
        for (int i = 0; i < order.GetSize(); ++i)
            if (order[i] == static_cast<DWORD>(f->GetId()))
                return i;
        return -1;
    };
    EXPECT_LT(at(link), at(lower));
    EXPECT_LT(at(link), at(other));
}

TEST_F(LinkFigures, AFlatAnchorRectangleAnchorsAtItsMiddle)
{
    CEndFigure* flat = Show(CRect(50, 0, 50, 40)); // no width
    CEndFigure* b = Show(CRect(200, 0, 240, 40));
    CViewerMessageLink* link = Join(flat, b, {{50, 20}, {220, 20}});
    link->MoveHandleTo(1, 50, 20, 0, -10, nullptr);
    // With no width there is no percentage to work out across, so x falls back to 50. Down the
    // height the normal rule applies: y = 10 of 40 is 25.
    EXPECT_EQ(link->GetFirstAnchor(), CPoint(50, 25));
    EXPECT_EQ(link->GetPoints()[0], (POINT{50, 10}));
}

TEST(LinkGeometry, ClipSegmentToRectangle)
{
    const CRect rect(100, 100, 200, 150);
    const struct {
        // The CRect merely carries two points and need not be normalised: TopLeft is the outer
        // end, which stays put, and BottomRight is the end that is moved back to the edge.
        CRect segment;
        // For (0, 0) to (160, 120) the slope is 0.75: at x = 100 the segment is at y = 75, above
        // the rectangle, so the left edge is passed over; at y = 100 it is at x = 133, on the top
        // edge.
        POINT clipped;
    } cases[] = {
        {{150, 0, 150, 120}, {150, 100}},   // upright, from above: the top
        {{150, 300, 150, 120}, {150, 150}}, // upright, from below: the bottom
        {{0, 120, 150, 120}, {100, 120}},   // level, from the left
        {{0, 0, 160, 120}, {133, 100}},     // misses the left edge, meets the top
        {{300, 200, 150, 125}, {200, 150}}, // meets the right edge
        {{0, 0, 10, -5}, {10, -5}},         // crosses no tested edge
        // So steep that the left edge's line is met past every coordinate: untouched.
        {{0, -16000000, 1, 16000000}, {1, 16000000}},
    };
    // In the steepest case y grows by 32,000,000 per unit of x, which puts the crossing with x =
    // 100 above 3,000,000,000, more than a 32-bit coordinate can hold.
    for (const auto& c : cases) {
        CRect segment = c.segment;
        CViewerMessageLink::ClipSegmentToRect(rect, segment);
        EXPECT_EQ(segment.TopLeft(), c.segment.TopLeft());
        EXPECT_EQ(segment.BottomRight(), CPoint(c.clipped)) << c.segment.left << "," << c.segment.top;
    }
}

TEST_F(LinkFigures, HandlesArePointsSegmentsAndMiddles)
{
    CEndFigure* a = Show(CRect(0, 0, 20, 20));
    CEndFigure* b = Show(CRect(100, 100, 120, 120));
    CViewerMessageLink* link = Join(a, b, {{10, 10}, {110, 10}, {110, 110}});
    ASSERT_EQ(PointsOf(link), (std::vector<POINT>{{10, 10}, {110, 10}, {110, 110}}));
    // With n points, handles 1 to n are the points, n + 1 to 2n - 1 the segments and 2n to 3n - 2
    // the middles. Three points give 3 + 2 + 2 = 7.
    EXPECT_EQ(link->GetHandleCount(), 7);
    const struct {
        CPoint at;
        int handle;
    } cases[] = {{{10, 10}, 1}, {{110, 110}, 3}, {{60, 10}, 6}, {{110, 60}, 7},
                 {{30, 11}, 4}, {{111, 90}, 5}, {{60, 60}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(link->HitTest(c.at.x, c.at.y, TRUE), c.handle) << c.at.x << "," << c.at.y;
    // Segments count from 0, so 1 is the second one, hit at (111, 90). The miss at (60, 60) that
    // came after it has not cleared the value.
    EXPECT_EQ(link->GetHitSegment(), 1);
    EXPECT_EQ(link->GetHandleCursor(5), IDC_ARROW);
    EXPECT_EQ(link->GetHandleCursor(6), IDC_SIZEALL);
    EXPECT_EQ(link->GetHandle(2), CPoint(110, 10));
    // A middle handle can be hit and has a cursor, but asking for its position gives (0, 0).
    EXPECT_EQ(link->GetHandle(6), CPoint(0, 0));
}

TEST_F(LinkFigures, LabelSitsBelowASlantingSegmentAndOnAnUprightOne)
{
    CEndFigure* a = Show(CRect(0, 0, 20, 20));
    CEndFigure* b = Show(CRect(200, 100, 220, 120));
    CEndFigure* c = Show(CRect(0, 200, 20, 220));
    const CSize ab = Text(2);
    auto* slanting = new CLine;
    slanting->SetLabel("AB");
    doc.AddObject(slanting);
    // Clipped at both figures: (20, 15) to (200, 105), middle (110, 60).
    CViewerMessageLink* link = Join(a, b, {{10, 10}, {210, 110}}, slanting);
    // The text is 22 by 12, so it covers (99, 66)-(121, 78): centred across, with its top half a
    // line below the middle of the segment.
    EXPECT_EQ(link->GetLabelRect(), At(CPoint(110 - ab.cx / 2, 60 + ab.cy / 2), ab));
    auto* upright = new CLine;
    upright->SetLabel("AB");
    doc.AddObject(upright);
    // From (10, 20) to (10, 200), middle (10, 110).
    link = Join(a, c, {{10, 10}, {10, 210}}, upright);
    // On an upright segment the text is centred both ways, over (-1, 104)-(21, 116).
    EXPECT_EQ(link->GetLabelRect(), At(CPoint(10 - ab.cx / 2, 110 - ab.cy / 2), ab));
    // The bounds hold the label.
    CRect both;
    // The intersection equals the label exactly when the label lies wholly inside the bounds.
    both.IntersectRect(link->GetRect(), link->GetLabelRect());
    EXPECT_EQ(both, link->GetLabelRect());

    // One point: neither routed nor labelled.
    auto* single = new CLine;
    single->SetLabel("AB");
    doc.AddObject(single);
    CViewerMessageLink* lone = Join(a, c, {{10, 10}}, single);
    // Emptied by hand, so that a label placed by the following Invalidate would show.
    lone->SetLabelRect(CRect());
    lone->Invalidate();
    EXPECT_TRUE(lone->GetLabelRect().IsRectEmpty());
    EXPECT_EQ(PointsOf(lone), (std::vector<POINT>{{10, 10}}));
}

TEST_F(LinkFigures, DeleteFiguresStepsOverIdsThatNameNoFigure)
{
    CEndFigure* a = Show(CRect(0, 0, 20, 20));
    CEndFigure* b = Show(CRect(100, 0, 120, 20));
    CDWordArray ids;
    // Stands first in the list, so the two real figures are deleted only if the loop goes on past
    // an id it cannot find.
    ids.Add(4242); // names nothing
    ids.Add(static_cast<DWORD>(a->GetId()));
    ids.Add(static_cast<DWORD>(b->GetId()));
    // The ids are read beforehand because the figures themselves are gone after DeleteFigures.
    const LONG aId = a->GetId();
    const LONG bId = b->GetId();
    DeleteFigures(&doc, ids);
    EXPECT_EQ(doc.FindFigureById(aId), nullptr);
    EXPECT_EQ(doc.FindFigureById(bId), nullptr);
}

// --- Relationship legs -----------------------------------------------------------------------

TEST_F(LinkFigures, LegCardinalityTexts)
{
    CViewerPatte figure;
    auto* leg = new CPatte;
    doc.AddObject(leg);
    // The text depends on the object alone, so the figure gets no ends and no points here.
    figure.SetDocument(&doc);
    figure.SetObject(leg);
    const struct {
        WORD choice;
        const char* text;
    } cases[] = {{CPatte::kOneOne, "1,1"}, {CPatte::kOneMany, "1,n"}, {CPatte::kZeroOne, "0,1"},
                 {CPatte::kZeroMany, "0,n"}};
    for (const auto& c : cases) {
        leg->SetCardinality(c.choice);
        EXPECT_EQ(figure.GetCardinalityText(), CString(c.text));
    }
    // Giving the texts directly also switches the choice to kFree; the figure then joins the two
    // texts with a comma.
    leg->SetCardinalityTexts("2", "5");
    EXPECT_EQ(leg->GetCardinalityChoice(), CPatte::kFree);
    EXPECT_EQ(figure.GetCardinalityText(), CString("2,5"));
}

TEST_F(LinkFigures, LegTextsAndMarks)
{
    CEndFigure* relationship = Show(CRect(0, 0, 40, 40)); // centre (20, 20)
    CEndFigure* entity = Show(CRect(0, 200, 40, 240));    // centre (20, 220)
    auto* leg = new CPatte;
    leg->SetLabel("role");
    doc.AddObject(leg);
    auto* figure = static_cast<CViewerPatte*>(Join(relationship, entity, {{20, 20}, {20, 220}}, leg));
    ASSERT_TRUE(figure->IsKindOf(RUNTIME_CLASS(CViewerPatte)));
    EXPECT_EQ(figure->GetStyleIndex(), 17);
    EXPECT_EQ(figure->GetContextMenuId(), 10014u);
    // The segment from (20, 200) to (20, 40): "0,n" twice its size from the top-left
    // of the text centred on (20, 120); the role half a line below the middle.
    const CSize three = Text(3);
    // Text(3) is 28 by 12, which gives (6, 114)-(62, 138). The text itself fills just the top-left
    // quarter, and the click test below depends on that.
    EXPECT_EQ(figure->GetCardinalityRect(),
              At(CPoint(20 - three.cx / 2, 120 - three.cy / 2), CSize(2 * three.cx, 2 * three.cy)));
    const CSize role = Text(4);
    EXPECT_EQ(figure->GetLabelRect(), At(CPoint(20 - role.cx / 2, 120 + role.cy / 2), role));
    EXPECT_TRUE(figure->GetStateMarkRect().IsRectEmpty());

    // Locked and definitive: "(V)" four fifths of the way from the outer point to the relationship.
    leg->SetLocked(TRUE);
    leg->SetDefinitive(TRUE);
    figure->Invalidate();
    // The visible segment runs 160 from y = 200 up to y = 40. Four fifths of that is 128, so the
    // mark is centred on y = 72.
    EXPECT_EQ(figure->GetStateMarkRect(),
              At(CPoint(20 - three.cx / 2, 72 - three.cy / 2), CSize(2 * three.cx, 2 * three.cy)));
    figure->SetDisplayOption(0, 0);
    // Option 2 governs the role; the cardinality and the marks are drawn with it on or off.
    figure->SetDisplayOption(2, 1);
    std::string drawn = Drawn(figure);
    EXPECT_TRUE(Has(drawn, "0,n"));
    EXPECT_TRUE(Has(drawn, "(V)"));
    EXPECT_FALSE(Has(drawn, "(D)"));
    EXPECT_TRUE(Has(drawn, "role"));

    // Definitive only: "(D)". Without link texts the role goes, the rest stays.
    leg->SetLocked(FALSE);
    figure->SetDisplayOption(2, 0);
    figure->Invalidate();
    drawn = Drawn(figure);
    EXPECT_TRUE(Has(drawn, "(D)"));
    EXPECT_FALSE(Has(drawn, "role"));
    EXPECT_TRUE(Has(drawn, "0,n"));

    // Relative: "(R)" near the entity, and no other mark.
    leg->SetRelativeIdentifier(TRUE);
    // Locked again and still definitive, so the missing "(V)" and "(D)" can be put down to the
    // relative flag alone.
    leg->SetLocked(TRUE);
    figure->Invalidate();
    // One fifth of the way from the entity this time: 200 - 160 / 5 = 168.
    EXPECT_EQ(figure->GetRelativeMarkRect(),
              At(CPoint(20 - three.cx / 2, 168 - three.cy / 2), CSize(2 * three.cx, 2 * three.cy)));
    drawn = Drawn(figure);
    EXPECT_TRUE(Has(drawn, "(R)"));
    EXPECT_FALSE(Has(drawn, "(V)"));
    EXPECT_FALSE(Has(drawn, "(D)"));
}

// The texts a leg draws off its line take a click as the line does (a double
// click on "0,n" opens the leg's definition), where the text is drawn, not in
// the rest of its doubled rectangle; a text is no handle of the selected leg.
TEST_F(LinkFigures, ALegsTextsTakeTheClickWhereTheyAreDrawn)
{
    CEndFigure* relationship = Show(CRect(0, 0, 40, 40));
    CEndFigure* entity = Show(CRect(0, 200, 40, 240));
    auto* leg = new CPatte;
    leg->SetLabel("role");
    doc.AddObject(leg);
    auto* figure = static_cast<CViewerPatte*>(Join(relationship, entity, {{20, 20}, {20, 220}}, leg));
    // On the upright segment x = 20: "0,n" drawn over (6, 114)-(34, 126), the
    // role under it over (3, 126)-(37, 138).
    const auto hits = [&](CPoint at) {
        // A copy, because FindFigureAt takes a pointer and the point is needed unchanged for the
        // check after it.
        POINT point = at;
        const CFigure* found = sub->FindFigureAt(&point, FALSE);
        // Both ways of testing a point have to agree. That can be asked here because the tested
        // points lie outside the two boxes, so no other figure answers for them.
        EXPECT_EQ(figure->ContainsPoint(at), found == figure) << at.x << "," << at.y;
        return found == figure;
    };
    // (8, 118) is 12 away from the line, so it is the text that takes the click. (45, 122) and
    // (50, 131) lie inside the doubled rectangle, which reaches x = 62, but right of what is
    // drawn.
    const struct {
        CPoint at;
        bool hit;
    } cases[] = {{{8, 118}, true}, {{33, 115}, true}, {{20, 160}, true}, {{4, 118}, false},
                 {{45, 122}, false}, {{8, 131}, true}, {{50, 131}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(hits(c.at), c.hit) << c.at.x << "," << c.at.y;
    // With handles asked for, the same point gives 0: the text selects the leg but offers nothing
    // to drag.
    EXPECT_EQ(figure->HitTest(8, 118, TRUE), 0);
    // The role without link texts is not drawn, nor hit; a mark shown is.
    figure->SetDisplayOption(2, 0);
    EXPECT_FALSE(hits(CPoint(8, 131)));
    // This is where the state mark would be drawn, (6, 66)-(34, 78); the leg is not locked yet, so
    // there is nothing to hit.
    EXPECT_FALSE(hits(CPoint(8, 70)));
    leg->SetLocked(TRUE);
    figure->Invalidate();
    EXPECT_TRUE(hits(CPoint(8, 70)));
}

TEST_F(LinkFigures, LegArrowheadAtTheEntityFollowsTheFigureSwitch)
{
    CEndFigure* relationship = Show(CRect(0, 0, 40, 40));
    CEndFigure* entity = Show(CRect(0, 200, 40, 240));
    auto* leg = new CPatte;
    // Asks for an arrowhead at the leg's second end, here the entity.
    leg->SetSecondFlag(1);
    doc.AddObject(leg);
    CViewerMessageLink* figure = Join(relationship, entity, {{20, 20}, {20, 220}}, leg);
    // The tip on the entity's top edge.
    EXPECT_EQ(figure->GetSecondArrow()[1], (POINT{20, 200}));
    // The ten rows just above the entity's edge, wide enough for both sides of the head around x =
    // 20.
    const CRect nearTip(12, 190, 29, 200);
    Canvas with(260, 260);
    figure->Draw(&with.dc, FALSE);
    // Switches the heads off in the figure while the leg object keeps its flag, so the second
    // drawing differs by the head alone.
    figure->SetArrowsEnabled(FALSE);
    Canvas without(260, 260);
    figure->Draw(&without.dc, FALSE);
    // The line alone leaves one column; the filled head much more.
    EXPECT_GT(with.InkIn(nearTip), without.InkIn(nearTip) + 5);
}

// --- Referential links -----------------------------------------------------------------------

namespace {

// The pair num and numClient has different column names, NUM and NUM_CLIENT, while code and
// codeClient are both CODE_CLIENT; option 43 tells such pairs apart. The pointers are borrowed
// from the document.
struct ReferenceModel {
    CBoxTable* client = nullptr;
    CBoxTable* commande = nullptr;
    CAttribut* num = nullptr;
    CAttribut* code = nullptr;
    CAttribut* numClient = nullptr;
    CAttribut* codeClient = nullptr;
};

ReferenceModel Tables(CMessageDoc& doc)
{
    ReferenceModel m;
    m.client = vtest::AddTable<CBoxTable>(doc, "CLIENT", new CBoxTable);
    m.commande = vtest::AddTable<CBoxTable>(doc, "COMMANDE", new CBoxTable);
    m.num = vtest::AddAttribute(doc, m.client, "NUM");
    m.code = vtest::AddAttribute(doc, m.client, "CODE_CLIENT");
    m.numClient = vtest::AddAttribute(doc, m.commande, "NUM_CLIENT");
    m.codeClient = vtest::AddAttribute(doc, m.commande, "CODE_CLIENT");
    return m;
}

} // namespace

TEST_F(LinkFigures, JoinsShownUnderOptions10And43)
{
    const ReferenceModel m = Tables(doc);
    CEndFigure* child = Show(CRect(0, 0, 40, 40), m.commande);
    CEndFigure* parent = Show(CRect(0, 200, 40, 240), m.client);
    auto* renamed = new CPatteCle;
    renamed->SetLabel("FK_NUM");
    doc.AddObject(renamed);
    // The foreign key column comes first and the parent's column second. JoinText writes them the
    // other way round, as "NUM = NUM_CLIENT".
    renamed->AddCouple(m.numClient, m.num);
    auto* same = new CPatteCle;
    same->SetLabel("FK_CODE");
    doc.AddObject(same);
    same->AddCouple(m.codeClient, m.code);
    auto* renamedFigure = static_cast<CViewerPatteCle*>(Join(child, parent, {{20, 20}, {20, 220}}, renamed));
    auto* sameFigure = static_cast<CViewerPatteCle*>(Join(child, parent, {{20, 20}, {20, 220}}, same));
    ASSERT_TRUE(renamedFigure->IsKindOf(RUNTIME_CLASS(CViewerPatteCle)));
    EXPECT_EQ(renamedFigure->GetStyleIndex(), 18);
    EXPECT_EQ(CViewerPatteCle::JoinText(renamed->GetCoupleAt(0)), CString("NUM = NUM_CLIENT"));

    // Option 0 shows the joins whatever the other two say. Without it option 10 is needed, and
    // option 43 then leaves out the link whose two columns bear the same name.
    const struct {
        int all, joins, renamedOnly;
        bool renamedShown, sameShown;
    } cases[] = {{0, 1, 1, true, false}, {0, 1, 0, true, true}, {0, 0, 0, false, false}, {1, 0, 0, true, true}};
    for (const auto& c : cases) {
        for (CViewerPatteCle* figure : {renamedFigure, sameFigure}) {
            figure->SetDisplayOption(0, c.all);
            // Lets link texts be drawn, so that the label can appear where the joins do not.
            figure->SetDisplayOption(2, 1);
            figure->SetDisplayOption(10, c.joins);
            figure->SetDisplayOption(43, c.renamedOnly);
            figure->Invalidate();
        }
        EXPECT_EQ(renamedFigure->AreJoinsShown(), c.renamedShown) << c.all << c.joins << c.renamedOnly;
        EXPECT_EQ(sameFigure->AreJoinsShown(), c.sameShown) << c.all << c.joins << c.renamedOnly;
        const std::string drawn = Drawn(sameFigure);
        EXPECT_EQ(Has(drawn, "CODE_CLIENT = CODE_CLIENT"), c.sameShown);
        // The label stands in for the joins: one or the other is drawn, not both.
        EXPECT_EQ(Has(drawn, "FK_CODE"), !c.sameShown);
    }
}

TEST_F(LinkFigures, JoinLinesMakeTheTextRectangle)
{
    const ReferenceModel m = Tables(doc);
    CEndFigure* child = Show(CRect(0, 0, 40, 40), m.commande);
    CEndFigure* parent = Show(CRect(0, 200, 40, 240), m.client);
    auto* link = new CPatteCle;
    doc.AddObject(link);
    auto* figure = static_cast<CViewerPatteCle*>(Join(child, parent, {{20, 20}, {20, 220}}, link));
    figure->SetDisplayOption(10, 1);
    figure->SetDisplayOption(43, 0);
    // No couple: 10 wide, no height, half of no line below the middle (20, 120).
    figure->Invalidate();
    // An empty text measures 0 * 6 + 10 = 10 wide, centred on x = 20.
    EXPECT_EQ(figure->GetLabelRect(), CRect(15, 120, 25, 120));

    link->AddCouple(m.numClient, m.num);
    link->AddCouple(m.codeClient, m.code);
    link->AddCouple(m.numClient, m.code);
    figure->Invalidate();
    // The longest join has 25 characters, so it is 25 * 6 + 10 = 160 wide. With three lines of 12
    // the rectangle is (-60, 126)-(100, 162). The longest is the second of the three, so measuring
    // just the first or the last would fall short.
    const CSize widest = Text(static_cast<int>(std::strlen("CODE_CLIENT = CODE_CLIENT")));
    EXPECT_EQ(figure->GetLineHeight(), kCell);
    EXPECT_EQ(figure->GetLabelRect(),
              At(CPoint(20 - widest.cx / 2, 120 + kCell / 2), CSize(widest.cx, 3 * kCell)));

    // The bubble: the link (no label), "Lien" with both tables, then every couple, foreign key first.
    CString scratch;
    // The lines are read from the frame, which collects them, and not from the string passed in.
    figure->GetBubbleText(scratch);
    std::vector<CString> lines;
    for (POSITION pos = frame.lines.GetHeadPosition(); pos;)
        lines.push_back(frame.lines.GetNext(pos));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].Left(5), CString("Lien "));
    EXPECT_EQ(lines[2], CString("Couple(s) :"));
    EXPECT_EQ(lines[3], CString("  NUM_CLIENT -> NUM"));
    EXPECT_EQ(lines[4], CString("  CODE_CLIENT -> CODE_CLIENT"));
    EXPECT_EQ(lines[5], CString("  NUM_CLIENT -> CODE_CLIENT"));
}

TEST_F(LinkFigures, LabelSegmentFollowsTheHitSegmentWithinTheLine)
{
    const ReferenceModel m = Tables(doc);
    CEndFigure* child = Show(CRect(0, 0, 20, 20), m.commande);
    CEndFigure* parent = Show(CRect(200, 200, 220, 220), m.client);
    auto* link = new CPatteCle;
    doc.AddObject(link);
    auto* figure =
        static_cast<CViewerPatteCle*>(Join(child, parent, {{10, 10}, {10, 100}, {210, 100}, {210, 210}}, link));
    ASSERT_EQ(figure->GetPointCount(), 4);
    figure->SetHitSegment(-1);
    // Without a hit segment the label goes to the one at index 1, from (10, 100) to (210, 100).
    // The segment comes back with its later point as TopLeft, so the rectangle is not normalised.
    EXPECT_EQ(figure->GetLabelSegment(), CRect(210, 100, 10, 100));
    figure->SetHitSegment(2);
    EXPECT_EQ(figure->GetLabelSegment(), CRect(210, 210, 210, 100));
    // A hit segment left from a longer line still names a segment of this one.
    figure->SetHitSegment(10);
    // Index 10 is brought back to 2, the last of the three segments.
    EXPECT_EQ(figure->GetLabelSegment(), CRect(210, 210, 210, 100));
}

namespace {
// Records the reference joins asked of the program's dialogs.
class JoinDouble : public vtest::RelationalDialogDouble {
public:
    INT_PTR EditReferenceJoin(CWnd*, CMessageObject* parentTable, CMessageObject* childTable,
                              CMessageObject* link) override
    {
        joins.push_back({parentTable, childTable, link});
        // Answers as if the user had confirmed the dialog.
        return IDOK;
    }
    std::vector<std::vector<CMessageObject*>> joins;
};
} // namespace

TEST_F(LinkFigures, TheReferenceFigureOpensItsJoinDialog)
{
    const ReferenceModel m = Tables(doc);
    CEndFigure* child = Show(CRect(0, 0, 40, 40), m.commande);
    CEndFigure* parent = Show(CRect(0, 200, 40, 240), m.client);
    auto* link = new CPatteCle;
    link->SetLabel("FK_NUM");
    doc.AddObject(link);
    CViewerMessageLink* figure = Join(child, parent, {{20, 20}, {20, 220}}, link);
    ASSERT_TRUE(figure);
    // Never passed to the figure: once it exists, the dialog that OpenEditor asks for arrives
    // here.
    JoinDouble host;
    figure->OpenEditor(nullptr, 0);
    ASSERT_EQ(host.joins.size(), 1u);
    // The parent table comes first although the link starts at the child's figure, so the order
    // follows the tables' roles and not the ends.
    EXPECT_EQ(host.joins[0], (std::vector<CMessageObject*>{m.client, m.commande, link}));
    // No undo block may stay open once the dialog has been confirmed, or later changes would end
    // up in it.
    EXPECT_FALSE(doc.GetUndoHistory().GetOpenBlock());
}

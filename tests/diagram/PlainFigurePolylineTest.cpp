#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

class Polylines : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        subModel = new CVuePartielle("Principal");
        subModel->SetId(1);
        doc.AddSubModel(subModel);
    }
    // A polyline of the sub-model with these vertices (style 0: a pen of width 1).
    CPolyline* Place(std::vector<POINT> points, int kind = CPolyline::kOpen)
    {
        auto* poly = new CPolyline(kind);
        poly->AddPoints(points.data(), static_cast<int>(points.size()));
        EXPECT_EQ(subModel->AddFigure(poly, FALSE), poly);
        return poly;
    }
    static std::vector<POINT> Points(const CPolyline& poly)
    {
        std::vector<POINT> points;
        for (int i = 0; i < poly.GetPointCount(); ++i)
            points.push_back(poly.GetPoint(i));
        return points;
    }

    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    CVuePartielle* subModel = nullptr; // owned by the document
};

} // namespace

TEST_F(Polylines, TidyingDropsVerticesOnTheLineAndStraightensNearlyLevelSegments)
{
    const struct {
        const char* name;
        int kind;
        std::vector<POINT> before, after;
    } cases[] = {
        // The middle vertex lies within 5 + (1 + 13) / 2 = 12 units of the chord.
        {"collinear", CPolyline::kOpen, {{0, 0}, {50, 2}, {100, 0}}, {{0, 0}, {100, 0}}},
        {"bend kept", CPolyline::kOpen, {{0, 0}, {50, 40}, {100, 0}}, {{0, 0}, {50, 40}, {100, 0}}},
        {"ratio 0.08", CPolyline::kOpen, {{0, 0}, {100, 8}}, {{0, 0}, {100, 0}}},
        {"ratio 0.11", CPolyline::kOpen, {{0, 0}, {100, 11}}, {{0, 0}, {100, 11}}},
        {"upright", CPolyline::kOpen, {{0, 0}, {5, 100}}, {{0, 0}, {0, 100}}},
        // Each vertex follows its straightened predecessor.
        {"chain", CPolyline::kOpen, {{0, 0}, {100, 5}, {104, 80}}, {{0, 0}, {100, 0}, {100, 80}}},
        // A flat triangle loses vertices down to two.
        {"flat polygon", CPolyline::kPolygon, {{0, 0}, {50, 3}, {100, 1}}, {{0, 0}, {100, 0}}},
        // The closing segment is straightened against the first vertex.
        {"closing", CPolyline::kPolygon, {{0, 0}, {100, 0}, {100, 100}, {4, 100}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPolyline* poly = Place(c.before, c.kind);
        poly->Invalidate();
        EXPECT_EQ(Points(*poly), c.after);
        // The rectangle is the bounding box of the tidied points.
        CRect bounds(c.after[0].x, c.after[0].y, c.after[0].x, c.after[0].y);
        for (const POINT& p : c.after) {
            bounds.left = std::min(bounds.left, p.x);
            bounds.top = std::min(bounds.top, p.y);
            bounds.right = std::max(bounds.right, p.x);
            bounds.bottom = std::max(bounds.bottom, p.y);
        }
        EXPECT_EQ(poly->GetRect(), bounds);
    }

    // While a paste defers updates nothing is tidied.
    CPolyline* deferred = Place({{0, 0}, {50, 2}, {100, 0}});
    doc.SetRedrawCollection(TRUE);
    deferred->Invalidate();
    doc.SetRedrawCollection(FALSE);
    EXPECT_EQ(deferred->GetPointCount(), 3);
}

TEST_F(Polylines, HandlesAnswerOnlyWhileTheFigureIsAloneSelected)
{
    CPolyline* poly = Place({{10, 10}, {110, 10}, {110, 110}, {10, 110}});
    CRectangle* other = new CRectangle;
    subModel->AddFigure(other, FALSE);
    other->SetRect(300, 300, 400, 400);
    poly->Invalidate();
    EXPECT_EQ(poly->GetHandleCount(), 12);
    EXPECT_EQ(poly->GetHandle(5), CPoint(0, 0));
    EXPECT_EQ(poly->GetHandleCursor(4), IDC_ARROW);
    EXPECT_EQ(poly->GetHandleCursor(9), IDC_SIZEALL);

    subModel->AddToSelection(poly);
    const struct {
        CPoint point;
        int handle;
    } cases[] = {
        {{111, 109}, 3},  // a vertex
        {{60, 11}, 9},    // the middle of the first segment: 2n + 1
        {{110, 60}, 10},  // the middle of the second
        {{80, 14}, 5},    // on the first segment: n + 1 + 0
        {{13, 80}, 0},    // open: no closing segment
        {{60, 60}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(poly->HitTest(c.point.x, c.point.y, TRUE), c.handle) << c.point.x << "," << c.point.y;
    EXPECT_EQ(poly->GetLastHitSegment(), 0);

    subModel->AddToSelection(other);
    EXPECT_EQ(poly->HitTest(111, 109, TRUE), 0);
    EXPECT_EQ(poly->HitTest(60, 60, FALSE), 1);

    // A closed polygon has its closing segment and its inside.
    subModel->ClearSelection();
    CPolyline* polygon = Place({{10, 210}, {110, 210}, {110, 310}}, CPolyline::kPolygon);
    subModel->AddToSelection(polygon);
    EXPECT_EQ(polygon->HitTest(60, 260, TRUE), 9);  // the middle of the closing segment: 3n
    EXPECT_EQ(polygon->HitTest(40, 244, TRUE), 6);  // on it: n + 1 + 2
    EXPECT_TRUE(polygon->ContainsPoint(CPoint(100, 230)));
    EXPECT_FALSE(poly->ContainsPoint(CPoint(60, 60)));
    EXPECT_TRUE(polygon->Intersects(CRect(90, 220, 95, 225)));
    EXPECT_FALSE(polygon->Intersects(CRect(10, 280, 20, 300)));
}

TEST_F(Polylines, SegmentBandsReachBeyondTheVerticesBoxByThePen)
{
    // Flat segments: the band is 7 units above and below at pen width 1,
    // outside the box of the vertices too.
    CPolyline* poly = Place({{10, 10}, {110, 10}, {110, 12}});
    CPolyline* polygon = Place({{200, 10}, {300, 10}, {250, 60}}, CPolyline::kPolygon);
    const struct {
        CPolyline* figure;
        CPoint point;
        BOOL inside;
    } cases[] = {
        {poly, {60, 4}, TRUE},     {poly, {60, 2}, FALSE},     {poly, {60, 16}, TRUE},
        {poly, {60, 18}, FALSE},   {polygon, {250, 4}, TRUE},  {polygon, {250, 2}, FALSE},
        {polygon, {250, 30}, TRUE}, {polygon, {205, 40}, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.figure->ContainsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    // A wider pen widens the band past the box as much: (5 + 13) / 2 = 9.
    auto* wide = new CStyleSymbole;
    wide->m_nPen = tables.AddPen(PS_SOLID, 5, 0);
    poly->SetStyle(wide);
    EXPECT_TRUE(poly->ContainsPoint(CPoint(60, 2)));
    EXPECT_FALSE(poly->ContainsPoint(CPoint(60, 0)));
}

TEST_F(Polylines, DraggedHandlesMoveVerticesSegmentsOrPullOutNewOnes)
{
    CPolyline* poly = Place({{10, 10}, {110, 10}, {110, 110}, {10, 110}});

    // The middle of segment 2 pulls out a vertex between vertices 2 and 3.
    poly->MoveHandleTo(10, 140, 60, 5, 0, nullptr);
    EXPECT_EQ(Points(*poly), (std::vector<POINT>{{10, 10}, {110, 10}, {145, 60}, {110, 110}, {10, 110}}));
    EXPECT_TRUE(poly->IsUpdatePending());

    // Segment 1 (handle n + 1 + 0) moves its two ends.
    poly->MoveHandleTo(6, 0, 0, 0, -5, nullptr);
    EXPECT_EQ(poly->GetPoint(0), CPoint(10, 5));
    EXPECT_EQ(poly->GetPoint(1), CPoint(110, 5));

    // A vertex dropped where it was changes nothing, even within an undo block.
    doc.BeginUndo(3643);
    poly->SetModified(FALSE);
    poly->MoveHandleTo(3, 140, 60, 5, 0, nullptr);
    EXPECT_FALSE(poly->IsModified());
    poly->MoveHandleTo(3, 150, 60, 0, 0, nullptr);
    EXPECT_TRUE(poly->IsModified());
    EXPECT_EQ(poly->GetPoint(2), CPoint(150, 60));
    doc.EndUndo(3643);

    // A lone vertex's segment handle moves it once.
    CPolyline* lone = Place({{40, 40}});
    lone->MoveHandleTo(2, 0, 0, 3, 4, nullptr);
    EXPECT_EQ(lone->GetPoint(0), CPoint(43, 44));

    // Moving the figure moves every point.
    poly->Invalidate();
    const CRect rect = poly->GetRect();
    poly->MoveTo(CRect(rect.left + 10, rect.top + 20, rect.right + 10, rect.bottom + 20));
    EXPECT_EQ(poly->GetPoint(0), CPoint(20, 25));
}

TEST_F(Polylines, RubberBandShowsOnlyWhatTheDragChanges)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 200, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SelectStockObject(BLACK_PEN);
    CPolyline* polygon = Place({{10, 10}, {110, 10}, {110, 110}, {10, 110}}, CPolyline::kPolygon);
    const struct {
        int handle;
        int dx, dy;
        CPoint drawn, notDrawn;
    } cases[] = {
        // Vertex 1 to (60, 60): from vertex 2 and, closing, to vertex 4; the old sides stay undrawn.
        {1, 50, 50, {85, 35}, {60, 10}},
        {1, 50, 50, {35, 85}, {10, 60}},
        // Segment 2 moved right, joined to vertices 1 and 4 that stay.
        {6, 20, 0, {130, 60}, {110, 60}},
        {6, 20, 0, {120, 10}, {60, 60}},
        // The middle of the closing segment pulled left: from vertex 4 and vertex 1.
        {12, -30, 0, {4, 100}, {10, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        dc.PatBlt(0, 0, 200, 200, WHITENESS);
        const CPoint at = c.handle <= 4 ? polygon->GetHandle(c.handle) : CPoint(c.handle == 12 ? 10 : 110, 60);
        EXPECT_EQ(polygon->DrawHandleRect(&dc, c.handle, at.x, at.y, c.dx, c.dy), CRect());
        EXPECT_EQ(dc.GetPixel(c.drawn), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetPixel(c.notDrawn), RGB(255, 255, 255));
    }
    dc.SelectObject(old);
}

TEST_F(Polylines, TheCapacityWordIsANumberWrittenBackNotWhatIsAllocated)
{
    CPolyline written(CPolyline::kOpen);
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}};
    written.AddPoints(points, 3);
    auto one = Store(doc, [&](CArchive& ar) { written.Serialize(ar); });
    const size_t capacityAt = one.size() - 3 * 4 - 2;
    one[capacityAt] = 0xFF;
    one[capacityAt + 1] = 0xFF;
    // Many small records that each claim room for 65,535 points.
    constexpr int kCount = 4000;
    size_t held = 0;
    const auto read = vtest::ReadCopies<CPolyline>(doc, one, kCount, held);
    EXPECT_LT(held, size_t(8) << 20) << "bytes held by " << kCount << " polylines of 3 points";
    ASSERT_EQ(read.size(), size_t(kCount));
    EXPECT_EQ(Points(*read.back()), (std::vector<POINT>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(read.back()->GetCapacity(), 0xFFFF);
    EXPECT_EQ(vtest::Hex(Store(doc, [&](CArchive& ar) { read.back()->Serialize(ar); })), vtest::Hex(one));

    // Points added after them find room; the number grows only past the count it names.
    std::vector<POINT> more;
    for (int i = 0; i < 30; ++i)
        more.push_back(POINT{10 + i, 20 + 2 * i});
    read.back()->AddPoints(more.data(), static_cast<int>(more.size()));
    ASSERT_EQ(read.back()->GetPointCount(), 33);
    EXPECT_EQ(read.back()->GetPoint(2), CPoint(5, 6));
    EXPECT_EQ(read.back()->GetPoint(32), CPoint(39, 78));
    EXPECT_EQ(read.back()->GetCapacity(), 0xFFFF);
}

TEST_F(Polylines, ReadingKeepsEveryPointAndOlderFilesPlaceThemPerSubModel)
{
    // A count of 3 with a capacity word of 0 still holds its three points.
    CPolyline written(CPolyline::kOpen);
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}};
    written.AddPoints(points, 3);
    auto bytes = Store(doc, [&](CArchive& ar) { written.Serialize(ar); });
    const size_t capacityAt = bytes.size() - 3 * 4 - 2;
    ASSERT_EQ(bytes[capacityAt], 10);
    bytes[capacityAt] = 0;
    CPolyline read;
    Load(doc, bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(Points(read), (std::vector<POINT>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(read.GetCapacity(), 0) << "the word is kept as read";
    // A count beyond what the file holds is refused.
    bytes[capacityAt - 2] = 200;
    CPolyline refused;
    EXPECT_THROW(Load(doc, bytes, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);

    // Version 99: the figure part with its rectangle record, the kind, then
    // the polyline's own records, one per sub-model (code 0 is sub-model 1).
    doc.SetFileVersion(99);
    std::vector<unsigned char> old;
    auto word = [&](unsigned w) { old.insert(old.end(), {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8)}); };
    auto dword = [&](unsigned d) { word(d & 0xFFFF); word(d >> 16); };
    auto newClass = [&](const std::string& name) {
        word(0xFFFF);
        word(0);
        word(static_cast<unsigned>(name.size()));
        old.insert(old.end(), name.begin(), name.end());
    };
    word(0);
    word(0);
    word(1); // shared style
    word(1);
    newClass("CVueFigure");
    word(0);
    for (unsigned v : {0u, 0u, 0u, 0u})
        dword(v);
    word(0);
    word(CPolyline::kPolygon);
    word(1);
    newClass("CVuePolyline");
    word(0);  // sub-model code
    word(7);  // line value
    word(3);  // count
    word(10); // capacity
    for (unsigned v : {20u, 30u, 120u, 30u, 120u, 130u})
        dword(v);

    auto* legacy = new CPolyline;
    Load(doc, old, [&](CArchive& ar) { legacy->Serialize(ar); });
    EXPECT_EQ(legacy->GetKind(), CPolyline::kPolygon);
    EXPECT_EQ(legacy->GetPointCount(), 0);
    ASSERT_EQ(legacy->GetOldGeometryList().GetCount(), 1);
    legacy->PlaceFigures(nullptr, nullptr);
    EXPECT_EQ(legacy->GetSubModelId(), subModel->GetCode());
    EXPECT_EQ(Points(*legacy), (std::vector<POINT>{{20, 30}, {120, 30}, {120, 130}}));
    EXPECT_EQ(legacy->GetLineValue(), 7);
    EXPECT_TRUE(legacy->GetOldGeometryList().IsEmpty());
    legacy->Invalidate();
    EXPECT_EQ(legacy->GetRect(), CRect(20, 30, 120, 130));
}

TEST_F(Polylines, TrackerMarksVerticesAndMiddlesAndErasesItself)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(160, 160, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, 160, 160, WHITENESS);
    dc.SelectStockObject(WHITE_BRUSH); // inverts white to black
    CPolyline* polygon = Place({{20, 20}, {120, 20}, {120, 120}}, CPolyline::kPolygon);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);

    polygon->DrawTracker(&dc, 0);
    EXPECT_EQ(dc.GetPixel(20, 20), white);
    polygon->DrawTracker(&dc, 1);
    EXPECT_EQ(dc.GetPixel(23, 17), black); // the vertex square, 7 x 7
    EXPECT_EQ(dc.GetPixel(24, 20), white);
    EXPECT_EQ(dc.GetPixel(66, 18), black); // the frame around the first segment's middle (70, 20)
    EXPECT_EQ(dc.GetPixel(70, 20), white); // hollow
    EXPECT_EQ(dc.GetPixel(66, 70), black); // and around the closing segment's (70, 70)
    EXPECT_EQ(dc.GetPixel(70, 70), white);
    // Drawn again, everything is gone.
    polygon->DrawTracker(&dc, 2);
    for (const CPoint p : {CPoint(23, 17), CPoint(66, 18), CPoint(66, 70)})
        EXPECT_EQ(dc.GetPixel(p), white) << p.x << "," << p.y;
    dc.SelectObject(old);
}

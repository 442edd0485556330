// Polylines and polygons: point operations and their limits, chains of
// drawn segments, the new shape and the properties an open or closed one
// offers, opening and closing, the archive and files from before snap
// points, and point editing with the real mouse in the design view.

#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropOb.h"
#include "forms/objects/PolyLineOb.h"
#include "forms/views/HyperFmtView.h"
#include "forms/views/HyperView.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormViewDouble.h"
#include "tests/forms/objects/LineScriptCalls.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/core/EventPump.h"
#include "platform/ui/WindowSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using linetest::Call;
using linetest::GetLong;
using Mouse = CUiTestDriver::Mouse;
using vtest::Load;
using vtest::Store;

namespace {

std::vector<CPoint> PointsOf(CBasePolyOb& shape)
{
    std::vector<CPoint> points;
    for (int i = 0; i < shape.GetPointCount(); ++i) {
        POINT p;
        shape.GetPoint(&p, i);
        points.emplace_back(p);
    }
    return points;
}

std::unique_ptr<CPolyLineOb> Shape(vtest::CFormViewDouble& view, std::vector<POINT> points)
{
    auto shape = std::make_unique<CPolyLineOb>();
    const CRect place(0, 0, 10, 10);
    shape->AttachToView(&view, &place, TRUE);
    shape->SetPoints(points.data(), static_cast<int>(points.size()));
    return shape;
}

// The points as kept: relative to the reference centre.
std::vector<CPoint> Stored(const CBasePolyOb& shape)
{
    return std::vector<CPoint>(shape.m_aContour.begin(), shape.m_aContour.end());
}

BOOL Offers(CHyperOb& object, UINT id)
{
    std::unique_ptr<CPropOb> made(object.CreateProperty(id, 0));
    return made != nullptr;
}

CLineOb* Segment(vtest::CFormViewDouble& view, std::vector<std::unique_ptr<CLineOb>>& keep, LONG x1, LONG y1,
                 LONG x2, LONG y2)
{
    auto line = std::make_unique<CLineOb>();
    const CRect place(0, 0, 20, 20);
    line->AttachToView(&view, &place, TRUE);
    // SetEndPoints: end 1, where a drawn segment starts, then end 0.
    Call(*line, "SetEndPoints", {x1, y1, x2, y2});
    keep.push_back(std::move(line));
    return keep.back().get();
}

} // namespace

TEST(PolyLine, PointOperationsKeepTheShapeSound)
{
    vtest::CFormViewDouble view;
    struct Case {
        const char* what;
        std::vector<POINT> points;
        BOOL canDelete;
        int deleted;                 // index deleted when allowed
        std::vector<CPoint> after;   // the points then
    };
    const Case cases[] = {
        {"two open points", {{0, 0}, {50, 0}}, FALSE, 0, {}},
        {"a closed triangle", {{0, 0}, {50, 0}, {0, 50}, {0, 0}}, FALSE, 0, {}},
        {"an inner point of an open shape", {{0, 0}, {50, 0}, {50, 50}}, TRUE, 1, {{0, 0}, {50, 50}}},
        {"point 0 of a closed square", {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}}, TRUE, 0,
         {{50, 0}, {50, 50}, {0, 50}, {50, 0}}},
        {"the duplicate of a closed square", {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}}, TRUE, 4,
         {{50, 0}, {50, 50}, {0, 50}, {50, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = Shape(view, c.points);
        const BOOL closed = shape->IsClosed();
        EXPECT_EQ(GetLong(*shape, "NumberOfPoints"), static_cast<LONG>(c.points.size())) << "duplicate counted";
        EXPECT_EQ(shape->CanDeletePoint(), c.canDelete);
        if (!c.canDelete)
            continue;
        shape->DeletePointAt(c.deleted);
        shape->NormalizeShape(TRUE);
        EXPECT_EQ(PointsOf(*shape), c.after);
        EXPECT_EQ(shape->IsClosed(), closed);
    }

    // Scripts: out of range reads 0 and writes nothing; a turned shape keeps its points.
    auto shape = Shape(view, {{10, 10}, {90, 10}, {90, 60}});
    EXPECT_EQ(linetest::Call(*shape, "GetPointX", {7}).lVal, 0);
    Call(*shape, "SetPoint", {1, 120, 5});
    EXPECT_EQ(PointsOf(*shape), (std::vector<CPoint>{{10, 10}, {120, 5}, {90, 60}}));
    EXPECT_EQ(shape->GetDrawRect(), CRect(10, 5, 120, 60)) << "the rectangle is the points' box";
    shape->SetRotation(30.0);
    const std::vector<CPoint> turned = PointsOf(*shape);
    Call(*shape, "SetPoint", {1, 0, 0});
    EXPECT_EQ(PointsOf(*shape), turned);
}

TEST(PolyLine, DrawnSegmentsChainIntoOneShape)
{
    vtest::CFormViewDouble view;
    struct Case {
        const char* what;
        std::vector<CRect> segments; // start (left, top) to end (right, bottom), as drawn
        BOOL chains;
        std::vector<POINT> points;
    };
    const Case cases[] = {
        {"a triangle whose last end comes back within 4 units closes",
         {{10, 10, 100, 10}, {100, 10, 50, 80}, {50, 80, 12, 12}},
         TRUE,
         {{10, 10}, {100, 10}, {50, 80}, {10, 10}}},
        {"a second segment drawn back to the first's end", {{0, 0, 50, 0}, {80, 30, 51, 2}}, TRUE,
         {{0, 0}, {50, 1}, {80, 30}}},
        {"a second segment ending where the first starts", {{0, 0, 50, 0}, {80, 30, 0, 0}}, TRUE,
         {{50, 0}, {0, 0}, {80, 30}}},
        {"segments apart", {{0, 0, 50, 0}, {60, 0, 90, 0}}, FALSE, {}},
        {"a third segment apart", {{0, 0, 50, 0}, {50, 0, 50, 50}, {0, 60, 10, 90}}, FALSE, {}},
        {"one segment", {{0, 0, 50, 0}}, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<CLineOb>> keep;
        CObArray lines;
        for (const CRect& s : c.segments)
            lines.Add(Segment(view, keep, s.left, s.top, s.right, s.bottom));
        std::vector<POINT> points;
        ASSERT_EQ(CPolyLineOb::ChainLinesToPoints(&lines, &points), c.chains);
        std::unique_ptr<CPolyLineOb> made(CPolyLineOb::CreateFromLines(&lines));
        EXPECT_EQ(made != nullptr, c.chains);
        if (!c.chains)
            continue;
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(CPoint(points[i]), CPoint(c.points[i])) << i;
        made->AttachToView(&view, nullptr, TRUE);
        ASSERT_TRUE(made->SetPointsFromLines(&lines));
        EXPECT_EQ(made->GetPointCount(), static_cast<int>(c.points.size()));
        EXPECT_EQ(made->IsClosed(), c.points.size() > 2 && CPoint(c.points.front()) == CPoint(c.points.back()));
    }
}

// A view whose line tool is a point tool: segments drawn one after the
// other join into one polyline once the last end comes back to the start.
// The user's drag of each segment is given as its segment starts (the view
// lets the waiting events through between two segments).
class CPointToolView : public CHyperView {
public:
    static constexpr UINT kLineTool = 60450;
    std::vector<CPoint> ends; // where each drag ends, in order
    size_t next = 0;

    BOOL IsPointTool(UINT command) override { return command == kLineTool; }
    CHyperOb* NewPolylineObject(CObArray* lines) override { return CPolyLineOb::CreateFromLines(lines); }
    // Delete removes the selection, as the designers built on the kit do.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ID_EDIT_CLEAR && IsDesignMode())
            return DeleteSelection() || TRUE;
        return CHyperView::OnCommand(wParam, lParam);
    }
    CHyperOb* CreateObjectForCommand(UINT command) override
    {
        if (next < ends.size()) {
            const CPoint end = ends[next++];
            CUiTestDriver::PostMouse(*this, Mouse::Move, CPoint(end.x + 5, end.y + 5));
            CUiTestDriver::PostMouse(*this, Mouse::Move, end);
            CUiTestDriver::PostMouse(*this, Mouse::LeftUp, end);
        } else {
            CUiTestDriver::PostKey(*this, VK_ESCAPE); // no more segments: a drag not made
        }
        return CHyperView::CreateObjectForCommand(command);
    }
};

// Three segments drawn with the mouse, the last ending within 4 units of
// where the first started, become one closed shape of four points; the
// segments go and one undo step brings them back.
TEST(PolyLine, ThreeSegmentsDrawnWithTheMouseCloseIntoOneShape)
{
    auto* tool = new CPointToolView;
    vtest::CDesignViewHost host(300, 250, tool);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.ClearUndoHistory();
    AfxPumpWaitingMessages();
    tool->ends = {{200, 40}, {120, 180}, {42, 43}};
    CPoint start(40, 40);
    view.ClientToDoc(&start);
    view.InsertObjectAt(start.x, start.y, CPointToolView::kLineTool, TRUE, FALSE);
    EXPECT_EQ(view.GetObjectCount(), 1) << "the first segment, waiting for the next";
    EXPECT_TRUE(view.FinishPointTool(CPointToolView::kLineTool));
    AfxPumpWaitingMessages();
    EXPECT_EQ(tool->next, 3u) << "no fourth segment was asked for";

    ASSERT_EQ(view.GetObjectCount(), 1);
    auto* shape = dynamic_cast<CPolyLineOb*>(view.GetObjectAt(0));
    ASSERT_NE(shape, nullptr) << "the segments became one shape";
    EXPECT_EQ(PointsOf(*shape), (std::vector<CPoint>{{40, 40}, {200, 40}, {120, 180}, {40, 40}}));
    EXPECT_TRUE(shape->IsClosed());
    EXPECT_EQ(view.GetCurrentObject(), shape);

    view.SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    AfxPumpWaitingMessages();
    int lines = 0;
    for (int i = 0; i < view.GetObjectCount(); ++i)
        lines += dynamic_cast<CLineOb*>(view.GetObjectAt(i)) != nullptr;
    EXPECT_EQ(lines, 3) << "undo gives the three segments back";
    EXPECT_EQ(view.GetObjectCount(), 3);
}

TEST(PolyLine, NewShapeOpeningClosingAndTheirProperties)
{
    vtest::CFormViewDouble view;
    CPolyLineOb shape;
    shape.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(shape.GetDrawRect(), CRect(50, 50, 100, 100));
    EXPECT_EQ(PointsOf(shape), (std::vector<CPoint>{{51, 51}, {100, 51}, {51, 100}, {51, 51}}))
        << "a closed right triangle, its right angle at the top-left";
    EXPECT_EQ(shape.m_anchors.GetCount(), 0);
    EXPECT_TRUE(shape.IsClosed());
    EXPECT_TRUE(Offers(shape, kIdsPropBackColor));
    EXPECT_FALSE(Offers(shape, kIdsPropArrowhead));
    EXPECT_FALSE(Offers(shape, kIdsPropArrowheadHeight));
    int shadow = 0;
    shape.m_nShadowStyle = 2;
    EXPECT_TRUE(shape.GetShadowStyle(&shadow));

    // Open: the first point moves a quarter of the way to the centre.
    shape.InsertPoint(-1, 1);
    EXPECT_FALSE(shape.IsClosed());
    EXPECT_EQ(PointsOf(shape).front(), CPoint((3 * 51 + 75) / 4, (3 * 51 + 75) / 4));
    EXPECT_FALSE(Offers(shape, kIdsPropBackColor));
    EXPECT_TRUE(Offers(shape, kIdsPropArrowhead));
    EXPECT_TRUE(Offers(shape, kIdsPropArrowheadHeight));
    EXPECT_FALSE(shape.GetShadowStyle(&shadow));

    // Closed again: the first point is repeated last.
    const int open = shape.GetPointCount();
    shape.InsertPoint(-1, 1);
    EXPECT_TRUE(shape.IsClosed());
    EXPECT_EQ(shape.GetPointCount(), open + 1);

    // A turned closed polygon casts no shadow.
    shape.SetRotation(20.0);
    EXPECT_FALSE(shape.GetShadowStyle(&shadow));
}

TEST(PolyLine, ArchiveRoundTripsAndReadsFilesFromBeforeSnapPoints)
{
    vtest::CFormViewDouble view;
    auto shape = Shape(view, {{10, 10}, {90, 10}, {50, 70}, {10, 10}});
    shape->m_anchors.SetDefaultSnaps(kSnapMaskSides);
    shape->m_nHatchStyle = 3;
    shape->m_nShadowStyle = 4;
    shape->m_crBack = 0x00AABB;
    shape->m_nArrowheadHeight = 70000 & 0xFFFF;
    const std::vector<BYTE> stored = Store(*shape);
    CPolyLineOb back;
    Load(back, stored);
    EXPECT_EQ(back.GetPointCount(), 4);
    EXPECT_EQ(Stored(back), Stored(*shape));
    EXPECT_EQ(back.m_nHatchStyle, 3);
    EXPECT_EQ(back.m_nShadowStyle, 4);
    EXPECT_EQ(back.m_crBack, 0x00AABBu);
    EXPECT_EQ(back.m_anchors.GetCount(), 4);
    EXPECT_EQ(Store(back), stored) << "rewritten byte for byte";

    // Before the polyline's own tag: an object base holding an old
    // connection record, then the shape's fields; no snap points.
    class COldShape : public CBasePolyOb {
    public:
        void SerializePoints(CArchive& ar) override
        {
            ar << LONG(2) << BYTE(1) << WORD(2) << SHORT(3) << CString("RECT1") << SHORT(1) << CString("RECT2");
        }
    };
    COldShape old;
    old.AttachToView(&view, nullptr, FALSE);
    old.m_aContour = {{-20, -20}, {20, 20}};
    old.m_nArrowhead = 3;
    CPolyLineOb read;
    Load(read, Store(old));
    EXPECT_EQ(read.GetPointCount(), 2);
    EXPECT_EQ(read.m_nArrowhead, 3);
    EXPECT_EQ(read.m_anchors.GetCount(), 0);
    EXPECT_FALSE(read.m_bOldFile) << "the flag lasts the reading only";

    // A point further from the centre than a shape can reach is damage, refused
    // before it can overflow the drawing.
    for (const POINT far : {POINT{0x10000, 0}, POINT{0, -0x7FFFFFFF}}) {
        CPolyLineOb wide;
        wide.AttachToView(&view, nullptr, FALSE);
        wide.m_aContour = {{0, 0}, far};
        CPolyLineOb refused;
        EXPECT_THROW(Load(refused, Store(wide)), CArchiveException);
    }
}

// With Edit Points on: Ctrl-click deletes an inner point, an open shape's
// end dragged within 4 units of its other end closes it, Escape puts a
// dragged point back; each change is one "Edit Points" step.
TEST(PolyLine, PointEditingWithTheMouse)
{
    struct Case {
        const char* what;
        CPoint press;
        BYTE keys;
        std::vector<std::pair<Mouse, CPoint>> moves;
        UINT key;
        std::vector<CPoint> after;
        BOOL step;
    };
    const std::vector<CPoint> start{{40, 40}, {140, 40}, {140, 140}, {60, 150}};
    const Case cases[] = {
        {"Ctrl-click on an inner point", {140, 40}, FCONTROL, {{Mouse::LeftUp, {140, 40}}}, 0,
         {{40, 40}, {140, 140}, {60, 150}}, TRUE},
        {"the last end dragged onto the first", {60, 150}, 0, {{Mouse::Move, {50, 90}}, {Mouse::LeftUp, {43, 42}}},
         0, {{40, 40}, {140, 40}, {140, 140}, {40, 40}}, TRUE},
        {"a point dragged elsewhere", {140, 140}, 0, {{Mouse::Move, {170, 160}}, {Mouse::LeftUp, {180, 170}}}, 0,
         {{40, 40}, {140, 40}, {180, 170}, {60, 150}}, TRUE},
        {"a point dragged and Escape", {140, 140}, 0, {{Mouse::Move, {170, 160}}}, VK_ESCAPE, start, FALSE},
        {"a press on a segment inserts a point", {90, 40}, 0, {{Mouse::Move, {90, 20}}, {Mouse::LeftUp, {90, 10}}}, 0,
         {{40, 40}, {90, 10}, {140, 40}, {140, 140}, {60, 150}}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vtest::CDesignViewHost host(300, 250);
        ASSERT_TRUE(host.IsCreated());
        CHyperView& view = host.View();
        auto* shape = static_cast<CPolyLineOb*>(host.Add(new CPolyLineOb, CRect(0, 0, 10, 10), "P"));
        std::vector<POINT> points(start.begin(), start.end());
        shape->SetPoints(points.data(), static_cast<int>(points.size()));
        shape->OnUpdate(TRUE, FALSE);
        view.SelectObjectAt(0);
        view.SendMessage(WM_COMMAND, kCmdEditPoints, 0);
        ASSERT_TRUE(view.IsEditPointsOn());
        view.ClearUndoHistory();
        AfxPumpWaitingMessages();
        for (const auto& [input, at] : c.moves)
            CUiTestDriver::PostMouse(view, input, at);
        if (c.key)
            CUiTestDriver::PostKey(view, c.key);
        CUiTestDriver::SendMouse(view, Mouse::LeftDown, c.press, c.keys);
        AfxPumpWaitingMessages();
        EXPECT_EQ(PointsOf(*shape), c.after);
        EXPECT_TRUE(view.IsEditPointsOn()) << "the press was taken";
        CHyperUndoState* step = view.GetUndoState(FALSE);
        EXPECT_EQ(step != nullptr, c.step);
        if (step)
            EXPECT_EQ(step->GetActionNameId(), kActionEditPoints);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(host.Window(), &why)) << why;
    }
}

// The point cursors while Edit Points is on: over a point, over a segment,
// elsewhere; a connector's ends show theirs with snap points shown or not.
TEST(PolyLine, PointCursorsShowWhatAPressWouldDo)
{
    vtest::CDesignViewHost host(300, 250);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    auto* shape = static_cast<CPolyLineOb*>(host.Add(new CPolyLineOb, CRect(0, 0, 10, 10), "P"));
    const std::vector<POINT> points{{40, 40}, {140, 40}, {140, 140}};
    shape->SetPoints(points.data(), static_cast<int>(points.size()));
    view.SelectObjectAt(0);
    view.SendMessage(WM_COMMAND, kCmdEditPoints, 0);
    ASSERT_TRUE(view.IsEditPointsOn());
    struct Case {
        CPoint at;
        BOOL taken;
        int cursor;
    };
    const Case cases[] = {{{140, 40}, TRUE, kCursorMovePoint},
                          {{90, 41}, TRUE, kCursorInsertPoint},
                          {{90, 90}, FALSE, 0}};
    for (const Case& c : cases) {
        SetWindowCursor(&view, IDC_ARROW);
        EXPECT_EQ(shape->HitTestRun(c.at.x, c.at.y, WM_MOUSEMOVE), c.taken) << c.at.x << "," << c.at.y;
        if (c.taken)
            EXPECT_EQ(GetWindowCursor(&view), c.cursor) << c.at.x << "," << c.at.y;
    }
}

/*
 * Drives the drawing tools with simulated mouse input and checks what each leaves in the document:
 * the figure, its place or text, and the label of its undo block. A test picks a tool by number
 * with Use, sends a gesture or single clicks through the fixture, then reads the result back from
 * the sub-model in drawing order. Where a tool opens a dialog, the answer has to be set in the
 * dialog double before the mouse input, because the tool asks during it. The shape and polyline
 * loops undo each figure so that the next case starts empty, while the icon loop lets its figures
 * pile up.
 */
#include "tests/diagram/view/ToolFixture.h"

#include "diagram/ViewerFigures.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/figures/Text.h"
#include "diagram/tools/PlainTools.h"
#include "platform/ui/WindowSupport.h"
#include "foundation/MessageObject.h"
#include "support/model/DiagramDialogDouble.h"

#include <vector>

using vtest::ToolTest;

namespace {

class PlainTools : public ToolTest {
protected:
    // A wrong count is reported here but can't stop the test, since ASSERT macros don't work in a
    // function that returns a value. The null result makes the caller's dynamic_cast null, and its
    // own ASSERT_NE then stops the test.
    CFigure* Only() const
    {
        EXPECT_EQ(FigureCount(), 1);
        return FigureCount() == 1 ? sub->GetFigureAt(0, CVuePartielle::kDrawingOrder) : nullptr;
    }
    // Clicks (press and release) at each point, then the right click that ends the figure.
    void Clicks(const std::vector<CPoint>& points)
    {
        for (const CPoint& point : points) {
            Drag(point.x, point.y);
            Press(point.x, point.y);
            Release(point.x, point.y);
        }
        // The list must not be empty, for back() is read here. The closing right click lands 30
        // units beyond the last point on both axes and adds no vertex: clicks at (50,50) and
        // (150,80) end with a right click at (180,110) and still give 2 vertices.
        Drag(points.back().x + 30, points.back().y + 30);
        view->OnRButtonDown(MK_RBUTTON, Client(points.back().x + 30, points.back().y + 30));
    }

    vtest::DiagramDialogDouble dialogs;
};

} // namespace

TEST_F(PlainTools, ShapeToolsDrawTheirFigureInTheirOwnUndoBlock)
{
    struct Case {
        int tool;
        int kind;
        WORD label;
        CPoint from, to;
        // Expected left, top, right, bottom. The rectangle is dragged from (200,150) up to (40,40)
        // and must still come out as 40,40,200,150.
        CRect rect;
    };
    const Case cases[] = {
        {4, CRectangle::kRectangle, 3627, {200, 150}, {40, 40}, {40, 40, 200, 150}},
        {5, CRectangle::kRoundRect, 3628, {40, 40}, {200, 150}, {40, 40, 200, 150}},
        {6, CRectangle::kEllipse, 3629, {40, 150}, {200, 40}, {40, 40, 200, 150}},
        // A line keeps the direction it was drawn in.
        {3, CRectangle::kLine, 3630, {200, 150}, {100, 50}, {200, 150, 100, 50}},
    };
    for (const Case& c : cases) {
        Use(c.tool);
        Gesture(c.from, c.to);
        // Ellipses and lines are CRectangle objects too, so the cast alone doesn't tell the four
        // tools apart; the kind does.
        auto* shape = dynamic_cast<CRectangle*>(Only());
        ASSERT_NE(shape, nullptr) << c.tool;
        EXPECT_EQ(shape->GetKind(), c.kind);
        EXPECT_EQ(shape->GetRect(), c.rect) << c.tool;
        EXPECT_EQ(LastUndoLabel(), c.label);
        // One Undo has to remove the whole figure. It also empties the sub-model for the next
        // case, where Only() expects exactly one figure.
        ASSERT_TRUE(doc->Undo());
        EXPECT_EQ(FigureCount(), 0) << c.tool;
    }
}

TEST_F(PlainTools, TextToolClickMakesATextKeptOnlyWithAText)
{
    // Left empty in the dialog: nothing stays.
    dialogs.annotationText = [](CString& text, int) {
        text.Empty();
        return TRUE;
    };
    Use(9);
    Press(60, 70);
    Release(60, 70);
    // Compares the full list of dialogs asked, so a second opening of the dialog would fail as
    // well.
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"EditAnnotationText"});
    EXPECT_EQ(FigureCount(), 0);
    EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 9); // a click is a gesture for the text tool

    dialogs.annotationText = [](CString& text, int) {
        text = "Deux\r\nlignes";
        return TRUE;
    };
    // Tool 9 is not chosen again: this click relies on it still being the current tool after the
    // refused text.
    Press(60, 70);
    Release(60, 70);
    auto* text = dynamic_cast<CText*>(Only());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Deux\r\nlignes");
    EXPECT_EQ(text->GetRect().TopLeft(), CPoint(60, 70));
    EXPECT_EQ(LastUndoLabel(), 3631);
}

TEST_F(PlainTools, AnnotationTakesTheIconSizeWhateverWasDragged)
{
    dialogs.annotationText = [](CString& text, int) {
        text = "Note";
        return TRUE;
    };
    Use(10);
    // Dragged up and to the left on purpose. The note's corner must be the top left of the dragged
    // box, here the end point (40,30) and not the press at (300,200).
    Gesture(CPoint(300, 200), CPoint(40, 30));
    auto* note = dynamic_cast<CAnnotation*>(Only());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetRect(), CRect(40, 30, 40 + GetSystemMetrics(SM_CXICON), 30 + GetSystemMetrics(SM_CYICON)));
    EXPECT_EQ(note->GetText(), "Note");
    EXPECT_EQ(LastUndoLabel(), 3632);
}

TEST_F(PlainTools, PolylinesNeedTwoVerticesAndPolygonsThree)
{
    struct Case {
        int tool;
        std::vector<CPoint> clicks;
        int vertices; // 0: nothing made
        WORD label;
    };
    const Case cases[] = {
        {7, {{50, 50}}, 0, 0},
        {7, {{50, 50}, {50, 50}}, 0, 0}, // twice on the same spot is one vertex
        {7, {{50, 50}, {150, 80}}, 2, 3633},
        {8, {{50, 50}, {150, 80}}, 0, 0},
        {8, {{50, 50}, {150, 50}, {150, 150}}, 3, 3634},
    };
    for (const Case& c : cases) {
        // The cast is unchecked, so the table may hold only tools that are CPolylineTool, here 7
        // and 8.
        auto* tool = static_cast<CPolylineTool*>(Use(c.tool));
        Clicks(c.clicks);
        // Holds for refused figures too: after the right click the tool must have let go of the
        // mouse, or the next case would begin in the middle of a gesture.
        EXPECT_FALSE(tool->IsDragging());
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        if (c.vertices == 0) {
            EXPECT_EQ(FigureCount(), 0) << c.clicks.size();
            EXPECT_EQ(doc->GetUndoBlock(), nullptr);
            continue;
        }
        auto* polyline = dynamic_cast<CPolyline*>(Only());
        ASSERT_NE(polyline, nullptr);
        EXPECT_EQ(polyline->GetPointCount(), c.vertices);
        EXPECT_EQ(polyline->GetKind(), c.tool == 8 ? CPolyline::kPolygon : CPolyline::kOpen);
        EXPECT_EQ(LastUndoLabel(), c.label);
        ASSERT_TRUE(doc->Undo());
        // Undo alone may leave blocks in the document's undo state. Clearing it lets a refused
        // case that follows a drawn one, such as tool 8 with two clicks, expect a null undo block.
        doc->ClearUndo();
    }
}

namespace {

// A model object whose figure an icon can decorate.
class CShownObject : public CMessageObject {
public:
    CShownObject() { SetTypeCode(1); }
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

} // namespace

TEST_F(PlainTools, FreeIconIsAttachedToAnObjectFigureOrStaysFree)
{
    auto* object = new CShownObject;
    doc->AddObject(object);
    CFigure* entity = sub->AddFigure(object, FALSE);
    entity->SetRect(100, 100, 220, 180);
    CFigure* plain = Add(CRect(300, 100, 400, 180));
    Use(27);

    // No icon chosen: nothing.
    Press(120, 120);
    Release(120, 120);
    // The two figures are the ones added above; a refused icon adds none.
    EXPECT_EQ(FigureCount(), 2);
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);

    dialogs.libraryIcon = [](CString&, CString& icon) {
        icon = "Logo";
        return TRUE;
    };
    const CSize iconSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    struct Case {
        CPoint at;
        CFigure* owner;
    };
    // The first point lies inside the entity (100 to 220 by 100 to 180) and gives an owner. The
    // second lies inside the plain figure, which has no model object, and the third on empty
    // ground, so both icons stay free.
    for (const Case& c : {Case{{120, 120}, entity}, Case{{320, 120}, nullptr}, Case{{500, 300}, nullptr}}) {
        const int before = FigureCount();
        Gesture(c.at, CPoint(c.at.x + 80, c.at.y + 60));
        ASSERT_EQ(FigureCount(), before + 1);
        // Nothing is undone in this loop, so the new icon sits at the index equal to the former
        // count: 2, then 3, then 4.
        auto* icon = dynamic_cast<CIconeLibre*>(sub->GetFigureAt(before, CVuePartielle::kDrawingOrder));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetIconName(), "Logo");
        // The drag of 80 by 60 has no effect on the size; only its starting corner counts.
        EXPECT_EQ(icon->GetRect(), CRect(c.at, iconSize));
        EXPECT_EQ(icon->GetOwnerFigure(), c.owner);
        EXPECT_EQ(LastUndoLabel(), 3671);
    }
    // Index 2 is the icon of the first case, after the entity at 0 and the plain figure at 1.
    EXPECT_EQ(entity->GetAttachedIcon(), sub->GetFigureAt(2, CVuePartielle::kDrawingOrder));
    EXPECT_EQ(plain->GetAttachedIcon(), nullptr);
}

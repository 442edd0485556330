/*
 * Checks the tool list by itself, then drives single tools with mouse messages on a real view and
 * reads back the view, the document and the screen. A gesture runs from a press, which takes the
 * mouse capture, through moves to a release, right click or double click, and the tests check that
 * the capture is gone once it has ended. The current tool, the previous tool and the undo block
 * are shared state, so the tests compare them after the gesture as well as the figures made. The
 * paste test needs its order of calls: the clipboard data is read into the document first, then
 * the paste tool is chosen, then a click places it or a right click drops it.
 */
#include "tests/diagram/view/ToolFixture.h"

#include "diagram/tools/PlainTools.h"
#include "platform/core/File.h"
#include "platform/ui/TestDriver.h"

#include <vector>

using vtest::ToolTest;

namespace {

struct ToolRow {
    int id;
    int cursor;
    // Expected value of GetReturnOnClick. Tools 3 to 6 have TRUE and a plain click hands over to
    // tool 1, while the zoom tool 2 has FALSE and stays. It is not the only way back: the paste
    // tool 33 has FALSE and still returns to tool 1 after placing.
    BOOL returnOnClick;
};

// In the order of the list: callers that walk it see the tools so.
const ToolRow kTools[] = {
    {2, 5017, FALSE},  {33, 5023, FALSE},  {34, 5023, FALSE},  {4, 6, TRUE},       {5, 8, TRUE},
    {6, 10, TRUE},     {3, 5, TRUE},       {1, 126, TRUE},     {9, 111, FALSE},    {10, 110, FALSE},
    {27, 5021, FALSE}, {7, 11, TRUE},      {8, 12, TRUE},      {15, 5018, FALSE},  {32, 20258, FALSE},
    {17, 5020, TRUE},  {37, 20309, FALSE}, {11, 112, FALSE},   {12, 152, FALSE},   {13, 5013, FALSE},
    {14, 5015, FALSE}, {21, 156, FALSE},   {36, 5025, FALSE},  {22, 20018, FALSE}, {23, 20019, FALSE},
    {24, 20021, FALSE}, {25, 20022, FALSE}, {26, 20112, FALSE}, {38, 20388, FALSE}, {30, 20221, FALSE},
    {31, 19517, FALSE},
};

} // namespace

TEST(ToolList, CreateAllToolsMakesEachToolOnceInOrderAndFindsThemById)
{
    CListDrawingTools tools;
    EXPECT_EQ(tools.CreateAllTools(), 1);
    // The ids run from 1 to 38 with seven gaps, which gives 31 rows. A new tool needs a row here
    // at its place in the list.
    ASSERT_EQ(tools.GetCount(), static_cast<int>(std::size(kTools)));
    POSITION pos = tools.GetList().GetHeadPosition();
    for (const ToolRow& row : kTools) {
        auto* tool = static_cast<CDrawingTool*>(tools.GetList().GetNext(pos));
        EXPECT_EQ(tool->GetToolId(), row.id);
        EXPECT_EQ(tool->GetCursorId(), row.cursor) << row.id;
        EXPECT_EQ(tool->GetReturnOnClick(), row.returnOnClick) << row.id;
        EXPECT_EQ(tools.FindTool(row.id), tool);
        EXPECT_EQ(tool->IsPasteTool(), row.id == 33);
    }
    // Ids without a tool.
    for (int id : {0, 16, 18, 19, 20, 28, 29, 35, 99})
        EXPECT_EQ(tools.FindTool(id), nullptr) << id;

    // A list sharing the tools forgets them; the owner deletes them.
    CListDrawingTools shared;
    // Of these three calls one counts: the repeated pointer and the null are both ignored, so the
    // list holds one tool.
    shared.AddOnce(tools.FindTool(4));
    shared.AddOnce(tools.FindTool(4));
    shared.AddOnce(nullptr);
    EXPECT_EQ(shared.GetCount(), 1);
    // The shared list must let go of the tool without deleting it, or DeleteAllTools below would
    // delete the same tool a second time.
    shared.RemoveAll();
    tools.DeleteAllTools();
    EXPECT_EQ(tools.GetCount(), 0);
    EXPECT_EQ(tools.FindTool(4), nullptr);
}

TEST_F(ToolTest, ShapeToolClickCreatesNothingAndReturnsToTheSelectionTool)
{
    // The ids share one view, so each pass also depends on the one before having released the
    // capture and left no figure.
    for (int id : {3, 4, 5, 6}) {
        CDrawingTool* tool = Use(id);
        ASSERT_NE(tool, nullptr);
        Press(100, 100);
        EXPECT_TRUE(tool->IsDragging());
        EXPECT_EQ(CWnd::GetCapture(), view);
        Release(100, 100);
        EXPECT_FALSE(tool->IsDragging());
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 1) << id;
        EXPECT_EQ(view->GetPreviousTool(), tool);
        EXPECT_EQ(FigureCount(), 0);
        EXPECT_EQ(doc->GetUndoBlock(), nullptr);
    }
}

// The right click is taken over by the selection tool: the view changes to tool 1, which then
// selects the figure under the mouse and opens its menu.
TEST_F(ToolTest, RightClickWithADrawingToolSelectsTheFigureAndOpensItsMenu)
{
    CFigure* other = Add(CRect(300, 50, 360, 90));
    CFigure* figure = Add<vtest::CMenuFigure>(CRect(50, 50, 150, 120));
    // Another figure is selected first, so the count of 1 below proves that the old selection was
    // replaced and not added to.
    view->SelectFigure(other);
    auto& tracked = RecordMenus();
    CDrawingTool* rectangle = Use(4);
    RightClick(80, 80);
    EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 1);
    EXPECT_EQ(view->GetPreviousTool(), rectangle);
    EXPECT_EQ(view->GetSelectionCount(), 1);
    EXPECT_TRUE(view->IsFigureSelected(figure));
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0], 32794u); // "&Définition..." leads the figure's menu
    EXPECT_FALSE(static_cast<CChooserTool*>(view->GetCurrentTool())->IsMenuShown());
    // Still the two figures added above: the right click made no rectangle.
    EXPECT_EQ(FigureCount(), 2);
}

TEST_F(ToolTest, FeedbackDrawnTwiceLeavesTheWindowAsItWas)
{
    // The reference picture, taken before any tool has drawn. Each comparison below is against it,
    // so a leftover from one tool would also fail the next pass.
    const auto before = CUiTestDriver::ScreenPicture(*view);
    for (int id : {4, 5, 6, 3}) {
        CDrawingTool* tool = Use(id);
        Press(40, 40);
        Drag(200, 150);
        EXPECT_NE(CUiTestDriver::ScreenPicture(*view), before) << id; // the band shows
        {
            // A context of its own, prepared by the view as for drawing. The block ends its life
            // before the picture is compared.
            CClientDC dc(view);
            view->OnPrepareDC(&dc);
            tool->ToggleFeedback(&dc, view);
        }
        EXPECT_EQ(CUiTestDriver::ScreenPicture(*view), before) << id;
        {
            // The second toggle puts the band back, so that the screen again agrees with what the
            // tool believes is shown when the next move erases it.
            CClientDC dc(view);
            view->OnPrepareDC(&dc);
            tool->ToggleFeedback(&dc, view);
        }
        Drag(40, 40);
        Release(40, 40); // back at the press point: a click, nothing made
        EXPECT_EQ(CUiTestDriver::ScreenPicture(*view), before) << id;
    }
}

TEST_F(ToolTest, DragBeyondTheWindowScrollsAndKeepsTheGestureInTheDrawingArea)
{
    CDrawingTool* tool = Use(4);
    Press(100, 100);
    // The moves below are given in client units directly, because the points lie outside the
    // window on purpose.
    CRect client;
    view->GetClientRect(&client);
    // Left of the window at the origin: nothing to scroll, the point is clamped to 0.
    view->OnMouseMove(MK_LBUTTON, CPoint(-30, 50));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(tool->GetCurrentPoint().x, 0);
    // Right of and below the window: one step of 10 units each way per move.
    view->OnMouseMove(MK_LBUTTON, CPoint(client.right + 20, client.bottom + 20));
    // Converting the client corners to logical units shows how far the view has scrolled: the
    // top-left corner becomes the scroll offset.
    CPoint topLeft = client.TopLeft();
    CPoint bottomRight = client.BottomRight();
    view->ClientRectToLogical(&topLeft, &bottomRight);
    EXPECT_EQ(topLeft, CPoint(10, 10));
    view->OnMouseMove(MK_LBUTTON, CPoint(client.right + 20, 50));
    topLeft = client.TopLeft();
    bottomRight = client.BottomRight();
    view->ClientRectToLogical(&topLeft, &bottomRight);
    // The height 50 is inside the window, so this move scrolls to the right only: x goes from 10
    // to 20 and y stays at 10.
    EXPECT_EQ(topLeft, CPoint(20, 10));
    // The button is released outside the window and the gesture must still end there and give the
    // capture back.
    view->OnLButtonUp(0, CPoint(client.right + 20, 50));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ToolTest, PolylineRightClickAfterOneVertexCreatesNothing)
{
    auto* tool = static_cast<CPolylineTool*>(Use(7));
    Press(50, 50);
    Release(50, 50);
    Drag(120, 80);
    EXPECT_EQ(tool->GetPointCount(), 2); // the vertex and the moving end
    view->OnRButtonDown(MK_RBUTTON, Client(120, 80));
    EXPECT_EQ(tool->GetPointCount(), 0);
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(view->GetCurrentTool(), tool); // the right click ended the gesture, not the tool
    EXPECT_EQ(FigureCount(), 0);
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

TEST_F(ToolTest, PolylineDoubleClickDropsTheGestureAndItsCapture)
{
    auto* tool = static_cast<CPolylineTool*>(Use(8));
    Press(50, 50);
    Press(120, 50);
    Press(120, 120);
    // Three presses give three vertices, and the moving end is the fourth point.
    EXPECT_EQ(tool->GetPointCount(), 4);
    view->OnLButtonDblClk(MK_LBUTTON, Client(120, 120));
    EXPECT_EQ(tool->GetPointCount(), 0);
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The double click returns to the selection tool, unlike the right click in the test above,
    // which keeps the polyline tool.
    EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 1);
    EXPECT_EQ(FigureCount(), 0);
    // The next press with the tool starts a new gesture.
    view->SetTool(8);
    Press(10, 10);
    // The press gives one vertex and its moving end. Anything left from the dropped gesture would
    // make the count higher.
    EXPECT_EQ(tool->GetPointCount(), 2);
    EXPECT_EQ(tool->GetPressPoint(), CPoint(10, 10));
    // Ends the open gesture, so the test does not finish with the mouse captured.
    view->OnRButtonDown(MK_RBUTTON, Client(10, 10));
}

TEST_F(ToolTest, PasteAndDuplicateToolsRightClickReturnToTheSelectionToolWithoutReplay)
{
    CFigure* figure = Add<vtest::CMenuFigure>(CRect(50, 50, 150, 120));
    auto& tracked = RecordMenus();
    for (int id : {33, 34}) {
        CDrawingTool* tool = Use(id);
        RightClick(80, 80);
        EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 1) << id;
        EXPECT_EQ(view->GetPreviousTool(), tool);
    }
    // The point 80, 80 lies on the figure, yet no menu opens and nothing is selected. With tool 4
    // the same right click does both.
    EXPECT_TRUE(tracked.empty());
    EXPECT_FALSE(view->IsFigureSelected(figure));
}

TEST_F(ToolTest, ZoomToolClickGoesTo100PercentCentredOnTheClick)
{
    // Starts away from 7, the index checked below, so the click has a zoom to change.
    view->SetZoom(4, 0);
    Use(2);
    Press(300, 200);
    Release(300, 200);
    EXPECT_EQ(view->GetZoom(), 7);
    EXPECT_EQ(view->GetCentre(), CPoint(300, 200));
    // The previous zoom is 7 as well, not the 4 set at the start.
    EXPECT_EQ(view->GetPreviousZoom(), 7);
    EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 2); // the zoom tool stays
}

namespace {

// A figure selected in a model of its own, copied as the program copies a selection.
std::vector<BYTE> CopiedFigure(const CRect& rect)
{
    // A document separate from the fixture's, so the bytes are the only thing the paste shares
    // with the source.
    CMessageDoc source;
    auto* subModel = new CVuePartielle("Source");
    subModel->SetId(1);
    source.AddSubModel(subModel);
    auto* figure = new CFigure;
    subModel->AddFigure(figure, FALSE);
    figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    subModel->AddToSelection(figure);
    CMemFile file;
    {
        // The archive buffers its output. It is closed before Detach takes the bytes, or the end
        // of the data could be missing.
        CArchive ar(&file, CArchive::store);
        source.AttachArchive(ar);
        source.WriteClipboardData(ar, subModel, nullptr, 1);
        ar.Close();
    }
    return file.Detach();
}

} // namespace

TEST_F(ToolTest, PasteToolPlacesThePasteAtTheClickOrDropsItOnARightClick)
{
    // Both passes use the same document. The first leaves one figure, which is why the second
    // expects 1 and not 0.
    for (const bool place : {true, false}) {
        const std::vector<BYTE> payload = CopiedFigure(CRect(10, 20, 70, 60));
        CMemFile file(payload);
        CArchive ar(&file, CArchive::load);
        doc->AttachArchive(ar);
        POINT origin{};
        doc->ReadClipboardData(ar, sub, &origin);
        // The figures read wait in the working set until the paste tool places or drops them.
        // Without it the clicks below would have nothing to act on.
        ASSERT_NE(doc->GetClipboardWorkingSet(), nullptr);
        CDrawingTool* paste = Use(33);
        if (place) {
            Press(300, 200);
            Release(300, 200);
            ASSERT_EQ(FigureCount(), 1);
            // The copied figure was 60 x 40 at 10, 20. It keeps its size and its corner moves to
            // the click: 300 + 60 = 360 and 200 + 40 = 240.
            EXPECT_EQ(sub->GetFigureAt(0, CVuePartielle::kDrawingOrder)->GetRect(), CRect(300, 200, 360, 240));
        } else {
            view->OnRButtonDown(MK_RBUTTON, Client(300, 200));
            EXPECT_EQ(doc->GetClipboardWorkingSet(), nullptr);
            EXPECT_EQ(FigureCount(), 1); // nothing more
        }
        EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 1);
        EXPECT_EQ(view->GetPreviousTool(), paste);
    }
}

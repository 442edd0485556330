#include "tests/diagram/view/ToolFixture.h"

#include "platform/ui/TestDriver.h"

#include <vector>

using vtest::ToolTest;

namespace {

class Chooser : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        a = Add(CRect(50, 50, 150, 100));
        b = Add(CRect(250, 50, 350, 100));
        c = Add(CRect(50, 200, 150, 250));
        chooser = static_cast<CChooserTool*>(Use(1));
    }
    std::vector<CFigure*> Selection() const
    {
        std::vector<CFigure*> figures;
        int position = view->GetFirstSelectedPosition();
        while (position >= 0)
            if (CFigure* figure = view->GetNextSelected(position))
                figures.push_back(figure);
        return figures;
    }
    void Click(int x, int y, UINT flags = 0)
    {
        Press(x, y, flags);
        Release(x, y, flags);
    }

    CFigure* a = nullptr;
    CFigure* b = nullptr;
    CFigure* c = nullptr;
    CChooserTool* chooser = nullptr;
};

} // namespace

TEST_F(Chooser, ClicksWithShiftAndCtrlChangeTheSelection)
{
    // Each step on the selection the previous left; the primary selection is last.
    struct Step {
        CPoint at;
        UINT flags;
        std::vector<int> selection; // 0 a, 1 b, 2 c
        CChooserTool::Mode mode;    // at the press
    };
    const Step steps[] = {
        {{60, 60}, 0, {0}, CChooserTool::kMove},                   // a alone
        {{260, 60}, MK_SHIFT, {0, 1}, CChooserTool::kMove},        // Shift adds b
        {{100, 220}, MK_SHIFT, {0, 1, 2}, CChooserTool::kMove},    // and c
        {{60, 60}, MK_CONTROL, {1, 2, 0}, CChooserTool::kMove},    // Ctrl on a selected figure: primary
        {{260, 60}, MK_SHIFT, {2, 0}, CChooserTool::kMove},        // Shift on a selected figure removes it
        {{500, 300}, MK_SHIFT, {2, 0}, CChooserTool::kRubberBand}, // Shift on empty space keeps it
        {{500, 300}, 0, {}, CChooserTool::kRubberBand},            // a plain click there empties it
        {{260, 60}, 0, {1}, CChooserTool::kMove},
        {{60, 60}, MK_CONTROL, {0}, CChooserTool::kMove},          // Ctrl alone on an unselected figure selects it alone
    };
    CFigure* figures[] = {a, b, c};
    int index = 0;
    for (const Step& step : steps) {
        Press(step.at.x, step.at.y, step.flags);
        EXPECT_EQ(chooser->GetMode(), step.mode) << "step " << index;
        Release(step.at.x, step.at.y, step.flags);
        std::vector<CFigure*> expected;
        for (int n : step.selection)
            expected.push_back(figures[n]);
        EXPECT_EQ(Selection(), expected) << "step " << index;
        EXPECT_EQ(chooser->GetMode(), CChooserTool::kNone);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        ++index;
    }
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

TEST_F(Chooser, RubberBandSelectsTheFiguresInside)
{
    Gesture(CPoint(40, 40), CPoint(360, 120));
    EXPECT_EQ(Selection().size(), 2u);
    EXPECT_TRUE(view->IsFigureSelected(a));
    EXPECT_TRUE(view->IsFigureSelected(b));
    EXPECT_FALSE(view->IsFigureSelected(c));
    EXPECT_EQ(view->GetCurrentTool(), chooser);
}

TEST_F(Chooser, SmallMovesRecordNothingAndAMoveIsOneUndoBlock)
{
    Click(60, 60);
    Click(60, 210, MK_SHIFT);
    // Two units or less along both axes is an unsteady click.
    Gesture(CPoint(70, 70), CPoint(72, 68));
    EXPECT_EQ(a->GetRect(), CRect(50, 50, 150, 100));
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);

    Gesture(CPoint(70, 70), CPoint(80, 73));
    EXPECT_EQ(a->GetRect(), CRect(60, 53, 160, 103));
    EXPECT_EQ(c->GetRect(), CRect(60, 203, 160, 253));
    EXPECT_EQ(b->GetRect(), CRect(250, 50, 350, 100));
    EXPECT_EQ(LastUndoLabel(), CChooserTool::kUndoMove);
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(a->GetRect(), CRect(50, 50, 150, 100));
    EXPECT_EQ(c->GetRect(), CRect(50, 200, 150, 250));
}

TEST_F(Chooser, MovesStopAtTheEdgesOfTheDrawingArea)
{
    Click(60, 60);
    Gesture(CPoint(60, 60), CPoint(0, 0)); // up and left by 60 would leave the area
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 100, 50));
    EXPECT_EQ(LastUndoLabel(), CChooserTool::kUndoMove);
}

TEST_F(Chooser, ShiftOnAHandleDeselectsItsFigureAndMovesTheRest)
{
    Click(60, 60);
    Click(260, 60, MK_SHIFT);
    // Handle 1 of b is its top-left corner.
    ASSERT_EQ(b->HitTest(250, 50, TRUE), 1);
    Press(250, 50, MK_SHIFT);
    EXPECT_EQ(chooser->GetMode(), CChooserTool::kMove);
    Drag(270, 70, MK_SHIFT);
    Release(270, 70, MK_SHIFT);
    EXPECT_EQ(Selection(), std::vector<CFigure*>{a});
    EXPECT_EQ(a->GetRect(), CRect(70, 70, 170, 120));
    EXPECT_EQ(b->GetRect(), CRect(250, 50, 350, 100));
}

TEST_F(Chooser, DraggingAHandleResizesInOneUndoBlock)
{
    Click(60, 60);
    Press(150, 100); // handle 5, bottom right
    EXPECT_EQ(chooser->GetMode(), CChooserTool::kHandle);
    Drag(180, 140);
    Release(180, 140);
    EXPECT_EQ(a->GetRect(), CRect(50, 50, 180, 140));
    EXPECT_EQ(LastUndoLabel(), CChooserTool::kUndoResize);
}

TEST_F(Chooser, RightClickSelectsAnUnselectedFigureAloneAndOpensItsMenu)
{
    CFigure* menuFigure = Add<vtest::CMenuFigure>(CRect(400, 200, 500, 260));
    Click(60, 60);
    auto& tracked = RecordMenus();
    RightClick(450, 230);
    EXPECT_EQ(Selection(), std::vector<CFigure*>{menuFigure});
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_FALSE(chooser->IsMenuShown());
    // On empty space nothing opens and the selection stays.
    RightClick(550, 350);
    EXPECT_EQ(tracked.size(), 1u);
    EXPECT_EQ(Selection(), std::vector<CFigure*>{menuFigure});
}

namespace {

// A figure whose bubble help is a text of its own.
class CHelpFigure : public CFigure {
public:
    CString GetBubbleText(CString&) override { return "Aide"; }
};

} // namespace

TEST_F(Chooser, HoverShowsTheBubbleOfAFigureOnceAndHidesItElsewhere)
{
    vtest::BubbleFrame frame;
    Add<CHelpFigure>(CRect(400, 200, 500, 260));
    view->OnMouseMove(0, Client(420, 220));
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(frame.shown, "Aide");
    EXPECT_EQ(frame.shows, 1);
    view->OnMouseMove(0, Client(430, 230)); // the same figure: the bubble stays as it is
    EXPECT_EQ(frame.shows, 1);
    view->OnMouseMove(0, Client(60, 60)); // a figure without help
    EXPECT_FALSE(frame.visible);
    view->OnMouseMove(0, Client(420, 220));
    EXPECT_EQ(frame.shows, 2);
    Press(420, 220); // a press hides it
    EXPECT_FALSE(frame.visible);
    Release(420, 220);
}

namespace {

// A link figure as far as its menu goes: the names of its two ends.
class CLinkFigure : public vtest::CMenuFigure {
public:
    BOOL IsLinkViewer() const override { return TRUE; }
    CString GetSourceEndLabel() const override { return "Client"; }
    CString GetTargetEndLabel() const override { return "Commande"; }
};

// Counts the definitions opened on it and keeps the last point given.
class CEditedFigure : public CFigure {
public:
    void EditProperties(CWnd*, const POINT* point) override
    {
        ++edits;
        at = point ? CPoint(*point) : CPoint(-1, -1);
    }
    int edits = 0;
    CPoint at;
};

} // namespace

TEST_F(Chooser, LinkMenuEndsWithTheNamesOfItsEnds)
{
    Add<CLinkFigure>(CRect(400, 200, 500, 260));
    std::vector<std::pair<UINT, CString>> items;
    AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
            CString text;
            popup.GetMenuString(i, text, MF_BYPOSITION);
            items.emplace_back(popup.GetMenuItemID(i), text);
        }
        return 0u;
    });
    RightClick(450, 230);
    ASSERT_GE(items.size(), 3u);
    const size_t n = items.size();
    EXPECT_EQ(items[n - 3].first, 0u); // separator
    EXPECT_EQ(items[n - 2], std::make_pair(UINT(CChooserTool::kSelectSourceEnd), CString("Client")));
    EXPECT_EQ(items[n - 1], std::make_pair(UINT(CChooserTool::kSelectTargetEnd), CString("Commande")));
}

TEST_F(Chooser, DoubleClickOpensTheDefinitionOfTheOnlySelectedFigure)
{
    auto* edited = Add<CEditedFigure>(CRect(400, 200, 500, 260));
    Click(450, 230);
    view->OnLButtonDblClk(MK_LBUTTON, Client(450, 230));
    EXPECT_EQ(edited->edits, 1);
    // The figure gets the point in logical units, for its click zones, also
    // in a scrolled view.
    view->ScrollToPosition(CPoint(100, 50));
    view->OnLButtonDblClk(MK_LBUTTON, Client(410, 205));
    EXPECT_EQ(edited->edits, 2);
    EXPECT_EQ(edited->at, CPoint(410, 205));
    view->ScrollToPosition(CPoint(0, 0));
    Click(60, 60, MK_SHIFT);
    view->OnLButtonDblClk(MK_LBUTTON, Client(60, 60));
    EXPECT_EQ(edited->edits, 2); // two selected: nothing opens
}

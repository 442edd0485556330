// The view's arrangement and appearance commands on the selection:
// alignment, spacing, equal size, z-order and the copy-on-write styles.
#include "ToolFixture.h"

#include "diagram/ViewerFigures.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/FlowLegs.h"

#include <vector>

namespace {

// A method object with a concrete viewer, so that adding it to the sub-model gives a figure that
// can serve as the end of a link.
class CShown : public CMethodObject {
public:
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// Records what an update rule sets.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    // Both fields start at -1, a value neither FALSE nor 0, so an update rule that never answers
    // cannot pass for one that disables or unchecks.
    int enabled = -1;
    int checked = -1;
};

// A figure that may be told to stay where it is.
class CFixedFigure : public CFigure {
public:
    BOOL CanBeMoved() const override { return !fixed; }
    // Starts movable, so a test can add and select the figure first and pin it afterwards.
    BOOL fixed = FALSE;
};

class ViewArrangementTest : public vtest::ToolTest {
protected:
    // The result of the routing is dropped, so a command that does nothing has to be proved by the
    // figures and the undo block it leaves.
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // Selected in this order: the last one is the primary selection.
    void Select(const std::vector<CFigure*>& figures)
    {
        // The null call empties the selection, and each later call with TRUE adds to it instead of
        // replacing it.
        view->SelectFigure(nullptr);
        for (CFigure* figure : figures)
            view->SelectFigure(figure, TRUE);
    }
    // Index 0 is the bottom of the stack: a figure sent to the bottom comes first in this list and
    // one brought to the top comes last.
    std::vector<CFigure*> DrawingOrder() const
    {
        std::vector<CFigure*> order;
        for (int i = 0; i < FigureCount(); ++i)
            order.push_back(sub->GetFigureAt(i, CVuePartielle::kDrawingOrder));
        return order;
    }
    // A shared style other than the standard one (0).
    static SHORT SharedStyle() { return 1; }
};

} // namespace

TEST_F(ViewArrangementTest, AlignmentMovesEverySelectedFigureOntoThePrimaryOne)
{
    // Expected places follow from the primary rectangle normalised to (100, 100, 160, 200). For
    // 60418 the right edges meet at 160, so a width of 40 starts at 120. For 60425 the vertical
    // middle is 150, so a height of 20 runs from 140 to 160. 32820 centres both ways.
    const struct {
        UINT id;
        WORD undo;
        CRect first; // the first figure, (0, 0, 40, 20) before
    } cases[] = {
        {60417, 3617, CRect(100, 0, 140, 20)},  {60418, 3618, CRect(120, 0, 160, 20)},
        {60419, 3620, CRect(0, 100, 40, 120)},  {60420, 3619, CRect(0, 180, 40, 200)},
        {60425, 3621, CRect(0, 140, 40, 160)},  {60426, 3622, CRect(110, 0, 150, 20)},
        {32820, 3623, CRect(110, 140, 150, 160)},
    };
    CFigure* first = Add(CRect(0, 0, 40, 20));
    // The primary one is stored reversed: it is normalised first.
    CFigure* primary = Add(CRect(160, 200, 100, 100));
    for (const auto& c : cases) {
        Select({first, primary});
        Run(c.id);
        EXPECT_EQ(first->GetRect(), c.first) << c.id;
        // Normalising serves the computation only; the primary figure keeps its reversed corners.
        EXPECT_EQ(primary->GetRect(), CRect(160, 200, 100, 100)) << c.id;
        EXPECT_EQ(LastUndoLabel(), c.undo) << c.id;
        // One undo must restore the start position, from which every row of the table is computed.
        ASSERT_TRUE(doc->Undo());
        EXPECT_EQ(first->GetRect(), CRect(0, 0, 40, 20)) << c.id;
    }
}

TEST_F(ViewArrangementTest, AnUnmovablePrimaryFigureAlignsNothingAndRecordsNothing)
{
    CFigure* first = Add(CRect(0, 0, 40, 20));
    auto* fixed = Add<CFixedFigure>(CRect(100, 100, 160, 200));
    Select({first, fixed});
    // The rule under test depends on the pinned figure being the primary one, so that is checked
    // before the commands run.
    ASSERT_EQ(view->GetPrimarySelection(), fixed);
    fixed->fixed = TRUE;
    for (UINT id : {60417u, 60420u, 32820u, 60429u}) {
        Run(id);
        EXPECT_EQ(first->GetRect(), CRect(0, 0, 40, 20)) << id;
        // Adding figures records no undo block, so any block found here would come from the
        // command.
        EXPECT_EQ(doc->GetUndoBlock(), nullptr) << id;
    }
}

TEST_F(ViewArrangementTest, SpacingSharesTheFreeRoomInOrderOfPosition)
{
    // Selected out of order; widths 20, 40, 10 over a union 0..170 leave 100 free.
    CFigure* right = Add(CRect(160, 0, 170, 10));
    CFigure* left = Add(CRect(0, 0, 20, 10));
    CFigure* middle = Add(CRect(30, 50, 70, 60));
    Select({right, left, middle});
    Run(60421);
    EXPECT_EQ(left->GetRect(), CRect(0, 0, 20, 10));
    // The free 100 is split over two gaps of 50: left ends at 20, middle runs from 70 to 110, and
    // right starts at 160 where it already was. The vertical positions do not change.
    EXPECT_EQ(middle->GetRect(), CRect(70, 50, 110, 60));
    EXPECT_EQ(right->GetRect(), CRect(160, 0, 170, 10));
    EXPECT_EQ(LastUndoLabel(), 3624);

    // Widths larger than the union: nothing happens.
    CFigure* a = Add(CRect(0, 200, 100, 210));
    // The widths 100, 100 and 60 add up to 260, but the union is only 160 wide, which would make
    // the gaps negative.
    CFigure* b = Add(CRect(50, 220, 150, 230));
    CFigure* c = Add(CRect(100, 240, 160, 250));
    Select({a, b, c});
    CUndoBloc* before = doc->GetUndoBlock();
    Run(60421);
    EXPECT_EQ(b->GetRect(), CRect(50, 220, 150, 230));
    // The first spacing already left a block, so the test compares with that one instead of
    // expecting none.
    EXPECT_EQ(doc->GetUndoBlock(), before);
}

TEST_F(ViewArrangementTest, EqualSizeKeepsAReversedFiguresFarEdge)
{
    CFigure* reversed = Add(CRect(200, 100, 150, 50));
    CFigure* primary = Add(CRect(0, 0, 80, 30));
    Select({reversed, primary});
    Run(60427);
    // The stored right of 150 stays and the stored left moves out to 150 + 80 = 230, so the
    // rectangle remains reversed. The height command does the same with bottom 50 and top 50 + 30
    // = 80.
    EXPECT_EQ(reversed->GetRect(), CRect(230, 100, 150, 50));
    Run(60428);
    EXPECT_EQ(reversed->GetRect(), CRect(230, 80, 150, 50));
    EXPECT_EQ(LastUndoLabel(), 3626);
}

TEST_F(ViewArrangementTest, ZOrderCommandsMoveTheirOwnFigures)
{
    CFigure* a = Add(CRect(0, 0, 10, 10));
    CFigure* b = Add(CRect(20, 0, 30, 10));
    CFigure* c = Add(CRect(40, 0, 50, 10));
    CFigure* d = Add(CRect(60, 0, 70, 10));
    // The figures went straight into the sub-model, so the view is told that its visible set is
    // stale before the commands work on it.
    view->SetVisibleSetDirty(TRUE);

    // Forward: two adjacent selected figures keep their order; the top one stays on top.
    Select({b, c});
    Run(32800);
    EXPECT_EQ(DrawingOrder(), (std::vector<CFigure*>{a, d, b, c}));
    // With c already on top, b must not step over it, or the two would change places at every
    // further run.
    Run(32800);
    EXPECT_EQ(DrawingOrder(), (std::vector<CFigure*>{a, d, b, c}));
    // Backward, one step.
    Run(32801);
    EXPECT_EQ(DrawingOrder(), (std::vector<CFigure*>{a, b, c, d}));
    EXPECT_EQ(LastUndoLabel(), 3654);

    // To the bottom: only the primary one; to the top: only the first selected.
    Select({b, c});
    Run(60440);
    EXPECT_EQ(DrawingOrder(), (std::vector<CFigure*>{c, a, b, d}));
    Run(60439);
    EXPECT_EQ(DrawingOrder(), (std::vector<CFigure*>{c, a, d, b}));
    // Only the move to the top is taken back; the earlier move to the bottom stays.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(DrawingOrder(), (std::vector<CFigure*>{c, a, b, d}));
}

TEST_F(ViewArrangementTest, ShadowSwapsMixedGroupsAndSharedStylesStayAsTheyAre)
{
    const SHORT shared = SharedStyle();
    CStyleSymbole* sharedStyle = tables.GetSymbolStyle(shared);
    ASSERT_NE(sharedStyle, nullptr);
    const BOOL sharedShadow = sharedStyle->m_bShadow;
    const int sharedRelief = sharedStyle->m_nRelief;
    CFigure* usesShared = Add(CRect(0, 0, 40, 40));
    usesShared->SetStyleIndex(shared);
    CFigure* untouched = Add(CRect(100, 0, 140, 40));
    untouched->SetStyleIndex(shared);
    CFigure* own = Add(CRect(200, 0, 240, 40));
    // This figure gets a private copy of the shared style with the opposite shadow, which makes
    // the selection mixed.
    own->SetStyle(sharedStyle->CopyTo(nullptr));
    own->GetStyle()->m_bShadow = !sharedShadow;

    Select({usesShared, own});
    Run(32799);
    // An index of -1 marks a figure that holds its own style. The command had to give it a copy,
    // since writing to the shared style would also have changed the unselected figure.
    EXPECT_EQ(usesShared->GetStyleIndex(), -1);
    EXPECT_EQ(usesShared->GetStyle()->m_bShadow, !sharedShadow);
    // Each figure flips its own shadow, so a mixed pair stays mixed instead of being levelled to
    // one value.
    EXPECT_EQ(own->GetStyle()->m_bShadow, sharedShadow);
    EXPECT_EQ(sharedStyle->m_bShadow, sharedShadow);
    EXPECT_EQ(untouched->GetStyleIndex(), shared);
    EXPECT_EQ(LastUndoLabel(), 3614);

    // A relief on both: still no shared style changes.
    Run(32851);
    EXPECT_EQ(usesShared->GetStyle()->m_nRelief, 3);
    EXPECT_EQ(own->GetStyle()->m_nRelief, 3);
    EXPECT_EQ(sharedStyle->m_nRelief, sharedRelief);

    // The standard style comes back only for figures that have their own.
    untouched->SetStyleIndex(shared);
    Select({untouched, own});
    Run(33063);
    EXPECT_EQ(own->GetStyleIndex(), 0);
    // This figure was selected too, but it uses a shared style by index and therefore keeps it.
    EXPECT_EQ(untouched->GetStyleIndex(), shared);
}

TEST_F(ViewArrangementTest, DataViewActionsSwitchTheLinksOwnFlags)
{
    CViewerMessageObject* ends[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* object = new CShown;
        doc->AddObject(object);
        ends[i] = static_cast<CViewerMessageObject*>(sub->AddFigure(object, FALSE));
        ends[i]->SetRect(300 * i, 0, 300 * i + 60, 40);
    }
    auto* link = new CPatteSousSchema;
    doc->AddObject(link);
    // Both ends are set on the link before its viewer is created between the two matching figures.
    link->SetFirstEnd(ends[0]->GetModelObject());
    link->SetSecondEnd(ends[1]->GetModelObject());
    CViewerMessageLink* figure = CreateLinkViewer(link, ends[0], ends[1]);
    ASSERT_NE(figure, nullptr);
    Select({figure});

    const struct {
        UINT id;
        BOOL (CPatteSousSchema::*flag)() const;
    } cases[] = {{20213, &CPatteSousSchema::IsRead},
                 {20214, &CPatteSousSchema::IsCreated},
                 {20216, &CPatteSousSchema::IsUpdated},
                 {20223, &CPatteSousSchema::IsDeleted}};
    for (const auto& c : cases) {
        // The flag is read first, so the test asks only for a change and does not depend on the
        // default values.
        const BOOL before = (link->*c.flag)();
        Run(c.id);
        EXPECT_NE((link->*c.flag)(), before) << c.id;
        EXPECT_EQ(LastUndoLabel(), 10142) << c.id;
        // The update rule is asked before the undo, so the check mark has to follow the value the
        // command has just set.
        RecordingCmdUI ui(c.id);
        view->OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_EQ(ui.enabled, 1) << c.id;
        EXPECT_EQ(ui.checked, (link->*c.flag)() ? 1 : 0) << c.id;
        ASSERT_TRUE(doc->Undo());
        EXPECT_EQ((link->*c.flag)(), before) << c.id;
        // The commands act on the selection, so the link is selected afresh for the next row
        // instead of counting on the undo to keep it selected.
        Select({figure});
    }
}

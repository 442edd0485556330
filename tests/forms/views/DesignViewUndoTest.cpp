// Undo and redo of the design view: the history's bound, the merging of
// keyboard moves and property edits, the single level, the redo side's
// truncation, Undo then Redo giving the archive back byte for byte, the
// structural kinds forgetting the last ungrouped set, and the layout bar's
// undo tip.

#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/objects/RectOb.h"
#include "support/forms/DesignViewHost.h"

#include "forms/script/HyperSettings.h"

#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vtest::CDesignViewHost;

namespace {

// A design view that shows the memory of the last ungrouped set.
class CUngroupView : public CHyperView {
public:
    void RememberUngrouped(CHyperOb* member)
    {
        m_lastUngrouped.Add(member);
        delete m_pLastUngroupedInfo;
        m_pLastUngroupedInfo = new CGroupInfo;
    }
    BOOL RemembersUngrouped() const { return m_lastUngrouped.GetSize() > 0 && m_pLastUngroupedInfo; }
};

struct Fixture {
    Fixture() : host(400, 300, new CUngroupView), view(host.ViewAs<CUngroupView>())
    {
        a = host.AddRectangle(CRect(10, 10, 60, 40), "A");
        b = host.AddRectangle(CRect(100, 10, 150, 40), "B");
        // B stands in front of A; A is selected.
        view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), a));
    }
    // An editing action: the step first, then the change.
    void Move(int kind, int dx)
    {
        view.PushUndo(new CHyperUndoState(&view, kind), FALSE);
        Shift(dx);
    }
    void Shift(int dx)
    {
        CRect r = Current()->GetDrawRect();
        r.OffsetRect(dx, 0);
        Current()->SetPosition(&r);
    }
    CHyperOb* Current() { return view.GetObjectAt(view.GetPrimaryIndex()); }
    int Left() { return Current()->GetDrawRect().left; }

    CDesignViewHost host;
    CUngroupView& view;
    CHyperOb* a = nullptr;
    CHyperOb* b = nullptr;
};

// Restores the kit's undo settings when a test has changed them.
struct UndoSettings {
    UndoSettings() : multi(HyperSettings()->m_bMultiLevelUndo), depth(HyperSettings()->m_nUndoDepth) {}
    ~UndoSettings()
    {
        HyperSettings()->m_bMultiLevelUndo = multi;
        HyperSettings()->m_nUndoDepth = depth;
    }
    DWORD multi, depth;
};

// A drag with the mouse from `from` to `to` (client points).
void Drag(CWnd& view, CPoint from, CPoint to)
{
    CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::Move, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::Move, to);
    CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::LeftUp, to);
    CUiTestDriver::SendMouse(view, CUiTestDriver::Mouse::LeftDown, from);
    AfxPumpWaitingMessages();
}

void Command(CWnd& view, UINT id) { view.SendMessage(WM_COMMAND, id, 0); }

} // namespace

// The same with the mouse: 22 drags of a rectangle, each one step; 21 come
// back with Undo, the first stays; Redo all of them gives the archive of the
// form after the last drag, byte for byte; Undo then Redo of one step too.
TEST(DesignViewUndo, MouseDragsUndoAndRedoByTheCommands)
{
    CDesignViewHost host(600, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CHyperOb* r = host.AddRectangle(CRect(20, 100, 80, 140), "R");
    static_cast<CRectOb*>(r)->m_crBack = RGB(255, 255, 255);
    const std::vector<BYTE> start = host.Store();
    std::vector<BYTE> afterFirst;
    for (int i = 0; i < 22; ++i) {
        const int x = r->GetDrawRect().left + 30;
        Drag(view, CPoint(x, 120), CPoint(x + 10, 120));
        if (i == 0)
            afterFirst = host.Store();
    }
    ASSERT_EQ(r->GetDrawRect().left, 240) << "each drag moved it";
    ASSERT_EQ(view.GetUndoCount(), 21);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionMouseMove);
    const std::vector<BYTE> last = host.Store();

    Command(view, ID_EDIT_UNDO);
    const std::vector<BYTE> before = host.Store();
    Command(view, ID_EDIT_REDO);
    EXPECT_EQ(host.Store(), last) << "Undo then Redo";
    EXPECT_NE(before, last);

    for (int i = 0; i < 25; ++i)
        Command(view, ID_EDIT_UNDO);
    EXPECT_EQ(view.GetUndoCount(), 0);
    EXPECT_EQ(host.Store(), afterFirst) << "the oldest move cannot be undone";
    EXPECT_NE(host.Store(), start);
    for (int i = 0; i < 25; ++i)
        Command(view, ID_EDIT_REDO);
    EXPECT_EQ(view.GetRedoCount(), 0);
    EXPECT_EQ(host.Store(), last);
}

// Twenty-two mouse moves: twenty-one can be undone, the oldest is gone.
TEST(DesignViewUndo, TwentyTwoMovesLeaveTwentyOneUndoable)
{
    Fixture f;
    const int start = f.Left();
    for (int i = 0; i < 22; ++i)
        f.Move(kActionMouseMove, 1);
    EXPECT_EQ(f.view.GetUndoCount(), 21);
    for (int i = 0; i < 25; ++i)
        f.view.OnEditUndo();
    EXPECT_EQ(f.view.GetUndoCount(), 0);
    EXPECT_EQ(f.Left(), start + 1) << "the first move can no longer be undone";
    EXPECT_EQ(f.view.GetRedoCount(), 21);
}

// Which steps merge: keyboard moves and property edits on the same
// selection; never mouse moves, never across kinds or selections.
TEST(DesignViewUndo, MergingKeepsOneStepPerRun)
{
    Fixture f;
    for (int i = 0; i < 10; ++i)
        f.Move(kActionKeyMove, 1);
    EXPECT_EQ(f.view.GetUndoCount(), 1) << "ten nudges";
    f.Move(kActionMouseMove, 5);
    f.Move(kActionMouseMove, 5);
    EXPECT_EQ(f.view.GetUndoCount(), 3) << "each mouse move is a step";
    f.Move(kActionKeyMove, 1);
    EXPECT_EQ(f.view.GetUndoCount(), 4) << "a nudge after a mouse move";
    f.view.SelectObjectAt(0);
    f.Move(kActionKeyMove, 1);
    EXPECT_EQ(f.view.GetUndoCount(), 5) << "another primary object";
    f.Move(kActionProperty, 0);
    f.Move(kActionProperty, 0);
    EXPECT_EQ(f.view.GetUndoCount(), 6) << "two property edits, after a move";

    // One Undo reverts the whole run of nudges.
    Fixture g;
    const int start = g.Left();
    for (int i = 0; i < 10; ++i)
        g.Move(kActionKeyMove, 1);
    EXPECT_EQ(g.Left(), start + 10);
    g.view.OnEditUndo();
    EXPECT_EQ(g.Left(), start);
}

// Undo then Redo gives the archive back byte for byte; the redo side goes
// with a new action and stays with a redo.
TEST(DesignViewUndo, UndoThenRedoGivesTheArchiveBack)
{
    Fixture f;
    const std::vector<BYTE> before = f.host.Store();
    f.Move(kActionMouseMove, 7);
    f.view.PushUndo(new CHyperUndoState(&f.view, kActionProperty), FALSE);
    static_cast<CRectOb*>(f.Current())->m_strText = "changed";
    const std::vector<BYTE> after = f.host.Store();
    ASSERT_NE(before, after);

    f.view.OnEditUndo();
    f.view.OnEditUndo();
    EXPECT_EQ(f.host.Store(), before);
    EXPECT_EQ(f.view.GetRedoCount(), 2);
    f.view.OnEditRedo();
    EXPECT_EQ(f.view.GetRedoCount(), 1) << "a redo keeps the rest of the redo side";
    EXPECT_EQ(f.view.GetUndoCount(), 1);
    f.view.OnEditRedo();
    EXPECT_EQ(f.host.Store(), after);
    EXPECT_EQ(f.view.GetUndoCount(), 2);
    ASSERT_NE(f.Current(), nullptr) << "the selection comes back with the form";
    EXPECT_EQ(f.Current()->GetObjectCode(), CString("A"));

    f.view.OnEditUndo();
    EXPECT_EQ(f.view.GetRedoCount(), 1);
    f.Move(kActionMouseMove, 1);
    EXPECT_EQ(f.view.GetRedoCount(), 0) << "a new action empties the redo side";
}

// The settings: one level without the multi-level option; recording off
// keeps nothing; a null step empties the history.
TEST(DesignViewUndo, SingleLevelRecordingOffAndReset)
{
    UndoSettings keep;
    {
        HyperSettings()->m_bMultiLevelUndo = 0;
        Fixture f;
        const int start = f.Left();
        for (int i = 0; i < 3; ++i)
            f.Move(kActionMouseMove, 2);
        EXPECT_EQ(f.view.GetUndoCount(), 1);
        f.view.OnEditUndo();
        EXPECT_EQ(f.Left(), start + 4);
        f.view.OnEditUndo();
        EXPECT_EQ(f.Left(), start + 4) << "only the last step";
    }
    HyperSettings()->m_bMultiLevelUndo = 1;
    HyperSettings()->m_nUndoDepth = 2;
    Fixture f;
    for (int i = 0; i < 5; ++i)
        f.Move(kActionMouseMove, 1);
    EXPECT_EQ(f.view.GetUndoCount(), 3) << "the depth and the top";
    f.view.SetUndoRecording(FALSE);
    f.Move(kActionMouseMove, 1);
    EXPECT_EQ(f.view.GetUndoCount(), 3);
    f.view.SetUndoRecording(TRUE);
    f.view.PushUndo(nullptr, FALSE);
    EXPECT_EQ(f.view.GetUndoCount(), 0);
}

// Inserting, deleting, tab order and z-order forget the last ungrouped
// set; aligning and moving do not; any redo step does.
TEST(DesignViewUndo, StructuralStepsForgetTheLastUngroupedSet)
{
    struct Case {
        int kind;
        BOOL forgets;
    };
    for (const Case& c : {Case{kActionInsert, TRUE}, Case{kActionDelete, TRUE},
                          Case{kActionTabOrder, TRUE}, Case{kActionZOrder, TRUE},
                          Case{kActionImport, TRUE}, Case{kActionAlign, FALSE},
                          Case{kActionMouseMove, FALSE}, Case{kActionGroup, FALSE}}) {
        SCOPED_TRACE(c.kind);
        Fixture f;
        f.view.RememberUngrouped(f.a);
        f.Move(c.kind, 1);
        EXPECT_EQ(f.view.RemembersUngrouped(), !c.forgets);
        f.view.OnEditUndo();
        EXPECT_FALSE(f.view.RemembersUngrouped()) << "the redo step forgets it";
    }
}

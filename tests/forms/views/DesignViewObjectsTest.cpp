// Adding, naming and deleting objects in the design view: palette
// insertion by click and by drag (default size, centring, snapping, the
// code, the selection tool afterwards), also by the user's own input in a
// form's frame, numbering per class across deletions and reopening, the
// z-order bands, refused objects, one object's removal through message
// 0x8216, group records that keep their members, and the duplicate-code
// repair.

#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "forms/views/PaletteBar.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormDesignApp.h"
#include "support/forms/TestControlOb.h"

#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using vtest::CDesignViewHost;
using vtest::CTestControlOb;
using Mouse = CUiTestDriver::Mouse;

namespace {

constexpr UINT kRectangleTool = 60451;
constexpr UINT kEllipseTool = 60471;

// A tab container: it goes behind everything but other tab containers.
class CTestTabOb : public CHyperOb {
public:
    BOOL IsTabContainer() override { return TRUE; }
    void GetTypeName(CString& out) const override { out = "Tab"; }
};

// A click with a palette tool at a client point: the band loop sees the
// release waiting and ends at once.
void ClickInsert(CHyperView& view, CPoint at, UINT tool)
{
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, at);
    CPoint form = at;
    view.ClientToDoc(&form);
    view.InsertObjectAt(form.x, form.y, tool, FALSE, FALSE);
}

// A drag with a palette tool from `from` to `to` (client points).
void DragInsert(CHyperView& view, CPoint from, CPoint to, UINT tool)
{
    CUiTestDriver::PostMouse(view, Mouse::Move, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    CUiTestDriver::PostMouse(view, Mouse::Move, to);
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, to);
    CPoint form = from;
    view.ClientToDoc(&form);
    view.InsertObjectAt(form.x, form.y, tool, FALSE, FALSE);
}

// The user picks a tool in the frame's palette, then clicks in the view.
void ChooseTool(CHyperFrame& frame, UINT tool)
{
    auto* combo = static_cast<CComboBox*>(frame.GetPaletteControl(kPaletteComboId));
    ASSERT_NE(combo, nullptr);
    for (int item = 0; item < combo->GetCount(); ++item)
        if (combo->GetItemData(item) == tool)
            combo->SetCurSel(item);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kPaletteComboId, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    ASSERT_EQ(frame.GetCurrentPaletteCommand(), tool);
}

void ClickWith(CHyperFrame& frame, CHyperView& view, UINT tool, CPoint at)
{
    ChooseTool(frame, tool);
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, at);
    AfxPumpWaitingMessages();
}

std::vector<CString> CodesOf(CHyperView& view)
{
    std::vector<CString> codes;
    for (int i = 0; i < view.GetObjectCount(); ++i)
        codes.push_back(view.GetObjectAt(i)->GetObjectCode());
    return codes;
}

std::vector<CString> Codes(std::initializer_list<const char*> codes)
{
    std::vector<CString> out;
    for (const char* code : codes)
        out.emplace_back(code);
    return out;
}

} // namespace

// A rectangle that only a drag can place.
class CDragOnlyRectOb : public CRectOb {
    DECLARE_DYNCREATE(CDragOnlyRectOb)
public:
    void InitNew() override
    {
        CRectOb::InitNew();
        GetGeometry()->m_bDragOnly = TRUE;
    }
};
IMPLEMENT_DYNCREATE(CDragOnlyRectOb, CRectOb)

// A class flagged drag-only: a plain click places nothing (no object, no
// undo step, the selection cleared, the tool back to selection); a drag
// places it as drawn, and one smaller than the minimum at the default size.
TEST(DesignViewObjects, DragOnlyClassIsPlacedOnlyByADrag)
{
    constexpr UINT kDragOnlyTool = 60452;
    CDesignViewHost host(500, 400);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetPrintMargins(CRect(0, 0, 0, 0));
    view.SetGridFlags(kGridShown);
    view.RegisterObjectClass(kDragOnlyTool, RUNTIME_CLASS(CDragOnlyRectOb));
    ClickInsert(view, CPoint(100, 100), kRectangleTool);
    ASSERT_EQ(view.GetObjectCount(), 1);
    CHyperOb* before = view.GetCurrentObject();
    host.ClearCommands();
    const int undo = view.GetUndoCount();

    ClickInsert(view, CPoint(300, 200), kDragOnlyTool);
    EXPECT_EQ(view.GetObjectCount(), 1) << "a click places nothing";
    EXPECT_EQ(view.GetUndoCount(), undo);
    EXPECT_EQ(view.GetCurrentObject(), nullptr);
    EXPECT_FALSE(before->IsSelected());
    EXPECT_EQ(host.Commands(), std::vector<UINT>{kCmdToolSelect});

    DragInsert(view, CPoint(200, 200), CPoint(320, 300), kDragOnlyTool);
    ASSERT_EQ(view.GetObjectCount(), 2);
    CHyperOb* drawn = view.GetCurrentObject();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->IsKindOf(RUNTIME_CLASS(CDragOnlyRectOb)));
    EXPECT_GT(drawn->GetDrawRect().Width(), 100);
    EXPECT_TRUE(drawn->GetGeometry()->m_bDragOnly);
    DragInsert(view, CPoint(300, 300), CPoint(302, 302), kDragOnlyTool);
    ASSERT_EQ(view.GetObjectCount(), 3);
    EXPECT_EQ(view.GetCurrentObject()->GetDrawRect(), CRect(250, 275, 350, 325)) << "a tiny drag: the default size";
}

// A click gives the class's default size centred on the point, snapped to
// the grid, named after its type, primary; the tool goes back to selection.
// A drag keeps what was drawn; one smaller than the minimum is a click.
TEST(DesignViewObjects, PaletteInsertionByClickAndDrag)
{
    CDesignViewHost host(500, 400);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetGridSteps(8, 8);
    view.SetGridFlags(kGridShown | kGridSnap);
    // No guide margins: the form starts at the origin.
    view.SetPrintMargins(CRect(0, 0, 0, 0));

    ClickInsert(view, CPoint(203, 117), kRectangleTool);
    ASSERT_EQ(view.GetObjectCount(), 1);
    CHyperOb* first = view.GetObjectAt(0);
    // 100 x 50 centred on (203, 117): (153, 92), snapped to 8: (152, 96).
    EXPECT_EQ(first->GetDrawRect(), CRect(152, 96, 252, 146));
    EXPECT_EQ(first->GetObjectCode(), CString("Rectangle1"));
    CString caption;
    first->GetText(caption);
    EXPECT_EQ(caption, CString("Rectangle1")) << "the text takes the new code";
    EXPECT_EQ(view.GetCurrentObject(), first);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_EQ(first->GetGeometry()->m_nStyle & kTrackerSecondary, 0u) << "primary";
    EXPECT_EQ(host.Commands(), std::vector<UINT>{kCmdToolSelect});
    ASSERT_EQ(view.GetUndoCount(), 1);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionInsert);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetObjectClones().GetSize(), 0) << "the step holds the form before";

    // Near the corner the position is never negative.
    ClickInsert(view, CPoint(10, 5), kRectangleTool);
    EXPECT_EQ(view.GetCurrentObject()->GetDrawRect(), CRect(0, 0, 100, 50));
    EXPECT_EQ(view.GetCurrentObject()->GetObjectCode(), CString("Rectangle2"));
    EXPECT_FALSE(first->IsSelected()) << "the insertion cleared the selection first";

    // A real drag keeps its rectangle; a tiny one gives the default size.
    DragInsert(view, CPoint(40, 200), CPoint(200, 300), kEllipseTool);
    CHyperOb* drawn = view.GetCurrentObject();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetObjectCode(), CString("Ellipse1"));
    const CRect dragged = drawn->GetDrawRect();
    EXPECT_GT(dragged.Width(), 120);
    EXPECT_GT(dragged.Height(), 80);

    // While snapping, a tiny band grows to one grid cell, which is no
    // longer below the minimum: it is kept as drawn.
    DragInsert(view, CPoint(300, 300), CPoint(302, 302), kRectangleTool);
    EXPECT_EQ(view.GetCurrentObject()->GetDrawRect(), CRect(296, 296, 304, 304));
    EXPECT_EQ(view.GetCurrentObject()->GetObjectCode(), CString("Rectangle3"));
    // Without snapping the band stops at the minimum size (5 for a border
    // of 2): smaller than that is a click, the default size centred.
    view.SetGridFlags(kGridShown);
    DragInsert(view, CPoint(300, 300), CPoint(302, 302), kRectangleTool);
    EXPECT_EQ(view.GetCurrentObject()->GetDrawRect(), CRect(250, 275, 350, 325));
    EXPECT_EQ(view.GetCurrentObject()->GetObjectCode(), CString("Rectangle4"));
    EXPECT_EQ(std::count(host.Commands().begin(), host.Commands().end(), kCmdToolSelect), 5);

    // A command with no class inserts nothing and leaves the tool alone.
    host.ClearCommands();
    ClickInsert(view, CPoint(300, 300), 60999);
    EXPECT_EQ(view.GetObjectCount(), 5);
    EXPECT_TRUE(host.Commands().empty());
}

// The same with the user's own input in a form's frame: the tool picked in
// the palette, a click in the view. A Rectangle click gives the default
// size centred on the point and snapped, "Rectangle1", primary, and the
// palette back on the selection tool; controls are EditBox1-3, go in front
// of every shape, and after a removal the next is EditBox4, after
// reopening EditBox2.
TEST(DesignViewObjects, InsertionByRealInputInAFormFrame)
{
    vtest::FormDesignApp app;
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = vtest::FormDesignApp::FrameOf(doc);
    CHyperOleView* view = vtest::FormDesignApp::ViewOf(doc);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsDesignMode());
    CTestControlOb::RegisterWith(*view);
    view->SetGridSteps(8, 8);
    view->SetGridFlags(kGridShown | kGridSnap);
    CPoint at(203, 117);
    view->ClientToDoc(&at);
    ASSERT_EQ(at, CPoint(203, 117)) << "the form starts at the view's origin at 100 %";

    ClickWith(*frame, *view, kRectangleTool, CPoint(203, 117));
    ASSERT_EQ(view->GetObjectCount(), 1);
    CHyperOb* rectangle = view->GetObjectAt(0);
    EXPECT_EQ(rectangle->GetDrawRect(), CRect(152, 96, 252, 146));
    EXPECT_EQ(rectangle->GetObjectCode(), CString("Rectangle1"));
    EXPECT_EQ(view->GetCurrentObject(), rectangle);
    EXPECT_EQ(rectangle->GetGeometry()->m_nStyle & kTrackerSecondary, 0u) << "primary";
    EXPECT_EQ(frame->GetCurrentPaletteCommand(), static_cast<UINT>(kCmdToolSelect));
    ASSERT_NE(view->GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view->GetUndoState(FALSE)->GetActionNameId(), kActionInsert);

    for (int i = 0; i < 3; ++i)
        ClickWith(*frame, *view, CTestControlOb::kPaletteTool, CPoint(60 + 100 * i, 250));
    ClickWith(*frame, *view, kEllipseTool, CPoint(400, 300));
    EXPECT_EQ(CodesOf(*view), Codes({"EditBox3", "EditBox2", "EditBox1", "Ellipse1", "Rectangle1"}));
    EXPECT_EQ(view->GetUndoCount(), 5);

    view->SendMessage(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(view->GetObjectAt(1)));
    ClickWith(*frame, *view, CTestControlOb::kPaletteTool, CPoint(60, 330));
    EXPECT_EQ(view->GetCurrentObject()->GetObjectCode(), CString("EditBox4"));

    const std::string path = app.FormFile("inserted.frm");
    ASSERT_TRUE(doc->DoSave(path.c_str()));
    doc->OnCloseDocument();
    vtest::FormDesignApp::Pump();
    CHyperOleDoc* reopened = app.OpenForm(path);
    ASSERT_NE(reopened, nullptr);
    CHyperFrame* frame2 = vtest::FormDesignApp::FrameOf(reopened);
    CHyperOleView* view2 = vtest::FormDesignApp::ViewOf(reopened);
    ASSERT_NE(view2, nullptr);
    EXPECT_TRUE(view2->IsDesignMode()) << "opening a form runs nothing";
    CTestControlOb::RegisterWith(*view2);
    EXPECT_EQ(CodesOf(*view2), Codes({"EditBox4", "EditBox3", "EditBox1", "Ellipse1", "Rectangle1"}));
    ClickWith(*frame2, *view2, CTestControlOb::kPaletteTool, CPoint(300, 330));
    ASSERT_NE(view2->GetCurrentObject(), nullptr);
    EXPECT_EQ(view2->GetCurrentObject()->GetObjectCode(), CString("EditBox2"));
    EXPECT_EQ(view2->GetObjectAt(0), view2->GetCurrentObject()) << "in front of everything";
}

// Controls are numbered per class; a removal does not give its number back
// while the view lives; a reopened form starts again from the first free
// code. Controls stand in front of every shape, tab containers behind.
TEST(DesignViewObjects, CodesAndZOrderBands)
{
    CDesignViewHost host(500, 400);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    host.AddRectangle(CRect(10, 200, 110, 250));
    host.AddEllipse(CRect(200, 200, 260, 260));
    for (int i = 0; i < 3; ++i)
        ClickInsert(view, CPoint(60 + 100 * i, 40), CTestControlOb::kPaletteTool);
    EXPECT_EQ(host.Codes(), Codes({"EditBox3", "EditBox2", "EditBox1", "Ellipse1", "Rectangle1"}));

    CHyperOb* second = host.Find("EditBox2");
    view.SendMessage(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(host.Codes(), Codes({"EditBox3", "EditBox1", "Ellipse1", "Rectangle1"}));
    ClickInsert(view, CPoint(60, 120), CTestControlOb::kPaletteTool);
    EXPECT_EQ(view.GetCurrentObject()->GetObjectCode(), CString("EditBox4"));

    // Reopened: the first free number.
    CDesignViewHost reopened(500, 400);
    ASSERT_TRUE(reopened.IsCreated());
    reopened.Load(host.Store());
    ASSERT_EQ(reopened.Codes(), Codes({"EditBox4", "EditBox3", "EditBox1", "Ellipse1", "Rectangle1"}));
    ClickInsert(reopened.View(), CPoint(60, 160), CTestControlOb::kPaletteTool);
    EXPECT_EQ(reopened.View().GetCurrentObject()->GetObjectCode(), CString("EditBox2"));

    // A tab container goes behind the shapes, in front of other tab containers.
    auto* tab1 = new CTestTabOb;
    const CRect r1(0, 300, 50, 350), r2(60, 300, 110, 350), r3(300, 300, 350, 340);
    tab1->AttachToView(&view, &r1, TRUE);
    ASSERT_TRUE(view.AddObject(tab1, FALSE, TRUE));
    auto* tab2 = new CTestTabOb;
    tab2->AttachToView(&view, &r2, TRUE);
    ASSERT_TRUE(view.AddObject(tab2, FALSE, TRUE));
    auto* shape = new CRectOb;
    shape->AttachToView(&view, &r3, TRUE);
    ASSERT_TRUE(view.AddObject(shape, FALSE, TRUE));
    EXPECT_EQ(host.Codes(), Codes({"EditBox4", "EditBox3", "EditBox1", "Rectangle2", "Ellipse1", "Rectangle1",
                                   "Tab2", "Tab1"}));
    // A non-interactive add leaves the selection to the caller: the primary
    // index still names the same object after the insertions before it.
    EXPECT_EQ(view.GetCurrentObject(), host.Find("EditBox4"));
}

// A degenerate object is refused and deleted; a non-deletable one stays;
// a removal message for an object that has gone is ignored; a deleted
// object leaves the selection and the primary index follows the array.
TEST(DesignViewObjects, RefusalsAndRemovalKeepTheSelectionTrue)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    struct Case {
        CRect rect;
        BOOL added;
    };
    for (const Case& c : {Case{CRect(10, 10, 11, 11), FALSE}, Case{CRect(10, 10, 10, 60), TRUE},
                          Case{CRect(10, 10, 60, 11), TRUE}}) {
        auto* object = new CHyperOb;
        object->AttachToView(&view, &c.rect, FALSE);
        object->SetPosition(&c.rect);
        EXPECT_EQ(view.AddObject(object, FALSE, TRUE), c.added) << c.rect.Width() << "x" << c.rect.Height();
    }
    EXPECT_EQ(view.GetObjectCount(), 2);

    CHyperOb* a = host.AddRectangle(CRect(100, 100, 150, 150), "A");
    CHyperOb* b = host.AddRectangle(CRect(200, 100, 250, 150), "B");
    CHyperOb* c = host.AddRectangle(CRect(300, 100, 350, 150), "C");
    // Each shape went to the front of the shapes: C, B, A, then the others.
    ASSERT_EQ(host.Codes()[0], CString("C"));
    // A multi-selection of B (primary) and A.
    view.SetPrimaryIndex(1);
    b->Select(TRUE);
    a->Select(FALSE);
    view.GetSelection().Add(b);
    view.GetSelection().Add(a);

    // Not deletable: nothing happens.
    c->m_anStateFlags[0] = 0;
    view.SendMessage(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(c));
    EXPECT_EQ(view.GetObjectCount(), 5);
    // C goes (it stands before B): the primary index follows B.
    c->m_anStateFlags[0] = 1;
    ASSERT_TRUE(view.DeleteObjectAt(0));
    EXPECT_EQ(view.GetPrimaryIndex(), 0);
    EXPECT_EQ(view.GetObjectAt(view.GetPrimaryIndex()), b);
    EXPECT_EQ(view.GetSelection().GetSize(), 2);
    // The primary object goes: A is left alone, primary, selected singly.
    view.SendMessage(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(view.GetSelection().GetSize(), 0);
    EXPECT_EQ(view.GetCurrentObject(), a);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(a->GetGeometry()->m_nStyle & kTrackerSecondary, 0u) << "primary";
    // A removal posted by an object that has gone since is ignored.
    view.SendMessage(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(b));
    view.SendMessage(CHyperView::kMsgDeleteObject, 0, 0);
    EXPECT_EQ(view.GetObjectCount(), 3);
    EXPECT_EQ(view.GetCurrentObject(), a);
    // The last selected object goes: nothing is selected.
    view.SendMessage(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(view.GetPrimaryIndex(), -1);
    EXPECT_FALSE(view.HasSelection());
}

// A selected group whose record keeps its members refuses their deletion,
// the leader's included; the record of a group not selected is not asked.
TEST(DesignViewObjects, AGroupRecordMayKeepItsMembers)
{
    struct Case {
        const char* name;
        BOOL keeps;      // the record keeps its members
        BOOL selected;   // the group is selected
        BOOL deleted;
    };
    for (const Case& c : {Case{"members kept", TRUE, TRUE, FALSE}, Case{"members free", FALSE, TRUE, TRUE},
                          Case{"not selected", TRUE, FALSE, TRUE}}) {
        SCOPED_TRACE(c.name);
        CDesignViewHost host(400, 300);
        ASSERT_TRUE(host.IsCreated());
        CHyperView& view = host.View();
        CHyperOb* member = host.AddRectangle(CRect(10, 10, 60, 60), "Member");
        CHyperOb* leader = host.AddRectangle(CRect(100, 10, 160, 60), "Leader");
        member->m_nGroupId = leader->m_nGroupId = 3;
        leader->m_pGroupInfo = new CGroupInfo;
        leader->m_pGroupInfo->m_bOption2 = !c.keeps;
        if (c.selected)
            view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), member));
        EXPECT_EQ(view.DeleteObjectAt(FindObjectIndex(&view.GetObjects(), member)), c.deleted);
        EXPECT_EQ(FindObjectIndex(&view.GetObjects(), member) >= 0, !c.deleted);
        if (!c.deleted)
            EXPECT_FALSE(view.DeleteObjectAt(FindObjectIndex(&view.GetObjects(), leader))) << "the leader too";
    }
}

// Duplicate codes: Yes renames them to the first free codes of their type,
// No keeps them; either way every conflicting object ends up selected, the
// first one primary.
TEST(DesignViewObjects, DuplicateCodesAreReportedAndRepairedOnYes)
{
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        CUiTestDriver driver;
        CString shown;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
            shown = request.text;
            return answer;
        });
        CDesignViewHost host(400, 300);
        ASSERT_TRUE(host.IsCreated());
        CHyperView& view = host.View();
        CHyperOb* back = host.AddRectangle(CRect(10, 10, 60, 60), "Same");
        host.AddRectangle(CRect(100, 10, 160, 60), "Rectangle1");
        CHyperOb* front = host.AddRectangle(CRect(200, 10, 260, 60), "Same");
        ASSERT_EQ(host.Codes()[0], CString("Same")) << "the conflicts are listed front first";
        EXPECT_FALSE(view.CheckObjectCodes());
        EXPECT_NE(shown.Find("Same"), -1) << shown.ToUtf8();
        EXPECT_NE(shown.Find("object code(s)"), -1) << shown.ToUtf8();
        if (answer == IDYES) {
            // From the last listed to the first: the last takes the first free code.
            EXPECT_EQ(back->GetObjectCode(), CString("Rectangle2"));
            EXPECT_EQ(front->GetObjectCode(), CString("Rectangle3"));
        } else {
            EXPECT_EQ(back->GetObjectCode(), CString("Same"));
            EXPECT_EQ(front->GetObjectCode(), CString("Same"));
        }
        ASSERT_EQ(view.GetSelection().GetSize(), 2);
        EXPECT_EQ(view.GetSelection().GetAt(0), front);
        EXPECT_EQ(view.GetObjectAt(view.GetPrimaryIndex()), front);
        EXPECT_EQ(front->GetGeometry()->m_nStyle & kTrackerSecondary, 0u) << "primary";
        EXPECT_NE(back->GetGeometry()->m_nStyle & kTrackerSecondary, 0u) << "secondary";
    }
}

// The design view's alignment, equal spacing, centring, z-order and zoom:
// edges and sizes against the primary object, groups moved and scaled as
// blocks, the bands of the z-order, and the zoom that switches scroll bars
// on as one undoable property change.

#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/TestControlOb.h"

#include "platform/core/CommandIds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using vtest::CDesignViewHost;

namespace {

// A tab container as far as the z-order is concerned.
class CTabLikeOb : public CRectOb {
public:
    BOOL IsTabContainer() override { return TRUE; }
};

// Selects the objects, the first one primary; one object is selected alone.
void SelectObjects(CHyperView& view, std::initializer_list<CHyperOb*> objects)
{
    view.ClearSelection(FALSE);
    BOOL first = TRUE;
    for (CHyperOb* object : objects) {
        if (first)
            view.SetPrimaryIndex(FindObjectIndex(&view.GetObjects(), object));
        object->Select(first);
        if (objects.size() > 1)
            view.GetSelection().Add(object);
        first = FALSE;
    }
}

// Makes the objects one group, the first the leader holding the record.
void MakeGroup(std::initializer_list<CHyperOb*> members, int number)
{
    CRect bounds(0, 0, 0, 0);
    for (CHyperOb* member : members) {
        member->m_nGroupId = number;
        bounds.UnionRect(bounds, member->GetDrawRect());
    }
    CHyperOb* leader = *members.begin();
    leader->m_pGroupInfo = leader->CreateGroupInfo();
    leader->m_pGroupInfo->m_rect = bounds;
}

CRect RectOf(CHyperOb* object) { return object->GetDrawRect(); }

std::string CodesOf(CDesignViewHost& host)
{
    std::string out;
    for (const CString& code : host.Codes())
        out += (out.empty() ? "" : " ") + code.ToUtf8();
    return out;
}

} // namespace

TEST(DesignViewAlign, EachKindMovesOrSizesTheOthersOnThePrimaryObject)
{
    struct Case {
        UINT command;
        CRect expected; // of the second object; the primary one stays at (100, 100, 160, 140)
    };
    const Case cases[] = {
        {kCmdAlignLeft, CRect(100, 10, 120, 30)},          {kCmdAlignRight, CRect(140, 10, 160, 30)},
        {kCmdAlignTop, CRect(10, 100, 30, 120)},           {kCmdAlignBottom, CRect(10, 120, 30, 140)},
        // Middles on one horizontal line: 40 / 2 + 100 - 20 / 2 = 110.
        {kCmdCentreHorizontally, CRect(10, 110, 30, 130)}, {kCmdCentreVertically, CRect(120, 10, 140, 30)},
        {kCmdSameSize, CRect(10, 10, 70, 50)},             {kCmdSameHeight, CRect(10, 10, 30, 50)},
        {kCmdSameWidth, CRect(10, 10, 70, 30)},
    };
    for (const Case& c : cases) {
        CDesignViewHost host;
        CHyperView& view = host.View();
        CHyperOb* primary = host.AddRectangle(CRect(100, 100, 160, 140));
        CHyperOb* other = host.AddRectangle(CRect(10, 10, 30, 30));
        SelectObjects(view, {primary, other});
        const int steps = view.GetUndoCount();
        view.SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(RectOf(other), c.expected) << c.command;
        EXPECT_EQ(RectOf(primary), CRect(100, 100, 160, 140)) << c.command;
        EXPECT_EQ(view.GetUndoCount(), steps + 1) << c.command;
        ASSERT_NE(view.GetUndoState(FALSE), nullptr);
        EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionAlign);
    }
}

TEST(DesignViewAlign, GroupsAlignAndCentreAsOneBlock)
{
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    CHyperOb* primary = host.AddRectangle(CRect(200, 50, 240, 90));
    CHyperOb* a = host.AddRectangle(CRect(20, 100, 40, 120));
    CHyperOb* b = host.AddRectangle(CRect(50, 130, 90, 150));
    MakeGroup({a, b}, 1);
    view.SetNextGroupNumber(1);
    SelectObjects(view, {primary, a, b});

    // Left: the group's rectangle (20..90) moves to 200 as a block.
    view.SendMessage(WM_COMMAND, kCmdAlignLeft);
    EXPECT_EQ(RectOf(a), CRect(200, 100, 220, 120));
    EXPECT_EQ(RectOf(b), CRect(230, 130, 270, 150));
    EXPECT_EQ(RectOf(primary), CRect(200, 50, 240, 90));
    CRect group;
    a->m_pGroupInfo->GetBoundsRect(&group);
    EXPECT_EQ(group, CRect(200, 100, 270, 150));

    // Centred vertically in the client area (300 high): the selection
    // bounds 50..150 move by 50, the primary object with them.
    view.SendMessage(WM_COMMAND, kCmdCentreInMockupVertically);
    EXPECT_EQ(RectOf(primary), CRect(200, 100, 240, 140));
    EXPECT_EQ(RectOf(a), CRect(200, 150, 220, 170));
    EXPECT_EQ(RectOf(b), CRect(230, 180, 270, 200));
}

TEST(DesignViewAlign, AGroupedPrimaryObjectAlignsTheOthersOnItsGroupsRectangle)
{
    struct Case {
        UINT command;
        CRect expected; // of the lone object
    };
    // The group (100, 100, 260, 180); its members stay where they are.
    const Case cases[] = {
        {kCmdAlignRight, CRect(240, 10, 260, 30)},
        {kCmdAlignBottom, CRect(10, 160, 30, 180)},
        {kCmdSameSize, CRect(10, 10, 170, 90)},
    };
    for (const Case& c : cases) {
        CDesignViewHost host(400, 300);
        CHyperView& view = host.View();
        CHyperOb* leader = host.AddRectangle(CRect(100, 100, 140, 140));
        CHyperOb* member = host.AddRectangle(CRect(200, 150, 260, 180));
        CHyperOb* lone = host.AddRectangle(CRect(10, 10, 30, 30));
        MakeGroup({leader, member}, 1);
        // The member that holds no record is primary.
        SelectObjects(view, {member, leader, lone});
        view.SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(RectOf(lone), c.expected) << c.command;
        EXPECT_EQ(RectOf(leader), CRect(100, 100, 140, 140)) << c.command;
        EXPECT_EQ(RectOf(member), CRect(200, 150, 260, 180)) << c.command;
    }
}

TEST(DesignViewAlign, SameSizeScalesAGroupToThePrimaryObjectsSize)
{
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    CHyperOb* primary = host.AddRectangle(CRect(200, 50, 350, 100));
    CHyperOb* a = host.AddRectangle(CRect(0, 100, 50, 150));
    CHyperOb* b = host.AddRectangle(CRect(50, 100, 100, 150));
    MakeGroup({a, b}, 1);
    SelectObjects(view, {primary, a, b});
    // Width 150: the group (0..100) scales by 1.5, its left kept.
    view.SendMessage(WM_COMMAND, kCmdSameWidth);
    EXPECT_EQ(RectOf(a), CRect(0, 100, 75, 150));
    EXPECT_EQ(RectOf(b), CRect(75, 100, 150, 150));
    CRect group;
    a->m_pGroupInfo->GetBoundsRect(&group);
    EXPECT_EQ(group, CRect(0, 100, 150, 150));
}

TEST(DesignViewAlign, SpacingLeavesEqualGapsAndSkipsGroups)
{
    struct Case {
        std::vector<int> lefts;
        std::vector<int> expected;
    };
    // Gap (100 - 40) / 3 = 20; then (101 - 30) / 2 = 35, the unit left over
    // not distributed (the last ends at 100, not 101). Lefts in placement order.
    const Case cases[] = {{{0, 10, 50, 90}, {0, 30, 60, 90}}, {{0, 91, 40}, {0, 90, 45}}};
    for (const Case& c : cases) {
        CDesignViewHost host(400, 300);
        CHyperView& view = host.View();
        std::vector<CHyperOb*> objects;
        for (int left : c.lefts)
            objects.push_back(host.AddRectangle(CRect(left, 20, left + 10, 40)));
        view.ClearSelection(FALSE);
        view.SetPrimaryIndex(FindObjectIndex(&view.GetObjects(), objects.back()));
        view.GetSelection().Add(objects.back());
        for (size_t i = 0; i + 1 < objects.size(); ++i)
            view.GetSelection().Add(objects[i]);
        view.SendMessage(WM_COMMAND, kCmdSpaceHorizontally);
        std::vector<int> lefts;
        for (CHyperOb* object : objects) {
            lefts.push_back(RectOf(object).left);
            EXPECT_EQ(RectOf(object).Width(), 10);
            EXPECT_EQ(RectOf(object).top, 20);
        }
        EXPECT_EQ(lefts, c.expected);
        ASSERT_NE(view.GetUndoState(FALSE), nullptr);
        EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionSpacing);
    }

    // One grouped object: nothing moves and no step is recorded.
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(0, 0, 10, 10));
    CHyperOb* b = host.AddRectangle(CRect(15, 0, 25, 10));
    CHyperOb* c = host.AddRectangle(CRect(90, 0, 100, 10));
    MakeGroup({b}, 1);
    SelectObjects(view, {a, b, c});
    const int steps = view.GetUndoCount();
    view.SendMessage(WM_COMMAND, kCmdSpaceHorizontally);
    EXPECT_EQ(RectOf(b).left, 15);
    EXPECT_EQ(view.GetUndoCount(), steps);
}

TEST(DesignViewAlign, BringToFrontAndSendToBackKeepTheBands)
{
    struct Case {
        const char* selected; // the first is primary
        UINT command;
        const char* expected;
    };
    // Start, front first: C1 C2 S1 S2 T1 T2 (controls, shapes, tab containers).
    const Case cases[] = {
        {"S2 T2", kCmdBringToFront, "C1 C2 S2 S1 T2 T1"},
        {"S1 T1", kCmdSendToBack, "C1 C2 S2 S1 T2 T1"},
        {"C2", kCmdBringToFront, "C2 C1 S1 S2 T1 T2"},
        // Several controls to the front end up reversed.
        {"C1 C2", kCmdBringToFront, "C2 C1 S1 S2 T1 T2"},
        {"C1 S1", kCmdSendToBack, "C2 C1 S2 S1 T1 T2"},
        {"S2", kCmdDesignBringForward, "C1 C2 S2 S1 T1 T2"},
        // Directly behind a control: a shape stays; the frontmost stays.
        {"S1", kCmdDesignBringForward, "C1 C2 S1 S2 T1 T2"},
        {"C1", kCmdDesignBringForward, "C1 C2 S1 S2 T1 T2"},
        {"S2", kCmdDesignSendBackward, "C1 C2 S1 S2 T1 T2"},
        {"T1", kCmdDesignSendBackward, "C1 C2 S1 S2 T2 T1"},
        {"C1 C2", kCmdDesignSendBackward, "C1 C2 S1 S2 T1 T2"},
    };
    for (const Case& c : cases) {
        CDesignViewHost host;
        CHyperView& view = host.View();
        host.Add(new CTabLikeOb, CRect(0, 0, 300, 200), "T2");
        host.Add(new CTabLikeOb, CRect(0, 0, 300, 200), "T1");
        host.AddRectangle(CRect(10, 10, 50, 50), "S2");
        host.AddRectangle(CRect(20, 20, 60, 60), "S1");
        host.AddControl(CRect(100, 10, 180, 34), "C2");
        host.AddControl(CRect(100, 40, 180, 64), "C1");
        ASSERT_EQ(CodesOf(host), "C1 C2 S1 S2 T1 T2");
        std::vector<CHyperOb*> chosen;
        std::string names = c.selected;
        for (size_t at = 0; at < names.size(); at += 3)
            chosen.push_back(host.Find(names.substr(at, 2).c_str()));
        if (chosen.size() == 1)
            SelectObjects(view, {chosen[0]});
        else
            SelectObjects(view, {chosen[0], chosen[1]});
        const int steps = view.GetUndoCount();
        view.SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(CodesOf(host), c.expected) << c.selected << " " << c.command;
        // The primary index follows its object; a step is recorded even when nothing moved.
        EXPECT_EQ(view.GetPrimaryObject(), chosen[0]) << c.selected;
        EXPECT_EQ(view.GetUndoCount(), steps + 1) << c.selected;
        EXPECT_EQ(view.GetSelection().GetSize(), chosen.size() == 1 ? 0 : 2) << c.selected;
    }
}

TEST(DesignViewAlign, ZoomWithoutScrollBarsSwitchesThemOnAsOnePropertyStep)
{
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    CHyperViewOb* form = view.GetFormOb();
    ASSERT_NE(form, nullptr);
    form->m_nScrollBars = 0;
    const int steps = view.GetUndoCount();
    view.SendMessage(CHyperView::kMsgSetZoom, 0, 150);
    EXPECT_EQ(view.GetZoom(), 150);
    EXPECT_NE(view.GetFormOb()->m_nScrollBars, 0);
    EXPECT_EQ(view.GetUndoCount(), steps + 1);
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionProperty);
    // A second zoom records nothing more.
    view.SendMessage(WM_COMMAND, kCmdZoomIn);
    EXPECT_EQ(view.GetZoom(), 200);
    EXPECT_EQ(view.GetUndoCount(), steps + 1);
    // The step gives the form without scroll bars back, shown at 100 %.
    view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(view.GetFormOb()->m_nScrollBars, 0);
    EXPECT_EQ(view.GetZoom(), 100);
}

TEST(DesignViewAlign, ZoomStaysWithinTheTableAndZoomToRectFillsTheWindow)
{
    CDesignViewHost host(400, 300);
    CHyperView& view = host.View();
    view.GetFormOb()->m_nScrollBars = 1;
    view.SetZoom(100, 0);
    // Out of the table's limits: refused.
    for (int percent : {25, 450}) {
        view.SetZoom(percent, 0);
        EXPECT_EQ(view.GetZoom(), 100) << percent;
    }
    // Half the window's width and height: 100 x 2 + 3, down to a multiple of 5.
    view.ZoomToRect(CRect(40, 30, 240, 180), nullptr);
    EXPECT_EQ(view.GetZoom(), 200);
    // A tiny rectangle: the largest entry.
    view.SetZoom(100, 0);
    view.ZoomToRect(CRect(0, 0, 10, 10), nullptr);
    EXPECT_EQ(view.GetZoom(), 400);
    // Zoom 1:1 back; the scroll position stays on the grid at multiples of 50 %.
    view.SendMessage(WM_COMMAND, kCmdZoomNormal);
    EXPECT_EQ(view.GetZoom(), 100);
    EXPECT_EQ(view.GetScrollPosition().x % view.GetGridX(), 0);
    EXPECT_EQ(view.GetScrollPosition().y % view.GetGridY(), 0);
}

// The design view's group, ungroup and regroup, the current layer message,
// the rotation message and the enabling of these commands.

#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "support/forms/DesignViewHost.h"

#include "platform/core/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

using vtest::CDesignViewHost;

namespace {

// The counters start at -1, so a test can tell a handler that disabled the command (0) from one
// that never called Enable at all. Neither override calls the base class, so no menu item or
// button is needed behind the object.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    int enabled = -1;
    int checked = -1;
};

// Asks the view the way the framework does before it shows a command: the update notification goes
// through OnCmdMsg and the handler writes its answer into the recorder. The result is 1, 0, or -1
// when nothing answered, so expecting 0 demands an explicit refusal.
int EnabledState(CHyperView& view, UINT id)
{
    RecordingCmdUI ui(id);
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
}

// Builds a selection without mouse input. The first object listed becomes the primary one, so the
// order of the list matters, and the list must not be empty because its first element is
// dereferenced. The objects must already be in the view, since the primary one is stored as an
// index.
void SelectObjects(CHyperView& view, std::initializer_list<CHyperOb*> objects)
{
    view.ClearSelection(FALSE);
    view.SetPrimaryIndex(FindObjectIndex(&view.GetObjects(), *objects.begin()));
    BOOL first = TRUE;
    for (CHyperOb* object : objects) {
        object->Select(first);
        // A single object is held by the primary index alone, with the array left empty; from two
        // objects on, the array holds them all, the primary one at position 0.
        if (objects.size() > 1)
            view.GetSelection().Add(object);
        first = FALSE;
    }
}

double AngleOf(CHyperOb* object) { return object->GetGeometry()->m_dAngle; }

// The rotation message carries a float's bit pattern in its LPARAM. A plain cast would convert the
// value instead: 45.0f has to travel as 0x42340000, not as the integer 45. Copying the bytes
// avoids reading a float through an integer pointer.
LPARAM FloatBits(float angle)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &angle, sizeof bits);
    return static_cast<LPARAM>(bits);
}

} // namespace

TEST(DesignViewGroups, GroupUngroupRegroupKeepTheRecordUnderNewNumbers)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(20, 20, 60, 60));
    CHyperOb* b = host.AddRectangle(CRect(80, 40, 120, 100));
    // The counter holds the last number used, so with 2 here the first group becomes 3 and the
    // regrouping further down 4.
    view.SetNextGroupNumber(2);
    // The object made second is listed first, which shows that the leader follows the primary
    // object and not the order of creation.
    SelectObjects(view, {b, a});
    EXPECT_EQ(EnabledState(view, kCmdGroupObjects), 1);
    EXPECT_EQ(EnabledState(view, kCmdUngroupObjects), 0);

    const int steps = view.GetUndoCount();
    view.SendMessage(WM_COMMAND, kCmdGroupObjects);
    // The primary object leads; the record spans both and is named after 3.
    EXPECT_EQ(a->m_nGroupId, 3);
    EXPECT_EQ(b->m_nGroupId, 3);
    ASSERT_NE(b->m_pGroupInfo, nullptr);
    EXPECT_EQ(a->m_pGroupInfo, nullptr);
    EXPECT_EQ(b->m_pGroupInfo->m_rect, CRect(20, 20, 120, 100));
    EXPECT_EQ(b->m_pGroupInfo->m_strCode, CString("Group3"));
    EXPECT_EQ(view.GetUndoCount(), steps + 1);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionGroup);
    EXPECT_EQ(EnabledState(view, kCmdGroupObjects), 0);
    EXPECT_EQ(EnabledState(view, kCmdUngroupObjects), 1);

    // A symbol group can be neither ungrouped nor grouped again.
    b->m_pGroupInfo->m_nSymbol = 1;
    EXPECT_EQ(EnabledState(view, kCmdUngroupObjects), 0);
    // Put back to zero, or the Ungroup command below would stay disabled.
    b->m_pGroupInfo->m_nSymbol = 0;

    // The pointer is taken before Ungroup clears the leader's field, so that the record's identity
    // can be compared after Regroup. The new name serves the same end: a freshly made record would
    // be named after its number, not "Buttons".
    CGroupInfo* record = b->m_pGroupInfo;
    record->m_strCode = "Buttons";
    view.SendMessage(WM_COMMAND, kCmdUngroupObjects);
    EXPECT_EQ(a->m_nGroupId, -1);
    EXPECT_EQ(b->m_nGroupId, -1);
    EXPECT_EQ(b->m_pGroupInfo, nullptr);
    EXPECT_EQ(EnabledState(view, kCmdRegroupObjects), 1);

    const int beforeRegroup = view.GetUndoCount();
    // Regroup works from the members the view remembers, so it needs no selection.
    view.ClearSelection(FALSE);
    view.SendMessage(WM_COMMAND, kCmdRegroupObjects);
    EXPECT_EQ(a->m_nGroupId, 4);
    EXPECT_EQ(b->m_nGroupId, 4);
    // The same record comes back, name and all, on the same leader.
    EXPECT_EQ(b->m_pGroupInfo, record);
    EXPECT_EQ(record->m_strCode, CString("Buttons"));
    EXPECT_EQ(view.GetUndoCount(), beforeRegroup + 1);
    EXPECT_EQ(EnabledState(view, kCmdRegroupObjects), 0);
}

TEST(DesignViewGroups, GroupingIsRefusedForGroupedObjectsAndRegroupForgottenByStructuralSteps)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(20, 20, 60, 60));
    CHyperOb* b = host.AddRectangle(CRect(80, 40, 120, 100));
    CHyperOb* c = host.AddRectangle(CRect(140, 40, 180, 100));
    SelectObjects(view, {a, b});
    view.SendMessage(WM_COMMAND, kCmdGroupObjects);
    const int group = a->m_nGroupId;
    // Ungrouped objects have the number -1, so this proves that a group was made before the
    // refusal is tested.
    ASSERT_GE(group, 0);

    // One of them grouped already (no Ctrl): nothing changes.
    SelectObjects(view, {c, a});
    const int steps = view.GetUndoCount();
    view.SendMessage(WM_COMMAND, kCmdGroupObjects);
    EXPECT_EQ(c->m_nGroupId, -1);
    EXPECT_EQ(a->m_nGroupId, group);
    EXPECT_EQ(view.GetUndoCount(), steps);

    // An insertion-like structural step (z-order) between Ungroup and Regroup.
    SelectObjects(view, {a, b});
    view.SendMessage(WM_COMMAND, kCmdUngroupObjects);
    EXPECT_EQ(EnabledState(view, kCmdRegroupObjects), 1);
    view.SendMessage(WM_COMMAND, kCmdBringToFront);
    EXPECT_EQ(EnabledState(view, kCmdRegroupObjects), 0);

    // An undo puts copies in place of the ungrouped objects: nothing is left to regroup.
    SelectObjects(view, {b, c});
    view.SendMessage(WM_COMMAND, kCmdGroupObjects);
    view.SendMessage(WM_COMMAND, kCmdUngroupObjects);
    // Aligning leaves Regroup available, so its loss below is due to the undo alone.
    view.SendMessage(WM_COMMAND, kCmdAlignTop);
    ASSERT_EQ(EnabledState(view, kCmdRegroupObjects), 1);
    view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(EnabledState(view, kCmdRegroupObjects), 0);
}

TEST(DesignViewGroups, RotationMessageSetsOrAddsTheAngle)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* a = host.AddEllipse(CRect(20, 20, 100, 60));
    CHyperOb* b = host.AddEllipse(CRect(120, 20, 200, 60));
    ASSERT_TRUE(a->CanRotate());
    SelectObjects(view, {a, b});
    EXPECT_EQ(EnabledState(view, kCmdRotateRight), 1);

    view.SendMessage(kMsgRotateBy, 0, FloatBits(45.0f));
    EXPECT_DOUBLE_EQ(AngleOf(a), 45.0);
    EXPECT_DOUBLE_EQ(AngleOf(b), 45.0);
    // A wParam of 1 adds to the present angle, 45 + 45 = 90, where 0 sets it. Both values are
    // exact in a float, so nothing is lost on the way to the double.
    view.SendMessage(kMsgRotateBy, 1, FloatBits(45.0f));
    EXPECT_DOUBLE_EQ(AngleOf(a), 90.0);
    EXPECT_DOUBLE_EQ(AngleOf(b), 90.0);
    view.SendMessage(WM_COMMAND, kCmdUnrotate);
    EXPECT_DOUBLE_EQ(AngleOf(a), 0.0);

    // A grouped object in the selection: no rotate right.
    a->m_nGroupId = 1;
    EXPECT_EQ(EnabledState(view, kCmdRotateRight), 0);
}

TEST(DesignViewGroups, AHiddenCurrentLayerClearsTheSelectionAndTakesTheSelectionTool)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperViewOb* form = view.GetFormOb();
    CLayerFmt* layers = form->GetLayerFmt() ? form->GetLayerFmt() : form->CreateLayerFmt();
    // Makes sure that a layer exists at index 0, the insertion layer expected below until the
    // hidden one is chosen.
    if (layers->GetCount() == 0)
        layers->AddDefaultLayer();
    const int hiddenId = layers->TakeNextId();
    layers->AddItem(new CLayerRecord(hiddenId, "Hidden", FALSE, FALSE));
    CHyperOb* a = host.AddRectangle(CRect(20, 20, 60, 60));
    SelectObjects(view, {a});
    // Forgets the commands recorded during the setup, so that the tool command found at the end
    // was sent after this point.
    host.ClearCommands();

    // An unknown id changes nothing.
    view.SendMessage(CHyperView::kMsgSetCurrentLayer, 0, 999);
    EXPECT_EQ(layers->GetInsertionLayer(), 0);
    EXPECT_EQ(view.GetPrimaryObject(), a);

    view.SendMessage(CHyperView::kMsgSetCurrentLayer, 0, hiddenId);
    // The message takes a layer's id but the insertion layer is an index, hence the conversion.
    EXPECT_EQ(layers->GetInsertionLayer(), layers->IndexOfId(hiddenId));
    EXPECT_EQ(view.GetPrimaryIndex(), -1);
    EXPECT_FALSE(a->IsSelected());
    const std::vector<UINT>& commands = host.Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), kCmdToolSelect), commands.end());
}

TEST(DesignViewGroups, RegroupTakesBackOnlyTheMembersStillOnTheForm)
{
    CDesignViewHost host;
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(20, 20, 60, 60), "A");
    CHyperOb* b = host.AddRectangle(CRect(80, 20, 120, 60), "B");
    CHyperOb* c = host.AddRectangle(CRect(140, 20, 180, 60), "C");
    CHyperOb* d = host.AddRectangle(CRect(200, 20, 240, 60), "D");
    // Two groups ungrouped together: one record is kept for Regroup, the
    // other goes with its group.
    SelectObjects(view, {a, b});
    view.SendMessage(WM_COMMAND, kCmdGroupObjects);
    // Different names show afterwards which of the two records was kept.
    a->m_pGroupInfo->m_strCode = "First";
    SelectObjects(view, {c, d});
    view.SendMessage(WM_COMMAND, kCmdGroupObjects);
    c->m_pGroupInfo->m_strCode = "Second";
    SelectObjects(view, {a, b, c, d});
    view.SendMessage(WM_COMMAND, kCmdUngroupObjects);
    for (CHyperOb* object : {a, b, c, d}) {
        EXPECT_EQ(object->m_nGroupId, -1) << object->GetObjectCode().ToUtf8();
        EXPECT_EQ(object->m_pGroupInfo, nullptr) << object->GetObjectCode().ToUtf8();
    }

    // D removes itself (no undo step): Regroup leaves it out.
    view.SendMessage(CHyperView::kMsgDeleteObject, 0, reinterpret_cast<LPARAM>(d));
    ASSERT_EQ(host.Find("D"), nullptr);
    view.ClearSelection(FALSE);
    // Unlike the change of z-order in the test above, this deletion does not make the view forget
    // what it can regroup.
    ASSERT_EQ(EnabledState(view, kCmdRegroupObjects), 1);
    view.SendMessage(WM_COMMAND, kCmdRegroupObjects);
    ASSERT_NE(a->m_pGroupInfo, nullptr);
    EXPECT_EQ(a->m_pGroupInfo->m_strCode, CString("Second"));
    // The rectangle is worked out anew from the three members left: A starts at 20 and C ends at
    // 180. With D it would reach 240.
    EXPECT_EQ(a->m_pGroupInfo->m_rect, CRect(20, 20, 180, 60));
    for (CHyperOb* object : {a, b, c})
        EXPECT_EQ(object->m_nGroupId, a->m_nGroupId) << object->GetObjectCode().ToUtf8();
    // The selection was cleared before, so Regroup itself selects the members again, with the
    // leader as primary object.
    EXPECT_EQ(view.GetSelection().GetSize(), 3);
    EXPECT_EQ(view.GetPrimaryObject(), a);
}

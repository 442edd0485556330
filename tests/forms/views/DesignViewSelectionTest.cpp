// The design view's selection: the primary index and the selection array
// against the objects' marks, bracketed changes that refresh the
// properties box once, Shift- and Ctrl-clicks, the rubber band's edges,
// locked objects, Tab, and group members following their leader.

#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/objects/RectOb.h"
#include "support/forms/DesignViewHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vtest::CDesignViewHost;

namespace {

// A design view that counts the refreshes of its properties box.
class CCountingView : public CHyperView {
public:
    int refreshes = 0;
    void UpdatePropertyBox(BOOL drill) override
    {
        (void)drill;
        ++refreshes;
    }
};

struct Fixture {
    Fixture() : host(400, 300, new CCountingView), view(host.ViewAs<CCountingView>())
    {
        // Front to back: A, B, C, D side by side.
        for (const char* code : {"D", "C", "B", "A"}) {
            const int i = code[0] - 'A';
            CHyperOb* object = host.AddRectangle(CRect(20 + 90 * i, 40, 100 + 90 * i, 100), code);
            // Filled, so that the whole body is hit.
            object->m_crBack = RGB(255, 255, 255);
            objects.insert(objects.begin(), object);
        }
    }
    CHyperOb* At(int i) { return view.GetObjectAt(i); }
    // The selection as text: primary index, then the array's codes.
    std::string State()
    {
        std::string text = std::to_string(view.GetPrimaryIndex()) + ":";
        for (INT_PTR i = 0; i < view.GetSelection().GetSize(); ++i)
            text += static_cast<CHyperOb*>(view.GetSelection().GetAt(i))->GetObjectCode().ToUtf8();
        return text;
    }
    // The objects' marks: P primary, s secondary, - none.
    std::string Marks()
    {
        std::string text;
        for (int i = 0; i < view.GetObjectCount(); ++i) {
            const UINT style = At(i)->GetGeometry() ? At(i)->GetGeometry()->m_nStyle : 0;
            text += style == 0 ? '-' : (style & kTrackerSecondary) ? 's' : 'P';
        }
        return text;
    }

    CDesignViewHost host;
    CCountingView& view;
    std::vector<CHyperOb*> objects;
};

} // namespace

// One selected object: primary index set, empty array, the current object;
// a second one: both in the array, the primary first, no current object.
TEST(DesignViewSelection, SingleAndMultipleSelectionForms)
{
    Fixture f;
    ASSERT_TRUE(f.host.IsCreated());
    f.view.SelectObjectAt(1);
    EXPECT_EQ(f.State(), "1:");
    EXPECT_EQ(f.view.GetCurrentObject(), f.At(1));
    EXPECT_FALSE(f.view.HasSelection());
    EXPECT_EQ(f.Marks(), "-P--");
    // Shift-click on C's body adds it.
    EXPECT_TRUE(f.view.ToggleObjectSelection(230, 70, 99));
    EXPECT_EQ(f.State(), "1:BC");
    EXPECT_EQ(f.view.GetCurrentObject(), nullptr);
    EXPECT_TRUE(f.view.HasSelection());
    EXPECT_EQ(f.Marks(), "-Ps-");
    // Ctrl-click on C makes it primary.
    EXPECT_TRUE(f.view.PromoteToPrimary(230, 70, 1));
    EXPECT_EQ(f.State(), "2:CB");
    EXPECT_EQ(f.Marks(), "-sP-");
    f.view.ClearSelection(TRUE);
    EXPECT_EQ(f.State(), "2:");
    EXPECT_EQ(f.Marks(), "--P-");
    f.view.ClearSelection(FALSE);
    EXPECT_EQ(f.State(), "-1:");
    EXPECT_EQ(f.Marks(), "----");
}

// Shift-clicks: the body of the only selected object deselects it, its
// handle does not; removing from a pair collapses to the other one alone;
// removing the primary entry promotes the next; a locked object is never
// added.
TEST(DesignViewSelection, ShiftClicks)
{
    struct Case {
        const char* name;
        std::function<void(Fixture&)> setup;
        CPoint at;
        int entry;
        BOOL result;
        const char* state;
        const char* marks;
    };
    const auto single = [](int i) { return [i](Fixture& f) { f.view.SelectObjectAt(i); }; };
    const auto pair = [](Fixture& f) {
        f.view.SelectObjectAt(0);
        f.view.ToggleObjectSelection(140, 70, 99);
    };
    const auto triple = [pair](Fixture& f) {
        pair(f);
        f.view.ToggleObjectSelection(230, 70, 99);
    };
    const std::vector<Case> cases = {
        {"body of the only one", single(1), CPoint(140, 70), 99, TRUE, "-1:", "----"},
        {"its handle", single(1), CPoint(190, 100), 99, FALSE, "1:", "-P--"},
        {"second of a pair", pair, CPoint(140, 70), 1, TRUE, "0:", "P---"},
        {"primary of a pair", pair, CPoint(60, 70), 0, TRUE, "1:", "-P--"},
        {"primary of three", triple, CPoint(60, 70), 0, TRUE, "1:BC", "-Ps-"},
        {"onto nothing", single(0), CPoint(60, 200), 99, FALSE, "0:", "P---"},
        {"from nothing", [](Fixture&) {}, CPoint(320, 70), 99, TRUE, "3:", "---P"},
        {"a locked one", [](Fixture& f) { f.view.SelectObjectAt(0); f.At(1)->m_bLocked = 1; }, CPoint(140, 70), 99,
         FALSE, "0:", "P---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.setup(f);
        EXPECT_EQ(f.view.ToggleObjectSelection(c.at.x, c.at.y, c.entry), c.result);
        EXPECT_EQ(f.State(), c.state);
        EXPECT_EQ(f.Marks(), c.marks);
    }
}

// The band takes only objects with both corners strictly inside it: an
// edge on the band's right or bottom border is outside. The first taken is
// primary; a band of one collapses to the single form.
TEST(DesignViewSelection, RubberBandEdges)
{
    struct Case {
        CRect band;
        const char* state;
    };
    // A is (20, 40, 100, 100), B (110, 40, 190, 100).
    const std::vector<Case> cases = {
        {CRect(0, 0, 300, 200), "0:ABC"},
        {CRect(10, 30, 101, 101), "0:"},   // A only, collapsed
        {CRect(10, 30, 100, 101), "-1:"},  // A's right edge on the border
        {CRect(10, 30, 101, 100), "-1:"},  // A's bottom edge on the border
        {CRect(30, 30, 200, 110), "1:"},   // touches A, encloses B
        {CRect(20, 40, 191, 101), "0:AB"}, // the top-left corners on the border are inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.band.left << "," << c.band.top << "," << c.band.right << ","
                                        << c.band.bottom);
        Fixture f;
        f.At(3)->m_bLocked = 1;
        f.view.SelectObjectsInBand(c.band);
        EXPECT_EQ(f.State(), c.state);
    }
}

// Tab walks towards the front, Shift+Tab towards the back, wrapping, over
// locked objects; when every other object is selected or locked the
// selection goes; with nothing selected on such a form nothing changes.
TEST(DesignViewSelection, TabTraversal)
{
    Fixture f;
    f.view.SelectObjectAt(1);
    EXPECT_TRUE(f.view.SelectNextObject(FALSE));
    EXPECT_EQ(f.State(), "0:");
    EXPECT_TRUE(f.view.SelectNextObject(FALSE));
    EXPECT_EQ(f.State(), "3:") << "wraps to the back";
    f.At(0)->m_bLocked = 1;
    EXPECT_TRUE(f.view.SelectNextObject(TRUE));
    EXPECT_EQ(f.State(), "1:") << "Shift+Tab skips the locked front object";
    f.view.refreshes = 0;
    EXPECT_TRUE(f.view.SelectNextObject(TRUE));
    EXPECT_EQ(f.view.refreshes, 1) << "one refresh per Tab";

    for (int i : {1, 2, 3})
        f.At(i)->m_bLocked = 1;
    f.At(0)->m_bLocked = 0;
    f.view.SelectObjectAt(0);
    EXPECT_TRUE(f.view.SelectNextObject(FALSE));
    EXPECT_EQ(f.State(), "-1:") << "nothing else to take";
    EXPECT_EQ(f.Marks(), "----");
    f.At(0)->m_bLocked = 1;
    EXPECT_FALSE(f.view.SelectNextObject(FALSE));
    EXPECT_EQ(f.State(), "-1:");
}

// Changes between Begin and End refresh the box once, and not at all when
// the primary index and the count end as they began, unless forced.
TEST(DesignViewSelection, BracketedChangesRefreshTheBoxOnce)
{
    struct Case {
        const char* name;
        BOOL force;
        std::vector<int> selections; // object indexes selected in turn; -1 clears
        int refreshes;
    };
    const std::vector<Case> cases = {
        {"two changes", FALSE, {1, 2}, 1},
        {"back where it began", FALSE, {1, 0}, 0},
        {"back, but forced", TRUE, {1, 0}, 1},
        {"cleared and the same again", FALSE, {-1, 0}, 0},
        {"nothing announced, forced", TRUE, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.view.SelectObjectAt(0);
        f.view.refreshes = 0;
        f.view.BeginSelectionChange(c.force);
        for (int i : c.selections) {
            if (i < 0)
                f.view.ClearSelection(FALSE);
            else
                f.view.SelectObjectAt(i);
        }
        EXPECT_EQ(f.view.refreshes, 0) << "deferred";
        f.view.EndSelectionChange();
        EXPECT_EQ(f.view.refreshes, c.refreshes);
        EXPECT_EQ(f.view.DidLastSelectionChange(), c.refreshes == 1);
    }
    // Without a bracket every announcement refreshes.
    Fixture f;
    f.view.SelectObjectAt(1);
    f.view.SelectObjectAt(2);
    EXPECT_EQ(f.view.refreshes, 2);
}

// Selecting a member selects the whole group with the leader primary;
// deselecting the leader deselects every member; a band that meets a
// locked group takes none of it.
TEST(DesignViewSelection, GroupMembersFollowTheirLeader)
{
    Fixture f;
    // B leads the group of B, C and D.
    for (int i : {1, 2, 3})
        f.At(i)->m_nGroupId = 4;
    f.At(1)->m_pGroupInfo = new CGroupInfo;
    f.view.SelectObjectAt(2);
    EXPECT_EQ(f.State(), "1:BCD");
    EXPECT_EQ(f.Marks(), "-Pss");
    EXPECT_TRUE(f.view.SelectionHasGroup());
    EXPECT_EQ(CHyperView::CommonGroupId(&f.view.GetSelection()), 4);

    // The leader's rectangle becomes the union of the selected members'.
    f.view.UpdateGroupRects();
    EXPECT_EQ(f.At(1)->m_pGroupInfo->m_rect, CRect(110, 40, 370, 100));

    EXPECT_TRUE(f.view.ToggleObjectSelection(140, 70, 0));
    EXPECT_EQ(f.State(), "-1:");
    EXPECT_EQ(f.Marks(), "----");

    f.At(1)->m_pGroupInfo->m_bLocked = TRUE;
    f.view.SelectObjectsInBand(CRect(0, 0, 400, 200));
    EXPECT_EQ(f.State(), "0:") << "only A, outside the locked group";
    EXPECT_EQ(CHyperView::CommonGroupId(&f.view.GetSelection()), -1);
}

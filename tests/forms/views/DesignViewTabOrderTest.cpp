// Tab-order mode with real keys and clicks: Tab and Shift+Tab move the
// current control's number and wrap, Space (or a click away) commits the
// new place as one "Tab Order" step, Esc changes nothing; the mode starts
// only on a window-backed object selected alone.
#include "forms/views/HyperView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/TestControlOb.h"

#include "platform/core/EventPump.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vtest::CDesignViewHost;
using Mouse = CUiTestDriver::Mouse;

namespace {

// Three controls E1..E3 (front first: E3 E2 E1, E1 the first to take the
// focus) and a rectangle behind them.
struct Controls {
    CDesignViewHost host{400, 300};
    Controls()
    {
        host.AddRectangle(CRect(20, 200, 80, 240), "R");
        host.AddControl(CRect(20, 20, 100, 44), "E1");
        host.AddControl(CRect(20, 60, 100, 84), "E2");
        host.AddControl(CRect(20, 100, 100, 124), "E3");
    }
    CHyperView& View() { return host.View(); }
    std::string Order()
    {
        std::string text;
        for (const CString& code : host.Codes())
            text += (text.empty() ? "" : " ") + code.ToUtf8();
        return text;
    }
    int IndexOf(const char* code) { return FindObjectIndex(&View().GetObjects(), host.Find(code)); }
};

const UINT kSpace = 0x20;

} // namespace

TEST(DesignViewTabOrder, TabWrapsSpaceCommitsEscChangesNothing)
{
    struct Case {
        const char* what;
        const char* start;  // the current object
        std::vector<std::pair<UINT, BYTE>> keys; // after the mode starts
        std::string order;
        int steps;          // "Tab Order" steps recorded
        BOOL modeOn;
    };
    const Case cases[] = {
        {"Space without a move commits nothing", "E2", {{kSpace, 0}}, "E3 E2 E1 R", 0, FALSE},
        {"Tab then Space: E2 goes third", "E2", {{VK_TAB, 0}, {kSpace, 0}}, "E2 E3 E1 R", 1, FALSE},
        {"Tab past the last wraps to the first", "E3", {{VK_TAB, 0}, {kSpace, 0}}, "E2 E1 E3 R", 1, FALSE},
        {"Shift+Tab on the first wraps to the last", "E1", {{VK_TAB, FSHIFT}, {kSpace, 0}}, "E1 E3 E2 R", 1, FALSE},
        {"Esc changes nothing", "E2", {{VK_TAB, 0}, {VK_ESCAPE, 0}}, "E3 E2 E1 R", 0, FALSE},
        {"Enter commits too", "E1", {{VK_TAB, 0}, {VK_RETURN, 0}}, "E3 E1 E2 R", 1, FALSE},
        {"Shift alone is not taken", "E1", {{VK_SHIFT, 0}}, "E3 E2 E1 R", 0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Controls form;
        ASSERT_TRUE(form.host.IsCreated());
        CHyperView& view = form.View();
        ASSERT_EQ(form.Order(), "E3 E2 E1 R");
        view.SelectObjectAt(form.IndexOf(c.start));
        ASSERT_TRUE(view.StepTabOrder(TRUE, VK_TAB));
        ASSERT_TRUE(view.IsTabOrderMode());
        // The current object's own number to begin with.
        EXPECT_EQ(view.GetTabOrderPosition(), view.GetLastTabPosition() - form.IndexOf(c.start));
        for (const auto& [key, keys] : c.keys)
            CUiTestDriver::SendKey(view, key, CString(), keys);
        EXPECT_EQ(form.Order(), c.order);
        EXPECT_EQ(view.GetUndoCount(), c.steps);
        if (c.steps)
            EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionTabOrder);
        EXPECT_EQ(view.IsTabOrderMode(), c.modeOn);
        // The moved object stays the current one.
        EXPECT_EQ(view.GetPrimaryObject(), form.host.Find(c.start));
    }
}

// The mode needs a window-backed object selected alone.
TEST(DesignViewTabOrder, StartsOnlyOnAControlSelectedAlone)
{
    Controls form;
    ASSERT_TRUE(form.host.IsCreated());
    CHyperView& view = form.View();
    EXPECT_FALSE(view.StepTabOrder(TRUE, VK_TAB)); // nothing selected
    view.SelectObjectAt(form.IndexOf("R"));
    EXPECT_FALSE(view.StepTabOrder(TRUE, VK_TAB)); // not window-backed
    view.SelectObjectAt(form.IndexOf("E1"));
    view.SetDesignMode(FALSE);
    EXPECT_FALSE(view.StepTabOrder(TRUE, VK_TAB)); // not designing
    view.SetDesignMode(TRUE);
    EXPECT_TRUE(view.StepTabOrder(TRUE, VK_TAB));
}

// In the mode a click near the current control moves its number, one away
// commits; the shown numbers make room for the move.
TEST(DesignViewTabOrder, ClicksStepAndCommit)
{
    Controls form;
    ASSERT_TRUE(form.host.IsCreated());
    CHyperView& view = form.View();
    view.SelectObjectAt(form.IndexOf("E1"));
    ASSERT_TRUE(view.StepTabOrder(TRUE, VK_TAB));
    // Within 20 units of E1 (20, 20, 100, 44): a step.
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, CPoint(110, 30));
    CUiTestDriver::SendMouse(view, Mouse::LeftUp, CPoint(110, 30));
    EXPECT_EQ(view.GetTabOrderPosition(), 1);
    // E1 shows 1, E2 (index 1, number 1) makes room: 0; E3 keeps 2.
    EXPECT_EQ(view.GetTabNumberShown(form.IndexOf("E1")), 1);
    EXPECT_EQ(view.GetTabNumberShown(form.IndexOf("E2")), 0);
    EXPECT_EQ(view.GetTabNumberShown(form.IndexOf("E3")), 2);
    // A press away from it commits.
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, CPoint(300, 250));
    CUiTestDriver::SendMouse(view, Mouse::LeftUp, CPoint(300, 250));
    EXPECT_FALSE(view.IsTabOrderMode());
    EXPECT_EQ(form.Order(), "E3 E1 E2 R");
    EXPECT_EQ(view.GetUndoCount(), 1);
    // Undo gives the order back.
    view.OnEditUndo();
    EXPECT_EQ(form.Order(), "E3 E2 E1 R");
}

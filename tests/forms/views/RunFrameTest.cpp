#include "forms/views/HyperRunFrame.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"
#include "support/forms/FormViewDouble.h"

#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/core/WinDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form view that notes what the all-frames operations ask of it.
class CNotingView : public vtest::CFormViewDouble {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    BOOL PumpData(int value) override
    {
        log->push_back(name + " pump " + std::to_string(value));
        return TRUE;
    }
    BOOL ClearData() override
    {
        log->push_back(name + " clear");
        return TRUE;
    }
    void GUIEvent(int value) override { log->push_back(name + " gui " + std::to_string(value)); }
};

// A run frame whose mode a test sets and whose hooks note their calls.
class CNotingFrame : public CHyperRunFrame {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    BOOL design = FALSE;
    BOOL IsDesignMode() override { return design; }
    int OnPumpDataAll(int arg) override
    {
        log->push_back(name + " hook pump " + std::to_string(arg));
        return 0;
    }
    int OnClearDataAll() override
    {
        log->push_back(name + " hook clear");
        return 0;
    }
    void OnGUIEventAll(int arg) override { log->push_back(name + " hook gui " + std::to_string(arg)); }
};

class RunFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        m_app.m_pMainWnd = m_main;
        HyperSettings()->m_aFormFrames.RemoveAll();
        HyperSettings()->m_nFrameCounter = 0;
        HyperSettings()->m_ptRunFramePosition = CPoint(-1, -1);
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
        m_main->DestroyWindow();
        HyperSettings()->m_ptRunFramePosition = CPoint(-1, -1);
        EXPECT_EQ(HyperSettings()->m_aFormFrames.GetSize(), 0) << "a closed frame stayed in the open-frame list";
    }

    template <class Frame = CHyperRunFrame>
    Frame* NewFrame(const char* title)
    {
        auto* frame = new Frame;
        EXPECT_TRUE(frame->Create(nullptr, title, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 0, 0), m_main));
        return frame;
    }
    // A view with a window in the frame, attached as the frame's next view.
    CNotingView* AddView(CHyperRunFrame* frame, const char* name)
    {
        auto* view = new CNotingView;
        view->log = &m_log;
        view->name = name;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame,
                                 AFX_IDW_PANE_FIRST + static_cast<UINT>(frame->GetOtherViewCount()) + 1));
        frame->AddFrameChild(view);
        return view;
    }
    static CRect ScreenRect(CWnd* wnd)
    {
        CRect r;
        wnd->GetWindowRect(&r);
        return r;
    }

    vtest::IsolatedSettings m_settings;
    CWinApp m_app{"Vandrel"};
    CMDIFrameWnd* m_main = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(RunFrameTest, FramesJoinTheOpenListAtTheirFirstActivationAndLeaveItWhenDestroyed)
{
    CHyperRunFrame* first = NewFrame("first");
    CHyperRunFrame* second = NewFrame("second");
    CHyperRunFrame* never = NewFrame("never activated");
    EXPECT_EQ(HyperSettings()->m_aFormFrames.GetSize(), 0);
    first->ActivateFrame();
    second->ActivateFrame();
    first->ActivateFrame(); // a later activation registers nothing more
    ASSERT_EQ(HyperSettings()->m_aFormFrames.GetSize(), 2);
    EXPECT_EQ(HyperSettings()->m_aFormFrames.GetAt(0), first);
    EXPECT_EQ(HyperSettings()->m_aFormFrames.GetAt(1), second);

    first->SendMessage(WM_CLOSE);
    never->SendMessage(WM_CLOSE);
    ASSERT_EQ(HyperSettings()->m_aFormFrames.GetSize(), 1);
    EXPECT_EQ(HyperSettings()->m_aFormFrames.GetAt(0), second);
    // The count of frames registered since the start never goes down.
    EXPECT_EQ(HyperSettings()->m_nFrameCounter, 2u);
    second->SendMessage(WM_CLOSE);
}

TEST_F(RunFrameTest, NewFramesOpenAtTheNextFramePositionLessAVisibleMainToolBar)
{
    CHyperRunFrame* origin = NewFrame("origin");
    HyperSettings()->m_ptRunFramePosition = CPoint(100, 120);
    CHyperRunFrame* placed = NewFrame("placed");
    EXPECT_EQ(ScreenRect(placed).TopLeft() - ScreenRect(origin).TopLeft(), CSize(100, 120));

    // The standard tool bar of the main window is taken off the height.
    CToolBar toolBar;
    ASSERT_TRUE(toolBar.Create(m_main, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
    m_main->ShowControlBar(&toolBar, TRUE, FALSE);
    CRect bar;
    toolBar.GetClientRect(&bar);
    ASSERT_GT(bar.Height(), 0);
    CHyperRunFrame* underBar = NewFrame("under the bar");
    EXPECT_EQ(ScreenRect(underBar).TopLeft() - ScreenRect(origin).TopLeft(), CSize(100, 120 - bar.Height()));
    // A hidden tool bar takes nothing off.
    m_main->ShowControlBar(&toolBar, FALSE, FALSE);
    CHyperRunFrame* hiddenBar = NewFrame("hidden bar");
    EXPECT_EQ(ScreenRect(hiddenBar).TopLeft() - ScreenRect(origin).TopLeft(), CSize(100, 120));
    for (CHyperRunFrame* frame : {origin, placed, underBar, hiddenBar})
        frame->SendMessage(WM_CLOSE);
}

TEST_F(RunFrameTest, TheFirstViewIsTheMainViewAndTheOthersFollowInOrder)
{
    CHyperRunFrame* frame = NewFrame("views");
    EXPECT_EQ(frame->GetMainView(), nullptr);
    frame->AddFrameChild(nullptr); // not a form view: nothing
    CNotingView* main = AddView(frame, "main");
    CNotingView* a = AddView(frame, "a");
    CNotingView* b = AddView(frame, "b");
    EXPECT_EQ(frame->GetMainView(), main);
    ASSERT_EQ(frame->GetOtherViewCount(), 2);
    EXPECT_EQ(frame->GetOtherView(0), a);
    EXPECT_EQ(frame->GetOtherView(1), b);
    EXPECT_EQ(frame->GetOtherView(2), nullptr);
    EXPECT_FALSE(frame->IsReadOnly());
    EXPECT_TRUE(frame->SetReadOnly(TRUE));
    EXPECT_TRUE(frame->IsReadOnly());
    frame->SendMessage(WM_CLOSE);
}

TEST_F(RunFrameTest, EveryFrameOperationsSkipWhatTheirRulesSay)
{
    auto* running = NewFrame<CNotingFrame>("running");
    running->log = &m_log;
    running->name = "R";
    auto* designing = NewFrame<CNotingFrame>("designing");
    designing->log = &m_log;
    designing->name = "D";
    designing->design = TRUE;
    auto* empty = NewFrame<CNotingFrame>("without view");
    empty->log = &m_log;
    empty->name = "E";
    AddView(running, "R.main");
    AddView(running, "R.other");
    AddView(designing, "D.main");
    for (CHyperRunFrame* frame : {static_cast<CHyperRunFrame*>(running), static_cast<CHyperRunFrame*>(designing),
                                  static_cast<CHyperRunFrame*>(empty)})
        frame->ActivateFrame();

    struct Case {
        int (*run)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Only a running frame with a main view window pumps, views first, then its hook.
        {[] { return CHyperRunFrame::PumpDataAllFrames(3); }, {"R.main pump 3", "R.other pump 3", "R hook pump 3"}},
        // Every frame's hook; the views of running frames clear.
        {[] { return CHyperRunFrame::ClearDataAllFrames(); },
         {"R hook clear", "R.main clear", "R.other clear", "D hook clear", "E hook clear"}},
        // GUI events reach designed forms too.
        {[] { return CHyperRunFrame::GUIEventAllFrames(7); },
         {"R hook gui 7", "R.main gui 7", "R.other gui 7", "D hook gui 7", "D.main gui 7", "E hook gui 7"}},
    };
    for (const Case& c : cases) {
        m_log.clear();
        EXPECT_EQ(c.run(), 3) << "frames visited";
        EXPECT_EQ(m_log, c.expected);
    }
    for (CHyperRunFrame* frame : {static_cast<CHyperRunFrame*>(running), static_cast<CHyperRunFrame*>(designing),
                                  static_cast<CHyperRunFrame*>(empty)})
        frame->SendMessage(WM_CLOSE);
}

TEST_F(RunFrameTest, HelpTakesTheContextIdOfTheObjectUnderTheMouseElseTheForms)
{
    CHyperRunFrame* frame = NewFrame("help");
    CNotingView* view = AddView(frame, "main");
    frame->SetActiveView(view);
    view->CreateFormOb();
    auto* object = new CRectOb;
    const CRect r(20, 20, 120, 80);
    object->AttachToView(view, &r, TRUE);
    object->RecalcRect();
    object->m_nHelpContextId = 5;
    object->m_crBack = RGB(255, 255, 0); // filled: its whole body is hit, not only its border
    view->GetObjects().Add(object);

    // F1 at a point of the view (the request carries screen coordinates).
    auto helpAt = [&](CPoint client, int contextType) {
        HELPINFO info;
        info.iContextType = contextType;
        info.dwContextId = 99;
        CPoint screen = client;
        // The frame converts from its own client area and takes 2 off for the edge.
        view->ClientToScreen(&screen);
        screen.Offset(2, 2);
        info.MousePos = screen;
        frame->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return info.dwContextId;
    };
    CRect viewInFrame;
    view->GetWindowRect(&viewInFrame);
    frame->ScreenToClient(&viewInFrame);
    ASSERT_EQ(viewInFrame.TopLeft(), CPoint(0, 0)) << "the frame's client point is the view's";
    EXPECT_EQ(helpAt(CPoint(60, 50), HELPINFO_WINDOW), 5u);
    EXPECT_EQ(helpAt(CPoint(250, 150), HELPINFO_WINDOW), 0u) << "empty space: the form's id, 0";
    view->GetFormOb()->m_nHelpContextID = 12;
    EXPECT_EQ(helpAt(CPoint(250, 150), HELPINFO_WINDOW), 12u);
    // A menu item's request is not the frame's.
    EXPECT_EQ(helpAt(CPoint(60, 50), HELPINFO_MENUITEM), 99u);
    frame->SendMessage(WM_CLOSE);
}

TEST_F(RunFrameTest, TheEndOfAPopupMenuHandsTheMenusObjectToTheFirstViewThatHasOne)
{
    CHyperRunFrame* frame = NewFrame("menus");
    CNotingView* main = AddView(frame, "main");
    CNotingView* other = AddView(frame, "other");
    CRectOb object;
    main->SetCommandTarget(&object);
    other->SetContextMenuOwner(&object);
    frame->SendMessage(WM_EXITMENULOOP, TRUE);
    EXPECT_EQ(other->GetCommandTarget(), &object);
    EXPECT_EQ(other->GetContextMenuOwner(), nullptr);
    EXPECT_EQ(main->GetCommandTarget(), &object) << "the main view had no menu of its own";

    // No view showed a menu: the main view's target goes.
    frame->SendMessage(WM_EXITMENULOOP, TRUE);
    EXPECT_EQ(main->GetCommandTarget(), nullptr);
    // Not a popup's loop: nothing changes.
    other->SetContextMenuOwner(&object);
    frame->SendMessage(WM_EXITMENULOOP, FALSE);
    EXPECT_EQ(other->GetContextMenuOwner(), &object);
    other->SetContextMenuOwner(nullptr);
    other->SetCommandTarget(nullptr);
    frame->SendMessage(WM_CLOSE);
}

TEST_F(RunFrameTest, TheFrameObjectSizesTheViewAreaOfARunFrame)
{
    CHyperRunFrame* frame = NewFrame("sized");
    CHyperFrameOb frameOb;
    frameOb.SetFrameWnd(frame);
    frameOb.SetSize(320, 180);
    frameOb.ApplyPlacement(SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect area;
    frame->GetViewArea(&area);
    EXPECT_EQ(area.Size(), CSize(320, 180));
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(324, 184)) << "the view area leaves the 3-D edge";
    frame->SendMessage(WM_CLOSE);
}

} // namespace

// A form's run from start to end: Ctrl+E in the design frame runs the
// script's global code, the Initialize procedures and the first pump and
// gives the design back as it was; control ids start again at every run; a
// run-time error shows its procedure and line and its dialog decides
// whether the run goes on; a run view ends its run once.

#include "forms/views/HyperFrame.h"

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/TextOb.h"
#include "forms/views/HyperView.h"
#include "forms/script/HyperSettings.h"
#include "scripthost/engine/ScriptErrorDialog.h"
#include "support/TestSupport.h"
#include "support/forms/FormDesignApp.h"
#include "support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowDC.h"
#include "platform/core/Exception.h"
#include "forms/script/HyperServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using vtest::FormDesignApp;

// An object that takes a control id as it prepares for a run.
class CIdTakingOb : public CHyperOb {
public:
    UINT m_nId = 0;
    void PrepareRun() override
    {
        CHyperOb::PrepareRun();
        if (CHyperRunView* view = RunViewOf(this))
            m_nId = view->AllocControlId(this);
    }
};

// An object that counts its pumps, paints and control notifications; its
// notification can raise the end-run signal.
class CCountingOb : public CHyperOb {
public:
    std::vector<int> pumps;
    int paints = 0;
    std::vector<std::pair<UINT, UINT>> notified;
    BOOL changes = TRUE;
    BOOL signal = FALSE;
    BOOL ownChangeEvent = FALSE; // as an ActiveX control reporting its changes itself
    BOOL HasChangeEvent() override { return ownChangeEvent; }
    BOOL FirePumpData(int value) override
    {
        pumps.push_back(value);
        return changes;
    }
    void Paint(CDC* dc) override
    {
        ++paints;
        CHyperOb::Paint(dc);
    }
    int OnControlCommand(UINT id, UINT code) override
    {
        notified.emplace_back(id, code);
        if (signal)
            AfxThrowNotSupportedException();
        return 1;
    }
};

// A server that counts its lock.
class CCountingServer : public CHyperServer {
public:
    void Lock() override { ++locks; }
    void Unlock() override { ++unlocks; }
    int locks = 0;
    int unlocks = 0;
};

class RunLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDirectory = HyperSettings()->m_strScriptDirectory;
        HyperSettings()->m_strScriptDirectory = CString(m_scripts.Path().c_str());
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text.ToUtf8());
            return IDOK;
        });
    }
    void TearDown() override { HyperSettings()->m_strScriptDirectory = m_previousDirectory; }

    template <class T>
    T* Place(CHyperView* view, const char* code, CRect r)
    {
        auto* object = new T;
        object->AttachToView(view, &r, TRUE);
        object->m_strObjectCode = code;
        view->GetObjects().Add(object);
        return object;
    }
    static std::vector<unsigned char> FormBytes(CHyperOleDoc* doc)
    {
        return vtest::Store(*doc, [doc](CArchive& ar) { doc->Serialize(ar); });
    }
    static void CtrlE(CHyperFrame* frame)
    {
        CUiTestDriver::SendKey(*frame->GetCurrentView(), 'E', CString(), FCONTROL);
        FormDesignApp::Pump();
    }
    static std::string TextOf(CHyperOb* object)
    {
        CString text;
        object->GetText(text);
        return text.ToUtf8();
    }

    CUiTestDriver m_driver;
    std::vector<std::string> m_boxes;
    vtest::TempDir m_scripts;
    CString m_previousDirectory;
    FormDesignApp m_app;
};

TEST_F(RunLifecycleTest, CtrlERunsGlobalCodeInitializeAndPumpInOrderAndBringsTheDesignBack)
{
    CHyperOleDoc* doc = m_app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    CHyperView* view = FormDesignApp::ViewOf(doc);
    const char* append = "Log.Text = Log.Text & \"%s\"";
    auto line = [append](const char* mark) {
        CString text;
        text.Format(append, mark);
        return text;
    };
    CTextOb* log = Place<CTextOb>(view, "Log", CRect(10, 100, 200, 130));
    log->SetText("");
    CRectOb* rect1 = Place<CRectOb>(view, "Rect1", CRect(10, 10, 60, 40));
    CRectOb* rect2 = Place<CRectOb>(view, "Rect2", CRect(80, 10, 130, 40));
    view->GetFormOb()->m_bvDeclarations.SetExpression(line("[G]"));
    view->GetFormOb()->m_bvInitialize.SetExpression(line("[F]"));
    rect1->m_bvInitialize.SetExpression(line("[R1]"));
    rect2->m_bvInitialize.SetExpression(line("[R2]"));
    rect1->m_bvPumpData.SetExpression(line("[P]"));
    doc->SetModifiedFlag(FALSE); // as saved: the run does not ask
    const std::vector<unsigned char> design = FormBytes(doc);

    CtrlE(frame);
    ASSERT_FALSE(frame->IsDesignMode()) << (m_boxes.empty() ? "" : m_boxes[0]);
    // Global code, the form's Initialize, the objects' from the last to
    // the first, then the first pump.
    EXPECT_EQ(TextOf(log), "[G][F][R2][R1][P]");
    EXPECT_NE(view->GetScriptContext(), nullptr);
    EXPECT_TRUE(view->AreNamedItemsBound());

    CtrlE(frame);
    EXPECT_TRUE(frame->IsDesignMode());
    EXPECT_EQ(view->GetScriptContext(), nullptr) << "leaving the run shuts the script down";
    EXPECT_EQ(TextOf(FormDesignApp::ViewOf(doc)->GetObjectAt(0)), "");
    EXPECT_EQ(FormBytes(doc), design);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(RunLifecycleTest, ARunTimeErrorShowsItsPlaceAndContinueKeepsTheRunWhileEndReturnsToDesign)
{
    CHyperOleDoc* doc = m_app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    CHyperView* view = FormDesignApp::ViewOf(doc);
    Place<CRectOb>(view, "Rect2", CRect(80, 10, 130, 40));
    Place<CRectOb>(view, "Rect1", CRect(10, 10, 60, 40))->m_bvClick.SetExpression("x = 1 / 0");
    doc->SetModifiedFlag(FALSE);

    CtrlE(frame);
    ASSERT_FALSE(frame->IsDesignMode());
    auto clickRect1 = [&] {
        auto* rect1 = dynamic_cast<CHyperOb*>(view->FindObjectByCode("Rect1"));
        ASSERT_NE(rect1, nullptr);
        view->FireObjectClick(rect1);
        FormDesignApp::Pump();
    };

    std::string shown;
    BOOL continueAvailable = FALSE;
    m_driver.OnDialog(CHHScriptErrorDialog::IDD_RUNTIME, [&](CDialog& dialog) {
        shown = static_cast<CHHScriptErrorDialog&>(dialog).m_strMessage.ToUtf8();
        CWnd* button = dialog.GetDlgItem(CHHScriptErrorDialog::IDC_CONTINUE);
        continueAvailable = button && button->IsWindowEnabled();
        CUiTestDriver::Click(dialog, CHHScriptErrorDialog::IDC_CONTINUE);
    });
    clickRect1();
    EXPECT_EQ(shown.rfind("< Object: \"Rect1\", Event: \"Click\", Line: 3 >\n\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("1 / 0"), std::string::npos) << "the message names the failing line: " << shown;
    EXPECT_TRUE(continueAvailable);
    EXPECT_FALSE(frame->IsDesignMode()) << "Continue keeps the run";

    m_driver.OnDialog(CHHScriptErrorDialog::IDD_RUNTIME,
                      [&](CDialog& dialog) { CUiTestDriver::Click(dialog, CHHScriptErrorDialog::IDC_END); });
    clickRect1();
    FormDesignApp::Pump();
    EXPECT_TRUE(frame->IsDesignMode()) << "End returns to the design";
    auto* rect1 = view->FindObjectByCode("Rect1");
    ASSERT_NE(rect1, nullptr);
    EXPECT_EQ(view->GetObjectAt(view->GetPrimaryIndex()), rect1);
    const std::vector<UINT>& dialogs = m_driver.DialogsShown();
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), CHHScriptErrorDialog::IDD_RUNTIME), 2);
}

TEST_F(RunLifecycleTest, ReplacingTheFormWithANameThatIsNoFileOpensNothingAndKeepsTheRun)
{
    CHyperOleDoc* doc = m_app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    CHyperView* view = FormDesignApp::ViewOf(doc);
    Place<CRectOb>(view, "Rect1", CRect(10, 10, 60, 40));
    doc->SetModifiedFlag(FALSE);
    CtrlE(frame);
    ASSERT_FALSE(frame->IsDesignMode());
    // Only the part after the last separator names the form; these name none.
    for (const char* name : {"", ".", "..", "forms/..", "c:..", "sub\\.", "a/"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(view->ReplaceForm(name));
        EXPECT_FALSE(view->IsDesignMode()) << "the run goes on";
        EXPECT_NE(view->FindObjectByCode("Rect1"), nullptr);
    }
}

TEST(RunLifecycle, AHostedControlLearnsTheUserModeAndTheFormColour)
{
    vtest::IsolatedSettings settings;
    vtest::CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    vtest::CFormViewDouble& view = windowed.View();
    view.GetFormOb()->m_crColor = RGB(10, 20, 30);
    for (BOOL design : {TRUE, FALSE}) {
        SCOPED_TRACE(design);
        view.m_bDesignMode = design;
        view.EnableWindow(FALSE);
        ScriptValue mode;
        ASSERT_TRUE(view.OnAmbientProperty(-709, &mode));
        EXPECT_EQ(mode.vt, VT_BOOL);
        EXPECT_EQ(mode.boolVal, design ? 0 : 1);
        EXPECT_TRUE(view.IsWindowEnabled()) << "asking enables the view";
    }
    ScriptValue colour;
    ASSERT_TRUE(view.OnAmbientProperty(-701, &colour));
    EXPECT_EQ(colour.vt, VT_I4);
    EXPECT_EQ(colour.lVal, static_cast<LONG>(RGB(10, 20, 30)));
    ScriptValue other;
    EXPECT_FALSE(view.OnAmbientProperty(-702, &other));
}

TEST(RunLifecycle, ControlIdsStartAt0x6F00OnEveryRun)
{
    vtest::IsolatedSettings settings;
    vtest::CFormViewDouble view;
    view.CreateFormOb();
    std::vector<CIdTakingOb*> objects;
    for (int i = 0; i < 3; ++i) {
        auto* object = new CIdTakingOb;
        object->m_nClassFlag = 1;
        object->m_strObjectCode = CString("Edit") + CString(std::to_string(i).c_str());
        view.AddObject(object);
        objects.push_back(object);
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(view.StartRun(FALSE));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(objects[static_cast<size_t>(i)]->m_nId, kFirstRunControlId + static_cast<UINT>(i));
            EXPECT_EQ(view.ObjectFromControlId(kFirstRunControlId + static_cast<UINT>(i)), objects[static_cast<size_t>(i)]);
        }
        EXPECT_TRUE(view.StopRun(FALSE));
    }
    view.ShutdownScript(FALSE);
}

TEST(RunLifecycle, EndingARunTwiceReRunsTheViewOnce)
{
    vtest::IsolatedSettings settings;
    vtest::CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    vtest::CFormViewDouble& view = windowed.View();
    { const CRect r(10, 10, 40, 40); view.AddObject(new CRectOb, &r); }
    view.GetFormOb()->m_bvDeclarations.SetExpression("Dim n");
    view.EndRun();
    view.EndRun();
    EXPECT_TRUE(view.IsEndRequested());
    FormDesignApp::Pump();
    // The re-run released the form and made a fresh form object...
    EXPECT_EQ(view.GetObjectCount(), 0);
    ASSERT_NE(view.GetFormOb(), nullptr);
    EXPECT_TRUE(view.GetFormOb()->m_bvDeclarations.IsEmpty());
    // ...once: what is added since stays.
    { const CRect r(10, 10, 40, 40); view.AddObject(new CRectOb, &r); }
    FormDesignApp::Pump();
    EXPECT_EQ(view.GetObjectCount(), 1);
}

TEST(RunLifecycle, ControlNotificationsReachTheirObjectUnderTheLockAndTheViewClaimsItsIds)
{
    vtest::IsolatedSettings settings;
    vtest::CFormViewDouble view;
    CCountingServer server;
    view.SetServer(&server);
    view.CreateFormOb();
    auto* object = new CCountingOb;
    object->m_nClassFlag = 1;
    object->m_strObjectCode = "Edit1";
    view.AddObject(object);
    ASSERT_TRUE(view.StartRun(FALSE));
    const UINT id = view.AllocControlId(object);
    server.locks = server.unlocks = 0;

    EXPECT_TRUE(view.DispatchControlCommand(id, 0x300));
    ASSERT_EQ(object->notified.size(), 1u);
    EXPECT_EQ(object->notified[0], std::make_pair(id, 0x300u));
    EXPECT_EQ(server.locks, 1);
    EXPECT_EQ(server.unlocks, 1);

    // Ignored while data move, but the id stays the view's.
    const int busy = view.SetBusy(TRUE);
    EXPECT_TRUE(view.DispatchControlCommand(id, 0x300));
    view.SetBusy(busy);
    EXPECT_EQ(object->notified.size(), 1u);

    // Ids nobody owns: the view's range is claimed, the rest is not.
    struct Claim {
        UINT id;
        BOOL claimed;
    };
    for (const Claim& c : {Claim{28500, TRUE}, Claim{kLastRunControlId, TRUE}, Claim{28544, FALSE}, Claim{100, FALSE}})
        EXPECT_EQ(view.DispatchControlCommand(c.id, 0), c.claimed) << c.id;

    // The end-run signal ends the run once and leaves the lock released.
    object->signal = TRUE;
    EXPECT_TRUE(view.DispatchControlCommand(id, 1));
    EXPECT_TRUE(view.IsEndRequested());
    EXPECT_EQ(server.locks, server.unlocks);
    view.ShutdownScript(FALSE);
}

TEST(RunLifecycle, ScrollAndTabNotificationsOfControlsReachTheirObject)
{
    vtest::IsolatedSettings settings;
    vtest::CFormViewDouble view;
    CCountingServer server;
    view.SetServer(&server);
    view.CreateFormOb();
    auto* object = new CCountingOb;
    object->m_nClassFlag = 1;
    object->m_strObjectCode = "Slider1";
    view.AddObject(object);
    ASSERT_TRUE(view.StartRun(FALSE));
    const UINT id = view.AllocControlId(object);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, "", "", WS_CHILD, CRect(0, 0, 10, 10), &parent, id));
    const auto control = reinterpret_cast<LPARAM>(bar.GetSafeHwnd());
    server.locks = server.unlocks = 0;

    view.OnRunHScrollMessage(MAKEWPARAM(SB_LINEDOWN, 0), control);
    view.OnRunVScrollMessage(MAKEWPARAM(SB_PAGEUP, 0), control);
    using Notes = std::vector<std::pair<UINT, UINT>>;
    EXPECT_EQ(object->notified, (Notes{{id, SB_LINEDOWN}, {id, SB_PAGEUP}}));
    EXPECT_EQ(server.locks, 2);
    EXPECT_EQ(server.unlocks, 2);
    // The view's own bars, and a control that reports its changes itself: no notification.
    view.OnRunHScrollMessage(MAKEWPARAM(SB_LINEDOWN, 0), 0);
    object->ownChangeEvent = TRUE;
    view.OnRunHScrollMessage(MAKEWPARAM(SB_LINEDOWN, 0), control);
    EXPECT_EQ(object->notified.size(), 2u);

    // A tab control's new page: (id, 0), answered 1; ignored while busy.
    NMHDR header{bar.GetSafeHwnd(), id, TCN_SELCHANGE};
    LRESULT result = 0;
    EXPECT_TRUE(view.OnNotify(id, reinterpret_cast<LPARAM>(&header), &result));
    EXPECT_EQ(result, 1);
    ASSERT_EQ(object->notified.size(), 3u);
    EXPECT_EQ(object->notified.back(), std::make_pair(id, 0u));
    const int busy = view.SetBusy(TRUE);
    view.OnNotify(id, reinterpret_cast<LPARAM>(&header), &result);
    view.SetBusy(busy);
    EXPECT_EQ(object->notified.size(), 3u);
    bar.DestroyWindow();
    parent.DestroyWindow();
    view.ShutdownScript(FALSE);
}

TEST(RunLifecycle, APumpRedrawsWhatChangedAndEveryRunningFormPumps)
{
    vtest::IsolatedSettings settings;
    vtest::CWindowedFormView running, designing;
    ASSERT_TRUE(running.IsCreated() && designing.IsCreated());
    designing.View().m_bDesignMode = TRUE;
    auto place = [](vtest::CFormViewDouble& view, CRect r) {
        auto* object = new CCountingOb;
        view.AddObject(object, &r);
        return object;
    };
    CCountingOb* shown = place(running.View(), CRect(10, 10, 50, 50));
    CCountingOb* still = place(running.View(), CRect(60, 10, 90, 50));
    CCountingOb* outside = place(running.View(), CRect(1000, 1000, 1040, 1040));
    CCountingOb* design = place(designing.View(), CRect(10, 10, 50, 50));
    still->changes = FALSE;

    HyperPumpAllViews(3);
    for (CCountingOb* object : {shown, still, outside})
        EXPECT_EQ(object->pumps, std::vector<int>{3});
    EXPECT_TRUE(design->pumps.empty()) << "a design does not pump";
    // Only a changed object inside the client area is drawn again.
    EXPECT_EQ(shown->paints, 1);
    EXPECT_EQ(still->paints, 0);
    EXPECT_EQ(outside->paints, 0);

    // A suspended pump does nothing; without live redraw nothing is drawn.
    running.View().SetPumpSuspended(TRUE);
    EXPECT_FALSE(running.View().PumpData(0));
    EXPECT_EQ(shown->pumps.size(), 1u);
    running.View().SetPumpSuspended(FALSE);
    running.View().SetLiveRedraw(FALSE);
    EXPECT_TRUE(running.View().PumpData(0));
    EXPECT_EQ(shown->pumps.size(), 2u);
    EXPECT_EQ(shown->paints, 1);
}

TEST(RunLifecycle, TheBufferedDrawingPaintsTheListOnTheFormColour)
{
    vtest::IsolatedSettings settings;
    vtest::CWindowedFormView windowed;
    ASSERT_TRUE(windowed.IsCreated());
    vtest::CFormViewDouble& view = windowed.View();
    const CRect r(10, 10, 50, 50);
    auto* object = new CCountingOb;
    view.AddObject(object, &r);
    CObArray list;
    CClientDC dc(&view);
    EXPECT_EQ(view.DrawPumpedObjects(&dc, CRect(0, 0, 0, 0), &list, nullptr), 0) << "an empty clip";
    EXPECT_EQ(view.DrawPumpedObjects(&dc, CRect(0, 0, 100, 100), &list, nullptr), 0) << "an empty list";
    list.Add(object);
    EXPECT_EQ(view.DrawPumpedObjects(&dc, CRect(0, 0, 100, 100), &list, nullptr), 1);
    EXPECT_EQ(object->paints, 1);
}

} // namespace

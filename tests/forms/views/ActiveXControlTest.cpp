// ActiveX objects on a form, hosted by a native control of their class:
// the bindings and properties an inserted control gives its object, in-place
// activation in the designer, events and "X" in a running form, and the
// placeholder of a class nobody hosts.

#include "forms/kit/GenericOcx.h"

#include "forms/dialogs/InsertControlDlg.h"
#include "forms/kit/ControlTypeInfo.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/NativeControlRegistry.h"
#include "forms/kit/PropExtended.h"
#include "forms/objects/TextOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperView.h"
#include "forms/views/NativeControlWnd.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormDesignApp.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"
#include "tests/support/formmodel/TestNativeControl.h"

#include "platform/core/EventPump.h"
#include "platform/draw/GuiApplication.h"
#include "platform/interpreter/PropertyPut.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vtest::CDesignViewHost;
using vtest::CTestNativeControl;
using Mouse = CUiTestDriver::Mouse;

namespace {

const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/forms/";

// Another class served by the test control: `events` events, BackColor or not.
constexpr CLSID kOtherClassId = {0x6E0C8A5F, 0x3D2B, 0x4F7A, {0x9C, 0x1E, 0x5B, 0x4D, 0x3A, 0x2F, 0x1E, 0x60}};
using vtest::kUnknownClassId;

// Registers the test control under a second class id with a type description chosen by the caller.
// The loops call it again for the same class with other numbers and rely on the newest description
// being used.
void RegisterOther(int events, BOOL backColor)
{
    auto info = std::make_shared<CControlTypeInfo>();
    ControlInterfaceDesc& api = info->AddInterface("IOther", kOtherClassId, IMPLTYPEFLAG_FDEFAULT);
    api.AddProperty(DISPID_CAPTION, "Caption", ControlTypeDesc(VT_BSTR));
    if (backColor)
        api.AddProperty(DISPID_BACKCOLOR, "BackColor", ControlTypeDesc(VT_I4));
    ControlInterfaceDesc& source =
        info->AddInterface("_DOther", kOtherClassId, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    // Events get the ids 100, 101 and so on and the names Ev1, Ev2 and so on, in the order the
    // bindings are expected to follow.
    for (int i = 0; i < events; ++i) {
        CString name;
        name.Format("Ev%d", i + 1);
        source.AddEvent(100 + i, name);
    }
    NativeControlClass entry;
    entry.clsid = kOtherClassId;
    entry.description = "Other";
    // The factory makes the same control whatever the description says. The control thus has a
    // back colour even when the type information omits it, which lets a test tell whether the
    // object consults the description first.
    entry.factory = []() -> std::unique_ptr<CNativeControl> { return std::make_unique<CTestNativeControl>(); };
    entry.typeInfo = info;
    CNativeControlRegistry::Get().Register(std::move(entry));
}

// Puts an object for the given class on the host's view. The class is set before Add, so the
// object joins the view already knowing what to host. Callers use the returned pointer without
// deleting it.
CGenericOcx* Insert(CDesignViewHost& host, const CLSID& clsid, const CRect& at, const char* code)
{
    auto* ocx = new CGenericOcx;
    ocx->SetControlInfo(clsid, "TestCtrl", "Vandrel Test Control");
    return static_cast<CGenericOcx*>(host.Add(ocx, at, code));
}

// Null when the object hosts nothing, or hosts a control of another type, so tests assert the
// result before using it.
CTestNativeControl* ControlOf(CGenericOcx* ocx) { return dynamic_cast<CTestNativeControl*>(ocx->GetNativeControl()); }
// The window that shows the object's control.
CWnd* WindowOf(CGenericOcx* ocx) { return ocx->GetControlWindow(FALSE); }

// Collects the property ids in list order, so that tests can check which entries the object
// offers.
std::vector<UINT> PropertyIds(CHyperOb* object, int context)
{
    CPropObArray list;
    object->GetProperties(list, context);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ids.push_back(list.GetProp(static_cast<int>(i))->m_nPropId);
    return ids;
}

BOOL Has(const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The control registry is shared by the whole process. What a test registers is therefore taken
// out again afterwards, or later tests would find classes they did not ask for.
class ActiveXControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        vtest::RegisterTestNativeControl();
    }
    void TearDown() override
    {
        vtest::UnregisterTestNativeControl();
        // Runs after each test of the fixture, including those that did not register the second
        // class.
        CNativeControlRegistry::Get().Unregister(kOtherClassId);
    }
};

} // namespace

TEST_F(ActiveXControl, AnInsertedControlGivesOneBindingPerEventAndItsBackColor)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CGenericOcx* ocx = Insert(host, CTestNativeControl::kClassId, CRect(20, 20, 140, 60), "Ocx1");
    CTestNativeControl* control = ControlOf(ocx);
    ASSERT_NE(control, nullptr);
    const DWORD style = WindowOf(ocx)->GetStyle();
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    ASSERT_EQ(ocx->GetEventCount(), 3);
    // The expected order is that of the type information. The dispatch id is what the binding
    // keeps as its signature flag, and the parameter list in parentheses is the one an event
    // procedure sees.
    const struct {
        DISPID id;
        const char* name;
        const char* params;
    } events[] = {{DISPID_CLICK, "Click", "(X, Y)"}, {DISPID_KEYPRESS, "KeyPress", "(KeyAscii)"}, {1, "Changed", "()"}};
    for (int i = 0; i < 3; ++i) {
        CBoundValue* binding = ocx->GetEventBinding(i);
        EXPECT_EQ(binding->GetSignatureFlag(), events[i].id) << i;
        EXPECT_EQ(binding->GetEventNameMember(), CString(events[i].name)) << i;
        EXPECT_EQ(binding->GetArgumentListMember(), CString(events[i].params)) << i;
    }
    EXPECT_EQ(ocx->m_nBackColorDispid, DISPID_BACKCOLOR);
    // Bindings take consecutive property ids from 27392 on: three events give 27392 to 27394, and
    // 27395 must be absent.
    const std::vector<UINT> ids = PropertyIds(ocx, 1);
    for (UINT id : {27392u, 27393u, 27394u, kIdsPropBackColor, kIdsPropOcxProperties})
        EXPECT_TRUE(Has(ids, id)) << id;
    EXPECT_FALSE(Has(ids, 27395u));

    // The back colour goes to the control and its block follows.
    ocx->SetBackColor(RGB(10, 20, 30));
    EXPECT_EQ(control->m_nBackColor, static_cast<LONG>(RGB(10, 20, 30)));
    // The object keeps a copy of the control's state in m_ocx. Comparing it with a fresh SaveState
    // shows that the copy was renewed by the colour change and does not wait for the form to be
    // stored.
    std::vector<BYTE> saved;
    control->SaveState(saved);
    EXPECT_EQ(std::vector<BYTE>(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetBytes() + ocx->m_ocx.GetCount()), saved);
}

TEST_F(ActiveXControl, EventsBeyond32AreDroppedAndBackColorNeedsItsDispid)
{
    // The limit is tried from both sides: 40 events are cut to 32, exactly 32 fit, and none gives
    // no bindings. BackColor varies independently of the count.
    const struct {
        int events;
        BOOL backColor;
        int bindings;
    } cases[] = {{40, FALSE, 32}, {32, TRUE, 32}, {1, FALSE, 1}, {0, TRUE, 0}};
    for (const auto& c : cases) {
        RegisterOther(c.events, c.backColor);
        CDesignViewHost host(400, 300);
        ASSERT_TRUE(host.IsCreated());
        CGenericOcx* ocx = Insert(host, kOtherClassId, CRect(20, 20, 140, 60), "Ocx1");
        CTestNativeControl* control = ControlOf(ocx);
        ASSERT_NE(control, nullptr) << c.events;
        EXPECT_EQ(ocx->GetEventCount(), c.bindings) << c.events;
        const std::vector<UINT> ids = PropertyIds(ocx, 1);
        // Covers the ids 27392 to 27423, checking presence for the bound events and absence for
        // the rest.
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(Has(ids, 27392u + static_cast<UINT>(i)), i < c.bindings) << c.events << " " << i;
        EXPECT_EQ(Has(ids, kIdsPropBackColor), c.backColor) << c.events;
        // Remembers the colour before the put, because without a described BackColor the control
        // must keep precisely this value.
        const LONG before = control->m_nBackColor;
        ocx->SetBackColor(RGB(1, 1, 1));
        EXPECT_EQ(control->m_nBackColor, c.backColor ? static_cast<LONG>(RGB(1, 1, 1)) : before) << c.events;
    }
}

TEST_F(ActiveXControl, ThePropertiesBoxShowsTheSettableBrowsableProperties)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CGenericOcx* ocx = Insert(host, CTestNativeControl::kClassId, CRect(20, 20, 140, 60), "Ocx1");
    CTestNativeControl* control = ControlOf(ocx);
    ASSERT_NE(control, nullptr);
    // Set directly on the control, past its properties. As 16 bits, -2 is 0xFFFE; widened without
    // its sign it would read 65534.
    control->m_nCount = -2;
    // Returns the labels of the control's own properties. Verification is switched on the object
    // before the list is built, since it decides which properties GetProperties admits.
    const auto adapters = [&](BOOL verify) {
        ocx->m_bVerifySettable = verify;
        CPropObArray list;
        ocx->GetProperties(list, 1);
        std::vector<std::string> names;
        // A dispatch id of -1 marks the entries that are not the control's, such as the event
        // bindings; they are left out of the names.
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            if (CPropOb* prop = list.GetProp(static_cast<int>(i)); prop->GetDispId() != -1) {
                names.push_back(prop->GetLabel().ToUtf8());
                EXPECT_EQ(prop->GetPage(), kPropPageActiveX) << names.back();
                if (names.back() == "Count") {
                    LONG value = 0;
                    EXPECT_TRUE(prop->GetLong(value));
                    EXPECT_EQ(value, -2) << "a 16-bit value keeps its sign";
                }
            }
        return names;
    };
    // Underscored, hidden, Void and read-only properties never show; one
    // whose write fails shows only unverified.
    EXPECT_EQ(adapters(TRUE), (std::vector<std::string>{"Caption", "BackColor", "Count", "Ratio", "Checked", "Style",
                                                         "Font", "Picture"}));
    // Without verification the list gains Locked at the end, and the other names and their order
    // are unchanged.
    EXPECT_EQ(adapters(FALSE), (std::vector<std::string>{"Caption", "BackColor", "Count", "Ratio", "Checked", "Style",
                                                          "Font", "Picture", "Locked"}));
    EXPECT_EQ(control->m_nCount, -2) << "the verification writes the values read";
}

TEST_F(ActiveXControl, PrintingDrawsALiveControlOnceAndARunningOneIsLeftToItsWindow)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CGenericOcx* ocx = Insert(host, CTestNativeControl::kClassId, CRect(20, 20, 140, 60), "Ocx1");
    CTestNativeControl* control = ControlOf(ocx);
    ASSERT_NE(control, nullptr);
    // A colour unlike the white background makes a drawn control visible in a single pixel.
    control->m_nBackColor = RGB(0, 200, 0);
    // Draws the object into a picture and returns how often the control was asked to draw, with
    // the colour at (26, 26). That point lies 6 pixels inside the object's corner at (20, 20), so
    // it shows the control if it was drawn and white if not.
    const auto drawn = [&](BOOL printing) {
        const int before = control->m_nDrawCount;
        const CUiTestDriver::Picture picture = CUiTestDriver::Drawn(CSize(200, 100), RGB(255, 255, 255), [&](CDC& dc) {
            // The flag makes the picture's device context pass for a printer, so no real one is
            // needed.
            dc.m_bPrinting = printing;
            ocx->Draw(&dc);
        });
        return std::make_pair(control->m_nDrawCount - before, picture.Pixel(26, 26));
    };
    // Printing, the control draws once, in the object's rectangle.
    EXPECT_EQ(drawn(TRUE), std::make_pair(1, RGB(0, 200, 0)));
    // In a running form the object draws nothing on screen, but print still has to include the
    // control because its window does not paint there.
    host.View().SetDesignMode(FALSE);
    EXPECT_EQ(drawn(FALSE), std::make_pair(0, RGB(255, 255, 255))) << "its window paints it";
    EXPECT_EQ(drawn(TRUE), std::make_pair(1, RGB(0, 200, 0)));
    host.View().SetDesignMode(TRUE);
}

TEST_F(ActiveXControl, InsertingWithoutAClassAsksForOne)
{
    CUiTestDriver driver;
    int shown = 0;
    BOOL choose = FALSE;
    // Answers the dialog for both runs. It captures choose by reference, so setting the flag later
    // changes what the same handler does, and shown counts the dialogs opened.
    const auto answer = [&](CDialog& dialog) {
        ++shown;
        auto& insert = static_cast<CInsertControlDlg&>(dialog);
        if (!choose) {
            CUiTestDriver::Click(dialog, IDCANCEL);
            return;
        }
        CListCtrl& list = *insert.GetList();
        // Finds the row by its description and not by position, since the list may hold other
        // registered classes.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == CString(CTestNativeControl::kDescription)) {
                CRect rect;
                ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_LABEL));
                // Selects the row as a user would, with a press and a release in the middle of its
                // label, before OK takes the selection.
                CUiTestDriver::SendMouse(list, Mouse::LeftDown, rect.CenterPoint());
                CUiTestDriver::SendMouse(list, Mouse::LeftUp, rect.CenterPoint());
            }
        CUiTestDriver::Click(dialog, IDOK);
    };
    // The design view asks, as it does for an object it is inserting.
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    driver.OnDialog(CInsertControlDlg::IDD, answer);
    // These objects only get a site and are not added to the view; that is enough for OnInsertNew
    // to ask for a class.
    CGenericOcx cancelled;
    cancelled.SetSite(&host.View());
    // Cancelling makes OnInsertNew return FALSE, which tells the inserting side that there is no
    // object to place.
    EXPECT_FALSE(cancelled.OnInsertNew());
    EXPECT_EQ(shown, 1);
    choose = TRUE;
    driver.OnDialog(CInsertControlDlg::IDD, answer);
    CGenericOcx chosen;
    chosen.SetSite(&host.View());
    ASSERT_TRUE(chosen.OnInsertNew());
    EXPECT_EQ(shown, 2);
    // The choice fills in the class id and the type name, both of which were unset before the
    // dialog.
    EXPECT_EQ(chosen.m_clsid, CTestNativeControl::kClassId);
    EXPECT_EQ(chosen.m_strTypeName, CString("VandrelTest"));
    CGenericOcx known;
    known.SetSite(&host.View());
    known.m_clsid = CTestNativeControl::kClassId;
    EXPECT_TRUE(known.OnInsertNew());
    EXPECT_EQ(shown, 2) << "a class already set asks nothing";
}

TEST_F(ActiveXControl, AQuickSecondClickActivatesInPlaceAndAClickOutsideSavesTheBlock)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CGenericOcx* ocx = Insert(host, CTestNativeControl::kClassId, CRect(20, 20, 140, 60), "Ocx1");
    CTestNativeControl* control = ControlOf(ocx);
    ASSERT_NE(control, nullptr);
    CWnd* window = WindowOf(ocx);
    // Focus is checked further down, and a window can only be expected to hold it while its
    // top-level window is in front.
    host.Window().SetForegroundWindow();
    // A click on a window: a press on the control's window reaches the view
    // later; `quick`, the button is up again by then, else the view's own
    // tracking finds the release waiting.
    const auto click = [&](CWnd& window, CPoint at, BOOL quick) {
        // Both messages are delivered before the queue runs, so the view finds the button already
        // up when it handles the press.
        if (quick) {
            CUiTestDriver::SendMouse(window, Mouse::LeftDown, at);
            CUiTestDriver::SendMouse(window, Mouse::LeftUp, at);
        } else if (&window == &view) {
            // The release is queued before the press is sent: the view tracks the mouse inside the
            // handling of the press and would otherwise wait for a release that nobody posts.
            CUiTestDriver::PostMouse(view, Mouse::LeftUp, at);
            CUiTestDriver::SendMouse(view, Mouse::LeftDown, at);
        } else {
            CUiTestDriver::SendMouse(window, Mouse::LeftDown, at);
            // The release goes to the view in its own coordinates. The control's window stands at
            // (20, 20), so (10, 10) in the window is (30, 30) in the view.
            CUiTestDriver::PostMouse(view, Mouse::LeftUp, CPoint(at.x + 20, at.y + 20));
        }
        // The condition never holds, so this handles messages for the full 50 milliseconds and
        // lets presses passed on to the view arrive.
        CUiTestDriver::PumpUntil([] { return false; }, 50);
    };
    // The first click selects; the control never sees it.
    click(*window, CPoint(10, 10), FALSE);
    ASSERT_TRUE(ocx->IsSelected());
    EXPECT_FALSE(ocx->IsUIActive());
    EXPECT_NE(CWnd::GetFocus(), window);
    // Taken after the selecting click, so that the next comparison counts just what the activation
    // adds.
    const int steps = view.GetUndoCount();
    // The second activates it, as one undo step.
    click(*window, CPoint(10, 10), TRUE);
    ASSERT_TRUE(ocx->IsUIActive());
    EXPECT_EQ(view.GetUIActiveObject(), ocx);
    EXPECT_EQ(view.GetUndoCount(), steps + 1);
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), static_cast<int>(kIdsOleInPlaceUndo));
    // Active, it takes its own keys; the block waits for the end of the edit.
    const std::vector<BYTE> before(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetBytes() + ocx->m_ocx.GetCount());
    // Focus moves while messages are handled, so the test waits for it. The key below goes to
    // whichever window has the focus, which is why the assertion must hold first.
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == window; }, 2000);
    ASSERT_EQ(CWnd::GetFocus(), window);
    CUiTestDriver::SendKeyToFocus('X', "x");
    // The control's caption starts as "Test", and the typed x is appended.
    EXPECT_EQ(control->m_strCaption, CString("Testx"));
    EXPECT_EQ(std::vector<BYTE>(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetBytes() + ocx->m_ocx.GetCount()), before);
    // A click outside ends it and saves the control.
    click(view, CPoint(300, 200), FALSE);
    EXPECT_FALSE(ocx->IsUIActive());
    EXPECT_EQ(view.GetUIActiveObject(), nullptr);
    std::vector<BYTE> saved;
    control->SaveState(saved);
    EXPECT_EQ(std::vector<BYTE>(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetBytes() + ocx->m_ocx.GetCount()), saved);
    // A separate control reads the block back, which shows that the stored bytes carry the edit
    // and not merely that two buffers agree.
    CTestNativeControl reader;
    ASSERT_TRUE(reader.LoadState(ocx->m_ocx.GetBytes(), ocx->m_ocx.GetCount()));
    EXPECT_EQ(reader.m_strCaption, CString("Testx"));
}

// While designing, the mouse moving over a live control's window is the
// view's: it gets the move where the mouse is (its cursor and feedback
// follow), as it gets the clicks.
TEST_F(ActiveXControl, AMouseMoveOverALiveControlReachesTheDesignView)
{
    class CMovesView : public CHyperView {
    public:
        std::vector<CPoint> moves;
        // Records the move before the base class handles it, so a move counts even if the base
        // does nothing visible with it.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_MOUSEMOVE)
                moves.emplace_back(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return CHyperView::WindowProc(message, wParam, lParam);
        }
    };
    CDesignViewHost host(400, 300, new CMovesView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CMovesView>();
    CGenericOcx* ocx = Insert(host, CTestNativeControl::kClassId, CRect(20, 20, 140, 60), "Ocx1");
    CTestNativeControl* control = ControlOf(ocx);
    ASSERT_NE(control, nullptr);
    // Creating and inserting may cause moves of their own. They are let through and discarded, so
    // that the list below holds just the one sent.
    CUiTestDriver::PumpUntil([] { return false; }, 30);
    view.moves.clear();
    CPoint at(12, 9);
    CWnd* window = WindowOf(ocx);
    CUiTestDriver::SendMouse(*window, Mouse::Move, at);
    // Waits because the move reaches the view through the message queue; it ends with the first
    // move, or after half a second.
    CUiTestDriver::PumpUntil([&] { return !view.moves.empty(); }, 500);
    // The expected point is converted through screen coordinates, so it stays right wherever the
    // control's window stands in the view.
    window->ClientToScreen(&at);
    view.ScreenToClient(&at);
    // Comparing the whole list also checks the number: one move on the control gives exactly one
    // in the view.
    EXPECT_EQ(view.moves, std::vector<CPoint>{at});
}

// A control and the window that shows it let go of each other, whichever
// goes first: a control without its window still takes a property, and a
// window without its control paints nothing.
TEST_F(ActiveXControl, AControlAndItsWindowLetGoOfEachOtherWhicheverGoesFirst)
{
    CDesignViewHost host(200, 100);
    ASSERT_TRUE(host.IsCreated());
    const CRect place(10, 10, 90, 50);

    CTestNativeControl control;
    // The window is held by a pointer so that the test can destroy it while the control, a local,
    // lives on. The second half swaps the two roles.
    auto window = std::make_unique<CNativeControlWnd>(control);
    ASSERT_TRUE(window->Create(&host.View(), WS_CHILD | WS_VISIBLE, place, 4001));
    EXPECT_EQ(control.GetWindow(), window.get());
    EXPECT_TRUE(control.HasWindow());
    window.reset();
    EXPECT_EQ(control.GetWindow(), nullptr);
    EXPECT_FALSE(control.HasWindow());
    EXCEPINFO excep;
    // The put must succeed and mark the control as changed although there is no window left to
    // repaint.
    EXPECT_EQ(InvokePropertyPut(control, DISPID_CAPTION, ScriptValue(CString("Alone")), excep), S_OK);
    EXPECT_TRUE(control.IsDirty());

    auto gone = std::make_unique<CTestNativeControl>();
    CNativeControlWnd orphan(*gone);
    ASSERT_TRUE(orphan.Create(&host.View(), WS_CHILD | WS_VISIBLE, place, 4002));
    gone.reset();
    EXPECT_EQ(orphan.GetControl(), nullptr);
    // Invalidate marks the window and UpdateWindow makes it paint at once. The check is that
    // painting without a control gets through without touching the destroyed one.
    orphan.Invalidate();
    orphan.UpdateWindow();
}

TEST_F(ActiveXControl, AnUnknownClassKeepsWhatItReadAndShowsThePlaceholder)
{
    CDesignViewHost host(240, 120);
    ASSERT_TRUE(host.IsCreated());
    CGenericOcx* ocx = Insert(host, kUnknownClassId, CRect(20, 20, 200, 90), "Ocx1");
    // The fields are filled by hand with what reading a file would have left in them: a type name,
    // a state block and two bindings.
    ocx->m_strTypeName = "Mystery";
    const BYTE state[] = {9, 8, 7, 6, 5};
    ocx->m_ocx.SetBytes(state, 5);
    CBoundValue a, b;
    a.SetExpression("Beep");
    a.SetSignature(-600, "Click", "");
    b.SetSignature(7, "Done", "(Result)");
    ocx->m_events = {a, b};
    // The count is kept apart from the array, so both have to be set to agree.
    ocx->m_nEventCount = 2;
    EXPECT_EQ(ocx->GetNativeControl(), nullptr);
    EXPECT_FALSE(ocx->CreateControlWindow());
    // The bindings remain editable without a control: the two ids come from the stored count, as
    // there is no type information for this class.
    const std::vector<UINT> ids = PropertyIds(ocx, 1);
    EXPECT_TRUE(Has(ids, 27392u) && Has(ids, 27393u));
    // "X" is Nothing.
    ScriptValue x;
    DISPPARAMS none;
    // The call itself succeeds. A VT_DISPATCH value with a null pointer is how Automation
    // represents Nothing, so a script can test for it and gets no error.
    ASSERT_EQ(ocx->Invoke(kDispidOcxControl, DISPATCH_PROPERTYGET, none, &x, nullptr), S_OK);
    EXPECT_EQ(x.vt, VT_DISPATCH);
    EXPECT_EQ(x.pdispVal, nullptr);
    // The view's part comes back as it went.
    const std::vector<BYTE> bytes = host.Store();
    // Store, load and store again must give identical bytes, which covers the state block and the
    // bindings that no control could interpret.
    host.Load(bytes);
    EXPECT_EQ(host.Store(), bytes);

    host.View().Invalidate();
    // Forces the paint now, so the picture compared next shows the placeholder and not an earlier
    // state.
    host.View().UpdateWindow();
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(host.View(), kPictures + "activex-unknown.png", 48, 40, &why)) << why;
}

TEST_F(ActiveXControl, ADamagedEventCountCutsTheViewPartShort)
{
    // -1 is what an object that never got its bindings stores, so it must load. -2 lies just below
    // the accepted range and 33 just above the limit of 32.
    const struct {
        SHORT count;
        BOOL cut;
    } cases[] = {{-1, FALSE}, {-2, TRUE}, {33, TRUE}};
    for (const auto& c : cases) {
        CDesignViewHost host(240, 120);
        ASSERT_TRUE(host.IsCreated());
        host.AddRectangle(CRect(10, 10, 50, 40), "Rect1");
        CGenericOcx* ocx = Insert(host, kUnknownClassId, CRect(60, 10, 200, 90), "Ocx1");
        EXPECT_EQ(ocx->GetEventCount(), -1);
        std::vector<BYTE> bytes = host.Store();
        // The count follows the tag, the class id and the DISPID.
        std::vector<BYTE> key = {0x03, 0xCD, 0xCD, 0xBA};
        // Adds the first four bytes of the class id to the tag, because the tag alone could match
        // the part of another object.
        key.insert(key.end(), reinterpret_cast<const BYTE*>(&kUnknownClassId.Data1),
                   reinterpret_cast<const BYTE*>(&kUnknownClassId.Data1) + 4);
        const auto at = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
        ASSERT_NE(at, bytes.end());
        // From the start of the match, 4 bytes of tag, 16 of class id and 4 of DISPID put the
        // count 24 bytes further on.
        const size_t count = static_cast<size_t>(at - bytes.begin()) + 4 + 16 + 4;
        // The stored count is -1, so its low byte has to be 0xFF. This confirms the offset before
        // anything is overwritten.
        ASSERT_EQ(bytes[count], 0xFF);
        // The count is 16 bits with the low byte first: 33 is written as 21 00 and -2 as FE FF.
        bytes[count] = static_cast<BYTE>(c.count & 0xFF);
        bytes[count + 1] = static_cast<BYTE>((c.count >> 8) & 0xFF);
        // The bytes are read into a second host, so objects found there can only come from the
        // loaded data.
        CDesignViewHost read(240, 120);
        ASSERT_TRUE(read.IsCreated());
        read.Load(bytes);
        EXPECT_EQ(read.View().WasCutShort(), c.cut) << c.count;
        // The controls stand first: a cut there loses the objects after it.
        EXPECT_EQ(read.Find("Ocx1") != nullptr, !c.cut) << c.count;
        EXPECT_EQ(read.Find("Rect1") != nullptr, !c.cut) << c.count;
        if (!c.cut)
            EXPECT_EQ(read.Store(), bytes) << "round-trips without bindings";
    }
}

// --- a running form ---------------------------------------------------------------------------------

class ActiveXRun : public ActiveXControl {
protected:
    // Runs after the base fixture's setup. The script directory is a process-wide setting, so the
    // old one is kept for TearDown and a temporary one takes its place. Message boxes are recorded
    // and answered with OK, as an open box would stop the test; their texts then serve as the
    // error report.
    void SetUp() override
    {
        ActiveXControl::SetUp();
        m_previousDirectory = HyperSettings()->m_strScriptDirectory;
        HyperSettings()->m_strScriptDirectory = CString(m_scripts.Path().c_str());
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text.ToUtf8());
            return IDOK;
        });
    }
    void TearDown() override
    {
        // Restores the setting first and the registry last, the reverse of the setup.
        HyperSettings()->m_strScriptDirectory = m_previousDirectory;
        ActiveXControl::TearDown();
    }
    // Adds an object to a form that the application made, where no design host is at hand. It is
    // attached to the view before it enters the list, and updated last, when its place and code
    // are known. The list holds the pointer from then on.
    template <class T>
    T* Place(CHyperView* view, T* object, const char* code, CRect r)
    {
        object->AttachToView(view, &r, TRUE);
        object->m_strObjectCode = code;
        // The view names the index because position matters: controls stand ahead of the drawn
        // objects.
        view->GetObjects().InsertAt(view->GetInsertionIndex(object), object);
        object->OnUpdate(FALSE, 0);
        return object;
    }

    // Members are destroyed in reverse order, so the driver, the recorded texts and the temporary
    // directory outlive the application declared last, and the message box handler never refers to
    // a vector already gone.
    CUiTestDriver m_driver;
    std::vector<std::string> m_boxes;
    vtest::TempDir m_scripts;
    CString m_previousDirectory;
    vtest::FormDesignApp m_app;
};

TEST_F(ActiveXRun, ClickRunsItsEventProcedureWithTheArgumentsAndXReachesTheControl)
{
    CHyperOleDoc* doc = m_app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = vtest::FormDesignApp::FrameOf(doc);
    CHyperView* view = vtest::FormDesignApp::ViewOf(doc);
    auto* log = Place(view, new CTextOb, "Log", CRect(10, 100, 200, 130));
    log->SetText("");
    auto* made = new CGenericOcx;
    made->SetControlInfo(CTestNativeControl::kClassId, "TestCtrl", "Vandrel Test Control");
    CGenericOcx* ocx = Place(view, made, "Ocx1", CRect(10, 10, 130, 50));
    ASSERT_EQ(ocx->GetEventCount(), 3);
    // X and Y here are the arguments of the Click event, named by its "(X, Y)" list. The text is
    // appended to the old one, so a second run of the procedure would leave two pairs of brackets.
    ocx->GetEventBinding(0)->SetExpression("Log.Text = Log.Text & \"[\" & X & \",\" & Y & \"]\"");
    // In this expression X is the object's member that gives access to the control itself, a
    // different thing from the event argument above.
    view->GetFormOb()->m_bvInitialize.SetExpression("Ocx1.X.Caption = \"a\"");
    doc->SetModifiedFlag(FALSE);

    // Ctrl+E switches between designing and running: here it starts the form, and at the end of
    // the test it leads back to design mode.
    CUiTestDriver::SendKey(*frame->GetCurrentView(), 'E', CString(), FCONTROL);
    vtest::FormDesignApp::Pump();
    ASSERT_FALSE(frame->IsDesignMode()) << (m_boxes.empty() ? "" : m_boxes[0]);
    // Looks the object up by its code again and does not assume that the running form still uses
    // the object placed while designing.
    auto* running = dynamic_cast<CGenericOcx*>(view->FindObjectByCode("Ocx1"));
    ASSERT_NE(running, nullptr);
    CTestNativeControl* control = ControlOf(running);
    ASSERT_NE(control, nullptr);
    // The caption can only come from the form's Initialize script, so this shows that the script
    // ran and reached the control.
    EXPECT_EQ(control->m_strCaption, CString("a"));
    CWnd* window = WindowOf(running);
    // The position is relative to the control's window, and the same numbers must arrive as the
    // event's arguments, giving [5,7].
    CUiTestDriver::SendMouse(*window, Mouse::LeftDown, CPoint(5, 7));
    CUiTestDriver::SendMouse(*window, Mouse::LeftUp, CPoint(5, 7));
    vtest::FormDesignApp::Pump();
    auto* runningLog = dynamic_cast<CHyperOb*>(view->FindObjectByCode("Log"));
    ASSERT_NE(runningLog, nullptr);
    CString text;
    runningLog->GetText(text);
    EXPECT_EQ(text, CString("[5,7]"));
    // The streamed part is evaluated only when the check fails, so m_boxes[0] is not read from an
    // empty vector.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];

    CUiTestDriver::SendKey(*frame->GetCurrentView(), 'E', CString(), FCONTROL);
    vtest::FormDesignApp::Pump();
    EXPECT_TRUE(frame->IsDesignMode());
}

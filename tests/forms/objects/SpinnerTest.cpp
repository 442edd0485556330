// The spinner and the data-bound spinner: a new spinner, its resizing, its
// archives, properties and script members, the up-down window it makes
// (range, position, base, acceleration), the bound spinner stepping its
// variable under real input, and a live spinner in the design view, which
// a click selects without stepping it.

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/SpinnerOb.h"
#include "forms/objects/SpinnerRt.h"
#include "forms/script/Variables.h"
#include "forms/views/ControlPeers.h"
#include "forms/views/HyperView.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/forms/DesignViewHost.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/draw/DC.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;
using vtest::Load;
using vtest::Store;

// Sets a property the way a script does: the name is resolved to a DISPID, then Invoke gets the
// value. A failed lookup returns before Invoke, so one SUCCEEDED check in a caller covers both
// steps.
HRESULT Put(CScriptObjectBase& object, const char* name, ScriptValue v)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    // A property put must label its value with the named argument DISPID_PROPERTYPUT; the 1, 1 are
    // one argument, one of them named. Both pointers refer to locals, so they hold only for this
    // call.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&v, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

// The acceleration table of a spinner's window.
std::vector<UDACCEL> AccelTable(CSpinnerOb& spinner)
{
    std::vector<UDACCEL> table(CSpinnerOb::kMaxAccelEntries);
    // The window must exist already, as its pointer is used here unchecked.
    const int n = static_cast<int>(ControlWindowOf<CSpinButtonCtrl>(spinner.GetUpDown())->GetAccel(CSpinnerOb::kMaxAccelEntries, table.data()));
    // The count is clamped before it becomes a size: a negative one would turn into a huge size_t,
    // and one above the limit would add entries the window never filled.
    table.resize(static_cast<size_t>(std::clamp(n, 0, CSpinnerOb::kMaxAccelEntries)));
    return table;
}

// A windowed form with a variable server behind it, for spinners that need a real up-down window.
// Add the objects and set their fields, then call Start; a spinner added after that needs
// RecreateControl.
struct RunningForm {
    RunningForm() { form.View().SetServer(&server); }
    ~RunningForm()
    {
        // Runs before the members are destroyed, so the view and the server are both still there
        // when the run ends. A form that was never started skips it.
        if (running)
            form.View().ResetForm(TRUE);
    }
    // Hands back the same pointer with its own type, so a test can go on setting fields. The
    // object comes from new and is not deleted here.
    template <class T> T* Add(T* object, const CRect& place)
    {
        form.View().AddObject(object, &place, TRUE, TRUE);
        return object;
    }
    void Start()
    {
        form.View().ResetForm(FALSE);
        running = true;
    }

    // Declared before the form so that it is destroyed after it: the view is given this server's
    // address.
    vartest::CStampServer server;
    vtest::CWindowedFormView form{300, 200};
    bool running = false;
};

// The release is queued before the press is sent. A press handler that tracks the mouse until the
// button comes up finds it waiting, and the pump delivers it otherwise, so the arrow is not left
// held down and repeating.
void Click(CWnd& window, CPoint at)
{
    CUiTestDriver::PostMouse(window, Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(window, Mouse::LeftDown, at);
    AfxPumpWaitingMessages();
}

} // namespace

TEST(Spinner, ANewSpinnerAndItsWindowStyle)
{
    vtest::CFormViewDouble view;
    CSpinnerOb spinner;
    // No place is passed, so the rectangle checked next is the spinner's own default.
    spinner.AttachToView(&view, nullptr, TRUE);
    // Vertical, 13 x 22, wrapping, 0 in 0 to 100, no buddy.
    EXPECT_EQ(spinner.GetDrawRect(), CRect(0, 0, 13, 22));
    EXPECT_EQ(spinner.GetGeometry()->m_sizeMin, CSize(13, 13));
    EXPECT_FALSE(spinner.IsHorizontal());
    EXPECT_EQ(spinner.m_nValue, 0);
    EXPECT_EQ(spinner.m_nMinimum, 0);
    EXPECT_EQ(spinner.m_nMaximum, 100);
    EXPECT_EQ(spinner.m_nEditBuddy, 0);
    CString type;
    spinner.GetTypeName(type);
    EXPECT_EQ(type, CString("Spinner"));
    // Vertical has no bit of its own: it is the absence of UDS_HORZ. The arrow-key and
    // no-thousands bits appear in both styles checked here, whatever the fields say.
    EXPECT_EQ(spinner.GetWindowStyle(),
              WS_CHILD | WS_VISIBLE | WS_TABSTOP | UDS_WRAP | UDS_ARROWKEYS | UDS_NOTHOUSANDS);
    // Orientation and buddy hold the style bits themselves, while wrap is a switch: 0 drops
    // UDS_WRAP from the style.
    spinner.m_nOrientation = UDS_HORZ;
    spinner.m_nWrapAround = 0;
    spinner.m_nEditBuddy = UDS_SETBUDDYINT | UDS_AUTOBUDDY;
    EXPECT_EQ(spinner.GetWindowStyle(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | UDS_HORZ | UDS_SETBUDDYINT |
                                            UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS);
    // The window is wanted in the design view too, and made by the base.
    view.m_bDesignMode = TRUE;
    EXPECT_TRUE(spinner.IsWindowNeeded());
    EXPECT_FALSE(spinner.CreatesOwnWindow());
}

TEST(Spinner, AVerticalSpinnerKeepsItsMinimumWidth)
{
    vtest::CFormViewDouble view;
    CSpinnerOb spinner;
    spinner.AttachToView(&view, nullptr, TRUE);
    struct Case {
        int orientation;
        int handle;
        CRect proposed, result;
        int answer;
    };
    // The edge being dragged gives way and the opposite one stays. From the right, 0 to 40 becomes
    // 0 to 13; from the left, -20 to 13 also becomes 0 to 13, measured back from the right edge.
    // Height is left as proposed. FALSE does not mean "changed": the horizontal spinner answers it
    // with its rectangle untouched.
    const Case cases[] = {
        {0, 5, CRect(0, 0, 40, 22), CRect(0, 0, 13, 22), FALSE},      // right edge
        {0, 2, CRect(0, 0, 40, 50), CRect(0, 0, 13, 50), FALSE},      // bottom-right
        {0, 7, CRect(-20, 0, 13, 22), CRect(0, 0, 13, 22), FALSE},    // left edge
        {0, 0, CRect(-20, -5, 13, 22), CRect(0, -5, 13, 22), FALSE},  // top-left
        {0, 6, CRect(0, 0, 13, 60), CRect(0, 0, 13, 60), TRUE},       // already that wide
        {UDS_HORZ, 5, CRect(0, 0, 40, 22), CRect(0, 0, 40, 22), FALSE}, // a horizontal one: any width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " handle " << c.handle);
        spinner.m_nOrientation = c.orientation;
        // OnResizing corrects the rectangle in place, so it gets a copy of the constant case.
        CRect proposed = c.proposed;
        EXPECT_EQ(spinner.OnResizing(c.handle, &proposed), c.answer);
        EXPECT_EQ(proposed, c.result);
    }
}

TEST(Spinner, TheWindowTakesRangePositionBaseAndAcceleration)
{
    RunningForm run;
    auto* spinner = run.Add(new CSpinnerOb, CRect(10, 10, 23, 32));
    spinner->m_nMinimum = -5;
    spinner->m_nMaximum = 70000; // cut to its low 16 bits
    spinner->m_nValue = 7;
    spinner->m_nDecimalBase = 16;
    run.Start();
    CSpinButtonCtrl* spin = ControlWindowOf<CSpinButtonCtrl>(spinner->GetUpDown());
    ASSERT_NE(spin, nullptr);
    int lower = 0, upper = 0;
    spin->GetRange(lower, upper);
    EXPECT_EQ(lower, -5);
    // 70000 - 65536 = 4464, which still fits a signed 16-bit value, so the range is -5 to 4464 and
    // the position 7 lies inside it.
    EXPECT_EQ(upper, static_cast<SHORT>(70000 & 0xFFFF));
    // The position is in the low word only; the cast to SHORT restores the sign a negative
    // position would need.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(spin->GetPos())), 7);
    EXPECT_EQ(spin->GetBase(), 16u);
    EXPECT_TRUE(spin->IsWindowVisible());

    // IncrAccelerator multiplies every step of the table the window reports;
    // 1 leaves it as it is.
    auto* plain = run.Add(new CSpinnerOb, CRect(40, 10, 53, 32));
    auto* fast = run.Add(new CSpinnerOb, CRect(70, 10, 83, 32));
    fast->m_nIncrAccelerator = 5;
    // Both spinners joined a form that was already running, and the multiplier was set after Add,
    // so the windows are made anew to pick it up.
    ASSERT_TRUE(plain->RecreateControl());
    ASSERT_TRUE(fast->RecreateControl());
    const std::vector<UDACCEL> normal = AccelTable(*plain);
    const std::vector<UDACCEL> faster = AccelTable(*fast);
    // An empty table would let the loop below pass without comparing anything.
    ASSERT_FALSE(normal.empty());
    ASSERT_EQ(faster.size(), normal.size());
    // The plain spinner's window serves as the yardstick, so no default table is written down
    // here. Where it steps by 1, the fast one must step by 5 after the same number of seconds.
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_EQ(faster[i].nSec, normal[i].nSec);
        EXPECT_EQ(faster[i].nInc, 5 * normal[i].nInc);
    }
}

TEST(Spinner, ABoundSpinnerStepsItsVariableWithinItsBounds)
{
    RunningForm run;
    auto* value = new CVarLong;
    // 12 is the id that ties the two together: the spinner's m_nValueID has to carry the same
    // number.
    run.server.RegisterVariable(value, 12, 1, -1, static_cast<VarServerCallback>(&vartest::CStampServer::Always));
    // Set before Start, so that the window opens at -3 and not at a default.
    value->SetValue(-3);
    auto* spinner = run.Add(new CSpinnerRt, CRect(10, 10, 23, 32));
    spinner->m_nValueID = 12;
    spinner->m_bvMinimumEq.SetValue(CBoundValue::kConstant, "-10");
    spinner->m_bvMaximumEq.SetValue(CBoundValue::kConstant, "10");
    run.Start();
    CSpinButtonCtrl* spin = ControlWindowOf<CSpinButtonCtrl>(spinner->GetUpDown());
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->IsWindowEnabled());
    int lower = 0, upper = 0;
    spin->GetRange(lower, upper);
    EXPECT_EQ(lower, -10);
    EXPECT_EQ(upper, 10);
    EXPECT_EQ(spinner->GetWindowPosition(), -3);

    // A click on the lower arrow steps down; the form's exchange writes it.
    CRect client;
    spin->GetClientRect(&client);
    // Three pixels above the bottom edge is well inside the lower arrow of a vertical spinner.
    Click(*spin, CPoint(client.Width() / 2, client.bottom - 3));
    EXPECT_EQ(spinner->GetWindowPosition(), -4);
    EXPECT_EQ(value->GetValue(FALSE), -3) << "until the exchange";
    // TRUE is the saving direction, from the window to the variable. Until then the step from -3
    // to -4 exists in the window alone.
    run.form.View().UpdateData(TRUE);
    EXPECT_EQ(value->GetValue(FALSE), -4);
    // A second exchange in the same direction finds the window and the variable both at -4.
    CDataExchange saving(&run.form.View(), TRUE);
    EXPECT_EQ(spinner->OnRunIdle(&saving), 0) << "nothing more to write";

    // Automation: the bounds become constants, a new ValueID prepares the run again.
    EXPECT_TRUE(SUCCEEDED(Put(*spinner, "MaximumEq", ScriptValue(LONG(20)))));
    EXPECT_EQ(spinner->m_bvMaximumEq.GetValueText(), CString("20"));
    // The id is the same 12 as before, yet putting it is enough to bring the new maximum to the
    // window: the range is read again through the same pointer and now ends at 20.
    EXPECT_TRUE(SUCCEEDED(Put(*spinner, "ValueID", ScriptValue(LONG(12)))));
    spin->GetRange(lower, upper);
    EXPECT_EQ(upper, 20);
}

TEST(Spinner, AReadOnlyVariableLeavesTheSpinnerDisabled)
{
    RunningForm run;
    // Registered as a getter, the value can be read but not written, so a step would have nowhere
    // to go. The window is still made, only disabled.
    run.server.RegisterGetter(new CGetLong, 12);
    auto* spinner = run.Add(new CSpinnerRt, CRect(10, 10, 23, 32));
    spinner->m_nValueID = 12;
    run.Start();
    ASSERT_NE(spinner->GetUpDown(), nullptr);
    EXPECT_FALSE(spinner->GetUpDown()->IsWindowEnabled());
}

TEST(Spinner, InDesignAClickOnALiveSpinnerSelectsItWithoutStepping)
{
    vtest::CDesignViewHost host(300, 200);
    ASSERT_TRUE(host.IsCreated());
    auto* spinner = static_cast<CSpinnerOb*>(host.Add(new CSpinnerOb, CRect(40, 40, 53, 62), "Spin1"));
    // Pending painting and queued messages are dealt with before the window is looked up and its
    // position noted.
    host.View().UpdateWindow();
    AfxPumpWaitingMessages();
    CSpinButtonCtrl* spin = ControlWindowOf<CSpinButtonCtrl>(spinner->GetUpDown());
    ASSERT_NE(spin, nullptr) << "the design view shows a live window";
    EXPECT_TRUE(spin->IsWindowVisible());
    // The press lands three pixels from the top, on the upper arrow. Had the control handled it,
    // the position would differ from this one.
    const int before = ControlWindowOf<CSpinButtonCtrl>(spinner->GetUpDown())->GetPos();
    CRect client;
    spin->GetClientRect(&client);
    // The press reaches the view, which tracks the spinner; the release
    // comes to the view that holds the mouse then.
    CUiTestDriver::SendMouse(*spin, Mouse::LeftDown, CPoint(client.Width() / 2, 3));
    // The release goes to the view, not the spinner, and mouse points are relative to the window
    // that receives them. The point therefore travels through screen coordinates: (6, 3) in a
    // window at (40, 40) is (46, 43) in its parent.
    CPoint released(client.Width() / 2, 3);
    spin->ClientToScreen(&released);
    host.View().ScreenToClient(&released);
    CUiTestDriver::PostMouse(host.View(), Mouse::LeftUp, released);
    AfxPumpWaitingMessages();
    EXPECT_EQ(host.View().GetCurrentObject(), spinner);
    EXPECT_EQ(spin->GetPos(), before);
}

TEST(Spinner, ArchivesRoundTripAndPropertiesListTheirChoices)
{
    CSpinnerRt spinner;
    // Orientation, wrap and buddy are moved off the defaults of a new spinner, so a field the
    // archive lost would show up after loading.
    spinner.m_nAccelerator = 'P';
    spinner.m_crBack = RGB(4, 5, 6);
    spinner.m_nOrientation = UDS_HORZ;
    spinner.m_nWrapAround = 0;
    spinner.m_nEditBuddy = UDS_SETBUDDYINT | UDS_AUTOBUDDY;
    spinner.m_nDecimalBase = 16;
    spinner.m_nIncrAccelerator = 5;
    spinner.m_nTabStop = 0;
    spinner.m_nHelpButton = 1;
    spinner.m_nValueID = 9;
    spinner.m_bvMinimumEq.SetValue(CBoundValue::kConstant, "-10");
    // One bound is a constant and the other an expression, so both kinds of bound value pass
    // through the archive.
    spinner.m_bvMaximumEq.SetExpression("Limit");
    const std::vector<unsigned char> bytes = Store(spinner);
    CSpinnerRt read;
    Load(read, bytes);
    EXPECT_EQ(read.m_nAccelerator, 'P');
    EXPECT_EQ(read.m_crBack, RGB(4, 5, 6));
    EXPECT_EQ(read.m_nOrientation, UDS_HORZ);
    EXPECT_EQ(read.m_nWrapAround, 0);
    EXPECT_EQ(read.m_nEditBuddy, UDS_SETBUDDYINT | UDS_AUTOBUDDY);
    EXPECT_EQ(read.m_nDecimalBase, 16);
    EXPECT_EQ(read.m_nIncrAccelerator, 5);
    EXPECT_EQ(read.m_nTabStop, 0);
    EXPECT_EQ(read.m_nHelpButton, 1);
    EXPECT_EQ(read.m_nValueID, 9);
    EXPECT_TRUE(read.m_bvMaximumEq.IsEqual(spinner.m_bvMaximumEq));
    // Equal bytes also cover what has no check of its own above, such as the minimum bound.
    EXPECT_EQ(Store(read), bytes);
    CSpinnerRt copy;
    copy.CopyFrom(&read);
    // Stored bytes stand in for a field-by-field comparison: whatever the archive holds, CopyFrom
    // must carry over.
    EXPECT_EQ(Store(copy), bytes);

    // The spinner's own descriptors close its list; the bound one's follow.
    CObArray list;
    read.GetProperties(list, 1);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // The caller owns the descriptors GetProperties adds, so the id is taken first and the
        // object deleted after.
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
        delete list.GetAt(i);
    }
    const std::vector<UINT> own = {kIdsPropAccelerator, kIdsPropStyleOrientation, kIdsPropWrapAround, kIdsPropEditBuddy,
                                   kIdsPropDecimalBase, kIdsPropIncrAccelerator, kIdsPropValueID, kIdsPropMinimumEq,
                                   kIdsPropMaximumEq};
    // Must stop the test when it fails: with a shorter list, the subtraction from end() below
    // would reach before the first element.
    ASSERT_GE(ids.size(), own.size());
    EXPECT_EQ(std::vector<UINT>(ids.end() - static_cast<std::ptrdiff_t>(own.size()), ids.end()), own);
    struct Choices {
        UINT id;
        std::vector<int> values;
    };
    // 0x12 is UDS_SETBUDDYINT (0x02) with UDS_AUTOBUDDY (0x10), the pair the buddy field holds
    // when on. The values are compared in order, so rearranging a combo's choices fails here too.
    for (const Choices& c : {Choices{kIdsPropStyleOrientation, {UDS_HORZ, 0}}, Choices{kIdsPropWrapAround, {0, 1}},
                             Choices{kIdsPropEditBuddy, {0, 0x12}}, Choices{kIdsPropDecimalBase, {16, 10}}}) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CPropOb> made(read.CreateProperty(c.id, 1));
        auto* combo = dynamic_cast<CPropCombo*>(made.get());
        ASSERT_NE(combo, nullptr);
        std::vector<int> values;
        for (INT_PTR i = 0; i < combo->m_choices.GetSize(); ++i)
            values.push_back(combo->m_choices.GetChoice(i)->m_nData);
        EXPECT_EQ(values, c.values);
    }
    std::unique_ptr<CPropOb> increment(read.CreateProperty(kIdsPropIncrAccelerator, 1));
    CString refusal;
    // The accepted range ends at 1000 and excludes 0, which as a multiplier would reduce every
    // step to nothing.
    EXPECT_FALSE(increment->ParseValue("0", &refusal));
    EXPECT_TRUE(increment->ParseValue("1000", &refusal));
    EXPECT_FALSE(increment->ParseValue("1001", &refusal));
    std::unique_ptr<CPropOb> bound(read.CreateProperty(kIdsPropMinimumEq, 1));
    auto* basic = dynamic_cast<CPropBasic*>(bound.get());
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->m_nValueType, 3);
    EXPECT_EQ(basic->m_nEditorCode, 12);
}

TEST(Spinner, TheDesignImageHasTwoRaisedHalvesWithArrows)
{
    vtest::CFormViewDouble view;
    CSpinnerOb spinner;
    const CRect place(0, 0, 13, 22);
    spinner.AttachToView(&view, &place, TRUE);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    struct Case {
        int orientation;
        CRect place;
        CPoint firstTip, secondTip; // a pixel of each arrow
    };
    // Vertical: the up arrow in the top half, the down arrow in the bottom one;
    // horizontal: left, then right.
    for (const Case& c : {Case{0, CRect(0, 0, 13, 22), CPoint(6, 4), CPoint(6, 15)},
                          Case{UDS_HORZ, CRect(0, 0, 30, 13), CPoint(6, 6), CPoint(22, 6)}}) {
        SCOPED_TRACE(c.orientation);
        spinner.m_nOrientation = c.orientation;
        spinner.SetPosition(&c.place);
        // The canvas is larger than either spinner and filled with a colour the drawing does not
        // use, so an untouched pixel can be told apart.
        const auto picture = CUiTestDriver::Drawn(CSize(40, 30), RGB(255, 0, 255), [&](CDC& dc) {
            spinner.DrawDesignImage(&dc);
        });
        // The 22-pixel height splits at 11, putting y = 4 and y = 15 in different halves; the
        // 30-pixel width splits at 15, between x = 6 and x = 22.
        EXPECT_EQ(picture.Pixel(c.firstTip.x, c.firstTip.y), text);
        EXPECT_EQ(picture.Pixel(c.secondTip.x, c.secondTip.y), text);
        EXPECT_EQ(picture.Pixel(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "a raised frame";
        // A rectangle's right and bottom lie just past its last pixel, so (13, 22) is the first
        // point diagonally outside the vertical spinner.
        EXPECT_EQ(picture.Pixel(c.place.right, c.place.bottom), RGB(255, 0, 255)) << "nothing outside";
    }
}

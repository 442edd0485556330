// The check box and the radio group with their data-bound variants: the
// picture rule of their base, states and values, the height lock, rows,
// archives in current and older layouts, and running forms under real
// clicks, bound to variables.

#include "forms/kit/HyperTracker.h"
#include "forms/objects/CheckOb.h"
#include "forms/objects/CheckRt.h"
#include "forms/objects/RadioOb.h"
#include "forms/objects/RadioRt.h"
#include "forms/script/Variables.h"
#include "forms/views/ControlPeers.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/forms/DesignViewHost.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Mouse = CUiTestDriver::Mouse;

// A picture of w × h without a file.
void MakePicture(CExtDib& picture, int w, int h)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // The bitmap gets no pixels, as the tests using it depend on the picture's size alone.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(w, h, 1, 32, nullptr));
    ASSERT_TRUE(picture.CreateFromBitmap(&dc, &bitmap, 24, FALSE));
    // The kind is set to an embedded image, so no path is involved.
    picture.m_nKind = CExtDib::kImage;
}

// A form view in a window, connected to a variable server for the lifetime of the object. Objects
// are added and bound first; Start then brings the form to life, and the destructor ends the run
// if there was one.
struct RunningForm {
    RunningForm() { form.View().SetServer(&server); }
    ~RunningForm()
    {
        // TRUE ends the run that Start began with FALSE. It comes before the server is detached,
        // so the form still has its variables while it stops.
        if (running)
            form.View().ResetForm(TRUE);
        form.View().SetServer(nullptr);
    }
    // Returns the object it was given, with its own type, so a test can go on setting it up. The
    // tests don't delete it.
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
    CVarLong* Long(WORD id, LONG value, bool gui = true)
    {
        auto* variable = new CVarLong;
        server.RegisterVariable(variable, id, 1, -1,
                                gui ? static_cast<VarServerCallback>(&vartest::CStampServer::Always) : nullptr);
        variable->SetValue(value);
        return variable;
    }

    // Declared before the form, so it is destroyed after it: the view doesn't outlive its server.
    vartest::CStampServer server;
    vtest::CWindowedFormView form{300, 200};
    bool running = false;
};

void Click(CWnd& window, CPoint at = CPoint(4, 4))
{
    // The release is queued before the press is sent, so a press that waits for it in its own loop
    // can end. The pump then delivers what is left.
    CUiTestDriver::PostMouse(window, Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(window, Mouse::LeftDown, at);
    AfxPumpWaitingMessages();
}

} // namespace

TEST(BitmapButton, PicturesAreUsedOnlyWhenAllAreSetSquareAndOfOneSize)
{
    struct Case {
        const char* what;
        CSize on;
        CSize off; // (0, 0): no picture
        BOOL used;
    };
    // One condition fails in each of the last three rows: the sizes differ, the pictures aren't
    // square, or the off picture is missing.
    for (const Case& c : {Case{"two square pictures of one size", {16, 16}, {16, 16}, TRUE},
                          Case{"16 × 16 and 16 × 15", {16, 16}, {16, 15}, FALSE},
                          Case{"two of one size, not square", {20, 16}, {20, 16}, FALSE},
                          Case{"an on picture alone", {16, 16}, {0, 0}, FALSE}}) {
        SCOPED_TRACE(c.what);
        CCheckOb check;
        MakePicture(check.m_pictures[0], c.on.cx, c.on.cy);
        if (c.off.cx)
            MakePicture(check.m_pictures[1], c.off.cx, c.off.cy);
        // This step decides whether the pictures are used, so it comes after both are in place.
        check.LoadBitmaps();
        EXPECT_EQ(check.HasBitmaps(), c.used);
        // With usable pictures the box is as large as they are, here 16; otherwise it has its own
        // size of 13.
        EXPECT_EQ(check.GetBoxSize(), c.used ? c.on.cx : 13);
    }
    // The automation setters record path and kind only.
    CCheckOb check;
    DISPID id = 0;
    ASSERT_TRUE(SUCCEEDED(check.GetIDsOfNames("BitmapOffState", &id)));
    ScriptValue path(CString("Missing\\Off.bmp"));
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&path, &named, 1, 1};
    EXPECT_TRUE(SUCCEEDED(check.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr)));
    // The file doesn't exist, yet the put succeeds, with the path stored as given and the kind set
    // to linked.
    EXPECT_EQ(check.m_pictures[1].m_nKind, CExtDib::kLinked);
    EXPECT_EQ(check.m_pictures[1].m_strPath, CString("Missing\\Off.bmp"));
}

TEST(CheckBox, ValuesWrapByTheStateCountAndTheSystemLookKeepsItsHeight)
{
    struct Case {
        int style;
        int ownerDrawn;
        LONG value;
        int state;
    };
    // The value is taken as a remainder by the number of states: 5 gives 1 of two and 2 of three.
    // An owner-drawn box counts two states even in the three-state style, so 5 gives 1. A value of
    // -1 behaves as an unsigned number: 0xFFFFFFFF leaves 1 for two states and 0 for three.
    for (const Case& c : {Case{CCheckOb::kTwoState, 0, 5, 1}, Case{CCheckOb::kThreeState, 0, 5, 2},
                          Case{CCheckOb::kThreeState, 11, 5, 1}, Case{CCheckOb::kTwoState, 0, -1, 1},
                          Case{CCheckOb::kThreeState, 0, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.style << "/" << c.ownerDrawn << " <- " << c.value);
        CCheckOb check;
        check.m_nButtonStyle = c.style;
        check.m_nOwnerDrawn = c.ownerDrawn;
        check.SetCheckState(c.value);
        EXPECT_EQ(check.m_nCheck, c.state);
    }
    CCheckOb check;
    EXPECT_EQ(check.m_strCaption, CString("CheckButton")) << "a new box's caption is its type name";
    check.m_nOwnerDrawn = 0;
    check.EnsureGeometry();
    // The smallest height is set by hand, so the drags below don't depend on measuring a font.
    check.GetGeometry()->m_sizeMin = CSize(12, 21);
    struct Drag {
        int handle;
        CRect proposed;
        int result;
        CRect kept;
    };
    // The height goes back to 21 by moving the dragged edge: handle 1 keeps the bottom, so the top
    // becomes 40 - 21 = 19, and handle 6 keeps the top. Handle 5 answers FALSE but leaves the
    // rectangle as it is. A height that already fits is accepted with TRUE.
    for (const Drag& d : {Drag{1, CRect(0, 0, 100, 40), FALSE, CRect(0, 19, 100, 40)},
                          Drag{6, CRect(0, 0, 100, 40), FALSE, CRect(0, 0, 100, 21)},
                          Drag{5, CRect(0, 0, 120, 40), FALSE, CRect(0, 0, 120, 40)},
                          Drag{2, CRect(0, 0, 90, 21), TRUE, CRect(0, 0, 90, 21)}}) {
        SCOPED_TRACE(d.handle);
        CRect r = d.proposed;
        EXPECT_EQ(check.OnResizing(d.handle, &r), d.result);
        EXPECT_EQ(r, d.kept);
    }
    check.m_nOwnerDrawn = 11;
    CRect any(0, 0, 100, 60);
    EXPECT_TRUE(check.OnResizing(1, &any)) << "an owner-drawn box takes any size";
    EXPECT_EQ(any, CRect(0, 0, 100, 60));
}

TEST(CheckBox, ATriStateBoxCyclesThreeStatesDrawnByTheSystemTwoOwnerDrawn)
{
    struct Case {
        int ownerDrawn;
        std::vector<int> cycle;
    };
    // The box starts unchecked, so the first click gives 1. Drawn by the system it goes on to 2
    // and back to 0; owner-drawn it alternates between 1 and 0.
    for (const Case& c : {Case{0, {1, 2, 0}}, Case{11, {1, 0, 1}}}) {
        SCOPED_TRACE(c.ownerDrawn);
        RunningForm run;
        auto* check = run.Add(new CCheckOb, CRect(10, 10, 150, 34));
        check->m_nButtonStyle = CCheckOb::kThreeState;
        check->m_nOwnerDrawn = c.ownerDrawn;
        check->m_strCaption = "Three";
        run.Start();
        CWnd* window = WindowOf(check->GetWindow());
        ASSERT_NE(window, nullptr);
        // The low four bits are the button's kind: 0xB is owner-drawn, 6 the system's automatic
        // three-state box.
        EXPECT_EQ(window->GetStyle() & 0xF, c.ownerDrawn ? 0xBu : 0x6u);
        for (int expected : c.cycle) {
            Click(*window);
            // The state is compared on the object itself; an owner-drawn button has no check mark
            // in the system that could be asked.
            EXPECT_EQ(check->m_nCheck, expected);
            if (!c.ownerDrawn)
                EXPECT_EQ(window->SendMessage(BM_GETCHECK), expected) << "the system's mark agrees";
        }
    }
}

TEST(CheckBox, ArchivesOfTheBoxAndTheBoundBoxRoundTrip)
{
    CCheckRt written;
    written.m_strCaption = "&Active";
    written.m_nCheck = 2;
    written.m_nAlignLeft = CCheckOb::kAlignLeft;
    written.m_nOwnerDrawn = 0;
    written.m_nValueId = 9;
    written.m_nHelpHotButton = 1;
    written.m_crFore = RGB(10, 20, 30);
    CCheckRt read;
    // Checked before loading: a new box has 1, so the 2 found afterwards must come from the
    // archive.
    EXPECT_EQ(read.m_nCheck, 1) << "a new bound box is checked";
    vtest::Load(read, vtest::Store(written));
    EXPECT_EQ(read.m_strCaption, CString("&Active"));
    EXPECT_EQ(read.m_nCheck, 2);
    EXPECT_EQ(read.m_nAlignLeft, CCheckOb::kAlignLeft);
    EXPECT_EQ(read.m_nOwnerDrawn, 0);
    EXPECT_EQ(read.m_nValueId, 9);
    EXPECT_EQ(read.m_nHelpHotButton, 1);
    EXPECT_EQ(read.m_crFore, RGB(10, 20, 30));
    EXPECT_EQ(vtest::Store(read), vtest::Store(written));
    EXPECT_EQ(read.GetAccelerator(), 'A');
    // The help button's room: 30 with the caption on the left, else 20.
    RunningForm run;
    auto* bound = run.Add(new CCheckRt, CRect(0, 0, 100, 24));
    bound->m_nHelpHotButton = 1;
    // The width is 100, so the rectangle ends at 100 - 20 = 80, or at 100 - 30 = 70 with the
    // caption on the left.
    for (auto [align, right] : {std::pair{0, 80}, std::pair{CCheckOb::kAlignLeft, 70}}) {
        bound->m_nAlignLeft = align;
        CRect r;
        bound->GetObjectRect(&r);
        EXPECT_EQ(r.right, right);
    }
}

TEST(CheckBox, ABoundBoxFollowsItsVariableAndWritesItsState)
{
    RunningForm run;
    // Four bindings are compared: a long the user may change (12), a getter without write access
    // (13), a double (14) and an id that no variable has (99).
    CVarLong* value = run.Long(12, 1);
    auto* readOnly = new CGetLong;
    run.server.RegisterGetter(readOnly, 13);
    auto* other = new CVarDouble;
    run.server.RegisterVariable(other, 14, 1, -1, static_cast<VarServerCallback>(&vartest::CStampServer::Always));
    other->SetValue(1.0);
    auto* check = run.Add(new CCheckRt, CRect(10, 10, 150, 34));
    check->m_nValueId = 12;
    check->m_nOwnerDrawn = 0;
    auto* locked = run.Add(new CCheckRt, CRect(10, 40, 150, 64));
    locked->m_nValueId = 13;
    auto* unknown = run.Add(new CCheckRt, CRect(10, 70, 150, 94));
    unknown->m_nValueId = 99;
    // A new bound box is checked, so 0 is set here to tell a kept state from the default.
    unknown->m_nCheck = 0;
    auto* doubled = run.Add(new CCheckRt, CRect(10, 100, 150, 124));
    doubled->m_nValueId = 14;
    run.Start();
    EXPECT_EQ(check->m_nCheck, 1);
    EXPECT_EQ(check->GetWindow()->SendMessage(BM_GETCHECK), 1);
    EXPECT_TRUE(check->GetWindow()->IsWindowEnabled());
    EXPECT_FALSE(locked->GetWindow()->IsWindowEnabled()) << "a variable the user may not change";
    EXPECT_EQ(unknown->m_nCheck, 0) << "an unknown id keeps the archived state";
    EXPECT_TRUE(unknown->GetWindow()->IsWindowEnabled());
    // The variable holds 1.0, yet the box shows 0: a double gives no state. The check after the
    // exchange shows that this 0 isn't written back.
    EXPECT_EQ(doubled->m_nCheck, 0) << "a double reads 0";

    Click(*WindowOf(check->GetWindow()));
    // The click changes the box alone; the variable follows when UpdateData(TRUE) saves the form.
    EXPECT_EQ(check->m_nCheck, 0);
    EXPECT_EQ(value->GetValue(FALSE), 1) << "until the exchange";
    run.form.View().UpdateData(TRUE);
    EXPECT_EQ(value->GetValue(FALSE), 0);
    EXPECT_EQ(other->GetValue(FALSE), 1.0) << "never written";
    CDataExchange saving(&run.form.View(), TRUE);
    // The box and its variable agree after the exchange, so the idle pass must report no change.
    EXPECT_EQ(check->OnRunIdle(&saving), 0) << "nothing more to write";
    value->SetValue(1);
    // FALSE runs the exchange the other way, from the variable to the box.
    run.form.View().UpdateData(FALSE);
    EXPECT_EQ(check->m_nCheck, 1) << "loading takes the variable again";
}

// A string variable is no state of a box or a group: nothing is written into
// it, and no saving exchange reports a change (which would rewrite the
// variables' file and raise an event each time).
TEST(CheckBox, ABoundBoxOrGroupOnAStringVariableWritesNothingAndReportsNoChange)
{
    RunningForm run;
    auto* text = new CVarString;
    run.server.RegisterVariable(text, 15, 1, -1, static_cast<VarServerCallback>(&vartest::CStampServer::Always));
    text->SetValue("oui");
    auto* check = run.Add(new CCheckRt, CRect(10, 10, 150, 34));
    check->m_nValueId = 15;
    check->m_nOwnerDrawn = 0;
    auto* radio = run.Add(new CRadioRt, CRect(10, 40, 150, 100));
    // Placing the group has given it one choice already, so "Two" has index 1, which is the window
    // clicked below.
    radio->m_choices.AddItem(new CChoiceRecord("Two", 2));
    radio->m_nValueId = 15;
    run.Start();
    Click(*WindowOf(check->GetWindow()));
    Click(*WindowOf(radio->GetChoiceWindow(1)));
    // Makes sure the click did change the group; otherwise the checks that nothing is written
    // would prove nothing.
    ASSERT_EQ(radio->m_nValue, 2);
    CDataExchange saving(&run.form.View(), TRUE);
    // A second pass shows that the answer stays 0 and that no change is left to be reported again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(check->OnRunIdle(&saving), 0);
        EXPECT_EQ(radio->OnRunIdle(&saving), 0);
    }
    CString value;
    EXPECT_EQ(*text->GetStringValue(&value, FALSE), CString("oui"));
}

// A check box drawn keeps its selection: a click in the design view selects
// it with its handles, and the drawing that follows (which measures its font
// for the height lock) leaves the mark on.
TEST(CheckBox, AClickInTheDesignViewSelectsItAndItsDrawingKeepsTheSelection)
{
    // The loop covers the plain and the bound box; the cast gives both list entries the same type.
    for (CCheckOb* check : {new CCheckOb, static_cast<CCheckOb*>(new CCheckRt)}) {
        SCOPED_TRACE(check->GetRuntimeClass()->m_lpszClassName);
        vtest::CDesignViewHost host(300, 200);
        ASSERT_TRUE(host.IsCreated());
        host.Add(check, CRect(40, 40, 160, 64), "chk");
        // The condition never holds, so messages are pumped for the whole time given and the first
        // drawing is done before the click.
        CUiTestDriver::PumpUntil([] { return false; }, 30);
        // The middle of the box, well away from its edges and handles, so the click selects
        // without resizing.
        const CPoint at(100, 52);
        CUiTestDriver::PostMouse(host.View(), Mouse::LeftUp, at);
        CUiTestDriver::SendMouse(host.View(), Mouse::LeftDown, at);
        CUiTestDriver::PumpUntil([] { return false; }, 30);
        EXPECT_EQ(host.View().GetPrimaryObject(), check);
        EXPECT_TRUE(check->IsSelected()) << "its handles show";
        host.View().Invalidate();
        // The picture isn't looked at; it is taken so that the view is drawn once more after the
        // Invalidate.
        CUiTestDriver::ScreenPicture(host.View());
        EXPECT_TRUE(check->IsSelected()) << "and stay once it is drawn again";
        EXPECT_EQ(check->GetDrawRect(), CRect(40, 40, 160, 64)) << "the click moved nothing";
        EXPECT_GT(check->GetGeometry()->m_sizeMin.cy, 10) << "the font's height lock";
    }
}

TEST(RadioGroup, RowsChoicesAndValues)
{
    struct Rows {
        int count;
        int height;
    };
    // Heights are whole pixels: 40 / 3 = 13, so three rows end at 39 and the last pixel belongs to
    // none. Without choices there are no rows at all.
    for (const Rows& c : {Rows{0, 0}, Rows{1, 40}, Rows{3, 13}}) {
        const std::vector<CRect> rows = CRadioOb::CutRows(CRect(0, 0, 100, 40), c.count);
        ASSERT_EQ(static_cast<int>(rows.size()), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(rows[static_cast<size_t>(i)], CRect(0, i * c.height, 100, (i + 1) * c.height));
    }
    RunningForm run;
    auto* radio = run.Add(new CRadioOb, CRect(10, 10, 110, 70));
    ASSERT_EQ(radio->GetChoiceCount(), 1) << "a new group has one choice";
    EXPECT_EQ(radio->m_choices.GetRecord(0)->m_strText, CString("RadioButton"));
    EXPECT_EQ(radio->GetSelectedIndex(), -1);
    // The two added choices share the value 2, so that selecting by value has more than one match.
    radio->m_choices.AddItem(new CChoiceRecord("&Two", 2));
    radio->m_choices.AddItem(new CChoiceRecord("Also two", 2));
    CWordArray keys;
    // One key is found for three choices, as "&Two" alone has a mnemonic.
    EXPECT_EQ(radio->CollectAccelerators(&keys), 1);
    EXPECT_EQ(keys[0], 'T');
    EXPECT_EQ(radio->GetWindowStyle() & 0x2000Fu, 0xBu) << "owner-drawn, no group bit";

    run.Start();
    ASSERT_EQ(radio->GetChoiceWindowCount(), 3);
    CRect second;
    // The group is 60 high, so each of its three rows gets 20.
    WindowOf(radio->GetChoiceWindow(1))->GetWindowRect(&second);
    EXPECT_EQ(second.Height(), 20) << "one row each";
    Click(*WindowOf(radio->GetChoiceWindow(2)));
    EXPECT_EQ(radio->m_nValue, 2);
    // The window clicked has index 2, but the group stores the value and not the position, and a
    // search for 2 stops at index 1.
    EXPECT_EQ(radio->GetSelectedIndex(), 1) << "the first choice of that value";
    // Cleared first, so that a TRUE afterwards can only come from the SetValue below.
    run.form.View().SetStateFlag(FALSE);
    radio->SetValue(7);
    EXPECT_EQ(radio->m_nValue, 2) << "no choice has 7";
    EXPECT_TRUE(run.form.View().GetStateFlag()) << "the view is told all the same";
}

TEST(RadioGroup, ArchivesTaggedAndUntaggedEndOwnerDrawn)
{
    CRadioRt written;
    // These groups aren't placed in a view and so have no choice of their own; the two added here
    // are all that is read back.
    written.m_choices.AddItem(new CChoiceRecord("One", 1));
    written.m_choices.AddItem(new CChoiceRecord("Two", 2));
    written.m_nAlignLeft = CRadioOb::kAlignLeft;
    written.m_nValue = 2;
    written.m_nValueId = 8;
    CRadioRt read;
    vtest::Load(read, vtest::Store(written));
    EXPECT_EQ(read.GetChoiceCount(), 2);
    EXPECT_EQ(read.m_nAlignLeft, CRadioOb::kAlignLeft);
    EXPECT_EQ(read.m_nValue, 2);
    EXPECT_EQ(read.m_nValueId, 8);
    EXPECT_EQ(vtest::Store(read), vtest::Store(written));

    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker);
        CRadioOb source;
        source.m_choices.AddItem(new CChoiceRecord("A", 5));
        source.m_font.SetFromString("-13,0,0,0,700,0,0,0,0,1,2,1,34,Arial");
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            source.CHyperCtrl::Serialize(ar);
            // Align-left, background colour and text colour, in the order the reader expects them;
            // the three values differ so that a swap would show.
            ar << LONG(32) << DWORD(RGB(1, 2, 3)) << DWORD(RGB(4, 5, 6));
            source.m_font.Serialize(ar);
            source.m_choices.Serialize(ar);
            if (marker)
                ar << DWORD(0x22222222) << LONG(0);
            ar.Close();
        }
        CRadioOb old;
        vtest::Load(old, file.Data());
        EXPECT_EQ(old.m_nAlignLeft, 32);
        EXPECT_EQ(old.m_crBack, RGB(1, 2, 3));
        EXPECT_EQ(old.m_crFore, RGB(4, 5, 6));
        EXPECT_EQ(old.m_font.GetFaceName(), CString("Arial"));
        ASSERT_EQ(old.GetChoiceCount(), 1);
        EXPECT_EQ(old.m_choices.GetRecord(0)->m_dwValue, 5u);
        // The file with the marker stores 0 and the other stores nothing, yet both must end with
        // 11.
        EXPECT_EQ(old.m_nOwnerDrawn, 11) << "owner-drawn after every load";
    }
}

TEST(RadioGroup, ABoundGroupSelectsByItsVariableAndWritesThePick)
{
    RunningForm run;
    CVarLong* value = run.Long(12, 2);
    run.Long(13, 2);
    auto* radio = run.Add(new CRadioRt, CRect(10, 10, 110, 70));
    // Removes the choice that placing the group gave it, so that values 1, 2 and 3 have the
    // indexes 0, 1 and 2.
    radio->m_choices.RemoveAll();
    for (DWORD v : {1u, 2u, 3u})
        radio->m_choices.AddItem(new CChoiceRecord(CString("Choice ") + CString(char('0' + v)), v));
    radio->m_nValueId = 12;
    auto* unmatched = run.Add(new CRadioRt, CRect(120, 10, 220, 70));
    // This group keeps the one choice it was placed with, whose value isn't the 2 its variable
    // holds, so nothing is selected.
    unmatched->m_nValueId = 13;
    run.Start();
    EXPECT_EQ(radio->GetSelectedIndex(), 1);
    EXPECT_EQ(unmatched->GetSelectedIndex(), -1) << "no choice has the variable's value";
    Click(*WindowOf(radio->GetChoiceWindow(2)));
    EXPECT_EQ(radio->m_nValue, 3);
    // The pick of index 2 set the group's value to 3; the saving exchange carries it to the
    // variable.
    run.form.View().UpdateData(TRUE);
    EXPECT_EQ(value->GetValue(FALSE), 3);
}

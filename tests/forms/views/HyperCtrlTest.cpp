// The window-control base: its archive, properties and script members, the
// live window it keeps in line with the object (style, place, run and
// design input, the run's end), accelerators, the check-box look, the
// design scroll bars, the owner-drawn button, and printing a running form.

#include "forms/kit/HyperCtrl.h"

#include "forms/kit/PropScalar.h"
#include "forms/kit/PropertyIds.h"
#include "forms/objects/TreeCtrlOb.h"
#include "forms/views/ControlPeers.h"
#include "forms/views/HyperButtonWnd.h"
#include "forms/views/HyperView.h"
#include "tests/forms/objects/LineScriptCalls.h"

#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormDesignApp.h"
#include "support/forms/PrintedPages.h"
#include "support/forms/TestControlOb.h"

#include "platform/core/Archive.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using vtest::CDesignViewHost;
using vtest::CTestControlOb;
using vtest::Occurrences;

namespace {

// A test control that notes the mouse events its window raises.
class CMouseNotingOb : public CTestControlOb {
public:
    struct Event {
        char kind; // 'm' move, 'd' down, 'u' up, 'c' double click
        int button;
        DWORD shift;
        int x, y;
        // Memberwise equality lets a test compare the whole list of events, order included, in one
        // check.
        bool operator==(const Event&) const = default;
    };
    int FireMouseDown(int button, DWORD keyState, int x, int y) override
    {
        events.push_back({'d', button, keyState, x, y});
        return 0;
    }
    int FireMouseUp(int button, DWORD keyState, int x, int y) override
    {
        events.push_back({'u', button, keyState, x, y});
        return 0;
    }
    int FireDblClick() override
    {
        // The double-click call carries no button, keys or point, so the event is noted with
        // zeros.
        events.push_back({'c', 0, 0, 0, 0});
        return 0;
    }
    std::vector<Event> events;
};

// Adds a control to the host's view and brings up its window. The flag and the text are set first,
// because OnUpdate is the step after which GetControlWindow(FALSE) finds a window, and that window
// should start with the right text. The pointer passed in is returned, so a caller may cast it
// back to its own class.
CTestControlOb* AddLive(CDesignViewHost& host, CTestControlOb* control, const CRect& place, const char* text)
{
    control->m_bLiveWindow = TRUE;
    control->m_strText = text;
    host.Add(control, place);
    control->OnUpdate(TRUE, FALSE);
    return control;
}

CTestControlOb* AddLive(CDesignViewHost& host, const CRect& place, const char* text)
{
    return AddLive(host, new CTestControlOb, place, text);
}

} // namespace

TEST(HyperCtrl, GroupAndTabStopFollowTheFormObjectPartAndCopy)
{
    vtest::IsolatedSettings settings;
    CTreeCtrlOb tree;
    tree.m_nGroup = 0x20000;
    tree.m_nTabStop = 0;
    const std::vector<BYTE> bytes = vtest::Store(tree);
    // The two style words close the object's bytes.
    ASSERT_GE(bytes.size(), 8u);
    const std::vector<BYTE> tail(bytes.end() - 8, bytes.end());
    // Little-endian, group first: 0x20000 is stored as 00 00 02 00 and the cleared tab stop as
    // four zeros. Swapping the two words, or adding a field after them, would break this check.
    EXPECT_EQ(tail, (std::vector<BYTE>{0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}));

    CTreeCtrlOb read;
    vtest::Load(read, bytes);
    EXPECT_EQ(read.m_nGroup, 0x20000);
    EXPECT_EQ(read.m_nTabStop, 0);
    EXPECT_EQ(read.m_nClassFlag, 1);

    // Copying goes by another path than the archive, so the two members are checked again; a
    // member added to one path is easily forgotten in the other.
    CTreeCtrlOb copy;
    copy.CopyFrom(&read);
    EXPECT_EQ(copy.m_nGroup, 0x20000);
    EXPECT_EQ(copy.m_nTabStop, 0);
}

TEST(HyperCtrl, GroupAndTabstopPropertiesCloseTheListWithTheirStyleBitsAsChoices)
{
    vtest::IsolatedSettings settings;
    CTreeCtrlOb tree;
    struct Case {
        UINT id;
        int* member;
        int yes;
    };
    const Case cases[] = {{kIdsPropGroup, &tree.m_nGroup, 0x20000}, {kIdsPropTabStop, &tree.m_nTabStop, 0x10000}};
    CObArray list;
    // A CObArray does not delete what it points to, so the loop below frees the properties once
    // their ids have been checked.
    tree.GetProperties(list, 1);
    ASSERT_GE(list.GetSize(), 2);
    // Group must be second to last and TabStop last, whatever number of properties the object puts
    // before them.
    EXPECT_EQ(static_cast<CPropOb*>(list.GetAt(list.GetSize() - 2))->m_nPropId, kIdsPropGroup);
    EXPECT_EQ(static_cast<CPropOb*>(list.GetAt(list.GetSize() - 1))->m_nPropId, kIdsPropTabStop);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The second argument decides whether the choices are filled in: with 1 there are two, and
        // with 0, tried below, the list stays empty. The caller owns the property it gets.
        std::unique_ptr<CPropOb> made(tree.CreateProperty(c.id, 1));
        auto* combo = dynamic_cast<CPropCombo*>(made.get());
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->m_choices.GetSize(), 2);
        EXPECT_EQ(combo->m_choices.GetChoice(0)->m_strText, CString("0 - Non"));
        EXPECT_EQ(combo->m_choices.GetChoice(0)->m_nData, 0);
        EXPECT_EQ(combo->m_choices.GetChoice(1)->m_strText, CString("1 - Oui"));
        EXPECT_EQ(combo->m_choices.GetChoice(1)->m_nData, c.yes);
        // Choosing "Oui" stores the style bit.
        combo->SetLong(c.yes);
        // The property is bound to the object's own member, so SetLong on the combo shows up in
        // the tree directly. The stored value is the style bit itself, 0x20000 or 0x10000, and not
        // 1.
        EXPECT_EQ(*c.member, c.yes);
        std::unique_ptr<CPropOb> bare(tree.CreateProperty(c.id, 0));
        EXPECT_EQ(static_cast<CPropCombo*>(bare.get())->m_choices.GetSize(), 0);
    }
}

TEST(HyperCtrl, AcceleratorChoicesAndCaptionMnemonics)
{
    int member = 0;
    CPropCombo combo(member, kIdsPropAccelerator);
    // One blank entry, then the characters 33 to 96 and 123 to 126, which makes 1 + 64 + 4 = 69.
    // Up to 96 the index is the code less 32, so 'A' (65) is at 33. After the gap it is the code
    // less 58, so '{' (123) is at 65.
    EXPECT_EQ(FillAcceleratorChoices(&combo), 69);
    ASSERT_EQ(combo.m_choices.GetSize(), 69);
    struct Choice {
        int index;
        const char* text;
        int value;
    };
    const Choice choices[] = {{0, " ", 0}, {1, "!", 33}, {32, "@", 64}, {33, "A", 65}, {64, "`", 96}, {65, "{", 123},
                              {68, "~", 126}};
    for (const Choice& c : choices) {
        EXPECT_EQ(combo.m_choices.GetChoice(c.index)->m_strText, CString(c.text)) << c.index;
        EXPECT_EQ(combo.m_choices.GetChoice(c.index)->m_nData, c.value) << c.index;
    }
    // The lower-case letters 97 to 122 are the gap in the list, so a search for one finds nothing.
    EXPECT_EQ(combo.m_choices.FindText('a'), nullptr);

    struct Caption {
        const char* text;
        int key;
    };
    // A doubled ampersand is a literal one and is skipped as a pair: in "A && &B" the scan passes
    // the pair and then takes 'B'. The letter keeps its case, and an ampersand at the very end
    // marks nothing. The last caption checks that a character above 127 comes back as 0xC9 and not
    // as a negative number.
    const Caption captions[] = {{"&Save", 'S'}, {"Sa&ve", 'v'},   {"&&Plain", 0}, {"A && &B", 'B'},
                                {"None", 0},    {"End&", 0},      {"", 0},        {"&\xc9t\xe9", 0xC9}};
    for (const Caption& c : captions)
        EXPECT_EQ(GetCaptionAccelerator(c.text), c.key) << c.text;
    EXPECT_EQ(GetCaptionAccelerator(nullptr), 0);

    // The arguments are base, bits to remove and bits to add. 0x50010000 without 0x10000000 is
    // 0x40010000, and adding 0x00020000 gives 0x40030000.
    EXPECT_EQ(CombineStyle(0x50010000, 0x10000000, 0x00020000), 0x40030000u);
}

TEST(HyperCtrl, CollectedAcceleratorsAreMappedWhenTheRunStarts)
{
    CDesignViewHost host;
    CTestControlOb* save = AddLive(host, CRect(10, 10, 90, 34), "&Save");
    CTestControlOb* plain = AddLive(host, CRect(10, 40, 90, 64), "Plain");
    CWordArray keys;
    // Both calls return 1, yet the array ends with one key, since "Plain" has no mnemonic to add.
    EXPECT_EQ(save->CollectAccelerators(&keys), 1);
    EXPECT_EQ(plain->CollectAccelerators(&keys), 1);
    ASSERT_EQ(keys.GetSize(), 1);
    EXPECT_EQ(keys.GetAt(0), 'S');

    CHyperView& view = host.View();
    view.SetDesignMode(FALSE);
    // Collecting the keys does not map them. ResetBindings(FALSE), called for each control once
    // the view is out of design mode, is what lets the view find the object.
    save->ResetBindings(FALSE);
    plain->ResetBindings(FALSE);
    // The lookup ignores case: the caption gave 'S' and the key asked for is 's'.
    EXPECT_EQ(view.ObjectFromAccelerator('s'), save);
    EXPECT_EQ(view.ObjectFromAccelerator('p'), nullptr);
    // The run's end destroys the window.
    save->ResetBindings(TRUE);
    EXPECT_EQ(save->GetControlWindow(FALSE), nullptr);
    view.SetDesignMode(TRUE);
}

// A new control's window is a visible tab stop without the group flag;
// Group and TabStop set by a script change the live style at once.
TEST(HyperCtrl, TheLiveStyleFollowsGroupAndTabStopByScript)
{
    CDesignViewHost host;
    CTestControlOb* control = AddLive(host, CRect(20, 20, 120, 44), "x");
    CWnd* window = control->GetControlWindow(FALSE);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetSafeHwnd(), nullptr);
    // The comparison is limited to these four bits, so other styles the control's window may carry
    // don't matter.
    constexpr DWORD kStyleBits = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
    EXPECT_EQ(window->GetStyle() & kStyleBits, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(linetest::GetLong(*control, "GetDlgCtrlID"), window->GetDlgCtrlID());

    struct Step {
        const char* member;
        LONG value;
        DWORD style;
    };
    // The steps build on each other. The window starts as a tab stop, the first step adds the
    // group flag, the second removes the tab stop, and the third removes the group flag again, so
    // their order can't be changed without changing the expected styles.
    const Step steps[] = {
        {"Group", 0x20000, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
        {"TabStop", 0, WS_CHILD | WS_VISIBLE | WS_GROUP},
        {"Group", 0, WS_CHILD | WS_VISIBLE},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.member);
        ASSERT_EQ(linetest::Put(*control, s.member, ScriptValue(s.value)), S_OK);
        EXPECT_EQ(linetest::GetLong(*control, s.member), s.value);
        // Read from the window itself, since the member could hold the new value while the window
        // keeps its old style.
        EXPECT_EQ(window->GetStyle() & kStyleBits, s.style);
    }
    // The window follows the object's place.
    const CRect moved(40, 60, 150, 84);
    control->SetPosition(&moved);
    CRect at;
    window->GetWindowRect(&at);
    // GetWindowRect answers in screen coordinates, while the object's place is in the view's, so
    // the rectangle is converted before the two are compared.
    host.View().ScreenToClient(&at);
    EXPECT_EQ(at, moved);

    // Without a window the id is -1 and the focus goes nowhere.
    control->DestroyControlWindow();
    EXPECT_EQ(linetest::GetLong(*control, "GetDlgCtrlID"), -1);
    // There is nothing to compare here: the call just has to return without a window to give the
    // focus to.
    linetest::Call(*control, "SetFocus", {});
}

// In design the live window keeps none of the user's input (the designer
// gets it); running, typing reaches the object, and a press raises the
// mouse events at the point in the view's client coordinates.
TEST(HyperCtrl, InputOfTheLiveWindowInDesignAndRunning)
{
    CDesignViewHost host;
    auto* control = static_cast<CMouseNotingOb*>(AddLive(host, new CMouseNotingOb, CRect(30, 40, 130, 64), "ab"));
    CWnd* window = control->GetControlWindow(FALSE);
    ASSERT_NE(window, nullptr);
    CHyperView& view = host.View();

    // The character goes to the designer (posted to the view), not into the edit.
    CUiTestDriver::SendKey(*window, 0, "x");
    // The condition is never true, so this pumps messages until the limit runs out. That gives the
    // posted character time to arrive wherever it is going before the text is checked.
    CUiTestDriver::PumpUntil([] { return false; }, 10);
    EXPECT_EQ(window->GetWindowText(), CString("ab"));
    EXPECT_EQ(control->m_nCommands, 0);
    // The designer's mouse messages are not the window's.
    EXPECT_TRUE(control->ControlWindowProc(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6)));
    EXPECT_TRUE(control->ControlWindowProc(WM_COMMAND, 0, 0));
    EXPECT_FALSE(control->ControlWindowProc(WM_PAINT, 0, 0));
    EXPECT_TRUE(control->events.empty());

    view.SetDesignMode(FALSE);
    // The window takes the focus after the view has left design mode, so the same key that was
    // turned away above now reaches the edit.
    window->SetFocus();
    CUiTestDriver::SendKey(*window, 0, "x");
    EXPECT_EQ(control->m_strText, CString("abx"));
    EXPECT_GE(control->m_nCommands, 1);
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftDown, CPoint(5, 6), FSHIFT);
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::LeftUp, CPoint(5, 6), FCONTROL);
    CUiTestDriver::SendMouse(*window, CUiTestDriver::Mouse::RightDown, CPoint(7, 2));
    using E = CMouseNotingOb::Event;
    // The window's corner is at (30, 40), so a press at (5, 6) is reported at (35, 46) and one at
    // (7, 2) at (37, 42). The button is 1 for left and 2 for right; the keys are 4 for FSHIFT and
    // 8 for FCONTROL.
    const std::vector<E> expected = {{'d', 1, 4, 35, 46}, {'u', 1, 8, 35, 46}, {'d', 2, 0, 37, 42}};
    EXPECT_EQ(control->events, expected);
    // No release was sent for the right button, so the view still holds the control as pressed.
    EXPECT_EQ(view.GetPressedObject(), control);
    view.SetDesignMode(TRUE);
}

// The check-box look: the box at the left or right, vertically centred, or
// centred whatever the alignment when there is no caption; it comes back
// one pixel up, the caption beside it.
TEST(HyperCtrl, BoxAndCaptionPlaces)
{
    vtest::IsolatedSettings settings;
    CTreeCtrlOb control;
    struct Case {
        const char* text;
        BOOL right;
        CRect box;
    };
    const CRect place(10, 20, 110, 40); // 100 × 20
    // The box is 13 pixels square. At the left it runs from 10 to 23, at the right from 110 - 13 =
    // 97 to 110. Without a caption it starts at 10 + (100 - 13) / 2 = 53 for both alignments. The
    // expected top is 23 in every case, with 3 pixels above the box and 4 below.
    const Case cases[] = {
        {"Yes", FALSE, CRect(10, 23, 23, 36)},
        {"Yes", TRUE, CRect(97, 23, 110, 36)},
        {"", FALSE, CRect(53, 23, 66, 36)},
        {"", TRUE, CRect(53, 23, 66, 36)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.right ? " right" : " left"));
        const CUiTestDriver::Picture drawn = CUiTestDriver::Drawn(CSize(120, 50), RGB(255, 255, 255), [&](CDC& dc) {
            CRect box;
            control.DrawBoxAndCaption(&box, &dc, RGB(0, 0, 255), place, 13, c.text, c.right, 0);
            EXPECT_EQ(box, c.box);
        });
        // The back colour fills the control's rectangle and nothing else.
        EXPECT_EQ(drawn.Pixel(place.left, place.top), RGB(0, 0, 255));
        // The right and bottom of a rectangle lie outside it, so the last painted pixel is one
        // less each way.
        EXPECT_EQ(drawn.Pixel(place.right - 1, place.bottom - 1), RGB(0, 0, 255));
        EXPECT_EQ(drawn.Pixel(place.left - 1, place.top), RGB(255, 255, 255));
    }
    // -1 leaves the background alone.
    const CUiTestDriver::Picture plain = CUiTestDriver::Drawn(CSize(120, 50), RGB(255, 255, 255), [&](CDC& dc) {
        CRect box;
        control.DrawBoxAndCaption(&box, &dc, static_cast<COLORREF>(-1), place, 13, "", FALSE, 0);
    });
    EXPECT_EQ(plain.Pixel(place.left, place.top), RGB(255, 255, 255));
}

TEST(HyperCtrl, DesignScrollBarsTakeTheirRoomAndFillTheCorner)
{
    vtest::IsolatedSettings settings;
    // The bar sizes are asked from the system, and the expected rectangles are worked out from
    // them, so the test does not depend on one scroll bar width.
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    struct Case {
        BOOL horizontal, vertical;
        CRect left;
    };
    const CRect whole(0, 0, 100, 80);
    const Case cases[] = {
        {FALSE, FALSE, whole},
        {TRUE, FALSE, CRect(0, 0, 100, 80 - cy)},
        {FALSE, TRUE, CRect(0, 0, 100 - cx, 80)},
        {TRUE, TRUE, CRect(0, 0, 100 - cx, 80 - cy)},
    };
    for (const Case& c : cases) {
        // Numbers the cases 0 to 3 in the trace: 2 stands for the horizontal bar and 1 for the
        // vertical one.
        SCOPED_TRACE(c.horizontal * 2 + c.vertical);
        CRect r = whole;
        const CUiTestDriver::Picture drawn = CUiTestDriver::Drawn(CSize(100, 80), RGB(255, 0, 255), [&](CDC& dc) {
            // The rectangle goes in as the whole area and comes back as what the bars leave. With
            // bars 17 pixels thick, 100 by 80 becomes 83 by 63 when both are shown.
            DrawScrollBarImages(&dc, &r, c.horizontal, c.vertical);
        });
        EXPECT_EQ(r, c.left);
        // What is left stays untouched (but for the corner box's edge, one pixel in).
        EXPECT_EQ(drawn.Pixel(c.left.right - 3, c.left.bottom - 3), RGB(255, 0, 255));
        if (c.horizontal)
            EXPECT_NE(drawn.Pixel(50, 80 - cy / 2), RGB(255, 0, 255));
        if (c.vertical)
            EXPECT_NE(drawn.Pixel(100 - cx / 2, 40), RGB(255, 0, 255));
        // With both bars a square is left at the bottom right that belongs to neither. Its middle
        // must have the button face colour; otherwise the form's background would show through.
        if (c.horizontal && c.vertical)
            EXPECT_EQ(drawn.Pixel(100 - cx / 2, 80 - cy / 2), GetSysColor(COLOR_BTNFACE));
    }
}

namespace {

// A window control painted by its owner-drawn button.
class CPaintedButtonOb : public CHyperCtrl {
public:
    BOOL IsWindowNeeded() override { return TRUE; }
    // Any earlier window is destroyed first, so a second call replaces the window and does not
    // leave two. The button stays in the unique_ptr until Create has succeeded: on failure it is
    // freed on return and m_pControlWnd is not pointed at it.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override
    {
        CHyperRunView* view = RunViewOf(this);
        DestroyControlWindow();
        auto button = std::make_unique<CHyperButtonWnd>(this);
        // BS_OWNERDRAW is added after the combination, so the remove mask can't take it out.
        // Without it Windows would paint a standard button and the object would not be asked to
        // draw.
        const DWORD style = CombineStyle(GetWindowStyle(), removeStyle, addStyle) | BS_OWNERDRAW;
        if (!button->Create("", style, GetWindowRectInView(), view, view->AllocControlId(this)))
            return FALSE;
        m_pControlWnd = MakeWindowPeer(std::move(button), view);
        return TRUE;
    }
    void DrawDesignImage(CDC* dc) override
    {
        // Noted during the drawing, because the id is set only for that time; the test finds -1 in
        // the member afterwards.
        ids.push_back(m_nDrawingCtrlId);
        // The object's corner in form coordinates is the button's.
        const CRect r = GetDrawRect(dc);
        dc->FillSolidRect(&r, RGB(255, 0, 0));
        const CRect corner(r.left, r.top, r.left + 4, r.top + 4);
        dc->FillSolidRect(&corner, RGB(0, 0, 255));
    }
    std::vector<int> ids;
};

} // namespace

TEST(HyperCtrl, TheOwnerDrawnButtonHasItsObjectPaintItAtItsPlace)
{
    CDesignViewHost host;
    auto* object = new CPaintedButtonOb;
    host.Add(object, CRect(50, 30, 110, 60));
    host.View().SetDesignMode(FALSE);
    // The view has already left design mode here, so what is photographed below is the running
    // button.
    object->CreateControlWindow();
    CWnd* button = object->GetControlWindow(FALSE);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsWindowVisible());
    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(*button);
    // This must stop the test when nothing was drawn, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(object->ids.empty());
    EXPECT_EQ(object->ids.back(), button->GetDlgCtrlID());
    EXPECT_EQ(object->m_nDrawingCtrlId, -1);
    // The object is 60 by 30 and its form position (50, 30) must land on the button's (0, 0).
    // Pixel (1, 1) is then in the blue 4 by 4 corner, (10, 10) is in the red part, and (59, 29) is
    // the last pixel. A missing shift of the origin would move the blue corner away.
    EXPECT_EQ(shown.Pixel(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(shown.Pixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(shown.Pixel(59, 29), RGB(255, 0, 0));
    host.View().SetDesignMode(TRUE);
}

TEST(HyperCtrl, HelpRequestsAreRecordedAndNothingIsShown)
{
    std::unique_ptr<CWinApp> own;
    // An application object is made only when the process has none, as there can be just one;
    // otherwise the existing one is used and is not freed here.
    if (!AfxGetApp())
        own = std::make_unique<CWinApp>("Vandrel");
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    // The application may be shared with other tests, so the record is cleared before the count
    // and again at the end.
    app->ClearHelpRequests();
    app->WinHelp(12, HELP_CONTEXT);
    // The command is left out here, and the check below expects HELP_CONTEXT as its default.
    app->WinHelp(0x30000 + 7);
    ASSERT_EQ(app->GetHelpRequests().size(), 2u);
    EXPECT_EQ(app->GetHelpRequests()[0].data, 12u);
    EXPECT_EQ(app->GetHelpRequests()[1].data, 0x30007u);
    EXPECT_EQ(app->GetHelpRequests()[1].command, HELP_CONTEXT);
    app->ClearHelpRequests();
}

// Printing a running form draws each control's look once, also those whose
// live window shows them on the screen.
TEST(HyperCtrl, PrintingARunningFormDrawsEachControlOnce)
{
    vtest::TempDir dir;
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetPrintMargins(CRect(0, 0, 0, 0));
    AddLive(host, CRect(20, 20, 140, 44), "Alpha");
    AddLive(host, CRect(20, 60, 140, 84), "Bravo");
    auto* tree = new CTreeCtrlOb;
    host.Add(tree, CRect(160, 20, 360, 200));
    tree->OnUpdate(TRUE, FALSE);
    ASSERT_NE(tree->GetControlWindow(FALSE), nullptr);
    view.SetDesignMode(FALSE);
    view.Invalidate();
    // Painting is forced now, so the live windows have been shown on the screen before the
    // printing starts.
    view.UpdateWindow();

    const std::string pdf = dir.File("running.pdf");
    CUiTestDriver driver;
    // The answer to the print dialog has to be ready before OnFilePrint, which does not return
    // until the dialog is done.
    vtest::AnswerPrintTo(driver, pdf);
    view.OnFilePrint();
    // Design mode comes back before the first ASSERT, so a failed check can't leave the view
    // running when the host is torn down.
    view.SetDesignMode(TRUE);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), 1);
    const std::string text = CUiTestDriver::PdfPageText(pdf, 1);
    EXPECT_EQ(Occurrences(text, "Alpha"), 1) << text;
    EXPECT_EQ(Occurrences(text, "Bravo"), 1) << text;
    // The tree's design look prints this name, so finding it once and no "Leaf" shows that the
    // page was drawn by the object and not copied from its window.
    EXPECT_EQ(Occurrences(text, "TreeCtrl"), 1) << text;
    // The tree's window shows its items on the screen; the page has its look.
    EXPECT_EQ(Occurrences(text, "Leaf"), 0) << text;
}

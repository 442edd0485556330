// A running form's input: which events a press, a release, a right click
// and a double click fire on an object or on the form, with what arguments;
// drags over the form and their effects; the layout of anchored objects as
// the window grows.

#include "forms/views/AnchorLayout.h"
#include "forms/views/HyperRunView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "platform/ui/Dialog.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperView.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormViewDouble.h"

#include "platform/core/GlobalMemory.h"
#include "platform/draw/GuiApplication.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/core/WinDefs.h"
#include "platform/ui/WindowSupport.h"
#include "platform/core/CursorIds.h"
#include "forms/script/HyperSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vtest::CFormViewDouble;
using Mouse = CUiTestDriver::Mouse;

namespace {

// The argument list as the procedure would see it: Button, Shift, X, Y.
std::string MouseArgs(CEventArgs* args)
{
    const DISPPARAMS& p = *args;
    // Last to first: Y, X, Shift, Button.
    return std::to_string(p.rgvarg[3].lVal) + "," + std::to_string(p.rgvarg[2].lVal) + "," +
           std::to_string(p.rgvarg[1].iVal) + "," + std::to_string(p.rgvarg[0].iVal);
}

// A run view that notes the events it fires instead of running them.
class CEventLogView : public CFormViewDouble {
public:
    std::vector<std::string> m_log;

    std::string Name(CHyperOb* object) { return object ? object->GetObjectCode().ToUtf8() : "?"; }
    std::string Args(CHyperOb* object, int button, DWORD keyState, int x, int y)
    {
        std::unique_ptr<CEventArgs> args(MakeMouseArgs(*this, object, button, keyState, x, y));
        return MouseArgs(args.get());
    }

    int FireObjectClick(CHyperOb* object) override { return Note(Name(object) + " Click"); }
    int FireFormClick(CHyperViewOb*) override { return Note("Form Click"); }
    int FireObjectDblClick(CHyperOb* object) override { return Note(Name(object) + " DblClick"); }
    int FireFormDblClick(CHyperViewOb*) override { return Note("Form DblClick"); }
    int FireObjectMouseMove(CHyperOb* object, int, DWORD, int, int) override { return Note(Name(object) + " Move"); }
    int FireFormMouseMove(CHyperViewOb*, int, DWORD, int, int) override { return Note("Form Move"); }
    int FireObjectMouseDown(CHyperOb* object, int button, DWORD keys, int x, int y) override
    {
        return Note(Name(object) + " Down " + Args(object, button, keys, x, y));
    }
    int FireFormMouseDown(CHyperViewOb*, int button, DWORD keys, int x, int y) override
    {
        return Note("Form Down " + Args(nullptr, button, keys, x, y));
    }
    int FireObjectMouseUp(CHyperOb* object, int button, DWORD keys, int x, int y) override
    {
        return Note(Name(object) + " Up " + Args(object, button, keys, x, y));
    }
    int FireFormMouseUp(CHyperViewOb*, int button, DWORD keys, int x, int y) override
    {
        return Note("Form Up " + Args(nullptr, button, keys, x, y));
    }
    int FireFormDragEnter(CHyperViewOb*, COleDataObject* data, DWORD keys, int, int) override
    {
        return Note("Form DragEnter " + Text(data) + " " + std::to_string(keys & (kMkControl | kMkShift)));
    }
    int FireFormDragOver(CHyperViewOb*, COleDataObject* data, DWORD, int, int) override
    {
        return Note("Form DragOver " + Text(data)) && m_bAcceptOver;
    }
    int FireObjectDragOver(CHyperOb* object, COleDataObject* data, DWORD, int, int) override
    {
        return Note(Name(object) + " DragOver " + Text(data)) && m_bAcceptOver;
    }
    int FireFormDragDrop(CHyperViewOb*, COleDataObject* data, DWORD keys, int, int, LONG*) override
    {
        return Note("Form DragDrop " + Text(data) + " " + std::to_string(keys));
    }
    int FireObjectDragDrop(CHyperOb* object, COleDataObject* data, DWORD keys, int, int, LONG*) override
    {
        return Note(Name(object) + " DragDrop " + Text(data) + " " + std::to_string(keys));
    }

    // The bindings run, apart from the events noted above.
    BOOL RunEventProcedure(CBoundValue* binding, DISPPARAMS* args) override
    {
        m_runs.push_back(binding);
        return CFormViewDouble::RunEventProcedure(binding, args);
    }

    BOOL m_bAcceptOver = TRUE;
    std::vector<CBoundValue*> m_runs;

private:
    int Note(const std::string& line)
    {
        m_log.push_back(line);
        return 1;
    }
    std::string Text(COleDataObject* data)
    {
        CString text;
        GetDropText(&text, data);
        return text.ToUtf8();
    }
};

// The view in a window, with one rectangle "Rect1" at (100, 50, 200, 120).
class RunViewInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ASSERT_TRUE(m_parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        m_view = new CEventLogView;
        ASSERT_TRUE(m_view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 1));
        m_rect = new CRectOb;
        const CRect placed(100, 50, 200, 120);
        m_view->AddObject(m_rect, &placed, FALSE, TRUE);
        m_rect->m_strObjectCode = "Rect1";
        // Filled: its inside is its body.
        m_rect->SetBackColor(RGB(200, 0, 0));
    }
    void TearDown() override
    {
        DeliverDragsTo(nullptr, CPoint());
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
    }
    std::vector<std::string> Drive(const std::vector<std::pair<Mouse, CPoint>>& inputs, BYTE modifiers = 0)
    {
        m_view->m_log.clear();
        for (const auto& [input, at] : inputs)
            CUiTestDriver::SendMouse(*m_view, input, at, modifiers);
        return m_view->m_log;
    }
    DROPEFFECT DragText(const char* text, CLIPFORMAT format, BYTE modifiers, CPoint at)
    {
        COleDataSource source;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
        GlobalUnlock(block);
        source.CacheGlobalData(format, block);
        DeliverDragsTo(m_view, at);
        AfxSetHeldModifierKeys(modifiers);
        m_view->m_log.clear();
        const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        AfxSetHeldModifierKeys(0);
        DeliverDragsTo(nullptr, CPoint());
        return effect;
    }

    CWnd m_parent;
    CEventLogView* m_view = nullptr; // deleted with its window
    CRectOb* m_rect = nullptr;
};

TEST_F(RunViewInput, PressesAndReleasesFireTheirEvents)
{
    const CPoint on(130, 70), off(300, 200);
    struct Case {
        const char* what;
        std::vector<std::pair<Mouse, CPoint>> inputs;
        std::vector<std::string> log;
    };
    // Button, Shift, X, Y: an object's X and Y from its corner, the form's as they are.
    const std::vector<Case> cases = {
        {"press and release on the object",
         {{Mouse::LeftDown, on}, {Mouse::LeftUp, on}},
         {"Rect1 Down 1,0,30,20", "Rect1 Up 1,0,30,20", "Rect1 Click"}},
        {"release on the background",
         {{Mouse::LeftDown, on}, {Mouse::LeftUp, off}},
         {"Rect1 Down 1,0,30,20", "Form Up 1,0,300,200"}},
        {"right click on the object",
         {{Mouse::RightDown, on}, {Mouse::RightUp, on}},
         {"Rect1 Down 2,0,30,20", "Rect1 Up 2,0,30,20"}},
        {"press and release on the background",
         {{Mouse::LeftDown, off}, {Mouse::LeftUp, off}},
         {"Form Down 1,0,300,200", "Form Up 1,0,300,200", "Form Click"}},
        {"press on the background, release on the object",
         {{Mouse::LeftDown, off}, {Mouse::LeftUp, on}},
         {"Form Down 1,0,300,200", "Rect1 Up 1,0,30,20"}},
        {"moves", {{Mouse::Move, on}, {Mouse::Move, off}}, {"Rect1 Move", "Form Move"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drive(c.inputs), c.log) << c.what;

    // Shift and Ctrl held: Shift 3.
    EXPECT_EQ(Drive({{Mouse::LeftDown, on}}, FSHIFT | FCONTROL), std::vector<std::string>{"Rect1 Down 1,3,30,20"});
    // A double click on the background clears the pressed object: no click after it.
    Drive({{Mouse::LeftDown, off}});
    EXPECT_EQ(Drive({{Mouse::LeftDoubleClick, off}, {Mouse::LeftUp, off}}),
              (std::vector<std::string>{"Form DblClick", "Form Up 1,0,300,200"}));
    EXPECT_EQ(Drive({{Mouse::LeftDown, on}, {Mouse::LeftDoubleClick, on}}),
              (std::vector<std::string>{"Rect1 Down 1,0,30,20", "Rect1 DblClick"}));
}

TEST_F(RunViewInput, DesignModeFiresNothing)
{
    m_view->m_bDesignMode = TRUE;
    EXPECT_TRUE(Drive({{Mouse::Move, CPoint(130, 70)},
                       {Mouse::LeftDown, CPoint(130, 70)},
                       {Mouse::LeftUp, CPoint(130, 70)},
                       {Mouse::RightDown, CPoint(300, 200)},
                       {Mouse::RightUp, CPoint(300, 200)}})
                    .empty());
    EXPECT_EQ(DragText("abc", CF_TEXT, 0, CPoint(130, 70)), DROPEFFECT_NONE);
    EXPECT_TRUE(m_view->m_log.empty());
}

TEST_F(RunViewInput, TheCursorIsTheObjectsElseTheFormsOwn)
{
    m_rect->m_nCursor = IDC_CROSS;
    m_view->GetFormOb()->m_nCursorPointer = IDC_WAIT;
    const auto cursorAt = [&](CPoint at) {
        CPoint screen = at;
        m_view->ClientToScreen(&screen);
        CUiTestDriver::PlaceCursor(screen);
        m_view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_view->GetSafeHwnd()),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetWindowCursor(m_view);
    };
    EXPECT_EQ(cursorAt(CPoint(130, 70)), IDC_CROSS);
    EXPECT_EQ(cursorAt(CPoint(300, 200)), IDC_WAIT);
    // An object without a cursor of its own lets the form's show.
    m_rect->m_nCursor = 0;
    EXPECT_EQ(cursorAt(CPoint(130, 70)), IDC_WAIT);
}

TEST_F(RunViewInput, DragsOfTextFireTheDragEvents)
{
    // Ctrl makes a copy, else a move; the drop's procedure sees no keys.
    EXPECT_EQ(DragText("abc", CF_TEXT, FCONTROL, CPoint(300, 200)), DROPEFFECT_COPY);
    EXPECT_EQ(m_view->m_log,
              (std::vector<std::string>{"Form DragEnter abc 8", "Form DragOver abc", "Form DragDrop abc 0"}));
    EXPECT_EQ(DragText("xyz", CF_TEXT, 0, CPoint(130, 70)), DROPEFFECT_MOVE);
    EXPECT_EQ(m_view->m_log,
              (std::vector<std::string>{"Form DragEnter xyz 0", "Rect1 DragOver xyz", "Rect1 DragDrop xyz 0"}));
    // A DragOver that refuses leaves no effect.
    m_view->m_bAcceptOver = FALSE;
    EXPECT_EQ(DragText("abc", CF_TEXT, 0, CPoint(300, 200)), DROPEFFECT_NONE);
    m_view->m_bAcceptOver = TRUE;
    // Data without text: effect 0, no event.
    EXPECT_EQ(DragText("abc", CF_DIB, 0, CPoint(300, 200)), DROPEFFECT_NONE);
    EXPECT_TRUE(m_view->m_log.empty());
}

// --- window-based objects ---

// A window-based object with a live control window on the view: an edit
// (single or multi-line) or a push button, the default one or not. Its
// control's commands are noted.
class CWindowedOb : public CHyperOb {
public:
    CWindowedOb(CHyperRunView& view, const char* code, const char* className, DWORD style, BOOL isDefault,
                std::vector<std::string>* log)
        : m_log(log), m_bDefault(isDefault)
    {
        m_strObjectCode = code;
        m_nClassFlag = 1;
        const UINT id = view.AllocControlId(this);
        m_window.reset(CreateWindowObject(className));
        m_window->CreateEx(0, className, "", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10 + 40 * (id & 0xF), 150, 40 + 40 * (id & 0xF)), &view, id);
    }
    CWnd* GetControlWindow(BOOL) override { return m_window.get(); }
    BOOL IsMultiLine() override { return (m_window->GetStyle() & ES_MULTILINE) && IsEditWindow(m_window.get()); }
    BOOL IsDefaultButton() override { return m_bDefault; }
    int OnControlCommand(UINT id, UINT code) override
    {
        if (code != 0) // the view also routes the edits' notifications: only presses are logged
            return 1;
        m_log->push_back(m_strObjectCode.ToUtf8() + " " + std::to_string(id - kFirstRunControlId) + " " +
                         std::to_string(code));
        if (m_bEndsRun)
            RunViewOf(this)->AbortRun(TRUE);
        return 1;
    }
    std::unique_ptr<CWnd> m_window;
    std::vector<std::string>* m_log;
    BOOL m_bDefault;
    BOOL m_bEndsRun = FALSE;
};

class RunViewControls : public RunViewInput {
protected:
    void Focus(CWindowedOb* object)
    {
        m_parent.SetForegroundWindow();
        object->m_window->SetFocus();
        CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == object->m_window.get(); }, 2000);
    }
    CWindowedOb* AddControl(const char* code, const char* className, DWORD style, BOOL isDefault = FALSE)
    {
        auto* object = new CWindowedOb(*m_view, code, className, style, isDefault, &m_pressed);
        // Window-based objects stand first.
        m_view->AddObject(object, nullptr, TRUE);
        return object;
    }
    std::vector<std::string> m_pressed;
};

TEST_F(RunViewControls, EnterPressesTheFocusedOrTheDefaultButton)
{
    // Control ids in the order made: 0 Lines, 1 Line, 2 Other, 3 Ok (the default).
    CWindowedOb* lines = AddControl("Lines", "EDIT", ES_MULTILINE | ES_WANTRETURN);
    CWindowedOb* line = AddControl("Line", "EDIT", ES_AUTOHSCROLL);
    CWindowedOb* other = AddControl("Other", "BUTTON", BS_PUSHBUTTON);
    AddControl("Ok", "BUTTON", BS_DEFPUSHBUTTON, TRUE);
    (void)lines, (void)line, (void)other;
    struct Case {
        CWindowedOb* focus;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {line, {"Ok 3 0"}},     // a single-line edit: the default button
        {lines, {}},            // a multi-line edit keeps Enter
        {other, {"Other 2 0"}}, // a focused button is pressed itself
    };
    for (const Case& c : cases) {
        m_pressed.clear();
        Focus(c.focus);
        ASSERT_EQ(CWnd::GetFocus(), c.focus->m_window.get());
        CUiTestDriver::SendKeyToFocus(VK_RETURN, "\r");
        EXPECT_EQ(m_pressed, c.pressed) << c.focus->GetObjectCode().ToUtf8();
    }
    // A press that ends the run ends it once, and the key is taken.
    other->m_bEndsRun = TRUE;
    Focus(other);
    CUiTestDriver::SendKeyToFocus(VK_RETURN, "\r");
    EXPECT_TRUE(m_view->IsEndRequested());
}

TEST_F(RunViewControls, TabAndAltMoveTheFocus)
{
    CWindowedOb* second = AddControl("Second", "EDIT", ES_AUTOHSCROLL);
    CWindowedOb* first = AddControl("First", "EDIT", ES_AUTOHSCROLL);
    Focus(first);
    CUiTestDriver::SendKeyToFocus(VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), second->m_window.get());
    CUiTestDriver::SendKeyToFocus(VK_TAB, CString(), FSHIFT);
    EXPECT_EQ(CWnd::GetFocus(), first->m_window.get());
    // Alt with the letter of a registered control: the focus, its text selected.
    second->m_window->SetWindowText("abcdef");
    m_view->RegisterAccelerator('S', second);
    CUiTestDriver::SendKeyToFocus('S', CString(), FALT);
    EXPECT_EQ(CWnd::GetFocus(), second->m_window.get());
    DWORD start = 1, end = 0;
    second->m_window->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
}

TEST_F(RunViewControls, ControlsTakeTheirObjectsColours)
{
    CWindowedOb* edit = AddControl("Edit", "EDIT", ES_AUTOHSCROLL);
    edit->SetBackColor(RGB(255, 255, 0));
    edit->m_window->SetWindowText("HHHH");
    const auto yellow = [&] {
        edit->m_window->Invalidate();
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(*edit->m_window);
        return std::count(picture.pixels.begin(), picture.pixels.end(), RGB(255, 255, 0));
    };
    EXPECT_GT(yellow(), 100);
    // The kit's option off: the system's colours.
    HyperSettings()->m_bRunTimeControlColors = 0;
    EXPECT_EQ(yellow(), 0);
    HyperSettings()->m_bRunTimeControlColors = 1;
}

// --- the design view ---

// A design view that notes the clicks a running form would fire.
class CClickLogDesignView : public CHyperView {
public:
    std::vector<std::string> m_log;
    int FireObjectClick(CHyperOb* object) override { return Note(object->GetObjectCode().ToUtf8() + " Click"); }
    int FireFormClick(CHyperViewOb*) override { return Note("Form Click"); }
    int FireObjectMouseDown(CHyperOb* object, int button, DWORD, int, int) override
    {
        return Note(object->GetObjectCode().ToUtf8() + " Down " + std::to_string(button));
    }
    int FireFormMouseDown(CHyperViewOb*, int button, DWORD, int, int) override
    {
        return Note("Form Down " + std::to_string(button));
    }
    int FireObjectMouseUp(CHyperOb* object, int button, DWORD, int, int) override
    {
        return Note(object->GetObjectCode().ToUtf8() + " Up " + std::to_string(button));
    }
    int FireFormMouseUp(CHyperViewOb*, int button, DWORD, int, int) override
    {
        return Note("Form Up " + std::to_string(button));
    }

private:
    int Note(const std::string& line)
    {
        m_log.push_back(line);
        return 1;
    }
};

TEST(DesignViewRunInput, OutsideDesignThePressesFireTheFormsEvents)
{
    EnsureGuiApplication();
    vtest::CDesignViewHost host(400, 300, new CClickLogDesignView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CClickLogDesignView>();
    host.AddRectangle(CRect(100, 50, 200, 120), "Rect1")->SetBackColor(RGB(0, 0, 255));
    const CPoint on(130, 70), off(300, 200);
    const auto drive = [&](const std::vector<std::pair<Mouse, CPoint>>& inputs) {
        view.m_log.clear();
        for (const auto& [input, at] : inputs)
            CUiTestDriver::SendMouse(view, input, at);
        return view.m_log;
    };
    view.SetDesignMode(FALSE);
    EXPECT_EQ(drive({{Mouse::LeftDown, on}, {Mouse::LeftUp, on}}),
              (std::vector<std::string>{"Rect1 Down 1", "Rect1 Up 1", "Rect1 Click"}));
    EXPECT_EQ(drive({{Mouse::LeftDown, on}, {Mouse::LeftUp, off}}),
              (std::vector<std::string>{"Rect1 Down 1", "Form Up 1"}));
    EXPECT_EQ(drive({{Mouse::RightDown, on}, {Mouse::RightUp, on}}),
              (std::vector<std::string>{"Rect1 Down 2", "Rect1 Up 2"}));
    // Designing, a press selects and fires nothing; its tracking loop finds
    // the release waiting.
    view.SetDesignMode(TRUE);
    view.m_log.clear();
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, on);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, on);
    EXPECT_TRUE(view.m_log.empty());
    EXPECT_EQ(view.GetPrimaryIndex(), 0);
}

TEST(DesignViewRunInput, DesigningAControlsWindowTakesNoKeys)
{
    EnsureGuiApplication();
    vtest::CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    std::vector<std::string> pressed;
    auto* control = new CWindowedOb(view, "Edit1", "EDIT", ES_AUTOHSCROLL, FALSE, &pressed);
    host.Add(control, CRect(10, 10, 150, 40), "Edit1");
    EXPECT_EQ(view.FindObjectOfWindow(control->m_window->GetSafeHwnd()), control);
    EXPECT_EQ(view.FindObjectOfWindow(view.GetSafeHwnd()), nullptr);
    host.Window().SetForegroundWindow();
    control->m_window->SetFocus();
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == control->m_window.get(); }, 2000);
    ASSERT_EQ(CWnd::GetFocus(), control->m_window.get());
    CUiTestDriver::SendKeyToFocus('A', "a");
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(control->m_window->GetWindowText().IsEmpty());
    // A click on its window goes to the view, which selects the object.
    view.SetPrimaryIndex(-1);
    // The press reaches the view later; its tracking loop finds the release waiting.
    CUiTestDriver::SendMouse(*control->m_window, Mouse::LeftDown, CPoint(20, 10));
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, CPoint(30, 20));
    CUiTestDriver::PumpUntil([&] { return view.GetPrimaryIndex() == 0; }, 2000);
    EXPECT_EQ(view.GetPrimaryIndex(), 0);
    // Running, the control takes its keys.
    view.SetDesignMode(FALSE);
    CUiTestDriver::SendKeyToFocus('A', "a");
    EXPECT_EQ(control->m_window->GetWindowText(), CString("a"));
}

// --- the anchor layout ---

class AnchorLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
    CRectOb* Add(const CRect& rect)
    {
        auto* object = new CRectOb;
        m_view.AddObject(object, &rect, FALSE, TRUE);
        return object;
    }
    CFormViewDouble m_view;
};

TEST_F(AnchorLayoutTest, EdgesFollowTheGrowthByTheirFactors)
{
    const CRect designed(10, 20, 50, 60);
    struct Case {
        int horizontal, vertical; // flex modes
        CRect expected;           // after growing by 101 x 51
    };
    const Case cases[] = {
        {0, 0, designed},
        {2, 0, CRect(10, 20, 151, 60)},  // (0, 1): widens by the gain
        {1, 0, CRect(111, 20, 151, 60)}, // (1, 1): moves by it
        {3, 0, CRect(60, 20, 100, 60)},  // (0.5, 0.5): half of it, truncated
        {0, 2, CRect(10, 20, 50, 111)},
        {0, 1, CRect(10, 71, 50, 111)},
        {0, 3, CRect(10, 45, 50, 85)},
    };
    for (const Case& c : cases) {
        CRectOb* object = Add(designed);
        CAnchorLayout layout(&m_view);
        layout.AddEntry(object, *CAnchorLayout::HorizontalRule(c.horizontal),
                        *CAnchorLayout::VerticalRule(c.vertical));
        layout.SetBaseSize(300, 200);
        layout.Layout(401, 251);
        EXPECT_EQ(object->GetDrawRect(), c.expected) << c.horizontal << "/" << c.vertical;
        // Smaller than the base: back as designed, never shrunk.
        layout.Layout(200, 100);
        EXPECT_EQ(object->GetDrawRect(), designed) << c.horizontal << "/" << c.vertical;
    }
}

TEST_F(AnchorLayoutTest, ClearedBaseSizeTakesTheNextSize)
{
    CRectOb* object = Add(CRect(10, 20, 50, 60));
    CAnchorLayout layout(&m_view);
    // Nothing to lay out: the base stays unset.
    layout.Layout(300, 200);
    EXPECT_EQ(layout.GetBaseWidth(), 0);
    layout.AddEntry(object, *CAnchorLayout::HorizontalRule(1), *CAnchorLayout::VerticalRule(1));
    layout.Layout(300, 200);
    EXPECT_EQ(layout.GetBaseWidth(), 300);
    EXPECT_EQ(object->GetDrawRect(), CRect(10, 20, 50, 60));
    layout.Layout(320, 210);
    EXPECT_EQ(object->GetDrawRect(), CRect(30, 30, 70, 70));
    // The designed rectangle stays the one captured first.
    layout.SetBaseSize(0, 0);
    layout.Layout(500, 400);
    EXPECT_EQ(object->GetDrawRect(), CRect(10, 20, 50, 60));
    layout.Layout(510, 400);
    EXPECT_EQ(object->GetDrawRect(), CRect(20, 20, 60, 60));
}

// A run lays out what the objects registered; design registers nothing.
TEST_F(RunViewInput, RunFollowsTheWindowSize)
{
    m_rect->m_nFlexHorizontal = 2;
    m_rect->m_nFlexVertical = 1;
    ASSERT_TRUE(m_view->StartRun(FALSE));
    ASSERT_NE(m_view->GetAnchorLayout(), nullptr);
    EXPECT_EQ(m_view->GetAnchorLayout()->GetEntryCount(), 1);
    m_view->MoveWindow(0, 0, 450, 320);
    EXPECT_EQ(m_rect->GetDrawRect(), CRect(100, 70, 250, 140));
    m_view->StopRun(FALSE);
    EXPECT_EQ(m_view->GetAnchorLayout()->GetBaseWidth(), 0);
    m_view->MoveWindow(0, 0, 400, 300);
    EXPECT_EQ(m_rect->GetDrawRect(), CRect(100, 70, 250, 140));
}

} // namespace

// A control whose exchange can refuse its value and whose idle pass reports
// the variable groups it changed; its enabled-state refreshes are counted.
class CExchangingOb : public CWindowedOb {
public:
    using CWindowedOb::CWindowedOb;
    BOOL ExchangeData(IDataExchange* dx) override
    {
        m_exchanges.push_back(dx->m_bSaveAndValidate);
        return m_bAccepts;
    }
    int OnRunIdle(IDataExchange*) override { return m_nGroups; }
    void UpdateEnable() override { ++m_nEnableUpdates; }
    std::vector<BOOL> m_exchanges;
    BOOL m_bAccepts = TRUE;
    int m_nGroups = 0;
    int m_nEnableUpdates = 0;
};

TEST_F(RunViewControls, AChangeRunsItsProcedureThenRecordsOrRaisesTheStateFlag)
{
    auto* second = new CExchangingOb(*m_view, "Second", "EDIT", ES_AUTOHSCROLL, FALSE, &m_pressed);
    m_view->AddObject(second, nullptr, TRUE);
    auto* first = new CExchangingOb(*m_view, "First", "EDIT", ES_AUTOHSCROLL, FALSE, &m_pressed);
    m_view->AddObject(first, nullptr, TRUE);
    CHyperViewOb* form = m_view->GetFormOb();
    ASSERT_NE(form, nullptr);

    // Recording on every change: the change's procedure, then a saving exchange
    // of every control, last to first; the state flag is down after it.
    form->m_nAutoRecord = 1;
    m_view->SetStateFlag(TRUE);
    m_view->OnValueChanged(first);
    ASSERT_EQ(m_view->m_runs.size(), 1u);
    EXPECT_EQ(m_view->m_runs[0], &first->m_bvClick);
    EXPECT_EQ(first->m_exchanges, std::vector<BOOL>{TRUE});
    EXPECT_EQ(second->m_exchanges, std::vector<BOOL>{TRUE});
    EXPECT_FALSE(m_view->GetStateFlag());
    EXPECT_EQ(first->m_nEnableUpdates, 1);

    // Otherwise the change only raises the state flag.
    form->m_nAutoRecord = 2;
    m_view->OnValueChanged(first);
    EXPECT_EQ(first->m_exchanges.size(), 1u);
    EXPECT_TRUE(m_view->GetStateFlag());

    // A refused value stops the recording and keeps the focus on its control.
    form->m_nAutoRecord = 1;
    Focus(first);
    second->m_bAccepts = FALSE;
    const int updates = second->m_nEnableUpdates;
    m_view->OnValueChanged(first);
    EXPECT_EQ(CWnd::GetFocus(), second->m_window.get());
    EXPECT_EQ(m_view->GetExchangingObject(), second);
    EXPECT_EQ(first->m_exchanges.size(), 1u) << "the exchange stopped at the refusal";
    EXPECT_EQ(second->m_nEnableUpdates, updates + 1);
    EXPECT_TRUE(m_view->GetStateFlag());

    // Nothing while data move.
    const int busy = m_view->SetBusy(TRUE);
    m_view->OnValueChanged(first);
    m_view->SetBusy(busy);
    EXPECT_EQ(m_view->m_runs.size(), 3u);
}

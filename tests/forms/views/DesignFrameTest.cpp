/*
 * Runs form frames inside a test application and checks what shows around a form while it is
 * designed, run, minimised, resized, saved and read back. The fixture sets the program-wide bar
 * switches, starts the application and reduces a frame's appearance to a few comparable flags.
 * Tests open forms through the application, send window messages or commands, and pump the queue
 * before they look. The layout and script bars belong to the main window, so their flags tell
 * about the active frame, while the rulers and the palette are asked of the frame itself.
 */
#include "forms/views/HyperFrame.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/PaletteBar.h"
#include "forms/views/RulerBar.h"
#include "forms/script/HyperSettings.h"
#include "support/forms/FormDesignApp.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using vtest::FormDesignApp;

// The kit's bar switches are program-wide: each test starts from the defaults.
struct KeepBarSwitches {
    // These initialisers run before the constructor's body, so they hold the values found, not the
    // defaults it sets.
    DWORD object = HyperSettings()->m_bObjectBarShown;
    DWORD layout = HyperSettings()->m_bLayoutBarShown;
    DWORD script = HyperSettings()->m_bScriptBarShown;
    DWORD follow = HyperSettings()->m_bShowDesignBars;
    KeepBarSwitches()
    {
        CHyperSettings* s = HyperSettings();
        s->m_bObjectBarShown = s->m_bLayoutBarShown = s->m_bScriptBarShown = 1;
        s->m_bShowDesignBars = 1;
    }
    ~KeepBarSwitches()
    {
        // The destructor puts the found values back, so a switch a test has turned off does not
        // reach the next test.
        CHyperSettings* s = HyperSettings();
        s->m_bObjectBarShown = object;
        s->m_bLayoutBarShown = layout;
        s->m_bScriptBarShown = script;
        s->m_bShowDesignBars = follow;
    }
};

class DesignFrameTest : public ::testing::Test {
protected:
    // What the user sees of a frame's design: its mode, rulers and bars.
    struct Look {
        // The order matters for the expected values: {TRUE, TRUE, TRUE, TRUE, FALSE} is a form in
        // design with rulers, palette and layout bar but no script bar, although the script bar's
        // switch is on.
        BOOL design, rulers, palette, layoutBar, scriptBar;
        bool operator==(const Look&) const = default;
    };
    Look LookOf(CHyperFrame* frame)
    {
        // A missing bar, a bar without a window and a hidden bar all count as not shown; the
        // handle is tested before the window is asked.
        auto shown = [](CWnd* bar) { return bar && bar->GetSafeHwnd() && bar->IsWindowVisible(); };
        CDragObjectBar* palette = frame->GetPaletteBar();
        // The rulers count as shown only if both are, and a frame without a palette reports FALSE
        // for it.
        return Look{frame->IsDesignMode(),
                    shown(frame->GetHorzRulerBar()) && shown(frame->GetVertRulerBar()),
                    palette ? shown(palette) : FALSE,
                    shown(&m_app.Main().m_layoutBar),
                    shown(&m_app.Main().m_scriptBar)};
    }
    // A saved form of one rectangle, under `name` in the forms directory.
    std::string SavedForm(const std::string& name)
    {
        // The form is built, written and closed again, so that what a test opens afterwards comes
        // from the file. Neither the document nor its view is used after the close.
        CHyperOleDoc* doc = m_app.NewForm();
        EXPECT_NE(doc, nullptr);
        CHyperOleView* view = FormDesignApp::ViewOf(doc);
        auto* rect = new CRectOb;
        const CRect r(10, 10, 60, 40);
        rect->AttachToView(view, &r, TRUE);
        rect->m_strObjectCode = "Rectangle1";
        view->GetObjects().Add(rect);
        const std::string path = m_app.FormFile(name);
        EXPECT_TRUE(doc->OnSaveDocument(CString(path.c_str())));
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
        FormDesignApp::Pump();
        return path;
    }

    // Declared before the application, so the switches are at their defaults when it starts and
    // are restored only after it has gone.
    KeepBarSwitches m_switches;
    FormDesignApp m_app;
};

TEST_F(DesignFrameTest, NewAndReopenedFormsShowTheirDesignARunOnlyCopyRuns)
{
    CHyperOleDoc* fresh = m_app.NewForm();
    ASSERT_NE(fresh, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(fresh);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(LookOf(frame), (Look{TRUE, TRUE, TRUE, TRUE, FALSE}));
    EXPECT_TRUE(frame->IsFormViewActive());
    EXPECT_NE(frame->GetFrameObject(), nullptr);
    EXPECT_EQ(frame->GetMainView(), FormDesignApp::ViewOf(fresh));
    // The view and the frame must share one frame object, since title and size are read and set
    // through it.
    EXPECT_EQ(frame->GetMainView()->GetFrameOb(), frame->GetFrameObject());
    fresh->OnCloseDocument();
    FormDesignApp::Pump();

    const std::string saved = SavedForm("Shapes.frm");
    CHyperOleDoc* reopened = m_app.OpenForm(saved);
    ASSERT_NE(reopened, nullptr);
    frame = FormDesignApp::FrameOf(reopened);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(LookOf(frame), (Look{TRUE, TRUE, TRUE, TRUE, FALSE})) << "opening a form never runs it";
    EXPECT_EQ(FormDesignApp::ViewOf(reopened)->GetObjectCount(), 1);
    // The palette in the main window, its combo box offering the palette's commands.
    ASSERT_NE(frame->GetPaletteBar(), nullptr);
    EXPECT_EQ(frame->GetPaletteBar()->GetDlgCtrlID(), static_cast<int>(kPaletteBarId));
    EXPECT_EQ(m_app.Main().GetControlBar(kPaletteBarId), frame->GetPaletteBar()) << "a bar of the main window";
    ASSERT_NE(frame->GetPaletteControl(kPaletteComboId), nullptr);
    EXPECT_EQ(frame->GetPaletteControl(kPaletteComboId)->GetCount(), 27);
    reopened->OnCloseDocument();
    FormDesignApp::Pump();

    // A run-only copy ("~VOV...") starts running at its first activation.
    const std::string runOnly = m_app.FormFile("~VOVcopy.frm");
    // The copy has the same bytes as the form that opened in design above, so the name alone makes
    // it run. copy_file throws if the target already exists.
    std::filesystem::copy_file(saved, runOnly);
    CHyperOleDoc* running = m_app.OpenForm(runOnly);
    ASSERT_NE(running, nullptr);
    frame = FormDesignApp::FrameOf(running);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsRunOnly());
    EXPECT_FALSE(frame->IsDesignMode());
    EXPECT_FALSE(LookOf(frame).rulers) << "a running form has no rulers";
}

TEST_F(DesignFrameTest, MinimisingHidesTheDesignBarsRestoringBringsThemBack)
{
    CHyperFrame* frame = FormDesignApp::FrameOf(m_app.NewForm());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(LookOf(frame), (Look{TRUE, TRUE, TRUE, TRUE, FALSE}));
    // Sent as a system command, the way the window's own minimise button works.
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    FormDesignApp::Pump();
    EXPECT_TRUE(frame->IsIconic());
    // The frame gives up the palette instead of keeping a hidden one, so the pointer must be
    // fetched again after a restore and not kept across it.
    EXPECT_EQ(frame->GetPaletteBar(), nullptr) << "the palette goes with the design bars";
    EXPECT_FALSE(LookOf(frame).layoutBar);
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    FormDesignApp::Pump();
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_EQ(LookOf(frame), (Look{TRUE, TRUE, TRUE, TRUE, FALSE}));
}

TEST_F(DesignFrameTest, TheBarsFollowActivationAndAHiddenLayoutBarStaysHiddenInASecondFrame)
{
    CHyperFrame* first = FormDesignApp::FrameOf(m_app.NewForm());
    ASSERT_NE(first, nullptr);
    first->SendMessage(WM_COMMAND, 60430); // Layout Bar: hidden
    FormDesignApp::Pump();
    EXPECT_FALSE(LookOf(first).layoutBar);
    // The command changes the program-wide switch from 1 to 0, not just this frame's bar; the
    // second frame reads the same switch when it opens.
    EXPECT_EQ(HyperSettings()->m_bLayoutBarShown, 0u);

    CHyperFrame* second = FormDesignApp::FrameOf(m_app.NewForm());
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(m_app.ActiveFrame(), second);
    EXPECT_EQ(LookOf(second), (Look{TRUE, TRUE, TRUE, FALSE, FALSE}));

    second->SendMessage(WM_COMMAND, 60430); // shown again, in whichever frame
    // The first frame hid the bar and has had no command since: it shows the bar again because
    // activation follows the shared switch.
    first->MDIActivate();
    FormDesignApp::Pump();
    ASSERT_EQ(m_app.ActiveFrame(), first);
    EXPECT_EQ(LookOf(first), (Look{TRUE, TRUE, TRUE, TRUE, FALSE}));
}

TEST_F(DesignFrameTest, ARestoredFramesSizeIsTheFormsLessTheRulersMaximisingKeepsIt)
{
    CHyperFrame* frame = FormDesignApp::FrameOf(m_app.NewForm());
    ASSERT_NE(frame, nullptr);
    CHyperFrameOb* frameOb = frame->GetFrameObject();
    CRect window;
    frame->GetWindowRect(&window);
    // MoveWindow takes coordinates of the parent's client area, so the screen rectangle is
    // converted first. The frame then keeps its corner and changes only its size.
    frame->GetParent()->ScreenToClient(&window);
    frame->MoveWindow(window.left, window.top, 400, 300);
    CRect client;
    frame->GetClientRect(&client);
    // The form's size is the client area less 20 across and 23 down: a client area of 392 x 276
    // would give a form of 372 x 253.
    EXPECT_EQ(frameOb->m_nWidth, client.Width() - 4 - 16);
    EXPECT_EQ(frameOb->m_nHeight, client.Height() - 4 - 19);
    const LONG width = frameOb->m_nWidth;
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    FormDesignApp::Pump();
    // Checked first, so that an unchanged width cannot come from a command that did nothing.
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(frameOb->m_nWidth, width) << "a maximised frame leaves the form's size";
}

TEST_F(DesignFrameTest, AFormOpensAtTheSizeItsFileStoresAndTakesASizeSetWhileShowing)
{
    // Measures the area left for the view, which can be compared directly with the size the frame
    // object stores.
    auto viewArea = [](CHyperFrame* frame) {
        CRect area;
        frame->GetViewArea(&area);
        return CSize(area.Width(), area.Height());
    };
    CHyperOleDoc* doc = m_app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = FormDesignApp::FrameOf(doc);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameObject()->m_strTitle, doc->GetTitle()) << "a new form is captioned by its default title";
    EXPECT_EQ(doc->GetTitle(), CString("Form1"));
    // Far from any default size, so that a frame left at its default shows.
    frame->GetFrameObject()->SetSize(333, 211);
    const std::string path = m_app.FormFile("Sized.frm");
    ASSERT_TRUE(doc->OnSaveDocument(CString(path.c_str())));
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    FormDesignApp::Pump();

    CHyperOleDoc* reopened = m_app.OpenForm(path);
    ASSERT_NE(reopened, nullptr);
    frame = FormDesignApp::FrameOf(reopened);
    ASSERT_NE(frame, nullptr);
    FormDesignApp::Pump();
    CHyperFrameOb* frameOb = frame->GetFrameObject();
    EXPECT_EQ(CSize(frameOb->m_nWidth, frameOb->m_nHeight), CSize(333, 211)) << "the stored size is kept";
    EXPECT_EQ(viewArea(frame), CSize(333, 211)) << "the frame shows the form at its size";
    // Fitting the frame to the stored size while opening must not count as an edit.
    EXPECT_FALSE(reopened->IsModified());

    // A size set by the script (or the properties) while the form shows.
    frameOb->SetSize(250, 180);
    // The update follows SetSize so that it runs with the new 250 x 180.
    frameOb->OnUpdate(TRUE, 0);
    FormDesignApp::Pump();
    EXPECT_EQ(viewArea(frame), CSize(250, 180));
    // Resizing a frame also sets the form's size, so a frame fitted even slightly wrong would
    // write its error back here.
    EXPECT_EQ(CSize(frameOb->m_nWidth, frameOb->m_nHeight), CSize(250, 180));
}

TEST_F(DesignFrameTest, TheStatusBarHearsTheFormSizeInPixelsOrGridUnits)
{
    CHyperFrame* frame = FormDesignApp::FrameOf(m_app.NewForm());
    ASSERT_NE(frame, nullptr);
    CHyperRunView* view = frame->GetMainView();
    // Empties the list first, so that exactly one entry, the one from this call, is expected. If
    // none came, an empty rectangle is returned rather than reading the end of an empty list.
    auto lastSize = [&] {
        m_app.Main().m_statusBar.heard.clear();
        frame->UpdateStatusSize();
        const auto& heard = m_app.Main().m_statusBar.heard;
        EXPECT_EQ(heard.size(), 1u);
        return heard.empty() ? CRect() : heard.back().rect;
    };
    CRect area;
    frame->GetViewArea(&area);
    EXPECT_EQ(lastSize(), area);
    view->SetGridSteps(8, 10);
    view->SetGridFlags(kGridSnap | kGridCenter);
    // With the grid on, the far corner is counted in whole steps and the near one becomes 1. An
    // area of 333 x 211 would give 333 / 8 = 41 and 211 / 10 = 21; the rest of a step is dropped.
    EXPECT_EQ(lastSize(), CRect(1, 1, area.right / 8, area.bottom / 10));
}

TEST_F(DesignFrameTest, TheFormFileBeginsWithTheCaptionThenTheFrameObject)
{
    CHyperFrame* frame = FormDesignApp::FrameOf(m_app.NewForm());
    ASSERT_NE(frame, nullptr);
    frame->GetFrameObject()->m_strTitle = "Orders";
    frame->GetFrameObject()->SetSize(300, 200);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        frame->Serialize(ar);
        // Closing flushes the archive, so the length taken next covers all that was written.
        ar.Close();
    }
    const auto length = memory.GetLength();
    // One byte of length and six letters make 7; anything beyond is the frame object that follows.
    ASSERT_GT(length, 7u);
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    memory.SeekToBegin();
    memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(bytes[0], 6) << "the caption's length";
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "Orders");

    // Reading replaces the frame object; the view and the frame keep the new one.
    CHyperFrameOb* before = frame->GetFrameObject();
    // The title is changed so that "Orders" can only come back from the bytes. After loading, this
    // pointer is not used again because the object it named has been replaced.
    before->m_strTitle = "Changed";
    // The file stands at its end after the copy above and has to be rewound before loading.
    memory.SeekToBegin();
    {
        CArchive ar(&memory, CArchive::load);
        frame->Serialize(ar);
    }
    CHyperFrameOb* after = frame->GetFrameObject();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_strTitle, CString("Orders"));
    // The new object must be linked from both sides: the view points to it, and it points back to
    // the frame.
    EXPECT_EQ(frame->GetMainView()->GetFrameOb(), after);
    EXPECT_EQ(after->GetFrameWnd(), frame);
}

} // namespace

namespace {

// Every command id of a menu and of its pop-ups.
void CollectMenuIds(CMenu* menu, std::vector<UINT>& ids)
{
    // Goes down into a pop-up before asking for an id, since a pop-up entry has none of its own.
    // Separators have the id 0 and are skipped, and a null menu ends the loop at once.
    for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
        if (CMenu* popup = menu->GetSubMenu(i))
            CollectMenuIds(popup, ids);
        else if (const UINT id = menu->GetMenuItemID(i); id != 0)
            ids.push_back(id);
    }
}

} // namespace

TEST_F(DesignFrameTest, TheFramesMenuOffersTheEditAndArrangeCommandsOfTheView)
{
    CHyperOleDoc* doc = m_app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperOleView* view = FormDesignApp::ViewOf(doc);
    // Two separate rectangles, from 10 to 60 and from 80 to 130, give Select All something to
    // count.
    for (const int left : {10, 80}) {
        auto* rect = new CRectOb;
        const CRect r(left, 10, left + 50, 40);
        rect->AttachToView(view, &r, TRUE);
        view->GetObjects().Add(rect);
    }
    FormDesignApp::Pump();
    std::vector<UINT> ids;
    // The menu is taken from the main window, where an MDI program shows the menu of its active
    // child.
    CollectMenuIds(m_app.Main().GetMenu(), ids);
    const UINT expected[] = {
        ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL,
        kCmdMockupObjectProperties, kCmdSetTabOrder, kCmdShowObjectBox, kCmdGridSettings, kCmdShowAnchors,
        kCmdAlignLeft, kCmdAlignBottom, kCmdCentreHorizontally, kCmdSameSize, kCmdSpaceHorizontally,
        kCmdBringToFront, kCmdDesignSendBackward, kCmdGroupObjects, kCmdUngroupObjects, kCmdRegroupObjects,
        kCmdCheckMnemonics, kCmdSaveAsResource,
    };
    // Only presence is checked: order and further commands in the menu are free to change.
    for (const UINT id : expected)
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    // Chosen with the mouse, Select All reaches the view.
    ASSERT_TRUE(CUiTestDriver::ChooseMenuItem(m_app.Main(), {"Editer", "Tout sélectionner"}));
    FormDesignApp::Pump();
    EXPECT_EQ(view->GetSelection().GetSize(), 2);
}

// The object bar floats where it was left, but never over the main window's
// menus and bars, which its first place (40 pixels in from the screen's
// corner) covers: it floats over the form's frame then, as far in.
TEST_F(DesignFrameTest, TheFloatingObjectBarOpensClearOfTheMainWindowsBars)
{
    // The fixture's switches do not cover the docking state and the floating place, so the test
    // keeps both itself and puts them back at its end.
    CHyperSettings* kit = HyperSettings();
    const DWORD docking = std::exchange(kit->m_dwObjectBarDocking, 0);
    const CPoint floated = kit->m_ptObjectBarFloat;
    vtest::CFormMainWnd& main = m_app.Main();
    // A bar docked at the top, as the program's are.
    main.DockControlBar(&main.m_layoutBar, AFX_IDW_DOCKBAR_TOP);
    main.ShowControlBar(&main.m_layoutBar, TRUE, FALSE);
    // The layout must be done before measuring, since the docked bar pushes the pane down.
    main.RecalcLayout();
    FormDesignApp::Pump();
    CRect outer, pane;
    main.GetWindowRect(&outer);
    main.GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&pane);
    // There must be some height above the pane, or the place chosen below would not lie over menus
    // and bars.
    ASSERT_GT(pane.top, outer.top + 10);
    // Opens a form, measures and closes it again, so each call sees a bar placed anew from the
    // current settings. Both rectangles are taken before the close, while the windows exist; if
    // the frame or a floating bar is missing, the matching one stays empty.
    const auto floatingFrame = [&] {
        CHyperOleDoc* doc = m_app.NewForm();
        auto* frame = doc ? dynamic_cast<CHyperFrame*>(FormDesignApp::ViewOf(doc)->GetParentFrame()) : nullptr;
        CDragObjectBar* palette = frame ? frame->GetPaletteBar() : nullptr;
        CRect place, form;
        // The floating frame that holds the bar.
        for (CWnd* w = palette && palette->IsFloating() ? palette->GetParent() : nullptr; w; w = w->GetParent())
            if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
                // The first frame window above the bar is the floating one; going on upwards would
                // reach the main window.
                w->GetWindowRect(&place);
                break;
            }
        if (frame)
            frame->GetWindowRect(&form);
        if (doc) {
            doc->OnCloseDocument();
            FormDesignApp::Pump();
        }
        return std::pair{place, form};
    };
    // Halfway between the window's top and the pane's: with these at 0 and 80, the bar would start
    // at 40, in the middle of the menus and bars. It is set before the form opens, as the bar
    // takes its place then.
    kit->m_ptObjectBarFloat = CPoint(outer.left + 40, outer.top + (pane.top - outer.top) / 2);
    const auto [overBars, form] = floatingFrame();
    EXPECT_GE(overBars.top, pane.top);
    EXPECT_TRUE(form.PtInRect(overBars.TopLeft()));
    // A place left clear of them is kept.
    const CPoint left(pane.left + 90, pane.top + 120);
    kit->m_ptObjectBarFloat = left;
    // The corner must match exactly, so a place that covers nothing is not even nudged.
    EXPECT_EQ(floatingFrame().first.TopLeft(), left);
    kit->m_dwObjectBarDocking = docking;
    kit->m_ptObjectBarFloat = floated;
}

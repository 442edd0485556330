/*
 * Builds the main window's command and tools bars on a real frame window, checks their buttons,
 * captions and drop buttons, and compares all four main bars with a reference picture. Each test
 * begins with a Host, which makes a CTestFrame the application's main window. A bar is created
 * with CreateEx and filled by CreateBar before its buttons can be read. A choice goes from the
 * drop button through its bar to the frame, whose OnCmdMsg notes it. The frame's `enabled` set
 * decides both which commands are noted and which buttons OnUpdateCmdUI leaves enabled.
 */
#include "mockup/document/MainBars.h"

#include "forms/views/HyperBars.h"
#include "platform/core/Profile.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The main frame's style of its command and tools bars, and of its layout and script bars.
constexpr DWORD kTopStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE |
                            CBRS_SIZE_DYNAMIC;
constexpr DWORD kBottomStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS |
                               CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC;

// A main window whose handlers enable some commands (and none of the others).
class CTestFrame : public CFrameWnd {
public:
    // The commands this window claims to handle. A test changes the set and then calls
    // OnUpdateCmdUI, since the buttons do not follow by themselves.
    std::set<UINT> enabled;
    std::vector<UINT> commands;
    CTestFrame(int width = 900)
    {
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, 260)));
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // A command outside the set takes the normal route, where it finds no handler in this
        // frame, and so its button ends up disabled.
        if (!enabled.count(id))
            return CFrameWnd::OnCmdMsg(id, code, extra, info);
        if (code == CN_UPDATE_COMMAND_UI && extra) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        if (code == CN_COMMAND) {
            // With `info` set the caller is asking whether a handler exists, not running the
            // command. Both cases answer TRUE, but only a real run is noted; otherwise each
            // enabling check would look like a click.
            if (!extra && !info)
                commands.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(id, code, extra, info);
    }
};

struct Host {
    // Declared first, so the settings are isolated before the frame and the application are built,
    // and stay so until both are gone.
    vtest::IsolatedSettings settings;
    CTestFrame* frame;
    CWinApp app{"Vandrel"};
    explicit Host(int width = 900) : frame(new CTestFrame(width))
    {
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        app.m_pMainWnd = frame;
    }
    ~Host()
    {
        app.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
        frame->DestroyWindow();
    }
};

// A plain separator is listed as 0. The place of a drop button is a separator too, but it keeps
// its command id and so appears as a number, for example 60563 in the command bar.
std::vector<UINT> Commands(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

CString Caption(CWnd& bar)
{
    CString text;
    bar.GetWindowText(text);
    return text;
}

// The tools bar of a main window where one drop button cannot be placed.
class CToolsBarMissingSize : public CDropOutilsBar {
public:
    BOOL PlaceButtonControl(CCoolCombo* control, UINT command, int index) override
    {
        // Refuses the one command and passes the others on, so the set-up meets a single failure
        // in the middle of its run.
        return command == 60535 ? FALSE : CDropOutilsBar::PlaceButtonControl(control, command, index);
    }
};

// Sends a drop button the notification that ends a selection in its list, as if `item` (counted
// from 0) had been picked. SendMessage returns after the handling, so the caller can check the
// result at once.
void Choose(CCoolCombo& button, int item)
{
    NMCOOLCOMBO record;
    record.hdr.hwndFrom = button.GetSafeHwnd();
    record.hdr.idFrom = 1;
    record.hdr.code = CCN_SELENDOK;
    record.iItem = item;
    button.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&record));
}

} // namespace

TEST(DropMainBar, CommandBarHasItsButtonsAndAZoomDropButtonShowingTheFirstChoice)
{
    Host h;
    CDropMainBar bar;
    // WS_VISIBLE is taken out on purpose: the visibility checked below then comes from CreateBar
    // and not from the creation style. The 0 given to CreateBar means no title, and the product's
    // name is used.
    ASSERT_TRUE(bar.CreateEx(h.frame, TBSTYLE_FLAT, kTopStyle & ~WS_VISIBLE, CRect(0, 0, 0, 0), kCommandBarId));
    EXPECT_TRUE(bar.CreateBar(h.frame, 0));
    EXPECT_EQ(Caption(bar), CString("Vandrel"));
    EXPECT_TRUE(bar.IsVisible()); // the bar shows itself
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{57600, 57601, 57603, 25914, 57607, 33046, 0, 57635, 57634, 57637, 0,
                                                57643, 57644, 0, 60563, 0, 33070, 0, 32884, 0, 57669, 0, 20272}));
    CCoolCombo& zoom = bar.m_zoomButton;
    ASSERT_NE(zoom.GetSafeHwnd(), nullptr);
    EXPECT_EQ(zoom.GetDlgCtrlID(), 60563);
    EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(60563)) & TBBS_SEPARATOR);
    EXPECT_EQ(zoom.m_nItemCount, 6);
    EXPECT_EQ(zoom.m_nColumns, 1);
    EXPECT_EQ(zoom.GetCurSel(), 0);
    EXPECT_TRUE(zoom.m_bShowSelectionImage);
    EXPECT_FALSE(zoom.m_bTearOff);
    EXPECT_EQ(zoom.m_strPopupCaption, CString("Change l'échelle d'affichage"));

    // A choice goes through the bar to the main window; the face then repeats it.
    h.frame->enabled = {32813};
    // Item 4 is the fifth of the six choices and stands for command 32813, the one command enabled
    // here. The click at (3, 3) then falls on the face, not on the arrow, so the same command runs
    // again without opening the list.
    Choose(zoom, 4);
    EXPECT_EQ(h.frame->commands, std::vector<UINT>{32813});
    EXPECT_EQ(zoom.GetCurSel(), 4);
    CUiTestDriver::SendMouse(zoom, CUiTestDriver::Mouse::LeftDown, CPoint(3, 3));
    CUiTestDriver::SendMouse(zoom, CUiTestDriver::Mouse::LeftUp, CPoint(3, 3));
    EXPECT_EQ(h.frame->commands, (std::vector<UINT>{32813, 32813}));

    // The title given by the frame wins over the product's name.
    CDropMainBar titled;
    // The first bar still exists on this frame, so the second takes the next id.
    ASSERT_TRUE(titled.CreateEx(h.frame, TBSTYLE_FLAT, kTopStyle, CRect(0, 0, 0, 0), kCommandBarId + 1));
    EXPECT_TRUE(titled.CreateBar(h.frame, 27460));
    EXPECT_EQ(Caption(titled), CString("Layout Bar"));
}

TEST(DropMainBar, CommandsWithoutAHandlerAreDisabledButTheZoomButtonWaitsForAMockUp)
{
    Host h;
    CDropMainBar bar;
    ASSERT_TRUE(bar.CreateEx(h.frame, TBSTYLE_FLAT, kTopStyle, CRect(0, 0, 0, 0), kCommandBarId));
    ASSERT_TRUE(bar.CreateBar(h.frame, 0));
    h.frame->enabled = {57600};
    bar.OnUpdateCmdUI(h.frame, TRUE);
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonEnabled(57600));
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonEnabled(57601));
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonEnabled(20272));
    // No current mock-up runs: the zoom button keeps its state.
    EXPECT_TRUE(bar.m_zoomButton.IsWindowEnabled());
}

TEST(DropOutilsBar, ToolsBarHasFourDropButtonsThatFollowTheCommandState)
{
    Host h;
    CDropOutilsBar bar;
    ASSERT_TRUE(bar.CreateEx(h.frame, TBSTYLE_FLAT, kTopStyle, CRect(0, 0, 0, 0), kToolsBarId));
    EXPECT_TRUE(bar.CreateBar(h.frame, 0));
    EXPECT_EQ(Caption(bar), CString("Affiche/Cache certaines barres d'outils"));
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{33017, 0, 32886, 20153, 0, 60447, 0, 33044, 32860, 32861, 0, 60532,
                                                60533, 60535, 60536}));
    // The consolidation button's prompt and tip.
    EXPECT_EQ(AfxLoadString(20153), CString("Outil de consolidation de modèles\nConsolider"));
    const struct {
        CCoolCombo* button;
        UINT command;
        int items;
        int columns;
    } buttons[] = {
        {&bar.m_alignButton, 60532, 7, 3},
        {&bar.m_spaceButton, 60533, 2, 1},
        {&bar.m_sizeButton, 60535, 3, 1},
        {&bar.m_orderButton, 60536, 2, 1},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(b.button->GetSafeHwnd(), nullptr) << b.command;
        EXPECT_EQ(static_cast<UINT>(b.button->GetDlgCtrlID()), b.command);
        EXPECT_EQ(b.button->m_nItemCount, b.items) << b.command;
        EXPECT_EQ(b.button->m_nColumns, b.columns) << b.command;
        EXPECT_EQ(b.button->GetCurSel(), 0);
    }
    // The drop buttons sit side by side, each over its own separator.
    CRect align, space;
    bar.m_alignButton.GetWindowRect(&align);
    bar.m_spaceButton.GetWindowRect(&space);
    // The two drop buttons touch without gap or overlap, which holds only if each separator is as
    // wide as the button laid over it.
    EXPECT_EQ(align.right, space.left);

    // 60426 belongs to no button of the bar. It is the command behind item 1 of the align list,
    // and must be enabled for the choice below to be noted.
    h.frame->enabled = {60532, 60447, 60426};
    bar.OnUpdateCmdUI(h.frame, TRUE);
    EXPECT_TRUE(bar.m_alignButton.IsWindowEnabled());
    EXPECT_FALSE(bar.m_spaceButton.IsWindowEnabled());
    EXPECT_FALSE(bar.m_orderButton.IsWindowEnabled());
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonEnabled(60447));
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonEnabled(33017));
    Choose(bar.m_alignButton, 1);
    EXPECT_EQ(h.frame->commands, std::vector<UINT>{60426});
}

TEST(DropOutilsBar, OneDropButtonMissingFailsTheSetUpButKeepsTheOthers)
{
    Host h;
    CToolsBarMissingSize bar;
    ASSERT_TRUE(bar.CreateEx(h.frame, TBSTYLE_FLAT, kTopStyle, CRect(0, 0, 0, 0), kToolsBarId));
    EXPECT_TRUE(bar.CreateBar(h.frame, 0));
    // The failure is reported by InitButtons, while CreateBar still succeeds. The order button
    // comes after the refused one and exists, so the set-up goes on past a failure.
    EXPECT_FALSE(bar.InitButtons());
    EXPECT_EQ(bar.m_sizeButton.GetSafeHwnd(), nullptr);
    EXPECT_NE(bar.m_alignButton.GetSafeHwnd(), nullptr);
    EXPECT_NE(bar.m_orderButton.GetSafeHwnd(), nullptr);
}

TEST(MainWindowBars, PictureOfTheFourBars)
{
    CString reason;
    // Text widths decide where things fall in the picture, so without the expected fonts the test
    // stops here with the reason and not with a puzzling picture difference.
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    Host h(760);
    CDropMainBar commandBar;
    CDropOutilsBar toolsBar;
    CHyperLayoutBar layoutBar;
    CHyperScriptBar scriptBar;
    ASSERT_TRUE(commandBar.CreateEx(h.frame, TBSTYLE_FLAT, kTopStyle, CRect(0, 0, 0, 0), kCommandBarId));
    ASSERT_TRUE(commandBar.CreateBar(h.frame, 0));
    ASSERT_TRUE(toolsBar.CreateEx(h.frame, TBSTYLE_FLAT, kTopStyle, CRect(0, 0, 0, 0), kToolsBarId));
    ASSERT_TRUE(toolsBar.CreateBar(h.frame, 0));
    ASSERT_TRUE(layoutBar.CreateEx(h.frame, TBSTYLE_FLAT, kBottomStyle, CRect(0, 0, 0, 0), kLayoutBarId));
    ASSERT_TRUE(layoutBar.CreateBar(h.frame, 0));
    ASSERT_TRUE(scriptBar.CreateEx(h.frame, TBSTYLE_FLAT, kBottomStyle, CRect(0, 0, 0, 0), kScriptBarId));
    ASSERT_TRUE(scriptBar.CreateBar(h.frame, 0));
    // The layout and script bars are shown by the frame, at once and not at the next idle time, so
    // that they are in place for the layout below.
    h.frame->ShowControlBar(&layoutBar, TRUE, FALSE);
    h.frame->ShowControlBar(&scriptBar, TRUE, FALSE);
    // Some commands have handlers: the others are drawn disabled.
    h.frame->enabled = {57600, 57601, 57603, 57634, 57637, 60532, 60447, 33044, 32860, 32861, 60415, 60599, 60416};
    // The states are brought up to date by hand, as no idle loop runs here; the layout comes after
    // that and before the picture.
    for (CControlBar* bar : std::initializer_list<CControlBar*>{&commandBar, &toolsBar, &layoutBar, &scriptBar})
        bar->OnUpdateCmdUI(h.frame, TRUE);
    h.frame->RecalcLayout();
    CUiTestDriver::PlaceCursor(CPoint(3000, 3000)); // no button under the mouse
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*h.frame, std::string(VANDREL_TEST_DATA_DIR) + "/mockup/main-bars.png",
                                                96, 40, &why))
        << why;
}

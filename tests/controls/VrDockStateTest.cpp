/*
 * Takes docking layouts through the profile and back, and checks what is restored, scaled, skipped
 * or refused. The path is GetDockState, SaveState, LoadState and SetDockState: a frame fills a
 * state, the state writes a "-Summary" section and numbered "-Bar" sections under a prefix, and a
 * second state reads them for a new frame. Workbench builds the same starting layout each time, so
 * any difference comes from the stored values. Some tests write the sections by hand to reach
 * cases that saving does not produce. The settings are isolated per test, and the last test checks
 * docking geometry without using the profile.
 */
#include "controls/frame/VrDockState.h"

#include "controls/frame/ToolBarEx.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The order matters: Dump() writes the keys in this sequence, and the test of the floating bar
// searches for a run of lines from "BarID" to "YPos".
const char* const kBarKeys[] = {"BarID", "Visible", "Horz", "Floating", "XPos", "YPos", "MRUWidth", "Docking",
                                "MRUDockID", "MRUDockLeftPos", "MRUDockTopPos", "MRUDockRightPos",
                                "MRUDockBottomPos", "MRUFloatStyle", "MRUFloatXPos", "MRUFloatYPos", "Bars"};
// Serves as the default of a read to tell an absent key from a stored 0 or -1.
constexpr int kMissing = -123456;

// Every value the sections of `prefix` hold, as "section.key=value" lines.
std::string Dump(const char* prefix)
{
    std::string out;
    auto add = [&](const CString& section, const char* key) {
        const int value = GetRegInt(section, key, kMissing);
        if (value != kMissing)
            out += std::string(key) + "=" + std::to_string(value) + "\n";
    };
    CString summary;
    summary.Format("%s-Summary", prefix);
    for (const char* key : {"Bars", "ScreenCX", "ScreenCY"})
        add(summary, key);
    // Sections 0 to 11 are looked at, with up to twelve "Bar#" entries in each. The number is
    // written even for an absent section, so a bar that moves to another section changes the text.
    for (int n = 0; n < 12; ++n) {
        CString section;
        section.Format("%s-Bar%d", prefix, n);
        out += "[" + std::to_string(n) + "]\n";
        for (const char* key : kBarKeys)
            add(section, key);
        for (int i = 0; i < 12; ++i) {
            CString key;
            key.Format("Bar#%d", i);
            add(section, key);
        }
    }
    return out;
}

class CFixedBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, UINT id) { return CreateBar(parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, id); }
    // The two sizes are each other's transpose, so a bar takes a different shape on a side than on
    // top.
    CSize CalcFixedLayout(BOOL, BOOL horz) override { return horz ? CSize(120, 24) : CSize(24, 120); }
    void OnUpdateCmdUI(CWnd*, BOOL) override {}
};

// A frame with two bars and a pane, docked as a first run would place them.
struct Workbench {
    Workbench()
    {
        frame = new CFrameWnd;
        frame->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
        // The frame must allow docking before a bar is docked, since this call creates the dock
        // bars that receive them.
        frame->EnableDocking(CBRS_ALIGN_ANY);
        commands.Create(frame, 32831);
        tools.Create(frame, 32871);
        pane.Create(frame, 25843, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 20381);
        for (CControlBar* bar : {static_cast<CControlBar*>(&commands), static_cast<CControlBar*>(&tools),
                                 static_cast<CControlBar*>(&pane)}) {
            bar->EnableDocking(CBRS_ALIGN_ANY);
            frame->DockControlBar(bar);
        }
    }
    // A frame window made with new deletes itself when its window is destroyed, so there is no
    // delete. The bars are members and still exist while this runs.
    ~Workbench() { frame->DestroyWindow(); }
    CFrameWnd* frame = nullptr;
    CFixedBar commands;
    CFixedBar tools;
    CDialogBar pane;
};

class VrDockStateTest : public ::testing::Test {
protected:
    // The isolated settings are a member and so are already in place when the version is set here.
    void SetUp() override { SetRegistryVersion("4.2"); }
    vtest::IsolatedSettings m_settings;
};

TEST_F(VrDockStateTest, TheLayoutSurvivesARestartThroughTheProfile)
{
    {
        // The inner block destroys the first frame before the second is built, so nothing but the
        // stored values can carry the layout over.
        Workbench first;
        // Each of the three bars is taken away from its default, one to the right, one to the left
        // and one hidden, so a restore that does nothing cannot pass.
        first.frame->DockControlBar(&first.pane, AFX_IDW_DOCKBAR_RIGHT);
        first.frame->DockControlBar(&first.tools, AFX_IDW_DOCKBAR_LEFT);
        first.frame->ShowControlBar(&first.commands, FALSE, FALSE);
        CVrDockState state;
        first.frame->GetDockState(state);
        state.SaveState("Vandrel");
    }
    const std::string saved = Dump("Vandrel");

    Workbench second;
    EXPECT_TRUE(second.pane.IsHorizontal()); // docked on top by default
    CVrDockState loaded;
    loaded.LoadState("Vandrel");
    second.frame->SetDockState(loaded);
    EXPECT_FALSE(second.commands.IsVisible());
    EXPECT_EQ(second.tools.m_pDockBar, second.frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_FALSE(second.tools.IsHorizontal());
    EXPECT_EQ(second.pane.m_pDockBar, second.frame->GetControlBar(AFX_IDW_DOCKBAR_RIGHT));

    // Saved again, the records are the same, value for value.
    CVrDockState again;
    second.frame->GetDockState(again);
    // This writes over the same sections. Equal dumps show that a load and a save neither lose nor
    // shift a value.
    again.SaveState("Vandrel");
    EXPECT_EQ(Dump("Vandrel"), saved);
}

TEST_F(VrDockStateTest, AFloatingBarFloatsAgainAtItsPlace)
{
    {
        Workbench first;
        // The left alignment makes the floating bar vertical, which is why "Horz=0" is expected in
        // the stored section.
        first.frame->FloatControlBar(&first.tools, CPoint(300, 200), CBRS_ALIGN_LEFT);
        CVrDockState state;
        first.frame->GetDockState(state);
        state.SaveState("Vandrel");
    }
    EXPECT_NE(Dump("Vandrel").find("BarID=59423\nVisible=1\nHorz=0\nFloating=1\nXPos=300\nYPos=200"),
              std::string::npos);
    Workbench second;
    CVrDockState loaded;
    loaded.LoadState("Vandrel");
    second.frame->SetDockState(loaded);
    ASSERT_TRUE(second.tools.IsFloating());
    EXPECT_FALSE(second.tools.IsHorizontal());
    CRect place;
    // A floating bar sits in a dock bar of its own, whose parent is the small frame window. The
    // position of that window is the stored one.
    second.tools.m_pDockBar->GetParent()->GetWindowRect(&place);
    EXPECT_EQ(place.TopLeft(), CPoint(300, 200));
    EXPECT_EQ(second.tools.m_pDockContext->m_ptMRUFloatPos, CPoint(300, 200));
}

TEST_F(VrDockStateTest, EmptyDockBarsWriteNoSection)
{
    CVrDockState first;
    first.LoadState("Vandrel");
    EXPECT_TRUE(first.m_arrBarInfo.empty());

    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Vide", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CVrDockState state;
    frame->GetDockState(state);
    state.SaveState("Vandrel");
    frame->DestroyWindow();
    const CSize screen = AfxGetDockScreenSize();
    // Dock bars without bars are not counted. The default of -1 tells a stored 0 from a missing
    // key, and the last check uses it to show that no first section was written.
    EXPECT_EQ(0, GetRegInt("Vandrel-Summary", "Bars", -1));
    EXPECT_EQ(screen.cx, GetRegInt("Vandrel-Summary", "ScreenCX", -1));
    EXPECT_EQ(screen.cy, GetRegInt("Vandrel-Summary", "ScreenCY", -1));
    EXPECT_EQ(-1, GetRegInt("Vandrel-Bar0", "BarID", -1));
}

TEST_F(VrDockStateTest, SkippedEntriesAndPositionsTakenOnAnotherScreen)
{
    // Sections of the sub-model bar (0 and 2) are never restored; 1 and 3
    // are, in that order, without the sub-model bar in their lists.
    WriteRegInt("P-Summary", "Bars", 4);
    WriteRegInt("P-Summary", "ScreenCX", 1024);
    WriteRegInt("P-Summary", "ScreenCY", 768);
    // The index is the section number. 32838 is the sub-model bar, in sections 0 and 2.
    const int ids[] = {32838, 32871, 32838, 59419};
    for (int n = 0; n < 4; ++n) {
        CString section;
        section.Format("P-Bar%d", n);
        WriteRegInt(section, "BarID", ids[n]);
    }
    // On a screen of 2048 by 1536 the point (512, 384) taken at 1024 by 768 becomes (1024, 768).
    // The docking rectangle is moved in the same way, but its size is not scaled: 200 - 100 = 100
    // wide and 34 - 10 = 24 high.
    WriteRegInt("P-Bar1", "XPos", 512);
    WriteRegInt("P-Bar1", "YPos", 384);
    WriteRegInt("P-Bar1", "Docking", 1);
    WriteRegInt("P-Bar1", "MRUDockLeftPos", 100);
    WriteRegInt("P-Bar1", "MRUDockTopPos", 10);
    WriteRegInt("P-Bar1", "MRUDockRightPos", 200);
    WriteRegInt("P-Bar1", "MRUDockBottomPos", 34);
    // The list announces four entries but stores two. "Bar#0" and "Bar#3" are absent and read as
    // 0, and "Bar#2" is the sub-model bar, which is dropped, so 0, 32871, 0 remains.
    WriteRegInt("P-Bar3", "Bars", 4);
    WriteRegInt("P-Bar3", "Bar#1", 32871);
    WriteRegInt("P-Bar3", "Bar#2", 32838);

    CVrDockState state;
    state.LoadState("P");
    // The entries below are reached by index, so the test must stop here if the count is wrong.
    ASSERT_EQ(state.m_arrBarInfo.size(), 2u);
    const CControlBarInfo& tools = *state.m_arrBarInfo[0];
    const CControlBarInfo& top = *state.m_arrBarInfo[1];
    EXPECT_EQ(tools.m_nBarID, 32871u);
    EXPECT_EQ(top.m_nBarID, 59419u);
    EXPECT_TRUE(tools.m_bVisible); // missing "Visible" means visible
    // No section stores "MRUWidth", so this is the value that a missing key gives.
    EXPECT_EQ(tools.m_nMRUWidth, 32767u);
    const CSize screen = AfxGetDockScreenSize();
    EXPECT_EQ(tools.m_pointPos, CPoint(MulDiv(512, screen.cx, 1024), MulDiv(384, screen.cy, 768)));
    EXPECT_EQ(tools.m_rectMRUDockPos.TopLeft(), CPoint(MulDiv(100, screen.cx, 1024), MulDiv(10, screen.cy, 768)));
    EXPECT_EQ(tools.m_rectMRUDockPos.Size(), CSize(100, 24));
    EXPECT_EQ(top.m_arrBarID, (std::vector<UINT_PTR>{0, 32871, 0}));

    // A visible bar writes "Visible" = 1; an entry without docking writes no docking keys.
    CControlBarInfo bar;
    // Apart from the id the entry keeps the defaults of a new record, and those alone decide what
    // is written.
    bar.m_nBarID = 42;
    EXPECT_TRUE(state.SaveBarInfo(&bar, "Q", 0));
    EXPECT_EQ(1, GetRegInt("Q-Bar0", "Visible", -1));
    EXPECT_EQ(-1, GetRegInt("Q-Bar0", "Docking", -1));
    EXPECT_EQ(-1, GetRegInt("Q-Bar0", "XPos", -1));
}

TEST_F(VrDockStateTest, CountsBeyondTheEntriesTheProfileHoldsAreRefused)
{
    // The tool bar docked on the left: two sections, the dock bar's with three values.
    WriteRegInt("P-Summary", "Bars", 2);
    WriteRegInt("P-Bar0", "BarID", 32871);
    WriteRegInt("P-Bar1", "BarID", AFX_IDW_DOCKBAR_LEFT);
    // The first of the two entries is left out, so this list is a valid one with a gap. That makes
    // three values in the section: "BarID", "Bars" and "Bar#1".
    WriteRegInt("P-Bar1", "Bars", 2);
    WriteRegInt("P-Bar1", "Bar#1", 32871);
    {
        // The undamaged sections must load first; otherwise the refusals below could have another
        // cause than the count.
        Workbench frame;
        CVrDockState state;
        state.LoadState("P");
        ASSERT_EQ(state.m_arrBarInfo.size(), 2u);
        frame.frame->SetDockState(state);
        EXPECT_EQ(frame.tools.m_pDockBar, frame.frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
    }

    // A count of more entries than there are is damage, however large: the
    // layout is refused whole and the frame keeps its own.
    const std::pair<const char*, int> cases[] = {
        {"P-Summary", CountRegSections() + 1},
        {"P-Summary", 0x7FFFFFFF},
        {"P-Bar1", CountRegValues("P-Bar1") + 1},
        {"P-Bar1", 0x7FFFFFFF},
    };
    // Each section is tried with the smallest count beyond what is there, for "P-Bar1" 3 + 1 = 4,
    // and with the largest int, which must be turned down before it drives an allocation or a long
    // loop.
    for (const auto& [section, count] : cases) {
        SCOPED_TRACE(std::string(section) + " " + std::to_string(count));
        WriteRegInt(section, "Bars", count);
        Workbench frame;
        CVrDockState state;
        state.LoadState("P");
        ASSERT_TRUE(state.m_arrBarInfo.empty());
        // Applying an empty state must leave the bars alone: the tool bar is still at the top,
        // where Workbench docked it.
        frame.frame->SetDockState(state);
        EXPECT_EQ(frame.tools.m_pDockBar, frame.frame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
        // The valid count goes back so that the next case has a single damaged value.
        WriteRegInt(section, "Bars", 2);
    }
}

} // namespace

namespace {

// The main window as the workbench lays it out: tool bars in rows at the top,
// a pane docked on the left, the status bar at the bottom. Its picture goes
// to the test output for a look.
TEST_F(VrDockStateTest, PictureOfAFrameWithToolBarsAndADockedPane)
{
    auto* frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 760, 420)));
    CStatusBar status;
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(status.Create(frame));
    ASSERT_TRUE(status.SetIndicators(indicators, 4));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CCustToolBar methods;
    CCustToolBar second;
    CDialogBar pane;
    ASSERT_TRUE(methods.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, 33052));
    ASSERT_TRUE(methods.LoadToolBarById(167));
    ASSERT_TRUE(second.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, 32871));
    // Both bars load the same resource, so they have the same buttons and the same height for the
    // row check below.
    ASSERT_TRUE(second.LoadToolBarById(167));
    ASSERT_TRUE(pane.Create(frame, 25843, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 20381));
    for (CControlBar* bar : {static_cast<CControlBar*>(&methods), static_cast<CControlBar*>(&second),
                             static_cast<CControlBar*>(&pane)})
        bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&methods);
    // The first bar has its final place only after a layout pass, and the rectangle read next
    // depends on it.
    frame->RecalcLayout();
    CRect beside;
    methods.GetWindowRect(&beside);
    // Moved one pixel to the right, the rectangle lies in the row of the first bar and starts
    // after its left edge, so docking there puts the second bar beside it and not in a row of its
    // own.
    beside.OffsetRect(1, 0);
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_TOP, &beside);
    frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    frame->ShowWindow(SW_SHOW);
    // The bars docked since the last pass need another one before their rectangles are compared.
    frame->RecalcLayout();

    CRect one, two, left, client;
    methods.GetWindowRect(&one);
    second.GetWindowRect(&two);
    pane.GetWindowRect(&left);
    frame->GetMDIClient()->GetWindowRect(&client);
    EXPECT_EQ(two.top, one.top);           // one row
    EXPECT_GE(two.left, one.right);
    EXPECT_EQ(left.top, one.bottom);       // the pane starts below the tool bars
    EXPECT_EQ(client.left, left.right);    // and the child windows' area beside it
    // The picture is for viewing: the check covers the saving of the file, not its content.
    EXPECT_TRUE(CUiTestDriver::SaveImage(*frame, std::string(VANDREL_TEST_OUTPUT_DIR) + "/frame-docking.png"));
    // The frame goes while the bars are still alive, since they are local objects that are
    // destroyed when the test returns.
    frame->DestroyWindow();
}

} // namespace

#include "forms/views/RulerBar.h"

#include "support/forms/FormDesignApp.h"

#include "platform/core/Profile.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The scale drawn alone, 600 × 16 pixels: the ticks and labels lie in the
// rectangle inside the 2-pixel sunken edge.
constexpr int kWidth = 600;
constexpr int kHeight = 16;
constexpr int kInner = 2;

CUiTestDriver::Picture DrawScale(int zoom, int units, int origin = 0)
{
    CRulerCtrl ruler;
    ruler.Init(units, TRUE);
    ruler.m_nZoom = zoom;
    ruler.m_nOrigin = origin;
    return CUiTestDriver::Drawn(CSize(kWidth, kHeight), RGB(255, 255, 255),
                                [&](CDC& dc) { ruler.DrawRuler(&dc, CRect(0, 0, kWidth, kHeight)); });
}

BOOL IsInk(COLORREF c)
{
    return c == ::GetSysColor(COLOR_BTNTEXT);
}

// How many ink pixels the column at `x` (along the scale) holds: 0 for no
// tick, a quarter of the inner height for a short one, a half for a long one.
int ColumnInk(const CUiTestDriver::Picture& p, int x)
{
    int n = 0;
    for (int y = kInner; y < kHeight - kInner; ++y)
        n += IsInk(p.Pixel(kInner + x, y));
    return n;
}

// Whether anything is drawn on the window colour between columns x0 and x1:
// labels are smoothed, so their pixels need not be the ink itself.
BOOL MarkedBetween(const CUiTestDriver::Picture& p, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        for (int y = kInner; y < kHeight - kInner; ++y)
            if (p.Pixel(kInner + x, y) != ::GetSysColor(COLOR_WINDOW))
                return TRUE;
    return FALSE;
}

// A frame that keeps the unit messages its rulers post.
class CUnitsFrame : public CFrameWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> heard;
    LRESULT OnUnits(WPARAM wParam, LPARAM lParam)
    {
        heard.emplace_back(wParam, lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUnitsFrame, CFrameWnd)
    ON_MESSAGE(WM_RULER_UNITS, OnUnits)
END_MESSAGE_MAP()

struct RulerHost {
    vtest::IsolatedSettings settings;
    CUnitsFrame* frame = new CUnitsFrame;
    CRulerBar horz;
    CRulerBar vert;
    RulerHost(int units, int width = 420, int height = 260)
    {
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        EXPECT_TRUE(frame->Create(nullptr, "Rulers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, height)));
        EXPECT_TRUE(horz.Create(frame, kRulerBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, kHorzRulerBarId));
        EXPECT_TRUE(horz.Init(frame, units, TRUE));
        EXPECT_TRUE(vert.Create(frame, kRulerBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, kVertRulerBarId));
        EXPECT_TRUE(vert.Init(frame, units, FALSE));
        frame->RecalcLayout();
        vtest::FormDesignApp::Pump();
    }
    ~RulerHost() { frame->DestroyWindow(); }
};

} // namespace

TEST(RulerScale, TicksAndLabelsFollowZoomAndUnits)
{
    struct Case {
        const char* what;
        int zoom;
        int units;
        std::vector<int> shortTicks;
        std::vector<int> longTicks;
        std::vector<int> none; // no tick there
    };
    const Case cases[] = {
        // An inch is 100 pixels: ticks every 10, the fifth long; none on the inch itself.
        {"inches 100", 100, kRulerInches, {10, 20, 30, 40, 60, 90, 110, 190}, {50, 150, 250}, {0, 100, 200, 55}},
        // A centimetre is 39.37 pixels in four parts of 9.84, the second long.
        {"centimetres 100", 100, kRulerCentimetres, {10, 30, 49, 69}, {20, 59, 98}, {39, 40, 79}},
        // 25 pixels an inch: parts under 7 pixels give one long tick a unit, halfway.
        {"inches 25", 25, kRulerInches, {}, {13, 38, 63}, {3, 5, 8, 25}},
        // 10 pixels an inch: no ticks at all.
        {"inches 10", 10, kRulerInches, {}, {}, {5, 10, 15, 50}},
    };
    for (const Case& c : cases) {
        const CUiTestDriver::Picture p = DrawScale(c.zoom, c.units);
        const int inner = kHeight - 2 * kInner;
        for (int x : c.shortTicks)
            EXPECT_EQ(ColumnInk(p, x), inner / 4) << c.what << " short tick at " << x;
        for (int x : c.longTicks)
            EXPECT_EQ(ColumnInk(p, x), inner / 2) << c.what << " long tick at " << x;
        for (int x : c.none)
            EXPECT_FALSE(ColumnInk(p, x) == inner / 4 || ColumnInk(p, x) == inner / 2) << c.what << " at " << x;
    }
}

TEST(RulerScale, LabelsSkipUnitZeroAndThinOutWhenUnitsAreSmall)
{
    // 100 %: every inch but the first is labelled, centred on it.
    const CUiTestDriver::Picture inches = DrawScale(100, kRulerInches);
    EXPECT_FALSE(MarkedBetween(inches, 0, 6));       // unit 0 has no label
    EXPECT_TRUE(MarkedBetween(inches, 95, 105));     // "1"
    EXPECT_TRUE(MarkedBetween(inches, 195, 205));    // "2"
    // 10 %: only multiples of five, written in full ("5", "10", ...).
    const CUiTestDriver::Picture tenth = DrawScale(10, kRulerInches);
    EXPECT_FALSE(MarkedBetween(tenth, 8, 44));       // units 1 to 4
    EXPECT_TRUE(MarkedBetween(tenth, 46, 54));       // "5"
    EXPECT_FALSE(MarkedBetween(tenth, 58, 90));      // units 6 to 9
    EXPECT_TRUE(MarkedBetween(tenth, 92, 108));      // "10", two digits
    // A scroll of 250 pixels shows unit 2 at -50, so unit 3 stands at 50.
    const CUiTestDriver::Picture scrolled = DrawScale(100, kRulerInches, 250);
    EXPECT_EQ(ColumnInk(scrolled, 0), (kHeight - 2 * kInner) / 2); // the long tick of unit 2's half
    EXPECT_TRUE(MarkedBetween(scrolled, 45, 55));
}

TEST(RulerScale, ZeroZoomDrawsAnEmptyScaleInsteadOfLooping)
{
    // Nothing would ever end the walk along a scale of 0 pixels per unit.
    const CUiTestDriver::Picture p = DrawScale(0, kRulerInches);
    EXPECT_FALSE(MarkedBetween(p, 0, kWidth - 2 * kInner - 1));
}

TEST(RulerBar, SizesLayoutAndSettersFollowTheView)
{
    RulerHost h(kRulerInches);
    CRulerCtrl* ruler = h.horz.GetRuler();
    ASSERT_NE(ruler, nullptr);
    ASSERT_NE(ruler->GetSafeHwnd(), nullptr);
    EXPECT_EQ(ruler->GetDlgCtrlID(), static_cast<int>(kRulerControlId));
    EXPECT_EQ(h.horz.CalcFixedLayout(FALSE, TRUE), CSize(kVertRulerWidth, kHorzRulerHeight));
    // The horizontal ruler runs along the bottom of its bar, the vertical one along the right.
    CRect r;
    ruler->GetClientRect(&r);
    EXPECT_EQ(r.Height(), kHorzRulerHeight);
    h.vert.GetRuler()->GetClientRect(&r);
    EXPECT_EQ(r.Width(), kVertRulerWidth);
    EXPECT_FALSE(h.vert.GetRuler()->IsHorizontal());

    // The origin is scaled by the zoom given first.
    h.horz.SetZoom(150);
    h.horz.SetOrigin(100);
    EXPECT_EQ(ruler->GetOrigin(), 150);
    h.horz.SetMargin(7);
    EXPECT_EQ(ruler->GetMargin(), 7);
    h.horz.SetScale(100.0);
    EXPECT_FALSE(ruler->UsesScale());
    h.horz.SetScale(80.0);
    EXPECT_TRUE(ruler->UsesScale());
    h.horz.SendMessage(WM_COMMAND, kCmdRulerScale, 0);
    EXPECT_FALSE(ruler->UsesScale());

    // Without a window the setters change nothing.
    CRulerBar bare;
    bare.CreateRuler();
    bare.SetZoom(200);
    bare.SetOrigin(100);
    EXPECT_EQ(bare.GetRuler()->GetZoom(), 100);
    EXPECT_EQ(bare.GetRuler()->GetOrigin(), 0);
}

TEST(RulerBar, InitFailsWithoutTheTemplateControl)
{
    vtest::IsolatedSettings settings;
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Rulers", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CRulerBar bar;
    // A template without control 27959 (the objects box, say): the ruler has nothing to take over.
    ASSERT_TRUE(bar.Create(frame, 27955, WS_CHILD | CBRS_TOP, kHorzRulerBarId));
    EXPECT_FALSE(bar.Init(frame, kRulerInches, TRUE));
    frame->DestroyWindow();
}

TEST(RulerBar, MarkerIsInvertedOnTheScreenAndTakenBack)
{
    RulerHost h(kRulerInches);
    CRulerCtrl& ruler = *h.horz.GetRuler();
    const CUiTestDriver::Picture before = CUiTestDriver::ScreenPicture(ruler);
    ASSERT_FALSE(before.IsEmpty());
    auto changedAt = [&](int x) {
        const CUiTestDriver::Picture now = CUiTestDriver::ScreenPicture(ruler);
        return now.Pixel(x, 10) != before.Pixel(x, 10);
    };

    ruler.ShowMarker(40, 20); // x from 58 to 78
    EXPECT_TRUE(ruler.IsMarkerShown());
    EXPECT_EQ(ruler.GetMarkerRect().left, 58);
    EXPECT_EQ(ruler.GetMarkerRect().right, 78);
    EXPECT_TRUE(changedAt(60));
    EXPECT_FALSE(changedAt(90));

    // Twice at the same place: still shown.
    ruler.ShowMarker(40, 20);
    EXPECT_TRUE(ruler.IsMarkerShown());
    EXPECT_TRUE(changedAt(60));

    // Moved: the old place is clean again.
    ruler.ShowMarker(100, 10);
    EXPECT_FALSE(changedAt(60));
    EXPECT_TRUE(changedAt(120));

    // Out of the ruler: removed.
    ruler.ShowMarker(-30, 10);
    EXPECT_FALSE(ruler.IsMarkerShown());
    EXPECT_FALSE(changedAt(120));
    EXPECT_EQ(CUiTestDriver::ScreenPicture(ruler), before);

    // A repaint over the marker draws the scale; the marker is no longer counted as shown.
    ruler.ShowMarker(40, 20);
    ruler.Invalidate(TRUE);
    vtest::FormDesignApp::Pump();
    EXPECT_FALSE(ruler.IsMarkerShown());
    EXPECT_EQ(CUiTestDriver::ScreenPicture(ruler), before);
    ruler.HideMarker(); // nothing left to take back
    EXPECT_EQ(CUiTestDriver::ScreenPicture(ruler), before);
}

TEST(RulerBar, ContextMenuChecksTheUnitsAndPostsTheChoiceToTheFrame)
{
    RulerHost h(kRulerCentimetres);
    std::vector<std::pair<UINT, UINT>> checks;
    UINT choice = kCmdRulerInches;
    const auto previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
        for (UINT id : {kCmdRulerInches, kCmdRulerCentimetres})
            checks.emplace_back(id, popup.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED);
        return choice;
    });
    CUiTestDriver::SendMouse(*h.horz.GetRuler(), CUiTestDriver::Mouse::RightDown, CPoint(50, 5));
    AfxSetTrackPopupMenuHook(previous);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].second, 0u);               // inches
    EXPECT_EQ(checks[1].second, UINT(MF_CHECKED)); // centimetres
    // The choice goes to the frame as 0x8100 (1 inches, 0 centimetres), posted.
    EXPECT_TRUE(h.frame->heard.empty());
    vtest::FormDesignApp::Pump();
    ASSERT_EQ(h.frame->heard.size(), 1u);
    EXPECT_EQ(h.frame->heard[0], (std::pair<WPARAM, LPARAM>(1, 0)));
    choice = kCmdRulerCentimetres;
    checks.clear();
    const auto again = AfxSetTrackPopupMenuHook([&](CMenu&, UINT, CPoint, CWnd*) { return choice; });
    CUiTestDriver::SendMouse(*h.vert.GetRuler(), CUiTestDriver::Mouse::RightDown, CPoint(5, 50));
    AfxSetTrackPopupMenuHook(again);
    vtest::FormDesignApp::Pump();
    ASSERT_EQ(h.frame->heard.size(), 2u);
    EXPECT_EQ(h.frame->heard[1], (std::pair<WPARAM, LPARAM>(0, 0)));
}

TEST(RulerBar, FrameTakesTheUnitsMessageAndKeepsItInTheProfile)
{
    vtest::FormDesignApp app;
    CHyperOleDoc* doc = app.NewForm();
    ASSERT_NE(doc, nullptr);
    CHyperFrame* frame = vtest::FormDesignApp::FrameOf(doc);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetHorzRulerBar(), nullptr);
    ASSERT_NE(frame->GetVertRulerBar(), nullptr);
    frame->SendMessage(WM_RULER_UNITS, 0, 0);
    EXPECT_EQ(frame->GetHorzRulerBar()->GetRuler()->GetUnits(), kRulerCentimetres);
    EXPECT_EQ(frame->GetVertRulerBar()->GetRuler()->GetUnits(), kRulerCentimetres);
    EXPECT_EQ(CProfile::GetProfileInt("Settings", "RulerUnits", 0), 254u);
    frame->SendMessage(WM_RULER_UNITS, 1, 0);
    EXPECT_EQ(frame->GetHorzRulerBar()->GetRuler()->GetUnits(), kRulerInches);
    EXPECT_EQ(CProfile::GetProfileInt("Settings", "RulerUnits", 0), 100u);
}

TEST(RulerBar, RulersAt100PercentLookAsReviewed)
{
    for (int units : {kRulerInches, kRulerCentimetres}) {
        RulerHost h(units, 460, 220);
        const std::string name = units == kRulerInches ? "ruler-inches.png" : "ruler-centimetres.png";
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*h.frame, std::string(VANDREL_TEST_DATA_DIR) + "/forms/" + name,
                                                    64, 40, &why))
            << why;
    }
}

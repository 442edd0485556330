// The explorer pane's tab window: its three pages and their views, the
// layout of the owner-drawn tabs (a narrow pane shares its width and
// shortens the texts), the notifications of a selection, the keys pressed
// in a page, and the pane hidden and shown again.
#include "workspace/views/PanneauExplorateur.h"

#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A top-level window that notes the notifications of its children.
class CHost : public CWnd {
public:
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 500), nullptr, 0)); }
    std::vector<UINT> codes;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

class PaneTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pane.Create(CPanneauExplorateur::IDD, &host));
        pane.ShowWindow(SW_SHOW);
        pane.MoveWindow(0, 0, 300, 400);
        CUiTestDriver::PumpUntil([] { return false; }, 0);
    }

    CRect RectIn(CWnd& window, CWnd& of) const
    {
        CRect r;
        of.GetWindowRect(&r);
        window.ScreenToClient(&r);
        return r;
    }

    CHost host;
    CPanneauExplorateur pane{&host};
};

TEST_F(PaneTabsTest, ThreePagesEachWithItsViewTheFirstShown)
{
    CFenetreOnglets& tabs = pane.GetTabWindow();
    ASSERT_EQ(tabs.GetItemCount(), 3);
    const char* titles[] = {"Explorateur", "Dictionnaire", "Requêtes"};
    const int viewIds[] = {20382, 20384, 20383};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.GetItem(i)->m_strText, CString(titles[i])) << i;
        EXPECT_NE(tabs.GetItem(i)->m_hIcon, nullptr) << i;
        CPageOnglet* page = tabs.GetPage(i);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsCreated());
        EXPECT_EQ(page->IsWindowVisible(), i == 0) << i;
        // The view fills its page.
        CWnd* view = pane.GetTabView(i);
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(view->GetDlgCtrlID(), viewIds[i]);
        EXPECT_EQ(view->GetParent(), page);
        CRect client;
        page->GetClientRect(&client);
        EXPECT_EQ(RectIn(*page, *view), client) << i;
        // The page lies on the tab window's page rectangle.
        EXPECT_EQ(RectIn(tabs, *page), tabs.GetPageRect()) << i;
    }
    EXPECT_EQ(pane.GetSelectedTab(), 0);
    // The tab window covers the pane less 5 pixels on every side; tabs along the bottom.
    EXPECT_EQ(RectIn(pane, tabs), CRect(5, 5, 295, 395));
    EXPECT_EQ(tabs.GetTabHeight(), 24);
    EXPECT_EQ(tabs.GetItem(0)->GetRect().bottom, 390 - 1);
    EXPECT_EQ(tabs.GetPageRect(), CRect(2, 2, 288, 388 - 24));
}

TEST_F(PaneTabsTest, NarrowPaneSharesItsWidthAndShortensTheTexts)
{
    CFenetreOnglets& tabs = pane.GetTabWindow();
    // Wide enough: each tab as wide as it needs, one after the other from x = 1.
    int x = 1;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.GetItem(i)->m_nX, x);
        x += tabs.GetItem(i)->m_nWidth;
    }
    EXPECT_EQ(tabs.GetItemExtent(-1).cx, x - 1);

    pane.MoveWindow(0, 0, 110, 400);
    CUiTestDriver::PumpUntil([] { return false; }, 0);
    CRect client;
    tabs.GetClientRect(&client);
    ASSERT_EQ(client.Width(), 100);
    EXPECT_EQ(tabs.GetItem(0)->m_nWidth, 33);
    EXPECT_EQ(tabs.GetItem(1)->m_nWidth, 33);
    EXPECT_EQ(tabs.GetItem(1)->m_nX, 34);
    // The last tab reaches the client's right edge.
    EXPECT_EQ(tabs.GetItem(2)->m_nX + tabs.GetItem(2)->m_nWidth, 100);

    CClientDC dc(&tabs);
    CFont* old = tabs.PrepareDC(dc);
    const CString full = "Dictionnaire";
    const int fullWidth = dc.GetTextExtent(full).cx;
    const struct {
        int width;
        bool shortened;
    } cases[] = {{fullWidth, false}, {fullWidth - 1, true}, {dc.GetTextExtent("Di...").cx, true}};
    for (const auto& c : cases) {
        const CString shown = CElementOnglet::FitText(dc, full, c.width);
        EXPECT_LE(dc.GetTextExtent(shown).cx, c.width) << c.width;
        if (c.shortened) {
            EXPECT_EQ(shown.Right(3), "...") << c.width;
            EXPECT_EQ(full.Left(shown.GetLength() - 3), shown.Left(shown.GetLength() - 3)) << c.width;
        } else {
            EXPECT_EQ(shown, full);
        }
    }
    EXPECT_EQ(CElementOnglet::FitText(dc, full, dc.GetTextExtent("Di...").cx), "Di...");
    // Under two characters kept, the dots go one by one, then the last letter.
    EXPECT_EQ(CElementOnglet::FitText(dc, full, dc.GetTextExtent("D..").cx), "D..");
    EXPECT_EQ(CElementOnglet::FitText(dc, full, 0), "");
    tabs.RestoreDC(dc, old);
}

TEST_F(PaneTabsTest, SelectionNotifiesAroundTheChangeAndNotForTheSameTab)
{
    // The tab bar on its own, so that its parent hears it.
    CBarreOnglets bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 60), &host, 7));
    EXPECT_EQ(bar.GetTabStyle(), CBarreOnglets::kTabsOnTop);
    EXPECT_EQ(bar.GetTabHeight(), 22);
    bar.AddItem("Un", 10, nullptr);
    bar.AddItem("Deux", 20, nullptr);
    EXPECT_EQ(bar.GetCurSel(), -1);
    host.codes.clear();
    bar.SelectItem(1);
    EXPECT_EQ(host.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    host.codes.clear();
    bar.SelectItem(1);
    bar.SelectItem(5);
    EXPECT_TRUE(host.codes.empty());
    // A click on a tab selects it, then tells of the click.
    const CRect first = bar.GetItem(0)->GetRect();
    EXPECT_EQ(first.top, 0);
    CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::LeftDown, first.CenterPoint());
    CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::LeftUp, first.CenterPoint());
    EXPECT_EQ(host.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));
    EXPECT_EQ(bar.GetCurSel(), 0);
    EXPECT_EQ(bar.HitTest(CPoint(299, 59)), -1);
    // Tabs come with their pages only in the tab window.
    EXPECT_EQ(pane.GetTabWindow().AddItem("Autre", 0, nullptr), -1);
    EXPECT_EQ(pane.GetTabWindow().GetItemCount(), 3);
}

TEST_F(PaneTabsTest, EnterAndEscapeInAViewKeepItsPage)
{
    for (int tab : {1, 0}) {
        pane.SelectTab(tab);
        CPageOnglet* page = pane.GetPage(tab);
        ASSERT_TRUE(page->IsWindowVisible());
        CWnd* view = pane.GetTabView(tab);
        for (UINT key : {VK_RETURN, VK_ESCAPE}) {
            CUiTestDriver::SendKey(*view, key);
            CUiTestDriver::SendKey(*page, key);
            EXPECT_TRUE(page->IsWindowVisible()) << tab << " " << key;
            EXPECT_TRUE(pane.IsWindowVisible()) << tab << " " << key;
            EXPECT_EQ(pane.GetSelectedTab(), tab);
        }
    }
}

TEST_F(PaneTabsTest, HiddenAndShownAgainOnlyTheSelectedPageShows)
{
    pane.SelectTab(2);
    pane.ShowWindow(SW_HIDE);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pane.GetPage(i)->IsWindowVisible()) << i;
    pane.ShowWindow(SW_SHOW);
    pane.OnShown();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pane.GetPage(i)->IsWindowVisible(), i == 2) << i;
    EXPECT_EQ(pane.GetSelectedTab(), 2);
}

TEST(PaneTabFont, TheFontTextGivesEveryField)
{
    LOGFONT font;
    ASSERT_TRUE(CBarreOnglets::ParseFontText("-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif", font));
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfOutPrecision, 1);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 34);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    EXPECT_FALSE(CBarreOnglets::ParseFontText("-11,0,0", font));
    // A face name longer than the field is cut.
    ASSERT_TRUE(CBarreOnglets::ParseFontText("1,2,3,4,5,6,7,8,9,10,11,12,13," + CString('x', 40), font));
    EXPECT_EQ(CString(font.lfFaceName), CString('x', sizeof(font.lfFaceName) - 1));
}

} // namespace

namespace {

// What the screen holds of the pane on each of its tabs, as reviewed.
TEST_F(PaneTabsTest, EachTabLooksAsReviewed)
{
    const char* names[] = {"pane-explorer", "pane-dictionary"};
    for (int tab : {1, 0}) {
        pane.SelectTab(tab);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            pane, std::string(VANDREL_TEST_DATA_DIR) + "/workspace/" + names[tab] + ".png", 96, 200, &why))
            << why;
        EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(pane, &why)) << why;
    }
}

} // namespace

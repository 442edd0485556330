// The grid settings dialog, the page tab strip and the range checks of the
// property dialogs' data exchange.

#include "forms/dialogs/GridSettingsDlg.h"
#include "forms/dialogs/PropertyDlgBase.h"

#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Runs three pieces of form UI against a scripted driver: the grid settings dialog, the tab strip
// and the range checks of the dialog data exchange. A handler registered with the driver for a
// dialog id works inside the modal loop, so it must be in place before DoModal. It types into
// controls, clicks, and lets refusals collect as recorded message boxes. The tests then compare
// those boxes with the caller's variables, which the dialog fills in through pointers. The range
// checks skip the modal loop and use a small modeless dialog instead.
class PropertyDialogsTest : public ::testing::Test {
protected:
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
};

// A dialog whose exchange checks one typed value as the properties box does.
class CRangeDlg : public CDialog {
public:
    CRangeDlg() : CDialog(CGridSettingsDlg::IDD) {}
    // The branch flag must be set before UpdateData, which runs DoDataExchange synchronously. The
    // result is FALSE when the exchange refuses the text.
    BOOL Check(const char* text, BOOL real)
    {
        SetDlgItemText(CGridSettingsDlg::IDC_WIDTH, text);
        m_bReal = real;
        return UpdateData(TRUE);
    }
    int m_nValue = 0;
    double m_dValue = 0;
    BOOL m_bReal = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        if (m_bReal) {
            // The transfer comes before the check because the check tests the member that was just
            // loaded.
            DDX_Text(dx, CGridSettingsDlg::IDC_WIDTH, m_dValue);
            DDV_MinMaxDouble(dx, m_dValue, 0.5, 2.5);
        } else {
            DDX_Text(dx, CGridSettingsDlg::IDC_WIDTH, m_nValue);
            DDV_MinMaxLong(dx, m_nValue, -5, 10);
        }
    }
};

} // namespace

TEST_F(PropertyDialogsTest, GridDialogTakesEvenSpacingAndRefusesOddWith27009)
{
    DWORD flags = 2 | 4 | 0x100; // a bit outside the three stays
    // Width sits in the low word and height in the high word, so 10 by 10 is 0x000A000A.
    DWORD size = 10 | (10 << 16);
    struct Case {
        const char* width;
        const char* height;
        bool refused;
    };
    // The accepted pair must come last, since OK then closes the dialog and ends the loop's use of
    // it. Width 1 is both odd and too small; the range message is the one expected.
    const Case cases[] = {{"9", "8", true}, {"7", "8", true}, {"8", "9", true}, {"1", "8", true}, {"8", "8", false}};
    driver.OnDialog(CGridSettingsDlg::IDD, [&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(CGridSettingsDlg::IDC_GUIDE_LEFT)->IsWindowEnabled()) << "no guides given";
        EXPECT_TRUE(d.GetDlgItem(CGridSettingsDlg::IDC_CENTER)->IsWindowEnabled()) << "snapping is on";
        // CheckDlgButton changes the state without a click notification, so the dialog's own
        // handler runs only for the Click that follows.
        d.CheckDlgButton(CGridSettingsDlg::IDC_SNAP, BST_UNCHECKED);
        CUiTestDriver::Click(d, CGridSettingsDlg::IDC_SNAP); // back on, through the click
        EXPECT_EQ(d.IsDlgButtonChecked(CGridSettingsDlg::IDC_SNAP), static_cast<UINT>(BST_CHECKED));
        d.CheckDlgButton(CGridSettingsDlg::IDC_SHOW, BST_UNCHECKED);
        for (const Case& c : cases) {
            // Counting from here ties each refusal to exactly one new box, whatever earlier cases
            // left behind.
            const size_t before = driver.MessageBoxes().size();
            d.SetDlgItemText(CGridSettingsDlg::IDC_WIDTH, c.width);
            d.SetDlgItemText(CGridSettingsDlg::IDC_HEIGHT, c.height);
            CUiTestDriver::Click(d, IDOK);
            if (c.refused) {
                ASSERT_EQ(driver.MessageBoxes().size(), before + 1) << c.width << " x " << c.height;
                EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open";
            }
        }
    });
    ASSERT_EQ(CGridSettingsDlg(&flags, &size, nullptr).DoModal(), IDOK);
    const auto& boxes = driver.MessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "Grid spacing must be even");
    EXPECT_EQ(boxes[1].text, "Grid spacing must be even");
    EXPECT_EQ(boxes[2].text, "Grid spacing must be even");
    EXPECT_NE(boxes[3].text.Find("2 et 1000"), -1) << "1 is below the range: " << boxes[3].text.GetString();
    EXPECT_EQ(size, static_cast<DWORD>(8 | (8 << 16)));
    // Starting from 0x106, clearing the show box removes 2, while 4 survives snapping going off
    // and on again, which leaves 0x104.
    EXPECT_EQ(flags, static_cast<DWORD>(4 | 0x100));
}

TEST_F(PropertyDialogsTest, GridDialogWritesTheGuidesItWasGiven)
{
    DWORD flags = 0;
    DWORD size = 12 | (6 << 16);
    RECT guides{5, 6, 300, 400};
    driver.OnDialog(CGridSettingsDlg::IDD, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CGridSettingsDlg::IDC_HEIGHT), "6");
        EXPECT_EQ(d.GetDlgItemText(CGridSettingsDlg::IDC_GUIDE_RIGHT), "300");
        EXPECT_FALSE(d.GetDlgItem(CGridSettingsDlg::IDC_CENTER)->IsWindowEnabled()) << "no snapping";
        // 1001 is refused with one message and the dialog stays open; 0 is then accepted, so zero
        // is a valid guide position.
        d.SetDlgItemText(CGridSettingsDlg::IDC_GUIDE_TOP, "1001");
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        d.SetDlgItemText(CGridSettingsDlg::IDC_GUIDE_TOP, "0");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_EQ(CGridSettingsDlg(&flags, &size, &guides).DoModal(), IDOK);
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(guides.top, 0);
    EXPECT_EQ(guides.right, 300);
}

TEST_F(PropertyDialogsTest, TabStripSplitsItsWidthAndFollowsClicks)
{
    // Leftover pixels go to the leading tabs, one each: 100 / 3 is 33 with 1 over, and 101 / 3 is
    // 33 with 2 over.
    EXPECT_EQ(CTabStatic::TabWidths(100, 3), (std::vector<int>{34, 33, 33}));
    EXPECT_EQ(CTabStatic::TabWidths(101, 3), (std::vector<int>{34, 34, 33}));
    EXPECT_TRUE(CTabStatic::TabWidths(100, 0).empty());

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CTabStatic tabs;
    ASSERT_TRUE(tabs.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 20), &host, 1));
    EXPECT_EQ(tabs.Click(10), -1) << "no tab shown";
    tabs.SetCaptions({"Normal", "Evènements", "Données"});
    tabs.Reset(FALSE);
    // The strip is 90 pixels wide, so each tab takes 30: 89 falls in tab 2 (60-89) and 31 in tab 1
    // (30-59).
    EXPECT_EQ(tabs.Click(89), 2);
    EXPECT_EQ(tabs.Click(31), 1);
    EXPECT_EQ(tabs.Click(31), 1) << "the current tab stays";
    // A toggle tab 0 goes to 1 when clicked while current, else nothing.
    tabs.SetToggleTab(0);
    // Tab 1 is still current here, so clicking toggle tab 0 changes nothing. After SetCurrent(0)
    // the same click moves on to 1, giving the same number for a different reason.
    EXPECT_EQ(tabs.Click(5), 1);
    tabs.SetCurrent(0);
    EXPECT_EQ(tabs.Click(5), 1);

    // A 100-pixel strip of three tabs (34, 33, 33): a click takes the tab
    // drawn under it, and the right edge and beyond take the last one.
    tabs.SetToggleTab(-1);
    tabs.MoveWindow(0, 0, 100, 20);
    const std::pair<int, int> clicks[] = {{0, 0}, {33, 0}, {34, 1}, {66, 1}, {67, 2}, {99, 2}, {100, 2}, {150, 2}};
    for (const auto& [x, tab] : clicks) {
        // For x 0 the strip starts on tab 2, so the expected 0 can only come from the click. The
        // others start on 0, which makes x 33 a click that stays.
        tabs.SetCurrent(x == 0 ? 2 : 0);
        EXPECT_EQ(tabs.Click(x), tab) << "x " << x;
    }
    host.DestroyWindow();
}

TEST_F(PropertyDialogsTest, RangeChecksNameTheirLimits)
{
    CRangeDlg dialog;
    ASSERT_TRUE(dialog.Create(CGridSettingsDlg::IDD));
    struct Case {
        const char* text;
        BOOL real;
        BOOL taken;
        const char* prompt;
    };
    // Both limits are inclusive: -5 and 10 pass, -6 and 11 do not. "2,5" shows that a decimal
    // comma is read as 2.5, exactly the upper limit. A null prompt means no message box may
    // appear.
    const Case cases[] = {
        {"10", FALSE, TRUE, nullptr},
        {"-5", FALSE, TRUE, nullptr},
        {"11", FALSE, FALSE, "Entrez un entier entre -5 et 10."},
        {"-6", FALSE, FALSE, "Entrez un entier entre -5 et 10."},
        {"2,5", TRUE, TRUE, nullptr},
        {"2.6", TRUE, FALSE, "Entrez un nombre entre 0.5 et 2.5."},
    };
    for (const Case& c : cases) {
        const size_t before = driver.MessageBoxes().size();
        EXPECT_EQ(dialog.Check(c.text, c.real), c.taken) << c.text;
        if (c.prompt) {
            ASSERT_EQ(driver.MessageBoxes().size(), before + 1) << c.text;
            EXPECT_EQ(driver.MessageBoxes().back().text, c.prompt);
        } else {
            EXPECT_EQ(driver.MessageBoxes().size(), before) << c.text;
        }
    }
    dialog.DestroyWindow();
}

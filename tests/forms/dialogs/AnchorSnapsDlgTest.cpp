// "Enter Snap Points" driven through its controls: the colour box, refused
// values keeping the dialog on their record, adding, deleting, OK and Cancel.

#include "forms/dialogs/AnchorSnapsDlg.h"

#include "forms/kit/AnchorFmt.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using D = CAnchorSnapsDlg;

void Append(CAnchorFmt& fmt, int id, int type)
{
    auto* snap = static_cast<CAnchorSnap*>(fmt.NewItem());
    snap->m_nId = id;
    snap->m_nType = type;
    fmt.AddItem(snap);
}

// Two points, ids 0 and 1; the first gives lines a red colour.
void Fill(CAnchorFmt& fmt)
{
    Append(fmt, 0, kSnapTop);
    Append(fmt, 1, kSnapMiddle);
    CAnchorSnap* first = fmt.GetSnap(0);
    first->m_bUseColor = TRUE;
    first->m_nGridOffset = 30;
    first->m_clrColor = RGB(255, 0, 0);
    fmt.m_nNextId = 2;
}

int IntOf(CDialog& d, int id) { return static_cast<int>(d.GetDlgItemInt(id, nullptr, TRUE)); }
BOOL Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
int Rows(CDialog& d) { return static_cast<int>(d.GetDlgItem(D::IDC_LIST)->SendMessage(LB_GETCOUNT)); }

void SelectRow(CDialog& d, int row)
{
    d.GetDlgItem(D::IDC_LIST)->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_LIST, LBN_SELCHANGE), 0);
}

} // namespace

TEST(AnchorSnapsDlg, ColourListWithAutomaticFirst)
{
    CAnchorFmt fmt;
    Fill(fmt);
    CUiTestDriver driver;
    int count = 0;
    LRESULT first = 0;
    COLORREF selected = 0;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        CWnd* combo = d.GetDlgItem(D::IDC_COLOR);
        count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
        first = combo->SendMessage(CB_GETITEMDATA, 0);
        const LRESULT index = combo->SendMessage(CB_GETCURSEL);
        selected = static_cast<COLORREF>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dlg(&fmt);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(count, 20);
    EXPECT_EQ(static_cast<COLORREF>(first), static_cast<COLORREF>(-1));
    EXPECT_EQ(selected, RGB(255, 0, 0));
}

TEST(AnchorSnapsDlg, UntickingTheColourBoxResetsGridOffsetAndColour)
{
    CAnchorFmt fmt;
    Fill(fmt);
    CUiTestDriver driver;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(IntOf(d, D::IDC_GRID_OFFSET), 30);
        EXPECT_TRUE(Enabled(d, D::IDC_GRID_OFFSET));
        EXPECT_TRUE(Enabled(d, D::IDC_COLOR));
        CUiTestDriver::Click(d, D::IDC_USE_COLOR);
        EXPECT_EQ(IntOf(d, D::IDC_GRID_OFFSET), 0);
        EXPECT_FALSE(Enabled(d, D::IDC_GRID_OFFSET));
        EXPECT_FALSE(Enabled(d, D::IDC_COLOR));
        EXPECT_EQ(d.GetDlgItem(D::IDC_COLOR)->SendMessage(CB_GETITEMDATA,
                                                          static_cast<WPARAM>(d.GetDlgItem(D::IDC_COLOR)->SendMessage(CB_GETCURSEL))),
                  static_cast<LRESULT>(static_cast<COLORREF>(-1)));
        // The second point has no colour: both stay disabled there.
        SelectRow(d, 1);
        EXPECT_FALSE(Enabled(d, D::IDC_COLOR));
        EXPECT_TRUE(Enabled(d, D::IDC_TYPE));
        CUiTestDriver::Click(d, IDOK);
    });
    D dlg(&fmt);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(fmt.GetCount(), 2);
    const CAnchorSnap* first = fmt.GetSnap(0);
    EXPECT_FALSE(first->m_bUseColor);
    EXPECT_EQ(first->m_nGridOffset, 0);
    EXPECT_EQ(first->m_clrColor, static_cast<COLORREF>(-1));
    EXPECT_EQ(first->m_nType, kSnapTop);
}

TEST(AnchorSnapsDlg, RefusedValueKeepsItsRecordAndTheDialogOpen)
{
    CAnchorFmt fmt;
    Fill(fmt);
    CUiTestDriver driver;
    int rowsAfterRefusedAdd = -1;
    int currentAfterRefusedMove = -1;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto& dlg = static_cast<D&>(d);
        d.SetDlgItemText(D::IDC_DX, "500");
        CUiTestDriver::Click(d, D::IDC_ADD);
        rowsAfterRefusedAdd = Rows(d);
        SelectRow(d, 1);
        currentAfterRefusedMove = dlg.GetCurrentIndex();
        CUiTestDriver::Click(d, IDOK); // refused: still open
        EXPECT_EQ(d.GetDlgItemText(D::IDC_DX), "500") << "what the user typed stays to be mended";
        d.SetDlgItemText(D::IDC_DX, "-100");
        d.SetDlgItemText(D::IDC_MAX_OUT, "-1");
        CUiTestDriver::Click(d, D::IDC_ADD); // a new point, id 2
        EXPECT_EQ(Rows(d), 3);
        EXPECT_EQ(dlg.GetCurrentIndex(), 2);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_TYPE, CBN_SELCHANGE), 0);
        d.GetDlgItem(D::IDC_TYPE)->SendMessage(CB_SETCURSEL, kSnapLeft);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_TYPE, CBN_SELCHANGE), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    D dlg(&fmt);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(rowsAfterRefusedAdd, 2);
    EXPECT_EQ(currentAfterRefusedMove, 0);
    ASSERT_GE(driver.MessageBoxes().size(), 3u);
    EXPECT_NE(driver.MessageBoxes()[0].text.Find("-100"), -1) << driver.MessageBoxes()[0].text.GetString();
    ASSERT_EQ(fmt.GetCount(), 3);
    EXPECT_EQ(fmt.GetSnap(0)->m_dX, -100);
    EXPECT_EQ(fmt.GetSnap(0)->m_nMaxSnappedOut, -1);
    EXPECT_EQ(fmt.GetSnap(2)->m_nId, 2);
    EXPECT_EQ(fmt.GetSnap(2)->m_nType, kSnapLeft);
    EXPECT_EQ(fmt.GetSnap(2)->m_nMaxSnappedIn, 99);
    EXPECT_EQ(fmt.m_nNextId, 3);
}

TEST(AnchorSnapsDlg, DeleteTakesARefusedRowAndCancelKeepsTheList)
{
    CAnchorFmt fmt;
    Fill(fmt);
    {
        CUiTestDriver driver;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            d.SetDlgItemText(D::IDC_MAX_IN, "100");
            CUiTestDriver::Click(d, D::IDC_DELETE);
            EXPECT_EQ(Rows(d), 1);
            CUiTestDriver::Click(d, IDOK);
        });
        D dlg(&fmt);
        ASSERT_EQ(dlg.DoModal(), IDOK);
        ASSERT_EQ(fmt.GetCount(), 1);
        EXPECT_EQ(fmt.GetSnap(0)->m_nId, 1);
    }
    {
        CUiTestDriver driver;
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            CUiTestDriver::Click(d, D::IDC_ADD);
            CUiTestDriver::Click(d, D::IDC_DELETE);
            CUiTestDriver::Click(d, D::IDC_DELETE);
            EXPECT_EQ(Rows(d), 0);
            EXPECT_FALSE(Enabled(d, D::IDC_TYPE));
            EXPECT_FALSE(Enabled(d, D::IDC_DELETE));
            CUiTestDriver::Click(d, IDCANCEL);
        });
        D dlg(&fmt);
        ASSERT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_EQ(fmt.GetCount(), 1);
        EXPECT_EQ(fmt.GetSnap(0)->m_nId, 1);
        EXPECT_EQ(fmt.m_nNextId, 2);
    }
}

TEST(AnchorSnapsDlg, LooksAsReviewed)
{
    vtest::IsolatedSettings settings;
    CFlexSizeDialog::ResetSizeCacheForTests();
    CAnchorFmt fmt;
    Fill(fmt);
    fmt.GetSnap(0)->m_strTip = "Entrée";
    CUiTestDriver driver;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/forms/dialog-27961.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dlg(&fmt);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(HyperColorCombo, SortOrderPutsAutomaticFirstThenDarkerColours)
{
    const COLORREF automatic = CHyperColorCombo::kAutomatic;
    EXPECT_EQ(CHyperColorCombo::CompareColors(automatic, RGB(0, 0, 0)), -1);
    EXPECT_EQ(CHyperColorCombo::CompareColors(RGB(0, 0, 0), automatic), 1);
    EXPECT_EQ(CHyperColorCombo::CompareColors(RGB(1, 2, 3), RGB(1, 2, 3)), 0);
    EXPECT_EQ(CHyperColorCombo::CompareColors(RGB(128, 0, 0), RGB(0, 0, 255)), -1);
    EXPECT_EQ(CHyperColorCombo::CompareColors(RGB(0, 0, 255), RGB(128, 0, 0)), 1);
    EXPECT_EQ(g_hyperStandardColors[0], RGB(0, 0, 0));
    EXPECT_EQ(g_hyperStandardColors[kHyperStandardColorCount - 1], RGB(255, 255, 128));
}

// The objects box (27922) on a design view of three test controls and two
// rectangles, opened by the view's command and driven through its controls:
// the rows and their tab numbers, moves within a band only, renaming as
// typed (80 characters at most), OK as one "Tab Order" step, Cancel
// putting codes and order back.

#include "forms/dialogs/ObjectSheetDlg.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/views/HyperView.h"
#include "forms/views/PropertyBox.h"
#include "tests/support/forms/DesignViewHost.h"
#include "tests/support/forms/TestControlOb.h"

#include "platform/core/CommandIds.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using D = CObjectSheetDlg;

CListBox& List(CDialog& d) { return *static_cast<CListBox*>(d.GetDlgItem(CHyperListDlg::IDC_LIST)); }

void Choose(CDialog& d, int row)
{
    List(d).SetCurSel(row);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CHyperListDlg::IDC_LIST, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(List(d).GetSafeHwnd()));
}

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// The codes of the rows, top first.
std::vector<CString> Rows(CDialog& d)
{
    std::vector<CString> rows;
    for (int i = 0; i < List(d).GetCount(); ++i)
        rows.push_back(static_cast<CHyperBaseOb*>(List(d).GetItemDataPtr(i))->GetObjectCode());
    return rows;
}

std::vector<CString> Codes(std::initializer_list<const char*> codes) { return {codes.begin(), codes.end()}; }

class ObjectSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CFlexSizeDialog::ResetSizeCacheForTests();
        ASSERT_TRUE(host.IsCreated());
        // Each new object goes to the front of its band.
        for (int i = 3; i >= 1; --i)
            host.AddControl(CRect(10, 10 + 30 * i, 90, 34 + 30 * i), ("EditBox" + std::to_string(i)).c_str());
        host.AddRectangle(CRect(140, 40, 220, 100), "Rectangle2");
        host.AddRectangle(CRect(120, 20, 200, 80), "Rectangle1");
        // The fixture's array, front first: the control band, then the shapes.
        ASSERT_EQ(host.Codes(), Codes({"EditBox1", "EditBox2", "EditBox3", "Rectangle1", "Rectangle2"}));
    }
    void Open() { host.View().SendMessage(WM_COMMAND, kCmdShowObjectBox, 0); }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    vtest::CDesignViewHost host{400, 300};
};

} // namespace

TEST_F(ObjectSheetTest, RowsNumbersAndBandsOfMoves)
{
    CHyperView& view = host.View();
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        // The last control first (numbered 1), then the shapes front first.
        EXPECT_EQ(Rows(d), Codes({"EditBox3", "EditBox2", "EditBox1", "Rectangle1", "Rectangle2"}));
        auto& sheet = static_cast<D&>(d);
        std::vector<int> numbers;
        for (int row = 0; row < List(d).GetCount(); ++row)
            numbers.push_back(sheet.TabNumberOf(static_cast<CHyperBaseOb*>(List(d).GetItemDataPtr(row))));
        EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 0, 0}));
        // Without a current object, the front-most shape became current.
        EXPECT_EQ(List(d).GetCurSel(), 3);
        EXPECT_EQ(view.GetPrimaryObject(), host.Find("Rectangle1"));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_CODE), "Rectangle1");
        // The first shape cannot move up among the controls.
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_UP));
        EXPECT_TRUE(Enabled(d, CHyperListDlg::IDC_DOWN));
        LONG first = 0, last = 0;
        view.GetTabOrderMarks(&first, &last);
        EXPECT_EQ(first, -1); // no marks for a shape

        // The last control row cannot move down among the shapes; its tab
        // marks show number 3 of 3.
        Choose(d, 2);
        EXPECT_EQ(view.GetPrimaryObject(), host.Find("EditBox1"));
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_DOWN));
        EXPECT_TRUE(Enabled(d, CHyperListDlg::IDC_UP));
        view.GetTabOrderMarks(&first, &last);
        EXPECT_EQ(first, 2);
        EXPECT_EQ(last, 2);
        // Even asked directly, a move across the band is refused.
        static_cast<D&>(d).MoveItem(2, 1);
        EXPECT_EQ(host.Codes(), Codes({"EditBox1", "EditBox2", "EditBox3", "Rectangle1", "Rectangle2"}));

        // EditBox1 up: it takes the focus second; the array follows at once.
        CUiTestDriver::Click(d, CHyperListDlg::IDC_UP);
        EXPECT_EQ(Rows(d), Codes({"EditBox3", "EditBox1", "EditBox2", "Rectangle1", "Rectangle2"}));
        EXPECT_EQ(host.Codes(), Codes({"EditBox2", "EditBox1", "EditBox3", "Rectangle1", "Rectangle2"}));
        EXPECT_EQ(List(d).GetCurSel(), 1);
        EXPECT_EQ(view.GetPrimaryObject(), host.Find("EditBox1"));
        // Shapes move among themselves: Rectangle2 to the front.
        Choose(d, 4);
        EXPECT_FALSE(Enabled(d, CHyperListDlg::IDC_DOWN));
        CUiTestDriver::Click(d, CHyperListDlg::IDC_UP);
        EXPECT_EQ(host.Codes(), Codes({"EditBox2", "EditBox1", "EditBox3", "Rectangle2", "Rectangle1"}));
        CUiTestDriver::Click(d, IDOK);
    });
    const int before = view.GetUndoCount();
    Open();
    ASSERT_EQ(driver.DialogsShown(), std::vector<UINT>{D::IDD});
    // OK is one "Tab Order" step, which Undo takes back whole.
    EXPECT_EQ(view.GetUndoCount(), before + 1);
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionTabOrder);
    LONG first = 0, last = 0;
    view.GetTabOrderMarks(&first, &last);
    EXPECT_EQ(first, -1); // the marks go with the box
    view.OnEditUndo();
    EXPECT_EQ(host.Codes(), Codes({"EditBox1", "EditBox2", "EditBox3", "Rectangle1", "Rectangle2"}));
}

TEST_F(ObjectSheetTest, TypingRenamesAtOnceUpToEightyCharacters)
{
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Choose(d, 0);
        CWnd& edit = *d.GetDlgItem(D::IDC_CODE);
        static_cast<CEdit&>(edit).SetSel(0, -1);
        CUiTestDriver::SendKey(edit, 'N', "N");
        CUiTestDriver::SendKey(edit, 0, "$");
        CUiTestDriver::SendKey(edit, 0, "_"); // refused: not a code character
        // The object takes the code as typed, before OK.
        EXPECT_EQ(host.Find("N$") != nullptr, true);
        for (int i = 0; i < 85; ++i)
            CUiTestDriver::SendKey(edit, 'A', "a");
        EXPECT_EQ(d.GetDlgItemText(D::IDC_CODE).GetLength(), D::kMaxCodeLength);
        EXPECT_EQ(static_cast<CHyperBaseOb*>(List(d).GetItemDataPtr(0))->GetObjectCode().GetLength(),
                  D::kMaxCodeLength);
        CUiTestDriver::Click(d, IDOK);
    });
    Open();
    EXPECT_EQ(host.View().GetObjectAt(2)->GetObjectCode(), CString("N$") + CString(std::string(78, 'a').c_str()));
}

TEST_F(ObjectSheetTest, CancelPutsCodesAndOrderBack)
{
    CHyperView& view = host.View();
    const int before = view.GetUndoCount();
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Choose(d, 1);
        CUiTestDriver::Click(d, CHyperListDlg::IDC_UP);
        d.SetDlgItemText(D::IDC_CODE, "Renamed");
        Choose(d, 4);
        CUiTestDriver::Click(d, CHyperListDlg::IDC_UP);
        ASSERT_NE(host.Find("Renamed"), nullptr);
        ASSERT_EQ(host.Codes(), Codes({"EditBox1", "EditBox3", "Renamed", "Rectangle2", "Rectangle1"}));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Open();
    EXPECT_EQ(host.Codes(), Codes({"EditBox1", "EditBox2", "EditBox3", "Rectangle1", "Rectangle2"}));
    EXPECT_EQ(view.GetUndoCount(), before);
    // Closed: the command opens it again.
    driver.OnDialog(D::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    Open();
    EXPECT_EQ(driver.DialogsShown().size(), 2u);
}

TEST_F(ObjectSheetTest, PropertiesAndDeleteActOnTheRowObject)
{
    CHyperView& view = host.View();
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        Choose(d, 0);
        ASSERT_EQ(view.GetPrimaryObject(), host.Find("EditBox3"));
        // One object picked is no multiple selection: it may be deleted.
        EXPECT_TRUE(Enabled(d, CHyperListDlg::IDC_DELETE));
        // Properties runs the view's property dialog on the row's object;
        // its Delete takes the row and the object away.
        driver.OnDialog(CPropertyBox::IDD, [&](CDialog& box) {
            EXPECT_EQ(static_cast<CPropertyBox&>(box).GetEditedObject(), host.Find("EditBox3"));
            box.SendMessage(WM_COMMAND, CPropertyBox::ID_DELETE, 0);
        });
        CUiTestDriver::Click(d, D::IDC_PROPERTIES);
        EXPECT_EQ(host.Find("EditBox3"), nullptr);
        EXPECT_EQ(Rows(d), Codes({"EditBox2", "EditBox1", "Rectangle1", "Rectangle2"}));
        // A double click on a row opens it too; OK keeps the object.
        driver.OnDialog(CPropertyBox::IDD, [](CDialog& box) { CUiTestDriver::Click(box, IDOK); });
        Choose(d, 2);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CHyperListDlg::IDC_LIST, LBN_DBLCLK),
                      reinterpret_cast<LPARAM>(List(d).GetSafeHwnd()));
        EXPECT_EQ(Rows(d), Codes({"EditBox2", "EditBox1", "Rectangle1", "Rectangle2"}));
        // The box's own Delete on a shape.
        CUiTestDriver::Click(d, CHyperListDlg::IDC_DELETE);
        EXPECT_EQ(host.Codes(), Codes({"EditBox1", "EditBox2", "Rectangle2"}));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Open();
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{D::IDD, CPropertyBox::IDD, CPropertyBox::IDD}));
    // Cancel brings the deleted objects back, in their places.
    EXPECT_EQ(host.Codes(), Codes({"EditBox1", "EditBox2", "EditBox3", "Rectangle1", "Rectangle2"}));
}

TEST(ObjectSheetControlsOnly, TheLastControlBecomesCurrent)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    vtest::CDesignViewHost host{400, 300};
    ASSERT_TRUE(host.IsCreated());
    host.AddControl(CRect(10, 10, 90, 34), "EditBox1");
    host.AddControl(CRect(10, 40, 90, 64), "EditBox2");
    const CString last = host.Codes().back();
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(List(d).GetCurSel(), 0);
        EXPECT_EQ(host.View().GetPrimaryObject(), host.Find(last));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    host.View().SendMessage(WM_COMMAND, kCmdShowObjectBox, 0);
    EXPECT_EQ(driver.DialogsShown().size(), 1u);
}

TEST_F(ObjectSheetTest, RowIndexMapping)
{
    // Three controls among five objects: 2, 1, 0, then 3, 4; its own inverse.
    const int expected[] = {2, 1, 0, 3, 4};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(D::RowToIndex(row, 3, 5), expected[row]);
        EXPECT_EQ(D::IndexToRow(expected[row], 3, 5), row);
    }
    EXPECT_EQ(D::RowToIndex(5, 3, 5), -1);
    EXPECT_EQ(D::RowToIndex(0, 0, 0), -1);
}

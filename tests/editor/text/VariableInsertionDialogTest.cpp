// The driver variable picker: a category shows its variables, a variable
// must be chosen before "&Insérer" works, and the annotation editor puts the
// chosen name in place of its selection and keeps the category.

#include "dbgen/host/VariableDriver.h"
#include "dialogs/general/DialogAnnotation.h"
#include "editor/text/DialogInsertionVariable.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using D = CDialogInsertionVariable;

CListBox& Variables(CDialog& d) { return *static_cast<CListBox*>(d.GetDlgItem(D::IDC_VARIABLES)); }
CComboBox& Categories(CDialog& d) { return *static_cast<CComboBox*>(d.GetDlgItem(D::IDC_CATEGORIES)); }
BOOL OkEnabled(CDialog& d) { return d.GetDlgItem(IDOK)->IsWindowEnabled(); }

// Picks the category by its item data, then sends the notification that a selection made from code
// does not produce; without it the variable list would keep the old category. If no entry matches,
// the selection stays as it was.
void ChooseCategory(CDialog& d, WORD category)
{
    CComboBox& combo = Categories(d);
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == category)
            combo.SetCurSel(i);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_CATEGORIES, CBN_SELCHANGE), 0);
}

void ChooseVariable(CDialog& d, const CString& name)
{
    CListBox& list = Variables(d);
    // The search starts at the top and wants the whole text. A name not in the list gives -1,
    // which clears the selection, so a wrong name shows up as a disabled OK button.
    list.SetCurSel(list.FindStringExact(-1, name));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_VARIABLES, LBN_SELCHANGE), 0);
}

} // namespace

TEST(VariableInsertionDialog, CategoryShowsItsVariablesAndOkWaitsForAChoice)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // Passed to the dialogs by address, so it must outlive both of them.
    CListVariableDriver catalogue;
    const CString trigger = GetDLLText(13434); // variable 55, a trigger's
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        CString shown;
        Categories(d).GetLBText(Categories(d).GetCurSel(), shown);
        EXPECT_EQ(shown, CString("Triggers"));
        EXPECT_EQ(Variables(d).GetCount(), 3);
        EXPECT_FALSE(OkEnabled(d));
        CUiTestDriver::SendKey(d, VK_RETURN); // nothing chosen: Return does nothing
        EXPECT_TRUE(d.IsWindowVisible());

        // From here the handler follows the OK button: a choice enables it, and refilling the list
        // for another category disables it again.
        ChooseVariable(d, trigger);
        EXPECT_TRUE(OkEnabled(d));
        // Category 0 lists the variables of every category together, 156 names against the three
        // of category 8.
        ChooseCategory(d, 0);
        EXPECT_FALSE(OkEnabled(d)) << "the refilled list has no selection";
        // Every variable once, in alphabetical order.
        std::set<CString> names;
        CString previous, name;
        for (int i = 0; i < Variables(d).GetCount(); ++i) {
            Variables(d).GetText(i, name);
            // Each name is compared with the one before, ignoring case, so capitals do not break
            // the order.
            EXPECT_LE(previous.CompareNoCase(name), 0) << name.GetString();
            names.insert(name);
            previous = name;
        }
        EXPECT_EQ(names.size(), 156u);
        // Back to category 8 before accepting, since the category in force at the end is what the
        // dialog returns.
        ChooseCategory(d, 8);
        ChooseVariable(d, trigger);
        // A double click on a variable accepts it like OK. It closes the dialog, so it is the
        // handler's last step.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_VARIABLES, LBN_DBLCLK), 0);
    });
    D dialog(&catalogue);
    dialog.m_wCategory = 8;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strResult, trigger);
    EXPECT_EQ(dialog.m_wCategory, 8);

    // A category the combo does not hold: nothing selected, nothing listed.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(Categories(d).GetCurSel(), CB_ERR);
        EXPECT_EQ(Variables(d).GetCount(), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    D unknown(&catalogue);
    unknown.m_wCategory = 14;
    EXPECT_EQ(unknown.DoModal(), IDCANCEL);
    // A cancelled dialog returns no name.
    EXPECT_TRUE(unknown.m_strResult.IsEmpty());
}

TEST(VariableInsertionDialog, AnnotationReplacesItsSelectionWithTheChosenName)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    const CString chosen = GetDLLText(13641); // variable 156, category 10
    // How the picker is closed, then the text and the category expected in the annotation dialog
    // afterwards.
    struct Case { UINT how; CString text; WORD category; };
    const Case cases[] = {
        {IDOK, "create " + chosen + " end", 10},
        {IDCANCEL, "create XX end", 3},
    };
    for (const Case& c : cases) {
        CString after;
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
            auto* edit = static_cast<CEdit*>(d.GetDlgItem(CDialogAnnotation::IDC_TEXT));
            // Selects the "XX" of "create XX end", positions 7 and 8.
            edit->SetSel(7, 9);
            // Opens the picker as a nested modal dialog; its handler, registered below, has
            // finished when the click returns, so the text read next is the final one.
            CUiTestDriver::Click(d, CDialogAnnotation::IDC_VARIABLES);
            after = edit->GetWindowText();
            CUiTestDriver::Click(d, IDOK);
        });
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            // Done for the cancelled case too: category 10 and a name are chosen there, yet the
            // text and category 3 must stay, which shows that they are taken over on OK alone.
            ChooseCategory(d, 10);
            ChooseVariable(d, chosen);
            CUiTestDriver::Click(d, c.how);
        });
        CDialogAnnotation dialog;
        dialog.SetText("create XX end");
        dialog.EnableVariables(TRUE);
        // The category the picker starts from, different from the 10 chosen later so that a change
        // can be seen.
        dialog.SetVariableCategory(3);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(after, c.text) << c.how;
        EXPECT_EQ(dialog.GetVariableCategory(), c.category) << c.how;
    }
}

TEST(VariableInsertionDialog, LooksAsReviewed)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CListVariableDriver catalogue;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        // A chosen variable puts the picture in the state with a selected line and OK enabled.
        ChooseVariable(d, GetDLLText(13434));
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-5089.png",
                                                    96, 60, &why))
            << why;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    D dialog(&catalogue);
    // Set before DoModal, because the dialog selects its category and fills the variable list as
    // it opens.
    dialog.m_wCategory = 8;
    dialog.DoModal();
}

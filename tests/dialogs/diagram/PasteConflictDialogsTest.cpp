// The paste conflict questions only collect choices: OK takes what the user
// ticked, closing the window keeps what the caller had set.

#include "dialogs/diagram/PasteConflictDialogs.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(PasteConflictDialogs, TableChoicesAreTakenOnlyByOk)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogCollerTable dialog;
    dialog.m_strQuestion = "La table T va être remplacée.";
    CString shown;
    // A click toggles a box: replaceKey starts TRUE and ends FALSE, while deleteMissing goes the
    // other way. Both reach m_choices through OK.
    driver.OnDialog(CDialogCollerTable::IDD, [&](CDialog& d) {
        shown = d.GetDlgItemText(CDialogCollerTable::IDC_QUESTION);
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogCollerTable::IDC_ADD_ATTRIBUTES), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogCollerTable::IDC_DELETE_MISSING), BST_UNCHECKED);
        CUiTestDriver::Click(d, CDialogCollerTable::IDC_REPLACE_KEY);
        CUiTestDriver::Click(d, CDialogCollerTable::IDC_DELETE_MISSING);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, dialog.m_strQuestion);
    EXPECT_FALSE(dialog.m_choices.replaceKey);
    EXPECT_TRUE(dialog.m_choices.deleteMissing);

    // Second run on the same object: the addIndexes box is clicked, but WM_CLOSE ends the dialog
    // without copying the boxes back, so the member keeps its TRUE.
    driver.OnDialog(CDialogCollerTable::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, CDialogCollerTable::IDC_ADD_INDEXES);
        d.SendMessage(WM_CLOSE);
    });
    dialog.DoModal();
    EXPECT_TRUE(dialog.m_choices.addIndexes) << "closing the window takes nothing";
}

TEST(PasteConflictDialogs, PropertyChoicesStartWhereTheCallerSetThem)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogCollerProprietes dialog;
    // A choice is an offset from the first button of its group, so 1 must tick IDC_KEEP + 1 and
    // IDC_IGNORE + 1. This needs the ids of a group to be consecutive and in the order of the
    // values.
    dialog.m_choices.existing = 1;
    dialog.m_choices.added = 1;
    driver.OnDialog(CDialogCollerProprietes::IDD, [](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogCollerItems::IDC_KEEP + 1), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogCollerItems::IDC_IGNORE + 1), BST_CHECKED);
        CUiTestDriver::Click(d, CDialogCollerItems::IDC_KEEP + 2);
        CUiTestDriver::Click(d, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_choices.existing, 2);
    // Only the other group was clicked, so OK must give this one back at its starting value.
    EXPECT_EQ(dialog.m_choices.added, 1);
    EXPECT_FALSE(dialog.m_choices.deleteMissing);
}

// The type choices of the diagram tools: a click on a type chooses it and
// closes the dialog.

#include "dialogs/WindowConceptualDialogHost.h"
#include "dialogs/conceptual/ConstraintTypeDialogs.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

// Checks that one click on a type both stores its code and ends the dialog with IDOK, with no
// click on OK. The first two blocks run the dialogs directly and read m_wTypeCode; the last two go
// through the host, which returns the code or 0 when cancelled. Each block has its own driver, so
// the dialogs it counts are its own.
TEST(ConstraintTypeDialogs, AClickChoosesAndCloses)
{
    {
        CUiTestDriver driver;
        // No type is set before opening, so this reads the dialog's own default choice.
        BOOL firstChecked = FALSE;
        driver.OnDialog(CDialogTypeNouvelleContrainte::IDD, [&](CDialog& d) {
            firstChecked = d.IsDlgButtonChecked(CDialogTypeNouvelleContrainte::IDC_UNIQUENESS) == BST_CHECKED;
            CUiTestDriver::Click(d, CDialogTypeNouvelleContrainte::IDC_INTER);
        });
        CDialogTypeNouvelleContrainte dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(firstChecked);
        EXPECT_EQ(dialog.m_wTypeCode, 14);
    }
    {
        CUiTestDriver driver;
        BOOL secondChecked = FALSE;
        driver.OnDialog(CDialogTypeHeritage::IDD, [&](CDialog& d) {
            secondChecked = d.IsDlgButtonChecked(CDialogTypeHeritage::IDC_ON_RELATIONSHIPS) == BST_CHECKED;
            CUiTestDriver::Click(d, CDialogTypeHeritage::IDC_ON_RELATIONSHIPS);
        });
        CDialogTypeHeritage dialog;
        // The preset code must show as the second button checked. Clicking that button, already
        // checked, still has to close the dialog and keep 18.
        dialog.m_wTypeCode = 18;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(secondChecked);
        EXPECT_EQ(dialog.m_wTypeCode, 18);
    }
    {
        // The constraint's question: cancelled it gives no type.
        CUiTestDriver driver;
        CWindowConceptualDialogHost host;
        driver.OnDialog(CDialogTypeNouvelleContrainte::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
        EXPECT_EQ(host.ChooseConstraintType(nullptr), 0);
        driver.OnDialog(CDialogTypeNouvelleContrainte::IDD,
                        [](CDialog& d) { CUiTestDriver::Click(d, CDialogTypeNouvelleContrainte::IDC_SPECIALISATION); });
        EXPECT_EQ(host.ChooseConstraintType(nullptr), 15);
        // One cancelled and one answered opening: the host asks once per call and does not ask
        // again after a cancel.
        EXPECT_EQ(driver.DialogsShown().size(), 2u);
    }
    {
        // The inheritance's question likewise.
        CUiTestDriver driver;
        CWindowConceptualDialogHost host;
        driver.OnDialog(CDialogTypeHeritage::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
        EXPECT_EQ(host.ChooseInheritanceType(nullptr), 0);
        driver.OnDialog(CDialogTypeHeritage::IDD,
                        [](CDialog& d) { CUiTestDriver::Click(d, CDialogTypeHeritage::IDC_ON_ENTITIES); });
        EXPECT_EQ(host.ChooseInheritanceType(nullptr), 17);
        EXPECT_EQ(driver.DialogsShown().size(), 2u);
    }
}

// The user dialog shows the texts it is given, holds at most 32 characters
// per edit and gives back what was typed on OK only.

#include "dialogs/general/DialogInformationsUtilisateur.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

namespace {

using D = CDialogInformationsUtilisateur;

// Copied out of the controls while the window is open, because they can no longer be read once
// DoModal has returned.
struct Shown {
    CString caption, name, organisation;
    UINT nameLimit = 0, organisationLimit = 0;
};

UINT LimitOf(CDialog& d, UINT id)
{
    // A control that is missing or is no edit gives 0, which fails the comparison with 32 instead
    // of ending the test on a null pointer.
    auto* edit = DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(id));
    return edit ? edit->GetLimitText() : 0;
}

} // namespace

TEST(UserInformationDialog, ShowsTheGivenTextsAndGivesBackTheTypedOnesOnOkOnly)
{
    for (const UINT leave : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(leave == IDOK ? "OK" : "Cancel");
        CUiTestDriver driver;
        D dialog;
        EXPECT_TRUE(dialog.m_strUserName.IsEmpty());
        EXPECT_TRUE(dialog.m_strOrganisation.IsEmpty());
        dialog.m_strUserName = "Anne";
        dialog.m_strOrganisation = "Atelier";
        Shown shown;
        // Registered before DoModal, which calls it while the window is open.
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            shown = {d.GetWindowText(), d.GetDlgItemText(D::IDC_USER_NAME), d.GetDlgItemText(D::IDC_ORGANISATION),
                     LimitOf(d, D::IDC_USER_NAME), LimitOf(d, D::IDC_ORGANISATION)};
            d.SetDlgItemText(D::IDC_USER_NAME, "Bruno");
            d.SetDlgItemText(D::IDC_ORGANISATION, ""); // an empty organisation is a valid answer
            CUiTestDriver::Click(d, leave);
        });
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(leave));

        EXPECT_EQ(shown.caption, "Informations utilisateur");
        EXPECT_EQ(shown.name, "Anne");
        EXPECT_EQ(shown.organisation, "Atelier");
        EXPECT_EQ(shown.nameLimit, 32u);
        EXPECT_EQ(shown.organisationLimit, 32u);
        // The same typing gives two results: after OK the members hold "Bruno" and "", after
        // Cancel they still hold "Anne" and "Atelier" although the window showed the new texts.
        EXPECT_EQ(dialog.m_strUserName, leave == IDOK ? "Bruno" : "Anne");
        EXPECT_EQ(dialog.m_strOrganisation, leave == IDOK ? "" : "Atelier");
    }
}

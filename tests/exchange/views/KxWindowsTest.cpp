// KX's windows as KX asks through them once installed: the 4GL target with
// the proposal preselected, the ODBC source into KX's bounded buffers with
// the password hidden, the tables a reverse run keeps.

#include "exchange/views/KxWindows.h"
#include "platform/kx/KX.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// KX's windows installed for the test, the former ones put back after.
struct InstalledWindows {
    InstalledWindows()
    {
        previous = VRKXSetWindowHook(VRKXWindowHook{});
        InstallKxWindows();
        VRKXSetWindowHook(hook = VRKXSetWindowHook(VRKXWindowHook{}));
    }
    ~InstalledWindows() { VRKXSetWindowHook(previous); }
    VRKXWindowHook previous{};
    VRKXWindowHook hook{};
    CUiTestDriver driver;
};

BOOL IsChecked(CDialog& d, UINT id) { return DYNAMIC_DOWNCAST(CButton, d.GetDlgItem(id))->GetCheck() == BST_CHECKED; }

} // namespace

TEST(KxWindows, TheTargetChoiceProposesAndAnswersTheTarget)
{
    InstalledWindows w;
    using D = CDialogChoixL4G;
    const UINT buttons[] = {D::IDC_PROGRESS, D::IDC_MAGIC, D::IDC_MAGIC7, D::IDC_NATSTAR};
    for (int proposal = 0; proposal <= 4; ++proposal) {
        std::vector<BOOL> checked;
        w.driver.OnDialog(D::IDD, [&](CDialog& d) {
            for (UINT id : buttons)
                checked.push_back(IsChecked(d, id));
            CUiTestDriver::Click(d, IDOK);
            // With nothing chosen OK leaves the dialog open.
            if (proposal == 0)
                CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(VRKXChoixL4G("Vandrel", nullptr, proposal), proposal) << proposal;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(checked[static_cast<size_t>(i)], i + 1 == proposal) << proposal << " " << i;
    }
    // Another target chosen; a cancel answers 0.
    w.driver.OnDialog(D::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, D::IDC_MAGIC7);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(VRKXChoixL4G("Vandrel", nullptr, 1), 3);
    w.driver.OnDialog(D::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, D::IDC_NATSTAR);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(VRKXChoixL4G("Vandrel", nullptr, 1), 0);
}

TEST(KxWindows, TheOdbcSourceFillsKxsBuffersAndHidesThePassword)
{
    InstalledWindows w;
    using D = CDialogSourceODBC;
    ASSERT_NE(w.hook.odbcSource, nullptr);
    DWORD passwordStyle = 0;
    const std::string longUser(300, 'u');
    w.driver.OnDialog(D::IDD, [&](CDialog& d) {
        passwordStyle = d.GetDlgItem(D::IDC_PASSWORD)->GetStyle();
        d.SetDlgItemText(D::IDC_SOURCE, "ventes_pg");
        d.SetDlgItemText(D::IDC_USER, CString(longUser.c_str()));
        d.SetDlgItemText(D::IDC_PASSWORD, "mot de passé");
        CUiTestDriver::Click(d, IDOK);
    });
    // Guards past each buffer show a write beyond it.
    struct Buffers {
        char source[256];
        char sourceGuard[8];
        char user[129];
        char userGuard[8];
        char password[129];
        char passwordGuard[8];
    } b;
    std::memset(&b, '#', sizeof b);
    EXPECT_EQ(w.hook.odbcSource("Vandrel", nullptr, b.source, b.user, b.password), 1);
    EXPECT_TRUE(passwordStyle & ES_PASSWORD);
    EXPECT_STREQ(b.source, "ventes_pg");
    EXPECT_EQ(std::string(b.user), std::string(128, 'u'));
    EXPECT_STREQ(b.password, CString("mot de passé").GetString());
    for (const char* guard : {b.sourceGuard, b.userGuard, b.passwordGuard})
        EXPECT_EQ(std::string(guard, 8), std::string(8, '#'));

    // Cancelled: 0, the buffers untouched.
    std::memset(&b, '#', sizeof b);
    w.driver.OnDialog(D::IDD, [](CDialog& d) {
        d.SetDlgItemText(D::IDC_SOURCE, "autre");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(w.hook.odbcSource("Vandrel", nullptr, b.source, b.user, b.password), 0);
    EXPECT_EQ(b.source[0], '#');
}

TEST(KxWindows, TheObjectChoiceKeepsTheCheckedTables)
{
    InstalledWindows w;
    using D = CDialogChoixObjets;
    ASSERT_NE(w.hook.objects, nullptr);
    const char* names[] = {"CLIENT", "COMMANDE", "LIGNE"};
    std::vector<CString> listed;
    std::vector<BOOL> checked;
    w.driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto* list = DYNAMIC_DOWNCAST(CListCtrl, d.GetDlgItem(D::IDC_OBJECTS));
        for (int i = 0; i < list->GetItemCount(); ++i) {
            listed.push_back(list->GetItemText(i, 0));
            checked.push_back(list->GetCheck(i));
        }
        list->SetCheck(1, FALSE);
        list->SetCheck(2, TRUE);
        CUiTestDriver::Click(d, IDOK);
    });
    int keep[] = {1, 1, 0};
    EXPECT_EQ(w.hook.objects("Vandrel", nullptr, 3, names, keep), 1);
    EXPECT_EQ(listed, (std::vector<CString>{"CLIENT", "COMMANDE", "LIGNE"}));
    EXPECT_EQ(checked, (std::vector<BOOL>{TRUE, TRUE, FALSE}));
    EXPECT_EQ((std::vector<int>(keep, keep + 3)), (std::vector<int>{1, 0, 1}));

    // Cancelled: 0 and the marks as they were.
    w.driver.OnDialog(D::IDD, [](CDialog& d) {
        DYNAMIC_DOWNCAST(CListCtrl, d.GetDlgItem(D::IDC_OBJECTS))->SetCheck(0, FALSE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(w.hook.objects("Vandrel", nullptr, 3, names, keep), 0);
    EXPECT_EQ((std::vector<int>(keep, keep + 3)), (std::vector<int>{1, 0, 1}));
}

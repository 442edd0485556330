// The application's recent-file lists, preview-page count, user identity,
// last model type and printer page, as they are kept in the profile between runs.

#include "foundation/RegistryKey.h"
#include "dialogs/general/DialogInformationsUtilisateur.h"
#include "platform/core/Registry.h"
#include "platform/ui/TestDriver.h"
#include "shell/WorkbenchApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WorkbenchAppProfileTest : public ::testing::Test {
protected:
    // Runs after m_settings has been constructed, so the version is set with the isolated settings
    // already in place, anew for each test.
    void SetUp() override { SetRegistryVersion("4.2"); }

    // The lists' entries after the program starts again.
    static std::vector<CString> EntriesAfterRestart(bool workspaces)
    {
        // The reload comes before the new application reads its lists, so the entries come from
        // what was saved and not from values still held in memory.
        RegistryReloadForTests();
        CWorkbenchApp app;
        app.LoadRecentLists(4);
        const CRecentFileList& list = workspaces ? *app.GetWorkspaceRecentList() : *app.m_pRecentFileList;
        std::vector<CString> entries;
        // GetSize counts slots, not filled entries: two saved workspaces in a list of 4 come back
        // as two paths and two empty strings.
        for (int i = 0; i < list.GetSize(); ++i)
            entries.push_back(list[i]);
        return entries;
    }

    vtest::IsolatedSettings m_settings;
};

TEST_F(WorkbenchAppProfileTest, RecentListsSurviveARestart)
{
    {
        CWorkbenchApp app;
        app.LoadRecentLists(4);
        // After the first four the list reads d, c, b, a. Adding e gives e, d, c, b and drops a;
        // adding c again moves it up without a duplicate: c, e, d, b.
        for (const char* path : {"/m/a.vmd", "/m/b.vmd", "/m/c.vmd", "/m/d.vmd", "/m/e.vmd", "/m/c.vmd"})
            app.AddToRecentFileList(path); // an entry added again moves to the head, the fifth falls off
        app.AddToWorkspaceRecentList("/w/un.vwk");
        app.AddToWorkspaceRecentList("/w/deux.vwk");
        app.SaveRecentLists();
    }
    // Stored values are numbered from 1, so File2 is the entry at index 1. The two lists use
    // separate sections and differently spelled value names.
    EXPECT_EQ(CString("/m/e.vmd"), GetRegString("Recent File List", "File2", ""));
    EXPECT_EQ(CString("/w/un.vwk"), GetRegString("Wks Recent List", "FILE2", ""));

    EXPECT_EQ((std::vector<CString>{"/m/c.vmd", "/m/e.vmd", "/m/d.vmd", "/m/b.vmd"}), EntriesAfterRestart(false));
    EXPECT_EQ((std::vector<CString>{"/w/deux.vwk", "/w/un.vwk", "", ""}), EntriesAfterRestart(true));
}

TEST_F(WorkbenchAppProfileTest, ARemovedEntryDoesNotComeBack)
{
    {
        CWorkbenchApp app;
        app.LoadRecentLists(4);
        // Added from 4 down to 1, because each new entry goes to the head: the list then reads 1,
        // 2, 3, 4.
        for (const char* path : {"/w/4.vwk", "/w/3.vwk", "/w/2.vwk", "/w/1.vwk"})
            app.AddToWorkspaceRecentList(path);
        app.SaveRecentLists();
        // The index counts from 0, so this removes "/w/3.vwk". The save before it has already
        // written four values, which the next save must reduce to three.
        app.GetWorkspaceRecentList()->Remove(2);
        app.SaveRecentLists();
    }
    // The old fourth value once stayed and came back twice.
    EXPECT_EQ((std::vector<CString>{"/w/1.vwk", "/w/2.vwk", "/w/4.vwk", ""}), EntriesAfterRestart(true));
    // Reading the list back gives "" for an empty slot whether its value is absent or blank; the
    // count shows that the fourth value is really gone.
    EXPECT_EQ(3, CountRegValues("Wks Recent List"));
}

TEST_F(WorkbenchAppProfileTest, PreviewPagesAreWrittenOnlyWhenNotZero)
{
    WriteRegInt("Settings", "PreviewPages", 2);
    CWorkbenchApp app;
    app.LoadRecentLists(0);
    EXPECT_EQ(2u, app.m_nNumPreviewPages);
    EXPECT_EQ(nullptr, app.GetWorkspaceRecentList()) << "size 0 reads the count only";

    app.m_nNumPreviewPages = 0;
    app.SaveRecentLists();
    // The fallback 7 differs from both the stored 2 and the skipped 0, so reading 2 proves that
    // the earlier value is still there.
    EXPECT_EQ(2, GetRegInt("Settings", "PreviewPages", 7)) << "0 is never written";
    app.m_nNumPreviewPages = 1;
    app.SaveRecentLists();
    EXPECT_EQ(1, GetRegInt("Settings", "PreviewPages", 7));
}

TEST_F(WorkbenchAppProfileTest, AUserWhoCancelsIsAskedAgainAtTheNextStart)
{
    using D = CDialogInformationsUtilisateur;
    CUiTestDriver driver;
    // One start: the identity read, and whether the user dialog was shown.
    auto start = [&](CWorkbenchApp& app) {
        // The driver's record grows over the whole test, so a dialog in this start is detected by
        // comparing its size before and after.
        const size_t before = driver.DialogsShown().size();
        app.LoadUserIdentity();
        return driver.DialogsShown().size() > before;
    };
    {
        CWorkbenchApp app; // nobody answers: the dialog is cancelled
        EXPECT_TRUE(start(app));
        EXPECT_TRUE(app.GetUserName().IsEmpty());
        // The fallback "?" comes back only when no value exists, which tells an unwritten name
        // from an empty one.
        EXPECT_EQ(CString("?"), GetRegString("Utilisateur", "Nom", "?")) << "a cancel writes nothing";
    }
    {
        // This answer stays in place for the later start too, so the result there depends on
        // whether the dialog opens and not on whether somebody answers it.
        driver.OnDialog(D::IDD, [](CDialog& d) {
            d.SetDlgItemText(D::IDC_USER_NAME, "Anne");
            d.SetDlgItemText(D::IDC_ORGANISATION, "Atelier");
            CUiTestDriver::Click(d, IDOK);
        });
        CWorkbenchApp app;
        EXPECT_TRUE(start(app));
        EXPECT_EQ(CString("Anne"), app.GetUserName());
        EXPECT_EQ(CString("Atelier"), app.GetOrganisation());
    }
    CWorkbenchApp app;
    EXPECT_FALSE(start(app)) << "a known name is not asked for";
    EXPECT_EQ(CString("Anne"), app.GetUserName());
    EXPECT_EQ(CString("Atelier"), app.GetOrganisation());

    // The user command starts from the current texts; an empty organisation is kept as typed.
    CString shownName;
    // Only the organisation is changed here. The name field is read before the click, while the
    // dialog still shows what the application put into it.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        shownName = d.GetDlgItemText(D::IDC_USER_NAME);
        d.SetDlgItemText(D::IDC_ORGANISATION, "");
        CUiTestDriver::Click(d, IDOK);
    });
    // The command goes through the application's command routing, and TRUE means that a handler
    // took it. The dialog opens although the name is already known, unlike at start.
    EXPECT_TRUE(app.OnCmdMsg(33028, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(CString("Anne"), shownName);
    EXPECT_TRUE(app.GetOrganisation().IsEmpty());
    // With "?" as the fallback, an empty result means that an empty text was stored, not that the
    // value is missing.
    EXPECT_EQ(CString(), GetRegString("Utilisateur", "Organisation", "?"));
}

TEST_F(WorkbenchAppProfileTest, TheLastModelTypeComesFromTheProfile)
{
    CWorkbenchApp app;
    // Without a stored value the type is 0. The second load on the same object picks up the 3
    // written in between, so each call reads the profile again.
    app.LoadLastModelType();
    EXPECT_EQ(0, app.GetLastModelType());
    WriteRegInt("Vandrel", "Dernier modèle", 3);
    app.LoadLastModelType();
    EXPECT_EQ(3, app.GetLastModelType());
}

// A plain TEST without the fixture: the page set here needs no settings, and IsPageSizeRead stays
// false because no printer has been read.
TEST(WorkbenchAppPage, TheDefaultPageInEachUnit)
{
    CWorkbenchApp app;
    app.SetDefaultPage();
    EXPECT_FALSE(app.IsPageSizeRead());
    EXPECT_EQ(CSize(197, 287), app.GetPageSize(1));
    EXPECT_EQ(CSize(2320, 3384), app.GetPageSize(2));
    // 96 x 1970 / 254 = 744.57 rounds to 745.
    EXPECT_EQ(CSize(745, 1085), app.GetPageSize(3));
    // These are the unit 2 sizes times 4.8, the twips in one pixel at 300 to the inch: 2320 x 4.8
    // = 11136, and 3384 x 4.8 = 16243.2 becomes 16243.
    EXPECT_EQ(CSize(11136, 16243), app.GetPageSize(4));
    // A unit outside 1 to 4 yields 1 by 1 and not an empty size.
    EXPECT_EQ(CSize(1, 1), app.GetPageSize(5));
}

} // namespace

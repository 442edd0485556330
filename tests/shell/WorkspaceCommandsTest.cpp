// The main frame's workspace commands: the shared domain library is
// reserved before its dialogs, saved before the reservation goes, and
// refused while another user holds it; Save follows the model's protection.

#include "dialogs/WindowDialogHost.h"
#include "dialogs/libraries/DomainDialogs.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "document/AdminSettings.h"
#include "document/Domains.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "shell/MainFrame.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The domains' configured directory (kind 2).
void UseFolder(const std::string& folder) { WriteRegString(GetDLLText(30), GetDLLText(31 + 2), CString(folder.c_str())); }

// The list is filled from nothing and written to the folder UseFolder last configured, so
// UseFolder has to come first. A failed ASSERT_TRUE leaves only this helper: the calling test is
// marked failed but goes on running.
void SaveLibrary(std::initializer_list<const char*> names)
{
    CListDomaines library;
    for (const char* name : names)
        library.AddOnce(new CDomaine(name));
    ASSERT_TRUE(library.Save());
}

// Reads through a fresh list instead of asking the frame, so a test sees what reached the file and
// not what a frame holds in memory. The order is the one GetNames gives, and the tests compare it
// too.
std::vector<std::string> LibraryNames()
{
    CListDomaines library;
    library.Load();
    CStringList names;
    library.GetNames(names);
    std::vector<std::string> result;
    // GetNext moves pos on and makes it null after the last name; an empty library gives a null
    // head, so the loop is skipped.
    for (POSITION pos = names.GetHeadPosition(); pos;)
        result.emplace_back(static_cast<LPCTSTR>(names.GetNext(pos)));
    return result;
}

} // namespace

TEST(WorkspaceCommands, DomainImportMergesAndSavesUnderTheReservation)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir source, shared;
    UseFolder(source.Path());
    SaveLibrary({"Code", "Montant"});
    // The folder configured last is the one the command works on. From here the library is the
    // shared one, and the first folder only supplies the file to import.
    UseFolder(shared.Path());
    SaveLibrary({"Date"});
    const CString importPath = CString((source.Path() + "/VANDREL.DMN").c_str());

    CMainFrame frame;
    CUiTestDriver driver;
    // Starts false, so the test also fails if the command never asks for a file.
    bool reservedDuringDialog = false;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        // The reservation can only be observed while the file dialog is being answered, since it
        // must be gone once the command returns.
        reservedDuringDialog = IsFileLocked(CListDomaines::GetLibraryPath(), FALSE) != FALSE;
        EXPECT_EQ(request.title, "Import de domaines");
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {importPath};
        return answer;
    });
    frame.OnDomainImport();
    EXPECT_TRUE(reservedDuringDialog);
    EXPECT_FALSE(IsFileLocked(CListDomaines::GetLibraryPath(), FALSE));
    // The names already in the library come first, then the imported ones in their own order:
    // Date, then Code and Montant.
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Date", "Code", "Montant"}));
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST(WorkspaceCommands, DomainLibraryHeldByAnotherUserIsRefusedBeforeAnyDialog)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir shared;
    UseFolder(shared.Path());
    SaveLibrary({"Date"});
    CFile* other = nullptr; // another user's reservation
    // A result of 0 means the lock was taken. The test then holds it through `other` and has to
    // give it back with ReleaseFileLock.
    ASSERT_EQ(AcquireFileLock(CListDomaines::GetLibraryPath(), other), 0);

    CMainFrame frame;
    // Both commands must refuse alike. The driver is made inside the loop so that each command is
    // checked against its own dialogs and its own single message.
    for (void (CMainFrame::*command)() : {&CMainFrame::OnDomainImport, &CMainFrame::OnDomainReplace}) {
        CUiTestDriver driver;
        // This answer serves only if a file dialog opens after all; the checks below then report
        // it.
        driver.AnswerCommonDialogs([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
        (frame.*command)();
        EXPECT_TRUE(driver.CommonDialogs().empty());
        EXPECT_TRUE(driver.DialogsShown().empty());
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(38131));
    }
    ReleaseFileLock(other);
    EXPECT_EQ(LibraryNames(), std::vector<std::string>{"Date"});
}

// The same frame runs the command three times: same name, new name, cancel. Each pass has its own
// driver, so its messages are counted apart, and each must leave the library unreserved for the
// next.
TEST(WorkspaceCommands, DomainReplaceAddsTheNewNameAndSavesBeforeReleasing)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir shared;
    UseFolder(shared.Path());
    SaveLibrary({"Date", "Code"});
    CMainFrame frame;

    // Replacing a domain by itself: nothing, no message.
    CUiTestDriver same;
    same.OnDialog(CDialogChangementDomaine::IDD, [](CDialog& d) {
        d.SetDlgItemText(CDialogChangementDomaine::IDC_OLD, "Code");
        d.SetDlgItemText(CDialogChangementDomaine::IDC_NEW, "Code");
        CUiTestDriver::Click(d, IDOK);
    });
    frame.OnDomainReplace();
    EXPECT_TRUE(same.MessageBoxes().empty());
    EXPECT_FALSE(IsFileLocked(CListDomaines::GetLibraryPath(), FALSE));

    CUiTestDriver driver;
    bool reservedInDialog = false;
    driver.OnDialog(CDialogChangementDomaine::IDD, [&](CDialog& d) {
        reservedInDialog = IsFileLocked(CListDomaines::GetLibraryPath(), FALSE) != FALSE;
        d.SetDlgItemText(CDialogChangementDomaine::IDC_OLD, "Code");
        // The spaces around the name are deliberate: the library is expected to hold "Identifiant"
        // without them.
        d.SetDlgItemText(CDialogChangementDomaine::IDC_NEW, " Identifiant ");
        CUiTestDriver::Click(d, IDOK);
    });
    frame.OnDomainReplace();
    EXPECT_TRUE(reservedInDialog);
    EXPECT_FALSE(IsFileLocked(CListDomaines::GetLibraryPath(), FALSE));
    // The old name stays in the library. Date and Code gain Identifiant at the end, and Code is
    // not removed.
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Date", "Code", "Identifiant"}));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    CString told;
    // The expected message is built from the program's own text, so a change of wording does not
    // break the check. No model is open here, and the number filled in is 0.
    told.Format(static_cast<LPCTSTR>(GetDLLText(10159)), "Code", 0);
    EXPECT_EQ(driver.MessageBoxes()[0].text, told);

    // Cancel releases the reservation and changes nothing.
    CUiTestDriver cancelled;
    cancelled.OnDialog(CDialogChangementDomaine::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    frame.OnDomainReplace();
    EXPECT_FALSE(IsFileLocked(CListDomaines::GetLibraryPath(), FALSE));
    EXPECT_TRUE(cancelled.MessageBoxes().empty());
}

// Three additions leave two names because "CODE" matches "Code"; removing "date" then takes out
// "Date" and leaves one.
TEST(WorkspaceCommands, DomainServicesIgnoreCase)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir shared;
    UseFolder(shared.Path());
    CMainFrame frame;
    frame.AddDomaineName("Code");
    frame.AddDomaineName("CODE");
    frame.AddDomaineName("Date");
    CStringList names;
    frame.GetDomainNames(names);
    EXPECT_EQ(names.GetCount(), 2);
    frame.RemoveDomaineName("date");
    // The list is passed again without being emptied. A count of 1 therefore also shows that
    // GetDomainNames replaces its contents; appending would give 3.
    frame.GetDomainNames(names);
    EXPECT_EQ(names.GetCount(), 1);
    // Being listed is not being used: "Code" is still in the library, but no model here refers to
    // it.
    EXPECT_FALSE(frame.IsDomainUsed("Code"));
}

TEST(WorkspaceCommands, SaveIsRefusedForAPasswordProtectedModel)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    EXPECT_TRUE(CMainFrame::CanSaveModel(&doc));
    doc.SetPassword("secret");
    doc.SetLocked(TRUE); // read with its password
    EXPECT_FALSE(CMainFrame::CanSaveModel(&doc));
    // Only the locked flag changes, with no new call to SetPassword, and that is enough to allow
    // saving again.
    doc.SetLocked(FALSE); // unprotected
    EXPECT_TRUE(CMainFrame::CanSaveModel(&doc));
    // With no model at all the answer is a refusal.
    EXPECT_FALSE(CMainFrame::CanSaveModel(nullptr));
}

TEST(WorkspaceCommands, ProtectedDomainLibraryShowsTheNoticeInsteadOfReplacing)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir shared;
    UseFolder(shared.Path());
    SaveLibrary({"Date"});
    CMainFrame frame;
    frame.GetAdminSettings()->SetFlag(CAdminSettings::kDomains, TRUE);

    CUiTestDriver driver;
    CString notice;
    // Starts true, so the check below passes only if the notice really opened and found the
    // library unreserved.
    bool reserved = true;
    driver.OnDialog(CDialogProtectionAdministrateur::IDD, [&](CDialog& d) {
        notice = d.GetDlgItemText(CDialogProtectionAdministrateur::IDC_MESSAGE);
        reserved = IsFileLocked(CListDomaines::GetLibraryPath(), FALSE) != FALSE;
        // The box has to be ticked before OK, which ends the dialog.
        CUiTestDriver::Click(d, CDialogProtectionAdministrateur::IDC_DONT_SHOW);
        CUiTestDriver::Click(d, IDOK);
    });
    frame.OnDomainReplace();
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{CDialogProtectionAdministrateur::IDD});
    EXPECT_EQ(notice, GetDLLText(10070));
    EXPECT_FALSE(reserved);
    EXPECT_FALSE(frame.IsProtectionNoticeShown());
    // Asked not to see it again: the command is refused silently.
    frame.OnDomainReplace();
    // The driver has counted since the first call, so a size still at 1 means the second call
    // opened nothing.
    EXPECT_EQ(driver.DialogsShown().size(), 1u);

    // Rights unlocked for the session: the replacement dialog opens.
    frame.GetAdminSettings()->SetUnlocked(TRUE);
    driver.OnDialog(CDialogChangementDomaine::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    frame.OnDomainReplace();
    // The protection flag is still set; unlocking overrides it. The list also holds the earlier
    // notice, hence the look at its last entry.
    EXPECT_EQ(driver.DialogsShown().back(), static_cast<UINT>(CDialogChangementDomaine::IDD));
}

// A protected library opens for consultation only: even while another user
// holds its file, the dialog shows it, and nothing is written on OK.
TEST(WorkspaceCommands, AProtectedDomainLibraryIsConsultedWithoutReservationOrSave)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir shared;
    UseFolder(shared.Path());
    SaveLibrary({"Date"});
    const std::string file = (shared.Path() + "/VANDREL.DMN");
    // Taken after the library is written and before the command, so that any later write shows.
    const auto written = std::filesystem::last_write_time(file);
    CFile* other = nullptr; // another user's reservation
    ASSERT_EQ(AcquireFileLock(CListDomaines::GetLibraryPath(), other), 0);
    CMainFrame frame;
    CWindowDialogHosts hosts;
    frame.GetAdminSettings()->SetFlag(CAdminSettings::kDomains, TRUE);

    CUiTestDriver driver;
    // Answered with OK because Cancel would not be expected to save in any case.
    driver.OnDialog(CDialogGestionDomaines::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    frame.OnDomainEntry();
    ReleaseFileLock(other);
    // The file was held throughout the command, yet no refusal appears, unlike the import and
    // replace commands on an unprotected library.
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{CDialogGestionDomaines::IDD});
    // The names alone would not reveal a rewrite with the same content; the file time does.
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(LibraryNames(), std::vector<std::string>{"Date"});
}

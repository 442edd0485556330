// The small common dialogs driven through their windows: a protected file
// at its opening, the language of the next start, the About box and its
// web link.

#include "dialogs/general/LanguageAboutDialogs.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "dialogs/WindowDialogHost.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/ComboBox.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Installs the program's dialogs as the model's host while it lives.
class HostScope {
    // Not used by name: its construction and destruction mark the span in which documents can open
    // the program's dialogs, so a scope must be created before the document is opened.
    CWindowDialogHosts m_hosts;
};

// MakeUpper changes a string in place, so both sides are copied first and the caller's text stays
// intact.
bool ContainsNoCase(const CString& text, const char* part)
{
    CString upper = text;
    upper.MakeUpper();
    CString wanted = part;
    wanted.MakeUpper();
    return upper.Find(wanted) >= 0;
}

} // namespace

// --- A protected file at its opening -----------------------------------------------------------

TEST(FileUnprotection, OpeningAProtectedModelAsksItsPasswordUntilRightOrCancelled)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string path = dir.Path() + "/Gestion.mcd";
    {
        // The inner block ends this document's life before the file is read and reopened, so what
        // follows depends on the file alone.
        CMessageDoc doc;
        doc.SetPassword("Tresor");
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    // The file holds no clear password.
    const auto bytes = vtest::ReadAll(path);
    EXPECT_FALSE(ContainsNoCase(CString(std::string(bytes.begin(), bytes.end()).c_str()), "Tresor"));

    HostScope host;
    // Both rounds type a wrong password and then the right one. They differ in the last button, so
    // the second shows that a correct password counts for nothing until OK is pressed.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        CUiTestDriver driver;
        CString shownPath, afterWrong = "?";
        std::vector<CString> recorded;
        driver.OnDialog(CDialogDeprotection::IDD, [&](CDialog& d) {
            shownPath = d.GetDlgItemText(CDialogDeprotection::IDC_PATH);
            d.SetDlgItemText(CDialogDeprotection::IDC_PASSWORD, "faux");
            CUiTestDriver::Click(d, IDOK);
            // Read after a refused attempt: the dialog must still be open, with its password field
            // emptied.
            afterWrong = d.GetDlgItemText(CDialogDeprotection::IDC_PASSWORD);
            // The password with its case inverted, so the first round also proves that case is
            // ignored.
            d.SetDlgItemText(CDialogDeprotection::IDC_PASSWORD, "tRESOR");
            if (right)
                CUiTestDriver::Click(d, IDOK);
            else
                CUiTestDriver::Click(d, IDCANCEL);
            // Id 0 stands for the window title. The texts are read after the closing click, so the
            // password just typed must no longer be readable from the field, whether the dialog
            // ended by OK or by Cancel.
            for (int id : {0, static_cast<int>(CDialogDeprotection::IDC_PATH), static_cast<int>(CDialogDeprotection::IDC_PASSWORD)})
                recorded.push_back(id ? d.GetDlgItemText(id) : d.GetWindowText());
        });
        CMessageDoc doc;
        // Opening succeeds even when the password is refused; the refusal shows in IsLocked, which
        // callers have to test.
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(shownPath, CString(path.c_str()));
        EXPECT_EQ(afterWrong, "");
        ASSERT_GE(driver.MessageBoxes().size(), 1u);
        // The first box comes from the wrong password.
        EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(9025));
        EXPECT_EQ(doc.IsLocked(), right ? FALSE : TRUE);
        // Cancelled, the model stays protected and cannot be saved.
        if (!right) {
            EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
        }
        for (const auto& box : driver.MessageBoxes())
            EXPECT_FALSE(ContainsNoCase(box.text, "tresor")) << box.text;
        for (const CString& text : recorded)
            EXPECT_FALSE(ContainsNoCase(text, "tresor")) << text;
    }
}

// Here the dialog is given the password directly, without a document. The same word in capitals
// closes it with IDOK; a wrong one leaves it open until it is cancelled.
TEST(FileUnprotection, AnOlderFilesClearPasswordIsAcceptedInAnyCase)
{
    vtest::IsolatedSettings settings;
    for (const char* typed : {"TRESOR", "faux"}) {
        SCOPED_TRACE(typed);
        CUiTestDriver driver;
        driver.OnDialog(CDialogDeprotection::IDD, [&](CDialog& d) {
            d.SetDlgItemText(CDialogDeprotection::IDC_PASSWORD, typed);
            CUiTestDriver::Click(d, IDOK);
            // After a right password the dialog is already gone, so Cancel is clicked when it is
            // still on screen.
            if (d.GetSafeHwnd() && d.IsWindowVisible())
                CUiTestDriver::Click(d, IDCANCEL);
        });
        CDialogDeprotection dialog;
        dialog.m_strProtectionPassword = "Tresor";
        EXPECT_EQ(dialog.DoModal(), std::string(typed) == "TRESOR" ? IDOK : IDCANCEL);
    }
}

TEST(FileUnprotection, AnUnprotectedModelOrAHeadlessOpeningAsksNothing)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string plain = dir.Path() + "/Libre.mcd", locked = dir.Path() + "/Garde.mcd";
    {
        // One document is saved twice, before and after it gets a password, which gives an open
        // and a protected file.
        CMessageDoc doc;
        ASSERT_TRUE(doc.OnSaveDocument(plain.c_str()));
        doc.SetPassword("x");
        ASSERT_TRUE(doc.OnSaveDocument(locked.c_str()));
    }
    HostScope host;
    CUiTestDriver driver;
    int asked = 0;
    // Counts any dialog that appears and cancels it, so an unexpected one would fail the count
    // instead of blocking the test.
    driver.OnDialog(CDialogDeprotection::IDD, [&](CDialog& d) {
        ++asked;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CMessageDoc open;
    ASSERT_TRUE(open.OnOpenDocument(plain.c_str()));
    EXPECT_FALSE(open.IsLocked());
    CMessageDoc headless;
    // Must precede the opening. Nobody can be asked then, so the protected model opens and stays
    // locked.
    headless.SetInteractive(FALSE);
    ASSERT_TRUE(headless.OnOpenDocument(locked.c_str()));
    EXPECT_TRUE(headless.IsLocked());
    EXPECT_EQ(asked, 0);
}

// --- Language ----------------------------------------------------------------------------------

TEST(LanguageChoice, AnotherLanguageIsWrittenAndAnnouncedTheSameOneWritesNothing)
{
    struct Case {
        int stored;       // -1: no value yet
        const char* pick; // null: no selection
        int written;      // -1: nothing written
        const char* message;
    };
    // French is stored as 0 and English as 1. The third row shows that a missing value counts as
    // French, since picking French then writes nothing. In the last, the stored 2 matches no
    // language, so nothing is selected and OK changes nothing.
    const Case cases[] = {
        {-1, "Anglais", 1, "Vandrel sera en Anglais au prochain lancement."},
        {1, "Français", 0, "Vandrel sera en Français au prochain lancement."},
        {-1, "Français", -1, nullptr},
        {1, "Anglais", -1, nullptr},
        {2, nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Fresh settings for each case, so that a language written by one is not found by the
        // next.
        vtest::IsolatedSettings settings;
        if (c.stored >= 0) {
            ASSERT_TRUE(WriteRegInt("Vandrel", "Langue", c.stored));
        }
        CUiTestDriver driver;
        CString first, selected = "?";
        driver.OnDialog(CDialogChoixLangue::IDD, [&](CDialog& d) {
            auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(CDialogChoixLangue::IDC_LANGUAGE));
            ASSERT_NE(combo, nullptr);
            // English comes first in the list although its stored value is 1, so a position in the
            // list is not the value to store. The pick below therefore goes by text.
            combo->GetLBText(0, first);
            selected = combo->GetCurSel() >= 0 ? d.GetDlgItemText(CDialogChoixLangue::IDC_LANGUAGE) : CString();
            if (c.pick)
                combo->SetCurSel(combo->FindStringExact(-1, c.pick));
            CUiTestDriver::Click(d, IDOK);
        });
        EXPECT_EQ(CDialogChoixLangue().DoModal(), IDOK);
        EXPECT_EQ(first, "Anglais");
        if (c.stored == 2) {
            EXPECT_EQ(selected, "");
        }
        // One check covers both outcomes: with stored 1 and French picked it expects 0, and with
        // stored 1 and English picked it still expects 1. A missing value reads as the default -1,
        // the same as c.stored.
        EXPECT_EQ(GetRegInt("Vandrel", "Langue", -1), c.written >= 0 ? c.written : c.stored);
        if (c.message) {
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].text, c.message);
        } else {
            EXPECT_TRUE(driver.MessageBoxes().empty());
        }
    }
}

// --- About and its web link --------------------------------------------------------------------

namespace {

// A stand-in desktop opener first on the search path: it records how many
// arguments it had and the first one.
class StandInOpener {
public:
    // PATH is tested first because a std::string cannot be built from a null pointer.
    StandInOpener() : m_oldPath(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        m_record = m_dir.Path() + "/called";
        // The script writes to a temporary name and then renames it, so Recorded sees either no
        // file or a complete one.
        vtest::WriteAll(m_dir.Path() + "/xdg-open", "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" + m_record + ".tmp'\nmv '" + m_record + ".tmp' '" + m_record + "'\n");
        // Without the execute permission the search along PATH would pass over the script.
        std::filesystem::permissions(m_dir.Path() + "/xdg-open", std::filesystem::perms::owner_all);
        // The folder goes in front, so the script is found before an opener installed on the
        // machine.
        setenv("PATH", (m_dir.Path() + ":" + m_oldPath).c_str(), 1);
    }
    // The destructor body runs before the members are destroyed, so PATH stops naming the folder
    // before m_dir goes.
    ~StandInOpener() { setenv("PATH", m_oldPath.c_str(), 1); }
    // What it recorded, waiting a little for it; empty when it never ran.
    std::string Recorded(int waitMs)
    {
        // Looks every 20 ms and returns as soon as the record appears, so waitMs is a ceiling for
        // a run that succeeds. With 300 it looks 16 times, from 0 to 300, before giving up.
        for (int waited = 0; waited <= waitMs; waited += 20) {
            if (std::filesystem::exists(m_record)) {
                const auto bytes = vtest::ReadAll(m_record);
                return std::string(bytes.begin(), bytes.end());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::string();
    }

private:
    vtest::TempDir m_dir;
    std::string m_record;
    std::string m_oldPath;
};

} // namespace

// The opener is started for a web address and for nothing else. A refused address gives 0 and one
// message box, and the opener must leave no record.
TEST(WebLink, OnlyWebAddressesReachTheOpenerAsOneArgument)
{
    vtest::IsolatedSettings settings;
    {
        StandInOpener opener;
        CUiTestDriver driver;
        EXPECT_EQ(OpenWebAddress(nullptr, "https://www.vandrel.fr/a b;c"), 1);
        // The leading 1 is the number of arguments received: the space and the semicolon neither
        // split the address nor reach a shell as syntax.
        EXPECT_EQ(opener.Recorded(3000), "1\nhttps://www.vandrel.fr/a b;c\n");
        EXPECT_TRUE(driver.MessageBoxes().empty());
    }
    for (const char* address : {"ftp://x", "", "/etc/passwd", "-http://x", "file:///tmp"}) {
        SCOPED_TRACE(address);
        StandInOpener opener;
        CUiTestDriver driver;
        EXPECT_EQ(OpenWebAddress(nullptr, address), 0);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(38099));
        // Nothing is expected here, so the whole wait is spent on each address; that is why it is
        // much shorter than above.
        EXPECT_EQ(opener.Recorded(300), "");
    }
}

// The caption puts a label before the configured address, but the opener must receive the bare
// address. The setting is written before the box is built, which reads it for both.
TEST(WebLink, TheAboutBoxLinkOpensTheConfiguredAddress)
{
    vtest::IsolatedSettings settings;
    ASSERT_TRUE(WriteRegString("Vandrel", "Site internet", "http://exemple.fr/vandrel"));
    StandInOpener opener;
    CUiTestDriver driver;
    CString caption;
    driver.OnDialog(CDialogAPropos::IDD, [&](CDialog& d) {
        caption = d.GetDlgItemText(CDialogAPropos::IDC_LINK);
        CUiTestDriver::Click(d, CDialogAPropos::IDC_LINK);
        // Following the link leaves the box open, so OK is still needed to end it.
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(CDialogAPropos().DoModal(), IDOK);
    EXPECT_EQ(caption, "Site internet : http://exemple.fr/vandrel");
    EXPECT_EQ(opener.Recorded(3000), "1\nhttp://exemple.fr/vandrel\n");
}

// Each dialog is compared with its reference picture, so the texts that could vary are fixed
// beforehand: the file path, the web address and the version.
TEST(SmallDialogs, LookAsReviewed)
{
    vtest::IsolatedSettings settings;
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    CUiTestDriver driver;
    driver.OnDialog(CDialogDeprotection::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-26053.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogDeprotection unprotection;
    unprotection.m_strPath = "/home/utilisateur/modeles/Gestion commerciale.mcd";
    unprotection.DoModal();
    driver.OnDialog(CDialogChoixLangue::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-25829.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogChoixLangue().DoModal();
    ASSERT_TRUE(WriteRegString("Vandrel", "Site internet", "https://www.vandrel.fr/"));
    driver.OnDialog(CDialogAPropos::IDD, [&](CDialog& d) {
        // Overwrites the version shown, so the picture stays valid when the program's version
        // changes.
        d.SetDlgItemText(CDialogAPropos::IDC_VERSION, "6.1");
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-100.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogAPropos().DoModal();
}

// The text editor's small dialogs: the tab width keeps to 1..16, the page
// setup writes to the profile only what changed, a field code replaces the
// edit's selection, and the author's field needs a user name.

#include "dialogs/WindowEditorDialogHost.h"
#include "editor/text/TextEditorDialogs.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

namespace {

// Passed as the default when reading a setting, so that a value never written can be told from one
// stored as empty text.
constexpr const char* kAbsent = "<absent>";

// Reads one page setup text by the number of its key name; both the header's and the footer's key
// are under the same section.
CString Stored(int keyText) { return GetRegString(GetDLLText(15700), GetDLLText(keyText), kAbsent); }

// Sends what a click on the Cancel button sends, ending the modal loop from inside a dialog
// handler.
void Cancel(CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// An application with a user name and an organisation. Both getters return a reference, so the
// text is a member that lives as long as the object.
class NamedApplication : public vtest::InstalledApplication {
public:
    const CString& GetUserName() const override { return m_name; }
    const CString& GetOrganisation() const override { return m_name; }
    CString m_name = "Durand";
};

} // namespace

TEST(TabulationDialog, AcceptsOneToSixteenAndStoresOnlyAChange)
{
    CUiTestDriver driver;
    // The refused widths each bring up a message box, which has to be answered for the click on OK
    // to return.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    CWindowEditorDialogHost host;
    // Outside the accepted range, so as the default of the registry read it means that no width
    // was stored.
    constexpr int kNone = -1;
    struct Case { const char* typed; BOOL accepted; int stored; };
    const Case cases[] = {
        {"16", TRUE, 16},
        {"1", TRUE, 1},
        {"17", FALSE, kNone},
        {"0", FALSE, kNone},
        {"x", FALSE, kNone},
        {"4", TRUE, kNone}, // the width it opened with: nothing written
    };
    for (const Case& c : cases) {
        // New settings for each case; otherwise the 16 stored by the first would still be found by
        // the cases that must store nothing.
        vtest::IsolatedSettings settings;
        // The driver's record grows over the whole test, so a case counts its own boxes as a
        // difference.
        const size_t boxes = driver.MessageBoxes().size();
        BOOL stayedOpen = FALSE;
        // Registered before EditTabWidth is called, because that call runs the modal dialog and
        // returns after it has closed.
        driver.OnDialog(CDialogTabulation::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CDialogTabulation::IDC_WIDTH), CString("4"));
            d.SetDlgItemText(CDialogTabulation::IDC_WIDTH, c.typed);
            CUiTestDriver::Click(d, IDOK);
            // Tells a refusal from an acceptance: after a refused width the dialog is still there
            // and must be cancelled, or the modal call would not return.
            stayedOpen = d.IsWindowVisible();
            if (stayedOpen)
                Cancel(d);
        });
        UINT width = 4;
        EXPECT_EQ(host.EditTabWidth(nullptr, width), c.accepted) << c.typed;
        EXPECT_EQ(stayedOpen, !c.accepted) << c.typed;
        EXPECT_EQ(driver.MessageBoxes().size() - boxes, c.accepted ? 0u : 1u) << c.typed;
        // A refused width leaves the caller's 4 untouched.
        EXPECT_EQ(width, c.accepted ? static_cast<UINT>(atoi(c.typed)) : 4u) << c.typed;
        EXPECT_EQ(GetRegInt(GetDLLText(15700), GetDLLText(15703), kNone), c.stored) << c.typed;
    }
}

TEST(PageSetupDialog, WritesOnlyTheChangedKey)
{
    CUiTestDriver driver;
    CWindowEditorDialogHost host;
    struct Case { const char* header; const char* footer; const char* storedHeader; const char* storedFooter; };
    const Case cases[] = {
        {"Titre &p", "nouveau pied", kAbsent, "nouveau pied"},
        {"nouveau titre", "Pied &f", "nouveau titre", kAbsent},
        {"Titre &p", "Pied &f", kAbsent, kAbsent},
    };
    for (const Case& c : cases) {
        vtest::IsolatedSettings settings;
        // The handler plays the user: it types both texts and accepts, so what differs between the
        // cases is which text really changes from the one passed in.
        driver.OnDialog(CDialogConfigurationPage::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CDialogConfigurationPage::IDC_HEADER), CString("Titre &p"));
            d.SetDlgItemText(CDialogConfigurationPage::IDC_HEADER, c.header);
            d.SetDlgItemText(CDialogConfigurationPage::IDC_FOOTER, c.footer);
            CUiTestDriver::Click(d, IDOK);
        });
        CString header = "Titre &p", footer = "Pied &f";
        // OK gives TRUE even in the third case, where both texts stay the same and neither key is
        // written.
        EXPECT_TRUE(host.EditPageSetup(nullptr, header, footer));
        EXPECT_EQ(header, CString(c.header));
        EXPECT_EQ(footer, CString(c.footer));
        EXPECT_EQ(Stored(15701), CString(c.storedHeader));
        EXPECT_EQ(Stored(15702), CString(c.storedFooter));
    }

    // Cancel: the caller's texts stay, nothing is written.
    vtest::IsolatedSettings settings;
    driver.OnDialog(CDialogConfigurationPage::IDD, [&](CDialog& d) {
        d.SetDlgItemText(CDialogConfigurationPage::IDC_FOOTER, "autre");
        Cancel(d);
    });
    CString header = "H", footer = "F";
    // The footer was edited before the cancel, so an unchanged "F" shows that the texts are copied
    // back on OK and not while typing.
    EXPECT_FALSE(host.EditPageSetup(nullptr, header, footer));
    EXPECT_EQ(footer, CString("F"));
    EXPECT_EQ(Stored(15702), CString(kAbsent));
}

TEST(PageSetupDialog, FieldCodeReplacesTheSelection)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    struct Case { UINT edit, insert, radio; const char* code; CString caption; };
    const Case cases[] = {
        {CDialogConfigurationPage::IDC_HEADER, CDialogConfigurationPage::IDC_INSERT_HEADER, CDialogInsererEntete::IDC_PAGE,
         "&p", "Insérer dans l'entête"},
        {CDialogConfigurationPage::IDC_FOOTER, CDialogConfigurationPage::IDC_INSERT_FOOTER, CDialogInsererEntete::IDC_DATE,
         "%d/%m/%Y", GetDLLText(15057)},
        {CDialogConfigurationPage::IDC_HEADER, CDialogConfigurationPage::IDC_INSERT_HEADER, CDialogInsererEntete::IDC_TIME,
         "%H-%M-%S", "Insérer dans l'entête"},
    };
    for (const Case& c : cases) {
        CString after, caption;
        // Two dialogs are nested here. The click on the insert button opens the field code dialog,
        // whose handler below runs and closes it before the click returns; the edit can then be
        // read on the next line.
        driver.OnDialog(CDialogConfigurationPage::IDD, [&](CDialog& d) {
            auto* edit = static_cast<CEdit*>(d.GetDlgItem(c.edit));
            edit->SetWindowText("Page XX fin");
            // Selects the "XX" of "Page XX fin", so the page code gives "Page &p fin".
            edit->SetSel(5, 7);
            CUiTestDriver::Click(d, c.insert);
            after = edit->GetWindowText();
            Cancel(d);
        });
        driver.OnDialog(CDialogInsererEntete::IDD, [&](CDialog& d) {
            // The caption tells which of the two texts the code is for, header or footer.
            caption = d.GetWindowText();
            EXPECT_EQ(d.IsDlgButtonChecked(CDialogInsererEntete::IDC_PAGE), static_cast<UINT>(BST_CHECKED));
            // Clears the whole range of buttons before checking one, so the button checked at
            // opening does not stay on as well.
            d.CheckRadioButton(CDialogInsererEntete::IDC_PAGE, CDialogInsererEntete::IDC_ORGANISATION, c.radio);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogConfigurationPage dialog;
        dialog.DoModal();
        EXPECT_EQ(after, "Page " + CString(c.code) + " fin");
        EXPECT_EQ(caption, c.caption);
    }
}

TEST(FieldCodeDialog, AuthorAndOrganisationNeedTheirNames)
{
    CUiTestDriver driver;
    // Both start TRUE, so the FALSE expected first can come only from the handler having run.
    BOOL author = TRUE, organisation = TRUE;
    auto look = [&](CDialog& d) {
        author = d.GetDlgItem(CDialogInsererEntete::IDC_AUTHOR)->IsWindowEnabled();
        organisation = d.GetDlgItem(CDialogInsererEntete::IDC_ORGANISATION)->IsWindowEnabled();
        Cancel(d);
    };
    {
        // The block ends this application's life before the named one is created, so the two never
        // overlap.
        vtest::InstalledApplication unnamed;
        driver.OnDialog(CDialogInsererEntete::IDD, look);
        CDialogInsererEntete(TRUE).DoModal();
        EXPECT_FALSE(author);
        EXPECT_FALSE(organisation);
    }
    NamedApplication named;
    driver.OnDialog(CDialogInsererEntete::IDD, look);
    CDialogInsererEntete(FALSE).DoModal();
    EXPECT_TRUE(author);
    EXPECT_TRUE(organisation);

    driver.OnDialog(CDialogInsererEntete::IDD, [&](CDialog& d) {
        d.CheckRadioButton(CDialogInsererEntete::IDC_PAGE, CDialogInsererEntete::IDC_ORGANISATION,
                           CDialogInsererEntete::IDC_AUTHOR);
        CUiTestDriver::Click(d, IDOK);
    });
    // A named object this time, because the chosen code is read from it after the dialog has
    // closed.
    CDialogInsererEntete dialog(TRUE);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strCode, CString("&n"));
}

TEST(TextEditorDialogs, LookAsReviewed)
{
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    CUiTestDriver driver;
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    auto look = [&](UINT id, const std::string& file) {
        // `file` is captured by copy: the handler runs when the dialog opens, after this lambda
        // has returned and its parameter is gone. `data` belongs to the test and may stay a
        // reference.
        driver.OnDialog(id, [&, file](CDialog& d) {
            std::string why;
            EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + file, 96, 60, &why)) << file << ": " << why;
            Cancel(d);
        });
    };
    look(CDialogConfigurationPage::IDD, "dialog-20291.png");
    CDialogConfigurationPage page;
    // Set before DoModal so that the two fields show these texts in the compared picture.
    page.m_strHeader = "&f";
    page.m_strFooter = "Page &p";
    page.DoModal();
    look(CDialogInsererEntete::IDD, "dialog-1542.png");
    CDialogInsererEntete(TRUE).DoModal();
    look(CDialogTabulation::IDD, "dialog-20288.png");
    CDialogTabulation(nullptr).DoModal();
    look(CDialogOptionsInsertion::IDD, "dialog-22016.png");
    CDialogOptionsInsertion(nullptr).DoModal();
}

/*
 * Runs property sheets and wizards through scripted user actions and checks what the sheet asks of
 * its pages, what it stores in them and what it returns. For a modal sheet, a test gives the
 * driver a callback under the dialog id of the page the sheet opens on, then calls DoModal, which
 * runs the callback while the sheet is up. The callback therefore has to be registered first and
 * has to end the sheet itself. Pages append to one log string owned by the test, and its text
 * records the order in which they were activated, left, applied and reset.
 */
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// CTestPage picks its data exchange by the dialog ids used here, and its message map listens to
// control 102, so renumbering a page or a control means changing both.
const char* const kPages = R"(
DIALOG 910 0 0 180 80 "Général"
  STYLE WS_CHILD WS_CAPTION DS_SETFONT
  FONT 8 "MS Sans Serif"
  CONTROL 100 STATIC "&Longueur :" 7 9 40 8
  CONTROL 101 EDIT "" 50 7 60 12 ES_AUTOHSCROLL WS_TABSTOP WS_BORDER
END
DIALOG 911 0 0 160 60 "Options"
  STYLE WS_CHILD WS_CAPTION DS_SETFONT
  FONT 8 "MS Sans Serif"
  CONTROL 102 BUTTON "&Index" 7 7 80 10 BS_AUTOCHECKBOX WS_TABSTOP
END
DIALOG 912 0 0 160 60 "Fin"
  STYLE WS_CHILD WS_CAPTION DS_SETFONT
  FONT 8 "MS Sans Serif"
  CONTROL 103 EDIT "" 7 7 60 12 WS_TABSTOP
END
)";

// Searches the parsed templates by dialog id. The pointer leads into the static list, so it stays
// valid after the call; an id that kPages lacks gives nullptr.
const DialogTemplate* Template(UINT id)
{
    static const auto templates = [] {
        std::vector<ResourceError> errors;
        auto t = ParseDialogTemplates(kPages, &errors);
        // Parsing happens on the first call, so an error in kPages is reported once, under
        // whichever test builds the first page.
        EXPECT_TRUE(errors.empty());
        return t;
    }();
    for (const DialogTemplate& t : templates)
        if (t.id == id)
            return &t;
    return nullptr;
}

// A page that logs what the sheet asks of it. Its length (edit 101) must lie
// between 1 and 99; its check box (102) is the index flag.
class CTestPage : public CPropertyPage {
public:
    // The log is borrowed and has to outlive the page; the tests declare the string before their
    // pages, so it is destroyed after them.
    explicit CTestPage(UINT id, std::string* log) : m_log(log) { InitModalIndirect(Template(id)); }

    // 10 lies within the accepted range, so an untouched page passes its own check.
    int m_length = 10;
    int m_index = 0;
    CString m_text;
    BOOL m_refuseCancel = FALSE;
    // What the wizard hooks answer: 0 lets the sheet move to the adjacent page, -1 keeps it where
    // it is, and a dialog id names the page to go to.
    LRESULT m_next = 0;
    LRESULT m_back = 0;
    // Zero leaves the sheet's buttons alone, as pages outside a wizard need.
    DWORD m_wizardButtons = 0;

    void DoDataExchange(CDataExchange* dx) override
    {
        if (GetTemplateId() == 910) {
            DDX_Text(dx, 101, m_length);
            // Has to follow DDX_Text, because it tests the member that call has just filled: "0"
            // is read as 0, which is below 1, and the page refuses to be left.
            DDV_MinMaxInt(dx, m_length, 1, 99);
        } else if (GetTemplateId() == 911) {
            DDX_Check(dx, 102, m_index);
        } else {
            DDX_Text(dx, 103, m_text);
        }
    }
    BOOL OnSetActive() override
    {
        Log("set");
        // The cast relies on the page's parent being the sheet itself. Setting the buttons at
        // activation gives a wizard page its own set whether it was reached by Next or by Back.
        if (m_wizardButtons)
            static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(m_wizardButtons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // Logged before the base class runs its check, so a refused attempt to leave the page
        // shows in the log too.
        Log("kill");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        Log("apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Log("reset"); }
    // Not logged, so a refused close leaves no trace in the log.
    BOOL OnQueryCancel() override { return !m_refuseCancel; }
    LRESULT OnWizardNext() override { return m_next; }
    LRESULT OnWizardBack() override { return m_back; }
    // Marks the page as changed, which enables Apply. The message map calls it for the check box;
    // typing in an edit does not.
    void OnIndexClicked() { SetModified(); }
    DECLARE_MESSAGE_MAP()

private:
    // Log("set") on page 910 appends "set910 ". The trailing space is part of the expected
    // strings.
    void Log(const char* what) { *m_log += what + std::to_string(GetTemplateId()) + " "; }
    std::string* m_log;
};

BEGIN_MESSAGE_MAP(CTestPage, CPropertyPage)
    ON_BN_CLICKED(102, OnIndexClicked)
END_MESSAGE_MAP()

CString Text(CWnd& sheet, UINT id)
{
    // A missing control yields a text no button has, so a comparison fails readably instead of
    // going through a null pointer.
    CWnd* item = sheet.GetDlgItem(static_cast<int>(id));
    return item ? item->GetWindowText() : CString("<none>");
}

bool Enabled(CWnd& sheet, UINT id)
{
    // A missing control counts as disabled; to check that one exists, use Text or GetDlgItem.
    CWnd* item = sheet.GetDlgItem(static_cast<int>(id));
    return item && item->IsWindowEnabled();
}

} // namespace

TEST(PropertySheet, PageRefusingItsDataKeepsTheSheetOpenWithItsMessage)
{
    CUiTestDriver driver;
    std::string log;
    CTestPage general(910, &log), options(911, &log);
    options.m_index = 7; // never shown: keeps what its owner gave it
    CPropertySheet sheet("Préférences");
    sheet.AddPage(&general);
    sheet.AddPage(&options);
    bool stayedOpen = false;
    driver.OnPropertySheet(910, [&](CPropertySheet& s) {
        EXPECT_EQ(Text(s, IDOK), CString("OK"));
        EXPECT_EQ(Text(s, IDCANCEL), CString("Annuler"));
        EXPECT_EQ(Text(s, ID_APPLY_NOW), CString("&Appliquer"));
        EXPECT_FALSE(Enabled(s, ID_APPLY_NOW));
        EXPECT_EQ(s.GetTabControl()->GetItemCount(), 2);
        general.SetDlgItemText(101, "0");
        CUiTestDriver::Click(s, IDOK);
        // Recorded between the two clicks, because the sheet has closed by the time DoModal
        // returns.
        stayedOpen = s.IsWindowVisible() && s.GetActivePage() == &general;
        general.SetDlgItemText(101, "42");
        CUiTestDriver::Click(s, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    // Asserted rather than expected, since the next line indexes the list. The single entry comes
    // from the first OK; the second, with 42, passes.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Entrez un entier compris entre 1 et 99."));
    EXPECT_EQ(general.m_length, 42);
    EXPECT_EQ(options.m_index, 7);
    // The first kill910 is the refused OK, so no apply follows it. The second OK leaves the page
    // and applies it. Page 911 was never shown and is not asked anything.
    EXPECT_EQ(log, "set910 kill910 kill910 apply910 ");
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{910}));
    // Closing the sheet destroys the page's window, while the page object and its values stay with
    // the test.
    EXPECT_EQ(general.GetSafeHwnd(), nullptr);
}

TEST(PropertySheet, ApplyWritesWithoutClosingAndCancelResetsShownPages)
{
    CUiTestDriver driver;
    std::string log;
    CTestPage general(910, &log), options(911, &log);
    // The last argument is the index of the opening page, which is why the driver is given 911
    // below.
    CPropertySheet sheet("Préférences", nullptr, 1);
    sheet.AddPage(&general);
    sheet.AddPage(&options);
    driver.OnPropertySheet(911, [&](CPropertySheet& s) {
        EXPECT_EQ(s.GetActiveIndex(), 1);
        CUiTestDriver::Click(options, 102); // the page marks itself changed
        EXPECT_TRUE(Enabled(s, ID_APPLY_NOW));
        ASSERT_EQ(CUiTestDriver::ShowPage(s, 910), &general);
        general.SetDlgItemText(101, "55");
        // The bars split the log into three phases: opening and changing page, Apply, and Cancel.
        log += "| ";
        CUiTestDriver::Click(s, ID_APPLY_NOW);
        EXPECT_TRUE(s.IsWindowVisible());
        EXPECT_EQ(general.m_length, 55);
        EXPECT_EQ(options.m_index, 1);
        EXPECT_FALSE(Enabled(s, ID_APPLY_NOW));
        log += "| ";
        CUiTestDriver::Click(s, IDCANCEL);
    });
    // Cancel decides the result even after an Apply that stored data.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Both pages were shown, so both apply and both are reset; the active page comes back after Apply.
    EXPECT_EQ(log, "set911 kill911 set910 | kill910 apply910 apply911 set910 | reset910 reset911 ");
}

TEST(PropertySheet, TabChangeValidatesThePageLeftAndRefreshesThePageShownAgain)
{
    CUiTestDriver driver;
    std::string log;
    CTestPage general(910, &log), options(911, &log);
    CPropertySheet sheet("Préférences");
    sheet.AddPage(&general);
    sheet.AddPage(&options);
    driver.OnPropertySheet(910, [&](CPropertySheet& s) {
        general.SetDlgItemText(101, "abc");
        // "abc" is no integer, so page 910 refuses to be left and the driver has no new page to
        // return.
        EXPECT_EQ(CUiTestDriver::ShowPage(s, 911), nullptr);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        general.SetDlgItemText(101, "12");
        // A click on the tab asks the control's parent, as the user's click does.
        s.GetTabControl()->SetCurFocus(1);
        EXPECT_EQ(s.GetActivePage(), &options);
        EXPECT_FALSE(general.IsWindowVisible());
        general.m_length = 30; // the owner changes the member while the page is hidden
        ASSERT_EQ(CUiTestDriver::ShowPage(s, 910), &general);
        // Activation loads the controls from the members again; otherwise the edit would still
        // show the "12" typed before.
        EXPECT_EQ(general.GetDlgItemText(101), CString("30"));
        s.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    // The text fails in DDX_Text, so the range message of DDV_MinMaxInt does not follow. The later
    // "12" raises no message.
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Entrez un nombre entier."));
}

TEST(PropertySheet, QueryCancelRefusalKeepsTheSheetOpen)
{
    CUiTestDriver driver;
    std::string log;
    CTestPage general(910, &log);
    general.m_refuseCancel = TRUE;
    CPropertySheet sheet("Préférences");
    sheet.AddPage(&general);
    driver.OnPropertySheet(910, [&](CPropertySheet& s) {
        s.SendMessage(WM_CLOSE);
        EXPECT_TRUE(s.IsWindowVisible());
        general.m_refuseCancel = FALSE;
        s.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Two closes were sent but one reset is logged: the refused one must not reset the page.
    EXPECT_EQ(log, "set910 reset910 ");

    // The page can join a second sheet once the first has ended. No new callback is registered for
    // this one, and DoModal is expected to come back as cancelled.
    CPropertySheet unanswered("Préférences");
    unanswered.AddPage(&general);
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
}

TEST(PropertySheet, WizardGoesNextBackAndFinish)
{
    CUiTestDriver driver;
    std::string log;
    CTestPage first(910, &log), second(911, &log), last(912, &log);
    first.m_wizardButtons = PSWIZB_NEXT;
    second.m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    // A dialog id, not a page index.
    second.m_back = 910;
    // Shows Finish in the place of Next, but greyed.
    last.m_wizardButtons = PSWIZB_BACK | PSWIZB_DISABLEDFINISH;
    CPropertySheet wizard("Assistant");
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    wizard.AddPage(&last);
    wizard.SetWizardMode();
    driver.OnPropertySheet(910, [&](CPropertySheet& s) {
        EXPECT_FALSE(s.GetTabControl()->IsWindowVisible());
        EXPECT_EQ(Text(s, ID_WIZBACK), CString("< &Précédent"));
        EXPECT_EQ(Text(s, ID_WIZNEXT), CString("&Suivant >"));
        EXPECT_EQ(Text(s, ID_WIZFINISH), CString("Terminer"));
        EXPECT_FALSE(Enabled(s, ID_WIZBACK));
        CUiTestDriver::Click(s, ID_WIZBACK); // disabled: nothing happens
        EXPECT_EQ(s.GetActiveIndex(), 0);
        first.SetDlgItemText(101, "500");
        CUiTestDriver::Click(s, ID_WIZNEXT); // refused by the page's check
        EXPECT_EQ(s.GetActiveIndex(), 0);
        first.SetDlgItemText(101, "5");
        CUiTestDriver::Click(s, ID_WIZNEXT);
        EXPECT_EQ(s.GetActivePage(), &second);
        second.m_next = -1;
        CUiTestDriver::Click(s, ID_WIZNEXT); // the page stays
        EXPECT_EQ(s.GetActivePage(), &second);
        second.m_next = 0;
        CUiTestDriver::Click(s, ID_WIZNEXT);
        EXPECT_EQ(s.GetActivePage(), &last);
        EXPECT_FALSE(s.GetDlgItem(ID_WIZNEXT)->IsWindowVisible());
        EXPECT_TRUE(s.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
        CUiTestDriver::Click(s, ID_WIZFINISH); // shown disabled: nothing happens
        EXPECT_TRUE(s.IsWindowVisible());
        CUiTestDriver::Click(s, ID_WIZBACK);
        EXPECT_EQ(s.GetActivePage(), &second);
        CUiTestDriver::Click(s, ID_WIZBACK); // the page names the first one
        EXPECT_EQ(s.GetActivePage(), &first);
        // m_next is 0 again and the first page still holds a valid 5, so both steps pass.
        CUiTestDriver::Click(s, ID_WIZNEXT);
        CUiTestDriver::Click(s, ID_WIZNEXT);
        last.SetDlgItemText(103, "FIN");
        // Has to come after the last page is active, because its OnSetActive sets the disabled
        // Finish again.
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        CUiTestDriver::Click(s, ID_WIZFINISH);
    });
    // A finished wizard returns the Finish button's id, not IDOK.
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(first.m_length, 5);
    EXPECT_EQ(last.m_text, CString("FIN")); // read back on Finish
}

TEST(PropertySheet, PagesAreAddedAndRemovedWhileTheSheetIsOpen)
{
    CUiTestDriver driver;
    std::string log;
    CTestPage general(910, &log), options(911, &log), last(912, &log);
    CPropertySheet sheet("Préférences");
    sheet.AddPage(&general);
    sheet.AddPage(&options);
    driver.OnPropertySheet(910, [&](CPropertySheet& s) {
        CTabCtrl* tabs = s.GetTabControl();
        s.AddPage(&last);
        EXPECT_EQ(s.GetPageCount(), 3);
        EXPECT_EQ(tabs->GetItemCount(), 3);
        EXPECT_EQ(last.GetSafeHwnd(), nullptr); // made when first shown
        ASSERT_TRUE(s.SetActivePage(2));
        EXPECT_NE(last.GetSafeHwnd(), nullptr);
        EXPECT_EQ(tabs->GetCurSel(), 2);
        // Removing index 2 activates index 1. The page's window goes, but the object remains the
        // test's.
        s.RemovePage(&last); // the active page: its neighbour takes its place
        EXPECT_EQ(last.GetSafeHwnd(), nullptr);
        EXPECT_EQ(s.GetActivePage(), &options);
        EXPECT_EQ(tabs->GetItemCount(), 2);
        // Removing a page before the active one keeps that page active and shifts its index from 1
        // to 0; the tab selection has to follow.
        s.RemovePage(0);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(s.GetActivePage(), &options);
        EXPECT_EQ(tabs->GetCurSel(), 0);
        // One page is left, so index 3 is out of range and nothing changes.
        EXPECT_FALSE(s.SetActivePage(3));
        {
            CTestPage shortLived(912, &log);
            s.AddPage(&shortLived);
            ASSERT_TRUE(s.SetActivePage(&shortLived));
        } // a page destroyed by its owner leaves the sheet
        EXPECT_EQ(s.GetPageCount(), 1);
        EXPECT_EQ(s.GetActivePage(), &options);
        CUiTestDriver::Click(s, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(general.GetSafeHwnd(), nullptr);
}

TEST(PropertySheet, TitleCancelToCloseAndModelessSheet)
{
    CUiTestDriver driver;
    std::string log;
    CTestPage general(910, &log), options(911, &log);
    CPropertySheet sheet("");
    sheet.AddPage(&general);
    // PSH_PROPTITLE puts the word for "Properties" before the text; the space and colon come from
    // the argument.
    sheet.SetTitle(" : Dossier", PSH_PROPTITLE);
    driver.OnPropertySheet(910, [&](CPropertySheet& s) {
        EXPECT_EQ(s.GetWindowText(), CString("Propriétés : Dossier"));
        // For changes that can no longer be undone: OK becomes a close button and Cancel is
        // disabled, yet the renamed button still ends the sheet with IDOK.
        general.CancelToClose();
        EXPECT_EQ(Text(s, IDOK), CString("Fermer"));
        EXPECT_FALSE(Enabled(s, IDCANCEL));
        s.SetTitle("Options");
        EXPECT_EQ(s.GetWindowText(), CString("Options"));
        CUiTestDriver::Click(s, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);

    // A modeless sheet has no buttons of its own and is destroyed when it ends.
    CPropertySheet modeless("Propriétés");
    modeless.AddPage(&general);
    modeless.AddPage(&options);
    // Create returns while the sheet is open, so the checks stand in the test itself and need no
    // driver callback.
    ASSERT_TRUE(modeless.Create());
    EXPECT_TRUE(modeless.IsWindowVisible());
    EXPECT_EQ(modeless.GetDlgItem(IDOK), nullptr);
    EXPECT_TRUE(modeless.SetActivePage(&options));
    modeless.SendMessage(WM_CLOSE);
    EXPECT_EQ(modeless.GetSafeHwnd(), nullptr);
    EXPECT_EQ(options.GetSafeHwnd(), nullptr);
    // Closing destroyed the windows but not the sheet object, so it can be created again. It opens
    // on its first page, although the second was active when it closed.
    ASSERT_TRUE(modeless.Create());
    EXPECT_EQ(modeless.GetActivePage(), &general);
}

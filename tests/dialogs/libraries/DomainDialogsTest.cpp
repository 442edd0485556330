// The domain library's dialogs driven through their windows: the library
// with its buttons and default domain, the new name, one domain's entry, and
// the options of a transfer of properties.

#include "dialogs/WindowDialogHost.h"
#include "dialogs/dataitems/AttachDialogs.h"
#include "dialogs/libraries/DomainDialogs.h"
#include "document/Domains.h"
#include "document/LibraryDialogHost.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// GetDlgItem is dereferenced without a check, so the id must belong to a control of this dialog.
BOOL Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// The frame as the library dialog sees it: which domains the open models use,
// and the renames carried into them.
class DomainFrame : public vtest::BubbleFrame {
public:
    // The lookup is exact, including case, so a test must insert the name just as the library
    // spells it.
    BOOL IsDomainUsed(const CString& name) const override { return used.count(name.ToUtf8()) > 0; }
    int ReplaceDomainInModels(const CString& oldName, const CString& newName) override
    {
        // Only records the pair, old name first, and reports 1. The tests can then check both that
        // a rename was passed on and when.
        renames.emplace_back(oldName.ToUtf8(), newName.ToUtf8());
        return 1;
    }
    std::set<std::string> used;
    std::vector<std::pair<std::string, std::string>> renames;
};

// Members are constructed in order of declaration, so the isolated settings are in place before
// the driver, the frame and the library, and outlive them.
class DomainDialogsTest : public ::testing::Test {
protected:
    // Reads the default straight from the settings, with an empty string when none is stored.
    // Called inside a handler, it shows that the dialog saves the default at once and does not
    // wait for OK.
    static CString StoredDefault()
    {
        return GetRegString(CString::FromAnsi(GetDLLString(12030, 1)), CString::FromAnsi(GetDLLString(12031, 1)), "");
    }
    // `current` marks the default domain. The tests set it on one domain at most and give distinct
    // names, and the result of AddOnce is not looked at.
    void Add(const char* name, BOOL current = FALSE)
    {
        auto* domain = new CDomaine(name);
        domain->m_bCurrent = current;
        m_working.AddOnce(domain);
    }
    // DYNAMIC_DOWNCAST gives null for a control of another class, and the result is dereferenced
    // at once, so the dialog must have a CListBox under this id.
    static CListBox& List(CDialog& dialog)
    {
        return *DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(CDialogGestionDomaines::IDC_LIST));
    }
    // Returns the displayed text in the order of the list box. Names() below gives the order
    // stored in the library, which can differ.
    static std::vector<std::string> Lines(CDialog& dialog)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < List(dialog).GetCount(); ++i) {
            CString text;
            List(dialog).GetText(i, text);
            lines.push_back(text.ToUtf8());
        }
        return lines;
    }
    // Selects exactly these lines (by text) as the user would.
    static void Select(CDialog& dialog, std::initializer_list<const char*> names)
    {
        CListBox& list = List(dialog);
        // Index -1 addresses all lines of a multiple-selection list, so this clears the selection
        // left by the dialog or by an earlier call.
        list.SetSel(-1, FALSE);
        // Each name must be in the list: a failed search returns LB_ERR, which is -1, and SetSel
        // would then select every line.
        for (const char* name : names)
            list.SetSel(list.FindStringExact(-1, name), TRUE);
        // SetSel sends no LBN_SELCHANGE, so the notification is sent by hand, with the list's
        // handle as a real one would carry. The dialog updates its buttons in response.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogGestionDomaines::IDC_LIST, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    }
    // Walks the library itself, in stored order, to check what is left in it after the dialog has
    // ended.
    static std::vector<std::string> Names(const CListDomaines& library)
    {
        std::vector<std::string> names;
        for (POSITION pos = library.GetList().GetHeadPosition(); pos;)
            names.push_back(static_cast<CDomaine*>(library.GetList().GetNext(pos))->m_strName.ToUtf8());
        return names;
    }
    // The dialog works on m_working directly. Cancel does not bring back a removed domain, as the
    // removal test below shows, so the tests can inspect m_working after either ending.
    INT_PTR Run()
    {
        CDialogGestionDomaines dialog(m_working);
        return dialog.DoModal();
    }

    vtest::IsolatedSettings m_settings;
    CUiTestDriver m_driver;
    DomainFrame m_frame;
    CListDomaines m_working;
};

} // namespace

TEST_F(DomainDialogsTest, FirstDomainAddedBecomesTheDefaultAndDuplicatesAreRefused)
{
    // The handlers run when their dialogs open, not in the order written here. This one clicks Add
    // twice, and each click opens the new-name dialog, which takes the two handlers registered for
    // it below in turn.
    m_driver.OnDialog(CDialogGestionDomaines::IDD, [&](CDialog& d) {
        EXPECT_TRUE(Lines(d).empty());
        EXPECT_EQ(CString(), d.GetDlgItemText(CDialogGestionDomaines::IDC_DEFAULT_NAME));
        // An empty library has nothing to select, so only Add can be used.
        for (UINT id : {CDialogGestionDomaines::IDC_REMOVE, CDialogGestionDomaines::IDC_MODIFY,
                        CDialogGestionDomaines::IDC_MAKE_DEFAULT})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, CDialogGestionDomaines::IDC_ADD));
        CUiTestDriver::Click(d, CDialogGestionDomaines::IDC_ADD);
        // The click returns once the new-name dialog has ended, so the line, the default's name
        // and the stored default can be checked right away.
        EXPECT_EQ(std::vector<std::string>{"Client"}, Lines(d));
        EXPECT_EQ(CString("Client"), d.GetDlgItemText(CDialogGestionDomaines::IDC_DEFAULT_NAME));
        EXPECT_EQ(CString("Client"), StoredDefault());
        CUiTestDriver::Click(d, CDialogGestionDomaines::IDC_ADD);
        CUiTestDriver::Click(d, IDOK);
    });
    m_driver.OnDialog(CDialogNouveauDomaine::IDD, [](CDialog& d) {
        EXPECT_FALSE(Enabled(d, IDOK)); // no name yet
        d.SetDlgItemText(CDialogNouveauDomaine::IDC_NAME, "Client");
        EXPECT_TRUE(Enabled(d, IDOK));
        CUiTestDriver::Click(d, IDOK);
    });
    m_driver.OnDialog(CDialogNouveauDomaine::IDD, [](CDialog& d) {
        // Another case of a name the library has: refused, the dialog stays for another name.
        d.SetDlgItemText(CDialogNouveauDomaine::IDC_NAME, "client");
        CUiTestDriver::Click(d, IDOK);
        d.SetDlgItemText(CDialogNouveauDomaine::IDC_NAME, "Adresse");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(IDOK, Run());
    // The single box comes from "client", refused because "Client" was already there. "Adresse",
    // typed next into the same dialog, was accepted without one.
    ASSERT_EQ(1u, m_driver.MessageBoxes().size());
    EXPECT_EQ(AfxLoadString(1087), m_driver.MessageBoxes()[0].text);
    EXPECT_EQ(MB_ICONINFORMATION, m_driver.MessageBoxes()[0].type & MB_ICONMASK);
    // Stored in the order of adding: the library is not sorted by name.
    EXPECT_EQ((std::vector<std::string>{"Client", "Adresse"}), Names(m_working));
    // The second one added leaves the default where it was.
    EXPECT_EQ(m_working.FindDomaine("Client"), m_working.GetCurrentDomaine());
}

TEST_F(DomainDialogsTest, SelectionDecidesTheButtonsAndRemovalKeepsUsedDomains)
{
    Add("Adresse");
    Add("Client", TRUE);
    Add("Date");
    m_frame.used.insert("Date");
    // Answers by kind of box: Yes to the question about removal, OK to the plain message about a
    // domain in use. One fixed answer would not suit both.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest& box) {
        return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    m_driver.OnDialog(CDialogGestionDomaines::IDD, [&](CDialog& d) {
        // The current domain is the one selected at opening.
        ASSERT_EQ(1, List(d).GetSelCount());
        EXPECT_TRUE(List(d).GetSel(List(d).FindStringExact(-1, "Client")));
        EXPECT_EQ(CString("Client"), d.GetDlgItemText(CDialogGestionDomaines::IDC_DEFAULT_NAME));
        // Remove works on several lines, while Modify and Make default need exactly one, so with
        // two selected only Remove is enabled.
        Select(d, {"Client", "Date"});
        EXPECT_TRUE(Enabled(d, CDialogGestionDomaines::IDC_REMOVE));
        EXPECT_FALSE(Enabled(d, CDialogGestionDomaines::IDC_MODIFY));
        EXPECT_FALSE(Enabled(d, CDialogGestionDomaines::IDC_MAKE_DEFAULT));
        // The default goes, the used one stays; the first remaining one becomes the default.
        CUiTestDriver::Click(d, CDialogGestionDomaines::IDC_REMOVE);
        EXPECT_EQ((std::vector<std::string>{"Adresse", "Date"}), Lines(d));
        // Of Adresse, Client and Date, the removal takes Client, the old default. Date is in use
        // and stays, which leaves Adresse as the first remaining one.
        EXPECT_EQ(CString("Adresse"), d.GetDlgItemText(CDialogGestionDomaines::IDC_DEFAULT_NAME));
        EXPECT_EQ(CString("Adresse"), StoredDefault());
        Select(d, {"Date"});
        CUiTestDriver::Click(d, CDialogGestionDomaines::IDC_MAKE_DEFAULT);
        EXPECT_EQ(CString("Date"), d.GetDlgItemText(CDialogGestionDomaines::IDC_DEFAULT_NAME));
        EXPECT_EQ(CString("Date"), StoredDefault());
        // Ends with Cancel on purpose: the checks after Run show that the removal stands all the
        // same.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, Run());
    // One question covers the whole selection, followed by one message for the domain that could
    // not go.
    ASSERT_EQ(2u, m_driver.MessageBoxes().size());
    EXPECT_EQ(AfxLoadString(1088), m_driver.MessageBoxes()[0].text);
    CString used;
    // Text 1205 is a format with a place for the domain's name, so the expected message is built
    // from it with "Date".
    used.Format(static_cast<LPCTSTR>(AfxLoadString(1205)), "Date");
    EXPECT_EQ(used, m_driver.MessageBoxes()[1].text);
    EXPECT_EQ(MB_ICONEXCLAMATION, m_driver.MessageBoxes()[1].type & MB_ICONMASK);
    EXPECT_EQ((std::vector<std::string>{"Adresse", "Date"}), Names(m_working));
}

TEST_F(DomainDialogsTest, RemovalAnsweredNoChangesNothing)
{
    Add("Client", TRUE);
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    m_driver.OnDialog(CDialogGestionDomaines::IDD, [&](CDialog& d) {
        // No Select is needed: Client is the current domain, so it is already selected when the
        // dialog opens and Remove is enabled.
        CUiTestDriver::Click(d, CDialogGestionDomaines::IDC_REMOVE);
        EXPECT_EQ(std::vector<std::string>{"Client"}, Lines(d));
        CUiTestDriver::Click(d, IDOK);
    });
    Run();
    EXPECT_EQ(std::vector<std::string>{"Client"}, Names(m_working));
}

// A rename by "Modifier..." reaches the open models only when the library
// dialog ends with OK; a change of case alone is a rename; a name another
// domain has is refused.
TEST_F(DomainDialogsTest, RenamesReachTheModelsOnlyAtOk)
{
    // Both endings run the same edit, so the only thing that can make a difference to the frame is
    // the button that closes the library dialog.
    for (const INT_PTR ending : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(ending);
        // The fixture is shared by both passes, so the library and the recorded renames are
        // emptied first. Otherwise the second pass would start with the domains the first one had
        // changed.
        m_working.DeleteAll(TRUE);
        m_frame.renames.clear();
        Add("client", TRUE);
        Add("Date");
        // The pointer stays valid through the rename because the dialog edits the object in place;
        // the label is read through it after Run.
        CDomaine* client = m_working.FindDomaine("client");
        // Day and month differ and both are below 10, so the expected "5/3/2024" checks the order,
        // day first, and the missing leading zeros.
        client->m_timeCreation = CTime(2024, 3, 5, 12, 0, 0);
        // A driver of its own for each pass keeps the count of message boxes at 1 per pass.
        CUiTestDriver driver;
        driver.OnDialog(CDialogGestionDomaines::IDD, [&](CDialog& d) {
            Select(d, {"client"});
            CUiTestDriver::Click(d, CDialogGestionDomaines::IDC_MODIFY);
            // The list shows the new name as soon as the entry dialog ends, while the frame has
            // not been told yet.
            EXPECT_EQ((std::vector<std::string>{"Client", "Date"}), Lines(d));
            EXPECT_TRUE(m_frame.renames.empty());
            CUiTestDriver::Click(d, static_cast<UINT>(ending));
        });
        driver.OnDialog(CDialogSaisieDomaine::IDD, [&](CDialog& d) {
            EXPECT_EQ(CString("client"), d.GetDlgItemText(CDialogSaisieDomaine::IDC_NAME));
            EXPECT_EQ(CString("5/3/2024"), d.GetDlgItemText(CDialogSaisieDomaine::IDC_CREATED));
            // "date" clashes with the other domain Date although the case differs. "Client" also
            // differs only in case from an existing name, but that name is the domain's own, so it
            // is accepted.
            d.SetDlgItemText(CDialogSaisieDomaine::IDC_NAME, "date");
            CUiTestDriver::Click(d, IDOK); // another domain's name: refused, the dialog stays
            d.SetDlgItemText(CDialogSaisieDomaine::IDC_NAME, "Client");
            d.SetDlgItemText(CDialogSaisieDomaine::IDC_LABEL, "Les clients");
            CUiTestDriver::Click(d, IDOK);
        });
        Run();
        ASSERT_EQ(1u, driver.MessageBoxes().size());
        EXPECT_EQ(AfxLoadString(1087), driver.MessageBoxes()[0].text);
        // Holds for both endings: Cancel in the library dialog does not undo an edit already
        // confirmed in the entry dialog. Only the passing on of the rename depends on OK.
        EXPECT_EQ(CString("Les clients"), client->m_strLabel);
        if (ending == IDOK)
            EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"client", "Client"}}), m_frame.renames);
        else
            EXPECT_TRUE(m_frame.renames.empty());
    }
}

TEST_F(DomainDialogsTest, LibraryEditRunsTheDialogThroughTheProgramsHost)
{
    // Created before GetLibraryDialogHost() is called and kept until the end of the test, as the
    // library dialog is run through it.
    CWindowDialogHosts host;
    // The handler runs only when the dialog opens, so the picture includes the two domains added
    // after this registration.
    m_driver.OnDialog(CDialogGestionDomaines::IDD, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-13031.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Add("Adresse");
    Add("Client", TRUE);
    EXPECT_EQ(IDCANCEL, GetLibraryDialogHost()->EditDomainLibrary(m_working));
    // Proves that exactly one dialog opened, and so that the picture comparison in the handler
    // really ran.
    EXPECT_EQ(std::vector<UINT>{CDialogGestionDomaines::IDD}, m_driver.DialogsShown());
}

// --- Transfer options --------------------------------------------------------------------------

TEST(TransferOptionsDialog, TextsFollowTheDirection)
{
    struct Case {
        int kind;
        BOOL towards, properties, attributes;
        CString keep, replace, caption;
    };
    // These three are the texts the dialog has of its own. A case that expects one of them says
    // that this control is left alone for that combination.
    const CString keepTemplate = "Conserver les propriétés origine";
    const CString replaceTemplate = "Remplacer les informations existantes";
    const CString captionTemplate = "Transformer des propriétés en informations";
    // Each text is chosen separately. With kind 1, `properties` replaces the second text and the
    // caption but leaves the first. `towards` gives 1181 as the first text for both kinds, while
    // the second is 1182 for kind 1 and 51050 for kind 3.
    const Case cases[] = {
        {1, FALSE, FALSE, FALSE, keepTemplate, replaceTemplate, captionTemplate},
        {1, TRUE, FALSE, FALSE, AfxLoadString(1181), AfxLoadString(1182), AfxLoadString(1184)},
        {3, TRUE, FALSE, FALSE, AfxLoadString(1181), GetDLLText(51050), GetDLLText(51052)},
        {1, FALSE, TRUE, FALSE, keepTemplate, AfxLoadString(1182), AfxLoadString(1185)},
        {3, FALSE, FALSE, TRUE, GetDLLText(51053), GetDLLText(51050), GetDLLText(51051)},
        {3, FALSE, FALSE, FALSE, GetDLLText(51053), replaceTemplate, GetDLLText(15814)},
    };
    for (const Case& c : cases) {
        // Prints the four values run together, so the third case appears as 3100.
        SCOPED_TRACE(testing::Message() << c.kind << c.towards << c.properties << c.attributes);
        CUiTestDriver driver;
        driver.OnDialog(CDialogTransformerProprietes::IDD, [&](CDialog& d) {
            EXPECT_EQ(c.keep, d.GetDlgItemText(CDialogTransformerProprietes::IDC_KEEP));
            EXPECT_EQ(c.replace, d.GetDlgItemText(CDialogTransformerProprietes::IDC_REPLACE));
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(c.caption, caption);
            CUiTestDriver::Click(d, IDCANCEL);
        });
        CDialogTransformerProprietes dialog(c.kind, c.towards, c.properties, c.attributes);
        dialog.DoModal();
        // The text checks sit in the handler and would be skipped without notice if the dialog did
        // not open; this check catches that.
        EXPECT_EQ(std::vector<UINT>{CDialogTransformerProprietes::IDD}, driver.DialogsShown());
    }
}

TEST(TransferOptionsDialog, OkTakesTheBoxesAndCancelKeepsThePresets)
{
    for (const UINT ending : {IDOK, IDCANCEL}) {
        CUiTestDriver driver;
        driver.OnDialog(CDialogTransformerProprietes::IDD, [&](CDialog& d) {
            // The boxes must open with the presets given below: compositions was set to TRUE, and
            // keep was left as the constructor made it, unchecked.
            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(CDialogTransformerProprietes::IDC_COMPOSITIONS));
            EXPECT_EQ(BST_UNCHECKED, d.IsDlgButtonChecked(CDialogTransformerProprietes::IDC_KEEP));
            // Both boxes are turned to the opposite of their presets, so taking them over and
            // ignoring them give different results. Compositions is not touched and must stay TRUE
            // either way.
            d.CheckDlgButton(CDialogTransformerProprietes::IDC_KEEP, BST_CHECKED);
            d.CheckDlgButton(CDialogTransformerProprietes::IDC_REPLACE, BST_UNCHECKED);
            CUiTestDriver::Click(d, ending);
        });
        CDialogTransformerProprietes dialog(1, FALSE, FALSE, FALSE);
        // Presets are set between construction and DoModal, since the dialog reads them when it
        // opens.
        dialog.m_bIncludeCompositions = TRUE;
        dialog.m_bReplaceExisting = TRUE;
        EXPECT_EQ(static_cast<INT_PTR>(ending), dialog.DoModal());
        EXPECT_EQ(TRUE, dialog.m_bIncludeCompositions);
        // After OK, keep is TRUE and replace FALSE, as set in the boxes. After Cancel it is the
        // reverse, the presets. Each line compares two truth values, so it checks both endings.
        EXPECT_EQ(ending == IDOK, dialog.m_bKeepOriginals == TRUE);
        EXPECT_EQ(ending != IDOK, dialog.m_bReplaceExisting == TRUE);
    }
}

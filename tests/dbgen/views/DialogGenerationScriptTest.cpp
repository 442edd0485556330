// The database script generation sheet as the program's generation host
// opens it: the driver it starts on, the script names it derives, its
// refusals, the options page's rules, and what OK gives back.

#include "dbgen/views/WindowGenerationDialogHost.h"
#include "dbgen/views/DialogGenerationScript.h"
#include "document/DriverSGBD.h"
#include "document/ListControles.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using G = COngletGenerationGeneral;
using O = COngletGenerationOptions;
using Cap = DriverCapability;

// A frame holding a check library: two profiles of logical models, one of
// conceptual models.
class ProfileFrame : public vtest::BubbleFrame {
public:
    // With logical FALSE, the two profiles of kind 3 are left out and "Cohérence", of kind 1,
    // stays. The library is then not empty, yet it holds nothing the sheet of a logical model can
    // use.
    explicit ProfileFrame(BOOL logical = TRUE)
    {
        // Added out of alphabetical order and with the kinds mixed, so that a test can tell a
        // sorted, filtered list from the library's own order.
        for (const auto& [name, kind] : {std::pair<const char*, WORD>{"Contrôle passage au physique", 3},
                                         {"Cohérence", 1}, {"Avant SGBD", 3}})
            if (logical || kind != 3)
                profiles.AddOnce(new CControle(name, kind, "profil"));
    }
    // The override is const but hands out a list that callers may change, which is why the member
    // below is mutable.
    CListControles* GetControles() const override { return &profiles; }
    mutable CListControles profiles;
};

// Holds what one run of the sheet needs. A request made here points at this fixture's drivers,
// document and tables, so it must not be used once the fixture is gone. The document is a logical
// model with three tables, added in the order CLIENT, COMMANDE, LIGNE, an order the tests rely on
// when they read the tables back.
struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    ProfileFrame frame;
    CUiTestDriver driver;
    CWindowGenerationDialogHost host;
    CMessageDoc doc;
    CListDriverSGBD drivers;
    CObList tables;

    explicit Fixture(BOOL logicalProfiles = TRUE) : frame(logicalProfiles)
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        for (const char* name : {"CLIENT", "COMMANDE", "LIGNE"})
            vtest::AddTable(doc, name);
    }

    // The driver goes into the list at once, and the pointer is returned so that a test can still
    // set flags such as m_bNotForGeneration. Do that before Edit, since the sheet chooses what it
    // offers when it opens. Capabilities that are not listed keep the value the constructor gave
    // them.
    CDriverSGBD* AddDriver(const char* name, const char* extension, std::initializer_list<Cap> capabilities = {})
    {
        auto* d = new CDriverSGBD;
        d->SetName(name);
        d->m_strScriptExtension = extension;
        for (Cap capability : capabilities)
            d->SetCapability(capability, TRUE);
        drivers.AddOnce(d);
        return d;
    }

    // By default the path is taken as complete and the model as having no rules. With derived TRUE
    // the path comes without an extension, and the sheet adds the driver's own. No driver is
    // named, so a test that counts on a given one sets driverName itself. The profile name is one
    // of the two logical profiles of ProfileFrame.
    CScriptGenerationRequest Request(const char* path, BOOL derived = FALSE, BOOL rules = FALSE)
    {
        CScriptGenerationRequest request;
        request.drivers = &drivers;
        request.document = &doc;
        request.tables = &tables;
        request.rulesAllowed = rules;
        request.tablesScriptPath = path;
        request.derivedPath = derived;
        request.databaseCode = "VENTES";
        request.checkProfileName = "Avant SGBD";
        return request;
    }

    // The sheet as the run opens it, the action on its first page; the host's answer.
    BOOL Edit(CScriptGenerationRequest& request, const std::function<void(CPropertySheet&, CPropertyPage&)>& action)
    {
        // The handler must be in place before the host is called, because the sheet runs inside
        // that call and the answer comes once it has closed. The action therefore has to end with
        // a click on OK or Cancel. When the host refuses to open the sheet, the action does not
        // run at all.
        driver.OnPropertySheet(G::IDD, [&](CPropertySheet& sheet) { action(sheet, *sheet.GetActivePage()); });
        return host.EditScriptGeneration(nullptr, request);
    }
    // Gives the texts of the message boxes from index "before" onwards, in the order they came up.
    // With 0 it gives them all, so comparing the result with a list of one text also proves that
    // no second box appeared.
    std::vector<CString> BoxesSince(size_t before) const
    {
        std::vector<CString> texts;
        for (size_t i = before; i < driver.MessageBoxes().size(); ++i)
            texts.push_back(driver.MessageBoxes()[i].text);
        return texts;
    }
};

// Takes any window, because OK belongs to the sheet while the other controls belong to a page. The
// control must exist: the pointer is used without a check.
BOOL Enabled(CWnd& w, UINT id) { return w.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
BOOL Checked(CWnd& w, UINT id) { return w.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// Does what a user's choice does, in two steps: selecting an entry from code sends no
// notification, so CBN_SELCHANGE is sent by hand. Without it the box would show the new name while
// the page still worked with the former driver. A failed assertion leaves only this helper, not
// the test that called it.
void ChooseDriver(CPropertyPage& page, const char* name)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(G::IDC_DRIVER));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(combo->FindStringExact(-1, name));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(G::IDC_DRIVER, CBN_SELCHANGE), 0);
}

// Gives an empty text when nothing is selected, since GetCurSel is then negative and there is no
// entry to read.
CString ComboText(CPropertyPage& page)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(G::IDC_DRIVER));
    CString text;
    if (combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

} // namespace

// Covers a remembered name that is offered, one that is unknown, an empty one, and one whose
// driver exists but is barred from generation. The last three all fall back on the first entry of
// the box.
TEST(ScriptGenerationSheet, StartsOnTheRememberedDriverElseTheFirstGeneratingOneByName)
{
    struct Case {
        const char* remembered;
        const char* shown;
    };
    const Case cases[] = {{"Beta", "Beta"}, {"Inconnu", "alpha"}, {"", "alpha"}, {"Zeta", "alpha"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        Fixture f;
        // Added in an order that is not the expected one. "alpha" must still come before "Beta",
        // which a comparison of character codes would not give ('a' is 97, 'B' is 66), so the sort
        // has to ignore case.
        f.AddDriver("Beta", "sql");
        f.AddDriver("alpha", "sql");
        // Zeta is in the list but must not be offered, even when it is the remembered driver.
        f.AddDriver("Zeta", "sql")->m_bNotForGeneration = 1;
        CScriptGenerationRequest request = f.Request("/sql/BASE.SQL");
        request.driverName = c.remembered;
        std::vector<CString> offered;
        CString shown;
        EXPECT_TRUE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
            auto* combo = DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(G::IDC_DRIVER));
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                offered.push_back(text);
            }
            shown = ComboText(page);
            CUiTestDriver::Click(sheet, IDOK);
        }));
        EXPECT_EQ(offered, (std::vector<CString>{"alpha", "Beta"}));
        EXPECT_EQ(shown, c.shown);
        // Stops here if no driver came back, as the next line goes through the pointer. The name
        // in the request is rewritten too: "Inconnu" goes in and "alpha" comes out.
        ASSERT_NE(request.driver, nullptr);
        EXPECT_EQ(request.driver->GetName(), c.shown);
        EXPECT_EQ(request.driverName, c.shown);
    }
}

// Two ways of having nothing to offer: an empty list, and a list whose one driver is barred from
// generation. Both must give the same message, a FALSE answer and no dialog.
TEST(ScriptGenerationSheet, WithoutAGeneratingDriverTellsSoAndNeverOpens)
{
    for (BOOL any : {FALSE, TRUE}) {
        Fixture f;
        if (any)
            f.AddDriver("Réservé", "sql")->m_bNotForGeneration = 1;
        CScriptGenerationRequest request = f.Request("/sql/BASE.SQL");
        // Reaching this action is itself the failure, since the refusal has to come before the
        // sheet is shown.
        EXPECT_FALSE(f.Edit(request, [](CPropertySheet& sheet, CPropertyPage&) { ADD_FAILURE() << "sheet shown"; }));
        EXPECT_EQ(f.BoxesSince(0), (std::vector<CString>{"Aucun driver de base de données disponible"}));
        EXPECT_TRUE(f.driver.DialogsShown().empty());
        EXPECT_EQ(request.driver, nullptr);
    }
}

// The rules script is named after the tables script without its folder: at most five characters of
// the name, then "RUL", then the extension in its own case. "COMMANDES.SQL" gives "COMMA" + "RUL"
// + ".SQL".
TEST(ScriptGenerationSheet, TheRulesScriptNameComesFromTheTablesScriptsName)
{
    struct Case {
        const char* path;
        const char* rules;
    };
    // The rows cover names longer and shorter than five characters, a name without a folder or
    // extension, and a folder that contains a "." itself. In the last row the "." of "v1.2" must
    // not be taken for the start of the extension: "CR" and "sql" give "CRRUL.sql".
    const Case cases[] = {
        {"/sql/COMMANDES.SQL", "COMMARUL.SQL"},
        {"/sql/ABCDEFGH.SQL", "ABCDERUL.SQL"},
        {"/sql/BASE.SQL", "BASERUL.SQL"},
        {"SCRIPT", "RUL.SCRIPT"}, // no ".": the whole name is the extension
        {"/v1.2/CR.sql", "CRRUL.sql"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Fixture f;
        f.AddDriver("PostgreSQL", "sql");
        // The path is not derived, so the driver's extension "sql" must leave it as it is, and
        // "/sql/COMMANDES.SQL" comes back unchanged. Rules are allowed, without which the box for
        // their script could not be expected to be enabled.
        CScriptGenerationRequest request = f.Request(c.path, FALSE, TRUE);
        CString shown;
        BOOL enabled = FALSE;
        EXPECT_TRUE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
            shown = page.GetDlgItemText(G::IDC_RULES_SCRIPT);
            enabled = Enabled(page, G::IDC_RULES_SCRIPT);
            CUiTestDriver::Click(sheet, IDOK);
        }));
        EXPECT_EQ(shown, c.rules);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(request.rulesScriptName, c.rules);
        EXPECT_EQ(request.tablesScriptPath, c.path);
    }
}

// Follows both names through a chain of driver changes. The path "/bases/COMPTA" first becomes
// "/bases/COMPTA.sql", then "/bases/COMPTA.ddl" with Beta, and Gamma changes nothing. The rules
// script is checked at each stop as well, because it takes its extension from the path.
TEST(ScriptGenerationSheet, ADerivedPathTakesTheDriversExtensionAndFollowsADriverChange)
{
    Fixture f;
    f.AddDriver("Alpha", "sql");
    f.AddDriver("Beta", "ddl");
    f.AddDriver("Gamma", ""); // no extension: nothing to follow
    CScriptGenerationRequest request = f.Request("/bases/COMPTA", TRUE, TRUE);
    request.driverName = "Alpha";
    std::vector<std::pair<CString, CString>> seen;
    // Records the path and the rules script together, so that the comparison at the end also
    // covers the order in which they changed.
    auto look = [&](CPropertyPage& page) {
        seen.emplace_back(page.GetDlgItemText(G::IDC_SCRIPT_PATH), page.GetDlgItemText(G::IDC_RULES_SCRIPT));
    };
    EXPECT_TRUE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
        look(page);
        ChooseDriver(page, "Beta");
        look(page);
        ChooseDriver(page, "Gamma");
        look(page);
        // Typed paths whose last "." is not among the last four characters, or
        // without any, stay as typed.
        for (const char* typed : {"/bases/COMPTA.SQLX", "/bases/COMPTA"}) {
            // In "COMPTA.SQLX" the last four characters are "SQLX", without a ".", so the path
            // does not count as having an extension to replace. In "COMPTA.ddl" they are ".ddl",
            // which does.
            page.SetDlgItemText(G::IDC_SCRIPT_PATH, typed);
            ChooseDriver(page, "Alpha");
            look(page);
            // Goes back to Beta so that the next choice of Alpha is a real change of driver, and
            // so that the sheet closes on Beta, as checked below.
            ChooseDriver(page, "Beta");
        }
        CUiTestDriver::Click(sheet, IDOK);
    }));
    // One pair for each look, in order. The last two were taken with Alpha chosen, yet the rules
    // script still ends in ".ddl": when the path is left alone, the rules script is left alone
    // with it.
    const std::vector<std::pair<CString, CString>> expected = {
        {"/bases/COMPTA.sql", "COMPTRUL.sql"},  {"/bases/COMPTA.ddl", "COMPTRUL.ddl"},
        {"/bases/COMPTA.ddl", "COMPTRUL.ddl"},  {"/bases/COMPTA.SQLX", "COMPTRUL.ddl"},
        {"/bases/COMPTA", "COMPTRUL.ddl"},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(request.driverName, "Beta");
    EXPECT_EQ(request.tablesScriptPath, "/bases/COMPTA");
}

// The action goes straight from the general page to OK, so the option that decides whether a rules
// script is written has to come from the request.
TEST(ScriptGenerationSheet, OkRefusesAMissingOrClashingScriptNameEvenWithTheOptionsPageNeverShown)
{
    struct Case {
        const char* path;
        const char* rules;
        DWORD createRules;
        const char* message; // null: accepted
    };
    // The same clash of names is refused in the first row and accepted in the third, where
    // CreateRules is 0. The last row has a good rules name and no path, which shows that the path
    // is required whether or not rules are written.
    const Case cases[] = {
        {"/sql/BASE.SQL", "BASE.SQL", 1,
         "Il faut spécifier des noms de fichiers différents pour le script de la base de données et le script des "
         "règles."},
        {"/sql/BASE.SQL", "", 1,
         "Il faut saisir un nom de fichier pour la génération des règles.\n(N.B. : Désactivez l'option Création "
         "règles pour ne pas générer ce fichier.)"},
        {"/sql/BASE.SQL", "BASE.SQL", 0, nullptr}, // no rules script is written
        {"/sql/BASE.SQL", "base.sql", 1, nullptr}, // names compare exactly
        {"", "R.SQL", 0, "Il faut saisir un nom de fichier script résultat."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.rules);
        Fixture f;
        f.AddDriver("PostgreSQL", "sql");
        CScriptGenerationRequest request = f.Request(c.path, FALSE, TRUE);
        // Set on the request before the sheet opens, since no test step ticks the box on the
        // options page.
        request.options.CreateRules = c.createRules;
        BOOL stayed = FALSE;
        UINT focus = 0;
        const BOOL answer = f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
            page.SetDlgItemText(G::IDC_SCRIPT_PATH, c.path);
            page.SetDlgItemText(G::IDC_RULES_SCRIPT, c.rules);
            CUiTestDriver::Click(sheet, IDOK);
            // After an accepted OK the window no longer exists, and GetSafeHwnd is tested first so
            // that its visibility is not asked for. After a refusal the sheet must still be on
            // screen.
            stayed = sheet.GetSafeHwnd() && sheet.IsWindowVisible();
            if (stayed) {
                // A refusal should put the user in the box to correct: the path when it is empty,
                // the rules script otherwise.
                const int wanted = static_cast<int>(*c.path ? G::IDC_RULES_SCRIPT : G::IDC_SCRIPT_PATH);
                // Lets messages run until the focus has arrived, with a limit so that a wrong
                // focus ends in a failed comparison and not in an endless wait.
                CUiTestDriver::PumpUntil(
                    [&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == wanted; }, 300);
                CWnd* focused = CWnd::GetFocus();
                focus = focused ? static_cast<UINT>(focused->GetDlgCtrlID()) : 0;
                // After a refusal the sheet is still running, so Cancel is what lets Edit return,
                // and it is why the answer is FALSE in these rows.
                CUiTestDriver::Click(sheet, IDCANCEL);
            }
        });
        if (c.message) {
            EXPECT_FALSE(answer);
            EXPECT_TRUE(stayed);
            EXPECT_EQ(focus, *c.path ? G::IDC_RULES_SCRIPT : G::IDC_SCRIPT_PATH);
            EXPECT_EQ(f.BoxesSince(0), (std::vector<CString>{c.message}));
        } else {
            EXPECT_TRUE(answer);
            EXPECT_TRUE(f.BoxesSince(0).empty());
            // The name comes back even in the row where CreateRules is 0 and it equals the name of
            // the tables script.
            EXPECT_EQ(request.rulesScriptName, c.rules);
        }
    }
}

// Checks what OK writes into the request and into the caller's table list, then opens the sheet a
// second time on the same request to leave the choice of tables empty.
TEST(ScriptGenerationSheet, OkGivesBackTheTextsTheProfileAndEveryTableOrTheChosenOnes)
{
    Fixture f;
    f.AddDriver("PostgreSQL", "sql");
    CTable* stray = vtest::AddTable(f.doc, "STOCK");
    // Had the sheet added to this list without clearing it, STOCK would come out first and twice.
    // The names read below must hold it once, in last place, where the document has it.
    f.tables.AddTail(stray); // an earlier choice "&Toutes" replaces
    CScriptGenerationRequest request = f.Request("/sql/BASE.SQL");
    CString selected;
    std::vector<CString> listed;
    EXPECT_TRUE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
        auto* profiles = DYNAMIC_DOWNCAST(CListBox, page.GetDlgItem(G::IDC_PROFILES));
        for (int i = 0; i < profiles->GetCount(); ++i) {
            CString text;
            profiles->GetText(i, text);
            listed.push_back(text);
        }
        profiles->GetText(profiles->GetCurSel(), selected);
        EXPECT_TRUE(Checked(page, G::IDC_ALL_TABLES));
        // Typed over the "VENTES" of the request, so the value checked below can only come from
        // the box.
        page.SetDlgItemText(G::IDC_DATABASE_CODE, "COMPTA");
        CUiTestDriver::Click(sheet, IDOK);
    }));
    // By name, not in the order of the library, where "Contrôle passage au physique" was added
    // first.
    EXPECT_EQ(listed, (std::vector<CString>{"Avant SGBD", "Contrôle passage au physique"})); // logical only
    EXPECT_EQ(selected, "Avant SGBD");
    ASSERT_NE(request.checkProfile, nullptr);
    EXPECT_EQ(request.checkProfile->GetName(), "Avant SGBD");
    EXPECT_EQ(request.databaseCode, "COMPTA");
    std::vector<CString> names;
    for (POSITION pos = f.tables.GetHeadPosition(); pos;)
        names.push_back(static_cast<CTable*>(f.tables.GetNext(pos))->GetName());
    EXPECT_EQ(names, (std::vector<CString>{"CLIENT", "COMMANDE", "LIGNE", "STOCK"})); // model order

    // "&Choisir..." left empty goes back to "&Toutes".
    f.driver.OnDialog(5124, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    // Empties the caller's list so that this second run starts without a choice of tables.
    f.tables.RemoveAll();
    BOOL all = FALSE;
    EXPECT_FALSE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
        // Opens the selection dialog, which the handler registered above cancels. The mark is read
        // after that, when the sheet has seen that no table was chosen.
        CUiTestDriver::Click(page, G::IDC_CHOOSE_TABLES);
        all = Checked(page, G::IDC_ALL_TABLES);
        CUiTestDriver::Click(sheet, IDCANCEL);
    }));
    EXPECT_TRUE(all);
}

// The counterpart of the test above: one table out of three is chosen, and OK must leave that
// choice in the caller's list without widening it to the whole model.
TEST(ScriptGenerationSheet, ChosenTablesComeBackAsChosen)
{
    Fixture f;
    f.AddDriver("PostgreSQL", "sql");
    CScriptGenerationRequest request = f.Request("/sql/BASE.SQL");
    f.driver.OnDialog(5124, [](CDialog& d) {
        auto* model = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(8590));
        // As with a combo box, selecting from code tells the dialog nothing, so LBN_SELCHANGE is
        // sent before the next click.
        model->SetSel(model->FindStringExact(-1, "LIGNE"), TRUE);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(8590, LBN_SELCHANGE), 0);
        CUiTestDriver::Click(d, 313);
        CUiTestDriver::Click(d, IDOK);
    });
    BOOL selection = FALSE;
    EXPECT_TRUE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
        CUiTestDriver::Click(page, G::IDC_CHOOSE_TABLES);
        selection = Checked(page, G::IDC_SELECTED_TABLES);
        CUiTestDriver::Click(sheet, IDOK);
    }));
    EXPECT_TRUE(selection);
    // An assertion, because the line below reads the head of the list and must not do so on an
    // empty one.
    ASSERT_EQ(f.tables.GetCount(), 1);
    EXPECT_EQ(static_cast<CTable*>(f.tables.GetHead())->GetName(), "LIGNE");
}

// Run once with a driver that has an extension and once with one that has none. The file picked is
// the same, so what differs is the question put to the user, not the result.
TEST(ScriptGenerationSheet, BrowsingOffersTheDriversScriptsAndDerivesTheRulesScriptAgain)
{
    for (const char* extension : {"sql", ""}) {
        SCOPED_TRACE(extension);
        Fixture f;
        f.AddDriver("PostgreSQL", extension);
        const CString chosen = CString(VANDREL_TEST_DATA_DIR) + "/COMPTABILITE.sql";
        std::vector<CommonDialogRequest> asked;
        // Stands in for the file dialog: keeps a copy of the question for the checks below, then
        // answers OK with one path.
        f.driver.AnswerCommonDialogs([&](const CommonDialogRequest& r) {
            asked.push_back(r);
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths.push_back(chosen);
            return answer;
        });
        CScriptGenerationRequest request = f.Request("/sql/BASE.SQL", FALSE, TRUE);
        CString rules;
        EXPECT_TRUE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
            CUiTestDriver::Click(page, G::IDC_BROWSE);
            rules = page.GetDlgItemText(G::IDC_RULES_SCRIPT);
            CUiTestDriver::Click(sheet, IDOK);
        }));
        // Exactly one file dialog must have been asked for. The lines below index this list, so
        // the test stops here otherwise.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Sélection d'un fichier script");
        EXPECT_EQ(asked[0].initialFile, "/sql/BASE.SQL");
        EXPECT_FALSE(asked[0].readOnlyBox);
        ASSERT_EQ(asked[0].filters.size(), 1u);
        if (*extension) {
            EXPECT_EQ(asked[0].filters[0], (std::pair<CString, CString>{"PostgreSQL (*.sql)", "*.sql"}));
            // The filter keeps the extension as the driver has it, while the default extension is
            // in capitals.
            EXPECT_EQ(asked[0].defaultExt, "SQL");
        } else {
            EXPECT_EQ(asked[0].filters[0], (std::pair<CString, CString>{"Tout fichier (*.*)", "*.*"}));
            EXPECT_EQ(asked[0].defaultExt, "");
        }
        // "COMPTABILITE" is cut to "COMPT". The ".sql" comes from the file picked, and so is there
        // even with the driver that has no extension.
        EXPECT_EQ(rules, "COMPTRUL.sql");
        EXPECT_EQ(request.tablesScriptPath, chosen);
    }
}

// The library still holds one profile, of conceptual models, so this checks that the sheet counts
// the profiles it can use. It opens all the same, but with OK disabled it can be left by Cancel
// alone.
TEST(ScriptGenerationSheet, WithoutALogicalProfileTellsSoAndKeepsOkDisabled)
{
    Fixture f(FALSE);
    f.AddDriver("PostgreSQL", "sql");
    CScriptGenerationRequest request = f.Request("/sql/BASE.SQL");
    // Both start as TRUE, the opposite of what is expected, so the checks would fail if the action
    // did not run.
    BOOL ok = TRUE, view = TRUE;
    EXPECT_FALSE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
        ok = Enabled(sheet, IDOK);
        view = Enabled(page, G::IDC_VIEW_PROFILE);
        CUiTestDriver::Click(sheet, IDCANCEL);
    }));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(view);
    EXPECT_EQ(f.BoxesSince(0), (std::vector<CString>{"Aucun contrôle de cohérence n'est disponible. Veuillez en créer un "
                                                     "avant de lancer une génération de script de base de données..."}));
}

// Rules are allowed by the request here, so the disabled box is the driver's doing. Choosing the
// other driver must bring back both the label and the box, which shows that they follow each
// change and are not settled once at opening.
TEST(ScriptGenerationSheet, ADaoDriverNamesTheDatabaseAndTakesTheRulesScriptAway)
{
    Fixture f;
    f.AddDriver("Access", "")->m_bAcceptsDAO = 1;
    f.AddDriver("PostgreSQL", "sql");
    CScriptGenerationRequest request = f.Request("/bases/COMPTA", FALSE, TRUE);
    request.driverName = "Access";
    std::vector<std::pair<CString, BOOL>> seen;
    f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage& page) {
        seen.emplace_back(page.GetDlgItemText(G::IDC_SCRIPT_LABEL), Enabled(page, G::IDC_RULES_SCRIPT));
        ChooseDriver(page, "PostgreSQL");
        seen.emplace_back(page.GetDlgItemText(G::IDC_SCRIPT_LABEL), Enabled(page, G::IDC_RULES_SCRIPT));
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    const std::vector<std::pair<CString, BOOL>> expected = {{"Nom de la base de données (par DAO) :", FALSE},
                                                            {"Script de création des tables :", TRUE}};
    EXPECT_EQ(seen, expected);
}

// The same options and the same driver are used twice, first with the options page left unopened,
// then with it shown. The difference between the two sets of checks is what showing the page does.
TEST(ScriptGenerationSheet, AnOptionsPageNeverShownKeepsTheCallersValuesAShownOneTakesTheDrivers)
{
    CScriptGenerationOptions given;
    given.DropDatabase = 0;       // the driver could
    given.CreateViews = 1;        // the driver cannot
    given.OtherIndexes = 0;       // the driver could
    given.CreateRules = 1;        // no rules in the model
    given.DeclarativeConstraints = 1;
    given.SeveralFiles = 1;
    // DeclarativeConstraints is not among these although ForeignKeys is; the second half depends
    // on that pair.
    const std::initializer_list<Cap> capabilities = {Cap::DatabaseCreation, Cap::DatabaseDrop, Cap::ForeignKeys,
                                                     Cap::OtherIndexes, Cap::PrimaryKeys};
    {
        Fixture f;
        f.AddDriver("PostgreSQL", "sql", capabilities);
        CScriptGenerationRequest request = f.Request("/sql/BASE.SQL");
        request.options = given;
        EXPECT_TRUE(f.Edit(request, [](CPropertySheet& sheet, CPropertyPage&) { CUiTestDriver::Click(sheet, IDOK); }));
        EXPECT_EQ(request.options.DropDatabase, 0u);
        EXPECT_EQ(request.options.CreateViews, 1u);
        EXPECT_EQ(request.options.OtherIndexes, 0u);
        EXPECT_EQ(request.options.CreateRules, 0u); // shown unchecked without rules
        EXPECT_EQ(request.options.DeclarativeConstraints, 1u);
        EXPECT_EQ(request.options.SeveralFiles, 1u);
        // Not set in "given", so this 1 is the value a fresh set of options starts with.
        EXPECT_EQ(request.options.DropTables, 1u); // the driver cannot, but the page never looked
    }
    {
        Fixture f;
        f.AddDriver("PostgreSQL", "sql", capabilities);
        CScriptGenerationRequest request = f.Request("/sql/BASE.SQL");
        // A fresh request with the same values, so nothing the first half gave back can leak into
        // this one.
        request.options = given;
        // Each flag starts as the opposite of the value expected below, so a check cannot pass on
        // a value that was never read.
        BOOL declarativeEnabled = TRUE, declarativeChecked = FALSE, declarativeAfterClick = TRUE, lowerEnabled = TRUE,
             dropTablesEnabled = TRUE, rulesEnabled = TRUE;
        EXPECT_TRUE(f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage&) {
            CPropertyPage* options = CUiTestDriver::ShowPage(sheet, O::IDD);
            ASSERT_NE(options, nullptr);
            declarativeEnabled = Enabled(*options, O::IDC_DECLARATIVE);
            declarativeChecked = Checked(*options, O::IDC_DECLARATIVE);
            dropTablesEnabled = Enabled(*options, O::IDC_DROP_TABLES);
            rulesEnabled = Enabled(*options, O::IDC_CREATE_RULES);
            // This one click has two effects to check: it rules out lower case, and it makes the
            // page apply its rules again, which clears the declarative box.
            CUiTestDriver::Click(*options, O::IDC_UPPER_CASE);
            declarativeAfterClick = Checked(*options, O::IDC_DECLARATIVE);
            lowerEnabled = Enabled(*options, O::IDC_LOWER_CASE);
            CUiTestDriver::Click(sheet, IDOK);
        }));
        // The foreign keys without declarative constraints: shown disabled,
        // cleared by the first click that applies the rules.
        EXPECT_FALSE(declarativeEnabled);
        EXPECT_TRUE(declarativeChecked);
        EXPECT_FALSE(declarativeAfterClick);
        EXPECT_FALSE(lowerEnabled);
        EXPECT_FALSE(dropTablesEnabled);
        EXPECT_FALSE(rulesEnabled);
        const CScriptGenerationOptions& o = request.options;
        // Was 0 in the request. Once shown, the page ticks what the driver can do, and the
        // request's own choice is lost; OtherIndexes goes the same way, while CreateViews goes
        // from 1 to 0.
        EXPECT_EQ(o.DropDatabase, 1u);
        EXPECT_EQ(o.OtherIndexes, 1u);
        EXPECT_EQ(o.DropIndexes, 1u);
        EXPECT_EQ(o.CreateViews, 0u);
        EXPECT_EQ(o.DropTables, 0u);
        EXPECT_EQ(o.OpenDatabase, 0u);
        EXPECT_EQ(o.DeclarativeConstraints, 0u);
        EXPECT_EQ(o.UpperCase, 1u);
        EXPECT_EQ(o.SeveralFiles, 1u); // not the driver's to decide
        EXPECT_EQ(o.CreateSequences, 0u);
    }
}

// Compares the sheet with a stored picture. The picture depends on the names, the path and the
// flags set here, so changing one of them calls for a new reference. On a mismatch, "why" carries
// the reason into the test's message.
TEST(ScriptGenerationSheet, TheGeneralPageLooksAsReviewed)
{
    Fixture f;
    f.AddDriver("PostgreSQL", "sql");
    f.AddDriver("SQLite", "sql");
    CScriptGenerationRequest request = f.Request("/home/marie/modeles/VENTES", TRUE, TRUE);
    request.driverName = "PostgreSQL";
    f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage&) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            sheet, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20357.png", 96, 60, &why))
            << why;
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
}

// The widest labels ("Création des séquences", "Suppression TableSpace") show whole.
TEST(ScriptGenerationSheet, TheOptionsPageLooksAsReviewed)
{
    // No capability is passed for this driver, and the options page sets its boxes from the driver
    // when it is shown, so the picture depends on that too.
    Fixture f;
    f.AddDriver("PostgreSQL", "sql");
    CScriptGenerationRequest request = f.Request("/home/marie/modeles/VENTES", TRUE, TRUE);
    request.driverName = "PostgreSQL";
    f.Edit(request, [&](CPropertySheet& sheet, CPropertyPage&) {
        // Pages count from 0, so this is the second one. It has to be shown before the comparison,
        // which is made on the whole sheet.
        sheet.SetActivePage(1);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            sheet, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20358.png", 96, 60, &why))
            << why;
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
}

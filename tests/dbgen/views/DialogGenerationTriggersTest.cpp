// The trigger generation dialog as the program's dialog host opens it on a
// request: which drivers it offers, the boxes the driver decides, the case
// boxes, the script's extension, the path it needs, the preview, the
// generated text's display, and how it looks.

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/views/WindowGenerationDialogHost.h"
#include "dbgen/views/DialogSelectionTables.h"
#include "dbgen/views/DialogGenerationTriggers.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogGenerationTriggers;

// Everything is on by default, and a test turns off what it needs. The first four decide whether a
// driver is offered: with those off it is left out, even though opening and closing stay on.
struct Capabilities {
    BOOL insert = TRUE, update = TRUE, deletion = TRUE, drop = TRUE, opening = TRUE, closing = TRUE;
};

// Sets each capability explicitly, on or off, so the result does not depend on what a new driver
// starts with. The extension is the one for trigger scripts, a separate field from that of the
// tables script. The driver belongs to no list yet; Fixture::Add puts it in one.
CDriverSGBD* MakeDriver(const char* name, const char* extension, const Capabilities& c)
{
    auto* driver = new CDriverSGBD;
    driver->SetName(name);
    driver->m_strTriggerScriptExtension = extension;
    driver->SetCapability(DriverCapability::InsertTriggers, c.insert);
    driver->SetCapability(DriverCapability::UpdateTriggers, c.update);
    driver->SetCapability(DriverCapability::DeleteTriggers, c.deletion);
    driver->SetCapability(DriverCapability::TriggerDrop, c.drop);
    driver->SetCapability(DriverCapability::DatabaseOpening, c.opening);
    driver->SetCapability(DriverCapability::DatabaseClosing, c.closing);
    return driver;
}

// Unlike a request built for one call, the one here lives as long as the fixture, so a second Edit
// starts from what the first one left in it. It points at the lists and the document beside it,
// and a copied fixture would still point at the original's.
struct Fixture {
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CListDriverSGBD drivers;
    CMessageDoc document;
    CObList tables;
    CTriggerGenerationRequest request;
    CWindowGenerationDialogHost host;

    Fixture()
    {
        document.SetModelKind(CMessageDoc::kLogical);
        document.SetInteractive(FALSE);
        // Two tables, in the order in which the tests expect them back when all are taken.
        for (const char* name : {"CLIENT", "COMMANDE"}) {
            auto* table = new CTable;
            table->SetTypeCode(CTable::kTypeCode);
            table->SetName(name);
            document.AddObject(table);
        }
        request.drivers = &drivers;
        request.document = &document;
        request.tables = &tables;
    }
    // Returns the driver it was given, so that a test can add it and keep the pointer in one line,
    // to compare it later with the one the dialog gives back.
    CDriverSGBD* Add(CDriverSGBD* made)
    {
        drivers.AddOnce(made);
        return made;
    }
    // Registers the action first, because the dialog runs inside the host's call. The action has
    // to close the dialog with OK, Cancel or the preview; the answer is FALSE after a cancel or a
    // refusal to open.
    BOOL Edit(const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(D::IDD, action);
        return host.EditTriggerGeneration(nullptr, request);
    }
    // Every box since the fixture was made. A test that opens the dialog twice therefore gets the
    // boxes of both runs.
    std::vector<CString> Boxes() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : driver.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
BOOL Checked(CDialog& d, UINT id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }

// Counts on the driver box being there and being a combo box, as the result of the cast is used
// without a check.
CComboBox& Combo(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_DRIVER)); }

// Selecting from code sends no notification, so CBN_SELCHANGE is sent by hand; otherwise the
// dialog would keep the boxes and the extension of the former driver.
void ChooseDriver(CDialog& d, const char* name)
{
    Combo(d).SetCurSel(Combo(d).FindStringExact(-1, name));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DRIVER, CBN_SELCHANGE), 0);
}

// The entries in the order shown, so a comparison covers the sorting as well as the content.
std::vector<CString> ComboTexts(CDialog& d)
{
    std::vector<CString> texts;
    for (int i = 0; i < Combo(d).GetCount(); ++i) {
        CString text;
        Combo(d).GetLBText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// The list holds plain objects and the cast is not checked, so it must contain nothing but tables.
std::vector<CString> TableNames(const CObList& tables)
{
    std::vector<CString> names;
    for (POSITION pos = tables.GetHeadPosition(); pos;)
        names.push_back(static_cast<CTable*>(tables.GetNext(pos))->GetName());
    return names;
}

} // namespace

// The driver can still open and close a database, but that is not enough to be offered here. The
// action clicks nothing, since the answer has to come without the user, and the request must be
// left as it was.
TEST(TriggerGenerationDialog, WithoutADriverThatWritesTriggersItSaysSoAndCancels)
{
    Fixture f;
    Capabilities none;
    none.insert = none.update = none.deletion = none.drop = FALSE;
    f.Add(MakeDriver("Fichiers plats", "TXT", none));
    f.request.outputPath = "/scripts/ventes";
    EXPECT_FALSE(f.Edit([](CDialog&) {}));
    EXPECT_EQ(f.Boxes(), (std::vector<CString>{"Aucun driver de base de données disponible"}));
    EXPECT_EQ(f.request.driver, nullptr);
    EXPECT_EQ(f.request.outputPath, "/scripts/ventes");
}

// Two runs on one request: the first is cancelled and must leave it untouched, the second ends
// with OK and must fill it. The driver used can neither update triggers nor close a database, and
// the request asks for exactly the reverse of what it can do.
TEST(TriggerGenerationDialog, TheDriverDecidesItsBoxesWhateverTheRequestHeldAndCancelGivesNothingBack)
{
    Fixture f;
    Capabilities noUpdate;
    noUpdate.update = FALSE;
    noUpdate.closing = FALSE;
    // Listed first, sorted last: the named driver is found by its entry, not by its place.
    CDriverSGBD* partial = f.Add(MakeDriver("Sybase", "TRG", noUpdate));
    f.Add(MakeDriver("Oracle", "SQL", Capabilities{}));
    // Access must be missing from the list below, as it can write no trigger.
    Capabilities none;
    none.insert = none.update = none.deletion = none.drop = FALSE;
    f.Add(MakeDriver("Access", "MDB", none));
    f.request.driverName = "Sybase";
    f.request.outputPath = "/scripts/ventes.trg";
    // Each of these contradicts the driver: update and closing are wanted but not possible, the
    // other four are possible but not wanted. A dialog that read its boxes from the request would
    // fail on all six.
    f.request.updateTriggers = f.request.closing = TRUE;
    f.request.insertTriggers = f.request.drops = f.request.deleteTriggers = f.request.opening = FALSE;

    std::vector<CString> listed;
    CString selected;
    // Initial values are the opposite of those expected, so none of the checks can pass without
    // the action having run.
    BOOL updateChecked = TRUE, updateEnabled = TRUE, closingChecked = TRUE, closingEnabled = TRUE;
    BOOL insertChecked = FALSE, dropChecked = FALSE, deleteChecked = FALSE, openingChecked = FALSE;
    EXPECT_FALSE(f.Edit([&](CDialog& d) {
        listed = ComboTexts(d);
        Combo(d).GetLBText(Combo(d).GetCurSel(), selected);
        updateChecked = Checked(d, D::IDC_UPDATE_TRIGGERS);
        updateEnabled = Enabled(d, D::IDC_UPDATE_TRIGGERS);
        closingChecked = Checked(d, D::IDC_CLOSING);
        closingEnabled = Enabled(d, D::IDC_CLOSING);
        insertChecked = Checked(d, D::IDC_INSERT_TRIGGERS);
        dropChecked = Checked(d, D::IDC_DROPS);
        deleteChecked = Checked(d, D::IDC_DELETE_TRIGGERS);
        openingChecked = Checked(d, D::IDC_OPENING);
        // A change made just before Cancel, to see that it does not reach the request.
        CUiTestDriver::Click(d, D::IDC_ANSI);
        CUiTestDriver::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(listed, (std::vector<CString>{"Oracle", "Sybase"}));
    EXPECT_EQ(selected, "Sybase");
    EXPECT_FALSE(updateChecked);
    EXPECT_FALSE(updateEnabled);
    EXPECT_FALSE(closingChecked);
    EXPECT_FALSE(closingEnabled);
    EXPECT_TRUE(insertChecked && dropChecked && deleteChecked && openingChecked);
    EXPECT_EQ(f.request.driver, nullptr);
    EXPECT_EQ(f.request.ansi, FALSE);
    // Still the TRUE set above, although the dialog showed the box unchecked. The caller's table
    // list is likewise still empty.
    EXPECT_EQ(f.request.updateTriggers, TRUE);
    EXPECT_TRUE(f.tables.IsEmpty());

    // OK gives the driver's boxes back, and what the user changed elsewhere
    // survives a change of driver.
    EXPECT_TRUE(f.Edit([&](CDialog& d) {
        // The cancelled click left ansi at FALSE, so this click turns it on. The changes of driver
        // that follow reset the driver's boxes but must not touch this one or the user triggers.
        CUiTestDriver::Click(d, D::IDC_ANSI);
        CUiTestDriver::Click(d, D::IDC_USER_TRIGGERS);
        ChooseDriver(d, "Oracle");
        ChooseDriver(d, "Sybase");
        CUiTestDriver::Click(d, IDOK);
    }));
    // The pointer is compared, not only the name: it must be the very driver that was added to the
    // list.
    EXPECT_EQ(f.request.driver, partial);
    EXPECT_EQ(f.request.driverName, "Sybase");
    EXPECT_EQ(f.request.ansi, TRUE);
    EXPECT_EQ(f.request.userTriggers, TRUE);
    // Was TRUE in the request before OK; now it holds what the driver allows.
    EXPECT_EQ(f.request.updateTriggers, FALSE);
    EXPECT_EQ(f.request.closing, FALSE);
    EXPECT_EQ(f.request.insertTriggers, TRUE);
    EXPECT_EQ(f.request.preview, FALSE);
    EXPECT_EQ(f.request.outputPath, "/scripts/ventes.trg");
    EXPECT_EQ(TableNames(f.tables), (std::vector<CString>{"CLIENT", "COMMANDE"}));
}

// Each step clicks on the state left by the one before, so their order matters. Ticking one box
// disables the other, and unticking it enables both again: after upper, upper, lower, it is lower
// case that is on.
TEST(TriggerGenerationDialog, UpperAndLowerCaseExcludeEachOther)
{
    Fixture f;
    f.Add(MakeDriver("Oracle", "SQL", Capabilities{}));
    struct Step {
        UINT click;
        BOOL upperEnabled, lowerEnabled;
    };
    const Step steps[] = {
        {0, TRUE, TRUE},
        {D::IDC_UPPER_CASE, TRUE, FALSE},
        {D::IDC_UPPER_CASE, TRUE, TRUE},
        {D::IDC_LOWER_CASE, FALSE, TRUE},
    };
    std::vector<std::pair<BOOL, BOOL>> seen;
    f.request.outputPath = "/scripts/t.sql";
    EXPECT_TRUE(f.Edit([&](CDialog& d) {
        for (const Step& step : steps) {
            // A click of 0 means no click: the first step looks at the boxes as the dialog opened
            // them.
            if (step.click)
                CUiTestDriver::Click(d, step.click);
            seen.emplace_back(Enabled(d, D::IDC_UPPER_CASE), Enabled(d, D::IDC_LOWER_CASE));
        }
        CUiTestDriver::Click(d, IDOK);
    }));
    // Compared once the dialog has closed, with the number of the step in the message, because a
    // wrong state early on also spoils the later ones.
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(seen[i], std::make_pair(steps[i].upperEnabled, steps[i].lowerEnabled)) << "step " << i;
    EXPECT_EQ(f.request.lowerCase, TRUE);
    EXPECT_EQ(f.request.upperCase, FALSE);
}

// A proposed path gets an extension at opening and changes it with the driver: "FACTUR_T" gives
// "FACTUR_T.SQL" with Oracle, then "FACTUR_T.TRG" with Sybase. A path that is not proposed stays
// without one throughout.
TEST(TriggerGenerationDialog, AProposedPathTakesTheExtensionOfEachDriverChosen)
{
    struct Case {
        const char* path;
        BOOL proposed;
        const char* shown;        // at opening, with Oracle (SQL)
        const char* afterChange;  // once Sybase (TRG) is chosen
    };
    // In the last row the "." of the folder "mod.v2" must not pass for the start of an extension,
    // or the name of the file would be cut off.
    const Case cases[] = {
        {"/modeles/FACTUR_T", TRUE, "/modeles/FACTUR_T.SQL", "/modeles/FACTUR_T.TRG"},
        {"/modeles/FACTUR_T", FALSE, "/modeles/FACTUR_T", "/modeles/FACTUR_T"},
        {"/mod.v2/FACTUR_T", TRUE, "/mod.v2/FACTUR_T.SQL", "/mod.v2/FACTUR_T.TRG"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Add(MakeDriver("Oracle", "SQL", Capabilities{}));
        f.Add(MakeDriver("Sybase", "TRG", Capabilities{}));
        f.Add(MakeDriver("Sans extension", "", Capabilities{}));
        f.request.driverName = "Oracle";
        f.request.outputPath = c.path;
        f.request.pathProposed = c.proposed;
        CString shown, afterChange, withoutExtension;
        EXPECT_TRUE(f.Edit([&](CDialog& d) {
            shown = d.GetDlgItemText(D::IDC_PATH);
            ChooseDriver(d, "Sybase");
            afterChange = d.GetDlgItemText(D::IDC_PATH);
            // A driver without extension leaves the path alone.
            ChooseDriver(d, "Sans extension");
            withoutExtension = d.GetDlgItemText(D::IDC_PATH);
            // Back to Sybase, whose extension the path already has: the name must not end up with
            // a second ".TRG".
            ChooseDriver(d, "Sybase");
            CUiTestDriver::Click(d, IDOK);
        }));
        EXPECT_EQ(shown, c.shown) << c.path;
        EXPECT_EQ(afterChange, c.afterChange) << c.path;
        EXPECT_EQ(withoutExtension, c.afterChange) << c.path;
        EXPECT_EQ(f.request.outputPath, c.afterChange) << c.path;
    }

    // A path the user typed without extension keeps its text.
    Fixture f;
    // Same start as the first row, so the path is a proposed one and reads "FACTUR_T.SQL" when the
    // dialog opens.
    f.Add(MakeDriver("Oracle", "SQL", Capabilities{}));
    f.Add(MakeDriver("Sybase", "TRG", Capabilities{}));
    f.request.driverName = "Oracle";
    f.request.outputPath = "/modeles/FACTUR_T";
    f.request.pathProposed = TRUE;
    EXPECT_TRUE(f.Edit([&](CDialog& d) {
        // Replaces the whole text, extension included. The driver change that follows finds no
        // extension to replace and must not add ".TRG" to what the user wrote.
        d.SetDlgItemText(D::IDC_PATH, "/modeles/declencheurs");
        ChooseDriver(d, "Sybase");
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_EQ(f.request.outputPath, "/modeles/declencheurs");
}

// The request has no path. OK must tell so and stay, while the preview closes the dialog with a
// TRUE answer, sets its flag and gives back the path still empty.
TEST(TriggerGenerationDialog, AnEmptyPathIsRefusedByOkButNotByThePreview)
{
    Fixture f;
    f.Add(MakeDriver("Oracle", "SQL", Capabilities{}));
    BOOL stillOpen = FALSE;
    EXPECT_TRUE(f.Edit([&](CDialog& d) {
        CUiTestDriver::Click(d, IDOK);
        // The handle is tested first, so that a dialog already closed gives FALSE and is not asked
        // whether it is visible.
        stillOpen = d.GetSafeHwnd() && d.IsWindowVisible();
        CUiTestDriver::Click(d, D::IDC_PREVIEW);
    }));
    EXPECT_TRUE(stillOpen);
    // One box only: it came from OK, and the preview must not have added another.
    EXPECT_EQ(f.Boxes(), (std::vector<CString>{"Il faut saisir un nom de fichier script résultat."}));
    EXPECT_EQ(f.request.preview, TRUE);
    EXPECT_EQ(f.request.outputPath, "");
    EXPECT_EQ(TableNames(f.tables), (std::vector<CString>{"CLIENT", "COMMANDE"}));
}

// tableScope is 0 for all the tables and 1 for the chosen ones. Each row opens on one and switches
// to the other, so both the mark at opening and the value given back are checked.
TEST(TriggerGenerationDialog, OkTakesEveryTableOrLeavesTheChosenOnes)
{
    struct Case {
        int scopeBefore;
        UINT click;
        int scope;
        std::vector<CString> tables;
    };
    const Case cases[] = {
        {1, D::IDC_ALL_TABLES, 0, {"CLIENT", "COMMANDE"}},
        // "&Sélection" without a choice: only what depends on no table is written.
        {0, D::IDC_CHOSEN_TABLES, 1, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Add(MakeDriver("Oracle", "SQL", Capabilities{}));
        f.request.outputPath = "/scripts/t.sql";
        f.request.tableScope = c.scopeBefore;
        BOOL checkedAtOpening = FALSE;
        EXPECT_TRUE(f.Edit([&](CDialog& d) {
            // Read before the click, to check that the scope in the request sets the mark.
            checkedAtOpening = Checked(d, c.scopeBefore == 0 ? D::IDC_ALL_TABLES : D::IDC_CHOSEN_TABLES);
            CUiTestDriver::Click(d, c.click);
            CUiTestDriver::Click(d, IDOK);
        }));
        EXPECT_TRUE(checkedAtOpening) << c.scopeBefore;
        EXPECT_EQ(f.request.tableScope, c.scope);
        EXPECT_EQ(TableNames(f.tables), c.tables);
    }
}

// The mark moves to the chosen tables as soon as the button is clicked, before the selection
// dialog has an answer. It stays there if a table was chosen and goes back to all of them if none
// was.
TEST(TriggerGenerationDialog, ChoosingTablesSwitchesToTheChosenOnesUnlessNoneIsLeft)
{
    using S = CDialogSelectionTables;
    struct Case {
        std::function<void(CDialog&)> selection;
        int scope;
        std::vector<CString> tables;
    };
    const Case cases[] = {
        {[](CDialog& s) {
             // Choosing COMMANDE takes three steps: select it, tell the dialog by hand, as SetSel
             // sends nothing, then move it with the add button. OK alone would have nothing to
             // give back.
             auto* model = DYNAMIC_DOWNCAST(CListBox, s.GetDlgItem(S::IDC_MODEL_TABLES));
             model->SetSel(model->FindStringExact(-1, "COMMANDE"), TRUE);
             s.SendMessage(WM_COMMAND, MAKEWPARAM(S::IDC_MODEL_TABLES, LBN_SELCHANGE), 0);
             CUiTestDriver::Click(s, S::IDC_ADD);
             CUiTestDriver::Click(s, IDOK);
         },
         1, {"COMMANDE"}},
        {[](CDialog& s) { CUiTestDriver::Click(s, IDCANCEL); }, 0, {"CLIENT", "COMMANDE"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Add(MakeDriver("Oracle", "SQL", Capabilities{}));
        f.request.outputPath = "/scripts/t.sql";
        BOOL chosenWhileSelecting = FALSE, allAfter = FALSE;
        EXPECT_TRUE(f.Edit([&](CDialog& d) {
            // Registered from within the outer action, since the handler needs "d" to look at the
            // mark underneath while the selection dialog is open. It must come before the click
            // that opens that dialog.
            f.driver.OnDialog(S::IDD, [&](CDialog& s) {
                chosenWhileSelecting = Checked(d, D::IDC_CHOSEN_TABLES);
                c.selection(s);
            });
            CUiTestDriver::Click(d, D::IDC_CHOOSE_TABLES);
            allAfter = Checked(d, D::IDC_ALL_TABLES);
            CUiTestDriver::Click(d, IDOK);
        }));
        EXPECT_TRUE(chosenWhileSelecting);
        EXPECT_EQ(allAfter, c.scope == 0);
        EXPECT_EQ(f.request.tableScope, c.scope);
        // After the cancelled selection, OK takes both tables, as with scope 0 from the start.
        EXPECT_EQ(TableNames(f.tables), c.tables);
    }
}

// With an extension, the file dialog is offered the driver's scripts under its name; without one,
// every file. The filter keeps the lower case of "trg" while the default extension becomes "TRG".
TEST(TriggerGenerationDialog, BrowsingOffersTheDriversScriptsOrEveryFile)
{
    struct Case {
        const char* extension;
        std::vector<std::pair<CString, CString>> filters;
        CString defaultExtension;
    };
    const Case cases[] = {
        {"trg", {{"Sybase (*.trg)", "*.trg"}}, "TRG"},
        {"", {{"Tout fichier (*.*)", "*.*"}}, ""},
    };
    for (const Case& c : cases) {
        Fixture f;
        vtest::TempDir folder;
        const CString chosen = CString(folder.File("nouveau.trg").c_str());
        f.Add(MakeDriver("Sybase", c.extension, Capabilities{}));
        f.request.outputPath = "/scripts/ancien.trg";
        // Declared outside the handler so that the question can be checked after the dialog has
        // closed.
        CommonDialogRequest asked;
        f.driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
            asked = request;
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {chosen};
            return answer;
        });
        EXPECT_TRUE(f.Edit([&](CDialog& d) {
            CUiTestDriver::Click(d, D::IDC_BROWSE);
            CUiTestDriver::Click(d, IDOK);
        }));
        EXPECT_EQ(asked.title, "Sélection d'un fichier script");
        EXPECT_EQ(asked.filters, c.filters);
        EXPECT_EQ(asked.defaultExt, c.defaultExtension);
        // The dialog proposes the path shown before browsing; the one given back below is the file
        // picked.
        EXPECT_EQ(asked.initialFile, "/scripts/ancien.trg");
        EXPECT_EQ(f.request.outputPath, chosen);
    }
}

// Needs no fixture, as neither a driver list nor a document plays a part: the host is given a
// caption and a text, and shows them.
TEST(TriggerGenerationDialog, TheGeneratedTextShowsUnderItsCaption)
{
    CUiTestDriver driver;
    CString caption, text;
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        d.GetWindowText(caption);
        // Read before the text is overwritten below, so the check compares what the host put
        // there, line ending included.
        text = d.GetDlgItemText(CDialogAnnotation::IDC_TEXT);
        d.SetDlgItemText(CDialogAnnotation::IDC_TEXT, "changé");
        CUiTestDriver::Click(d, IDOK);
    });
    CWindowGenerationDialogHost().ShowGeneratedText(nullptr, "Triggers de la table : CLIENT.",
                                                    "CREATE TRIGGER TI_CLIENT\r\n");
    EXPECT_EQ(caption, "Triggers de la table : CLIENT.");
    EXPECT_EQ(text, "CREATE TRIGGER TI_CLIENT\r\n");
}

// Each setting leaves a mark in the picture: the update box is disabled by the driver, the
// proposed path shows with ".TRG" added, and upper case disables the lower case box. A change to
// one of them calls for a new reference picture.
TEST(TriggerGenerationDialog, LooksAsReviewed)
{
    Fixture f;
    Capabilities noUpdate;
    noUpdate.update = FALSE;
    f.Add(MakeDriver("Sybase", "TRG", noUpdate));
    f.request.outputPath = "/modeles/VENTES_T";
    f.request.pathProposed = TRUE;
    f.request.upperCase = TRUE;
    const std::string reference = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-13062.png";
    f.Edit([&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, reference, 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

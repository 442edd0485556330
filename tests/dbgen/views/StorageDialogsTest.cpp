// The storage and tablespace dialog reached from the view's command, with the
// storage option dialog it opens, on the shipped PostgreSQL driver: what it
// builds, Cancel undoing all of it at once, the checks of OK and of names,
// and the script a generation then writes. The option dialog's definition
// mode on a driver, whose Cancel leaves every definition as it was.

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "dbgen/views/WindowGenerationDialogHost.h"
#include "controls/general/CheckTreeListBox.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/relational/DialogOptionsStorage.h"
#include "dialogs/relational/DialogStorage.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Storage.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/OptionsBase.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using S = CDialogStorage;
using O = CDialogOptionsStorage;

std::string Utf8(const CString& text) { return text.ToUtf8(); }

// The dialog's tree: the lines shown, indented by level.
std::vector<std::string> TreeLines(CDialog& d)
{
    std::vector<std::string> lines;
    // The cast is unchecked: these helpers accept only the storage dialog.
    CCheckTreeListBox* tree = static_cast<S&>(d).GetTree();
    // Level 1 gets no indent and each further level two spaces, so an option at level 3 has four.
    // A level below 1 would wrap round in the conversion to size_t.
    for (int i = 0; i < tree->GetCount(); ++i)
        lines.push_back(std::string(static_cast<size_t>(tree->GetItem(i)->m_nLevel - 1) * 2, ' ') +
                        Utf8(tree->GetItem(i)->m_strText));
    return lines;
}

// Finds the line by its whole text, so an option's line needs its value too, as in "fillfactor (=
// 90)". The notification is sent by hand for the dialog to load the line into its fields.
void SelectLine(CDialog& d, const char* text)
{
    CCheckTreeListBox* tree = static_cast<S&>(d).GetTree();
    const int line = tree->FindLineByText(text);
    ASSERT_GE(line, 0) << text;
    tree->SetCurSel(line);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(S::IDC_TREE, LBN_SELCHANGE), 0);
}

// The caller names the notification, since a choice made by code sends none and the dialog would
// not react to it.
void Pick(CDialog& d, UINT id, const char* text, WORD notification)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(static_cast<int>(id)));
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->SelectString(-1, text), 0) << text;
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, notification), 0);
}

// Creates a storage (or a tablespace using `used`) from cleared fields.
void Create(CDialog& d, const char* name, BOOL storage = TRUE, const char* used = nullptr)
{
    // Clearing first also drops the tree's selection, so the creation does not depend on the line
    // used before.
    CUiTestDriver::Click(d, S::IDC_CLEAR);
    d.SetDlgItemText(S::IDC_NAME, name);
    CUiTestDriver::Click(d, storage ? S::IDC_STORAGE_KIND : S::IDC_TABLESPACE_KIND);
    if (used)
        Pick(d, S::IDC_USED_STORAGE, used, CBN_SELCHANGE);
    // The result is not checked here: a refused creation only shows as a message box, which the
    // test on names counts.
    CUiTestDriver::Click(d, S::IDC_CREATE);
}

// The names of the model's storages and tablespaces, with their kind, used
// storage, option values and tables.
std::vector<std::string> Storages(CMessageDoc& doc)
{
    // One line of text per object, in the document's order, so that a whole model compares with a
    // list of strings. Both directions of the link are written: "uses" on the tablespace and "<"
    // on the storage, so a link undone on one side only is noticed.
    std::vector<std::string> found;
    CObList all;
    doc.CollectObjectsOfType(CStorage::kTypeCode, &all);
    for (POSITION pos = all.GetHeadPosition(); pos;) {
        auto* storage = static_cast<CStorage*>(all.GetNext(pos));
        std::string line = (storage->IsStorage() ? "storage " : "tablespace ") + Utf8(storage->GetName());
        if (const CStorage* used = storage->GetUsedStorage())
            line += " uses " + Utf8(used->GetName());
        // The value follows the separator as it is stored. The value "= 90" therefore reads
        // "[fillfactor== 90]", with two equal signs.
        for (int i = 0; i < storage->GetOptionCount(); ++i)
            line += " [" + Utf8(storage->GetOptionValueAt(i)->GetName()) + "=" +
                    Utf8(storage->GetOptionValueAt(i)->GetValue()) + "]";
        for (int i = 0; i < storage->GetTableCount(); ++i)
            line += " " + Utf8(storage->GetTableAt(i)->GetName());
        // GetNextTablespace moves pos2 on, and a negative position ends the loop. It may return
        // null, which is skipped.
        for (int pos2 = storage->GetFirstTablespacePos(); pos2 >= 0;)
            if (CStorage* tablespace = storage->GetNextTablespace(pos2))
                line += " <" + Utf8(tablespace->GetName());
        found.push_back(line);
    }
    return found;
}

// A logical model of three tables with its diagram view, the shipped
// drivers installed and PostgreSQL the current DBMS.
class StorageDialogTest : public ::testing::Test {
protected:
    // The order matters: the directories and drivers must be in place before the DBMS is named,
    // and the model must have its tables before the view is initialized.
    void SetUp() override
    {
        // Drivers and scripts go to temporary directories of this test, named in the settings with
        // a closing slash.
        const CString paths = GetDLLText(kDllPathsSection);
        WriteRegString(paths, GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
        WriteRegString(paths, GetDLLText(31 + kDirScripts), CString((scripts.Path() + "/").c_str()));
        // The count is that of the shipped drivers, so adding one to that directory means changing
        // it here.
        ASSERT_EQ(CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers"), 3);
        WriteRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), "PostgreSQL");
        host = std::make_unique<CWindowDialogHosts>();
        // The host in use is global. The old one is kept so that TearDown can put it back.
        previousGeneration = SetGenerationDialogHost(&generation);
        doc = std::make_unique<CMessageDoc>();
        doc->SetModelKind(CMessageDoc::kLogical);
        doc->SetInteractive(FALSE);
        auto* sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        // Each table gets a mandatory key column named after it, such as NUM_CLIENT, so the script
        // generated later has complete tables to write.
        for (const char* name : {"CLIENT", "COMMANDE", "ARTICLE"}) {
            CTable* table = vtest::AddTable(*doc, name);
            CAttribut* key = vtest::AddAttribute(*doc, table, (std::string("NUM_") + name).c_str());
            key->SetDataType(370);
            key->SetMandatory(TRUE);
            vtest::AddKey(*doc, table, {key});
        }
        // A plain pointer that the fixture never deletes: the view is a child of the parent window
        // and goes when TearDown destroys that.
        view = new CMessageView;
        doc->AddView(view);
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1));
        view->OnInitialUpdate();
        // Message boxes are answered at once, Yes where there is a choice and OK elsewhere. They
        // are still recorded, so tests can require that none appeared.
        driver.AnswerMessageBoxes([](const MessageBoxRequest& request) {
            return (request.type & MB_YESNO) ? IDYES : IDOK;
        });
    }
    // The windows go first, while the document is still alive; members are destroyed only after
    // TearDown. The global host is then restored before the one owned by the fixture disappears.
    void TearDown() override
    {
        parent.DestroyWindow();
        SetGenerationDialogHost(previousGeneration);
        host.reset();
    }
    CTable* Table(const char* name) { return static_cast<CTable*>(doc->FindObject(CTable::kTypeCode, name)); }
    // Holds every box since the fixture was built, not just those of the last dialog.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : driver.MessageBoxes())
            texts.push_back(Utf8(box.text));
        return texts;
    }
    // "&Storage/tablespace" with `action` on the dialog.
    void RunCommand(std::function<void(CDialog&)> action)
    {
        // The handler has to be in place before the command, which opens the dialog and returns
        // once it is closed. The dialog's answer is lost on this path, so a test that needs it
        // calls EditStorages itself.
        driver.OnDialog(S::IDD, std::move(action));
        view->OnModelDialog(kCmdStorageSpaces);
    }
    // In the option dialog (value mode): the line of `option` takes `value`
    // (the first proposed one when null), used.
    void AnswerOptions(const char* option, const char* value)
    {
        // This only registers the answer, so it must come before the click on IDC_OPTIONS. The two
        // pointers are copied into the handler and used later, which is fine for the literals
        // passed here.
        driver.OnDialog(O::IDD, [option, value](CDialog& d) {
            CStorageOptionListBox& list = static_cast<O&>(d).GetList();
            const int line = list.FindLineByName(option);
            ASSERT_GE(line, 0) << option;
            list.SetSel(line, TRUE);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(O::IDC_VALUES, LBN_SELCHANGE), 0);
            if (value)
                d.SetDlgItemText(O::IDC_VALUE, value);
            // This click flips the mark, so the line must be unused beforehand. Modify then
            // applies the mark and the value to the line, and OK hands the lines to the storage.
            CUiTestDriver::Click(d, O::IDC_USE);
            CUiTestDriver::Click(d, O::IDC_MODIFY);
            CUiTestDriver::Click(d, IDOK);
        });
    }
    // A storage with a value, a tablespace using it with its location, the
    // tablespace placed on CLIENT and COMMANDE.
    void Build(CDialog& d)
    {
        // The storage has to exist before the tablespace, which picks it by name in the combo box.
        Create(d, "STO_DATA");
        SelectLine(d, "STO_DATA");
        AnswerOptions("fillfactor", "= 90");
        CUiTestDriver::Click(d, S::IDC_OPTIONS);
        Create(d, "TS_DATA", FALSE, "STO_DATA");
        SelectLine(d, "TS_DATA");
        // With a null value the field keeps what the dialog proposes, here the path that kBuilt
        // expects.
        AnswerOptions("LOCATION", nullptr);
        CUiTestDriver::Click(d, S::IDC_OPTIONS);
        SelectLine(d, "TS_DATA");
        // Associating opens two dialogs in turn, and both answers must be ready before the click.
        // The first is accepted with its initial choice, and the second lists the tables.
        driver.OnDialog(25818, [](CDialog& kind) { CUiTestDriver::Click(kind, IDOK); });
        driver.OnDialog(9555, [](CDialog& list) {
            auto* lines = DYNAMIC_DOWNCAST(CListBox, list.GetDlgItem(8651));
            ASSERT_NE(lines, nullptr);
            for (const char* name : {"CLIENT", "COMMANDE"})
                lines->SetSel(lines->FindStringExact(-1, name), TRUE);
            // One notification after both selections is enough, since the list keeps several lines
            // selected.
            list.SendMessage(WM_COMMAND, MAKEWPARAM(8651, LBN_SELCHANGE), 0);
            CUiTestDriver::Click(list, IDOK);
        });
        CUiTestDriver::Click(d, S::IDC_ASSOCIATE);
    }

    // Members are destroyed in reverse order, so the settings, the directories and the test driver
    // outlive the document and the windows.
    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    CUiTestDriver driver;
    std::unique_ptr<CWindowDialogHosts> host;
    CWindowGenerationDialogHost generation;
    CGenerationDialogHost* previousGeneration = nullptr;
    std::unique_ptr<CMessageDoc> doc;
    CWnd parent;
    CMessageView* view = nullptr;
};

// What Build leaves in the model, storage first as it was created first. The storage has no table
// of its own: CLIENT and COMMANDE hang on the tablespace.
const std::vector<std::string> kBuilt = {
    "storage STO_DATA [fillfactor== 90] <TS_DATA",
    "tablespace TS_DATA uses STO_DATA [LOCATION='/var/lib/postgresql/tablespaces'] CLIENT COMMANDE",
};

// Build makes many separate changes, two creations, two option values and two table links, which
// must end up in a single undo block.
TEST_F(StorageDialogTest, BuildsStoragesAndOkKeepsThemInOneUndoStep)
{
    std::vector<std::string> tree;
    RunCommand([&](CDialog& d) {
        Build(d);
        tree = TreeLines(d);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(tree, (std::vector<std::string>{"Storages", "  STO_DATA", "    fillfactor (= 90)", "Tablespaces",
                                              "  TS_DATA", "    LOCATION ('/var/lib/postgresql/tablespaces')"}));
    EXPECT_EQ(Storages(*doc), kBuilt);
    EXPECT_EQ(Boxes(), std::vector<std::string>());
    // Checked first, because the equality below would also hold if both tables had no tablespace.
    ASSERT_TRUE(Table("CLIENT")->GetTablespace());
    EXPECT_EQ(Table("COMMANDE")->GetTablespace(), Table("CLIENT")->GetTablespace());
    EXPECT_EQ(Table("ARTICLE")->GetTablespace(), nullptr);
    // One step takes all of it back.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(Storages(*doc), std::vector<std::string>());
    EXPECT_EQ(Table("CLIENT")->GetTablespace(), nullptr);
    // No block is left after a single Undo, so the dialog cannot have recorded a second one.
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

// Cancel has to take back the dialog's changes and nothing older. The model therefore starts with
// a storage made in an undo block of its own.
TEST_F(StorageDialogTest, CancelUndoesEverythingAtOnce)
{
    CStorage* kept = nullptr;
    {
        // An object of before the dialog, placed on ARTICLE, changed and unlinked in it.
        doc->BeginUndo(kUndoProperties);
        kept = new CStorage;
        kept->SetName("STO_OLD");
        doc->AddObject(kept);
        kept->AddOptionValue(-1, "fillfactor", "= 70");
        // The link has two sides, the table's storage and the storage's list of tables; both are
        // set here, and the listing below reads the second.
        Table("ARTICLE")->SetStorage(kept);
        kept->InsertTableCode(-1, Table("ARTICLE"));
        doc->EndUndo(kUndoProperties);
    }
    // The address of the latest block is kept and compared at the end: Cancel may neither leave a
    // block of its own nor consume this one.
    const CUndoBloc* before = doc->GetUndoBlock();
    INT_PTR answer = 0;
    driver.OnDialog(S::IDD, [&](CDialog& d) {
        Build(d);
        SelectLine(d, "STO_OLD");
        d.SetDlgItemText(S::IDC_NAME, "STO_RENAMED");
        CUiTestDriver::Click(d, S::IDC_MODIFY);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // Called directly rather than through the view's command, which would not return the answer.
    answer = EditStorages(view, view, nullptr, nullptr);
    EXPECT_EQ(answer, IDCANCEL);
    // The old name, value and table are back after the rename, and nothing of Build remains.
    EXPECT_EQ(Storages(*doc), std::vector<std::string>{"storage STO_OLD [fillfactor== 70] ARTICLE"});
    EXPECT_EQ(Table("CLIENT")->GetTablespace(), nullptr);
    // The same object, not a copy under the same name, so pointers held elsewhere stay valid.
    EXPECT_EQ(doc->FindObject(CStorage::kTypeCode, "STO_OLD"), kept);
    EXPECT_EQ(doc->GetUndoBlock(), before);
}

// An object with no option value blocks OK. The dialog stays open, so the value is supplied and OK
// tried again within the same run.
TEST_F(StorageDialogTest, OkWaitsForEveryListedObjectToHaveAValue)
{
    std::vector<CString> fields;
    RunCommand([&](CDialog& d) {
        Create(d, "STO_EMPTY");
        CUiTestDriver::Click(d, IDOK);
        // Refused, and the object is shown.
        fields.push_back(d.GetDlgItemText(S::IDC_NAME));
        SelectLine(d, "STO_EMPTY");
        AnswerOptions("fillfactor", nullptr);
        CUiTestDriver::Click(d, S::IDC_OPTIONS);
        CUiTestDriver::Click(d, IDOK);
    });
    // Exactly one box for two clicks on OK: the second one went through.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"L'objet STO_EMPTY n'a aucune valeur d'option."});
    EXPECT_EQ(fields, std::vector<CString>{"STO_EMPTY"});
    // The first proposed value stands for the empty one.
    EXPECT_EQ(Storages(*doc), std::vector<std::string>{"storage STO_EMPTY [fillfactor== 100]"});
}

// Storages and tablespaces share one set of names: each case tries to give a storage the name
// TS_DATA, already held by a tablespace.
TEST_F(StorageDialogTest, NamesStayUniqueOnCreationAndRename)
{
    struct Case {
        const char* what;
        std::function<void(CDialog&)> act;
    };
    const Case cases[] = {
        {"created with nothing selected", [](CDialog& d) { Create(d, "TS_DATA"); }},
        {"created under the storages' header",
         [](CDialog& d) {
             // The Create helper is not used here, since it clears the fields first and the header
             // would no longer be selected.
             SelectLine(d, "Storages");
             d.SetDlgItemText(S::IDC_NAME, "TS_DATA");
             CUiTestDriver::Click(d, S::IDC_CREATE);
         }},
        {"renamed",
         [](CDialog& d) {
             SelectLine(d, "STO_DATA");
             d.SetDlgItemText(S::IDC_NAME, "TS_DATA");
             CUiTestDriver::Click(d, S::IDC_MODIFY);
         }},
    };
    // Built once and kept with OK, as the starting model of all the cases.
    RunCommand([&](CDialog& d) {
        Build(d);
        CUiTestDriver::Click(d, IDOK);
    });
    for (const Case& c : cases) {
        // The boxes add up over the whole test, so each case counts from where the last one
        // stopped.
        const size_t shown = driver.MessageBoxes().size();
        RunCommand([&](CDialog& d) {
            c.act(d);
            // Cancel closes the dialog without keeping anything, so the next case starts from the
            // same model.
            CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(driver.MessageBoxes().size(), shown + 1) << c.what;
        // Guards back(), which has no defined result on an empty list, when the check above has
        // already failed.
        if (driver.MessageBoxes().size() > shown)
            EXPECT_EQ(Utf8(driver.MessageBoxes().back().text), "Un storage ou un tablespace de ce nom existe déjà.")
                << c.what;
        EXPECT_EQ(Storages(*doc), kBuilt) << c.what;
    }
}

// Goes from the dialog to the file: the model built by hand is generated by a full run and its
// script compared with a reference file.
TEST_F(StorageDialogTest, TheTablespaceScriptOfPostgreSQL)
{
    RunCommand([&](CDialog& d) {
        Build(d);
        CUiTestDriver::Click(d, IDOK);
    });
    // Stops here if the model is wrong, as the comparison of scripts would then say nothing about
    // the generation.
    ASSERT_EQ(Storages(*doc), kBuilt);
    const std::string path = scripts.File("STORAGES.SQL");
    // The request keeps only a pointer to this profile, so it is declared before the run and
    // outlives it.
    CControle profile{"Contrôle", 3, ""};
    vtest::GenerationDialogDouble dialogs;
    // Stands in for the user in the script dialog: it fills in the request and returns true to go
    // on. Returning false when PostgreSQL is not among the drivers stops the run from using a null
    // one.
    dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
        request.driver = request.drivers->FindDriver("PostgreSQL");
        request.tablesScriptPath = CString(path.c_str());
        request.rulesScriptName = "STORRUL.SQL";
        request.checkProfile = &profile;
        // The list is emptied and refilled from the model, so the script covers all three tables
        // whatever was proposed.
        request.tables->RemoveAll();
        doc->CollectObjectsOfType(CTable::kTypeCode, request.tables);
        CScriptGenerationOptions& o = request.options;
        // Database, drop, rule, procedure and view statements are switched off and tablespaces
        // switched on. Options not named here keep the values the request came with.
        o.CreateDatabase = o.DropDatabase = o.OpenDatabase = o.CloseDatabase = 0;
        o.DropTables = o.DropIndexes = 0;
        o.CreateRules = o.CreateProcedures = o.CreateViews = 0;
        o.CreateTablespaces = 1;
        return request.driver != nullptr;
    };
    CTransformationMLDMPD run;
    run.Run(view);
    EXPECT_EQ(Boxes(), std::vector<std::string>());
    const std::vector<unsigned char> written = vtest::ReadAll(path);
    // The files are compared byte for byte, line ends and encoding included. A deliberate change
    // in the generated text needs a new reference file.
    const std::vector<unsigned char> golden =
        vtest::ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/storages-postgresql.sql");
    EXPECT_EQ(std::string(written.begin(), written.end()), std::string(golden.begin(), golden.end()));
}

// Opened for one table, the same dialog shows only that table's objects, and its buttons link and
// unlink them instead of picking tables and deleting.
TEST_F(StorageDialogTest, ATableSeesItsOwnAndUnlinkingKeepsTheObject)
{
    RunCommand([&](CDialog& d) {
        Build(d);
        // Created with a value, which OK requires, but placed on no table, so that the second
        // dialog can choose it for CLIENT.
        Create(d, "STO_OTHER");
        SelectLine(d, "STO_OTHER");
        AnswerOptions("fillfactor", nullptr);
        CUiTestDriver::Click(d, S::IDC_OPTIONS);
        CUiTestDriver::Click(d, IDOK);
    });
    CTable* client = Table("CLIENT");
    std::vector<std::vector<std::string>> trees;
    CString caption, choose, unlink;
    driver.OnDialog(S::IDD, [&](CDialog& d) {
        caption = d.GetWindowText();
        choose = d.GetDlgItemText(S::IDC_ASSOCIATE);
        unlink = d.GetDlgItemText(S::IDC_DELETE);
        trees.push_back(TreeLines(d));
        // A storage chosen from the model's, then the tablespace unlinked.
        driver.OnDialog(9555, [](CDialog& list) {
            // In this mode the dialog's other list is used, and it takes a single line, hence
            // SetCurSel rather than SetSel.
            auto* lines = DYNAMIC_DOWNCAST(CListBox, list.GetDlgItem(8650));
            ASSERT_NE(lines, nullptr);
            lines->SetCurSel(lines->FindStringExact(-1, "STO_OTHER"));
            list.SendMessage(WM_COMMAND, MAKEWPARAM(8650, LBN_SELCHANGE), 0);
            CUiTestDriver::Click(list, IDOK);
        });
        CUiTestDriver::Click(d, S::IDC_ASSOCIATE);
        SelectLine(d, "TS_DATA");
        // The button that deletes in the model's dialog only removes the link here. TS_DATA leaves
        // this tree but must still be in the model at the end.
        CUiTestDriver::Click(d, S::IDC_DELETE);
        trees.push_back(TreeLines(d));
        CUiTestDriver::Click(d, IDOK);
    });
    // Through the view's host, as the table's command asks.
    EXPECT_EQ(GetGenerationDialogHost()->EditStorages(view, client), IDOK);
    EXPECT_EQ(Utf8(caption), "Storage / Tablespace de la table CLIENT");
    EXPECT_EQ(Utf8(choose), "&Choisir...");
    EXPECT_EQ(Utf8(unlink), "&Dissocier");
    // STO_DATA is not listed although TS_DATA uses it, because CLIENT is not placed on it
    // directly. A header with nothing under it is not shown either, so "Storages" appears only in
    // the second tree.
    EXPECT_EQ(trees, (std::vector<std::vector<std::string>>{
                         {"Tablespaces", "  TS_DATA", "    LOCATION ('/var/lib/postgresql/tablespaces')"},
                         {"Storages", "  STO_OTHER", "    fillfactor (= 100)"}}));
    // TS_DATA loses CLIENT but keeps COMMANDE, its value and its storage; STO_OTHER gains CLIENT.
    EXPECT_EQ(Storages(*doc), (std::vector<std::string>{
                                  "storage STO_DATA [fillfactor== 90] <TS_DATA",
                                  "tablespace TS_DATA uses STO_DATA [LOCATION='/var/lib/postgresql/tablespaces'] COMMANDE",
                                  "storage STO_OTHER [fillfactor== 100] CLIENT"}));
    EXPECT_EQ(client->GetTablespace(), nullptr);
}

// --- Definition mode on a driver ----------------------------------------------------------------

class OptionDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In a definition each value follows "///" and a mark, "." for the default and ":" for the
        // others. PCTFREE thus proposes 5 and 10 with 10 as its default.
        driver.AddOption(1, new COptionsBase("PCTFREE", "///:5///.10"));
        driver.AddOption(1, new COptionsBase("INITIAL", "///.64K"));
        ui.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    }
    // Reads the driver's own records, not the dialog's lines, so it shows what was really written
    // back.
    std::vector<std::string> Definitions()
    {
        std::vector<std::string> lines;
        CObArray* records = driver.GetOptionArray(1);
        for (int i = 0; i < records->GetSize(); ++i) {
            auto* record = static_cast<COptionsBase*>(records->GetAt(i));
            lines.push_back(Utf8(record->GetName()) + " " + Utf8(record->GetDefinition()));
        }
        return lines;
    }
    // The list of definitions has one current line, unlike the list of values, where lines are
    // selected with SetSel.
    static void Select(CDialog& d, const char* name)
    {
        CStorageOptionListBox& list = static_cast<O&>(d).GetList();
        list.SetCurSel(list.FindLineByName(name));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(O::IDC_DEFINITIONS, LBN_SELCHANGE), 0);
    }
    // A null name leaves the name field as the selection filled it, so that only the value
    // changes.
    static void Fields(CDialog& d, const char* name, const char* value)
    {
        if (name)
            d.SetDlgItemText(O::IDC_NAME, name);
        d.SetDlgItemText(O::IDC_VALUE, value);
    }
    // Edits every kind of change, then closes with `close`.
    INT_PTR Edit(UINT close)
    {
        // The closing button is copied into the handler, so the same edits can end in OK or in
        // Cancel.
        ui.OnDialog(O::IDD, [close](CDialog& d) {
            // A is created with 10, then given 20 as a second value; it exists only to be deleted
            // further down.
            Fields(d, "A", "10");
            CUiTestDriver::Click(d, O::IDC_CREATE);
            Select(d, "A");
            Fields(d, "A", "20");
            CUiTestDriver::Click(d, O::IDC_CREATE);
            // Renamed, and 5 is made the default.
            Select(d, "PCTFREE");
            Fields(d, "PCTF", "5");
            CUiTestDriver::Click(d, O::IDC_MODIFY);
            // One value of INITIAL goes, then the whole of A.
            Select(d, "INITIAL");
            // Choosing 64K first tells the dialog which value is meant, so Modify replaces it with
            // 128K instead of adding a second one.
            Pick(d, O::IDC_VALUE, "64K", CBN_SELCHANGE);
            Fields(d, nullptr, "128K");
            CUiTestDriver::Click(d, O::IDC_MODIFY);
            Select(d, "A");
            // With the value field empty, Delete removes the whole option rather than one of its
            // values.
            Fields(d, nullptr, "");
            CUiTestDriver::Click(d, O::IDC_DELETE);
            CUiTestDriver::Click(d, close);
        });
        return EditDriverStorageOptions(nullptr, 1, &driver);
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver ui;
    // In this fixture "driver" is the DBMS driver being edited and "ui" the test driver; in the
    // fixture above "driver" is the test driver.
    CDriverSGBD driver;
};

// The same edits run twice on one driver, first cancelled and then accepted. The second run would
// not find PCTFREE under its name if the first had left anything behind.
TEST_F(OptionDefinitionTest, OkWritesTheLinesBackAndCancelLeavesEveryDefinition)
{
    const std::vector<std::string> before = Definitions();
    EXPECT_EQ(Edit(IDCANCEL), IDCANCEL);
    EXPECT_EQ(Definitions(), before);
    EXPECT_EQ(Edit(IDOK), IDOK);
    // PCTFREE became PCTF with the mark moved from 10 to 5, INITIAL has 128K in place of 64K, and
    // A left no record.
    EXPECT_EQ(Definitions(), (std::vector<std::string>{"PCTF ///.5///:10", "INITIAL ///.128K"}));
}

// Follows a definition step by step inside the open dialog, then cancels, so the driver's records
// must not have followed.
TEST_F(OptionDefinitionTest, ValuesAreAddedAndMadeDefault)
{
    std::vector<std::string> steps;
    ui.OnDialog(O::IDD, [&](CDialog& d) {
        // Looks the entry up again at each step and reads the option it holds, as OK has not
        // written anything to the driver yet.
        auto definitionOf = [&](const char* name) {
            CStorageOptionListBox& list = static_cast<O&>(d).GetList();
            auto* entry = static_cast<CStorageOptionEntry*>(list.GetItemDataPtr(list.FindLineByName(name)));
            steps.push_back(Utf8(entry->m_pOption->GetDefinition()));
        };
        Fields(d, "A", "10");
        CUiTestDriver::Click(d, O::IDC_CREATE);
        definitionOf("A");
        Select(d, "A");
        Fields(d, "A", "20");
        // With A selected, Create adds the value to it instead of refusing the existing name.
        CUiTestDriver::Click(d, O::IDC_CREATE);
        definitionOf("A");
        Select(d, "A");
        Fields(d, "A", "20");
        // Modify with a value the option already has makes it the default and moves it to the
        // front, so "///.10///:20" becomes "///.20///:10".
        CUiTestDriver::Click(d, O::IDC_MODIFY);
        definitionOf("A");
        // Another case of the name adds to the same option.
        Fields(d, "a", "30");
        CUiTestDriver::Click(d, O::IDC_CREATE);
        definitionOf("A");
        // An existing name typed with nothing selected is refused.
        Fields(d, "A", "40");
        CUiTestDriver::Click(d, O::IDC_CREATE);
        definitionOf("A");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EditDriverStorageOptions(nullptr, 1, &driver);
    // The fourth and fifth texts are equal: the refused 40 was not added.
    EXPECT_EQ(steps, (std::vector<std::string>{"///.10", "///.10///:20", "///.20///:10", "///.20///:10///:30",
                                               "///.20///:10///:30"}));
    ASSERT_EQ(ui.MessageBoxes().size(), 1U);
    EXPECT_EQ(Utf8(ui.MessageBoxes().front().text), "Cette option existe déjà.");
    EXPECT_EQ(Definitions(), (std::vector<std::string>{"PCTFREE ///:5///.10", "INITIAL ///.64K"}));
}

// The lines merge two sources: every option of the driver in its own order, then the values of the
// storage that the driver does not know.
TEST_F(OptionDefinitionTest, ValueModeListsTheDriversOptionsThenTheStoragesOwn)
{
    driver.AddOption(1, new COptionsBase("<AUTO>", "///.ON///:OFF"));
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    auto* storage = new CStorage;
    storage->SetName("STO");
    doc.AddObject(storage);
    // EXTRA is unknown to the driver, and pctfree differs from its PCTFREE only in case. They are
    // added in the reverse of the order in which the lines must appear.
    storage->AddOptionValue(-1, "EXTRA", "x");
    storage->AddOptionValue(-1, "pctfree", "5");
    std::vector<std::string> lines;
    ui.OnDialog(O::IDD, [&](CDialog& d) {
        CStorageOptionListBox& list = static_cast<O&>(d).GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            auto* entry = static_cast<CStorageOptionEntry*>(list.GetItemDataPtr(i));
            // Name, default, value, then " U" when used. An option without a value ends in a
            // space, as in "INITIAL 64K ".
            lines.push_back(Utf8(entry->m_pOption->GetName()) + " " + Utf8(entry->GetDefaultValue()) + " " +
                            Utf8(entry->m_strValue) + (entry->m_bUsed ? " U" : ""));
        }
        auto select = [&](const char* name) {
            // Clears every line first. Several lines can be selected, so Modify would otherwise
            // reach the previous one too.
            list.SetSel(-1, FALSE);
            list.SetSel(list.FindLineByName(name), TRUE);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(O::IDC_VALUES, LBN_SELCHANGE), 0);
        };
        // EXTRA no longer used; <AUTO> used with no value takes its default.
        select("EXTRA");
        // The line starts as used, so the same button now takes the mark away.
        CUiTestDriver::Click(d, O::IDC_USE);
        CUiTestDriver::Click(d, O::IDC_MODIFY);
        select("<AUTO>");
        d.SetDlgItemText(O::IDC_VALUE, "");
        CUiTestDriver::Click(d, O::IDC_USE);
        CUiTestDriver::Click(d, O::IDC_MODIFY);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(EditStorageOptions(nullptr, 1, &driver, storage), IDOK);
    // The storage's pctfree fills the driver's PCTFREE line, whose default stays 10 beside the
    // value 5. EXTRA has no definition, so its own value x also stands as its default.
    EXPECT_EQ(lines, (std::vector<std::string>{"PCTFREE 10 5 U", "INITIAL 64K ", "<AUTO> ON ", "EXTRA x x U"}));
    // Only used lines are stored: INITIAL was never marked and EXTRA lost its mark, while <AUTO>
    // gets its default ON for the empty value.
    std::vector<std::string> stored;
    for (int i = 0; i < storage->GetOptionCount(); ++i)
        stored.push_back(Utf8(storage->GetOptionValueAt(i)->GetName()) + "=" +
                         Utf8(storage->GetOptionValueAt(i)->GetValue()));
    // Under the name as the driver writes it, in the lines' order.
    EXPECT_EQ(stored, (std::vector<std::string>{"PCTFREE=5", "<AUTO>=ON"}));
    // The driver's definitions are untouched.
    EXPECT_EQ(Definitions(), (std::vector<std::string>{"PCTFREE ///:5///.10", "INITIAL ///.64K", "<AUTO> ///.ON///:OFF"}));
}

} // namespace

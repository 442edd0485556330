// The database generations through the running program: the model VENTES
// opened from its file, the drivers shipped with the program put in place
// by the first start, and the generation commands driven from the model's
// view through their real dialogs, as a user does.

#include "dialogs/relational/DialogChoixSGBD.h"
#include "dbgen/views/DialogFichiersResultat.h"
#include "dbgen/views/DialogFinGeneration.h"
#include "dbgen/views/DialogGenerationMiseAJour.h"
#include "dbgen/views/DialogGenerationScript.h"
#include "dbgen/views/DialogGenerationTriggers.h"
#include "dbgen/views/DialogMiseAJourBase.h"
#include "dialogs/general/DialogAnnotation.h"
#include "diagram/Figure.h"
#include "document/DriverSGBD.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringTable.h"
#include "records/ModelOptions.h"
#include "WorkbenchScenario.h"
#include "support/Programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using G = COngletGenerationGeneral;
using O = COngletGenerationOptions;
using T = CDialogGenerationTriggers;

class DatabaseGenerationScenario : public WorkbenchScenario {
protected:
    void SetUp() override
    {
        WorkbenchScenario::SetUp();
        // The program's data folder holds the drivers as the build made them.
        const std::filesystem::path shipped = std::filesystem::path(VANDREL_BUILT_DATA_DIR) / "drivers";
        const std::filesystem::path data = std::filesystem::path(m_settings.MachineDir().Path()) / "drivers";
        std::filesystem::create_directories(data);
        for (const char* name : {"POSTGRESQL.VRD", "SQLITE.VRD", "SQLITEDIRECT.VRD"})
            std::filesystem::copy_file(shipped / name, data / name);
        m_model = m_files.File("ventes.mlr");
        std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr", m_model);
    }

    // The program started on VENTES, its view with the focus.
    void StartOnVentes()
    {
        ASSERT_TRUE(Start(CString(m_model.c_str())));
        ASSERT_NE(CurrentView(), nullptr);
        ASSERT_EQ(CString(m_model.c_str()), CurrentModel()->GetPathName());
        m_boxes.clear();
    }

    CTable* Table(const char* name) const
    {
        return DYNAMIC_DOWNCAST(CTable, CurrentModel()->FindObject(CTable::kTypeCode, name));
    }

    // The table shown in the view (VENTES' sub-model shows none), then
    // selected by a click on its figure.
    void ShowAndSelectTable(const char* name)
    {
        CMessageView* view = CurrentView();
        CFigure* figure = view->GetActiveSubModel()->AddFigure(Table(name), FALSE);
        ASSERT_NE(figure, nullptr);
        figure->MoveTo(CRect(40, 40, 240, 160));
        CurrentModel()->UpdateAllViews(nullptr);
        Pump();
        CRect rect = figure->GetRect();
        view->LogicalRectToClient(&rect);
        const CPoint title(rect.CenterPoint().x, rect.top + 5);
        using M = CUiTestDriver::Mouse;
        for (M input : {M::Move, M::LeftDown, M::LeftUp})
            CUiTestDriver::SendMouse(*view, input, title);
        Pump();
        ASSERT_EQ(view->GetFirstSelected(), figure);
        m_boxAnswer = IDNO; // the model changed: neither reserved nor saved
        m_boxes.clear();
    }

    static std::vector<CString> ComboItems(CWnd& dialog, UINT id)
    {
        std::vector<CString> items;
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, dialog.GetDlgItem(static_cast<int>(id)));
        for (int i = 0; combo && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            items.push_back(text);
        }
        return items;
    }

    // The next text dialog (110) read, then closed.
    void ReadTextDialog(CString& caption, CString& text)
    {
        m_driver.OnDialog(CDialogAnnotation::IDD, [&caption, &text](CDialog& d) {
            d.GetWindowText(caption);
            text = d.GetDlgItemText(CDialogAnnotation::IDC_TEXT);
            CUiTestDriver::Click(d, IDOK);
        });
    }

    // The editor's document in front, with its text.
    CEditDocument* FrontEditor(CString& text) const
    {
        auto* editor = dynamic_cast<CEditDocument*>(Frame()->GetCurrentTextDocument());
        if (editor && editor->GetEditView())
            text = editor->GetEditView()->GetEditCtrl().GetWindowText();
        return editor;
    }

    std::string m_model;
};

} // namespace

// Ctrl+G in the logical model's view opens the script sheet on the shipped
// drivers; OK writes the script, the end dialog tells where and how to run
// it, and "&Voir script" opens the script in the program's editor.
TEST_F(DatabaseGenerationScenario, CtrlGWritesTheScriptAndTheEndDialogOpensItInTheEditor)
{
    StartOnVentes();
    const std::string script = m_files.File("ventes.SQL");
    std::vector<CString> drivers;
    CString path, driver;
    m_driver.OnPropertySheet(G::IDD, [&](CPropertySheet& sheet) {
        CWnd& page = *sheet.GetActivePage();
        drivers = ComboItems(page, G::IDC_DRIVER);
        driver = page.GetDlgItemText(G::IDC_DRIVER);
        path = page.GetDlgItemText(G::IDC_SCRIPT_PATH);
        CUiTestDriver::Click(sheet, IDOK);
    });
    CString message, instructions;
    m_driver.OnDialog(CDialogFinGeneration::IDD, [&](CDialog& d) {
        message = d.GetDlgItemText(CDialogFinGeneration::IDC_MESSAGE);
        instructions = d.GetDlgItemText(CDialogFinGeneration::IDC_INSTRUCTIONS);
        CUiTestDriver::Click(d, IDOK); // "&Voir script"
    });
    CUiTestDriver::SendKey(*CurrentView(), 'G', CString(), FCONTROL);
    Pump();
    ASSERT_EQ(std::count(DialogsShown().begin(), DialogsShown().end(), UINT(G::IDD)), 1);
    EXPECT_EQ(drivers, (std::vector<CString>{"PostgreSQL", "SQLite", "SQLite direct"}));
    EXPECT_EQ(driver, "PostgreSQL");
    // The model's path without its extension, then the driver's.
    EXPECT_EQ(path, CString(script.c_str()));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();

    ASSERT_EQ(DialogsShown().back(), UINT(CDialogFinGeneration::IDD));
    // The message names the database code (proposed from the file's name),
    // not the first sub-model, "VENTES".
    CString expected;
    expected.Format(AfxLoadString(13349), "ventes", script.c_str());
    EXPECT_EQ(message, expected);
    // The driver's instructions, their variables expanded.
    EXPECT_NE(instructions.Find("psql -v ON_ERROR_STOP=1"), -1) << instructions.ToUtf8();
    EXPECT_NE(instructions.Find("-f ventes.SQL"), -1) << instructions.ToUtf8();
    EXPECT_EQ(instructions.Find("VR:"), -1) << instructions.ToUtf8();

    ASSERT_TRUE(std::filesystem::exists(script));
    CString text;
    CEditDocument* editor = FrontEditor(text);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetFilePath(), CString(script.c_str()));
    EXPECT_NE(text.Find("CREATE TABLE CLIENT"), -1) << text.ToUtf8();
    m_boxAnswer = IDNO; // the database code the run stored is not saved
}

// Ctrl+G with "SQLite direct": the sheet asks for the database's name and
// proposes the driver's extension; OK makes the database file itself, with
// no end dialog, and the main frame's results window tells each step.
TEST_F(DatabaseGenerationScenario, CtrlGWithADaoDriverMakesTheDatabaseAndTellsItInTheResultsWindow)
{
    StartOnVentes();
    const std::string database = m_files.File("ventes.db");
    CString label, path;
    m_driver.OnPropertySheet(G::IDD, [&](CPropertySheet& sheet) {
        CWnd& page = *sheet.GetActivePage();
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(G::IDC_DRIVER));
        ASSERT_NE(combo, nullptr);
        combo->SetCurSel(combo->FindStringExact(-1, "SQLite direct"));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(G::IDC_DRIVER, CBN_SELCHANGE), 0);
        label = page.GetDlgItemText(G::IDC_SCRIPT_LABEL);
        path = page.GetDlgItemText(G::IDC_SCRIPT_PATH);
        CUiTestDriver::Click(sheet, IDOK);
    });
    CUiTestDriver::SendKey(*CurrentView(), 'G', CString(), FCONTROL);
    Pump();
    EXPECT_EQ(label, "Nom de la base de données (par DAO) :");
    EXPECT_EQ(path, CString(database.c_str()));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();
    EXPECT_EQ(std::count(DialogsShown().begin(), DialogsShown().end(), UINT(CDialogFinGeneration::IDD)), 0);

    const vtest::ProgramRun tables = vtest::RunProgram(
        vtest::FindProgram("sqlite3"), {database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN "
                                                  "('CLIENT', 'COMMANDE', 'LIGNE', 'LIVRAISON') ORDER BY name"});
    EXPECT_EQ(tables.output, "CLIENT\nCOMMANDE\nLIGNE\nLIVRAISON\n");

    ASSERT_TRUE(Frame()->GetResultsBar()->IsVisible());
    const std::string text = Frame()->GetResultsWindow().GetText().ToUtf8();
    const std::string start = "Génération avec DAO d'une base de type SQLite direct\r\nNom du fichier généré : " +
                              database + "\r\n\r\nCréation des tables...\r\n\tGénération table : CLIENT\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    const std::string end = "\r\n\tGénération terminée : 0 erreur(s)\r\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // The window scrolled to its last line, as the user sees it after the run.
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*Frame()->GetResultsBar(),
                                                std::string(VANDREL_TEST_DATA_DIR) + "/shell/direct-generation-results.png",
                                                64, 40, &why))
        << why;
    m_boxAnswer = IDNO; // the database code the run stored is not saved
}

// With "Plusieurs fichiers" each table goes to a file of its own beside the
// script, and "&Voir script" shows them all in the result-file viewer: the
// file chosen there opens in the editor.
TEST_F(DatabaseGenerationScenario, SeveralFilesAreListedInTheResultViewerWhichOpensTheChosenOne)
{
    StartOnVentes();
    m_driver.OnPropertySheet(G::IDD, [&](CPropertySheet& sheet) {
        CPropertyPage* options = CUiTestDriver::ShowPage(sheet, O::IDD);
        ASSERT_NE(options, nullptr);
        options->CheckDlgButton(O::IDC_SEVERAL_FILES, BST_CHECKED);
        CUiTestDriver::Click(sheet, IDOK);
    });
    m_driver.OnDialog(CDialogFinGeneration::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    std::vector<CString> listed;
    CString directory;
    m_driver.OnDialog(CDialogFichiersResultat::IDD, [&](CDialog& d) {
        directory = d.GetDlgItemText(CDialogFichiersResultat::IDC_DIRECTORY);
        auto* files = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogFichiersResultat::IDC_FILES));
        ASSERT_NE(files, nullptr);
        for (int i = 0; i < files->GetCount(); ++i) {
            CString line;
            files->GetText(i, line);
            listed.push_back(line);
        }
        files->SetCurSel(files->FindStringExact(-1, "CLIENT.TBL"));
        CUiTestDriver::Click(d, IDOK);
    });
    CUiTestDriver::SendKey(*CurrentView(), 'G', CString(), FCONTROL);
    Pump();
    ASSERT_EQ(DialogsShown().back(), UINT(CDialogFichiersResultat::IDD));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();
    EXPECT_EQ(directory, CString(m_files.Path().c_str()));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<CString>{"CLIENT.TBL", "COMMANDE.TBL", "LIGNE.TBL", "LIVRAISON.TBL", "ventes.SQL"}));
    // The script includes each table's file by the name it was written under.
    const std::vector<unsigned char> bytes = vtest::ReadAll(m_files.File("ventes.SQL"));
    const std::string script(bytes.begin(), bytes.end());
    for (const CString& file : listed) {
        EXPECT_TRUE(std::filesystem::exists(m_files.File(file.ToUtf8()))) << file.ToUtf8();
        if (file.Right(4) == ".TBL")
            EXPECT_NE(script.find("\\ir " + file.ToUtf8() + "\r\n"), std::string::npos) << file.ToUtf8();
    }
    CString text;
    CEditDocument* editor = FrontEditor(text);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetFilePath(), CString(m_files.File("CLIENT.TBL").c_str()));
    EXPECT_NE(text.Find("CREATE TABLE CLIENT"), -1) << text.ToUtf8();

    // The profile keeps the options: the next run, its Options page never
    // shown, writes the tables' files again.
    std::filesystem::remove(m_files.File("CLIENT.TBL"));
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    auto* window = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
    ASSERT_NE(window, nullptr);
    window->MDIActivate();
    Pump();
    m_driver.OnPropertySheet(G::IDD, [](CPropertySheet& sheet) { CUiTestDriver::Click(sheet, IDOK); });
    m_driver.OnDialog(CDialogFinGeneration::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    m_boxAnswer = IDYES; // the script is written over
    CUiTestDriver::SendKey(*view, 'G', CString(), FCONTROL);
    Pump();
    EXPECT_EQ(DialogsShown().back(), UINT(CDialogFinGeneration::IDD));
    EXPECT_TRUE(std::filesystem::exists(m_files.File("CLIENT.TBL")));
    m_boxAnswer = IDNO; // the database code the run stored is not saved
}

// "Générer script triggers..." opens its dialog on the drivers that write
// triggers; "A&perçu..." shows the script in the text dialog, no file made.
TEST_F(DatabaseGenerationScenario, TheTriggerPreviewShowsTheScriptInTheTextDialog)
{
    StartOnVentes();
    std::vector<CString> drivers;
    CString path;
    m_driver.OnDialog(T::IDD, [&](CDialog& d) {
        drivers = ComboItems(d, T::IDC_DRIVER);
        path = d.GetDlgItemText(T::IDC_PATH);
        CUiTestDriver::Click(d, T::IDC_PREVIEW);
    });
    CString caption, text;
    ReadTextDialog(caption, text);
    Command(kCmdGenerateTriggersScript);
    ASSERT_EQ(DialogsShown().back(), UINT(CDialogAnnotation::IDD));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();
    EXPECT_EQ(drivers, (std::vector<CString>{"PostgreSQL", "SQLite", "SQLite direct"}));
    // The database is named by its code (proposed from the file's name), not
    // by the first sub-model, "VENTES": in the caption and the script's head.
    CString expected;
    expected.Format(AfxLoadString(13687), "ventes");
    EXPECT_EQ(caption, expected);
    EXPECT_NE(text.Find("/* Triggers de la base ventes */"), -1) << text.ToUtf8();
    for (const char* table : {"CLIENT", "COMMANDE", "LIGNE", "LIVRAISON"})
        EXPECT_NE(text.Find(CString(" ON ") + table), -1) << table;
    EXPECT_FALSE(std::filesystem::exists(path.ToUtf8()));
}

// "Triggers générés..." on a selected table shows its triggers for the
// driver the model's options name, in the text dialog titled after it.
TEST_F(DatabaseGenerationScenario, TheGeneratedTriggersOfTheSelectedTableShowUnderItsName)
{
    StartOnVentes();
    ShowAndSelectTable("CLIENT");
    {
        SCOPED_TRACE("the options name a driver that is not installed: it says so");
        ASSERT_EQ(CurrentModel()->GetOptionsMLDR()->GetTriggerDriver(), "Langage naturel");
        const size_t shown = DialogsShown().size();
        Command(kCmdGeneratedTriggers);
        EXPECT_EQ(DialogsShown().size(), shown);
        EXPECT_EQ(m_boxes,
                  (std::vector<CString>{"Il faut spécifier un driver par défaut dans le menu Options/Préférences M.L.D.R.."}));
    }
    CurrentModel()->GetOptionsMLDR()->SetTriggerDriver("PostgreSQL");
    CString caption, text;
    ReadTextDialog(caption, text);
    Command(kCmdGeneratedTriggers);
    ASSERT_EQ(DialogsShown().back(), UINT(CDialogAnnotation::IDD));
    EXPECT_EQ(caption, "Triggers de la table : CLIENT.");
    // CLIENT's own triggers alone: COMMANDE refers to it.
    EXPECT_NE(text.Find(" ON CLIENT"), -1) << text.ToUtf8();
    EXPECT_EQ(text.Find(" ON COMMANDE"), -1) << text.ToUtf8();
    EXPECT_NE(text.Find("COMMANDE"), -1) << text.ToUtf8();
    EXPECT_EQ(m_boxes.size(), 1u);
}

// "Sélectionner le SGBD courant..." on a model with objects: the choice is
// the model's and the profile's, and Yes to the question that follows names
// every object for the chosen driver. The model keeps the choice in its file.
TEST_F(DatabaseGenerationScenario, TheCurrentDbmsChosenNormalisesTheNamesOnYesAndIsSavedWithTheModel)
{
    StartOnVentes();
    CTable* client = Table("CLIENT");
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(client->GetGeneratedName().IsEmpty());
    ASSERT_FALSE(CurrentModel()->IsModified());
    std::vector<CString> drivers;
    m_driver.OnDialog(CDialogChoixSGBD::IDD, [&](CDialog& d) {
        drivers = ComboItems(d, CDialogChoixSGBD::IDC_DRIVERS);
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(CDialogChoixSGBD::IDC_DRIVERS));
        combo->SetCurSel(combo->FindStringExact(-1, "SQLite"));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogChoixSGBD::IDC_DRIVERS, CBN_SELCHANGE), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    m_boxAnswer = IDYES;
    Command(kCmdSelectDbms);
    EXPECT_EQ(drivers, (std::vector<CString>{"PostgreSQL", "SQLite", "SQLite direct"}));
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.front(), GetDLLText(51041) + GetDLLText(51042));
    EXPECT_EQ(CurrentModel()->GetDbmsName(), "SQLite");
    ASSERT_NE(CurrentModel()->GetDriver(), nullptr);
    EXPECT_EQ(CurrentModel()->GetDriver()->GetName(), "SQLite");
    EXPECT_EQ(client->GetGeneratedName(), "CLIENT");
    // Generated names are no model data: the normalisation leaves no undo step.
    EXPECT_EQ(CurrentModel()->GetUndoBlock(), nullptr);

    // Closed, the model offers its change for saving; opened again, it has it.
    EXPECT_TRUE(CurrentModel()->IsModified());
    m_boxes.clear();
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(CurrentModel(), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u); // the save question, answered Yes
    Open(m_model);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CurrentModel()->GetDbmsName(), "SQLite");
}

// "Générer script de mise à jour..." from VENTES with a table renamed and a
// column added since its archive: the update dialog names the archive, the
// archive opens beside the model, which stays in front, the rename dialog
// pairs the renamed table, and the script alters the tables in place.
TEST_F(DatabaseGenerationScenario, TheUpdateScriptPairsTheRenamedTableAndKeepsTheModelInFront)
{
    const std::string archive = m_files.File("ventes_archive.mlr");
    StartOnVentes();
    CMessageDoc* model = CurrentModel();
    // The archive as the last generation left it: the model with its tables shown.
    ShowAndSelectTable("LIGNE");
    ShowAndSelectTable("COMMANDE");
    ASSERT_TRUE(model->OnSaveDocument(CString(m_model.c_str())));
    std::filesystem::copy_file(m_model, archive);
    Pump();
    m_boxes.clear();
    Table("COMMANDE")->SetCharacteristic(1, "ORDRE");
    CAttribut* remark = vtest::AddAttribute(*model, Table("LIGNE"), "REMARQUE", 50);
    remark->SetDataType(366);
    m_boxAnswer = IDNO; // the model changed: neither reserved nor saved
    Pump();
    // The offer is the current model's, at its first change.
    EXPECT_EQ(m_boxes, (std::vector<CString>{"Voulez-vous réserver ce modèle pour empêcher les autres utilisateurs "
                                             "de le modifier ?"}));
    m_boxes.clear();
    const std::string script = m_files.File("ventes_maj.sql");

    CString label;
    std::vector<CString> drivers;
    m_driver.OnDialog(CDialogGenerationMiseAJour::IDD, [&](CDialog& d) {
        drivers = ComboItems(d, CDialogGenerationMiseAJour::IDC_DRIVER);
        label = d.GetDlgItemText(CDialogGenerationMiseAJour::IDC_PATH_LABEL);
        d.SetDlgItemText(CDialogGenerationMiseAJour::IDC_PATH, CString(script.c_str()));
        d.SetDlgItemText(CDialogGenerationMiseAJour::IDC_ARCHIVE, CString(archive.c_str()));
        CUiTestDriver::Click(d, IDOK);
    });
    CString table;
    m_driver.OnDialog(CDialogMiseAJourBase::IDD, [&](CDialog& d) {
        table = d.GetDlgItemText(CDialogMiseAJourBase::IDC_TABLE);
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogMiseAJourBase::IDC_CANDIDATES));
        list->SetCurSel(list->FindStringExact(-1, "ORDRE"));
        CUiTestDriver::Click(d, IDOK);
    });
    CString instructions;
    m_driver.OnDialog(CDialogFinGeneration::IDD, [&](CDialog& d) {
        instructions = d.GetDlgItemText(CDialogFinGeneration::IDC_INSTRUCTIONS);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Command(kCmdGenerateUpdateScript);
    Pump();
    // The archive is only read: neither reserved nor marked modified.
    EXPECT_EQ(m_boxes, std::vector<CString>());
    // The drivers that alter tables or write the database directly.
    EXPECT_EQ(drivers, (std::vector<CString>{"PostgreSQL", "SQLite direct"}));
    EXPECT_EQ(label, "Fichier script de mise à jour :");
    EXPECT_EQ(table, "COMMANDE");
    ASSERT_EQ(DialogsShown().back(), UINT(CDialogFinGeneration::IDD));
    // The instructions say how to run the script on the base it changes, not how to create one.
    EXPECT_EQ(instructions.Find("Pour créer la base"), -1) << instructions.ToUtf8();
    EXPECT_NE(instructions.Find("la base à modifier pour une mise à jour"), -1) << instructions.ToUtf8();
    EXPECT_NE(instructions.Find("-f ventes_maj.sql"), -1) << instructions.ToUtf8();
    EXPECT_EQ(CurrentModel(), model);
    CMessageDoc* archived = nullptr;
    for (CMessageDoc* open : CMessageDoc::GetOpenModels())
        if (open->GetPathName() == CString(archive.c_str()))
            archived = open;
    ASSERT_NE(archived, nullptr);
    EXPECT_FALSE(archived->IsModified());

    const std::vector<unsigned char> bytes = vtest::ReadAll(script);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("ALTER TABLE COMMANDE RENAME TO ORDRE;"), std::string::npos) << text;
    EXPECT_NE(text.find("ALTER TABLE LIGNE ADD COLUMN REMARQUE VARCHAR(50) NULL;"), std::string::npos) << text;
    EXPECT_EQ(text.find("CREATE TABLE"), std::string::npos) << text;
}

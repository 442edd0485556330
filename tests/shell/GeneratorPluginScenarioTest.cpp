// The 4GL generator plug-ins through the running program: VENTES opened
// from its file, its target chosen in KX's choice dialog, and the real
// modules of lib/plugins (the French names: "Langue" stays 0) driven from
// the table pane's "L4G..." button and the model's "&Génération script...",
// their own dialogs answered as a user does.

#include "dbgen/views/DialogFichiersResultat.h"
#include "diagram/Figure.h"
#include "dialogs/panes/DefinitionPanes.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/GeneratorPlugin.h"
#include "document/UndoHistory.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "exchange/views/KxWindows.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Table.h"
#include "platform/kx/KX.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/TextIds.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The modules' own templates and controls.
constexpr UINT kMagicTableDialog = 125;
constexpr UINT kMagicBaseEdit = 1001;
constexpr UINT kMagicEndDialog = 115;
constexpr UINT kMagicEndPath = 1019;
constexpr UINT kNatStarEndDialog = 105;
constexpr UINT kNatStarEndClassScript = 1048;
constexpr UINT kNatStarEndLibrary = 1049;
// The Magic table's database name among its extended values.
constexpr WORD kMagicDbName = 1003;

std::string Text(const std::string& path)
{
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// The line of `text` that starts with `start`, empty when none does.
std::string LineStartingWith(const std::string& text, const std::string& start)
{
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (text.compare(at, start.size(), start) == 0)
            return text.substr(at, end - at);
        at = end + 1;
    }
    return std::string();
}

class GeneratorPluginScenario : public WorkbenchScenario {
protected:
    void SetUp() override
    {
        WorkbenchScenario::SetUp();
        // The installation's drivers, which the bridge hands to NatStar.
        const std::filesystem::path shipped = std::filesystem::path(VANDREL_BUILT_DATA_DIR) / "drivers";
        const std::filesystem::path data = std::filesystem::path(m_settings.MachineDir().Path()) / "drivers";
        std::filesystem::create_directories(data);
        for (const char* name : {"POSTGRESQL.VRD", "SQLITE.VRD"})
            std::filesystem::copy_file(shipped / name, data / name);
        m_model = m_files.File("ventes.mlr");
        std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr", m_model);
    }

    // The program started on VENTES, whose 4GL target is then chosen with
    // the button of KX's choice dialog: the module of that target loads.
    void StartOnVentesFor(UINT targetButton, WORD choice)
    {
        ASSERT_TRUE(Start(CString(m_model.c_str())));
        ASSERT_NE(CurrentView(), nullptr);
        m_boxes.clear();
        m_driver.OnDialog(CDialogChoixL4G::IDD, [targetButton](CDialog& d) {
            CUiTestDriver::Click(d, targetButton);
            CUiTestDriver::Click(d, IDOK);
        });
        Command(kCmdSelectLanguage);
        ASSERT_FALSE(DialogsShown().empty());
        ASSERT_EQ(DialogsShown().back(), UINT(CDialogChoixL4G::IDD));
        // A module that does not load is told with its path.
        ASSERT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();
        ASSERT_EQ(CurrentModel()->GetGeneratorChoice(), choice);
        ASSERT_NE(CurrentModel()->GetGeneratorModule(), nullptr);
    }

    CTable* Table(const char* name) const
    {
        return DYNAMIC_DOWNCAST(CTable, CurrentModel()->FindObject(CTable::kTypeCode, name));
    }

    // The table shown in the view (VENTES' sub-model shows none) and
    // double-clicked: the properties window shows its pane.
    CPaneTable* OpenTablePane(const char* name)
    {
        CMessageView* view = CurrentView();
        CFigure* figure = view->GetActiveSubModel()->AddFigure(Table(name), FALSE);
        EXPECT_NE(figure, nullptr);
        if (!figure)
            return nullptr;
        figure->MoveTo(CRect(40, 40, 240, 160));
        CurrentModel()->UpdateAllViews(nullptr);
        Pump();
        CRect rect = figure->GetRect();
        view->LogicalRectToClient(&rect);
        const CPoint title(rect.CenterPoint().x, rect.top + 5);
        using M = CUiTestDriver::Mouse;
        for (M input : {M::Move, M::LeftDown, M::LeftUp, M::LeftDoubleClick, M::LeftUp})
            CUiTestDriver::SendMouse(*view, input, title);
        Pump();
        m_boxAnswer = IDNO; // the model changed: neither reserved nor saved
        m_boxes.clear();
        CPropertiesWindow* window = Frame()->GetPropertiesWindow();
        EXPECT_TRUE(window->IsWindowVisible());
        EXPECT_EQ(window->GetObject(), Table(name));
        auto* pane = dynamic_cast<CPaneTable*>(window->GetCurrentPane());
        EXPECT_NE(pane, nullptr);
        return pane;
    }

    // "L4G..." of the pane, the Magic v7 table dialog's "Base" typed and the
    // dialog closed with `button`; what the dialog showed first.
    struct TableDialogSeen {
        bool shown = false;
        CString caption;
        CString base;
    };
    TableDialogSeen EditMagicBase(CPaneTable& pane, const char* base, UINT button)
    {
        TableDialogSeen seen;
        m_driver.OnDialog(kMagicTableDialog, [&seen, base, button](CDialog& d) {
            seen.shown = true;
            d.GetWindowText(seen.caption);
            seen.base = d.GetDlgItemText(kMagicBaseEdit);
            d.SetDlgItemText(kMagicBaseEdit, base);
            CUiTestDriver::Click(d, button);
        });
        CUiTestDriver::Click(pane, CPaneTable::kL4GButton);
        Pump();
        return seen;
    }

    // The table's Magic v7 extended value, empty when it has none.
    static CString MagicValue(const CTable* table, WORD key)
    {
        CObArray values;
        table->GetExtendedAttributes(kGeneratorMagic7, &values);
        if (key >= values.GetSize())
            return CString();
        const auto* item = dynamic_cast<const CExtendedAttributeItem*>(values.GetAt(key));
        return item ? item->GetValue() : CString();
    }

    // File dialogs answered with `path`, their requests kept.
    void AnswerFileDialogsWith(const std::string& path)
    {
        m_driver.AnswerCommonDialogs([this, path](const CommonDialogRequest& request) {
            m_fileDialogs.push_back(request);
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(path.c_str())};
            return answer;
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

    // Nothing of the model, nor a result file, stays in KX after a command.
    static void ExpectKxEmpty()
    {
        for (int list : {1, 0}) {
            VRKXSetCurrentListe(list);
            EXPECT_EQ(VRKXGetTablesCount(), 0) << "list " << list;
        }
        EXPECT_EQ(VRKXGetExtTypesCount(), 0);
        EXPECT_EQ(VRKXGetCountResultFiles(), 0);
    }

    std::string m_model;
    std::vector<CommonDialogRequest> m_fileDialogs;
};

} // namespace

// Magic v7: the table pane's "L4G..." opens the module's table dialog on
// the selected table. Cancel changes nothing; "Base" SALES and OK bring the
// value back into the table, and one Edit/Undo takes it back.
TEST_F(GeneratorPluginScenario, TheTablePaneOpensTheMagicTableDialogWhoseBaseOneUndoTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(StartOnVentesFor(CDialogChoixL4G::IDC_MAGIC7, kGeneratorMagic7));
    CPaneTable* pane = OpenTablePane("CLIENT");
    ASSERT_NE(pane, nullptr);
    CMessageDoc* model = CurrentModel();
    CTable* client = Table("CLIENT");
    const CUndoBloc* before = model->GetUndoBlock();

    const TableDialogSeen cancelled = EditMagicBase(*pane, "IGNORE", IDCANCEL);
    ASSERT_TRUE(cancelled.shown);
    // The module's title with the code of the table KX handed over.
    EXPECT_EQ(cancelled.caption, CString("Magic v7 : Paramètres de la table CLIENT"));
    EXPECT_EQ(cancelled.base, CString());
    EXPECT_EQ(MagicValue(client, kMagicDbName), CString());
    EXPECT_EQ(model->GetUndoBlock(), before);
    ExpectKxEmpty();

    const TableDialogSeen accepted = EditMagicBase(*pane, "SALES", IDOK);
    ASSERT_TRUE(accepted.shown);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();
    EXPECT_EQ(MagicValue(client, kMagicDbName), CString("SALES"));
    EXPECT_TRUE(model->IsModified());
    ExpectKxEmpty();
    // The pane takes input again once the module's dialog is over.
    EXPECT_TRUE(pane->IsWindowEnabled());

    // The next dialog shows what the model kept.
    const TableDialogSeen again = EditMagicBase(*pane, "", IDCANCEL);
    EXPECT_EQ(again.base, CString("SALES"));

    ASSERT_NE(model->GetUndoBlock(), nullptr);
    EXPECT_EQ(model->GetUndoBlock()->GetLabel(), kUndoTableL4G);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(MagicValue(Table("CLIENT"), kMagicDbName), CString());
}

// Magic v7: "&Génération script..." asks the module's file dialog for the
// export file; the file carries the base given in the table dialog, and
// "Voir fichier..." of the end dialog opens it in the program's editor.
TEST_F(GeneratorPluginScenario, TheMagicGenerationWritesTheBaseAndViewFileOpensTheFileInTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(StartOnVentesFor(CDialogChoixL4G::IDC_MAGIC7, kGeneratorMagic7));
    CPaneTable* pane = OpenTablePane("CLIENT");
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(EditMagicBase(*pane, "SALES", IDOK).shown);

    const std::string file = m_files.File("ventes.exp");
    AnswerFileDialogsWith(file);
    CString shownPath;
    m_driver.OnDialog(kMagicEndDialog, [&shownPath](CDialog& d) {
        shownPath = d.GetDlgItemText(kMagicEndPath);
        CUiTestDriver::Click(d, IDOK); // "Voir fichier..."
    });
    Command(kCmdLanguageGenerateScript);
    m_driver.AnswerCommonDialogs(nullptr);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].title, CString("Sélection d'un fichier destination"));
    ASSERT_FALSE(DialogsShown().empty());
    ASSERT_EQ(DialogsShown().back(), kMagicEndDialog);
    EXPECT_EQ(shownPath, CString(file.c_str()));
    ExpectKxEmpty();

    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = Text(file);
    EXPECT_EQ(text.substr(0, 27), "VRSN=700\r\nAPPLICATION=N\r\n\r\n");
    EXPECT_NE(LineStartingWith(text, "FILE={NAME=\"CLIENT\"").find("DBNAME=\"SALES\""), std::string::npos) << text;
    EXPECT_NE(LineStartingWith(text, "FILE={NAME=\"LIGNE\"").find("DBNAME=\"Default Database\""), std::string::npos)
        << text;

    CString shown;
    CEditDocument* editor = FrontEditor(shown);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetFilePath(), CString(file.c_str()));
    EXPECT_NE(shown.Find("FILE={NAME=\"CLIENT\""), -1) << shown.ToUtf8();
}

// NatStar: "&Génération script..." writes the class script where the user
// chose and the user-type library NATUT.EXP beside it; "Voir fichiers..."
// lists both in the result-file viewer, which opens the chosen one.
TEST_F(GeneratorPluginScenario, TheNatStarGenerationListsBothFilesInTheResultViewer)
{
    ASSERT_NO_FATAL_FAILURE(StartOnVentesFor(CDialogChoixL4G::IDC_NATSTAR, kGeneratorNatStar));
    const std::string script = m_files.File("VENTES.EXP");
    const std::string library = m_files.File("NATUT.EXP");
    AnswerFileDialogsWith(script);
    CString shownScript, shownLibrary;
    m_driver.OnDialog(kNatStarEndDialog, [&](CDialog& d) {
        shownScript = d.GetDlgItemText(kNatStarEndClassScript);
        shownLibrary = d.GetDlgItemText(kNatStarEndLibrary);
        CUiTestDriver::Click(d, IDOK); // "Voir fichiers..."
    });
    std::vector<std::string> listed;
    m_driver.OnDialog(CDialogFichiersResultat::IDD, [&](CDialog& d) {
        const CString directory = d.GetDlgItemText(CDialogFichiersResultat::IDC_DIRECTORY);
        auto* files = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogFichiersResultat::IDC_FILES));
        ASSERT_NE(files, nullptr);
        int scriptLine = -1;
        for (int i = 0; i < files->GetCount(); ++i) {
            CString line;
            files->GetText(i, line);
            // A file in the folder shown is listed by its name.
            const std::string path = directory.IsEmpty() || line.Find('/') == 0
                                         ? line.ToUtf8()
                                         : directory.ToUtf8() + "/" + line.ToUtf8();
            listed.push_back(path);
            if (path == script)
                scriptLine = i;
        }
        files->SetCurSel(scriptLine);
        CUiTestDriver::Click(d, IDOK);
    });
    Command(kCmdLanguageGenerateScript);
    m_driver.AnswerCommonDialogs(nullptr);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].title, CString("Sélectionnez un fichier destination pour le script"));
    EXPECT_EQ(shownScript, CString(script.c_str()));
    EXPECT_EQ(shownLibrary, CString(library.c_str()));
    ASSERT_FALSE(DialogsShown().empty());
    ASSERT_EQ(DialogsShown().back(), UINT(CDialogFichiersResultat::IDD));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{library, script}));
    ExpectKxEmpty();

    ASSERT_TRUE(std::filesystem::exists(script));
    ASSERT_TRUE(std::filesystem::exists(library));
    EXPECT_NE(Text(script).find("CLASS CLIENT\r\n"), std::string::npos) << Text(script);
    EXPECT_NE(Text(library).find("LIBRARY USERTYPES\r\n"), std::string::npos) << Text(library);

    CString shown;
    CEditDocument* editor = FrontEditor(shown);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetFilePath(), CString(script.c_str()));
    EXPECT_NE(shown.Find("CLASS CLIENT"), -1) << shown.ToUtf8();
}

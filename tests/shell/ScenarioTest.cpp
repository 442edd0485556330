// The running program, driven through its real windows (offscreen): its
// start, windows, files and profile between runs.

#include "checks/views/ControlesView.h"
#include "checks/views/CheckMessageListBox.h"
#include "diagram/ExchangeHost.h"
#include "diagram/Figure.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/tools/DrawingTool.h"
#include "diagram/view/MessageView.h"
#include "platform/kx/KX.h"
#include "foundation/MessageObject.h"
#include "dbgen/views/DialogReverse.h"
#include "dialogs/diagram/DeletionDialogs.h"
#include "dialogs/general/DialogAssistantDemarrage.h"
#include "transform/views/DialogGenerationMLD.h"
#include "dialogs/general/DialogInformationsUtilisateur.h"
#include "workspace/views/DialogNouveauModele.h"
#include "dialogs/relational/OngletAttribut.h"
#include "dialogs/conceptual/DialogProprietes.h"
#include "dialogs/rules/RuleSheet.h"
#include "dialogs/rules/RulesDialog.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/RegleGestion.h"
#include "dialogs/panes/ActivityPanes.h"
#include "dialogs/panes/NamedObjectPane.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/Domains.h"
#include "document/IconLibrary.h"
#include "document/ListControles.h"
#include "document/ProcessingTemplates.h"
#include "editor/text/EditDocument.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Registry.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/OptionsGenerales.h"
#include "records/ResultatControle.h"
#include "records/TransformationMCDMLD.h"
#include "shell/MainFrame.h"
#include "shell/WorkbenchApp.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "workspace/Project.h"
#include "workspace/views/ExplorerView.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <chrono>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT kRectangleToolCommand = kCmdToolRectangle; // "Dessiner" / "&Rectangle"

BOOL UserKeyExists(const CString& section)
{
    CRegistryKey key;
    return key.Open(HKEY_CURRENT_USER, GetSectionKeyPath(section));
}

TEST_F(WorkbenchScenario, FirstStartNewModelSavedReopensFromTheRecentList)
{
    const std::string saved = m_files.File("t.mlr");
    {
        SCOPED_TRACE("first start with an empty user store");
        ASSERT_FALSE(UserKeyExists("Vandrel"));
        ASSERT_TRUE(Start());
        EXPECT_TRUE(UserKeyExists("Vandrel")); // the machine's keys were copied
        EXPECT_EQ(1, std::count(DialogsShown().begin(), DialogsShown().end(), CDialogInformationsUtilisateur::IDD));
        EXPECT_EQ(CString("Anne"), GetRegString("Utilisateur", "Nom", ""));
        ASSERT_NE(Frame(), nullptr);
        EXPECT_TRUE(Frame()->IsWindowVisible());
        EXPECT_TRUE(Frame()->IsZoomed());
        // The default bars of a first start.
        EXPECT_TRUE(Frame()->GetCommandBar()->IsWindowVisible());
        EXPECT_TRUE(Frame()->GetToolsBar()->IsWindowVisible());
        EXPECT_TRUE(Frame()->GetStatusBar()->IsWindowVisible());
        // No last model type yet: the new model of start-up asks its kind (left unanswered here).
        EXPECT_EQ(1, std::count(DialogsShown().begin(), DialogsShown().end(), CDialogNouveauModele::IDD));
        EXPECT_EQ(nullptr, CurrentModel());
        // The start-up assistant is offered: posted to the frame, which shows it.
        EXPECT_EQ(1, std::count(DialogsShown().begin(), DialogsShown().end(), CDialogAssistantDemarrage::IDD));
        EXPECT_TRUE(m_app->m_unhandledCommands.empty());
    }
    {
        SCOPED_TRACE("New, a logical model, its diagram view");
        NewModel(CDialogNouveauModele::IDC_LOGICAL);
        ASSERT_NE(CurrentModel(), nullptr);
        EXPECT_EQ(m_app->GetDocTemplate(3), CurrentModel()->GetDocTemplate());
        EXPECT_EQ(3, GetRegInt("Vandrel", "Dernier modèle", 0));
        CMessageDoc* model = CurrentModel();
        CVuePartielle* shown = CurrentView()->GetActiveSubModel();
        ASSERT_NE(shown, nullptr);
        auto* table = new CTable;
        table->SetName("CLIENT");
        ASSERT_TRUE(model->AddObject(table));
        shown->AddFigure(table, FALSE);
        model->UpdateAllViews(nullptr);
        EXPECT_EQ(std::vector<CString>{"CLIENT"}, ModelObjectNames());
    }
    {
        SCOPED_TRACE("Save as t.mlr, Close");
        SaveAs(saved);
        ASSERT_TRUE(std::filesystem::exists(saved));
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, CurrentModel());
        Quit();
        EXPECT_EQ(CString(saved.c_str()), GetRegString("Recent File List", "File1", ""));
    }
    {
        SCOPED_TRACE("restart: the recent list reopens it");
        const auto userDialogs = std::count(DialogsShown().begin(), DialogsShown().end(), CDialogInformationsUtilisateur::IDD);
        ASSERT_TRUE(Start());
        // The name is known now: no user dialog.
        EXPECT_EQ(userDialogs, std::count(DialogsShown().begin(), DialogsShown().end(), CDialogInformationsUtilisateur::IDD));
        // The last type is made at start: a new logical model, not the saved one.
        EXPECT_EQ(3, m_app->GetLastModelType());
        ASSERT_NE(CurrentModel(), nullptr);
        EXPECT_TRUE(CurrentModel()->GetPathName().IsEmpty());
        Command(57616);
        ASSERT_NE(CurrentModel(), nullptr);
        EXPECT_EQ(CString(saved.c_str()), CurrentModel()->GetPathName());
        EXPECT_EQ(std::vector<CString>{"CLIENT"}, ModelObjectNames());
        Quit();
    }
    {
        SCOPED_TRACE("started on t.mlr: it opens, no assistant");
        const auto assistants = std::count(DialogsShown().begin(), DialogsShown().end(), CDialogAssistantDemarrage::IDD);
        ASSERT_TRUE(Start(CString(saved.c_str())));
        EXPECT_EQ(assistants, std::count(DialogsShown().begin(), DialogsShown().end(), CDialogAssistantDemarrage::IDD));
        ASSERT_NE(CurrentModel(), nullptr);
        EXPECT_EQ(CString(saved.c_str()), CurrentModel()->GetPathName());
        EXPECT_EQ(assistants, std::count(DialogsShown().begin(), DialogsShown().end(), CDialogAssistantDemarrage::IDD));
        EXPECT_TRUE(m_app->m_unhandledCommands.empty());
    }
}

// The user dialog of a first start has the focus in its name: what is typed
// as soon as it shows becomes the user's name.
TEST_F(WorkbenchScenario, TheNameTypedAtOnceInTheFirstStartsUserDialogIsKept)
{
    m_answerUserDialog = false;
    m_driver.OnDialog(CDialogInformationsUtilisateur::IDD, [](CDialog& d) {
        // The window manager activates the dialog; the keys go where the focus is.
        d.SetForegroundWindow();
        CUiTestDriver::PumpUntil([&] { return GetActiveWindow() == d.GetSafeHwnd(); }, 2000);
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        CUiTestDriver::SendKey(*focus, 0, "Anne");
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(Start());
    EXPECT_EQ(GetRegString("Utilisateur", "Nom", ""), CString("Anne"));
}

TEST_F(WorkbenchScenario, ATextFileOpensInTheEditor)
{
    ASSERT_TRUE(Start());
    const std::string text = m_files.File("notes.txt");
    std::ofstream(text) << "bonjour\r\n";
    CDocument* document = m_app->OpenFile(CString(text.c_str()), TRUE);
    ASSERT_NE(nullptr, m_app->GetEditorTemplate());
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(m_app->GetEditorTemplate(), document->GetDocTemplate());
    // The active text view switches the frame to the text layout and takes the tools bar away.
    AfxPumpWaitingMessages();
    EXPECT_EQ(document, Frame()->GetCurrentTextDocument());
    EXPECT_TRUE(Frame()->IsTextEditorActive());
    EXPECT_FALSE(Frame()->GetToolsBar()->IsWindowEnabled());
    EXPECT_EQ(57600u, Frame()->GetCommandBar()->GetItemID(0));
    EXPECT_EQ(13, Frame()->GetCommandBar()->GetToolBarCtrl().GetButtonCount());
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(nullptr, Frame()->GetCurrentTextDocument());
    EXPECT_TRUE(Frame()->GetToolsBar()->IsWindowEnabled());
    EXPECT_EQ(23, Frame()->GetCommandBar()->GetToolBarCtrl().GetButtonCount());
}

// File/Open with "Inclure dans l'espace de travail" ticked: the model joins
// the workspace under its model's name and the workspace is changed.
TEST_F(WorkbenchScenario, AModelOpenedIntoTheWorkspaceJoinsItUnderItsName)
{
    const std::string model = m_files.File("ventes.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/shapes.mcd", model);
    ASSERT_TRUE(Start());
    CExplorerView* explorer = Frame()->GetExplorerView();
    ASSERT_NE(explorer, nullptr);
    explorer->SetModified(FALSE);
    m_driver.AnswerCommonDialogs([model](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString(model.c_str())};
        answer.readOnly = TRUE;
        return answer;
    });
    Command(ID_FILE_OPEN);
    m_driver.AnswerCommonDialogs(nullptr);
    ASSERT_NE(CurrentModel(), nullptr);
    const CProjectDocument* entry = GetWorkspaceProject().FindDocument(CString(model.c_str()));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetName(), CurrentModel()->GetHeader()->GetModelName());
    EXPECT_TRUE(explorer->IsModified());
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A model with every plain figure opens through File/Open in the diagram view
// as the library shows it; a rectangle drawn by the mouse with the tool of the
// "Dessiner" menu goes with Ctrl+Z, and the model closes unsaved.
TEST_F(WorkbenchScenario, ShapesModelOpensThroughFileOpenAndARectangleDrawnGoesWithCtrlZ)
{
    const std::string model = m_files.File("shapes.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/shapes.mcd", model);
    const std::string stored = FileBytes(model);
    // As the library's view of the model shows it, but with the program's page colour (the window
    // text colour) for the page limits.
    const std::string reference = std::string(VANDREL_TEST_DATA_DIR) + "/shell/view-shapes.png";
    ASSERT_TRUE(Start());
    // The main window made wider than the screen, so that the model's window
    // below finds room beside the explorer.
    Frame()->ShowWindow(SW_RESTORE);
    Frame()->MoveWindow(0, 0, 1000, 800);
    Open(model);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CString(model.c_str()), CurrentModel()->GetPathName());
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetZoom(), 7);
    ASSERT_NE(view->GetActiveSubModel(), nullptr);
    EXPECT_EQ(view->GetActiveSubModel()->GetCode(), 1);
    EXPECT_EQ(view->GetFigureCount(), 8);
    EXPECT_TRUE(view->IsActive());
    // The model's window dragged larger, so that its view shows every figure of the sub-model.
    CFrameWnd* window = view->GetParentFrame();
    ASSERT_NE(window, nullptr);
    CRect outer, inner;
    window->GetWindowRect(&outer);
    view->GetWindowRect(&inner);
    window->MoveWindow(0, 0, 620 + outer.Width() - inner.Width(), 300 + outer.Height() - inner.Height());
    Pump();
    view->GetWindowRect(&inner);
    EXPECT_EQ(inner.Size(), CSize(620, 300));
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, reference, 64, 40, &why)) << why;

    {
        SCOPED_TRACE("a rectangle drawn by the mouse");
        Command(kRectangleToolCommand);
        ASSERT_NE(view->GetCurrentTool(), nullptr);
        EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 4);
        auto client = [view](int x, int y) {
            CPoint point(x, y);
            view->LogicalToClient(&point);
            return point;
        };
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::Move, client(30, 200));
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::LeftDown, client(30, 200));
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::Move, client(120, 250));
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::Move, client(200, 280));
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::LeftUp, client(200, 280));
        Pump();
        ASSERT_EQ(view->GetFigureCount(), 9);
        CVuePartielle* shown = view->GetActiveSubModel();
        auto* drawn = dynamic_cast<CRectangle*>(shown->GetFigureAt(8, CVuePartielle::kDrawingOrder));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->GetKind(), CRectangle::kRectangle);
        EXPECT_EQ(drawn->GetRect(), CRect(30, 200, 200, 280));
        EXPECT_TRUE(CurrentModel()->IsModified());
    }
    {
        SCOPED_TRACE("Ctrl+Z takes it away");
        CUiTestDriver::SendKey(*view, 'Z', CString(), FCONTROL);
        Pump();
        EXPECT_EQ(view->GetFigureCount(), 8);
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, reference, 64, 40, &why)) << why;
    }
    {
        SCOPED_TRACE("the sub-model extracted into a new model");
        CMessageDoc* source = CurrentModel();
        const CString sourceName = view->GetActiveSubModel()->GetName();
        // Only a model that holds model objects is extracted from.
        Command(kCmdExtractSubModel);
        EXPECT_EQ(CurrentModel(), source);
        auto* entity = new CMessageObject;
        entity->SetTypeCode(7);
        entity->SetName("CLIENT");
        ASSERT_TRUE(source->AddObject(entity));
        Command(kCmdExtractSubModel);
        Pump();
        CMessageDoc* extract = CurrentModel();
        ASSERT_NE(extract, nullptr);
        ASSERT_NE(extract, source);
        CMessageView* target = CurrentView();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetFigureCount(), 8);
        EXPECT_EQ(view->GetFigureCount(), 8);
        const CDocumentHeader* header = extract->GetHeader();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetOriginPath(), source->GetPathName());
        EXPECT_EQ(header->GetOriginSubModelCode(), 1);
        EXPECT_FALSE(header->IsNewModel());
        const CVuePartielle* extracted = target->GetActiveSubModel();
        ASSERT_NE(extracted, nullptr);
        EXPECT_EQ(extracted->GetName(), sourceName);
        EXPECT_EQ(extracted->GetLabel(), CString("Extrait de shapes.mcd : ") + sourceName);
        EXPECT_EQ(extract->GetWorkspaceName(), CString("Extrait de ") + source->GetWorkspaceName());
        // An extract is not extracted again.
        Command(kCmdExtractSubModel);
        EXPECT_EQ(CurrentModel(), extract);
        m_boxAnswer = IDNO;
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(CurrentModel(), source);
        view = CurrentView();
        ASSERT_NE(view, nullptr);
    }
    {
        SCOPED_TRACE("closed without saving");
        const size_t asked = m_boxes.size();
        m_boxAnswer = IDNO;
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, CurrentModel());
        EXPECT_EQ(asked + 1, m_boxes.size()); // the save question, answered "No"
        EXPECT_EQ(stored, FileBytes(model));
    }
}

// Named relative to the folder the program starts in, the model keeps its full
// path: start-up moves to the default directory, where a save would otherwise go.
TEST_F(WorkbenchScenario, AModelNamedRelativelyOnTheCommandLineKeepsItsFullPath)
{
    const std::string model = m_files.File("shapes.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/shapes.mcd", model);
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(m_files.Path());
    const BOOL ok = Start("./shapes.mcd");
    std::filesystem::current_path(started);
    ASSERT_TRUE(ok);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CString(model.c_str()), CurrentModel()->GetPathName());
}

// "&Quitter" of the File menu, offered in every menu the frame shows, ends
// the program as the close box does: a modified model is offered for saving
// first, and Cancel there keeps the program running.
TEST_F(WorkbenchScenario, QuitEndsTheProgramAsTheCloseBoxDoes)
{
    ASSERT_TRUE(Start());
    const auto quitState = [this] {
        CMenu* file = Frame()->GetMenu()->GetSubMenu(0);
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->GetSafeHmenu()), 0);
        return file->GetMenuState(ID_APP_EXIT, MF_BYCOMMAND);
    };
    EXPECT_EQ(quitState() & MF_GRAYED, 0u) << "no model";
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(quitState() & MF_GRAYED, 0u) << "the model's menu";
    CurrentModel()->SetModifiedFlag(TRUE);

    m_boxes.clear();
    m_boxAnswer = IDCANCEL;
    Command(ID_APP_EXIT);
    EXPECT_EQ(m_boxes.size(), 1u); // the save question
    ASSERT_NE(m_app->m_pMainWnd, nullptr);
    EXPECT_NE(CurrentModel(), nullptr);

    m_boxAnswer = IDNO;
    Command(ID_APP_EXIT);
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(Frame(), nullptr);
}

// The answers outlive the test body: the run still ends in TearDown.
class ProjectClosingScenario : public WorkbenchScenario {
protected:
    std::vector<CString> m_asked;
    int m_closeAnswer = IDNO;
    int m_saveAnswer = IDCANCEL;
};

// "Fermer projet": the open models close first. Declining the question
// leaves them open and the project goes; a model whose save is cancelled
// keeps the project; saying no to its save closes it.
TEST_F(ProjectClosingScenario, ClosingTheProjectClosesItsOpenModelsFirst)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    ASSERT_EQ(Frame()->GetModelViewCount(), 2);
    CurrentModel()->SetModifiedFlag(TRUE);
    const CString closeQuestion = GetDLLText(12021);
    m_driver.AnswerMessageBoxes([this, closeQuestion](const MessageBoxRequest& box) {
        m_asked.push_back(box.text);
        return box.text == closeQuestion ? m_closeAnswer : m_saveAnswer;
    });
    const CString projectPath(m_files.File("Commerce.PRJ").c_str());
    CProject& project = GetWorkspaceProject();

    struct Step {
        int close, save;
        size_t questions; // the close question, then the save question
        int viewsLeft;
        bool projectKept;
    };
    const Step steps[] = {
        {IDNO, IDCANCEL, 1, 2, false},
        {IDYES, IDCANCEL, 2, 1, true},
        {IDYES, IDNO, 2, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.viewsLeft);
        project.SetPath(projectPath);
        m_closeAnswer = step.close;
        m_saveAnswer = step.save;
        m_asked.clear();
        Command(kCmdCloseProject);
        ASSERT_EQ(m_asked.size(), step.questions);
        EXPECT_EQ(m_asked[0], closeQuestion);
        EXPECT_EQ(Frame()->GetModelViewCount(), step.viewsLeft);
        EXPECT_EQ(project.GetPath() == projectPath, step.projectKept);
    }
}

// Qt's own dialogs speak the program's language: File/Open, shown for real
// (no test answer), labels its fields in French, or in English once the
// "Langue" setting chooses the English variant.
TEST_F(WorkbenchScenario, TheFileDialogSpeaksTheProgramsLanguage)
{
    const struct {
        int language;
        std::vector<CString> labels;
    } cases[] = {
        {0, {"Voir dans :", "&Nom de fichier :", "Fichiers de type :"}},
        {1, {"Look in:", "File &name:", "Files of type:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WriteRegInt("Vandrel", "Langue", c.language);
        ASSERT_TRUE(Start());
        std::vector<CString> labels;
        const CCommonDialogHook driver = SetCommonDialogHook(nullptr);
        CUiTestDriver::LookAtNextModalWindow([&](const CUiTestDriver::ModalWindowView& dialog) { labels = dialog.labels; });
        Command(ID_FILE_OPEN);
        SetCommonDialogHook(driver);
        EXPECT_EQ(labels, c.labels);
        Quit();
    }
    AfxSetResourceLanguage(0); // the runs of later tests are French
}

// The model window that a start makes at once (the last model type known),
// right after the frame shows maximised, opens as large as later ones: most
// of the frame's client area.
TEST_F(WorkbenchScenario, AModelWindowMadeAtStartTakesMostOfTheClientArea)
{
    ASSERT_TRUE(Start());
    Quit();
    WriteRegInt("Vandrel", "Dernier modèle", CMessageDoc::kLogical);
    ASSERT_TRUE(Start());
    ASSERT_NE(CurrentModel(), nullptr);
    const auto sizes = [this] {
        CRect area, window;
        Frame()->GetMDIClient()->GetClientRect(&area);
        Frame()->MDIGetActive()->GetWindowRect(&window);
        return std::pair{area.Size(), window.Size()};
    };
    const auto [area, window] = sizes();
    EXPECT_GT(window.cx, area.cx / 2);
    EXPECT_GT(window.cy, area.cy / 2);
    // As one made later (the frame's own border aside, which the window manager sets).
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    EXPECT_NEAR(sizes().second.cx, window.cx, 8);
    EXPECT_NEAR(sizes().second.cy, window.cy, 8);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// Every 10 minutes, the stamp taken at 12:00:59: the first save comes at the
// first idle call from 12:11:00; a refused save moves the stamp all the same.
TEST_F(WorkbenchScenario, AutoSaveEveryTenMinutesFromTheFirstStamp)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    ASSERT_NE(CurrentModel(), nullptr);
    COptionsGenerales* options = GetOptionsGenerales();
    options->SetAutoSave(TRUE);
    options->SetAutoSaveMinutes(10);
    options->SetConfirmAutoSave(TRUE);
    CurrentModel()->SetModifiedFlag(TRUE);
    m_boxAnswer = IDCANCEL; // each save question is refused
    auto idleAt = [this](int hour, int minute, int second) {
        m_now = CTime(2026, 1, 5, hour, minute, second);
        m_app->OnIdle(0);
        return m_boxes.size();
    };
    const size_t before = m_boxes.size();
    EXPECT_EQ(before, idleAt(12, 0, 59));     // the stamp
    EXPECT_EQ(before, idleAt(12, 10, 59));
    EXPECT_EQ(before + 1, idleAt(12, 11, 0)); // asked, refused
    EXPECT_FALSE(m_app->IsAutoSaving());
    EXPECT_EQ(before + 1, idleAt(12, 12, 0)); // the refused save moved the stamp to 12:11:00
    EXPECT_EQ(before + 1, idleAt(12, 21, 59));
    EXPECT_EQ(before + 2, idleAt(12, 22, 0));
    EXPECT_TRUE(CurrentModel()->IsModified());
    options->SetAutoSave(FALSE);
    m_boxAnswer = IDNO; // closing: the model is not saved
}

// The reverse-engineering entry of the File menu fills a new logical model,
// whatever model is current: its view shows the reverse dialog, whose run
// fills that model.
TEST_F(WorkbenchScenario, ReverseEngineeringStartsANewLogicalModel)
{
    // The program's data folder holds the drivers as the build made them.
    const std::filesystem::path shipped = std::filesystem::path(VANDREL_BUILT_DATA_DIR) / "drivers";
    const std::filesystem::path data = std::filesystem::path(m_settings.MachineDir().Path()) / "drivers";
    std::filesystem::create_directories(data);
    for (const char* name : {"POSTGRESQL.VRD", "SQLITE.VRD"})
        std::filesystem::copy_file(shipped / name, data / name);
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageDoc* conceptual = CurrentModel();
    ASSERT_NE(conceptual, nullptr);
    // The run itself is the exchange's: noted here, with the driver it finds in KX.
    struct RecordingReverse : CExchangeHost {
        void ExportRecords(CDiagramState*, const CString&) override {}
        void ReverseEngineer(CDiagramState* state, int kind, const CString& path) override
        {
            EXPECT_EQ(path, "");
            EXPECT_NE(VRKXGetInterfaceDriver(), nullptr);
            runs.emplace_back(dynamic_cast<CMessageView*>(state), kind);
        }
        std::vector<std::pair<CMessageView*, int>> runs;
    } reverse;
    CExchangeHost* previous = SetExchangeHost(&reverse);
    std::vector<std::pair<CMessageView*, int>>& runs = reverse.runs;
    int drivers = 0;
    m_driver.OnDialog(CDialogReverse::IDD, [&](CDialog& d) {
        auto* odbc = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(CDialogReverse::IDC_ODBC_DRIVERS));
        drivers = odbc->GetCount();
        CUiTestDriver::Click(d, CDialogReverse::IDC_ODBC_START);
    });
    Command(kCmdReverseDatabase);
    SetExchangeHost(previous);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_NE(CurrentModel(), conceptual);
    EXPECT_EQ(CurrentModel()->GetModelKind(), CMessageDoc::kLogical);
    // The shipped drivers, and the run on the new model's view.
    EXPECT_EQ(drivers, 2);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, CurrentView());
    EXPECT_EQ(runs[0].second, CDialogReverse::kReverseOdbc);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// "E&diteur..." on an SQL view's figure shows the view's text in the editor;
// asked again, the same window comes forward instead of a second one.
TEST_F(WorkbenchScenario, TheSqlViewEditorCommandTwiceShowsOneEditorWindow)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    auto* sqlView = new CVueSQL;
    sqlView->SetName("V_CLIENTS");
    CurrentModel()->AddObject(sqlView);
    CFigure* figure = view->GetActiveSubModel()->AddFigure(sqlView, FALSE);
    ASSERT_NE(figure, nullptr);
    figure->SetRect(20, 20, 120, 80);
    view->SelectFigure(figure);
    const auto editorsOf = [this](const CMessageObject* object) {
        int count = 0;
        CDocTemplate* editors = m_app->GetEditorTemplate();
        for (POSITION pos = editors->GetFirstDocPosition(); pos;) {
            auto* text = dynamic_cast<CEditDocument*>(editors->GetNextDoc(pos));
            count += text && text->GetObject() == object ? 1 : 0;
        }
        return count;
    };
    view->SendMessage(WM_COMMAND, kCmdSqlViewEditor);
    Pump();
    EXPECT_EQ(editorsOf(sqlView), 1);
    view->SendMessage(WM_COMMAND, kCmdSqlViewEditor);
    Pump();
    EXPECT_EQ(editorsOf(sqlView), 1);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// The activity tool's tip names the activity as the current sub-model's
// template does, cut to what the request holds; other tools keep theirs.
// A damaged library of the installation: the start says so, the main window
// comes up without it (with the default check profiles) and the file is left
// as it was, for whoever can mend it.
TEST_F(WorkbenchScenario, ADamagedLibraryIsReportedAndTheProgramStartsWithoutIt)
{
    for (int kind : {kDirDomains, kDirCheckProfiles, kDirTemplates, kDirIcons})
        WriteRegString(GetDLLText(30), GetDLLText(31 + kind), CString(m_files.Path().c_str()));
    const struct {
        const char* file;
        std::function<BOOL()> write; // as the library itself writes it
    } cases[] = {
        {CListControles::kFileName,
         [] {
             CListControles library;
             library.CreateDefaults();
             return library.Save();
         }},
        {CListDomaines::kFileName,
         [] {
             CListDomaines library;
             library.AddOnce(new CDomaine("Montant"));
             return library.Save();
         }},
        {CListModelesTraitement::kFileName,
         [] {
             CListModelesTraitement library;
             auto* flow = new CModeleTraitement;
             flow->SetName("Flux");
             library.AddOnce(flow);
             return library.Save();
         }},
        {CBibliothequeIcones::kFileName,
         [] {
             CBibliothequeIcones library;
             library.AddCategory("Animaux");
             return library.Save();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = m_files.File(c.file);
        ASSERT_TRUE(c.write());
        std::vector<unsigned char> damaged = vtest::ReadAll(path);
        damaged.resize(damaged.size() - 3);
        vtest::WriteAll(path, std::string(damaged.begin(), damaged.end()));
        m_boxes.clear();
        ASSERT_TRUE(Start());
        ASSERT_NE(Frame(), nullptr);
        EXPECT_TRUE(Frame()->IsWindowVisible());
        EXPECT_EQ(1, std::count_if(m_boxes.begin(), m_boxes.end(),
                                   [&](const CString& text) { return text.Find(CString(path.c_str())) >= 0; }));
        EXPECT_EQ(3, Frame()->GetControles()->GetCount()) << "the default check profiles";
        EXPECT_EQ(0, Frame()->GetDomaines()->GetCount());
        EXPECT_EQ(0, Frame()->GetModelesTraitement()->GetCount());
        Quit();
        EXPECT_EQ(vtest::ReadAll(path), damaged) << "the file as it was";
        std::filesystem::remove(path);
    }
}

// A last workspace or a check-profile library that is no plain file (a pipe
// nobody writes, a link to an endless device) is refused with a message
// naming it: the frame is up within five seconds, with the default check
// profiles and no workspace.
TEST_F(WorkbenchScenario, APipeAsLastWorkspaceOrCheckProfilesLetsTheFrameUpWithAMessage)
{
    const vtest::NotPlainFiles others(m_files, "W", ".ws");
    const std::string profiles = m_files.File(CListControles::kFileName);
    for (const std::string& workspace : others.Both()) {
        SCOPED_TRACE(workspace);
        std::filesystem::remove(profiles);
        if (workspace == others.pipe)
            ASSERT_EQ(::mkfifo(profiles.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", profiles);
        WriteRegString(AfxLoadString(kIdsWorkspaceSection), AfxLoadString(kIdsWorkspacePath), CString(workspace.c_str()));
        m_boxes.clear();
        ::alarm(60); // a start that hangs ends the test program rather than the run
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(Start());
        const auto elapsed = std::chrono::steady_clock::now() - started;
        ::alarm(0);
        EXPECT_LT(elapsed, std::chrono::seconds(5));
        ASSERT_NE(Frame(), nullptr);
        EXPECT_TRUE(Frame()->IsWindowVisible());
        for (const std::string& refused : {workspace, profiles})
            EXPECT_EQ(1, std::count_if(m_boxes.begin(), m_boxes.end(),
                                       [&](const CString& text) { return text.Find(CString(refused.c_str())) >= 0; }))
                << refused;
        EXPECT_EQ(3, Frame()->GetControles()->GetCount()) << "the default check profiles";
        EXPECT_TRUE(GetWorkspacePath().IsEmpty());
        Quit();
    }
}

// What reaches the program's main is shown before it ends, with 1.
TEST_F(WorkbenchScenario, AnExceptionThatReachesTheProgramIsShownAndEndsItWithOne)
{
    class CFailingApp : public CWorkbenchApp {
    public:
        explicit CFailingApp(std::function<void()> fail) : m_fail(std::move(fail)) {}
        BOOL InitInstance() override
        {
            m_fail();
            return TRUE;
        }

    private:
        std::function<void()> m_fail;
    };
    const struct {
        std::function<void()> fail;
        CString shown;
    } cases[] = {
        {[] { AfxThrowArchiveException(CArchiveException::endOfFile); }, CArchiveException(CArchiveException::endOfFile).GetErrorMessage()},
        {[] { throw std::runtime_error("plus de place"); }, "plus de place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.ToUtf8());
        m_boxes.clear();
        CFailingApp app(c.fail);
        char program[] = "vandrel";
        char* argv[] = {program, nullptr};
        EXPECT_EQ(1, app.RunProgram(1, argv));
        EXPECT_EQ(m_boxes, std::vector<CString>{c.shown});
    }
}

TEST_F(WorkbenchScenario, TheActivityToolTipFollowsTheSubModelsTemplate)
{
    ASSERT_TRUE(Start());
    auto tipOf = [this](UINT id) {
        TOOLTIPTEXTA request;
        request.hdr.code = TTN_NEEDTEXTA;
        request.hdr.idFrom = id;
        Frame()->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&request));
        return CString(request.szText);
    };
    NewModel(CDialogNouveauModele::IDC_LOGICAL);
    EXPECT_EQ(tipOf(CMainFrame::kActivityToolCommand), CString()); // no template: the framework's tip
    m_boxAnswer = IDNO;

    ASSERT_NE(Frame()->GetModelesTraitement(), nullptr);
    auto* flow = new CModeleTraitement;
    flow->SetName("Flux");
    flow->SetActivityName(CString(std::string(100, 'T').c_str()));
    Frame()->GetModelesTraitement()->AddOnce(flow);
    NewProcessingModel("Flux");
    ASSERT_NE(CurrentModel(), nullptr);
    ASSERT_EQ(CurrentModel()->GetModelKind(), CMessageDoc::kProcessing);
    EXPECT_EQ(tipOf(CMainFrame::kActivityToolCommand), CString(std::string(79, 'T').c_str()));
    EXPECT_EQ(tipOf(kRectangleToolCommand), CString());
}

// The figure an object tool makes shows as soon as the mouse is released,
// in a new model of each kind: the screen is checked after each step, and a
// figure left unpainted until something repaints the view fails there.
TEST_F(WorkbenchScenario, AnObjectToolsFigureShowsAsSoonAsTheMouseIsReleased)
{
    using N = CDialogNouveauModele;
    struct Case {
        const char* what;
        UINT kind;
        UINT tool;
        UINT dialog = 0; // a kind to choose first: its dialog, the first and last buttons and the one chosen
        int first = 0, last = 0, chosen = 0;
    };
    const Case cases[] = {
        {"entity", N::IDC_CONCEPTUAL, 32841},
        {"relationship", N::IDC_CONCEPTUAL, 32855},
        {"constraint", N::IDC_CONCEPTUAL, 33004, 13011, 8044, 8046, 8045},
        {"inheritance", N::IDC_CONCEPTUAL, 33006, 13014, 8047, 8048, 8047},
        {"rule", N::IDC_CONCEPTUAL, 33019},
        {"table", N::IDC_LOGICAL, 35010},
        {"SQL view", N::IDC_LOGICAL, 20282},
        {"message", N::IDC_PROCESSING, 20018},
        {"actor", N::IDC_PROCESSING, 20031},
        {"domain", N::IDC_PROCESSING, 20063},
        {"activity", N::IDC_PROCESSING, 20090},
        {"work station", N::IDC_PROCESSING, 20224},
    };
    ASSERT_TRUE(Start());
    // A processing model takes a type, named here.
    ASSERT_NE(Frame()->GetModelesTraitement(), nullptr);
    auto* flow = new CModeleTraitement;
    flow->SetName("Flux");
    Frame()->GetModelesTraitement()->AddOnce(flow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == N::IDC_PROCESSING)
            NewProcessingModel("Flux");
        else
            NewModel(c.kind);
        CMessageView* view = CurrentView();
        ASSERT_NE(view, nullptr);
        if (c.dialog)
            m_driver.OnDialog(c.dialog, [c](CDialog& d) {
                d.CheckRadioButton(c.first, c.last, c.chosen);
                CUiTestDriver::Click(d, IDOK);
            });
        Command(c.tool);
        using M = CUiTestDriver::Mouse;
        for (M input : {M::Move, M::LeftDown, M::LeftUp})
            CUiTestDriver::SendMouse(*view, input, CPoint(80, 60));
        Pump();
        EXPECT_GT(view->GetFigureCount(), 0);
        m_boxAnswer = IDNO; // closing: nothing is saved
        Command(ID_FILE_CLOSE);
    }
}

} // namespace

// The properties window on an opened model: the entity's tabs, a name taken
// by another entity (kept, or the other entity's figure put in its place and
// taken back by one Edit/Undo), and an edit that survives saving and reopening.
TEST_F(WorkbenchScenario, TheEntityPaneRenamesOffersTheNamesakeAndItsEditsAreSaved)
{
    const std::string model = m_files.File("conceptual.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    ASSERT_TRUE(Start());
    Open(model);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    CMessageDoc* doc = CurrentModel();
    CPropertiesWindow* window = Frame()->GetPropertiesWindow();
    const auto entity = [&](const char* name) { return doc->FindObject(1, name); };
    const auto show = [&](const char* name) {
        CFigure* figure = view->GetActiveSubModel()->FindFigureOf(entity(name), nullptr, nullptr);
        view->DeselectFigure(nullptr);
        view->SelectFigure(figure, FALSE);
        window->Show(SW_SHOW);
        view->UpdatePropertiesWindow();
        Pump();
        return figure;
    };
    CFigure* client = show("CLIENT");
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(window->GetObject(), entity("CLIENT"));
    EXPECT_EQ((std::vector<UINT>{window->GetTabLabel(0), window->GetTabLabel(1), window->GetTabLabel(2),
                                 window->GetTabLabel(3)}),
              (std::vector<UINT>{1073, 1076, 1077, 1075}));
    PropertyPane* pane = window->GetCurrentPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgItemText(NamedObjectPane::kNameEdit), CString("CLIENT"));

    // Another entity's name takes the mouse; a click asks; "Non" keeps CLIENT.
    m_boxAnswer = IDNO;
    pane->SetDlgItemText(NamedObjectPane::kNameEdit, "COMMANDE");
    EXPECT_EQ(CWnd::GetCapture(), pane);
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Pump();
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back(), AfxLoadString(1226));
    EXPECT_EQ(pane->GetDlgItemText(NamedObjectPane::kNameEdit), CString("CLIENT"));
    EXPECT_NE(entity("CLIENT"), nullptr);
    EXPECT_FALSE(doc->IsModified());

    // "Oui": COMMANDE's figure takes CLIENT's place and CLIENT goes.
    const CRect place = client->GetRect();
    CMessageObject* order = entity("COMMANDE");
    m_boxAnswer = IDYES;
    pane->SetDlgItemText(NamedObjectPane::kNameEdit, "COMMANDE");
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Pump();
    EXPECT_EQ(entity("CLIENT"), nullptr);
    CFigure* placed = view->GetFirstSelected();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetModelObject(), order);
    EXPECT_EQ(placed->GetRect().TopLeft(), place.TopLeft());
    EXPECT_EQ(doc->GetUndoBlock()->GetLabel(), NamedObjectPane::kDuplicateUndoLabel);
    Command(ID_EDIT_UNDO);
    EXPECT_NE(entity("CLIENT"), nullptr);
    EXPECT_EQ(order->GetViewerIds().GetSize(), 1);

    // A description typed and entered is saved with the model.
    show("CLIENT");
    pane = window->GetCurrentPane();
    ASSERT_NE(pane, nullptr);
    pane->SetDlgItemText(NamedObjectPane::kDescriptionEdit, "Personne qui commande");
    CUiTestDriver::SendKey(*pane, VK_RETURN);
    Pump();
    EXPECT_EQ(entity("CLIENT")->GetLibelle(), CString("Personne qui commande"));
    Command(ID_FILE_SAVE);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(CurrentModel(), nullptr);
    Open(model);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CurrentModel()->FindObject(1, "CLIENT")->GetLibelle(), CString("Personne qui commande"));
}

// A double-clicked entity shows its tabs, whose editor button opens the
// property list; a table's opens its definition sheet. What either adds goes
// with one Edit/Undo.
TEST_F(WorkbenchScenario, TheEditorsOfADoubleClickedEntityAndTableAddItemsThatOneUndoTakesBack)
{
    const std::string conceptual = m_files.File("conceptual.mcd");
    const std::string logical = m_files.File("logical.mlr");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", conceptual);
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/logical.mlr", logical);
    ASSERT_TRUE(Start());
    const auto doubleClick = [this](WORD typeCode, const char* name) {
        CMessageView* view = CurrentView();
        ASSERT_NE(view, nullptr);
        CFigure* figure =
            view->GetActiveSubModel()->FindFigureOf(CurrentModel()->FindObject(typeCode, name), nullptr, nullptr);
        ASSERT_NE(figure, nullptr);
        CRect rect = figure->GetRect();
        view->LogicalRectToClient(&rect);
        const CPoint at(rect.CenterPoint().x, rect.top + 5); // the title, not a row
        using M = CUiTestDriver::Mouse;
        for (M input : {M::Move, M::LeftDown, M::LeftUp, M::LeftDoubleClick, M::LeftUp})
            CUiTestDriver::SendMouse(*view, input, at);
        Pump();
        CPropertiesWindow* window = Frame()->GetPropertiesWindow();
        ASSERT_TRUE(window->IsWindowVisible());
        ASSERT_EQ(window->GetObject(), figure->GetModelObject());
        CUiTestDriver::Click(*window, CPropertiesWindow::IDC_EXTRA);
        Pump();
    };

    Open(conceptual);
    bool listed = false;
    m_driver.OnDialog(CDialogProprietes::IDD, [&](CDialog& d) {
        listed = true;
        d.SetDlgItemText(CDialogProprietes::IDC_NAME, "TELEPHONE");
        CUiTestDriver::Click(d, CDialogProprietes::IDC_CREATE);
        CUiTestDriver::Click(d, IDCANCEL); // "Fermer" after the change
    });
    doubleClick(1, "CLIENT");
    EXPECT_TRUE(listed);
    EXPECT_NE(CurrentModel()->FindObject(4, "CLIENT.TELEPHONE"), nullptr);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(CurrentModel()->FindObject(4, "CLIENT.TELEPHONE"), nullptr);

    Open(logical);
    ASSERT_EQ(CurrentModel()->GetModelKind(), CMessageDoc::kLogical);
    bool sheetShown = false;
    m_driver.OnPropertySheet(COngletAttribut::IDD, [&](CPropertySheet& sheet) {
        sheetShown = true;
        CPropertyPage* tab = CUiTestDriver::ShowPage(sheet, COngletAttribut::IDD);
        ASSERT_NE(tab, nullptr);
        tab->SetDlgItemText(COngletAttribut::IDC_NAME, "TELEPHONE");
        CUiTestDriver::Click(*tab, COngletAttribut::IDC_CREATE);
        EXPECT_EQ(sheet.GetDlgItemText(IDOK), CString("Fermer"));
        CUiTestDriver::Click(sheet, IDOK);
    });
    doubleClick(CTable::kTypeCode, "CLIENT");
    EXPECT_TRUE(sheetShown);
    EXPECT_NE(CurrentModel()->FindObject(6, "CLIENT.TELEPHONE"), nullptr);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(CurrentModel()->FindObject(6, "CLIENT.TELEPHONE"), nullptr);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// With two models open, the sheet that the properties window opens for a
// table of the second leaves the second model's window active: when the
// frame gets the activation back (the window manager gives it when the
// sheet goes), the focus goes to the active model window, not to the first.
TEST_F(WorkbenchScenario, ASheetFromThePropertiesWindowLeavesItsModelWindowActive)
{
    const std::string conceptual = m_files.File("conceptual.mcd");
    const std::string logical = m_files.File("logical.mlr");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", conceptual);
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/logical.mlr", logical);
    ASSERT_TRUE(Start());
    Open(conceptual);
    Open(logical);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    CMDIChildWnd* logicalWindow = Frame()->MDIGetActive();
    ASSERT_EQ(logicalWindow, view->GetParentFrame());
    const auto activate = [](CWnd& window) {
        window.SetForegroundWindow();
        CUiTestDriver::PumpUntil([&] { return GetActiveWindow() == window.GetSafeHwnd(); }, 2000);
        ASSERT_EQ(GetActiveWindow(), window.GetSafeHwnd());
    };
    activate(*Frame());

    CFigure* figure = view->GetActiveSubModel()->FindFigureOf(CurrentModel()->FindObject(CTable::kTypeCode, "CLIENT"),
                                                              nullptr, nullptr);
    ASSERT_NE(figure, nullptr);
    CRect rect = figure->GetRect();
    view->LogicalRectToClient(&rect);
    const CPoint title(rect.CenterPoint().x, rect.top + 5);
    using M = CUiTestDriver::Mouse;
    for (M input : {M::Move, M::LeftDown, M::LeftUp, M::LeftDoubleClick, M::LeftUp})
        CUiTestDriver::SendMouse(*view, input, title);
    Pump();
    CPropertiesWindow* window = Frame()->GetPropertiesWindow();
    ASSERT_TRUE(window->IsWindowVisible());
    activate(*window); // the user clicks in it

    bool shown = false;
    m_driver.OnPropertySheet(COngletAttribut::IDD, [&](CPropertySheet& sheet) {
        shown = true;
        activate(sheet); // the window manager activates a window that opens
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    CUiTestDriver::Click(*window, CPropertiesWindow::IDC_EXTRA);
    Pump();
    EXPECT_TRUE(shown);
    activate(*Frame());
    Pump();
    EXPECT_EQ(Frame()->MDIGetActive(), logicalWindow);
    EXPECT_EQ(CurrentView(), view);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// "Règles.." of a conceptual model: a rule created there and its definition
// sheet opened on it through "&Composition...", the sheet's properties page
// tying it to CLIENT.CODE_CLIENT; one Edit/Undo takes both back.
TEST_F(WorkbenchScenario, ARuleCreatedInTheRulesDialogIsComposedInItsSheetAndOneUndoTakesItBack)
{
    constexpr UINT kRulesCommand = kCmdUserRules;
    const std::string model = m_files.File("conceptual.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    ASSERT_TRUE(Start());
    Open(model);
    CMessageDoc* doc = CurrentModel();
    ASSERT_NE(doc, nullptr);
    CMessageObject* identifier = doc->FindObject(4, "CLIENT.CODE_CLIENT");
    ASSERT_NE(identifier, nullptr);
    bool composed = false;
    m_driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        using D = CDialogRegles;
        d.SetDlgItemText(D::IDC_NAME, "R_REMISE");
        CUiTestDriver::Click(d, IDOK);
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_LIST));
        ASSERT_NE(list, nullptr);
        list->SetSel(-1, FALSE);
        for (int i = 0; i < list->GetCount(); ++i)
            if (static_cast<CMessageObject*>(list->GetItemDataPtr(i))->GetName() == "R_REMISE")
                list->SetSel(i, TRUE);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
        m_driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
            composed = true;
            using P = COngletRegleProprietes;
            CPropertyPage* page = CUiTestDriver::ShowPage(sheet, P::IDD);
            ASSERT_NE(page, nullptr);
            auto* owners = DYNAMIC_DOWNCAST(CComboBox, page->GetDlgItem(P::IDC_OWNERS));
            ASSERT_NE(owners, nullptr);
            owners->SetCurSel(owners->FindStringExact(-1, "CLIENT"));
            page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_OWNERS, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(owners->GetSafeHwnd()));
            auto* candidates = DYNAMIC_DOWNCAST(CListBox, page->GetDlgItem(P::IDC_CANDIDATES));
            ASSERT_NE(candidates, nullptr);
            for (int i = 0; i < candidates->GetCount(); ++i)
                if (candidates->GetItemDataPtr(i) == identifier)
                    candidates->SetSel(i, TRUE);
            page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_CANDIDATES, LBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(candidates->GetSafeHwnd()));
            CUiTestDriver::Click(*page, P::IDC_ADD);
            CUiTestDriver::Click(sheet, IDOK);
        });
        CUiTestDriver::Click(d, D::IDC_COMPOSITION);
        d.SetDlgItemText(D::IDC_NAME, "");
        CUiTestDriver::Click(d, IDOK); // an empty name closes
    });
    Command(kRulesCommand);
    EXPECT_TRUE(composed);
    auto* rule = dynamic_cast<CRegleGestion*>(doc->FindObject(CRegleGestion::kTypeCode, "R_REMISE"));
    ASSERT_NE(rule, nullptr);
    EXPECT_NE(rule->GetCompositionLink(identifier, 0), nullptr);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->FindObject(CRegleGestion::kTypeCode, "R_REMISE"), nullptr);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// A double-clicked activity of a processing model shows its "Détail" tab,
// whose text is kept when another tab is chosen and goes with one Edit/Undo.
TEST_F(WorkbenchScenario, TheDetailOfADoubleClickedActivityIsEditedInItsTabAndUndone)
{
    const std::string model = m_files.File("processing.mga");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/processing.mga", model);
    ASSERT_TRUE(Start());
    Open(model);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    CFigure* figure = nullptr;
    for (int i = 0; !figure && i < view->GetActiveSubModel()->GetFigureCount(CVuePartielle::kDrawingOrder); ++i) {
        CFigure* candidate = view->GetActiveSubModel()->GetFigureAt(i, CVuePartielle::kDrawingOrder);
        if (candidate && dynamic_cast<CActivite*>(candidate->GetModelObject()))
            figure = candidate;
    }
    ASSERT_NE(figure, nullptr);
    auto* activity = static_cast<CActivite*>(figure->GetModelObject());
    const CString before = activity->GetDetailText();
    CRect rect = figure->GetRect();
    view->LogicalRectToClient(&rect);
    using M = CUiTestDriver::Mouse;
    for (M input : {M::Move, M::LeftDown, M::LeftUp, M::LeftDoubleClick, M::LeftUp})
        CUiTestDriver::SendMouse(*view, input, rect.CenterPoint());
    Pump();
    CPropertiesWindow* window = Frame()->GetPropertiesWindow();
    ASSERT_EQ(window->GetObject(), activity);
    const auto clickTab = [window](int tab) {
        const CPoint at = window->GetTabRect(tab).CenterPoint();
        CUiTestDriver::SendMouse(*window, M::LeftDown, at);
        CUiTestDriver::SendMouse(*window, M::LeftUp, at);
        Pump();
    };
    clickTab(1);
    auto* pane = dynamic_cast<CPaneDetailActivite*>(window->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    pane->SetDlgItemText(CPaneDetailActivite::kDetailEdit, "Contrôler la commande");
    clickTab(0);
    EXPECT_EQ(activity->GetDetailText(), CString("Contrôler la commande"));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(activity->GetDetailText(), before);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// The new processing model a decomposition asks for opens in the frame on
// the chosen type, which its first sub-model takes; the application keeps
// no chosen template after it.
TEST_F(WorkbenchScenario, ANewProcessingModelForADecompositionTakesTheChosenType)
{
    ASSERT_TRUE(Start());
    CModeleTraitement type;
    type.SetName("Organisationnel");
    CDocument* created = m_app->NewProcessingModel(&type);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(CurrentModel(), created);
    EXPECT_EQ(CurrentModel()->GetModelKind(), CMessageDoc::kProcessing);
    ASSERT_NE(CurrentModel()->GetFirstSubModel(), nullptr);
    EXPECT_EQ(CurrentModel()->GetFirstSubModel()->GetModelType(), CString("Organisationnel"));
    EXPECT_EQ(m_app->GetChosenTemplate(), nullptr) << "used once";
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// The logical models open in the frame.
std::vector<CMessageDoc*> OpenLogicalModels()
{
    std::vector<CMessageDoc*> models;
    for (CMessageDoc* model : GetOpenModelDocuments())
        if (model->GetModelKind() == CMessageDoc::kLogical)
            models.push_back(model);
    return models;
}

// Ctrl+G in the view of a conceptual model makes a new logical model and
// shows it; once that model is saved, Ctrl+G from the conceptual model
// generates into it again instead of making another.
TEST_F(WorkbenchScenario, CtrlGGeneratesTheLogicalModelAndRegeneratesIntoTheSavedOne)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageDoc* conceptual = CurrentModel();
    ASSERT_NE(conceptual, nullptr);
    ASSERT_EQ(CMessageDoc::kConceptual, conceptual->GetModelKind());
    CMessageView* conceptualView = CurrentView();
    vtest::ConceptualBuilder{*conceptual}.Orders();
    const std::vector<CMessageDoc*> before = OpenLogicalModels();
    m_boxes.clear();
    int beeps = 0;
    const BeepHandler sound = SetBeepHandler([&beeps](UINT) { ++beeps; });

    // Cancelled options: nothing is made.
    m_driver.OnDialog(CDialogGenerationMLD::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    CUiTestDriver::SendKey(*conceptualView, 'G', CString(), FCONTROL);
    Pump();
    EXPECT_EQ(0, beeps);
    EXPECT_EQ(before, OpenLogicalModels());
    EXPECT_EQ(nullptr, conceptual->GetTransformation()->targetDocument);

    // The options open first, for a new model; OK as they are.
    BOOL newModelChecked = FALSE;
    m_driver.OnDialog(CDialogGenerationMLD::IDD, [&newModelChecked](CDialog& d) {
        newModelChecked = d.IsDlgButtonChecked(CDialogGenerationMLD::IDC_NEW_MODEL) == BST_CHECKED;
        CUiTestDriver::Click(d, IDOK);
    });
    CUiTestDriver::SendKey(*conceptualView, 'G', CString(), FCONTROL);
    Pump();
    SetBeepHandler(sound);
    EXPECT_TRUE(newModelChecked);
    EXPECT_EQ(1, beeps); // the run went through
    EXPECT_FALSE(Frame()->GetStatusBar()->IsBusy());
    std::vector<CMessageDoc*> after = OpenLogicalModels();
    ASSERT_EQ(before.size() + 1, after.size());
    CMessageDoc* logical = CurrentModel();
    ASSERT_NE(logical, nullptr);
    ASSERT_NE(conceptual, logical);
    EXPECT_EQ(CMessageDoc::kLogical, logical->GetModelKind());
    EXPECT_TRUE(logical->GetPathName().IsEmpty());
    EXPECT_NE(nullptr, logical->FindObject(5, "CLIENT"));
    EXPECT_NE(nullptr, logical->FindObject(5, "COMMANDE"));
    EXPECT_NE(nullptr, logical->FindObject(9, "FK_COMMANDE_CLIENT"));
    // Both models share the transformation, which knows its two ends.
    ASSERT_NE(nullptr, conceptual->GetTransformation());
    EXPECT_EQ(conceptual->GetTransformation(), logical->GetTransformation());
    EXPECT_EQ(logical, conceptual->GetTransformation()->targetDocument);
    EXPECT_EQ(before.end(), std::find(before.begin(), before.end(), logical)); // made for the run
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().ToUtf8();

    const std::string saved = m_files.File("orders.mlr");
    SaveAs(saved);
    ASSERT_EQ(CString(saved.c_str()), logical->GetPathName());
    // Back in the conceptual model, a property more, then Ctrl+G again.
    auto* child = dynamic_cast<CMDIChildWnd*>(conceptualView->GetParentFrame());
    ASSERT_NE(child, nullptr);
    child->MDIActivate();
    Pump();
    ASSERT_EQ(conceptual, CurrentModel());
    vtest::ConceptualBuilder{*conceptual}.Property(
        DYNAMIC_DOWNCAST(CConceptualData, conceptual->FindObject(1, "CLIENT")), "EMAIL");
    m_boxAnswer = IDNO; // the saved model changes: its file is not reserved
    CString destination;
    m_driver.OnDialog(CDialogGenerationMLD::IDD, [&destination](CDialog& d) {
        destination = d.GetDlgItemText(CDialogGenerationMLD::IDC_DESTINATION);
        CUiTestDriver::Click(d, IDOK);
    });
    CUiTestDriver::SendKey(*conceptualView, 'G', CString(), FCONTROL);
    Pump();
    EXPECT_EQ(after, OpenLogicalModels());
    EXPECT_EQ(logical, CurrentModel());
    EXPECT_EQ(CString(saved.c_str()), destination); // the options offer the model made before
    EXPECT_EQ(logical, conceptual->GetTransformation()->targetDocument); // the model made before
    auto* client = DYNAMIC_DOWNCAST(CTable, logical->FindObject(5, "CLIENT"));
    ASSERT_NE(client, nullptr);
    EXPECT_NE(nullptr, client->FindAttribute("EMAIL", TRUE));
    // Only the offer to reserve the saved model's file, which the run changed.
    EXPECT_EQ(std::vector<CString>{GetDLLText(38128)}, m_boxes);
}

// A conceptual model the check finds errors in is refused: the message
// says so and no logical model is made.
TEST_F(WorkbenchScenario, CtrlGOnAnIncorrectModelSaysSoAndMakesNothing)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageDoc* conceptual = CurrentModel();
    ASSERT_NE(conceptual, nullptr);
    vtest::ConceptualBuilder builder{*conceptual};
    builder.Orders();
    builder.Entity("PRODUIT", {}, {"LIBELLE"}); // an entity without identifier is an error
    const std::vector<CMessageDoc*> before = OpenLogicalModels();
    m_boxes.clear();
    int beeps = 0;
    const BeepHandler sound = SetBeepHandler([&beeps](UINT) { ++beeps; });

    m_driver.OnDialog(CDialogGenerationMLD::IDD, [](CDialog& d) {
        auto* profiles = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogGenerationMLD::IDC_PROFILES));
        ASSERT_NE(profiles, nullptr);
        CString profile;
        profiles->GetText(profiles->GetCurSel(), profile);
        EXPECT_EQ(profile, "Cohérence");
        CUiTestDriver::Click(d, IDOK);
    });
    CUiTestDriver::SendKey(*CurrentView(), 'G', CString(), FCONTROL);
    Pump();
    SetBeepHandler(sound);
    EXPECT_EQ(0, beeps);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ(AfxLoadString(1141), m_boxes.front());
    EXPECT_EQ(before, OpenLogicalModels());
    EXPECT_EQ(conceptual, CurrentModel());
    EXPECT_EQ(nullptr, conceptual->GetTransformation()->targetDocument);
    // The model's results window tells why: PRODUIT's missing identifier, a
    // criterion the profile keeps mandatory, as an error.
    auto* results = dynamic_cast<CControlesView*>(CurrentView()->GetCheckResultsView());
    ASSERT_NE(results, nullptr);
    CCheckMessageListBox* list = results->GetList();
    ASSERT_EQ(list->GetCount(), 3); // its heading, the message, the summary
    const auto* message = static_cast<const CControleMessage*>(list->GetItemDataPtr(1));
    EXPECT_EQ(message->GetObject(), conceptual->FindObject(CEntite::kTypeCode, "PRODUIT"));
    EXPECT_EQ(message->GetCode(), 16);
    EXPECT_EQ(message->GetLevel(), kCheckError);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// "Générer Modèle Conceptuel" in the view of a logical model asks first,
// then makes a new conceptual model from it and shows it; the models it
// came from stay as they were.
TEST_F(WorkbenchScenario, GenerateConceptualModelMakesANewConceptualModelFromTheLogicalOne)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageDoc* conceptual = CurrentModel();
    ASSERT_NE(conceptual, nullptr);
    vtest::ConceptualBuilder{*conceptual}.Orders();
    m_driver.OnDialog(CDialogGenerationMLD::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    CUiTestDriver::SendKey(*CurrentView(), 'G', CString(), FCONTROL);
    Pump();
    CMessageDoc* logical = CurrentModel();
    ASSERT_NE(logical, nullptr);
    ASSERT_EQ(CMessageDoc::kLogical, logical->GetModelKind());
    const size_t logicalObjects = logical->GetObjectList().GetCount();
    m_boxes.clear();

    m_boxAnswer = IDNO; // the question refused: nothing is made
    Command(33066);
    Pump();
    EXPECT_EQ(logical, CurrentModel());
    EXPECT_EQ(std::vector<CString>{AfxLoadString(1203)}, m_boxes);

    m_boxAnswer = IDYES;
    Command(33066);
    Pump();
    CMessageDoc* made = CurrentModel();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, conceptual);
    EXPECT_NE(made, logical);
    EXPECT_EQ(CMessageDoc::kConceptual, made->GetModelKind());
    EXPECT_TRUE(made->GetPathName().IsEmpty());
    EXPECT_NE(nullptr, made->FindObject(1, "CLIENT"));
    EXPECT_NE(nullptr, made->FindObject(1, "COMMANDE"));
    EXPECT_NE(nullptr, made->FindObject(2, "PASSER"));
    EXPECT_EQ(made->GetModelKey(), logical->GetModelKey());
    // The view shows the first of the new model's sub-models, those of the logical model.
    ASSERT_NE(nullptr, CurrentView()->GetActiveSubModel());
    EXPECT_EQ(made->GetSubModelCount(), logical->GetSubModelCount());
    EXPECT_EQ(logicalObjects, static_cast<size_t>(logical->GetObjectList().GetCount()));
    m_boxAnswer = IDNO; // closing: nothing is saved
}

// Keys go where the window system sends them, to the window that holds the
// focus: a model opened at start has it in its view, and a click in the view
// brings it back there from a pane. Delete and Ctrl+O then reach the model.
TEST_F(WorkbenchScenario, KeysTypedAfterAClickInTheDiagramReachTheModel)
{
    const std::string model = m_files.File("conceptual.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    ASSERT_TRUE(Start(CString(model.c_str())));
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CWnd::GetFocus(), view);
    CFigure* order = view->GetActiveSubModel()->FindFigureOf(CurrentModel()->FindObject(1, "COMMANDE"), nullptr, nullptr);
    ASSERT_NE(order, nullptr);
    // On the entity's name, above its property rows.
    CPoint inside(order->GetRect().CenterPoint().x, order->GetRect().top + 4);
    view->LogicalToClient(&inside);

    struct Place {
        const char* name;
        CWnd* focus; // null: where the program put it
    };
    for (const Place& place : {Place{"as the program starts", nullptr},
                               Place{"in the explorer pane", Frame()->GetExplorerBar()}}) {
        SCOPED_TRACE(place.name);
        if (place.focus) {
            place.focus->SetFocus();
            Pump();
            ASSERT_EQ(CWnd::GetFocus(), place.focus);
        }
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::LeftDown, inside);
        CUiTestDriver::SendMouse(*view, CUiTestDriver::Mouse::LeftUp, inside);
        Pump();
        ASSERT_EQ(view->GetFirstSelected(), order);
        EXPECT_EQ(CWnd::GetFocus(), view);

        const size_t shown = DialogsShown().size();
        m_driver.OnDialog(CDialogSuppressionObjets::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
        ASSERT_TRUE(CUiTestDriver::SendKeyToFocus(VK_DELETE));
        Pump();
        ASSERT_EQ(DialogsShown().size(), shown + 1);
        EXPECT_EQ(DialogsShown().back(), static_cast<UINT>(CDialogSuppressionObjets::IDD));
        EXPECT_NE(CurrentModel()->FindObject(1, "COMMANDE"), nullptr);

        const size_t asked = m_driver.CommonDialogs().size(); // the Open dialog, cancelled
        ASSERT_TRUE(CUiTestDriver::SendKeyToFocus('O', CString(), FCONTROL));
        Pump();
        EXPECT_EQ(m_driver.CommonDialogs().size(), asked + 1);
    }
}

// With no model open, the main window's own shortcuts work: Ctrl+N makes a
// model, whose view then takes the keys.
TEST_F(WorkbenchScenario, CtrlNMakesAModelWhenNoneIsOpen)
{
    ASSERT_TRUE(Start());
    m_boxAnswer = IDNO;
    while (CurrentModel())
        Command(ID_FILE_CLOSE);
    // The main window active, as the window manager leaves it once the
    // start-up dialogs have gone; nothing in it holds the focus.
    Frame()->SetForegroundWindow();
    Pump();
    m_driver.OnDialog(CDialogNouveauModele::IDD, [](CDialog& d) {
        d.CheckRadioButton(CDialogNouveauModele::IDC_CONCEPTUAL, CDialogNouveauModele::IDC_PRESENTATION,
                           CDialogNouveauModele::IDC_CONCEPTUAL);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(CUiTestDriver::SendKeyToFocus('N', CString(), FCONTROL));
    Pump();
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CMessageDoc::kConceptual, CurrentModel()->GetModelKind());
    EXPECT_EQ(CWnd::GetFocus(), CurrentView());
}

// A model window chosen in the "Fenêtre" menu is the one worked in, as after
// a click in it: its view has the keyboard (the focus was in the explorer),
// and Ctrl+G starts its logical model's generation.
TEST_F(WorkbenchScenario, AModelWindowChosenInTheWindowMenuTakesTheKeyboard)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageView* first = CurrentView();
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    ASSERT_NE(CurrentView(), first);
    Frame()->SetForegroundWindow();
    CUiTestDriver::PumpUntil([&] { return GetActiveWindow() == Frame()->GetSafeHwnd(); }, 2000);
    // The explorer's tree has the keyboard, as after a click in it.
    CTreeCtrl& tree = Frame()->GetExplorerView()->GetTreeCtrl();
    tree.SetFocus();
    Pump();
    ASSERT_EQ(CWnd::GetFocus(), &tree);

    ASSERT_TRUE(CUiTestDriver::OpenMenu(*Frame(), "Fe&nêtre"));
    ASSERT_TRUE(CUiTestDriver::ChooseMenuItem(CString("&1 ") + first->GetParentFrame()->GetWindowText()));
    Pump();
    EXPECT_EQ(CurrentView(), first);
    EXPECT_EQ(CWnd::GetFocus(), first);
    bool generationAsked = false;
    m_driver.OnDialog(CDialogGenerationMLD::IDD, [&](CDialog& d) {
        generationAsked = true;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CUiTestDriver::SendKeyToFocus('G', CString(), FCONTROL);
    Pump();
    EXPECT_TRUE(generationAsked);
    m_boxAnswer = IDNO; // closing: nothing is saved
}

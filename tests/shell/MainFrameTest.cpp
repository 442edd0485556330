#include "shell/Bubble.h"
#include "document/FileLockHost.h"
#include "shell/MainFrame.h"
#include "controls/general/OwnerDrawMenu.h"
#include "workspace/Project.h"
#include "workspace/views/ExplorerView.h"

#include <gtest/gtest.h>

#include <filesystem>

// The first frame made is the application's: figures find its style tables
// and its bubble, until it goes.
TEST(MainFrame, TheFirstFrameInstallsItsTablesAndItselfUntilItGoes)
{
    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_EQ(GetStyleTables(), nullptr);
    EXPECT_EQ(GetBubbleHost(), nullptr);
    {
        CMainFrame frame;
        CMainFrame other;
        EXPECT_EQ(GetMainFrame(), &frame);
        EXPECT_EQ(GetBubbleHost(), &frame);
        ASSERT_NE(GetStyleTables(), nullptr);
        const SHORT pen = frame.AddPen(PS_DOT, 3, 0x123456);
        EXPECT_EQ(GetStyleTables()->FindPen(PS_DOT, 3, 0x123456), pen);
        EXPECT_EQ(other.FindPen(PS_DOT, 3, 0x123456), 0);

        GetBubbleHost()->ClearBubbleLines();
        GetBubbleHost()->AddBubbleLine("CLIENT");
        CStringList lines;
        frame.GetBubble()->GetContentLines(lines);
        ASSERT_EQ(lines.GetCount(), 1);
        EXPECT_EQ(lines.GetHead(), "CLIENT");
    }
    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_EQ(GetStyleTables(), nullptr);
    EXPECT_EQ(GetBubbleHost(), nullptr);
}

// --- The main window -----------------------------------------------------------------------------

#include "controls/frame/VrDockState.h"
#include "diagram/VuePartielle.h"
#include "diagram/tools/DrawingTool.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "document/DriverSGBD.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "objects/relational/VueSQL.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/vrdll/TextIds.h"
#include "records/Outil.h"
#include "shell/WorkbenchApp.h"
#include "platform/core/Path.h"
#include "platform/core/Registry.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>


namespace {

// The ids of a dock bar's bars row by row (rows of ids; hidden bars included).
std::vector<std::vector<UINT>> Rows(CFrameWnd& frame, UINT dockBarId)
{
    std::vector<std::vector<UINT>> rows;
    auto* dockBar = DYNAMIC_DOWNCAST(CDockBar, frame.GetControlBar(dockBarId));
    if (!dockBar)
        return rows;
    std::vector<UINT> row;
    for (CControlBar* bar : dockBar->GetBars()) {
        if (bar) {
            row.push_back(static_cast<UINT>(bar->GetDlgCtrlID()));
        } else if (!row.empty()) {
            rows.push_back(row);
            row.clear();
        }
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

// An update request that remembers what the handler said.
struct RecordedCmdUI : CWindowCmdUI {
    int checked = -1;
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetRegistryVersion("4.2");
        // The libraries and files of the program's directories are in a folder of the test.
        for (int kind = 0; kind < kDirKindCount; ++kind)
            WriteRegString(GetDLLText(30), GetDLLText(31 + kind), m_files.Path().c_str());
        m_previousBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text);
            return m_answer ? m_answer : DefaultMessageBoxAnswer(box.type);
        });
    }
    void TearDown() override
    {
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        SetMessageBoxHandler(m_previousBoxes);
    }
    CMainFrame* Create()
    {
        m_frame = new CMainFrame;
        // As the application makes it: the frame's menu 2 with it.
        EXPECT_TRUE(m_frame->LoadFrame(2, WS_OVERLAPPEDWINDOW));
        m_frame->MoveWindow(0, 0, 1000, 640);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->RecalcLayout();
        return m_frame;
    }
    void Destroy()
    {
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
    RecordedCmdUI Update(UINT id)
    {
        RecordedCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_frame, FALSE);
        return ui;
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_files;
    MessageBoxHandler m_previousBoxes;
    std::vector<CString> m_boxes;
    int m_answer = 0; // 0: each box's default answer
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainWindow, FirstStartLaysTheBarsOutByDefault)
{
    CMainFrame* frame = Create();
    // Top: command bar with the mock-up bars after it, tools with drawing and
    // method after it, styles; sub-model bar at the bottom; the explorer left.
    EXPECT_EQ(Rows(*frame, AFX_IDW_DOCKBAR_TOP),
              (std::vector<std::vector<UINT>>{{32831, 28545, 28548}, {32871, 33044, 33052}, {32861}}));
    EXPECT_EQ(Rows(*frame, AFX_IDW_DOCKBAR_BOTTOM), (std::vector<std::vector<UINT>>{{26050}, {32838}}));
    EXPECT_EQ(Rows(*frame, AFX_IDW_DOCKBAR_LEFT), (std::vector<std::vector<UINT>>{{20381, 25800}}));
    const std::pair<CControlBar*, bool> shown[] = {
        {frame->GetCommandBar(), true},        {frame->GetToolsBar(), true},    {frame->GetDrawingBar(), false},
        {frame->GetMethodBar(), true},         {frame->GetStylesBar(), false},  {frame->GetSubModelBar(), true},
        {frame->GetExplorerBar(), true},       {frame->GetCrossReferencesBar(), false},
        {frame->GetResultsBar(), false},       {frame->GetStatusBar(), true}};
    for (const auto& [bar, visible] : shown)
        EXPECT_EQ(bar->IsVisible(), visible) << bar->GetDlgCtrlID();

    // The sub-model bar: 13 buttons of bitmap 5105, separators at 3, 6 and 10.
    CCustToolBar* subModels = frame->GetSubModelBar();
    ASSERT_EQ(subModels->GetToolBarCtrl().GetButtonCount(), 13);
    const UINT ids[] = {32892, 32843, 32893, ID_SEPARATOR, 20136, 20135, ID_SEPARATOR,
                        32875, 32876, 20252, ID_SEPARATOR, 32844, 32874};
    const int images[] = {17, 18, 19, 3, 15, 16, 3, 0, 1, 2, 3, 10, 11};
    for (int i = 0; i < 13; ++i) {
        UINT id = 0, style = 0;
        int image = -1;
        subModels->GetButtonInfo(i, id, style, image);
        EXPECT_EQ(id, ids[i]) << i;
        if (id != ID_SEPARATOR) {
            EXPECT_EQ(image, images[i]) << i;
        }
    }
    EXPECT_EQ(subModels->GetTipText(32892), "Explorateur...");
    EXPECT_EQ(frame->GetDrawingBar()->GetToolBarCtrl().GetButtonCount(), 9);
    EXPECT_EQ(frame->GetStylesBar()->GetToolBarCtrl().GetButtonCount(), 6);

    // Status bar: two text panes, then the keyboard indicators.
    CMessageStatusBar* status = frame->GetStatusBar();
    ASSERT_EQ(status->GetCount(), 5);
    EXPECT_EQ(status->GetItemID(2), static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(status->GetItemID(4), static_cast<UINT>(ID_INDICATOR_SCRL));
    EXPECT_EQ(GetMainFrame(), frame);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();

    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*frame, std::string(VANDREL_TEST_DATA_DIR) + "/shell/main-frame.png",
                                                96, 400, &why))
        << why;
}

TEST_F(MainWindow, BarCommandsToggleTheirBarsAndCheckTheirItems)
{
    CMainFrame* frame = Create();
    const std::pair<UINT, CControlBar*> toggles[] = {
        {32831, frame->GetCommandBar()},  {32871, frame->GetToolsBar()},     {33052, frame->GetMethodBar()},
        {32837, frame->GetSubModelBar()}, {20115, frame->GetExplorerBar()},  {59393, frame->GetStatusBar()},
        {25932, frame->GetResultsBar()}};
    for (const auto& [command, bar] : toggles) {
        const BOOL before = bar->IsVisible();
        EXPECT_EQ(Update(command).checked, before ? 1 : 0) << command;
        frame->SendMessage(WM_COMMAND, command, 0);
        EXPECT_NE(bar->IsVisible(), before) << command;
        EXPECT_EQ(Update(command).checked, before ? 0 : 1) << command;
        frame->SendMessage(WM_COMMAND, command, 0);
        EXPECT_EQ(bar->IsVisible(), before) << command;
    }
    EXPECT_EQ(Update(25932).enabled, 1);
    // The explorer's models button: pressed on another tab it switches, on its own tab it hides.
    frame->SendMessage(WM_COMMAND, 32843, 0);
    EXPECT_TRUE(frame->GetExplorerBar()->IsVisible());
    EXPECT_EQ(Update(32843).checked, 1);
    frame->SendMessage(WM_COMMAND, 32892, 0);
    EXPECT_TRUE(frame->GetExplorerBar()->IsVisible());
    EXPECT_EQ(Update(32892).checked, 1);
    frame->SendMessage(WM_COMMAND, 32892, 0);
    EXPECT_FALSE(frame->GetExplorerBar()->IsVisible());
    // Without a project file and a current model the tabs have nothing to show.
    ASSERT_EQ(frame->GetCurrentModelView(), nullptr);
    for (const UINT tab : {32892u, 32843u, 32893u})
        EXPECT_EQ(Update(tab).enabled, 0) << tab;
    GetWorkspaceProject().SetPath(CString::FromUtf8(m_files.File("W.PRJ")));
    EXPECT_EQ(Update(32843).enabled, 1);
    GetWorkspaceProject().SetPath(CString());
}

// "&Définition..." shows and hides the properties window, checked while shown;
// a click activating the frame hides it again unless pinned.
TEST_F(MainWindow, DefinitionCommandTogglesThePropertiesWindow)
{
    CMainFrame* frame = Create();
    CPropertiesWindow* properties = frame->GetPropertiesWindow();
    ASSERT_TRUE(properties->GetSafeHwnd());
    EXPECT_FALSE(properties->IsWindowVisible());
    EXPECT_EQ(Update(32842).checked, 0);
    frame->SendMessage(WM_COMMAND, 32842, 0);
    EXPECT_TRUE(properties->IsWindowVisible());
    EXPECT_EQ(Update(32842).checked, 1);
    frame->SendMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_FALSE(properties->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, 32842, 0);
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(properties->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, 32842, 0);
    EXPECT_FALSE(properties->IsWindowVisible());
    EXPECT_EQ(Update(32842).checked, 0);
}

TEST_F(MainWindow, ObjectListCommandServesTheEditorsSqlTextsAndRuleDescriptions)
{
    constexpr UINT kObjectList = CVREditView::ID_OBJECT_LIST;
    {
        CDriverSGBD driver;
        driver.SetName("Oracle");
        driver.SetFileName("ORA.VRD");
        driver.CreateDefaultSections();
        ASSERT_EQ(driver.Save(), 1);
    }
    WriteRegString(GetDLLText(16384), GetDLLText(16404), "Oracle");
    CMainFrame* frame = Create();
    CDialogInsertionObjets* palette = frame->GetInsertionPalette();
    ASSERT_TRUE(palette->GetSafeHwnd());
    EXPECT_FALSE(palette->IsWindowVisible());

    CMessageDoc model;
    model.SetModelKind(CMessageDoc::kLogical);
    auto* view = new CVueSQL;
    view->SetName("V_CLIENTS");
    model.AddObject(view);
    CEditDocument sql, annotation;
    sql.Bind(view, CEditDocument::kSqlText);
    annotation.Bind(view, CEditDocument::kAnnotation);

    // No text document, or one the palette does not serve: nothing.
    EXPECT_FALSE(Update(kObjectList).enabled);
    frame->SendMessage(WM_COMMAND, kObjectList, 0);
    EXPECT_FALSE(palette->IsWindowVisible());
    frame->SetCurrentTextDocument(&annotation);
    EXPECT_EQ(palette->GetDocument(), &annotation);
    EXPECT_FALSE(Update(kObjectList).enabled);
    frame->SendMessage(WM_COMMAND, kObjectList, 0);
    EXPECT_FALSE(palette->IsWindowVisible());

    // A SQL text: the command toggles the palette and loads the default driver.
    frame->SetCurrentTextDocument(&sql);
    EXPECT_EQ(palette->GetDocument(), &sql);
    EXPECT_EQ(Update(kObjectList).enabled, 1);
    EXPECT_EQ(Update(kObjectList).checked, 0);
    frame->SendMessage(WM_COMMAND, kObjectList, 0);
    EXPECT_TRUE(palette->IsWindowVisible());
    EXPECT_EQ(Update(kObjectList).checked, 1);
    ASSERT_NE(palette->GetDriver(), nullptr);
    EXPECT_EQ(palette->GetDriver()->GetName(), "Oracle");
    // An editor view's own request shows it rather than toggling it.
    auto* editor = new CVREditView;
    ASSERT_TRUE(editor->Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), frame, 4321));
    frame->SendMessage(WM_COMMAND, kObjectList, reinterpret_cast<LPARAM>(editor->GetSafeHwnd()));
    EXPECT_TRUE(palette->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, kObjectList, 0);
    EXPECT_FALSE(palette->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, kObjectList, reinterpret_cast<LPARAM>(editor->GetSafeHwnd()));
    EXPECT_TRUE(palette->IsWindowVisible());
    editor->DestroyWindow();

    // A diagram view coming forward hides it; the editor going forgets its document.
    frame->OnModelViewActivated(nullptr, TRUE, nullptr);
    EXPECT_FALSE(palette->IsWindowVisible());
    frame->SetCurrentTextDocument(nullptr);
    EXPECT_EQ(palette->GetDocument(), nullptr);
}

TEST_F(MainWindow, TheLayoutIsSavedAtDestructionAndRestoredAtTheNextStart)
{
    CMainFrame* frame = Create();
    frame->FloatControlBar(frame->GetToolsBar(), CPoint(300, 200), CBRS_ALIGN_TOP);
    frame->FloatControlBar(frame->GetSubModelBar(), CPoint(400, 300), CBRS_ALIGN_TOP);
    frame->SendMessage(WM_COMMAND, 33052, 0);
    ASSERT_FALSE(frame->GetMethodBar()->IsVisible());
    Destroy();
    EXPECT_NE(-1, GetRegInt("Vandrel-Summary", "Bars", -1));

    frame = Create();
    EXPECT_TRUE(frame->GetToolsBar()->IsFloating());
    EXPECT_TRUE(frame->GetToolsBar()->IsVisible());
    EXPECT_FALSE(frame->GetMethodBar()->IsVisible());
    // The sub-model bar is never restored: it stays where the frame puts it.
    EXPECT_FALSE(frame->GetSubModelBar()->IsFloating());
    EXPECT_EQ(frame->GetSubModelBar()->m_pDockBar, frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_TRUE(frame->GetSubModelBar()->IsVisible());
}

TEST_F(MainWindow, TheMethodBarHasOneButtonPerToolOfTheModelKind)
{
    CWorkbenchApp app;
    app.GetDrawingTools().CreateAllTools();
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);
    // The link tool's button ends each row; it is counted once the tool exists.
    const int link = app.GetDrawingTool(17) ? 1 : 0;
    CMainFrame* frame = Create();
    CCustToolBar* bar = frame->GetMethodBar();

    struct Case {
        WORD kind;
        int buttons; // without the link tool
        UINT first, last;
    };
    const Case cases[] = {{1, 7, 32841, 20253}, {3, 5, 35010, 20253}, {4, 10, 20031, 20253}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        frame->SetMethodToolbarModel(c.kind, "", nullptr);
        ASSERT_EQ(bar->GetToolBarCtrl().GetButtonCount(), c.buttons + link);
        EXPECT_EQ(bar->GetItemID(0), c.first);
        EXPECT_EQ(bar->GetItemID(c.buttons - 1), c.last);
        EXPECT_EQ(app.GetModeleType(c.kind)->GetToolCount(), c.buttons + link);
    }
    // A processing template leaves buttons out: the bar shrinks with them.
    CModeleTraitement excluding;
    excluding.GetExcludedCommands().Add(20031);
    excluding.GetExcludedCommands().Add(19515);
    excluding.GetExcludedCommands().Add(32841); // no button of this kind: takes none away
    frame->SetMethodToolbarModel(4, "Sans acteur", &excluding);
    ASSERT_EQ(bar->GetToolBarCtrl().GetButtonCount(), 8 + link);
    EXPECT_EQ(bar->GetItemID(0), 20090u);
}

// --- Locks on the models' files --------------------------------------------------------------------

// Run in a second process by the test below: locks the file named by the
// environment and exits with LockFile's answer.
TEST(MainFrameLockProbe, LocksTheFileOfTheEnvironment)
{
    const char* path = std::getenv("VANDREL_LOCK_PROBE");
    if (!path)
        GTEST_SKIP() << "run by MainWindow.ASecondProgramFindsAnOpenModelHeld";
    CMainFrame frame;
    std::_Exit(frame.LockFile(CString::FromUtf8(path)));
}

int LockInAnotherProcess(const std::string& path)
{
    const pid_t child = vtest::SpawnSelf("MainFrameLockProbe.*", {"VANDREL_LOCK_PROBE=" + path});
    if (child < 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(MainWindow, LockFileAnswersAndASecondProgramFindsAnOpenModelHeld)
{
    CMainFrame frame;
    const std::string model = m_files.Path() + "/Modèle.mlr";
    vtest::WriteAll(model, "model");
    const CString path = CString::FromUtf8(model);
    CString otherCase = path;
    otherCase.MakeUpper();

    EXPECT_EQ(frame.LockFile(""), 3);
    EXPECT_EQ(frame.LockFile(CString::FromUtf8(m_files.Path() + "/absent.mlr")), 4);
    EXPECT_EQ(frame.LockFile(path), 0);
    EXPECT_EQ(frame.LockFile(path), 0); // held already: one open file
    EXPECT_TRUE(frame.IsFileHeld(otherCase));
    EXPECT_FALSE(frame.IsFileHeld(""));
    // The program's own lock is not another user's; others see it.
    EXPECT_FALSE(IsFileHeldElsewhere(path));
    EXPECT_EQ(LockInAnotherProcess(model), 2);

    frame.UnlockFile(otherCase);
    EXPECT_FALSE(frame.IsFileHeld(path));
    EXPECT_EQ(LockInAnotherProcess(model), 0);
    // Held by another (a deny-write open of another description): 2.
    {
        CFile other;
        ASSERT_TRUE(other.Open(path, CFile::modeReadWrite | CFile::shareDenyWrite));
        EXPECT_EQ(frame.LockFile(path), 2);
    }
    EXPECT_EQ(frame.LockFile(path), 0);
    frame.ReleaseAllFileLocks();
    EXPECT_FALSE(frame.IsFileHeld(path));

    // A changed lock state: 38126 only warns; the question locks on Yes.
    m_answer = IDYES;
    frame.OfferFileLock(path, 38126);
    EXPECT_FALSE(frame.IsFileHeld(path));
    frame.OfferFileLock(path, 38128);
    EXPECT_TRUE(frame.IsFileHeld(path));
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1], GetDLLText(38128));
}

// --- Administrator settings, memories, view map --------------------------------------------------

TEST_F(MainWindow, TheAdministratorFileKeepsAHashOfThePassword)
{
    CAdminSettings written;
    written.SetPassword("Secret");
    written.SetFlag(CAdminSettings::kDomains, TRUE);
    const std::string text = written.Format();
    EXPECT_EQ(text.find("Secret"), std::string::npos);
    // The installation's file, in the program's data folder; one in a folder
    // of the user's settings counts for nothing.
    vtest::WriteAll(m_settings.MachineDir().File("VANDREL.ADM"), text);
    vtest::WriteAll(m_files.Path() + "/VANDREL.ADM", CAdminSettings().Format());

    CMainFrame frame;
    CAdminSettings* admin = frame.GetAdminSettings();
    EXPECT_TRUE(admin->HasAdministrator());
    EXPECT_TRUE(admin->CheckPassword("SECRET")); // letter case aside
    EXPECT_FALSE(admin->CheckPassword("other"));
    EXPECT_TRUE(admin->IsProtected(CAdminSettings::kDomains));
    EXPECT_FALSE(admin->IsProtected(CAdminSettings::kIconLibrary));
    admin->SetUnlocked(TRUE);
    EXPECT_FALSE(admin->IsProtected(CAdminSettings::kDomains));

    // A clear password or a bad flag is no setting: nothing is taken.
    CAdminSettings read;
    EXPECT_FALSE(read.Parse("Password=Secret\r\nDomains=1\r\n"));
    EXPECT_FALSE(read.Parse("Password=\r\nDomains=2\r\n"));
    EXPECT_FALSE(read.HasAdministrator());
    EXPECT_FALSE(read.GetFlag(CAdminSettings::kDomains));
}

// The program that receives the administrator's password and the
// administrator's file are the installation's: a data folder named in the
// environment, with its own settings and file, is not read.
TEST_F(MainWindow, TheAdministrationProgramAndFileComeFromTheInstallationOnly)
{
    vtest::TempDir planted;
    vtest::WriteAll(planted.File("machine.reg"),
                    "[Software\\Talmir\\Vandrel\\4.2\\Vandrel]\n\"Administration\"=\"" + planted.File("grab") + "\"\n");
    vtest::WriteAll(planted.File("VANDREL.ADM"), CAdminSettings().Format());
    const CString tests = GetProgramDataDirectory();
    ::setenv("VANDREL_DATA_DIR", planted.Path().c_str(), 1);
    OverrideProgramDataDirectory(CString());
    RegistryReloadForTests();
    const CString program = CMainFrame::GetAdministrationProgram();
    const CString file = CAdminSettings::GetFilePath();
    ::unsetenv("VANDREL_DATA_DIR");
    OverrideProgramDataDirectory(tests);
    RegistryReloadForTests();
    EXPECT_EQ(program.Find(CString(planted.Path().c_str())), -1) << program.ToUtf8();
    EXPECT_EQ(file.Find(CString(planted.Path().c_str())), -1) << file.ToUtf8();
    const std::filesystem::path installed =
        (std::filesystem::path(GetProgramDirectory().ToUtf8()).parent_path() / "share" / "vandrel" / "VANDREL.ADM").lexically_normal();
    EXPECT_EQ(file.ToUtf8(), installed.string());
}

TEST_F(MainWindow, MemoriesNeedASavedModelAndFollowTheProfile)
{
    CMainFrame frame;
    m_boxes.clear();
    EXPECT_FALSE(frame.StoreMemory(0, "", "Vue 1"));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], GetDLLText(38121));
    EXPECT_TRUE(frame.GetMemoryPath(0).IsEmpty());

    EXPECT_TRUE(frame.StoreMemory(1, "/m/Model.mlr", "Vue 1"));
    EXPECT_TRUE(frame.StoreMemory(2, "/m/Other.mlr", "Vue 2"));
    // The path keeps its case; it is matched without regard to case.
    EXPECT_EQ(frame.GetMemoryPath(1), "/m/Model.mlr");
    frame.RenameRecentSubModel("/M/MODEL.MLR", "Vue 1", "Commandes");
    EXPECT_EQ(frame.GetMemorySubModel(1), "Commandes");
    frame.SaveMemories("/M/MODEL.MLR");

    CMainFrame next;
    EXPECT_EQ(next.GetMemoryPath(1), "/m/Model.mlr");
    EXPECT_EQ(next.GetMemorySubModel(1), "Commandes");
    EXPECT_EQ(next.GetMemorySubModel(2), "Vue 2");
}

TEST_F(MainWindow, TheToolBoxReadsTheProfileUntilTheFirstMissingTool)
{
    const CString section = "Boite à Outils";
    WriteRegString(section, "Outil0001", "Editeur,/usr/bin/editor,1,2,-a,b");
    WriteRegString(section, "Outil0002", "Sans programme,,0,0,");
    WriteRegString(section, "Outil0003", "Calcul,/usr/bin/calc,0,7");
    WriteRegString(section, "Outil0005", "Perdu,/usr/bin/lost,0,0,");
    WriteRegString("Catégories", "Catégorie 2", "Bureau");
    {
        CMainFrame frame;
        ASSERT_EQ(frame.GetToolCount(), 2); // the tool without program is dropped; loading stops at 4
        const COutil* editor = frame.GetTools()[0];
        EXPECT_EQ(editor->GetLabel(), "Editeur");
        EXPECT_EQ(editor->GetCommandLine(), "/usr/bin/editor");
        EXPECT_TRUE(editor->AsksForArguments());
        EXPECT_EQ(editor->GetCategory(), 2);
        EXPECT_EQ(editor->GetArguments(), "-a,b"); // the last field takes the rest
        EXPECT_EQ(frame.GetTools()[1]->GetCategory(), 0); // category 7 is read as 0
        EXPECT_EQ(frame.GetTools()[1]->GetArguments(), "");
        EXPECT_EQ(frame.GetToolCategory(0), "Principale");
        EXPECT_EQ(frame.GetToolCategory(1), "Bureau");
        frame.SaveToolBox();
    }
    EXPECT_EQ(GetRegString(section, "Outil0003", "x"), "");
    CMainFrame again;
    ASSERT_EQ(again.GetToolCount(), 2);
    EXPECT_EQ(again.GetTools()[0]->GetArguments(), "-a,b");
}

TEST_F(MainWindow, TheWorkingDirectoryLosesOneFinalBackslash)
{
    const CString section = GetDLLText(46);
    WriteRegString(section, GetDLLText(48), "C:\\Projets\\\\");
    UpdateWorkingDirectory();
    EXPECT_EQ(GetDefaultDirectory(), "C:\\Projets\\");
    // Without it, the working folder of the directories as the user set it;
    // never the program's own folder, which stands in for libraries only.
    WriteRegString(section, GetDLLText(48), "");
    UpdateWorkingDirectory();
    EXPECT_EQ(GetDefaultDirectory(), GetDirectorySetting(kDirWorking));
    const CString kind = GetDLLText(30), working = GetDLLText(31 + kDirWorking);
    const CString configured = GetRegString(kind, working, "");
    WriteRegString(kind, working, "");
    UpdateWorkingDirectory();
    EXPECT_EQ(GetDefaultDirectory(), GetRegString(GetDLLText(kDllOptionsSection), GetDLLText(kDllWorkingDirectory), ""));
    WriteRegString(kind, working, configured);
    SetWorkingDirectory(CString());
}

class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

TEST_F(MainWindow, TheViewMapReusesTheSmallestFreeKey)
{
    CMainFrame frame;
    CPlainView a, b, c;
    frame.RegisterView(&a);
    frame.RegisterView(&b);
    frame.RegisterView(&a);
    EXPECT_EQ(frame.GetModelViewCount(), 2);
    frame.UnregisterView(&a);
    frame.RegisterView(&c);
    EXPECT_EQ(frame.FindViewKey(&c), 1);
    EXPECT_EQ(frame.FindViewKey(&b), 2);
    EXPECT_EQ(frame.GetViewByKey(3), nullptr);
    std::vector<CView*> walked;
    for (POSITION pos = frame.GetFirstModelViewPosition(); pos;)
        walked.push_back(frame.GetNextModelView(pos));
    EXPECT_EQ(walked, (std::vector<CView*>{&c, &b}));

    // The current model: set, then cleared when its view goes.
    frame.SetRememberedText("x");
    frame.SetCurrentModelView(&b, FALSE);
    EXPECT_EQ(frame.GetCurrentModelView(), &b);
    EXPECT_TRUE(frame.GetRememberedText().IsEmpty());
    frame.OnModelViewClosed(&b);
    EXPECT_EQ(frame.GetCurrentModelView(), nullptr);
    EXPECT_EQ(frame.FindViewKey(&b), 0);
}

TEST_F(MainWindow, TheCurrentMockupIsRememberedAsTheLastShownUntilAModelViewTakesItsPlace)
{
    CMainFrame frame;
    CDocument mockup;
    mockup.SetTitle("Saisie");
    frame.SetCurrentMockup(&mockup);
    EXPECT_EQ(frame.GetCurrentMockup(), &mockup);
    // Without a file, its title names it.
    EXPECT_EQ(frame.GetHistoryPath(), "Saisie");
    EXPECT_EQ(frame.GetHistoryKind(), CMessageDoc::kMockup);
    // A deactivated mock-up stays the last shown; none is current.
    frame.SetCurrentMockup(nullptr);
    EXPECT_EQ(frame.GetCurrentMockup(), nullptr);
    EXPECT_EQ(frame.GetHistoryPath(), "Saisie");
    // A model view made current clears the current mock-up.
    CPlainView view;
    frame.SetCurrentMockup(&mockup);
    frame.RegisterView(&view);
    frame.SetCurrentModelView(&view, FALSE);
    EXPECT_EQ(frame.GetCurrentMockup(), nullptr);
    frame.OnModelViewClosed(&view);
}

TEST_F(MainWindow, RegisteredOwnerDrawnMenusFollowTheFrameUpdateAndAnswerMnemonics)
{
    CMainFrame* frame = Create();
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.LoadMenu(10007u)); // "Donnée": six owner-drawn items
    auto* data = dynamic_cast<COwnerDrawMenu*>(menu.GetSubMenu(0));
    ASSERT_NE(data, nullptr);
    // An item added the plain way, for a command nobody handles.
    data->AppendMenu(MF_STRING, 4711, "&Zeta");
    ASSERT_EQ(data->GetMenuItemCount(), 7);

    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(data->GetSafeHmenu()), 0);
    // The framework's update ran first (the item is greyed), then the menu took it as its own.
    const UINT state = data->GetMenuState(6, MF_BYPOSITION);
    EXPECT_NE(state & MF_OWNERDRAW, 0u);
    EXPECT_NE(state & MF_GRAYED, 0u);
    CString text;
    ASSERT_TRUE(data->GetItemTextAt(6, text, TRUE));
    EXPECT_EQ(text.ToUtf8(), "&Zeta");
    EXPECT_EQ(frame->SendMessage(WM_MENUCHAR, MAKEWPARAM('Z', MF_POPUP), reinterpret_cast<LPARAM>(data->GetSafeHmenu())),
              static_cast<LRESULT>(MAKELONG(6, MNC_EXECUTE)));

    // A plain pop-up stays the framework's: updated, never made owner-drawn, no mnemonic answer.
    CMenu plain;
    plain.CreatePopupMenu();
    plain.AppendMenu(MF_STRING, 4711, "&Zeta");
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(plain.GetSafeHmenu()), 0);
    EXPECT_EQ(plain.GetMenuState(0, MF_BYPOSITION) & (MF_OWNERDRAW | MF_GRAYED), UINT(MF_GRAYED));
    EXPECT_EQ(frame->SendMessage(WM_MENUCHAR, MAKEWPARAM('Z', MF_POPUP), reinterpret_cast<LPARAM>(plain.GetSafeHmenu())), 0);
    // Nor is the system menu's pop-up synchronised, registered or not.
    data->AppendMenu(MF_STRING, 4712, "&Omega");
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(data->GetSafeHmenu()), MAKELPARAM(0, 1));
    EXPECT_EQ(data->GetMenuState(7, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
}

} // namespace

// --- The results window ----------------------------------------------------------------------------

namespace {

constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The lines a direct generation writes, in its colours and weights.
struct ResultsLine {
    const char* text;
    COLORREF colour;
    BOOL bold;
};
const ResultsLine kGenerationLines[] = {
    {"Génération avec DAO d'une base de type SQLite direct\n", kTeal, FALSE},
    {"Nom du fichier généré : /modeles/ventes.db\n", kTeal, FALSE},
    {"\n", kBlack, FALSE},
    {"Création des tables...\n", kBlack, TRUE},
    {"\tGénération table : CLIENT\n", kBlack, FALSE},
    {"\t\tAjout attribut : NUMCLIENT\n", kBlack, FALSE},
    {"\n", kBlack, FALSE},
    {"\tGénération table : COMMANDE\n", kBlack, FALSE},
    {"\n\tGénération terminée : 0 erreur(s)\n", kTeal, TRUE},
};
// An error line, counted and red.
const ResultsLine kErrorLine = {"Table client : le nom existe déjà\n", kRed, FALSE};

void WriteThroughHost(const ResultsLine* lines, size_t count)
{
    CStatusHost* host = GetStatusHost();
    host->ShowResultsWindow(TRUE);
    for (size_t i = 0; i < count; ++i)
        host->AddResultsText(lines[i].text, lines[i].colour, lines[i].bold);
}

} // namespace

TEST_F(MainWindow, ResultsLinesWrittenThroughTheHostKeepTheirColoursAndAreEmptiedWhenAsked)
{
    CMainFrame* frame = Create();
    ASSERT_EQ(GetBubbleHost(), frame);
    EXPECT_TRUE(frame->HasResultsText());
    EXPECT_FALSE(frame->GetResultsBar()->IsVisible());
    std::vector<ResultsLine> lines(std::begin(kGenerationLines), std::end(kGenerationLines));
    lines.insert(lines.end() - 1, kErrorLine);
    WriteThroughHost(lines.data(), lines.size());
    EXPECT_TRUE(frame->GetResultsBar()->IsVisible());

    CDialogResultats& results = frame->GetResultsWindow();
    CRichEditCtrl& edit = results.GetEditCtrl();
    CString expected;
    for (const ResultsLine& line : lines)
        expected += line.text;
    expected.Replace("\n", "\r\n");
    EXPECT_EQ(results.GetText().ToUtf8(), expected.ToUtf8());
    // Each line's characters carry its colour and weight, up to its line break.
    long at = 0;
    for (const ResultsLine& line : lines) {
        CString text = line.text;
        text.Replace("\n", "\r\n");
        const long first = at + (text.Left(2) == "\r\n" ? 2 : 0);
        const long last = at + text.GetLength() - 2;
        at += text.GetLength();
        if (first >= last)
            continue;
        edit.SetSel(first, last);
        CHARFORMAT format;
        format.dwMask = CFM_COLOR | CFM_BOLD;
        edit.GetSelectionCharFormat(format);
        EXPECT_EQ(format.dwMask & (CFM_COLOR | CFM_BOLD), CFM_COLOR | CFM_BOLD) << line.text;
        EXPECT_EQ(format.crTextColor, line.colour) << line.text;
        EXPECT_EQ((format.dwEffects & CFE_BOLD) != 0, line.bold != FALSE) << line.text;
    }
    // The window is read-only: typing changes nothing.
    edit.SetSel(0, 0);
    CUiTestDriver::SendKey(edit, 0, "x");
    EXPECT_EQ(results.GetText().ToUtf8(), expected.ToUtf8());

    // Shown again without emptying, the text stays and the next line goes at its end.
    GetStatusHost()->ShowResultsWindow(FALSE);
    GetStatusHost()->AddResultsText("fin", kBlack, FALSE);
    EXPECT_EQ(results.GetText().ToUtf8(), (expected + "fin").ToUtf8());
    GetStatusHost()->ShowResultsWindow(TRUE);
    EXPECT_EQ(results.GetText(), "");

    // The editor follows the pane: its client size less 3 and 4 pixels.
    CRect client;
    results.GetClientRect(&client);
    CRect place;
    edit.GetWindowRect(&place);
    EXPECT_EQ(place.Size(), CSize(client.Width() - 3, client.Height() - 4));
}

TEST_F(MainWindow, ResultsPaneLooksAsReviewed)
{
    // A generation of one table, as much as the pane shows at its first size.
    const ResultsLine lines[] = {kGenerationLines[0], kGenerationLines[1], kGenerationLines[2], kGenerationLines[4],
                                 kGenerationLines[8]};
    CMainFrame* frame = Create();
    WriteThroughHost(lines, std::size(lines));
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*frame->GetResultsBar(),
                                                std::string(VANDREL_TEST_DATA_DIR) + "/shell/results-pane.png", 64,
                                                40, &why))
        << why;
}

TEST_F(MainWindow, ExplorerColoursAbsentOrStoredEmptyTakeTheirDefaults)
{
    const CString models = GetDLLText(50);
    const CString dictionary = GetDLLText(70);
    auto key = [](int index) {
        CString text;
        text.Format(static_cast<LPCTSTR>(GetDLLText(56)), index);
        return text;
    };
    {
        CMainFrame frame;
        const CMainFrame::CExplorerOptions& options = frame.GetExplorerOptions();
        const DWORD dictionaryColours[] = {RGB(0, 0, 255), RGB(0, 0, 0), RGB(0, 128, 128)};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options.dictionaryNumbers[i], dictionaryColours[i]) << i;
        EXPECT_EQ(options.modelNumbers[6], RGB(0, 128, 0));
        EXPECT_EQ(options.modelNumbers[7], RGB(0, 0, 128));
        // Files and types hidden, types before the name, bold, colours and state icons on;
        // the dictionary lists the open and workspace models of the active model's kind.
        const int modelValues[] = {0, 0, 1, 1, 1, 1};
        const int dictionaryValues[] = {0, 0, 1, 1, 1, 0, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(options.models[i], modelValues[i]) << i;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(options.dictionary[i], dictionaryValues[i]) << i;
    }
    WriteRegString(dictionary, key(0), "");
    WriteRegString(dictionary, key(2), "255");
    WriteRegString(models, key(6), "");
    WriteRegString(models, key(7), "16711680");
    CMainFrame frame;
    const CMainFrame::CExplorerOptions& options = frame.GetExplorerOptions();
    EXPECT_EQ(options.dictionaryNumbers[0], RGB(0, 0, 255));
    EXPECT_EQ(options.dictionaryNumbers[2], RGB(255, 0, 0));
    EXPECT_EQ(options.modelNumbers[6], RGB(0, 128, 0));
    EXPECT_EQ(options.modelNumbers[7], RGB(0, 0, 255));
}

TEST_F(MainWindow, WorkspacePaneFitsTheFileNameAndMarksAWaitingUpdate)
{
    CMainFrame* frame = Create();
    CMessageStatusBar* bar = frame->GetStatusBar();
    CExplorerView* explorer = CExplorerView::GetInstance();
    ASSERT_NE(explorer, nullptr);
    const std::string workspace = m_files.File("Ventes.ws");
    vtest::WriteAll(workspace, "@vernum 2\r\n@code VR_WORKSPACE\r\n@nom \"Ventes\"\r\n");
    CProject& project = GetWorkspaceProject();
    const auto pane = [&](const CString& text, UINT style) {
        SCOPED_TRACE(static_cast<LPCTSTR>(text));
        EXPECT_EQ(bar->GetPaneText(1), text);
        UINT id = 0, shownStyle = 0;
        int width = -1;
        bar->GetPaneInfo(1, id, shownStyle, width);
        EXPECT_EQ(shownStyle, style);
        EXPECT_EQ(width, bar->GetTextWidth(text));
    };
    // Opening shows the file's name; with no name given the open workspace's is taken.
    explorer->OpenWorkspace(workspace.c_str());
    pane("Ventes.ws", SBPS_NORMAL);
    frame->ShowProjectName(CString());
    pane("Ventes.ws", SBPS_NORMAL);
    EXPECT_GT(bar->GetTextWidth("Ventes.ws"), 0);
    // Without a workspace the pane is empty and frameless, unless changes by others wait.
    explorer->CloseWorkspace();
    pane(CString(), SBPS_NOBORDERS);
    project.SetChangesByOthers(TRUE);
    frame->ShowProjectName(CString());
    pane("UPDATE", SBPS_NORMAL);
    project.SetChangesByOthers(FALSE);
    frame->ShowProjectName(CString());
    pane(CString(), SBPS_NOBORDERS);
}

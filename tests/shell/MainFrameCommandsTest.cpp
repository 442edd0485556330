// The main frame's commands that carry their own logic: the sub-model
// memories, the extraction's enabling, the administrator commands (the
// password reaches the administration program on its standard input, never
// among its arguments), the link-aspect preference and the tool commands.

#include "shell/MainFrame.h"

#include "checks/CheckDialogHost.h"
#include "checks/Consolidation.h"
#include "dbgen/views/DialogOptionsReverse.h"
#include "dialogs/document/DialogLiensModele.h"
#include "dialogs/general/ToolBoxDialogs.h"
#include "dialogs/WindowDialogHost.h"
#include "diagram/VuePartielle.h"
#include "document/AdminSettings.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Outil.h"
#include "dialogs/diagram/SubModelDialogs.h"
#include "document/ProjectMembership.h"
#include "platform/ui/ListBox.h"
#include "support/TestSupport.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Stands in for the menu item or button that a handler updates. Both numbers start at -1, so a
// handler that never calls Enable or SetCheck can be told apart from one that answers 0.
struct RecordedCmdUI : CCmdUI {
    int checked = -1;
    int enabled = -1;
    CString text;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    void SetText(LPCTSTR value) override { text = value; }
};

class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// A model with two sub-models shown in a view.
struct Model {
    // The document is declared before the view, so the view is destroyed first. The destructor
    // body runs before either goes and detaches the view, so the document never holds a view that
    // no longer exists.
    CMessageDoc doc;
    CPlainView view;
    CVuePartielle* first;
    CVuePartielle* second;
    Model()
    {
        // The tests count on this starting state: two sub-models, with "Vue 1" shown and
        // "Commandes" hidden.
        first = Add("Vue 1");
        second = Add("Commandes");
        doc.ShowSubModel(first);
        doc.AddView(&view);
    }
    ~Model() { doc.RemoveView(&view); }
    CVuePartielle* Add(const char* name)
    {
        auto* subModel = new CVuePartielle(name);
        doc.AddSubModel(subModel);
        return subModel;
    }
};

class FrameCommands : public ::testing::Test {
protected:
    // Calls the handler directly through its member pointer, with no command routing, so the
    // result is what that handler alone says. The id matters for handlers that serve a range of
    // commands, such as the memories.
    RecordedCmdUI Update(void (CMainFrame::*handler)(CCmdUI*), UINT id = 0)
    {
        RecordedCmdUI ui;
        ui.m_nID = id;
        (m_frame.*handler)(&ui);
        return ui;
    }
    // Texts of the message boxes raised since the test began, oldest first. The list is never
    // reset, so the tests check a growing count and then the newest index.
    std::vector<CString> Boxes() const
    {
        std::vector<CString> texts;
        for (const auto& box : m_driver.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    // The order of these members matters. The frame reads its profile while it is being built, so
    // the isolated settings must exist before it; as the last member, it is also destroyed before
    // them.
    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    CUiTestDriver m_driver;
    CMainFrame m_frame;
};

// The command of memory 0. Adding n gives the memory of index n, so kMemory1 + 1 stores into what
// GetMemorySubModel(1) reads.
constexpr UINT kMemory1 = CMainFrame::kFirstMemoryCommand;

// A value of the machine settings (the installation's), section "Vandrel".
void SetMachineValue(LPCTSTR name, const CString& value)
{
    // The ASSERT macros below return from this helper only. After a failed write the calling test
    // still runs on, with the old machine value.
    const CString section = GetSectionKeyPath("Vandrel");
    CRegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, section));
    ASSERT_TRUE(key.OpenPath(HKEY_LOCAL_MACHINE, section));
    ASSERT_TRUE(key.WriteString(name, value));
}

} // namespace

TEST_F(FrameCommands, AMemoryNeedsACurrentSavedModelThenRecallsItsSubModel)
{
    // Nothing current, nothing stored: the button is off and storing is refused.
    EXPECT_EQ(Update(&CMainFrame::OnUpdateMemory, kMemory1).enabled, 0);
    // The same command stores into an empty memory and recalls a filled one. Memory 0 is empty
    // here, so this press is an attempt to store.
    m_frame.OnMemory(kMemory1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], GetDLLText(38122));

    Model model;
    m_frame.SetCurrentModelView(&model.view, FALSE);
    EXPECT_EQ(Update(&CMainFrame::OnUpdateMemory, kMemory1).enabled, 1);
    // A model never saved cannot be remembered.
    m_frame.OnMemory(kMemory1);
    // The button is enabled as soon as a model is current; the need for a file is checked only
    // when the command runs. The refusal leaves memory 0 empty.
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1], GetDLLText(38121));
    EXPECT_TRUE(m_frame.GetMemoryPath(0).IsEmpty());

    const CString path = CString::FromUtf8(m_dir.File("Ventes.mcd"));
    // A path name is enough for the model to be remembered; the test writes no file there.
    model.doc.SetPathName(path);
    model.doc.ShowSubModel(model.second);
    // Memory 1 is still empty, so this press stores the sub-model now shown, "Commandes", with the
    // model's path.
    m_frame.OnMemory(kMemory1 + 1);
    EXPECT_EQ(m_frame.GetMemorySubModel(1), "Commandes");
    EXPECT_EQ(m_frame.GetMemoryPath(1).CompareNoCase(path), 0);
    EXPECT_EQ(Update(&CMainFrame::OnUpdateMemory, kMemory1 + 1).checked, 1);

    // Another sub-model shown: the button is no longer checked; choosing it recalls.
    model.doc.ShowSubModel(model.first);
    // The check mark follows what is shown, not what is stored: memory 1 is still filled, but "Vue
    // 1" is now in the view.
    EXPECT_EQ(Update(&CMainFrame::OnUpdateMemory, kMemory1 + 1).checked, 0);
    m_frame.OnMemory(kMemory1 + 1);
    EXPECT_EQ(model.doc.GetShownSubModel(), model.second);
    EXPECT_EQ(m_frame.GetCurrentModelView(), &model.view);
    EXPECT_EQ(Update(&CMainFrame::OnUpdateMemory, kMemory1 + 1).checked, 1);
    // Still the two refusals from above: storing and recalling raised no box.
    EXPECT_EQ(Boxes().size(), 2u);

    // A remembered sub-model that the model no longer holds: the recall ends with 10000.
    ASSERT_TRUE(m_frame.StoreMemory(2, path, "Livraisons"));
    // StoreMemory accepted a name that the model does not have, so memory 2 is filled and this
    // press is a recall. It must leave the shown sub-model alone.
    m_frame.OnMemory(kMemory1 + 2);
    EXPECT_EQ(model.doc.GetShownSubModel(), model.second);
    ASSERT_EQ(Boxes().size(), 3u);
    // Only the first 20 characters are compared, so the rest of the message may differ from the
    // raw text.
    EXPECT_EQ(Boxes()[2].Left(20), GetDLLText(10000).Left(20));
    // The model is local to the test and goes before the frame, which belongs to the fixture.
    // Clearing the current view keeps the frame from pointing at a destroyed one.
    m_frame.SetCurrentModelView(nullptr, FALSE);
}

TEST_F(FrameCommands, DeletingTheOnlySubModelIsRefusedAndAnotherIsAskedFirst)
{
    Model model;
    m_frame.SetCurrentModelView(&model.view, FALSE);
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    // The confirmation names the shown sub-model, and answering No leaves both in place.
    m_frame.OnDeleteSubModel();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Confirmez-vous la suppression du sous-modèle 'Vue 1' ?");
    EXPECT_EQ(model.doc.GetSubModelCount(), 2);

    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    model.doc.ShowSubModel(model.second);
    m_frame.OnDeleteSubModel();
    EXPECT_EQ(model.doc.GetSubModelCount(), 1);
    // Deleting the shown sub-model makes the remaining one the shown one.
    EXPECT_EQ(model.doc.GetShownSubModel(), model.first);
    // Box 2 was the confirmation for "Commandes", so box 3 is this refusal. It comes with no
    // question before it, even though Yes would have been the answer.
    m_frame.OnDeleteSubModel();
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[2],
              "Il est interdit de supprimer un sous-modèle lorsque celui-ci est le seul sous-modèle d'un modèle !");
    EXPECT_EQ(model.doc.GetSubModelCount(), 1);
    m_frame.SetCurrentModelView(nullptr, FALSE);
}

TEST_F(FrameCommands, ExtractionNeedsObjectsAndRefusesAnExtract)
{
    EXPECT_EQ(Update(&CMainFrame::OnUpdateExtractSubModel).enabled, 0);
    Model model;
    m_frame.SetCurrentModelView(&model.view, FALSE);
    EXPECT_EQ(Update(&CMainFrame::OnUpdateExtractSubModel).enabled, 0); // no object yet
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    model.doc.AddObject(entity);
    EXPECT_EQ(Update(&CMainFrame::OnUpdateExtractSubModel).enabled, 1);
    // An origin marks the model as extracted from another one. The entity is still there, so the
    // origin alone turns the command off.
    model.doc.GetHeader()->SetOrigin("/m/Source.mcd", 2);
    EXPECT_EQ(Update(&CMainFrame::OnUpdateExtractSubModel).enabled, 0);
    // Called directly, past the disabled state, to show that the command itself also refuses an
    // extract.
    m_frame.OnExtractSubModel();
    EXPECT_FALSE(m_frame.IsExtractionInProgress());
    m_frame.SetCurrentModelView(nullptr, FALSE);
}

TEST_F(FrameCommands, AProjectFilesModelsJoinTheWorkspaceAndClosingTheProjectLeavesThem)
{
    // This project is shared by the whole process, so whatever the test leaves in it would reach
    // the tests that follow.
    CProject& workspace = GetWorkspaceProject();
    const std::string modelPath = m_dir.File("Ventes.mcd");
    {
        // The document lives only in this block. Once it is gone, the model can only come back
        // from the saved file.
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        ASSERT_TRUE(doc.OnSaveDocument(modelPath.c_str()));
    }
    const CString projectPath = m_dir.File("Commerce.PRJ").c_str();
    {
        // Another object than the workspace project, gone before the command runs: what
        // OnOpenProject finds is read from the .PRJ file.
        CProject file;
        file.SetPath(projectPath);
        auto* entry = new CProjectDocument;
        entry->SetPathName(modelPath.c_str());
        entry->SetName("Ventes");
        file.AddDocument(entry);
        ASSERT_EQ(file.Save(), 1);
    }
    // Open and new are offered; what needs a project file waits for one.
    for (UINT id : {20262u, 20264u})
        EXPECT_EQ(Update(&CMainFrame::OnUpdateWaitingCommand, id).enabled, 1) << id;
    EXPECT_EQ(Update(&CMainFrame::OnUpdateNeedsProject, 20263u).enabled, 0);

    // Takes the place of the user in the file dialog: checks its title, then answers OK with the
    // project's path.
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        EXPECT_EQ(request.title, GetDLLText(12007));
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths.push_back(projectPath);
        return answer;
    });
    m_frame.OnOpenProject();
    EXPECT_TRUE(Boxes().empty());
    const CProjectDocument* entry = workspace.FindDocument(modelPath.c_str());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetName(), CString("Ventes"));
    ASSERT_NE(entry->GetHeader(), nullptr);
    // The project entry and the workspace share one header object, not two equal ones.
    EXPECT_EQ(workspace.FindModelHeader(modelPath.c_str()), entry->GetHeader());

    // Closing the project leaves an empty one without a file; the headers stay with the workspace.
    m_frame.OnCloseProject();
    EXPECT_EQ(workspace.GetDocumentCount(), 0);
    EXPECT_TRUE(workspace.GetPath().IsEmpty());
    // The header outlives the closed project and belongs to nobody else here. It must be removed
    // from the workspace before it is deleted, or the workspace would keep a dangling pointer.
    CDocumentHeader* header = workspace.FindModelHeader(modelPath.c_str());
    ASSERT_NE(header, nullptr);
    workspace.RemoveModelHeader(header);
    delete header;
}

// The sub-model list options offer the project's model types; the types the
// user leaves out are left out again the next time.
TEST_F(FrameCommands, TheSubModelListOptionsOfferTheProjectsTypesAndKeepTheExcludedOnes)
{
    CMessageDoc model;
    model.SetModelKind(CMessageDoc::kProcessing);
    WORD code = 0;
    // Three sub-models with codes 1 to 3 but only two types: "Flux" comes twice and must give a
    // single line in the list.
    for (const char* type : {"Flux", "Tâches", "Flux"}) {
        auto* entry = new CProjectVue(model.GetHeader());
        entry->SetCode(++code);
        entry->SetName(CString("Vue ") + type + CString(std::to_string(code).c_str()));
        entry->SetSecondText(type);
        ASSERT_TRUE(model.GetHeader()->AddProjectVue(entry));
    }
    // The header belongs to the local document, so it is taken out again at the end of the test,
    // before the document goes.
    GetWorkspaceProject().AddModelHeader(model.GetHeader());
    using Dialog = CDialogOptionsGestionnaireSousModeles;
    std::vector<std::pair<std::string, bool>> offered; // a line, selected
    // Opens the options once, records each line as the dialog first shows it, deselects the type
    // named by leaveOut if there is one, and confirms. A null leaveOut changes nothing.
    auto run = [&](const char* leaveOut) {
        offered.clear();
        m_driver.OnDialog(Dialog::IDD, [&](CDialog& d) {
            auto* list = static_cast<CListBox*>(d.GetDlgItem(Dialog::IDC_TYPES));
            for (int line = 0; line < list->GetCount(); ++line) {
                CString text;
                list->GetText(line, text);
                // GetSel gives a positive number for a selected line, 0 for an unselected one and
                // a negative one on error, hence the comparison. It is read before SetSel below
                // changes it.
                offered.emplace_back(text.ToUtf8(), list->GetSel(line) > 0);
                if (leaveOut && text == leaveOut)
                    list->SetSel(line, FALSE);
            }
            CUiTestDriver::Click(d, IDOK);
        });
        m_frame.OnSubModelListOptions();
    };
    run("Flux");
    using Lines = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(offered, (Lines{{"Flux", true}, {"Tâches", true}}));
    // Changes nothing itself: it shows that "Flux" now opens unselected because the first run was
    // remembered.
    run(nullptr);
    EXPECT_EQ(offered, (Lines{{"Flux", false}, {"Tâches", true}}));
    // The type is excluded once, although two sub-models carry it, and confirming a second time
    // does not add it again.
    EXPECT_EQ(m_frame.GetExcludedSubModelTypes().GetCount(), 1);
    GetWorkspaceProject().RemoveModelHeader(model.GetHeader());
}

TEST_F(FrameCommands, ASubModelExtractedAlreadyIsNotExtractedAgain)
{
    Model model;
    const CString source = m_dir.File("Source.mcd").c_str();
    model.doc.SetPathName(source);
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    model.doc.AddObject(entity);
    m_frame.SetCurrentModelView(&model.view, FALSE);
    CMessageDoc extract;
    extract.SetPathName(m_dir.File("Extrait.mcd").c_str());
    // Path and code together identify what was extracted. They match the sub-model shown in the
    // current model, which is how the command finds the earlier extract; no extract file is
    // written.
    extract.GetHeader()->SetOrigin(source, static_cast<WORD>(model.first->GetCode()));
    GetWorkspaceProject().AddModelHeader(extract.GetHeader());
    m_frame.OnExtractSubModel();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Le sous-modèle Vue 1 a déjà été extrait.");
    GetWorkspaceProject().RemoveModelHeader(extract.GetHeader());
    m_frame.SetCurrentModelView(nullptr, FALSE);
}

TEST_F(FrameCommands, AdministratorRightsAndTheAdministrationProgramsInput)
{
    // No password is set yet, so there are no rights to unlock and the command is off.
    EXPECT_EQ(Update(&CMainFrame::OnUpdateAdministratorRights).enabled, 0);
    m_frame.GetAdminSettings()->SetPassword("Secret");
    RecordedCmdUI ui = Update(&CMainFrame::OnUpdateAdministratorRights);
    EXPECT_EQ(ui.enabled, 1);
    EXPECT_EQ(ui.text, GetDLLText(9036));
    m_frame.UnlockAdministrator("Secret");
    EXPECT_EQ(Update(&CMainFrame::OnUpdateAdministratorRights).text, GetDLLText(9035));

    // The program is the installation's: the machine settings name it, the
    // user's own settings cannot (it would receive the password).
    WriteRegString("Vandrel", "Administration", CString::FromUtf8(m_dir.File("mine.sh")));
    // The user's value is passed over, and with no machine value the default beside the program is
    // used.
    EXPECT_EQ(CMainFrame::GetAdministrationProgram(), GetProgramDirectory() + "/Admin.exe");
    // The password comes on its standard input.
    vtest::ProgramRecorder program(m_dir, "admin.sh", true, true);
    SetMachineValue("Administration", CString::FromUtf8(program.Program()));
    EXPECT_EQ(CMainFrame::GetAdministrationProgram(), CString::FromUtf8(program.Program()));
    m_frame.OnAdministration();
    // The recorder writes the command line first, then the input. The first line holds the
    // program's path alone, which proves that the password is not among the arguments.
    EXPECT_EQ(program.Wait(), program.Program() + "\nstdin:\nSecret\n");

    // Chosen again, the rights are locked at once, with no dialog; the program then reads nothing.
    m_frame.OnAdministratorRights();
    EXPECT_FALSE(m_frame.GetAdminSettings()->IsUnlocked());
    EXPECT_TRUE(m_driver.DialogsShown().empty());
    m_frame.OnAdministration();
    // Only the line end arrives, where the password stood in the first run.
    EXPECT_EQ(program.Wait(), program.Program() + "\nstdin:\n\n");

    // A missing program is reported.
    SetMachineValue("Administration", CString::FromUtf8(m_dir.File("none")));
    m_frame.OnAdministration();
    // One box in the whole test, so the two earlier runs raised none.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(FrameCommands, KeepLinkAspectFlipsAndIsWritten)
{
    const BOOL before = m_frame.GetKeepLinkAspect();
    EXPECT_EQ(Update(&CMainFrame::OnUpdateKeepLinkAspect).checked, before ? 1 : 0);
    m_frame.OnKeepLinkAspect();
    EXPECT_EQ(m_frame.GetKeepLinkAspect(), !before);
    // The default of -1 tells a value that was never written from a written 0. The expected number
    // is the opposite of the starting state, whichever that was.
    EXPECT_EQ(GetRegInt(GetDLLText(40001), GetDLLText(12026), -1), before ? 0 : 1);
}

TEST_F(FrameCommands, ToolCommandsWorkOnTheFramesToolBox)
{
    // The answer is registered before the command, because the dialog opens and closes inside
    // OnToolCategories.
    m_driver.OnDialog(CDialogCategoriesOutils::IDD, [](CDialog& dialog) {
        dialog.SetDlgItemText(CDialogCategoriesOutils::IDC_FIRST_CATEGORY, "Mes outils");
        CUiTestDriver::Click(dialog, IDOK);
    });
    m_frame.OnToolCategories();
    EXPECT_EQ(m_frame.GetToolCategory(0), "Mes outils");

    m_driver.OnPropertySheet(COngletDefinitionOutils::IDD, [](CPropertySheet& sheet) {
        CUiTestDriver::Click(sheet, IDOK);
    });
    m_frame.OnDefineTools();
    m_frame.OnChooseTool();
    ASSERT_NE(m_frame.GetToolBoxSheet(), nullptr);
    EXPECT_TRUE(m_frame.GetToolBoxSheet()->IsWindowVisible());
}

TEST_F(FrameCommands, CommandsWhoseWorkIsNotInTheProgramYetAreDisabled)
{
    // The workspace file, the mock-up export and the data environment: a user
    // must not pick a command that does nothing.
    const Model model; // a current model does not enable them
    for (UINT id : {25911u, 25913u, 25928u, 25993u, 25907u, 25908u, 25909u, 25910u}) {
        SCOPED_TRACE(id);
        RecordedCmdUI ui;
        ui.m_nID = id;
        // Goes through the routing rather than Update: TRUE means that a handler answered, and an
        // enabled value of 0 that it disabled the command, where -1 would mean untouched.
        EXPECT_TRUE(m_frame.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        EXPECT_EQ(0, ui.enabled);
    }
}

TEST_F(FrameCommands, TheReverseCommandsAreOfferedAndItsOptionsOpenWithoutAParent)
{
    // 33093, the 4GL reverse, fills a new logical model as 33064 does.
    for (UINT id : {25933u, 33064u, 33093u}) {
        SCOPED_TRACE(id);
        // No rule of their own disables them, and the frame answers them.
        RecordedCmdUI ui;
        ui.m_nID = id;
        // FALSE means that no update handler exists for the command, so the request keeps its -1.
        EXPECT_FALSE(m_frame.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        EXPECT_EQ(ui.enabled, -1);
        // With a handler info passed, OnCmdMsg only reports whether a handler exists and does not
        // run it, so nothing opens in this loop.
        AFX_CMDHANDLERINFO info;
        EXPECT_TRUE(m_frame.OnCmdMsg(id, CN_COMMAND, nullptr, &info));
    }
    // Starts as the frame, so the null found at the end can only have been set by the dialog's
    // handler.
    CWnd* parent = &m_frame;
    m_driver.OnDialog(CDialogOptionsReverse::IDD, [&](CDialog& d) {
        parent = d.GetParent();
        d.SetDlgItemText(CDialogOptionsReverse::IDC_TAB_SPACING, "3");
        CUiTestDriver::Click(d, IDOK);
    });
    // Without a handler info the command really runs.
    m_frame.OnCmdMsg(25933, CN_COMMAND, nullptr, nullptr);
    // Exactly one dialog in the whole test, which also shows that the lookups above ran nothing.
    EXPECT_EQ(m_driver.DialogsShown(), (std::vector<UINT>{CDialogOptionsReverse::IDD}));
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(GetRegInt("Reverse", "Tabulation", 8), 3);
}

TEST_F(FrameCommands, TheLinkCheckNeedsACurrentModelAndShowsItsLinksEvenWhenAllAreValid)
{
    EXPECT_EQ(Update(&CMainFrame::OnUpdateCheckFileLinks, 25927).enabled, 0);
    CWindowDialogHosts host;
    Model model;
    m_frame.SetCurrentModelView(&model.view, FALSE);
    EXPECT_EQ(Update(&CMainFrame::OnUpdateCheckFileLinks, 25927).enabled, 1);
    int shown = 0;
    m_driver.OnDialog(CDialogLiensModele::IDD, [&](CDialog& d) {
        ++shown;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    m_frame.OnCheckFileLinks(); // no link at all: not silent, so the dialog opens
    EXPECT_EQ(shown, 1);
    m_frame.SetCurrentModelView(nullptr, FALSE);
}

TEST_F(FrameCommands, ConsolidatingWantsTwoModelsOfTheProject)
{
    CProject& project = GetWorkspaceProject();
    CMessageDoc a, b;
    // Paths only; no such files are needed, since the command's state depends on how many headers
    // the project holds.
    a.SetPathName("/m/a.mcd");
    b.SetPathName("/m/b.mcd");
    EXPECT_EQ(Update(&CMainFrame::OnUpdateConsolidation).enabled, 0) << "no model";
    project.AddModelHeader(a.GetHeader());
    EXPECT_EQ(Update(&CMainFrame::OnUpdateConsolidation).enabled, 0) << "one model";
    project.AddModelHeader(b.GetHeader());
    EXPECT_EQ(Update(&CMainFrame::OnUpdateConsolidation).enabled, 1);
    // Both documents are local, so their headers must leave the shared project before the test
    // ends.
    project.RemoveModelHeader(a.GetHeader());
    project.RemoveModelHeader(b.GetHeader());
}

TEST_F(FrameCommands, ConsolidatingWithoutAModelWindowStartsWithTheModelChoice)
{
    // A host that plays a user who cancels the model choice. It records the kind of model asked
    // for and counts the consolidation dialogs, which must not open after a cancel.
    struct Choice : CCheckDialogHost {
        BOOL SearchObjectInDirectory(WORD, const CString&, WORD, CWnd*, SubscriptionReference&) override
        {
            return FALSE;
        }
        BOOL ChooseConsolidationModels(CConsolidation& run, CWnd*) override
        {
            kinds.push_back(run.GetModelKind());
            return FALSE;
        }
        void RunConsolidationDialog(CConsolidation&, CWnd*) override { ++dialogs; }
        std::vector<short> kinds;
        int dialogs = 0;
    } choice;
    CCheckDialogHost* previous = SetCheckDialogHost(&choice);
    m_frame.OnConsolidation();
    // The host is set for the whole process and this one is local, so the previous one is put back
    // before it goes.
    SetCheckDialogHost(previous);
    // One element also means that the choice was offered exactly once.
    EXPECT_EQ(choice.kinds, std::vector<short>{1}) << "a conceptual run by default";
    EXPECT_EQ(choice.dialogs, 0) << "cancelled";
}

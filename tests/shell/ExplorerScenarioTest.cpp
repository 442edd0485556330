// The workspace explorer in the running program: a sub-model shown from its
// entry, a workspace model emptied for an import, and the demonstration
// workspace.

#include "tests/shell/WorkbenchScenario.h"

#include "diagram/VuePartielle.h"
#include "dialogs/general/DialogAssistantDemarrage.h"
#include "document/DocumentHeader.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/ExplorerView.h"

#include <filesystem>

namespace {

class ExplorerScenario : public WorkbenchScenario {
protected:
    // The model opened through File/Open with "Inclure dans l'espace de travail" ticked.
    void OpenIntoWorkspace(const std::string& path)
    {
        m_driver.AnswerCommonDialogs([path](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(path.c_str())};
            answer.readOnly = TRUE;
            return answer;
        });
        Command(ID_FILE_OPEN);
        m_driver.AnswerCommonDialogs(nullptr);
    }
    // The explorer's entries of models, in tree order.
    std::vector<HTREEITEM> ModelEntries(CExplorerView& explorer)
    {
        std::vector<HTREEITEM> found;
        CDragTreeCtrl& tree = explorer.GetTreeCtrl();
        for (HTREEITEM item = tree.GetChildItem(explorer.GetRootItem()); item; item = tree.GetNextSiblingItem(item))
            if (explorer.GetVrItem(item)->m_nKind == kExplorerModel)
                found.push_back(item);
        return found;
    }
    // A double click of the mouse on the entry's label.
    void DoubleClick(CExplorerView& explorer, HTREEITEM item)
    {
        CDragTreeCtrl& tree = explorer.GetTreeCtrl();
        tree.EnsureVisible(item);
        CRect rect;
        ASSERT_TRUE(tree.GetItemRect(item, &rect, TRUE));
        const CPoint at = rect.CenterPoint();
        CPoint screen = at;
        tree.ClientToScreen(&screen);
        CUiTestDriver::PlaceCursor(screen);
        CUiTestDriver::SendMouse(tree, CUiTestDriver::Mouse::LeftDown, at);
        CUiTestDriver::SendMouse(tree, CUiTestDriver::Mouse::LeftUp, at);
        CUiTestDriver::SendMouse(tree, CUiTestDriver::Mouse::LeftDoubleClick, at);
        CUiTestDriver::SendMouse(tree, CUiTestDriver::Mouse::LeftUp, at);
        Pump();
    }
};

} // namespace

TEST_F(ExplorerScenario, ADoubleClickOnASubModelOfAClosedModelShowsIt)
{
    const std::string logical = m_files.File("ventes.mlr");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr", logical);
    ASSERT_TRUE(Start());
    OpenIntoWorkspace(logical);
    ASSERT_NE(CurrentModel(), nullptr);
    const CString subModel = CurrentView()->GetActiveSubModel()->GetName();
    m_app->CloseAllDocuments(FALSE);
    Pump();
    ASSERT_EQ(CurrentModel(), nullptr);

    CExplorerView* explorer = Frame()->GetExplorerView();
    ASSERT_NE(explorer, nullptr);
    const std::vector<HTREEITEM> models = ModelEntries(*explorer);
    ASSERT_EQ(models.size(), 1u);
    const HTREEITEM entry = explorer->GetTreeCtrl().GetChildItem(models[0]);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(explorer->GetVrItem(entry)->m_nKind, kExplorerSubModel);
    DoubleClick(*explorer, entry);
    ASSERT_NE(CurrentModel(), nullptr) << "the model opens";
    EXPECT_EQ(CurrentModel()->GetPathName(), CString(logical.c_str()));
    EXPECT_EQ(CurrentView()->GetActiveSubModel()->GetName(), subModel);
}

// Importer > Porvel 4.30 into a saved model of the workspace: the emptied
// model is no longer its file's. The file keeps its entry as a closed model
// and its bytes; the import's model has one of its own, which goes with it.
TEST_F(ExplorerScenario, AWorkspaceModelEmptiedForAnImportLeavesItsFileAsItWas)
{
    const std::string model = m_files.File("ventes.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    const std::string porvel = std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel/";
    const std::string exported = m_files.File("MCD.EXP");
    std::filesystem::copy_file(porvel + "MCD.EXP", exported);
    std::filesystem::copy_file(porvel + "BASE.SCH", m_files.File("BASE.SCH"));
    const std::string before = [&] {
        std::ifstream in(model, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_TRUE(Start());
    OpenIntoWorkspace(model);
    CMessageDoc* emptied = CurrentModel();
    ASSERT_NE(emptied, nullptr);
    CDocumentHeader* own = emptied->GetHeader();

    m_boxAnswer = IDYES; // empty the current model
    m_driver.OnDialog(101, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString(exported.c_str())};
        return answer;
    });
    Command(CMainFrame::kCmdImportPorvel);
    m_driver.AnswerCommonDialogs(nullptr);
    ASSERT_EQ(CurrentModel(), emptied);
    EXPECT_NE(emptied->FindObject(1, "CLIENT"), nullptr);
    EXPECT_EQ(emptied->GetPathName(), "BASE.MCD");
    // A name the user has not chosen: the recent files still begin with the model opened.
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], CString(model.c_str()));

    CExplorerView* explorer = Frame()->GetExplorerView();
    ASSERT_NE(explorer, nullptr);
    const CProjectDocument* entry = GetWorkspaceProject().FindDocument(CString(model.c_str()));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetHeader(), nullptr);
    EXPECT_NE(entry->GetHeader(), own) << "the file's entry stands for the file, not the emptied model";
    EXPECT_EQ(entry->GetHeader()->GetDocument(), nullptr);
    auto holds = [&](const CDocumentHeader* header) {
        return explorer->GetTreeCtrl().FindTreeItemByObject(header, explorer->GetRootItem()) != nullptr;
    };
    EXPECT_TRUE(holds(entry->GetHeader()));
    ASSERT_TRUE(holds(own));
    EXPECT_EQ(explorer->GetEntryText(explorer->GetTreeCtrl().FindTreeItemByObject(own, explorer->GetRootItem())),
              "BASE.MCD")
        << "not the name the file has in the workspace";

    m_boxAnswer = IDNO; // the import is not kept
    m_app->CloseAllDocuments(FALSE);
    Pump();
    entry = GetWorkspaceProject().FindDocument(CString(model.c_str()));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(holds(entry->GetHeader()));
    EXPECT_EQ(ModelEntries(*explorer).size(), 1u);
    std::ifstream in(model, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == before) << "the model's file is as it was";
}

// "Ouvrir espace de travail de démonstration" on a fresh profile opens the
// shipped demonstration, copied into the user's folder, with its models.
TEST_F(ExplorerScenario, TheAssistantsDemonstrationOpensTheShippedWorkspaceAndItsModels)
{
    // The installation's data as the build made it.
    std::filesystem::copy(std::string(VANDREL_BUILT_DATA_DIR) + "/demo", m_settings.MachineDir().File("demo"));
    ASSERT_TRUE(Start());
    m_boxes.clear();
    m_driver.OnDialog(CDialogAssistantDemarrage::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, CDialogAssistantDemarrage::IDC_FIRST_ACTION + CDialogAssistantDemarrage::kDemoWorkspace);
    });
    Command(kCmdStartupAssistant);
    EXPECT_EQ(m_boxes, std::vector<CString>{});
    CExplorerView* explorer = Frame()->GetExplorerView();
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(explorer->GetWorkspaceName(), "Démonstration");
    const std::string copied = m_settings.UserDir().File("demo/VR_Demo.ws");
    EXPECT_EQ(explorer->GetWorkspacePath(), CString(copied.c_str()));
    std::vector<CString> names;
    std::vector<WORD> kinds;
    for (const HTREEITEM entry : ModelEntries(*explorer)) {
        names.push_back(explorer->GetEntryText(explorer->GetVrItem(entry)));
        const auto* header = static_cast<const CDocumentHeader*>(explorer->GetVrItem(entry)->GetDataObject());
        kinds.push_back(header ? header->GetModelKind() : 0);
        // Each model there with its sub-model.
        EXPECT_NE(explorer->GetTreeCtrl().GetChildItem(entry), nullptr) << names.back().ToUtf8();
    }
    EXPECT_EQ(names, (std::vector<CString>{"Ventes - conceptuel", "Ventes - logique", "Ventes - traitements"}));
    EXPECT_EQ(kinds, (std::vector<WORD>{1, 3, 4}));
}

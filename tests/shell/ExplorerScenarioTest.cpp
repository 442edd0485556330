// The workspace explorer in the running program: models of the same name
// told apart, and a sub-model shown from its entry.

#include "tests/shell/WorkbenchScenario.h"

#include "diagram/VuePartielle.h"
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

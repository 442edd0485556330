// The program's folders in the running program: those set in "Options >
// Répertoires..." take effect at once, and what is kept in them is found
// again after a restart; the folder a file dialog opens in.

#include "tests/shell/WorkbenchScenario.h"

#include "workspace/views/WorkspaceDialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "forms/script/HyperSettings.h"
#include "workspace/QueryDefinitions.h"
#include "workspace/VrItem.h"
#include "workspace/views/RequetesTreeView.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

// The names of the queries under the queries tab's root.
std::vector<CString> QueryNames(CRequetesTreeView& view)
{
    std::vector<CString> names;
    for (HTREEITEM item = view.GetChildItem(view.GetQueriesRoot()); item; item = view.GetNextSiblingItem(item))
        names.push_back(view.GetItemText(item));
    return names;
}

// The state the menu gives a command.
struct MenuState : CWindowCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
};

} // namespace

TEST_F(WorkbenchScenario, TheDirectoriesDialogSetsTheQueriesFolderAndASavedQueryIsThereAfterARestart)
{
    const KeepCurrentDirectory cwd;
    const std::string folder = m_files.File("requetes");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(Start());
    EXPECT_EQ(HyperSettings()->m_strObjectDefaultsDirectory.Right(13), CString("/formdefaults"));
    CRequetesTreeView* queries = Frame()->GetExplorerPane().GetRequetesView();
    ASSERT_NE(queries, nullptr);

    MenuState menu;
    menu.m_nID = kCmdDirectories;
    menu.DoUpdate(Frame(), TRUE);
    EXPECT_EQ(menu.enabled, 1) << "Options > Répertoires... is offered";

    using D = CDialogRepertoires;
    m_driver.OnDialog(D::IDD, [&](CDialog& d) {
        auto* kinds = dynamic_cast<CComboBox*>(d.GetDlgItem(D::IDC_KIND));
        ASSERT_NE(kinds, nullptr);
        kinds->SetCurSel(kDirWorking);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_KIND, CBN_SELCHANGE), 0);
        d.SetDlgItemText(D::IDC_DIRECTORY, folder.c_str());
        CUiTestDriver::Click(d, IDOK);
    });
    Command(kCmdDirectories);
    ASSERT_EQ(std::count(DialogsShown().begin(), DialogsShown().end(), static_cast<UINT>(D::IDD)), 1);
    // The form kit looks for its declarations in the working folder, and follows it.
    EXPECT_EQ(HyperSettings()->m_strScriptDirectory, CString(folder.c_str()));

    // A query made in the tab now; the program ends and writes it.
    ASSERT_NE(queries->GetQueriesRoot(), nullptr);
    queries->SetCurrentItem(queries->GetQueriesRoot());
    queries->SendMessage(WM_COMMAND, CRequetesTreeView::kCmdNewQuery);
    Pump();
    const HTREEITEM made = queries->GetChildItem(queries->GetQueriesRoot());
    ASSERT_NE(made, nullptr);
    static_cast<CVrRequete*>(queries->GetVrItem(made)->GetDataObject())->m_strName = "Clients";
    Quit();
    struct stat file {};
    EXPECT_EQ(::stat((folder + "/Requete.dat").c_str(), &file), 0) << "the queries' file is in the folder chosen";

    ASSERT_TRUE(Start());
    queries = Frame()->GetExplorerPane().GetRequetesView();
    ASSERT_NE(queries, nullptr);
    EXPECT_EQ(QueryNames(*queries), std::vector<CString>{"Clients"});
}

// A file dialog given no folder of its own opens in the folder of the model
// the user works in; File/Open keeps proposing the working folder.
TEST_F(WorkbenchScenario, AFileDialogWithoutAFolderOpensInTheActiveModelsFolder)
{
    const KeepCurrentDirectory cwd;
    const std::string models = m_files.File("modeles");
    const std::string working = m_files.File("travail");
    ASSERT_EQ(::mkdir(models.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(working.c_str(), 0700), 0);
    const std::string model = models + "/ventes.mcd";
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    WriteRegString(GetDLLText(kDllOptionsSection), GetDLLText(kDllWorkingDirectory), working.c_str());
    ASSERT_TRUE(Start());
    Open(model);
    ASSERT_NE(CurrentView(), nullptr);

    std::vector<CString> folders;
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        folders.push_back(request.initialDir);
        return CommonDialogAnswer{}; // cancelled
    });
    for (const UINT command : {UINT(kCmdExportPictureInColour), UINT(kCmdInsertPicture)})
        CurrentView()->SendMessage(WM_COMMAND, command);
    Command(ID_FILE_OPEN);
    m_driver.AnswerCommonDialogs(nullptr);
    EXPECT_EQ(folders, (std::vector<CString>{models.c_str(), models.c_str(), working.c_str()}));
}

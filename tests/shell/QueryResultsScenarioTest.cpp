// A query's results window in the running program: a double click on a row
// brings the row's model forward and selects its object's figure there.

#include "tests/shell/WorkbenchScenario.h"

#include "diagram/VuePartielle.h"
#include "platform/ui/CommCtrl.h"
#include "workspace/QueryTree.h" // before the compiled query, whose lists take its nodes
#include "workspace/QueryCompiled.h"
#include "workspace/QueryParser.h"
#include "workspace/views/DialogResultatRequete.h"

#include <filesystem>

TEST_F(WorkbenchScenario, DoubleClickingAQueryRowSelectsTheFigureOfItsObject)
{
    const std::string model = m_files.File("conceptual.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    ASSERT_TRUE(Start());
    Open(model);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    view->DeselectFigure(nullptr);
    CFigure* figure = view->GetActiveSubModel()->FindFigureOf(CurrentModel()->FindObject(1, "COMMANDE"), nullptr,
                                                               nullptr);
    ASSERT_NE(figure, nullptr);

    QueryCompileError error;
    std::unique_ptr<CRequeteCompilee> query =
        CompileQuery("select ENTITE.NOM from ENTITE where ENTITE.NOM = 'COMMANDE'", error);
    ASSERT_TRUE(query) << error.message.ToUtf8();
    query->SetName("Commandes");
    auto* results = new CDialogResultatRequete(nullptr, std::move(query)); // ends with its window
    ASSERT_TRUE(results->CreateWindow(Frame()));
    CStringList paths;
    paths.AddTail(CString(model.c_str()));
    results->Run(paths);
    CListCtrl& list = results->GetList();
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), "COMMANDE");

    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    NMHDR click{};
    click.hwndFrom = list.m_hWnd;
    click.idFrom = CDialogResultatRequete::IDC_RESULTS;
    click.code = NM_DBLCLK;
    results->SendMessage(WM_NOTIFY, CDialogResultatRequete::IDC_RESULTS, reinterpret_cast<LPARAM>(&click));
    Pump();
    ASSERT_EQ(CurrentView(), view);
    EXPECT_TRUE(view->IsSelected(figure));

    results->DestroyWindow();
    Pump();
}

// A query's results window in the running program: it opens over the frame,
// and a double click on a row brings the row's model forward and selects its
// object's figure there.

#include "tests/shell/WorkbenchScenario.h"

#include "diagram/VuePartielle.h"
#include "platform/ui/CommCtrl.h"
#include "workspace/QueryTree.h" // before the compiled query, whose lists take its nodes
#include "workspace/QueryCompiled.h"
#include "workspace/QueryParser.h"
#include "workspace/views/DialogChampRequete.h"
#include "workspace/views/DialogResultatRequete.h"
#include "workspace/views/QueryDialogs.h"
#include "workspace/views/RequetesTreeView.h"

#include <filesystem>

// Runs queries over a copied conceptual model and checks the window that lists their rows. The
// first test compiles a query itself, runs it on the model's path and sends the list's
// double-click notification to reach the diagram. The second goes through the queries tab, where
// scripted dialogs supply the text and start the run, then measures where the window opened.
TEST_F(WorkbenchScenario, DoubleClickingAQueryRowSelectsTheFigureOfItsObject)
{
    const std::string model = m_files.File("conceptual.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    ASSERT_TRUE(Start());
    Open(model);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    // Starts with nothing selected, so the selection found at the end can only come from the
    // double click.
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

    // The notification below is a bare NMHDR and carries no row index, so the row must already be
    // selected and focused in the list.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    NMHDR click{};
    click.hwndFrom = list.m_hWnd;
    click.idFrom = CDialogResultatRequete::IDC_RESULTS;
    click.code = NM_DBLCLK;
    results->SendMessage(WM_NOTIFY, CDialogResultatRequete::IDC_RESULTS, reinterpret_cast<LPARAM>(&click));
    Pump();
    // The model was already open: the double click must come back to this same view, not open a
    // second one.
    ASSERT_EQ(CurrentView(), view);
    EXPECT_TRUE(view->IsSelected(figure));

    results->DestroyWindow();
    Pump();
}

TEST_F(WorkbenchScenario, TheResultsWindowOfAQueryRunFromTheTabOpensOverTheFrame)
{
    const std::string model = m_files.File("conceptual.mcd");
    std::filesystem::copy_file(std::string(VANDREL_TEST_DATA_DIR) + "/diagram/conceptual.mcd", model);
    ASSERT_TRUE(Start());
    Open(model);
    CRequetesTreeView* queries = Frame()->GetExplorerPane().GetRequetesView();
    ASSERT_NE(queries, nullptr);
    queries->SetCurrentItem(queries->GetQueriesRoot());
    queries->OnNewQuery();
    queries->SetCurrentItem(queries->GetChildItem(queries->GetQueriesRoot()));
    // Both dialog answers are registered before OnDescribeItem, because the dialogs come up while
    // it runs.
    m_driver.OnDialog(CDialogDescriptionRequete::IDD, [](CDialog& d) {
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_NAME, "Entités");
        d.SetDlgItemText(CDialogDescriptionRequete::IDC_TEXT, "select ENTITE.NOM from ENTITE");
        CUiTestDriver::Click(d, CDialogDescriptionRequete::IDC_RUN);
    });
    m_driver.OnDialog(CDialogChampRequete::IDD, [](CDialog& d) { CUiTestDriver::Click(d, CDialogChampRequete::IDC_RUN); });
    queries->OnDescribeItem();
    Pump();
    CDialogResultatRequete* results = queries->GetResultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_GT(results->GetList().GetItemCount(), 0);

    // Over the frame's middle, below its menu: not in the screen's corner.
    CRect frame, client, window;
    Frame()->GetWindowRect(&frame);
    Frame()->GetClientRect(&client);
    // GetClientRect gives client coordinates while GetWindowRect gives screen ones; converted, the
    // client top is comparable with the window's top.
    Frame()->ClientToScreen(&client);
    results->GetWindowRect(&window);
    EXPECT_GE(window.top, client.top);
    // Two pixels of slack absorb integer halving: a rectangle from 0 to 601 has its centre at 300.
    EXPECT_NEAR(window.CenterPoint().x, frame.CenterPoint().x, 2);
    EXPECT_NEAR(window.CenterPoint().y, frame.CenterPoint().y, 2);
    results->DestroyWindow();
    Pump();
}

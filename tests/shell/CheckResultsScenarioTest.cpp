// F7 in the running program: the default profile's run opens the model's
// check-results window, the coherence navigator follows it, and the window
// goes with the model.
#include "WorkbenchScenario.h"

#include "checks/views/ControlesDoc.h"
#include "checks/views/ControlesView.h"
#include "checks/views/DialogCoherence.h"
#include "controls/frame/MessageStatusBar.h"
#include "diagram/view/MessageView.h"
#include "dialogs/checks/CheckProfileChoice.h"
#include "dialogs/workspace/DialogNouveauModele.h"
#include "document/MessageDoc.h"
#include "platform/core/DocTemplate.h"
#include "platform/vrdll/VRDLL.h"

namespace {

TEST_F(WorkbenchScenario, F7WithTheDefaultProfileShowsThreeZeroCounts)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageView* view = CurrentView();
    ASSERT_NE(view, nullptr);
    const CString model = view->GetDocument()->GetModelName();

    Command(kCmdCheckModel);
    auto* results = dynamic_cast<CControlesView*>(view->GetCheckResultsView());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetModelView(), view);
    CString counts;
    counts.Format(GetDLLText(3586), 0, 0, 0);
    EXPECT_EQ(Frame()->GetStatusBar()->GetPaneText(0), model + " : " + counts);
    EXPECT_EQ(Frame()->GetStatusBar()->GetPaneBkColor(0), RGB(255, 255, 0));
    CDialogCoherence* navigator = Frame()->GetCoherenceNavigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetOwner(), results);
    EXPECT_TRUE(navigator->IsWindowVisible());

    // "Cacher browser" and "Montrer browser" of the frame.
    Command(33016);
    EXPECT_FALSE(navigator->IsWindowVisible());
    Command(33015);
    EXPECT_TRUE(navigator->IsWindowVisible());

    // The profile library read again: the results windows close first, the next run opens another.
    CDocTemplate* resultsTemplate = m_app->GetCheckResultsTemplate();
    ASSERT_NE(resultsTemplate, nullptr);
    EXPECT_NE(resultsTemplate->GetFirstDocPosition(), nullptr);
    ReloadCheckProfileList(nullptr, CString(), 1);
    Pump();
    EXPECT_EQ(resultsTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(view->GetCheckResultsView(), nullptr);
    Command(kCmdCheckModel);
    ASSERT_NE(view->GetCheckResultsView(), nullptr);

    // The model closes: its results window goes, the navigator hides.
    EXPECT_NE(resultsTemplate->GetFirstDocPosition(), nullptr);
    view->GetDocument()->OnCloseDocument();
    Pump();
    EXPECT_EQ(resultsTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(navigator->GetOwner(), nullptr);
    EXPECT_FALSE(navigator->IsWindowVisible());
    Quit();
}

} // namespace

// What the mouse over buttons and menus shows in the running program: the
// status bar's prompts of tool buttons and menu items, and the bubble tips of
// the windows' picture buttons, each step checked against a fresh paint of
// every window shown, the tips among them.

#include "dialogs/panes/PropertiesWindow.h"
#include "mockup/document/MainBars.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/vrdll/StringTable.h"
#include "shell/Bubble.h"
#include "workspace/views/DialogNavigateurHierarchique.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>

TEST_F(WorkbenchScenario, TheMouseOverAToolButtonOrAMenuItemShowsItsPromptUntilItLeaves)
{
    ASSERT_TRUE(Start());
    CMessageStatusBar* status = Frame()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    const CString idle = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    const auto prompt = [&] { return status->GetPaneText(0); };
    ASSERT_EQ(prompt(), idle);

    // Over the tools bar's "Consolider", off it onto the model area.
    CDropOutilsBar* tools = Frame()->GetToolsBar();
    const int index = tools->CommandToIndex(kCmdConsolidation);
    ASSERT_GE(index, 0);
    CRect button;
    tools->GetItemRect(index, &button);
    CUiTestDriver::MoveMouseOver(*tools, button.CenterPoint(), *tools);
    EXPECT_EQ(prompt(), CString("Outil de consolidation de modèles"));
    CWnd* area = Frame()->GetMDIClient();
    CRect client;
    area->GetClientRect(&client);
    CUiTestDriver::MoveMouseOver(*area, client.CenterPoint(), *area);
    EXPECT_EQ(prompt(), idle);
    Pump();

    // Through the "Fichier" menu: an item's prompt, nothing for a pop-up, the
    // idle text once the menu has closed.
    ASSERT_TRUE(CUiTestDriver::OpenMenu(*Frame(), "&Fichier"));
    ASSERT_TRUE(CUiTestDriver::MoveMouseOverMenuItem("&Ouvrir..."));
    EXPECT_EQ(prompt(), CString("Ouvre un modèle existant"));
    CString whole;
    ASSERT_TRUE(AfxLoadString(ID_FILE_OPEN, whole)); // "Ouvre un modèle existant\nOuvrir modèle"
    EXPECT_EQ(whole.Left(whole.Find('\n')), prompt());
    ASSERT_TRUE(CUiTestDriver::MoveMouseOverMenuItem("Espace de travail"));
    EXPECT_EQ(prompt(), CString());
    CUiTestDriver::CloseMenus();
    EXPECT_EQ(prompt(), idle);
    Pump();
}

// One button's bubble after another's: the bubble shows the second text
// alone, over the properties window's buttons and over the hierarchical
// navigator's.
TEST_F(WorkbenchScenario, ABubbleAfterAnotherShowsOnlyItsOwnText)
{
    ASSERT_TRUE(Start());
    NewProcessingModel("Flux"); // the navigator has a processing model to show
    CBubble* bubble = Frame()->GetBubble();
    using W = CPropertiesWindow;
    using N = CDialogNavigateurHierarchique;
    const struct {
        const char* window;
        UINT command; // shows it
        CWnd* host;
        UINT first, second;
    } cases[] = {
        {"properties", ID_VR_PROPERTIES, Frame()->GetPropertiesWindow(), W::IDC_PIN, W::IDC_ANNOTATION},
        {"navigator", CMainFrame::kCmdHierarchicalNavigator, Frame()->GetHierarchicalNavigator(), N::IDC_PIN,
         N::IDC_CLOSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_NE(c.host, nullptr);
        Command(c.command);
        ASSERT_TRUE(c.host->IsWindowVisible());
        c.host->SetForegroundWindow();
        CUiTestDriver::PumpUntil([&] { return GetActiveWindow() == c.host->GetSafeHwnd(); }, 2000);
        CWnd* first = c.host->GetDlgItem(static_cast<int>(c.first));
        CWnd* second = c.host->GetDlgItem(static_cast<int>(c.second));
        ASSERT_TRUE(first && second);
        CUiTestDriver::MoveMouseOver(*first, CPoint(5, 5), *first);
        ASSERT_LT(CUiTestDriver::PumpUntil([&] { return bubble->IsWindowVisible() != FALSE; }, 5000), 5000u);
        const CString firstTip = bubble->GetWindowText();
        Pump();
        // Straight onto the other button: the first lets go, the move over the second shows its tip.
        CUiTestDriver::MoveMouseOver(*second, CPoint(5, 5), *first);
        CUiTestDriver::MoveMouseOver(*second, CPoint(6, 5), *second);
        ASSERT_LT(CUiTestDriver::PumpUntil(
                      [&] { return bubble->IsWindowVisible() && bubble->GetWindowText() != firstTip; }, 5000),
                  5000u);
        Pump();
        CUiTestDriver::MoveMouseOver(*c.host, CPoint(2, 60), *second);
        Pump();
    }
}

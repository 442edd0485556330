// What the mouse over buttons and menus shows in the running program: the
// status bar's prompts of tool buttons and menu items.

#include "mockup/document/MainBars.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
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

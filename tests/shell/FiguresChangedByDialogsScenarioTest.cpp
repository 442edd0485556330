// Figures that a dialog or a pane changes show the change at once, as a
// redraw (F5) would show it: each step is checked against a fresh paint of
// every window and against the view laid out again.

#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerPatte.h"
#include "dialogs/panes/LinkPanes.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/TestDriver.h"
#include "support/model/ConceptualFixtures.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>

#include <tuple>

// A leg made "1,1" in the properties window: the relationship's other leg
// gets the functional dependency's arrowhead, drawn at once.
TEST_F(WorkbenchScenario, TheArrowheadALegPaneGivesTheOtherLegIsDrawnAtOnce)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    ASSERT_NE(CurrentView(), nullptr);
    CVuePartielle* subModel = CurrentView()->GetActiveSubModel();
    // CLIENT (0,n) CONCERNER (1,n) COMMANDE, drawn.
    vtest::ConceptualBuilder build{*CurrentModel()};
    CEntite* client = build.Entity("CLIENT", {"NUM_CLIENT"});
    CEntite* order = build.Entity("COMMANDE", {"NUM_COMMANDE"});
    CRelation* concern = build.Relation("CONCERNER");
    CPatte* clientLeg = build.Leg(concern, client, CPatte::kZeroMany);
    CPatte* orderLeg = build.Leg(concern, order, CPatte::kOneMany);
    auto* clientBox = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->AddFigure(client, FALSE));
    auto* orderBox = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->AddFigure(order, FALSE));
    auto* concernBox = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->AddFigure(concern, FALSE));
    ASSERT_TRUE(clientBox && orderBox && concernBox);
    clientBox->SetRect(20, 20, 110, 60);
    orderBox->SetRect(20, 300, 110, 340);
    concernBox->SetRect(200, 150, 290, 190);
    CViewerPatte* legFigures[2] = {};
    for (auto [leg, box, index] : {std::tuple{clientLeg, clientBox, 0}, std::tuple{orderLeg, orderBox, 1}}) {
        auto* figure = DYNAMIC_DOWNCAST(CViewerPatte, subModel->AddFigure(leg, FALSE));
        ASSERT_NE(figure, nullptr);
        figure->SetFirstEndFigure(concernBox);
        figure->SetSecondEndFigure(box);
        const POINT route[] = {concernBox->GetRect().CenterPoint(), box->GetRect().CenterPoint()};
        figure->AddPoints(route, 2, FALSE);
        concernBox->AddLinkFigure(figure, 1);
        box->AddLinkFigure(figure, 2);
        legFigures[index] = figure;
    }
    Command(kCmdRedraw);
    ASSERT_FALSE(orderLeg->GetSecondFlag());

    // The client's leg becomes "1,1": the order's leg is the one that gets the arrowhead.
    CurrentView()->SelectFigure(legFigures[0]);
    Command(ID_VR_PROPERTIES);
    CPropertiesWindow* properties = Frame()->GetPropertiesWindow();
    auto* pane = dynamic_cast<CPanePatte*>(properties->GetCurrentPane());
    ASSERT_NE(pane, nullptr);
    pane->CheckRadioButton(CPatte::kOneOne, CPatte::kZeroMany, CPatte::kOneOne);
    properties->CommitPane();
    Pump();
    EXPECT_TRUE(orderLeg->GetSecondFlag());
    ExpectViewAsAfterRedraw();
    m_boxAnswer = IDNO; // closing: nothing is saved
}


// The view's command "Mettre à jour les états de l'objet...": the selected
// data object is handed to the choice of processing models; other objects
// are not.

#include "ToolFixture.h"

#include "objects/conceptual/Entite.h"
#include "objects/conceptual/RegleGestion.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualDialogDouble.h"

namespace {

class StateUpdateCommandTest : public vtest::ToolTest {
protected:
    CFigure* Show(CMessageObject* object)
    {
        doc->AddObject(object);
        CFigure* figure = sub->AddFigure(object, FALSE);
        figure->SetRect(20, 20, 120, 80);
        return figure;
    }
    void Run() { view->OnCmdMsg(19519, CN_COMMAND, nullptr, nullptr); }

    vtest::IsolatedSettings settings;
    vtest::ConceptualDialogDouble dialogs;
};

} // namespace

TEST_F(StateUpdateCommandTest, TheSelectedDataObjectGoesToTheChoiceOfModels)
{
    auto* order = new CEntite;
    order->SetName("COMMANDE");
    CFigure* orderFigure = Show(order);
    auto* rule = new CRegleGestion;
    rule->SetName("R1");
    CFigure* ruleFigure = Show(rule);
    CMessageObject* given = nullptr;
    dialogs.stateUpdateModels = [&](CMessageObject* object, CObList&) {
        given = object;
        return FALSE;
    };

    view->SelectFigure(ruleFigure);
    Run();
    EXPECT_TRUE(dialogs.asked.empty());

    view->SelectFigure(orderFigure);
    Run();
    EXPECT_EQ(std::vector<std::string>{"ChooseStateUpdateModels"}, dialogs.asked);
    EXPECT_EQ(order, given);
}

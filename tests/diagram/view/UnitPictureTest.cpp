// The active unit, domain and activity figures, with their compartments,
// condition cells, synchronisation box, shadow and relief, look as reviewed
// in a diagram view at 1:1.
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/ViewerActivite.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/ui/TestDriver.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"
#include "tests/diagram/view/PictureScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(UnitPicture, UnitFiguresLookAsReviewed)
{
    CPictureScene scene(CMessageDoc::kProcessing);
    const auto show = [&](CMessageObject* object, const char* name, int x, int y, BOOL shadow, int relief) {
        return scene.Show(object, name, x, y, shadow, relief);
    };
    const auto condition = [](CActivite* activity, const char* name, short subs, BOOL sub) {
        auto* added = new CRegleEmission(name);
        added->SetSubConditionCount(subs);
        added->SetSubCondition(sub);
        activity->AddCondition(added);
    };

    // An actor and a domain, plain and raised.
    show(new CUniteActive, "Client", 20, 20, TRUE, 0);
    auto* domain = new CDomaineObject;
    domain->SetLibelle("Service des ventes");
    show(domain, "Ventes", 20, 80, FALSE, 2);
    // An organisational activity with everything: synchronisation, the
    // three characteristics cells, detail text and conditions with two
    // sub-conditions.
    auto* full = new CActivite;
    full->SetLevel(1);
    full->SetAutomation(1);
    full->SetFrequency("2");
    full->SetTimeUnit(2);
    full->SetDuration("5 min");
    full->SetSynchronisation("(A ET B)");
    full->SetDetailText("Controler la commande\r\nEnregistrer");
    condition(full, "Acceptee", 0, FALSE);
    condition(full, "Refusee", 2, FALSE);
    condition(full, "Stock", 0, TRUE);
    condition(full, "Credit", 0, TRUE);
    show(full, "GESTION.Traiter la commande", 180, 20, TRUE, 0);
    // The same kind of activity raised, and one shown expanded.
    auto* raised = new CActivite;
    raised->SetSynchronisation("ET");
    condition(raised, "OK", 0, FALSE);
    condition(raised, "KO", 0, FALSE);
    show(raised, "GESTION.Livrer", 20, 150, TRUE, 4);
    auto* expanded = static_cast<CViewerActivite*>(show(new CActivite, "GESTION.Facturer", 180, 200, FALSE, 0));
    expanded->SetExpanded(TRUE);
    expanded->Invalidate();

    EXPECT_TRUE(scene.LooksLike("view-units.png", 460, 260));
}

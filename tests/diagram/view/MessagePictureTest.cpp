// Messages, returns and states, in their styles, with and without shadow
// and relief, look as reviewed in a diagram view at 1:1.
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/ViewerMessage.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Message.h"
#include "platform/ui/TestDriver.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"
#include "tests/diagram/view/PictureScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(MessagePicture, MessagesReturnsAndStatesLookAsReviewed)
{
    CPictureScene scene(CMessageDoc::kProcessing);
    CMessageDoc* doc = scene.doc.get();
    CVuePartielle* sub = scene.sub;
    const auto show = [&](CMessageObject* object, const char* name, int x, int y, BOOL shadow, int relief,
                          int lines = 1) {
        object->SetName(name);
        doc->AddObject(object);
        auto* figure = static_cast<CViewerMessage*>(sub->AddFigure(object, FALSE));
        figure->SetRect(x, y, x + 1, y + 1);
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
        figure->SetNameLines(lines);
        figure->Invalidate();
        return figure;
    };
    // Messages: plain, shadowed on two lines, raised, and one attached to a
    // reference object (the dark corner).
    show(new CMessage, "COMMANDE", 20, 20, FALSE, 0);
    show(new CMessage, "BON DE LIVRAISON", 140, 20, TRUE, 0, 2);
    show(new CMessage, "FACTURE", 260, 20, FALSE, 2);
    auto* referred = new CMessage;
    referred->SetName("AVOIR");
    doc->AddObject(referred);
    doc->GetHeader()->SetReferenceObject(referred->FindRegistration(), "V_AVOIR", "/models/ventes.mcd");
    show(referred, "AVOIR", 360, 20, TRUE, 0);
    // Returns: both names, then the sub-model only, raised.
    show(new CRenvoi, "facturation.mga : Factures", 20, 100, TRUE, 0);
    auto* subModelOnly = static_cast<CViewerRenvoi*>(show(new CRenvoi, "stock.mga : Sorties", 240, 100, FALSE, 1));
    subModelOnly->SetShowModelName(FALSE);
    subModelOnly->Invalidate();
    // States: with the state type; with the description in a relief.
    auto* typed = static_cast<CViewerEtatObject*>(show(new CEtatObject, "CLIENT.Solvabilite.Douteux", 20, 160, TRUE, 0));
    typed->SetShowType(TRUE);
    typed->Invalidate();
    auto* described = new CEtatObject;
    described->SetDescription("Paiement en retard\r\nde plus de 30 jours");
    auto* describedFigure =
        static_cast<CViewerEtatObject*>(show(described, "COMMANDE.Traitement.Bloquee", 160, 160, FALSE, 2));
    describedFigure->SetShowLabel(TRUE);
    describedFigure->Invalidate();

    EXPECT_TRUE(scene.LooksLike("view-messages.png", 460, 260));
}

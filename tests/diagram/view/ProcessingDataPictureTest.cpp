// Information boxes with their component lines and data views, in their
// styles, with and without shadow and relief, look as reviewed in a
// diagram view at 1:1.
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/ViewerInformation.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/ui/TestDriver.h"
#include "records/OptionsAffichage.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"
#include "tests/diagram/view/PictureScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(ProcessingDataPicture, InformationBoxesAndDataViewsLookAsReviewed)
{
    CPictureScene scene(CMessageDoc::kProcessing);
    CMessageDoc* doc = scene.doc.get();
    CVuePartielle* sub = scene.sub;
    auto* options = new COptionsAffichage;
    for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
        options->SetOption(n, 0);
    for (int n : {1, 47, 49, 50})
        options->SetOption(n, 1);
    sub->SetOwnDisplayOptions(options);

    const auto information = [&](const char* name, CInformation* composite) {
        auto* item = new CInformation;
        item->SetName(name);
        doc->AddObject(item);
        if (composite) {
            composite->InsertComponent(-1, item);
            item->SetParent(composite, TRUE);
        }
        return item;
    };
    const auto show = [&](CMessageObject* object, int x, int y, BOOL shadow, int relief) {
        CFigure* figure = sub->AddFigure(object, FALSE);
        figure->SetRect(x, y, x + 1, y + 1);
        if (auto* box = dynamic_cast<CViewerInformation*>(figure))
            box->MakeTopLevel();
        figure->ApplyDefaultStyle();
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
        figure->SyncItemFigures();
        figure->Invalidate();
        return figure;
    };
    // A plain information, then a composed one with a repeated component and
    // a component of its own, raised and shadowed.
    CInformation* client = information("CLIENT", nullptr);
    client->SetLength(8);
    show(client, 20, 20, FALSE, 0);
    CInformation* adresse = information("ADRESSE", nullptr);
    CInformation* rue = information("RUE", adresse);
    information("NUMERO", rue)->SetLength(4);
    CInformation* telephone = information("TELEPHONE", adresse);
    telephone->SetRepeated(TRUE);
    telephone->SetOccurrences(3);
    show(adresse, 20, 80, TRUE, 1);

    // Data views: a plain name, one detailing a sub-model of another model
    // (its name's sub-model part only, the detailed icon), one raised on two lines.
    auto* ventes = new CSousSchema;
    ventes->SetName("VENTES");
    doc->AddObject(ventes);
    show(ventes, 260, 20, FALSE, 0);
    auto* clients = new CSousSchema;
    clients->SetName("gestion.mcd : CLIENTS");
    doc->AddObject(clients);
    doc->GetHeader()->SetDetailSubModel(clients->FindRegistration(), "CLIENTS", 2, "gestion.mcd");
    show(clients, 340, 20, TRUE, 0);
    auto* stocks = new CSousSchema;
    stocks->SetName("STOCKS ET ENTREPOTS");
    doc->AddObject(stocks);
    CFigure* raised = show(stocks, 260, 110, FALSE, 4);
    raised->SetNameLines(2);
    raised->Invalidate();

    EXPECT_TRUE(scene.LooksLike("view-processing-data.png", 460, 200));
}

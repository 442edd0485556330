// Mock-up symbols of a processing model, plain, raised and shadowed, and a
// mock-up link from an activity, look as reviewed in a diagram view at 1:1.
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerMaquetteMGA.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/PatteMaquette.h"
#include "records/OptionsAffichage.h"
#include "support/model/HostDoubles.h"
#include "tests/diagram/view/PictureScene.h"

#include <gtest/gtest.h>

namespace {

// The workspace's explorer holds one of the files, under its label.
struct Explorer : vtest::InstalledWorkspace {
    int FindExplorerEntryKind(const CString& path) const override { return path == "/m/stock.maq" ? 5 : 0; }
    CString GetExplorerMockupLabel(const CString& path) const override
    {
        return path == "/m/stock.maq" ? CString("Stocks") : CString();
    }
};

} // namespace

TEST(MockupPicture, MockupSymbolsAndTheirLinkLookAsReviewed)
{
    CPictureScene scene(CMessageDoc::kProcessing);
    Explorer explorer;
    auto* options = new COptionsAffichage;
    for (int n = 0; n < COptionsAffichage::kOptionCount; ++n)
        options->SetOption(n, 0);
    options->SetOption(1, 1);
    scene.sub->SetOwnDisplayOptions(options);

    CFigure* plain = scene.Show(new CMaquetteMGA, "/m/client.maq", 20, 20, FALSE, 0);
    CFigure* raised = scene.Show(new CMaquetteMGA, "/m/commande.maq", 200, 20, FALSE, 1);
    CFigure* shadowed = scene.Show(new CMaquetteMGA, "/m/livraison.maq", 380, 20, TRUE, 0);
    ASSERT_TRUE(plain && raised && shadowed);

    // A workspace entry shows its label and the other icon.
    CFigure* entry = scene.Show(new CMaquetteMGA, "/m/stock.maq", 380, 150, FALSE, 0);
    ASSERT_NE(entry, nullptr);

    // An activity below the plain symbol, linked to it.
    CFigure* activity = scene.Show(new CActivite, "SAISIR", 20, 170, FALSE, 0);
    ASSERT_NE(activity, nullptr);
    CMessageObject* link = new CPatteMaquette;
    BOOL reuse = FALSE;
    ConnectLink(link, static_cast<CMethodObject*>(activity->GetModelObject()),
                static_cast<CMethodObject*>(plain->GetModelObject()), reuse);
    CViewerMessageLink* figure = CreateLinkViewer(link, static_cast<CViewerMessageObject*>(activity),
                                                  static_cast<CViewerMessageObject*>(plain));
    ASSERT_NE(figure, nullptr);
    // An arrowhead at the mock-up's end.
    static_cast<CMessageLink*>(link)->SetSecondFlag(1);
    figure->Invalidate();

    EXPECT_TRUE(scene.LooksLike("view-mockup-symbols.png", 560, 280));
}

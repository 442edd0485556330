// The constraint, inheritance and rule symbols, in their styles, with and
// without shadow and relief, look as reviewed in a diagram view at 1:1.
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/ViewerRegleGestion.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/ui/TestDriver.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"
#include "tests/diagram/view/PictureScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(SymbolPicture, SymbolsLookAsReviewed)
{
    CPictureScene scene(CMessageDoc::kConceptual);
    CMessageDoc* doc = scene.doc.get();
    const auto show = [&](CMessageObject* object, const char* name, int x, int y, BOOL shadow, int relief) {
        return scene.Show(object, name, x, y, shadow, relief);
    };
    // Constraints: plain, shadowed, raised; a partition "XT".
    show(new CContrainteInter, "C1", 20, 20, FALSE, 0);
    show(new CContrainteInter, "C2", 80, 20, TRUE, 0);
    show(new CContrainteUnicite, "C3", 140, 20, FALSE, 2);
    auto* partition = new CContrainteInter;
    partition->SetKind(2);
    show(partition, "C4", 200, 20, TRUE, 0);
    // Inheritances: "X" with its shadow, "T" without.
    auto* exclusive = new CHeritageSurEntite;
    exclusive->SetKind(1);
    show(exclusive, "H1", 20, 100, TRUE, 0);
    auto* total = new CHeritageSurEntite;
    total->SetKind(2);
    show(total, "H2", 120, 100, FALSE, 0);
    // Rules: its text shown and detailed by a sub-model; raised.
    auto* rule = new CRegleGestion;
    rule->SetConceptualText("Un client\r\n\r\na une adresse", FALSE, nullptr, FALSE);
    auto* ruleFigure = static_cast<CViewerRegleGestion*>(show(rule, "R_ADRESSE", 300, 20, TRUE, 0));
    doc->GetHeader()->SetDetailSubModel(rule->FindRegistration(), "Detail", 2, "detail.mga");
    ruleFigure->SetRuleDisplayWord(1);
    ruleFigure->Invalidate();
    show(new CRegleGestion, "R2", 300, 120, FALSE, 3);

    EXPECT_TRUE(scene.LooksLike("view-symbols.png", 460, 200));
}

// The rebuild of the referential links run by the diagram view's command.

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/TransformationHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringTable.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "tests/transform/ReferenceTables.h"
#include "transform/TransformationService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tables = vtest::ReferenceTables;
using Strings = std::vector<std::string>;

// "&Regénérer les liens référentiels" in the view of a drawn logical model:
// the old links go when the user says so, the new ones are drawn where both
// tables are and get their index.
TEST(ReferenceRebuild, TheViewsCommandReplacesTheLinksAndDrawsThem)
{
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables styles;
    styles.CreateDefaultPens();
    styles.CreateDefaultBrushes();
    styles.GetSymbolStyles()->CreateDefaults();
    Tables m;
    m.doc.SetInteractive(FALSE);
    auto* sub = new CVuePartielle("Principal");
    // The id matches the code made current below, which makes this the document's current
    // sub-model.
    sub->SetId(1);
    m.doc.AddSubModel(sub);
    m.doc.SetCurrentSubModelCode(1);
    CTable* client = m.Table("CLIENT", {"NUM_CLIENT", "NOM"});
    CTable* order = m.Table("COMMANDE", {"NUM_COMMANDE", "NUM_CLIENT"});
    // Both tables get a figure in the same sub-model, since a rebuilt link is drawn only where
    // both ends are present.
    sub->AddFigure(client, FALSE)->SetRect(20, 20, 140, 100);
    sub->AddFigure(order, FALSE)->SetRect(300, 20, 420, 100);
    // The link runs from the order's NUM_CLIENT to the client's. Its name differs from the
    // "FK_CLIENT" expected later, so a surviving old link can't pass for the rebuilt one.
    vtest::AddLink(m.doc, order, client,
                   {{order->FindAttribute("NUM_CLIENT", TRUE), client->FindAttribute("NUM_CLIENT", TRUE)}}, "OLD");
    CTransformationService service;
    // The service is a local, so the previous host is kept and put back after the command;
    // otherwise the global host would outlive the object it points to.
    CTransformationHost* previous = SetTransformationHost(&service);
    auto* view = new CMessageView; // ends with its window
    m.doc.AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), &parent, 1));
    // Called by hand because the view is created directly as a child window, without a frame to
    // send the initial update.
    view->OnInitialUpdate();

    view->OnCmdMsg(25931, CN_COMMAND, nullptr, nullptr);
    SetTransformationHost(previous);
    // Comparing whole lists proves that exactly one question was asked and that "OLD" is gone,
    // leaving one link from COMMANDE to CLIENT.
    EXPECT_EQ(std::vector<CString>{AfxLoadString(46)}, m.boxes);
    EXPECT_EQ(Strings{"FK_CLIENT COMMANDE.NUM_CLIENT->CLIENT.NUM_CLIENT"}, m.Links());
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, m.doc.FindObject(CPatteCle::kTypeCode, "FK_CLIENT"));
    ASSERT_NE(link, nullptr);
    // A negative position ends the walk. The comparison adds 1 for a figure in this sub-model and
    // 0 for one elsewhere, so a total of 1 means the link was drawn here once.
    int figures = 0;
    for (int p = link->GetFirstViewerPosition(); p >= 0;)
        if (CFigure* figure = link->GetNextViewer(p))
            figures += figure->GetSubModel() == sub;
    EXPECT_EQ(1, figures);
    EXPECT_EQ(1, link->GetIndexCount());
    // Destroying the parent destroys its child window too, and the view frees itself with it, so
    // the test must not delete the view.
    parent.DestroyWindow();
}

} // namespace

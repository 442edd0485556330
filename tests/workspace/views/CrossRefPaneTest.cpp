// The cross-references pane: the links of the dictionary's selected object,
// heading by heading; a category shows nothing; a refresh that keeps the
// list leaves it as it is; a model line outside the workspace asks first.

#include "controls/general/DragTreeCtrl.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/Subscriptions.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "workspace/LigneReferenceCroisee.h"
#include "workspace/Project.h"
#include "workspace/views/CrossReferences.h"
#include "workspace/views/DicoView.h"
#include "DictionaryFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Sets up one small conceptual model, CLIENT and COMMANDE joined by the relation PASSE, and shows
// it in a dictionary view beside the cross-references dialog. The tests either select a tree entry
// and refresh the dialog or hand it an object directly, then read the outcome from its list box.
// The workspace project outlives a test, so the model's header is added in SetUp and taken out
// again in TearDown. The dialog and the dictionary are linked by a raw pointer, which is cut
// before the view is deleted.
class CrossRefPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
        m_meta.Init();
        ASSERT_TRUE(m_host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500), nullptr, 0));
        m_view = std::make_unique<CDicoView>();
        ASSERT_TRUE(m_view->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 500), &m_host, 1));
        m_view->BuildCategoryTable();
        m_pane.SetMetaModel(&m_meta);
        ASSERT_TRUE(m_pane.Create(CDialogReferencesCroisees::IDD, &m_host));
        m_pane.MoveWindow(300, 0, 300, 500);
        m_pane.ShowWindow(SW_SHOW);
        // From here Refresh follows this view's selection. The pane is given a bare pointer while
        // m_view keeps ownership.
        m_pane.AttachDictionary(m_view.get());

        m_doc.SetInteractive(FALSE);
        m_doc.SetModelKind(CMessageDoc::kConceptual);
        m_doc.SetTitle("Ventes");
        vtest::ConceptualBuilder build{m_doc};
        m_client = build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        CEntite* order = build.Entity("COMMANDE", {"NUM_COMMANDE"});
        CRelation* passes = build.Relation("PASSE");
        build.Leg(passes, m_client, 0);
        build.Leg(passes, order, 0);
        // The header joins the project before UpdateModel, because the tests look CLIENT up in the
        // tree as soon as SetUp has ended.
        GetWorkspaceProject().AddModelHeader(m_doc.GetHeader());
        m_frame.current = &m_doc;
        m_view->UpdateModel(nullptr, 0, FALSE);
    }
    void TearDown() override
    {
        // Detaching comes first, so that the pane holds no pointer to the view while that window
        // is destroyed and the object deleted.
        m_pane.AttachDictionary(nullptr);
        m_pane.DestroyWindow();
        m_view->DestroyWindow();
        m_view.reset();
        m_host.DestroyWindow();
        // m_doc is destroyed after TearDown, and the project must not be left pointing at its
        // header.
        GetWorkspaceProject().RemoveModelHeader(m_doc.GetHeader());
    }

    CCrossReferenceListBox& List() { return *m_pane.GetList(); }
    // The cast is unchecked: it holds as long as the list's item data are CLigneReferenceCroisee
    // objects, as in the hand-made line of the second test. The list keeps the pointer, so a
    // result should not be used after a refill.
    const CLigneReferenceCroisee* Line(int index)
    {
        return static_cast<const CLigneReferenceCroisee*>(List().GetItemDataPtr(index));
    }

    // Declared first, so it is built before the windows and the document below and destroyed after
    // them.
    vtest::InstalledApplication m_app;
    CMetaModele m_meta;
    vtest::DictionaryFrame m_frame;
    CWnd m_host;
    std::unique_ptr<CDicoView> m_view; // a pane's view: its owner deletes it
    CDialogReferencesCroisees m_pane;
    CMessageDoc m_doc;
    CEntite* m_client = nullptr;
};

TEST_F(CrossRefPaneTest, SelectedObjectShowsItsLinksUnderAHeadingPerKind)
{
    CDragTreeCtrl& tree = m_view->GetTreeCtrl();
    const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(client, nullptr);
    tree.SelectItem(client);
    m_pane.Refresh(FALSE);
    ASSERT_EQ(m_pane.GetShownObject(), m_client);
    ASSERT_GT(List().GetCount(), 1);
    // Headings, each followed by the objects of its kind; the first of them selected.
    EXPECT_EQ(Line(0)->m_nKind, CLigneReferenceCroisee::kHeading);
    EXPECT_EQ(List().GetCurSel(), 1);
    std::vector<std::pair<WORD, std::string>> lines;
    // Carries the target kind of the last heading met; the objects that follow are checked against
    // it until the next heading.
    WORD kind = 0;
    for (int i = 0; i < List().GetCount(); ++i) {
        const CLigneReferenceCroisee* line = Line(i);
        ASSERT_NE(line, nullptr);
        if (line->m_nKind == CLigneReferenceCroisee::kHeading) {
            kind = line->m_pLink->m_wTargetKind;
            // This must stop the test before the next check reads line i + 1, which does not exist
            // after the final line.
            ASSERT_LT(i + 1, List().GetCount()) << "a heading closes the list";
            EXPECT_NE(Line(i + 1)->m_nKind, CLigneReferenceCroisee::kHeading) << "an empty heading at " << i;
            continue;
        }
        ASSERT_EQ(line->m_nKind, CLigneReferenceCroisee::kObject);
        EXPECT_EQ(line->m_pObject->GetTypeCode(), kind) << i;
        lines.emplace_back(kind, line->m_pObject->GetName().ToUtf8());
    }
    const auto has = [&](WORD typeCode, const char* name) {
        return std::find(lines.begin(), lines.end(), std::make_pair(typeCode, std::string(name))) != lines.end();
    };
    // Properties go by their entity's qualified names.
    EXPECT_TRUE(has(CPropriete::kTypeCode, "CLIENT.NOM"));
    EXPECT_TRUE(has(CPropriete::kTypeCode, "CLIENT.NUM_CLIENT"));
    EXPECT_TRUE(has(CRelation::kTypeCode, "PASSE"));
    // Together with the three lookups above, a size of three leaves no room for another object:
    // COMMANDE, which CLIENT reaches through PASSE, is not listed.
    EXPECT_EQ(lines.size(), 3u);

    // A refresh that keeps the list leaves it alone; the category empties it.
    const int count = List().GetCount();
    List().SetCurSel(count - 1);
    m_pane.Refresh(TRUE);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(List().GetCount(), count);
    // The parent of an entity's entry is its category, which stands for no object.
    tree.SelectItem(tree.GetParentItem(client));
    m_pane.Refresh(TRUE);
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(m_pane.GetShownObject(), nullptr);
    EXPECT_EQ(m_pane.GetShownNode(), nullptr);
}

TEST_F(CrossRefPaneTest, ModelLineOutsideTheWorkspaceAsksBeforeOpening)
{
    // Fill takes the object itself, so no tree selection is needed; CLIENT must still be the shown
    // object once the opening is declined.
    m_pane.Fill(m_client);
    // A subscription's model, which the project does not hold.
    CLienMetaModele link(CEntite::kTypeCode, CDialogReferencesCroisees::kModelLink, 0, 0, "Abonnement", 1);
    CAbonnementModele model(0, "/ailleurs/Achats.mcd");
    // The line points at the two locals above, so it has to leave the list before they go out of
    // scope.
    auto* line = new CLigneReferenceCroisee(CLigneReferenceCroisee::kModel, &link);
    line->m_pModel = &model;
    const int index = List().AddString("Achats");
    List().SetItemDataPtr(index, line);
    // OpenSelectedLine takes no argument and works on the current selection.
    List().SetCurSel(index);
    CUiTestDriver driver;
    // Answering No must leave the project unchanged: one question is asked and the path is still
    // unknown to it afterwards.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    m_pane.OpenSelectedLine();
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(CDialogReferencesCroisees::kIdsNotInWorkspace));
    EXPECT_EQ(GetWorkspaceProject().FindModelHeader("/ailleurs/Achats.mcd"), nullptr);
    EXPECT_EQ(m_pane.GetShownObject(), m_client);
    // The pane lives until TearDown, longer than link and model, so the line that refers to them
    // is removed here.
    List().Clear();
}

} // namespace

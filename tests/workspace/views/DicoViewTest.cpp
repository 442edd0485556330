// The dictionary view: what a rebuild lists under the display options, the
// texts the tree shows, the incremental changes the model documents make
// between rebuilds, and the entry a drag carries.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/DicoView.h"
#include "controls/general/DragTreeCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A diagram view stands for the active one; the dictionary only asks whether there is one.
class CStandInView : public CView {
public:
    void OnDraw(CDC*) override {}
};

class DicoFrame : public vtest::BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CView* GetCurrentModelView() const override { return current ? view : nullptr; }

    CMessageDoc* current = nullptr;
    CView* view = nullptr;
};

class DicoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
        m_frame.view = &m_activeView;
        ASSERT_TRUE(m_host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 500), nullptr, 0));
        m_view = new CDicoView;
        ASSERT_TRUE(m_view->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 500), &m_host, 1));
        m_view->BuildCategoryTable();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        for (auto& doc : m_docs)
            GetWorkspaceProject().RemoveModelHeader(doc->GetHeader());
    }

    // A model open without a window (its header in the project), titled `title`.
    CMessageDoc* Model(const char* title, WORD kind, std::vector<const char*> entities, WORD typeCode = CEntite::kTypeCode)
    {
        auto doc = std::make_unique<CMessageDoc>();
        doc->SetInteractive(FALSE);
        doc->SetModelKind(kind);
        doc->SetTitle(title);
        for (const char* name : entities) {
            CMessageObject* object = typeCode == CActivite::kTypeCode ? static_cast<CMessageObject*>(new CActivite)
                                                                    : new CEntite;
            object->SetName(name);
            doc->AddObject(object);
        }
        GetWorkspaceProject().AddModelHeader(doc->GetHeader());
        m_docs.push_back(std::move(doc));
        return m_docs.back().get();
    }

    CDragTreeCtrl& Tree() { return m_view->GetTreeCtrl(); }
    // A node's children are sorted when it is first expanded.
    HTREEITEM Expanded(HTREEITEM node)
    {
        if (node)
            Tree().Expand(node, TVE_EXPAND);
        return node;
    }
    std::vector<HTREEITEM> Children(HTREEITEM node)
    {
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = Tree().GetChildItem(node); child; child = Tree().GetNextSiblingItem(child))
            children.push_back(child);
        return children;
    }
    // The texts the tree shows under `node`, in its order.
    std::vector<std::string> Texts(HTREEITEM node)
    {
        std::vector<std::string> texts;
        for (HTREEITEM child : Children(node))
            texts.push_back(m_view->GetEntryText(child).ToUtf8());
        return texts;
    }
    HTREEITEM Child(HTREEITEM node, const std::string& text)
    {
        for (HTREEITEM child : Children(node))
            if (m_view->GetEntryText(child).ToUtf8() == text)
                return child;
        return nullptr;
    }
    CProjectObject* Registration(CMessageDoc* doc, WORD typeCode, const char* name)
    {
        return doc->GetHeader()->FindRegistrationByName(typeCode, name);
    }

    vtest::InstalledApplication m_app;
    DicoFrame m_frame;
    CStandInView m_activeView;
    CWnd m_host;
    CDicoView* m_view = nullptr;
    std::vector<std::unique_ptr<CMessageDoc>> m_docs;
};

TEST_F(DicoViewTest, ActiveConceptualModelListsTheEntitiesOfEveryModelOfItsKind)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT", "COMMANDE"});
    Model("M2", CMessageDoc::kConceptual, {"CLIENT"});
    Model("P1", CMessageDoc::kProcessing, {"D.ACT"}, CActivite::kTypeCode);

    // The default options need an active view of the kind: none, only the root.
    m_view->UpdateModel(nullptr, 0, FALSE);
    EXPECT_TRUE(Children(m_view->GetRootNode()).empty());
    EXPECT_EQ(m_view->GetEntryText(m_view->GetRootNode()), "Dictionnaire");

    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    ASSERT_EQ(Texts(m_view->GetRootNode()), std::vector<std::string>{"Entité (2)"});
    const HTREEITEM entities = Expanded(Children(m_view->GetRootNode())[0]);
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"CLIENT", "COMMANDE"}));
    const HTREEITEM client = Child(entities, "CLIENT");
    ASSERT_EQ(Children(client).size(), 2u);
    for (HTREEITEM model : Children(client)) {
        EXPECT_EQ(m_view->GetVrItem(model)->m_strLabel, "Modèle");
        EXPECT_EQ(m_view->GetItemDico(model)->m_nEntryKind, kDicoModel);
    }
    EXPECT_EQ(Children(Child(entities, "COMMANDE")).size(), 1u);
    EXPECT_EQ(m_view->GetItemDico(Children(Child(entities, "COMMANDE"))[0])->GetModelPath(), "M1");

    // Colours: the active model's entries blue, another open model's black.
    EXPECT_EQ(m_view->GetModelRegistry().GetCount(), 2);
}

TEST_F(DicoViewTest, ActivityIsListedUnderItsKindAndUnderItsOwner)
{
    COptionsGenerales* options = GetOptionsGenerales();
    const BOOL inverted = options->GetInvertedNames(CMessageDoc::kProcessing);
    options->SetInvertedNames(CMessageDoc::kProcessing, FALSE);
    CMessageDoc* p1 = Model("P1", CMessageDoc::kProcessing, {"D.ACT", "E.AUTRE"}, CActivite::kTypeCode);
    m_frame.current = p1;
    m_view->UpdateModel(nullptr, 0, FALSE);

    const HTREEITEM root = m_view->GetRootNode();
    const HTREEITEM activities = Expanded(Child(root, "Activité (2)"));
    ASSERT_NE(activities, nullptr) << ::testing::PrintToString(Texts(root));
    EXPECT_EQ(Texts(activities), (std::vector<std::string>{"D : ACT", "E : AUTRE"}));
    const HTREEITEM owner = Child(root, "D (1)");
    ASSERT_NE(owner, nullptr) << ::testing::PrintToString(Texts(root));
    EXPECT_EQ(Texts(owner), std::vector<std::string>{"ACT"});
    EXPECT_EQ(m_view->FindObjectEntry(CActivite::kTypeCode, "d.act"), Children(owner)[0]);
    EXPECT_EQ(m_view->FindObjectEntry(CActivite::kTypeCode, "ACT"), nullptr);
    // The project's other order of the two parts.
    options->SetInvertedNames(CMessageDoc::kProcessing, TRUE);
    EXPECT_EQ(m_view->GetEntryText(Children(activities)[0]), "ACT : D");
    EXPECT_EQ(Texts(owner), std::vector<std::string>{"ACT"});
    options->SetInvertedNames(CMessageDoc::kProcessing, inverted);
}

TEST_F(DicoViewTest, RenameDeleteAndNewFigureChangeTheTreeWithoutRebuild)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT", "COMMANDE"});
    CMessageDoc* m2 = Model("M2", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM entities = Expanded(Child(m_view->GetRootNode(), "Entité (2)"));
    ASSERT_NE(entities, nullptr);
    const HTREEITEM commande = Child(entities, "COMMANDE");

    // M2's CLIENT renamed: CLIENT keeps M1 alone, CLIENTE appears with M2.
    CMessageObject* client2 = m2->FindObject(CEntite::kTypeCode, "CLIENT");
    client2->SetName("CLIENTE");
    m2->RenameObject(client2, "CLIENT");
    m_view->RefreshObject(CEntite::kTypeCode, Registration(m2, CEntite::kTypeCode, "CLIENTE"), "CLIENT", "M2");
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"CLIENT", "CLIENTE", "COMMANDE"}));
    EXPECT_EQ(m_view->GetEntryText(entities), "Entité (3)");
    EXPECT_EQ(Children(Child(entities, "CLIENT")).size(), 1u);
    ASSERT_EQ(Children(Child(entities, "CLIENTE")).size(), 1u);
    EXPECT_EQ(m_view->GetItemDico(Children(Child(entities, "CLIENTE"))[0])->GetModelPath(), "M2");
    EXPECT_EQ(Child(entities, "COMMANDE"), commande); // the rest of the tree stays

    // COMMANDE deleted from its only model: its entry goes.
    CMessageObject* order = m1->FindObject(CEntite::kTypeCode, "COMMANDE");
    m1->RemoveObject(order, 0);
    delete order;
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "COMMANDE", "M1"));
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"CLIENT", "CLIENTE"}));
    EXPECT_FALSE(m_view->RemoveObject(CEntite::kTypeCode, "COMMANDE", "M1"));

    // A figure of CLIENT in M1's sub-model "Principal": a sub-model entry below M1's entry.
    const HTREEITEM model = Children(Child(entities, "CLIENT"))[0];
    const HTREEITEM sub = m_view->AddSubModelEntry(CEntite::kTypeCode, "CLIENT", "M1", "Principal");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Tree().GetParentItem(sub), model);
    EXPECT_EQ(m_view->GetVrItem(sub)->m_strLabel, "Sous-modèle");
    EXPECT_EQ(m_view->GetItemDico(sub)->GetSubModelName(), "Principal");
    EXPECT_TRUE(m_view->RemoveSubModelEntry(CEntite::kTypeCode, Registration(m1, CEntite::kTypeCode, "CLIENT"), "M1",
                                            "principal", 0));
    EXPECT_TRUE(Children(model).empty());

    // The last entity of a kind gone: the emptied category goes with it.
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "CLIENT", "M1"));
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "CLIENTE", "M2"));
    EXPECT_TRUE(Children(m_view->GetRootNode()).empty());
}

TEST_F(DicoViewTest, RemovingAModelTakesItsEntriesAndRegistryEntry)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT", "COMMANDE"});
    CMessageDoc* m2 = Model("M2", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    m_view->RemoveModelEntries(m2->GetHeader());
    const HTREEITEM entities = Child(m_view->GetRootNode(), "Entité (2)");
    ASSERT_NE(entities, nullptr);
    EXPECT_EQ(Children(Child(entities, "CLIENT")).size(), 1u);
    EXPECT_EQ(m_view->GetModelRegistry().Find("M2"), nullptr);
    // Renaming a model's path shows at the next paint, through the registry.
    m_view->RenameModelPath("m1", "/w/M1.mcd");
    EXPECT_EQ(m_view->GetItemDico(Children(Child(entities, "CLIENT"))[0])->GetModelPath(), "/w/M1.mcd");
}

TEST_F(DicoViewTest, FrozenViewIgnoresChanges)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const BOOL old = m_view->SetFrozen(TRUE);
    auto* added = new CEntite;
    added->SetName("PRODUIT");
    m1->AddObject(added);
    EXPECT_EQ(m_view->AddObject(CEntite::kTypeCode, Registration(m1, CEntite::kTypeCode, "PRODUIT"), "M1", FALSE),
              nullptr);
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "CLIENT", "M1"));
    m_view->UpdateModel(nullptr, 0, FALSE);
    m_view->SetFrozen(old);
    const HTREEITEM entities = Expanded(Child(m_view->GetRootNode(), "Entité (1)"));
    ASSERT_NE(entities, nullptr);
    EXPECT_EQ(Texts(entities), std::vector<std::string>{"CLIENT"});

    // Thawed, the same registration is listed.
    const HTREEITEM entry =
        m_view->AddObject(CEntite::kTypeCode, Registration(m1, CEntite::kTypeCode, "PRODUIT"), "M1", FALSE);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"CLIENT", "PRODUIT"}));
}

TEST_F(DicoViewTest, DraggedEntryNamesItsNodeOnlyWhileItsModelIsListed)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM entities = Child(m_view->GetRootNode(), "Entité (1)");
    ASSERT_NE(entities, nullptr);
    const HTREEITEM model = Children(Child(entities, "CLIENT"))[0];

    // The payload the drag offers: the model entry's tree item, archived.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_view->GetVrItem(model)->Serialize(ar);
        ar.Close();
    }
    auto readBack = [&] {
        CMemFile in(file.Data());
        CArchive ar(&in, CArchive::load);
        auto item = std::make_unique<CVrItem>();
        item->Serialize(ar);
        return item;
    };
    {
        const auto item = readBack();
        const auto* record = dynamic_cast<const CItemDico*>(item->GetDataObject());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(item->m_nKind, kDicoModel);
        EXPECT_EQ(m_view->FindEntryOfRecord(*record), model);
    }
    // The model's entries gone (and its registry entry): the same payload names nothing.
    m_view->RemoveModelEntries(m1->GetHeader());
    const auto item = readBack();
    const auto* record = dynamic_cast<const CItemDico*>(item->GetDataObject());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_pModel, nullptr);
    EXPECT_EQ(m_view->FindEntryOfRecord(*record), nullptr);
}

} // namespace

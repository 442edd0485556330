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
#include "platform/core/MessageBox.h"
#include "platform/ui/Menu.h"
#include "platform/vrdll/VRDLL.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/MockupHostDouble.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/DicoView.h"
#include "controls/general/DragTreeCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A diagram view stands for the active one; the dictionary only asks whether there is one.
class CStandInView : public CView {
public:
    // An empty body is enough: the tests need an instance whose address can be handed out as the
    // active view, and nothing reads what it would draw.
    void OnDraw(CDC*) override {}
};

// Answers the frame's questions about what is active from plain pointers. A test switches the
// active model by assigning a pointer and calling UpdateModel again.
class DicoFrame : public vtest::BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    // The view is reported together with a current document. SetUp fills `view` for every test, so
    // a null `current` is what makes the frame say that no diagram view is active.
    CView* GetCurrentModelView() const override { return current ? view : nullptr; }
    CDocument* GetCurrentMockup() const override { return mockup; }

    // None of the three pointers is owned here: models belong to the fixture's m_docs, the view is
    // a fixture member and a mock-up is a local of its test.
    CMessageDoc* current = nullptr;
    CView* view = nullptr;
    CDocument* mockup = nullptr;
};

// Holds one dictionary view in a visible host window, with models that live in memory. A test adds
// models, names the active one through m_frame, calls UpdateModel, then reads the tree through the
// helpers below.
class DicoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both type tables are filled before the view builds its category table and before a test
        // makes its first model.
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
        m_frame.view = &m_activeView;
        // The host and the view are both 300 by 500. MenuOf relies on that height when it clicks
        // at y = 480 to hit the space below the nodes.
        ASSERT_TRUE(m_host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 500), nullptr, 0));
        m_view = new CDicoView;
        ASSERT_TRUE(m_view->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 500), &m_host, 1));
        m_view->BuildCategoryTable();
    }
    void TearDown() override
    {
        // The view outlives its window, as a pane's view does.
        m_view->DestroyWindow();
        // The child window goes before its host, and the view object is deleted once both windows
        // are gone.
        m_host.DestroyWindow();
        delete m_view;
        // The project is reached globally and outlasts the test, while m_docs is destroyed with
        // the fixture. Headers are taken out here, while their documents still exist, so the
        // project keeps no pointer to a dead header and the next test starts without these models.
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
            // The cast gives both branches of the conditional a common pointer type. A type code
            // other than that of CActivite makes a CEntite.
            CMessageObject* object = typeCode == CActivite::kTypeCode ? static_cast<CMessageObject*>(new CActivite)
                                                                    : new CEntite;
            // The name is set before the object is added, so the header can register it under that
            // name, where Registration looks it up.
            object->SetName(name);
            doc->AddObject(object);
        }
        GetWorkspaceProject().AddModelHeader(doc->GetHeader());
        // The returned pointer stays valid when later models make the vector grow, because the
        // vector moves the unique_ptrs and not the documents.
        m_docs.push_back(std::move(doc));
        return m_docs.back().get();
    }

    CDragTreeCtrl& Tree() { return m_view->GetTreeCtrl(); }
    // A node's children are sorted when it is first expanded.
    HTREEITEM Expanded(HTREEITEM node)
    {
        // A null node is passed through, so a failed Child look-up can be wrapped directly and
        // caught by the ASSERT_NE on the result.
        if (node)
            Tree().Expand(node, TVE_EXPAND);
        return node;
    }
    std::vector<HTREEITEM> Children(HTREEITEM node)
    {
        // Direct children only. Walking them is also what has the deferred entries made, so a test
        // that checks the deferred state must do so before calling this, Texts or Child.
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = Tree().GetChildItem(node); child; child = Tree().GetNextSiblingItem(child))
            children.push_back(child);
        return children;
    }
    // The texts the tree shows under `node`, in its order.
    std::vector<std::string> Texts(HTREEITEM node)
    {
        std::vector<std::string> texts;
        // The text is asked of the view for each node at the time of the call, so it reflects
        // current names, counts and options.
        for (HTREEITEM child : Children(node))
            texts.push_back(m_view->GetEntryText(child).ToUtf8());
        return texts;
    }
    // Compares the whole displayed text, letter case and count included: a category is found as
    // "Entité (2)" and no longer once it holds three names. Gives the first match, or null.
    HTREEITEM Child(HTREEITEM node, const std::string& text)
    {
        for (HTREEITEM child : Children(node))
            if (m_view->GetEntryText(child).ToUtf8() == text)
                return child;
        return nullptr;
    }
    // Gives the header's registration of the object, which is what the view's change methods take,
    // not the object in the document.
    CProjectObject* Registration(CMessageDoc* doc, WORD typeCode, const char* name)
    {
        return doc->GetHeader()->FindRegistrationByName(typeCode, name);
    }

    // Members are destroyed in reverse order: the documents go first, then the host window and the
    // frame, and the application last.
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
    // The count is of distinct names. M1 and M2 register three entities in all, but CLIENT is
    // shared, so the category shows 2. P1 is of another kind and adds no category.
    ASSERT_EQ(Texts(m_view->GetRootNode()), std::vector<std::string>{"Entité (2)"});
    const HTREEITEM entities = Expanded(Children(m_view->GetRootNode())[0]);
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"CLIENT", "COMMANDE"}));
    const HTREEITEM client = Child(entities, "CLIENT");
    // The fill leaves an object's model entries to be made when first read.
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(m_view->GetItemDico(client)->GetDeferredCount(), 2u);
    EXPECT_TRUE(Tree().ItemHasChildren(client));
    // This walk makes the two model entries, one for M1 and one for M2, so the deferred count is 2
    // before it and 0 after it.
    ASSERT_EQ(Children(client).size(), 2u);
    EXPECT_EQ(m_view->GetItemDico(client)->GetDeferredCount(), 0u);
    for (HTREEITEM model : Children(client)) {
        EXPECT_EQ(m_view->GetVrItem(model)->m_strLabel, "Modèle");
        EXPECT_EQ(m_view->GetItemDico(model)->m_nEntryKind, kDicoModel);
    }
    EXPECT_EQ(Children(Child(entities, "COMMANDE")).size(), 1u);
    // These models have a title and no path, and the title is what stands as the model path.
    EXPECT_EQ(m_view->GetItemDico(Children(Child(entities, "COMMANDE"))[0])->GetModelPath(), "M1");

    // Colours: the active model's entries blue, another open model's black.
    EXPECT_EQ(m_view->GetModelRegistry().GetCount(), 2);
}

TEST_F(DicoViewTest, ActivityIsListedUnderItsKindAndUnderItsOwner)
{
    COptionsGenerales* options = GetOptionsGenerales();
    // The option is shared with the rest of the program, so its value is kept here and put back at
    // the end.
    const BOOL inverted = options->GetInvertedNames(CMessageDoc::kProcessing);
    options->SetInvertedNames(CMessageDoc::kProcessing, FALSE);
    CMessageDoc* p1 = Model("P1", CMessageDoc::kProcessing, {"D.ACT", "E.AUTRE"}, CActivite::kTypeCode);
    m_frame.current = p1;
    m_view->UpdateModel(nullptr, 0, FALSE);

    const HTREEITEM root = m_view->GetRootNode();
    // "D.ACT" is split at the dot into owner D and activity ACT. It is listed twice: as "D : ACT"
    // under its kind, and as "ACT" in a category named after its owner.
    const HTREEITEM activities = Expanded(Child(root, "Activité (2)"));
    ASSERT_NE(activities, nullptr) << ::testing::PrintToString(Texts(root));
    EXPECT_EQ(Texts(activities), (std::vector<std::string>{"D : ACT", "E : AUTRE"}));
    const HTREEITEM owner = Child(root, "D (1)");
    ASSERT_NE(owner, nullptr) << ::testing::PrintToString(Texts(root));
    EXPECT_EQ(Texts(owner), std::vector<std::string>{"ACT"});
    // The look-up takes the full name with its owner, ignores letter case, and answers the entry
    // under the owner, not the one under "Activité". The short name alone finds nothing.
    EXPECT_EQ(m_view->FindObjectEntry(CActivite::kTypeCode, "d.act"), Children(owner)[0]);
    EXPECT_EQ(m_view->FindObjectEntry(CActivite::kTypeCode, "ACT"), nullptr);
    // The project's other order of the two parts.
    options->SetInvertedNames(CMessageDoc::kProcessing, TRUE);
    // No rebuild comes between the option change and this check: the text is composed when it is
    // read. Under the owner there is a single part to show, so that text stays the same.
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
    // The handle is kept to prove later that the changes left this node in place: a rebuilt tree
    // would not be expected to give the same one.
    const HTREEITEM commande = Child(entities, "COMMANDE");

    // M2's CLIENT renamed: CLIENT keeps M1 alone, CLIENTE appears with M2.
    CMessageObject* client2 = m2->FindObject(CEntite::kTypeCode, "CLIENT");
    // The order matters: the object takes its new name, the document is then given the old one to
    // find it by, and the registration is looked up under the new name before it is passed to the
    // view.
    client2->SetName("CLIENTE");
    m2->RenameObject(client2, "CLIENT");
    m_view->RefreshObject(CEntite::kTypeCode, Registration(m2, CEntite::kTypeCode, "CLIENTE"), "CLIENT", "M2");
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"CLIENT", "CLIENTE", "COMMANDE"}));
    // Two names become three, since CLIENT is still held by M1 while CLIENTE now stands beside it.
    EXPECT_EQ(m_view->GetEntryText(entities), "Entité (3)");
    EXPECT_EQ(Children(Child(entities, "CLIENT")).size(), 1u);
    ASSERT_EQ(Children(Child(entities, "CLIENTE")).size(), 1u);
    EXPECT_EQ(m_view->GetItemDico(Children(Child(entities, "CLIENTE"))[0])->GetModelPath(), "M2");
    EXPECT_EQ(Child(entities, "COMMANDE"), commande); // the rest of the tree stays

    // COMMANDE deleted from its only model: its entry goes.
    CMessageObject* order = m1->FindObject(CEntite::kTypeCode, "COMMANDE");
    // After the removal the caller owns the object and deletes it. The view is told afterwards by
    // type, name and model, so it needs no pointer to the object.
    m1->RemoveObject(order, 0);
    delete order;
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "COMMANDE", "M1"));
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"CLIENT", "CLIENTE"}));
    // A second removal finds nothing to take out and answers FALSE.
    EXPECT_FALSE(m_view->RemoveObject(CEntite::kTypeCode, "COMMANDE", "M1"));

    // A figure of CLIENT in M1's sub-model "Principal": a sub-model entry below M1's entry.
    const HTREEITEM model = Children(Child(entities, "CLIENT"))[0];
    // Index 0 above is M1's entry, because the rename took M2's entry away from CLIENT.
    const HTREEITEM sub = m_view->AddSubModelEntry(CEntite::kTypeCode, "CLIENT", "M1", "Principal");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Tree().GetParentItem(sub), model);
    EXPECT_EQ(m_view->GetVrItem(sub)->m_strLabel, "Sous-modèle");
    EXPECT_EQ(m_view->GetItemDico(sub)->GetSubModelName(), "Principal");
    // The sub-model is given as "principal" though it was added as "Principal": names are matched
    // without regard to letter case.
    EXPECT_TRUE(m_view->RemoveSubModelEntry(CEntite::kTypeCode, Registration(m1, CEntite::kTypeCode, "CLIENT"), "M1",
                                            "principal", 0));
    EXPECT_TRUE(Children(model).empty());

    // The last entity of a kind gone: the emptied category goes with it.
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "CLIENT", "M1"));
    // Each of the two names is down to one model by now, so removing that model's entry takes the
    // object's entry too, and the second removal empties the category.
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "CLIENTE", "M2"));
    EXPECT_TRUE(Children(m_view->GetRootNode()).empty());
}

TEST_F(DicoViewTest, RemovingAModelTakesItsEntriesAndRegistryEntry)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT", "COMMANDE"});
    CMessageDoc* m2 = Model("M2", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    // Only M2's entry under CLIENT goes. M1 still holds both names, so the category keeps its
    // count of 2.
    m_view->RemoveModelEntries(m2->GetHeader());
    const HTREEITEM entities = Child(m_view->GetRootNode(), "Entité (2)");
    ASSERT_NE(entities, nullptr);
    EXPECT_EQ(Children(Child(entities, "CLIENT")).size(), 1u);
    EXPECT_EQ(m_view->GetModelRegistry().Find("M2"), nullptr);
    // Renaming a model's path shows at the next paint, through the registry.
    m_view->RenameModelPath("m1", "/w/M1.mcd");
    // The old path was given as "m1" and still matched "M1". The entry reads its path from the
    // registry, so the new one shows without a rebuild.
    EXPECT_EQ(m_view->GetItemDico(Children(Child(entities, "CLIENT"))[0])->GetModelPath(), "/w/M1.mcd");
}

TEST_F(DicoViewTest, ACategorysEntriesAreMadeWhenFirstReadAsTheRebuildListedThem)
{
    // The names are out of alphabetical order and M2 spells CLIENT in lower case: four
    // registrations give three names, which lets the checks tell listing order, sorting and
    // merging apart.
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"COMMANDE", "CLIENT"});
    Model("M2", CMessageDoc::kConceptual, {"client", "ARTICLE"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM root = m_view->GetRootNode();
    // The count of names before any entry is made.
    const HTREEITEM entities = Child(root, "Entité (3)");
    ASSERT_NE(entities, nullptr) << ::testing::PrintToString(Texts(root));
    EXPECT_TRUE(Tree().ItemHasChildren(entities));
    // A look-up by name makes them: either spelling finds the one entry of both models.
    const HTREEITEM client = m_view->FindChildEntry(entities, "Client", kDicoObject);
    ASSERT_NE(client, nullptr);
    // The spelling listed first is the one shown: M1's "CLIENT" comes before M2's "client".
    EXPECT_EQ(m_view->GetEntryText(client), "CLIENT");
    EXPECT_EQ(Children(client).size(), 2u);
    // In the order the models listed them, sorted once opened.
    EXPECT_EQ(Texts(entities), (std::vector<std::string>{"COMMANDE", "CLIENT", "ARTICLE"}));
    EXPECT_EQ(Texts(Expanded(entities)), (std::vector<std::string>{"ARTICLE", "CLIENT", "COMMANDE"}));
    // A category shown open shows a model's new names as soon as it is listed.
    CMessageDoc* m3 = Model("M3", CMessageDoc::kConceptual, {"BON"});
    // A header adds that one model to the tree as it stands, whereas null rebuilds the whole list.
    // The `entities` handle is therefore still good in the checks that follow.
    m_view->UpdateModel(m3->GetHeader(), 0, FALSE);
    // BON would sort between ARTICLE and CLIENT. Finding it last shows that it was appended to the
    // open category without a new sort.
    EXPECT_EQ(m_view->GetEntryText(Tree().GetLastVisibleItem()), "BON");
    EXPECT_EQ(m_view->GetEntryText(entities), "Entité (4)");

    // A frozen view still reads what the rebuild listed.
    m_view->UpdateModel(nullptr, 0, FALSE);
    // The freeze comes after the rebuild but before the category is opened, so the entries are
    // made while the view is frozen. SetFrozen answers the earlier state, which is put back
    // afterwards.
    const BOOL old = m_view->SetFrozen(TRUE);
    EXPECT_EQ(Texts(Expanded(Child(root, "Entité (4)"))),
              (std::vector<std::string>{"ARTICLE", "BON", "CLIENT", "COMMANDE"}));
    m_view->SetFrozen(old);
}

TEST_F(DicoViewTest, FrozenViewIgnoresChanges)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const BOOL old = m_view->SetFrozen(TRUE);
    auto* added = new CEntite;
    added->SetName("PRODUIT");
    // The document now holds two entities while the frozen view has listed one. That difference is
    // what the following calls must not bring into the tree.
    m1->AddObject(added);
    EXPECT_EQ(m_view->AddObject(CEntite::kTypeCode, Registration(m1, CEntite::kTypeCode, "PRODUIT"), "M1", FALSE),
              nullptr);
    // While frozen, the call answers TRUE although CLIENT stays listed, as the check after the
    // thaw shows. Its result therefore does not prove that an entry was removed.
    EXPECT_TRUE(m_view->RemoveObject(CEntite::kTypeCode, "CLIENT", "M1"));
    // A full rebuild is ignored as well: the count is still 1 after the thaw, though M1 holds two
    // entities.
    m_view->UpdateModel(nullptr, 0, FALSE);
    m_view->SetFrozen(old);
    const HTREEITEM entities = Expanded(Child(m_view->GetRootNode(), "Entité (1)"));
    ASSERT_NE(entities, nullptr);
    EXPECT_EQ(Texts(entities), std::vector<std::string>{"CLIENT"});

    // Thawed, the same registration is listed.
    const HTREEITEM entry =
        m_view->AddObject(CEntite::kTypeCode, Registration(m1, CEntite::kTypeCode, "PRODUIT"), "M1", FALSE);
    // The earlier refusal left nothing behind, so the same call now makes the entry, and it takes
    // its place in the open category.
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
        // The inner scope ends the archive before the bytes are read from `file`; Close writes out
        // what the archive still buffers.
        m_view->GetVrItem(model)->Serialize(ar);
        ar.Close();
    }
    auto readBack = [&] {
        // Each call opens a new file on the same bytes, so the two reads below differ only in what
        // the view lists at that moment.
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
        // The record just loaded is a separate object from the node's own, yet it leads back to
        // the node it was written from.
        EXPECT_EQ(m_view->FindEntryOfRecord(*record), model);
    }
    // The model's entries gone (and its registry entry): the same payload names nothing.
    m_view->RemoveModelEntries(m1->GetHeader());
    // Loaded again after the removal and not reused from above: with M1 out of the registry the
    // record comes back without a model, and so matches no entry.
    const auto item = readBack();
    const auto* record = dynamic_cast<const CItemDico*>(item->GetDataObject());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_pModel, nullptr);
    EXPECT_EQ(m_view->FindEntryOfRecord(*record), nullptr);
}

TEST_F(DicoViewTest, DisplayOptionsChooseTheModelsListed)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT", "COMMANDE"});
    Model("M2", CMessageDoc::kConceptual, {"CLIENT", "FACTURE"});
    Model("P1", CMessageDoc::kProcessing, {"D.ACT"}, CActivite::kTypeCode);
    m_frame.current = m1;
    // One row per setting of the options. `categories` is the exact list of texts under the root,
    // in order, counts included.
    struct Case {
        const char* what;
        BOOL activeModel, openModels, workspaceModels, sameKind;
        std::vector<std::string> categories;
        int clientModels; // model entries under CLIENT (0: not listed)
    };
    // M1 and M2 together hold CLIENT, COMMANDE and FACTURE, hence 3; M1 alone gives 2. Without the
    // limit to one kind, P1's "D.ACT" adds two categories, its kind and its owner D. CLIENT has
    // two model entries when both conceptual models are listed.
    const Case cases[] = {
        {"open models of the active kind", FALSE, TRUE, TRUE, TRUE, {"Entité (3)"}, 2},
        {"the active model alone", TRUE, FALSE, FALSE, TRUE, {"Entité (2)"}, 1},
        {"open models of every kind", FALSE, TRUE, FALSE, FALSE, {"Activité (1)", "D (1)", "Entité (3)"}, 2},
        // None of these models has an entry in the workspace.
        {"workspace models alone", FALSE, FALSE, TRUE, TRUE, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDicoView::Options options;
        options.bActiveModel = c.activeModel;
        options.bOpenModels = c.openModels;
        options.bWorkspaceModels = c.workspaceModels;
        options.bSameKind = c.sameKind;
        m_view->SetOptions(options);
        m_view->UpdateModel(nullptr, 0, FALSE);
        EXPECT_EQ(Texts(m_view->GetRootNode()), c.categories);
        // Looked up anew for each case, since the rebuild above replaces the entries. A null
        // result counts as 0 models.
        const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
        EXPECT_EQ(client ? static_cast<int>(Children(client).size()) : 0, c.clientModels);
    }
}

TEST_F(DicoViewTest, WithAMockupActiveTheActiveModelIsTheOneItTakesItsDataFrom)
{
    Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    CMessageDoc* m2 = Model("M2", CMessageDoc::kConceptual, {"CLIENT", "FACTURE"});
    m2->SetPathName("/espace/m2.mlr");
    vtest::MockupHostDouble mockups;
    vtest::MockupDocument mockup;
    // The source path differs from M2's own path in letter case and must still name it.
    mockup.Part().m_strSourceModelPath = "/ESPACE/M2.MLR";
    // `current` stays null throughout, so the mock-up is the only way to an active model here.
    m_frame.mockup = &mockup;
    CDicoView::Options options;
    options.bActiveModel = TRUE;
    options.bOpenModels = FALSE;
    options.bWorkspaceModels = FALSE;
    m_view->SetOptions(options);
    m_view->UpdateModel(nullptr, 0, FALSE);
    // FACTURE exists in M2 alone, so finding it shows that M2 was chosen. The single model entry
    // under CLIENT shows that M1 was left out.
    const HTREEITEM facture = m_view->FindObjectEntry(CEntite::kTypeCode, "FACTURE");
    ASSERT_NE(facture, nullptr);
    const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(Children(client).size(), 1u);

    // Without a mock-up (and no diagram view), no model is the active one.
    m_frame.mockup = nullptr;
    m_view->UpdateModel(nullptr, 0, FALSE);
    EXPECT_EQ(m_view->FindObjectEntry(CEntite::kTypeCode, "FACTURE"), nullptr);
}

TEST_F(DicoViewTest, AModelAlreadyListedIsNotListedAgain)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(client, nullptr);
    // The header of a model that the rebuild already listed. The same node and a single model
    // entry show that it was neither rebuilt nor doubled.
    m_view->UpdateModel(m1->GetHeader(), 0, FALSE);
    EXPECT_EQ(m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT"), client);
    EXPECT_EQ(Children(client).size(), 1u);
}

TEST_F(DicoViewTest, InvisibleOnlyListsObjectsOnceTheyLeaveTheirLastSubModel)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    CDicoView::Options options;
    options.bInvisibleOnly = TRUE;
    m_view->SetOptions(options);
    // Shown nowhere yet, CLIENT is invisible: listed.
    m_view->UpdateModel(nullptr, 0, FALSE);
    EXPECT_NE(m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT"), nullptr);
    // A new registration is only listed when it is forced (it just became invisible).
    auto* added = new CEntite;
    added->SetName("PRODUIT");
    m1->AddObject(added);
    CProjectObject* produit = Registration(m1, CEntite::kTypeCode, "PRODUIT");
    EXPECT_EQ(m_view->AddObject(CEntite::kTypeCode, produit, "M1", FALSE), nullptr);
    // PRODUIT has no object entry in the list, so there is nothing to put a sub-model entry under
    // and the call answers null.
    EXPECT_EQ(m_view->AddSubModelEntry(CEntite::kTypeCode, "PRODUIT", "M1", "Principal"), nullptr);
    // In this mode a removal can add to the tree: taking PRODUIT out of its sub-model makes it
    // invisible, and its entry appears.
    EXPECT_TRUE(m_view->RemoveSubModelEntry(CEntite::kTypeCode, produit, "M1", "Principal", 0));
    EXPECT_NE(m_view->FindObjectEntry(CEntite::kTypeCode, "PRODUIT"), nullptr);
}

TEST_F(DicoViewTest, ListedModelsLookAsReviewed)
{
    COptionsGenerales* options = GetOptionsGenerales();
    const BOOL inverted = options->GetInvertedNames(CMessageDoc::kConceptual);
    // The order of name parts can change the texts, so it is fixed for the comparison with the
    // stored picture and put back at the end.
    options->SetInvertedNames(CMessageDoc::kConceptual, FALSE);
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT", "COMMANDE"});
    Model("M2", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM entities = Expanded(Child(m_view->GetRootNode(), "Entité (2)"));
    ASSERT_NE(entities, nullptr);
    Expanded(Child(entities, "CLIENT"));
    Expanded(Child(entities, "COMMANDE"));
    m_view->AddSubModelEntry(CEntite::kTypeCode, "CLIENT", "M1", "Principal");
    // The selected row is drawn differently, so the selection is fixed before the picture is
    // compared.
    Tree().SelectItem(Child(entities, "COMMANDE"));
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(
        *m_view, std::string(VANDREL_TEST_DATA_DIR) + "/workspace/dictionary-entries.png", 96, 200, &why))
        << why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(*m_view, &why)) << why;
    options->SetInvertedNames(CMessageDoc::kConceptual, inverted);
}

// What the context menu of a node offers: each command present, greyed or absent.
class DicoMenuTest : public DicoViewTest {
protected:
    // Right-clicks the node (null: a point below every node) and answers the
    // state of each command of the menu: -1 absent, 0 enabled, 1 greyed.
    std::map<UINT, int> MenuOf(HTREEITEM node)
    {
        CRect rect;
        if (node)
            Tree().GetItemRect(node, &rect, TRUE);
        else
            rect = CRect(5, 480, 6, 481);
        const CPoint at = rect.CenterPoint();
        CPoint screen = at;
        // The point is needed in both systems: screen coordinates for the cursor, client
        // coordinates for the mouse messages.
        Tree().ClientToScreen(&screen);
        std::map<UINT, int> states;
        // The hook takes the place of the popup. It reads the states while the menu exists, and
        // its answer of 0 means no command was chosen, so the click returns without waiting for a
        // user or running a command.
        const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
            for (UINT id : {25918u, 25919u, 25920u, 25921u, 25917u, 25983u, 25916u}) {
                const UINT state = popup.GetMenuState(id, MF_BYCOMMAND);
                // An absent command is reported as -1, which has every bit set, the greyed one
                // included. It must be tested first, or absent commands would count as greyed.
                states[id] = state == static_cast<UINT>(-1) ? -1 : (state & MF_GRAYED) ? 1 : 0;
            }
            return 0u;
        });
        CUiTestDriver::PlaceCursor(screen);
        CUiTestDriver::SendMouse(Tree(), CUiTestDriver::Mouse::RightDown, at);
        CUiTestDriver::SendMouse(Tree(), CUiTestDriver::Mouse::RightUp, at);
        // The earlier hook is put back once both messages have been handled, because this one
        // refers to `states`, a local of this call.
        AfxSetTrackPopupMenuHook(previous);
        return states;
    }
};

TEST_F(DicoMenuTest, CommandsFollowTheNodeAndTheActiveModelsRegistration)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT", "COMMANDE", "PRODUIT"});
    CMessageDoc* m2 = Model("M2", CMessageDoc::kConceptual, {"CLIENT"});
    // The flag is set before the rebuild and makes PRODUIT the reference object of the table
    // below, while CLIENT stays a plain one.
    m1->GetHeader()->SetReferenceFlag(CEntite::kTypeCode, "PRODUIT", 1);
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM root = m_view->GetRootNode();
    const HTREEITEM entities = Expanded(Child(root, "Entité (3)"));
    ASSERT_NE(entities, nullptr);
    const HTREEITEM client = Expanded(Child(entities, "CLIENT"));
    const HTREEITEM produit = Expanded(Child(entities, "PRODUIT"));
    HTREEITEM otherModel = nullptr;
    // M2's entry is found by its path, so the test does not depend on the order of the model
    // entries.
    for (HTREEITEM model : Children(client))
        if (m_view->GetItemDico(model)->GetModelPath() == "M2")
            otherModel = model;
    ASSERT_NE(otherModel, nullptr);
    (void)m2;

    // Absent, enabled, greyed; P: present, left enabled by the menu's
    // preparation (the command's own update may still grey it).
    constexpr int A = -1, E = 0, G = 1, P = 2;
    struct Case {
        const char* what;
        HTREEITEM node;
        int subscribe, unsubscribe, unsubscribeAll, changePath, displayOptions;
    };
    // Display options are offered on empty space and on the root only. The subscription commands
    // are present on objects and model entries, and greyed wherever they do not fit the active
    // model's registration.
    const Case cases[] = {
        {"empty space", nullptr, A, A, A, A, E},
        {"root", root, A, A, A, A, E},
        {"category", entities, A, A, A, A, A},
        {"plain object of the active model", client, P, G, G, G, A},
        {"reference object of the active model", produit, G, G, P, G, A},
        {"another model's entry", otherModel, G, G, G, G, A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<UINT, int> menu = MenuOf(c.node);
        auto expect = [&](UINT id, int state) {
            // For P the check is only that the command is present, whether enabled or greyed.
            // Other marks must match exactly.
            if (state == P)
                EXPECT_NE(menu[id], A) << id;
            else
                EXPECT_EQ(menu[id], state) << id;
        };
        expect(25918, c.subscribe);
        expect(25919, c.unsubscribe);
        expect(25920, c.unsubscribeAll);
        expect(25921, c.changePath);
        EXPECT_EQ(menu[25916], c.displayOptions);
        // These two commands are expected to be enabled on every kind of node, so they have no
        // column in the table.
        EXPECT_EQ(menu[25917], E);
        EXPECT_EQ(menu[25983], E);
    }
}

TEST_F(DicoViewTest, ColoursTellTheActiveModelFromOtherOpenModels)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    Model("M2", CMessageDoc::kConceptual, {"CLIENT", "FACTURE"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM entities = Expanded(Child(m_view->GetRootNode(), "Entité (2)"));
    ASSERT_NE(entities, nullptr);
    const HTREEITEM client = Expanded(Child(entities, "CLIENT"));
    // CLIENT is in both models; being in the active one is enough to make it blue.
    EXPECT_EQ(m_view->EntryColour(client), RGB(0, 0, 255));
    // An object no diagram view shows: teal, whatever colour 2 says.
    m_view->SetColour(1, RGB(200, 0, 0));
    m_view->SetColour(2, RGB(0, 200, 0));
    // FACTURE is in M2 only, so the active model has no part in its colour.
    EXPECT_EQ(m_view->EntryColour(Child(entities, "FACTURE")), RGB(0, 128, 128));
    for (HTREEITEM model : Children(client)) {
        const CString path = m_view->GetItemDico(model)->GetModelPath();
        // M2 is open beside the active model: colour 1.
        const COLORREF expected = path == "M1" ? RGB(0, 0, 255) : RGB(200, 0, 0);
        EXPECT_EQ(m_view->EntryColour(model), expected) << path.ToUtf8();
    }
    // A category has no colour of its own, and CLR_INVALID says so.
    EXPECT_EQ(m_view->EntryColour(entities), CLR_INVALID);
}

TEST_F(DicoViewTest, ClickOnAModelEntryWithoutSubModelTellsSo)
{
    CMessageDoc* m1 = Model("M1", CMessageDoc::kConceptual, {"CLIENT"});
    m_frame.current = m1;
    m_view->UpdateModel(nullptr, 0, FALSE);
    // The inner call opens the category and the outer one opens CLIENT, so the model entry is on
    // screen and has a rectangle to click. The conditional gives null when the category is not
    // found.
    const HTREEITEM client = Expanded(Expanded(Child(m_view->GetRootNode(), "Entité (1)")) ? Child(Child(m_view->GetRootNode(), "Entité (1)"), "CLIENT") : nullptr);
    ASSERT_NE(client, nullptr);
    const HTREEITEM model = Children(client)[0];
    std::vector<std::string> shown;
    // The handler stands in for the modal box: it keeps the text and answers OK, so the click
    // returns at once.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        shown.push_back(request.text.ToUtf8());
        return IDOK;
    });
    CRect rect;
    Tree().GetItemRect(model, &rect, TRUE);
    CPoint screen = rect.CenterPoint();
    Tree().ClientToScreen(&screen);
    CUiTestDriver::PlaceCursor(screen);
    CUiTestDriver::SendMouse(Tree(), CUiTestDriver::Mouse::LeftDown, rect.CenterPoint());
    CUiTestDriver::SendMouse(Tree(), CUiTestDriver::Mouse::LeftUp, rect.CenterPoint());
    SetMessageBoxHandler(previous);
    // Exactly one message, compared with the string table's entry and not with a copy of its
    // wording. The click must still select the entry, in the tree and as the view's current node.
    EXPECT_EQ(shown, std::vector<std::string>{GetDLLText(10166).ToUtf8()});
    EXPECT_EQ(m_view->GetCurrentNode(), model);
    EXPECT_EQ(Tree().GetSelectedItem(), model);
}

} // namespace

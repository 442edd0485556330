// The Porvel 4.30 imports of logical and processing models, from the
// fixtures of tests/data/import/porvel: what each model holds afterwards, the
// figures the schema file gives it, and what the user is asked.

#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/TableFigure.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "exchange/Import430MGA.h"
#include "exchange/Import430MLR.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "transform/ReferenceRebuild.h"
#include "transform/TransformDialogHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kPorvel = std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel/";

// The references assistant answered: names matched as they are.
class ReferencesAnswered : public CTransformDialogHost {
public:
    BOOL AskReverseReferences(CWnd*, int& match, BOOL& keepCodes) override
    {
        match = CReverseReferences::kNoAffix;
        keepCodes = TRUE;
        return TRUE;
    }
};

// New models of one kind, each with its first sub-model as File/New gives it.
class NewModelTemplate : public vtest::OwningModelTemplate {
public:
    using vtest::OwningModelTemplate::OwningModelTemplate;
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL visible) override
    {
        auto* model = static_cast<CMessageDoc*>(vtest::OwningModelTemplate::OpenDocumentFile(path, visible));
        model->ResetToEmptyModel();
        return model;
    }
};

class NewModelApplication : public vtest::InstalledApplication {
public:
    explicit NewModelApplication(WORD kind) : models(kind), m_kind(kind) {}
    CDocTemplate* GetDocTemplate(WORD kind) const override { return kind == m_kind ? &models : nullptr; }
    mutable NewModelTemplate models;

private:
    WORD m_kind;
};

// An application that makes models of one kind, the boxes shown (each
// answered Yes, the layout question No unless told) and, when the layout question comes,
// how many referential links the model has.
struct Porvel {
    explicit Porvel(WORD kind) : application(kind) {}
    ~Porvel()
    {
        SetMessageBoxHandler(previous);
        SetTransformDialogHost(previousDialogs);
    }

    CMessageDoc* Model() const
    {
        return application.models.made.empty() ? nullptr : application.models.made.back().get();
    }
    int Count(WORD type) const
    {
        CObList list;
        if (Model())
            Model()->CollectObjectsOfType(type, &list);
        return list.GetCount();
    }
    template <typename T>
    T* Find(const char* name) const
    {
        return Model() ? dynamic_cast<T*>(Model()->FindObject(T::kTypeCode, name)) : nullptr;
    }
    CVuePartielle* SubModel() const
    {
        CDiagramState state(Model());
        return Model() ? state.GetActiveSubModel() : nullptr;
    }
    CFigure* FigureOf(CVRObject* object) const
    {
        CVuePartielle* subModel = SubModel();
        return subModel && object ? subModel->FindFigureOf(object, nullptr, nullptr) : nullptr;
    }

    vtest::IsolatedSettings settings;
    NewModelApplication application;
    ReferencesAnswered dialogs;
    CTransformDialogHost* previousDialogs = SetTransformDialogHost(&dialogs);
    std::vector<std::string> boxes;
    int linksAtLayoutQuestion = -1;
    int layoutAnswer = IDNO;
    MessageBoxHandler previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> int {
        boxes.push_back(request.text.ToUtf8());
        if (boxes.back().find("optimise le placement") == std::string::npos)
            return IDYES;
        linksAtLayoutQuestion = Count(CPatteCle::kTypeCode);
        return layoutAnswer;
    });
};

std::vector<std::string> AttributeNames(CTable* table)
{
    std::vector<std::string> names;
    for (int pos = table ? table->GetFirstAttributePos() : -1; pos >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(pos))
            names.push_back(attribute->GetName().ToUtf8());
    return names;
}

} // namespace

TEST(Import430Logical, AttributesWithoutTheirTableLinkAreDeleted)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> client;
        std::vector<std::string> commande;
        const char* deleted;
        int attributes;
    };
    const Case cases[] = {
        {"an attribute that no link puts in a table", kPorvel + "MLR.EXP", {"CLIENT.NUMCLI"},
         {"COMMANDE.NUMCDE", "COMMANDE.NUMCLI"}, "ORPHELIN", 3},
        // The rows of the schema file put NOMCLI above NUMCLI.
        {"a second attribute of a name its table holds; rows in their vertical order", kPorvel + "CLES.EXP",
         {"CLIENT.NOMCLI", "CLIENT.NUMCLI"}, {"COMMANDE.NUMCDE", "COMMANDE.NUMCLI"}, "NUMCDE", 4},
    };
    for (const Case& c : cases) {
        Porvel porvel(CMessageDoc::kLogical);
        EXPECT_TRUE(CImport430MLR(CString::FromUtf8(c.file)).Run()) << c.what;
        EXPECT_EQ(porvel.Count(CTable::kTypeCode), 2) << c.what;
        EXPECT_EQ(AttributeNames(porvel.Find<CTable>("CLIENT")), c.client) << c.what;
        EXPECT_EQ(AttributeNames(porvel.Find<CTable>("COMMANDE")), c.commande) << c.what;
        EXPECT_EQ(porvel.Count(CAttribut::kTypeCode), c.attributes) << c.what;
        EXPECT_EQ(porvel.Find<CAttribut>(c.deleted), nullptr) << c.what;
        // Every table and attribute row is placed.
        auto* client = dynamic_cast<CViewerTable*>(porvel.FigureOf(porvel.Find<CTable>("CLIENT")));
        ASSERT_NE(client, nullptr) << c.what;
        EXPECT_EQ(client->GetRect().left, 40) << c.what;
        EXPECT_EQ(client->GetAttributFigureCount(), static_cast<int>(c.client.size())) << c.what;
    }
}

TEST(Import430Logical, ReferentialLinksAreRebuiltBeforeTheLayoutQuestion)
{
    vtest::TempDir dir;
    // Without its schema file (Yes to go on without a layout) the links are
    // rebuilt after the run, still before the question.
    std::filesystem::copy_file(kPorvel + "CLES.EXP", dir.File("CLES.EXP"));
    for (const std::string& file : {kPorvel + "CLES.EXP", dir.File("CLES.EXP")}) {
        const bool laidOut = file.rfind(kPorvel, 0) == 0;
        Porvel porvel(CMessageDoc::kLogical);
        EXPECT_TRUE(CImport430MLR(CString::FromUtf8(file)).Run()) << file;
        EXPECT_EQ(porvel.linksAtLayoutQuestion, 1) << file;
        ASSERT_FALSE(porvel.boxes.empty());
        EXPECT_NE(porvel.boxes.back().find("optimise le placement"), std::string::npos) << file;
        CTable* client = porvel.Find<CTable>("CLIENT");
        ASSERT_NE(client, nullptr);
        // An entity's name wins over a relation's, an alias characteristic is dropped.
        EXPECT_EQ(client->GetAlias(), CString("PERSONNE"));
        CObList links;
        porvel.Model()->CollectObjectsOfType(CPatteCle::kTypeCode, &links);
        ASSERT_EQ(links.GetCount(), 1);
        auto* link = static_cast<CPatteCle*>(links.GetHead());
        // The link record draws and marks it only when the schema was read.
        EXPECT_EQ(porvel.FigureOf(link) != nullptr, laidOut) << file;
        EXPECT_EQ(link->GetFirstFlag(), laidOut ? 1 : 0) << file;
        auto* box = dynamic_cast<CViewerTable*>(porvel.FigureOf(client));
        EXPECT_EQ(box != nullptr, laidOut) << file;
        // Each placed table shows its key.
        if (box)
            EXPECT_NE(box->GetKeyFigure(), nullptr);
    }
}

TEST(Import430Logical, YesToTheLayoutQuestionArrangesTheTablesAsTheViewsCommandDoes)
{
    for (const int answer : {IDYES, IDNO}) {
        Porvel porvel(CMessageDoc::kLogical);
        porvel.layoutAnswer = answer;
        vtest::RecordingLayout layout;
        EXPECT_TRUE(CImport430MLR(CString::FromUtf8(kPorvel + "CLES.EXP")).Run());
        EXPECT_EQ(layout.documents, answer == IDYES ? std::vector<CMessageDoc*>{porvel.Model()}
                                                    : std::vector<CMessageDoc*>{});
        EXPECT_EQ(layout.anews, answer == IDYES ? std::vector<BOOL>{FALSE} : std::vector<BOOL>{});
    }
}

TEST(Import430Processing, TemplateStationsAndUnplacedObjects)
{
    Porvel porvel(CMessageDoc::kProcessing);
    CImport430MGA import(CString::FromUtf8(kPorvel + "MGA.EXP"));
    ASSERT_TRUE(import.Run());
    CMessageDoc* model = porvel.Model();
    ASSERT_NE(model, nullptr);

    // Role 1 names the template; its kind text beginning with "P" gives kind 2.
    ASSERT_NE(import.GetTemplate(), nullptr);
    EXPECT_EQ(import.GetTemplate()->GetName(), CString("STANDARD"));
    EXPECT_EQ(import.GetTemplate()->GetLevel(), kTemplateLogical);
    // Named after its activity type, as the name check writes it.
    auto* activity = porvel.Find<CActivite>("TACHE_SAISIR");
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->GetActivityKind(), 2);
    EXPECT_EQ(porvel.SubModel()->GetModelType(), CString("STANDARD"));
    // The records inside its figure give its text and its exit condition.
    EXPECT_EQ(activity->GetDetailText(), CString("Saisir le bon"));
    ASSERT_EQ(activity->GetConditions().GetCount(), 1);
    EXPECT_NE(activity->FindCondition("ACCEPTE"), nullptr);

    // Stations side by side; the first one reaches below its activity.
    auto* ventes = dynamic_cast<CViewerPosteTravail*>(porvel.FigureOf(model->FindObject(69, "VENTES")));
    auto* stock = dynamic_cast<CViewerPosteTravail*>(porvel.FigureOf(model->FindObject(69, "STOCK")));
    CFigure* saisir = porvel.FigureOf(activity);
    ASSERT_TRUE(ventes && stock && saisir);
    EXPECT_EQ(ventes->GetRect().left, 200);
    EXPECT_EQ(ventes->GetRect().top, 20);
    EXPECT_EQ(ventes->GetRect().bottom, saisir->GetRect().bottom + 40);
    EXPECT_EQ(ventes->FindMember(saisir), 0);
    EXPECT_EQ(stock->GetRect().left, ventes->GetRect().right);
    EXPECT_EQ(stock->GetRect().top, 30);
    EXPECT_EQ(stock->GetMemberCount(), 0);

    // What the schema file does not place is deleted, the sub-schema aside.
    EXPECT_EQ(model->FindObject(12, "DATECDE"), nullptr);
    EXPECT_EQ(model->FindObject(20, "R1"), nullptr);
    EXPECT_NE(model->FindObject(67, "SAISIES"), nullptr);
    EXPECT_NE(model->FindObject(61, "BON"), nullptr);
    EXPECT_NE(model->FindObject(62, "CLIENT"), nullptr);
    ASSERT_EQ(porvel.Count(CPatteFlux::kTypeCode), 2);
    CObList legs;
    model->CollectObjectsOfType(CPatteFlux::kTypeCode, &legs);
    for (POSITION pos = legs.GetHeadPosition(); pos;) {
        auto* leg = static_cast<CPatteFlux*>(legs.GetNext(pos));
        EXPECT_NE(porvel.FigureOf(leg), nullptr) << leg->GetName().ToUtf8();
        EXPECT_EQ(leg->GetFirstFlag(), 1) << leg->GetName().ToUtf8();
    }
    EXPECT_EQ(porvel.Count(21), 0) << "the rule legs went with their rule";
}

TEST(Import430Processing, SystemRuleLabelsSecondEventsAndAppliedActions)
{
    Porvel porvel(CMessageDoc::kProcessing);
    CImport430MGA import(CString::FromUtf8(kPorvel + "ACTIONS.EXP"));
    ASSERT_TRUE(import.Run());
    ASSERT_NE(porvel.Model(), nullptr);
    auto* saisir = porvel.Find<CActivite>("TACHE_SAISIR");
    auto* valider = porvel.Find<CActivite>("TACHE_VALIDER");
    ASSERT_TRUE(saisir && valider);

    // The system rule makes no object; the activity showing it takes its label.
    EXPECT_EQ(saisir->GetLibelle(), CString("Bon complet"));
    EXPECT_EQ(valider->GetLibelle(), CString());
    EXPECT_EQ(porvel.Count(20), 0);

    // Each second event replaces the leg between the two activities by a flow
    // leg from its second end to its first, carrying its condition.
    ASSERT_EQ(porvel.Count(CPatteFlux::kTypeCode), 1);
    CObList legs;
    porvel.Model()->CollectObjectsOfType(CPatteFlux::kTypeCode, &legs);
    auto* flow = static_cast<CPatteFlux*>(legs.GetHead());
    EXPECT_EQ(flow->GetFirstEnd(), valider);
    EXPECT_EQ(flow->GetSecondEnd(), saisir);
    EXPECT_EQ(flow->GetCondition(), CString("SAISI"));
    EXPECT_EQ(flow->GetLabel(), CString("Saisi"));
    EXPECT_NE(saisir->FindCondition("SAISI"), nullptr);
    EXPECT_NE(saisir->FindCondition("BROUILLON"), nullptr);

    // The applied object's letters: A, C, M, V switch on read, update, delete
    // and create in that order.
    ASSERT_EQ(porvel.Count(CPatteSousSchema::kTypeCode), 1);
    CObList applied;
    porvel.Model()->CollectObjectsOfType(CPatteSousSchema::kTypeCode, &applied);
    auto* leg = static_cast<CPatteSousSchema*>(applied.GetHead());
    EXPECT_EQ(leg->GetFirstEnd(), saisir);
    ASSERT_EQ(leg->GetActions().GetCount(), 1);
    auto* item = static_cast<CActionItem*>(leg->GetActions().GetHead());
    EXPECT_EQ(item->GetObjectType(), 1);
    EXPECT_EQ(item->GetObjectName(), CString("CLIENT"));
    EXPECT_TRUE(item->IsRead());
    EXPECT_FALSE(item->IsUpdated());
    EXPECT_TRUE(item->IsDeleted());
    EXPECT_FALSE(item->IsCreated());
}

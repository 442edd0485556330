// A logical model turned back into a new conceptual model: which tables
// become entities and which relations, the legs that foreign keys give,
// the properties, names, codes and the copied objects; headless.

#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/MessageBox.h"
#include "platform/core/DocTemplate.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "transform/ReverseTransformation.h"
#include "transform/TransformationRun.h"
#include "TransformFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace transform_test;

namespace {

// A frame that records each progress display: its text and number of steps.
class ProgressFrame : public vtest::BubbleFrame {
public:
    void BeginStatusProgress(const CString& text, int steps) override
    {
        shownSteps.push_back(text.ToUtf8() + " " + std::to_string(steps));
    }
    std::vector<std::string> shownSteps;
};

// The conceptual model made from a logical one; the question is answered
// as `answer` says and every box is recorded.
struct Reversed {
    vtest::ModelTemplateApplication application{CMessageDoc::kConceptual};
    ProgressFrame frame;
    std::vector<std::string> boxes;
    int answer = IDYES;
    MessageBoxHandler previous;
    CMessageDoc* doc = nullptr;

    Reversed()
    {
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return answer;
        });
    }
    ~Reversed() { SetMessageBoxHandler(previous); }

    void From(CMessageDoc& logical)
    {
        CTransformationMLDMCD run;
        run.sourceDocument = &logical;
        run.GenerateConceptualModel();
        doc = application.models.made.empty() ? nullptr : application.models.made.back().get();
    }
    CConceptualData* Object(WORD type, const char* name)
    {
        return doc ? DYNAMIC_DOWNCAST(CConceptualData, doc->FindObject(type, name)) : nullptr;
    }
    // "NAME(A, B*)": the short names of the properties, identifiers starred.
    std::string Properties(WORD type, const char* name)
    {
        CConceptualData* object = Object(type, name);
        if (!object)
            return "none " + std::string(name);
        std::string text = object->GetName().ToUtf8() + "(";
        for (int p = object->GetFirstPropertyPos(), n = 0; p >= 0; ++n) {
            auto* property = DYNAMIC_DOWNCAST(CDataItem, object->GetNextProperty(p));
            text += (n ? ", " : "") + property->ShortName().ToUtf8() + (property->IsIdentifier() ? "*" : "");
        }
        return text + ")";
    }
    // "LEG min,max ENTITY" for each leg of the relation, "RI" for a relative identifier.
    std::string Legs(const char* relation)
    {
        CConceptualData* object = Object(2, relation);
        if (!object)
            return "none " + std::string(relation);
        std::string text;
        for (int p = object->GetLegs().GetFirstPosition(); p >= 0;) {
            auto* leg = DYNAMIC_DOWNCAST(CPatte, object->GetNextLeg(p));
            text += (text.empty() ? "" : "; ") + leg->GetName().ToUtf8() + " " + leg->GetEffectiveMin().ToUtf8() + "," +
                    leg->GetEffectiveMax().ToUtf8() + " " + leg->GetSecondEnd()->GetName().ToUtf8() +
                    (leg->IsRelativeIdentifier() ? " RI" : "");
        }
        return text;
    }
    std::vector<std::string> Names(WORD type)
    {
        std::vector<std::string> names;
        CObList list;
        if (doc)
            doc->CollectObjectsOfType(type, &list);
        for (POSITION pos = list.GetHeadPosition(); pos;)
            names.push_back(static_cast<CMessageObject*>(list.GetNext(pos))->GetName().ToUtf8());
        return names;
    }
};

} // namespace

TEST(ReverseTransformation, TheGeneratedModelsOfOrdersCoursesAndLinesComeBack)
{
    {
        SCOPED_TRACE("A: COMMANDE (1,1) PASSER (0,n) CLIENT");
        Conceptual model;
        model.Orders();
        Logical logical;
        ASSERT_EQ(logical.Generate(model), CString());
        Reversed back;
        back.From(logical.doc);
        ASSERT_TRUE(back.doc);
        EXPECT_EQ(back.boxes, std::vector<std::string>{AfxLoadString(1203).ToUtf8()});
        // No informations, rules or views: no progress for them. The tables'
        // steps count the entity tables twice (their foreign keys come last).
        EXPECT_EQ(back.frame.shownSteps, std::vector<std::string>{AfxLoadString(1200).ToUtf8() + " 4"});
        EXPECT_EQ(back.Names(1), (Names{"CLIENT", "COMMANDE"}));
        EXPECT_EQ(back.Properties(1, "CLIENT"), "CLIENT(NUM_CLIENT*, NOM)");
        // The foreign-key column is the relation now.
        EXPECT_EQ(back.Properties(1, "COMMANDE"), "COMMANDE(NUM_COMMANDE*, DATE_CDE)");
        EXPECT_EQ(back.Names(2), Names{"PASSER"});
        EXPECT_EQ(back.Legs("PASSER"), "PASSER_1 1,1 COMMANDE; PASSER_2 0,n CLIENT");
        // The objects keep the codes of the model the logical one came from,
        // so a run back into that logical model finds them; the counter stays above.
        for (const char* name : {"CLIENT", "COMMANDE"})
            EXPECT_EQ(back.Object(1, name)->GetTransformCode(), model.doc.FindObject(1, name)->GetTransformCode());
        EXPECT_EQ(back.Object(2, "PASSER")->GetTransformCode(), model.doc.FindObject(2, "PASSER")->GetTransformCode());
        EXPECT_EQ(back.doc->FindObject(4, "CLIENT.NOM")->GetTransformCode(),
                  model.doc.FindObject(4, "CLIENT.NOM")->GetTransformCode());
        for (POSITION pos = back.doc->GetFirstObjectPosition(); pos;)
            EXPECT_LT(static_cast<CMessageObject*>(back.doc->GetNext(pos))->GetTransformCode(),
                      back.doc->GetNextTransformCode());
        EXPECT_EQ(back.doc->GetModelKey(), logical.doc.GetModelKey());
        EXPECT_EQ(back.Object(1, "CLIENT")->GetAlias(), "CLIENT");
        // A second run makes a second model and leaves the first as it was.
        CMessageDoc* first = back.doc;
        const int objects = first->GetObjectList().GetCount();
        back.From(logical.doc);
        ASSERT_NE(back.doc, first);
        EXPECT_EQ(back.Legs("PASSER"), "PASSER_1 1,1 COMMANDE; PASSER_2 0,n CLIENT");
        EXPECT_EQ(first->GetObjectList().GetCount(), objects);
    }
    {
        SCOPED_TRACE("B: ETUDIANT (1,n) SUIVRE (0,n) COURS");
        Conceptual model;
        CEntite* student = model.Entity("ETUDIANT", {"NUM_ETUDIANT"});
        CEntite* course = model.Entity("COURS", {"CODE_COURS"});
        CRelation* follow = model.Relation("SUIVRE");
        model.Leg(follow, student, CPatte::kOneMany);
        model.Leg(follow, course, CPatte::kZeroMany);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), CString());
        Reversed back;
        back.From(logical.doc);
        EXPECT_EQ(back.Names(1), (Names{"ETUDIANT", "COURS"}));
        EXPECT_EQ(back.Names(2), Names{"SUIVRE"});
        EXPECT_EQ(back.Legs("SUIVRE"), "SUIVRE_1 0,n ETUDIANT; SUIVRE_2 0,n COURS");
        EXPECT_EQ(back.Properties(2, "SUIVRE"), "SUIVRE()");
    }
    {
        SCOPED_TRACE("F: LIGNE (1,1 relative) COMPOSER (1,n) COMMANDE");
        Conceptual model;
        CEntite* order = model.Entity("COMMANDE", {"NUM_COMMANDE"});
        CEntite* line = model.Entity("LIGNE", {"NUM_LIGNE"}, {"QTE"});
        CRelation* compose = model.Relation("COMPOSER");
        model.Leg(compose, line, CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
        model.Leg(compose, order, CPatte::kOneMany);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), CString());
        Reversed back;
        back.From(logical.doc);
        EXPECT_EQ(back.Properties(1, "LIGNE"), "LIGNE(NUM_LIGNE*, QTE)");
        EXPECT_EQ(back.Legs("COMPOSER"), "COMPOSER_1 1,1 LIGNE RI; COMPOSER_2 0,n COMMANDE");
    }
}

TEST(ReverseTransformation, AnsweringNoOrHavingNoTemplateMakesNothing)
{
    Conceptual model;
    model.Orders();
    Logical logical;
    logical.Generate(model);
    {
        Reversed back;
        back.answer = IDNO;
        back.From(logical.doc);
        EXPECT_EQ(back.doc, nullptr);
        EXPECT_EQ(back.boxes.size(), 1u);
    }
    Reversed back;
    back.application.hasTemplate = FALSE;
    CTransformationMLDMCD run;
    run.sourceDocument = &logical.doc;
    EXPECT_THROW(run.GenerateConceptualModel(), CUserException);
    EXPECT_EQ(run.targetDocument, nullptr);
}

// Tables built by hand: what their keys and foreign keys make of them.
TEST(ReverseTransformation, KeysAndForeignKeysDecideBetweenEntityAndRelation)
{
    struct Case {
        const char* label;
        BOOL keyed;        // the table's key is its two foreign-key columns
        int foreignKeys;   // 1 or 2
        BOOL referenced;   // another table references it
        const char* kind;  // what LIEN becomes
        const char* legs;  // of the relation FK_LIEN_A when LIEN is an entity
    };
    const Case cases[] = {
        {"association table", TRUE, 2, FALSE, "relation", ""},
        // Its key columns make the leg to it a relative identifier.
        {"association table that is referenced", TRUE, 2, TRUE, "entity", "FK_LIEN_A_1 1,1 LIEN RI; FK_LIEN_A_2 0,n A"},
        {"no key, one foreign key", FALSE, 1, FALSE, "entity", "FK_LIEN_A_1 0,1 LIEN; FK_LIEN_A_2 0,n A"},
        {"no key, two foreign keys", FALSE, 2, FALSE, "relation", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CMessageDoc logical;
        logical.SetModelKind(CMessageDoc::kLogical);
        CTable* a = vtest::AddTable(logical, "A");
        CAttribut* aId = vtest::AddAttribute(logical, a, "ID_A");
        vtest::AddKey(logical, a, {aId});
        CTable* b = vtest::AddTable(logical, "B");
        CAttribut* bId = vtest::AddAttribute(logical, b, "ID_B");
        vtest::AddKey(logical, b, {bId});
        CTable* link = vtest::AddTable(logical, "LIEN");
        CAttribut* toA = vtest::AddAttribute(logical, link, "ID_A");
        CAttribut* toB = vtest::AddAttribute(logical, link, "ID_B");
        vtest::AddAttribute(logical, link, "NOTE");
        if (c.keyed)
            vtest::AddKey(logical, link, {toA, toB});
        // Optional: the leg to the table is (0,1) unless its key makes it relative.
        vtest::AddLink(logical, link, a, {{toA, aId}}, "FK_LIEN_A")->SetMandatory(FALSE);
        if (c.foreignKeys == 2)
            vtest::AddLink(logical, link, b, {{toB, bId}}, "FK_LIEN_B");
        if (c.referenced) {
            CTable* user = vtest::AddTable(logical, "USAGE");
            CAttribut* ownId = vtest::AddAttribute(logical, user, "ID_USAGE");
            vtest::AddKey(logical, user, {ownId});
            CAttribut* refA = vtest::AddAttribute(logical, user, "ID_A");
            CAttribut* refB = vtest::AddAttribute(logical, user, "ID_B");
            vtest::AddLink(logical, user, link, {{refA, toA}, {refB, toB}}, "FK_USAGE_LIEN");
        }
        Reversed back;
        back.From(logical);
        ASSERT_TRUE(back.doc);
        const bool entity = back.Object(1, "LIEN") != nullptr;
        EXPECT_EQ(entity ? "entity" : "relation", std::string(c.kind));
        if (entity) {
            // Each foreign key is a binary relation named after it, (0,n) to the parent.
            EXPECT_EQ(back.Legs("FK_LIEN_A"), c.legs);
        } else {
            EXPECT_EQ(back.Properties(2, "LIEN"), "LIEN(NOTE)");
            EXPECT_EQ(back.Legs("LIEN"),
                      c.foreignKeys == 2 ? "LIEN_1 0,n A; LIEN_2 0,n B" : "LIEN_1 0,n A");
        }
    }
}

// Names: aliases first, clashes numbered within the maximum length; a
// blank label names the relation after its foreign key; the key columns of
// an entity become one composed identifier; split columns one repeated property.
TEST(ReverseTransformation, NamesIdentifiersAndRepeatedColumns)
{
    CMessageDoc logical;
    logical.SetModelKind(CMessageDoc::kLogical);
    logical.GetOptionsMLDR()->SetNameMaxLength(8);
    logical.GetOptionsMLDR()->SetAliasMaxLength(8);
    CTable* first = vtest::AddTable(logical, "T1");
    first->SetAlias("CLIENT");
    CAttribut* number = vtest::AddAttribute(logical, first, "NUM", 4);
    CAttribut* branch = vtest::AddAttribute(logical, first, "AGENCE", 6);
    vtest::AddKey(logical, first, {number, branch});
    // Three columns from one multivalued property share its code.
    for (const char* phone : {"TEL", "TEL_2", "TEL_3"}) {
        CAttribut* column = vtest::AddAttribute(logical, first, phone);
        column->SetTransformCode(40);
        column->SetAlias("TEL");
    }
    CTable* second = vtest::AddTable(logical, "T2");
    second->SetAlias("CLIENT");
    CAttribut* id = vtest::AddAttribute(logical, second, "ID");
    vtest::AddKey(logical, second, {id});
    CAttribut* refNumber = vtest::AddAttribute(logical, second, "NUM");
    CAttribut* refBranch = vtest::AddAttribute(logical, second, "AGENCE");
    CPatteCle* blank = vtest::AddLink(logical, second, first, {{refNumber, number}, {refBranch, branch}}, "FK_ONE");
    blank->SetLabel("  ");
    // Met first, FK_TWO's label takes the name FK_ONE; the blank-labelled
    // link FK_ONE then gives a relation named after it, numbered.
    CPatteCle* labelled = vtest::AddLink(logical, first, second, {}, "FK_TWO");
    labelled->SetLabel("FK_ONE");
    // Two tables standing for relations under one long alias.
    for (const char* name : {"R1", "R2"}) {
        CTable* relation = vtest::AddTable(logical, name);
        relation->SetAlias("RELATIONS");
        vtest::AddLink(logical, relation, first, {}, CString("FK_A_") + name);
        vtest::AddLink(logical, relation, second, {}, CString("FK_B_") + name);
    }
    Reversed back;
    back.From(logical);
    ASSERT_TRUE(back.doc);
    EXPECT_EQ(back.doc->GetOptionsMCD()->GetNameMaxLength(), 8);
    EXPECT_EQ(back.Names(1), (Names{"CLIENT", "CLIENT_1"}));
    EXPECT_EQ(back.Properties(1, "CLIENT"), "CLIENT(Identifiant*, NUM, AGENCE, TEL)");
    auto* composite = DYNAMIC_DOWNCAST(CDataItem, back.doc->FindObject(4, "CLIENT.Identifiant"));
    ASSERT_TRUE(composite);
    EXPECT_EQ(composite->GetLibelle(), "Identifiant composé de CLIENT");
    EXPECT_EQ(composite->GetComponentCount(), 2);
    EXPECT_EQ(composite->GetLength(), 10);
    auto* phone = DYNAMIC_DOWNCAST(CDataItem, back.doc->FindObject(4, "CLIENT.TEL"));
    ASSERT_TRUE(phone);
    EXPECT_TRUE(phone->IsRepeated());
    EXPECT_EQ(phone->GetOccurrences(), 3u);
    // Relation names stay unique and within 8 characters.
    EXPECT_EQ(back.Names(2), (Names{"RELATION", "RELATI_1", "FK_ONE", "FK_ONE_2"}));
    for (const std::string& name : back.Names(2))
        EXPECT_LE(name.size(), 8u) << name;
}

// Informations, rules with their legs, user types and external views come
// over; informations and views take their alias as name, and informations
// stay unique.
TEST(ReverseTransformation, InformationsRulesUserTypesAndViewsAreCopied)
{
    CMessageDoc logical;
    logical.SetModelKind(CMessageDoc::kLogical);
    CTable* table = vtest::AddTable(logical, "CLIENT");
    CAttribut* id = vtest::AddAttribute(logical, table, "NUM");
    vtest::AddKey(logical, table, {id});
    auto information = [&](const char* name, const char* alias) {
        auto* made = new CInformation;
        made->SetName(name);
        made->SetAlias(alias);
        logical.AddObject(made);
        return made;
    };
    CInformation* client = information("Client", "CLIENT");
    CInformation* name = information("Nom", "");
    client->InsertComponent(-1, name);
    name->SetParent(client, TRUE);
    information("Autre", "CLIENT");
    auto* rule = new CRegleGestion;
    rule->SetName("R_CLIENT");
    logical.AddObject(rule);
    auto* leg = new CPatteRegle;
    logical.AddObject(leg);
    leg->SetFirstEnd(rule);
    leg->SetSecondEnd(table);
    rule->InsertReference(-1, leg, 1);
    table->InsertReference(-1, leg, 2);
    auto* type = new CUserType;
    type->m_strName = "MONTANT";
    type->m_wCode = 3;
    logical.GetUserTypes()->AddType(type);
    logical.GetUserTypes()->SetLastCode(3);
    auto* view = new CVueExterne;
    view->SetName("Vue");
    view->SetAlias("VUE_CLIENT");
    logical.AddObject(view);

    Reversed back;
    back.From(logical);
    ASSERT_TRUE(back.doc);
    EXPECT_EQ(back.Names(12), (Names{"CLIENT", "Nom", "CLIENT_1"}));
    auto* made = DYNAMIC_DOWNCAST(CDataItem, back.doc->FindObject(12, "CLIENT"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetAlias(), "Client");
    ASSERT_EQ(made->GetComponentCount(), 1);
    EXPECT_EQ(made->GetComponent(0)->GetName(), "Nom");
    EXPECT_EQ(made->GetComponent(0)->GetLevel(), 1);
    auto* madeRule = DYNAMIC_DOWNCAST(CRegleGestion, back.doc->FindObject(20, "R_CLIENT"));
    ASSERT_TRUE(madeRule);
    int legs = 0;
    for (int p = madeRule->GetFirstCompositionPosition(); p >= 0; ++legs)
        EXPECT_EQ(madeRule->GetNextRuleLink(p)->GetSecondEnd(), back.doc->FindObject(1, "CLIENT"));
    EXPECT_EQ(legs, 1);
    ASSERT_TRUE(back.doc->GetUserTypes()->FindByCode(3));
    EXPECT_EQ(back.doc->GetUserTypes()->FindByCode(3)->m_strName, "MONTANT");
    EXPECT_EQ(back.frame.shownSteps,
              (Names{AfxLoadString(1200).ToUtf8() + " 2", AfxLoadString(1193).ToUtf8() + " 3",
                     AfxLoadString(1192).ToUtf8() + " 1", AfxLoadString(1199).ToUtf8() + " 1",
                     GetDLLText(11500).ToUtf8() + " 1"}));
    ASSERT_EQ(back.Names(34), Names{"VUE_CLIENT"});
    EXPECT_EQ(back.doc->FindObject(34, "VUE_CLIENT")->GetAlias(), "Vue");
    // Objects without a code got one, and both counters moved past it.
    EXPECT_NE(table->GetTransformCode(), 0);
    EXPECT_GT(logical.GetNextTransformCode(), table->GetTransformCode());
    EXPECT_TRUE(logical.IsModified());
}

// The codes and the stamp tie the new conceptual model to the logical one:
// generating from it into that logical model with kept changes finds every
// object again, even renamed, and changes nothing.
TEST(ReverseTransformation, GeneratingBackIntoTheLogicalModelFindsItsObjects)
{
    Conceptual model;
    model.Orders();
    Logical logical;
    ASSERT_EQ(logical.Generate(model), CString());
    const std::string before = Snapshot(logical);
    Reversed back;
    back.From(logical.doc);
    ASSERT_TRUE(back.doc);
    CConceptualData* client = back.Object(1, "CLIENT");
    client->SetName("CUSTOMER");
    back.doc->RenameObject(client, "CLIENT");
    client->RenameItems("CLIENT", "CUSTOMER");
    client->SetAlias(CString()); // nothing left to find the table by name
    ASSERT_TRUE(back.Object(1, "CUSTOMER"));
    CTransformationMCDMLD* record = back.doc->GetTransformation();
    record->keepChanges = 1;
    CTransformationRun run(*record);
    run.PrepareRun(back.doc, &logical.doc, FALSE);
    EXPECT_EQ(run.RunSteps(), CString());
    EXPECT_EQ(Snapshot(logical), before);
    EXPECT_TRUE(logical.boxes.empty());
    // Each model lets go of the shared object before the models go.
    logical.doc.SetTransformation(nullptr);
    record->targetDocument = nullptr;
}

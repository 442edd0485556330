#include "objects/conceptual/Contrainte.h"

#include "records/CaractConsolidation.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "records/ModelOptions.h"
#include "diagram/Figure.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/ConceptualData.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/MessageBox.h"
#include "support/model/ConceptualDialogDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One plain class plays both entity and relationship; only the type code tells them apart, 1 for
// an entity and 2 for a relationship. The code is set before the object enters the document.
CConceptualData* AddData(CMessageDoc& doc, WORD type, const char* name)
{
    auto* object = new CConceptualData;
    object->SetTypeCode(type);
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

// A relationship leg from the relationship to the entity.
CPatte* Join(CConceptualData* relationship, CConceptualData* entity)
{
    CMessageObject* link = new CPatte;
    BOOL reuse = FALSE;
    // The relationship is passed as the first end. Ends are joined in the order of the calls, and
    // the check cases later pick a relationship's legs by position.
    ConnectLink(link, relationship, entity, reuse);
    return static_cast<CPatte*>(link);
}

// An inheritance as the constraints see it: its legs and its link test.
class CTestInheritance : public CMethodObject, public CInheritanceLegsOwner {
public:
    // The type code comes from the caller so that one class can stand for both inheritance codes
    // used here, 17 and 18.
    explicit CTestInheritance(WORD type) { m_wTypeCode = type; }
    CInheritanceLinksList& GetOwnInheritanceLegs() override { return legs; }
    void SetDocument(CMessageDoc* document) override
    {
        CMethodObject::SetDocument(document);
        // The leg list holds ids rather than pointers, so it is given the same document as its
        // owner.
        legs.SetDocument(document);
    }
    // Looks only through this object's own legs. The caller may pass null for link to learn just
    // whether a leg exists; otherwise link is written in both cases, with null when there is none.
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override
    {
        CMessageLink* found = nullptr;
        const BOOL joined = legs.FindLinkBetween(this, other, &found);
        if (link)
            *link = found;
        return joined;
    }
    // Needs m_pDocument, so the inheritance must already be in a document. The ends are set
    // directly instead of through ConnectLink, and the leg is added to the document before its id
    // goes into the list.
    void AddLeg(CMessageObject* end, BOOL generic)
    {
        auto* leg = new CPatteHeritage;
        m_pDocument->AddObject(leg);
        leg->SetFirstEnd(this);
        leg->SetSecondEnd(end);
        leg->SetSecondFlag(generic);
        legs.InsertId(-1, leg->GetId());
    }
    CInheritanceLinksList legs;
};

// The inheritance enters the document before any leg is made, because AddLeg uses its document.
// The generic leg comes first with its flag set: {client, staff} gives three legs, one generic and
// two for sub-types. An empty list leaves only the generic leg.
CTestInheritance* AddInheritance(CMessageDoc& doc, WORD type, CMessageObject* generic,
                                 std::initializer_list<CMessageObject*> subTypes)
{
    auto* inheritance = new CTestInheritance(type);
    doc.AddObject(inheritance);
    inheritance->AddLeg(generic, TRUE);
    for (CMessageObject* sub : subTypes)
        inheritance->AddLeg(sub, FALSE);
    return inheritance;
}

// Returns the concrete type, which the tests need for calls such as JoinTo. The document holds the
// constraint from here on, so callers do not delete it.
template <class T> T* AddConstraint(CMessageDoc& doc, const char* name)
{
    auto* constraint = new T;
    constraint->SetName(name);
    doc.AddObject(constraint);
    return constraint;
}

// A selected figure that stands for a model object.
class CTestFigure : public CFigure {
public:
    // Keeps a plain pointer to the model object, which must outlive the figure.
    explicit CTestFigure(CMessageObject* object) : m_object(object) {}
    CMessageObject* GetModelObject() const override { return m_object; }

private:
    CMessageObject* m_object;
};

// Counts the beeps of refused actions while alive.
class BeepCounter {
public:
    // The handler captures this, so a counter must stay where it was built. The destructor puts
    // the previous handler back, which lets counters nest as long as they end in reverse order.
    BeepCounter() { m_previous = SetBeepHandler([this](UINT) { ++count; }); }
    ~BeepCounter() { SetBeepHandler(m_previous); }
    int count = 0;

private:
    BeepHandler m_previous;
};

// Runs the checks of one constraint directly, without going through the document, so it also
// serves constraints that were never added to one. Codes 29 to 38 are activated for types 13, 14
// and 15, which makes 30 items.
std::vector<short> CheckCodes(CContrainte* constraint)
{
    CControle profile("P", 1, "");
    for (short type : {13, 14, 15})
        for (short code = 29; code <= 38; ++code)
            profile.AddItem(new CControleItem(code, static_cast<short>(3000 + code), type, 2, FALSE));
    CResultatControle run(&profile);
    constraint->RunChecks(&run);
    std::vector<short> codes;
    for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
        const short code = static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode();
        if (code >= 29 && code <= 38)
            codes.push_back(code);
    }
    // Sorted so that the expected lists can be written in ascending order whatever the order of
    // the checks. Duplicates stay, so a check that reports twice makes the comparison fail.
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

TEST(Constraint, KindsSymbolsAndCharacteristic51)
{
    const struct {
        const char* name;
        WORD type;
    } classes[] = {{"CContrainte", 11}, {"CContrainteUnicite", 13}, {"CContrainteInter", 14},
                   {"CContrainteSpecialisation", 15}};
    for (const auto& c : classes) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_EQ(cls->m_wSchema, 0u);
        // The object made through the runtime class belongs to the caller; the unique_ptr frees it
        // at the end of each round.
        std::unique_ptr<CObject> object(cls->CreateObject());
        EXPECT_EQ(static_cast<CContrainte*>(object.get())->GetTypeCode(), c.type) << c.name;
    }

    CMessageDoc doc;
    auto* inter = AddConstraint<CContrainteInter>(doc, "CI");
    EXPECT_EQ(inter->GetKind(), 0);
    EXPECT_EQ(inter->GetSymbolText(), CString("X"));
    // The rule type is 3 even though HasRuleType answers FALSE, so the number alone does not tell
    // that the constraint has one.
    EXPECT_EQ(inter->GetRuleType(), 3);
    EXPECT_FALSE(inter->HasRuleType());

    // Exact comparison: anything but the four symbols is kind 0.
    const struct {
        const char* text;
        short kind;
        const char* symbol;
    } cases[] = {{"XT", 2, "XT"}, {"x", 0, "X"}, {"T", 1, "T"}, {"t", 0, "X"},
                 {"S", 3, "S"},   {"I", 4, "I"}, {"X", 0, "X"}, {"xt", 0, "X"}};
    for (const auto& c : cases) {
        // The same constraint goes through all the cases, so an unknown text has to reset the
        // kind: "x" comes right after "XT" and must bring kind 2 back to 0, not leave it.
        inter->SetCharacteristic(CContrainte::kSymbolCode, c.text);
        EXPECT_EQ(inter->GetKind(), c.kind) << c.text;
        CString text;
        EXPECT_EQ(inter->GetCharacteristic(nullptr, 14, 51, text, 0, FALSE), kCaractText);
        EXPECT_EQ(text, CString(c.symbol)) << c.text;
    }
    inter->ImportCharacteristic(51, "S");
    EXPECT_EQ(inter->GetKind(), 3);
    EXPECT_EQ(inter->GetExchangeText(51), CString("S"));

    // Asked about another kind: emptied, passed on to the asking object.
    CConceptualData* entity = AddData(doc, 1, "CLIENT");
    CString text = "stale";
    // 14 is the constraint's own type code and 1 is not. With no asking object the call returns 1
    // and clears the text, so the stale value does not survive.
    EXPECT_EQ(inter->GetCharacteristic(nullptr, 1, 51, text, 0, FALSE), 1);
    EXPECT_TRUE(text.IsEmpty());
    // With the entity as the asking object, the same kind of request yields the entity's own name.
    inter->GetCharacteristic(entity, 1, 1, text, 0, FALSE);
    EXPECT_EQ(text, CString("CLIENT"));

    auto* unique = AddConstraint<CContrainteUnicite>(doc, "CU");
    unique->SetCharacteristic(51, "T");
    // A uniqueness constraint has no choice of kind: it stays at -1 even after being given a
    // symbol the inter-relationship constraint would accept.
    EXPECT_EQ(unique->GetKind(), -1);
    auto* special = AddConstraint<CContrainteSpecialisation>(doc, "CS");
    // The highest kind bounds the choice for each class: 4 takes in all the symbols up to "I", 2
    // stops at "XT" and 0 leaves no choice.
    EXPECT_EQ(special->GetHighestKind(), 2);
    EXPECT_EQ(inter->GetHighestKind(), 4);
    EXPECT_EQ(unique->GetHighestKind(), 0);
    const struct {
        CContrainte* constraint;
        UINT label;
        UINT name;
    } ids[] = {{unique, 2007, 18514}, {inter, 2006, 18516}, {special, 2008, 18515}};
    for (const auto& c : ids) {
        EXPECT_EQ(c.constraint->GetKindLabelId(), c.label);
        EXPECT_EQ(c.constraint->GetDefaultNameId(), c.name);
        UINT title = 0;
        // The return value is 3 for page 2 and for page 3 alike, so only the title shows whether
        // the page exists. It is reset to 0 in between so that 1075 cannot carry over.
        EXPECT_EQ(c.constraint->CreatePropertyPage(2, FALSE, nullptr, &title, nullptr, nullptr), 3);
        EXPECT_EQ(title, 1075u);
        title = 0;
        EXPECT_EQ(c.constraint->CreatePropertyPage(3, FALSE, nullptr, &title, nullptr, nullptr), 3);
        EXPECT_EQ(title, 0u) << "no fourth page";
    }
}

TEST(Constraint, UniquenessSymbolFollowsTheModelOption)
{
    CMessageDoc doc;
    auto* first = AddConstraint<CContrainteUnicite>(doc, "U1");
    auto* second = AddConstraint<CContrainteUnicite>(doc, "U2");
    // The option changes after both constraints exist, and changes twice. A symbol copied when the
    // constraint was created, or kept after the first reading, would fail here.
    doc.GetOptionsMCD()->SetUniqueConstraintLabel("UN");
    EXPECT_EQ(first->GetSymbolText(), CString("UN"));
    doc.GetOptionsMCD()->SetUniqueConstraintLabel("Q");
    EXPECT_EQ(first->GetSymbolText(), CString("Q"));
    CString text;
    second->GetCharacteristic(nullptr, 13, 51, text, 0, FALSE);
    EXPECT_EQ(text, CString("Q"));
    // Outside a model the base library's default.
    CContrainteUnicite alone;
    EXPECT_EQ(alone.GetSymbolText(), CString("U"));
}

TEST(Constraint, InclusionTargetThenPartitionClearsIt)
{
    CMessageDoc doc;
    CConceptualData* client = AddData(doc, 1, "CLIENT");
    CConceptualData* owns = AddData(doc, 2, "POSSEDE");
    CConceptualData* rents = AddData(doc, 2, "LOUE");
    Join(owns, client);
    Join(rents, client);
    auto* inter = AddConstraint<CContrainteInter>(doc, "CI");
    CPatteContrainte* toOwns = inter->JoinTo(owns);
    CPatteContrainte* toRents = inter->JoinTo(rents);
    // The entity is joined last and still becomes the pivot: the role follows from the type of the
    // end, not from the order of joining.
    CPatteContrainte* toClient = inter->JoinTo(client);
    ASSERT_TRUE(toOwns && toRents && toClient);
    EXPECT_EQ(inter->GetLegCount(), 3);
    // The entity is the pivot, the relationships the collection.
    EXPECT_TRUE(toClient->GetMarkFlag());
    EXPECT_FALSE(toOwns->GetMarkFlag());
    // The leg is also listed on the entity's side.
    EXPECT_EQ(client->GetConstraintLegs().GetCount(), 1);

    // Under kind 0 no leg may be the target. Kind 4, inclusion, allows it for the relationships
    // but not for the pivot.
    EXPECT_FALSE(toOwns->CanBeTarget());
    inter->SetKind(4);
    EXPECT_TRUE(toOwns->CanBeTarget());
    EXPECT_FALSE(toClient->CanBeTarget());
    // Nothing is marked until this call. It picks the relationship joined first, POSSEDE, although
    // LOUE would qualify as well.
    inter->SelectDefaultTarget(nullptr);
    EXPECT_EQ(inter->GetTargetObject(), owns);
    // One target at a time.
    toRents->SetMainLeg(nullptr, 1);
    EXPECT_EQ(toOwns->GetSecondFlag(), 0);
    EXPECT_EQ(inter->GetTargetObject(), rents);

    // The target is looked at only after both calls, so the test does not claim that changing the
    // kind clears it without ClearTargetMarks.
    inter->SetKind(2);
    inter->ClearTargetMarks(nullptr);
    EXPECT_EQ(inter->GetTargetObject(), nullptr);
    EXPECT_EQ(toRents->GetSecondFlag(), 0);
    EXPECT_EQ(toOwns->GetSecondFlag(), 0);
}

TEST(Constraint, UniquenessAcceptsOneRelationshipAndItsEntities)
{
    CMessageDoc doc;
    CConceptualData* client = AddData(doc, 1, "CLIENT");
    CConceptualData* product = AddData(doc, 1, "PRODUIT");
    CConceptualData* stranger = AddData(doc, 1, "AUTRE");
    CConceptualData* buys = AddData(doc, 2, "ACHETE");
    CConceptualData* sells = AddData(doc, 2, "VEND");
    Join(buys, client);
    Join(buys, product);
    Join(sells, stranger);
    auto* unique = AddConstraint<CContrainteUnicite>(doc, "CU");
    // Made before the first refusal, since the total further down covers every refused JoinTo of
    // this test.
    BeepCounter beeps;

    // No relationship yet: no entity can be reached.
    EXPECT_EQ(unique->JoinTo(client), nullptr);
    CPatteContrainte* toBuys = unique->JoinTo(buys);
    ASSERT_NE(toBuys, nullptr);
    EXPECT_TRUE(toBuys->GetMarkFlag());
    EXPECT_EQ(unique->JoinTo(sells), nullptr);
    // The same entity that was refused above is accepted now that the constraint reaches it
    // through ACHETE.
    CPatteContrainte* toClient = unique->JoinTo(client);
    ASSERT_NE(toClient, nullptr);
    EXPECT_FALSE(toClient->GetMarkFlag());
    EXPECT_NE(unique->JoinTo(product), nullptr);
    EXPECT_EQ(unique->JoinTo(client), nullptr);
    EXPECT_EQ(unique->JoinTo(stranger), nullptr);
    // The four refusals are CLIENT before any relationship, VEND as a second relationship, CLIENT
    // joined a second time, and AUTRE, which has no leg to ACHETE.
    EXPECT_EQ(beeps.count, 4);
    EXPECT_EQ(unique->GetLegCount(), 3);

    // As with the relationships of an inclusion, the default is the first candidate joined: CLIENT
    // and not PRODUIT. The relationship is the pivot and cannot be chosen.
    unique->SelectDefaultTarget(nullptr);
    EXPECT_EQ(unique->GetTargetObject(), client);
    EXPECT_TRUE(toClient->CanBeTarget());
    EXPECT_FALSE(toBuys->CanBeTarget());

    // Queries across the legs.
    CResultatRequete results;
    int position = 0;
    // Asked for type 1, the constraint gives its two entities. Asked for type 2, it gives the
    // relationship, with the leg that leads to it as companion.
    unique->EnumerateForEdition(1, position, &results);
    EXPECT_EQ(results.GetResults().GetCount(), 2);
    // The same result object serves several queries and is emptied before each further one, so
    // every count belongs to a single query.
    results.RemoveAll();
    unique->EnumerateForEdition(2, position, &results);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), buys);
    EXPECT_EQ(results.GetCompanions().GetHead(), toBuys);
    EXPECT_TRUE(unique->IsComposedOf(product, 0));
    EXPECT_FALSE(unique->IsComposedOf(stranger, 0));
    EXPECT_EQ(unique->GetCompositionLink(client, 0), toClient);
    // The link description starts from type 13, the constraint's own, and must bring back the two
    // entities but not the relationship.
    CLienMetaModele toEntities(13, 45, 1, 0, "", 0);
    results.RemoveAll();
    unique->CollectLinkedObjects(&results, &toEntities);
    EXPECT_EQ(results.GetResults().GetCount(), 2);
    CMapIdToOb objects;
    CMapIdToOb links;
    CDWordArray ids;
    // Unlike the queries above, this one takes all the legs, the pivot's included: two entities
    // and one relationship make three.
    unique->CollectLinkIds(&objects, &links, &ids);
    EXPECT_EQ(links.GetCount(), 3);
    EXPECT_EQ(ids.GetSize(), 3);

    // An end that goes takes its leg along; the constraint takes all of its legs.
    unique->DeleteLegTo(product);
    EXPECT_EQ(unique->GetLegCount(), 2);
    EXPECT_EQ(product->GetConstraintLegs().GetCount(), 0);
    // Nothing uses the constraint or its leg pointers after this call; only the ends are looked
    // at, and their lists must be empty.
    doc.DeleteObject(unique, 0);
    EXPECT_EQ(client->GetConstraintLegs().GetCount(), 0);
    EXPECT_EQ(buys->GetConstraintLegs().GetCount(), 0);
}

TEST(Constraint, SpecialisationIsJoinedToItsInheritanceFirst)
{
    CMessageDoc doc;
    CConceptualData* person = AddData(doc, 1, "PERSONNE");
    CConceptualData* client = AddData(doc, 1, "CLIENT");
    CConceptualData* staff = AddData(doc, 1, "SALARIE");
    CConceptualData* other = AddData(doc, 1, "AUTRE");
    CConceptualData* relationship = AddData(doc, 2, "TRAVAILLE");
    CTestInheritance* inheritance = AddInheritance(doc, 17, person, {client, staff});
    // Has a generic object but no sub-types. It serves as the second inheritance to be refused,
    // and its AUTRE as an entity outside the first one.
    CTestInheritance* second = AddInheritance(doc, 17, other, {});
    auto* special = AddConstraint<CContrainteSpecialisation>(doc, "CS");

    // Before the inheritance is joined, even one of its future sub-types is refused.
    EXPECT_FALSE(special->AcceptsLegTo(client));
    EXPECT_FALSE(special->AcceptsLegTo(relationship));
    CPatteContrainte* toInheritance = special->JoinTo(inheritance);
    ASSERT_NE(toInheritance, nullptr);
    EXPECT_TRUE(toInheritance->GetMarkFlag());
    // The inheritance is the pivot of the specialisation and can never be the target.
    EXPECT_FALSE(toInheritance->MayBeTarget());
    EXPECT_FALSE(special->AcceptsLegTo(second));
    // CLIENT is accepted as a sub-type of the joined inheritance. AUTRE belongs only to the second
    // one and is refused, as is the relationship.
    EXPECT_TRUE(special->AcceptsLegTo(client));
    EXPECT_FALSE(special->AcceptsLegTo(other));
    EXPECT_FALSE(special->AcceptsLegTo(relationship));
    // The generic object counts as joined.
    EXPECT_TRUE(special->FindLinkWith(person, nullptr));
    EXPECT_FALSE(special->AcceptsLegTo(person));
    EXPECT_NE(special->JoinTo(staff), nullptr);
    EXPECT_FALSE(special->AcceptsLegTo(staff));

    CResultatRequete results;
    int position = 0;
    special->EnumerateForEdition(58, position, &results);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), inheritance);

    // A uniqueness or inter-relationship constraint never takes an inheritance.
    auto* inter = AddConstraint<CContrainteInter>(doc, "CI");
    EXPECT_FALSE(inter->AcceptsLegTo(inheritance));
}

// A single inheritance decides for 15, with or without relationships. Without one, the
// relationships decide: one gives 13 and two give 14, while an entity adds nothing. Two
// inheritances, or neither an inheritance nor a relationship, give -1.
TEST(Constraint, TypeGuessedFromTheSelection)
{
    CMessageDoc doc;
    CConceptualData* entity = AddData(doc, 1, "E");
    CConceptualData* r1 = AddData(doc, 2, "R1");
    CConceptualData* r2 = AddData(doc, 2, "R2");
    CTestInheritance* h1 = AddInheritance(doc, 17, entity, {});
    // Type 18 instead of 17, with a relationship as its generic object: both codes must count as
    // an inheritance.
    CTestInheritance* h2 = AddInheritance(doc, 18, r1, {});
    const struct {
        std::vector<CMessageObject*> selected;
        short expected;
    } cases[] = {
        {{}, -1},
        {{entity}, -1},
        {{r1}, 13},
        {{r1, entity}, 13},
        {{r1, r2}, 14},
        {{r1, r2, h1}, 15},
        {{h2}, 15},
        {{h1, h2}, -1},
        {{h1, h2, r1}, -1},
    };
    for (const auto& c : cases) {
        // Owns the figures, while the selection holds plain pointers to them. Declared first, it
        // is destroyed after the list.
        std::vector<std::unique_ptr<CTestFigure>> figures;
        CObList selection;
        for (CMessageObject* object : c.selected) {
            figures.push_back(std::make_unique<CTestFigure>(object));
            selection.AddTail(figures.back().get());
        }
        EXPECT_EQ(CContrainte::GuessTypeFromSelection(&selection), c.expected) << c.selected.size();
    }
}

TEST(Constraint, ChecksByKindAndLegs)
{
    // Each case gets a model of its own, so legs and flags set by one case cannot reach the next.
    struct Fixture {
        CMessageDoc doc;
        CConceptualData* client;
        CConceptualData* product;
        CConceptualData* person;
        CConceptualData* staff;
        CConceptualData* buys;
        CConceptualData* rents;
        CTestInheritance* inheritance;
        Fixture()
        {
            client = AddData(doc, 1, "CLIENT");
            product = AddData(doc, 1, "PRODUIT");
            person = AddData(doc, 1, "PERSONNE");
            staff = AddData(doc, 1, "SALARIE");
            buys = AddData(doc, 2, "ACHETE");
            rents = AddData(doc, 2, "LOUE");
            // The order fixes the positions used below: in ACHETE the leg to CLIENT is at 0 and
            // the leg to PRODUIT at 1.
            Join(buys, client);
            Join(buys, product);
            Join(rents, client);
            inheritance = AddInheritance(doc, 17, person, {client, staff});
        }
    };
    using Build = std::function<CContrainte*(Fixture&)>;
    const struct {
        const char* name;
        Build build;
        std::vector<short> expected;
    } cases[] = {
        {"inter without legs", [](Fixture&) -> CContrainte* { return new CContrainteInter; }, {32, 34}},
        {"inter, one pivot, one relationship",
         [](Fixture& f) -> CContrainte* {
             // One relationship beside the pivot is too few, so 34 is reported. LOUE in the next
             // case brings the second and clears it.
             auto* c = AddConstraint<CContrainteInter>(f.doc, "C");
             c->JoinTo(f.buys);
             c->JoinTo(f.client);
             return c;
         },
         {34}},
        {"inter, one pivot, two relationships",
         [](Fixture& f) -> CContrainte* {
             auto* c = AddConstraint<CContrainteInter>(f.doc, "C");
             c->JoinTo(f.buys);
             c->JoinTo(f.rents);
             c->JoinTo(f.client);
             return c;
         },
         {}},
        {"inclusion, pivot and target only",
         [](Fixture& f) -> CContrainte* {
             auto* c = AddConstraint<CContrainteInter>(f.doc, "C");
             c->JoinTo(f.buys);
             c->JoinTo(f.client);
             c->SetKind(4);
             // The only relationship becomes the target and leaves nothing free, hence 34. The 33
             // for a missing target does not appear.
             c->SelectDefaultTarget(nullptr);
             return c;
         },
         {34}},
        {"inclusion without target",
         [](Fixture& f) -> CContrainte* {
             auto* c = AddConstraint<CContrainteInter>(f.doc, "C");
             c->JoinTo(f.buys);
             c->JoinTo(f.rents);
             c->JoinTo(f.client);
             // The kind asks for a target and none is chosen, so 33 is reported; the two free
             // relationships keep 34 away.
             c->SetKind(4);
             return c;
         },
         {33}},
        {"uniqueness without legs", [](Fixture&) -> CContrainte* { return new CContrainteUnicite; }, {29, 30, 31}},
        {"uniqueness without target",
         [](Fixture& f) -> CContrainte* {
             // With a pivot and one free entity only the target is missing, so of the three codes
             // of the empty constraint just 30 remains.
             auto* c = AddConstraint<CContrainteUnicite>(f.doc, "C");
             c->JoinTo(f.buys);
             c->JoinTo(f.client);
             return c;
         },
         {30}},
        {"uniqueness target against the arrow",
         [](Fixture& f) -> CContrainte* {
             auto* c = AddConstraint<CContrainteUnicite>(f.doc, "C");
             c->JoinTo(f.buys);
             c->JoinTo(f.client);
             c->JoinTo(f.product);
             c->SelectDefaultTarget(nullptr);
             int second = 1;
             // The constraint's target is CLIENT, but the flag goes on the relationship's leg to
             // PRODUIT. The two disagree, which gives 35.
             f.buys->GetLegs().GetNextLink(second)->SetSecondFlag(1);
             return c;
         },
         {35}},
        {"uniqueness target on the arrow",
         [](Fixture& f) -> CContrainte* {
             auto* c = AddConstraint<CContrainteUnicite>(f.doc, "C");
             c->JoinTo(f.buys);
             c->JoinTo(f.client);
             c->JoinTo(f.product);
             c->SelectDefaultTarget(nullptr);
             int first = 0;
             // Same constraint, with the flag on the leg at position 0, to CLIENT. It agrees with
             // the target and nothing is reported.
             f.buys->GetLegs().GetNextLink(first)->SetSecondFlag(1);
             return c;
         },
         {}},
        {"specialisation without legs", [](Fixture&) -> CContrainte* { return new CContrainteSpecialisation; },
         {36, 37}},
        {"specialisation on one sub-type",
         [](Fixture& f) -> CContrainte* {
             auto* c = AddConstraint<CContrainteSpecialisation>(f.doc, "C");
             // With the inheritance as pivot, code 36 goes away. One sub-type alone still gives
             // 37; joining both, as in the next case, gives 38 instead.
             c->JoinTo(f.inheritance);
             c->JoinTo(f.client);
             return c;
         },
         {37}},
        {"specialisation on every sub-type",
         [](Fixture& f) -> CContrainte* {
             auto* c = AddConstraint<CContrainteSpecialisation>(f.doc, "C");
             c->JoinTo(f.inheritance);
             c->JoinTo(f.client);
             c->JoinTo(f.staff);
             return c;
         },
         {38}},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        CContrainte* constraint = c.build(fixture);
        EXPECT_EQ(CheckCodes(constraint), c.expected) << c.name;
        // The cases without legs return a constraint that was never added to a document and must
        // be freed here. The others belong to the fixture's document, and deleting them would free
        // them twice.
        if (!constraint->GetDocument())
            delete constraint;
    }
}

TEST(Constraint, FileKeepsLegsClipboardKeepsOnlyTheKind)
{
    CMessageDoc doc;
    CConceptualData* client = AddData(doc, 1, "CLIENT");
    CConceptualData* buys = AddData(doc, 2, "ACHETE");
    CConceptualData* rents = AddData(doc, 2, "LOUE");
    Join(buys, client);
    Join(rents, client);
    auto* inter = AddConstraint<CContrainteInter>(doc, "CI");
    inter->JoinTo(buys);
    inter->JoinTo(rents);
    inter->SetKind(3);

    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { inter->Serialize(ar); });
    CMessageDoc other;
    CContrainteInter back;
    // Only ids are stored for the legs, so the object needs the document that holds them. It is
    // the same one, which lets the legs be compared by id.
    back.SetDocument(&doc);
    vtest::Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetKind(), 3);
    ASSERT_EQ(back.GetLegCount(), 2);
    EXPECT_EQ(back.GetLegs().GetIdAt(1), inter->GetLegs().GetIdAt(1));
    // Stored again, the object read back must give the same bytes, which also covers fields the
    // checks above do not name.
    EXPECT_EQ(vtest::Hex(vtest::Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // Both the writing and the reading document must be in clipboard mode, as the two sides have
    // to agree on the shorter layout.
    doc.SetClipboardMode(TRUE);
    const auto carried = vtest::Store(doc, [&](CArchive& ar) { inter->Serialize(ar); });
    other.SetClipboardMode(TRUE);
    CContrainteInter pasted;
    vtest::Load(other, carried, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetKind(), 3);
    EXPECT_EQ(pasted.GetLegCount(), 0);
    EXPECT_LT(carried.size(), bytes.size());

    // A copy with identity keeps the legs, without it only the kind.
    CVRObject* copy = nullptr;
    // The last argument asks for a copy with identity. The document is still in clipboard mode
    // here, and the legs are copied all the same.
    inter->Clone(&copy, 0, 0, TRUE);
    auto* clone = DYNAMIC_DOWNCAST(CContrainteInter, copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetKind(), 3);
    EXPECT_EQ(clone->GetLegCount(), 2);
    delete clone;
    // The pointer still holds the address of the clone just deleted, so it is cleared before it is
    // used again.
    copy = nullptr;
    inter->Clone(&copy, 0, 0, FALSE);
    EXPECT_EQ(static_cast<CContrainte*>(copy)->GetLegCount(), 0);
    delete copy;
}

TEST(Constraint, OldFilesRebuildTheLegsFromTheirLinkRecords)
{
    CMessageDoc doc;
    doc.SetFileVersion(99);
    CConceptualData* client = AddData(doc, 1, "CLIENT");
    CConceptualData* buys = AddData(doc, 2, "ACHETE");
    auto* unique = AddConstraint<CContrainteUnicite>(doc, "CU");
    // Legs as read from the file, with their stored flags.
    doc.SetArchiving(TRUE);
    std::vector<CPatteContrainte*> legs;
    for (CConceptualData* end : {client, buys}) {
        auto* leg = new CPatteContrainte;
        doc.AddObject(leg);
        // Each leg gets its two ends from separate records, code 12 for the constraint and code 13
        // for the object at the other end.
        leg->AttachLinkedObject(12, unique, -1, 0, "");
        leg->AttachLinkedObject(13, end, -1, 0, "");
        legs.push_back(leg);
    }
    unique->AttachLinkedObject(12, legs[1], -1, 0, "");
    // Position 0 puts this leg in front of the one attached before it, so the final order is
    // legs[0], then legs[1].
    unique->AttachLinkedObject(12, legs[0], 0, 0, "");
    // This leg is already in the list. The record must not add it a second time, and the count
    // stays at 2.
    unique->AttachLinkedObject(13, legs[0], -1, 0, "");
    doc.SetArchiving(FALSE);
    ASSERT_EQ(unique->GetLegCount(), 2);
    int position = unique->GetFirstLegPos();
    EXPECT_EQ(unique->GetNextLeg(position), legs[0]);
    EXPECT_EQ(unique->GetNextLeg(position), legs[1]);
    // The position turns to -1 after the last leg, which is how a loop over the legs knows it has
    // finished.
    EXPECT_EQ(position, -1);
    // Loaded legs keep their stored flags: no pivot was worked out.
    EXPECT_FALSE(legs[1]->GetMarkFlag());
}

TEST(Constraint, ConsolidationMatchesTheLegsByEndName)
{
    CMessageDoc source;
    CConceptualData* client = AddData(source, 1, "CLIENT");
    CConceptualData* buys = AddData(source, 2, "ACHETE");
    CConceptualData* rents = AddData(source, 2, "LOUE");
    Join(buys, client);
    Join(rents, client);
    auto* mine = AddConstraint<CContrainteInter>(source, "CI");
    // Joined in the order LOUE, CLIENT, ACHETE, which is neither pivot first nor by name, so the
    // listing checked below has to sort.
    mine->JoinTo(rents);
    mine->JoinTo(client);
    mine->JoinTo(buys);

    CMessageDoc target;
    CConceptualData* clientThere = AddData(target, 1, "CLIENT");
    // Written in lower case on purpose: its leg must still be matched with the one to ACHETE in
    // the source model.
    CConceptualData* buysThere = AddData(target, 2, "achete");
    CConceptualData* sellsThere = AddData(target, 2, "VEND");
    Join(buysThere, clientThere);
    Join(sellsThere, clientThere);
    auto* theirs = AddConstraint<CContrainteInter>(target, "CI");
    theirs->JoinTo(buysThere);
    theirs->JoinTo(sellsThere);
    // The pairing of the two constraints is set by hand; comparing and applying both work on this
    // list.
    mine->GetEquivalents().AddTail(theirs);

    // The result depends on the argument: with null the difference is returned as 1, while with a
    // list the call returns 0 and the difference goes into an entry.
    EXPECT_EQ(mine->CompareLinksForConsolidation(nullptr), 1);
    CObList entries;
    EXPECT_EQ(mine->CompareLinksForConsolidation(&entries), 0);
    ASSERT_EQ(entries.GetCount(), 1);
    auto* entry = static_cast<CCaractConsolidation*>(entries.GetHead());
    EXPECT_EQ(entry->GetDiffers(), 1);
    EXPECT_EQ(entry->GetOwnerWord(), 40519u);
    // The list does not own its entries, so the caller deletes them.
    delete entry;

    // The pivot first, then by the ends' names.
    CObList listed;
    mine->ListConsolidationEntries(&listed);
    std::vector<CString> names;
    for (POSITION pos = listed.GetHeadPosition(); pos;)
        names.push_back(static_cast<CMessageLink*>(listed.GetNext(pos))->GetSecondEnd()->GetName());
    EXPECT_EQ(names, (std::vector<CString>{"CLIENT", "ACHETE", "LOUE"}));

    // "LOUE" is missing from the other model: the test fails, nothing changes.
    EXPECT_FALSE(mine->ApplyConsolidation(TRUE));
    EXPECT_EQ(theirs->GetLegCount(), 2);
    CConceptualData* rentsThere = AddData(target, 2, "LOUE");
    Join(rentsThere, clientThere);
    // With TRUE the call only tests whether the change is possible. It now succeeds, but the count
    // below is still 2.
    EXPECT_TRUE(mine->ApplyConsolidation(TRUE));
    EXPECT_EQ(theirs->GetLegCount(), 2);
    // Applied for real: the leg to VEND goes, those to LOUE and CLIENT are added and the one to
    // "achete" stays, so 2 - 1 + 2 = 3.
    EXPECT_TRUE(mine->ApplyConsolidation(FALSE));
    ASSERT_EQ(theirs->GetLegCount(), 3);
    EXPECT_TRUE(theirs->IsComposedOf(buysThere, 0));
    EXPECT_TRUE(theirs->IsComposedOf(rentsThere, 0));
    EXPECT_TRUE(theirs->IsComposedOf(clientThere, 0));
    EXPECT_FALSE(theirs->IsComposedOf(sellsThere, 0));
    // The new leg was made from this model's: the entity stays the pivot.
    auto* toClient = static_cast<CPatteContrainte*>(theirs->GetCompositionLink(clientThere, 0));
    EXPECT_TRUE(toClient->GetMarkFlag());
    EXPECT_EQ(clientThere->GetConstraintLegs().GetCount(), 1);
}

TEST(ConstraintType, AskedWithoutADecisiveSelection)
{
    // No decisive selection: the type is asked; cancelled, nothing is created.
    vtest::ConceptualDialogDouble dialogs;
    // Starts as TRUE so that the FALSE checked below has to be written by ChooseType. With no
    // answer set up, the dialog double acts as a cancel and the type is 0.
    BOOL fromSelection = TRUE;
    EXPECT_EQ(CContrainte::ChooseType(nullptr, nullptr, &fromSelection), 0);
    EXPECT_FALSE(fromSelection);
    dialogs.constraintType = [] { return WORD(15); };
    EXPECT_EQ(CContrainte::ChooseType(nullptr, nullptr, &fromSelection), 15);
    // Both calls asked, the cancelled one included.
    EXPECT_EQ(dialogs.asked.size(), 2u);

    CMessageDoc doc;
    CContrainte* created = CContrainte::Create(15, &doc);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetDocument(), &doc);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CContrainteSpecialisation)));
    // Type 11 is the base class CContrainte. It exists as a runtime class, but Create does not
    // make one.
    EXPECT_EQ(CContrainte::Create(11, &doc), nullptr);
}

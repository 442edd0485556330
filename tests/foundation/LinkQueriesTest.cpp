/*
 * Builds small models in memory and checks the answers that the link lists give about
 * cardinalities, arrows, occurrence counts, identifiers, inheritance, constraints and rules. Model
 * hands each object to a document and joins objects by legs that are registered at both ends, so a
 * query can start from either side. The test legs answer from plain fields, which lets a test set
 * just the state that a query reads. The second flag of a leg carries different meanings: an arrow
 * on a relationship, the super-type side of an inheritance, the target of a constraint.
 */
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A leg with the fields the queries read.
class CTestLeg : public CMessageLink {
public:
    // In the queries below 332 counts as one-one, 335 as at most one, and 333 and 336 as neither,
    // so a leg left at its default is neither.
    WORD choice = 333;
    CString min, max;
    BOOL locked = FALSE, relative = FALSE, fixed = FALSE;
    float average = 0.0F;
    BOOL inheritanceEnd = FALSE, mayBeTarget = TRUE;
    // Marks the far end as an entity by default; a constraint leg that leads to a relationship has
    // to set it to 0.
    int entityEnd = 1;
    BOOL third = FALSE, secondAction = FALSE, returns = FALSE;

    WORD GetCardinalityChoice() const override { return choice; }
    CString GetMinCardinality() const override { return min; }
    CString GetMaxCardinality() const override { return max; }
    BOOL IsLocked() const override { return locked; }
    BOOL IsRelativeIdentifier() const override { return relative; }
    float GetAverageCardinality() const override { return average; }
    // Writes the field that the getter reads, so a test can see in average what UpdateOccurrences
    // stored.
    void SetAverageCardinality(float value) override { average = value; }
    BOOL IsAverageFixed() const override { return fixed; }
    void SetAverageFixed(BOOL value) override { fixed = value; }
    BOOL IsInheritanceEnd() const override { return inheritanceEnd; }
    int GetEntityEndFlag() const override { return entityEnd; }
    BOOL MayBeTarget() const override { return mayBeTarget; }
    BOOL GetThirdFlag() const override { return third; }
    BOOL GetSecondActionFlag() const override { return secondAction; }
    BOOL GetReturnFlag() const override { return returns; }
};

// An inheritance holding its own legs.
class CTestInheritance : public CMethodObject, public CInheritanceLegsOwner {
public:
    // Model::Inheritance sets no type code, unlike Model::Object, so it has to be set here.
    CTestInheritance() { m_wTypeCode = 17; }
    CInheritanceLinksList legs;
    // Hands out the member itself, so legs inserted by Model::Inheritance are the ones the walks
    // see.
    CInheritanceLinksList& GetOwnInheritanceLegs() override { return legs; }
};

// An item whose owner is given.
class COwnedItem : public CDataItem {
public:
    // Set by the test and not owned; a null owner means that the item belongs to nothing.
    CMessageObject* owner = nullptr;
    CMessageObject* GetOwner() const override { return owner; }
};

// Objects are created with new and handed to doc; the tests keep plain pointers to them and delete
// none.
struct Model {
    CMessageDoc doc;

    CConceptualData* Object(WORD type, const CString& name)
    {
        auto* object = new CConceptualData;
        object->SetTypeCode(type);
        object->SetName(name);
        doc.AddObject(object);
        return object;
    }
    // Registers the leg with both ends, as 1 at the first and 2 at the second. Without both
    // references the leg would be known from one side only. The entity is passed as the second end
    // throughout, after the relationship, inheritance or constraint.
    CTestLeg* Leg(WORD type, CMessageObject* first, CMessageObject* second)
    {
        auto* leg = new CTestLeg;
        leg->SetTypeCode(type);
        doc.AddObject(leg);
        leg->SetFirstEnd(first);
        leg->SetSecondEnd(second);
        first->InsertReference(-1, leg, 1);
        second->InsertReference(-1, leg, 2);
        return leg;
    }
    // Gives the super-type leg the mark 1 and the sub-type legs 0. The super-type goes in first,
    // so it is at index 0 of the legs and the sub-types follow in the order given.
    CTestInheritance* Inheritance(CMessageObject* super, std::vector<CMessageObject*> subs)
    {
        auto* inheritance = new CTestInheritance;
        doc.AddObject(inheritance);
        // The legs go into this list as ids, so it gets the document in which they can be looked
        // up before the first one is inserted.
        inheritance->legs.SetDocument(&doc);
        auto add = [&](CMessageObject* end, int mark) {
            CTestLeg* leg = Leg(19, inheritance, end);
            leg->SetSecondFlag(mark);
            // An index of -1 appends; the leg already has its id because Leg has added it to the
            // document.
            inheritance->legs.InsertId(-1, leg->GetId());
        };
        add(super, 1);
        for (CMessageObject* sub : subs)
            add(sub, 0);
        return inheritance;
    }
    void Identifier(CConceptualData* owner, const CString& name)
    {
        auto* item = new CDataItem;
        item->SetTypeCode(4);
        // The property is named after its owner, as in "PERSONNE.ID", so the owner must have its
        // name first.
        item->SetName(owner->GetName() + "." + name);
        doc.AddObject(item);
        item->SetIdentifier(TRUE);
        owner->InsertProperty(-1, item);
    }
};

} // namespace

TEST(LinkQueries, CardinalityQueriesOnARelationshipsLegs)
{
    // IsNotBinaryOneOne answers 0 just for exactly two legs that are both 332: a third 332 leg
    // turns it back to 1, and so does having one leg or none. One 335 leg is enough for
    // HasMaxOneLeg but not for HasOneOneLeg.
    const struct {
        std::vector<WORD> choices;
        int notBinaryOneOne, oneOne, maxOne;
    } cases[] = {
        {{332}, 1, 1, 1},
        {{332, 332}, 0, 1, 1},
        {{332, 333}, 1, 1, 1},
        {{335, 336}, 1, 0, 1},
        {{333, 336}, 1, 0, 0},
        {{332, 332, 332}, 1, 1, 1},
        {{}, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "legs " << c.choices.size() << " first " << (c.choices.empty() ? 0 : c.choices[0]));
        Model m;
        CConceptualData* relationship = m.Object(2, "R");
        CTestLeg* first = nullptr;
        for (WORD choice : c.choices) {
            // The letter comes from the leg count before this leg is added, so the entities are
            // named EA, EB, EC and no name is used twice.
            CTestLeg* leg = m.Leg(3, relationship, m.Object(1, CString("E") + CString(static_cast<char>('A' + relationship->GetLegCount()))));
            leg->choice = choice;
            if (!first)
                first = leg;
        }
        CLegLinksList& legs = relationship->GetLegs();
        EXPECT_EQ(legs.IsNotBinaryOneOne(), c.notBinaryOneOne);
        EXPECT_EQ(legs.HasOneOneLeg(), c.oneOne);
        // With several one-one legs the first one is returned, and with none the answer is null.
        EXPECT_EQ(legs.GetOneOneLeg(), c.oneOne ? first : nullptr);
        EXPECT_EQ(legs.HasMaxOneLeg(), c.maxOne);
    }
}

TEST(LinkQueries, ArrowsPointAwayFromTheOneLegOfABinaryRelationship)
{
    Model m;
    CConceptualData* r = m.Object(2, "R");
    CTestLeg* a = m.Leg(3, r, m.Object(1, "A"));
    CTestLeg* b = m.Leg(3, r, m.Object(1, "B"));
    // A has the one leg (335), so the arrow goes to the other side: B's leg is marked and A's is
    // not.
    a->choice = 335;
    b->choice = 336;
    r->GetLegs().UpdateArrows(nullptr);
    EXPECT_EQ(a->GetSecondFlag(), 0);
    EXPECT_EQ(b->GetSecondFlag(), 1);
    EXPECT_EQ(r->GetLegs().GetFirstMarkedSecondEnd(), b->GetSecondEnd());

    // Now either leg is a one leg as seen from the other, so both get an arrow.
    b->choice = 332;
    a->choice = 332;
    r->GetLegs().UpdateArrows(nullptr);
    EXPECT_EQ(a->GetSecondFlag(), 1);
    EXPECT_EQ(b->GetSecondFlag(), 1);

    // A third leg: every arrow is cleared and none is set.
    m.Leg(3, r, m.Object(1, "C"))->SetSecondFlag(1);
    r->GetLegs().UpdateArrows(nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<CMessageLink*>(r->GetLegs().GetObjectAt(i))->GetSecondFlag(), 0) << i;
}

TEST(LinkQueries, LabelsAndUndeterminedCardinalities)
{
    Model m;
    CConceptualData* r = m.Object(2, "R");
    CConceptualData* e = m.Object(1, "E");
    CTestLeg* a = m.Leg(3, r, e);
    CTestLeg* b = m.Leg(3, r, m.Object(1, "F"));
    EXPECT_EQ(r->GetLegs().AreReflexiveLegsLabelled(), 1); // two different entities
    // Both legs now end at the same entity, and only labels can tell them apart: with just one of
    // them labelled the answer is 0.
    b->SetSecondEnd(e);
    a->SetLabel("père");
    EXPECT_EQ(r->GetLegs().AreReflexiveLegsLabelled(), 0);
    b->SetLabel("fils");
    EXPECT_EQ(r->GetLegs().AreReflexiveLegsLabelled(), 1);

    EXPECT_EQ(r->GetLegs().HasUndeterminedCardinality(), 0);
    // The question mark must be the whole text; "?x" does not count as undetermined.
    b->max = "?x";
    EXPECT_EQ(r->GetLegs().HasUndeterminedCardinality(), 0);
    b->max = "?";
    EXPECT_EQ(r->GetLegs().HasUndeterminedCardinality(), 1);
}

TEST(LinkQueries, OccurrenceStatistics)
{
    Model m;
    CConceptualData* r = m.Object(2, "R");
    CConceptualData* e = m.Object(1, "E");
    CConceptualData* f = m.Object(1, "F");
    CTestLeg* fixed = m.Leg(3, r, e);
    CTestLeg* other = m.Leg(3, r, f);
    fixed->fixed = TRUE;
    fixed->average = 2.5F;
    e->SetOccurrences(3);
    f->SetOccurrences(14);
    other->fixed = TRUE;

    // A fixed average sets the relationship's count (truncated); the others follow it.
    e->GetLegs().UpdateOccurrences();
    EXPECT_EQ(r->GetOccurrences(), 7u);
    EXPECT_FLOAT_EQ(other->average, 0.5F);
    EXPECT_TRUE(other->fixed); // recomputed, not released

    // The leg passed in is the one to spare, so the other one is released.
    r->GetLegs().UnfixOtherAverages(fixed);
    EXPECT_FALSE(other->fixed);

    // A leg that is not fixed takes relationship / entity.
    r->SetOccurrences(21);
    // F's leg is no longer fixed, so the relationship's count stays at 21 and the average follows
    // from it: 21 / 14 = 1.5.
    f->GetLegs().UpdateOccurrences();
    EXPECT_FLOAT_EQ(other->average, 1.5F);
    EXPECT_EQ(r->GetOccurrences(), 21u);
}

TEST(LinkQueries, RelativeIdentification)
{
    Model m;
    CConceptualData* line = m.Object(1, "LIGNE");
    CConceptualData* order = m.Object(1, "COMMANDE");
    CConceptualData* product = m.Object(1, "PRODUIT");
    CConceptualData* r1 = m.Object(2, "R1");
    CConceptualData* r2 = m.Object(2, "R2");
    CConceptualData* r3 = m.Object(2, "R3");
    // LIGNE is identified through R1 and R2, and the entity collected for each is the one at the
    // other end of that relationship.
    m.Leg(3, r1, order);
    m.Leg(3, r1, line)->relative = TRUE;
    m.Leg(3, r2, product);
    m.Leg(3, r2, line)->relative = TRUE;
    m.Leg(3, r3, line)->relative = TRUE; // a relationship with one leg adds no entity

    CLegLinksList& legs = line->GetLegs();
    EXPECT_EQ(legs.HasRelativeIdentifier(), 1);
    EXPECT_EQ(legs.HasSeveralRelativeIdentifiers(), 1);
    CObList entities;
    entities.AddTail(r1); // emptied first
    legs.CollectIdentifyingEntities(&entities);
    ASSERT_EQ(entities.GetCount(), 2);
    // The entities come in the order of LIGNE's legs: the one reached through R1, then the one
    // through R2.
    EXPECT_EQ(entities.GetHead(), order);
    EXPECT_EQ(entities.GetTail(), product);
    // LIGNE has no identifying property of its own; its relative legs are enough, even though
    // COMMANDE has no identifier here either.
    EXPECT_TRUE(line->HasIdentifier());
    EXPECT_FALSE(order->HasIdentifier());
    EXPECT_EQ(order->GetLegs().HasSeveralRelativeIdentifiers(), 0);
}

TEST(LinkQueries, InheritanceQueries)
{
    Model m;
    CConceptualData* person = m.Object(1, "PERSONNE");
    CConceptualData* client = m.Object(1, "CLIENT");
    CConceptualData* supplier = m.Object(1, "FOURNISSEUR");
    CTestInheritance* h = m.Inheritance(person, {client, supplier});

    CObList subTypes;
    h->legs.CollectSubTypes(&subTypes);
    ASSERT_EQ(subTypes.GetCount(), 2);
    EXPECT_EQ(subTypes.GetHead(), client);
    EXPECT_EQ(CInheritanceLinksList::GetSuperTypeOf(h), person);
    EXPECT_TRUE(client->IsSubTypeOf(person));
    EXPECT_FALSE(person->IsSubTypeOf(client));
    // PERSONNE stands on the super-type side of its one inheritance, CLIENT on the sub-type side.
    EXPECT_EQ(person->GetInheritanceLegs().AreAllSuperTypeLegs(), 1);
    EXPECT_EQ(client->GetInheritanceLegs().AreAllSuperTypeLegs(), 0);
    CStringList superNames;
    client->GetSuperTypeNames(superNames);
    person->GetSuperTypeNames(superNames); // a super-type only: adds nothing
    // The second call neither added a name nor emptied the list, so the name found for CLIENT is
    // still there.
    ASSERT_EQ(superNames.GetCount(), 1);
    EXPECT_EQ(superNames.GetHead(), CString("PERSONNE"));

    h->legs.SetSuperTypeLabel("type = 'C'");
    // Index 0 is the super-type's leg, because Model::Inheritance adds it first.
    EXPECT_EQ(static_cast<CMessageLink*>(h->legs.GetObjectAt(0))->GetLabel(), "type = 'C'");

    // Identifiers: inherited by the sub-types, counted among their own ones.
    EXPECT_FALSE(client->HasIdentifier());
    m.Identifier(person, "ID");
    EXPECT_TRUE(client->HasIdentifier());
    EXPECT_FALSE(client->HasOwnIdentifier());
    // The inherited ID does not count in these two queries: neither sub-type has an identifier of
    // its own, so "none" holds and "all" does not.
    EXPECT_EQ(person->GetInheritanceLegs().DoNoSubTypesHaveIdentifier(), 1);
    EXPECT_EQ(person->GetInheritanceLegs().DoAllSubTypesHaveIdentifier(), 0);
    m.Identifier(client, "NUM");
    m.Identifier(supplier, "NUM");
    EXPECT_EQ(person->GetInheritanceLegs().DoAllSubTypesHaveIdentifier(), 1);
    EXPECT_EQ(person->GetInheritanceLegs().DoNoSubTypesHaveIdentifier(), 0);

    // Sub-types in relationships, followed down the hierarchy.
    CConceptualData* vip = m.Object(1, "VIP");
    // CLIENT becomes a super-type in its turn, which puts VIP two levels below PERSONNE; finding
    // it takes more than a look at the direct sub-types.
    m.Inheritance(client, {vip});
    EXPECT_EQ(person->GetInheritanceLegs().HasSubTypeInRelationship(), 0);
    m.Leg(3, m.Object(2, "R"), vip);
    EXPECT_EQ(person->GetInheritanceLegs().HasSubTypeInRelationship(), 1);
    EXPECT_TRUE(person->HasSubTypeInRelationship());
}

TEST(LinkQueries, InheritanceCycleEndsTheWalks)
{
    // A is the super-type of B and B of A: nothing has an identifier.
    Model m;
    CConceptualData* a = m.Object(1, "A");
    CConceptualData* b = m.Object(1, "B");
    // Going up from either entity leads to the other and back again, so a walk has to notice what
    // it has already visited in order to end.
    CTestInheritance* h1 = m.Inheritance(a, {b});
    CTestInheritance* h2 = m.Inheritance(b, {a});
    EXPECT_FALSE(a->HasIdentifier());
    EXPECT_FALSE(b->HasIdentifier());
    EXPECT_EQ(a->GetInheritanceLegs().HasSubTypeInRelationship(), 0);
    EXPECT_EQ(a->GetInheritanceLegs().InheritsIdentifier(), 0);

    // The walks leave the user's marks alone.
    EXPECT_EQ(static_cast<CMessageLink*>(h1->legs.GetObjectAt(0))->GetSecondFlag(), 1);
    // This flag tells a super-type leg (1) from a sub-type leg (0), so a walk that used it to note
    // its visits would alter the hierarchy itself.
    EXPECT_EQ(static_cast<CMessageLink*>(h1->legs.GetObjectAt(1))->GetSecondFlag(), 0);
    EXPECT_EQ(static_cast<CMessageLink*>(h2->legs.GetObjectAt(0))->GetSecondFlag(), 1);

    // A third entity in the cycle with an identifier is found through it.
    CConceptualData* c = m.Object(1, "C");
    m.Inheritance(c, {a});
    m.Identifier(c, "ID");
    // B reaches the identifier in two steps, from B up to A and from A up to C, although A also
    // leads back to B.
    EXPECT_TRUE(b->HasIdentifier());
    m.Leg(3, m.Object(2, "R"), a);
    EXPECT_EQ(b->GetInheritanceLegs().HasSubTypeInRelationship(), 1);
}

TEST(LinkQueries, ConstraintLegs)
{
    Model m;
    CConceptualData* constraint = m.Object(13, "X");
    CConceptualData* r = m.Object(2, "R");
    CConceptualData* e = m.Object(1, "E");
    CConceptualData* f = m.Object(1, "F");
    CConstraintLinksList& legs = constraint->GetConstraintLegs();
    // A null object asks whether there is any link at all.
    EXPECT_EQ(legs.HasLinkTo(nullptr), 0);
    EXPECT_EQ(legs.TargetsArrowEntity(), 1); // no relationship among the ends

    CTestLeg* toR = m.Leg(16, constraint, r);
    toR->entityEnd = 0;
    CTestLeg* toE = m.Leg(16, constraint, e);
    CTestLeg* toF = m.Leg(16, constraint, f);
    EXPECT_EQ(legs.HasLinkTo(nullptr), 1);
    EXPECT_EQ(legs.HasLinkTo(f), 1);
    EXPECT_EQ(legs.FindLinkTo(e), toE);
    EXPECT_EQ(legs.GetRelationshipEnd(), r);
    EXPECT_EQ(legs.CountPlainLegs(), 3);
    EXPECT_EQ(legs.HasTarget(), 0);

    // The 1 matches the entity end flag, so R's leg with its 0 is passed over. The first match,
    // E's leg, is marked and F's is not, which is why the plain legs drop from 3 to 2.
    legs.MarkTargetOfKind(nullptr, 1);
    EXPECT_EQ(toE->GetSecondFlag(), 1);
    EXPECT_EQ(legs.HasTarget(), 1);
    EXPECT_EQ(legs.CountPlainLegs(), 2);

    // The arrow of R points at F, the target is E.
    m.Leg(3, r, e);
    m.Leg(3, r, f)->SetSecondFlag(1);
    EXPECT_EQ(legs.TargetsArrowEntity(), 0);
    // The old mark must go before F is marked, or the constraint would have two targets.
    legs.ClearTargetMarks(nullptr);
    toF->SetSecondFlag(1);
    EXPECT_EQ(legs.TargetsArrowEntity(), 1);
    EXPECT_EQ(toE->GetSecondFlag(), 0);

    legs.DeleteLegTo(e);
    EXPECT_EQ(legs.HasLinkTo(e), 0);
    // Removing E's leg must leave the others alone: R's leg is still found in the document by its
    // id.
    EXPECT_EQ(m.doc.FindById(toR->GetId()), toR);
}

TEST(LinkQueries, RuleLegs)
{
    Model m;
    CConceptualData* rule = m.Object(20, "RG");
    CConceptualData* table = m.Object(5, "T");
    // The rule is linked to this item and not to the table that owns it, which is what separates
    // the answers for table below.
    auto* item = new COwnedItem;
    item->SetTypeCode(6);
    item->SetName("T.A");
    item->owner = table;
    m.doc.AddObject(item);
    auto* other = m.Object(5, "U");

    CRuleLinksList& legs = rule->GetRuleLegs();
    EXPECT_EQ(legs.HasLinkTo(nullptr, 0), 0);
    CTestLeg* toItem = m.Leg(21, rule, item);
    CTestLeg* toOther = m.Leg(21, rule, other);
    // Type 0 asks for a leg to the object itself; another type asks for a leg to an item of that
    // type which the object owns. So the table answers 0 for type 0, 1 for type 6 through T.A, and
    // 0 for types 4 and 5.
    const struct {
        CMessageObject* object;
        WORD type;
        int answer;
    } cases[] = {
        {nullptr, 0, 1}, {item, 0, 1}, {table, 0, 0}, {table, 6, 1}, {table, 4, 0}, {other, 0, 1}, {other, 5, 0}, {table, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(legs.HasLinkTo(c.object, c.type), c.answer) << c.type;
    // The rule is the first end of its legs: it is found with TRUE and not with FALSE, so the last
    // argument picks the end that is compared.
    EXPECT_EQ(legs.FindLink(rule, 0, TRUE), toItem);
    EXPECT_EQ(legs.FindLink(rule, 0, FALSE), nullptr);

    EXPECT_EQ(legs.HasComputingRule(), 0);
    // The return flag is on one leg and the second action flag on the other, so the answer draws
    // on the rule's legs together.
    toOther->returns = TRUE;
    toItem->secondAction = TRUE;
    toItem->third = TRUE;
    EXPECT_EQ(legs.HasComputingRule(), 1);
    EXPECT_EQ(legs.GetComputingRule(), rule);

    // The item asks its own rule legs.
    EXPECT_EQ(item->GetComputingRule(), nullptr);
    // While the third flag is set the item gets no computing rule, although the rule's own legs
    // report one; clearing it makes the same rule appear.
    toItem->third = FALSE;
    EXPECT_EQ(item->GetComputingRule(), rule);
}

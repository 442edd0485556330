/*
 * Builds small conceptual models in memory and checks how entities and relationships store
 * themselves, find their identifiers, report check codes, weigh and arrow their legs, and merge or
 * copy into a document. The tests wire objects through the helpers of Model, which enter a link
 * both in the document and in the lists of the objects it joins, so code under test can walk it
 * from either side. Profile turns a check run into a multiset of codes that can be compared at
 * once. Within a test the steps change one shared model, so later expectations depend on the
 * earlier ones and the order of statements matters.
 */
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/File.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// An inheritance on entities whose generation mode a test can choose.
class CModeHeritage : public CHeritageSurEntite {
public:
    // Writes the inherited field directly, so a test can switch the mode after the inheritance is
    // wired and run the same check before and after.
    void SetMode(LONG mode) { m_lGenerationMode = mode; }
};

// A relationship drawn by the figure of named objects.
class CDrawnRelation : public CRelation {
public:
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// The helpers hand out raw pointers to objects given to doc. The tests do not delete these, and
// use them only while the Model lives.
struct Model {
    CMessageDoc doc;

    // The name is set before AddObject, so the document receives the entity under its final name;
    // later lookups such as FindObject(1, "A") or FindRegistrationByName go by that name.
    CEntite* Entity(const char* name)
    {
        auto* entity = new CEntite;
        entity->SetName(name);
        doc.AddObject(entity);
        return entity;
    }
    CRelation* Relationship(const char* name)
    {
        auto* relationship = new CRelation;
        relationship->SetName(name);
        doc.AddObject(relationship);
        return relationship;
    }
    // Links an entity to a relationship with the relationship at end 1 and the entity at end 2.
    // The last argument of InsertReference repeats that end number. Both insertions are needed:
    // without the second, the entity would not count the leg and could not reach the relationship.
    // Position -1 appends, so legs keep the order in which a test creates them.
    CPatte* Leg(CRelation* relationship, CEntite* entity, WORD choice = CPatte::kZeroMany, const char* role = "")
    {
        auto* leg = new CPatte;
        doc.AddObject(leg);
        leg->SetFirstEnd(relationship);
        leg->SetSecondEnd(entity);
        leg->SetCardinality(choice);
        leg->SetLabel(role);
        relationship->InsertReference(-1, leg, 1);
        entity->InsertReference(-1, leg, 2);
        return leg;
    }
    // Names the property after its owner, so "NUM" on CLIENT becomes "CLIENT.NUM". A component
    // goes into two lists, the owner's flat property list and the component list of its composite.
    // It therefore counts among the owner's properties as well, and its place in the flat list is
    // the order of creation.
    CPropriete* Property(CConceptualData* owner, const char* name, BOOL identifier = FALSE,
                         CPropriete* composite = nullptr)
    {
        auto* property = new CPropriete;
        property->SetName(owner->GetName() + "." + name);
        doc.AddObject(property);
        property->SetIdentifier(identifier);
        property->SetOwnerCode(owner);
        owner->InsertProperty(-1, property);
        if (composite) {
            composite->InsertComponent(-1, property);
            property->SetParent(composite, TRUE);
        }
        return property;
    }
    // Legs of type 19 carry what the entity reads of an inheritance: the
    // inheritance at the first end and the generic mark.
    CModeHeritage* Inheritance(CEntite* generic, std::vector<CEntite*> subTypes, LONG mode = 1)
    {
        auto* inheritance = new CModeHeritage;
        doc.AddObject(inheritance);
        inheritance->SetMode(mode);
        // This list holds leg ids rather than pointers, so it is given the document in which
        // GetObjectAt has to find them.
        inheritance->GetOwnInheritanceLegs().SetDocument(&doc);
        // Inside the lambda, generic is the 0 or 1 mark of the leg and hides the entity parameter
        // of the same name.
        auto add = [&](CEntite* end, int generic) {
            auto* leg = new CMessageLink;
            leg->SetTypeCode(19);
            doc.AddObject(leg);
            leg->SetFirstEnd(inheritance);
            leg->SetSecondEnd(end);
            leg->SetSecondFlag(generic);
            // The id is read only after AddObject has taken the leg in. The inheritance keeps the
            // id in its own list, while the entity gets the leg as a reference at end 2.
            inheritance->GetOwnInheritanceLegs().InsertId(-1, leg->GetId());
            end->InsertReference(-1, leg, 2);
        };
        // The generic entity comes first, so its leg is at index 0 and the sub-types follow from
        // index 1. The cycle test reads the marks by these positions.
        add(generic, 1);
        for (CEntite* sub : subTypes)
            add(sub, 0);
        return inheritance;
    }
};

// A profile activating the codes for the type code.
struct Profile {
    CControle profile{"P", 1, ""};
    // Each item gets the code and a second number derived from it, for example 3016 for code 16.
    // One type code covers the whole profile, so a test needs one made for entities (1) or for
    // relationships (2).
    Profile(short typeCode, std::initializer_list<short> codes)
    {
        for (short code : codes)
            profile.AddItem(new CControleItem(code, 3000 + code, typeCode, 2, FALSE));
    }
    // Uses a new result object for each call, so messages do not pile up between runs on the same
    // object. The multiset ignores the order of messages but keeps repeats, which lets a test tell
    // one message from two with the same code.
    std::multiset<short> Run(CMessageObject* object)
    {
        CResultatControle run(&profile);
        object->RunChecks(&run);
        std::multiset<short> codes;
        for (int i = 0; i < run.GetMessages().GetSize(); ++i)
            codes.insert(static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode());
        return codes;
    }
};

// Copies the object pointers out in list order, since the tests compare order too. The pointers
// outlive the result object because they point to objects of the model.
std::vector<CObject*> Results(CResultatRequete& results)
{
    std::vector<CObject*> out;
    for (POSITION pos = results.GetResults().GetHeadPosition(); pos;)
        out.push_back(results.GetResults().GetNext(pos));
    return out;
}

} // namespace

TEST(EntityRelationship, RuntimeClassesAndArchiveRoundTrip)
{
    // Creating the objects by class name checks that both classes can be found and built at run
    // time, as reading an archive requires. The type code is 1 for an entity and 2 for a
    // relationship.
    for (const char* name : {"CEntite", "CRelation"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr) << name;
        CObject* object = cls->CreateObject();
        EXPECT_EQ(static_cast<CMessageObject*>(object)->GetTypeCode(), std::string(name) == "CEntite" ? 1 : 2);
        delete object;
    }

    Model m;
    CEntite* client = m.Entity("CLIENT");
    CRelation* orders = m.Relationship("PASSE");
    m.Property(client, "NUM", TRUE);
    m.Property(orders, "DATE");
    m.Leg(orders, client, CPatte::kOneMany, "acheteur");
    client->SetOccurrences(1000);
    for (CConceptualData* object : std::initializer_list<CConceptualData*>{client, orders}) {
        // The object is stored, read into an empty document and stored again. Comparing the two
        // byte sequences catches a field that is lost, altered or read out of order, even one
        // without an expectation of its own.
        const auto bytes = vtest::Store(m.doc, [&](CArchive& ar) { object->Serialize(ar); });
        CMessageDoc fresh;
        // The cast gives the conditional a common type: CEntite* and CRelation* do not convert to
        // each other, but both convert to CVRObject*.
        CVRObject* read = object->GetTypeCode() == 1 ? static_cast<CVRObject*>(new CEntite) : new CRelation;
        read->SetDocument(&fresh);
        vtest::Load(fresh, bytes, [&](CArchive& ar) { read->Serialize(ar); });
        auto* data = static_cast<CConceptualData*>(read);
        // The fresh document contains neither the property nor the leg, so these counts come from
        // the references read with the object.
        EXPECT_EQ(data->GetPropertyCount(), 1);
        EXPECT_EQ(data->GetLegCount(), 1);
        EXPECT_EQ(vtest::Store(fresh, [&](CArchive& ar) { read->Serialize(ar); }), bytes) << object->GetName();
        delete read;
    }

    // A copy without identity keeps its kind and fields, not the lists.
    client->SetAttributePrefix("CLI_");
    CVRObject* copy = nullptr;
    // The last argument chooses whether identity is copied. With FALSE the copy has the prefix and
    // the count of 1000 but no properties; with TRUE, further down, the leg list comes along.
    client->Clone(&copy, 0, 0, FALSE);
    auto* entityCopy = DYNAMIC_DOWNCAST(CEntite, copy);
    ASSERT_NE(entityCopy, nullptr);
    EXPECT_EQ(entityCopy->GetTypeCode(), 1);
    EXPECT_EQ(entityCopy->GetAttributePrefix(), CString("CLI_"));
    EXPECT_EQ(entityCopy->GetOccurrences(), 1000u);
    EXPECT_EQ(entityCopy->GetPropertyCount(), 0);
    delete copy;
    // Cleared so that a Clone that delivers nothing fails on the null check below instead of going
    // on with the deleted copy.
    copy = nullptr;
    orders->Clone(&copy, 0, 0, TRUE);
    ASSERT_NE(DYNAMIC_DOWNCAST(CRelation, copy), nullptr);
    EXPECT_EQ(static_cast<CRelation*>(copy)->GetLegCount(), 1) << "with identity the lists follow";
    delete copy;
}

TEST(EntityRelationship, VersionNinetyNineRelationshipReadsEightMoreBytes)
{
    // Version 99: the figure and named parts (no display records), no master
    // records, the sizes and no state types, then history words and an empty prefix.
    const std::string oldEntity = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                  "00 00 00 00 00 10 00 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                  "01 00 00 00 00 00 00 00 "
                                  "00 00 "
                                  "0A 00 00 00 E8 03 00 00 0C 00 00 00 00 00 "
                                  "01 00 03 00 05 00 00 ";
    // The index moves by 3 because each byte is written as two hex digits and a space. The
    // condition i + 1 < size makes sure both digits are there, and the trailing space of each
    // literal keeps the step right across the joined strings.
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < oldEntity.size(); i += 3)
        bytes.push_back(static_cast<unsigned char>(std::stoi(oldEntity.substr(i, 2), nullptr, 16)));
    CMessageDoc old;
    // The version is set before loading because Serialize reads a different layout for an old
    // file.
    old.SetFileVersion(99);
    CEntite entity;
    entity.SetDocument(&old);
    vtest::Load(old, bytes, [&](CArchive& ar) { entity.Serialize(ar); });
    EXPECT_EQ(entity.GetOccurrences(), 1000u);
    EXPECT_EQ(entity.GetDatation(), 3);
    EXPECT_EQ(entity.GetValuesKept(), 5);

    // The relationship reads the same bytes as the entity plus these eight. Using one base for
    // both shows that the extra bytes follow the common part and leave the fields before them
    // unchanged.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    CRelation relationship;
    relationship.SetDocument(&old);
    vtest::Load(old, bytes, [&](CArchive& ar) { relationship.Serialize(ar); });
    EXPECT_EQ(relationship.GetOccurrences(), 1000u);
    EXPECT_TRUE(relationship.IsHistorised());

    // A current file has no such bytes.
    CMessageDoc current;
    CRelation written;
    written.SetDocument(&current);
    const auto currentBytes = vtest::Store(current, [&](CArchive& ar) { written.Serialize(ar); });
    // The qualified name bypasses virtual dispatch and stores only the base class part. Equal
    // bytes mean that CRelation adds nothing of its own in a current file.
    EXPECT_EQ(currentBytes, vtest::Store(current, [&](CArchive& ar) { written.CConceptualData::Serialize(ar); }));
}

TEST(EntityRelationship, OwnIdentifierFollowsTheCompositeLevels)
{
    Model m;
    // One elementary identifier.
    CEntite* plain = m.Entity("PLAIN");
    m.Property(plain, "X");
    EXPECT_FALSE(plain->HasOwnIdentifier());
    m.Property(plain, "ID", TRUE);
    EXPECT_TRUE(plain->HasOwnIdentifier());

    // An identifier composite whose elementary component is at level 2.
    CEntite* deep = m.Entity("DEEP");
    // The levels are ADR 0, VOIE 1 and NUMERO 2. Only ADR is flagged and only NUMERO is
    // elementary, so the search has to go down through VOIE to find an identifier.
    CPropriete* top = m.Property(deep, "ADR", TRUE);
    CPropriete* middle = m.Property(deep, "VOIE", FALSE, top);
    m.Property(deep, "NUMERO", FALSE, middle);
    EXPECT_EQ(static_cast<CDataItem*>(deep->GetPropertyAt(2))->GetLevel(), 2);
    EXPECT_TRUE(deep->HasOwnIdentifier());

    // A composite flagged at level 1: an elementary sibling at its own level closes it.
    CEntite* sibling = m.Entity("SIBLING");
    CPropriete* outer = m.Property(sibling, "OUTER");
    CPropriete* inner = m.Property(sibling, "INNER", TRUE, outer);
    m.Property(sibling, "A", FALSE, inner);
    EXPECT_TRUE(sibling->HasOwnIdentifier());
    // The list reads OUTER at level 0, INNER at 1 (flagged), B at 1, C at 2. B ends the search
    // below INNER before C is reached, so no elementary identifier is found although C is a
    // component of INNER.
    CEntite* closed = m.Entity("CLOSED");
    CPropriete* outer2 = m.Property(closed, "OUTER");
    CPropriete* inner2 = m.Property(closed, "INNER", TRUE, outer2);
    m.Property(closed, "B", FALSE, outer2);
    // Listed after the sibling: the composite is already closed when it comes.
    m.Property(closed, "C", FALSE, inner2);
    EXPECT_EQ(static_cast<CDataItem*>(closed->GetPropertyAt(2))->GetLevel(), inner2->GetLevel());
    EXPECT_FALSE(closed->HasOwnIdentifier());
}

TEST(EntityRelationship, IdentifierThroughRelativeLegsAndInheritance)
{
    Model m;
    CEntite* line = m.Entity("LIGNE");
    CEntite* order = m.Entity("COMMANDE");
    CEntite* product = m.Entity("PRODUIT");
    CRelation* r1 = m.Relationship("R1");
    CRelation* r2 = m.Relationship("R2");
    m.Leg(r1, order);
    // LIGNE is identified relative to the entity at the other end of R1. This is enough for
    // IsRelativelyIdentified but not for HasIdentifier, which turns true with the second relative
    // leg, through R2.
    m.Leg(r1, line, CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
    EXPECT_TRUE(line->IsRelativelyIdentified());
    EXPECT_FALSE(line->HasIdentifier()) << "one relative leg is not enough";
    m.Leg(r2, product);
    m.Leg(r2, line, CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
    EXPECT_TRUE(line->HasIdentifier());
    CObList identifying;
    line->CollectIdentifyingEntities(&identifying);
    // The two entities are those across the relative legs, COMMANDE and PRODUIT. Neither has a
    // property in this model, so they are collected without an identifier of their own.
    EXPECT_EQ(identifying.GetCount(), 2);

    // Inherited from the generic entity.
    CEntite* person = m.Entity("PERSONNE");
    CEntite* client = m.Entity("CLIENT");
    m.Inheritance(person, {client});
    // CLIENT has no property at all. The answer changes as soon as PERSONNE gets an identifier, so
    // it has to be worked out at each call and not kept from the first one.
    EXPECT_FALSE(client->HasIdentifier());
    m.Property(person, "ID", TRUE);
    EXPECT_TRUE(client->HasIdentifier());
    EXPECT_TRUE(client->InheritsFrom(person));

    // A cycle A -> B -> A ends, and leaves the archived marks alone.
    CEntite* a = m.Entity("A");
    CEntite* b = m.Entity("B");
    CModeHeritage* h1 = m.Inheritance(a, {b});
    // Each entity is now the generic of the other, so a search that climbs from sub-type to
    // generic would go round without end unless it notices entities it has already visited.
    m.Inheritance(b, {a});
    EXPECT_FALSE(a->HasIdentifier());
    EXPECT_FALSE(b->HasIdentifier());
    // The second flag is part of the stored leg, so the search must not leave its own visit marks
    // in it. The generic leg at index 0 still has 1 and the sub-type leg at index 1 still has 0.
    EXPECT_EQ(static_cast<CMessageLink*>(h1->GetOwnInheritanceLegs().GetObjectAt(0))->GetSecondFlag(), 1);
    EXPECT_EQ(static_cast<CMessageLink*>(h1->GetOwnInheritanceLegs().GetObjectAt(1))->GetSecondFlag(), 0);
}

TEST(EntityRelationship, EntityChecks)
{
    Profile p(1, {16, 17, 46, 50});
    Model m;
    CEntite* lonely = m.Entity("SEUL");
    // An entity without properties or legs gets all three codes. The identifier removes 16, the
    // first property that is not an identifier removes 17, and 50 stays for as long as no leg is
    // attached.
    EXPECT_EQ(p.Run(lonely), (std::multiset<short>{16, 17, 50}));
    m.Property(lonely, "ID", TRUE);
    EXPECT_EQ(p.Run(lonely), (std::multiset<short>{17, 50})) << "identifiers only";
    m.Property(lonely, "NOM");
    EXPECT_EQ(p.Run(lonely), (std::multiset<short>{50}));

    // A generic entity is isolated unless a sub-type, at any depth, has a leg.
    CEntite* top = m.Entity("TOP");
    CEntite* mid = m.Entity("MID");
    CEntite* low = m.Entity("LOW");
    m.Property(top, "ID", TRUE);
    m.Property(top, "X");
    // The chain is TOP over MID over LOW. TOP has no leg of its own, so the leg added to LOW
    // clears code 50 on TOP only if the check goes down two levels.
    m.Inheritance(top, {mid});
    m.Inheritance(mid, {low});
    EXPECT_EQ(p.Run(top).count(50), 1u);
    EXPECT_EQ(p.Run(mid).count(50), 0u) << "a sub-type is never isolated";
    CRelation* r = m.Relationship("R");
    m.Leg(r, low);
    EXPECT_EQ(p.Run(top).count(50), 0u);

    // No 16 for the generic entity of an inheritance of generation mode 2.
    CEntite* generic = m.Entity("GEN");
    m.Property(generic, "X");
    CModeHeritage* h = m.Inheritance(generic, {m.Entity("SUB")});
    EXPECT_EQ(p.Run(generic).count(16), 1u);
    // Only the mode differs between the two runs, so it alone accounts for the disappearance of
    // code 16; GEN still has no identifier.
    h->SetMode(2);
    EXPECT_EQ(p.Run(generic).count(16), 0u);

    // Circular identification: 46 in place of 16.
    CEntite* x = m.Entity("X");
    CEntite* y = m.Entity("Y");
    m.Property(x, "V");
    CRelation* rx = m.Relationship("RX");
    CRelation* ry = m.Relationship("RY");
    // X is identified relative to Y through RX, and Y relative to X through RY, so neither can be
    // identified first.
    m.Leg(rx, y);
    m.Leg(rx, x, CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
    m.Leg(ry, x);
    m.Leg(ry, y, CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
    // The cycles are computed for the whole document before the check runs. The assertion confirms
    // that the setup really is circular, so a missing 46 would point to the check and not to the
    // model.
    m.doc.FindIdentificationCycles();
    ASSERT_TRUE(m.doc.IsInIdentificationCycle(x));
    const auto codes = p.Run(x);
    EXPECT_EQ(codes.count(46), 1u);
    EXPECT_EQ(codes.count(16), 0u);
}

TEST(EntityRelationship, RelationshipChecks)
{
    Profile p(2, {18, 19, 20, 21, 22, 23, 56});
    // One row gives the cardinalities of the legs, the number of properties on the relationship
    // and the exact codes expected. An extra code fails a row just as a missing one does.
    struct Case {
        std::vector<WORD> choices;
        int properties;
        std::multiset<short> expected;
    };
    // In these rows a single leg gives 18 and two 1,1 legs give 19. A property on a relationship
    // with a 1,1 leg gives 21, and it can come together with 19. Among three legs, one of maximum
    // 1 gives 22, while three legs of maximum n give nothing.
    const Case cases[] = {
        {{CPatte::kZeroMany}, 0, {18}},
        {{CPatte::kOneOne, CPatte::kZeroMany}, 1, {21}},
        {{CPatte::kOneOne, CPatte::kOneOne}, 0, {19}},
        {{CPatte::kOneOne, CPatte::kOneOne}, 1, {19, 21}},
        {{CPatte::kOneMany, CPatte::kZeroMany}, 1, {}},
        {{CPatte::kZeroMany, CPatte::kZeroMany, CPatte::kZeroOne}, 0, {22}},
        {{CPatte::kZeroMany, CPatte::kZeroMany, CPatte::kOneMany}, 0, {}},
    };
    // A new model for each row keeps the names and legs of one case out of the next.
    for (const Case& c : cases) {
        Model m;
        CRelation* r = m.Relationship("R");
        // The counter gives every leg an entity of its own, E0, E1 and so on. Reusing one entity
        // would make the relationship reflexive, and the empty roles would then add code 20.
        int n = 0;
        for (WORD choice : c.choices)
            m.Leg(r, m.Entity(("E" + std::to_string(n++)).c_str()), choice);
        for (int i = 0; i < c.properties; ++i)
            m.Property(r, "P");
        EXPECT_EQ(p.Run(r), c.expected) << c.choices.size() << " legs, first " << c.choices[0];
    }

    // Reflexive: both roles filled, or one missing (20); "?" cardinality (23).
    Model m;
    CEntite* person = m.Entity("PERSONNE");
    CRelation* marriage = m.Relationship("MARIAGE");
    m.Leg(marriage, person, CPatte::kZeroOne, "mari");
    CPatte* wife = m.Leg(marriage, person, CPatte::kZeroOne, "femme");
    EXPECT_EQ(p.Run(marriage), (std::multiset<short>{}));
    wife->SetLabel("");
    EXPECT_EQ(p.Run(marriage), (std::multiset<short>{20}));
    // The role is restored before the cardinality is changed, so 23 stands alone and is not mixed
    // with 20.
    wife->SetLabel("femme");
    wife->SetCardinalityTexts("?", "1");
    EXPECT_EQ(p.Run(marriage), (std::multiset<short>{23}));

    // Three legs: a pivot constraint leg whose constraint is not linked to every entity (22).
    CRelation* r3 = m.Relationship("R3");
    for (const char* name : {"A", "B", "C"})
        m.Leg(r3, m.Entity(name));
    EXPECT_EQ(p.Run(r3), (std::multiset<short>{}));
    auto* constraint = new CContrainteUnicite;
    m.doc.AddObject(constraint);
    auto* leg = new CPatteContrainte;
    m.doc.AddObject(leg);
    leg->SetFirstEnd(constraint);
    // The leg hangs between the constraint at end 1 and the relationship, which lists it at end 2.
    // It says nothing about the entities, so the constraint is not yet linked to A, B or C.
    r3->InsertReference(-1, leg, 2);
    EXPECT_EQ(p.Run(r3), (std::multiset<short>{})) << "no pivot flag";
    // The mark flag makes this the pivot leg. From here the check looks at which entities the
    // constraint reaches, finds none of the three and reports 22.
    leg->SetMarkFlag(TRUE);
    EXPECT_EQ(p.Run(r3), (std::multiset<short>{22}));

    // The uniqueness pivot is the constraint's target, for three legs none of maximum 1.
    EXPECT_EQ(r3->GetUniquenessPivot(), nullptr) << "no target yet";
    CMessageObject* a = m.doc.FindObject(1, "A");
    auto* toA = new CPatteContrainte;
    m.doc.AddObject(toA);
    toA->SetFirstEnd(constraint);
    toA->SetSecondEnd(a);
    // The flag value 1 marks the target. The pivot is found from R3 through its marked leg to the
    // constraint, then through the constraint's own leg list to A, so the leg must also be entered
    // in that list.
    toA->SetSecondFlag(1);
    constraint->GetLegs().InsertId(-1, toA->GetId());
    EXPECT_EQ(r3->GetUniquenessPivot(), a);
    m.Leg(r3, m.Entity("D"), CPatte::kZeroOne);
    EXPECT_EQ(r3->GetUniquenessPivot(), nullptr) << "a leg of maximum 1";
}

TEST(EntityRelationship, Characteristics)
{
    Model m;
    CEntite* entity = m.Entity("CLIENT");
    CRelation* relationship = m.Relationship("PASSE");
    entity->SetAttributePrefix("CLI_");
    relationship->SetAttributePrefix("PAS_");
    // The object is asked for a characteristic by kind and code; asker is the object to turn to
    // when the kind is not the object's own, and may be null.
    struct Case {
        CConceptualData* object;
        CObject* asker;
        WORD kind;
        WORD code;
        int expectedKind;
        const char* expected;
    };
    const Case cases[] = {
        {entity, nullptr, 1, 94, 1, "CLI_"},
        {relationship, nullptr, 2, 94, 1, "PAS_"},
        {entity, nullptr, 2, 94, 1, ""},          // another kind, no asker
        {entity, relationship, 2, 94, 1, "PAS_"}, // passed on to the asker
        {relationship, entity, 1, 1, 1, "CLIENT"},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty text shows that the call really writes its result: the row
        // that expects an empty string would otherwise pass without any assignment.
        CString text = "stale";
        EXPECT_EQ(c.object->GetCharacteristic(c.asker, c.kind, c.code, text, 0, FALSE), c.expectedKind)
            << c.object->GetName() << " kind " << c.kind;
        EXPECT_EQ(text, CString(c.expected)) << c.object->GetName() << " kind " << c.kind << " code " << c.code;
    }
    // Kind 71 (states) is answered by the object itself.
    CString text = "stale";
    // No asker is given and 71 is not the entity's own type code, yet the prefix comes back,
    // unlike the row above that asks an entity for kind 2 without an asker.
    entity->GetCharacteristic(nullptr, 71, 94, text, 0, FALSE);
    EXPECT_EQ(text, CString("CLI_"));

    EXPECT_EQ(entity->GetKindLabelId(), 2000u);
    EXPECT_EQ(relationship->GetKindLabelId(), 2001u);
    EXPECT_EQ(entity->GetDefaultNameId(), 18513u);
    EXPECT_EQ(relationship->GetDefaultNameId(), 18511u);
    EXPECT_EQ(entity->GetExtraButtonTextId(), 1080u);
    // The index is the page number. Entity and relationship use different templates for pages 0
    // and 1 and the same ones for pages 2 and 3.
    const UINT titles[] = {1073, 1076, 1077, 1075};
    const UINT entityTemplates[] = {113, 119, 13027, 115};
    const UINT relationshipTemplates[] = {141, 142, 13027, 115};
    for (int page = 0; page < 4; ++page) {
        // The outputs start from 0 for each page, so a value left by the previous page cannot
        // satisfy the entity's checks.
        UINT title = 0, templ = 0;
        EXPECT_EQ(entity->CreatePropertyPage(page, FALSE, nullptr, &title, &templ, nullptr), 4);
        EXPECT_EQ(title, titles[page]);
        EXPECT_EQ(templ, entityTemplates[page]);
        EXPECT_EQ(relationship->CreatePropertyPage(page, FALSE, nullptr, &title, &templ, nullptr), 4);
        EXPECT_EQ(templ, relationshipTemplates[page]);
    }
}

TEST(EntityRelationship, EditionOfPropertiesAndLinkedObjects)
{
    Model m;
    CEntite* e = m.Entity("E");
    CPropriete* name = m.Property(e, "NOM");
    CPropriete* part = m.Property(e, "NOMA", FALSE, name);
    CPropriete* id = m.Property(e, "ID", TRUE);
    CPropriete* idPart1 = m.Property(e, "ID1", FALSE, id);
    CPropriete* idPart2 = m.Property(e, "ID2", FALSE, id);
    CPropriete* code = m.Property(e, "CODE", TRUE);

    auto edition = [](CMessageObject* object, int kind, int subKind) {
        CResultatRequete results;
        object->EnumerateForEdition(kind, subKind, &results);
        return Results(results);
    };
    // ID1 and ID2 are not flagged themselves but are listed with their composite ID. Sub-kind 6
    // thus takes identifiers with their components and sub-kind 1 takes the remaining properties,
    // both in the order of the owner's list.
    EXPECT_EQ(edition(e, 4, 6), (std::vector<CObject*>{id, idPart1, idPart2, code}));
    EXPECT_EQ(edition(e, 4, 1), (std::vector<CObject*>{name, part}));
    EXPECT_TRUE(edition(e, 4, 3).empty());

    CRelation* r = m.Relationship("R");
    CPropriete* rp = m.Property(r, "Q");
    CPropriete* rpPart = m.Property(r, "Q1", FALSE, rp);
    CPropriete* rp2 = m.Property(r, "Z", TRUE);
    // For the relationship, sub-kind 0 lists every property, with Z included although it is an
    // identifier.
    EXPECT_EQ(edition(r, 4, 0), (std::vector<CObject*>{rp, rpPart, rp2}));

    // Kinds 1 and 2 through the legs.
    CEntite* other = m.Entity("F");
    CPatte* legE = m.Leg(r, e, CPatte::kOneOne);
    CPatte* legF = m.Leg(r, other);
    EXPECT_EQ(edition(r, 1, 0), (std::vector<CObject*>{e, other}));
    EXPECT_EQ(edition(e, 2, 0), (std::vector<CObject*>{r}));
    EXPECT_TRUE(edition(e, 1, 0).empty()) << "not relatively identified";
    // The flag on E's own 1,1 leg turns the empty answer into the entity at the other end of R.
    legE->SetRelativeIdentifier(TRUE);
    EXPECT_EQ(edition(e, 1, 0), (std::vector<CObject*>{other}));
    (void)legF;

    // Kind 17 by sub-kind: 16 generic legs only, 10 sub-type legs only.
    CEntite* sub = m.Entity("SUB");
    // E is the generic entity of the first inheritance and the sub-type of the second, so each
    // sub-kind can pick out exactly one of them and sub-kind 0 gives both.
    CModeHeritage* down = m.Inheritance(e, {sub});
    CModeHeritage* up = m.Inheritance(m.Entity("SUPER"), {e});
    EXPECT_EQ(edition(e, 17, 16), (std::vector<CObject*>{down}));
    EXPECT_EQ(edition(e, 17, 10), (std::vector<CObject*>{up}));
    EXPECT_EQ(edition(e, 17, 0).size(), 2u);
}

TEST(EntityRelationship, LegArrowsAndWeights)
{
    Model m;
    CEntite* a = m.Entity("A");
    CEntite* b = m.Entity("B");
    CRelation* r = m.Relationship("R");
    CPatte* one = m.Leg(r, a, CPatte::kOneOne, "role");
    CPatte* many = m.Leg(r, b, CPatte::kZeroMany);
    // The arrow is first put on the wrong leg, so the update has to clear it there as well as set
    // it on the leg to B.
    one->SetSecondFlag(1);
    r->UpdateLegArrows(nullptr);
    EXPECT_EQ(one->GetSecondFlag(), 0);
    EXPECT_EQ(many->GetSecondFlag(), 1) << "the arrow leaves the 1,1 leg";
    EXPECT_EQ(r->GetArrowedEntity(), b);
    EXPECT_TRUE(r->HasOneOneLeg());
    EXPECT_EQ(r->GetFirstOneOneLeg(), one);
    EXPECT_EQ(a->GetOtherLegEntity(one), nullptr) << "A's list holds no other leg of R";
    // The entity and the relationship answer from their own lists. A lists only this leg of R,
    // whereas R lists both and can name B.
    EXPECT_EQ(r->GetOtherLegEntity(one), b);

    CPatte* third = m.Leg(r, m.Entity("C"), CPatte::kZeroOne);
    r->UpdateLegArrows(nullptr);
    EXPECT_EQ(many->GetSecondFlag(), 0) << "three legs: arrows only cleared";
    EXPECT_EQ(r->GetArrowedEntity(), nullptr);

    // Weights: the relationship's count over the entity's.
    many->SetLocked(TRUE);
    a->SetOccurrences(10);
    b->SetOccurrences(4);
    r->SetOccurrences(20);
    // Each average is the relationship's count divided by the entity's, here 20 / 10 = 2 for A.
    // The leg passed as argument is skipped.
    r->UpdateLegWeights(third);
    EXPECT_FLOAT_EQ(one->GetAverageCardinality(), 2.0F);
    EXPECT_FLOAT_EQ(many->GetAverageCardinality(), 5.0F);
    EXPECT_FLOAT_EQ(third->GetAverageCardinality(), 0.0F) << "the given leg is left";

    // Entity side: an entered weight sets the relationship's count.
    many->SetAverageCardinality(3.5F);
    many->SetAverageFixed(TRUE);
    b->GetLegs().UpdateOccurrences();
    EXPECT_EQ(r->GetOccurrences(), 14u);
    EXPECT_FLOAT_EQ(one->GetAverageCardinality(), 1.4F);
    // The mark disappears from the leg to B although the call names the leg to A.
    r->ResetLegWeights(one);
    EXPECT_FALSE(many->IsAverageFixed());
}

TEST(EntityRelationship, CountsFromWeightsStayWithin32Bits)
{
    // The product is cut to a whole number, so 0.99 * 1 gives 0. Converting a floating value
    // outside the DWORD range is undefined in C++, so the result has to be limited beforehand: too
    // large or infinite gives 0xFFFFFFFF, negative or NaN gives 0. The last row lies exactly on
    // the upper limit and must pass unchanged.
    const struct {
        double weight;
        DWORD entity;
        DWORD expected;
    } cases[] = {
        {2.5, 10, 25},
        {0.99, 1, 0},
        {1e30, 1000, 0xFFFFFFFFu},
        {std::numeric_limits<double>::infinity(), 1, 0xFFFFFFFFu},
        {-3.0, 10, 0},
        {std::nan(""), 10, 0},
        {1.0, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CConceptualData::OccurrencesFromWeight(c.weight, c.entity), c.expected) << c.weight;

    // Through the entity's legs.
    Model m;
    CEntite* e = m.Entity("E");
    CRelation* r = m.Relationship("R");
    CPatte* leg = m.Leg(r, e);
    // 4000000000 * 1e20 is far beyond 32 bits, so the limit must also hold on the path from the
    // entity's legs to the relationship's count.
    e->SetOccurrences(4000000000u);
    leg->SetAverageCardinality(1e20F);
    leg->SetAverageFixed(TRUE);
    e->GetLegs().UpdateOccurrences();
    EXPECT_EQ(r->GetOccurrences(), 0xFFFFFFFFu);
}

TEST(EntityRelationship, ConsolidationOfLegs)
{
    Model source;
    CEntite* a = source.Entity("A");
    CEntite* b = source.Entity("B");
    CRelation* r = source.Relationship("R");
    // The leg to B is inserted before the leg to A, so finding A at the head of the entries shows
    // sorting and not insertion order.
    source.Leg(r, b, CPatte::kOneOne);
    source.Leg(r, a, CPatte::kZeroMany, "role");

    CObList entries;
    r->ListConsolidationEntries(&entries);
    ASSERT_EQ(entries.GetCount(), 2);
    EXPECT_EQ(static_cast<CMessageLink*>(entries.GetHead())->GetSecondEnd(), a) << "ordered by entity name";

    Model target;
    // The lower-case name is deliberate here: the source entity is "B", and the legs are still
    // matched, so the comparison of names ignores case.
    CEntite* tb = target.Entity("b");
    CEntite* tc = target.Entity("C");
    CRelation* tr = target.Relationship("R");
    CPatte* kept = target.Leg(tr, tb, CPatte::kZeroOne);
    const LONG keptId = kept->GetId();
    target.Leg(tr, tc);
    // The list of equivalents holds the source itself first and then the relationship of the other
    // document that receives its state.
    r->GetEquivalents().AddTail(r);
    r->GetEquivalents().AddTail(tr);

    EXPECT_EQ(r->CompareLinksForConsolidation(nullptr), 1) << "the legs differ";
    // TRUE asks only whether the consolidation could be done. The leg to A has no entity to attach
    // to in the target, so the answer is no, and the following lines check that the target is
    // untouched.
    EXPECT_FALSE(r->ApplyConsolidation(TRUE)) << "the target has no entity A";
    EXPECT_EQ(tr->GetLegCount(), 2) << "a test changes nothing";
    EXPECT_EQ(kept->GetCardinalityChoice(), CPatte::kZeroOne);

    CEntite* ta = target.Entity("A");
    EXPECT_TRUE(r->ApplyConsolidation(TRUE));
    EXPECT_TRUE(r->ApplyConsolidation(FALSE));
    ASSERT_EQ(tr->GetLegCount(), 2);
    // The matched leg is updated in place: it keeps its id, its document and its own end entity,
    // and only its state comes from the source. References to it by id stay valid.
    EXPECT_EQ(kept->GetId(), keptId);
    EXPECT_EQ(kept->GetDocument(), &target.doc);
    EXPECT_EQ(kept->GetCardinalityChoice(), CPatte::kOneOne) << "the leg to B took the source's state";
    EXPECT_EQ(kept->GetSecondEnd(), tb);
    // The count is again 2 because one leg was deleted and one created. The new leg stands at
    // index 1, after the kept one, and is tied to the target's own A, not the source's.
    auto* created = DYNAMIC_DOWNCAST(CPatte, tr->GetLegs().GetObjectAt(1));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSecondEnd(), ta);
    EXPECT_EQ(created->GetLabel(), CString("role"));
    EXPECT_EQ(tc->GetLegCount(), 0) << "the unmatched leg to C was deleted";
}

TEST(EntityRelationship, CollectLinkIdsTakesTheLegsAndEntities)
{
    Model m;
    CEntite* a = m.Entity("A");
    CRelation* r = m.Relationship("R");
    CPatte* l1 = m.Leg(r, a, CPatte::kZeroMany, "x");
    CPatte* l2 = m.Leg(r, a, CPatte::kZeroMany, "y");
    CMapIdToOb objects, links;
    CDWordArray ids;
    r->CollectLinkIds(&objects, &links, &ids);
    // The legs go into one map and the entity into the other. Both legs lead to the same entity,
    // so its id must be entered in the array only once.
    EXPECT_EQ(ids.GetSize(), 1) << "the entity once";
    CObject* found = nullptr;
    EXPECT_TRUE(links.Lookup(l1->GetId(), found));
    EXPECT_TRUE(links.Lookup(l2->GetId(), found));
    EXPECT_TRUE(objects.Lookup(a->GetId(), found));
    EXPECT_EQ(found, a);
}

TEST(EntityRelationship, EveryLegIsDrawnWhereTheRelationshipIs)
{
    // Declared before the model so that it is destroyed after it: local objects are destroyed in
    // reverse order. The pens, brushes and symbol styles are filled in before the first figure is
    // added.
    vtest::InstalledStyleTables tables;
    tables.CreateDefaultPens();
    tables.CreateDefaultBrushes();
    tables.GetSymbolStyles()->CreateDefaults();
    Profile p(2, {56});
    Model m;
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    m.doc.AddSubModel(sub);
    auto* r = new CDrawnRelation;
    r->SetName("R");
    m.doc.AddObject(r);
    CPatte* first = m.Leg(r, m.Entity("A"));
    CPatte* second = m.Leg(r, m.Entity("B"));
    EXPECT_EQ(p.Run(r).count(56), 0u) << "not drawn anywhere";
    ASSERT_NE(sub->AddFigure(r, FALSE), nullptr);
    EXPECT_EQ(p.Run(r), (std::multiset<short>{56})) << "one message for both legs";
    // With one of the two legs drawn, the message remains; it goes away only when the second leg
    // has its figure too.
    ASSERT_NE(sub->AddFigure(first, FALSE), nullptr);
    EXPECT_EQ(p.Run(r).count(56), 1u);
    ASSERT_NE(sub->AddFigure(second, FALSE), nullptr);
    EXPECT_EQ(p.Run(r).count(56), 0u);
}

TEST(EntityRelationship, DuplicateCopiesThePropertiesAndTheirComposition)
{
    Model m;
    CEntite* client = m.Entity("CLIENT");
    m.Property(client, "NUMERO", TRUE);
    CPropriete* adresse = m.Property(client, "ADRESSE");
    m.Property(client, "RUE", FALSE, adresse);
    m.Property(client, "VILLE", FALSE, adresse);

    // The copy enters the document that already holds CLIENT, so it needs a different name and
    // becomes CLIENT_1.
    auto* copy = DYNAMIC_DOWNCAST(CEntite, client->Duplicate(&m.doc, ""));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), CString("CLIENT_1"));
    std::vector<CString> names;
    // GetNextProperty moves the position forward through its reference parameter, and a negative
    // position ends the loop.
    for (int position = copy->GetFirstPropertyPos(); position >= 0;) {
        auto* property = DYNAMIC_DOWNCAST(CPropriete, copy->GetNextProperty(position));
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetOwner(), copy);
        names.push_back(property->GetName());
    }
    // The copied properties take the name of the new owner and keep their order, so ADRESSE still
    // comes before its components.
    EXPECT_EQ(names, (std::vector<CString>{"CLIENT_1.NUMERO", "CLIENT_1.ADRESSE", "CLIENT_1.RUE", "CLIENT_1.VILLE"}));
    auto* copiedAdresse = DYNAMIC_DOWNCAST(CDataItem, m.doc.FindObject(4, "CLIENT_1.ADRESSE"));
    ASSERT_NE(copiedAdresse, nullptr);
    // The copied composite must hold two components of its own. Had the copies been linked to the
    // original ADRESSE, that one would have more than two.
    EXPECT_EQ(copiedAdresse->GetComponentCount(), 2);
    EXPECT_EQ(adresse->GetComponentCount(), 2) << "the original keeps its own";
    EXPECT_EQ(client->GetPropertyCount(), 4);
}

TEST(EntityRelationship, AddNewItemMakesAPropertyOnceAndThenReusesIt)
{
    Model m;
    CEntite* client = m.Entity("CLIENT");
    auto* made = DYNAMIC_DOWNCAST(CPropriete, client->AddNewItem("NOM", "Nom du client"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), CString("CLIENT.NOM"));
    EXPECT_EQ(made->GetLibelle(), CString("Nom du client"));
    EXPECT_EQ(made->GetDataType(), 365u);
    EXPECT_EQ(made->GetOwner(), client);
    EXPECT_EQ(client->GetPropertyCount(), 1);
    // Gives the property a coded value so that the second AddNewItem has something to clear. That
    // call finds the property by name and returns the same pointer, so no second property appears.
    made->AddCodedValue(new CValeurCodee);
    EXPECT_EQ(client->AddNewItem("NOM", "autre"), made);
    EXPECT_TRUE(made->GetCodedValueList().IsEmpty()) << "its coded values start again";
    EXPECT_EQ(client->GetPropertyCount(), 1);
}

TEST(EntityRelationship, MainObjectOfASubModelMarksItsEntryOnly)
{
    Model m;
    CEntite* client = m.Entity("CLIENT");
    CDocumentHeader& header = *m.doc.GetHeader();
    const CProjectObject* registration = header.FindRegistrationByName(client->GetTypeCode(), "CLIENT");
    ASSERT_NE(registration, nullptr);
    auto* view = new CProjectVue(&header);
    view->SetCode(4);
    ASSERT_TRUE(header.AddProjectVue(view));
    // The view refers to the entity by its registration id. This entry carries the state, and
    // without it the entity could not be marked in sub-model 4.
    view->AddObject(registration->GetObjectId());

    client->SetMainObjectOfSubModel(4, TRUE);
    // State 2 marks the main object, and withdrawing the mark sets the entry back to 0 without
    // removing it from the view.
    EXPECT_EQ(header.GetRegistrationStateInSubModel(registration->GetObjectId(), 4), 2);
    EXPECT_TRUE(client->HasSubModelState2(4));
    m.doc.SetCurrentSubModelCode(4);
    EXPECT_TRUE(client->HasSubModelState2(0)) << "0 stands for the current sub-model";
    client->SetMainObjectOfSubModel(4, FALSE);
    EXPECT_EQ(header.GetRegistrationStateInSubModel(registration->GetObjectId(), 4), 0);
    EXPECT_FALSE(client->HasSubModelState2(4));

    // Without a view list, or an entry in it, nothing is made.
    client->SetMainObjectOfSubModel(5, TRUE);
    EXPECT_EQ(header.FindProjectVue(5), nullptr);
    CEntite* other = m.Entity("FOURNISSEUR");
    // View 4 exists but has no entry for this entity. The count staying at 1 shows that marking
    // does not add one.
    other->SetMainObjectOfSubModel(4, TRUE);
    EXPECT_EQ(view->GetObjects().GetCount(), 1);
}

TEST(EntityRelationship, StateTypeGivesItsStatesToThePropertyOfItsName)
{
    Model m;
    CEntite* client = m.Entity("CLIENT");
    CObList states;
    states.AddTail(new CEtatItem("ACTIF", "En activité"));
    states.AddTail(new CEtatItem("RADIE", "Radié"));
    const CTypeEtat stateType("STATUT", "Situation", states);
    using Values = std::vector<std::pair<CString, CString>>;
    // Reads the coded values as pairs of value and meaning in list order, so a comparison detects
    // a wrong order or a repeated value too.
    const auto values = [](const CDataItem* item) {
        Values list;
        for (POSITION pos = item->GetCodedValueList().GetHeadPosition(); pos;) {
            const auto* value = static_cast<const CValeurCodee*>(item->GetCodedValueList().GetNext(pos));
            list.emplace_back(value->GetValue(), value->GetMeaning());
        }
        return list;
    };
    const Values expected{{"ACTIF", "En activité"}, {"RADIE", "Radié"}};

    // The property is named after the owner and the state type, CLIENT.STATUT, and receives one
    // coded value per state.
    stateType.CreateItemWithStates(client);
    auto* made = DYNAMIC_DOWNCAST(CPropriete, m.doc.FindObject(4, "CLIENT.STATUT"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwner(), client);
    EXPECT_EQ(values(made), expected);

    // Again: the same property, its values made anew rather than added twice.
    made->AddCodedValue(new CValeurCodee("AUTRE", ""));
    stateType.CreateItemWithStates(client);
    EXPECT_EQ(client->GetPropertyCount(), 1);
    EXPECT_EQ(values(made), expected);

    stateType.CreateItemWithStates(nullptr); // nothing to give the states to
}

/*
 * Checks which objects an object lists when it is asked through a metamodel link, that is, a
 * source type, a role, a target type and a direction. Model builds one entity, CLIENT, with a
 * neighbour for each kind of link, and its registration carries the subscriptions to and from
 * other models. Each table case collects into a new result set, which Names turns into plain
 * strings for comparison. The second test takes the registration's data away step by step and
 * expects empty answers.
 */
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One entity with its properties, two relationships, a constraint, two
// inheritances, rules on the entity and on its properties, and subscriptions
// of the entity's registration both ways.
struct Model {
    CMessageDoc doc;
    // These pointers give the tests quick access; the objects themselves are handed to doc, and
    // nothing here deletes them.
    CConceptualData* client = nullptr;
    CConceptualData* passe = nullptr;
    CDataItem* nom = nullptr;
    CDataItem* adresse = nullptr;

    Model()
    {
        client = Object(1, "CLIENT");
        nom = Property(client, "NOM");
        adresse = Property(client, "ADRESSE");
        // Entered out of name order, so that a sorted set shows.
        passe = Object(2, "PASSE");
        CConceptualData* achete = Object(2, "ACHETE");
        Leg(3, passe, client);
        Leg(3, achete, client);
        CMethodObject* unique = Plain(14, "UNI");
        Leg(16, unique, client);

        CMethodObject* sur = Plain(17, "H_SUR");
        // The mark 1 puts CLIENT on the super-type side of H_SUR and 0 on the sub-type side of
        // H_SOUS, so roles 58 and 60 each find just one of the two.
        Leg(19, sur, client)->SetSecondFlag(1);
        CMethodObject* sous = Plain(17, "H_SOUS");
        Leg(19, sous, client)->SetSecondFlag(0);

        CMethodObject* r1 = Plain(20, "R1");
        CMethodObject* r2 = Plain(20, "R2");
        CMethodObject* activity = Plain(66, "ACT");
        Leg(21, r1, client);
        Leg(21, activity, client); // not a rule: never listed as one
        Leg(21, r2, nom);
        Leg(21, r1, adresse); // R1 again, through a property

        // Nothing here creates the registration explicitly: it is looked up once CLIENT has been
        // named and added to the document.
        CProjectObject* registration = doc.GetHeader()->FindRegistrationByName(1, "CLIENT");
        registration->AddSubscription(10, 77, "/m/Source.mcd");
        registration->AddSubscriber(20, 88, "/m/Abonne.mcd");
        registration->AddSubscriber(21, 88, "/m/Abonne.mcd"); // same model: one record
    }

    CConceptualData* Object(WORD type, const char* name)
    {
        auto* object = new CConceptualData;
        object->SetTypeCode(type);
        object->SetName(name);
        doc.AddObject(object);
        return object;
    }
    CMethodObject* Plain(WORD type, const char* name)
    {
        auto* object = new CMethodObject;
        object->SetTypeCode(type);
        object->SetName(name);
        doc.AddObject(object);
        return object;
    }
    // The owner must already have its name, since the property is named after it, as in
    // "CLIENT.NOM".
    CDataItem* Property(CConceptualData* owner, const char* name)
    {
        auto* item = new CDataItem;
        item->SetTypeCode(4);
        item->SetName(owner->GetName() + "." + name);
        doc.AddObject(item);
        owner->InsertProperty(-1, item);
        return item;
    }
    // Both ends get a reference to the leg, so CLIENT can list PASSE and PASSE can list CLIENT.
    CMessageLink* Leg(WORD type, CMessageObject* first, CMessageObject* second)
    {
        auto* leg = new CMessageLink;
        leg->SetTypeCode(type);
        doc.AddObject(leg);
        leg->SetFirstEnd(first);
        leg->SetSecondEnd(second);
        first->InsertReference(-1, leg, 1);
        second->InsertReference(-1, leg, 2);
        return leg;
    }
};

// Objects by name, subscription records as "model:" and their path key.
std::vector<std::string> Names(CResultatRequete& results)
{
    std::vector<std::string> names;
    for (POSITION pos = results.m_results.GetHeadPosition(); pos;) {
        CObject* object = results.m_results.GetNext(pos);
        // Subscription records are recognised first; anything else is cast to CMessageObject
        // without a check, so a new kind of result needs a branch of its own here.
        if (auto* model = dynamic_cast<CAbonnementModele*>(object))
            names.push_back("model:" + model->GetKey().ToUtf8());
        else
            names.push_back(static_cast<CMessageObject*>(object)->GetName().ToUtf8());
    }
    return names;
}

} // namespace

TEST(LinkedObjects, ByMetaModelLink)
{
    Model m;
    CMessageObject* nom = m.nom;
    // ACHETE comes before PASSE although PASSE was linked first, which shows the sorting. With
    // target type 1 the same role finds nothing but still marks the set as sorted. R1 is listed
    // once, though it is reached from CLIENT and from ADRESSE, and ACT is left out. An unused role
    // (99) or a source type that is not the object's own (5 for NOM) gives an empty, unsorted set.
    const struct {
        CMessageObject* object;
        WORD source, role, target;
        DWORD direction;
        std::vector<std::string> expected;
        bool sorted; // the set's three words set to 1
    } cases[] = {
        {m.client, 1, 1, 4, 1, {"CLIENT.NOM", "CLIENT.ADRESSE"}, false},
        {m.client, 1, 43, 2, 1, {"ACHETE", "PASSE"}, true},
        {m.client, 1, 43, 1, 1, {}, true},
        {m.passe, 2, 53, 1, 2, {"CLIENT"}, true},
        {m.client, 1, 54, 14, 2, {"UNI"}, true},
        {m.client, 1, 58, 17, 2, {"H_SUR"}, false},
        {m.client, 1, 60, 17, 2, {"H_SOUS"}, false},
        {m.client, 1, 144, 20, 1, {"R1", "R2"}, false},
        {m.client, 1, 179, 0, 1, {"model:/M/SOURCE.MCD"}, false},
        {m.client, 1, 180, 0, 2, {"model:/M/ABONNE.MCD"}, false},
        {m.passe, 2, 179, 0, 1, {}, false},
        {m.client, 1, 99, 2, 1, {}, false},
        {nom, 4, 57, 20, 2, {"R2"}, false},
        {nom, 4, 57, 66, 2, {}, false},
        {nom, 5, 57, 20, 2, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object->GetName().ToUtf8() << " " << c.role);
        // Made anew for each case, so that neither objects nor sort settings carry over from the
        // one before.
        CResultatRequete results;
        CLienMetaModele link(c.source, c.role, c.target, 0, CString(), c.direction);
        c.object->CollectLinkedObjects(&results, &link);
        EXPECT_EQ(Names(results), c.expected);
        EXPECT_EQ(results.m_bSorted, c.sorted ? 1 : 0);
        EXPECT_EQ(results.m_wSortKey, c.sorted ? 1 : 0);
        EXPECT_EQ(results.m_bAscending, c.sorted ? 1 : 0);
    }
}

TEST(LinkedObjects, SubscriptionsFollowTheRegistration)
{
    Model m;
    CLienMetaModele follows(1, 179, 0, 0, CString(), 1);
    m.doc.GetHeader()->UnsubscribeRegistration(m.client->GetId(), FALSE);
    // This one set serves all the calls below and must stay empty through every one of them.
    CResultatRequete results;
    m.client->CollectLinkedObjects(&results, &follows);
    EXPECT_TRUE(results.m_results.IsEmpty());

    // Without a registration the object answers nothing, nor without a set or a link.
    m.doc.GetHeader()->RemoveRegistration(1, "CLIENT");
    // Role 180 listed a subscriber in the test above, so the empty answer now comes from the
    // missing registration.
    CLienMetaModele followed(1, 180, 0, 0, CString(), 2);
    m.client->CollectLinkedObjects(&results, &followed);
    // Without a set there is nothing to compare afterwards; the call just has to return.
    m.client->CollectLinkedObjects(nullptr, &followed);
    m.client->CollectLinkedObjects(&results, nullptr);
    EXPECT_TRUE(results.m_results.IsEmpty());
}

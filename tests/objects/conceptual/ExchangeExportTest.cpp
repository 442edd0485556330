// The records each model object sends to an exchange receiver: its own object
// record, its characteristics under the id the receiver answers, the objects
// it lists (each with its own records first, then the link tying it to its
// owner), and the link records of legs and flows naming both ends.

#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/UniteActive.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/ExchangeRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The characteristic codes of the model-object layers, in their order.
const std::string kNamed = "7 8 9 6 5 11 12 13 14 15 16 17 18 19 20";
// The derived lists append to kNamed, so a code added there reaches them as well. kNamed has to
// stay above them: strings at namespace scope in one file are built in the order they are written.
const std::string kConceptual = kNamed + " 27 26 28 21 22 23 94";
const std::string kItem = kNamed + " 31 50 32 33 34 96 36 37 38 39 40 41 71 72 73 74 21 22 23 110 111 112 35 49";
const std::string kLeg = "7 8 9 42 56 43 44 46 47 48";
const std::string kFlow = "7 8 9 42 56 89";

// Members are initialised in declaration order, so the document comes before the builder and the
// builder before the objects it makes. The legs are built with the order's leg first, and the
// relation is expected to send them in that same order, P1 then P2.
struct Orders {
    CMessageDoc doc;
    vtest::ConceptualBuilder build{doc};
    CEntite* client = build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    CEntite* order = build.Entity("COMMANDE", {"NUM_COMMANDE"});
    CRelation* pass = build.Relation("PASSER");
    CPatte* orderLeg = build.Leg(pass, order, CPatte::kOneOne, "passe");
    CPatte* clientLeg = build.Leg(pass, client, CPatte::kZeroMany);
    CPropriete* quantity = build.Property(pass, "QTE");

    Orders()
    {
        orderLeg->SetName("P1");
        clientLeg->SetName("P2");
    }
};

TEST(ExchangeExport, ConceptualObjectsSendTheirRecordsInOrder)
{
    Orders model;
    const struct {
        const char* what;
        CMessageObject* object;
        // An AO line numbers the object within the recording, and the UO line after it repeats
        // that number to say whose codes follow. AL lines run on a counter of their own. In the
        // first case NOM is object 3 but its link is link 2, and the 1 in (-1,1,-1) is its
        // position after NUM_CLIENT at 0.
        Lines expected;
    } cases[] = {
        {"an entity, then each property and the link to it at its position",
         model.client,
         {"AO 1 CLIENT #1", "UO 1: " + kConceptual,
          "AO 4 NUM_CLIENT #2", "UO 2: " + kItem, "AL 1 1:CLIENT > 4:CLIENT.NUM_CLIENT (-1,0,-1) #1",
          "AO 4 NOM #3", "UO 3: " + kItem, "AL 1 1:CLIENT > 4:CLIENT.NOM (-1,1,-1) #2"}},
        {"a relation: its legs with both ends first, then its properties",
         model.pass,
         {"AO 2 PASSER #1", "UO 1: " + kConceptual,
          "AO 3 P1 #2", "UO 2: " + kLeg, "AL 4 2:PASSER > 3:P1 (0,-1,-1) #1", "AL 3 1:COMMANDE > 3:P1 (0,-1,-1) #2",
          "AO 3 P2 #3", "UO 3: " + kLeg, "AL 4 2:PASSER > 3:P2 (0,-1,-1) #3", "AL 3 1:CLIENT > 3:P2 (0,-1,-1) #4",
          "AO 4 QTE #4", "UO 4: " + kItem, "AL 2 2:PASSER > 4:PASSER.QTE (-1,0,-1) #5"}},
        {"a leg alone", model.orderLeg,
         {"AO 3 P1 #1", "UO 1: " + kLeg, "AL 4 2:PASSER > 3:P1 (0,-1,-1) #1",
          "AL 3 1:COMMANDE > 3:P1 (0,-1,-1) #2"}},
    };
    for (const auto& c : cases) {
        // A fresh recorder restarts both counters, which is why P1 is object 2 when sent by its
        // relation but object 1 when sent alone.
        vtest::ExchangeRecorder recorder;
        c.object->ExportObject(&recorder, nullptr);
        EXPECT_EQ(recorder.lines, c.expected) << c.what;
        EXPECT_TRUE(recorder.progress.empty()) << c.what;
    }
}

TEST(ExchangeExport, CharacteristicsCarryTheirExchangeTexts)
{
    Orders model;
    model.client->SetLibelle("Un client");
    model.client->SetAnnotation("ligne 1\nligne 2");
    vtest::ExchangeRecorder recorder;
    model.client->ExportObject(&recorder, nullptr);
    // Keys pair the object's number in the recording with a characteristic code. Object 1 is the
    // entity, 2 is NUM_CLIENT and 3 is NOM, so code 31 must give "1" for the property of the
    // builder's first list and "0" for that of its second.
    const std::map<std::pair<WORD, WORD>, std::string> wanted = {
        {{1, 5}, "Un client"}, {{1, 7}, "ligne 1\nligne 2"}, {{1, 21}, "0"},
        {{2, 31}, "1"},        {{3, 31}, "0"},
    };
    for (const auto& [key, text] : wanted)
        EXPECT_EQ(recorder.texts[key], text) << key.first << "/" << key.second;

    // No user type: its name is not sent at all.
    EXPECT_EQ((recorder.texts.count({2, 95})), 0U);

    vtest::ExchangeRecorder legs;
    model.orderLeg->ExportObject(&legs, nullptr);
    EXPECT_EQ((legs.texts[{1, 42}]), "passe");
    EXPECT_EQ((legs.texts[{1, 43}]), model.orderLeg->GetMinCardinality().Bytes());
}

TEST(ExchangeExport, ProgressShowsTheObjectWithItsKind)
{
    Orders model;
    vtest::ExchangeRecorder recorder;
    // Passing a window is what brings the progress entry: the same export with a null window
    // leaves the list empty in the first test. One entry is expected although two properties are
    // sent along with the entity.
    CWnd* window = reinterpret_cast<CWnd*>(&recorder); // only handed back to the receiver
    model.client->ExportObject(&recorder, window);
    ASSERT_EQ(recorder.progress.size(), 1U);
    EXPECT_NE(recorder.progress[0].find("CLIENT"), std::string::npos);
    EXPECT_EQ(recorder.progress[0], model.client->GetDisplayName("", TRUE).Bytes());
}

TEST(ExchangeExport, ProcessingObjectsSendTheirFlowsWithBothEnds)
{
    CMessageDoc doc;
    auto add = [&doc](auto* object, const char* name) {
        object->SetName(name);
        doc.AddObject(object);
        return object;
    };
    CUniteActive* unit = add(new CUniteActive, "CLIENT");
    CMessage* message = add(new CMessage, "BON");
    CActivite* take = add(new CActivite, "PRENDRE");
    CActivite* deliver = add(new CActivite, "LIVRER");
    // The argument order decides the ends. The first object comes out in the AL 40 line and the
    // second in the AL 41 line, so F1 gives 62:CLIENT and then 61:BON.
    auto flow = [](CMethodObject* first, CMethodObject* second, const char* name) {
        CMessageObject* link = new CPatteFlux;
        link->SetName(name);
        BOOL reuse = FALSE;
        ConnectLink(link, first, second, reuse);
    };
    flow(unit, message, "F1");
    flow(take, deliver, "F2");
    flow(take, message, "F3");

    // An activity's expected list starts with these codes too, then goes on with its own. Code 75
    // therefore stands in it twice, and since lines are compared as whole strings the repetition
    // must stay.
    const std::string unitCodes = kNamed + " 35 75";
    const struct {
        CMessageObject* object;
        Lines expected;
    } cases[] = {
        // A unit sends no link of its own: its flows are sent by what they reach.
        {unit, {"AO 62 CLIENT #1", "UO 1: " + unitCodes}},
        {message,
         {"AO 61 BON #1", "UO 1: " + kNamed + " 68 69 70",
          "AO 63 F1 #2", "UO 2: " + kFlow, "AL 40 62:CLIENT > 63:F1 (0,-1,-1) #1", "AL 41 61:BON > 63:F1 (0,-1,-1) #2",
          "AO 63 F3 #3", "UO 3: " + kFlow, "AL 40 66:PRENDRE > 63:F3 (0,-1,-1) #3",
          "AL 41 61:BON > 63:F3 (0,-1,-1) #4"}},
        // Only the flow to another activity goes with the activity.
        {take,
         {"AO 66 PRENDRE #1", "UO 1: " + unitCodes + " 77 79 78 70 69 76 75 80 81",
          "AO 63 F2 #2", "UO 2: " + kFlow, "AL 40 66:PRENDRE > 63:F2 (0,-1,-1) #1",
          "AL 41 66:LIVRER > 63:F2 (0,-1,-1) #2"}},
    };
    // F3 joins PRENDRE and BON and is expected under BON alone, while F2 between the two
    // activities is expected under PRENDRE. Moving a flow from one sender to the other breaks two
    // cases at once.
    for (const auto& c : cases) {
        vtest::ExchangeRecorder recorder;
        c.object->ExportObject(&recorder, nullptr);
        EXPECT_EQ(recorder.lines, c.expected) << c.object->GetName().Bytes();
    }
}

} // namespace

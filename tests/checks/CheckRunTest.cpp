// Check runs (counters, removal, sorting, summary) and the checks every
// model object runs on itself.

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/MessageDoc.h"
#include "foundation/MethodObject.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr short kType = 1;
// The generic checks of a model object and of an administered one.
const short kGenericCodes[] = {1, 41, 4, 5, 6, 2, 42, 3, 7, 8, 9, 10, 11, 12};

// Every generic check active at level 2 for type 1.
void AddGenericCriteria(CControle& profile)
{
    // The message id follows from the code, so code 41 gets 3041. No criterion is mandatory, which
    // leaves level 2 as it is.
    for (short code : kGenericCodes)
        profile.AddItem(new CControleItem(code, static_cast<short>(3000 + code), kType, 2, FALSE));
}

// Fills each field the generic checks look at, so that a test can spoil one and get only the codes
// tied to it. A generic check added to the list above needs its field filled here too.
CMethodObject* NewCompleteObject(CMessageDoc& doc, const char* name)
{
    auto* object = new CMethodObject;
    object->SetTypeCode(kType);
    object->SetName(name);
    object->SetAnnotation("annotation");
    object->SetText("texte");
    object->SetAssociatedFile("/tmp/fichier.doc", 0);
    object->SetAlias("ALIAS");
    object->SetLibelle("Libellé");
    object->SetAuteur("Auteur");
    object->SetDomaine("Domaine");
    object->SetCaractLibre1("l1");
    object->SetCaractLibre2("l2");
    object->SetCaractLibre3("l3");
    // The case "not validated" turns this value to "NON" and expects code 12.
    object->SetCharacteristic(20, "OUI");
    // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(doc.AddObject(object));
    return object;
}

// Keeps the order and the repeats of the run, so comparing the result with a list also catches a
// code reported twice or out of turn.
std::vector<short> ReportedCodes(const CResultatControle& run)
{
    std::vector<short> codes;
    for (int i = 0; i < run.GetMessages().GetSize(); ++i)
        codes.push_back(static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode());
    return codes;
}

} // namespace

TEST(CheckRun, CountsByLevelAndRemovesPerObject)
{
    CMessageDoc doc;
    CMethodObject* a = NewCompleteObject(doc, "A");
    CMethodObject* b = NewCompleteObject(doc, "B");

    // A run without a profile has no active check: it refuses messages and stores nothing.
    CResultatControle orphan(nullptr);
    EXPECT_FALSE(orphan.IsCheckActive(4, kType, 0));
    EXPECT_FALSE(orphan.AddMessage(a, 4, "x"));
    EXPECT_TRUE(orphan.GetMessages().IsEmpty());

    CControle profile("P", 1, "");
    profile.AddItem(new CControleItem(4, 3075, kType, 2, TRUE)); // mandatory at level 2: an error
    // Without the mandatory flag level 2 counts as an alert; level 3, on the next criterion,
    // counts as information.
    profile.AddItem(new CControleItem(5, 3076, kType, 2, FALSE));
    profile.AddItem(new CControleItem(6, 3077, kType, 3, FALSE));
    profile.AddItem(new CControleItem(7, 3078, kType, 0, FALSE));
    CResultatControle run(&profile);
    EXPECT_TRUE(run.IsCheckActive(4, kType, 0));
    EXPECT_FALSE(run.IsCheckActive(7, kType, 0)) << "level 0 keeps the check off";
    // A criterion holds for its own type only: check 4 is on for type 1 and off for type 2.
    EXPECT_FALSE(run.IsCheckActive(4, 2, 0));

    EXPECT_TRUE(run.AddMessage(a, 4, ""));
    EXPECT_TRUE(run.AddMessage(a, 5, "détail"));
    EXPECT_TRUE(run.AddMessage(b, 6, ""));
    EXPECT_EQ(run.GetErrorCount(), 1);
    EXPECT_EQ(run.GetAlertCount(), 1);
    EXPECT_EQ(run.GetInformationCount(), 1);
    auto* first = static_cast<CControleMessage*>(run.GetMessages()[0]);
    // The message carries the level raised by the mandatory flag, 1, and not the 2 written in the
    // criterion.
    EXPECT_EQ(first->GetLevel(), 1);
    EXPECT_EQ(first->GetMessageId(), 3075);
    EXPECT_TRUE(run.HasMessagesFor(b));

    // Removal takes the object's messages out of the counters too, and returns whether there were
    // any: the second call finds none and returns false. The messages of the other object stay
    // counted.
    EXPECT_TRUE(run.RemoveObjectMessages(b));
    EXPECT_EQ(run.GetInformationCount(), 0);
    EXPECT_FALSE(run.HasMessagesFor(b));
    EXPECT_FALSE(run.RemoveObjectMessages(b));
    EXPECT_EQ(run.GetErrorCount(), 1);
    EXPECT_EQ(run.GetAlertCount(), 1);

    run.SetTitle("Modèle");
    CString counts;
    // The expected text is built from the same resource string as the summary, so the test does
    // not depend on its wording. The numbers are errors, alerts and information, in that order.
    counts.Format(GetDLLText(3586), 1u, 1u, 0u);
    EXPECT_EQ(run.GetSummaryText(), "Modèle : " + counts);
}

TEST(CheckRun, CountsPastSixteenBits)
{
    // A large model reports more than 65,535 problems: the summary still gives the true counts.
    CMessageDoc doc;
    CMethodObject* a = NewCompleteObject(doc, "A");
    CControle profile("P", 1, "");
    profile.AddItem(new CControleItem(4, 3075, kType, 2, TRUE));
    CResultatControle run(&profile);
    // Above 65,535, so a 16-bit counter would wrap round and show 70,000 - 65,536 = 4,464.
    constexpr int kMessages = 70000;
    // ASSERT stops at the first refusal instead of printing up to 70,000 failures.
    for (int i = 0; i < kMessages; ++i)
        ASSERT_TRUE(run.AddMessage(a, 4, ""));
    EXPECT_EQ(run.GetErrorCount(), kMessages);
    run.SetTitle("M");
    // The title and its separator, "M : ", take four characters, so the error count has to begin
    // at index 4.
    EXPECT_EQ(run.GetSummaryText().Find("70000 "), 4) << run.GetSummaryText().GetString();
    EXPECT_TRUE(run.RemoveObjectMessages(a));
    EXPECT_EQ(run.GetErrorCount(), 0);
}

TEST(CheckRun, SortsByCriterionOrByObject)
{
    CMessageDoc doc;
    // ZETA is added and reported first, so the order of arrival matches neither of the two sorted
    // orders.
    CMethodObject* zeta = NewCompleteObject(doc, "ZETA");
    CMethodObject* alpha = NewCompleteObject(doc, "ALPHA");
    CControle profile("P", 1, "");
    // The higher code gets the more serious level. Code 5 coming before code 4 therefore shows
    // that the level is compared before the code.
    profile.AddItem(new CControleItem(4, 3075, kType, 3, FALSE));
    profile.AddItem(new CControleItem(5, 3076, kType, 1, FALSE));
    CResultatControle run(&profile);
    run.AddMessage(zeta, 4, "");
    run.AddMessage(alpha, 4, "");
    run.AddMessage(zeta, 5, "");
    run.AddMessage(alpha, 5, "");

    // Reads the messages anew at each call, so it shows the order left by the latest Sort.
    auto order = [&] {
        std::vector<std::pair<short, CMessageObject*>> lines;
        for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
            auto* message = static_cast<CControleMessage*>(run.GetMessages()[i]);
            lines.emplace_back(message->GetCode(), message->GetObject());
        }
        return lines;
    };
    using Lines = std::vector<std::pair<short, CMessageObject*>>;
    const Lines byCriterion = {{5, alpha}, {5, zeta}, {4, alpha}, {4, zeta}};
    const Lines byObject = {{5, alpha}, {4, alpha}, {5, zeta}, {4, zeta}};
    run.Sort(1);
    EXPECT_EQ(order(), byCriterion) << "errors first, then by code, then by name";
    run.Sort(0);
    EXPECT_EQ(order(), byObject);
    // Sorting back from the order by object shows that the result does not depend on the order the
    // messages were in before.
    run.Sort(1);
    EXPECT_EQ(order(), byCriterion);
    EXPECT_EQ(run.GetSortMode(), 1);
}

TEST(ModelObjectChecks, GenericChecksReportEachMissingField)
{
    // Forty times the letter N, a name too long for the naming rules. The case that uses it
    // captures it by reference, so it must stay declared ahead of the table.
    const CString forty('N', 40);
    // Each row spoils one field of a complete object and lists the codes expected, in reporting
    // order. An empty name breaks two rules and gives both 1 and 41.
    const struct {
        const char* what;
        std::function<void(CMethodObject&)> spoil;
        std::vector<short> codes;
    } cases[] = {
        {"empty name, refused by the naming rules too", [](CMethodObject& o) { o.SetName(""); }, {1, 41}},
        {"name refused by the naming rules", [&](CMethodObject& o) { o.SetName(forty); }, {41}},
        {"no annotation", [](CMethodObject& o) { o.SetAnnotation(""); }, {4}},
        {"no free text", [](CMethodObject& o) { o.SetText(""); }, {5}},
        {"no file", [](CMethodObject& o) { o.SetAssociatedFile("", 0); }, {6}},
        {"empty alias", [](CMethodObject& o) { o.SetAlias(""); }, {2}},
        {"alias refused by the alias rules", [](CMethodObject& o) { o.SetAlias("ab cd"); }, {42}},
        {"no label", [](CMethodObject& o) { o.SetLibelle(""); }, {3}},
        {"no author", [](CMethodObject& o) { o.SetAuteur(""); }, {7}},
        {"no Domaine", [](CMethodObject& o) { o.SetDomaine(""); }, {8}},
        {"free characteristic 2", [](CMethodObject& o) { o.SetCaractLibre2(""); }, {10}},
        {"not validated", [](CMethodObject& o) { o.SetCharacteristic(20, "NON"); }, {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document and object for each row, so that the damage of one row does not reach the
        // next.
        CMessageDoc doc;
        doc.SetModelKind(CMessageDoc::kConceptual);
        CMethodObject* object = NewCompleteObject(doc, "CLIENT");
        CControle profile("P", 1, "");
        AddGenericCriteria(profile);
        {
            // Shows that the object reports nothing before it is spoiled; what the next run finds
            // can then come only from the spoiled field.
            CResultatControle clean(&profile);
            object->RunChecks(&clean);
            EXPECT_TRUE(ReportedCodes(clean).empty());
        }
        c.spoil(*object);
        CResultatControle run(&profile);
        object->RunChecks(&run);
        EXPECT_EQ(ReportedCodes(run), c.codes);

        // The same finding with the check inactive: nothing.
        CControle without("P", 1, "");
        // Keeps the generic criteria except the ones this row expects: for the empty name, 12 of
        // the 14 remain. The object is still spoiled, so silence shows that an inactive check is
        // not reported.
        for (short code : kGenericCodes) {
            if (std::find(c.codes.begin(), c.codes.end(), code) == c.codes.end())
                without.AddItem(new CControleItem(code, 1, kType, 2, FALSE));
        }
        CResultatControle quiet(&without);
        object->RunChecks(&quiet);
        EXPECT_TRUE(ReportedCodes(quiet).empty());
    }
}

TEST(ModelObjectChecks, TransformationCounterFollowsTheObjects)
{
    CMessageDoc doc;
    CMethodObject* object = NewCompleteObject(doc, "A");
    // The profile holds no criterion, so the counter moves through RunChecks itself and not
    // through an active check.
    CControle profile("P", 1, "");
    CResultatControle run(&profile);
    // The next code moves only when an object's code has reached it: 4 leaves 5 in place, while 5
    // pushes it to 6, one past the code in use.
    doc.SetNextTransformCode(5);
    object->SetTransformCode(4);
    object->RunChecks(&run);
    EXPECT_EQ(doc.GetNextTransformCode(), 5);
    object->SetTransformCode(5);
    object->RunChecks(&run);
    EXPECT_EQ(doc.GetNextTransformCode(), 6);
    // An object with code 0 leaves the counter at 1.
    object->SetTransformCode(0);
    doc.SetNextTransformCode(1);
    object->RunChecks(&run);
    EXPECT_EQ(doc.GetNextTransformCode(), 1);
}

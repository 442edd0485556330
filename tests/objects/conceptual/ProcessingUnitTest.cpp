/*
 * GoogleTest cases that run actors, activities, domains and their emission rules inside in-memory
 * CMessageDoc documents. Serialization is tested in two ways: an object is stored, loaded into a
 * second document and stored again for a byte comparison, or bytes laid out by hand for an older
 * file version are fed to the reader. The version set on the document steers the layout, so writer
 * and reader have to agree on it. The remaining cases connect objects through links and then
 * follow numeric codes for object kinds, link kinds and characteristics through naming, checks,
 * cloning, flow conditions and queries.
 */
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/UniteActive.h"

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "records/ModelOptions.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/Polylines.h"
#include "support/TestSupport.h"
#include "ProcessingFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::AddNamed;
using vtest::CheckCodes;
using vtest::Connect;
using vtest::OldBytes;
using vtest::WriteOldBase;

// Stands for a message at a link's end.
class FakeMessage : public CMethodObject {
public:
    // The object answers as a message both by IsMessage() and by type code 61, the kind that the
    // edition queries further down ask for.
    FakeMessage() { SetTypeCode(61); }
    BOOL IsMessage() const override { return TRUE; }
};

// Writes the tag MFC puts before the first object of a class in an archive: 0xFFFF, a schema
// number, the name length, then the name. For "CRegleEmission" that is 0xFFFF, 0, 14 and 14
// characters. The object's own fields must follow directly, because the reader creates the object
// from this tag and then serializes it.
void WriteClassHeader(CArchive& ar, const char* className)
{
    const CString name(className);
    // The WORD casts fix the width at two bytes; a plain int would go into the archive as four and
    // shift whatever follows.
    ar << WORD(0xFFFF) << WORD(0) << static_cast<WORD>(name.GetLength());
    // The characters are written raw, since streaming the CString with << would put a second
    // length in front of them.
    ar.Write(static_cast<LPCTSTR>(name), static_cast<UINT>(name.GetLength()));
}

// Builds an activity with non-default values and three conditions, so that a field lost or
// misplaced in a round trip shows up. The checks test uses it too, as an activity that has nothing
// left to report once its synchronisation and links are arranged.
CActivite* FilledActivity(CMessageDoc& doc, const char* name)
{
    auto* activity = AddNamed<CActivite>(doc, name);
    activity->SetSynchronisation("M1 et M2");
    activity->SetDetailText("Saisir\r\nValider\r\n");
    activity->SetFrequency("12");
    activity->SetDuration("2 h");
    activity->SetSubType("Batch");
    activity->SetAutomation(3);
    activity->SetResponseDelay(2);
    activity->SetOperatingMode(1);
    activity->SetLevel(1);
    activity->SetTimeUnit(4);
    auto* main = new CRegleEmission("Oui");
    main->SetCellSize(40, 12);
    main->SetPercentage(70);
    // Set by hand to match the one sub-condition added next. Of the three conditions, "Oui" and
    // "Non" are main ones, which is why CountMainConditions() is later expected to be 2.
    main->SetSubConditionCount(1);
    activity->AddCondition(main);
    auto* sub = new CRegleEmission("Oui urgent");
    sub->SetSubCondition(TRUE);
    activity->AddCondition(sub);
    activity->AddCondition(new CRegleEmission("Non"));
    return activity;
}

} // namespace

TEST(ProcessingUnit, ActorRoundTripAndClipboard)
{
    CMessageDoc doc;
    auto* actor = AddNamed<CUniteActive>(doc, "Client");
    actor->SetInternal(TRUE);
    actor->SetSubType("Personne");
    auto* activity = AddNamed<CActivite>(doc, "A1.Saisie");
    // The first argument is the source of the link. One link is entered at both ends: in the
    // actor's outgoing list and in the activity's incoming list.
    CMessageLink* out = Connect(actor, activity);
    CMessageLink* in = Connect(activity, actor);
    EXPECT_EQ(actor->GetOutgoingLinks().GetCount(), 1);
    EXPECT_EQ(activity->GetIncomingLinks().GetCount(), 1);

    // The fresh document holds none of the linked objects, so the lists are compared by link id
    // and not by pointer.
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { actor->Serialize(ar); });
    CMessageDoc fresh;
    CUniteActive back;
    vtest::Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.GetInternal());
    EXPECT_EQ(back.GetSubType(), CString("Personne"));
    ASSERT_EQ(back.GetOutgoingLinks().GetCount(), 1);
    EXPECT_EQ(back.GetOutgoingLinks().GetIdAt(0), out->GetId());
    EXPECT_EQ(back.GetIncomingLinks().GetIdAt(0), in->GetId());
    // Storing the loaded object again and comparing bytes also covers fields that have no getter
    // checked above.
    EXPECT_EQ(vtest::Hex(vtest::Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // Through the clipboard the reference lists stay behind.
    doc.SetClipboardMode(TRUE);
    // The mode belongs to the document, so it is set on the storing and on the loading side;
    // otherwise the reader would expect lists that were not written. It is switched off again at
    // once because doc is used for the rest of the test.
    const auto clip = vtest::Store(doc, [&](CArchive& ar) { actor->Serialize(ar); });
    doc.SetClipboardMode(FALSE);
    CMessageDoc target;
    target.SetClipboardMode(TRUE);
    CUniteActive pasted;
    vtest::Load(target, clip, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetOutgoingLinks().GetCount() + pasted.GetIncomingLinks().GetCount(), 0);

    CMessageObject* found = nullptr;
    // The pair is joined in both directions here, and the link handed back is the outgoing one.
    EXPECT_TRUE(actor->FindLinkWith(activity, &found));
    EXPECT_EQ(found, out);
    EXPECT_FALSE(activity->FindLinkWith(AddNamed<CUniteActive>(doc, "Autre"), &found));

    // Deleting the unit deletes its links; the activity forgets them.
    const LONG outId = out->GetId();
    // The id was saved beforehand because out no longer exists after this call. The activity had
    // one link in each direction with the actor, so both of its lists must end up empty.
    doc.DeleteObject(actor, 0);
    EXPECT_EQ(doc.FindById(outId), nullptr);
    EXPECT_EQ(activity->GetIncomingLinks().GetCount(), 0);
    EXPECT_EQ(activity->GetOutgoingLinks().GetCount(), 0);
}

TEST(ProcessingUnit, ActivityRoundTripKeepsEveryFieldAndBytes)
{
    CMessageDoc doc;
    CActivite* activity = FilledActivity(doc, "A1.Saisie");
    auto* rule = AddNamed<CMethodObject>(doc, "R1");
    rule->SetTypeCode(20);
    auto* view = AddNamed<CMethodObject>(doc, "V1");
    view->SetTypeCode(67);
    auto* mockup = AddNamed<CMethodObject>(doc, "Ecran");
    mockup->SetTypeCode(73);
    // The third argument is the link's kind, and it decides the list: 21 goes to the rule links,
    // 68 to the sub-schema links, 74 to the mock-up links. The rule link points at the activity
    // while the other two leave it, yet none of them enters the general lists.
    CMessageLink* ruleLink = Connect(rule, activity, 21);
    CMessageLink* viewLink = Connect(activity, view, 68);
    CMessageLink* mockupLink = Connect(activity, mockup, 74);
    EXPECT_EQ(activity->GetRuleLinks().GetCount(), 1);
    EXPECT_EQ(activity->GetSubSchemaLinks().GetCount(), 1);
    EXPECT_EQ(activity->GetMockupLinks().GetCount(), 1);
    EXPECT_EQ(activity->GetOutgoingLinks().GetCount(), 0) << "typed links keep to their own lists";
    EXPECT_TRUE(activity->HasRule(rule));
    CMessageObject* found = nullptr;
    EXPECT_TRUE(activity->FindSubSchemaLink(view, &found));
    EXPECT_EQ(found, viewLink);
    EXPECT_TRUE(activity->FindMockupLink(mockup, &found));
    EXPECT_EQ(found, mockupLink);

    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { activity->Serialize(ar); });
    CMessageDoc fresh;
    CActivite back;
    vtest::Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetSynchronisation(), CString("M1 et M2"));
    EXPECT_EQ(back.GetDetailText(), CString("Saisir\r\nValider\r\n"));
    EXPECT_EQ(back.GetFrequency(), CString("12"));
    EXPECT_EQ(back.GetDuree(), CString("2 h"));
    EXPECT_EQ(back.GetSubType(), CString("Batch"));
    EXPECT_EQ(back.GetAutomation(), 3);
    EXPECT_EQ(back.GetResponseDelay(), 2);
    EXPECT_EQ(back.GetOperatingMode(), 1);
    EXPECT_EQ(back.GetActivityKind(), 1);
    EXPECT_EQ(back.GetTimeUnit(), 4);
    ASSERT_EQ(back.GetConditions().GetCount(), 3);
    // The stored name is "Oui", so the lookup by "OUI" shows that condition names are found
    // without regard to case.
    const auto* main = back.FindCondition("OUI");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetCellWidth(), 40);
    EXPECT_EQ(main->GetPercentage(), 70);
    EXPECT_EQ(main->GetSubConditionCount(), 1);
    EXPECT_TRUE(back.FindCondition("Oui urgent")->IsSubCondition());
    EXPECT_EQ(back.CountMainConditions(), 2);
    EXPECT_EQ(back.GetRuleLinks().GetIdAt(0), ruleLink->GetId());
    EXPECT_EQ(back.GetMockupLinks().GetIdAt(0), mockupLink->GetId());
    EXPECT_EQ(vtest::Hex(vtest::Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // A version-125 file has no mock-up links.
    doc.SetFileVersion(125);
    // The activity in memory still has its mock-up link; the version on the document makes the
    // writer leave it out. The reading document needs the same version, or the reader would look
    // for a list that is not there.
    const auto v125 = vtest::Store(doc, [&](CArchive& ar) { activity->Serialize(ar); });
    CMessageDoc doc125;
    doc125.SetFileVersion(125);
    CActivite old;
    vtest::Load(doc125, v125, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetMockupLinks().GetCount(), 0);
    EXPECT_EQ(old.GetSubSchemaLinks().GetCount(), 1);

    // Deleting the activity takes its typed links with it.
    const LONG ruleLinkId = ruleLink->GetId();
    // The rule link starts at the rule and is deleted all the same, while the rule at its other
    // end stays in the document.
    doc.DeleteObject(activity, 0);
    EXPECT_EQ(doc.FindById(ruleLinkId), nullptr);
    EXPECT_EQ(doc.FindById(rule->GetId()), rule);
}

// Each block writes fields in the order the reader of that version takes them. The version passed
// to OldBytes and WriteOldBase must equal the one set on the loading document, since that one
// selects the reader's branch. The number after the version in WriteOldBase is the kind: 62 for an
// actor, 66 for an activity, 64 for a domain.
TEST(ProcessingUnit, OlderFileBranches)
{
    // Version 27 names an object of another model; the names are not written again.
    const auto v27 = OldBytes(27, [](CArchive& ar) {
        WriteOldBase(ar, 27, 62, "Client");
        // The order is internal flag, subtype, linked object name, linked model name. The first
        // two also open the activity and domain records below, where they are written as 0 and an
        // empty string.
        ar << WORD(1) << CString("Personne") << CString("CLIENT") << CString("Ventes");
    });
    CMessageDoc doc27;
    doc27.SetFileVersion(27);
    CUniteActive actor;
    vtest::Load(doc27, v27, [&](CArchive& ar) { actor.Serialize(ar); });
    EXPECT_TRUE(actor.GetInternal());
    EXPECT_EQ(actor.GetLinkedObjectName(), CString("CLIENT"));
    EXPECT_EQ(actor.GetLinkedModelName(), CString("Ventes"));
    CMessageDoc doc;
    const auto now = vtest::Store(doc, [&](CArchive& ar) { actor.Serialize(ar); });
    CUniteActive again;
    vtest::Load(doc, now, [&](CArchive& ar) { again.Serialize(ar); });
    EXPECT_TRUE(again.GetLinkedObjectName().IsEmpty());
    EXPECT_TRUE(again.GetLinkedModelName().IsEmpty());

    // Version 99: no lists; the old link records rebuild them.
    const auto v99 = OldBytes(99, [](CArchive& ar) {
        WriteOldBase(ar, 99, 62, "Client");
        ar << WORD(0) << CString();
    });
    CMessageDoc doc99;
    doc99.SetFileVersion(99);
    auto* actor99 = new CUniteActive;
    vtest::Load(doc99, v99, [&](CArchive& ar) { actor99->Serialize(ar); });
    doc99.AddObject(actor99);
    EXPECT_EQ(actor99->GetOutgoingLinks().GetCount(), 0);
    auto* link = new CMessageLink;
    doc99.AddObject(link);
    // Link code 41 files the link under the incoming ones. The same call with 77 leaves the
    // outgoing list as it was, still empty.
    actor99->AttachLinkedObject(41, link, -1, 2, CString());
    EXPECT_EQ(actor99->GetIncomingLinks().GetCount(), 1);
    actor99->AttachLinkedObject(77, link, -1, 2, CString());
    EXPECT_EQ(actor99->GetOutgoingLinks().GetCount(), 0);

    // Activity of version 12: display word A, no time unit, no word B.
    const auto v12 = OldBytes(12, [](CArchive& ar) {
        // After the flag and subtype come five texts, then automation 1, response delay 2,
        // operating mode 1, activity kind 0 and display word 5, and last the counts of two empty
        // lists. The three coded values read back as "ADU".
        WriteOldBase(ar, 12, 66, "A1.Saisie");
        ar << WORD(0) << CString();
        for (int i = 0; i < 5; ++i)
            ar << CString("s");
        ar << WORD(1) << WORD(2) << WORD(1) << WORD(0) << WORD(5);
        ar.WriteCount(0);
        ar.WriteCount(0);
    });
    CMessageDoc doc12;
    doc12.SetFileVersion(12);
    CActivite a12;
    vtest::Load(doc12, v12, [&](CArchive& ar) { a12.Serialize(ar); });
    EXPECT_EQ(a12.GetTimeUnit(), 0);
    EXPECT_EQ(a12.GetLegacyDisplayWordA(), 5);
    EXPECT_EQ(a12.GetCodeLetters(), CString("ADU"));

    // Version 99: both words, conditions without percentage, one display record.
    const auto v99a = OldBytes(99, [](CArchive& ar) {
        WriteOldBase(ar, 99, 66, "A1.Saisie");
        ar << WORD(0) << CString();
        for (int i = 0; i < 5; ++i)
            ar << CString();
        // Two words more than in version 12: kind 2 and display word A 7 are followed by time unit
        // 3 and display word B 9. Dropping either one would shift the list count that comes next.
        ar << WORD(0) << WORD(0) << WORD(0) << WORD(2) << WORD(7) << WORD(3) << WORD(9);
        ar.WriteCount(1);
        WriteClassHeader(ar, "CRegleEmission");
        // Name, cell width 30, cell height 10. With no percentage in this version, the loaded
        // condition must report 0.
        ar << CString("Oui") << WORD(30) << WORD(10);
        ar.WriteCount(1);
        WriteClassHeader(ar, "CVueActivite");
        // The display record takes ten words, this one and the nine from the loop.
        ar << WORD(4);
        for (int i = 0; i < 9; ++i)
            ar << WORD(i);
    });
    CMessageDoc doc99a;
    doc99a.SetFileVersion(99);
    CActivite a99;
    vtest::Load(doc99a, v99a, [&](CArchive& ar) { a99.Serialize(ar); });
    EXPECT_EQ(a99.GetLegacyDisplayWordA(), 7);
    EXPECT_EQ(a99.GetTimeUnit(), 3);
    EXPECT_EQ(a99.GetLegacyDisplayWordB(), 9);
    EXPECT_EQ(a99.GetActivityKind(), 2);
    ASSERT_EQ(a99.GetConditions().GetCount(), 1);
    EXPECT_EQ(a99.FindCondition("oui")->GetCellHeight(), 10);
    EXPECT_EQ(a99.FindCondition("oui")->GetPercentage(), 0);
    EXPECT_EQ(a99.GetOldDisplayRecords().GetCount(), 1);

    // A condition of version 111 has its percentage but no sub-condition fields.
    const auto c111 = OldBytes(111, [](CArchive& ar) { ar << CString("Non") << WORD(1) << WORD(2) << WORD(25); });
    CMessageDoc doc111;
    doc111.SetFileVersion(111);
    CRegleEmission condition;
    vtest::Load(doc111, c111, [&](CArchive& ar) { condition.Serialize(ar); });
    // The three words were read in the order width 1, height 2, percentage 25; the sub-condition
    // flag is not in the data and stays FALSE.
    EXPECT_EQ(condition.GetPercentage(), 25);
    EXPECT_FALSE(condition.IsSubCondition());

    // Domain of version 30: display word, then its display records.
    const auto d30 = OldBytes(30, [](CArchive& ar) {
        WriteOldBase(ar, 30, 64, "Ventes");
        // The display word 6 stands directly after the unit's flag and subtype; the list that
        // follows has one record of two words.
        ar << WORD(0) << CString() << WORD(6);
        ar.WriteCount(1);
        WriteClassHeader(ar, "CVueDomaine");
        ar << WORD(2) << WORD(8);
    });
    CMessageDoc doc30;
    doc30.SetFileVersion(30);
    CDomaineObject domain;
    vtest::Load(doc30, d30, [&](CArchive& ar) { domain.Serialize(ar); });
    EXPECT_EQ(domain.GetLegacyDisplayWord(), 6);
    EXPECT_EQ(domain.GetOldDisplayRecords().GetCount(), 1);
}

TEST(ProcessingUnit, ActorAndDomainCharacteristics)
{
    CMessageDoc doc;
    auto* actor = AddNamed<CUniteActive>(doc, "Client");
    auto* domain = AddNamed<CDomaineObject>(doc, "Ventes");
    CString text;
    // Code 35 on an actor is its internal flag, given as the label "Externe" or "Interne"; code 75
    // is the subtype.
    EXPECT_EQ(actor->GetCharacteristic(nullptr, 62, 35, text, 0, FALSE), kCaractText);
    EXPECT_EQ(text, CString("Externe"));
    actor->SetCharacteristic(35, "INTERNE");
    EXPECT_TRUE(actor->GetInternal());
    actor->GetCharacteristic(nullptr, 62, 35, text, 0, FALSE);
    EXPECT_EQ(text, CString("Interne"));
    // This setter expects the label, in any case of letters, so "Oui" does not mean yes here: it
    // turns the flag off.
    actor->SetCharacteristic(35, "Oui");
    EXPECT_FALSE(actor->GetInternal());
    // Three setters read three notations: SetCharacteristic the label, SetImportedCharacteristic a
    // short form such as "Int.", and ImportCharacteristic the exchange text, where "0" is
    // external. The last one matches what GetExchangeText() returns.
    actor->SetImportedCharacteristic(35, "Int.");
    EXPECT_TRUE(actor->GetInternal());
    actor->ImportCharacteristic(35, "0");
    EXPECT_FALSE(actor->GetInternal());
    actor->SetCharacteristic(75, "Service");
    EXPECT_EQ(actor->GetCharacteristic(nullptr, 62, 75, text, 0, FALSE), kCaractText);
    EXPECT_EQ(text, CString("Service"));
    EXPECT_EQ(actor->GetExchangeText(35), CString("0"));

    // Another kind without an asker: an empty text and 1.
    text = "x";
    // The text starts as "x", so an empty result proves that the call cleared it.
    EXPECT_EQ(actor->GetCharacteristic(nullptr, 1, 35, text, 0, FALSE), kCaractText);
    EXPECT_TRUE(text.IsEmpty());
    // A domain answers its administered values as kind 64.
    domain->SetCharacteristic(6, "DOM");
    EXPECT_EQ(domain->GetCharacteristic(nullptr, 64, 6, text, 0, FALSE), kCaractText);
    EXPECT_EQ(text, CString("DOM"));

    EXPECT_EQ(actor->GetUnitPrefix(), CString("Acteur"));
    EXPECT_EQ(domain->GetUnitPrefix(), CString("Domaine"));
    EXPECT_EQ(domain->GetUnitName(), CString("Ventes"));
    UINT title = 0, page = 0;
    // The return value is 2 for index 0 as well as for index 1; the title and page ids come back
    // through the pointers.
    EXPECT_EQ(domain->CreatePropertyPage(0, FALSE, nullptr, &title, &page, nullptr), 2);
    EXPECT_EQ(page, 20042u);
    EXPECT_EQ(actor->CreatePropertyPage(1, FALSE, nullptr, &title, &page, nullptr), 2);
    EXPECT_EQ(title, 1075u);

    CVRObject* copy = nullptr;
    // With a null pointer Clone creates an object of the same class, and the caller has to delete
    // it. With a non-null pointer it fills the given object, as the condition-merging test does.
    domain->Clone(&copy, 0, 0, FALSE);
    ASSERT_NE(DYNAMIC_DOWNCAST(CDomaineObject, copy), nullptr);
    delete copy;
}

TEST(ProcessingUnit, ActivityCharacteristicsTable)
{
    CMessageDoc doc;
    auto* activity = AddNamed<CActivite>(doc, "A1.Saisie");
    struct Case {
        WORD code;
        const char* set;
        const char* get;
    };
    // The rows run in order on one activity. "semaine" comes back as "Semaine", so labels match
    // without regard to case and return in their fixed spelling. An unknown label clears the value
    // instead of keeping the former one: "rien" follows "Interactive" under code 77 and reads back
    // empty.
    const Case cases[] = {
        {69, "semaine", "Semaine"},       {69, "Décennie", ""},      {70, "3", "3"},
        {75, "Ecran", "Ecran"},           {76, "1 j", "1 j"},        {77, "manuelle", "Manuelle"},
        {77, "Interactive", "Interactive"}, {77, "rien", ""},      {78, "Par lots", "Par lots"},
        {78, "Unitaire", "Unitaire"},     {79, "Différé", "Différé"}, {79, "Immédiat", "Immédiat"},
        {80, "M1 ou M2", "M1 ou M2"},     {81, "L1\r\nL2", "L1\r\nL2"},
    };
    for (const Case& c : cases) {
        activity->SetCharacteristic(c.code, c.set);
        CString text = "x";
        const int kind = activity->GetCharacteristic(nullptr, 66, c.code, text, 0, FALSE);
        EXPECT_EQ(text, CString(c.get)) << c.code << " " << c.set;
        EXPECT_EQ(kind, c.code == 81 ? kCaractLongText : kCaractText) << c.code;
    }
    CString text;
    activity->GetCharacteristic(nullptr, 66, 1, text, 0, FALSE);
    EXPECT_EQ(text, CString("Saisie"));
    // Read from an activity, code 35 is the prefix of the name, not the internal flag that an
    // actor returns for it.
    activity->GetCharacteristic(nullptr, 66, 35, text, 0, FALSE);
    EXPECT_EQ(text, CString("A1"));

    // The exchange letters and their reading back.
    activity->SetAutomation(2);
    activity->SetResponseDelay(1);
    activity->SetOperatingMode(2);
    // A letter has a meaning only together with its code: "I" is automation 3 under 77 but
    // response delay 1 under 79. A letter that is not known, such as "X" for code 78, resets the
    // value to 0.
    EXPECT_EQ(activity->GetExchangeText(77), CString("M"));
    EXPECT_EQ(activity->GetExchangeText(79), CString("I"));
    EXPECT_EQ(activity->GetExchangeText(78), CString("L"));
    activity->ImportCharacteristic(77, "I");
    activity->ImportCharacteristic(79, "D");
    activity->ImportCharacteristic(78, "X");
    EXPECT_EQ(activity->GetAutomation(), 3);
    EXPECT_EQ(activity->GetResponseDelay(), 2);
    EXPECT_EQ(activity->GetOperatingMode(), 0);
    // The letters stand in the fixed order automation, response delay, operating mode. A value
    // without a letter leaves a blank, so the text keeps its three positions: 3, 2, 0 gives "ID ".
    EXPECT_EQ(activity->GetCodeLetters(), CString("ID "));
    // A damaged stored value has no letter, and no label.
    activity->SetAutomation(9);
    EXPECT_EQ(activity->GetCodeLetters(), CString(" D "));
    activity->GetCharacteristic(nullptr, 66, 77, text, 0, FALSE);
    EXPECT_TRUE(text.IsEmpty());

    // The other tool's codes.
    activity->SetImportedCharacteristic(75, "Batch nocturne");
    // "Batch nocturne" is reduced to the known subtype "Batch". The unknown "Zorro" leaves the
    // subtype unchanged, whereas the unknown "x" for code 79 below sets the response delay back to
    // 0.
    EXPECT_EQ(activity->GetSubType(), CString("Batch"));
    activity->SetImportedCharacteristic(75, "Zorro");
    EXPECT_EQ(activity->GetSubType(), CString("Batch"));
    activity->SetImportedCharacteristic(77, "Auto");
    activity->SetImportedCharacteristic(78, "U");
    activity->SetImportedCharacteristic(79, "x");
    EXPECT_EQ(activity->GetAutomation(), 1);
    EXPECT_EQ(activity->GetOperatingMode(), 1);
    EXPECT_EQ(activity->GetResponseDelay(), 0);
    // Importing code 81 adds a line to the detail text. Existing lines are trimmed and blank ones
    // dropped, "Imprimer" is appended, and "Saisir" is not repeated because it is already there.
    activity->SetDetailText("Saisir\r\n\r\n Valider \r\n");
    activity->SetImportedCharacteristic(81, "Imprimer");
    activity->SetImportedCharacteristic(81, "Saisir");
    EXPECT_EQ(activity->GetDetailText(), CString("Saisir\r\nValider\r\nImprimer\r\n"));
    // The unit's own flag stays reachable as code 35 of the setters.
    activity->SetCharacteristic(35, "Interne");
    EXPECT_TRUE(activity->GetInternal());
}

TEST(ProcessingUnit, ActivityNamesAndNumbering)
{
    CMessageDoc doc;
    auto* saisie = AddNamed<CActivite>(doc, "A1.Saisie");
    EXPECT_EQ(saisie->GetPrefix(), CString("A1"));
    EXPECT_EQ(saisie->GetShortName(), CString("Saisie"));
    EXPECT_EQ(saisie->GetUnitName(), CString("Saisie"));
    auto* bare = AddNamed<CActivite>(doc, "Libre");
    EXPECT_TRUE(bare->GetPrefix().IsEmpty());
    EXPECT_EQ(bare->GetShortName(), CString("Libre"));
    // Without a prefix the short name is the whole name. Once "B2" is set, a dot joins the two
    // parts, and a later change of the short name keeps the prefix.
    bare->SetShortName("Autre");
    EXPECT_EQ(bare->GetName(), CString("Autre"));
    bare->SetNamePrefix("B2");
    EXPECT_EQ(bare->GetName(), CString("B2.Autre"));
    bare->SetShortName("Fin");
    EXPECT_EQ(bare->GetName(), CString("B2.Fin"));

    auto* other = AddNamed<CActivite>(doc, "A1.Neuve");
    // The first argument is the wanted short name, the second the current one. "Saisie" is taken
    // under prefix A1, so a digit is added. When "Saisie1" is taken as well, the next digit goes
    // behind that candidate and does not replace its digit, which gives "Saisie12".
    EXPECT_EQ(other->NormalizeName("Saisie", "Neuve"), CString("Saisie1"));
    AddNamed<CActivite>(doc, "A1.Saisie1");
    EXPECT_EQ(other->NormalizeName("Saisie", "Neuve"), CString("Saisie12"));
    EXPECT_EQ(other->NormalizeName("saisie", "Saisie"), CString("saisie")) << "a case change keeps the name";

    doc.SetModelKind(2);
    // The limit is 8, so "Validation" with its ten characters is cut to "Validati". The option
    // stays set for the rest of the test; "Controle" has exactly eight characters and fits.
    doc.GetOptionsMGA()->SetNameMaxLength(8);
    EXPECT_EQ(other->NormalizeName("Validation", "Neuve"), CString("Validati"));

    // Renaming through characteristic 1 refuses a name another activity of the prefix has.
    other->SetCharacteristic(1, "Saisie");
    // Unlike NormalizeName, this path does not number a taken name; the old name stays.
    EXPECT_EQ(other->GetName(), CString("A1.Neuve"));
    other->SetCharacteristic(1, "Controle");
    EXPECT_EQ(other->GetName(), CString("A1.Controle"));
    // The document finds the activity under its new full name, so its lookup follows the renaming.
    EXPECT_EQ(doc.FindObject(66, "A1.Controle"), other);

    // Comparing lengths lets either order of prefix and short name pass. With an empty separator "
    // : " is used, and both orders are accepted below as well.
    EXPECT_EQ(saisie->GetDisplayName("/", FALSE).GetLength(), CString("A1/Saisie").GetLength());
    const CString shown = saisie->GetDisplayName(CString(), FALSE);
    EXPECT_TRUE(shown == CString("A1 : Saisie") || shown == CString("Saisie : A1")) << static_cast<LPCTSTR>(shown);
}

TEST(ProcessingUnit, Checks)
{
    CMessageDoc doc;
    auto* actor = AddNamed<CUniteActive>(doc, "Client");
    // CheckCodes returns the reported codes in the order they were asked for. The bare actor fails
    // the three checks; after a message is sent and a subtype set, 66 remains until a message also
    // comes in.
    EXPECT_EQ(CheckCodes(actor, {61, 66, 62}, 62), (std::vector<short>{61, 66, 62}));
    auto* message = new FakeMessage;
    message->SetName("Commande");
    doc.AddObject(message);
    Connect(actor, message);
    actor->SetSubType("Personne");
    EXPECT_EQ(CheckCodes(actor, {61, 66, 62}, 62), (std::vector<short>{66}));
    Connect(message, actor);
    EXPECT_TRUE(CheckCodes(actor, {61, 66, 62}, 62).empty());

    const std::vector<short> own = {67, 63, 70, 75, 64, 65, 76, 72, 73, 74};
    auto* activity = AddNamed<CActivite>(doc, "A1.Traiter");
    // Code 63 is absent although the activity is empty: it concerns the synchronisation, which is
    // not needed before a second message comes in.
    EXPECT_EQ(CheckCodes(activity, own, 66), (std::vector<short>{67, 70, 75, 64, 65, 76, 72, 73, 74}));
    // No figure of the activity stands in a work station.
    EXPECT_EQ(CheckCodes(activity, {71}, 66), (std::vector<short>{71}));
    CActivite* filled = FilledActivity(doc, "A1.Saisie");
    // Clearing the synchronisation prepares check 63: it stays silent with one incoming message
    // and is reported once "Relance" is connected.
    filled->SetSynchronisation(CString());
    auto* second = new FakeMessage;
    second->SetName("Relance");
    doc.AddObject(second);
    Connect(message, filled);
    Connect(filled, message);
    EXPECT_TRUE(CheckCodes(filled, own, 66, 1).empty()) << "one incoming message needs no synchronisation";
    Connect(second, filled);
    EXPECT_EQ(CheckCodes(filled, own, 66, 1), (std::vector<short>{63}));
    // A check not active for the activity's level stays silent.
    auto* level2 = AddNamed<CActivite>(doc, "A1.Haut");
    level2->SetLevel(2);
    // The activity has no content, and the same check 67 was reported for the empty one above;
    // here the level 2 of the activity differs from the 1 passed in.
    EXPECT_TRUE(CheckCodes(level2, {67}, 66, 1).empty());

    // Data-view links without any action are reported with the view's name.
    auto* view = AddNamed<CMethodObject>(doc, "Clients");
    view->SetTypeCode(67);
    Connect(filled, view, 68);
    // The profile is built by hand because the text of the message is tested, not just its code.
    // It has item 69 alone, so the synchronisation still missing on this activity adds no second
    // message.
    CControle profile("P", 4, "");
    profile.AddItem(new CControleItem(69, 3069, 66, 2, FALSE));
    CResultatControle run(&profile);
    filled->RunChecks(&run);
    ASSERT_EQ(run.GetMessages().GetSize(), 1);
    EXPECT_EQ(static_cast<CControleMessage*>(run.GetMessages()[0])->GetText(), CString("Clients"));
}

TEST(ProcessingUnit, CloneMergesConditionsByName)
{
    CMessageDoc doc;
    auto* source = AddNamed<CActivite>(doc, "A1.Source");
    source->AddCondition(new CRegleEmission("OUI"));
    source->AddCondition(new CRegleEmission("Autre"));
    source->SetFrequency("5");
    // Joins the names in list order, so the comparison covers order and spelling as well as
    // content.
    auto names = [](CActivite* activity) {
        std::string all;
        for (POSITION pos = activity->GetConditions().GetHeadPosition(); pos;)
            all += std::string(static_cast<CRegleEmission*>(activity->GetConditions().GetNext(pos))->GetName()) + ",";
        return all;
    };
    // With 0 the target's conditions give way to the source's: "Oui", "Non" becomes "OUI",
    // "Autre". With 1 the target's own are kept and missing ones appended: "OUI" matches "Oui" and
    // is skipped, "Autre" is added. The frequency is copied in both cases.
    for (WORD first : {0, 1}) {
        auto* target = AddNamed<CActivite>(doc, first ? "A1.Cible1" : "A1.Cible0");
        target->AddCondition(new CRegleEmission("Oui"));
        target->AddCondition(new CRegleEmission("Non"));
        CVRObject* copy = target;
        source->Clone(&copy, first, 0, FALSE);
        EXPECT_EQ(names(target), first ? "Oui,Non,Autre," : "OUI,Autre,") << first;
        EXPECT_EQ(target->GetFrequency(), CString("5"));
        // "Autre" is last in both lists, so differing pointers show that the target got an object
        // of its own.
        EXPECT_NE(target->GetConditions().GetTail(), source->GetConditions().GetTail()) << "copies, not shared";
    }
    auto* condition = source->FindCondition("autre");
    ASSERT_NE(condition, nullptr);
    source->AddCondition(condition);
    EXPECT_EQ(source->GetConditions().GetCount(), 2) << "a listed condition is not added twice";
    // Takes the condition off the list without freeing it, so the caller has to delete it.
    source->RemoveCondition(condition);
    EXPECT_EQ(source->FindCondition("Autre"), nullptr);
    delete condition;
}

TEST(ProcessingUnit, FlowConditionsFollowTheEditedNames)
{
    CMessageDoc doc;
    auto* activity = AddNamed<CActivite>(doc, "A1.Tri");
    auto* target = AddNamed<CActivite>(doc, "A1.Suite");
    // Makes parallel flows between the same two activities that differ in their condition text.
    auto flow = [&](const char* condition) {
        auto* link = new CPatteFlux;
        CMessageObject* made = link;
        BOOL reuse = FALSE;
        ConnectLink(made, activity, target, reuse);
        link->SetCondition(condition);
        return link;
    };
    CPatteFlux* kept = flow("Oui");
    CPatteFlux* renamed = flow("Non");
    CPatteFlux* dropped = flow("Peut-être");
    CPatteFlux* empty = flow("");
    activity->AddCondition(new CRegleEmission("Oui"));
    activity->AddCondition(new CRegleEmission("Refus"));
    CStringList oldNames, newNames;
    oldNames.AddTail("Non");
    newNames.AddTail("Refus");
    // The two lists are parallel: the name at a position in oldNames becomes the one at the same
    // position in newNames, so "Non" turns into "Refus". A flow whose condition is neither renamed
    // nor listed on the activity, like "Peut-être" or the empty one, falls back to "Oui", the
    // first condition. The conditions must therefore be on the activity before this call.
    activity->UpdateFlowConditions(oldNames, newNames);
    EXPECT_EQ(kept->GetCondition(), CString("Oui"));
    EXPECT_EQ(renamed->GetCondition(), CString("Refus"));
    EXPECT_EQ(dropped->GetCondition(), CString("Oui"));
    EXPECT_EQ(empty->GetCondition(), CString("Oui"));

    CMessageObject* found = nullptr;
    // Four flows lead to the same target, so the condition text is what tells them apart.
    EXPECT_TRUE(activity->FindFlowLink(target, "Refus", &found));
    EXPECT_EQ(found, renamed);
    EXPECT_FALSE(activity->FindFlowLink(target, "refus", &found)) << "conditions of flows compare exactly";
}

TEST(ProcessingUnit, QueriesAndEditions)
{
    CMessageDoc doc;
    auto* actor = AddNamed<CUniteActive>(doc, "Client");
    auto* activity = AddNamed<CActivite>(doc, "A1.Saisie");
    auto* next = AddNamed<CActivite>(doc, "A1.Suite");
    auto* message = new FakeMessage;
    message->SetName("Commande");
    doc.AddObject(message);
    Connect(actor, message);
    Connect(message, activity);
    Connect(activity, next);

    CResultatRequete results;
    int position = 50;
    actor->EnumerateForEdition(61, position, &results);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), message);
    // The results object is shared by the queries, so it is emptied between them to let each count
    // stand for one query.
    results.RemoveAll();
    position = 64;
    activity->EnumerateForEdition(66, position, &results);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), next);
    results.RemoveAll();
    position = 51;
    activity->EnumerateForEdition(61, position, &results);
    EXPECT_EQ(results.GetResults().GetCount(), 1) << "messages as for any unit";
    results.RemoveAll();

    // Describes a relation from kind 66 through link code 93 to kind 61, which for this activity
    // yields the message coming in. The one below goes from kind 62 through code 80 and yields the
    // message the actor sends.
    CLienMetaModele incoming(66, 93, 61, 0, CString(), CLienMetaModele::kForward);
    activity->CollectLinkedObjects(&results, &incoming);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), message);
    results.RemoveAll();
    CLienMetaModele sent(62, 80, 61, 0, CString(), CLienMetaModele::kForward);
    actor->CollectLinkedObjects(&results, &sent);
    EXPECT_EQ(results.GetResults().GetCount(), 1);

    CMapIdToOb objects, links;
    // The objects are keyed by id. The single link of next comes in from activity, so the
    // collection includes the source end of a link and not just its targets.
    next->CollectLinkIds(&objects, &links, nullptr);
    CObject* found = nullptr;
    EXPECT_TRUE(objects.Lookup(activity->GetId(), found));
    EXPECT_EQ(links.GetCount(), 1);
}

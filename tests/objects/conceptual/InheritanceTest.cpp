/*
 * Exercises inheritances: links that join one generic object and its sub-types through legs, with
 * a kind, a generation mode and an optional criterion property. The helpers build entities,
 * properties and legs inside a document, and the tests then follow the inheritance through
 * characteristics, archives of two versions, checks, undo, clipboard and consolidation. The state
 * to watch is shared: the inheritance stores its criterion's id while the property lists the
 * inheritance's id, and legs are listed on the inheritance and on the entity, so one side must not
 * change without the other.
 */
#include "objects/conceptual/Heritage.h"

#include "records/CaractConsolidation.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "records/OptionsGenerales.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "foundation/ConceptualData.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CConceptualData* AddEntity(CMessageDoc& doc, const char* name)
{
    auto* entity = new CConceptualData;
    entity->SetTypeCode(1);
    entity->SetName(name);
    doc.AddObject(entity);
    return entity;
}

// The full name carries the owner in front, as in "PERSONNE.STATUT", while the short name is the
// part after the dot. Ownership is set on both sides: the property knows its owner and the owner
// lists the property.
CPropriete* AddProperty(CMessageDoc& doc, CConceptualData* owner, const char* name)
{
    auto* property = new CPropriete;
    property->SetName(owner->GetName() + "." + name);
    doc.AddObject(property);
    property->SetOwnerCode(owner);
    owner->InsertProperty(-1, property);
    return property;
}

// Makes the entity variant, type code 17, but hands it out as the common base class; tests that
// search by type or set up check profiles use that 17.
CHeritage* AddInheritance(CMessageDoc& doc, const char* name)
{
    auto* inheritance = new CHeritageSurEntite;
    inheritance->SetName(name);
    doc.AddObject(inheritance);
    return inheritance;
}

// ConnectLink ties the leg to both ends. The second flag marks the leg that leads to the generic
// object; a leg without it counts as one to a sub-type.
CPatteHeritage* AddLeg(CHeritage* inheritance, CConceptualData* end, BOOL generic)
{
    CMessageObject* leg = new CPatteHeritage;
    BOOL reuse = FALSE;
    ConnectLink(leg, inheritance, end, reuse);
    // The cast is made after ConnectLink, so the result is whatever leg points to once the
    // connection is made.
    auto* result = static_cast<CPatteHeritage*>(leg);
    if (generic)
        result->SetSecondFlag(1);
    return result;
}

// Reads two digits and skips one separator, so "03 00 " gives two bytes. Literals joined over
// several lines need the space at the end of each piece, or the steps of three fall out of line.
// The loop condition accepts a last pair without a space after it.
std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Adds the bare characters, without length or end mark; the caller has to put the length in front,
// as in "0C 00" for the 12 letters of "CVueHeritage".
void AppendText(std::vector<BYTE>& bytes, const std::string& text)
{
    for (char c : text)
        bytes.push_back(static_cast<BYTE>(c));
}

// Runs the object's checks under the given profile and returns the codes in the order they were
// reported. Messages other than 27 and 28 are left out, so further checks do not disturb the
// comparisons.
std::vector<short> CheckCodes(CMessageObject* object, CControle& profile)
{
    CResultatControle run(&profile);
    object->RunChecks(&run);
    std::vector<short> codes;
    for (int i = 0; i < run.GetMessages().GetSize(); ++i) {
        const short code = static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode();
        if (code == 27 || code == 28)
            codes.push_back(code);
    }
    return codes;
}

} // namespace

TEST(Inheritance, NewInheritanceKindLabelsAndPages)
{
    CHeritageSurEntite onEntities;
    CHeritageSurRelation onRelationships;
    EXPECT_EQ(onEntities.GetTypeCode(), 17);
    EXPECT_EQ(onRelationships.GetTypeCode(), 18);
    EXPECT_EQ(onEntities.GetKind(), CHeritage::kPartition);
    // A new inheritance is a partition, which is written as the two letters of the kinds exclusive
    // and total together.
    EXPECT_EQ(onEntities.GetKindLetters(), CString("XT"));
    EXPECT_EQ(onEntities.GetGenerationMode(), 1);
    EXPECT_EQ(onEntities.GetKindLabelId(), 2011u);
    EXPECT_EQ(onEntities.GetDefaultNameId(), 18517u);

    const UINT titles[] = {1073, 1079, 1220, 1075};
    const UINT templates[] = {147, 13015, 13050, 115};
    for (int page = 0; page < 4; ++page) {
        UINT title = 0;
        UINT dialog = 0;
        // As with other model objects, the return value is the number of pages and the title and
        // template come back through the pointers. This is asked of the relationship variant,
        // while the labels above were asked of the entity variant.
        EXPECT_EQ(onRelationships.CreatePropertyPage(page, FALSE, nullptr, &title, &dialog, nullptr), 4);
        EXPECT_EQ(title, titles[page]);
        EXPECT_EQ(dialog, templates[page]);
    }

    CVRObject* copy = nullptr;
    // Set to something other than the initial partition, since a copy that merely started afresh
    // would otherwise look right.
    onRelationships.SetKind(CHeritage::kTotal);
    onRelationships.Clone(&copy, 0, 0, FALSE);
    // The downcast gives null for any other class, so it proves that cloning through the base
    // interface keeps the relationship variant. The copy is new and belongs to the test.
    ASSERT_NE(DYNAMIC_DOWNCAST(CHeritageSurRelation, static_cast<CObject*>(copy)), nullptr);
    EXPECT_EQ(static_cast<CHeritage*>(copy)->GetKind(), CHeritage::kTotal);
    delete copy;
}

TEST(Inheritance, KindCharacteristicComparesExactly)
{
    CHeritageSurEntite inheritance;
    struct Case {
        const char* text;
        short kind;
        const char* letters;
    };
    // Case and order of the letters both count: "xt" and "TX" are not taken for "XT". An unknown
    // text sets kind 0, whose letters are empty, and does not keep the kind set by the row before.
    const Case cases[] = {{"X", 1, "X"}, {"T", 2, "T"}, {"XT", 3, "XT"}, {"xt", 0, ""}, {"TX", 0, ""}, {"", 0, ""}};
    for (const Case& c : cases) {
        inheritance.SetCharacteristic(51, c.text);
        EXPECT_EQ(inheritance.GetKind(), c.kind) << c.text;
        // Filled beforehand so that an answer of "no letters" must really clear the text.
        CString text = "stale";
        EXPECT_EQ(inheritance.GetCharacteristic(nullptr, 58, 51, text, 0, FALSE), kCaractText);
        EXPECT_EQ(text, CString(c.letters)) << "trimmed letters for " << c.text;
        EXPECT_EQ(inheritance.GetExchangeText(51), CString(c.letters));
    }
    // The import goes through the same letters: kind 0, left by the last row, becomes total.
    inheritance.ImportCharacteristic(51, "T");
    EXPECT_EQ(inheritance.GetKind(), CHeritage::kTotal);
}

TEST(Inheritance, CharacteristicsByKind)
{
    CMessageDoc doc;
    CConceptualData* person = AddEntity(doc, "PERSONNE");
    CConceptualData* client = AddEntity(doc, "CLIENT");
    CPropriete* criterion = AddProperty(doc, person, "STATUT");
    CHeritage* inheritance = AddInheritance(doc, "H1");
    inheritance->SetLibelle("Spécialisation");
    CHeritage* bare = AddInheritance(doc, "H2");
    AddLeg(inheritance, person, TRUE);
    AddLeg(inheritance, client, FALSE);
    inheritance->ChooseCriterion(criterion);

    struct Case {
        CHeritage* object;
        CObject* asker;
        WORD kind;
        WORD code;
        int result;
        const char* text;
    };
    // The kind decides who answers: 56 asks the criterion, 57 the generic object and 1 the asker.
    // Where nobody can answer, the result is still kCaractText with an empty text, as for H2,
    // which has neither legs nor criterion.
    const Case cases[] = {
        {inheritance, nullptr, 17, 51, kCaractText, "XT"},
        {inheritance, nullptr, 18, 5, kCaractText, "Spécialisation"}, // named-object code
        {inheritance, nullptr, 56, 1, kCaractText, "STATUT"}, // the criterion answers
        {inheritance, nullptr, 57, 1, kCaractText, "PERSONNE"},        // the generic object answers
        {bare, nullptr, 57, 1, kCaractText, ""},
        {bare, client, 56, 1, kCaractText, "CLIENT"}, // no criterion: the asker answers
        {bare, nullptr, 56, 1, kCaractText, ""},
        {inheritance, client, 1, 1, kCaractText, "CLIENT"},
        {inheritance, nullptr, 1, 1, kCaractText, ""},
    };
    for (const Case& c : cases) {
        CString text = "stale";
        EXPECT_EQ(c.object->GetCharacteristic(c.asker, c.kind, c.code, text, 0, FALSE), c.result)
            << c.kind << "/" << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.kind << "/" << c.code;
    }

    CResultatRequete results;
    int position = 0;
    // The enumeration lists the sub-type CLIENT and leaves out the generic PERSONNE, though both
    // hang on the inheritance by legs. The second call, with 4, returns 0.
    EXPECT_EQ(inheritance->EnumerateForEdition(1, position, &results), 1);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), client);
    EXPECT_EQ(inheritance->EnumerateForEdition(4, position, &results), 0);
}

TEST(Inheritance, ArchiveRoundTripAndVersion99)
{
    CMessageDoc doc;
    CConceptualData* person = AddEntity(doc, "PERSONNE");
    CConceptualData* client = AddEntity(doc, "CLIENT");
    CPropriete* criterion = AddProperty(doc, person, "STATUT");
    CHeritage* inheritance = AddInheritance(doc, "H1");
    CPatteHeritage* generic = AddLeg(inheritance, person, TRUE);
    AddLeg(inheritance, client, FALSE);
    // Kind, mode and view flag are set to values that differ from a new object's partition and
    // mode 1, or are switched on, so a field missed by the read would show.
    inheritance->SetKind(CHeritage::kExclusive);
    inheritance->SetGenerationMode(3);
    inheritance->SetSqlViewFlag(TRUE);
    inheritance->ChooseCriterion(criterion);

    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { inheritance->Serialize(ar); });
    // Holds none of the objects referred to, so the read can bring back just ids. That is why the
    // checks below compare ids and not pointers.
    CMessageDoc fresh;
    CHeritageSurEntite back;
    back.SetDocument(&fresh);
    vtest::Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetKind(), CHeritage::kExclusive);
    EXPECT_EQ(back.GetGenerationMode(), 3);
    EXPECT_TRUE(back.GetSqlViewFlag());
    EXPECT_EQ(back.GetCriterionId(), criterion->GetId());
    ASSERT_EQ(back.GetLegCount(), 2);
    EXPECT_EQ(back.GetOwnInheritanceLegs().GetIdAt(0), generic->GetId());
    // Writing again must give the same bytes, although neither the criterion nor the legs can be
    // found in this document: ids without an object are kept and not dropped.
    EXPECT_EQ(vtest::Hex(vtest::Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // Version 99: the named part of those files, kind "X", mode 2, one
    // placement record (sub-model 3, display word 7), and nothing more.
    std::vector<BYTE> old = FromHex("00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                    "00 00 00 00 00 10 00 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                    "01 00 00 00 00 00 00 00 01 00 02 00 01 00 FF FF 00 00 0C 00 ");
    AppendText(old, "CVueHeritage");
    for (BYTE b : FromHex("03 00 07 00 "))
        old.push_back(b);
    CMessageDoc oldDoc;
    // The version has to be set before loading, because it decides which layout the read expects.
    oldDoc.SetFileVersion(99);
    CHeritageSurEntite fromOld;
    vtest::Load(oldDoc, old, [&](CArchive& ar) { fromOld.Serialize(ar); });
    EXPECT_EQ(fromOld.GetKind(), CHeritage::kExclusive);
    EXPECT_EQ(fromOld.GetGenerationMode(), 2);
    // This layout has no place for a criterion or legs, so both must end up empty instead of being
    // read from the bytes that follow.
    EXPECT_EQ(fromOld.GetCriterionId(), 0);
    EXPECT_EQ(fromOld.GetLegCount(), 0);
    ASSERT_EQ(fromOld.GetLegacyPlacements().GetCount(), 1);

    // Placing the figure in sub-model 3 consumes that record.
    std::vector<BYTE> entryBytes = FromHex("FF FF 00 00 0C 00 ");
    // The figure carries sub-model 3 like the stored record but display word 0 where the record
    // has 7, so the match cannot rest on the display word.
    AppendText(entryBytes, "CVueHeritage");
    for (BYTE b : FromHex("03 00 00 00 "))
        entryBytes.push_back(b);
    CObject* entry = nullptr;
    // The archive creates this object on the heap and the test keeps it: InitPlacedFigure uses it
    // without taking it over, hence the delete at the end.
    vtest::Load(oldDoc, entryBytes, [&](CArchive& ar) { entry = ar.ReadObject(RUNTIME_CLASS(CVueHeritage)); });
    fromOld.InitPlacedFigure(nullptr, nullptr, entry);
    EXPECT_EQ(fromOld.GetLegacyPlacements().GetCount(), 0);
    delete entry;
}

TEST(Inheritance, ChecksForMissingGenericAndSubTypes)
{
    CControle profile("P", 1, "");
    // Both codes have to be in the profile for their checks to be reported. The items are made for
    // 17, the type code of the inheritances that AddInheritance creates, and are handed to the
    // profile, which keeps them.
    for (short code : {27, 28})
        profile.AddItem(new CControleItem(code, 3000 + code, 17, 2, FALSE));
    struct Case {
        bool generic;
        bool subType;
        std::vector<short> expected;
    };
    // Code 27 reports a missing generic object and 28 a missing sub-type. They are independent: an
    // inheritance without legs gives both, in that order, and one leg of each sort silences both.
    const Case cases[] = {{false, false, {27, 28}}, {true, false, {28}}, {false, true, {27}}, {true, true, {}}};
    for (const Case& c : cases) {
        CMessageDoc doc;
        CHeritage* inheritance = AddInheritance(doc, "H");
        if (c.generic)
            AddLeg(inheritance, AddEntity(doc, "G"), TRUE);
        if (c.subType)
            AddLeg(inheritance, AddEntity(doc, "S"), FALSE);
        EXPECT_EQ(CheckCodes(inheritance, profile), c.expected) << c.generic << c.subType;
    }
}

TEST(Inheritance, CriterionKeepsBothSidesInStep)
{
    CMessageDoc doc;
    CConceptualData* person = AddEntity(doc, "PERSONNE");
    CPropriete* statut = AddProperty(doc, person, "STATUT");
    CPropriete* genre = AddProperty(doc, person, "GENRE");
    CHeritage* inheritance = AddInheritance(doc, "H");
    CPatteHeritage* generic = AddLeg(inheritance, person, TRUE);
    AddLeg(inheritance, AddEntity(doc, "CLIENT"), FALSE);

    // The block is opened as the property page would do it; ChooseCriterion is what ends it. The
    // later choices in this test run without an open block and must work as well.
    doc.BeginUndo(CHeritage::kCriterionUndoLabel);
    inheritance->ChooseCriterion(statut);
    EXPECT_FALSE(doc.IsRecordingUndo()) << "the choice closes the page's undo block";
    EXPECT_EQ(inheritance->GetCriterion(), statut);
    ASSERT_EQ(statut->GetLinkedCount(), 1);
    // The property refers back by the inheritance's id, which is what lets either side be cleaned
    // up when the other is deleted.
    EXPECT_EQ(statut->GetLinkedCodes()[0], static_cast<DWORD>(inheritance->GetId()));
    // The leg to the generic object shows the criterion's short name. It follows the choice and is
    // emptied again when the criterion is taken away.
    EXPECT_EQ(generic->GetLabel(), statut->GetShortName());

    inheritance->ChooseCriterion(statut);
    EXPECT_EQ(statut->GetLinkedCount(), 1) << "choosing it again lists it once";
    // Changing the criterion must release the old property before or while the new one is linked;
    // otherwise STATUT would still list an inheritance that no longer uses it.
    inheritance->ChooseCriterion(genre);
    EXPECT_EQ(statut->GetLinkedCount(), 0);
    EXPECT_EQ(genre->GetLinkedCount(), 1);
    inheritance->ChooseCriterion(nullptr);
    EXPECT_EQ(genre->GetLinkedCount(), 0);
    EXPECT_EQ(inheritance->GetCriterionId(), 0);
    EXPECT_TRUE(generic->GetLabel().IsEmpty());

    // Deleting the criterion clears it on the inheritance; deleting the
    // inheritance releases its criterion and takes its legs along.
    inheritance->ChooseCriterion(genre);
    doc.DeleteObject(genre, 0);
    EXPECT_EQ(inheritance->GetCriterion(), nullptr);
    EXPECT_EQ(inheritance->GetCriterionId(), 0);
    inheritance->ChooseCriterion(statut);
    // The id is taken beforehand, because the leg goes away with the inheritance and its pointer
    // must not be used after that.
    const LONG legId = generic->GetId();
    doc.DeleteObject(inheritance, 0);
    EXPECT_EQ(statut->GetLinkedCount(), 0);
    EXPECT_EQ(doc.FindById(legId), nullptr);
    // The entity itself stays, but its list of inheritance legs must no longer mention the deleted
    // one.
    EXPECT_EQ(person->GetInheritanceLegs().GetCount(), 0);

    // An id that no longer resolves counts as no criterion.
    CHeritage* other = AddInheritance(doc, "H2");
    other->AttachLinkedObject(16, statut, -1, 0, CString());
    EXPECT_EQ(other->GetCriterion(), statut);
    CHeritageSurEntite loose;
    // The criterion is stored as an id and looked up through the document when asked for. This
    // object was never added to one, so the link leaves it without a criterion to return, where H2
    // above finds STATUT.
    loose.AttachLinkedObject(17, statut, -1, 0, CString());
    EXPECT_EQ(loose.GetCriterion(), nullptr) << "no document to resolve it";
}

TEST(Inheritance, PasteRelinksTheCriterionByName)
{
    // Comes first so that it is already in place when the general options, which belong to no
    // single document, are changed in the next statement.
    vtest::IsolatedSettings settings;
    GetOptionsGenerales()->SetProposeSubscription(FALSE);
    CMessageDoc source;
    CMessageDoc target;
    for (CMessageDoc* doc : {&source, &target}) {
        doc->SetModelKind(CMessageDoc::kConceptual);
        // Keeps both documents from asking the user anything while copying and pasting.
        doc->SetInteractive(FALSE);
    }
    // Different keys make the two documents separate models, so that the ids of one mean nothing
    // in the other.
    source.SetModelKey(0x1111);
    target.SetModelKey(0x2222);
    CPropriete* criterion = AddProperty(source, AddEntity(source, "PERSONNE"), "STATUT");
    CHeritage* inheritance = AddInheritance(source, "H");
    inheritance->ChooseCriterion(criterion);
    // Shifts the ids in the target by one. STATUT is the second object in the source but the third
    // here, where the second is PERSONNE; a paste that relinked by id would therefore pick the
    // wrong object.
    AddEntity(target, "FILLER");
    CPropriete* there = AddProperty(target, AddEntity(target, "PERSONNE"), "STATUT");

    CObList list;
    list.AddTail(inheritance);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.AttachArchive(ar);
        source.WriteClipboardData(ar, nullptr, &list, 3);
        // Closing flushes what the archive still buffers; the bytes are taken out of the file
        // after that, or the payload could be short.
        ar.Close();
    }
    const std::vector<BYTE> payload = file.Detach();
    CMemFile in(payload);
    CArchive ar(&in, CArchive::load);
    target.AttachArchive(ar);
    POINT origin{};
    // Reading and pasting are two steps: this call takes in the data, and PasteIntoView then puts
    // the objects into the model.
    target.ReadClipboardData(ar, nullptr, &origin);
    ASSERT_TRUE(target.PasteIntoView(nullptr, {0, 0}));

    auto* pasted = DYNAMIC_DOWNCAST(CHeritage, target.FindObject(17, "H"));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetCriterion(), there);
    // The back reference must be made on the target's own property and name the pasted
    // inheritance, not the id that it had in the source.
    ASSERT_EQ(there->GetLinkedCount(), 1);
    EXPECT_EQ(there->GetLinkedCodes()[0], static_cast<DWORD>(pasted->GetId()));
    EXPECT_EQ(inheritance->GetCriterion(), criterion) << "the source keeps its criterion";
}

TEST(Inheritance, ConsolidationOfLegs)
{
    CMessageDoc first;
    CMessageDoc second;
    CHeritage* mine = AddInheritance(first, "H");
    CHeritage* theirs = AddInheritance(second, "H");
    AddLeg(mine, AddEntity(first, "PERSONNE"), TRUE);
    AddLeg(mine, AddEntity(first, "CLIENT"), FALSE)->SetLabel("L");
    AddLeg(mine, AddEntity(first, "agent"), FALSE);
    // The generic objects differ in case alone, "PERSONNE" here and "personne" there, and have to
    // be treated as the same. FOURNISSEUR exists in the target alone, so its leg is the one to be
    // removed.
    CPatteHeritage* genericThere = AddLeg(theirs, AddEntity(second, "personne"), TRUE);
    CPatteHeritage* stale = AddLeg(theirs, AddEntity(second, "FOURNISSEUR"), FALSE);
    CConceptualData* clientThere = AddEntity(second, "CLIENT");
    mine->AddEquivalent(mine);
    mine->AddEquivalent(theirs);

    CObList entries;
    mine->ListConsolidationEntries(&entries);
    std::vector<CString> names;
    for (POSITION pos = entries.GetHeadPosition(); pos;)
        names.push_back(static_cast<CMessageLink*>(entries.GetNext(pos))->GetSecondEnd()->GetName());
    // The generic leg comes first, then the sub-types by name ignoring case: "agent" stands before
    // "CLIENT" although it was connected later and capitals would sort first in a plain
    // comparison.
    EXPECT_EQ(names, (std::vector<CString>{"PERSONNE", "agent", "CLIENT"}));

    EXPECT_EQ(mine->CompareLinksForConsolidation(nullptr), 1);
    CObList records;
    // With a list, the difference is delivered as a record and the call returns 0; without one, as
    // above, it returns 1.
    EXPECT_EQ(mine->CompareLinksForConsolidation(&records), 0);
    ASSERT_EQ(records.GetCount(), 1);
    EXPECT_EQ(static_cast<CCaractConsolidation*>(records.GetHead())->GetDiffers(), 1);
    EXPECT_EQ(static_cast<CCaractConsolidation*>(records.GetHead())->GetOwnerWord(), 40519u);
    DeleteConsolidationList(records);

    // The trial run answers whether every end can be found in the target. It fails for "agent"
    // until the next statement adds AGENT, which matches in spite of its case.
    EXPECT_FALSE(mine->ApplyConsolidation(TRUE)) << "no AGENT in the target model";
    CConceptualData* agentThere = AddEntity(second, "AGENT");
    EXPECT_TRUE(mine->ApplyConsolidation(TRUE));
    EXPECT_EQ(theirs->GetLegCount(), 2) << "a test changes nothing";

    // Saved now because applying the consolidation deletes the leg, after which the pointer may
    // not be used.
    const LONG staleId = stale->GetId();
    EXPECT_TRUE(mine->ApplyConsolidation(FALSE));
    EXPECT_EQ(theirs->GetGenericObject(), genericThere->GetSecondEnd());
    CObList subTypes;
    theirs->GetSubTypes(&subTypes);
    ASSERT_EQ(subTypes.GetCount(), 2);
    // The new sub-type legs follow the order in which the source was connected, CLIENT then agent,
    // not the sorted order of the entries listed above.
    EXPECT_EQ(subTypes.GetHead(), clientThere);
    EXPECT_EQ(subTypes.GetTail(), agentThere);
    EXPECT_EQ(second.FindById(staleId), nullptr);
    ASSERT_EQ(clientThere->GetInheritanceLegs().GetCount(), 1);
    // The label travels with the leg: "L" was set on the source's CLIENT leg, and the target had
    // no leg to CLIENT before.
    EXPECT_EQ(static_cast<CMessageLink*>(clientThere->GetInheritanceLegs().GetObjectAt(0))->GetLabel(), CString("L"));
    EXPECT_EQ(genericThere->GetSecondFlag(), 1) << "the matched generic leg keeps its mark";
}

TEST(Inheritance, ACycleOfInheritancesEndsEveryWalk)
{
    CMessageDoc doc;
    CConceptualData* a = AddEntity(doc, "A");
    CConceptualData* b = AddEntity(doc, "B");
    CHeritage* ab = AddInheritance(doc, "H1");
    CHeritage* ba = AddInheritance(doc, "H2");
    // H1 leads from generic A to B and H2 from generic B back to A. Any walk that follows
    // inheritances without remembering where it has been would run forever here, so a fault shows
    // as a hang or a stack overflow rather than a failed comparison.
    AddLeg(ab, a, TRUE);
    AddLeg(ab, b, FALSE);
    AddLeg(ba, b, TRUE);
    AddLeg(ba, a, FALSE);

    CMapIdToOb objects;
    CMapIdToOb links;
    CDWordArray ids;
    ab->CollectLinkIds(&objects, &links, &ids);
    CObject* found = nullptr;
    // Both entities must be reached, so ending the walk must not mean stopping too early.
    EXPECT_TRUE(objects.Lookup(a->GetId(), found));
    EXPECT_TRUE(objects.Lookup(b->GetId(), found));
    EXPECT_GE(links.GetCount(), 2);

    CControle profile("P", 1, "");
    for (short code : {27, 28})
        profile.AddItem(new CControleItem(code, 3000 + code, 17, 2, FALSE));
    // Each inheritance has a generic object and a sub-type, so neither 27 nor 28 applies even
    // though the two form a ring.
    EXPECT_TRUE(CheckCodes(ab, profile).empty());
    // Neither entity has any property, so the answer has to be no after looking through the
    // inheritances.
    EXPECT_FALSE(a->HasIdentifier());
    CString text;
    EXPECT_EQ(ab->GetCharacteristic(nullptr, 57, 1, text, 0, FALSE), kCaractText);
    // The generic object of H1 answers for itself; the ring does not lead the question on to B.
    EXPECT_EQ(text, CString("A"));
}


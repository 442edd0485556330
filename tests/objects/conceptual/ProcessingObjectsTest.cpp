/*
 * Exercises messages, state objects, references, work stations and data views in small models
 * built in memory. Current formats are checked by storing an object, loading it into a fresh
 * document and storing it again; older formats are written field by field and read under the
 * matching file version. Around that, the tests cover characteristics, model checks, link lists,
 * cloning and the clipboard. Texts handed to a query often start as "stale", so that an answer
 * which leaves them untouched is noticed. References and state objects are also followed through
 * renames, within a model and across the open ones.
 */
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/StateTypes.h"

#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/DocumentHeader.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "foundation/Polylines.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "ProcessingFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::AddNamed;
using vtest::CheckCodes;
using vtest::Connect;
using vtest::OldBytes;
using vtest::WriteOldBase;

// A plain method object under any type code, enough to be the end of a link: 62 for a sender or
// receiver, 66 for an activity.
CMethodObject* AddUnit(CMessageDoc& doc, WORD type, const char* name)
{
    auto* unit = new CMethodObject;
    unit->SetTypeCode(type);
    unit->SetName(name);
    doc.AddObject(unit);
    return unit;
}

// One word record of that class: sub-model code, display word.
void WriteWordRecord(CArchive& ar, const char* className, WORD subModel, WORD word)
{
    const CString name(className);
    // The archive's own form for the first object of a class: the new-class tag 0xFFFF, a schema
    // number, the length of the class name and the name without a terminator. ReadObject needs
    // exactly this to find and create the class.
    ar << WORD(0xFFFF) << WORD(0) << static_cast<WORD>(name.GetLength());
    ar.Write(static_cast<LPCTSTR>(name), static_cast<UINT>(name.GetLength()));
    ar << subModel << word;
}

// Stores the object, loads the bytes into the second one and stores that again; both results must
// match, compared as hex so that a difference can be read. The bytes are returned for further
// checks. Callers declare the fresh document before the object, so the object is destroyed first.
template <class T> std::vector<unsigned char> RoundTrip(CMessageDoc& doc, T* object, T& back, CMessageDoc& fresh)
{
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { object->Serialize(ar); });
    // Set before loading, so that the object already belongs to the fresh document when it reads
    // itself.
    back.SetDocument(&fresh);
    vtest::Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(vtest::Hex(vtest::Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));
    return bytes;
}

} // namespace

// --- Messages --------------------------------------------------------------------------------

TEST(ProcessingObjects, MessageRoundTripCloneAndClipboard)
{
    CMessageDoc doc;
    CMethodObject* actor = AddUnit(doc, 62, "CLIENT");
    CMethodObject* desk = AddUnit(doc, 62, "GUICHET");
    auto* message = AddNamed<CMessage>(doc, "COMMANDE");
    message->SetSupport("Courrier");
    message->SetFrequency("20");
    message->ImportCharacteristic(69, "semaine");
    // One link on each side: the actor sends the message, the desk receives it. The tests below
    // tell the two lists apart by these ids.
    CMessageLink* in = Connect(actor, message);
    CMessageLink* out = Connect(message, desk);
    // "semaine" in lower case was accepted as unit 3: unaccented letters are matched without
    // regard to case.
    EXPECT_EQ(message->GetTimeUnit(), 3);

    CMessageDoc fresh;
    CMessage back;
    RoundTrip(doc, message, back, fresh);
    EXPECT_EQ(back.GetSupport(), CString("Courrier"));
    EXPECT_EQ(back.GetFrequency(), CString("20"));
    EXPECT_EQ(back.GetTimeUnit(), 3);
    ASSERT_EQ(back.GetIncomingLinks().GetCount(), 1);
    EXPECT_EQ(back.GetIncomingLinks().GetIdAt(0), in->GetId());
    ASSERT_EQ(back.GetOutgoingLinks().GetCount(), 1);
    EXPECT_EQ(back.GetOutgoingLinks().GetIdAt(0), out->GetId());

    CMessageObject* found = nullptr;
    EXPECT_TRUE(message->FindLinkWith(desk, &found));
    EXPECT_EQ(found, out);
    EXPECT_FALSE(message->FindLinkWith(actor, &found)) << "only links leaving the message";

    // A clone keeps the support and the time unit either way, but the outgoing links only on
    // request. It is not added to the model, so the test deletes it.
    for (BOOL withLinks : {FALSE, TRUE}) {
        CVRObject* copy = nullptr;
        message->Clone(&copy, 0, 0, withLinks);
        auto* clone = DYNAMIC_DOWNCAST(CMessage, static_cast<CObject*>(copy));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetSupport(), CString("Courrier"));
        EXPECT_EQ(clone->GetTimeUnit(), 3);
        EXPECT_EQ(clone->GetOutgoingLinks().GetCount(), withLinks ? 1 : 0);
        delete copy;
    }

    // Through the clipboard neither list travels.
    doc.SetClipboardMode(TRUE);
    // Clipboard mode is on just while the bytes are written, and the receiving document has it on
    // as well, so both sides leave out the link lists.
    const auto clipped = vtest::Store(doc, [&](CArchive& ar) { message->Serialize(ar); });
    doc.SetClipboardMode(FALSE);
    CMessageDoc target;
    target.SetClipboardMode(TRUE);
    CMessage pasted;
    vtest::Load(target, clipped, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetSupport(), CString("Courrier"));
    EXPECT_EQ(pasted.GetOutgoingLinks().GetCount() + pasted.GetIncomingLinks().GetCount(), 0);

    // Deleting the message deletes its links, and the units forget them.
    const LONG outId = out->GetId();
    doc.DeleteObject(message, 0);
    EXPECT_EQ(doc.FindById(outId), nullptr);
}

TEST(ProcessingObjects, MessageOlderBranches)
{
    // Version 25: the frequency is a number; a display word follows the unit.
    const auto v25 = OldBytes(25, [](CArchive& ar) {
        WriteOldBase(ar, 25, 61, "M");
        // Support, frequency as the number 12, unit 2 and display word 7. The reader has to turn
        // the number into the text "12".
        ar << CString("Fax") << DWORD(12) << WORD(2) << WORD(7);
    });
    CMessageDoc doc25;
    // The reader chooses its branch by the document's file version, so this must come before the
    // load.
    doc25.SetFileVersion(25);
    CMessage m25;
    vtest::Load(doc25, v25, [&](CArchive& ar) { m25.Serialize(ar); });
    EXPECT_EQ(m25.GetSupport(), CString("Fax"));
    EXPECT_EQ(m25.GetFrequency(), CString("12"));
    EXPECT_EQ(m25.GetTimeUnit(), 2);
    EXPECT_EQ(m25.GetLegacyDisplayWord(), 7);

    // Version 99: a dropped list and word, then the display records; no link lists.
    const auto v99 = OldBytes(99, [](CArchive& ar) {
        WriteOldBase(ar, 99, 61, "M");
        // Support, frequency already as text, unit 5 and display word 9. The empty list and the
        // word after them are read and dropped; if either were skipped, the count of display
        // records would be taken from the wrong place.
        ar << CString("Fax") << CString("4") << WORD(5) << WORD(9);
        ar.WriteCount(0);
        ar << WORD(0);
        ar.WriteCount(1);
        // The one record kept belongs to sub-model 3, the number the placement entries below are
        // matched against.
        WriteWordRecord(ar, "CVueMessage", 3, 11);
    });
    CMessageDoc doc99;
    doc99.SetFileVersion(99);
    CMessage m99;
    vtest::Load(doc99, v99, [&](CArchive& ar) { m99.Serialize(ar); });
    EXPECT_EQ(m99.GetFrequency(), CString("4"));
    EXPECT_EQ(m99.GetLegacyDisplayWord(), 9);
    EXPECT_EQ(m99.GetOutgoingLinks().GetCount(), 0);
    ASSERT_EQ(m99.GetOldDisplayRecords().GetCount(), 1);

    // The record of the placement entry's sub-model is consumed; another one is not.
    const auto entryBytes = OldBytes(99, [](CArchive& ar) { WriteWordRecord(ar, "CVueMessage", 4, 0); });
    CObject* other = nullptr;
    vtest::Load(doc99, entryBytes, [&](CArchive& ar) { other = ar.ReadObject(RUNTIME_CLASS(CVueMessage)); });
    // The entry is for sub-model 4 and the kept record for 3, so nothing is used up. The entry
    // stays the test's own and is deleted here.
    m99.InitPlacedFigure(nullptr, nullptr, other);
    EXPECT_EQ(m99.GetOldDisplayRecords().GetCount(), 1);
    delete other;
    const auto sameBytes = OldBytes(99, [](CArchive& ar) { WriteWordRecord(ar, "CVueMessage", 3, 0); });
    CObject* same = nullptr;
    vtest::Load(doc99, sameBytes, [&](CArchive& ar) { same = ar.ReadObject(RUNTIME_CLASS(CVueMessage)); });
    m99.InitPlacedFigure(nullptr, nullptr, same);
    EXPECT_EQ(m99.GetOldDisplayRecords().GetCount(), 0);
    delete same;

    // Old link records rebuild the lists.
    CMessageDoc doc;
    auto* message = AddNamed<CMessage>(doc, "M");
    auto* link = new CMessageLink;
    doc.AddObject(link);
    // The same link is attached under both codes and must end up once among the incoming links and
    // not at all among the outgoing ones.
    message->AttachLinkedObject(41, link, -1, 0, CString());
    message->AttachLinkedObject(39, link, -1, 0, CString());
    EXPECT_EQ(message->GetIncomingLinks().GetCount(), 1);
    EXPECT_EQ(message->GetOutgoingLinks().GetCount(), 0);
}

TEST(ProcessingObjects, MessageCharacteristicsAndExchange)
{
    CMessageDoc doc;
    CMethodObject* actor = AddUnit(doc, 62, "CLIENT");
    auto* message = AddNamed<CMessage>(doc, "COMMANDE");
    message->SetCharacteristic(68, "Courrier");
    // É and é are not treated as the same letter, so this label matches no unit and the unit stays
    // 0. The exact spelling further down gives 8.
    message->SetCharacteristic(69, "ANNÉE");
    message->SetCharacteristic(70, "3");
    EXPECT_EQ(message->GetTimeUnit(), 0) << "accented letters keep their case";
    message->SetCharacteristic(69, "Année");
    EXPECT_EQ(message->GetTimeUnit(), 8);

    struct Case {
        CObject* asker;
        WORD kind;
        WORD code;
        const char* text;
    };
    // The first four rows ask for the message's own data. For another type the answer comes from
    // the asker: with the actor, type 62 gives "CLIENT"; without an asker the text must be
    // emptied, not left as it was.
    const Case cases[] = {
        {nullptr, 61, 68, "Courrier"}, {nullptr, 61, 69, "Année"}, {nullptr, 61, 70, "3"},
        {nullptr, 61, 1, "COMMANDE"},  {actor, 62, 1, "CLIENT"},   {nullptr, 62, 1, ""},
    };
    for (const Case& c : cases) {
        CString text = "stale";
        EXPECT_EQ(message->GetCharacteristic(c.asker, c.kind, c.code, text, 0, FALSE), kCaractText) << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.kind << "/" << c.code;
    }
    EXPECT_EQ(message->GetExchangeText(69), CString("Année"));
    // An unknown label puts the unit back from 8 to 0 instead of keeping the previous one.
    message->ImportCharacteristic(69, "Inconnue");
    CString text = "stale";
    message->GetCharacteristic(nullptr, 61, 69, text, 0, FALSE);
    EXPECT_TRUE(text.IsEmpty()) << "unit 0 shows no label";

    // A unit outside the table (a damaged file) has no label and counts as undefined.
    const auto bad = OldBytes(142, [](CArchive& ar) {
        CMessage source;
        source.SetFrequency("1");
        source.SetCharacteristic(69, "Semestre");
        source.Serialize(ar);
    });
    // The unit (7) follows the frequency text "1".
    auto patched = bad;
    // The end of the stored frequency and the unit after it: length 1, the character "1", then 7
    // as a word with its low byte first, which is what "Semestre" is stored as.
    const std::vector<unsigned char> unit = {0x01, '1', 0x07, 0x00};
    auto at = std::search(patched.begin(), patched.end(), unit.begin(), unit.end());
    ASSERT_NE(at, patched.end());
    // Replaces the low byte of the unit, turning 7 into 12. The length of the data does not
    // change, so everything after it still lines up.
    at[2] = 12;
    CMessageDoc fresh;
    CMessage damaged;
    vtest::Load(fresh, patched, [&](CArchive& ar) { damaged.Serialize(ar); });
    // The number is loaded as it stands; it is the label and the check that have to cope with it.
    ASSERT_EQ(damaged.GetTimeUnit(), 12);
    text = "stale";
    damaged.GetCharacteristic(nullptr, 61, 69, text, 0, FALSE);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(CheckCodes(&damaged, {59}, 61), std::vector<short>{59});
}

TEST(ProcessingObjects, MessageChecksAndEditions)
{
    CMessageDoc doc;
    CMethodObject* actor = AddUnit(doc, 62, "CLIENT");
    CMethodObject* activity = AddUnit(doc, 66, "SAISIR");
    auto* full = AddNamed<CMessage>(doc, "COMMANDE");
    full->SetSupport("Courrier");
    full->SetFrequency("2");
    full->SetCharacteristic(69, "Jour");
    Connect(actor, full);
    Connect(full, activity);
    auto* bare = AddNamed<CMessage>(doc, "VIDE");

    const std::vector<short> checks = {58, 59, 60, 56, 57, 83};
    // Support, frequency, unit and a link on each side are all present, which leaves only 83.
    EXPECT_EQ(CheckCodes(full, checks, 61), std::vector<short>{83});
    // The helper returns the codes in the order they are reported. Comparing with the whole list
    // therefore also fixes that order: 58, 59, 60, 56, 57, 83.
    EXPECT_EQ(CheckCodes(bare, checks, 61), checks);

    // A registered reference object passes 83.
    CProjectObject* registration = doc.GetHeader()->FindRegistrationByName(61, "COMMANDE");
    ASSERT_NE(registration, nullptr);
    doc.GetHeader()->SetReferenceObject(registration, "VUE", "/models/other.mcd");
    EXPECT_TRUE(CheckCodes(full, checks, 61).empty());

    CResultatRequete results;
    // The position chooses the direction: 53 with type 66 gives the activities that receive the
    // message, 52 with type 62 gives its senders.
    int position = 53;
    full->EnumerateForEdition(66, position, &results);
    ASSERT_EQ(results.GetResults().GetCount(), 1);
    EXPECT_EQ(results.GetResults().GetHead(), activity);
    CResultatRequete incoming;
    position = 52;
    full->EnumerateForEdition(62, position, &incoming);
    ASSERT_EQ(incoming.GetResults().GetCount(), 1);
    EXPECT_EQ(incoming.GetResults().GetHead(), actor);
    CResultatRequete none;
    full->EnumerateForEdition(66, position, &none);
    EXPECT_EQ(none.GetResults().GetCount(), 0) << "no activity sends the message";

    CLienMetaModele toActivities(61, 83, 66, 0, "", 1);
    CResultatRequete linked;
    full->CollectLinkedObjects(&linked, &toActivities);
    EXPECT_EQ(linked.GetResults().GetCount(), 1);
    // Same link code, other target type. The message does have a link with a unit of type 62, but
    // that one is its sender, so nothing is collected.
    CLienMetaModele wrongTarget(61, 83, 62, 0, "", 1);
    CResultatRequete empty;
    full->CollectLinkedObjects(&empty, &wrongTarget);
    EXPECT_EQ(empty.GetResults().GetCount(), 0);
}

// --- State objects ------------------------------------------------------------------------------

TEST(ProcessingObjects, StateNameParts)
{
    struct Case {
        const char* name;
        const char* object;
        const char* type;
        const char* state;
    };
    // The object name ends at the first dot and the state name starts after the last one; whatever
    // lies between is the state type, dots included. "A.B.C.D" gives "A", "B.C" and "D". One dot
    // leaves the type empty, none leaves only the object name.
    const Case cases[] = {
        {"CLIENT.Statut.Actif", "CLIENT", "Statut", "Actif"},
        {"CLIENT.Actif", "CLIENT", "", "Actif"},
        {"CLIENT", "CLIENT", "", ""},
        {"A.B.C.D", "A", "B.C", "D"},
    };
    for (const Case& c : cases) {
        CEtatObject state;
        state.SetName(c.name);
        EXPECT_EQ(state.GetObjectName(), CString(c.object)) << c.name;
        EXPECT_EQ(state.GetStateTypeName(), CString(c.type)) << c.name;
        EXPECT_EQ(state.GetStateName(), CString(c.state)) << c.name;
        EXPECT_EQ(state.GetShortName(), CString(c.state)) << c.name;
    }
    CEtatObject state;
    state.SetName("CLIENT.Statut.Actif");
    // An empty separator stands for " : ", any other text is used as given. The object name is
    // left out in both cases.
    EXPECT_EQ(state.GetDisplayName("", FALSE), CString("Statut : Actif"));
    EXPECT_EQ(state.GetDisplayName("/", FALSE), CString("Statut/Actif"));
}

TEST(ProcessingObjects, StateArchiveBranchesAndCharacteristics)
{
    CMessageDoc doc;
    auto* state = AddNamed<CEtatObject>(doc, "COMMANDE.Etat.Livrée");
    state->SetObjectType(5);
    state->SetDescription("Livrée au client");
    state->SetSupport("Papier");
    CMessageDoc fresh;
    CEtatObject back;
    RoundTrip(doc, state, back, fresh);
    EXPECT_EQ(back.GetObjectType(), 5);
    EXPECT_EQ(back.GetDescription(), CString("Livrée au client"));
    EXPECT_EQ(back.GetSupport(), CString("Papier"));

    // Up to version 105 a display word sits between type and description; from 106 on it is gone.
    for (WORD version : {105, 106}) {
        const auto bytes = OldBytes(version, [&](CArchive& ar) {
            // A message writes the part a state object shares with it; the state's own fields
            // follow by hand. Were the word 33 read or skipped under the wrong version, the
            // description "D" would no longer be found in its place.
            CMessage base;
            base.Serialize(ar);
            ar << WORD(5);
            if (version <= 105)
                ar << WORD(33);
            ar << CString("D");
        });
        CMessageDoc old;
        old.SetFileVersion(version);
        CEtatObject read;
        vtest::Load(old, bytes, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetObjectType(), 5) << version;
        EXPECT_EQ(read.GetDescription(), CString("D")) << version;
        EXPECT_EQ(read.GetStateLegacyDisplayWord(), version <= 105 ? 33 : 0) << version;
    }

    struct Case {
        WORD kind;
        WORD code;
        int result;
        const char* text;
    };
    // For type 71 the codes give the parts of the name: 1 the state, 35 the state type, 90 the
    // object. The description under 8 is answered as long text. Type 61 falls back on the message
    // part, hence the support "Papier".
    const Case cases[] = {
        {71, 1, kCaractText, "Livrée"}, {71, 8, kCaractLongText, "Livrée au client"}, {71, 35, kCaractText, "Etat"},
        {71, 90, kCaractText, "COMMANDE"}, {71, 93, kCaractText, ""}, // no object kinds registered here
        {61, 68, kCaractText, "Papier"},
    };
    for (const Case& c : cases) {
        CString text = "stale";
        EXPECT_EQ(state->GetCharacteristic(nullptr, c.kind, c.code, text, 0, FALSE), c.result) << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.kind << "/" << c.code;
    }
    // The name cannot be imported under code 1 and stays whole, while the description under 8 is
    // replaced.
    state->ImportCharacteristic(1, "AUTRE");
    state->ImportCharacteristic(8, "Nouvelle");
    EXPECT_EQ(state->GetName(), CString("COMMANDE.Etat.Livrée"));
    EXPECT_EQ(state->GetDescription(), CString("Nouvelle"));
    EXPECT_EQ(state->CreatePropertyPage(0, FALSE, nullptr, nullptr, nullptr, nullptr), 0);

    CVRObject* copy = nullptr;
    state->Clone(&copy, 0, 0, FALSE);
    auto* clone = DYNAMIC_DOWNCAST(CEtatObject, static_cast<CObject*>(copy));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetObjectType(), 5);
    EXPECT_EQ(clone->GetDescription(), CString("Nouvelle"));
    delete copy;
}

TEST(ProcessingObjects, StateTypeRenameRefusesATakenName)
{
    CMessageDoc doc;
    auto* active = AddNamed<CEtatObject>(doc, "CLIENT.Statut.Actif");
    // Takes the name the first rename would lead to. That rename must fail and leave the state
    // object as it was, not half renamed.
    AddNamed<CEtatObject>(doc, "CLIENT.Catégorie.Actif");
    EXPECT_FALSE(active->SetStateTypeName("Catégorie"));
    EXPECT_EQ(active->GetName(), CString("CLIENT.Statut.Actif"));
    EXPECT_TRUE(active->SetStateTypeName("Situation"));
    EXPECT_EQ(active->GetName(), CString("CLIENT.Situation.Actif"));
    // The model's search by name has to follow: the new name leads to the same object and the old
    // one to nothing.
    EXPECT_EQ(doc.FindObject(71, "CLIENT.Situation.Actif"), active);
    EXPECT_EQ(doc.FindObject(71, "CLIENT.Statut.Actif"), nullptr);
}

TEST(ProcessingObjects, RenamedStateTypeFollowsInTheStateObjectsOfEveryOpenModel)
{
    vtest::InstalledTemplates app;
    auto* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CMessageDoc), nullptr, nullptr);
    app.AddDocTemplate(kind);
    CMessageDoc owning;
    CMessageDoc first;
    CMessageDoc second;
    CMessageDoc closed; // not among the application's documents
    // The renaming reaches models through the application's templates. Only these two documents
    // are listed there; neither the closed one nor the one holding the entity is.
    kind->AddDocument(&first);
    kind->AddDocument(&second);
    auto* client = AddNamed<CEntite>(owning, "CLIENT");
    // A name changes only if the object name and the state type match exactly, case included, the
    // object type is 1, the model is open and the new name is free in that model. The two Clos
    // rows go together: the second occupies the name the first would take.
    const struct {
        CMessageDoc* model;
        const char* name;
        short objectType;
        const char* after;
    } cases[] = {
        {&first, "CLIENT.Statut.Actif", 1, "CLIENT.Situation.Actif"},
        {&second, "CLIENT.Statut.Radié", 1, "CLIENT.Situation.Radié"},
        {&first, "client.Statut.Inactif", 1, "client.Statut.Inactif"},   // another object name
        {&first, "CLIENT.statut.Inactif", 1, "CLIENT.statut.Inactif"},   // another state type
        {&second, "CLIENT.Statut.Actif", 5, "CLIENT.Statut.Actif"},      // a table's
        {&second, "CLIENT.Statut.Clos", 1, "CLIENT.Statut.Clos"},        // the new name is taken
        {&second, "CLIENT.Situation.Clos", 1, "CLIENT.Situation.Clos"},
        {&closed, "CLIENT.Statut.Actif", 1, "CLIENT.Statut.Actif"},
    };
    // Runs parallel to the table: state i belongs to case i, which the comparison loop relies on.
    std::vector<CEtatObject*> states;
    for (const auto& c : cases) {
        states.push_back(AddNamed<CEtatObject>(*c.model, c.name));
        states.back()->SetObjectType(c.objectType);
    }

    // Still carries the old name "Statut", which is what the state objects are matched by; the new
    // one is passed to the call.
    const CTypeEtat stateType("Statut", "", CObList());
    stateType.RenameInStateObjects(client, "Situation");
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(states[i]->GetName(), CString(cases[i].after)) << cases[i].name;
    // The documents live on the stack, so they are taken out of the template before they are
    // destroyed; otherwise it would be left with pointers to them.
    kind->RemoveDocument(&first);
    kind->RemoveDocument(&second);
}

// --- References ---------------------------------------------------------------------------------

TEST(ProcessingObjects, ReferenceNamesCharacteristicsAndChecks)
{
    CMessageDoc doc;
    auto* reference = AddNamed<CRenvoi>(doc, "/models/ventes.mga : Livraison");
    // The name is split at " : ". The left part is returned as the linked object name and the
    // right part as the linked model name; the display name turns the two round.
    EXPECT_EQ(reference->GetLinkedObjectName(), CString("/models/ventes.mga"));
    EXPECT_EQ(reference->GetLinkedModelName(), CString("Livraison"));
    EXPECT_EQ(reference->GetDisplayName("", TRUE), CString("Livraison (/models/ventes.mga)"));
    // Renaming reports success but changes nothing, since the name comes from the linked model. A
    // data view, by contrast, answers FALSE.
    EXPECT_TRUE(reference->Rename("AUTRE"));
    EXPECT_EQ(reference->GetName(), CString("/models/ventes.mga : Livraison"));

    // The reference fills no characteristic: never a stale text.
    for (WORD code : {1, 68}) {
        CString text = "stale";
        EXPECT_EQ(reference->GetCharacteristic(nullptr, 72, code, text, 0, FALSE), 1);
        EXPECT_TRUE(text.IsEmpty()) << code;
    }

    auto* bare = AddNamed<CRenvoi>(doc, "Livraison");
    // A reference is built on the message class, has neither support nor links here and would fail
    // those checks as a message. Only 82 applies to it, and that one is raised by a name without
    // the " : " part.
    EXPECT_EQ(CheckCodes(reference, {82, 56, 57, 58}, 72), std::vector<short>{}) << "no message checks";
    EXPECT_EQ(CheckCodes(bare, {82}, 72), std::vector<short>{82});

    // Version 99: two display words after the message part.
    const auto v99 = OldBytes(99, [](CArchive& ar) {
        WriteOldBase(ar, 99, 72, "R");
        // The message part with nothing in it: empty support and frequency, unit and display word
        // 0, an empty list, a dropped word and no display records. The two words after it are the
        // reference's own.
        ar << CString() << CString() << WORD(0) << WORD(0);
        ar.WriteCount(0);
        ar << WORD(0);
        ar.WriteCount(0);
        ar << WORD(4) << WORD(6);
    });
    CMessageDoc old;
    old.SetFileVersion(99);
    CRenvoi read;
    vtest::Load(old, v99, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetLegacyWordA(), 4);
    EXPECT_EQ(read.GetLegacyWordB(), 6);

    CMessageDoc fresh;
    CRenvoi back;
    const auto bytes = RoundTrip(doc, reference, back, fresh);
    // The qualified call writes the message part alone, to be compared with the full output.
    const auto plain = vtest::Store(doc, [&](CArchive& ar) { reference->CMessage::Serialize(ar); });
    EXPECT_EQ(bytes, plain) << "nothing of its own is written";
}

TEST(ProcessingObjects, ReferenceFollowsItsRegistration)
{
    CMessageDoc doc;
    auto* reference = AddNamed<CRenvoi>(doc, "/models/ventes.mga : Livraison");
    CProjectObject* registration = doc.GetHeader()->FindRegistrationByName(72, reference->GetName());
    ASSERT_NE(registration, nullptr);
    // Changes only the registration in the header. The reference learns of it through the update
    // that follows, which brings the new right-hand part of the name and the code 7.
    doc.GetHeader()->SetDetailSubModel(registration, "Expédition", 7, "/models/ventes.mga");
    reference->UpdateExternalLink();
    EXPECT_EQ(reference->GetName(), CString("/models/ventes.mga : Expédition"));
    EXPECT_EQ(reference->GetSubModelCode(), 7);
    EXPECT_EQ(doc.FindObject(72, "/models/ventes.mga : Expédition"), reference);

    // A name without a model part keeps its name and, resolved, loses its code.
    auto* bare = AddNamed<CRenvoi>(doc, "Livraison");
    bare->UpdateExternalLink();
    EXPECT_EQ(bare->GetName(), CString("Livraison"));
    // The code is still 7 from the update above. With no model part left in the name there is
    // nothing to link to, so resolving sets it back to 0.
    reference->SetName("sans modèle");
    reference->ResolveExternalLink();
    EXPECT_EQ(reference->GetSubModelCode(), 0);
}

// --- Work stations --------------------------------------------------------------------------

TEST(ProcessingObjects, WorkStation)
{
    CMessageDoc doc;
    auto* station = AddNamed<CPosteTravail>(doc, "ACCUEIL");
    EXPECT_EQ(station->GetTypeCode(), 69);
    // Both are filled by the call; starting at 0 makes sure the dialog number checked below was
    // really written.
    UINT title = 0;
    UINT dialog = 0;
    EXPECT_EQ(station->CreatePropertyPage(0, FALSE, nullptr, &title, &dialog, nullptr), 2);
    EXPECT_EQ(dialog, 25223u);

    // The figure's right edge moves one unit left.
    CFigure figure;
    // Only the right edge may change: 300 becomes 299, while left 100 and bottom 50 stay.
    figure.SetRect(100, 10, 300, 50);
    station->InitPlacedFigure(nullptr, &figure, nullptr);
    const CRect placed = figure.GetRect();
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.right, 299);
    EXPECT_EQ(placed.bottom, 50);

    EXPECT_EQ(CheckCodes(station, {81}, 69), std::vector<short>{81}) << "no figures";

    // The station has no links, so nothing may be collected whichever type is asked for, 0
    // included.
    for (WORD target : {62, 61, 0}) {
        CLienMetaModele link(69, 137, target, 0, "", 1);
        CResultatRequete results;
        station->CollectLinkedObjects(&results, &link);
        EXPECT_EQ(results.GetResults().GetCount(), 0) << target;
    }

    const auto v99 = OldBytes(99, [](CArchive& ar) {
        WriteOldBase(ar, 99, 69, "P");
        // In this version a single display word follows the base part.
        ar << WORD(21);
    });
    CMessageDoc old;
    old.SetFileVersion(99);
    CPosteTravail read;
    vtest::Load(old, v99, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetLegacyDisplayWord(), 21);

    CMessageDoc fresh;
    CPosteTravail back;
    RoundTrip(doc, station, back, fresh);
    EXPECT_EQ(back.GetName(), CString("ACCUEIL"));
}

// --- Data views -------------------------------------------------------------------------------

TEST(ProcessingObjects, DataViewNamesAndCharacteristics)
{
    CMessageDoc doc;
    auto* view = AddNamed<CSousSchema>(doc, "GESTION.MCD : Clients");
    EXPECT_EQ(view->GetDisplayName("", FALSE), CString("Clients (GESTION.MCD)"));
    EXPECT_EQ(view->GetDisplayName("", TRUE), CString("Vue de Données : Clients (GESTION.MCD)"));
    EXPECT_EQ(view->GetShortName(), CString("Clients"));
    EXPECT_EQ(view->GetLegacyNameAlignment(), 2);
    // The name is tied to the model it comes from, so renaming is refused and reported as such.
    EXPECT_FALSE(view->Rename("Autre"));
    EXPECT_EQ(view->GetName(), CString("GESTION.MCD : Clients"));

    auto* loose = AddNamed<CSousSchema>(doc, "Clients");
    EXPECT_EQ(loose->GetDisplayName("", FALSE), CString("Clients"));
    // No model part in the name raises 78, no link to an activity raises 80. The view with a full
    // name passes 78.
    EXPECT_EQ(CheckCodes(loose, {78, 80}, 67), (std::vector<short>{78, 80}));
    EXPECT_EQ(CheckCodes(view, {78}, 67), std::vector<short>{});

    CMethodObject* activity = AddUnit(doc, 66, "SAISIR");
    struct Case {
        CObject* asker;
        WORD kind;
        WORD code;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, 67, 1, "Clients"}, {nullptr, 67, 24, "GESTION.MCD"}, {nullptr, 67, 82, ""}, // no model type
        {activity, 66, 1, "SAISIR"}, {nullptr, 70, 1, ""},
    };
    for (const Case& c : cases) {
        CString text = "stale";
        EXPECT_EQ(view->GetCharacteristic(c.asker, c.kind, c.code, text, 0, FALSE), kCaractText) << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.kind << "/" << c.code;
    }

    // The model type travels as an unsigned 16-bit number.
    EXPECT_EQ(view->GetExchangeText(82), CString("65535"));
    view->ImportCharacteristic(82, "3");
    EXPECT_EQ(view->GetModelType(), 3);
    view->ImportCharacteristic(82, "65535");
    EXPECT_EQ(view->GetModelType(), -1);
    // The model name cannot be imported either: the view keeps its full name.
    view->ImportCharacteristic(24, "AUTRE");
    EXPECT_EQ(view->GetName(), CString("GESTION.MCD : Clients"));
}

TEST(ProcessingObjects, DataViewLinksArchiveAndClipboard)
{
    CMessageDoc doc;
    auto* view = AddNamed<CSousSchema>(doc, "GESTION.MCD : Clients");
    view->SetModelType(1);
    CMethodObject* activity = AddUnit(doc, 66, "SAISIR");
    // Two links between the same ends, one of the data-view type and one of type 65. Only the
    // first belongs in the view's list.
    CMessageLink* dataLink = Connect(activity, view, CPatteSousSchema::kTypeCode);
    CMessageLink* flow = Connect(activity, view, 65);
    ASSERT_EQ(view->GetLinks().GetCount(), 1) << "a flow link is not listed";
    EXPECT_EQ(view->GetLinks().GetIdAt(0), dataLink->GetId());
    // Taking out a link that was never listed must not remove the one that is.
    view->RemoveReference(flow, 2);
    EXPECT_EQ(view->GetLinks().GetCount(), 1);

    CMessageObject* found = nullptr;
    EXPECT_TRUE(view->FindLinkWith(activity, &found));
    EXPECT_EQ(found, dataLink);
    CResultatRequete results;
    int position = 0;
    EXPECT_EQ(view->EnumerateForEdition(66, position, &results), 1);
    EXPECT_EQ(results.GetResults().GetHead(), activity);
    CLienMetaModele link95(67, 95, 66, 0, "", 1);
    CResultatRequete linked;
    view->CollectLinkedObjects(&linked, &link95);
    EXPECT_EQ(linked.GetResults().GetCount(), 1);
    // The link to the activity is enough to silence 80, which a view without links reports.
    EXPECT_EQ(CheckCodes(view, {80}, 67), std::vector<short>{});

    CMessageDoc fresh;
    CSousSchema back;
    RoundTrip(doc, view, back, fresh);
    EXPECT_EQ(back.GetModelType(), 1);
    ASSERT_EQ(back.GetLinks().GetCount(), 1);
    EXPECT_EQ(back.GetLinks().GetIdAt(0), dataLink->GetId());

    doc.SetClipboardMode(TRUE);
    const auto clipped = vtest::Store(doc, [&](CArchive& ar) { view->Serialize(ar); });
    doc.SetClipboardMode(FALSE);
    CMessageDoc target;
    target.SetClipboardMode(TRUE);
    CSousSchema pasted;
    vtest::Load(target, clipped, [&](CArchive& ar) { pasted.Serialize(ar); });
    // The links stay behind, as they would point to ids of the source model; the model type still
    // travels.
    EXPECT_EQ(pasted.GetLinks().GetCount(), 0);
    EXPECT_EQ(pasted.GetModelType(), 1);

    // Version 99 ends after the model type.
    const auto v99 = OldBytes(99, [](CArchive& ar) {
        WriteOldBase(ar, 99, 67, "V");
        ar << WORD(3);
    });
    CMessageDoc old;
    old.SetFileVersion(99);
    CSousSchema read;
    vtest::Load(old, v99, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetModelType(), 3);

    for (BOOL withLinks : {FALSE, TRUE}) {
        CVRObject* copy = nullptr;
        view->Clone(&copy, 0, 0, withLinks);
        auto* clone = DYNAMIC_DOWNCAST(CSousSchema, static_cast<CObject*>(copy));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetModelType(), 1);
        EXPECT_EQ(clone->GetLinks().GetCount(), withLinks ? 1 : 0);
        delete copy;
    }

    // Remembered before the view goes: deleting it deletes its data links too, and the id must
    // then lead nowhere.
    const LONG linkId = dataLink->GetId();
    doc.DeleteObject(view, 0);
    EXPECT_EQ(doc.FindById(linkId), nullptr);
}

TEST(ProcessingObjects, DataViewCheckPerLinkWithoutAction)
{
    CMessageDoc doc;
    auto* view = AddNamed<CSousSchema>(doc, "GESTION.MCD : Clients");
    std::vector<CPatteSousSchema*> links;
    for (const char* name : {"LIRE", "RIEN", "NEANT"}) {
        CMessageObject* link = new CPatteSousSchema;
        BOOL reuse = FALSE;
        // The activity is the first end and the view the second, so that the view takes the link
        // into its list.
        ConnectLink(link, AddUnit(doc, 66, name), view, reuse);
        links.push_back(static_cast<CPatteSousSchema*>(link));
    }
    auto* item = new CActionItem(1, "CLIENT");
    item->SetRead(TRUE);
    // LIRE gets an item that reads, RIEN an item with no access set, and NEANT no item at all. The
    // last two both count as links without action, hence 79 twice; 80 stays silent because the
    // view does have links.
    links[0]->AddAction(item);
    links[1]->AddAction(new CActionItem(1, "CLIENT"));
    EXPECT_EQ(CheckCodes(view, {79, 80}, 67), (std::vector<short>{79, 79})) << "one per link without action";
}

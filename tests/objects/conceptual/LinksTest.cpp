/*
 * Exercises links that join two model objects: the plain link and the relationship, constraint,
 * inheritance and rule legs. A link keeps its ends as ids that the document turns back into
 * objects, so the tests put ends and links into a CMessageDoc before joining them. Archive tests
 * go through Store and Load, or feed hand-written hex to the reader for older file versions. The
 * other tests drive setters, characteristics, labels and comparison, and watch the flags a leg
 * derives from its second end. The expected bytes and texts are written out in full, so a change
 * of format or wording shows up here.
 */
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<BYTE> Store(CMessageDoc& doc, CObject& object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    doc.AttachArchive(ar);
    object.Serialize(ar);
    // Closing comes before the bytes are taken, so that nothing the archive still buffers is
    // missing from the result.
    ar.Close();
    return file.Data();
}

void Load(CMessageDoc& doc, const std::vector<BYTE>& bytes, CObject& object)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // The object learns the file version and finds the objects behind its end ids through the
    // attached document, so this must come before Serialize.
    doc.AttachArchive(ar);
    object.Serialize(ar);
    // A reader that takes too few bytes fails here even if its fields look right. This is what
    // pins down which words exist in each older layout.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    // Each step covers two digits and one separator, so the bytes must be exactly one space apart.
    // For "01 00 " (six characters) i takes 0 and 3 and stops at 6, so a trailing space adds no
    // byte.
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The figure and model-object part of an unnamed object of type code 0 in a
// file older than version 100.
std::string LegacyObjectPart(WORD version)
{
    // Eighteen bytes come first, then one zero word for each threshold the version is strictly
    // above. Versions 5 and 7 pass only 3 and give 20 bytes; 21, 50 and 99 pass all four and give
    // 26.
    std::string hex = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00";
    for (WORD after : {3, 8, 9, 13})
        if (version > after)
            hex += " 00 00";
    // The trailing space lets callers append more hex without upsetting the three-character steps
    // of FromHex.
    return hex + " ";
}

// A model object that records what its links ask of it.
class CEnd : public CMessageObject {
public:
    CEnd(WORD type, const CString& name)
    {
        m_wTypeCode = type;
        m_strName = name;
    }
    // Notes the link and the number of the end it lets go, 2 being the second end. Nothing else
    // happens, so a test can count the calls.
    void RemoveReference(CMessageObject* object, int which) override { removed.emplace_back(object, which); }
    std::vector<std::pair<CMessageObject*, int>> removed;
};

// An inheritance as far as its legs see it.
class CTestInheritance : public CMessageObject, public CInheritanceLegsOwner {
public:
    CTestInheritance() { m_wTypeCode = 17; }
    // Gives out the list itself, which lets a leg reach the other legs of the same inheritance.
    CInheritanceLinksList& GetOwnInheritanceLegs() override { return legs; }
    CInheritanceLinksList legs;
};

CEnd* AddEnd(CMessageDoc& doc, WORD type, const CString& name)
{
    auto* end = new CEnd(type, name);
    doc.AddObject(end);
    return end;
}

// The link enters the document before it is joined, because ends are looked up there. Legs derive
// flags as soon as the second end is set, so any flag that this depends on must be set earlier;
// tests that need that build the leg by hand instead.
template <class T> T* AddLink(CMessageDoc& doc, CMessageObject* first, CMessageObject* second)
{
    auto* link = new T;
    doc.AddObject(link);
    link->SetFirstEnd(first);
    link->SetSecondEnd(second);
    return link;
}

CString Characteristic(CMessageObject& object, WORD code, int* kind = nullptr)
{
    CString text;
    const int result = object.GetCharacteristic(nullptr, 0, code, text, 0, FALSE);
    if (kind)
        *kind = result;
    return text;
}

// Stores, reads back into a new object of the same class, stores again.
template <class T> void ExpectRoundTrip(CMessageDoc& doc, T& original)
{
    // The two archives are compared, not the fields, so a value that Serialize does not write is
    // outside this check. The copy stays out of the document and meets it only through the
    // archive.
    const std::vector<BYTE> bytes = Store(doc, original);
    T copy;
    Load(doc, bytes, copy);
    EXPECT_EQ(Store(doc, copy), bytes) << original.GetRuntimeClass()->m_lpszClassName;
}

} // namespace

TEST(MessageLink, ArchiveAtCurrentVersion)
{
    CMessageDoc doc;
    CEnd* a = AddEnd(doc, 1, "A");
    CEnd* b = AddEnd(doc, 1, "B");
    auto* link = AddLink<CMessageLink>(doc, a, b);
    link->SetLabel("rôle");
    // Wider than a word on purpose: 0x12345 is stored as 0x2345, low byte first, hence 45 23 in
    // the tail.
    link->SetFirstFlag(0x12345);
    link->SetSecondFlag(1);
    // The third word is not archived: the tail has no 9 in it and the link read back answers 0.
    link->SetThirdWord(9);

    const std::vector<BYTE> bytes = Store(doc, *link);
    // The tail: label, both flags cut to 16 bits, a 0 word, the two end ids.
    const std::vector<BYTE> tail = {4, 'r', 0xF4, 'l', 'e', 0x45, 0x23, 0x01, 0x00, 0x00, 0x00};
    // The tail is 11 bytes and the two ids take 4 each. Without 19 bytes the iterator arithmetic
    // below would start before the beginning, so the test has to stop here.
    ASSERT_GT(bytes.size(), tail.size() + 8);
    const auto tailStart = bytes.end() - static_cast<std::ptrdiff_t>(tail.size() + 8);
    EXPECT_EQ(std::vector<BYTE>(tailStart, bytes.end() - 8), tail);
    EXPECT_EQ(bytes[bytes.size() - 8], static_cast<BYTE>(a->GetId()));
    EXPECT_EQ(bytes[bytes.size() - 4], static_cast<BYTE>(b->GetId()));

    CMessageLink back;
    Load(doc, bytes, back);
    EXPECT_EQ(back.GetLabel(), "rôle");
    EXPECT_EQ(back.GetFirstFlag(), 0x2345);
    // This link was not added to the document, yet it finds its ends, by the ids it read and the
    // document attached to the archive.
    EXPECT_EQ(back.GetFirstEnd(), a);
    EXPECT_EQ(back.GetSecondEnd(), b);
    EXPECT_EQ(back.GetThirdWord(), 0);
    EXPECT_EQ(back.GetLegacyDisplayWord(), 0);
    EXPECT_EQ(Store(doc, back), bytes);
}

TEST(MessageLink, OlderFilesBringFlagsAndDisplayWordForward)
{
    // The first three rows use version 7, where a set second flag takes the place of the first:
    // 1,1 becomes 0,1, while 0,1 becomes 0,0. Version 21 keeps 1,1 as stored. The display word is
    // 1 unless the file has one, which begins at version 22.
    const struct {
        WORD version;
        const char* flagsAndWord;
        int first, second, displayWord;
    } cases[] = {
        {7, "01 00 01 00", 0, 1, 1},        // both set: the mark alone stays
        {7, "00 00 01 00", 0, 0, 1},        // no first flag: no mark either
        {7, "01 00 00 00", 1, 0, 1},        // first alone: unchanged
        {21, "01 00 01 00", 1, 1, 1},       // no display word yet
        {22, "01 00 01 00 05 00", 1, 1, 5}, // display word read
    };
    for (const auto& c : cases) {
        CMessageDoc doc;
        doc.SetFileVersion(c.version);
        // Empty label, flags, then an empty list of old display records.
        const auto bytes = FromHex(LegacyObjectPart(c.version) + "00 " + c.flagsAndWord + " 00 00");
        CMessageLink link;
        Load(doc, bytes, link);
        EXPECT_EQ(link.GetFirstFlag(), c.first) << c.version;
        EXPECT_EQ(link.GetSecondFlag(), c.second) << c.version;
        EXPECT_EQ(link.GetLegacyDisplayWord(), c.displayWord) << c.version;
        // These bytes carry no end id, and with an empty record list the first end stays at 0.
        EXPECT_EQ(link.GetFirstEndId(), 0);
    }
}

TEST(MessageLink, CorruptOldRecordCountIsRefused)
{
    CMessageDoc doc;
    doc.SetFileVersion(50);
    CMessageLink link;
    // After the object part come an empty label, two zero flags and a zero display word, then the
    // count 40 00, that is 64 records with not a single byte behind it.
    const auto bytes = FromHex(LegacyObjectPart(50) + "00 00 00 00 00 00 00 40 00");
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    // Serialize alone stands inside the check, so an exception from the preparation cannot pass
    // for the expected one.
    EXPECT_THROW(link.Serialize(ar), CArchiveException);
}

TEST(MessageLink, ConnectAndDisconnectEnds)
{
    CMessageDoc doc;
    CEnd* a = AddEnd(doc, 1, "A");
    CEnd* b = AddEnd(doc, 1, "B");
    CEnd* c = AddEnd(doc, 1, "C");
    auto* link = AddLink<CMessageLink>(doc, a, b);
    EXPECT_EQ(link->GetFirstEnd(), a);
    EXPECT_EQ(link->GetSecondEnd(), b);

    // The same end again: no note, the end is not told.
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(doc.BeginUndo(1));
    link->SetFirstEnd(a);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(a->removed.empty());

    // A new end: the former one drops the link, with the end's number.
    link->SetSecondEnd(c);
    doc.EndUndo(1);
    ASSERT_EQ(b->removed.size(), 1u);
    EXPECT_EQ(b->removed[0], std::make_pair(static_cast<CMessageObject*>(link), 2));
    EXPECT_TRUE(c->removed.empty());
    EXPECT_TRUE(doc.IsModified());

    // An end deleted from the model is not reached any more.
    const LONG aId = a->GetId();
    // Once removed, the object belongs to the caller, who deletes it. The link is not told and
    // keeps the old id, which now resolves to null.
    doc.RemoveObject(a, 0);
    delete a;
    EXPECT_EQ(link->GetFirstEnd(), nullptr);
    EXPECT_EQ(link->GetFirstEndId(), aId);
    // The end already resolves to null at this point, but the id is still set. Setting null must
    // clear it all the same, so "same end" cannot be judged by the resolved objects alone.
    link->SetFirstEnd(nullptr);
    EXPECT_EQ(link->GetFirstEndId(), 0);

    // Deleting the link releases both ends.
    link->SetFirstEnd(b);
    // The end was already told once when it was replaced above; emptying the record leaves only
    // the call made by the deletion.
    b->removed.clear();
    link->DeleteDependents(0);
    EXPECT_EQ(link->GetFirstEndId(), 0);
    EXPECT_EQ(link->GetSecondEndId(), 0);
    EXPECT_EQ(b->removed.size(), 1u);
    EXPECT_EQ(c->removed.size(), 1u);
}

TEST(MessageLink, CharacteristicsCloneAndComparison)
{
    CMessageDoc doc;
    CEnd* a = AddEnd(doc, 1, "A");
    CEnd* b = AddEnd(doc, 1, "B");
    auto* link = AddLink<CMessageLink>(doc, a, b);
    // Any value other than 0 reads as "OUI". Writing "oui" later stores 1, so a 5 does not come
    // back through the text.
    link->SetSecondFlag(5);
    int kind = 0;
    EXPECT_EQ(Characteristic(*link, 56, &kind), "OUI");
    EXPECT_EQ(kind, kCaractYesNo);

    link->SetCharacteristic(56, "non");
    EXPECT_EQ(link->GetSecondFlag(), 0);
    link->SetCharacteristic(56, "oui");
    EXPECT_EQ(link->GetSecondFlag(), 1);
    link->SetCharacteristic(42, "label");
    EXPECT_EQ(Characteristic(*link, 42, &kind), "label");
    EXPECT_EQ(kind, kCaractText);
    // The flag is 1 before this call, so the 0 that follows shows that "OUI" is taken as a no here
    // and not merely ignored.
    link->ImportCharacteristic(56, "OUI"); // the exchange form is "1" or "0"
    EXPECT_EQ(link->GetSecondFlag(), 0);
    link->ImportCharacteristic(56, "1");
    EXPECT_EQ(link->GetSecondFlag(), 1);
    EXPECT_EQ(link->GetExchangeText(56), "1");

    // Without the identity flag the copy keeps its own (empty) ends.
    CVRObject* copy = nullptr;
    // Cloning carries the third word over, although the archive does not.
    link->SetThirdWord(4);
    link->Clone(&copy, 0, 0, FALSE);
    auto* clone = static_cast<CMessageLink*>(copy);
    EXPECT_EQ(clone->GetLabel(), "label");
    EXPECT_EQ(clone->GetSecondFlag(), 1);
    EXPECT_EQ(clone->GetThirdWord(), 4);
    EXPECT_EQ(clone->GetFirstEndId(), 0);
    EXPECT_EQ(clone->GetSecondEndId(), 0);
    CVRObject* full = nullptr;
    link->Clone(&full, 0, 0, TRUE);
    EXPECT_EQ(static_cast<CMessageLink*>(full)->GetSecondEndId(), b->GetId());
    // Clone creates the object when given a null pointer, and the caller has to delete it.
    delete copy;
    delete full;

    // Same label and same-named second end; the second end must resolve.
    CEnd* otherB = AddEnd(doc, 1, "B");
    auto* twin = AddLink<CMessageLink>(doc, a, otherB);
    twin->SetLabel("label");
    EXPECT_TRUE(link->HasSameCharacteristics(twin));
    twin->SetLabel("Label");
    EXPECT_FALSE(link->HasSameCharacteristics(twin));
    twin->SetLabel("label");
    twin->SetSecondEnd(nullptr);
    EXPECT_FALSE(link->HasSameCharacteristics(twin));
}

TEST(LegArchives, EveryKindRoundTripsAtCurrentVersion)
{
    CMessageDoc doc;
    CEnd* a = AddEnd(doc, 2, "R");
    CEnd* b = AddEnd(doc, 1, "E");

    auto* leg = AddLink<CPatte>(doc, a, b);
    leg->SetCardinalityTexts("2", "5");
    leg->SetAverageCardinality(2.5F);
    leg->SetAverageFixed(TRUE);
    leg->SetLocked(TRUE);
    leg->SetDefinitive(TRUE);
    leg->SetLabel("rôle");
    ExpectRoundTrip(doc, *leg);

    auto* constraint = AddLink<CPatteContrainte>(doc, a, b);
    constraint->SetMarkFlag(TRUE);
    ExpectRoundTrip(doc, *constraint);

    auto* inheritance = AddLink<CPatteHeritage>(doc, a, b);
    inheritance->SetSecondFlag(1);
    ExpectRoundTrip(doc, *inheritance);

    auto* rule = AddLink<CPatteRegle>(doc, a, b);
    rule->SetOwnerLeg(TRUE);
    rule->SetFourthFlag(TRUE);
    rule->SetReturnFlag(TRUE);
    ExpectRoundTrip(doc, *rule);

    // Reading never recomputes flags from the ends.
    const auto bytes = Store(doc, *constraint);
    CPatteContrainte back;
    Load(doc, bytes, back);
    // The mark was set by hand on a leg that leads to an entity, so it has to come from the file
    // and not from looking at the end again.
    EXPECT_TRUE(back.GetMarkFlag());
    EXPECT_EQ(back.GetEntityEndFlag(), 1);
}

TEST(LegArchives, OlderRuleLegs)
{
    // The words follow the link part. Version 5 has three of them and then the record count,
    // version 99 has a fourth for the owner and then the count. The whole input is 35 bytes for
    // version 5 and 45 for version 99.
    const struct {
        WORD version;
        const char* ruleWords;
        BOOL owner;
    } cases[] = {
        {5, "01 00 01 00 01 00 00 00", FALSE},      // no owner word, then no records
        {99, "00 00 01 00 01 00 01 00 00 00", TRUE}, // owner word, then no records
    };
    for (const auto& c : cases) {
        CMessageDoc doc;
        doc.SetFileVersion(c.version);
        // An empty label byte and two flag words; from version 22 on the display word follows. The
        // word added after it is the link's own empty record list.
        std::string link = "00 00 00 00 00";
        if (c.version > 21)
            link += " 00 00";
        const auto bytes = FromHex(LegacyObjectPart(c.version) + link + " 00 00 " + c.ruleWords);
        CPatteRegle leg;
        Load(doc, bytes, leg);
        EXPECT_EQ(leg.IsOwnerLeg(), c.owner) << c.version;
        EXPECT_TRUE(leg.IsUpdated());
        // Neither layout has a word for these two flags, so they keep FALSE.
        EXPECT_FALSE(leg.GetFourthFlag());
        EXPECT_FALSE(leg.GetReturnFlag());
    }
}

TEST(RelationshipLeg, Cardinalities)
{
    CPatte fresh;
    EXPECT_EQ(fresh.GetCardinalityChoice(), CPatte::kZeroMany);
    EXPECT_EQ(fresh.GetMinCardinality(), "0");
    EXPECT_EQ(fresh.GetMaxCardinality(), "n");
    EXPECT_EQ(fresh.GetTypeCode(), 3);

    // Only the exact texts map to a fixed choice, with "n" and "N" alike. "01" is not read as the
    // number 1, so "01","1" is a free choice. The texts come back as they were typed.
    const struct {
        const char* min;
        const char* max;
        WORD choice;
    } cases[] = {
        {"0", "1", CPatte::kZeroOne}, {"0", "N", CPatte::kZeroMany}, {"1", "1", CPatte::kOneOne},
        {"1", "n", CPatte::kOneMany}, {"1", "2", CPatte::kFree},     {"01", "1", CPatte::kFree},
    };
    for (const auto& c : cases) {
        CPatte leg;
        leg.SetCardinalityTexts(c.min, c.max);
        EXPECT_EQ(leg.GetCardinalityChoice(), c.choice) << c.min << "," << c.max;
        EXPECT_EQ(leg.GetMinCardinality(), c.min);
        EXPECT_EQ(leg.GetMaxCardinality(), c.max);
    }

    // A fixed choice rules the effective texts, whatever is stored.
    CPatte leg;
    leg.SetCardinality(CPatte::kOneOne);
    leg.SetCharacteristic(43, "0");
    leg.SetCharacteristic(44, "n");
    EXPECT_EQ(leg.GetCardinalityChoice(), CPatte::kOneOne);
    EXPECT_EQ(Characteristic(leg, 43), "1");
    EXPECT_EQ(Characteristic(leg, 44), "1");
    // The exchange re-derives the choice from what is stored.
    leg.ImportCharacteristic(44, "N");
    EXPECT_EQ(leg.GetCardinalityChoice(), CPatte::kZeroMany);
}

TEST(RelationshipLeg, LabelAndAverage)
{
    CMessageDoc doc;
    CEnd* relationship = AddEnd(doc, 2, "Acheter");
    CEnd* entity = AddEnd(doc, 1, "Client");
    auto* leg = AddLink<CPatte>(doc, relationship, entity);
    leg->SetCardinality(CPatte::kOneMany);
    leg->SetLocked(TRUE);
    leg->SetRelativeIdentifier(TRUE);
    leg->SetAverageCardinality(2.5F);
    leg->SetAverageFixed(TRUE);
    leg->SetLabel("possède");
    // The parts are the cardinalities, the average, the marks in brackets, the label and the name
    // of the second end.
    EXPECT_EQ(leg->GetLegLabel(), "1,n (2.50) (RV) possède Client");
    int kind = 0;
    EXPECT_EQ(Characteristic(*leg, 48, &kind), "2.50");
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(Characteristic(*leg, 47), "OUI");
    EXPECT_EQ(Characteristic(*leg, 46), "NON");

    leg->SetAverageCardinality(0.0F);
    EXPECT_EQ(Characteristic(*leg, 48), "");
    // An average of 0 has an empty text, but the spaces around it stay, hence two blanks after
    // "1,n".
    EXPECT_EQ(leg->GetLegLabel(), "1,n  (RV) possède Client");

    // Comparison: flags, choice, and the average only when both gave it.
    CPatte* twin = AddLink<CPatte>(doc, relationship, AddEnd(doc, 1, "Client"));
    twin->SetCardinality(CPatte::kOneMany);
    twin->SetLocked(TRUE);
    twin->SetRelativeIdentifier(TRUE);
    twin->SetLabel("possède");
    // The averages are now 0 and 7. They are ignored while only the first leg has its average
    // fixed, and make the legs differ once both do.
    twin->SetAverageCardinality(7.0F);
    EXPECT_TRUE(leg->HasSameCharacteristics(twin));
    twin->SetAverageFixed(TRUE);
    EXPECT_FALSE(leg->HasSameCharacteristics(twin));
}

TEST(ConstraintLeg, FlagsFollowTheSecondEnd)
{
    CMessageDoc doc;
    CEnd* constraint = AddEnd(doc, 13, "C");
    CEnd* entity = AddEnd(doc, 1, "E");
    CEnd* relationship = AddEnd(doc, 2, "R");
    auto* inheritance = new CTestInheritance;
    doc.AddObject(inheritance);

    auto* toInheritance = AddLink<CPatteContrainte>(doc, constraint, inheritance);
    EXPECT_TRUE(toInheritance->GetMarkFlag());
    EXPECT_FALSE(toInheritance->MayBeTarget());
    // A leg to an inheritance may not be the target, so the request leaves the flag at 0; the same
    // call on the leg to the entity sets it to 1.
    toInheritance->SetMainLeg(nullptr, 1);
    EXPECT_EQ(toInheritance->GetSecondFlag(), 0);

    auto* toEntity = AddLink<CPatteContrainte>(doc, constraint, entity);
    EXPECT_EQ(toEntity->GetEntityEndFlag(), 1);
    EXPECT_TRUE(toEntity->MayBeTarget());
    toEntity->SetMainLeg(nullptr, 1);
    EXPECT_EQ(toEntity->GetSecondFlag(), 1);

    auto* toRelationship = AddLink<CPatteContrainte>(doc, constraint, relationship);
    EXPECT_EQ(toRelationship->GetEntityEndFlag(), 0);

    // While the document is read or written, only the end changes.
    doc.SetArchiving(TRUE);
    toRelationship->SetSecondEnd(inheritance);
    doc.SetArchiving(FALSE);
    EXPECT_FALSE(toRelationship->GetMarkFlag());
    EXPECT_TRUE(toRelationship->MayBeTarget());
    EXPECT_EQ(toRelationship->GetSecondEnd(), inheritance);
}

TEST(InheritanceLeg, OneSuperTypeLegPerInheritance)
{
    CMessageDoc doc;
    auto* inheritance = new CTestInheritance;
    doc.AddObject(inheritance);
    // The list receives ids only, so it needs the document to find the legs behind them. AddLink
    // does not fill it, which is why both ids are inserted by hand.
    inheritance->legs.SetDocument(&doc);
    CEnd* super = AddEnd(doc, 1, "Personne");
    CEnd* sub = AddEnd(doc, 1, "Client");
    auto* superLeg = AddLink<CPatteHeritage>(doc, inheritance, super);
    auto* subLeg = AddLink<CPatteHeritage>(doc, inheritance, sub);
    inheritance->legs.InsertId(-1, superLeg->GetId());
    inheritance->legs.InsertId(-1, subLeg->GetId());

    // The wrong leg is chosen first on purpose. Choosing the other one must then clear this flag,
    // which works through the list the two legs share.
    subLeg->SetMainLeg(nullptr, 1);
    superLeg->SetMainLeg(nullptr, 1);
    EXPECT_EQ(superLeg->GetSecondFlag(), 1);
    EXPECT_EQ(subLeg->GetSecondFlag(), 0);
    superLeg->SetLabel("statut");
    EXPECT_EQ(superLeg->GetLegLabel(), "Personne statut (surtype)");
    EXPECT_EQ(subLeg->GetLegLabel(), "Client");
}

TEST(RuleLeg, SecondEndDecidesTargetAndArrow)
{
    CMessageDoc doc;
    CEnd* rule = AddEnd(doc, 20, "Règle");
    // This end and the entity differ only in type code and name, so the type code is what tells
    // the leg it leads to a data item.
    CEnd* information = AddEnd(doc, 12, "I");
    CEnd* entity = AddEnd(doc, 1, "E");

    // On an information the mark follows the update flag, whatever it was before: 0 becomes 1 in
    // the first row, 1 becomes 0 in the second. For any other end here it becomes 1, unless the
    // leg is an owner leg, which keeps 0 or 1 as given.
    const struct {
        BOOL read, update, owner;
        CMessageObject* end;
        int initialMark;
        BOOL dataItem;
        int mark;
    } cases[] = {
        {TRUE, TRUE, FALSE, information, 0, TRUE, 1},   // "Sortie" on an information
        {TRUE, FALSE, FALSE, information, 1, TRUE, 0},  // "Entrée" alone
        {TRUE, FALSE, FALSE, entity, 0, FALSE, 1},      // a governed object
        {TRUE, FALSE, TRUE, entity, 0, FALSE, 0},       // an owner leg keeps its mark
        {TRUE, FALSE, TRUE, entity, 1, FALSE, 1},
    };
    for (const auto& c : cases) {
        auto* leg = new CPatteRegle;
        doc.AddObject(leg);
        // All flags are set before the second end, because the mark is worked out from them when
        // that end is joined.
        leg->SetRead(c.read);
        leg->SetUpdated(c.update);
        leg->SetOwnerLeg(c.owner);
        leg->SetSecondFlag(c.initialMark);
        leg->SetFirstEnd(rule);
        leg->SetSecondEnd(c.end);
        EXPECT_EQ(leg->IsDataItemTarget(), c.dataItem);
        EXPECT_EQ(leg->GetSecondFlag(), c.mark);
    }
}

TEST(RuleLeg, CharacteristicsAndExchangeKinds)
{
    CMessageDoc doc;
    CEnd* table = AddEnd(doc, 5, "T");
    CEnd* rule = AddEnd(doc, 20, "Règle");
    CEnd* property = AddEnd(doc, 4, "P");
    auto* leg = AddLink<CPatteRegle>(doc, rule, property);
    leg->ImportCharacteristic(55, "1");
    EXPECT_EQ(Characteristic(*leg, 55), "OUI");
    EXPECT_EQ(Characteristic(*leg, 54), "OUI");
    EXPECT_EQ(Characteristic(*leg, 302), "NON");
    WORD first = 0;
    WORD second = 0;
    leg->GetExchangeLinkKinds(first, second);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(WORD{20}, WORD{22}));

    // In an owner leg the rule is the second end, whereas the leg above has it first. The same two
    // variables are used again, so both must be overwritten.
    auto* owner = AddLink<CPatteRegle>(doc, table, rule);
    owner->SetOwnerLeg(TRUE);
    owner->GetExchangeLinkKinds(first, second);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(WORD{143}, WORD{89}));
}

TEST(RuleLeg, DataItemsCopyTheirRuleLegs)
{
    CMessageDoc doc;
    auto* rule = new CMethodObject;
    // Type codes are set before any leg is joined, since the second end's code decides the mark.
    rule->SetTypeCode(20);
    doc.AddObject(rule);
    auto* property = new CDataItem;
    property->SetTypeCode(4);
    doc.AddObject(property);
    auto* information = new CDataItem;
    information->SetTypeCode(12);
    doc.AddObject(information);

    // The last two arguments are read and update, in that order: 0, 1 gives a leg that only
    // updates.
    property->AddRuleLeg(rule, property, 0, 1);
    ASSERT_EQ(property->GetRuleLegs().GetCount(), 1);
    auto* leg = DYNAMIC_DOWNCAST(CPatteRegle, property->GetRuleLegs().GetObjectAt(0));
    // The cast gives null for an object of another class, so the test stops here rather than use
    // it.
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->GetFirstEnd(), rule);
    EXPECT_EQ(leg->GetSecondEnd(), property);
    EXPECT_FALSE(leg->IsRead());
    EXPECT_TRUE(leg->IsUpdated());

    property->CopyRuleLegs(information);
    ASSERT_EQ(information->GetRuleLegs().GetCount(), 1);
    auto* copied = DYNAMIC_DOWNCAST(CPatteRegle, information->GetRuleLegs().GetObjectAt(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetFirstEnd(), rule);
    EXPECT_FALSE(copied->IsRead());
    EXPECT_TRUE(copied->IsUpdated());
    EXPECT_EQ(copied->GetFirstFlag(), 1);
    // "Sortie" on an information: the arrow at its end.
    EXPECT_EQ(copied->GetSecondFlag(), 1);

    // Neither flag given: an information returns the value.
    information->AddRuleLeg(rule, information, 0, 0);
    // The copied leg holds position 0, so the new one is found at 1.
    auto* returned = DYNAMIC_DOWNCAST(CPatteRegle, information->GetRuleLegs().GetObjectAt(1));
    ASSERT_NE(returned, nullptr);
    EXPECT_TRUE(returned->GetReturnFlag());
    EXPECT_FALSE(returned->IsRead());
}

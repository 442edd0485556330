/*
 * Exercises conceptual objects inside a small document: their archive bytes, characteristics as
 * shown and exchanged, renaming, links, copies, deletion and sizes. The helpers build each model
 * through the document, which gives out the ids that the stored lists carry instead of the
 * objects. Loading therefore needs the same document to turn ids back into objects. The document
 * also holds the file version and the clipboard mode, and both change the layout that is written
 * or expected, so they must be set before a store or a load.
 */
#include "DataObjectBytes.h"

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace dataobject_bytes;

namespace {

// The document numbers objects from 1 in the order they are added; the expected bytes of the
// archive test depend on that order.
CMessageObject* AddObject(CMessageDoc& doc, WORD type, const CString& name)
{
    auto* object = new CMessageObject;
    object->SetTypeCode(type);
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

CConceptualData* AddEntity(CMessageDoc& doc, WORD type, const CString& name)
{
    auto* entity = new CConceptualData;
    entity->SetTypeCode(type);
    entity->SetName(name);
    doc.AddObject(entity);
    return entity;
}

// A link recorded in the objects at both of its ends, as the link tools do.
CMessageLink* Connect(CMessageDoc& doc, WORD type, CMessageObject* first, CMessageObject* second)
{
    auto* link = new CMessageLink;
    link->SetTypeCode(type);
    doc.AddObject(link);
    link->SetFirstEnd(first);
    link->SetSecondEnd(second);
    // Each end must list the link itself: setting the ends on the link alone would leave the
    // objects' own lists empty. The last argument is 1 for the first end and 2 for the second.
    first->InsertReference(-1, link, 1);
    second->InsertReference(-1, link, 2);
    return link;
}

// Hex text of the bytes after the first "from" ones. The offset must not exceed the size, or the
// iterator range is invalid.
std::string Tail(const std::vector<BYTE>& all, size_t from)
{
    return vtest::Hex(std::vector<BYTE>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()));
}

// Historised, datation 1, 5 values, prefix "PFX".
const std::string kOwnFields = "01 00 01 00 05 00 03 50 46 58";

} // namespace

TEST(ConceptualData, ArchiveInFilesOnTheClipboardAndInOlderFiles)
{
    CMessageDoc doc;
    CConceptualData* entity = AddEntity(doc, 1, "CLIENT");       // id 1
    auto* property = new CPropriete;                              // id 2
    property->SetName("CLIENT.NOM");
    doc.AddObject(property);
    CConceptualData* relationship = AddEntity(doc, 2, "PASSE");  // id 3
    Connect(doc, 3, relationship, entity);                       // id 4
    Connect(doc, 21, AddObject(doc, 30, "RG"), entity);          // ids 5, 6
    entity->InsertProperty(-1, property);
    entity->SetCharacteristic(21, "oui");
    entity->SetCharacteristic(22, "Mois+Année");
    entity->SetCharacteristic(23, "5");
    entity->SetCharacteristic(94, "PFX");

    // Lists in the order properties, relationship, constraint, rule and inheritance legs.
    const size_t data = Store(doc, [&](CArchive& ar) { entity->CDataObject::Serialize(ar); }).size();
    // The base part stored alone gives the offset at which the object's own fields begin, so the
    // comparison does not depend on the base part's bytes.
    const auto bytes = Store(doc, [&](CArchive& ar) { entity->Serialize(ar); });
    // Each list is a four-byte count, low byte first, followed by that many four-byte ids: one
    // property (2), one leg (4), no constraint, one rule link (6), no inheritance leg. The rule
    // object itself is 5 and is not listed.
    EXPECT_EQ(Tail(bytes, data), kOwnFields + " 01 00 00 00 02 00 00 00 01 00 00 00 04 00 00 00 00 00 00 00 "
                                              "01 00 00 00 06 00 00 00 00 00 00 00");
    CConceptualData back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    // Only id 2 was stored, so getting the same pointer back shows that it was looked up in the
    // document.
    EXPECT_EQ(back.GetPropertyAt(0), property);
    EXPECT_EQ(back.GetLegs().GetDocument(), &doc);
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { back.Serialize(ar); }), bytes);

    // On the clipboard the properties travel as objects, without the lists.
    doc.SetClipboardMode(TRUE);
    // Measured again, as the base part need not have the same size in clipboard mode.
    const size_t clipData = Store(doc, [&](CArchive& ar) { entity->CDataObject::Serialize(ar); }).size();
    const auto clip = Store(doc, [&](CArchive& ar) { entity->Serialize(ar); });
    // After the count 1 comes the archive's mark for a class not met before: FF FF, a schema of 0,
    // then the length of the class name, 0A for the ten letters of CPropriete.
    const std::string carriedHead = kOwnFields + " 01 00 FF FF 00 00 0A 00"; // one object of a new class
    EXPECT_EQ(Tail(clip, clipData).substr(0, carriedHead.size()), carriedHead);
    CConceptualData pasted;
    Load(doc, clip, [&](CArchive& ar) { pasted.Serialize(ar); });
    // Switched off only after the load, which has to read the same layout that was stored.
    doc.SetClipboardMode(FALSE);
    EXPECT_EQ(pasted.GetPropertyCount(), 0);
    ASSERT_EQ(pasted.GetCarriedItems().GetCount(), 1);
    auto* carried = static_cast<CMessageObject*>(pasted.GetCarriedItems().GetHead());
    EXPECT_EQ(carried->GetName(), "CLIENT.NOM");
    CObList dependents;
    pasted.CollectDependents(&dependents);
    // The second call on the same list adds nothing: a dependent already there is not repeated.
    pasted.CollectDependents(&dependents);
    EXPECT_EQ(dependents.GetCount(), 1);
    // The load created this object and it was added to no document, so the test frees it, after
    // its last use through either list.
    delete carried;

    // The prefix from version 23; no lists before version 100.
    const struct {
        WORD version;
        std::string tail;
        const char* prefix;
    } cases[] = {
        {22, "01 00 01 00 05 00", ""},
        {23, kOwnFields, "PFX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The loader chooses its branches by this version, so it is set before Load. The bytes for
        // 22 end after the values kept, and the prefix stays empty.
        doc.SetFileVersion(c.version);
        CConceptualData legacy;
        Load(doc, FromHex(LegacyMasterPart(c.version) + " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 " + c.tail),
             [&](CArchive& ar) { legacy.Serialize(ar); });
        EXPECT_EQ(legacy.GetAttributePrefix(), c.prefix);
        EXPECT_EQ(legacy.GetValuesKept(), 5);
        EXPECT_EQ(legacy.GetPropertyCount(), 0);
    }
}

TEST(ConceptualData, HistoryCharacteristics)
{
    CConceptualData object;
    // The text starts as "untouched", so an empty result proves that the call cleared it rather
    // than left it alone.
    const auto get = [&](WORD code, BOOL formatted, int* kind = nullptr) {
        CString text = "untouched";
        const int k = object.GetCharacteristic(nullptr, 0, code, text, -1, formatted);
        if (kind)
            *kind = k;
        return text;
    };
    // While the object is not historised, the datation and the number of values show as empty
    // texts.
    EXPECT_EQ(get(21, TRUE), "NON");
    EXPECT_EQ(get(22, TRUE), "");
    EXPECT_EQ(get(23, TRUE), "");

    object.SetCharacteristic(21, "Oui");
    object.SetCharacteristic(22, "mois+Année");
    object.SetCharacteristic(23, "5");
    // Formatted, code 21 joins the values kept and the datation label, "5/Mois+Année"; unformatted
    // it is a plain yes or no. The label was set as "mois+Année" and comes back in its own
    // spelling. The exchange text carries the flag and the datation as numbers.
    const struct {
        WORD code;
        BOOL formatted;
        const char* text;
        int kind;
        const char* exchanged;
    } cases[] = {
        {21, TRUE, "5/Mois+Année", kCaractText, "1"},
        {21, FALSE, "OUI", kCaractYesNo, "1"},
        {22, TRUE, "Mois+Année", kCaractText, "1"},
        {23, TRUE, "5", kCaractNumber, "5"},
        {94, TRUE, "", kCaractText, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.formatted ? " formatted" : ""));
        int kind = 0;
        EXPECT_EQ(get(c.code, c.formatted, &kind), c.text);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(object.GetExchangeText(c.code), c.exchanged);
    }

    object.SetCharacteristic(22, "date+heure");
    EXPECT_EQ(object.GetDatation(), 3);
    // "Jour" alone is not one of the labels, so the datation stays at 3.
    object.SetCharacteristic(22, "Jour");
    EXPECT_EQ(object.GetDatation(), 3);

    // A datation outside the four known ones (an exchange or a damaged file) has no label.
    CConceptualData odd;
    // The flag has to be set first: without it the label would be empty whatever the datation, and
    // the check below would prove nothing.
    odd.ImportCharacteristic(21, "1");
    odd.ImportCharacteristic(22, "14687"); // would be the text 61700, a prompt
    CString label = "untouched";
    odd.GetCharacteristic(nullptr, 0, 22, label, -1, TRUE);
    EXPECT_EQ(label, "");

    // Read back from the exchange: only "1" historises.
    CConceptualData other;
    other.ImportCharacteristic(21, "OUI");
    other.ImportCharacteristic(22, "0");
    other.ImportCharacteristic(94, "T_");
    EXPECT_FALSE(other.IsHistorised());
    EXPECT_EQ(other.GetDatation(), 0);
    EXPECT_EQ(other.GetAttributePrefix(), "T_");
    other.ImportCharacteristic(21, "1");
    EXPECT_TRUE(other.IsHistorised());
}

TEST(ConceptualData, RenamingFollowsStateTypesAndRefusesTakenNames)
{
    CMessageDoc doc;
    CConceptualData* client = AddEntity(doc, 1, "CLIENT");
    AddEntity(doc, 1, "ARTICLE");
    auto* states = new CTypeEtat;
    states->SetName("Etats CLIENT");
    client->AddStateType(states, -1);
    auto* other = new CTypeEtat;
    other->SetName("Etats CLIENTS");
    client->AddStateType(other, -1);

    // Names are compared without regard to case, so "article" meets ARTICLE and the whole change
    // is refused.
    client->SetCharacteristic(1, "article");
    EXPECT_EQ(client->GetName(), "CLIENT");
    client->SetCharacteristic(1, "ACHETEUR");
    EXPECT_EQ(client->GetName(), "ACHETEUR");
    EXPECT_EQ(doc.FindObject(1, "ACHETEUR"), client);
    EXPECT_EQ(states->GetName(), "Etats ACHETEUR");
    // "Etats CLIENTS" merely begins with the old state type name; only the exact name follows the
    // entity.
    EXPECT_EQ(other->GetName(), "Etats CLIENTS");
}

TEST(ConceptualData, LegsReferencesAndDeletion)
{
    CMessageDoc doc;
    CConceptualData* entity = AddEntity(doc, 1, "CLIENT");
    CConceptualData* relationship = AddEntity(doc, 2, "PASSE");
    CMessageObject* property = AddObject(doc, 4, "CLIENT.NOM");
    CMessageObject* uniqueness = AddObject(doc, 13, "U");
    CMessageObject* rule = AddObject(doc, 30, "RG");
    entity->InsertProperty(-1, property);
    // A property is listed once: inserting it again answers -1.
    EXPECT_EQ(entity->InsertProperty(0, property), -1);
    EXPECT_EQ(entity->FindPropertyByName("client.nom"), property);

    // The link's type code decides which list of the entity receives it, so only the first of
    // these three counts as a leg below.
    CMessageLink* leg = Connect(doc, 3, relationship, entity);
    CMessageLink* constraintLeg = Connect(doc, 16, uniqueness, entity);
    CMessageLink* ruleLeg = Connect(doc, 21, rule, entity);
    EXPECT_EQ(entity->InsertReference(-1, property, 1), 4); // not a leg: ignored
    EXPECT_EQ(entity->GetLegCount(), 1);
    EXPECT_EQ(entity->GetConstraintLegs().GetCount(), 1);
    EXPECT_EQ(entity->IsAlreadyLinked(rule), 1);
    // The relationship is linked by a leg, yet the answer is 0; FindLinkWith is the call that
    // finds that leg.
    EXPECT_EQ(entity->IsAlreadyLinked(relationship), 0);

    CMessageObject* found = nullptr;
    EXPECT_TRUE(relationship->FindLinkWith(entity, &found));
    EXPECT_EQ(found, leg);
    EXPECT_TRUE(entity->FindLinkWith(relationship, &found));
    EXPECT_EQ(found, leg);
    CMethodObject notConceptual;
    // The variable still holds the leg from the call before, so the null afterwards shows that a
    // failed search resets it.
    EXPECT_FALSE(entity->FindLinkWith(&notConceptual, &found));
    EXPECT_EQ(found, nullptr);

    // A copy with identity shares the ids; one without has empty lists.
    CVRObject* same = nullptr;
    CVRObject* fresh = nullptr;
    entity->Clone(&same, 0, 0, TRUE);
    entity->Clone(&fresh, 0, 0, FALSE);
    EXPECT_EQ(static_cast<CConceptualData*>(same)->GetLegs().GetIds()[0], static_cast<DWORD>(leg->GetId()));
    EXPECT_EQ(static_cast<CConceptualData*>(same)->GetValuesKept(), entity->GetValuesKept());
    EXPECT_EQ(static_cast<CConceptualData*>(fresh)->GetPropertyCount(), 0);
    // The copies were never added to the document, so the test deletes them.
    delete same;
    delete fresh;

    // Deleting the entity takes its properties, legs and uniqueness constraints along.
    const LONG ids[] = {property->GetId(), leg->GetId(), constraintLeg->GetId(), uniqueness->GetId(), ruleLeg->GetId()};
    doc.DeleteObject(entity, 99);
    for (LONG id : ids)
        EXPECT_EQ(doc.FindById(id), nullptr) << id;
    EXPECT_EQ(relationship->GetLegCount(), 0);
    // The rule outlives its link to the entity, unlike the uniqueness constraint, so its pointer
    // is still valid here.
    EXPECT_EQ(doc.FindById(rule->GetId()), rule);
}

TEST(ConceptualData, EstimatedSizeFollowsTheCalculatedOneAndItemsFollowRenaming)
{
    const struct {
        DWORD estimated;
        DWORD afterwards;
    } cases[] = {{40, 55}, {60, 60}};
    // The two lengths add up to 30 + 25 = 55. An estimate of 40, equal to the old calculated size,
    // becomes 55; one of 60 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.estimated);
        CMessageDoc doc;
        CConceptualData* client = AddEntity(doc, 1, "CLIENT");
        for (const char* name : {"CLIENT.NOM", "CLIENT.VILLE"}) {
            auto* property = new CDataItem;
            property->SetTypeCode(4);
            property->SetName(name);
            // Index 7 is the first letter after "CLIENT.": N for NOM gives 30, V for VILLE gives
            // 25.
            property->SetLength(name[7] == 'N' ? 30 : 25);
            doc.AddObject(property);
            client->InsertProperty(-1, property);
        }
        // Set after the insertions, so that the update starts from a known calculated size of 40.
        client->SetCalculatedSize(40);
        client->SetEstimatedSize(c.estimated);
        client->UpdateCalculatedSize();
        EXPECT_EQ(client->GetCalculatedSize(), 55u);
        EXPECT_EQ(client->GetEstimatedSize(), c.afterwards);

        client->SetCharacteristic(1, "ACHETEUR");
        // Only the owner's part before the dot changes, and the properties keep their order in the
        // list.
        EXPECT_EQ(client->GetPropertyAt(0)->GetName(), "ACHETEUR.NOM");
        EXPECT_EQ(client->FindPropertyByName("acheteur.ville"), client->GetPropertyAt(1));
    }
}

/*
 * Runs properties through a real document to check what is archived, how owner and criteria links
 * are kept, which check messages appear and what an edition lists. Each test that needs a document
 * builds its own, so ids, lists and clipboard mode do not carry over from one test to the next. A
 * link to an owner has two sides, the code held by the property and the list held by the owner,
 * and the helpers have to set both. The expected values are mostly list indexes and ids, so the
 * order of the insertions matters.
 */
#include "records/Controle.h"
#include "records/ResultatControle.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "foundation/ConceptualData.h"
#include "objects/conceptual/Propriete.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Type and name are set before the object enters the document. No test deletes it afterwards. The
// tests pass type 17 for the objects they link as criteria.
CConceptualData* AddOwner(CMessageDoc& doc, const char* name, WORD type = 1)
{
    auto* owner = new CConceptualData;
    owner->SetTypeCode(type);
    owner->SetName(name);
    doc.AddObject(owner);
    return owner;
}

// Prefixes the name with the owner's, so owner "A" and name "X" give "A.X", while a null owner
// gives ".X". SetOwnerCode does not insert into the owner's list, hence the separate
// InsertProperty, where -1 appends.
CPropriete* AddProperty(CMessageDoc& doc, CConceptualData* owner, const char* name)
{
    auto* property = new CPropriete;
    property->SetName(CString(owner ? owner->GetName() : CString()) + "." + name);
    doc.AddObject(property);
    if (owner) {
        property->SetOwnerCode(owner);
        owner->InsertProperty(-1, property);
    }
    return property;
}

} // namespace

TEST(Property, ArchiveKeepsOwnerAndCriteriaButNotThroughClipboardOrOldFiles)
{
    CMessageDoc doc;
    CConceptualData* owner = AddOwner(doc, "CLIENT");
    CConceptualData* criterion = AddOwner(doc, "H", 17);
    CPropriete* property = AddProperty(doc, owner, "NOM");
    property->InsertLinkedCode(-1, criterion);

    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { property->Serialize(ar); });
    // Never added to the document, so the comparisons below use the raw codes that were read
    // rather than resolved objects.
    CPropriete read;
    vtest::Load(doc, bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetOwnerCode(), owner->GetId());
    ASSERT_EQ(read.GetLinkedCount(), 1);
    EXPECT_EQ(read.GetLinkedCodes()[0], static_cast<DWORD>(criterion->GetId()));
    EXPECT_EQ(vtest::Store(doc, [&](CArchive& ar) { read.Serialize(ar); }), bytes) << "byte-identical round trip";

    // The clipboard carries neither: the stored part ends with the data item.
    doc.SetClipboardMode(TRUE);
    const auto clip = vtest::Store(doc, [&](CArchive& ar) { property->Serialize(ar); });
    // The qualified call bypasses the override and writes the base part alone; equal bytes
    // therefore prove that the property adds nothing after it.
    const auto itemOnly = vtest::Store(doc, [&](CArchive& ar) { property->CDataItem::Serialize(ar); });
    EXPECT_EQ(clip, itemOnly);
    doc.SetClipboardMode(FALSE);
}

// SetOwnerCode has three kinds of result: the owner's id when nothing changes, the former index
// when the owner changes, and 0 when there was no former owner. "Y" follows "X" in the list of
// "A", so its former index is 1.
TEST(Property, OwnerChangesKeepTheOwnersListInStep)
{
    CMessageDoc doc;
    CConceptualData* first = AddOwner(doc, "A");
    CConceptualData* second = AddOwner(doc, "B", 2);
    AddProperty(doc, first, "X");
    CPropriete* property = AddProperty(doc, first, "Y");
    EXPECT_EQ(property->GetOwner(), first);
    EXPECT_EQ(first->FindPropertyId(property->GetId()), 1);

    EXPECT_EQ(property->SetOwnerCode(first), static_cast<int>(first->GetId())) << "same owner: nothing changes";
    EXPECT_EQ(first->GetPropertyCount(), 2);

    EXPECT_EQ(property->SetOwnerCode(second), 1) << "former index in the former owner's list";
    EXPECT_EQ(first->FindPropertyId(property->GetId()), -1);
    EXPECT_EQ(second->GetPropertyCount(), 0) << "the caller inserts into the new owner";
    EXPECT_EQ(property->GetOwner(), second);

    // An owner code that no longer resolves gives no owner.
    property->SetOwnerCodeRaw(999);
    // The raw setter touches no owner's list, and 999 matches no object of this
    // three-owner-and-property document.
    EXPECT_EQ(property->GetOwner(), nullptr);
    CPropriete loose;
    EXPECT_EQ(loose.SetOwnerCode(first), 0) << "no former owner";
}

TEST(Property, LinkedCodesAndDeletionClearEveryCriterion)
{
    CMessageDoc doc;
    CConceptualData* owner = AddOwner(doc, "A");
    CConceptualData* h1 = AddOwner(doc, "H1", 17);
    CConceptualData* h2 = AddOwner(doc, "H2", 17);
    CPropriete* property = AddProperty(doc, owner, "P");
    // Index -1 appends and 0 inserts in front, each call returning the resulting index. The list
    // goes from [H1] to [H2, H1] and then to [H2, H1, H1].
    EXPECT_EQ(property->InsertLinkedCode(-1, h1), 0);
    EXPECT_EQ(property->InsertLinkedCode(0, h2), 0);
    EXPECT_EQ(property->InsertLinkedCode(-1, h1), 2) << "no duplicate check";
    // Each call moves the position on and sets it to -1 after the last entry, which is how a loop
    // knows where to stop.
    int position = 0;
    EXPECT_EQ(property->GetNextLinkedObject(position), h2);
    EXPECT_EQ(property->GetNextLinkedObject(position), h1);
    EXPECT_EQ(property->GetNextLinkedObject(position), h1);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(property->RemoveLinkedCode(owner), -1);
    // Removes the first match, at index 1, and leaves [H2, H1]. That remainder gives
    // DeleteDependents criteria to clear along with both sides of the owner link.
    EXPECT_EQ(property->RemoveLinkedCode(h1), 1);

    property->DeleteDependents(0);
    EXPECT_EQ(property->GetLinkedCount(), 0);
    EXPECT_EQ(owner->GetPropertyCount(), 0);
    EXPECT_EQ(property->GetOwnerCode(), 0);
}

TEST(Property, OldFileLinksRestoreOwnerAndCriterion)
{
    CMessageDoc doc;
    CConceptualData* owner = AddOwner(doc, "R", 2);
    CConceptualData* h = AddOwner(doc, "H", 17);
    CPropriete property;
    // The first argument chooses the role of the link and is not the object's type code: 2 sets
    // the owner, while 16 adds a criterion although that object has type 17.
    property.AttachLinkedObject(2, owner, 0, 0, CString());
    property.AttachLinkedObject(16, h, -1, 0, CString());
    EXPECT_EQ(property.GetOwnerCode(), owner->GetId());
    EXPECT_EQ(property.GetLinkedCount(), 1);
}

TEST(Property, ChecksByDefinition)
{
    CControle profile("P", 1, "");
    for (short code : {24, 39, 40, 15})
        profile.AddItem(new CControleItem(code, 3000 + code, 4, 2, FALSE));
    struct Case {
        DWORD type;
        const char* other;
        WORD length;
        BOOL historised;
        std::vector<short> expected;
    };
    // Code 24 is in no expected list, so each case also proves that it is not raised. Types 388
    // and 389 give 40 when the other type name is empty.
    const Case cases[] = {
        {365, "", 10, FALSE, {}},
        {365, "", 0, FALSE, {39}},
        {388, "Chaine", 4, FALSE, {}},
        {388, "", 4, FALSE, {40}},
        {389, "", 4, FALSE, {40}},
        {365, "", 4, TRUE, {15}},
    };
    for (const Case& c : cases) {
        CMessageDoc doc;
        CPropriete* property = AddProperty(doc, AddOwner(doc, "E"), "P");
        property->SetDataType(c.type);
        property->SetOtherTypeName(c.other);
        property->SetLength(c.length);
        if (c.historised)
            property->SetCharacteristic(21, "OUI");
        CResultatControle run(&profile);
        property->RunChecks(&run);
        std::vector<short> codes;
        for (int i = 0; i < run.GetMessages().GetSize(); ++i)
            codes.push_back(static_cast<CControleMessage*>(run.GetMessages()[i])->GetCode());
        // Drops messages outside the four codes under test; what remains must match in order and
        // number.
        std::erase_if(codes, [](short code) { return code != 24 && code != 39 && code != 40 && code != 15; });
        EXPECT_EQ(codes, c.expected) << c.type << " length " << c.length;
    }
}

TEST(Property, PagesAndTypeDefaults)
{
    CPropriete property;
    const UINT titles[] = {1073, 1077, 1078, 1075};
    for (int page = 0; page < 4; ++page) {
        // Reset for each page, so a title left by the previous call cannot satisfy the
        // expectation.
        UINT title = 0;
        EXPECT_EQ(property.CreatePropertyPage(page, FALSE, nullptr, &title, nullptr, nullptr), 4);
        EXPECT_EQ(title, titles[page]);
    }
    EXPECT_EQ(property.GetTypeCode(), 4);
    EXPECT_EQ(property.GetKindLabelId(), 2002u);
}

TEST(Property, EditionListsTheCompositionTreeAndTheInheritancesItIsCriterionOf)
{
    CMessageDoc doc;
    CConceptualData* owner = AddOwner(doc, "A");
    CPropriete* adresse = AddProperty(doc, owner, "ADRESSE");
    CPropriete* rue = AddProperty(doc, owner, "RUE");
    CPropriete* numero = AddProperty(doc, owner, "NUMERO");
    CPropriete* ville = AddProperty(doc, owner, "VILLE");
    // Builds ADRESSE with RUE and VILLE below it, and NUMERO below RUE. Component list and parent
    // are set separately, as with owners.
    for (auto [composite, component] : {std::pair{adresse, rue}, {rue, numero}, {adresse, ville}}) {
        composite->InsertComponent(-1, component);
        component->SetParent(composite, TRUE);
    }
    CConceptualData* inheritance = AddOwner(doc, "H", 17);
    adresse->InsertLinkedCode(-1, inheritance);

    const auto names = [&](int kind) {
        CResultatRequete results;
        int subKind = 0;
        EXPECT_EQ(adresse->EnumerateForEdition(kind, subKind, &results), 0);
        std::vector<CString> list;
        for (POSITION pos = results.m_results.GetHeadPosition(); pos;)
            list.push_back(static_cast<CMessageObject*>(results.m_results.GetNext(pos))->GetName());
        return list;
    };
    // Depth first: NUMERO comes before VILLE because RUE is finished first. ADRESSE itself is not
    // listed.
    EXPECT_EQ(names(4), (std::vector<CString>{"A.RUE", "A.NUMERO", "A.VILLE"}));
    EXPECT_EQ(names(58), (std::vector<CString>{"H"}));
    EXPECT_TRUE(names(1).empty());
}

// What the AMC*Designor section readers decide on their own: the names of
// clashing relationships and unnamed references, and a property listed for
// several owners.

#include "exchange/AmcSectionReaders.h"

#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/PatteCle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

namespace {

template <class T> T* Add(CMessageDoc& doc, const char* name)
{
    auto* object = new T;
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

CPropriete* Loose(const char* name)
{
    auto* property = new CPropriete;
    property->SetName(name);
    return property;
}

int PropertyCount(const CConceptualData* owner)
{
    int count = 0;
    for (int p = owner->GetFirstPropertyPos(); p >= 0;)
        count += owner->GetNextProperty(p) != nullptr;
    return count;
}

} // namespace

TEST(AmcNames, ClashingNamesTakeTheFirstFreeSuffix)
{
    vtest::InstalledApplication app;
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    EXPECT_EQ(FreeAmcName(doc, CRelation::kTypeCode, "N"), CString("N"));
    Add<CRelation>(doc, "N");
    EXPECT_EQ(FreeAmcName(doc, CRelation::kTypeCode, "N"), CString("N_1"));
    Add<CRelation>(doc, "N_1");
    Add<CRelation>(doc, "N_3");
    EXPECT_EQ(FreeAmcName(doc, CRelation::kTypeCode, "N"), CString("N_2"));
    // Only objects of the same type clash: an entity N leaves a reference N free.
    Add<CEntite>(doc, "FK_T");
    EXPECT_EQ(FreeAmcName(doc, CPatteCle::kTypeCode, "FK_T"), CString("FK_T"));
    Add<CPatteCle>(doc, "FK_T");
    EXPECT_EQ(FreeAmcName(doc, CPatteCle::kTypeCode, "FK_T"), CString("FK_T_1"));
}

TEST(AmcProperties, SharedPropertyIsCopiedForEachEntity)
{
    vtest::InstalledApplication app;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    CEntite* client = Add<CEntite>(doc, "CLIENT");
    CEntite* supplier = Add<CEntite>(doc, "FOURNISSEUR");
    CRelation* buy = Add<CRelation>(doc, "ACHETER");

    CPropriete* name = Loose("NOM");
    ASSERT_EQ(AttachAmcProperty(doc, name, client, TRUE), name);
    EXPECT_EQ(name->GetName(), CString("CLIENT.NOM"));
    EXPECT_EQ(name->GetOwner(), client);

    // The second entity gets a copy of its own, the first keeps the original.
    CPropriete* copy = AttachAmcProperty(doc, name, supplier, TRUE);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, name);
    EXPECT_EQ(copy->GetName(), CString("FOURNISSEUR.NOM"));
    EXPECT_EQ(copy->GetOwner(), supplier);
    EXPECT_EQ(name->GetName(), CString("CLIENT.NOM"));
    EXPECT_NE(copy->GetId(), name->GetId());
    EXPECT_EQ(doc.FindObject(CPropriete::kTypeCode, "FOURNISSEUR.NOM"), copy);

    // Listed twice for one entity: attached once, the extra copy deleted.
    EXPECT_EQ(AttachAmcProperty(doc, name, client, TRUE), nullptr);
    EXPECT_EQ(PropertyCount(client), 1);
    // A loose property whose qualified name an entity already has goes too.
    EXPECT_EQ(AttachAmcProperty(doc, Loose("NOM"), client, TRUE), nullptr);
    EXPECT_EQ(PropertyCount(client), 1);
    EXPECT_EQ(PropertyCount(supplier), 1);

    // A relationship takes what it is given, twice if listed twice.
    CPropriete* quantity = Loose("QUANTITE");
    EXPECT_EQ(AttachAmcProperty(doc, quantity, buy, FALSE), quantity);
    EXPECT_NE(AttachAmcProperty(doc, quantity, buy, FALSE), nullptr);
    EXPECT_EQ(PropertyCount(buy), 2);
}

/*
 * Checks how texts that mention model objects between § marks change between the form shown to the
 * user and the stored form, which puts the object's id before its name. Encoding looks each name
 * up in the document and writes the id; decoding finds the object by that id and shows its present
 * name, so a rename is followed. The model kind and the qualified-names setting decide which
 * objects are searched and in which order the two halves of a name stand. That setting is global,
 * so the tests isolate it and restore it by scope.
 */
#include "records/OptionsGenerales.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/MessageObject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

CMessageObject* Add(CMessageDoc& doc, WORD type, const CString& name)
{
    // Types 4 and 6 are created as CDataItem, the others used here as plain message objects.
    // Callers read the id after AddObject has run.
    CMessageObject* object = type == 4 || type == 6 ? new CDataItem : new CMessageObject;
    object->SetTypeCode(type);
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

std::map<std::string, LONG> Entries(CMapStringToPtr& map)
{
    // The map's values are object ids carried in the pointer itself, not addresses to follow.
    // Copying them into a std::map makes comparison independent of the walk's order.
    std::map<std::string, LONG> entries;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        void* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        entries[key.ToUtf8()] = static_cast<LONG>(reinterpret_cast<std::uintptr_t>(value));
    }
    return entries;
}

CString WithId(const char* format, LONG id)
{
    CString text;
    text.Format(CString(format), static_cast<unsigned long>(id));
    return text;
}

// The qualified-names setting of the general options, restored afterwards.
class QualifiedNames {
public:
    // The old value is read in the initializer list, before the body overwrites it.
    QualifiedNames(int kind, BOOL on) : m_kind(kind), m_old(GetOptionsGenerales()->GetInvertedNames(kind))
    {
        GetOptionsGenerales()->SetInvertedNames(kind, on);
    }
    ~QualifiedNames() { GetOptionsGenerales()->SetInvertedNames(m_kind, m_old); }

private:
    int m_kind;
    BOOL m_old;
};

} // namespace

TEST(References, DecodingFollowsRenamesAndKeepsWhatItCannotRead)
{
    vtest::IsolatedSettings settings;
    // Declared after the isolated settings and so destroyed before them: the old value is put back
    // while the isolation still holds.
    QualifiedNames plain(1, FALSE);
    CMessageDoc doc;
    CMessageObject* client = Add(doc, 1, "CLIENT");
    const LONG id = client->GetId();
    client->SetName("Client");

    // An id without an object, such as 9999, shows the name stored beside it and counts as
    // unresolved. 99999999999 does not fit a 32-bit id, so that text stays as written. Two
    // references side by side are read as two pairs, not as an empty one between them. With an odd
    // number of marks the whole text comes back unchanged and nothing counts as unresolved, yet
    // the map still receives the pair that could be read.
    const struct {
        CString stored;
        CString display;
        int unresolved;
        std::map<std::string, LONG> map;
    } cases[] = {
        {WithId("Total §%lu:CLIENT§ et §9999:PRODUIT§", id), "Total §Client§ et §PRODUIT§", 1, {{"Client", id}}},
        {WithId("§%lu:T§", id), "§Client§", 0, {{"Client", id}}},
        {WithId("a §%lu:X§", id) + WithId("§%lu:Y§ b", id), "a §Client§§Client§ b", 0, {{"Client", id}}},
        {"§abc§", "§abc§", 1, {}},
        {"§:x§", "§:x§", 1, {}},
        {"§§", "§§", 1, {}},
        // Not a stored reference: the user's own text stays as written.
        {"voir §Note: ceci§", "voir §Note: ceci§", 1, {}},
        {"§1x:Q§", "§1x:Q§", 1, {}},
        {"§99999999999:X§", "§99999999999:X§", 1, {}},
        {"plain text", "plain text", 0, {}},
        {"", "", 0, {}},
        // Unbalanced: returned as it is.
        {WithId("a §%lu:X§ b §", id), WithId("a §%lu:X§ b §", id), 0, {{"Client", id}}},
        {"§", "§", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.ToUtf8());
        CMapStringToPtr map;
        // The stale entry and the 7 show that both outputs are set afresh, not added to. The last
        // call of the loop passes null for both, which must not change the text.
        map.SetAt("stale", nullptr);
        int unresolved = 7;
        EXPECT_EQ(doc.DecodeObjectReferences(c.stored, &map, &unresolved), c.display);
        EXPECT_EQ(unresolved, c.unresolved);
        EXPECT_EQ(Entries(map), c.map);
        EXPECT_EQ(doc.DecodeObjectReferences(c.stored, nullptr, nullptr), c.display);
    }
}

TEST(References, DecodingQualifiesDataItemsWhenAsked)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CMessageObject* property = Add(doc, 4, "CLIENT.NOM");
    const CString stored = WithId("§%lu:CLIENT.NOM§", property->GetId());
    {
        QualifiedNames on(1, TRUE);
        // Only the display is turned round. The stored text is the same for both settings, so
        // switching needs no new encoding.
        EXPECT_EQ(doc.DecodeObjectReferences(stored, nullptr, nullptr), CString("§NOM.CLIENT§"));
    }
    QualifiedNames off(1, FALSE);
    EXPECT_EQ(doc.DecodeObjectReferences(stored, nullptr, nullptr), CString("§CLIENT.NOM§"));
}

TEST(References, EncodingLooksNamesUpByModelKind)
{
    vtest::IsolatedSettings settings;
    QualifiedNames conceptual(1, FALSE);
    CMessageDoc doc;
    CMessageObject* client = Add(doc, 1, "Client");
    CMessageObject* rule = Add(doc, 20, "RG1");
    CMessageObject* name = Add(doc, 4, "Client.Nom");

    CString stored;
    CMapStringToPtr map;
    // "rg1" finds "RG1" whatever the case, but the stored text and the map key keep the typed
    // spelling. An unknown name stays as typed and does not make the call fail.
    EXPECT_TRUE(doc.EncodeObjectReferences("§Client§ et §rg1§, §Client.Nom§ §Inconnu§", &stored, &map));
    CString expected;
    expected.Format(CString("§%lu:Client§ et §%lu:rg1§, §%lu:Client.Nom§ §Inconnu§"), static_cast<unsigned long>(client->GetId()),
                    static_cast<unsigned long>(rule->GetId()), static_cast<unsigned long>(name->GetId()));
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(Entries(map), (std::map<std::string, LONG>{
                                {"Client", client->GetId()}, {"rg1", rule->GetId()}, {"Client.Nom", name->GetId()}}));

    // The round trip follows a rename of the entity.
    client->SetName("Customer");
    // RG1 now appears in the object's own spelling. The data item has a name of its own, so
    // renaming the entity leaves "Client.Nom" as it was.
    EXPECT_EQ(doc.DecodeObjectReferences(stored, nullptr, nullptr), CString("§Customer§ et §RG1§, §Client.Nom§ §Inconnu§"));

    // An information of the same name wins over the entity.
    CMessageObject* information = Add(doc, 12, "Customer");
    EXPECT_TRUE(doc.EncodeObjectReferences("§Customer§§Customer§", &stored, &map));
    EXPECT_EQ(stored, WithId("§%lu:Customer§", information->GetId()) + WithId("§%lu:Customer§", information->GetId()));
    // The same name twice gives two references in the text but one key in the map.
    EXPECT_EQ(map.GetCount(), 1);

    // Unbalanced: the stored text is the input.
    EXPECT_FALSE(doc.EncodeObjectReferences("a §Customer§ §b", &stored, &map));
    EXPECT_EQ(stored, CString("a §Customer§ §b"));
    EXPECT_TRUE(doc.EncodeObjectReferences("no reference", &stored, &map));
    EXPECT_EQ(stored, CString("no reference"));
}

TEST(References, EncodingInLogicalAndProcessingModels)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(3);
    CMessageObject* attribute = Add(doc, 6, "NOM.CLIENT");
    CMessageObject* table = Add(doc, 5, "CLIENT");
    CMessageObject* view = Add(doc, 36, "V_CLIENT");

    CString stored;
    CMapStringToPtr map;
    {
        QualifiedNames off(3, FALSE);
        // The attribute is named NOM.CLIENT. With the setting off, CLIENT.NOM is looked up as
        // typed and not found; with it on, the halves are swapped first, and the object's own
        // order goes into the text and the map.
        EXPECT_TRUE(doc.EncodeObjectReferences("§CLIENT.NOM§", &stored, &map));
        EXPECT_EQ(stored, CString("§CLIENT.NOM§"));
    }
    QualifiedNames on(3, TRUE);
    EXPECT_TRUE(doc.EncodeObjectReferences("§CLIENT.NOM§ §CLIENT§ §V_CLIENT§", &stored, &map));
    CString expected;
    expected.Format(CString("§%lu:NOM.CLIENT§ §%lu:CLIENT§ §%lu:V_CLIENT§"), static_cast<unsigned long>(attribute->GetId()),
                    static_cast<unsigned long>(table->GetId()), static_cast<unsigned long>(view->GetId()));
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(Entries(map).count("NOM.CLIENT"), 1u);

    CMessageDoc processing;
    processing.SetModelKind(2);
    Add(processing, 1, "A");
    // In a model of kind 2 the marks are dropped and no id is written, although an object "A"
    // exists. The map, filled by the previous call, comes back empty.
    EXPECT_TRUE(processing.EncodeObjectReferences("x §A§ y", &stored, &map));
    EXPECT_EQ(stored, CString("x A y"));
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(References, StrippingAndSwapping)
{
    // Marks are removed one by one without pairing, so an odd number is no obstacle here.
    const struct {
        const char* text;
        const char* stripped;
    } strips[] = {{"§T§.§C§", "T.C"}, {"a§§b§c", "abc"}, {"plain", "plain"}, {"", ""}};
    for (const auto& c : strips)
        EXPECT_EQ(CMessageDoc::StripReferenceMarkers(c.text), CString(c.stripped)) << c.text;

    // The cut is at the first dot, so swapping twice restores A.B but not A.B.C, which goes to
    // B.C.A and then C.A.B.
    const struct {
        const char* name;
        const char* swapped;
    } swaps[] = {{"A.B", "B.A"}, {"AB", "AB"}, {"A.B.C", "B.C.A"}, {".B", "B."}, {"", ""}};
    for (const auto& c : swaps)
        EXPECT_EQ(CMessageDoc::SwapQualifiedName(c.name), CString(c.swapped)) << c.name;
}

// A regeneration that keeps the changes of an unchanged conceptual model
// leaves the logical model's file as it was, byte for byte; options 2 and 3
// of an inheritance remake what they fold away, so only the model's last
// given object id moves there.

#include "document/DocumentHeader.h"
#include "platform/core/File.h"
#include "transform/TransformFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

using namespace transform_test;

namespace {

// The model's bytes, the time of the save (which moves from one save to the
// next) written as its creation time: two saves compare by what they hold.
std::vector<BYTE> Store(CMessageDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.AttachArchive(ar);
        doc.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes = file.Data();
    const auto stored = [](const CTime& time) {
        const auto value = static_cast<DWORD>(static_cast<std::uint64_t>(time.GetTime()) & 0xFFFFFFFFu);
        return std::vector<BYTE>{static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                                 static_cast<BYTE>(value >> 24)};
    };
    std::vector<BYTE> times = stored(doc.GetCreationTime());
    const std::vector<BYTE> saved = stored(doc.GetModificationTime());
    times.insert(times.end(), saved.begin(), saved.end());
    const auto at = std::find_end(bytes.begin(), bytes.end(), times.begin(), times.end());
    EXPECT_NE(at, bytes.end()) << "the closing record's times";
    if (at != bytes.end())
        std::copy(at, at + 4, at + 4);
    return bytes;
}

struct Fixture {
    const char* name;
    std::function<void(Conceptual&)> build;
    bool newIds = false;
};

TEST(TransformationRegeneration, KeepingChangesRewritesNoByteOfAnyFixture)
{
    const Fixture fixtures[] = {
        {"A", BuildOrders},
        {"B", BuildCourses},
        {"C", BuildAssignments},
        {"D", BuildTeaching},
        {"E", BuildSupervision},
        {"F", BuildOrderLines},
        {"G0", [](Conceptual& m) { BuildPeople(m, 0); }},
        {"G1", [](Conceptual& m) { BuildPeople(m, 1); }},
        {"G2", [](Conceptual& m) { BuildPeople(m, 2); }, true},
        {"G3", [](Conceptual& m) { BuildPeople(m, 3); }, true},
        {"H", [](Conceptual& m) { BuildHistorisedClient(m); }},
        {"I", [](Conceptual& m) { BuildDistricts(m); }},
        {"I lower links first", [](Conceptual& m) { BuildDistricts(m, {3, 2, 1}); }},
        {"J0", [](Conceptual& m) { BuildAccounts(m, 0); }},
        {"J3", [](Conceptual& m) { BuildAccounts(m, 3); }, true},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        Conceptual model;
        f.build(model);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        const std::vector<BYTE> first = Store(logical.doc);
        const LONG lastId = logical.doc.GetHeader()->GetLastObjectId();
        ASSERT_EQ(logical.Generate(model, FALSE), "");
        if (f.newIds) {
            EXPECT_GT(logical.doc.GetHeader()->GetLastObjectId(), lastId);
            logical.doc.GetHeader()->SetLastObjectId(lastId);
        }
        EXPECT_EQ(logical.doc.GetHeader()->GetLastObjectId(), lastId);
        const std::vector<BYTE> second = Store(logical.doc);
        EXPECT_EQ(first.size(), second.size());
        EXPECT_TRUE(first == second);
    }
}

// The links' identifying flags are not part of the model file: a model
// read back from its file regenerates as the one still in memory does, also
// when a relation made first in the run extends the top of a chain.
TEST(TransformationRegeneration, AModelReadFromItsFileRegeneratesLikeTheOneInMemory)
{
    for (bool grown : {false, true}) {
        SCOPED_TRACE(grown ? "chain grown at its top" : "unchanged");
        Conceptual model;
        BuildDistricts(model);
        if (grown)
            model.doc.DeleteObject(model.doc.FindObject(2, "DANS_PAYS"), 1);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        const std::vector<BYTE> saved = Store(logical.doc);
        if (grown) {
            CRelation* relation = model.Relation("DANS_PAYS");
            model.Leg(relation, DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "REGION")), CPatte::kOneOne)
                ->SetRelativeIdentifier(TRUE);
            model.Leg(relation, DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "PAYS")), CPatte::kOneMany);
            CObList& objects = model.doc.GetObjectList();
            objects.RemoveAt(objects.Find(relation));
            objects.AddHead(relation);
        }
        Logical read;
        {
            CMemFile file(saved);
            CArchive ar(&file, CArchive::load);
            read.doc.AttachArchive(ar);
            read.doc.Serialize(ar);
        }
        ASSERT_EQ(logical.Generate(model, FALSE), "");
        ASSERT_EQ(read.Generate(model, FALSE), "");
        EXPECT_EQ(Snapshot(read), Snapshot(logical));
        EXPECT_EQ(read.Key("QUARTIER"), "QUARTIER.PK_QUARTIER(CODE_PAYS, NUM_REGION, NUM_VILLE, NUM_QUARTIER)");
        EXPECT_EQ(read.Couples("FK_QUARTIER_VILLE"),
                  "QUARTIER.CODE_PAYS->VILLE.CODE_PAYS, QUARTIER.NUM_REGION->VILLE.NUM_REGION, "
                  "QUARTIER.NUM_VILLE->VILLE.NUM_VILLE");
        if (!grown) {
            EXPECT_TRUE(Store(read.doc) == saved);
        }
    }
}

} // namespace

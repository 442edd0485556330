// The preliminary pass of a conceptual model's check: entities caught in
// identification cycles, and those hanging on one.

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/LinksList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A relationship leg whose "Identifiant relatif" flag is given.
class CTestLeg : public CMessageLink {
public:
    explicit CTestLeg(BOOL relative) : m_bRelative(relative) {}
    BOOL IsRelativeIdentifier() const override { return m_bRelative; }

private:
    BOOL m_bRelative;
};

class IdentificationCycles : public ::testing::Test {
protected:
    CConceptualData* Add(WORD type, const char* name)
    {
        auto* object = new CConceptualData;
        object->SetTypeCode(type);
        object->SetName(name);
        EXPECT_TRUE(doc.AddObject(object));
        return object;
    }
    // A relationship between two entities; `relative` makes the first one
    // relatively identified through it.
    void Relate(CConceptualData* first, CConceptualData* second, BOOL relative = TRUE,
                CConceptualData* third = nullptr)
    {
        CConceptualData* relationship = Add(2, "R");
        for (CConceptualData* entity : {first, second, third}) {
            if (!entity)
                continue;
            auto* leg = new CTestLeg(relative && entity == first);
            leg->SetTypeCode(3);
            doc.AddObject(leg);
            leg->SetFirstEnd(relationship);
            leg->SetSecondEnd(entity);
            relationship->InsertReference(-1, leg, 2);
            entity->InsertReference(-1, leg, 2);
        }
    }
    std::vector<CMessageObject*> Cycles()
    {
        doc.FindIdentificationCycles();
        std::vector<CMessageObject*> list;
        for (POSITION pos = doc.GetIdentificationCycles().GetHeadPosition(); pos;)
            list.push_back(static_cast<CMessageObject*>(doc.GetIdentificationCycles().GetNext(pos)));
        return list;
    }

    vtest::IsolatedSettings settings;
    CMessageDoc doc;
};

} // namespace

TEST_F(IdentificationCycles, ACycleAndWhatHangsOnIt)
{
    doc.SetModelKind(CMessageDoc::kConceptual);
    CConceptualData* a = Add(1, "A");
    CConceptualData* b = Add(1, "B");
    CConceptualData* c = Add(1, "C");
    CConceptualData* d = Add(1, "D");
    CConceptualData* e = Add(1, "E");
    Relate(a, b); // A identified through B
    Relate(b, a); // and B through A
    Relate(c, a); // C hangs on A
    Relate(d, e); // D through E, identified by nothing: both leave
    CConceptualData* f = Add(1, "F");
    Relate(f, a, TRUE, e); // three legs: no identifying entity
    EXPECT_EQ(Cycles(), (std::vector<CMessageObject*>{a, b, c}));
    EXPECT_TRUE(doc.IsInIdentificationCycle(c));
    EXPECT_FALSE(doc.IsInIdentificationCycle(f));
}

TEST_F(IdentificationCycles, ClearingTheModelEmptiesTheList)
{
    CConceptualData* a = Add(1, "A");
    CConceptualData* b = Add(1, "B");
    Relate(a, b);
    Relate(b, a);
    EXPECT_EQ(Cycles().size(), 2u);
    doc.DeleteContents();
    EXPECT_TRUE(doc.GetIdentificationCycles().IsEmpty());
}

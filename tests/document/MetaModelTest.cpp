// The meta-model: kinds, characteristics and links of the fixed tables.

#include "document/MetaModel.h"
#include "platform/vrdll/VRDLL.h"

#include <gtest/gtest.h>

namespace {


// One loaded meta-model serves all the tests of the suite, so they must only read it. The test
// that adds characteristics builds a CMetaModele of its own.
class MetaModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite; the tests use s_meta without checking it
        // for null.
        s_meta = new CMetaModele;
        s_meta->Init();
    }
    static void TearDownTestSuite()
    {
        delete s_meta;
        s_meta = nullptr;
    }
    static CMetaModele* s_meta;
};

// A static data member that is not inline needs this one definition outside the class. It stays
// null until SetUpTestSuite runs.
CMetaModele* MetaModelTest::s_meta = nullptr;

TEST_F(MetaModelTest, TablesLoadWithTheirLabels)
{
    // Exact sizes of the fixed tables: adding or removing a row means changing these numbers too.
    EXPECT_EQ(49, s_meta->GetKindCount());
    EXPECT_EQ(162, s_meta->GetCaractCount());
    EXPECT_EQ(168, s_meta->GetLinks().GetCount());

    // Every kind and characteristic has the base library's label.
    EXPECT_EQ(GetDLLText(45000), s_meta->GetKindLabel(1));
    EXPECT_EQ(GetDLLText(20088), s_meta->GetKindLabel(96));
    EXPECT_EQ(GetDLLText(46023), s_meta->GetCaractLabel(100));
    EXPECT_EQ(GetDLLText(49127), s_meta->GetCaractLabel(351));
    EXPECT_FALSE(s_meta->GetKindLabel(1).IsEmpty());
    // Codes without a row, such as 0, 72 and 500, give an empty label, so a caller can look up any
    // code without testing it first.
    EXPECT_TRUE(s_meta->GetKindLabel(0).IsEmpty());
    EXPECT_TRUE(s_meta->GetKindLabel(72).IsEmpty());
    EXPECT_TRUE(s_meta->GetCaractLabel(500).IsEmpty());
}

TEST_F(MetaModelTest, CharacteristicLengthsFollowTheRanges)
{
    // Code 9 has the length -1, which is a real answer and differs from 0, the answer for the
    // unknown codes 999 and 0.
    struct Case {
        WORD code;
        LONG length;
    } cases[] = {{100, 32}, {105, 32}, {24, 260}, {25, 5}, {9, -1}, {7, 32000}, {8, 32000}, {34, 2},
                 {400, 3}, {402, 3}, {94, 32}, {350, 32000}, {351, 32000}, {999, 0}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.length, s_meta->GetCaractMaxLength(c.code)) << c.code;

    // Starts at a value neither lookup gives, so -1 and then 0 must both have been written by the
    // calls. A failed search resets the length instead of leaving the previous one.
    LONG length = 99;
    EXPECT_EQ(9, s_meta->FindCaractByLabel(GetDLLText(46008), length));
    EXPECT_EQ(-1, length);
    EXPECT_EQ(0, s_meta->FindCaractByLabel(CString("pas une caractéristique"), length));
    EXPECT_EQ(0, length);
}

TEST_F(MetaModelTest, SharedKindLabelsAnswerWithTheLastKindAndCaseMatters)
{
    EXPECT_EQ(18, s_meta->FindKindByLabel(GetDLLText(45018)));
    EXPECT_EQ(15, s_meta->FindKindByLabel(GetDLLText(45021)));
    EXPECT_EQ(1, s_meta->FindKindByLabel(GetDLLText(45000)));
    CString lower = GetDLLText(45000);
    lower.MakeLower();
    // Guards the next check: if lowering changed nothing, the lookup would find the kind and the
    // test would say nothing about case.
    ASSERT_NE(lower, GetDLLText(45000));
    EXPECT_EQ(0, s_meta->FindKindByLabel(lower));
    EXPECT_EQ(0, s_meta->FindKindByLabel(CString()));
}

TEST_F(MetaModelTest, FindLinkTakesTheFirstInTableOrderInEitherDirection)
{
    // The order of the arguments matters. From 66 to 61 the answer is role 80 with direction 1;
    // swapped, it is role 81 with direction 2 and the label of the reverse reading.
    const CLienMetaModele* sends = s_meta->FindLink(66, 61);
    ASSERT_NE(nullptr, sends);
    EXPECT_EQ(80, sends->m_wRole);
    EXPECT_EQ(1u, sends->m_dwDirection);
    EXPECT_EQ(CString("émet"), sends->m_strLabel);

    const CLienMetaModele* sentBy = s_meta->FindLink(61, 66);
    ASSERT_NE(nullptr, sentBy);
    EXPECT_EQ(81, sentBy->m_wRole);
    EXPECT_EQ(2u, sentBy->m_dwDirection);
    EXPECT_EQ(CString("est émis par"), sentBy->m_strLabel);

    // A pair without a link gives null, so callers must check before they use the result.
    EXPECT_EQ(nullptr, s_meta->FindLink(1, 5));
}

TEST_F(MetaModelTest, LinksToNoKindAreTheReverseOfSubscriptionAndMockupRows)
{
    CObList links;
    s_meta->CollectLinksFrom(0, links);
    std::vector<std::pair<int, int>> got; // role, target kind
    // GetNext returns the current element and moves `pos` on; it becomes null after the last one,
    // which ends the loop.
    for (POSITION pos = links.GetHeadPosition(); pos;) {
        const auto* link = static_cast<const CLienMetaModele*>(links.GetNext(pos));
        EXPECT_EQ(2u, link->m_dwDirection);
        got.emplace_back(link->m_wRole, link->m_wTargetKind);
    }
    const std::vector<std::pair<int, int>> expected = {{180, 1},  {179, 1},  {180, 5},  {179, 5},  {181, 5},
                                                       {181, 6},  {181, 35}, {181, 34}, {181, 36}, {181, 12},
                                                       {181, 20}};
    // Comparing whole vectors checks the order of the links as well as their content, so moving
    // rows in the table can break this.
    EXPECT_EQ(expected, got);
}

TEST_F(MetaModelTest, ReplacingACharacteristicKeepsTheLabelMapSound)
{
    // Init is not called, so the only characteristic is the one added here and the final count can
    // be 1.
    CMetaModele meta;
    meta.AddCaract(1, 46000, 32);
    meta.AddCaract(1, 46001, 100); // the same code again: the second stays
    LONG length = 0;
    // The label of the replaced entry must leave the label map along with it; otherwise the old
    // text would still lead to a characteristic that no longer carries it.
    EXPECT_EQ(0, meta.FindCaractByLabel(GetDLLText(46000), length));
    EXPECT_EQ(1, meta.FindCaractByLabel(GetDLLText(46001), length));
    EXPECT_EQ(100, length);
    EXPECT_EQ(1, meta.GetCaractCount());
}

} // namespace

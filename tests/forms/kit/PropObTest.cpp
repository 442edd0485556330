// The descriptor base and the lists that apply and revert whole property
// lists, for one object and for a multiple selection.

#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"

#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A small object with the members a shape's property list edits.
struct TestShape {
    int borderWidth = 2;
    COLORREF borderColour = static_cast<COLORREF>(-1);
    CString text = "?";

    // Border width, border colour, text: index i is one property in every list.
    CPropObArray* MakeProperties()
    {
        auto* list = new CPropObArray;
        list->Add(new CPropInt(borderWidth, 27211, TRUE, 0, 49));
        list->Add(new CPropCustColor(borderColour, 27148));
        list->Add(new CPropStr(text, 27157, FALSE, 80));
        return list;
    }
};

int g_alive = 0;
struct Counted : CObject {
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
};

} // namespace

TEST(PropOb, ADescriptorOfIdZeroKeepsItsOwnValuesAndHasNoLabel)
{
    int member = 7;
    CString text = "member";
    const CPropInt own(member, 0, FALSE, 0, 0);
    const CPropStr ownText(text, 0, FALSE, 0);
    EXPECT_EQ(own.m_nValue, 0);
    EXPECT_EQ(own.m_nInitial, 0);
    EXPECT_TRUE(ownText.m_strValue.IsEmpty());
    EXPECT_TRUE(ownText.m_strInitial.IsEmpty());

    const struct {
        UINT id;
        bool labelled;
    } cases[] = {{0, false}, {static_cast<UINT>(-1), false}, {static_cast<UINT>(-2), false}, {26625, true}};
    for (const auto& c : cases) {
        const CPropInt prop(member, c.id, FALSE, 0, 0);
        EXPECT_EQ(prop.GetLabel(), c.labelled ? AfxLoadString(c.id) : CString()) << c.id;
    }
    EXPECT_EQ(CPropInt(member, 26625, FALSE, 0, 0).m_nValue, 7) << "a real id copies the member";
}

TEST(PropOb, RevertPutsBackTheFirstValueAndReloadFollowsTheMemberOnce)
{
    CString member = "first";
    CPropStr prop(member, 27157, FALSE, 0);
    prop.m_strValue = "second";
    prop.Apply();
    EXPECT_EQ(member, CString("second"));
    prop.m_strValue = "third";
    prop.Apply();
    prop.Revert();
    EXPECT_EQ(member, CString("first")) << "not the last applied text";

    member = "moved";
    EXPECT_TRUE(prop.Reload());
    EXPECT_EQ(prop.m_strValue, CString("moved"));
    EXPECT_FALSE(prop.Reload());
}

TEST(PropOb, TheBaseAnswersNothing)
{
    struct Bare : CPropOb {
        Bare() : CPropOb(TRUE) {}
        BOOL IsEqual(const CPropOb&) const override { return TRUE; }
        void Apply() override {}
        void ApplyValueOf(const CPropOb&) override {}
        void Revert() override {}
    } bare;
    CString text = "x";
    double d = 1;
    LONG l = 1;
    int i = 1;
    EXPECT_FALSE(bare.GetValueText(text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(bare.GetDouble(d));
    EXPECT_FALSE(bare.GetLong(l));
    EXPECT_FALSE(bare.GetInt(i));
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(bare.SetString("x") || bare.SetDouble(1) || bare.SetLong(1) || bare.SetInt(1));
    EXPECT_FALSE(bare.Reload());
    EXPECT_TRUE(bare.Validate(nullptr, "x"));
    EXPECT_EQ(bare.GetDispId(), -1);
    EXPECT_EQ(bare.m_nButtonCaption, -1);
    EXPECT_TRUE(bare.m_bEditable);
    EXPECT_FALSE(bare.m_bApplyOnChange);
    EXPECT_EQ(bare.GetPage(), kPropPageNormal);
    EXPECT_TRUE(bare.m_bCheckLimits);
}

TEST(PropOb, AnAutoArrayDeletesWhatItHolds)
{
    {
        CAutoObArray array;
        array.Add(new Counted);
        array.Add(nullptr);
        array.Add(new Counted);
        EXPECT_EQ(g_alive, 2);
    }
    EXPECT_EQ(g_alive, 0);
}

// Two shapes selected, BorderWidth edited: applying writes every property of
// the first and only BorderWidth into the second; Cancel restores both.
TEST(PropOb, AMultipleSelectionWritesOnlyTheEditedPropertyIntoTheOthers)
{
    TestShape first;
    TestShape second;
    second.borderWidth = 4;
    second.borderColour = 0xFF8080;
    second.text = "Second";
    CPropObArraySet set;
    set.Add(first.MakeProperties());
    set.Add(second.MakeProperties());

    // What the box does when BorderWidth is taken back: the first list's
    // value, copied into the same index of the other lists, flagged.
    int flags[3] = {0, 0, 0};
    static_cast<CPropInt*>(set.GetList(0)->GetProp(0))->m_nValue = 5;
    set.GetList(1)->GetProp(0)->CopyValue(*set.GetList(0)->GetProp(0));
    flags[0] = 1;
    // The first object changed behind the list: its whole list is written back.
    first.text = "changed";

    set.ApplyAll(flags);
    EXPECT_EQ(first.borderWidth, 5);
    EXPECT_EQ(first.text, CString("?"));
    EXPECT_EQ(second.borderWidth, 5);
    EXPECT_EQ(second.borderColour, 0xFF8080u);
    EXPECT_EQ(second.text, CString("Second"));

    set.RevertAll();
    EXPECT_EQ(first.borderWidth, 2);
    EXPECT_EQ(second.borderWidth, 4);
    EXPECT_EQ(second.text, CString("Second"));
}

TEST(PropOb, ApplyingChangesWithNoFlagSetWritesNothing)
{
    TestShape source;
    TestShape target;
    source.borderWidth = 9;
    source.text = "Source";
    std::unique_ptr<CPropObArray> from(source.MakeProperties());
    std::unique_ptr<CPropObArray> to(target.MakeProperties());
    const int none[3] = {0, 0, 0};
    to->ApplyChangedFrom(*from, none);
    to->ApplyChangedFrom(*from, nullptr);
    EXPECT_EQ(target.borderWidth, 2);
    EXPECT_EQ(target.text, CString("?"));
    const int textOnly[3] = {0, 0, 1};
    to->ApplyChangedFrom(*from, textOnly);
    EXPECT_EQ(target.text, CString("Source"));
    EXPECT_EQ(target.borderWidth, 2);
}

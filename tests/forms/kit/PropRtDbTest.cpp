// The run-time data source of a control: the choices it builds from the
// form's server (variables, named entries) and frame object (local
// variables, as "<name>" under a relative id), how the filter and the type
// mask select them, and the text of the chosen source.

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/HyperServer.h"
#include "tests/support/formmodel/FormSiteDouble.h"

#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Ids whose string-table texts name the variables registered under them.
constexpr WORD kLongSet = 26626;    // a long holding a value
constexpr WORD kDoubleUnset = 26627; // a double never given one
constexpr WORD kReadOnlyBool = 26631;
constexpr WORD kHighString = 61700; // bit 15 set, though it has a text
constexpr WORD kNamedDword = 31000; // no text: shown by its name only
constexpr WORD kUnknown = 31001;    // no variable
constexpr UINT kPropDataSource = 27144;

using Choices = std::vector<std::pair<std::string, int>>;

std::string Text(UINT id) { return AfxLoadString(id).GetString(); }

Choices ChoicesOf(const CPropRtDb& prop)
{
    Choices out;
    for (int i = 0; i < prop.m_choices.GetSize(); ++i) {
        const CPropComboList::Choice* choice = prop.m_choices.GetChoice(i);
        out.emplace_back(choice->m_strText.GetString(), choice->m_nData);
    }
    return out;
}

// A form whose server holds one variable of each kind the descriptor tells
// apart, with two local variables on its frame object. The server has no
// clock: a stored value must count as set all the same.
class PropRtDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* setLong = new CVarLong;
        server.RegisterVariable(setLong, kLongSet, 0, -1, nullptr);
        setLong->SetValue(7);
        server.RegisterVariable(new CVarDouble, kDoubleUnset, 0, -1, nullptr);
        server.RegisterGetter(new CGetBool, kReadOnlyBool);
        auto* high = new CVarString;
        server.RegisterVariable(high, kHighString, 0, -1, nullptr);
        high->SetValue("x");
        auto* named = new CVarDword;
        server.RegisterNamedVariable(named, kNamedDword, "Speed", -1, nullptr);
        named->SetValue(3);

        frame.GetLocals().AddItem(new CLocalVarRecord(0, kVarTypeLong, "count", "1", FALSE));
        frame.GetLocals().AddItem(new CLocalVarRecord(1, kVarTypeString, "label", "", FALSE));
        view.SetServer(&server);
        view.SetFrameOb(&frame);
    }

    CHyperServer server;
    CHyperFrameOb frame;
    vtest::CFormSiteDouble view;
};

} // namespace

TEST(PropRtDb, WithoutViewOrServerOnlyNoneIsOfferedAndIdZeroShowsIt)
{
    int member = 0;
    CPropRtDb unfilled(member, kPropDataSource, nullptr, FALSE, 0);
    EXPECT_EQ(unfilled.m_nEditorCtrl, kPropEditorChoice);
    EXPECT_EQ(unfilled.m_choices.GetSize(), 0) << "no view: nothing is filled at construction";
    EXPECT_EQ(unfilled.FillDataSources(), 1);
    EXPECT_EQ(ChoicesOf(unfilled), (Choices{{Text(kIdsNone), 26625}}));

    vtest::CFormSiteDouble serverless;
    CPropRtDb prop(member, kPropDataSource, &serverless, TRUE, 13);
    EXPECT_EQ(ChoicesOf(prop), (Choices{{Text(kIdsNone), 26625}}));
    EXPECT_EQ(prop.m_nValue, 0);
    CString text;
    EXPECT_TRUE(prop.GetValueText(text));
    EXPECT_EQ(std::string(text.GetString()), Text(kIdsNone));
    EXPECT_EQ(prop.m_nValue, 26625) << "the value keeps the choice it showed";
    EXPECT_EQ(member, 0) << "the member changes only on apply";
}

TEST_F(PropRtDbTest, FilterAndTypeMaskSelectTheSources)
{
    const std::pair<std::string, int> none{Text(kIdsNone), 26625};
    const std::pair<std::string, int> longSet{Text(kLongSet), kLongSet};
    const std::pair<std::string, int> doubleUnset{Text(kDoubleUnset), kDoubleUnset};
    const std::pair<std::string, int> readOnly{Text(kReadOnlyBool), kReadOnlyBool};
    const std::pair<std::string, int> speed{"Speed", kNamedDword};
    const std::pair<std::string, int> count{"<count>", 0xFF00};
    const std::pair<std::string, int> label{"<label>", 0xFF01};
    struct Case {
        const char* what;
        BOOL filter;
        DWORD mask;
        Choices expected;
    };
    const Case cases[] = {
        {"everything; bit 15 ids never", FALSE, 0, {none, longSet, doubleUnset, readOnly, speed, count, label}},
        {"filter drops unset and read-only variables only", TRUE, 0, {none, longSet, speed, count, label}},
        {"low half accepts long and dword", FALSE, kVarTypeLong | kVarTypeDword, {none, longSet, speed, count}},
        {"high half refuses the locals", FALSE, 0x04000000u | 0x1F, {none, longSet, doubleUnset, readOnly, speed}},
        {"high half refuses longs everywhere", FALSE, (kVarTypeLong << 16) | 0x1F,
         {none, doubleUnset, readOnly, speed, label}},
        {"strings: the bit 15 one stays out", FALSE, kVarTypeString, {none, label}},
        {"nothing accepted", FALSE, 0x00080000u, {none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int member = 0;
        CPropRtDb prop(member, kPropDataSource, &view, c.filter, c.mask);
        EXPECT_EQ(ChoicesOf(prop), c.expected);
        EXPECT_EQ(prop.FillDataSources(), static_cast<int>(c.expected.size())) << "rebuilt, not appended";
        EXPECT_EQ(ChoicesOf(prop), c.expected);
    }
}

TEST_F(PropRtDbTest, ValueTextIsThatOfTheChosenSource)
{
    const std::pair<int, std::string> cases[] = {
        {kLongSet, Text(kLongSet)},
        {kNamedDword, "Speed"},
        {0xFF01, "<label>"},
        {0, Text(kIdsNone)},
        {kUnknown, ""}, // not among the choices
    };
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        int member = id;
        CPropRtDb prop(member, kPropDataSource, &view, FALSE, 0);
        CString text;
        EXPECT_TRUE(prop.GetValueText(text));
        EXPECT_EQ(std::string(text.GetString()), expected);
    }
}

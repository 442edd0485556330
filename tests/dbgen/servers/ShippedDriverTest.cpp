// The shipped drivers name only variables that their readers know and give
// a value: a misspelt variable would end every run with "variable inconnue",
// and one the reader does not evaluate would silently leave a hole in the
// script.

#include "dbgen/host/VariableDriver.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/DriverText.h"
#include "foundation/CodeItem.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

std::unique_ptr<CDriverSGBD> Shipped(const char* name)
{
    const std::vector<unsigned char> bytes =
        vtest::ReadAll(std::string(VANDREL_SOURCE_DIR) + "/resources/drivers/" + name);
    std::string error;
    auto driver = ReadDriverText(std::string(bytes.begin(), bytes.end()), &error);
    EXPECT_NE(driver, nullptr) << name << ": " << error;
    return driver;
}

// The variables the trigger generation gives a value; every other one of the
// catalogue vanishes from a trigger text.
const std::set<int> kTriggerVariables = {2,  3,  4,  5,  6,  7,  18, 19, 20, 21,  22,  24,  35,  36,  39,  44,  54,
                                         55, 56, 58, 59, 60, 61, 62, 63, 64, 65,  66,  67,  68,  69,  90,  91,  92,
                                         102, 103, 122, 123, 124, 125, 126, 127};

// The variables the SQL generation leaves without a value.
bool SqlGivesNoValue(int id)
{
    return (id >= 54 && id <= 69) || id == 86 || id == 102 || id == 103 || id == 112 || id == 118 || id == 119 ||
           (id >= 122 && id <= 127) || (id >= 141 && id <= 144) || id == 154 || id == 155 ||
           (id >= 162 && id <= 166) || (id >= 172 && id <= 177) || id > 178;
}

// What is wrong with the variables of `text` for its reader; empty when nothing.
std::string Faults(const CListVariableDriver& catalogue, const CString& text, bool trigger)
{
    std::string faults;
    const std::string s(text.GetString(), static_cast<size_t>(text.GetLength()));
    for (size_t at = s.find("VR:"); at != std::string::npos; at = s.find("VR:", at + 3)) {
        size_t end = at + 3;
        while (end < s.size() && s[end] >= 'A' && s[end] <= 'Z')
            ++end;
        const std::string token = s.substr(at, end - at);
        const WORD id = catalogue.FindIdByName(CString::FromAnsi(token));
        if (id == 0) {
            faults += " unknown " + token;
            continue;
        }
        if (trigger ? kTriggerVariables.count(id) == 0 : SqlGivesNoValue(id))
            faults += " no value for " + token;
        const DWORD expected = catalogue.GetParameterCount(id);
        if (expected == 0)
            continue;
        size_t open = end;
        while (open < s.size() && s[open] == ' ')
            ++open;
        if (open >= s.size() || s[open] != '(') {
            faults += " no parameters for " + token;
            continue;
        }
        int depth = 0;
        DWORD count = 1;
        size_t close = open;
        for (; close < s.size(); ++close) {
            if (s[close] == '(')
                ++depth;
            else if (s[close] == ')' && --depth == 0)
                break;
            else if (s[close] == ';')
                ++count;
        }
        if (close >= s.size())
            faults += " no ) for " + token;
        else if (count != expected)
            faults += " " + std::to_string(count) + " parameters for " + token;
    }
    return faults;
}

} // namespace

TEST(ShippedDriverTest, EveryVariableIsKnownAndValuedByItsReader)
{
    const CListVariableDriver catalogue;
    for (const char* name : {"postgresql.txt", "sqlite.txt", "sqlite-direct.txt"}) {
        SCOPED_TRACE(name);
        const auto driver = Shipped(name);
        ASSERT_NE(driver, nullptr);
        // Lists 0 to 13 hold templates (14 holds type names); the types of
        // list 4 serve both generations, whose values they share.
        for (int list = 0; list < 14; ++list) {
            const CObList& sections = *driver->GetSectionList(list);
            for (POSITION pos = sections.GetHeadPosition(); pos != nullptr;) {
                const auto* section = static_cast<const CBlocDriverSGBD*>(sections.GetNext(pos));
                EXPECT_EQ(Faults(catalogue, section->GetText(), list == 8), "")
                    << "section " << list << ":" << section->GetSectionId();
            }
        }
        for (int kind = 0; kind < 3; ++kind) {
            const CObList& items = driver->GetCodeItemList(kind);
            for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
                const auto* item = static_cast<const CCodeItem*>(items.GetNext(pos));
                EXPECT_EQ(Faults(catalogue, item->GetCode(), true), "") << item->GetName().ToUtf8();
            }
        }
    }
}

// Every condition word that the trigger generation asks for has an item of
// the kind that asks it, so that each reference is enforced.
TEST(ShippedDriverTest, TriggerItemsCoverEveryConditionAsked)
{
    // By kind (insertion, modification, deletion): the words asked.
    const std::set<int> asked[3] = {{0, 8, 9, 10}, {1, 2, 6, 7, 9}, {3, 4, 5}};
    for (const char* name : {"postgresql.txt", "sqlite.txt", "sqlite-direct.txt"}) {
        SCOPED_TRACE(name);
        const auto driver = Shipped(name);
        ASSERT_NE(driver, nullptr);
        for (int kind = 0; kind < 3; ++kind) {
            std::set<int> words;
            const CObList& items = driver->GetCodeItemList(kind);
            for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
                words.insert(static_cast<const CCodeItem*>(items.GetNext(pos))->GetCondition());
            EXPECT_EQ(words, asked[kind]) << "kind " << kind;
        }
        EXPECT_TRUE(driver->IsReservedWord("order"));
        EXPECT_FALSE(driver->IsReservedWord("CLIENT"));
    }
}

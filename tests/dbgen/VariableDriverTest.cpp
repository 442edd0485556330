// The driver variable catalogue: every variable once, found by its exact
// name, listed by category in catalogue order, argument counts of code items.

#include "dbgen/host/VariableDriver.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The list and the combo are children of a host window that is never shown. A failed ASSERT in
// SetUp keeps the test body from running, so the tests can use the controls without checking them.
class VariableCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 200, 150), &host, 100));
        ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 200, 150), &host, 101));
    }
    // Returns the ids in the order the list shows them. It relies on each item's data being a
    // pointer to its variable, and checks on the way that the item's text is that variable's name.
    std::vector<WORD> ListedIds()
    {
        std::vector<WORD> ids;
        for (int i = 0; i < list.GetCount(); ++i) {
            const auto* variable = static_cast<const CVariableDriver*>(list.GetItemDataPtr(i));
            CString text;
            list.GetText(i, text);
            EXPECT_EQ(text, variable->GetName());
            ids.push_back(variable->m_wId);
        }
        return ids;
    }

    // Members are destroyed in reverse order: the controls go before their host, and the
    // catalogue, whose variables the list items point to, goes last.
    CListVariableDriver catalogue;
    CWnd host;
    CListBox list;
    CComboBox combo;
};

} // namespace

TEST_F(VariableCatalogue, EveryVariableHasItsOwnIdAndName)
{
    std::set<WORD> ids;
    std::set<CString> names;
    // Slot 0 stays empty so that a category number from 1 to 13 is its own index.
    std::vector<int> perCategory(14, 0);
    for (POSITION pos = catalogue.GetVariables().GetHeadPosition(); pos;) {
        const auto* v = static_cast<const CVariableDriver*>(catalogue.GetVariables().GetNext(pos));
        ids.insert(v->m_wId);
        names.insert(v->GetName());
        // The bounds are asserted, not just expected, because the category is used as an index
        // right after.
        ASSERT_GE(v->m_wCategory, 1);
        ASSERT_LE(v->m_wCategory, 13);
        ++perCategory[v->m_wCategory];
        // Each name leads back to its own variable.
        EXPECT_EQ(catalogue.FindIdByName(v->GetName()), v->m_wId) << v->GetName().GetString();
    }
    // A set drops duplicates. The category counts below add up to 156 entries, so 156 distinct ids
    // and names mean that none repeats.
    EXPECT_EQ(ids.size(), 156u);
    EXPECT_EQ(names.size(), 156u);
    EXPECT_EQ(perCategory, (std::vector<int>{0, 8, 6, 14, 49, 13, 8, 6, 3, 20, 5, 6, 7, 11}));
    // Variable 178 is named by a text outside its neighbours' range.
    EXPECT_EQ(catalogue.FindIdByName(GetDLLText(20)), 178);
}

TEST_F(VariableCatalogue, NamesMatchExactlyAndCountsOfArguments)
{
    const CString name = GetDLLText(13347);
    EXPECT_EQ(catalogue.FindIdByName(name), 23);
    CString lower = name;
    lower.MakeLower();
    // 0 is the answer for no match. The name was found as 23 just before, so only the change of
    // case can make it fail.
    EXPECT_EQ(catalogue.FindIdByName(lower), 0);
    EXPECT_EQ(catalogue.FindIdByName(""), 0);

    struct Case { WORD id; DWORD count; };
    // The first seven ids take two to four arguments; the last five must answer 0, among them 61,
    // right next to 62.
    const Case cases[] = {{62, 4}, {63, 4}, {64, 3}, {65, 4}, {67, 3}, {68, 3}, {69, 2},
                          {61, 0}, {23, 0}, {1, 0}, {86, 0}, {112, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(catalogue.GetParameterCount(c.id), c.count) << c.id;
}

TEST_F(VariableCatalogue, ListsOneCategoryOrAllInCatalogueOrder)
{
    catalogue.FillListBox(&list, 8);
    EXPECT_EQ(ListedIds(), (std::vector<WORD>{54, 55, 56}));
    // Each fill replaces the one before: after the three variables of category 8, exactly the five
    // of category 10 remain.
    catalogue.FillListBox(&list, 10);
    EXPECT_EQ(ListedIds(), (std::vector<WORD>{104, 105, 106, 156, 157}));
    // Category 0 stands for all of them. The order is the catalogue's, not that of the ids: 23 to
    // 26 come before 2.
    catalogue.FillListBox(&list, 0);
    const std::vector<WORD> all = ListedIds();
    ASSERT_EQ(all.size(), 156u);
    EXPECT_EQ(std::vector<WORD>(all.begin(), all.begin() + 5), (std::vector<WORD>{23, 24, 25, 26, 2}));
    EXPECT_EQ(std::vector<WORD>(all.end() - 3, all.end()), (std::vector<WORD>{153, 159, 160}));
    // 14 is past the last category, so the list ends up empty and does not keep the former 156
    // items.
    catalogue.FillListBox(&list, 14);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(VariableCatalogue, CategoryComboSelectsByNumber)
{
    FillVariableCategoryCombo(&combo, 9);
    // Thirteen categories plus the entry for all of them at index 0; each item's data is its
    // category number.
    ASSERT_EQ(combo.GetCount(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(combo.GetItemData(i), static_cast<DWORD_PTR>(i));
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_EQ(text, CString("Code items"));
    combo.GetLBText(0, text);
    EXPECT_EQ(text, CString("[Toutes les variables]"));
    combo.GetLBText(10, text);
    EXPECT_EQ(text, GetDLLText(9515));
    FillVariableCategoryCombo(&combo, 14);
    EXPECT_EQ(combo.GetCount(), 14) << "filled again, not added to";
    // No item carries the number 14, so nothing is selected, not even the former choice.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

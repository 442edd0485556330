// A choice list shows the text of its value and fills a combo box.

#include "forms/kit/PropScalar.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Wnd.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include <gtest/gtest.h>

namespace {

using vtest::ValueText;

} // namespace

// Builds a choice list from string ids and texts, reads the text for its value, then fills a combo
// box from it twice, the second time after the value was changed to one no choice holds.
TEST(PropScalar, AChoiceListShowsTheTextOfTheValueAndFillsACombo)
{
    int value = 32513;
    CPropCombo cursor(value, 27382);
    cursor.AddChoiceId(26625, 0);
    cursor.AddChoiceId(999999, 1);
    cursor.AddChoice("2 - IBeam", 32513);
    // A second text for the same value stays in the list, but looking the value up stops at "2 -
    // IBeam", the first match.
    cursor.AddChoice("again", 32513);
    EXPECT_EQ(cursor.m_choices.GetSize(), 3) << "a missing string adds nothing";
    EXPECT_EQ(ValueText(cursor), CString("2 - IBeam"));

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &host, 27651));
    combo.AddString("stale");
    cursor.FillChoices(&combo);
    EXPECT_EQ(combo.GetCount(), 3) << "the old items go";
    EXPECT_EQ(combo.GetCurSel(), 1) << "the first item holding the value";
    EXPECT_EQ(static_cast<int>(combo.GetItemData(1)), 32513);

    cursor.m_nValue = 7;
    EXPECT_EQ(ValueText(cursor), CString());
    cursor.FillChoices(&combo);
    EXPECT_EQ(combo.GetCurSel(), 0) << "no choice holds the value: the first item";
}

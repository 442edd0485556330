// The property list: its divider, and what its rows show (a picture of a
// multi-selection with a read-only row, a name bound to a script, a colour
// swatch and a row whose values differ).

#include "forms/kit/PropExtended.h"
#include "forms/kit/PropertyIds.h"
#include "forms/views/PropertyBox.h"

#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(PropListBoxTest, DividerIsTwoFifthsAtLeast120AndIgnoresSmallChanges)
{
    CPropListBox list;
    struct Step {
        int width;
        BOOL changed;
        int divider;
    };
    const Step steps[] = {{240, TRUE, 120}, {400, TRUE, 160}, {410, FALSE, 160}, {415, TRUE, 166}, {100, TRUE, 120}};
    for (const Step& s : steps) {
        EXPECT_EQ(list.UpdateDivider(s.width), s.changed) << s.width;
        EXPECT_EQ(list.GetDivider(), s.divider) << s.width;
    }
}

namespace {

// The members two objects would have, each bound by its own descriptors.
struct Members {
    CString code;
    LONG left;
    CBoundValue caption;
    COLORREF back;
    CPropObArray* List(BOOL readOnlyCode)
    {
        auto* list = new CPropObArray;
        auto* codeProp = new CPropStr(code, kIdsPropObjectCode, FALSE, 0);
        codeProp->m_bEditable = !readOnlyCode;
        list->Add(codeProp);
        list->Add(new CPropLong(left, kIdsPropLeft, TRUE, 0, 1000));
        list->Add(new CPropBasic(caption, kIdsPropTag, 3, 0));
        list->Add(new CPropCustColor(back, kIdsPropBackColor));
        return list;
    }
};

} // namespace

TEST(PropListBoxTest, RowsShowReadOnlyBoundNameSwatchAndMixedValue)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CFlexSizeDialog::ResetSizeCacheForTests();
    CPropListBox::SetSorted(FALSE);
    Members a{"Multi1", 10, {}, RGB(255, 0, 0)};
    Members b{"Multi2", 40, {}, RGB(255, 0, 0)};
    a.caption.SetExpression("Left + 1");
    b.caption.SetExpression("Left + 1");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "View", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CPropertyBox box(nullptr, &parent);
    box.m_bModal = FALSE;
    auto* set = new CPropObArraySet;
    set->Add(a.List(TRUE));
    set->Add(b.List(TRUE));
    int* flags = new int[4]{1, 0, 1, 1};
    box.InitForSelection(set, flags, nullptr, "Multi-Selection");
    ASSERT_TRUE(box.Create(CPropertyBox::IDD, &parent));
    box.FillObjectCombo(nullptr, nullptr, static_cast<int>(kIdsMultiSelection), FALSE);
    box.ShowWindow(SW_SHOW);
    CPropListBox& list = box.GetListBox();
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_FALSE(box.IsPropertyEditable(1));
    EXPECT_TRUE(box.IsValueMixed(1));
    EXPECT_TRUE(box.IsNameHighlighted(3)) << "a script binding is not plain";
    EXPECT_FALSE(box.IsNameHighlighted(2));
    // The mixed row is current: its glyph shows on the selected row.
    list.SetCurSel(1);
    list.Invalidate();

    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(list);
    ASSERT_FALSE(picture.IsEmpty());
    // The read-only value cell is button-face grey; the swatch holds red.
    RECT row{};
    list.GetItemRect(0, &row);
    EXPECT_EQ(picture.Pixel(list.GetDivider() + 30, (row.top + row.bottom) / 2 + 3), GetSysColor(COLOR_BTNFACE));
    list.GetItemRect(3, &row);
    EXPECT_EQ(picture.Pixel(list.GetDivider() + 20, (row.top + row.bottom) / 2), RGB(255, 0, 0));
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(list, std::string(VANDREL_TEST_DATA_DIR) + "/forms/property-list.png",
                                                48, 40, &why))
        << why;
    box.DestroyWindow();
    parent.DestroyWindow();
}

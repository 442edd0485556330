#include "controls/general/ColorCombo.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <gtest/gtest.h>

namespace {

enum : UINT { kCombo = 310 };
constexpr DWORD kStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VISIBLE;

class CHost : public CWnd {
public:
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }
};

struct ComboFixture {
    CHost host;
    CColorCombo combo;
    ComboFixture() { EXPECT_TRUE(combo.Create(kStyle, CRect(10, 10, 200, 200), &host, kCombo)); }
};

} // namespace

TEST(ColorCombo, CreatedComboListsTheSixteenColoursAndSelectsBlack)
{
    ComboFixture f;
    ASSERT_EQ(f.combo.GetCount(), 16);
    const struct {
        int index;
        const char* name;
        COLORREF color;
    } cases[] = {
        {0, "Noir", RGB(0, 0, 0)},           {6, "Bleu-vert", RGB(0, 128, 128)}, {7, "Gris foncé", RGB(128, 128, 128)},
        {8, "Gris clair", RGB(192, 192, 192)}, {13, "Fushia", RGB(255, 0, 255)}, {15, "Blanc", RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        CString name;
        f.combo.GetLBText(c.index, name);
        EXPECT_EQ(name, CString(c.name)) << c.index;
        EXPECT_EQ(static_cast<COLORREF>(f.combo.GetItemData(c.index)), c.color) << c.index;
    }
    EXPECT_EQ(f.combo.GetCurSel(), 0);
    EXPECT_EQ(f.combo.GetSelectedColor(), RGB(0, 0, 0));
}

TEST(ColorCombo, SelectColorFindsTableColoursAndLeavesOthersAlone)
{
    ComboFixture f;
    EXPECT_EQ(f.combo.SelectColor(RGB(255, 255, 0)), 16);
    EXPECT_EQ(f.combo.GetCurSel(), 11);
    EXPECT_EQ(f.combo.GetSelectedColor(), RGB(255, 255, 0));

    // Not in the table: the selection stays.
    EXPECT_EQ(f.combo.SelectColor(RGB(1, 2, 3)), 16);
    EXPECT_EQ(f.combo.GetCurSel(), 11);

    f.combo.SetCurSel(-1);
    EXPECT_EQ(f.combo.GetSelectedColor(), RGB(0, 0, 0));
}

TEST(ColorCombo, CreatedThenTakenOverStillHoldsSixteenEntries)
{
    CHost host;
    CColorCombo original;
    ASSERT_TRUE(original.Create(kStyle, CRect(10, 10, 200, 200), &host, kCombo));
    original.SelectColor(RGB(0, 0, 255));
    CColorCombo combo;
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
    EXPECT_EQ(combo.GetCount(), 16);
    EXPECT_EQ(combo.GetCurSel(), 0);
}

namespace {

// One entry drawn on a bitmap of the item's size.
struct DrawnItem {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    DrawnItem(CColorCombo& combo, int index, UINT state, int width = 80, int height = 18)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(1, 2, 3));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_COMBOBOX;
        draw.itemID = static_cast<UINT>(index);
        draw.itemState = state;
        draw.hDC = dc.GetSafeHdc();
        draw.rcItem = CRect(0, 0, width, height);
        draw.itemData = index >= 0 ? combo.GetItemData(index) : 0;
        combo.DrawItem(&draw);
    }
    ~DrawnItem() { dc.SelectObject(old); }
};

} // namespace

TEST(ColorCombo, ItemShowsAFramedSwatchOverItsBackground)
{
    ComboFixture f;
    {
        // Red, 80 wide: the swatch runs from x 2 to a quarter of the width (20), framed in black.
        DrawnItem red(f.combo, 9, 0);
        EXPECT_EQ(red.dc.GetPixel(2, 2), RGB(0, 0, 0));
        EXPECT_EQ(red.dc.GetPixel(19, 15), RGB(0, 0, 0));
        EXPECT_EQ(red.dc.GetPixel(10, 9), RGB(255, 0, 0));
        EXPECT_EQ(red.dc.GetPixel(20, 9), GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(red.dc.GetPixel(1, 1), GetSysColor(COLOR_WINDOW));
    }
    {
        DrawnItem selected(f.combo, 9, ODS_SELECTED);
        EXPECT_EQ(selected.dc.GetPixel(1, 1), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(selected.dc.GetPixel(10, 9), RGB(255, 0, 0));
    }
    {
        DrawnItem disabled(f.combo, 9, ODS_DISABLED);
        EXPECT_EQ(disabled.dc.GetPixel(10, 9), GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    }
    {
        // No item: only the background.
        DrawnItem none(f.combo, -1, 0);
        EXPECT_EQ(none.dc.GetPixel(10, 9), GetSysColor(COLOR_WINDOW));
    }
}

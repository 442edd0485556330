#include "controls/general/OwnerDrawMenu.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Menu 10007: "Donnée" holds "&Edition" (every item with an accelerator) and,
// as its last item, "&Apparence": the end of the template closes three levels at once.
enum : UINT { kDataMenu = 10007, kCopy = 57634, kCut = 57635, kFont = 32777, kDefinition = 32794 };

COwnerDrawMenu* SubOf(CMenu& menu, int position)
{
    return dynamic_cast<COwnerDrawMenu*>(menu.GetSubMenu(position));
}

std::string TextAt(COwnerDrawMenu& menu, UINT item, BOOL byPosition)
{
    CString text;
    return menu.GetItemTextAt(item, text, byPosition) ? text.ToUtf8() : "<none>";
}

// Width of a text in the menu font, as the menu measures it.
int MenuTextWidth(const CString& text)
{
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    CFont font;
    font.CreateFontIndirect(&metrics.lfMenuFont);
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(&font);
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

} // namespace

TEST(OwnerDrawMenu, LoadsTheTemplateWithOwnerDrawnSubMenusAndAPlainBar)
{
    HMENU data = nullptr, edit = nullptr, look = nullptr;
    {
        COwnerDrawMenu menu;
        EXPECT_FALSE(menu.LoadMenu(1u)); // no such menu
        ASSERT_TRUE(menu.LoadMenu(kDataMenu));

        // The bar's item is the system's own, with its text.
        ASSERT_EQ(menu.GetMenuItemCount(), 1);
        EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
        CString barText;
        menu.GetMenuString(0, barText, MF_BYPOSITION);
        EXPECT_EQ(barText.ToUtf8(), "Donnée");

        COwnerDrawMenu* dataMenu = SubOf(menu, 0);
        ASSERT_NE(dataMenu, nullptr);
        ASSERT_EQ(dataMenu->GetMenuItemCount(), 6);
        EXPECT_NE(dataMenu->GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW, 0u);
        COwnerDrawMenu* editMenu = SubOf(*dataMenu, 4);
        COwnerDrawMenu* lookMenu = SubOf(*dataMenu, 5);
        ASSERT_NE(editMenu, nullptr);
        ASSERT_NE(lookMenu, nullptr);
        EXPECT_EQ(editMenu->GetMenuItemCount(), 4);
        EXPECT_EQ(lookMenu->GetMenuItemCount(), 1);
        data = dataMenu->GetSafeHmenu();
        edit = editMenu->GetSafeHmenu();
        look = lookMenu->GetSafeHmenu();
        for (HMENU popup : {data, edit, look})
            EXPECT_TRUE(COwnerDrawMenu::IsRegisteredMenu(popup));
        EXPECT_FALSE(COwnerDrawMenu::IsRegisteredMenu(&menu));

        // Items without a tab keep their text; found by position or by id anywhere below.
        EXPECT_EQ(TextAt(*dataMenu, 0, TRUE), "&Définition...");
        EXPECT_EQ(TextAt(menu, kDefinition, FALSE), "&Définition...");
        EXPECT_EQ(TextAt(menu, kFont, FALSE), "Style de &police...");
        EXPECT_EQ(TextAt(menu, 4711, FALSE), "<none>");
        EXPECT_EQ(TextAt(*dataMenu, 6, TRUE), "<none>");

        // The labels before the tab are padded to the widest label and a blank:
        // the accelerators start at the same place.
        int widest = 0;
        for (const char* label : {"Co&uper", "&Copier", "C&oller", "Su&pprimer"})
            widest = std::max(widest, MenuTextWidth(CString(label) + " "));
        const char* accelerators[] = {"\tCtrl+X", "\tCtrl+C", "\tCtrl+V", "\tSupp"};
        for (UINT i = 0; i < 4; ++i) {
            const std::string text = TextAt(*editMenu, i, TRUE);
            const size_t tab = text.find('\t');
            ASSERT_NE(tab, std::string::npos) << text;
            EXPECT_EQ(text.substr(tab), accelerators[i]);
            EXPECT_GE(MenuTextWidth(CString(text.substr(0, tab).c_str())), widest) << text;
            EXPECT_EQ(text[tab - 1], ' ') << text;
            EXPECT_LT(MenuTextWidth(CString(text.substr(0, tab - 1).c_str())), widest) << text;
        }
        EXPECT_EQ(TextAt(menu, kCut, FALSE).substr(0, 8), "Co&uper ");
    }
    // Gone with the menu, every level of it.
    for (HMENU popup : {data, edit, look}) {
        EXPECT_FALSE(COwnerDrawMenu::IsRegisteredMenu(popup));
        EXPECT_FALSE(IsMenu(popup));
    }
}

TEST(OwnerDrawMenu, MeasuresSeparatorsAtHalfTheBarAndItemsNeverBelowTheCheckColumn)
{
    COwnerDrawMenu menu;
    const int bar = GetSystemMetrics(SM_CYMENU);
    ASSERT_GT(bar, 0);
    struct Case {
        const char* name;
        COwnerDrawMenuData item;
        UINT width;
        UINT height;
    };
    const Case cases[] = {
        {"separator", {"", MF_OWNERDRAW | MF_SEPARATOR, 0}, 0, static_cast<UINT>(bar / 2)},
        {"command", {"&Définition...", MF_OWNERDRAW, kDefinition},
         static_cast<UINT>(MenuTextWidth("&Définition...") + 2 * 16 + 1), static_cast<UINT>(std::max(bar, 15 + 4))},
    };
    for (const Case& c : cases) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_MENU;
        measure.itemData = reinterpret_cast<UINT_PTR>(&c.item);
        menu.MeasureItem(&measure);
        EXPECT_EQ(measure.itemWidth, c.width) << c.name;
        EXPECT_EQ(measure.itemHeight, c.height) << c.name;
    }
}

TEST(OwnerDrawMenu, MnemonicsChooseTheFirstItemHoldingTheKeyInPopupsOnly)
{
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kDataMenu));
    COwnerDrawMenu* edit = SubOf(*SubOf(menu, 0), 4);
    ASSERT_NE(edit, nullptr);
    struct Case {
        UINT ch;
        UINT flags;
        LRESULT result;
    };
    const Case cases[] = {
        {'c', MF_POPUP, MAKELONG(1, 2)}, // "&Copier", not "C&oller"
        {'O', MF_POPUP, MAKELONG(2, 2)}, // lower-cased
        {'p', MF_POPUP, MAKELONG(3, 2)},
        {'z', MF_POPUP, 0},              // nobody's mnemonic
        {'c', 0, 0},                     // not a pop-up
    };
    for (const Case& c : cases)
        EXPECT_EQ(edit->FindMnemonic(c.ch, c.flags, edit), c.result) << char(c.ch) << " " << c.flags;

    // An item added by code is found: the records are brought in line first.
    edit->AppendMenu(MF_STRING, 4712, "&Zoom");
    EXPECT_EQ(edit->FindMnemonic('z', MF_POPUP, edit), MAKELONG(4, 2));
}

TEST(OwnerDrawMenu, RebuildTakesTheFramesTextsAndStatesAndFollowsAddedAndRemovedItems)
{
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kDataMenu));
    COwnerDrawMenu* data = SubOf(menu, 0);
    ASSERT_NE(data, nullptr);
    const HMENU edit = data->GetSubMenu(4)->GetSafeHmenu();

    // What the frame's update of the pop-up does: texts, states, items of its own.
    CWindowCmdUI update;
    update.m_pMenu = data;
    update.m_nIndex = 0;
    update.m_nID = kDefinition;
    update.SetText("&Définition de la donnée...");
    update.Enable(FALSE);
    update.m_nIndex = 2;
    update.m_nID = 25934;
    update.SetText(""); // an empty text keeps the old one
    update.SetCheck(1);
    data->DeleteMenu(3, MF_BYPOSITION); // the separator before "&Edition"
    data->AppendMenu(MF_STRING, 4713, "&Nouveau");
    data->AppendMenu(MF_SEPARATOR);
    data->RebuildFromMenu();

    ASSERT_EQ(data->GetMenuItemCount(), 7);
    const std::string texts[] = {"&Définition de la donnée...", "", "&Montrer dictionnaire", "&Edition",
                                 "&Apparence", "&Nouveau", ""};
    for (UINT i = 0; i < 7; ++i) {
        EXPECT_EQ(TextAt(*data, i, TRUE), texts[i]) << i;
        EXPECT_NE(data->GetMenuState(i, MF_BYPOSITION) & (MF_OWNERDRAW | MF_POPUP), 0u) << i;
    }
    for (UINT i : {0u, 2u, 5u})
        EXPECT_NE(data->GetMenuState(i, MF_BYPOSITION) & MF_OWNERDRAW, 0u) << i;
    EXPECT_NE(data->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_NE(data->GetMenuState(2, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(data->GetSubMenu(3)->GetSafeHmenu(), edit);
    EXPECT_EQ(TextAt(menu, kDefinition, FALSE), "&Définition de la donnée...");

    // Opened again without changes: the same texts.
    data->RebuildFromMenu();
    EXPECT_EQ(TextAt(*data, 0, TRUE), texts[0]);
    EXPECT_EQ(TextAt(*data, 5, TRUE), texts[5]);
}

namespace {

// One item drawn on a bitmap filled with `background`.
class ItemPicture {
public:
    ItemPicture(COwnerDrawMenu& menu, const COwnerDrawMenuData& item, UINT state, CRect rect = CRect(0, 0, 160, 19))
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(160, 19, 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 160, 19, kBackground);
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemState = state;
        draw.hDC = m_dc.GetSafeHdc();
        draw.rcItem = rect;
        draw.itemData = reinterpret_cast<UINT_PTR>(&item);
        menu.DrawItem(&draw);
    }
    ~ItemPicture() { m_dc.SelectObject(m_old); }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
    int Count(COLORREF colour, CRect area)
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += m_dc.GetPixel(x, y) == colour;
        return n;
    }
    static constexpr COLORREF kBackground = RGB(1, 2, 3);

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

} // namespace

TEST(OwnerDrawMenu, DrawsTheCheckColumnTheSelectionAndEmbossedDisabledTexts)
{
    COwnerDrawMenu menu;
    const COwnerDrawMenuData item{"&Copier\tCtrl+C", MF_OWNERDRAW, kCopy};
    const COLORREF menuColour = GetSysColor(COLOR_MENU);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF text = GetSysColor(COLOR_MENUTEXT);
    const CRect textArea(25, 0, 160, 19);
    // The tick's origin: the cell starts at (1, 2) in a 19-pixel item, the mark 4 pixels in.
    const CPoint tick(5, 6);
    {
        ItemPicture checked(menu, item, ODS_CHECKED);
        EXPECT_EQ(checked.At(tick.x + 0, tick.y + 2), text);
        EXPECT_EQ(checked.At(tick.x + 6, tick.y + 0), text);
        EXPECT_EQ(checked.At(tick.x + 0, tick.y + 0), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(checked.At(1, 2), GetSysColor(COLOR_3DSHADOW)); // the sunken edge
        EXPECT_EQ(checked.At(159, 0), menuColour);
        EXPECT_GT(checked.Count(text, textArea), 0);
    }
    {
        // Selected and checked: the check column stays out of the highlight.
        ItemPicture picture(menu, item, ODS_CHECKED | ODS_SELECTED);
        EXPECT_EQ(picture.At(tick.x + 0, tick.y + 0), menuColour);
        EXPECT_EQ(picture.At(tick.x + 0, tick.y + 2), text);
        EXPECT_EQ(picture.At(19, 0), ItemPicture::kBackground);
        EXPECT_EQ(picture.At(21, 0), highlight);
        EXPECT_EQ(picture.Count(text, textArea), 0);
        EXPECT_GT(picture.Count(GetSysColor(COLOR_HIGHLIGHTTEXT), textArea), 0);
    }
    {
        // A radio item: a round dot (cell left + 5, top + 4, 6 by 6) instead of the tick.
        const COwnerDrawMenuData radio{"&Zoom", MF_OWNERDRAW | MFT_RADIOCHECK, kCopy};
        ItemPicture picture(menu, radio, ODS_CHECKED);
        const CPoint dot(1 + 5, 2 + 4);
        EXPECT_EQ(picture.At(dot.x + 3, dot.y + 3), text);
        EXPECT_EQ(picture.At(dot.x - 1, dot.y + 3), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(picture.At(tick.x + 6, tick.y + 0), GetSysColor(COLOR_3DLIGHT)); // no tick
    }
    {
        ItemPicture picture(menu, item, ODS_SELECTED);
        EXPECT_EQ(picture.At(0, 0), highlight);
        EXPECT_EQ(picture.At(tick.x, tick.y + 2), highlight);
    }
    {
        ItemPicture picture(menu, item, ODS_GRAYED);
        EXPECT_GT(picture.Count(GetSysColor(COLOR_BTNHIGHLIGHT), textArea), 0);
        EXPECT_GT(picture.Count(GetSysColor(COLOR_GRAYTEXT), textArea), 0);
        EXPECT_EQ(picture.Count(text, textArea), 0);
    }
    {
        // Disabled and selected: the text in the menu colour on the highlight.
        ItemPicture picture(menu, item, ODS_GRAYED | ODS_SELECTED);
        EXPECT_GT(picture.Count(menuColour, textArea), 0);
        EXPECT_EQ(picture.Count(GetSysColor(COLOR_GRAYTEXT), textArea), 0);
    }
    {
        // A separator: an etched line half-way down, nothing else.
        const COwnerDrawMenuData separator{"", MF_OWNERDRAW | MF_SEPARATOR, 0};
        ItemPicture picture(menu, separator, 0, CRect(0, 0, 160, 9));
        EXPECT_EQ(picture.At(50, 4), GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(picture.At(50, 5), GetSysColor(COLOR_3DHIGHLIGHT));
        EXPECT_EQ(picture.At(50, 0), ItemPicture::kBackground);
        EXPECT_EQ(picture.At(50, 7), ItemPicture::kBackground);
    }
}

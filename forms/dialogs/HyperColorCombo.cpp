/*
 * Fills and draws a combo box whose entries are bare colour values. Fill settles the text font and
 * row height first, then adds the colours as item data; MeasureItem and DrawItem later work from
 * those stored settings. Selection is read and set by colour, with -1 serving both as the
 * automatic entry and as the answer when nothing is selected.
 */
#include "forms/dialogs/HyperColorCombo.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

namespace {

constexpr UINT kIdsMixedValues = 26670; // "(!=)": the selection differs across objects

int ColorSum(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

} // namespace

const COLORREF g_hyperStandardColors[kHyperStandardColorCount] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 0, 0),
    RGB(255, 0, 0),     RGB(128, 128, 0),   RGB(255, 255, 0),   RGB(0, 128, 0),     RGB(0, 255, 0),
    RGB(0, 128, 128),   RGB(0, 255, 255),   RGB(0, 0, 128),     RGB(0, 0, 255),     RGB(128, 0, 128),
    RGB(255, 0, 255),   RGB(128, 255, 128), RGB(128, 255, 255), RGB(255, 255, 128),
};

void CHyperColorCombo::Fill(BOOL withAutomatic, const LOGFONT* font, int itemHeight)
{
    ResetContent();
    if (font) {
        m_logFont = *font;
    } else if (CFont* own = GetFont()) {
        own->GetLogFont(&m_logFont);
    }
    // 20 asks for measuring: a text height of 13 gives rows of 15, while a height such as 16 is
    // kept as passed. If no metrics come back, 20 stays.
    if (itemHeight == kDefaultItemHeight) {
        // The font's height in pixels, plus a line of space.
        CFont measureFont;
        measureFont.CreateFontIndirect(&m_logFont);
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&measureFont);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        if (tm.tmHeight > 0)
            itemHeight = tm.tmHeight + 2;
    }
    // Set before the first AddString, because a variable-height combo asks MeasureItem for a row's
    // height as the row is added.
    m_nItemHeight = itemHeight;
    // The value is passed as a string pointer but is not one: an owner-drawn combo without
    // CBS_HASSTRINGS keeps it as the item's data. With that style Windows would read text at that
    // address.
    if (withAutomatic)
        AddString(reinterpret_cast<LPCTSTR>(static_cast<DWORD_PTR>(kAutomatic)));
    for (const COLORREF colour : g_hyperStandardColors)
        AddString(reinterpret_cast<LPCTSTR>(static_cast<DWORD_PTR>(colour)));
}

COLORREF CHyperColorCombo::GetSelectedColor() const
{
    const int selected = GetCurSel();
    return selected < 0 ? kAutomatic : static_cast<COLORREF>(GetItemData(selected));
}

BOOL CHyperColorCombo::SelectColor(COLORREF colour)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        // The cast to 32 bits lets -1 match too, since its item data is 0xFFFFFFFF without sign
        // extension in a 64-bit build.
        if (static_cast<COLORREF>(GetItemData(i)) == colour) {
            SetCurSel(i);
            return TRUE;
        }
    }
    // With no current item, DrawItem shows the mixed-values text in the selection field.
    SetCurSel(-1);
    return FALSE;
}

void CHyperColorCombo::MeasureItem(LPMEASUREITEMSTRUCT measureItem) { measureItem->itemHeight = m_nItemHeight; }

void CHyperColorCombo::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect item(drawItem->rcItem);
    const BOOL noItem = drawItem->itemID == static_cast<UINT>(-1);
    const COLORREF colour = noItem ? kAutomatic : static_cast<COLORREF>(drawItem->itemData);
    if (colour != kAutomatic && !noItem) {
        dc->FillSolidRect(&item, colour);
    } else {
        const BOOL enabled = IsWindowEnabled();
        dc->FillSolidRect(&item, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        if (enabled) {
            // The selection field without a current item: the objects differ.
            const CString text = AfxLoadString(noItem ? kIdsMixedValues : kIdsAutomaticColour);
            CFont font;
            font.CreateFontIndirect(&m_logFont);
            CFont* old = dc->SelectObject(&font);
            TEXTMETRIC tm{};
            dc->GetTextMetrics(&tm);
            // The word is left out when the row is too low: a 16-pixel font needs a row of at
            // least 15, so in 14 the field stays blank.
            if (tm.tmHeight - 2 < item.Height()) {
                const int oldMode = dc->SetBkMode(TRANSPARENT);
                const COLORREF oldText = dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
                CRect r = item;
                dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                dc->SetTextColor(oldText);
                dc->SetBkMode(oldMode);
            }
            dc->SelectObject(old);
        }
    }
    if (drawItem->itemState & ODS_SELECTED)
        dc->DrawFocusRect(&item);
}

int CHyperColorCombo::CompareColors(COLORREF a, COLORREF b)
{
    if (a == b)
        return 0;
    // Tested before the sums: -1 has 255 in each component and would otherwise tie with white at
    // 765.
    if (a == kAutomatic)
        return -1;
    if (b == kAutomatic)
        return 1;
    // The smaller sum goes first: RGB(255, 0, 0) with 255 sorts before RGB(128, 128, 0) with 256.
    const int sa = ColorSum(a);
    const int sb = ColorSum(b);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    // Equal sums: `a` goes after `b` only when `b` is at least as strong in
    // every component.
    const BOOL bDominates = GetBValue(b) >= GetBValue(a) && GetGValue(b) >= GetGValue(a) && GetRValue(b) >= GetRValue(a);
    return bDominates ? 1 : -1;
}

int CHyperColorCombo::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    return CompareColors(static_cast<COLORREF>(compareItem->itemData1), static_cast<COLORREF>(compareItem->itemData2));
}

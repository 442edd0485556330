/*
 * Fills a combo box from a fixed colour table and paints its entries itself. The list is filled
 * when the control is created or when it takes over an existing window, and each entry keeps its
 * colour as item data. Selection, lookup and painting then work from that item data and not from
 * the table, so they do not depend on the order of the list.
 */
#include "controls/general/ColorCombo.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

const VrNamedColor g_vrStandardColors[kVrStandardColorCount] = {
    {RGB(0, 0, 0), "Noir"},
    {RGB(128, 0, 0), "Bordeaux"},
    {RGB(0, 128, 0), "Vert"},
    {RGB(128, 128, 0), "Olive"},
    {RGB(0, 0, 128), "Bleu marine"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(0, 128, 128), "Bleu-vert"},
    {RGB(128, 128, 128), "Gris foncé"},
    {RGB(192, 192, 192), "Gris clair"},
    {RGB(255, 0, 0), "Rouge"},
    {RGB(0, 255, 0), "Vert clair"},
    {RGB(255, 255, 0), "Jaune"},
    {RGB(0, 0, 255), "Bleu"},
    {RGB(255, 0, 255), "Fushia"},
    {RGB(0, 255, 255), "Cyan"},
    {RGB(255, 255, 255), "Blanc"},
};

BEGIN_MESSAGE_MAP(CColorCombo, CComboBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void CColorCombo::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // FillColors empties the list first, so running it both here and in OnCreate leaves no
    // duplicates.
    FillColors();
}

int CColorCombo::OnCreate(CREATESTRUCT* cs)
{
    if (CComboBox::OnCreate(cs) == -1)
        return -1;
    FillColors();
    return 0;
}

void CColorCombo::FillColors()
{
    ResetContent();
    for (const VrNamedColor& entry : g_vrStandardColors) {
        const int index = AddString(CString(entry.name));
        if (index == CB_ERRSPACE)
            break;
        // The colour goes to the index AddString returned, which differs from the table position
        // if the list sorts its strings.
        if (index >= 0)
            SetItemData(index, entry.color);
    }
    m_bFilled = TRUE;
    SetCurSel(0);
}

COLORREF CColorCombo::GetSelectedColor() const
{
    const int selected = GetCurSel();
    return selected == CB_ERR ? RGB(0, 0, 0) : static_cast<COLORREF>(GetItemData(selected));
}

int CColorCombo::SelectColor(COLORREF color)
{
    const int count = GetCount();
    int found = CB_ERR;
    for (int i = 0; i < count; ++i)
        if (static_cast<COLORREF>(GetItemData(i)) == color)
            found = i;
    if (found != CB_ERR)
        SetCurSel(found);
    return count;
}

void CColorCombo::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect item(drawItem->rcItem);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);

    COLORREF background = window;
    COLORREF text = windowText;
    if (drawItem->itemState & ODS_SELECTED) {
        background = highlight;
        // Inverts the three colour bytes and clears the top one: black text 0x000000 becomes white
        // 0xFFFFFF.
        text = ~windowText & 0x00FFFFFF;
    }
    dc->FillSolidRect(&item, background);
    if (drawItem->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item);

    // The swatch's right edge is an absolute x: a quarter of the item's width.
    CRect swatch = item;
    swatch.DeflateRect(2, 2);
    // With an item 100 wide starting at x 0, the swatch spans 2 to 25 and the name starts at 27.
    swatch.right = item.Width() / 4;

    // An item ID of -1 means there is no entry to draw; background and focus rectangle are already
    // done.
    if (drawItem->itemID == static_cast<UINT>(-1))
        return;
    COLORREF fill = static_cast<COLORREF>(drawItem->itemData);
    if (drawItem->itemState & ODS_DISABLED) {
        fill = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
        text = fill;
    }
    CString name;
    GetLBText(static_cast<int>(drawItem->itemID), name);
    dc->SetTextColor(text);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(item.left + item.Width() / 4 + 2, item.top + 2, name);
    dc->SetBkMode(oldMode);

    dc->FillSolidRect(&swatch, fill);
    CBrush frame;
    frame.CreateSolidBrush(RGB(0, 0, 0));
    dc->FrameRect(&swatch, &frame);
}

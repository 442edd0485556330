/*
 * Lets the user pick a colour from a drop-down grid, from an automatic entry or from the colour
 * dialog. The picker owns the colour table and hands the popup the colours and names when it
 * opens. The popup turns cell indices into colours and reports them in notifications whose item
 * value is the colour itself; the picker stores the colour, repaints its face and informs its
 * owner. A popup without a custom colour array asks for one along the same route.
 */
#include "controls/general/ColourPicker.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNCREATE(CColourPickerPopup, CCoolComboPopup)
IMPLEMENT_DYNCREATE(CColourPicker, CCoolCombo)

namespace {

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("CColourPicker", [] { return static_cast<CWnd*>(new CColourPicker); }), true);

// With the picker's eight columns these 40 entries form five rows. SetColours uses
// kBuiltInColourCount as the length of the array, so table and constant change together.
const ColourTableEntry kBuiltIn[kBuiltInColourCount] = {
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 128, 0), "Dark Green"},
    {RGB(0, 0, 94), "Dark Teal"},
    {RGB(0, 0, 128), "Dark Blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark grey"},
    {RGB(128, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(128, 128, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(0, 128, 128), "Dark Cyan"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-grey"},
    {RGB(102, 102, 102), "Grey - 40%"},
    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(0, 255, 255), "Cyan"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Dark Magenta"},
    {RGB(128, 128, 128), "Grey - 50%"},
    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(128, 255, 255), "Light Cyan"},
    {RGB(255, 0, 255), "Magenta"},
    {RGB(192, 192, 192), "Light grey"},
    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 128), "Light yellow"},
    {RGB(128, 255, 128), "Light green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};

// Colours this close to the button face would vanish on it without an outline.
bool NearButtonFace(COLORREF colour)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Squared distance in RGB, so the limit is a little under 16 steps. On a face of (240, 240,
    // 240), the colour (235, 235, 235) gives 75 and counts as near, while (230, 230, 250) gives
    // 300 and does not.
    const int dr = GetRValue(colour) - GetRValue(face), dg = GetGValue(colour) - GetGValue(face),
              db = GetBValue(colour) - GetBValue(face);
    return dr * dr + dg * dg + db * db < 255;
}

} // namespace

const ColourTableEntry* BuiltInColourTable() { return kBuiltIn; }

// --- Popup --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColourPickerPopup, CCoolComboPopup)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CColourPickerPopup::CColourPickerPopup() { CColourPickerPopup::InitPopup(); }

void CColourPickerPopup::InitPopup()
{
    CCoolComboPopup::InitPopup();
    m_colour = CLR_AUTOMATIC;
    m_bDialogOpen = FALSE;
    m_bUsePalette = FALSE;
    m_strFailure = "Unable to display colour chooser dialog";
}

CSize CColourPickerPopup::GetItemSize() const { return CSize(16, 16); }

int CColourPickerPopup::ItemOfColour(COLORREF colour, int textCount) const
{
    if (colour == CLR_AUTOMATIC)
        return CC_DEFAULTITEM;
    const auto found = std::find(m_colours.begin(), m_colours.end(), colour);
    if (found != m_colours.end())
        return static_cast<int>(found - m_colours.begin());
    // A colour from the dialog that is not in the grid ends up here and marks the first text item,
    // if there is one.
    return textCount > 0 ? CC_TEXTITEM : CC_NOITEM;
}

BOOL CColourPickerPopup::CreateColourPopup(int x, int y, CWnd* owner, UINT id, int count, const COLORREF* colours,
                                           COLORREF colour, int columns, BOOL tearOff, const CString* defaultText,
                                           const std::vector<CString>* textItems,
                                           const std::vector<CString>* toolTips, const CString* caption,
                                           COLORREF* customColours)
{
    // A null array or a negative count becomes an empty grid, which keeps the pointer range below
    // valid.
    count = colours ? std::max(count, 0) : 0;
    // The popup keeps its own copy, because ShowPopup passes a vector that ends with that call.
    m_colours.assign(colours, colours + count);
    m_colour = colour;
    m_pCustomColours = customColours;
    const int selection = ItemOfColour(colour, textItems ? static_cast<int>(textItems->size()) : 0);
    // Colours are drawn as they are: the screen has no palette, so the palette of the cells is never made.
    return CreatePopup(x, y, owner, id, count, selection, columns, tearOff, defaultText, textItems, nullptr, toolTips,
                       caption, nullptr, 0);
}

void CColourPickerPopup::SetSelectedColour(COLORREF colour)
{
    m_colour = colour;
    if (!GetSafeHwnd())
        return;
    SetCurSel(ItemOfColour(colour, static_cast<int>(m_textItems.size())));
}

void CColourPickerPopup::NotifySelEndOK(int index)
{
    if (index < 0 || index >= static_cast<int>(m_colours.size()))
        return;
    m_colour = m_colours[static_cast<size_t>(index)];
    SendNotify(CCN_SELENDOK, static_cast<int>(m_colour));
}

void CColourPickerPopup::NotifyDefaultSel()
{
    m_colour = CLR_AUTOMATIC;
    // CLR_AUTOMATIC is 0xFFFFFFFF and travels as the int -1; casting back to COLORREF restores it.
    SendNotify(CCN_DEFAULTSEL, static_cast<int>(m_colour));
}

void CColourPickerPopup::NotifySelChange(int)
{
    // A hover reports the colour last accepted here, not the one under the mouse.
    SendNotify(CCN_SELCHANGE, static_cast<int>(m_colour));
}

void CColourPickerPopup::NotifyCustomSel(int)
{
    // An array set beforehand wins. Otherwise the return value of the notification is taken as a
    // pointer: the picker forwards the request to its owner and hands the answer back. Zero means
    // no array, and the dialog keeps its own setting.
    COLORREF* custom = m_pCustomColours;
    if (!custom)
        custom = reinterpret_cast<COLORREF*>(SendNotify(CCN_CUSTOMCOLOURS, static_cast<int>(m_colour)));
    // CLR_AUTOMATIC is not an RGB value, so the dialog then starts on black.
    CColorDialog dialog(m_colour == CLR_AUTOMATIC ? 0 : m_colour, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR, this);
    if (custom)
        dialog.m_cc.lpCustColors = custom;
    // The dialog takes the focus from the popup. While this flag is set OnKillFocus does not pass
    // that on to the base class, so it has to span the whole of DoModal.
    m_bDialogOpen = TRUE;
    const INT_PTR result = dialog.DoModal();
    m_bDialogOpen = FALSE;
    if (result == IDOK) {
        // The chosen colour is sent as CCN_SELENDOK, like that of a cell, because the value is a
        // colour and need not be in the grid. Cancelling sends nothing.
        m_colour = dialog.GetColor();
        SendNotify(CCN_SELENDOK, static_cast<int>(m_colour));
    } else if (result != IDCANCEL) {
        AfxMessageBox(m_strFailure, MB_OK);
    }
}

void CColourPickerPopup::OnKillFocus(CWnd* newWnd)
{
    if (!m_bDialogOpen)
        CCoolComboPopup::OnKillFocus(newWnd);
}

void CColourPickerPopup::DrawItem(CDC* dc, int index, const CRect& rect)
{
    if (index < 0 || index >= static_cast<int>(m_colours.size()))
        return;
    CRect swatch = rect;
    swatch.DeflateRect(2, 2);
    dc->FillSolidRect(&swatch, m_colours[static_cast<size_t>(index)]);
    CBrush shadow(GetSysColor(COLOR_3DSHADOW));
    dc->FrameRect(&swatch, &shadow);
}

// --- Picker -------------------------------------------------------------------------------

CColourPicker::CColourPicker()
{
    m_strPopupCaption = "Choose Color";
    m_bTearOff = TRUE;
    m_strDefaultText = "Automatic";
    m_textItems = {CString("More Colors...")};
    m_nSelection = CC_NOITEM;
    m_nColumns = 8;
    SetColours(nullptr, 0);
}

CColourPickerPopup* CColourPicker::ColourPopup() const { return dynamic_cast<CColourPickerPopup*>(m_pPopup); }

BOOL CColourPicker::SetColours(const ColourTableEntry* table, int count)
{
    if (!table) {
        table = kBuiltIn;
        count = kBuiltInColourCount;
    }
    try {
        m_table.assign(table, table + std::max(count, 0));
    } catch (const std::bad_alloc&) {
        // ShowPopup pairs m_nItemCount with arrays built from m_table, so a failed copy clears
        // both.
        m_table.clear();
        m_nItemCount = 0;
        return FALSE;
    }
    // Forces a terminator into each name, since ShowPopup reads it as a C string; a name filling
    // all 64 bytes loses its last one.
    for (ColourTableEntry& entry : m_table)
        entry.szName[sizeof entry.szName - 1] = '\0';
    m_nItemCount = static_cast<int>(m_table.size());
    return TRUE;
}

void CColourPicker::SetCustomColours(COLORREF* colours)
{
    m_pCustomColours = colours;
    if (CColourPickerPopup* popup = ColourPopup(); popup && popup->GetSafeHwnd())
        popup->SetCustomColours(colours);
}

// Neither notifies the owner nor touches m_lastColour; the selection handlers do that.
// m_nSelection becomes 0 for whatever colour is shown, so in the picker it is not a cell index.
void CColourPicker::SetColour(COLORREF colour)
{
    if (colour != m_colour || m_nSelection != 0)
        Invalidate();
    m_colour = colour;
    m_nSelection = 0; // a colour is shown
    if (CColourPickerPopup* popup = ColourPopup(); popup && popup->GetSafeHwnd())
        popup->SetSelectedColour(colour);
}

BOOL CColourPicker::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* record = reinterpret_cast<const NMCOOLCOMBO*>(lParam);
    // The base class has no case for this code. The owner's answer is a pointer meant for the
    // popup, so it goes back unchanged and not as the TRUE that the other codes get.
    if (record && record->hdr.code == CCN_CUSTOMCOLOURS && (record->hdr.idFrom == 1 || record->hdr.hwndFrom == m_hWnd)) {
        *result = NotifyOwner(CCN_CUSTOMCOLOURS, 0);
        return TRUE;
    }
    return CCoolCombo::OnNotify(wParam, lParam, result);
}

void CColourPicker::ShowPopup()
{
    std::vector<COLORREF> colours;
    std::vector<CString> names;
    for (const ColourTableEntry& entry : m_table) {
        colours.push_back(entry.crColour);
        names.push_back(CString(entry.szName));
    }
    // The old popup must go before the new one is stored, because its close-up notification sets
    // m_pPopup to null.
    DestroyPopup();
    CRect window;
    GetWindowRect(&window);
    auto* popup = new CColourPickerPopup;
    m_pPopup = popup;
    if (!popup->CreateColourPopup(window.left, window.bottom, this, 1, m_nItemCount, colours.data(), m_colour,
                                  m_nColumns, m_bTearOff, OfferedDefaultText(),
                                  m_textItems.empty() ? nullptr : &m_textItems, &names,
                                  m_strPopupCaption.IsEmpty() ? nullptr : &m_strPopupCaption, m_pCustomColours)) {
        // The pointer is cleared only if it still refers to this popup. A popup with a window is
        // deleted when that window is destroyed, so only a windowless one is deleted here.
        if (m_pPopup == popup)
            m_pPopup = nullptr;
        if (!popup->GetSafeHwnd())
            delete popup;
    }
}

void CColourPicker::OnSelEndOK(NMCOOLCOMBO* record)
{
    const auto colour = static_cast<COLORREF>(record->iItem);
    SetColour(colour);
    m_lastColour = colour;
    NotifyOwner(CCN_SELENDOK, record->iItem);
}

void CColourPicker::OnDefaultSel()
{
    SetColour(CLR_AUTOMATIC);
    m_lastColour = CLR_AUTOMATIC;
    NotifyOwner(CCN_DEFAULTSEL, static_cast<int>(CLR_AUTOMATIC));
}

void CColourPicker::OnSelChange(NMCOOLCOMBO* record) { NotifyOwner(CCN_SELCHANGE, record->iItem); }

// Goes straight to the owner and not through NotifySelf, so the picker's own state stays as it is.
// With m_bResendLastColour clear, a click on the face sends nothing.
void CColourPicker::OnButtonClicked(UINT)
{
    // The picker never steps through its colours; it may repeat the last one.
    if (m_bResendLastColour)
        NotifyOwner(CCN_SELENDOK, static_cast<int>(m_lastColour));
}

void CColourPicker::DrawItemContent(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const BOOL enabled = IsWindowEnabled();
    const int cxEdge = GetSystemMetrics(SM_CXEDGE), cyEdge = GetSystemMetrics(SM_CYEDGE);
    CRect content = drawItem->rcItem;
    content.DeflateRect(cxEdge, cyEdge);
    const UINT state = drawItem->itemState | (enabled ? 0u : static_cast<UINT>(ODS_DISABLED));
    dc->FillSolidRect(&content, GetSysColor(m_nSelection == CC_NOSELECTION ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    if (m_faceImage.GetSafeHandle() && m_faceImage.GetImageCount() > 0) {
        const CPoint at(content.left + (content.Width() - m_faceImageSize.cx) / 2,
                        content.top + (content.Height() - m_faceImageSize.cy) / 2);
        // The swatch either covers the image's rectangle or forms a strip along the bottom, 4
        // pixels high when cyEdge is 2. It is painted before the image, whose transparent pixels
        // then let it show.
        const CRect swatch = m_bSwatchInImage ? CRect(at, m_faceImageSize)
                                              : CRect(content.left, content.bottom - 2 * cyEdge, content.right, content.bottom);
        DrawColourSwatch(dc, swatch, state);
        if (enabled)
            m_faceImage.Draw(dc, 0, at, ILD_TRANSPARENT);
        else
            CCoolComboPopup::DrawEmbossed(dc, &m_faceImage, 0, at);
    } else {
        DrawColourSwatch(dc, content, state);
    }
    if (m_nSelection == CC_NOSELECTION && enabled) {
        const COLORREF light = GetSysColor(COLOR_3DLIGHT);
        for (int y = content.top; y < content.bottom; ++y)
            for (int x = content.left; x < content.right; ++x)
                if ((x + y) & 1)
                    dc->SetPixel(x, y, light);
    }
}

void CColourPicker::DrawColourSwatch(CDC* dc, const CRect& rect, UINT itemState)
{
    // The resend mode shows the colour a click would send. Otherwise a missing selection is drawn
    // like the automatic colour, as button face.
    COLORREF colour = m_bResendLastColour ? m_lastColour : (m_nSelection == CC_NOSELECTION ? CLR_AUTOMATIC : m_colour);
    const bool automatic = colour == CLR_AUTOMATIC;
    if (automatic)
        colour = GetSysColor(COLOR_BTNFACE);
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    if (disabled) {
        dc->FillSolidRect(&rect, GetSysColor(COLOR_3DHILIGHT));
        // One pixel smaller both ways, so the highlight beneath stays visible as a right and
        // bottom edge; the colour itself is not shown.
        dc->FillSolidRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1, GetSysColor(COLOR_3DSHADOW));
    } else {
        dc->FillSolidRect(&rect, colour);
    }
    // An automatic colour was replaced by the button face above, so its distance is 0 and it gets
    // an outline when enabled, in the shadow colour rather than black.
    if ((!disabled && NearButtonFace(colour)) || m_nSelection == CC_NOSELECTION) {
        CBrush outline(automatic ? GetSysColor(COLOR_3DSHADOW) : RGB(0, 0, 0));
        dc->FrameRect(&rect, &outline);
    }
}

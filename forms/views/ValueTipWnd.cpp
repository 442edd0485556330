/*
 * Shows a value in a small pop-up under a dragged point. Show creates the window on the first call
 * and then places it each time; Place measures the text, sizes the window to it and has it painted
 * at once. The window text carries the value from Place to OnPaint, and the brush and font come
 * from one shared set.
 */
#include "forms/views/ValueTipWnd.h"

#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/FontEnum.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"

#include <algorithm>
#include <memory>

namespace {

// What every tip window shares, kept until the program ends.
struct SharedTipParts {
    CString className;
    std::unique_ptr<CBrush> brush;
    std::unique_ptr<CFont> font;
};
// Built on the first call, so no tip depends on the order in which globals are initialised.
SharedTipParts& Shared()
{
    static SharedTipParts parts;
    return parts;
}

// The class library's clip precision for rotated text: strokes and angles
// measured left-handed.
constexpr BYTE kClipLeftHandedAngles = 0x10;

} // namespace

BEGIN_MESSAGE_MAP(CValueTipWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CValueTipWnd::~CValueTipWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

const CString& CValueTipWnd::SharedClassName() { return Shared().className; }

CBrush* CValueTipWnd::SharedBrush() { return Shared().brush.get(); }

CFont* CValueTipWnd::SharedFont() { return Shared().font.get(); }

BOOL CValueTipWnd::Create(CWnd* owner)
{
    SharedTipParts& shared = Shared();
    if (shared.className.IsEmpty()) {
        // One class for every tip: it saves what lies beneath and repaints
        // whole when resized; the brush is the tip colour of that moment.
        shared.className = "VandrelValueTip";
        shared.brush = std::make_unique<CBrush>(GetSysColor(COLOR_INFOBK));
    }
    if (!CreateEx(WS_EX_LEFT, "", "", WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), owner, 0))
        return FALSE;
    MakeTipWindow(this);
    if (!shared.font) {
        CClientDC dc(this);
        auto font = std::make_unique<CFont>();
        // Ten points at the DC's resolution: 13 pixels at 96 dpi. Later tips reuse this size.
        if (!font->CreateFont(MulDiv(10, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, 0, FALSE, FALSE, FALSE,
                              ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS | kClipLeftHandedAngles,
                              DEFAULT_QUALITY, FF_SWISS, nullptr))
            return FALSE;
        shared.font = std::move(font);
    }
    m_pTipFont = shared.font.get();
    return TRUE;
}

// For a text of 20 by 13 pixels the window is 26 by 17. At point (100, 50) with an extent of 40 by
// 30 it starts at x = 100 - 13 = 87 and y = 50 + 20 + 5 = 75; the larger side counts.
void CValueTipWnd::Place(CWnd* owner, int x, int y, int width, int height, const CString& text)
{
    CSize extent;
    {
        CClientDC dc(this);
        CFont* font = m_pTipFont ? m_pTipFont : SharedFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        extent = dc.GetTextExtent(text);
        if (font)
            dc.SelectObject(old);
    }
    const int w = extent.cx + 6;
    const int h = extent.cy + 4;
    CPoint at(x - w / 2, y + std::max(width, height) / 2 + 5);
    if (owner && owner->GetSafeHwnd()) {
        // Never further down than just below the owner's client area.
        CRect client;
        owner->GetClientRect(&client);
        // Limited while still in client coordinates: a client height of 60 turns 75 into 62. Only
        // then is the point converted to the screen.
        const int lowest = client.Height() + 2;
        if (at.y >= lowest)
            at.y = lowest;
        owner->ClientToScreen(&at);
    }
    // Kept on the screen on the right and at the bottom only.
    const int screenWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    if (at.x >= screenWidth - w)
        at.x = screenWidth - w;
    if (at.y >= screenHeight - h)
        at.y = screenHeight - h;
    // The text must be set before the repaint, which reads it back. UpdateWindow paints now
    // instead of waiting for the message queue to empty during a drag.
    SetWindowText(text);
    SetWindowPos(nullptr, at.x, at.y, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate(TRUE);
    UpdateWindow();
}

BOOL CValueTipWnd::Show(CWnd* owner, int x, int y, int width, int height, const CString& text)
{
    if (!GetSafeHwnd() && !Create(owner))
        return FALSE;
    Place(owner, x, y, width, height, text);
    return TRUE;
}

void CValueTipWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (CBrush* brush = SharedBrush())
        dc.FillRect(&client, brush);
    // The same choice of font as in Place, so the text fits the measured window.
    CFont* font = m_pTipFont ? m_pTipFont : SharedFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    dc.DrawText(GetWindowText(), &client, DT_CENTER | DT_NOCLIP);
    if (font)
        dc.SelectObject(old);
}

/*
 * Ties a child window to a hosted control for as long as both live. Construction attaches the
 * window to the control; after that, messages pass through OnWndMsg and painting through OnPaint,
 * and both cope with a control that has already gone.
 */
#include "forms/views/NativeControlWnd.h"

#include "platform/core/Geometry.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"

CNativeControlWnd::CNativeControlWnd(CNativeControl& control) : m_pControl(&control) { control.AttachWindow(this); }

CNativeControlWnd::~CNativeControlWnd()
{
    // Detaching comes before DestroyWindow, so the messages sent during destruction find neither a
    // control nor a site.
    if (m_pControl)
        m_pControl->AttachWindow(nullptr);
    m_pControl = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CNativeControlWnd::Create(CWnd* parent, DWORD style, const RECT& rect, UINT id)
{
    return CreateEx(0, "", "", style, rect, parent, id);
}

BOOL CNativeControlWnd::HasFocus(BOOL orChild) const
{
    CWnd* focus = CWnd::GetFocus();
    if (!focus || !GetSafeHwnd())
        return FALSE;
    return focus == this || (orChild && IsChild(GetSafeHwnd(), focus->GetSafeHwnd()));
}

BOOL CNativeControlWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    INativeControlSite* site = m_pControl ? m_pControl->GetSite() : nullptr;
    if (site && site->OnControlMessage(message, wParam, lParam)) {
        if (result)
            *result = 0;
        return TRUE;
    }
    // The control gets only what neither the site nor the window's own handlers took.
    if (CWnd::OnWndMsg(message, wParam, lParam, result))
        return TRUE;
    return m_pControl && m_pControl->OnWindowMessage(message, wParam, lParam);
}

// The map's paint entry is what makes the window paint through its own
// handler rather than as a bare widget.
BEGIN_MESSAGE_MAP(CNativeControlWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CNativeControlWnd::OnPaint()
{
    // The paint DC is made even without a control: it validates the window, which would otherwise
    // keep getting WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_pControl)
        m_pControl->DrawContent(&dc, client);
}

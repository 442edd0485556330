/*
 * Draws a button from up to four bitmaps and adds three behaviours to it. A two-state button swaps
 * its normal and pressed images at each press; an auto-repeat button keeps messaging a target
 * window while it is held; and hovering shows a help bubble through the shared bubble host. Both
 * hovering and a held press use the mouse capture, so a press ends the hover tracking before it
 * starts. An auto-repeat press runs its own loop and is finished in DefWindowProc.
 */
#include "controls/general/VRBitmapButton.h"

#include "diagram/BubbleHost.h"
#include "platform/core/Exception.h"
#include "platform/core/Time.h"
#include "platform/draw/DC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CVRBitmapButton, CButton)

BEGIN_MESSAGE_MAP(CVRBitmapButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CVRBitmapButton::CVRBitmapButton() = default;

CVRBitmapButton::~CVRBitmapButton()
{
    DeleteBitmaps();
    // The window goes while the object is still a CVRBitmapButton, so late messages reach this
    // class. A draw at this point finds no bitmap and returns.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CVRBitmapButton::DeleteBitmaps()
{
    m_bitmapDisabled.DeleteObject();
    m_bitmapFocused.DeleteObject();
    m_bitmapPressed.DeleteObject();
    m_bitmapNormal.DeleteObject();
}

void CVRBitmapButton::LoadBitmapsOrThrow(LPCTSTR normal, LPCTSTR pressed, LPCTSTR focused, LPCTSTR disabled)
{
    // A missing optional image throws as well, though the images that did load stay in place.
    if (!LoadBitmaps(normal, pressed, focused, disabled))
        AfxThrowResourceException();
}

BOOL CVRBitmapButton::LoadBitmaps(LPCTSTR normal, LPCTSTR pressed, LPCTSTR focused, LPCTSTR disabled)
{
    DeleteBitmaps();
    // Only the first names ever given are kept. Toggle loads the images in swapped order through
    // this same method, and must still know which was which.
    if (!m_lpszFirstNormal)
        m_lpszFirstNormal = normal;
    if (!m_lpszFirstPressed)
        m_lpszFirstPressed = pressed;
    // The normal image is essential and its failure stops the load. A failure of another image is
    // reported but the rest are still tried, since DrawItem can fall back to the normal one.
    if (!m_bitmapNormal.LoadBitmap(normal))
        return FALSE;
    BOOL all = TRUE;
    if (pressed && !m_bitmapPressed.LoadBitmap(pressed))
        all = FALSE;
    if (focused && !m_bitmapFocused.LoadBitmap(focused))
        all = FALSE;
    if (disabled && !m_bitmapDisabled.LoadBitmap(disabled))
        all = FALSE;
    return all;
}

void CVRBitmapButton::SizeToContent()
{
    if (!m_bitmapNormal.GetSafeHandle())
        return;
    const CSize size = m_bitmapNormal.GetSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CVRBitmapButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const UINT state = drawItem->itemState;
    // Pushed wins over focus, focus over disabled; a missing image falls back to the normal one.
    CBitmap* bitmap = &m_bitmapNormal;
    if ((state & ODS_SELECTED) && m_bitmapPressed.GetSafeHandle())
        bitmap = &m_bitmapPressed;
    else if ((state & ODS_FOCUS) && m_bitmapFocused.GetSafeHandle())
        bitmap = &m_bitmapFocused;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        bitmap = &m_bitmapDisabled;
    if (!dc || !bitmap->GetSafeHandle())
        return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(bitmap);
    const CRect rect(drawItem->rcItem);
    // The image is copied without scaling; SizeToContent gives the window the size of the normal
    // image.
    dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while selected into a device context, so it is taken out before
    // `memory` goes.
    memory.SelectObject(old);
}

void CVRBitmapButton::Toggle()
{
    if (!m_bTwoState)
        return;
    // In the alternate state the first pressed image serves as the normal one, and the other way
    // round.
    if (m_bAlternate) {
        LoadBitmaps(m_lpszFirstNormal, m_lpszFirstPressed);
        m_bAlternate = FALSE;
    } else {
        LoadBitmaps(m_lpszFirstPressed, m_lpszFirstNormal);
        m_bAlternate = TRUE;
    }
}

void CVRBitmapButton::RestoreBitmaps()
{
    if (!m_bTwoState || !m_bAlternate)
        return;
    m_bAlternate = FALSE;
    LoadBitmaps(m_lpszFirstNormal, m_lpszFirstPressed);
    Invalidate(TRUE);
}

void CVRBitmapButton::ShowBubbleHelp(BOOL /*atCursor*/)
{
    CBubbleHost* frame = GetBubbleHost();
    if (!frame)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    // Half a cursor height lower, so that the pointer does not cover the bubble.
    cursor.y += GetSystemMetrics(SM_CYCURSOR) / 2;
    CString text = GetWindowText();
    // A switch in its ordinary state shows the first of its two numbers.
    if (m_bTwoState && !m_bAlternate) {
        const int last = text.ReverseFind('\n');
        if (last >= 0)
            text = text.Left(last);
    }
    CString help;
    // The help number follows the last line break. For the window text "Lock\n120\n121", a switch
    // in its ordinary state has already lost "\n121" and shows string 120; in the alternate state
    // it shows 121. A text without a line break gives no help.
    const int last = text.ReverseFind('\n');
    if (last >= 0)
        help = GetDLLString(std::atoi(text.Mid(last + 1)), 1);
    if (!help.IsEmpty())
        frame->ShowBubbleAt(cursor.x, cursor.y, help, 0);
}

void CVRBitmapButton::EndHoverTracking(BOOL hide)
{
    CBubbleHost* frame = GetBubbleHost();
    if (!frame)
        return;
    ReleaseCapture();
    frame->SetBubbleTracking(FALSE);
    if (hide) {
        // Forgetting the id lets the next hover show the help again, even over the same button.
        m_nLastHoverId = -1;
        frame->HideBubbleWindow();
    }
}

BOOL CVRBitmapButton::IsBitmapButtonWindow(CWnd* wnd) const
{
    if (!wnd)
        return FALSE;
    // A window counts when it is a bitmap button, lies inside this one, or has a bitmap button
    // among its ancestors.
    if (wnd->IsKindOf(RUNTIME_CLASS(CVRBitmapButton)) || IsChild(m_hWnd, wnd->GetSafeHwnd()))
        return TRUE;
    for (CWnd* parent = wnd->GetParent(); parent; parent = parent->GetParent())
        if (parent->IsKindOf(RUNTIME_CLASS(CVRBitmapButton)))
            return TRUE;
    return FALSE;
}

void CVRBitmapButton::OnMouseMove(UINT flags, CPoint point)
{
    CBubbleHost* frame = GetBubbleHost();
    if (frame) {
        const HWND active = GetActiveWindow();
        const CWnd* focus = GetFocus();
        // No help while no window is active, while the button lies outside the active window, or
        // while a child of the button has the focus.
        if (!active || !IsChild(active, m_hWnd) || (focus && IsChild(m_hWnd, focus->GetSafeHwnd()))) {
            frame->EndBubbleTracking();
        } else if (!frame->IsBubbleTracking()) {
            // While the button is being pressed the widget holds the mouse.
            const bool pressing = GetCapture() == this || (flags & MK_LBUTTON);
            if (!pressing) {
                // With the capture, moves keep arriving after the pointer has left the button,
                // which is how the branches below notice that it left.
                SetCapture();
                frame->GetBubbleWindow()->SetOwner(GetOwner());
                frame->SetBubbleTracking(TRUE);
                if (GetDlgCtrlID() != -1)
                    ShowBubbleHelp(TRUE);
            }
        } else {
            CWnd* bubble = frame->GetBubbleWindow();
            POINT cursor;
            GetCursorPos(&cursor);
            const HWND under = WindowFromPoint(cursor);
            if (under == m_hWnd) {
                const int id = GetDlgCtrlID();
                // Once the id is recorded, further moves over the button leave the bubble where it
                // is.
                if (id != m_nLastHoverId) {
                    m_nLastHoverId = id;
                    if (id == -1)
                        frame->HideBubbleWindow();
                    else
                        ShowBubbleHelp(TRUE);
                }
            } else if (under && IsBitmapButtonWindow(FromHandle(under))) {
                // The next move over the other button starts its own tracking.
                EndHoverTracking(TRUE);
            } else if (under && under == bubble->GetSafeHwnd()) {
                // The pointer is on the bubble itself: it is hidden but tracking goes on, and with
                // the id forgotten the next move over the button shows it again.
                frame->HideBubbleWindow();
                m_nLastHoverId = -1;
            } else {
                frame->EndBubbleTracking();
            }
        }
    }
    Default();
}

void CVRBitmapButton::OnLButtonDown(UINT flags, CPoint point)
{
    CBubbleHost* frame = GetBubbleHost();
    if (frame && frame->IsBubbleTracking())
        frame->EndBubbleTracking();
    // The switch changes before the press is handled, so a parent hearing the click finds the new
    // state.
    Toggle();
    if (!m_bAutoRepeat) {
        Default();
        return;
    }
    // The widget would only take the press once this handler returns, too
    // late for the loop: the button pushes itself and, at the release, lets
    // itself go and reports the click (DefWindowProc).
    SetFocus();
    SetCapture();
    SetState(TRUE);
    // Tells DefWindowProc that the coming release belongs to this press and not to the widget.
    m_bHeldForRepeat = TRUE;
    RepeatWhileHeld();
}

void CVRBitmapButton::RepeatWhileHeld()
{
    if (!m_hWndRepeatTarget && GetParent())
        m_hWndRepeatTarget = GetParent()->GetSafeHwnd();
    // The target's handler may destroy this window during the loop, so the handle and id are taken
    // beforehand. The object itself must outlive the loop, which reads m_hWnd on each round.
    const HWND self = m_hWnd;
    const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
    // A window that went away ends the hold as a release would.
    for (int n = 0; m_hWnd == self && !TakeWaitingButtonUp(this); ++n) {
        // The wait comes before each message and shortens as the hold goes on: three rounds of 200
        // ms, three of 150, three of 100, then 50. The fast pace thus starts after 1350 ms.
        Sleep(n < 3 ? 200 : n < 6 ? 150 : n < 9 ? 100 : 50);
        if (CWnd* target = FromHandle(m_hWndRepeatTarget))
            target->SendMessage(WM_LBUTTONUP, id, 0);
    }
    // The point sent is 0,0, which lies inside the client area, so DefWindowProc reports the click
    // wherever the pointer is.
    if (m_hWnd == self)
        SendMessage(WM_LBUTTONUP, 0, 0);
}

LRESULT CVRBitmapButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP && m_bHeldForRepeat) {
        // Cleared first, so that a release arriving during the calls below goes to the base class.
        m_bHeldForRepeat = FALSE;
        SetState(FALSE);
        if (GetCapture() == this)
            ReleaseCapture();
        CRect client;
        GetClientRect(&client);
        // The parent is told last, when state and capture are already given back, because its
        // handler may close the window.
        if (client.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            NotifyParent(BN_CLICKED);
        return 0;
    }
    return CButton::DefWindowProc(message, wParam, lParam);
}

void CVRBitmapButton::OnCancelMode()
{
    // Hover tracking holds the capture, which has to be given up when the system cancels mouse
    // modes, for instance as a dialog opens.
    if (CBubbleHost* frame = GetBubbleHost())
        if (frame->IsBubbleTracking())
            frame->EndBubbleTracking();
    Default();
}

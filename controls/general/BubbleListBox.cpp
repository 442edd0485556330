#include "controls/general/BubbleListBox.h"

#include "diagram/BubbleHost.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

namespace {
// Carries a press or key to the forwarding window once the list has handled it.
constexpr UINT kForwardLater = WM_USER + 1;
constexpr UINT kVkInsert = 0x2D;
} // namespace

BEGIN_MESSAGE_MAP(CBubbleListBox, CListBox)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_MESSAGE(kForwardLater, OnForward)
END_MESSAGE_MAP()

void CBubbleListBox::GetTipText(CString& text, int index) { GetText(index, text); }

void CBubbleListBox::EndTracking()
{
    if (CBubbleHost* frame = GetBubbleHost())
        if (frame->IsBubbleTracking())
            frame->EndBubbleTracking();
}

void CBubbleListBox::ShowTip(const CString& text)
{
    POINT cursor;
    GetCursorPos(&cursor);
    cursor.y += GetSystemMetrics(SM_CYCURSOR) / 2;
    GetBubbleHost()->ShowBubbleAt(cursor.x, cursor.y, text, m_nTipWidth);
}

void CBubbleListBox::OnMouseMove(UINT flags, CPoint point)
{
    CBubbleHost* frame = GetBubbleHost();
    const int count = GetCount();
    int line = -1;
    if (frame && count > 0) {
        const int top = GetTopIndex();
        const int height = GetItemHeight(top);
        if (height > 0 && point.y >= 0)
            line = top + point.y / height;
    }
    CString text;
    if (line >= 0 && line < count)
        GetTipText(text, line);
    if (text.IsEmpty()) {
        EndTracking();
    } else {
        CRect client;
        GetClientRect(&client);
        const HWND active = GetActiveWindow();
        if (!active || !IsChild(active, m_hWnd) || !client.PtInRect(point)) {
            frame->EndBubbleTracking();
        } else if (frame->IsBubbleTracking()) {
            CPoint screen = point;
            ClientToScreen(&screen);
            const HWND under = WindowFromPoint(screen);
            if (under != m_hWnd) {
                // On the bubble itself the tracking goes on, so that coming
                // back to the line shows it again.
                CWnd* bubble = frame->GetBubbleWindow();
                if (under && bubble && under == bubble->GetSafeHwnd()) {
                    frame->HideBubbleWindow();
                    m_nLastTipLine = -1;
                } else {
                    frame->EndBubbleTracking();
                }
            } else if (line != m_nLastTipLine) {
                m_nLastTipLine = line;
                ShowTip(text);
            }
        } else if (GetCapture() != this) {
            // A box that holds the mouse already has a button down over it.
            SetCapture();
            if (CWnd* bubble = frame->GetBubbleWindow())
                bubble->SetOwner(GetOwner());
            frame->SetBubbleTracking(TRUE);
            ShowTip(text);
        }
    }
    Default();
}

void CBubbleListBox::OnLButtonDown(UINT, CPoint)
{
    EndTracking();
    Default();
}

void CBubbleListBox::OnLButtonDblClk(UINT, CPoint)
{
    EndTracking();
    Default();
}

void CBubbleListBox::OnRButtonDown(UINT, CPoint point)
{
    EndTracking();
    Default();
    Forward(WM_RBUTTONDOWN, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CBubbleListBox::OnKeyDown(UINT ch, UINT, UINT)
{
    Default();
    if (ch == kVkInsert)
        Forward(WM_KEYDOWN, kVkInsert);
}

void CBubbleListBox::Forward(UINT message, LPARAM lParam)
{
    if (!m_hWndForward && GetParent())
        m_hWndForward = GetParent()->GetSafeHwnd();
    // The list takes a press or key from its widget only after this handler
    // returns: the parent hears of it after that (the press has selected the
    // line under the mouse by then).
    if (GetWidget() && m_hWndForward)
        PostMessage(kForwardLater, message, lParam);
}

LRESULT CBubbleListBox::OnForward(WPARAM message, LPARAM lParam)
{
    if (CWnd* target = FromHandle(m_hWndForward))
        target->SendMessage(static_cast<UINT>(message), static_cast<WPARAM>(GetDlgCtrlID()), lParam);
    return 0;
}

// The design view's side of a form's live controls: while designing, the
// keys typed into a control's window go to the view, and the properties box
// follows the view's activation.
#include "forms/views/HyperView.h"

#include "forms/kit/GenericOcx.h"
#include "forms/kit/HyperOb.h"
#include "forms/views/HyperRunFrame.h"
#include "forms/views/PropertyBox.h"

#include "platform/core/Time.h"
#include "platform/ui/WindowQueries.h"
#include "platform/core/WinDefs.h"

CHyperOb* CHyperView::FindObjectOfWindow(HWND window)
{
    if (!window)
        return nullptr;
    // The window-based objects stand first.
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->m_nClassFlag)
            break;
        CWnd* control = object->GetControlWindow(FALSE);
        HWND own = control ? control->GetSafeHwnd() : nullptr;
        if (own && (own == window || IsChild(own, window)))
            return object;
    }
    return nullptr;
}

BOOL CHyperView::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsDesignMode())
        return CHyperRunView::PreTranslateMessage(message, wParam, lParam);
    const HWND window = AfxGetPreTranslateWindow();
    // A control active in place keeps its own input.
    if (CGenericOcx* active = GetUIActiveObject())
        if (CWnd* control = active->GetControlWindow(FALSE); control && window &&
            (control->GetSafeHwnd() == window || IsChild(control->GetSafeHwnd(), window)))
            return FALSE;
    CHyperOb* owner = window && window != GetSafeHwnd() ? FindObjectOfWindow(window) : nullptr;
    if (!owner)
        return CHyperRunView::PreTranslateMessage(message, wParam, lParam);
    // A press on an ActiveX object's window may be the click that activates it.
    if (message == WM_LBUTTONDOWN && owner->HasChangeEvent()) {
        m_pPressedControl = owner;
        m_nPressedControlTick = GetTickCount64();
        m_nPressedControlRelease = 0;
    } else if (message == WM_LBUTTONUP && owner == m_pPressedControl && m_nPressedControlRelease == 0) {
        m_nPressedControlRelease = GetTickCount64() + 1;
    }
    constexpr UINT kLastKeyMessage = 0x0109;
    constexpr UINT kLastMouseMessage = 0x0209;
    if (message >= WM_MOUSEMOVE && message <= kLastMouseMessage) {
        // The view takes the press where the mouse is, in its own client
        // coordinates (the message's point is the control's).
        CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (CWnd* control = CWnd::FromHandle(window))
            control->ClientToScreen(&at);
        ScreenToClient(&at);
        PostMessage(message, wParam, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
        return TRUE;
    }
    if (message >= WM_KEYDOWN && message <= kLastKeyMessage) {
        PostMessage(message, wParam, lParam);
        return TRUE;
    }
    return CHyperRunView::PreTranslateMessage(message, wParam, lParam);
}

void CHyperView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CHyperRunView::OnActivateView(activate, activateView, deactiveView);
    if (!activate)
        DeactivateUIActive();
    auto* frame = GetSafeHwnd() ? DYNAMIC_DOWNCAST(CHyperRunFrame, GetParentFrame()) : nullptr;
    if (!m_pPropertyBox || !m_pPropertyBox->GetSafeHwnd() || !frame || frame->GetOtherViewCount() == 0)
        return;
    m_pPropertyBox->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                     (activate ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// The design view's side of the hosted controls: a quick second click on a
// selected ActiveX object activates its control in place, a click outside
// ends the activation and saves the control's state, and the live controls
// hear of ambient changes.
#include "forms/views/HyperView.h"

#include "forms/kit/GenericOcx.h"

#include "forms/script/HyperSettings.h"

#include "platform/ui/WindowSupport.h"

namespace {

// How long a press may be held and still count as the click that activates.
constexpr std::uint64_t kActivationClickMs = 250;

// The timer that ends the wait.
constexpr UINT_PTR kActivationTimer = 0x7A37;

// Waits, holding the mouse, for the left button's release, at most the
// activation time; TRUE when it came. The release itself goes on to its
// window.
BOOL WaitForQuickRelease(CWnd* view)
{
    if (!view || !view->GetSafeHwnd())
        return FALSE;
    BOOL released = FALSE;
    CWnd* previous = CWnd::GetCapture();
    view->SetCapture();
    view->SetTimer(kActivationTimer, static_cast<UINT>(kActivationClickMs));
    RunCaptureLoop(view, [&](const MSG& msg, BOOL& done) {
        if (msg.message == WM_LBUTTONUP) {
            released = TRUE;
            done = TRUE;
            return FALSE;
        }
        if (msg.message == WM_TIMER && msg.wParam == kActivationTimer && msg.hwnd == view->GetSafeHwnd()) {
            done = TRUE;
            return TRUE;
        }
        return FALSE;
    });
    view->KillTimer(kActivationTimer);
    if (CWnd::GetCapture() == view)
        CWnd::ReleaseCapture();
    if (previous && previous != view && previous->GetSafeHwnd())
        previous->SetCapture();
    return released;
}

} // namespace

CGenericOcx* CHyperView::GetUIActiveObject()
{
    if (!HyperSettings()->m_bInPlaceInDesign)
        return nullptr;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->m_nClassFlag)
            break;
        if (auto* ocx = dynamic_cast<CGenericOcx*>(object); ocx && ocx->HasChangeEvent() && ocx->IsUIActive())
            return ocx;
    }
    return nullptr;
}

void CHyperView::DeactivateUIActive()
{
    if (CGenericOcx* active = GetUIActiveObject())
        active->EndInPlaceEdit();
}

void CHyperView::EndControlInPlaceEdit()
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (auto* ocx = dynamic_cast<CGenericOcx*>(GetObjectAt(i)); ocx && ocx->IsUIActive()) {
            ocx->EndInPlaceEdit();
            return;
        }
}

BOOL CHyperView::ActivatePressedControl(UINT flags, int x, int y)
{
    (void)flags;
    CHyperOb* pressed = m_pPressedControl;
    m_pPressedControl = nullptr;
    BOOL known = FALSE;
    for (int i = 0; i < GetObjectCount() && pressed && !known; ++i)
        known = GetObjectAt(i) == pressed;
    if (known && pressed->IsSelected()) {
        auto* ocx = dynamic_cast<CGenericOcx*>(pressed);
        // The release may have come through the control's window already.
        const BOOL quick = m_nPressedControlRelease != 0
                               ? m_nPressedControlRelease - 1 - m_nPressedControlTick < kActivationClickMs
                               : WaitForQuickRelease(this);
        m_nPressedControlRelease = 0;
        if (ocx && HyperSettings()->m_bInPlaceInDesign && quick) {
            ocx->BeginInPlaceEdit();
            return TRUE;
        }
        return FALSE;
    }
    if (CGenericOcx* active = GetUIActiveObject()) {
        CRect r = active->GetDrawRect();
        r.NormalizeRect();
        if (r.PtInRect(CPoint(x, y)))
            return TRUE;
        active->EndInPlaceEdit();
    }
    return FALSE;
}

void CHyperView::NotifyAmbientChange()
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->m_nClassFlag)
            break;
        if (auto* holder = dynamic_cast<CHyperOcx*>(object))
            if (CNativeControl* control = holder->GetNativeControl())
                control->OnAmbientPropertyChange(DISPID_UNKNOWN);
    }
}

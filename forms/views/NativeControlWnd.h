#pragma once
// The window that shows a hosted control (NativeControl.h) on a form: the
// site makes it for the control's holder, which owns it as its control
// window. It paints the control through DrawContent and offers every
// message to the control's site first (the holder, which takes the mouse
// and the keys for the design view), then to its own handlers, then to the
// control. The control and the window tell each other when they go.

#include "forms/kit/NativeControl.h"

#include "platform/core/Types.h"
#include "platform/ui/Wnd.h"

class CNativeControlWnd : public CWnd, public INativeControlWindow {
public:
    // Attaches itself to `control`.
    explicit CNativeControlWnd(CNativeControl& control);
    // Detaches from the control before the window is destroyed: the last
    // messages reach no one.
    ~CNativeControlWnd() override;

    // Creates the window as a child of `parent` with `style` in `rect`
    // (parent client coordinates) and control id `id`; FALSE when it could
    // not be made.
    BOOL Create(CWnd* parent, DWORD style, const RECT& rect, UINT id);
    // The control it shows; null once the control went.
    CNativeControl* GetControl() const { return m_pControl; }

    // --- INativeControlWindow ---
    HWND GetHandle() const override { return GetSafeHwnd(); }
    void Repaint() override { Invalidate(); }
    void Place(const RECT& rect, BOOL repaint) override { MoveWindow(rect, repaint); }
    void Show() override { ShowWindow(SW_SHOW); }
    void TakeFocus() override { SetFocus(); }
    BOOL HasFocus(BOOL orChild) const override;
    void DetachControl() override { m_pControl = nullptr; }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    CNativeControl* m_pControl; // not owned: the holder owns both
};

#pragma once
// CVRBitmapButton: the small picture button of the dialogs. It draws one of
// up to four bitmaps of the base library by its state, shows the bubble text
// whose number ends its window text ("label\nN", or "label\nN1\nN2" for a
// two-state switch) while the mouse rests on it, can swap its images at each
// press (two-state switch) and can repeat while held down: the repeat target
// then gets WM_LBUTTONUP with the button's id in wParam at a growing rate.
// The hover state is the main frame's, shared by every picture button.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"

class CVRBitmapButton : public CButton {
    DECLARE_DYNAMIC(CVRBitmapButton)
public:
    CVRBitmapButton();
    ~CVRBitmapButton() override;

    // Resource names of the base library; the last three may be null. The
    // names of the first call are kept (not copied: the owners pass constant
    // strings) for the two-state swap. TRUE when every bitmap asked for loaded;
    // without the normal one nothing is loaded.
    BOOL LoadBitmaps(LPCTSTR normal, LPCTSTR pressed = nullptr, LPCTSTR focused = nullptr,
                     LPCTSTR disabled = nullptr);
    // The same for a dialog that is not built without its pictures: a
    // bitmap that does not load throws the resource exception.
    void LoadBitmapsOrThrow(LPCTSTR normal, LPCTSTR pressed, LPCTSTR focused, LPCTSTR disabled);
    // The window takes the size of the normal bitmap, nothing else changes.
    void SizeToContent();
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // A two-state switch shows its ordinary images again.
    void RestoreBitmaps();
    void ShowBubbleHelp(BOOL atCursor);
    void EndHoverTracking(BOOL hide);
    // TRUE for a picture button, a window inside this button, or a window
    // inside a picture button.
    BOOL IsBitmapButtonWindow(CWnd* wnd) const;
    // A two-state switch swaps its images and its state; owners force a state
    // by setting m_bAlternate to the opposite first.
    void Toggle();

    CBitmap m_bitmapNormal;
    CBitmap m_bitmapPressed;
    CBitmap m_bitmapFocused;
    CBitmap m_bitmapDisabled;
    int m_nLastHoverId = -1;
    BOOL m_bTwoState = FALSE;
    LPCTSTR m_lpszFirstNormal = nullptr;
    LPCTSTR m_lpszFirstPressed = nullptr;
    BOOL m_bAlternate = FALSE;
    HWND m_hWndRepeatTarget = nullptr;
    BOOL m_bAutoRepeat = FALSE;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnCancelMode();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void DeleteBitmaps();
    void RepeatWhileHeld();
    BOOL m_bHeldForRepeat = FALSE; // pushed by the repeat loop rather than by the widget
};

#pragma once
// The device contexts of windows: drawing (platform/draw/DC.h) on a window's
// pixels, in its paint message (CPaintDC), outside it (CClientDC) or with its
// frame (CWindowDC), and the kept pixels of the windows that paint this way.
//
// No Qt header is included here: the region is only named.

#include "platform/draw/DC.h"
#include "platform/core/WinDefs.h"

class QRegion;
class CWnd;

// WM_PAINT: draws on the window's pixels (see the window surface below),
// clipped to the area to be painted (m_ps.rcPaint is its bounding box).
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
    HWND m_hWnd = nullptr;

private:
    QPainter* m_painter = nullptr;
};

// A window's client area outside WM_PAINT. On a window that paints through
// WM_PAINT it draws on the window's pixels at once, whatever the drawing
// mode, and what it drew shows when the DC goes; on other windows (the
// widgets of standard controls) and without a window (the screen) it
// measures only.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;
    HWND m_hWnd = nullptr;

private:
    CWnd* m_pWnd = nullptr;
    QPainter* m_painter = nullptr;
};

// The whole window, its non-client area included (origin at the window's
// top-left corner): WM_NCPAINT draws its frame with it.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;
    HWND m_hWnd = nullptr;

private:
    CWnd* m_pWnd = nullptr;
    QPainter* m_painter = nullptr;
};

// Inside the layer (the window core). A window whose message map takes
// WM_PAINT (or, for a plain window, WM_ERASEBKGND) keeps its pixels in an
// image of its client area, as the original system kept a window's pixels
// on the screen: WM_PAINT repaints only the area invalidated since (or new
// after a resize), and client DCs draw on the same pixels between paints
// (inverted feedback is erased by drawing it again). The widget's paint
// event shows the image; an exposed area is shown again without asking the
// window to paint.
BOOL PaintsThroughSurface(const CWnd* wnd);
// The widget's paint event for `region`: erases and paints what is invalid,
// then shows the image. FALSE when the window does not paint this way.
BOOL PaintWindowSurface(CWnd* wnd, const QRegion& region);
// Invalidate / InvalidateRect (null: the whole client area).
void InvalidateWindowSurface(CWnd* wnd, const RECT* rect, BOOL erase);
// The window is going: forgets its pixels.
void DropWindowSurface(CWnd* wnd);
// While set, the paint events of these windows repaint all of them on a
// scratch image, leaving their kept pixels and invalid area as they were: a
// fresh render of what they show (the test driver's check of the screen).
void SetFreshSurfacePaint(BOOL fresh);

/*
 * Hosts a dialog in a control bar that can dock on a side of the frame, float, and be resized by
 * its inner edge. A position change records the side and forces a frame change; the non-client
 * code then sets borders, gripper and splitter strip, hit testing turns those areas into codes,
 * and the mouse handlers act on them. Dragging the splitter changes the stored docked thickness,
 * which the next layout reads. Horizontal docking, vertical docking and floating each keep their
 * own size. A docked-only bar found floating docks again through a posted message.
 */
#include "controls/frame/SizingDialogBar.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSizingDialogBar, CControlBar)

namespace {
// Posted when a docked-only bar finds itself floating: it docks again once
// the message that floated it is done.
constexpr UINT kRedockMessage = WM_APP + 1;
// The gripper's length beyond the buttons, and the buttons' places on it.
constexpr int kGripperStart = 40;
constexpr int kButtonStep = 13;
} // namespace

BEGIN_MESSAGE_MAP(CSizingDialogBar, CControlBar)
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCLBUTTONDBLCLK()
    ON_MESSAGE(kRedockMessage, OnRedock)
END_MESSAGE_MAP()

CSizingDialogBar::CSizingDialogBar()
    : m_clrHighlight(GetSysColor(COLOR_BTNHIGHLIGHT)), m_clrShadow(GetSysColor(COLOR_BTNSHADOW)),
      m_nMinWindowWidth(GetSystemMetrics(SM_CXMIN)), m_nMinWindowHeight(GetSystemMetrics(SM_CYMIN)),
      m_nCaptionHeight(GetSystemMetrics(SM_CYSMCAPTION))
{
}

CSizingDialogBar::~CSizingDialogBar()
{
    if (m_bTracking && GetCapture() == this)
        ReleaseCapture();
}

BOOL CSizingDialogBar::Create(CWnd* frame, CDialog* dialog, const CString& title, UINT id, DWORD style)
{
    if (!dialog || !CreateBar(frame, style, id))
        return FALSE;
    SetWindowText(title);
    if (!dialog->Create(id, this))
        return FALSE;
    // The dialog lives inside the bar, a pane rather than a window of its own.
    dialog->SetParent(this);
    // Popup, caption and frame styles give way to WS_CHILD, so the dialog moves and clips with the
    // bar.
    dialog->ModifyStyle(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, WS_CHILD);
    dialog->ShowWindow(SW_SHOWNA);
    // OnWindowPosChanged leaves the frame alone until this is set, so position messages sent
    // during creation have no effect on it. Later layouts use the pointer, so the dialog must live
    // as long as they can happen.
    m_pDialog = dialog;
    CRect place;
    dialog->GetWindowRect(&place);
    m_szFloat = place.Size();
    // The docked thickness includes the strip and border that OnNcCalcSize cuts off again. With a
    // 200 by 150 dialog, m_cxEdge 6 and m_cxBorder 2, the bar is 158 high on a horizontal side and
    // 208 wide on a vertical one, which leaves the dialog its own size across.
    m_szHorz = CSize(place.Width(), place.Height() + m_cxEdge + m_cxBorder);
    m_szVert = CSize(place.Width() + m_cxEdge + m_cxBorder, place.Height());
    SetDlgCtrlID(static_cast<int>(id));
    return TRUE;
}

BOOL CSizingDialogBar::IsDocked() const { return m_pDockBar && !IsFloating(); }

// Reads the side noted at the last position change, so left, right, floating and not yet placed
// all give FALSE.
BOOL CSizingDialogBar::IsDockedHorizontally() const
{
    return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}

// --- Layout ----------------------------------------------------------------------

CSize CSizingDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // The stored docked sizes supply the thickness only, cy for a horizontal side and cx for a
    // vertical one; the length comes from the frame. A floating bar uses its own size for both.
    if (IsFloating())
        return m_szFloat;
    // A docked bar spans its side: the length of the dock bars across the frame.
    auto sideLength = [this](UINT dockBarId, bool width) -> int {
        CRect rect(0, 0, 0, 0);
        if (CWnd* dockBar = m_pDockSite ? m_pDockSite->GetControlBar(dockBarId) : nullptr)
            dockBar->GetWindowRect(&rect);
        else if (m_pParent)
            m_pParent->GetClientRect(&rect);
        return (width ? rect.Width() : rect.Height()) + 4;
    };
    if (horz)
        return CSize(stretch ? 32767 : sideLength(AFX_IDW_DOCKBAR_TOP, true), m_szHorz.cy);
    return CSize(m_szVert.cx, stretch ? 32767 : sideLength(AFX_IDW_DOCKBAR_LEFT, false));
}

CSize CSizingDialogBar::CalcDynamicLayout(int length, DWORD mode)
{
    // A floating bar is resized from the corners of its frame too.
    CMiniDockFrameWnd* floatingFrame =
        IsFloating() && m_pDockBar ? DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_pDockBar->GetParent()) : nullptr;
    if (floatingFrame)
        floatingFrame->ModifyStyle(MFS_4THICKFRAME, 0);
    // The dock bar asks while it lays its bars out: the frame around the bar
    // follows from the position change, so nothing is laid out again here.
    if (mode & (LM_HORZDOCK | LM_VERTDOCK))
        return CControlBar::CalcDynamicLayout(length, mode);
    if (mode & LM_MRUWIDTH)
        return m_szFloat;
    if (mode & LM_COMMIT) {
        m_szFloat.cx = length;
        return m_szFloat;
    }
    // HTNOWHERE stands for every case but a live resize, so the corner code below cannot run with
    // a null frame or context.
    const int hit = floatingFrame && m_pDockContext && m_pDockContext->IsResizing() ? m_pDockContext->m_nHitTest
                                                                                    : HTNOWHERE;
    if (hit == HTTOPLEFT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) {
        // The size follows the pointer; the dragged left or top edge of the
        // frame goes with it, never closer to the other than the smallest window.
        CPoint cursor;
        GetCursorPos(&cursor);
        CRect frame;
        floatingFrame->GetWindowRect(&frame);
        CRect& dragged = m_pDockContext->m_rectFrameDragHorz;
        const bool left = hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
        const bool top = hit == HTTOPLEFT || hit == HTTOPRIGHT;
        if (left) {
            // With the frame's right edge at 500, the smallest width 112 and m_cxBorder 2, a
            // pointer at 300 gives a width of 198 and a left edge at 299. At 450 the minimum takes
            // over with 110 and 387, so the frame cannot be dragged shut.
            m_szFloat.cx = std::max<LONG>(frame.right - cursor.x, m_nMinWindowWidth) - m_cxBorder;
            dragged.left = std::min<LONG>(cursor.x, frame.right - m_nMinWindowWidth) - 1;
        } else {
            m_szFloat.cx = std::max<LONG>(cursor.x - frame.left, m_nMinWindowWidth);
        }
        if (top) {
            m_szFloat.cy = std::max<LONG>(frame.bottom - m_nCaptionHeight - cursor.y, m_nMinWindowHeight) - 1;
            dragged.top = std::min<LONG>(cursor.y, frame.bottom - m_nCaptionHeight - m_nMinWindowHeight) - m_cyBorder;
        } else {
            m_szFloat.cy = std::max<LONG>(cursor.y - m_nCaptionHeight - frame.top, m_nMinWindowHeight);
        }
        return m_szFloat;
    }
    // Here the length is a height and is stored at once; the width answered below is a trial one,
    // kept only when LM_COMMIT comes.
    if (mode & LM_LENGTHY) {
        m_szFloat.cy = std::max<LONG>(m_szMin.cy, length);
        return m_szFloat;
    }
    return CSize(std::max<LONG>(m_szMin.cx, length), m_szFloat.cy);
}

void CSizingDialogBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    UpdateDialogControls(target, disableIfNoHandler);
    // The dialog's controls are not direct children of the bar, so the call above does not reach
    // them.
    if (m_pDialog && m_pDialog->GetSafeHwnd())
        m_pDialog->UpdateDialogControls(target, disableIfNoHandler);
}

void CSizingDialogBar::OnWindowPosChanged(WINDOWPOS* pos)
{
    Default();
    if (!GetSafeHwnd() || !m_pDialog || !m_pDialog->GetSafeHwnd())
        return;
    if (m_bInRecalcNC) {
        // The nested call of the frame change below: the dialog fills the client area.
        // A dialog keeps the size of its template unless given another one.
        CRect client;
        GetClientRect(&client);
        m_pDialog->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(), SWP_NOZORDER);
        m_pDialog->Invalidate();
        return;
    }
    const UINT dockBarId = m_pParent ? static_cast<UINT>(m_pParent->GetDlgCtrlID()) : 0;
    if (m_bDockedOnly && IsFloating())
        DockAgain();
    // Same side, same size and borders already chosen for a docked side: the frame is still right.
    // All four borders mean that the bar was last laid out away from the four sides, and then the
    // frame is worked out again.
    if (dockBarId == m_nDockBarID && pos && (pos->flags & SWP_NOSIZE) &&
        (GetBarStyle() & CBRS_BORDER_ANY) != CBRS_BORDER_ANY)
        return;
    // Must be stored before the frame change, because OnNcCalcSize chooses the borders by it.
    m_nDockBarID = dockBarId;
    m_bInRecalcNC = TRUE;
    // Moves nothing; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, and the nested position
    // message takes the m_bInRecalcNC branch, which fits the dialog. In a floating bar that flag
    // is also what stops the recursion.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    m_bInRecalcNC = FALSE;
}

// --- Non-client area -----------------------------------------------------------------

void CSizingDialogBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    if (!params)
        return;
    // On entry this rectangle is the new window, on return the client area, so it is shrunk in
    // place. The copy below keeps the full size, moved to origin 0,0, as the window coordinates
    // that the strip and gripper use.
    CRect& client = *reinterpret_cast<CRect*>(&params->rgrc[0]);
    const CRect window(0, 0, client.Width(), client.Height());
    m_rectBorder = window;
    DWORD borders = 0;
    switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT;
        client.DeflateRect(m_cxGripper, m_cxBorder, m_cxBorder, m_cxEdge);
        // The strip is the edge facing the middle of the frame: for a window 100 high and m_cxEdge
        // 6 it covers 94 to 100. That edge gets no border flag, since OnNcPaint draws the strip
        // itself.
        m_rectBorder.top = m_rectBorder.bottom - m_cxEdge;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM;
        client.DeflateRect(m_cxBorder, m_cxGripper, m_cxEdge, m_cxBorder);
        m_rectBorder.left = m_rectBorder.right - m_cxEdge;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        borders = CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        client.DeflateRect(m_cxEdge, m_cxGripper, m_cxBorder, m_cxBorder);
        m_rectBorder.right = m_rectBorder.left + m_cxEdge;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        client.DeflateRect(m_cxGripper, m_cxEdge, m_cxBorder, m_cxBorder);
        m_rectBorder.bottom = m_rectBorder.top + m_cxEdge;
        break;
    default:
        borders = CBRS_BORDER_ANY;
        // An empty strip is neither painted nor hit, so a bar away from the four sides has no
        // splitter.
        m_rectBorder.SetRectEmpty();
        break;
    }
    SetBarStyle((GetBarStyle() & ~CBRS_BORDER_ANY) | borders);
    PlaceGripper(window);
}

// Shared by size calculation, painting and hit testing, so the buttons react exactly where they
// are drawn.
void CSizingDialogBar::PlaceGripper(const CRect& window)
{
    if (!IsDocked()) {
        m_rectGripper.SetRectEmpty();
        m_rectClose.SetRectEmpty();
        m_rectUndock.SetRectEmpty();
        return;
    }
    if (IsDockedHorizontally()) {
        // The gripper runs down the left side, the buttons at its top.
        m_rectGripper.SetRect(window.left, window.top + kGripperStart, window.left + m_cxGripper, window.bottom);
        m_rectClose.SetRect(window.left + 7, window.top + 10, window.left + 19, window.top + 22);
        m_rectUndock = m_rectClose;
        m_rectUndock.OffsetRect(0, kButtonStep);
    } else {
        // The gripper runs along the top, the buttons at its right end.
        m_rectGripper.SetRect(window.left, window.top, window.right - kGripperStart, window.top + m_cxGripper);
        m_rectClose.SetRect(window.right - 21, window.top + 7, window.right - 10, window.top + 18);
        // In a window 200 wide the close button covers x 179 to 190 and the undock button 166 to
        // 177; the gripper stops at 160, clear of both.
        m_rectUndock = m_rectClose;
        m_rectUndock.OffsetRect(-kButtonStep, 0);
    }
    if (m_bDockedOnly)
        m_rectUndock.SetRectEmpty();
}

void CSizingDialogBar::OnNcPaint()
{
    if (m_bDockedOnly && IsFloating()) {
        DockAgain();
        return;
    }
    // The default painting comes first, or it could cover the strip, gripper and buttons drawn
    // here.
    Default();
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    if (!m_rectBorder.IsRectEmpty())
        dc.Draw3dRect(&m_rectBorder, m_clrHighlight, m_clrShadow);
    if (!IsDocked())
        return;
    PlaceGripper(window);
    if (IsDockedHorizontally()) {
        const int height = window.bottom - 10 - (window.top + 38);
        dc.Draw3dRect(window.left + 10, window.top + 38, 3, height, m_clrHighlight, m_clrShadow);
        dc.Draw3dRect(window.left + 14, window.top + 38, 3, height, m_clrHighlight, m_clrShadow);
    } else {
        const int width = window.right - (m_bDockedOnly ? 25 : 38) - (window.left + 10);
        dc.Draw3dRect(window.left + 10, window.top + 10, width, 3, m_clrHighlight, m_clrShadow);
        dc.Draw3dRect(window.left + 10, window.top + 14, width, 3, m_clrHighlight, m_clrShadow);
    }
    dc.DrawFrameControl(&m_rectClose, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    if (!m_rectUndock.IsRectEmpty())
        dc.DrawFrameControl(&m_rectUndock, DFC_CAPTION, DFCS_CAPTIONMAX);
}

LRESULT CSizingDialogBar::OnNcHitTest(CPoint point)
{
    if (!IsDocked())
        return Default();
    CRect window;
    GetWindowRect(&window);
    point.Offset(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    PlaceGripper(window);
    // The codes serve as labels for OnNcLButtonDown and OnSetCursor: HTSYSMENU is close,
    // HTMINBUTTON undock, HTCAPTION drag, HTSIZE resize. The strip is tested last, so where it
    // crosses the gripper the drag wins.
    if (m_rectClose.PtInRect(point))
        return HTSYSMENU;
    if (!m_bDockedOnly && m_rectUndock.PtInRect(point))
        return HTMINBUTTON;
    if (m_rectGripper.PtInRect(point))
        return HTCAPTION;
    if (m_rectBorder.PtInRect(point))
        return HTSIZE;
    return Default();
}

// --- Mouse -------------------------------------------------------------------------------

void CSizingDialogBar::OnNcLButtonDown(UINT hit, CPoint point)
{
    if (m_bTracking)
        return;
    if (hit == static_cast<UINT>(HTSYSMENU) && IsDocked()) {
        if (m_pDockSite)
            m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    } else if (hit == static_cast<UINT>(HTMINBUTTON) && IsDocked() && !m_bDockedOnly) {
        if (m_pDockContext)
            m_pDockContext->ToggleDocking();
    } else if (hit == static_cast<UINT>(HTCAPTION) && m_pDockBar) {
        if (m_pDockContext)
            m_pDockContext->StartDrag(point);
    } else if (hit == static_cast<UINT>(HTSIZE) && IsDocked()) {
        StartTracking();
    } else {
        Default();
    }
}

void CSizingDialogBar::OnNcLButtonUp(UINT, CPoint)
{
    Default();
    if (m_bDockedOnly && IsFloating())
        DockAgain();
}

void CSizingDialogBar::OnNcLButtonDblClk(UINT hit, CPoint)
{
    if (hit == static_cast<UINT>(HTCAPTION) && !m_bDockedOnly && m_pDockContext)
        m_pDockContext->ToggleDocking();
    else
        Default();
}

void CSizingDialogBar::OnLButtonDown(UINT, CPoint point)
{
    if (m_pDockBar && m_pDockContext) {
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    Default();
}

void CSizingDialogBar::OnLButtonDblClk(UINT, CPoint)
{
    if (m_pDockContext)
        m_pDockContext->ToggleDocking();
    else
        Default();
}

BOOL CSizingDialogBar::OnSetCursor(CWnd* wnd, UINT hit, UINT message)
{
    if (hit == static_cast<UINT>(HTSIZE) && !m_bTracking) {
        SetWindowCursor(this, IsDockedHorizontally() ? IDC_SIZENS : IDC_SIZEWE);
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

// --- Resizing the splitter edge ------------------------------------------------------------

void CSizingDialogBar::StartTracking()
{
    SetCapture();
    // Pending painting is finished before the first inversion; a later paint would wipe part of
    // the inverted strip, and the next inversion would leave marks.
    Invalidate();
    UpdateWindow();
    m_bTracking = TRUE;
    // The start point stays fixed while m_rectTracker moves; StopTracking takes the distance
    // between the two as the change in size.
    m_ptOld = m_rectBorder.CenterPoint();
    m_rectTracker = m_rectBorder;
    if (!IsDockedHorizontally())
        m_rectTracker.bottom -= 4;
    InvertTracker(m_rectTracker);
}

void CSizingDialogBar::OnMouseMove(UINT, CPoint point)
{
    if (!IsDocked() || !m_bTracking) {
        Default();
        return;
    }
    // Client points become window points, as the tracker is: on every side,
    // so that the edge follows the pointer exactly wherever the client area starts.
    point.Offset(GetClientOrigin().x, GetClientOrigin().y);
    const CPoint centre = m_rectTracker.CenterPoint();
    const bool horz = IsDockedHorizontally();
    if ((horz && centre.y == point.y) || (!horz && centre.x == point.x))
        return;
    // The first inversion erases the strip at its old place, the second draws it at the new one;
    // the rectangle must not change between drawing and erasing.
    InvertTracker(m_rectTracker);
    if (horz)
        m_rectTracker.OffsetRect(0, point.y - centre.y);
    else
        m_rectTracker.OffsetRect(point.x - centre.x, 0);
    InvertTracker(m_rectTracker);
}

void CSizingDialogBar::OnLButtonUp(UINT, CPoint)
{
    if (m_bTracking)
        StopTracking(TRUE);
    else
        Default();
}

void CSizingDialogBar::OnCaptureChanged(CWnd* wnd)
{
    // Another window took the mouse: the resize is abandoned.
    if (m_bTracking && wnd != this)
        StopTracking(FALSE);
    Default();
}

void CSizingDialogBar::StopTracking(BOOL accept)
{
    InvertTracker(m_rectTracker);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED: OnCaptureChanged would
    // otherwise see a resize still running and call StopTracking again.
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    if (!accept)
        return;
    CRect frame(0, 0, 0, 0);
    if (m_pDockSite)
        m_pDockSite->GetWindowRect(&frame);
    const CPoint now = m_rectTracker.CenterPoint();
    // The edge moved towards the frame's middle makes the bar larger.
    auto resized = [](LONG extent, LONG moved, LONG frameExtent, LONG least) {
        return std::max<LONG>(least, std::min<LONG>(extent + moved, extent + frameExtent));
    };
    // The sign depends on the side. A top bar 100 high whose edge goes from 97 to 120 becomes 123;
    // a bottom bar grows when the pointer goes up, hence the swapped operands. The minimum is
    // applied last, so it wins over the limit on growth.
    switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: m_szHorz.cy = resized(m_szHorz.cy, now.y - m_ptOld.y, frame.Height(), m_szMin.cy); break;
    case AFX_IDW_DOCKBAR_BOTTOM: m_szHorz.cy = resized(m_szHorz.cy, m_ptOld.y - now.y, frame.Height(), m_szMin.cy); break;
    case AFX_IDW_DOCKBAR_LEFT: m_szVert.cx = resized(m_szVert.cx, now.x - m_ptOld.x, frame.Width(), m_szMin.cx); break;
    case AFX_IDW_DOCKBAR_RIGHT: m_szVert.cx = resized(m_szVert.cx, m_ptOld.x - now.x, frame.Width(), m_szMin.cx); break;
    default: break;
    }
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
}

void CSizingDialogBar::InvertTracker(const CRect& rect)
{
    CWnd* frame = m_pDockSite;
    if (!frame || !frame->GetSafeHwnd() || !GetSafeHwnd())
        return;
    // The bar's window points in the frame window's.
    CRect bar, place(rect);
    GetWindowRect(&bar);
    CPoint corner = bar.TopLeft();
    // The corner goes from the screen to the frame's client area and on to its whole window, which
    // is what the window DC counts from: a corner at client 0,0 with the client area starting at
    // 4,42 becomes 4,42.
    frame->ScreenToClient(&corner);
    const CPoint origin = frame->GetClientOrigin();
    corner.Offset(origin.x, origin.y);
    place.OffsetRect(corner);
    place.DeflateRect(1, 1);
    static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 1, kHalftone);
    CBrush brush(&pattern);
    CWindowDC dc(frame);
    CBrush* old = dc.SelectObject(&brush);
    // PATINVERT combines brush and screen by exclusive or, so the same call on the same rectangle
    // restores the picture.
    dc.PatBlt(place.left, place.top, place.Width(), place.Height(), PATINVERT);
    dc.SelectObject(old);
}

// --- Docked-only bars ------------------------------------------------------------------------

void CSizingDialogBar::DockAgain()
{
    // Position changes, painting and button releases can each ask for this before the message
    // arrives; one request is enough.
    if (m_bRedockPosted)
        return;
    m_bRedockPosted = TRUE;
    PostMessage(kRedockMessage);
}

LRESULT CSizingDialogBar::OnRedock(WPARAM, LPARAM)
{
    // Cleared before docking, so that a request made during ToggleDocking can be posted.
    m_bRedockPosted = FALSE;
    // Checked again because the bar may have docked between posting and arrival.
    if (m_bDockedOnly && IsFloating() && m_pDockContext)
        m_pDockContext->ToggleDocking();
    return 0;
}

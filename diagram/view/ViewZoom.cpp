// The diagram view: zoom, the page grid, scrolling and the scroll keys.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/FrameBarsHost.h"
#include "diagram/FrameNotifier.h"
#include "records/SettingsHost.h"
#include "diagram/VuePartielle.h"
#include "document/ModelAccess.h"
#include "foundation/PrinterPageHost.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Printing.h"

#include <algorithm>

namespace {
constexpr int kOneToOne = 7;
} // namespace

// --- Page size ------------------------------------------------------------------------------

CSize CMessageView::GetScreenPageSize() const { return ::GetScreenPageSize(); }

CSize CMessageView::GetPrinterPageSize() const
{
    // A missing host or a size with a zero side gives the screen page instead, so printing keeps a
    // usable extent.
    CSize page(0, 0);
    if (const CPrinterPageHost* app = GetPrinterPageHost())
        page = app->GetPageSize(2);
    return page.cx > 0 && page.cy > 0 ? page : GetScreenPageSize();
}

// --- Zoom table and page grid -------------------------------------------------------------------

void CMessageView::InitZoomTable() { ResetZoomTable(); }

// Sets table entry 0 to the largest factor, in thousandths and steps of 2, at which the whole area
// fits the view; it is capped at 200. For an area 15201 wide and a view 1000 wide, 66 gives 1003
// and is too much, 64 gives 972 and fits, provided the height does too.
void CMessageView::FitAllPagesZoom()
{
    int width = 0;
    int height = 0;
    if (const CFrameBarsHost* frame = GetFrameBarsHost())
        frame->GetMaximisedViewSize(width, height);
    if (width <= 0 || height <= 0) {
        CClientDC screen(nullptr);
        width = screen.GetDeviceCaps(HORZRES) - 10;
        height = screen.GetDeviceCaps(VERTRES) - 10;
    }
    int g = 200;
    while (g > 2 && !(m_sizeArea.cx * g / 1000 <= width && m_sizeArea.cy * g / 1000 <= height))
        g -= 2;
    // A screen too small for the whole area still gets a usable factor, never 0.
    m_zoomTable[0] = std::max(g, 2);
}

// Counts whole pages: with a page 760 wide, 16000 / 760 gives 21 pages and an area of 21 * 760 + 1
// = 15961. The page size must not be zero. FitAllPagesZoom, GetZoomedAreaSize and
// CollectPagesForRect work from these values, so the grid has to be computed before they are
// called.
void CMessageView::ComputePageGrid()
{
    const CSize page = GetScreenPageSize();
    m_nPagesAcross = 16000 / page.cx;
    m_nPagesDown = 16000 / page.cy;
    m_sizeArea = CSize(m_nPagesAcross * page.cx + 1, m_nPagesDown * page.cy + 1);
}

float CMessageView::GetZoomRatio() const
{
    return static_cast<float>(m_zoomTable[m_nZoom]) / static_cast<float>(m_zoomTable[kOneToOne]);
}

CSize CMessageView::GetZoomedAreaSize() const
{
    const float ratio = GetZoomRatio();
    return CSize(static_cast<int>(ratio * m_sizeArea.cx) + 1, static_cast<int>(ratio * m_sizeArea.cy) + 1);
}

// Scrolls so that m_ptCentre lands at a chosen place in the window: the middle by default, a
// quarter of the way across for flags 4 and 8, three quarters for 16 and 32. With ratio 0.5, a
// client width of 800 and a centre at 2000, ax is 400, sx is 1200 and dx is 600; the centre then
// shows at pixel 1000 - 600 = 400.
void CMessageView::ApplyZoom(int flags)
{
    const float ratio = GetZoomRatio();
    const CSize total = GetZoomedAreaSize();
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    const int ax = (flags & 4) ? client.Width() / 4 : (flags & 16) ? client.Width() * 3 / 4 : client.Width() / 2;
    const int ay = (flags & 8) ? client.Height() / 4 : (flags & 32) ? client.Height() * 3 / 4 : client.Height() / 2;
    const int sx = std::max(0, static_cast<int>(m_ptCentre.x - static_cast<int>(ax / ratio)));
    const int sy = std::max(0, static_cast<int>(m_ptCentre.y - static_cast<int>(ay / ratio)));
    const int dx = static_cast<int>(ratio * sx);
    const int dy = static_cast<int>(ratio * sy);
    // The scroll ranges have to be right first, because ScrollToPosition limits the position to
    // them.
    if (total.cx >= 0 && total.cy >= 0)
        SetScrollSizes(MM_TEXT, total, CSize(client.Width(), client.Height()));
    CPoint pos = GetScrollPosition();
    if (dx >= 0)
        pos.x = dx;
    if (dy >= 0)
        pos.y = dy;
    ScrollToPosition(pos);
}

void CMessageView::SetZoom(int index, int flags)
{
    // The check also covers a previous zoom of -1, the mark for none: OnPreviousZoom then does
    // nothing.
    if (index < 0 || index > 11)
        return;
    m_nPreviousZoom = m_nZoom;
    const int old = m_nZoom;
    m_nZoom = index;
    // A smaller factor brings more of the drawing into the window, so the visible list has to be
    // built again. Zooming in shows a part of what was already there.
    if (index < old) {
        SetVisibleSetDirty(TRUE);
        ClearVisibleList();
    }
    ApplyZoom(flags);
    if (m_hWnd)
        Invalidate();
}

// Returns the largest entry, full size at most, at which the rectangle fits inside the window.
// Entry 0 is the answer when nothing fits, and also when there is no window.
int CMessageView::FindZoomForSize(const RECT& rect)
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    for (int f = kOneToOne; f >= 0; --f) {
        const float ratio = static_cast<float>(m_zoomTable[f]) / static_cast<float>(m_zoomTable[kOneToOne]);
        if (static_cast<int>(ratio * width) + 1 < client.Width() && static_cast<int>(ratio * height) + 1 < client.Height())
            return f;
    }
    return 0;
}

void CMessageView::CenterOnFigure(CFigure* figure, int flags)
{
    if (!figure)
        return;
    const CRect rect = figure->GetRect();
    CPoint centre(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
    ClientToLogical(&centre);
    if (m_nZoom == kOneToOne && centre == m_ptCentre)
        return;
    m_ptCentre = centre;
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    CPoint clientCentre = client.CenterPoint();
    ClientToLogical(&clientCentre);
    ScrollToPosition(CPoint(std::max<LONG>(0, static_cast<LONG>(m_ptCentre.x - clientCentre.x)),
                            std::max<LONG>(0, static_cast<LONG>(m_ptCentre.y - clientCentre.y))));
    // The centre is read back after scrolling, since the scroll range may have stopped the window
    // short of the point asked for. ApplyZoom, called through SetZoom, works from the value stored
    // here.
    clientCentre = client.CenterPoint();
    ClientToLogical(&clientCentre);
    m_ptCentre = clientCentre;
    // One is added before the call and taken off m_nPreviousZoom after it, so the former zoom is
    // still what gets remembered. At entry 7, m_nZoom becomes 8 and SetZoom(7) takes this as
    // zooming out, which rebuilds the visible list although the zoom stays the same;
    // m_nPreviousZoom goes from 8 back to 7.
    m_nZoom += 1;
    SetZoom(kOneToOne, flags);
    m_nPreviousZoom -= 1;
}

void CMessageView::ResetScrollAndZoom()
{
    if (m_ptCentre != CPoint(0, 0)) {
        m_nZoom += 1;
        m_ptCentre = CPoint(0, 0);
        SetZoom(kOneToOne, 0);
        m_nPreviousZoom -= 1;
    } else {
        SetVisibleSetDirty(TRUE);
    }
}

// Page numbers run row by row from 1, the order PageCell expects. With 21 pages across, row 1 and
// column 2 counted from 0 give 21 + 2 + 1 = 24. A page that just touches the rectangle is left
// out, and an empty rectangle gives an empty list.
void CMessageView::CollectPagesForRect(const RECT& rect)
{
    m_usedPages.RemoveAll();
    CRect bounds(rect);
    bounds.NormalizeRect();
    const CSize page = GetScreenPageSize();
    for (int r = 0; r < m_nPagesDown; ++r)
        for (int c = 0; c < m_nPagesAcross; ++c) {
            const CRect pageRect(c * page.cx, r * page.cy, (c + 1) * page.cx, (r + 1) * page.cy);
            CRect meet;
            if (meet.IntersectRect(pageRect, bounds))
                m_usedPages.Add(static_cast<WORD>(m_nPagesAcross * r + c + 1));
        }
}

void CMessageView::OnPrinterChanged()
{
    // The grid comes first: ApplyZoom takes the scroll sizes from the area it computes.
    ComputePageGrid();
    ApplyZoom(0);
    if (CMessageDoc* document = GetDocument())
        modeldoc::AsDocument(document)->UpdateAllViews(nullptr, 0);
}

// --- Mapping ------------------------------------------------------------------------------

void CMessageView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (!dc)
        return;
    if (info && dc->IsPrinting()) {
        // The base class sets a map mode and origin of its own, so it runs before the calls that
        // replace them. MM_ANISOTROPIC must precede the extents, which the fixed map modes ignore.
        CScrollView::OnPrepareDC(dc, info);
        const int index = static_cast<int>(info->m_nCurPage) - 1;
        const int page = index >= 0 && index < m_printPages.GetSize() ? m_printPages.GetAt(index) : 1;
        const PrintedPageMapping mapping = MapPrintedPage(page, GetScreenPageSize(), GetPrinterPageSize());
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(mapping.windowExtent);
        dc->SetViewportExt(mapping.viewportExtent);
        dc->SetViewportOrg(mapping.viewportOrigin);
        return;
    }
    CScrollView::OnPrepareDC(dc, info);
    const CPoint origin = dc->IsPrinting() ? CPoint(0, 0) : GetDeviceScrollPosition();
    dc->SetMapMode(MM_ANISOTROPIC);
    // Window and viewport extents give the same ratio as GetZoomRatio, so painting agrees with the
    // scroll positions that ApplyZoom computes.
    dc->SetWindowExt(m_zoomTable[kOneToOne], m_zoomTable[kOneToOne]);
    dc->SetViewportExt(m_zoomTable[m_nZoom], m_zoomTable[m_nZoom]);
    dc->SetViewportOrg(-origin.x, -origin.y);
}

// --- Scrolling ------------------------------------------------------------------------------

void CMessageView::RememberClientCentre()
{
    // The zoom keeps this point in the middle of the window.
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    CPoint centre = client.CenterPoint();
    ClientToLogical(&centre);
    m_ptCentre = centre;
}

BOOL CMessageView::OnScroll(UINT code, UINT pos, BOOL doScroll)
{
    RememberClientCentre();
    ApplyZoom(0);
    return CScrollView::OnScroll(code, pos, doScroll);
}

BOOL CMessageView::OnScrollBy(CSize size, BOOL doScroll)
{
    const BOOL scrolled = CScrollView::OnScrollBy(size, doScroll);
    // With doScroll FALSE the base class merely tests whether a scroll is possible, and nothing is
    // marked. The flags are set before UpdateWindow because that paints at once.
    if (scrolled && doScroll) {
        SetVisibleSetDirty(TRUE);
        SetScrolledFlag(TRUE);
        if (m_hWnd)
            UpdateWindow();
    }
    return scrolled;
}

LRESULT CMessageView::OnHScrollMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CScrollView::OnHScrollMessage(wParam, lParam);
    RememberClientCentre();
    return result;
}

LRESULT CMessageView::OnVScrollMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CScrollView::OnVScrollMessage(wParam, lParam);
    RememberClientCentre();
    return result;
}

void CMessageView::OnSize(UINT type, int cx, int cy)
{
    if (cx > m_sizeLastClient.cx || cy > m_sizeLastClient.cy)
        SetVisibleSetDirty(TRUE);
    m_sizeLastClient = CSize(cx, cy);
    CScrollView::OnSize(type, cx, cy);
    CPoint centre(cx / 2, cy / 2);
    // Before the first SetScrollSizes the total size is 0 and the view has no mapping to convert
    // with, so the client point is kept as it is.
    if (GetTotalSize().cx != 0)
        ClientToLogical(&centre);
    m_ptCentre = centre;
}

// The high word of the code picks the bar, vertical if nonzero, and the low word is the SB_ code.
void CMessageView::DoScroll(UINT code)
{
    // Through the scroll-bar messages, so that the centre follows.
    const UINT message = (code >> 16) ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(message, MAKEWPARAM(code & 0xFFFF, 0), 0);
}

void CMessageView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (CFrameNotifier* frame = GetFrameNotifier())
        frame->CancelToolbarDrag();
    const BOOL ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const BOOL shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    constexpr UINT kVertical = 1u << 16;
    if (ctrl) {
        switch (key) {
        case VK_END:
            DoScroll(kVertical | SB_BOTTOM);
            DoScroll(SB_BOTTOM);
            break;
        case VK_HOME:
            DoScroll(kVertical | SB_TOP);
            DoScroll(SB_TOP);
            break;
        case VK_LEFT: DoScroll(SB_PAGEUP); break;
        case VK_RIGHT: DoScroll(SB_PAGEDOWN); break;
        default: break;
        }
        CScrollView::OnKeyDown(key, repeat, flags);
        return;
    }
    // SB_LINEUP is 0: "no scroll" needs its own mark.
    constexpr UINT kNone = ~0u;
    UINT code = kNone;
    switch (key) {
    case VK_PRIOR: code = kVertical | SB_PAGEUP; break;
    case VK_NEXT: code = kVertical | SB_PAGEDOWN; break;
    case VK_END: code = kVertical | SB_BOTTOM; break;
    case VK_HOME: code = kVertical | SB_TOP; break;
    case VK_LEFT: code = SB_LINEUP; break;
    case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_UP: code = kVertical | SB_LINEUP; break;
    case VK_DOWN: code = kVertical | SB_LINEDOWN; break;
    default: break;
    }
    // A held key can arrive as one message with a repeat count; the loop scrolls once per repeat,
    // and once if the count is 0. With Shift down, or for other keys, the base class gets the key
    // instead.
    for (UINT n = 0; n < std::max(1u, repeat); ++n) {
        if (code != kNone && !shift)
            DoScroll(code);
        else
            CScrollView::OnKeyDown(key, 1, flags);
    }
}

// --- Zoom commands ----------------------------------------------------------------------------

void CMessageView::OnZoomOut(UINT)
{
    if (m_nZoom <= 0)
        return;
    m_nPreviousZoom = m_nZoom;
    --m_nZoom;
    SetVisibleSetDirty(TRUE);
    ClearVisibleList();
    ApplyZoom(0);
    if (m_hWnd)
        Invalidate();
}

void CMessageView::OnZoomIn(UINT)
{
    if (m_nZoom >= 11)
        return;
    m_nPreviousZoom = m_nZoom;
    ++m_nZoom;
    ApplyZoom(0);
    if (m_hWnd)
        Invalidate();
}

// SetZoom stores the zoom it leaves, so repeating the command switches back and forth between two
// zooms.
void CMessageView::OnPreviousZoom(UINT) { SetZoom(m_nPreviousZoom, 0); }

void CMessageView::OnUsedPages(UINT)
{
    SetVisibleSetDirty(TRUE);
    CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel)
        return;
    CRect bounds(0, 0, 0, 0);
    CPoint corner;
    subModel->GetShapesBounds(&bounds, &corner);
    const int f = FindZoomForSize(bounds);
    m_ptCentre = CPoint(bounds.left + (bounds.right - bounds.left) / 2, bounds.top + (bounds.bottom - bounds.top) / 2);
    // Starting one entry higher makes SetZoom treat the change as zooming out, so the visible list
    // is built again whatever the zoom was.
    m_nZoom = f + 1;
    SetZoom(f, 0);
    m_nPreviousZoom -= 1;
}

void CMessageView::OnAllPages(UINT)
{
    FitAllPagesZoom();
    SetZoom(0, 0);
}

// The fixed factors occupy entries 1 to 11; entry 0 belongs to the fit computed by
// FitAllPagesZoom.
void CMessageView::OnFixedZoom(UINT id)
{
    switch (id) {
    case kCmdZoom5: SetZoom(1, 0); break;
    case kCmdZoom10: SetZoom(2, 0); break;
    case kCmdZoom20: SetZoom(3, 0); break;
    case kCmdZoom33: SetZoom(4, 0); break;
    case kCmdZoom50: SetZoom(5, 0); break;
    case kCmdZoom75: SetZoom(6, 0); break;
    case kCmdZoomNormal: SetZoom(7, 0); break;
    case kCmdZoom125: SetZoom(8, 0); break;
    case kCmdZoom150: SetZoom(9, 0); break;
    case kCmdZoom175: SetZoom(10, 0); break;
    case kCmdZoom200: SetZoom(11, 0); break;
    default: break;
    }
}

void CMessageView::OnUpdateZoomOut(CCmdUI* cmdUI) { cmdUI->Enable(m_nZoom != 0); }
void CMessageView::OnUpdateZoomIn(CCmdUI* cmdUI) { cmdUI->Enable(m_nZoom <= 10); }
void CMessageView::OnUpdatePreviousZoom(CCmdUI* cmdUI) { cmdUI->Enable(m_nPreviousZoom != -1); }

// --- Colours and the page grid ---------------------------------------------------------------

namespace {
void ChooseViewColour(CMessageView* view, int which)
{
    CSettingsHost* frame = GetSettingsHost();
    const COLORREF current = frame ? frame->GetViewColour(which) : RGB(255, 255, 255);
    CColorDialog dialog(current, 0, view);
    // Choosing the current colour again counts as no change. Without a settings host the dialog
    // starts from white and the choice is not stored.
    if (dialog.DoModal() != IDOK || dialog.GetColor() == current)
        return;
    if (frame)
        frame->SetViewColour(which, dialog.GetColor());
    if (CMessageDoc* document = view->GetDocument())
        modeldoc::AsDocument(document)->UpdateAllViews(nullptr, 0);
}
} // namespace

void CMessageView::OnWindowColour(UINT) { ChooseViewColour(this, 0); }
void CMessageView::OnPageColour(UINT) { ChooseViewColour(this, 1); }

void CMessageView::OnShowPages(UINT)
{
    m_bShowPages = !m_bShowPages;
    if (CMessageDoc* document = GetDocument())
        modeldoc::AsDocument(document)->UpdateAllViews(nullptr, 0);
}

void CMessageView::OnUpdateShowPages(CCmdUI* cmdUI) { cmdUI->SetCheck(m_bShowPages ? 1 : 0); }

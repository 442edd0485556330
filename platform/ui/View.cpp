#include "platform/ui/View.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/Frame.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CView::~CView()
{
    if (CDocument* doc = GetDocument())
        doc->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
        if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, wnd))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnActivateView(BOOL activate, CView* activateView, CView*)
{
    if (activate && activateView == this && m_hWnd)
        SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CDocument* doc = GetDocument();
    return doc && doc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDestroy()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
    // Leaving may close a document that deletes itself with its last view.
    if (CDocument* doc = GetDocument())
        doc->RemoveView(this);
}

void CView::OnDocumentUpdate(CDocView* sender, LPARAM hint, CObject* hintObject)
{
    OnUpdate(dynamic_cast<CView*>(sender), hint, hintObject);
}

void CView::OnCloseDocumentView()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetSafeHwnd())
        frame->DestroyWindow();
}

// --- CScrollView ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// Logical units per inch of the fixed-scale mapping modes; 0 for the modes
// whose logical unit is the pixel or is set by the view.
int UnitsPerInch(int mapMode)
{
    switch (mapMode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

int ScreenPixelsPerInch(int index)
{
    CClientDC screen(nullptr);
    const int dpi = screen.GetDeviceCaps(index);
    return dpi > 0 ? dpi : 96;
}

int MulDivRound(int value, int num, int den)
{
    const long long product = static_cast<long long>(value) * num;
    const long long half = den / 2;
    return static_cast<int>(product >= 0 ? (product + half) / den : (product - half) / den);
}
} // namespace

CSize CScrollView::LogicalToDevice(SIZE size) const
{
    const int units = UnitsPerInch(m_nMapMode);
    if (!units)
        return CSize(size.cx, size.cy);
    return CSize(MulDivRound(std::abs(size.cx), ScreenPixelsPerInch(LOGPIXELSX), units),
                 MulDivRound(std::abs(size.cy), ScreenPixelsPerInch(LOGPIXELSY), units));
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_nMapMode = mapMode;
    m_totalLog = CSize(std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0));
    m_totalDev = LogicalToDevice(m_totalLog);
    m_pageDev = LogicalToDevice(page);
    m_lineDev = LogicalToDevice(line);
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // A smaller area keeps the position inside it.
    const CPoint limit = MaxScroll();
    m_scrollPos = CPoint(std::clamp<LONG>(m_scrollPos.x, 0, limit.x), std::clamp<LONG>(m_scrollPos.y, 0, limit.y));
    if (m_hWnd)
        Invalidate(TRUE);
    // PENDING: visible scroll bars on the view (the window layer has no window scroll bars yet); the position is kept here.
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const
{
    mapMode = m_nMapMode;
    total = m_totalDev;
    page = m_pageDev;
    line = m_lineDev;
}

CPoint CScrollView::MaxScroll() const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    return CPoint(std::max<LONG>(m_totalDev.cx - client.Width(), 0), std::max<LONG>(m_totalDev.cy - client.Height(), 0));
}

CPoint CScrollView::GetScrollPosition() const
{
    const int units = UnitsPerInch(m_nMapMode);
    if (!units)
        return m_scrollPos;
    // In the metric modes y grows upwards: positions below the origin are negative.
    return CPoint(MulDivRound(m_scrollPos.x, units, ScreenPixelsPerInch(LOGPIXELSX)),
                  -MulDivRound(m_scrollPos.y, units, ScreenPixelsPerInch(LOGPIXELSY)));
}

void CScrollView::ScrollToPosition(POINT logical)
{
    CPoint device(logical.x, logical.y);
    if (const int units = UnitsPerInch(m_nMapMode)) {
        device.x = MulDivRound(logical.x, ScreenPixelsPerInch(LOGPIXELSX), units);
        device.y = MulDivRound(-logical.y, ScreenPixelsPerInch(LOGPIXELSY), units);
    }
    OnScrollBy(CSize(device.x - m_scrollPos.x, device.y - m_scrollPos.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (dc) {
        dc->SetMapMode(m_nMapMode);
        // Printing starts at the document's origin; the screen shows the scrolled part.
        if (!dc->IsPrinting())
            dc->SetViewportOrg(-m_scrollPos.x, -m_scrollPos.y);
    }
    CView::OnPrepareDC(dc, info);
}

BOOL CScrollView::OnScroll(UINT code, UINT pos, BOOL doScroll)
{
    auto step = [&](UINT request, LONG current, LONG page, LONG line) -> LONG {
        switch (request) {
        case SB_TOP: return 0;
        case SB_BOTTOM: return 0x7FFFFFFF;
        case SB_LINEUP: return current - line;
        case SB_LINEDOWN: return current + line;
        case SB_PAGEUP: return current - page;
        case SB_PAGEDOWN: return current + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return static_cast<LONG>(pos);
        default: return current;
        }
    };
    const LONG x = step(code & 0xFF, m_scrollPos.x, m_pageDev.cx, m_lineDev.cx);
    const LONG y = step((code >> 8) & 0xFF, m_scrollPos.y, m_pageDev.cy, m_lineDev.cy);
    const CPoint limit = MaxScroll();
    const CSize by(std::clamp<LONG>(x, 0, limit.x) - m_scrollPos.x, std::clamp<LONG>(y, 0, limit.y) - m_scrollPos.y);
    return OnScrollBy(by, doScroll);
}

BOOL CScrollView::OnScrollBy(CSize size, BOOL doScroll)
{
    const CPoint limit = MaxScroll();
    const CPoint target(std::clamp<LONG>(m_scrollPos.x + size.cx, 0, limit.x),
                        std::clamp<LONG>(m_scrollPos.y + size.cy, 0, limit.y));
    if (target.x == m_scrollPos.x && target.y == m_scrollPos.y)
        return FALSE;
    if (doScroll) {
        m_scrollPos = target;
        if (m_hWnd)
            Invalidate(TRUE);
    }
    return TRUE;
}

LRESULT CScrollView::OnHScrollMessage(WPARAM wParam, LPARAM)
{
    OnScroll(0xFF00 | LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)));
    return 0;
}

LRESULT CScrollView::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    OnScroll((LOWORD(static_cast<DWORD>(wParam)) << 8) | 0xFF, HIWORD(static_cast<DWORD>(wParam)));
    return 0;
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A larger window may leave the position past the end of the range.
    const CPoint limit = MaxScroll();
    m_scrollPos = CPoint(std::min(m_scrollPos.x, limit.x), std::min(m_scrollPos.y, limit.y));
}

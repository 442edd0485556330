#include "platform/ui/View.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

namespace {
// The command a view is running, so that one handler serves ID_FILE_PRINT and ID_FILE_PRINT_DIRECT.
UINT g_viewCommand = 0;

struct CommandScope {
    UINT saved;
    explicit CommandScope(UINT id) : saved(g_viewCommand) { g_viewCommand = id; }
    ~CommandScope() { g_viewCommand = saved; }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};
} // namespace

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {
// Whether the keyboard focus is in the window or in one of its children.
bool HoldsFocus(const CWnd* wnd)
{
    for (const CWnd* focus = CWnd::GetFocus(); focus; focus = focus->GetParent())
        if (focus == wnd)
            return true;
    return false;
}
} // namespace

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

void CView::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // A document that did not say how long it is prints its first page only.
    if (info)
        info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

void CView::OnActivateView(BOOL activate, CView* activateView, CView*)
{
    if (activate && activateView == this && m_hWnd && !HoldsFocus(this))
        SetFocus();
}

int CView::OnMouseActivate(CWnd* topLevel, UINT hit, UINT message)
{
    const int answer = CWnd::OnMouseActivate(topLevel, hit, message);
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT)
        return answer;
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() != this)
        frame->SetActiveView(this); // which gives the view the focus
    else if (!HoldsFocus(this))
        SetFocus();
    return answer;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Kept outside the view, which the command may close.
    const CommandScope running(nCode == CN_COMMAND ? nID : 0);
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

void CView::OnDocumentTitleChanged()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetSafeHwnd())
        frame->OnUpdateFrameTitle(TRUE);
}

// --- Printing --------------------------------------------------------------------------

BOOL CView::OnPreparePrinting(CPrintInfo*) { return TRUE; }

void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }

void CView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT, CPrintPreviewWnd*) { OnEndPrinting(dc, info); }

namespace {
// The job's printer: the one its dialog chose, else the default printer.
CDC* PrinterOf(CPrintInfo& info)
{
    CPrintDialog* dialog = info.m_pPD;
    if (!dialog)
        return nullptr;
    if (!dialog->GetPrinterDC())
        dialog->CreatePrinterDC();
    return CDC::FromHandle(dialog->GetPrinterDC());
}
} // namespace

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    if (!info || !info->m_pPD)
        return FALSE;
    CPrintDialog& dialog = *info->m_pPD;
    PRINTDLG& pd = dialog.m_pd;
    if (info->m_bPreview || info->m_bDirect) {
        // No question: the settings the job has, else the default printer's.
        if (!pd.hDevMode)
            pd.hDevMode = std::make_shared<DEVMODE>();
        if (!pd.hDevNames)
            pd.hDevNames = std::make_shared<DEVNAMES>();
    } else {
        // The dialog offers the whole document first.
        pd.nFromPage = static_cast<WORD>(info->GetMinPage());
        pd.nToPage = static_cast<WORD>(info->GetMaxPage());
        // A device context left from an earlier question is replaced by the one of this answer.
        const HDC earlier = pd.hDC;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        if (earlier && earlier != pd.hDC)
            DeleteDC(earlier);
    }
    if (!PrinterOf(*info))
        return FALSE;
    if (CWinApp* app = AfxGetApp(); app && info->m_nNumPreviewPages == 0)
        info->m_nNumPreviewPages = app->m_nNumPreviewPages;
    if (!dialog.PrintRange()) {
        pd.nFromPage = static_cast<WORD>(info->GetMinPage());
        pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    }
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    info.m_bDirect = g_viewCommand == ID_FILE_PRINT_DIRECT;
    if (!OnPreparePrinting(&info))
        return;
    if (!PrintDocument(info))
        AfxMessageBox(AfxLoadString(AFX_IDP_FAILED_TO_PRINT), MB_OK | MB_ICONEXCLAMATION);
}

BOOL CView::PrintDocument(CPrintInfo& info)
{
    auto* dc = DYNAMIC_DOWNCAST(CPrinterDC, PrinterOf(info));
    if (!dc)
        return FALSE;
    CString title;
    if (CDocument* doc = GetDocument())
        title = doc->GetTitle();
    // The file is named before anything is printed: declining it is a cancel, not a failure.
    CString output = dc->GetOutput();
    if (output.IsEmpty() && !AfxAskPrintOutputFile(title, output))
        return TRUE;

    info.m_bContinuePrinting = TRUE;
    OnBeginPrinting(dc, &info);
    DOCINFO docInfo;
    docInfo.lpszDocName = title;
    docInfo.lpszOutput = output;
    BOOL ok = dc->StartDoc(&docInfo) > 0;
    const UINT first = std::max(info.GetFromPage(), info.GetMinPage());
    const UINT last = std::min(info.GetToPage(), info.GetMaxPage());
    // Copies the printer does not make itself are printed one after the other.
    const int copies = (info.m_pPD->m_pd.Flags & PD_USEDEVMODECOPIES) ? 1 : std::max<int>(1, info.m_pPD->m_pd.nCopies);
    for (int copy = 0; ok && copy < copies; ++copy) {
        info.m_bContinuePrinting = TRUE;
        for (UINT page = first; ok && page <= last; ++page) {
            info.m_nCurPage = page;
            // Each page starts from the state OnBeginPrinting left, as in the preview.
            const int saved = dc->SaveDC();
            OnPrepareDC(dc, &info);
            if (!info.m_bContinuePrinting) {
                dc->RestoreDC(saved);
                break;
            }
            ok = dc->StartPage() > 0;
            if (ok) {
                info.m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
                dc->DPtoLP(&info.m_rectDraw);
                OnPrint(dc, &info);
                ok = dc->EndPage() > 0;
            }
            dc->RestoreDC(saved);
        }
    }
    if (ok)
        ok = dc->EndDoc() > 0;
    else
        dc->AbortDoc(); // nothing of a failed document is left
    OnEndPrinting(dc, &info);
    return ok;
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    CDC* printer = PrinterOf(info);
    if (!printer) {
        AfxMessageBox(AfxLoadString(AFX_IDP_FAILED_TO_PRINT), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CPrintPreviewWnd preview(&info, printer, this);
    preview.m_prepareDC = [this](CDC* dc, CPrintInfo* job) { OnPrepareDC(dc, job); };
    preview.m_drawPage = [this](CDC* dc, CPrintInfo* job) { OnPrint(dc, job); };
    info.m_bContinuePrinting = TRUE;
    OnBeginPrinting(preview.GetPreviewDC(), &info);
    // OnBeginPrinting may have chosen the page the preview opens at.
    preview.SetCurrentPage(info.m_nCurPage);
    bool ended = false;
    preview.m_endPreview = [this, &ended, &preview](CDC* dc, CPrintInfo* job) {
        ended = true;
        OnEndPrintPreview(dc, job, CPoint(0, 0), &preview);
    };
    // "Imprimer..." prints as the view's print command does, once the preview is gone.
    preview.m_print = [this] { SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_FILE_PRINT), 0), 0); };
    if (preview.DoModal() == -1 && !ended) {
        OnEndPrinting(preview.GetPreviewDC(), &info);
        AfxMessageBox(AfxLoadString(AFX_IDP_FAILED_TO_PRINT), MB_OK | MB_ICONEXCLAMATION);
    }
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
    UpdateBars();
    // A smaller area keeps the position inside it.
    const CPoint limit = MaxScroll();
    const CPoint pos = GetDeviceScrollPosition();
    SetDeviceScrollPosition(CPoint(std::clamp<LONG>(pos.x, 0, limit.x), std::clamp<LONG>(pos.y, 0, limit.y)));
    if (m_hWnd)
        Invalidate(TRUE);
}

bool CScrollView::UsesBar(int bar) const
{
    return m_hWnd && (GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL));
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(UsesBar(SB_HORZ) ? GetScrollPos(SB_HORZ) : m_scrollPos.x,
                  UsesBar(SB_VERT) ? GetScrollPos(SB_VERT) : m_scrollPos.y);
}

void CScrollView::SetDeviceScrollPosition(CPoint pos)
{
    m_scrollPos = pos;
    if (UsesBar(SB_HORZ))
        SetScrollPos(SB_HORZ, pos.x);
    if (UsesBar(SB_VERT))
        SetScrollPos(SB_VERT, pos.y);
}

void CScrollView::UpdateBars()
{
    const bool wantH = UsesBar(SB_HORZ);
    const bool wantV = UsesBar(SB_VERT);
    if (!wantH && !wantV)
        return;
    const CPoint pos = GetDeviceScrollPosition();
    // Decide on the whole window first, so that bars no longer needed go away.
    CRect area(0, 0, 0, 0);
    if (GetStyle() & WS_CHILD)
        GetWindowRect(&area);
    else
        GetClientRect(&area);
    bool needH = wantH && m_totalDev.cx > area.Width();
    bool needV = wantV && m_totalDev.cy > area.Height();
    if (wantH)
        ShowScrollBar(SB_HORZ, needH);
    if (wantV)
        ShowScrollBar(SB_VERT, needV);
    // One bar takes room from the other axis, which may then need its own.
    CRect client;
    for (int pass = 0; pass < 2; ++pass) {
        GetClientRect(&client);
        if (wantH && !needH && m_totalDev.cx > client.Width())
            ShowScrollBar(SB_HORZ, needH = true);
        if (wantV && !needV && m_totalDev.cy > client.Height())
            ShowScrollBar(SB_VERT, needV = true);
    }
    GetClientRect(&client);
    auto apply = [this](int bar, bool need, LONG total, LONG page, LONG current) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (need) {
            info.nMax = total - 1;
            info.nPage = static_cast<UINT>(page);
            info.nPos = std::clamp<LONG>(current, 0, total - page);
        }
        // An empty range hides the bar and puts it back at the start.
        SetScrollInfo(bar, &info, TRUE);
    };
    if (wantH)
        apply(SB_HORZ, needH, m_totalDev.cx, client.Width(), pos.x);
    if (wantV)
        apply(SB_VERT, needV, m_totalDev.cy, client.Height(), pos.y);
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
    const CPoint pos = GetDeviceScrollPosition();
    if (!units)
        return pos;
    // In the metric modes y grows upwards: positions below the origin are negative.
    return CPoint(MulDivRound(pos.x, units, ScreenPixelsPerInch(LOGPIXELSX)),
                  -MulDivRound(pos.y, units, ScreenPixelsPerInch(LOGPIXELSY)));
}

void CScrollView::ScrollToPosition(POINT logical)
{
    CPoint device(logical.x, logical.y);
    if (const int units = UnitsPerInch(m_nMapMode)) {
        device.x = MulDivRound(logical.x, ScreenPixelsPerInch(LOGPIXELSX), units);
        device.y = MulDivRound(-logical.y, ScreenPixelsPerInch(LOGPIXELSY), units);
    }
    const CPoint current = GetDeviceScrollPosition();
    OnScrollBy(CSize(device.x - current.x, device.y - current.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    if (dc) {
        dc->SetMapMode(m_nMapMode);
        // Printing starts at the document's origin; the screen shows the scrolled part.
        if (!dc->IsPrinting()) {
            const CPoint pos = GetDeviceScrollPosition();
            dc->SetViewportOrg(-pos.x, -pos.y);
        }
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
    const CPoint current = GetDeviceScrollPosition();
    const LONG x = step(code & 0xFF, current.x, m_pageDev.cx, m_lineDev.cx);
    const LONG y = step((code >> 8) & 0xFF, current.y, m_pageDev.cy, m_lineDev.cy);
    const CPoint limit = MaxScroll();
    const CSize by(std::clamp<LONG>(x, 0, limit.x) - current.x, std::clamp<LONG>(y, 0, limit.y) - current.y);
    return OnScrollBy(by, doScroll);
}

BOOL CScrollView::OnScrollBy(CSize size, BOOL doScroll)
{
    const CPoint limit = MaxScroll();
    const CPoint current = GetDeviceScrollPosition();
    const CPoint target(std::clamp<LONG>(current.x + size.cx, 0, limit.x),
                        std::clamp<LONG>(current.y + size.cy, 0, limit.y));
    if (target == current)
        return FALSE;
    if (doScroll) {
        SetDeviceScrollPosition(target);
        if (m_hWnd)
            Invalidate(TRUE);
    }
    return TRUE;
}

LRESULT CScrollView::OnHScrollMessage(WPARAM wParam, LPARAM lParam)
{
    // A child control's scrolling (a slider, a spinner) is its own business.
    if (lParam)
        return 0;
    OnScroll(0xFF00 | LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)));
    return 0;
}

LRESULT CScrollView::OnVScrollMessage(WPARAM wParam, LPARAM lParam)
{
    if (lParam)
        return 0;
    OnScroll((LOWORD(static_cast<DWORD>(wParam)) << 8) | 0xFF, HIWORD(static_cast<DWORD>(wParam)));
    return 0;
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    UpdateBars();
    // A larger window may leave the position past the end of the range.
    const CPoint limit = MaxScroll();
    const CPoint pos = GetDeviceScrollPosition();
    SetDeviceScrollPosition(CPoint(std::min(pos.x, limit.x), std::min(pos.y, limit.y)));
}

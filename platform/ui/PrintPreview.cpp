/*
 * Shows a print job's pages on screen before printing. Callbacks draw each page in printer pixels
 * through CPreviewDC, which answers like the printer while a scaled painter shrinks the output
 * into an image. CPrintPreviewWnd holds the current page, page count and zoom; changing one marks
 * the images stale and invalidates the page area, whose paint runs PaintPages and, where needed,
 * RenderPage. DoModal or Create starts a run, and End and Finish close it, reporting its end once.
 */
#include "platform/ui/PrintPreview.h"

#include "platform/ui/QtBridge.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)
IMPLEMENT_DYNAMIC(CPrintPreviewWnd, CDialog)

// ---------------------------------------------------------------------------
// CPreviewDC

CPreviewDC::CPreviewDC(CDC* printer) : m_pPrinter(printer) { AttachMeasuring(); }

// A painter still attached gets its saved state back here, so it must outlive this object or be
// detached earlier.
CPreviewDC::~CPreviewDC() { DetachScreen(); }

// Sets the DC up without a painter, so that it has the printer's page size and resolution for
// measuring while nothing is drawn. Without a printer it is one pixel large at the screen's
// resolution.
void CPreviewDC::AttachMeasuring()
{
    const int width = m_pPrinter ? m_pPrinter->GetDeviceCaps(HORZRES) : 1;
    const int height = m_pPrinter ? m_pPrinter->GetDeviceCaps(VERTRES) : 1;
    const int dpi = m_pPrinter ? m_pPrinter->GetDeviceCaps(LOGPIXELSX) : kScreenDpi;
    AttachPainter(nullptr, CRect(0, 0, std::max(1, width), std::max(1, height)), DT_RASPRINTER, dpi);
    m_hAttribDC = m_pPrinter ? m_pPrinter->m_hDC : m_hDC;
}

// Directs the output to a borrowed painter until DetachScreen, which has to run while the painter
// is alive. The origin is where the printable part starts, in painter pixels. A null painter
// leaves the DC measuring only, and a scale of zero or less counts as 1.
void CPreviewDC::AttachScreen(QPainter* painter, CPoint origin, double scale)
{
    DetachScreen();
    if (!painter)
        return;
    const int width = std::max(1, GetDeviceCaps(HORZRES));
    const int height = std::max(1, GetDeviceCaps(VERTRES));
    m_pScreen = painter;
    m_scale = scale > 0 ? scale : 1.0;
    // The device stays the printer's pixels; only the painter shrinks them,
    // so every position and size is decided at the printer's resolution.
    painter->save();
    // Moving before scaling keeps the origin in painter pixels: at scale 0.25, printer pixel 400
    // lands at origin.x + 100. The clip is set last, so its rectangle is in printer pixels and
    // keeps drawing within the printable part.
    painter->translate(origin.x, origin.y);
    painter->scale(m_scale, m_scale);
    painter->setClipRect(QRect(0, 0, width, height), Qt::IntersectClip);
    AttachPainter(painter, CRect(0, 0, width, height), DT_RASPRINTER, GetDeviceCaps(LOGPIXELSX));
    m_hAttribDC = m_pPrinter ? m_pPrinter->m_hDC : m_hDC;
}

// Undoes AttachScreen and returns to measuring. Without a painter it does nothing, so repeated
// calls and the one in the destructor do no harm.
void CPreviewDC::DetachScreen()
{
    if (!m_pScreen)
        return;
    DetachPainter();
    m_pScreen->restore();
    m_pScreen = nullptr;
    m_scale = 1.0;
    AttachMeasuring();
}

// The printer answers, so drawing code lays a page out as it would on paper. The exception is
// TECHNOLOGY while a recorder is set, when the DC reports itself as a metafile.
int CPreviewDC::GetDeviceCaps(int index) const
{
    if (index == TECHNOLOGY && GetRecorder())
        return DT_METAFILE;
    return m_pPrinter ? m_pPrinter->GetDeviceCaps(index) : CDC::GetDeviceCaps(index);
}

// ---------------------------------------------------------------------------
// CPrintPreviewWnd

namespace {

constexpr int kGap = 8;       // around and between pages, in screen pixels
constexpr int kShadow = 3;    // the pages' shadow
constexpr int kWheelStep = 48; // pixels scrolled per wheel notch when zoomed

struct PaperGeometry {
    int width = 1, height = 1; // the whole paper, printer pixels
    CPoint offset;             // where the printable part starts on it
    int dpi = 300;
};

// Reads the paper size and the printable part's place on it. With 2400 printable pixels on a paper
// of 2550, an offset of 75 is kept and one of 200 becomes 150. A device reporting a physical width
// of 0 gets the printable width and offset 0.
PaperGeometry GeometryOf(const CDC& dc)
{
    PaperGeometry g;
    const int horz = std::max(1, dc.GetDeviceCaps(HORZRES));
    const int vert = std::max(1, dc.GetDeviceCaps(VERTRES));
    // Only a printer knows its paper; other devices are all printable part.
    g.width = std::max(horz, dc.GetDeviceCaps(PHYSICALWIDTH));
    g.height = std::max(vert, dc.GetDeviceCaps(PHYSICALHEIGHT));
    // The maxima above keep the upper bounds from going negative, which std::clamp requires.
    g.offset = CPoint(std::clamp(dc.GetDeviceCaps(PHYSICALOFFSETX), 0, g.width - horz),
                      std::clamp(dc.GetDeviceCaps(PHYSICALOFFSETY), 0, g.height - vert));
    g.dpi = std::max(1, dc.GetDeviceCaps(LOGPIXELSX));
    return g;
}

QColor QColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

struct CPrintPreviewWnd::Impl {
    DialogTemplate tmpl;
    // One rendered page, kept between paints and reused while page and scale still match and
    // nothing is stale.
    struct Shown {
        UINT page = 0;
        double scale = 0;
        QImage image;
        QRect place; // in the page area
    };
    // Slot 0 holds the current page, slot 1 the one after it.
    Shown shown[2];
    int count = 0; // pages painted
    QPoint scroll; // of a zoomed page
    // Set by PagesChanged and cleared at the end of a paint. Scrolling leaves it alone, so a
    // scrolled page is only copied to a new place and not drawn again.
    bool stale = true;
    bool finished = false; // the end of this run was reported
    // Held here because installEventFilter does not take ownership of the filter.
    std::unique_ptr<QObject> wheel;
};

// The area the pages are painted on.
class CPrintPreviewWnd::CPageArea : public CWnd {
public:
    explicit CPageArea(CPrintPreviewWnd* owner) : m_owner(owner) {}
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        if (QPainter* painter = dc.GetPainter())
            m_owner->PaintPages(painter, client.Width(), client.Height());
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; } // the paint covers every pixel
    void OnLButtonDown(UINT, CPoint point) { m_owner->ZoomAt(point); }
    DECLARE_MESSAGE_MAP()

private:
    // Not owned; the preview window owns this area and resets it in its destructor.
    CPrintPreviewWnd* m_owner;
};

BEGIN_MESSAGE_MAP(CPrintPreviewWnd::CPageArea, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
// Scrolls a zoomed page with the wheel (Shift: sideways).
class WheelScroller : public QObject {
public:
    explicit WheelScroller(std::function<void(int, int)> scroll) : m_scroll(std::move(scroll)) {}
    // Returns true for each wheel event, so the area does not handle it as well, even when the
    // callback ignores it because the page is not zoomed.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt reports 120 for one notch of a usual wheel. Turning it away from the user gives 1, so
        // the scroll position drops by 48 and the view moves up.
        const int notches = wheel->angleDelta().y() / 120;
        if (wheel->modifiers() & Qt::ShiftModifier)
            m_scroll(-notches * kWheelStep, 0);
        else
            m_scroll(0, -notches * kWheelStep);
        return true;
    }

private:
    std::function<void(int, int)> m_scroll;
};
} // namespace

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_BN_CLICKED(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_BN_CLICKED(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_BN_CLICKED(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_BN_CLICKED(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_BN_CLICKED(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_BN_CLICKED(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
END_MESSAGE_MAP()

CPrintPreviewWnd::CPrintPreviewWnd(CPrintInfo* info, CDC* printer, CWnd* parent)
    : CDialog(IDD_PRINT_PREVIEW, parent), m_pInfo(info), m_pPrinter(printer), m_impl(std::make_unique<Impl>())
{
    if (!m_pPrinter && m_pInfo && m_pInfo->m_pPD) {
        // The job's printer; its dialog owns the device context and deletes it with the job.
        if (!m_pInfo->m_pPD->GetPrinterDC())
            m_pInfo->m_pPD->CreatePrinterDC();
        m_pPrinter = CDC::FromHandle(m_pInfo->m_pPD->GetPrinterDC());
    }
    m_pDC = std::make_unique<CPreviewDC>(m_pPrinter);
    if (m_pInfo) {
        m_pInfo->m_bPreview = TRUE;
        UINT pages = m_pInfo->m_nNumPreviewPages;
        if (pages == 0 && AfxGetApp())
            pages = AfxGetApp()->m_nNumPreviewPages;
        // The job's own count comes first and the application's only when that is 0. Any number
        // from 2 up means two pages.
        m_nPages = pages >= 2 ? 2 : 1;
        // The inner maximum keeps the upper bound from falling below the lower one: with a minimum
        // of 1 and a maximum of 0, the range is 1 to 1.
        m_nCurrentPage = std::clamp(m_pInfo->m_nCurPage, m_pInfo->GetMinPage(),
                                    std::max(m_pInfo->GetMinPage(), m_pInfo->GetMaxPage()));
    }
}

CPrintPreviewWnd::~CPrintPreviewWnd()
{
    // The window goes first, while the members its message handlers use still exist.
    if (m_pWidget)
        DestroyWindow();
    m_pArea.reset();
}

// Fills the template from scratch for every run. It lives in Impl, so the address handed to the
// dialog code stays valid as long as this object.
void CPrintPreviewWnd::BuildTemplate()
{
    DialogTemplate& t = m_impl->tmpl;
    t = DialogTemplate();
    t.id = IDD_PRINT_PREVIEW;
    t.caption = AfxLoadString(IDS_PREVIEW_CAPTION);
    t.cx = 400;
    t.cy = 300;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;
    t.fontSize = 8;
    t.fontName = "Sans Serif";
    // The bar, left to right; Layout places them.
    const std::pair<UINT, UINT> buttons[] = {
        {AFX_ID_PREVIEW_PRINT, IDS_PREVIEW_PRINT},     {AFX_ID_PREVIEW_NEXT, IDS_PREVIEW_NEXT},
        {AFX_ID_PREVIEW_PREV, IDS_PREVIEW_PREV},       {AFX_ID_PREVIEW_NUMPAGE, IDS_PREVIEW_TWOPAGE},
        {AFX_ID_PREVIEW_ZOOMIN, IDS_PREVIEW_ZOOMIN},   {AFX_ID_PREVIEW_ZOOMOUT, IDS_PREVIEW_ZOOMOUT},
        {AFX_ID_PREVIEW_CLOSE, IDS_PREVIEW_CLOSE},
    };
    // Seven steps of 52, a button of 50 and a gap of 2, take x from 2 to 366, where the page
    // indication starts.
    int x = 2;
    for (const auto& [id, text] : buttons) {
        DialogControlTemplate c;
        c.id = id;
        c.className = "BUTTON";
        c.text = AfxLoadString(text);
        c.x = x;
        c.y = 2;
        c.cx = 50;
        c.cy = 14;
        c.style = BS_PUSHBUTTON | WS_TABSTOP;
        t.controls.push_back(c);
        x += 52;
    }
    DialogControlTemplate desc;
    desc.id = IDC_PREVIEW_PAGEDESC;
    desc.className = "STATIC";
    desc.x = x;
    desc.y = 4;
    desc.cx = 40;
    desc.cy = 10;
    desc.style = SS_LEFT;
    t.controls.push_back(desc);
}

// Runs the preview modally. The flags of an earlier run are reset first, so the same object can be
// shown again. If the window can't be opened the result is -1 and no end is reported.
INT_PTR CPrintPreviewWnd::DoModal()
{
    BuildTemplate();
    InitModalIndirect(&m_impl->tmpl, m_pParentWnd);
    m_bEnded = FALSE;
    m_impl->finished = false;
    m_nResult = IDCANCEL;
    const INT_PTR result = CDialog::DoModal();
    if (result == -1)
        return -1;
    // Ended from outside (a test driver, the window going): still a close.
    const bool print = m_bEnded && m_nResult == static_cast<int>(AFX_ID_PREVIEW_PRINT);
    // The end of the preview is reported before printing starts, so the print callback runs after
    // the preview callback is done.
    Finish();
    if (print && m_print)
        m_print();
    return print ? static_cast<INT_PTR>(AFX_ID_PREVIEW_PRINT) : static_cast<INT_PTR>(IDCANCEL);
}

// Shows the preview without waiting. As no DoModal follows up here, End itself finishes the run
// and starts the printing.
BOOL CPrintPreviewWnd::Create(CWnd* parent)
{
    BuildTemplate();
    m_bEnded = FALSE;
    m_impl->finished = false;
    m_nResult = IDCANCEL;
    if (!CreateIndirect(&m_impl->tmpl, parent))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CPrintPreviewWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pArea = std::make_unique<CPageArea>(this);
    // The size is only a placeholder until Layout runs below.
    m_pArea->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, IDC_PREVIEW_PAGES);
    if (QWidget* area = m_pArea->GetWidget()) {
        m_impl->wheel = std::make_unique<WheelScroller>([this](int dx, int dy) {
            if (m_nZoom == 0)
                return;
            // The position may leave the page here; PaintPages brings it back into range before
            // using it.
            m_impl->scroll += QPoint(dx, dy);
            if (m_pArea)
                m_pArea->Invalidate(FALSE);
        });
        area->installEventFilter(m_impl->wheel.get());
    }

    // Unlike a dialog the preview is sized by the user: the pages follow the window.
    QWidget* widget = GetWidget();
    widget->setMinimumSize(320, 240);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize size(800, 600);
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // The preview takes over the size of the owner's top-level window if that is at least 320
    // wide, and otherwise opens at 800 by 600.
    if (owner && owner->GetWidget() && owner->GetWidget()->window()->width() >= 320)
        size = owner->GetWidget()->window()->size();
    widget->resize(size);
    Layout();
    PagesChanged();
    return TRUE;
}

void CPrintPreviewWnd::OnSize(UINT, int, int) { Layout(); }

// Places the bar, the page indication and the page area. A size message can arrive before the area
// or the controls exist, so each is checked before it is moved.
void CPrintPreviewWnd::Layout()
{
    if (!m_pWidget)
        return;
    CRect client;
    GetClientRect(&client);
    const UINT bar[] = {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_NUMPAGE,
                        AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT, AFX_ID_PREVIEW_CLOSE};
    int x = 4;
    int barHeight = 0;
    for (UINT id : bar) {
        if (CWnd* button = GetDlgItem(static_cast<int>(id)); button && button->GetWidget()) {
            const QSize hint = button->GetWidget()->sizeHint();
            int width = hint.width();
            if (id == AFX_ID_PREVIEW_NUMPAGE) {
                // Wide enough for either text, so that the bar does not move when it changes.
                const QFontMetrics metrics = button->GetWidget()->fontMetrics();
                const auto textWidth = [&](UINT text) {
                    return metrics.horizontalAdvance(QString::fromUtf8(AfxLoadString(text).ToUtf8()));
                };
                // The button names the mode it switches to, so it says one page while two are set.
                // If that text is 60 wide and the other 75, the button gets 15 more than its hint.
                const int current = textWidth(m_nPages == 2 ? IDS_PREVIEW_ONEPAGE : IDS_PREVIEW_TWOPAGE);
                width += std::max(textWidth(IDS_PREVIEW_ONEPAGE), textWidth(IDS_PREVIEW_TWOPAGE)) - current;
            }
            button->MoveWindow(x, 4, width, hint.height());
            x += width + 4;
            barHeight = std::max(barHeight, hint.height());
        }
    }
    // The bar and the page indication always fit: the window is never narrower.
    constexpr int kPageDescWidth = 90;
    // The last term is the difference between window and client width, since the minimum applies
    // to the whole window.
    m_pWidget->setMinimumWidth(x + kPageDescWidth + (m_pWidget->width() - client.Width()));
    if (CWnd* desc = GetDlgItem(IDC_PREVIEW_PAGEDESC))
        desc->MoveWindow(x + 8, 4, std::max(1, client.right - x - 12), barHeight);
    // The area takes what is left below the bar: with a bar of 24 in a client height of 600, it
    // starts at 32 and is 568 high.
    if (m_pArea && m_pArea->GetSafeHwnd())
        m_pArea->MoveWindow(0, barHeight + 8, client.Width(), std::max(1, client.Height() - barHeight - 8));
}

// Asks the prepare callback whether the document reaches a page, by making that page current for
// the call and looking whether the callback cleared m_bContinuePrinting. Without a callback the
// page range alone decides. A refusal also lowers the job's last page: if page 5 is missing, the
// maximum becomes 4.
bool CPrintPreviewWnd::PageExists(UINT page)
{
    if (!m_pInfo || page < m_pInfo->GetMinPage() || page > m_pInfo->GetMaxPage())
        return false;
    if (!m_prepareDC)
        return true;
    const UINT current = m_pInfo->m_nCurPage;
    m_pInfo->m_nCurPage = page;
    // Set beforehand so that FALSE afterwards can only come from this call.
    m_pInfo->m_bContinuePrinting = TRUE;
    // The callback may change the mapping mode or select objects; saving and restoring keeps that
    // from reaching later drawing.
    const int saved = m_pDC->SaveDC();
    m_prepareDC(m_pDC.get(), m_pInfo);
    m_pDC->RestoreDC(saved);
    const bool exists = m_pInfo->m_bContinuePrinting != FALSE;
    m_pInfo->m_bContinuePrinting = TRUE;
    m_pInfo->m_nCurPage = current;
    // The document ends before that page: it is the job's last page from now on.
    if (!exists && page > m_pInfo->GetMinPage())
        m_pInfo->SetMaxPage(page - 1);
    return exists;
}

// The last page in view. With two pages set, page 4 current and 4 the maximum, it is 4 and not 5.
// It is never below the current page, even if the maximum is.
UINT CPrintPreviewWnd::LastShown() const
{
    const UINT count = m_nZoom == 0 ? m_nPages : 1;
    UINT last = m_nCurrentPage + count - 1;
    if (m_pInfo)
        last = std::min(last, std::max(m_nCurrentPage, m_pInfo->GetMaxPage()));
    return last;
}

void CPrintPreviewWnd::SetCurrentPage(UINT page)
{
    if (!m_pInfo)
        return;
    const UINT lo = m_pInfo->GetMinPage();
    // Each refusal in the loop below lowers the maximum as well. Going from page 2 to 5 in a
    // document of three pages tries 5, then 4, then stops at 3; at the latest the loop ends on the
    // current page.
    page = std::clamp(page, lo, std::max(lo, m_pInfo->GetMaxPage()));
    // Moving forward stops at the last page the document has.
    while (page > m_nCurrentPage && !PageExists(page))
        page = std::clamp(page - 1, lo, std::max(lo, m_pInfo->GetMaxPage()));
    // The controls are refreshed even so, because the search may have lowered the last page and
    // Next may have to be disabled.
    if (page == m_nCurrentPage)
        return UpdateControls();
    m_nCurrentPage = page;
    m_impl->scroll = QPoint();
    PagesChanged();
    if (m_pageChanged)
        m_pageChanged(page);
}

// The choice is stored in the job and in the application, where a later preview finds it if its
// job names no count.
void CPrintPreviewWnd::SetPageCount(UINT pages)
{
    m_nPages = pages >= 2 ? 2 : 1;
    if (m_pInfo)
        m_pInfo->m_nNumPreviewPages = m_nPages;
    if (CWinApp* app = AfxGetApp())
        app->m_nNumPreviewPages = m_nPages;
    PagesChanged();
}

// Level 0 fits the pages into the area, 2 shows actual size and 1 lies halfway. The clamp lets the
// zoom handlers step past either end without effect.
void CPrintPreviewWnd::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, 0, 2);
    if (zoom == m_nZoom)
        return;
    m_nZoom = zoom;
    PagesChanged();
}

void CPrintPreviewWnd::PagesChanged()
{
    m_impl->stale = true;
    // A second page is shown only when the document has it.
    if (m_nZoom == 0 && m_nPages == 2 && m_nCurrentPage + 1 <= (m_pInfo ? m_pInfo->GetMaxPage() : 0))
        PageExists(m_nCurrentPage + 1);
    // Has to follow the probe above, since PageExists may lower the last page, on which the Next
    // button and the page indication depend.
    UpdateControls();
    if (m_pArea && m_pArea->GetSafeHwnd())
        m_pArea->Invalidate(FALSE);
}

void CPrintPreviewWnd::UpdateControls()
{
    if (!m_pWidget || !m_pInfo)
        return;
    const UINT last = LastShown();
    auto enable = [this](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(on ? TRUE : FALSE);
    };
    // Judged by the last page in view, not the current one: with pages 3 and 4 of 4 shown, there
    // is nothing further to go to.
    enable(AFX_ID_PREVIEW_NEXT, last < m_pInfo->GetMaxPage());
    enable(AFX_ID_PREVIEW_PREV, m_nCurrentPage > m_pInfo->GetMinPage());
    enable(AFX_ID_PREVIEW_NUMPAGE, m_nZoom == 0);
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoom < 2);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoom > 0);
    SetDlgItemText(AFX_ID_PREVIEW_NUMPAGE, AfxLoadString(m_nPages == 2 ? IDS_PREVIEW_ONEPAGE : IDS_PREVIEW_TWOPAGE));

    // "Page %u\nPages %u-%u\n": the first line for one page, the second for two.
    const CString format = m_pInfo->m_strPageDesc;
    // With page 3 current and 4 last, the second line gives "Pages 3-4". A format without a line
    // break is used whole in both cases.
    const int newline = format.Find('\n');
    CString text;
    if (last > m_nCurrentPage) {
        CString two = newline >= 0 ? format.Mid(newline + 1) : format;
        if (const int end = two.Find('\n'); end >= 0)
            two = two.Left(end);
        text.Format(two, m_nCurrentPage, last);
    } else {
        text.Format(newline >= 0 ? format.Left(newline) : format, m_nCurrentPage);
    }
    SetDlgItemText(IDC_PREVIEW_PAGEDESC, text);
}

// Draws one page into its slot's image, which covers the whole paper. A paper of 2550 by 3300 at
// scale 0.2 gives 510 by 660 pixels, and a printable offset of 75 starts at 15. Without a job or a
// draw callback the paper stays white.
void CPrintPreviewWnd::RenderPage(UINT page, double scale, int slot)
{
    Impl::Shown& shown = m_impl->shown[slot];
    const PaperGeometry paper = GeometryOf(*m_pDC);
    const QSize size(std::max(1, static_cast<int>(std::lround(paper.width * scale))),
                     std::max(1, static_cast<int>(std::lround(paper.height * scale))));
    shown.page = page;
    shown.scale = scale;
    shown.image = QImage(size, QImage::Format_RGB32);
    shown.image.fill(Qt::white);
    if (!m_pInfo || !m_drawPage)
        return;
    QPainter painter(&shown.image);
    m_pDC->AttachScreen(&painter, CPoint(static_cast<int>(std::lround(paper.offset.x * scale)),
                                         static_cast<int>(std::lround(paper.offset.y * scale))),
                        scale);
    const UINT current = m_pInfo->m_nCurPage;
    m_pInfo->m_nCurPage = page;
    m_pInfo->m_bContinuePrinting = TRUE;
    // Saved after the painter is attached and restored before it is detached, so that the saved
    // states nest.
    const int saved = m_pDC->SaveDC();
    if (m_prepareDC)
        m_prepareDC(m_pDC.get(), m_pInfo);
    // The page's drawing area, as the print loop gives it.
    m_pInfo->m_rectDraw.SetRect(0, 0, m_pDC->GetDeviceCaps(HORZRES), m_pDC->GetDeviceCaps(VERTRES));
    // Converted only after the prepare callback, because the logical rectangle depends on the
    // mapping it has set.
    m_pDC->DPtoLP(&m_pInfo->m_rectDraw);
    m_drawPage(m_pDC.get(), m_pInfo);
    m_pDC->RestoreDC(saved);
    m_pInfo->m_bContinuePrinting = TRUE;
    m_pInfo->m_nCurPage = current;
    // Must come before the local painter goes out of scope, as it restores that painter's state.
    m_pDC->DetachScreen();
}

void CPrintPreviewWnd::PaintPages(QPainter* painter, int width, int height)
{
    painter->fillRect(QRect(0, 0, width, height), QColorOf(GetSysColor(COLOR_APPWORKSPACE)));
    if (!m_pInfo)
        return;
    const PaperGeometry paper = GeometryOf(*m_pDC);
    const int shownCount = m_nZoom == 0 ? static_cast<int>(LastShown() - m_nCurrentPage + 1) : 1;
    // Counts the slots of the mode, not the pages found, so a lone last page keeps its size and
    // its place on the left when two are set.
    const int columns = m_nZoom == 0 ? static_cast<int>(m_nPages) : 1;
    // An area 816 wide with two columns has three gaps of 8, leaving 396 for each page.
    const double slotWidth = std::max(1.0, (width - kGap * (columns + 1)) / static_cast<double>(columns));
    const double slotHeight = std::max(1.0, height - 2.0 * kGap);
    const double fit = std::max(0.01, std::min(slotWidth / paper.width, slotHeight / paper.height));
    // Actual size maps a printer inch to a screen inch. It is never smaller than the fitted size,
    // so zooming in can't shrink a page.
    const double actual = std::max(fit, static_cast<double>(kScreenDpi) / paper.dpi);
    // With fit at 0.1 and actual at 0.16, the middle level is 0.13.
    const double scale = m_nZoom == 0 ? fit : m_nZoom == 2 ? actual : (fit + actual) / 2;
    const int pageWidth = static_cast<int>(std::lround(paper.width * scale));
    const int pageHeight = static_cast<int>(std::lround(paper.height * scale));

    QPoint origin;
    if (m_nZoom == 0) {
        m_impl->scroll = QPoint();
    } else {
        // A zoomed page larger than the area scrolls; a smaller one is centred.
        QPoint& scroll = m_impl->scroll;
        // A page 1000 wide in an area of 800 scrolls up to 216. Its left edge is then at -208 and
        // its right edge at 792, which leaves the gap of 8 visible.
        scroll.setX(std::clamp(scroll.x(), 0, std::max(0, pageWidth + 2 * kGap - width)));
        scroll.setY(std::clamp(scroll.y(), 0, std::max(0, pageHeight + 2 * kGap - height)));
        origin = QPoint(pageWidth + 2 * kGap > width ? kGap - scroll.x() : (width - pageWidth) / 2,
                        pageHeight + 2 * kGap > height ? kGap - scroll.y() : (height - pageHeight) / 2);
    }

    m_impl->count = shownCount;
    for (int slot = 0; slot < shownCount && slot < 2; ++slot) {
        const UINT page = m_nCurrentPage + static_cast<UINT>(slot);
        Impl::Shown& shown = m_impl->shown[slot];
        // A resized area changes the fitted scale and so draws the page anew without being marked
        // stale.
        if (m_impl->stale || shown.page != page || shown.scale != scale || shown.image.isNull())
            RenderPage(page, scale, slot);
        QPoint at = origin;
        if (m_nZoom == 0)
            at = QPoint(kGap + static_cast<int>(slot * (slotWidth + kGap) + (slotWidth - pageWidth) / 2),
                        kGap + static_cast<int>((slotHeight - pageHeight) / 2));
        // Kept for ZoomAt, which finds the clicked page by it.
        shown.place = QRect(at, shown.image.size());
        painter->fillRect(shown.place.translated(kShadow, kShadow), QColorOf(GetSysColor(COLOR_BTNSHADOW)));
        painter->drawImage(at, shown.image);
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size, so
        // this frame lies just outside the image on all four sides.
        painter->drawRect(shown.place.adjusted(-1, -1, 0, 0));
    }
    m_impl->stale = false;
}

// Each click goes one level further, and a click at actual size returns to the fitted pages.
void CPrintPreviewWnd::ZoomAt(CPoint point)
{
    if (m_nZoom == 2) {
        SetZoom(0);
        return;
    }
    // The page clicked becomes the one zoomed, the point clicked its centre.
    const QPoint p(point.x, point.y);
    // A click beside the pages counts for the first slot.
    int slot = 0;
    for (int i = 0; i < m_impl->count && i < 2; ++i)
        if (m_impl->shown[i].place.contains(p))
            slot = i;
    const QRect place = m_impl->shown[slot].place;
    // The click as a fraction of the paper, limited to its edges. Before the first paint the place
    // is empty and the middle is taken.
    const double fx = place.width() > 0 ? std::clamp((p.x() - place.left()) / double(place.width()), 0.0, 1.0) : 0.5;
    const double fy = place.height() > 0 ? std::clamp((p.y() - place.top()) / double(place.height()), 0.0, 1.0) : 0.5;
    if (slot == 1)
        SetCurrentPage(m_nCurrentPage + 1);
    SetZoom(m_nZoom + 1);
    if (m_pArea && m_pArea->GetSafeHwnd()) {
        CRect client;
        m_pArea->GetClientRect(&client);
        const PaperGeometry paper = GeometryOf(*m_pDC);
        // The same scales as PaintPages uses for a single page. The two must stay in step, or the
        // clicked point will not end up in the centre.
        const double fit = std::min((client.Width() - 2.0 * kGap) / paper.width, (client.Height() - 2.0 * kGap) / paper.height);
        const double actual = std::max(fit, static_cast<double>(kScreenDpi) / paper.dpi);
        const double scale = m_nZoom == 2 ? actual : (fit + actual) / 2;
        // Set last, since changing the page clears the scroll position. A click in the middle of a
        // page 1020 wide, in an area of 800, gives 510 + 8 - 400 = 118, which puts that point at
        // 400. Values out of range are limited by the next paint.
        m_impl->scroll = QPoint(static_cast<int>(fx * paper.width * scale) + kGap - client.Width() / 2,
                                static_cast<int>(fy * paper.height * scale) + kGap - client.Height() / 2);
    }
}

void CPrintPreviewWnd::OnNextPage() { SetCurrentPage(m_nCurrentPage + 1); }
void CPrintPreviewWnd::OnPrevPage()
{
    // The page number is unsigned, so going below 0 would wrap round to a huge page; the check
    // rules that out.
    if (m_pInfo && m_nCurrentPage > m_pInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1);
}
void CPrintPreviewWnd::OnNumPageChange() { SetPageCount(m_nPages == 2 ? 1 : 2); }
void CPrintPreviewWnd::OnZoomIn() { SetZoom(m_nZoom + 1); }
void CPrintPreviewWnd::OnZoomOut() { SetZoom(m_nZoom - 1); }
void CPrintPreviewWnd::OnPreviewClose() { End(IDCANCEL); }
void CPrintPreviewWnd::OnPreviewPrint() { End(static_cast<int>(AFX_ID_PREVIEW_PRINT)); }
// Left empty so that Enter does not close the preview, as the base class would.
void CPrintPreviewWnd::OnOK() {}
void CPrintPreviewWnd::OnCancel() { End(IDCANCEL); }
void CPrintPreviewWnd::Close() { End(IDCANCEL); }

// Ends a run once; later calls return at once. A modal preview only leaves its loop here, and
// DoModal does the rest. A modeless one is hidden, not destroyed, then finished and, if asked for,
// printed.
void CPrintPreviewWnd::End(int result)
{
    if (m_bEnded)
        return;
    // Set before any callback runs, so that a callback closing the preview again has no effect.
    m_bEnded = TRUE;
    m_nResult = result;
    if (IsModal()) {
        EndDialog(result); // DoModal finishes once the loop is left
        return;
    }
    if (m_pWidget)
        ShowWindow(SW_HIDE);
    Finish();
    if (result == static_cast<int>(AFX_ID_PREVIEW_PRINT) && m_print)
        m_print();
}

// Reports the end of the run. DoModal also calls it when the loop was left without End, which is
// why it sets m_bEnded itself.
void CPrintPreviewWnd::Finish()
{
    m_bEnded = TRUE;
    if (!m_pInfo || m_impl->finished)
        return;
    // The job is handed back at the page last viewed, before the callback that may read it.
    m_pInfo->m_nCurPage = m_nCurrentPage;
    // Marked before the callback, so a nested call can't report the end twice.
    m_impl->finished = true;
    if (m_endPreview)
        m_endPreview(m_pDC.get(), m_pInfo);
}

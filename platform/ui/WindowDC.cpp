#include "platform/ui/WindowDC.h"

#include "platform/draw/QtRect.h"
#include "platform/draw/ScreenDC.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/ControlDefs.h"
#include "platform/ui/QtBridge.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// --- Window surfaces -----------------------------------------------------------------------

namespace {

struct WindowSurface {
    QImage image;          // the window's pixels, kept between paints
    QRegion invalid;       // invalidated since the last paint (and new areas after a resize)
    bool erase = true;     // some invalidation asked for the background
    bool painting = false; // inside the widget's paint event
    QRegion paintRegion;   // what this paint repaints (taken by CPaintDC)
    bool paintErase = false;
    int painters = 0;      // DCs drawing on the image: it must not be reallocated
};

std::unordered_map<const CWnd*, WindowSurface> g_surfaces;

QColor BackgroundOf(const QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

// The client area inside the window's pixels (all of them unless the window has a non-client area).
QRect ClientAreaOf(const CWnd* wnd) { return ToQRect(wnd->GetClientAreaInWindow()); }

WindowSurface& SurfaceOf(CWnd* wnd)
{
    WindowSurface& s = g_surfaces[wnd];
    const QWidget* widget = wnd->GetWidget();
    const QSize size = widget ? widget->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
    if (s.image.size() != size && s.painters == 0) {
        QImage next(size, QImage::Format_RGB32);
        next.fill(widget ? BackgroundOf(widget) : QColor(Qt::white));
        if (!s.image.isNull())
            QPainter(&next).drawImage(0, 0, s.image);
        s.invalid += QRegion(next.rect()) - QRegion(s.image.rect());
        s.erase = true;
        s.image = std::move(next);
    }
    return s;
}

} // namespace

BOOL PaintsThroughSurface(const CWnd* wnd)
{
    if (!wnd || !wnd->GetWidget())
        return FALSE;
    if (wnd->FindMessageEntry(WM_PAINT, 0, 0))
        return TRUE;
    // A control that only answers WM_ERASEBKGND (to avoid flicker) keeps its
    // widget's own painting; a plain window erases through the message.
    return wnd->FindMessageEntry(WM_ERASEBKGND, 0, 0) &&
           wnd->GetWidget()->metaObject() == &QWidget::staticMetaObject;
}

namespace {

bool g_freshPaint = false;

// Erases and paints what is invalid in the window's pixels. FALSE when the
// window went while it painted.
bool PaintInvalidArea(CWnd* wnd)
{
    QWidget* widget = wnd->GetWidget();
    {
        WindowSurface& s = SurfaceOf(wnd);
        // The pixels are kept, so an exposed area only needs showing: the
        // window paints what was invalidated (or is new after a resize).
        const QRegion toPaint = s.invalid & s.image.rect();
        const bool erase = s.erase;
        s.invalid = QRegion();
        s.erase = false;
        const QRect client = ClientAreaOf(wnd);
        // The frame of a window with a non-client area is painted first, through a CWindowDC.
        if (client != QRect(QPoint(0, 0), widget->size()) && !(toPaint - client).isEmpty()) {
            s.painting = true;
            s.paintRegion = QRegion();
            wnd->SendMessage(WM_NCPAINT, 1, 0);
        }
        // The client area is painted in client coordinates.
        const QRegion clientPaint = (toPaint & client).translated(-client.topLeft());
        if (!clientPaint.isEmpty() && g_surfaces.count(wnd)) {
            WindowSurface& c = SurfaceOf(wnd);
            c.painting = true;
            c.paintRegion = clientPaint;
            c.paintErase = false;
            if (erase) {
                QPainter painter(&c.image);
                painter.translate(client.topLeft());
                painter.setClipRegion(clientPaint);
                CDC dc;
                ++c.painters;
                dc.AttachPainter(&painter, RECT{0, 0, client.width(), client.height()});
                const LRESULT erased = wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
                dc.DetachPainter();
                if (const auto it = g_surfaces.find(wnd); it != g_surfaces.end()) {
                    --it->second.painters;
                    it->second.paintErase = erased == 0;
                }
            }
            if (g_surfaces.count(wnd))
                wnd->SendMessage(WM_PAINT, 0, 0);
        }
    }
    // The window may have gone while it painted.
    const auto it = g_surfaces.find(wnd);
    if (it == g_surfaces.end())
        return false;
    it->second.painting = false;
    it->second.paintRegion = QRegion();
    return true;
}

// The whole window painted on a scratch image; its own pixels, invalid area
// and erase request are given back afterwards, with what the paint itself
// invalidated.
QImage PaintAfresh(CWnd* wnd)
{
    WindowSurface& s = SurfaceOf(wnd);
    if (s.painters > 0) // a DC draws on the kept pixels: they stay where they are
        return PaintInvalidArea(wnd) ? g_surfaces[wnd].image : QImage();
    QImage kept = std::move(s.image);
    const QRegion keptInvalid = s.invalid;
    const bool keptErase = s.erase;
    s.image = QImage(kept.size(), QImage::Format_RGB32);
    s.image.fill(BackgroundOf(wnd->GetWidget()));
    s.invalid = QRegion(s.image.rect());
    s.erase = true;
    if (!PaintInvalidArea(wnd))
        return QImage();
    WindowSurface& after = g_surfaces[wnd];
    QImage fresh = std::move(after.image);
    after.image = std::move(kept);
    after.invalid = (after.invalid & after.image.rect()) + keptInvalid;
    after.erase = after.erase || keptErase;
    return fresh;
}

} // namespace

void SetFreshSurfacePaint(BOOL fresh) { g_freshPaint = fresh != FALSE; }

BOOL PaintWindowSurface(CWnd* wnd, const QRegion& region)
{
    if (!PaintsThroughSurface(wnd))
        return FALSE;
    QWidget* widget = wnd->GetWidget();
    QImage fresh;
    if (g_freshPaint) {
        fresh = PaintAfresh(wnd);
        if (fresh.isNull())
            return TRUE;
    } else if (!PaintInvalidArea(wnd)) {
        return TRUE;
    }
    QPainter out(widget);
    out.setClipRegion(region);
    out.drawImage(0, 0, g_freshPaint ? fresh : g_surfaces[wnd].image);
    return TRUE;
}

void InvalidateWindowSurface(CWnd* wnd, const RECT* rect, BOOL erase)
{
    const auto it = g_surfaces.find(wnd);
    if (it == g_surfaces.end())
        return; // the first paint paints everything
    WindowSurface& s = it->second;
    // A rectangle is in client coordinates; the whole window includes its non-client area.
    const QRect client = ClientAreaOf(wnd);
    CRect area = rect ? CRect(*rect) : CRect();
    area.NormalizeRect();
    s.invalid += rect ? QRegion(ToQRect(area).translated(client.topLeft()) & client) : QRegion(s.image.rect());
    s.erase = s.erase || erase;
}

void DropWindowSurface(CWnd* wnd) { g_surfaces.erase(wnd); }

CPaintDC::CPaintDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!wnd || !wnd->GetWidget()) {
        m_hDC = m_hAttribDC = reinterpret_cast<HDC>(static_cast<CDC*>(this));
        m_ps.hdc = m_hDC;
        return;
    }
    WindowSurface& s = SurfaceOf(wnd);
    const QRect client = ClientAreaOf(wnd);
    QRegion region; // client coordinates
    if (s.painting) {
        region = s.paintRegion;
        m_ps.fErase = s.paintErase ? TRUE : FALSE;
        s.paintRegion = QRegion();
    } else {
        // Outside the paint event: paints what is invalid now and shows it.
        region = (s.invalid & client).translated(-client.topLeft());
        m_ps.fErase = s.erase ? TRUE : FALSE;
        s.invalid -= client;
        s.erase = false;
        if (!region.isEmpty())
            wnd->GetWidget()->update(region.translated(client.topLeft()));
    }
    m_painter = new QPainter(&s.image);
    m_painter->translate(client.topLeft());
    m_painter->setClipRegion(region);
    ++s.painters;
    AttachPainter(m_painter, RECT{0, 0, client.width(), client.height()});
    m_ps.hdc = m_hDC;
    m_ps.rcPaint = region.isEmpty() ? RECT{} : FromQRect(region.boundingRect());
}

CPaintDC::~CPaintDC()
{
    if (!m_painter)
        return;
    DetachPainter();
    delete m_painter;
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd)) {
        const auto it = g_surfaces.find(wnd);
        if (it != g_surfaces.end())
            --it->second.painters;
    }
}

CClientDC::CClientDC(CWnd* wnd) : m_pWnd(wnd)
{
    m_hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(static_cast<CDC*>(this));
    if (!PaintsThroughSurface(wnd)) {
        // Measures only, with the size of the client area or of the screen.
        EnsureQtApplication();
        const RECT area = wnd && wnd->GetWidget() ? FromQRect(wnd->GetWidget()->rect()) : RECT(GetScreenRect());
        AttachPainter(nullptr, area);
        return;
    }
    WindowSurface& s = SurfaceOf(wnd);
    const QRect client = ClientAreaOf(wnd);
    if (s.image.paintingActive()) {
        // The window is being painted: the picture takes one painter at a
        // time, so a DC made meanwhile (to convert coordinates, say) only
        // measures, as one without a window does.
        AttachPainter(nullptr, RECT{0, 0, client.width(), client.height()});
        return;
    }
    m_painter = new QPainter(&s.image);
    if (client != s.image.rect()) {
        m_painter->translate(client.topLeft());
        m_painter->setClipRect(QRect(QPoint(0, 0), client.size()));
    }
    ++s.painters;
    AttachPainter(m_painter, RECT{0, 0, client.width(), client.height()});
}

CWindowDC::CWindowDC(CWnd* wnd) : m_pWnd(wnd)
{
    m_hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(static_cast<CDC*>(this));
    if (!PaintsThroughSurface(wnd)) {
        AttachPainter(nullptr, wnd && wnd->GetWidget() ? FromQRect(wnd->GetWidget()->rect()) : RECT{0, 0, 1, 1});
        return;
    }
    WindowSurface& s = SurfaceOf(wnd);
    if (s.image.paintingActive()) {
        // Only measures while the window is being painted (as CClientDC).
        AttachPainter(nullptr, RECT{0, 0, s.image.width(), s.image.height()});
        return;
    }
    m_painter = new QPainter(&s.image);
    ++s.painters;
    AttachPainter(m_painter, RECT{0, 0, s.image.width(), s.image.height()});
}

CWindowDC::~CWindowDC()
{
    if (!m_painter)
        return;
    DetachPainter();
    delete m_painter;
    const auto it = g_surfaces.find(m_pWnd);
    if (it == g_surfaces.end())
        return;
    --it->second.painters;
    if (QWidget* widget = m_pWnd->GetWidget(); widget && !it->second.painting)
        widget->update();
}

CClientDC::~CClientDC()
{
    if (!m_painter)
        return;
    DetachPainter();
    delete m_painter;
    const auto it = g_surfaces.find(m_pWnd);
    if (it == g_surfaces.end())
        return;
    --it->second.painters;
    if (QWidget* widget = m_pWnd->GetWidget())
        widget->update();
}

// --- Owner-drawn items ------------------------------------------------------------------------

LOGFONT ctl::ItemFontOf(CWnd* control)
{
    if (CFont* own = control ? control->GetFont() : nullptr; own && own->GetSafeHandle())
        return own->LogFont();
    const QWidget* widget = control ? control->GetWidget() : nullptr;
    const QFont font = widget ? widget->font() : QGuiApplication::font();
    LOGFONT lf;
    lf.lfHeight = font.pixelSize() > 0 ? -font.pixelSize()
                                       : -static_cast<LONG>(std::lround(font.pointSizeF() * kScreenDpi / 72.0));
    lf.lfWeight = static_cast<LONG>(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const std::string face = Utf8ToAnsi(font.family().toUtf8().toStdString());
    std::memcpy(lf.lfFaceName, face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
    return lf;
}

int ctl::ItemFontHeight(CWnd* control)
{
    TEXTMETRIC tm;
    try {
        GetTextMeasurer().GetMetrics(ItemFontOf(control), tm);
    } catch (const std::runtime_error&) {
        return 0; // the bundled faces are missing
    }
    return static_cast<int>(tm.tmHeight);
}

void ctl::DrawOwnerItem(CWnd* control, QPainter& painter, const RECT& bounds, UINT ctlType, UINT itemID, UINT action,
                        UINT state, const RECT& item, UINT_PTR itemData)
{
    if (!control)
        return;
    CFont font;
    const LOGFONT itemFont = ItemFontOf(control);
    font.CreateFontIndirect(&itemFont);
    CDC dc;
    dc.AttachPainter(&painter, bounds);
    dc.SelectObject(&font);
    DRAWITEMSTRUCT record;
    record.CtlType = ctlType;
    record.CtlID = static_cast<UINT>(control->GetDlgCtrlID());
    record.itemID = itemID;
    record.itemAction = action;
    record.itemState = state;
    record.hwndItem = control->GetSafeHwnd();
    record.hDC = dc.GetSafeHdc();
    record.rcItem = item;
    record.itemData = itemData;
    SendOwnerItemMessage(control, WM_DRAWITEM, &record);
    dc.DetachPainter();
}

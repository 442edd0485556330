/*
 * Draws the horizontal and vertical rulers at the edge of a view, with unit labels, ticks and an
 * inverted marker that follows a position. The bar subclasses a control in its dialog pane as the
 * ruler and passes zoom, origin, margin and scale to it; each paint works the whole scale out
 * again from these stored values. Init must succeed before the zoom, origin and margin setters
 * have any effect, and the zoom has to be set before the origin, which is stored already zoomed.
 * The marker is drawn outside painting by inverting pixels, so the ruler remembers the rectangle
 * it last inverted. A right click on the ruler goes to the bar, whose menu either switches the
 * scale locally or posts a change of units to the frame.
 */
#include "forms/views/RulerBar.h"

#include "forms/kit/HyperLogFont.h"
#include "forms/views/HyperRunView.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowDC.h"

#include <cmath>
#include <cstdio>

namespace {

// The scale leaves 3 pixels above the horizontal ruler and a 16-pixel corner
// box at its left, over the vertical ruler; the sunken edge takes 2 more.
constexpr int kTopGap = 3;
constexpr int kCornerWidth = 16;
constexpr int kEdge = 2;
// Below this many pixels per unit the labels are thinned and the ticks go.
constexpr double kMinLabelledUnit = 14.0;

} // namespace

// --- CRulerCtrl -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRulerCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CRulerCtrl::CRulerCtrl() = default;

CRulerCtrl::~CRulerCtrl() = default;

BOOL CRulerCtrl::Init(int units, BOOL horizontal)
{
    // Besides the units, this sets the direction, on which marker, ticks and layout all depend.
    // The font is made here too, since its escapement differs by direction; the old one is deleted
    // first, so Init can be called again.
    m_nUnits = units;
    m_bHorizontal = horizontal;
    CHyperLogFont font;
    font.SetFromStringId(kIdsDefaultFixedFont);
    LOGFONT lf = *font.GetLogFont();
    if (!horizontal)
        lf.lfEscapement = 900; // the labels run upwards
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    return TRUE;
}

// Turns a position along the scale into a client rectangle across the ruler. Horizontally the
// corner box and the edge come first, so pos 0 starts at x = 16 + 2 = 18; vertically it starts at
// y = 2. The result tells only whether the start lies in the client area, so a marker may run past
// the far end.
BOOL CRulerCtrl::MarkerRect(int pos, int size, CRect* rect) const
{
    CRect r;
    GetClientRect(&r);
    BOOL inside;
    if (m_bHorizontal) {
        r.top += kTopGap;
        r.DeflateRect(0, 2);
        const int start = pos + kCornerWidth + kEdge;
        inside = start >= 0 && start < r.right;
        r.left = start;
        r.right = start + size;
    } else {
        r.DeflateRect(2, 0);
        const int start = pos + kEdge;
        inside = start >= 0 && start < r.bottom;
        r.top = start;
        r.bottom = start + size;
    }
    // A negative size puts the right or bottom edge before the start; normalizing swaps them so
    // that the width and height given to PatBlt are positive.
    r.NormalizeRect();
    *rect = r;
    return inside;
}

// Works by DSTINVERT, so a second call with the same rectangle restores the pixels. Callers must
// therefore pair the calls on identical rectangles.
void CRulerCtrl::InvertMarker(const CRect& rect)
{
    if (!GetSafeHwnd() || rect.IsRectEmpty())
        return;
    CClientDC dc(this);
    dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
}

void CRulerCtrl::ShowMarker(int pos, int size)
{
    CRect r;
    // A position off the ruler takes the old marker away instead of leaving it at its last place.
    if (!MarkerRect(pos, size, &r)) {
        HideMarker();
        return;
    }
    // Inverted feedback: drawing the shown marker again takes it away.
    if (m_bMarkerShown)
        InvertMarker(m_rcShown);
    InvertMarker(r);
    m_rcShown = r;
    m_bMarkerShown = TRUE;
}

void CRulerCtrl::HideMarker()
{
    if (!m_bMarkerShown)
        return;
    InvertMarker(m_rcShown);
    m_bMarkerShown = FALSE;
}

void CRulerCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    // The ruler covers its bar: the bar's context menu opens where the click was.
    if (!m_pClickTarget || !m_pClickTarget->GetSafeHwnd()) {
        Default();
        return;
    }
    // The point arrives in the ruler's coordinates and the bar expects its own, so it goes by way
    // of the screen.
    ClientToScreen(&point);
    m_pClickTarget->ScreenToClient(&point);
    m_pClickTarget->SendMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CRulerCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    CRect r;
    GetClientRect(&r);
    if (m_bHorizontal) {
        // The margin shifts the corner box and the scale together; the scale then begins to the
        // right of the box.
        r.left += m_nMargin;
        r.top += kTopGap;
        dc.FillSolidRect(r.left, r.top, kCornerWidth - 1, r.Height() - 1, ::GetSysColor(COLOR_BTNFACE));
        r.left += kCornerWidth;
    } else {
        r.top += m_nMargin;
    }
    DrawRuler(&dc, r);
    // The scale painted over part of the marker: it is drawn again whole
    // from the next ShowMarker on, not inverted back.
    CRect over;
    // Clearing the flag also ends the cycle: the paint that this invalidation causes finds no
    // marker shown and does not invalidate again.
    if (m_bMarkerShown && over.IntersectRect(clip, m_rcShown)) {
        InvalidateRect(&m_rcShown, FALSE);
        m_bMarkerShown = FALSE;
    }
}

// `t` is measured from the start of `rect`, along the ruler. Ticks are centred across it, half its
// thickness when long and a quarter when short: in a height of 20 a long tick runs from top + 5 to
// top + 15.
void CRulerCtrl::DrawTick(CDC* dc, const CRect& rect, double t, BOOL longTick)
{
    if (t < 0)
        return;
    CPoint from, to;
    if (m_bHorizontal) {
        const int length = longTick ? rect.Height() / 2 : rect.Height() / 4;
        from = CPoint(static_cast<int>(std::floor(t + rect.left)), rect.top + (rect.Height() - length) / 2);
        to = CPoint(from.x, from.y + length);
    } else {
        const int length = longTick ? rect.Width() / 2 : rect.Width() / 4;
        from = CPoint(rect.left + (rect.Width() - length) / 2, static_cast<int>(std::floor(t + rect.top)));
        to = CPoint(from.x + length, from.y);
    }
    // Both ends inside, the right and bottom edges excluded.
    if (!rect.PtInRect(from) || !rect.PtInRect(to))
        return;
    dc->MoveTo(from);
    dc->LineTo(to);
}

void CRulerCtrl::DrawRuler(CDC* dc, const CRect& area)
{
    CRect rect = area;
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_WINDOW));
    dc->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
    rect.DeflateRect(kEdge, kEdge);
    if (rect.IsRectEmpty())
        return;
    // The saved state brings back the clip region at the end. The clip cuts off labels and ticks
    // that reach into the sunken edge.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&rect);

    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    CPen pen(PS_SOLID, 1, text);
    CFont* oldFont = m_font.GetSafeHandle() ? dc->SelectObject(&m_font) : nullptr;
    CPen* oldPen = dc->SelectObject(&pen);
    const COLORREF oldText = dc->SetTextColor(text);
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    const double zoom = m_nZoom;
    const double units = m_nUnits > 0 ? m_nUnits : kRulerInches;
    // Minor steps per unit: tenths for inches, quarters otherwise. The middle one (j == n / 2)
    // gets the long tick.
    const int n = m_nUnits == kRulerInches ? 10 : 4;
    const double scale = m_bUseScale ? m_dScale : 100.0;
    const double origin = m_nOrigin;
    const double tenth = zoom * 0.1;
    // With zoom 96, a units value of 100 and scale 100 a unit takes 96 pixels; a scale of 50
    // halves that to 48.
    const double major = zoom * 100.0 / units * scale / 100.0; // pixels per inch or centimetre
    const double minor = major / n;
    const double length = m_bHorizontal ? rect.Width() : rect.Height();
    const double end = length + 2 * tenth + major;
    // A unit under a pixel would never end the walk.
    if (major >= 1.0 && tenth > 0) {
        const double start = n - std::fmod(origin, tenth);
        int unit = static_cast<int>(origin / major);
        int lastEnd = 0;
        for (int k = 0; start + k * major < end; ++k) {
            // The walk starts at the unit at or before the origin. With origin 250 and major 100,
            // unit 2 falls at p = -50 and unit 3 at p = 50. The cast and fmod both truncate
            // towards zero, so number and position also agree for a negative origin: at -150, unit
            // -1 falls at 50 and unit 0 at 150.
            const double p = k * major - std::fmod(origin, major);
            // Minor ticks need more than 7 pixels each, so a unit of over 70 pixels in inches or
            // 28 otherwise. From 14 pixels up to that, only the middle of the unit is marked.
            if (minor > kMinLabelledUnit / 2) {
                for (int j = 1; j < n; ++j)
                    DrawTick(dc, rect, p + 0.5 + j * minor, j == n / 2);
            } else if (major >= kMinLabelledUnit) {
                DrawTick(dc, rect, p + 0.5 + n * minor / 2, TRUE);
            }
            // Zero gets no label. In units under 14 pixels only multiples of 5 are labelled.
            if (unit != 0 && (major >= kMinLabelledUnit || unit % 5 == 0)) {
                char label[16];
                // Roomy labels show the last digit alone, so 12 reads "2"; thinned ones show two
                // digits, so 115 reads "15".
                if (major >= kMinLabelledUnit)
                    std::snprintf(label, sizeof label, "%d", std::abs(unit % 10));
                else
                    std::snprintf(label, sizeof label, "%d", unit % 100);
                const CString textOut(label);
                const CSize extent = dc->GetTextExtent(textOut);
                const int h2 = extent.cy / 2;
                if (m_bHorizontal) {
                    const int x = static_cast<int>(std::floor(rect.left + p + 0.5 - extent.cx / 2.0));
                    const int y = rect.top - (rect.Height() - h2) / 2;
                    // A label that would start before the end of the last one drawn is left out;
                    // `lastEnd` moves only when a label is drawn.
                    if (x > lastEnd) {
                        dc->TextOut(x, y, textOut);
                        lastEnd = x + extent.cx;
                    }
                } else {
                    const int x = rect.left - (rect.Width() - h2) / 2 + 1;
                    // The text runs upwards from its starting point, so half its length is added
                    // to centre it on the unit.
                    const int y = static_cast<int>(std::floor(rect.top + p + 0.5 + extent.cx / 2.0));
                    if (y > lastEnd) {
                        dc->TextOut(x, y, textOut);
                        lastEnd = y + h2;
                    }
                }
            }
            ++unit;
        }
    }

    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    // The pen is a local object and must be out of the DC before it is destroyed on return.
    dc->SelectObject(oldPen);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->RestoreDC(saved);
}

// --- CRulerBar --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRulerBar, CDialogBar)
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(kCmdRulerInches, OnInches)
    ON_COMMAND(kCmdRulerCentimetres, OnCentimetres)
    ON_COMMAND(kCmdRulerScale, OnToggleScale)
END_MESSAGE_MAP()

CRulerBar::CRulerBar() = default;

CRulerBar::~CRulerBar()
{
    // The control's window belongs to the dialog pane and can outlive this object; it has to be
    // detached first, or its messages would reach a deleted ruler.
    if (m_pRuler && m_pRuler->GetSafeHwnd())
        m_pRuler->UnsubclassWindow();
    delete m_pRuler;
}

// The bar owns the ruler, so a pointer from an earlier call is invalid after this one.
CRulerCtrl* CRulerBar::CreateRuler()
{
    delete m_pRuler;
    m_pRuler = new CRulerCtrl;
    return m_pRuler;
}

BOOL CRulerBar::Init(CWnd* frame, int units, BOOL horizontal)
{
    m_pFrame = frame;
    CreateRuler();
    m_bHorizontal = horizontal;
    CWnd* pane = GetDialog();
    // On failure the ruler object stays without a window, and the methods that check GetSafeHwnd
    // then do nothing.
    if (!pane || !m_pRuler->SubclassDlgItem(kRulerControlId, pane))
        return FALSE;
    if (!m_pRuler->Init(units, horizontal))
        return FALSE;
    m_pRuler->m_pClickTarget = this;
    // The bar may have had its size before its pane existed: the pane and
    // the ruler take it now, as a resize would give it to them.
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return TRUE;
}

void CRulerBar::SetOrigin(int pos)
{
    if (!m_pRuler || !m_pRuler->GetSafeHwnd())
        return;
    // `pos` is unzoomed: 250 at zoom 50 is stored as 125. A later SetZoom does not convert the
    // stored value, so the origin must be set again after it.
    m_pRuler->m_nOrigin = pos * m_pRuler->m_nZoom / 100;
    m_pRuler->Invalidate(TRUE);
}

void CRulerBar::SetZoom(int percent)
{
    // Only stores the zoom; the repaint comes with the SetOrigin that follows.
    if (m_pRuler && m_pRuler->GetSafeHwnd())
        m_pRuler->m_nZoom = percent;
}

void CRulerBar::SetMargin(int pixels)
{
    if (!m_pRuler || !m_pRuler->GetSafeHwnd())
        return;
    m_pRuler->m_nMargin = pixels;
    m_pRuler->Invalidate(TRUE);
}

void CRulerBar::SetScale(double percent)
{
    if (!m_pRuler)
        return;
    m_pRuler->m_dScale = percent;
    // 100 percent counts as no scale and clears the menu's check mark. There is no repaint here,
    // and the ruler needs no window yet.
    m_pRuler->m_bUseScale = percent != 100.0;
}

CSize CRulerBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // The fixed thickness for both directions is put in place before the base class works out the
    // layout.
    m_sizeDefault = CSize(kVertRulerWidth, kHorzRulerHeight);
    return CDialogBar::CalcFixedLayout(stretch, horz);
}

void CRulerBar::PlaceRuler(int cx, int cy)
{
    if (!m_pRuler || !m_pRuler->GetSafeHwnd())
        return;
    // The ruler keeps to the bottom edge of a horizontal bar and the right edge of a vertical one;
    // spare room stays above it or to its left.
    if (m_bHorizontal)
        m_pRuler->SetWindowPos(nullptr, 0, cy - kHorzRulerHeight, cx, kHorzRulerHeight,
                               SWP_NOACTIVATE | SWP_NOZORDER);
    else
        m_pRuler->SetWindowPos(nullptr, cx - kVertRulerWidth, 0, kVertRulerWidth, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CRulerBar::OnSize(UINT type, int cx, int cy)
{
    (void)type;
    // Does nothing while the ruler has no window, which is why Init sends the size again.
    PlaceRuler(cx, cy);
    // The dialog bar's own sizing: its template's pane takes the client area.
    Default();
}

void CRulerBar::OnRButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    CMenu menu;
    if (!menu.LoadMenu(kRulerMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup && m_pRuler) {
        // The two unit items act as a pair: any units other than inches check the centimetres
        // item.
        const BOOL inches = m_pRuler->GetUnits() == kRulerInches;
        popup->CheckMenuItem(kCmdRulerInches, MF_BYCOMMAND | (inches ? MF_CHECKED : MF_UNCHECKED));
        popup->CheckMenuItem(kCmdRulerCentimetres, MF_BYCOMMAND | (inches ? MF_UNCHECKED : MF_CHECKED));
        popup->CheckMenuItem(kCmdRulerScale, MF_BYCOMMAND | (m_pRuler->UsesScale() ? MF_CHECKED : MF_UNCHECKED));
        // TrackPopupMenu takes screen coordinates. The bar is the menu's owner, so the chosen
        // command comes back through its own message map.
        ClientToScreen(&point);
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    menu.DestroyMenu();
}

// The ruler's units are not changed here. The frame is told by a posted message, 1 for inches and
// 0 for centimetres, and handles it after the menu command has returned; without a frame from Init
// the parent gets it.
void CRulerBar::PostUnits(BOOL inches)
{
    CWnd* frame = m_pFrame ? m_pFrame : GetParent();
    if (frame)
        frame->PostMessage(WM_RULER_UNITS, inches ? 1 : 0, 0);
}

void CRulerBar::OnInches()
{
    PostUnits(TRUE);
}

void CRulerBar::OnCentimetres()
{
    PostUnits(FALSE);
}

void CRulerBar::OnToggleScale()
{
    if (!m_pRuler)
        return;
    // Only the flag turns over; the percentage is kept, so switching back on restores the last
    // scale set.
    m_pRuler->m_bUseScale = !m_pRuler->m_bUseScale;
    if (m_pRuler->GetSafeHwnd())
        m_pRuler->Invalidate(TRUE);
}

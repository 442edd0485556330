// Drawing and printing of the design view: the objects back to front with
// their selection marks on top of everything, the grid dots and the dotted
// guide lines, the tab-order boxes and the snap-point marker; printing keeps
// every object and no mark.
#include "forms/views/HyperView.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperOb.h"
#include "platform/draw/DC.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Printing.h"
#include "platform/ui/RectTracker.h"

#include <algorithm>

namespace {

// The tab-order box: its side and its distance from the object.
constexpr int kTabMarkSide = 20;
// The snap marker: a square of this side, shown as a frame of this width.
constexpr int kSnapMarkerSide = 16;
constexpr int kSnapMarkerFrame = 3;

// The first multiple of `step` at or after `value`.
int CeilToStep(int value, int step)
{
    const int rest = ((value % step) + step) % step;
    return rest == 0 ? value : value + step - rest;
}

} // namespace

void CHyperView::DrawForm(CDC* dc, RECT clip)
{
    if (IsDesignMode())
        DrawDesignObjects(dc, clip);
    else
        CHyperRunView::DrawForm(dc, clip);
    if (IsDesignMode() && IsTabOrderMode())
        DrawTabOrderMarks(dc);
}

void CHyperView::DrawDesignObjects(CDC* dc, RECT clip)
{
    if (GetObjectCount() == 0)
        return;
    const BOOL printing = dc->IsPrinting();
    // Objects must not draw their marks while they paint: the marks come
    // after every object, so none is covered.
    const BOOL marks = m_bShowMarks;
    m_bShowMarks = FALSE;
    const CRect area(clip);
    CObArray painted;
    try {
        for (int i = GetObjectCount() - 1; i >= 0; --i) {
            CHyperOb* object = GetObjectAt(i);
            if (!object || !object->IsShown())
                continue;
            CRect bounds;
            object->GetBoundingRect(&bounds, dc);
            bounds.NormalizeRect();
            CRect common;
            if (!printing && !common.IntersectRect(bounds, area))
                continue;
            object->Paint(dc);
            // The object's snap points, shown while snap points mode is on.
            if (GetZoom() >= 50)
                if (CAnchorHolder* snaps = object->GetAnchorHolder(0))
                    snaps->DrawSnaps(dc, IsSnapPointsOn());
            painted.Add(object);
        }
    } catch (...) {
        m_bShowMarks = marks;
        throw;
    }
    m_bShowMarks = marks;
    if (!marks || !IsDesignMode() || printing)
        return;
    for (INT_PTR i = 0; i < painted.GetSize(); ++i)
        static_cast<CHyperOb*>(painted.GetAt(i))->DrawGeometry(dc);
    DrawSnapMarker(dc);
}

void CHyperView::DrawGrid(CDC* dc)
{
    if (!IsDesignMode() || !dc)
        return;
    const int stepX = GetGridStepX(), stepY = GetGridStepY();
    if (stepX <= 1 || stepY <= 1)
        return;
    CRect clip;
    dc->GetClipBox(&clip);
    const int zoom = GetZoom();
    const int sx = stepX * zoom / 100, sy = stepY * zoom / 100;
    // Denser than one dot in five pixels the grid would only grey the form.
    if (sx <= 4 || sy <= 4)
        return;
    // The dots follow the scrolled form: the phase of the client area's
    // origin against the form's.
    CRect form = clip;
    SetZoomValue(100);
    ClientToDocRect(&form);
    SetZoomValue(zoom);
    const int phaseX = (((form.left - clip.left) % sx) + sx) % sx;
    const int phaseY = (((form.top - clip.top) % sy) + sy) % sy;
    const int firstX = CeilToStep(clip.left, sx) - phaseX;
    const int firstY = CeilToStep(clip.top, sy) - phaseY;
    const int limitX = clip.right + 2 * sx, limitY = clip.bottom + 2 * sy;
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    for (int y = firstY; y < limitY; y += sy)
        for (int x = firstX; x < limitX; x += sx)
            dc->PatBlt(x, y, 1, 1, PATINVERT);
    if (oldBrush)
        dc->SelectObject(oldBrush);

    CPen guide(PS_DOT, 1, kGuideColor);
    CPen* oldPen = dc->SelectObject(&guide);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const auto vertical = [&](int x) {
        dc->MoveTo(x, firstY - sy);
        dc->LineTo(x, limitY);
    };
    const auto horizontal = [&](int y) {
        dc->MoveTo(firstX - sx, y);
        dc->LineTo(limitX, y);
    };
    RECT margins{};
    GetPrintMargins(&margins);
    CRect inside;
    GetFormRect(&inside, TRUE);
    DocToClientRect(&inside);
    if (margins.right > 0 && inside.right >= firstX && inside.right < limitX)
        vertical(inside.right);
    if (inside.left > 0 && inside.left >= firstX)
        vertical(inside.left);
    if (margins.bottom > 0 && inside.bottom >= firstY && inside.bottom < limitY)
        horizontal(inside.bottom);
    if (inside.top > 0 && inside.top >= firstY)
        horizontal(inside.top);
    if (HasScrollBars()) {
        const CSize size = FormScrollSize();
        const CPoint scrolled = GetSafeHwnd() ? GetScrollPosition() : CPoint(0, 0);
        const int right = size.cx * zoom / 100 - scrolled.x;
        const int bottom = size.cy * zoom / 100 - scrolled.y;
        if (right >= firstX && right < limitX)
            vertical(right);
        if (bottom >= firstY && bottom < limitY)
            horizontal(bottom);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldPen);
}

void CHyperView::DrawTabOrderMarks(CDC* dc)
{
    const int current = GetTabCurrentNumber();
    const int position = m_nTabOrderPos;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || !object->m_nClassFlag)
            break;
        int number = m_nLastTabPos - i;
        // The numbers show the move in progress.
        if (number == current)
            number = position;
        else if (position < current && number >= position && number < current)
            ++number;
        else if (current < position && number > current && number <= position)
            --number;
        DrawTabOrderMark(dc, object, number, i == m_nPrimary);
    }
}

int CHyperView::GetTabCurrentNumber() const { return m_nPrimary >= 0 ? m_nLastTabPos - m_nPrimary : -1; }

void CHyperView::DrawTabOrderMark(CDC* dc, CHyperOb* object, int number, BOOL current)
{
    if (!dc || !object || !object->IsShown())
        return;
    const CRect r = object->GetDrawRect(dc);
    int x = std::min(r.left, r.right) - kTabMarkSide;
    int y = std::min(r.top, r.bottom) - kTabMarkSide;
    if (x < 0)
        x = std::max(r.left, r.right);
    if (std::min(r.top, r.bottom) <= kTabMarkSide)
        y = 0;
    CRect box(x, y, x + kTabMarkSide, y + kTabMarkSide);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(current ? BLACK_BRUSH : WHITE_BRUSH);
    dc->Rectangle(&box);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(GetSysColor(current ? COLOR_WINDOW : COLOR_WINDOWTEXT));
    CString text;
    text.Format("%d", number + 1);
    dc->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    if (oldBrush)
        dc->SelectObject(oldBrush);
    if (oldPen)
        dc->SelectObject(oldPen);
}

void CHyperView::SetSnapMarker(CPoint point, BOOL shown)
{
    m_ptSnapMarker = point;
    m_bSnapMarkerShown = shown;
}

void CHyperView::DrawSnapMarker(CDC* dc)
{
    if (!dc || !IsDesignMode() || !m_bSnapMarkerShown || m_ptSnapMarker.x < 0)
        return;
    // The DC maps form coordinates: the square keeps its size in pixels.
    const int zoom = std::max(GetZoom(), 1);
    const int half = kSnapMarkerSide / 2 * 100 / zoom;
    const int frame = std::max(kSnapMarkerFrame * 100 / zoom, 1);
    CRect square(m_ptSnapMarker.x - half, m_ptSnapMarker.y - half, m_ptSnapMarker.x + half,
                 m_ptSnapMarker.y + half);
    CBrush* oldBrush = dc->SelectObject(AfxGetHalftoneBrush());
    dc->PatBlt(square.left, square.top, square.Width(), square.Height(), PATINVERT);
    square.DeflateRect(frame, frame);
    dc->PatBlt(square.left, square.top, square.Width(), square.Height(), PATINVERT);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

// --- printing -------------------------------------------------------------------------------

BOOL CHyperView::OnPreparePrinting(CPrintInfo* info)
{
    if (!CHyperRunView::OnPreparePrinting(info))
        return FALSE;
    if (info && info->m_bPreview)
        if (CFrameWnd* frame = GetParentFrame()) {
            m_previewPlacement.length = sizeof(m_previewPlacement);
            frame->GetWindowPlacement(&m_previewPlacement);
            frame->ShowWindow(SW_SHOWMAXIMIZED);
        }
    return DoPreparePrinting(info);
}

void CHyperView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    if (info && info->m_bPreview)
        if (CFrameWnd* frame = GetParentFrame(); frame && m_previewPlacement.length)
            frame->SetWindowPlacement(&m_previewPlacement);
    CHyperRunView::OnEndPrinting(dc, info);
}

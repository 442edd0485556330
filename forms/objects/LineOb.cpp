/*
 * Draws and edits the one-dimensional shapes and supplies the arrowhead and hit-test geometry they
 * use. A line stores no end points of its own: its connection record derives them from the
 * rectangle, the direction and the end order, so edits go to the rectangle or the record and the
 * ends are read back through GetEnds. During a drag, OnResizing works out provisional ends and
 * snaps them, and the band and end marks are drawn by inverting pixels, so each drawing has to be
 * undone by the same drawing again. RecalcRect then settles the direction, the attachments and the
 * angle, and OnUpdate refreshes the colour taken from an attached snap point.
 */
#include "forms/objects/LineOb.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/DesignerDraw.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/PropAngleDbl.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

// The schema number stays 0: differences in the file layout are told apart by the version that
// CLineOb::Serialize reads through ObjectArchiveTag. Archives find a class by its name, so
// renaming one of these makes stored objects unreadable.
IMPLEMENT_SERIAL(C1DOb, CHyperDrawOb, 0)
IMPLEMENT_SERIAL(CLineOb, C1DOb, 0)

// --- Shared routines -----------------------------------------------------------------------------

namespace {
// A computed corner within the coordinates any drawing takes.
LONG ToCoord(double v) { return static_cast<LONG>(std::clamp(std::trunc(v), -1073741824.0, 1073741823.0)); }
} // namespace

BOOL ComputeArrowHead(int fromX, int fromY, int tipX, int tipY, int size, POINT out[5])
{
    // Example: from (0,0) to the tip (100,0) with size 10, the length is 100 and g is 0.1, so (x,
    // y) is (10,0), a is 0 and r is 10. The barbs come out at (91,-4) and (91,4), because 91.34
    // and 4.99995 are truncated, and their middle is (91,0).
    const double length = std::hypot(static_cast<double>(tipX - fromX), static_cast<double>(tipY - fromY));
    // A segment of no length points nowhere: no head.
    if (size != -1 && length == 0.0)
        return FALSE;
    const double g = size == -1 ? 0.2 : size / length;
    // (x, y) is the part g of the segment, pointing from its start towards the tip; its length r
    // is therefore the length of the arrowhead's sides.
    const double x = tipX - ((1.0 - g) * tipX + g * fromX);
    const double y = tipY - ((1.0 - g) * tipY + g * fromY);
    const double a = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
    const double r = std::hypot(x, y);
    // In radians, about 150 degrees: each barb points back from the tip, some 30 degrees off the
    // shaft.
    constexpr double kBarb = 2.618;
    const POINT tip{tipX, tipY};
    const POINT barb1{ToCoord(std::cos(a - kBarb) * r + tipX), ToCoord(std::sin(a - kBarb) * r + tipY)};
    const POINT barb2{ToCoord(tipX + r * std::cos(a + kBarb)), ToCoord(tipY + r * std::sin(a + kBarb))};
    out[0] = tip;
    out[1] = barb1;
    out[2] = barb2;
    out[3] = tip;
    out[4] = POINT{static_cast<LONG>((static_cast<long long>(barb1.x) + barb2.x) / 2),
                   static_cast<LONG>((static_cast<long long>(barb1.y) + barb2.y) / 2)};
    return TRUE;
}

void DrawArrowHead(CDC* dc, POINT from, POINT tip, int size)
{
    POINT points[5];
    if (!ComputeArrowHead(from.x, from.y, tip.x, tip.y, size, points))
        return;
    // Leaves the DC's current position at the middle of the barbs. Polygon neither uses nor moves
    // it, so it still holds when this returns.
    dc->MoveTo(points[4]);
    // Width 1 and colour 0 stand in when the DC reports no pen. The outline takes only width and
    // colour from the current pen, so a dashed line still gets an unbroken arrowhead.
    LOGPEN current{};
    current.lopnWidth.x = 1;
    if (CPen* pen = dc->GetCurrentPen())
        pen->GetLogPen(&current);
    CPen solid(PS_SOLID, current.lopnWidth.x, current.lopnColor);
    CPen* old = dc->SelectObject(&solid);
    dc->Polygon(points, 4);
    // The old pen must go back before `solid` is destroyed at the end of the scope, since a GDI
    // object should not be deleted while it is selected.
    dc->SelectObject(old);
}

BOOL PointNearSegment(int px, int py, int x1, int y1, int x2, int y2, int t)
{
    // Finds the foot of the perpendicular from the point to the endless line, then clamps it to
    // the segment. Vertical and horizontal segments are taken first; the vertical case would
    // otherwise divide by zero in dy / dx.
    const auto zero = [](double d) { return std::fabs(d) < FLT_MIN; };
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    double fx = 0.0;
    double fy = 0.0;
    if (zero(dx)) {
        fx = x1;
        fy = py;
    } else if (zero(dy)) {
        fx = px;
        fy = y1;
    } else {
        const double s = dy / dx;
        const double u = y1 - x1 * s;
        fx = (px + s * (py - u)) / (s * s + 1.0);
        fy = u + s * fx;
    }
    // Beyond an end, the clamp moves the foot onto that end. For (0,0)-(10,10) and the point
    // (13,14) the foot (13.5,13.5) becomes (10,10), and the distance is 5. A segment of no length
    // works too: the distance is then the one to its single point.
    fx = std::clamp(fx, static_cast<double>(std::min(x1, x2)), static_cast<double>(std::max(x1, x2)));
    fy = std::clamp(fy, static_cast<double>(std::min(y1, y2)), static_cast<double>(std::max(y1, y2)));
    const double distance = std::hypot(px - fx, py - fy);
    // The fraction is dropped before comparing, so a distance of 7.07 still counts as within 7.
    return t >= static_cast<long long>(distance);
}

int ThinShapeTolerance(const CHyperOb& object, BOOL allowZero)
{
    const CFormSite* site = object.GetSite();
    const int zoom = site && site->GetZoom() > 0 ? site->GetZoom() : 100;
    // Keeps the reach about the same on the screen at any zoom: 5 units at 100, 10 at 50, 2 at
    // 200. Above 500 the division gives 0, which is raised to 1 unless the caller allows zero.
    const int t = 500 / zoom;
    return allowZero ? t : std::max(1, t);
}

// --- C1DOb ---------------------------------------------------------------------------------------

C1DOb::~C1DOb() { m_candidates.RemoveAll(); }

// Out-of-range lengths are pulled in, not refused: -5 becomes 0 and 70000 becomes 65535. A length
// set here therefore survives the 16-bit field that Serialize writes.
void C1DOb::SetArrowheadHeight(int height) { m_nArrowheadHeight = std::clamp(height, 0, kMaxArrowheadHeight); }

// The base is asked first, so only ids it does not make reach the arrowhead cases; an id unknown
// to both gives null. The choice texts are filled in only for a nonzero context, and their string
// ids must follow one another from kIdsArrowheadNone, as choice i takes the id i places on.
CPropOb* C1DOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperDrawOb::CreateProperty(propertyId, context))
        return made;
    if (propertyId == kIdsPropArrowhead) {
        auto* combo = new CPropCombo(m_nArrowhead, propertyId);
        if (context) {
            for (int i = 0; i <= 3; ++i)
                combo->AddChoiceId(kIdsArrowheadNone + static_cast<UINT>(i), i);
        }
        combo->m_bApplyOnChange = TRUE;
        return combo;
    }
    if (propertyId == kIdsPropArrowheadHeight)
        return new CPropInt(m_nArrowheadHeight, propertyId, TRUE, 2, 32);
    return nullptr;
}

// Goes through the virtual CreateProperty, so a derived class can supply its own version of either
// property; a null answer is left out of the list.
void C1DOb::GetProperties(CObArray& list, int context)
{
    CHyperDrawOb::GetProperties(list, context);
    for (UINT id : {kIdsPropArrowhead, kIdsPropArrowheadHeight})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void C1DOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperDrawOb::CopyFrom(source);
    // A source that is not one-dimensional leaves the arrowhead and link colour as they were. The
    // state of a drag (snapped ends, marks, candidates, band) is not copied.
    if (auto* other = dynamic_cast<C1DOb*>(source)) {
        m_nArrowhead = other->m_nArrowhead;
        m_nArrowheadHeight = other->m_nArrowheadHeight;
        m_crLink = other->m_crLink;
    }
}

void C1DOb::InitNew()
{
    CFormSite* site = GetSite();
    if (const HyperFormatDefaults* defaults = site ? site->Design().GetFormatDefaults() : nullptr;
        defaults && defaults->bSet)
        m_nArrowhead = defaults->nArrowhead;
    CHyperDrawOb::InitNew();
    // Set after the base has run, so that this minimum stands; it lets a line be almost flat in
    // either axis.
    Geo().m_sizeMin = CSize(1, 1);
}

BOOL C1DOb::GetLogFont(LOGFONT* out, BOOL resolved)
{
    (void)out, (void)resolved;
    // These objects have no font, and `out` is left untouched.
    return FALSE;
}

BOOL C1DOb::IgnoresGridSnap()
{
    CFormSite* site = GetSite();
    return site && site->Is(CFormSite::kGridUnits);
}

BOOL C1DOb::GetForeColor(COLORREF* out)
{
    // The link colour is only a fallback for -1, no colour of its own. The base's answer is
    // returned unchanged, and a null `out` skips the replacement.
    const BOOL answer = CHyperDrawOb::GetForeColor(out);
    if (out && m_crFore == static_cast<COLORREF>(-1) && m_crLink != static_cast<COLORREF>(-1))
        *out = m_crLink;
    return answer;
}

void C1DOb::GetBoundingRect(RECT* out, CDC* dc)
{
    CHyperDrawOb::GetBoundingRect(out, dc);
    if (m_nArrowhead == 0)
        return;
    // Makes room for barbs that reach outside the line's rectangle. With the default length of 8
    // the margin is 8 while the tracker style is 0, and 1 (from 8 - 8) otherwise; it never falls
    // below 1.
    const int margin = std::max(1, m_nArrowheadHeight - (Geo().m_nStyle != 0 ? 8 : 0));
    CRect r(*out);
    r.InflateRect(margin, margin);
    *out = r;
}

void C1DOb::DrawArrow(CDC* dc, int fromX, int fromY, int tipX, int tipY, int size)
{
    DrawArrowHead(dc, POINT{fromX, fromY}, POINT{tipX, tipY}, size);
}

void C1DOb::SetLinePosition(RECT* proposed)
{
    // `anti` picks the diagonal and `inverted` picks which of its corners is end 0. For a box
    // (0,0)-(20,10): neither gives (0,0) to (20,10), inverted alone swaps these two, anti alone
    // gives (20,0) to (0,10), and both give (0,10) to (20,0). The results in m_ptEnd feed SnapEnds
    // and the end marks.
    CHyperTracker& geo = Geo();
    BOOL anti = geo.GetDiagonalFlip(proposed);
    CConnectLink* link = GetEndMarks();
    // A horizontal line has no diagonal to go by, so dragging its top right or bottom left corner
    // takes the other one.
    if (link && link->GetDirection() == CConnectLink::kHorizontal &&
        (geo.m_nDragHandle == CRectTracker::hitTopRight || geo.m_nDragHandle == CRectTracker::hitBottomLeft))
        anti = !anti;
    // Must be read before NormalizeRect, which sorts the sides and loses the flip.
    BOOL inverted = proposed->bottom < proposed->top;
    if (link && link->IsReversed())
        inverted = !inverted;
    CRect r(*proposed);
    r.NormalizeRect();
    if (anti && inverted) {
        m_ptEnd[0] = {r.left, r.bottom};
        m_ptEnd[1] = {r.right, r.top};
    } else if (anti) {
        m_ptEnd[0] = {r.right, r.top};
        m_ptEnd[1] = {r.left, r.bottom};
    } else if (inverted) {
        m_ptEnd[0] = {r.right, r.bottom};
        m_ptEnd[1] = {r.left, r.top};
    } else {
        m_ptEnd[0] = {r.left, r.top};
        m_ptEnd[1] = {r.right, r.bottom};
    }
}

int C1DOb::DrawHandlesHook(CWnd* clipWindow, CDC* dc, CWnd* window, BOOL erase)
{
    (void)clipWindow, (void)window;
    if (!IsStraightLine() || !dc)
        return FALSE;
    CHyperTracker& geo = Geo();
    // The band is built only when drawing and kept in m_dragRegion. By the time it is erased the
    // rectangle may have moved on, so the erase has to invert this very region instead of
    // computing a new one.
    if (!erase) {
        CRect r = geo.m_rect;
        const BOOL anti = geo.GetDiagonalFlip(&geo.m_rect);
        r.NormalizeRect();
        const POINT band[2] = {anti ? POINT{r.right, r.top} : POINT{r.left, r.top},
                               anti ? POINT{r.left, r.bottom} : POINT{r.right, r.bottom}};
        m_dragRegion.DeleteObject();
        CreateWidePathRegion(dc, band, 2, &m_dragRegion);
    }
    if (m_dragRegion.GetSafeHandle()) {
        // PATINVERT with the same brush over the same pixels undoes itself, so one pass draws the
        // band and the next removes it. The saved DC state brings back the brush and clipping that
        // were selected before.
        const int saved = dc->SaveDC();
        dc->SelectClipRgn(&m_dragRegion);
        CRect box;
        dc->GetClipBox(&box);
        dc->SelectObject(AfxGetHalftoneBrush());
        dc->PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
        dc->SelectClipRgn(nullptr);
        dc->RestoreDC(saved);
        if (erase)
            m_dragRegion.DeleteObject();
    }
    DrawEndMarks(dc, erase);
    return TRUE;
}

void C1DOb::ClearEndMarks()
{
    // Gathers the objects that OnResizing offers to SnapEnds. The marks are forgotten without
    // touching the screen, so marks still showing have to be erased before this call.
    if (GetEndMarks())
        if (CFormSite* site = GetSite())
            site->GetContent()->CollectConnectableObjects(&m_candidates);
    m_rcMark[0].SetRectEmpty();
    m_rcMark[1].SetRectEmpty();
}

int C1DOb::OnResizing(int handle, RECT* proposed)
{
    (void)handle;
    // Cleared on every move, so that an end pulled away from a snap point does not keep its mark.
    m_bEndSnapped[0] = m_bEndSnapped[1] = FALSE;
    CConnectLink* link = GetEndMarks();
    if (!link || !GetStateFlag())
        return TRUE;
    // SetLinePosition has to come first: it fills m_ptEnd, which SnapEnds then takes along with
    // the candidates and the proposed rectangle. The answer turns FALSE as soon as either end has
    // snapped.
    SetLinePosition(proposed);
    link->SnapEnds(&m_ptEnd[0], &m_bEndSnapped[0], &m_ptEnd[1], &m_bEndSnapped[1], &m_candidates, kEndMarkSize,
                   proposed, TRUE);
    return !(m_bEndSnapped[0] || m_bEndSnapped[1]);
}

void C1DOb::DrawEndMark(CDC* dc, const RECT& mark)
{
    CFormSite* site = GetSite();
    const int zoom = site ? site->GetZoom() : 100;
    const CPoint scroll = site ? site->GetScrollPosition() : CPoint(0, 0);
    // Only the centre is zoomed; the side stays 16. With a centre of 100, zoom 200 and scroll 50,
    // cx is 200 - 50 = 150, and the mark covers 142 to 158.
    const int cx = MulDiv((mark.left + mark.right) / 2, zoom, 100) - scroll.x;
    const int cy = MulDiv((mark.top + mark.bottom) / 2, zoom, 100) - scroll.y;
    const int half = kEndMarkSize / 2;
    CBrush* old = dc->SelectObject(AfxGetHalftoneBrush());
    dc->PatBlt(cx - half, cy - half, kEndMarkSize, kEndMarkSize, PATINVERT);
    // Inverting the inner 10 by 10 square again restores it, which leaves a frame 3 units thick. A
    // second call at the same zoom and scroll position removes the mark.
    dc->PatBlt(cx - half + 3, cy - half + 3, kEndMarkSize - 6, kEndMarkSize - 6, PATINVERT);
    dc->SelectObject(old);
}

void C1DOb::DrawEndMarks(CDC* dc, BOOL erase)
{
    if (!dc)
        return;
    // Inverts the remembered marks away but keeps their rectangles; EraseEndMarks is the one that
    // also empties them.
    if (erase) {
        for (const CRect& mark : m_rcMark)
            if (!mark.IsRectEmpty())
                DrawEndMark(dc, mark);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        // The old rectangle is dropped here without being inverted, so the erasing call has to
        // come before the drawing one or a stale mark stays on the screen.
        m_rcMark[i].SetRectEmpty();
        if (!m_bEndSnapped[i])
            continue;
        const int half = kEndMarkSize / 2;
        m_rcMark[i] = CRect(m_ptEnd[i].x - half, m_ptEnd[i].y - half, m_ptEnd[i].x - half + kEndMarkSize,
                            m_ptEnd[i].y - half + kEndMarkSize);
        DrawEndMark(dc, m_rcMark[i]);
    }
}

void C1DOb::EraseEndMarks(CDC* dc)
{
    for (CRect& mark : m_rcMark) {
        if (dc && !mark.IsRectEmpty())
            DrawEndMark(dc, mark);
        mark.SetRectEmpty();
    }
    // Only the list is emptied; the objects in it belong to others. This happens with a null `dc`
    // as well.
    m_candidates.RemoveAll();
}

void C1DOb::MarkAttachedHandles(POINT end)
{
    CHyperTracker& geo = Geo();
    CPoint at(end);
    if (CFormSite* site = GetSite()) {
        // Adding the scroll position back after DocToClient gives the point in the coordinates in
        // which the handle rectangles are compared.
        site->DocToClient(&at);
        const CPoint scroll = site->GetScrollPosition();
        at.Offset(scroll.x, scroll.y);
    }
    const UINT mask = geo.GetHandleMask();
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        CRect handle;
        geo.GetHandleRect(i, &handle, TRUE);
        // Two units of slack on each side absorb rounding between the end and its handle.
        handle.InflateRect(2, 2);
        if (handle.PtInRect(at))
            geo.m_nStyle |= kTrackerHighlightFirst << i;
    }
}

void C1DOb::UpdateEndMarks()
{
    CHyperTracker& geo = Geo();
    // Drops the bits above the low eight, so highlights are worked out afresh on each call. If
    // nothing is left, no style is set on the tracker and there are no handles to mark.
    geo.m_nStyle &= 0xFFu;
    CConnectLink* link = GetEndMarks();
    if (!link || geo.m_nStyle == 0)
        return;
    if (link->IsSecondEndAttached())
        MarkAttachedHandles(link->GetSecondEndPoint());
    if (link->IsFirstEndAttached())
        MarkAttachedHandles(link->GetFirstEndPoint());
}

void C1DOb::UpdateLinkColour()
{
    CConnectLink* link = GetEndMarks();
    if (!link)
        return;
    // Reset first, so a line whose ends have come loose loses the borrowed colour. If both ends
    // sit on snap points with a colour, end 1 wins, being tried first. Without a connection record
    // the colour is left alone.
    m_crLink = static_cast<COLORREF>(-1);
    for (int end : {1, 0}) {
        int id = -1;
        CHyperOb* object = link->GetEndObject(end, &id);
        CAnchorHolder* holder = object ? object->GetAnchorHolder(0) : nullptr;
        const CAnchorSnap* snap = holder && id >= 0 ? holder->FindSnap(id) : nullptr;
        if (snap && snap->m_bUseColor) {
            m_crLink = snap->m_clrColor;
            return;
        }
    }
}

// --- C1DOb script members ------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry k1DObMembers[] = {
    {"Arrowhead", C1DOb::kDispidArrowhead, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<C1DOb, &C1DOb::ScriptGetArrowhead>, &ScriptMember<C1DOb, &C1DOb::ScriptPutArrowhead>},
    {"ArrowheadHeight", C1DOb::kDispidArrowheadHeight, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<C1DOb, &C1DOb::ScriptGetArrowheadHeight>,
     &ScriptMember<C1DOb, &C1DOb::ScriptPutArrowheadHeight>},
};

} // namespace

const ScriptMemberTable C1DOb::memberTable = {&CHyperDrawOb::memberTable, k1DObMembers};

HRESULT C1DOb::ScriptGetArrowhead(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nArrowhead)); }
HRESULT C1DOb::ScriptPutArrowhead(ScriptCall& call) { return PutMember(call, m_nArrowhead); }
HRESULT C1DOb::ScriptGetArrowheadHeight(ScriptCall& call)
{
    return call.Return(static_cast<LONG>(m_nArrowheadHeight));
}
HRESULT C1DOb::ScriptPutArrowheadHeight(ScriptCall& call)
{
    // A value that cannot be converted leaves the length as it was and causes no update.
    LONG value = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &value); FAILED(hr))
        return hr;
    SetArrowheadHeight(static_cast<int>(value));
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

// --- CLineOb -------------------------------------------------------------------------------------

CLineOb::CLineOb() : m_link(this) {}

void CLineOb::Serialize(CArchive& ar)
{
    // Goes straight to CHyperOb, past the classes between, so the pen, the fore colour and the
    // arrowhead have to be stored here. The order and widths of the fields are the file format: a
    // new field goes at the end, with a higher kArchiveVersion and a matching test on reading.
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<LONG>(m_nPenStyle) << static_cast<LONG>(m_nPenWidth) << static_cast<DWORD>(m_crFore);
        ar << static_cast<LONG>(m_nArrowhead) << static_cast<WORD>(m_nArrowheadHeight & 0xFFFF);
        ar << static_cast<DWORD>(m_crLink);
        return;
    }
    tag.Read();
    const int version = tag.GetVersion();
    // Read into locals, so a damaged width throws before the pen or the colour of the line has
    // changed.
    LONG style = 0, width = 0;
    DWORD fore = 0;
    ar >> style >> width >> fore;
    // Twice the width and one must fit a side (16 bits in files); more is damage.
    if (width < 0 || width > 0x7FFF)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    m_nPenStyle = style;
    m_nPenWidth = width;
    m_crFore = fore;
    // Version 0 holds a direction where later versions hold the arrowhead; the arrowhead and link
    // colour then keep the values the object already had. Version 1 has the arrowhead but no link
    // colour.
    if (version < 1) {
        LONG direction = 0;
        ar >> direction;
        m_link.SetDirection(direction);
        return;
    }
    LONG arrowhead = 0;
    WORD height = 0;
    ar >> arrowhead >> height;
    m_nArrowhead = arrowhead;
    m_nArrowheadHeight = height;
    if (version >= 2) {
        DWORD link = 0;
        ar >> link;
        m_crLink = link;
    }
}

void CLineOb::GetEnds(POINT* end0, POINT* end1) const
{
    POINT a{0, 0};
    POINT b{0, 0};
    m_link.GetEndPoints(&a, &b, m_link.IsReversed(), nullptr, nullptr);
    *end0 = a;
    *end1 = b;
}

void CLineOb::OnUpdate(BOOL redraw, int hint)
{
    CFormSite* site = GetSite();
    // With arrowhead 1 or 2 the bit names the end that carries it, so the order has meaning and is
    // left alone. With 0 or 3 both ends look alike, and one fixed order will do.
    if ((m_nArrowhead == 0 || m_nArrowhead == 3) && !(site && site->Is(CFormSite::kSelecting)) && !m_link.IsReversed())
        m_link.SetReversed(TRUE);
    C1DOb::OnUpdate(redraw, hint);
    UpdateLinkColour();
}

CPropOb* CLineOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = C1DOb::CreateProperty(propertyId, context))
        return made;
    // Shows the angle that RecalcRect last derived from the ends.
    if (propertyId == kIdsPropRotateAngle)
        return new CPropAngleDbl(Geo().m_dAngle, propertyId, GetSite());
    return nullptr;
}

void CLineOb::InitNew()
{
    const CRect place(0, 0, 20, 20);
    SetPosition(&place);
    C1DOb::InitNew();
    m_link.SetReversed(TRUE);
    // Comes after the base, which may have taken an arrowhead from the site's format defaults;
    // with this tool chosen the line starts plain and one unit wide.
    if (CFormSite* site = GetSite(); site && site->Is(CFormSite::kPointToolChosen)) {
        m_nArrowhead = 0;
        SetPenWidth(1);
    }
}

int CLineOb::HitTest(int x, int y)
{
    if (m_nGroupId >= 0)
        return CHyperOb::HitTest(x, y);
    const int t = ThinShapeTolerance(*this);
    CHyperTracker& geo = Geo();
    const CRect r = GetDrawRect();
    // At zoom 100 the tolerance is 5, so a flat line from (10,50) to (110,50) is tested as the box
    // (5,45)-(115,55). Without this, a box of no height could hardly be hit.
    if (r.Width() < t || r.Height() < t) {
        if (geo.m_nStyle != 0)
            return CHyperOb::HitTest(x, y);
        // A line of no width or height is hit within the tolerance box.
        const CRect saved = geo.m_rect;
        const CRect savedReference = geo.m_rectReference;
        CRect grown = r;
        grown.InflateRect(t, t);
        geo.m_rect = grown;
        geo.m_rectReference = grown;
        const int hit = CHyperOb::HitTest(x, y);
        // Both rectangles were enlarged only for the base's test; unless they are put back, the
        // line itself would have grown.
        geo.m_rect = saved;
        geo.m_rectReference = savedReference;
        return hit;
    }
    const int hit = CHyperOb::HitTest(x, y);
    if (hit < 0)
        return hit;
    // The base has tested the whole box. A slanted line must also be near the pointer, or clicks
    // in the empty corners of its box would select it; lines in other directions keep the base's
    // answer.
    const int direction = m_link.GetDirection();
    if (direction == CConnectLink::kDiagonal && !PointNearSegment(x, y, r.left, r.top, r.right, r.bottom, t))
        return CRectTracker::hitNothing;
    if (direction == CConnectLink::kAntiDiagonal && !PointNearSegment(x, y, r.left, r.bottom, r.right, r.top, t))
        return CRectTracker::hitNothing;
    return hit;
}

void CLineOb::Draw(CDC* dc)
{
    COLORREF colour = 0;
    GetForeColor(&colour);
    CPen pen(m_nPenStyle, HyperPenWidthAtZoom(*this, m_nPenWidth), colour);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    POINT ends[2];
    GetEnds(&ends[0], &ends[1]);
    POINT shown[2] = {ends[0], ends[1]};
    // An anti-diagonal line lies one unit higher than its corners.
    if (m_link.GetDirection() == CConnectLink::kAntiDiagonal)
        for (POINT& p : shown)
            --p.y;
    // LineTo leaves out its last pixel. Starting from the left end makes the same pixels appear
    // whichever end is end 0.
    const int from = shown[1].x < shown[0].x ? 1 : 0;
    dc->MoveTo(shown[from]);
    dc->LineTo(shown[1 - from]);
    CBrush brush(colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // Each bit puts a tip at its own end, so 3 draws both. The arrowheads use the ends as stored,
    // not the shifted ones, and take the pen and brush selected above.
    if (m_nArrowhead & 1)
        DrawArrow(dc, ends[1].x, ends[1].y, ends[0].x, ends[0].y, m_nArrowheadHeight);
    if (m_nArrowhead & 2)
        DrawArrow(dc, ends[0].x, ends[0].y, ends[1].x, ends[1].y, m_nArrowheadHeight);
    dc->SelectObject(oldBrush);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldPen);
}

CRect CLineOb::RecalcRect()
{
    CFormSite* site = GetSite();
    // While the form is loading the record is left as read. Otherwise the direction is brought up
    // to date first, and again if Reconnect reports a change, because reattached ends may give the
    // line another slope.
    if (!(site && site->Is(CFormSite::kLoading))) {
        m_link.UpdateDirection(TRUE);
        if (GetStateFlag() && m_link.Reconnect(FALSE))
            m_link.UpdateDirection(TRUE);
        UpdateEndMarks();
    }
    CHyperTracker& geo = Geo();
    geo.m_rectSaved = GetDrawRect();
    POINT ends[2];
    GetEnds(&ends[0], &ends[1]);
    // Measured from the left end to the right one, so the angle stays between -90 and 90 whatever
    // the end order: (0,0)-(20,20) gives 45, and (0,20)-(20,0) gives -45.
    const int start = ends[1].x < ends[0].x ? 1 : 0;
    const POINT s = ends[start];
    const POINT e = ends[1 - start];
    geo.m_dAngle = std::atan2(static_cast<double>(e.y - s.y), static_cast<double>(e.x - s.x)) * 180.0 /
                   std::numbers::pi;
    return C1DOb::RecalcRect();
}

void CLineOb::RecalcBounds()
{
    POINT ends[2];
    GetEnds(&ends[0], &ends[1]);
    const CPoint centre = Geo().GetCenter();
    // Offsets from the centre, not positions: with the centre at (10,5), the ends (0,0) and
    // (20,10) become (-10,-5) and (10,5).
    m_aContour = {{ends[0].x - centre.x, ends[0].y - centre.y}, {ends[1].x - centre.x, ends[1].y - centre.y}};
}

void CLineOb::SetRotation(double degrees)
{
    CHyperTracker& geo = Geo();
    // The ends are turned by the difference, so m_dAngle must match the line as it stands: going
    // from 30 to 75 degrees turns them by 45.
    const double old = geo.m_dAngle;
    const CRect before = GetDrawRect();
    geo.m_dAngle = degrees;
    POINT ends[2] = {{0, 0}, {0, 0}};
    int types[2] = {-1, -1};
    m_link.GetEndPoints(&ends[0], &ends[1], m_link.IsReversed(), &types[0], &types[1]);
    const int mx = (ends[0].x + ends[1].x + 1) / 2;
    const int my = (ends[0].y + ends[1].y + 1) / 2;
    RotatePoints(ends, ends, 2, degrees - old, mx, my);
    m_link.SetEndPoints(ends, types);
    // Rounding the turned ends to whole units can shift the middle. The rectangle is moved back by
    // that shift, so repeated turns do not make the line wander.
    CRect after = GetDrawRect();
    const int dx = (after.left + after.right) / 2 - (before.left + before.right) / 2;
    const int dy = (after.top + after.bottom) / 2 - (before.top + before.bottom) / 2;
    if (dx != 0 || dy != 0) {
        after.OffsetRect(-dx, -dy);
        SetPosition(&after);
    }
}

void CLineOb::SetLine(int x1, int y1, int x2, int y2, BOOL flipX, BOOL flipY)
{
    // Sorted first, so that a flip alone decides whether the sides reach SetPosition crossed.
    CRect r(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (flipX)
        std::swap(r.left, r.right);
    if (flipY)
        std::swap(r.top, r.bottom);
    SetPosition(&r);
    OnUpdate(TRUE, FALSE);
}

// --- CLineOb script members ----------------------------------------------------------------------

namespace {

constexpr ScriptParam kEndPointParams[] = {{VT_I4, "X1"}, {VT_I4, "Y1"}, {VT_I4, "X2"}, {VT_I4, "Y2"}};

constexpr ScriptMemberEntry kLineObMembers[] = {
    {"X1", CLineOb::kDispidX1, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<CLineOb, &CLineOb::ScriptGetX1>,
     &ScriptMember<CLineOb, &CLineOb::ScriptPutX1>},
    {"Y1", CLineOb::kDispidY1, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<CLineOb, &CLineOb::ScriptGetY1>,
     &ScriptMember<CLineOb, &CLineOb::ScriptPutY1>},
    {"X2", CLineOb::kDispidX2, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<CLineOb, &CLineOb::ScriptGetX2>,
     &ScriptMember<CLineOb, &CLineOb::ScriptPutX2>},
    {"Y2", CLineOb::kDispidY2, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<CLineOb, &CLineOb::ScriptGetY2>,
     &ScriptMember<CLineOb, &CLineOb::ScriptPutY2>},
    {"SetEndPoints", CLineOb::kDispidSetEndPoints, ScriptMemberKind::Method, VT_EMPTY, kEndPointParams,
     &ScriptMember<CLineOb, &CLineOb::ScriptSetEndPoints>, nullptr},
};

} // namespace

const ScriptMemberTable CLineOb::memberTable = {&C1DOb::memberTable, kLineObMembers};

// Scripts number the ends the other way round: X1 and Y1 are end 1, X2 and Y2 are end 0. The
// getters and setters all keep to this.
HRESULT CLineOb::ScriptGetX1(ScriptCall& call)
{
    POINT e0, e1;
    GetEnds(&e0, &e1);
    return call.Return(static_cast<LONG>(e1.x));
}
HRESULT CLineOb::ScriptGetY1(ScriptCall& call)
{
    POINT e0, e1;
    GetEnds(&e0, &e1);
    return call.Return(static_cast<LONG>(e1.y));
}
HRESULT CLineOb::ScriptGetX2(ScriptCall& call)
{
    POINT e0, e1;
    GetEnds(&e0, &e1);
    return call.Return(static_cast<LONG>(e0.x));
}
HRESULT CLineOb::ScriptGetY2(ScriptCall& call)
{
    POINT e0, e1;
    GetEnds(&e0, &e1);
    return call.Return(static_cast<LONG>(e0.y));
}

// Each setter keeps the other end where it is; the rectangle flips in the
// axis where the moved end passes the fixed one, so the ends keep their names.
HRESULT CLineOb::ScriptPutX1(ScriptCall& call)
{
    LONG a = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &a); FAILED(hr))
        return hr;
    POINT e0, e1;
    GetEnds(&e0, &e1);
    // The product is negative when the new position and the old one lie on opposite sides of the
    // fixed end. With end 1 at 10 and end 0 at 50, moving to 80 gives 30 * -40, a flip; moving to
    // 30 gives -20 * -40, none. Landing exactly on the fixed end gives 0 and no flip.
    SetLine(a, e1.y, e0.x, e0.y, static_cast<long long>(a - e0.x) * (e1.x - e0.x) < 0, FALSE);
    return S_OK;
}
HRESULT CLineOb::ScriptPutY1(ScriptCall& call)
{
    LONG a = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &a); FAILED(hr))
        return hr;
    POINT e0, e1;
    GetEnds(&e0, &e1);
    SetLine(e1.x, a, e0.x, e0.y, FALSE, static_cast<long long>(a - e0.y) * (e1.y - e0.y) < 0);
    return S_OK;
}
HRESULT CLineOb::ScriptPutX2(ScriptCall& call)
{
    LONG a = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &a); FAILED(hr))
        return hr;
    POINT e0, e1;
    GetEnds(&e0, &e1);
    // Here end 1 is the fixed one, so both differences are taken from it: with end 1 at 10 and end
    // 0 at 50, moving to 0 gives 10 * -40 and flips.
    SetLine(e1.x, e1.y, a, e0.y, static_cast<long long>(e1.x - a) * (e1.x - e0.x) < 0, FALSE);
    return S_OK;
}
HRESULT CLineOb::ScriptPutY2(ScriptCall& call)
{
    LONG a = 0;
    if (const HRESULT hr = ScriptToLong(call.Value(), &a); FAILED(hr))
        return hr;
    POINT e0, e1;
    GetEnds(&e0, &e1);
    SetLine(e1.x, e1.y, e0.x, a, FALSE, static_cast<long long>(e1.y - a) * (e1.y - e0.y) < 0);
    return S_OK;
}

HRESULT CLineOb::ScriptSetEndPoints(ScriptCall& call)
{
    if (call.ArgCount() < 4)
        return DISP_E_BADPARAMCOUNT;
    // All four values are converted before anything changes, so a bad argument leaves the line as
    // it was.
    LONG v[4] = {0, 0, 0, 0};
    for (UINT i = 0; i < 4; ++i)
        if (const HRESULT hr = ScriptToLong(call.ArgValue(i), &v[i]); FAILED(hr))
            return hr;
    // Not normalised: the sides keep the order of the arguments, so that the diagonal set below
    // runs from (X1, Y1) to (X2, Y2) even when the second point lies to the left or above.
    const CRect r(v[0], v[1], v[2], v[3]);
    SetPosition(&r);
    m_link.SetDirection(CConnectLink::kDiagonal);
    m_link.SetReversed(TRUE);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

/*
 * Keeps the settings and points of an x-y graph and paints them. Draw sets the plot rectangle from
 * the font height, derives the scale from it, then paints axes and points through ValueToPoint, so
 * mapping a value relies on a scale computed earlier. DrawPoint carries state from call to call:
 * the previous point for joining, and the pen and brush of the series, which must be ended on the
 * same DC. Archive, property and script code work on the same settings fields, while the points
 * themselves are never archived.
 */
#include "forms/objects/GraphOb.h"

#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/VariableText.h"
#include "forms/script/FormSite.h"

#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

IMPLEMENT_SERIAL(CGraphOb, CHyperOb, 0)

namespace {

constexpr COLORREF kDefaultGraphFore = 0xFF0000; // blue

// A pixel coordinate, or no place for a value beyond what the DC takes.
BOOL ToPixel(double value, LONG* out)
{
    // The limit of 2^30 leaves room in a 32-bit LONG for the object's origin, which ValueToPoint
    // adds afterwards.
    constexpr double kLimit = 1 << 30;
    // Halves round upwards: 2.5 gives 3 and -2.5 gives -2.
    const double rounded = std::floor(value + 0.5);
    // The isfinite test is needed for NaN, which would pass both comparisons.
    if (!std::isfinite(rounded) || rounded > kLimit || rounded < -kLimit)
        return FALSE;
    *out = static_cast<LONG>(rounded);
    return TRUE;
}

} // namespace

void DeleteGraphPoints(CObList& points)
{
    // Each point leaves the list before it is deleted, so the list ends empty and a second call
    // does nothing. The cast is unchecked: the list may hold only CGraphPoint objects.
    while (!points.IsEmpty())
        delete static_cast<CGraphPoint*>(points.RemoveTail());
}

CString FormatGraphLabel(double value)
{
    // For example 0.5 is printed as "0.500000" and becomes "0.5", and 2 becomes "2". The trimming
    // works in place and does not change the std::string's length, so the result is read through
    // c_str(), up to the first terminator.
    std::string text = FormatVarNumber("", "lf", value).GetString();
    TrimDecimalZeros(text.data(), '\0', TRUE);
    return CString(text.c_str());
}

CGraphOb::CGraphOb()
{
    m_crBack = 0xFFFFFF;
    m_crFore = kDefaultGraphFore;
}

CGraphOb::~CGraphOb() { DeleteGraphPoints(m_points); }

const CGraphPoint* CGraphOb::GetPointAt(int index) const
{
    // Finding an index walks the list, so a loop over all points should use positions, as Draw
    // does. An index without a position gives nullptr.
    POSITION at = m_points.FindIndex(index);
    return at ? static_cast<const CGraphPoint*>(m_points.GetAt(at)) : nullptr;
}

// --- Archive -------------------------------------------------------------------------------------

void CGraphOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        // Widths and order must match the tagged read below exactly. The four range values are not
        // part of this layout.
        ar << static_cast<WORD>(m_nXDivisions) << static_cast<WORD>(m_nYDivisions) << static_cast<LONG>(m_nClockwise);
        ar << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore) << static_cast<DWORD>(m_crPoint);
        ar << static_cast<WORD>(m_nPointWidth) << static_cast<LONG>(m_nConnectPoints);
        m_font.Serialize(ar);
        return;
    }
    // These locals have the archived widths, which differ from the int members, and are copied
    // over once either layout has been read.
    WORD xDivisions = 2, yDivisions = 2, pointWidth = 1;
    LONG clockwise = 1, connect = 1;
    DWORD back = 0, fore = 0, point = 0;
    if (tag.Read()) {
        ar >> xDivisions >> yDivisions >> clockwise >> back >> fore >> point >> pointWidth >> connect;
    } else {
        // Older files announce their optional groups with marker words.
        xDivisions = static_cast<WORD>(m_nXDivisions);
        // A group missing from an older file leaves the object's present value, so the locals
        // start from the members here.
        yDivisions = static_cast<WORD>(m_nYDivisions);
        pointWidth = static_cast<WORD>(m_nPointWidth);
        clockwise = m_nClockwise;
        connect = m_nConnectPoints;
        // Each probe asks whether the next group is announced, so the order of the probes is the
        // order of the groups in the file.
        if (ProbeArchiveMarker(ar, kMarkerDivisions)) {
            ar >> xDivisions >> yDivisions;
        } else {
            // Without the divisions marker two doubles stand in this place. They must be read,
            // though unused, to reach the next group.
            double dropped = 0.0;
            ar >> dropped >> dropped;
        }
        if (ProbeArchiveMarker(ar, kMarkerClockwise))
            ar >> clockwise;
        // This marker works the other way round: finding it means that the range is absent.
        if (!ProbeArchiveMarker(ar, kMarkerNoRange))
            ar >> m_dXMin >> m_dYMin >> m_dXMax >> m_dYMax;
        ar >> back >> fore >> point;
        if (ProbeArchiveMarker(ar, kMarkerStyle))
            ar >> pointWidth >> connect;
    }
    m_nXDivisions = xDivisions;
    m_nYDivisions = yDivisions;
    m_nClockwise = clockwise;
    m_crBack = back;
    m_crFore = fore;
    m_crPoint = point;
    m_nPointWidth = pointWidth;
    m_nConnectPoints = connect;
    // The font follows last in both layouts, so one read serves them.
    m_font.Serialize(ar);
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CGraphOb::CreateProperty(UINT propertyId, int context)
{
    // The base class is asked first, so an id it already handles never reaches the switch.
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropDataPointColor: {
        auto* made = new CPropCustColor(m_crPoint, propertyId);
        made->m_bApplyOnChange = TRUE;
        return made;
    }
    case kIdsPropPenWidth: return new CPropInt(m_nPointWidth, propertyId, TRUE, 0, kMaxNarrowField);
    case kIdsPropConnectPoints:
    case kIdsPropClockwise: {
        // Both settings are yes/no choices and differ only in the starting value. The choice texts
        // are added only for a nonzero context.
        auto* combo =
            new CPropCombo(propertyId == kIdsPropClockwise ? m_nClockwise : m_nConnectPoints, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsChoiceNo, 0);
            combo->AddChoiceId(kIdsChoiceYes, 1);
        }
        return combo;
    }
    default: return nullptr;
    }
}

void CGraphOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    for (UINT id : {kIdsPropDataPointColor, kIdsPropPenWidth, kIdsPropConnectPoints, kIdsPropClockwise})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CGraphOb::CopyFrom(CHyperBaseOb* source)
{
    // The base copies its part for any source. Another kind of object then makes the cast give
    // nullptr, and the graph's own settings stay as they are.
    CHyperOb::CopyFrom(source);
    const CGraphOb* other = DYNAMIC_DOWNCAST(CGraphOb, source);
    if (!other || other == this)
        return;
    m_dXMin = other->m_dXMin;
    m_dYMin = other->m_dYMin;
    m_dXMax = other->m_dXMax;
    m_dYMax = other->m_dYMax;
    m_crPoint = other->m_crPoint;
    m_nPointWidth = other->m_nPointWidth;
    m_nConnectPoints = other->m_nConnectPoints;
    m_nXDivisions = other->m_nXDivisions;
    m_nYDivisions = other->m_nYDivisions;
    m_nClockwise = other->m_nClockwise;
}

BOOL CGraphOb::ClearData()
{
    // Must be read before the deletion, which empties the list.
    const BOOL had = !m_points.IsEmpty();
    DeleteGraphPoints(m_points);
    return had;
}

void CGraphOb::InitNew()
{
    const CRect place(0, 0, 100, 100);
    SetPosition(&place);
    LOGFONT second = HyperSettings()->m_lfSecondFont;
    // A zero height marks the shared font record as not filled yet. If the text gives no font
    // either, the record is used as it stands.
    if (second.lfHeight == 0) {
        // Before any run view filled the kit's record, the text gives it.
        CHyperLogFont font;
        if (font.SetFromStringId(kIdsDefaultFixedFont))
            second = *font.GetLogFont();
    }
    m_font = second;
    CHyperOb::InitNew();
}

BOOL CGraphOb::GetForeColor(COLORREF* out)
{
    // A stored -1 stands for no colour chosen and reads as the default blue. The caller may pass
    // null, and the answer is TRUE in either case.
    if (out)
        *out = m_crFore == static_cast<COLORREF>(-1) ? kDefaultGraphFore : m_crFore;
    return TRUE;
}

// --- Scaling ------------------------------------------------------------------------------------

void CGraphOb::ComputeScale()
{
    // Pixels are scale * value + offset, relative to the object's corner. With x from 0 to 1 and a
    // plot from 20 to 220, the scale is 200 and the offset 20, so 0.5 lands on 120. With y from
    // -0.5 to 0.5, a plot from 0 to 100 and m_nClockwise 1, the scale is -100 and the offset 50,
    // so 0.5 lands on 0, the top.
    const CRect& plot = m_rcPlot;
    // Equal bounds would divide by zero, so the scale falls back to 1.
    m_dXScale = m_dXMax == m_dXMin ? 1.0 : (plot.right - plot.left) / (m_dXMax - m_dXMin);
    m_dXOffset = plot.left - m_dXScale * m_dXMin;
    if (m_dYMax == m_dYMin) {
        m_dYScale = 1.0;
    } else {
        m_dYScale = (plot.bottom - plot.top) / (m_dYMax - m_dYMin);
        // Pixel rows grow downwards, so the scale is negative when YMin belongs at the bottom. Any
        // value other than 1 puts YMin at the top.
        if (m_nClockwise == 1)
            m_dYScale = -m_dYScale;
    }
    m_dYOffset = (m_nClockwise == 1 ? plot.bottom : plot.top) - m_dYScale * m_dYMin;
}

BOOL CGraphOb::ValueToPoint(double x, double y, POINT* out)
{
    // The view's DCs map form coordinates: the object's corner is the origin.
    const CPoint origin = GetDrawRect().TopLeft();
    LONG px = 0, py = 0;
    if (!ToPixel(x * m_dXScale + m_dXOffset, &px) || !ToPixel(y * m_dYScale + m_dYOffset, &py)) {
        // No place to draw: well outside the plot, so nothing joins it.
        out->x = origin.x + m_rcPlot.left - 1;
        out->y = origin.y + m_rcPlot.top - 1;
        return FALSE;
    }
    out->x = px + origin.x;
    out->y = py + origin.y;
    CRect plot = m_rcPlot;
    plot.OffsetRect(origin);
    // Compared by hand because the right and bottom edges count as inside. The largest x maps
    // exactly to plot.right, and a usual point-in-rectangle test would lose it.
    return plot.left <= out->x && out->x <= plot.right && plot.top <= out->y && out->y <= plot.bottom;
}

// --- Drawing -------------------------------------------------------------------------------------

void CGraphOb::Draw(CDC* dc)
{
    const CRect r = GetDrawRect(dc);
    const LOGFONT lf = ResolveLogFont(m_font.GetLogFont());
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    // A label strip never wider than any object: sums with it stay small.
    const int h = std::clamp<int>(dc->GetTextExtent(CString("0")).cy, 0, 0x10000);

    // Relative to the object's corner, with a strip one text line high kept free at the left and
    // bottom. An object of 200 by 100 with h = 16 gives (16, 0, 200, 84), and (17, 1, 199, 83)
    // once the frame is taken off.
    m_rcPlot = CRect(0, 0, r.Width(), r.Height());
    m_rcPlot.left += h;
    m_rcPlot.bottom -= h;

    // The label strips in the form's colour.
    CBrush form(GetFormBackColor());
    const CRect leftStrip(r.left, r.top, r.left + m_rcPlot.left, r.bottom);
    const CRect bottomStrip(r.left, r.top + m_rcPlot.bottom, r.right, r.bottom);
    dc->FillRect(&leftStrip, &form);
    dc->FillRect(&bottomStrip, &form);

    COLORREF fore = 0, back = 0;
    GetForeColor(&fore);
    GetBackColor(&back);
    CRect plot = m_rcPlot;
    plot.OffsetRect(r.TopLeft());
    CBrush frame(fore);
    dc->FrameRect(&plot, &frame);
    // The member and its shifted copy shrink together so that they stay the same place. The scale
    // must be computed after this, or the end values would fall on the frame.
    m_rcPlot.DeflateRect(1, 1);
    plot.DeflateRect(1, 1);
    ComputeScale();
    CBrush inside(back);
    dc->FillRect(&plot, &inside);

    // A reversed, narrow or undefined range: nothing to scale.
    if (!(m_dXMax - m_dXMin >= kMinRange && m_dYMax - m_dYMin >= kMinRange)) {
        // The test is a negated "wide enough", so a NaN bound ends here too. Only the font has
        // been selected so far, so only the font is put back.
        dc->SelectObject(oldFont);
        return;
    }
    CPen grid(PS_DOT, 1, fore);
    CPen* oldPen = dc->SelectObject(&grid);
    const COLORREF oldText = dc->SetTextColor(fore);
    // In transparent mode the gaps of the dotted pen and the ground of the labels show the colours
    // already painted.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    DrawXAxis(dc, r);
    LOGFONT upright = lf;
    // Angles are in tenths of a degree: 900 turns the text by 90 degrees, so that it reads
    // upwards.
    upright.lfEscapement = 900;
    upright.lfOrientation = 900;
    CFont rotated;
    rotated.CreateFontIndirect(&upright);
    dc->SelectObject(&rotated);
    DrawYAxis(dc, r);
    // The level font returns before the hook, so a derived graph does not print with the rotated
    // one.
    dc->SelectObject(&font);
    OnGraphHook(dc, r);
    const int count = GetPointCount();
    int i = 0;
    for (POSITION at = m_points.GetHeadPosition(); at;) {
        const auto* point = static_cast<const CGraphPoint*>(m_points.GetNext(at));
        // The first point opens the series and the last one closes it. A lone point gets both
        // flags, so the pen it creates is also released.
        int flags = 0;
        if (i == 0)
            flags |= kPointStart;
        if (i == count - 1)
            flags |= kPointEnd;
        DrawPoint(dc, *point, flags);
        ++i;
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    // Ending the series has already put the grid pen back, so this restores the DC's original pen
    // before the local ones are destroyed.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

void CGraphOb::DrawXAxis(CDC* dc, const RECT& objectRect)
{
    const int n = m_nXDivisions;
    // With 1 division the step is the whole range and only the two ends are labelled. With 0 the
    // loop runs once, for the minimum alone.
    const double step = (m_dXMax - m_dXMin) / (n < 2 ? 1 : n);
    CRect plot = m_rcPlot;
    plot.OffsetRect(objectRect.left, objectRect.top);
    const UINT oldAlign = dc->GetTextAlign();
    UINT align = TA_LEFT | TA_TOP;
    // Wide sums: a huge font or a far point must not overflow the layout.
    long long next = 0;
    for (int i = 0; i <= n; ++i) {
        // Computed from the index rather than by adding up steps, so rounding errors do not grow
        // along the axis.
        const double v = m_dXMin + i * step;
        CPoint p;
        ValueToPoint(v, m_dYMin, &p);
        if (i > 0 && i < n) {
            CPoint q;
            ValueToPoint(v, m_dYMax, &q);
            dc->MoveTo(p);
            dc->LineTo(q);
            // Still under the last label: no label of any width fits here.
            if (p.x <= next)
                continue;
        }
        const CString label = FormatGraphLabel(v);
        const CSize size = dc->GetTextExtent(label);
        const long long w = size.cx, t = size.cy, px = p.x;
        BOOL draw = TRUE;
        if (i == 0) {
            // The first label is centred only if its left half fits inside the plot, otherwise it
            // starts at the point. From then on next is the x that later labels must clear, with
            // the text height as gap: px 17, width 10 and height 16 give 43.
            if (w / 2 < px - static_cast<long long>(plot.left)) {
                align = TA_CENTER | TA_TOP;
                next = px + w / 2 + t;
            } else {
                align = TA_LEFT | TA_TOP;
                next = px + w + t;
            }
        } else if (i < n) {
            // A middle label is dropped when its left half would reach back to next. With next 43,
            // a label 20 wide at 108 starts at 98, so it is drawn and moves next to 108 + 10 + 16
            // = 134.
            draw = next < px - w / 2;
            if (draw) {
                align = TA_CENTER | TA_TOP;
                next = px + w / 2 + t;
            }
        } else if (px + w / 2 > plot.right || next >= px - w / 2) {
            // The last label is drawn in any case. It ends at its point when centring would cross
            // the plot's edge or the label before. Otherwise it keeps the alignment set last.
            align = TA_RIGHT | TA_TOP;
        }
        if (draw) {
            dc->SetTextAlign(align);
            // The label's top is one text height above the object's bottom edge, which places it
            // in the bottom strip.
            dc->TextOut(p.x, static_cast<int>(std::max<long long>(objectRect.bottom - t, INT_MIN)), label);
        }
    }
    dc->SetTextAlign(oldAlign);
}

void CGraphOb::DrawYAxis(CDC* dc, const RECT& objectRect)
{
    const int n = m_nYDivisions;
    const double step = (m_dYMax - m_dYMin) / (n < 2 ? 1 : n);
    // Labels always run from the bottom of the plot upwards.
    const double first = m_nClockwise == 1 ? m_dYMin : m_dYMax;
    const double delta = m_nClockwise == 1 ? step : -step;
    CRect plot = m_rcPlot;
    plot.OffsetRect(objectRect.left, objectRect.top);
    const UINT oldAlign = dc->GetTextAlign();
    UINT align = TA_LEFT | TA_TOP;
    // Wide sums: a huge font or a far point must not overflow the layout.
    long long next = 0;
    for (int i = 0; i <= n; ++i) {
        const double v = first + i * delta;
        CPoint p;
        ValueToPoint(m_dXMin, v, &p);
        if (i > 0 && i < n) {
            CPoint q;
            ValueToPoint(m_dXMax, v, &q);
            dc->MoveTo(p);
            dc->LineTo(q);
            // The walk goes upwards to smaller y, so next is an upper limit here and the
            // comparisons are the reverse of those on the x axis.
            if (p.y >= next)
                continue;
        }
        const CString label = FormatGraphLabel(v);
        const CSize size = dc->GetTextExtent(label);
        // The extent is measured along the text, so with the rotated font w is the height a label
        // takes up on screen and t its thickness.
        const long long w = size.cx, t = size.cy, py = p.y;
        BOOL draw = TRUE;
        if (i == 0) {
            if (w / 2 < plot.bottom - py) {
                align = TA_CENTER | TA_TOP;
                next = py - w / 2 - t;
            } else {
                align = TA_LEFT | TA_TOP;
                next = py - w - t;
            }
        } else if (i < n) {
            draw = py + w / 2 < next;
            if (draw) {
                align = TA_CENTER | TA_TOP;
                next = py - w / 2 - t;
            }
        } else if (py - w / 2 < plot.top || py + w / 2 >= next) {
            // Right alignment makes the rotated text end at its point, so the topmost label hangs
            // down from the plot's upper edge instead of rising above it.
            align = TA_RIGHT | TA_TOP;
        }
        if (draw) {
            dc->SetTextAlign(align);
            dc->TextOut(objectRect.left, p.y, label);
        }
    }
    dc->SetTextAlign(oldAlign);
}

void CGraphOb::DrawPoint(CDC* dc, const CGraphPoint& point, int flags)
{
    // Only a start forgets the previous point. A single point keeps it, and so joins the one drawn
    // before.
    if (flags & kPointStart)
        m_bPrevInside = FALSE;
    // Start and single points open the series, and the pen stays selected until an end or single
    // flag. In between, calls must use the same DC.
    if ((flags & (kPointStart | kPointSingle)) && !m_pPointPen) {
        m_pPointPen = std::make_unique<CPen>(PS_SOLID, 1, m_crPoint);
        m_pOldPen = dc->SelectObject(m_pPointPen.get());
        // The filling brush is made only for widths above 2. Smaller ones leave the DC's own brush
        // in place.
        if (m_nPointWidth > 2) {
            m_pPointBrush = std::make_unique<CBrush>(m_crPoint);
            m_pOldBrush = dc->SelectObject(m_pPointBrush.get());
        }
    }
    CPoint p;
    const BOOL inside = ValueToPoint(point.GetX(), point.m_y, &p);
    if (inside) {
        // A line is drawn only between two points that are both inside, so a point outside leaves
        // a gap in the curve.
        if (m_bPrevInside && m_nConnectPoints != 0) {
            dc->MoveTo(m_ptPrev);
            dc->LineTo(p);
        }
        // Joined points of width 1 get no dot, since the line already covers them: 1 - 1 is 0.
        // Unjoined they get one pixel, and joined points show circles from width 2.
        if (m_nPointWidth - m_nConnectPoints > 0) {
            if (m_nPointWidth == 1) {
                dc->SetPixel(p, m_crPoint);
            } else {
                // Splits the width so that odd sizes keep their full extent: width 5 gives h = 2,
                // and a box from x - 2 to x + 3 and from y - 3 to y + 2.
                const int h = m_nPointWidth / 2;
                dc->Ellipse(p.x - h, p.y - (m_nPointWidth - h), p.x + (m_nPointWidth - h), p.y + h);
            }
        }
    }
    m_bPrevInside = inside;
    m_ptPrev = p;
    if (flags & (kPointEnd | kPointSingle))
        EndPointSeries(dc);
}

void CGraphOb::EndPointSeries(CDC* dc)
{
    // Put back what the series replaced before its pen and brush go.
    if (m_pPointPen)
        dc->SelectObject(m_pOldPen);
    // The brush is optional, so it is restored under its own test. The resets come after both,
    // because a selected GDI object must not be deleted.
    if (m_pPointBrush)
        dc->SelectObject(m_pOldBrush);
    m_pPointPen.reset();
    m_pPointBrush.reset();
    m_pOldPen = nullptr;
    m_pOldBrush = nullptr;
}

void CGraphOb::DrawNewPoint(const CGraphPoint& point)
{
    CFormSite* site = GetSite();
    // A contained object stands as a plain box; a view without a window has no screen.
    if (m_pOwner || !site || !site->Is(CFormSite::kWindowed))
        return;
    site->Window().DrawOnClient([&](CDC& dc) {
        site->PrepareDC(&dc);
        // The point must already be in the list, since the count decides the way of drawing. The
        // first one paints the whole graph, which also computes the scale that later single points
        // use.
        if (GetPointCount() == 1)
            Paint(&dc); // the whole object, its zoom button included
        else
            DrawPoint(&dc, point, kPointSingle);
    });
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

template <int CGraphOb::*Member, int Low, int High>
HRESULT PutClamped(CGraphOb& self, ScriptCall& call)
{
    LONG value = 0;
    // A value that does not convert returns its error and leaves the field and the screen
    // untouched.
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // Values out of range are cut to the nearest limit, not refused: with limits 0 and 65535,
    // 70000 is stored as 65535 and -3 as 0.
    self.*Member = static_cast<int>(std::clamp<LONG>(value, Low, High));
    self.OnUpdate(TRUE, FALSE);
    return S_OK;
}

constexpr ScriptMemberEntry kGraphObMembers[] = {
    {"PointColor", CGraphOb::kDispidPointColor, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CGraphOb, &CGraphOb::ScriptGetPointColor>, &ScriptMember<CGraphOb, &CGraphOb::ScriptPutPointColor>},
    {"ConnectPoints", CGraphOb::kDispidConnectPoints, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CGraphOb, &CGraphOb::ScriptGetConnectPoints>,
     &ScriptMember<CGraphOb, &CGraphOb::ScriptPutConnectPoints>},
    {"Clockwise", CGraphOb::kDispidClockwise, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CGraphOb, &CGraphOb::ScriptGetClockwise>, &ScriptMember<CGraphOb, &CGraphOb::ScriptPutClockwise>},
    {"RunChange", CGraphOb::kDispidRunChange, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CGraphOb, &CGraphOb::ScriptRunChange>, nullptr},
    {"PointWidth", CGraphOb::kDispidPointWidth, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CGraphOb, &CGraphOb::ScriptGetPointWidth>, &ScriptMember<CGraphOb, &CGraphOb::ScriptPutPointWidth>},
    {"XDivisions", CGraphOb::kDispidXDivisions, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CGraphOb, &CGraphOb::ScriptGetXDivisions>, &ScriptMember<CGraphOb, &CGraphOb::ScriptPutXDivisions>},
    {"YDivisions", CGraphOb::kDispidYDivisions, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CGraphOb, &CGraphOb::ScriptGetYDivisions>, &ScriptMember<CGraphOb, &CGraphOb::ScriptPutYDivisions>},
};

// Written as a subtraction because 2147483648 does not fit a 32-bit long, so its negation would
// not be a plain LONG constant.
constexpr LONG kLongMin = -0x7FFFFFFF - 1;
constexpr LONG kLongMax = 0x7FFFFFFF;

} // namespace

const ScriptMemberTable CGraphOb::memberTable = {&CHyperOb::memberTable, kGraphObMembers};

HRESULT CGraphOb::ScriptGetPointColor(ScriptCall& call) { return call.Return(static_cast<LONG>(m_crPoint)); }
HRESULT CGraphOb::ScriptPutPointColor(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // All 32 bits are taken as given, without a range check.
    m_crPoint = static_cast<COLORREF>(value);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}
HRESULT CGraphOb::ScriptGetConnectPoints(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nConnectPoints)); }
HRESULT CGraphOb::ScriptPutConnectPoints(ScriptCall& call)
{
    // The limits span the whole LONG range, so the value is kept unchanged. Above 1 it still joins
    // the points but also raises the width at which dots appear: 3 needs a width of at least 4.
    return PutClamped<&CGraphOb::m_nConnectPoints, kLongMin, kLongMax>(*this, call);
}
HRESULT CGraphOb::ScriptGetClockwise(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nClockwise)); }
HRESULT CGraphOb::ScriptPutClockwise(ScriptCall& call)
{
    // Any number is kept, but only 1 puts YMin at the bottom.
    return PutClamped<&CGraphOb::m_nClockwise, kLongMin, kLongMax>(*this, call);
}
HRESULT CGraphOb::ScriptRunChange(ScriptCall& call)
{
    (void)call;
    // Runs the object's click procedure. Without a site nothing runs, and the script still gets
    // S_OK.
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}
HRESULT CGraphOb::ScriptGetPointWidth(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nPointWidth)); }
HRESULT CGraphOb::ScriptPutPointWidth(ScriptCall& call)
{
    // The limits are those of the 16 bits that Serialize writes.
    return PutClamped<&CGraphOb::m_nPointWidth, 0, kMaxNarrowField>(*this, call);
}
HRESULT CGraphOb::ScriptGetXDivisions(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nXDivisions)); }
HRESULT CGraphOb::ScriptPutXDivisions(ScriptCall& call)
{
    // 0 and 1 are allowed and give no inner grid lines.
    return PutClamped<&CGraphOb::m_nXDivisions, 0, kMaxNarrowField>(*this, call);
}
HRESULT CGraphOb::ScriptGetYDivisions(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nYDivisions)); }
HRESULT CGraphOb::ScriptPutYDivisions(ScriptCall& call)
{
    return PutClamped<&CGraphOb::m_nYDivisions, 0, kMaxNarrowField>(*this, call);
}

/*
 * Draws an ellipse in the object's rectangle and makes hit testing and the contour follow the
 * curve. The pen width sets the smallest size, which InitNew and RecalcRect renew through
 * SetMinimumSize. RecalcBounds turns the reference rectangle into a closed run of points about (0,
 * 0) in m_aContour. Draw paints the upright shape itself, shadow first, and hands a rotated one to
 * DrawRotated.
 */
#include "forms/objects/CircleOb.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cmath>
#include <numbers>
#include <utility>

IMPLEMENT_SERIAL(CCircleOb, CHyperDrawOb, 0)

CCircleOb::CCircleOb() : m_anchors(this) {}

// --- Archive -------------------------------------------------------------------------------------

void CCircleOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        // Hatch in the low word, shadow in the high one: hatch 3 with shadow 2 is stored as
        // 0x00020003. The mask keeps a hatch's upper bits out of the shadow's half.
        const DWORD fill = (static_cast<DWORD>(m_nHatchStyle) & 0xFFFF) | (static_cast<DWORD>(m_nShadowStyle) << 16);
        ar << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore) << static_cast<LONG>(m_nPenWidth)
           << static_cast<LONG>(m_nPenStyle) << fill;
        return;
    }
    // Older files have no tag; the five values follow either way.
    tag.Read();
    DWORD back = 0, fore = 0, fill = 0;
    LONG width = 0, style = 0;
    ar >> back >> fore >> width >> style >> fill;
    // Twice the width and one must fit a side (16 bits in files); more is damage.
    if (width < 0 || width > 0x7FFF)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    m_crBack = back;
    m_crFore = fore;
    m_nPenWidth = width;
    m_nPenStyle = style;
    m_nHatchStyle = static_cast<int>(fill & 0xFFFF);
    m_nShadowStyle = static_cast<int>(fill >> 16);
}

// --- Properties ---------------------------------------------------------------------------------------

CPropOb* CCircleOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperDrawOb::CreateProperty(propertyId, context))
        return made;
    if (propertyId != CGroupInfo::kPropAnchorSnaps)
        return nullptr;
    // Without an anchor format at index 0 there is nothing to edit, and the caller gets null as
    // for an unknown id.
    CAnchorFmt* snaps = GetAnchorFmt(0);
    return snaps ? new CPropAnchor(*snaps, propertyId) : nullptr;
}

// --- Answers ----------------------------------------------------------------------------------------------

BOOL CCircleOb::CanRotate()
{
    // A circle looks the same at each angle, so turning is offered only when the sides differ.
    const CRect& reference = Geo().m_rectReference;
    return reference.Width() != reference.Height();
}

BOOL CCircleOb::IsTransparent() { return m_crBack == static_cast<COLORREF>(-1) && m_nHatchStyle == kHatchNone; }

BOOL CCircleOb::GetHatchStyle(int* out)
{
    if (out)
        *out = m_nHatchStyle;
    return TRUE;
}

BOOL CCircleOb::GetShadowStyle(int* out)
{
    if (out)
        *out = m_nShadowStyle;
    // The style is written even when the answer is FALSE: a rotated ellipse keeps its shadow
    // style, but Draw leaves for DrawRotated before using it.
    return !IsRotated();
}

// --- Geometry -----------------------------------------------------------------------------------------------

void CCircleOb::SetMinimumSize()
{
    // Room for the pen at both edges and one unit between them: width 3 gives 7, width 0 gives 1.
    const int side = 2 * m_nPenWidth + 1;
    Geo().m_sizeMin = CSize(side, side);
}

void CCircleOb::InitNew()
{
    const CRect place(0, 0, 80, 80);
    SetPosition(&place);
    m_anchors.SetDefaultSnaps(kSnapMaskEllipse);
    CHyperDrawOb::InitNew();
    // Comes after the base's defaults, so the size is worked out from the pen width in force at
    // the end.
    SetMinimumSize();
}

CRect CCircleOb::RecalcRect()
{
    SetMinimumSize();
    return CHyperOb::RecalcRect();
}

int CCircleOb::HitTest(int x, int y)
{
    const int hit = CHyperOb::HitTest(x, y);
    // Only a hit in the middle is narrowed to the curve. Handles sit on the rectangle, partly
    // outside the ellipse, and would be lost if they were tested too. For a circle in (0, 0, 80,
    // 80) the point (5, 5) lies about 49 from the centre, beyond the radius of 40, and so hits
    // nothing.
    if (hit != CRectTracker::hitMiddle || IsRotated())
        return hit;
    const CRect r = GetDrawRect();
    CRgn ellipse;
    if (ellipse.CreateEllipticRgnIndirect(&r) && !ellipse.PtInRegion(x, y))
        return CRectTracker::hitNothing;
    return hit;
}

void CCircleOb::RecalcBounds()
{
    const CRect& reference = Geo().m_rectReference;
    // The half axes as lengths: a rectangle read turned inside out has the same ellipse.
    const double a = std::abs(reference.Width()) / 2;
    // The halving is done in integers before the conversion: a side of 81 gives 40, and a side of
    // 1 gives 0 and takes the fallback below.
    const double b = std::abs(reference.Height()) / 2;
    if (a == 0.0 || b == 0.0) {
        // No ellipse to follow: the outline of the rectangle will do.
        CHyperOb::RecalcBounds();
        return;
    }
    constexpr double kTurn = 2.0 * std::numbers::pi;
    const double step = kTurn / kContourSteps;
    // One point more than there are steps, so that the last comes round to the first and closes
    // the outline.
    std::vector<POINT> points(kContourSteps + 1);
    if (a == b) {
        double theta = 0.0;
        for (POINT& p : points) {
            p.x = static_cast<LONG>(a * std::cos(-theta));
            p.y = static_cast<LONG>(a * std::sin(-theta));
            theta += step;
        }
        m_aContour = std::move(points);
        return;
    }
    // Points about the focus on the negative side of the major axis, closer
    // together where the curve bends most (angular steps proportional to 1 / r).
    const double major = std::max(a, b);
    // With half axes 50 and 30, c is 40, e is 0.8 and k is 18. The radius is then 90 at angle 0
    // and 10 at half a turn; less c, the ends fall at 50 and -50, as they should.
    const double c = std::sqrt(std::fabs(a * a - b * b));
    const double e = c / major;
    const double k = e * (major / e - c);
    auto radius = [&](double theta) { return k / (1.0 - e * std::cos(theta)); };
    std::vector<double> weights(kContourSteps + 2, 0.0); // weights[129] stays 0
    double sum = 0.0;
    for (int i = 1; i <= kContourSteps; ++i) {
        weights[static_cast<size_t>(i)] = 1.0 / radius(i * step);
        sum += weights[static_cast<size_t>(i)];
    }
    double theta = 0.0;
    for (int j = 0; j <= kContourSteps; ++j) {
        const double r = radius(theta);
        LONG x = static_cast<LONG>(r * std::cos(-theta) - c);
        LONG y = static_cast<LONG>(r * std::sin(-theta));
        if (j == kContourSteps)
            ++y;
        if (b > a)
            std::swap(x, y);
        points[static_cast<size_t>(j)] = POINT{x, y};
        // Dividing by the sum makes the steps add up to one full turn, whatever the ellipse's
        // shape. The last pass reads one weight beyond those filled, which is why the vector has
        // that extra zero.
        theta += kTurn * weights[static_cast<size_t>(j + 1)] / sum;
    }
    m_aContour = std::move(points);
}

// --- Drawing -----------------------------------------------------------------------------------------------------

void CCircleOb::Draw(CDC* dc)
{
    if (IsRotated()) {
        DrawRotated(dc);
        return;
    }
    const CRect r = GetDrawRect(dc);
    if (m_nShadowStyle != 0) {
        // This default, down and to the right, serves style 2 and any other value not tested
        // below.
        CSize offset(kShadowOffset, kShadowOffset);
        if (m_nShadowStyle == 1)
            offset = CSize(-kShadowOffset, -kShadowOffset);
        else if (m_nShadowStyle == 3)
            offset = CSize(-kShadowOffset, kShadowOffset);
        else if (m_nShadowStyle == 4)
            offset = CSize(kShadowOffset, -kShadowOffset);
        CRect shadow = r;
        shadow.OffsetRect(offset);
        CBrush brush(GetSysColor(COLOR_BTNSHADOW));
        CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Ellipse(&shadow);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    COLORREF fore = 0, back = 0;
    GetForeColor(&fore);
    GetBackColor(&back);
    CPen pen;
    CGdiObject* oldPen = nullptr;
    if (m_nPenWidth != 0) {
        pen.CreatePen(m_nPenStyle, HyperPenWidthAtZoom(*this, m_nPenWidth), fore);
        oldPen = dc->SelectObject(&pen);
    } else {
        // Width 0 means no outline. CreatePen would still give a line one pixel wide for it, so
        // the null pen is selected instead.
        oldPen = dc->SelectStockObject(NULL_PEN);
    }
    CBrush brush;
    if (m_nHatchStyle == kHatchNone)
        brush.CreateSolidBrush(back);
    else
        brush.CreateHatchBrush(m_nHatchStyle, fore);
    CBrush* oldBrush = dc->SelectObject(&brush);
    if (IsTransparent()) {
        // The whole outline, nothing filled.
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const CPoint from(r.left, (r.top + r.bottom + 1) / 2);
        // An arc that starts and ends at the same point is drawn as the complete ellipse. Arc uses
        // the pen alone, so the brush made from -1 above never shows.
        dc->Arc(&r, from, from);
        dc->SetBkMode(oldMode);
    } else {
        // The back colour shows between hatch lines.
        const COLORREF oldBack = dc->SetBkColor(back);
        dc->Ellipse(&r);
        dc->SetBkColor(oldBack);
    }
    // Pen and brush must be out of the DC before their destructors run, since GDI does not delete
    // a pen or brush that is still selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

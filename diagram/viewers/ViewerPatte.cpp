/*
 * Keeps three text rectangles beside the base figure's label rectangle and works in two phases.
 * ComputeLabelRects measures the texts and places them on the end segments; Draw and IsOnText then
 * read the stored rectangles without measuring, so a change to the points or the leg needs a new
 * layout first. Which mark applies is not stored: these methods ask the CPatte again, testing the
 * relative identifier before the locked and definitive states. Serialize and Clone carry the
 * rectangles along with the link part.
 */
#include "diagram/viewers/ViewerPatte.h"

#include "foundation/Records16.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CViewerPatte, CViewerMessageLink, 0)

namespace {

constexpr UINT kLegMenu = kMenuLeg;
constexpr int kLegStyle = 17;
// Display option of the link texts (the role).
constexpr int kLinkTextsOption = 2;
// "(R)", "(V)", "(D)".
constexpr UINT kIdsRelativeMark = 241;
constexpr UINT kIdsDefinitiveMark = 243;

} // namespace

void CViewerPatte::Serialize(CArchive& ar)
{
    CViewerMessageLink::Serialize(ar);
    // The order of this array is the order in the archive. One loop serves both directions, so
    // reading and writing cannot drift apart, but reordering the entries would misread stored
    // figures.
    CRect* rects[3] = {&m_cardinalityRect, &m_relativeRect, &m_stateRect};
    for (CRect* rect : rects) {
        RECT16 stored;
        if (ar.IsStoring()) {
            RectToRect16(stored, *rect);
            ar << stored;
        } else {
            ar >> stored;
            Rect16ToRect(*rect, stored);
        }
    }
}

void CViewerPatte::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A caller may pass an object it has already made, for instance of a derived class; only an
    // empty slot is filled here. The cast below then skips a copy of another type and a copy onto
    // itself.
    if (!*copy)
        *copy = new CViewerPatte;
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerPatte*>(*copy); target && target != this) {
        target->m_cardinalityRect = m_cardinalityRect;
        target->m_relativeRect = m_relativeRect;
        target->m_stateRect = m_stateRect;
    }
}

UINT CViewerPatte::GetContextMenuId() const { return kLegMenu; }

int CViewerPatte::ApplyDefaultStyle()
{
    SetStyleIndex(kLegStyle);
    return kLegStyle;
}

void CViewerPatte::SetTextRects(const RECT& cardinality, const RECT& relative, const RECT& state)
{
    // The rectangles are taken as given, with no measuring. The next ComputeLabelRects replaces
    // the cardinality rectangle and that of the mark in force, provided the line has two points.
    PrepareModify();
    m_cardinalityRect = cardinality;
    m_relativeRect = relative;
    m_stateRect = state;
}

CString CViewerPatte::GetCardinalityText() const
{
    const auto* leg = DYNAMIC_DOWNCAST(CPatte, GetModelObject());
    if (!leg)
        return CString();
    switch (leg->GetCardinalityChoice()) {
    case CPatte::kOneOne: return "1,1";
    case CPatte::kOneMany: return "1,n";
    case CPatte::kZeroOne: return "0,1";
    case CPatte::kZeroMany: return "0,n";
    // Any other choice joins the leg's own texts: a minimum "2" and a maximum "5" give "2,5".
    default: return leg->GetMinCardinality() + "," + leg->GetMaxCardinality();
    }
}

// Centres the text, not the rectangle, on the point; the doubled size extends right and down. A
// text measured as 40 by 12 at (100, 50) gives left 80, top 44, right 160, bottom 68.
CRect CViewerPatte::MarkRectAt(const CString& text, CPoint point) const
{
    const CRect measured = MeasureLabel(text);
    const LONG w = measured.Width();
    const LONG h = measured.Height();
    const LONG left = point.x - w / 2;
    const LONG top = point.y - h / 2;
    return CRect(left, top, left + 2 * w, top + 2 * h);
}

CPoint CViewerPatte::FourFifths(const CRect& segment)
{
    // Works on each axis by itself and in either direction: from 0 to 100 gives 80, from 100 to 0
    // gives 20. Integer division rounds both cases towards the smaller coordinate.
    const auto along = [](LONG from, LONG to) {
        const LONG gap = std::abs(from - to);
        return from < to ? from + 4 * gap / 5 : to + gap / 5;
    };
    return CPoint(along(segment.left, segment.right), along(segment.top, segment.bottom));
}

void CViewerPatte::ComputeCardinalityRect(CRect& bounds)
{
    // The role's rectangle is laid out even when the line has too few points for the
    // cardinalities; in that case the old cardinality rectangle stays as it was.
    CViewerMessageLink::ComputeLabelRects(bounds);
    if (GetPointCount() < 2)
        return;
    PrepareModify();
    m_cardinalityRect.SetRectEmpty();
    const CRect segment = GetEndSegment(0);
    const CPoint middle((segment.left + segment.right) / 2, (segment.top + segment.bottom) / 2);
    m_cardinalityRect = MarkRectAt(GetCardinalityText(), middle);
    bounds.UnionRect(bounds, m_cardinalityRect);
}

void CViewerPatte::ComputeRelativeMarkRect(CRect& bounds)
{
    if (GetPointCount() < 2)
        return;
    PrepareModify();
    m_relativeRect = MarkRectAt(AfxLoadString(kIdsRelativeMark), FourFifths(GetEndSegment(1)));
    bounds.UnionRect(bounds, m_relativeRect);
}

void CViewerPatte::ComputeStateMarkRect(CRect& bounds, const CString& mark)
{
    if (GetPointCount() < 2)
        return;
    PrepareModify();
    m_stateRect = MarkRectAt(mark, FourFifths(GetEndSegment(0)));
    // Within the bounds, so that the mark is repainted with the leg.
    bounds.UnionRect(bounds, m_stateRect);
}

void CViewerPatte::ComputeLabelRects(CRect& bounds)
{
    ComputeCardinalityRect(bounds);
    const auto* leg = DYNAMIC_DOWNCAST(CPatte, GetModelObject());
    if (!leg)
        return;
    // At most one mark is laid out. The rectangle of the other keeps its old value, which is why
    // Draw and IsOnText check the leg's state before they use one.
    if (leg->IsRelativeIdentifier())
        ComputeRelativeMarkRect(bounds);
    else if (leg->IsLocked() || leg->IsDefinitive())
        ComputeStateMarkRect(bounds, AfxLoadString(leg->IsLocked() ? kIdsLockedMark : kIdsDefinitiveMark));
}

BOOL CViewerPatte::IsOnText(CPoint point) const
{
    // A mark's rectangle is twice its text, which is drawn from its top-left corner.
    const auto onText = [point](const CRect& rect) {
        // For the rectangle (80, 44, 160, 68) only x from 80 to 119 and y from 44 to 55 count as
        // text, since PtInRect leaves out the right and bottom edges.
        return !rect.IsRectEmpty() &&
               CRect(rect.left, rect.top, rect.left + rect.Width() / 2, rect.top + rect.Height() / 2).PtInRect(point);
    };
    const auto* leg = DYNAMIC_DOWNCAST(CPatte, GetModelObject());
    if (onText(m_cardinalityRect))
        return TRUE;
    if (leg && leg->IsRelativeIdentifier())
        return onText(m_relativeRect);
    if (leg && (leg->IsLocked() || leg->IsDefinitive()) && onText(m_stateRect))
        return TRUE;
    return GetDisplayOption(kLinkTextsOption, FALSE) && !GetLinkLabel().IsEmpty() && m_labelRect.PtInRect(point);
}

void CViewerPatte::Draw(CDC* pDC, BOOL monochrome)
{
    if (!pDC || GetPointCount() == 0)
        return;
    DrawPolyline(pDC, monochrome);
    const auto* leg = DYNAMIC_DOWNCAST(CPatte, GetModelObject());
    if (leg && leg->GetSecondFlag() && AreArrowsEnabled())
        DrawArrowHead(pDC, GetSecondArrow());

    // PrepareTextDC changes the device context, so the state is saved here and restored after the
    // last text; the line and the arrowhead are already drawn by then.
    const int saved = pDC->SaveDC();
    PrepareTextDC(pDC, monochrome);
    const auto text = [pDC](const CRect& rect, const CString& value) {
        pDC->ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, value);
    };
    text(m_cardinalityRect, GetCardinalityText());
    if (leg && leg->IsRelativeIdentifier())
        text(m_relativeRect, AfxLoadString(kIdsRelativeMark));
    else if (leg && leg->IsLocked())
        text(m_stateRect, AfxLoadString(kIdsLockedMark));
    else if (leg && leg->IsDefinitive())
        text(m_stateRect, AfxLoadString(kIdsDefinitiveMark));
    const CString role = GetLinkLabel();
    if (GetDisplayOption(kLinkTextsOption, FALSE) && !role.IsEmpty())
        text(m_labelRect, role);
    pDC->RestoreDC(saved);
}

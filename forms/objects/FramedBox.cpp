#include "forms/objects/FramedBox.h"

#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/PropScalar.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>

void ShrinkFrame(RECT* rect, LONG by)
{
    rect->left += by;
    rect->top += by;
    rect->right -= by;
    rect->bottom -= by;
}

BOOL DrawScreenEtchedFrame(CDC* dc, RECT* rect, BOOL etched)
{
    if (!etched || dc->IsPrinting())
        return FALSE;
    dc->DrawEdge(rect, EDGE_ETCHED, BF_RECT);
    ShrinkFrame(rect, 2);
    return TRUE;
}

void DrawDarkFrame(CDC* dc, RECT* rect, COLORREF dark, int width, BOOL etched)
{
    CBrush frame(dark);
    for (int i = etched ? 1 : 0; i < width; ++i) {
        dc->FrameRect(rect, &frame);
        ShrinkFrame(rect, 1);
    }
}

void DrawPenFrame(CDC* dc, const RECT* rect, int penWidth, COLORREF colour)
{
    CPen pen(PS_SOLID, penWidth, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(rect);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void DrawEtchedLight(CDC* dc, const RECT* outline, COLORREF light)
{
    CRect shifted(*outline);
    ++shifted.left;
    ++shifted.top;
    CBrush frame(light);
    dc->FrameRect(&shifted, &frame);
}

void DrawBandLight(CDC* dc, const RECT* outline, int width, COLORREF light, BOOL raised)
{
    CPen pen(PS_SOLID, 1, light);
    CPen* oldPen = dc->SelectObject(&pen);
    CRect band(*outline);
    for (int j = 0; j < width; ++j) {
        if (raised) {
            dc->MoveTo(band.left, band.bottom - 1);
            dc->LineTo(band.left, band.top);
            dc->LineTo(band.right, band.top);
        } else {
            dc->MoveTo(band.left + 1, band.bottom - 1);
            dc->LineTo(band.right - 1, band.bottom - 1);
            dc->LineTo(band.right - 1, band.top);
        }
        band.DeflateRect(1, 1);
    }
    dc->SelectObject(oldPen);
}

void CheckFrameWidth(CArchive& ar, LONG width)
{
    if (width < 0 || width > 0x7FFF)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
}

CSize FrameMinimumSize(int width)
{
    const int side = 2 * width + 1;
    return CSize(side, side);
}

int MissInsideEdgeBand(int hit, CRect inside, int margin, int x, int y)
{
    const int band = std::max(10, margin);
    inside.DeflateRect(band, band);
    return inside.PtInRect(CPoint(x, y)) ? CRectTracker::hitNothing : hit;
}

template <class Base>
CPropOb* CFramedBox<Base>::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = Base::CreateProperty(propertyId, context))
        return made;
    CPropOb* made = nullptr;
    switch (propertyId) {
    case kIdsPropHiliteColor: made = new CPropCustColor(m_crHilite, propertyId); break;
    case kIdsPropBorderStyle: {
        auto* combo = new CPropCombo(m_nBorderStyle, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsBorderStyleNormal, 0);
            combo->AddChoiceId(kIdsBorderStyle3D, kBorder3D);
            combo->AddChoiceId(kIdsBorderStyleSunken, kBorderSunken);
        }
        made = combo;
        break;
    }
    default: return nullptr;
    }
    made->m_bApplyOnChange = TRUE;
    return made;
}

template <class Base>
int CFramedBox<Base>::HitTest(int x, int y)
{
    const int hit = CHyperOb::HitTest(x, y);
    if (hit != CRectTracker::hitMiddle || !this->IsTransparent() || this->IsRotated())
        return hit;
    return MissInsideEdgeBand(hit, this->GetDrawRect(), m_nHitMargin, x, y);
}

template <class Base>
CRect CFramedBox<Base>::RecalcRect()
{
    SetMinimumSize();
    return CHyperOb::RecalcRect();
}

template <class Base>
void CFramedBox<Base>::SetMinimumSize()
{
    this->Geo().m_sizeMin = FrameMinimumSize(GetFrameWidth());
}

template class CFramedBox<CHyperOb>;
template class CFramedBox<CHyperDrawOb>;

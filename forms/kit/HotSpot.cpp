/*
 * Places small clickable areas on a form object, draws them and passes clicks to the owner. A spot
 * starts at (0, 0) and gets its real position from Invalidate, so that call has to come before
 * drawing or hit testing and again whenever the owner moves. Having a memory DC is what tells a
 * bitmap spot from a whole-object one. The list runs each operation over its spots and deletes
 * them at the end.
 */
#include "forms/kit/HotSpot.h"

#include "forms/kit/HyperOb.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"

IMPLEMENT_DYNAMIC(CHotSpotOb, CObject)

CHotSpotOb::CHotSpotOb(UINT bitmapId, int position, int dx, int dy, int message, CHyperOb* owner)
    : m_pOwner(owner)
    , m_nId(static_cast<int>(bitmapId))
    , m_nPosition(position)
    , m_dx(dx)
    , m_dy(dy)
    , m_nMessage(message)
{
    // The bitmap is only selected, never shown here: the screen's DC serves
    // whether the view has its window or not.
    CScreenDC screen;
    m_pMemDC = new CDC;
    m_pMemDC->CreateCompatibleDC(&screen);
    m_pBitmap = new CBitmap;
    if (m_pBitmap->LoadBitmap(bitmapId)) {
        BITMAP info{};
        m_pBitmap->GetBitmap(&info);
        m_nWidth = info.bmWidth;
        m_nHeight = info.bmHeight;
    }
    // The previous bitmap is kept because the destructor must select it back.
    m_pOldBitmap = m_pMemDC->SelectObject(m_pBitmap);
}

CHotSpotOb::CHotSpotOb(int message, CHyperOb* owner)
    : m_pOwner(owner)
{
    (void)message; // a whole-object hot spot takes whatever message arrives
    if (owner) {
        CRect r(0, 0, 0, 0);
        owner->GetDrawRect(&r, nullptr);
        m_nWidth = r.Width();
        m_nHeight = r.Height();
    }
}

CHotSpotOb::~CHotSpotOb()
{
    if (m_pMemDC) {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        m_pMemDC->SelectObject(m_pOldBitmap);
        delete m_pMemDC;
    }
    delete m_pBitmap;
}

POINT CHotSpotOb::PlaceOn(const RECT& r, int position, int dx, int dy, int w, int h)
{
    // The insets count inwards from the edge the spot sits on, and shift it right or down on a
    // centred axis. With a rectangle from 0 to 100, w = 20 and dx = 2, x is 2 at the left, 78 at
    // the right and 50 + 2 - 10 = 42 in the centre.
    POINT p{r.left + dx, r.top + dy};
    switch (position) {
    case kTopCentre:
    case kBottomCentre:
    case kCentre: p.x = (r.left + r.right) / 2 + dx - w / 2; break;
    case kTopRight:
    case kBottomRight:
    case kMiddleRight: p.x = r.right - w - dx; break;
    default: break;
    }
    switch (position) {
    case kBottomLeft:
    case kBottomCentre:
    case kBottomRight: p.y = r.bottom - h - dy; break;
    case kMiddleLeft:
    case kCentre:
    case kMiddleRight: p.y = (r.top + r.bottom) / 2 + dy - h / 2; break;
    default: break;
    }
    return p;
}

void CHotSpotOb::Draw(CDC* dc)
{
    if (!m_pMemDC || !dc)
        return;
    dc->BitBlt(m_nLeft, m_nTop, m_nWidth, m_nHeight, m_pMemDC, 0, 0, SRCCOPY);
}

int CHotSpotOb::HitTest(int x, int y, int message, BOOL fire)
{
    const BOOL inside = m_nLeft <= x && x <= m_nLeft + m_nWidth && m_nTop <= y && y <= m_nTop + m_nHeight;
    // The owner's answer replaces the hit result, so an owner that returns 0 makes the spot look
    // missed.
    if (fire && inside && m_pOwner)
        return m_pOwner->OnRunCommand(m_nId, this, x, y, static_cast<UINT>(message));
    return inside;
}

void CHotSpotOb::Invalidate()
{
    CRect r(0, 0, 0, 0);
    if (m_pOwner)
        m_pOwner->GetDrawRect(&r, nullptr);
    // A whole-object spot only moves here; its size stays as the constructor took it.
    if (!m_pMemDC) {
        m_nLeft = r.left;
        m_nTop = r.top;
        return;
    }
    const POINT p = PlaceOn(r, m_nPosition, m_dx, m_dy, m_nWidth, m_nHeight);
    m_nLeft = p.x;
    m_nTop = p.y;
}

void CHotSpotOb::GetRect(RECT* out) const { *out = {m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight}; }

// --- CHotSpotList ------------------------------------------------------------------------

int CHotSpotList::DrawAll(CDC* dc)
{
    for (int i = 0; i < GetSize(); ++i)
        if (CHotSpotOb* spot = GetSpot(i))
            spot->Draw(dc);
    return GetSize();
}

int CHotSpotList::HitTestAll(int x, int y, int message, BOOL fire)
{
    for (int i = 0; i < GetSize(); ++i) {
        CHotSpotOb* spot = GetSpot(i);
        if (!spot)
            continue;
        // In list order, the first non-zero answer ends the search. A spot whose owner answered 0
        // lets later, overlapping spots try.
        if (const int result = spot->HitTest(x, y, message, fire))
            return result;
    }
    return 0;
}

int CHotSpotList::InvalidateAll()
{
    for (int i = 0; i < GetSize(); ++i)
        if (CHotSpotOb* spot = GetSpot(i))
            spot->Invalidate();
    return GetSize();
}

void CHotSpotList::RemoveAll()
{
    // The base call only drops the pointers, so the objects are deleted first.
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    CObArray::RemoveAll();
}

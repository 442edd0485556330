/*
 * Provides the line and shape objects for the connection tests and joins them on a form site.
 * LinkedShapes gives each shape its code and places both before the line, then asks the line's
 * link to connect and keeps the answer in connected.
 */
#include "tests/support/formmodel/TestLine.h"

#include "tests/support/formmodel/FormSiteDouble.h"

IMPLEMENT_SERIAL(CTestLineOb, CHyperOb, 0)
IMPLEMENT_SERIAL(CTestShapeOb, CHyperOb, 0)

CTestLineOb::CTestLineOb() : m_link(this) {}

void CTestLineOb::SetPosition(const RECT* rect)
{
    ++m_nSetPositionCalls;
    CHyperOb::SetPosition(rect);
}

CTestShapeOb::CTestShapeOb() : m_anchors(this) {}

CAnchorFmt* CTestShapeOb::GetAnchorFmt(int which)
{
    CAnchorHolder* holder = GetAnchorHolder(which);
    return holder ? holder->GetFormat() : nullptr;
}

void CTestShapeOb::InitNew()
{
    CHyperOb::InitNew();
    if (CAnchorHolder* holder = GetAnchorHolder(0))
        holder->SetDefaultSnaps(kSnapMaskEllipse);
}

vtest::LinkedShapes::LinkedShapes(CFormSite& site)
{
    // Line ends find their objects by code.
    a = new CTestShapeOb;
    a->m_strObjectCode = "A";
    const RECT ra{0, 0, 100, 50};
    PlaceObject(site, a, &ra, FALSE, TRUE);
    b = new CTestShapeOb;
    b->m_strObjectCode = "B";
    const RECT rb{200, 0, 300, 50};
    PlaceObject(site, b, &rb, FALSE, TRUE);
    line = new CTestLineOb;
    line->m_strObjectCode = "L";
    const RECT rl{105, 20, 195, 30};
    PlaceObject(site, line, &rl);
    // Both shapes must be on the site by now. The line's rectangle runs from x 105 to 195, which
    // leaves a gap of 5 to A's right side at 100 and to B's left side at 200.
    connected = line->m_link.Reconnect(FALSE);
}

void vtest::SetSnap(CAnchorSnap& s, int id, int type, int dx, int dy, BOOL byPixel)
{
    s.m_nId = id;
    s.m_nType = type;
    s.m_dX = dx;
    s.m_dY = dy;
    s.m_bByPixel = byPixel;
}

void vtest::AppendSnap(CAnchorFmt& fmt, int id, int type, int dx, int dy, BOOL byPixel)
{
    auto* snap = new CAnchorSnap;
    SetSnap(*snap, id, type, dx, dy, byPixel);
    fmt.AddItem(snap);
}

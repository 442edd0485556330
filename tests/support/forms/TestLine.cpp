/*
 * Backs the tests' line and shape objects, which add a link and anchors to the base object.
 */
#include "tests/support/forms/TestLine.h"

IMPLEMENT_SERIAL(CTestLineOb, CHyperOb, 0)
IMPLEMENT_SERIAL(CTestShapeOb, CHyperOb, 0)

CTestLineOb::CTestLineOb() : m_link(this) {}

void CTestLineOb::SetPosition(const RECT* rect)
{
    // Counts every call, whatever the rectangle.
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
    // A shape without holder 0 simply gets no default snaps.
    if (CAnchorHolder* holder = GetAnchorHolder(0))
        holder->SetDefaultSnaps(kSnapMaskEllipse);
}

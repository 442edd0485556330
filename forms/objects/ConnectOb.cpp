#include "forms/objects/ConnectOb.h"

#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

IMPLEMENT_SERIAL(CConnectOb, CBasePolyOb, 0)

// --- CConnectorLink ------------------------------------------------------------------------------

CConnectorLink::CConnectorLink(CConnectOb* owner) : CConnectLink(owner), m_pConnector(owner) {}

void CConnectorLink::GetEndPoints(POINT* first, POINT* second, BOOL reversed, int* firstType, int* secondType) const
{
    (void)reversed, (void)firstType, (void)secondType;
    m_pConnector->GetPoint(first, 0);
    m_pConnector->GetPoint(second, m_pConnector->GetPointCount() - 1);
}

BOOL CConnectorLink::SetEndPoints(const POINT points[2], const int types[2])
{
    (void)types;
    m_pConnector->SetPoint(0, points[0].x, points[0].y);
    m_pConnector->SetPoint(m_pConnector->GetPointCount() - 1, points[1].x, points[1].y);
    m_pConnector->NormalizeShape(TRUE);
    return TRUE;
}

// --- CConnectOb ----------------------------------------------------------------------------------

const ScriptMemberTable CConnectOb::memberTable = {&CBasePolyOb::memberTable, {}};

CConnectOb::CConnectOb() : m_link(this) {}

void CConnectOb::Serialize(CArchive& ar)
{
    CBasePolyOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<DWORD>(m_crLink);
        return;
    }
    if (tag.Read()) {
        DWORD link = 0;
        ar >> link;
        m_crLink = link;
    }
}

void CConnectOb::CopyFrom(CHyperBaseOb* source)
{
    CBasePolyOb::CopyFrom(source);
    if (auto* other = dynamic_cast<CConnectOb*>(source))
        m_link.CopyFrom(other->m_link);
}

void CConnectOb::InitNew()
{
    const CRect place(50, 50, 100, 100);
    SetPosition(&place);
    if (m_aContour.empty())
        m_aContour = {{25, 25}, {-25, -25}};
}

int CConnectOb::CountFreeEnds() const
{
    return (m_link.IsFirstEndAttached() ? 0 : 1) + (m_link.IsSecondEndAttached() ? 0 : 1);
}

BOOL CConnectOb::PostReconnect()
{
    if (m_nFreeEnds >= CountFreeEnds())
        return FALSE;
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kWindowed))
        site->OnObjectEvent(CFormSite::kDeleteRequested, this);
    return TRUE;
}

CRect CConnectOb::RecalcRect()
{
    CFormSite* site = GetSite();
    if (!(site && site->Is(CFormSite::kLoading))) {
        ScalePoints();
        m_link.Reconnect(FALSE);
        if (m_link.IsFirstEndAttached() || m_link.IsSecondEndAttached())
            InvalidateSelection();
        UpdateEndMarks();
        PostReconnect();
    }
    return CBasePolyOb::RecalcRect();
}

void CConnectOb::SetLinePosition(RECT* proposed)
{
    const CRect& saved = Geo().m_rectSaved;
    const LONG dx = proposed->left - saved.left;
    const LONG dy = proposed->top - saved.top;
    GetPoint(&m_ptEnd[0], 0);
    GetPoint(&m_ptEnd[1], GetPointCount() - 1);
    for (POINT& p : m_ptEnd) {
        p.x += dx;
        p.y += dy;
    }
}

int CConnectOb::OnResizing(int handle, RECT* proposed)
{
    (void)handle;
    m_bEndSnapped[0] = m_bEndSnapped[1] = FALSE;
    if (GetStateFlag()) {
        SetLinePosition(proposed);
        m_link.SnapEnds(&m_ptEnd[0], &m_bEndSnapped[0], &m_ptEnd[1], &m_bEndSnapped[1], &m_candidates,
                        kEndMarkSize, nullptr, TRUE);
    }
    return TRUE;
}

int CConnectOb::HitTest(int x, int y)
{
    if (CHyperOb::HitTest(x, y) != CRectTracker::hitMiddle)
        return CRectTracker::hitNothing;
    return HitTestBody(x, y, CRectTracker::hitMiddle);
}

void CConnectOb::GetEndBoxes(RECT* box0, RECT* box1)
{
    CFormSite* site = GetSite();
    const int zoom = site ? site->GetZoom() : 100;
    const int size = Geo().m_nHandleSize;
    RECT* boxes[2] = {box0, box1};
    for (int i = 0; i < 2; ++i) {
        POINT p;
        GetPoint(&p, i == 0 ? 0 : GetPointCount() - 1);
        const int cx = MulDiv(p.x, zoom, 100);
        const int cy = MulDiv(p.y, zoom, 100);
        *boxes[i] = CRect(cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size);
    }
}

BOOL CConnectOb::HitTestRun(int x, int y, UINT message)
{
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kEditingPoints))
        return DeletePoint(x, y);
    (void)message;
    const int zoom = site ? site->GetZoom() : 100;
    const CPoint scaled(MulDiv(x, zoom, 100), MulDiv(y, zoom, 100));
    CRect boxes[2];
    GetEndBoxes(&boxes[0], &boxes[1]);
    for (const CRect& box : boxes)
        if (box.PtInRect(scaled)) {
            SetViewCursor(site && site->Is(CFormSite::kShowingSnapPoints) ? kCursorMovePoint : kCursorConnectorEnd);
            return TRUE;
        }
    return FALSE;
}

void CConnectOb::Draw(CDC* dc)
{
    if (!m_bHidden)
        CBasePolyOb::Draw(dc);
}

void CConnectOb::DrawGeometry(CDC* dc)
{
    if (m_bHidden || !dc)
        return;
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kEditingPoints) && IsSelected())
        DrawPoints(dc);
    if (!IsSelected()) {
        CBasePolyOb::DrawGeometry(dc);
        return;
    }
    CRect boxes[2];
    GetEndBoxes(&boxes[0], &boxes[1]);
    const HyperHandleColors& colours = site ? site->Design().GetHandleColors() : HyperHandleColors{};
    const CPoint scroll = site ? site->GetScrollPosition() : CPoint(0, 0);
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CPen pen(PS_SOLID, 1, colours.crHandle);
    dc->SelectObject(&pen);
    for (int i = 0; i < 2; ++i) {
        const BOOL attached = i == 0 ? m_link.IsFirstEndAttached() : m_link.IsSecondEndAttached();
        // A free end shows yellow.
        CBrush brush(attached ? colours.crAttached : RGB(255, 255, 0));
        dc->SelectObject(&brush);
        CRect box = boxes[i];
        box.OffsetRect(-scroll.x, -scroll.y);
        dc->Rectangle(&box);
        dc->SelectStockObject(NULL_BRUSH);
    }
    dc->RestoreDC(saved);
}


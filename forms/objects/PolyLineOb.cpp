#include "forms/objects/PolyLineOb.h"

#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/objects/PointTracker.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/draw/DC.h"
#include "platform/draw/KeyState.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

IMPLEMENT_SERIAL(CBasePolyOb, C1DOb, 0)
IMPLEMENT_SERIAL(CPolyLineOb, CBasePolyOb, 0)

// The polyline tool's segments are lines until they become one polyline.
BOOL IsPolylineCommand(UINT command) { return command == kCmdToolPolyline; }

namespace {

BOOL SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

BOOL NearPoints(const POINT& a, const POINT& b)
{
    return std::abs(a.x - b.x) <= CBasePolyOb::kNearReach && std::abs(a.y - b.y) <= CBasePolyOb::kNearReach;
}

CRect BoundingBox(const std::vector<POINT>& points)
{
    CRect box(points.front().x, points.front().y, points.front().x, points.front().y);
    for (const POINT& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

} // namespace

// --- CBasePolyOb: points -------------------------------------------------------------------------

BOOL CBasePolyOb::IsShapeRotated() const { return m_pTracker && m_pTracker->m_dAngle != 0.0; }

std::vector<POINT> CBasePolyOb::AbsolutePoints()
{
    const CPoint centre = Geo().GetCenter();
    std::vector<POINT> points = m_aContour;
    for (POINT& p : points) {
        p.x += centre.x;
        p.y += centre.y;
    }
    return points;
}

void CBasePolyOb::GetPoint(POINT* out, int index)
{
    *out = POINT{0, 0};
    if (index < 0 || index >= GetPointCount())
        return;
    if (IsShapeRotated()) {
        GetRotatedPoint(out, index);
        return;
    }
    const CPoint centre = Geo().GetCenter();
    const POINT& p = m_aContour[static_cast<size_t>(index)];
    *out = POINT{centre.x + p.x, centre.y + p.y};
}

void CBasePolyOb::SetPoint(int index, int x, int y)
{
    if (IsShapeRotated() || index < 0 || index >= GetPointCount())
        return;
    const CPoint centre = Geo().GetCenter();
    m_aContour[static_cast<size_t>(index)] = POINT{x - centre.x, y - centre.y};
}

void CBasePolyOb::GetRotatedPoint(POINT* out, int index)
{
    (void)index;
    *out = POINT{0, 0};
}

void CBasePolyOb::GetPointHandleRect(RECT* out, int index)
{
    POINT p;
    GetPoint(&p, index);
    *out = CRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
}

BOOL CBasePolyOb::IsNear(int x1, int y1, int x2, int y2) { return NearPoints(POINT{x1, y1}, POINT{x2, y2}); }

BOOL CBasePolyOb::IsClosed()
{
    const int count = GetPointCount();
    return count > 2 && SamePoint(m_aContour.front(), m_aContour.back());
}

// A closed shape keeps three corners and the duplicate, an open one two points.
BOOL CBasePolyOb::CanDeletePoint() { return GetPointCount() > (IsClosed() ? 4 : 2); }

BOOL CBasePolyOb::DeletePointAt(int index)
{
    const int count = GetPointCount();
    if (index < 0 || index >= count)
        return FALSE;
    if (IsClosed()) {
        if (index == count - 1)
            index = 0;
        // The duplicate follows the new first point.
        if (index == 0)
            m_aContour.back() = m_aContour[1];
    }
    m_aContour.erase(m_aContour.begin() + index);
    return TRUE;
}

void CBasePolyOb::NormalizeShape(BOOL relative)
{
    if (m_aContour.empty())
        return;
    std::vector<POINT> points = relative ? AbsolutePoints() : m_aContour;
    const CRect box = BoundingBox(points);
    SetPosition(&box);
    const CPoint centre = Geo().GetCenter();
    for (POINT& p : points) {
        p.x -= centre.x;
        p.y -= centre.y;
    }
    m_aContour = std::move(points);
}

void CBasePolyOb::ScalePoints()
{
    if (m_aContour.empty())
        return;
    CHyperTracker& geo = Geo();
    // The unturned rectangle: a turned shape's drawing rectangle holds its turned points.
    CRect target = geo.m_rectReference;
    const CPoint centre = geo.GetCenter();
    target.OffsetRect(-centre.x, -centre.y);
    const CRect box = BoundingBox(m_aContour);
    if (target == box)
        return;
    const long long bw = box.Width();
    const long long bh = box.Height();
    for (POINT& p : m_aContour) {
        if (bw != 0)
            p.x = static_cast<LONG>(p.x * static_cast<long long>(target.Width()) / bw);
        if (bh != 0)
            p.y = static_cast<LONG>(p.y * static_cast<long long>(target.Height()) / bh);
    }
}

BOOL CBasePolyOb::IsTransparent() { return m_crBack == static_cast<COLORREF>(-1) && m_nHatchStyle == kHatchNone; }

// --- CBasePolyOb: archive, properties, copy ------------------------------------------------------

void CBasePolyOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        const DWORD fill = (static_cast<DWORD>(m_nHatchStyle) & 0xFFFF) | (static_cast<DWORD>(m_nShadowStyle) << 16);
        ar << static_cast<LONG>(m_nPenStyle) << static_cast<LONG>(m_nPenWidth) << static_cast<DWORD>(m_crBack)
           << static_cast<DWORD>(m_crFore) << static_cast<LONG>(m_nArrowhead)
           << static_cast<WORD>(m_nArrowheadHeight & 0xFFFF) << fill;
        const int count = std::min(GetPointCount(), kMaxPoints);
        ar << static_cast<WORD>(count);
        for (int i = 0; i < count; ++i)
            ar << static_cast<LONG>(m_aContour[static_cast<size_t>(i)].x)
               << static_cast<LONG>(m_aContour[static_cast<size_t>(i)].y);
        return;
    }
    tag.Read();
    LONG style = 0, width = 0, arrowhead = 0;
    DWORD back = 0, fore = 0, fill = 0;
    WORD height = 0, count = 0;
    ar >> style >> width >> back >> fore >> arrowhead >> height >> fill >> count;
    // Twice the width and one must fit a side (16 bits in files); more is damage.
    if (width < 0 || width > 0x7FFF)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    ar.CheckCount(count, 8);
    std::vector<POINT> points(count);
    for (POINT& p : points) {
        LONG x = 0, y = 0;
        ar >> x >> y;
        // Points lie around the centre of a shape whose sides fit 16 bits:
        // one further out is damage, and would overflow the drawing.
        if (x < -0xFFFF || x > 0xFFFF || y < -0xFFFF || y > 0xFFFF)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        p = POINT{x, y};
    }
    m_nPenStyle = style;
    m_nPenWidth = width;
    m_crBack = back;
    m_crFore = fore;
    m_nArrowhead = arrowhead;
    m_nArrowheadHeight = height;
    m_nHatchStyle = static_cast<int>(fill & 0xFFFF);
    m_nShadowStyle = static_cast<int>(fill >> 16);
    m_aContour = std::move(points);
}

CPropOb* CBasePolyOb::CreateProperty(UINT propertyId, int context)
{
    CPropOb* made = C1DOb::CreateProperty(propertyId, context);
    if (made && propertyId == kIdsPropBackColor && !IsClosed()) {
        // An open shape has no inside to fill.
        delete made;
        return nullptr;
    }
    return made;
}

void CBasePolyOb::CopyFrom(CHyperBaseOb* source)
{
    C1DOb::CopyFrom(source);
    if (auto* other = dynamic_cast<CBasePolyOb*>(source))
        m_aContour = other->m_aContour;
}

int CBasePolyOb::DrawHandlesHook(CWnd* clipWindow, CDC* dc, CWnd* window, BOOL erase)
{
    return CHyperOb::DrawHandlesHook(clipWindow, dc, window, erase);
}

// --- CBasePolyOb: drawing ------------------------------------------------------------------------

void CBasePolyOb::DrawShadow(CDC* dc)
{
    int style = 0;
    if (!GetShadowStyle(&style) || style == 0 || m_aContour.empty())
        return;
    CSize offset(kShadowOffset, kShadowOffset);
    if (style == 1)
        offset = CSize(-kShadowOffset, -kShadowOffset);
    else if (style == 3)
        offset = CSize(-kShadowOffset, kShadowOffset);
    else if (style == 4)
        offset = CSize(kShadowOffset, -kShadowOffset);
    std::vector<POINT> points = AbsolutePoints();
    for (POINT& p : points) {
        p.x += offset.cx;
        p.y += offset.cy;
    }
    CBrush brush(GetSysColor(COLOR_BTNSHADOW));
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(points.data(), static_cast<int>(points.size()));
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CBasePolyOb::DrawArrowheads(CDC* dc)
{
    const int count = GetPointCount();
    if (m_nArrowhead == 0 || IsClosed() || count < 2)
        return;
    COLORREF colour = 0;
    GetForeColor(&colour);
    CBrush brush(colour);
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    POINT a, b;
    if (m_nArrowhead & 1) {
        GetPoint(&a, 1);
        GetPoint(&b, 0);
        DrawArrow(dc, a.x, a.y, b.x, b.y, m_nArrowheadHeight);
    }
    if (m_nArrowhead & 2) {
        GetPoint(&a, count - 2);
        GetPoint(&b, count - 1);
        DrawArrow(dc, a.x, a.y, b.x, b.y, m_nArrowheadHeight);
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CBasePolyOb::Draw(CDC* dc)
{
    if (IsShapeRotated()) {
        DrawRotated(dc);
        DrawArrowheads(dc);
        return;
    }
    if (m_aContour.empty())
        return;
    COLORREF back = 0, colour = 0;
    GetBackColor(&back);
    GetForeColor(&colour);
    const int hatch = m_nHatchStyle;
    if (m_nPenWidth == 0 && hatch == kHatchNone)
        colour = back;
    if (IsTransparent() && m_nPenWidth == 0)
        return;
    const std::vector<POINT> points = AbsolutePoints();
    DrawShadow(dc);
    CPen pen(m_nPenStyle, HyperPenWidthAtZoom(*this, m_nPenWidth), colour);
    CPen* oldPen = dc->SelectObject(&pen);
    const int count = static_cast<int>(points.size());
    if (!IsClosed() || IsTransparent()) {
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->Polyline(points.data(), count);
        dc->SetBkMode(oldMode);
    } else {
        CBrush brush;
        if (hatch == kHatchNone)
            brush.CreateSolidBrush(back);
        else
            brush.CreateHatchBrush(hatch, colour);
        CBrush* oldBrush = dc->SelectObject(&brush);
        const COLORREF oldBack = dc->SetBkColor(back);
        dc->Polygon(points.data(), count);
        dc->SetBkColor(oldBack);
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldPen);
    DrawArrowheads(dc);
}

void CBasePolyOb::DrawPoints(CDC* dc)
{
    CFormSite* site = GetSite();
    if (!site || !dc)
        return;
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
    CBrush brush(GetSysColor(COLOR_BTNTEXT));
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    const int count = GetPointCount();
    for (int i = 0; i < count; ++i) {
        if ((i == 0 || i == count - 1) && !AreEndsEditable())
            continue;
        POINT p;
        GetPoint(&p, i);
        site->DocToClient(&p);
        // The handle keeps its pixel size at every zoom.
        dc->Rectangle(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    }
    dc->RestoreDC(saved);
}

void CBasePolyOb::DrawGeometry(CDC* dc)
{
    CFormSite* site = GetSite();
    if (site && site->Is(CFormSite::kEditingPoints) && IsSelected()) {
        DrawPoints(dc);
        return;
    }
    C1DOb::DrawGeometry(dc);
}

// --- CBasePolyOb: hit tests and point editing ----------------------------------------------------

int CBasePolyOb::HitTestBody(int x, int y, int inside)
{
    const std::vector<POINT> points = AbsolutePoints();
    if (points.empty())
        return CRectTracker::hitNothing;
    if (IsTransparent() || !IsClosed()) {
        const int t = ThinShapeTolerance(*this);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            if (PointNearSegment(x, y, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, t))
                return CRectTracker::hitMiddle;
        return CRectTracker::hitNothing;
    }
    if (CRgn::PtInPolygon(points.data(), static_cast<int>(points.size()), WINDING, POINT{x, y}))
        return inside;
    return CRectTracker::hitNothing;
}

int CBasePolyOb::PointHandleAt(int x, int y)
{
    const int count = GetPointCount();
    for (int i = 0; i < count; ++i) {
        CRect handle;
        GetPointHandleRect(&handle, i);
        if (!handle.PtInRect(CPoint(x, y)))
            continue;
        if ((i == 0 || i == count - 1) && !AreEndsEditable())
            return kFixedEnd;
        return i;
    }
    return -1;
}

int CBasePolyOb::SegmentAt(int x, int y)
{
    const int t = ThinShapeTolerance(*this, TRUE);
    const int count = GetPointCount();
    for (int i = 0; i + 1 < count; ++i) {
        POINT a, b;
        GetPoint(&a, i);
        GetPoint(&b, i + 1);
        if (PointNearSegment(x, y, a.x, a.y, b.x, b.y, t))
            return i;
    }
    return -1;
}

int CBasePolyOb::DeletePoint(int x, int y)
{
    const int handle = PointHandleAt(x, y);
    if (handle == kFixedEnd)
        return FALSE;
    if (handle >= 0) {
        SetViewCursor(GetKeyState(VK_CONTROL) < 0 && CanDeletePoint() ? kCursorDeletePoint : kCursorMovePoint);
        return TRUE;
    }
    if (SegmentAt(x, y) >= 0) {
        SetViewCursor(kCursorInsertPoint);
        return TRUE;
    }
    return FALSE;
}

void CBasePolyOb::RemoveRedundantPoint(BOOL inserted, int index)
{
    (void)inserted;
    const int count = GetPointCount();
    if (count < 2)
        return;
    if (!IsClosed() && count > 2 && NearPoints(m_aContour.back(), m_aContour.front())) {
        // The ends met: the shape closes.
        m_aContour.back() = m_aContour.front();
        return;
    }
    const BOOL closed = IsClosed();
    for (int k = index - 2; k <= index + 2; ++k) {
        const int a = ((k % count) + count) % count;
        const int b = (a + 1) % count;
        if (closed && a == count - 1)
            continue; // the duplicate and the first point are one
        if (!NearPoints(m_aContour[static_cast<size_t>(a)], m_aContour[static_cast<size_t>(b)]))
            continue;
        if (CanDeletePoint())
            DeletePointAt(a);
        return;
    }
}

int CBasePolyOb::MovePoint(POINT clicked)
{
    CFormSite* site = GetSite();
    // A turned shape's points have no unturned place to edit.
    if (!site || IsShapeRotated())
        return FALSE;
    CPoint at(clicked);
    site->ClientToDoc(&at);
    const int count = GetPointCount();
    const int index = PointHandleAt(at.x, at.y);
    const int segment = index == -1 ? SegmentAt(at.x, at.y) : -1;
    if (index == kFixedEnd || (index == -1 && segment == -1))
        return FALSE;
    auto undo = std::make_unique<CHyperUndoState>(site, kActionEditPoints);
    const BOOL closed = IsClosed();
    const BOOL inserting = index < 0;
    POINT dragged, previous, next;
    if (!inserting) {
        GetPoint(&dragged, index);
        GetPoint(&previous, index > 0 ? index - 1 : (closed ? count - 2 : count - 1));
        GetPoint(&next, (index + 1) % count);
        if (GetKeyState(VK_CONTROL) < 0 && CanDeletePoint()) {
            DeletePointAt(index);
            NormalizeShape(TRUE);
            OnUpdate(TRUE, FALSE);
            site->Design().PushUndo(undo.release(), FALSE);
            return TRUE;
        }
    } else {
        dragged = at;
        GetPoint(&previous, segment);
        GetPoint(&next, segment + 1);
    }
    const POINT startForm = dragged;
    for (POINT* p : {&dragged, &previous, &next})
        site->DocToClient(p);
    const BOOL freePlacement = IgnoresGridSnap();
    CRect client;
    site->Window().GetClientArea(&client);
    CPointTracker tracker(dragged.x, dragged.y, previous.x, previous.y, next.x, next.y,
                          freePlacement ? 0 : site->GetStep(TRUE).cx, freePlacement ? 0 : site->GetStep(TRUE).cy, client.left, client.top,
                          client.right, client.bottom);
    tracker.m_bNoPrevious = !inserting && !closed && index == 0;
    tracker.m_bNoNext = !inserting && !closed && index == count - 1;
    CPoint dropped(tracker.Track(site, dragged.x, dragged.y, nullptr));
    site->ClientToDoc(&dropped);
    const BOOL moved = dropped.x != startForm.x || dropped.y != startForm.y;
    if (moved) {
        if (!inserting) {
            SetPoint(index, dropped.x, dropped.y);
            if (index == 0 && closed)
                SetPoint(count - 1, dropped.x, dropped.y);
        } else {
            const CPoint centre = Geo().GetCenter();
            m_aContour.insert(m_aContour.begin() + segment + 1, POINT{dropped.x - centre.x, dropped.y - centre.y});
        }
        RemoveRedundantPoint(inserting, inserting ? segment + 1 : index);
        NormalizeShape(TRUE);
        OnUpdate(TRUE, FALSE);
        site->Design().PushUndo(undo.release(), FALSE);
    }
    // The press was on the shape's points: taken, moved or not.
    return TRUE;
}

int CBasePolyOb::InsertPoint(int x, int y)
{
    if (m_aContour.empty())
        return FALSE;
    if (CFormSite* site = GetSite())
        site->Design().PushUndo(new CHyperUndoState(site, kActionEditPoints), FALSE);
    std::vector<POINT> points = AbsolutePoints();
    if (IsClosed()) {
        const int handle = PointHandleAt(x, y);
        if (handle > 0 && handle < GetPointCount() - 1) {
            // That point comes first; the duplicate follows it.
            points.pop_back();
            std::rotate(points.begin(), points.begin() + handle, points.end());
            points.push_back(points.front());
        }
        const CRect r = GetDrawRect();
        const int cx = (r.left + r.right + 1) / 2;
        const int cy = (r.top + r.bottom + 1) / 2;
        points.front() = POINT{(3 * points.front().x + cx) / 4, (3 * points.front().y + cy) / 4};
    } else {
        points.push_back(points.front());
    }
    const CPoint centre = Geo().GetCenter();
    for (POINT& p : points) {
        p.x -= centre.x;
        p.y -= centre.y;
    }
    m_aContour = std::move(points);
    NormalizeShape(TRUE);
    OnUpdate(TRUE, FALSE);
    return TRUE;
}

// --- CBasePolyOb script members ------------------------------------------------------------------

namespace {

constexpr ScriptParam kSetPointParams[] = {{VT_I4, "Index"}, {VT_I4, "X"}, {VT_I4, "Y"}};
constexpr ScriptParam kIndexParam[] = {{VT_I4, "Index"}};

constexpr ScriptMemberEntry kBasePolyObMembers[] = {
    {"NumberOfPoints", CBasePolyOb::kDispidNumberOfPoints, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CBasePolyOb, &CBasePolyOb::ScriptGetNumberOfPoints>, nullptr},
    {"SetPoint", CBasePolyOb::kDispidSetPoint, ScriptMemberKind::Method, VT_EMPTY, kSetPointParams,
     &ScriptMember<CBasePolyOb, &CBasePolyOb::ScriptSetPoint>, nullptr},
    {"GetPointX", CBasePolyOb::kDispidGetPointX, ScriptMemberKind::Method, VT_I4, kIndexParam,
     &ScriptMember<CBasePolyOb, &CBasePolyOb::ScriptGetPointX>, nullptr},
    {"GetPointY", CBasePolyOb::kDispidGetPointY, ScriptMemberKind::Method, VT_I4, kIndexParam,
     &ScriptMember<CBasePolyOb, &CBasePolyOb::ScriptGetPointY>, nullptr},
};

} // namespace

const ScriptMemberTable CBasePolyOb::memberTable = {&C1DOb::memberTable, kBasePolyObMembers};

HRESULT CBasePolyOb::ScriptGetNumberOfPoints(ScriptCall& call) { return call.Return(static_cast<LONG>(GetPointCount())); }

HRESULT CBasePolyOb::ScriptSetPoint(ScriptCall& call)
{
    if (call.ArgCount() < 3)
        return DISP_E_BADPARAMCOUNT;
    LONG v[3] = {0, 0, 0};
    for (UINT i = 0; i < 3; ++i)
        if (const HRESULT hr = ScriptToLong(call.ArgValue(i), &v[i]); FAILED(hr))
            return hr;
    if (v[0] < 0 || v[0] >= GetPointCount() || IsShapeRotated())
        return S_OK;
    SetPoint(v[0], v[1], v[2]);
    InvalidateSelection();
    NormalizeShape(TRUE);
    InvalidateSelection();
    return S_OK;
}

HRESULT CBasePolyOb::ScriptGetPointX(ScriptCall& call)
{
    LONG index = 0;
    if (call.ArgCount() < 1)
        return DISP_E_BADPARAMCOUNT;
    if (const HRESULT hr = ScriptToLong(call.ArgValue(0), &index); FAILED(hr))
        return hr;
    POINT p;
    GetPoint(&p, index);
    return call.Return(static_cast<LONG>(p.x));
}

HRESULT CBasePolyOb::ScriptGetPointY(ScriptCall& call)
{
    LONG index = 0;
    if (call.ArgCount() < 1)
        return DISP_E_BADPARAMCOUNT;
    if (const HRESULT hr = ScriptToLong(call.ArgValue(0), &index); FAILED(hr))
        return hr;
    POINT p;
    GetPoint(&p, index);
    return call.Return(static_cast<LONG>(p.y));
}

// --- CPolyLineOb ---------------------------------------------------------------------------------

const ScriptMemberTable CPolyLineOb::memberTable = {&CBasePolyOb::memberTable, {}};

CPolyLineOb::CPolyLineOb() : m_anchors(this) { m_aRotatedContour.clear(); }

void CPolyLineOb::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        CBasePolyOb::Serialize(ar);
        return;
    }
    // A lower version is the object base's own tag: a file from before the
    // polyline had snap points.
    if (tag.Read() && tag.GetVersion() < kArchiveVersion) {
        m_bOldFile = TRUE;
        tag.Unread();
    }
    struct ClearFlag {
        BOOL& flag;
        ~ClearFlag() { flag = FALSE; }
    } clear{m_bOldFile};
    CBasePolyOb::Serialize(ar);
}

void CPolyLineOb::SerializePoints(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kNoConnectionMarker;
        return;
    }
    DWORD first = 0;
    ar >> first;
    if (first == kNoConnectionMarker)
        return;
    // An old connection record: read and dropped.
    BYTE flag = 0;
    WORD count = 0;
    ar >> flag >> count;
    ar.CheckCount(count, 2 + 1);
    for (WORD i = 0; i < count; ++i) {
        SHORT index = 0;
        CString code;
        ar >> index >> code;
    }
}

CAnchorHolder* CPolyLineOb::GetAnchorHolder(int which)
{
    if (m_bOldFile)
        return nullptr;
    return GetGroupAnchorHolder(which, &m_anchors);
}

void CPolyLineOb::OnUpdate(BOOL redraw, int hint)
{
    if (!IsShapeRotated() && m_aRotatedContour.empty())
        ScalePoints();
    CBasePolyOb::OnUpdate(redraw, hint);
}

void CPolyLineOb::Refresh(BOOL recalc)
{
    ScalePoints();
    CHyperOb::OnUpdate(recalc, 0);
}

CPropOb* CPolyLineOb::CreateProperty(UINT propertyId, int context)
{
    CPropOb* made = CBasePolyOb::CreateProperty(propertyId, context);
    if (made && (propertyId == kIdsPropArrowhead || propertyId == kIdsPropArrowheadHeight) && IsClosed()) {
        // Arrowheads are drawn on open shapes only.
        delete made;
        return nullptr;
    }
    return made;
}

int CPolyLineOb::HitTest(int x, int y)
{
    const int hit = CHyperOb::HitTest(x, y);
    if (hit == CRectTracker::hitMiddle && !IsShapeRotated())
        return HitTestBody(x, y, CRectTracker::hitMiddle);
    return hit;
}

void CPolyLineOb::InitNew()
{
    if (m_aContour.empty()) {
        const CRect place(50, 50, 100, 100);
        SetPosition(&place);
        m_aContour = {{-24, -24}, {25, -24}, {-24, 25}, {-24, -24}};
    }
    m_anchors.SetDefaultSnaps(0);
    CHyperDrawOb::InitNew();
}

int CPolyLineOb::SetPoints(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    m_aContour.assign(points, points + count);
    NormalizeShape(FALSE);
    return TRUE;
}

double CPolyLineOb::GetDefaultAngle(const RECT& rect)
{
    if (m_aRotatedContour.empty() && IsShapeRotated())
        UpdateRotatedContour();
    std::vector<POINT> turned = m_aRotatedContour;
    CHyperOb::SetRotation(0.0);
    const int cx = (rect.left + rect.right + 1) / 2;
    const int cy = (rect.top + rect.bottom + 1) / 2;
    if (turned.size() == m_aContour.size())
        for (size_t i = 0; i < turned.size(); ++i)
            m_aContour[i] = POINT{turned[i].x - cx, turned[i].y - cy};
    m_aRotatedContour.clear();
    const CRect drawn = GetDrawRect();
    SetBoundsRect(&drawn);
    return 0.0;
}

BOOL CPolyLineOb::GetHatchStyle(int* out)
{
    if (out)
        *out = m_nHatchStyle;
    return IsClosed();
}

BOOL CPolyLineOb::GetShadowStyle(int* out)
{
    if (out)
        *out = m_nShadowStyle;
    return IsClosed() && !IsShapeRotated();
}

void CPolyLineOb::GetRotatedPoint(POINT* out, int index)
{
    *out = POINT{0, 0};
    if (m_aRotatedContour.empty() && IsShapeRotated())
        UpdateRotatedContour();
    if (index >= 0 && index < static_cast<int>(m_aRotatedContour.size()))
        *out = m_aRotatedContour[static_cast<size_t>(index)];
}

BOOL CPolyLineOb::ChainLinesToPoints(const CObArray* lines, std::vector<POINT>* out)
{
    if (!lines || lines->GetSize() < 2)
        return FALSE;
    const int n = static_cast<int>(lines->GetSize());
    std::vector<POINT> starts(static_cast<size_t>(n)), ends(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto* line = dynamic_cast<CHyperOb*>(lines->GetAt(i));
        CConnectLink* link = line ? line->GetEndMarks() : nullptr;
        if (!link)
            return FALSE;
        // A drawn segment starts at its end 1 and ends at its end 0.
        POINT s{0, 0}, e{0, 0};
        link->GetEndPoints(&s, &e, !link->IsReversed(), nullptr, nullptr);
        starts[static_cast<size_t>(i)] = s;
        ends[static_cast<size_t>(i)] = e;
    }
    for (size_t i = 1; i < starts.size(); ++i) {
        BOOL joined = FALSE;
        for (int attempt = 0; attempt < 2 && !joined; ++attempt) {
            if (NearPoints(starts[i], ends[i - 1])) {
                joined = TRUE;
            } else if (NearPoints(ends[i], ends[i - 1])) {
                std::swap(starts[i], ends[i]);
                joined = TRUE;
            } else if (i == 1 && attempt == 0) {
                // The first segment may have been drawn the other way.
                std::swap(starts[0], ends[0]);
            } else {
                return FALSE;
            }
        }
        if (!joined)
            return FALSE;
    }
    if (out) {
        out->assign(static_cast<size_t>(n) + 1, POINT{0, 0});
        (*out)[0] = starts[0];
        for (size_t i = 1; i < starts.size(); ++i)
            (*out)[i] = POINT{(ends[i - 1].x + starts[i].x) / 2, (ends[i - 1].y + starts[i].y) / 2};
        POINT last = ends.back();
        if (NearPoints(last, (*out)[0]))
            last = (*out)[0];
        out->back() = last;
    }
    return TRUE;
}

CPolyLineOb* CPolyLineOb::CreateFromLines(const CObArray* lines)
{
    if (lines && lines->GetSize() > 0 && !ChainLinesToPoints(lines, nullptr))
        return nullptr;
    return new CPolyLineOb;
}

BOOL CPolyLineOb::SetPointsFromLines(const CObArray* lines)
{
    std::vector<POINT> points;
    if (!ChainLinesToPoints(lines, &points))
        return FALSE;
    return SetPoints(points.data(), static_cast<int>(points.size()));
}

/*
 * Works out where the snap points of a form object lie, stores and compares them, draws them in
 * the design view and passes moves of the object on to its attached lines. A position is found in
 * steps: CAnchorHolder::GetSnapPoint picks the rectangle and angle, CAnchorFmt::ComputePoint finds
 * the record and adds its offset, and AnchorReferencePoint supplies the corner, side or middle the
 * offset starts from. Lines refer to a point by object code and point id, so an id has to stay
 * with its point while ends are attached. The attached counts in the records decide whether a
 * point may be removed and whether lines need refreshing.
 */
#include "forms/kit/AnchorFmt.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/script/FormSite.h"
#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"

#include <algorithm>
#include <limits>

IMPLEMENT_SERIAL(CAnchorFmt, CHyperListFmt, 0)

POINT AnchorReferencePoint(const RECT& r, int type)
{
    switch (type) {
    case kSnapTopLeft: return {r.left, r.top};
    case kSnapTopRight: return {r.right, r.top};
    case kSnapBottomRight: return {r.right, r.bottom};
    case kSnapBottomLeft: return {r.left, r.bottom};
    // Middles are halved with integer division, so an odd sum loses its half: top 20 and bottom 61
    // give 40.
    case kSnapTop: return {(r.left + r.right) / 2, r.top};
    case kSnapRight: return {r.right, (r.top + r.bottom) / 2};
    case kSnapBottom: return {(r.left + r.right) / 2, r.bottom};
    case kSnapLeft: return {r.left, (r.top + r.bottom) / 2};
    case kSnapMiddle: return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    default: return {0, 0};
    }
}

// --- CAnchorSnap -------------------------------------------------------------------------

void CAnchorSnap::CopyFrom(const CAnchorSnap& o)
{
    // The id and the attached counts are copied too, so the copy answers to the same id as its
    // source.
    m_nId = o.m_nId;
    m_nType = o.m_nType;
    m_dX = o.m_dX;
    m_dY = o.m_dY;
    m_bByPixel = o.m_bByPixel;
    m_nSnappedIn = o.m_nSnappedIn;
    m_nSnappedOut = o.m_nSnappedOut;
    m_nMaxSnappedIn = o.m_nMaxSnappedIn;
    m_nMaxSnappedOut = o.m_nMaxSnappedOut;
    m_nGridOffset = o.m_nGridOffset;
    m_clrColor = o.m_clrColor;
    m_bUseColor = o.m_bUseColor;
    m_strTip = o.m_strTip;
}

// The id is left out, so two points that differ only in number are equal. The attached counts do
// take part: attaching a line to one of two equal points makes them differ.
BOOL CAnchorSnap::IsEqual(const CAnchorSnap& o) const
{
    return m_nType == o.m_nType && m_dX == o.m_dX && m_dY == o.m_dY && m_bByPixel == o.m_bByPixel
        && m_nSnappedIn == o.m_nSnappedIn && m_nSnappedOut == o.m_nSnappedOut
        && m_nMaxSnappedIn == o.m_nMaxSnappedIn && m_nMaxSnappedOut == o.m_nMaxSnappedOut
        && m_nGridOffset == o.m_nGridOffset && m_clrColor == o.m_clrColor && m_bUseColor == o.m_bUseColor
        && m_strTip == o.m_strTip;
}

// First ends and second ends have separate counts and limits, so a point full for one kind may
// still take the other. With a maximum of 99, a count of 98 is accepted and 99 is refused; a
// maximum of 0 refuses at once, and kNoLimit skips the comparison.
BOOL CAnchorSnap::CanTakeEnd(BOOL firstEnd) const
{
    const int count = firstEnd ? m_nSnappedIn : m_nSnappedOut;
    const int maximum = firstEnd ? m_nMaxSnappedIn : m_nMaxSnappedOut;
    return maximum == kNoLimit || count < maximum;
}

// Writing and reading must keep the same field order and widths, since nothing in the data names a
// field. The 16-bit fields are signed, so a limit of -1 comes back as -1.
void CAnchorSnap::Serialize(CArchive& ar)
{
    // A plain record: the tag carries no class of its own.
    ObjectArchiveTag tag(ar, nullptr, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<SHORT>(m_nType);
        ar << static_cast<LONG>(m_dX) << static_cast<LONG>(m_dY);
        ar << static_cast<LONG>(m_bByPixel);
        ar << static_cast<SHORT>(m_nId);
        ar << static_cast<SHORT>(m_nSnappedIn) << static_cast<SHORT>(m_nMaxSnappedIn);
        ar << static_cast<SHORT>(m_nSnappedOut) << static_cast<SHORT>(m_nMaxSnappedOut);
        ar << static_cast<SHORT>(m_nGridOffset);
        ar << static_cast<DWORD>(m_clrColor) << static_cast<LONG>(m_bUseColor);
        const BOOL hasTip = !m_strTip.IsEmpty();
        // A flag byte goes before the tip, and the string itself is written only when there is
        // one.
        ar << static_cast<BYTE>(hasTip ? 1 : 0);
        if (hasTip)
            ar << m_strTip;
        return;
    }
    const BOOL tagged = tag.Read();
    const int version = tag.GetVersion();
    SHORT s = 0;
    LONG l = 0;
    ar >> s;
    m_nType = s;
    ar >> l;
    m_dX = l;
    ar >> l;
    m_dY = l;
    ar >> l;
    m_bByPixel = l;
    ar >> s;
    m_nId = s;
    // An untagged record ends after the id. The counts, limits, grid offset, colour and tip then
    // keep the values the object already had, which for a fresh point are its defaults.
    if (!tagged)
        return;
    ar >> s;
    m_nSnappedIn = s;
    ar >> s;
    m_nMaxSnappedIn = s;
    ar >> s;
    m_nSnappedOut = s;
    ar >> s;
    m_nMaxSnappedOut = s;
    ar >> s;
    m_nGridOffset = s;
    // The colour pair is read from version 1 on and the tip from version 2 on. A new field belongs
    // at the end, behind a higher version, or older data would be read out of step.
    if (version >= 1) {
        DWORD colour = 0;
        ar >> colour >> l;
        m_clrColor = colour;
        m_bUseColor = l;
    }
    if (version >= 2) {
        BYTE hasTip = 0;
        ar >> hasTip;
        m_strTip.Empty();
        // Any flag other than 1 means that no string follows, and the tip stays empty.
        if (hasTip == 1)
            ar >> m_strTip;
    }
}

// --- CAnchorFmt --------------------------------------------------------------------------

void CAnchorFmt::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<SHORT>(m_nNextId) << static_cast<SHORT>(m_nLimit);
        CHyperListFmt::Serialize(ar);
        return;
    }
    // Loading replaces the list, so the old points go before the records are read.
    RemoveAll();
    const BOOL tagged = tag.Read();
    SHORT s = 0;
    ar >> s;
    m_nNextId = s;
    // Only tagged data carries the limit; without a tag m_nLimit keeps its present value. Both
    // numbers come before the base class's records, in the order in which they were stored.
    if (tagged) {
        ar >> s;
        m_nLimit = s;
    }
    CHyperListFmt::Serialize(ar);
}

CHyperListFmt* CAnchorFmt::CopyFrom(const CHyperListFmt* other)
{
    CHyperListFmt::CopyFrom(other);
    // The base class copies first; next id and limit follow only when the source is an anchor list
    // too. Points numbered afterwards then continue from the source's next id.
    if (const auto* o = dynamic_cast<const CAnchorFmt*>(other)) {
        m_nNextId = o->m_nNextId;
        m_nLimit = o->m_nLimit;
    }
    return this;
}

// InitItem is virtual, so a derived list can change the starting values without replacing this
// method. The new point still has id -1; SetDefaultSnaps numbers the points it makes.
CObject* CAnchorFmt::NewItem() const
{
    auto* snap = new CAnchorSnap;
    InitItem(snap);
    return snap;
}

// Does nothing when either object is null or is not a CAnchorSnap.
void CAnchorFmt::CopyItem(CObject* destination, const CObject* source) const
{
    auto* d = dynamic_cast<CAnchorSnap*>(destination);
    const auto* s = dynamic_cast<const CAnchorSnap*>(source);
    if (d && s)
        d->CopyFrom(*s);
}

// A null or an object of another class is never equal here, not even to a second null.
BOOL CAnchorFmt::ItemEquals(const CObject* item, const CObject* other) const
{
    const auto* a = dynamic_cast<const CAnchorSnap*>(item);
    const auto* b = dynamic_cast<const CAnchorSnap*>(other);
    return a && b && a->IsEqual(*b);
}

void CAnchorFmt::InitItem(CAnchorSnap* snap) const
{
    snap->m_nType = kSnapTopLeft;
    snap->m_dX = 0;
    snap->m_dY = 0;
    snap->m_bByPixel = TRUE;
    snap->m_nSnappedIn = 0;
    snap->m_nSnappedOut = 0;
    snap->m_nMaxSnappedIn = 99;
    snap->m_nMaxSnappedOut = 99;
    snap->m_nGridOffset = 0;
    snap->m_clrColor = static_cast<COLORREF>(-1);
    snap->m_bUseColor = FALSE;
}

// A negative `count` searches the whole list, 0 searches nothing, and a count beyond the end is
// cut to the list's size. Empty slots are skipped.
CAnchorSnap* CAnchorFmt::FindById(int id, int count) const
{
    const int n = count < 0 ? GetCount() : std::min(count, GetCount());
    for (int i = 0; i < n; ++i) {
        CAnchorSnap* snap = GetSnap(i);
        if (snap && snap->m_nId == id)
            return snap;
    }
    return nullptr;
}

// The offset is added before the rotation, so it turns together with the object. `out` is written
// last and `colour` only once the point is found, which leaves both untouched on failure.
BOOL CAnchorFmt::ComputePoint(const RECT& rect, int cx, int cy, double angle, POINT* out, int* colour, int id) const
{
    const CAnchorSnap* snap = FindById(id);
    if (!snap)
        return FALSE;
    const POINT ref = AnchorReferencePoint(rect, snap->m_nType);
    POINT p;
    // Percent offsets are scaled by the rectangle's width or height, and the added 49 rounds
    // fractions above one half upwards. At a width of 33, 50 percent gives (1650 + 49) / 100 = 16.
    // At a width of 100, 1 percent gives 149 / 100 = 1, but -1 percent gives -51 / 100 = 0,
    // because the division cuts toward zero.
    if (snap->m_bByPixel) {
        p.x = ref.x + snap->m_dX;
        p.y = ref.y + snap->m_dY;
    } else {
        // C++ division truncates toward zero, as the placement wants.
        p.x = ref.x + ((rect.right - rect.left) * snap->m_dX + 49) / 100;
        p.y = ref.y + ((rect.bottom - rect.top) * snap->m_dY + 49) / 100;
    }
    // The stored colour counts only while m_bUseColor is set; otherwise the caller gets -1 even if
    // a colour is stored.
    if (colour)
        *colour = snap->m_bUseColor ? static_cast<int>(snap->m_clrColor) : -1;
    if (angle != 0.0) {
        POINT rotated = p;
        RotatePoints(&rotated, &rotated, 1, angle, cx, cy);
        p = rotated;
    }
    *out = p;
    return TRUE;
}

// --- CAnchorHolder -----------------------------------------------------------------------

CAnchorHolder::~CAnchorHolder() { FreeConnectors(); }

// A limit of 0 or below means no limit. With six points a limit of 4 gives 4, while -1 gives 6.
// The points past the limit stay in the list and are still saved.
int CAnchorHolder::GetCount() const
{
    const int count = m_fmt.GetCount();
    return m_fmt.m_nLimit > 0 ? std::min(count, m_fmt.m_nLimit) : count;
}

// For the mask 0xF0 bits 4 to 7 are set, so top, right, bottom and left points are made in that
// order. If the next id is 0 they get ids 0 to 3 and the next id becomes 4.
void CAnchorHolder::SetDefaultSnaps(unsigned mask)
{
    m_fmt.RemoveAll();
    for (int type = 0; type < kSnapTypeCount; ++type) {
        if (!(mask & (1u << type)))
            continue;
        auto* snap = static_cast<CAnchorSnap*>(m_fmt.NewItem());
        snap->m_nType = type;
        snap->m_nId = m_fmt.m_nNextId++;
        m_fmt.AddItem(snap);
    }
}

// Passing GetCount() hides points past the limit from a search by id.
CAnchorSnap* CAnchorHolder::FindSnap(int id) const { return m_fmt.FindById(id, GetCount()); }

// FALSE has two meanings: the point has not moved, or there is no such point. Only `*ref` tells
// them apart, so a caller that needs the position must test it for -1 and not rely on the result.
// Without an owner the rectangle is empty at (0, 0), and pixel offsets count from there.
BOOL CAnchorHolder::GetSnapPoint(POINT* point, int* ref, int* colour, BOOL byIndex)
{
    int id = *ref;
    // An index is turned into an id first, because ComputePoint looks points up by id. An index
    // out of range becomes -1.
    if (byIndex) {
        const CAnchorSnap* snap = (*ref >= 0 && *ref < m_fmt.GetCount()) ? m_fmt.GetSnap(*ref) : nullptr;
        id = snap ? snap->m_nId : -1;
    }
    CRect rect(0, 0, 0, 0);
    double angle = 0.0;
    int cx = 0;
    int cy = 0;
    if (m_pOwner) {
        // The group's points lie on the group's rectangle, never turned; the
        // object's own on its plain rectangle (no handle or mark margins).
        CGroupInfo* group = m_pOwner->GetGroupInfo();
        CHyperTracker* geometry = m_pOwner->GetGeometry();
        if (group && group->GetAnchorHolder(0)) {
            rect = group->m_rect;
        } else {
            m_pOwner->GetDrawRect(&rect, nullptr);
            // For a turned object the draw rectangle is replaced by the reference rectangle. The
            // angle and centre go along with it, and ComputePoint does the turning.
            if (geometry && geometry->m_dAngle != 0.0) {
                angle = geometry->m_dAngle;
                rect = geometry->m_rectReference;
                const CPoint centre = geometry->GetCenter();
                cx = centre.x;
                cy = centre.y;
            }
        }
    }
    POINT computed{0, 0};
    if (!m_fmt.ComputePoint(rect, cx, cy, angle, &computed, colour, id)) {
        *ref = -1;
        return FALSE;
    }
    if (computed.x == point->x && computed.y == point->y)
        return FALSE;
    *point = computed;
    return TRUE;
}

// The search ends at the first point with the id, whether it can be removed or not. m_nNextId is
// not lowered, so a number given out from it is not handed out a second time.
BOOL CAnchorHolder::RemoveSnap(int id)
{
    for (int i = 0; i < m_fmt.GetCount(); ++i) {
        CAnchorSnap* snap = m_fmt.GetSnap(i);
        if (!snap || snap->m_nId != id)
            continue;
        // A point with an attached end stays: the line would point at nothing.
        if (snap->m_nSnappedIn != 0 || snap->m_nSnappedOut != 0)
            return FALSE;
        // The pointer leaves the array before the point is deleted, so the list never holds a
        // dangling entry.
        m_fmt.GetItems().RemoveAt(i);
        delete snap;
        return TRUE;
    }
    return FALSE;
}

// Only points within the limit are asked. RefreshConnectors uses the answer to skip collecting
// lines for an object that has none.
BOOL CAnchorHolder::HasConnections() const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const CAnchorSnap* snap = m_fmt.GetSnap(i);
        if (snap && (snap->m_nSnappedIn != 0 || snap->m_nSnappedOut != 0))
            return TRUE;
    }
    return FALSE;
}

// Goes through the whole list, including points past the limit.
void CAnchorHolder::ResetCounts()
{
    for (int i = 0; i < m_fmt.GetCount(); ++i) {
        if (CAnchorSnap* snap = m_fmt.GetSnap(i)) {
            snap->m_nSnappedIn = 0;
            snap->m_nSnappedOut = 0;
        }
    }
}

// A list passed in is used as it is; otherwise the content's ready list serves, and only without
// that are the lines collected here. `collected` is declared outside the block because
// `connectors` may point to it until the loop ends.
BOOL CAnchorHolder::RefreshConnectors(CObArray* connectors)
{
    if (!HasConnections() || !m_pOwner)
        return FALSE;
    CObArray collected;
    if (!connectors) {
        CFormSite* site = m_pOwner->GetSite();
        if (!site)
            return FALSE;
        // While the view refreshes several moved objects it collects once.
        connectors = site->GetContent()->GetConnectorList();
        if (!connectors) {
            site->GetContent()->CollectConnectors(&collected, TRUE);
            connectors = &collected;
        }
    }
    const CString code = m_pOwner->GetObjectCode();
    BOOL moved = FALSE;
    for (int i = 0; i < connectors->GetSize(); ++i) {
        auto* line = dynamic_cast<CHyperOb*>(connectors->GetAt(i));
        CConnectLink* link = line ? line->GetEndMarks() : nullptr;
        // The loop does not stop at the first hit, since several lines may hang on this object.
        if (link && link->OnObjectMoved(code, this))
            moved = TRUE;
    }
    return moved;
}

int CAnchorHolder::DetachAllConnectors()
{
    if (!m_pOwner)
        return 0;
    CFormSite* site = m_pOwner->GetSite();
    if (!site)
        return 0;
    CObArray lines;
    site->GetContent()->CollectConnectors(&lines, TRUE);
    const CString code = m_pOwner->GetObjectCode();
    int detached = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        auto* line = dynamic_cast<CHyperOb*>(lines.GetAt(i));
        if (!line)
            continue;
        // Both ends are checked, so a line with both ends on this object counts as two. The marks
        // are fetched again for the second end because the event and the reconnect request for the
        // first run in between.
        for (int end = 0; end < 2; ++end) {
            CConnectLink* link = line->GetEndMarks();
            if (!link)
                break;
            CConnectLink::End& e = link->GetEnd(end);
            if (!e.IsAttached() || e.code != code)
                continue;
            // The id is saved before the end is cleared, as the event still has to name the point
            // that was left.
            const int id = e.snapId;
            e.code.Empty();
            e.snapId = -1;
            ++detached;
            site->Design().OnEndLinked(line, code, end == 0, id, FALSE);
            line->PostReconnect();
        }
    }
    return detached;
}

namespace {
// Marks further out than any form reaches need no more margin; capping the
// reach keeps the margin, and the rectangle it widens, within range whatever
// offset a file stores (even the lowest int, which has no positive value).
constexpr int kMaxSnapReach = 0x7FFF;

int Reach(int offset)
{
    // The value is widened before its sign is changed. An offset of -40 gives 40, and 100000 is
    // capped to 32767.
    const long long magnitude = offset < 0 ? -static_cast<long long>(offset) : offset;
    return static_cast<int>(std::min<long long>(magnitude, kMaxSnapReach));
}
} // namespace

void CAnchorHolder::GetSnapMargin(SIZE* out) const
{
    int a = 0;
    int b = 0;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const CAnchorSnap* snap = m_fmt.GetSnap(i);
        if (!snap)
            continue;
        // Only offsets that point away from the rectangle count, and the largest one serves both
        // opposite sides. A left point at -15 and a right point at 8 make a = 15, so cx becomes
        // 25; with no vertical offset cy is 10.
        switch (snap->m_nType) {
        case kSnapLeft:
            if (snap->m_dX < 0)
                a = std::max(a, Reach(snap->m_dX));
            break;
        case kSnapBottomRight:
        case kSnapRight:
            if (snap->m_dX > 0)
                a = std::max(a, Reach(snap->m_dX));
            break;
        case kSnapTop:
            if (snap->m_dY < 0)
                b = std::max(b, Reach(snap->m_dY));
            break;
        case kSnapBottom:
            if (snap->m_dY > 0)
                b = std::max(b, Reach(snap->m_dY));
            break;
        default: break;
        }
    }
    out->cx = a + 10;
    out->cy = b + 10;
}

// The array is made on first use and belongs to the holder until FreeConnectors or the destructor
// deletes it.
CObArray* CAnchorHolder::EnsureConnectors()
{
    if (!m_pConnectors)
        m_pConnectors = new CObArray;
    return m_pConnectors;
}

// Deletes the array but not the lines in it. The pointer has to go back to null, because the
// routing walk takes a null list as nothing left to follow.
void CAnchorHolder::FreeConnectors()
{
    delete m_pConnectors;
    m_pConnectors = nullptr;
}

BOOL CAnchorHolder::LoadSnapBitmap(CBitmap& bitmap) { return bitmap.LoadBitmap(kSnapBitmapId); }

void CAnchorHolder::DrawSnaps(CDC* dc, BOOL show)
{
    // Marks are a design aid: nothing is drawn on a printer, without an owner or site, or outside
    // design mode.
    if (!dc || !show || !m_pOwner || dc->IsPrinting())
        return;
    CFormSite* site = m_pOwner->GetSite();
    if (!site || !site->Is(CFormSite::kDesigning))
        return;
    const BOOL bitmapped = UsesBitmap();
    CBitmap bitmap;
    CDC memDC;
    CBitmap* oldBitmap = nullptr;
    int width = 0;
    int height = 0;
    if (bitmapped) {
        LoadSnapBitmap(bitmap);
        CScreenDC screen;
        memDC.CreateCompatibleDC(&screen);
        // The previously selected bitmap is kept so that it can be put back after the loop.
        oldBitmap = memDC.SelectObject(&bitmap);
        BITMAP info{};
        bitmap.GetBitmap(&info);
        width = info.bmWidth;
        height = info.bmHeight;
    }
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        POINT p{-1, -1};
        int ref = i;
        int colour = -1;
        // The result is ignored on purpose: a point that really lies at (-1, -1) returns FALSE
        // although its position is right. Only a negative `ref` means there is nothing to draw.
        GetSnapPoint(&p, &ref, &colour, TRUE);
        if (ref < 0)
            continue;
        if (bitmapped)
            DrawSnapBitmap(dc, p.x, p.y, width, height, &memDC);
        else
            DrawSnapMark(dc, p.x, p.y, static_cast<COLORREF>(colour));
    }
    // GDI does not delete a bitmap while it is selected into a DC, so it is taken out before both
    // objects go out of scope.
    if (bitmapped)
        memDC.SelectObject(oldBitmap);
}

void CAnchorHolder::DrawSnapMark(CDC* dc, int x, int y, COLORREF colour)
{
    int zoom = 100;
    if (m_pOwner && m_pOwner->GetSite())
        zoom = m_pOwner->GetSite()->GetZoom();
    // The mark keeps its size; only its centre follows the zoom.
    const int zx = x * zoom / 100;
    const int zy = y * zoom / 100;
    // The right and bottom edges are exclusive. At x = 50 and zoom 200 the centre is 100 and the
    // mark covers pixels 98 to 102. MM_TEXT makes one unit one pixel, which is why the zoom was
    // applied by hand.
    const CRect mark(zx - 2, zy - 2, zx + 3, zy + 3);
    const int oldMode = dc->SetMapMode(MM_TEXT);
    // The background is filled first; done later, it would cover the frame and the cross.
    dc->FillSolidRect(&mark, GetSysColor(COLOR_WINDOW));
    const COLORREF ink = colour == static_cast<COLORREF>(-1) ? kDefaultMarkColor : colour;
    // A one-pixel frame: the pixels a rectangle drawn with a solid pen covers.
    CBrush frame(ink);
    dc->FrameRect(&mark, &frame);
    CPen pen(PS_SOLID, 1, ink);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(mark.left, zy);
    dc->LineTo(mark.right, zy);
    dc->MoveTo(zx, mark.top);
    dc->LineTo(zx, mark.bottom);
    dc->SelectObject(oldPen);
    dc->SetMapMode(oldMode);
}

void CAnchorHolder::DrawSnapBitmap(CDC* dc, int x, int y, int width, int height, CDC* memDC)
{
    const CSize viewport = dc->GetViewportExt();
    const CSize window = dc->GetWindowExt();
    // The ratio of viewport to window extent gives the zoom in percent. A zero window extent or a
    // result of 0 or below falls back to 100, which keeps the divisions further down valid.
    int zoomX = window.cx ? MulDiv(viewport.cx, 100, window.cx) : 100;
    int zoomY = window.cy ? MulDiv(viewport.cy, 100, window.cy) : 100;
    if (zoomX <= 0)
        zoomX = 100;
    if (zoomY <= 0)
        zoomY = 100;
    // Right and bottom are derived from left and top plus the full size, so an odd width loses no
    // pixel: 5 gives x - 2 to x + 3.
    CRect r(x - width / 2, y - height / 2, x - width / 2 + width, y - height / 2 + height);
    // Widened so that the stretched mark keeps its size on screen.
    const int growX = (MulDiv(width, 100, zoomX) - width) / 2;
    // A width of 8 at zoom 200 needs 4 logical units, so growX is (4 - 8) / 2 = -2 and the
    // rectangle shrinks. At zoom 50 it needs 16, so it grows by 4 on each side.
    const int growY = (MulDiv(height, 100, zoomY) - height) / 2;
    r.InflateRect(growX, growY);
    const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchBlt(r.left, r.top, r.Width(), r.Height(), memDC, 0, 0, width, height, SRCCOPY);
    dc->SetStretchBltMode(oldMode);
}

/*
 * Keeps the two ends of a line attached to snap points and turns the line's rectangle into end
 * points and back. A line has no stored end points: GetEndPoints derives them from the owner's
 * rectangle, m_nDirection and m_bReversed, and SetEndPoints writes them back as a rectangle.
 * Reconnect is the path after an edit and searches the candidate objects through SnapEnd;
 * OnObjectMoved is the path after a target moved and asks its CAnchorHolder for the new position.
 * Attaching and detaching here also adjust the counts in the CAnchorSnap records, so an end and
 * its count have to change together. RouteFrom follows attached lines from object to object and
 * selects what it reaches.
 */
#include "forms/kit/ConnectLink.h"
#include "forms/kit/FormContent.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/FormSite.h"
#include "platform/core/Archive.h"
#include "platform/core/Geometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Without an owner the rectangle is empty at (0, 0), which the callers can use without a check of
// their own.
CRect OwnerRect(CHyperOb* owner)
{
    CRect r(0, 0, 0, 0);
    if (owner)
        owner->GetDrawRect(&r, nullptr);
    return r;
}

// A rectangle corner that sat on `from` moves to `to`.
void MoveCornerOnto(RECT* rect, POINT from, POINT to)
{
    // The else matters for a rectangle without width: when left and right are equal, only the left
    // edge moves and the other end of the line stays where it is. The same holds for top and
    // bottom below.
    if (rect->left == from.x)
        rect->left = to.x;
    else if (rect->right == from.x)
        rect->right = to.x;
    if (rect->top == from.y)
        rect->top = to.y;
    else if (rect->bottom == from.y)
        rect->bottom = to.y;
}

} // namespace

// The ends are stored together or not at all: one attached end is enough to write both, so that a
// reader can tell first from second by position. Loading changes no attached counts in the snap
// points.
void CConnectLink::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_nDirection);
        ar << static_cast<BYTE>(m_bReversed ? 1 : 0);
        const WORD count = (IsFirstEndAttached() || IsSecondEndAttached()) ? 2 : 0;
        ar << count;
        for (int i = 0; i < count; ++i) {
            ar << static_cast<SHORT>(m_ends[i].snapId);
            ar << m_ends[i].code;
        }
        return;
    }
    LONG direction = 0;
    BYTE reversed = 0;
    WORD count = 0;
    ar >> direction >> reversed >> count;
    // A line has no ends or both: anything else is damage.
    if (count != 0 && count != 2)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    // One end takes at least 2 bytes for the id and 1 for the length of an empty string.
    ar.CheckCount(count, 2 + 1);
    m_nDirection = direction;
    m_bReversed = reversed != 0;
    // Both ends are cleared first, so a stored count of 0 leaves the line unattached whatever it
    // held before.
    for (End& end : m_ends) {
        end.code.Empty();
        end.snapId = -1;
    }
    for (int i = 0; i < count; ++i) {
        SHORT id = 0;
        ar >> id;
        m_ends[i].snapId = id;
        ar >> m_ends[i].code;
    }
}

// The owner is not copied, and no snap point's attached count is raised for the copied ends.
void CConnectLink::CopyFrom(const CConnectLink& other)
{
    m_nDirection = other.m_nDirection;
    m_bReversed = other.m_bReversed;
    m_ends[0] = other.m_ends[0];
    m_ends[1] = other.m_ends[1];
}

// After a drag the rectangle may be inverted, which a normalized rectangle cannot express. This
// moves that information into m_nDirection and m_bReversed, so that the ends stay where the user
// left them. With `apply` the normalized rectangle is also set on the owner.
void CConnectLink::UpdateDirection(BOOL apply)
{
    CHyperTracker* geometry = m_pOwner ? m_pOwner->GetGeometry() : nullptr;
    if (!geometry)
        return;
    geometry->m_sizeMin = CSize(1, 1);
    CRect r = geometry->m_rect; // as dragged: possibly inverted
    const int dx = r.right - r.left;
    const int dy = r.bottom - r.top;
    // Straight lines are stored one unit thick further down, so a difference of 1 still counts as
    // flat or thin.
    const BOOL flat = std::abs(dy) <= 1;
    const BOOL thin = std::abs(dx) <= 1;
    const int handle = geometry->m_nDragHandle;
    const BOOL odd = handle >= 0 && (handle % 2) == 1;

    // Decides whether first and second end change places, and must run while m_nDirection still
    // holds the old value. Take an unreversed kDiagonal line from (0, 0) whose bottom is dragged
    // to -20 with right at 50. dy is negative, so the line becomes reversed, and below it becomes
    // kAntiDiagonal. GetEndPoints then still gives (0, 0) as the first end and (50, -20) as the
    // second.
    BOOL toggle = FALSE;
    if (!flat && m_nDirection != kHorizontal && dy < 0)
        toggle = TRUE;
    else if (!flat && m_nDirection == kHorizontal && ((odd && dy > 0) || (!odd && dy < 0)))
        toggle = TRUE;
    else if (flat && m_nDirection == kHorizontal && dx < 0)
        toggle = TRUE;
    else if (flat && ((m_nDirection == kDiagonal && dx < 0) || (m_nDirection == kAntiDiagonal && dx > 0)))
        toggle = TRUE;
    if (toggle)
        m_bReversed = !m_bReversed;

    // Height is tested first, so a line that is both flat and thin becomes horizontal. The
    // thickness is set to exactly 1 so that the rectangle never becomes empty.
    if (flat || thin) {
        r.NormalizeRect();
        if (r.Height() <= 1) {
            m_nDirection = kHorizontal;
            r.bottom = r.top + 1;
        } else if (r.Width() <= 1) {
            m_nDirection = kVertical;
            r.right = r.left + 1;
        }
    } else {
        if (m_nDirection == kHorizontal || m_nDirection == kVertical) {
            // A straight line that gains a slope gets its diagonal from the signs of dx and dy,
            // and an odd handle turns the answer round. With an even handle, dx 50 and dy 20 give
            // kDiagonal; with an odd one, kAntiDiagonal. The product is formed in 64 bits because
            // 70000 * 70000 does not fit an int.
            BOOL positive = static_cast<long long>(dx) * dy > 0;
            if (odd)
                positive = !positive;
            m_nDirection = positive ? kDiagonal : kAntiDiagonal;
        } else if (m_nDirection == kDiagonal || m_nDirection == kAntiDiagonal) {
            // Each inverted axis mirrors the slope once, so a rectangle inverted both ways ends
            // with the diagonal it had.
            if (r.right < r.left)
                m_nDirection = m_nDirection == kDiagonal ? kAntiDiagonal : kDiagonal;
            if (r.bottom < r.top)
                m_nDirection = m_nDirection == kDiagonal ? kAntiDiagonal : kDiagonal;
        }
        r.NormalizeRect();
    }
    if (apply)
        m_pOwner->SetPosition(&r);
}

// The direction picks the pair of corners or side middles, and `reversed` decides which of them is
// first. A rectangle from (10, 20) to (50, 40) with kAntiDiagonal gives (50, 20) and (10, 40);
// reversed, the two change places. The types name the place on the line's own rectangle, and
// `secondType` is filled only when `firstType` is given as well.
void CConnectLink::GetEndPoints(POINT* first, POINT* second, BOOL reversed, int* firstType, int* secondType) const
{
    const CRect r = OwnerRect(m_pOwner);
    POINT a = *first;
    POINT b = *second;
    int ta = -1;
    int tb = -1;
    switch (m_nDirection) {
    case kDiagonal:
        a = {r.left, r.top};
        ta = kSnapTopLeft;
        b = {r.right, r.bottom};
        tb = kSnapBottomRight;
        break;
    case kAntiDiagonal:
        a = {r.right, r.top};
        ta = kSnapTopRight;
        b = {r.left, r.bottom};
        tb = kSnapBottomLeft;
        break;
    case kHorizontal:
        a = {r.left, r.top + (r.bottom - r.top) / 2};
        ta = kSnapLeft;
        b = {r.right, a.y};
        tb = kSnapRight;
        break;
    case kVertical:
        a = {r.left + (r.right - r.left) / 2, r.top};
        ta = kSnapTop;
        b = {a.x, r.bottom};
        tb = kSnapBottom;
        break;
    default:
        // An unknown direction leaves the points (and types) as they were.
        return;
    }
    if (reversed) {
        std::swap(a, b);
        std::swap(ta, tb);
    }
    *first = a;
    *second = b;
    if (firstType) {
        *firstType = ta;
        if (secondType)
            *secondType = tb;
    }
}

// `types` are the places on the line's own rectangle as GetEndPoints returned them, not the types
// of the snap points that were hit. A type of -1 moves no edge. Returns TRUE only when the
// rectangle changed.
BOOL CConnectLink::SetEndPoints(const POINT points[2], const int types[2])
{
    if (!m_pOwner)
        return FALSE;
    const CRect old = OwnerRect(m_pOwner);
    CRect r = old;
    BOOL swapLeftRight = FALSE;
    BOOL swapTopBottom = FALSE;
    for (int i = 0; i < 2; ++i) {
        const POINT p = points[i];
        switch (types[i]) {
        case kSnapTopLeft: r.left = p.x; r.top = p.y; break;
        case kSnapTopRight: r.right = p.x; r.top = p.y; break;
        case kSnapBottomRight: r.right = p.x; r.bottom = p.y; break;
        case kSnapBottomLeft: r.left = p.x; r.bottom = p.y; break;
        case kSnapTop: r.right = p.x; r.top = p.y; swapLeftRight = TRUE; break;
        case kSnapRight: r.right = p.x; r.top = p.y; swapTopBottom = TRUE; break;
        case kSnapBottom: r.left = p.x; r.bottom = p.y; swapLeftRight = TRUE; break;
        case kSnapLeft: r.left = p.x; r.bottom = p.y; break;
        default: break;
        }
    }
    // The side cases store one coordinate on the opposite edge, and the swap puts it right. For a
    // left end at (10, 20) and a right end at (50, 40) the loop sets bottom to 20 and top to 40;
    // after the swap the rectangle is (10, 20, 50, 40), with the left end at its top left corner.
    if (swapLeftRight)
        std::swap(r.left, r.right);
    if (swapTopBottom)
        std::swap(r.top, r.bottom);
    if (r == old)
        return FALSE;
    m_pOwner->SetPosition(&r);
    return TRUE;
}

POINT CConnectLink::GetFirstEndPoint() const
{
    POINT a{0, 0};
    POINT b{0, 0};
    GetEndPoints(&a, &b, m_bReversed, nullptr, nullptr);
    return a;
}

POINT CConnectLink::GetSecondEndPoint() const
{
    POINT a{0, 0};
    POINT b{0, 0};
    GetEndPoints(&a, &b, m_bReversed, nullptr, nullptr);
    return b;
}

CHyperOb* CConnectLink::GetEndObject(int end, int* snapId) const
{
    const End& e = m_ends[end];
    if (!e.IsAttached())
        return nullptr;
    // The id is handed out before the object is looked up, so a caller may get an id together with
    // a null object.
    if (snapId)
        *snapId = e.snapId;
    CFormSite* site = m_pOwner ? m_pOwner->GetSite() : nullptr;
    return site ? dynamic_cast<CHyperOb*>(site->GetContent()->FindObjectByCode(e.code)) : nullptr;
}

// Gives the type of the snap point on the target object, or -1 as soon as any link in the chain
// fails: no attached end, object, holder or point.
int CConnectLink::GetEndType(int end) const
{
    int id = -1;
    CHyperOb* object = GetEndObject(end, &id);
    CAnchorHolder* holder = object ? object->GetAnchorHolder(0) : nullptr;
    const CAnchorSnap* snap = holder ? holder->FindSnap(id) : nullptr;
    return snap ? snap->m_nType : -1;
}

// The snap point is found through the end's code and id, so its count is lowered before these are
// cleared. If the object or point can no longer be found, the end is still freed. The result tells
// whether the end was attached.
BOOL CConnectLink::DetachEnd(int end)
{
    End& e = m_ends[end];
    if (!e.IsAttached())
        return FALSE;
    int id = -1;
    if (CHyperOb* object = GetEndObject(end, &id)) {
        CAnchorHolder* holder = object->GetAnchorHolder(0);
        if (CAnchorSnap* snap = holder ? holder->FindSnap(id) : nullptr) {
            int& count = end == 0 ? snap->m_nSnappedIn : snap->m_nSnappedOut;
            // A count never goes below nothing attached.
            if (count > 0)
                --count;
        }
    }
    e.code.Empty();
    e.snapId = -1;
    return TRUE;
}

// A null code clears both ends; otherwise only ends attached to that code are cleared. Unlike
// DetachEnd this leaves the snap points' counts alone, so it suits a caller that resets them
// itself or whose object is going away.
void CConnectLink::DetachFrom(const char* code)
{
    for (End& e : m_ends) {
        if (code && (e.code.IsEmpty() || e.code != CString(code)))
            continue;
        e.code.Empty();
        e.snapId = -1;
    }
}

int CConnectLink::GetTrackerHandle() const
{
    CHyperTracker* geometry = m_pOwner ? m_pOwner->GetGeometry() : nullptr;
    return geometry ? geometry->m_nDragHandle : -1;
}

// Both ends are tried even if the first attempt succeeds. The second end goes first, so in a
// preview the first end works with a rectangle that may already have moved. The two use different
// counts and cannot take a place from each other.
BOOL CConnectLink::SnapEnds(POINT* first, BOOL* firstSnapped, POINT* second, BOOL* secondSnapped,
                            CObArray* candidates, int size, RECT* rect, BOOL preview)
{
    int type = -1;
    *secondSnapped = SnapEnd(1, second, &type, candidates, size, rect, preview);
    *firstSnapped = SnapEnd(0, first, &type, candidates, size, rect, preview);
    return *firstSnapped || *secondSnapped;
}

// Looks for a snap point near `*point` and moves the point onto it. With `preview` no end or count
// changes and only the point and `rect` follow. When no point accepts the end the result is FALSE,
// but `*point` may still have been pushed away from a full one.
BOOL CConnectLink::SnapEnd(int end, POINT* point, int* typeOut, CObArray* candidates, int size, RECT* rect,
                           BOOL preview)
{
    End& e = m_ends[end];
    const CString oldCode = e.code;
    const int oldId = e.snapId;
    // The old place is given back before the search. At a point with a maximum of 1 that this end
    // holds, the count drops to 0, and the end can attach there again. This also happens when
    // there are no candidates, so such a call simply detaches.
    if (!preview)
        DetachEnd(end);
    if (!candidates)
        return FALSE;
    int zoom = 100;
    if (m_pOwner && m_pOwner->GetSite())
        zoom = m_pOwner->GetSite()->GetZoom();
    // Integer division: zoom 100 and 250 both give 2, and 300 gives 3.
    const int factor = std::max(2, zoom / 100);

    for (int c = 0; c < candidates->GetSize(); ++c) {
        auto* object = dynamic_cast<CHyperOb*>(candidates->GetAt(c));
        CAnchorHolder* holder = object ? object->GetAnchorHolder(0) : nullptr;
        if (!holder)
            continue;
        const CString code = object->GetObjectCode();
        const int count = holder->GetCount();
        for (int i = 0; i < count; ++i) {
            CAnchorSnap* snap = holder->GetFormat()->GetSnap(i);
            if (!snap)
                continue;
            POINT p{0, 0};
            // Looked up by id; the return value is not used because FALSE can also mean that the
            // position equals the (0, 0) in `p`.
            int ref = snap->m_nId;
            holder->GetSnapPoint(&p, &ref, nullptr, FALSE);
            if (ref < 0)
                continue;
            const CRect reach(p.x - size / 2, p.y - size / 2, p.x - size / 2 + size, p.y - size / 2 + size);
            CRect test = reach;
            // The square is one unit larger on each side for the hit test. With size 8 it runs
            // from -5 to +5 around the point, and as the right and bottom edges are exclusive,
            // offsets -5 to +4 hit.
            test.InflateRect(1, 1);
            if (!test.PtInRect(*point))
                continue;
            // In a preview the end has not been detached, so its own point may look full only
            // because of this end. `mine` lets it stay there.
            const BOOL mine = oldCode == code && oldId == snap->m_nId;
            if (snap->CanTakeEnd(end == 0) || (preview && mine)) {
                if (!preview) {
                    e.code = code;
                    e.snapId = snap->m_nId;
                    // Raised together with setting the code and id; DetachEnd relies on this to
                    // lower the same count later.
                    ++(end == 0 ? snap->m_nSnappedIn : snap->m_nSnappedOut);
                } else if (rect) {
                    MoveCornerOnto(rect, *point, p);
                }
                *point = p;
                if (typeOut)
                    *typeOut = snap->m_nType;
                // The first point that accepts the end takes it: no later one
                // may take it again and leave this one's count raised.
                return TRUE;
            }
            // Full: the end is pushed out to the nearest side of the square.
            const POINT old = *point;
            // With size 8 around (100, 100), the square runs from 96 to 104 and a point at (97,
            // 102) goes to (96, 104). The search then continues from that new position, so a later
            // snap point can still accept the end.
            point->x = (point->x - reach.left) < (reach.right - point->x) ? reach.left : reach.right;
            point->y = (point->y - reach.top) < (reach.bottom - point->y) ? reach.top : reach.bottom;
            if (!preview && rect) {
                const int width = std::abs(rect->right - rect->left);
                const int height = std::abs(rect->bottom - rect->top);
                // The rectangle's corner follows only when the line is long enough. A short line
                // could otherwise collapse or turn over.
                if (width > size * factor || height > size * factor)
                    MoveCornerOnto(rect, old, *point);
            }
        }
    }
    return FALSE;
}

// A call from a message is refused for a line in a group, and a direct call is refused when the
// owner cannot snap. TRUE means that at least one end is attached now, not that something changed.
BOOL CConnectLink::Reconnect(BOOL fromMessage)
{
    if (!m_pOwner)
        return FALSE;
    if (fromMessage && m_pOwner->m_nGroupId >= 0)
        return FALSE;
    if (!fromMessage && !m_pOwner->CanSnapPoints())
        return FALSE;
    CFormSite* site = m_pOwner->GetSite();
    if (!site)
        return FALSE;
    POINT points[2] = {{0, 0}, {0, 0}};
    int types[2] = {-1, -1};
    GetEndPoints(&points[0], &points[1], m_bReversed, &types[0], &types[1]);
    CObArray candidates;
    site->GetContent()->CollectConnectableObjects(&candidates);
    // SnapEnds detaches both ends before searching, so the old links are copied here to find out
    // afterwards which ones really changed.
    const End before[2] = {m_ends[0], m_ends[1]};

    BOOL snapped[2] = {FALSE, FALSE};
    const BOOL any = SnapEnds(&points[0], &snapped[0], &points[1], &snapped[1], &candidates, kSnapReach, nullptr,
                              FALSE);
    // Both points are written, even if only one end snapped: the other one carries its present
    // position.
    if (any)
        SetEndPoints(points, types);
    // Events are sent after the line has its new rectangle. An end that came back to the same
    // point sends nothing, and one that went straight to another point reports only the new link.
    for (int i = 0; i < 2; ++i) {
        if (before[i].code == m_ends[i].code && before[i].snapId == m_ends[i].snapId)
            continue;
        if (m_ends[i].IsAttached())
            site->Design().OnEndLinked(m_pOwner, m_ends[i].code, i == 0, m_ends[i].snapId, TRUE);
        else
            site->Design().OnEndLinked(m_pOwner, before[i].code, i == 0, before[i].snapId, FALSE);
    }
    return any;
}

BOOL CConnectLink::OnObjectMoved(const char* code, CAnchorHolder* holder)
{
    if (!code || !holder)
        return FALSE;
    const CString moved(code);
    POINT points[2] = {{0, 0}, {0, 0}};
    int types[2] = {-1, -1};
    BOOL taken = FALSE;
    BOOL changed = FALSE;
    for (int i = 0; i < 2; ++i) {
        End& e = m_ends[i];
        if (e.snapId == -1 || e.code != moved)
            continue;
        // The present ends are worked out once, and only if an end belongs to the moved object.
        // GetSnapPoint compares against them, so TRUE means that this end really has to move.
        if (!taken) {
            GetEndPoints(&points[0], &points[1], m_bReversed, &types[0], &types[1]);
            taken = TRUE;
        }
        int ref = e.snapId;
        if (holder->GetSnapPoint(&points[i], &ref, nullptr, FALSE))
            changed = TRUE;
        // The point is gone: the end keeps its code but no point.
        if (ref == -1)
            e.snapId = -1;
    }
    // Losing a snap point is recorded above but does not count as a change, so the line is neither
    // moved nor redrawn for it.
    if (!changed)
        return FALSE;
    SetEndPoints(points, types);
    // The drag handle is reset before the update, since the line was moved by its target and not
    // by dragging.
    if (CHyperTracker* geometry = m_pOwner->GetGeometry())
        geometry->m_nDragHandle = -1;
    m_pOwner->OnUpdate(TRUE, FALSE);
    return TRUE;
}

// --- Routing ---------------------------------------------------------------------------------------

namespace {

// One depth-first walk along attached lines. Route marks on lines and connector lists on holders
// show what is still to be visited; both are used up on the way, which ends the walk in a closed
// ring of objects.
struct RoutePass {
    CFormSite* site;
    CHyperOb* current;
    int added = 0;

    void Walk(CHyperOb* object, int depth)
    {
        if (!object || object->GetObjectCode().IsEmpty())
            return;
        CConnectLink* link = object->GetEndMarks();
        CAnchorHolder* holder = object->GetAnchorHolder(0);
        if (link && link->IsRouteMarked()) {
            // Cleared before the ends are walked, so a way back to this line finds the mark gone.
            link->SetRouteMark(FALSE);
            for (int end = 0; end < 2; ++end) {
                int id = -1;
                Walk(link->GetEndObject(end, &id), depth + 1);
            }
        } else if (holder && holder->GetConnectors()) {
            // Taken away first: an object is walked through once.
            CObArray connectors;
            // The list is copied because freeing it deletes the holder's array, while the loop
            // still needs the lines.
            connectors.Append(*holder->GetConnectors());
            holder->FreeConnectors();
            for (int i = 0; i < connectors.GetSize(); ++i)
                Walk(dynamic_cast<CHyperOb*>(connectors.GetAt(i)), depth + 1);
        } else {
            return;
        }
        // The starting object has depth 0 and is not selected here. The others are added on the
        // way back, so the farthest object comes first. Outside design mode the walk runs but
        // selects nothing.
        if (depth < 1 || !site->Is(CFormSite::kDesigning))
            return;
        if (CObArray* selection = site->Design().GetMultiSelection()) {
            // An empty multiple selection gets the starting object as its first entry, so it stays
            // selected along with the objects found.
            if (selection->GetSize() == 0)
                selection->Add(current);
            selection->Add(object);
        }
        object->Select(FALSE);
        ++added;
    }
};

} // namespace

// Works in three steps: mark every line and list it at the objects it is attached to, walk from
// `current`, then clear what the walk did not reach. Returns how many objects were selected in
// addition to `current`.
int CConnectLink::RouteFrom(CFormSite* site, CHyperOb* current)
{
    if (!site || !current)
        return 0;
    CObArray lines;
    site->GetContent()->CollectConnectors(&lines, FALSE);
    for (int i = 0; i < lines.GetSize(); ++i) {
        auto* line = dynamic_cast<CHyperOb*>(lines.GetAt(i));
        CConnectLink* link = line ? line->GetEndMarks() : nullptr;
        if (!link)
            continue;
        link->SetRouteMark(TRUE);
        for (int end = 0; end < 2; ++end) {
            int id = -1;
            CHyperOb* target = link->GetEndObject(end, &id);
            if (CAnchorHolder* holder = target ? target->GetAnchorHolder(0) : nullptr)
                holder->EnsureConnectors()->Add(line);
        }
    }
    RoutePass pass{site, current};
    pass.Walk(current, 0);
    // Nothing of the pass outlives it.
    for (int i = 0; i < lines.GetSize(); ++i) {
        auto* line = dynamic_cast<CHyperOb*>(lines.GetAt(i));
        if (CConnectLink* link = line ? line->GetEndMarks() : nullptr)
            link->SetRouteMark(FALSE);
    }
    // Every object is checked, because parts of the form not connected to `current` still have the
    // lists made above. Left in place, they would be added to by the next pass.
    for (INT_PTR i = 0; i < site->GetContent()->GetObjects().GetSize(); ++i)
        if (auto* object = DYNAMIC_DOWNCAST(CHyperOb, site->GetContent()->GetObjects().GetAt(i)))
            if (CAnchorHolder* holder = object->GetAnchorHolder(0))
                holder->FreeConnectors();
    site->OnObjectEvent(CFormSite::kSelectionRefreshed, nullptr);
    return pass.added;
}

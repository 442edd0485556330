/*
 * Implements a titled frame that stands side by side with other stations in the row of a sub-model
 * and lists the activities it holds by figure id. An activity also names its station back, so
 * joining and leaving touch both sides. A size change is computed here, then handed to the
 * sub-model as four edge deltas that it first checks and then applies to the row. A drag moves the
 * whole row, and each station carries along what stands inside its former rectangle. Fitting to
 * the name and members sets the header height, which drawing, hit testing and the resize limits
 * all read.
 */
#include "diagram/viewers/ViewerPosteTravail.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "diagram/viewers/ViewerActivite.h"
#include "document/ModelAccess.h"
#include "foundation/MessageObject.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Activite.h"
#include "platform/core/Archive.h"
#include "platform/core/FileVersion.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerPosteTravail, CViewerMethodObject, 0)

namespace {

constexpr UINT kStationMenu = kMenuWorkStation;
constexpr int kStationStyle = 55;
constexpr int kDetailOption = 39;
// The room kept between the members and the station's edges.
constexpr int kMargin = 10;
// Half the band around the outline that a click hits.
constexpr int kOutlineBand = 2;

// Touching edges count as inside: a member whose right edge is 300 is contained in a frame whose
// right edge is 300. Both rectangles must be normalized, or the comparisons mean nothing.
BOOL Contains(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

// --- Archive and copies ----------------------------------------------------------------------

void CViewerPosteTravail::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    // The same two conditions guard both directions, so the reader consumes exactly what the
    // writer put out. A clipboard archive carries the header height but no member ids, and neither
    // side may start handling the list alone.
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nHeaderHeight);
        if (!ar.IsClipboardMode())
            m_members.Serialize(ar);
        return;
    }
    WORD height = 0;
    ar >> height;
    m_nHeaderHeight = static_cast<SHORT>(height);
    NoteShapeChange();
    // Older archives end after the header height. Reading a list from them would consume bytes
    // that belong to the next object.
    if (ar.GetFileVersion() < kFirstVersionWithObjectIds)
        return;
    if (!ar.IsClipboardMode())
        m_members.Serialize(ar);
}

// A caller may pass an existing object in *copy; otherwise one is created here. If that object is
// not a station, only the base class part is copied.
void CViewerPosteTravail::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerPosteTravail;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CViewerPosteTravail, *copy);
    if (!target)
        return;
    target->m_nHeaderHeight = m_nHeaderHeight;
    NoteShapeChange();
    // The ids name figures of this station's document, so only a copy that keeps its identity may
    // take the list. Another copy would claim activities that name this station, not the copy.
    if (withIdentity)
        target->m_members.Copy(m_members);
}

WORD CViewerPosteTravail::DeleteDependents(WORD mode)
{
    // Each member leaves through its own side, which removes its id here. An
    // id that names no activity figure, or one that does not name this
    // station back, is dropped directly so that the loop always ends.
    while (m_members.GetSize() > 0) {
        // The id is remembered because the call below may shorten the list. If the same id is
        // still first afterwards, nothing was removed and it is dropped by hand. With ids 7 and 9,
        // a successful detach of 7 leaves 9 in front, and the test correctly spares it.
        const DWORD first = m_members[0];
        if (auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, GetMemberFigure(0)))
            activity->SetStationId(nullptr);
        if (m_members.GetSize() > 0 && m_members[0] == first) {
            PrepareModify();
            m_members.RemoveAt(0);
        }
    }
    return CViewerMethodObject::DeleteDependents(mode);
}

void CViewerPosteTravail::SetHeaderHeight(int height)
{
    ModifyField(m_nHeaderHeight, height);
    NoteShapeChange();
}

// --- Members ---------------------------------------------------------------------------------

int CViewerPosteTravail::InsertMember(int position, CFigure* activity)
{
    // Edits only this station's list: it neither looks for duplicates nor sets the station in the
    // activity. A caller that needs both must do as CaptureActivities does.
    if (!activity)
        return -1;
    PrepareModify();
    const DWORD id = static_cast<DWORD>(activity->GetId());
    // A position outside the list means append. With three members, -1 and 4 append while 3
    // inserts at the end; all of them return index 3.
    if (position < 0 || position > m_members.GetSize()) {
        m_members.Add(id);
        return m_members.GetSize() - 1;
    }
    m_members.InsertAt(position, id);
    return position;
}

int CViewerPosteTravail::RemoveMember(CFigure* activity)
{
    if (!activity)
        return -1;
    // The undo preparation happens only when the activity is really listed. The index returned is
    // the one it had before removal, or -1, so a caller can put it back at the same place with
    // InsertMember.
    const int index = FindMember(activity);
    if (index >= 0) {
        PrepareModify();
        m_members.RemoveAt(index);
    }
    return index;
}

int CViewerPosteTravail::FindMember(const CFigure* activity) const
{
    if (!activity)
        return -1;
    const DWORD id = static_cast<DWORD>(activity->GetId());
    for (int i = 0; i < m_members.GetSize(); ++i)
        if (m_members[i] == id)
            return i;
    return -1;
}

// Resolves the stored id through the document at each call, so no pointer is kept that could
// outlive the figure. Callers must expect null for a bad index, a station without a document or an
// id that finds no figure.
CFigure* CViewerPosteTravail::GetMemberFigure(int index) const
{
    if (index < 0 || index >= m_members.GetSize() || !m_pDocument)
        return nullptr;
    return modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(m_members[index]));
}

// Steps an index and sets it to -1 after the last member. A null result does not end the walk,
// since an id may find no figure while more members follow; loops must test the position, not the
// figure.
CFigure* CViewerPosteTravail::GetNextMember(int& position) const
{
    if (position < 0 || position >= m_members.GetSize()) {
        position = -1;
        return nullptr;
    }
    CFigure* figure = GetMemberFigure(position);
    position = position + 1 < m_members.GetSize() ? position + 1 : -1;
    return figure;
}

// Joins the rectangles of the members that can be found. The first one is assigned rather than
// joined, so the starting rectangle takes no part in the union. ComputeResize recognises a station
// without members by testing the result with IsRectNull.
CRect CViewerPosteTravail::GetMembersBounds() const
{
    CRect bounds;
    BOOL first = TRUE;
    for (int position = GetFirstMemberPosition(); position >= 0;) {
        const CFigure* member = GetNextMember(position);
        if (!member)
            continue;
        const CRect r = NormalizedRect(member->GetRect());
        if (first) {
            bounds = r;
            first = FALSE;
        } else {
            bounds.UnionRect(bounds, r);
        }
    }
    return bounds;
}

// Takes in the activities that lie wholly within the frame; one that crosses an edge is left
// alone. The frame is read once before the loop, so the test stays the same for every candidate,
// and the fitting comes last, when the list is complete.
int CViewerPosteTravail::CaptureActivities()
{
    CVuePartielle* subModel = GetSubModel();
    if (!subModel)
        return 0;
    const CRect own = NormalizedRect(m_rect);
    int taken = 0;
    for (int position = subModel->GetFirstUnitPosition(); position >= 0;) {
        auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, subModel->GetNextUnitFigure(position));
        // The figure's class is not enough: it must also stand for a model object with the
        // activity type code.
        const CMessageObject* object = activity ? activity->GetModelObject() : nullptr;
        if (!object || object->GetTypeCode() != CActivite::kTypeCode)
            continue;
        if (!Contains(own, NormalizedRect(activity->GetRect())))
            continue;
        activity->SetStationId(this);
        // An activity already listed here is not listed twice.
        if (FindMember(activity) < 0) {
            InsertMember(-1, activity);
            ++taken;
        }
    }
    FitToContents();
    return taken;
}

// --- The row ---------------------------------------------------------------------------------

CViewerPosteTravail::Place CViewerPosteTravail::GetPlace() const
{
    CVuePartielle* subModel = GetSubModel();
    if (!subModel)
        return Place::Alone;
    auto* self = const_cast<CViewerPosteTravail*>(this);
    const BOOL left = subModel->HasStationToLeft(self);
    const BOOL right = subModel->HasStationToRight(self);
    if (left)
        return right ? Place::Inside : Place::Last;
    return right ? Place::First : Place::Alone;
}

// Covers the whole row rather than this frame, because moving or resizing one station changes its
// neighbours too.
void CViewerPosteTravail::GetDisplayRect(CRect& rect) const
{
    CVuePartielle* subModel = GetSubModel();
    rect = subModel ? subModel->GetStationsRect(nullptr) : m_rect;
}

// The handle numbers depend on the place, and the count, position, cursor, rectangle and edge sets
// must agree on them. Inside and last stations share one numbering, where an inside one stops at 3
// and so lacks the right corners. Neither has a left handle: that border is dragged by the right
// handle of the station before it.
int CViewerPosteTravail::GetHandleCount() const
{
    switch (GetPlace()) {
    case Place::First: return 6;
    case Place::Inside: return 3;
    case Place::Last: return 5;
    default: return CViewerMethodObject::GetHandleCount();
    }
}

CPoint CViewerPosteTravail::GetHandle(int handle) const
{
    const Place place = GetPlace();
    if (place == Place::Alone)
        return CViewerMethodObject::GetHandle(handle);
    const CRect& r = m_rect;
    const LONG mx = r.left + (r.right - r.left) / 2;
    const LONG my = r.top + (r.bottom - r.top) / 2;
    if (place == Place::First) {
        switch (handle) {
        case 2: return CPoint(r.left, my);
        case 3: return CPoint(r.left, r.bottom);
        case 4: return CPoint(mx, r.top);
        case 5: return CPoint(mx, r.bottom);
        case 6: return CPoint(r.right, my);
        default: return CPoint(r.left, r.top);
        }
    }
    switch (handle) {
    case 2: return CPoint(mx, r.bottom);
    case 3: return CPoint(r.right, my);
    case 4: return CPoint(r.right, r.top);
    case 5: return CPoint(r.right, r.bottom);
    default: return CPoint(mx, r.top);
    }
}

int CViewerPosteTravail::GetHandleCursor(int handle) const
{
    const Place place = GetPlace();
    if (place == Place::Alone)
        return CViewerMethodObject::GetHandleCursor(handle);
    if (place == Place::First) {
        switch (handle) {
        case 2:
        case 6: return IDC_SIZEWE;
        case 3: return IDC_SIZENESW;
        case 4:
        case 5: return IDC_SIZENS;
        default: return IDC_SIZENWSE;
        }
    }
    switch (handle) {
    case 3: return IDC_SIZEWE;
    case 4: return IDC_SIZENESW;
    case 5: return IDC_SIZENWSE;
    default: return IDC_SIZENS;
    }
}

// Moves only the edges that the handle governs and may return a rectangle turned inside out when
// the pointer crosses the opposite edge. ComputeResize normalizes it. An unknown handle gives the
// frame unchanged.
CRect CViewerPosteTravail::RowHandleRect(Place place, int handle, int x, int y) const
{
    CRect r = m_rect;
    if (place == Place::First) {
        switch (handle) {
        case 1: r.left = x; r.top = y; break;
        case 2: r.left = x; break;
        case 3: r.left = x; r.bottom = y; break;
        case 4: r.top = y; break;
        case 5: r.bottom = y; break;
        case 6: r.right = x; break;
        default: break;
        }
        return r;
    }
    switch (handle) {
    case 1: r.top = y; break;
    case 2: r.bottom = y; break;
    case 3: r.right = x; break;
    case 4: r.right = x; r.top = y; break;
    case 5: r.right = x; r.bottom = y; break;
    default: break;
    }
    return r;
}

CRect CViewerPosteTravail::GetHandleRect(int handle, int x, int y) const
{
    const Place place = GetPlace();
    if (place == Place::Alone)
        return CViewerMethodObject::GetHandleRect(handle, x, y);
    return RowHandleRect(place, handle, x, y);
}

// Gives the frame that a drag would produce, without changing anything. The feedback and the final
// resize both use it, so what is shown during the drag matches what is asked for on release. The
// pointer ends at x + dx, y + dy.
CRect CViewerPosteTravail::ComputeResize(int handle, int x, int y, int dx, int dy) const
{
    const Place place = GetPlace();
    const CRect old = NormalizedRect(m_rect);
    CRect r = NormalizedRect(GetHandleRect(handle, x + dx, y + dy));
    const LONG tx = x + dx;
    const LONG ty = y + dy;

    auto among = [handle](std::initializer_list<int> handles) {
        return std::find(handles.begin(), handles.end(), handle) != handles.end();
    };
    // These sets tell which edges a handle moves, in the numbering of each place. A corner belongs
    // to two sets: handle 1 of the first station moves both left and top. For inside and last
    // stations leftEdge stays false.
    BOOL leftEdge = FALSE, rightEdge = FALSE, topEdge = FALSE, bottomEdge = FALSE;
    switch (place) {
    case Place::First:
        leftEdge = among({1, 2, 3});
        rightEdge = among({6});
        topEdge = among({1, 4});
        bottomEdge = among({3, 5});
        break;
    case Place::Alone:
        leftEdge = among({1, 7, 8});
        rightEdge = among({3, 4, 5});
        topEdge = among({1, 2, 3});
        bottomEdge = among({5, 6, 7});
        break;
    default:
        rightEdge = among({3, 4, 5});
        topEdge = among({1, 4});
        bottomEdge = among({2, 5});
        break;
    }

    // The members of every station bound the row.
    CRect members;
    BOOL anyMember = FALSE;
    if (CVuePartielle* subModel = GetSubModel()) {
        for (int position = subModel->GetFirstStationPosition(); position >= 0;) {
            const auto* station = DYNAMIC_DOWNCAST(CViewerPosteTravail, subModel->GetNextStation(position));
            const CRect bounds = station ? station->GetMembersBounds() : CRect();
            if (bounds.IsRectNull())
                continue;
            if (anyMember)
                members.UnionRect(members, bounds);
            else
                members = bounds;
            anyMember = TRUE;
        }
    }

    const int minWidth = m_nMinWidth;
    const int minHeight = m_nMinHeight;
    if (!anyMember) {
        // Normalizing has already swapped the edges if the pointer crossed the opposite side, so
        // the crossing is detected from the pointer. With a frame from 100 to 300 and a minimum
        // width of 50, dragging the right edge to 80 gives 80 to 100 at first, and this branch
        // turns it into 100 to 150.
        if (leftEdge && tx > old.right) {
            r.right = old.right;
            r.left = old.right - minWidth;
        } else if (rightEdge && tx < old.left) {
            r.left = old.left;
            r.right = old.left + minWidth;
        } else if (r.Width() < minWidth) {
            // An unchanged left edge means the right one was dragged, so the right one gives way.
            // For the same frame, a right edge dropped at 120 goes to 150, and a left edge dropped
            // at 280 goes back to 250.
            if (r.left == old.left)
                r.right = r.left + minWidth;
            else
                r.left = r.right - minWidth;
        }
        if (topEdge && ty > old.bottom) {
            r.bottom = old.bottom;
            r.top = old.bottom - minHeight;
        } else if (bottomEdge && ty < old.top) {
            r.top = old.top;
            r.bottom = old.top + minHeight;
        } else if (r.Height() < minHeight) {
            if (r.top == old.top)
                r.bottom = r.top + minHeight;
            else
                r.top = r.bottom - minHeight;
        }
        return r;
    }

    const CStyleSymbole* style = GetStyle();
    const BOOL relief = style && style->m_nRelief != 0;
    const BOOL shadow = style && style->m_bShadow;
    // The outermost places where the edges may stop and still leave room for the members. With
    // members from 300 to 400 vertically and a header of 26, the top stops at 264, or 259 with
    // relief; the bottom stops at 410, or 420 with both shadow and relief.
    const LONG leftLimit = members.left - kMargin - (relief ? 5 : 0);
    const LONG topLimit = members.top - m_nHeaderHeight - kMargin - (relief ? 5 : 0);
    const LONG bottomLimit = members.bottom + kMargin + (shadow ? 5 : 0) + (relief ? 5 : 0);
    if (leftEdge && tx > old.right) {
        r.right = old.right;
        r.left = leftLimit;
    } else if (rightEdge && tx < old.left) {
        r.left = old.left;
        r.right = old.left + minWidth;
    }
    if (topEdge && ty > old.bottom) {
        r.bottom = old.bottom;
        r.top = topLimit;
    } else if (bottomEdge && ty < old.top) {
        r.top = old.top;
        r.bottom = bottomLimit;
    }
    // Applied whichever handle is dragged, so even a purely sideways drag makes the frame tall
    // enough for the members of the whole row.
    r.top = std::min(r.top, topLimit);
    r.bottom = std::max(r.bottom, bottomLimit);
    // A handle that moves the top or bottom, corners included, can widen the frame but not narrow
    // it. Only a pure side handle can narrow: the left edge stops at the members' limit, the right
    // edge at the minimum width, since the members' bounds span every station and would be too
    // wide a limit for one.
    if (topEdge || bottomEdge) {
        r.left = std::min(r.left, old.left);
        r.right = std::max(r.right, old.right);
    } else if (leftEdge) {
        r.left = std::min(r.left, leftLimit);
        r.right = std::max(r.right, old.right);
    } else if (rightEdge) {
        r.left = std::min(r.left, old.left);
        r.right = std::max<LONG>(r.right, old.left + minWidth);
    } else {
        r.left = std::min(r.left, members.left);
        r.right = std::max(r.right, members.right);
    }
    return r;
}

CRect CViewerPosteTravail::DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy)
{
    const CRect r = ComputeResize(handle, x, y, dx, dy);
    DrawShape(pDC, &r);
    return r;
}

// Outlines the whole row, since a drag of one station moves them all.
void CViewerPosteTravail::DrawDragFeedback(CDC* pDC, int dx, int dy)
{
    CVuePartielle* subModel = GetSubModel();
    CRect row = subModel ? subModel->GetStationsRect(nullptr) : NormalizedRect(m_rect);
    row.OffsetRect(dx, dy);
    pDC->Rectangle(&row);
}

void CViewerPosteTravail::MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState*)
{
    const CRect old = NormalizedRect(m_rect);
    const CRect r = ComputeResize(handle, x, y, dx, dy);
    // Each delta is new minus old, so growth is negative on the left and top and positive on the
    // right and bottom. Dragging the right edge from 300 to 340 gives 0, 0, 40, 0.
    const RECT deltas{r.left - old.left, r.top - old.top, r.right - old.right, r.bottom - old.bottom};
    if (deltas.left == 0 && deltas.top == 0 && deltas.right == 0 && deltas.bottom == 0)
        return;
    CVuePartielle* subModel = GetSubModel();
    // With no row to adjust, only the frame changes. MoveFrameTo is used because MoveTo would also
    // carry the contents along with the top left corner.
    if (!subModel) {
        MoveFrameTo(r);
        return;
    }
    // A resize that would push a station out of the drawing area does not happen at all.
    RECT clamped = deltas;
    subModel->ClampStationResize(this, &clamped);
    if (clamped.left != deltas.left || clamped.top != deltas.top || clamped.right != deltas.right ||
        clamped.bottom != deltas.bottom)
        return;
    subModel->ResizeStations(this, deltas, nullptr);
}

// Returns TRUE when the rectangle already fits or the row was enlarged for it, and FALSE when
// there is no sub-model or the growth would have to be cut down. Nothing changes in the FALSE
// case. A null rectangle asks for nothing and succeeds.
BOOL CViewerPosteTravail::GrowToHold(const RECT* rect)
{
    if (!rect)
        return TRUE;
    CRect interior;
    GetBodyRect(interior);
    interior.NormalizeRect();
    interior.left += kMargin;
    interior.right -= kMargin;
    interior.bottom -= kMargin;
    interior.top += m_nHeaderHeight + kMargin;
    // Clamping at 0 lets each edge move outwards only. If the interior ends at 390 and the
    // rectangle at 420, the right delta is 30; if it ends at 350, the delta is 0 and the station
    // does not shrink.
    const RECT deltas{std::min<LONG>(rect->left - interior.left, 0), std::min<LONG>(rect->top - interior.top, 0),
                      std::max<LONG>(rect->right - interior.right, 0),
                      std::max<LONG>(rect->bottom - interior.bottom, 0)};
    if (deltas.left == 0 && deltas.top == 0 && deltas.right == 0 && deltas.bottom == 0)
        return TRUE;
    CVuePartielle* subModel = GetSubModel();
    if (!subModel)
        return FALSE;
    RECT clamped = deltas;
    subModel->ClampStationResize(this, &clamped);
    if (clamped.left != deltas.left || clamped.top != deltas.top || clamped.right != deltas.right ||
        clamped.bottom != deltas.bottom)
        return FALSE;
    subModel->ResizeStations(this, deltas, nullptr);
    return TRUE;
}

// --- Moves -----------------------------------------------------------------------------------

void CViewerPosteTravail::MoveFrameTo(const CRect& rect) { CFigure::MoveTo(rect, nullptr); }

void CViewerPosteTravail::MoveTo(const CRect& rect, CDiagramState* state)
{
    if (rect == m_rect)
        return;
    // Kept before the frame moves, because MoveContents needs the old rectangle to find what stood
    // inside.
    const CRect former = NormalizedRect(m_rect);
    CPoint offset(rect.left - former.left, rect.top - former.top);
    CVuePartielle* subModel = GetSubModel();
    // A call without a state moves this station and its contents only. The row loop below passes
    // null for that reason: passing the state on would start the whole row move again from each
    // station.
    if (!state || !subModel) {
        CFigure::MoveTo(rect, nullptr);
        MoveContents(former, offset);
        return;
    }
    // Moved with a state: the whole row moves, each station with what it holds.
    POINT delta{offset.x, offset.y};
    subModel->ClampStationRowMove(&delta);
    // The lists are shared by all stations of the row move. Without them, a figure moved into the
    // former area of the next station could be carried a second time. They are cleared before and
    // after so that no other move inherits their entries.
    subModel->ClearMovedLists();
    for (int position = subModel->GetFirstStationPosition(); position >= 0;) {
        CFigure* station = subModel->GetNextStation(position);
        if (!station)
            continue;
        CRect r = NormalizedRect(station->GetRect());
        r.OffsetRect(delta.x, delta.y);
        station->MoveTo(r, nullptr);
    }
    subModel->ClearMovedLists();
}

void CViewerPosteTravail::MoveContents(const CRect& former, CPoint offset)
{
    CVuePartielle* subModel = GetSubModel();
    if (!subModel || (offset.x == 0 && offset.y == 0))
        return;
    // The bend points of the links that pass through the station.
    for (int position = subModel->GetFirstOtherPosition(); position >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, subModel->GetNextOther(position));
        if (!link || link->IsSelected() || link->GetPointCount() <= 2)
            continue;
        link->Redraw();
        // Only the inner points are shifted, never the two ends: a link of four points has its
        // points 1 and 2 examined. Each point is judged alone, so a link crossing several stations
        // has its bends moved by the station that held them.
        for (int i = 1; i + 1 < link->GetPointCount(); ++i) {
            const CPoint point(link->GetPoints()[i]);
            if (!former.PtInRect(point) || subModel->HasMovedPoint(link, i))
                continue;
            link->PrepareModify();
            link->OffsetPoint(i, offset.x, offset.y);
            subModel->AddMovedPoint(link, i);
        }
    }
    // Carries a figure only if it stood wholly inside the former frame. It is noted as moved
    // before its own MoveTo runs, so the note is already there should that move lead back here.
    const auto carry = [&](CFigure* figure) {
        CRect r = NormalizedRect(figure->GetRect());
        if (!Contains(former, r))
            return;
        figure->PrepareModify();
        subModel->AddMovedFigure(figure);
        r.OffsetRect(offset.x, offset.y);
        figure->MoveTo(r, nullptr);
    };
    for (int position = subModel->GetFirstUnitPosition(); position >= 0;) {
        CFigure* figure = subModel->GetNextUnitFigure(position);
        if (figure && !figure->IsSelected() && !subModel->HasMovedFigure(figure))
            carry(figure);
    }
    for (int position = subModel->GetFirstOtherPosition(); position >= 0;) {
        CFigure* figure = subModel->GetNextOther(position);
        // Links are left out because their bend points were already shifted above; carrying them
        // as figures would move those points twice.
        if (!figure || figure->IsSelected() || figure->IsLinkViewer() || subModel->HasMovedFigure(figure))
            continue;
        // An icon attached to another figure follows that figure.
        if (const auto* icon = DYNAMIC_DOWNCAST(CIconeLibre, figure); icon && icon->GetOwnerFigure())
            continue;
        carry(figure);
    }
}

// --- Size ------------------------------------------------------------------------------------

CString CViewerPosteTravail::GetDisplayedName() const
{
    const CMessageObject* station = GetModelObject();
    return station ? station->GetName() : CString();
}

// Measures the name, sets the header and minimum size, then enlarges the frame if needed. It never
// shrinks the frame. It must run after a change of name, members or style, or the stored heights
// no longer match what is drawn.
void CViewerPosteTravail::FitToContents()
{
    CStringList lines;
    int lineCount = m_nNameLines;
    SplitTextBalanced(GetDisplayedName(), lines, lineCount);
    int lineHeight = 0;
    int textHeight = 0;
    int textWidth = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CSize line = symbols::MeasureLine(*this, lines.GetNext(pos));
        lineHeight = std::max<int>(lineHeight, line.cy);
        textHeight += line.cy;
        textWidth = std::max<int>(textWidth, line.cx);
    }
    PrepareModify();
    m_nLineHeight = lineHeight;
    // The 6 leaves 3 units above and below the text, as the cell in Draw expects. Two lines of 14
    // give a header of 34.
    m_nHeaderHeight = textHeight + 6;
    NoteShapeChange();

    CRect r = NormalizedRect(m_rect);
    const CRect members = GetMembersBounds();
    int w = std::max<int>(textWidth + 10, members.right - r.left);
    int h = std::max<int>(m_nHeaderHeight, members.bottom - r.top);
    const CStyleSymbole* style = GetStyle();
    // For a text 80 wide and members ending 150 to the right of the left edge, the width is 150
    // before this addition. It becomes 160 for a plain style, 165 with a shadow and 170 with
    // shadow and relief.
    const int extra = (style && style->m_bShadow ? 15 : 10) + (style && style->m_nRelief != 0 ? 5 : 0);
    w += extra;
    h += extra;
    SetMinimumSize(w, h);
    if (r.Width() < w)
        r.right = r.left + w;
    if (r.Height() < h)
        r.bottom = r.top + h;

    const CRect current = NormalizedRect(m_rect);
    if (r.right > current.right) {
        // Widening goes through the row, so that the stations to the right
        // make room; the height follows at the next fitting.
        int handle = 4;
        // The right edge's middle handle has a different number in each place: 6 for the first
        // station, 3 for an inside or last one, and 4 for one alone. If the row cannot make room,
        // MoveHandleTo leaves the station at its present width.
        switch (GetPlace()) {
        case Place::First: handle = 6; break;
        case Place::Inside:
        case Place::Last: handle = 3; break;
        default: break;
        }
        MoveHandleTo(handle, current.right, current.top, r.right - current.right, 0, nullptr);
        return;
    }
    SetRect(r.left, r.top, r.right, r.bottom);
}

void CViewerPosteTravail::Invalidate()
{
    // While the document collects redraws, the fitting is skipped as well as the drawing, so the
    // size and header height stay as they were.
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    FitToContents();
    Redraw();
}

// --- Drawing ---------------------------------------------------------------------------------

void CViewerPosteTravail::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    CStyleTables* tables = GetStyleTables();
    const auto rectangle = [](CDC* dc, const CRect& r) { dc->Rectangle(&r); };
    // The shadow step returns the rectangle left for the body. The relief, header line and text
    // are all placed from that result, not from the full frame.
    CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, rectangle);
    const int header = m_nHeaderHeight;
    if (style->m_nRelief != 0 && tables) {
        r = symbols::DrawRelief(pDC, *style, r, symbols::Outline::Rectangle, TRUE);
        // The header line is engraved across the face.
        const int saved = pDC->SaveDC();
        tables->SelectSetPen3(pDC, style->m_nRelief);
        pDC->MoveTo(r.left, r.top + header);
        pDC->LineTo(r.right, r.top + header);
        tables->SelectSetPen1(pDC, style->m_nRelief);
        pDC->MoveTo(r.left, r.top + header + 1);
        pDC->LineTo(r.right, r.top + header + 1);
        pDC->RestoreDC(saved);
    } else {
        symbols::DrawPlainBody(pDC, *style, r, monochrome, [header](CDC* dc, const CRect& body) {
            dc->Rectangle(&body);
            dc->MoveTo(body.left, body.top + header);
            dc->LineTo(body.right, body.top + header);
        });
    }

    CStringList lines;
    int lineCount = m_nNameLines;
    SplitTextBalanced(GetDisplayedName(), lines, lineCount);
    const CRect cell(r.left + 3, r.top + 3, r.right - 3, r.top + header);
    // Font, colour, background mode and alignment are changed for the name only; the saved state
    // gives the caller's context back.
    const int saved = pDC->SaveDC();
    if (tables) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER);
    const int x = cell.left + (cell.right - cell.left) / 2;
    int y = cell.top;
    // Lines advance by the height measured in the last FitToContents, and each is clipped to the
    // header cell, so a name that has outgrown its header is cut rather than drawn over the
    // members.
    for (POSITION pos = lines.GetHeadPosition(); pos; y += m_nLineHeight)
        pDC->ExtTextOut(x, y, ETO_CLIPPED, &cell, lines.GetNext(pos));
    pDC->RestoreDC(saved);
}

// --- Hit testing -----------------------------------------------------------------------------

int CViewerPosteTravail::HitTest(int x, int y, BOOL handlesOnly)
{
    if (handlesOnly)
        return CViewerMethodObject::HitTest(x, y, TRUE);
    // Only the header and the outline react; the body returns 0, which leaves clicks there to the
    // figures inside. With a right edge at 300, x from 298 to 301 hits, since PtInRect excludes
    // the right and bottom limits.
    const CRect r = NormalizedRect(m_rect);
    const CPoint point(x, y);
    const CRect header(r.left, r.top, r.right, r.top + m_nHeaderHeight);
    if (header.PtInRect(point))
        return 1;
    CRect outer = m_rect;
    outer.InflateRect(kOutlineBand, kOutlineBand);
    CRect inner = m_rect;
    inner.DeflateRect(kOutlineBand, kOutlineBand);
    return NormalizedRect(outer).PtInRect(point) && !NormalizedRect(inner).PtInRect(point) ? 1 : 0;
}

BOOL CViewerPosteTravail::GetHitBounds(CRect& bounds) const
{
    bounds = NormalizedRect(m_rect);
    // A frame lower than its header is still hit over the full header, so the bounds are extended
    // to cover it.
    bounds.bottom = std::max<LONG>(bounds.bottom, bounds.top + m_nHeaderHeight);
    return TRUE;
}

// Like HitTest, treats the frame as hollow below the header: a point in the body that lies on none
// of the four sides is not contained.
BOOL CViewerPosteTravail::ContainsPoint(CPoint point) const
{
    const CRect r = NormalizedRect(m_rect);
    if (CRect(r.left, r.top, r.right, r.top + m_nHeaderHeight).PtInRect(point))
        return TRUE;
    return HitTestSegment(point, CPoint(r.left, r.bottom), CPoint(r.right, r.bottom), 0) ||
           HitTestSegment(point, CPoint(r.left, r.top), CPoint(r.right, r.top), 0) ||
           HitTestSegment(point, CPoint(r.right, r.top), CPoint(r.right, r.bottom), 0) ||
           HitTestSegment(point, CPoint(r.left, r.top), CPoint(r.left, r.bottom), 0);
}

// --- Style and menus -------------------------------------------------------------------------

int CViewerPosteTravail::ApplyDefaultStyle()
{
    SetStyleIndex(kStationStyle);
    return kStationStyle;
}

// Only the low word of the option counts. The result is that word, not necessarily 1, so test it
// against zero rather than against TRUE.
BOOL CViewerPosteTravail::IsDetailShown() const { return GetDisplayOption(kDetailOption, FALSE) & 0xFFFF; }

UINT CViewerPosteTravail::GetContextMenuId() const { return kStationMenu; }

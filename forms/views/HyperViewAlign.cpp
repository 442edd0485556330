// The design view's alignment, centring, z-order and zoom: the operations
// behind the arrange commands. Every z-order change keeps the window-based
// objects in their band at the front and the tab containers in theirs at
// the back.

#include "forms/views/HyperView.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/RulerBar.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/Frame.h"
#include "platform/core/WinDefs.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

CHyperOb* AsOb(CObject* object) { return DYNAMIC_DOWNCAST(CHyperOb, object); }

// GetUIActiveObject and NotifyAmbientChange end their scans at the first object whose m_nClassFlag
// is zero. The reordering code must therefore keep the objects that pass this test in an unbroken
// run from index 0; a control behind an ordinary object would be missed by both scans.
BOOL IsWindowBased(CHyperOb* object) { return object->m_nClassFlag != 0; }

// Deletes the member arrays of a group map and empties it.
void FreeGroups(CMapWordToOb& groups)
{
    // The map's arrays belong to whoever had it filled, so they are deleted here. Deleting a
    // CObArray frees its pointer storage but not the objects listed in it, which stay with the
    // view.
    for (POSITION pos = groups.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* members = nullptr;
        groups.GetNextAssoc(pos, key, members);
        delete members;
    }
    // The map still holds pointers to the deleted arrays until this call drops them.
    groups.RemoveAll();
}

} // namespace

// Index 0 is the frontmost object, so walking down from the end appends the selected ones back to
// front. Results are added to whatever `out` already holds. `left` ends the walk once every
// selected entry has been met; an entry that is not in `objects` merely makes it run to index 0.
void CHyperView::CollectInZOrder(CObArray* objects, CObArray* selection, CObArray* out)
{
    if (!objects || !selection)
        return;
    INT_PTR left = selection->GetSize();
    for (INT_PTR i = objects->GetSize() - 1; i >= 0 && left > 0; --i) {
        CObject* object = objects->GetAt(i);
        if (FindObjectIndex(selection, object) >= 0) {
            out->Add(object);
            --left;
        }
    }
}

// Works out one rectangle's new place without touching any object. TRUE means that the size
// changed and a group has to be scaled from `in` to `out`; FALSE means a pure move, with the shift
// in `offsetOut`, which a caller can apply to each member of a group.
BOOL CHyperView::ComputeAlignment(int kind, const RECT* reference, RECT* in, RECT* out, POINT* offsetOut,
                                  const POINT* given)
{
    const CRect& f = *static_cast<const CRect*>(reference);
    CRect r(*in);
    CPoint offset(0, 0);
    switch (kind) {
    case kAlignBottom:
        offset.y = f.bottom - r.bottom;
        break;
    case kAlignLeft:
        offset.x = f.left - r.left;
        break;
    case kAlignRight:
        offset.x = f.right - r.right;
        break;
    case kAlignTop:
        offset.y = f.top - r.top;
        break;
    case kAlignMiddles:
        // Brings the two vertical centres together. With a reference from 10 to 50 and a rectangle
        // from 100 to 120, the offset is 20 + 10 - 10 - 100 = -80, giving 20 to 40, centred on 30
        // like the reference.
        offset.y = (f.bottom - f.top) / 2 + f.top - (r.bottom - r.top) / 2 - r.top;
        break;
    case kAlignCentres:
        offset.x = (f.right - f.left) / 2 + f.left - (r.right - r.left) / 2 - r.left;
        break;
    case kSameSize:
    case kSameHeight:
    case kSameWidth:
        // Each test excludes only the opposite single-dimension kind, so kSameSize passes both.
        // The top left corner stays put: a rectangle from 10 to 60 across, matched to a reference
        // 80 wide, ends at 90.
        if (kind != kSameHeight)
            r.right = r.left + f.Width();
        if (kind != kSameWidth)
            r.bottom = r.top + f.Height();
        *out = r;
        if (offsetOut)
            *offsetOut = CPoint(0, 0);
        return TRUE;
    default:
        if (given)
            offset = *given;
        // This branch, which kAlignByOffset reaches, shifts `in` as well as `out`, so the caller's
        // input rectangle no longer holds the old position afterwards. Without a `given` offset
        // nothing moves.
        static_cast<CRect*>(in)->OffsetRect(offset);
        *out = *in;
        if (offsetOut)
            *offsetOut = offset;
        return FALSE;
    }
    r.OffsetRect(offset);
    *out = r;
    if (offsetOut)
        *offsetOut = offset;
    return FALSE;
}

// Aligns the selection to the primary object, or to the bounds of its group if it has one. With
// `given` the whole selection is shifted by that offset instead, and the primary object and its
// group move too; otherwise they stay still because they are the reference.
void CHyperView::AlignSelection(int kind, const POINT* given)
{
    CHyperOb* primary = GetPrimaryObject();
    if (!primary)
        return;
    // The undo state is pushed before the first SetPosition, while the objects still have their
    // old places.
    PushUndo(new CHyperUndoState(this, kActionAlign), FALSE);

    CRect reference = primary->GetDrawRect();
    const int primaryGroup = primary->m_nGroupId;
    if (primaryGroup >= 0)
        if (CGroupInfo* record = primary->GetGroupInfo())
            record->GetBoundsRect(&reference);

    CObArray entries;
    if (HasSelection())
        entries.Append(m_selection);
    else
        entries.Add(primary);

    // Ungrouped objects one by one.
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CHyperOb* object = AsOb(entries.GetAt(i));
        if (!object || object->m_nGroupId >= 0 || (object == primary && !given))
            continue;
        CRect in = object->GetDrawRect(), out;
        ComputeAlignment(kind, &reference, &in, &out, nullptr, given);
        object->SetPosition(&out);
    }

    // Each group as one block.
    CMapWordToOb groups;
    // Grouped entries were skipped above because aligning them one by one would destroy their
    // arrangement. Here they are gathered by group, and each array in the map has to be released
    // by FreeGroups.
    CollectGroups(&entries, &groups, FALSE);
    for (POSITION pos = groups.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* value = nullptr;
        groups.GetNextAssoc(pos, key, value);
        auto* members = static_cast<CObArray*>(value);
        if (!members || members->GetSize() == 0)
            continue;
        CHyperOb* first = AsOb(members->GetAt(0));
        if (!first || (!given && primaryGroup >= 0 && first->m_nGroupId == primaryGroup))
            continue;
        // UnionRect ignores an empty rectangle, so starting from zeros does not stretch the bounds
        // to the origin.
        CRect bounds(0, 0, 0, 0);
        if (CGroupInfo* record = first->GetGroupInfo())
            record->GetBoundsRect(&bounds);
        else
            for (INT_PTR m = 0; m < members->GetSize(); ++m)
                if (CHyperOb* member = AsOb(members->GetAt(m)))
                    bounds.UnionRect(bounds, member->GetDrawRect());
        CRect moved;
        CPoint offset(0, 0);
        if (ComputeAlignment(kind, &reference, &bounds, &moved, &offset, given)) {
            ScaleObjects(members, &bounds, &moved, FALSE);
        } else {
            // Each member gets the offset computed for the block, so the distances inside the
            // group are kept.
            for (INT_PTR m = 0; m < members->GetSize(); ++m) {
                CHyperOb* member = AsOb(members->GetAt(m));
                if (!member)
                    continue;
                CRect r = member->GetDrawRect();
                r.OffsetRect(offset);
                member->SetPosition(&r);
            }
        }
    }
    FreeGroups(groups);

    RefreshObjects(&m_selection, 1);
    primary->OnUpdate(TRUE, 0);
    UpdateGroupRects();
}

// Computes the shift that centres the selection's bounds as one block and lets AlignSelection
// apply it, which also supplies the undo step. kAlignMiddles gives a horizontal shift here, any
// other kind a vertical one.
void CHyperView::CenterInForm(int kind)
{
    CHyperOb* primary = GetPrimaryObject();
    if (!primary)
        return;
    CRect bounds;
    GetSelectionBounds(&bounds, HasSelection() ? nullptr : primary, TRUE);
    CRect area(0, 0, 0, 0);
    if (HasScrollBars()) {
        const CSize size = FormScrollSize();
        area = CRect(0, 0, size.cx, size.cy);
    } else if (GetSafeHwnd()) {
        GetClientRect(&area);
        ClientToDocRect(&area);
    }
    CPoint offset(0, 0);
    // For an area from 0 to 400 and bounds from 50 to 150, this gives (400 + 50 - 0 - 150) / 2 -
    // 50 = 100, so the block lands at 150 to 250.
    if (kind == kAlignMiddles)
        offset.x = (area.right + bounds.left - area.left - bounds.right) / 2 - bounds.left;
    else
        offset.y = (area.bottom + bounds.top - area.top - bounds.bottom) / 2 - bounds.top;
    AlignSelection(kAlignByOffset, &offset);
}

// One "Z-Order" step: `reorder` moves the selected objects (the primary one
// alone when nothing is selected), listed back to front, within the array.
void CHyperView::ReorderSelection(const std::function<void(CObArray& listed)>& reorder)
{
    CHyperOb* primary = GetPrimaryObject();
    if (!primary)
        return;
    PushUndo(new CHyperUndoState(this, kActionZOrder), FALSE);
    // The primary object is put into the selection only for the duration of the step, so that
    // CollectInZOrder finds it. It must come out again before OnSelectionChanged runs.
    const BOOL temporary = !HasSelection();
    if (temporary)
        m_selection.Add(primary);

    CObArray listed; // back to front
    CollectInZOrder(&GetObjects(), &m_selection, &listed);
    reorder(listed);

    if (temporary)
        m_selection.RemoveAll();
    // m_nPrimary is an index into the object array, so it has to be looked up again from the saved
    // pointer once `reorder` has shifted the entries.
    m_nPrimary = FindObjectIndex(&GetObjects(), primary);
    OnSelectionChanged(FALSE);
}

void CHyperView::BringToFrontOrBack(UINT command)
{
    // All selected objects are taken out before any goes back, so the bands are measured on the
    // unselected ones alone. With W1 W2 A B C T, where W is window-based and T a tab container,
    // sending A and C to the back leaves W1 W2 B T, with front 2 and back 3. A goes in at 3 and C
    // at 4, giving W1 W2 B A C T: the selected objects keep their mutual order.
    ReorderSelection([&](CObArray& listed) {
        for (INT_PTR i = 0; i < listed.GetSize(); ++i) {
            CHyperOb* object = AsOb(listed.GetAt(i));
            object->InvalidateSelection(nullptr);
            const int index = FindObjectIndex(&GetObjects(), object);
            if (index >= 0)
                GetObjects().RemoveAt(index);
        }

        // The bands of what is left: [0, front) window-based, [back, n) tab containers.
        int front = 0;
        while (front < GetObjectCount() && GetObjectAt(front) && IsWindowBased(GetObjectAt(front)))
            ++front;
        int back = GetObjectCount();
        // The bound `back > front` keeps the two bands from overlapping when nothing lies between
        // them.
        while (back > front && GetObjectAt(back - 1) && GetObjectAt(back - 1)->IsTabContainer())
            --back;

        const BOOL toFront = command != kCmdSendToBack;
        // Frontmost first; an insertion in front of a band's point moves it too.
        for (INT_PTR i = listed.GetSize() - 1; i >= 0; --i) {
            CHyperOb* object = AsOb(listed.GetAt(i));
            if (IsWindowBased(object)) {
                // To the front always at index 0, so several controls end up reversed.
                GetObjects().InsertAt(toFront ? 0 : front, object);
                ++front;
                ++back;
            } else if (object->IsTabContainer()) {
                if (toFront)
                    GetObjects().InsertAt(back++, object);
                else
                    GetObjects().Add(object);
            } else if (toFront) {
                GetObjects().InsertAt(front++, object);
                ++back;
            } else {
                GetObjects().InsertAt(back++, object);
            }
        }
    });
}

// Swaps each selected object with its neighbour one place along, unless that would cross a band or
// pass another selected object. In A B C D with C and D selected, forward first gives A C B D and
// then A C D B, so the pair advances together.
void CHyperView::MoveZOrderStep(UINT command)
{
    ReorderSelection([&](CObArray& listed) {
        const BOOL forward = command == kCmdDesignBringForward;
        const INT_PTR n = listed.GetSize();
        // Where the object handled just before stands; the pass starts as if
        // one stood before index 0 (forward) or after the last (backward).
        int previous = forward ? -1 : GetObjectCount();
        for (INT_PTR k = 0; k < n; ++k) {
            // Forward takes the frontmost first (the end of the list), backward the backmost.
            CHyperOb* object = AsOb(listed.GetAt(forward ? n - 1 - k : k));
            // The index is looked up for each object because earlier swaps may have changed it.
            const int index = FindObjectIndex(&GetObjects(), object);
            if (!object || index < 0)
                continue;
            const int neighbour = forward ? index - 1 : index + 1;
            CHyperOb* other = neighbour >= 0 && neighbour < GetObjectCount() ? GetObjectAt(neighbour) : nullptr;
            // A neighbour at `previous` is the selected object just handled. Without this test,
            // two selected objects at indexes 0 and 1 would trade places on every forward step,
            // since the first cannot go further.
            BOOL moves = other != nullptr && neighbour != previous;
            if (moves && forward)
                moves = !(object->IsTabContainer() && !other->IsTabContainer()) &&
                        !(!IsWindowBased(object) && IsWindowBased(other));
            else if (moves)
                moves = !(IsWindowBased(object) && !IsWindowBased(other)) &&
                        !(!IsWindowBased(object) && !object->IsTabContainer() && other->IsTabContainer());
            if (moves) {
                GetObjects().SetAt(neighbour, object);
                GetObjects().SetAt(index, other);
                object->InvalidateSelection(nullptr);
                previous = neighbour;
            } else {
                previous = index;
            }
        }
    });
}

// --- zoom ---

void CHyperView::SetZoom(int percent, int flags)
{
    (void)flags;
    SetZoomAt(percent, nullptr);
}

// Values outside the zoom limits are ignored, not clamped. `scrollTo` is the wanted top left
// scroll position, already in the new scale; when it is null, the point in the middle of the
// window stays in the middle.
void CHyperView::SetZoomAt(int percent, const POINT* scrollTo)
{
    if (percent < GetMinZoom() || percent > GetMaxZoom())
        return;
    if (!HasScrollBars() && percent != 100 && GetFormOb()) {
        // Zooming needs scroll bars: switching them on is a property change.
        PushUndo(new CHyperUndoState(this, kActionProperty), FALSE);
        GetFormOb()->m_nScrollBars = 1;
        GetFormOb()->OnUpdate(FALSE, 0);
    }
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    if (HasScrollBars()) {
        const int old = m_nZoom > 0 ? m_nZoom : 100;
        CPoint target;
        if (scrollTo) {
            target = *scrollTo;
        } else {
            const CPoint position = GetScrollPosition();
            // Converts the window's middle to unscaled units using the old zoom. With a client
            // width of 400 scrolled to 100 at 100 percent, the middle is 300; at 200 percent the
            // new position is 600 - 200 = 400, which keeps 300 centred.
            target.x = MulDiv(client.Width() / 2 + position.x, 100, old);
            target.y = MulDiv(client.Height() / 2 + position.y, 100, old);
        }
        m_nZoom = percent;
        const CSize size = FormScrollSize();
        SetFormExtent(size.cx, size.cy);
        if (!scrollTo) {
            target.x = target.x * percent / 100 - client.Width() / 2;
            target.y = target.y * percent / 100 - client.Height() / 2;
        }
        const CSize total = GetTotalSize();
        // The inner max keeps the upper limit from falling below 0 when the form is smaller than
        // the window, as std::clamp needs ordered limits.
        target.x = std::clamp<LONG>(target.x, 0, std::max<LONG>(0, total.cx - client.Width()));
        target.y = std::clamp<LONG>(target.y, 0, std::max<LONG>(0, total.cy - client.Height()));
        if (percent % 50 == 0) {
            int x = target.x, y = target.y;
            SnapToGrid(&x, GetGridX() * percent / 100);
            SnapToGrid(&y, GetGridY() * percent / 100);
            target = CPoint(x, y);
        }
        ScrollToPosition(target);
        // The live windows follow their objects to the new scale.
        for (int i = 0; i < GetObjectCount(); ++i)
            if (CHyperOb* object = GetObjectAt(i); object && IsWindowBased(object)) {
                const CRect r = object->GetDrawRect();
                object->SetPosition(&r);
            }
    } else {
        // Without scroll bars the requested percentage is dropped, and the scroll range equals the
        // client area, so there is nothing to scroll.
        m_nZoom = 100;
        SetScrollSizes(MM_TEXT, client.Size());
        ScrollToPosition(CPoint(0, 0));
    }
    if (IsDesignMode()) {
        CFrameWnd* frameWnd = GetHyperFrame();
        if (CHyperFrame* frame = DYNAMIC_DOWNCAST(CHyperFrame, frameWnd)) {
            CRulerBar* horz = frame->GetHorzRulerBar();
            CRulerBar* vert = frame->GetVertRulerBar();
            if (horz)
                horz->SetZoom(m_nZoom);
            if (vert)
                vert->SetZoom(m_nZoom);
            // The rulers' origin is taken from the client corner after scrolling, and their zoom
            // from m_nZoom, which may have been set to 100 instead of `percent`.
            CPoint origin(0, 0);
            ClientToDoc(&origin);
            if (horz)
                horz->SetOrigin(origin.x);
            if (vert)
                vert->SetOrigin(origin.y);
        }
        if (GetSafeHwnd())
            Invalidate(TRUE);
    }
}

// Zooms so that the rectangle's top left corner comes to the window's corner, as far as scrolling
// allows. `rect` is measured at the current zoom, and `factor`, if given, multiplies that zoom in
// place of the best fit.
void CHyperView::ZoomToRect(RECT rect, const double* factor)
{
    CRect r(rect);
    r.NormalizeRect();
    const int current = m_nZoom > 0 ? m_nZoom : 100;
    double f = 1.0;
    if (factor) {
        f = *factor;
    } else {
        if (r.Width() <= 0 || r.Height() <= 0)
            return;
        CRect client(0, 0, 0, 0);
        if (GetSafeHwnd())
            GetClientRect(&client);
        // The smaller ratio is taken so that both dimensions count: a 200 by 100 rectangle in a
        // 400 by 300 window gives 2, not 3.
        f = std::min(static_cast<double>(client.Width()) / r.Width(),
                     static_cast<double>(client.Height()) / r.Height());
    }
    // Adding 3 before cutting down to a multiple of 5 rounds to the nearest step: 121 becomes 124
    // and then 120, while 122 becomes 125.
    int percent = static_cast<int>(std::floor(current * f + 3.0));
    percent -= percent % 5;
    // The limits are applied here because SetZoomAt would otherwise do nothing for a value beyond
    // them.
    percent = std::max(percent, GetMinZoom());
    percent = std::min(percent, GetMaxZoom());
    // Rescales the corner from the old zoom to the new: a left edge of 300 at 150 percent is 200
    // unscaled, and 400 at 200 percent.
    const CPoint target(MulDiv(r.left, 100, current) * percent / 100, MulDiv(r.top, 100, current) * percent / 100);
    SetZoomAt(percent, &target);
}

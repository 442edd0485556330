// The design view's moving and resizing: the mouse on the primary object
// (its handles and body), on a whole selection (through an outline object
// spanning it), the arrow keys, scaling a set of objects from one rectangle
// to another, free rotation, and the rule that keeps dragged rectangles
// inside the form. Mouse gestures record one non-merging "Move/Resize" step;
// arrow keys record merging ones, so that a run of nudges undoes at once.
#include "forms/views/HyperView.h"

#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/views/HyperTrackerDrag.h"
#include "forms/kit/HyperUndoState.h"

#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "forms/script/HyperSettings.h"

#include <cmath>

namespace {

// Selection arrays hold plain CObject pointers, so entries go through this checked cast. Null or
// an object of another class gives nullptr, which the loops below skip.
CHyperOb* AsOb(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

// GetKeyState sets the high bit of its SHORT result while the key is down, hence the test for a
// negative value. The answer can differ before and after a drag, so it matters when callers ask.
BOOL ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }
BOOL CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

BOOL KeepsOrientation(CHyperOb* object) { return object->KeepsDragOrientation(); }

// The edge moved onto the grid on the inner side of a form border: up to
// the next multiple for a left or top border, down for a right or bottom one.
LONG SnapInside(LONG edge, int step, BOOL upwards)
{
    // A step of 0 or 1 leaves nothing to round, and a step of 0 would divide by zero below.
    if (step <= 1)
        return edge;
    // The second modulo keeps the remainder non-negative for edges left of or above the origin.
    // With edge -3 and step 8 the rest is 5, so upwards gives 0 and downwards gives -8.
    const LONG rest = ((edge % step) + step) % step;
    if (rest == 0)
        return edge;
    return upwards ? edge - rest + step : edge - rest;
}

// One axis of ConstrainTrackRect: `lo`/`hi` the rectangle's edges, `flo`/`fhi`
// the form's, `step` the grid step, `adjust` whether edges set on the lower
// border go onto the grid.
BOOL ConstrainAxis(LONG& lo, LONG& hi, LONG flo, LONG fhi, int step, BOOL resize, BOOL adjust)
{
    // A rectangle almost as large as the form is left alone. In a form of 0 to 400 with step 8, a
    // width of 392 or more passes unchanged. The spare step guarantees that shifting a smaller one
    // to the snapped lower border cannot push its other edge over the upper border.
    if (!(hi - lo < (fhi - flo) - step))
        return FALSE;
    const auto snapped = [&](LONG edge) { return adjust ? SnapInside(edge, step, TRUE) : edge; };
    // The order of the branches matters. The lower edge is tested first, so the `hi < flo` and `lo
    // > fhi` cases are reached only by rectangles dragged inside out, where just the stray edge is
    // pulled back.
    if (lo < flo) {
        if (resize) {
            lo = snapped(flo);
        } else {
            // Moving shifts both edges by the same amount, so the size survives. With the form
            // starting at 3, step 8 and a rectangle from -5 to 45, the border snaps to 8, the
            // shift is 13 and the result is 8 to 58. Resizing would give 8 to 45.
            const LONG shift = snapped(flo) - lo;
            lo += shift;
            hi += shift;
        }
    } else if (hi < flo) {
        hi = snapped(flo);
    } else if (hi > fhi) {
        // The upper border is used as it is, without going onto the grid, whatever `adjust` says.
        if (resize) {
            hi = fhi;
        } else {
            const LONG shift = fhi - hi;
            lo += shift;
            hi += shift;
        }
    } else if (lo > fhi) {
        lo = fhi;
    } else {
        return FALSE;
    }
    return TRUE;
}

} // namespace

// --- the outline of a selection -------------------------------------------------------------

CHyperOb* CHyperView::CloneForTracking(CHyperOb* object, BOOL snapToCentre)
{
    // The caller owns the outline and must delete it on every way out. It is attached to the view
    // but never added to the object array.
    auto* outline = new CHyperOb;
    outline->AttachToView(this, nullptr, FALSE);
    if (object) {
        // The common properties only: a plain object has nothing else, and
        // the group record stays with the group.
        CHyperOb* plain = outline;
        plain->CHyperBaseOb::CopyFrom(object);
        plain->m_strObjectCode = object->m_strObjectCode;
        plain->m_crBack = object->m_crBack;
        plain->m_crFore = object->m_crFore;
        plain->m_nLayerId = object->m_nLayerId;
        plain->m_nGroupId = object->m_nGroupId;
        // Style and minimum size come from the source's tracker, so the outline is tracked under
        // the same limits. Its rectangle does not: that is set from the selection's bounds below.
        if (CHyperTracker* from = object->GetGeometry()) {
            outline->GetGeometry()->m_nStyle = from->m_nStyle;
            outline->GetGeometry()->m_sizeMin = from->m_sizeMin;
        }
    }
    CRect bounds;
    GetSelectionBounds(&bounds, nullptr, snapToCentre);
    outline->GetGeometry()->m_rect = bounds;
    // Both rectangles start out equal, so the drag begins from the selection's bounds and not from
    // the place of the copied object.
    outline->GetGeometry()->m_rectReference = bounds;
    return outline;
}

// --- the rule that keeps rectangles inside the form -------------------------------------------

BOOL CHyperView::ConstrainTrackRect(RECT* rect, int flip, BOOL resizing, BOOL freePlacement)
{
    (void)flip;
    if (!rect)
        return FALSE;
    CRect form;
    GetFormRect(&form, TRUE);
    // Grid rounding at the border needs snapping to be on and the caller not to have asked for
    // free placement.
    const BOOL adjust = IsSnapOn() && !freePlacement;
    // Both axes are worked out into variables before they are combined. Written directly as one
    // `||` expression, a change in the horizontal axis would skip the vertical one and leave it
    // outside the form.
    const BOOL horizontal =
        ConstrainAxis(rect->left, rect->right, form.left, form.right, GetGridStepX(), resizing, adjust);
    const BOOL vertical = ConstrainAxis(rect->top, rect->bottom, form.top, form.bottom, GetGridStepY(), resizing, adjust);
    return horizontal || vertical;
}

// --- the primary object --------------------------------------------------------------------------

namespace {

// Tracks `object` from the form point `point`: end marks hidden meanwhile,
// the rectangle kept as dragged for objects whose corners are their ends.
BOOL TrackOne(CHyperView* view, CHyperOb* object, POINT point)
{
    CHyperTracker* geo = object->GetGeometry();
    if (!geo)
        return FALSE;
    // Callers work in form coordinates, while the tracker takes client ones.
    CPoint client = point;
    view->DocToClient(&client);
    object->ClearEndMarks();
    // The drag works on the object's own tracker, so on success the new rectangle is found in
    // `geo->m_rect`. Callers must save the old one beforehand.
    const BOOL tracked = CHyperTrackerDrag(*geo).Track(view, client.x, client.y, KeepsOrientation(object), view);
    if (view->GetSafeHwnd()) {
        // This runs after a cancelled drag as well as after a completed one.
        CClientDC dc(view);
        view->OnPrepareDC(&dc);
        object->EraseEndMarks(&dc);
    }
    return tracked;
}

// A copy of `source` at `newRect` (its tracker first at `oldRect`), added as
// the new primary object; FALSE when the view refused it.
BOOL AddMovedCopy(CHyperView* view, CHyperOb* source, const CRect& oldRect, const CRect& newRect)
{
    CHyperOb* copy = source->Clone();
    if (!copy)
        return FALSE;
    copy->ResetSubObjects();
    copy->AttachToView(view, nullptr, FALSE);
    // The tracker is put at the old place first so that SetPosition sees the same change from old
    // to new that a move of the source would have made.
    copy->GetGeometry()->m_rect = oldRect;
    copy->SetPosition(&newRect);
    if (!view->AddObject(copy, TRUE, TRUE))
        return FALSE;
    view->OnSelectionChanged(TRUE);
    return TRUE;
}

} // namespace

// TRUE means the press has been dealt with, even if nothing was allowed to move. FALSE means there
// was no primary object, the press missed, or the drag came to nothing. `outIndex` is written only
// once a drag of the primary object is about to start.
BOOL CHyperView::TrackObject(int* outIndex, POINT point)
{
    CHyperOb* primary = GetPrimaryObject();
    if (!primary)
        return FALSE;
    // Free rotation, and a press on a handle of a rotated object, come first.
    if (GetCurrentObject()) {
        // TrackRotation may return FALSE and still have moved `point` to the object's centre. The
        // hit test below must therefore come after it and use the updated point.
        if (TrackRotation(&point, point.x, point.y))
            return TRUE;
    }
    const int hit = primary->HitTest(point.x, point.y);
    // A Shift press on the body or on empty space goes to DragSelection even when just one object
    // is selected, because that is where Shift toggles objects. A Shift press on a handle stays an
    // ordinary resize.
    if (HasSelection() || (ShiftHeld() && (hit == CRectTracker::hitNothing || hit == CRectTracker::hitMiddle))) {
        if (DragSelection(point))
            return TRUE;
        ClearSelection(FALSE);
        return FALSE;
    }
    if (hit < 0) {
        ClearSelection(FALSE);
        return FALSE;
    }
    const BOOL body = hit == CRectTracker::hitMiddle;
    // A press on the body needs permission to move; a press on a handle needs both the view's and
    // the object's permission to resize. A refused press still counts as handled, so the selection
    // stays.
    if ((body && !CanMoveObjects()) || (!body && (!CanResizeCurrent() || !primary->CanResize())))
        return TRUE;

    const CRect oldRect = primary->GetDrawRect();
    // The undo state is created before tracking changes the rectangle, but pushed only once the
    // drag has succeeded. Until then it belongs to this method, which deletes it on a cancelled
    // drag.
    auto* state = new CHyperUndoState(this, kActionMouseMove);
    if (outIndex)
        *outIndex = m_nPrimary;
    if (!TrackOne(this, primary, point)) {
        delete state;
        return FALSE;
    }
    CHyperTracker* geo = primary->GetGeometry();
    CRect newRect = geo->m_rect;
    // Dragging a handle past the opposite side leaves left greater than right. That is put in
    // order, except for objects whose corners carry a direction.
    if (!KeepsOrientation(primary))
        newRect.NormalizeRect();
    PushUndo(state, FALSE);
    // The old rectangle goes back into the tracker so that SetPosition makes the change itself. In
    // the Ctrl case this also leaves the source where it was.
    geo->m_rect = oldRect;
    if (CtrlHeld()) {
        // Only a shifted top left corner makes a copy. A Ctrl drag of the bottom right handle from
        // (10,10,50,50) to (10,10,80,80) adds nothing and leaves the source at its old size.
        if (newRect.TopLeft() != oldRect.TopLeft())
            AddMovedCopy(this, primary, oldRect, newRect);
    } else {
        if (newRect == oldRect)
            return TRUE;
        primary->SetPosition(&newRect);
        if (primary->IsTabContainer())
            MoveTabContents(primary, oldRect, newRect);
        primary->Refresh(TRUE);
    }
    UpdateGroupRects();
    return TRUE;
}

// Objects are tried from index 0 upwards and the first one hit wins, so a lower index takes
// precedence where objects overlap. Locked objects and members of locked groups are passed over,
// and the press can reach one behind them.
BOOL CHyperView::SelectAndTrackAt(int from, POINT point)
{
    int found = -1;
    int hit = CRectTracker::hitNothing;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || object->IsLocked() || IsInLockedGroup(object))
            continue;
        hit = object->HitTest(point.x, point.y);
        if (hit >= 0) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return FALSE;
    // The index is set before Select and OnSelectionChanged, so that both run with the new primary
    // object in place.
    m_nPrimary = found;
    CHyperOb* object = GetObjectAt(found);
    object->Select(TRUE);
    // With `from` at zero or above the call only selects: no drag starts and OnSelectionChanged is
    // not called.
    if (from >= 0)
        return TRUE;
    OnSelectionChanged(FALSE);
    // A group member brings its group along.
    if (HasSelection()) {
        // With Shift held the group is selected but not dragged, since DragSelection would take
        // Shift as a request to toggle.
        if (!ShiftHeld())
            DragSelection(point);
        return TRUE;
    }
    const BOOL body = hit == CRectTracker::hitMiddle;
    if ((body && !CanMoveObjects()) || (!body && (!CanResizeCurrent() || !object->CanResize())))
        return TRUE;

    // `state` is set to nullptr wherever the undo list takes it over, so the single delete at the
    // end frees it only when no step was recorded.
    auto* state = new CHyperUndoState(this, kActionMouseMove);
    // Waiting paint messages are handled now, so that the new selection is on screen before the
    // tracker starts drawing over the window.
    PumpMessages(WM_PAINT, WM_PAINT);
    const CRect oldRect = object->GetDrawRect();
    if (!TrackOne(this, object, point)) {
        delete state;
        return TRUE;
    }
    CHyperTracker* geo = object->GetGeometry();
    CRect newRect = geo->m_rect;
    if (!KeepsOrientation(object))
        newRect.NormalizeRect();
    const BOOL moved = newRect.TopLeft() != oldRect.TopLeft();
    if (!CtrlHeld()) {
        CConnectLink* link = object->GetEndMarks();
        // A connector with neither end attached goes through SetPosition even when its rectangle
        // has not changed.
        const BOOL freeConnector = link && !link->IsFirstEndAttached() && !link->IsSecondEndAttached();
        if (moved || freeConnector || newRect != oldRect) {
            geo->m_rect = oldRect;
            object->SetPosition(&newRect);
            if (object->IsTabContainer())
                MoveTabContents(object, oldRect, newRect);
            object->Refresh(TRUE);
            // OnSelectionChanged is left out only for a free connector that ended up exactly on
            // the dragged rectangle. In all other cases SetPosition may have settled on another
            // place, or the object is of another kind, and the view is told.
            if (!(freeConnector && object->GetDrawRect() == newRect)) {
                PushUndo(state, FALSE);
                state = nullptr;
                OnSelectionChanged(FALSE);
            } else {
                PushUndo(state, FALSE);
                state = nullptr;
            }
        }
    } else if (moved) {
        geo->m_rect = oldRect;
        PushUndo(state, FALSE);
        state = nullptr;
        AddMovedCopy(this, object, oldRect, newRect);
    } else {
        geo->m_rect = oldRect;
    }
    delete state;
    UpdateGroupRects();
    return TRUE;
}

// A group's lock is kept in the record carried by one of its members, so the array is searched for
// the first member of the same group that has one. A negative group number means no group; a group
// without a record counts as unlocked.
BOOL CHyperView::IsInLockedGroup(CHyperOb* object) const
{
    if (!object || object->m_nGroupId < 0)
        return FALSE;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* other = GetObjectAt(i);
        if (other && other->m_nGroupId == object->m_nGroupId && other->m_pGroupInfo)
            return other->m_pGroupInfo->IsLocked();
    }
    return FALSE;
}

// --- a whole selection ------------------------------------------------------------------------------

BOOL CHyperView::DragSelection(POINT point)
{
    // If the whole selection is one group, the member holding the group's record becomes the model
    // for the outline. Otherwise the primary object does.
    const int group = CommonGroupId(&m_selection);
    CHyperOb* anchor = nullptr;
    if (group >= 0) {
        for (int i = 0; i < GetObjectCount() && !anchor; ++i)
            if (CHyperOb* object = GetObjectAt(i); object && object->m_nGroupId == group && object->m_pGroupInfo)
                anchor = object;
    }
    if (!anchor)
        anchor = GetPrimaryObject();
    // An entry equal to the selection's size means that no selected object's body lies under the
    // point.
    int entry = static_cast<int>(m_selection.GetSize());
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* object = AsOb(m_selection.GetAt(i));
            object && object->HitTest(point.x, point.y) == CRectTracker::hitMiddle) {
            entry = static_cast<int>(i);
            break;
        }
    // Ctrl is read once, before the drag, and decides between copying and moving. TrackObject and
    // SelectAndTrackAt read it after the drag, so there the state at release counts.
    const BOOL ctrl = CtrlHeld();
    if (ShiftHeld()) {
        if (ToggleObjectSelection(point.x, point.y, entry))
            return TRUE;
    } else if (ctrl) {
        PromoteToPrimary(point.x, point.y, entry);
    }
    if (!CanMoveObjects())
        return FALSE;
    // The entry may have changed (a Ctrl-click swaps entries): look again.
    BOOL onBody = FALSE;
    // Any selected body under the point makes this a move. Otherwise it can only be a resize of
    // the outline.
    for (INT_PTR i = 0; i < m_selection.GetSize() && !onBody; ++i)
        if (CHyperOb* object = AsOb(m_selection.GetAt(i)))
            onBody = object->HitTest(point.x, point.y) == CRectTracker::hitMiddle;
    if (!HasSelection())
        if (CHyperOb* primary = GetPrimaryObject())
            onBody = primary->HitTest(point.x, point.y) == CRectTracker::hitMiddle;

    CHyperOb* outline = CloneForTracking(anchor, TRUE);
    CHyperTracker* geo = outline->GetGeometry();
    const CRect oldRect = geo->m_rect;
    CGroupInfo* record = nullptr;
    if (!onBody) {
        // A resize of the group's outline, by the handles the outline shows.
        CHyperOb* first = AsOb(m_selection.GetSize() > 0 ? m_selection.GetAt(0) : nullptr);
        CGroupInfo* firstRecord = first ? first->GetGroupInfo() : nullptr;
        record = anchor ? anchor->m_pGroupInfo : nullptr;
        // The style must be set before the hit test below, because the handles that can be hit
        // depend on it.
        geo->m_nStyle = CHyperOb::kStylePrimary;
        // Only a complete group with a record can be resized through its outline, and never with
        // Ctrl. So a Ctrl drag that gets past this block always began on a body.
        const BOOL resizable = !ctrl && group >= 0 && CanResizeCurrent() && record && GroupCanResize(firstRecord) &&
                               geo->HitTest(point.x, point.y) >= 0;
        if (!resizable) {
            delete outline;
            return FALSE;
        }
    }
    PumpMessages(WM_PAINT, WM_PAINT);
    CPoint client = point;
    DocToClient(&client);
    if (!CHyperTrackerDrag(*geo).Track(this, client.x, client.y, FALSE, nullptr)) {
        delete outline;
        return TRUE;
    }
    CRect newRect = geo->m_rect;
    newRect.NormalizeRect();
    const int dx = newRect.left - oldRect.left;
    const int dy = newRect.top - oldRect.top;
    if (!ctrl) {
        if (onBody) {
            // MoveSelection records its own undo step and ignores a zero offset, so none is pushed
            // here.
            MoveSelection(dx, dy, FALSE);
        } else if (record) {
            PushUndo(new CHyperUndoState(this, kActionMouseMove), FALSE);
            // The record gets its new rectangle before the members are scaled; ScaleObjects takes
            // care not to disturb it.
            record->m_rect = newRect;
            ScaleObjects(&m_selection, &oldRect, &newRect, TRUE);
            UpdateGroupRects();
        }
    } else if (dx != 0 || dy != 0) {
        DuplicateSelection(dx, dy);
    }
    delete outline;
    return TRUE;
}

BOOL CHyperView::GroupCanResize(CGroupInfo* record)
{
    // The third designer option of a group record says whether its outline
    // may be resized.
    return record && record->GetOption3();
}

void CHyperView::DuplicateSelection(int dx, int dy)
{
    // Copy and Paste at the drag's offset, as the commands do; one more unit
    // down when the user kept the default offset, so that a copy dropped in
    // place still shows apart from its source.
    SendMessage(WM_COMMAND, ID_EDIT_COPY);
    const CPoint saved = m_ptPasteOffset;
    // SendMessage returns only after the command has run, so the changed offset is in force for
    // just this one paste. With a default offset of (8,8) still set, a drag by (40,0) pastes at
    // (40,1).
    m_ptPasteOffset = CPoint(dx, dy + (saved == HyperSettings()->m_ptPasteOffset ? 1 : 0));
    SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    m_ptPasteOffset = saved;
}

void CHyperView::MoveSelection(int dx, int dy, BOOL skipPrimary)
{
    MoveSelectionAs(dx, dy, skipPrimary, kActionMouseMove);
}

void CHyperView::MoveSelectionAs(int dx, int dy, BOOL skipPrimary, int kind)
{
    // These checks come before PushUndo, so a drag that returns to its start leaves no empty step
    // behind.
    if ((dx == 0 && dy == 0) || !CanMoveObjects())
        return;
    // One object selected alone moves too: the array is empty then.
    CObArray moved;
    // The selection is copied into a local array, so the loop does not depend on `m_selection`
    // staying the same while objects are repositioned.
    if (m_selection.GetSize() > 0)
        moved.Append(m_selection);
    else if (CHyperOb* primary = GetPrimaryObject())
        moved.Add(primary);
    if (moved.GetSize() == 0)
        return;
    PushUndo(new CHyperUndoState(this, kind), FALSE);
    CHyperOb* primary = GetPrimaryObject();
    CObArray block;
    for (INT_PTR i = 0; i < moved.GetSize(); ++i) {
        CHyperOb* object = AsOb(moved.GetAt(i));
        if (!object || (skipPrimary && object == primary))
            continue;
        CRect r = object->GetDrawRect();
        r.OffsetRect(dx, dy);
        object->SetPosition(&r);
        block.Add(object);
    }
    // The form's limits are applied once to all the moved objects together, after the last one has
    // its new place.
    KeepObjectsInForm(&block);
    RefreshObjects(&block, 0);
    UpdateGroupRects();
}

// Maps objects from one rectangle to the other. It records no undo step, so the caller must push
// one first, and without `groupMode` it does not refresh the objects either.
void CHyperView::ScaleObjects(CObArray* objects, const RECT* from, const RECT* to, BOOL groupMode)
{
    if (!objects || !from || !to || CRect(*from) == CRect(*to))
        return;
    const CRect f(*from);
    const CRect t(*to);
    // An empty source rectangle has no scale factor, and the divisions below would be by zero.
    if (f.Width() == 0 || f.Height() == 0)
        return;
    const double sx = static_cast<double>(t.Width()) / f.Width();
    const double sy = static_cast<double>(t.Height()) / f.Height();
    // Adding 0.5 and taking the floor rounds halves the same way on both sides of the origin. From
    // 10..110 to 20..170 the factor is 1.5, so x = 35 gives 37.5, rounded to 38, plus 20 = 58.
    const auto mapX = [&](LONG x) { return static_cast<LONG>(std::floor((x - f.left) * sx + 0.5)) + t.left; };
    const auto mapY = [&](LONG y) { return static_cast<LONG>(std::floor((y - f.top) * sy + 0.5)) + t.top; };
    CHyperOb* leader = nullptr;
    for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
        CHyperOb* object = AsOb(objects->GetAt(i));
        if (!object)
            continue;
        CRect r = object->GetDrawRect();
        CRect placed;
        // Objects drawn plainly are stretched corner by corner. The others keep their size and
        // only their centre is mapped: scaling 0..100 to 0..200 takes an object at 40..60 to
        // 90..110.
        if (object->NeedsPlainDraw()) {
            placed = CRect(mapX(r.left), mapY(r.top), mapX(r.right), mapY(r.bottom));
            const int direction = object->GetLineDirection();
            // Rounding the two corners separately could tilt a straight line by a unit. Both edges
            // are set to their midpoint instead, so 10 and 13 both become 12.
            if (direction == 8)
                placed.left = placed.right = (placed.left + placed.right + 1) / 2;
            else if (direction == 6)
                placed.top = placed.bottom = (placed.top + placed.bottom + 1) / 2;
        } else {
            const CPoint centre = object->GetGeometry()->GetCenter();
            placed = r;
            placed.OffsetRect(mapX(centre.x) - centre.x, mapY(centre.y) - centre.y);
        }
        CGroupInfo* record = nullptr;
        if (groupMode && object->m_pGroupInfo) {
            // The group's rectangle keeps the value the caller set.
            leader = object;
            record = object->m_pGroupInfo;
            // The record is detached while SetPosition runs, so that call cannot reach it through
            // the object, and is put back straight afterwards.
            object->m_pGroupInfo = nullptr;
        }
        object->SetPosition(&placed);
        if (record)
            object->m_pGroupInfo = record;
    }
    if (!groupMode)
        return;
    // The object carrying the group's record is refreshed last, when all the other members are in
    // place.
    for (INT_PTR i = 0; i < objects->GetSize(); ++i)
        if (CHyperOb* object = AsOb(objects->GetAt(i)); object && object != leader)
            object->Refresh(TRUE);
    if (leader)
        leader->Refresh(TRUE);
}

// --- keys ---------------------------------------------------------------------------------------------

BOOL CHyperView::OnDesignKeyDown(UINT key, UINT repeat)
{
    BOOL shift = ShiftHeld();
    BOOL ctrl = CtrlHeld();
    // The hook runs before the design mode test, so it is called in both modes, but not for Shift,
    // Ctrl or Alt by themselves.
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
        OnKeyDownHook(key & 0xFF, shift, ctrl);
    if (!IsDesignMode())
        return FALSE;
    if (ctrl && IsEditPointsOn())
        RefreshPointCursor();
    // Tab order mode gets the key first. StepTabOrder refuses Shift and Ctrl, which then carry on
    // through the code below.
    if (IsTabOrderMode() && StepTabOrder(shift, key))
        return TRUE;
    if (key == VK_TAB && GetObjectCount() > 0) {
        SelectNextObject(shift);
        return TRUE;
    }
    CHyperOb* primary = GetPrimaryObject();
    if (!primary || !CanMoveObjects())
        return FALSE;
    // Snapping to centres overrides the real key state: arrows then move by whole grid steps and
    // never resize.
    if (IsCenterSnapOn()) {
        shift = FALSE;
        ctrl = TRUE;
    }
    // A repeat count of 0 counts as one press. Three repeats with Ctrl and a grid of 8 move the
    // object by 24.
    const int n = repeat > 0 ? static_cast<int>(repeat) : 1;
    const int gx = ctrl ? n * GetGridX() : n;
    const int gy = ctrl ? n * GetGridY() : n;
    const CRect old = primary->GetDrawRect();
    CRect r = old;
    switch (key) {
    // Shift resizes by the right or bottom edge alone, leaving the top left corner fixed.
    case VK_LEFT: shift ? void(r.right -= gx) : r.OffsetRect(-gx, 0); break;
    case VK_UP: shift ? void(r.bottom -= gy) : r.OffsetRect(0, -gy); break;
    case VK_RIGHT: shift ? void(r.right += gx) : r.OffsetRect(gx, 0); break;
    case VK_DOWN: shift ? void(r.bottom += gy) : r.OffsetRect(0, gy); break;
    default: return FALSE;
    }
    CRect form;
    GetFormRect(&form, TRUE);
    // A step that would leave the form is refused whole and not shortened. The right and bottom
    // borders themselves are already out of bounds.
    if (r.left < form.left || r.top < form.top || r.right >= form.right || r.bottom >= form.bottom)
        return FALSE;
    if (HasSelection()) {
        // A changed size means Shift was held, and the arrow keys do not resize several objects at
        // once.
        if (r.Size() != old.Size())
            return FALSE;
        MoveSelectionAs(r.left - old.left, r.top - old.top, FALSE, kActionKeyMove);
        return TRUE;
    }
    ConstrainTrackRect(&r, KeepsOrientation(primary), shift, FALSE);
    const CSize minimum = primary->GetGeometry()->m_sizeMin;
    // Absolute values are compared because an object that keeps its drag orientation may have a
    // negative width or height.
    if (shift && (std::abs(r.Width()) < minimum.cx || std::abs(r.Height()) < minimum.cy))
        return FALSE;
    // The step is pushed only after the last test that can refuse the key, so refused keys leave
    // nothing to undo.
    PushUndo(new CHyperUndoState(this, kActionKeyMove), FALSE);
    primary->SetPosition(&r);
    if (primary->IsTabContainer())
        MoveTabContents(primary, old, r);
    primary->Refresh(TRUE);
    UpdateGroupRects();
    return FALSE;
}

BOOL CHyperView::OnDesignKeyUp(UINT key, UINT repeat)
{
    (void)repeat;
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
        OnKeyUpHook(key & 0xFF, ShiftHeld(), CtrlHeld());
    if (IsDesignMode() && CtrlHeld() && IsEditPointsOn())
        RefreshPointCursor();
    return FALSE;
}

void CHyperView::RefreshPointCursor()
{
    CHyperOb* current = GetCurrentObject();
    if (!current || !GetSafeHwnd())
        return;
    CPoint at;
    GetCursorPos(&at);
    ScreenToClient(&at);
    ClientToDoc(&at);
    // The object is asked as though the mouse had just moved, so that it reacts to the changed key
    // while the pointer stands still.
    current->HitTestRun(at.x, at.y, WM_MOUSEMOVE);
}

// --- rotation -------------------------------------------------------------------------------------------

void CHyperView::RotateSelection(double angle, double delta)
{
    CHyperOb* primary = GetPrimaryObject();
    if (!primary)
        return;
    PushUndo(new CHyperUndoState(this, kActionRotate), FALSE);
    const auto turn = [&](CHyperOb* object) {
        double next = angle;
        if (delta != 0.0) {
            const CHyperTracker* geo = object->GetGeometry();
            next = (geo ? geo->m_dAngle : 0.0) + delta;
            // Angles past the half turn go over to the negative side: 170 plus 30 is 200, which
            // becomes -160.
            if (next > 180.0)
                next -= 360.0;
        }
        object->SetRotation(next);
    };
    turn(primary);
    primary->Refresh(TRUE);
    // The primary object may also be in the selection. It is skipped here because a relative turn
    // would otherwise be applied to it twice.
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* object = AsOb(m_selection.GetAt(i)); object && object != primary)
            turn(object);
    CObArray moved;
    moved.Append(m_selection);
    RefreshObjects(&moved, 0);
    UpdateGroupRects();
}

// TRUE means the press is used up. FALSE lets TrackObject go on with an ordinary drag, possibly
// from a changed `point`.
BOOL CHyperView::TrackRotation(POINT* point, int x, int y)
{
    CHyperOb* current = GetCurrentObject();
    if (!current || !point)
        return FALSE;
    const int hit = current->HitTest(x, y);
    // The eight handles are numbered in one run from hitTopLeft to hitLeft, so the range leaves
    // out both the body and a miss.
    const BOOL onHandle = hit >= CRectTracker::hitTopLeft && hit <= CRectTracker::hitLeft;
    if (!IsFreeRotateOn()) {
        if (!onHandle || current->NeedsPlainDraw())
            return FALSE;
        // A handle of a rotated object moves it by its centre.
        const CPoint centre = current->GetGeometry()->GetCenter();
        *point = centre;
        // The pointer is moved along with the start point; otherwise the drag would begin with a
        // jump from the handle to the centre.
        if (GetSafeHwnd()) {
            CPoint screen = centre;
            DocToClient(&screen);
            ClientToScreen(&screen);
            SetCursorPos(screen.x, screen.y);
        }
        return FALSE;
    }
    if (onHandle) {
        auto* state = new CHyperUndoState(this, kActionRotate);
        CHyperTracker* geo = current->GetGeometry();
        CPoint client(x, y);
        DocToClient(&client);
        // RotateTrack works on the object's own tracker, so the undo state has to be created
        // before it and is dropped if the turn is cancelled.
        if (CHyperTrackerDrag(*geo).RotateTrack(this, client.x, client.y, this)) {
            PushUndo(state, FALSE);
            current->Refresh(TRUE);
            UpdateGroupRects();
        } else {
            delete state;
        }
    }
    // Free rotation lasts one press.
    m_bFreeRotate = FALSE;
    Invalidate();
    // In free rotation a press that misses the handles is used up as well, so it starts no move
    // and does not change the selection.
    return TRUE;
}

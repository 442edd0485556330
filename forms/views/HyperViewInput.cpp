// The design view's mouse and keyboard: which action a press starts in which
// mode and in which order the candidates are tried, what the cursor shows,
// typing into objects, the snap-point marker that follows the mouse while a
// line or connector tool is chosen, and scrolling that keeps the form on
// the grid. Outside design mode the messages go to the run-time handling.
#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/RulerBar.h"
#include "scripthost/view/ScriptViewBase.h"

#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

#include <memory>

namespace {

CHyperOb* AsOb(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

// The half side of the square that catches a snap point under the mouse.
constexpr int kSnapCatch = 8;
// Presses this near the current object (form units) step the tab order.
constexpr int kTabOrderReach = 20;
constexpr UINT kKeySpace = 0x20;

} // namespace

// --- the frame's palette ------------------------------------------------------------------------

UINT CHyperView::GetPaletteCommand() const
{
    // Without a design frame around the view there is no palette, and the press and cursor code
    // then behaves as if the selection tool were chosen.
    const auto* frame = DYNAMIC_DOWNCAST(CHyperFrame, GetHyperFrame());
    return frame ? frame->GetCurrentPaletteCommand() : kSelectTool;
}

void CHyperView::ChooseSelectTool()
{
    // The tool is changed by sending the command to the frame, because the view keeps no copy of
    // the choice: GetPaletteCommand reads it back from the frame.
    if (CFrameWnd* frame = GetHyperFrame(); frame && frame->GetSafeHwnd())
        frame->SendMessage(WM_COMMAND, kSelectTool);
}

// --- presses ----------------------------------------------------------------------------------------

void CHyperView::OnLButtonDown(UINT flags, CPoint point)
{
    // Alt-drag zooms to the band on a scrolling form, and does nothing else.
    if (IsAltKeyDrag() && HasScrollBars() && IsDesignMode()) {
        CRectTrackerDrag band;
        if (band.TrackRubberBand(this, point, TRUE)) {
            CRect r = band.m_rect;
            // The band may have been dragged up or to the left, which leaves its sides swapped. It
            // is put in order before it is converted and used as the zoom area.
            r.NormalizeRect();
            ClientToDocRect(&r);
            ZoomToRect(r, nullptr);
        }
        return;
    }
    CPoint at = point;
    ClientToDoc(&at);
    // The hook runs before the mode is tested, so it sees presses in design and in run mode alike.
    // It gets form coordinates, while the run-time handler below still receives the untouched
    // client point.
    OnMouseHook(at.x, at.y, FALSE, FALSE, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
    if (!IsDesignMode()) {
        CHyperRunView::OnLButtonDown(flags, point);
        return;
    }
    if (ActivatePressedControl(flags, at.x, at.y))
        return;
    // While a point-tool sequence is running, its own loop in FinishPointTool does the dragging,
    // and a press that arrives here must not start another action.
    if (m_nPointCount >= 1)
        return;
    // In point-editing mode a press either drags a contour point or ends the mode. Both ways
    // return, so the press that leaves the mode does not also select something.
    if (IsEditPointsOn() && GetCurrentObject()) {
        if (!DragContourPoint(&point, at.x, at.y)) {
            m_bEditPoints = FALSE;
            Invalidate();
        }
        return;
    }
    if (m_textEditor.IsEditing()) {
        // A press inside the text being edited changes nothing here. Anywhere else the edit is
        // closed and the same press carries on, so one click can end typing and select another
        // object.
        if (m_textEditor.HitTestText(at))
            return;
        m_textEditor.EndEdit(TRUE, 0);
    }
    // This call is paired with an EndSelectionChange on both ways out below; a new return added in
    // between would have to call it too.
    BeginSelectionChange(FALSE);
    const UINT command = GetPaletteCommand();
    if (command == kSelectTool) {
        PressWithSelectTool(flags, at);
        EndSelectionChange();
        return;
    }
    // A creation tool: a snap point under the marker is where it starts.
    if (m_bSnapMarkerShown) {
        // The order matters: ToggleSnapMarker draws only while the shown flag is set, so the
        // marker is erased first, then its place is taken as the starting point, and only then are
        // flag and position reset.
        ToggleSnapMarker();
        at = m_ptSnapMarker;
        m_bSnapMarkerShown = FALSE;
        m_ptSnapMarker = CPoint(-1, -1);
    }
    InsertObjectAt(at.x, at.y, command, IsPointTool(command), FALSE);
    EndSelectionChange();
    // For a point tool this continues with further segments after the first one; for every other
    // tool it returns at once.
    FinishPointTool(command);
}

// The candidates are tried in a fixed order: tab order, a connector's end, a contour point, typing
// in place, the object's own handling, then tracking and selecting. The first one that accepts the
// press ends the method, so moving a step changes which action wins where two could apply.
void CHyperView::PressWithSelectTool(UINT flags, CPoint at)
{
    CHyperOb* current = GetCurrentObject();
    if (IsTabOrderMode()) {
        // Near the current object the press moves its number, elsewhere it commits.
        BOOL near = FALSE;
        if (current) {
            CRect r = current->GetDrawRect();
            r.NormalizeRect();
            // The rectangle grows by the reach on each side: 100 to 200 becomes 80 to 220.
            // PtInRect leaves out the right and bottom edges, so 219 is still near and 220 is not.
            r.InflateRect(kTabOrderReach, kTabOrderReach);
            near = r.PtInRect(at);
        }
        // The press is translated into the key that does the same thing, Tab or the space bar. If
        // StepTabOrder declines, the press goes on as an ordinary one.
        if (StepTabOrder(FALSE, near ? VK_TAB : kKeySpace))
            return;
    }
    // ConnectAt returns FALSE at once for an object that is no connector, and for a connector on
    // the form when the press misses both end boxes.
    if (current && ConnectAt(current, at.x, at.y))
        return;
    {
        CPoint client = at;
        DocToClient(&client);
        if (DragContourPoint(&client, at.x, at.y))
            return;
    }
    if (CanEditTextInPlace()) {
        if (current && m_textEditor.BeginEdit(at, current, 0))
            return;
        // In a group that passes typing on, the members are offered the press in selection order,
        // and the first whose edit opens gets it.
        if (GroupPassesTyping())
            for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
                if (CHyperOb* object = AsOb(m_selection.GetAt(i)); object && m_textEditor.BeginEdit(at, object, 0))
                    return;
    }
    if (current) {
        LRESULT result = 0;
        if (current->OnRunNotify(1, flags, MAKELPARAM(at.x, at.y), &result))
            return;
    }
    int index = -1;
    BOOL handled = FALSE;
    // m_nPrimary is read again before each further try because the try before it may have changed
    // the selection. The selection band comes last and needs index still at -1, that is, no object
    // reported for the press.
    if (m_nPrimary >= 0)
        handled = TrackObject(&index, at);
    if (!handled && m_nPrimary < 0)
        handled = SelectAndTrackAt(index, at);
    if (!handled && m_nPrimary < 0 && index == -1)
        SelectInRect(at);
}

BOOL CHyperView::DragContourPoint(CPoint* point, int x, int y)
{
    (void)x, (void)y;
    // FALSE means that the press was not used; OnLButtonDown then leaves point-editing mode, and
    // PressWithSelectTool goes on to its next candidate.
    CHyperOb* current = GetCurrentObject();
    if (!point || !IsEditPointsOn() || !current || !current->IsEditingPoints())
        return FALSE;
    // The object converts the client point itself, as its point tracker works on the screen.
    return current->MovePoint(*point);
}

BOOL CHyperView::GroupPassesTyping()
{
    // The answer comes from the first selected member that yields a group record. A selection that
    // is not one single group, or one without a record, does not pass typing on.
    if (CommonGroupId(&m_selection) < 0)
        return FALSE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* object = AsOb(m_selection.GetAt(i)))
            if (CGroupInfo* record = object->GetGroupInfo())
                // The first designer option of a group record passes typing on.
                return record->GetOption1();
    return FALSE;
}

void CHyperView::OnLButtonDblClk(UINT flags, CPoint point)
{
    CPoint at = point;
    ClientToDoc(&at);
    OnMouseHook(at.x, at.y, TRUE, FALSE, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
    if (!IsDesignMode()) {
        CHyperRunView::OnLButtonDblClk(flags, point);
        return;
    }
    // In tab-order mode the second press of a double click counts as one more single press, so
    // fast clicking does not lose steps.
    if (IsTabOrderMode()) {
        OnLButtonDown(flags, point);
        return;
    }
    if (m_nPointCount >= 1)
        return;
    CHyperOb* current = GetCurrentObject();
    if (current && current->OnOpen())
        return;
    auto* frame = DYNAMIC_DOWNCAST(CHyperFrame, GetHyperFrame());
    // The script pane opens for the current object, or for the form when nothing is selected. With
    // a primary but no current object it is not clear whose code to show, so that case falls
    // through to the property box.
    if (frame && frame->GetScriptView() && (current || m_nPrimary < 0)) {
        frame->SendMessage(WM_COMMAND, kCmdEditScript);
        // The pane shows the code of the object, or of the form.
        CHyperBaseOb* shown = current ? static_cast<CHyperBaseOb*>(current) : FormBase();
        // The command may not have brought the script view to the front, so the procedure is
        // looked up only if that view really is the current one.
        if (shown && frame->GetCurrentView() == frame->GetScriptView())
            frame->GetScriptView()->GoToProcedure(shown->GetObjectCode(), nullptr, FALSE);
        return;
    }
    if (CanShowProperties())
        ShowPropertyBox();
}

void CHyperView::OnRButtonDown(UINT flags, CPoint point)
{
    CPoint at = point;
    ClientToDoc(&at);
    OnMouseHook(at.x, at.y, FALSE, TRUE, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
    if (!IsDesignMode()) {
        CHyperRunView::OnRButtonDown(flags, point);
        return;
    }
    // A right press gives up the creation tool before anything else is tested, so the rest of the
    // method can work on the selection.
    ChooseSelectTool();
    if (m_nPointCount >= 1)
        return;
    if (m_textEditor.IsEditing()) {
        if (m_textEditor.HitTestText(at))
            return;
        m_textEditor.EndEdit(TRUE, 0);
    }
    BOOL onSelected = FALSE;
    // A press on an object that is already selected keeps the whole selection, so that the
    // property box opens for all of it and not just for the object hit.
    for (int i = 0; i < GetObjectCount() && !onSelected; ++i)
        if (CHyperOb* object = GetObjectAt(i); object && object->IsSelected() && object->HitTest(at.x, at.y) >= 0)
            onSelected = TRUE;
    if (!onSelected) {
        int found = -1;
        // The first hit in array order wins. Locked objects and members of locked groups are
        // skipped, so an object further along under the same point can still be found.
        for (int i = 0; i < GetObjectCount() && found < 0; ++i) {
            CHyperOb* object = GetObjectAt(i);
            if (object && !object->IsLocked() && !IsInLockedGroup(object) && object->HitTest(at.x, at.y) >= 0)
                found = i;
        }
        BeginSelectionChange(TRUE);
        if (m_nPrimary >= 0)
            ClearSelection(FALSE);
        // If nothing was hit, the selection has just been cleared and stays empty. Otherwise the
        // primary index is set before the object is told that it is selected as the primary.
        if (found >= 0) {
            m_nPrimary = found;
            GetObjectAt(found)->Select(TRUE);
            OnSelectionChanged(FALSE);
        }
        EndSelectionChange();
    }
    if (CanShowProperties() && !IsTabOrderMode())
        ShowPropertyBox();
}

LRESULT CHyperView::OnRButtonDblClkMessage(WPARAM wParam, LPARAM lParam)
{
    // The macros extract signed 16-bit values. With LOWORD and HIWORD a position left of or above
    // the client area, such as -5, would turn into 65531.
    CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    ClientToDoc(&at);
    const UINT flags = static_cast<UINT>(wParam);
    OnMouseHook(at.x, at.y, TRUE, TRUE, (flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
    return CHyperRunView::OnRunRButtonDblClk(wParam, lParam);
}

// --- moves, the snap marker and the cursor ------------------------------------------------------------

void CHyperView::OnMouseMove(UINT flags, CPoint point)
{
    CPoint at = point;
    ClientToDoc(&at);
    if (GetActiveState()) {
        if (auto* frame = DYNAMIC_DOWNCAST(CHyperFrame, GetHyperFrame())) {
            // The rulers mark the pointer's x and y, at once.
            const CRect pointer(point.x, point.y, point.x + 1, point.y + 1);
            frame->UpdateRulers(&pointer);
            // UpdateWindow paints the rulers straight away. Left to WM_PAINT, which is served
            // after other messages, the marks would lag behind a moving mouse.
            for (CRulerBar* bar : {frame->GetHorzRulerBar(), frame->GetVertRulerBar()})
                if (CRulerCtrl* ruler = bar ? bar->GetRuler() : nullptr; ruler && ruler->GetSafeHwnd())
                    ruler->UpdateWindow();
        }
    }
    const UINT command = GetPaletteCommand();
    if (command == kConnectorTool || command == kLineTool) {
        // Whether snap points apply to objects of the tool's class: a new
        // object, not yet on a view, says so.
        std::unique_ptr<CHyperOb> probe(CreateObjectForCommand(command));
        if (!probe || probe->CanSnapPoints())
            TrackSnapPoint(at.x, at.y);
    }
    CHyperRunView::OnMouseMove(flags, point);
}

void CHyperView::TrackSnapPoint(int x, int y)
{
    if (!IsDesignMode() || !m_bSnapPoints)
        return;
    // The comparison is made in client pixels, not form units, so the catching square has the same
    // size on screen at every zoom.
    CPoint mouse(x, y);
    DocToClient(&mouse);
    BOOL found = FALSE;
    CPoint snap(-1, -1);
    CObArray objects;
    GetContent()->CollectConnectableObjects(&objects);
    for (INT_PTR i = 0; i < objects.GetSize() && !found; ++i) {
        CHyperOb* object = AsOb(objects.GetAt(i));
        CAnchorHolder* holder = object ? object->GetAnchorHolder(0) : nullptr;
        CAnchorFmt* format = holder ? holder->GetFormat() : nullptr;
        if (!format)
            continue;
        for (int k = 0; k < format->GetCount() && !found; ++k) {
            const CAnchorSnap* anchor = format->GetSnap(k);
            CPoint place(-1, -1);
            int ref = k;
            int colour = 0;
            // The holder may change ref through the pointer; a negative value afterwards marks a
            // point that is not usable, and it is skipped.
            holder->GetSnapPoint(&place, &ref, &colour, TRUE);
            if (!anchor || ref < 0)
                continue;
            // A point at client (100,60) catches x from 92 to 107 and y from 52 to 67, as PtInRect
            // excludes the far edges. Where squares overlap, the first point found is taken, not
            // the nearest.
            CPoint client = place;
            DocToClient(&client);
            const CRect square(client.x - kSnapCatch, client.y - kSnapCatch, client.x + kSnapCatch,
                               client.y + kSnapCatch);
            // A point that takes no more ends is no snap point now.
            if (!square.PtInRect(mouse) || !(anchor->CanTakeEnd(TRUE) || anchor->CanTakeEnd(FALSE)))
                continue;
            found = TRUE;
            snap = place;
        }
    }
    // The old marker has to be erased while m_ptSnapMarker still holds its place and the flag is
    // still set. After that the new position can be stored.
    if (m_bSnapMarkerShown && (!found || snap != m_ptSnapMarker)) {
        ToggleSnapMarker();
        m_bSnapMarkerShown = FALSE;
    }
    if (found) {
        // A marker already standing on the found point is left alone; drawing it once more on each
        // mouse move would make it flicker on and off.
        if (!m_bSnapMarkerShown) {
            m_ptSnapMarker = snap;
            m_bSnapMarkerShown = TRUE;
            ToggleSnapMarker();
        }
    } else {
        m_ptSnapMarker = CPoint(-1, -1);
    }
}

void CHyperView::ToggleSnapMarker()
{
    if (!IsDesignMode() || !m_bSnapMarkerShown || !GetSafeHwnd())
        return;
    // Inverted: drawn the same way again, it is gone.
    CClientDC dc(this);
    // A fresh client DC knows nothing of scrolling and zoom. OnPrepareDC sets it up as for
    // painting, so both drawings land on the same pixels.
    OnPrepareDC(&dc);
    DrawSnapMarker(&dc);
}

BOOL CHyperView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    CPoint at;
    // WM_SETCURSOR carries no position, so the pointer is queried on the screen and brought
    // through client into form coordinates for the hit tests.
    GetCursorPos(&at);
    ScreenToClient(&at);
    ClientToDoc(&at);
    if (IsDesignMode()) {
        // A live control window never shows its own cursor in design mode.
        const BOOL asView = wnd == this || wnd != nullptr;
        if (asView) {
            const UINT command = GetPaletteCommand();
            if (command != kSelectTool) {
                SetWindowCursor(this, IDC_CROSS);
                return TRUE;
            }
            if (HasSelection() && hitTest != HTBORDER) {
                if (CommonGroupId(&m_selection) >= 0) {
                    // Where the group passes typing on, its members are asked before the group's
                    // outline, so a member can show its own cursor over its inside.
                    if (CanEditTextInPlace() && GroupPassesTyping())
                        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
                            if (CHyperOb* object = AsOb(m_selection.GetAt(i));
                                object && object->HitTestInside(at.x, at.y, message))
                                return TRUE;
                    // The group is hit-tested through a temporary tracking copy made from the
                    // primary object, so the style change in the next statement does not touch an
                    // object of the form. The copy is freed on leaving the block.
                    std::unique_ptr<CHyperOb> outline(CloneForTracking(GetPrimaryObject(), FALSE));
                    outline->GetGeometry()->m_nStyle = CHyperOb::kStylePrimary;
                    if (!outline->HitTestRun(at.x, at.y, message))
                        SetWindowCursor(this, IDC_ARROW);
                    return TRUE;
                }
                // With several ungrouped objects selected, only their insides give the move
                // cursor; over anything else the arrow set at the end applies.
                for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
                    if (CHyperOb* object = AsOb(m_selection.GetAt(i));
                        object && object->HitTest(at.x, at.y) == CRectTracker::hitMiddle) {
                        SetWindowCursor(this, kGroupMoveCursor);
                        return TRUE;
                    }
            } else if (CHyperOb* current = GetCurrentObject()) {
                if (current->HitTestRun(at.x, at.y, message))
                    return TRUE;
            }
            SetWindowCursor(this, IDC_ARROW);
            // TRUE ends the processing of the message; otherwise the default handling could
            // replace the cursor just set.
            return TRUE;
        }
    }
    return CHyperRunView::OnSetCursor(wnd, hitTest, message);
}

void CHyperView::OnKillFocus(CWnd* newWnd)
{
    CHyperRunView::OnKillFocus(newWnd);
    if (!IsDesignMode())
        return;
    if (auto* frame = DYNAMIC_DOWNCAST(CHyperFrame, GetHyperFrame())) {
        if (CRulerBar* ruler = frame->GetHorzRulerBar(); ruler && ruler->GetSafeHwnd())
            ruler->Invalidate();
        if (CRulerBar* ruler = frame->GetVertRulerBar(); ruler && ruler->GetSafeHwnd())
            ruler->Invalidate();
    }
}

// --- keys and typing ---------------------------------------------------------------------------------

void CHyperView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    (void)flags;
    // Default passes the original message on, and only when the design handling did not use the
    // key. Calling it in both cases would let a key act twice.
    if (!OnDesignKeyDown(key, repeat))
        Default();
}

void CHyperView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    (void)flags;
    if (!OnDesignKeyUp(key, repeat))
        Default();
}

void CHyperView::OnChar(UINT ch, UINT repeat, UINT flags)
{
    (void)repeat, (void)flags;
    OnCharHook(ch, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
    if (!IsDesignMode() || !CanEditTextInPlace()) {
        Default();
        return;
    }
    // BeginEdit wants a position, and a key has none, so the mouse position is used; without a
    // window it stays (0,0). The character goes along as the last argument, where a mouse press
    // passes 0.
    CPoint at(0, 0);
    if (GetSafeHwnd()) {
        GetCursorPos(&at);
        ScreenToClient(&at);
        ClientToDoc(&at);
    }
    if (CHyperOb* current = GetCurrentObject(); current && m_textEditor.BeginEdit(at, current, ch))
        return;
    // Once in-place typing is possible, a character that neither the current object nor a group
    // member accepts is dropped: there is no Default call at the end.
    if (GroupPassesTyping())
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            if (CHyperOb* object = AsOb(m_selection.GetAt(i)); object && m_textEditor.BeginEdit(at, object, ch))
                return;
}

// --- scrolling, size and background ------------------------------------------------------------------

void CHyperView::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    (void)bar;
    ScrollOnGrid(TRUE, code, pos);
}

void CHyperView::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    (void)bar;
    ScrollOnGrid(FALSE, code, pos);
}

void CHyperView::ScrollOnGrid(BOOL horizontal, UINT code, UINT pos)
{
    if (IsDesignMode() && code == SB_ENDSCROLL) {
        if (m_textEditor.IsEditing())
            m_textEditor.EndEdit(TRUE, 0);
        // The form stays on the grid: the position goes back to a whole step.
        const int step = (horizontal ? GetGridX() : GetGridY()) * GetZoom() / 100;
        const CPoint device = GetDeviceScrollPosition();
        const int at = horizontal ? device.x : device.y;
        // The step is the grid in device units: a grid of 8 at 150% gives 12, so position 31 moves
        // back by 7 to 24. The test for a step above 1 also keeps a step that rounds down to 0
        // from being used as a divisor.
        if (step > 1 && at % step != 0) {
            const int back = at % step;
            OnScrollBy(horizontal ? CSize(-back, 0) : CSize(0, -back), TRUE);
            Invalidate();
        }
    }
    // The run-time handlers take the raw message form, so code and position are packed again, each
    // cut to 16 bits. The zero lParam stands for the view's own scroll bar.
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos));
    if (horizontal)
        OnHScrollMessage(wParam, 0);
    else
        OnVScrollMessage(wParam, 0);
    if (auto* frame = DYNAMIC_DOWNCAST(CHyperFrame, GetHyperFrame())) {
        // Read after the scrolling, the form coordinate at the client's top left corner is where
        // the ruler has to begin. Only the ruler along the scrolled direction needs it.
        CPoint origin(0, 0);
        ClientToDoc(&origin);
        if (CRulerBar* ruler = horizontal ? frame->GetHorzRulerBar() : frame->GetVertRulerBar()) {
            ruler->SetZoom(GetZoom());
            ruler->SetOrigin(horizontal ? origin.x : origin.y);
        }
    }
}

void CHyperView::OnSize(UINT type, int cx, int cy)
{
    CHyperRunView::OnSize(type, cx, cy);
    // A view scrolled away from the origin takes its zoom again, so that the
    // scroll position stays valid for the new size.
    if (GetTotalSize() != CSize(0, 0) && GetDeviceScrollPosition() != CPoint(0, 0))
        SetZoom(GetZoom(), 0);
}

BOOL CHyperView::OnEraseBkgnd(CDC* dc)
{
    // The background is painted first, as it would otherwise cover the grid.
    CHyperRunView::OnEraseBkgnd(dc);
    DrawGrid(dc);
    return TRUE;
}

HBRUSH CHyperView::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH brush = CHyperRunView::OnCtlColor(dc, wnd, ctlColor);
    // The editor asks once while it is being created, before its edit is
    // marked open: the object it edits is already known.
    CHyperOb* object = m_textEditor.GetEditedObject();
    if (!IsDesignMode() || !dc || !object || wnd != &m_textEditor)
        return brush;
    // Both colours start as black, which is what remains if the object does not set them.
    COLORREF fore = 0, back = 0;
    object->GetForeColor(&fore);
    object->GetBackColor(&back);
    dc->SetTextColor(fore);
    dc->SetBkColor(back);
    // The brush is a member because the edit control paints with it after this method has
    // returned. The previous one is deleted first so that its handle is not lost when the new one
    // is created.
    m_editBackBrush.DeleteObject();
    m_editBackBrush.CreateSolidBrush(back);
    return m_editBackBrush;
}

// Adding, naming and deleting the design view's objects: the palette's
// objects placed by click or drag, their codes (type name and a number per
// class), their place in the z-order, one object's deletion, point-tool
// sequences, the repair of duplicate codes and the numbering of groups.
#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/views/HyperTrackerDrag.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/objects/ConnectOb.h"
#include "forms/objects/LineOb.h"
#include "forms/objects/PolyLineOb.h"
#include "forms/views/PaletteBar.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Document.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <memory>

namespace {

// The duplicate-code message's "object code(s)" and the question whether to
// repair (its heading is kIdsDuplicateFormat).
constexpr UINT kIdsObjectCodes = 26667;
constexpr UINT kIdsRepairQuestion = 26668;
// "Group", the prefix of group names (the text of the Group property).
constexpr UINT kIdsGroupPrefix = kIdsPropGroup;

// Rounds to the nearest grid step, with halves going up: at step 8, 11 becomes 8, while 12 and 13
// become 16. A step of 0 or 1 leaves the value alone and avoids dividing by zero.
int SnapValue(int value, int step) { return step > 1 ? step * ((value + step / 2) / step) : value; }

CHyperOb* AsObject(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

} // namespace

CHyperOb* CHyperView::CreateObjectForCommand(UINT command)
{
    if (command >= kCmdFirstActiveXControl && command <= kCmdLastActiveXControl) {
        // Controls in this command range are created by the palette bar, which is reached by a
        // message and hands the object back through the pointer in lParam. No bar, or an answer of
        // -1, gives null.
        CFrameWnd* main = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
        CWnd* bar = main ? main->GetControlBar(kPaletteBarId) : nullptr;
        if (!bar)
            return nullptr;
        CHyperOb* made = nullptr;
        const LRESULT answer =
            bar->SendMessage(WM_PALETTE_CREATE_OBJECT, command, reinterpret_cast<LPARAM>(&made));
        return answer == -1 ? nullptr : made;
    }
    // Other commands map to a runtime class. If its object turns out not to be a CHyperOb it is
    // deleted here, so the caller gets either an object it must take care of or null.
    const CRuntimeClass* cls = GetObjectClass(command);
    CObject* object = cls ? cls->CreateObject() : nullptr;
    if (CHyperOb* made = AsObject(object))
        return made;
    delete object;
    return nullptr;
}

void CHyperView::InsertObjectAt(int x, int y, UINT command, BOOL pointTool, BOOL atPoint)
{
    // During a point-tool sequence the selection collects the segments drawn so far, so it may be
    // cleared only before the first one.
    if (m_nPointCount == 0)
        ClearSelection(FALSE);
    m_bInserting = TRUE;
    CHyperOb* object = CreateObjectForCommand(command);
    if (!object) {
        m_bInserting = FALSE;
        return;
    }
    object->AttachToView(this, nullptr, TRUE);
    m_bInserting = FALSE;
    // The default rectangle is read before a drag can change it; PlaceNewObject needs its size
    // when the user only clicks.
    const CRect defaults = object->GetDrawRect();
    const BOOL point = pointTool || IsPointTool(command);
    CHyperTracker* geometry = object->GetGeometry();
    const CSize minimum = geometry ? geometry->m_sizeMin : CSize(0, 0);
    BOOL placed = FALSE;
    BOOL dragged = FALSE;

    BOOL connected = FALSE;
    if (!atPoint) {
        if (ConnectAt(object, x, y)) {
            // A connector that attached itself has added itself to the form
            // or not: the view neither adds nor deletes it, and the tool
            // goes back to selection as after any insertion.
            connected = TRUE;
            // The object may already have been deleted inside ConnectAt, so the pointer is only
            // looked up in the array and not used to reach the object.
            placed = FindObjectIndex(&GetObjects(), object) >= 0;
            if (placed)
                OnSelectionChanged(TRUE);
        } else {
            CPoint client(x, y);
            DocToClient(&client);
            object->ClearEndMarks();
            // The tracker expects client coordinates. An object without geometry cannot be dragged
            // out and is treated like a click.
            dragged = geometry && CHyperTrackerDrag(*geometry).TrackRubberBand(this, client.x, client.y, TRUE);
            {
                CClientDC dc(this);
                OnPrepareDC(&dc);
                object->EraseEndMarks(&dc);
            }
            if (dragged) {
                CRect drawn = object->GetDrawRect();
                // For an object with a line direction the order of the corners says which way it
                // was drawn, so only the others get their rectangle normalised.
                if (object->GetLineDirection() == CHyperOb::kNoLineDirection) {
                    drawn.NormalizeRect();
                    object->SetPosition(&drawn);
                }
                // The object is not in the form's array yet, so a refusal has to delete it here.
                // This early return also skips the switch back to the selection tool.
                if (!CanInsertRect(&drawn)) {
                    delete object;
                    return;
                }
                placed = TRUE;
            } else if (!point && !(geometry && geometry->m_bDragOnly)) {
                if (!CanInsertAtPoint(CPoint(x, y))) {
                    delete object;
                    return;
                }
                placed = TRUE;
            }
        }
    }
    if (!connected)
        PlaceNewObject(object, x, y, point, atPoint, dragged, placed, defaults, minimum);
    // A failed first insertion leaves nothing selected. Inside a sequence the selection stays,
    // because CombineIntoPolyline still needs the segments.
    if (!placed && m_nPointCount == 0)
        ClearSelection(FALSE);
    // A placed segment of a running sequence keeps its tool, since FinishPointTool goes on to
    // insert the next one. A failed segment ends the tool like an ordinary insertion does.
    if (!placed || m_nPointCount == 0) {
        // Back to the selection tool after every ordinary insertion.
        CWnd* target = GetParentFrame();
        if (!target)
            target = GetParent();
        if (target)
            target->SendMessage(WM_COMMAND, kCmdToolSelect, 0);
    }
}

// Steps after the object's rectangle is known: the default size for a
// click, the point tool's rules, the object's own set-up and its addition.
void CHyperView::PlaceNewObject(CHyperOb* object, int x, int y, BOOL point, BOOL atPoint, BOOL dragged,
                                BOOL& placed, const CRect& defaults, CSize minimum)
{
    // Two forms are kept: raw preserves the direction of the drag, so that its right and bottom
    // are where the drag ended, while normal is used for comparing sizes.
    CRect raw = object->GetDrawRect();
    CRect normal = raw;
    normal.NormalizeRect();
    // The tracker keeps a drawn rectangle at its minimum size at least: a
    // drag that ends there was smaller.
    const BOOL tooSmall = normal.Width() <= minimum.cx && normal.Height() <= minimum.cy;
    // A click (no drag), or a drag smaller than the minimum, gives the
    // default size centred on the point and snapped to the grid.
    if (atPoint || (placed && !point && (!dragged || tooSmall))) {
        // A 100 by 40 default clicked at (30,50) starts at (0,30): the left edge would be -20 and
        // is held at 0. With a grid of 8 the origin then becomes (0,32).
        const int width = defaults.Width(), height = defaults.Height();
        CPoint origin(std::max(x - width / 2, 0), std::max(y - height / 2, 0));
        // With atPoint set the incoming position is in client coordinates, so it is converted
        // after the centring and before the snapping.
        if (atPoint)
            ClientToDoc(&origin);
        origin.x = SnapValue(origin.x, GetSnapStepX());
        origin.y = SnapValue(origin.y, GetSnapStepY());
        raw = CRect(origin, CSize(width, height));
        object->SetPosition(&raw);
        normal = raw;
        placed = TRUE;
    }
    // A point-tool segment counts only if one side exceeds the minimum by more than 4: with a
    // minimum of 10, a side of 14 is too short and 15 is enough. A shorter one is dropped, which
    // is how a mere click ends the sequence.
    if (placed && point && !atPoint)
        placed = normal.Width() > minimum.cx + 4 || normal.Height() > minimum.cy + 4;
    if (!placed) {
        delete object;
    } else {
        // The next segment of a sequence begins here, as FinishPointTool passes this point to
        // InsertObjectAt.
        m_ptLastPoint = CPoint(raw.right, raw.bottom);
        // The first segment was added as the primary object and is not in m_selection. It is
        // fetched before AddObject runs and put in the list ahead of the second segment, so the
        // list holds the segments in drawing order.
        CHyperOb* first = m_nPointCount == 1 ? GetCurrentObject() : nullptr;
        if (!object->OnInsertNew()) {
            delete object;
            placed = FALSE;
        } else if (AddObject(object, m_nPointCount == 0, FALSE)) {
            // The object's code exists only after AddObject has made it, so the text cannot be set
            // earlier.
            object->SetText(object->GetObjectCode());
            if (m_nPointCount > 0) {
                if (first && m_nPointCount == 1)
                    m_selection.Add(first);
                m_selection.Add(object);
            }
            OnSelectionChanged(TRUE);
        } else {
            // There is no delete here, because AddObject has already deleted an object that it
            // refuses.
            placed = FALSE;
        }
    }
    if (placed && !atPoint && point) {
        ++m_nPointCount;
        if (CHyperOb* start = m_selection.GetSize() > 0 ? AsObject(m_selection.GetAt(0)) : nullptr) {
            const int zoom = GetZoom();
            // Below 100% the tolerance grows so that it stays the same on screen: at 50% it is 400
            // / 50 = 8 form units, which is 4 pixels.
            const int tolerance = zoom < 100 && zoom > 0 ? 400 / zoom : kCloseTolerance;
            const CRect startRect = start->GetDrawRect();
            if (std::abs(m_ptLastPoint.x - startRect.left) <= tolerance &&
                std::abs(m_ptLastPoint.y - startRect.top) <= tolerance) {
                // The closing segment stays on the form, but the count goes back to its earlier
                // value. FinishPointTool takes an unchanged count as the end of the sequence.
                --m_nPointCount;
                placed = FALSE;
            }
        }
    }
}

// Takes the object over: on success it belongs to the form's array, and a refused one is deleted,
// so the caller must not use it after FALSE. recordUndo does two things: it pushes an insertion
// step and makes the new object the primary selection.
BOOL CHyperView::AddObject(CHyperOb* object, BOOL recordUndo, BOOL keepPosition)
{
    if (!object)
        return FALSE;
    CRect rect = object->GetDrawRect();
    CRect normal = rect;
    normal.NormalizeRect();
    // Both sides must be 1 or less for a refusal, so a horizontal or vertical line with no
    // thickness still passes.
    if (normal.Width() <= 1 && normal.Height() <= 1) {
        delete object;
        return FALSE;
    }
    if (recordUndo) {
        // The undo state is taken before the selection and the array change.
        PushUndo(new CHyperUndoState(this, kActionInsert), FALSE);
        ClearSelection(FALSE);
    }
    m_bInserting = TRUE;
    if (!RunViewOf(object))
        object->SetSite(this);
    if (object->GetLineDirection() == CHyperOb::kNoLineDirection)
        rect = normal;
    if (!keepPosition)
        ConstrainTrackRect(&rect, 0, FALSE, FALSE);
    object->SetPosition(&rect);
    MakeCodeFor(object);
    if (CHyperViewOb* form = GetFormOb())
        if (CLayerFmt* layers = form->GetLayerFmt())
            object->m_nLayerId = layers->GetInsertionLayerId();
    const int index = GetInsertionIndex(object);
    // Inserting moves later objects up by one. Unless the new object becomes the primary, the
    // index is adjusted to keep naming the same object: with primary 3 and an insertion at 2 it
    // becomes 4.
    GetObjects().InsertAt(index, object);
    if (recordUndo)
        m_nPrimary = index;
    else if (m_nPrimary >= index)
        ++m_nPrimary;
    OnObjectAdded(object, keepPosition);
    object->OnUpdate(TRUE, 0);
    m_bInserting = FALSE;
    object->Select(recordUndo);
    return TRUE;
}

// Keeps the array in three runs: objects with m_nClassFlag, then ordinary ones, then tab
// containers. A new object goes to the start of its own run. With flagged A and B followed by
// ordinary C, a new ordinary object gets index 2 and a flagged one index 0.
int CHyperView::GetInsertionIndex(CHyperOb* object) const
{
    const int count = GetObjectCount();
    if (!object)
        return count;
    if (object->IsTabContainer()) {
        for (int i = 0; i < count; ++i)
            if (CHyperOb* other = GetObjectAt(i); other && other->IsTabContainer())
                return i;
        return count;
    }
    if (object->m_nClassFlag)
        return 0;
    int i = 0;
    while (i < count) {
        CHyperOb* other = GetObjectAt(i);
        if (!other || !other->m_nClassFlag || other->IsTabContainer())
            break;
        ++i;
    }
    return i;
}

int CHyperView::GetNextCodeNumber(const CRuntimeClass* cls) const
{
    // The map stores the number itself in the pointer value, not an address. A class with no entry
    // yet starts at 1.
    void* number = nullptr;
    if (!cls || !m_codeNumbers.Lookup(const_cast<CRuntimeClass*>(cls), number))
        return 1;
    return static_cast<int>(reinterpret_cast<INT_PTR>(number));
}

void CHyperView::MakeCodeFor(CHyperOb* object)
{
    if (!object)
        return;
    const CRuntimeClass* cls = object->GetRuntimeClass();
    CString type;
    object->GetTypeName(type);
    // MakeObjectCode starts from the class's stored number and returns the one to store for the
    // next object, so the numbering of one class does not affect another.
    const int next = object->MakeObjectCode(type, GetNextCodeNumber(cls));
    m_codeNumbers.SetAt(const_cast<CRuntimeClass*>(cls), reinterpret_cast<void*>(static_cast<INT_PTR>(next)));
}

// Refusals come first: no object at the index, its state flag not set, a group record that keeps
// its members, or marks that cannot be reset. Up to there the array is untouched, and a FALSE
// means that the object still exists.
BOOL CHyperView::DeleteObjectAt(int index)
{
    CHyperOb* object = GetObjectAt(index);
    if (!object || !object->GetStateFlag())
        return FALSE;
    if (object->m_nGroupId >= 0) {
        // A group's record may keep its members (its second designer
        // option); only a selected leader's record is asked.
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
            CHyperOb* leader = AsObject(m_selection.GetAt(i));
            if (leader && leader->m_nGroupId == object->m_nGroupId && leader->m_pGroupInfo) {
                if (!leader->m_pGroupInfo->GetOption2())
                    return FALSE;
                break;
            }
        }
    }
    if (!object->ResetMarks())
        return FALSE;
    // The code is copied because OnObjectRemoved needs it after the object is gone.
    const CString code = object->GetObjectCode();
    object->InvalidateSelection();
    // The editor must let go of the object before it is deleted; the same holds for the
    // pressed-object pointer below.
    if (m_textEditor.IsEditing() && m_textEditor.GetEditedObject() == object)
        m_textEditor.EndEdit(FALSE, 0);
    GetObjects().RemoveAt(index);
    // By now the object is out of the array, so index tells where it was, not where it is.
    ForgetObject(object, index);
    if (GetPressedObject() == object)
        SetPressedObject(nullptr);
    delete object;
    OnObjectRemoved(code);
    return TRUE;
}

LRESULT CHyperView::OnDeleteObject(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    // A message posted earlier may name an object that has gone since.
    const int index = FindObjectIndex(&GetObjects(), reinterpret_cast<CObject*>(lParam));
    if (index < 0)
        return 0;
    // The selection and the primary index follow the array (DeleteObjectAt).
    if (!DeleteObjectAt(index))
        return 0;
    if (IsDesignMode())
        UpdatePropertyBox(FALSE);
    OnSelectionChanged(FALSE);
    Invalidate();
    return 0;
}

BOOL CHyperView::FinishPointTool(UINT command)
{
    if (!IsPointTool(command))
        return FALSE;
    if (m_nPointCount == 0)
        return TRUE;
    // Each pass drags one segment from the end of the last. The loop stops when the count does not
    // grow: the drag was cancelled or too short, the object was refused, or the line closed on its
    // start. With the first press counted as 1, two more segments give 3, and a click then ends
    // it.
    for (;;) {
        const int before = m_nPointCount;
        InsertObjectAt(m_ptLastPoint.x, m_ptLastPoint.y, command, TRUE, FALSE);
        if (m_nPointCount == before)
            break;
    }
    // The sequence is over from here on; while the count is 1 or more, OnLButtonDown ignores
    // presses.
    m_nPointCount = 0;
    CombineIntoPolyline();
    return TRUE;
}

BOOL CHyperView::CombineIntoPolyline()
{
    // A sequence of one segment never entered m_selection, so it ends here and stays a plain line.
    if (m_selection.GetSize() == 0)
        return FALSE;
    // The segments' own ends, whichever way each was drawn: their rectangles'
    // corners would turn a segment drawn up or left around.
    std::vector<POINT> points;
    if (!CPolyLineOb::ChainLinesToPoints(&m_selection, &points))
        return FALSE;
    // The points and the new object are both derived from the segments, so this has to happen
    // before the clear command below removes them.
    CHyperOb* polyline = NewPolylineObject(&m_selection);
    if (!polyline)
        return FALSE;
    polyline->AttachToView(this, nullptr, TRUE);
    polyline->SetPoints(points.data(), static_cast<int>(points.size()));
    BeginSelectionChange(FALSE);
    SendMessage(WM_COMMAND, ID_EDIT_CLEAR, 0);
    const BOOL recording = m_bRecordUndo;
    // Passing TRUE to AddObject is still needed to make the polyline the primary object, but it
    // would also push an insertion step. Recording is therefore off for this one call and then put
    // back to its former value.
    m_bRecordUndo = FALSE;
    AddObject(polyline, TRUE, FALSE);
    m_bRecordUndo = recording;
    EndSelectionChange();
    return TRUE;
}

BOOL CHyperView::ReportDuplicateCodes(const char* codes, CObArray* objects)
{
    CString format, what, question;
    AfxLoadString(kIdsDuplicateFormat, format);
    AfxLoadString(kIdsObjectCodes, what);
    AfxLoadString(kIdsRepairQuestion, question);
    CString message = format;
    message.Replace("%s", what);
    message += CString::FromAnsi(codes ? codes : "") + question;
    const int answer = AfxMessageBox(message, MB_ICONWARNING | MB_YESNO);
    // Without a list there is nothing to repair or select, and the message alone was wanted. The
    // return value is 0 on every path.
    if (!objects)
        return 0;
    if (answer == IDYES) {
        // Two passes are needed: the listed codes are all blanked first, so that the old
        // duplicates are out of the way when new codes are made from 1 upwards. The second pass
        // runs from the end of the list.
        for (INT_PTR i = 0; i < objects->GetSize(); ++i)
            if (CHyperOb* object = AsObject(objects->GetAt(i)))
                object->MakeObjectCode("", -1);
        for (INT_PTR i = objects->GetSize() - 1; i >= 0; --i)
            if (CHyperOb* object = AsObject(objects->GetAt(i))) {
                CString type;
                object->GetTypeName(type);
                object->MakeObjectCode(type, 1);
                SetDocModified(TRUE);
            }
    }
    ClearSelection(FALSE);
    // The listed objects are selected whatever the answer was, so that the user can see them. The
    // first one found on the form becomes the primary.
    for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
        CHyperOb* object = AsObject(objects->GetAt(i));
        const int index = FindObjectIndex(&GetObjects(), object);
        if (index < 0)
            continue;
        if (m_nPrimary < 0) {
            m_nPrimary = index;
            object->Select(TRUE);
        } else {
            object->Select(FALSE);
        }
        m_selection.Add(object);
    }
    // A single selected object is represented by m_nPrimary alone; m_selection is for several.
    if (m_selection.GetSize() == 1)
        m_selection.RemoveAll();
    OnSelectionChanged(FALSE);
    return 0;
}

// Gives each group in the selection a fresh number while its members stay together. With
// m_nNextGroup at 7, members numbered 3, 3 and 5 become 8, 8 and 9, and newToOld receives 8 to 3
// and 9 to 5. Objects outside a group keep their negative number.
void CHyperView::RenumberGroups(CMapWordToPtr* newToOld)
{
    CMapWordToPtr oldToNew{10};
    const auto renumber = [&](CHyperOb* object) {
        if (!object || object->m_nGroupId < 0)
            return;
        const WORD old = static_cast<WORD>(object->m_nGroupId & 0xFFFF);
        void* fresh = nullptr;
        if (!oldToNew.Lookup(old, fresh)) {
            fresh = reinterpret_cast<void*>(static_cast<INT_PTR>(++m_nNextGroup));
            oldToNew.SetAt(old, fresh);
            if (newToOld)
                newToOld->SetAt(static_cast<WORD>(m_nNextGroup), reinterpret_cast<void*>(static_cast<INT_PTR>(old)));
        }
        object->m_nGroupId = static_cast<int>(reinterpret_cast<INT_PTR>(fresh));
        // The new number must already be stored in the object, because NameGroup finds it by
        // searching for the holder of this record.
        if (object->m_pGroupInfo)
            NameGroup(object->m_pGroupInfo);
    };
    if (m_selection.GetSize() == 0)
        renumber(GetCurrentObject());
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        renumber(AsObject(m_selection.GetAt(i)));
}

void CHyperView::NameGroup(CGroupInfo* record)
{
    int number = -1;
    if (!record) {
        CHyperOb* first = m_selection.GetSize() > 0 ? AsObject(m_selection.GetAt(0)) : nullptr;
        if (!first || first->m_nGroupId < 0 || !first->GetGroupInfo())
            return;
        record = first->GetGroupInfo();
        // A null argument means naming the selected group, and then an existing name is kept. A
        // record passed in explicitly is always renamed.
        if (!record->m_strCode.IsEmpty())
            return;
        number = first->m_nGroupId;
    } else {
        for (int i = 0; i < GetObjectCount() && number < 0; ++i)
            if (CHyperOb* holder = GetObjectAt(i); holder && holder->m_pGroupInfo == record)
                number = holder->m_nGroupId;
        // The selection is searched as well, which covers a record whose holder is not among the
        // form's objects. If no holder is found, the name ends in 0.
        for (INT_PTR i = 0; i < m_selection.GetSize() && number < 0; ++i)
            if (CHyperOb* holder = AsObject(m_selection.GetAt(i)); holder && holder->m_pGroupInfo == record)
                number = holder->m_nGroupId;
    }
    CString prefix;
    AfxLoadString(kIdsGroupPrefix, prefix);
    record->m_strCode.Format("%s%d", prefix.GetString(), std::max(number, 0));
}

BOOL CHyperView::ConnectAt(CHyperOb* object, int x, int y)
{
    // FALSE tells the caller to carry on with the object as usual. For a new connector the result
    // is TRUE even when adding it failed, since the object has then been deleted and must not be
    // touched.
    auto* connector = dynamic_cast<CConnectOb*>(object);
    if (!connector)
        return FALSE;
    if (FindObjectIndex(&GetObjects(), connector) >= 0)
        return DragConnectorEnd(connector, x, y);
    // A new connector: added while the view counts as loading, so that
    // neither its recomputations attach its ends nor ask for its deletion.
    const BOOL loading = IsLoading();
    SetLoading(TRUE);
    const BOOL placed = AddObject(connector, TRUE, FALSE);
    SetLoading(loading);
    if (!placed)
        return TRUE; // the view has dropped the object
    // While the flag is set, DragConnectorEnd pushes no step of its own; the insertion step from
    // AddObject already covers the first drag.
    connector->m_bHidden = TRUE;
    // The connector starts as a tiny diagonal at the press, 4 units wide and high, so that the
    // drag which follows finds an end under the mouse.
    const CRect r(x, y, x + 4, y + 4);
    connector->SetPosition(&r);
    connector->GetContour() = {{-2, -2}, {2, 2}};
    DragConnectorEnd(connector, x, y);
    connector->m_bHidden = FALSE;
    UpdatePropertyBox(FALSE);
    return TRUE;
}

namespace {

// Drags end `index` of the connector through a temporary line that snaps;
// TRUE when the drag completed.
BOOL DragEndThroughLine(CConnectOb* connector, int index)
{
    CFormSite* site = connector->GetSite();
    // A connector without a site, or with fewer than two points, has no end to drag.
    if (!site || connector->GetPointCount() < 2)
        return FALSE;
    // A temporary line shows the band and the end marks while it snaps.
    auto line = std::make_unique<CLineOb>();
    line->SetSite(site);
    line->EnsureGeometry();
    CHyperTracker* geo = line->GetGeometry();
    geo->m_nStyle = CRectTracker::resizeOutside;
    line->m_link.CopyFrom(connector->m_link);
    POINT first, last;
    connector->GetPoint(&first, 0);
    connector->GetPoint(&last, connector->GetPointCount() - 1);
    // The rectangle is deliberately not normalised: its left top is the connector's last point and
    // its right bottom the first, so the line keeps a direction.
    const CRect r(last.x, last.y, first.x, first.y);
    line->SetPosition(&r);
    line->m_link.UpdateDirection(TRUE);
    line->MakeObjectCode(connector->m_strObjectCode.GetString(), -1);
    CPoint start = index == 0 ? first : last;
    site->DocToClient(&start);
    {
        // The press goes to the handle of that end, which lies just outside the corner.
        const CPoint scroll = site->GetScrollPosition();
        const CPoint at(start.x + scroll.x, start.y + scroll.y);
        // The nearest visible handle is chosen by squared distance: offsets (3,4) give 25 and beat
        // (6,8) with 100. The products are 64-bit so that they cannot overflow, and -1 means none
        // found yet. If no handle is visible, start stays at the end point.
        const UINT mask = geo->GetVisibleHandleMask();
        long long best = -1;
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            CRect handle;
            geo->GetHandleRect(i, &handle, TRUE);
            const CPoint c = handle.CenterPoint();
            const long long d = static_cast<long long>(c.x - at.x) * (c.x - at.x) +
                                static_cast<long long>(c.y - at.y) * (c.y - at.y);
            if (best < 0 || d < best) {
                best = d;
                // Handle rectangles include the scroll position, which was added to the end point
                // for the comparison; it is taken off again because Track wants client
                // coordinates.
                start = CPoint(c.x - scroll.x, c.y - scroll.y);
            }
        }
    }
    line->ClearEndMarks();
    const BOOL done = geo->Track(site->GetSiteWindow(), start.x, start.y, TRUE, site->GetSiteWindow());
    // The marks are erased whether or not the drag completed. After a cancelled one the connector
    // is unchanged, as only the temporary line has moved.
    line->EraseEndMarks(nullptr);
    if (!done)
        return FALSE;
    line->m_link.UpdateDirection(TRUE);
    POINT end0, end1;
    line->m_link.GetEndPoints(&end0, &end1, line->m_link.IsReversed(), nullptr, nullptr);
    // Index 1 stands for the connector's last point, not for its second: with four points it is
    // point 3 that is set.
    if (index == 1)
        connector->SetPoint(connector->GetPointCount() - 1, end1.x, end1.y);
    else
        connector->SetPoint(0, end0.x, end0.y);
    connector->NormalizeShape(TRUE);
    connector->OnUpdate(TRUE, FALSE);
    return TRUE;
}

} // namespace

BOOL CHyperView::DragConnectorEnd(CConnectOb* connector, int x, int y)
{
    if (!IsSnapPointsMode() || IsEditPointsMode())
        return FALSE;
    const int zoom = GetZoom();
    // The end boxes are compared in zoomed units, so the press is scaled first. MulDiv rounds: 33
    // at 150% gives 50.
    const CPoint scaled(MulDiv(x, zoom, 100), MulDiv(y, zoom, 100));
    CRect boxes[2];
    connector->GetEndBoxes(&boxes[0], &boxes[1]);
    for (int i = 0; i < 2; ++i) {
        // Where the two boxes overlap, the first end is the one dragged.
        if (!boxes[i].PtInRect(scaled))
            continue;
        // The state has to be taken before the drag changes the connector. It is handed to
        // PushUndo only for a completed drag of a visible connector; otherwise the unique_ptr
        // frees it.
        auto undo = std::make_unique<CHyperUndoState>(this, kActionSnap);
        if (DragEndThroughLine(connector, i) && !connector->m_bHidden)
            PushUndo(undo.release(), FALSE);
        // A press on an end box counts as used even when the drag was cancelled, so the caller
        // does not go on to select or move something with it.
        return TRUE;
    }
    return FALSE;
}

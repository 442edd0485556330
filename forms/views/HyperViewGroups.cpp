// The design view's Arrange commands that change how objects belong
// together or are shaped: group, ungroup and regroup, the form's layers,
// rotation (free rotation, rotate right, unrotate, the angle message),
// contour points of polygons and the routing of connectors. A group's
// members share its number; its first member, the leader, holds the group
// record with the group's rectangle and name.

#include "forms/views/HyperView.h"

#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/LayerFmt.h"
#include "forms/kit/AnchorFmt.h"
#include "forms/dialogs/LayersDlg.h"

#include "platform/core/CommandIds.h"
#include "platform/core/CmdTarget.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Frame.h"
#include "platform/core/WinDefs.h"

#include <cstring>

namespace {

CHyperOb* AsOb(CObject* object) { return DYNAMIC_DOWNCAST(CHyperOb, object); }

// The object has snap points of its own.
BOOL HasOwnSnapPoints(CHyperOb* object)
{
    // Snap points are counted on the holder obtained with argument 1, whereas TrackSnapPoint asks
    // with 0. An object without a holder counts as having none.
    CAnchorHolder* holder = object->GetAnchorHolder(1);
    return holder && holder->GetCount() > 0;
}

} // namespace

// --- enabling ---

BOOL CHyperView::DisableForSymbolGroups(CCmdUI* cmdUI)
{
    // An object without a group record is passed over, so a symbol group is noticed through its
    // leader. The function only ever disables: callers must set the ordinary state first, because
    // a later Enable would undo its FALSE.
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* object = AsOb(m_selection.GetAt(i));
        if (object && object->m_pGroupInfo && object->m_pGroupInfo->GetSymbol() != 0) {
            cmdUI->Enable(FALSE);
            return TRUE;
        }
    }
    return FALSE;
}

void CHyperView::OnUpdateGroup(CCmdUI* cmdUI)
{
    // A negative CommonGroupId means the selected objects do not share one group. Several separate
    // groups, or a group with a loose object, therefore still enable the command, and OnGroup then
    // decides whether it goes ahead.
    cmdUI->Enable(IsDesignMode() && HasSelection() && CommonGroupId(&m_selection) < 0);
    if (HasSelection())
        DisableForSymbolGroups(cmdUI);
}

void CHyperView::OnUpdateUngroup(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode() && HasSelection() && CommonGroupId(&m_selection) >= 0);
    if (HasSelection())
        DisableForSymbolGroups(cmdUI);
}

void CHyperView::OnUpdateRegroup(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode() && m_lastUngrouped.GetSize() > 0); }

// --- group, ungroup, regroup ---

void CHyperView::OnGroup()
{
    if (!HasSelection())
        return;
    // GetKeyState is negative while a key is down. A selection that already contains a group is
    // only put into a new group with Ctrl held; without it the command ends before any undo step
    // or group number is used.
    if (SelectionHasGroup() && GetKeyState(VK_CONTROL) >= 0)
        return;
    m_lastUngrouped.RemoveAll();
    PushUndo(new CHyperUndoState(this, kActionGroup), FALSE);
    const int group = ++m_nNextGroup;

    CHyperOb* leader = AsOb(m_selection.GetAt(0));
    if (!leader)
        return;
    // The group's rectangle starts as the leader's and grows by union with each later member.
    // Members at (10,10)-(50,30) and (40,20)-(90,60) give the record (10,10)-(90,60).
    CRect bounds = leader->GetDrawRect();
    BOOL ownSnaps = TRUE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* object = AsOb(m_selection.GetAt(i));
        if (!object)
            continue;
        // One member with snap points of its own is enough to turn the group's anchors off;
        // m_bAnchorsOn stays on only if no member has such points.
        if (HasOwnSnapPoints(object))
            ownSnaps = FALSE;
        // The object owns its record, so joining a new group frees the old one. The pointer is
        // nulled because only index 0 receives a record afterwards, and the other members must not
        // keep a dangling one.
        delete object->m_pGroupInfo;
        object->m_pGroupInfo = nullptr;
        object->m_nGroupId = group;
        if (i == 0) {
            // Regroup gives the group back the record it had.
            if (m_pLastUngroupedInfo) {
                // Ownership moves to the leader. The view's pointer has to be cleared, or the
                // delete in OnUngroup would free a record that the group still uses.
                object->m_pGroupInfo = m_pLastUngroupedInfo;
                m_pLastUngroupedInfo = nullptr;
            } else {
                object->m_pGroupInfo = object->CreateGroupInfo();
            }
        } else {
            bounds.UnionRect(bounds, object->GetDrawRect());
        }
    }
    if (CGroupInfo* record = leader->m_pGroupInfo) {
        record->m_rect = bounds;
        record->m_bAnchorsOn = ownSnaps;
    }
    // With a null argument NameGroup takes the first selected object's record and fills in a name
    // only if it is empty, so a record handed back by Regroup keeps its name.
    NameGroup(nullptr);
    RestoreSelection();
}

void CHyperView::OnUngroup()
{
    if (!HasSelection())
        return;
    // The undo state is taken before the loop changes numbers and records, so that it captures the
    // group while it still exists.
    PushUndo(new CHyperUndoState(this, kActionGroup), FALSE);
    m_lastUngrouped.RemoveAll();
    delete m_pLastUngroupedInfo;
    m_pLastUngroupedInfo = nullptr;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* object = AsOb(m_selection.GetAt(i));
        if (!object)
            continue;
        if (object->m_pGroupInfo) {
            object->InvalidateSelection(nullptr);
            // Only one record is kept for Regroup: a second leader's goes.
            delete m_pLastUngroupedInfo;
            // The record is moved to the view and not deleted, so that its name and options
            // survive until OnGroup gives it to a leader.
            m_pLastUngroupedInfo = object->m_pGroupInfo;
            object->m_pGroupInfo = nullptr;
        }
        object->m_nGroupId = -1;
        m_lastUngrouped.Add(object);
    }
    RestoreSelection();
}

void CHyperView::OnRegroup()
{
    // Only members still on the form come back (a removal records no step).
    CObArray members;
    // The remembered pointers may belong to objects deleted since. They are looked up in the
    // form's array first, and only those found are passed on to code that uses them as objects.
    for (INT_PTR i = 0; i < m_lastUngrouped.GetSize(); ++i)
        if (FindObjectIndex(&GetObjects(), m_lastUngrouped.GetAt(i)) >= 0)
            members.Add(m_lastUngrouped.GetAt(i));
    m_lastUngrouped.RemoveAll();
    // A group needs two members. The remembered list is already empty here, so after a failed
    // attempt OnUpdateRegroup disables the command.
    if (members.GetSize() < 2)
        return;
    // The state is taken before the selection is replaced and pushed only at the end. OnGroup runs
    // in between with recording switched off, so that its own PushUndo does not add a second step
    // for the same command.
    auto* state = new CHyperUndoState(this, kActionGroup);
    ClearSelection(FALSE);
    m_selection.Append(members);
    m_nPrimary = FindObjectIndex(&GetObjects(), members.GetAt(0));
    RestoreSelection();
    const BOOL recording = m_bRecordUndo;
    m_bRecordUndo = FALSE;
    OnGroup();
    m_bRecordUndo = recording;
    PushUndo(state, FALSE);
}

// --- layers ---

void CHyperView::OnLayers()
{
    CLayerFmt* layers = GetFormOb() ? GetFormOb()->GetLayerFmt() : nullptr;
    if (!layers)
        return;
    // EditLayers works on the form's layers directly, so the state must exist before the dialog
    // opens. PushUndo takes it over on success; after a cancel nothing else owns it and it is
    // deleted here.
    auto* state = new CHyperUndoState(this, kActionProperty);
    if (EditLayers(*layers, this))
        PushUndo(state, FALSE);
    else
        delete state;
    OnSelectionChanged(FALSE);
}

LRESULT CHyperView::OnSetCurrentLayer(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    CLayerFmt* layers = GetFormOb() ? GetFormOb()->GetLayerFmt() : nullptr;
    if (!layers)
        return 0;
    // lParam carries a layer id, while the insertion layer is kept as an index, so the id is
    // translated first. Choosing the layer that is already current also ends here, without a
    // repaint or a lost selection.
    const int index = layers->IndexOfId(static_cast<int>(lParam));
    // An id the form does not have changes nothing.
    if (index < 0 || index == layers->GetInsertionLayer())
        return 0;
    layers->SetInsertionLayer(index);
    if (HasScrollBars()) {
        const CSize size = FormScrollSize();
        SetFormExtent(size.cx, size.cy);
    }
    // Objects selected on the former layer may no longer be editable under the new one, so the
    // selection is dropped and any creation tool is given up.
    if (!IsCurrentLayerEditable() || layers->GetLockOthers()) {
        ClearSelection(FALSE);
        // Back to the selection tool: the frame, or whatever holds the view.
        CWnd* target = GetParentFrame();
        if (!target)
            target = GetParent();
        if (target)
            target->SendMessage(WM_COMMAND, kCmdToolSelect, 0);
    }
    CView::OnUpdate(nullptr, 0, nullptr);
    return 0;
}

// --- rotation ---

void CHyperView::OnFreeRotate()
{
    m_bFreeRotate = !m_bFreeRotate;
    if (CHyperOb* current = GetCurrentObject())
        current->InvalidateSelection(nullptr);
}

void CHyperView::OnUpdateFreeRotate(CCmdUI* cmdUI)
{
    CHyperOb* current = GetCurrentObject();
    cmdUI->Enable(IsDesignMode() && current && current->CanRotate());
    cmdUI->SetCheck(m_bFreeRotate ? 1 : 0);
}

// The 90 goes into the second argument. OnUnrotate passes zero for both, and OnRotateBy picks the
// argument by wParam.
void CHyperView::OnRotateRight() { RotateSelection(0.0, 90.0); }

BOOL CHyperView::CanRotateSelection()
{
    // The primary object is tested apart from the list because a single selected object is held by
    // m_nPrimary alone and m_selection may be empty. In a multiple selection one object that
    // cannot rotate blocks the command for all.
    CHyperOb* primary = GetPrimaryObject();
    if (!IsDesignMode() || !primary || primary->m_nGroupId >= 0 || SelectionHasGroup() || !primary->CanRotate())
        return FALSE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* object = AsOb(m_selection.GetAt(i));
        if (!object || !object->CanRotate())
            return FALSE;
    }
    return TRUE;
}

void CHyperView::OnUpdateRotateRight(CCmdUI* cmdUI) { cmdUI->Enable(CanRotateSelection()); }

void CHyperView::OnUnrotate()
{
    // The step of RotateSelection merges into this one.
    PushUndo(new CHyperUndoState(this, kActionRotate), FALSE);
    RotateSelection(0.0, 0.0);
}

LRESULT CHyperView::OnRotateBy(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the 32-bit float's bits.
    const auto bits = static_cast<uint32_t>(static_cast<uintptr_t>(lParam));
    float angle = 0.0f;
    // The bits are copied, not converted: 0x42340000 must become 45.0, while a cast from the
    // integer would give a number above a billion. Narrowing to 32 bits first discards the upper
    // half of a 64-bit lParam.
    std::memcpy(&angle, &bits, sizeof angle);
    if (wParam != 0)
        RotateSelection(0.0, angle);
    else
        RotateSelection(angle, 0.0);
    return 0;
}

// --- contour points ---

void CHyperView::OnEditPoints()
{
    m_bEditPoints = !m_bEditPoints;
    CHyperOb* current = GetCurrentObject();
    // Only switching the mode on touches the angle: a rotated current object goes to the default
    // angle for its rectangle before its points are edited. Switching off leaves the angle as it
    // is.
    if (m_bEditPoints && current)
        if (CHyperTracker* geometry = current->GetGeometry(); geometry && geometry->m_dAngle != 0.0)
            current->SetRotation(current->GetDefaultAngle(current->GetDrawRect()));
    if (current)
        current->InvalidateSelection(nullptr);
}

void CHyperView::OnUpdateEditPoints(CCmdUI* cmdUI)
{
    CHyperOb* current = GetCurrentObject();
    cmdUI->Enable(IsDesignMode() && current && current->IsPolygon());
    cmdUI->SetCheck(m_bEditPoints ? 1 : 0);
}

void CHyperView::OnOpenClose()
{
    if (CHyperOb* current = GetCurrentObject())
        current->InsertPoint(-1, 1);
}

void CHyperView::OnUpdateOpenClose(CCmdUI* cmdUI)
{
    CHyperOb* current = GetCurrentObject();
    // The test for a current object is part of this value, so the use of current in the check mark
    // below is reached only when the pointer is set.
    const BOOL editable = IsDesignMode() && current && current->IsPolygon();
    cmdUI->Enable(editable);
    cmdUI->SetCheck(editable && !current->IsClosed() ? 1 : 0);
}

// --- routing ---

void CHyperView::OnRoute()
{
    if (CHyperOb* current = GetCurrentObject())
        CConnectLink::RouteFrom(this, current);
}

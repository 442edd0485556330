// The design view's selection: the primary index and the selection array,
// the object side (CHyperOb::Select / Deselect), the deferred announcement
// that refreshes the properties box once per user action, and the rule that
// group members follow their leader.
#include "forms/views/HyperView.h"

#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/views/HyperTrackerDrag.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/PropertyBox.h"

#include <algorithm>

namespace {

// Null for an index out of range and for an entry of another class. Callers lean on this: asking
// for entry 0 of an empty selection is allowed and gives null.
CHyperOb* EntryAt(const CObArray& array, INT_PTR index)
{
    CObject* object = index >= 0 && index < array.GetSize() ? array.GetAt(index) : nullptr;
    return object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object) : nullptr;
}

// A draw rectangle may have its corners swapped, say left 50 and right 10. PtInRect and UnionRect
// need them in order, so a copy is normalised to 10 and 50 and the object's own rectangle stays as
// it is.
CRect NormalRect(CHyperOb* object)
{
    CRect r = object->GetDrawRect();
    r.NormalizeRect();
    return r;
}

} // namespace

// The selection has two forms. A single object is named by m_nPrimary with m_selection empty; two
// or more stand in m_selection, with the primary as entry 0 and m_nPrimary as its index. Nothing
// selected is -1 with an empty array. The methods here fold an array of one back into the first
// form.
void CHyperView::ClearSelection(BOOL keepPrimary)
{
    PruneSelection();
    if (m_selection.GetSize() > 0) {
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            if (CHyperOb* object = EntryAt(m_selection, i))
                object->Deselect(TRUE);
        m_selection.RemoveAll();
        // The array is already empty, so the primary is selected again as the single object. This
        // path returns without an announcement; a caller passing TRUE makes its own.
        if (keepPrimary) {
            if (CHyperOb* primary = GetPrimaryObject())
                primary->Select(TRUE);
            else
                m_nPrimary = -1;
            return;
        }
        m_nPrimary = -1;
        OnSelectionChanged(FALSE);
    } else if (m_nPrimary >= 0) {
        CHyperOb* primary = GetPrimaryObject();
        if (keepPrimary && primary)
            return;
        if (primary)
            primary->Deselect(TRUE);
        m_nPrimary = -1;
        OnSelectionChanged(FALSE);
    }
    // In design mode the status bar shows the form's size again.
    if (IsDesignMode())
        if (auto* frame = dynamic_cast<CHyperFrame*>(GetParentFrame()))
            frame->UpdateStatusSize();
}

BOOL CHyperView::OnSelectionChanged(BOOL force)
{
    if (m_pPropertyBox)
        m_pPropertyBox->SetDrillMulti(FALSE);
    // Puts -2 in the high word, a value that is neither an index nor the -1 for no selection, so
    // EndSelectionChange finds a difference even if the same object ends up primary. The count in
    // the low word is kept.
    if (force)
        m_dwSelectionSnapshot = (m_dwSelectionSnapshot & 0xFFFF) | 0xFFFE0000;
    // Groups are completed before the box is refreshed or the change counted, so the box sees the
    // final selection. A nested call arriving from SyncGroupSelection itself returns there at
    // once.
    SyncGroupSelection();
    if (m_bDeferSelection)
        ++m_nDeferredChanges;
    else
        UpdatePropertyBox(FALSE);
    return m_bDeferSelection;
}

// Opens a bracket in which announcements are counted instead of shown. Brackets do not nest: a
// second call restarts the count and the snapshot, and the first EndSelectionChange ends the
// deferral.
void CHyperView::BeginSelectionChange(BOOL force)
{
    m_bDeferSelection = TRUE;
    m_nDeferredChanges = 0;
    const WORD primary = static_cast<WORD>(force ? -2 : m_nPrimary);
    // Primary index in the high word, entry count in the low one: primary 3 with two entries is
    // 0x00030002, and no selection is 0xFFFF0000.
    m_dwSelectionSnapshot = (static_cast<DWORD>(primary) << 16) | static_cast<WORD>(m_selection.GetSize());
}

void CHyperView::EndSelectionChange()
{
    if (m_pPropertyBox && m_nDeferredChanges > 0)
        m_pPropertyBox->SetDrillMulti(FALSE);
    m_bDeferSelection = FALSE;
    // The cast to short restores the sign, so 0xFFFF reads as -1 and can equal m_nPrimary again;
    // without it, it would read as 65535.
    const int primary = static_cast<short>(HIWORD(m_dwSelectionSnapshot));
    const int count = LOWORD(m_dwSelectionSnapshot);
    // Needs both an announcement and a different primary or count. Going from object 3 to 5
    // refreshes the box once; going to 5 and back to 3 within the bracket does not refresh it,
    // unless the change was forced.
    const BOOL changed =
        m_nDeferredChanges > 0 && (primary != m_nPrimary || count != static_cast<int>(m_selection.GetSize()));
    m_nDeferredChanges = 0;
    m_bLastBracketChanged = changed;
    if (changed)
        UpdatePropertyBox(FALSE);
}

// Brings the objects' selected state back in line with m_nPrimary and m_selection. Entries whose
// object has left the array are dropped before anything is selected.
void CHyperView::RestoreSelection()
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i))
            object->StorePosition();
    PruneSelection();
    CHyperOb* primary = GetPrimaryObject();
    if (!primary) {
        m_nPrimary = -1;
        OnSelectionChanged(FALSE);
        ClearSelection(FALSE);
        return;
    }
    // The primary is also entry 0 of a multiple selection, so the loop passes over it; otherwise
    // Select(FALSE) would take its primary state away again.
    primary->Select(TRUE);
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* object = EntryAt(m_selection, i); object && object != primary)
            object->Select(FALSE);
    primary->OnUpdate(FALSE, 0);
    // Forced, so that a surrounding bracket refreshes the box even though primary and count may be
    // the same as before.
    OnSelectionChanged(TRUE);
}

void CHyperView::RefreshSelection(BOOL redraw)
{
    PruneSelection();
    if (m_selection.GetSize() == 1)
        ClearSelection(TRUE);
    OnSelectionChanged(FALSE);
    if (redraw && GetSafeHwnd())
        Invalidate();
}

// Returns an index into the objects, not into the selection, and goes by the objects' order. With
// objects A, B, C, D and the selection D, B the answer is 1, or 3 from the back; from entry 1 on
// it is 1 either way. A single selected object is not in m_selection, so it gives -1.
int CHyperView::FindSelectedObject(int fromEntry, BOOL fromBack)
{
    const int count = GetObjectCount();
    for (int k = 0; k < count; ++k) {
        const int i = fromBack ? count - 1 - k : k;
        CObject* object = GetObjects().GetAt(i);
        for (INT_PTR e = std::max(fromEntry, 0); e < m_selection.GetSize(); ++e)
            if (m_selection.GetAt(e) == object)
                return i;
    }
    return -1;
}

// Tries three cases in turn: a press on the single selected object clears it, a valid entry leaves
// the selection, and otherwise an unselected object under the point joins. FALSE means that
// nothing was hit and nothing changed.
BOOL CHyperView::ToggleObjectSelection(int x, int y, int entry)
{
    PruneSelection();
    if (m_selection.GetSize() == 0)
        if (CHyperOb* primary = GetPrimaryObject(); primary && primary->HitTest(x, y) == CRectTracker::hitMiddle) {
            ClearSelection(FALSE);
            return TRUE;
        }
    if (entry >= 0 && entry < m_selection.GetSize()) {
        CHyperOb* object = EntryAt(m_selection, entry);
        if (object)
            object->Deselect(TRUE);
        m_selection.RemoveAt(entry);
        // Removing entry 0 removes the primary, so the next entry takes its place: A, B, C becomes
        // B, C with B as primary.
        if (entry == 0 && m_selection.GetSize() > 0) {
            CHyperOb* first = EntryAt(m_selection, 0);
            m_nPrimary = FindObjectIndex(&GetObjects(), first);
            if (first)
                first->Select(TRUE);
        }
        // One entry left goes back to the single form. ClearSelection(TRUE) announces nothing,
        // hence the call that follows.
        if (m_selection.GetSize() == 1)
            ClearSelection(TRUE);
        OnSelectionChanged(FALSE);
        return TRUE;
    }
    int found = -1;
    // The lowest index wins where objects overlap; locked and already selected ones are passed
    // over.
    for (int i = 0; i < GetObjectCount() && found < 0; ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (object && !object->IsLocked() && !object->IsSelected() && object->HitTest(x, y) == CRectTracker::hitMiddle)
            found = i;
    }
    if (found < 0)
        return FALSE;
    CHyperOb* added = GetObjectAt(found);
    if (m_nPrimary < 0) {
        // Nothing was selected: the object becomes the only one.
        m_nPrimary = found;
        added->Select(TRUE);
    } else {
        // The single primary is not in the array yet and must go in first, or the new object would
        // become entry 0. With A selected, adding B gives A, B.
        if (m_selection.GetSize() == 0)
            m_selection.Add(GetPrimaryObject());
        added->Select(FALSE);
        m_selection.Add(added);
    }
    OnSelectionChanged(FALSE);
    return TRUE;
}

// Swaps the clicked entry with entry 0 and leaves the others in place: A, B, C with entry 2
// becomes C, B, A. The primary itself returns TRUE without an announcement, and a single selection
// returns FALSE, as its array is empty.
BOOL CHyperView::PromoteToPrimary(int x, int y, int entry)
{
    (void)x, (void)y;
    if (m_selection.GetSize() == 0 || entry < 0 || entry >= m_selection.GetSize())
        return FALSE;
    if (entry == 0)
        return TRUE;
    CHyperOb* clicked = EntryAt(m_selection, entry);
    CHyperOb* old = EntryAt(m_selection, 0);
    m_selection.SetAt(entry, old);
    m_selection.SetAt(0, clicked);
    m_nPrimary = FindObjectIndex(&GetObjects(), clicked);
    if (clicked)
        clicked->Select(TRUE);
    if (old)
        old->Select(FALSE);
    OnSelectionChanged(FALSE);
    return TRUE;
}

// Takes a document point, tracks the band in client coordinates and converts the result back. A
// cancelled drag leaves the selection as it was.
void CHyperView::SelectInRect(POINT start)
{
    CHyperTrackerBase band;
    CPoint client(start);
    DocToClient(&client);
    band.m_rect = CRect(client, client);
    if (!CHyperTrackerDrag(band).TrackRubberBand(this, client.x, client.y, TRUE))
        return;
    CRect rect = band.m_rect;
    // Dragging up or to the left leaves the corners swapped. Normalising on both sides of the
    // conversion gives SelectObjectsInBand an ordered rectangle whatever the mapping does.
    rect.NormalizeRect();
    ClientToDocRect(&rect);
    rect.NormalizeRect();
    SelectObjectsInBand(rect);
}

// Adds to the present selection instead of replacing it; returns FALSE when no object was added.
BOOL CHyperView::SelectObjectsInBand(const RECT& band)
{
    const CRect area(band);
    BOOL added = FALSE;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || object->IsLocked() || object->IsSelected())
            continue;
        const CRect r = NormalRect(object);
        // Both corners must be inside, so touching the band is not enough. PtInRect leaves out the
        // right and bottom edges: in a band from 0 to 100, an object ending at 99 is taken and one
        // ending at 100 is not.
        if (!area.PtInRect(r.TopLeft()) || !area.PtInRect(r.BottomRight()))
            continue;
        // The group's record need not be on this object, so the members are searched until one
        // carries it. A locked group keeps all its members out, even those not locked themselves.
        if (object->m_nGroupId >= 0) {
            CGroupInfo* record = nullptr;
            for (int j = 0; j < GetObjectCount() && !record; ++j)
                if (CHyperOb* other = GetObjectAt(j); other && other->m_nGroupId == object->m_nGroupId)
                    record = other->m_pGroupInfo;
            if (record && record->IsLocked())
                continue;
        }
        // With nothing selected, the first object found becomes primary and also enters the array,
        // so a second one follows it as A, B. With P already selected, P goes in first and the
        // array becomes P, A.
        if (m_nPrimary < 0) {
            m_nPrimary = i;
            object->Select(TRUE);
        } else {
            if (m_selection.GetSize() == 0)
                m_selection.Add(GetPrimaryObject());
            object->Select(FALSE);
        }
        m_selection.Add(object);
        added = TRUE;
    }
    if (!added)
        return FALSE;
    // A lone find goes back to the single form, with m_nPrimary already naming it.
    if (m_selection.GetSize() == 1)
        m_selection.RemoveAll();
    OnSelectionChanged(FALSE);
    return TRUE;
}

BOOL CHyperView::SelectNextObject(BOOL forward)
{
    const int count = GetObjectCount();
    if (count == 0)
        return FALSE;
    // With no primary the walk starts just outside the array, so its first step lands on 0 going
    // forward and on the last object going back.
    const int start = m_nPrimary >= 0 ? m_nPrimary : (forward ? -1 : count);
    const int step = forward ? 1 : -1;
    int found = -1;
    int i = start;
    for (int k = 0; k < count; ++k) {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second one: with four objects, stepping back from 0 gives -1, then 3.
        i = ((i + step) % count + count) % count;
        CHyperOb* object = GetObjectAt(i);
        if (object && !object->IsSelected() && !object->IsLocked()) {
            found = i;
            break;
        }
    }
    // Nothing happens when the walk ends where it began, or finds nothing
    // while nothing was selected.
    if (found == start || (found < 0 && m_nPrimary < 0))
        return FALSE;
    // Clearing and selecting each announce themselves; the bracket turns them into one refresh,
    // forced so that it is not lost.
    BeginSelectionChange(TRUE);
    if (m_nPrimary >= 0)
        ClearSelection(FALSE);
    if (CHyperOb* object = GetObjectAt(found)) {
        m_nPrimary = found;
        object->Select(TRUE);
        OnSelectionChanged(FALSE);
    }
    EndSelectionChange();
    return TRUE;
}

void CHyperView::SelectObjectAt(int index)
{
    CHyperOb* object = GetObjectAt(index);
    if (!object)
        return;
    // Selecting what is already the only selected object does nothing, so the properties box is
    // not refreshed for it.
    if (m_nPrimary == index && m_selection.GetSize() == 0 && object->IsSelected())
        return;
    // One announcement for the whole change.
    PruneSelection();
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* entry = EntryAt(m_selection, i))
            entry->Deselect(TRUE);
    m_selection.RemoveAll();
    // A single primary is not in the array, so the loop above did not reach it. The array is
    // emptied before the new index is set, since PruneSelection would otherwise take the primary
    // from entry 0 again.
    if (CHyperOb* primary = GetPrimaryObject())
        primary->Deselect(TRUE);
    m_nPrimary = index;
    object->Select(TRUE);
    OnSelectionChanged(FALSE);
}

// --- groups ---------------------------------------------------------------------------------

void CHyperView::CollectGroups(CObArray* objects, CMapWordToOb* out, BOOL onlyChanged)
{
    if (!objects || !out)
        return;
    for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
        CHyperOb* object = EntryAt(*objects, i);
        if (!object || object->m_nGroupId < 0)
            continue;
        if (onlyChanged && !object->m_bSelectionChanged)
            continue;
        // Cleared for every changed member, also when its group is already in the map, so that the
        // next synchronisation does not treat it as new.
        object->m_bSelectionChanged = 0;
        const WORD key = static_cast<WORD>(object->m_nGroupId & 0xFFFF);
        CObject* members = nullptr;
        if (!out->Lookup(key, members)) {
            auto* list = new CObArray;
            list->Add(object);
            out->SetAt(key, list);
        }
    }
    if (out->IsEmpty())
        return;
    // The second pass adds the other members, changed or not, to the groups found by the first.
    for (INT_PTR i = 0; i < objects->GetSize(); ++i) {
        CHyperOb* object = EntryAt(*objects, i);
        if (!object || object->m_nGroupId < 0)
            continue;
        CObject* members = nullptr;
        if (!out->Lookup(static_cast<WORD>(object->m_nGroupId & 0xFFFF), members))
            continue;
        auto* list = static_cast<CObArray*>(members);
        if (list->GetAt(0) != object)
            list->Add(object);
    }
}

int CHyperView::SyncGroupSelection()
{
    // ClearSelection, called below, announces a change and so comes back here; the guard ends that
    // round at once.
    if (m_bSyncingGroups)
        return TRUE;
    m_bSyncingGroups = TRUE;
    CMapWordToOb groups{10};
    CollectGroups(&GetObjects(), &groups, TRUE);
    POSITION position = groups.GetStartPosition();
    while (position) {
        WORD key = 0;
        CObject* value = nullptr;
        groups.GetNextAssoc(position, key, value);
        auto* members = static_cast<CObArray*>(value);
        CHyperOb* first = EntryAt(*members, 0);
        // The head of the list is the member whose state changed, and the rest of the group takes
        // over its state.
        const BOOL selected = first && first->IsSelected();
        for (INT_PTR j = 1; j < members->GetSize(); ++j) {
            CHyperOb* member = EntryAt(*members, j);
            if (!member || member->IsSelected() == selected)
                continue;
            if (selected) {
                if (m_selection.GetSize() == 0) {
                    if (m_nPrimary < 0)
                        m_nPrimary = FindObjectIndex(&GetObjects(), first);
                    // The primary goes in before the member, which keeps it as entry 0.
                    m_selection.Add(GetPrimaryObject() ? GetPrimaryObject() : first);
                }
                member->Select(FALSE);
                m_selection.Add(member);
            } else {
                member->Deselect(TRUE);
                const int entry = FindObjectIndex(&m_selection, member);
                // In the single form the array is empty and the member is not found there, so the
                // whole selection is cleared.
                if (entry < 0) {
                    m_nPrimary = -1;
                    ClearSelection(FALSE);
                } else {
                    m_selection.RemoveAt(entry);
                    // The member removed was the primary: the next entry takes over, and its
                    // change mark is cleared so that this promotion does not start another round
                    // for its own group.
                    if (entry == 0 && m_selection.GetSize() > 0) {
                        CHyperOb* next = EntryAt(m_selection, 0);
                        m_nPrimary = FindObjectIndex(&GetObjects(), next);
                        if (next) {
                            next->Select(TRUE);
                            next->m_bSelectionChanged = 0;
                        }
                    }
                    if (m_selection.GetSize() == 1)
                        m_selection.RemoveAll();
                }
            }
            member->m_bSelectionChanged = 0;
        }
        // The list was allocated by CollectGroups and the map does not free it. The objects in it
        // are not deleted.
        delete members;
    }
    PromoteGroupLeader();
    m_bSyncingGroups = FALSE;
    return FALSE;
}

// When the primary is a group member without the group's record and the member carrying it is
// selected too, the two change places: B, C, A with the record on A becomes A, C, B. The result
// tells whether there is a multiple selection, not whether a swap took place.
CObject* CHyperView::PromoteGroupLeader()
{
    if (m_selection.GetSize() == 0)
        return nullptr;
    CHyperOb* primary = GetPrimaryObject();
    if (primary && primary->IsSelected() && primary->m_nGroupId >= 0 && !primary->m_pGroupInfo) {
        const int own = FindObjectIndex(&m_selection, primary);
        for (INT_PTR i = 0; i < m_selection.GetSize() && own >= 0; ++i) {
            CHyperOb* leader = EntryAt(m_selection, i);
            if (!leader || leader->m_nGroupId != primary->m_nGroupId || !leader->m_pGroupInfo)
                continue;
            m_selection.SetAt(i, primary);
            m_selection.SetAt(own, leader);
            m_nPrimary = FindObjectIndex(&GetObjects(), leader);
            leader->Select(TRUE);
            primary->Select(FALSE);
            break;
        }
    }
    return &m_selection;
}

// Recomputes the rectangle of each group whose record holder is in m_selection, from its selected
// members: 10 to 50 and 30 to 90 give 10 to 90. The box is refreshed even when no group was found.
BOOL CHyperView::UpdateGroupRects()
{
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* leader = EntryAt(m_selection, i);
        if (!leader || !leader->m_pGroupInfo)
            continue;
        CRect bounds(0, 0, 0, 0);
        BOOL any = FALSE;
        for (INT_PTR j = 0; j < m_selection.GetSize(); ++j) {
            CHyperOb* member = EntryAt(m_selection, j);
            if (!member || member->m_nGroupId != leader->m_nGroupId)
                continue;
            const CRect r = NormalRect(member);
            if (any)
                bounds.UnionRect(bounds, r);
            else
                bounds = r;
            any = TRUE;
        }
        leader->m_pGroupInfo->m_rect = bounds;
    }
    if (m_pPropertyBox)
        m_pPropertyBox->RefreshChangedProperties();
    return TRUE;
}

// Looks at the array alone, so a single selected object gives FALSE even if it has a group id.
BOOL CHyperView::SelectionHasGroup() const
{
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* object = EntryAt(m_selection, i); object && object->m_nGroupId >= 0)
            return TRUE;
    return FALSE;
}

// Gives the id shared by all entries, or -1 for a null or empty array, an entry without a group,
// or a mix of groups.
int CHyperView::CommonGroupId(CObArray* objects)
{
    CHyperOb* first = objects ? EntryAt(*objects, 0) : nullptr;
    if (!first || first->m_nGroupId < 0)
        return -1;
    for (INT_PTR i = 1; i < objects->GetSize(); ++i) {
        CHyperOb* object = EntryAt(*objects, i);
        if (!object || object->m_nGroupId != first->m_nGroupId)
            return -1;
    }
    return first->m_nGroupId;
}

// Uses the given object if there is one, else the single primary, else the union of all entries;
// with nothing selected the rectangle is all zeros before any snapping.
RECT* CHyperView::GetSelectionBounds(RECT* out, CHyperOb* object, BOOL snapToCentre)
{
    if (!out)
        return out;
    CRect bounds(0, 0, 0, 0);
    if (object) {
        bounds = NormalRect(object);
    } else if (m_selection.GetSize() == 0) {
        if (CHyperOb* primary = GetPrimaryObject())
            bounds = NormalRect(primary);
    } else {
        BOOL any = FALSE;
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            if (CHyperOb* entry = EntryAt(m_selection, i)) {
                const CRect r = NormalRect(entry);
                if (any)
                    bounds.UnionRect(bounds, r);
                else
                    bounds = r;
                any = TRUE;
            }
    }
    if (snapToCentre && IsCenterSnapOn()) {
        // At least 1, since the snapping divides by the step.
        const int sx = std::max(GetGridX(), 1), sy = std::max(GetGridY(), 1);
        const auto snap = [](int value, int step) { return step * ((value + step / 2) / step); };
        // Rounding to the nearest step after moving half a step outward widens the rectangle to
        // the grid: with a step of 10, left 23 becomes 20 and right 47 becomes 50.
        bounds.left = snap(bounds.left - sx / 2, sx);
        bounds.right = snap(bounds.right + sx / 2, sx);
        bounds.top = snap(bounds.top - sy / 2, sy);
        bounds.bottom = snap(bounds.bottom + sy / 2, sy);
    }
    *out = bounds;
    return out;
}

// --- keeping the selection true to the array ------------------------------------------------

void CHyperView::PruneSelection()
{
    // Runs from the back, so RemoveAt does not shift entries still to be visited. The raw pointer
    // is looked up without EntryAt, whose IsKindOf call would touch an object that may already be
    // deleted.
    for (INT_PTR i = m_selection.GetSize() - 1; i >= 0; --i)
        if (FindObjectIndex(&GetObjects(), m_selection.GetAt(i)) < 0)
            m_selection.RemoveAt(i);
    if (m_nPrimary >= GetObjectCount())
        m_nPrimary = -1;
    if (m_selection.GetSize() > 0) {
        // The primary object is the first entry.
        const int first = FindObjectIndex(&GetObjects(), m_selection.GetAt(0));
        // Where index and array disagree, the array wins. This must come before an array of one is
        // emptied, or the primary would be lost with it.
        if (m_nPrimary != first)
            m_nPrimary = first;
        if (m_selection.GetSize() == 1)
            m_selection.RemoveAll();
    }
}

void CHyperView::ForgetObject(CHyperOb* object, int oldIndex)
{
    // `object` has left the array at `oldIndex`: it leaves the selection and
    // the primary index keeps naming the same object (or the next entry).
    const int entry = FindObjectIndex(&m_selection, object);
    if (entry >= 0)
        m_selection.RemoveAt(entry);
    // The entry now first takes over as primary; without one, nothing is selected.
    if (m_nPrimary == oldIndex) {
        CHyperOb* next = EntryAt(m_selection, 0);
        m_nPrimary = next ? FindObjectIndex(&GetObjects(), next) : -1;
        if (next)
            next->Select(TRUE);
    } else if (m_nPrimary > oldIndex) {
        // Later objects have moved down by one: with primary 5 and the object at 2 gone, the same
        // object is now 4.
        --m_nPrimary;
    }
    if (m_selection.GetSize() == 1)
        m_selection.RemoveAll();
}

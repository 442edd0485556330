// The design view's Edit menu: delete, copy, cut, paste and select all of
// form objects through the kit's object clipboard (the settings record's
// design object list, shared by every design view of the program), the
// insertion of pasted or dropped objects, and the messages with which
// objects remove themselves. While the in-place text editor is open the
// commands go to it; at run time to the focused control.

#include "forms/views/HyperView.h"

#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/TabCtrlOb.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/CommandIds.h"
#include "platform/core/CmdTarget.h"
#include "platform/ui/Edit.h"
#include "platform/core/WinDefs.h"

#include <memory>
#include <vector>

namespace {

CHyperOb* AsOb(CObject* object) { return DYNAMIC_DOWNCAST(CHyperOb, object); }

// v rounded to the grid: g × ((v + g / 2) / g), truncating toward zero.
LONG RoundToGrid(LONG v, int g) { return g > 0 ? g * ((v + g / 2) / g) : v; }

// What the focused window of a running form is told for an edit command.
void SendToFocus(UINT message)
{
    if (CWnd* focus = CWnd::GetFocus())
        focus->SendMessage(message);
}

} // namespace

// --- enabling ---

BOOL CHyperView::CanEditSelection() const
{
    if (m_textEditor.IsEditing()) {
        int start = 0, end = 0;
        m_textEditor.GetSel(start, end);
        return start != end;
    }
    return GetPrimaryObject() != nullptr;
}

void CHyperView::OnUpdateEditSelection(CCmdUI* cmdUI)
{
    if (!IsDesignMode()) {
        cmdUI->Enable(CWnd::GetFocus() != nullptr);
        return;
    }
    cmdUI->Enable(CanEditSelection());
}

void CHyperView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    if (!IsDesignMode()) {
        cmdUI->Enable(CWnd::GetFocus() != nullptr);
        return;
    }
    if (m_textEditor.IsEditing()) {
        cmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT));
        return;
    }
    cmdUI->Enable(IsCurrentLayerEditable() && HyperSettings()->m_aDesignObjects.GetSize() > 0);
}

void CHyperView::OnUpdateEditSelectAll(CCmdUI* cmdUI)
{
    const int selected = HasSelection() ? static_cast<int>(m_selection.GetSize()) : (GetPrimaryObject() ? 1 : 0);
    cmdUI->Enable(IsDesignMode() && selected < GetObjectCount());
}

// --- the commands ---

void CHyperView::OnEditClear()
{
    if (!IsDesignMode()) {
        // A running form's edit control loses at least one character.
        if (CWnd* focus = CWnd::GetFocus()) {
            const DWORD sel = static_cast<DWORD>(focus->SendMessage(EM_GETSEL));
            const int start = LOWORD(sel), end = HIWORD(sel);
            if (start == end)
                focus->SendMessage(EM_SETSEL, start, start + 1);
            focus->SendMessage(WM_CLEAR);
        }
        return;
    }
    if (m_textEditor.IsEditing())
        m_textEditor.Clear();
    // Otherwise nothing: the kit's design view deletes no objects on the
    // user's Delete (derived views do, through DeleteSelection); its own
    // removal of objects is DeleteObjectAt.
}

BOOL CHyperView::DeleteSelection()
{
    CHyperOb* primary = GetPrimaryObject();
    if (!primary)
        return FALSE;
    auto* state = new CHyperUndoState(this, kActionDelete);
    CObArray doomed;
    if (HasSelection())
        doomed.Append(m_selection);
    else
        doomed.Add(primary);
    BOOL deleted = FALSE;
    BeginSelectionChange(FALSE);
    for (INT_PTR i = 0; i < doomed.GetSize(); ++i) {
        CObject* object = doomed.GetAt(i);
        const int index = FindObjectIndex(&GetObjects(), object);
        if (index < 0 || !DeleteObjectAt(index))
            continue;
        deleted = TRUE;
        if (object == primary)
            primary = nullptr;
        // No selection entry may name a deleted object: the group checks
        // of the next deletions read the entries.
        const int entry = FindObjectIndex(&m_selection, object);
        if (entry >= 0)
            m_selection.RemoveAt(entry);
        doomed.SetAt(i, nullptr);
    }
    if (deleted)
        PushUndo(state, FALSE);
    else
        delete state;
    // What could not be deleted is no longer selected either.
    for (INT_PTR i = 0; i < doomed.GetSize(); ++i)
        if (CHyperOb* object = AsOb(doomed.GetAt(i)); object && FindObjectIndex(&GetObjects(), object) >= 0)
            object->Deselect(TRUE);
    m_nPrimary = -1;
    m_selection.RemoveAll();
    OnSelectionChanged(FALSE);
    ClearSelection(FALSE);
    EndSelectionChange();
    return deleted;
}

void CHyperView::OnEditCopy()
{
    if (IsDesignMode() && m_textEditor.IsEditing()) {
        m_textEditor.Copy();
        return;
    }
    RunCopy();
}

void CHyperView::OnEditCut()
{
    if (!IsDesignMode()) {
        SendToFocus(WM_CUT);
        return;
    }
    if (m_textEditor.IsEditing()) {
        m_textEditor.Cut();
        return;
    }
    RunCopy();
    OnEditClear();
}

void CHyperView::OnEditPaste()
{
    if (IsDesignMode() && m_textEditor.IsEditing()) {
        m_textEditor.Paste();
        return;
    }
    RunPaste();
}

void CHyperView::RunCopy()
{
    if (!IsDesignMode()) {
        CHyperRunView::RunCopy();
        return;
    }
    CObArray collected; // back to front
    if (HasSelection())
        CollectInZOrder(&GetObjects(), &m_selection, &collected);
    else if (CHyperOb* primary = GetPrimaryObject())
        collected.Add(primary);
    if (collected.GetSize() == 0)
        return;
    HyperSettings()->EmptyDesignObjects();
    CObArray& clipboard = HyperSettings()->m_aDesignObjects;
    for (INT_PTR i = 0; i < collected.GetSize(); ++i) {
        CHyperOb* object = AsOb(collected.GetAt(i));
        CHyperOb* copy = object ? object->Clone() : nullptr;
        if (!copy)
            continue;
        copy->ResetSubObjects();
        // The clipboard outlives this view: its copies belong to no view.
        copy->SetSite(nullptr);
        clipboard.Add(copy);
    }
    RenderSelection(nullptr, &collected);
}

void CHyperView::RunPaste()
{
    if (!IsDesignMode()) {
        CHyperRunView::RunPaste();
        return;
    }
    const CObArray& clipboard = HyperSettings()->m_aDesignObjects;
    // The count is taken as 16 bits, as the private block counts.
    const int count = static_cast<int>(std::min<INT_PTR>(clipboard.GetSize(), 0xFFFF));
    std::vector<CObject*> copies;
    copies.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CHyperOb* source = AsOb(clipboard.GetAt(i));
        if (CHyperOb* copy = source ? source->Clone() : nullptr) {
            copy->SetSite(this);
            copies.push_back(copy);
        }
    }
    if (!copies.empty())
        PasteObjects(copies.data(), static_cast<int>(copies.size()), nullptr);
}

// --- inserting pasted objects ---

void CHyperView::PasteObjects(CObject** objects, int count, POINT* dropPoint)
{
    if (!objects || count <= 0)
        return;
    const BOOL centreSnap = IsCenterSnapOn();
    const int gx = GetGridStepX(), gy = GetGridStepY();

    // 1. The bounds; pasted groups move out of the form's numbers until renumbered.
    CRect bounds(0, 0, 0, 0);
    BOOL first = TRUE;
    for (int i = 0; i < count; ++i) {
        CHyperOb* object = AsOb(objects[i]);
        if (!object)
            continue;
        if (object->m_nGroupId >= 0)
            object->m_nGroupId += kPastedGroupOffset;
        CRect r = object->GetDrawRect();
        r.NormalizeRect();
        if (!(centreSnap && object->GetEndMarks())) {
            if (first)
                bounds = r;
            else
                bounds.UnionRect(bounds, r);
            first = FALSE;
        }
        if (centreSnap && object->m_pGroupInfo) {
            CRect g;
            object->m_pGroupInfo->GetBoundsRect(&g);
            bounds.UnionRect(bounds, g);
        }
    }
    // 2. Widened to the grid.
    if (!dropPoint && centreSnap) {
        if (gx > 0) {
            bounds.left -= ((bounds.left % gx) + gx) % gx;
            bounds.right += (gx - ((bounds.right % gx) + gx) % gx) % gx;
        }
        if (gy > 0) {
            bounds.top -= ((bounds.top % gy) + gy) % gy;
            bounds.bottom += (gy - ((bounds.bottom % gy) + gy) % gy) % gy;
        }
    }
    // 3, 4. Without a drop point and with the kit's offset, what lies
    // outside the form is pasted in the middle of the view.
    CPoint centred;
    POINT* point = dropPoint;
    if (!dropPoint) {
        const CPoint kit = HyperSettings()->m_ptPasteOffset;
        const BOOL offsetChanged = m_ptPasteOffset.x != kit.x || m_ptPasteOffset.y != kit.y;
        CRect form;
        GetFormRect(&form, TRUE);
        const BOOL inside = form.PtInRect(bounds.TopLeft()) && bounds.right <= form.right &&
                            bounds.bottom <= form.bottom;
        if (!offsetChanged && !inside) {
            CRect client(0, 0, 0, 0);
            if (GetSafeHwnd())
                GetClientRect(&client);
            centred = client.CenterPoint();
            if (centreSnap) {
                centred.x = RoundToGrid(centred.x - gx / 2, gx);
                centred.y = RoundToGrid(centred.y - gy / 2, gy);
            }
            point = &centred;
        }
    }
    // 5. The offset.
    CPoint offset(m_ptPasteOffset);
    CPoint target(0, 0);
    const BOOL hasTarget = point != nullptr;
    if (point) {
        target = *point;
        ClientToDoc(&target);
        const CPoint centre = bounds.CenterPoint();
        if (!centreSnap) {
            const LONG left = RoundToGrid(target.x - centre.x + bounds.left, gx);
            const LONG top = RoundToGrid(target.y - centre.y + bounds.top, gy);
            offset = CPoint(left - bounds.left, top - bounds.top);
            target = CPoint(RoundToGrid(target.x, gx), RoundToGrid(target.y, gy));
        } else {
            LONG x = RoundToGrid(target.x - gx / 2, gx) + gx / 2;
            if (gx > 0 && gx < (bounds.Width() - 1) % (2 * gx))
                x += gx / 2;
            LONG y = RoundToGrid(target.y - gy / 2, gy) + gy / 2;
            if (gy > 0 && gy < (bounds.Height() - 1) % (2 * gy))
                y += gy / 2;
            offset = CPoint(x - centre.x, y - centre.y);
        }
    }
    // A pasted tab control meeting its own id in the form takes a new one.
    CTabCtrlOb::RenewPastedIds(this, objects, count);
    // 6-8. Every object in, the first one recording the one "Insert" step.
    m_bInserting = TRUE;
    SetLoading(TRUE);
    BOOL anyAdded = FALSE;
    for (int i = 0; i < count; ++i) {
        CHyperOb* object = AsOb(objects[i]);
        if (!object) {
            delete objects[i];
            continue;
        }
        CRect r = object->GetDrawRect();
        CConnectLink* ends = object->GetEndMarks();
        if (count == 1 && ends && hasTarget) {
            // A connector dropped alone keeps its size and puts its first end
            // (whichever corner or side its direction names) on the point.
            r.OffsetRect(target - r.TopLeft());
            object->SetPosition(&r);
            const CPoint firstEnd = ends->GetFirstEndPoint();
            r.OffsetRect(target - firstEnd);
        } else {
            r.OffsetRect(offset);
        }
        object->SetPosition(&r);
        // AddObject deletes what it refuses.
        if (AddObject(object, !anyAdded, TRUE)) {
            anyAdded = TRUE;
            m_selection.Add(object);
        }
    }
    m_bInserting = FALSE;
    SetLoading(FALSE);

    // 9. The pasted selection.
    if (!HasSelection())
        return;
    if (m_nPrimary < 0 || FindObjectIndex(&m_selection, GetPrimaryObject()) < 0)
        m_nPrimary = FindObjectIndex(&GetObjects(), m_selection.GetAt(0));
    else if (m_selection.GetAt(0) != GetPrimaryObject()) {
        // The primary object leads the array.
        const int entry = FindObjectIndex(&m_selection, GetPrimaryObject());
        CObject* head = m_selection.GetAt(0);
        m_selection.SetAt(0, m_selection.GetAt(entry));
        m_selection.SetAt(entry, head);
    }
    m_bInserting = TRUE;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        CHyperOb* object = AsOb(m_selection.GetAt(i));
        if (object && object->GetEndMarks()) {
            object->UpdateEndMarks();
            object->OnUpdate(TRUE, 0);
        }
    }
    CMapWordToPtr newToOld;
    RenumberGroups(&newToOld);
    if (!centreSnap)
        KeepObjectsInForm(&m_selection);
    if (m_selection.GetSize() == 1)
        ClearSelection(TRUE);
    m_bInserting = FALSE;
    OnSelectionChanged(TRUE);
}

// --- select all ---

void CHyperView::OnEditSelectAll()
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object || object->IsLocked() || !object->IsShown() || object->IsSelected())
            continue;
        if (m_nPrimary < 0) {
            m_nPrimary = i;
            object->Select(TRUE);
            m_selection.Add(object);
            continue;
        }
        if (!HasSelection())
            if (CHyperOb* primary = GetPrimaryObject())
                m_selection.Add(primary);
        object->Select(FALSE);
        m_selection.Add(object);
    }
    OnSelectionChanged(FALSE);
}

// --- the properties box ---

BOOL CHyperView::CanShowProperties() const { return IsDesignMode(); }

void CHyperView::OnProperties()
{
    if (IsTabOrderMode())
        return;
    if (m_pPropertyBox) {
        SendMessage(kMsgClosePropertyBox);
        return;
    }
    if (CanShowProperties())
        ShowPropertyBox();
}

void CHyperView::OnUpdateProperties(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanShowProperties());
    cmdUI->SetCheck(m_bPropBoxShown ? 1 : 0);
}

// --- messages of objects ---

LRESULT CHyperView::OnObjectNotify(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    OnObjectMessage(lParam);
    return 0;
}

// The mock-up view's clipboard, delete, undo and redo: the kit's, with the
// document told which model objects the controls start or stop using.

#include "mockup/views/MaquetteView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"

#include <algorithm>
#include <iterator>
#include <set>

// Appends to ids without clearing it. The primary object counts only when nothing is selected, and
// with neither, ids stays as it was.
void CMaquetteView::CollectSelectedIds(std::vector<LONG>& ids)
{
    if (HasSelection()) {
        for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
            CollectSourceIds(dynamic_cast<CHyperOb*>(m_selection.GetAt(i)), ids);
    } else if (CHyperOb* current = GetPrimaryObject()) {
        CollectSourceIds(current, ids);
    }
}

void CMaquetteView::ReportReferents(const std::vector<LONG>& ids, int kind)
{
    // Without a document nothing is reported. An id listed twice is reported twice, one call per
    // use.
    CMaquetteDoc* document = GetMaquetteDoc();
    if (!document)
        return;
    for (LONG id : ids)
        document->AddObjectReferent(static_cast<DWORD>(kind), id);
}

void CMaquetteView::OnEditCut()
{
    // Outside design mode, or while text is being edited, the command belongs to the base view.
    if (!IsDesignMode() || GetTextEditor().IsEditing()) {
        CMaquetteProView::OnEditCut();
        return;
    }
    // The copy must come first, because OnEditClear empties the selection. Going through
    // OnEditClear also gives a cut the same undo state and the same report of ids as a delete.
    RunCopy();
    OnEditClear();
}

void CMaquetteView::OnEditClear()
{
    if (!IsDesignMode() || GetTextEditor().IsEditing()) {
        CMaquetteProView::OnEditClear();
        return;
    }
    CHyperOb* primary = GetPrimaryObject();
    if (!primary && !HasSelection())
        return;
    // Built before any object is removed, under the action id that OnEditUndo and OnEditRedo test
    // for.
    auto* state = new CHyperUndoState(this, kActionDelete);
    // A list of its own, because deleteOne takes entries out of m_selection while the loop below
    // runs.
    CObArray doomed;
    if (HasSelection())
        doomed.Append(m_selection);
    else
        doomed.Add(primary);

    std::vector<LONG> ids;
    std::vector<UINT> tabControls;
    BOOL deleted = FALSE;
    auto deleteOne = [&](CHyperOb* object) {
        // An object no longer in the view, such as one already deleted, gives a negative index and
        // is skipped.
        const int index = FindObjectIndex(&GetObjects(), object);
        if (index < 0)
            return;
        // The tab id, the source ids and the selection entry are all taken before DeleteObjectAt,
        // so the object is not touched after its removal. They are used only if the removal
        // succeeds.
        const auto* tab = dynamic_cast<CTabCtrlMAQ*>(object);
        const UINT tabId = tab ? tab->GetTabControlId() : 0;
        std::vector<LONG> own;
        CollectSourceIds(object, own);
        const int entry = FindObjectIndex(&m_selection, object);
        if (!DeleteObjectAt(index))
            return;
        if (entry >= 0)
            m_selection.RemoveAt(entry);
        deleted = TRUE;
        ids.insert(ids.end(), own.begin(), own.end());
        if (tab)
            tabControls.push_back(tabId);
    };

    BeginSelectionChange(FALSE);
    for (INT_PTR i = 0; i < doomed.GetSize(); ++i)
        deleteOne(dynamic_cast<CHyperOb*>(doomed.GetAt(i)));
    // What lay on the pages of a deleted tab control goes with it, down
    // through the tab controls found on those pages.
    if (deleted) {
        // Each id is handled once. If tab control 5 has tab control 7 on a page, deleting the
        // objects of 5 pushes 7, and a later turn clears the pages of 7. Id 0 is passed over, as
        // it would match objects whose m_nTabCtrlId is 0.
        std::set<UINT> done;
        while (!tabControls.empty()) {
            const UINT tabId = tabControls.back();
            tabControls.pop_back();
            if (tabId == 0 || !done.insert(tabId).second)
                continue;
            // Gathered first and deleted afterwards, since each deletion shifts the indexes this
            // loop walks.
            CObArray onPages;
            for (int i = 0; i < GetObjectCount(); ++i)
                if (CHyperOb* object = GetObjectAt(i); object && static_cast<UINT>(object->m_nTabCtrlId) == tabId)
                    onPages.Add(object);
            for (INT_PTR i = 0; i < onPages.GetSize(); ++i)
                deleteOne(static_cast<CHyperOb*>(onPages.GetAt(i)));
        }
    }
    // The state goes to the undo list only if something was deleted; otherwise it is still owned
    // here and is freed.
    if (deleted)
        PushUndo(state, FALSE);
    else
        delete state;
    m_nPrimary = -1;
    m_selection.RemoveAll();
    ClearSelection(FALSE);
    OnSelectionChanged(FALSE);
    EndSelectionChange();
    if (deleted)
        ReportReferents(ids, CMaquetteDoc::kReferentNoLongerUses);
}

void CMaquetteView::OnEditCopy() { CMaquetteProView::OnEditCopy(); }

void CMaquetteView::OnEditPaste()
{
    // Both are noted before the paste. Afterwards an unchanged object count means there are no new
    // uses to report.
    const BOOL objects = IsDesignMode() && !GetTextEditor().IsEditing();
    const int before = GetObjectCount();
    CMaquetteProView::OnEditPaste();
    if (!objects || GetObjectCount() == before)
        return;
    std::vector<LONG> ids;
    // Relies on the base paste leaving the new objects selected.
    CollectSelectedIds(ids);
    ReportReferents(ids, CMaquetteDoc::kReferentUses);
}

namespace {

// The ids the objects of the view use, each as often as it is used.
std::multiset<LONG> UsedIds(CMaquetteView& view)
{
    std::vector<LONG> ids;
    for (int i = 0; i < view.GetObjectCount(); ++i)
        CMaquetteView::CollectSourceIds(view.GetObjectAt(i), ids);
    return std::multiset<LONG>(ids.begin(), ids.end());
}

// What `more` holds beyond `fewer`.
std::vector<LONG> Difference(const std::multiset<LONG>& more, const std::multiset<LONG>& fewer)
{
    std::vector<LONG> out;
    // Multisets are sorted, as set_difference requires, and repeats count: {4, 4, 9} less {4}
    // gives {4, 9}.
    std::set_difference(more.begin(), more.end(), fewer.begin(), fewer.end(), std::back_inserter(out));
    return out;
}

} // namespace

// A deletion undone gives back the controls it removed, those on tab pages
// too (which were never selected): their ids count from what came back.
void CMaquetteView::OnEditUndo()
{
    // The top state and the ids in use must be read before the base undo changes both. Other
    // actions skip the count and report nothing.
    CHyperUndoState* top = GetUndoState(FALSE);
    const BOOL deletion = IsDesignMode() && top && top->GetActionNameId() == kActionDelete;
    const std::multiset<LONG> before = deletion ? UsedIds(*this) : std::multiset<LONG>();
    CMaquetteProView::OnEditUndo();
    if (deletion)
        ReportReferents(Difference(UsedIds(*this), before), CMaquetteDoc::kReferentUses);
}

void CMaquetteView::OnEditRedo()
{
    CHyperUndoState* top = GetUndoState(TRUE);
    const BOOL deletion = IsDesignMode() && top && top->GetActionNameId() == kActionDelete;
    const std::multiset<LONG> before = deletion ? UsedIds(*this) : std::multiset<LONG>();
    CMaquetteProView::OnEditRedo();
    // The operands are swapped compared with undo: what was used before the redo and is not any
    // more has been deleted again.
    if (deletion)
        ReportReferents(Difference(before, UsedIds(*this)), CMaquetteDoc::kReferentNoLongerUses);
}

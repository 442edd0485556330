// The design view's undo and redo: whole-form snapshots (CHyperUndoState)
// on two sides, each a top step plus a history bounded by the kit's undo
// depth; repeated keyboard moves, property edits, rotations and point edits
// on the same selection merge into one step.
#include "forms/views/HyperView.h"

#include "forms/dialogs/BindingEditDlg.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/PropertyBox.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Document.h"
#include "forms/script/HyperSettings.h"

namespace {

// Without a settings object undo counts as multi-level, and UndoDepth then falls back to 20.
BOOL MultiLevel()
{
    CHyperSettings* settings = HyperSettings();
    return !settings || settings->m_bMultiLevelUndo;
}

INT_PTR UndoDepth()
{
    CHyperSettings* settings = HyperSettings();
    return settings ? static_cast<INT_PTR>(settings->m_nUndoDepth) : 20;
}

// The array holds bare pointers, so RemoveAll alone would leak the snapshots. Each is deleted
// first, and the array can be filled again afterwards.
void DeleteStates(CObArray& states)
{
    for (INT_PTR i = 0; i < states.GetSize(); ++i)
        delete states.GetAt(i);
    states.RemoveAll();
}

// One side: a top step and its history. A null step empties the history.
void PushSide(CHyperUndoState*& top, CObArray& history, CHyperUndoState* state, INT_PTR bound)
{
    // With a single level the new state replaces the top and the old top is deleted, so nothing
    // reaches the history. A null state just leaves the side without a top.
    if (!MultiLevel()) {
        delete top;
        top = state;
        return;
    }
    if (top) {
        history.Add(top);
        // The bound counts the history without the top. At a depth of 20, the push that makes 21
        // entries deletes index 0, the oldest, and leaves 20 behind the new top. A negative bound
        // means no limit.
        if (bound >= 0 && history.GetSize() > bound) {
            delete history.GetAt(0);
            history.RemoveAt(0);
        }
    }
    top = state;
    if (!state)
        DeleteStates(history);
}

// Takes the last step of the history (null when empty).
CHyperUndoState* PopHistory(CObArray& history)
{
    // The end of the history is its newest step. The caller owns the result and makes it the new
    // top, so null leaves that side empty; with a single level that happens after every undo or
    // redo.
    if (!MultiLevel() || history.GetSize() == 0)
        return nullptr;
    auto* last = static_cast<CHyperUndoState*>(history.GetAt(history.GetSize() - 1));
    history.RemoveAt(history.GetSize() - 1);
    return last;
}

} // namespace

BOOL CHyperView::IsMergingKind(int kind)
{
    return kind == kActionKeyMove || kind == kActionProperty || kind == kActionRotate || kind == kActionEditPoints;
}

// PushUndo forgets the last ungrouped objects when it gets a step of one of these kinds.
BOOL CHyperView::IsStructuralKind(int kind)
{
    return kind == kActionImport || kind == kActionTabOrder || kind == kActionInsert || kind == kActionZOrder ||
           kind == kActionDelete;
}

// A merge needs a top to merge into, the same action on both sides, a merging kind and IsSameState
// between the two snapshots. A null state never merges, so a null push always goes on to PushSide.
BOOL CHyperView::CanMergeUndo(CHyperUndoState* state, CHyperUndoState* current)
{
    if (!state || !current || state->GetActionNameId() != current->GetActionNameId())
        return FALSE;
    return IsMergingKind(state->GetActionNameId()) && current->IsSameState(*state);
}

void CHyperView::ForgetLastUngrouped()
{
    m_lastUngrouped.RemoveAll();
    delete m_pLastUngroupedInfo;
    m_pLastUngroupedInfo = nullptr;
}

// Takes ownership of the state on every path: it is deleted when recording is off or when it
// merges, and otherwise becomes the top. A null state clears the side.
void CHyperView::PushUndo(CHyperUndoState* state, BOOL keepRedo)
{
    // This comes before the recording check, so a structural step drops the ungrouped objects even
    // while nothing is recorded.
    if (state && IsStructuralKind(state->GetActionNameId()))
        ForgetLastUngrouped();
    if (!m_bRecordUndo) {
        delete state;
        return;
    }
    // A new step makes the undone ones unreachable, so the redo side is emptied, also when the
    // step merges below. OnEditRedo passes TRUE because it is still walking through that side.
    if (!keepRedo)
        PushRedo(nullptr);
    CDocument* document = GetDocument();
    if (CanMergeUndo(state, m_pUndoTop)) {
        // The top keeps the older snapshot: one Undo reverts the whole run.
        delete state;
        if (document)
            document->SetModifiedFlag(TRUE);
        return;
    }
    PushSide(m_pUndoTop, m_undoHistory, state, UndoDepth());
    if (m_pUndoTop && document)
        document->SetModifiedFlag(TRUE);
}

void CHyperView::PushRedo(CHyperUndoState* state)
{
    if (state)
        ForgetLastUngrouped();
    if (!m_bRecordUndo) {
        delete state;
        return;
    }
    // The redo side only grows by undos: it has no bound of its own.
    PushSide(m_pRedoTop, m_redoHistory, state, -1);
    if (m_pRedoTop)
        if (CDocument* document = GetDocument())
            document->SetModifiedFlag(TRUE);
}

int CHyperView::GetUndoCount() const
{
    return (m_pUndoTop ? 1 : 0) + static_cast<int>(m_undoHistory.GetSize());
}

int CHyperView::GetRedoCount() const
{
    return (m_pRedoTop ? 1 : 0) + static_cast<int>(m_redoHistory.GetSize());
}

// The result still belongs to the view; TakeOldestUndoState hands it over instead. The history is
// older than the top, so the top is the oldest step only when the history is empty.
CHyperUndoState* CHyperView::GetOldestUndoState() const
{
    if (m_undoHistory.GetSize() > 0)
        return static_cast<CHyperUndoState*>(m_undoHistory.GetAt(0));
    return m_pUndoTop;
}

CHyperUndoState* CHyperView::TakeOldestUndoState()
{
    CHyperUndoState* oldest = nullptr;
    if (m_undoHistory.GetSize() > 0) {
        oldest = static_cast<CHyperUndoState*>(m_undoHistory.GetAt(0));
        m_undoHistory.RemoveAt(0);
    } else {
        oldest = m_pUndoTop;
        m_pUndoTop = nullptr;
    }
    return oldest;
}

void CHyperView::ClearUndoHistory()
{
    delete m_pUndoTop;
    m_pUndoTop = nullptr;
    DeleteStates(m_undoHistory);
    delete m_pRedoTop;
    m_pRedoTop = nullptr;
    DeleteStates(m_redoHistory);
}

// Takes ownership of the state and deletes it once restored. A null state skips the restore but
// still refreshes the objects and the selection.
void CHyperView::RestoreUndoState(CHyperUndoState* state, int flags)
{
    (void)flags;
    // The box's descriptors point into the objects the restore replaces.
    if (m_pPropertyBox) {
        m_pPropertyBox->FreeObjects();
        m_pPropertyBox->FillPropertyList();
    }
    // Both answers are needed after the state is deleted, so they are read now. The frame size is
    // likewise taken before the restore, to be compared with the new one.
    const BOOL hadForm = state && state->GetFormClone();
    const BOOL hadFrame = state && state->GetFrameClone();
    CHyperFrameOb* frame = GetFrameOb();
    const CSize frameSize = frame ? CSize(frame->m_nWidth, frame->m_nHeight) : CSize(0, 0);
    if (state) {
        if (m_textEditor.IsEditing())
            m_textEditor.EndEdit(FALSE, 0);
        state->Restore(this);
        delete state;
        state = nullptr;
        // The objects Regroup would take back were replaced by the restore.
        ForgetLastUngrouped();
    }
    // The frame is fetched again because the restore may have replaced the object.
    frame = GetFrameOb();
    const BOOL sizeChanged = hadFrame && frame && CSize(frame->m_nWidth, frame->m_nHeight) != frameSize;
    const int keptPrimary = m_nPrimary;
    CObArray keptSelection;
    if (sizeChanged)
        keptSelection.Copy(m_selection);

    // Recording stays off while the restored objects are updated, so nothing done here can push a
    // step onto either side or clear the redo steps.
    m_bRecordUndo = FALSE;
    if (hadForm)
        if (CHyperViewOb* form = GetFormOb()) {
            form->SetSite(this);
            form->OnUpdate(FALSE, 0);
        }
    if (hadFrame && frame) {
        frame->OnUpdate(sizeChanged, 0);
        // The selection restored with the state is put back after the frame's resize update, so
        // that update cannot change it.
        if (sizeChanged) {
            m_nPrimary = keptPrimary;
            m_selection.Copy(keptSelection);
        }
    }
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i)) {
            object->SetSite(this);
            object->BuildHotSpots();
            object->RecalcRect();
            object->InvalidateSelection();
        }
    m_bRecordUndo = TRUE;
    if (!HasScrollBars())
        SetZoom(100, 0);

    // A line of 0 or more means that a script error is waiting to be shown; the plain undo or redo
    // ends in this branch.
    if (m_nErrorLine < 0) {
        // The refresh must not close an unpinned box.
        const BOOL pinned = IsPropertyBoxPinned();
        if (!pinned)
            SetPropertyBoxPinned(TRUE);
        RestoreSelection();
        if (!pinned)
            SetPropertyBoxPinned(FALSE);
        return;
    }
    CHyperBaseOb* found = FindObjectByCode(m_strErrorObject, RUNTIME_CLASS(CHyperOb));
    const int index = FindObjectIndex(&GetObjects(), found);
    ClearSelection(FALSE);
    // When the object named by the error is not found, the selection stays cleared and no editor
    // opens.
    if (index >= 0)
        m_nPrimary = index;
    RestoreSelection();
    // Waiting paints are handled first, so the restored form shows before the binding editor
    // opens.
    PumpMessages(WM_PAINT, WM_PAINT);
    // The failing procedure opens in the binding editor on the error's line.
    if (found) {
        CHyperRecordArray events;
        found->GetEventTable(events);
        for (int i = 0; i < events.GetSize(); ++i) {
            const HyperEventRecord* record = events.GetRecord(i);
            if (!record || !record->value || static_cast<int>(record->eventNameId) != m_nErrorEventId)
                continue;
            EditBinding(record->value, 0, record->returnType, record->eventNameId, 0, found, TRUE,
                        CBindingEditDlg::IDD_SCRIPT, m_nErrorLine);
            break;
        }
    }
    // A negative line marks the error as dealt with, so the next restore takes the plain branch
    // again.
    m_nErrorLine = -99;
    m_strErrorObject.Empty();
    m_nErrorEventId = 0;
    m_strErrorText.Empty();
}

// --- the Undo and Redo commands -------------------------------------------------------------

void CHyperView::OnEditUndo()
{
    if (IsDesignMode() && m_textEditor.IsEditing()) {
        m_textEditor.Undo();
        return;
    }
    if (!IsDesignMode() || !m_bRecordUndo || !m_pUndoTop)
        return;
    // The snapshot of the present form must be taken before the restore. It carries the action of
    // the step being undone, so Redo is offered under the same action.
    PushRedo(new CHyperUndoState(this, m_pUndoTop->GetActionNameId()));
    CHyperUndoState* top = m_pUndoTop;
    // The top is detached before the restore, which deletes it; otherwise m_pUndoTop would point
    // to a deleted state.
    m_pUndoTop = PopHistory(m_undoHistory);
    RestoreUndoState(top, 0);
    Invalidate();
}

void CHyperView::OnEditRedo()
{
    if (!IsDesignMode() || !m_bRecordUndo || !m_pRedoTop)
        return;
    PushUndo(new CHyperUndoState(this, m_pRedoTop->GetActionNameId()), TRUE);
    CHyperUndoState* top = m_pRedoTop;
    m_pRedoTop = PopHistory(m_redoHistory);
    RestoreUndoState(top, 0);
    Invalidate();
}

void CHyperView::OnUpdateEditUndo(CCmdUI* cmdUI)
{
    // While the in-place editor is open, Undo is the editor's own.
    if (IsDesignMode() && m_textEditor.IsEditing()) {
        cmdUI->Enable(m_textEditor.CanUndo());
        return;
    }
    cmdUI->Enable(IsDesignMode() && m_bRecordUndo && m_pUndoTop != nullptr);
}

void CHyperView::OnUpdateEditRedo(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode() && m_bRecordUndo && m_pRedoTop != nullptr);
}

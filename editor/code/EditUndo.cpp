/*
 * Keeps an editor's undo history as a list of owned steps and a position in it. Steps up to
 * m_nCurrent are in effect and can be undone, those above it can be redone, and -1 means nothing
 * is left to undo. AddAction executes a step before recording it; undo and redo then move the
 * position, carrying a whole group along when asked. A text snapshot is a step that swaps the
 * control's entire text and selection, and the command handlers and tooltips read the same
 * position.
 */
#include "editor/code/EditUndo.h"

#include "editor/code/SyntaxEditCtrl.h"
#include "platform/core/CommandIds.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEditUndoAction, CObject)
IMPLEMENT_DYNAMIC(CEditTextSnapshot, CEditUndoAction)
IMPLEMENT_DYNAMIC(CEditUndoManager, CCmdTarget)

CEditUndoAction::~CEditUndoAction() = default;

// ---------------------------------------------------------------------------

CEditTextSnapshot::CEditTextSnapshot(CSyntaxEditCtrl* ctrl) : m_pCtrl(ctrl)
{
    // The state is captured at construction, so a snapshot has to be created before the edit it
    // should reverse.
    if (m_pCtrl) {
        m_pCtrl->GetSel(m_recordSel);
        m_recordText = m_pCtrl->GetText();
    }
}

void RestoreEditorText(CSyntaxEditCtrl& ctrl, const CString& text, long caret, const CHARRANGE& selection)
{
    ctrl.SetText(text);
    ctrl.SetSel(caret, caret);
    // Posted, so they arrive after the selection below and refresh what
    // follows the caret (status line, member list) through the key handling.
    // At the very start Left would not move and Right would leave the caret one further.
    const bool atStart = caret <= 0;
    ctrl.PostMessage(WM_KEYDOWN, atStart ? 0x27 : 0x25, 0);
    ctrl.PostMessage(WM_KEYDOWN, atStart ? 0x25 : 0x27, 0);
    CHARRANGE sel = selection;
    ctrl.SetSel(sel);
}

BOOL CEditTextSnapshot::Undo()
{
    if (!m_pCtrl)
        return FALSE;
    // The present text and selection are saved before being overwritten, since Redo has no other
    // source for them; Redo therefore relies on an earlier Undo.
    m_pCtrl->GetSel(m_undoSel);
    m_undoText = m_pCtrl->GetText();
    RestoreEditorText(*m_pCtrl, m_recordText, m_recordSel.cpMax, m_recordSel);
    return TRUE;
}

BOOL CEditTextSnapshot::Redo()
{
    if (!m_pCtrl)
        return FALSE;
    RestoreEditorText(*m_pCtrl, m_undoText, m_undoSel.cpMin, m_undoSel);
    return TRUE;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditUndoManager, CCmdTarget)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
END_MESSAGE_MAP()

CEditUndoManager::CEditUndoManager(int limit) : m_nLimit(limit > 0 ? limit : 1) {}

CEditUndoManager::~CEditUndoManager()
{
    for (CEditUndoAction* step : m_steps)
        delete step;
}

CEditUndoAction* CEditUndoManager::GetStep(int index) const
{
    return index >= 0 && index < GetCount() ? m_steps[static_cast<size_t>(index)] : nullptr;
}

// Takes ownership of the action in every case: one that fails or is not to be recorded is deleted
// here, so the caller must not use the pointer afterwards.
BOOL CEditUndoManager::AddAction(CEditUndoAction* action, BOOL record)
{
    if (!action)
        return FALSE;
    const BOOL done = action->Do();
    if (!done || !record) {
        delete action;
        return done;
    }
    action->m_nGroup = m_bGroupOpen ? m_nGroupCounter : 0;
    // With a limit of 3, steps A, B, C and C undone, m_nCurrent is 1. Adding D deletes A and
    // lowers the position to 0, then deletes C, leaving B and D with the position at 1.
    if (GetCount() >= m_nLimit) {
        delete m_steps.front();
        m_steps.erase(m_steps.begin());
        // When the oldest step was the current one nothing is left to undo.
        if (m_nCurrent >= 0)
            --m_nCurrent;
    }
    // Recording drops the redo steps.
    for (size_t i = static_cast<size_t>(m_nCurrent + 1); i < m_steps.size(); ++i)
        delete m_steps[i];
    m_steps.resize(static_cast<size_t>(m_nCurrent + 1));
    m_steps.push_back(action);
    m_nCurrent = GetCount() - 1;
    return TRUE;
}

BOOL CEditUndoManager::Undo(BOOL wholeGroup)
{
    if (m_nCurrent < 0)
        return FALSE;
    for (;;) {
        CEditUndoAction* step = m_steps[static_cast<size_t>(m_nCurrent)];
        if (!step->CanUndo() || !step->Undo())
            return FALSE;
        --m_nCurrent;
        if (m_nCurrent < 0)
            return TRUE;
        // Group 0 marks a step recorded outside any group, which is undone alone. With groups 0,
        // 1, 1 and the position at 2, a whole-group undo reverses indexes 2 and 1 and stops at 0.
        if (!wholeGroup || step->m_nGroup == 0 || m_steps[static_cast<size_t>(m_nCurrent)]->m_nGroup != step->m_nGroup)
            return TRUE;
    }
}

BOOL CEditUndoManager::Redo(BOOL wholeGroup)
{
    BOOL done = FALSE;
    while (m_nCurrent + 1 < GetCount()) {
        CEditUndoAction* step = m_steps[static_cast<size_t>(m_nCurrent + 1)];
        // The position advances only after the step succeeds, so a refused step remains the next
        // one to redo.
        if (!step->Redo())
            return FALSE;
        ++m_nCurrent;
        done = TRUE;
        if (!wholeGroup || step->m_nGroup == 0 || m_nCurrent + 1 >= GetCount() ||
            m_steps[static_cast<size_t>(m_nCurrent + 1)]->m_nGroup != step->m_nGroup)
            break;
    }
    return done;
}

BOOL CEditUndoManager::CanUndo(CString* name)
{
    if (m_nCurrent < 0)
        return FALSE;
    // The name is filled in before the step is asked, so it can be set even when the answer is
    // FALSE.
    CEditUndoAction* step = m_steps[static_cast<size_t>(m_nCurrent)];
    if (name)
        *name = step->GetName();
    return step->CanUndo();
}

BOOL CEditUndoManager::CanRedo(CString* name)
{
    if (m_nCurrent + 1 >= GetCount())
        return FALSE;
    if (name)
        *name = m_steps[static_cast<size_t>(m_nCurrent + 1)]->GetName();
    return TRUE;
}

void CEditUndoManager::ClearAll()
{
    for (CEditUndoAction* step : m_steps)
        delete step;
    m_steps.clear();
    m_nCurrent = -1;
}

void CEditUndoManager::BeginGroup()
{
    // A fresh number keeps two adjoining groups from being undone as one. Groups do not nest: a
    // second call starts another number, and a single EndGroup closes it.
    ++m_nGroupCounter;
    m_bGroupOpen = TRUE;
}

void CEditUndoManager::EndGroup()
{
    m_bGroupOpen = FALSE;
}

CString CEditUndoManager::GetTipText(UINT id)
{
    // The label is cut at its first tab, then the name of the step that would be undone or redone
    // is appended, if there is one.
    CString label = id == ID_EDIT_UNDO ? m_undoLabel : m_redoLabel;
    const int tab = label.Find('\t');
    if (tab >= 0)
        label = label.Left(tab);
    CString name;
    if (id == ID_EDIT_UNDO)
        CanUndo(&name);
    else
        CanRedo(&name);
    if (!name.IsEmpty())
        label += " " + name;
    return label;
}

void CEditUndoManager::OnEditUndo()
{
    Undo(TRUE);
}

void CEditUndoManager::OnEditRedo()
{
    Redo(TRUE);
}

void CEditUndoManager::OnUpdateEditUndo(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanUndo());
}

void CEditUndoManager::OnUpdateEditRedo(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanRedo());
}

BOOL CEditUndoManager::OnToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    if (!header || (header->code != TTN_NEEDTEXTA && header->code != TTN_NEEDTEXTW))
        return FALSE;
    // The tool is identified from the notification header, not from the id argument.
    const UINT tool = GetToolTipRequestId(header);
    if (tool != ID_EDIT_UNDO && tool != ID_EDIT_REDO)
        return FALSE;
    (void)id;
    SetToolTipRequestText(header, GetTipText(tool));
    if (result)
        *result = 0;
    return TRUE;
}

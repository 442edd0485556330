#pragma once
// The code editors' own undo history: a bounded list of steps, each a
// snapshot taken before a change. The manager is a command target that the
// editor asks first, so it answers Undo and Redo (and their tool tips).

#include "platform/core/CmdTarget.h"
#include "platform/core/String.h"
#include "platform/ui/CommCtrl.h"

#include <vector>

class CSyntaxEditCtrl;

// One step. Owned by the manager once added.
class CEditUndoAction : public CObject {
    DECLARE_DYNAMIC(CEditUndoAction)
public:
    ~CEditUndoAction() override;
    // Performs or captures the step when it is added; FALSE rejects it.
    virtual BOOL Do() = 0;
    virtual BOOL Undo() = 0;
    virtual BOOL Redo() { return Do(); }
    virtual BOOL CanUndo() { return TRUE; }
    virtual CString GetName() { return CString(); }

    int m_nGroup = 0; // 0: not grouped
};

// The step of the syntax edit control: the whole text and the selection
// before the change, and after it when undone.
class CEditTextSnapshot : public CEditUndoAction {
    DECLARE_DYNAMIC(CEditTextSnapshot)
public:
    // Records the control's current text and selection.
    explicit CEditTextSnapshot(CSyntaxEditCtrl* ctrl);
    BOOL Do() override { return TRUE; }
    BOOL Undo() override;
    BOOL Redo() override;

    CSyntaxEditCtrl* m_pCtrl;
    CHARRANGE m_recordSel{};
    CString m_recordText;
    CHARRANGE m_undoSel{};
    CString m_undoText;
};

// Puts a snapshot's text back into the control: the text, the caret at
// `caret`, two posted arrow keys (the caret displays follow), the selection.
void RestoreEditorText(CSyntaxEditCtrl& ctrl, const CString& text, long caret, const CHARRANGE& selection);

class CEditUndoManager : public CCmdTarget {
    DECLARE_DYNAMIC(CEditUndoManager)
public:
    explicit CEditUndoManager(int limit = 40);
    ~CEditUndoManager() override;

    // Calls the action's Do; on success with `record` it becomes the newest
    // step, otherwise it is deleted. Answers Do's result.
    BOOL AddAction(CEditUndoAction* action, BOOL record = TRUE);
    BOOL Undo(BOOL wholeGroup = TRUE);
    BOOL Redo(BOOL wholeGroup = TRUE);
    BOOL CanUndo(CString* name = nullptr);
    BOOL CanRedo(CString* name = nullptr);
    virtual void ClearAll();
    void BeginGroup();
    void EndGroup();
    BOOL IsGroupOpen() const { return m_bGroupOpen; }

    int GetLimit() const { return m_nLimit; }
    int GetCount() const { return static_cast<int>(m_steps.size()); }
    // Index of the current step, -1 before the first.
    int GetCurrentIndex() const { return m_nCurrent; }
    CEditUndoAction* GetStep(int index) const;

    // The tool-tip text of 57643 / 57644: the label up to its tab, a blank
    // and the step's name when it has one.
    CString GetTipText(UINT id);
    // Answers a tool-tip request for 57643 / 57644; FALSE for other tools.
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    CString m_undoLabel = "Undo";
    CString m_redoLabel = "Redo";

protected:
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* cmdUI);
    void OnUpdateEditRedo(CCmdUI* cmdUI);

    int m_nLimit;
    std::vector<CEditUndoAction*> m_steps; // oldest first
    int m_nCurrent = -1;
    int m_nGroupCounter = 0;
    BOOL m_bGroupOpen = FALSE;

    DECLARE_MESSAGE_MAP()
};

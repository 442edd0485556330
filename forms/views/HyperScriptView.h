#pragma once
// CHyperScriptView: the script pane of a form frame. It shows the event
// procedures of the form's objects between exactly the header and footer
// lines that script assembly writes, so that a line in the editor is a line
// of the compiled script; it refuses to leave a procedure that does not
// compile, answers the editor's member lists and tips through the design
// view, and while the form runs hands breakpoint changes to the engine.

#include "scripthost/view/ScriptViewBase.h"

class CHyperBaseOb;
class CHyperView;
struct ScriptErrorNotice;

// The registry kind of a form object (the payload is its CHyperBaseOb, not owned).
inline constexpr int kScriptEntryFormObject = 5;
// The editor's qualifier that stands for the object of the procedure.
inline constexpr UINT kIdsThisName = 27361;

class CHyperScriptView : public CHHScriptViewBase {
    DECLARE_DYNCREATE(CHyperScriptView)
public:
    CHyperScriptView() = default;

    void SetDesignView(CHyperView* view) { m_pDesignView = view; }
    CHyperView* GetDesignView() const { return m_pDesignView; }

    // Enter, Delete and Escape go to the editor before any accelerator of the frame.
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // TRUE when the procedure compiles on its own (or is empty); otherwise
    // the procedure is shown with the caret on the error.
    BOOL CheckProcedure(const CString& objectName, const CString& procName) override;
    BOOL CheckCurrentProcedure() override;
    // A breakpoint toggled while the form runs reaches the engine:
    // (object name, procedure name, line, -, -, state).
    int NotifyClient(DWORD_PTR a1, DWORD_PTR a2, DWORD_PTR a3, DWORD_PTR a4, DWORD_PTR a5, DWORD_PTR a6) override;
    void GetObjectProcedures(const CHHScriptObjectEntry& entry, CStringArray& names) override;
    CString GetObjectProcedureHeader(const CHHScriptObjectEntry& entry, const CString& procName) override;
    CString GetObjectProcedureFooter(const CHHScriptObjectEntry& entry, const CString& procName) override;
    void GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind) override;
    CString GetSignatureText(const WordContext& context) override;
    BOOL IsObjectListed(const CHHScriptObjectEntry& entry) override;
    // The Edit Script button: back to the form (command 60599) once the
    // procedure compiles; the frame's command sets the button.
    BOOL OnEditScript(BOOL newState) override;
    // The check's engine reports an error: where it is, and a beep.
    virtual void OnSyntaxError(const ScriptErrorNotice* notice);

    // The last syntax error: line (from 0, within the checked text) and column + 1.
    int GetErrorLine() const { return m_nErrorLine; }
    int GetErrorColumn() const { return m_nErrorColumn; }

protected:
    void OnUpdateEditorCommand(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }
    // The lists' selections pass only when the procedure shown when the list
    // took the focus compiles; otherwise it stays on screen.
    void OnObjectListSelEndOk();
    void OnProcedureListSelEndOk();
    DECLARE_MESSAGE_MAP()

private:
    // The selected object's name for "This"; the context otherwise as given.
    WordContext ResolveThis(const WordContext& context);
    // The four lines of a form object's procedure; FALSE when it has no such event.
    BOOL BuildTexts(const CHHScriptObjectEntry& entry, const CString& procName, CString* header, CString* prologue,
                    CString* epilogue, CString* footer);
    // TRUE when the procedure shown when a list took the focus compiles;
    // otherwise the lists show it again.
    BOOL ShownProcedureCompiles();
    // Undoes the list's selection: the shown object and procedure are selected again.
    void ReselectShown();

    int m_nErrorLine = 0;
    int m_nErrorColumn = 0;
    BOOL m_bChecking = FALSE;
    CHyperView* m_pDesignView = nullptr; // not owned
};

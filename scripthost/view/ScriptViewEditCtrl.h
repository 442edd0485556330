#pragma once
// The script view's edit control: a script edit control that knows where each
// procedure of the view's records lies in its text. Only procedure bodies can
// be edited; line marks and undo steps are kept per procedure; the questions
// that need the script's objects go up to the view.

#include "editor/code/EditUndo.h"
#include "editor/code/ScriptEditCtrl.h"
#include "platform/ui/Button.h"

#include <deque>

class CHHScriptViewBase;

// A range of the control from positions counted in longs.
inline CHARRANGE MakeCharRange(long start, long end)
{
    return CHARRANGE{static_cast<LONG>(start), static_cast<LONG>(end)};
}

class CHHScriptObjectArray;
class CHHScriptObjectRec;
class CHHScriptProcRec;

// Context menu and accelerators of the script view's control.
inline constexpr UINT kScriptViewContextMenu = 28253;
inline constexpr UINT kCmdRevertToBackup = 60736;
inline constexpr UINT kCmdCheckSyntax = 60744;
// Sent to the view when the caret moved to another line (wParam line, lParam position).
inline constexpr UINT kMsgScriptCaretMoved = 0x806F;
// Posted to the control itself after a navigation key or a click (WM_APP range).
inline constexpr UINT kMsgCheckProcedureChange = 0x8070;

class CScriptViewEditCtrl : public CScriptEditCtrl {
    DECLARE_DYNAMIC(CScriptViewEditCtrl)
public:
    explicit CScriptViewEditCtrl(CHHScriptViewBase* view);
    ~CScriptViewEditCtrl() override;

    CHHScriptViewBase* GetView() const { return m_pView; }

    // What the text shows: the records (not owned), the one object shown
    // (empty: every object), the one procedure shown (empty: every
    // procedure of what is shown) and the position of the shown text in the
    // full view's text. The records are looked up by name at each use, so a
    // record the view adds or removes never leaves a stale pointer here.
    void SetScriptLayout(CHHScriptObjectArray* records, const CString& shownObject, const CString& shownProcedure,
                         int baseOffset);
    BOOL HasScriptLayout() const { return m_pRecords != nullptr; }
    const CString& GetShownProcedure() const { return m_strShownProcedure; }
    int GetBaseOffset() const { return m_nBaseOffset; }

    // The procedure whose text overlaps [start, end] (bounds inclusive, tried in
    // text order, so a boundary belongs to the earlier one): its start in the
    // text, 0 with both outputs null when none.
    long FindProcedureAt(long start, long end, CHHScriptProcRec*& proc, CHHScriptObjectRec*& object) const;
    // By names, compared byte for byte.
    long FindProcedure(const CString& objectName, const CString& procName, CHHScriptProcRec*& proc,
                       CHHScriptObjectRec*& object) const;

    void SetDrawSeparators(BOOL on) { m_bDrawSeparators = on; }
    BOOL GetDrawSeparators() const { return m_bDrawSeparators; }
    // The lines between procedures in full view, drawn over the painted text.
    void DrawProcedureSeparators(CDC& dc);

    // --- Replaced behaviour --------------------------------------------------
    BOOL Colorize(const WORD* text, int count, WORD* classes) override;
    void OnCaretLineChanged(int line, long position) override;
    void OnTextChanged(BOOL removed, long start, long end) override;
    void RecordUndo(long start, long end, int kind) override;
    int GetLineMarks(int line) override;
    int SetLineMarks(int line, int bits, int operation) override;
    void ClearLineMarks(int bits) override;
    void GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind) override;
    CString GetSignatureText(const WordContext& context) override;
    CHARRANGE GetEditableRange() override;
    BOOL IsChangeRefused(ENPROTECTED* protectedInfo) override;

protected:
    // The objects the text shows, in text order, with the start of each.
    template <class VISIT>
    void ForEachShownProcedure(VISIT&& visit) const;
    // The names of the procedure at the selection (empty when none).
    void ProcedureAtSelection(CString& objectName, CString& procName) const;
    // Reports a breakpoint change to the view.
    void ReportBreakpoint(const CHHScriptObjectRec& object, const CHHScriptProcRec& proc, const LineMark& mark,
                          long procStart, BOOL set);

    // Notes the procedure at the selection before a move, for the check that follows it.
    void NoteProcedureBeforeMove();
    LRESULT OnCheckProcedureChange(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnPaintOver(WPARAM wParam, LPARAM lParam);
    void OnRevertCommand();
    void OnUpdateRevert(CCmdUI* cmdUI);
    void OnCheckSyntaxCommand();
    void OnUpdateCheckSyntax(CCmdUI* cmdUI);

    CHHScriptViewBase* m_pView;
    CHHScriptObjectArray* m_pRecords = nullptr;
    CString m_strShownObject;
    CString m_strShownProcedure;
    int m_nBaseOffset = 0;
    BOOL m_bDrawSeparators = TRUE;
    struct ProcedureNames {
        CString object;
        CString procedure;
    };
    std::deque<ProcedureNames> m_movesToCheck;
    // The range of the change being asked about (EN_PROTECTED), else none.
    BOOL m_bHasAskedRange = FALSE;
    CHARRANGE m_askedRange{};

    DECLARE_MESSAGE_MAP()
};

// The undo step of the script view's control: the body of the procedure the
// change falls into, and the selection, relative to the procedure's start.
class CProcedureTextSnapshot : public CEditUndoAction {
    DECLARE_DYNAMIC(CProcedureTextSnapshot)
public:
    // Records which procedure holds [start, end].
    CProcedureTextSnapshot(CScriptViewEditCtrl* ctrl, long start, long end);
    // Captures the body and selection before the change; FALSE when the
    // procedure is not in the text.
    BOOL Do() override;
    BOOL Undo() override;
    BOOL Redo() override;

    CScriptViewEditCtrl* m_pCtrl;
    CString m_strObject;
    CString m_strProcedure;
    CHARRANGE m_recordSel{};
    CString m_recordBody;
    CHARRANGE m_undoSel{};
    CString m_undoBody;

private:
    BOOL Capture(CString& body, CHARRANGE& selection) const;
    // Brings the procedure into the text through the view when it is not shown.
    BOOL EnsureShown();
    BOOL RestoreBody(const CString& body, const CHARRANGE& selection);
};

// The view's tool buttons: a press sends WM_COMMAND (id, 0) with the button's
// window to the parent at once; the button never looks pressed, never takes
// the focus and does not check itself.
class CPressButton : public CButton {
    DECLARE_DYNAMIC(CPressButton)
public:
    CPressButton() = default;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point) {}
    int OnMouseActivate(CWnd* topLevel, UINT hit, UINT message) { return MA_NOACTIVATE; }
    DECLARE_MESSAGE_MAP()
};

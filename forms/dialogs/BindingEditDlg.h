#pragma once
// The value binding editor: the designer chooses what an event or a
// property of a form object is bound to (a constant, a run-time variable
// with or without a minus sign, a VBScript procedure, a server action) and
// edits it. Template 27921 ("VBS Mini-Editeur") has a code editor that shows
// the procedure between its fixed first and last lines; 27936 ("Equation
// Mini-Editeur") has none and allows no script. A procedure is accepted only
// when it compiles with the form's declarations; otherwise the dialog stays
// open with the error shown in the editor.

#include "forms/dialogs/LocalVarsDlg.h"
#include "forms/script/BoundValue.h"

#include "editor/code/ScriptEditCtrl.h"

#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FlexDialog.h"

#include <memory>

class CComboBox;
class CFile;
class CHyperBaseOb;
class CHyperRunView;
class CBindingEditDlg;

// The go-to-line dialog of the code editor (template 27955).
class CGoToLineDlg : public CDialog {
public:
    enum : UINT { IDD = 27955, IDC_LINE = 27670, IDC_LABEL = 27721 };

    explicit CGoToLineDlg(CWnd* parent = nullptr);

    int m_nLine = 0;
    // The caption and (the next id) the label; -1 keeps the template's.
    int m_nCaptionId = -1;
    int m_nMinimum = 1;
    int m_nMaximum = 10;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The close box acts as OK.
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CFilteredEdit m_edit;
};

// The binding editor's code editor: it knows the owner object, counts lines
// from 1 when asked to go to one, and has the "&Goto Line..." command.
class CBindingCodeEdit : public CScriptEditCtrl {
public:
    explicit CBindingCodeEdit(CHyperBaseOb* owner) : m_pOwner(owner) {}

    // `line` from 1 (0 counts as 1); `select` (non-zero) with a line other
    // than 0 selects the whole line, otherwise the caret goes to its start.
    // The editor takes the focus.
    void GoToLine(int line, int select) override;
    void OnGoToLine();
    // "This" stands for the owner object; the design view answers the
    // member lists and tips (an empty tip falls back to the editor's own).
    void GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind) override;
    CString GetSignatureText(const WordContext& context) override;
    CHyperBaseOb* GetOwner() const { return m_pOwner; }
    DECLARE_MESSAGE_MAP()

private:
    CHyperBaseOb* m_pOwner; // not owned
};

class CBindingEditDlg : public CFlexSizeDialog {
public:
    enum : UINT {
        IDD_SCRIPT = 27921,
        IDD_EQUATION = 27936,
        IDC_MODE = 27689,
        IDC_CHOICE = 27695,
        IDC_CONSTANT = 27694,
        IDC_EDITOR = 27690,
        IDC_SEPARATOR = 27696,
        IDC_ACCEPT = 27684,
    };
    // The modes, as the mode list's item data.
    enum Mode : int { kModeConstant = 0, kModeNegated = 1, kModeVariable = 2, kModeScript = 3, kModeAction = 4 };
    // The value type of an event procedure and of the form's declarations.
    static constexpr int kValueTypeEvent = 24;
    static constexpr int kValueTypeDeclarations = 0;
    static constexpr int kMaxConstantLength = 20;

    // The caller's binding changes only on OK. `owner` is the form object
    // whose binding it is; `scriptAllowed` FALSE with 27936.
    CBindingEditDlg(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                    CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, CWnd* parent = nullptr);
    ~CBindingEditDlg() override;

    // The editor line to select when the dialog opens (-1: none).
    void SetLineToSelect(int line) { m_nLineToSelect = line; }

    virtual BOOL CreateCodeEditor();
    // FALSE: the mode is shown. TRUE: the mode's value goes into the working
    // binding; FALSE when a field is refused or the procedure does not compile.
    virtual BOOL Transfer(BOOL save);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnModeChanged();
    void OnAccept();
    void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int GetMode() const { return m_nMode; }
    BOOL IsScriptAllowed() const { return m_bScriptAllowed; }
    const CBoundValue& GetWorkingBinding() const { return m_working; }
    const CString& GetHeadText() const { return m_strHead; }
    const CString& GetTailText() const { return m_strTail; }
    CBindingCodeEdit* GetCodeEditor() const { return m_pEditor.get(); }
    CHyperBaseOb* GetOwner() const { return m_pOwner; }
    int GetValueType() const { return m_nValueType; }
    UINT GetEventId() const { return m_nEventId; }
    int GetProcedureNumber() const { return m_nProcNumber; }
    // The last compilation error the check showed (empty when none).
    const CString& GetLastError() const { return m_strLastError; }
    // Where the check's error goes: the failing line (of the editor's text,
    // from 0; -1 when outside it) is selected and the message shown.
    void ShowCompileError(int editorLine, const CString& message);

private:
    // The head and tail lines of the procedure, from the owner and the binding.
    void BuildFixedLines();
    // Selects the mode list's item of `mode`; FALSE when it is not offered.
    BOOL SelectMode(int mode);
    void ShowControls();
    CString EditorBody() const;

    CBoundValue* m_pBinding; // the caller's
    CBoundValue m_working;
    CHyperBaseOb* m_pOwner;  // not owned
    int m_nVarType;
    int m_nValueType;
    UINT m_nEventId;
    int m_nProcNumber;
    BOOL m_bScriptAllowed;
    int m_nMode = kModeConstant;
    CString m_strConstant = "0.0";
    CString m_strBody;
    CString m_strHead;
    CString m_strTail;
    int m_nLineToSelect = -1;
    std::unique_ptr<CBindingCodeEdit> m_pEditor;
    CLineMarkArray m_entries;
    CComboBox m_modeList;
    CComboBox m_choiceList;
    CFilteredEdit m_constantEdit;
    CString m_strLastError;
};

// TRUE when `body` compiles as the dialog's procedure (or the form's
// declarations) together with the declarations the owner's view writes.
// The view's script engine is stopped for it and left stopped. With the
// debug-compilation switch on, the text goes through "DBGCOMP.BAS" in the
// program's private temporary directory, which the engine then reads.
BOOL CheckScriptCompiles(CBindingEditDlg* dialog, const CString& body);
// The switch: off unless a developer turns it on; no command does.
void SetScriptCheckDebugFile(BOOL on);
BOOL IsScriptCheckDebugFileOn();
// The path of "DBGCOMP.BAS" the check writes with the switch on; empty when
// the private directory cannot be made.
CString GetScriptCheckDebugFilePath();

// The choices of the binding editor's list, each with its id as item data:
// "(None)" (id 26625), the variables of the owner's server of `varType`,
// its named entries and the form's local variables; the current id selected.
void FillVariableList(CComboBox* list, CHyperBaseOb* owner, int currentId, int varType);
// "(None)" (id 0), then the actions of the owner's server by name.
void FillActionList(CComboBox* list, CHyperBaseOb* owner, int currentId);

// The text a procedure of `binding` of `owner` starts and ends with in the
// editor, each line ending in CR LF; an event's value type is 24, the form's
// declarations' 0.
void BuildBindingFixedLines(CHyperBaseOb* owner, CBoundValue* binding, int valueType, UINT eventId,
                            CString* head, CString* tail);

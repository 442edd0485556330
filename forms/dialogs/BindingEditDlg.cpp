/*
 * Lets the user edit one bound value in a modal dialog as a constant, a plain or negated variable
 * link, a server action or a script. Changes gather in m_working: Transfer(FALSE) shows it in the
 * controls, Transfer(TRUE) reads it back, and OnOK copies it to the caller's binding once that
 * succeeds. A script appears between fixed head and tail lines, whose lengths later serve to cut
 * the body out again. Before a script is accepted, the check joins it with the form's
 * declarations, compiles the result in a temporary context and sends errors back to the dialog
 * through two file-level variables.
 */
#include "forms/dialogs/BindingEditDlg.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/EventProcedureText.h"
#include "forms/script/HyperServer.h"
#include "forms/views/HyperRunView.h"
#include "forms/views/HyperScriptView.h"
#include "forms/views/HyperView.h"
#include "scripthost/engine/ScriptContext.h"
#include "forms/script/IdentifierRules.h"

#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/interpreter/VBScriptFormater.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <string>

namespace {

// Doubles as a link id: OnModeChanged stores it as the kind while no variable is chosen, and
// Transfer treats it like 0.
constexpr UINT kIdsNoChoice = kIdsNone; // "(None)"
constexpr UINT kIdsDeclarationsHead = 27372; // "' Declarations Local to "
constexpr UINT kIdsDeclarationsTail = 27373; // "' End of Declarations Local to "
constexpr const char* kDebugFileName = "DBGCOMP.BAS";
constexpr const char* kCrLf = "\r\n";

// The mode list's items in the template's order; their data is their index.
constexpr const char* kModeTexts[] = {"CONST", "- EQ ($)", "+ EQ ($)", "VBScript", "C++ Action"};

// While TRUE, the check writes its text to the debug file and compiles what it loads from there,
// instead of using a memory file.
BOOL g_bDebugCompilation = FALSE;

// The dialog whose check is compiling: the engine's errors go to its editor.
CBindingEditDlg* g_pChecking = nullptr;
// Lines of the checked text before the editor's first line.
int g_nLinesBeforeEditor = 0;

// Counts line ends, not lines: "a\r\nb" gives 1. That equals the number of lines ahead of whatever
// text is appended next, provided the counted text ends with a line feed.
int CountLineFeeds(const CString& text)
{
    int lines = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        lines += text[i] == '\n';
    return lines;
}

// Called by the script engine for an error. It does nothing unless a dialog is compiling at the
// moment.
int RelayCheckError(const ScriptErrorNotice* notice)
{
    if (g_pChecking && notice) {
        const int line = static_cast<int>(notice->line) - 1 - g_nLinesBeforeEditor;
        g_pChecking->ShowCompileError(line, CString(notice->message));
    }
    return 0;
}

// Writes the characters without a terminating zero, so that texts written one after another join
// into one source.
void WriteText(CFile* target, const CString& text)
{
    if (!text.IsEmpty())
        target->Write(static_cast<const char*>(text), static_cast<UINT>(text.GetLength()));
}

// Reads back what was written to a memory file; another kind of file, or an empty one, gives an
// empty string.
CString Text(const CFile& file)
{
    const auto* memory = dynamic_cast<const CMemFile*>(&file);
    if (!memory || memory->Data().empty())
        return CString();
    // The file's bytes need not end in a zero, so the std::string built with an explicit size
    // supplies one. The conversion through c_str() ends at the first zero byte, if the data holds
    // one.
    return CString(std::string(reinterpret_cast<const char*>(memory->Data().data()), memory->Data().size()).c_str());
}

// The server's actions as the action list shows them.
class CActionNames : public IVarCommandList {
public:
    explicit CActionNames(CComboBox* list) : m_pList(list) {}
    void AddEntry(UINT stringId, LONG data) override { AddEntry(AfxLoadString(stringId), data); }
    void AddEntry(const CString& text, LONG data) override
    {
        // An entry without text, such as an id whose string loads empty, gets no row.
        if (text.IsEmpty())
            return;
        const int item = m_pList->AddString(text);
        if (item >= 0)
            m_pList->SetItemData(item, static_cast<DWORD_PTR>(data));
    }

private:
    CComboBox* m_pList;
};

// Clears the selection first, so an id that is not in the list leaves nothing selected.
// FillActionList tests for that, and Transfer reads it as 0. With duplicate data the first row
// wins.
void SelectItemWithData(CComboBox* list, DWORD_PTR data)
{
    list->SetCurSel(-1);
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemData(i) == data) {
            list->SetCurSel(i);
            return;
        }
}

} // namespace

// --- The switch ------------------------------------------------------------------------------

void SetScriptCheckDebugFile(BOOL on) { g_bDebugCompilation = on; }

BOOL IsScriptCheckDebugFileOn() { return g_bDebugCompilation; }

// Returns an empty path when there is no directory; the check then fails instead of writing
// somewhere else.
CString GetScriptCheckDebugFilePath()
{
    // The program's own directory (mode 0700), never the working folder.
    const CString directory = GetTempFormDirectory();
    return directory.IsEmpty() ? CString() : directory + "/" + kDebugFileName;
}

// --- Lists -------------------------------------------------------------------------------------

void FillVariableList(CComboBox* list, CHyperBaseOb* owner, int currentId, int varType)
{
    if (!list)
        return;
    list->ResetContent();
    // Exists only to give the property source a variable to refer to; its value is not used here.
    int member = 0;
    CPropRtDb source(member, 0, RunViewOf(owner), FALSE, static_cast<DWORD>(varType));
    // Without a run view the source has to be told to collect its choices; with one, the view was
    // passed to its constructor.
    if (!RunViewOf(owner))
        source.FillDataSources();
    for (INT_PTR i = 0; i < source.m_choices.GetSize(); ++i) {
        const CPropComboList::Choice* choice = source.m_choices.GetChoice(static_cast<int>(i));
        const int item = list->AddString(choice->m_strText);
        if (item >= 0)
            list->SetItemData(item, static_cast<DWORD_PTR>(choice->m_nData));
    }
    SelectItemWithData(list, static_cast<DWORD_PTR>(currentId));
}

// An owner without a server, or no owner at all, gets the single entry "(None)" with action 0.
void FillActionList(CComboBox* list, CHyperBaseOb* owner, int currentId)
{
    if (!list)
        return;
    list->ResetContent();
    CActionNames names(list);
    if (CHyperServer* server = owner ? owner->GetServer() : nullptr)
        server->FillCommandList(&names);
    else
        names.AddEntry(kIdsNoChoice, 0);
    SelectItemWithData(list, static_cast<DWORD_PTR>(currentId));
    // The first row is a fallback only when there is no owner. With an owner, an unknown action id
    // stays unselected, so it is not shown as a different action.
    if (list->GetCurSel() < 0 && !owner)
        list->SetCurSel(0);
}

// --- Fixed lines -----------------------------------------------------------------------------------

void BuildBindingFixedLines(CHyperBaseOb* owner, CBoundValue* binding, int valueType, UINT eventId,
                            CString* head, CString* tail)
{
    // Declarations belong to no event, so they get two comment lines with a fixed name and need
    // neither owner nor binding.
    if (valueType == CBindingEditDlg::kValueTypeDeclarations) {
        const CString quoted = "\"TheView\"";
        *head = AfxLoadString(kIdsDeclarationsHead) + quoted + kCrLf;
        *tail = AfxLoadString(kIdsDeclarationsTail) + quoted + kCrLf;
        return;
    }
    CString event, arguments;
    if (binding) {
        binding->GetEventName(&event, static_cast<int>(eventId));
        binding->GetArgumentList(&arguments, static_cast<int>(eventId));
    }
    // Object code "Button1" and event "Click" give "Button1_Click". A missing owner or binding
    // leaves its part empty but keeps the underscore.
    const CString name = (owner ? owner->GetObjectCode() : CString()) + "_" + event;
    CString header, prologue, epilogue, footer;
    BuildProcedureTexts(owner, valueType, name, arguments, &header, &prologue, &epilogue, &footer);
    *head = header + kCrLf;
    // The head must end with a line break because the editor's body follows it directly. Empty
    // optional parts are left out, as they would add blank lines and shift the line numbers.
    if (!prologue.IsEmpty())
        *head += prologue + kCrLf;
    *tail = epilogue + kCrLf;
    if (!footer.IsEmpty())
        *tail += footer + kCrLf;
}

// --- CGoToLineDlg ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGoToLineDlg, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CGoToLineDlg::CGoToLineDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CGoToLineDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edit.SubclassDlgItem(IDC_LINE, this);
    m_edit.SetFilter("-0123456789", 32);
    // The caption id names two consecutive strings: with 500, string 500 is the caption and 501
    // the label. -1 keeps the texts of the template.
    if (m_nCaptionId != -1) {
        SetWindowText(AfxLoadString(static_cast<UINT>(m_nCaptionId)));
        SetDlgItemText(IDC_LABEL, AfxLoadString(static_cast<UINT>(m_nCaptionId + 1)));
    }
    return TRUE;
}

// The range check must directly follow the exchange of the field it checks. The caller sets
// minimum and maximum before DoModal.
void CGoToLineDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_LINE, m_nLine);
    DDV_MinMaxInt(dx, m_nLine, m_nMinimum, m_nMaximum);
}

// Closing the window takes the OK path, so the typed line is validated and used instead of being
// dropped.
void CGoToLineDlg::OnClose() { OnOK(); }

// --- CBindingCodeEdit --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBindingCodeEdit, CScriptEditCtrl)
    ON_COMMAND(kCmdGoToLine, OnGoToLine)
END_MESSAGE_MAP()

void CBindingCodeEdit::GoToLine(int line, int select)
{
    // Lines are counted from 1 here and from 0 in the control: 5 becomes 4, while 0 and negative
    // numbers become the first line. A line past the end has no start index, so only the focus
    // moves.
    const int target = std::max(line, 1) - 1;
    const int start = LineIndex(target);
    if (start >= 0) {
        if (select && line != 0) {
            // LineLength expects a character index, not a line number, hence start. The selection
            // leaves out the line break.
            const int length = LineLength(start);
            SetSel(start, start + length);
        } else {
            SetSel(start, start);
        }
    }
    SetFocus();
}

void CBindingCodeEdit::OnGoToLine()
{
    long start = 0, end = 0;
    GetSel(start, end);
    CGoToLineDlg dialog(GetParent());
    // LineFromChar counts from 0, while the dialog and GoToLine count from 1.
    dialog.m_nLine = LineFromChar(start) + 1;
    dialog.m_nMinimum = 1;
    dialog.m_nMaximum = GetLineCount();
    if (dialog.DoModal() == IDOK)
        GoToLine(dialog.m_nLine, FALSE);
}

namespace {

// The context with "This" replaced by the owner's code as a script identifier.
WordContext ResolveOwnerThis(const WordContext& context, CHyperBaseOb* owner)
{
    WordContext resolved = context;
    // The comparison ignores case, as VBScript does for names. The change is made to a copy, so
    // the caller's context keeps the word as typed.
    if (owner && resolved.qualifier.CompareNoCase(AfxLoadString(kIdsThisName)) == 0) {
        CString code = owner->GetObjectCode();
        MakeBasicIdentifier(&resolved.qualifier, code);
    }
    return resolved;
}

// Null when the owner's view is not a CHyperView; the editor then offers no member list of its
// own.
CHyperView* DesignViewOf(CHyperBaseOb* owner)
{
    return dynamic_cast<CHyperView*>(RunViewOf(owner));
}

} // namespace

// Leaves items as passed when there is no design view.
void CBindingCodeEdit::GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind)
{
    if (CHyperView* view = DesignViewOf(m_pOwner))
        view->ShowMemberList(ResolveOwnerThis(context, m_pOwner).qualifier, items, kind);
}

CString CBindingCodeEdit::GetSignatureText(const WordContext& context)
{
    CString text;
    if (CHyperView* view = DesignViewOf(m_pOwner))
        view->GetMemberTip(&text, ResolveOwnerThis(context, m_pOwner));
    // The base class is the fallback both without a design view and for a name the view has no tip
    // for. It gets the context as typed, with "This" not replaced.
    if (text.IsEmpty())
        text = CScriptEditCtrl::GetSignatureText(context);
    return text;
}

// --- CBindingEditDlg ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBindingEditDlg, CFlexSizeDialog)
    ON_CBN_SELCHANGE(CBindingEditDlg::IDC_MODE, OnModeChanged)
    ON_BN_CLICKED(CBindingEditDlg::IDC_ACCEPT, OnAccept)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CBindingEditDlg::CBindingEditDlg(CBoundValue* binding, int varType, int valueType, UINT eventId, int procNumber,
                                 CHyperBaseOb* owner, BOOL scriptAllowed, UINT templateId, CWnd* parent)
    : CFlexSizeDialog(templateId, parent), m_pBinding(binding), m_pOwner(owner), m_nVarType(varType),
      m_nValueType(valueType), m_nEventId(eventId), m_nProcNumber(procNumber), m_bScriptAllowed(scriptAllowed)
{
    // Without a binding the dialog starts from a default value, and the result stays in m_working.
    if (binding)
        m_working = *binding;
    if (!m_bScriptAllowed && m_working.IsScript()) {
        // Nothing to run becomes an action without action; a real script
        // keeps the code editor.
        if (m_working.IsInactive())
            m_working.SetValue(CBoundValue::CommandKind(0), "");
        else
            m_bScriptAllowed = TRUE;
    }
    // The first match wins. The event test comes before the constant test, so an event that holds
    // a constant still opens on the actions. What remains is a link, whose kind is the variable's
    // id and whose text gives the sign: "-$" opens as negated, "$" as plain.
    const LONG kind = m_working.GetKind();
    if (kind == CBoundValue::kScript)
        m_nMode = kModeScript;
    else if (CBoundValue::IsCommandKind(kind) || m_nValueType == kValueTypeEvent)
        m_nMode = kModeAction;
    else if (kind == CBoundValue::kConstant)
        m_nMode = kModeConstant;
    else
        m_nMode = m_working.GetValueText().Left(1) == "-" ? kModeNegated : kModeVariable;
}

CBindingEditDlg::~CBindingEditDlg()
{
    // The window must go while the editor object still exists; the member itself is destroyed only
    // after this body has run.
    if (m_pEditor && m_pEditor->GetSafeHwnd())
        m_pEditor->DestroyWindow();
}

// Finds the row by its data because removed modes shift the rows: without "CONST", the mode with
// data 3 sits in row 2.
BOOL CBindingEditDlg::SelectMode(int mode)
{
    for (int i = 0; i < m_modeList.GetCount(); ++i)
        if (static_cast<int>(m_modeList.GetItemData(i)) == mode) {
            m_modeList.SetCurSel(i);
            return TRUE;
        }
    return FALSE;
}

BOOL CBindingEditDlg::OnInitDialog()
{
    CWaitCursor wait;
    CFlexSizeDialog::OnInitDialog();
    m_modeList.SubclassDlgItem(IDC_MODE, this);
    m_choiceList.SubclassDlgItem(IDC_CHOICE, this);
    // All modes are added first, and those that do not fit the value are taken out below. Each
    // removal also moves m_nMode on if it pointed to the removed mode.
    for (int i = 0; i < 5; ++i) {
        const int item = m_modeList.AddString(kModeTexts[i]);
        m_modeList.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    auto removeMode = [this](int mode) {
        for (int i = 0; i < m_modeList.GetCount(); ++i)
            if (static_cast<int>(m_modeList.GetItemData(i)) == mode) {
                m_modeList.DeleteString(static_cast<UINT>(i));
                return;
            }
    };
    const BOOL hasServer = m_pOwner && m_pOwner->GetServer();
    const BOOL eventOrDeclarations = m_nValueType == kValueTypeEvent || m_nValueType == kValueTypeDeclarations;
    // Actions need both an event and a server that can list them.
    if (!(m_nValueType == kValueTypeEvent && hasServer)) {
        removeMode(kModeAction);
        if (m_nMode == kModeAction)
            m_nMode = kModeScript;
    }
    if (!m_bScriptAllowed) {
        removeMode(kModeScript);
        if (m_nMode == kModeScript)
            m_nMode = kModeAction;
    }
    // Links are offered only for plain values of an owner with a server. The constant chosen here
    // as a replacement may itself be removed next, for events and declarations.
    if (eventOrDeclarations || !hasServer) {
        removeMode(kModeVariable);
        removeMode(kModeNegated);
        if (m_nMode == kModeVariable || m_nMode == kModeNegated)
            m_nMode = kModeConstant;
    }
    if (eventOrDeclarations)
        removeMode(kModeConstant);
    // A mode the list no longer offers gives way to the first one left.
    if (!SelectMode(m_nMode) && m_modeList.GetCount() > 0) {
        // For example, a command stored in a plain value with scripts not allowed goes from action
        // to script and back to action, and neither is in the list any more. The first row,
        // "CONST", is taken.
        m_modeList.SetCurSel(0);
        m_nMode = static_cast<int>(m_modeList.GetItemData(0));
    }
    m_modeList.EnableWindow(m_modeList.GetCount() > 1);

    // The fixed lines and the editor must both exist before Transfer(FALSE), which puts head, body
    // and tail into the editor.
    if (m_bScriptAllowed)
        BuildFixedLines();
    m_constantEdit.SubclassDlgItem(IDC_CONSTANT, this);
    m_constantEdit.SetFilter("-.0123456789", 32);
    if (m_bScriptAllowed)
        CreateCodeEditor();
    Transfer(FALSE);
    BOOL focusSet = FALSE;
    // A negative line means none was requested. The jump has to follow Transfer(FALSE), since the
    // text is not in the editor earlier.
    if (m_bScriptAllowed && m_pEditor && m_nLineToSelect >= 0) {
        m_pEditor->GoToLine(m_nLineToSelect, TRUE);
        focusSet = TRUE;
    }

    using H = CHorzFlexConstraint;
    using V = CVertFlexConstraint;
    AddControl(IDC_CHOICE, H::Expand, V::Fixed);
    AddControl(IDC_CONSTANT, H::Expand, V::Fixed);
    // With an editor, extra height goes to it and the buttons keep their vertical place. Without
    // one, the buttons move with the lower edge.
    if (m_bScriptAllowed) {
        AddControl(IDC_ACCEPT, H::Shift, V::Fixed);
        AddControl(IDCANCEL, H::Shift, V::Fixed);
        AddControl(IDC_SEPARATOR, H::Expand, V::Fixed);
        AddControl(IDC_EDITOR, H::Expand, V::Expand);
    } else {
        AddControl(IDC_ACCEPT, H::Fixed, V::Shift);
        AddControl(IDCANCEL, H::Shift, V::Shift);
    }
    // FALSE keeps the dialog manager from setting its default focus, which would undo the jump to
    // the requested line.
    return focusSet || m_nMode == kModeScript ? FALSE : TRUE;
}

void CBindingEditDlg::BuildFixedLines()
{
    // The names of event and arguments come from a binding, so the working copy stands in when the
    // caller passed none.
    BuildBindingFixedLines(m_pOwner, m_pBinding ? m_pBinding : &m_working, m_nValueType, m_nEventId, &m_strHead,
                           &m_strTail);
}

// Puts the code editor in place of a template control, taking over its rectangle and id. On
// failure m_pEditor stays null, a state the other methods test for, and EditorBody then returns
// the stored body.
BOOL CBindingEditDlg::CreateCodeEditor()
{
    CWnd* placeholder = GetDlgItem(IDC_EDITOR);
    if (!placeholder)
        return FALSE;
    CRect rect;
    placeholder->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, but a child window is created in those of its
    // parent.
    ScreenToClient(&rect);
    // The placeholder goes first, so that IDC_EDITOR names one control only.
    placeholder->DestroyWindow();
    m_pEditor = std::make_unique<CBindingCodeEdit>(m_pOwner);
    if (!m_pEditor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN |
                               ES_AUTOVSCROLL | WS_VSCROLL,
                           rect, this, IDC_EDITOR)) {
        m_pEditor.reset();
        return FALSE;
    }
    m_pEditor->Initialize(TRUE);
    CHHVBScriptFormater* formatter = nullptr;
    if (GetSharedScriptFormatter(&formatter))
        m_pEditor->SetFormater(formatter);
    const BOOL debugging = RegisterScriptDebugger(nullptr);
    m_pEditor->EnableBreakpoints(debugging);
    return TRUE;
}

void CBindingEditDlg::ShowControls()
{
    // One list serves links and actions alike; Transfer refills it for the mode before calling
    // this.
    m_choiceList.ShowWindow(m_nMode == kModeNegated || m_nMode == kModeVariable || m_nMode == kModeAction ? SW_SHOW
                                                                                                            : SW_HIDE);
    m_constantEdit.ShowWindow(m_nMode == kModeConstant ? SW_SHOW : SW_HIDE);
    m_constantEdit.EnableWindow(m_nMode == kModeConstant);
    if (m_pEditor) {
        m_pEditor->ShowWindow(m_nMode == kModeScript ? SW_SHOW : SW_HIDE);
        m_pEditor->EnableWindow(m_nMode == kModeScript);
        m_pEditor->EnableBreakpoints(m_nMode == kModeScript && RegisterScriptDebugger(nullptr));
    }
}

CString CBindingEditDlg::EditorBody() const
{
    if (!m_pEditor)
        return m_strBody;
    const CString text = m_pEditor->GetText();
    // The 2 is the line break that DoDataExchange puts between body and tail. With a head of 20, a
    // body of 5 and a tail of 9 characters the text has 36: 36 - 20 - 11 = 5, read from position
    // 20. An empty body gives 0.
    const int tail = m_strTail.GetLength() + 2;
    const int length = text.GetLength() - m_strHead.GetLength() - tail;
    return length > 0 ? text.Mid(m_strHead.GetLength(), length) : CString();
}

void CBindingEditDlg::DoDataExchange(CDataExchange* dx)
{
    CFlexSizeDialog::DoDataExchange(dx);
    // Only the control of the current mode takes part, so a hidden constant field cannot block OK.
    if (m_nMode == kModeConstant) {
        DDX_Text(dx, IDC_CONSTANT, m_strConstant);
        DDV_MaxChars(dx, m_strConstant, kMaxConstantLength);
    }
    if (m_nMode == kModeScript && m_pEditor) {
        if (dx->m_bSaveAndValidate) {
            m_strBody = EditorBody();
            m_pEditor->CopyMarksTo(m_entries);
        } else {
            // The order matters here. The fixed ranges are lifted so the whole text can be
            // replaced, marks are set once their lines exist, and undo is cleared so it cannot
            // step back to the previous contents. Only then are head and tail fixed again.
            m_pEditor->SetEditableRange(0, 0);
            m_pEditor->SetText(m_strHead + m_strBody + kCrLf + m_strTail);
            m_pEditor->SetMarksFrom(m_entries);
            m_pEditor->ResetUndo();
            m_pEditor->SetEditableRange(m_strHead.GetLength(), m_strTail.GetLength());
        }
    }
}

// With FALSE, shows m_working in the controls of the selected mode. With TRUE, validates the
// controls and stores them in m_working; a FALSE result means the dialog must stay open.
BOOL CBindingEditDlg::Transfer(BOOL save)
{
    if (!save) {
        // m_nMode is taken from the list only in this direction, which lets OnModeChanged still
        // see the mode being left.
        const int selected = m_modeList.GetCurSel();
        if (selected >= 0)
            m_nMode = static_cast<int>(m_modeList.GetItemData(selected));
        m_choiceList.ResetContent();
        switch (m_nMode) {
        case kModeConstant:
            m_strConstant = m_working.GetValueText();
            break;
        case kModeScript:
            m_strBody = m_working.GetValueText();
            m_entries.Copy(m_working.GetLineMarks());
            break;
        case kModeAction:
            // A value that is not a command looks for action 0.
            FillActionList(&m_choiceList, m_pOwner, m_working.IsCommand() ? m_working.GetCommandId() : 0);
            break;
        default:
            FillVariableList(&m_choiceList, m_pOwner, static_cast<int>(m_working.GetKind()), m_nVarType);
            break;
        }
        if (!m_bScriptAllowed || m_nMode != kModeScript)
            if (m_pEditor)
                m_pEditor->SetText("");
        ShowControls();
        UpdateData(FALSE);
        if (m_nMode == kModeConstant)
            m_constantEdit.SetFocus();
        else if (m_nMode != kModeScript)
            m_choiceList.SetFocus();
        return TRUE;
    }

    if (!UpdateData(TRUE)) {
        // The input was refused, so the list is set back to the mode whose controls are still
        // shown.
        SelectMode(m_nMode);
        return FALSE;
    }
    switch (m_nMode) {
    case kModeConstant:
        m_working.SetValue(CBoundValue::kConstant, m_strConstant);
        break;
    case kModeScript:
        // Checked before anything is stored, so a script that fails to compile leaves m_working as
        // it was.
        if (!CheckScriptCompiles(this, m_strBody))
            return FALSE;
        m_working.SetExpression(m_strBody);
        m_working.GetLineMarks().Copy(m_entries);
        break;
    case kModeAction: {
        const int item = m_choiceList.GetCurSel();
        // Action ids are kept as 16 bits; no selection means action 0.
        const WORD action = item >= 0 ? static_cast<WORD>(m_choiceList.GetItemData(item)) : 0;
        m_working.SetValue(CBoundValue::CommandKind(action), "");
        break;
    }
    default: {
        // The variable's id becomes the kind and the text carries the sign, the form the
        // constructor reads back. Without a variable the value becomes the constant "0.0", so it
        // opens as a constant next time.
        const int item = m_choiceList.GetCurSel();
        const LONG id = item >= 0 ? static_cast<LONG>(m_choiceList.GetItemData(item)) : 0;
        // "(None)" links nothing.
        if (id != 0 && id != static_cast<LONG>(kIdsNoChoice))
            m_working.SetValue(id, m_nMode == kModeNegated ? "-$" : "$");
        else
            m_working.SetValue(CBoundValue::kConstant, "0.0");
        break;
    }
    }
    return TRUE;
}

// On entry m_nMode is still the mode being left. Its input is saved first, then m_working is
// rewritten for the new mode, and Transfer(FALSE) finally shows that and updates m_nMode. Going
// from script to constant and back therefore brings the script back.
void CBindingEditDlg::OnModeChanged()
{
    // What the editor holds stays for a return to the script.
    if (m_nMode == kModeScript && m_pEditor) {
        m_strBody = EditorBody();
        m_pEditor->CopyMarksTo(m_entries);
    } else if (m_nMode == kModeConstant && m_constantEdit.GetSafeHwnd()) {
        // Read directly, without the length check, so that an overlong constant does not prevent
        // leaving the mode.
        m_constantEdit.GetWindowText(m_strConstant);
    }
    const int selected = m_modeList.GetCurSel();
    const int mode = selected >= 0 ? static_cast<int>(m_modeList.GetItemData(selected)) : m_nMode;
    switch (mode) {
    case kModeConstant:
        m_working.SetValue(CBoundValue::kConstant, m_strConstant);
        break;
    case kModeScript:
        m_working.SetExpression(m_strBody);
        m_working.GetLineMarks().Copy(m_entries);
        break;
    case kModeAction:
        // A chosen action is not remembered, unlike the script and the constant: returning to this
        // mode starts at action 0.
        m_working.SetValue(CBoundValue::CommandKind(0), "");
        break;
    default:
        m_working.SetValue(static_cast<LONG>(kIdsNoChoice), mode == kModeNegated ? "-$" : "$");
        break;
    }
    Transfer(FALSE);
}

void CBindingEditDlg::OnAccept() { OnOK(); }

void CBindingEditDlg::OnOK()
{
    if (!Transfer(TRUE))
        return;
    // The caller's value changes here and nowhere else, so Cancel needs no undoing.
    if (m_pBinding)
        *m_pBinding = m_working;
    // Ends the dialog directly, as Transfer has already exchanged and validated the data.
    EndDialog(IDOK);
}

void CBindingEditDlg::OnRButtonDown(UINT flags, CPoint point)
{
    if (m_pEditor && m_pEditor->GetSafeHwnd() && m_pEditor->IsWindowVisible()) {
        // The point is relative to the dialog, but the editor expects its own coordinates, so it
        // is converted by way of the screen.
        CPoint at = point;
        ClientToScreen(&at);
        m_pEditor->ScreenToClient(&at);
        m_pEditor->SendMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(at.x, at.y));
        return;
    }
    CFlexSizeDialog::OnRButtonDown(flags, point);
}

// editorLine counts from 0. A line outside the editor, as for an error in the generated
// declarations, leaves the caret alone, but the message still appears. The line is selected before
// the box opens, and the focus returns to the editor once it closes.
void CBindingEditDlg::ShowCompileError(int editorLine, const CString& message)
{
    m_strLastError = message;
    if (m_pEditor && m_pEditor->GetSafeHwnd() && editorLine >= 0 && editorLine < m_pEditor->GetLineCount())
        m_pEditor->GoToLine(editorLine + 1, TRUE);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    if (m_pEditor && m_pEditor->GetSafeHwnd())
        m_pEditor->SetFocus();
}

// --- The check ---------------------------------------------------------------------------------

BOOL CheckScriptCompiles(CBindingEditDlg* dialog, const CString& body)
{
    if (!dialog)
        return FALSE;
    CWaitCursor wait;
    CHyperBaseOb* owner = dialog->GetOwner();
    CHyperRunView* view = RunViewOf(owner);
    // The running script must be shut down before the view's code is generated; if that is
    // refused, the check counts as failed and the dialog stays open.
    if (view && !view->ShutdownScript(TRUE))
        return FALSE;

    // Read once, so that writing and loading below use the same target.
    const BOOL toFile = IsScriptCheckDebugFileOn();
    const CString debugPath = toFile ? GetScriptCheckDebugFilePath() : CString();
    CMemFile memory;
    CFile file;
    if (toFile && (debugPath.IsEmpty() || !file.Open(debugPath, CFile::modeCreate | CFile::modeWrite |
                                                                    CFile::typeBinary)))
        return FALSE;
    CFile* target = toFile ? static_cast<CFile*>(&file) : static_cast<CFile*>(&memory);

    // What the form's running script holds, limited to this procedure.
    CMemFile before; // the declarations, to count the lines ahead of the editor's
    // Each generating step runs only if those before it succeeded.
    BOOL written = TRUE;
    CString procedure;
    try {
        // The procedure as the editor shows it: its fixed lines around the body.
        procedure = dialog->GetHeadText() + body + kCrLf + dialog->GetTailText();
        if (dialog->GetHeadText().IsEmpty() && dialog->GetTailText().IsEmpty())
            procedure = body + kCrLf;
        int hiddenHeadLines = 0;
        // Without a view, only the procedure built above is compiled, and no lines precede it.
        if (view) {
            CMapStringToPtr names;
            written = view->DeclareVariables(&names, &before);
            if (written)
                written = view->DeclareObjects(nullptr, &before, FALSE);
            if (written) {
                view->AddCodeSegment(kIdsSegmentVariableDeclarations);
                written = view->AppendDeclarations(&before, nullptr);
                view->AddCodeSegment(kIdsSegmentGlobalDeclarations);
            }
            // The form's global code, then the procedure, as the run writes
            // them: the form's declarations edited here stand in for its own.
            CMemFile generated;
            if (written && dialog->GetValueType() == CBindingEditDlg::kValueTypeDeclarations) {
                written = view->AppendGeneralSection(body, &generated, nullptr);
                // The editor's head comment is not part of the script.
                hiddenHeadLines = CountLineFeeds(dialog->GetHeadText());
            } else if (written) {
                // The global code goes into before, so its lines count as ahead of the editor. The
                // procedure goes into generated, which is not counted.
                written = view->AppendGeneralSection(nullptr, &before, nullptr);
                // A copy is handed over, so generating the procedure cannot alter the dialog's
                // value.
                CBoundValue working(dialog->GetWorkingBinding());
                if (written)
                    written = view->AppendEventProcedure(owner, &working, dialog->GetValueType(),
                                                         dialog->GetEventId(), dialog->GetProcedureNumber(), body,
                                                         &generated);
            }
            procedure = Text(generated);
        }
        if (written) {
            const CString declarations = Text(before);
            WriteText(target, declarations);
            WriteText(target, procedure);
            g_nLinesBeforeEditor = CountLineFeeds(declarations) - hiddenHeadLines;
        }
        // The file must be closed before LoadScriptSource reads it. This happens inside the try
        // because closing can still fail while writing out data.
        if (toFile)
            file.Close();
    } catch (const CFileException&) {
        written = FALSE;
        // Abort closes the file without throwing, so this handler cannot raise a second exception.
        if (toFile)
            file.Abort();
    }
    if (view && !written) {
        // The failed steps may have left the view partly prepared, so its script is shut down once
        // more.
        view->ShutdownScript(FALSE);
        return FALSE;
    }
    if (!written)
        return FALSE;

    CScriptContext* context = nullptr;
    if (!CreateScriptContext(nullptr, nullptr, &context) || !context)
        return FALSE;
    // The handler must be in place before compiling, since it is the way errors reach the editor.
    SetScriptErrorHandler(context, RelayCheckError);
    BOOL loaded = FALSE;
    if (toFile)
        loaded = LoadScriptSource(context, debugPath); // what was written there
    else
        loaded = SetScriptSource(context, Text(memory));
    // Starts as failed, so a source that cannot be loaded does not pass the check.
    BOOL failed = TRUE;
    if (loaded) {
        // Set only around the compilation and then restored, so the handler never keeps a pointer
        // to a dialog whose check is over.
        CBindingEditDlg* previous = g_pChecking;
        g_pChecking = dialog;
        // CompileScriptSource returns TRUE for failure. Errors are shown during this call, through
        // RelayCheckError.
        failed = CompileScriptSource(context);
        g_pChecking = previous;
    }
    DeleteScriptContext(context);
    return !failed;
}

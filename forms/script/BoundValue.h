#pragma once
// What a form object keeps for each of its events (Click, MouseDown...) and
// for several properties (Actif, Visible): a constant, a piece of script (an
// event procedure body or an expression procedure), a link to a run-time
// variable of the form's server, or a server command. The value also knows
// how its event is named in the script, which arguments its procedure
// takes, and the line marks (breakpoints, bookmarks) the user set in its text.

#include "forms/script/EventProcedureText.h"

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/LineMarks.h"
#include "platform/interpreter/Variant.h"

// String ids of the event names the bindings know themselves; the string
// after an event's name is its procedure's argument list, which a binding
// whose argument list is "*" takes.
inline constexpr UINT kIdsEvent = 27391;             // "Event"
inline constexpr UINT kIdsFirstGenericEvent = 27392; // "Event1" ... "Event32", for ActiveX events
inline constexpr UINT kIdsLastGenericEvent = 27423;
inline constexpr UINT kIdsEventDblClick = 27432;
inline constexpr UINT kIdsEventMouseDown = 27434;
inline constexpr UINT kIdsEventMouseMove = 27436;
inline constexpr UINT kIdsEventMouseUp = 27438;
inline constexpr UINT kIdsEventDragOver = 27466;
inline constexpr UINT kIdsEventDragDrop = 27468;

class CArchive;
class CFormSite;
class CHyperVBPSOb;
class CVarGet;

class CBoundValue : public CObject {
public:
    // Kinds. Any kind but these and the commands is the 16-bit id of a
    // run-time variable.
    static constexpr LONG kConstant = 0;
    static constexpr LONG kScript = -1;
    static constexpr LONG kUnbound = -2;
    // A command: these upper 16 bits, the command id (0: none) below.
    static constexpr DWORD kCommandMark = 0xFFFE0000u;
    static constexpr LONG CommandKind(WORD id) { return static_cast<LONG>(kCommandMark | id); }
    static constexpr BOOL IsCommandKind(LONG kind) { return (static_cast<DWORD>(kind) & 0xFFFF0000u) == kCommandMark; }
    static constexpr BOOL IsVariableKind(LONG kind)
    {
        return kind != kConstant && kind != kScript && kind != kUnbound && !IsCommandKind(kind);
    }

    // The constant "0.0".
    CBoundValue();
    // As operator=: the owner, procedure name, link and caches are not copied.
    CBoundValue(const CBoundValue& other);
    ~CBoundValue() override = default;

    // Behind a tag of version 1: kind, text, the signature flag, the event
    // name and argument list when the flag is set, the line marks. A value
    // read without tag keeps only kind and text.
    void Serialize(CArchive& ar) override;

    // The value as an integer: the constant's cache, the script procedure's
    // result, or the linked variable's value (negated by a leading "-").
    virtual LONG GetLong(DISPPARAMS* arguments = nullptr);
    virtual double GetDouble(DISPPARAMS* arguments = nullptr);
    // The value as text, numbers and variables formatted with `format`
    // (the variables' short formats, "8.3"; null or empty: the default form).
    virtual CString* GetText(CString* out, const char* format = nullptr, DISPPARAMS* arguments = nullptr);
    // TRUE when there is nothing to run: no script beyond blanks and
    // comments, and no command.
    virtual BOOL IsEmpty() const;
    // What the property box shows; "(None)" when that is empty.
    virtual CString* GetDisplayText(CString* out, CFormSite* site) const;
    // Runs the script procedure, or the command through the owner's server.
    // A script procedure that fails raises the end-run exception
    // (CNotSupportedException). TRUE.
    virtual BOOL Execute(DISPPARAMS* arguments = nullptr);
    // Kind, text, signature flag, event name and argument list (case counts).
    virtual BOOL IsEqual(const CBoundValue& other) const;
    virtual BOOL IsDifferent(const CBoundValue& other) const { return !IsEqual(other); }

    // The names the ActiveX objects use for IsEmpty and Execute.
    BOOL IsInactive() const { return IsEmpty(); }
    BOOL Fire(DISPPARAMS* arguments = nullptr) { return Execute(arguments); }

    // Copies kind, text, signature and line marks.
    CBoundValue& operator=(const CBoundValue& other);

    // `text` null: "0.0". A constant also refreshes its number caches.
    void SetValue(LONG kind, const char* text = nullptr);
    // A script with `text` (null: empty).
    void SetExpression(const char* text = nullptr);
    // The signature: an explicit event name and argument list ("*": the
    // string after the event name's); `flag` non-zero archives them.
    void SetSignature(LONG flag, const CString& eventName, const CString& argumentList);

    // Binds the value to `owner` under the event named by string id
    // `eventNameId`: a script gets its procedure name (object code, "_",
    // event name, and "_index" when `index` is not 0), a variable link
    // looks its variable up in the server of the owner's view.
    void Attach(CHyperVBPSOb* owner, int eventNameId, int index = 0);
    // Forgets the owner and the linked variable.
    void Detach();
    // The script procedure's result in `out` (cleared first; Empty when
    // nothing ran); a failing call raises the end-run exception.
    void Evaluate(VARIANT* out, DISPPARAMS* arguments = nullptr);

    // The event's name in the script: "Event" + the explicit name for the
    // generic events, else the string of `eventNameId` (empty for 0, -1, -2).
    CString* GetEventName(CString* out, int eventNameId) const;
    // The procedure's argument list without "ByVal " and types, keeping its
    // parentheses and spacing: "(Button, Shift,  X, Y)".
    CString* GetArgumentList(CString* out, int eventNameId) const;

    LONG GetKind() const { return m_nKind; }
    const CString& GetValueText() const { return m_strText; }
    BOOL IsScript() const { return m_nKind == kScript; }
    BOOL IsConstant() const { return m_nKind == kConstant; }
    BOOL IsCommand() const { return IsCommandKind(m_nKind); }
    BOOL IsVariableLink() const { return IsVariableKind(m_nKind); }
    WORD GetCommandId() const { return static_cast<WORD>(m_nKind & 0xFFFF); }
    LONG GetSignatureFlag() const { return m_nHasSignature; }
    const CString& GetEventNameMember() const { return m_strEventName; }
    const CString& GetArgumentListMember() const { return m_strArgumentList; }
    CLineMarkArray& GetLineMarks() { return m_lineMarks; }
    const CLineMarkArray& GetLineMarks() const { return m_lineMarks; }
    CHyperVBPSOb* GetOwner() const { return m_pOwner; }
    const CString& GetProcedureName() const { return m_strProcedureName; }
    CVarGet* GetLinkedVariable() const { return m_pVariable; }

private:
    void RefreshCaches();
    BOOL IsNegated() const { return !m_strText.IsEmpty() && m_strText[0] == '-'; }
    // The linked variable's value through the getter of its type (0
    // without a link or for another type), negated by a leading "-".
    LONG VariableLong() const;
    double VariableDouble() const;
    // The site of the owner, through which the script procedure runs; null
    // without owner or site.
    CFormSite* OwnerSite() const;

    CHyperVBPSOb* m_pOwner = nullptr; // not owned
    CString m_strProcedureName;
    CVarGet* m_pVariable = nullptr; // not owned
    LONG m_nKind = kConstant;
    CString m_strText = "0.0";
    LONG m_nHasSignature = 0;
    CString m_strEventName;
    CString m_strArgumentList;
    CLineMarkArray m_lineMarks;
    double m_dValue = 0.0;
    LONG m_nValue = 0;
};

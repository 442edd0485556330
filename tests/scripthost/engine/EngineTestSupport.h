#pragma once
// What the engine host's tests share: a button a script reaches by name
// (it records every put and can throw from a member), and an error as an
// engine reports it, for driving the host's error decisions directly.

#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/HostObject.h"

#include "platform/core/Exception.h"

#include <vector>

namespace enginetest {

// "Caption" (read and write) records its puts; "Fail" throws the
// not-supported exception, as a member ending a form's run does.
class CTestButton : public CScriptObjectBase {
public:
    struct Put {
        CString member;
        WORD flags;
        CString value;
    };
    std::vector<Put> puts;
    CString caption;

    const ScriptMemberTable* GetMemberTable() const override;

    HRESULT Caption(ScriptCall& call)
    {
        if (call.IsPut()) {
            ScriptValue text;
            HRESULT hr = text.ChangeType(VT_BSTR, &call.Value());
            if (FAILED(hr))
                return hr;
            caption = VariantString(text);
            puts.push_back({"Caption", call.Flags(), caption});
            return S_OK;
        }
        ScriptValue value(caption);
        value.Detach(&call.Result());
        return S_OK;
    }
    HRESULT Fail(ScriptCall&) { throw CNotSupportedException(); }
};

inline const ScriptMemberTable* CTestButton::GetMemberTable() const
{
    static const ScriptMemberEntry members[] = {
        {"Caption", 1, ScriptMemberKind::Property, VT_BSTR, {}, ScriptMember<CTestButton, &CTestButton::Caption>,
         ScriptMember<CTestButton, &CTestButton::Caption>},
        {"Fail", 2, ScriptMemberKind::Method, VT_EMPTY, {}, ScriptMember<CTestButton, &CTestButton::Fail>, nullptr},
    };
    static const ScriptMemberTable table = {&CScriptObjectBase::memberTable, members};
    return &table;
}

// One error as an engine hands it to its site; lives on the caller's stack.
class CFakeScriptError final : public IActiveScriptError {
public:
    CFakeScriptError(ULONG line, LONG column, const CString& sourceLine, const CString& description)
        : m_line(line), m_column(column), m_sourceLine(sourceLine), m_description(description)
    {
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetExceptionInfo(EXCEPINFO* out) override
    {
        *out = EXCEPINFO();
        out->scode = ScriptErrorCode(5);
        out->bstrDescription = m_description;
        return S_OK;
    }
    HRESULT GetSourcePosition(DWORD* sourceContext, ULONG* line, LONG* charPosition) override
    {
        *sourceContext = 0;
        *line = m_line;
        *charPosition = m_column;
        return S_OK;
    }
    HRESULT GetSourceLineText(CString* line) override
    {
        if (m_sourceLine.IsEmpty())
            return E_FAIL;
        *line = m_sourceLine;
        return S_OK;
    }

private:
    ULONG m_line;
    LONG m_column;
    CString m_sourceLine;
    CString m_description;
};

} // namespace enginetest

// A binding (event procedure or expression) as archived (encodings of
// platform/core/Archive.cpp):
//   DWORD tag 0xBACDCD00 | version (forms/script/ObjectArchiveTag.h; none in older files)
//   LONG kind, CString text
//   version >= 1: LONG signature flag, [CString event name, CString argument
//     list], count, then per line mark LONG line, LONG position, LONG bits
#include "forms/script/BoundValue.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/script/FormSite.h"
#include "forms/script/HyperServer.h"
#include "forms/script/HyperVBPSOb.h"
#include "forms/script/VariableText.h"
#include "forms/script/Variables.h"

#include "forms/script/IdentifierRules.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFirstGenericEvent = static_cast<int>(kIdsFirstGenericEvent);
constexpr int kLastGenericEvent = static_cast<int>(kIdsLastGenericEvent);
constexpr int kBindingVersion = 1;

// C atol, saturating instead of overflowing.
LONG ReadLong(const char* text)
{
    const long long n = std::strtoll(text, nullptr, 10);
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<LONG>(n);
}

// floor(value + 0.5), saturating (NaN gives 0).
LONG RoundToLong(double value)
{
    const double rounded = std::floor(value + 0.5);
    if (!(rounded == rounded))
        return 0;
    if (rounded >= 2147483647.0)
        return INT32_MAX;
    if (rounded <= -2147483648.0)
        return INT32_MIN;
    return static_cast<LONG>(rounded);
}

// A script's number formatted as the kit's variables format theirs.
class HeldLong : public CGetLong {
public:
    explicit HeldLong(LONG value) : m_value(value) {}
    LONG GetLongValue(BOOL) const override { return m_value; }

private:
    LONG m_value;
};

class HeldDouble : public CGetDouble {
public:
    explicit HeldDouble(double value) : m_value(value) {}
    double GetDoubleValue(BOOL) const override { return m_value; }

private:
    double m_value;
};

// Collects the name the server's command list gives one command.
class CommandNameFinder : public IVarCommandList {
public:
    explicit CommandNameFinder(WORD id) : m_id(id) {}
    void AddEntry(UINT stringId, LONG data) override
    {
        if (!m_found && data == m_id) {
            m_name = AfxLoadString(stringId);
            m_found = true;
        }
    }
    void AddEntry(const CString& text, LONG data) override
    {
        if (!m_found && data == m_id) {
            m_name = text;
            m_found = true;
        }
    }
    bool Found() const { return m_found; }
    const CString& Name() const { return m_name; }

private:
    LONG m_id;
    CString m_name;
    bool m_found = false;
};

CHyperServer* SiteServer(CFormSite* site) { return site ? site->GetServer() : nullptr; }

void RemoveAll(CString& text, const char* what)
{
    const int length = static_cast<int>(std::strlen(what));
    for (int at = text.Find(what); at >= 0; at = text.Find(what, at))
        text.Delete(at, length);
}

// Each " As " and the type name behind it, up to the next "," or ")".
void RemoveTypes(CString& text)
{
    for (int at = text.Find(" As "); at >= 0; at = text.Find(" As ", at)) {
        int end = at + 4;
        while (end < text.GetLength() && text[end] != ',' && text[end] != ')')
            ++end;
        text.Delete(at, end - at);
    }
}

} // namespace

CBoundValue::CBoundValue() = default;

CBoundValue::CBoundValue(const CBoundValue& other)
    : CObject()
{
    *this = other;
}

CBoundValue& CBoundValue::operator=(const CBoundValue& other)
{
    if (this == &other)
        return *this;
    m_nKind = other.m_nKind;
    m_strText = other.m_strText;
    m_nHasSignature = other.m_nHasSignature;
    m_strEventName = other.m_strEventName;
    m_strArgumentList = other.m_strArgumentList;
    m_lineMarks.SetSize(0);
    m_lineMarks.Append(other.m_lineMarks);
    return *this;
}

void CBoundValue::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, kBindingVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_nKind << m_strText << m_nHasSignature;
        if (m_nHasSignature)
            ar << m_strEventName << m_strArgumentList;
        ar.WriteCount(static_cast<DWORD>(m_lineMarks.GetSize()));
        for (int i = 0; i < m_lineMarks.GetSize(); ++i) {
            const LineMark& mark = m_lineMarks[i];
            ar << static_cast<LONG>(mark.line) << static_cast<LONG>(mark.position) << static_cast<LONG>(mark.bits);
        }
        return;
    }

    tag.Read();
    const int version = tag.GetVersion();
    ar >> m_nKind >> m_strText;
    m_nHasSignature = 0;
    m_strEventName.Empty();
    m_strArgumentList.Empty();
    m_lineMarks.SetSize(0);
    if (version >= 1) {
        ar >> m_nHasSignature;
        if (m_nHasSignature)
            ar >> m_strEventName >> m_strArgumentList;
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, 12);
        m_lineMarks.SetSize(static_cast<int>(count));
        for (DWORD i = 0; i < count; ++i) {
            LONG line = 0;
            LONG position = 0;
            LONG bits = 0;
            ar >> line >> position >> bits;
            m_lineMarks[static_cast<int>(i)] = LineMark{line, position, bits};
        }
    }
    // A constant read is usable before the run attaches it.
    if (m_nKind == kConstant)
        RefreshCaches();
}

void CBoundValue::RefreshCaches()
{
    m_dValue = ParseVarDouble(m_strText);
    m_nValue = ReadLong(m_strText);
}

void CBoundValue::SetValue(LONG kind, const char* text)
{
    // Another kind is linked again by the next Attach, never to the old variable.
    if (kind != m_nKind)
        m_pVariable = nullptr;
    m_nKind = kind;
    m_strText = text ? text : "0.0";
    if (m_nKind == kConstant)
        RefreshCaches();
}

void CBoundValue::SetExpression(const char* text)
{
    m_pVariable = nullptr;
    m_nKind = kScript;
    m_strText = text ? text : "";
}

void CBoundValue::SetSignature(LONG flag, const CString& eventName, const CString& argumentList)
{
    m_nHasSignature = flag;
    m_strEventName = eventName;
    m_strArgumentList = argumentList;
}

void CBoundValue::Detach()
{
    m_pOwner = nullptr;
    m_pVariable = nullptr;
}

void CBoundValue::Attach(CHyperVBPSOb* owner, int eventNameId, int index)
{
    m_pOwner = owner;
    if (m_nKind == kConstant) {
        RefreshCaches();
    } else if (m_nKind == kScript) {
        m_strProcedureName.Empty();
        if (!IsEmpty() && owner) {
            CString eventName;
            GetEventName(&eventName, eventNameId);
            BuildMemberName(&m_strProcedureName, owner->GetObjectCode(), eventName, index, '_');
        }
    } else if (IsVariableKind(m_nKind)) {
        // A link left from another view would point into its server.
        m_pVariable = nullptr;
        if (CHyperServer* server = owner ? owner->GetServer() : nullptr)
            m_pVariable = server->FindVariable(static_cast<WORD>(m_nKind), owner->GetLocalsBase());
    }
}

CString* CBoundValue::GetEventName(CString* out, int eventNameId) const
{
    if (!m_strEventName.IsEmpty() && eventNameId >= kFirstGenericEvent && eventNameId <= kLastGenericEvent)
        *out = AfxLoadString(kIdsEvent) + m_strEventName;
    else if (eventNameId == 0 || eventNameId == -1 || eventNameId == -2)
        *out = m_strEventName.IsEmpty() ? CString() : AfxLoadString(kIdsEvent);
    else
        *out = AfxLoadString(static_cast<UINT>(eventNameId));
    return out;
}

CString* CBoundValue::GetArgumentList(CString* out, int eventNameId) const
{
    CString list = m_strArgumentList;
    if (!list.IsEmpty() && list[0] == '*')
        list = AfxLoadString(static_cast<UINT>(eventNameId + 1));
    RemoveAll(list, "ByVal ");
    RemoveTypes(list);
    *out = list;
    return out;
}

BOOL CBoundValue::IsEmpty() const
{
    if (m_nKind == kScript)
        return IsBlankScriptText(m_strText);
    if (IsCommandKind(m_nKind))
        return GetCommandId() == 0;
    return TRUE;
}

BOOL CBoundValue::IsEqual(const CBoundValue& other) const
{
    return m_nKind == other.m_nKind && m_strText == other.m_strText && m_nHasSignature == other.m_nHasSignature
        && m_strEventName == other.m_strEventName && m_strArgumentList == other.m_strArgumentList;
}

LONG CBoundValue::VariableLong() const
{
    if (!m_pVariable)
        return 0;
    DWORD value = 0;
    switch (m_pVariable->GetVarType()) {
    case kVarTypeBool:
        value = m_pVariable->GetBoolValue(TRUE) ? 1u : 0u;
        break;
    case kVarTypeDword:
        value = m_pVariable->GetDwordValue(TRUE);
        break;
    case kVarTypeLong:
        value = static_cast<DWORD>(m_pVariable->GetLongValue(TRUE));
        break;
    default:
        break;
    }
    // Negated bitwise, so that the most negative long stays itself.
    return static_cast<LONG>(IsNegated() ? 0u - value : value);
}

double CBoundValue::VariableDouble() const
{
    if (!m_pVariable)
        return 0.0;
    double value = 0.0;
    switch (m_pVariable->GetVarType()) {
    case kVarTypeBool:
        value = m_pVariable->GetBoolValue(TRUE) ? 1.0 : 0.0;
        break;
    case kVarTypeDword:
        value = static_cast<double>(m_pVariable->GetDwordValue(TRUE));
        break;
    case kVarTypeLong:
        value = static_cast<double>(m_pVariable->GetLongValue(TRUE));
        break;
    case kVarTypeDouble:
        value = m_pVariable->GetDoubleValue(TRUE);
        break;
    default:
        break;
    }
    return IsNegated() ? -value : value;
}

LONG CBoundValue::GetLong(DISPPARAMS* arguments)
{
    if (m_nKind == kConstant)
        return m_nValue;
    if (m_nKind == kScript) {
        VARIANT v;
        Evaluate(&v, arguments);
        LONG result = 0;
        switch (v.vt) {
        case VT_I2:
            result = v.iVal;
            break;
        case VT_I4:
            result = v.lVal;
            break;
        case VT_R8:
            result = RoundToLong(v.dblVal);
            break;
        case VT_BSTR:
            result = ReadLong(VariantString(v));
            break;
        default:
            break;
        }
        VariantClear(&v);
        return result;
    }
    if (IsVariableKind(m_nKind))
        return VariableLong();
    return 0;
}

double CBoundValue::GetDouble(DISPPARAMS* arguments)
{
    if (m_nKind == kConstant)
        return m_dValue;
    if (m_nKind == kScript) {
        VARIANT v;
        Evaluate(&v, arguments);
        double result = 0.0;
        switch (v.vt) {
        case VT_I2:
            result = v.iVal;
            break;
        case VT_I4:
            result = v.lVal;
            break;
        case VT_R8:
            result = v.dblVal;
            break;
        case VT_BSTR:
            result = ParseVarDouble(VariantString(v));
            break;
        default:
            break;
        }
        VariantClear(&v);
        return result;
    }
    if (IsVariableKind(m_nKind))
        return VariableDouble();
    return 0.0;
}

CString* CBoundValue::GetText(CString* out, const char* format, DISPPARAMS* arguments)
{
    if (m_nKind == kConstant) {
        *out = m_strText;
    } else if (m_nKind == kScript) {
        VARIANT v;
        Evaluate(&v, arguments);
        switch (v.vt) {
        case VT_I2:
            HeldLong(v.iVal).FormatValue(out, format);
            break;
        case VT_I4:
            HeldLong(v.lVal).FormatValue(out, format);
            break;
        case VT_R8:
            HeldDouble(v.dblVal).FormatValue(out, format);
            break;
        case VT_BSTR:
            *out = VariantString(v);
            break;
        default:
            out->Empty();
            break;
        }
        VariantClear(&v);
    } else if (IsVariableKind(m_nKind) && m_pVariable) {
        m_pVariable->FormatValue(out, format);
    } else {
        out->Empty();
    }
    return out;
}

CString* CBoundValue::GetDisplayText(CString* out, CFormSite* site) const
{
    out->Empty();
    if (m_nKind == kConstant) {
        *out = m_strText;
    } else if (m_nKind == kScript) {
        *out = m_strText;
    } else if (IsCommandKind(m_nKind)) {
        const WORD id = GetCommandId();
        CommandNameFinder finder(id);
        CHyperServer* server = SiteServer(site);
        if (server && id != 0)
            server->FillCommandList(&finder);
        *out = finder.Found() ? finder.Name() : AfxLoadString(id);
    } else if (IsVariableKind(m_nKind)) {
        CString name;
        if (CHyperServer* server = SiteServer(site)) {
            if (server->GetVariableName(&name, static_cast<WORD>(m_nKind), site->GetVarServerView()))
                *out = IsNegated() ? CString("- ") + name : name;
        }
    }
    if (out->IsEmpty())
        *out = AfxLoadString(kIdsNone);
    return out;
}

CFormSite* CBoundValue::OwnerSite() const { return m_pOwner ? m_pOwner->GetSite() : nullptr; }

void CBoundValue::Evaluate(VARIANT* out, DISPPARAMS* arguments)
{
    VariantClear(out);
    if (m_nKind != kScript || IsEmpty())
        return;
    CFormSite* site = OwnerSite();
    if (site && site->Running().CallScriptProcedure(m_strProcedureName, out, arguments) != 0)
        AfxThrowNotSupportedException();
}

BOOL CBoundValue::Execute(DISPPARAMS* arguments)
{
    if (m_nKind == kScript) {
        if (IsEmpty())
            return TRUE;
        CFormSite* site = OwnerSite();
        if (site && site->Running().CallScriptProcedure(m_strProcedureName, nullptr, arguments) != 0)
            AfxThrowNotSupportedException();
    } else if (IsCommandKind(m_nKind) && GetCommandId() != 0) {
        if (CHyperServer* server = m_pOwner ? m_pOwner->GetServer() : nullptr)
            server->ExecuteCommand(GetCommandId(), reinterpret_cast<LPARAM>(m_pOwner));
    }
    return TRUE;
}

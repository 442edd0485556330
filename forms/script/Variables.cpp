/*
 * Implements the run-time variables of forms: read-only CGet classes, settable CVar classes, and
 * the tables through which scripts reach them. Values from typed text, archives, scripts and other
 * variables are converted per class; SetValue and SetData stamp the server's clock through Touch.
 * FormatValue and IsSetWithin use that stamp to tell a current value from one that is not
 * available. Without a server, which SetBinding supplies, the stamp stays as it is.
 * CVarDoubleArray adds a recorded history with replay, CVarBinary a byte buffer shown as
 * hexadecimal.
 */
#include "forms/script/Variables.h"

#include "forms/script/HyperServer.h"
#include "forms/script/VariableText.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CVarGet, CCmdTarget, 0)
IMPLEMENT_SERIAL(CGetBool, CVarGet, 0)
IMPLEMENT_SERIAL(CGetDword, CVarGet, 0)
IMPLEMENT_SERIAL(CGetLong, CVarGet, 0)
IMPLEMENT_SERIAL(CGetDouble, CVarGet, 0)
IMPLEMENT_SERIAL(CGetString, CVarGet, 0)
IMPLEMENT_SERIAL(CVarSet, CVarGet, 0)
IMPLEMENT_SERIAL(CVarBool, CVarSet, 0)
IMPLEMENT_SERIAL(CVarDword, CVarSet, 0)
IMPLEMENT_SERIAL(CVarLong, CVarSet, 0)
IMPLEMENT_SERIAL(CVarDouble, CVarSet, 0)
IMPLEMENT_SERIAL(CVarDoubleArray, CVarDouble, 0)
IMPLEMENT_SERIAL(CVarString, CVarSet, 0)
IMPLEMENT_SERIAL(CVarBinary, CVarSet, 0)

namespace {

constexpr UINT kIdsNo = 26626;           // "Non"
constexpr UINT kIdsYes = 26627;          // "Oui"

// C atol, without the undefined behaviour of an overflow: saturates.
long ReadLong(const char* text)
{
    // strtoll saturates at its own range; the tests below matter where long is narrower. Text
    // without a leading number reads as 0.
    const long long n = std::strtoll(text, nullptr, 10);
    if (n > LONG_MAX)
        return LONG_MAX;
    if (n < LONG_MIN)
        return LONG_MIN;
    return static_cast<long>(n);
}

// C atoi, saturating.
LONG ReadInt(const char* text)
{
    const long n = ReadLong(text);
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<LONG>(n);
}

CString NotAvailableText(const VarFormat& format)
{
    // The leading number serves as width alone: "8.3" pads to eight, while its precision would cut
    // the text to three characters. A 0 is dropped as a flag and leaves a plain %s.
    return FormatVarText(std::to_string(format.leadingNumber), AfxLoadString(kIdsNotAvailable));
}

CString YesNoText(const VarFormat& format, bool value)
{
    return FormatVarText(format.middle, AfxLoadString(value ? kIdsYes : kIdsNo));
}

// Booleans and integers: "$" shows the yes/no text of value != 0.
CString IntegerText(const char* formatText, LONG value)
{
    const VarFormat format = ParseVarFormat(formatText);
    // With "5$" a value of 2 shows the yes text in a width of five.
    if (format.dollar)
        return YesNoText(format, value != 0);
    return FormatVarNumber(format.middle, "ld", static_cast<long>(value));
}

CString DoubleText(const char* formatText, double value)
{
    const VarFormat format = ParseVarFormat(formatText);
    // "8.3" prints 2.5 as three blanks and "2.500"; trimming turns the last two zeros into blanks,
    // so columns keep their width. An empty format prints "2.500000" and is cut to "2.5".
    const CString text = FormatVarNumber(format.middle, "lf", value);
    // "8.03" still means three decimals to printf but keeps the zeros: "2.500" stays.
    if (KeepsDecimalZeros(format.middle.c_str()))
        return text;
    // The terminator is copied as well: the trimming needs it, and a NUL fill may set an earlier
    // one, hence the new strlen.
    std::vector<char> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
    TrimDecimalZeros(buffer.data(), format.middle.empty() ? '\0' : ' ', FALSE);
    return CString(buffer.data(), static_cast<int>(std::strlen(buffer.data())));
}

// A character that is no hexadecimal digit counts as 0.
int HexDigit(char c) { return std::max(0, HexDigitValue(c)); }

constexpr ScriptMemberEntry kVarGetMembers[] = {
    {"GetVarID", kDispidGetVarID, ScriptMemberKind::Method, VT_I4, {}, &ScriptMember<CVarGet, &CVarGet::ScriptGetVarID>,
     nullptr},
    {"IsSetWithin", kDispidIsSetWithin, ScriptMemberKind::Method, VT_BOOL, {},
     &ScriptMember<CVarGet, &CVarGet::ScriptIsSetWithin>, nullptr},
    {"CanSet", kDispidCanSet, ScriptMemberKind::Method, VT_BOOL, {}, &ScriptMember<CVarGet, &CVarGet::ScriptCanSet>,
     nullptr},
    {"CanUseGUI", kDispidCanUseGUI, ScriptMemberKind::Method, VT_BOOL, {},
     &ScriptMember<CVarGet, &CVarGet::ScriptCanUseGUI>, nullptr},
};
constexpr ScriptMemberEntry kVarSetMembers[] = {
    {"TimeSinceTouch", kDispidTimeSinceTouch, ScriptMemberKind::Method, VT_I4, {},
     &ScriptMember<CVarSet, &CVarSet::ScriptTimeSinceTouch>, nullptr},
};
constexpr ScriptMemberFn kPut = &ScriptMember<CVarGet, &CVarGet::ScriptPut>;
// The value tables are shared by the read-only and the settable class of a type, which works
// because their functions are bound to CVarGet.
constexpr ScriptMemberEntry kBoolValue[] = {
    {"Value", kDispidValue, ScriptMemberKind::Property, VT_BOOL, {}, &ScriptMember<CVarGet, &CVarGet::ScriptGetBool>, kPut},
};
constexpr ScriptMemberEntry kDwordValue[] = {
    {"Value", kDispidValue, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<CVarGet, &CVarGet::ScriptGetDword>, kPut},
};
constexpr ScriptMemberEntry kLongValue[] = {
    {"Value", kDispidValue, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<CVarGet, &CVarGet::ScriptGetLong>, kPut},
};
constexpr ScriptMemberEntry kDoubleValue[] = {
    {"Value", kDispidValue, ScriptMemberKind::Property, VT_R8, {}, &ScriptMember<CVarGet, &CVarGet::ScriptGetDouble>,
     kPut},
    {"ValueByGUI", kDispidValueByGUI, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CVarGet, &CVarGet::ScriptGetValueByGUI>, &ScriptMember<CVarGet, &CVarGet::ScriptPutByGUI>},
};
constexpr ScriptMemberEntry kStringValue[] = {
    {"Value", kDispidValue, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<CVarGet, &CVarGet::ScriptGetString>,
     kPut},
};

} // namespace

// Each table names its base's table, so a settable variable offers the four CVarGet methods,
// TimeSinceTouch and its own Value.
const ScriptMemberTable CVarGet::memberTable = {&CScriptObjectBase::memberTable, kVarGetMembers};
const ScriptMemberTable CVarSet::memberTable = {&CVarGet::memberTable, kVarSetMembers};
const ScriptMemberTable CGetBool::memberTable = {&CVarGet::memberTable, kBoolValue};
const ScriptMemberTable CGetDword::memberTable = {&CVarGet::memberTable, kDwordValue};
const ScriptMemberTable CGetLong::memberTable = {&CVarGet::memberTable, kLongValue};
const ScriptMemberTable CGetDouble::memberTable = {&CVarGet::memberTable, kDoubleValue};
const ScriptMemberTable CGetString::memberTable = {&CVarGet::memberTable, kStringValue};
const ScriptMemberTable CVarBool::memberTable = {&CVarSet::memberTable, kBoolValue};
const ScriptMemberTable CVarDword::memberTable = {&CVarSet::memberTable, kDwordValue};
const ScriptMemberTable CVarLong::memberTable = {&CVarSet::memberTable, kLongValue};
const ScriptMemberTable CVarDouble::memberTable = {&CVarSet::memberTable, kDoubleValue};
const ScriptMemberTable CVarString::memberTable = {&CVarSet::memberTable, kStringValue};

// --- CVarGet ---

BOOL CVarGet::IsSetWithin(BOOL) const { return TRUE; }
CString* CVarGet::FormatValue(CString* out, const char*) const { return out; }
// A class that does not override a getter gives this neutral value, also to a SetFrom that asks
// for a kind it does not hold.
BOOL CVarGet::GetBoolValue(BOOL) const { return 0; }
DWORD CVarGet::GetDwordValue(BOOL) const { return 0; }
LONG CVarGet::GetLongValue(BOOL) const { return 0; }
double CVarGet::GetDoubleValue(BOOL) const { return 0.0; }
CString* CVarGet::GetStringValue(CString* out, BOOL) const
{
    out->Empty();
    return out;
}
// Success without effect: a class that takes no script value inherits this.
HRESULT CVarGet::PutScriptValue(const VARIANT&) { return S_OK; }
HRESULT CVarGet::PutScriptValueByGUI(const VARIANT&) { return S_OK; }

HRESULT CVarGet::ScriptGetVarID(ScriptCall& call)
{
    return call.Return(GetVarID());
}
HRESULT CVarGet::ScriptIsSetWithin(ScriptCall& call)
{
    return call.Return(IsSetWithin(TRUE) != 0);
}
HRESULT CVarGet::ScriptCanSet(ScriptCall& call)
{
    return call.Return(CanSet() != 0);
}
HRESULT CVarGet::ScriptCanUseGUI(ScriptCall& call)
{
    return call.Return(CanUseGUI() != 0);
}
HRESULT CVarGet::ScriptGetBool(ScriptCall& call)
{
    return call.Return(GetBoolValue(TRUE) != 0);
}
HRESULT CVarGet::ScriptGetDword(ScriptCall& call)
{
    // The bits are kept, the sign is not: 4294967295 reaches the script as -1.
    return call.Return(static_cast<LONG>(GetDwordValue(TRUE)));
}
HRESULT CVarGet::ScriptGetLong(ScriptCall& call)
{
    return call.Return(GetLongValue(TRUE));
}
HRESULT CVarGet::ScriptGetDouble(ScriptCall& call)
{
    return call.Return(GetDoubleValue(TRUE));
}
HRESULT CVarGet::ScriptGetValueByGUI(ScriptCall& call)
{
    return call.Return(GetValueByGUI(TRUE));
}
HRESULT CVarGet::ScriptGetString(ScriptCall& call)
{
    CString text;
    return call.Return(*GetStringValue(&text, TRUE));
}

// --- read-only classes ---

CString* CGetBool::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? IntegerText(format, GetBoolValue(TRUE)) : NotAvailableText(ParseVarFormat(format));
    return out;
}
CString* CGetDword::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? IntegerText(format, static_cast<LONG>(GetDwordValue(TRUE)))
                             : NotAvailableText(ParseVarFormat(format));
    return out;
}
CString* CGetLong::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? IntegerText(format, GetLongValue(TRUE)) : NotAvailableText(ParseVarFormat(format));
    return out;
}
// Shows the GUI value, not the one GetDoubleValue gives to scripts.
CString* CGetDouble::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? DoubleText(format, GetValueByGUI(TRUE)) : NotAvailableText(ParseVarFormat(format));
    return out;
}
CString* CGetString::FormatValue(CString* out, const char* format) const
{
    if (!IsSetWithin(TRUE)) {
        *out = NotAvailableText(ParseVarFormat(format));
        return out;
    }
    CString value;
    GetStringValue(&value, TRUE);
    // With an empty middle the value bypasses printf, which would end it at a NUL. A "$" has no
    // effect on strings.
    const VarFormat parsed = ParseVarFormat(format);
    *out = parsed.middle.empty() ? value : FormatVarText(parsed.middle, value);
    return out;
}

// --- CVarSet ---

BOOL CVarSet::IsSetWithin(BOOL check) const
{
    if (!check)
        return TRUE;
    // A stamp of -1 means that no value has been stamped; a window of -1 means that a stamped
    // value does not expire.
    if (m_nTouched == -1)
        return FALSE;
    if (m_nTimeWindow == -1)
        return TRUE;
    // Touched at 1000 with a window of 500, a value is current at clock 1400 (400 <= 500) and
    // stale at 1600. The difference is taken in 64 bits, since two LONGs could overflow. A missing
    // server counts as clock -1.
    const LONG clock = m_pServer ? m_pServer->GetClock() : -1;
    return static_cast<long long>(clock) - m_nTouched <= m_nTimeWindow;
}

BOOL CVarSet::CanUseGUI()
{
    if (!m_pfnGUI || !m_pServer)
        return FALSE;
    return m_pServer->CallLocked(m_pfnGUI) != 0;
}

void CVarSet::SetFrom(CVarGet*) {}

LONG CVarSet::TimeSinceTouch() const
{
    if (m_nTouched == -1)
        return -1;
    // Subtracted as unsigned, so a clock that has wrapped does not overflow a signed type.
    const LONG clock = m_pServer ? m_pServer->GetClock() : -1;
    return static_cast<LONG>(static_cast<unsigned long>(clock) - static_cast<unsigned long>(m_nTouched));
}

BOOL CVarSet::ParseValue(const char*) { return FALSE; }

void CVarSet::Touch()
{
    // m_bSet is raised even without a server, but the stamp then keeps its value; one still at -1
    // makes IsSetWithin(TRUE) answer FALSE.
    m_bSet = TRUE;
    if (m_pServer)
        m_nTouched = m_pServer->GetClock();
}

// The stamp is left alone, so binding by itself does not make a variable current.
void CVarSet::SetBinding(CHyperServer* server, LONG id, LONG group, LONG timeWindow, VarServerCallback gui)
{
    m_pServer = server;
    m_nID = id;
    m_nGroup = group;
    m_nTimeWindow = timeWindow;
    m_pfnGUI = gui;
}

HRESULT CVarSet::ScriptTimeSinceTouch(ScriptCall& call)
{
    return call.Return(TimeSinceTouch());
}

// --- CVarBool ---

CString* CVarBool::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? IntegerText(format, m_bValue) : NotAvailableText(ParseVarFormat(format));
    return out;
}
// `source` must not be null. The copy gets a new stamp from Touch rather than the source's.
void CVarBool::SetFrom(CVarGet* source) { SetValue(source->GetBoolValue(FALSE)); }
BOOL CVarBool::ParseValue(const char* text)
{
    const LONG n = ReadInt(text);
    // "2" is refused and leaves value and stamp alone; "abc" reads as 0 and is accepted as FALSE.
    if (n != 0 && n != 1)
        return FALSE;
    AssignValue(n);
    return TRUE;
}
void CVarBool::SetValue(BOOL value)
{
    m_bValue = value;
    Touch();
}
void CVarBool::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Stored as one byte. Loading goes through SetValue, so a restored value is stamped with
        // the current clock.
        ar << static_cast<BYTE>(GetBoolValue(TRUE));
    } else {
        BYTE b;
        ar >> b;
        SetValue(b);
    }
}
HRESULT CVarBool::PutScriptValue(const VARIANT& value)
{
    bool b = false;
    // A failed conversion returns its HRESULT and leaves value and stamp as they were; the
    // PutScriptValue methods of the other settable classes follow the same pattern.
    const HRESULT hr = ScriptToBool(value, &b);
    if (SUCCEEDED(hr))
        SetValue(b ? TRUE : FALSE);
    return hr;
}

// --- CVarDword ---

CString* CVarDword::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? IntegerText(format, static_cast<LONG>(m_dwValue)) : NotAvailableText(ParseVarFormat(format));
    return out;
}
void CVarDword::SetFrom(CVarGet* source) { SetValue(source->GetDwordValue(FALSE)); }
BOOL CVarDword::ParseValue(const char* text)
{
    // A negative number wraps: "-1" becomes 4294967295. Text without a number gives 0, and TRUE is
    // answered either way.
    AssignValue(static_cast<DWORD>(ReadLong(text)));
    return TRUE;
}
void CVarDword::SetValue(DWORD value)
{
    m_dwValue = value;
    Touch();
}
void CVarDword::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwValue;
    } else {
        DWORD v;
        ar >> v;
        SetValue(v);
    }
}
HRESULT CVarDword::PutScriptValue(const VARIANT& value)
{
    LONG n = 0;
    const HRESULT hr = ScriptToLong(value, &n);
    if (SUCCEEDED(hr))
        SetValue(static_cast<DWORD>(n));
    return hr;
}

// --- CVarLong ---

CString* CVarLong::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? IntegerText(format, m_lValue) : NotAvailableText(ParseVarFormat(format));
    return out;
}
void CVarLong::SetFrom(CVarGet* source) { SetValue(source->GetLongValue(FALSE)); }
BOOL CVarLong::ParseValue(const char* text)
{
    AssignValue(static_cast<LONG>(ReadLong(text)));
    return TRUE;
}
void CVarLong::SetValue(LONG value)
{
    m_lValue = value;
    Touch();
}
void CVarLong::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_lValue;
    } else {
        LONG v;
        ar >> v;
        SetValue(v);
    }
}
HRESULT CVarLong::PutScriptValue(const VARIANT& value)
{
    LONG n = 0;
    const HRESULT hr = ScriptToLong(value, &n);
    if (SUCCEEDED(hr))
        SetValue(n);
    return hr;
}

// --- CVarDouble ---

CString* CVarDouble::FormatValue(CString* out, const char* format) const
{
    *out = IsSetWithin(TRUE) ? DoubleText(format, m_dValue * m_dScale) : NotAvailableText(ParseVarFormat(format));
    return out;
}
void CVarDouble::SetFrom(CVarGet* source) { SetValue(source->GetDoubleValue(FALSE)); }
BOOL CVarDouble::ParseValue(const char* text)
{
    // Typed numbers take the GUI setter because FormatValue shows m_dValue times m_dScale: a
    // stored 0.25 with scale 100 is shown as 25.
    SetValueByGUI(ParseVarDouble(text));
    return TRUE;
}
void CVarDouble::SetValue(double value)
{
    m_dValue = value;
    Touch();
}
void CVarDouble::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The unscaled value is archived, so the stored number does not depend on m_dScale.
        ar << m_dValue;
    } else {
        double v;
        ar >> v;
        SetValue(v);
    }
}
HRESULT CVarDouble::PutScriptValue(const VARIANT& value)
{
    double d = 0.0;
    const HRESULT hr = ScriptToDouble(value, &d);
    if (SUCCEEDED(hr))
        SetValue(d);
    return hr;
}
HRESULT CVarDouble::PutScriptValueByGUI(const VARIANT& value)
{
    // The script's number takes the same setter as typed text, whereas PutScriptValue stores it
    // unscaled.
    double d = 0.0;
    const HRESULT hr = ScriptToDouble(value, &d);
    if (SUCCEEDED(hr))
        SetValueByGUI(d);
    return hr;
}

// --- CVarDoubleArray ---

void CVarDoubleArray::SetValue(double value)
{
    m_dValue = value;
    // Value and stamp are in place before the record callback runs, so it can already read the new
    // state.
    Touch();
    // A reset empties the history before the append, so the new value can become its first entry.
    // Recording needs a server and a callback that answers non-zero.
    if (IsResetRequested())
        ClearHistory();
    if (!m_pServer || !m_pfnRecord || m_pServer->CallLocked(m_pfnRecord) == 0)
        return;
    // With capacity 4 the fourth append drops the oldest entry and leaves three; a capacity of 1
    // or less leaves none.
    m_history.push_back(Entry{m_pServer->GetClock(), value});
    // At most capacity - 1 entries remain after an append.
    while (!m_history.empty() && static_cast<long long>(m_history.size()) >= m_nCapacity)
        m_history.pop_front();
}

void CVarDoubleArray::SetHistoryOptions(LONG capacity, LONG resetVarID, RecordCallback record)
{
    m_nCapacity = capacity;
    m_nResetVarID = resetVarID;
    m_pfnRecord = record;
}

BOOL CVarDoubleArray::IsResetRequested() const
{
    if (!m_pServer)
        return FALSE;
    // The id is cut to 16 bits. The flag is read but not cleared, so each SetValue empties the
    // history while it stays true.
    const CVarGet* reset = m_pServer->FindVariable(static_cast<WORD>(m_nResetVarID), 0);
    return reset && reset->GetVarType() == kVarTypeBool && reset->GetBoolValue(FALSE) != 0;
}

size_t CVarDoubleArray::BeginReplay()
{
    // Starts a replay: call NextReplay with the returned position until it gives null, then
    // EndReplay. A nested BeginReplay would save a replayed value over the real one.
    m_dSaved = m_dValue;
    return 0;
}

const CVarDoubleArray::Entry* CVarDoubleArray::NextReplay(size_t& position, BOOL apply)
{
    if (position >= m_history.size())
        return nullptr;
    // The pointer leads into m_history and goes stale when SetValue or ClearHistory drops the
    // entry.
    const Entry* entry = &m_history[position++];
    // Written directly, not by SetValue, so replaying neither stamps the variable nor records the
    // value again.
    if (apply)
        m_dValue = entry->value;
    return entry;
}

// Also discards any value set since BeginReplay.
void CVarDoubleArray::EndReplay() { m_dValue = m_dSaved; }

// --- CVarString ---

CString* CVarString::FormatValue(CString* out, const char* format) const
{
    if (!IsSetWithin(TRUE)) {
        *out = NotAvailableText(ParseVarFormat(format));
        return out;
    }
    const VarFormat parsed = ParseVarFormat(format);
    *out = parsed.middle.empty() ? m_strValue : FormatVarText(parsed.middle, m_strValue);
    return out;
}
void CVarString::SetFrom(CVarGet* source)
{
    CString text;
    SetValue(*source->GetStringValue(&text, FALSE));
}
BOOL CVarString::ParseValue(const char* text)
{
    AssignValue(text);
    return TRUE;
}
void CVarString::SetValue(const CString& value)
{
    m_strValue = value;
    Touch();
}
void CVarString::AssignValue(const char* text) { SetValue(CString(text, static_cast<int>(std::strlen(text)))); }
void CVarString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strValue;
    } else {
        CString v;
        ar >> v;
        SetValue(v);
    }
}
HRESULT CVarString::PutScriptValue(const VARIANT& value)
{
    CString text;
    const HRESULT hr = ScriptToString(value, &text);
    if (SUCCEEDED(hr))
        SetValue(text);
    return hr;
}

// --- CVarBinary ---

CString* CVarBinary::FormatValue(CString* out, const char*) const
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(static_cast<size_t>(m_nLength) * 2);
    for (LONG i = 0; m_pData && i < m_nLength; ++i) {
        // 0xA7 becomes "A7", high half first, the order ParseValue reads. Without a buffer the
        // text is empty.
        text += kDigits[m_pData[i] >> 4];
        text += kDigits[m_pData[i] & 0x0F];
    }
    *out = CString(text.data(), static_cast<int>(text.size()));
    return out;
}

void CVarBinary::SetFrom(CVarGet* source)
{
    // Copies only between two binary variables of equal length; another source leaves value and
    // stamp alone. SetData uses memmove, so a variable may be its own source.
    const CVarBinary* other = DYNAMIC_DOWNCAST(CVarBinary, source);
    if (other && other->m_nLength == m_nLength && other->m_pData)
        SetData(other->m_pData.get());
}

BOOL CVarBinary::ParseValue(const char* text)
{
    // The exact length keeps both digit reads within the string: a 3-byte buffer takes six digits.
    if (!m_pData || std::strlen(text) != static_cast<size_t>(m_nLength) * 2)
        return FALSE;
    for (LONG i = 0; i < m_nLength; ++i)
        m_pData[i] = static_cast<BYTE>((HexDigit(text[2 * i]) << 4) | HexDigit(text[2 * i + 1]));
    return TRUE;
}

void CVarBinary::Allocate(LONG length)
{
    // A negative length counts as 0. The old buffer is freed and the new one starts zeroed; no
    // stamp is set.
    m_nLength = length > 0 ? length : 0;
    m_pData.reset(m_nLength ? new BYTE[static_cast<size_t>(m_nLength)]() : nullptr);
}

void CVarBinary::Attach(BYTE* buffer, LONG length)
{
    // Takes ownership, so `buffer` must come from new[] and the caller must not free it. A null
    // buffer or a negative length gives length 0.
    m_pData.reset(buffer);
    m_nLength = buffer && length > 0 ? length : 0;
}

void CVarBinary::SetData(const BYTE* bytes)
{
    // `bytes` must hold m_nLength bytes, as no length is passed. The stamp is set even without a
    // buffer.
    if (m_pData && m_nLength)
        std::memmove(m_pData.get(), bytes, static_cast<size_t>(m_nLength));
    Touch();
}

void CVarBinary::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_nLength);
        if (m_nLength)
            ar.Write(m_pData.get(), static_cast<UINT>(m_nLength));
        return;
    }
    DWORD length;
    ar >> length;
    ar.CheckCount(length, 1);
    // The stored bytes are read in full before the lengths are compared, so the archive stands at
    // the next field even when they are dropped.
    std::vector<BYTE> bytes(length);
    if (length)
        ar.ReadExact(bytes.data(), length);
    // An object made by the archive has no buffer yet: it takes the stored
    // bytes, so that a loaded value can be copied into the registered one.
    if (!m_pData && length)
        Allocate(static_cast<LONG>(length));
    // A stored length that differs from the buffer's, or is 0, leaves value and stamp alone.
    if (length == static_cast<DWORD>(m_nLength) && length)
        SetData(bytes.data());
}

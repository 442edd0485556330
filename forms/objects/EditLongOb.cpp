#include "forms/objects/EditLongOb.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/objects/UpDownOb.h"
#include "forms/script/HyperVBPSOb.h"
#include "forms/script/VariableText.h"

#include "platform/core/Archive.h"
#include "platform/core/DataExchange.h"
#include "platform/interpreter/ValueOps.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CEditLongOb, CEditCtrlOb, 0)
IMPLEMENT_SERIAL(CEditDblOb, CEditCtrlOb, 0)

namespace {

// The two boxes keep the same fields with another value type: these do
// their common work on the fields of either.

// The bounds' part of the archive: the last computed bounds, then both
// bindings; older files kept the kinds and texts of the bindings only.
template <class T>
void SerializeBounds(CArchive& ar, CObject* object, T& minimum, T& maximum, CBoundValue& low, CBoundValue& high)
{
    ObjectArchiveTag tag(ar, object, 1);
    if (ar.IsStoring()) {
        tag.Write();
        ar << minimum << maximum;
        low.Serialize(ar);
        high.Serialize(ar);
        return;
    }
    tag.Read();
    ar >> minimum >> maximum;
    if (tag.GetVersion() >= 1) {
        low.Serialize(ar);
        high.Serialize(ar);
        return;
    }
    LONG lowKind = 0, highKind = 0;
    CString lowText, highText;
    ar >> lowKind >> highKind >> lowText >> highText;
    low.SetValue(lowKind, lowText);
    high.SetValue(highKind, highText);
}

CPropOb* MakeBoundProperty(UINT propertyId, CBoundValue& low, CBoundValue& high, int scriptType, int editorCode)
{
    switch (propertyId) {
    case kIdsPropMinimumEq: return new CPropBasic(low, propertyId, scriptType, editorCode);
    case kIdsPropMaximumEq: return new CPropBasic(high, propertyId, scriptType, editorCode);
    default: return nullptr;
    }
}

void AddBoundRecords(CHyperRecordArray& records, CBoundValue& low, CBoundValue& high, int scriptType)
{
    for (auto [value, nameId] : {std::pair{&low, kIdsPropMinimumEq}, std::pair{&high, kIdsPropMaximumEq}}) {
        auto* record = new HyperEventRecord;
        record->value = value;
        record->eventNameId = nameId;
        record->returnType = scriptType;
        records.AddRecord(record);
    }
}

// The text the range check reads: the window's, at most `limit` characters.
CString CheckedText(CEditCtrlL0& box, int limit)
{
    const IControlPeer* window = box.GetWindow();
    const CString text = window && window->GetSafeHwnd() ? box.GetWindowText() : box.m_strText;
    return text.Left(limit);
}

// atol: white space, a sign and digits; what does not start a number is
// 0, and a number past 32 bits stops at the nearest end of the range.
LONG TextToLong(const CString& text)
{
    const long long value = std::strtoll(text.GetString(), nullptr, 10);
    if (value > std::numeric_limits<LONG>::max())
        return std::numeric_limits<LONG>::max();
    if (value < std::numeric_limits<LONG>::min())
        return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(value);
}

// A bound set through a script becomes a constant printed as the box prints it.
HRESULT PutConstantBound(ScriptCall& call, CBoundValue& bound, BOOL isLong)
{
    CString text;
    if (isLong) {
        LONG value = 0;
        const HRESULT hr = ScriptToLong(call.Value(), &value);
        if (FAILED(hr))
            return hr;
        text.Format("%ld", static_cast<long>(value));
    } else {
        double value = 0.0;
        const HRESULT hr = ScriptToDouble(call.Value(), &value);
        if (FAILED(hr))
            return hr;
        // Always with a point, whatever the user's locale.
        text = FormatVarNumber("", "lf", value);
    }
    bound.SetValue(CBoundValue::kConstant, text);
    return S_OK;
}

} // namespace

// --- Integer box -------------------------------------------------------------------------------------

CEditLongOb::CEditLongOb()
{
    m_bvMinimum.SetValue(CBoundValue::kConstant, "0");
    m_bvMaximum.SetValue(CBoundValue::kConstant, "100");
}

void CEditLongOb::Serialize(CArchive& ar)
{
    CEditCtrlOb::Serialize(ar);
    SerializeBounds(ar, this, m_lMinimum, m_lMaximum, m_bvMinimum, m_bvMaximum);
}

CPropOb* CEditLongOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CEditCtrlOb::CreateProperty(propertyId, context))
        return made;
    return MakeBoundProperty(propertyId, m_bvMinimum, m_bvMaximum, kScriptType, kEditorCode);
}

void CEditLongOb::GetProperties(CObArray& list, int context)
{
    CEditCtrlOb::GetProperties(list, context);
    for (UINT id : {kIdsPropMinimumEq, kIdsPropMaximumEq})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CEditLongOb::CopyFrom(CHyperBaseOb* source)
{
    CEditCtrlOb::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CEditLongOb, source);
    if (!other || other == this)
        return;
    m_lMinimum = other->m_lMinimum;
    m_lMaximum = other->m_lMaximum;
    m_bvMinimum = other->m_bvMinimum;
    m_bvMaximum = other->m_bvMaximum;
}

void CEditLongOb::ResetBindings(BOOL clear)
{
    if (clear) {
        m_bvMinimum.Detach();
        m_bvMaximum.Detach();
    }
    CEditCtrlOb::ResetBindings(clear);
}

void CEditLongOb::PrepareRun()
{
    CEditCtrlOb::PrepareRun();
    m_bvMinimum.Attach(this, kIdsPropMinimumEq);
    m_bvMaximum.Attach(this, kIdsPropMaximumEq);
}

void CEditLongOb::GetEventTable(CHyperRecordArray& records)
{
    CEditCtrlOb::GetEventTable(records);
    AddBoundRecords(records, m_bvMinimum, m_bvMaximum, kScriptType);
}

BOOL CEditLongOb::ExchangeData(IDataExchange* dx)
{
    if (dx->m_bSaveAndValidate) {
        m_lMinimum = m_bvMinimum.GetLong();
        m_lMaximum = m_bvMaximum.GetLong();
        if (CFormSite* site = GetSite())
            site->Running().CheckValueRange(dx, TextToLong(CheckedText(*this, kMaxCheckedText)), m_lMinimum,
                                            m_lMaximum, TRUE);
    }
    return CEditCtrlOb::ExchangeData(dx);
}

std::unique_ptr<IControlPeer> CEditLongOb::NewControlWnd() { return MakeEditWindow(kFilterFormat); }

// --- Number box -------------------------------------------------------------------------------------

CEditDblOb::CEditDblOb()
{
    m_bvMinimum.SetValue(CBoundValue::kConstant, "0.0");
    m_bvMaximum.SetValue(CBoundValue::kConstant, "100.0");
}

void CEditDblOb::Serialize(CArchive& ar)
{
    CEditCtrlOb::Serialize(ar);
    SerializeBounds(ar, this, m_dMinimum, m_dMaximum, m_bvMinimum, m_bvMaximum);
}

CPropOb* CEditDblOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CEditCtrlOb::CreateProperty(propertyId, context))
        return made;
    return MakeBoundProperty(propertyId, m_bvMinimum, m_bvMaximum, kScriptType, kEditorCode);
}

void CEditDblOb::GetProperties(CObArray& list, int context)
{
    CEditCtrlOb::GetProperties(list, context);
    for (UINT id : {kIdsPropMinimumEq, kIdsPropMaximumEq})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CEditDblOb::CopyFrom(CHyperBaseOb* source)
{
    CEditCtrlOb::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CEditDblOb, source);
    if (!other || other == this)
        return;
    m_dMinimum = other->m_dMinimum;
    m_dMaximum = other->m_dMaximum;
    m_bvMinimum = other->m_bvMinimum;
    m_bvMaximum = other->m_bvMaximum;
}

void CEditDblOb::ResetBindings(BOOL clear)
{
    if (clear) {
        m_bvMinimum.Detach();
        m_bvMaximum.Detach();
    }
    CEditCtrlOb::ResetBindings(clear);
}

void CEditDblOb::PrepareRun()
{
    CEditCtrlOb::PrepareRun();
    m_bvMinimum.Attach(this, kIdsPropMinimumEq);
    m_bvMaximum.Attach(this, kIdsPropMaximumEq);
}

void CEditDblOb::GetEventTable(CHyperRecordArray& records)
{
    CEditCtrlOb::GetEventTable(records);
    AddBoundRecords(records, m_bvMinimum, m_bvMaximum, kScriptType);
}

BOOL CEditDblOb::ExchangeData(IDataExchange* dx)
{
    if (dx->m_bSaveAndValidate) {
        m_dMinimum = m_bvMinimum.GetDouble();
        m_dMaximum = m_bvMaximum.GetDouble();
        const CString text = CheckedText(*this, kMaxCheckedText);
        if (CFormSite* site = GetSite())
            site->Running().CheckValueRange(dx, ParseVarDouble(text.GetString()), m_dMinimum, m_dMaximum, FALSE);
    }
    return CEditCtrlOb::ExchangeData(dx);
}

std::unique_ptr<IControlPeer> CEditDblOb::NewControlWnd() { return MakeEditWindow(kFilterFormat); }

CString CEditDblOb::FormatValue(const CString& text)
{
    std::vector<char> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
    TrimDecimalZeros(buffer.data(), '\0', FALSE);
    return CString::FromAnsi(buffer.data());
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry kEditLongMembers[] = {
    {"MinimumEq", CEditLongOb::kDispidMinimumEq, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CEditLongOb, &CEditLongOb::ScriptGetMinimumEq>,
     &ScriptMember<CEditLongOb, &CEditLongOb::ScriptPutMinimumEq>},
    {"MaximumEq", CEditLongOb::kDispidMaximumEq, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CEditLongOb, &CEditLongOb::ScriptGetMaximumEq>,
     &ScriptMember<CEditLongOb, &CEditLongOb::ScriptPutMaximumEq>},
};

constexpr ScriptMemberEntry kEditDblMembers[] = {
    {"MinimumEq", CEditDblOb::kDispidMinimumEq, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CEditDblOb, &CEditDblOb::ScriptGetMinimumEq>,
     &ScriptMember<CEditDblOb, &CEditDblOb::ScriptPutMinimumEq>},
    {"MaximumEq", CEditDblOb::kDispidMaximumEq, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CEditDblOb, &CEditDblOb::ScriptGetMaximumEq>,
     &ScriptMember<CEditDblOb, &CEditDblOb::ScriptPutMaximumEq>},
};

} // namespace

const ScriptMemberTable CEditLongOb::memberTable = {&CEditCtrlOb::memberTable, kEditLongMembers};
const ScriptMemberTable CEditDblOb::memberTable = {&CEditCtrlOb::memberTable, kEditDblMembers};

HRESULT CEditLongOb::ScriptGetMinimumEq(ScriptCall& call) { return call.Return(m_bvMinimum.GetLong()); }
HRESULT CEditLongOb::ScriptPutMinimumEq(ScriptCall& call) { return PutConstantBound(call, m_bvMinimum, TRUE); }
HRESULT CEditLongOb::ScriptGetMaximumEq(ScriptCall& call) { return call.Return(m_bvMaximum.GetLong()); }
HRESULT CEditLongOb::ScriptPutMaximumEq(ScriptCall& call) { return PutConstantBound(call, m_bvMaximum, TRUE); }

HRESULT CEditDblOb::ScriptGetMinimumEq(ScriptCall& call) { return call.Return(m_bvMinimum.GetDouble()); }
HRESULT CEditDblOb::ScriptPutMinimumEq(ScriptCall& call) { return PutConstantBound(call, m_bvMinimum, FALSE); }
HRESULT CEditDblOb::ScriptGetMaximumEq(ScriptCall& call) { return call.Return(m_bvMaximum.GetDouble()); }
HRESULT CEditDblOb::ScriptPutMaximumEq(ScriptCall& call) { return PutConstantBound(call, m_bvMaximum, FALSE); }

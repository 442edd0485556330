/*
 * Keeps a level indicator's percentage, fill direction and settings, and in the run-time class
 * derives the percentage from bound values. PrepareRun attaches the value, minimum and maximum
 * bindings; each FirePumpData then reads them, has ComputeLevel turn them into a whole percentage
 * and asks for a redraw only if that changed; ResetBindings detaches them when clearing.
 * RecalcRect keeps the fill direction in step with the shape of the rectangle. Scripts that set a
 * bound value replace its binding with a constant and go through the same FirePumpData, so the
 * level has one source.
 */
#include "forms/objects/UpDownOb.h"

#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/VariableText.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringIds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

IMPLEMENT_SERIAL(CUpDownOb, CHyperOb, 0)
IMPLEMENT_SERIAL(CUpDownRt, CUpDownOb, 0)

namespace {

// A COLORREF holds blue in its third byte (0x00BBGGRR), so this is not the red it would be in RGB
// notation.
constexpr COLORREF kDefaultIndicatorFore = 0xFF0000; // blue

} // namespace

// --- The level indicator ------------------------------------------------------------------------

CUpDownOb::CUpDownOb() = default;

void CUpDownOb::Serialize(CArchive& ar)
{
    CHyperOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_strDisplay;
        // The level is stored as an unsigned 16-bit value and the orientation as a signed one; the
        // reading branch must use the same types in the same order, or everything after them
        // shifts.
        ar << static_cast<WORD>(m_nLevel) << static_cast<SHORT>(m_nOrientation);
        ar << static_cast<DWORD>(m_crBack) << static_cast<DWORD>(m_crFore) << static_cast<LONG>(m_nShowExtra);
        m_font.Serialize(ar);
        return;
    }
    // With or without the tag the layout is the same.
    tag.Read();
    WORD level = 0;
    SHORT orientation = 0;
    DWORD back = 0, fore = 0;
    LONG showExtra = 0;
    ar >> m_strDisplay;
    ar >> level >> orientation >> back >> fore >> showExtra;
    // Only the upper bound needs checking, as a WORD cannot be negative: a stored 65535 becomes
    // 100. The orientation is taken as it is, and RecalcRect replaces one that does not suit the
    // shape.
    m_nLevel = std::min<int>(level, 100);
    m_nOrientation = orientation;
    m_crBack = back;
    m_crFore = fore;
    m_nShowExtra = showExtra;
    m_font.Serialize(ar);
}

CPropOb* CUpDownOb::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CHyperOb::CreateProperty(propertyId, context))
        return made;
    // The base has had its turn, so ShowExtra is the one id added here; null tells the caller that
    // the id is unknown.
    if (propertyId != kIdsPropShowExtra)
        return nullptr;
    auto* combo = new CPropCombo(m_nShowExtra, propertyId);
    // The choices are filled in only for a non-zero context; otherwise the property carries just
    // its value.
    if (context) {
        combo->AddChoiceId(kIdsChoiceNo, 0);
        combo->AddChoiceId(kIdsChoiceYes, 1);
    }
    combo->m_bApplyOnChange = TRUE;
    return combo;
}

void CUpDownOb::GetProperties(CObArray& list, int context)
{
    CHyperOb::GetProperties(list, context);
    if (CPropOb* made = CreateProperty(kIdsPropShowExtra, context))
        list.Add(made);
}

void CUpDownOb::CopyFrom(CHyperBaseOb* source)
{
    CHyperOb::CopyFrom(source);
    // A source of another class gives null, and copying then ends with the base's part.
    const CUpDownOb* other = DYNAMIC_DOWNCAST(CUpDownOb, source);
    if (!other || other == this)
        return;
    m_strDisplay = other->m_strDisplay;
    m_nLevel = other->m_nLevel;
    m_nOrientation = other->m_nOrientation;
    m_nShowExtra = other->m_nShowExtra;
}

void CUpDownOb::InitNew()
{
    // Taller than wide, so RecalcRect treats a new indicator as vertical.
    const CRect place(0, 0, 40, 80);
    SetPosition(&place);
    CHyperOb::InitNew();
}

// Normalizes a rectangle whose edges have crossed and fits the fill direction to its longer axis.
// A direction from the wrong axis is replaced by that axis's default, while a fitting one is
// reversed if the rectangle was flipped along that axis. For example, (0, 80, 40, 0) becomes (0,
// 0, 40, 80) and kFromBottom turns into kFromTop. A flip across the other axis is only normalized.
CRect CUpDownOb::RecalcRect()
{
    CRect r = GetDrawRect();
    // Noted before normalizing, which removes the evidence of the flip. Because the normalized
    // rectangle is stored, a later call sees no flip and does not reverse the direction again.
    const BOOL flippedH = r.right < r.left;
    const BOOL flippedV = r.bottom < r.top;
    if (flippedH || flippedV) {
        r.NormalizeRect();
        SetPosition(&r);
    }
    // A square counts as horizontal, since the comparison is strict.
    const BOOL vertical = r.Width() < r.Height();
    if (vertical) {
        if (m_nOrientation != kFromTop && m_nOrientation != kFromBottom)
            m_nOrientation = flippedV ? kFromTop : kFromBottom;
        else if (flippedV)
            m_nOrientation = m_nOrientation == kFromTop ? kFromBottom : kFromTop;
    } else {
        if (m_nOrientation != kFromLeft && m_nOrientation != kFromRight)
            m_nOrientation = flippedH ? kFromRight : kFromLeft;
        else if (flippedH)
            m_nOrientation = m_nOrientation == kFromLeft ? kFromRight : kFromLeft;
    }
    return CHyperOb::RecalcRect();
}

void CUpDownOb::FormatValueText(CString& out)
{
    char text[16];
    // Padded to three digits so that the text keeps its length: 7 gives two spaces and "7%", 100
    // gives "100%". Even the longest int fits the buffer.
    std::snprintf(text, sizeof text, "%3d%%", m_nLevel);
    out = text;
}

// --- The data-bound level indicator ---------------------------------------------------------------

CUpDownRt::CUpDownRt()
{
    // Linked to no variable yet: the id of "(None)".
    m_bvValueEq.SetValue(static_cast<LONG>(kIdsNone), "$");
    // With the range 0 to 100 a value reads directly as a percentage until other limits are set.
    m_bvMinimumEq.SetValue(CBoundValue::kConstant, "0.0");
    m_bvMaximumEq.SetValue(CBoundValue::kConstant, "100.0");
}

void CUpDownRt::Serialize(CArchive& ar)
{
    CUpDownOb::Serialize(ar);
    // The derived part has its own tag with its own version, written after the whole base part;
    // the two are read back in that order.
    ObjectArchiveTag tag(ar, this, 1);
    if (ar.IsStoring()) {
        tag.Write();
        ar << m_dMinimum << m_dMaximum;
        m_bvValueEq.Serialize(ar);
        m_bvMinimumEq.Serialize(ar);
        m_bvMaximumEq.Serialize(ar);
        return;
    }
    // Both layouts start with the two numbers, so these are read before choosing. The version
    // counts only if a tag was found.
    const BOOL tagged = tag.Read();
    ar >> m_dMinimum >> m_dMaximum;
    if (tagged && tag.GetVersion() >= 1) {
        m_bvValueEq.Serialize(ar);
        m_bvMinimumEq.Serialize(ar);
        m_bvMaximumEq.Serialize(ar);
        return;
    }
    // Older layouts: the kinds in the order value, minimum, maximum, then
    // the texts in the order minimum, maximum, value.
    LONG valueKind = 0, minimumKind = 0, maximumKind = 0;
    ar >> valueKind >> minimumKind >> maximumKind;
    CString minimum, maximum, value;
    ar >> minimum >> maximum >> value;
    // Kinds and texts were stored apart and in different orders, so all six are read before any
    // pair can be put together.
    m_bvMinimumEq.SetValue(minimumKind, minimum.GetString());
    m_bvMaximumEq.SetValue(maximumKind, maximum.GetString());
    m_bvValueEq.SetValue(valueKind, value.GetString());
}

CPropOb* CUpDownRt::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CUpDownOb::CreateProperty(propertyId, context))
        return made;
    // The three expressions are edited as VT_R8, the same result type that GetEventTable declares
    // for them.
    switch (propertyId) {
    case kIdsPropValueEq: return new CPropBasic(m_bvValueEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropMinimumEq: return new CPropBasic(m_bvMinimumEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropMaximumEq: return new CPropBasic(m_bvMaximumEq, propertyId, VT_R8, kEditorValue);
    default: return nullptr;
    }
}

void CUpDownRt::GetProperties(CObArray& list, int context)
{
    CUpDownOb::GetProperties(list, context);
    for (UINT id : {kIdsPropValueEq, kIdsPropMinimumEq, kIdsPropMaximumEq})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CUpDownRt::CopyFrom(CHyperBaseOb* source)
{
    CUpDownOb::CopyFrom(source);
    const CUpDownRt* other = DYNAMIC_DOWNCAST(CUpDownRt, source);
    if (!other || other == this)
        return;
    m_dMinimum = other->m_dMinimum;
    m_dMaximum = other->m_dMaximum;
    m_bvValueEq = other->m_bvValueEq;
    m_bvMinimumEq = other->m_bvMinimumEq;
    m_bvMaximumEq = other->m_bvMaximumEq;
}

// Gives the position of the value within the range as a whole percentage from 0 to 100, with
// halves rounded up: 2.5 in 0 to 20 is 12.5 and becomes 13. A reversed range works too: 25 between
// minimum 100 and maximum 0 gives -75 * 100 / -100 = 75. An empty range gives 0 instead of
// dividing by zero.
int CUpDownRt::ComputeLevel(double value, double minimum, double maximum)
{
    const double range = maximum - minimum;
    if (range == 0.0)
        return 0;
    const double level = std::floor((value - minimum) * 100 / range + 0.5);
    // A value or range that is no number (or none that fits) shows nothing.
    if (std::isnan(level))
        return 0;
    // Clamped while still a double, because converting one that does not fit an int is undefined.
    // The NaN test has to come first, as clamp would pass a NaN through.
    return static_cast<int>(std::clamp(level, 0.0, 100.0));
}

BOOL CUpDownRt::FirePumpData(int pumpFlag)
{
    BOOL result = CUpDownOb::FirePumpData(pumpFlag);
    const double value = m_bvValueEq.GetDouble();
    // The limits are refreshed even if the level stays the same, so the archived numbers follow
    // the bindings.
    m_dMinimum = m_bvMinimumEq.GetDouble();
    m_dMaximum = m_bvMaximumEq.GetDouble();
    const int level = ComputeLevel(value, m_dMinimum, m_dMaximum);
    // The rounded level is compared, not the value: in a range of 0 to 1000, going from 500 to 501
    // stays at 50 and adds no redraw. The base's own answer is still passed on.
    if (level == m_nLevel)
        return result;
    m_nLevel = level;
    return TRUE;
}

void CUpDownRt::ResetBindings(BOOL clear)
{
    // Undoes the Attach calls of PrepareRun; with `clear` FALSE the bindings are left as they are.
    if (clear)
        for (CBoundValue* value : {&m_bvValueEq, &m_bvMinimumEq, &m_bvMaximumEq})
            value->Detach();
    CUpDownOb::ResetBindings(clear);
}

void CUpDownRt::PrepareRun()
{
    CUpDownOb::PrepareRun();
    // Each binding is attached under its property id, the same id that names its record in
    // GetEventTable.
    m_bvValueEq.Attach(this, kIdsPropValueEq);
    m_bvMinimumEq.Attach(this, kIdsPropMinimumEq);
    m_bvMaximumEq.Attach(this, kIdsPropMaximumEq);
}

void CUpDownRt::GetEventTable(CHyperRecordArray& records)
{
    CUpDownOb::GetEventTable(records);
    for (auto [binding, id] : {std::pair{&m_bvValueEq, kIdsPropValueEq}, std::pair{&m_bvMinimumEq, kIdsPropMinimumEq},
                               std::pair{&m_bvMaximumEq, kIdsPropMaximumEq}}) {
        auto* record = new HyperEventRecord;
        // The record points at the binding inside this object rather than holding a copy, so it
        // must not be used after the object is gone.
        record->value = binding;
        record->eventNameId = id;
        record->returnType = VT_R8;
        records.AddRecord(record);
    }
}

BOOL CUpDownRt::GetForeColor(COLORREF* out)
{
    // The value -1 (all bits set) stands for no colour of its own and yields the default blue. A
    // null `out` is accepted.
    if (out)
        *out = m_crFore == static_cast<COLORREF>(-1) ? kDefaultIndicatorFore : m_crFore;
    return TRUE;
}

// --- Script members ---------------------------------------------------------------------------------------

namespace {

constexpr ScriptMemberEntry kUpDownObMembers[] = {
    {"ShowExtra", CUpDownOb::kDispidShowExtra, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CUpDownOb, &CUpDownOb::ScriptGetShowExtra>, &ScriptMember<CUpDownOb, &CUpDownOb::ScriptPutShowExtra>},
    {"RunClick", CUpDownOb::kDispidRunClick, ScriptMemberKind::Method, VT_EMPTY, {},
     &ScriptMember<CUpDownOb, &CUpDownOb::ScriptRunClick>, nullptr},
    {"Orientation", CUpDownOb::kDispidOrientation, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CUpDownOb, &CUpDownOb::ScriptGetOrientation>,
     &ScriptMember<CUpDownOb, &CUpDownOb::ScriptPutOrientation>},
};

constexpr ScriptMemberEntry kUpDownRtMembers[] = {
    {"Minimum", CUpDownRt::kDispidMinimum, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CUpDownRt, &CUpDownRt::ScriptGetMinimum>, &ScriptMember<CUpDownRt, &CUpDownRt::ScriptPutMinimum>},
    {"Maximum", CUpDownRt::kDispidMaximum, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CUpDownRt, &CUpDownRt::ScriptGetMaximum>, &ScriptMember<CUpDownRt, &CUpDownRt::ScriptPutMaximum>},
    {"Value", CUpDownRt::kDispidValue, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CUpDownRt, &CUpDownRt::ScriptGetValue>, &ScriptMember<CUpDownRt, &CUpDownRt::ScriptPutValue>},
};

} // namespace

// Each table names its base's table first, so the run-time object offers these members as well as
// its own three.
const ScriptMemberTable CUpDownOb::memberTable = {&CHyperOb::memberTable, kUpDownObMembers};
const ScriptMemberTable CUpDownRt::memberTable = {&CUpDownOb::memberTable, kUpDownRtMembers};

HRESULT CUpDownOb::ScriptGetShowExtra(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nShowExtra)); }
HRESULT CUpDownOb::ScriptPutShowExtra(ScriptCall& call)
{
    LONG value = 0;
    // A value that cannot be converted returns its error before anything is changed.
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    m_nShowExtra = value;
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CUpDownOb::ScriptRunClick(ScriptCall& call)
{
    (void)call;
    // Without a site there is nothing to run the procedure, and the call still succeeds.
    if (CFormSite* site = GetSite())
        site->Running().RunEventProcedure(&m_bvClick, nullptr);
    return S_OK;
}

HRESULT CUpDownOb::ScriptGetOrientation(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nOrientation)); }
HRESULT CUpDownOb::ScriptPutOrientation(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // Limited to the known directions but not matched to the shape: kFromLeft on a tall indicator
    // lasts until the next RecalcRect, which replaces it with kFromBottom.
    m_nOrientation = static_cast<int>(std::clamp<LONG>(value, kMinOrientation, kMaxOrientation));
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

HRESULT CUpDownRt::GetConstant(ScriptCall& call, CBoundValue& binding)
{
    // A value bound to anything but a constant reads as 0, which a script cannot tell from a
    // constant 0.
    return call.Return(binding.IsConstant() ? binding.GetDouble() : 0.0);
}

HRESULT CUpDownRt::PutConstant(ScriptCall& call, CBoundValue& binding)
{
    double value = 0.0;
    const HRESULT hr = ScriptToDouble(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    // The binding keeps its constant as text, hence the formatting. Whatever it was linked to
    // before is replaced.
    binding.SetValue(CBoundValue::kConstant, FormatVarNumber("", "lf", value).GetString());
    // Recomputes the level from the new constant before the update. The result can be ignored,
    // because OnUpdate follows in either case.
    FirePumpData(FALSE);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

// The script accessors work on the bindings, not on m_dMinimum and m_dMaximum, which only hold
// what FirePumpData last read.
HRESULT CUpDownRt::ScriptGetMinimum(ScriptCall& call) { return GetConstant(call, m_bvMinimumEq); }
HRESULT CUpDownRt::ScriptPutMinimum(ScriptCall& call) { return PutConstant(call, m_bvMinimumEq); }
HRESULT CUpDownRt::ScriptGetMaximum(ScriptCall& call) { return GetConstant(call, m_bvMaximumEq); }
HRESULT CUpDownRt::ScriptPutMaximum(ScriptCall& call) { return PutConstant(call, m_bvMaximumEq); }
HRESULT CUpDownRt::ScriptGetValue(ScriptCall& call) { return GetConstant(call, m_bvValueEq); }
HRESULT CUpDownRt::ScriptPutValue(ScriptCall& call) { return PutConstant(call, m_bvValueEq); }

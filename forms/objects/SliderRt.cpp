#include "forms/objects/SliderRt.h"

#include "forms/kit/HotSpot.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/script/HyperServer.h"
#include "forms/script/VariableText.h"
#include "forms/script/Variables.h"
#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/core/CommonControlDefs.h"
#include "platform/core/DataExchange.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CSliderRt, CSliderOb, 0)

namespace {

// Raises the view's busy flag for a scope.
class BusyScope {
public:
    explicit BusyScope(CFormSite* site) : m_view(site)
    {
        if (m_view)
            m_view->Running().SetBusy(1);
    }
    ~BusyScope()
    {
        if (m_view)
            m_view->Running().SetBusy(0);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CFormSite* m_view;
};

} // namespace

CSliderRt::CSliderRt()
    : CRangeRt(VT_R8)
{
}

// --- Archive ------------------------------------------------------------------------------------

void CSliderRt::Serialize(CArchive& ar)
{
    CSliderOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 1);
    if (ar.IsStoring()) {
        tag.Write();
        SerializeBounds(ar);
        ar << static_cast<LONG>(m_nDisplayID);
        return;
    }
    tag.Read();
    SerializeBounds(ar);
    m_nDisplayID = 0;
    if (tag.GetVersion() >= 1) {
        LONG display = 0;
        ar >> display;
        m_nDisplayID = display;
    }
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CSliderRt::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CSliderOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropHelpHotButton: {
        auto* combo = new CPropCombo(m_nHelpButton, propertyId);
        if (context) {
            combo->AddChoiceId(kIdsChoiceNo, 0);
            combo->AddChoiceId(kIdsChoiceYes, 1);
        }
        combo->m_bApplyOnChange = TRUE;
        return combo;
    }
    case kIdsPropValueID:
        return new CPropRtDb(m_nValueID, propertyId, context ? GetSite() : nullptr, m_nClassFlag, kVarTypeDouble);
    case kIdsPropMinimumEq: return new CPropBasic(m_bvMinimumEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropMaximumEq: return new CPropBasic(m_bvMaximumEq, propertyId, VT_R8, kEditorValue);
    case kIdsPropDisplayID:
        return new CPropRtDb(m_nDisplayID, propertyId, context ? GetSite() : nullptr, m_nClassFlag, kVarTypeDouble);
    default: return nullptr;
    }
}

void CSliderRt::GetProperties(CObArray& list, int context)
{
    CSliderOb::GetProperties(list, context);
    for (UINT id : {kIdsPropHelpHotButton, kIdsPropValueID, kIdsPropMinimumEq, kIdsPropMaximumEq, kIdsPropDisplayID})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CSliderRt::CopyFrom(CHyperBaseOb* source)
{
    CSliderOb::CopyFrom(source);
    const CSliderRt* other = DYNAMIC_DOWNCAST(CSliderRt, source);
    if (!other || other == this)
        return;
    CopyBoundsFrom(*other);
    m_nDisplayID = other->m_nDisplayID;
}

void CSliderRt::OnUpdate(BOOL redraw, int hint)
{
    CSliderOb::OnUpdate(redraw, hint);
    if (IsInDesignMode()) {
        const CRect r = GetDrawRect();
        SetPosition(&r);
    }
}

// --- Value mapping ------------------------------------------------------------------------------

double CSliderRt::ValueOfPosition(int position, double low, double high) const
{
    const double span = static_cast<double>(m_nMaximum) - m_nMinimum;
    if (span == 0)
        return low;
    return low + (position - m_nMinimum) * (high - low) / span;
}

int CSliderRt::PositionOfValue(double value, double low, double high) const
{
    const double span = static_cast<double>(m_nMaximum) - m_nMinimum;
    const double lowest = std::min(m_nMinimum, m_nMaximum);
    const double highest = std::max(m_nMinimum, m_nMaximum);
    // Equal bounds would divide by zero; a value that is no number has no place.
    if (high == low || !std::isfinite(value) || !std::isfinite(low) || !std::isfinite(high))
        return m_nMinimum;
    const double position = std::floor(span * (value - low) / (high - low) + 0.5) + m_nMinimum;
    if (std::isnan(position))
        return m_nMinimum;
    return static_cast<int>(std::clamp(position, lowest, highest));
}

double CSliderRt::ValueOfPosition(int position)
{
    return ValueOfPosition(position, m_bvMinimumEq.GetDouble(), m_bvMaximumEq.GetDouble());
}

int CSliderRt::PositionOfValue(double value)
{
    return PositionOfValue(value, m_bvMinimumEq.GetDouble(), m_bvMaximumEq.GetDouble());
}

int CSliderRt::CurrentPosition()
{
    IControlPeer* bar = GetTrackBar();
    return bar ? FromTrackPosition(static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0))) : m_nValue;
}

// --- Run ----------------------------------------------------------------------------------------

void CSliderRt::ResetBindings(BOOL clear)
{
    CRangeRt::ResetBindings(clear);
    if (clear)
        m_pDisplayVar = nullptr;
}

void CSliderRt::PrepareRun()
{
    CSliderOb::PrepareRun();
    CHyperServer* server = AttachBounds();
    if (server)
        m_pDisplayVar = dynamic_cast<CVarDouble*>(server->FindVariable(static_cast<WORD>(m_nDisplayID), GetLocalsBase()));
    BOOL enabled = IsEnabledAndShown();
    if (m_nValueID != 0 && m_pValueVar) {
        const double value = m_pValueVar->GetValueByGUI(TRUE);
        if (m_pDisplayVar)
            m_pDisplayVar->SetValueByGUI(value);
        m_nValue = PositionOfValue(value);
        if (IControlPeer* bar = GetTrackBar()) {
            const int shown = ToTrackPosition(m_nValue);
            if (static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0)) != shown)
                bar->SendMessage(TBM_SETPOS, TRUE, shown);
        }
        enabled = m_pValueVar->CanUseGUI();
    }
    if (IControlPeer* bar = GetTrackBar())
        bar->EnableWindow(enabled);
}

int CSliderRt::OnControlCommand(UINT id, UINT code)
{
    (void)id, (void)code;
    IControlPeer* bar = GetTrackBar();
    if (!bar)
        return m_nValue;
    const int position = FromTrackPosition(static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0)));
    if (position == m_nValue)
        return m_nValue;
    m_nValue = position;
    CFormSite* site = GetSite();
    if (site)
        site->OnObjectEvent(CFormSite::kValueChanged, this);
    if (m_pDisplayVar) {
        m_pDisplayVar->SetValueByGUI(ValueOfPosition(position));
        if (site)
            site->Running().RunFormCommand(CFormRunSite::kPumpData, 0);
    }
    return m_nValue;
}

int CSliderRt::OnRunIdle(IDataExchange* dx)
{
    CSliderOb::OnRunIdle(dx);
    IControlPeer* bar = GetTrackBar();
    if (!dx || !dx->m_bSaveAndValidate || !m_pValueVar || !bar || !bar->IsWindowEnabled())
        return 0;
    const double value = ValueOfPosition(CurrentPosition());
    if (value == m_pValueVar->GetValueByGUI(TRUE))
        return 0;
    auto* settable = dynamic_cast<CVarDouble*>(m_pValueVar);
    if (!settable)
        return 0;
    settable->SetValueByGUI(value);
    if (m_pDisplayVar)
        m_pDisplayVar->SetValueByGUI(value);
    return m_pValueVar->GetSetterCookie();
}

void CSliderRt::GetObjectRect(RECT* out, CDC* dc)
{
    CSliderOb::GetObjectRect(out, dc);
    if (m_nHelpButton == 1)
        out->right -= kHelpButtonRoom;
}

// --- Script members -----------------------------------------------------------------------------

namespace {

#define SLIDER_RT_MEMBER(Name, Type)                                                                                   \
    {#Name, CSliderRt::kDispid##Name, ScriptMemberKind::Property, Type, {},                                            \
     &ScriptMember<CSliderRt, &CSliderRt::ScriptGet##Name>, &ScriptMember<CSliderRt, &CSliderRt::ScriptPut##Name>}

constexpr ScriptMemberEntry kSliderRtMembers[] = {
    SLIDER_RT_MEMBER(Value, VT_R8),
    {"ValueID", CSliderRt::kDispidValueID, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CRangeRt<CSliderOb>, &CRangeRt<CSliderOb>::ScriptGetValueID>,
     &ScriptMember<CRangeRt<CSliderOb>, &CRangeRt<CSliderOb>::ScriptPutValueID>},
    SLIDER_RT_MEMBER(MinimumEq, VT_R8),
    SLIDER_RT_MEMBER(MaximumEq, VT_R8),
    SLIDER_RT_MEMBER(DisplayID, VT_I4),
    SLIDER_RT_MEMBER(HelpHotButton, VT_I4),
    // The slider standing as a value is its Value.
    {"Value", DISPID_VALUE, ScriptMemberKind::Property, VT_R8, {},
     &ScriptMember<CSliderRt, &CSliderRt::ScriptGetValue>, &ScriptMember<CSliderRt, &CSliderRt::ScriptPutValue>},
};

#undef SLIDER_RT_MEMBER

} // namespace

const ScriptMemberTable CSliderRt::memberTable = {&CSliderOb::memberTable, kSliderRtMembers};

HRESULT CSliderRt::ScriptGetValue(ScriptCall& call) { return call.Return(ValueOfPosition(CurrentPosition())); }

HRESULT CSliderRt::ScriptPutValue(ScriptCall& call)
{
    double value = 0.0;
    const HRESULT hr = ScriptToDouble(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    IControlPeer* bar = GetTrackBar();
    if (!bar)
        return S_OK;
    bar->SendMessage(TBM_SETPOS, TRUE, ToTrackPosition(PositionOfValue(value)));
    if (CFormSite* site = GetSite())
        site->OnObjectEvent(CFormSite::kValueChanged, this);
    return S_OK;
}

HRESULT CSliderRt::PutBound(ScriptCall& call, CBoundValue& bound)
{
    double value = 0.0;
    const HRESULT hr = ScriptToDouble(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    bound.SetValue(CBoundValue::kConstant, FormatVarNumber("", "lf", value).GetString());
    return S_OK;
}

HRESULT CSliderRt::ScriptGetMinimumEq(ScriptCall& call) { return call.Return(m_bvMinimumEq.GetDouble()); }
HRESULT CSliderRt::ScriptPutMinimumEq(ScriptCall& call) { return PutBound(call, m_bvMinimumEq); }
HRESULT CSliderRt::ScriptGetMaximumEq(ScriptCall& call) { return call.Return(m_bvMaximumEq.GetDouble()); }
HRESULT CSliderRt::ScriptPutMaximumEq(ScriptCall& call) { return PutBound(call, m_bvMaximumEq); }

HRESULT CSliderRt::ScriptGetDisplayID(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nDisplayID)); }

HRESULT CSliderRt::ScriptPutDisplayID(ScriptCall& call)
{
    LONG id = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &id);
    if (FAILED(hr))
        return hr;
    m_nDisplayID = id;
    BusyScope busy(GetSite());
    PrepareRun();
    FirePumpData(0);
    return S_OK;
}

HRESULT CSliderRt::ScriptGetHelpHotButton(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nHelpButton)); }

HRESULT CSliderRt::ScriptPutHelpHotButton(ScriptCall& call)
{
    LONG help = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &help);
    if (FAILED(hr))
        return hr;
    if (help == m_nHelpButton)
        return S_OK;
    m_nHelpButton = help;
    const CRect r = GetDrawRect();
    SetPosition(&r);
    OnUpdate(TRUE, FALSE);
    return S_OK;
}

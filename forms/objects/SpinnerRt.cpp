#include "forms/objects/SpinnerRt.h"

#include "forms/kit/HotSpot.h"
#include "forms/kit/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/script/HyperServer.h"
#include "forms/script/VariableText.h"
#include "forms/script/Variables.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WinApp.h"

#include <utility>

IMPLEMENT_SERIAL(CSpinnerRt, CSpinnerOb, 0)

CSpinnerRt::CSpinnerRt()
{
    m_bvMinimumEq.SetValue(CBoundValue::kConstant, "0.0");
    m_bvMaximumEq.SetValue(CBoundValue::kConstant, "100.0");
}

// --- Archive ------------------------------------------------------------------------------------

void CSpinnerRt::Serialize(CArchive& ar)
{
    CSpinnerOb::Serialize(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<LONG>(m_nHelpButton) << static_cast<LONG>(m_nValueID);
        m_bvMinimumEq.Serialize(ar);
        m_bvMaximumEq.Serialize(ar);
        return;
    }
    // One layout, tagged or not.
    tag.Read();
    LONG help = 0, valueId = 0;
    ar >> help >> valueId;
    m_nHelpButton = help;
    m_nValueID = valueId;
    m_bvMinimumEq.Serialize(ar);
    m_bvMaximumEq.Serialize(ar);
}

// --- Properties ---------------------------------------------------------------------------------

CPropOb* CSpinnerRt::CreateProperty(UINT propertyId, int context)
{
    if (CPropOb* made = CSpinnerOb::CreateProperty(propertyId, context))
        return made;
    switch (propertyId) {
    case kIdsPropValueID:
        return new CPropRtDb(m_nValueID, propertyId, context ? GetView() : nullptr, m_nClassFlag, kVarTypeLong);
    case kIdsPropMinimumEq: return new CPropBasic(m_bvMinimumEq, propertyId, VT_I4, kEditorLong);
    case kIdsPropMaximumEq: return new CPropBasic(m_bvMaximumEq, propertyId, VT_I4, kEditorLong);
    default: return nullptr;
    }
}

void CSpinnerRt::GetProperties(CObArray& list, int context)
{
    CSpinnerOb::GetProperties(list, context);
    for (UINT id : {kIdsPropValueID, kIdsPropMinimumEq, kIdsPropMaximumEq})
        if (CPropOb* made = CreateProperty(id, context))
            list.Add(made);
}

void CSpinnerRt::CopyFrom(CHyperBaseOb* source)
{
    CSpinnerOb::CopyFrom(source);
    const CSpinnerRt* other = DYNAMIC_DOWNCAST(CSpinnerRt, source);
    if (!other || other == this)
        return;
    m_nMinimum = other->m_nMinimum;
    m_nMaximum = other->m_nMaximum;
    m_nValue = other->m_nValue;
    m_nHelpButton = other->m_nHelpButton;
    m_nValueID = other->m_nValueID;
    m_bvMinimumEq = other->m_bvMinimumEq;
    m_bvMaximumEq = other->m_bvMaximumEq;
}

// --- Run ----------------------------------------------------------------------------------------

int CSpinnerRt::GetWindowPosition()
{
    CSpinButtonCtrl* spin = GetUpDown();
    if (!spin)
        return m_nValue;
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(spin->SendMessage(UDM_GETPOS, 0, 0))));
}

void CSpinnerRt::ResetBindings(BOOL clear)
{
    CSpinnerOb::ResetBindings(clear);
    if (!clear)
        return;
    m_pValueVar = nullptr;
    m_bvMinimumEq.Detach();
    m_bvMaximumEq.Detach();
}

void CSpinnerRt::PrepareRun()
{
    CSpinnerOb::PrepareRun();
    if (CHyperServer* server = GetServer())
        m_pValueVar = server->FindVariable(static_cast<WORD>(m_nValueID), GetLocalsBase());
    m_bvMinimumEq.Attach(this, kIdsPropMinimumEq);
    m_bvMaximumEq.Attach(this, kIdsPropMaximumEq);
    m_nMinimum = m_bvMinimumEq.GetLong();
    m_nMaximum = m_bvMaximumEq.GetLong();
    CSpinButtonCtrl* spin = GetUpDown();
    if (spin) {
        const DWORD range = static_cast<DWORD>(spin->SendMessage(UDM_GETRANGE, 0, 0));
        const DWORD wanted = MAKELONG(static_cast<WORD>(m_nMaximum), static_cast<WORD>(m_nMinimum));
        if (range != wanted)
            SendRange(m_nMinimum, m_nMaximum);
    }
    BOOL enabled = IsEnabledAndShown();
    auto* variable = dynamic_cast<CVarLong*>(m_pValueVar);
    if (m_nValueID != 0 && m_pValueVar) {
        m_nValue = variable ? variable->GetLongByGUI(TRUE) : m_pValueVar->GetLongValue(TRUE);
        if (spin && GetWindowPosition() != static_cast<SHORT>(m_nValue))
            spin->SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(m_nValue), 0));
        enabled = m_pValueVar->CanUseGUI();
    }
    if (spin)
        spin->EnableWindow(enabled);
}

int CSpinnerRt::OnRunIdle(CDataExchange* dx)
{
    CSpinnerOb::OnRunIdle(dx);
    CSpinButtonCtrl* spin = GetUpDown();
    auto* variable = dynamic_cast<CVarLong*>(m_pValueVar);
    if (!dx || !dx->m_bSaveAndValidate || !variable || !spin || !spin->IsWindowEnabled())
        return 0;
    const int position = GetWindowPosition();
    if (position == variable->GetLongByGUI(TRUE))
        return 0;
    variable->SetLongByGUI(position);
    return variable->GetSetterCookie();
}

void CSpinnerRt::GetEventTable(CHyperRecordArray& records)
{
    CSpinnerOb::GetEventTable(records);
    for (auto [binding, id] : {std::pair{&m_bvMinimumEq, kIdsPropMinimumEq}, std::pair{&m_bvMaximumEq, kIdsPropMaximumEq}}) {
        auto* record = new HyperEventRecord;
        record->value = binding;
        record->eventNameId = id;
        record->returnType = VT_I4;
        records.AddRecord(record);
    }
}

void CSpinnerRt::BuildHotSpots()
{
    ResetHelpHotSpot(m_nHelpButton);
    CSpinnerOb::BuildHotSpots();
}

int CSpinnerRt::OnRunCommand(int id, CHotSpotOb* hotSpot, int x, int y, UINT message)
{
    (void)hotSpot, (void)x, (void)y;
    return OpenValueHelp(id, message, m_nValueID);
}

// --- Script members -----------------------------------------------------------------------------

namespace {

#define SPINNER_RT_MEMBER(Name)                                                                                        \
    {#Name, CSpinnerRt::kDispid##Name, ScriptMemberKind::Property, VT_I4, {},                                          \
     &ScriptMember<CSpinnerRt, &CSpinnerRt::ScriptGet##Name>, &ScriptMember<CSpinnerRt, &CSpinnerRt::ScriptPut##Name>}

constexpr ScriptMemberEntry kSpinnerRtMembers[] = {
    SPINNER_RT_MEMBER(ValueID),
    SPINNER_RT_MEMBER(MinimumEq),
    SPINNER_RT_MEMBER(MaximumEq),
};

#undef SPINNER_RT_MEMBER

} // namespace

const ScriptMemberTable CSpinnerRt::memberTable = {&CSpinnerOb::memberTable, kSpinnerRtMembers};

HRESULT CSpinnerRt::ScriptGetValueID(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nValueID)); }

HRESULT CSpinnerRt::ScriptPutValueID(ScriptCall& call)
{
    LONG id = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &id);
    if (FAILED(hr))
        return hr;
    m_nValueID = id;
    CHyperRunView* view = GetView();
    if (view)
        view->SetBusy(1);
    PrepareRun();
    if (view)
        view->SetBusy(0);
    return S_OK;
}

HRESULT CSpinnerRt::PutBound(ScriptCall& call, CBoundValue& bound)
{
    LONG value = 0;
    const HRESULT hr = ScriptToLong(call.Value(), &value);
    if (FAILED(hr))
        return hr;
    bound.SetValue(CBoundValue::kConstant, FormatVarNumber("", "ld", static_cast<long>(value)).GetString());
    return S_OK;
}

HRESULT CSpinnerRt::ScriptGetMinimumEq(ScriptCall& call) { return call.Return(m_bvMinimumEq.GetLong()); }
HRESULT CSpinnerRt::ScriptPutMinimumEq(ScriptCall& call) { return PutBound(call, m_bvMinimumEq); }
HRESULT CSpinnerRt::ScriptGetMaximumEq(ScriptCall& call) { return call.Return(m_bvMaximumEq.GetLong()); }
HRESULT CSpinnerRt::ScriptPutMaximumEq(ScriptCall& call) { return PutBound(call, m_bvMaximumEq); }
